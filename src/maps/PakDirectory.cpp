/*
 * Reads a pak's directory in two steps: pakDirectorySpan finds and clips its span from the header,
 * then pakEntries decodes the records in it. readPakDirectory does this on bytes in memory, while
 * readPakFile fetches just the two spans through readFileRange. Both need the whole file's size,
 * as the checks measure against it.
 */
#include "maps/PakDirectory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files/FileIo.h"
#include "maps/LittleEndian.h"

namespace yirl {

std::optional<PakDirectorySpan> pakDirectorySpan(std::string_view header, uint64_t fileSize) {
  if (header.size() < kPakHeaderSize || header.substr(0, 4) != "PACK") return std::nullopt;
  const int32_t offset = int32At(header, 4);
  const int32_t length = int32At(header, 8);
  if (offset < 0 || length < 0) return std::nullopt;
  PakDirectorySpan span;
  // The offset is clipped first, so the subtraction below cannot wrap. In a file of 1000 bytes,
  // offset 900 and length 200 give a span of 100; an offset past the end gives an empty one.
  span.offset = std::min<uint64_t>(static_cast<uint64_t>(offset), fileSize);
  span.length = std::min({static_cast<uint64_t>(length), fileSize - span.offset, kMaxPakDirectoryBytes});
  return span;
}

std::vector<PakEntry> pakEntries(std::string_view directory, uint64_t fileSize) {
  std::vector<PakEntry> entries;
  // A cut-off record at the end is ignored: 150 bytes hold two records, and the last 22 are left.
  for (size_t at = 0; at + kPakEntrySize <= directory.size(); at += kPakEntrySize) {
    const std::string_view name = directory.substr(at, 56);
    const int32_t offset = int32At(directory, at + 56);
    const int32_t length = int32At(directory, at + 60);
    if (offset < 0 || length < 0) continue;
    // The sum is taken in 64 bits, where two 31-bit values cannot overflow.
    if (static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) > fileSize) continue;
    // A name that fills all 56 bytes has no terminator; find then gives npos and min keeps the
    // full field.
    const std::string_view stored = name.substr(0, std::min(name.find('\0'), name.size()));
    if (stored.empty()) continue;
    entries.push_back({std::string(stored), static_cast<uint64_t>(offset), static_cast<uint64_t>(length)});
  }
  return entries;
}

std::optional<std::vector<PakEntry>> readPakDirectory(std::string_view file) {
  const auto span = pakDirectorySpan(file, file.size());
  if (!span) return std::nullopt;
  return pakEntries(file.substr(span->offset, span->length), file.size());
}

std::optional<std::string> readFileRange(const std::string& path, uint64_t offset, uint64_t length) {
  // Opening at the end makes tellg() give the file's size.
  std::ifstream in(toFsPath(path), std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  // Comparing the length with what remains after the offset avoids a sum that could overflow, and
  // it bounds the allocation below by the file's size.
  if (size < 0 || offset > static_cast<uint64_t>(size) || length > static_cast<uint64_t>(size) - offset)
    return std::nullopt;
  std::string bytes(length, '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(bytes.data(), static_cast<std::streamsize>(length));
  if (static_cast<uint64_t>(in.gcount()) != length) return std::nullopt;
  return bytes;
}

std::optional<std::vector<PakEntry>> readPakFile(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(toFsPath(path), ec);
  if (ec) return std::nullopt;
  const auto header = readFileRange(path, 0, kPakHeaderSize);
  if (!header) return std::nullopt;
  const auto span = pakDirectorySpan(*header, size);
  if (!span) return std::nullopt;
  const auto directory = readFileRange(path, span->offset, span->length);
  if (!directory) return std::nullopt;
  return pakEntries(*directory, size);
}

}  // namespace yirl

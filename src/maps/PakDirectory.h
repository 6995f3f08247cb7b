// The directory of a Quake II .pak file: "PACK", the directory's offset and
// length, then one 64-byte record per file (a 56-byte name, offset,
// length). Damaged files are common (cut-off downloads), so every number is
// checked against the file's size: entries that do not lie wholly inside
// the file are left out, and nothing is ever read past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yirl {

struct PakEntry {
  std::string name;  // as stored, such as "maps/q2dm1.bsp"
  uint64_t offset = 0;
  uint64_t length = 0;
  bool operator==(const PakEntry&) const = default;
};

constexpr size_t kPakHeaderSize = 12;
constexpr size_t kPakEntrySize = 64;
// The most of a directory that is read: 65,536 entries, twenty times the
// game's own pak0.pak. A damaged header claiming two thousand million bytes
// costs no more than this.
constexpr uint64_t kMaxPakDirectoryBytes = uint64_t{4} << 20;

// Where the directory lies, from the first kPakHeaderSize bytes, clipped to
// the file and to kMaxPakDirectoryBytes; nothing when the header is not a
// pak's.
struct PakDirectorySpan {
  uint64_t offset = 0;
  uint64_t length = 0;
};
std::optional<PakDirectorySpan> pakDirectorySpan(std::string_view header, uint64_t fileSize);

// The entries of the directory's bytes that lie wholly inside the file.
std::vector<PakEntry> pakEntries(std::string_view directory, uint64_t fileSize);

// The whole file's bytes to its entries; nothing when it is not a pak.
std::optional<std::vector<PakEntry>> readPakDirectory(std::string_view file);

// The same from a file on disk, reading only the header and the directory.
std::optional<std::vector<PakEntry>> readPakFile(const std::string& path);

// `length` bytes of the file from `offset`; nothing when they are not all there.
std::optional<std::string> readFileRange(const std::string& path, uint64_t offset, uint64_t length);

}  // namespace yirl

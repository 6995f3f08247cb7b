#include "editor/FileText.h"

#include <array>
#include <optional>

namespace yirl {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

#ifdef _WIN32
constexpr std::string_view kPlatformLineEnd = "\r\n";
#else
constexpr std::string_view kPlatformLineEnd = "\n";
#endif

// Windows-1252 from 0x80 to 0x9F. The five bytes the code page leaves
// undefined stand for the C1 control of the same number, so that every byte
// has a character and every such character its byte.
constexpr std::array<char32_t, 32> kWindows1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t windows1252ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte;
}

std::optional<unsigned char> unicodeToWindows1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (size_t i = 0; i < kWindows1252High.size(); ++i)
    if (kWindows1252High[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character that starts at `pos` and its length in bytes, or nothing
// for a byte that does not start a well-formed sequence (overlong forms,
// surrogates and values beyond U+10FFFF are not well-formed).
struct Utf8Char {
  char32_t value;
  size_t length;
};

std::optional<Utf8Char> readUtf8(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return Utf8Char{lead, 1};
  size_t length;
  char32_t value;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (pos + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return Utf8Char{value, length};
}

// The text between line ends; always one more piece than there are '\n'.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

std::string mostUsedLineEnd(const std::vector<std::string>& lineEnds) {
  std::string best(kPlatformLineEnd);
  size_t bestCount = 0;
  for (const std::string_view candidate : {"\r\n", "\n", "\r"}) {
    size_t count = 0;
    for (const std::string& end : lineEnds) count += end == candidate;
    if (count > bestCount) best = candidate, bestCount = count;
  }
  return best;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (size_t pos = 0; pos < bytes.size();) {
    const auto c = readUtf8(bytes, pos);
    if (!c) return false;
    pos += c->length;
  }
  return true;
}

FileText FileText::decode(std::string_view bytes) {
  FileText file;
  if (!isValidUtf8(bytes)) {
    file.encoding_ = TextEncoding::Windows1252;
  } else if (bytes.starts_with(kByteOrderMark)) {
    file.byteOrderMark_ = true;
    bytes.remove_prefix(kByteOrderMark.size());
  }

  const auto appendContent = [&](std::string_view content) {
    if (file.encoding_ == TextEncoding::Utf8) {
      file.text_ += content;
    } else {
      for (const char byte : content) appendUtf8(file.text_, windows1252ToUnicode(static_cast<unsigned char>(byte)));
    }
  };

  // CR LF, LF and a lone CR each end a line.
  size_t lineStart = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    const size_t endLength = bytes.substr(i, 2) == "\r\n" ? 2 : 1;
    appendContent(bytes.substr(lineStart, i - lineStart));
    file.text_ += '\n';
    file.lineEnds_.emplace_back(bytes.substr(i, endLength));
    i += endLength - 1;
    lineStart = i + 1;
  }
  appendContent(bytes.substr(lineStart));
  return file;
}

EncodedText FileText::encode(std::string_view edited) const {
  const std::vector<std::string_view> oldLines = splitLines(text_);
  const std::vector<std::string_view> newLines = splitLines(edited);
  const size_t oldEnded = oldLines.size() - 1;  // lines followed by a line end
  const size_t newEnded = newLines.size() - 1;

  // The unchanged lines at the top and at the bottom keep their own line ends.
  size_t top = 0;
  while (top < oldEnded && top < newEnded && oldLines[top] == newLines[top]) ++top;
  size_t bottom = 0;
  if (oldLines.back() == newLines.back()) {
    while (bottom < oldEnded - top && bottom < newEnded - top &&
           oldLines[oldEnded - 1 - bottom] == newLines[newEnded - 1 - bottom])
      ++bottom;
  }
  const std::string usualEnd = mostUsedLineEnd(lineEnds_);
  // The own line end of new line `i` when it is one of the unchanged lines
  // that end in one; nothing for an edited line or the last piece.
  const auto keptEnd = [&](size_t i) -> std::optional<std::string_view> {
    if (i < top) return lineEnds_[i];
    if (i >= newEnded - bottom && i < newEnded) return lineEnds_[i - newEnded + oldEnded];
    return std::nullopt;
  };

  EncodedText out;
  if (byteOrderMark_) out.bytes += kByteOrderMark;
  for (size_t i = 0; i < newLines.size(); ++i) {
    const std::string_view line = newLines[i];
    if (encoding_ == TextEncoding::Utf8) {
      out.bytes += line;
    } else {
      for (size_t pos = 0; pos < line.size();) {
        const auto c = readUtf8(line, pos);
        const auto byte = c ? unicodeToWindows1252(c->value) : std::nullopt;
        if (!byte) {
          out.unencodable = c ? std::string(line.substr(pos, c->length)) : std::string("\xEF\xBF\xBD");
          return out;
        }
        out.bytes += static_cast<char>(*byte);
        pos += c->length;
      }
    }
    if (i == newEnded) break;
    // A lone CR right before a LF would read back as one CR LF, and an empty
    // line would vanish: wherever an edit brings the two together, the side
    // the edit made gives way.
    const bool afterLoneCr = out.bytes.ends_with('\r');
    std::string_view end;
    if (const auto own = keptEnd(i)) {
      end = *own;
      // A deletion can leave a kept empty line right after a lone CR, with no
      // edited line between them: a CR goes before its own LF.
      if (end == "\n" && afterLoneCr) end = "\r\n";
    } else {
      end = usualEnd;
      // An edited empty line after a lone CR ends in a CR as well.
      if (end == "\n" && afterLoneCr) end = "\r";
      // An edited line's lone CR cannot precede a kept empty line's LF.
      const auto nextEnd = keptEnd(i + 1);
      if (end == "\r" && nextEnd && *nextEnd == "\n" && newLines[i + 1].empty()) end = "\r\n";
    }
    out.bytes += end;
  }
  return out;
}

}  // namespace yirl

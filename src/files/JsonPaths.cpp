/*
 * Collects install paths by searching the text for the quoted key instead of parsing the JSON
 * structure. After each hit the separators are skipped and the string behind them is decoded; a
 * value that cannot be decoded is dropped and the search goes on.
 */
#include "files/JsonPaths.h"

#include <optional>

namespace yirl {
namespace {

constexpr std::string_view kKey = "\"install_path\"";

// Three bytes are enough because hex4 yields at most 0xFFFF. For example 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Reads just the first four characters and ignores the rest; fewer than four, or one that is no
// hex digit, gives nothing.
std::optional<unsigned> hex4(std::string_view text) {
  if (text.size() < 4) return std::nullopt;
  unsigned value = 0;
  for (char c : text.substr(0, 4)) {
    value <<= 4;
    if (c >= '0' && c <= '9')
      value |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      value |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      value |= static_cast<unsigned>(c - 'A' + 10);
    else
      return std::nullopt;
  }
  return value;
}

// The JSON string that starts at `at` (its opening quote), decoded; nothing
// when it is not a whole, well-formed string. Code points outside the Basic
// Multilingual Plane (surrogate pairs) are not decoded: paths give up there.
std::optional<std::string> jsonString(std::string_view json, size_t at) {
  if (at >= json.size() || json[at] != '"') return std::nullopt;
  std::string out;
  for (size_t i = at + 1; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '"') return out;
    // Unescaped bytes are copied as they are, so UTF-8 in the file passes through.
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= json.size()) return std::nullopt;
    switch (json[i]) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        const auto code = hex4(json.substr(i + 1));
        // Zero is refused as well, since a path cannot contain a NUL character.
        if (!code || (*code >= 0xD800 && *code <= 0xDFFF) || *code == 0) return std::nullopt;
        appendUtf8(out, *code);
        // i stands on the 'u'; four further is the last digit, and the loop's ++i then leaves it.
        i += 4;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> jsonInstallPaths(std::string_view json) {
  std::vector<std::string> paths;
  for (size_t at = json.find(kKey); at != std::string_view::npos; at = json.find(kKey, at + 1)) {
    size_t value = at + kKey.size();
    // Colons are skipped like blanks, so a missing or doubled one does no harm. A value such as
    // null is refused by jsonString.
    while (value < json.size() && (json[value] == ' ' || json[value] == '\t' || json[value] == '\r' ||
                                   json[value] == '\n' || json[value] == ':'))
      ++value;
    if (const auto path = jsonString(json, value); path && !path->empty()) paths.push_back(*path);
  }
  return paths;
}

}  // namespace yirl

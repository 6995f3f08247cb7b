#include "settings/IniText.h"

#include <cctype>
#include <vector>

namespace yirl::ini {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

enum class Kind { Other, Section, Key };

struct Line {
  size_t begin = 0;       // offset of the first character
  size_t contentEnd = 0;  // offset past the content, before CR LF / LF
  size_t end = 0;         // offset past the line end
  Kind kind = Kind::Other;
  std::string_view name;  // section or key name, trimmed
  size_t valueBegin = 0;  // for keys: offset past the "="
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    Line line;
    line.begin = pos;
    const size_t lf = text.find('\n', pos);
    line.end = lf == std::string_view::npos ? text.size() : lf + 1;
    line.contentEnd = lf == std::string_view::npos ? text.size() : lf;
    if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;
    const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
    const std::string_view lead = trimmed(content);
    const size_t close = lead.rfind(']');
    if (!lead.empty() && lead.front() == '[' && close != std::string_view::npos) {
      line.kind = Kind::Section;
      line.name = trimmed(lead.substr(1, close - 1));
    } else if (const size_t eq = content.find('='); eq != std::string_view::npos) {
      line.kind = Kind::Key;
      line.name = trimmed(content.substr(0, eq));
      line.valueBegin = line.begin + eq + 1;
    }
    lines.push_back(line);
    pos = line.end;
  }
  return lines;
}

// Index of the first header of `section`, or lines.size().
size_t findSection(const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == Kind::Section && sameName(lines[i].name, section)) return i;
  }
  return lines.size();
}

// Index of the first line of `key` after `header`, before the next header.
size_t findKey(const std::vector<Line>& lines, size_t header, std::string_view key, size_t* sectionEnd) {
  size_t i = header + 1;
  for (; i < lines.size() && lines[i].kind != Kind::Section; ++i) {
    if (lines[i].kind == Kind::Key && sameName(lines[i].name, key)) return i;
  }
  *sectionEnd = i;
  return lines.size();
}

std::string_view lineEndOf(std::string_view text, std::string_view fallback) {
  const size_t lf = text.find('\n');
  if (lf == std::string_view::npos) return fallback;
  return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

std::optional<std::string> findValue(std::string_view text, std::string_view section, std::string_view key) {
  const auto lines = splitLines(text);
  const size_t header = findSection(lines, section);
  if (header == lines.size()) return std::nullopt;
  size_t sectionEnd = 0;
  const size_t at = findKey(lines, header, trimmed(key), &sectionEnd);
  if (at == lines.size()) return std::nullopt;
  return std::string(text.substr(lines[at].valueBegin, lines[at].contentEnd - lines[at].valueBegin));
}

std::vector<std::string> keyNames(std::string_view text, std::string_view section) {
  const auto lines = splitLines(text);
  std::vector<std::string> names;
  for (size_t i = findSection(lines, section) + 1; i < lines.size() && lines[i].kind != Kind::Section; ++i)
    if (lines[i].kind == Kind::Key) names.emplace_back(lines[i].name);
  return names;
}

bool isStorableName(std::string_view name) {
  return name.find_first_of("\r\n=[]") == std::string_view::npos && !trimmed(name).empty();
}

bool isStorableValue(std::string_view value) { return value.find_first_of("\r\n") == std::string_view::npos; }

std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value, std::string_view newFileLineEnd) {
  const auto lines = splitLines(text);
  const std::string_view eol = lineEndOf(text, newFileLineEnd);
  const std::string_view keyName = trimmed(key);
  std::string out;
  out.reserve(text.size() + keyName.size() + value.size() + section.size() + 8);

  const size_t header = findSection(lines, section);
  if (header == lines.size()) {
    out.append(text);
    if (!text.empty() && text.back() != '\n') out.append(eol);
    if (!text.empty()) out.append(eol);
    out.append("[").append(trimmed(section)).append("]").append(eol);
    out.append(keyName).append("=").append(value).append(eol);
    return out;
  }

  size_t sectionEnd = 0;
  const size_t at = findKey(lines, header, keyName, &sectionEnd);
  if (at != lines.size()) {
    const Line& line = lines[at];
    out.append(text.substr(0, line.valueBegin));
    out.append(value);
    out.append(text.substr(line.contentEnd));
    return out;
  }

  // A new key goes after the section's last non-empty line, so that the
  // blank line that separates sections stays where it was.
  size_t insertAfter = header;
  for (size_t i = header + 1; i < sectionEnd; ++i) {
    if (!trimmed(text.substr(lines[i].begin, lines[i].contentEnd - lines[i].begin)).empty()) insertAfter = i;
  }
  const Line& anchor = lines[insertAfter];
  out.append(text.substr(0, anchor.end));
  if (anchor.end == anchor.contentEnd) out.append(eol);  // last line had no line end
  out.append(keyName).append("=").append(value).append(eol);
  out.append(text.substr(anchor.end));
  return out;
}

}  // namespace yirl::ini

// The editor's bytes to text and back. Input: an edit on the first line
// ("r3 text" replaces line 3 with the text, "i3 text" inserts it before line
// 3, "d3" deletes line 3; nothing for no edit), the file after it. Unchanged
// text saves to the same bytes; an edit reads back and leaves the bytes of
// every other line as they were.
#include <charconv>
#include <string>
#include <vector>

#include "editor/FileText.h"
#include "support/FuzzCheck.h"

using namespace yirl;

namespace {

struct Edit {
  char kind = 0;  // 'r', 'i' or 'd'
  size_t line = 0;
  std::string text;
};

Edit parseEdit(std::string_view command) {
  Edit edit;
  if (command.empty()) return edit;
  edit.kind = command[0];
  const char* digits = command.data() + 1;
  const auto [end, ec] = std::from_chars(digits, command.data() + command.size(), edit.line);
  if (ec != std::errc()) edit.line = 0;
  const std::string_view rest(end, static_cast<size_t>(command.data() + command.size() - end));
  edit.text = rest.starts_with(' ') ? rest.substr(1) : rest;
  return edit;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
    lines.push_back(text.substr(start, lf - start));
  lines.push_back(text.substr(start));
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// Where each line of the file starts, past a byte order mark: CR LF, LF and
// a lone CR each end a line, as the editor reads them.
std::vector<size_t> lineStarts(std::string_view bytes, size_t from) {
  std::vector<size_t> starts{from};
  for (size_t i = from; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (bytes.substr(i, 2) == "\r\n") ++i;
    starts.push_back(i + 1);
  }
  return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input input = fuzz::splitInput(data, size);
  const std::string_view bytes = input.file;
  const FileText file = FileText::decode(bytes);
  FUZZ_CHECK(isValidUtf8(file.text()));
  const EncodedText unchanged = file.encode(file.text());
  FUZZ_CHECK(unchanged.ok() && unchanged.bytes == bytes);

  const Edit edit = parseEdit(input.command);
  std::vector<std::string> lines = linesOf(file.text());
  // The editor's text is UTF-8 and holds no CR: its lines end in '\n' alone.
  if (edit.text.find_first_of("\r\n") != std::string::npos || !isValidUtf8(edit.text)) return 0;
  // Inserting or deleting a line next to an equal one could just as well
  // have been done one line further: which line ends move is then open.
  const auto neighbourEquals = [&](const std::string& text) {
    return (edit.line < lines.size() && lines[edit.line] == text) ||
           (edit.line > 0 && edit.line <= lines.size() && lines[edit.line - 1] == text);
  };
  const bool ambiguous =
      (edit.kind == 'i' && neighbourEquals(edit.text)) ||
      (edit.kind == 'd' && edit.line < lines.size() - 1 &&
       (lines[edit.line + 1] == lines[edit.line] || (edit.line > 0 && lines[edit.line - 1] == lines[edit.line])));
  // The lines before `keptBefore` and from `keptFrom` on stay as they were.
  size_t keptBefore = edit.line;
  size_t keptFrom = edit.line;
  if (edit.kind == 'r' && edit.line < lines.size()) {
    lines[edit.line] = edit.text;
    keptFrom = edit.line + 1;
  } else if (edit.kind == 'i' && edit.line < lines.size()) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(edit.line), edit.text);
  } else if (edit.kind == 'd' && edit.line < lines.size() - 1) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(edit.line));
    keptFrom = edit.line + 1;
  } else {
    return 0;
  }
  const std::string edited = joined(lines);
  const EncodedText saved = file.encode(edited);
  if (!saved.ok()) return 0;

  const std::vector<size_t> starts =
      lineStarts(bytes, file.encoding() == TextEncoding::Utf8 && bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  if (!ambiguous) {
    FUZZ_CHECK(saved.bytes.starts_with(bytes.substr(0, starts[keptBefore])));
    FUZZ_CHECK(saved.bytes.ends_with(keptFrom < starts.size() ? bytes.substr(starts[keptFrom]) : ""));
  }
  const FileText reread = FileText::decode(saved.bytes);
  // A text that now opens with U+FEFF in a UTF-8 file reads back with it
  // taken for a byte order mark: the bytes are the same either way.
  const bool becameByteOrderMark =
      reread.text() == edited.substr(std::min<size_t>(3, edited.size())) && edited.starts_with("\xEF\xBB\xBF");
  if (reread.encoding() == file.encoding()) FUZZ_CHECK(reread.text() == edited || becameByteOrderMark);
  return 0;
}

// A text file as the editor shows it and as it goes back to disk. The editor
// works on UTF-8 text whose lines end in a bare '\n'; the file keeps its own
// encoding, byte order mark and line ends, so a save writes every line the
// user did not touch byte for byte as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yirl {

// A file that is not valid UTF-8 is read as Windows-1252, where every byte
// stands for exactly one character, so it comes back unchanged.
enum class TextEncoding { Utf8, Windows1252 };

struct EncodedText {
  std::string bytes;
  // The first character of the text that the file's encoding has no byte
  // for, as UTF-8; empty when the whole text could be encoded.
  std::string unencodable;
  bool ok() const { return unencodable.empty(); }
};

class FileText {
 public:
  // An empty new file: UTF-8, the platform's line end.
  FileText() = default;
  static FileText decode(std::string_view bytes);

  // UTF-8, one '\n' for each line end of the file.
  const std::string& text() const { return text_; }
  TextEncoding encoding() const { return encoding_; }

  // The file's bytes for `edited` (UTF-8 with '\n' line ends). Lines that
  // open or close the text unchanged keep their own bytes and line ends;
  // every other line gets the line end that the file uses most. Where a
  // lone CR would come right before a LF, the line end an edit made gives
  // way, so that the file reads back as edited.
  EncodedText encode(std::string_view edited) const;

 private:
  std::string text_;
  std::vector<std::string> lineEnds_;  // one for each '\n' of text_
  TextEncoding encoding_ = TextEncoding::Utf8;
  bool byteOrderMark_ = false;
};

bool isValidUtf8(std::string_view bytes);

}  // namespace yirl

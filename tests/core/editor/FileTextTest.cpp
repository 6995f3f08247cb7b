#include "editor/FileText.h"

#include <gtest/gtest.h>

using yirl::FileText;
using yirl::TextEncoding;

namespace {

std::string everyByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

}  // namespace

TEST(FileText, UnchangedTextGoesBackByteForByte) {
  const std::string cases[] = {
      "",
      "one line without an end",
      "set a 1\r\nset b 2\r\n",
      "set a 1\nset b 2\n",
      "old mac\rlines\r",
      "mixed\r\nends\nhere\rand\r\r\n\n",
      "\xEF\xBB\xBFwith a byte order mark\r\n",
      "caf\xE9 in Windows-1252\r\n\x93quoted\x94\r\n",
      "a UTF-8 BOM before bad bytes \xEF\xBB\xBF\xFF",
      everyByte(),
      std::string("nul\0inside\r\n", 13),
  };
  for (const std::string& bytes : cases) {
    const FileText file = FileText::decode(bytes);
    const auto encoded = file.encode(file.text());
    EXPECT_TRUE(encoded.ok()) << bytes;
    EXPECT_EQ(encoded.bytes, bytes);
  }
}

TEST(FileText, EditorTextHasBareLineFeeds) {
  EXPECT_EQ(FileText::decode("a\r\nb\rc\nd").text(), "a\nb\nc\nd");
  EXPECT_EQ(FileText::decode("\xEF\xBB\xBFx\r\n").text(), "x\n");
}

TEST(FileText, InvalidUtf8IsReadAsWindows1252) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"plain ascii", TextEncoding::Utf8},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", TextEncoding::Utf8},
      {"caf\xE9", TextEncoding::Windows1252},
      {"overlong \xC0\xAF", TextEncoding::Windows1252},
      {"surrogate \xED\xA0\x80", TextEncoding::Windows1252},
      {"beyond U+10FFFF \xF4\x90\x80\x80", TextEncoding::Windows1252},
      {"cut short \xE2\x82", TextEncoding::Windows1252},
  };
  for (const Case& c : cases) EXPECT_EQ(FileText::decode(c.bytes).encoding(), c.encoding) << c.bytes;

  // Each byte is one character; the code page's gaps are the C1 controls.
  EXPECT_EQ(FileText::decode("\x80\x81\x93\xE9\xFF").text(), "\xE2\x82\xAC\xC2\x81\xE2\x80\x9C\xC3\xA9\xC3\xBF");
}

TEST(FileText, EditedWindows1252TextIsWrittenInWindows1252) {
  const FileText file = FileText::decode("caf\xE9\r\n");
  EXPECT_EQ(file.encode("caf\xC3\xA9 \xE2\x82\xAC\n").bytes, "caf\xE9 \x80\r\n");

  const auto kanji = file.encode("caf\xC3\xA9 \xE6\x97\xA5\n");
  EXPECT_FALSE(kanji.ok());
  EXPECT_EQ(kanji.unencodable, "\xE6\x97\xA5");
}

TEST(FileText, UntouchedLinesKeepTheirOwnLineEnds) {
  // Two CR LF lines, one LF line: CR LF is the file's usual line end.
  const FileText file = FileText::decode("top\r\nmiddle\nlast\r\n");
  EXPECT_EQ(file.encode("top\nMIDDLE\nlast\n").bytes, "top\r\nMIDDLE\r\nlast\r\n");
  EXPECT_EQ(file.encode("top\nmiddle\nnew\nlast\n").bytes, "top\r\nmiddle\nnew\r\nlast\r\n");
  EXPECT_EQ(file.encode("first\ntop\nmiddle\nlast\n").bytes, "first\r\ntop\r\nmiddle\nlast\r\n");
  EXPECT_EQ(file.encode("top\nmiddle\nlast\nadded").bytes, "top\r\nmiddle\nlast\r\nadded");
  EXPECT_EQ(file.encode("top").bytes, "top");
}

TEST(FileText, NewLinesGetTheFilesUsualLineEnd) {
  EXPECT_EQ(FileText::decode("a\nb\n").encode("a\nx\nb\n").bytes, "a\nx\nb\n");
  EXPECT_EQ(FileText::decode("a\rb\r").encode("x\ny\n").bytes, "x\ry\r");
#ifdef _WIN32
  EXPECT_EQ(FileText().encode("x\ny").bytes, "x\r\ny");
#else
  EXPECT_EQ(FileText().encode("x\ny").bytes, "x\ny");
#endif
}

TEST(FileText, ByteOrderMarkStaysInFront) {
  EXPECT_EQ(FileText::decode("\xEF\xBB\xBF"
                             "a\r\n")
                .encode("b\n")
                .bytes,
            "\xEF\xBB\xBF"
            "b\r\n");
}

TEST(FileText, ALoneCarriageReturnNeverFusesWithALineFeed) {
  const struct {
    std::string file, edited, saved;
  } cases[] = {
      {"a\rb\nc\n", "a\n\nb\nc\n", "a\r\rb\nc\n"},     // a blank line inserted after the first
      {"a\rb\r\n", "a\n\n\nb\n", "a\r\r\n\r\nb\r\n"},  // a CR LF after a CR does not fuse
      {"a\r\nb\r\n", "a\n\nb\n", "a\r\n\r\nb\r\n"},    // no lone CR: the usual line end
      // The line between a CR and a kept blank one deleted: both keep their
      // bytes, and a CR between them keeps them apart.
      {"a\rb\n\n", "a\n\n", "a\r\r\n"},
      {"a\rb\n\nc\r", "a\n\nc\n", "a\r\r\nc\r"},
      // A new line whose usual end is a CR, right before a kept blank line.
      {"\na\rb\r", "x\n\na\nb\n", "x\r\n\na\rb\r"},
      {"a\rb\n\nc\rd\r", "a\n\n\nc\nd\n", "a\r\r\n\nc\rd\r"},  // the new line blank too
  };
  for (const auto& c : cases) {
    const auto encoded = FileText::decode(c.file).encode(c.edited);
    EXPECT_EQ(encoded.bytes, c.saved) << c.edited;
    EXPECT_EQ(FileText::decode(encoded.bytes).text(), c.edited) << "reads back as edited";
  }
}

/*
 * Checks the document behind the text editor, from the path it builds to the bytes it leaves on
 * disk. A document is made from a folder and an editor file name; load reads the file, text gives
 * its content with bare line feeds, and save takes the whole new text and returns whether it was
 * saved, with a message if not. Most tests go through these steps in that order and then read the
 * file itself, so that a refused or failed save is seen to leave the old bytes in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "editor/EditorDocument.h"
#include "files/FileIo.h"
#include "settings/Profile.h"
#include "support/Native.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

using yirl::EditorDocument;

TEST(EditorDocument, OnlyTheTwoReadmesAreReadOnly) {
  // The name has to match exactly: capitals, a trailing space or forward slashes make it an
  // ordinary, editable file.
  struct Case {
    const char* editorFile;
    bool readOnly;
  } cases[] = {
      {"\\yir\\readme.txt", true},   {"\\yir\\yirl\\readme.txt", true}, {"\\yir\\autoexec.cfg", false},
      {"\\yir\\maps.cfg", false},    {"\\yir\\chat.cfg", false},        {"\\yir\\README.TXT", false},
      {"\\yir\\readme.txt ", false}, {"/yir/readme.txt", false},        {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yirl::isReadOnlyEditorFile(c.editorFile), c.readOnly) << c.editorFile;
    // The document is not loaded here, so the status follows from the name alone.
    EXPECT_EQ(EditorDocument("/q2", c.editorFile).status(),
              c.readOnly ? "This file is Read Only." : "You can edit this file.");
  }
}

TEST(EditorDocument, PathIsTheFolderFollowedByTheEditorFile) {
  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("Setup", "Q2PATH", "/games/quake2");
  EXPECT_EQ(EditorDocument::fromProfile(profile, "\\yir\\autoexec.cfg").fullPath(),
            "/games/quake2" + nativePath("/yir/autoexec.cfg"));

  // No length limit on the path, no separator added for an empty folder.
  const std::string deep = "\\" + std::string(300, 'd') + "\\chat.cfg";
  EXPECT_EQ(EditorDocument(dir.path(), deep).fullPath(), dir.path() + nativePath("/" + std::string(300, 'd') + "/chat.cfg"));
  EXPECT_EQ(EditorDocument("", "\\yir\\maps.cfg").fullPath(), nativePath("/yir/maps.cfg"));
}

TEST(EditorDocument, MissingFileStartsEmptyAndSaveCreatesIt) {
  TempDir dir;
  // This neighbour makes the folder yir exist while autoexec.cfg is still missing.
  dir.write("yir/readme.txt", "hello");
  EditorDocument document(dir.path(), "\\yir\\autoexec.cfg");
  EXPECT_FALSE(document.load());
  EXPECT_EQ(document.text(), "");
  // Nothing is on disk that the save could destroy, so no question is due.
  EXPECT_FALSE(document.saveReplacesUnreadFile());
  ASSERT_TRUE(document.save("set a 1\n").saved);
  EXPECT_EQ(dir.read("yir/autoexec.cfg"), withNewFileLineEnds("set a 1\n"));
}

TEST(EditorDocument, FolderInPlaceOfTheFileIsNotLoaded) {
  TempDir dir;
  // A file stored below this path turns autoexec.cfg itself into a folder.
  dir.write("yir/autoexec.cfg/inside", "");
  EditorDocument document(dir.path(), "\\yir\\autoexec.cfg");
  EXPECT_FALSE(document.load());
  EXPECT_FALSE(document.save("x").saved);
}

TEST(EditorDocument, EmptyFileSavesEmpty) {
  TempDir dir;
  dir.write("yir/chat.cfg", "");
  EditorDocument document(dir.path(), "\\yir\\chat.cfg");
  // An empty file counts as loaded, unlike a missing one, though both give an empty text.
  ASSERT_TRUE(document.load());
  EXPECT_EQ(document.text(), "");
  ASSERT_TRUE(document.save("").saved);
  EXPECT_TRUE(yirl::fileExists(dir.file("yir/chat.cfg")));
  EXPECT_EQ(dir.read("yir/chat.cfg"), "");
}

TEST(EditorDocument, LargeFileWithLongLinesLoadsAndSavesWhole) {
  TempDir dir;
  std::string bytes;
  // Lines of 600 to 899 characters plus CR LF make 225450 bytes in all.
  for (int line = 0; line < 300; ++line) bytes += std::string(600 + line, static_cast<char>('a' + line % 26)) + "\r\n";
  ASSERT_GT(bytes.size(), 80000u);
  dir.write("yir/maps.cfg", bytes);

  EditorDocument document(dir.path(), "\\yir\\maps.cfg");
  ASSERT_TRUE(document.load());
  // Each of the 300 CR LF pairs becomes one line feed, so the text is 300 bytes shorter: 225150.
  EXPECT_EQ(document.text().size(), bytes.size() - 300);
  ASSERT_TRUE(document.save(document.text() + "appended\n").saved);
  // The added line takes the CR LF that the rest of the file uses.
  EXPECT_EQ(dir.read("yir/maps.cfg"), bytes + "appended\r\n");
}

TEST(EditorDocument, NonUtf8FileSaysHowItIsRead) {
  TempDir dir;
  // The lone byte E9 before a CR is no valid UTF-8 sequence, which brings on the other reading.
  dir.write("yir/readme.txt", "caf\xE9\r\n");
  EditorDocument document(dir.path(), "\\yir\\readme.txt");
  ASSERT_TRUE(document.load());
  EXPECT_EQ(document.status(), "This file is Read Only. Not UTF-8: read as Windows-1252.");
}

TEST(EditorDocument, ReadOnlyFileIsNeverWritten) {
  TempDir dir;
  dir.write("yir/yirl/readme.txt", "keep me");
  EditorDocument document(dir.path(), "\\yir\\yirl\\readme.txt");
  ASSERT_TRUE(document.load());
  // Read-only stops the save, not the load.
  EXPECT_FALSE(document.save("changed").saved);
  EXPECT_EQ(dir.read("yir/yirl/readme.txt"), "keep me");
}

TEST(EditorDocument, UnencodableTextIsNotSaved) {
  TempDir dir;
  dir.write("yir/chat.cfg", "\xE9t\xE9\n");
  EditorDocument document(dir.path(), "\\yir\\chat.cfg");
  ASSERT_TRUE(document.load());
  // The text is UTF-8 in memory whatever the file's encoding. The added character has no code in
  // Windows-1252, so the whole save is refused and the message names that character.
  const auto result = document.save(document.text() + "\xE6\x97\xA5\n");
  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.message.find("Windows-1252"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("\xE6\x97\xA5"), std::string::npos) << result.message;
  EXPECT_EQ(dir.read("yir/chat.cfg"), "\xE9t\xE9\n");
}

TEST(EditorDocument, FailedWriteLeavesTheFileWhole) {
  TempDir dir;
  const std::string original(1000, 'o');
  dir.write("yir/autoexec.cfg", original);
  EditorDocument document(dir.path(), "\\yir\\autoexec.cfg");
  ASSERT_TRUE(document.load());

  // The lambda ends the fault together with the save, so the file can be read normally below.
  const auto result = [&] {
    const FullDiskOrHeldFile fault(dir.file("yir/autoexec.cfg"), 100);
    return document.save(std::string(5000, 'n'));
  }();

  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.message.find("YIRL could not save the file"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find(document.fullPath()), std::string::npos) << result.message;
  EXPECT_NE(result.message.find(FullDiskOrHeldFile::reason()), std::string::npos) << result.message;
  EXPECT_EQ(dir.read("yir/autoexec.cfg"), original);
  // Nor is a part of the new text left beside it.
  const auto entries = std::filesystem::directory_iterator(dir.file("yir"));
  // One entry in the folder is autoexec.cfg itself; a leftover partial file would make it two.
  EXPECT_EQ(std::distance(std::filesystem::begin(entries), std::filesystem::end(entries)), 1);
}

TEST(EditorDocument, WriteProtectedFileIsNotReplaced) {
  TempDir dir;
  const std::string path = dir.write("yir/autoexec.cfg", "bind x quit\n");
  // Players protect their cfg files on purpose.
  const int code = runWithFileWriteProtected(path, [&] {
    EditorDocument document(dir.path(), "\\yir\\autoexec.cfg");
    if (!document.load()) return 1;
    const auto result = document.save("changed\n");
    if (result.saved) return 2;
    return result.message.find(path) != std::string::npos ? 0 : 3;
  });
  EXPECT_EQ(code, 0) << "1: not loaded, 2: saved, 3: the message does not name the file";
  EXPECT_EQ(dir.read("yir/autoexec.cfg"), "bind x quit\n");
}

TEST(EditorDocument, UnreadableExistingFileNeedsConfirmation) {
  TempDir dir;
  EditorDocument document(dir.path(), "\\yir\\autoexec.cfg");
  EXPECT_FALSE(document.load());
  // Appears, or becomes readable, only after the editor opened.
  dir.write("yir/autoexec.cfg", "someone else's");
  // Asks about the disk as it is now: load found no file, but one is there by this time, and its
  // content was not seen by the editor.
  EXPECT_TRUE(document.saveReplacesUnreadFile());
  EXPECT_NE(document.replaceUnreadFileQuestion().find(document.fullPath()), std::string::npos);
}

/*
 * Drives the real editor dialog on files in a temporary folder and checks its widgets, the
 * messages it raised and the exact bytes left on disk. A test writes a file below q2/yir, opens
 * the editor by its backslash name, sends keys and clicks, and reads the file back. The platform
 * is a fake that records messages and hands out queued answers, so an answer has to be queued
 * before the click or key that raises the question. The last tests go through runEditor instead,
 * where a queued callback stands in for the user while the dialog is up.
 */
#include "ui/editor/CEditorDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <optional>
#include <tuple>

#include "files/FileIo.h"
#include "settings/Profile.h"
#include "support/DialogChecks.h"
#include "support/FakePlatform.h"
#include "support/Native.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "ui/AppContext.h"
#include "ui/editor/EditorLauncher.h"

namespace {

// Gives a test its own settings file and game folder. The static helpers take a QDialog so that
// they also work on the dialog that runEditor passes to a callback.
class EditorDialogTest : public ::testing::Test {
 protected:
  EditorDialogTest() : profile(dir.file("yirl.ini")), context{profile, platform} {
    // Editor names are resolved against this folder: with it, "\yir\maps.cfg" is q2/yir/maps.cfg
    // in the temporary folder.
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
  }

  // Opens the editor on `editorFile` the way its callers do, and shows it.
  std::unique_ptr<CEditorDlg> open(const std::string& editorFile) {
    // The name goes into the settings as well as to the constructor, which is the state runEditor
    // leaves behind when the settings can be written.
    profile.WriteProfileString("Setup", "EditorFile", editorFile);
    auto dialog = std::make_unique<CEditorDlg>(context, editorFile);
    // show() returns at once, so the test goes on while the dialog is open; the caller owns the
    // dialog and can still read result() after it has closed.
    dialog->show();
    return dialog;
  }

  // The object names are a contract with the dialog: findChild gives null when the name or the
  // widget type does not match, and the tests use the result directly.
  static QPlainTextEdit* text(QDialog& d) { return d.findChild<QPlainTextEdit*>("textEdit"); }
  static QLineEdit* status(QDialog& d) { return d.findChild<QLineEdit*>("statusEdit"); }
  static QLineEdit* path(QDialog& d) { return d.findChild<QLineEdit*>("pathEdit"); }
  static QPushButton* saveButton(QDialog& d) { return d.findChild<QPushButton*>("saveButton"); }
  static QPushButton* exitButton(QDialog& d) { return d.findChild<QPushButton*>("exitButton"); }

  // Whether the edit shows its whole text at its present size: with the
  // cursor at the end, the text has not scrolled away from its start (an
  // edit scrolls as soon as the cursor would leave it).
  static bool showsWhole(QLineEdit* edit) {
    // Gives the cursor's place in the edit's own coordinates, which shift with scrolling. The
    // argument is a qsizetype because text().size() is one, while setCursorPosition takes an int.
    const auto cursorAt = [edit](qsizetype position) {
      edit->setCursorPosition(static_cast<int>(position));
      edit->grab();  // the edit decides how far to scroll when it paints
      return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    };
    const QRect start = cursorAt(0);
    const QRect end = cursorAt(edit->text().size());
    // Unscrolled, the two cursor places lie exactly one text width apart. A 300 pixel text in a
    // 200 pixel edit scrolls to keep the end cursor inside, so the distance comes to about 200 and
    // the comparison fails.
    return end.x() - start.x() == edit->fontMetrics().horizontalAdvance(edit->text());
  }

  // Types at the very start of the text.
  static void typeAtStart(QDialog& d, const QString& typed) {
    QPlainTextEdit* edit = text(d);
    // The keys go in at the cursor, so it is moved first. They are real key events, which a
    // read-only edit ignores; the read-me test relies on that.
    edit->moveCursor(QTextCursor::Start);
    QTest::keyClicks(edit, typed);
  }

  // Members are constructed in this order, whatever the initializer list says: the folder must
  // exist before the profile takes a path in it, and both the profile and the platform before the
  // context is built from them.
  TempDir dir;
  yirl::Profile profile;
  FakePlatform platform;
  AppContext context;
};

TEST_F(EditorDialogTest, ReadmesAreShownReadOnly) {
  for (const std::string file : {"\\yir\\readme.txt", "\\yir\\yirl\\readme.txt"}) {
    // The comparison is by content because file is a std::string; with a const char* it would
    // compare pointers.
    const std::string relative = file == "\\yir\\readme.txt" ? "q2/yir/readme.txt" : "q2/yir/yirl/readme.txt";
    dir.write(relative, "Read me.\r\n");
    auto dialog = open(file);

    EXPECT_EQ(dialog->windowTitle(), "YIRL Editor");
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(saveButton(*dialog)->text(), "&Save && Exit");
    // Save is the default button even here, where it is disabled, so the Return sent below also
    // checks that the key does not close a read-only view.
    EXPECT_TRUE(saveButton(*dialog)->isDefault());
    EXPECT_EQ(exitButton(*dialog)->text(), "&Exit Only");
    EXPECT_TRUE(path(*dialog)->isReadOnly());
    EXPECT_TRUE(status(*dialog)->isReadOnly());
    EXPECT_EQ(path(*dialog)->text().toStdString(), dir.file(relative));
    EXPECT_EQ(status(*dialog)->text(), "This file is Read Only.");
    EXPECT_TRUE(text(*dialog)->isReadOnly());
    EXPECT_FALSE(saveButton(*dialog)->isEnabled());
    // A dialog's focusWidget() names the child that has the focus or would get it on activation,
    // so this holds without waiting for the window to become active.
    EXPECT_EQ(dialog->focusWidget(), text(*dialog));
    typeAtStart(*dialog, "changed");
    QTest::keyClick(text(*dialog), Qt::Key_Return);
    // The view holds line breaks as "\n" whatever the file uses; the bytes on disk, compared after
    // closing, still have "\r\n".
    EXPECT_EQ(text(*dialog)->toPlainText(), "Read me.\n");

    QTest::mouseClick(exitButton(*dialog), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dir.read(relative), "Read me.\r\n");
  }
  EXPECT_TRUE(platform.messages.empty());
}

// A read-me is read, so its long lines wrap at the window's edge; a file
// being edited keeps one screen line per line of the file.
TEST_F(EditorDialogTest, ReadOnlyViewWrapsLongLines) {
  // The line is 184 characters before its break. The run of 100 letters has no space to wrap at,
  // so in a 500 pixel window wrapping between words alone would normally leave it sticking out and
  // give the horizontal bar a range.
  const std::string longLine = "a long line of words " + std::string(100, 'x') + std::string(60, ' ') + "end\n";
  for (const auto& [file, relative, wraps] : {std::tuple{"\\yir\\readme.txt", "q2/yir/readme.txt", true},
                                              std::tuple{"\\yir\\autoexec.cfg", "q2/yir/autoexec.cfg", false}}) {
    dir.write(relative, longLine + longLine);
    auto dialog = open(file);
    dialog->resize(500, 300);
    // Lets the resize and the new layout take effect; the line count and the scroll range below
    // are read from that layout.
    QTest::qWait(0);
    QPlainTextEdit* view = text(*dialog);
    // A block is one line of the file, and its layout counts the screen lines it takes: more than
    // 1 means that it wrapped.
    const int screenLines = view->document()->firstBlock().layout()->lineCount();
    EXPECT_EQ(screenLines > 1, wraps) << file << ": " << screenLines;
    EXPECT_EQ(view->horizontalScrollBar()->maximum() > 0, !wraps) << file;
  }
}

TEST_F(EditorDialogTest, MissingFileIsCreatedWithTheTypedText) {
  // Creates the folder q2/yir, so that only autoexec.cfg itself is missing and a save has
  // somewhere to put it.
  dir.write("q2/yir/readme.txt", "");
  auto dialog = open("\\yir\\autoexec.cfg");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(
      platform.messages[0].text.toStdString(),
      "YIRL can't find the file, or it is being used by another application.\n\n" + dir.file("q2/yir/autoexec.cfg"));
  EXPECT_EQ(platform.messages[0].icon, MessageIcon::None);
  EXPECT_FALSE(platform.messages[0].question);
  EXPECT_EQ(status(*dialog)->text(), "You can edit this file.");
  EXPECT_FALSE(text(*dialog)->isReadOnly());
  EXPECT_TRUE(text(*dialog)->toPlainText().isEmpty());
  EXPECT_EQ(dialog->focusWidget(), text(*dialog));

  // Enter and Shift+Enter break the line; neither presses "&Save && Exit".
  QTest::keyClicks(text(*dialog), "set a 1");
  QTest::keyClick(text(*dialog), Qt::Key_Return);
  QTest::keyClicks(text(*dialog), "set b 2");
  // Qt's text edits treat Shift+Return as a line separator within the paragraph rather than a new
  // paragraph; it still has to reach the file as an ordinary line end.
  QTest::keyClick(text(*dialog), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(text(*dialog), "set c 3");
  QTest::keyClick(text(*dialog), Qt::Key_Enter);
  EXPECT_TRUE(dialog->isVisible());
  // Opening a missing file creates nothing: the file appears only on the save.
  EXPECT_FALSE(yirl::fileExists(dir.file("q2/yir/autoexec.cfg")));

  QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  // There was no file whose line ends could be kept, so the expected ones come from the helper for
  // new files.
  EXPECT_EQ(dir.read("q2/yir/autoexec.cfg"), withNewFileLineEnds("set a 1\nset b 2\nset c 3\n"));
  // Still just the message from opening: the file was still missing at the save, so there was
  // nothing to ask about.
  EXPECT_EQ(platform.messages.size(), 1u);
}

// A file of no bytes is not a missing one: it opens without a message, and saving adds no line end
// to it.
TEST_F(EditorDialogTest, EmptyFileStaysEmpty) {
  dir.write("q2/yir/chat.cfg", "");
  auto dialog = open("\\yir\\chat.cfg");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(text(*dialog)->toPlainText().isEmpty());
  QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(yirl::fileExists(dir.file("q2/yir/chat.cfg")));
  EXPECT_EQ(dir.read("q2/yir/chat.cfg"), "");
}

// Escape and "&Exit Only" close an unchanged file at once; with changes they
// ask first, and only Discard leaves the typed text unsaved.
TEST_F(EditorDialogTest, ClosingWithUnsavedChangesAsksToSaveDiscardOrCancel) {
  // An empty choice means both that no answer is queued and that no message may appear. The "save"
  // row also shows that the file's "\r\n" is kept around the typed text.
  const struct {
    const char* what;
    bool typed;
    std::optional<UnsavedChoice> choice;  // none: no question
    bool closes;
    std::string fileAfter;
  } cases[] = {
      {"unchanged", false, std::nullopt, true, "q2dm1\r\n"},
      {"cancel", true, UnsavedChoice::Cancel, false, "q2dm1\r\n"},
      {"discard", true, UnsavedChoice::Discard, true, "q2dm1\r\n"},
      {"save", true, UnsavedChoice::Save, true, "q2dm2 q2dm1\r\n"},
  };
  for (const auto& c : cases) {
    for (const bool escape : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (escape ? " by Escape" : " by Exit Only"));
      // Written afresh on every pass, because the "save" row changes the file and would spoil the
      // pass after it.
      dir.write("q2/yir/maps.cfg", "q2dm1\r\n");
      // The fake collects messages over the whole test; without this the count and messages[0]
      // below would refer to an earlier pass.
      platform.messages.clear();
      auto dialog = open("\\yir\\maps.cfg");
      if (c.typed) typeAtStart(*dialog, "q2dm2 ");
      if (c.choice) platform.saveChoices = {*c.choice};
      if (escape)
        QTest::keyClick(text(*dialog), Qt::Key_Escape);
      else
        QTest::mouseClick(exitButton(*dialog), Qt::LeftButton);
      // An ASSERT, because messages[0] is read next and must exist.
      ASSERT_EQ(platform.messages.size(), c.choice ? 1u : 0u);
      if (c.choice) {
        EXPECT_TRUE(platform.messages[0].question);
        EXPECT_NE(platform.messages[0].text.indexOf(QString::fromStdString(dir.file("q2/yir/maps.cfg"))), -1);
      }
      EXPECT_EQ(dialog->isVisible(), !c.closes);
      EXPECT_EQ(dir.read("q2/yir/maps.cfg"), c.fileAfter);
      if (!c.closes) {
        EXPECT_EQ(text(*dialog)->toPlainText(), "q2dm2 q2dm1\n") << "the typed text is still there";
      }
    }
  }
}

// Choosing Save must not close the editor before the save has succeeded, or the typed text would
// be lost with it.
TEST_F(EditorDialogTest, SaveChosenOnClosingThatFailsKeepsTheEditorOpen) {
  dir.write("q2/yir/maps.cfg", "q2dm1\n");
  auto dialog = open("\\yir\\maps.cfg");
  typeAtStart(*dialog, "q2dm2 ");
  std::filesystem::remove(dir.file("q2/yir/maps.cfg"));
  // The file had to be removed first, as both use the same path. A folder there cannot be written
  // as a file, so the save fails.
  std::filesystem::create_directory(dir.file("q2/yir/maps.cfg"));  // a folder in the file's place
  platform.saveChoices = {UnsavedChoice::Save};
  QTest::keyClick(text(*dialog), Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());
  // The first message is the question on closing, the second the report of the failed save.
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_NE(platform.messages[1].text.indexOf("YIRL could not save the file"), -1);
}

TEST_F(EditorDialogTest, LargeFileWithLongLinesSurvivesWhole) {
  std::string bytes;
  // Lines run from 540 to 739 characters with changing letters, so a cut, lost or swapped line
  // shows up in the comparison. With their line ends they come to 128300 bytes.
  for (int line = 0; line < 200; ++line) bytes += std::string(540 + line, static_cast<char>('a' + line % 26)) + "\r\n";
  ASSERT_GT(bytes.size(), 80000u);
  dir.write("q2/yir/maps.cfg", bytes);
  auto dialog = open("\\yir\\maps.cfg");

  std::string shown = bytes;
  // Ends because each step removes one "\r\n" and the letters around it cannot form another.
  for (size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.replace(at, 2, "\n");
  EXPECT_EQ(text(*dialog)->toPlainText().toStdString(), shown);
  // The last line end opens an empty block after the 200 lines, hence 201.
  EXPECT_EQ(text(*dialog)->document()->blockCount(), 201);

  typeAtStart(*dialog, "x");
  QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(dir.read("q2/yir/maps.cfg"), "x" + bytes);
}

TEST_F(EditorDialogTest, LineEndsAndEncodingSurviveLoadAndSave) {
  std::string everyByte;
  // Built in a loop because the string holds a NUL, which would end it if it were made from a C
  // string.
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // The literals are split after the byte order mark because a hex escape takes in every hex digit
  // that follows: joined, the "f" of "first" would become part of the last escape. In the first
  // case the bytes that Windows-1252 leaves unassigned, such as 0x81, have to come back too.
  const std::string cases[] = {
      // Not UTF-8: NUL, the C1 range, a no-break space, lone CRs and LFs.
      "first line\r\n" + everyByte + "\r\nlast line\r\n",
      // UTF-8 with a no-break space, a BOM and mixed line ends.
      "\xEF\xBB\xBF"
      "first line\r\ncaf\xC3\xA9\xC2\xA0\xE2\x82\xAC\nlast line",
      // Two byte order marks: the second is text.
      "\xEF\xBB\xBF\xEF\xBB\xBF"
      "twice\r\n",
  };
  for (const std::string& bytes : cases) {
    dir.write("q2/yir/chat.cfg", bytes);
    // First pass: saving without an edit must give back the same bytes, so nothing may be
    // normalised on load.
    auto unchanged = open("\\yir\\chat.cfg");
    QTest::mouseClick(saveButton(*unchanged), Qt::LeftButton);
    EXPECT_EQ(unchanged->result(), QDialog::Accepted);
    EXPECT_EQ(dir.read("q2/yir/chat.cfg"), bytes);

    auto edited = open("\\yir\\chat.cfg");
    typeAtStart(*edited, "new ");
    QTest::mouseClick(saveButton(*edited), Qt::LeftButton);
    // One leading mark belongs to the file and not to its text, so typing at the start goes in
    // behind it. With two marks, the first stays in front, then comes "new ", then the second mark
    // and "twice".
    const std::string bom = bytes.starts_with("\xEF\xBB\xBF") ? "\xEF\xBB\xBF" : "";
    EXPECT_EQ(dir.read("q2/yir/chat.cfg"), bom + "new " + bytes.substr(bom.size()));
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(EditorDialogTest, ABlankLineInsertedAfterALoneCarriageReturnIsSaved) {
  dir.write("q2/yir/chat.cfg", "a\rb\nc\n");
  auto dialog = open("\\yir\\chat.cfg");
  text(*dialog)->moveCursor(QTextCursor::Start);
  text(*dialog)->moveCursor(QTextCursor::EndOfLine);
  QTest::keyClick(text(*dialog), Qt::Key_Return);
  QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  // The new line takes the lone "\r" of the line it was split from. With "\n" instead the file
  // would hold "a\r\nb", which reads as a single line break, and the blank line would be gone on
  // reopening.
  EXPECT_EQ(dir.read("q2/yir/chat.cfg"), "a\r\rb\nc\n");
  auto reopened = open("\\yir\\chat.cfg");
  EXPECT_EQ(text(*reopened)->toPlainText(), "a\n\nb\nc\n");
}

// The text control gives these characters back as line breaks, so a save would change the file
// even without an edit. The editor therefore says so on opening and offers no save at all.
TEST_F(EditorDialogTest, TextTheEditingAreaWouldBreakIsOnlyShown) {
  // Valid UTF-8, but the text control takes each of these for a line break.
  const char* const breakers[] = {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"};
  for (const std::string breaker : breakers) {
    // The character stands in the middle of a line, where turning it into a break would split one
    // command in two.
    const std::string bytes = "say a" + breaker + "b\r\n";
    dir.write("q2/yir/chat.cfg", bytes);
    platform.messages.clear();
    auto dialog = open("\\yir\\chat.cfg");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "This file holds characters that the editor would turn into line breaks, so it is only shown and "
              "will not be saved.");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(status(*dialog)->text(), "This file is Read Only.");
    EXPECT_TRUE(text(*dialog)->isReadOnly());
    EXPECT_FALSE(saveButton(*dialog)->isEnabled());
    QTest::keyClick(text(*dialog), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dir.read("q2/yir/chat.cfg"), bytes);
  }
}

TEST_F(EditorDialogTest, NonUtf8FileSaysHowItIsReadAndKeepsItsCharacters) {
  // In UTF-8 the byte 0xE9 starts a three-byte sequence, and "\r" cannot continue it, so the file
  // is not valid UTF-8; in Windows-1252 the same byte is an accented e.
  dir.write("q2/yir/chat.cfg", "caf\xE9\r\n");
  auto dialog = open("\\yir\\chat.cfg");
  EXPECT_EQ(status(*dialog)->text(), "You can edit this file. Not UTF-8: read and saved as Windows-1252.");
  EXPECT_TRUE(showsWhole(status(*dialog))) << "the status is not cut at the editor's first size";
  EXPECT_EQ(text(*dialog)->toPlainText(), QString::fromUtf8("caf\xC3\xA9\n"));

  // A character that Windows-1252 has no byte for cannot be saved.
  text(*dialog)->moveCursor(QTextCursor::End);
  // Inserted as text rather than clicked, as QTest's key clicks are meant for characters a key can
  // stand for.
  text(*dialog)->insertPlainText(QString::fromUtf8("\xE6\x97\xA5"));
  QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  ASSERT_EQ(platform.messages.size(), 1u);
  // The message shows the character itself, so that the user can find it in the text.
  EXPECT_TRUE(platform.messages[0].text.contains(QString::fromUtf8("\xE6\x97\xA5")));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dir.read("q2/yir/chat.cfg"), "caf\xE9\r\n");
}

TEST_F(EditorDialogTest, FailedSaveKeepsTheEditorAndTheFile) {
  const std::string original(1000, 'o');
  dir.write("q2/yir/autoexec.cfg", original);
  auto dialog = open("\\yir\\autoexec.cfg");
  text(*dialog)->setPlainText(QString(5000, u'n'));

  {
    // Lasts to the end of this block, so the second save further down runs without it.
    const FullDiskOrHeldFile fault(dir.file("q2/yir/autoexec.cfg"), 100);
    QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  }

  ASSERT_EQ(platform.messages.size(), 1u);
  // Only the start is compared; the rest of the message is left open and printed if the check
  // fails.
  EXPECT_TRUE(platform.messages[0].text.startsWith("YIRL could not save the file\n" +
                                                   QString::fromStdString(dir.file("q2/yir/autoexec.cfg"))))
      << platform.messages[0].text.toStdString();
  EXPECT_EQ(platform.messages[0].icon, MessageIcon::None);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(text(*dialog)->toPlainText(), QString(5000, u'n'));
  // All 1000 old bytes are still there: a save that emptied the file before writing would fail
  // here.
  EXPECT_EQ(dir.read("q2/yir/autoexec.cfg"), original);

  // The user can try again once there is room.
  QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dir.read("q2/yir/autoexec.cfg"), std::string(5000, 'n'));
}

// The editor remembers that it found no file on opening. If one exists by the time of the save,
// its content was never shown to the user, so it asks before replacing it.
TEST_F(EditorDialogTest, FileThatWasNotLoadedIsReplacedOnlyWhenTheUserSaysSo) {
  dir.write("q2/yir/readme.txt", "");
  auto dialog = open("\\yir\\autoexec.cfg");
  dir.write("q2/yir/autoexec.cfg", "written meanwhile");
  QTest::keyClicks(text(*dialog), "mine");

  platform.answers = {false};
  QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  // The first message told on opening that the file is missing; the second is the question whether
  // to replace it.
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_TRUE(platform.messages[1].question);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dir.read("q2/yir/autoexec.cfg"), "written meanwhile");

  platform.answers = {true};
  QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dir.read("q2/yir/autoexec.cfg"), "mine");
}

TEST_F(EditorDialogTest, RunEditorStoresTheFileAndRunsTheEditorOnIt) {
  struct Case {
    std::string editorFile;
    std::string relative;
    bool readOnly;
  } cases[] = {
      {"\\yir\\readme.txt", "q2/yir/readme.txt", true},
      {"\\yir\\autoexec.cfg", "q2/yir/autoexec.cfg", false},
      {"\\yir\\yirl\\readme.txt", "q2/yir/yirl/readme.txt", true},
      {"\\yir\\maps.cfg", "q2/yir/maps.cfg", false},
      {"\\yir\\chat.cfg", "q2/yir/chat.cfg", false},
  };
  for (const Case& c : cases) {
    dir.write(c.relative, "text of " + c.relative);
    // Queued before runEditor, which does not return until the dialog is done. The callback's
    // return value serves as the dialog's result, and it may capture by reference because it is
    // used up within the same pass.
    platform.dialogs.push_back([&](QDialog& dialog) {
      EXPECT_EQ(path(dialog)->text().toStdString(), dir.file(c.relative));
      EXPECT_EQ(text(dialog)->toPlainText().toStdString(), "text of " + c.relative);
      EXPECT_EQ(text(dialog)->isReadOnly(), c.readOnly);
      return QDialog::Rejected;
    });
    runEditor(context, nullptr, c.editorFile);
    // An empty queue proves that the callback ran; without this check its expectations could be
    // skipped unnoticed.
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_EQ(profile.GetProfileString("Setup", "EditorFile", ""), c.editorFile);
  }
  // One title for each of the five cases, so every call opened exactly one dialog.
  EXPECT_EQ(platform.dialogTitles, std::vector<QString>(5, "YIRL Editor"));
  EXPECT_TRUE(platform.messages.empty());
}

// The file's path in the tooltip of the path field, as the folder is named,
// also when the name holds what Qt would draw as markup.
TEST_F(EditorDialogTest, ThePathsTooltipShowsThePathAsItIs) {
  // Read as markup, "Quake &lt;2&gt;" would appear as "Quake <2>", which is not the folder's name.
  // "Quake II" is the plain case that has to keep working.
  for (const std::string folder : {kMarkupFolderName, "Quake &lt;2&gt;", "Quake II"}) {
    // Replaces the folder set by the fixture, so that the path under test contains this name.
    profile.WriteProfileString("Setup", "Q2PATH", dir.file(folder));
    dir.write(folder + "/yir/autoexec.cfg", "bind x +attack\n");
    platform.dialogs.push_back([&](QDialog& dialog) {
      QLineEdit* field = path(dialog);
      EXPECT_EQ(shownToolTip(field, field->rect().center()).toStdString(), dir.file(folder + "/yir/autoexec.cfg"));
      return QDialog::Rejected;
    });
    runEditor(context, nullptr, "\\yir\\autoexec.cfg");
    EXPECT_TRUE(platform.dialogs.empty());
  }
}

TEST_F(EditorDialogTest, RunEditorOpensTheFileEvenWhenItsNameCannotBeStored) {
  // Settings that cannot be written still hold another file's name.
  profile.WriteProfileString("Setup", "EditorFile", "\\yir\\autoexec.cfg");
  dir.write("q2/yir/autoexec.cfg", "set a 1\n");
  dir.write("q2/yir/readme.txt", "Read me.\n");
  dir.write("q2/yir/chat.cfg", "hi\n");
  // Taken after the last setting is stored and before the fault begins, to compare with at the
  // end.
  const std::string settings = dir.read("yirl.ini");
  // Lasts for the rest of the test but concerns the settings file alone: chat.cfg can still be
  // saved below.
  const FullDiskOrHeldFile fault(profile.path(), 10);

  // The settings still name autoexec.cfg here, so these checks pass only if the dialog goes by the
  // name it was given.
  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_EQ(path(dialog)->text().toStdString(), dir.file("q2/yir/readme.txt"));
    EXPECT_EQ(text(dialog)->toPlainText(), "Read me.\n");
    EXPECT_EQ(status(dialog)->text(), "This file is Read Only.");
    return QDialog::Rejected;
  });
  runEditor(context, nullptr, "\\yir\\readme.txt");

  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_EQ(path(dialog)->text().toStdString(), dir.file("q2/yir/chat.cfg"));
    QTest::keyClicks(text(dialog), "say ");
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    // The click on Save has already closed the dialog, so its own result is passed on rather than
    // a fixed one.
    return dialog.result();
  });
  runEditor(context, nullptr, "\\yir\\chat.cfg");

  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_EQ(dir.read("yirl.ini"), settings);
  EXPECT_EQ(dir.read("q2/yir/chat.cfg"), "say hi\n");
  // An editor that fell back on the stored name would have put the typed text into this file.
  EXPECT_EQ(dir.read("q2/yir/autoexec.cfg"), "set a 1\n");
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace

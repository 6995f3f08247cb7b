// The file that the text editor shows: where it is, whether it may be
// changed, its text, and what the editor tells the user about it. The caller
// names the file relative to the Quake II folder in "Setup"/Q2PATH.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/FileText.h"

namespace yirl {

class Profile;

inline constexpr std::string_view kEditorReadOnlyStatus = "This file is Read Only.";
inline constexpr std::string_view kEditorEditableStatus = "You can edit this file.";
inline constexpr std::string_view kEditorCantFindMessage =
    "YIRL can't find the file, or it is being used by another application.";
inline constexpr std::string_view kEditorCantKeepMessage =
    "This file holds characters that the editor would turn into line breaks, so it is only shown "
    "and will not be saved.";

// The two read-me files, named exactly so (letter case counts), are only shown.
bool isReadOnlyEditorFile(std::string_view editorFile);
// YIRL's own read-me in the mod's folder, "\\yir\\yirl\\readme.txt".
bool isLauncherReadme(std::string_view editorFile);

class EditorDocument {
 public:
  EditorDocument(std::string_view q2Folder, std::string_view editorFile);
  // `editorFile` in the Quake II folder of "Setup"/Q2PATH.
  static EditorDocument fromProfile(const Profile& profile, std::string_view editorFile);
  // A text YIRL carries itself (its own read-me, where the mod's folder has
  // none), shown read-only under `name` in place of a file.
  static EditorDocument shownText(std::string name, std::string bytes);

  // The Quake II folder followed by the editor file, as it is opened.
  const std::string& fullPath() const { return fullPath_; }
  bool readOnly() const { return readOnly_; }
  // For a text that the editing area cannot hold unchanged: the file is then
  // only shown, so that a save never alters what the user did not touch.
  void showOnly() { readOnly_ = true; }

  // Reads the file. False when it cannot be read: the editing then starts
  // from an empty text, and the user hears cantFindMessage().
  bool load();
  // kEditorCantFindMessage, naming the file.
  std::string cantFindMessage() const;
  // The text to edit: UTF-8 with '\n' line ends.
  const std::string& text() const { return file_.text(); }
  // Whether the file may be changed and, for a file that is not UTF-8, how
  // it is read and written.
  std::string status() const;

  // A file that exists but was not loaded (it could not be read when the
  // editor opened) would lose what it holds: the user is asked first.
  bool saveReplacesUnreadFile() const;
  std::string replaceUnreadFileQuestion() const;

  struct SaveResult {
    bool saved = false;
    std::string message;  // why not, for the user
  };
  // Replaces the file with `edited` (UTF-8, '\n' line ends) in the file's own
  // encoding and line ends. On failure the file on disk is left as it was.
  SaveResult save(std::string_view edited);

 private:
  std::string q2Folder_;
  std::string fullPath_;
  bool readOnly_;
  std::optional<std::string> shownBytes_;
  bool loaded_ = false;
  FileText file_;
};

}  // namespace yirl

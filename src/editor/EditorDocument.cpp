/*
 * Loads one text for the editor, words the messages about it and writes the edited text back. load
 * decodes the bytes into a FileText that remembers encoding and line ends, and save encodes
 * through that same object, so load has to run first for a file to keep its form. save does not
 * ask before replacing a file that was never loaded; the caller checks saveReplacesUnreadFile
 * beforehand.
 */
#include "editor/EditorDocument.h"

#include "files/FileIo.h"
#include "files/GameFileFailure.h"
#include "files/GamePaths.h"
#include "settings/Profile.h"

namespace yirl {
namespace {

constexpr std::string_view kYirReadme = "\\yir\\readme.txt";
constexpr std::string_view kLauncherReadme = "\\yir\\yirl\\readme.txt";

// The text promises an untouched file, so use it only for failures that leave the old content in
// place.
std::string saveFailure(const std::string& path, const std::string& reason) {
  return "YIRL could not save the file\n" + path + "\n\n" + reason +
         "\n\nThe file was left as it was, and your text is still in the editor.";
}

}  // namespace

bool isReadOnlyEditorFile(std::string_view editorFile) {
  return editorFile == kYirReadme || isLauncherReadme(editorFile);
}

bool isLauncherReadme(std::string_view editorFile) { return editorFile == kLauncherReadme; }

EditorDocument::EditorDocument(std::string_view q2Folder, std::string_view editorFile)
    : q2Folder_(q2Folder), fullPath_(gamePath(q2Folder, editorFile)), readOnly_(isReadOnlyEditorFile(editorFile)) {}

EditorDocument EditorDocument::fromProfile(const Profile& profile, std::string_view editorFile) {
  return EditorDocument(profile.GetProfileString("Setup", "Q2PATH", ""), editorFile);
}

EditorDocument EditorDocument::shownText(std::string name, std::string bytes) {
  EditorDocument document("", "");
  document.fullPath_ = std::move(name);
  // Set by hand, because the constructor judges by the editor file's name and the name given here
  // is just a label.
  document.readOnly_ = true;
  document.shownBytes_ = std::move(bytes);
  return document;
}

bool EditorDocument::load() {
  // A folder or a device is not a text file to edit.
  const auto bytes = shownBytes_ ? shownBytes_ : fileExists(fullPath_) ? readFileBytes(fullPath_) : std::nullopt;
  // Bytes of length zero still count as loaded, which keeps an empty file apart from an unreadable
  // one. A failed load also drops the text of an earlier one.
  loaded_ = bytes.has_value();
  file_ = loaded_ ? FileText::decode(*bytes) : FileText();
  return loaded_;
}

std::string EditorDocument::cantFindMessage() const { return std::string(kEditorCantFindMessage) + "\n\n" + fullPath_; }

std::string EditorDocument::status() const {
  std::string status(readOnly_ ? kEditorReadOnlyStatus : kEditorEditableStatus);
  if (file_.encoding() == TextEncoding::Windows1252)
    status += readOnly_ ? " Not UTF-8: read as Windows-1252." : " Not UTF-8: read and saved as Windows-1252.";
  return status;
}

bool EditorDocument::saveReplacesUnreadFile() const { return !loaded_ && fileExists(fullPath_); }

std::string EditorDocument::replaceUnreadFileQuestion() const {
  return "The file\n" + fullPath_ +
         "\nexists, but its text was not loaded into the editor.\n\nReplace it with the text in the editor?";
}

EditorDocument::SaveResult EditorDocument::save(std::string_view edited) {
  if (readOnly_) return {false, std::string(kEditorReadOnlyStatus)};
  // Encoding comes before any write, so a character that does not fit, such as an arrow in a
  // Windows-1252 file, ends the save with the disk untouched.
  const EncodedText encoded = file_.encode(edited);
  if (!encoded.ok()) {
    return {false, saveFailure(fullPath_, "It is kept in the Windows-1252 encoding, which has no character \"" +
                                              encoded.unencodable + "\". Remove it and save again.")};
  }
  const WriteResult written = writeFileAtomically(fullPath_, encoded.bytes);
  if (!written) return {false, saveFailure(fullPath_, gameFileWriteFailure(q2Folder_, fullPath_, written))};
  loaded_ = true;
  // The next save compares its lines with this text to keep their line ends, so it must match what
  // was just written.
  file_ = FileText::decode(encoded.bytes);
  return {true, {}};
}

}  // namespace yirl

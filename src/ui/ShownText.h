// Bytes from the mod's files and the profile as a dialog shows them. Names
// there are bytes: one that is not UTF-8 (a roster written on Windows) is
// read as Windows-1252, so "Zo\xEB" shows as "Zoë" instead of a replacement
// mark. The dialogs keep the bytes themselves beside what they show.
#pragma once

#include <QString>
#include <string>

#include "editor/FileText.h"

inline QString shownText(const std::string& bytes) {
  if (yirl::isValidUtf8(bytes)) return QString::fromStdString(bytes);
  return QString::fromStdString(yirl::FileText::decode(bytes).text());
}

// The bytes for what an edit shows: those loaded into it while it still
// shows them, so that an untouched text that is not UTF-8 is stored as read;
// what the user typed otherwise.
inline std::string shownOrLoaded(const QString& shown, const std::string& loaded) {
  return shown == shownText(loaded) ? loaded : shown.toStdString();
}

// Selecting in the bot options' lists the way the dialog's data exchange
// does: a position past the end, or a text no entry has, selects nothing.
#pragma once

#include <QComboBox>
#include <string>

inline void selectPosition(QComboBox& list, int position) {
  list.setCurrentIndex(position >= 0 && position < list.count() ? position : -1);
}

// The entry whose whole text matches, ignoring case; none when no entry does.
inline void selectText(QComboBox& list, const std::string& text) {
  list.setCurrentIndex(text.empty() ? -1 : list.findText(QString::fromStdString(text), Qt::MatchFixedString));
}

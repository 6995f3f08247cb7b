// A tooltip that shows its text as it is. Qt draws a tooltip as markup
// whenever the text looks like markup (a "<b>" or "&lt;" on its first
// line), so a folder, file or host name holding such letters would be
// shown bold, cut short or emptied; such a text goes in escaped, and keeps
// its blanks and line breaks.
#pragma once

#include <QString>
#include <QTextDocument>

inline QString plainToolTip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

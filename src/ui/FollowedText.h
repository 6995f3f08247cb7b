// Text that comes in pieces (an engine's output, a server's answers) added to
// the end of a view: a reader who scrolled back is not pulled down by it, one
// at the end follows it.
#pragma once

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextCursor>

inline void appendFollowingTheEnd(QPlainTextEdit& view, const QString& text) {
  QScrollBar* bar = view.verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  QTextCursor end(view.document());
  end.movePosition(QTextCursor::End);
  end.insertText(text);
  if (atEnd) bar->setValue(bar->maximum());
}

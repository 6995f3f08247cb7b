// Checks that every dialog must pass, whatever it shows: it can be used from
// the keyboard and by a screen reader, and its texts are shown whole.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// The controls that Tab visits from the dialog's first focus, in order,
// found by pressing Tab until the focus comes back. The dialog must be
// shown and active.
QList<QWidget*> walkTabOrder(QDialog& dialog);

// The name a screen reader announces for `widget`: its accessible name,
// else its label buddy's or its own text.
QString spokenName(QWidget* widget);

// One line per problem, naming the control: a focusable control that Tab
// never reaches, a control without a spoken name, and an unlabelled one
// (no text of its own and no buddy label: a slider, a spin box, a list)
// without an accessible description, and two controls with one mnemonic.
QStringList keyboardAndReaderProblems(QDialog& dialog);

// The steps of the Tab order that go back on the screen: from a control to
// one that is neither below it nor to its right. Controls are compared as
// the parts of the dialog that hold them (two group boxes side by side are
// read as two columns), so Tab may go down a column and on to the top of
// the next one, but never up or back to the left in a row. Tab goes round,
// so one such step is the way back to the first control: nothing is
// reported unless there are two or more, and then each.
QStringList tabOrderProblems(QDialog& dialog);

// One line per visible control whose text does not fit: narrower or lower
// than its size hint (for controls that show their whole text), or than its
// minimum size hint (for the rest).
QStringList clippedControls(QDialog& dialog);

// What the tooltip of `widget` at `position` (a point of the widget) shows
// when the pointer rests there: the text of the tip Qt pops up, read the way
// Qt draws it (as markup when the text looks like markup). Empty when no tip
// comes up.
QString shownToolTip(QWidget* widget, QPoint position);

#include "support/DialogChecks.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace {

QString describe(QWidget* widget) {
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

bool reachableByTab(QWidget* widget) {
  return widget->isVisibleTo(widget->window()) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
         !widget->focusProxy();
}

QLabel* buddyLabel(QWidget* widget) {
  for (QLabel* label : widget->window()->findChildren<QLabel*>())
    if (label->buddy() == widget) return label;
  return nullptr;
}

// A control whose own text says what it is: buttons, check boxes, radio
// buttons. An editable combo's text is the value, not a name.
bool namesItself(QWidget* widget) {
  const auto* button = qobject_cast<QAbstractButton*>(widget);
  return button && !button->text().isEmpty();
}

// The dialog's own controls: not a combo box's popup, nor the parts that a
// combo box or a spin box is built of.
// A list's column header is part of its list: its minimum size hint is the
// generic one of a scroll area, not what its captions need.
bool ownControl(QDialog& dialog, QWidget* widget) {
  return widget->window() == &dialog && !qobject_cast<QComboBox*>(widget->parentWidget()) &&
         !qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) && !qobject_cast<QHeaderView*>(widget);
}

// What the control needs to show its text whole. A push button's size hint
// also holds the style's smallest button width, which a short caption such
// as "..." need not have, so its text, icon, margin and frame count instead:
// a caption that touches the button's edges is clipped too. Wrapped text
// needs the height it takes at the control's width.
QSize neededSize(QWidget* widget) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QSize content = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull())
      content = QSize(content.width() + button->iconSize().width() + 4,
                      std::max(content.height(), button->iconSize().height()));
    const QStyle& style = *button->style();
    const int frame = 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return content + QSize(frame + margin, frame);
  }
  // A table's header is a scroll area too, but what it must show whole is
  // the height of its captions; its sections scroll.
  if (auto* header = qobject_cast<QHeaderView*>(widget))
    return header->orientation() == Qt::Horizontal ? QSize(0, header->sizeHint().height())
                                                   : QSize(header->sizeHint().width(), 0);
  QSize needed = widget->minimumSizeHint();
  if (qobject_cast<QAbstractButton*>(widget) || (qobject_cast<QLabel*>(widget) && !widget->hasHeightForWidth()) ||
      (qobject_cast<QComboBox*>(widget) &&
       static_cast<QComboBox*>(widget)->sizeAdjustPolicy() == QComboBox::AdjustToContents))
    needed = widget->sizeHint();
  if (widget->hasHeightForWidth())
    needed.setHeight(widget->heightForWidth(widget->width()));
  else if (widget->layout() && widget->layout()->hasHeightForWidth())
    needed.setHeight(widget->layout()->totalHeightForWidth(widget->width()));
  return needed;
}

}  // namespace

QList<QWidget*> walkTabOrder(QDialog& dialog) {
  QList<QWidget*> visited;
  QWidget* first = QApplication::focusWidget();
  if (!first) return visited;
  QWidget* current = first;
  do {
    visited << current;
    QTest::keyClick(current, Qt::Key_Tab);
    current = QApplication::focusWidget();
  } while (current && current != first && !visited.contains(current) && visited.size() < 500 &&
           dialog.isAncestorOf(current));
  return visited;
}

QString spokenName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  QString name = accessible ? accessible->text(QAccessible::Name) : widget->accessibleName();
  name.remove(QLatin1Char('&'));
  return name.trimmed();
}

QStringList keyboardAndReaderProblems(QDialog& dialog) {
  QStringList problems;
  // Alt and a letter reaches one control only.
  QMap<QKeySequence, QWidget*> mnemonics;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    const auto* button = qobject_cast<QAbstractButton*>(widget);
    const auto* label = qobject_cast<QLabel*>(widget);
    const QString text = button ? button->text() : label && label->buddy() ? label->text() : QString();
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty() || !ownControl(dialog, widget)) continue;
    if (QWidget* other = mnemonics.value(key))
      problems << describe(widget) + QStringLiteral(": shares the mnemonic %1 with ").arg(key.toString()) +
                      describe(other);
    mnemonics.insert(key, widget);
  }
  const QList<QWidget*> visited = walkTabOrder(dialog);
  if (visited.isEmpty()) problems << QStringLiteral("nothing has the focus when the dialog opens");
  // A reader announces the groups that the focus enters: each by its name.
  QList<QWidget*> unnamedGroups;
  for (QWidget* widget : visited)
    for (QWidget* at = widget->parentWidget(); at && at != &dialog; at = at->parentWidget()) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(at);
      if (accessible && accessible->role() == QAccessible::Grouping && spokenName(at).isEmpty() &&
          !unnamedGroups.contains(at)) {
        unnamedGroups << at;
        problems << describe(at) + QStringLiteral(": a group without a name, around ") + describe(widget);
      }
    }
  // A combo box is announced by its value unless a label names it (on
  // Linux Qt gives readers its label through the buddy alone; elsewhere its
  // accessible name serves too).
  for (auto* combo : dialog.findChildren<QComboBox*>())
    if (ownControl(dialog, combo) && reachableByTab(combo) && !buddyLabel(combo) &&
        combo->accessibleName().trimmed().isEmpty())
      problems << describe(combo) + QStringLiteral(": announced by its value, no label or name");
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (!ownControl(dialog, widget) || !reachableByTab(widget)) continue;
    if (!visited.contains(widget)) problems << describe(widget) + QStringLiteral(": Tab never reaches it");
    if (spokenName(widget).isEmpty()) problems << describe(widget) + QStringLiteral(": no accessible name");
    const bool labelled = namesItself(widget) || buddyLabel(widget);
    if (!labelled && widget->accessibleDescription().trimmed().isEmpty())
      problems << describe(widget) + QStringLiteral(": unlabelled and no accessible description");
  }
  return problems;
}

namespace {

// The child of `common` that holds `widget` (or `widget` itself).
QWidget* partOf(QWidget* common, QWidget* widget) {
  while (widget->parentWidget() && widget->parentWidget() != common) widget = widget->parentWidget();
  return widget;
}

QWidget* commonAncestor(QWidget* a, QWidget* b) {
  for (QWidget* at = a->parentWidget(); at; at = at->parentWidget())
    if (at->isAncestorOf(b)) return at;
  return nullptr;
}

}  // namespace

QStringList tabOrderProblems(QDialog& dialog) {
  // A few pixels of slack: controls of one row are not always aligned.
  constexpr int kSlack = 4;
  QStringList problems;
  const QList<QWidget*> order = walkTabOrder(dialog);
  if (order.size() < 2) return problems;
  // Tab goes round, so one step goes back: the one from the last control
  // to the first. Any other makes two.
  for (qsizetype i = 0; i < order.size(); ++i) {
    QWidget* from = order[i];
    QWidget* to = order[(i + 1) % order.size()];
    QWidget* common = commonAncestor(from, to);
    if (!common) continue;
    const QRect a = partOf(common, from)->geometry();
    const QRect b = partOf(common, to)->geometry();
    const bool below = b.top() >= a.bottom() - kSlack;
    const bool right = b.left() >= a.right() - kSlack;
    if (!below && !right)
      problems << describe(from) + QStringLiteral(" -> ") + describe(to) + QStringLiteral(": Tab goes back");
  }
  if (problems.size() == 1) problems.clear();  // the step from the last control round to the first
  return problems;
}

QStringList clippedControls(QDialog& dialog) {
  QStringList problems;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (!ownControl(dialog, widget) || !widget->isVisibleTo(&dialog)) continue;
    const QSize needed = neededSize(widget);
    if (widget->width() < needed.width() || widget->height() < needed.height())
      problems << QStringLiteral("%1: %2x%3, needs %4x%5")
                      .arg(describe(widget))
                      .arg(widget->width())
                      .arg(widget->height())
                      .arg(needed.width())
                      .arg(needed.height());
  }
  return problems;
}

QString shownToolTip(QWidget* widget, QPoint position) {
  // A tip still fading out would be taken for the new one.
  const auto tipLabels = [] {
    QList<QLabel*> tips;
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (shown->inherits("QTipLabel") && shown->isVisible()) tips << qobject_cast<QLabel*>(shown);
    return tips;
  };
  for (QLabel* old : tipLabels()) old->hide();
  QHelpEvent hover(QEvent::ToolTip, position, widget->mapToGlobal(position));
  QApplication::sendEvent(widget, &hover);
  const QList<QLabel*> tips = tipLabels();
  if (tips.isEmpty()) return QString();
  QLabel* tip = tips.first();
  const QString text = tip->text();
  tip->hide();
  const bool markup =
      tip->textFormat() == Qt::RichText || (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
  if (!markup) return text;
  QTextDocument drawn;
  drawn.setHtml(text);
  return drawn.toPlainText();
}

// A widget's context menu as a keyboard user opens it: the menu key, the
// entry chosen, Enter.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

// Picks `entry` on `widget`'s context menu; false when the menu did not
// offer it enabled (the menu is then closed with Escape).
inline bool pickFromTheContextMenu(QWidget* widget, const QString& entry) {
  bool offered = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text() == entry && action->isEnabled()) {
        offered = true;
        menu->setActiveAction(action);
      }
    QTest::keyClick(menu, offered ? Qt::Key_Return : Qt::Key_Escape);
  });
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(widget, &event);
  return offered;
}

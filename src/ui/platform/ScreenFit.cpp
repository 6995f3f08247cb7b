#include "ui/platform/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace {

const char kScrollName[] = "screenFitScroll";

// The room a window's contents have on its screen, inside its frame and
// below its title bar.
QSize roomFor(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
  const QSize available = screen->availableGeometry().size();
  return QSize(available.width() - frame.left() - frame.right(),
               available.height() - std::max(frame.top(), kTitleBarAllowance) - frame.bottom());
}

// Moves the dialog's layout, with every control it holds, into a scroll
// area that fills the dialog.
QScrollArea* putIntoScrollArea(QDialog& dialog) {
  // Made inside the dialog, so the controls never leave its window: they
  // keep the form's Tab order.
  auto* content = new QWidget(&dialog);
  content->setObjectName(QStringLiteral("screenFitContent"));
  content->setLayout(dialog.layout());  // the controls go with their layout
  auto* scroll = new QScrollArea(&dialog);
  scroll->setObjectName(QString::fromLatin1(kScrollName));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes through the controls, never to the area
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(&dialog);
  outer->setContentsMargins(QMargins());
  outer->addWidget(scroll);
  scroll->show();  // the dialog is showing: a new child would only show later
  return scroll;
}

void fitOnScreen(QDialog& dialog) {
  const QSize room = roomFor(dialog);
  const QSize size = dialog.size();
  if (size.width() <= room.width() && size.height() <= room.height()) return;
  if (!dialog.layout() || dialog.findChild<QScrollArea*>(QString::fromLatin1(kScrollName))) {
    dialog.resize(size.boundedTo(room));
    return;
  }
  const QSize minimum = dialog.minimumSize();
  if (minimum.width() <= room.width() && minimum.height() <= room.height()) {
    dialog.resize(size.boundedTo(room));  // the layout gives way by itself
    return;
  }
  QScrollArea* scroll = putIntoScrollArea(dialog);
  // A scroll bar takes room beside or below the controls, never from them.
  QSize wanted = size;
  if (size.height() > room.height()) wanted.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
  if (wanted.width() > room.width())
    wanted.rheight() += scroll->horizontalScrollBar()->sizeHint().height();
  else  // the controls' width fits: a bar would only hide the last row
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dialog.setMinimumSize(minimum.boundedTo(room));
  dialog.resize(wanted.boundedTo(room));
}

// The scroll area that `widget` stands in when its dialog was fitted.
QScrollArea* fittingScrollArea(QWidget* widget) {
  for (QWidget* at = widget ? widget->parentWidget() : nullptr; at && !at->isWindow(); at = at->parentWidget())
    if (at->objectName() == QLatin1String(kScrollName)) return qobject_cast<QScrollArea*>(at);
  return nullptr;
}

class ScreenFit : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Before the dialog's own show handling, which places it on the screen
    // by the size it has then.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
      if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) fitOnScreen(*dialog);
    return false;
  }
};

}  // namespace

void keepDialogsOnScreen(QApplication& app) {
  app.installEventFilter(new ScreenFit(&app));
  // However the focus gets there (the dialog's first focus, Tab, a
  // mnemonic), the control that has it is in view.
  QObject::connect(&app, &QApplication::focusChanged, &app, [](QWidget*, QWidget* now) {
    if (QScrollArea* scroll = fittingScrollArea(now)) scroll->ensureWidgetVisible(now);
  });
}

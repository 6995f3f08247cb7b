#include "ui/main/LaunchButton.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

void LaunchButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionButton button;
  initStyleOption(&button);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  // Styles that hide focus frames until the keyboard is used (Fusion) are
  // told it is: the button has the focus from the start.
  focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
  focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
  focus.backgroundColor = palette().color(QPalette::Button);
  QStylePainter painter(this);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

/*
 * Replaces the base style's focus rectangle with a solid highlight frame. Push buttons are first
 * drawn by the base style, then sent through drawPrimitive, which alone decides whether the frame
 * shows.
 */
#include "ui/platform/FocusMarkStyle.h"

#include <QPainter>
#include <QStyleOption>

FocusMarkStyle::FocusMarkStyle(QStyle* base) : QProxyStyle(base) {}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  if (element != PE_FrameFocusRect) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // As the styles do, the mark shows once the keyboard has moved the focus.
  if (!(option->state & State_KeyboardFocusChange)) return;
  constexpr int kWidth = 2;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(QPen(option->palette.color(QPalette::Highlight), kWidth));
  painter->setBrush(Qt::NoBrush);
  // A pen is centred on its path, so the path moves in by half the width: a 100 by 20 rectangle is
  // stroked along 98 by 18.
  painter->drawRect(QRectF(option->rect).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
  painter->restore();
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
  QStyleOptionFocusRect focus;
  // Carries over the state and palette that drawPrimitive reads.
  focus.QStyleOption::operator=(*option);
  focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
  drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

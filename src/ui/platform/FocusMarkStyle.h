// The focus mark a keyboard user follows, plain to see: a solid frame in
// the palette's highlight, two pixels wide, where the desktop's style draws
// a faint one (Fusion's is the highlight at a third of its strength). The
// rest is the style's own drawing.
#pragma once

#include <QProxyStyle>

class FocusMarkStyle : public QProxyStyle {
 public:
  // Over the application's default style, or over `base` (taking it).
  explicit FocusMarkStyle(QStyle* base = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  // A push button gets the mark too: some styles (Fusion) only tint its
  // outline.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

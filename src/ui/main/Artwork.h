// YIRL's pictures: the window icon, rendered at build time from the same
// SVG drawing as the installed icon theme, and the banner under the main
// dialog's buttons, painted at the screen's own pixel density.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

// Reads the pictures that the style draws the main dialog with as PNGs
// named as such, into the pixmap cache where the style finds them. The
// style names them by file alone, and a picture read that way first asks
// every image format plugin installed (loading each) whether it knows the
// file. Called once the application exists, before the first paint.
void loadStylePictures();

QIcon yirlIcon();
// The icon at `size` logical pixels, sharp on the application's screens.
QPixmap yirlIconPixmap(int size);

class BannerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit BannerWidget(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

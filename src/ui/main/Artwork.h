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

// The banner's title, YIRL in bold, with the banner's sky behind it: the
// part of the banner right of the icon and above the subtitle, as the
// banner paints it in `font` at `scale`, to the device pixel.
QImage drawBannerTitle(const QFont& font, qreal scale);

// Draws the banner's title on a second thread while the first window is
// built: its bold face is the one font the first paint needs beyond the
// dialog's own, and loading that face is the costliest part of the paint.
// Made once the application exists (and its font configuration is read);
// a banner painted while it lives shows that drawing where the font and
// scale are the ones it was drawn for, and paints the title itself
// otherwise. Going, it waits for the drawing: before the application ends.
class BannerTitleAhead {
 public:
  BannerTitleAhead();
  ~BannerTitleAhead();
  BannerTitleAhead(const BannerTitleAhead&) = delete;
  BannerTitleAhead& operator=(const BannerTitleAhead&) = delete;

 private:
  bool owner_ = false;  // a second one made while the first lives does nothing
};

class BannerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit BannerWidget(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// YIRL's pictures: the window icon, rendered at build time from the same
// SVG drawing as the installed icon theme, and the banner under the main
// dialog's buttons, painted at the screen's own pixel density.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

// The first image that a run reads makes Qt load every image format plugin
// installed, which takes some milliseconds; the main dialog's group box
// frames are such images. This decodes the icon on a worker thread, so the
// plugins load while the main dialog is being built. yirlIcon() waits for
// it, or decodes at once when it was never started.
void preloadArtwork();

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

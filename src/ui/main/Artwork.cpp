#include "ui/main/Artwork.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <future>
#include <vector>

namespace {

constexpr int kBannerWidth = 328;
constexpr int kBannerHeight = 64;

// Every size that the build compiled in (cmake/Desktop.cmake).
std::vector<QImage> decodeIconSizes() {
  std::vector<QImage> images;
  const QDir artwork(QStringLiteral(":/artwork"), QStringLiteral("yirl-*.png"));
  for (const QString& name : artwork.entryList()) images.push_back(QImageReader(artwork.filePath(name)).read());
  return images;
}

std::shared_future<std::vector<QImage>>& iconDecode() {
  static std::shared_future<std::vector<QImage>> decode;
  return decode;
}

}  // namespace

void preloadArtwork() {
  if (iconDecode().valid()) return;
  iconDecode() = std::async(std::launch::async, decodeIconSizes).share();
  // The decode uses the image plugins, which go with the application.
  qAddPostRoutine([] { iconDecode().wait(); });
}

QIcon yirlIcon() {
  static const QIcon icon = [] {
    preloadArtwork();
    QIcon sizes;
    for (const QImage& image : iconDecode().get()) sizes.addPixmap(QPixmap::fromImage(image));
    return sizes;
  }();
  return icon;
}

QPixmap yirlIconPixmap(int size) { return yirlIcon().pixmap(QSize(size, size), qApp->devicePixelRatio()); }

BannerWidget::BannerWidget(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("YIRL"));
  setAccessibleDescription(QStringLiteral("the YIR Bot Launcher for Quake II"));
}

QSize BannerWidget::sizeHint() const { return {kBannerWidth, kBannerHeight}; }

// Painted on every paint rather than kept as a pixmap: it is sharp at any
// scale, and nothing is drawn before the window first shows.
void BannerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate((width() - kBannerWidth) / 2, (height() - kBannerHeight) / 2);
  QLinearGradient sky(0, 0, 0, kBannerHeight);
  sky.setColorAt(0, QColor(60, 20, 10));
  sky.setColorAt(1, QColor(15, 5, 0));
  p.fillRect(QRect(0, 0, kBannerWidth, kBannerHeight), sky);
  yirlIcon().paint(&p, QRect(8, 8, 48, 48));

  // The dialog's own font family: no second font to look up at start.
  QFont title = font();
  title.setBold(true);
  title.setPixelSize(30);
  p.setFont(title);
  p.setPen(QColor(255, 190, 90));
  p.drawText(QRect(66, 4, kBannerWidth - 70, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("YIRL"));
  QFont subtitle = font();
  subtitle.setPixelSize(12);
  p.setFont(subtitle);
  p.setPen(QColor(220, 200, 170));
  p.drawText(QRect(66, 38, kBannerWidth - 70, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("the YIR Bot Launcher for Quake II"));
}

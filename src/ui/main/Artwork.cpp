#include "ui/main/Artwork.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QResource>

namespace {

constexpr int kBannerWidth = 328;
constexpr int kBannerHeight = 64;

// Every size that the build compiled in (cmake/Desktop.cmake), as bare
// square pixels: no image reader, so no image format plugin is loaded. They
// are stored uncompressed and read where they lie.
QIcon decodeIconSizes() {
  QIcon sizes;
  for (const int side : {YIRL_WINDOW_ICON_SIZES}) {
    const QByteArray pixels = QResource(QStringLiteral(":/artwork/yirl-%1.rgba").arg(side)).uncompressedData();
    if (pixels.size() != qsizetype{side} * side * 4) continue;
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                       QImage::Format_RGBA8888_Premultiplied);
    sizes.addPixmap(QPixmap::fromImage(image));  // copies the pixels
  }
  return sizes;
}

}  // namespace

void loadStylePictures() {
  // The group box frame of the default style: the main dialog has group
  // boxes. A file of another name (another style, another Qt) is simply not
  // found, and the style reads its own as before.
  static const QString kPictures[] = {
      QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
  };
  // While no plugin folder is known, the reads find only the built-in PNG
  // reader; what they read stays in the cache, under the key the style's
  // own read looks for.
  const QStringList pluginFolders = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  for (const QString& picture : kPictures) QPixmap().load(picture, "PNG");
  QCoreApplication::setLibraryPaths(pluginFolders);
}

QIcon yirlIcon() {
  static const QIcon icon = decodeIconSizes();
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

#include "ui/main/Artwork.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QResource>
#include <cmath>
#include <future>
#include <optional>
#include <system_error>

namespace {

constexpr int kBannerWidth = 328;
constexpr int kBannerHeight = 64;
constexpr QRect kTitleRect(66, 4, kBannerWidth - 70, 36);
// What the title's drawing covers: right of the icon, with room for the
// glyphs' smoothed edges, which reach past the title's box.
constexpr QRect kTitleArea(56, 0, kBannerWidth - 56, 44);

// Every size that the build compiled in (cmake/Desktop.cmake), as bare
// square pixels: no image reader, so no image format plugin is loaded. They
// are stored uncompressed and used where they lie: the pixmaps keep their
// format, so nothing is converted or copied (what paints them converts the
// few pixels it draws).
QIcon decodeIconSizes() {
  QIcon sizes;
  for (const int side : {YIRL_WINDOW_ICON_SIZES}) {
    const QResource pixels(QStringLiteral(":/artwork/yirl-%1.rgba").arg(side));
    if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != qint64{side} * side * 4) continue;
    const QImage image(pixels.data(), side, side, side * 4, QImage::Format_RGBA8888_Premultiplied);
    sizes.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
  }
  return sizes;
}

void paintSky(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kBannerHeight);
  sky.setColorAt(0, QColor(60, 20, 10));
  sky.setColorAt(1, QColor(15, 5, 0));
  p.fillRect(QRect(0, 0, kBannerWidth, kBannerHeight), sky);
}

// The dialog's own font family: no second family to look up at start.
void paintTitle(QPainter& p, QFont font) {
  font.setBold(true);
  font.setPixelSize(30);
  p.setFont(font);
  p.setPen(QColor(255, 190, 90));
  p.drawText(kTitleRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("YIRL"));
}

// The title drawn ahead, while BannerTitleAhead lives: read and written on
// the interface thread only; the second thread has a copy of what it needs.
struct TitleAhead {
  QString font;  // QFont::toString() of the font the title was drawn in
  qreal scale = 1;
  std::future<QImage> drawing;
  QImage image;
};
std::optional<TitleAhead> titleAhead;

// The title as drawn ahead for a banner in `font` at `scale`, or none. Only
// whole scales: at others the title's place falls between device pixels.
const QImage* titleDrawnAheadFor(const QFont& font, qreal scale) {
  if (!titleAhead || scale != titleAhead->scale || titleAhead->font != font.toString()) return nullptr;
  if (titleAhead->drawing.valid()) titleAhead->image = titleAhead->drawing.get();
  return titleAhead->image.isNull() ? nullptr : &titleAhead->image;
}

}  // namespace

QImage drawBannerTitle(const QFont& font, qreal scale) {
  // Opaque, as a window's pixels are: the text is smoothed as it would be there.
  QImage image(kTitleArea.size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(-kTitleArea.topLeft());
  paintSky(p);
  paintTitle(p, font);
  return image;
}

BannerTitleAhead::BannerTitleAhead() {
  const qreal scale = qApp->devicePixelRatio();
  if (titleAhead || scale != std::floor(scale)) return;
  TitleAhead& ahead = titleAhead.emplace();
  owner_ = true;
  ahead.font = QGuiApplication::font().toString();
  ahead.scale = scale;
  try {
    // A font of its own, made from the description: fonts share their
    // insides between copies, and the interface thread uses the original.
    ahead.drawing = std::async(std::launch::async, [description = ahead.font, scale] {
      QFont font{QString()};
      font.fromString(description);
      return drawBannerTitle(font, scale);
    });
  } catch (const std::system_error&) {
    titleAhead.reset();  // no second thread: the banner paints its title itself
    owner_ = false;
  }
}

BannerTitleAhead::~BannerTitleAhead() {
  // The drawing uses the application's fonts, so it ends before the application.
  if (owner_) titleAhead.reset();
}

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
// scale, and nothing is drawn before the window first shows (but the title
// drawn ahead at this very scale and font, the same pixels).
void BannerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate((width() - kBannerWidth) / 2, (height() - kBannerHeight) / 2);
  paintSky(p);
  yirlIcon().paint(&p, QRect(8, 8, 48, 48));

  if (const QImage* title = titleDrawnAheadFor(font(), devicePixelRatio()))
    p.drawImage(kTitleArea.topLeft(), *title);
  else
    paintTitle(p, font());
  QFont subtitle = font();
  subtitle.setPixelSize(12);
  p.setFont(subtitle);
  p.setPen(QColor(220, 200, 170));
  p.drawText(QRect(66, 38, kBannerWidth - 70, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("the YIR Bot Launcher for Quake II"));
}

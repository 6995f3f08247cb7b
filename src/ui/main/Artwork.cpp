/*
 * Paints the program's pictures in code with QPainter, reading no image file. One disc with a
 * letter is drawn per size and kept in Qt's application-wide pixmap cache, from which both the
 * multi-size icon and the banner take it. QPixmap needs a running QGuiApplication, so call these
 * functions only after it exists.
 */
#include "ui/main/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>

namespace {

QPixmap drawIconPixmap(int size) {
  QPixmap pixmap(size, size);
  // A new pixmap holds undefined pixels; without this the corners around the disc could show
  // garbage.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The 4% margin leaves room for the outline, half of which falls outside the disc: at 48 pixels
  // the margin is 1.92 and that half is 1.
  const QRectF disc(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
  QRadialGradient glow(disc.center(), size * 0.5, QPointF(size * 0.35, size * 0.3));
  glow.setColorAt(0, QColor(230, 120, 40));
  glow.setColorAt(1, QColor(120, 30, 10));
  p.setBrush(glow);
  p.setPen(QPen(QColor(40, 10, 0), size / 24.0));
  p.drawEllipse(disc);
  QFont font(QStringLiteral("Sans"));
  font.setBold(true);
  font.setPixelSize(int(size * 0.62));
  p.setFont(font);
  p.setPen(QColor(255, 230, 160));
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Y"));
  return pixmap;
}

}  // namespace

// Every dialog shows the icon: painted once per size.
QPixmap yirlIconPixmap(int size) {
  const QString key = QStringLiteral("yirl-icon-%1").arg(size);
  QPixmap pixmap;
  // The cache may drop entries when full, so a miss can repaint a size drawn before.
  if (!QPixmapCache::find(key, &pixmap)) {
    pixmap = drawIconPixmap(size);
    QPixmapCache::insert(key, pixmap);
  }
  return pixmap;
}

QIcon yirlIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(yirlIconPixmap(size));
  return icon;
}

QPixmap yirlBanner() {
  const int width = 328, height = 64;
  QPixmap pixmap(width, height);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(60, 20, 10));
  sky.setColorAt(1, QColor(15, 5, 0));
  p.fillRect(pixmap.rect(), sky);
  // 8 + 48 + 8 fills the height of 64; the texts start at 66, clear of the icon's edge at 56.
  p.drawPixmap(8, 8, yirlIconPixmap(48));

  QFont title(QStringLiteral("Sans"));
  title.setBold(true);
  title.setPixelSize(30);
  p.setFont(title);
  p.setPen(QColor(255, 190, 90));
  p.drawText(QRect(66, 4, width - 70, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("YIRL"));
  QFont subtitle(QStringLiteral("Sans"));
  subtitle.setPixelSize(12);
  p.setFont(subtitle);
  p.setPen(QColor(220, 200, 170));
  p.drawText(QRect(66, 38, width - 70, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("the YIR Bot Launcher for Quake II"));
  return pixmap;
}

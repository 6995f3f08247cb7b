/*
 * Turns a map's outline into a square picture and keeps finished pictures in memory.
 * makeMapPicture() reads the outline and has it painted; the caller then stores the result under
 * its mapPictureKey() and looks it up again by that key. One cache serves the whole program, and a
 * mutex guards both storing and looking up.
 */
#include "ui/quickgame/MapPicture.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int kMargin = 8;
// A number of pictures, not of bytes: insert() below gives no cost, so each counts as 1. Beyond
// 256 the least recently used go.
constexpr int kKeptPictures = 256;

// Expects a shade from 0 to 1: 0 gives level 60 and 1 gives 230, where the bluish tint just
// reaches 255.
QColor floorColour(float shade) {
  // Low floors dark, high ones light: the eye reads height at once.
  const int level = 60 + static_cast<int>(shade * 170);
  return QColor(level, level, std::min(255, level + 25));
}

QColor markColour(yirl::OutlineMarkKind kind) {
  switch (kind) {
    case yirl::OutlineMarkKind::RedBase:
    case yirl::OutlineMarkKind::RedFlag:
      return QColor(220, 40, 40);
    case yirl::OutlineMarkKind::BlueBase:
    case yirl::OutlineMarkKind::BlueFlag:
      return QColor(40, 90, 230);
    case yirl::OutlineMarkKind::Spawn:
      break;
  }
  return QColor(40, 190, 60);
}

bool isFlag(yirl::OutlineMarkKind kind) {
  return kind == yirl::OutlineMarkKind::RedFlag || kind == yirl::OutlineMarkKind::BlueFlag;
}

// Use it only while holding keptPicturesLock(): even a lookup changes the cache's order of use.
QCache<QString, QImage>& keptPictures() {
  static QCache<QString, QImage> kept(kKeptPictures);
  return kept;
}

QMutex& keptPicturesLock() {
  static QMutex lock;
  return lock;
}

}  // namespace

QImage paintMapOutline(const yirl::MapOutline& outline, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(24, 24, 28));
  // At least 1, so an outline without extent does not lead to a division by zero in the scale.
  const float width = std::max(outline.max.x - outline.min.x, 1.0F);
  const float height = std::max(outline.max.y - outline.min.y, 1.0F);
  // One scale for both directions keeps the proportions. With side 320, an outline of 2000 by 1000
  // gets 304 / 2000 = 0.152; it is 152 high, so top is 8 + 152 / 2 = 84 and left is 8.
  const double scale = (side - 2.0 * kMargin) / std::max(width, height);
  const double left = kMargin + ((side - 2.0 * kMargin) - width * scale) / 2;
  const double top = kMargin + ((side - 2.0 * kMargin) - height * scale) / 2;
  // Quake II's y grows northwards, an image's downwards.
  const auto place = [&](yirl::OutlinePoint p) {
    return QPointF(left + (p.x - outline.min.x) * scale, top + (outline.max.y - p.y) * scale);
  };
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Painted in the order given, so a later floor covers an earlier one where they overlap.
  for (const yirl::OutlinePolygon& polygon : outline.polygons) {
    QPolygonF shape;
    for (const yirl::OutlinePoint& p : polygon.points) shape << place(p);
    painter.setBrush(floorColour(polygon.shade));
    painter.drawPolygon(shape);
  }
  const double mark = std::max(3.0, side / 64.0);
  for (const yirl::OutlineMark& m : outline.marks) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(markColour(m.kind));
    const QPointF at = place(m.at);
    if (isFlag(m.kind)) {
      // A flag stands out from the starts around it: a larger diamond.
      const double f = mark * 1.8;
      painter.drawPolygon(QPolygonF{at + QPointF(0, -f), at + QPointF(f, 0), at + QPointF(0, f), at + QPointF(-f, 0)});
    } else {
      painter.drawEllipse(at, mark, mark);
    }
  }
  return image;
}

QString mapPictureKey(const yirl::MapFile& file) {
  const QString path = QString::fromStdString(file.path);
  return QStringLiteral("%1|%2|%3|%4")
      .arg(path)
      .arg(file.offset)
      .arg(file.length)
      .arg(QFileInfo(path).lastModified().toMSecsSinceEpoch());
}

std::optional<QImage> keptMapPicture(const QString& key) {
  const QMutexLocker locker(&keptPicturesLock());
  // Copied while the lock is held, as a later insert may delete the cached object.
  if (const QImage* picture = keptPictures().object(key)) return *picture;
  return std::nullopt;
}

void keepMapPicture(const QString& key, const QImage& picture) {
  const QMutexLocker locker(&keptPicturesLock());
  // The cache owns the new image and replaces one already under this key.
  keptPictures().insert(key, new QImage(picture));
}

QImage makeMapPicture(const yirl::MapFile& file, int side) {
  const auto outline = yirl::readMapOutlineAt(file.path, file.offset, file.length);
  return outline ? paintMapOutline(*outline, side) : QImage();
}

// Saving a picture the way YIRL saves every file: whole or not at all.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string>

#include "files/FileIo.h"

inline bool savePng(const QImage& image, const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return false;
  return static_cast<bool>(yirl::writeFileAtomically(path.toStdString(), bytes.toStdString()));
}

inline bool savePng(const QPixmap& pixmap, const QString& path) { return savePng(pixmap.toImage(), path); }

// The pixels alone, row after row with no padding: the window icon's form.
inline bool saveRawPixels(const QImage& image, const QString& path) {
  std::string bytes;
  for (int y = 0; y < image.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), static_cast<std::size_t>(image.width()) * 4);
  return static_cast<bool>(yirl::writeFileAtomically(path.toStdString(), bytes));
}

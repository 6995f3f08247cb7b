// Saving a picture the way YIRL saves every file: whole or not at all.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string>
#include <vector>

#include "files/FileIo.h"

// Empty when the picture cannot be encoded.
inline QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

inline bool savePng(const QImage& image, const QString& path) {
  const QByteArray bytes = pngBytes(image);
  return !bytes.isEmpty() && yirl::writeFileAtomically(path.toStdString(), bytes.toStdString());
}

inline bool savePng(const QPixmap& pixmap, const QString& path) { return savePng(pixmap.toImage(), path); }

// The pixels alone, row after row with no padding: the window icon's form.
inline bool saveRawPixels(const QImage& image, const QString& path) {
  std::string bytes;
  for (int y = 0; y < image.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), static_cast<std::size_t>(image.width()) * 4);
  return static_cast<bool>(yirl::writeFileAtomically(path.toStdString(), bytes));
}

// A Windows icon file holding each picture as a PNG (read by Windows Vista
// and later): the program's icon in Explorer, the Start menu and the list
// of installed apps. Pictures of 256 pixels or less.
inline bool saveIcon(const std::vector<QImage>& images, const QString& path) {
  std::vector<QByteArray> pngs;
  for (const QImage& image : images) {
    if (image.width() > 256 || image.height() > 256) return false;
    pngs.push_back(pngBytes(image));
    if (pngs.back().isEmpty()) return false;
  }
  std::string bytes;
  const auto put = [&bytes](std::size_t value, int width) {  // little-endian
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(0, 2);  // reserved
  put(1, 2);  // an icon, not a cursor
  put(images.size(), 2);
  std::size_t offset = 6 + 16 * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    put(images[i].width() & 0xFF, 1);  // 256 is written as 0
    put(images[i].height() & 0xFF, 1);
    put(0, 2);  // no palette
    put(1, 2);  // planes
    put(32, 2);  // bits a pixel
    put(static_cast<std::size_t>(pngs[i].size()), 4);
    put(offset, 4);
    offset += static_cast<std::size_t>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) bytes.append(png.constData(), static_cast<std::size_t>(png.size()));
  return static_cast<bool>(yirl::writeFileAtomically(path.toStdString(), bytes));
}

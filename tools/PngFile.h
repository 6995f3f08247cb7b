// Saving a picture the way YIRL saves every file: whole or not at all.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string>
#include <vector>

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

// A Windows icon file holding each picture as a PNG (read by Windows Vista
// and later): the program's icon in Explorer, the Start menu and the list
// of installed apps. Pictures of 256 pixels or less.
inline bool saveIcon(const std::vector<QImage>& images, const QString& path) {
  std::string bytes;
  const auto put16 = [&bytes](std::size_t value) {
    for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto put32 = [&bytes](std::size_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::vector<QByteArray> pngs;
  for (const QImage& image : images) {
    if (image.width() > 256 || image.height() > 256) return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return false;
    pngs.push_back(png);
  }
  put16(0);  // reserved
  put16(1);  // an icon, not a cursor
  put16(images.size());
  std::size_t offset = 6 + 16 * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    // 256 is written as 0.
    bytes.push_back(static_cast<char>(images[i].width() & 0xFF));
    bytes.push_back(static_cast<char>(images[i].height() & 0xFF));
    put16(0);  // no palette
    put16(1);  // planes
    put16(32);  // bits a pixel
    put32(static_cast<std::size_t>(pngs[i].size()));
    put32(offset);
    offset += static_cast<std::size_t>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) bytes.append(png.constData(), static_cast<std::size_t>(png.size()));
  return static_cast<bool>(yirl::writeFileAtomically(path.toStdString(), bytes));
}

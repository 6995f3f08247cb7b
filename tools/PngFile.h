// Saving a picture the way YIRL saves every file: whole or not at all.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "files/FileIo.h"

inline bool savePng(const QImage& image, const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return false;
  return static_cast<bool>(yirl::writeFileAtomically(path.toStdString(), bytes.toStdString()));
}

inline bool savePng(const QPixmap& pixmap, const QString& path) { return savePng(pixmap.toImage(), path); }

// Renders the SVG icon to square pictures at build time, so that the
// installed icon theme and the window icon come from one drawing and YIRL
// itself needs no SVG support at run time. An OUTPUT ending in ".rgba" gets
// the bare pixels (premultiplied RGBA, row by row), which the program takes
// as they are: reading an image file at start-up would load every image
// format plugin installed. An OUTPUT ending in ".ico" is a Windows icon
// with one picture for each of its SIZEs, given as a list ("16,32,256").
// Any other OUTPUT is a PNG.
// Usage: yirl_render_icon ICON.svg OUTPUT SIZE [OUTPUT SIZE ...]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

#include "PngFile.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s ICON.svg OUTPUT SIZE [OUTPUT SIZE ...]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "%s: not a valid SVG file\n", argv[1]);
    return 1;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
    std::vector<QImage> images;
    for (const QByteArray& sizeText : QByteArray(argv[i + 1]).split(',')) {
      const int size = sizeText.toInt();
      if (size <= 0) {
        std::fprintf(stderr, "%s: not a size\n", argv[i + 1]);
        return 2;
      }
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      svg.render(&painter);
      painter.end();
      images.push_back(image);
    }
    const QString output = QString::fromLocal8Bit(argv[i]);
    const bool icon = output.endsWith(QStringLiteral(".ico"));
    if (!icon && images.size() != 1) {
      std::fprintf(stderr, "%s: one size only\n", argv[i + 1]);
      return 2;
    }
    const bool written =
        icon ? saveIcon(images, output)
        : output.endsWith(QStringLiteral(".rgba"))
            ? saveRawPixels(images.front().convertToFormat(QImage::Format_RGBA8888_Premultiplied), output)
            : savePng(images.front(), output);
    if (!written) {
      std::fprintf(stderr, "%s: cannot write\n", argv[i]);
      return 1;
    }
  }
  return 0;
}

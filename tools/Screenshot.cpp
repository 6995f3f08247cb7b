// Renders one of YIRL's dialogs, over a finished setup with sample files, to
// a PNG: the README's picture, and with scripts/render-dialogs.sh every
// dialog in both themes at several scales (QT_SCALE_FACTOR). Runs on the
// offscreen platform: no display needed.
#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <string>

#include "DialogCatalogue.h"
#include "PngFile.h"
#include "ui/platform/QtPlatformServices.h"

namespace {

// Fusion's own light palette, or a dark one built on the same roles.
QPalette themePalette(const std::string& theme, QStyle& style) {
  QPalette palette = style.standardPalette();
  if (theme != "dark") return palette;
  const QColor window(45, 45, 48), base(30, 30, 32), text(230, 230, 230), disabled(127, 127, 127);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, disabled);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::red);
  palette.setColor(QPalette::Link, QColor(100, 160, 255));
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  palette.setColor(QPalette::Light, window.lighter(150));
  palette.setColor(QPalette::Midlight, window.lighter(125));
  palette.setColor(QPalette::Mid, window.darker(120));
  palette.setColor(QPalette::Dark, window.darker(150));
  palette.setColor(QPalette::Shadow, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, disabled);
  return palette;
}

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s OUTPUT.png [DIALOG [light|dark]]\n       %s --list\n", program, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const std::string& name : dialogNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (argc < 2 || argc > 4) return usage(argv[0]);
  const std::string which = argc > 2 ? argv[2] : "main";
  const std::string theme = argc > 3 ? argv[3] : "light";
  // Taken before the sample setup changes the current directory.
  const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  if (theme != "light" && theme != "dark") return usage(argv[0]);

  QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
  QApplication::setStyle(fusion);
  QApplication::setPalette(themePalette(theme, *fusion));

  SampleSetup setup;
  QtPlatformServices platform;
  AppContext context{setup.profile(), platform, setup.places()};
  const std::unique_ptr<QDialog> dialog = openCatalogueDialog(which, context);
  if (!dialog) {
    std::fprintf(stderr, "%s: no such dialog; --list names them\n", which.c_str());
    return 2;
  }
  dialog->show();
  app.processEvents();
  if (savePng(dialog->grab(), output)) return 0;
  std::fprintf(stderr, "%s: cannot write\n", qPrintable(output));
  return 1;
}

// Renders one of YIRL's dialogs, over a finished setup with sample files, to
// a PNG: the README's picture, and with scripts/render-dialogs.sh every
// dialog in both themes at several scales (QT_SCALE_FACTOR). Runs on the
// offscreen platform: no display needed.
#include <QApplication>
#include <QFileInfo>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <string>

#include "DialogCatalogue.h"
#include "PngFile.h"
#include "ThemePalette.h"
#include "ui/platform/QtPlatformServices.h"

namespace {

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
  // Taken before the sample setup changes the current directory; from Qt's
  // arguments, which on Windows hold the path as typed (argv: in the ANSI
  // code page).
  const QString output = QFileInfo(QCoreApplication::arguments().at(1)).absoluteFilePath();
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

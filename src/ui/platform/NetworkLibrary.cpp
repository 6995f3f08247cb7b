/*
 * Finds the network library on disk, resolves its entry function and keeps the outcome for the
 * whole run. Candidates are tried in order until one hands back an object, and each file that
 * fails adds its reason to the error.
 */
#include "ui/platform/NetworkLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

struct Loaded {
  NetworkLibrary* library = nullptr;
  QString error;
};

// Beside the program (the build tree, Windows), then the package's place
// relative to it (/usr/games/../lib/<multiarch>/yirl): never a folder outside
// YIRL's own.
QStringList candidates() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  return {programFolder.filePath(QStringLiteral(YIRL_NETWORK_LIBRARY_FILE)),
          programFolder.filePath(QStringLiteral(YIRL_NETWORK_LIBRARY_DIR "/" YIRL_NETWORK_LIBRARY_FILE))};
}

Loaded load() {
  QStringList failures;
  for (const QString& file : candidates()) {
    // Skipped without a reason, so the "not installed" message below appears only when neither
    // file exists.
    if (!QFileInfo::exists(file)) continue;
    QLibrary library(file);
    // The returned object's code lives in the library, which must stay mapped after this QLibrary
    // is gone.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    auto entry = reinterpret_cast<NetworkLibraryEntry>(library.resolve(YIRL_NETWORK_LIBRARY_ENTRY));
    if (!entry) {
      failures << library.errorString();
      continue;
    }
    if (NetworkLibrary* network = entry(kNetworkLibraryInterface)) return {network, {}};
    failures << QStringLiteral("%1 belongs to another version of YIRL.").arg(QDir::toNativeSeparators(file));
  }
  if (failures.isEmpty())
    failures
        << QStringLiteral("%1 is not installed beside the program.").arg(QStringLiteral(YIRL_NETWORK_LIBRARY_FILE));
  return {nullptr, QStringLiteral("YIRL's network library could not be loaded: %1").arg(failures.join(u' '))};
}

}  // namespace

NetworkLibrary* networkLibrary(QString* error) {
  if (!QCoreApplication::instance()) {  // the program's folder is not known yet
    if (error) *error = QStringLiteral("YIRL's network library is only loaded once the application runs.");
    return nullptr;
  }
  // Runs once, even with several threads calling. A failure is kept too, so the check above must
  // come first.
  static const Loaded loaded = load();
  if (!loaded.library && error) *error = loaded.error;
  return loaded.library;
}

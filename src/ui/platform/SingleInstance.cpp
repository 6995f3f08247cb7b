#include "ui/platform/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString currentUser() {
#ifdef Q_OS_UNIX
  return QString::number(::getuid());
#else
  return qEnvironmentVariable("USERNAME");
#endif
}

#ifdef Q_OS_UNIX
// A socket's path must fit sockaddr_un (108 bytes with its terminator),
// and so must the name it is first made under (SingleInstanceUnix.cpp).
constexpr qsizetype kSocketPathLimit = 96;
#endif

}  // namespace

QString instanceServerName(const QString& profilePath) {
  const QByteArray digest =
      QCryptographicHash::hash(QDir::cleanPath(QFileInfo(profilePath).absoluteFilePath()).toUtf8(),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  const QString name = QStringLiteral("yirl-%1-%2").arg(currentUser(), QString::fromLatin1(digest));
#ifdef Q_OS_UNIX
  // The runtime folder is the user's alone, so no other user can place a
  // socket of that name before YIRL does.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
    const QString path = QDir(runtime).filePath(name);
    if (path.toLocal8Bit().size() <= kSocketPathLimit) return path;
  }
  return QDir(QDir::tempPath()).filePath(name);
#else
  return name;
#endif
}

void bringYirlForward() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->isMinimized())
      window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  QWidget* target = QApplication::activeModalWidget();
  if (!target) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->isWindow()) target = window;
  }
  if (!target) return;
  target->raise();
  target->activateWindow();
}

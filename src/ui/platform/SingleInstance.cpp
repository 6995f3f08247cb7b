#include "ui/platform/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QWidget>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr QByteArrayView kComeForward = "forward\n";

QString currentUser() {
#ifdef Q_OS_UNIX
  return QString::number(::getuid());
#else
  return qEnvironmentVariable("USERNAME");
#endif
}

// A socket's path must fit sockaddr_un (108 bytes with its terminator).
constexpr qsizetype kSocketPathLimit = 100;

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
#endif
  return name;  // QLocalServer puts it in the temporary folder (a pipe on Windows)
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {
  // Only this user may connect: nobody else can call the window forward.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

bool SingleInstance::claim() {
  if (askRunningToComeForward()) return false;
  if (server_.listen(serverName_)) return true;
  if (server_.serverError() == QAbstractSocket::AddressInUseError) {
    // Either another YIRL started at this very moment, or a socket was left
    // behind by one that was killed: only a live one answers.
    if (askRunningToComeForward()) return false;
    QLocalServer::removeServer(serverName_);
    if (server_.listen(serverName_)) return true;
  }
  qWarning("YIRL cannot check for another running YIRL (%s): %s", qPrintable(serverName_),
           qPrintable(server_.errorString()));
  return true;
}

bool SingleInstance::askRunningToComeForward() {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
#ifdef Q_OS_UNIX
  // In the shared temporary folder, only a socket of this user's own is a
  // running YIRL of theirs.
  const QFileInfo file(socket.fullServerName());
  if (file.exists() && file.ownerId() != ::getuid()) return false;
#endif
  socket.write(kComeForward.data(), kComeForward.size());
  socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectTimeoutMs);
  return true;
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->state() == QLocalSocket::UnconnectedState) socket->deleteLater();
    // Any connection of this user's is a later start: its few bytes say
    // nothing more, so they are not read.
    emit comeForwardRequested();
  }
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

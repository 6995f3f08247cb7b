/*
 * Judges the display at three depths: by environment variables alone, by a trial connection in a
 * forked child, and by catching Qt's fatal message while the real application object is built. The
 * guard and its message handler share the held messages and the former handler through file-level
 * variables. Only one guard may therefore live at a time: a second would record holdOrEnd as the
 * handler to go back to.
 */
#include "ui/app/GraphicalDisplay.h"

#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#if defined(Q_OS_UNIX)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

QtMessageHandler previousHandler = nullptr;
struct HeldMessage {
  QtMsgType type;
  // A copy, since the context's pointer need not outlive the handler's call.
  QByteArray category;
  QString text;
};
QList<HeldMessage> heldMessages;
std::mutex heldMessagesMutex;  // Qt's display threads may log too

QString unusableDisplayMessage() {
  QStringList named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!qEnvironmentVariableIsEmpty(variable))
      named << QStringLiteral("%1=%2").arg(QLatin1String(variable), qEnvironmentVariable(variable));
  return QStringLiteral(
             "YIRL cannot open its window: Qt could not use the graphical display (%1). Start YIRL in your desktop "
             "session; on a Wayland desktop, install Qt's Wayland plugin (the package qt6-wayland).")
      .arg(named.join(QStringLiteral(", ")));
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    const std::lock_guard lock(heldMessagesMutex);
    heldMessages.append({type, context.category, text});
    return;
  }
  // Qt aborts once a handler returns from a fatal message, so this path must not return. The flush
  // comes first because _Exit need not write out buffers.
  std::fputs((unusableDisplayMessage() + '\n').toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // Nothing is half written yet: the application object is the first thing
  // that needs the display.
  std::_Exit(1);
}

}  // namespace

QString missingDisplayMessage() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  // An empty value leaves the choice to Qt, and the prefix test also covers names such as
  // wayland-egl. With `offscreen` this is false, and no display variable is asked for.
  const bool windowSystem =
      platform.isEmpty() || platform.startsWith(QLatin1String("xcb")) || platform.startsWith(QLatin1String("wayland"));
  if (windowSystem && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return QStringLiteral("YIRL needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.");
#endif
  return QString();
}

bool displayCanBeReached() {
  if (!missingDisplayMessage().isEmpty()) return false;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;  // it is in use
#if defined(Q_OS_UNIX)
  const pid_t child = fork();
  if (child == 0) {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
      if (type == QtFatalMsg) std::_Exit(1);
    });
    // Static because QGuiApplication keeps referring to argc and argv after its constructor.
    static int argc = 1;
    static char name[] = "yirl";
    static char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);
    // _Exit skips destructors and exit handlers, and does not print a second time what the parent
    // had buffered before the fork.
    std::_Exit(0);
  }
  if (child < 0) return false;
  int status = 0;
  // A signal can interrupt the wait; only other errors give up.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  // A child killed by a signal did not exit normally, so it counts as no display.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
  return true;
#endif
}

DisplayFailureGuard::DisplayFailureGuard() { previousHandler = qInstallMessageHandler(holdOrEnd); }

DisplayFailureGuard::~DisplayFailureGuard() {
  // Restored before the replay: otherwise holdOrEnd would hold each message again.
  qInstallMessageHandler(previousHandler);
  QList<HeldMessage> held;
  {
    const std::lock_guard lock(heldMessagesMutex);
    held.swap(heldMessages);
  }
  for (const HeldMessage& message : held)
    qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                      message.text);
}

#include "ui/app/GraphicalDisplay.h"

#include <QtGlobal>

QString missingDisplayMessage() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  const bool windowSystem =
      platform.isEmpty() || platform.startsWith(QLatin1String("xcb")) || platform.startsWith(QLatin1String("wayland"));
  if (windowSystem && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return QStringLiteral("YIRL needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.");
#endif
  return QString();
}

#include "ui/app/DesktopIdentity.h"

#include <QGuiApplication>
#include <QTimer>

#include "ui/main/Artwork.h"

void applyDesktopIdentity(QGuiApplication& app) {
  QGuiApplication::setDesktopFileName(QStringLiteral(YIRL_APP_ID));
  loadStylePictures();
  // Set once the event loop runs, while the window system maps the first
  // window: building the first window does not wait for the icon.
  QTimer::singleShot(0, &app, [&app] { app.setWindowIcon(yirlIcon()); });
}

#include "ui/app/DesktopIdentity.h"

#include <QGuiApplication>

#include "ui/main/Artwork.h"

void applyDesktopIdentity(QGuiApplication& app) {
  QGuiApplication::setDesktopFileName(QStringLiteral(YIRL_APP_ID));
  app.setWindowIcon(yirlIcon());
}

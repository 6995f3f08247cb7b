// YIRL's pictures, drawn rather than shipped: the window icon and the banner
// under the main dialog's buttons.
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon yirlIcon();
QPixmap yirlIconPixmap(int size);
QPixmap yirlBanner();

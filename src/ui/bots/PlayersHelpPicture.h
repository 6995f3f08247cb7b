// The picture of the players help: a mode button (1), its player container
// (2) and the bot list (3), with the double-click that moves a bot across.
#pragma once

#include <QPixmap>

QPixmap playersHelpPicture();

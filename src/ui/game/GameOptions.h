// Running the game settings from the main window: load them from the
// profile, let the user change them, store them when confirmed.
#pragma once

#include "ui/AppContext.h"

class QWidget;

// True when the user confirmed with OK (the settings are then stored);
// on Cancel nothing is stored. The caller refreshes its launch caption.
bool runGameOptions(AppContext& context, QWidget* owner);

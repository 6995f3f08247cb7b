// What every dialog is handed: the settings store and the desktop services.
// Dialogs never hold each other; they meet through these two.
#pragma once

#include "settings/Profile.h"
#include "ui/platform/PlatformServices.h"

struct AppContext {
  yirl::Profile& profile;
  PlatformServices& platform;
};

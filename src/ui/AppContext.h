// What every dialog is handed: the settings store, the desktop services and
// the places where games and engines are looked for.
// Dialogs never hold each other; they meet through the profile and the files.
#pragma once

#include <QString>
#include <memory>

#include "files/SystemPlaces.h"
#include "ui/FolderScans.h"
#include "settings/Profile.h"
#include "settings/SecretStore.h"
#include "ui/platform/PlatformServices.h"

class EngineConsole;

struct AppContext {
  yirl::Profile& profile;
  PlatformServices& platform;
  // Where games and engines are looked for; tests hand in fixture trees.
  yirl::SystemPlaces places = yirl::currentSystemPlaces();
  // The YIRL program a desktop shortcut starts; empty for this very program.
  QString yirlProgram = QString();
  // The engine YIRL started and its output window, while start-up runs.
  EngineConsole* console = nullptr;
  // The scans of folders and paks, run off the interface thread.
  FolderScans scans = FolderScans();
  // The passwords of this run, and the remembered ones beside the profile.
  std::shared_ptr<yirl::SecretStore> secrets =
      std::make_shared<yirl::SecretStore>(yirl::secretFilePathFor(profile.path()));
};

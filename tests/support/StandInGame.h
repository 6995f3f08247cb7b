// The stand-in engine (tests/support/StandInEngine.cpp) as the engine a real
// launch starts, with its steps in the file beside it: a launch passes the
// stand-in only the game's arguments. On Windows it is the game folder's
// quake2.exe, which cmd.BAT starts whatever the profile says; elsewhere a
// copy outside the game folder, stored as the profile's engine.
#pragma once

#include <QStringList>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/Profile.h"
#include "support/TempDir.h"

// What the stand-in's --print-access says of a file only its owner may read.
#ifdef _WIN32
inline const std::string kPrivateFile = "owner only";
#else
inline const std::string kPrivateFile = "-rw-------";
#endif

// The engine's path, as the launch names it.
inline std::string useStandInGame(const TempDir& dir, yirl::Profile& profile, const QStringList& steps) {
#ifdef _WIN32
  (void)dir;
  const std::filesystem::path engine =
      std::filesystem::path(profile.GetProfileString("Setup", "Q2PATH", "")) / "quake2.exe";
#else
  const std::filesystem::path engine = dir.file("engine/stand-in");
  profile.WriteProfileString("Setup", "Engine", engine.string());
#endif
  std::filesystem::create_directories(engine.parent_path());
  std::filesystem::copy_file(YIRL_STAND_IN_ENGINE, engine, std::filesystem::copy_options::overwrite_existing);
  std::ofstream file(std::filesystem::path(engine).replace_extension(".steps"), std::ios::binary);
  for (const QString& step : steps) file << step.toStdString() << '\n';
  return engine.string();
}

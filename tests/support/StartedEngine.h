// What a start runs as the engine, and with which words. On Windows YIRL
// starts cmd.exe on cmd.BAT (echo off), which changes to the game folder and starts
// quake2.exe there: the engine and its words are that batch file's engine
// line, split as cmd.exe splits it (on blanks outside double quotes), as
// the file reads when the start is made (FakePlatform::engines).
#pragma once

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <string>

#include "settings/Profile.h"
#include "support/TempDir.h"
#include "ui/platform/PlatformServices.h"

struct StartedEngine {
  QString program;
  QStringList arguments;
};

inline StartedEngine startedEngine(const GameStart& start) {
#ifdef _WIN32
  if (start.program != "cmd.exe" || start.arguments.mid(0, 2) != QStringList{"/q", "/c"} || start.arguments.size() != 3)
    return {};
  QFile batch(start.arguments[2]);
  if (!batch.open(QIODevice::ReadOnly)) return {};
  const QString engineLine = QString::fromLocal8Bit(batch.readAll()).split("\r\n").value(1);
  QStringList words;
  QString word;
  bool quoted = false;
  for (const QChar c : engineLine + ' ') {
    if (c == '"') quoted = !quoted;
    if (c == ' ' && !quoted) {
      if (!word.isEmpty()) words << word;
      word.clear();
    } else {
      word += c;
    }
  }
  if (words.isEmpty()) return {};
  return {QDir::toNativeSeparators(start.workingFolder + '/' + words.takeFirst()), words};
#else
  return {start.program, start.arguments};
#endif
}

// A quake2.exe in the Quake II folder, as StartedEngine names it: what a
// launch on Windows needs there (the stand-in runs in its place).
inline std::string windowsGameIn(const std::string& q2Folder) {
  const QString exe = QDir::toNativeSeparators(QString::fromStdString(q2Folder) + "/quake2.exe");
  QDir().mkpath(QString::fromStdString(q2Folder));
  QFile file(exe);
  if (file.open(QIODevice::WriteOnly)) file.write("MZ");
  return exe.toStdString();
}

// The engine a launch from `profile` starts, as StartedEngine names it; the
// stand-in runs in its place (FakePlatform). Elsewhere than on Windows an
// executable file stored as the profile's engine; on Windows the game
// folder's quake2.exe, which cmd.BAT starts whatever the profile says.
inline std::string engineTheLaunchStarts(const TempDir& dir, yirl::Profile& profile) {
#ifdef _WIN32
  (void)dir;
  return windowsGameIn(profile.GetProfileString("Setup", "Q2PATH", ""));
#else
  const std::string engine = dir.write("engines/quake2", "#!/bin/sh\n");
  ::chmod(engine.c_str(), 0755);
  profile.WriteProfileString("Setup", "Engine", engine);
  return engine;
#endif
}

// What a start runs as the engine, and with which words. On Windows YIRL
// starts cmd.exe on cmd.BAT, which changes to the game folder and starts
// quake2.exe there: the engine and its words are that batch file's engine
// line, split as cmd.exe splits it (on blanks outside double quotes), as
// the file reads when the start is made (FakePlatform::engines).
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

#include "ui/platform/PlatformServices.h"

struct StartedEngine {
  QString program;
  QStringList arguments;
};

inline StartedEngine startedEngine(const GameStart& start) {
#ifdef _WIN32
  if (start.program != "cmd.exe" || start.arguments.size() != 2 || start.arguments[0] != "/c") return {};
  QFile batch(start.arguments[1]);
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

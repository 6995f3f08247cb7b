// Scripted stand-in for the desktop: records every message box, answers
// questions and folder choosers from queues, and lets a test decide what a
// modal dialog does instead of running it.
#pragma once

#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "support/StartedEngine.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/PlatformServices.h"

class FakePlatform final : public PlatformServices {
 public:
  struct Message {
    QString text;
    QString title;
    MessageIcon icon;
    bool question;
    bool yesByDefault;  // a question's default button; true for other boxes
  };

  void showMessage(QWidget* owner, const QString& text, MessageIcon icon, const QString& title = QString()) override;
  bool askYesNo(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                bool yesByDefault = true) override;
  UnsavedChoice askSaveChanges(QWidget* owner, const QString& text) override;
  int askChoice(QWidget* owner, const QString& text, const QStringList& choices) override;
  void beep() override { ++beeps; }
  QString chooseFolder(QWidget* owner, const QString& title, const QString& startFolder = QString(),
                       const QStringList& offered = QStringList()) override;
  QString chooseFile(QWidget* owner, const QString& title, const QString& startFolder) override;
  QString chooseSaveFile(QWidget* owner, const QString& title, const QString& suggested) override;
  int runDialog(QDialog& dialog) override;
  // Records the start and runs `standInEngine` in its place, with its
  // arguments, folder and log; without one, the stand-in engine program
  // with `standInSteps` (tests/support/StandInEngine.cpp) and then the
  // started engine's own words (as `engines` records them) as its arguments.
  std::unique_ptr<EngineProcess> startGame(const GameStart& start, QString* error) override;
  // The real query, so tests answer it from a local responder; only how
  // long it waits is theirs to set.
  std::unique_ptr<ServerQuery> makeServerQuery() override;

  // Answers, taken front first. An unscripted question answers No; an
  // unscripted folder or file chooser is cancelled.
  std::deque<bool> answers;
  // Answers of "save the changes?"; an unscripted one cancels, losing nothing.
  std::deque<UnsavedChoice> saveChoices;
  // Answers of askChoice, as the index of the caption; an unscripted one
  // cancels (the last). The captions each offered.
  std::deque<int> choices;
  std::vector<QStringList> choicesOffered;
  std::deque<QString> folders;
  // Answers of the file choosers, to open and to save; unscripted ones are cancelled.
  std::deque<QString> files;
  std::deque<QString> saveFiles;
  // Decides each modal dialog in turn: gets the dialog (shown, not yet run)
  // and returns its result. An unscripted dialog is rejected.
  std::deque<std::function<int(QDialog&)>> dialogs;
  bool startSucceeds = true;
  // Set: the start runs as the launch made it (on Windows cmd.exe on
  // cmd.BAT, which starts the game folder's quake2.exe), nothing in its place.
  bool startsAsLaunched = false;
  QString standInEngine;
  QStringList standInSteps{QStringLiteral("--exit"), QStringLiteral("0")};
  std::chrono::milliseconds queryTimeout{1500};

  std::vector<Message> messages;
  std::vector<QString> folderTitles;
  std::vector<QString> folderStarts;      // where each folder chooser opened
  std::vector<QStringList> folderOffers;  // what each folder chooser offered
  std::vector<QString> saveFileSuggestions;
  std::vector<QString> dialogTitles;
  std::vector<QString> fileTitles;
  std::vector<GameStart> starts;
  std::vector<StartedEngine> engines;  // what each start ran as the engine, read as it started
  int beeps = 0;
};

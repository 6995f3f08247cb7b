/*
 * Plays the user's part in a test: each prompt first appends what it was asked to a public vector,
 * then takes its answer from the front of the matching deque. The deques are filled before the
 * code under test runs and the vectors read afterwards. With an empty deque a prompt still returns
 * at once, with a declining or cancelling answer, so it never blocks. Game starts and server
 * queries go further and make real EngineProcess and ServerQuery objects.
 */
#include "support/FakePlatform.h"

#include <QDialog>

#include "ui/platform/EngineProcess.h"
#include "ui/platform/ServerQuery.h"

// Where the stand-in engine program is: the tests' build names it; the
// benchmarks start no game.
#ifndef YIRL_STAND_IN_ENGINE
#define YIRL_STAND_IN_ENGINE ""
#endif

void FakePlatform::showMessage(QWidget*, const QString& text, MessageIcon icon, const QString& title) {
  messages.push_back({text, title.isEmpty() ? applicationTitle() : title, icon, false, true});
}

bool FakePlatform::askYesNo(QWidget*, const QString& text, const QString& title, MessageIcon icon, bool yesByDefault) {
  messages.push_back({text, title.isEmpty() ? applicationTitle() : title, icon, true, yesByDefault});
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

UnsavedChoice FakePlatform::askSaveChanges(QWidget*, const QString& text) {
  messages.push_back({text, applicationTitle(), MessageIcon::Warning, true, true});
  if (saveChoices.empty()) return UnsavedChoice::Cancel;
  const UnsavedChoice choice = saveChoices.front();
  saveChoices.pop_front();
  return choice;
}

int FakePlatform::askChoice(QWidget*, const QString& text, const QStringList& offered) {
  messages.push_back({text, applicationTitle(), MessageIcon::Question, true, true});
  choicesOffered.push_back(offered);
  // With three captions offered this gives index 2, the last one; an empty list would give -1.
  if (choices.empty()) return static_cast<int>(offered.size()) - 1;
  const int choice = choices.front();
  choices.pop_front();
  return choice;
}

QString FakePlatform::chooseFolder(QWidget*, const QString& title, const QString& startFolder,
                                   const QStringList& offered) {
  folderTitles.push_back(title);
  folderStarts.push_back(startFolder);
  folderOffers.push_back(offered);
  if (folders.empty()) return QString();
  QString folder = folders.front();
  folders.pop_front();
  return folder;
}

namespace {

QString takeFront(std::deque<QString>& queue) {
  if (queue.empty()) return QString();
  QString front = queue.front();
  queue.pop_front();
  return front;
}

}  // namespace

QString FakePlatform::chooseFile(QWidget*, const QString& title, const QString&) {
  fileTitles.push_back(title);
  return takeFront(files);
}

QString FakePlatform::chooseSaveFile(QWidget*, const QString& title, const QString& suggested) {
  fileTitles.push_back(title);
  saveFileSuggestions.push_back(suggested);
  return takeFront(saveFiles);
}

int FakePlatform::runDialog(QDialog& dialog) {
  dialogTitles.push_back(dialog.windowTitle());
  if (dialogs.empty()) return QDialog::Rejected;
  // Taken off the queue before it runs, so a dialog that the script itself causes to open gets the
  // next script and not this one again.
  auto script = std::move(dialogs.front());
  dialogs.pop_front();
  dialog.show();
  // show() does not block, so the script acts on a visible dialog with no modal loop around it.
  // Its return value is the result; the dialog's own result code is not read.
  const int result = script(dialog);
  dialog.hide();
  return result;
}

std::unique_ptr<EngineProcess> FakePlatform::startGame(const GameStart& start, QString* error) {
  starts.push_back(start);
  // Recorded before the outcome is known, so a refused start is in both lists too and an index
  // means the same start in each.
  engines.push_back(startedEngine(start));
  if (!startSucceeds) {
    if (error) *error = QStringLiteral("No such file or directory");
    return nullptr;
  }
  // A copy, so `starts` keeps the launch as it was asked for. A set `standInEngine` replaces the
  // program alone; without one the arguments change too, and with the default steps become --exit
  // 0 --game followed by the recorded engine's arguments.
  GameStart standIn = start;
  if (!startsAsLaunched) standIn.program = standInEngine;
  if (!startsAsLaunched && standInEngine.isEmpty()) {
    standIn.program = QStringLiteral(YIRL_STAND_IN_ENGINE);
    standIn.arguments = standInSteps + QStringList{QStringLiteral("--game")} + engines.back().arguments;
  }
  auto engine = std::make_unique<EngineProcess>();
  if (!engine->start(standIn, error)) return nullptr;
  return engine;
}

std::unique_ptr<ServerQuery> FakePlatform::makeServerQuery() {
  auto query = std::make_unique<ServerQuery>();
  query->setTimeout(queryTimeout);
  return query;
}

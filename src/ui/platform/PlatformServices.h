// What the dialogs need from the desktop: message boxes, the beep, a folder
// chooser, running a modal dialog, starting the game and asking a server. Dialogs reach these
// only through this interface, so tests can script every answer without a
// real modal window ever appearing.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;
class EngineProcess;
class ServerQuery;

enum class MessageIcon { None, Information, Question, Warning, Error };

// The answers to "save the changes before closing?".
enum class UnsavedChoice { Save, Discard, Cancel };

struct GameStart {
  QString program;
  QStringList arguments;
  QString workingFolder;
  QString logFile;  // the engine's output goes here
  // The passwords the engine is handed: masked in the output YIRL shows,
  // and the log, which the engine writes itself, is its owner's only.
  QStringList secrets = QStringList();
};

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  // An OK message box. Without a title of its own it carries the application's name.
  virtual void showMessage(QWidget* owner, const QString& text, MessageIcon icon, const QString& title = QString()) = 0;
  // A Yes/No question; true for Yes. Enter answers Yes, or No when
  // `yesByDefault` is false.
  virtual bool askYesNo(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                        bool yesByDefault = true) = 0;
  // Save, Discard or Cancel for changes not yet saved; Enter saves, Escape
  // cancels.
  virtual UnsavedChoice askSaveChanges(QWidget* owner, const QString& text) = 0;
  // A question answered by one of `choices`, the captions of its buttons:
  // the index of the one pressed. Enter presses the first; Escape and the
  // close box the last, which cancels.
  virtual int askChoice(QWidget* owner, const QString& text, const QStringList& choices) = 0;
  virtual void beep() = 0;
  // A modal folder chooser owned by `owner`, opening in `startFolder` and
  // offering the `offered` folders as places to pick: a full path, or empty
  // when cancelled.
  virtual QString chooseFolder(QWidget* owner, const QString& title, const QString& startFolder = QString(),
                               const QStringList& offered = QStringList()) = 0;
  // A modal chooser of one existing file, opening in `startFolder`: its
  // full path, or empty when cancelled.
  virtual QString chooseFile(QWidget* owner, const QString& title, const QString& startFolder) = 0;
  // A modal chooser of a file to write, offering `suggested` (a full path);
  // it asks itself before an existing file is replaced. The full path, or
  // empty when cancelled.
  virtual QString chooseSaveFile(QWidget* owner, const QString& title, const QString& suggested) = 0;
  // Runs the dialog modally and returns its result (QDialog::Accepted or Rejected).
  virtual int runDialog(QDialog& dialog) = 0;
  // Starts the game without waiting for it, in a session of its own, so it
  // outlives YIRL; nothing, with a reason, on failure.
  virtual std::unique_ptr<EngineProcess> startGame(const GameStart& start, QString* error) = 0;
  // A Quake II status query, sent only when the player asks for one.
  virtual std::unique_ptr<ServerQuery> makeServerQuery() = 0;

  // The information-icon refusal used for bad input.
  void showInformation(QWidget* owner, const QString& text) { showMessage(owner, text, MessageIcon::Information); }
  // The plain OK box used for file failures.
  void showPlain(QWidget* owner, const QString& text) { showMessage(owner, text, MessageIcon::None); }
};

// The application's name, which titles every message box without a title of its own.
QString applicationTitle();

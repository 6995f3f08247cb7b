// The real desktop behind PlatformServices.
#pragma once

#include <QMessageBox>
#include <memory>

#include "ui/platform/PlatformServices.h"

// The message box that showMessage and askYesNo run: the text as plain text
// (a bot named "<u>Bo</u>" is shown as typed), the application's name as the
// title when none is given.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const QString& text, MessageIcon icon, const QString& title,
                                            QMessageBox::StandardButtons buttons);
// The Yes/No box that askYesNo runs, its default button the given answer.
std::unique_ptr<QMessageBox> makeQuestionBox(QWidget* owner, const QString& text, MessageIcon icon,
                                             const QString& title, bool yesByDefault);

// The Save, Discard, Cancel box that askSaveChanges runs.
std::unique_ptr<QMessageBox> makeSaveChangesBox(QWidget* owner, const QString& text);

// The box that askChoice runs: a button for each choice, the first the
// default, the last for Escape.
std::unique_ptr<QMessageBox> makeChoiceBox(QWidget* owner, const QString& text, const QStringList& choices);

class QtPlatformServices final : public PlatformServices {
 public:
  void showMessage(QWidget* owner, const QString& text, MessageIcon icon, const QString& title = QString()) override;
  bool askYesNo(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                bool yesByDefault = true) override;
  UnsavedChoice askSaveChanges(QWidget* owner, const QString& text) override;
  int askChoice(QWidget* owner, const QString& text, const QStringList& choices) override;
  void beep() override;
  QString chooseFolder(QWidget* owner, const QString& title, const QString& startFolder = QString(),
                       const QStringList& offered = QStringList()) override;
  QString chooseFile(QWidget* owner, const QString& title, const QString& startFolder) override;
  QString chooseSaveFile(QWidget* owner, const QString& title, const QString& suggested) override;
  int runDialog(QDialog& dialog) override;
  std::unique_ptr<EngineProcess> startGame(const GameStart& start, QString* error) override;
  std::unique_ptr<ServerQuery> makeServerQuery() override;
};

// The real desktop behind PlatformServices.
#pragma once

#include "ui/platform/PlatformServices.h"

class QtPlatformServices final : public PlatformServices {
 public:
  void showMessage(QWidget* owner, const QString& text, MessageIcon icon, const QString& title = QString()) override;
  bool askYesNo(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override;
  void beep() override;
  QString chooseFolder(QWidget* owner, const QString& title) override;
  QString chooseFile(QWidget* owner, const QString& title, const QString& startFolder) override;
  QString chooseSaveFile(QWidget* owner, const QString& title, const QString& suggested) override;
  int runDialog(QDialog& dialog) override;
  bool startGame(const GameStart& start, QString* error) override;
  std::unique_ptr<ServerQuery> makeServerQuery() override;
};

// The game settings' engine choice, "Setup"/Engine: "automatic", the
// engines the launch's automatic search finds, and "Other..." to pick a
// file, which is checked before it is taken. Windows has no such choice
// (cmd.BAT starts quake2.exe): the box is hidden there.
#pragma once

#include <QObject>
#include <string>

#include "ui/AppContext.h"

class QComboBox;
class QWidget;

class EngineChoice : public QObject {
  Q_OBJECT

 public:
  // Fills `combo` and selects the stored choice; `owner` owns the chooser
  // and the messages.
  EngineChoice(QComboBox* combo, AppContext& context, QWidget* owner);

  // The value for "Setup"/Engine: empty for automatic.
  std::string setting() const;
  // Whether the player chose anything other than what was stored.
  bool changed() const { return setting() != stored_; }

 private:
  void onActivated(int index);
  int addEngine(const QString& label, const QString& setting);

  QComboBox* combo_;
  AppContext& context_;
  QWidget* owner_;
  std::string stored_;
  int lastChoice_ = 0;  // what stays chosen when "Other..." comes to nothing
};

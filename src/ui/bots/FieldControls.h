// The bot options' data exchange: every field of BotOptionsFields that the
// dialog shows has a check box or a list named after it ("Vwep",
// "MaxBots"), so one loop copies the fields into the controls and back.
#pragma once

#include <vector>

#include "bots/BotOptionsFields.h"

class QCheckBox;
class QComboBox;
class QWidget;

class FieldControls {
 public:
  // Finds each field's control among the dialog's children once.
  explicit FieldControls(const QWidget& dialog);

  // A check box is checked for any value but 0; a list position outside the
  // list leaves it without a selection.
  void show(const yirl::BotOptionsFields& fields) const;
  // Fields without a control (BotFreeClients) keep the value they have.
  void read(yirl::BotOptionsFields& fields) const;

 private:
  struct Control {
    int yirl::BotOptionsFields::*field;
    QCheckBox* box;  // or
    QComboBox* list;
  };
  std::vector<Control> controls_;
};

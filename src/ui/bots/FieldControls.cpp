/*
 * Pairs field keys with the check box or list of the same object name at construction, then copies
 * values both ways over those pairs; the controls must exist beforehand and outlive this object,
 * which keeps raw pointers to them.
 */
#include "ui/bots/FieldControls.h"

#include <QCheckBox>
#include <QComboBox>

#include "ui/bots/ListSelection.h"

FieldControls::FieldControls(const QWidget& dialog) {
  for (const yirl::BotOptionsFieldKey& key : yirl::botOptionsFieldKeys()) {
    const QString name = QString::fromLatin1(key.key.data(), qsizetype(key.key.size()));
    if (auto* box = dialog.findChild<QCheckBox*>(name))
      controls_.push_back({key.field, box, nullptr});
    else if (auto* list = dialog.findChild<QComboBox*>(name))
      controls_.push_back({key.field, nullptr, list});
  }
}

void FieldControls::show(const yirl::BotOptionsFields& fields) const {
  for (const Control& control : controls_) {
    const int value = fields.*control.field;
    if (control.box)
      control.box->setChecked(value != 0);
    else
      selectPosition(*control.list, value);
  }
}

void FieldControls::read(yirl::BotOptionsFields& fields) const {
  // A list without a selection reads back as -1, so position 9 shown in a list of five entries
  // returns as -1, not 9.
  for (const Control& control : controls_)
    fields.*control.field = control.box ? (control.box->isChecked() ? 1 : 0) : control.list->currentIndex();
}

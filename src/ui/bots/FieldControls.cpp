#include "ui/bots/FieldControls.h"

#include <QCheckBox>
#include <QComboBox>

#include "ui/bots/ListSelection.h"

namespace {

template <typename Control>
Control* controlOf(const QWidget& dialog, const yirl::BotOptionsFieldKey& key) {
  return dialog.findChild<Control*>(QString::fromLatin1(key.key.data(), qsizetype(key.key.size())));
}

}  // namespace

void showFields(QWidget& dialog, const yirl::BotOptionsFields& fields) {
  for (const yirl::BotOptionsFieldKey& key : yirl::botOptionsFieldKeys()) {
    const int value = fields.*key.field;
    if (auto* box = controlOf<QCheckBox>(dialog, key))
      box->setChecked(value != 0);
    else if (auto* list = controlOf<QComboBox>(dialog, key))
      selectPosition(*list, value);
  }
}

void readFields(const QWidget& dialog, yirl::BotOptionsFields& fields) {
  for (const yirl::BotOptionsFieldKey& key : yirl::botOptionsFieldKeys()) {
    if (const auto* box = controlOf<QCheckBox>(dialog, key))
      fields.*key.field = box->isChecked() ? 1 : 0;
    else if (const auto* list = controlOf<QComboBox>(dialog, key))
      fields.*key.field = list->currentIndex();
  }
}

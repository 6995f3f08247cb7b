#include "ui/bots/BotOptions.h"

#include "bots/BotFlags.h"
#include "bots/ProcessWide.h"
#include "ui/AppContext.h"
#include "ui/bots/CBotOptionsDlg.h"

std::optional<yirl::BotOptionsFields> runBotOptions(AppContext& context, QWidget* owner) {
  CBotOptionsDlg dialog(context, owner);
  dialog.setFields(yirl::loadBotOptionsFields(context.profile));
  if (context.platform.runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.fields();
}

void confirmBotOptions(AppContext& context, QWidget* owner, yirl::BotOptionsFields fields) {
  // A file that cannot be written is reported by the profile's own failure handler.
  yirl::confirmBotOptions(context.profile, fields, yirl::LoadedPlayerCount, [&](const std::string& question) {
    return context.platform.askYesNo(owner, QString::fromStdString(question), QString(), MessageIcon::Information);
  });
}

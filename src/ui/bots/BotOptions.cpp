#include "ui/bots/BotOptions.h"

#include "bots/BotOptionsFields.h"
#include "ui/AppContext.h"
#include "ui/bots/CBotOptionsDlg.h"

bool runBotOptions(AppContext& context, QWidget* owner) {
  CBotOptionsDlg dialog(context, owner);
  dialog.setFields(yirl::loadBotOptionsFields(context.profile));
  if (context.platform.runDialog(dialog) != QDialog::Accepted) return false;
  // A file that cannot be written is reported by the profile's own failure handler.
  yirl::storeBotOptionsFields(context.profile, dialog.fields());
  return true;
}

#include "ui/game/GameOptions.h"

#include "game/GameSettingsProfile.h"
#include "ui/game/CGameSettingsDlg.h"

bool runGameOptions(AppContext& context, QWidget* owner) {
  CGameSettingsDlg dialog(yirl::loadGameSettings(context.profile), owner);
  if (context.platform.runDialog(dialog) != QDialog::Accepted) return false;
  // The edits let through nothing the profile refuses; a file that cannot
  // be written is reported by the profile's own failure handler.
  yirl::storeGameSettings(context.profile, dialog.settings());
  return true;
}

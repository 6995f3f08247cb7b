#include "ui/game/GameOptions.h"

#include <QComboBox>

#include "game/GameSettingsProfile.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/game/EngineChoice.h"

bool runGameOptions(AppContext& context, QWidget* owner) {
  CGameSettingsDlg dialog(yirl::loadGameSettings(context.profile), owner);
  EngineChoice engine(dialog.findChild<QComboBox*>(QStringLiteral("engineCombo")), context, &dialog);
  if (context.platform.runDialog(dialog) != QDialog::Accepted) return false;
  // The edits let through nothing the profile refuses; a file that cannot
  // be written is reported by the profile's own failure handler.
  yirl::storeGameSettings(context.profile, dialog.settings());
  // An unchanged choice leaves a hand-written setting as it was written.
  if (engine.changed()) context.profile.WriteProfileString("Setup", "Engine", engine.setting());
  return true;
}

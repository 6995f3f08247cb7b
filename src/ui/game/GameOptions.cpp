#include "ui/game/GameOptions.h"

#include <QComboBox>

#include "game/GameSettingsProfile.h"
#include "net/ServerProfile.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/game/EngineChoice.h"

bool runGameOptions(AppContext& context, QWidget* owner, std::optional<yirl::ServerAnswer>* lastAnswer) {
  CGameSettingsDlg dialog(yirl::loadGameSettings(context.profile), context.platform, owner);
  dialog.setRecentServers(yirl::loadRecentServers(context.profile));
  EngineChoice engine(dialog.findChild<QComboBox*>(QStringLiteral("engineCombo")), context, &dialog);
  const bool confirmed = context.platform.runDialog(dialog) == QDialog::Accepted;
  if (lastAnswer && dialog.lastAnswer()) *lastAnswer = dialog.lastAnswer();
  if (!confirmed) return false;
  // The edits let through nothing the profile refuses; a file that cannot
  // be written is reported by the profile's own failure handler.
  yirl::storeGameSettings(context.profile, dialog.settings());
  // An unchanged choice leaves a hand-written setting as it was written.
  if (engine.changed()) context.profile.WriteProfileString("Setup", "Engine", engine.setting());
  return true;
}

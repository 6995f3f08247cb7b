/*
 * Runs the game settings dialog once over the profile and the secret store. Everything is loaded
 * into the dialog first and read back after it closes: the settings and the engine go to the
 * profile, the two hosted server passwords to the secret store. Cancel writes to neither.
 */
#include "ui/game/GameOptions.h"

#include <QComboBox>

#include "game/GameSettingsProfile.h"
#include "net/ServerProfile.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/game/EngineChoice.h"

yirl::ServerPasswords hostedServerPasswords(const AppContext& context) {
  // A password the store does not hold comes back as an empty string, so a caller cannot tell a
  // missing one from an empty one.
  return {context.secrets->find(yirl::kHostedServerPasswordName).value_or(""),
          context.secrets->find(yirl::kHostedRconPasswordName).value_or("")};
}

bool runGameOptions(AppContext& context, QWidget* owner, std::optional<yirl::ServerAnswer>* lastAnswer) {
  CGameSettingsDlg dialog(yirl::loadGameSettings(context.profile), context.platform, owner);
  dialog.setRecentServers(yirl::loadRecentServers(context.profile));
  yirl::SecretStore& secrets = *context.secrets;
  // One remembered password is enough to pass true, since a single choice covers both.
  dialog.setServerPasswords(hostedServerPasswords(context), secrets.remembered(yirl::kHostedServerPasswordName) ||
                                                               secrets.remembered(yirl::kHostedRconPasswordName));
  // The box is found by its object name, so the name here and in the dialog must match. Declared
  // after the dialog, the choice is destroyed before it.
  EngineChoice engine(dialog.findChild<QComboBox*>(QStringLiteral("engineCombo")), context, &dialog);
  const bool confirmed = context.platform.runDialog(dialog) == QDialog::Accepted;
  // Copied before Cancel returns; with no new answer, the caller's earlier one stays.
  if (lastAnswer && dialog.lastAnswer()) *lastAnswer = dialog.lastAnswer();
  if (!confirmed) return false;
  // The edits let through nothing the profile refuses; a file that cannot
  // be written is reported by the profile's own failure handler.
  yirl::storeGameSettings(context.profile, dialog.settings());
  // An unchanged choice leaves a hand-written setting as it was written.
  if (engine.changed()) context.profile.WriteProfileString("Setup", "Engine", engine.setting());
  const yirl::ServerPasswords passwords = dialog.serverPasswords();
  for (const auto& [name, value] : {std::pair{yirl::kHostedServerPasswordName, passwords.password},
                                    std::pair{yirl::kHostedRconPasswordName, passwords.rconPassword}})
    if (const yirl::WriteResult kept = secrets.keep(name, value, dialog.rememberPasswords()); !kept) {
      context.platform.showMessage(owner,
                                   QStringLiteral("YIRL could not remember the passwords:\n%1\n\nThey are kept "
                                                  "until YIRL ends.")
                                       .arg(QString::fromStdString(kept.error)),
                                   MessageIcon::Error);
      break;  // the other one would fail alike
    }
  return true;
}

#include "ui/main/SetupWizard.h"

#include "files/GamePaths.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/FolderBrowser.h"
#include "ui/main/WizardPages.h"

bool runSetupWizard(CLauncherDlg& dialog, AppContext& context) {
  CWizardWelcomeDlg welcome(&dialog);
  if (context.platform.runDialog(welcome) != QDialog::Accepted) return false;

  CWizardNameDlg name(&dialog);
  if (context.platform.runDialog(name) != QDialog::Accepted) return false;
  dialog.setPlayerNameText(name.PlayerName);

  CWizardFolderDlg folder(&dialog);
  if (context.platform.runDialog(folder) != QDialog::Accepted) return false;
  // The folder just stored, taken as chosen: should the settings not be
  // saved, the main dialog still shows the choice.
  const QString chosen = CFolderBrowser(context).ChooseFolder(&dialog, kChooseFolderTitle);

  dialog.readControls();
  dialog.setFolderText(chosen);

  CWizardFinalDlg final(&dialog, QString::fromStdString(yirl::folderHint(chosen.toStdString())));
  context.platform.runDialog(final);  // however it is closed, setup is complete

  dialog.readControls();
  context.profile.WriteProfileString("Setup", "Q2PATH", dialog.Q2Path.toStdString());
  context.profile.WriteProfileString("Map", "Q2MAP", dialog.MapEntry.toStdString());
  context.profile.WriteProfileString("Setup", "ClientName", dialog.PlayerName.toStdString());
  return true;
}

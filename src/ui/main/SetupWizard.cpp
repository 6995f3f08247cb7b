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

  // "< Back" on the closing page asks for the folder again.
  for (bool choosing = true; choosing;) {
    CWizardFolderDlg folder(&dialog, context);
    if (context.platform.runDialog(folder) != QDialog::Accepted) return false;
    if (folder.ChosenFolder.isEmpty())
      dialog.OnBrowseFolder();  // chooses, stores and shows the folder, as "..." does
    else
      dialog.useFolder(folder.ChosenFolder);

    CWizardFinalDlg final(&dialog, QString::fromStdString(yirl::folderHint(dialog.Q2Path.toStdString())));
    // However else it is closed, setup is complete.
    choosing = context.platform.runDialog(final) == CWizardFinalDlg::Back;
  }

  dialog.readControls();
  dialog.storeFields();
  return true;
}

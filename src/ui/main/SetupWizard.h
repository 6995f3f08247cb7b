// The first-run wizard: a welcome page, the player name, the Quake II folder
// and a closing page. It works on the main dialog's controls.
#pragma once

#include "ui/AppContext.h"

class CLauncherDlg;

// False when the user cancelled one of the first three pages: YIRL ends.
bool runSetupWizard(CLauncherDlg& dialog, AppContext& context);

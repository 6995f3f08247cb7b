#include "DialogCatalogue.h"

#include <QDir>

#include "files/FileIo.h"
#include "files/GamePaths.h"
#include "game/GameSettingsProfile.h"
#include "ui/editor/CEditorDlg.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/main/CAboutDlg.h"
#include "ui/main/CHelpDlg.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/WizardPages.h"
#include "ui/roster/CAddBotDlg.h"
#include "ui/roster/CBotSetupDlg.h"

SampleSetup::SampleSetup() : previousDirectory_(QDir::currentPath()) {
  QDir(scratch_.path()).mkpath("quake2/yir/yirl");
  quakeFolder_ = QDir(scratch_.path()).filePath("quake2").toStdString();
  yirl::writeFileAtomically(quakeFolder_ + "/yir/bots.cfg",
                            "[BOTS]\n"
                            "Ranger           male/grunt                3  2  4  1  7\n"
                            "Vixen            female/athena             4  5  3  2  9\n");
  yirl::writeFileAtomically(quakeFolder_ + "/yir/autoexec.cfg", "set cl_run 1\nbind mouse2 +forward\n");
  QDir::setCurrent(scratch_.path());
  profile_ = std::make_unique<yirl::Profile>(QDir(scratch_.path()).filePath("yirl.ini").toStdString());
  profile_->WriteProfileString("Setup", "ClientName", "Ranger");
  profile_->WriteProfileString("Setup", "Q2PATH", quakeFolder_);
}

SampleSetup::~SampleSetup() { QDir::setCurrent(previousDirectory_); }

namespace {

std::unique_ptr<QDialog> openMainDialog(AppContext& context) {
  auto dialog = std::make_unique<CLauncherDlg>(context);
  dialog->Q2Path = QString::fromStdString(context.profile.GetProfileString("Setup", "Q2PATH", ""));
  dialog->MapEntry = QString::fromStdString(context.profile.GetProfileString("Map", "Q2MAP", ""));
  dialog->PlayerName = QString::fromStdString(context.profile.GetProfileString("Setup", "ClientName", "player"));
  dialog->OnInitDialog();
  return dialog;
}

template <typename Dialog>
std::unique_ptr<QDialog> openPlain(AppContext&) {
  return std::make_unique<Dialog>();
}

}  // namespace

const std::vector<CatalogueEntry>& dialogCatalogue() {
  static const std::vector<CatalogueEntry> entries = {
      {"main", openMainDialog},
      {"help", openPlain<CHelpDlg>},
      {"about", openPlain<CAboutDlg>},
      {"wizard-welcome", openPlain<CWizardWelcomeDlg>},
      {"wizard-name", openPlain<CWizardNameDlg>},
      {"wizard-folder", openPlain<CWizardFolderDlg>},
      {"wizard-final",
       [](AppContext& context) {
         const std::string folder = context.profile.GetProfileString("Setup", "Q2PATH", "");
         return std::make_unique<CWizardFinalDlg>(nullptr, QString::fromStdString(yirl::folderHint(folder)));
       }},
      {"game",
       [](AppContext& context) { return std::make_unique<CGameSettingsDlg>(yirl::loadGameSettings(context.profile)); }},
      {"editor", [](AppContext& context) { return std::make_unique<CEditorDlg>(context, "\\yir\\autoexec.cfg"); }},
      {"botsetup", [](AppContext& context) { return std::make_unique<CBotSetupDlg>(context); }},
      {"addbot", [](AppContext& context) { return std::make_unique<CAddBotDlg>(context); }},
  };
  return entries;
}

std::vector<std::string> dialogNames() {
  std::vector<std::string> names;
  for (const CatalogueEntry& entry : dialogCatalogue()) names.push_back(entry.name);
  return names;
}

std::unique_ptr<QDialog> openCatalogueDialog(const std::string& name, AppContext& context) {
  for (const CatalogueEntry& entry : dialogCatalogue())
    if (entry.name == name) return entry.open(context);
  return nullptr;
}

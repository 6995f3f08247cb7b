// Asks the user for the Quake II folder and stores the answer as the
// folder setting. Cancel keeps the folder that was set: one Cancel must not
// lose the player's setting.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ui/AppContext.h"

class QWidget;

inline const QString kChooseFolderTitle = QStringLiteral("Choose Your Quake2 Directory:");

// What the folder chooser is asked to show.
struct BrowseInfo {
  QWidget* owner = nullptr;
  QString title;
  QString startFolder;  // the folder set now, else the home folder
  QStringList offered;  // the Quake II folders found on this computer
};

// The Quake II folders found on this computer, for the player to pick from,
// looked for off the interface thread.
QStringList foundQuake2Folders(const AppContext& context);

class CFolderBrowser {
 public:
  explicit CFolderBrowser(AppContext& context) : context_(context) {}
  virtual ~CFolderBrowser() = default;

  // The chosen folder, stored as "Setup"/Q2PATH; nothing when the user
  // cancelled, and the setting is left as it was.
  std::optional<QString> ChooseFolder(QWidget* owner, const QString& title);

 protected:
  // Sets `path` to the chosen folder; leaves it unchanged when none was chosen.
  virtual void Browse(QString& path, QWidget* owner, const QString& title);
  virtual void InitBrowseInfo(BrowseInfo& info, QWidget* owner, const QString& title);

 private:
  AppContext& context_;
};

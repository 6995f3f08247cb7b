// "YIRL Quick Game": a whole game on one screen. The mode, a map of that
// mode with its picture, how many bots of what skill and the player's
// team; warnings beside what they concern; Start stores what the map list,
// the bot options and their OK would store, and the main dialog launches
// it with the launch button's own handler.
#pragma once

#include <QDialog>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "bots/LoaderInputs.h"
#include "quickgame/QuickGameBots.h"
#include "quickgame/QuickGameChoice.h"
#include "quickgame/QuickGameMaps.h"
#include "roster/BotRecord.h"
#include "roster/InstalledModels.h"
#include "ui/AppContext.h"

class QListWidgetItem;

namespace Ui {
class CQuickGameDlg;
}

class CQuickGameDlg : public QDialog {
  Q_OBJECT

 public:
  // The side of a map's picture, in pixels.
  static constexpr int kPictureSide = 320;

  explicit CQuickGameDlg(AppContext& context, QWidget* owner = nullptr);
  ~CQuickGameDlg() override;

  // After Start: the map list entry to launch.
  const QString& mapEntry() const { return mapEntry_; }
  // Whether the maps of the Quake II folder have been looked for.
  bool mapsFound() const { return mapsFound_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fillModes();
  void OnModeChosen();
  void showMaps();
  void OnMapChosen();
  void showPicture();
  void requestPicture(const yirl::MapFile& file);
  void requestVisiblePictures();
  void pictureReady(const QString& key);
  void chooseBots();
  void showWarnings();
  void makeRoomForWarnings();
  void OnRaiseLimits();
  void OnGenerateBots();
  void OnStart();
  void OnSaveAsSetup();
  bool commit();

  const yirl::QuickGameMap* currentMap() const;
  yirl::QuickGameChoice shownChoice() const;
  yirl::LoaderInputs inputs() const;
  int modeShown() const;

  AppContext& context_;
  std::unique_ptr<Ui::CQuickGameDlg> ui_;
  yirl::QuickGameChoice choice_;
  std::vector<yirl::BotRecord> roster_;
  std::vector<yirl::QuickGameMap> maps_;
  std::vector<size_t> shown_;  // indexes into maps_ of the list's rows
  bool mapsFound_ = false;
  std::vector<yirl::InstalledModel> installedModels_;
  yirl::QuickGameBots bots_;
  std::optional<std::pair<int, int>> raisedLimits_;  // client and bot limit positions
  QSet<QString> picturesPending_;
  std::mt19937 random_;
  QString mapEntry_;
};

// Runs the quick game over `owner`: the map list entry to launch after
// Start, nothing after Cancel.
std::optional<QString> runQuickGame(AppContext& context, QWidget* owner);

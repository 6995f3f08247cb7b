// The left half of the bot options, "Choose Your Opponents/Partners:": the
// bot list, the four game modes with their player containers, the team
// choices, the TeamPlay team names and skins, and the random bot count.
// The user double-clicks a bot into the container of the selected mode and
// team, and double-clicks it out again.
#pragma once

#include <QGroupBox>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bots/LoaderInputs.h"
#include "bots/PlayerContainers.h"
#include "bots/StoredPlayers.h"
#include "roster/BotRecord.h"
#include "teams/BotStrength.h"
#include "teams/TeamBuilder.h"

class PlatformServices;
class QAbstractButton;
class QLabel;
class QListWidget;
class QRadioButton;

namespace Ui {
class PlayersPanel;
}

class PlayersPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit PlayersPanel(PlatformServices& platform, QWidget* parent = nullptr);
  ~PlayersPanel() override;

  // Makes `mode` the current mode and presses its button alone. The team
  // choices stay, so coming back to a mode finds its team selected.
  void SelectMode(int mode);
  void SelectCtfTeam(int team);
  void SelectTeamPlayTeam(int team);
  // The hidden mode label follows the mode; any other code leaves it.
  void UpdateModeLabel();

  // Restores the stored mode, containers, human teams, team names and
  // skins, and the human's strength when one was stored.
  void LoadPlayers(const yirl::StoredPlayers& stored);

  // The roster's bots, each shown by name with its skills and strength as
  // tooltip and accessible description. The human's strength follows the
  // roster's median until the user sets it or a stored one is restored.
  void setBots(const std::vector<yirl::BotRecord>& bots);
  // The selected bot of the bot list, as the roster holds its name; empty
  // when none is selected.
  std::string selectedBot() const;
  // The hint beside the bot list after an add that needs a mode or team
  // chosen first; empty otherwise.
  QString addHint() const;

  const yirl::PlayerSelection& selection() const { return selection_; }
  // Mode, containers in list order, human teams, team names and skins, the
  // random bot count, and the human's strength once set.
  void readInto(yirl::LoaderInputs& inputs) const;

 signals:
  void spawnCountChosen();
  void editBotSkillsRequested();
  void playersHelpRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnBotListDoubleClick();
  // The team builder: Balance, Random Teams and Fill to, on the current
  // mode's containers.
  void OnBalance();
  void OnRandomTeams();
  void OnFillTo();
  yirl::TeamBuilderInputs teamBuilderInputs() const;
  void showModeContainers();
  // Each team's bots and strength under its list, the human counted on
  // their team.
  void showTeamSummaries();
  void enableTeamBuilder();
  void showAddHint(const QString& hint);
  void removeSelected(yirl::Container container);
  void clearAll(yirl::ContainerGroup group);
  // Shows the container's names, selecting the entry at `selected` (none for -1).
  void showContainer(yirl::Container container, int selected = -1);
  // The user moved into a container: its mode and team become current.
  void selectModeOf(yirl::Container container);

  QListWidget* listOf(yirl::Container container) const;
  QLabel* summaryOf(yirl::Container container) const;  // none for deathmatch
  QAbstractButton* modeButton(int mode) const;
  QRadioButton* teamButton(int k) const;  // k = 0 for team 1

  PlatformServices& platform_;
  std::unique_ptr<Ui::PlayersPanel> ui_;
  yirl::PlayerContainers containers_;
  yirl::PlayerSelection selection_;
  // The team names and skins as stored, byte for byte: an untouched one that
  // is not UTF-8 goes back as read.
  std::array<std::string, 4> loadedTeamNames_;
  std::array<std::string, 4> loadedTeamSkins_;
  // The roster's names as it holds them, in order, and their strengths.
  std::vector<std::string> rosterNames_;
  yirl::RosterStrengths strengths_{{}};
  bool humanStrengthChosen_ = false;  // set, or restored as stored
  bool settingButtons_ = false;       // the panel checks and releases the mode and team buttons
  std::mt19937 random_{std::random_device{}()};
};

// The option groups of the bot options that hold only check boxes and lists
// bound to fields, plus the buttons and lists whose choice the dialog acts
// on at once.
#pragma once

#include <QGroupBox>
#include <memory>

#include "bots/LoaderInputs.h"

namespace Ui {
class YirSettingsPanel;
class BotStylesPanel;
class NonStandardPanel;
}  // namespace Ui

// "YIR Settings": game rules, chat and radio, and the client and bot limits.
class YirSettingsPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit YirSettingsPanel(QWidget* parent = nullptr);
  ~YirSettingsPanel() override;
 signals:
  // The user picked an entry of "Max Number of Clients:" or "Max Number of Bots:".
  void limitChosen();

 private:
  std::unique_ptr<Ui::YirSettingsPanel> ui_;
};

// "Bot Styles": skill, style, velocity, grapple and chat of the bots.
class BotStylesPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit BotStylesPanel(QWidget* parent = nullptr);
  ~BotStylesPanel() override;

  void selectVelocity(int position);
  void selectBotStyle(int position);
  int botStyle() const;
  // Velocity, style and the global skill's text.
  void readInto(yirl::LoaderInputs& inputs) const;
 signals:
  void botStyleChosen();
  void editChatRequested();

 private:
  std::unique_ptr<Ui::BotStylesPanel> ui_;
};

// "Non-Standard Quake2": CTF features in deathmatch.
class NonStandardPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit NonStandardPanel(QWidget* parent = nullptr);
  ~NonStandardPanel() override;

 private:
  std::unique_ptr<Ui::NonStandardPanel> ui_;
};

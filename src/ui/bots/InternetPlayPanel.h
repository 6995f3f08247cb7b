// "Internet Play:": whether the mod's internet features are on, whether
// bots play relative to their ping, and the tuning sliders that apply when
// the features are on and ping relative play is off.
#pragma once

#include <QGroupBox>
#include <memory>

#include "bots/LoaderInputs.h"
#include "bots/OptionControls.h"

namespace Ui {
class InternetPlayPanel;
}

class InternetPlayPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit InternetPlayPanel(QWidget* parent = nullptr);
  ~InternetPlayPanel() override;

  void setPositions(const yirl::RestoredPositions& positions);
  // The five slider labels from the current positions.
  void UpdateSliderLabels();
  // "Allow Features" enables "Ping Pelative" and the tuning; turned off,
  // it also unchecks "Ping Pelative".
  void OnAllowFeatures();
  // With the features on, "Ping Pelative" disables the tuning.
  void OnPingRelative();

  void readInto(yirl::LoaderInputs& inputs) const;

 private:
  void enableTuning(bool enabled);

  std::unique_ptr<Ui::InternetPlayPanel> ui_;
};

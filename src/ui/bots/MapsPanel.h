// "Maps": whether the server rotates maps, and the frag, capture and time
// limits that end a map while it does.
#pragma once

#include <QGroupBox>
#include <memory>

#include "bots/LoaderInputs.h"
#include "bots/OptionControls.h"

namespace Ui {
class MapsPanel;
}

class MapsPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit MapsPanel(QWidget* parent = nullptr);
  ~MapsPanel() override;

  void setPositions(const yirl::RestoredPositions& positions);
  // The limits can be changed only while "Map Rotating" is checked.
  void OnMapRotating();
  void readInto(yirl::LoaderInputs& inputs) const;
 signals:
  void editMapsRequested();

 private:
  std::unique_ptr<Ui::MapsPanel> ui_;
};

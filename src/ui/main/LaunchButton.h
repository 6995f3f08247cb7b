// The main dialog's launch button. It is also the default button, and some
// styles (Fusion among them) draw a default button and a focused one alike;
// Enter presses whichever has the focus, so the launch button draws a focus
// frame of its own while it has the focus.
#pragma once

#include <QPushButton>

class LaunchButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

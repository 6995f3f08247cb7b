#include "ui/bots/ChosenLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& color) {
  const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The highlight, darkened on a light button or lightened on a dark one
// until it stands apart from the other buttons at a glance (3:1, with room
// for the shade styles add to a pressed button).
QColor chosenFace(const QPalette& palette, QPalette::ColorGroup group) {
  const QColor button = palette.color(group, QPalette::Button);
  const bool lightButtons = luminance(button) > 0.18;
  QColor face = palette.color(group, QPalette::Highlight);
  for (int step = 0; step < 12 && contrast(face, button) < 3.5; ++step)
    face = lightButtons ? face.darker(112) : face.lighter(112);
  return face;
}

void applyLook(QAbstractButton& button) {
  if (!button.isChecked()) {
    button.setPalette(QPalette());  // the palette it inherits
    button.setAutoFillBackground(false);
    return;
  }
  const QPalette inherited = button.parentWidget() ? button.parentWidget()->palette() : QApplication::palette();
  QPalette chosen = inherited;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor face = chosenFace(inherited, group);
    const QColor text = inherited.color(group, QPalette::HighlightedText);
    chosen.setColor(group, QPalette::Button, face);
    chosen.setColor(group, QPalette::ButtonText, text);
    chosen.setColor(group, QPalette::Window, face);
    chosen.setColor(group, QPalette::WindowText, text);
  }
  button.setPalette(chosen);
  // A radio button draws no face of its own: its row is filled instead.
  button.setAutoFillBackground(qobject_cast<QRadioButton*>(&button) != nullptr);
}

class ChosenLook : public QObject {
 public:
  explicit ChosenLook(QAbstractButton& button) : QObject(&button), button_(button) {
    connect(&button, &QAbstractButton::toggled, this, [this] { applyLook(button_); });
    button.installEventFilter(this);
    applyLook(button);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ApplicationPaletteChange && button_.isChecked()) applyLook(button_);
    return QObject::eventFilter(watched, event);
  }

 private:
  QAbstractButton& button_;
};

}  // namespace

void showChosenPlainly(QAbstractButton& button) { new ChosenLook(button); }

// The chosen game mode and team are plain to see in a light and in a dark
// palette: drawn with Fusion, the chosen button's face stands apart from the
// others' by the contrast asked of controls that show a state.
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ThemePalette.h"
#include "ui/bots/BotOptionsFixture.h"

namespace {

// Contrast that tells a state apart from another at a glance (3:1).
constexpr double kPlainContrast = 3.0;

double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb pixel) {
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

// The luminance most of the button's face has: the median inside its frame,
// so the caption's few pixels do not count.
double faceLuminance(QWidget& button) {
  const QImage image = button.grab().toImage();
  const QRect face = image.rect().adjusted(4, 4, -4, -4);
  std::vector<double> values;
  for (int y = face.top(); y <= face.bottom(); ++y)
    for (int x = face.left(); x <= face.right(); ++x) values.push_back(luminance(image.pixel(x, y)));
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace

class ChosenLookTest : public BotOptionsFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  ChosenLookTest() : previousStyle_(QApplication::style()->name()), previousPalette_(QApplication::palette()) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(themePalette(GetParam(), *QApplication::style()));
  }
  ~ChosenLookTest() override {
    QApplication::setPalette(previousPalette_);
    QApplication::setStyle(QStyleFactory::create(previousStyle_));
  }

  // How far the chosen button's face stands from each other button's.
  std::vector<double> contrasts(const char* chosen, std::initializer_list<const char*> others) {
    std::vector<double> found;
    for (const char* other : others)
      found.push_back(contrast(faceLuminance(child<QWidget>(chosen)), faceLuminance(child<QWidget>(other))));
    return found;
  }

 private:
  QString previousStyle_;
  QPalette previousPalette_;
};

TEST_P(ChosenLookTest, TheChosenModeAndTeamStandApartFromTheOthers) {
  writeRoster({"Ranger"});
  withBotOptions([&] {
    click("redButton");  // CTF mode, red team
    QApplication::processEvents();
    for (double each : contrasts("ctfModeButton", {"deathMatchModeButton", "randomModeButton", "teamPlayModeButton"}))
      EXPECT_GE(each, kPlainContrast) << "the chosen mode";
    for (double each : contrasts("redButton", {"blueButton", "team1Button"}))
      EXPECT_GE(each, kPlainContrast) << "the chosen team";

    click("team3Button");  // TeamPlay mode, team 3: the others are released
    QApplication::processEvents();
    for (double each : contrasts("teamPlayModeButton", {"ctfModeButton", "deathMatchModeButton"}))
      EXPECT_GE(each, kPlainContrast) << "the chosen mode";
    for (double each : contrasts("team3Button", {"team1Button", "team2Button"}))
      EXPECT_GE(each, kPlainContrast) << "the chosen team";
    EXPECT_LT(
        contrast(faceLuminance(child<QWidget>("ctfModeButton")), faceLuminance(child<QWidget>("randomModeButton"))),
        1.2)
        << "a mode no longer chosen looks like the others again";
  });
}

INSTANTIATE_TEST_SUITE_P(Palettes, ChosenLookTest, ::testing::Values("light", "dark"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

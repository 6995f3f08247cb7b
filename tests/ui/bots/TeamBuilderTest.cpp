// The team builder of the bot options: the bots' strength in the bot list,
// Balance, Random Teams and Fill to, driven by clicks and keys, and what OK
// and Cancel make of their results.
#include <QAccessible>
#include <set>
#include <sstream>

#include "maps/MapList.h"
#include "ui/bots/BotOptionsFixture.h"

namespace {

// Filled by position in the tables below; the four numbers follow the order used in bots.cfg's
// tooltip text: aggression, agility, accuracy, cunning.
struct Bot {
  const char* name;
  int aggression, agility, accuracy, cunning;
};

// The names after "<prefix> " on loader.cfg's line that starts so.
std::vector<std::string> loaderLine(const std::string& loader, const std::string& prefix) {
  // Splits on line feeds only, which is why a carriage return may be left at the end of a line and
  // is removed before the comparison.
  std::istringstream lines(loader);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The prefix must be the whole line or be followed by a space, so "sv red" does not match a
    // longer word that merely begins with it.
    if (line != prefix && !line.starts_with(prefix + " ")) continue;
    // A bare "sv red" leaves nothing to read and gives an empty list. Names are split at
    // whitespace, so this suits only rosters with one-word names.
    std::istringstream words(line.substr(prefix.size()));
    std::vector<std::string> names;
    for (std::string word; words >> word;) names.push_back(word);
    return names;
  }
  // A missing line gives one marker entry, which tells it apart from a team without bots and shows
  // up in a failed comparison. It does count as one name where only sizes are added.
  return {{"<no line " + prefix + ">"}};
}

std::vector<std::string> namesOf(const QStringList& items) {
  std::vector<std::string> names;
  for (const QString& item : items) names.push_back(item.toStdString());
  return names;
}

}  // namespace

class TeamBuilderTest : public BotOptionsFixture {
 protected:
  TeamBuilderTest() {
    // Strengths 20, 18, 12, 10, 8, 4, 14 and 6: the roster's median is 10.
    writeBots({{"Titan", 5, 5, 5, 5},
               {"Brute", 5, 5, 4, 4},
               {"Midge", 3, 3, 3, 3},
               {"Scout", 3, 2, 4, 1},
               {"Rookie", 2, 2, 2, 2},
               {"Dummy", 1, 1, 1, 1},
               {"Hunter", 4, 4, 3, 3},
               {"Pebble", 2, 1, 2, 1}});
  }
  // Writes the roster file and fills `strengths` from the same numbers, so the expected totals
  // cannot disagree with what the dialog reads.
  void writeBots(std::initializer_list<Bot> bots) {
    std::string records = "[BOTS]\n";
    for (const Bot& bot : bots) {
      records +=
          yirl::writtenBotLine({bot.name, "male", "grunt", bot.aggression, bot.agility, bot.accuracy, bot.cunning, 7}) +
          "\n";
      // A bot's strength is the plain sum of the four skills: Scout has 3 + 2 + 4 + 1 = 10.
      strengths[bot.name] = bot.aggression + bot.agility + bot.accuracy + bot.cunning;
    }
    dir.write("q2/yir/bots.cfg", records);
  }
  // Counts bots only; tests add the human's strength themselves. A name outside the roster makes
  // at() throw instead of counting as 0.
  int total(const char* container) const {
    int sum = 0;
    for (const QString& name : itemsOf(list(container))) sum += strengths.at(name.toStdString());
    return sum;
  }
  // Types a number into a spin box, as the user does.
  void typeInto(const char* spinName, int value) const {
    QSpinBox& spin = child<QSpinBox>(spinName);
    spin.setFocus(Qt::TabFocusReason);
    // Ctrl+A selects the old number, so the digits replace it: typing 16 over 10 gives 16, not
    // 1016.
    QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&spin, QString::number(value));
  }
  // Presses a button by its mnemonic, which clicks it a moment later.
  void pressMnemonic(Qt::Key key, const char* button) {
    QAbstractButton& pressed = child<QAbstractButton>(button);
    bool clicked = false;
    // The slot refers to a local variable, so the connection has to be removed before this method
    // returns.
    const auto connection = QObject::connect(&pressed, &QAbstractButton::clicked, [&] { clicked = true; });
    // The key goes to whichever widget has the focus, as it would for a user; the button need not
    // have it.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    // The click comes only after the event loop has run for a while. If it never comes, the wait
    // gives up and the failure names the button.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked; })) << button;
    QObject::disconnect(connection);
  }
  // Reads the file anew at each call, so call it after the OK whose result is wanted.
  std::string loader() const { return dir.read("q2/yir/loader.cfg"); }

  std::map<std::string, int> strengths;
};

TEST_F(TeamBuilderTest, TheBotListShowsEachBotsStrengthAndTheHumanStartsAtTheMedian) {
  withBotOptions([&] {
    QListWidget& bots = list("botList");
    // Must hold before the rows are used, since item() returns null for a row that does not exist.
    ASSERT_EQ(bots.count(), 8);
    EXPECT_EQ(bots.item(3)->text(), "Scout");
    EXPECT_EQ(bots.item(3)->toolTip(), "Aggression 3, Agility 2, Accuracy 4, Cunning 1: strength 10");
    // The same sentence is offered to screen readers, which may not announce a tooltip.
    EXPECT_EQ(bots.item(3)->data(Qt::AccessibleDescriptionRole).toString(), bots.item(3)->toolTip());
    EXPECT_EQ(bots.item(0)->toolTip(), "Aggression 5, Agility 5, Accuracy 5, Cunning 5: strength 20");
    // Sorted, the strengths are 4, 6, 8, 10, 12, 14, 18 and 20. With an even count there are two
    // middle values, 10 and 12, and the lower one is taken.
    EXPECT_EQ(child<QSpinBox>("humanStrengthSpin").value(), 10);
  });
}

TEST_F(TeamBuilderTest, BalanceEvensTheCtfTeamsCountingTheHumanAndOkWritesThem) {
  profile.WriteProfileInt("Players", "Mode", yirl::kModeCtf);
  // All six bots start on red: 20 + 18 + 12 + 10 + 8 + 4 = 72.
  storeContainer("PlayersCTFRED", {"Titan", "Brute", "Midge", "Scout", "Rookie", "Dummy"});
  // Puts the human on blue, so the 16 typed below counts for that side although the human is no
  // entry of its container.
  profile.WriteProfileString("PlayersCTF", "Choose Team", "Blue");
  withBotOptions(
      [&] {
        EXPECT_TRUE(child<QPushButton>("balanceButton").isEnabled());
        typeInto("humanStrengthSpin", 16);
        click("balanceButton");
        // 72 in bots and the human's 16: 44 a side, the human and two bots
        // against four bots.
        EXPECT_EQ(total("redContainer"), 44);
        EXPECT_EQ(total("blueContainer") + 16, 44);
        const int red = list("redContainer").count(), blue = list("blueContainer").count() + 1;
        // The numbers of players must be even too, not just the strengths; the human counts as one
        // of blue's.
        EXPECT_LE(std::abs(red - blue), 1);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(label("balanceHint"), "Strengths 44 and 44, the best possible.");
      },
      "okButton");
  const std::string written = loader();
  std::vector<std::string> red = loaderLine(written, "sv red"), blue = loaderLine(written, "sv blue");
  // Only bots are written to these lines. The human took part in the balancing but adds no name,
  // so six remain.
  EXPECT_EQ(red.size() + blue.size(), 6u) << written;
  int redTotal = 0, blueTotal = 0;
  for (const std::string& name : red) redTotal += strengths.at(name);
  for (const std::string& name : blue) blueTotal += strengths.at(name);
  EXPECT_EQ(redTotal, 44);
  // 44 less the human's 16, as the file knows only the bots.
  EXPECT_EQ(blueTotal, 28);
  // The default of -1 can never equal a count, so a missing total fails.
  EXPECT_EQ(profile.GetProfileInt("PlayersCTFRED", "total", -1), static_cast<int>(red.size()));
  EXPECT_EQ(profile.GetProfileInt("PlayersCTFBLUE", "total", -1), static_cast<int>(blue.size()));
}

TEST_F(TeamBuilderTest, AltBBalancesTheTeamPlayTeamsInUseAndCancelStoresNothing) {
  profile.WriteProfileInt("Players", "Mode", yirl::kModeTeamPlay);
  // 20 + 18 + 12 + 10 + 8 = 68, all on team 1, while team 3 is in use only because the human chose
  // it.
  storeContainer("PlayersTEAM1", {"Titan", "Brute", "Midge", "Scout", "Rookie"});
  profile.WriteProfileString("PlayersTEAM", "Choose Team", "team3");
  const std::string before = dir.read("yirl.ini");
  withBotOptions([&] {
    pressMnemonic(Qt::Key_B, "balanceButton");
    // Teams 1 (the bots) and 3 (the human's, at the median 10): three
    // players each. 68 + 10 cannot split evenly with two bots beside the
    // human (no two make 29), so the best is 38 against 40.
    EXPECT_EQ(list("team1Container").count(), 3);
    // Two bots and the human make three players, level with team 1.
    EXPECT_EQ(list("team3Container").count(), 2);
    // Empty teams that nobody chose are left out, so the bots are not spread over all four.
    EXPECT_EQ(list("team2Container").count(), 0);
    EXPECT_EQ(list("team4Container").count(), 0);
    // Either side may be the stronger one: two bots worth 28 give 38 for the human's team against
    // 40, two worth 30 give 40 against 38.
    EXPECT_EQ(std::abs(total("team1Container") - total("team3Container") - 10), 2);
  });
  EXPECT_EQ(dir.read("yirl.ini"), before) << "Cancel keeps the stored teams";
  EXPECT_FALSE(std::filesystem::exists(dir.file("q2/yir/loader.cfg")));
}

TEST_F(TeamBuilderTest, SpaceOnRandomTeamsSplitsTheSameBotsIntoEvenTeams) {
  profile.WriteProfileInt("Players", "Mode", yirl::kModeCtf);
  storeContainer("PlayersCTFBLUE", {"Titan", "Brute", "Midge", "Scout", "Rookie"});
  storeContainer("PlayersCTFRED", {"Dummy"});
  // Collects the different red teams seen, to show that the button really varies its result.
  std::set<std::vector<std::string>> splits;
  withBotOptions(
      [&] {
        QPushButton& button = child<QPushButton>("randomTeamsButton");
        // A single round could not show any variation, so the button is pressed eight times and at
        // least two outcomes must differ.
        for (int round = 0; round < 8; ++round) {
          button.setFocus(Qt::TabFocusReason);
          // Space presses the button that has the focus, which is why the focus is set again in
          // every round.
          QTest::keyClick(&button, Qt::Key_Space);
          const QStringList red = itemsOf(list("redContainer")), blue = itemsOf(list("blueContainer"));
          EXPECT_EQ(red.size(), 3);
          EXPECT_EQ(blue.size(), 3);
          // Both teams together, sorted, must be exactly the six bots stored at the start: none
          // lost, doubled or drawn from the rest of the roster.
          std::vector<std::string> all = namesOf(red + blue);
          std::sort(all.begin(), all.end());
          EXPECT_EQ(all, (std::vector<std::string>{"Brute", "Dummy", "Midge", "Rookie", "Scout", "Titan"}));
          splits.insert(namesOf(red));
        }
      },
      "okButton");
  EXPECT_GT(splits.size(), 1u);
  EXPECT_EQ(loaderLine(loader(), "sv red").size(), 3u);
  EXPECT_EQ(loaderLine(loader(), "sv blue").size(), 3u);
}

TEST_F(TeamBuilderTest, FillToAddsFreeBotsUntilTheNumberAndSaysWhenTheRosterRunsOut) {
  profile.WriteProfileInt("Players", "Mode", yirl::kModeCtf);
  storeContainer("PlayersCTFRED", {"Titan", "Brute"});
  storeContainer("PlayersDM", {"Midge"});  // deathmatch does not count for CTF
  withBotOptions(
      [&] {
        // The number is the total wanted, not the number to add: two bots play already, so three
        // join.
        typeInto("fillCountSpin", 5);
        click("fillButton");
        EXPECT_EQ(messageTexts(), (QStringList{"Added 3 bots: 5 bots are playing now."}));
        EXPECT_EQ(list("redContainer").count(), 2);
        // From 2 against 0, the first two go to blue; at 2 against 2 the third goes there as well,
        // giving 2 against 3.
        EXPECT_EQ(list("blueContainer").count(), 3) << "each to the smaller team";

        // More than the eight bots of the roster. Five are playing, so only three can still be
        // added, Midge among them, since playing deathmatch does not keep her out of CTF.
        typeInto("fillCountSpin", 20);
        QPushButton& fill = child<QPushButton>("fillButton");
        fill.setFocus(Qt::TabFocusReason);
        // Return on the focused button must fill the teams and not press OK, which would close the
        // dialog.
        QTest::keyClick(&fill, Qt::Key_Return);
        EXPECT_EQ(messageTexts().back(),
                  "Added 3 bots: the roster has no more bots that are not playing, so 8 bots are playing, not 20.");
        std::vector<std::string> all = namesOf(itemsOf(list("redContainer")) + itemsOf(list("blueContainer")));
        EXPECT_EQ(all.size(), 8u);
        EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 8u) << "no bot twice";
        EXPECT_EQ(itemsOf(list("deathmatchContainer")), QStringList{"Midge"});
      },
      "okButton");
  EXPECT_EQ(loaderLine(loader(), "sv red").size() + loaderLine(loader(), "sv blue").size(), 8u);
}

TEST_F(TeamBuilderTest, TheButtonsFollowTheMode) {
  withBotOptions([&] {
    // Queries the widget at each call, so the result follows the mode chosen just before.
    const auto enabled = [&](const char* name) { return child<QWidget>(name).isEnabled(); };
    // Deathmatch has no teams, so there is nothing to balance or split, but it can still be
    // filled.
    click("deathMatchModeButton");
    EXPECT_FALSE(enabled("balanceButton"));
    EXPECT_FALSE(enabled("randomTeamsButton"));
    EXPECT_TRUE(enabled("fillButton"));
    typeInto("fillCountSpin", 2);
    click("fillButton");
    EXPECT_EQ(list("deathmatchContainer").count(), 2);
    // Random picks its own bots, so filling by hand and its number are switched off together.
    click("randomModeButton");
    EXPECT_FALSE(enabled("fillButton"));
    EXPECT_FALSE(enabled("fillCountSpin"));
    click("teamPlayModeButton");
    EXPECT_TRUE(enabled("balanceButton"));
    EXPECT_TRUE(enabled("humanStrengthSpin"));
  });
}

TEST_F(TeamBuilderTest, YourStrengthIsKeptAfterOkAndComesBackWhenReopened) {
  withBotOptions(
      [&] {
        click("ctfModeButton");
        typeInto("humanStrengthSpin", 17);
      },
      "okButton");
  // A default of -1 tells a missing entry from a stored strength.
  EXPECT_EQ(profile.GetProfileInt("Players", "HumanStrength", -1), 17);
  // 17 differs from the median of 10, so the value must come from the profile.
  withBotOptions([&] { EXPECT_EQ(child<QSpinBox>("humanStrengthSpin").value(), 17); });
  // A stored strength out of range shows at the nearer end.
  profile.WriteProfileInt("Players", "HumanStrength", 99);
  // 20 is also the sum of a bot with four fives, such as Titan.
  withBotOptions([&] { EXPECT_EQ(child<QSpinBox>("humanStrengthSpin").value(), 20); });
}

TEST_F(TeamBuilderTest, EachTeamShowsItsBotsAndStrengthUnderItsList) {
  profile.WriteProfileInt("Players", "Mode", yirl::kModeCtf);
  storeContainer("PlayersCTFRED", {"Titan", "Brute", "Midge"});
  storeContainer("PlayersCTFBLUE", {"Scout"});
  storeContainer("PlayersTEAM2", {"Dummy"});
  profile.WriteProfileString("PlayersCTF", "Choose Team", "Blue");
  profile.WriteProfileString("PlayersTEAM", "Choose Team", "team4");
  withBotOptions([&] {
    // The human at the median, 10, on blue and on team 4.
    EXPECT_EQ(label("redSummary"), "3 bots: 50");
    // Scout's 10 and the human's 10. "You + 1" counts the bots beside the human, not all the
    // players.
    EXPECT_EQ(label("blueSummary"), "You + 1: 20");
    EXPECT_EQ(label("team1Summary"), "No bots");
    EXPECT_EQ(label("team2Summary"), "1 bot: 4");
    EXPECT_EQ(label("team4Summary"), "You: 10");
    typeInto("humanStrengthSpin", 16);
    // The summary follows the spin box as it is typed into, without waiting for another action: 10
    // + 16.
    EXPECT_EQ(label("blueSummary"), "You + 1: 26");
    pick("ctfTeamList", 1);  // Red
    // Choosing the other team moves the 16 at once: red goes from 50 to 66, and blue is left with
    // Scout's 10.
    EXPECT_EQ(label("redSummary"), "You + 3: 66");
    EXPECT_EQ(label("blueSummary"), "1 bot: 10");
    click("balanceButton");
    // 60 in bots and 16 for the human: 38 a side.
    EXPECT_EQ(label("redSummary"), "You + 2: 38");
    // Titan and Brute, 20 + 18, stand against the human's 16 with Midge and Scout, 12 + 10.
    EXPECT_EQ(label("blueSummary"), "2 bots: 38");
    EXPECT_EQ(label("balanceHint"), "Strengths 38 and 38, the best possible.");
    doubleClickEntry("blueContainer", 0);
    // Titan was in the first row, so Brute's 18 remains.
    EXPECT_EQ(label("blueSummary"), "1 bot: 18");
    EXPECT_EQ(label("balanceHint"), "") << "the hint told of teams that have changed";
  });
}

TEST_F(TeamBuilderTest, AScreenReadersToggleOfAModeOrTeamButtonChoosesItAsAClickDoes) {
  withBotOptions([&] {
    // Goes through the accessibility interface, so no mouse or key event reaches the button; a
    // choice tied to those events alone would be missed.
    const auto toggle = [&](const char* name) {
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&child<QAbstractButton>(name));
      ASSERT_TRUE(button && button->actionInterface()) << name;
      // The action has to be on offer, as a screen reader can only use what the button lists.
      ASSERT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
      button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    // Lists mode and team buttons together in a fixed order, so one comparison covers both the
    // chosen mode and the team each mode remembers.
    const auto pressed = [&] {
      QStringList names;
      for (const char* name : {"deathMatchModeButton", "randomModeButton", "ctfModeButton", "teamPlayModeButton",
                               "redButton", "blueButton", "team1Button", "team2Button", "team3Button", "team4Button"})
        if (checked(name)) names << name;
      return names;
    };
    toggle("ctfModeButton");
    EXPECT_EQ(pressed(), QStringList{"ctfModeButton"});
    EXPECT_EQ(label("modeLabel"), "GameMode: CTF");
    EXPECT_TRUE(child<QPushButton>("balanceButton").isEnabled());
    toggle("ctfModeButton");  // toggling the pressed one keeps it chosen
    EXPECT_EQ(pressed(), QStringList{"ctfModeButton"});
    // A team brings its mode with it: CTF is released and TeamPlay pressed by this single toggle.
    toggle("team3Button");
    EXPECT_EQ(pressed(), (QStringList{"teamPlayModeButton", "team3Button"}));
    EXPECT_EQ(label("modeLabel"), "GameMode: Teamplay");
    toggle("blueButton");
    // Team 3 stays pressed under CTF because each mode keeps its own team; only the mode buttons
    // exclude one another here.
    EXPECT_EQ(pressed(), (QStringList{"ctfModeButton", "blueButton", "team3Button"}));
    toggle("deathMatchModeButton");
    EXPECT_EQ(label("modeLabel"), "GameMode: DeathMatch");
    // The rest of the dialog must follow too: DeathMatch switches balancing off just as it does
    // after a click.
    EXPECT_FALSE(child<QPushButton>("balanceButton").isEnabled());
  });
}

// Fuzz target for the loader.cfg composer: whatever the dialog holds, the
// file is whole lines; the option lines come in their fixed order, each in
// its shape and only under its condition; the block is the current mode's,
// its names are the containers' names in order, and its bots are the count
// the commit reports. The CR LF output is the LF output with a CR before
// each LF.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bots/LoaderCfg.h"
#include "fuzz/FuzzInput.h"

namespace {

using yirl::LoaderInputs;

// Fills the fields one after another from the same stream, so the order of these reads decides
// which byte means what; moving, adding or dropping a read gives a saved input another meaning.
// Once the bytes run out, flags and numbers become 0, lists become empty and each oneOf gives its
// first choice, so short inputs work too.
LoaderInputs inputsFrom(FuzzInput& in) {
  LoaderInputs inputs;
  yirl::BotOptionsFields& f = inputs.fields;
  for (int* state : {&f.HandicapEnable, &f.PingProp, &f.Radio, &f.Chatcentre, &f.Tracking, &f.AllowGrapple,
                     &f.AutoGrapple, &f.Spiderman, &f.GloatGlow, &f.AIM, &f.AllowBotChat, &f.AllowClientCommands,
                     &f.ShowBotConnectInfo, &f.BotAutoSkill, &f.map_change})
    *state = in.state();
  for (int* number : {&inputs.Handicap, &inputs.WeaponTravelSpeed, &inputs.WeaponRepeatSpeed, &inputs.Homing,
                      &inputs.GrappleSpeed, &inputs.FragLimit, &inputs.CaptureLimit, &inputs.TimeLimit,
                      &inputs.velocityIndex, &inputs.botStyleIndex, &inputs.randomBotCount})
    *number = in.number();
  // With six choices, byte 8 picks index 8 % 6 = 2, the text "2"; a byte from 0xF0 up takes a line
  // of the input's own instead. Such a line holds no line break, which linesOf relies on when it
  // cuts the file into lines.
  inputs.globalSkillText = in.oneOf({"0", "1", "2", "-1", "-2", ""});
  const int modes[] = {yirl::kModeDeathMatch, yirl::kModeCtf, yirl::kModeTeamPlay, yirl::kModeRandom};
  // The first byte chooses between a listed mode and an arbitrary int, the second picks among the
  // four. The arbitrary ints are there to reach the default case of checkBlock.
  inputs.mode = in.byte() < 0xF0 ? modes[in.byte() % 4] : in.number();
  inputs.deathmatch = in.lines();
  inputs.red = in.lines();
  inputs.blue = in.lines();
  for (auto& team : inputs.teams) team = in.lines();
  // The lower-case "blue" is a near miss: checkBlock compares exactly and expects no ctfteam line
  // for it. "Team1" below does the same for team play.
  inputs.ctfTeamText = in.oneOf({"Blue", "Red", "NONE", "", "blue"});
  inputs.teamPlayTeamText = in.oneOf({"team1", "team2", "team3", "team4", "NONE", "", "Team1"});
  for (std::string& name : inputs.teamNames) name = in.oneOf({"default", "", "Alpha", "team2"});
  for (std::string& skin : inputs.teamSkins) skin = in.oneOf({"default", "", "kw_red", "kw_blue"});
  return inputs;
}

// Blank lines are kept, since checkBlock expects some: "a\n\n" gives "a" and "". The check on the
// last character also makes the loop end: without a closing line break find would return npos, and
// npos + 1 wraps start back to 0.
std::vector<std::string> linesOf(const std::string& text) {
  check(text.empty() || text.back() == '\n');  // every line ends
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t lf = text.find('\n', start);
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

// Walks the lines front to back, each expected line taking the next one.
class Lines {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool atEnd() const { return at_ == lines_.size(); }
  const std::string& peek() const { return lines_.at(at_); }
  // The end is tested first, so a file that is too short fails the check rather than reading past
  // the vector.
  void expect(const std::string& line) { check(!atEnd() && lines_[at_++] == line); }
  // Only state 1 is told as 1; a state such as 2 or -1, which the input can hold, is expected as
  // 0.
  void expectFlag(std::string_view name, int state) { expect(std::string(name) + (state == 1 ? " 1" : " 0")); }
  void expectNumber(std::string_view name, int value) { expect(std::string(name) + " " + std::to_string(value)); }
  // "<head>" followed by " " and each name, in order.
  void expectNames(const std::string& head, const std::vector<std::string>& names) {
    // Names are matched by their known length, not by splitting at blanks, because a name may be
    // empty or hold blanks itself. For "sv red" with the names "a b" and "", the line is "sv red a
    // b ": taking off the head, " a b" and " " leaves nothing. An empty list leaves the head
    // alone.
    check(!atEnd());
    std::string_view line = lines_[at_++];
    check(line.starts_with(head));
    line.remove_prefix(head.size());
    for (const std::string& name : names) {
      check(line.starts_with(" " + name));
      line.remove_prefix(name.size() + 1);
    }
    check(line.empty());
  }

 private:
  std::vector<std::string> lines_;
  size_t at_ = 0;
};

// Takes the option lines from the shared cursor and leaves it at the first line of the block, so
// it has to run before checkBlock.
void checkOptionLines(Lines& lines, const LoaderInputs& in, const std::string& player) {
  const yirl::BotOptionsFields& f = in.fields;
  // Tested against 0, unlike the flags that go through expectFlag: a state of 2 counts as on here,
  // and likewise for PingProp and map_change.
  if (f.HandicapEnable != 0) {
    lines.expect("internet_play 1");
    if (f.PingProp != 0) {
      lines.expect("ping_prop_adv 1");
    } else {
      lines.expect("ping_prop_adv 0");
      lines.expectNumber("handicap", in.Handicap);
      lines.expectNumber("weapon_repeat_speed", in.WeaponRepeatSpeed);
      lines.expectNumber("weapon_travel_speed", in.WeaponTravelSpeed);
      lines.expectNumber("weapon_homing", in.Homing);
      lines.expectNumber("grapple_speed", in.GrappleSpeed);
    }
  }
  lines.expect("name " + player);
  lines.expectFlag("radio", f.Radio);
  lines.expectFlag("chatcentre", f.Chatcentre);
  // Expected in every file, so grapple_speed comes twice when the handicap lines above are written
  // too.
  lines.expectNumber("grapple_speed", in.GrappleSpeed);
  // The two states differ in the word as well as the digit.
  lines.expect(f.Tracking == 1 ? "camera 1" : "cam 0");
  lines.expectFlag("bot_grapple", f.AllowGrapple);
  lines.expectFlag("auto_grapple", f.AutoGrapple);
  lines.expectFlag("bot_spiderman", f.Spiderman);
  lines.expectNumber("bot_velocity", in.velocityIndex);
  lines.expectFlag("bot_gloat_glow", f.GloatGlow);
  lines.expectFlag("bot_aim", f.AIM);
  lines.expect("bot_skill " + in.globalSkillText);
  lines.expectNumber("bot_mode", in.botStyleIndex);
  lines.expectFlag("bot_chat", f.AllowBotChat);
  lines.expectFlag("client_commands", f.AllowClientCommands);
  lines.expectFlag("show_banner", f.ShowBotConnectInfo);
  lines.expectFlag("bot_dynamic", f.BotAutoSkill);
  if (f.map_change != 0) {
    lines.expect("map_change 1");
    lines.expectNumber("fraglimit", in.FragLimit);
    lines.expectNumber("capturelimit", in.CaptureLimit);
    lines.expectNumber("timelimit", in.TimeLimit);
  } else {
    lines.expect("map_change 0");
  }
}

// The block's bots, counted from the names it lists.
int checkBlock(Lines& lines, const LoaderInputs& in, const std::string& player) {
  // Each case takes the block's lines and returns its bots, which fuzzOne compares with
  // loadedPlayerCount. The player's own line is not counted.
  switch (in.mode) {
    case yirl::kModeRandom:
      // A count of zero or less writes no line at all, whereas the list modes below write their
      // heads even for empty lists.
      if (in.randomBotCount <= 0) return 0;
      lines.expectNumber("sv bnum", in.randomBotCount);
      return in.randomBotCount;
    case yirl::kModeDeathMatch:
      lines.expectNames("sv bload", in.deathmatch);
      return static_cast<int>(in.deathmatch.size());
    case yirl::kModeCtf:
      lines.expectNames("sv red", in.red);
      lines.expectNames("sv blue", in.blue);
      if (in.ctfTeamText == "Red" || in.ctfTeamText == "Blue")
        lines.expect(in.ctfTeamText == "Red" ? "ctfteam red" : "ctfteam blue");
      return static_cast<int>(in.red.size() + in.blue.size());
    case yirl::kModeTeamPlay: {
      const auto names = yirl::teamPlayNames(in);
      const auto skins = yirl::teamPlaySkins(in);
      int bots = 0;
      lines.expect("");
      for (size_t k = 0; k < 4; ++k) {
        // Asked of all four teams, including those without bots, since the player's line may still
        // need the name.
        check(!names[k].empty());
        if (in.teams[k].empty()) continue;
        lines.expectNames("sv team " + names[k], in.teams[k]);
        bots += static_cast<int>(in.teams[k].size());
      }
      const std::array<std::string, 4> codes = {"team1", "team2", "team3", "team4"};
      // The team is chosen by its fixed code but written by its name, and the codes differ, so at
      // most one pass gets beyond the comparison.
      for (size_t k = 0; k < 4; ++k) {
        if (in.teamPlayTeamText != codes[k]) continue;
        lines.expect("");
        lines.expect("sv team " + names[k] + " " + player);
      }
      for (size_t k = 0; k < 4; ++k) {
        const bool playing = !in.teams[k].empty() || in.teamPlayTeamText == codes[k];
        // A team with neither bots nor the player must have the skin "default", and so gets no
        // teamskin line.
        check(playing || skins[k] == "default");
        if (skins[k] != "default") lines.expect("sv teamskin " + names[k] + " " + skins[k]);
      }
      lines.expect("");
      return bots;
    }
    // A mode outside the four adds no lines and no bots; the end check in fuzzOne then requires
    // the file to stop after the options.
    default:
      return 0;
  }
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const std::string player = in.line();
  const LoaderInputs inputs = inputsFrom(in);
  const std::string lf = yirl::composeLoaderCfg(inputs, player, yirl::LineEnd::Lf);
  std::string crlf = yirl::composeLoaderCfg(inputs, player, yirl::LineEnd::CrLf);
  // Erasing the CR moves its LF one place down, so the unchanged position already points past it:
  // in "a\r\nb" the LF is found at 2, the erase leaves "a\nb", and 2 is now the "b". The search
  // goes on from there without meeting the same LF twice.
  for (size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos;) {
    check(at > 0 && crlf[at - 1] == '\r');
    crlf.erase(at - 1, 1);
  }
  check(crlf == lf);

  Lines lines(linesOf(lf));
  checkOptionLines(lines, inputs, player);
  check(checkBlock(lines, inputs, player) == yirl::loadedPlayerCount(inputs));
  // Without this, extra lines after the block would go unnoticed, as the expectations look only at
  // the lines they take.
  check(lines.atEnd());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}

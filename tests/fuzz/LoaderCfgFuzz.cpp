// Fuzz target for the loader.cfg composer: whatever the dialog holds, the
// file is whole lines; the option lines come in their fixed order, each in
// its shape and only under its condition; the block is the current mode's,
// its names are the containers' names in order, and its bots are the count
// the commit reports. The CR LF output is the LF output with a CR before
// each LF. Every text comes from hostile bytes now and then: no name, team
// name or skin brings a control character into the file.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bots/LoaderCfg.h"
#include "fuzz/FuzzInput.h"

namespace {

using yirl::LoaderInputs;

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
  inputs.globalSkillText = in.oneOf({"0", "1", "2", "-1", "-2", "", "1\nquit"});
  const int modes[] = {yirl::kModeDeathMatch, yirl::kModeCtf, yirl::kModeTeamPlay, yirl::kModeRandom};
  inputs.mode = in.byte() < 0xF0 ? modes[in.byte() % 4] : in.number();
  inputs.deathmatch = in.lines();
  inputs.red = in.lines();
  inputs.blue = in.lines();
  for (auto& team : inputs.teams) team = in.lines();
  inputs.ctfTeamText = in.oneOf({"Blue", "Red", "NONE", "", "blue"});
  inputs.teamPlayTeamText = in.oneOf({"team1", "team2", "team3", "team4", "NONE", "", "Team1"});
  for (std::string& name : inputs.teamNames)
    name = in.byte() < 0x80 ? in.oneOf({"default", "", "Alpha", "team2", "default\r"}) : in.line();
  for (std::string& skin : inputs.teamSkins)
    skin = in.byte() < 0x80 ? in.oneOf({"default", "", "kw_red", "kw_blue", "kw_red\n"}) : in.line();
  return inputs;
}

// What the file may hold of a text: its bytes without the control ones.
std::string printable(std::string text) {
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return text;
}

std::vector<std::string> printable(std::vector<std::string> texts) {
  for (std::string& text : texts) text = printable(std::move(text));
  return texts;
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

void checkOptionLines(Lines& lines, const LoaderInputs& in, const std::string& player) {
  const yirl::BotOptionsFields& f = in.fields;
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
  lines.expectNumber("grapple_speed", in.GrappleSpeed);
  lines.expect(f.Tracking == 1 ? "camera 1" : "cam 0");
  lines.expectFlag("bot_grapple", f.AllowGrapple);
  lines.expectFlag("auto_grapple", f.AutoGrapple);
  lines.expectFlag("bot_spiderman", f.Spiderman);
  lines.expectNumber("bot_velocity", in.velocityIndex);
  lines.expectFlag("bot_gloat_glow", f.GloatGlow);
  lines.expectFlag("bot_aim", f.AIM);
  lines.expect("bot_skill " + printable(in.globalSkillText));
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
  switch (in.mode) {
    case yirl::kModeRandom:
      if (in.randomBotCount <= 0) return 0;
      lines.expectNumber("sv bnum", in.randomBotCount);
      return in.randomBotCount;
    case yirl::kModeDeathMatch:
      lines.expectNames("sv bload", printable(in.deathmatch));
      return static_cast<int>(in.deathmatch.size());
    case yirl::kModeCtf:
      lines.expectNames("sv red", printable(in.red));
      lines.expectNames("sv blue", printable(in.blue));
      if (in.ctfTeamText == "Red" || in.ctfTeamText == "Blue")
        lines.expect(in.ctfTeamText == "Red" ? "ctfteam red" : "ctfteam blue");
      return static_cast<int>(in.red.size() + in.blue.size());
    case yirl::kModeTeamPlay: {
      const std::array<std::string, 4> codes = {"team1", "team2", "team3", "team4"};
      // A team is named as typed, "default" or nothing giving its code; a
      // team that plays wears the skin chosen, unless none or "default" is.
      std::array<std::string, 4> names, skins;
      for (size_t k = 0; k < 4; ++k) {
        const std::string typed = printable(in.teamNames[k]), chosen = printable(in.teamSkins[k]);
        names[k] = typed.empty() || typed == "default" ? codes[k] : typed;
        const bool playing = !in.teams[k].empty() || in.teamPlayTeamText == codes[k];
        skins[k] = playing && !chosen.empty() ? chosen : "default";
      }
      int bots = 0;
      lines.expect("");
      for (size_t k = 0; k < 4; ++k) {
        check(!names[k].empty());
        if (in.teams[k].empty()) continue;
        lines.expectNames("sv team " + names[k], printable(in.teams[k]));
        bots += static_cast<int>(in.teams[k].size());
      }
      for (size_t k = 0; k < 4; ++k) {
        if (in.teamPlayTeamText != codes[k]) continue;
        lines.expect("");
        lines.expect("sv team " + names[k] + " " + player);
      }
      for (size_t k = 0; k < 4; ++k) {
        if (skins[k] != "default") lines.expect("sv teamskin " + names[k] + " " + skins[k]);
      }
      lines.expect("");
      return bots;
    }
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
  for (size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos;) {
    check(at > 0 && crlf[at - 1] == '\r');
    crlf.erase(at - 1, 1);
  }
  check(crlf == lf);

  for (const char c : lf) check(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F));
  Lines lines(linesOf(lf));
  checkOptionLines(lines, inputs, printable(player));
  check(checkBlock(lines, inputs, printable(player)) == yirl::loadedPlayerCount(inputs));
  check(lines.atEnd());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}

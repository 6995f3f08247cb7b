/*
 * Builds the text of loader.cfg from a snapshot of the options, and holds the naming, skin and
 * counting rules that the commit shares. composeLoaderCfg cleans the inputs, writes the option
 * lines, appends the block of the current mode and converts the line ends last. Up to that last
 * step all text uses a bare "\n". Team names, skins and bot lists are matched by the same index, 0
 * to 3.
 */
#include "bots/LoaderCfg.h"

namespace yirl {
namespace {

// Serves twice: as the texts the human team choice is compared with, and as the names of teams
// left unnamed. The index is the team's index in the inputs' arrays.
constexpr std::array<std::string_view, 4> kTeamCodes = {"team1", "team2", "team3", "team4"};
constexpr std::string_view kDefault = "default";

// Most check boxes count only when their state is exactly 1; "Allow
// Features", "Ping Pelative" and "Map Rotating" count when it is not 0.
bool isOn(int state) { return state == 1; }
// Differs from isOn for values other than 0 and 1: a state of 2 is set but not on.
bool isSet(int state) { return state != 0; }

std::string flagLine(std::string_view name, int state) { return std::string(name) + (isOn(state) ? " 1\n" : " 0\n"); }

std::string numberLine(std::string_view name, int value) {
  return std::string(name) + " " + std::to_string(value) + "\n";
}

// The team that the TeamPlay human team choice names: 0 to 3, or -1.
int humanTeam(const LoaderInputs& inputs) {
  // The comparison is exact, including case; "NONE" and an empty choice match nothing and give -1.
  for (size_t k = 0; k < kTeamCodes.size(); ++k)
    if (inputs.teamPlayTeamText == kTeamCodes[k]) return static_cast<int>(k);
  return -1;
}

void appendNames(std::string& text, const std::vector<std::string>& names) {
  for (const std::string& name : names) text += " " + name;
}

void cleanNames(std::vector<std::string>& names) {
  for (std::string& name : names) name = withoutControlCharacters(name);
}

std::string optionLines(const LoaderInputs& in, std::string_view playerName) {
  const BotOptionsFields& f = in.fields;
  std::string text;
  if (isSet(f.HandicapEnable)) {
    text += "internet_play 1\n";
    // The proportional setting takes the place of the manual values, so the handicap, speed and
    // homing lines are written when it is off.
    if (isSet(f.PingProp)) {
      text += "ping_prop_adv 1\n";
    } else {
      text += "ping_prop_adv 0\n";
      text += numberLine("handicap", in.Handicap);
      text += numberLine("weapon_repeat_speed", in.WeaponRepeatSpeed);
      text += numberLine("weapon_travel_speed", in.WeaponTravelSpeed);
      text += numberLine("weapon_homing", in.Homing);
      text += numberLine("grapple_speed", in.GrappleSpeed);
    }
  }
  text += "name " + std::string(playerName) + "\n";
  text += flagLine("radio", f.Radio);
  text += flagLine("chatcentre", f.Chatcentre);
  // Written a second time, whatever "Allow Features" says: the mod reads it here.
  text += numberLine("grapple_speed", in.GrappleSpeed);
  text += isOn(f.Tracking) ? "camera 1\n" : "cam 0\n";
  text += flagLine("bot_grapple", f.AllowGrapple);
  text += flagLine("auto_grapple", f.AutoGrapple);
  text += flagLine("bot_spiderman", f.Spiderman);
  text += numberLine("bot_velocity", in.velocityIndex);
  text += flagLine("bot_gloat_glow", f.GloatGlow);
  text += flagLine("bot_aim", f.AIM);
  text += "bot_skill " + in.globalSkillText + "\n";
  text += numberLine("bot_mode", in.botStyleIndex);
  text += flagLine("bot_chat", f.AllowBotChat);
  text += flagLine("client_commands", f.AllowClientCommands);
  text += flagLine("show_banner", f.ShowBotConnectInfo);
  text += flagLine("bot_dynamic", f.BotAutoSkill);
  // The three limits are written together with map rotation; without it the script does not
  // mention them.
  if (isSet(f.map_change)) {
    text += "map_change 1\n";
    text += numberLine("fraglimit", in.FragLimit);
    text += numberLine("capturelimit", in.CaptureLimit);
    text += numberLine("timelimit", in.TimeLimit);
  } else {
    text += "map_change 0\n";
  }
  return text;
}

std::string deathMatchBlock(const LoaderInputs& in) {
  // Two bots named A and B give "sv bload A B"; with no bots the bare command is still written.
  std::string text = "sv bload";
  appendNames(text, in.deathmatch);
  return text + "\n";
}

std::string ctfBlock(const LoaderInputs& in) {
  // The last line stays open while pieces are added, each starting with its own "\n", and the
  // return closes it. With red A, blue B and the choice "Red" the lines are "sv red A", "sv blue
  // B" and "ctfteam red".
  std::string text = "sv red";
  appendNames(text, in.red);
  text += "\nsv blue";
  appendNames(text, in.blue);
  if (in.ctfTeamText == "Red") text += "\nctfteam red";
  if (in.ctfTeamText == "Blue") text += "\nctfteam blue";
  return text + "\n";
}

std::string teamPlayBlock(const LoaderInputs& in, std::string_view playerName) {
  const auto names = teamPlayNames(in);
  const auto skins = teamPlaySkins(in);
  std::string text;
  for (size_t k = 0; k < names.size(); ++k) {
    // A team without bots gets no line here, but its index still counts, so later teams keep their
    // own names.
    if (in.teams[k].empty()) continue;
    text += "\nsv team " + names[k];
    appendNames(text, in.teams[k]);
  }
  text += "\n";
  // The human joins by the team's final name, not its code, and may be alone in a team without
  // bots.
  if (const int human = humanTeam(in); human >= 0)
    text += "\nsv team " + names[human] + " " + std::string(playerName) + "\n";
  // teamPlaySkins has already reset teams that do not play to "default", so they get no skin line.
  for (size_t k = 0; k < skins.size(); ++k)
    if (skins[k] != kDefault) text += "sv teamskin " + names[k] + " " + skins[k] + "\n";
  return text + "\n";
}

}  // namespace

std::array<std::string, 4> teamPlayNames(const LoaderInputs& inputs) {
  std::array<std::string, 4> names;
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string& typed = inputs.teamNames[k];
    // Typed names "", "default", "Reds" and "" become "team1", "team2", "Reds" and "team4".
    names[k] = typed.empty() || typed == kDefault ? std::string(kTeamCodes[k]) : typed;
  }
  return names;
}

std::array<std::string, 4> teamPlaySkins(const LoaderInputs& inputs) {
  const int human = humanTeam(inputs);
  std::array<std::string, 4> skins;
  for (size_t k = 0; k < skins.size(); ++k) {
    const std::string& chosen = inputs.teamSkins[k];
    // The human's team counts as playing even with no bots, so its chosen skin is kept.
    const bool playing = !inputs.teams[k].empty() || human == static_cast<int>(k);
    skins[k] = !playing || chosen.empty() ? std::string(kDefault) : chosen;
  }
  return skins;
}

int loadedPlayerCount(const LoaderInputs& inputs) {
  switch (inputs.mode) {
    case kModeRandom:
      // A list without a selection gives -1, which counts as no bots; composeLoaderCfg likewise
      // leaves out "sv bnum" unless the count is above 0.
      return inputs.randomBotCount > 0 ? inputs.randomBotCount : 0;
    case kModeDeathMatch:
      return static_cast<int>(inputs.deathmatch.size());
    case kModeCtf:
      return static_cast<int>(inputs.red.size() + inputs.blue.size());
    case kModeTeamPlay: {
      // Bots alone are counted; the human's own place in a team adds nothing.
      size_t count = 0;
      for (const auto& team : inputs.teams) count += team.size();
      return static_cast<int>(count);
    }
    default:
      return 0;
  }
}

std::string withoutControlCharacters(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  // The cast matters where char is signed: a byte such as 0xE9 would be negative, compare below
  // 0x20 and be dropped. Spaces are kept.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
  return clean;
}

// Takes a copy, so the caller's inputs stay as they were. The two human team choices are not
// cleaned, as the script builder compares them and does not write them out.
LoaderInputs withOneLineNames(LoaderInputs in) {
  for (std::vector<std::string>* names : {&in.deathmatch, &in.red, &in.blue}) cleanNames(*names);
  for (std::vector<std::string>& team : in.teams) cleanNames(team);
  for (std::string& name : in.teamNames) name = withoutControlCharacters(name);
  for (std::string& skin : in.teamSkins) skin = withoutControlCharacters(skin);
  in.globalSkillText = withoutControlCharacters(in.globalSkillText);
  return in;
}

std::string composeLoaderCfg(const LoaderInputs& raw, std::string_view rawPlayerName, LineEnd lineEnd) {
  // The commit passes names already cleaned, and cleaning them again changes nothing; other
  // callers get the same protection from line breaks. The player name comes separately and is
  // cleaned on its own.
  const LoaderInputs inputs = withOneLineNames(raw);
  const std::string cleanPlayerName = withoutControlCharacters(rawPlayerName);
  const std::string_view playerName = cleanPlayerName;
  std::string text = optionLines(inputs, playerName);
  switch (inputs.mode) {
    case kModeRandom:
      if (inputs.randomBotCount > 0) text += numberLine("sv bnum", inputs.randomBotCount);
      break;
    case kModeDeathMatch:
      text += deathMatchBlock(inputs);
      break;
    case kModeCtf:
      text += ctfBlock(inputs);
      break;
    case kModeTeamPlay:
      text += teamPlayBlock(inputs, playerName);
      break;
    default:
      break;
  }
  return withLineEnds(std::move(text), lineEnd);
}

std::string withLineEnds(std::string text, LineEnd lineEnd) {
  if (lineEnd == LineEnd::Lf) return text;
  std::string converted;
  converted.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    // Expects bare "\n": a "\r\n" would come out as "\r\r\n". Composed text holds no "\r", since
    // cleaning removed it from the names.
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

}  // namespace yirl

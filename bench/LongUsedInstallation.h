// A Quake II folder and a profile as a long-used installation leaves them:
// 200 custom maps and every player container full with 499 bots. Made in a
// folder of its own under the system's temporary directory, removed with
// the object.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bots/BotOptionsCommit.h"
#include "maps/CustomMaps.h"
#include "settings/Profile.h"
#include "settings/ProfileBatch.h"

namespace bench {

inline constexpr int kFullContainer = 499;  // as many bots as a roster lists
inline constexpr int kCustomMaps = 200;

inline std::vector<std::string> botNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("Bot" + std::to_string(i));
  return names;
}

class LongUsedInstallation {
 public:
  explicit LongUsedInstallation(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / ("yirl-bench-" + name + "-" + std::to_string(::getpid()))),
        profile_((std::filesystem::create_directories(folder_ / "yir"), (folder_ / "yirl.ini").string())) {
    yirl::ProfileBatch batch(profile_);
    profile_.WriteProfileString("Setup", "Q2PATH", folder_.string());
    profile_.WriteProfileString("Setup", "ClientName", "Ranger");
    for (int i = 0; i < kCustomMaps; ++i) yirl::addCustomMap(profile_, "custom" + std::to_string(i), i % 2 == 0);
    yirl::LoaderInputs full;
    full.deathmatch = full.red = full.blue = botNames(kFullContainer);
    full.teams.fill(full.deathmatch);
    for (int mode : {yirl::kModeCtf, yirl::kModeTeamPlay, yirl::kModeDeathMatch}) {
      full.mode = mode;
      yirl::commitBotOptions(profile_, full);
    }
  }
  ~LongUsedInstallation() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  LongUsedInstallation(const LongUsedInstallation&) = delete;
  LongUsedInstallation& operator=(const LongUsedInstallation&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  yirl::Profile& profile() { return profile_; }

 private:
  std::filesystem::path folder_;
  yirl::Profile profile_;
};

}  // namespace bench

// What a launch does once the plan is made, for the launch button and for a
// launch from a terminal alike: write cmd.BAT and, beside it, cmd.sh, then
// start the game and remember the server it joins.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "launch/LaunchPlan.h"
#include "ui/AppContext.h"
#include "ui/platform/EngineProcess.h"

// Hears each problem as the text the user reads.
using LaunchProblemTeller = std::function<void(const QString& text)>;

struct LaunchOutcome {
  bool written = false;  // cmd.BAT holds the plan's command line
  bool started = false;
  std::unique_ptr<EngineProcess> engine;  // the started engine, to follow or let go
};

// Starts the game only when `start` is set and cmd.BAT was written. A cmd.sh
// that cannot be written is told and the launch goes on.
LaunchOutcome writeAndStartGame(AppContext& context, const std::string& q2Folder, const yirl::LaunchPlan& plan,
                                bool start, const LaunchProblemTeller& tell);

// What a launch does once the plan is made, for the launch button and for a
// launch from a terminal alike: write cmd.BAT and, beside it, cmd.sh, hand
// the engine its passwords, then start the game and remember the server it
// joins.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "launch/LaunchPlan.h"
#include "launch/PasswordFile.h"
#include "ui/AppContext.h"
#include "ui/platform/EngineProcess.h"

// Hears each problem as the text the user reads.
using LaunchProblemTeller = std::function<void(const QString& text)>;

// What the engine gets in the password file, never on a command line: a
// join's password, or the passwords of the dedicated server it hosts.
struct LaunchPasswords {
  std::optional<std::string> join;
  yirl::ServerPasswords hosted;
  bool empty() const { return !join && hosted.empty(); }
};

// Whether the plan starts a dedicated server rather than joining one.
bool hostsServer(const yirl::Profile& profile, const yirl::LaunchPlan& plan);
// The hosted server's passwords when the plan hosts one, else none. A YIRL
// started for one launch knows only the remembered ones.
LaunchPasswords hostedPasswordsFor(const AppContext& context, const yirl::LaunchPlan& plan);

struct LaunchOutcome {
  bool written = false;  // cmd.BAT holds the plan's command line
  bool started = false;
  std::unique_ptr<EngineProcess> engine;  // the started engine, to follow or let go
  // The engine was handed the password file: its follower removes it once read.
  bool passwordFile = false;
};

// Starts the game only when `start` is set and cmd.BAT was written. A cmd.sh
// that cannot be written is told and the launch goes on. Passwords go into
// the password file, whose +exec only the started arguments get; a file that
// cannot be written stops the launch, and the file is removed again when
// the start fails.
LaunchOutcome writeAndStartGame(AppContext& context, const std::string& q2Folder, const yirl::LaunchPlan& plan,
                                bool start, const LaunchProblemTeller& tell, const LaunchPasswords& passwords = {});

// Removes the password file, telling when it stays: it holds a password as
// plain text.
void removePasswordFile(const std::string& q2Folder, const LaunchProblemTeller& tell);

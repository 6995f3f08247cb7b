// Running the game settings from the main window: load them from the
// profile, let the user change them, store them when confirmed.
#pragma once

#include <optional>

#include "launch/PasswordFile.h"
#include "net/ServerAnswer.h"
#include "ui/AppContext.h"

class QWidget;

// True when the user confirmed with OK (the settings are then stored);
// on Cancel nothing is stored. The caller refreshes its launch caption.
// When the user asked a server, `lastAnswer` gets what it said, confirmed
// or not: the answer is news about the server, not a setting.
bool runGameOptions(AppContext& context, QWidget* owner, std::optional<yirl::ServerAnswer>* lastAnswer = nullptr);

// The hosted server's passwords, as the game settings last kept them.
yirl::ServerPasswords hostedServerPasswords(const AppContext& context);

// Running the bot options from the main dialog.
#pragma once

#include <optional>

#include "bots/BotOptionsFields.h"

struct AppContext;
class QWidget;

// Loads the dialog's fields and runs it (its OK writes loader.cfg and counts
// the bots). The confirmed fields, or nothing after Cancel.
std::optional<yirl::BotOptionsFields> runBotOptions(AppContext& context, QWidget* owner);

// After a confirmed run: the bot limit question, then the fields and the bot
// fragment stored.
void confirmBotOptions(AppContext& context, QWidget* owner, yirl::BotOptionsFields fields);

// Running the bot options from the main dialog.
#pragma once

struct AppContext;
class QWidget;

// Loads the dialog's fields, runs it, and stores the fields when the user
// confirmed. True after a confirmed run.
bool runBotOptions(AppContext& context, QWidget* owner);

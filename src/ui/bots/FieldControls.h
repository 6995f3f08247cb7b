// The bot options' data exchange: every field of BotOptionsFields that the
// dialog shows has a check box or a list named after it ("Vwep",
// "MaxBots"), so one loop copies the fields into the controls and back.
#pragma once

#include "bots/BotOptionsFields.h"

class QWidget;

// A check box is checked for any value but 0; a list position outside the
// list leaves it without a selection.
void showFields(QWidget& dialog, const yirl::BotOptionsFields& fields);
// Fields without a control (BotFreeClients) keep the value they have.
void readFields(const QWidget& dialog, yirl::BotOptionsFields& fields);

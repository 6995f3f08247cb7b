// Writing bots.cfg: the layout of a bot's line, and the rewrite that replaces
// or drops one bot's lines while every other line keeps its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roster/BotRecord.h"

namespace yirl {

// The record's line without its line end: the name padded to 16 characters
// and followed by at least one space, a space, "model/skin" right-aligned in
// 24 characters, then each value as a space and 2 right-aligned characters.
std::string writtenBotLine(const BotRecord& record);

// The record of a newly added bot: model "female", skin "kw_white", values 1.
BotRecord newBotRecord(std::string_view name);

// The roster with every line whose first word equals `name` ignoring case
// replaced by `replacementLine` (keeping that line's own line end; an
// unterminated last line gets the roster's), or left out when there is no
// replacement. An empty name matches no line, nor does the line that holds
// the "[BOTS]" header or any line before it.
std::string rewriteBotLines(std::string_view roster, std::string_view name,
                            const std::optional<std::string>& replacementLine);

// The first words of the lines a rewrite could take for a bot's (every
// line but the "[BOTS]" header's and those before it), in order: the names
// a new bot must not have.
std::vector<std::string> botLineNames(std::string_view roster);

// The roster with `line` appended on a line of its own: a last line without
// a line end is ended first. Line ends follow the roster's own style. An
// empty roster gets the "[BOTS]" header line first.
std::string appendBotLine(std::string_view roster, std::string_view line);

}  // namespace yirl

// The mod's bot loader script, loader.cfg: the option lines, then the block
// of the game mode that is current. Composed from a snapshot of the bot
// options, so every form can be produced and checked without the dialog.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "bots/LoaderInputs.h"

namespace yirl {

enum class LineEnd { Lf, CrLf };

// New files take the line end of the system they are written on.
#ifdef _WIN32
inline constexpr LineEnd kPlatformLineEnd = LineEnd::CrLf;
#else
inline constexpr LineEnd kPlatformLineEnd = LineEnd::Lf;
#endif

// The whole text of loader.cfg. `playerName` is "Setup"/ClientName (the
// caller applies its default "player"). No text of the inputs brings a
// control character into it (withoutControlCharacters).
std::string composeLoaderCfg(const LoaderInputs& inputs, std::string_view playerName,
                             LineEnd lineEnd = kPlatformLineEnd);

// The bots the inputs bring into the game: the random count, or the sizes
// of the current mode's containers.
int loadedPlayerCount(const LoaderInputs& inputs);

// Team k's name after the default rule: an empty name or "default" becomes
// "team1" to "team4".
std::array<std::string, 4> teamPlayNames(const LoaderInputs& inputs);

// Team k's skin after the skin rule: "default" for a team without bots that
// is not the human player's, and for an empty or "default" choice; else the
// chosen skin, which gets its "sv teamskin" line.
std::array<std::string, 4> teamPlaySkins(const LoaderInputs& inputs);

// The text without its control characters (line breaks, tabs, 0x7F): what
// loader.cfg may hold of a name, a team name or a skin, since the mod reads
// a line of it as one command and a blank as the end of a name.
std::string withoutControlCharacters(std::string_view text);

// The inputs with every name, team name and skin as withoutControlCharacters
// gives it: what the commit stores is what loader.cfg says.
LoaderInputs withOneLineNames(LoaderInputs inputs);

// Replaces every "\n" with the line end asked for.
std::string withLineEnds(std::string text, LineEnd lineEnd);

}  // namespace yirl

// The setup store as the program uses it: setup names that differ only in
// letter case by Unicode's rules ("Über" and "über", "ΣΟΦΊΑ" and "σοφία") are
// one setup, for the lookup of --setup NAME and the row alike.
#pragma once

#include <string>
#include <string_view>

#include "settings/Profile.h"
#include "setups/SetupStore.h"

// Unicode's case folding (Qt's) of a name that is UTF-8 text; a name that is
// not (a Linux file name can be any bytes) has only its ASCII letters folded.
std::string foldSetupNameCase(std::string_view name);

// The setups beside the profile, named by foldSetupNameCase.
yirl::SetupStore setupStoreOf(const yirl::Profile& profile);

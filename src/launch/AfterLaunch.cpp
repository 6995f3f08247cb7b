/*
 * Stores the keep-open choice in the profile as 1 or 0; reading takes a missing key as 0.
 */
#include "launch/AfterLaunch.h"

namespace yirl {

bool keepOpenAfterLaunch(const Profile& profile) {
  return profile.GetProfileInt(kKeepOpenSection, kKeepOpenKey, 0) != 0;
}

bool storeKeepOpenAfterLaunch(Profile& profile, bool keepOpen) {
  return profile.WriteProfileInt(kKeepOpenSection, kKeepOpenKey, keepOpen ? 1 : 0);
}

}  // namespace yirl

#include "settings/ProfileReadSession.h"

#include "settings/Profile.h"

namespace yirl {

ProfileReadSession::ProfileReadSession(const Profile& profile) : profile_(profile) { ++profile_.session_.open; }

ProfileReadSession::~ProfileReadSession() {
  Profile::ReadSession& session = profile_.session_;
  if (--session.open > 0) return;
  // Reads go to the file again; the copy is not kept.
  session = {};
}

}  // namespace yirl

#include "settings/ProfileBatch.h"

#include "settings/Profile.h"

namespace yirl {

ProfileBatch::ProfileBatch(Profile& profile) : profile_(profile) { ++profile_.pending_.openBatches; }

ProfileBatch::~ProfileBatch() { commit(); }

bool ProfileBatch::commit() {
  if (ended_) return result_;
  ended_ = true;
  Profile::PendingWrites& pending = profile_.pending_;
  if (--pending.openBatches > 0) return result_;
  // Reads go to the file again from here on, whatever the store's outcome.
  const std::vector<ini::Change> changes = std::move(pending.changes);
  pending = {};
  result_ = profile_.store(changes);
  return result_;
}

void ProfileBatch::discard() {
  if (ended_) return;
  ended_ = true;
  Profile::PendingWrites& pending = profile_.pending_;
  if (--pending.openBatches > 0) return;
  pending = {};
}

}  // namespace yirl

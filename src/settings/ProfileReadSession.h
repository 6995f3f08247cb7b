// Many profile reads from one reading of the file: while a session is open
// on a Profile, its reads answer from the file as the session's first read
// found it, parsed once, together with this Profile's own writes (its
// batches' values, and a store's result, after which the file is read
// again). Another process's later writes reach the next session, so a
// session spans one sequence of reads, such as a dialog's opening. A session
// opened while another is open on the same Profile joins it.
#pragma once

namespace yirl {

class Profile;

class ProfileReadSession {
 public:
  explicit ProfileReadSession(const Profile& profile);
  ~ProfileReadSession();
  ProfileReadSession(const ProfileReadSession&) = delete;
  ProfileReadSession& operator=(const ProfileReadSession&) = delete;

 private:
  const Profile& profile_;
};

}  // namespace yirl

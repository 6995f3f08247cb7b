// Many profile writes stored as one: while a batch is open on a Profile, its
// WriteProfileString and WriteProfileInt keep their values in memory (reads on
// that Profile see them), and commit() stores them all under one lock, with
// one read, one atomic replacement and one flush of the file. Another process
// never loses its keys to a batch, and a crash leaves the old file or the
// new one. A batch opened while another is open on the same Profile joins it:
// everything is stored when the outermost one ends.
#pragma once

namespace yirl {

class Profile;

class ProfileBatch {
 public:
  explicit ProfileBatch(Profile& profile);
  // Commits if commit() was not called.
  ~ProfileBatch();
  ProfileBatch(const ProfileBatch&) = delete;
  ProfileBatch& operator=(const ProfileBatch&) = delete;

  // Ends this batch. The outermost one stores every change in order and
  // returns false when the file cannot be written (the Profile's failure
  // handler hears of it, once); a joined one leaves its changes to the outer
  // one and returns true. Later calls return the first call's result.
  bool commit();

  // Ends this batch without storing its changes: reads see the file again.
  // For trying out what a set of writes would give (a setup's command line)
  // without keeping them. Only the outermost batch may discard; a joined one
  // leaves every change to the outer one.
  void discard();

 private:
  Profile& profile_;
  bool ended_ = false;
  bool result_ = true;
};

}  // namespace yirl

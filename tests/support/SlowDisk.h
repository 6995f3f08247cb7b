// Holds the scans of a test as a slow disk would: a scan made by hold()
// waits until release() (5 s at most) before it reads. Released at the
// latest when it goes, so a failed expectation never leaves a scan waiting.
#pragma once

#include <chrono>
#include <future>

class SlowDisk {
 public:
  SlowDisk() = default;
  SlowDisk(const SlowDisk&) = delete;
  SlowDisk& operator=(const SlowDisk&) = delete;
  ~SlowDisk() { release(); }

  template <typename Scan>
  auto hold(Scan scan) const {
    return [read = read_, scan](const auto&... arguments) {
      read.wait_for(std::chrono::seconds(5));
      return scan(arguments...);
    };
  }

  void release() {
    if (released_) return;
    disk_.set_value();
    released_ = true;
  }

 private:
  std::promise<void> disk_;
  std::shared_future<void> read_ = disk_.get_future().share();
  bool released_ = false;
};

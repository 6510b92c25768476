// The single-instance check of the desktop program: an exclusive flock on a
// lock file. The kernel drops the lock when the holding process ends in any
// way (also SIGKILL), so the lock can never go stale.
#pragma once

#include <string>

namespace kotobi {

class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  enum class Result { Acquired, HeldElsewhere, Failed };
  // Takes the lock on `path` (created when missing). HeldElsewhere when
  // another process (or another InstanceLock) holds it; Failed with the
  // system's reason in `error` when the file cannot be opened.
  Result Acquire(const std::string& path, std::string& error);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// $XDG_RUNTIME_DIR/kotobi-desktop.lock, or a per-user file in the temporary
// folder when there is no runtime folder.
std::string DefaultInstanceLockPath();

}  // namespace kotobi

/*
 * Holds one exclusive, non-blocking flock on a file descriptor for the object's lifetime. Acquire
 * drops any lock already held before trying, and the destructor releases it.
 */
#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kotobi {

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Result InstanceLock::Acquire(const std::string& path, std::string& error) {
  Release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. errno is saved
  // before close, which may change it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) return Result::HeldElsewhere;
    error = path + ": " + std::strerror(reason);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

std::string DefaultInstanceLockPath() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    return std::string(runtime) + "/kotobi-desktop.lock";
  }
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp && *tmp ? tmp : "/tmp";
  // The user id keeps users who share one temporary folder from blocking each other.
  return folder + "/kotobi-desktop-" + std::to_string(::getuid()) + ".lock";
}

}  // namespace kotobi

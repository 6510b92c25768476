#include "frame/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kotobi {

namespace {

// The hook's verdict on a step; a refused step reports a full disk.
bool Step(const AtomicWriteOptions& options, const char* name) {
  if (options.step && !options.step(name)) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error, size_t limit) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file";
    ::close(fd);
    return false;
  }
  if (st.st_size > 0) out.reserve(std::min(static_cast<size_t>(st.st_size), limit));
  char buffer[65536];
  while (out.size() < limit) {
    const size_t want = std::min(sizeof buffer, limit - out.size());
    const ssize_t got = ::read(fd, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      out.clear();
      return false;
    }
    if (got == 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const AtomicWriteOptions& options) {
  mode_t mode = static_cast<mode_t>(options.mode);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  // The rename would put a regular file in the place of a device, pipe or
  // socket (`--ej /dev/null` run as root would destroy /dev/null). A link
  // is replaced, not followed, so only the path itself counts.
  struct stat own {};
  if (::lstat(path.c_str(), &own) == 0 && !S_ISREG(own.st_mode) && !S_ISLNK(own.st_mode)) {
    error = S_ISDIR(own.st_mode) ? "it is a folder" : "not a regular file (a device, pipe or socket); nothing written";
    return false;
  }

  // mkstemp creates the file exclusively under a fresh name, so two writers
  // never share a temporary file and no planted link is followed.
  std::string temp = path + "." + options.temporaryTag + "XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  auto fail = [&](bool open) {
    error = std::strerror(errno);
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  if (::fchmod(fd, mode) != 0) return fail(true);
  const size_t block = options.blockSize > 0 ? options.blockSize : bytes.size();
  for (size_t at = 0; at < bytes.size(); at += block) {
    const size_t n = std::min(block, bytes.size() - at);
    if (!Step(options, "write") || !WriteAll(fd, bytes.data() + at, n)) return fail(true);
  }
  if (!Step(options, "sync") || ::fsync(fd) != 0) return fail(true);
  if (::close(fd) != 0) return fail(false);
  if (!Step(options, "rename") || ::rename(temp.c_str(), path.c_str()) != 0) return fail(false);

  // The rename is done; flushing the folder makes it survive a power cut.
  if (Step(options, "sync-folder")) {
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
}

}  // namespace kotobi

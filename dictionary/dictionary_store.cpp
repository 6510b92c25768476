#include "dictionary/dictionary_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "frame/file_io.h"

namespace kotobi {

namespace {

// The identity of the file at `path`; false with the system's reason when
// it cannot be looked at.
bool IdentityOf(const std::string& path, FileIdentity& identity, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  identity.device = static_cast<uint64_t>(st.st_dev);
  identity.inode = static_cast<uint64_t>(st.st_ino);
  identity.size = static_cast<int64_t>(st.st_size);
  identity.modifiedNanoseconds =
      static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<int64_t>(st.st_mtim.tv_nsec);
  identity.changedNanoseconds =
      static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + static_cast<int64_t>(st.st_ctim.tv_nsec);
  return true;
}

}  // namespace

std::shared_ptr<const DictionaryImage> DictionaryStore::Get(const std::string& path, std::string& error) {
  // Reading happens under the lock: sessions that start together then wait
  // for one read instead of each reading the file.
  std::lock_guard lock(mutex_);
  // A file replaced while it is read would give bytes of one version under
  // the identity of another; the identity is taken before and after, and
  // the read repeated when they differ.
  for (int attempt = 0; attempt < 3; ++attempt) {
    FileIdentity before;
    if (!IdentityOf(path, before, error)) {
      held_.erase(path);
      return nullptr;
    }
    if (const auto it = held_.find(path); it != held_.end() && it->second.identity == before)
      return it->second.image;
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error, static_cast<size_t>(kMaxRecords) * kRecordSize)) {
      held_.erase(path);
      return nullptr;
    }
    ++filesRead_;
    FileIdentity after;
    if (!IdentityOf(path, after, error)) {
      held_.erase(path);
      return nullptr;
    }
    auto image = std::make_shared<const DictionaryImage>(std::move(bytes));
    if (after == before || attempt == 2) {
      // On the last attempt the bytes are still one whole version (writers
      // rename whole files into place); only the identity kept may be stale,
      // which costs one more read later.
      held_[path] = Held{before, image};
      return image;
    }
  }
  return nullptr;
}

int DictionaryStore::FilesRead() const {
  std::lock_guard lock(mutex_);
  return filesRead_;
}

}  // namespace kotobi

// One image of each dictionary file per process, shared by every session
// that opens its files through the same store.
//
// A session that opens a file gets the image the store holds for it as long
// as the file on disk is still the one that image was read from (same
// device, inode, size and modification and change times); otherwise the
// file is read again and the new image replaces the old one for the
// sessions that open it from then on. Writers of this system replace a
// dictionary whole (written beside it and renamed into place), so a changed
// file always shows as another inode or time. Sessions that still hold the
// old image go on reading it undisturbed; it is freed when the last of them
// closes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "dictionary/dictionary_file.h"

namespace kotobi {

// What tells one version of a file from another.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNanoseconds = 0;
  int64_t changedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

class DictionaryStore {
 public:
  // The image of the file at `path` (the path as given, ".dic" already
  // appended); nullptr with the system's reason in `error` when it cannot
  // be read. Safe to call from several threads at once.
  std::shared_ptr<const DictionaryImage> Get(const std::string& path, std::string& error);

  // Times a file was read from disk since the store was made (for tests and
  // measurements).
  int FilesRead() const;

 private:
  struct Held {
    FileIdentity identity;
    std::shared_ptr<const DictionaryImage> image;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Held> held_;
  int filesRead_ = 0;
};

}  // namespace kotobi

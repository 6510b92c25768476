// Whole-file reading and crash-safe whole-file writing: the one way the
// system's programs read a file into memory and replace a file on disk.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace kotobi {

// Reads the regular file `path` into `out`, at most `limit` bytes (the rest
// is left unread). False, with the system's reason in `error`, when it
// cannot be opened or read or is not a regular file (a folder, a device).
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error,
                   size_t limit = std::numeric_limits<size_t>::max());

// Writes all `size` bytes to the open descriptor `fd`, resuming after
// interrupted and partial writes; false with errno set when a write fails.
bool WriteAll(int fd, const char* data, size_t size);

// Called before each step of an atomic write ("write" for each block,
// "sync", "rename", "sync-folder"); returning false makes the step fail as
// a full disk would. Test programs use it to fail or end the process at
// every step; the shipped programs never set one.
using WriteStepHook = std::function<bool(const char* step)>;

struct AtomicWriteOptions {
  // Permission bits of a new file; an existing file keeps its own.
  unsigned mode = 0644;
  // Bytes written between two "write" steps of the hook.
  size_t blockSize = 65536;
  // The temporary file is `path` + "." + this tag + six random characters;
  // a distinctive tag lets a later writer recognise what a killed one left.
  std::string temporaryTag;
  WriteStepHook step;
};

// Replaces the contents of `path` by `bytes` in one step: they are written
// to a temporary file with a unique name beside it (see temporaryTag), flushed to the disk and
// renamed over `path`, and the folder is flushed so that the rename
// survives a power cut. A reader (or a crash) sees either the old file or
// the new one, never a mixture; on failure the old file is untouched, the
// temporary file is removed and `error` holds the system's reason. A
// symbolic link at `path` is replaced, not followed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const AtomicWriteOptions& options = {});

}  // namespace kotobi

// Writing a user's file so that a crash never leaves it half written.
#pragma once

#include <string>

namespace kotobi {

// The bytes go to a temporary file in the target's folder, which is flushed
// to disk and then renamed over the target: afterwards the file holds either
// its old or its new content. False with the system's reason in `error`
// (the target is then untouched).
bool ReplaceFileContents(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace kotobi

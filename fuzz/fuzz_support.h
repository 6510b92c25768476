// What the libFuzzer targets share: a way to stop with a clear reason when
// a property fails, a message sink that shows nothing, a scratch folder
// that is removed at exit, and the default dictionaries found the way the
// command line finds them.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/dictionary_locations.h"
#include "dictionary/dictionary_file.h"

namespace kotobi::fuzz {

// Stops the run: libFuzzer keeps the input that got here as a finding.
[[noreturn]] inline void Broken(const char* target, const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s: %s\n", target, what, detail.c_str());
  std::abort();
}

struct QuietSink final : MessageSink {
  void Show(const u16&, const u16&) override {}
};

// A private folder under $TMPDIR (or /tmp) for targets that must go
// through real files. Removed with what it holds when the program ends
// normally; a target also removes each file as soon as it is done with it,
// so even a run ended by a finding leaves at most an empty folder.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* target) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kotobi-" + target + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Broken(target, "cannot make a scratch folder", pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The file of a default dictionary ("engj95", "espj95", ...) in the folders
// the command line searches: $XDG_DATA_HOME/kotobi, then $KOTOBI_HOME (or
// the program's folder). Ends the program with the way to fix it when none
// is found: fuzzing the translation without dictionaries misses most of it.
inline std::string RequireDictionary(const char* target, const char* bareName) {
  const std::string path = FindDictionary(bareName, DictionaryFolders::FromEnvironment());
  if (path.empty()) {
    std::fprintf(stderr,
                 "%s: no %s.dic found; set KOTOBI_HOME to the build folder that holds the "
                 "dictionaries (tools/fuzz.sh does)\n",
                 target, bareName);
    std::exit(1);
  }
  return path;
}

}  // namespace kotobi::fuzz

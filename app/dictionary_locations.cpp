/*
 * Resolves dictionary names to files: DictionaryFolders gathers the user, $KOTOBI_HOME, program
 * and installed folders from the environment, SearchOrder ranks them, and FindDictionary and
 * ResolveDictionary take the first existing file. PrepareDictionaryForEdit uses the same order to
 * pick the file an edit writes, copying a shipped dictionary or an empty image into the user
 * folder through CreateIfAbsent, which publishes a copy only once it is complete.
 */
#include "app/dictionary_locations.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dictionary/dictionary_file.h"
#include "frame/file_io.h"
#include "frame/text.h"

namespace kotobi {

namespace fs = std::filesystem;

namespace {

std::string WithExtension(const std::string& name) {
  // DictionaryPathWithExtension works on UTF-16 text, hence the round trip through it.
  return Utf16ToUtf8(DictionaryPathWithExtension(Utf8ToUtf16(name)));
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Makes `path` hold `bytes` unless it already exists; an existing file
// (another editor's copy made a moment earlier) is kept as it is.
bool CreateIfAbsent(const fs::path& path, const std::string& bytes, std::string& error) {
  // The process id keeps the temporary names of concurrent editors apart; the full bytes are
  // written there before link() makes them visible under `path`.
  const std::string temp = path.string() + ".copy-" + std::to_string(::getpid());
  if (!WriteFileAtomically(temp, bytes, error)) return false;
  // link() never replaces: the first copy made wins.
  const bool linked = ::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST;
  if (!linked) error = std::strerror(errno);
  ::unlink(temp.c_str());
  return linked;
}

}  // namespace

fs::path UserFolder(const char* variable, const char* homeRelative) {
  const char* value = std::getenv(variable);
  // A relative value is ignored; e.g. XDG_DATA_HOME=/d gives /d/kotobi, and with it unset HOME=/h
  // gives /h/.local/share/kotobi.
  if (value != nullptr && *value == '/') return fs::path(value) / "kotobi";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / homeRelative / "kotobi";
}

DictionaryFolders DictionaryFolders::FromEnvironment() {
  DictionaryFolders f;
  f.user = UserFolder("XDG_DATA_HOME", ".local/share");
  if (const char* home = std::getenv("KOTOBI_HOME"); home != nullptr && *home != 0) f.home = home;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, the current folder is used as the program folder; e.g.
  // /usr/bin/kotobi gives /usr/share/kotobi as the installed folder.
  f.program = ec ? fs::current_path(ec) : exe.parent_path();
  if (!f.program.empty()) f.installed = f.program.parent_path() / "share" / "kotobi";
  return f;
}

std::vector<fs::path> DictionaryFolders::SearchOrder() const {
  std::vector<fs::path> order;
  // $KOTOBI_HOME stands for the folders the program ships its data in.
  const std::vector<fs::path> candidates =
      home.empty() ? std::vector<fs::path>{user, program, installed} : std::vector<fs::path>{user, home};
  for (const fs::path& folder : candidates) {
    if (folder.empty()) continue;
    bool seen = false;
    // A linear check suffices: there are at most three candidates.
    for (const fs::path& f : order) seen = seen || f == folder;
    if (!seen) order.push_back(folder);
  }
  return order;
}

bool IsBareDictionaryName(const std::string& name) { return name.find('/') == std::string::npos; }

std::string FindDictionary(const std::string& bareName, const DictionaryFolders& folders) {
  const std::string file = WithExtension(bareName);
  for (const fs::path& folder : folders.SearchOrder()) {
    if (IsRegularFile(folder / file)) return (folder / file).string();
  }
  return std::string();
}

std::string ResolveDictionary(const std::string& name, const DictionaryFolders& folders) {
  const std::string file = WithExtension(name);
  // Empty names and paths are returned with their extension and never searched.
  if (name.empty() || !IsBareDictionaryName(name)) return file;
  const std::string found = FindDictionary(name, folders);
  return found.empty() ? file : found;
}

bool IsDefaultUserDictionary(const std::string& bareName) {
  const std::string file = WithExtension(bareName);
  return file == "uzanto.dic" || file == "user.dic" || file == "user95.dic";
}

bool PrepareDictionaryForEdit(const std::string& name, const DictionaryFolders& folders,
                              const std::string& emptyImage, EditTarget& target,
                              std::string& error) {
  target = EditTarget{};
  const std::string file = WithExtension(name);
  if (name.empty() || !IsBareDictionaryName(name) || folders.user.empty()) {
    target.path = file;
    return true;
  }
  const fs::path own = folders.user / file;
  target.path = own.string();
  // An existing user copy is edited as it is; `shipped` stays empty and `created` false.
  if (IsRegularFile(own)) return true;

  std::string bytes;
  for (const fs::path& folder : folders.SearchOrder()) {
    // The user folder is skipped, since its file was just found absent.
    if (folder == folders.user || !IsRegularFile(folder / file)) continue;
    target.shipped = (folder / file).string();
    break;
  }
  if (!target.shipped.empty()) {
    if (!ReadWholeFile(target.shipped, bytes, error)) {
      error = "cannot read " + target.shipped + ": " + error;
      return false;
    }
  } else if (IsDefaultUserDictionary(name)) {
    bytes = emptyImage;
  } else {
    // Not a dictionary of any folder: a file of the current folder.
    target.path = file;
    return true;
  }
  std::error_code ec;
  fs::create_directories(folders.user, ec);
  if (ec) {
    error = "cannot make the folder " + folders.user.string() + ": " + ec.message();
    return false;
  }
  if (!CreateIfAbsent(own, bytes, error)) {
    error = "cannot make " + own.string() + ": " + error;
    return false;
  }
  // Also set when another process linked its copy first, since CreateIfAbsent counts that as
  // success.
  target.created = true;
  return true;
}

}  // namespace kotobi

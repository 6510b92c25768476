// Where dictionaries live. The dictionaries the build makes are shipped
// read-only with the program (next to it in a build folder, in
// share/kotobi once installed); the user's own dictionaries and edited
// copies of shipped ones live in the user's data folder
// ($XDG_DATA_HOME/kotobi, default ~/.local/share/kotobi), which a rebuild
// or reinstall never touches.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kotobi {

// $<variable>/kotobi when the variable holds an absolute path, otherwise
// $HOME/<homeRelative>/kotobi. The folder is not created.
std::filesystem::path UserFolder(const char* variable, const char* homeRelative);

struct DictionaryFolders {
  std::filesystem::path user;       // the user's dictionaries and edited copies
  std::filesystem::path home;       // $KOTOBI_HOME; empty when unset
  std::filesystem::path program;    // the folder of the running program
  std::filesystem::path installed;  // <program>/../share/kotobi

  static DictionaryFolders FromEnvironment();
  // The folders searched for a bare name: the user folder, then
  // $KOTOBI_HOME when it is set, otherwise the program folder and the
  // installed data folder; empty and repeated folders left out.
  std::vector<std::filesystem::path> SearchOrder() const;
};

// Whether a dictionary name is a bare name ("engj95", "uzanto.dic") rather
// than a path ("./w.dic", "/data/w"): it holds no "/".
bool IsBareDictionaryName(const std::string& name);

// The first file of a bare name (".dic" appended when it has no ".") in
// the search order; empty when no folder has it.
std::string FindDictionary(const std::string& bareName, const DictionaryFolders& folders);

// The file a dictionary name stands for (".dic" appended when its file
// name has no "."). A path is taken as given. A bare name is the first file
// of that name in the search order; found nowhere, it names a file in the
// current folder.
std::string ResolveDictionary(const std::string& name, const DictionaryFolders& folders);

// The default user dictionaries, made empty on their first edit: "uzanto"
// (Esperanto), "user" and "user95" (the language other).
bool IsDefaultUserDictionary(const std::string& bareName);

struct EditTarget {
  std::string path;      // the file to change
  std::string shipped;   // the shipped file copied to make it, when one was
  bool created = false;  // made by this call (a copy, or an empty default)
};

// The file an edit of the dictionary `name` changes. A path is edited as
// given. A bare name is edited in the user folder: when the user has no
// copy yet, the first one found in the other folders is copied there (the
// shipped file itself is never changed), and a default user dictionary
// found nowhere starts empty (`emptyImage`). A bare name found nowhere else
// is the file in the current folder. Two editors making the copy at once
// both edit the same single copy. False with the reason when the copy
// cannot be made.
bool PrepareDictionaryForEdit(const std::string& name, const DictionaryFolders& folders,
                              const std::string& emptyImage, EditTarget& target,
                              std::string& error);

}  // namespace kotobi

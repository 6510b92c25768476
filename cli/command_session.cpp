#include "cli/command_session.h"

#include "app/dictionary_locations.h"

namespace kotobi::cli {

void StderrSink::Show(const u16& title, const u16& text) {
  err_ << prefix_ << ": ";
  if (!title.empty()) err_ << Utf16ToUtf8(title) << ": ";
  err_ << Utf16ToUtf8(Trim(text)) << "\n";
}

bool OpenCommandDictionaries(Translator& translator, int language, const std::string& dict,
                             const std::string& special, const std::string& prefix,
                             std::ostream& err) {
  // Default names of the basic dictionary of the language other, English
  // and Esperanto.
  static const char* const kDefaultBasic[3] = {"user95", "engj95", "espj95"};
  const DictionaryFolders folders = DictionaryFolders::FromEnvironment();
  std::string basic = dict.empty() ? std::string() : ResolveDictionary(dict, folders);
  if (basic.empty()) {
    basic = FindDictionary(kDefaultBasic[language], folders);
    if (basic.empty()) {
      err << prefix << ": warning: no dictionary " << kDefaultBasic[language] << ".dic in";
      for (const auto& folder : folders.SearchOrder()) err << " " << folder.string();
      err << "; every word is unknown (see --dict)\n";
    }
  }
  const std::string specialised = special.empty() ? std::string() : ResolveDictionary(special, folders);
  translator.SetDictionaryPaths(Utf8ToUtf16(basic), Utf8ToUtf16(specialised), !special.empty());
  if (translator.OpenDictionaries() < 0 && !dict.empty()) return false;
  return special.empty() || translator.Files().IsOpen(1);
}

}  // namespace kotobi::cli

#include "cli/command_session.h"

#include <cstdlib>
#include <utility>

namespace kotobi::cli {

void StderrSink::Show(const u16& title, const u16& text) {
  err_ << prefix_ << ": ";
  if (!title.empty()) err_ << Utf16ToUtf8(title) << ": ";
  err_ << Utf16ToUtf8(Trim(text)) << "\n";
}

std::filesystem::path ProgramFolder() {
  if (const char* home = std::getenv("KOTOBI_HOME"); home && *home) return home;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

bool OpenCommandDictionaries(Translator& translator, int language, const std::string& dict,
                             const std::string& special, const std::string& prefix,
                             std::ostream& err) {
  // Default names of the basic dictionary of the language other, English
  // and Esperanto.
  static const char* const kDefaultBasic[3] = {"user95.dic", "engj95.dic", "espj95.dic"};
  std::string basic = dict;
  if (basic.empty()) {
    const auto path = ProgramFolder() / kDefaultBasic[language];
    if (std::filesystem::exists(path)) {
      basic = path.string();
    } else {
      err << prefix << ": warning: no dictionary " << path.string()
          << "; every word is unknown (see --dict)\n";
    }
  }
  translator.SetDictionaryPaths(Utf8ToUtf16(basic), Utf8ToUtf16(special), !special.empty());
  // A dictionary that is there but cannot be read fails the command, whether
  // it was named or found in the program folder: translating with every
  // word unknown would hide the fault.
  translator.OpenDictionaries();
  const bool basicFailed = !basic.empty() && !translator.Files().IsOpen(0);
  const bool specialFailed = !special.empty() && !translator.Files().IsOpen(1);
  for (const auto& [failed, path] : {std::pair{basicFailed, basic}, std::pair{specialFailed, special}})
    if (failed)
      err << prefix << ": to see what is wrong with " << path << ", run: kotobi dict check " << path << "\n";
  return !basicFailed && !specialFailed;
}

}  // namespace kotobi::cli

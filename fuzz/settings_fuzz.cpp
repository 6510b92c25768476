// libFuzzer target: arbitrary bytes as the settings file kotobi95.ini.
// Loading must neither crash nor hang; a file that is not settings is set
// aside as kotobi95.ini.damaged with a warning; settings that load are
// written back and read again unchanged, and writing them a second time
// gives the same bytes, so no setting is lost or altered on the way.
//
// The file lives in a scratch folder under $TMPDIR, removed after every
// input and at exit.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "frame/file_io.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace kotobi;
using namespace kotobi::fuzz;

constexpr char kTarget[] = "settings_fuzz";

std::string Describe(const SettingsStore& s) {
  std::string out = std::to_string(s.currentLanguage) + " " + Utf16ToUtf8(s.languageName) + " " + Utf16ToUtf8(s.fontName);
  for (const LanguageSettings& l : s.languages)
    out += " | " + Utf16ToUtf8(l.basicDictionary) + " " + Utf16ToUtf8(l.specialisedDictionary) + " " +
           Utf16ToUtf8(l.useSpecialised) + " " + Utf16ToUtf8(l.sourceFolder) + " " + Utf16ToUtf8(l.parallelFolder) +
           " " + Utf16ToUtf8(l.sentenceUnitFolder);
  return out;
}

bool Same(const SettingsStore& a, const SettingsStore& b) {
  if (a.currentLanguage != b.currentLanguage || a.fontName != b.fontName) return false;
  for (size_t i = 0; i < a.languages.size(); ++i) {
    const LanguageSettings& x = a.languages[i];
    const LanguageSettings& y = b.languages[i];
    if (x.basicDictionary != y.basicDictionary || x.specialisedDictionary != y.specialisedDictionary ||
        x.useSpecialised != y.useSpecialised || x.sourceFolder != y.sourceFolder ||
        x.parallelFolder != y.parallelFolder || x.sentenceUnitFolder != y.sentenceUnitFolder)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchFolder folder(kTarget);
  const std::string path = (folder.path() / kSettingsFileName).string();
  const std::string damaged = path + ".damaged";
  {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
  }
  SettingsStore loaded;
  std::string warning, error;
  const bool read = loaded.Load(path, warning);
  if (!read) {
    const bool setAside = std::filesystem::exists(damaged) && !std::filesystem::exists(path);
    std::filesystem::remove(damaged);
    std::filesystem::remove(path);
    if (warning.empty() || !setAside) Broken(kTarget, "a refused file is not set aside with a warning", warning);
    return 0;
  }
  if (!loaded.WriteAllSettings(path, error)) Broken(kTarget, "the settings cannot be written", error);
  std::string first;
  ReadWholeFile(path, first, error);
  SettingsStore again;
  const bool readAgain = again.Load(path, warning);
  std::string second;
  if (readAgain) again.WriteAllSettings(path, error), ReadWholeFile(path, second, error);
  std::filesystem::remove(path);
  std::filesystem::remove(damaged);
  if (!readAgain) Broken(kTarget, "written settings do not load", warning);
  if (!Same(loaded, again)) Broken(kTarget, "settings change when written and read", Describe(loaded) + "\n -> " + Describe(again));
  if (first != second) Broken(kTarget, "a second write gives other bytes", "");
  return 0;
}

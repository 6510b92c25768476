/*
 * Reads and writes the settings file through an in-memory INI model that keeps every section and
 * key in file order, so keys the program does not know survive a rewrite. Load decodes the bytes
 * as UTF-8 or else as code page 932, parses them, and copies each known key over the defaults the
 * constructor set. WriteAllSettings copies the fields back into that same model before encoding
 * it. Unknown keys are kept only if Load ran first, since writing starts from whatever the model
 * holds.
 */
#include "app/settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/dictionary_locations.h"
#include "frame/cp932.h"
#include "frame/file_io.h"

namespace kotobi {

namespace {

constexpr u16view kLanguageKey = u"言語";
constexpr u16view kFontKey = u"ﾌｫﾝﾄ";
constexpr u16view kBasicKey = u"基本辞書";
constexpr u16view kSpecialisedKey = u"専門辞書";
constexpr u16view kUseSpecialisedKey = u"専門辞書使用";
constexpr u16view kSourceFolderKey = u"原文パス";
constexpr u16view kParallelFolderKey = u"対訳ファイルパス";
constexpr u16view kSentenceUnitFolderKey = u"文単位変換パス";

// Indexed by language like kLanguageNames: other, English, Esperanto.
constexpr std::array<u16view, 3> kDefaultBasic = {u"user95", u"engj95", u"espj95"};
constexpr std::array<u16view, 3> kDefaultSpecialised = {u"user", u"compej95", u"uzanto"};

// Blanks and tabs around a text.
u16 TrimSpace(u16view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return u16(s.substr(b, e - b));
}

// Errors in creating the folder are ignored here; only the path is returned.
std::string InFolder(const std::filesystem::path& folder, const char* name) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return (folder / name).string();
}

}  // namespace

int16_t LanguageFromName(u16view name) {
  if (name == kLanguageNames[1]) return 1;
  if (name == kLanguageNames[2]) return 2;
  return 0;
}

bool IniFile::Parse(u16view text) {
  sections_.clear();
  size_t start = 0;
  // The `<=` lets an empty text pass once as one empty line. The loop ends after the last line,
  // whether or not the text ends in a line break.
  while (start <= text.size()) {
    // CR and LF each end a line, so a CR LF pair yields an extra empty line, which is skipped as
    // blank.
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == u16view::npos) end = text.size();
    const u16 line = TrimSpace(text.substr(start, end - start));
    if (!line.empty() && line[0] != u';' && line[0] != u'#') {
      // A line "[]" gives a section with an empty name. A line "[x" without the closing bracket
      // has no '=' and so fails the parse below.
      if (line.front() == u'[' && line.back() == u']') {
        sections_.push_back({line.substr(1, line.size() - 2), {}});
      } else {
        const size_t eq = line.find(u'=');
        // An empty key (a line starting with "=") or a key before any section header makes the
        // whole text invalid.
        if (eq == u16::npos || eq == 0 || sections_.empty()) return false;
        const u16 key = TrimSpace(u16view(line).substr(0, eq));
        const u16 value = TrimSpace(u16view(line).substr(eq + 1));
        // Set targets the last section of that name, which is the one just pushed. A key repeated
        // inside one section keeps its later value.
        Set(sections_.back().name, key, value);
      }
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return true;
}

// Sections of one name are searched in order. With "[A] x=1" and a later "[A] x=2", the result is
// "1".
u16 IniFile::Get(u16view section, u16view key, u16view fallback, bool* found) const {
  for (const Section& s : sections_) {
    if (s.name != section) continue;
    for (const auto& [k, v] : s.keys) {
      if (k == key) {
        if (found != nullptr) *found = true;
        return v;
      }
    }
  }
  if (found != nullptr) *found = false;
  return u16(fallback);
}

void IniFile::Set(u16view section, u16view key, u16view value) {
  Section* target = nullptr;
  // There is no break: the last section of that name receives the key, matching how Parse fills
  // repeated sections.
  for (Section& s : sections_) {
    if (s.name == section) target = &s;
  }
  if (target == nullptr) {
    sections_.push_back({u16(section), {}});
    target = &sections_.back();
  }
  for (auto& [k, v] : target->keys) {
    if (k == key) {
      v = value;
      return;
    }
  }
  target->keys.emplace_back(u16(key), u16(value));
}

u16 IniFile::Text() const {
  u16 out;
  for (const Section& s : sections_) {
    // A blank line goes between sections, with none before the first or after the last.
    if (!out.empty()) out += u"\r\n";
    out += u"[" + s.name + u"]\r\n";
    for (const auto& [k, v] : s.keys) out += k + u"=" + v + u"\r\n";
  }
  return out;
}

SettingsStore::SettingsStore(u16 defaultFolder) {
  for (int i = 0; i < 3; ++i) {
    LanguageSettings& l = languages[i];
    l.basicDictionary = kDefaultBasic[i];
    l.specialisedDictionary = kDefaultSpecialised[i];
    l.sourceFolder = l.parallelFolder = l.sentenceUnitFolder = defaultFolder;
  }
}

bool SettingsStore::Load(const std::string& path, std::string& warning) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened counts as missing.
  if (!in) return true;  // no settings yet: the defaults
  std::ostringstream content;
  content << in.rdbuf();
  const std::string bytes = content.str();

  bool valid = false;
  // UTF-8 is tried first; only bytes that are not valid UTF-8 are decoded as code page 932.
  u16 text = Utf8ToUtf16(bytes, &valid);
  if (!valid) text = Cp932::Get().Decode(bytes, &valid);
  IniFile parsed;
  // A NUL byte marks the file as binary even when the bytes decode.
  if (!valid || bytes.find('\0') != std::string::npos || !parsed.Parse(text)) {
    const std::string aside = path + ".damaged";
    std::rename(path.c_str(), aside.c_str());
    warning = "The settings file " + path + " could not be read as settings; the defaults apply. " +
              "The damaged file was kept as " + aside + ".";
    return false;
  }
  // Only a fully parsed file replaces the model; on the damaged path the previous model and fields
  // stay as they were.
  file_ = std::move(parsed);
  // Each read falls back on the field's current value, so a key missing from the file keeps its
  // default.
  languageName = ReadSetting(kGlobalSection, kLanguageKey, languageName);
  fontName = ReadSetting(kGlobalSection, kFontKey, fontName);
  for (int i = 0; i < 3; ++i) {
    LanguageSettings& l = languages[i];
    const u16view section = kLanguageSections[i];
    l.basicDictionary = ReadSetting(section, kBasicKey, l.basicDictionary);
    l.specialisedDictionary = ReadSetting(section, kSpecialisedKey, l.specialisedDictionary);
    l.useSpecialised = ReadSetting(section, kUseSpecialisedKey, l.useSpecialised);
    l.sourceFolder = ReadSetting(section, kSourceFolderKey, l.sourceFolder);
    l.parallelFolder = ReadSetting(section, kParallelFolderKey, l.parallelFolder);
    l.sentenceUnitFolder = ReadSetting(section, kSentenceUnitFolderKey, l.sentenceUnitFolder);
  }
  // The language comes from the stored name; an unknown name gives index 0.
  currentLanguage = LanguageFromName(languageName);
  return true;
}

u16 SettingsStore::ReadSetting(u16view section, u16view key, u16view fallback) const {
  return file_.Get(section, key, fallback);
}

bool SettingsStore::WriteAllSettings(const std::string& path, std::string& error) {
  // languageName is rebuilt from currentLanguage, so changing currentLanguage alone is enough for
  // the change to be saved.
  languageName = kLanguageNames[currentLanguage];
  file_.Set(kGlobalSection, kLanguageKey, languageName);
  file_.Set(kGlobalSection, kFontKey, fontName);
  for (int i = 0; i < 3; ++i) {
    const LanguageSettings& l = languages[i];
    const u16view section = kLanguageSections[i];
    file_.Set(section, kBasicKey, l.basicDictionary);
    file_.Set(section, kSpecialisedKey, l.specialisedDictionary);
    file_.Set(section, kUseSpecialisedKey, l.useSpecialised);
    file_.Set(section, kSourceFolderKey, l.sourceFolder);
    file_.Set(section, kParallelFolderKey, l.parallelFolder);
    file_.Set(section, kSentenceUnitFolderKey, l.sentenceUnitFolder);
  }
  // Code page 932 like the system's other files; a value without a form
  // there (a folder name in another script) keeps the whole file in UTF-8
  // rather than turning characters into "?".
  bool lossless = true;
  std::string bytes = Cp932::Get().Encode(file_.Text(), &lossless);
  // The whole text is re-encoded as UTF-8, not only the values that lacked a code page 932 form.
  if (!lossless) bytes = Utf16ToUtf8(file_.Text());
  return WriteFileAtomically(path, bytes, error);
}

std::string SettingsFilePath() {
  return InFolder(UserFolder("XDG_CONFIG_HOME", ".config"), kSettingsFileName);
}

std::string ScratchFilePath() {
  return InFolder(UserFolder("XDG_STATE_HOME", ".local/state"), kScratchFileName);
}

}  // namespace kotobi

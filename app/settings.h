// Settings kept between runs and the fixed per-language tables. The
// settings file "kotobi95.ini" is an INI file of sections and keys, written
// in code page 932 with CR LF line ends (a UTF-8 file is read too), kept in
// the user's configuration folder and always replaced atomically.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame/text.h"

namespace kotobi {

// Fixed tables by language index: 0 other, 1 English, 2 Esperanto.
inline constexpr std::array<u16view, 3> kLanguageNames = {u"その他", u"英語", u"ｴｽﾍﾟﾗﾝﾄ語"};
inline constexpr std::array<u16view, 3> kLanguageSections = {u"その他", u"英語", u"エスペラント語"};
inline constexpr std::array<u16view, 3> kSentenceUnitExtensions = {u"bun", u"eng", u"esp"};
inline constexpr std::array<u16view, 3> kCaptionTags = {u" ", u"(英日)", u"(エス日)"};
inline constexpr std::array<u16view, 3> kSourceDialogTitles = {u"原文", u"英文", u"エス文"};

inline constexpr char kSettingsFileName[] = "kotobi95.ini";
inline constexpr char kScratchFileName[] = "kotobi_tmp.txt";
inline constexpr u16view kGlobalSection = u"Kotobi95";

// The language index of a language name: "英語" 1, "ｴｽﾍﾟﾗﾝﾄ語" 2, else 0.
int16_t LanguageFromName(u16view name);

// An INI file's sections and keys in file order; keys the program does not
// know are kept when the file is written back.
class IniFile {
 public:
  // Parses the text; false when a line is neither a section, a key, a
  // comment nor blank (the file is then not an INI file).
  bool Parse(u16view text);
  // The stored value; `found` tells whether the key exists.
  u16 Get(u16view section, u16view key, u16view fallback, bool* found = nullptr) const;
  void Set(u16view section, u16view key, u16view value);
  // The file's text with CR LF line ends.
  u16 Text() const;

 private:
  struct Section {
    u16 name;
    std::vector<std::pair<u16, u16>> keys;
  };
  std::vector<Section> sections_;
};

// The settings of one source language.
struct LanguageSettings {
  u16 basicDictionary;
  u16 specialisedDictionary;
  u16 useSpecialised = u"0";  // "1" when the specialised dictionary is used
  u16 sourceFolder;
  u16 parallelFolder;
  u16 sentenceUnitFolder;
};

class SettingsStore {
 public:
  // The defaults: English, font "System", the shipped dictionary names, the
  // specialised dictionaries off, every folder `defaultFolder`.
  explicit SettingsStore(u16 defaultFolder = u16());

  // Reads the settings file. A missing file leaves the defaults. A file that
  // cannot be read as settings (binary, undecodable, not an INI file) leaves
  // the defaults too, is renamed to "<path>.damaged" so that the next write
  // does not destroy it, and `warning` says so; the result is then false.
  bool Load(const std::string& path, std::string& warning);

  // The stored text of a key, or `fallback`.
  u16 ReadSetting(u16view section, u16view key, u16view fallback) const;

  // Writes every setting (two global keys and six keys in each language
  // section; other keys of the file are kept). The language key receives
  // the name of `currentLanguage`. Atomic; false with the reason in `error`.
  bool WriteAllSettings(const std::string& path, std::string& error);

  int16_t currentLanguage = 1;
  u16 languageName = u"英語";
  u16 fontName = u"System";
  std::array<LanguageSettings, 3> languages;
  std::array<int16_t, 3> sourceFilterIndex = {1, 1, 1};

  LanguageSettings& Current() { return languages[currentLanguage]; }
  bool UseSpecialised() const { return languages[currentLanguage].useSpecialised == u"1"; }

 private:
  IniFile file_;
};

// Where the settings file lives: $XDG_CONFIG_HOME/kotobi/kotobi95.ini, by
// default ~/.config/kotobi/kotobi95.ini. The folder is created when missing.
std::string SettingsFilePath();
// Where the scratch parallel-text file lives: $XDG_STATE_HOME/kotobi/
// kotobi_tmp.txt, by default ~/.local/state/kotobi/kotobi_tmp.txt.
std::string ScratchFilePath();

}  // namespace kotobi

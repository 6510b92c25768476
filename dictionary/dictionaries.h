// The dictionary layer: slot 0 holds the basic dictionary of the current
// language, slot 1 the specialised one when its use is switched on.
#pragma once

#include <array>
#include <functional>

#include "dictionary/dictionary_file.h"

namespace kotobi {

class Dictionaries {
 public:
  Dictionaries(DictionaryFiles& files, MessageSink& sink) : files_(files), sink_(sink) {}

  // Settings: the file of dictionary 0 (basic) and 1 (specialised), and
  // whether the specialised one is used at all.
  std::array<u16, 2> Paths;
  bool SpecialisedInUse = true;
  // Called after the basic dictionary opened while the language is
  // Esperanto, to read the affix table from it.
  std::function<void(DictionaryFiles&)> onBasicEsperantoOpened;

  // 0 when open (or not wanted, or without a path); -1 when the file cannot
  // be opened ("辞書が開けません" and the reason in brackets, with the path
  // as title).
  int OpenDictionary(int d, int16_t currentLanguage);
  void CloseDictionary(int d);
  bool IsOpen(int d) const { return d >= 0 && d < 2 && open_[d]; }

  DictionaryFiles& Files() { return files_; }

 private:
  DictionaryFiles& files_;
  MessageSink& sink_;
  std::array<bool, 2> open_{};
};

}  // namespace kotobi

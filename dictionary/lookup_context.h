// What the dictionary lookups read and keep: the session's tables, the open
// dictionary files, the conjugation tables, the language's re-classing rules
// for inserted readings and the Esperanto affix table.
//
// Slot 0 of the dictionary files is the basic dictionary, slot 1 the
// specialised one. One context serves a whole session; its only state of
// its own is the redirect state of the phrase lookup.
#pragma once

#include <cstdint>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "frame/session.h"
#include "japanese/conjugation.h"

namespace kotobi {

inline constexpr int kBasicDictionary = 0;
inline constexpr int kSpecialisedDictionary = 1;
// WordSource of a word the program makes itself.
inline constexpr int16_t kMadeBySystem = 2;

// The codes a lookup carries into every reading it inserts: the language's
// form code (English inflection code or Esperanto form code), the Esperanto
// ending code and a particle text to attach (Esperanto).
struct WordCodes {
  int16_t form = 0;
  int16_t ending = 0;
  u16 particle;
};

// One reading on its way into the word table, as the language rules see it:
// the span, the class and Japanese after the neutral steps, the entry's form
// digit (-1 when it has none) and the codes of the lookup. `formValue` is
// what the word's WordFlags will hold.
struct Reading {
  int16_t source = 0;
  int16_t first = 0;
  int16_t end = 0;
  int16_t wordClass = 0;
  u16 japanese;
  u16 tag;
  int16_t formDigit = -1;
  WordCodes codes;
  int16_t formValue = 0;
};

struct LookupContext;

// The language-specific step of word insertion: English applies its
// inflection codes, Esperanto its form codes, ending codes and particles.
// It may refuse the reading (false), change its class and Japanese, and set
// its form value. Form code 6 (adverb from an adjective) never reaches it.
class InflectionRules {
 public:
  virtual ~InflectionRules() = default;
  virtual bool Apply(LookupContext& context, Reading& reading) const = 0;
};

// The rules of a language without inflection analysis: every reading is
// taken as it is, with form value 0.
class NeutralInflectionRules final : public InflectionRules {
 public:
  bool Apply(LookupContext&, Reading& reading) const override {
    reading.formValue = 0;
    return true;
  }
};

// One row of the Esperanto affix table: kind 1 prefix, 2 suffix; the
// replacement ending and the particle text may be empty. The table ends at
// the first row whose affix is empty.
struct AffixRow {
  int16_t kind = 0;
  u16 affix;
  u16 ending;
  u16 particle;
};
using AffixTable = std::vector<AffixRow>;

struct LookupContext {
  LookupContext(Session& session, DictionaryFiles& dictionaryFiles, const ConjugationTables& conjugation)
      : s(session), files(dictionaryFiles), tables(conjugation) {}

  Session& s;
  DictionaryFiles& files;
  const ConjugationTables& tables;
  // The setting "use the specialised dictionary".
  bool specialisedInUse = false;
  // Re-classing rules of the current language; nullptr reads as neutral.
  const InflectionRules* inflection = nullptr;
  // The Esperanto affix table; nullptr reads as empty.
  const AffixTable* affixes = nullptr;

  // Redirect state of the phrase lookup: the headword a redirect points to
  // and the verb code it carries.
  u16 RedirectWord;
  u16 RedirectCode;

  bool SpecialisedOpen() const { return specialisedInUse && files.IsOpen(kSpecialisedDictionary); }
  bool DictionaryOpen(int d) const {
    return d == kSpecialisedDictionary ? SpecialisedOpen() : files.IsOpen(d);
  }
};

}  // namespace kotobi

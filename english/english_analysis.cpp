#include "english/english_analysis.h"

#include "dictionary/lookup.h"

namespace kotobi {

bool EnglishInflectionRules::Apply(LookupContext&, Reading& reading) const {
  reading.formValue = 0;
  return true;
}

void LookupUndoubled(LookupContext& c, u16view stem, int16_t t, int16_t code) {
  WordCodes codes;
  codes.form = code;
  LookupForm(c, stem, t, codes);
}

void AnalyzeEnglishSuffixes(LookupContext& c, u16view text, int16_t t) { LookupForm(c, text, t); }

}  // namespace kotobi

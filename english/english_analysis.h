// English word analysis: every reading a token can have, the token as
// written and each stem the suffix rules allow, with the inflection code
// that tells word insertion how to adapt the entry.
#pragma once

#include "english/english_context.h"

namespace kotobi {

// The English side of word insertion: the inflection code contract and the
// refusal of verb and auxiliary readings after a determiner.
class EnglishInflectionRules final : public InflectionRules {
 public:
  bool Apply(LookupContext& context, Reading& reading) const override;
};

// Looks the stem up; when the token is still uncovered and the stem ends in
// a doubled consonant, looks up the stem without its last letter.
void LookupUndoubled(LookupContext& c, u16view stem, int16_t t, int16_t code);

// The suffix analysis of an English token (CurrentLanguage English only).
void AnalyzeEnglishSuffixes(LookupContext& c, u16view text, int16_t t);

}  // namespace kotobi

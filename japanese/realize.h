// Surface realization: turns the output codes of a Japanese text into kana
// with the conjugation table.
#pragma once

#include "frame/clause_driver.h"
#include "frame/trace.h"
#include "japanese/conjugation.h"

namespace kotobi {

// Rewrites the composite copula and adjective codes, then replaces each row
// letter and "%" code by its cell; a "%" that is no code becomes "％". The
// trace, when given, receives the label "cnv i" for an adjective predicate
// that is not in the present.
void RealizeJapanese(const ConjugationTables& tables, u16& text, Trace* trace = nullptr);

// Realizes a whole translated sentence, then repairs what no rule settled:
// a negation mark that found no verb negates the sentence's final
// predicate (by its tense code, or by its realized ending; it goes when
// neither is known), a row letter left without its code gets its plain
// form, a "％N" code with no verb goes, a question keeps one か, and a
// copula glued after a verbal or adjectival predicate (怒っているである,
// 古くである) goes. The trace, when given, receives "mark fallback" with
// each mark settled here rather than by a rule.
void RealizeSentence(const ConjugationTables& tables, u16& text, Trace* trace = nullptr);

// The clause driver's realization step over a conjugation table.
class ConjugationRealizer final : public SurfaceRealizer {
 public:
  explicit ConjugationRealizer(const ConjugationTables& tables) : tables_(tables) {}
  void Realize(Session& s, u16& text) const override {
    RealizeSentence(tables_, text, &s.trace);
  }

 private:
  const ConjugationTables& tables_;
};

}  // namespace kotobi

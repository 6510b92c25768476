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

// The clause driver's realization step over a conjugation table.
class ConjugationRealizer final : public SurfaceRealizer {
 public:
  explicit ConjugationRealizer(const ConjugationTables& tables) : tables_(tables) {}
  void Realize(Session& s, u16& text) const override { RealizeJapanese(tables_, text, &s.trace); }

 private:
  const ConjugationTables& tables_;
};

}  // namespace kotobi

// Measures of a translation run besides chrF (app/chrf.h): how many word
// tokens the dictionaries covered, and whether an output still holds the
// internal codes that the realization should have removed.
#pragma once

#include <string_view>

#include "frame/tables.h"

namespace kotobi {

struct CoverageCount {
  long wordTokens = 0;     // tokens holding a letter or digit (punctuation left out)
  long unknownTokens = 0;  // of those, covered only by the unknown-word fallback
};

// Counts the tokens of the sentence in the word table: a word token is
// unknown when the only words over it are fallbacks made by the program
// (WordSource 2, class 19, the token's own spelling).
CoverageCount CountCoverage(const Sentence& s);

// True when a finished translation (UTF-8) still holds an internal code:
// "%" or a full-width "％" followed by a digit, a "?" tag followed by an
// ASCII letter, "(DEL)", a negation mark "(否定)" or "{否定}", "ITIT", "!",
// "&", the alternative separator "｜", "(の)", a "[...]" choice, or a verb's
// row letter left after its Japanese stem ("読m"). A "％" after a number and
// full-width punctuation are ordinary text.
bool HoldsInternalCodes(std::string_view output);

}  // namespace kotobi

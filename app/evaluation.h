// Measures of a translation run besides chrF (app/chrf.h): how many word
// tokens the dictionaries covered, and whether an output still holds the
// internal codes that the realization should have removed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The English words a finished translation (UTF-8) still holds: runs of at
// least three ASCII letters (an apostrophe inside a run belongs to it,
// "hadn't"), in the order they appear. Shorter runs are left out: single
// letters are row letters or names' initials, and a Japanese output holds
// no two-letter English word worth listing apart from these.
std::vector<std::string> EnglishWordsLeft(std::string_view output);

// Counts of the English words left in a run of outputs, most frequent first
// (ties in the order the words first appeared), and how many outputs held any.
class EnglishWordsTally {
 public:
  void Add(std::string_view output);
  long OutputsWithEnglish() const { return outputs_; }
  std::vector<std::pair<std::string, long>> MostFrequentFirst() const;

 private:
  std::vector<std::pair<std::string, long>> counts_;  // in order of first appearance
  long outputs_ = 0;
};

}  // namespace kotobi

// The conjugation table, the tense and negation table and the determiner
// lists: built once, read-only afterwards, shareable between sessions.
#pragma once

#include <array>

#include "frame/text.h"

namespace kotobi {

struct ConjugationTables {
  // Fifteen rows of cells 0..10; cell 0 is the row letter.
  std::array<std::array<u16, 11>, 15> ConjugationTable;
  // The row letters in row order: a letter's place (from 1) is its row number.
  u16 RowLetters;
  // Rows いる, ある, verb code, passive; columns 2 * past + negative.
  std::array<std::array<u16, 4>, 4> TenseNegationTable;
  u16 EnglishDeterminers;
  u16 EsperantoDeterminers;

  // Row number 1..15 of a row letter; 0 for any other character.
  int RowNumber(char16_t letter) const;
  // Cell 1..10 of the row of a row letter; empty for another character.
  const u16& Cell(char16_t letter, int cell) const;
};

enum TenseRow { kIruRow = 0, kAruRow = 1, kVerbCodeRow = 2, kPassiveRow = 3 };

ConjugationTables BuildConjugationTables();

}  // namespace kotobi

// The Esperanto letters with diacritics in the program's own notation:
// "c^", "g^", "h^", "j^", "s^", "u~" and their capitals. The dictionaries and
// the Esperanto rules see only this notation; the functions here rewrite
// the other ways users and web pages write the letters.
#pragma once

#include <array>
#include <cstdint>

#include "frame/text.h"

namespace kotobi {

// One row of the Esperanto letter table: the letter in the program's
// notation, its ISO-8859-3 (Latin-3) code and its Unicode code point.
struct EsperantoLetter {
  const char16_t* notation;
  int latin3;
  int unicode;
};

// The twelve letters, capital before small, in the order C G H J S U.
const std::array<EsperantoLetter, 12>& EsperantoLetterTable();

// The menu "表記法": 0 every notation, 1 "c^ cx u^ u~ ux", 2 "c` u`",
// 3 "ch w", 4 "^c ^u".
inline constexpr int16_t kNotationChoices = 5;

// Rewrites a sentence written in the chosen notation into the program's
// own. Choices outside 0..4 leave the sentence unchanged.
void ConvertNotation(u16& sentence, int16_t notationChoice);

// The twelve letters written as Unicode characters (ĉ, Ŭ, ...) in the
// program's notation; every other character is kept.
u16 UnicodeLettersToNotation(u16view text);

// Repairs text of an ISO-8859-3 page that was decoded as code page 932:
// the bytes of the Latin-3 letters came out as half-width katakana or as
// the lead byte of a double-byte character, and become the notation again.
// Characters that are whole code page 932 characters of another kind
// (Japanese text, and characters without a code page 932 form) are kept.
u16 RepairLatin3Letters(u16view text);

}  // namespace kotobi

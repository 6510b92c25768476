// Word insertion, the one way readings enter the word table during lookup,
// and the simple lookups that answer one question without inserting phrase
// readings: the quick lookup of one word with simple inflections, the exact
// lookup of a key in the basic dictionary, the affix lookup with the
// Esperanto affix table and the reading of a hyphenated or slashed token.
#pragma once

#include <cstdint>

#include "dictionary/lookup_context.h"

namespace kotobi {

// The value of a text read as a number the way the entries write class
// codes: leading blanks skipped, then the digits up to the first other
// character; 0 when there are none.
int16_t CodeValue(u16view text);
// Whether an entry text ends in "30" (a verb code).
bool EndsInVerbCode(u16view text);
// The length of the verb code at the end of a text ending in "30": 3 when
// the character before "30" is a digit (form digit), else 2.
int VerbCodeLength(u16view text);

// Inserts the reading `entry` (Japanese followed by a two-digit class) over
// tokens first..end-1, keeping the table ordered and free of duplicates.
// `source` is the WordSource (0 basic, 1 specialised, 2 made by the
// program). True when a slot was filled (added or overwritten).
bool AddWord(LookupContext& c, int16_t source, int16_t first, int16_t end, u16view entry,
             u16view tag, const WordCodes& codes = {});

// The class code of one word with simple inflections, or -1 (then
// `japanese` is the word).
int16_t QuickLookup(LookupContext& c, u16view word, u16& japanese);
// The class of a word for inflection kind 0 (as written), 1 (past) or 5
// (-ing form); 55 when only a verb reading exists; -1 when nothing fits.
int16_t SenseLookup(LookupContext& c, u16view word, int kind, u16& japanese);
// The class one alternative gives for inflection kind `kind`, or -1; `text`
// receives its Japanese; `fallback` tells that it is only a verb fallback.
int16_t SenseOfAlternative(u16view alternative, int kind, u16& text, bool& fallback);
// The class of the first usable alternative of key `word` in the basic
// dictionary, 39 when it has no code, or -1 (then `japanese` is the word).
int16_t ExactLookup(LookupContext& c, u16view word, u16& japanese);
// A word read through the affix table; -1 when no row fits (then
// `japanese` is the word without its ending).
int16_t AffixLookup(LookupContext& c, u16view word, u16& japanese);
// Inserts one reading over token t for a token made of pieces joined by
// `separator` ("-" or "/").
void CompoundLookup(LookupContext& c, u16view text, int16_t t, u16view separator);

}  // namespace kotobi

// The lookup of tokens and phrases into the word table: punctuation,
// numbers, ordinals and amounts of money without a dictionary; words in the
// specialised and then the basic dictionary, phrase entries spanning the
// following tokens, and the marks of each alternative (redirects, patterns
// with slots and placeholders, context words, readings after "be"). Every
// reading that applies goes into the table through AddWord.
//
// A front end looks one token up with
//   c.RedirectWord.clear();            // (the English token scan does this)
//   LookupForm(c, s.SourceTokens[t], t);
// and adds its own fallback when TokenCover[t] is still 0 afterwards.
#pragma once

#include <cstdint>

#include "dictionary/lookup_context.h"

namespace kotobi {

// Inserts the readings of text X at token t: the token itself or one
// candidate form that the language's word analysis made of it.
void LookupForm(LookupContext& c, u16view text, int16_t t, const WordCodes& codes = {});

// Inserts the readings of `word` and of the phrase entries that begin with
// it from dictionary d (0 basic, 1 specialised), following one redirect.
// Clears the redirect state when it starts.
void LookupPhrase(LookupContext& c, int d, u16view word, int16_t t, const WordCodes& codes = {});

// Interprets one alternative of an entry whose key covers tokens t..e-1 and
// inserts what applies.
void TakeReading(LookupContext& c, int d, u16view alternative, int16_t t, int16_t e,
                 const WordCodes& codes = {});

}  // namespace kotobi

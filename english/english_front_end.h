// The front end of English and of the language "other": the token scan that
// looks every token up into the word table, the English passes, and the
// word-by-word rendering.
#pragma once

#include <vector>

#include "english/english_context.h"

namespace kotobi {

// Finds and inserts all readings of one token. For the language other (and
// for an inflection code above 10) the token is looked up as written.
void AnalyzeEnglishWord(LookupContext& c, u16view text, int16_t t, int16_t code);

// Tokenizes the sentence and covers every token with at least one reading:
// dictionary readings, a compound read piece by piece, a lower-case reading,
// or finally the token itself as a proper noun.
void EnglishTokenScan(LookupContext& c, u16view sentence);

// Every alternative of the entry whose key is exactly `key`, from the
// specialised dictionary and then the basic one, as the entries store them.
std::vector<u16> EntryAlternatives(LookupContext& c, u16view key);

// In a question whose subject stands between "be" and a phrase read after
// "be" ("Are you interested in music?", "Is she afraid of dogs?", "Are you
// tired?"), gives the phrase its be-reading, which the lookup finds only
// right after the form of "be": a verb over the phrase alone, in be's tense,
// tagged "BE#". The phrase's other readings give way; the question rules
// then empty the inverted "be".
void BePhraseAfterInvertedSubject(LookupContext& c);

// The whole front end; returns the word-by-word text.
u16 EnglishFrontEnd(EnglishContext& e, u16view sentence);

}  // namespace kotobi

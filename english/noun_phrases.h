// English noun phrases, numbers and dates in the transfer: counters,
// measures, dates, determiners and the noun phrase builder.
#pragma once

#include "english/english_context.h"

namespace kotobi {

// Numbers with their number words, counters and measures; dates. Traced
// as "XL01" by the transfer driver.
void BuildNumbersAndDates(EnglishContext& e);
// Coordinated adjectives and prepositions, compound nouns, possessives,
// determiners before -ing words, attributive adjectives. Traced as
// "sub57" by the transfer driver.
void JoinModifiers(EnglishContext& e);
// Determiners, "what" clauses, noun lists and coordination, questions that
// start with a verb and small verb-and-complement merges. Traced as
// "meishi"; records the snapshot "  XL02" at its end.
void BuildNounPhrases(EnglishContext& e);
// The date rule BuildNumbersAndDates runs on every word p: clock times after "at", month
// with day or year, ordinal days, "in" + year.
void DateWord(EnglishContext& e, int16_t p);

}  // namespace kotobi

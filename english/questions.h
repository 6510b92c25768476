// English questions and verb roles: inverted auxiliaries and the role marks
// the sentence patterns read.
#pragma once

#include "english/english_context.h"

namespace kotobi {

// Merges adverb runs, resolves inverted auxiliaries in a question and sets
// the left, right and role marks of every word of the range. The driver
// records the snapshot "XL02" before it.
void MarkVerbRoles(EnglishContext& e);
// The main verb after the auxiliary k, passing over nouns, pronouns,
// adjectives, adverbs and prepositions. kind 5 wants an -ing form (class
// 35); otherwise the first class 30 or 33 word of the verb run whose flags
// share a bit with kind (flags 0 count for kind 1, class 33 for kind 4).
// The word found takes k's flags and class 30. 0 when there is none.
int16_t FindMainVerb(EnglishContext& e, int16_t k, int16_t kind);
// From word k-3 on, the first word whose Japanese is "？" becomes "か？".
void MarkQuestion(EnglishContext& e, int16_t k);

}  // namespace kotobi

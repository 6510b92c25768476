// The Esperanto front end: the lookup of every token into the word table,
// the word rules that follow it, the word-by-word rendering, and the passes
// that settle parts of speech and choose among readings, in fixed order.
#pragma once

#include "esperanto/esperanto_context.h"

namespace kotobi {

// Tokenizes the sentence and analyses every token, then prunes the
// readings, runs the tense step and the word rules. Trace labels
// "dic end", "dic end3".
void EsperantoLookupSentence(EsperantoContext& e, u16view sentence);

// The word rules after the lookup: a day before "de" and a month, a
// question determiner joined with its noun, "de" between day and month.
void EsperantoWordRules(EsperantoContext& e);

// Tense, aspect and voice of verbs from the ending codes in their WordFlags:
// output codes appended to the Japanese, copula + participle joined, "ne"
// folded into the verb after it.
void EsperantoTenseStep(EsperantoContext& e);

// The kind of the sentence from its last token: 1 ".", 2 "?", 3 "!", 0 other.
int16_t EsperantoSentenceKind(const Session& s);

// The whole front end over one sentence (trimmed first); returns the
// word-by-word text, rendered right after the lookup.
u16 EsperantoFrontEnd(EsperantoContext& e, u16view sentence);

}  // namespace kotobi

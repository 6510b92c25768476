// The passes of the Esperanto front end after the lookup, in their fixed
// order. Each works on the whole word table and edits it in place with the
// editing operations; each leaves its trace label.
#pragma once

#include "esperanto/esperanto_context.h"

namespace kotobi {

// Settles parts of speech: slash alternatives of verbs after a copula,
// clock times, dates, "=" readings, the copula "esti" and its negation,
// alternatives in parentheses. Trace label " Hinconv".
void SettlePartsOfSpeech(EsperantoContext& e);

// The date rule for word i: day "de" month (and year) as a Japanese date,
// "en" before a date as "に".
void BuildDate(Session& s, int16_t i);

// Chooses among the readings of a token by the marks of their entries,
// spans, classes and degree words. Trace labels " sakujoA EX", " SakujoA".
void ChooseAmongReadings(EsperantoContext& e);

// Checks the context conditions and paired marks of entries and drops
// readings that a determiner, an adjective or a longer reading rules out.
// Trace labels " sakujoTB st", " TB2 strt", "sakujoTB2 666", "SakujoTB".
void CheckEntryConditions(EsperantoContext& e);

// The article is absorbed into every noun, adjective or adverb reading that
// follows it. Trace labels " KANin", " kansi", "Kanshi".
void AbsorbArticles(EsperantoContext& e);

// The passes in order, with the sentence kind set between them.
void RunEsperantoPasses(EsperantoContext& e);

}  // namespace kotobi

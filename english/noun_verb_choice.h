// The English noun/verb choice: a chart over the readings of each token and
// the word rules that settle what the chart leaves open.
#pragma once

#include "english/english_context.h"

namespace kotobi {

// Chooses between the noun and the verb reading of each token: traces
// " NNorVB", runs the chart and then the word rules.
void ChooseNounOrVerb(EnglishContext& e);

// The chart stage alone. When `dump` is given it receives the chart as
// built and again after the state passes, one line per position.
void NounVerbChart(EnglishContext& e, u16* dump = nullptr);

// The word rules alone: chooses between a noun (or adjective), a verb and
// an -ing reading of one token where the neighbours tell.
void NounVerbWordRules(EnglishContext& e);

}  // namespace kotobi

// The English noun/verb choice: a chart over the readings of each token and
// the word rules that settle what the chart leaves open.
#pragma once

#include "english/english_context.h"

namespace kotobi {

void NNorVB(EnglishContext& e);

}  // namespace kotobi

// The English front-end word rules: dates, years, comparatives, verb text
// alternatives, "that", "as", "to" and the closing rules.
#pragma once

#include "english/english_context.h"

namespace kotobi {

void WordRulesPass(EnglishContext& e);  // ends with ComparativePass
void ComparativePass(EnglishContext& e);
void ClosingPass(EnglishContext& e);

}  // namespace kotobi

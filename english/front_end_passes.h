// The English front-end word rules: dates, years, comparatives, verb text
// alternatives, "that", "as", "to" and the closing rules.
#pragma once

#include "english/english_context.h"

namespace kotobi {

void WordRulesPass(EnglishContext& e);  // ends with ComparativePass
void ComparativePass(EnglishContext& e);
void ClosingPass(EnglishContext& e);
// The closing pass's date rule ("5th of May", "5th of May, 1999": month,
// day and year as one word; a preceding "on" becomes に) on word j; the
// transfer's table check runs it too.
void DayOfMonthDate(Session& s, int16_t j);

}  // namespace kotobi

// English noun phrases, numbers and dates in the transfer: counters,
// measures, dates, determiners and the noun phrase builder.
#pragma once

#include "english/english_context.h"

namespace kotobi {

void XL01(EnglishContext& e);
void sub57(EnglishContext& e);
void meishi(EnglishContext& e);

}  // namespace kotobi

// English sentence patterns: the pattern rules that turn a clause range into
// one Japanese text in Japanese word order.
#pragma once

#include "english/english_context.h"

namespace kotobi {

void vvsub(EnglishContext& e);

}  // namespace kotobi

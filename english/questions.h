// English questions and verb roles: inverted auxiliaries and the role marks
// the sentence patterns read.
#pragma once

#include "english/english_context.h"

namespace kotobi {

void XL02(EnglishContext& e);

}  // namespace kotobi

// English verb groups: auxiliaries, be/have, modals, negation and the
// infinitive marker collapse into one verb word with tense codes.
#pragma once

#include "english/english_context.h"

namespace kotobi {

void VerbGroupPass(EnglishContext& e);

}  // namespace kotobi

#include "english/noun_verb_choice.h"

namespace kotobi {

void NNorVB(EnglishContext&) {}

}  // namespace kotobi

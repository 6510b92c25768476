#include "english/verb_groups.h"

namespace kotobi {

void VerbGroupPass(EnglishContext&) {}

}  // namespace kotobi

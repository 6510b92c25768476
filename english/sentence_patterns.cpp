#include "english/sentence_patterns.h"

namespace kotobi {

void vvsub(EnglishContext&) {}

}  // namespace kotobi

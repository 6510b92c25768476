#include "english/front_end_passes.h"

namespace kotobi {

void WordRulesPass(EnglishContext& e) { ComparativePass(e); }
void ComparativePass(EnglishContext&) {}
void ClosingPass(EnglishContext&) {}

}  // namespace kotobi

#include "english/noun_phrases.h"

namespace kotobi {

void XL01(EnglishContext&) {}
void sub57(EnglishContext&) {}
void meishi(EnglishContext&) {}

}  // namespace kotobi

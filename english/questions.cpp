#include "english/questions.h"

namespace kotobi {

void XL02(EnglishContext&) {}

}  // namespace kotobi

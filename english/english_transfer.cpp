#include "english/english_transfer.h"

namespace kotobi {

void EnglishTransfer::Transfer(Session& s) { PassThroughTransfer().Transfer(s); }

void TBLchk(EnglishContext&) {}
void kaiseki(EnglishContext&) {}
void senkoushi(EnglishContext&) {}

}  // namespace kotobi

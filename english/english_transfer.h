// The English transfer driver: translates one clause range into one word in
// Japanese order, running the preparation, the noun-phrase, verb-role and
// relative steps, and the sentence patterns.
#pragma once

#include "english/english_context.h"
#include "frame/clause_driver.h"

namespace kotobi {

class EnglishTransfer final : public TransferDriver {
 public:
  explicit EnglishTransfer(EnglishContext& e) : e_(e) {}
  void Transfer(Session& s) override;

 private:
  EnglishContext& e_;
};

void TBLchk(EnglishContext& e);
void kaiseki(EnglishContext& e);
void senkoushi(EnglishContext& e);

}  // namespace kotobi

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

// The preparation step of a clause: the tag question, the choice among
// readings, emptied adverbs, and the clause start (opening adverb, the
// imperative, "Were" inversion); reads e.clause.SentenceKind.
void PrepareClause(EnglishContext& e);
// The imperative endings of a clause-initial verb m ("%3" -> "%5ください",
// negatives with "でください") and of the verbs coordinated with it; ", or"
// and ", and" after it become "そうでなければ" and "そうすれば".
void ImperativeRule(EnglishContext& e, int16_t m);
void TidyClauseTable(EnglishContext& e);
void MarkRelativeClauses(EnglishContext& e);
void ResolveToPhrases(EnglishContext& e);

}  // namespace kotobi

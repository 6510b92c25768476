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
// Clears relative marks, deletes "(DEL)" words, moves an adverb set off by
// commas in front of the subject, holds a formal subject "it" for its "to"
// phrase, builds day-of-month dates, prunes the chain of readings, marks a
// participial clause and drops duplicate readings of one span. The driver
// traces it as "TBLchk".
void TidyClauseTable(EnglishContext& e);
// Finds relative clauses: a noun followed by "that"/"which"/"who"/"when"/
// "where" and a verb, or by a noun and a verb (contact clause), or by a
// participle or -ing form, becomes a relative head (class 25) and the
// joining word an empty class 29. The driver traces it as "kaiseki".
void MarkRelativeClauses(EnglishContext& e);
// Puts an adverb after a verb into the verb, turns a "to" phrase before a
// verb into a noun, and replaces a waiting formal subject "it" (ITIT) by
// the "to" phrase it stands for. Traced as "*senkoushi" by the driver.
void ResolveToPhrases(EnglishContext& e);

}  // namespace kotobi

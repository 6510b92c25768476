// The Esperanto transfer driver: translates one clause range into one word
// in Japanese order. It prepares the clause (its kind, lead and trail
// texts, the verb-related words), gives nouns their roles from their case
// endings, tells conjunctions from prepositions, and hands the range to the
// sentence assembly, which orders the parts and joins them.
#pragma once

#include "esperanto/esperanto_context.h"
#include "frame/clause_driver.h"

namespace kotobi {

// Role classes the Esperanto transfer gives besides the word classes.
namespace eo_role {
inline constexpr int16_t kFinishedClause = 9;  // subject and verb joined
inline constexpr int16_t kSubject = 10;        // nominative noun phrase
inline constexpr int16_t kObject = 12;         // accusative noun phrase
inline constexpr int16_t kNoCase = 15;         // no recognisable case ending
}  // namespace eo_role

class EsperantoTransfer final : public TransferDriver {
 public:
  explicit EsperantoTransfer(EsperantoContext& e) : e_(e) {}
  // Trace labels "xlate" ... "ESxlate".
  void Transfer(Session& s) override;

 private:
  EsperantoContext& e_;
};

// The ending of an Esperanto word for agreement: 1 -o, 2 -on, 3 -oj,
// 4 -ojn, 5 -a, 6 -an, 7 -aj, 8 -ajn (found past the start), 0 other.
// A leading "la " is ignored.
int16_t EndingKindOf(const Session& s, int16_t w);
int16_t EndingKindOfText(u16view text);

// Kind of the clause from its closing words, with a bracket or quote
// after "." or "?" moved to the trail text: 1 ".", 2 "?", 3 "!", 4 "{",
// 5 "(", 6 a double quote. Traced as " xlate 2 ".
void ClauseKind(EsperantoContext& e);

// Settles the verb-related words at the start of a clause ("esti",
// "devas esti", "jen estas", "ĉu", adjective marks, stray commas).
// Writes the trace labels "xlateini" and "ESxlaoreini".
void PrepareClauseVerbs(EsperantoContext& e);

// Numbers joined with number words and counters (三人の, 個), years after a
// preposition, clock times, dates and ages. Traced as "ESsub57".
void NumbersAndCounters(Session& s);

// Role classes from case endings: 10 nominative, 12 accusative, 15 no
// recognisable ending. Traced as "ESnown".
void AssignNounRoles(EsperantoContext& e);

// Adverbs, negation and adjectives attached to the words they belong to.
// Traced as "XL02".
void AttachModifiers(EsperantoContext& e);

// A class 93 word with no verb between it and the next one (or the end of
// the range) is a preposition. Traced as "hantei".
void SubordinatorOrPreposition(Session& s);

// Marks the antecedents of relative clauses (class 25) and empties their
// relative words; quantities with «da», the copula with an adverb. Traced as
// "ESsenkoushi".
void MarkAntecedents(Session& s);

// Verb sequences: an adverb after a verb goes into it, an infinitive
// before a finite verb is its subject. Traced as "ESvvsub".
void VerbSequences(Session& s);

// Marks of the word analysis that no rule consumed: the brackets of an
// affix's Japanese ("<者>" reads 者), the join mark "+" of a compound, a
// hyphen between Japanese words and the accusative "-n" of a hyphenated
// name.
void RemoveAffixMarks(u16& text);

// Recognises the sentence pattern, attaches particles, orders the parts
// and joins the range into one word of class 10 (67 inside parentheses)
// holding lead text, clause and trail text. Traces "*bunsho start" to
// "ESbunsho".
void AssembleSentence(EsperantoContext& e);

}  // namespace kotobi

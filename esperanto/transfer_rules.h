// What the rule files of the Esperanto transfer share: short neighbour
// helpers over the clause range and the rule procedures one file calls in
// another. Every rule takes the word index it works at and stays inside
// RangeStart..RangeEnd.
#pragma once

#include "esperanto/esperanto_context.h"
#include "frame/editing.h"
#include "frame/range_queries.h"
#include "frame/text.h"

namespace kotobi::eo_rules {

// Every loop that may fail to make progress is bounded by this.
inline constexpr int kGuard = kWordSlots;

inline int16_t I16(int v) { return static_cast<int16_t>(v); }
inline u16& Japanese(Session& s, int j) { return s.Words[j].WordJapanese; }
// The text of word j in lower case; empty outside the range.
inline u16 LowerText(const Session& s, int j) {
  return InRange(s, j) ? ToLowerAscii(WordText(s, I16(j))) : u16{};
}
inline u16 TextAt(const Session& s, int j) { return InRange(s, j) ? WordText(s, I16(j)) : u16{}; }
inline u16 FirstTokenAt(const Session& s, int j) { return InRange(s, j) ? FirstTokenOf(s, I16(j)) : u16{}; }
// Word j closes a phrase; the end of the range does too.
inline bool ClosesPhrase(const Session& s, int j) { return !InRange(s, j) || IsPhraseBoundary(s, I16(j)); }
// Joins words i+1 and i+2 into i when all three lie in the range.
inline bool MergeTwoInRange(Session& s, int i, bool reversed, bool takeLast) {
  if (!InRange(s, i) || !InRange(s, i + 2)) return false;
  const int16_t before = s.RangeEnd;
  MergeWithSecondNext(s, I16(i), reversed, takeLast);
  return s.RangeEnd != before;
}

// Relative clauses: antecedent, relative word and clause become one noun
// phrase with the clause in front. Traced as "ESbun25 ".
void RelativeClause(Session& s, int i);

// Clauses introduced by «ke»: an object clause ending in という事, a
// clause after «tiel ... ke» joined by それで; in the last round a clause
// no rule built follows its verb as it stands. Traced as "ESpatern".
void ThatClauses(Session& s, bool lastRound);

// A subordinate clause after its conjunction: the clause ends with the
// conjunction (彼が来た時) and goes before the main clause. Traces
// " bun93 " and "ESbun93".
void SubordinateClause(Session& s, int i);

// A preposition or adverb before a subject and its verb introduces a
// clause («dum li dormis»): it becomes a subordinating conjunction with
// the Japanese that ends such a clause (間, まで, 前に).
void ConjunctionBeforeClause(Session& s, int i);

// Questions with an interrogative word: subject with は, the
// interrogative before the verb, か？ at the end. Traced as "ESbun28".
void InterrogativeClause(Session& s, int i);

// «de X ĝis Y»: XからYまで, one adverbial phrase. Traced as "ESbun71".
void FromTo(Session& s, int i);

// Nouns joined by a conjunction become one noun phrase («A, B kaj C»:
// A、BとC) unless the conjunction joins two clauses.
void CoordinatedNouns(Session& s, int i);

// A verb with an infinitive complement, the infinitive with its object,
// «bonvolu» with an infinitive (…てください). Traced as "ESfn3CHK".
void InfinitiveComplement(Session& s, int i);

// Focus words «eĉ», «nur», «ankaŭ» after the word they stress (私も,
// ペトロだけ); «nur» before a number is たった. Traced as "ESbun60".
void FocusWord(Session& s, int i);

// «ki-... ajn»: whoever, whatever, wherever; a verb after it takes とも.
// Traced as "ajn".
void IndefiniteAjn(Session& s, int i);

// Clock times and calendar dates at word i. Traced as "ESPdatesub".
void DatesAndHours(Session& s, int i);

// «N jaroj» after a person or «havi» is an age: 才. Traced as "nen2sai".
void AgeInYears(Session& s, int i);

}  // namespace kotobi::eo_rules

// The sentence assembly of the Esperanto transfer: when the earlier steps
// have made each phrase one word with a role class, these scans attach the
// particles, put object, complement and postpositional phrases before the
// verb and the subject first, and join the range into one word.
#include "esperanto/esperanto_transfer.h"
#include "frame/editing.h"
#include "frame/particles.h"
#include "frame/range_queries.h"
#include "frame/text.h"
#include "frame/transfer_helpers.h"
#include "frame/word_classes.h"

namespace kotobi {

namespace {

namespace wc = word_class;

// Every loop that may fail to make progress is bounded by this.
constexpr int kGuard = kWordSlots;

// Word j closes a phrase (the end of the range does too).
bool ClosesPhrase(const Session& s, int j) { return !InRange(s, j) || IsPhraseBoundary(s, static_cast<int16_t>(j)); }
u16& Japanese(Session& s, int j) { return s.Words[j].WordJapanese; }
int16_t I16(int v) { return static_cast<int16_t>(v); }

// Object first at the start of the clause («Libron mi legas.»): the
// subject gets "は", the object goes after it, then the verb. Class 9.
void ObjectSubjectVerb(Session& s) {
  const int i = s.RangeStart;
  if (ClassAt(s, i) != eo_role::kObject || ClassAt(s, i + 1) != eo_role::kSubject || ClassAt(s, i + 2) != wc::kVerb ||
      ClassAt(s, i + 3) != wc::kTerminal)
    return;
  AppendJapanese(s, I16(i + 1), u"は");
  // A verb before the end has lost its governed particle; the object
  // needs one all the same.
  if (!StartsWithParticle(Japanese(s, i + 2))) AppendJapanese(s, I16(i), u"を");
  MergeInRange(s, i, true, false);
  MergeInRange(s, i, false, false);
  s.Words[i].WordClass = eo_role::kFinishedClause;
}

// A preposition with its noun phrase becomes a postpositional phrase
// (class 60): «al la lernejo» -> 学校に.
bool PostpositionalPhrase(Session& s, int i) {
  if (ClassAt(s, i) != wc::kPreposition || !NominalAt(s, i + 1)) return false;
  if (!MergeInRange(s, i, true, false)) return false;
  s.Words[i].WordClass = wc::kAdverb;
  return true;
}

// Adverbs and postpositional phrases after a verb go into the verb's
// Japanese, in front of the verb (after its governed particle).
void AdverbsIntoVerb(Session& s, int i) {
  for (int guard = 0; guard < kGuard && VerbAt(s, i) && ClassAt(s, i + 1) == wc::kAdverb; ++guard) {
    u16 adverb = Japanese(s, i + 1);
    InsertParticle(Japanese(s, i), adverb);
    Japanese(s, i + 1).clear();
    if (!MergeInRange(s, i, false, false)) break;
  }
}

// The subject before its verb: "は" (or "が" after a relative word or a
// subordinating conjunction); the two become one clause (class 9) when
// the range ends after the verb.
void SubjectAndVerb(Session& s, int i) {
  if (!NominalAt(s, i) || !VerbAt(s, i + 1)) return;
  if (ClosesPhrase(s, i + 2)) DropLeadingParticle(Japanese(s, i + 1));
  const int16_t before = ClassAt(s, i - 1);
  AppendJapanese(s, I16(i), before == wc::kJoiningWord || before == wc::kSubordinator ? u"が" : u"は");
  if (ClassAt(s, i + 2) == wc::kTerminal && MergeInRange(s, i, false, false)) s.Words[i].WordClass = eo_role::kFinishedClause;
}

// Scan B: postpositional phrases, a verb with its object before the end,
// negation.
void PhraseScan(Session& s) {
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) {
    if (!InRange(s, i)) continue;
    PostpositionalPhrase(s, i);
    if (ClassAt(s, i) == wc::kVerb && ClassAt(s, i + 1) == eo_role::kObject && ClassAt(s, i + 2) == wc::kTerminal)
      MergeInRange(s, i, true, false);
    ApplyNegation(s, I16(i));
  }
  s.Label(u"bunsho-30");
}

// Scan D: objects and complements before their verb, adverbs into it,
// the subject first, a subordinate clause ending in its conjunction.
void OrderScan(Session& s) {
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) {
    if (!InRange(s, i)) continue;
    if (MajorAt(s, i) == major_class::kVerb && ClassAt(s, i + 1) == eo_role::kObject) MergeInRange(s, i, true, false);
    if (ClassAt(s, i) == wc::kBe &&
        (ClassAt(s, i + 1) == eo_role::kSubject || MajorAt(s, i + 1) == major_class::kAdjective))
      MergeInRange(s, i, true, false);
    PostpositionalPhrase(s, i);
    AdverbsIntoVerb(s, i);
    SubjectAndVerb(s, i);
    if (VerbAt(s, i) && ClosesPhrase(s, i + 1)) DropLeadingParticle(Japanese(s, i));
    if (ClassAt(s, i) == wc::kSubordinator && ClassAt(s, i + 1) == eo_role::kFinishedClause) MergeInRange(s, i, true, true);
  }
}

// The closing step: the range becomes one word holding lead text, clause
// and trail text; a question gets "か？".
void CloseClause(EsperantoContext& e) {
  Session& s = e.s;
  for (int guard = 0; guard < kGuard && s.RangeStart < s.RangeEnd; ++guard)
    if (!MergeInRange(s, s.RangeStart, false, false)) break;
  u16& text = Japanese(s, s.RangeStart);
  text = s.clause.ClauseLeadText + text + s.clause.ClauseTrailText;
  if (StartsWith(text, u"を")) text.erase(0, 1);
  s.Words[s.RangeStart].WordClass = s.clause.ClauseOpenMark == u"(" ? wc::kParenthesis : wc::kNoun;
  JapaneseCleanup(text);
  if (StartsWith(text, u"を")) text.erase(0, 1);
  // The question ends before a closing mark kept in the trail text.
  const u16& trail = s.clause.ClauseTrailText;
  const size_t end = !trail.empty() && EndsWith(text, trail) ? text.size() - trail.size() : text.size();
  const u16view clause = u16view(text).substr(0, end);
  if (e.SentenceKind == 2 && clause.size() > 4 && EndsWith(clause, u"？") && !EndsWith(clause, u"か？"))
    text.insert(end - 1, u"か");
  ReplaceFirst(text, u",か？", u"か？");
  s.Label(u"ESbunsho");
}

}  // namespace

void AssembleSentence(EsperantoContext& e) {
  Session& s = e.s;
  s.Label(u"*bunsho start");
  ObjectSubjectVerb(s);
  s.Label(u"bunsho-02");
  PhraseScan(s);
  s.Label(u"bunsho4A");
  s.Label(u"bunsho-4");
  OrderScan(s);
  CloseClause(e);
}

}  // namespace kotobi

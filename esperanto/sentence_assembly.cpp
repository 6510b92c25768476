// The sentence assembly of the Esperanto transfer: when the earlier steps
// have made each phrase one word with a role class, these scans attach the
// particles, put object, complement and postpositional phrases before the
// verb and the subject first, and join the range into one word.
#include "esperanto/esperanto_transfer.h"
#include "esperanto/transfer_rules.h"
#include "frame/editing.h"
#include "frame/particles.h"
#include "frame/range_queries.h"
#include "frame/text.h"
#include "frame/transfer_helpers.h"
#include "frame/word_classes.h"

namespace kotobi {

namespace {

namespace wc = word_class;

using namespace eo_rules;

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
    // A place phrase fills the に a verb governs: «loĝi en Tokio»
    // 東京に住む, not 東京で.
    u16& verb = Japanese(s, i);
    const size_t start = verb.find_first_not_of(u'!');
    if (start != u16::npos && verb[start] == u'に' && adverb.size() > 1 && EndsWith(adverb, u"で")) {
      adverb.back() = u'に';
      verb.erase(start, 1);
    }
    InsertParticle(verb, adverb);
    Japanese(s, i + 1).clear();
    if (!MergeInRange(s, i, false, false)) break;
  }
}

// The subject before its verb: "は" (or "が" after a relative word or a
// subordinating conjunction); the two become one clause (class 9) when
// the range ends after the verb.
void SubjectAndVerb(Session& s, int i) {
  if (!NominalAt(s, i) || !VerbAt(s, i + 1)) return;
  // «Li venu!»: the third person is the one made to act, 彼に来させなさい.
  if (ClassAt(s, i) == eo_role::kSubject && Japanese(s, i + 1).size() > 6 &&
      EndsWith(Japanese(s, i + 1), u"%9せなさい")) {
    AppendJapanese(s, I16(i), u"に");
    s.Words[i].WordClass = wc::kAdverb;
    InsertParticle(Japanese(s, i + 1), Japanese(s, i));
    Japanese(s, i).clear();
    MergeInRange(s, i, false, true);
    return;
  }
  if (ClosesPhrase(s, i + 2)) DropLeadingParticle(Japanese(s, i + 1));
  const int16_t before = ClassAt(s, i - 1);
  // A subject stressed by さえ or でも takes no particle, one limited by
  // だけ takes が.
  const u16& subject = Japanese(s, i);
  if (EndsWith(subject, u"だけ")) {
    AppendJapanese(s, I16(i), u"が");
  } else if (!EndsWith(subject, u"さえ") && !EndsWith(subject, u"でも")) {
    AppendJapanese(s, I16(i), before == wc::kJoiningWord || before == wc::kSubordinator ? u"が" : u"は");
  }
  if (ClassAt(s, i + 2) == wc::kTerminal && MergeInRange(s, i, false, false)) s.Words[i].WordClass = eo_role::kFinishedClause;
}

// An adjective after the copula in the form a predicate needs: the "の"
// of 病気の goes (病気である), and a state in the past form reads as a
// lasting state (疲れた: 疲れている, 疲れていない).
// Possessives and demonstratives keep their の: 私のである.
bool KeepsItsNo(const Session& s, int w) {
  static constexpr u16view kPossessives[] = {u"mia", u"via", u"lia", u"s^ia", u"g^ia", u"nia", u"ilia", u"sia",
                                             u"onia", u"tiu", u"c^i tiu", u"tiu c^i", u"kies", u"ties"};
  u16 text = LowerText(s, w);
  if (StartsWith(text, u"la ")) text.erase(0, 3);
  for (u16view p : kPossessives)
    if (text == p) return true;
  const u16& j = s.Words[w].WordJapanese;
  return j.size() <= 2;
}

void PredicateAdjective(Session& s, int be) {
  if (!ClosesPhrase(s, be + 2)) return;
  u16& adjective = Japanese(s, be + 1);
  u16& copula = Japanese(s, be);
  // Only a copula with nothing put in front of it (a folded «ne» leaves
  // marks only).
  const size_t code = copula.find_first_not_of(u'!');
  const bool plain = code != u16::npos && u16view(copula).substr(code, 4) == u"であr%";
  if (adjective.size() > 1 && EndsWith(adjective, u"の") && ClassAt(s, be + 1) != wc::kIAdjective &&
      !KeepsItsNo(s, be + 1)) {
    adjective.pop_back();
  } else if (adjective.size() > 1 && EndsWith(adjective, u"た") && plain) {
    adjective.pop_back();
    copula.replace(code, 3, u"ていx");
  }
}

// Scan B: postpositional phrases, a verb with its object before the end,
// negation.
void PhraseScan(Session& s) {
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) {
    if (!InRange(s, i)) continue;
    RelativeClause(s, i);
    if (!InRange(s, i)) continue;
    FromTo(s, i);
    InterrogativeClause(s, i);
    if (!InRange(s, i)) continue;
    PostpositionalPhrase(s, i);
    if (ClassAt(s, i) == wc::kVerb && ClassAt(s, i + 1) == eo_role::kObject && ClassAt(s, i + 2) == wc::kTerminal)
      MergeInRange(s, i, true, false);
    ApplyNegation(s, I16(i));
  }
  s.Label(u"bunsho-30");
  ThatClauses(s, false);
}

// Scan C: subordinate clauses, clauses joined by a conjunction.
void ClauseScan(Session& s) {
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) {
    if (!InRange(s, i)) continue;
    SubordinateClause(s, i);
    if (ClassAt(s, i) == eo_role::kFinishedClause &&
        (ClassAt(s, i + 1) == wc::kCoordinator || ClassAt(s, i + 1) == wc::kCommaCoordinator) &&
        ClassAt(s, i + 2) == eo_role::kFinishedClause)
      MergeTwoInRange(s, i, false, false);
  }
}

// Scan D: objects and complements before their verb, adverbs into it,
// the subject first, a subordinate clause ending in its conjunction.
void OrderScan(Session& s) {
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) {
    if (!InRange(s, i)) continue;
    InfinitiveComplement(s, i);
    if (MajorAt(s, i) == major_class::kVerb && ClassAt(s, i + 1) == eo_role::kObject) MergeInRange(s, i, true, false);
    if (ClassAt(s, i) == wc::kBe &&
        (ClassAt(s, i + 1) == eo_role::kSubject || MajorAt(s, i + 1) == major_class::kAdjective)) {
      if (MajorAt(s, i + 1) == major_class::kAdjective) PredicateAdjective(s, i);
      MergeInRange(s, i, true, false);
    }
    PostpositionalPhrase(s, i);
    AdverbsIntoVerb(s, i);
    // The object after a postpositional phrase the verb took in:
    // «donis al mi libron» 本を私にあげた.
    if (MajorAt(s, i) == major_class::kVerb && ClassAt(s, i + 1) == eo_role::kObject) MergeInRange(s, i, true, false);
    SubjectAndVerb(s, i);
    if (VerbAt(s, i) && ClosesPhrase(s, i + 1)) DropLeadingParticle(Japanese(s, i));
    if (ClassAt(s, i) == wc::kSubordinator && ClassAt(s, i + 1) == eo_role::kFinishedClause) MergeInRange(s, i, true, true);
    ThatClauses(s, false);
  }
  ThatClauses(s, true);
}

bool IsJapaneseChar(char16_t c) { return c > u'z'; }

}  // namespace

void RemoveAffixMarks(u16& text) {
  u16 out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const char16_t before = out.empty() ? u'\0' : out.back();
    const char16_t after = i + 1 < text.size() ? text[i + 1] : u'\0';
    if (c == u'<') {
      // "<者>": the affix's own Japanese stays, its brackets go.
      const size_t close = text.find(u'>', i + 1);
      bool japanese = close != u16::npos && close > i + 1;
      for (size_t k = i + 1; japanese && k < close; ++k) japanese = IsJapaneseChar(text[k]);
      if (japanese) {
        out.append(text, i + 1, close - i - 1);
        i = close;
        continue;
      }
    }
    // The join mark of a compound, and a hyphen between Japanese words.
    if (c == u'+' && (IsJapaneseChar(before) || IsJapaneseChar(after))) continue;
    if (c == u'-' && IsJapaneseChar(before) && IsJapaneseChar(after)) continue;
    // The accusative ending of a hyphenated name: "エド-n".
    if (c == u'-' && after == u'n' && before != u'\0' && before != u' ' &&
        (i + 2 >= text.size() || !IsLowerAscii(text[i + 2]))) {
      ++i;
      continue;
    }
    out.push_back(c);
  }
  text = std::move(out);
}

namespace {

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
  RemoveAffixMarks(text);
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
  for (int i = s.RangeStart; i <= s.RangeEnd; ++i) ConjunctionBeforeClause(s, i);
  ObjectSubjectVerb(s);
  s.Label(u"bunsho-02");
  PhraseScan(s);
  s.Label(u"bunsho4A");
  s.Label(u"bunsho-4");
  ClauseScan(s);
  s.Label(u"bunsho5A");
  s.Label(u"bunsho-2");
  OrderScan(s);
  CloseClause(e);
}

}  // namespace kotobi

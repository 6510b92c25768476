// The tense step of the Esperanto lookup: the ending codes that the word
// analysis left in WordFlags become output codes appended to the verbs'
// Japanese; a copula and its participle become one verb, and a "ne" before
// a verb is folded into it.
#include "dictionary/pruning.h"
#include "esperanto/esperanto_front_end.h"
#include "esperanto/word_analysis.h"
#include "frame/editing.h"
#include "frame/particles.h"
#include "frame/word_classes.h"

namespace kotobi {

namespace {

// T16 narrows an int index to the int16_t that the Session's word indices use.
int16_t T16(int v) { return static_cast<int16_t>(v); }

// The participle codes form two contiguous runs, passive and active, so the check relies on each
// run being declared in present, past, future order.
bool IsParticiple(int16_t code) {
  return (code >= kPassivePresent && code <= kPassiveFuture) || (code >= kActivePresent && code <= kActiveFuture);
}

// Copula + participle: [participle row][past][negated].
u16view CopulaEnding(int16_t participle, bool past, bool negated) {
  struct Row {
    int16_t code;
    u16view cells[4];  // not past, past, not past negated, past negated
  };
  // Each row lists one participle's endings. The cell index is (past ? 1 : 0) + (negated ? 2 : 0),
  // so a past, negated copula picks cell 3: "%8れなかった" for kPassivePresent.
  static constexpr Row kRows[] = {
      {kPassivePresent, {u"%8れる", u"%8れた", u"%8れない", u"%8れなかった"}},
      {kPassivePast, {u"%8れている", u"%8れていた", u"%8れていない", u"%8れていなかった"}},
      {kPassiveFuture,
       {u"%8れようとしている", u"%8れようとしていた", u"%8れようとしていない", u"%8れようとしていなかった"}},
      {kActivePresent, {u"%5いる", u"%5いた", u"%5いない", u"%5いなかった"}},
      {kActivePast, {u"%5しまっている", u"%5しまっていた", u"%5しまっていない", u"%5しまっていなかった"}},
      {kActiveFuture, {u"%0うとしている", u"%0うとしていた", u"%0うとしていない", u"%0うとしていなかった"}},
  };
  for (const Row& row : kRows)
    if (row.code == participle) return row.cells[(past ? 1 : 0) + (negated ? 2 : 0)];
  // This is reached only for a code with no row. The one caller tests IsParticiple first, so every
  // code it passes has a row.
  return u"";
}

// A verb or participle without copula.
u16 PlainEnding(int16_t code, bool negated) {
  // kVolitive gets no ending here because Volitive appends its own. The default branch covers the
  // present and any other code with the plain form "%3" or the negative "%7ない".
  switch (code) {
    case kPast:
      return negated ? u"%7なかった" : u"%6";
    case kFuture:
    case kConditional:
      return negated ? u"%7ないだろう" : u"%3だろう";
    case kVolitive:
      return u"";
    case kPassivePresent:
    case kPassivePast:
      return negated ? u"%8れなかった" : u"%8れた";
    case kPassiveFuture:
      return negated ? u"%8れようとしない" : u"%8れようとする";
    case kActivePresent:
      return negated ? u"%5いない" : u"%5いる";
    case kActivePast:
      return negated ? u"%5いなかった" : u"%5いた";
    case kActiveFuture:
      return negated ? u"%0うとしない" : u"%0うとする";
    default:
      return negated ? u"%7ない" : u"%3";
  }
}

// One TenseState is carried across the whole loop. CopulaWithParticiple only ever sets negated;
// PlainVerb clears it before each plain verb.
struct TenseState {
  bool negated = false;
};

// Copula + participle ("estas leganta", "ne estis legita") as one verb.
void CopulaWithParticiple(Session& s, int16_t& i, TenseState& state) {
  Word& copula = s.Words[i];
  // The future marker is appended only after the copula ending, so the copula's tense code decides
  // it.
  const u16view future = copula.WordFlags == kFuture ? u16view(u"だろう") : u16view(u"");
  bool negatedBefore = false;
  const int16_t previous = PreviousWord(s, i);
  if (i > 0 && previous >= 0 && WordText(s, previous) == u"ne") {
    state.negated = true;
    negatedBefore = true;
  }
  // A "ne" right after the copula also negates. It is found as the source token at the copula's
  // WordEnd.
  if (s.SourceTokens[copula.WordEnd] == u"ne") state.negated = true;

  int16_t verb = -1;
  // The participle may follow directly or after one adverb. With two adverbs before a verb, the
  // adverbs are merged first so that the verb lands at i+2.
  if (s.Words[i + 1].WordClass == word_class::kVerb) {
    verb = T16(i + 1);
  } else if (MajorClassOf(s, T16(i + 1)) == major_class::kAdverb) {
    if (MajorClassOf(s, T16(i + 2)) == major_class::kAdverb && s.Words[i + 3].WordClass == word_class::kVerb)
      MergeWithNext(s, T16(i + 1), false, false);
    if (s.Words[i + 2].WordClass == word_class::kVerb) verb = T16(i + 2);
  }
  // Without a participle, nothing is merged and i stays on the copula, but negated may already
  // have been set.
  if (verb < 0 || !IsParticiple(s.Words[verb].WordFlags)) return;
  const u16view ending = CopulaEnding(s.Words[verb].WordFlags, copula.WordFlags == kPast, state.negated);
  if (state.negated && negatedBefore && copula.WordFirst > 0) copula.WordFirst = T16(copula.WordFirst - 1);
  // The adverb between copula and verb is folded in: the verb takes the adverb's start and flags
  // and its Japanese as a particle. Because DeleteWord shifts later words down when LastWord
  // shrinks, the verb's index drops by one.
  if (verb == i + 2) {
    Word& adverb = s.Words[i + 1];
    Word& v = s.Words[verb];
    v.WordFirst = adverb.WordFirst;
    v.WordFlags = adverb.WordFlags;
    InsertParticle(v.WordJapanese, adverb.WordJapanese);
    const int16_t before = s.LastWord;
    DeleteWord(s, T16(i + 1));
    if (s.LastWord < before) verb = T16(verb - 1);
  }
  // The verb takes the copula's start and tense code, so its flags are no longer a participle
  // code. The copula is then deleted, with the same index shift.
  Word& v = s.Words[verb];
  v.WordFirst = s.Words[i].WordFirst;
  v.WordFlags = s.Words[i].WordFlags;
  v.WordJapanese += u16(ending);
  const int16_t before = s.LastWord;
  DeleteWord(s, i);
  if (s.LastWord < before) verb = T16(verb - 1);
  s.Words[verb].WordJapanese += u16(future);
  // i moves to the merged word. Its Japanese now holds "%", so the main loop's PlainVerb test
  // skips it.
  i = verb;
}

// A verb without copula; "ne" before it is folded in.
void PlainVerb(Session& s, int16_t& i, TenseState& state) {
  // Only a preceding adverb whose Japanese carries "(否定)" negates a plain verb. The mark is
  // removed after its Japanese is inserted into the verb's.
  state.negated = false;
  const int16_t p = PreviousWord(s, i);
  if (p >= 0 && s.Words[p].WordClass == word_class::kAdverb && Contains(s.Words[p].WordJapanese, u"(否定)")) {
    u16 japanese = s.Words[i].WordJapanese;
    InsertParticle(japanese, s.Words[p].WordJapanese);
    japanese = RemoveNegationMarks(japanese);
    // The merged word lives in the adverb's slot p. It takes the verb's end, class and flags, the
    // verb slot is deleted, and i moves back to p.
    int16_t verb = KeepReading(s, i);
    Word& adverb = s.Words[p];
    adverb.WordEnd = s.Words[verb].WordEnd;
    adverb.WordJapanese = japanese;
    adverb.WordClass = s.Words[verb].WordClass;
    adverb.WordFlags = s.Words[verb].WordFlags;
    DeleteWord(s, verb);
    i = p;
    state.negated = true;
  }
  Word& w = s.Words[i];
  if (w.WordFlags > 20) DropLeadingParticleOf(s, i);
  w.WordJapanese += PlainEnding(w.WordFlags, state.negated);
  if (IsParticiple(w.WordFlags)) {
    w.WordClass = word_class::kOtherAdjective;
    w.WordFlags = 0;
  }
}

// The volitive "-u": an order, an invitation or a wish.
void Volitive(Session& s, int16_t i, const TenseState& state) {
  // Negation wins over every other case and gives a negative request.
  Word& w = s.Words[i];
  if (state.negated) {
    w.WordJapanese += u"%7ないでください";
    return;
  }
  int16_t p = PreviousWord(s, i);
  if (p < 0) {
    w.WordJapanese += u"%2なさい";
    return;
  }
  // One adverb before the verb is skipped so that the subject is checked instead.
  if (MajorClassOf(s, p) == major_class::kAdverb && p > 0) p = PreviousWord(s, p);
  if (p < 0) {
    w.WordJapanese += u"%3";
    return;
  }
  const bool person = MajorClassOf(s, p) == major_class::kNoun || s.Words[p].WordClass == word_class::kPronoun;
  // With "ke" one or two words before a noun or pronoun subject, the volitive states a wish. For
  // "ke li venu", p is "li" and p-1 is "ke", giving "%3ことを".
  if (p >= 3 && person && (WordText(s, T16(p - 1)) == u"ke" || WordText(s, T16(p - 2)) == u"ke")) {
    w.WordJapanese += u"%3ことを";
  } else if (const u16 first = ToLowerAscii(FirstTokenOf(s, p)); first == u"ni" || first == u"mi") {
    w.WordJapanese += u"%2ましょう";
  } else if (ToLowerAscii(FirstTokenOf(s, p)) == u"vi") {
    // «Vi iru!» tells the one spoken to: 行きなさい, not a causative.
    w.WordJapanese += u"%2なさい";
  } else if (person) {
    // A noun or pronoun subject other than "ni", "mi" or "vi" gets the causative "%9せなさい".
    w.WordJapanese += u"%9せなさい";
  } else {
    w.WordJapanese += u"%2なさい";
  }
}

// A participle before an accusative governs it.
void ParticipleBeforeAccusative(Session& s, int16_t i) {
  // A following word whose text ends in "n" is taken as an accusative object. The test is re-run
  // because a deletion shifts the next word.
  const auto objectFollows = [&] {
    const int16_t next = NextWord(s, i);
    return next > 0 && EndsWith(WordText(s, next), u"n");
  };
  const Word& w = s.Words[i];
  const Word& after = s.Words[i + 1];
  // A second reading of the same tokens as an adjective is dropped, but only when an object
  // follows.
  if (after.WordFirst == w.WordFirst && after.WordEnd == w.WordEnd &&
      MajorClassOf(s, T16(i + 1)) == major_class::kAdjective && objectFollows())
    DeleteWord(s, T16(i + 1));
  if (objectFollows()) {
    s.Words[i].WordClass = word_class::kParticiple;
    s.Words[i].WordJapanese.insert(0, u"を");
  }
}

}  // namespace

void EsperantoTenseStep(EsperantoContext& e) {
  Session& s = e.s;
  TenseState state;
  const int16_t last = s.RangeEnd;
  // The loop stops at the clause end, the last word or the last slot. Each helper may move i
  // through its reference parameter.
  for (int16_t i = 0; i <= last && i < s.LastWord && i < kLastWordSlot; ++i) {
    Word& w = s.Words[i];
    if ((w.WordClass == word_class::kVerb || w.WordClass == word_class::kBe) && w.WordFlags == 0 &&
        EndsWith(FirstTokenOf(s, i), u"i"))
      w.WordClass = word_class::kInfinitive;
    if (s.Words[i].WordClass == word_class::kBe) CopulaWithParticiple(s, i, state);
    if (s.Words[i].WordClass == word_class::kInfinitive) s.Words[i].WordJapanese += u"%3こと";
    const int16_t cls = s.Words[i].WordClass;
    // Words whose Japanese already has a "%" ending, such as merged copulas, are not given a
    // second ending.
    if ((cls == word_class::kVerb || cls == word_class::kBe) && !Contains(s.Words[i].WordJapanese, u"%")) {
      PlainVerb(s, i, state);
      if (s.Words[i].WordFlags == kVolitive) Volitive(s, i, state);
    }
    if (s.Words[i].WordClass == word_class::kOtherAdjective && Contains(s.Words[i].WordJapanese, u"%"))
      ParticipleBeforeAccusative(s, i);
  }
}

}  // namespace kotobi

#include "english/english_transfer.h"

#include <algorithm>

#include "dictionary/pruning.h"
#include "english/front_end_passes.h"
#include "english/noun_phrases.h"
#include "english/questions.h"
#include "frame/range_queries.h"
#include "english/sentence_patterns.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/transfer_helpers.h"

namespace kotobi {

namespace {

// Every loop that may fail to make progress is bounded by this.
constexpr int kGuard = kWordSlots;

u16& JapaneseOf(Session& s, int j) { return s.Words[j].WordJapanese; }

// Deletes slot w of the range; never the last word of the range, so the
// clause always keeps the slot at RangeStart. Tells whether it deleted.
bool RemoveInRange(Session& s, int w) {
  if (s.RangeEnd <= s.RangeStart || !InRange(s, w)) return false;
  const int16_t before = s.RangeEnd;
  DeleteWord(s, static_cast<int16_t>(w));
  return s.RangeEnd != before;
}

// Position (from 1) of a word's text in a list of marks; 0 for an empty
// text, which is no mark.
int MarkPosition(u16view marks, u16view text) {
  if (text.empty()) return 0;
  const size_t p = marks.find(text);
  return p == u16view::npos ? 0 : static_cast<int>(p) + 1;
}

// Kind of a clause from its closing word: 1 ".", 2 "?", 3 "!", 4 "{",
// 5 "(", 6 a double quote. The closing brackets count as their opening
// ones: a clause ending in ")" or "}" ends in a bracket all the same.
int16_t ClosingKind(u16view text) {
  if (text == u")") return 5;
  if (text == u"}") return 4;
  return static_cast<int16_t>(MarkPosition(u".?!{(\"", text));
}

// --- Preparation -------------------------------------------------------------

// "..., isn't it?": the tag collapses into one closing word "ね？" and the
// clause is no longer a question.
void TagQuestion(EnglishContext& e) {
  Session& s = e.s;
  const int end = s.RangeEnd;
  if (end <= 4 || e.clause.SentenceKind != 2) return;
  const int comma = end - 3;
  if (comma < s.RangeStart || WordText(s, static_cast<int16_t>(comma)) != u",") return;
  if (!VerbAt(s, end - 2) || !Contains(WordText(s, static_cast<int16_t>(end - 2)), u"not")) return;
  if (!NominalAt(s, end - 1)) return;
  for (int guard = 0; guard < 3 && s.RangeEnd > comma; ++guard)
    if (!MergeInRange(s, comma, false, false)) break;
  Word& tag = s.Words[comma];
  tag.WordJapanese = u"ね？";
  tag.WordClass = word_class::kTerminal;
  tag.WordFlags = 0;
  e.clause.SentenceKind = 1;
}

// A token read both as a noun and as a verb: the context decides which
// reading goes.
void NounOrVerbReading(EnglishContext& e, int k) {
  Session& s = e.s;
  const int16_t first = s.Words[k].WordFirst;
  const int16_t end = s.Words[k].WordEnd;
  if (s.TokenCover[first] <= 1) return;
  int noun = -1, verb = -1;
  for (int j = k; InRange(s, j) && s.Words[j].WordFirst == first; ++j) {
    if (s.Words[j].WordEnd != end) continue;
    if (noun < 0 && IsNominal(s, static_cast<int16_t>(j))) noun = j;
    if (verb < 0 && s.Words[j].WordClass == word_class::kVerb) verb = j;
  }
  if (noun < 0 || verb < 0) return;

  int p = PreviousWord(s, static_cast<int16_t>(verb));
  if (p >= s.RangeStart && MajorClassOf(s, static_cast<int16_t>(p)) == major_class::kAdverb) {
    const int before = PreviousWord(s, static_cast<int16_t>(p));
    if (before >= s.RangeStart) p = before;
  }
  if (p >= s.RangeStart && p < s.RangeEnd) {
    const u16 lower = ToLowerAscii(WordText(s, static_cast<int16_t>(p)));
    const bool subject = ListedWordPosition(u" he she it this that ", lower) > 0 ||
                         (s.Words[p].WordClass / 10 == major_class::kNoun && s.Words[p].WordFlags == 0);
    if (subject && (s.Words[verb].WordFlags & verb_form::kThirdPerson) != 0) {
      RemoveInRange(s, noun);
      return;
    }
  }

  const int16_t b = PreviousWord(s, static_cast<int16_t>(k));
  if (b < 0 || b < s.RangeStart) return;
  const int16_t next = NextWord(s, static_cast<int16_t>(k));
  const bool nextInRange = next != 0 && InRange(s, next);
  if (s.Words[b].WordClass == word_class::kSubordinator && nextInRange && IsNominal(s, next)) {
    ChooseBarReading(s, b, false);
    RemoveInRange(s, noun);
    return;
  }
  const int16_t afterVerb = NextWord(s, static_cast<int16_t>(verb));
  const bool determinerFollows =
      afterVerb != 0 && InRange(s, afterVerb) &&
      ListedWordPosition(e.tables.EnglishDeterminers, FirstTokenOf(s, afterVerb)) > 0;
  const int16_t nextGroup = nextInRange ? MajorClassOf(s, next) : int16_t{-1};
  if (determinerFollows || (IsNominal(s, b) && noun != 0 && (nextGroup == 1 || nextGroup == 5)))
    RemoveInRange(s, noun);
}

// Of two readings of one span the tagged one stays; then later
// readings inside k's span win over k.
void SameSpanReadings(Session& s, int k) {
  const auto sameSpan = [&s](int a, int b) {
    return s.Words[a].WordFirst == s.Words[b].WordFirst && s.Words[a].WordEnd == s.Words[b].WordEnd;
  };
  if (s.TokenCover[s.Words[k].WordFirst] <= 1 || !InRange(s, k + 1) || !sameSpan(k, k + 1)) return;
  const bool ownTag = !s.Words[k].WordEntry.empty();
  const bool nextTag = !s.Words[k + 1].WordEntry.empty();
  if (ownTag && !nextTag) {
    RemoveInRange(s, k + 1);
  } else if (nextTag && !ownTag) {
    RemoveInRange(s, k);
  }
  for (int guard = 0; guard < kGuard && k < s.RangeEnd; ++guard) {
    const Word& here = s.Words[k];
    const Word& next = s.Words[k + 1];
    const bool inside = !next.Empty() && next.WordFirst >= here.WordFirst && next.WordEnd <= here.WordEnd;
    if (!inside || s.TokenCover[here.WordFirst] <= 1) break;
    if (!RemoveInRange(s, k)) break;
  }
}

// An emptied adverb ("＊") disappears into a neighbour: into a closing word
// after it, else into the word before it when that ends where the adverb
// starts (the words before that stay as they are). Tells whether slot k
// went.
bool DropEmptiedAdverb(Session& s, int k) {
  Word& word = s.Words[k];
  if (word.WordClass != word_class::kAdverb || (word.WordJapanese != u"＊" && !word.WordJapanese.empty()))
    return false;
  word.WordJapanese.clear();
  if (ClassAt(s, k + 1) == word_class::kTerminal) {
    MergeInRange(s, k, true, true);
    return false;
  }
  const int before = k - 1;
  return before > s.RangeStart && s.Words[before].WordEnd == s.Words[k].WordFirst &&
         MergeInRange(s, before, false, false);
}

void ReadingsPass(EnglishContext& e) {
  Session& s = e.s;
  for (int k = s.RangeEnd; k >= s.RangeStart; --k) {
    if (k > s.RangeEnd) continue;
    Word& word = s.Words[k];
    if (word.WordClass == word_class::kVerb && (word.WordFlags & verb_form::kPastParticiple) != 0 &&
        !Contains(word.WordJapanese, u"%")) {
      word.WordJapanese.append(output_code::kPassivePast);
      word.WordClass = word_class::kParticiple;
    }
    if (DropEmptiedAdverb(s, k) || k > s.RangeEnd) continue;
    if (VerbAt(s, k) && ClassAt(s, k + 1) == word_class::kAdverb && JapaneseOf(s, k + 1).empty() &&
        s.Words[k + 1].WordFirst == s.Words[k].WordEnd)
      MergeInRange(s, k, false, false);
    NounOrVerbReading(e, k);
    if (k > s.RangeEnd) continue;
    SameSpanReadings(s, k);
  }
}

// "Were I rich, ...": the inverted "were" reads as a condition and the
// subject goes in front of the clause.
void WereInversion(EnglishContext& e, int k) {
  Session& s = e.s;
  if (e.clause.SentenceKind != 1 || WordText(s, static_cast<int16_t>(k)) != u"Were" || !InRange(s, k + 1))
    return;
  AppendJapanese(s, static_cast<int16_t>(k), u"ならば");
  AppendJapanese(s, static_cast<int16_t>(k + 1), u"が");
  s.clause.ClauseLeadText.append(JapaneseOf(s, k + 1));
  JapaneseOf(s, k + 1).clear();
  s.Words[k + 1].WordClass = word_class::kAdverb;
  MergeInRange(s, k, false, false);
}

void ClauseStartAndAttachments(EnglishContext& e) {
  Session& s = e.s;
  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    if (k == s.RangeStart) {
      const Word& word = s.Words[k];
      // A word marked "(DEL)" is no opening adverb: it is dropped later.
      const bool dropped = word.WordJapanese == output_code::kDelete;
      if (!dropped && ((word.WordClass == word_class::kAdverb && word.WordFlags != 4) ||
                       word.WordClass == word_class::kCommaCoordinator)) {
        if (InRange(s, k + 1) && JapaneseOf(s, k + 1) == u",") MergeInRange(s, k, false, false);
        // The slot disappears into the next word; a one-word clause keeps it.
        if (InRange(s, k + 1)) MoveToLeadText(s, static_cast<int16_t>(k));
      }
      if (VerbAt(s, k) && (s.Words[k].WordFlags & verb_form::kBase) != 0 && e.clause.SentenceKind != 2)
        ImperativeRule(e, static_cast<int16_t>(k));
      WereInversion(e, k);
    }
    if (ClassAt(s, k + 1) == word_class::kParenthesis) {
      const bool bracket = FirstTokenOf(s, static_cast<int16_t>(k + 1)) == u"(";
      if (!bracket && !NominalAt(s, k) && StartsWith(JapaneseOf(s, k + 1), u"\"")) {
        s.Words[k + 1].WordClass = word_class::kNoun;
      } else {
        MergeInRange(s, k, false, false);
      }
    }
    if (GroupAt(s, k) == major_class::kVerb && ClassAt(s, k + 1) == word_class::kAdverb &&
        JapaneseOf(s, k + 1).empty())
      MergeInRange(s, k, false, false);
  }
}

// --- Helpers of TidyClauseTable ------------------------------------------------------------

// "It ... to do": the "it" waits for the "to" phrase that follows before
// the next clause starts.
void FormalSubject(EnglishContext& e, int k) {
  Session& s = e.s;
  if (ToLowerAscii(WordTextShort(s, static_cast<int16_t>(k))) != u"it") return;
  for (int j = k + 1; InRange(s, j); ++j) {
    const u16 words = WordText(s, static_cast<int16_t>(j));
    if (s.Words[j].WordClass == word_class::kInfinitive &&
        (StartsWith(words, u"to ") || StartsWith(words, u"not to "))) {
      JapaneseOf(s, k) = output_code::kFormalSubject;
      e.clause.FormalSubjectPending = true;
      return;
    }
    if ((NominalAt(s, j) && VerbAt(s, j + 1)) || s.Words[j].WordClass == word_class::kSubordinator) return;
  }
}

// "I am, however, a student": the adverb goes in front of the subject.
void InsertedAdverb(Session& s, int k) {
  if (!NominalAt(s, k) || !VerbAt(s, k + 1) || !InRange(s, k + 4)) return;
  if (WordText(s, static_cast<int16_t>(k + 2)) != u"," || GroupAt(s, k + 3) != major_class::kAdverb ||
      WordText(s, static_cast<int16_t>(k + 4)) != u",")
    return;
  JapaneseOf(s, k + 2).clear();
  MergeWithSecondNext(s, static_cast<int16_t>(k + 2), false, false);
  JapaneseOf(s, k).insert(0, JapaneseOf(s, k + 2));
  JapaneseOf(s, k + 2).clear();
  MergeInRange(s, k + 1, false, false);
}

void ParticipialClause(Session& s) {
  const int start = s.RangeStart;
  if (ClassAt(s, start) == word_class::kPreposition && GroupAt(s, start + 1) == major_class::kNoun &&
      WordText(s, static_cast<int16_t>(start + 2)) == u",") {
    // "In Japan, ...": the place or time is the clause's topic (日本では,).
    const int16_t noun = ClassAt(s, start + 1);
    patterns::MakeFrontedTopic(JapaneseOf(s, start), FirstNonBlankToken(s, static_cast<int16_t>(start)),
                               noun == word_class::kTimeNoun || noun == word_class::kDateNoun);
    MergeInRange(s, start, true, false);
    MergeInRange(s, start, false, false);
    s.Words[start].WordClass = word_class::kAdverb;
  }
  int marked = -1;
  if (ClassAt(s, start) == word_class::kIngForm) {
    for (int j = start + 1; InRange(s, j); ++j) {
      if (JapaneseOf(s, j) == u"\"") break;
      if (JapaneseOf(s, j) == u",") {
        marked = start;
        break;
      }
    }
  }
  if (marked < 0) {
    for (int j = start; InRange(s, j + 1); ++j) {
      if (JapaneseOf(s, j) == u"," && s.Words[j + 1].WordClass == word_class::kIngForm) {
        marked = j + 1;
        break;
      }
    }
  }
  if (marked < 0) return;
  s.Words[marked].WordClass = word_class::kParticipialClause;
  ChooseSlashAlternative(s, static_cast<int16_t>(marked), true);
  u16& j = JapaneseOf(s, marked);
  if (EndsWith(j, u"いる")) j.resize(j.size() - 2);
}

// --- The final collapse --------------------------------------------------------

// Leaves the range as one word at RangeStart: its Japanese is the lead
// text, the Japanese of the words in order and the trail text, its class
// 67 in parentheses, else 17.
void CollapseRange(Session& s) {
  const int start = s.RangeStart;
  if (start < 0 || s.RangeEnd < start) return;
  ClauseFrame& frame = s.clause;
  u16 text = frame.ClauseLeadText;
  int16_t end = s.Words[start].WordEnd;
  for (int w = start; w <= s.RangeEnd; ++w) {
    text.append(s.Words[w].WordJapanese);
    end = std::max(end, s.Words[w].WordEnd);
  }
  text.append(frame.ClauseTrailText);
  for (int guard = 0; guard < kGuard && s.RangeEnd > start; ++guard)
    if (!RemoveInRange(s, start + 1)) break;
  Word& clause = s.Words[start];
  clause.WordJapanese = std::move(text);
  clause.WordEnd = end;
  clause.WordClass = frame.ClauseOpenMark == u"(" ? int16_t{67} : int16_t{17};
}

}  // namespace

// A negation word right after the verb m ("nothing", "nobody") gives its
// negation to the verb: the mark leaves the word. Tells whether it did.
bool TakeNegationOfObject(Session& s, int16_t m) {
  const int16_t next = NextWord(s, m);
  if (next == 0 || !InRange(s, next) || !IsNominal(s, next)) return false;
  u16& object = JapaneseOf(s, next);
  if (!Contains(object, output_code::kNegation)) return false;
  object = RemoveNegationMarks(object);
  return true;
}

void ImperativeRule(EnglishContext& e, int16_t m) {
  Session& s = e.s;
  for (int guard = 0; guard < kGuard && InRange(s, m); ++guard) {
    const u16 lower = ToLowerAscii(WordText(s, m));
    if (lower != u"am" && lower != u"are" && s.Words[m].WordClass != word_class::kExistence) {
      u16& j = JapaneseOf(s, m);
      if (EndsWith(j, output_code::kPlainPresent) && TakeNegationOfObject(s, m)) {
        // "Say nothing": the negation word's negation is the request's.
        j.resize(j.size() - 2);
        j.append(output_code::kNegativePresent).append(u"でください");
      } else if (EndsWith(j, output_code::kPlainPresent)) {
        j.resize(j.size() - 2);
        j.append(output_code::kRequest);
      } else if (EndsWith(j, u"%9せる")) {
        j.pop_back();
        j.append(u"てください");
      } else if (EndsWith(j, output_code::kNegativePresent) || EndsWith(j, u"%9せない")) {
        j.append(u"でください");
      } else {
        return;
      }
    }
    int16_t coordinated = -1;
    for (int w = m; InRange(s, w) && coordinated < 0; ++w) {
      if (JapaneseOf(s, w) == u"," && InRange(s, w + 1)) {
        const int16_t next = NextWord(s, static_cast<int16_t>(w));
        if (next == 0 || !InRange(s, next)) continue;
        const u16 token = FirstNonBlankToken(s, next);
        if (token == u"or") {
          JapaneseOf(s, next) = u"そうでなければ";
          return;
        }
        if (token == u"and" && NominalAt(s, next + 1) && VerbAt(s, next + 2)) {
          JapaneseOf(s, next) = u"そうすれば";
          return;
        }
      }
      if (s.Words[w].WordClass == word_class::kCoordinator && ClassAt(s, w + 1) == word_class::kVerb &&
          (s.Words[w + 1].WordFlags & verb_form::kBase) != 0)
        coordinated = static_cast<int16_t>(w + 1);
    }
    if (coordinated < 0) return;
    m = coordinated;
  }
}

void PrepareClause(EnglishContext& e) {
  TagQuestion(e);
  if (e.SpecialisedOpen()) PreferSpecialised(e.s);
  ReadingsPass(e);
  ClauseStartAndAttachments(e);
}

void EnglishTransfer::Transfer(Session&) {
  // The steps work on the context's session, which is the one the clause
  // driver hands in.
  EnglishContext& e = e_;
  Session& s = e.s;
  ClauseFrame& frame = s.clause;

  s.LetEventsRun();
  e.clause.FormalSubjectPending = false;
  e.clause.SentenceKind = 0;
  frame.ClauseLeadText.clear();
  frame.ClauseTrailText.clear();

  // An empty or inverted range is left as it is.
  if (s.RangeEnd <= 0 || s.RangeStart < 0 || s.RangeEnd < s.RangeStart) {
    if (s.RangeEnd < 0) s.RangeEnd = 0;
    return;
  }

  if (frame.ClauseOpenMark == u"`") {
    Word& last = s.Words[s.RangeEnd];
    last.WordJapanese = u" ";
    last.WordClass = word_class::kNone;
    frame.ClauseTrailText = u"'";
  }
  if (s.Words[s.RangeStart].WordClass == word_class::kNone) {
    Word& open = s.Words[s.RangeStart];
    frame.ClauseLeadText.append(open.WordJapanese);
    open.WordJapanese.clear();
    open.WordClass = word_class::kAdverb;
  }
  if (!frame.ClauseCloseMark.empty() && s.RangeStart + 2 < s.RangeEnd) {
    const int16_t beforeLast = s.Words[s.RangeEnd - 1].WordClass;
    if (beforeLast == word_class::kNone || beforeLast == word_class::kPeriod) {
      frame.ClauseTrailText.append(JapaneseOf(s, s.RangeEnd));
      JapaneseOf(s, s.RangeEnd).clear();
      MergeInRange(s, s.RangeEnd - 1, false, false);
    }
  }
  {
    Word& last = s.Words[s.RangeEnd];
    if (last.WordClass == word_class::kNone || last.WordClass == word_class::kPeriod)
      last.WordClass = word_class::kTerminal;
  }
  s.Label(u" xlate");
  s.Snapshot(u"xlate");

  int16_t kind = ClosingKind(WordText(s, s.RangeEnd));
  if (kind > 3 && s.RangeEnd > s.RangeStart) {
    kind = static_cast<int16_t>(MarkPosition(u".?", WordText(s, static_cast<int16_t>(s.RangeEnd - 1))));
    if (kind != 0) {
      s.Words[s.RangeEnd - 1].WordClass = word_class::kTerminal;
      frame.ClauseTrailText = WordText(s, s.RangeEnd);
      RemoveInRange(s, s.RangeEnd);
    }
  }
  if (kind == 0) {
    const u16 shortText = WordTextShort(s, s.RangeEnd);
    if (shortText.size() == 3 && shortText.back() == u'"')
      kind = static_cast<int16_t>(MarkPosition(u".?!", shortText.substr(0, 1)));
  }
  e.clause.SentenceKind = kind;

  s.Label(u"* jishohiku End bun= " + ToU16(kind));
  PrepareClause(e);
  s.Label(u"xlateini");
  s.Snapshot(u"xlateini");
  ChainRange(s);
  s.Label(u"TBLchk");
  TidyClauseTable(e);
  s.Label(u"XL01");
  s.Snapshot(u"XL01");
  BuildNumbersAndDates(e);
  s.Label(u"sub57");
  JoinModifiers(e);
  s.Label(u"meishi");
  s.Snapshot(u"meishi");
  BuildNounPhrases(e);
  s.Snapshot(u"XL02");
  MarkVerbRoles(e);
  s.Label(u"kaiseki");
  MarkRelativeClauses(e);
  s.Label(u"*senkoushi");
  s.Snapshot(u"senkoushi");
  ResolveToPhrases(e);
  s.Label(u"vvsub");
  s.Snapshot(u"vvsub");
  ApplySentencePatterns(e);
  s.Label(u"*bunsho");

  // The clause driver relies on one finished word at RangeStart. When the
  // patterns have not got that far, the words left are joined in order.
  const int16_t cls = s.Words[s.RangeStart].WordClass;
  if (s.RangeEnd > s.RangeStart || (cls != word_class::kClause && cls != word_class::kParenthesis))
    CollapseRange(s);
}

void TidyClauseTable(EnglishContext& e) {
  Session& s = e.s;
  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    if (JapaneseOf(s, k) == output_code::kRelative) JapaneseOf(s, k).clear();
    if (JapaneseOf(s, k) == output_code::kDelete && RemoveInRange(s, k)) {
      --k;
      continue;
    }
    if (k == s.RangeStart) InsertedAdverb(s, k);
    FormalSubject(e, k);
    DayOfMonthDate(s, static_cast<int16_t>(k));
  }
  PruneChain(s);
  ParticipialClause(s);
  for (int k = s.RangeStart; k < s.RangeEnd; ++k) {
    for (int guard = 0; guard < kGuard && InRange(s, k + 1); ++guard) {
      const Word& a = s.Words[k];
      const Word& b = s.Words[k + 1];
      if (a.WordFirst != b.WordFirst || a.WordEnd != b.WordEnd) break;
      if (!RemoveInRange(s, k + 1)) break;
    }
  }
  s.Snapshot(u"XL01-E");
}

// Whether a verb before slot i of the range takes a that-clause.
bool ThatClauseVerbBefore(const Session& s, int i) {
  for (int j = s.RangeStart; j < i; ++j)
    if (VerbAt(s, j) && Contains(s.Words[j].WordJapanese, output_code::kThatClauseTag)) return true;
  return false;
}

void MarkRelativeClauses(EnglishContext& e) {
  Session& s = e.s;
  for (int i = s.RangeStart; i <= s.RangeEnd; ++i) {
    if (GroupAt(s, i) == major_class::kNoun) {
      // "the book that he wrote": a subject may stand between "that" and
      // its verb, unless an earlier verb takes a that-clause ("told the man
      // that he was late").
      const bool subjectAfterThat = NominalAt(s, i + 2) && VerbAt(s, i + 3) && !ThatClauseVerbBefore(s, i);
      if (FirstTokenOf(s, static_cast<int16_t>(i + 1)) == u"that" && InRange(s, i + 1) &&
          (VerbAt(s, i + 2) || subjectAfterThat)) {
        s.Words[i].WordClass = word_class::kRelativeHead;
        s.Words[i + 1].WordClass = word_class::kJoiningWord;
        JapaneseOf(s, i + 1).clear();
      }
      const bool relative = ClassAt(s, i + 1) == word_class::kJoiningWord && (VerbAt(s, i + 2) || subjectAfterThat);
      // A noun after a preposition that opens the clause is a fronted
      // phrase, not the head of a contact clause: "In Tokyo it snows."
      const bool fronted = i - 1 == s.RangeStart && ClassAt(s, i - 1) == word_class::kPreposition;
      const bool contact = NominalAt(s, i + 1) && VerbAt(s, i + 2) && !fronted;
      if (relative || contact) {
        if (relative) JapaneseOf(s, i + 1).clear();
        if (i > s.RangeStart + 2 && ClassAt(s, i - 1) == word_class::kPersonNoun &&
            Contains(JapaneseOf(s, i - 1), output_code::kThatClauseTag)) {
          AppendJapanese(s, static_cast<int16_t>(i - 1), u"に");
          s.Words[i - 1].WordClass = word_class::kAdverb;
        } else {
          s.Words[i].WordClass = word_class::kRelativeHead;
        }
      }
      const int16_t next = ClassAt(s, i + 1);
      if (next == 33 || (next == 30 && (s.Words[i + 1].WordFlags & verb_form::kPastParticiple) != 0 &&
                         !Contains(JapaneseOf(s, i + 1), u"%"))) {
        s.Words[i + 1].WordClass = word_class::kParticiple;
        if (!Contains(JapaneseOf(s, i + 1), u"%")) JapaneseOf(s, i + 1).append(output_code::kPassivePast);
        s.Words[i].WordClass = word_class::kRelativeHead;
      } else if (next == 35) {
        if (!Contains(JapaneseOf(s, i + 1), u"%")) JapaneseOf(s, i + 1).append(output_code::kProgressive);
        s.Words[i].WordClass = word_class::kRelativeHead;
      }
    }

    const int16_t cls = ClassAt(s, i);
    if ((cls == word_class::kPersonNoun || cls == word_class::kProperNoun) &&
        WordText(s, static_cast<int16_t>(i + 1)) == u"," && ClassAt(s, i + 2) == word_class::kJoiningWord)
      MergeInRange(s, i + 1, false, true);

    if (NominalAt(s, i) && InRange(s, i + 2) &&
        (VerbAt(s, i + 2) || (VerbAt(s, i + 3) && GroupAt(s, i + 2) % 2 == 1))) {
      const u16 middle = WordTextShort(s, static_cast<int16_t>(i + 1));
      const u16 before = WordTextShort(s, static_cast<int16_t>(i));
      const int16_t own = s.Words[i].WordClass;
      if (middle == u"which" || middle == u"that" ||
          (middle == u"who" && (before == u"he" || own == 11)) || (middle == u"when" && own == 14) ||
          (middle == u"where" && own == 15))
        s.Words[i + 1].WordClass = word_class::kJoiningWord;
      if (s.Words[i + 1].WordClass == word_class::kJoiningWord) {
        s.Words[i].WordClass = word_class::kRelativeHead;
        JapaneseOf(s, i + 1).clear();
      }
    }

    if (ClassAt(s, i) == word_class::kJoiningWord && GroupAt(s, i + 1) == major_class::kAdjective &&
        GroupAt(s, i + 2) == major_class::kNoun)
      AttachAttribute(s, static_cast<int16_t>(i + 1));

    Word& word = s.Words[i];
    if (word.WordClass == word_class::kVerb && !Contains(word.WordJapanese, u"%") &&
        (word.WordFlags & verb_form::kPast) != 0)
      AppendJapanese(s, static_cast<int16_t>(i), output_code::kPlainPast);
  }
}

void ResolveToPhrases(EnglishContext& e) {
  Session& s = e.s;
  for (int k = s.RangeEnd; k >= s.RangeStart; --k) {
    if (k > s.RangeEnd) continue;
    if (ClassAt(s, k) == word_class::kVerb && GroupAt(s, k + 1) == major_class::kAdverb &&
        s.Words[k + 1].WordFlags != 4)
      AbsorbNextByInsertion(s, static_cast<int16_t>(k));
    if (ClassAt(s, k) != word_class::kInfinitive) continue;
    if (VerbAt(s, k + 1)) {
      s.Words[k].WordClass = word_class::kNoun;
      continue;
    }
    if (!e.clause.FormalSubjectPending || k - 1 < s.RangeStart) continue;
    // The object that ends the clause goes with the "to" phrase into the
    // subject: "It is hard to learn Chinese" → 中国語を学ぶことは難しい.
    if (NominalAt(s, k + 1) && ClassAt(s, k + 2) == word_class::kTerminal) MergeInRange(s, k, true, false);
    for (int j = s.RangeStart; j < k; ++j) {
      u16& subject = JapaneseOf(s, j);
      if (!Contains(subject, output_code::kFormalSubject)) continue;
      // A verb with no object after it keeps no object particle (読むことは).
      if (!NominalAt(s, k + 1)) DropLeadingParticleOf(s, static_cast<int16_t>(k));
      ReplaceFirst(subject, output_code::kFormalSubject, JapaneseOf(s, k));
      JapaneseOf(s, k).clear();
      s.Words[k].WordClass = word_class::kAdverb;
      MergeInRange(s, k - 1, false, false);
      e.clause.FormalSubjectPending = false;
      break;
    }
  }
  s.Label(u"vvsub");
}

}  // namespace kotobi

#include "esperanto/esperanto_transfer.h"
#include "esperanto/transfer_rules.h"

#include <string>

#include "frame/editing.h"
#include "frame/particles.h"
#include "frame/range_queries.h"
#include "frame/text.h"
#include "frame/transfer_helpers.h"
#include "frame/word_classes.h"

namespace kotobi {

namespace {

namespace wc = word_class;

using eo_rules::I16;
using eo_rules::LowerText;
using eo_rules::Japanese;

// Joins slot w+1 into w when both lie in the clause.
// The grave accent, a punctuation mark at the start, and a closing mark at
// the end of the clause go to the lead and trail texts.
void ClauseFrameTexts(Session& s) {
  ClauseFrame& c = s.clause;
  if (c.ClauseOpenMark == u"`") {
    Japanese(s, s.RangeEnd) = u" ";
    s.Words[s.RangeEnd].WordClass = wc::kNone;
    c.ClauseTrailText = u"'";
  }
  if (s.Words[s.RangeStart].WordClass == wc::kNone && s.RangeEnd > s.RangeStart) {
    c.ClauseLeadText += Japanese(s, s.RangeStart);
    Japanese(s, s.RangeStart).clear();
    s.Words[s.RangeStart].WordClass = wc::kAdverb;
  }
  const int before = s.RangeEnd - 1;
  if (!c.ClauseCloseMark.empty() && s.RangeEnd - s.RangeStart + 1 > 3 &&
      (ClassAt(s, before) == wc::kNone || ClassAt(s, before) == wc::kPeriod)) {
    c.ClauseTrailText = Japanese(s, s.RangeEnd) + c.ClauseTrailText;
    Japanese(s, s.RangeEnd).clear();
    MergeInRange(s, before, false, false);
  }
}

// Position (from 1) of a mark in a list; 0 for an empty text or none.
int16_t MarkPosition(u16view marks, u16view text) {
  if (text.empty()) return 0;
  const size_t p = marks.find(text);
  return p == u16view::npos ? int16_t{0} : I16(static_cast<int>(p) + 1);
}

// The TBLchk word rules that the clause needs before the roles: a verb
// before the end loses its governed particle, «glaso da akvo» and two
// prepositions joined by a conjunction become one word, «en» before a name
// is "で".
void ClauseWordRules(Session& s) {
  const int end = s.RangeEnd;
  for (int i = s.RangeStart; i <= end && i <= s.RangeEnd; ++i) {
    if (ClassAt(s, i) == wc::kVerb && ClassAt(s, i + 1) == wc::kTerminal) DropLeadingParticle(Japanese(s, i));
    if (MajorAt(s, i) == major_class::kNoun && InRange(s, i + 1) && WordText(s, I16(i + 1)) == u"da" &&
        MajorAt(s, i + 2) == major_class::kNoun && i + 2 < s.RangeEnd) {
      MergeWithSecondNext(s, I16(i), false, false);
    }
    if (ClassAt(s, i) == wc::kPreposition && ClassAt(s, i + 1) == wc::kCoordinator &&
        ClassAt(s, i + 2) == wc::kPreposition && i + 2 < s.RangeEnd) {
      MergeWithSecondNext(s, I16(i), false, false);
    }
    eo_rules::DatesAndHours(s, i);
    eo_rules::FocusWord(s, i);
    eo_rules::IndefiniteAjn(s, i);
    // «pli ... ol»: より goes after what is compared with, once.
    if (ToLowerAscii(eo_rules::FirstTokenAt(s, i)) == u"pli" && StartsWith(Japanese(s, i), u"より"))
      for (int k = i + 1; k <= s.RangeEnd; ++k)
        if (LowerText(s, k) == u"ol") {
          Japanese(s, i).erase(0, 2);
          break;
        }
    // An adverb before the verb goes into it: «li jam alvenis» 彼はもう着いた.
    if ((ClassAt(s, i) == wc::kAdverb || ClassAt(s, i) == wc::kDegreeAdverb) && ClassAt(s, i + 1) == wc::kVerb &&
        !Japanese(s, i).empty() && !Contains(Japanese(s, i), u"否定")) {
      s.Words[i].WordClass = wc::kAdverb;
      InsertParticle(Japanese(s, i + 1), Japanese(s, i));
      Japanese(s, i).clear();
      MergeInRange(s, i, false, true);
    }
    if (InRange(s, i + 1) && ToLowerAscii(WordText(s, I16(i))) == u"en" &&
        MajorAt(s, i + 1) == major_class::kNoun) {
      const u16 next = WordText(s, I16(i + 1));
      if (!next.empty() && next[0] <= u'Z') Japanese(s, i) = u"で";
    }
    eo_rules::AgeInYears(s, i);
  }
}

}  // namespace

int16_t EndingKindOf(const Session& s, int16_t w) { return EndingKindOfText(WordText(s, w)); }

int16_t EndingKindOfText(u16view word) {
  u16 text = u16(word) + u" ";
  if (text.size() > 3 && StartsWith(text, u"la ")) text.erase(0, 3);
  const size_t any = text.find(u"ajn ");
  if (any != u16::npos && any >= 2) return 8;
  struct Ending {
    u16view suffix;
    int16_t kind;
  };
  static constexpr Ending kEndings[] = {{u"ojn ", 4}, {u"oj ", 3}, {u"aj ", 7}, {u"on ", 2},
                                        {u"an ", 6},  {u"o ", 1},  {u"a ", 5}};
  for (const Ending& e : kEndings)
    if (EndsWith(text, e.suffix)) return e.kind;
  return 0;
}

void ClauseKind(EsperantoContext& e) {
  Session& s = e.s;
  s.Label(u" xlate 2 ");
  const int16_t last = s.RangeEnd;
  // A closing bracket counts as its opening one: the clause ends in a
  // bracket all the same, and a "?" before it still makes a question.
  const u16 lastText = WordText(s, last);
  e.SentenceKind = lastText == u")" ? int16_t{5} : lastText == u"}" ? int16_t{4} : MarkPosition(u".?!{(\"", lastText);
  if (e.SentenceKind > 3 && last > s.RangeStart) {
    const int16_t kind = MarkPosition(u".?", WordText(s, I16(last - 1)));
    if (kind > 0) {
      e.SentenceKind = kind;
      s.Words[last - 1].WordClass = wc::kTerminal;
      s.clause.ClauseTrailText = WordText(s, last) + s.clause.ClauseTrailText;
      DeleteWord(s, last);
    }
  }
  if (e.SentenceKind == 0) {
    const u16 shortText = WordTextShort(s, s.RangeEnd);
    if (shortText.size() == 3 && shortText[2] == u'"')
      e.SentenceKind = MarkPosition(u".?!", shortText.substr(0, 1));
  }
}

void SubordinatorOrPreposition(Session& s) {
  bool verbSeen = false;
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) {
    const int16_t c = s.Words[i].WordClass;
    if (c == wc::kVerb || c == wc::kBe || c == wc::kExistence) verbSeen = true;
    if (c != wc::kSubordinator) continue;
    if (verbSeen)
      verbSeen = false;
    else
      s.Words[i].WordClass = wc::kPreposition;
  }
  s.Label(u"hantei");
}

void VerbSequences(Session& s) {
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) {
    if (!InRange(s, i)) continue;
    if (ClassAt(s, i) == wc::kBe && ClassAt(s, i + 1) == wc::kDegreeAdverb && ClassAt(s, i + 2) == wc::kNone &&
        MajorAt(s, i + 3) == major_class::kAdjective && InRange(s, i + 4) && ClassAt(s, i + 4) < 2) {
      MergeWithSecondNext(s, I16(i + 1), false, true);
    }
    if (VerbAt(s, i) && MajorAt(s, i + 1) == major_class::kAdverb && s.Words[i + 1].WordFlags != 4 &&
        i + 1 < s.RangeEnd) {
      AbsorbNextByInsertion(s, I16(i));
    }
    if (ClassAt(s, i) == wc::kInfinitive && VerbAt(s, i + 1)) s.Words[i].WordClass = wc::kNoun;
  }
  s.Label(u"ESvvsub");
}


void EsperantoTransfer::Transfer(Session& s) {
  e_.s.Label(u"xlate");
  e_.SentenceKind = 0;
  s.clause.ClauseLeadText.clear();
  s.clause.ClauseTrailText.clear();
  ClauseFrameTexts(s);
  if (s.RangeEnd <= 0) {
    // A clause of one word still carries its lead and trail texts.
    s.RangeEnd = 0;
    AssembleSentence(e_);
    s.Label(u"ESxlate");
    return;
  }
  const int16_t last = s.RangeEnd;
  const int16_t lastClass = s.Words[last].WordClass;
  if (lastClass == wc::kNone || lastClass == wc::kPeriod) s.Words[last].WordClass = wc::kTerminal;
  if (s.RangeEnd > 2 && s.Words[last - 1].WordClass == wc::kProperNoun &&
      FirstTokenOf(s, I16(last - 1)) == u"..." && s.Words[last].WordClass != wc::kNone) {
    MergeInRange(s, last - 1, false, true);
  }
  ClauseKind(e_);
  s.Label(u"* jishohiku End bun=" + Utf8ToUtf16(std::to_string(e_.SentenceKind)));
  PrepareClauseVerbs(e_);
  s.Label(u"xlateini");
  s.Snapshot(u"xlateini");
  ChainRange(s);
  s.Label(u"TBLchk");
  s.Snapshot(u"TBLchk");
  ClauseWordRules(s);
  NumbersAndCounters(s);
  s.Label(u"sub57");
  s.Snapshot(u"sub57");
  AssignNounRoles(e_);
  s.Label(u"noun");
  s.Snapshot(u"noun");
  s.Label(u"*XL01");
  s.Label(u"XL01");
  s.Snapshot(u"XL01");
  AttachModifiers(e_);
  s.Label(u"XL02");
  s.Snapshot(u"XL02");
  SubordinatorOrPreposition(s);
  s.Snapshot(u"hantei");
  MarkAntecedents(s);
  s.Label(u"*senkoushi");
  s.Label(u"senkou");
  s.Snapshot(u"senkou");
  VerbSequences(s);
  s.Label(u"vvsub");
  s.Snapshot(u"vvsub");
  eo_rules::ThatClauses(s, false);
  AssembleSentence(e_);
  s.Label(u"bunsho");
  s.Snapshot(u"bunsho");
  s.Label(u"ESxlate");
}

}  // namespace kotobi

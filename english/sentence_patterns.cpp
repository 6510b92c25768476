// The schedule of the sentence-pattern step: which rules run in which pass,
// and the final collapse of the range into one word.
#include "english/sentence_patterns.h"

#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/transfer_helpers.h"

namespace kotobi {

using namespace patterns;

namespace {

int16_t I16(int v) { return static_cast<int16_t>(v); }

using Rule = void (*)(EnglishContext&, int16_t&);

// Keeps a pass index inside the range after merges have shortened it.
void Clamp(const Session& s, int16_t& k) {
  if (k > s.RangeEnd) k = s.RangeEnd;
  if (k < s.RangeStart) k = s.RangeStart;
}

void Run(EnglishContext& e, Rule rule, int16_t& k, u16view label) {
  rule(e, k);
  Clamp(e.s, k);
  e.s.Snapshot(label);
}

// Noun, coordinating word, noun with the same role: one noun ("A and B").
void JoinCoordinatedNouns(Session& s, int k) {
  for (int guard = 0; guard < kWordSlots; ++guard) {
    if (!NominalAt(s, k) || ClassAt(s, k + 1) != word_class::kCoordinator || !NominalAt(s, k + 2)) return;
    const int16_t mark = s.Words[k].WordRoleMark;
    if (mark != 1 || s.Words[k + 2].WordRoleMark != 1) return;
    if (Jp(s, k + 1) == u"そして") Jp(s, k + 1) = u"と";
    if (!AbsorbTwo(s, k, false)) return;
  }
}

bool IsCoordinator(const Session& s, int k) {
  return ClassAt(s, k) == word_class::kCoordinator || ClassAt(s, k) == word_class::kCommaCoordinator;
}

// Clause, "and"/", and", clause: one clause. "but" joins with が (彼と呼んだ
// が,彼は答えなかった); "and" puts the first predicate in its continuative
// form (土曜日であり,明日は…) where it has a plain tense code.
void JoinClauses(Session& s, int k) {
  if (ClassAt(s, k) != word_class::kClauseJoint) return;
  const bool comma = Jp(s, k + 1) == u"," && IsCoordinator(s, k + 2) && ClassAt(s, k + 3) == word_class::kClauseJoint;
  if (!comma && !(IsCoordinator(s, k + 1) && ClassAt(s, k + 2) == word_class::kClauseJoint)) return;
  const int c = comma ? k + 2 : k + 1;
  u16& joint = Jp(s, c);
  if (EndsWith(joint, u"しかし") && joint.size() <= 4) {
    joint = u"が,";
  } else if (EndsWith(joint, u"そして") && joint.size() <= 4 && MakeJoiningForm(Jp(s, k), output_code::kContinuative)) {
    joint = u",";
  } else if (!comma) {
    AbsorbTwo(s, k, false);
    return;
  }
  if (comma) {
    Jp(s, k + 1).clear();
    Absorb(s, k, false);
  }
  AbsorbTwo(s, k, false);
}

// "and" between two nouns is と ("Tom and Mary", "ham and eggs"), unless
// the second noun opens a clause of its own: a verb follows it and one
// came before the first ("I like tea and she likes coffee").
void NounAndNoun(Session& s, int k) {
  if (ClassAt(s, k) != word_class::kCoordinator || Jp(s, k) != u"そして" || k <= s.RangeStart ||
      !NominalAt(s, k - 1) || !NominalAt(s, k + 1))
    return;
  if (VerbAt(s, k + 2)) {
    for (int j = s.RangeStart; j < k - 1; ++j)
      if (VerbAt(s, j)) return;
  }
  Jp(s, k) = u"と";
}

void PreliminaryPass(Session& s) {
  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    NounAndNoun(s, k);
    JoinCoordinatedNouns(s, k);
    if (LowerToken(s, k) == u"how" && Adjective(s, k + 1)) Absorb(s, k, false);
  }
  s.Snapshot(u"bunsho-A1");
}

// A quotation opening the clause, its verb and the speaker: "..." said he.
void QuotationAtStart(Session& s) {
  const int q = s.RangeStart;
  const int16_t next = NextWord(s, I16(q));
  if (next == 0 || !InRange(s, next)) return;
  const u16 quote = u"\"";
  if (FirstTokenOf(s, I16(q)) != quote || s.SourceTokens[s.Words[next].WordFirst - 1] != quote)
    return;
  if (next != q + 1 || !VerbAt(s, next) || !NominalAt(s, next + 1) ||
      ClassAt(s, next + 2) != word_class::kTerminal)
    return;
  DropParticle(s, next);
  AppendJapanese(s, I16(next + 1), u"は");
  Absorb(s, next, true);
  if (Absorb(s, q, false)) s.Words[q].WordClass = word_class::kClauseJoint;
}

void ModifierPass(EnglishContext& e) {
  Session& s = e.s;
  for (int16_t k = s.RangeEnd; k >= s.RangeStart; --k) {
    Clamp(s, k);
    if ((NominalAt(s, k) || Adjective(s, k)) && ClassAt(s, k + 1) == word_class::kParenthesis)
      Absorb(s, k, false);
    if (ClassAt(s, k) > 0 && GroupAt(s, k + 1) == major_class::kAdverb && Jp(s, k + 1).empty())
      Absorb(s, k, false);
    Run(e, AdjectivePatterns, k, u"bunsho-10");
    Run(e, ParticiplePatterns, k, u"bunsho-11");
    Run(e, RelativeHeadPatterns, k, u"bunsho-12");
    Run(e, NounPatterns, k, u"bunsho-13");
    Run(e, PrepositionPatterns, k, u"bunsho-14");
    Run(e, AdverbPatterns, k, u"bunsho-15");
    if (GroupAt(s, k) == major_class::kVerb && ClassAt(s, k + 1) == word_class::kTerminal) DropParticle(s, k);
    s.Snapshot(ToU16(k));
  }
}

void ClausePatternPass(EnglishContext& e) {
  Session& s = e.s;
  for (int16_t k = s.RangeEnd; k >= s.RangeStart; --k) {
    Clamp(s, k);
    // ", however,": the adverb in its commas.
    if (Jp(s, k) == u"," && GroupAt(s, k + 1) == major_class::kAdverb && InRange(s, k) &&
        Jp(s, k + 2) == u",") {
      Jp(s, k).clear();
      s.Words[k].WordClass = s.Words[k + 1].WordClass;
      if (AbsorbTwo(s, k, false) && NominalAt(s, k - 1) && Absorb(s, k - 1, true)) --k;
    }

    for (int guard = 0; guard <= kWordSlots; ++guard) {
      const int16_t before = s.RangeEnd;
      Run(e, FromToPatterns, k, u"bunsho-20");
      Run(e, PrepositionPatterns, k, u"bunsho-21");
      Run(e, AdverbPatterns, k, u"bunsho-22");
      Run(e, RelativeHeadPatterns, k, u"bunsho-23");
      Run(e, ParticipialClausePatterns, k, u"bunsho-24");
      Run(e, ToPhrasePatterns, k, u"bunsho-25");
      Run(e, ParticiplePatterns, k, u"bunsho-26");
      Run(e, AdjectivePatterns, k, u"bunsho-27");
      if (k == s.RangeStart) {
        Run(e, TheMoreTheMore, k, u"bunsho-28");
        Run(e, MainClauseAfterSubordinate, k, u"bunsho-29");
        Run(e, QuoteSaidRule, k, u"bunsho-30");
      }
      Run(e, VerbPatterns, k, u"bunsho-39");
      QuestionWordPatterns(e, k);
      Clamp(s, k);
      Run(e, TheMoreTheMore, k, u"bunsho-40");
      Run(e, SubordinateClausePatterns, k, u"bunsho-41");
      Run(e, NounPatterns, k, u"bunsho-42");
      if (ClassAt(s, k) == word_class::kNotAfterArticle && ClassAt(s, k + 1) == word_class::kVerb)
        Absorb(s, k, true, true);
      if (s.RangeEnd == before) break;
    }

    JoinClauses(s, k);
  }
}

void SubjectVerbPass(EnglishContext& e) {
  Session& s = e.s;
  s.Snapshot(u"bunsho3");
  for (int16_t k = s.RangeEnd; k >= s.RangeStart; --k) {
    Clamp(s, k);
    JoinSubjectAndVerb(e, k);
    Clamp(s, k);
    SubordinateClausePatterns(e, k);
    Clamp(s, k);
    JoinClauses(s, k);
  }
}

// A subject set off by a comma from its verb: the comma goes.
void SubjectComma(Session& s) {
  const int k = s.RangeStart;
  if (NominalAt(s, k) && Jp(s, k + 1) == u"," && VerbAt(s, k + 2) && LowerToken(s, k + 2) != u"be") {
    Jp(s, k + 1).clear();
    Absorb(s, k, false);
  }
}

// A place or time phrase of in, at or on that opens the clause, before its
// subject and verb (a comma may stand between), is the topic: 東京では; a
// time takes に (夏には, 4月には).
void FrontedPlacePhrase(Session& s, int k, bool time) {
  if (k != s.RangeStart) return;
  const bool comma = Jp(s, k + 1) == u"," && ClassAt(s, k + 2) == word_class::kClauseJoint;
  if (ClassAt(s, k + 1) != word_class::kClauseJoint && !comma) return;
  MakeFrontedTopic(Jp(s, k), LowerToken(s, k), time);
}

}  // namespace

bool patterns::MakeFrontedTopic(u16& j, u16view preposition, bool time) {
  if (ListedWordPosition(u" in at on ", ToLowerAscii(preposition)) == 0) return false;
  if (EndsWith(j, u"ので") || !(EndsWith(j, u"で") || EndsWith(j, u"に"))) return false;
  if (time) j.back() = u'に';
  j.append(u"は");
  return true;
}

namespace {

void ObjectAndTopicPass(EnglishContext& e) {
  Session& s = e.s;
  s.Label(u"*bunshoE");
  s.Snapshot(u"bunsho5");
  for (int16_t k = s.RangeEnd; k >= s.RangeStart; --k) {
    Clamp(s, k);
    AttachObjects(e, k);
    Clamp(s, k);
    const int16_t nounClass = ClassAt(s, k + 1);
    if (ClassAt(s, k) == word_class::kPreposition && NominalAt(s, k + 1) && Absorb(s, k, true)) {
      s.Words[k].WordClass = word_class::kAdverb;
      FrontedPlacePhrase(s, k, nounClass == word_class::kTimeNoun || nounClass == word_class::kDateNoun);
    }
    if (NominalAt(s, k) && GroupAt(s, k + 1) == major_class::kAdverb) Absorb(s, k, true);
    if (NominalAt(s, k) && VerbAt(s, k + 1) && BoundaryAfter(s, k + 1)) {
      DropParticle(s, k + 1);
      AppendJapanese(s, k, u"は");
    }
    if (GroupAt(s, k) == major_class::kVerb && BoundaryAfter(s, k)) DropParticle(s, k);
  }
}

// Whatever is left becomes one word at RangeStart, in source order.
void FinalCollapse(Session& s) {
  s.Snapshot(u"bunsho6");
  const int k = s.RangeStart;
  while (s.RangeStart < s.RangeEnd) {
    const int16_t before = s.RangeEnd;
    if (ClassAt(s, k) == word_class::kSubordinator && ClassAt(s, k + 1) > 0 &&
        ClassAt(s, k + 2) == word_class::kNone) {
      if (Absorb(s, k, true)) s.Words[k].WordClass = word_class::kAdverb;
    } else if (ClassAt(s, k + 1) == word_class::kSubordinator && ClassAt(s, k + 2) > 2 &&
               ClassAt(s, k + 3) == word_class::kNone) {
      if (Absorb(s, k + 1, true)) s.Words[k + 1].WordClass = word_class::kAdverb;
    }
    Absorb(s, k, false);
    if (s.RangeEnd == before) break;  // nothing could be merged
  }
}

}  // namespace

void ApplySentencePatterns(EnglishContext& e) {
  Session& s = e.s;
  s.Label(u"*bunsho start");
  if (s.RangeEnd < s.RangeStart || s.RangeStart < 0) return;

  PreliminaryPass(s);
  QuotationAtStart(s);
  s.Snapshot(u"bunsho1");
  ModifierPass(e);

  s.Snapshot(u"bunsho-C");
  int16_t start = s.RangeStart;
  MainClauseAfterSubordinate(e, start);

  ClausePatternPass(e);
  SubjectVerbPass(e);
  SubjectComma(s);
  ObjectAndTopicPass(e);
  FinalCollapse(s);

  Word& clause = s.Words[s.RangeStart];
  clause.WordJapanese = s.clause.ClauseLeadText + clause.WordJapanese + s.clause.ClauseTrailText;
  clause.WordClass = s.clause.ClauseOpenMark == u"(" ? int16_t{67} : int16_t{17};
}

}  // namespace kotobi

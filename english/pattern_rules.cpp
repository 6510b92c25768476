// The English pattern rules called by ApplySentencePatterns, each named for the
// word p it starts from, after the shared neighbour queries.
#include "english/sentence_patterns.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/transfer_helpers.h"
#include "frame/particles.h"

namespace kotobi {

namespace patterns {

namespace {
int16_t I16(int v) { return static_cast<int16_t>(v); }
}  // namespace

bool Adjective(const Session& s, int p) { return GroupAt(s, p) == major_class::kAdjective; }

bool BoundaryAfter(const Session& s, int p) {
  const int next = p + 1;
  if (next > s.RangeEnd) return true;
  return IsPhraseBoundary(s, I16(next));
}

bool MakeJoiningForm(u16& text, u16view joining) {
  for (const u16view ending : {output_code::kPlainPresent, output_code::kPlainPast}) {
    if (EndsWith(text, ending)) {
      text.resize(text.size() - ending.size());
      text.append(joining);
      return true;
    }
  }
  for (const u16view ending : {u16view(u"%7なかった"), output_code::kNegativePresent}) {
    if (EndsWith(text, ending)) {
      text.resize(text.size() - ending.size());
      text.append(u"%7なく");
      return true;
    }
  }
  return false;
}

bool Absorb(Session& s, int p, bool before, bool take) {
  if (!InRange(s, p) || !InRange(s, p + 1)) return false;
  MergeWithNext(s, I16(p), before, take);
  return true;
}

bool AbsorbTwo(Session& s, int p, bool before, bool take) {
  if (!InRange(s, p) || !InRange(s, p + 2)) return false;
  MergeWithSecondNext(s, I16(p), before, take);
  return true;
}

bool InsertAndAbsorb(Session& s, int p) {
  if (!InRange(s, p) || !InRange(s, p + 1)) return false;
  InsertParticle(s.Words[p].WordJapanese, s.Words[p + 1].WordJapanese);
  s.Words[p + 1].WordJapanese.clear();
  MergeWithNext(s, I16(p), false, false);
  return true;
}

void DropParticle(Session& s, int p) {
  if (InRange(s, p)) DropLeadingParticleOf(s, I16(p));
}

u16& Jp(Session& s, int p) { return s.Words[p].WordJapanese; }

bool HasTag(const Session& s, int p, u16view tag) {
  return InRange(s, p) && Contains(s.Words[p].WordJapanese, tag);
}

u16 LowerToken(const Session& s, int p) {
  return InRange(s, p) ? ToLowerAscii(FirstNonBlankToken(s, I16(p))) : u16();
}

}  // namespace patterns

using namespace patterns;

namespace {

void Append(Session& s, int p, u16view text) {
  if (InRange(s, p)) AppendJapanese(s, I16(p), text);
}

void SetClass(Session& s, int p, int cls) {
  if (InRange(s, p)) s.Words[p].WordClass = I16(cls);
}

bool IsComma(const Session& s, int p) { return InRange(s, p) && s.Words[p].WordJapanese == u","; }

// The Japanese of p up to its last "%" (without it) followed by `ending`;
// a text without "%" gets the ending appended.
void CutAtLastPercent(Session& s, int p, u16view ending) {
  u16& j = Jp(s, p);
  const size_t cut = j.rfind(u'%');
  if (cut != u16::npos) j.resize(cut);
  j.append(ending);
}

// The part of p's Japanese from its last "%" on; empty when it has none.
u16 FromLastPercent(const Session& s, int p) {
  const u16& j = s.Words[p].WordJapanese;
  const size_t cut = j.rfind(u'%');
  return cut == u16::npos ? u16() : j.substr(cut);
}

void DropLeadingMarks(Session& s, int p) {
  u16& j = Jp(s, p);
  if (StartsWith(j, u"!!")) j.erase(0, 2);
}

// A subordinate clause built at p is joined to the comma before it (when
// the clause ends the sentence) or takes the comma after it, then goes in
// front of the main clause.
void SubordinateToLead(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (ClassAt(s, p + 1) == word_class::kTerminal && IsComma(s, p - 1)) {
    if (Absorb(s, p - 1, true, true)) --p;
  } else if (IsComma(s, p + 1)) {
    Absorb(s, p, false);
  }
  if (InRange(s, p + 1)) {
    MoveToLeadText(s, p);
  } else {
    // Nothing after it to take the slot: the text alone moves.
    s.clause.ClauseLeadText.append(Jp(s, p));
    Jp(s, p).clear();
  }
}

}  // namespace

// --- NounPatterns: noun-like p ----------------------------------------------------

void NounPatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (!NominalAt(s, p)) return;

  // 1. A word that attaches to the noun before it ("ago", "'s").
  if (ClassAt(s, p + 1) == word_class::kTrailingWord) Absorb(s, p, false);

  // 2. A time noun after the noun goes in front of it.
  if (ClassAt(s, p - 1) != word_class::kCoordinator && ClassAt(s, p + 1) == word_class::kTimeNoun &&
      InRange(s, p + 2) && ClassAt(s, p + 2) < 3)
    Absorb(s, p, ClassAt(s, p) != word_class::kTimeNoun);

  // 3. Apposition after a verb or preposition: "..., my friend."
  if (ClassAt(s, p + 1) == word_class::kNone && GroupAt(s, p + 2) == major_class::kNoun &&
      (ClassAt(s, p + 3) == word_class::kTerminal || ClassAt(s, p + 3) == word_class::kPeriod) &&
      (GroupAt(s, p - 1) == major_class::kVerb || ClassAt(s, p - 1) == word_class::kPreposition))
    AbsorbTwo(s, p, false);

  // 4. At the clause start: a quotation with "said", and a subject in
  // commas before its verb.
  if (p == s.RangeStart) {
    if (ClassAt(s, p) == word_class::kClause) {
      if (ClassAt(s, p + 1) == word_class::kNone && LowerToken(s, p + 2) == u"said") Absorb(s, p, false);
      if (LowerToken(s, p + 1) == u"said" && GroupAt(s, p + 2) == major_class::kNoun &&
          ClassAt(s, p + 3) == word_class::kTerminal) {
        Jp(s, p) = Jp(s, p + 2) + u"は" + Jp(s, p);
        Jp(s, p + 2).clear();
        AbsorbTwo(s, p, false);
        SetClass(s, p, 9);
        return;
      }
    }
    if (ClassAt(s, p + 1) == word_class::kNone && NominalAt(s, p + 2) &&
        ClassAt(s, p + 3) == word_class::kNone && VerbAt(s, p + 4)) {
      Jp(s, p + 3).clear();
      AbsorbTwo(s, p, false);
      Absorb(s, p, false);
    }
  }

  // 5. Non-restrictive relative: "..., which ..., ...".
  if (IsComma(s, p + 1) && LowerToken(s, p + 2) == u"which" && VerbAt(s, p + 3) && IsComma(s, p + 4) &&
      VerbAt(s, p + 5)) {
    Jp(s, p + 1).clear();
    Jp(s, p + 2).clear();
    Jp(s, p + 4).clear();
    AbsorbTwo(s, p + 2, false);
    AbsorbTwo(s, p, true);
    return;
  }

  // 6. A "to" phrase (or, after a verb with "?k", an -ing form) after the
  // noun.
  if (ClassAt(s, p + 1) == word_class::kInfinitive && BoundaryAfter(s, p + 1)) {
    DropParticle(s, p + 1);
    const u16 tail = FromLastPercent(s, p + 1);
    const int16_t vc = ClassAt(s, p - 1);
    const bool afterVerb = vc == 30 || (vc >= 35 && vc <= 37);
    if (afterVerb && tail == u"%3こと" && HasTag(s, p - 1, u"?l")) {
      Append(s, p, u"に");
      CutAtLastPercent(s, p + 1, output_code::kPlainPresent);
      Absorb(s, p, false);
    } else if (afterVerb && tail == u"%3こと" && HasTag(s, p - 1, u"?k")) {
      Append(s, p, u"が");
      CutAtLastPercent(s, p + 1, u"%3の");
      Absorb(s, p, false);
    } else {
      // "time to lose", "money to buy a car": 失うための時間.
      if (tail == u"%3こと") CutAtLastPercent(s, p + 1, u"%3ための");
      Absorb(s, p, true);
    }
  } else if (ClassAt(s, p + 1) == word_class::kIngForm && BoundaryAfter(s, p + 1) &&
             GroupAt(s, p - 1) == major_class::kVerb && HasTag(s, p - 1, u"?k")) {
    // "saw him running": the noun is the subject of the -ing form, which
    // keeps its own verb in front of いるの.
    Append(s, p, u"が");
    DropParticle(s, p + 1);
    CutAtLastPercent(s, p + 1, u"%5いるの");
    Absorb(s, p, false);
  }

  // 7. Coordination, extended over a list "A, B, C and D".
  if ((ClassAt(s, p + 1) == word_class::kCoordinator ||
       ClassAt(s, p + 1) == word_class::kCorrelativeSecond) &&
      (NominalAt(s, p + 2) || ClassAt(s, p + 2) == word_class::kIngForm) && BoundaryAfter(s, p + 2)) {
    if (AbsorbTwo(s, p, false, true)) {
      while (IsComma(s, p - 1) && NominalAt(s, p - 2) && AbsorbTwo(s, p - 2, false, true)) p = I16(p - 2);
    }
  }
}

// --- JoinSubjectAndVerb: subject p, verb, boundary -------------------------------------

// Whether p is an "it" that stands for nothing before a verb whose reading
// holds its own subject: a noun and が before the verb stem, past any
// inserted adverb (雨が降る, !めったに!雪が降る).
namespace {
bool WeatherIt(const Session& s, int p) {
  if (ToLowerAscii(FirstTokenOf(s, I16(p))) != u"it" || !VerbAt(s, p + 1) || s.Words[p].WordEnd - s.Words[p].WordFirst != 1)
    return false;
  return patterns::ReadingHoldsItsSubject(s.Words[p + 1].WordJapanese);
}
}  // namespace

namespace {
// Whether the verb at v is "have" of possession, kin or attributes, read as
// がある or がいる at the end of its Japanese (a marked insertion may stand
// between が and the verb; only a tense or negation may follow): its owner
// is the topic of a place, 私達には (大きい庭がある). "have been to" (こと
// がある) keeps a plain topic, and so does a clause whose own verb is
// another one with a "have" inside ("the book I've been looking for").
bool PossessiveHave(const Session& s, int v) {
  if (!VerbAt(s, v)) return false;
  const u16 words = u" " + ToLowerAscii(WordText(s, I16(v))) + u" ";
  if (words.find(u" have ") == u16::npos && words.find(u" has ") == u16::npos &&
      words.find(u" had ") == u16::npos)
    return false;
  const u16& j = s.Words[v].WordJapanese;
  if (Contains(j, u"ことがあ")) return false;
  for (const u16view verb : {u16view(u"あr%"), u16view(u"いx%")}) {
    const size_t at = j.rfind(verb);
    if (at == u16::npos || at + verb.size() >= j.size()) continue;
    const u16view tail = u16view(j).substr(at + verb.size() + 1);
    if (!tail.empty() && tail != u"ない" && tail != u"なかった" && tail != u"だろう") continue;
    size_t before = at;
    if (before > 0 && j[before - 1] == u'!') {
      const size_t open = j.rfind(u'!', before - 2);
      if (open == u16::npos || before < 2) continue;
      before = open;
    }
    if (before > 0 && j[before - 1] == u'が') return true;
  }
  return false;
}
}  // namespace

bool patterns::ReadingHoldsItsSubject(u16view verb) {
  while (StartsWith(verb, u"!")) {
    const size_t close = verb.find(u'!', 1);
    if (close == u16view::npos) return false;
    verb.remove_prefix(close + 1);
  }
  const size_t ga = verb.find(u'が');
  if (ga == 0 || ga == u16view::npos || ga > 3) return false;
  // Only kanji before が: the noun of the reading, no particle or code.
  for (size_t i = 0; i < ga; ++i)
    if (verb[i] < 0x4E00 || verb[i] > 0x9FFF) return false;
  return true;
}

void JoinSubjectAndVerb(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (!NominalAt(s, p)) return;

  if (ClassAt(s, p + 2) == word_class::kAdverb && VerbAt(s, p + 1)) InsertAndAbsorb(s, p + 1);

  if (!VerbAt(s, p + 1) || !BoundaryAfter(s, p + 1)) return;
  if (p > s.RangeStart) {
    const int16_t before = ClassAt(s, p - 1);
    if (before == 93 || before == 36 || before / 10 == 2 || before / 10 == 7) return;
  }
  u16& j = Jp(s, p);
  if (WeatherIt(s, p)) {
    // "It snows": the verb brings its own subject (雪が降る); "it" is none.
    j.clear();
  } else if (!Contains(j, u"も?N")) {
    if (Contains(j, u"どの(否定)")) {
      Append(s, p, u"も");
    } else if (s.Words[p].WordFlags == 10) {
      Append(s, p, u"が");
    } else {
      if (PossessiveHave(s, p + 1)) {
        // The topic the question gave it (あなたは) becomes the owner's には.
        if (!EndsWith(j, u"には") && (EndsWith(j, u"は") || EndsWith(j, u"が"))) j.pop_back();
        if (!EndsWith(j, u"には")) Append(s, p, u"には");
      } else {
        Append(s, p, u"は");
      }
    }
  }
  DropParticle(s, p + 1);
  Absorb(s, p, false);
  SetClass(s, p, 9);
  // The clause stands as the object of a verb that takes a that-clause.
  if (GroupAt(s, p - 1) == major_class::kVerb && HasTag(s, p - 1, output_code::kThatClauseTag) &&
      Absorb(s, p - 1, true))
    --p;
}

// --- RelativeHeadPatterns: antecedent p ----------------------------------------------------

void RelativeHeadPatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (ClassAt(s, p) != word_class::kRelativeHead) return;
  const int16_t next = ClassAt(s, p + 1);

  // 1. "the man walking": a verb or -ing form ends the phrase.
  if ((VerbAt(s, p + 1) || next == 35) && BoundaryAfter(s, p + 1)) {
    DropParticle(s, p + 1);
    Absorb(s, p, true);
    SetClass(s, p, 10);
    return;
  }

  // 2. A relative clause after a relative word.
  if (next == 29) {
    if (VerbAt(s, p + 2) && BoundaryAfter(s, p + 2)) {
      DropParticle(s, p + 2);
    } else if (NominalAt(s, p + 2) && VerbAt(s, p + 3) && BoundaryAfter(s, p + 3)) {
      Append(s, p + 2, u"が");
      DropParticle(s, p + 3);
      Absorb(s, p + 2, false);
    } else {
      return;
    }
    AbsorbTwo(s, p, true);
    SetClass(s, p, 10);
    return;
  }

  // 3. A participle, with its own object.
  if (next == 33 || next == 35) {
    if (NominalAt(s, p + 2) && BoundaryAfter(s, p + 2)) Absorb(s, p + 1, true);
    if (BoundaryAfter(s, p + 1)) {
      DropParticle(s, p + 1);
      SetClass(s, p, 10);
      Absorb(s, p, true);
    }
    return;
  }

  // 4. A contact clause: "the book he wrote".
  if (NominalAt(s, p + 1) && VerbAt(s, p + 2) && BoundaryAfter(s, p + 2)) {
    Append(s, p + 1, u"が");
    DropParticle(s, p + 2);
    Absorb(s, p + 1, false);
    Absorb(s, p, true);
    SetClass(s, p, 10);
  }
}

// --- QuestionWordPatterns: wh-word p ---------------------------------------------------------

void QuestionWordPatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (ClassAt(s, p) != word_class::kQuestionWord) return;

  // The question mark may already carry its か (from the inverted verb):
  // a question gets one か only.
  const auto marked = [&s](int terminal) { return StartsWith(Jp(s, terminal), u"か"); };

  // 1. "What is this?"
  if (ClassAt(s, p + 1) == word_class::kBe && NominalAt(s, p + 2) &&
      ClassAt(s, p + 3) == word_class::kTerminal) {
    if (!marked(p + 3)) Append(s, p + 1, u"か");
    Append(s, p + 2, u"は");
    Absorb(s, p, false);
    Absorb(s, p, true);
    SetClass(s, p, 9);
    return;
  }

  // 2. "Who came?"
  if (ClassAt(s, p + 1) == word_class::kVerb && ClassAt(s, p + 2) == word_class::kTerminal) {
    const u16 word = ToLowerAscii(WordTextShort(s, p));
    if (word == u"what") Jp(s, p) = u"何";
    if (word == u"who") Jp(s, p) = u"誰";
    if (Jp(s, p + 1) != u"が") Append(s, p, u"が");
    Absorb(s, p, false);
    if (!marked(p + 1)) Append(s, p, u"か");
    SetClass(s, p, p == s.RangeStart ? 9 : 10);
    return;
  }

  // 3. "what he did": the wh-word goes into the clause after it.
  if (NominalAt(s, p + 1) && ClassAt(s, p + 2) == word_class::kVerb) {
    const int v = p + 2;
    if ((ClassAt(s, v + 1) == word_class::kPersonalPronoun || NominalAt(s, v + 1)) &&
        BoundaryAfter(s, v + 1)) {
      Absorb(s, v, true);
    } else {
      DropParticle(s, v);
    }
    Append(s, p + 1, u"が");
    if (ClassAt(s, p) == word_class::kAdverb) {
      InsertParticle(Jp(s, v), Jp(s, p));
    } else {
      Jp(s, v).insert(0, Jp(s, p));
    }
    Jp(s, p).clear();
    Absorb(s, p + 1, false, true);
    Absorb(s, p, false);
    SetClass(s, p, 9);
  }
}

// --- VerbPatterns: verb p --------------------------------------------------------------

void VerbPatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (!VerbAt(s, p)) return;

  // 1. Causative: "made him go".
  {
    const size_t at = Jp(s, p).find(u"させx");
    if (at != u16::npos &&
        (GroupAt(s, p + 1) == major_class::kNoun || ClassAt(s, p + 1) == word_class::kPersonalPronoun) &&
        ClassAt(s, p + 2) == word_class::kVerb && EndsWith(Jp(s, p + 2), output_code::kPlainPresent)) {
      u16& verb = Jp(s, p + 2);
      verb.resize(verb.size() - 2);
      DropParticle(s, p + 2);
      const u16 own = Jp(s, p);
      Jp(s, p) = own.substr(0, at) + Jp(s, p + 2) + u16(output_code::kCausativeStem) + own.substr(at + 1);
      Jp(s, p + 2).clear();
      Absorb(s, p + 1, false);
    }
  }

  // 2. That-clause as object.
  if (HasTag(s, p, output_code::kThatClauseTag) && ClassAt(s, p + 1) == word_class::kJoiningWord &&
      NominalAt(s, p + 2) && VerbAt(s, p + 3) && BoundaryAfter(s, p + 3)) {
    DropParticle(s, p + 3);
    Append(s, p + 2, u"が");
    Absorb(s, p + 2, false);
    Jp(s, p + 1) = u"こと";
    AbsorbTwo(s, p, true);
    return;
  }

  // 3. Coordinated verbs. "and" between them: the first takes the te-form
  // and the tense is the second's (ドアを開けて出かけた); of two requests
  // only the second asks (取って読んでください).
  if (ClassAt(s, p + 1) == word_class::kCoordinator && VerbAt(s, p + 2) && BoundaryAfter(s, p + 2)) {
    DropParticle(s, p);
    if (Jp(s, p + 1) == u"そして") {
      u16& first = Jp(s, p);
      const bool requests = EndsWith(first, output_code::kRequest) && EndsWith(Jp(s, p + 2), output_code::kRequest);
      if (requests) first.resize(first.size() - output_code::kRequest.size() + output_code::kTeForm.size());
      if (requests || (!Contains(first, u"%7") && MakeJoiningForm(first, output_code::kTeForm)))
        Jp(s, p + 1).clear();
    }
    AbsorbTwo(s, p, false, true);
  }

  // 4. An adverb after the verb goes inside it.
  if (ClassAt(s, p + 1) == word_class::kAdverb) InsertAndAbsorb(s, p);

  // 6. "What is this?": left to the wh-word rule. Tested before the plain
  // object, which would otherwise always take the noun first.
  if (ClassAt(s, p) == word_class::kBe && e.clause.SentenceKind == 2 && NominalAt(s, p + 1) &&
      ClassAt(s, p + 2) == word_class::kTerminal && ClassAt(s, p - 1) == word_class::kQuestionWord)
    return;

  // 5. One plain object. A verb whose tags decide about the object (a
  // personal object, an object that is the subject of a following verb)
  // leaves it to AttachObjects.
  const bool tagged =
      HasTag(s, p, u"?y") ||
      (VerbAt(s, p + 2) && (HasTag(s, p, output_code::kThatClauseTag) || HasTag(s, p, u"?k")));
  if (NominalAt(s, p + 1) && BoundaryAfter(s, p + 1) && !tagged) {
    // "try opening the window": the gerund in the te-form (開けてみる).
    if (HasTag(s, p, u"?t") && EndsWith(Jp(s, p + 1), u"%3こと")) {
      CutAtLastPercent(s, p + 1, output_code::kTeForm);
      DropParticle(s, p);
    }
    // "?n": the verb's と belongs to a second complement ("call him Tom",
    // 彼をトムと呼ぶ); an object alone takes を ("call a doctor").
    if (HasTag(s, p, u"?n") && StartsWith(Jp(s, p), u"と")) Jp(s, p)[0] = u'を';
    Absorb(s, p, true);
    return;
  }

  // 7. "the book which he bought": the wh-word joins the verb.
  if (ClassAt(s, p) == word_class::kVerb && BoundaryAfter(s, p) &&
      ClassAt(s, p - 2) == word_class::kQuestionWord && NominalAt(s, p - 1) &&
      ListedWordPosition(u" what which who ", LowerToken(s, p - 2)) > 0) {
    Jp(s, p).insert(0, Jp(s, p - 2));
    Jp(s, p - 2).clear();
  }

  // 8. An object before a comma and a finished clause, or the complements.
  if (NominalAt(s, p + 1) && ClassAt(s, p + 2) == word_class::kNone &&
      ClassAt(s, p + 3) == word_class::kClauseJoint) {
    Absorb(s, p, true);
  } else {
    AttachObjects(e, p);
  }
}

// --- ParticiplePatterns: participles and -ing forms ------------------------------------------

bool StartsWithCapital(u16view text) { return !text.empty() && IsUpperAscii(text[0]); }

// "without" and a gerund: the verb's negative continuing form, an adverb
// of the verb it goes with (朝食を食べずに, 待たずに).
void WithoutGerund(Session& s, int16_t& p) {
  if (p <= s.RangeStart || ClassAt(s, p - 1) != word_class::kPreposition || LowerToken(s, p - 1) != u"without")
    return;
  u16& j = Jp(s, p);
  const u16view gerund = u"%3こと";
  if (!EndsWith(j, gerund)) return;
  j.resize(j.size() - gerund.size());
  j.append(u"%1ずに");
  Jp(s, p - 1).clear();
  if (Absorb(s, p - 1, false, true)) {
    --p;
    SetClass(s, p, word_class::kAdverb);
  }
}

void ParticiplePatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  const int16_t cls = ClassAt(s, p);

  // 1. "a broken window".
  if (cls == word_class::kParticiple) {
    if (Adjective(s, p + 1) || GroupAt(s, p + 1) == major_class::kNoun) Absorb(s, p, false, true);
    return;
  }
  if (cls != word_class::kIngForm) return;

  // 2. -ing forms.
  if (ClassAt(s, p + 1) == word_class::kInfinitive) Absorb(s, p, true);
  if (p > s.RangeStart) {
    if (ClassAt(s, p - 1) == word_class::kRelativeHead && BoundaryAfter(s, p)) {
      DropParticle(s, p);
      if (Absorb(s, p - 1, true)) {
        --p;
        SetClass(s, p, 10);
      }
      return;
    }
    const Word& before = s.Words[p - 1];
    if (before.WordEntry == u"ING" && StartsWith(before.WordJapanese, u"%") &&
        Contains(Jp(s, p), u"%")) {
      u16& j = Jp(s, p);
      j.resize(j.find(u'%'));
      if (Absorb(s, p - 1, true)) --p;
      return;
    }
  }
  // "saw him running": after the object of a verb with "?k" the -ing form
  // stays a verb for NounPatterns, which makes the object its subject.
  if (NominalAt(s, p - 1) && GroupAt(s, p - 2) == major_class::kVerb && HasTag(s, p - 2, u"?k")) return;
  if (BoundaryAfter(s, p)) {
    DropParticle(s, p);
    SetClass(s, p, 10);
  }
  if (ClassAt(s, p - 1) != word_class::kRelativeHead && NominalAt(s, p + 1) && BoundaryAfter(s, p + 1)) {
    const int16_t before = GroupAt(s, p - 1);
    // After a preposition a transitive -ing form is a gerund with its
    // object ("without eating breakfast"), not an attribute.
    const bool gerundAfterPreposition = before == 7 && StartsWith(Jp(s, p), u"を");
    if (before == 5 || (before == 7 && !gerundAfterPreposition)) {
      DropParticle(s, p);
      Absorb(s, p, false, true);
    } else if (StartsWith(Jp(s, p), u"を") || ClassAt(s, p + 1) == word_class::kPersonalPronoun ||
               (ClassAt(s, p + 1) == word_class::kProperNoun && StartsWithCapital(FirstTokenOf(s, I16(p + 1)))) ||
               ListedWordPosition(e.tables.EnglishDeterminers, LowerToken(s, p + 1)) > 0) {
      if (!EndsWith(Jp(s, p), u"こと")) Append(s, p, u"こと");
      SetClass(s, p, EndsWith(Jp(s, p), output_code::kTeForm) ? 60 : 10);
      Absorb(s, p, true);
    } else {
      DropParticle(s, p);
      Absorb(s, p, false, true);
    }
  }
  WithoutGerund(s, p);
}

// --- ToPhrasePatterns: "to" phrase p ---------------------------------------------------------

void ToPhrasePatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (ClassAt(s, p) != word_class::kInfinitive) return;
  // Its object goes in front of it: "to read books" -> 本を読むこと.
  if ((NominalAt(s, p + 1) || ClassAt(s, p + 1) == word_class::kPersonalPronoun) && BoundaryAfter(s, p + 1))
    Absorb(s, p, true);
  // Coordinated infinitives.
  if (ClassAt(s, p + 1) == word_class::kCoordinator && ClassAt(s, p + 2) == word_class::kInfinitive &&
      BoundaryAfter(s, p + 2))
    AbsorbTwo(s, p, false, true);
  // An infinitive opening the clause is its subject.
  if (p == s.RangeStart && ClassAt(s, p) == word_class::kInfinitive) SetClass(s, p, 10);
}

// --- ParticipialClausePatterns: participial clause p ---------------------------------------------

void ParticipialClausePatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (ClassAt(s, p) != word_class::kParticipialClause) return;
  AttachObjects(e, p);
  if (IsComma(s, p - 1) && ClassAt(s, p + 1) == word_class::kTerminal) {
    if (Absorb(s, p - 1, true, true)) --p;
    MoveToLeadText(s, p);
  } else if (p == s.RangeStart && IsComma(s, p + 1)) {
    Absorb(s, p, false);
    MoveToLeadText(s, p);
  }
}

// --- AdjectivePatterns: adjective p ---------------------------------------------------------

void AdjectivePatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (!Adjective(s, p)) return;

  // 1. Adjective chain.
  if (Adjective(s, p + 1)) {
    AttachAttribute(s, p);
    return;
  }
  // 2. Adjective, adverb, noun.
  if (GroupAt(s, p + 1) == major_class::kAdverb && GroupAt(s, p + 2) == major_class::kNoun) {
    AbsorbTwo(s, p, false, true);
    return;
  }
  // 3. "big, red and round".
  if (ClassAt(s, p + 1) == word_class::kCoordinator && Adjective(s, p + 2) && BoundaryAfter(s, p + 2)) {
    if (AbsorbTwo(s, p, false, true)) {
      while (IsComma(s, p - 1) && Adjective(s, p - 2) && AbsorbTwo(s, p - 2, false, true))
        p = I16(p - 2);
    }
    return;
  }
  // 4. One complement.
  if (InRange(s, p + 1) && BoundaryAfter(s, p + 1)) {
    const int16_t next = ClassAt(s, p + 1);
    if (next == 36) {
      u16 ending = u"%3のに";
      if (HasTag(s, p, u"?t")) {
        ending = output_code::kTeForm;
      } else if (LowerToken(s, p) == u"too") {
        ending = u"%3には";
      }
      CutAtLastPercent(s, p + 1, ending);
      Absorb(s, p, true);
    } else if (next / 10 == 1) {
      Absorb(s, p, false, true);
    } else if (next == 60) {
      Absorb(s, p, true);
    }
  }
}

// --- AdverbPatterns: adverbs ---------------------------------------------------------------

void AdverbPatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  int16_t cls = ClassAt(s, p);
  if (cls == word_class::kDegreeAdverb) {
    if (NominalAt(s, p + 1) || Adjective(s, p + 1) || GroupAt(s, p + 1) == major_class::kAdverb) {
      Absorb(s, p, false, true);
      return;
    }
  } else if (cls == word_class::kLooseAdverb) {
    SetClass(s, p, 60);
    cls = word_class::kAdverb;
  }

  if (cls == word_class::kAdverb) {
    const int16_t before = ClassAt(s, p - 1);
    if (Adjective(s, p + 1)) {
      Absorb(s, p, false, true);
    } else if (p == s.RangeStart && IsComma(s, p + 1) && s.Words[p].WordFlags != 4) {
      Absorb(s, p, false);
      MoveToLeadText(s, p);
    } else if (NominalAt(s, p - 1)) {
      if (Absorb(s, p - 1, true)) --p;
    } else if ((before == 31 || before == 32) && (NominalAt(s, p + 1) || Adjective(s, p + 1))) {
      Absorb(s, p, false, true);
    } else if (before / 10 == 3) {
      if (InsertAndAbsorb(s, p - 1)) --p;
    }
  }

  // An adverb closing the clause after a comma joins the comma.
  if (GroupAt(s, p) == major_class::kAdverb && IsComma(s, p - 1) &&
      ClassAt(s, p + 1) == word_class::kTerminal) {
    if (Absorb(s, p - 1, true, true)) --p;
  }

  // A word after "and"-like words takes the noun after it.
  if ((ClassAt(s, p - 1) == word_class::kCoordinator ||
       ClassAt(s, p - 1) == word_class::kCorrelativeSecond) &&
      GroupAt(s, p + 1) == major_class::kNoun)
    Absorb(s, p, false, true);
}

// --- PrepositionPatterns: preposition p ----------------------------------------------------------

void PrepositionPatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (ClassAt(s, p) != word_class::kPreposition) return;

  const int16_t next = GroupAt(s, p + 1);
  if ((next == 5 || next == 6) && BoundaryAfter(s, p + 1)) {
    // "here" and "there" as the object are the place nouns ここ and そこ:
    // ここから; a relational noun takes them as この, その (この近くに).
    const u16 place = LowerToken(s, p + 1);
    if ((place == u"here" || place == u"there") && s.Words[p + 1].WordEnd - s.Words[p + 1].WordFirst == 1) {
      const bool near = place == u"here";
      u16& relation = Jp(s, p);
      if (LowerToken(s, p) == u"over") {
        relation = near ? u"こちらに" : u"あそこに";  // "over there" points away
      } else if (StartsWith(relation, u"の") && relation.size() > 1) {
        relation.insert(0, near ? u"こ" : u"そ");
      } else {
        relation.insert(0, near ? u"ここ" : u"そこ");
      }
      Jp(s, p + 1).clear();
      Absorb(s, p, false, true);
      SetClass(s, p, 60);
      return;
    }
    Absorb(s, p, true, true);
    SetClass(s, p, 60);
    return;
  }

  if (ClassAt(s, p + 1) == word_class::kPreposition) Absorb(s, p, true);
  if (ClassAt(s, p + 1) == word_class::kParticiple && NominalAt(s, p + 2)) {
    DropParticle(s, p + 1);
    Absorb(s, p + 1, false, true);
  }
  if (NominalAt(s, p + 1) && BoundaryAfter(s, p + 1) && ClassAt(s, p + 2) != word_class::kNone) {
    Absorb(s, p, true);
    SetClass(s, p, 60);
    // "in Tokyo and in Osaka": the first phrase takes the second.
    if (ClassAt(s, p - 1) == word_class::kCoordinator && NominalAt(s, p - 2) &&
        ClassAt(s, p - 3) == word_class::kPreposition) {
      const int first = p - 3;
      if (Absorb(s, first, true) && AbsorbTwo(s, first, false)) {
        p = I16(first);
        SetClass(s, p, 60);
      }
    }
    if (ClassAt(s, p + 1) == word_class::kAdverb && NominalAt(s, p - 1) && Absorb(s, p - 1, true)) --p;
    return;
  }

  if (ClassAt(s, p + 1) == word_class::kIngForm && BoundaryAfter(s, p + 1)) {
    DropParticle(s, p + 1);
    Absorb(s, p, true);
    SetClass(s, p, 60);
  }
}

// --- FromToPatterns: "from ... to ..." -----------------------------------------------------

void FromToPatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (ClassAt(s, p) != word_class::kRangeStartWord || !NominalAt(s, p + 1) ||
      ClassAt(s, p + 2) != word_class::kRangeEndWord || !NominalAt(s, p + 3) || !BoundaryAfter(s, p + 3))
    return;
  Absorb(s, p + 2, true, true);
  Absorb(s, p, true, true);
  Absorb(s, p, false);
  SetClass(s, p, 60);
}

// --- SubordinateClausePatterns: subordinating words ----------------------------------------------

void SubordinateClausePatterns(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  const int16_t cls = ClassAt(s, p);

  if (cls == word_class::kCorrelativeFirst) {
    bool merged = false;
    if (ClassAt(s, p + 2) == word_class::kCorrelativeSecond && ClassAt(s, p + 3) > 0 &&
        (BoundaryAfter(s, p + 3) || ClassAt(s, p + 4) == word_class::kNone))
      merged = AbsorbTwo(s, p + 1, false, true);
    if (merged || (ClassAt(s, p + 1) > 1 && BoundaryAfter(s, p + 1))) Absorb(s, p, true, true);
    return;
  }
  if (cls != word_class::kSubordinator) return;

  // "After school, he ...": the phrase with its comma takes the subject.
  if (p == s.RangeStart && NominalAt(s, p + 1) && ClassAt(s, p + 2) == word_class::kNone &&
      NominalAt(s, p + 3) && VerbAt(s, p + 4)) {
    Absorb(s, p, true);
    Absorb(s, p, false);
    SetClass(s, p, 60);
    Absorb(s, p, false, true);
    return;
  }

  // "when he came": a clause of its own goes in front of the main clause.
  if (NominalAt(s, p + 1) && VerbAt(s, p + 2) && BoundaryAfter(s, p + 2)) {
    Append(s, p + 1, u"が");
    DropParticle(s, p + 2);
    Absorb(s, p + 1, false);
    Absorb(s, p, true);
    SubordinateToLead(e, p);
    return;
  }

  if (VerbAt(s, p + 1) && ClassAt(s, p + 2) == word_class::kTerminal) {
    DropParticle(s, p + 1);
    Absorb(s, p, true);
    SubordinateToLead(e, p);
  }
}

// --- MainClauseAfterSubordinate: main clause behind a subordinate clause -------------------------

void MainClauseAfterSubordinate(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (p != s.RangeStart || !NominalAt(s, p) || ClassAt(s, p + 1) != word_class::kVerb) return;
  const int v = p + 1;

  bool holds = ClassAt(s, p + 2) == word_class::kQuestionWord;
  if (!holds && HasTag(s, v, output_code::kThatClauseTag)) {
    const int subject = ClassAt(s, p + 2) == word_class::kJoiningWord ? p + 3 : p + 2;
    if (NominalAt(s, subject) && VerbAt(s, subject + 1)) {
      if (subject == p + 3) Absorb(s, v, false);
      s.Words[p + 2].WordFlags = 10;
      holds = true;
    }
  }
  if (!holds) return;

  Append(s, p, u"は");
  if (InRange(s, s.RangeEnd) && s.RangeEnd > v) {
    Jp(s, v).append(Jp(s, s.RangeEnd));
    Jp(s, s.RangeEnd).clear();
  }
  u16& verb = Jp(s, v);
  if (!verb.empty() && u16view(u"をがにとへの").find(verb[0]) != u16view::npos) {
    Jp(s, p) = verb.substr(0, 1) + Jp(s, p) + verb.substr(1);
    verb.clear();
  }
  Absorb(s, p, false);
  if (StartsWith(Jp(s, p), u"を")) Jp(s, p).insert(0, u"こと");
  MoveToTrailText(s, p);
}

// --- AttachObjects: objects and complements of a verb -----------------------------------------

bool AttachObjects(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (GroupAt(s, p) != major_class::kVerb || ClassAt(s, p + 1) == word_class::kRelativeHead) return false;

  if (BoundaryAfter(s, p)) return true;

  const int o = p + 1;
  const int16_t oc = ClassAt(s, o);
  if (oc == 0) {
    DropParticle(s, p);
    return false;
  }

  u16& own = Jp(s, p);
  if (const size_t blank = own.find(u' '); blank != u16::npos) own.erase(blank, 1);

  // A verb with "?k" before an object and a verb: the object is the verb's
  // subject ("saw him go"), two complements although the verb is a boundary.
  const bool objectAndVerb = HasTag(s, p, u"?k") && NominalAt(s, o) &&
                             ClassAt(s, o + 1) == word_class::kVerb && BoundaryAfter(s, o + 1);

  if (BoundaryAfter(s, o) && !objectAndVerb) {
    if (oc / 10 == 9) return false;
    // "try to open", "try opening": the te-form (開けてみる).
    if ((oc == 36 || (oc / 10 == 1 && EndsWith(Jp(s, o), u"%3こと"))) && HasTag(s, p, u"?t")) {
      // "try not to be late": trying to keep from it (遅れないようにしてみる).
      const bool negated = EndsWith(Jp(s, o), u"%7ないこと");
      CutAtLastPercent(s, o, negated ? u16(u"%7ないようにS") + u16(output_code::kTeForm) : u16(output_code::kTeForm));
      DropParticle(s, p);
    } else if ((NominalAt(s, o) || oc == 21) && oc != 36 && !Adjective(s, o)) {
      if (VerbAt(s, o + 1) && HasTag(s, p, output_code::kThatClauseTag)) return false;
      const bool personal = ListedWordPosition(u" me him you her us ", FirstTokenOf(s, I16(o))) > 0 ||
                            (oc == 11 && StartsWith(own, u"を"));
      if (HasTag(s, p, u"?y") && personal && !own.empty() &&
          u16view(u"をがに").find(own[0]) != u16view::npos)
        own[0] = u'に';
    }
    DropLeadingMarks(s, p);
    Absorb(s, p, true);
    return false;
  }

  if (BoundaryAfter(s, o + 1) && ClassAt(s, o + 1) != word_class::kRelativeHead && NominalAt(s, o)) {
    const int c = o + 1;
    if (NominalAt(s, c)) {
      if (HasTag(s, p, u"?n")) {
        Append(s, o, u"を");
      } else if (HasTag(s, p, u"?m")) {
        DropParticle(s, p);
        Append(s, o, u"を");
        Append(s, c, u"に");
      } else {
        Append(s, o, u"に");
      }
    }
    if (ClassAt(s, c) == word_class::kVerb && HasTag(s, p, u"?k")) {
      DropParticle(s, p);
      Append(s, o, u"が");
      Append(s, c, u"のを");
    }
    if (Adjective(s, c)) {
      if (HasTag(s, p, u"?k")) {
        Append(s, o, u"が");
        Append(s, c, u"であるの");
      } else if (HasTag(s, p, u"?h")) {
        MakeAdverbial(s, I16(c));
        Append(s, o, u"を");
        // The object carries を now; the verb's own particle would repeat it.
        DropParticle(s, p);
      } else {
        MakeAdverbial(s, I16(c));
      }
    }
    Absorb(s, o, false);
    DropLeadingMarks(s, p);
    Absorb(s, p, true);
  }
  return false;
}

// --- TheMoreTheMore: "the more ..., the more ..." ------------------------------------------------

void TheMoreTheMore(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (GroupAt(s, p) != major_class::kAdverb || s.Words[p].WordFlags != 4 || !NominalAt(s, p + 1) ||
      !VerbAt(s, p + 2))
    return;
  Append(s, p + 2, u"ほど");
  Absorb(s, p, false, true);
  Append(s, p, u"が");
  DropParticle(s, p + 1);
  Absorb(s, p, false);
  if (GroupAt(s, p + 2) == major_class::kAdverb && s.Words[p + 2].WordFlags == 4)
    Absorb(s, p + 2, false, true);
  if (InRange(s, p + 1)) MoveToLeadText(s, p);
}

// --- Quoted speech: "...", said John. -----------------------------------------------------

void QuoteSaidRule(EnglishContext& e, int16_t& p) {
  Session& s = e.s;
  if (p != s.RangeStart || FirstTokenOf(s, p) != u"\"" || ClassAt(s, p + 1) != word_class::kVerb ||
      !NominalAt(s, p + 2) || ClassAt(s, p + 3) != word_class::kTerminal)
    return;
  Append(s, p + 2, u"は");
  DropParticle(s, p + 1);
  Absorb(s, p + 1, true);
  Absorb(s, p, false);
  SetClass(s, p, 9);
}

}  // namespace kotobi

#include "english/front_end_passes.h"

#include "dictionary/pruning.h"
#include "frame/editing.h"
#include "frame/output_codes.h"

namespace kotobi {

namespace {

// Class group (class / 10) of slot w; an index outside the table reads as
// an empty slot of group 0.
int16_t Group(const Session& s, int w) { return static_cast<int16_t>(s.Words[w].WordClass / 10); }
int16_t ClassAt(const Session& s, int w) { return s.Words[w].WordClass; }
u16& JapaneseOf(Session& s, int w) { return s.Words[w].WordJapanese; }
u16 Text(const Session& s, int w) { return WordText(s, static_cast<int16_t>(w)); }
u16 LowerText(const Session& s, int w) { return ToLowerAscii(Text(s, w)); }
u16 FirstToken(const Session& s, int w) { return FirstTokenOf(s, static_cast<int16_t>(w)); }
int16_t I16(int v) { return static_cast<int16_t>(v); }

// The value of the digits a text begins with (0 when it begins with none),
// capped so that a long run of digits cannot overflow.
long LeadingNumber(u16view text) {
  long value = 0;
  for (char16_t ch : text) {
    if (!IsDigitAscii(ch)) break;
    if (value < 100000) value = value * 10 + (ch - u'0');
  }
  return value;
}

// The whole-text marks that are written in parentheses but are no verb
// text alternative.
bool IsTextMark(u16view inside) { return inside == u"否定" || inside == u"DEL" || inside == u"疑問"; }

// --- WordRulesPass rules ------------------------------------------------------

// "in order to" + verb: the verb's text goes in front of the wrapper's "%"
// code and the two become one "to" phrase.
void WrapperWithVerb(Session& s, int16_t i) {
  if (ClassAt(s, i) != word_class::kVerbGoverning) return;
  int16_t v = NextWord(s, i);
  if (v == 0) return;
  if (ClassAt(s, v) != word_class::kVerb && ClassAt(s, v) != word_class::kBe) {
    if (ClassAt(s, v + 1) != word_class::kVerb || s.Words[v + 1].WordFirst != s.Words[v].WordFirst) return;
    DeleteWord(s, v);
  }
  const size_t p = JapaneseOf(s, i).find(u'%');
  if (p == u16::npos) return;
  for (int guard = 0; v > i + 1 && guard < kWordSlots; ++guard) {
    const int16_t before = s.LastWord;
    DeleteWord(s, I16(i + 1));
    if (s.LastWord == before) return;
    --v;
  }
  DropLeadingParticleOf(s, v);
  const u16 own = JapaneseOf(s, i);
  JapaneseOf(s, i) = own.substr(0, p) + JapaneseOf(s, v) + own.substr(p);
  s.Words[i].WordClass = word_class::kInfinitive;
  s.Words[v].WordClass = word_class::kAdverb;
  JapaneseOf(s, v).clear();
  KeepReading(s, v);
  MergeWithNext(s, i, false, false);
}

// Whether verb i is a past participle after a form of "be" or "get" (an
// adverb may stand between): a passive, which takes the transitive verb.
bool PassiveParticiple(const Session& s, int16_t i) {
  if ((s.Words[i].WordFlags & verb_form::kPastParticiple) == 0) return false;
  int16_t before = PreviousWord(s, i);
  while (before >= 0 && Group(s, before) == major_class::kAdverb) before = PreviousWord(s, before);
  if (before < 0) return false;
  return ClassAt(s, before) == word_class::kBe ||
         ListedWordPosition(u" be been being get got gets getting ", LowerText(s, before)) > 0;
}

// "X(Y)" at the end of a verb text: X before an object-like word or in a
// passive, else Y.
void VerbAlternativeAtEnd(Session& s, int16_t i) {
  u16& j = JapaneseOf(s, i);
  if (Group(s, i) != major_class::kVerb || !EndsWith(j, u")")) return;
  const size_t open = j.rfind(u'(');
  if (open == u16::npos) return;
  const u16 x = j.substr(0, open);
  const u16 y = j.substr(open + 1, j.size() - open - 2);
  if (IsTextMark(y)) return;
  const int16_t next = NextWordClass(s, i) / 10;
  j = (next == 1 || next == 2 || next == 5 || next == 8 || PassiveParticiple(s, i)) ? x : y;
}

// "X(Y)c": Y before a noun or a determiner, else X followed by c.
void VerbAlternativeInside(Session& s, int16_t i) {
  u16& j = JapaneseOf(s, i);
  if (Group(s, i) != major_class::kVerb || j.size() < 2) return;
  size_t close = u16::npos;
  if (j.back() == u')') {
    close = j.size() - 1;
  } else if (j[j.size() - 2] == u')') {
    close = j.size() - 2;
  }
  if (close == u16::npos) return;
  const size_t open = j.rfind(u'(', close);
  if (open == u16::npos) return;
  const u16 y = j.substr(open + 1, close - open - 1);
  if (y.empty() || IsTextMark(y)) return;
  const u16 x = j.substr(0, open) + j.substr(close + 1);
  const int16_t next = NextWordClass(s, i);
  j = (next / 10 == 1 || next == 80) ? y : x;
}

// "5th of May", "May 5th": the ordinal becomes the day of the month.
void DayOfMonth(Session& s, int16_t i) {
  const u16& j = JapaneseOf(s, i);
  if (ClassAt(s, i) != word_class::kNoAdjective || !EndsWith(j, u"番目") || j.size() < 3) return;
  const int16_t w1 = WordAtOffset(s, i, 1);
  const int16_t w2 = WordAtOffset(s, i, 2);
  const int16_t before = PreviousWord(s, i);
  const bool day = (Text(s, w1) == u"of" && EndsWith(JapaneseOf(s, w2), u"月")) ||
                   (before >= 0 && EndsWith(JapaneseOf(s, before), u"月"));
  if (!day) return;
  const u16 number = j.substr(0, j.size() - 2);
  if (!AllDigits(number)) return;
  const long value = LeadingNumber(number);
  if (value <= 0 || value >= 32) return;
  JapaneseOf(s, i) = number + u"日";
  s.Words[i].WordClass = word_class::kTimeNoun;
  // Index i-2 is "on" in "on the 5th"; it exists from i = 2 on.
  if (i >= 2 && LowerText(s, i - 2) == u"on") JapaneseOf(s, i - 2) = u"に";
}

// "in 1999": a year between 1800 and 2050.
void YearAfterIn(Session& s, int16_t i) {
  if (LowerText(s, i) != u"in" || ClassAt(s, i + 1) != word_class::kNumber || ClassAt(s, i + 2) >= 3) return;
  const long year = LeadingNumber(JapaneseOf(s, i + 1));
  if (year <= 1800 || year >= 2050) return;
  JapaneseOf(s, i) = u"に";
  JapaneseOf(s, i + 1).append(u"年");
  s.Words[i + 1].WordClass = word_class::kTimeNoun;
}

void CannotBe(Session& s, int16_t i) {
  if (Text(s, i) != u"cannot") return;
  const int16_t be = NextWord(s, i);
  if (be == 0 || Text(s, be) != u"be") return;
  const int16_t after = NextWord(s, be);
  if (after == 0 || !(ClassAt(s, after) == word_class::kBlank || Group(s, after) == major_class::kAdjective))
    return;
  JapaneseOf(s, i) = u"筈がない";
  s.Words[i].WordClass = word_class::kNotAfterArticle;
}

void CausativeMake(Session& s, int16_t i) {
  if (LowerText(s, i) != u"make") return;
  const int16_t object = NextWord(s, i);
  if (object == 0 ||
      !(ClassAt(s, object) == word_class::kPersonalPronoun || Group(s, object) == major_class::kNoun))
    return;
  const int16_t verb = NextWord(s, object);
  if (verb == 0 || ClassAt(s, verb) != word_class::kVerb) return;
  JapaneseOf(s, i) = u"をさせx";
}

void WhereAfterVerb(Session& s, int16_t i) {
  if (ClassAt(s, i) != word_class::kVerb || ClassAt(s, i + 1) != word_class::kQuestionWord ||
      Contains(JapaneseOf(s, i), u"?w"))
    return;
  if (FirstToken(s, i + 1) == u"where") JapaneseOf(s, i + 1) = u"ところ";
}

// "know that he goes": "that" opens the object clause of a ?T verb.
void ThatClauseAfterVerb(Session& s, int16_t i) {
  if (ClassAt(s, i) != word_class::kVerb || !Contains(JapaneseOf(s, i), output_code::kThatClauseTag)) return;
  const int16_t v = NextWord(s, i);
  if (v == 0 || FirstToken(s, v) != u"that") return;
  const int16_t from = NextWord(s, v);
  if (from == 0) return;
  int noun = -1;
  for (int k = from; k <= s.RangeEnd; ++k) {
    if (IsNominal(s, I16(k))) {
      noun = k;
      break;
    }
  }
  if (noun < 0) return;
  for (int k = noun; k <= s.RangeEnd; ++k) {
    if (ClassAt(s, k) == word_class::kVerb || ClassAt(s, k) == word_class::kBe) {
      s.Words[v].WordClass = word_class::kJoiningWord;
      JapaneseOf(s, v) = output_code::kConjunction;
      return;
    }
  }
}

// ", however ,": the adverb between two commas takes their place.
void AdverbBetweenCommas(Session& s, int16_t i) {
  if (Text(s, i) != u",") return;
  const Word& a = s.Words[i];
  const Word& b = s.Words[i + 1];
  const Word& c = s.Words[i + 2];
  if (a.WordEnd != b.WordFirst || b.WordEnd != c.WordFirst) return;
  if (Group(s, i + 1) != major_class::kAdverb || Text(s, i + 2) != u",") return;
  JapaneseOf(s, i).clear();
  JapaneseOf(s, i + 2).clear();
  s.Words[i].WordClass = ClassAt(s, i + 1);
  MergeWithSecondNext(s, i, false, false);
}

void AsWithClause(Session& s, int16_t i) {
  if (LowerText(s, i) != u"as" || !IsNominal(s, I16(i + 1)) || !IsVerbClass(s, I16(i + 2))) return;
  // Within a sentence "as" may also be "like" (ように); the reason is the
  // commoner reading and the one given.
  JapaneseOf(s, i) = u"ので";
}

void WhoAfterPerson(Session& s, int16_t i) {
  if (ClassAt(s, i) != word_class::kPersonNoun && ClassAt(s, i) != word_class::kProperNoun) return;
  if (ClassAt(s, i + 1) != word_class::kNone || Text(s, i + 2) != u"who") return;
  s.Words[i + 2].WordClass = word_class::kJoiningWord;
  JapaneseOf(s, i + 2) = output_code::kRelative;
}

// --- ComparativePass ----------------------------------------------------------

u16 WithoutLeadingYori(u16view j) { return StartsWith(j, u"より") ? u16(j.substr(2)) : u16(j); }

// "bigger and bigger": one word, だんだん + the adverbial form.
bool ComparativeRepeated(Session& s, int16_t i) {
  if (Text(s, i + 1) != u"and" || Text(s, i + 2) != Text(s, i) || s.Words[i + 2].WordFlags != 2) return false;
  JapaneseOf(s, i) = u"だんだん" + WithoutLeadingYori(JapaneseOf(s, i));
  JapaneseOf(s, i + 2) = WithoutLeadingYori(JapaneseOf(s, i + 2));
  MakeAdverbial(s, i);
  s.Words[i].WordEnd = I16(s.Words[i].WordEnd + 2);
  JapaneseOf(s, i + 1).clear();
  JapaneseOf(s, i + 2).clear();
  MergeWithSecondNext(s, i, false, true);
  s.Words[i].WordFlags = 0;
  return true;
}

// "the sooner, the better": both comparatives become adverbs, each with
// its "the".
void ComparativePair(Session& s, int16_t i) {
  if (i <= 0 || ToLowerAscii(WordTextShort(s, I16(i - 1))) != u"the") return;
  for (int k = i + 1; k <= s.LastWord; ++k) {
    if (Text(s, k) != u"," || Text(s, k + 1) != u"the") continue;
    const int second = k + 2;
    if (FirstToken(s, second) == u"more") {
      JapaneseOf(s, second) = u"より多く";
      s.Words[second].WordClass = word_class::kAdverb;
    } else if (!((Group(s, second) == major_class::kAdjective || Group(s, second) == major_class::kAdverb) &&
                 s.Words[second].WordFlags == 2)) {
      continue;
    }
    s.Words[i].WordFlags = 4;
    s.Words[second].WordFlags = 4;
    MakeAdverbial(s, i);
    MakeAdverbial(s, I16(second));
    MergeWithNext(s, I16(k + 1), false, true);
    if (Text(s, i) == u"more") JapaneseOf(s, i) = u"より多く";
    MergeWithNext(s, I16(i - 1), false, true);
    return;
  }
  s.Words[i].WordFlags = 0;
}

// --- ClosingPass rules --------------------------------------------------------

void TheWithAdjective(Session& s, int16_t j) {
  if (LowerText(s, j) != u"the" || Group(s, j + 1) != major_class::kAdjective) return;
  if (s.Words[j + 1].WordFlags == 2) {
    for (int i = j + 1; i <= s.RangeEnd; ++i) {
      const bool theAdjective = Text(s, i) == u"the" && Group(s, i + 1) == major_class::kAdjective;
      if (!theAdjective && Group(s, i + 1) != major_class::kAdverb) continue;
      if (s.Words[i + 1].WordFlags == 2) {
        MakeAdverbial(s, I16(j + 1));
        MakeAdverbial(s, I16(i + 1));
      }
      return;
    }
    return;
  }
  if (ClassAt(s, j + 2) == word_class::kVerb && EndsWith(JapaneseOf(s, j + 1), output_code::kPassivePast)) {
    JapaneseOf(s, j + 1).append(u"もの");
    s.Words[j + 1].WordClass = word_class::kNoun;
  }
}

// "that" as conjunction, relative or demonstrative. Returns the index of
// word j after a choice.
int16_t ThatReading(Session& s, int16_t j) {
  if (Text(s, j) != u"that") return j;
  const int16_t p = PreviousWordClass(s, j);
  const int16_t v = NextWord(s, j);
  const int16_t n = v == 0 ? int16_t{0} : ClassAt(s, v);
  const int16_t nGroup = static_cast<int16_t>(n / 10);
  const int16_t afterV = v == 0 ? int16_t{0} : NextWord(s, v);
  const bool verbAfter = afterV != 0 && IsVerbClass(s, afterV);
  if (j > 1 && (n == 20 || nGroup == 1) && ClassAt(s, j - 1) == word_class::kVerb &&
      Contains(JapaneseOf(s, j - 1), output_code::kThatClauseTag) && verbAfter) {
    JapaneseOf(s, j) = output_code::kConjunction;
  } else if (n == 20 || (nGroup == 1 && p / 10 == 1) || n == 30 || n == 31) {
    JapaneseOf(s, j) = output_code::kRelative;
    s.Words[j].WordClass = word_class::kJoiningWord;
    j = KeepReading(s, j);
  } else if (nGroup == 1) {
    s.Words[j].WordClass = word_class::kOtherAdjective;
    JapaneseOf(s, j) = u"あの";
    j = KeepReading(s, j);
  }
  return j;
}

// A token with several readings. Returns false when the remaining rules
// are skipped for the word.
bool AmbiguousToken(Session& s, int16_t& j) {
  if (CoverOfWord(s, j) <= 1) return true;
  if (Text(s, j) == u"to") {
    const int16_t next = NextWordClass(s, j);
    if (next == 30 || next == 31) {
      j = KeepReading(s, j);
      JapaneseOf(s, j) = u"こと";
      MergeWithNext(s, j, true, true);
      s.Words[j].WordClass = word_class::kInfinitive;
    }
    return false;
  }
  if (s.Words[j].WordEntry == u"=") j = KeepReading(s, j);
  return true;
}

void AsWithoutVerb(Session& s, int16_t j) {
  if (Text(s, j) != u"as") return;
  for (int k = j + 1; k <= s.RangeEnd; ++k)
    if (IsVerbClass(s, I16(k))) return;
  JapaneseOf(s, j) = u"として";
}

void NounOf(Session& s, int16_t j) {
  if (Group(s, j) == major_class::kNoun && FirstToken(s, j + 1) == u"of") JapaneseOf(s, j + 1) = u"の";
}

}  // namespace

// "5th of May" (and "5th of May, 1999"): month first, then day and year.
void DayOfMonthDate(Session& s, int16_t j) {
  // The words of the date lie inside the range being worked on.
  if (j < s.RangeStart || j + 2 > s.RangeEnd) return;
  if (ClassAt(s, j) != word_class::kNoAdjective || FirstToken(s, j + 1) != u"of" ||
      ClassAt(s, j + 2) != word_class::kDateNoun)
    return;
  const u16 own = JapaneseOf(s, j);
  const u16 digits = EndsWith(own, u"番目") ? own.substr(0, own.size() - 2) : u16();
  if (!digits.empty() && AllDigits(digits) && EndsWith(JapaneseOf(s, j + 2), u"月")) {
    JapaneseOf(s, j) = digits + u"日";
    JapaneseOf(s, j + 1).clear();
    MergeWithSecondNext(s, j, true, true);
    const u16& year = JapaneseOf(s, j + 2);
    if (JapaneseOf(s, j + 1) == u"," && !year.empty() && AllDigits(year)) {
      AppendJapanese(s, I16(j + 2), u"年");
      // A Japanese date carries no comma between year and month.
      JapaneseOf(s, j + 1).clear();
      MergeWithSecondNext(s, j, true, false);
    }
  }
  if (j > s.RangeStart && ToLowerAscii(FirstNonBlankToken(s, I16(j - 1))) == u"on") JapaneseOf(s, j - 1) = u"に";
}

void WordRulesPass(EnglishContext& e) {
  Session& s = e.s;
  const int16_t end = s.RangeEnd;
  for (int16_t i = 0; i <= end && i <= s.RangeEnd && i <= kLastWordSlot; ++i) {
    WrapperWithVerb(s, i);
    VerbAlternativeAtEnd(s, i);
    if ((Group(s, i) == major_class::kAdjective || Group(s, i) == major_class::kAdverb) &&
        s.Words[i].WordFlags != 2 && ListedWordPosition(u" more better ", Text(s, i)) > 0)
      s.Words[i].WordFlags = 2;
    if (i > 1 && Text(s, i) == u"only" && PreviousWordClass(s, i) == word_class::kNotAfterArticle &&
        NextWordClass(s, i) == word_class::kVerb) {
      JapaneseOf(s, i) = u"単に";
      s.Words[i].WordClass = word_class::kAdverb;
      i = KeepReading(s, i);
    }
    DayOfMonth(s, i);
    YearAfterIn(s, i);
    CannotBe(s, i);
    CausativeMake(s, i);
    WhereAfterVerb(s, i);
    ThatClauseAfterVerb(s, i);
    VerbAlternativeInside(s, i);
    AdverbBetweenCommas(s, i);
    AsWithClause(s, i);
    WhoAfterPerson(s, i);
  }
  ComparativePass(e);
}

void ComparativePass(EnglishContext& e) {
  Session& s = e.s;
  for (int16_t i = 0; i <= s.LastWord && i <= kLastWordSlot; ++i) {
    if ((Group(s, i) == major_class::kAdjective || Group(s, i) == major_class::kAdverb) &&
        s.Words[i].WordFlags == 2) {
      if (!ComparativeRepeated(s, i)) ComparativePair(s, i);
    }
    if (Group(s, i) == major_class::kVerb && Contains(JapaneseOf(s, i), output_code::kThatClauseTag) &&
        Text(s, i + 1) == u"that" && IsNominal(s, I16(i + 2)) && IsVerbClass(s, I16(i + 3))) {
      JapaneseOf(s, i + 1).clear();
      s.Words[i + 1].WordClass = word_class::kJoiningWord;
    }
  }
}

void ClosingPass(EnglishContext& e) {
  Session& s = e.s;
  for (int16_t j = 0; j <= s.RangeEnd && j <= kLastWordSlot; ++j) {
    TheWithAdjective(s, j);
    j = ThatReading(s, j);
    if (!AmbiguousToken(s, j)) continue;
    AsWithoutVerb(s, j);
    NounOf(s, j);
    DayOfMonthDate(s, j);
  }
}

}  // namespace kotobi

#include "english/noun_phrases.h"

#include "frame/range_queries.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/particles.h"
#include "frame/transfer_helpers.h"
#include "japanese/conjugation.h"

namespace kotobi {

namespace {

// Neighbour access limited to the clause range: a slot outside
// RangeStart..RangeEnd reads as no word at all (class -1, no text), so a
// rule never looks into, or merges with, another clause.
class Clause {
 public:
  explicit Clause(Session& session) : s(session) {}

  Session& s;

  bool In(int i) const { return InRange(s, i); }
  int16_t Cls(int i) const { return ClassAt(s, i); }
  int16_t Group(int i) const { return GroupAt(s, i); }
  int16_t Flags(int i) const { return In(i) ? s.Words[i].WordFlags : int16_t{-1}; }
  int16_t Role(int i) const { return In(i) ? s.Words[i].WordRoleMark : int16_t{-1}; }
  u16& Jp(int i) { return s.Words[i].WordJapanese; }
  u16 JpOf(int i) const { return In(i) ? s.Words[i].WordJapanese : u16(); }
  u16 Token(int i) const { return In(i) ? FirstTokenOf(s, Idx(i)) : u16(); }
  u16 TokenNonBlank(int i) const { return In(i) ? FirstNonBlankToken(s, Idx(i)) : u16(); }
  u16 Short(int i) const { return In(i) ? WordTextShort(s, Idx(i)) : u16(); }
  bool Nominal(int i) const { return NominalAt(s, i); }
  bool Verb(int i) const { return VerbAt(s, i); }
  bool Boundary(int i) const { return In(i) && IsPhraseBoundary(s, Idx(i)); }
  bool Adjective(int i) const { return Group(i) == major_class::kAdjective; }
  bool NounOrAdjective(int i) const {
    return Group(i) == major_class::kNoun || Group(i) == major_class::kAdjective;
  }
  bool Number(int i) const { return Cls(i) == word_class::kNumber; }
  bool NumberOrWord(int i) const {
    return Cls(i) == word_class::kNumber || Cls(i) == word_class::kNumberWord;
  }
  bool Preposition(int i) const { return Cls(i) == word_class::kPreposition; }
  // i ends where i+1 begins.
  bool NoGap(int i) const { return In(i) && In(i + 1) && s.Words[i].WordEnd == s.Words[i + 1].WordFirst; }

  static int16_t Idx(int i) { return static_cast<int16_t>(i); }
};

int16_t I16(int i) { return static_cast<int16_t>(i); }

// The numeric value at the start of a text, the way a number is read from a
// word: leading blanks skipped, digits with an optional decimal part; 0 when
// the text does not start with a digit.
double LeadingValue(u16view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  double value = 0;
  bool any = false;
  for (; i < text.size() && IsDigitAscii(text[i]); ++i) {
    value = value * 10 + (text[i] - u'0');
    any = true;
  }
  if (i < text.size() && text[i] == u'.') {
    double scale = 0.1;
    for (++i; i < text.size() && IsDigitAscii(text[i]); ++i) {
      value += (text[i] - u'0') * scale;
      scale /= 10;
      any = true;
    }
  }
  return any ? value : 0;
}

bool ListedIn(u16view list, u16view word) { return !word.empty() && ListedWordPosition(list, word) > 0; }

// The day number of an ordinal token: "1st", "2nd", "3rd", or three or four
// characters ending in "th" whose number part lies in 1..31; 0 otherwise.
int DayOfOrdinal(u16view text) {
  if (text == u"1st") return 1;
  if (text == u"2nd") return 2;
  if (text == u"3rd") return 3;
  if ((text.size() == 3 || text.size() == 4) && EndsWith(text, u"th")) {
    const u16view digits = text.substr(0, text.size() - 2);
    if (!AllDigits(digits)) return 0;
    const double v = LeadingValue(digits);
    if (v >= 1 && v <= 31) return static_cast<int>(v);
  }
  return 0;
}

// Year after a date: ", 2003" following the date at p joins it as "2003年".
void JoinYearAfterDate(Clause& c, int p) {
  const int comma = p + 1;
  const int year = p + 2;
  if (c.JpOf(comma) != u"," || !c.Number(year)) return;
  const u16 text = c.JpOf(year);
  const double v = LeadingValue(text);
  if (text.size() > 4 || v < 1001 || v > 2999) return;
  c.Jp(year).append(u"年");
  c.Jp(comma).clear();
  MergeWithNext(c.s, I16(comma), false, true);
  MergeWithNext(c.s, I16(p), true, false);
  c.s.Words[p].WordClass = word_class::kTimeNoun;
}

// Measure nouns ("five feet long"): when one of long/high/wide/deep follows
// the measure noun n, its adjective reading becomes a noun of size ("長さ",
// "幅") joined to n. Returns the counter text: n's Japanese, or empty when
// no such adjective follows.
u16 MeasureCounter(Clause& c, int n) {
  Session& s = c.s;
  const int16_t token = s.Words[n].WordEnd;
  if (!ListedIn(u" long high wide deep ", s.SourceTokens[token])) return u16();
  int adjective = -1;
  for (int i = n + 1; c.In(i) && s.Words[i].WordFirst == token; ++i) {
    if (s.Words[i].WordClass == word_class::kIAdjective) {
      adjective = i;
      break;
    }
  }
  if (adjective < 0) return u16();
  DeleteAlternatives(s, I16(adjective));
  // Other readings that start at the same token but end elsewhere go too.
  for (int guard = 0; guard < kWordSlots && c.In(n + 1) && s.Words[n + 1].WordFirst == token &&
                      s.Words[n + 1].WordClass != word_class::kIAdjective;
       ++guard) {
    const int16_t before = s.RangeEnd;
    DeleteWord(s, I16(n + 1));
    if (s.RangeEnd == before) break;
  }
  if (!c.In(n + 1) || s.Words[n + 1].WordFirst != token ||
      s.Words[n + 1].WordClass != word_class::kIAdjective)
    return u16();

  u16& adj = c.Jp(n + 1);
  if (s.SourceTokens[token] == u"wide") {
    adj = u"幅";
  } else {
    // 長い -> 長さ: the adjective loses its final い (its tags stay in front).
    if (EndsWith(adj, u"い")) adj.pop_back();
    AppendJapanese(s, I16(n + 1), u"さ");
  }
  MergeWithNext(s, I16(n), false, true);
  u16 counter = c.Jp(n);
  c.Jp(n).clear();
  s.Words[n].WordClass = word_class::kAdverb;
  return counter;
}

// A number k before a counted noun n = k+1. Returns the index of the number
// after the rule (it moves back onto a quantity word before it).
int CountNoun(Clause& c, int k) {
  Session& s = c.s;
  int n = k + 1;
  u16 counter;
  if (StartsWith(c.Jp(n), output_code::kOwnCounterTag)) {
    c.Jp(n).erase(0, 2);
    counter = MeasureCounter(c, n);
  } else {
    const u16& noun = c.Jp(n);
    const size_t at = noun.find(u'＠');
    if (at != u16::npos) {
      counter = noun.substr(at + 1);
      c.Jp(n) = noun.substr(0, at + 2 < noun.size() ? at + 2 : noun.size());
    } else if (c.Cls(n) == word_class::kPersonNoun) {
      counter = u"人";
    } else if (c.Cls(n) == word_class::kAnimalNoun) {
      counter = u"匹";
    } else {
      counter = u"個";
    }
    if (c.Cls(k - 1) == word_class::kPostAdverb) {
      // "about three apples": the quantity word follows the counter (3個ほど).
      counter.append(c.Jp(k - 1));
      c.Jp(k - 1).clear();
      MergeWithNext(s, I16(k - 1), false, true);
      --k;
      n = k + 1;
    }
    counter.append(u"の");
  }
  c.Jp(k).append(counter);
  s.Words[k].WordClass = word_class::kNoun;
  MergeWithNext(s, I16(k), false, true);
  return k;
}

}  // namespace

void DateWord(EnglishContext& e, int16_t p) {
  Session& s = e.s;
  Clause c(s);
  if (!c.In(p)) return;

  // 1. "at 3 o'clock": the number becomes the hour.
  if (c.Token(p) == u"at" && c.NumberOrWord(p + 1) && c.Cls(p + 2) == word_class::kDateNoun) {
    c.Jp(p + 1).append(u"時");
    s.Words[p + 1].WordClass = word_class::kDateNoun;
    return;
  }

  bool day = false;
  bool ordinalDay = false;
  const u16 english = WordText(s, p);
  const bool month = EndsWith(c.Jp(p), u"月") && !english.empty() && english[0] < u'z';
  bool monthRuleDone = false;
  if (month) {
    // 2. Month with a day or a year after it, or a day before it.
    const u16 next = c.JpOf(p + 1);
    if (c.Number(p + 1) && next.size() < 5) {
      const double v = LeadingValue(next);
      if (v < 32) {
        c.Jp(p + 1).append(u"日");
        s.Words[p + 1].WordClass = word_class::kTimeNoun;
        day = true;
      } else if (v >= 1501 && v <= 2999) {
        c.Jp(p + 1).append(u"年");
        s.Words[p + 1].WordClass = word_class::kTimeNoun;
        MergeWithNext(s, p, true, true);
      }
      monthRuleDone = true;
    } else if (c.Number(p - 1)) {
      const double v = LeadingValue(c.JpOf(p - 1));
      if (v >= 1 && v <= 31) {
        c.Jp(p - 1).append(u"日");
        MergeWithNext(s, I16(p - 1), true, false);
        s.Words[p - 1].WordClass = word_class::kTimeNoun;
        return;
      }
    }
  }

  // 3. A word followed by an ordinal day ("the 5th", "May 5th").
  if (!monthRuleDone && !day && c.In(p + 1)) {
    const int d = DayOfOrdinal(WordText(s, I16(p + 1)));
    if (d > 0) {
      c.Jp(p + 1) = ToU16(d) + u"日";
      s.Words[p].WordClass = word_class::kTimeNoun;
      day = true;
      ordinalDay = true;
    }
  }

  // 4. The day joins the word before it; a year may follow after a comma.
  if (day) {
    MergeWithNext(s, p, false, true);
    // The ordinal keeps the class of a time noun: the date is no attribute.
    if (ordinalDay) s.Words[p].WordClass = word_class::kTimeNoun;
    JoinYearAfterDate(c, p);
    return;
  }
  if (monthRuleDone) return;

  // 5. "in 1999" at the end of the clause.
  if (c.Token(p) == u"in" && c.Number(p + 1) && c.Cls(p + 2) == word_class::kTerminal) {
    int16_t before = 0;
    for (int i = p - 1; i >= 0 && s.Words[i].WordFirst == s.Words[p].WordFirst &&
                        s.Words[i].WordEnd == s.Words[p].WordEnd;
         --i)
      ++before;
    DeleteAlternatives(s, p);
    const auto q = static_cast<int16_t>(p - before);
    c.Jp(q) = u"に";
    c.Jp(q + 1).append(u"(年)");
    MergeWithNext(s, q, true, false);
    s.Words[q].WordClass = word_class::kAdverb;
  }
}

void BuildNumbersAndDates(EnglishContext& e) {
  Session& s = e.s;
  Clause c(s);

  const int16_t end = s.RangeEnd;
  for (int k = s.RangeStart; k <= end; ++k) {
    if (!c.In(k)) break;
    DateWord(e, I16(k));
    if (!c.In(k)) break;

    // 2. Currency followed by a number word: "$5 million".
    {
      const u16& j = c.Jp(k);
      if (c.Cls(k) == word_class::kProperNoun && !j.empty() && (j[0] == u'\\' || j[0] == u'$') &&
          LeadingValue(u16view(j).substr(1)) != 0 && c.Cls(k + 1) == word_class::kNumberWord) {
        MergeWithNext(s, I16(k), false, true);
        s.Words[k].WordClass = word_class::kNoun;
      }
    }
    // 3. Runs of number words.
    for (int guard = 0;
         guard < kWordSlots && c.Cls(k) == word_class::kNumberWord && c.Cls(k + 1) == word_class::kNumberWord;
         ++guard)
      MergeWithNext(s, I16(k), false, false);
    // 4. Number words or numbers joined by a class 90 word.
    if ((c.Cls(k) == word_class::kNumberWord || c.Cls(k) == word_class::kNumber) &&
        c.Cls(k + 1) == word_class::kCoordinator && c.Cls(k + 2) == c.Cls(k))
      MergeWithSecondNext(s, I16(k), false, false);
    // 5. A number with its number word: "5 million".
    if (c.Number(k) && c.Cls(k + 1) == word_class::kNumberWord) MergeWithNext(s, I16(k), false, true);
    // 6. "about five of the books".
    if (c.Cls(k) == word_class::kPostAdverb && c.NumberOrWord(k + 1) && c.Token(k + 2) == u"of") {
      c.Jp(k + 2) = u"の";
      MergeWithNext(s, I16(k), true, false);
      s.Words[k].WordClass = word_class::kNoun;
      MergeWithNext(s, I16(k), true, true);
    }
    // 7. A number between a preposition and a punctuation word.
    if (c.Preposition(k) && c.Number(k + 1) && c.Cls(k + 2) == word_class::kNone)
      s.Words[k + 1].WordClass = word_class::kNoun;
  }

  for (int k = s.RangeStart; k < s.LastWord && c.In(k); ++k) {
    // 1. A number before an adjective or a counted noun.
    if (c.NumberOrWord(k)) {
      if (c.Adjective(k + 1)) {
        if (c.Cls(k + 2) == word_class::kCoordinator && c.Adjective(k + 3))
          MergeWithSecondNext(s, I16(k + 1), false, true);
        if (c.Group(k + 2) == major_class::kNoun) AttachAttribute(s, I16(k + 1));
      }
      if (c.Group(k + 1) == major_class::kNoun) k = CountNoun(c, k);
    }
    // 2. An adverb before an adjective.
    if (c.Group(k) == major_class::kAdverb && c.Cls(k) != word_class::kPostAdverb && c.Flags(k) != 4 &&
        c.Adjective(k + 1))
      MergeWithNext(s, I16(k), false, true);
    // 3. The counter note of a noun goes.
    if (c.Nominal(k)) {
      u16& j = c.Jp(k);
      if (const size_t at = j.find(u'＠'); at != u16::npos) j.resize(at);
    }
    // 4. A number after a preposition and before a classed word.
    if (c.NumberOrWord(k) && c.Preposition(k - 1) && c.In(k + 1) && c.Cls(k + 1) != word_class::kNone) {
      const u16 text = c.JpOf(k);
      const double v = LeadingValue(text);
      if (c.Token(k - 1) == u"in" && AllDigits(text) && v >= 501 && v <= 2499) c.Jp(k).append(u"(年)");
      s.Words[k].WordClass = word_class::kNoun;
    }
    // 5. An empty adverb slot right after a noun or adjective goes into it.
    if (c.NounOrAdjective(k) && c.Cls(k + 1) == word_class::kAdverb && c.JpOf(k + 1).empty() && c.NoGap(k))
      MergeWithNext(s, I16(k), false, false);
  }
}

void JoinModifiers(EnglishContext& e) {
  Session& s = e.s;
  Clause c(s);
  const u16& determiners = e.tables.EnglishDeterminers;

  for (int k = s.RangeStart; c.In(k); ++k) {
    // 1. Two -ing words joined by "and".
    if (c.Cls(k) == word_class::kIngForm && c.Cls(k + 1) == word_class::kCoordinator &&
        c.Cls(k + 2) == word_class::kIngForm) {
      DropLeadingParticleOf(s, I16(k + 2));
      MergeWithSecondNext(s, I16(k), false, false);
    }
    // 2. Coordinated adjectives: "big and strong", "both big and strong".
    if (c.Adjective(k) && c.TokenNonBlank(k + 1) == u"and" && c.Adjective(k + 2)) {
      c.Jp(k + 1) = u"そして";
      MergeWithSecondNext(s, I16(k), false, true);
      if (ToLowerAscii(c.Token(k - 1)) == u"both") {
        MergeWithNext(s, I16(k - 1), true, true);
        --k;
        s.Words[k].WordClass = word_class::kNoAdjective;
      }
      for (int guard = 0; guard < kWordSlots && c.JpOf(k - 1) == u"," && c.Adjective(k - 2); ++guard) {
        MergeWithSecondNext(s, I16(k - 2), false, true);
        k -= 2;
      }
    }
    // 3. Coordinated prepositions.
    if (c.Preposition(k) && c.Cls(k + 1) == word_class::kCoordinator && c.Preposition(k + 2))
      MergeWithSecondNext(s, I16(k), false, false);
    // 4. A noun before a month or clock unit: "5時" + "午後" -> 午後5時.
    if (c.Nominal(k) && c.Cls(k + 1) == word_class::kDateNoun) MergeWithNext(s, I16(k), true, false);
    // 5. Compound nouns.
    if (!(c.TokenNonBlank(k) == u"that" && Contains(c.JpOf(k - 1), output_code::kThatClauseTag))) {
      for (int guard = 0; guard < kWordSlots && c.Group(k) == major_class::kNoun &&
                          c.Group(k + 1) == major_class::kNoun && c.Token(k + 1) != u"no";
           ++guard) {
        if (ListedIn(determiners, c.Token(k + 1))) break;
        // A time word after another noun is no part of it ("caught a fish
        // yesterday"): it stays a word of its own, to be placed before it.
        if (c.Cls(k + 1) == word_class::kTimeNoun && c.Cls(k) != word_class::kTimeNoun &&
            c.Cls(k) != word_class::kDateNoun && !ListedIn(u" this that these those ", ToLowerAscii(c.Token(k))))
          break;
        u16& next = c.Jp(k + 1);
        if (!next.empty() && next[0] < u'z') next.insert(0, u"　");
        if (c.Jp(k) == u"これ") c.Jp(k) = u"この";
        if (c.Jp(k) == u"あれ") c.Jp(k) = u"あの";
        if (c.Token(k + 1) == u"that") break;
        MergeWithNext(s, I16(k), false, true);
      }
    }
    // 6. A title before a name: "Mr. Smith" -> Smithさん.
    if (c.Cls(k) == word_class::kTitle && c.Group(k + 1) == major_class::kNoun) {
      const u16 name = c.Token(k + 1);
      if (!name.empty() && name[0] < u'z') MergeWithNext(s, I16(k), true, true);
    }
    // 7. "a sleeping baby".
    if (ListedIn(u" a an the ", ToLowerAscii(c.Token(k))) && c.Cls(k + 1) == word_class::kIngForm &&
        c.Group(k + 2) == major_class::kNoun) {
      DropLeadingParticleOf(s, I16(k + 1));
      MergeWithSecondNext(s, I16(k), false, true);
    }
  }

  for (int k = s.RangeStart; c.In(k); ++k) {
    // 1. A pre-modifier takes the adjective after it.
    if (c.Cls(k) == word_class::kDegreeAdverb && c.Adjective(k + 1)) MergeWithNext(s, I16(k), false, true);
    // 2. Attributive adjectives join the noun (or adjective) after them.
    for (int guard = 0; guard < kWordSlots && c.Adjective(k) && c.NounOrAdjective(k + 1) && c.NoGap(k); ++guard) {
      const u16 next = c.Token(k + 1);
      if (ListedIn(determiners, next) || next == u"that") break;
      s.Snapshot(u"aaa" + c.Jp(k));
      const int16_t before = s.RangeEnd;
      AttachAttribute(s, I16(k));
      s.Snapshot(u"bbb" + c.Jp(k));
      if (s.RangeEnd == before) break;
    }
    // 3. "with bread and butter." at the end of the clause.
    if (c.Preposition(k) && c.NounOrAdjective(k + 1) && c.Cls(k + 2) == word_class::kCoordinator &&
        c.NounOrAdjective(k + 3) && c.Cls(k + 4) == word_class::kTerminal) {
      MergeWithSecondNext(s, I16(k + 1), false, false);
      MergeWithNext(s, I16(k), true, false);
      s.Words[k].WordClass = word_class::kAdverb;
    }
    // 4. A clock time or month at the end of the clause after a preposition.
    if (c.Cls(k) == word_class::kDateNoun && c.Cls(k + 1) == word_class::kTerminal && c.Preposition(k - 1)) {
      if (c.Token(k - 1) == u"on") c.Jp(k - 1) = u"に";
      MergeWithNext(s, I16(k - 1), true, false);
      --k;
      s.Words[k].WordClass = word_class::kAdverb;
    }
    // 5. "that" after a verb taking a that-clause.
    if (c.Cls(k) == word_class::kVerb && Contains(c.Jp(k), output_code::kThatClauseTag) &&
        c.Token(k + 1) == u"that" && c.In(k + 2) && c.Cls(k + 2) != word_class::kNone) {
      s.Words[k + 1].WordClass = word_class::kJoiningWord;
      c.Jp(k + 1).clear();
    }
    // 6. Possessive: "John's book".
    if (c.Nominal(k) && c.Short(k + 1) == u"'s") {
      AppendJapanese(s, I16(k), u"の");
      c.Jp(k + 1).clear();
      MergeWithNext(s, I16(k), false, false);
      s.Words[k].WordClass = word_class::kOtherAdjective;
      if (c.Nominal(k + 1)) MergeWithNext(s, I16(k), false, true);
    }
    // 7. A quantity word before a noun: the noun comes first.
    if (c.Cls(k) == word_class::kPostAdverb && c.Nominal(k + 1)) {
      u16& token = s.SourceTokens[s.Words[k].WordFirst];
      token.insert(0, u" ");
      MergeWithNext(s, I16(k), true, true);
    }
  }
}

namespace {

// Makes the adjective after the verb `verb` its adverb. An adjective with no
// adverbial form (疲れた, がっかりした) after a verb that governs と keeps
// the と, so the verb's particle is not lost: 疲れたと感じる.
void AdverbialAfterVerb(Session& s, int16_t verb) {
  const auto adjective = static_cast<int16_t>(verb + 1);
  if (s.Words[adjective].WordClass == word_class::kOtherAdjective && StartsWith(s.Words[verb].WordJapanese, u"と"))
    AppendJapanese(s, adjective, u"と");
  MakeAdverbial(s, adjective);
}

}  // namespace

void BuildNounPhrases(EnglishContext& e) {
  Session& s = e.s;
  Clause c(s);
  const int16_t kind = e.clause.SentenceKind;

  for (int k = s.RangeEnd; k >= s.RangeStart; --k) {
    if (!c.In(k)) continue;
    ApplyNegation(s, I16(k));
    if (c.Cls(k) == word_class::kBlank) {
      // 2. Determiners: with a participle, a noun or adjective, an -ing word.
      if (c.Cls(k + 1) == word_class::kParticiple) {
        DropLeadingParticleOf(s, I16(k + 1));
        if (c.Boundary(k + 2) || (c.Short(k) == u"the" && c.Verb(k + 2))) {
          MergeWithNext(s, I16(k), false, false);
          AppendJapanese(s, I16(k), u"もの");
          s.Words[k].WordClass = word_class::kNoun;
        } else {
          s.Words[k + 1].WordClass = word_class::kOtherAdjective;
        }
      }
      if (c.Cls(k) == word_class::kBlank && c.NounOrAdjective(k + 1)) {
        MergeWithNext(s, I16(k), false, true);
      } else if (c.Cls(k) == word_class::kBlank && c.Cls(k + 1) == word_class::kIngForm) {
        s.Words[k].WordClass = word_class::kOtherAdjective;
      }
    } else if (c.Cls(k) == word_class::kVerb && c.Adjective(k + 1) &&
               (c.Boundary(k + 2) || c.Group(k + 2) == major_class::kPreposition)) {
      // 3. "paint it red" style: the adjective becomes an adverb of the verb.
      AdverbialAfterVerb(s, I16(k));
      AbsorbNextByInsertion(s, I16(k));
    }
    // 4. "what" and "who".
    if (c.Cls(k) == word_class::kQuestionWord) {
      const u16 text = c.Short(k);
      if (k > s.RangeStart && c.Group(k - 1) == major_class::kVerb) {
        if (text == u"what") c.Jp(k) = u"何";
        if (text == u"who") c.Jp(k) = u"誰";
      } else if (ToLowerAscii(text) == u"what" && kind == 1 && c.Nominal(k + 1) && c.Verb(k + 2) &&
                 c.Boundary(k + 3) && ((k == s.RangeStart && c.Verb(k + 3)) || c.Preposition(k - 1))) {
        c.Jp(k) = u"もの";
        AppendJapanese(s, I16(k + 1), u"が");
        DropLeadingParticleOf(s, I16(k + 2));
        MergeWithNext(s, I16(k + 1), false, false);
        MergeWithNext(s, I16(k), true, false);
        s.Words[k].WordClass = word_class::kNoun;
      }
    }
    // 5. An adjective with the noun of the same role.
    if (c.Adjective(k) && c.Group(k + 1) == major_class::kNoun && c.Role(k) == c.Role(k + 1))
      MergeWithNext(s, I16(k), false, true);
  }

  for (int k = s.RangeStart; c.In(k); ++k) {
    // 1. "on Monday," before a comma.
    if (c.Preposition(k) && c.Cls(k + 1) == word_class::kDateNoun && c.JpOf(k + 2) == u",") {
      MergeWithNext(s, I16(k), true, false);
      s.Words[k].WordClass = word_class::kAdverb;
    }
    // 2. Noun lists: "A, B and C", "A, B, and C".
    if (c.Group(k) == major_class::kNoun && c.JpOf(k + 1) == u"," && c.Group(k + 2) == major_class::kNoun) {
      bool merged = false;
      if (c.JpOf(k + 3) == u"," && c.Cls(k + 4) == word_class::kCoordinator &&
          c.Group(k + 5) == major_class::kNoun) {
        MergeWithSecondNext(s, I16(k), false, true);
        MergeWithSecondNext(s, I16(k), false, true);
        MergeWithNext(s, I16(k), false, true);
        merged = true;
      } else if (c.Cls(k + 3) == word_class::kCoordinator && c.Group(k + 4) == major_class::kNoun) {
        MergeWithSecondNext(s, I16(k), false, true);
        MergeWithSecondNext(s, I16(k), false, true);
        merged = true;
      }
      for (int guard = 0;
           merged && guard < kWordSlots && c.JpOf(k - 1) == u"," && c.Group(k - 2) == major_class::kNoun;
           ++guard) {
        MergeWithSecondNext(s, I16(k - 2), false, true);
        k -= 2;
      }
    }
    // 3. Coordination: "John and Mary", "both John and Mary".
    if (k > s.RangeStart && c.Token(k) == u"and" && c.In(k + 1) && c.Role(k - 1) == c.Role(k + 1) &&
        c.Group(k - 1) == c.Group(k + 1) && c.Group(k + 1) == major_class::kNoun) {
      --k;
      MergeWithSecondNext(s, I16(k), false, true);
      for (int guard = 0; guard < kWordSlots && c.JpOf(k - 1) == u"," && c.Role(k - 2) == c.Role(k) &&
                          c.Group(k - 2) == c.Group(k);
           ++guard) {
        MergeWithSecondNext(s, I16(k - 2), false, true);
        k -= 2;
      }
      if (c.Cls(k - 1) == word_class::kCorrelativeFirst) {
        MergeWithNext(s, I16(k - 1), true, true);
        --k;
      }
    }
  }

  for (int k = s.RangeEnd; k >= s.RangeStart; --k) {
    if (!c.In(k)) continue;
    // 1. ", and" before a verb: a clause connective.
    if (c.JpOf(k) == u"," && c.Cls(k + 1) == word_class::kCoordinator && c.Flags(k + 1) == 0 &&
        c.Verb(k + 2)) {
      MergeWithNext(s, I16(k), false, false);
      s.Words[k].WordClass = word_class::kCommaCoordinator;
    }
    // 2. A question that starts with a verb: "Is this a pen?".
    // Not "Is there a bank?": what exists takes が from the verb.
    const bool existsThere = c.Cls(k) == word_class::kExistence && EndsWith(ToLowerAscii(WordText(s, I16(k))), u"there");
    if (k == s.RangeStart && kind == 2 && c.Verb(k) && !existsThere && c.Nominal(k + 1)) {
      AppendJapanese(s, I16(k + 1), u"は");
      if (c.NounOrAdjective(k + 2)) MergeWithNext(s, I16(k + 1), false, true);
    }
    // 3. An adjective with a word that follows it ("enough").
    if (c.Adjective(k) && c.Cls(k + 1) == 62) MergeWithNext(s, I16(k), true, false);
    // 4. "when" after a verb is the time of a clause.
    if (c.Group(k) == major_class::kVerb && c.Token(k + 1) == u"when" &&
        c.Cls(k + 1) == word_class::kSubordinator && !Contains(c.Jp(k), u"?Q"))
      c.Jp(k + 1) = u"時";
    // 5. "to" with a verb.
    if (ToLowerAscii(c.Token(k)) == u"to" && c.Cls(k + 1) == word_class::kVerb) {
      c.Jp(k) = u"こと";
      MergeWithNext(s, I16(k), true, false);
      s.Words[k].WordClass = word_class::kInfinitive;
    }
    // 6. A modal with an -ing word.
    if (c.Cls(k) == word_class::kNotAfterArticle && c.Cls(k + 1) == word_class::kIngForm) {
      u16& ing = c.Jp(k + 1);
      if (const size_t pct = ing.find(u'%'); pct != u16::npos) ing.resize(pct);
      ing.append(u"%3こと");
      MergeWithNext(s, I16(k), true, false);
      s.Words[k].WordClass = word_class::kVerb;
    }
    // 7. A preposition at the end of the clause has nothing to govern.
    if (c.Preposition(k) && c.Cls(k + 1) == word_class::kTerminal) {
      c.Jp(k).clear();
      s.Words[k].WordClass = word_class::kAdverb;
    }
    // 8. Verb-like idiom readings become verbs.
    if (c.Cls(k) == word_class::kBeAuxiliary) s.Words[k].WordClass = word_class::kBe;
    if (c.Cls(k) == word_class::kVerbAuxiliary) s.Words[k].WordClass = word_class::kVerb;
    // 9. An adjective before an antecedent.
    if (c.Adjective(k) && c.Cls(k + 1) == word_class::kRelativeHead) AttachAttribute(s, I16(k));
    // 10. An adjective after a verb is an adverb.
    if (c.Cls(k) == word_class::kVerb && c.Adjective(k + 1)) AdverbialAfterVerb(s, I16(k));
    // 11. "be" with two nouns at the end: the nouns form one phrase.
    if (c.Cls(k) == word_class::kBe && c.Nominal(k + 1) && c.Nominal(k + 2) &&
        c.Cls(k + 3) == word_class::kTerminal)
      MergeWithNext(s, I16(k + 1), false, true);
  }

  for (int k = s.RangeStart; c.In(k); ++k) {
    // 1. An adverb goes into the verb after it.
    if (c.Group(k) == major_class::kAdverb && c.Group(k + 1) == major_class::kVerb) {
      InsertParticle(c.Jp(k + 1), c.Jp(k));
      c.Jp(k).clear();
      MergeWithNext(s, I16(k), false, true);
    }
    // 2. A modal without a verb after it stands as a verb.
    if (c.Cls(k) == word_class::kNotAfterArticle && c.Cls(k + 1) != word_class::kVerb)
      s.Words[k].WordClass = word_class::kVerb;
  }

  s.Snapshot(u"  XL02");
}

}  // namespace kotobi

#include "english/english_analysis.h"

#include <initializer_list>

#include "dictionary/lookup.h"
#include "frame/output_codes.h"

namespace kotobi {

namespace {

// Determiners after which a finite verb or an auxiliary is no reading.
constexpr u16view kDeterminers = u" a an the my your his their ";
// Doubled consonants that an -ing, -er, -est or -ed form may carry.
constexpr u16view kDoubled = u" bb dd ff gg kk ll mm nn pp rr ss tt zz ";
// Stems whose final "e" belongs to the plural ending ("boxes", "heroes").
constexpr u16view kEsPluralStems = u" se xe he oe ";
// Grammar words whose spelling looks inflected but is not ("does" is no
// plural of "doe", "his" none of "hi").
constexpr u16view kUnsplitWords =
    u" does has is was his its this thus us yes as less unless always perhaps whereas ours yours hers "
    u"theirs during nothing something anything everything ";
constexpr u16view kVowels = u"aeiou";

enum InflectionCode : int16_t {
  kAsWritten = 0,
  kPlural = 1,
  kComparative = 2,
  kSuperlative = 3,
  kPast = 4,
  kIngForm = 5,
  kAdverbFromAdjective = 6,
};

int16_t Group(int16_t cls) { return static_cast<int16_t>(cls / 10); }

bool OddDigit(int16_t digit) { return digit > 0 && digit % 2 == 1; }

// The form digit of a verb entry as its WordFlags: the digit itself, 9
// (regular verb) as 1 (base form), none as 0.
int16_t FlagsOfFormDigit(int16_t digit) {
  if (digit < 0) return 0;
  return digit == 9 ? int16_t{1} : digit;
}

// Whether a noun reading without a tag already covers token t: then the
// token is a noun as written and no plural reading of a stem is wanted. The
// plural readings of the stem itself (marked "&") do not count, so every
// noun reading of "face" comes with "faces", not only the first one.
bool NounAsWrittenCovers(const Session& s, int16_t t) {
  for (int i = 0; i < s.LastWord; ++i) {
    const Word& w = s.Words[i];
    if (w.WordFirst <= t && t < w.WordEnd && Group(w.WordClass) == major_class::kNoun && w.WordEntry.empty() &&
        !EndsWith(w.WordJapanese, u"&"))
      return true;
  }
  return false;
}

bool ApplyCode(const Session& s, Reading& r) {
  const int16_t cls = r.wordClass;
  switch (r.codes.form) {
    case kPlural: {
      if (Group(cls) == major_class::kNoun) {
        if (NounAsWrittenCovers(s, r.first)) return false;
        r.japanese.append(u"&");
        return true;
      }
      const u16& token = s.SourceTokens[r.first];
      if (Group(cls) == major_class::kVerb && !token.empty() && IsLowerAscii(token[0])) {
        if ((cls == word_class::kVerb || cls == word_class::kBe) && !OddDigit(r.formDigit)) return false;
        r.formValue = 8;
        return true;
      }
      return false;
    }
    case kComparative:
    case kSuperlative:
      if (cls < 50 || cls > 69 || !Contains(r.japanese, output_code::kComparableTag)) return false;
      r.japanese.insert(0, r.codes.form == kComparative ? u"より" : u"最も");
      r.formValue = r.codes.form;
      return true;
    case kPast:
      if (cls != word_class::kVerb && r.formDigit != 9) return false;
      r.formValue = 6;
      return true;
    case kIngForm:
      if (cls != word_class::kVerb || !OddDigit(r.formDigit)) return false;
      r.wordClass = 35;
      r.formValue = 0;
      return true;
    case kAdverbFromAdjective:
      // Word insertion makes these adverbs itself; kept for direct callers.
      if (Group(cls) != major_class::kAdjective) return false;
      if (cls == word_class::kIAdjective && EndsWith(r.japanese, u"い")) {
        r.japanese.back() = u'く';
      } else if (cls == word_class::kNoAdjective || cls == word_class::kNaAdjective) {
        r.japanese.append(u"に");
      }
      r.wordClass = 60;
      r.formValue = 0;
      return true;
    default:
      // The token as written, and the forced verb codes (above 100) whose
      // form digit the lookup has already put in place.
      if (cls == word_class::kVerb || cls == word_class::kBe) r.formValue = FlagsOfFormDigit(r.formDigit);
      return true;
  }
}

// A finite verb (no past participle in its flags) or an auxiliary right
// after a determiner is no reading of the token: "the run", "a can".
bool RefusedAfterDeterminer(const Session& s, const Reading& r) {
  const bool finiteVerb = r.wordClass == 30 && (r.formValue & 4) == 0;
  if (!finiteVerb && r.wordClass != 40) return false;
  if (r.first <= 0) return false;
  return ListedWordPosition(kDeterminers, ToLowerAscii(s.SourceTokens[r.first - 1])) > 0;
}

void Look(LookupContext& c, u16view text, int16_t t, int16_t code) {
  WordCodes codes;
  codes.form = code;
  LookupForm(c, text, t, codes);
}

bool Uncovered(const LookupContext& c, int16_t t) { return c.s.TokenCover[t] == 0; }

// How many readings begin at token t: a stem lookup that leaves the count
// unchanged found nothing the inflection code accepts.
int ReadingsAt(const Session& s, int16_t t) {
  int n = 0;
  for (int i = 0; i < s.LastWord; ++i)
    if (s.Words[i].WordFirst == t && s.Words[i].WordEnd > t) ++n;
  return n;
}

// Looks the stem up; true when it added a reading at token t.
bool Found(LookupContext& c, u16view stem, int16_t t, int16_t code) {
  const int before = ReadingsAt(c.s, t);
  Look(c, stem, t, code);
  return ReadingsAt(c.s, t) != before;
}

// Whether a reading found as written at token t is a grammar word (pronoun,
// auxiliary, form of "be", preposition, determiner, conjunction): such a
// word is never split into stem and ending.
bool GrammarWordAt(const Session& s, int16_t t) {
  for (int i = 0; i < s.LastWord; ++i) {
    const Word& w = s.Words[i];
    if (w.WordFirst != t || w.WordEnd != t + 1) continue;
    const int16_t group = Group(w.WordClass);
    if (group == 2 || group == 4 || group >= 7 || w.WordClass == word_class::kBe) return true;
  }
  return false;
}

// Words before an adjective that no -ing verb form follows.
constexpr u16view kBeforeAdjectives = u" a an the this that my your his her its our their very so too quite really more most ";

// Whether token t is an -ing adjective where no verb can stand: it was
// found as an adjective as written ("interesting", "boring") and follows an
// article, possessive or degree word ("a very boring film"). Elsewhere the
// verb reading stays beside it ("he is threatening me", "it is raining").
bool IngAdjectiveAt(const Session& s, int16_t t) {
  bool adjective = false;
  for (int i = 0; i < s.LastWord; ++i) {
    const Word& w = s.Words[i];
    if (w.WordFirst == t && w.WordEnd == t + 1 && Group(w.WordClass) == major_class::kAdjective) adjective = true;
  }
  if (!adjective) return false;
  return t > 0 && ListedWordPosition(kBeforeAdjectives, ToLowerAscii(s.SourceTokens[t - 1])) > 0;
}

bool IsVowel(char16_t ch) { return Contains(kVowels, u16view(&ch, 1)); }

// A stem ending in one vowel and a consonant ("hop", "star", "din"): before
// -ing the spelling points to a base with a silent "e" (hoping, staring,
// dining), since the short vowel would have doubled the consonant.
bool SilentEStem(u16view stem) {
  const size_t n = stem.size();
  if (n < 3) return false;
  const char16_t last = stem[n - 1];
  if (IsVowel(last) || last == u'w' || last == u'x' || last == u'y') return false;
  return IsVowel(stem[n - 2]) && !IsVowel(stem[n - 3]);
}

u16 Left(u16view w, size_t k) { return u16(w.substr(0, k)); }

// Whether one of the stems has a plain adjective reading (class 50, the
// い adjectives) that takes -er/-est: the English comparables such as high,
// cool or young, as opposed to the な/の readings of words like "fore".
bool AnyPlainAdjective(LookupContext& c, std::initializer_list<u16> stems) {
  for (const u16& stem : stems) {
    if (stem.size() < 2 || !c.DictionaryOpen(kBasicDictionary)) continue;
    c.files.StartSearch(kBasicDictionary, stem);
    u16 key, alternative;
    while (c.files.NextAlternative(kBasicDictionary, key, alternative) == 1)
      if (key == stem && EndsWith(alternative, u"50") && Contains(alternative, output_code::kComparableTag))
        return true;
  }
  return false;
}

}  // namespace

bool EnglishInflectionRules::Apply(LookupContext& context, Reading& reading) const {
  const Session& s = context.s;
  reading.formValue = 0;
  if (s.CurrentLanguage != kEnglish) return true;
  if (!ApplyCode(s, reading)) return false;
  return !RefusedAfterDeterminer(s, reading);
}

void LookupUndoubled(LookupContext& c, u16view stem, int16_t t, int16_t code) {
  if (Found(c, stem, t, code) || stem.size() < 2) return;
  if (ListedWordPosition(kDoubled, stem.substr(stem.size() - 2)) > 0) Look(c, DropLast(stem, 1), t, code);
}

void AnalyzeEnglishSuffixes(LookupContext& c, u16view w, int16_t t) {
  Look(c, w, t, kAsWritten);
  const size_t n = w.size();
  if (ListedWordPosition(kUnsplitWords, ToLowerAscii(w)) > 0 || GrammarWordAt(c.s, t)) return;
  if (EndsWith(w, u"ing")) {
    if (n < 5 || IngAdjectiveAt(c.s, t)) return;
    // The stem with a silent "e" first where the spelling points to it, else
    // last; each only when the stems tried before found no verb.
    const u16 stem = Left(w, n - 3);
    const bool eFirst = SilentEStem(stem);
    if (eFirst && Found(c, stem + u"e", t, kIngForm)) return;
    const int before = ReadingsAt(c.s, t);
    LookupUndoubled(c, stem, t, kIngForm);
    if (!eFirst && ReadingsAt(c.s, t) == before) Look(c, stem + u"e", t, kIngForm);
  } else if (EndsWith(w, u"est")) {
    if (n < 5) return;
    // A noun in its own right is a superlative only of a plain adjective:
    // "highest" is one of "high", "forest" none of "fore" (前部).
    if (NounAsWrittenCovers(c.s, t) &&
        !AnyPlainAdjective(c, {Left(w, n - 2), Left(w, n - 3), Left(w, n - 4), Left(w, n - 4) + u"y"}))
      return;
    Look(c, Left(w, n - 2), t, kSuperlative);
    LookupUndoubled(c, Left(w, n - 3), t, kSuperlative);
    if (EndsWith(w, u"iest")) Look(c, Left(w, n - 4) + u"y", t, kSuperlative);
  } else if (EndsWith(w, u"er")) {
    if (n < 4) return;
    // Likewise "cooler" is a comparative, "number" none of "numb".
    if (NounAsWrittenCovers(c.s, t) &&
        !AnyPlainAdjective(c, {Left(w, n - 1), Left(w, n - 2), Left(w, n - 3), Left(w, n - 3) + u"y"}))
      return;
    Look(c, Left(w, n - 1), t, kComparative);
    LookupUndoubled(c, Left(w, n - 2), t, kComparative);
    if (EndsWith(w, u"ier")) Look(c, Left(w, n - 3) + u"y", t, kComparative);
  } else if (EndsWith(w, u"ed")) {
    if (n < 4) return;
    // The stem with its "e" kept wins over a shorter one: "scared" is
    // scare + d, not scar + ed.
    if (Found(c, Left(w, n - 1), t, kPast)) return;
    LookupUndoubled(c, Left(w, n - 2), t, kPast);
    if (EndsWith(w, u"ied")) Look(c, Left(w, n - 3) + u"y", t, kPast);
  } else if (EndsWith(w, u"s")) {
    if (n < 3) return;
    const u16 stem = Left(w, n - 1);
    // The -es stem only when the -s stem is no word: "shoes" is shoe + s,
    // never sho + es; "heroes" is hero + es.
    if (!Found(c, stem, t, kPlural) && ListedWordPosition(kEsPluralStems, stem.substr(stem.size() - 2)) > 0)
      Look(c, Left(w, n - 2), t, kPlural);
    if (EndsWith(w, u"ies")) Look(c, Left(w, n - 3) + u"y", t, kPlural);
  } else if (EndsWith(w, u"ly")) {
    if (n > 2 && Uncovered(c, t)) Look(c, Left(w, n - 2), t, kAdverbFromAdjective);
  } else if (EndsWith(w, u"men")) {
    // Compounds of "man" ("policemen", "firemen") share its irregular plural.
    if (n > 4 && Uncovered(c, t)) Look(c, Left(w, n - 3) + u"man", t, kPlural);
  }
}

}  // namespace kotobi

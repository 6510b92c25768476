#include "english/english_front_end.h"

#include "dictionary/lookup.h"
#include "frame/editing.h"
#include "dictionary/pruning.h"
#include "dictionary/word_insertion.h"
#include "english/english_analysis.h"
#include "english/front_end_passes.h"
#include "english/noun_verb_choice.h"
#include "english/verb_groups.h"
#include "frame/output_codes.h"
#include "frame/tokenizer.h"
#include "japanese/english_katakana.h"
#include "japanese/word_by_word.h"

namespace kotobi {

void AnalyzeEnglishWord(LookupContext& c, u16view text, int16_t t, int16_t code) {
  if (c.s.CurrentLanguage != kEnglish || code > 10) {
    WordCodes codes;
    codes.form = code;
    LookupForm(c, text, t, codes);
    return;
  }
  AnalyzeEnglishSuffixes(c, text, t);
}

namespace {

// Whether token t opens the sentence (or a quotation) and ends like an
// inflected word (-ed, -ing, -ly): capitalised there, an unknown word is
// more likely a rare word than a name, and it stays as typed.
bool InflectedWordOpeningSentence(const Session& s, int16_t t) {
  const bool opening = t == 0 || ListedWordPosition(u" . ! ? \" : ", s.SourceTokens[t - 1]) > 0;
  const u16 lower = ToLowerAscii(s.SourceTokens[t]);
  return opening && (EndsWith(lower, u"ed") || EndsWith(lower, u"ing") || EndsWith(lower, u"ly"));
}

}  // namespace

void EnglishTokenScan(LookupContext& c, u16view sentence) {
  Session& s = c.s;
  Tokenize(s, sentence);
  s.LetEventsRun();
  s.LastWord = 0;
  s.RangeStart = 0;
  for (int16_t t = 0; t < kTokenSlots && !s.SourceTokens[t].empty();) {
    const u16 token = s.SourceTokens[t];
    c.RedirectWord.clear();
    AnalyzeEnglishWord(c, token, t, 0);
    if (s.TokenCover[t] == 0) {
      const auto next = static_cast<int16_t>(t + 1);
      if (Contains(token, u"-")) {
        CompoundLookup(c, token, t, u"-");
      } else if (Contains(token, u"/") && !Contains(token, u"//")) {
        CompoundLookup(c, token, t, u"/");
      } else {
        const u16 lower = ToLowerAscii(token);
        if (token.size() > 1 && lower != token) {
          u16 japanese;
          const int16_t cls = QuickLookup(c, lower, japanese);
          if (cls >= 0 && cls != word_class::kProperNoun)
            AddWord(c, kMadeBySystem, t, next, japanese + TwoDigitClass(cls), u"");
        }
        if (s.TokenCover[t] == 0) {
          // An unknown capitalised word is a name: written in katakana as
          // romanised Japanese where it reads as such (Toyota, Akutagawa),
          // else by its English spelling (Keller, Harvard).
          std::optional<u16> kana;
          if (IsUpperAscii(token[0]) && !InflectedWordOpeningSentence(s, t)) kana = NameToKatakana(token);
          AddWord(c, kMadeBySystem, t, next, kana.value_or(token) + u"19", u"");
        }
      }
    }
    // A phrase that covered the next two tokens as well is not split again.
    const bool skipTwo = s.LastWord > 0 && s.TokenCover[t + 1] > 0 && s.TokenCover[t + 2] > 0 &&
                         s.Words[s.LastWord - 1].WordEntry.empty();
    t = static_cast<int16_t>(t + (skipTwo ? 3 : 1));
  }
}

namespace {

// Whether the `length` tokens after an inverted "be" at token b plainly make
// its subject: a personal or demonstrative pronoun or a name alone, or a
// determiner and its noun.
bool InvertedSubject(const Session& s, int16_t b, int length) {
  const u16& first = s.SourceTokens[b + 1];
  if (first.empty()) return false;
  const u16 lower = ToLowerAscii(first);
  if (length == 1) {
    return first == u"I" || ListedWordPosition(u" you he she it we they this that these those ", lower) > 0 ||
           (first[0] >= u'A' && first[0] <= u'Z' &&
            ListedWordPosition(u" the my your his her our their ", lower) == 0);
  }
  return length == 2 && !s.SourceTokens[b + 2].empty() &&
         ListedWordPosition(u" the this that these those my your his her our their ", lower) > 0;
}

// The be-reading ("BE#...") of the key made of the `n` tokens from t;
// empty when there is none.
u16 BeReadingOf(LookupContext& c, int16_t t, int n) {
  const Session& s = c.s;
  u16 key;
  for (int i = 0; i < n; ++i) {
    const u16& token = s.SourceTokens[t + i];
    if (token.empty()) return u16();
    if (i > 0) key.push_back(u' ');
    key.append(ToLowerAscii(token));
  }
  for (const u16& alternative : EntryAlternatives(c, key))
    if (StartsWith(alternative, u"BE#")) return alternative;
  return u16();
}

}  // namespace

std::vector<u16> EntryAlternatives(LookupContext& c, u16view key) {
  std::vector<u16> found;
  for (const int d : {kSpecialisedDictionary, kBasicDictionary}) {
    if (!c.DictionaryOpen(d)) continue;
    c.files.StartSearch(d, key);
    u16 stored, alternative;
    while (c.files.NextAlternative(d, stored, alternative) == 1)
      if (stored == key) found.push_back(alternative);
  }
  return found;
}

void BePhraseAfterInvertedSubject(LookupContext& c) {
  Session& s = c.s;
  int16_t last = 0;
  while (last + 1 < kTokenSlots && !s.SourceTokens[last + 1].empty()) ++last;
  if (s.SourceTokens[last] != u"?") return;
  // The "be" opens the question, or follows its question word ("Why are you ...?").
  const auto isBe = [&s](int16_t t) {
    return ListedWordPosition(u" am are is was were ", ToLowerAscii(s.SourceTokens[t])) > 0;
  };
  int16_t b = 0;
  if (!isBe(b)) {
    if (ListedWordPosition(u" why how where when what who ", ToLowerAscii(s.SourceTokens[0])) == 0) return;
    b = 1;
    if (!isBe(b)) return;
  }
  const bool past = ListedWordPosition(u" was were ", ToLowerAscii(s.SourceTokens[b])) > 0;
  // "Aren't you tired?": a "not" after the "be" (or after the subject)
  // negates the phrase.
  const auto isNot = [&s](int t) { return ToLowerAscii(s.SourceTokens[t]) == u"not"; };
  bool negated = false;
  if (isNot(b + 1)) {
    negated = true;
    ++b;
  }
  for (int length = 1; length <= 2; ++length) {
    if (!InvertedSubject(s, b, length)) continue;
    auto t = static_cast<int16_t>(b + 1 + length);
    if (!negated && t < last && isNot(t)) {
      negated = true;
      ++t;
    }
    // A degree or time adverb may stand before the phrase ("so interested in").
    if (t < last && ListedWordPosition(u" so very really too still also always ", ToLowerAscii(s.SourceTokens[t])) > 0)
      ++t;
    // An -ing form there is the progressive ("Are you threatening me?").
    if (EndsWith(ToLowerAscii(s.SourceTokens[t]), u"ing")) continue;
    // The longest key wins. A key ending in "to" governs a verb: the
    // question rules read it as a plan or an ability instead.
    for (int n = 3; n >= 1; --n) {
      if (t + n > last) continue;
      const u16 alternative = BeReadingOf(c, t, n);
      if (alternative.empty() || ToLowerAscii(s.SourceTokens[t + n - 1]) == u"to") continue;
      u16 reading = alternative.substr(3);
      if (reading.size() > 4 && EndsWith(reading, u"30")) reading = DropLast(reading, 3);
      const auto end = static_cast<int16_t>(t + n);
      // The phrase's other readings give way to it.
      for (auto w = static_cast<int16_t>(s.LastWord - 1); w >= 0; --w) {
        const Word& word = s.Words[w];
        if (word.WordFirst >= t && word.WordEnd <= end && word.WordEnd > word.WordFirst) DeleteWord(s, w);
      }
      if (negated) reading.insert(0, output_code::kNegation);
      AddWord(c, kMadeBySystem, t, end, reading + (past ? u"230" : u"130"), u"BE#");
      return;
    }
  }
}

u16 EnglishFrontEnd(EnglishContext& e, u16view sentence) {
  Session& s = e.s;
  LookupContext& c = e.lookup;
  EnglishTokenScan(c, sentence);
  if (s.CurrentLanguage == kEnglish) {
    BePhraseAfterInvertedSubject(c);
    s.Label(u"*dic end");
    PruneReadings(s, c.SpecialisedOpen());
    WordRulesPass(e);
    s.Label(u"* pass 1");
    VerbGroupPass(e);
    s.Label(u"* pass 0");
    ChooseNounOrVerb(e);
    PruneReadings(s, c.SpecialisedOpen());
    ClosingPass(e);
    PruneAlternatives(s);
    s.Label(u"* exit ");
  } else {
    for (int w = 0; w <= s.RangeEnd; ++w) {
      Word& word = s.Words[w];
      if (word.WordClass == word_class::kVerb) word.WordJapanese.append(output_code::kPlainPresent);
    }
  }
  const u16 text = RenderWordByWord(s, c.tables, [&c](u16view word, u16& japanese) {
    return QuickLookup(c, word, japanese);
  });
  s.Label(u"* taiSB");
  return text;
}

}  // namespace kotobi

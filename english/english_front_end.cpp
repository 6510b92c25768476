#include "english/english_front_end.h"

#include "dictionary/lookup.h"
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

u16 EnglishFrontEnd(EnglishContext& e, u16view sentence) {
  Session& s = e.s;
  LookupContext& c = e.lookup;
  EnglishTokenScan(c, sentence);
  if (s.CurrentLanguage == kEnglish) {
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

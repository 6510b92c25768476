#include "dictionary/lookup.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_tool.h"
#include "dictionary/word_insertion.h"
#include "frame/tokenizer.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Table;
using testing::U16;
using testing::U8;

class LookupTest : public ::testing::Test, protected testing::LookupFixture {
 protected:
  // Tokenizes a sentence and empties the word table, as the front end does.
  void Sentence(const std::string& text, int16_t language = kOtherLanguage) {
    s.CurrentLanguage = language;
    Tokenize(s, U16(text));
    s.LastWord = 0;
    s.RangeStart = 0;
    s.RangeEnd = 0;
  }
  // Looks every token up as written (the language-other token scan).
  std::string LookupAll() {
    for (int16_t t = 0; t < s.LastToken; ++t) {
      c.RedirectWord.clear();
      LookupForm(c, s.SourceTokens[t], t);
    }
    return Table(s);
  }
  std::string LookupOne(const std::string& text, int16_t t, WordCodes codes = {}) {
    LookupForm(c, U16(text), t, codes);
    return Table(s);
  }

  LookupContext& c = lookup;
};

// --- Tokens read without a dictionary -----------------------------------------

TEST_F(LookupTest, PunctuationNumbersMoneyAndOrdinals) {
  struct Case {
    int16_t language;
    const char* token;
    const char* table;
  };
  const Case cases[] = {
      {kOtherLanguage, "(", "0-1 0 ("},
      {kOtherLanguage, ":", "0-1 0 :"},
      {kOtherLanguage, "\"", "0-1 0 \""},
      {kOtherLanguage, "<<note>>", "0-1 19 <<note>>"},
      {kEnglish, "$1,200", "0-1 56 $1,200"},
      {kEnglish, "\\500.5", "0-1 56 \\500.5"},
      {kEnglish, "$12a", ""},  // a word: looked up, nothing known
      {kEnglish, "3.5", "0-1 56 3.5"},
      {kEnglish, "1,000", "0-1 56 1,000"},
      {kEnglish, "3a", "0-1 19 3a"},
      {kEnglish, "21st", "0-1 52 21番目"},
      {kEnglish, "4th", "0-1 52 4番目"},
      {kEnglish, "22nd", "0-1 52 22番目"},
      {kEnglish, "4the", "0-1 19 4the"},
      {kEnglish, "12-3", ""},  // a hyphen makes it a word
      {kEsperanto, "5a", "0-1 52 5番目"},
      {kEsperanto, "5an", "0-1 52 5番目"},
      {kEsperanto, "5aj", "0-1 19 5aj"},
      {kEsperanto, "4th", "0-1 19 4th"},
      {kOtherLanguage, "21st", "0-1 19 21st"},
      {kOtherLanguage, "a*b", "0-1 19 a*b"},
      {kOtherLanguage, "=x", "0-1 19 =x"},
  };
  Open(0, "apple\tりんご10\n");
  for (const Case& k : cases) {
    testing::Fill(s, {k.token}, {});
    s.CurrentLanguage = k.language;
    EXPECT_EQ(LookupOne(k.token, 0), k.table) << k.token;
    if (s.LastWord > 0) {
      EXPECT_EQ(s.Words[0].WordSource, kMadeBySystem) << k.token;
      EXPECT_EQ(s.TokenCover[0], 1) << k.token;
    }
  }
}

// --- Words and phrases ----------------------------------------------------------

TEST_F(LookupTest, LanguageOtherReadsEntriesAsWritten) {
  Open(0,
       "walk\t歩k930\n"
       "run\t走r\t経営S930\n"
       "hund\tinu\n");
  Sentence("I walk");
  EXPECT_EQ(LookupAll(), "1-2 30 歩k");
  EXPECT_EQ(s.Words[0].WordFlags, 0);
  EXPECT_EQ(s.TokenCover[0], 0);  // the caller adds its own fallback
  EXPECT_EQ(s.TokenCover[1], 1);

  // In a verb entry a codeless alternative before the last reads as 99;
  // a codeless alternative of any entry gets 99 in this language.
  Sentence("run hund");
  EXPECT_EQ(LookupAll(), "0-1 99 走r | 0-1 30 経営S | 1-2 99 inu");
}

TEST_F(LookupTest, EveryPhraseKeySharingTheFirstWordsIsReachable) {
  // Several three- and four-word keys share their first two words; each one
  // must be found whatever sorts between it and the two-word key.
  Open(0,
       "keep\t保t930\n"
       "keep in\t中に保t930\n"
       "keep in contact\t連絡を保t930\n"
       "keep in mind\tを覚えておk930\n"
       "keep in touch\t連絡を取り合w930\n"
       "keep in touch with\tと連絡を取り合w930\n"
       "keep off\t近寄らない60\n");
  struct Case {
    const char* sentence;
    const char* table;
  };
  const Case cases[] = {
      // The last three-word key of the run, past two others.
      {"keep in touch", "0-3 30 連絡を取り合w | 0-2 30 中に保t | 0-1 30 保t"},
      // A middle one.
      {"keep in mind", "0-3 30 を覚えておk | 0-2 30 中に保t | 0-1 30 保t"},
      // The four-word key after its own three-word key: every span is
      // found, the longest first.
      {"keep in touch with her", "0-4 30 と連絡を取り合w | 0-3 30 連絡を取り合w | 0-2 30 中に保t | 0-1 30 保t"},
      // No longer key fits: the two-word and one-word readings only.
      {"keep in line", "0-2 30 中に保t | 0-1 30 保t"},
      // A key after the run ("keep off") is still found.
      {"keep off", "0-2 60 近寄らない | 0-1 30 保t"},
  };
  for (const Case& k : cases) {
    Sentence(k.sentence);
    EXPECT_EQ(LookupOne("keep", 0), k.table) << k.sentence;
  }
}

TEST_F(LookupTest, FourTokenPhraseAndPhraseAtALaterToken) {
  Open(0,
       "in\tで70\n"
       "in spite of it\tそれにもかかわらず60\n"
       "new\t新しい50\n"
       "new york\tニューヨーク15\n");
  Sentence("in spite of it , new york");
  LookupOne("in", 0);
  // The four-token reading takes the place of the one-token reading.
  EXPECT_EQ(Table(s), "0-4 60 それにもかかわらず");
  // A two-token reading goes beside the single word.
  LookupOne("new", 5);
  EXPECT_EQ(Table(s), "0-4 60 それにもかかわらず | 5-7 15 ニューヨーク | 5-6 50 新しい");
}

TEST_F(LookupTest, EncodedKeysMatchOnlyWhenTheyEncodeToThemselves) {
  Open(0,
       "new york\tニューヨーク15\n"
       "new\t新しい50\n",
       /*encodedKeys=*/true);
  Sentence("new york");
  EXPECT_EQ(LookupOne("new", 0), "0-1 50 新しい");
}

TEST_F(LookupTest, CapitalisedWordsAndTheJapanRule) {
  Open(0,
       "apple\tりんご10\n"
       "japan\t漆器10\n"
       "Japan\t日本15\n"
       "note\t注10\n");
  // At the start of a sentence: as written and in lower case.
  Sentence("Apple is red .");
  EXPECT_EQ(LookupOne("Apple", 0), "0-1 10 りんご");
  // "Japan" never in lower case.
  Sentence("Japan is big .");
  EXPECT_EQ(LookupOne("Japan", 0), "0-1 15 日本");
  // Inside a sentence with an end mark: as written only.
  Sentence("I like Apple .");
  EXPECT_EQ(LookupOne("Apple", 2), "");
  // After a colon it starts anew.
  Sentence("note : Apple .");
  EXPECT_EQ(LookupOne("Apple", 2), "2-3 10 りんご");
  // Without a sentence end mark every capital is also tried in lower case.
  Sentence("I like Apple");
  EXPECT_EQ(LookupOne("Apple", 2), "2-3 10 りんご");
}

TEST_F(LookupTest, LongWordsAreProperNounsWithoutSearch) {
  // The listing search appends "**" and takes patterns of up to 50
  // characters: the longest word found has 48.
  const std::string word48(48, 'a'), word51(51, 'a');
  Open(0, word48 + "\t四十八10\n");
  Sentence(word48);
  EXPECT_EQ(LookupOne(word48, 0), "0-1 10 四十八");
  Sentence(word51);
  EXPECT_EQ(LookupOne(word51, 0), "0-1 19 " + word51);
  EXPECT_EQ(s.Words[0].WordSource, 0);
}

TEST_F(LookupTest, SpecialisedDictionaryFirst) {
  Open(0, "bank\t銀行10\t傾k930\n");
  Open(1, "bank\t土手15\n");
  c.specialisedInUse = true;
  Sentence("bank");
  // The basic noun gives way to the specialised noun of the same span; the
  // basic verb stays.
  EXPECT_EQ(LookupAll(), "0-1 15 土手 | 0-1 30 傾k");
  EXPECT_EQ(s.Words[0].WordSource, 1);
  EXPECT_EQ(s.Words[1].WordSource, 0);

  c.specialisedInUse = false;
  Sentence("bank");
  EXPECT_EQ(LookupAll(), "0-1 10 銀行 | 0-1 30 傾k");
}

// --- Redirects ------------------------------------------------------------------

TEST_F(LookupTest, RedirectsAreFollowedOnce) {
  Open(0,
       "found\t=find630\t設立S930\n"
       "find\t見つけx130\t発見S930\n"
       "colour\t=color\n"
       "color\t色10\t=hue\n"
       "hue\t色合い10\n");
  // The redirect's verb code replaces the code of the base-form readings;
  // readings that are no base form, and those of «found» after the
  // redirect, are passed over.
  Sentence("found");
  EXPECT_EQ(LookupAll(), "0-1 30 見つけx");
  // «founded» (a candidate «found» of its analysis) does not follow it.
  Sentence("founded");
  EXPECT_EQ(LookupOne("found", 0), "0-1 30 設立S");
  // A redirect inside the redirected entry is not followed.
  Sentence("colour");
  EXPECT_EQ(LookupAll(), "0-1 10 色");
  EXPECT_EQ(U8(c.RedirectWord), "color");
  // A new phrase lookup starts without redirect state.
  Sentence("hue");
  EXPECT_EQ(LookupAll(), "0-1 10 色合い");
  EXPECT_TRUE(c.RedirectWord.empty());
}

// --- Patterns -------------------------------------------------------------------

TEST_F(LookupTest, PatternWithPossessivePlaceholder) {
  Open(0, "do\tONES best=()の最善を尽くs930\t行なw930\n");
  const std::pair<const char*, const char*> cases[] = {
      {"do his best", "0-3 30 彼の最善を尽くs | 0-1 30 行なw"},
      {"do my best", "0-3 30 私の最善を尽くs | 0-1 30 行なw"},
      {"do its best", "0-3 30 それの最善を尽くs | 0-1 30 行なw"},
      {"do the best", "0-1 30 行なw"},
      {"do his", "0-1 30 行なw"},
  };
  for (const auto& [sentence, table] : cases) {
    Sentence(sentence, kEnglish);
    EXPECT_EQ(LookupOne("do", 0), table) << sentence;
  }
}

// Every person's reflexive fills the "ONESELF" slot, not only the first
// and second person and "herself".
TEST_F(LookupTest, PatternWithReflexivePlaceholder) {
  Open(0, "enjoy\tONESELF=楽しm930\t楽しm930\n");
  const std::pair<const char*, const char*> cases[] = {
      {"enjoy myself", "0-2 30 楽しm | 0-1 30 楽しm"},
      {"enjoy himself", "0-2 30 楽しm | 0-1 30 楽しm"},
      {"enjoy itself", "0-2 30 楽しm | 0-1 30 楽しm"},
      {"enjoy ourselves", "0-2 30 楽しm | 0-1 30 楽しm"},
      {"enjoy themselves", "0-2 30 楽しm | 0-1 30 楽しm"},
      {"enjoy him", "0-1 30 楽しm"},
  };
  for (const auto& [sentence, table] : cases) {
    Sentence(sentence, kEnglish);
    EXPECT_EQ(LookupOne("enjoy", 0), table) << sentence;
  }
}

TEST_F(LookupTest, PatternPluralMatchesNounReadingsOnly) {
  Open(0, "piece\tcake=ケーキ一切れ10\tcake=ケーキの55\n");
  Sentence("piece cake", kEnglish);
  EXPECT_EQ(LookupOne("piece", 0), "0-2 10 ケーキ一切れ | 0-2 55 ケーキの");
  Sentence("piece cakes", kEnglish);
  EXPECT_EQ(LookupOne("piece", 0), "0-2 10 ケーキ一切れ");
  // Only English reads a plural there.
  Sentence("piece cakes");
  EXPECT_EQ(LookupOne("piece", 0), "");
}

TEST_F(LookupTest, PatternWithIngWord) {
  Open(0, "stop\tING=やめr930\n"
          "keep\tfrom ING=控えr930\n");
  Sentence("stop smoking now", kEnglish);
  // The -ing word stays a word of its own.
  EXPECT_EQ(LookupOne("stop", 0), "0-1 30 やめr {ING}");
  Sentence("keep from going", kEnglish);
  EXPECT_EQ(LookupOne("keep", 0), "0-2 30 控えr {ING}");
  Sentence("keep off going", kEnglish);
  EXPECT_EQ(LookupOne("keep", 0), "");
  Sentence("stop it", kEnglish);
  EXPECT_EQ(LookupOne("stop", 0), "");
}

TEST_F(LookupTest, PatternSlots) {
  // Slot only: any words, then «in mind» within ten tokens.
  // Words then a slot of at most n tokens: «it», up to n tokens, «off».
  Open(0,
       "keep\t* in mind=心に60/覚えておk930\n"
       "put\tit *0 off=後で60/延期S930\n"
       "call\tit *1 off=中止60/取りやめr930\n"
       "bear\t*9 with ONES=と共に60/()に耐えr930\n");
  struct Case {
    const char* sentence;
    const char* table;
  };
  const Case cases[] = {
      {"keep it in mind", "0-1 30 覚えておk {=} | 2-4 60 心に {*}"},
      {"keep the words of that old man in mind", "0-1 30 覚えておk {=} | 7-9 60 心に {*}"},
      {"keep it . in mind", ""},  // a full stop ends the search
      {"keep it in the mind", ""},
      {"put it off", "0-2 30 延期S {=} | 2-3 60 後で {*}"},
      {"put it quickly off", ""},
      {"call it quickly off", "0-2 30 取りやめr {=} | 3-4 60 中止 {*}"},
      {"call it off", "0-2 30 取りやめr {=} | 2-3 60 中止 {*}"},
      {"call that off", ""},
  };
  for (const Case& k : cases) {
    Sentence(k.sentence);
    const std::string head = U8(s.SourceTokens[0]);
    EXPECT_EQ(LookupOne(head, 0), k.table) << k.sentence;
  }
  // The Japanese a placeholder of the words after the slot gives fills "()".
  Sentence("bear it all with her", kEnglish);
  EXPECT_EQ(LookupOne("bear", 0), "0-1 30 彼女に耐えr {=} | 3-5 60 と共に {*}");
}

// --- Context words ----------------------------------------------------------------

TEST_F(LookupTest, ContextWords) {
  struct Case {
    int16_t language;
    const char* alternative;
    const char* sentence;
    int16_t t;
    const char* table;
  };
  const Case cases[] = {
      {kOtherLanguage, "river#川岸10", "the river bank", 2, "1-3 10 川岸"},
      {kOtherLanguage, "the river#川岸10", "the river bank", 2, "0-3 10 川岸"},
      {kOtherLanguage, "river#川岸10", "the bank river", 1, ""},
      {kOtherLanguage, "river#川岸10", "river", 0, ""},
      {kOtherLanguage, "money<銀行10", "money in the bank", 3, "3-4 10 銀行 {<}"},
      {kOtherLanguage, "money<銀行10", "the bank has money", 1, ""},
      {kOtherLanguage, "blood<<血液銀行10", "blood bank", 1, "1-2 10 血液銀行 {<<}"},
      {kOtherLanguage, "blood<<血液銀行10", "blood in the bank", 3, ""},
      {kOtherLanguage, "robbery<>銀行10", "the bank robbery", 1, "1-2 10 銀行 {>>}"},
      {kOtherLanguage, "robbery<>銀行10", "robbery at a bank", 3, "3-4 10 銀行 {>>}"},
      {kOtherLanguage, "account>>口座10", "bank account", 0, "0-1 10 口座 {>>}"},
      {kOtherLanguage, "account>>口座10", "bank and account", 0, ""},
      {kOtherLanguage, "river>土手10", "bank of the river", 0, "0-1 10 土手 {<}"},
      {kOtherLanguage, "river>土手10", "river bank", 1, ""},
      {kEnglish, "ONES#()の銀行10", "his bank", 1, "0-2 10 彼の銀行"},
      {kEnglish, "ONES<()の銀行10", "her money in the bank", 4, "4-5 10 彼女の銀行 {<}"},
  };
  for (const Case& k : cases) {
    Sentence(k.sentence, k.language);
    TakeReading(c, 0, U16(k.alternative), k.t, static_cast<int16_t>(k.t + 1));
    EXPECT_EQ(Table(s), k.table) << k.alternative << " / " << k.sentence;
  }
}

// --- Readings after "be" (English) -------------------------------------------------

TEST_F(LookupTest, ReadingsAfterBe) {
  const std::vector<testing::W> heIs = {{0, 1, 20, "彼"}, {1, 2, 31, "であr"}};
  const std::vector<testing::W> heIsNot = {{0, 1, 20, "彼"}, {1, 2, 31, "であr"}, {2, 3, 60, "(否定)"}};
  const std::vector<testing::W> heIsReally = {{0, 1, 20, "彼"}, {1, 2, 31, "であr"}, {2, 3, 60, "本当に"}};
  struct Case {
    const char* sentence;
    std::vector<testing::W> words;  // the words before the headword
    int16_t t, e;
    const char* alternative;
    const char* table;
  };
  const Case cases[] = {
      // Before "to" the tense and negation of "be" go into the reading; a
      // reading of three tokens or more takes the place of "be".
      {"he is able to go", heIs, 2, 4, "BE#できx930", "0-1 20 彼 | 1-4 40 できる"},
      {"he was able to go", heIs, 2, 4, "BE#できx930", "0-1 20 彼 | 1-4 40 できた"},
      {"he is not able to go", heIsNot, 3, 5, "BE#できx930", "0-1 20 彼 | 1-5 40 できない"},
      {"he was not able to go", heIsNot, 3, 5, "BE#できx930", "0-1 20 彼 | 1-5 40 できなかった"},
      // Otherwise the form of "be" gives the form digit.
      {"he is afraid", heIs, 2, 3, "BE#怖がr930", "0-1 20 彼 | 1-3 30 怖がr | 1-2 31 であr"},
      {"he is being afraid",
       {{0, 1, 20, "彼"}, {1, 2, 31, "であr"}, {2, 3, 31, "であr"}},
       3,
       4,
       "BE#怖がr930",
       "0-1 20 彼 | 1-2 31 であr | 2-4 35 怖がr | 2-3 31 であr"},
      // An adverb between goes into the reading, after a governed particle.
      {"he is really afraid", heIsReally, 3, 4, "BE#怖がr930", "0-1 20 彼 | 1-4 30 本当に怖がr"},
      {"he is really angry", heIsReally, 3, 4, "BE#に怒r930", "0-1 20 彼 | 1-4 30 に!本当に!怒r"},
      // Not after a form of "be", not after a verb, not at the first token.
      {"he seems afraid", {{0, 1, 20, "彼"}, {1, 2, 30, "見えx"}}, 2, 3, "BE#怖がr930", "0-1 20 彼 | 1-2 30 見えx"},
      {"the afraid", {{0, 1, 55, "その"}}, 1, 2, "BE#怖がr930", "0-1 55 その"},
      {"afraid", {}, 0, 1, "BE#怖がr930", ""},
      // A reading that wants a verb after its "to" is none before what
      // cannot be a verb: an article, a name.
      {"he is going to sing", heIs, 2, 4, "BE#%3つもりであr30+40", "0-1 20 彼 | 1-4 40 %3つもりである {30+}"},
      {"he is going to the park", heIs, 2, 4, "BE#%3つもりであr30+40", "0-1 20 彼 | 1-2 31 であr"},
      {"he is going to Boston", heIs, 2, 4, "BE#%3つもりであr30+40", "0-1 20 彼 | 1-2 31 であr"},
  };
  for (const Case& k : cases) {
    std::vector<std::string> tokens;
    Sentence(k.sentence, kEnglish);
    for (int i = 0; i < s.LastToken; ++i) tokens.push_back(U8(s.SourceTokens[i]));
    testing::Fill(s, tokens, k.words);
    TakeReading(c, 0, U16(k.alternative), k.t, k.e);
    EXPECT_EQ(Table(s), k.table) << k.sentence << " / " << k.alternative;
  }
  // Other languages take no "BE#" readings.
  Sentence("he is afraid");
  testing::Fill(s, {"he", "is", "afraid"}, heIs);
  TakeReading(c, 0, u"BE#怖がr930", 2, 3);
  EXPECT_EQ(s.LastWord, 2);
}

TEST_F(LookupTest, AVerbAfterToIsLookedUpBeforeAReadingThatWantsIt) {
  Open(kBasicDictionary, "school\t学校15\nsing\t歌w930\nwork\t仕事10\tに働k930\n");
  const std::vector<testing::W> heIs = {{0, 1, 20, "彼"}, {1, 2, 31, "であr"}};
  struct Case {
    const char* sentence;
    bool taken;
  };
  const Case cases[] = {
      {"he is going to sing", true},
      {"he is going to work", true},      // a noun that is also a verb
      {"he is going to school", false},   // a noun only
      {"he is going to zorb", true},      // an unknown word may be a verb
  };
  for (const Case& k : cases) {
    std::vector<std::string> tokens;
    Sentence(k.sentence, kEnglish);
    for (int i = 0; i < s.LastToken; ++i) tokens.push_back(U8(s.SourceTokens[i]));
    testing::Fill(s, tokens, heIs);
    TakeReading(c, 0, u"BE#%3つもりであr30+40", 2, 4);
    EXPECT_EQ(Table(s).find("つもり") != std::string::npos, k.taken) << k.sentence;
  }
}

// --- Codes passed through to the reading ---------------------------------------------

// Records what word insertion hands to the language's rules.
class RecordingRules final : public InflectionRules {
 public:
  bool Apply(LookupContext&, Reading& r) const override {
    seen.push_back(std::to_string(r.codes.form) + "/" + std::to_string(r.formDigit) + "/" + U8(r.japanese));
    r.formValue = r.formDigit < 0 ? 0 : r.formDigit;
    return true;
  }
  mutable std::vector<std::string> seen;
};

TEST_F(LookupTest, EnglishForcedVerbCode) {
  Open(0,
       "walk\t散歩10\t歩k930\n"
       "walk\t歩道10\n");
  RecordingRules rules;
  c.inflection = &rules;
  Sentence("walk", kEnglish);
  // A code above 100 passes over entries that are no verb entries and
  // replaces the verb code of the others.
  LookupOne("walk", 0, WordCodes{130, 0, u16()});
  EXPECT_EQ(Table(s), "0-1 10 散歩 | 0-1 30 歩k");
  EXPECT_EQ(s.Words[1].WordFlags, 1);
  EXPECT_EQ(rules.seen, (std::vector<std::string>{"130/-1/散歩", "130/1/歩k"}));

  rules.seen.clear();
  Sentence("walk", kEnglish);
  LookupOne("walk", 0, WordCodes{1, 0, u16()});
  EXPECT_EQ(Table(s), "0-1 10 散歩 | 0-1 30 歩k | 0-1 10 歩道");
  EXPECT_EQ(s.Words[1].WordFlags, 9);
}

TEST_F(LookupTest, FrontEndCallsDoNotCrashOnOddInput) {
  Open(0, "a\tあ10\n");
  Sentence("a");
  // Tokens past the table, empty texts and spans at the edge insert nothing
  // harmful.
  LookupForm(c, u"", 0);
  LookupPhrase(c, 0, u"", 0);
  LookupPhrase(c, 5, u"a", 0);  // bad slot: message, nothing found
  TakeReading(c, 0, u"", 0, 1);
  TakeReading(c, 0, u"x=y10", 0, 1);
  TakeReading(c, 0, u"x *9=y10", 0, 1);
  TakeReading(c, 0, u"<#>10", 0, 1);
  LookupForm(c, u"a", 209);
  EXPECT_LE(s.LastWord, 1);
}

}  // namespace
}  // namespace kotobi

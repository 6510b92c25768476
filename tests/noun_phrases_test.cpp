#include "english/noun_phrases.h"

#include <gtest/gtest.h>

#include <random>

#include "frame/editing.h"
#include "japanese/realize.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;
using testing::Wd;

class NounPhrasesTest : public ::testing::Test, public testing::EnglishFixture {
 public:
  // Lays the words out one after the other; the last one is the clause's
  // terminal slot, as the clause driver hands the range over.
  void Clause(const std::vector<Wd>& words, int16_t kind = 1) {
    testing::FillWords(s, words);
    s.LastWord = static_cast<int16_t>(words.size() - 1);
    s.RangeEnd = s.LastWord;
    e.clause = EnglishClauseState{};
    e.clause.SentenceKind = kind;
  }

  // Japanese of the words before the terminal slot, joined by "/".
  std::string Japanese() const {
    std::string out;
    for (int i = s.RangeStart; i < s.RangeEnd; ++i) {
      if (i > s.RangeStart) out += "/";
      out += U8(s.Words[i].WordJapanese);
    }
    return out;
  }
  std::string Classes() const {
    std::string out;
    for (int i = s.RangeStart; i < s.RangeEnd; ++i) {
      if (i > s.RangeStart) out += " ";
      out += std::to_string(s.Words[i].WordClass);
    }
    return out;
  }
  // The Japanese of word w as the reader finally sees it.
  std::string Realized(int w) const {
    u16 text = s.Words[w].WordJapanese;
    RealizeJapanese(tables, text);
    JapaneseCleanup(text);
    return U8(text);
  }
  std::string English(int w) const { return U8(WordText(s, static_cast<int16_t>(w))); }
};

struct Case {
  const char* english;
  std::vector<Wd> words;
  const char* japanese;  // the words before the terminal slot, "/"-joined
  const char* classes;
};

void RunCases(NounPhrasesTest& t, const std::vector<Case>& cases, void (*step)(EnglishContext&),
              const char* suite) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(suite) + ": " + c.english);
    t.Clause(c.words);
    step(t.e);
    EXPECT_EQ(t.Japanese(), c.japanese);
    EXPECT_EQ(t.Classes(), c.classes);
  }
}

// --- BuildNumbersAndDates: counters and measures ---------------------------------------------

TEST_F(NounPhrasesTest, CountedNounsTakeTheirCounter) {
  const std::vector<Case> cases = {
      {"three apples", {{"three", 56, "三"}, {"apples", 10, "りんご&"}, {".", 1, "。"}}, "三個のりんご&", "10"},
      {"two teachers", {{"two", 56, "二"}, {"teachers", 11, "先生&"}, {".", 1, "。"}}, "二人の先生&", "11"},
      {"two dogs", {{"two", 56, "二"}, {"dogs", 12, "犬&"}, {".", 1, "。"}}, "二匹の犬&", "12"},
      // The counter written after ＠ in the entry; the note leaves the noun.
      {"3 books", {{"3", 56, "3"}, {"books", 10, "本＠冊&"}, {".", 1, "。"}}, "3冊&の本", "10"},
      // A quantity word before the number follows the counter.
      {"about 3 apples",
       {{"about", 63, "ほど"}, {"3", 56, "3"}, {"apples", 10, "りんご"}, {".", 1, "。"}},
       "3個ほどのりんご",
       "10"},
      {"over 100 people",
       {{"over", 63, "以上"}, {"100", 56, "100"}, {"people", 11, "人々"}, {".", 1, "。"}},
       "100人以上の人々",
       "11"},
      // A number word after a number joins it before the counter.
      {"five hundred people",
       {{"five", 56, "五"}, {"hundred", 57, "百"}, {"people", 11, "人々"}, {".", 1, "。"}},
       "五百人の人々",
       "11"},
      // An adjective between number and noun stays with the noun.
      {"three big apples",
       {{"three", 56, "三"}, {"big", 50, "?e大きい"}, {"apples", 10, "りんご"}, {".", 1, "。"}},
       "三個の?e大きいりんご",
       "10"},
      {"three big and red apples",
       {{"three", 56, "三"},
        {"big", 50, "大きい"},
        {"and", 90, "そして"},
        {"red", 50, "赤い"},
        {"apples", 10, "りんご"},
        {".", 1, "。"}},
       "三個の大きいそして赤いりんご",
       "10"},
      // A time unit tagged ?u is its own counter: no 個の.
      {"three years", {{"three", 56, "3"}, {"years", 14, "?u年"}, {".", 1, "。"}}, "3年", "14"},
      // A counter note on a noun that no number counts is dropped.
      {"the book", {{"book", 10, "本＠冊"}, {".", 1, "。"}}, "本", "10"},
  };
  RunCases(*this, cases, BuildNumbersAndDates, "XL01");
}

TEST_F(NounPhrasesTest, MeasureWithAdjectiveBecomesASizeNoun) {
  // The adjective's final い gives way to さ (長い -> 長さ), "wide" reads 幅.
  const std::vector<Case> cases = {
      {"five feet long",
       {{"five", 56, "5"}, {"feet", 10, "?uフィート"}, {"long", 50, "?e長い"}, {".", 1, "。"}},
       "5フィート?e長さ",
       "60"},
      {"ten meters deep",
       {{"ten", 56, "10"}, {"meters", 10, "?uメートル"}, {"deep", 50, "深い"}, {".", 1, "。"}},
       "10メートル深さ",
       "60"},
      {"two meters wide",
       {{"two", 56, "2"}, {"meters", 10, "?uメートル"}, {"wide", 50, "広い"}, {".", 1, "。"}},
       "2メートル幅",
       "60"},
      // Any other adjective after a measure is not a size.
      {"two meters thick",
       {{"two", 56, "2"}, {"meters", 10, "?uメートル"}, {"thick", 50, "厚い"}, {".", 1, "。"}},
       "2メートル/厚い",
       "10 50"},
  };
  RunCases(*this, cases, BuildNumbersAndDates, "XL01");
  Clause(cases[0].words);
  BuildNumbersAndDates(e);
  EXPECT_EQ(Realized(0), "5フィート長さ");
}

TEST_F(NounPhrasesTest, MeasureKeepsOnlyTheAdjectiveReadingOfLong) {
  // "long" read both as an adverb and as an adjective: the adjective wins.
  Clause({{"five", 56, "5"}, {"feet", 10, "?uフィート"}, {"long", 60, "長く"}, {"long", 50, "長い"}, {".", 1, "。"}});
  s.Words[3].WordFirst = 2;
  s.Words[3].WordEnd = 3;
  s.Words[4].WordFirst = 3;
  s.Words[4].WordEnd = 4;
  BuildNumbersAndDates(e);
  EXPECT_EQ(Japanese(), "5フィート長さ");
  EXPECT_EQ(s.RangeEnd, 1);
  EXPECT_EQ(s.Words[0].WordEnd, 3);
}

TEST_F(NounPhrasesTest, NumbersJoinTheirNumberWordsAndMoney) {
  const std::vector<Case> cases = {
      {"$5 million", {{"$5", 19, "$5"}, {"million", 57, "百万"}, {".", 1, "。"}}, "$5百万", "10"},
      // $0 is no amount.
      {"$0 million", {{"$0", 19, "$0"}, {"million", 57, "百万"}, {".", 1, "。"}}, "$0/百万", "19 57"},
      {"hundred thousand", {{"hundred", 57, "百"}, {"thousand", 57, "千"}, {".", 1, "。"}}, "百千", "57"},
      // An amount is a number too.
      {"$5 million (amount)", {{"$5", 56, "$5"}, {"million", 57, "百万"}, {".", 1, "。"}}, "$5百万", "57"},
      {"5 million", {{"5", 56, "5"}, {"million", 57, "百万"}, {".", 1, "。"}}, "5百万", "57"},
      // "about five of the books": the quantity follows the number, の first.
      {"about five of the books",
       {{"about", 63, "ほど"}, {"five", 56, "五"}, {"of", 70, "の"}, {"the books", 10, " 本"}, {".", 1, "。"}},
       "の五ほど/ 本",
       "70 10"},
      // A number after a preposition and before a comma is a noun.
      {"at 5, he", {{"at", 70, "で"}, {"5", 56, "5"}, {",", 0, ","}, {"he", 20, "彼"}, {".", 1, "。"}},
       "で/5/,/彼",
       "70 10 0 20"},
      // "in" + a year before more words: (年) on the number.
      {"in 1999 he came",
       {{"in", 70, "で"}, {"1999", 56, "1999"}, {"he", 20, "彼"}, {"came", 30, "来x%6"}, {".", 1, "。"}},
       "で/1999(年)/彼/来x%6",
       "70 10 20 30"},
      {"for 3 days", {{"for", 70, "の間"}, {"3", 56, "3"}, {"days", 14, "?u日"}, {".", 1, "。"}}, "の間/3日", "70 14"},
      {"very big", {{"very", 60, "とても"}, {"big", 50, "大きい"}, {".", 1, "。"}}, "とても大きい", "50"},
  };
  RunCases(*this, cases, BuildNumbersAndDates, "XL01");
}

// --- BuildNumbersAndDates: dates ----------------------------------------------------------------

TEST_F(NounPhrasesTest, DatesBecomeJapaneseDateTexts) {
  const std::vector<Case> cases = {
      {"May 5", {{"May", 16, "5月"}, {"5", 56, "5"}, {".", 1, "。"}}, "5月5日", "14"},
      {"5 May", {{"5", 56, "5"}, {"May", 16, "5月"}, {".", 1, "。"}}, "5月5日", "14"},
      {"May 1999", {{"May", 16, "5月"}, {"1999", 56, "1999"}, {".", 1, "。"}}, "1999年5月", "14"},
      {"May 5, 2003",
       {{"May", 16, "5月"}, {"5", 56, "5"}, {",", 0, ","}, {"2003", 56, "2003"}, {".", 1, "。"}},
       "2003年5月5日",
       "14"},
      {"May 5th", {{"May", 16, "5月"}, {"5th", 52, "5番目"}, {".", 1, "。"}}, "5月5日", "14"},
      {"the 5th, 2003",
       {{"the", 80, " "}, {"5th", 52, "5番目"}, {",", 0, ","}, {"2003", 56, "2003"}, {".", 1, "。"}},
       "2003年 5日",
       "14"},
      // An ordinal day alone is a time noun, not an ordinal attribute.
      {"on the 3rd", {{"on", 70, "に"}, {"the", 80, " "}, {"3rd", 52, "3番目"}, {".", 1, "。"}}, "に/ 3日", "70 14"},
      // A comma after the day without a year leaves the comma alone.
      {"May 5, he",
       {{"May", 16, "5月"}, {"5", 56, "5"}, {",", 0, ","}, {"he", 20, "彼"}, {".", 1, "。"}},
       "5月5日/,/彼",
       "14 0 20"},
      // Not a day: 32 after the month, 45th after a word.
      {"May 32", {{"May", 16, "5月"}, {"32", 56, "32"}, {".", 1, "。"}}, "5月/32", "16 56"},
      {"the 45th", {{"the", 80, " "}, {"45th", 52, "45番目"}, {".", 1, "。"}}, " /45番目", "80 52"},
      {"at 3 o'clock", {{"at", 70, "で"}, {"3", 56, "3"}, {"o'clock", 16, "?u"}, {".", 1, "。"}}, "で/3時/?u", "70 16 16"},
      {"in 1999.", {{"in", 70, "で"}, {"1999", 56, "1999"}, {".", 1, "。"}}, "1999(年)に", "60"},
  };
  RunCases(*this, cases, BuildNumbersAndDates, "XL01");
}

TEST_F(NounPhrasesTest, YearAfterInDropsTheOtherReadingsOfIn) {
  Clause({{"he", 20, "彼"}, {"in", 70, "で"}, {"in", 60, "中に"}, {"1999", 56, "1999"}, {".", 1, "。"}});
  s.Words[2].WordFirst = 1;
  s.Words[2].WordEnd = 2;
  s.Words[3].WordFirst = 2;
  s.Words[3].WordEnd = 3;
  s.Words[4].WordFirst = 3;
  s.Words[4].WordEnd = 4;
  BuildNumbersAndDates(e);
  EXPECT_EQ(Japanese(), "彼/1999(年)に");
  EXPECT_EQ(Classes(), "20 60");
}

TEST_F(NounPhrasesTest, AtClockTimeThenTitleAndUnitJoin) {
  // "at 5 p.m.": BuildNumbersAndDates makes 5時, JoinModifiers puts the unit in front of it.
  Clause({{"at", 70, "で"}, {"5", 56, "5"}, {"p.m", 16, "午後"}, {".", 1, "。"}});
  BuildNumbersAndDates(e);
  JoinModifiers(e);
  EXPECT_EQ(Japanese(), "午後5時で");
  EXPECT_EQ(Classes(), "60");
}

// --- JoinModifiers ---------------------------------------------------------------------

TEST_F(NounPhrasesTest, CoordinatedAdjectivesAndPrepositions) {
  const std::vector<Case> cases = {
      {"big and strong", {{"big", 50, "大きい"}, {"and", 90, "そして"}, {"strong", 50, "強い"}, {".", 1, "。"}},
       "大きいそして強い", "50"},
      {"both big and strong",
       {{"both", 94, "両方"}, {"big", 50, "大きい"}, {"and", 90, "そして"}, {"strong", 50, "強い"}, {".", 1, "。"}},
       "大きいそして強い両方",
       "52"},
      {"big, strong and fast",
       {{"big", 50, "大きい"},
        {",", 0, ","},
        {"strong", 50, "強い"},
        {"and", 90, "そして"},
        {"fast", 50, "速い"},
        {".", 1, "。"}},
       "大きい,強いそして速い",
       "50"},
      {"singing and dancing",
       {{"singing", 35, "を歌w%5いる"}, {"and", 90, "そして"}, {"dancing", 35, "を踊r%5いる"}, {".", 1, "。"}},
       "を歌w%5いるそして踊r%5いる",
       "35"},
      {"in and out of", {{"in", 70, "の中に"}, {"and", 90, "そして"}, {"out of", 70, "から"}, {".", 1, "。"}},
       "の中にそしてから", "70"},
      {"with bread and butter.",
       {{"with", 70, "と"}, {"bread", 10, "パン"}, {"and", 90, "そして"}, {"butter", 10, "バター"}, {".", 1, "。"}},
       "パンそしてバターと",
       "60"},
  };
  RunCases(*this, cases, JoinModifiers, "sub57");
}

TEST_F(NounPhrasesTest, CompoundNounsTitlesAndDemonstratives) {
  const std::vector<Case> cases = {
      {"this book", {{"this", 10, "これ"}, {"book", 10, "本"}, {".", 1, "。"}}, "この本", "10"},
      {"that city", {{"that", 10, "あれ"}, {"city", 15, "都市"}, {".", 1, "。"}}, "あの都市", "15"},
      {"book shelf unit",
       {{"book", 10, "本"}, {"shelf", 10, "棚"}, {"unit", 10, "単位"}, {".", 1, "。"}},
       "本棚単位",
       "10"},
      // A word still in Latin letters keeps a blank between the parts.
      {"New York", {{"New", 19, "New"}, {"York", 19, "York"}, {".", 1, "。"}}, "New　York", "19"},
      // "that" after a noun is not part of the compound.
      {"the book that", {{"book", 10, "本"}, {"that", 10, "あれ"}, {"came", 30, "来x%6"}, {".", 1, "。"}},
       "本/あれ/来x%6", "10 10 30"},
      // "no" starts a new phrase.
      {"money no", {{"money", 10, "お金"}, {"no", 10, "いいえ"}, {".", 1, "。"}}, "お金/いいえ", "10 10"},
      {"Mr. Smith", {{"Mr.", 89, "さん"}, {"Smith", 19, "スミス"}, {".", 1, "。"}}, "スミスさん", "19"},
      {"a sleeping baby",
       {{"a", 80, " "}, {"sleeping", 35, "を眠r%5いる"}, {"baby", 11, "赤ちゃん"}, {".", 1, "。"}},
       " 眠r%5いる赤ちゃん",
       "11"},
      {"noon and", {{"noon", 10, "正午"}, {"p.m", 16, "午後"}, {".", 1, "。"}}, "午後正午", "10"},
  };
  RunCases(*this, cases, JoinModifiers, "sub57");
}

TEST_F(NounPhrasesTest, ThatAfterAThatClauseVerbIsNoDemonstrative) {
  // "I know that man": the verb with ?T makes "that" a conjunction word and
  // the compound rule leaves it alone.
  Clause({{"know", 30, "を?T知っていx%3"}, {"that", 10, "あれ"}, {"man", 11, "男"}, {".", 1, "。"}});
  JoinModifiers(e);
  EXPECT_EQ(Japanese(), "を?T知っていx%3//男");
  EXPECT_EQ(Classes(), "30 29 11");
}

TEST_F(NounPhrasesTest, AttributeAdjectivesPossessivesAndQuantities) {
  const std::vector<Case> cases = {
      {"a lot of books", {{"a lot of", 55, "たくさんの"}, {"books", 10, "本&"}, {".", 1, "。"}}, "たくさんの本&", "10"},
      {"big dog", {{"big", 50, "大きい"}, {"dog", 12, "犬"}, {".", 1, "。"}}, "大きい犬", "12"},
      {"real story", {{"real", 52, "本当"}, {"story", 10, "話"}, {".", 1, "。"}}, "本当の話", "10"},
      {"quiet room", {{"quiet", 53, "静か"}, {"room", 15, "部屋"}, {".", 1, "。"}}, "静かな部屋", "15"},
      {"big quiet room",
       {{"big", 50, "大きい"}, {"quiet", 53, "静か"}, {"room", 15, "部屋"}, {".", 1, "。"}},
       "大きい静かな部屋",
       "15"},
      {"very big dog",
       {{"very", 61, "とても"}, {"big", 50, "大きい"}, {"dog", 12, "犬"}, {".", 1, "。"}},
       "とても大きい犬",
       "12"},
      // An adjective does not reach over a determiner.
      {"same the", {{"same", 55, "同じ"}, {"the", 10, "その"}, {".", 1, "。"}}, "同じ/その", "55 10"},
      {"John's book", {{"John", 19, "ジョン"}, {"'s", 65, "の"}, {"book", 10, "本"}, {".", 1, "。"}}, "ジョンの本", "10"},
      {"John's.", {{"John", 19, "ジョン"}, {"'s", 65, "の"}, {".", 1, "。"}}, "ジョンの", "55"},
      {"about people", {{"about", 63, "ほど"}, {"people", 11, "人々"}, {".", 1, "。"}}, "人々ほど", "11"},
      {"on May.", {{"on", 70, "の上に"}, {"May", 16, "5月"}, {".", 1, "。"}}, "5月に", "60"},
      {"at noon.", {{"at", 70, "で"}, {"noon", 16, "正午"}, {".", 1, "。"}}, "正午で", "60"},
  };
  RunCases(*this, cases, JoinModifiers, "sub57");

  // The quantity word's own token is hidden behind a blank.
  Clause(cases[9].words);
  JoinModifiers(e);
  EXPECT_EQ(U8(FirstTokenOf(s, 0)), " about");
  EXPECT_EQ(U8(FirstNonBlankToken(s, 0)), "people");
}

TEST_F(NounPhrasesTest, AdjectiveWithGapDoesNotAttach) {
  Clause({{"big", 50, "大きい"}, {"dog", 12, "犬"}, {".", 1, "。"}});
  s.Words[1].WordFirst = 2;  // a dropped token lies between
  s.Words[1].WordEnd = 3;
  s.Words[2].WordFirst = 3;
  s.Words[2].WordEnd = 4;
  JoinModifiers(e);
  EXPECT_EQ(Japanese(), "大きい/犬");
}

// --- BuildNounPhrases --------------------------------------------------------------------

TEST_F(NounPhrasesTest, DeterminersBuildNounPhrases) {
  const std::vector<Case> cases = {
      {"the book", {{"the", 80, " "}, {"book", 10, "本"}, {".", 1, "。"}}, " 本", "10"},
      {"my old car", {{"my", 80, "私の"}, {"old", 50, "古い"}, {"car", 10, "車"}, {".", 1, "。"}}, "私の古い車", "10"},
      // A participle before a noun: an attribute.
      {"the broken window",
       {{"the", 80, " "}, {"broken", 33, "壊れた"}, {"window", 10, "窓"}, {".", 1, "。"}},
       " 壊れた窓",
       "10"},
      // A participle at the end of the phrase: "the injured" are people.
      {"the injured were",
       {{"the", 80, " "}, {"injured", 33, "を傷つけx%8れた"}, {"were", 31, "であr%6"}, {".", 1, "。"}},
       " 傷つけx%8れたもの/であr%6",
       "10 31"},
      {"the running", {{"the", 80, " "}, {"running", 35, "走r%5いる"}, {".", 1, "。"}}, " /走r%5いる", "55 35"},
  };
  RunCases(*this, cases, BuildNounPhrases, "meishi");
}

TEST_F(NounPhrasesTest, WhatClauseAfterAPrepositionIsOneNoun) {
  Clause({{"about", 70, "について"},
          {"what", 28, "何"},
          {"he", 20, "彼"},
          {"said", 30, "と?T言w%6"},
          {".", 1, "。"}});
  BuildNounPhrases(e);
  EXPECT_EQ(Classes(), "70 10");
  EXPECT_EQ(Japanese(), "について/彼が?T言w%6もの");
  EXPECT_EQ(Realized(1), "彼が言ったもの");
  EXPECT_EQ(English(1), "what he said");

  // In a question the rule does not apply.
  Clause({{"about", 70, "について"}, {"what", 28, "何"}, {"he", 20, "彼"}, {"said", 30, "と?T言w%6"}, {"?", 1, "？"}}, 2);
  BuildNounPhrases(e);
  EXPECT_EQ(Classes(), "70 28 20 30");

  // After a verb, "what" and "who" are question words.
  Clause({{"know", 30, "を知っていx%3"}, {"who", 28, "だれ"}, {".", 1, "。"}});
  BuildNounPhrases(e);
  EXPECT_EQ(Japanese(), "を知っていx%3/誰");
}

TEST_F(NounPhrasesTest, NounListsAndCoordination) {
  const std::vector<Case> cases = {
      {"apples, pears and plums",
       {{"apples", 10, "りんご"},
        {",", 0, ","},
        {"pears", 10, "梨"},
        {"and", 90, "そして"},
        {"plums", 10, "すもも"},
        {".", 1, "。"}},
       "りんご,梨そしてすもも",
       "10"},
      {"apples, pears, and plums",
       {{"apples", 10, "りんご"},
        {",", 0, ","},
        {"pears", 10, "梨"},
        {",", 0, ","},
        {"and", 90, "そして"},
        {"plums", 10, "すもも"},
        {".", 1, "。"}},
       "りんご,梨,そしてすもも",
       "10"},
      {"a, b, c and d",
       {{"a", 10, "A"}, {",", 0, ","}, {"b", 10, "B"}, {",", 0, ","}, {"c", 10, "C"}, {"and", 90, "そして"}, {"d", 11, "D"},
        {".", 1, "。"}},
       "A,B,CそしてD",
       "11"},
      {"John and Mary", {{"John", 19, "ジョン"}, {"and", 90, "そして"}, {"Mary", 19, "メアリー"}, {".", 1, "。"}},
       "ジョンそしてメアリー", "19"},
      {"both John and Mary",
       {{"both", 94, "両方"}, {"John", 19, "ジョン"}, {"and", 90, "そして"}, {"Mary", 19, "メアリー"}, {".", 1, "。"}},
       "ジョンそしてメアリー両方",
       "19"},
      // "and" between a noun and a verb joins nothing.
      {"John and came", {{"John", 19, "ジョン"}, {"and", 90, "そして"}, {"came", 30, "来x%6"}, {".", 1, "。"}},
       "ジョン/そして/来x%6", "19 90 30"},
  };
  RunCases(*this, cases, BuildNounPhrases, "meishi");

  // Different verb roles keep the two nouns apart.
  Clause({{"John", 19, "ジョン"}, {"and", 90, "そして"}, {"Mary", 19, "メアリー"}, {".", 1, "。"}});
  s.Words[0].WordRoleMark = 1;
  s.Words[2].WordRoleMark = 2;
  BuildNounPhrases(e);
  EXPECT_EQ(Japanese(), "ジョン/そして/メアリー");
}

TEST_F(NounPhrasesTest, QuestionThatStartsWithAVerb) {
  Clause({{"Is", 31, "であr%3"}, {"this", 10, "これ"}, {"a pen", 10, " ペン"}, {"?", 1, "？"}}, 2);
  BuildNounPhrases(e);
  EXPECT_EQ(Japanese(), "であr%3/これは ペン");
  EXPECT_EQ(Classes(), "31 10");

  // The same words in a statement get no は.
  Clause({{"Is", 31, "であr%3"}, {"this", 10, "これ"}, {".", 1, "。"}}, 1);
  BuildNounPhrases(e);
  EXPECT_EQ(Japanese(), "であr%3/これ");
}

TEST_F(NounPhrasesTest, SmallVerbAndComplementMerges) {
  const std::vector<Case> cases = {
      {"to go", {{"to", 73, "こと"}, {"go", 30, "行K%3"}, {".", 1, "。"}}, "行K%3こと", "36"},
      {"he lives in.", {{"lives", 30, "住m%3"}, {"in", 70, "で"}, {".", 1, "。"}}, "住m%3/", "30 60"},
      {"know when", {{"know", 30, "を?Q知っていx%3"}, {"when", 93, "いつ"}, {".", 1, "。"}}, "を?Q知っていx%3/いつ", "30 93"},
      {"came when", {{"came", 30, "来x%6"}, {"when", 93, "いつ"}, {"he", 20, "彼"}, {".", 1, "。"}},
       "来x%6/時/彼", "30 93 20"},
      {"old enough", {{"old", 50, "古い"}, {"enough", 62, "十分"}, {".", 1, "。"}}, "十分古い", "50"},
      {"idiom", {{"be", 41, "であr"}, {"made", 43, "作r"}, {".", 1, "。"}}, "であr/作r", "31 30"},
      {"can.", {{"can", 40, "ことができる"}, {".", 1, "。"}}, "ことができる", "30"},
      {"is a teacher John", {{"is", 31, "であr%3"}, {"teacher", 11, "先生"}, {"John", 19, "ジョン"}, {".", 1, "。"}},
       "であr%3/先生ジョン", "31 19"},
      {", and go", {{",", 0, ","}, {"and", 90, "そして"}, {"go", 30, "行K%3"}, {".", 1, "。"}}, ",そして/行K%3", "92 30"},
      {"can swimming", {{"can", 40, "ことができる"}, {"swimming", 35, "泳g%5いる"}, {".", 1, "。"}},
       "泳g%3ことことができる", "30"},
  };
  RunCases(*this, cases, BuildNounPhrases, "meishi");
}

TEST_F(NounPhrasesTest, AdverbsAndAdjectivesGoIntoTheVerb) {
  // "came late.": the adjective after the verb becomes its adverb.
  Clause({{"came", 30, "来x%6"}, {"late", 50, "遅い"}, {".", 1, "。"}});
  BuildNounPhrases(e);
  EXPECT_EQ(s.RangeEnd, 1);
  EXPECT_EQ(Classes(), "30");
  EXPECT_EQ(Realized(0), "遅く来た");

  // An adjective with no adverbial form after a verb that governs と keeps the
  // と ("feel tired": 疲れたと感じる); one with a form of its own takes it. The
  // verb's own leading と is left for the clause to drop later.
  Clause({{"feel", 30, "と?k?T感じx%3"}, {"tired", 55, "疲れた"}, {".", 1, "。"}});
  BuildNounPhrases(e);
  EXPECT_EQ(Classes(), "30");
  EXPECT_EQ(Realized(0), "と疲れたと感じる");
  Clause({{"feel", 30, "と?k?T感じx%3"}, {"happy", 53, "幸せ"}, {".", 1, "。"}});
  BuildNounPhrases(e);
  EXPECT_EQ(Realized(0), "と幸せに感じる");

  // "often goes": the adverb stands before the verb in one word.
  Clause({{"often", 60, "よく"}, {"goes", 30, "行K%3"}, {".", 1, "。"}});
  BuildNounPhrases(e);
  EXPECT_EQ(Classes(), "30");
  EXPECT_EQ(Realized(0), "よく行く");

  // A negated pronoun before the verb turns the verb negative.
  Clause({{"nobody", 11, "誰も??(否定)"}, {"came", 30, "来x%6"}, {".", 1, "。"}});
  BuildNounPhrases(e);
  EXPECT_EQ(Japanese(), "誰も??/来x%7なかった");
}

// --- Range limits and robustness ------------------------------------------------

TEST_F(NounPhrasesTest, StepsStayInsideTheClauseRange) {
  // The preposition before RangeStart belongs to the clause before.
  Clause({{"on", 70, "に"}, {"May", 16, "5月"}, {".", 1, "。"}});
  s.RangeStart = 1;
  JoinModifiers(e);
  BuildNounPhrases(e);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "に");
  EXPECT_EQ(U8(s.Words[1].WordJapanese), "5月");
  EXPECT_EQ(s.RangeEnd, 2);

  // A number after the clause's last word is not counted.
  Clause({{"three", 56, "三"}, {".", 1, "。"}, {"apples", 10, "りんご"}});
  s.LastWord = 2;
  s.RangeEnd = 1;
  BuildNumbersAndDates(e);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "三");
  EXPECT_EQ(U8(s.Words[2].WordJapanese), "りんご");
}

TEST_F(NounPhrasesTest, RandomTablesNeverBreakTheRange) {
  const int classes[] = {0, 1, 10, 11, 12, 14, 16, 19, 20, 25, 28, 30, 31, 33, 35, 40, 41, 43,
                         50, 52, 53, 55, 56, 57, 60, 61, 62, 63, 65, 70, 80, 89, 90, 93, 94};
  const char* japanese[] = {"", ",", "本＠冊", "?u年", "5月", "12", "1999", "$5", "これ", "大きい",
                            "を?T知っていx%3", "(否定)", "そして", "?>の", "＠"};
  const char* tokens[] = {"at", "in", "on", "and", "of", "the", "5th", "1st", "long", "wide", "that",
                          "what", "to", "both", "'s", "no", ",", "May", "2003", "when"};
  std::mt19937 rng(6);
  for (int round = 0; round < 400; ++round) {
    const int n = 2 + static_cast<int>(rng() % 12);
    std::vector<Wd> words;
    for (int i = 0; i < n; ++i) {
      words.push_back({tokens[rng() % std::size(tokens)], classes[rng() % std::size(classes)],
                       japanese[rng() % std::size(japanese)], static_cast<int>(rng() % 9)});
    }
    words.push_back({".", 1, "。"});
    Clause(words, static_cast<int16_t>(rng() % 3));
    BuildNumbersAndDates(e);
    JoinModifiers(e);
    BuildNounPhrases(e);
    ASSERT_GE(s.RangeEnd, s.RangeStart) << round;
    ASSERT_EQ(s.RangeEnd, s.LastWord) << round;
    for (int i = s.RangeStart + 1; i <= s.RangeEnd; ++i)
      ASSERT_LE(s.Words[i - 1].WordEnd, s.Words[i].WordFirst + 1) << round << " slot " << i;
  }
}

}  // namespace
}  // namespace kotobi

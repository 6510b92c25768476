/*
 * Checks the English front-end passes, WordRulesPass and ClosingPass. Some cases take real
 * sentences through EnglishTokenScan and the small dictionary kFixture; others use tables filled
 * by hand. The helpers keep the front end's order: scan, PruneReadings, the word rules,
 * PruneReadings again, then the closing rules. A last case runs EnglishFrontEnd under
 * kOtherLanguage to show which rules depend on the language. The fixture is shared by the cases of
 * a test, and each helper call rescans or refills the table.
 */
#include "english/front_end_passes.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_tool.h"
#include "dictionary/pruning.h"
#include "english/english_analysis.h"
#include "english/english_front_end.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Classes;
using testing::Fill;
using testing::Japanese;
using testing::U16;
using testing::U8;
using testing::W;

// Each line is a headword, a tab and its entry; only the headwords the sentences use are present,
// and the expectations echo their Japanese, e.g. "book" gives 本.
constexpr const char* kFixture =
    "a\t8080\n"
    "the\t8080\n"
    "on\tの上に70\tに14+16+70\n"
    "in\tで70\n"
    "of\tの70\n"
    "May\t5月16\n"
    "I\t私20\n"
    "he\t彼20\n"
    "know\tを?T知r930\n"
    "go\t行K130\n"
    "came\t来K230\n"
    "stay\t滞在S930\n"
    "is\tであr131\n"
    "ill\t病気53\n"
    "that\tあれ10\n"
    "book\t本10\n"
    "man\t男11\n"
    "teacher\t先生11\n"
    "as\tように｜として93\n"
    "big\t?e大きい50\n"
    "soon\t?e早く60\n"
    "better\tより良い50\n"
    "and\tそして90\n"
    ",\t,00\n"
    ".\t。02\n";

// EnglishFixture supplies the table s, the pass context e, lookup and Open.
class FrontEndPassesTest : public ::testing::Test, protected testing::EnglishFixture {
 protected:
  FrontEndPassesTest() {
    Open(kBasicDictionary, kFixture);
    // Inflection rules and the English language setting are both needed for the ordinal, date and
    // "that" rules; the last test removes both and those rules no longer fire.
    c.inflection = &rules;
    s.CurrentLanguage = kEnglish;
  }

  // Token scan, the first clean-up and the word rules, as the front end
  // runs them before the verb groups.
  void WordRules(const std::string& sentence) {
    EnglishTokenScan(c, U16(sentence));
    // The first clean-up comes before the word rules, as in the front end, so the rules see pruned
    // readings.
    PruneReadings(s, false);
    WordRulesPass(e);
  }
  // The same, then the closing rules (the verb and noun/verb passes in
  // between leave these sentences alone).
  void ThroughClosing(const std::string& sentence) {
    WordRules(sentence);
    PruneReadings(s, false);
    ClosingPass(e);
  }

  // A reference to the base's lookup; the base is built before this member, so the binding is to a
  // live object.
  LookupContext& c = lookup;
  EnglishInflectionRules rules;
};

TEST_F(FrontEndPassesTest, DaysOfTheMonthAndYears) {
  struct Case {
    const char* sentence;
    const char* japanese;
    const char* classes;
  };
  // The day must be a possible day of a month: "5th" before "of May" becomes 5日 with "on" reduced
  // to に, while "40th" stays an ordinal 40番目 and "on" keeps の上に.
  const Case cases[] = {
      {"on the 5th of May.", "に/ /5日/の/5月/。", "70 80 14 70 16 2"},
      {"on May 5th.", "に/5月/5日/。", "70 16 14 2"},
      // Not a day of a month.
      {"on the 40th of May.", "の上に/ /40番目/の/5月/。", "70 80 52 70 16 2"},
      {"the 5th book.", " /5番目/本/。", "80 52 10 2"},
      // Years from 1801 to 2049 after "in".
      {"in 1999.", "に/1999年/。", "70 14 2"},
      {"in 2049.", "に/2049年/。", "70 14 2"},
      {"in 1750.", "で/1750/。", "70 56 2"},
      {"in 1800.", "で/1800/。", "70 56 2"},
      {"in 2050.", "で/2050/。", "70 56 2"},
  };
  for (const Case& k : cases) {
    WordRules(k.sentence);
    EXPECT_EQ(Japanese(s), k.japanese) << k.sentence;
    EXPECT_EQ(Classes(s), k.classes) << k.sentence;
  }
}

TEST_F(FrontEndPassesTest, RepeatedComparativeBecomesOneGraduallyWord) {
  WordRules("bigger and bigger.");
  EXPECT_EQ(Japanese(s), "だんだん?e大きく/。");
  // The joined word takes the class of its last part.
  EXPECT_EQ(Classes(s), "50 2");
  // The three tokens "bigger", "and", "bigger" become one word spanning tokens 0 to 3, with no
  // flag set.
  EXPECT_EQ(s.Words[0].WordFirst, 0);
  EXPECT_EQ(s.Words[0].WordEnd, 3);
  EXPECT_EQ(s.Words[0].WordFlags, 0);
}

TEST_F(FrontEndPassesTest, TheSoonerTheBetter) {
  WordRules("the sooner, the better.");
  EXPECT_EQ(Japanese(s), " より?e早く/,/ より良く/。");
  EXPECT_EQ(Classes(s), "60 0 60 2");
  // Tokens are the0 sooner1 ,2 the3 better4 .5; both halves carry flag 4, and word 2 spans "the
  // better", tokens 3 to 5.
  EXPECT_EQ(s.Words[0].WordFlags, 4);
  EXPECT_EQ(s.Words[2].WordFlags, 4);
  EXPECT_EQ(s.Words[2].WordFirst, 3);
  EXPECT_EQ(s.Words[2].WordEnd, 5);

  // A comparative after "the" without its second half is no comparative.
  WordRules("the bigger book.");
  EXPECT_EQ(Japanese(s), " /より?e大きい/本/。");
  // Without the second half flag 4 stays clear and the adjective keeps class 50.
  EXPECT_EQ(s.Words[1].WordFlags, 0);
}

TEST_F(FrontEndPassesTest, ThatAfterAVerbTakingAClause) {
  WordRules("I know that he goes.");
  // The word rules empty the Japanese of "that" (the "//") and give it class 29, while "goes",
  // word 4, gets flag 8.
  EXPECT_EQ(Japanese(s), "私/を?T知r//彼/行K/。");
  EXPECT_EQ(Classes(s), "20 30 29 20 30 2");
  EXPECT_EQ(s.Words[4].WordFlags, 8);
  // The closing rules read it as the conjunction again.
  PruneReadings(s, false);
  ClosingPass(e);
  EXPECT_EQ(U8(s.Words[2].WordJapanese), "(接)");
  EXPECT_EQ(s.Words[2].WordClass, 29);
}

TEST_F(FrontEndPassesTest, ThatAsDemonstrativeOrRelativeAndAsWithOrWithoutAClause) {
  struct Case {
    const char* sentence;
    int slot;
    const char* japanese;
    int cls;
  };
  // Slot picks the word to check, e.g. 2 for "that" after "the man", 0 for a leading "as".
  const Case cases[] = {
      {"that book.", 0, "あの", 55},
      {"the man that came.", 2, "(関)", 29},
      {"the book that he came.", 2, "(関)", 29},
      {"as a teacher.", 0, "として", 93},
      {"as he is ill.", 0, "ので", 93},
      {"I stay as he is ill.", 2, "ので", 93},
  };
  for (const Case& k : cases) {
    ThroughClosing(k.sentence);
    EXPECT_EQ(U8(s.Words[k.slot].WordJapanese), k.japanese) << k.sentence;
    EXPECT_EQ(s.Words[k.slot].WordClass, k.cls) << k.sentence;
  }
}

// The local word rules on tables as the lookup leaves them.
TEST_F(FrontEndPassesTest, WordRulesOnPreparedTables) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* japanese;
    const char* classes;
  };
  const Case cases[] = {
      {"X(Y) before an object", {"open", "the", "door"},
       {{0, 1, 30, "を開けx(開k)"}, {1, 2, 80, " "}, {2, 3, 10, "ドア"}}, "を開けx/ /ドア", "30 80 10"},
      {"X(Y) without an object", {"door", "opens", "."},
       {{0, 1, 10, "ドア"}, {1, 2, 30, "を開けx(開k)"}, {2, 3, 2, "。"}}, "ドア/開k/。", "10 30 2"},
      {"a negation mark is no alternative", {"don't", "."},
       {{0, 1, 30, "しない(否定)"}, {1, 2, 2, "。"}}, "しない(否定)/。", "30 2"},
      {"X(Y)c before a pronoun", {"see", "him"}, {{0, 1, 30, "見(に会w)x"}, {1, 2, 21, "彼"}}, "見x/彼", "30 21"},
      {"X(Y)c before a name", {"see", "John"}, {{0, 1, 30, "見(に会w)x"}, {1, 2, 19, "John"}}, "に会w/John",
       "30 19"},
      {"only between a modal and a verb", {"I", "can", "only", "swim"},
       {{0, 1, 20, "私"}, {1, 2, 40, "ことができる"}, {2, 3, 61, "ただ"}, {2, 3, 60, "だけ"}, {3, 4, 30, "泳g"}},
       "私/ことができる/単に/泳g", "20 40 60 30"},
      {"cannot be", {"cannot", "be", "a"}, {{0, 1, 40, "ことができない"}, {1, 2, 31, "であr"}, {2, 3, 80, " "}},
       "筈がない/であr/ ", "40 31 80"},
      {"causative make", {"make", "him", "go"}, {{0, 1, 30, "を作r"}, {1, 2, 21, "彼"}, {2, 3, 30, "行K"}},
       "をさせx/彼/行K", "30 21 30"},
      {"where after a verb", {"know", "where"}, {{0, 1, 30, "を?T知r"}, {1, 2, 28, "どこ"}}, "を?T知r/ところ",
       "30 28"},
      {"where after a ?w verb", {"ask", "where"}, {{0, 1, 30, "を?w尋ねx"}, {1, 2, 28, "どこ"}}, "を?w尋ねx/どこ",
       "30 28"},
      {"adverb between commas", {"x", ",", "however", ",", "y"},
       {{0, 1, 10, "x"}, {1, 2, 0, ","}, {2, 3, 60, "しかし"}, {3, 4, 0, ","}, {4, 5, 10, "y"}}, "x/しかし/y",
       "10 60 10"},
      {"who after a person and a comma", {"John", ",", "who"},
       {{0, 1, 19, "John"}, {1, 2, 0, ","}, {2, 3, 28, "誰"}}, "John/,/(関)", "19 0 29"},
      {"wrapper with a verb", {"in", "order", "to", "read"}, {{0, 3, 74, "%3ために"}, {3, 4, 30, "を読m"}},
       "読m%3ために", "36"},
      {"wrapper: a verb reading behind another reading", {"in", "order", "to", "read"},
       {{0, 3, 74, "%3ために"}, {3, 4, 10, "読書"}, {3, 4, 30, "を読m"}}, "読m%3ために", "36"},
      {"wrapper without a verb after it", {"in", "order", "to", "book"},
       {{0, 3, 74, "%3ために"}, {3, 4, 10, "本"}}, "%3ために/本", "74 10"},
  };
  // Fill replaces the table for each case, so the word rules see only that case's readings.
  for (const Case& k : cases) {
    Fill(s, k.tokens, k.words);
    WordRulesPass(e);
    EXPECT_EQ(Japanese(s), k.japanese) << k.name;
    EXPECT_EQ(Classes(s), k.classes) << k.name;
  }
}

TEST_F(FrontEndPassesTest, ClosingRulesOnPreparedTables) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* japanese;
    const char* classes;
  };
  const Case cases[] = {
      {"the injured came", {"the", "injured", "came", "."},
       {{0, 1, 80, " "}, {1, 2, 55, "を傷つけx%8れた"}, {2, 3, 30, "来K"}, {3, 4, 2, "。"}},
       " /を傷つけx%8れたもの/来K/。", "80 10 30 2"},
      {"the bigger the better", {"the", "bigger", "the", "better"},
       {{0, 1, 80, " "}, {1, 2, 50, "より?e大きい", "", 2}, {2, 3, 80, " "}, {3, 4, 50, "より良い", "", 2}},
       " /より?e大きく/ /より良く", "80 60 80 60"},
      {"to before a verb", {"to", "go"}, {{0, 1, 73, "こと"}, {0, 1, 70, "に"}, {1, 2, 30, "行K"}}, "行Kこと",
       "36"},
      {"to before a noun", {"to", "school"}, {{0, 1, 73, "こと"}, {0, 1, 70, "に"}, {1, 2, 15, "学校"}},
       "こと/に/学校", "73 70 15"},
      {"a reading marked = is chosen", {"x", "y"}, {{0, 1, 10, "エックス", "="}, {0, 1, 10, "バツ"}, {1, 2, 10, "y"}},
       "エックス/y", "10 10"},
      {"noun before of", {"cup", "of", "tea"}, {{0, 1, 10, "カップ"}, {1, 2, 70, "で"}, {2, 3, 10, "茶"}},
       "カップ/の/茶", "10 70 10"},
      {"date with of, comma and year", {"on", "5th", "of", "May", ",", "1999", "."},
       {{0, 1, 70, "の上に"}, {1, 2, 52, "5番目"}, {2, 3, 70, "の"}, {3, 4, 16, "5月"}, {4, 5, 0, ","},
        {5, 6, 56, "1999"}, {6, 7, 2, "。"}},
       "に/1999年5月5日/。", "70 16 2"},
      {"date with of and no year", {"5th", "of", "May", "."},
       {{0, 1, 52, "5番目"}, {1, 2, 70, "の"}, {2, 3, 16, "5月"}, {3, 4, 2, "。"}}, "5月5日/。", "16 2"},
  };
  for (const Case& k : cases) {
    Fill(s, k.tokens, k.words);
    // The clean-up before the closing rules leaves a true cover count.
    for (int t = 0; t < kTokenSlots; ++t) s.TokenCover[t] = 0;
    // Only words below LastWord are counted; in "to before a verb" token 0 is covered by both こと
    // and に, so it ends at 2.
    for (int w = 0; w < s.LastWord; ++w)
      for (int t = s.Words[w].WordFirst; t < s.Words[w].WordEnd; ++t) ++s.TokenCover[t];
    // The closing rules run alone here, without the word rules before them.
    ClosingPass(e);
    EXPECT_EQ(Japanese(s), k.japanese) << k.name;
    EXPECT_EQ(Classes(s), k.classes) << k.name;
  }
}

TEST_F(FrontEndPassesTest, TheLanguageOtherOnlyGivesVerbsThePresentEnding) {
  // With no inflection rules and a language other than English, "5th" stays class 19, both
  // readings of "on" survive as two words of class 70, and "that" stays あれ.
  s.CurrentLanguage = kOtherLanguage;
  c.inflection = nullptr;
  EnglishFrontEnd(e, u"on the 5th of May I know that book.");
  // No ordinal, date, "that" or inflection rule: the verb only gains "%3".
  EXPECT_EQ(Japanese(s), "の上に/に/ /5th/の/5月/私/を?T知r%3/あれ/本/。");
  EXPECT_EQ(Classes(s), "70 70 80 19 70 16 20 30 10 10 2");
}

}  // namespace
}  // namespace kotobi

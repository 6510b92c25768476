#include "japanese/realize.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

class RealizeTest : public ::testing::Test {
 protected:
  std::string Realize(const char* text) {
    u16 t = U16(text);
    RealizeJapanese(tables, t, &trace);
    return U8(t);
  }
  const ConjugationTables tables = BuildConjugationTables();
  Trace trace;
};

TEST_F(RealizeTest, VerbCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"書k%6", "書いた"},         {"行K%6", "行った"},
      {"食べx%7ない", "食べない"}, {"勉強S%3", "勉強する"},
      {"%3", "する"},              {"%6", "した"},
      {"%3こと", "すること"},      {"書k%5いる", "書いている"},
      {"書k%8れx%3", "書かれる"},  {"書k%8れた", "書かれた"},
      {"勉強S%7なかった", "勉強しなかった"},
      {"書k%2ましょう", "書きましょう"},
      {"書k%0う", "書こう"},       {"書k%2よう", "書こよう"},
      {"来x%5", "来て"},           {"泳g%6", "泳いだ"},
      {"読m%6", "読んだ"},         {"会w%3", "会う"},
      {"行k%3と言w%6", "行くと言った"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Realize(in), out) << in;
}

TEST_F(RealizeTest, CopulaAndAdjectives) {
  const std::pair<const char*, const char*> cases[] = {
      {"学生であr%5いる", "学生である"},     {"学生であr%7ない", "学生でない"},
      {"学生であr%3", "学生である"},         {"高い??であr%3", "高い"},
      {"高い??であr%6", "高かった"},         {"高い??であr%7ない", "高くない"},
      {"高いであr%6", "高かった"},           {"高いであr%3", "高い"},
      {"あr%7ない", "ない"},                 {"本があr%7なかった", "本がなかった"},
      {"泳g%7ないことができる", "泳ぐことができない"},
      {"泳g%7ないことができた", "泳ぐことができなかった"},
      {"大きい??!!", "大きい??"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Realize(in), out) << in;
}

TEST_F(RealizeTest, PercentSignsThatAreNoCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"50%", "50％"},           {"a%b", "a％b"},
      {"書h%3", "書h％3"},       {"書k%x", "書こx"},
      {"%a書k%3", "%a書k%3"},    // a text opening with "%" and a letter stays
      {"書k%", "書k％"},         {"", ""},
      {"本", "本"},              {"%%%", "%%%"},
      {"z%%3", "z％％3"},       {"x%%3", "よ％3"},  // x is a row letter
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Realize(in), out) << in;
}

TEST_F(RealizeTest, TraceLabelsAnAdjectivePredicateOutsideThePresent) {
  trace.DebugMode = true;
  trace.PassLabels = true;
  Realize("高い??であr%3");
  EXPECT_EQ(U8(trace.text), "");
  Realize("高い??であr%6");
  EXPECT_EQ(U8(trace.text), "cnv i\n");
}

// Marks that no rule placed are settled when a sentence is realized: a lost
// code's row letter gets its plain form, a stray code goes, an unplaced
// negation negates the final predicate, a question keeps one か, and a
// copula after a verbal or adjectival predicate goes. Text that only looks
// like a mark (a percent sign after a number, a letter of a name) stays.
TEST_F(RealizeTest, LeftoverMarksSettle) {
  const std::pair<const char*, const char*> cases[] = {
      {"私は行Kだろうか？", "私は行くだろうか？"},
      {"あなたは何Sか？", "あなたは何するか？"},
      {"猫はであr2寝た。", "猫はであり寝た。"},
      {"それはA4の紙。", "それはA4の紙。"},
      {"それは50％である。", "それは50％である。"},
      {"それは％3安い。", "それは安い。"},
      {"私のSサイズとCDとAクラス。", "私のSサイズとCDとAクラス。"},
      {"彼は学生である(否定)。", "彼は学生ではない。"},
      {"(否定)彼は話したかった。", "彼は話したくなかった。"},
      {"誰も話s%2たかった{否定}。", "誰も話したくなかった。"},
      {"誰も来x%6(否定)。", "誰も来なかった。"},
      {"(否定)彼は書k%3か？", "彼は書かないか？"},
      {"誰も来た(否定)。", "誰も来た。"},
      {"これは何であるかか？", "これは何であるか？"},
      {"彼はばかか？", "彼はばかか？"},
      {"トムは怒っているである。", "トムは怒っている。"},
      {"トムは怒っているであった。", "トムは怒っていた。"},
      {"それは古くである。", "それは古い。"},
      {"それは古くであった。", "それは古かった。"},
  };
  for (const auto& [in, out] : cases) {
    u16 t = U16(in);
    RealizeSentence(tables, t, &trace);
    EXPECT_EQ(U8(t), out) << in;
  }
  trace.DebugMode = true;
  trace.PassLabels = true;
  u16 t = U16("これは何であるかか？");
  RealizeSentence(tables, t, &trace);
  EXPECT_EQ(U8(trace.text), "mark fallback question\n");
}

TEST(ConjugationTablesTest, RowsAndTenseTable) {
  const ConjugationTables t = BuildConjugationTables();
  EXPECT_EQ(U8(t.RowLetters), "kKstnmrwgdbSxNQ");
  EXPECT_EQ(t.RowNumber(u'k'), 1);
  EXPECT_EQ(t.RowNumber(u'Q'), 15);
  EXPECT_EQ(t.RowNumber(u'h'), 0);
  EXPECT_EQ(U8(t.Cell(u'S', 10)), "しよ");
  EXPECT_EQ(U8(t.Cell(u'N', 6)), "なかった");
  EXPECT_EQ(U8(t.Cell(u'Q', 10)), ",");
  EXPECT_EQ(U8(t.Cell(u'Q', 3)), "");
  EXPECT_EQ(U8(t.TenseNegationTable[kPassiveRow][3]), "%8れなかった");
  EXPECT_EQ(U8(t.TenseNegationTable[kAruRow][1]), "ない");
  EXPECT_EQ(U8(t.EnglishDeterminers), " a an the my your our his their ");
}

}  // namespace
}  // namespace kotobi

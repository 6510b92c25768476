#include "app/chrf.h"

#include <gtest/gtest.h>

#include "app/evaluation.h"
#include "test_support.h"

namespace kotobi {
namespace {

struct ChrfCase {
  const char* name;
  const char* hypothesis;
  const char* reference;
  double expected;
};

// Worked by hand: precision and recall per order n (orders with no n-gram
// on one side are left out of the averages), then 5PR / (4P + R).
TEST(ChrfTest, SentenceScoresMatchHandComputedValues) {
  const ChrfCase cases[] = {
      {"identical", "猫が好きです", "猫が好きです", 1.0},
      {"nothing shared", "犬", "猫", 0.0},
      // n=1: P 2/2, R 2/3; n=2: P 1/1, R 1/2; n>=3: no hypothesis n-grams.
      // P = 1, R = 7/12 -> F = (35/12) / (55/12) = 7/11.
      {"prefix", "ab", "abc", 7.0 / 11.0},
      // Clipped counts: n=1 matches min(4,2) = 2 -> P 1/2, R 1; n=2 matches
      // 1 of 3 -> P 1/3, R 1; n=3,4 have no reference n-grams.
      // P = 5/12, R = 1 -> F = (25/12) / (32/12) = 25/32.
      {"repeated characters are clipped", "aaaa", "aa", 25.0 / 32.0},
      {"white space is removed", "a b\tc", "abc", 1.0},
      {"ideographic space is removed", "猫　です", "猫です", 1.0},
      {"empty hypothesis", "", "abc", 0.0},
      {"empty reference", "abc", "", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ChrfScore(SentenceChrfStatistics(c.hypothesis, c.reference)), c.expected, 1e-12);
  }
}

TEST(ChrfTest, CorpusSumsStatisticsInsteadOfAveragingScores) {
  // "abc"/"abc" and "d"/"e": summed n=1 3 of 4, n=2 2 of 2, n=3 1 of 1
  // (precision = recall) -> (3/4 + 1 + 1) / 3 = 11/12; the mean of the two
  // sentence scores would be 1/2.
  ChrfCorpus corpus;
  corpus.Add("abc", {"abc"});
  corpus.Add("d", {"e"});
  EXPECT_NEAR(corpus.Score(), 11.0 / 12.0, 1e-12);
  EXPECT_EQ(corpus.Statistics().hypothesis[0], 4);
  EXPECT_EQ(corpus.Statistics().matched[0], 3);
}

TEST(ChrfTest, BestReferenceSuppliesTheStatistics) {
  ChrfCorpus corpus;
  corpus.Add("ab", {"xyz", "abc", "ab"});
  EXPECT_NEAR(corpus.Score(), 1.0, 1e-12);
  // Equal scores: the first reference's statistics are kept.
  const ChrfStatistics tie = BestReferenceStatistics("a", {"b", "c"});
  EXPECT_EQ(tie.reference[0], 1);
  EXPECT_EQ(ChrfScore(BestReferenceStatistics("a", {})), 0.0);
}

TEST(ChrfTest, InvalidUtf8CountsByteByByte) {
  // A stray byte is one character of its own and never matches a real one.
  const ChrfStatistics stats = SentenceChrfStatistics("a\xff", "a\xff");
  EXPECT_EQ(stats.hypothesis[0], 2);
  EXPECT_NEAR(ChrfScore(stats), 1.0, 1e-12);
  EXPECT_EQ(SentenceChrfStatistics("\xe7\x8c", "").hypothesis[0], 2);
}

TEST(EvaluationTest, InternalCodes) {
  const std::pair<const char*, bool> cases[] = {
      {"私は学校に行った。", false},
      {"本を読む？", false},
      {"５０％", false},
      {"行く%3", true},
      {"高い?eです", true},
      {"(DEL)本", true},
      {"行か(否定)ない", true},
      {"ITITだ", true},
      {"本&", true},
      {"どうぞ!", true},
      {"何?", false},
      {"?", false},
      // Marks as the realization shows them.
      {"行く％3", true},
      {"行か{否定}ない", true},
      {"本｜書物を読む", true},
      {"私(の)本", true},
      {"来る[ように]", true},
      {"本を読m", true},
      {"彼と話s。", true},
      // Latin words left as written and full-width text are no marks.
      {"Xyzzyは本を読む。", false},
      {"私はEsperantoを話す。", false},
      {"（注）５０％の人", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(HoldsInternalCodes(text), expected) << text;
}

TEST(EvaluationTest, CoverageCountsWordTokensCoveredOnlyByTheFallback) {
  Session s;
  // "Xyzzy reads a book ." : Xyzzy is a fallback, "." is punctuation,
  // "a book" is one phrase word over two tokens, "reads" has a fallback
  // and a dictionary reading side by side.
  testing::Fill(s, {"Xyzzy", "reads", "a", "book", "."},
                {{0, 1, 19, "Xyzzy", "", 0, 2},
                 {1, 2, 19, "reads", "", 0, 2},
                 {1, 2, 30, "読m930", "", 8, 0},
                 {2, 4, 10, "本", "", 0, 0},
                 {4, 5, 19, ".", "", 0, 2}});
  const CoverageCount count = CountCoverage(s);
  EXPECT_EQ(count.wordTokens, 4);
  EXPECT_EQ(count.unknownTokens, 1);
}

TEST(EvaluationTest, EnglishWordsLeftAreRunsOfThreeLettersOrMore) {
  struct Case {
    const char* output;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"私のdreamは飛ぶことである。", {"dream"}},
      // A row letter or an initial is no English word; digits split a run.
      {"私は行Kだろうか？ J・K", {}},
      {"彼女はis not coming。", {"not", "coming"}},
      // An apostrophe inside a run belongs to the word, not one at its edges.
      {"私達hadn'tは 'abc'", {"hadn't", "abc"}},
      {"abc123def", {"abc", "def"}},
      {"", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(EnglishWordsLeft(k.output), k.words) << k.output;

  // The tally counts outputs with any word once, words each time, most
  // frequent first and ties in the order of first appearance.
  EnglishWordsTally tally;
  for (const char* output : {"mathとdream", "数学", "dream dream", "hurry"}) tally.Add(output);
  EXPECT_EQ(tally.OutputsWithEnglish(), 3);
  const std::vector<std::pair<std::string, long>> expected = {{"dream", 3}, {"math", 1}, {"hurry", 1}};
  EXPECT_EQ(tally.MostFrequentFirst(), expected);
}

}  // namespace
}  // namespace kotobi

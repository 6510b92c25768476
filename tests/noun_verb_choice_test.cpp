#include "english/noun_verb_choice.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Classes;
using testing::Fill;
using testing::Japanese;
using testing::U16;
using testing::U8;
using testing::W;

class NounVerbChoiceTest : public ::testing::Test, protected testing::EnglishFixture {
 protected:
  // Fills the table; slots that share a span get their tokens' cover right.
  void Set(const std::vector<std::string>& tokens, const std::vector<W>& words) {
    Fill(s, tokens, words);
    for (int t = 0; t < s.LastToken; ++t) s.TokenCover[t] = 0;
    for (int w = 0; w < s.LastWord; ++w)
      for (int t = s.Words[w].WordFirst; t < s.Words[w].WordEnd; ++t) ++s.TokenCover[t];
  }
  void Run(const std::vector<std::string>& tokens, const std::vector<W>& words) {
    Set(tokens, words);
    ChooseNounOrVerb(e);
  }

  LookupContext& c = lookup;
};

// A token read both ways: the noun first, the verb after it (so the verb is
// the chart's primary candidate), as the dictionary lists the default last.
std::vector<W> Both(int t, const char* noun, const char* verb, int verbFlags = 1, int nounClass = 10) {
  return {{t, t + 1, nounClass, noun}, {t, t + 1, 30, verb, "", verbFlags}};
}

std::vector<W> Join(std::initializer_list<std::vector<W>> parts) {
  std::vector<W> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const W kDot4{4, 5, 2, "。"};

TEST_F(NounVerbChoiceTest, ChartChoosesByContext) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* classes;
    const char* japanese;
  };
  const Case cases[] = {
      // A subject pronoun before the token: the verb.
      {"I use a pen", {"I", "use", "a", "pen", "."},
       Join({{{0, 1, 20, "私"}}, Both(1, "使用", "を使w"), {{2, 3, 80, " "}, {3, 4, 10, "ペン"}, kDot4}}),
       "20 30 80 10 2", "私/を使w/ /ペン/。"},
      // After a determiner: the noun.
      {"the use of it", {"the", "use", "of", "it", "."},
       Join({{{0, 1, 80, " "}}, Both(1, "使用", "を使w"), {{2, 3, 70, "の"}, {3, 4, 20, "それ"}, kDot4}}),
       "80 10 70 20 2", " /使用/の/それ/。"},
      // After a preposition: the noun.
      {"in use", {"he", "is", "in", "use", "."},
       Join({{{0, 1, 20, "彼"}, {1, 2, 31, "であr%3"}, {2, 3, 70, "で"}}, Both(3, "使用", "を使w"), {kDot4}}),
       "20 31 70 10 2", "彼/であr%3/で/使用/。"},
      // let + object + verb.
      {"let him go", {"let", "him", "go", "now", "."},
       Join({{{0, 1, 30, "をさせx", "", 7}, {1, 2, 21, "彼"}}, Both(2, "行き", "行K"), {{3, 4, 60, "今"}, kDot4}}),
       "30 21 30 60 2", "をさせx/彼/行K/今/。"},
      // After a possessive at the end of its noun phrase: the noun, not the
      // adjective ("for my cold").
      {"for my cold", {"for", "my", "cold", "."},
       {{0, 1, 70, "のために"}, {1, 2, 80, "私の"}, {2, 3, 10, "風邪"}, {2, 3, 50, "寒い"}, {3, 4, 2, "。"}},
       "70 80 10 2", "のために/私の/風邪/。"},
      // Before a noun the chart does not take the noun ("my cold hands").
      {"my cold hands", {"my", "cold", "hands", "."},
       {{0, 1, 80, "私の"}, {1, 2, 10, "風邪"}, {1, 2, 50, "寒い"}, {2, 3, 10, "手"}, {3, 4, 2, "。"}},
       "80 10 50 10 2", "私の/風邪/寒い/手/。"},
      // as ... as: the adjective reading between the two "as".
      {"as fast as", {"as", "fast", "as", "he", "."},
       {{0, 1, 61, "同じくらい"}, {1, 2, 50, "速い"}, {1, 2, 30, "断食S", "", 1}, {2, 3, 70, "と"},
        {3, 4, 20, "彼"}, kDot4},
       "61 50 70 20 2", "同じくらい/速い/と/彼/。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run(k.tokens, k.words);
    EXPECT_EQ(Classes(s), k.classes);
    EXPECT_EQ(Japanese(s), k.japanese);
  }
}

TEST_F(NounVerbChoiceTest, ChartLeavesUndecidedReadingsAndCountsCover) {
  // Nothing tells: both readings stay for the later passes.
  Run({"work", "."}, Join({Both(0, "仕事", "働k"), {{1, 2, 2, "。"}}}));
  EXPECT_EQ(Classes(s), "10 30 2");
  // A decided token is covered once afterwards.
  Run({"I", "use", "a", "pen", "."},
      Join({{{0, 1, 20, "私"}}, Both(1, "使用", "を使w"), {{2, 3, 80, " "}, {3, 4, 10, "ペン"}, kDot4}}));
  EXPECT_EQ(s.TokenCover[1], 1);
  EXPECT_EQ(s.RangeEnd, 5);
}

TEST_F(NounVerbChoiceTest, ChartDumpAndHelping) {
  Set({"I", "use", "a", "pen", "."},
      Join({{{0, 1, 20, "私"}}, Both(1, "使用", "を使w"), {{2, 3, 80, " "}, {3, 4, 10, "ペン"}, kDot4}}));
  u16 dump;
  NounVerbChart(e, &dump);
  // Built, then after the state passes: the subject pronoun already made
  // "use" a verb (state 30), after which the right states are 1 and the
  // left states 5.
  EXPECT_EQ(U8(dump),
            "0/00-01 20. 0  0  0 I\n1/01-02 30.10  0  0 use\n2/02-03 80. 0  0  0 a\n3/03-04 10. 0  0  0 pen\n"
            "4/04-05  2. 0  0  0 .\n"
            "0/00-01 20. 0  1  1 I\n1/01-02 30.10 30 30 use\n2/02-03 80. 0  5  5 a\n3/03-04 10. 0  5  5 pen\n"
            "4/04-05  2. 0  5  5 .\n");

  // A verb in the plain present after "helping" becomes a "to" phrase.
  Set({"helping", "build", "."}, {{0, 1, 35, "手伝w"}, {1, 2, 30, "を建てx%3"}, {2, 3, 2, "。"}});
  ChooseNounOrVerb(e);
  EXPECT_EQ(Japanese(s), "手伝w/を建てx%3こと/。");
  EXPECT_EQ(Classes(s), "35 36 2");
}

TEST_F(NounVerbChoiceTest, WordRules) {
  // Verb readings the chart does not rank (its primary is the noun here:
  // the verb comes first) are decided by the word rules.
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* classes;
  };
  const auto verbFirst = [](int t, const char* verb, const char* noun, int flags = 1, const char* nounEntry = "") {
    return std::vector<W>{{t, t + 1, 30, verb, "", flags}, {t, t + 1, 10, noun, nounEntry}};
  };
  const Case cases[] = {
      {"1: before this", {"we", "need", "this", "."},
       Join({{{0, 1, 20, "私達"}}, verbFirst(1, "を必要とS", "必要"), {{2, 3, 10, "これ"}, {3, 4, 2, "。"}}}),
       "20 30 10 2"},
      {"2: first word, past", {"Cooked", "rice", "."},
       Join({verbFirst(0, "を料理S", "料理", 2), {{1, 2, 10, "米"}, {2, 3, 2, "。"}}}), "10 10 2"},
      {"3: first word before a determiner", {"Open", "the", "door", "."},
       Join({verbFirst(0, "を開けx", "開始"), {{1, 2, 80, " "}, {2, 3, 10, "ドア"}, {3, 4, 2, "。"}}}),
       "30 80 10 2"},
      {"5: after who", {"he", "who", "works", "."},
       Join({{{0, 1, 20, "彼"}, {1, 2, 28, "誰"}}, verbFirst(2, "働k", "仕事", 8), {{3, 4, 2, "。"}}}),
       "20 28 30 2"},
      {"7: after please", {"please", "help", "."},
       Join({{{0, 1, 60, "どうか"}}, verbFirst(1, "を助けx", "助け"), {{2, 3, 2, "。"}}}), "60 30 2"},
      {"9: after a determiner", {"our", "work", "."},
       Join({{{0, 1, 80, "私達の"}}, verbFirst(1, "働k", "仕事"), {{2, 3, 2, "。"}}}), "80 10 2"},
      {"6a: after this, base form", {"is", "this", "word", "in", "use", "?"},
       Join({{{0, 1, 31, "であr"}, {1, 2, 10, "これ"}}, verbFirst(2, "伝言S", "言葉"),
             {{3, 4, 70, "で"}, {4, 5, 10, "使用"}, {5, 6, 1, "？"}}}),
       "31 10 10 70 10 1"},
      {"6a: after the, before a preposition", {"x", "the", "building", "of", "."},
       Join({{{0, 1, 0, "x"}, {1, 2, 80, " "}}, verbFirst(2, "を建てx", "建物"), {{3, 4, 70, "の"}, kDot4}}),
       "0 80 10 70 2"},
      {"after this, an -s form is left to the later rules", {"x", "this", "works", "well", "."},
       Join({{{0, 1, 0, "x"}, {1, 2, 10, "これ"}}, verbFirst(2, "働k", "仕事", 8), {{3, 4, 60, "上手に"}, kDot4}}),
       "0 10 30 60 2"},
      {"12: after of", {"a", "lot", "of", "work", "."},
       Join({{{0, 1, 80, " "}, {1, 2, 10, "多く"}, {2, 3, 0, "の"}}, verbFirst(3, "働k", "仕事"), {kDot4}}),
       "80 10 0 10 2"},
      {"14: only the noun has an entry tag", {"x", "y", "."},
       Join({{{0, 1, 0, "x"}}, verbFirst(1, "働k", "仕事", 1, "<<"), {{2, 3, 2, "。"}}}), "0 10 2"},
      {"20: a capital", {"x", "Rose", "."},
       Join({{{0, 1, 0, "x"}}, verbFirst(1, "上がr", "ローズ"), {{2, 3, 2, "。"}}}), "0 10 2"},
      {"24: after a verb, at the end", {"x", "do", "work", "."},
       Join({{{0, 1, 0, "x"}, {1, 2, 30, "をS", "", 1}}, verbFirst(2, "働k", "仕事"), {{3, 4, 2, "。"}}}),
       "0 30 10 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Set(k.tokens, k.words);
    NounVerbWordRules(e);
    EXPECT_EQ(Classes(s), k.classes);
  }

  // Rule 19: an adverb after "to" makes "to" the infinitive marker.
  Set({"to", "really", "work", "."},
      Join({{{0, 1, 70, "に"}, {1, 2, 60, "本当に"}}, verbFirst(2, "働k", "仕事"), {{3, 4, 2, "。"}}}));
  NounVerbWordRules(e);
  EXPECT_EQ(Classes(s), "73 60 30 2");
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "こと");
}

TEST_F(NounVerbChoiceTest, WordRulesKeepTheLastOfSeveralVerbReadings) {
  // The dictionary lists the default reading of a group last: a word rule
  // that decides for the verb keeps that one, as it keeps the last noun.
  Set({"we", "face", "this", "."},
      {{0, 1, 20, "私達"}, {1, 2, 30, "を対S", "", 1}, {1, 2, 30, "を直面S", "", 1}, {1, 2, 10, "面"},
       {1, 2, 10, "顔"}, {2, 3, 10, "これ"}, {3, 4, 2, "。"}});
  NounVerbWordRules(e);
  EXPECT_EQ(Classes(s), "20 30 10 2");
  EXPECT_EQ(U8(s.Words[1].WordJapanese), "を直面S");
  Set({"our", "face", "."},
      {{0, 1, 80, "私達の"}, {1, 2, 30, "を対S", "", 1}, {1, 2, 30, "を直面S", "", 1}, {1, 2, 10, "面"},
       {1, 2, 10, "顔"}, {2, 3, 2, "。"}});
  NounVerbWordRules(e);
  EXPECT_EQ(Classes(s), "80 10 2");
  EXPECT_EQ(U8(s.Words[1].WordJapanese), "顔");
}

TEST_F(NounVerbChoiceTest, WordRulesForIngReadings) {
  struct Case {
    const char* name;
    std::vector<W> words;
    const char* classes;
  };
  const Case cases[] = {
      // After an adjective: the noun.
      {"adjective before", {{0, 1, 50, "良い"}, {1, 2, 10, "建物"}, {1, 2, 35, "建てr"}, {2, 3, 10, "x"}},
       "50 10 10"},
      // Before a determiner: the -ing form.
      {"determiner after", {{0, 1, 0, "x"}, {1, 2, 10, "建物"}, {1, 2, 35, "建てr"}, {2, 3, 80, " "}}, "0 35 80"},
      {"nothing tells", {{0, 1, 0, "x"}, {1, 2, 10, "建物"}, {1, 2, 35, "建てr"}, {2, 3, 10, "x"}}, "0 10 35 10"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Set({"a", "building", "b"}, k.words);
    NounVerbWordRules(e);
    EXPECT_EQ(Classes(s), k.classes);
  }
}

TEST_F(NounVerbChoiceTest, LongTablesAndThreeReadings) {
  // 120 ambiguous tokens: the chart covers the first 101 slots, the word
  // rules still reach the end, and nothing runs past the table.
  std::vector<std::string> tokens;
  std::vector<W> words;
  for (int t = 0; t < 120; ++t) {
    tokens.push_back(t == 119 ? "." : "work");
    if (t == 119) {
      words.push_back({t, t + 1, 2, "。"});
    } else {
      words.push_back({t, t + 1, 30, "働k", "", 1});
      words.push_back({t, t + 1, 10, "仕事", "<<"});
    }
  }
  Run(tokens, words);
  EXPECT_LE(s.RangeEnd, 239);
  for (int w = 1; w < s.RangeEnd; ++w) EXPECT_GE(s.Words[w].WordFirst, s.Words[w - 1].WordFirst);
  // The word rules took the tagged noun of the last ambiguous token.
  EXPECT_EQ(s.Words[s.RangeEnd - 2].WordClass, 10);
  EXPECT_EQ(s.TokenCover[118], 1);

  // Three readings of one token: only two are candidates, nothing breaks.
  Run({"I", "use", "."},
      {{0, 1, 20, "私"}, {1, 2, 10, "使用"}, {1, 2, 50, "有用な"}, {1, 2, 30, "を使w", "", 1}, {2, 3, 2, "。"}});
  EXPECT_EQ(Classes(s), "20 30 2");
}

}  // namespace
}  // namespace kotobi

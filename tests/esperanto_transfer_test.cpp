#include <gtest/gtest.h>

#include "esperanto/esperanto_transfer.h"
#include "frame/text.h"
#include "japanese/realize.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;
using testing::Wd;

class EsperantoTransferTest : public ::testing::Test, protected testing::LookupFixture {
 protected:
  EsperantoTransferTest() { s.CurrentLanguage = kEsperanto; }
  // Fills the table as the front end and the clause driver leave it: the
  // last word is the terminal slot and the range covers the sentence.
  void Table(const std::vector<Wd>& words) {
    testing::FillWords(s, words);
    s.LastWord = static_cast<int16_t>(words.size() - 1);
    s.RangeStart = 0;
    s.RangeEnd = s.LastWord;
    s.TableEnd = s.RangeEnd;
    s.clause = ClauseFrame{};
  }
  // Runs the transfer over the whole table and realizes the clause word.
  std::string Translate() {
    transfer.Transfer(s);
    u16 text = s.Words[s.RangeStart].WordJapanese;
    RealizeJapanese(tables, text);
    return U8(text);
  }

  EsperantoContext e{lookup};
  EsperantoTransfer transfer{e};
};

struct SentenceCase {
  const char* what;
  std::vector<Wd> words;
  const char* japanese;
};

// Word order, particles, tense and negation endings as they show in the
// finished clause.
TEST_F(EsperantoTransferTest, SimpleClausesComeOutInJapaneseOrder) {
  const SentenceCase cases[] = {
      {"subject, verb, object: は after the subject, the object before the verb",
       {{"mi", 20, "私"}, {"havas", 30, "を持t%3"}, {"libron", 10, "本"}, {".", 1, "。"}},
       "私は本を持つ。"},
      {"a negated past with a postpositional phrase and an adverb",
       {{"mi", 20, "私"},
        {"iris", 30, "行K%7なかった"},
        {"al", 70, "に"},
        {"la lernejo", 15, "学校"},
        {"hierau~", 60, "昨日"},
        {".", 1, "。"}},
       "私は昨日学校に行かなかった。"},
      {"the copula with an adjective complement",
       {{"la libro", 10, "本"}, {"estas", 31, "であr%3"}, {"bona", 50, "良い"}, {".", 1, "。"}},
       "本は良い。"},
      {"the object first keeps its particle although the verb ends the clause",
       {{"libron", 10, "本"}, {"mi", 20, "私"}, {"legas", 30, "を読m%3"}, {".", 1, "。"}},
       "私は本を読む。"},
      {"ĉu makes a question ending in か？ and leaves no Japanese of its own",
       {{"c^u", 60, "?Q(疑問)"}, {"vi", 20, "あなた"}, {"parolas", 30, "話s%3"}, {"?", 1, "？"}},
       "あなたは話すか？"},
      {"a question without ĉu gets か before ？",
       {{"vi", 20, "あなた"}, {"parolas", 30, "話s%3"}, {"?", 1, "？"}},
       "あなたは話すか？"},
  };
  for (const SentenceCase& c : cases) {
    Table(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.what;
    EXPECT_EQ(s.RangeEnd, s.RangeStart) << c.what;
    EXPECT_EQ(s.Words[s.RangeStart].WordClass, word_class::kNoun) << c.what;
  }
}

TEST_F(EsperantoTransferTest, ClosingMarksGoToTheFrameTexts) {
  // A "?" before a closing bracket: the clause is a question, the bracket
  // is kept behind the clause.
  Table({{"vi", 20, "あなた"}, {"venas", 30, "来る"}, {"?", 0, "？"}, {")", 0, ")"}});
  const std::string out = Translate();
  EXPECT_EQ(e.SentenceKind, 2);
  EXPECT_TRUE(EndsWith(U16(out), u"か？)")) << out;

  // A single word keeps a lead text taken from the punctuation before it.
  Table({{"-", 0, "―"}, {"jes", 60, "はい"}});
  s.RangeEnd = 1;
  EXPECT_EQ(Translate(), "―はい");
}

TEST_F(EsperantoTransferTest, EndingKindTellsCaseAndNumber) {
  const std::pair<const char*, int16_t> cases[] = {
      {"libro", 1}, {"libron", 2}, {"libroj", 3}, {"librojn", 4}, {"bona", 5},   {"bonan", 6},
      {"bonaj", 7}, {"kiajn", 8},  {"la libro", 1}, {"kun", 0},   {"ajn", 0},    {"la", 5},
  };
  for (const auto& [text, kind] : cases) {
    Table({{text, 10, "x"}, {".", 1, "。"}});
    EXPECT_EQ(EndingKindOf(s, 0), kind) << text;
  }
}

TEST_F(EsperantoTransferTest, SubordinatorWithoutAVerbAfterItIsAPreposition) {
  Table({{"mi", 20, "私"}, {"scias", 30, "知っていr%3"}, {"ke", 93, "と"}, {"li", 20, "彼"},
         {"venos", 30, "来る"}, {"post", 93, "後"}, {"tio", 20, "それ"}, {".", 1, "。"}});
  SubordinatorOrPreposition(s);
  EXPECT_EQ(s.Words[2].WordClass, word_class::kSubordinator);
  EXPECT_EQ(s.Words[5].WordClass, word_class::kPreposition);
}

}  // namespace
}  // namespace kotobi

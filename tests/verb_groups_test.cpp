#include "english/verb_groups.h"

#include <gtest/gtest.h>

#include "frame/editing.h"
#include "japanese/realize.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Classes;
using testing::Fill;
using testing::Japanese;
using testing::U16;
using testing::U8;
using testing::W;

class VerbGroupsTest : public ::testing::Test, protected testing::EnglishFixture {
 protected:
  void Run(const std::vector<std::string>& tokens, const std::vector<W>& words) {
    Fill(s, tokens, words);
    VerbGroupPass(e);
  }
  // The realized and cleaned Japanese of slot w.
  std::string Realized(int16_t w) {
    u16 text = s.Words[w].WordJapanese;
    RealizeJapanese(tables, text);
    JapaneseCleanup(text);
    return U8(text);
  }
  std::string Span(int16_t w) {
    return std::to_string(s.Words[w].WordFirst) + "-" + std::to_string(s.Words[w].WordEnd);
  }

  LookupContext& c = lookup;
};

// Readings as the lookup leaves them: verbs carry their form flags (1 base,
// 2 past, 4 participle, 6 -ed, 8 -s), "not" carries the negation marker.
const W kHe{0, 1, 20, "彼"};
W At(int first, W w) {
  w.first = first;
  w.end = first + 1;
  return w;
}
const W kNot{0, 1, 60, "(否定)"};
const W kGo1{0, 1, 30, "行K", "", 1};
const W kDot{0, 1, 2, "。"};

TEST_F(VerbGroupsTest, DoSupportCarriesTenseAndNegation) {
  struct Case {
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* japanese;  // slot 1 after the pass
    const char* realized;
    const char* classes;
  };
  const Case cases[] = {
      {{"he", "did", "not", "go", "."},
       {kHe, {1, 2, 30, "をS", "", 2}, At(2, kNot), At(3, kGo1), At(4, kDot)},
       "!!行K%7なかった", "行かなかった", "20 30 2"},
      {{"I", "do", "not", "go", "."},
       {kHe, {1, 2, 30, "をS", "", 1}, At(2, kNot), At(3, kGo1), At(4, kDot)},
       "!!行K%7ない", "行かない", "20 30 2"},
      {{"he", "did", "see", "."},
       {kHe, {1, 2, 30, "をS", "", 2}, {2, 3, 30, "を見x", "", 1}, At(3, kDot)},
       "を見x%6", "を見た", "20 30 2"},
      // "does" (flags 8) is present; the P/A text of the verb keeps A.
      {{"he", "does", "not", "surprise", "."},
       {kHe, {1, 2, 30, "をS", "", 8}, At(2, kNot), {3, 4, 30, "に驚k/を驚かせx", "", 1}, At(4, kDot)},
       "を驚かせx%7ない", "を驚かせない", "20 30 2"},
      // A second adverb between "not" and the verb joins the group too;
      // "ever" in a negation is 決して.
      {{"he", "did", "not", "really", "go", "."},
       {kHe, {1, 2, 30, "をS", "", 2}, At(2, kNot), {3, 4, 60, "本当に"}, At(4, kGo1), At(5, kDot)},
       "!本当に!行K%7なかった", "本当に行かなかった", "20 30 2"},
      {{"I", "do", "not", "ever", "go", "."},
       {kHe, {1, 2, 30, "をS", "", 1}, At(2, kNot), {3, 4, 60, "今までに"}, At(4, kGo1), At(5, kDot)},
       "!決して!行K%7ない", "決して行かない", "20 30 2"},
  };
  for (const Case& k : cases) {
    Run(k.tokens, k.words);
    SCOPED_TRACE(k.tokens[1] + " " + k.tokens[2]);
    EXPECT_EQ(U8(s.Words[1].WordJapanese), k.japanese);
    EXPECT_EQ(Classes(s), k.classes);
    EXPECT_EQ(Span(1), "1-" + std::to_string(k.tokens.size() - 1));
    EXPECT_EQ(Realized(1), k.realized);
  }
}

TEST_F(VerbGroupsTest, FormsOfBe) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* japanese;
    const char* realized;
    const char* classes;
  };
  const W kWas{1, 2, 31, "であr", "", 2};
  const W kIs{1, 2, 31, "であr", "", 1};
  const Case cases[] = {
      {"passive past", {"it", "was", "broken", "."},
       {kHe, kWas, {2, 3, 30, "を壊s", "", 4}, At(3, kDot)},
       "を壊s%8れx%6", "を壊された", "20 30 2"},
      {"passive negative", {"it", "was", "not", "broken", "."},
       {kHe, kWas, At(2, kNot), {3, 4, 30, "を壊s", "", 4}, At(4, kDot)},
       "を!!壊s%8れなかった", "を壊されなかった", "20 30 2"},
      // A P/A verb uses P with the active tense.
      {"passive with P/A", {"he", "was", "surprised", "."},
       {kHe, kWas, {2, 3, 30, "に驚k/を驚かせx", "", 6}, At(3, kDot)},
       "に驚k%6", "に驚いた", "20 30 2"},
      {"progressive", {"he", "is", "running", "."},
       {kHe, kIs, {2, 3, 35, "走r"}, At(3, kDot)},
       "走r%5いx%3", "走っている", "20 30 2"},
      {"progressive past negative", {"he", "was", "not", "running", "."},
       {kHe, kWas, At(2, kNot), {3, 4, 35, "走r"}, At(4, kDot)},
       "!!走r%5いなかった", "走っていなかった", "20 30 2"},
      {"passive progressive", {"it", "is", "being", "built", "."},
       {kHe, kIs, {2, 3, 35, "であr"}, {3, 4, 30, "を建てx", "", 6}, At(4, kDot)},
       "を建てx%8れ続けていx%3", "を建てられ続けている", "20 30 2"},
      {"copula", {"he", "is", "ill", "."},
       {kHe, kIs, {2, 3, 53, "病気"}, At(3, kDot)},
       "であr%3", "である", "20 31 53 2"},
      {"copula past", {"he", "was", "ill", "."},
       {kHe, kWas, {2, 3, 53, "病気"}, At(3, kDot)},
       "であr%6", "であった", "20 31 53 2"},
      {"copula negative", {"he", "is", "not", "a", "student", "."},
       {kHe, kIs, At(2, kNot), {3, 4, 80, " "}, {4, 5, 11, "学生"}, At(5, kDot)},
       "!!であr%7ない", "でない", "20 31 80 11 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run(k.tokens, k.words);
    EXPECT_EQ(U8(s.Words[1].WordJapanese), k.japanese);
    EXPECT_EQ(Realized(1), k.realized);
    EXPECT_EQ(Classes(s), k.classes);
  }
}

TEST_F(VerbGroupsTest, ExistentialThere) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* realized;  // the "there" word
    const char* classes;
  };
  const W kThere{0, 1, 60, "そこに"};
  const Case cases[] = {
      {"persons", {"There", "are", "many", "people", "."},
       {kThere, {1, 2, 31, "であr", "", 1}, {2, 3, 55, "多くの"}, {3, 4, 11, "人々"}, At(4, kDot)},
       "がいる", "32 55 11 2"},
      {"things, past", {"There", "was", "a", "book", "."},
       {kThere, {1, 2, 31, "であr", "", 2}, {2, 3, 80, " "}, {3, 4, 10, "本"}, At(4, kDot)},
       "があった", "32 80 10 2"},
      {"negated by no", {"There", "is", "no", "book", "."},
       {kThere, {1, 2, 31, "であr", "", 1}, {2, 3, 55, "(否定)"}, {3, 4, 10, "本"}, At(4, kDot)},
       "がない", "32 10 2"},
      {"persons, past negative", {"There", "were", "no", "people", "."},
       {kThere, {1, 2, 31, "であr", "", 2}, {2, 3, 55, "(否定)"}, {3, 4, 11, "人々"}, At(4, kDot)},
       "がいなかった", "32 11 2"},
      {"with a modal", {"There", "will", "be", "a", "dog", "."},
       {kThere, {1, 2, 40, "だろう"}, {2, 3, 31, "であr", "", 1}, {3, 4, 80, " "}, {4, 5, 12, "犬"},
        At(5, kDot)},
       "がいるだろう", "32 80 12 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run(k.tokens, k.words);
    EXPECT_EQ(Realized(0), k.realized);
    EXPECT_EQ(Classes(s), k.classes);
  }

  // After an inverted "be" the "there" goes into the verb; after a fronted
  // time word it opens the existence as at the sentence start.
  Run({"is", "there", "a", "bank", "?"},
      {{0, 1, 31, "であr", "", 1}, At(1, kThere), {2, 3, 80, " "}, {3, 4, 10, "銀行"}, {4, 5, 1, "？"}});
  EXPECT_EQ(Realized(0), "がある");
  EXPECT_EQ(Classes(s), "32 80 10 1");
  Run({"yesterday", "there", "was", "a", "fire", "."},
      {{0, 1, 14, "昨日"}, At(1, kThere), {2, 3, 31, "であr", "", 2}, {3, 4, 80, " "}, {4, 5, 10, "火事"},
       At(5, kDot)});
  EXPECT_EQ(Realized(1), "があった");

  // "there" inside a sentence, not after a comma, is the adverb: a place
  // of being.
  Run({"he", "is", "there", "."},
      {kHe, {1, 2, 31, "であr", "", 1}, At(2, kThere), At(3, kDot)});
  EXPECT_EQ(Classes(s), "20 32 60 2");
  EXPECT_EQ(Realized(1), "いる");
  Run({"he", "was", "there", ",", "there", "was", "a", "dog", "."},
      {kHe, {1, 2, 31, "であr", "", 2}, At(2, kThere), {3, 4, 0, ","}, At(4, kThere),
       {5, 6, 31, "であr", "", 2}, {6, 7, 80, " "}, {7, 8, 12, "犬"}, At(8, kDot)});
  EXPECT_EQ(Classes(s), "20 32 60 0 32 80 12 2");
  EXPECT_EQ(Realized(4), "がいた");
}

// "be" before a place phrase is being somewhere: にある, or にいる for a
// living subject; "in" and "at" then read に instead of the で of an
// action's place. The subject may stand after the verb in a question.
TEST_F(VerbGroupsTest, BeingAtAPlace) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    int verb;
    const char* realized;  // the verb
    const char* place;     // the preposition's Japanese after the pass
  };
  const W kKeys{0, 1, 10, "鍵"};
  const W kTom{0, 1, 19, "トム"};
  const W kOn{2, 3, 70, "の上に"};
  const W kIn{2, 3, 70, "で"};
  const W kThe{3, 4, 80, " "};
  const W kTable{4, 5, 10, "テーブル"};
  const Case cases[] = {
      {"thing on a table", {"keys", "are", "on", "the", "table", "."},
       {kKeys, {1, 2, 31, "であr", "", 1}, kOn, kThe, kTable, At(5, kDot)}, 1, "ある", "の上に"},
      {"person in a room, past", {"Tom", "was", "in", "the", "room", "."},
       {kTom, {1, 2, 31, "であr", "", 2}, kIn, kThe, {4, 5, 10, "部屋"}, At(5, kDot)}, 1, "いた", "に"},
      {"pronoun, negated", {"he", "is", "not", "here", "."},
       {kHe, {1, 2, 31, "であr", "", 1}, At(2, kNot), {3, 4, 60, "ここに"}, At(4, kDot)}, 1, "いない",
       ""},
      {"question with the subject after the verb", {"is", "Tom", "in", "the", "garden", "?"},
       {{0, 1, 31, "であr", "", 1}, At(1, kTom), kIn, kThe, {4, 5, 10, "庭"}, {5, 6, 1, "？"}}, 0, "いる",
       "に"},
      // The preposition is found among the token's readings; "here" is its object.
      {"preposition that is an adjective too, object here", {"station", "is", "near", "here", "."},
       {{0, 1, 10, "駅"}, {1, 2, 31, "であr", "", 1}, {2, 3, 50, "?e近い"}, {2, 3, 70, "の近くに"},
        {3, 4, 60, "ここに"}, At(4, kDot)},
       1, "ある", ""},
      {"question whose subject opens with its article", {"is", "the", "cat", "under", "the", "table", "?"},
       {{0, 1, 31, "であr", "", 1}, {1, 2, 80, " "}, {2, 3, 12, "猫"}, {3, 4, 70, "の下に"}, {4, 5, 80, " "},
        {5, 6, 10, "テーブル"}, {6, 7, 1, "？"}},
       0, "いる", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run(k.tokens, k.words);
    EXPECT_EQ(Realized(static_cast<int16_t>(k.verb)), k.realized);
    EXPECT_EQ(s.Words[k.verb].WordClass, word_class::kExistence);
    if (*k.place != 0) {
      EXPECT_EQ(U8(s.Words[k.verb + (k.verb == 0 ? 2 : 1)].WordJapanese), k.place);
    }
  }

  // "What is the wage in Australia?" asks for the predicate: no place.
  Run({"what", "is", "the", "wage", "in", "Australia", "?"},
      {{0, 1, 28, "何"}, {1, 2, 31, "であr", "", 1}, {2, 3, 80, " "}, {3, 4, 10, "賃金"}, {4, 5, 70, "で"},
       {5, 6, 19, "オーストラリア"}, {6, 7, 1, "？"}});
  EXPECT_EQ(Realized(1), "である");
  // An adjective after "be" keeps the copula.
  Run({"he", "is", "ill", "."}, {kHe, {1, 2, 31, "であr", "", 1}, {2, 3, 53, "病気"}, At(3, kDot)});
  EXPECT_EQ(Realized(1), "である");
  // A preposition that is no place (about, for) keeps the copula.
  Run({"it", "is", "for", "you", "."},
      {kHe, {1, 2, 31, "であr", "", 1}, {2, 3, 70, "のために"}, {3, 4, 20, "あなた"}, At(4, kDot)});
  EXPECT_EQ(Realized(1), "である");
}

TEST_F(VerbGroupsTest, FormsOfHave) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* realized;
    const char* classes;
  };
  const W kHas{1, 2, 30, "を持t", "", 1};
  const W kHad{1, 2, 30, "を持t", "", 2};
  const W kBeen{2, 3, 30, "であr", "", 4};
  const Case cases[] = {
      {"perfect", {"he", "has", "gone", "."}, {kHe, kHas, {2, 3, 30, "行K", "", 4}, At(3, kDot)},
       "行った", "20 30 2"},
      {"perfect negative", {"he", "has", "not", "gone", "."},
       {kHe, kHas, At(2, kNot), {3, 4, 30, "行K", "", 4}, At(4, kDot)}, "行かなかった", "20 30 2"},
      {"perfect over never", {"he", "has", "never", "seen", "it", "."},
       {kHe, kHas, {2, 3, 60, "決して(否定)"}, {3, 4, 30, "を見x", "", 4}, {4, 5, 20, "それ"}, At(5, kDot)},
       "を決して見なかった", "20 30 20 2"},
      {"passive perfect", {"it", "had", "been", "built", "."},
       {kHe, kHad, kBeen, {3, 4, 30, "を建てx", "", 6}, At(4, kDot)}, "を建てられた", "20 30 2"},
      {"perfect progressive", {"he", "has", "been", "running", "."},
       {kHe, kHas, kBeen, {3, 4, 35, "走r"}, At(4, kDot)}, "走っている", "20 30 2"},
      // "been to" a place is an experience; "to" keeps its reading as a
      // preposition.
      {"been to", {"he", "has", "been", "to", "Paris", "."},
       {kHe, kHas, kBeen, {3, 4, 73, "こと"}, {3, 4, 70, "へ"}, {4, 5, 19, "パリ"}, At(5, kDot)},
       "行ったことがある", "20 30 70 19 2"},
      {"never been to", {"he", "has", "never", "been", "to", "Paris", "."},
       {kHe, kHas, {2, 3, 60, "決して(否定)"}, At(3, kBeen), {4, 5, 73, "こと"}, {4, 5, 70, "へ"},
        {5, 6, 19, "パリ"}, At(6, kDot)},
       "行ったことがない", "20 30 70 19 2"},
      {"has been", {"he", "has", "been", "ill", "."},
       {kHe, kHas, kBeen, {3, 4, 53, "病気"}, At(4, kDot)}, "である", "20 30 53 2"},
      // Possession is being had: がある, がいる for a living thing.
      {"possession", {"I", "have", "a", "book", "."},
       {kHe, kHas, {2, 3, 80, " "}, {3, 4, 10, "本"}, At(4, kDot)}, "がある", "20 30 80 10 2"},
      {"possession past", {"I", "had", "a", "book", "."},
       {kHe, kHad, {2, 3, 80, " "}, {3, 4, 10, "本"}, At(4, kDot)}, "があった", "20 30 80 10 2"},
      {"possession negated by no", {"I", "have", "no", "money", "."},
       {kHe, kHas, {2, 3, 55, "(否定)"}, {3, 4, 10, "お金"}, At(4, kDot)}, "がない", "20 30 10 2"},
      {"kin", {"she", "has", "two", "brothers", "."},
       {kHe, kHas, {2, 3, 56, "二人の"}, {3, 4, 11, "兄弟"}, At(4, kDot)}, "がいる", "20 30 56 11 2"},
      {"kin negated by no", {"she", "has", "no", "sisters", "."},
       {kHe, kHas, {2, 3, 55, "(否定)"}, {3, 4, 11, "姉妹"}, At(4, kDot)}, "がいない", "20 30 11 2"},
      // "have" of an action keeps the verb's own reading.
      {"action noun", {"we", "had", "lunch", "."},
       {kHe, kHad, {2, 3, 10, "昼食"}, At(3, kDot)}, "を持った", "20 30 10 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run(k.tokens, k.words);
    EXPECT_EQ(Realized(1), k.realized);
    EXPECT_EQ(Classes(s), k.classes);
  }

  // After "to" or "want to" (a wish, a purpose) possession stays 持つ:
  // がある takes no たい.
  Run({"to", "have", "a", "car", "."},
      {{0, 1, 73, "こと"}, kHas, {2, 3, 80, " "}, {3, 4, 10, "車"}, At(4, kDot)});
  EXPECT_EQ(Realized(0), "を持つこと");
  Run({"I", "want to", "have", "a", "dog", "."},
      {kHe, {1, 2, 40, "%2たい"}, {2, 3, 30, "を持t", "", 1}, {3, 4, 80, " "}, {4, 5, 12, "犬"}, At(5, kDot)});
  EXPECT_EQ(Realized(1), "を持ちたい");
}

TEST_F(VerbGroupsTest, ModalsAndAuxiliaries) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* realized;
    const char* classes;
  };
  const W kCan{1, 2, 40, "ことができる"};
  const W kSwim{0, 1, 30, "泳g", "", 1};
  const Case cases[] = {
      {"can swim", {"she", "can", "swim", "."}, {kHe, kCan, At(2, kSwim), At(3, kDot)},
       "泳ぐことができる", "20 30 2"},
      // The noun reading of "can" beside the modal does not stop the group.
      {"can swim beside a noun reading", {"she", "can", "swim", "."},
       {kHe, kCan, {1, 2, 10, "缶"}, At(2, kSwim), At(3, kDot)}, "泳ぐことができる", "20 30 10 2"},
      {"can not swim", {"she", "can", "not", "swim", "."},
       {kHe, kCan, At(2, kNot), At(3, kSwim), At(4, kDot)}, "泳ぐことができない", "20 30 2"},
      {"will go", {"he", "will", "go", "."}, {kHe, {1, 2, 40, "だろう"}, At(2, kGo1), At(3, kDot)},
       "行くだろう", "20 30 2"},
      {"will not go", {"he", "will", "not", "go", "."},
       {kHe, {1, 2, 40, "だろう"}, At(2, kNot), At(3, kGo1), At(4, kDot)}, "行かないだろう", "20 30 2"},
      // A modal whose text starts with a code follows the verb stem.
      {"must go", {"he", "must", "go", "."},
       {kHe, {1, 2, 40, "%7なければならない"}, At(2, kGo1), At(3, kDot)}, "行かなければならない",
       "20 30 2"},
      {"will be", {"he", "will", "be", "ill", "."},
       {kHe, {1, 2, 40, "だろう"}, {2, 3, 31, "であr", "", 1}, {3, 4, 53, "病気"}, At(4, kDot)},
       "であるだろう", "20 31 53 2"},
      {"must be", {"he", "must", "be", "ill", "."},
       {kHe, {1, 2, 40, "%7なければならない"}, {2, 3, 31, "であr", "", 1}, {3, 4, 53, "病気"}, At(4, kDot)},
       "でなければならない", "20 31 53 2"},
      {"will be built", {"it", "will", "be", "built", "."},
       {kHe, {1, 2, 40, "だろう"}, {2, 3, 31, "であr", "", 1}, {3, 4, 30, "を建てx", "", 6}, At(4, kDot)},
       "を建てられるだろう", "20 30 2"},
      {"must have gone", {"he", "must", "have", "gone", "."},
       {kHe, {1, 2, 40, "%7なければならない"}, {2, 3, 30, "を持t", "", 1}, {3, 4, 30, "行K", "", 4},
        At(4, kDot)},
       "行ったに違いない", "20 30 2"},
      {"should have told", {"you", "should", "have", "told", "."},
       {kHe, {1, 2, 40, "べきだ"}, {2, 3, 30, "を持t", "", 1}, {3, 4, 30, "話s", "", 4}, At(4, kDot)},
       "話すべきだった", "20 30 2"},
      {"could have won", {"he", "could", "have", "won", "."},
       {kHe, {1, 2, 40, "ことができた"}, {2, 3, 30, "を持t", "", 1}, {3, 4, 30, "勝t", "", 4}, At(4, kDot)},
       "勝ったかもしれない", "20 30 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run(k.tokens, k.words);
    EXPECT_EQ(Realized(1), k.realized);
    EXPECT_EQ(Classes(s), k.classes);
  }
}

// "going to" of something that cannot intend predicts; a person's intends.
TEST_F(VerbGroupsTest, GoingToPredictsForThingsAndIntendsForPeople) {
  struct Case {
    const char* subject;
    int subjectClass;
    const char* verb;
    const char* realized;
  };
  const Case cases[] = {
      {"it", 20, "雨が降r%3つもりである", "雨が降るだろう"},
      {"train", 10, "遅れx%3つもりである", "遅れるだろう"},
      {"it", 20, "雨が降r%3つもりであった", "雨が降りそうだった"},
      {"it", 20, "雨が降r%3つもりでない", "雨が降らないだろう"},
      {"he", 20, "を訪ねx%3つもりである", "を訪ねるつもりである"},
      {"Tom", 19, "行k%3つもりである", "行くつもりである"},
      {"teacher", 11, "行k%3つもりである", "行くつもりである"},
  };
  for (const Case& g : cases) {
    SCOPED_TRACE(g.verb);
    Run({g.subject, "is going to", "."},
        {{0, 1, g.subjectClass, "それ"}, {1, 2, 30, g.verb, "", 8}, At(2, kDot)});
    EXPECT_EQ(Realized(1), g.realized);
  }
}

TEST_F(VerbGroupsTest, ModalWithoutVerbLeavesTheRestAlone) {
  // "I can. Is it ..." : the be rule must not reach past the modal.
  Run({"I", "can", ".", "is"},
      {kHe, {1, 2, 40, "ことができる"}, At(2, kDot), {3, 4, 31, "であr", "", 1}});
  EXPECT_EQ(Classes(s), "20 40 2 31");
  EXPECT_EQ(U8(s.Words[1].WordJapanese), "ことができる");
}

TEST_F(VerbGroupsTest, NeverAndSeldom) {
  Run({"he", "never", "goes", "."}, {kHe, {1, 2, 60, "決して(否定)"}, {2, 3, 30, "行K", "", 8}, At(3, kDot)});
  EXPECT_EQ(Classes(s), "20 30 2");
  EXPECT_EQ(Span(1), "1-3");
  EXPECT_EQ(s.Words[1].WordFlags, 1);
  EXPECT_EQ(Realized(1), "決して行かない");

  Run({"he", "Seldom", "eats", "."}, {kHe, {1, 2, 60, "めったに(否定)"}, {2, 3, 30, "を食べx", "", 8}, At(3, kDot)});
  EXPECT_EQ(Realized(1), "をめったに食べない");

  // A past verb keeps its tense.
  Run({"he", "never", "went", "."}, {kHe, {1, 2, 60, "決して(否定)"}, {2, 3, 30, "行K", "", 2}, At(3, kDot)});
  EXPECT_EQ(Realized(1), "決して行かなかった");
  EXPECT_EQ(s.Words[1].WordFlags, 2);

  // Without a verb after it the adverb stays.
  Run({"never", "."}, {{0, 1, 60, "決して(否定)"}, At(1, kDot)});
  EXPECT_EQ(Japanese(s), "決して(否定)/。");
}

TEST_F(VerbGroupsTest, InfinitiveMarkerAndRemainingVerbs) {
  // "to" + verb becomes one class 36 word; the 70 reading of "to" goes.
  Run({"I", "want", "to", "swim", "."},
      {kHe, {1, 2, 30, "を欲しがr", "", 1}, {2, 3, 73, "こと"}, {2, 3, 70, "に"}, {3, 4, 30, "泳g", "", 1},
       At(4, kDot)});
  EXPECT_EQ(Classes(s), "20 30 36 2");
  EXPECT_EQ(Japanese(s), "彼/を欲しがr%3/泳g%3こと/。");
  EXPECT_EQ(Span(2), "2-4");

  struct Case {
    const char* name;
    W verb;
    const char* japanese;
  };
  const Case cases[] = {
      {"base", {1, 2, 30, "行K", "", 1}, "行K%3"},
      {"third person", {1, 2, 30, "行K", "", 8}, "行K%3"},
      {"past", {1, 2, 30, "行K", "", 2}, "行K%6"},
      {"regular -ed", {1, 2, 30, "を建てx", "", 6}, "を建てx%6"},
      {"participle only", {1, 2, 30, "を建てx", "", 4}, "を建てx%8れた"},
      {"P/A keeps A", {1, 2, 30, "に驚k/を驚かせx", "", 1}, "を!!驚かせx%3"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run({"he", "x", "."}, {kHe, k.verb, At(2, kDot)});
    EXPECT_EQ(U8(s.Words[1].WordJapanese), k.japanese);
  }

  // "said" is past whatever its flags.
  Run({"he", "said", "."}, {kHe, {1, 2, 30, "と言w", "", 6}, At(2, kDot)});
  EXPECT_EQ(Realized(1), "と言った");

  // A participle after a determiner is an adjective.
  Run({"the", "broken", "window", "."},
      {{0, 1, 80, " "}, {1, 2, 30, "を壊s", "", 4}, {2, 3, 10, "窓"}, At(3, kDot)});
  EXPECT_EQ(Classes(s), "80 55 10 2");
  EXPECT_EQ(Realized(1), "壊された");
}

// "not" before a "to" phrase negates the phrase, not the verb before it;
// a verb whose "to" phrase is an entry governing the verb (pretended to)
// takes that reading with the negative verb.
TEST_F(VerbGroupsTest, NotBeforeAToPhraseNegatesThePhrase) {
  const W kDecided{1, 2, 30, "と決めx", "", 6};
  const W kTo{3, 4, 73, "こと"};
  const W kToPlace{3, 4, 70, "に"};
  Run({"he", "decided", "not", "to", "go", "."},
      {kHe, kDecided, At(2, kNot), kTo, kToPlace, At(4, kGo1), At(5, kDot)});
  EXPECT_EQ(Japanese(s), "彼/と決めx%6/行K%7ないこと/。");
  EXPECT_EQ(Realized(1), "と決めた");
  EXPECT_EQ(Realized(2), "行かないこと");
  EXPECT_EQ(Span(2), "2-5");

  Open(0, "pretended to\t%3ふりをした40\n");
  Run({"she", "pretended", "not", "to", "go", "."},
      {kHe, {1, 2, 30, "ふりをS", "", 6}, At(2, kNot), kTo, kToPlace, At(4, kGo1), At(5, kDot)});
  EXPECT_EQ(Classes(s), "20 30 2");
  EXPECT_EQ(Realized(1), "行かないふりをした");
  EXPECT_EQ(Span(1), "1-5");

  // Without a verb after "to", or with "to" as a preposition only, the
  // negation stays with the verb before it.
  Run({"he", "said", "not", "to", "me", "."},
      {kHe, {1, 2, 30, "と言w", "", 6}, At(2, kNot), kToPlace, {4, 5, 21, "私"}, At(5, kDot)});
  EXPECT_EQ(Realized(1), "と言わなかった");
}

// keep, stay, remain with an adjective ending the phrase: being in that
// state (静かにしていた), in the verb's tense; not before an -ing form or a noun.
TEST_F(VerbGroupsTest, StayOrKeepWithAnAdjective) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* realized;  // slot 1
    const char* classes;
  };
  const W kQuiet{2, 3, 53, "?e静か"};
  const Case cases[] = {
      {"past, na-adjective", {"she", "kept", "quiet", "."},
       {kHe, {1, 2, 30, "を保t", "", 2}, {2, 3, 10, "静けさ"}, kQuiet, At(3, kDot)}, "静かにしていた", "20 30 2"},
      {"present, i-adjective", {"they", "stay", "warm", "."},
       {kHe, {1, 2, 30, "滞在S", "", 1}, {2, 3, 50, "暖かい"}, At(3, kDot)}, "暖かくしている", "20 30 2"},
      {"an -ing form goes on doing", {"he", "kept", "working", "."},
       {kHe, {1, 2, 30, "を保t", "", 2}, {2, 3, 52, "運転"}, {2, 3, 35, "働k"}, At(3, kDot)}, "を保った",
       "20 30 52 35 2"},
      {"how long, not a state", {"he", "stayed", "long", "."},
       {kHe, {1, 2, 30, "滞在S", "", 2}, {2, 3, 50, "?e長い"}, At(3, kDot)}, "滞在した", "20 30 50 2"},
      {"a noun follows", {"he", "kept", "quiet", "rooms", "."},
       {kHe, {1, 2, 30, "を保t", "", 2}, kQuiet, {3, 4, 10, "部屋"}, At(4, kDot)}, "を保った", "20 30 53 10 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run(k.tokens, k.words);
    EXPECT_EQ(Realized(1), k.realized);
    EXPECT_EQ(Classes(s), k.classes);
  }
}

// "be worth" with an -ing form is the act's value (読む価値がある), with a
// noun phrase the thing's (の価値がある, the phrase as its object); in a
// question across the subject it is built at "worth" for the question rules.
TEST_F(VerbGroupsTest, BeWorth) {
  const W kWorth{2, 3, 10, "価値"};
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    int verb;
    const char* realized;
    const char* classes;
  };
  const Case cases[] = {
      {"worth an -ing form", {"it", "is", "worth", "reading", "."},
       {kHe, {1, 2, 31, "であr", "", 1}, kWorth, {3, 4, 35, "を読m"}, At(4, kDot)}, 1, "読む価値がある",
       "20 30 2"},
      {"worth a thing, past", {"it", "was", "worth", "money", "."},
       {kHe, {1, 2, 31, "であr", "", 2}, kWorth, {3, 4, 10, "お金"}, At(4, kDot)}, 1, "の価値があった",
       "20 30 10 2"},
      {"not worth", {"it", "is", "not", "worth", "reading", "."},
       {kHe, {1, 2, 31, "であr", "", 1}, At(2, kNot), At(3, kWorth), {4, 5, 35, "を読m"}, At(5, kDot)}, 1,
       "読む価値がない", "20 30 2"},
      {"question across the subject", {"is", "it", "worth", "reading", "?"},
       {{0, 1, 31, "であr", "", 1}, At(1, kHe), kWorth, {3, 4, 35, "を読m"}, {4, 5, 1, "？"}}, 2,
       "読む価値がある", "31 20 30 1"},
      {"worth an -ing form with its object", {"it", "is", "worth", "reading", "books", "."},
       {kHe, {1, 2, 31, "であr", "", 1}, kWorth, {3, 4, 35, "を読m"}, {4, 5, 10, "本"}, At(5, kDot)}, 1,
       "を読む価値がある", "20 30 10 2"},
      {"worth and nothing after it", {"it", "is", "worth", "."},
       {kHe, {1, 2, 31, "であr", "", 1}, kWorth, At(3, kDot)}, 1, "である", "20 31 10 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Run(k.tokens, k.words);
    EXPECT_EQ(Realized(static_cast<int16_t>(k.verb)), k.realized);
    EXPECT_EQ(Classes(s), k.classes);
  }
  EXPECT_EQ(U8(s.Words[1].WordEntry), "");
  Run({"is", "it", "worth", "reading", "?"},
      {{0, 1, 31, "であr", "", 1}, At(1, kHe), kWorth, {3, 4, 35, "を読m"}, {4, 5, 1, "？"}});
  EXPECT_EQ(U8(s.Words[2].WordEntry), "BE#");
}

TEST_F(VerbGroupsTest, GerundsAndParticiples) {
  // A gerund subject.
  Run({"Swimming", "is", "fun", "."},
      {{0, 1, 35, "泳g"}, {1, 2, 31, "であr", "", 1}, {2, 3, 10, "楽しみ"}, At(3, kDot)});
  EXPECT_EQ(Japanese(s), "泳g%3こと/であr%3/楽しみ/。");
  EXPECT_EQ(Realized(0), "泳ぐこと");

  // An -ing form between a determiner and a noun.
  Run({"a", "sleeping", "baby", "."},
      {{0, 1, 80, " "}, {1, 2, 35, "眠r"}, {2, 3, 10, "赤ちゃん"}, At(3, kDot)});
  EXPECT_EQ(U8(s.Words[1].WordJapanese), "眠r%5いる");

  // After a verb: a gerund object.
  Run({"I", "like", "swimming", "."},
      {kHe, {1, 2, 30, "が好きであr", "", 1}, {2, 3, 35, "泳g"}, At(3, kDot)});
  EXPECT_EQ(U8(s.Words[2].WordJapanese), "泳g%3こと");

  // After a comma: a participial clause.
  Run({"he", ",", "smiling", "."}, {kHe, {1, 2, 0, ","}, {2, 3, 35, "笑w"}, At(3, kDot)});
  EXPECT_EQ(U8(s.Words[2].WordJapanese), "笑w%5");
}

TEST_F(VerbGroupsTest, HelpersOnTheirOwn) {
  // SplitSlashText keeps A and puts back P's marked segment.
  Fill(s, {"x"}, {{0, 1, 30, "!とても!驚k/を驚かせx"}});
  SplitSlashText(s, 0);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "を!とても!驚かせx");

  // AbsorbNegation takes only a negating adverb or adjective.
  Fill(s, {"go", "not", "."}, {kGo1, At(1, kNot), At(2, kDot)});
  int16_t negative = 0;
  AbsorbNegation(s, 0, negative);
  EXPECT_EQ(negative, 1);
  EXPECT_EQ(Classes(s), "30 2");
  EXPECT_EQ(Span(0), "0-2");
  Fill(s, {"go", "home", "."}, {kGo1, {1, 2, 60, "家へ"}, At(2, kDot)});
  negative = 0;
  AbsorbNegation(s, 0, negative);
  EXPECT_EQ(negative, 0);
  EXPECT_EQ(Classes(s), "30 60 2");

  // Finders return 0 for none, also at the end of the table and for slots
  // outside it.
  Fill(s, {"do"}, {{0, 1, 30, "をS", "", 1}});
  EXPECT_EQ(FindBareVerb(s, 0, negative), 0);
  EXPECT_EQ(FindParticiple(s, 5, negative), 0);
  EXPECT_EQ(FindIngForm(s, -1, negative), 0);
  int16_t adverb = 0;
  EXPECT_EQ(FindVerbAfterAuxiliary(s, 300, adverb, negative), 0);
}

TEST_F(VerbGroupsTest, TheLastOfSeveralVerbReadingsJoinsTheGroup) {
  // The dictionary lists a verb's default reading last: "did not obey" and
  // "should obey" build on 従う, not on the first reading 服する.
  Run({"he", "did", "not", "obey", "."},
      {kHe, {1, 2, 30, "をS", "", 2}, At(2, kNot), {3, 4, 30, "服S", "", 1}, {3, 4, 30, "に従w", "", 1},
       At(4, kDot)});
  EXPECT_EQ(Realized(1), "に従わなかった");
  EXPECT_EQ(Classes(s), "20 30 2");
  Run({"he", "should", "obey", "."},
      {kHe, {1, 2, 40, "べきだ"}, {2, 3, 30, "服S", "", 1}, {2, 3, 30, "に従w", "", 1}, At(3, kDot)});
  EXPECT_NE(Realized(1).find("従"), std::string::npos) << Realized(1);
  EXPECT_EQ(Realized(1).find("服"), std::string::npos) << Realized(1);
}

TEST_F(VerbGroupsTest, OddTablesEndCleanly) {
  // Empty table, a lone auxiliary, auxiliaries in a row, readings that
  // overlap: the pass ends and leaves a consistent table.
  const std::vector<std::vector<W>> fixtures = {
      {},
      {{0, 1, 40, "だろう"}},
      {{0, 1, 40, "だろう"}, {1, 2, 40, "%3"}, {2, 3, 40, "かもしれない"}},
      {{0, 1, 31, "であr", "", 1}, {0, 2, 35, "x"}, {1, 2, 30, "y", "", 4}, {1, 3, 60, "(否定)"}},
      {{0, 1, 73, "こと"}, {0, 1, 73, "%3"}, {1, 2, 60, "z"}, {2, 3, 60, "(否定)"}},
  };
  for (const auto& words : fixtures) {
    Run({"a", "b", "c"}, words);
    EXPECT_LE(s.RangeEnd, static_cast<int16_t>(words.size()));
    for (int w = 0; w < s.RangeEnd; ++w) EXPECT_LE(s.Words[w].WordFirst, s.Words[w].WordEnd);
  }
}

}  // namespace
}  // namespace kotobi

#include "japanese/word_by_word.h"

#include <gtest/gtest.h>

#include <random>

#include "frame/cp932.h"
#include "frame/editing.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Fill;
using testing::Japanese;
using testing::U16;
using testing::U8;
using testing::W;

class WordByWordTest : public ::testing::Test {
 protected:
  std::string Render(Session& s, const QuickLookupFunction& lookup = {}) {
    return U8(RenderWordByWord(s, tables, lookup));
  }
  // The Japanese line of a one-pair rendering, without its padding.
  std::string JapaneseLine(Session& s) {
    const std::string text = Render(s);
    const size_t first = text.find("\r\n");
    const size_t second = text.find("\r\n", first + 2);
    std::string line = text.substr(first + 2, second - first - 2);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  const ConjugationTables tables = BuildConjugationTables();
};

// --- Columns and alignment ------------------------------------------------------

TEST_F(WordByWordTest, AlignsColumnsByCodePage932ByteWidth) {
  Session s;
  Fill(s, {"I", "read", "books"}, {{0, 1, 20, "私"}, {1, 2, 30, "読m%3"}, {2, 3, 10, "本"}});
  // "私" takes two bytes, "I" one: the source is padded; "books" takes five,
  // "本" two: the Japanese is padded with three blanks.
  EXPECT_EQ(Render(s), "I  read books\r\n私 読む 本   \r\n");
}

TEST_F(WordByWordTest, APhraseIsOneColumnWithAllItsTokens) {
  Session s;
  Fill(s, {"I", "take", "a", "bath", "."},
       {{0, 1, 20, "私"}, {1, 4, 30, "入浴S%3"}, {4, 5, 93, "。"}});
  EXPECT_EQ(Render(s), "I  take a bath . \r\n私 入浴する    。\r\n");
}

TEST_F(WordByWordTest, ReadingsOfOneTokenAreListedOnce) {
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"本", "書物", "本"}, "本;書物"},
      {{"本棚", "本"}, "本棚;本"},           // a part of an item is no item
      {{"本(書物)", "書物", "本"}, "本(書物)"},  // items inside brackets count
      {{"", "本"}, "本"},                     // the leading ";" is dropped
      {{";"}, ";"},
  };
  for (const auto& [readings, expected] : cases) {
    Session s;
    std::vector<W> words;
    for (const char* j : readings) words.push_back({0, 1, 10, j});
    Fill(s, {"book"}, words);
    EXPECT_EQ(JapaneseLine(s), expected) << expected;
  }
}

TEST_F(WordByWordTest, ShowsMarkerWordsAndCodesAsTheUserReadsThem) {
  struct Shown {
    int cls;
    const char* japanese;
    const char* expected;
  };
  const Shown cases[] = {
      {93, "(疑問)", "か"},
      {93, "か？", "？"},
      {60, "<<先に>>", "先に"},
      {10, "本?T&", "本"},                 // tags and marks are cleaned up
      {19, "50%", "50％"},                 // realization of a literal per cent
      {30, "を読m%3{読書}", "読む"},       // a verb loses {...} and its particle
      {30, "読m%7ない(否定)", "読まない"},
      {32, "があr%3(否定)", "がある(否定)"},  // the existence verb keeps both
  };
  for (const Shown& c : cases) {
    Session s;
    Fill(s, {"x"}, {{0, 1, c.cls, c.japanese}});
    EXPECT_EQ(JapaneseLine(s), c.expected) << c.japanese;
  }
}

TEST_F(WordByWordTest, AStarIsShownAndEmptiedInTheTable) {
  Session s;
  Fill(s, {"x", "y"}, {{0, 1, 60, "＊"}, {1, 2, 10, "本"}});
  EXPECT_EQ(JapaneseLine(s), "＊ 本");
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "");
  EXPECT_EQ(U8(s.Words[1].WordJapanese), "本");
}

TEST_F(WordByWordTest, ParticlesDependOnTheNeighbours) {
  const std::pair<std::vector<W>, const char*> cases[] = {
      {{{0, 1, 52, "木製"}, {1, 2, 10, "机"}}, "木製の 机"},
      {{{0, 1, 53, "静か"}, {1, 2, 11, "人"}}, "静かな 人"},
      {{{0, 1, 52, "木製"}, {1, 2, 30, "見x%3"}}, "木製 見る"},
      {{{0, 1, 53, "静か"}, {1, 2, 31, "だ"}}, "静か だ"},
      {{{0, 1, 30, "見x%3"}, {1, 2, 21, "彼"}}, "見る 彼を"},
      {{{0, 1, 70, "と"}, {1, 2, 21, "彼"}}, "と 彼"},  // no を after a preposition
      {{{0, 1, 21, "彼"}}, "彼を y"},
  };
  for (const auto& [words, expected] : cases) {
    Session s;
    Fill(s, {"x", "y"}, words);
    EXPECT_EQ(JapaneseLine(s), expected) << expected;
  }
}

TEST_F(WordByWordTest, Class89MakesACapitalisedNextWordAProperNoun) {
  Session s;
  // A common-word reading gives way to the name in katakana.
  Fill(s, {"Mr", "Smith"}, {{0, 1, 89, "氏"}, {1, 2, 10, "鍛冶屋"}});
  EXPECT_EQ(JapaneseLine(s), "氏 スミス");
  EXPECT_EQ(U8(s.Words[1].WordJapanese), "スミス");
  EXPECT_EQ(s.Words[1].WordClass, 19);

  // Every reading of the name gives way, not only the first.
  Fill(s, {"Mr", "Fletcher"}, {{0, 1, 89, "さん"}, {1, 2, 11, "矢師"}, {1, 2, 11, "矢作"}});
  EXPECT_EQ(JapaneseLine(s), "さん フレッチャー");
  EXPECT_EQ(U8(s.Words[2].WordJapanese), "フレッチャー");

  // A name or place reading stays (Mt. Fuji is 富士, not フジ).
  Fill(s, {"Mt", "Fuji"}, {{0, 1, 89, "山"}, {1, 2, 15, "富士"}});
  EXPECT_EQ(JapaneseLine(s), "山 富士");
  Fill(s, {"Mr", "Tanaka"}, {{0, 1, 89, "さん"}, {1, 2, 19, "田中"}});
  EXPECT_EQ(JapaneseLine(s), "さん 田中");

  // A name the spelling rules cannot read stays as typed.
  Fill(s, {"Dr", "NBC"}, {{0, 1, 89, "博士"}, {1, 2, 19, "NBC"}});
  EXPECT_EQ(JapaneseLine(s), "博士 NBC");

  Fill(s, {"Mr", "smith"}, {{0, 1, 89, "氏"}, {1, 2, 10, "鍛冶屋"}});
  EXPECT_EQ(JapaneseLine(s), "氏 鍛冶屋");
  EXPECT_EQ(s.Words[1].WordClass, 10);
}

// --- Tokens without a word ----------------------------------------------------

TEST_F(WordByWordTest, ADeletedWordIsShownFromItsToken) {
  Session s;
  Fill(s, {"a", "book"}, {{0, 1, 55, "一つの"}, {1, 2, 10, "本"}});
  DeleteWord(s, 0);
  EXPECT_EQ(Render(s), "a      book\r\n一つの 本  \r\n");
}

TEST_F(WordByWordTest, ADeletedWordIsTakenFromItsOwnTokenNotAnEqualOne) {
  Session s;
  Fill(s, {"the", "cat", "saw", "the", "dog"},
       {{0, 1, 55, "その"}, {1, 2, 10, "猫"}, {2, 3, 30, "見x%6"}, {3, 4, 55, "あの?T"},
        {4, 5, 10, "犬"}});
  DeleteWord(s, 3);
  EXPECT_EQ(JapaneseLine(s), "その 猫  見た あの 犬");
  EXPECT_EQ(U8(s.TokenDeletedWord[3]), "あの55");  // cleaned up in the token table
}

TEST_F(WordByWordTest, ATokenWithoutAnyWordShowsItselfAndTheLineGoesOn) {
  Session s;
  Fill(s, {"x", "y", "z"}, {{0, 1, 10, "甲"}, {2, 3, 10, "丙"}});
  EXPECT_EQ(Render(s), "x  y z \r\n甲 y 丙\r\n");
}

// --- Lines ---------------------------------------------------------------------

TEST_F(WordByWordTest, ASourceLineReachingEightyBytesStartsANewPair) {
  // Ten columns of eight bytes: "本本本本" has four characters but eight
  // bytes, so no padding is needed and nine columns make 80 bytes.
  Session s;
  std::vector<std::string> tokens(10, "abcdefgh");
  std::vector<W> words;
  for (int t = 0; t < 10; ++t) words.push_back({t, t + 1, 10, "本本本本"});
  Fill(s, tokens, words);

  std::string source, japanese;
  for (int t = 0; t < 9; ++t) {
    source += (t ? " " : "") + std::string("abcdefgh");
    japanese += (t ? " " : "") + std::string("本本本本");
  }
  const std::string text = Render(s);
  EXPECT_EQ(text, source + "\r\n" + japanese + "\r\n\r\nabcdefgh\r\n本本本本\r\n");
  EXPECT_EQ(ByteLength(U16(source)), 80);
}

TEST_F(WordByWordTest, AColumnWiderThanALineStandsAloneWithoutAnEmptyPairBeforeIt) {
  Session s;
  const std::string wide(90, 'w');
  Fill(s, {wide, "x"}, {{0, 1, 19, wide.c_str()}, {1, 2, 10, "甲"}});
  EXPECT_EQ(Render(s), wide + "\r\n" + wide + "\r\n\r\nx \r\n甲\r\n");
}

TEST_F(WordByWordTest, NulCharactersBecomeBlanks) {
  Session s;
  Fill(s, {"x"}, {{0, 1, 10, ""}});
  s.Words[0].WordJapanese = u16(u"甲") + u'\0' + u"乙";
  EXPECT_EQ(JapaneseLine(s), "甲 乙");
}

// Random tables, with spans past the tokens, overlaps, gaps and odd classes:
// the rendering never fails, and in every pair the two lines have the same
// byte width.
TEST_F(WordByWordTest, EveryPairOfLinesLinesUpOnAwkwardTables) {
  std::mt19937 random(7u);
  const char* japanese[] = {"本", "読m%3", "", "＊", "(疑問)", "<<先>>", "を見x%3", "abc", "％%"};
  const int classes[] = {-1, 10, 19, 21, 30, 32, 52, 53, 70, 89, 99};
  for (int round = 0; round < 500; ++round) {
    const int tokens = 1 + static_cast<int>(random() % 30);
    std::vector<std::string> text;
    for (int t = 0; t < tokens; ++t)
      text.push_back(random() % 4 == 0 ? "日本語" : std::string(1 + random() % 12, 'a'));
    std::vector<W> words;
    for (int i = 0, n = static_cast<int>(random() % 40); i < n; ++i) {
      const int first = static_cast<int>(random() % static_cast<unsigned>(tokens + 2));
      words.push_back({first, first + static_cast<int>(random() % 4),
                       classes[random() % std::size(classes)],
                       japanese[random() % std::size(japanese)]});
    }
    Session s;
    Fill(s, text, words);
    const std::string out = Render(s);
    std::vector<std::string> lines;
    for (size_t p = 0, q; (q = out.find("\r\n", p)) != std::string::npos; p = q + 2)
      lines.push_back(out.substr(p, q - p));
    ASSERT_GE(lines.size(), 2u) << round;
    for (size_t i = 0; i + 1 < lines.size(); i += 3) {
      EXPECT_EQ(ByteLength(U16(lines[i])), ByteLength(U16(lines[i + 1]))) << round;
      if (i + 2 < lines.size()) {
        EXPECT_EQ(lines[i + 2], "") << round;
      }
    }
  }
}

// --- Overlap repair and the copy of the table ------------------------------------

TEST_F(WordByWordTest, AnOverlappedReadingIsCutBackAndLookedUpAgain) {
  const auto lookup = [](u16view word, u16& japanese) -> int16_t {
    if (word == u"a") {
      japanese = u"エー";
      return 10;
    }
    japanese = u16(word);
    return -1;
  };
  Session s;
  Fill(s, {"a", "b", "c", "d"}, {{0, 2, 30, "甲乙", "=x"}, {1, 3, 10, "乙丙"}, {3, 4, 10, "丁"}});
  EXPECT_EQ(Render(s, lookup), "a    b c  d \r\nエー 乙丙 丁\r\n");
  EXPECT_EQ(s.Words[0].WordEnd, 1);
  EXPECT_EQ(s.Words[0].WordClass, 10);
  EXPECT_EQ(U8(s.Words[0].WordEntry), "");

  // Not found (or no lookup at all): the word itself, class 19.
  Fill(s, {"z", "b", "c", "d"}, {{0, 2, 30, "甲乙"}, {1, 3, 10, "乙丙"}, {3, 4, 10, "丁"}});
  EXPECT_EQ(JapaneseLine(s), "z 乙丙 丁");
  EXPECT_EQ(s.Words[0].WordClass, 19);
}

TEST_F(WordByWordTest, AlternativesOfOneTokenAreNoOverlap) {
  Session s;
  Fill(s, {"a", "b", "c"}, {{0, 2, 30, "甲乙"}, {0, 1, 10, "甲"}, {1, 2, 10, "乙"}, {2, 3, 10, "丙"}});
  Render(s);
  EXPECT_EQ(s.Words[0].WordFirst, 0);
  EXPECT_EQ(s.Words[0].WordEnd, 2);
  EXPECT_EQ(Japanese(s), "甲乙/甲/乙/丙");
}

TEST_F(WordByWordTest, LeavesACopyOfTheTableBehindTheTerminalSlot) {
  Session s;
  Fill(s, {"I", "walk"}, {{0, 1, 19, "I"}, {1, 2, 30, "歩k%3", "", 3, 0}});
  Render(s);
  EXPECT_EQ(s.RangeEnd, 2);
  EXPECT_EQ(s.LastWord, 2);
  EXPECT_EQ(U8(s.Words[4].WordJapanese), "I");
  EXPECT_EQ(U8(s.Words[5].WordJapanese), "歩k%3");
  EXPECT_EQ(s.Words[5].WordFirst, 1);
  EXPECT_EQ(s.Words[5].WordFlags, 3);
  EXPECT_EQ(s.Words[6].WordEnd, 0);
}

TEST(WordByWordCopyWordSlots, CopiesTheRunWithItsMarksButNotItsSource) {
  Session s;
  Fill(s, {"a", "b", "c"},
       {{0, 1, 10, "甲", "x", 1, 1}, {1, 2, 30, "乙", "y", 2, 1}, {2, 3, 50, "丙", "", 3, 0}});
  s.Words[1].WordLeftMark = 4;
  s.Words[1].WordRightMark = 5;
  s.Words[1].WordRoleMark = 6;
  s.Words[20].WordSource = 2;
  s.Words[23] = Word{7, 8, 10, 0, 0, 0, 0, 0, u"残り", u""};

  CopyWordSlots(s, 0, 20);

  const Word& copy = s.Words[21];
  EXPECT_EQ(copy.WordFirst, 1);
  EXPECT_EQ(copy.WordEnd, 2);
  EXPECT_EQ(copy.WordClass, 30);
  EXPECT_EQ(copy.WordFlags, 2);
  EXPECT_EQ(copy.WordLeftMark, 4);
  EXPECT_EQ(copy.WordRightMark, 5);
  EXPECT_EQ(copy.WordRoleMark, 6);
  EXPECT_EQ(U8(copy.WordEntry), "y");
  EXPECT_EQ(copy.WordSource, 0);             // not copied
  EXPECT_EQ(s.Words[20].WordSource, 2);      // kept
  EXPECT_EQ(U8(s.Words[22].WordJapanese), "丙");
  EXPECT_EQ(U8(s.Words[23].WordJapanese), "残り");  // the empty terminal slot ended the run
}

TEST(WordByWordCopyWordSlots, OverlappingAndOutOfRangeCopies) {
  Session s;
  Fill(s, {"a", "b", "c"}, {{0, 1, 10, "甲"}, {1, 2, 10, "乙"}, {2, 3, 10, "丙"}});
  CopyWordSlots(s, 0, 1);  // up by one: the run as it was
  EXPECT_EQ(U8(s.Words[0].WordJapanese) + U8(s.Words[1].WordJapanese) +
                U8(s.Words[2].WordJapanese) + U8(s.Words[3].WordJapanese),
            "甲甲乙丙");
  CopyWordSlots(s, 1, 0);  // and back down
  EXPECT_EQ(U8(s.Words[0].WordJapanese) + U8(s.Words[1].WordJapanese) +
                U8(s.Words[2].WordJapanese),
            "甲乙丙");

  // Both indexes stay below 300.
  s.Words[298] = Word{1, 2, 10, 0, 0, 0, 0, 0, u"端", u""};
  s.Words[299] = Word{2, 3, 10, 0, 0, 0, 0, 0, u"末", u""};
  CopyWordSlots(s, 0, 298);
  EXPECT_EQ(U8(s.Words[298].WordJapanese), "甲");
  EXPECT_EQ(U8(s.Words[299].WordJapanese), "乙");
  EXPECT_EQ(s.Words[300].WordEnd, 0);
  CopyWordSlots(s, -1, 5);
  CopyWordSlots(s, 299, 400);
  EXPECT_EQ(U8(s.Words[5].WordJapanese), "");
}

}  // namespace
}  // namespace kotobi

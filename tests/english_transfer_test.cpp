#include "english/english_transfer.h"

#include <gtest/gtest.h>

#include "japanese/realize.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Fill;
using testing::U16;
using testing::U8;
using testing::W;

class EnglishTransferTest : public ::testing::Test, protected testing::EnglishFixture {
 protected:
  // Fills the table as the front end and the clause driver leave it: the
  // last word is the terminal slot and the range covers the sentence.
  void Table(const std::vector<std::string>& tokens, const std::vector<W>& words) {
    Fill(s, tokens, words);
    s.LastWord = static_cast<int16_t>(words.size() - 1);
    s.RangeStart = 0;
    s.RangeEnd = s.LastWord;
    s.TableEnd = s.RangeEnd;
    s.clause = ClauseFrame{};
  }
  void Translate(int start, int end) {
    s.RangeStart = static_cast<int16_t>(start);
    s.RangeEnd = static_cast<int16_t>(end);
    transfer.Transfer(s);
  }
  // Japanese and classes of slots 0..LastWord, terminal slot included.
  std::string Jp() const { return testing::JapaneseThroughLast(s); }
  std::string Cls() const {
    std::string out;
    for (int w = 0; w <= s.LastWord; ++w) out += (w ? " " : "") + std::to_string(s.Words[w].WordClass);
    return out;
  }
  std::string Slot(int w) const { return U8(s.Words[w].WordJapanese); }
  bool AnyHas(const char* text) const {
    for (int w = 0; w <= s.LastWord; ++w)
      if (Contains(s.Words[w].WordJapanese, U16(text))) return true;
    return false;
  }

  EnglishTransfer transfer{e};
};

// --- The clause always ends as one word -------------------------------------------

struct AwkwardTable {
  const char* name;
  std::vector<std::string> tokens;
  std::vector<W> words;
};

TEST_F(EnglishTransferTest, EveryRangeEndsAsOneClauseWordAtRangeStart) {
  const std::vector<AwkwardTable> cases = {
      {"plain sentence",
       {"I", "have", "a", "book", "."},
       {{0, 1, 20, "私"}, {1, 2, 30, "を持t%3", "", 8}, {2, 3, 80, " "}, {3, 4, 10, "本"}, {4, 5, 2, "。"}}},
      {"alternatives of one span left over",
       {"I", "book", "rooms", "."},
       {{0, 1, 20, "私"}, {1, 2, 10, "本"}, {1, 2, 30, "を予約s%3", "", 1}, {2, 3, 10, "部屋"}, {3, 4, 2, "。"}}},
      {"a reading inside another one's span",
       {"New", "York", "is", "big", "."},
       {{0, 2, 19, "ニューヨーク"}, {1, 2, 19, "ヨーク"}, {2, 3, 31, "であr%3"}, {3, 4, 50, "大きい"}, {4, 5, 2, "。"}}},
      {"only deleted and emptied words",
       {"x", "y", "z", "."},
       {{0, 1, 60, "(DEL)"}, {1, 2, 60, "＊"}, {2, 3, 60, "(DEL)"}, {3, 4, 2, "。"}}},
      {"a crossing reading the chain cannot place",
       {"a", "b", "c", "."},
       {{0, 2, 10, "甲"}, {1, 3, 10, "乙"}, {3, 4, 2, "。"}}},
      {"two words", {"Go", "."}, {{0, 1, 30, "行k%3", "", 1}, {1, 2, 2, "。"}}},
      {"no closing word", {"a", "b", "c"}, {{0, 1, 10, "甲"}, {1, 2, 90, "そして"}, {2, 3, 10, "乙"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table(c.tokens, c.words);
    Translate(0, s.LastWord);
    EXPECT_EQ(s.RangeEnd, 0);
    EXPECT_EQ(s.Words[0].WordClass, 17);
    EXPECT_FALSE(s.Words[0].WordJapanese.empty());
  }
}

TEST_F(EnglishTransferTest, GeneratedTablesAlwaysCollapse) {
  // Tables of every class the rules test, with marks, alternatives and
  // overlapping readings, built from a fixed seed.
  const int classes[] = {0, 1, 2, 10, 11, 14, 16, 19, 20, 21, 25, 28, 29, 30, 31, 32, 33, 35, 36, 37,
                         40, 50, 52, 53, 55, 60, 61, 65, 67, 70, 80, 90, 92, 93, 94};
  const char* japanese[] = {"", ",", "(DEL)", "(関)", "＊", "ITIT", "？", "。", "行k%3", "を見x%6",
                            "ので｜のために", "5番目", "5月", "\"", "を?T知r%3", "読m%3こと"};
  const char* tokens[] = {"it", "It", "to read", "that", "who", ",", "of", "Were", "do", "is not",
                          "(", ")", "\"", "or", "and", "?", "."};
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const char* opens[] = {"", "(", "`", "\""};
  for (int round = 0; round < 300; ++round) {
    const int count = 1 + static_cast<int>(next(12));
    std::vector<std::string> toks;
    std::vector<W> words;
    for (int i = 0; i < count; ++i) toks.push_back(tokens[next(std::size(tokens))]);
    for (int i = 0; i < count; ++i) {
      const int end = next(6) == 0 && i + 2 <= count ? i + 2 : i + 1;
      words.push_back({i, end, classes[next(std::size(classes))], japanese[next(std::size(japanese))], "",
                       static_cast<int>(next(9))});
      if (next(5) == 0) words.push_back({i, i + 1, classes[next(std::size(classes))], japanese[next(std::size(japanese))]});
    }
    Table(toks, words);
    for (int w = 0; w < static_cast<int>(words.size()); ++w) s.TokenCover[s.Words[w].WordFirst] = 2;
    const char* open = opens[next(4)];
    s.clause.ClauseOpenMark = U16(open);
    s.clause.ClauseCloseMark = *open ? u")" : u"";
    const int start = static_cast<int>(next(2)) < s.LastWord ? static_cast<int>(next(2)) : 0;
    const int before = s.LastWord;
    Translate(start, s.LastWord);
    SCOPED_TRACE(round);
    if (before <= 0) continue;
    ASSERT_EQ(s.RangeEnd, start);
    const int16_t cls = s.Words[start].WordClass;
    EXPECT_TRUE(cls == 17 || cls == 67) << cls;
    EXPECT_EQ(s.LastWord, start);
  }
}

TEST_F(EnglishTransferTest, InnerRangeCollapsesWithoutDisturbingTheWordsAround) {
  // He said ( I was ill . ) today .
  Table({"He", "said", "(", "I", "was", "ill", ".", ")", "today", "."},
        {{0, 1, 20, "彼"}, {1, 2, 30, "言w%6", "", 2}, {2, 3, 0, "（"}, {3, 4, 20, "私"},
         {4, 5, 31, "であr%6", "", 2}, {5, 6, 53, "病気"}, {6, 7, 2, "。"}, {7, 8, 0, "）"},
         {8, 9, 14, "今日"}, {9, 10, 2, "。"}});
  s.clause.ClauseOpenMark = u"(";
  s.clause.ClauseCloseMark = u")";
  Translate(2, 7);
  EXPECT_EQ(s.RangeEnd, 2);
  EXPECT_EQ(Slot(0), "彼");
  EXPECT_EQ(Slot(1), "言w%6");
  EXPECT_EQ(s.Words[2].WordClass, 67);
  EXPECT_EQ(s.Words[2].WordEnd, 8);
  const std::string clause = Slot(2);
  EXPECT_EQ(clause.rfind("（", 0), 0u) << clause;  // the bracket leads
  EXPECT_TRUE(EndsWith(s.Words[2].WordJapanese, u"）")) << clause;
  EXPECT_EQ(Slot(3), "今日");
  EXPECT_EQ(s.Words[3].WordFirst, 8);
  EXPECT_EQ(s.LastWord, 4);
}

TEST_F(EnglishTransferTest, EmptyOrInvertedRangeIsLeftAlone) {
  Table({"a", "b"}, {{0, 1, 10, "甲"}, {1, 2, 10, "乙"}});
  s.clause.ClauseLeadText = u"stale";
  Translate(0, 0);
  EXPECT_EQ(Jp(), "甲/乙");
  EXPECT_EQ(s.clause.ClauseLeadText, u"");
  Translate(1, -3);
  EXPECT_EQ(s.RangeEnd, 0);
  EXPECT_EQ(Slot(0), "甲");
  EXPECT_EQ(Slot(1), "乙");
}

// --- Kind of the clause -------------------------------------------------------------

TEST_F(EnglishTransferTest, SentenceKindComesFromTheClosingWord) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    int kind;
    const char* trail;
  };
  const std::vector<Case> cases = {
      {"period", {"He", "came", "."}, {{0, 1, 20, "彼"}, {1, 2, 30, "来%6", "", 2}, {2, 3, 2, "。"}}, 1, ""},
      {"exclamation", {"He", "came", "!"}, {{0, 1, 20, "彼"}, {1, 2, 30, "来%6", "", 2}, {2, 3, 2, "！"}}, 3, ""},
      {"nothing", {"He", "came"}, {{0, 1, 20, "彼"}, {1, 2, 30, "来%6", "", 2}}, 0, ""},
      {"period before a bracket",
       {"He", "came", ".", ")"},
       {{0, 1, 20, "彼"}, {1, 2, 30, "来%6", "", 2}, {2, 3, 2, "。"}, {3, 4, 0, "）"}},
       1,
       ")"},
      {"period before a quote",
       {"He", "came", ".", "\""},
       {{0, 1, 20, "彼"}, {1, 2, 30, "来%6", "", 2}, {2, 3, 2, "。"}, {3, 4, 0, "」"}},
       1,
       "\""},
      {"question mark and quote in one word",
       {"He", "came", "?", "\""},
       {{0, 1, 20, "彼"}, {1, 2, 30, "来%6", "", 2}, {2, 4, 2, "？」"}},
       2,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table(c.tokens, c.words);
    Translate(0, s.LastWord);
    EXPECT_EQ(e.clause.SentenceKind, c.kind);
    EXPECT_EQ(U8(s.clause.ClauseTrailText), c.trail);
    EXPECT_EQ(s.RangeEnd, 0);
    if (*c.trail) {
      EXPECT_TRUE(EndsWith(s.Words[0].WordJapanese, U16(c.trail))) << Slot(0);
    }
  }
}

TEST_F(EnglishTransferTest, TagQuestionBecomesNeAndTheClauseAStatement) {
  // It is fine , isn't it ?   ("isn't" already one verb group over "is not")
  Table({"It", "is", "fine", ",", "is", "not", "it", "?"},
        {{0, 1, 20, "それ"}, {1, 2, 31, "であr%3", "", 8}, {2, 3, 53, "元気"}, {3, 4, 0, ","},
         {4, 6, 31, "であr%7ない", "", 8}, {6, 7, 20, "それ"}, {7, 8, 2, "？"}});
  e.clause.SentenceKind = 2;
  s.RangeEnd = s.LastWord;
  PrepareClause(e);
  EXPECT_EQ(e.clause.SentenceKind, 1);
  EXPECT_EQ(s.RangeEnd, 3);
  EXPECT_EQ(Slot(3), "ね？");
  EXPECT_EQ(s.Words[3].WordClass, 1);
  EXPECT_EQ(s.Words[3].WordEnd, 8);

  Table({"It", "is", "fine", ",", "is", "not", "it", "?"},
        {{0, 1, 20, "それ"}, {1, 2, 31, "であr%3", "", 8}, {2, 3, 53, "元気"}, {3, 4, 0, ","},
         {4, 6, 31, "であr%7ない", "", 8}, {6, 7, 20, "それ"}, {7, 8, 2, "？"}});
  Translate(0, s.LastWord);
  EXPECT_TRUE(EndsWith(s.Words[0].WordJapanese, u"ね？")) << Slot(0);
  EXPECT_FALSE(Contains(s.Words[0].WordJapanese, u"か？")) << Slot(0);
}

// --- Preparation step ---------------------------------------------------------------

TEST_F(EnglishTransferTest, ImperativeEndingsAtTheClauseStart) {
  struct Case {
    const char* text;
    int cls;
    const char* japanese;
    int kind;
    const char* expected;
  };
  const Case cases[] = {
      {"Open", 30, "を開けx%3", 1, "を開けx%5ください"},
      {"Go", 30, "行k%7ない", 1, "行k%7ないでください"},
      {"Go", 30, "行k%9せない", 1, "行k%9せないでください"},
      {"Let", 30, "行k%9せる", 1, "行k%9せてください"},
      {"Go", 30, "行k%6", 1, "行k%6"},           // no imperative ending
      {"Open", 30, "を開けx%3", 2, "を開けx%3"},  // a question
      {"Are", 31, "であr%3", 1, "であr%3"},
      {"There", 32, "がいr%3", 1, "がいr%3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    Table({c.text, "it", "."}, {{0, 1, c.cls, c.japanese, "", 1}, {1, 2, 21, "それ"}, {2, 3, 1, "。"}});
    e.clause.SentenceKind = static_cast<int16_t>(c.kind);
    PrepareClause(e);
    EXPECT_EQ(Slot(0), c.expected);
  }
}

TEST_F(EnglishTransferTest, ImperativeTakesTheNegationOfItsObject) {
  // Say nothing .  The request is negative, the object loses its mark.
  Table({"Say", "nothing", "."}, {{0, 1, 30, "と言w%3", "", 1}, {1, 2, 10, "何も??(否定)"}, {2, 3, 1, "。"}});
  e.clause.SentenceKind = 1;
  PrepareClause(e);
  EXPECT_EQ(Slot(0), "と言w%7ないでください");
  EXPECT_EQ(Slot(1), "何も??");

  // A negation word further on is left to the clause.
  Table({"Say", "it", "to", "nobody", "."},
        {{0, 1, 30, "と言w%3", "", 1}, {1, 2, 21, "それ"}, {2, 3, 70, "に"}, {3, 4, 10, "誰も(否定)"}, {4, 5, 1, "。"}});
  e.clause.SentenceKind = 1;
  PrepareClause(e);
  EXPECT_EQ(Slot(0), "と言w%5ください");
}

TEST_F(EnglishTransferTest, ImperativeConnectsWhatFollowsTheComma) {
  // Hurry up , or you will be late .
  Table({"Hurry up", ",", "or", "you", "will be late", "."},
        {{0, 1, 30, "急g%3", "", 1}, {1, 2, 0, ","}, {2, 3, 90, "または"}, {3, 4, 20, "あなた"},
         {4, 5, 30, "遅れr%3だろう"}, {5, 6, 1, "。"}});
  e.clause.SentenceKind = 1;
  PrepareClause(e);
  EXPECT_EQ(Slot(0), "急g%5ください");
  EXPECT_EQ(Slot(2), "そうでなければ");

  // Work hard , and you will succeed .
  Table({"Work", ",", "and", "you", "succeed", "."},
        {{0, 1, 30, "働k%3", "", 1}, {1, 2, 0, ","}, {2, 3, 90, "そして"}, {3, 4, 20, "あなた"},
         {4, 5, 30, "成功s%3だろう"}, {5, 6, 1, "。"}});
  e.clause.SentenceKind = 1;
  PrepareClause(e);
  EXPECT_EQ(Slot(2), "そうすれば");

  // Open the door and close the window .
  Table({"Open", "door", "and", "close", "window", "."},
        {{0, 1, 30, "を開けx%3", "", 1}, {1, 2, 10, "ドア"}, {2, 3, 90, "そして"},
         {3, 4, 30, "を閉めx%3", "", 1}, {4, 5, 10, "窓"}, {5, 6, 1, "。"}});
  e.clause.SentenceKind = 1;
  PrepareClause(e);
  EXPECT_EQ(Slot(0), "を開けx%5ください");
  EXPECT_EQ(Slot(3), "を閉めx%5ください");
}

TEST_F(EnglishTransferTest, OpeningWordsGoToTheLeadText) {
  // However , he came .
  Table({"However", ",", "he", "came", "."},
        {{0, 1, 60, "しかし"}, {1, 2, 0, ","}, {2, 3, 20, "彼"}, {3, 4, 30, "来%6", "", 2}, {4, 5, 1, "。"}});
  e.clause.SentenceKind = 1;
  PrepareClause(e);
  EXPECT_EQ(U8(s.clause.ClauseLeadText), "しかし,");
  EXPECT_EQ(Jp(), "彼/来%6/。");
  EXPECT_EQ(s.Words[0].WordClass, 20);

  // Were I rich , ...
  Table({"Were", "I", "rich", ",", "I", "would", "."},
        {{0, 1, 31, "であr%6", "", 2}, {1, 2, 20, "私"}, {2, 3, 53, "金持ち"}, {3, 4, 0, ","},
         {4, 5, 20, "私"}, {5, 6, 30, "買w%3だろう"}, {6, 7, 1, "。"}});
  e.clause.SentenceKind = 1;
  PrepareClause(e);
  EXPECT_EQ(U8(s.clause.ClauseLeadText), "私が");
  EXPECT_EQ(Slot(0), "であr%6ならば");
  EXPECT_EQ(s.Words[0].WordEnd, 2);
  EXPECT_EQ(Slot(1), "金持ち");
}

TEST_F(EnglishTransferTest, ChoosesAmongReadings) {
  // A bare participle reads as an adjective.
  Table({"a", "broken", "cup", "."},
        {{0, 1, 80, " "}, {1, 2, 30, "壊r", "", 4}, {2, 3, 10, "カップ"}, {3, 4, 1, "。"}});
  PrepareClause(e);
  EXPECT_EQ(Slot(1), "壊r%8れた");
  EXPECT_EQ(s.Words[1].WordClass, 33);

  // "he books": the noun reading goes after a subject before an -s verb.
  Table({"he", "books", "rooms", "."},
        {{0, 1, 20, "彼"}, {1, 2, 10, "本"}, {1, 2, 30, "を予約s%3", "", 8}, {2, 3, 10, "部屋"}, {3, 4, 1, "。"}});
  s.TokenCover[1] = 2;
  PrepareClause(e);
  EXPECT_EQ(Jp(), "彼/を予約s%3/部屋/。");

  // "to the book": no subject, nothing after it settles it: the later
  // reading of the span wins.
  Table({"of", "book", "."}, {{0, 1, 70, "の"}, {1, 2, 10, "本"}, {1, 2, 30, "を予約s%3", "", 1}, {2, 3, 1, "。"}});
  s.TokenCover[1] = 2;
  PrepareClause(e);
  EXPECT_EQ(Jp(), "の/を予約s%3/。");

  // A tagged reading beats an untagged one of the same span.
  Table({"x", "book", "."},
        {{0, 1, 70, "の"}, {1, 2, 10, "本", "=" }, {1, 2, 19, "ブック"}, {2, 3, 1, "。"}});
  s.TokenCover[1] = 2;
  PrepareClause(e);
  EXPECT_EQ(Jp(), "の/本/。");
}

TEST_F(EnglishTransferTest, EmptiedAdverbJoinsOnlyItsNeighbour) {
  // He said that he ＊ came .   The emptied word goes into "he" only.
  Table({"He", "said", "that", "he", "just", "came", "."},
        {{0, 1, 20, "彼"}, {1, 2, 30, "言w%6", "", 2}, {2, 3, 29, ""}, {3, 4, 20, "彼"}, {4, 5, 60, "＊"},
         {5, 6, 30, "来%6", "", 2}, {6, 7, 1, "。"}});
  e.clause.SentenceKind = 1;
  PrepareClause(e);
  EXPECT_EQ(Jp(), "彼/言w%6//彼/来%6/。");
  EXPECT_EQ(s.Words[3].WordEnd, 5);

  // Before the closing word it goes into that word.
  Table({"Go", "now", "."}, {{0, 1, 30, "行k%6", "", 2}, {1, 2, 60, "＊"}, {2, 3, 1, "。"}});
  PrepareClause(e);
  EXPECT_EQ(Jp(), "行k%6/。");
  EXPECT_EQ(s.Words[1].WordClass, 1);
  EXPECT_EQ(s.Words[1].WordFirst, 1);
}

// --- TidyClauseTable ---------------------------------------------------------------------------

TEST_F(EnglishTransferTest, FormalSubjectTakesTheToPhrase) {
  // It is easy to read this book .
  Table({"It", "is", "easy", "to", "read", "this", "book", "."},
        {{0, 1, 20, "それ"}, {1, 2, 31, "であr%3", "", 8}, {2, 3, 50, "易しい"}, {3, 5, 36, "読m%3こと"},
         {5, 6, 80, "この"}, {6, 7, 10, "本"}, {7, 8, 1, "。"}});
  TidyClauseTable(e);
  EXPECT_EQ(Slot(0), "ITIT");
  EXPECT_TRUE(e.clause.FormalSubjectPending);
  ResolveToPhrases(e);
  EXPECT_EQ(Slot(0), "読m%3こと");
  EXPECT_FALSE(e.clause.FormalSubjectPending);
  EXPECT_FALSE(AnyHas("ITIT"));
  EXPECT_EQ(Jp(), "読m%3こと/であr%3/易しい/この/本/。");
  EXPECT_EQ(s.Words[2].WordEnd, 5);

  // The whole clause never shows the marker.
  Table({"It", "is", "easy", "to", "read", "this", "book", "."},
        {{0, 1, 20, "それ"}, {1, 2, 31, "であr%3", "", 8}, {2, 3, 50, "易しい"}, {3, 5, 36, "読m%3こと"},
         {5, 6, 80, "この"}, {6, 7, 10, "本"}, {7, 8, 2, "。"}});
  Translate(0, s.LastWord);
  EXPECT_FALSE(Contains(s.Words[0].WordJapanese, u"ITIT")) << Slot(0);
  EXPECT_TRUE(Contains(s.Words[0].WordJapanese, u"読m")) << Slot(0);
}

TEST_F(EnglishTransferTest, FormalSubjectTakesTheObjectThatEndsTheClause) {
  // It is hard to learn Chinese .
  Table({"It", "is", "hard", "to", "learn", "Chinese", "."},
        {{0, 1, 20, "それ"}, {1, 2, 31, "であr%3", "", 8}, {2, 3, 50, "難しい"}, {3, 5, 36, "を学b%3こと"},
         {5, 6, 10, "中国語"}, {6, 7, 1, "。"}});
  TidyClauseTable(e);
  ResolveToPhrases(e);
  EXPECT_EQ(Jp(), "中国語を学b%3こと/であr%3/難しい/。");

  // An object that does not end the clause stays where it is.
  Table({"It", "is", "hard", "to", "learn", "Chinese", "here", "."},
        {{0, 1, 20, "それ"}, {1, 2, 31, "であr%3", "", 8}, {2, 3, 50, "難しい"}, {3, 5, 36, "を学b%3こと"},
         {5, 6, 10, "中国語"}, {6, 7, 60, "ここで"}, {7, 8, 1, "。"}});
  TidyClauseTable(e);
  ResolveToPhrases(e);
  EXPECT_EQ(Slot(0), "を学b%3こと");

  // A transitive verb with no object keeps no object particle in the
  // subject; "not to" is a "to" phrase as well.
  Table({"It", "is", "important", "not", "to", "read", "."},
        {{0, 1, 20, "それ"}, {1, 2, 31, "であr%3", "", 8}, {2, 3, 53, "重要"}, {3, 6, 36, "を読m%7ないこと"},
         {6, 7, 1, "。"}});
  TidyClauseTable(e);
  ResolveToPhrases(e);
  EXPECT_EQ(Jp(), "読m%7ないこと/であr%3/重要/。");
}

TEST_F(EnglishTransferTest, ItWithoutItsToPhraseStaysIt) {
  // It rains when he tries to go .   The subordinate clause ends the search.
  Table({"It", "rains", "when", "he", "tries", "to", "go", "."},
        {{0, 1, 20, "それ"}, {1, 2, 30, "雨が降r%3", "", 8}, {2, 3, 93, "時"}, {3, 4, 20, "彼"},
         {4, 5, 30, "試みr%3", "", 8}, {5, 7, 36, "行k%3こと"}, {7, 8, 1, "。"}});
  TidyClauseTable(e);
  EXPECT_EQ(Slot(0), "それ");
  EXPECT_FALSE(e.clause.FormalSubjectPending);

  // To read is easy : a "to" phrase before a verb is a subject noun.
  Table({"to", "read", "is", "easy", "."},
        {{0, 2, 36, "読m%3こと"}, {2, 3, 31, "であr%3", "", 8}, {3, 4, 50, "易しい"}, {4, 5, 1, "。"}});
  ResolveToPhrases(e);
  EXPECT_EQ(s.Words[0].WordClass, 10);
}

TEST_F(EnglishTransferTest, TableCheckCleansMarksDuplicatesAndDates) {
  // on the 5th of May , the man (関) (DEL) came .
  Table({"on", "5th", "of", "May", "man", "who", "x", "came", "."},
        {{0, 1, 70, "で"}, {1, 2, 52, "5番目"}, {2, 3, 70, "の"}, {3, 4, 16, "5月"}, {4, 5, 11, "男"},
         {5, 6, 29, "(関)"}, {6, 7, 60, "(DEL)"}, {7, 8, 30, "来%6", "", 2}, {7, 8, 30, "来%6", "", 2},
         {8, 9, 1, "。"}});
  TidyClauseTable(e);
  EXPECT_EQ(Jp(), "に/5月5日/男//来%6/。");
  EXPECT_EQ(s.Words[1].WordClass, 16);
  EXPECT_EQ(s.RangeEnd, 5);
}

TEST_F(EnglishTransferTest, ParticipialClauseIsMarked) {
  // Walking along the street , I met him .
  Table({"Walking", "along", "street", ",", "I", "met", "him", "."},
        {{0, 1, 35, "歩k%5いる/歩k%5"}, {1, 2, 70, "に沿って"}, {2, 3, 10, "通り"}, {3, 4, 0, ","},
         {4, 5, 20, "私"}, {5, 6, 30, "に会w%6", "", 2}, {6, 7, 21, "彼"}, {7, 8, 1, "。"}});
  TidyClauseTable(e);
  EXPECT_EQ(s.Words[0].WordClass, 37);
  EXPECT_EQ(Slot(0), "歩k%5");

  // I met him , smiling happily .  The first -ing after a comma.
  Table({"I", "met", "him", ",", "smiling", "."},
        {{0, 1, 20, "私"}, {1, 2, 30, "に会w%6", "", 2}, {2, 3, 21, "彼"}, {3, 4, 0, ","},
         {4, 5, 35, "微笑m%5いる"}, {5, 6, 1, "。"}});
  TidyClauseTable(e);
  EXPECT_EQ(s.Words[4].WordClass, 37);
  EXPECT_EQ(Slot(4), "微笑m%5");

  // In the morning , ...: the opening phrase becomes one adverbial word;
  // a phrase of in, at or on is the clause's topic, a time with に.
  struct Case {
    const char* preposition;
    const char* particle;
    int nounClass;
    const char* noun;
    const char* expected;
  };
  const Case cases[] = {
      {"In", "で", 14, "朝", "朝には,"},     {"In", "に", 14, "朝", "朝には,"},
      {"In", "で", 15, "日本", "日本では,"}, {"At", "で", 10, "学校", "学校では,"},
      {"After", "の後で", 10, "昼食", "昼食の後で,"},
  };
  for (const Case& c : cases) {
    Table({c.preposition, "noun", ",", "I", "ran", "."},
          {{0, 1, 70, c.particle}, {1, 2, c.nounClass, c.noun}, {2, 3, 0, ","}, {3, 4, 20, "私"},
           {4, 5, 30, "走r%6", "", 2}, {5, 6, 1, "。"}});
    TidyClauseTable(e);
    EXPECT_EQ(Slot(0), c.expected) << c.preposition << " " << c.noun;
    EXPECT_EQ(s.Words[0].WordClass, 60);
  }
}

// --- MarkRelativeClauses -------------------------------------------------------------------------

TEST_F(EnglishTransferTest, AntecedentsAndRelativeWords) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* classes;
    const char* japanese;
  };
  const std::vector<Case> cases = {
      {"that and a verb",
       {"man", "that", "came", "."},
       {{0, 1, 11, "男"}, {1, 2, 10, "あれ"}, {2, 3, 30, "来%6", "", 2}, {3, 4, 1, "。"}},
       "25 29 30 1",
       "男//来%6/。"},
      {"who after a person",
       {"man", "who", "came", "."},
       {{0, 1, 11, "男"}, {1, 2, 28, "誰"}, {2, 3, 30, "来%6", "", 2}, {3, 4, 1, "。"}},
       "25 29 30 1",
       "男//来%6/。"},
      {"where after a place",
       {"town", "where", "John", "lives", "."},
       {{0, 1, 15, "町"}, {1, 2, 28, "どこ"}, {2, 3, 19, "ジョン"}, {3, 4, 30, "住m%3", "", 8}, {4, 5, 1, "。"}},
       "25 29 19 30 1",
       "町//ジョン/住m%3/。"},
      {"contact clause",
       {"book", "he", "wrote", "."},
       {{0, 1, 10, "本"}, {1, 2, 20, "彼"}, {2, 3, 30, "を書k%6", "", 2}, {3, 4, 1, "。"}},
       "25 20 30 1",
       "本/彼/を書k%6/。"},
      {"participle after a noun",
       {"dog", "killed", "."},
       {{0, 1, 12, "犬"}, {1, 2, 30, "を殺s", "", 4}, {2, 3, 1, "。"}},
       "25 33 1",
       "犬/を殺s%8れた/。"},
      {"-ing after a noun",
       {"boy", "running", "."},
       {{0, 1, 11, "少年"}, {1, 2, 35, "走r"}, {2, 3, 1, "。"}},
       "25 35 1",
       "少年/走r%5いる/。"},
      {"bare past verb",
       {"he", "walked", "."},
       {{0, 1, 20, "彼"}, {1, 2, 30, "歩k", "", 2}, {2, 3, 1, "。"}},
       "20 30 1",
       "彼/歩k%6/。"},
      {"relative before an adjective and noun",
       {"x", "whose", "red", "car", "."},
       {{0, 1, 10, "人"}, {1, 2, 29, ""}, {2, 3, 52, "赤"}, {3, 4, 10, "車"}, {4, 5, 1, "。"}},
       "10 29 10 1",
       "人//赤の車/。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table(c.tokens, c.words);
    MarkRelativeClauses(e);
    EXPECT_EQ(Cls(), c.classes);
    EXPECT_EQ(Jp(), c.japanese);
  }
}

TEST_F(EnglishTransferTest, CommaBeforeARelativeJoinsIt) {
  // John , who came , ...
  Table({"John", ",", "who", "came", "."},
        {{0, 1, 19, "ジョン"}, {1, 2, 0, ","}, {2, 3, 29, ""}, {3, 4, 30, "来%6", "", 2}, {4, 5, 1, "。"}});
  MarkRelativeClauses(e);
  EXPECT_EQ(Jp(), "ジョン//来%6/。");
  EXPECT_EQ(Cls(), "25 29 30 1");
  EXPECT_EQ(s.Words[1].WordEnd, 3);
}

// --- ResolveToPhrases ------------------------------------------------------------------------

TEST_F(EnglishTransferTest, VerbTakesItsAdverbUnlessFlaggedFour) {
  Table({"he", "ran", "fast", "."},
        {{0, 1, 20, "彼"}, {1, 2, 30, "走r%6", "", 2}, {2, 3, 60, "速く"}, {3, 4, 1, "。"}});
  ResolveToPhrases(e);
  EXPECT_EQ(Jp(), "彼/!速く!走r%6/。");

  Table({"he", "ran", "more", "."},
        {{0, 1, 20, "彼"}, {1, 2, 30, "走r%6", "", 2}, {2, 3, 60, "より", "", 4}, {3, 4, 1, "。"}});
  ResolveToPhrases(e);
  EXPECT_EQ(Jp(), "彼/走r%6/より/。");
}

// --- End to end through the clause driver ----------------------------------------------

TEST_F(EnglishTransferTest, ClauseDriverGetsOneSentenceWithoutInternalMarks) {
  Fill(s, {"It", "is", "easy", "to", "read", "this", "book", "."},
       {{0, 1, 20, "それ"}, {1, 2, 31, "であr%3", "", 8}, {2, 3, 50, "易しい"}, {3, 5, 36, "読m%3こと"},
        {5, 6, 80, "この"}, {6, 7, 10, "本"}, {7, 8, 2, "。"}});
  const u16 out = ClauseDriver(s, transfer, ConjugationRealizer(tables));
  EXPECT_FALSE(out.empty());
  for (const char16_t* mark : {u"ITIT", u"%", u"(DEL)", u"(否定)", u"!", u"&"})
    EXPECT_FALSE(Contains(out, mark)) << U8(out);
  EXPECT_TRUE(Contains(out, u"本")) << U8(out);
}

}  // namespace
}  // namespace kotobi

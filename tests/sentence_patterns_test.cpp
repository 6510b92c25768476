#include "english/sentence_patterns.h"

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

class SentencePatternsTest : public ::testing::Test, protected testing::EnglishFixture {
 protected:
  // Lays the words out one after the other; the last word is the clause's
  // terminal slot, as the clause driver hands the range over.
  void Clause(const std::vector<Wd>& words) {
    testing::FillWords(s, words);
    s.LastWord = static_cast<int16_t>(words.size() - 1);
    s.RangeEnd = s.LastWord;
    s.clause = ClauseFrame{};
    e.clause = EnglishClauseState{};
  }

  // Runs the patterns; the finished, realized and cleaned Japanese.
  std::string Translate() {
    ApplySentencePatterns(e);
    u16 text = s.Words[s.RangeStart].WordJapanese;
    RealizeJapanese(tables, text);
    JapaneseCleanup(text);
    return U8(text);
  }
};

struct Case {
  const char* english;
  std::vector<Wd> words;
  const char* japanese;
};

// --- Word order and particles --------------------------------------------------

TEST_F(SentencePatternsTest, SubjectObjectVerbOrderWithParticles) {
  const std::vector<Case> cases = {
      {"I have a book.",
       {{"I", 20, "私"}, {"have", 30, "を持t%3"}, {"a book", 10, " 本"}, {".", 1, "。"}},
       "私は本を持つ。"},
      {"He came.", {{"He", 20, "彼"}, {"came", 30, "来x%6"}, {".", 1, "。"}}, "彼は来た。"},
      {"He is tall.",
       {{"He", 20, "彼"}, {"is", 31, "であr%3"}, {"tall", 50, "?e高い"}, {".", 1, "。"}},
       "彼は高い。"},
      {"He was not a student.",
       {{"He", 20, "彼"}, {"was not", 31, "!!であr%7なかった"}, {"a student", 11, "学生"}, {".", 1, "。"}},
       "彼は学生でなかった。"},
      {"He gave me a book.",
       {{"He", 20, "彼"}, {"gave", 30, "を与えx%6"}, {"me", 21, "私"}, {"a book", 10, "本"}, {".", 1, "。"}},
       "彼は私に本を与えた。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
    EXPECT_EQ(s.RangeEnd, 0) << c.english;
  }
}

TEST_F(SentencePatternsTest, ValencyTagsChooseTheObjectParticles) {
  const std::vector<Case> cases = {
      // ?n: the first of two objects takes を, the verb's own particle the second.
      {"They call him John.",
       {{"They", 20, "彼ら"}, {"call", 30, "と?n呼b%3"}, {"him", 21, "彼"}, {"John", 19, "ジョン"}, {".", 1, "。"}},
       "彼らは彼をジョンと呼ぶ。"},
      // ?n with the object alone: the object takes を, not the verb's と.
      {"I called a doctor.",
       {{"I", 20, "私"}, {"called", 30, "と?n呼b%6"}, {"a doctor", 11, "医者"}, {".", 1, "。"}},
       "私は医者を呼んだ。"},
      // ?m: first object を, second に, the verb's particle dropped.
      {"He took her home.",
       {{"He", 20, "彼"}, {"took", 30, "を?m送r%6"}, {"her", 21, "彼女"}, {"home", 15, "家"}, {".", 1, "。"}},
       "彼は彼女を家に送った。"},
      // ?y: a personal object takes に instead of を.
      {"I asked him.",
       {{"I", 20, "私"}, {"asked", 30, "を?y尋ねx%6"}, {"him", 21, "彼"}, {".", 1, "。"}},
       "私は彼に尋ねた。"},
      {"I asked the question.",
       {{"I", 20, "私"}, {"asked", 30, "を?y尋ねx%6"}, {"the question", 10, "質問"}, {".", 1, "。"}},
       "私は質問を尋ねた。"},
      // ?k with a verb complement: が on the object, のを on the verb.
      {"I saw him go.",
       {{"I", 20, "私"}, {"saw", 30, "を?k見x%6"}, {"him", 21, "彼"}, {"go", 30, "行k%3"}, {".", 1, "。"}},
       "私は彼が行くのを見た。"},
      // ?k with an adjective complement: であるの on the adjective.
      {"He found it easy.",
       {{"He", 20, "彼"}, {"found", 30, "を?k見つけx%6"}, {"it", 20, "それ"}, {"easy", 50, "易しい"}, {".", 1, "。"}},
       "彼はそれが易しいであるのを見つけた。"},
      // ?h: the adjective becomes adverbial, the object takes を.
      {"She keeps the room warm.",
       {{"She", 20, "彼女"}, {"keeps", 30, "を?h保t%3"}, {"the room", 15, "部屋"}, {"warm", 50, "暖かい"}, {".", 1, "。"}},
       "彼女は部屋を暖かく保つ。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
  }
}

TEST_F(SentencePatternsTest, CausativeVerbTakesTheSecondVerb) {
  Clause({{"I", 20, "私"}, {"made", 30, "をさせx%6"}, {"him", 21, "彼"}, {"go", 30, "行k%3"}, {".", 1, "。"}});
  EXPECT_EQ(Translate(), "私は彼を行かせた。");
}

TEST_F(SentencePatternsTest, CoordinationJoinsNounsAndVerbs) {
  // Two objects of one role: "そして" becomes "と".
  Clause({{"I", 20, "私"}, {"bought", 30, "を買w%6"}, {"a pen", 10, "ペン"}, {"and", 90, "そして"},
          {"a book", 10, "本"}, {".", 1, "。"}});
  s.Words[2].WordRoleMark = 1;
  s.Words[4].WordRoleMark = 1;
  EXPECT_EQ(Translate(), "私はペンと本を買った。");

  Clause({{"He", 20, "彼"}, {"came", 30, "来x%6"}, {"and", 90, "そして"}, {"went", 30, "行K%6"}, {".", 1, "。"}});
  EXPECT_EQ(Translate(), "彼は来て行った。");
}

// Verbs and clauses joined by "and" or "but": the first takes the joining
// form and the tense is the last one's; "but" joins with が.
TEST_F(SentencePatternsTest, CoordinatedVerbsAndClauses) {
  const std::vector<Case> cases = {
      {"He came and went.",
       {{"He", 20, "彼"}, {"came", 30, "来x%6"}, {"and", 90, "そして"}, {"went", 30, "行K%6"}, {".", 1, "。"}},
       "彼は来て行った。"},
      {"He didn't come and went.",
       {{"He", 20, "彼"}, {"didn't come", 30, "来x%7なかった"}, {"and", 90, "そして"}, {"went", 30, "行K%6"},
        {".", 1, "。"}},
       "彼は来なかったそして行った。"},
      {"He came or went.",
       {{"He", 20, "彼"}, {"came", 30, "来x%6"}, {"or", 90, "または"}, {"went", 30, "行K%6"}, {".", 1, "。"}},
       "彼は来たまたは行った。"},
      {"Take a book and read it.",
       {{"Take", 30, "を取r%5ください"}, {"a book", 10, "本"}, {"and", 90, "そして"}, {"read", 30, "を読m%5ください"},
        {"it", 21, "それ"}, {".", 1, "。"}},
       "本を取ってそれを読んでください。"},
      {"I called him, but he didn't answer.",
       {{"I", 20, "私"}, {"called", 30, "を呼b%6"}, {"him", 21, "彼"}, {",", 0, ","}, {"but", 90, "しかし"},
        {"he", 20, "彼"}, {"didn't answer", 30, "!!答えx%7なかった"}, {".", 1, "。"}},
       "私は彼を呼んだが,彼は答えなかった。"},
      // The front end puts a comma before a "but" that joins clauses, and
      // reads an "and" before a subject as ", and" (92).
      {"He came but she went.",
       {{"He", 20, "彼"}, {"came", 30, "来x%6"}, {",", 0, ","}, {"but", 90, "しかし"}, {"she", 20, "彼女"},
        {"went", 30, "行K%6"}, {".", 1, "。"}},
       "彼は来たが,彼女は行った。"},
      {"He sings and she dances.",
       {{"He", 20, "彼"}, {"sings", 30, "歌w%3"}, {"and", 92, "そして"}, {"she", 20, "彼女"},
        {"dances", 30, "踊r%3"}, {".", 1, "。"}},
       "彼は歌い,彼女は踊る。"},
      {"He sang and she did not dance.",
       {{"He", 20, "彼"}, {"sang", 30, "歌w%7なかった"}, {"and", 92, "そして"}, {"she", 20, "彼女"},
        {"danced", 30, "踊r%6"}, {".", 1, "。"}},
       "彼は歌わなく,彼女は踊った。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
  }
}

// "and" between nouns is と, unless the second noun opens a clause.
TEST_F(SentencePatternsTest, NounAndNounIsTo) {
  const std::vector<Case> cases = {
      {"Tom and Mary came.",
       {{"Tom", 19, "トム"}, {"and", 90, "そして"}, {"Mary", 19, "メアリー"}, {"came", 30, "来x%6"}, {".", 1, "。"}},
       "トムとメアリーは来た。"},
      {"I saw Tom and Mary.",
       {{"I", 20, "私"}, {"saw", 30, "を見x%6"}, {"Tom", 19, "トム"}, {"and", 90, "そして"}, {"Mary", 19, "メアリー"},
        {".", 1, "。"}},
       "私はトムとメアリーを見た。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
  }
  // After a verb, a noun with a verb of its own opens the next clause: the
  // "and" is no noun list there.
  Clause({{"I", 20, "私"}, {"saw", 30, "を見x%6"}, {"Tom", 19, "トム"}, {"and", 90, "そして"},
          {"Mary", 19, "メアリー"}, {"came", 30, "来x%6"}, {".", 1, "。"}});
  EXPECT_EQ(Translate().find("トムとメアリー"), std::string::npos);
}

// A place or time phrase opening the clause is its topic (では); an "it"
// before a verb that brings its own subject (雨が降る) stands for nothing.
TEST_F(SentencePatternsTest, FrontedPhrasesAndWeatherIt) {
  const std::vector<Case> cases = {
      {"In Tokyo it snows.",
       {{"In", 70, "で"}, {"Tokyo", 19, "東京"}, {"it", 20, "それ"}, {"snows", 30, "雪が降r%3"}, {".", 1, "。"}},
       "東京では雪が降る。"},
      {"At school we study English.",
       {{"At", 70, "で"}, {"school", 10, "学校"}, {"we", 20, "私達"}, {"study", 30, "を勉強S%3"},
        {"English", 10, "英語"}, {".", 1, "。"}},
       "学校では私達は英語を勉強する。"},
      {"In summer we swim.",
       {{"In", 70, "で"}, {"summer", 14, "夏"}, {"we", 20, "私達"}, {"swim", 30, "泳g%3"}, {".", 1, "。"}},
       "夏には私達は泳ぐ。"},
      {"In Osaka, we swim.",
       {{"In", 70, "で"}, {"Osaka", 19, "大阪"}, {",", 0, ","}, {"we swim", 9, "私達は泳ぐ"}, {".", 1, "。"}},
       "大阪では,私達は泳ぐ。"},
      {"After dinner we study.",
       {{"After", 70, "の後で"}, {"dinner", 10, "夕食"}, {"we", 20, "私達"}, {"study", 30, "勉強S%3"},
        {".", 1, "。"}},
       "夕食の後で私達は勉強する。"},
      {"It rained.", {{"It", 20, "それ"}, {"rained", 30, "雨が降r%6"}, {".", 1, "。"}}, "雨が降った。"},
      {"It rarely snows.",
       {{"It", 20, "それ"}, {"rarely snows", 30, "!めったに!雪が降r%7ない"}, {".", 1, "。"}},
       "めったに雪が降らない。"},
      {"It opened.", {{"It", 20, "それ"}, {"opened", 30, "開k%6"}, {".", 1, "。"}}, "それは開いた。"},
      {"It hurts.", {{"It", 20, "それ"}, {"hurts", 30, "が痛m%3"}, {".", 1, "。"}}, "それは痛む。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
  }
}

// --- Questions ---------------------------------------------------------------------

TEST_F(SentencePatternsTest, WhQuestionsBecomeOneClause) {
  Clause({{"What", 28, "何"}, {"is", 31, "であr%3"}, {"this", 10, "これ"}, {"?", 1, "？"}});
  e.clause.SentenceKind = 2;
  EXPECT_EQ(Translate(), "これは何であるか？");

  Clause({{"Who", 28, "誰"}, {"came", 30, "来x%6"}, {"?", 1, "？"}});
  e.clause.SentenceKind = 2;
  EXPECT_EQ(Translate(), "誰が来たか？");
}

// --- Relatives -----------------------------------------------------------------------

TEST_F(SentencePatternsTest, RelativeClausesGoInFrontOfTheirNoun) {
  const std::vector<Case> cases = {
      {"The man that came is tall.",
       {{"The man", 25, "男"}, {"that", 29, ""}, {"came", 30, "来x%6"}, {"is", 31, "であr%3"},
        {"tall", 50, "高い"}, {".", 1, "。"}},
       "来た男は高い。"},
      {"The book that he wrote is good.",
       {{"The book", 25, "本"}, {"that", 29, ""}, {"he", 20, "彼"}, {"wrote", 30, "を書k%6"},
        {"is", 31, "であr%3"}, {"good", 50, "良い"}, {".", 1, "。"}},
       "彼が書いた本は良い。"},
      {"The book he wrote is good.",
       {{"The book", 25, "本"}, {"he", 20, "彼"}, {"wrote", 30, "を書k%6"}, {"is", 31, "であr%3"},
        {"good", 50, "良い"}, {".", 1, "。"}},
       "彼が書いた本は良い。"},
      {"I know the man walking.",
       {{"I", 20, "私"}, {"know", 30, "を知r%3"}, {"the man", 25, "男"}, {"walking", 35, "を歩k%5いる"},
        {".", 1, "。"}},
       "私は歩いている男を知る。"},
      {"I see the broken window.",
       {{"I", 20, "私"}, {"see", 30, "を見x%3"}, {"the broken", 33, "壊れた"}, {"window", 10, "窓"},
        {".", 1, "。"}},
       "私は壊れた窓を見る。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
  }
}

// --- Subordinate and that-clauses ------------------------------------------------------

TEST_F(SentencePatternsTest, SubordinateClauseGoesToTheLeadText) {
  Clause({{"When", 93, "時"}, {"he", 20, "彼"}, {"came", 30, "来x%6"}, {",", 0, ","}, {"I", 20, "私"},
          {"was", 31, "であr%6"}, {"busy", 50, "忙しい"}, {".", 1, "。"}});
  EXPECT_EQ(Translate(), "彼が来た時,私は忙しかった。");
  EXPECT_EQ(U8(s.clause.ClauseLeadText), "彼が来x%6時,");

  Clause({{"I", 20, "私"}, {"was", 31, "であr%6"}, {"busy", 50, "忙しい"}, {"when", 93, "時"},
          {"he", 20, "彼"}, {"came", 30, "来x%6"}, {".", 1, "。"}});
  EXPECT_EQ(Translate(), "彼が来た時私は忙しかった。");
}

TEST_F(SentencePatternsTest, ThatClauseComesBeforeTheMainClause) {
  Clause({{"I", 20, "私"}, {"know", 30, "を?T知r%3"}, {"that", 29, ""}, {"he", 20, "彼"},
          {"goes", 30, "行k%3"}, {".", 1, "。"}});
  EXPECT_EQ(Translate(), "彼が行くことを私は知る。");

  // Without "that" the same.
  Clause({{"I", 20, "私"}, {"know", 30, "を?T知r%3"}, {"he", 20, "彼"}, {"goes", 30, "行k%3"},
          {".", 1, "。"}});
  EXPECT_EQ(Translate(), "彼が行くことを私は知る。");

  // Not at the clause start: the verb takes the clause as its object.
  Clause({{"Then", 60, "それから"}, {"I", 20, "私"}, {"knew", 30, "を?T知r%6"}, {"that", 29, ""},
          {"he", 20, "彼"}, {"went", 30, "行K%6"}, {".", 1, "。"}});
  EXPECT_EQ(Translate(), "それから私は彼が行ったことを知った。");
}

// --- Quoted speech -------------------------------------------------------------------

TEST_F(SentencePatternsTest, QuotationWithItsSpeaker) {
  // "Hello" said John.  The quotation was translated before as one word.
  Clause({{"\" Hello \"", 17, "「こんにちは」"}, {"said", 30, "と言w%6"}, {"John", 19, "ジョン"},
          {".", 1, "。"}});
  EXPECT_EQ(Translate(), "「こんにちは」ジョンは言った。");

  // With a comma after the quotation.
  Clause({{"\" Hello \"", 17, "「こんにちは」"}, {",", 0, ","}, {"said", 30, "と言w%6"},
          {"John", 19, "ジョン"}, {".", 1, "。"}});
  EXPECT_EQ(Translate(), "ジョンは「こんにちは」,と言った。");
}

// --- "to" phrases ---------------------------------------------------------------------

TEST_F(SentencePatternsTest, ToPhrases) {
  const std::vector<Case> cases = {
      {"I am glad to see you.",
       {{"I", 20, "私"}, {"am", 31, "であr%3"}, {"glad", 50, "?t嬉しい"}, {"to see", 36, "に会w%3こと"},
        {"you", 20, "あなた"}, {".", 1, "。"}},
       "私はあなたに会って嬉しい。"},
      {"The tea is too hot to drink.",
       {{"The tea", 10, "お茶"}, {"is", 31, "であr%3"}, {"too hot", 50, "あまりに熱い"},
        {"to drink", 36, "を飲m%3こと"}, {".", 1, "。"}},
       "お茶は飲むにはあまりに熱い。"},
      {"This book is easy to read.",
       {{"This book", 10, "この本"}, {"is", 31, "であr%3"}, {"easy", 50, "易しい"},
        {"to read", 36, "を読m%3こと"}, {".", 1, "。"}},
       "この本は読むのに易しい。"},
      {"He ordered me to go.",
       {{"He", 20, "彼"}, {"ordered", 30, "ように?l命じx%6"}, {"me", 21, "私"}, {"to go", 36, "行k%3こと"},
        {".", 1, "。"}},
       "彼は私に行くように命じた。"},
      {"I want him to come.",
       {{"I", 20, "私"}, {"want", 30, "を?k望m%3"}, {"him", 21, "彼"}, {"to come", 36, "来x%3こと"},
        {".", 1, "。"}},
       "私は彼が来るのを望む。"},
      {"I have a book to read.",
       {{"I", 20, "私"}, {"have", 30, "を持t%3"}, {"a book", 10, "本"}, {"to read", 36, "を読m%3こと"},
        {".", 1, "。"}},
       "私は読むための本を持つ。"},
      {"I tried to swim.",
       {{"I", 20, "私"}, {"tried", 30, "を?tみx%6"}, {"to swim", 36, "泳g%3こと"}, {".", 1, "。"}},
       "私は泳いでみた。"},
      {"I tried not to be late.",
       {{"I", 20, "私"}, {"tried", 30, "を?tみx%6"}, {"not to be late", 36, "遅れx%7ないこと"}, {".", 1, "。"}},
       "私は遅れないようにしてみた。"},
      {"To read books is fun.",
       {{"To read", 36, "を読m%3こと"}, {"books", 10, "本"}, {"is", 31, "であr%3"}, {"fun", 50, "楽しい"},
        {".", 1, "。"}},
       "本を読むことは楽しい。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
  }
}

TEST_F(SentencePatternsTest, ObjectSeenDoingSomethingKeepsItsVerb) {
  Clause({{"I", 20, "私"}, {"saw", 30, "を?k見x%6"}, {"him", 21, "彼"}, {"running", 35, "走r%5いる"},
          {".", 1, "。"}});
  EXPECT_EQ(Translate(), "私は彼が走っているのを見た。");
}

// --- Adverbs and prepositional phrases ----------------------------------------------------

TEST_F(SentencePatternsTest, AdverbsAndPrepositionalPhrases) {
  const std::vector<Case> cases = {
      {"He runs fast.",
       {{"He", 20, "彼"}, {"runs", 30, "走r%3"}, {"fast", 60, "速く"}, {".", 1, "。"}},
       "彼は速く走る。"},
      {"It is very big.",
       {{"It", 20, "それ"}, {"is", 31, "であr%3"}, {"very", 61, "とても"}, {"big", 50, "大きい"}, {".", 1, "。"}},
       "それはとても大きい。"},
      {"He lives in Tokyo.",
       {{"He", 20, "彼"}, {"lives", 30, "住m%3"}, {"in", 70, "に"}, {"Tokyo", 19, "東京"}, {".", 1, "。"}},
       "彼は東京に住む。"},
      {"The book on the desk is mine.",
       {{"The book", 10, "本"}, {"on", 70, "の上の"}, {"the desk", 10, "机"}, {"is", 31, "であr%3"},
        {"mine", 10, "私のもの"}, {".", 1, "。"}},
       "机の上の本は私のものである。"},
      {"He walked from Tokyo to Osaka.",
       {{"He", 20, "彼"}, {"walked", 30, "歩k%6"}, {"from", 71, "から"}, {"Tokyo", 19, "東京"},
        {"to", 72, "まで"}, {"Osaka", 19, "大阪"}, {".", 1, "。"}},
       "彼は東京から大阪まで歩いた。"},
      {"However, he came.",
       {{"However", 60, "しかし"}, {",", 0, ","}, {"he", 20, "彼"}, {"came", 30, "来x%6"}, {".", 1, "。"}},
       "しかし,彼は来た。"},
      {"He came two days ago.",
       {{"He", 20, "彼"}, {"came", 30, "来x%6"}, {"two days", 14, "2日"}, {"ago", 65, "前"}, {".", 1, "。"}},
       "彼は2日前来た。"},
      // "here" and "there" as a preposition's object are places: ここ, そこ,
      // and この, その before a relational noun; "over here" is こちら.
      {"The station is near here.",
       {{"The station", 10, "駅"}, {"is", 32, "あr%3"}, {"near", 70, "の近くに"}, {"here", 60, "ここに"},
        {".", 1, "。"}},
       "駅はこの近くにある。"},
      {"He lives near there.",
       {{"He", 20, "彼"}, {"lives", 30, "住m%3"}, {"near", 70, "の近くに"}, {"there", 60, "そこに"}, {".", 1, "。"}},
       "彼はその近くに住む。"},
      {"He walked from here.",
       {{"He", 20, "彼"}, {"walked", 30, "歩k%6"}, {"from", 70, "から"}, {"here", 60, "ここに"}, {".", 1, "。"}},
       "彼はここから歩いた。"},
      {"He came over here.",
       {{"He", 20, "彼"}, {"came", 30, "来x%6"}, {"over", 70, "の上に"}, {"here", 60, "ここに"}, {".", 1, "。"}},
       "彼はこちらに来た。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
  }
}

// "have" of possession (がある, がいる) makes its owner the topic of a
// place, には; other verbs, "have been to" and a "have" still read 持つ keep は.
TEST_F(SentencePatternsTest, OwnerOfPossessiveHaveTakesNiwa) {
  const std::vector<Case> cases = {
      {"We have a big garden.",
       {{"We", 20, "私達"}, {"have", 30, "があr%3"}, {"a big garden", 10, "大きい庭"}, {".", 1, "。"}},
       "私達には大きい庭がある。"},
      {"She has two brothers.",
       {{"She", 20, "彼女"}, {"has", 30, "がいx%3"}, {"two brothers", 10, "二人の兄弟"}, {".", 1, "。"}},
       "彼女には二人の兄弟がいる。"},
      {"He has no money.",
       {{"He", 20, "彼"}, {"has no", 30, "が!何も!あr%7ない"}, {"money", 10, "お金"}, {".", 1, "。"}},
       "彼にはお金が何もない。"},
      {"I have been to Paris.",
       {{"I", 20, "私"}, {"have been", 30, "行ったことがあr%3"}, {"to", 70, "に"}, {"Paris", 19, "パリ"},
        {".", 1, "。"}},
       "私はパリに行ったことがある。"},
      {"I have a book.",
       {{"I", 20, "私"}, {"have", 30, "を持t%3"}, {"a book", 10, "本"}, {".", 1, "。"}},
       "私は本を持つ。"},
      {"There is a book.",
       {{"There is", 32, "があr%3"}, {"a book", 10, "本"}, {".", 1, "。"}},
       "本がある。"},
      {"He is here.", {{"He", 20, "彼"}, {"is", 32, "いx%3"}, {"here", 60, "ここに"}, {".", 1, "。"}}, "彼はここにいる。"},
      // The clause's own verb is the copula; the possessive "have" is inside.
      {"This is the book I had.",
       {{"This", 20, "これ"}, {"is the book I had", 31, "私があr%6本であr%3"}, {".", 1, "。"}},
       "これは私があった本である。"},
  };
  for (const Case& c : cases) {
    Clause(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.english;
  }
}

// --- The final word -----------------------------------------------------------------------

TEST_F(SentencePatternsTest, FinalWordCarriesTheClauseFrame) {
  // A range of one word: nothing to collapse, only the frame texts.
  Clause({{"Yes", 60, "はい"}});
  s.clause.ClauseLeadText = u"「";
  s.clause.ClauseTrailText = u"」";
  ApplySentencePatterns(e);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "「はい」");
  EXPECT_EQ(s.Words[0].WordClass, 17);

  Clause({{"He", 20, "彼"}, {"came", 30, "来x%6"}, {")", 1, ""}});
  s.clause.ClauseOpenMark = u"(";
  ApplySentencePatterns(e);
  EXPECT_EQ(s.RangeEnd, 0);
  EXPECT_EQ(s.Words[0].WordClass, 67);
  EXPECT_EQ(s.Words[0].WordFirst, 0);
  EXPECT_EQ(s.Words[0].WordEnd, 3);
}

TEST_F(SentencePatternsTest, RangeInsideTheTableLeavesTheOtherWordsAlone) {
  // Words 0..1 are an earlier clause, 2..5 the range, 6 a later word.
  Clause({{"Yes", 60, "はい"}, {";", 0, "；"}, {"I", 20, "私"}, {"have", 30, "を持t%3"},
          {"a book", 10, "本"}, {".", 1, "。"}, {"Tom", 19, "トム"}});
  s.RangeStart = 2;
  s.RangeEnd = 5;
  s.TableEnd = 6;
  ApplySentencePatterns(e);
  EXPECT_EQ(s.RangeEnd, 2);
  EXPECT_EQ(testing::Japanese(s).substr(0, testing::Japanese(s).find("/トム")),
            "はい/；/私は本を持t%3。");
  EXPECT_EQ(U8(s.Words[3].WordJapanese), "トム");
}

TEST_F(SentencePatternsTest, AnyTableEndsAsOneWordWithoutCrashing) {
  // Random classes and texts: whatever the rules make of them, the range
  // ends as one word and the word after the range is untouched.
  const int classes[] = {0, 1, 9, 10, 11, 14, 17, 19, 20, 21, 25, 28, 29, 30, 31, 32, 33, 35, 36,
                         37, 40, 50, 52, 53, 60, 61, 65, 66, 67, 70, 71, 72, 90, 91, 92, 93, 94};
  const char* texts[] = {"",       ",",       "を読m%3", "?T知r%3", "?k見x%6", "本",  "%3こと",
                         "させx%6", "!!であr", "?n呼b",   "?y教えx", "ITIT",   "も?N", "どの(否定)",
                         "\"",      "?h保t",  "?t嬉しい", "?l命じx", "?m送r"};
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const int n = 1 + static_cast<int>(rng() % 12);
    std::vector<Wd> words;
    for (int i = 0; i < n; ++i) {
      const char* tok = (rng() % 6 == 0) ? "\"" : (rng() % 5 == 0 ? "said" : "w");
      words.push_back({tok, classes[rng() % std::size(classes)], texts[rng() % std::size(texts)],
                       static_cast<int>(rng() % 12)});
    }
    words.push_back({"Tom", 19, "トム"});
    Clause(words);
    s.RangeEnd = static_cast<int16_t>(n - 1);
    s.TableEnd = static_cast<int16_t>(n);
    e.clause.SentenceKind = static_cast<int16_t>(rng() % 3);
    ApplySentencePatterns(e);
    ASSERT_EQ(s.RangeEnd, 0) << "round " << round;
    EXPECT_EQ(U8(s.Words[1].WordJapanese), "トム") << "round " << round;
    EXPECT_EQ(s.Words[1].WordClass, 19) << "round " << round;
  }
}

TEST_F(SentencePatternsTest, InvertedRangeIsLeftAlone) {
  Clause({{"He", 20, "彼"}, {"came", 30, "来x%6"}, {".", 1, "。"}});
  s.RangeStart = 2;
  s.RangeEnd = 1;
  ApplySentencePatterns(e);
  EXPECT_EQ(s.RangeEnd, 1);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "彼");
  EXPECT_EQ(U8(s.Words[2].WordJapanese), "。");
}

}  // namespace
}  // namespace kotobi

#include "english/questions.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Fill;
using testing::U16;
using testing::U8;
using testing::W;

class QuestionsTest : public ::testing::Test, protected testing::EnglishFixture {
 protected:
  // The range covers every word, the last one the closing word.
  void Table(const std::vector<std::string>& tokens, const std::vector<W>& words, int kind) {
    Fill(s, tokens, words);
    s.LastWord = static_cast<int16_t>(words.size() - 1);
    s.RangeEnd = s.LastWord;
    s.TableEnd = s.RangeEnd;
    e.clause.SentenceKind = static_cast<int16_t>(kind);
  }
  std::string Jp() const { return testing::JapaneseThroughLast(s); }
  std::string Marks(int16_t Word::*mark) const {
    std::string out;
    for (int w = 0; w <= s.RangeEnd; ++w) out += (w ? " " : "") + std::to_string(s.Words[w].*mark);
    return out;
  }
};

// --- Inverted auxiliaries ----------------------------------------------------------

TEST_F(QuestionsTest, AuxiliaryMovesItsMeaningToTheMainVerb) {
  struct Case {
    const char* auxiliary;
    int auxClass;
    int auxFlags;
    const char* verb;
    int verbClass;
    int verbFlags;
    const char* expected;
  };
  const Case cases[] = {
      {"Do", 30, 1, "を好m%3", 30, 1, "を好m%3"},
      {"Did", 30, 2, "行k%3", 30, 1, "行k%6"},
      {"Does not", 30, 8, "行k%3", 30, 1, "行k%7ない"},
      {"Did not", 30, 2, "行k%3", 30, 1, "行k%7なかった"},
      {"Can", 40, 0, "泳g%3", 30, 1, "泳g%3ことができx%3"},
      // "Will/Would/Could you ...?" asks the hearer to act.
      {"Could", 40, 0, "泳g%3", 30, 1, "泳g%5もらえる"},
      {"Will", 40, 0, "来%3", 30, 1, "来%5くれる"},
      {"Would", 40, 0, "来%3", 30, 1, "来%5くれる"},
      {"Should", 40, 0, "行k%3", 30, 1, "行k%3べき"},
      {"May", 40, 0, "行k%3", 30, 1, "行k%5もよい"},
      {"Have", 30, 1, "を見x%3", 30, 4, "を見x%6"},
      {"Have", 30, 1, "を見x%8れた", 30, 4, "を見x%6"},  // the participle ending
      {"Has not", 30, 8, "を見x%8れた", 30, 4, "を見x%8なかった"},
      {"Is", 31, 8, "壊s%8れた", 30, 4, "壊s%8れx%3"},
      {"Was", 31, 2, "壊s%6", 30, 4, "壊s%8れx%6"},
      {"Is", 31, 8, "壊s%8れた", 33, 0, "壊s%8れx%3"},
      {"Is", 31, 8, "走r%5いる", 35, 0, "走r%5いる"},
      {"Was", 31, 2, "走r%5いる", 35, 0, "走r%5いた"},
      // The -ing form after the subject was read as a gerund.
      {"Is", 31, 8, "走r%3こと", 35, 0, "走r%5いる"},
      {"Was", 31, 2, "走r%3こと", 35, 0, "走r%5いた"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.auxiliary) + " " + c.expected);
    // "Do you like it ?": the auxiliary's tokens, the subject, verb, object.
    std::vector<std::string> tokens;
    std::vector<W> words;
    const std::string aux = c.auxiliary;
    const size_t blank = aux.find(' ');
    int t = 0;
    if (blank == std::string::npos) {
      tokens = {aux};
      t = 1;
    } else {
      tokens = {aux.substr(0, blank), aux.substr(blank + 1)};
      t = 2;
    }
    for (const char* rest : {"you", "verb", "it", "?"}) tokens.push_back(rest);
    words = {{0, t, c.auxClass, "aux", "", c.auxFlags},
             {t, t + 1, 20, "あなた"},
             {t + 1, t + 2, c.verbClass, c.verb, "", c.verbFlags},
             {t + 2, t + 3, 21, "それ"},
             {t + 3, t + 4, 1, "？"}};
    Table(tokens, words, 2);
    MarkVerbRoles(e);
    EXPECT_EQ(Jp(), std::string("あなた/") + c.expected + "/それ/か？");
    EXPECT_EQ(s.Words[0].WordClass, 20);  // the auxiliary went into the subject
    EXPECT_EQ(s.Words[0].WordFirst, 0);
    EXPECT_EQ(s.Words[1].WordClass, 30);
    EXPECT_EQ(s.Words[1].WordFlags, c.auxFlags);
  }
}

// A phrase read after "be" across the subject (tagged "BE#", in be's tense
// already) is the predicate: the inverted "be" goes into the subject and adds
// no passive; the same verb without the tag is a passive participle.
TEST_F(QuestionsTest, BePhraseAfterTheSubjectIsThePredicate) {
  struct Case {
    const char* be;
    const char* verb;
    const char* entry;
    int flags;
    const char* expected;
  };
  const Case cases[] = {
      {"Are", "に興味があr%3", "BE#", 1, "あなた/に興味があr%3/音楽/か？"},
      {"Were", "に興味があr%6", "BE#", 2, "あなた/に興味があr%6/音楽/か？"},
      {"Are", "疲れていx%3", "BE#", 1, "あなた/疲れていx%3/音楽/か？"},
      {"Are", "交じr%6", "", 4, "あなた/交じr%8れx%3/音楽/か？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Table({c.be, "you", "interested", "music", "?"},
          {{0, 1, 31, "であr%3", "", std::string(c.be) == "Were" ? 2 : 8},
           {1, 2, 20, "あなた"},
           {2, 3, 30, c.verb, c.entry, c.flags},
           {3, 4, 10, "音楽"},
           {4, 5, 1, "？"}},
          2);
    MarkVerbRoles(e);
    EXPECT_EQ(Jp(), c.expected);
    EXPECT_EQ(s.Words[0].WordClass, 20);
  }

  // A negative "be": the phrase holds the negation, the question its か.
  Table({"Are", "not", "you", "tired", "?"},
        {{0, 2, 31, "!!であr%7ない", "", 8}, {2, 3, 20, "あなた"}, {3, 4, 30, "疲れていx%7ない", "BE#", 1},
         {4, 5, 1, "？"}},
        2);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "あなた/疲れていx%7ない/か？");
}

// With another subject, or a verb of liking or minding, the modal keeps
// its own meaning.
TEST_F(QuestionsTest, ModalQuestionsThatAreNoRequests) {
  struct Case {
    const char* modal;
    const char* subject;
    const char* verb;
    const char* expected;
  };
  const Case cases[] = {
      {"Could", "he", "泳g%3", "泳g%3ことができx%6"},
      {"Will", "he", "来%3", "来%3だろう"},
      {"Would", "you", "like", "好きであr%3だろう"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.modal) + " " + c.subject);
    const bool like = std::string(c.verb) == "like";
    Table({c.modal, c.subject, like ? "like" : "verb", "?"},
          {{0, 1, 40, "aux"}, {1, 2, 20, "あなた"}, {2, 3, 30, like ? "好きであr%3" : c.verb, "", 1},
           {3, 4, 1, "？"}},
          2);
    MarkVerbRoles(e);
    EXPECT_EQ(Jp(), std::string("あなた/") + c.expected + "/か？");
  }
}

// "Why don't you/we ...?" proposes the act; "Won't you ...?" asks for it;
// a verb of state keeps the question about the reason.
TEST_F(QuestionsTest, SuggestionsAndNegativeRequests) {
  struct Case {
    std::vector<std::string> tokens;  // why? auxiliary tokens, subject, verb, "?"
    bool why;
    const char* subject;
    const char* verb;
    const char* expected;
  };
  const Case cases[] = {
      {{"Why", "do", "not", "you", "go", "?"}, true, "あなた", "行k%3", "あなた/行k%6らどう/か？"},
      {{"Why", "do", "not", "we", "go", "?"}, true, "私達", "行k%3", "私達/行k%2ません/か？"},
      {{"Why", "do", "not", "you", "like", "?"}, true, "あなた", "が好きであr%3",
       "なぜ/あなた/が好きであr%7ない/か？"},
      {{"Why", "do", "not", "they", "go", "?"}, true, "彼ら", "行k%3", "なぜ/彼ら/行k%7ない/か？"},
      {{"Won't", "you", "come", "?"}, false, "あなた", "来%3", "あなた/来%5くれない/か？"},
      {{"Won't", "he", "come", "?"}, false, "彼", "来%3", "彼/来%7ないだろう/か？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<W> words;
    int t = 0;
    if (c.why) words.push_back({t, t + 1, 28, "なぜ"}), ++t;
    const int auxEnd = static_cast<int>(c.tokens.size()) - 3;
    words.push_back({t, auxEnd, c.why ? 30 : 40, "aux", "", 1});
    words.push_back({auxEnd, auxEnd + 1, 20, c.subject});
    words.push_back({auxEnd + 1, auxEnd + 2, 30, c.verb, "", 1});
    words.push_back({auxEnd + 2, auxEnd + 3, 1, "？"});
    Table(c.tokens, words, 2);
    MarkVerbRoles(e);
    EXPECT_EQ(Jp(), c.expected);
  }
}

// "Have you been to X?" asks about an experience; "Are you going to V?"
// about a plan, "Is it going to V?" about what will happen.
TEST_F(QuestionsTest, ExperienceAndGoingToAcrossTheSubject) {
  Table({"Have", "you", "ever", "been", "to", "Kyoto", "?"},
        {{0, 1, 30, "aux", "", 1}, {1, 2, 20, "あなた"}, {2, 3, 60, "今までに"}, {3, 4, 30, "であr%8れた", "", 4},
         {4, 5, 70, "に"}, {5, 6, 15, "京都"}, {6, 7, 1, "？"}},
        2);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "あなた//行ったことがあr%3/に/京都/か？");

  Table({"Has", "not", "he", "been", "to", "Kyoto", "?"},
        {{0, 2, 30, "aux", "", 8}, {2, 3, 20, "彼"}, {3, 4, 30, "であr%8れた", "", 4}, {4, 5, 70, "に"},
         {5, 6, 15, "京都"}, {6, 7, 1, "？"}},
        2);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "彼/行ったことがない/に/京都/か？");

  // "ever" with another participle: the experience ending; without it the past.
  Table({"Have", "you", "ever", "seen", "it", "?"},
        {{0, 1, 30, "aux", "", 1}, {1, 2, 20, "あなた"}, {2, 3, 60, "今までに"}, {3, 4, 30, "を見x%8れた", "", 4},
         {4, 5, 21, "それ"}, {5, 6, 1, "？"}},
        2);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "あなた//を見x%6ことがあr%3/それ/か？");
  Table({"Have", "you", "seen", "it", "?"},
        {{0, 1, 30, "aux", "", 1}, {1, 2, 20, "あなた"}, {2, 3, 30, "を見x%8れた", "", 4}, {3, 4, 21, "それ"},
         {4, 5, 1, "？"}},
        2);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "あなた/を見x%6/それ/か？");

  struct Case {
    const char* be;
    const char* subject;
    const char* subjectJapanese;
    const char* verb;
    const char* expected;
  };
  const Case cases[] = {
      {"Are", "you", "あなたは", "を買w%3こと", "あなたは/を買w%3つもりであr%3/か？"},
      {"Was", "he", "彼は", "来x%3こと", "彼は/来x%3つもりであr%6/か？"},
      {"Is", "it", "ITITは", "雨が降r%3こと", "/雨が降r%3だろう/か？"},
      {"Was", "it", "ITITは", "雨が降r%3こと", "/雨が降r%2そうだった/か？"},
      {"Is", "it", "ITITは", "寒くなr%3こと", "それは/寒くなr%3だろう/か？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Table({c.be, c.subject, "going", "to", "?"},
          {{0, 1, 31, "aux", "", std::string(c.be) == "Was" ? 2 : 8}, {1, 2, 20, c.subjectJapanese},
           {2, 3, 35, "行K%3こと"}, {3, 4, 36, c.verb}, {4, 5, 1, "？"}},
          2);
    MarkVerbRoles(e);
    EXPECT_EQ(Jp(), c.expected);
  }
}

TEST_F(QuestionsTest, NoQuestionNoInversion) {
  // He does say so .  (a statement keeps its auxiliary)
  Table({"He", "does", "say", "so", "."},
        {{0, 1, 20, "彼"}, {1, 2, 30, "aux", "", 8}, {2, 3, 30, "言w%3", "", 1}, {3, 4, 60, "そう"},
         {4, 5, 1, "？"}},
        1);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "彼/aux/言w%3/そう/？");

  // A question auxiliary without a main verb after it stays.
  Table({"Can", "you", "?"}, {{0, 1, 40, "aux"}, {1, 2, 20, "あなた"}, {2, 3, 1, "？"}}, 2);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "aux/あなた/か？");
}

TEST_F(QuestionsTest, FindMainVerbPassesOverPhrasesAndStopsAtOtherWords) {
  // Do the old men really like it ?
  Table({"Do", "the", "old", "men", "really", "like", "it", "?"},
        {{0, 1, 30, "aux", "", 1}, {1, 2, 80, " "}, {2, 3, 50, "古い"}, {3, 4, 11, "男"}, {4, 5, 60, "本当に"},
         {5, 6, 30, "を好m%3", "", 1}, {6, 7, 21, "それ"}, {7, 8, 1, "？"}},
        2);
  // Class 80 ends the passing over: nothing found, nothing changed.
  EXPECT_EQ(FindMainVerb(e, 0, 1), 0);
  s.Words[1].WordClass = 55;
  EXPECT_EQ(FindMainVerb(e, 0, 1), 5);
  EXPECT_EQ(FindMainVerb(e, 0, 5), 0);
  EXPECT_EQ(FindMainVerb(e, 0, 4), 0);  // base form, no participle

  Table({"Is", "it", "x", "?"}, {{0, 1, 31, "aux", "", 8}, {1, 2, 20, "それ"}, {2, 3, 35, "走r%5いる"}, {3, 4, 1, "？"}},
        2);
  EXPECT_EQ(FindMainVerb(e, 0, 5), 2);
  EXPECT_EQ(s.Words[2].WordClass, 30);
  EXPECT_EQ(s.Words[2].WordFlags, 8);
  EXPECT_EQ(FindMainVerb(e, 3, 1), 0);  // nothing after the last word
}

TEST_F(QuestionsTest, MarkQuestionLooksFromThreeWordsBack) {
  Table({"a", "b", "c", "d", "e", "f"},
        {{0, 1, 10, "？"}, {1, 2, 10, "x"}, {2, 3, 10, "y"}, {3, 4, 10, "z"}, {4, 5, 10, "？"}, {5, 6, 1, "？"}},
        2);
  MarkQuestion(e, 4);
  EXPECT_EQ(Jp(), "？/x/y/z/か？/？");
  MarkQuestion(e, 1);
  EXPECT_EQ(Jp(), "か？/x/y/z/か？/？");
}

// --- Adverb runs and subordinators --------------------------------------------------

TEST_F(QuestionsTest, AdverbRunsBecomeOneWord) {
  // very (61) much (60) better (60) , then two plain adverbs with the second first
  Table({"x", "very", "much", "early", "."},
        {{0, 1, 20, "彼"}, {1, 2, 61, "とても"}, {2, 3, 60, "ずっと"}, {3, 4, 60, "早く"}, {4, 5, 1, "。"}}, 1);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "彼/早くとてもずっと/。");
  EXPECT_EQ(s.Words[1].WordClass, 60);
  EXPECT_EQ(s.Words[1].WordEnd, 4);

  Table({"x", "so", "quickly", "."},
        {{0, 1, 20, "彼"}, {1, 2, 60, "そう"}, {2, 3, 61, "速く"}, {3, 4, 1, "。"}}, 1);
  MarkVerbRoles(e);
  EXPECT_EQ(Jp(), "彼/そう速く/。");
  EXPECT_EQ(s.Words[1].WordClass, 60);
}

TEST_F(QuestionsTest, SubordinatorWithoutVerbIsAPreposition) {
  // because of the rain .
  Table({"because of", "rain", "."}, {{0, 1, 93, "ので｜のために"}, {1, 2, 10, "雨"}, {2, 3, 1, "。"}}, 1);
  MarkVerbRoles(e);
  EXPECT_EQ(s.Words[0].WordClass, 70);
  EXPECT_EQ(Jp(), "のために/雨/。");

  // With a verb in its clause it stays a subordinator and takes the
  // conjunction's reading.
  Table({"because", "it", "rained", "."},
        {{0, 1, 93, "ので｜のために"}, {1, 2, 20, "それ"}, {2, 3, 30, "雨が降r%6", "", 2}, {3, 4, 1, "。"}}, 1);
  MarkVerbRoles(e);
  EXPECT_EQ(s.Words[0].WordClass, 93);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "ので");

  // A verb only after the comma belongs to the main clause.
  Table({"after", "lunch", ",", "he", "left", "."},
        {{0, 1, 93, "後で｜の後で"}, {1, 2, 10, "昼食"}, {2, 3, 0, ","}, {3, 4, 20, "彼"},
         {4, 5, 30, "去r%6", "", 2}, {5, 6, 1, "。"}},
        1);
  MarkVerbRoles(e);
  EXPECT_EQ(s.Words[0].WordClass, 70);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "の後で");
}

// --- Marks and roles ------------------------------------------------------------------

TEST_F(QuestionsTest, BareEdFormAfterASubjectIsFinitePast) {
  // The man killed the dog .
  Table({"The", "man", "killed", "the", "dog", "."},
        {{0, 1, 80, " "}, {1, 2, 11, "男"}, {2, 3, 30, "を殺s", "", 6}, {3, 4, 80, " "}, {4, 5, 12, "犬"},
         {5, 6, 1, "。"}},
        1);
  MarkVerbRoles(e);
  EXPECT_EQ(Marks(&Word::WordLeftMark), "1 1 30 5 5 5");
  EXPECT_EQ(Marks(&Word::WordRightMark), "4 4 38 5 5 5");
  EXPECT_EQ(Marks(&Word::WordRoleMark), "1 1 30 5 5 5");
  EXPECT_EQ(U8(s.Words[2].WordJapanese), "を殺s%6");
  EXPECT_EQ(s.Words[2].WordClass, 30);
}

TEST_F(QuestionsTest, BareEdFormAfterAnObjectIsAParticiple) {
  // I saw the dog killed by the man .
  Table({"I", "saw", "the", "dog", "killed", "by", "the", "man", "."},
        {{0, 1, 20, "私"}, {1, 2, 30, "を見x%6", "", 2}, {2, 3, 80, " "}, {3, 4, 12, "犬"},
         {4, 5, 30, "を殺s", "", 6}, {5, 6, 70, "によって"}, {6, 7, 80, " "}, {7, 8, 11, "男"}, {8, 9, 1, "。"}},
        1);
  MarkVerbRoles(e);
  EXPECT_EQ(s.Words[4].WordClass, 33);
  EXPECT_EQ(U8(s.Words[4].WordJapanese), "を殺s%8れた");
  EXPECT_EQ(s.Words[4].WordRoleMark, 33);
  EXPECT_EQ(Marks(&Word::WordRoleMark), "1 30 5 5 33 5 5 5 5");
}

TEST_F(QuestionsTest, ClauseVerbsAndCommasSetTheLeftMark) {
  // I know he went , and she came .
  Table({"I", "know", "he", "went", ",", "and", "she", "came", "."},
        {{0, 1, 20, "私"}, {1, 2, 30, "を?T知r%3", "", 1}, {2, 3, 20, "彼"}, {3, 4, 30, "行k%6", "", 2},
         {4, 5, 0, ","}, {5, 6, 90, "そして"}, {6, 7, 20, "彼女"}, {7, 8, 30, "来%6", "", 2}, {8, 9, 1, "。"}},
        1);
  MarkVerbRoles(e);
  EXPECT_EQ(Marks(&Word::WordLeftMark), "1 30 1 30 0 90 1 30 5");
  EXPECT_EQ(Marks(&Word::WordRightMark), "1 30 1 30 6 90 1 30 5");
  EXPECT_EQ(Marks(&Word::WordRoleMark), "1 30 1 30 0 90 1 30 5");
}

TEST_F(QuestionsTest, MarksAreTracedInDebugMode) {
  Table({"I", "ran", "."}, {{0, 1, 20, "私"}, {1, 2, 30, "走r%6", "", 2}, {2, 3, 1, "。"}}, 1);
  s.trace.DebugMode = true;
  MarkVerbRoles(e);
  EXPECT_TRUE(Contains(s.trace.text, u"* kaiF *   01 30 05\n")) << U8(s.trace.text);
  EXPECT_TRUE(Contains(s.trace.text, u"* kaiB *   01 30 05\n")) << U8(s.trace.text);
  EXPECT_TRUE(Contains(s.trace.text, u"* kaiK *   01 30 05\n")) << U8(s.trace.text);

  s.trace = Trace{};
  MarkVerbRoles(e);
  EXPECT_TRUE(s.trace.text.empty());
}

}  // namespace
}  // namespace kotobi

#include "frame/tokenizer.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Tokens;
using testing::U16;
using V = std::vector<std::string>;

struct TokenCase {
  const char* input;
  V tokens;
};

std::vector<std::string> TokensOf(const char* input, int16_t language = kEnglish) {
  Session s;
  s.CurrentLanguage = language;
  Tokenize(s, U16(input));
  return Tokens(s);
}

TEST(TokenizerTest, EnglishChunks) {
  const TokenCase cases[] = {
      {"Don't stop, Mr. Smith--it's 1,000 yen.",
       {"Do", "not", "stop", ",", "Mr.", "Smith", "--", "it", "is", "1,000", "yen", "."}},
      {"don't", {"do", "not"}},
      {"I'm here", {"I", "am", "here"}},
      {"John's book", {"John", "'s", "book"}},
      {"I've gone", {"I", "have", "gone"}},
      {"They're", {"They", "are"}},
      {"WON'T rock'n'roll", {"WON'T", "rock'n'roll"}},
      {"Mr. Wed. Dr.", {"Mr.", "Wed", ".", "Dr."}},
      {"a,b", {"a", ",", "b"}},
      {",a", {",", "a"}},
      {"yes--no", {"yes", "--", "no"}},
      {"yes -- no", {"yes", "--", "no"}},
      {"(s)he left", {"he", "left"}},
      {"(see below) Then", {"(", "see", "below", ")", "Then"}},
      {"a;b", {"a", ";", "b"}},
      {"\"Hello,\" she said.", {"\"", "Hello", ",", "\"", "she", "said", "."}},
      {"Wait... go", {"Wait", "...", "go"}},
      {"end.Next one", {"end", ".", "Next", "one"}},
      {"Note:This", {"Note", ":", "This"}},
      {"well-", {"well", "-"}},
      {"word(s)and more", {"word(s)and", "more"}},
      {"[x] <y>", {"[", "x", "]", "<", "y>"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TokensOf(c.input), c.tokens) << c.input;
}

// A contracted 's or 'd after a pronoun or question word is read from the
// words after it: "is"/"would" by default, "has"/"had" before a participle
// (also across a perfect adverb) and "had" before "better"; a name's 's
// stays the possessive.
TEST(TokenizerTest, ContractionsReadFromWhatFollows) {
  const TokenCase cases[] = {
      {"She's very kind.", {"She", "is", "very", "kind", "."}},
      {"He's gone.", {"He", "has", "gone", "."}},
      {"it's been raining", {"it", "has", "been", "raining"}},
      {"Who's there?", {"Who", "is", "there", "?"}},
      {"Where's he just arrived", {"Where", "is", "he", "just", "arrived"}},
      {"she's just arrived", {"she", "has", "just", "arrived"}},
      {"he's tired", {"he", "is", "tired"}},
      {"What's that?", {"What", "is", "that", "?"}},
      {"You'd better go", {"You", "had", "better", "go"}},
      {"they'd like tea", {"they", "would", "like", "tea"}},
      {"He'd already left", {"He", "had", "already", "left"}},
      {"We weren't ready", {"We", "were", "not", "ready"}},
      {"I hadn't seen", {"I", "had", "not", "seen"}},
      {"Where're you going", {"Where", "are", "you", "going"}},
      {"what'll happen", {"what", "will", "happen"}},
      {"What're you doing", {"What", "are", "you", "doing"}},
      {"Tom's been here", {"Tom", "'s", "been", "here"}},
      {"nine o'clock.", {"nine", "o'clock", "."}},
      {"I\u2019m sure she\u2019s gone", {"I", "am", "sure", "she", "has", "gone"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TokensOf(c.input), c.tokens) << c.input;
}

// A "but" that opens a clause with a subject pronoun gets its comma; one
// that already has it, or joins anything else, is left alone.
TEST(TokenizerTest, ButBeforeAClauseGetsItsComma) {
  const TokenCase cases[] = {
      {"I called him but he didn't answer.",
       {"I", "called", "him", ",", "but", "he", "did", "not", "answer", "."}},
      {"I ran, but I'm late", {"I", "ran", ",", "but", "I", "am", "late"}},
      {"all but him", {"all", "but", "him"}},
      {"But I went", {"But", "I", "went"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TokensOf(c.input), c.tokens) << c.input;
}

TEST(TokenizerTest, LineBreaks) {
  const TokenCase cases[] = {
      {"exam-\r\nple", {"exam-ple"}},
      {"exam-\nple", {"exam-ple"}},
      {"one\r\n   two", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\ttwo", {"one", "two"}},
      {"hyphen at the very end-\r\n", {"hyphen", "at", "the", "very", "end", "-"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TokensOf(c.input), c.tokens) << c.input;
}

TEST(TokenizerTest, EsperantoElisionAndQuestionWords) {
  EXPECT_EQ(TokensOf("l'homo", kEsperanto), (V{"l'", "homo"}));
  EXPECT_EQ(TokensOf("L'homo venis", kEsperanto), (V{"L'", "homo", "venis"}));
  EXPECT_EQ(TokensOf("de l' patro", kEsperanto), (V{"de", "l'", "patro"}));
  // Contractions are English only.
  EXPECT_EQ(TokensOf("don't", kEsperanto), (V{"don't"}));
}

TEST(TokenizerTest, SentenceEndMarkAndLowercaseFlag) {
  struct Case {
    const char* input;
    int endMark;
    int noLowercase;
  };
  const Case cases[] = {
      {"I walk.", 1, 0}, {"Stop!", 2, 1}, {"Why?", 3, 1},
      {"I WALK", 0, 1},  {"Wait...", 0, 1}, {"", 0, 1},
  };
  for (const auto& c : cases) {
    Session s;
    Tokenize(s, U16(c.input));
    EXPECT_EQ(s.SentenceEndMark, c.endMark) << c.input;
    EXPECT_EQ(s.NoLowercaseToken, c.noLowercase) << c.input;
  }
}

TEST(TokenizerTest, IgnoreGreaterThanRemovesQuoteMarks) {
  Session s;
  s.IgnoreGreaterThan = true;
  Tokenize(s, U16("> quoted line"));
  EXPECT_EQ(Tokens(s), (V{"quoted", "line"}));
}

TEST(TokenizerTest, ResetsThePreviousSentence) {
  Session s;
  Tokenize(s, U16("one two three four"));
  s.Words[3].WordJapanese = u"old";
  s.Words[3].WordFirst = 3;
  s.Words[3].WordEnd = 4;
  s.TokenCover[2] = 1;
  s.TableEnd = 7;
  Tokenize(s, U16("five"));
  EXPECT_EQ(Tokens(s), (V{"five"}));
  EXPECT_TRUE(s.SourceTokens[1].empty());
  EXPECT_TRUE(s.Words[3].Empty());
  EXPECT_TRUE(s.Words[3].WordJapanese.empty());
  EXPECT_EQ(s.TokenCover[2], 0);
  EXPECT_EQ(s.TableEnd, 0);
  EXPECT_EQ(s.UnsavedPairs, 1);
}

TEST(TokenizerTest, KeepsTheFirstTokensOfALongSentence) {
  // A word chunk needs room for a closing mark, so words stop at 199 and
  // the sentence end still fits into the 200th token.
  std::string text;
  for (int i = 0; i < 300; ++i) text += "w" + std::to_string(i) + " ";
  text += "end.";
  Session s;
  Tokenize(s, U16(text));
  ASSERT_EQ(s.LastToken, kMaxTokens);
  EXPECT_EQ(testing::U8(s.SourceTokens[198]), "w198");
  EXPECT_EQ(testing::U8(s.SourceTokens[199]), ".");
  EXPECT_TRUE(s.SourceTokens[200].empty());
  EXPECT_EQ(s.SentenceEndMark, 1);

  // Splits at the limit stay inside the spare slots.
  std::string splits;
  for (int i = 0; i < 250; ++i) splits += "abcd(efgh:ijklm- ";
  Tokenize(s, U16(splits));
  EXPECT_LE(s.LastToken, kTokenSlots - 1);

  // A word added with 198 tokens held and cut at "(" and ":" stores five,
  // the most one word can: 203 tokens, none empty.
  std::string most;
  for (int i = 0; i < 198; ++i) most += "a ";
  Tokenize(s, U16(most + "ab(cdefgh:ij end"));
  EXPECT_EQ(s.LastToken, kMaxTokens + 3);
  for (int t = 0; t < s.LastToken; ++t) EXPECT_FALSE(s.SourceTokens[t].empty()) << t;

  // A word cut at "(" at the limit fills a spare slot past the 200th; the
  // next sentence finds none of them filled (the slot after its last token
  // reads as "no further token" to the phrase lookups).
  std::string cut;
  for (int i = 0; i < 67; ++i) cut += "a(bb ";
  Tokenize(s, U16(cut + "end."));
  ASSERT_GT(s.LastToken, kMaxTokens);
  Tokenize(s, U16("five"));
  for (int t = 0; t < kTokenSlots; ++t) EXPECT_EQ(s.SourceTokens[t].empty(), t >= 1) << t;
}

TEST(TokenizerTest, ParenthesesDoNotHideTheEndOfTheSentence) {
  // Every ")" followed by a blank gains a blank; the last word must still
  // be scanned.
  EXPECT_EQ(TokensOf("(a) (b) (c) (d) end."),
            (V{"(", "a", ")", "(", "b", ")", "(", "c", ")", "(", "d", ")", "end", "."}));
}

TEST(TokenizerTest, HostileInputNeverBreaksTheTable) {
  const std::string inputs[] = {
      std::string(10000, '-'), std::string(10000, '.'), std::string(10000, '('),
      std::string(5000, '\r') + "x", "\x01\x02\x03 abc \x7f", std::string(20000, 'a'),
      "''''''''''", "\"\"\"\"", ")))(((", "l'l'l'l'",
  };
  for (const auto& input : inputs) {
    for (int16_t lang : {kOtherLanguage, kEnglish, kEsperanto}) {
      Session s;
      s.CurrentLanguage = lang;
      Tokenize(s, U16(input));
      EXPECT_LE(s.LastToken, kTokenSlots - 1);
      for (int t = 0; t < s.LastToken; ++t) EXPECT_FALSE(s.SourceTokens[t].empty()) << t;
    }
  }
}

}  // namespace
}  // namespace kotobi

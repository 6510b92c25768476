/*
 * Tests the sentence segmenter by driving NextSentenceFromText in two ways: over one text held in
 * memory (mode 0), and over lines read one at a time through a LineSource (mode 1). Both helpers
 * pull sentences until an empty one comes back and compare the list with the expected one. The
 * cases cover abbreviations, quotations, colons, line ends, words hyphenated across lines (with a
 * known-word callback and an affix table), cuts of overlong sentences, run-on splits, splitting a
 * single line, and the TextQueue that carries text between calls.
 */
#include "source/segmenter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

// Lines of a file held in memory.
class VectorLines : public LineSource {
 public:
  // Lines are converted to UTF-16 only as they are read. next_ only grows, so once the last line
  // has been handed out every later call returns false, and that is how file mode sees the end of
  // input.
  explicit VectorLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // The out parameter is written only when the call returns true; at the end of input it keeps its
  // old contents.
  bool ReadLine(u16& line) override {
    if (next_ >= lines_.size()) return false;
    line = U16(lines_[next_++]);
    return true;
  }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// The whole text starts in rest and buffer starts empty, with no file in the context. An empty
// sentence is taken as the end of input, so a text that segments into nothing gives an empty list.
std::vector<std::string> SegmentLongText(const std::string& text, const SegmenterContext& c = {}) {
  TextQueue buffer;
  TextQueue rest = U16(text);
  std::vector<std::string> out;
  for (u16 s = NextSentenceFromText(buffer, rest, 0, c); !s.empty();
       s = NextSentenceFromText(buffer, rest, 0, c)) {
    out.push_back(U8(s));
    // Without this cap, a segmenter that kept returning the same non-empty sentence would hang the
    // test. With it, the extra entries make the comparison fail instead.
    if (out.size() > 1000) break;  // a segmenter that stops advancing
  }
  return out;
}

// The context is taken by value, so the file pointer set here never reaches the caller's context.
// The pointer aims at a local object, which stays valid because every call happens inside this
// function. rest starts empty, so all the text arrives through ReadLine.
std::vector<std::string> SegmentFile(std::vector<std::string> lines, SegmenterContext c = {}) {
  VectorLines file(std::move(lines));
  c.file = &file;
  TextQueue buffer;
  TextQueue rest;
  std::vector<std::string> out;
  for (u16 s = NextSentenceFromText(buffer, rest, 1, c); !s.empty();
       s = NextSentenceFromText(buffer, rest, 1, c)) {
    out.push_back(U8(s));
    if (out.size() > 1000) break;
  }
  return out;
}

using Sentences = std::vector<std::string>;

TEST(SegmenterTest, LongTextCases) {
  struct Case {
    const char* name;
    std::string text;
    Sentences expected;
  };
  const Case cases[] = {
      {"plain sentences", "I came. You went! Did he stay? Yes; he did.",
       {"I came.", "You went!", "Did he stay?", "Yes;", "he did."}},
      {"Mr. before a capital, etc. ends", "Mr. Smith met Dr. Brown etc. Then he left.",
       {"Mr. Smith met Dr. Brown etc.", "Then he left."}},
      {"abbreviation with inner periods before lowercase",
       "He came at 3.30 p.m. yesterday and sat down.", {"He came at 3.30 p.m. yesterday and sat down."}},
      {"decimal number", "The value is 3.14 exactly.", {"The value is 3.14 exactly."}},
      {"list number at the start", "1. Open the file.", {"1. Open the file."}},
      {"quotation with two sentences ends at its closing quote",
       "He said \"Go home. Now!\" and we left.", {"He said \"Go home. Now!\"", "and we left."}},
      {"closing quote before a digit goes on", "He said \"Go home.\" 3 times.",
       {"He said \"Go home.\" 3 times."}},
      {"closing quote before a capital ends", "He said \"Go home.\" Then he left.",
       {"He said \"Go home.\"", "Then he left."}},
      {"typographic quotes", "She wrote \u201CStop.\u201D Then she left.",
       {"She wrote \"Stop.\"", "Then she left."}},
      {"colon after a short start stays", "Note: the text goes on.", {"Note: the text goes on."}},
      {"colon after more than ten characters ends", "These are the items: one, two.",
       {"These are the items:", "one, two."}},
      {"empty line without punctuation", "A heading\n\nThe body text.", {"A heading", "The body text."}},
      {"lines joined into one sentence", "He sat\ndown.\n", {"He sat down."}},
      {"CR LF and CR-only line ends", "One line\r\ngoes on.\rTwo.\r\rThree", {"One line goes on.", "Two.", "Three"}},
      {"the example of the command line",
       "Mr. Smith came at 3.30 p.m. yesterday. He sat\ndown.\n\nThen he left",
       {"Mr. Smith came at 3.30 p.m. yesterday.", "He sat down.", "Then he left"}},
      {"leading empty lines and tabs keep the text after them", "\n\n\tFirst.\tSecond.",
       {"First.", "Second."}},
      {"Mrs. stays in the middle of a sentence (run-on split)",
       "Yesterday we visited Mrs. Brown at home.", {"Yesterday we visited Mrs. Brown at home."}},
  };
  // Each case's name goes into the failure message, so a failing case can be found by name rather
  // than by position.
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentLongText(c.text), c.expected) << c.name;
  }
}

TEST(SegmenterTest, FileCasesSkipBlankLinesAndKeepTheLastLine) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    Sentences expected;
  };
  const Case cases[] = {
      {"paragraphs", {"First line of", "a paragraph.", "", "Second", "", "", "Third."},
       {"First line of a paragraph.", "Second", "Third."}},
      {"blank lines only", {"", "   ", ""}, {}},
      {"last line without a line end is translated", {"One.", "Two"}, {"One.", "Two"}},
      {"blanks around words", {"   Spaced    out   words.  "}, {"Spaced out words."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentFile(c.lines), c.expected) << c.name;
  }
}

TEST(SegmenterTest, HyphenatedWordsAtLineEnds) {
  // The known-word set decides whether a line-end hyphen is dropped: "exam-"/"ple" joins because
  // "example" is listed, while "well-"/"known" keeps its hyphen. "mangxi" is listed because the
  // Esperanto case looks up "mang-xas" with its verb ending made infinitive.
  const std::set<std::string> known = {"example", "mangxi", "lerno", "bona"};
  SegmenterContext c;
  c.knownWord = [&](u16view w) { return known.count(U8(w)) > 0; };
  // With language 2, "lern-"/"ejo" joins through the "ejo" entry to the listed "lerno", and
  // "malbo-"/"na" joins through "mal" to "bona". With language 1 the same prefix line keeps its
  // hyphen.
  const AffixTable affixes = {{2, u"ejo", u"o", u""}, {1, u"mal", u"", u""}};
  c.affixes = &affixes;
  struct Case {
    const char* name;
    int16_t language;
    std::vector<std::string> lines;
    Sentences expected;
  };
  const Case cases[] = {
      {"known word joined", 1, {"This is an exam-", "ple of it."}, {"This is an example of it."}},
      {"unknown word keeps its hyphen", 1, {"A well-", "known man."}, {"A well-known man."}},
      {"capitalised word looked up in lower case", 1, {"Exam-", "ple given."}, {"Example given."}},
      {"Esperanto verb ending made infinitive", 2, {"Ili mang-", "xas pomojn."}, {"Ili mangxas pomojn."}},
      {"Esperanto suffix through the affix table", 2, {"La lern-", "ejo estas granda."},
       {"La lernejo estas granda."}},
      {"Esperanto prefix through the affix table", 2, {"Tre malbo-", "na vetero."}, {"Tre malbona vetero."}},
      {"affix table only for Esperanto", 1, {"Tre malbo-", "na vetero."}, {"Tre malbo-na vetero."}},
  };
  // One context serves every case and only language changes. SegmentFile copies the context, so
  // the file pointer it sets does not carry over to the next case.
  for (const Case& k : cases) {
    c.language = k.language;
    EXPECT_EQ(SegmentFile(k.lines, c), k.expected) << k.name;
  }
}

TEST(SegmenterTest, EsperantoQuestionMarkInsideAWord) {
  SegmenterContext c;
  c.language = 2;
  // With language 2, a '?' followed directly by a letter stays inside the word ("C?u"). With
  // language 1 it ends a sentence there.
  EXPECT_EQ(SegmentLongText("C?u vi venos? Jes.", c), (Sentences{"C?u vi venos?", "Jes."}));
  c.language = 1;
  EXPECT_EQ(SegmentLongText("C?u vi venos? Jes.", c), (Sentences{"C?", "u vi venos?", "Jes."}));
}

TEST(SegmenterTest, OverlongSentencesAreCutWithoutLosingText) {
  // Words of five letters and a blank: no punctuation for 600 characters,
  // then a blank-separated tail.
  std::string words;
  // 100 repeats of six characters give 600 characters without punctuation, and "end." brings the
  // text to 604, so at least one forced cut is needed. The first piece must fall between
  // kEarliestCut - 1 and kLongestSentence characters.
  for (int i = 0; i < 100; ++i) words += "abcde ";
  words += "end.";
  const Sentences got = SegmentLongText(words);
  ASSERT_GE(got.size(), 2u);
  EXPECT_LE(got[0].size(), kLongestSentence);
  EXPECT_GE(got[0].size(), kEarliestCut - 1);
  std::string joined;
  // Rejoining the pieces with one blank between them must reproduce the input exactly. That holds
  // only if each cut takes away exactly one blank and no other text is lost.
  for (const std::string& s : got) joined += (joined.empty() ? "" : " ") + s;
  EXPECT_EQ(joined, words.substr(0, words.size()));

  // Inside a long quotation the cut falls after the last inner end.
  std::string quoted = "\"First part. More";
  while (quoted.size() < 480) quoted += " more words";
  quoted += ".\" Next.";
  const Sentences q = SegmentLongText(quoted);
  ASSERT_GE(q.size(), 2u);
  EXPECT_EQ(q[0], "\"First part.");
}

TEST(SegmenterTest, SplitRunOnSentence) {
  struct Case {
    const char* in;
    const char* head;
    const char* rest;
  };
  // The head keeps the first sentence, and rest receives the remainder with its leading blank, as
  // in " The second one.". When no split is taken, the whole input is the head and rest is empty.
  const Case cases[] = {
      {"The first one. The second one.", "The first one.", " The second one."},
      {"Short. Next", "Short. Next", ""},                    // the period is too early
      {"We met with Mr. Brown today.", "We met with Mr. Brown today.", ""},
      {"He said \"Go now. Come back.\" loudly", "He said \"Go now. Come back.\" loudly", ""},
      {"It is small. and more", "It is small. and more", ""},  // lowercase goes on
  };
  for (const Case& c : cases) {
    // A fresh rest for each case, so an empty expected rest really means nothing was written to
    // it.
    u16 rest;
    EXPECT_EQ(U8(SplitRunOnSentence(U16(c.in), rest)), c.head) << c.in;
    EXPECT_EQ(U8(rest), c.rest) << c.in;
  }
}

TEST(SegmenterTest, SentencesOfOneLine) {
  struct Case {
    const char* line;
    std::vector<std::string> sentences;
  };
  const Case cases[] = {
      {"I'm tired. I want to sleep.", {"I'm tired.", "I want to sleep."}},
      {"Come on! Give me a chance.", {"Come on!", "Give me a chance."}},
      {"Is it cold? Close the window.  Thanks.", {"Is it cold?", "Close the window.", "Thanks."}},
      {"So am I. Let's go.", {"So am I.", "Let's go."}},
      // One sentence: short forms, initials, numbers, lower case after the period.
      {"Have you ever climbed Mt. Fuji?", {"Have you ever climbed Mt. Fuji?"}},
      {"We met Mr. Brown and Dr. Smith.", {"We met Mr. Brown and Dr. Smith."}},
      {"George W. Bush was born in 1946.", {"George W. Bush was born in 1946."}},
      {"Bring fruit, e.g. Apples or pears.", {"Bring fruit, e.g. Apples or pears."}},
      {"He lives in the U.S. Army base.", {"He lives in the U.S. Army base."}},
      {"It costs 3.5 dollars.", {"It costs 3.5 dollars."}},
      {"It is small. and more", {"It is small. and more"}},
      {"Wait...", {"Wait..."}},
      // Quotations: no cut inside one; after one only before the next.
      {"He said \"Go now. Come back.\" loudly.", {"He said \"Go now. Come back.\" loudly."}},
      {"\"Is he coming?\" \"No, I don't think so.\"", {"\"Is he coming?\"", "\"No, I don't think so.\""}},
      {"\"What should I do?\" I said to myself.", {"\"What should I do?\" I said to myself."}},
      {"It's late. \"Go home,\" she said.", {"It's late.", "\"Go home,\" she said."}},
      {"(See above.) Then stop.", {"(See above.)", "Then stop."}},
      {"", {}},
      {"   ", {}},
  };
  // An empty or all-blank line yields no sentences at all, not one empty sentence.
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const u16& sentence : SentencesOfLine(U16(c.line))) got.push_back(U8(sentence));
    EXPECT_EQ(got, c.sentences) << c.line;
  }
}

// "abcdef" after Drop(3) is "def". PushFront puts text before what is left, including a piece
// longer than the remaining text. Dropping more than the length empties the queue rather than
// failing.
TEST(SegmenterTest, TextQueuePushFrontAndDrop) {
  TextQueue q = u16(u"abcdef");
  q.Drop(3);
  EXPECT_EQ(U8(q.view()), "def");
  q.PushFront(u"xy");
  EXPECT_EQ(U8(q.view()), "xydef");
  q.PushFront(u"long piece ");
  EXPECT_EQ(U8(q.view()), "long piece xydef");
  q.Drop(100);
  EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace kotobi

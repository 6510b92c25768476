/*
 * Tests CutOverlongSentence, which splits text too long for the session's tables: at sentence ends
 * when there are several sentences, otherwise into halves at the blank nearest the middle, or in
 * the middle of a word without blanks. The second test uses it as a work stack, cutting pieces
 * until each one fits, and checks that no word is lost.
 */
#include "app/long_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/tokenizer.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

// Cuts with a default SegmenterContext and returns the pieces as UTF-8.
std::vector<std::string> Pieces(const std::string& sentence) {
  std::vector<std::string> out;
  for (const u16& p : CutOverlongSentence(U16(sentence), SegmenterContext{})) out.push_back(U8(p));
  return out;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(LongInputTest, OverlongTextsAreCutIntoSentencesOrHalves) {
  EXPECT_EQ(Pieces("I have a book. He has a pen. We go."),
            (std::vector<std::string>{"I have a book.", "He has a pen.", "We go."}));
  // One sentence: halves at the blank nearest the middle.
  EXPECT_EQ(Pieces("aa bb cc dd ee"), (std::vector<std::string>{"aa bb cc", "dd ee"}));
  // Without a blank the word is halved: three characters each.
  EXPECT_EQ(Pieces("abcdef"), (std::vector<std::string>{"abc", "def"}));
  // A single character cannot be cut, so there are no pieces.
  EXPECT_TRUE(Pieces("x").empty());
}

TEST(LongInputTest, EveryWordOfAnOverlongSentenceReachesAPieceTheTablesHold) {
  // 250 words: more than the token table holds at once.
  const std::string text = Repeat("w ", 249) + "last";
  Session s;
  Tokenize(s, U16(text));
  // The whole text must overflow the tables, or the loop below would test nothing.
  ASSERT_TRUE(SentenceFilledTables(s));

  // Pieces are pushed in reverse, so the first piece is popped next and sentence order is kept; a
  // piece that still overflows is cut again.
  std::vector<u16> pending{U16(text)};
  int words = 0;
  while (!pending.empty()) {
    const u16 piece = pending.back();
    pending.pop_back();
    Tokenize(s, piece);
    if (SentenceFilledTables(s)) {
      const std::vector<u16> pieces = CutOverlongSentence(piece, SegmenterContext{});
      // A cut that gave nothing would leave the loop without progress.
      ASSERT_FALSE(pieces.empty());
      pending.insert(pending.end(), pieces.rbegin(), pieces.rend());
      continue;
    }
    // LastToken is the token count of a piece that fits; summed over all pieces it must come to
    // 250.
    words += s.LastToken;
    // With the stack empty this piece ends the text, so its last token must be "last".
    if (pending.empty()) {
      EXPECT_EQ(U8(s.SourceTokens[s.LastToken - 1]), "last");
    }
  }
  EXPECT_EQ(words, 250);
}

}  // namespace
}  // namespace kotobi

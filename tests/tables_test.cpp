/*
 * Exercises the word-table queries over a Session: stepping between readings with NextWord and
 * PreviousWord inside RangeEnd, class tests on slots, building a reading's source text, the
 * bounds-checked slot arrays, the per-sentence reset, and the particle edits on a reading's
 * Japanese. Fixtures come from testing::Fill, which lays out tokens and word slots and sets
 * LastWord and RangeEnd to the number of words.
 */
#include "frame/tables.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Fill;
using testing::U8;
using testing::W;

// "I take a bath ." with an idiom reading of "take a bath" beside "take".
class NavigationTest : public ::testing::Test {
 protected:
  // Slots 1 and 2 both start at token 1: slot 1 spans tokens 1 to 3 as one reading and slot 2
  // covers only "take", so navigation has to pass between alternatives.
  void SetUp() override {
    Fill(s, {"I", "take", "a", "bath", "."},
         {W{0, 1, 20, "私"}, W{1, 4, 30, "入浴S"}, W{1, 2, 30, "取r"}, W{2, 3, 55, "一つの"},
          W{3, 4, 10, "風呂"}, W{4, 5, 2, "。"}});
  }
  Session s;
};

TEST_F(NavigationTest, NextAndPreviousWord) {
  EXPECT_EQ(NextWord(s, 0), 1);  // the first reading that starts after "I"
  EXPECT_EQ(NextWord(s, 1), 5);  // the idiom skips the single words
  EXPECT_EQ(NextWord(s, 2), 3);
  EXPECT_EQ(NextWord(s, 5), 0);  // last word of the range
  EXPECT_EQ(PreviousWord(s, 0), -1);
  EXPECT_EQ(PreviousWord(s, 2), 0);  // passes over the alternative in slot 1
  EXPECT_EQ(PreviousWord(s, 5), 4);
  EXPECT_EQ(PreviousWord(s, 3), 2);
  EXPECT_EQ(NextWordClass(s, 5), 0);
  EXPECT_EQ(PreviousWordClass(s, 0), 0);
  EXPECT_EQ(PreviousWordClass(s, 2), 20);
  // Offset 9 runs past the table and is answered with RangeEnd + 1 rather than a slot.
  EXPECT_EQ(WordAtOffset(s, 1, 2), 4);
  EXPECT_EQ(WordAtOffset(s, 1, 9), s.RangeEnd + 1);

  // Navigation never looks past RangeEnd.
  s.RangeEnd = 4;
  // With RangeEnd 4, the idiom's successor, slot 5, lies outside the range, so the same 0 comes
  // back as at the end.
  EXPECT_EQ(NextWord(s, 1), 0);
}

TEST_F(NavigationTest, ClassTests) {
  // Slot -1 stands for no word: its class reads -1, its major class 1, and it is not nominal.
  EXPECT_EQ(WordClassOf(s, -1), -1);
  EXPECT_EQ(MajorClassOf(s, -1), 1);
  EXPECT_FALSE(IsNominal(s, -1));
  EXPECT_TRUE(IsNominal(s, 0));  // class 20
  EXPECT_TRUE(IsNominal(s, 4));
  EXPECT_FALSE(IsNominal(s, 3));
  EXPECT_EQ(MajorClassOf(s, 3), 5);
  EXPECT_TRUE(IsVerbClass(s, 1));
  EXPECT_FALSE(IsVerbClass(s, 0));
  // Changing the class in place shows that the two pair tests are independent: 92 passes the
  // 90-or-92 test and fails the 90-or-91 one.
  s.Words[3].WordClass = 92;
  EXPECT_TRUE(IsClass90Or92(s, 3));
  EXPECT_FALSE(IsClass90Or91(s, 3));
}

TEST_F(NavigationTest, WordTexts) {
  // WordText joins the tokens a reading covers with blanks; JapaneseLength counts the three
  // characters of "入浴S".
  EXPECT_EQ(U8(WordText(s, 1)), "take a bath");
  EXPECT_EQ(U8(FirstTokenOf(s, 1)), "take");
  EXPECT_EQ(U8(WordText(s, -1)), "");
  EXPECT_EQ(JapaneseLength(s, 1), 3);

  // A new fixture with an empty token, and slot 3 over " x", which starts with a blank, so
  // FirstNonBlankToken finds nothing there.
  Fill(s, {"a", "", "b", "c", "d", "e", " x"},
       {W{0, 4, 10}, W{0, 5, 10}, W{0, 6, 10}, W{6, 7, 0}});
  EXPECT_EQ(U8(WordText(s, 0)), "a b c");           // empty tokens are skipped
  EXPECT_EQ(U8(WordTextShort(s, 1)), "a b c d");    // exactly four: no "..."
  EXPECT_EQ(U8(WordTextShort(s, 2)), "a b c d..."); // five
  EXPECT_EQ(U8(FirstNonBlankToken(s, 3)), "");
  EXPECT_EQ(U8(FirstNonBlankToken(s, 0)), "a");
}

// An index past either end reaches a spare element: writes to it are discarded and reads give an
// empty value, for the word and token arrays alike and through a const Session too.
TEST(SlotArrayTest, OutOfRangeIndexesReadEmptyAndWritesAreDiscarded) {
  Session s;
  s.Words[kWordSlots].WordJapanese = u"lost";
  EXPECT_TRUE(s.Words[kWordSlots].WordJapanese.empty());
  EXPECT_TRUE(s.Words[-1].WordJapanese.empty());
  s.SourceTokens[-5] = u"x";
  EXPECT_TRUE(s.SourceTokens[-5].empty());
  const Session& c = s;
  EXPECT_EQ(c.TokenCover[kTokenSlots], 0);
}

TEST(SentenceTest, ResetClearsWordsAndTokensOfTheSentence) {
  Session s;
  // Every field gets a nonzero value so the checks below can tell reset fields from kept ones.
  for (int i = 0; i <= kLastWordSlot; ++i) {
    s.Words[i] = Word{1, 2, 30, 4, 1, 5, 6, 7, u"j", u"e"};
  }
  for (int i = 0; i < kTokenSlots; ++i) {
    s.SourceTokens[i] = u"t";
    s.TokenCover[i] = 2;
    s.TokenDeletedWord[i] = u"d";
  }
  s.LastToken = 12;
  s.TableEnd = 9;
  s.ResetForSentence();
  for (int i : {0, 100, 190, 250, int{kLastWordSlot}}) {
    EXPECT_TRUE(s.Words[i].Empty()) << i;
    EXPECT_EQ(s.Words[i].WordClass, 0);
    EXPECT_TRUE(s.Words[i].WordJapanese.empty());
    EXPECT_TRUE(s.Words[i].WordEntry.empty());
    EXPECT_EQ(s.Words[i].WordRoleMark, 7);  // marks are not part of the reset
  }
  for (int i : {0, 200, 201, 202, kTokenSlots - 1}) {
    EXPECT_TRUE(s.SourceTokens[i].empty());
    EXPECT_EQ(s.TokenCover[i], 0);
    EXPECT_TRUE(s.TokenDeletedWord[i].empty());
  }
  EXPECT_EQ(s.LastToken, 0);
  EXPECT_EQ(s.TableEnd, 0);
}

// DropLeadingParticleOf strips "に " from the front; InsertIntoJapanese then puts the new particle
// at the front between "!" marks.
TEST(ParticlesTest, DropLeadingParticleAndInsertIntoJapanese) {
  Session s;
  testing::Fill(s, {"a"}, {W{0, 1, 30, "に 会w"}});
  DropLeadingParticleOf(s, 0);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "会w");  // trimmed after the particle
  InsertIntoJapanese(s, 0, u"を");
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "!を!会w");
}

}  // namespace
}  // namespace kotobi

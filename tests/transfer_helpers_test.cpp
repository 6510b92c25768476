/*
 * Tests the helpers that query and edit a Session's word table during transfer: clause lead and
 * trail text, range chaining, specialised readings, span, class and text queries, reading choice,
 * neighbour conditions and negation. Each case builds the table with Fill from tokens and word
 * tuples whose leading fields are first token, end token, class, Japanese, entry and flags. It
 * then checks the table through Japanese (slot texts joined by "/"), Classes (classes joined by
 * spaces) or direct field reads. Most cases start from a fresh Session, so no state carries
 * between them.
 */
#include "frame/transfer_helpers.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Classes;
using testing::Fill;
using testing::Japanese;
using testing::U16;
using testing::U8;
using testing::W;

// --- Clause helpers ---------------------------------------------------------

TEST(TransferHelpersClauseText, MoveToLeadTextFoldsTheWordIntoTheNext) {
  Session s;
  Fill(s, {"however", "he", "came"}, {{0, 1, 60, "しかし"}, {1, 2, 20, "彼"}, {2, 3, 30, "来r%6"}});
  s.clause.ClauseLeadText = u"前";

  MoveToLeadText(s, 0);

  // Slot 0 leaves the table. Its しかし is appended after the existing lead 前, the next word's span
  // grows back to 0-2, and token 0 is emptied so the merged word's text still reads only "he".
  EXPECT_EQ(U8(s.clause.ClauseLeadText), "前しかし");
  EXPECT_EQ(Japanese(s), "彼/来r%6");
  EXPECT_EQ(Classes(s), "20 30");
  EXPECT_EQ(s.Words[0].WordFirst, 0);
  EXPECT_EQ(s.Words[0].WordEnd, 2);
  EXPECT_EQ(U8(s.SourceTokens[0]), "");
  EXPECT_EQ(U8(WordText(s, 0)), "he");
}

TEST(TransferHelpersClauseText, MoveToTrailTextKeepsTheClosingMarkLast) {
  struct Case {
    const char* closing;  // token of the word at RangeEnd
    const char* trail;
    const char* lastJapanese;
  };
  const Case cases[] = {
      {".", "もしT。", ""},      // a one-character closing word hands over its Japanese
      {"..", "もしT", "。"},      // a longer one keeps it
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"if", "it", c.closing}, {{0, 1, 93, "もし"}, {1, 2, 20, "それ"}, {2, 3, 1, "。"}});
    s.RangeEnd = 2;
    s.clause.ClauseTrailText = u"T";

    // Slot 0's もし goes in front of the existing trail T, while MoveToLeadText appends. With "."
    // the closing 。 then follows, giving もしT。. The closing word shifts from slot 2 to slot 1 once
    // slot 0 is gone.
    MoveToTrailText(s, 0);

    EXPECT_EQ(U8(s.clause.ClauseTrailText), c.trail) << c.closing;
    EXPECT_EQ(Japanese(s), std::string("それ/") + c.lastJapanese) << c.closing;
    EXPECT_EQ(s.Words[0].WordClass, 20);
    EXPECT_EQ(U8(s.SourceTokens[0]), "");
  }
}

TEST(TransferHelpersClauseText, AttachAttributeJoinsAttributeAndNoun) {
  struct Case {
    int cls;
    const char* attribute;
    const char* attributive;
  };
  const Case cases[] = {
      {52, "最初", "最初の"},
      {53, "静か", "静かな"},
      {50, "暑い", "暑い"},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"a", "b"}, {{0, 1, c.cls, c.attribute}, {1, 2, 11, "日"}});
    // AttributiveParticle adds の for class 52, な for 53 and nothing for 50, and keeps slot 0 with
    // its class.
    AttributiveParticle(s, 0);
    EXPECT_EQ(Japanese(s), std::string(c.attributive) + "/日");
    EXPECT_EQ(s.Words[0].WordClass, c.cls);

    Fill(s, {"a", "b"}, {{0, 1, c.cls, c.attribute}, {1, 2, 11, "日"}});
    // AttachAttribute puts the same attributive text directly before the noun's Japanese and drops
    // slot 0. The noun keeps class 11 and takes the span 0-2, so 暑い becomes 暑い日.
    AttachAttribute(s, 0);
    EXPECT_EQ(Japanese(s), std::string(c.attributive) + "日");
    EXPECT_EQ(Classes(s), "11");
    EXPECT_EQ(s.Words[0].WordEnd, 2);
  }
}

// --- ChainRange ---------------------------------------------------------------

TEST(TransferHelpersChainRange, DropsLeftoverReadingsAndCountsCommas) {
  Session s;
  Fill(s, {"a", ",", "b", "c", ",", "d"},
       {{0, 1, 10, "A"},
        {1, 2, 0, ","},
        {2, 4, 10, "BC"},
        {3, 4, 10, "C"},  // inside "b c": a leftover
        {4, 5, 0, ","},
        {5, 6, 1, "D"}});
  s.RangeEnd = 5;
  // Word 3 lies inside word 2's span 2-4, so it is removed and the spans chain A, ",", BC, ",", D.
  // Both class 0 commas on the chain are counted.
  ChainRange(s);
  EXPECT_EQ(Japanese(s), "A/,/BC/,/D");
  EXPECT_EQ(s.clause.CommaCount, 2);
}

TEST(TransferHelpersChainRange, ACommaIsCountedOnceWhenItsLeftoverGoes) {
  Session s;
  Fill(s, {"a", ",", "b", "."},
       {{0, 1, 10, "A"}, {1, 2, 0, ","}, {1, 2, 0, "、"}, {2, 3, 10, "B"}, {3, 4, 1, ""}});
  s.RangeEnd = 4;
  // Both readings of token 1 span 1-2. Once "," is taken the chain has moved on to token 2, so 、
  // is removed and CommaCount is 1, not 2.
  ChainRange(s);
  EXPECT_EQ(Japanese(s), "A/,/B/");
  EXPECT_EQ(s.clause.CommaCount, 1);
}

TEST(TransferHelpersChainRange, DeletionsDoNotBringTheClosingWordIntoTheCount) {
  // The clause closes with a comma word at RangeEnd; a deletion earlier in the
  // clause must not make the pass look at it.
  for (bool leftover : {false, true}) {
    std::vector<W> words = {{0, 2, 10, "AB"}};
    if (leftover) words.push_back({1, 2, 10, "B"});
    words.push_back({2, 3, 30, "C"});
    words.push_back({3, 4, 0, ","});
    words.push_back({4, 5, 10, "D"});
    Session s;
    Fill(s, {"a", "b", "c", ",", "d"}, words);
    // RangeEnd names the comma slot in both layouts. Deleting the leftover B (1-2, inside AB)
    // shifts C to slot 1 and the comma to slot 2, and a count of 0 in both shows the word at the
    // range end is not counted.
    s.RangeEnd = static_cast<int16_t>(leftover ? 3 : 2);
    // TableEnd is the slot count, four or five, so the comma and D exist in the table beyond the
    // range.
    s.TableEnd = static_cast<int16_t>(words.size());
    ChainRange(s);
    EXPECT_EQ(s.clause.CommaCount, 0) << leftover;
    EXPECT_EQ(U8(s.Words[1].WordJapanese), "C") << leftover;
  }
}

TEST(TransferHelpersChainRange, ReportsAnInconsistentTable) {
  Session s;
  s.trace.DebugMode = true;
  s.trace.PassLabels = true;
  Fill(s, {"a", "b", "c", "."}, {{0, 2, 10, "AB"}, {1, 3, 10, "BC"}, {3, 4, 1, ""}});
  s.RangeEnd = 2;
  // Spans 0-2 and 1-3 overlap without either containing the other, so neither is a leftover. Both
  // stay, and the pass writes a "* TBL error " line into the trace.
  ChainRange(s);
  EXPECT_EQ(Japanese(s), "AB/BC/");  // nothing is deleted
  EXPECT_NE(U8(s.trace.text).find("* TBL error "), std::string::npos);
}

// --- PreferSpecialised --------------------------------------------------------

TEST(TransferHelpersPreferSpecialised, ReplacesMatchingBasicReadings) {
  struct Case {
    W basic;
    int specialisedClass;
    bool replaced;
  };
  // The seventh tuple field is 1 on the specialised reading and 0 on a plain basic one. Nouns 10
  // and 11 match across classes, while verbs 30 and 31 need the same class.
  const Case cases[] = {
      {{0, 1, 10, "本"}, 11, true},              // both nouns
      {{0, 1, 30, "読r%3"}, 30, true},          // same class
      {{0, 1, 30, "読r%3"}, 31, false},         // other verb class
      {{0, 1, 10, "本", "20-"}, 10, false},     // basic reading with a condition
      {{0, 2, 10, "本"}, 10, false},            // other span
      {{0, 1, 10, "本", "", 0, 2}, 10, false},  // made by the program
  };
  for (const Case& c : cases) {
    Session s;
    // Slot 0 is the basic reading and slot 1 the specialised one, both starting at token 0. Slot
    // 2, class 1 with empty Japanese, closes the table.
    Fill(s, {"a", "b", "c"}, {c.basic, {0, 1, c.specialisedClass, "書籍", "", 0, 1}, {2, 3, 1, ""}});
    PreferSpecialised(s);
    EXPECT_EQ(Japanese(s), c.replaced ? "書籍/" : std::string(c.basic.japanese) + "/書籍/")
        << c.basic.cls << " vs " << c.specialisedClass;
  }
}

TEST(TransferHelpersPreferSpecialised, HandlesSeveralReadingsAndWords) {
  Session s;
  Fill(s, {"a", "b", "."},
       {{0, 1, 10, "n1"},
        {0, 1, 12, "n2"},
        {0, 1, 10, "S1", "", 0, 1},
        {1, 2, 30, "v"},
        {1, 2, 30, "S2", "", 0, 1},
        {2, 3, 1, ""}});
  // One specialised reading replaces every matching basic reading of its span: S1 (10) removes
  // both n1 (10) and n2 (12), and S2 removes v. LastWord ends at 3, the number of slots left.
  PreferSpecialised(s);
  EXPECT_EQ(Japanese(s), "S1/S2/");
  EXPECT_EQ(s.LastWord, 3);
}

TEST(TransferHelpersPreferSpecialised, LooksOnlyInsideTheRange) {
  Session s;
  Fill(s, {"a", "b"}, {{0, 1, 10, "n"}, {0, 1, 10, "S", "", 0, 1}, {1, 2, 1, ""}});
  // With RangeStart 1, the basic reading at slot 0 is outside the range and stays, even though S
  // matches it exactly.
  s.RangeStart = 1;
  PreferSpecialised(s);
  EXPECT_EQ(Japanese(s), "n/S/");
}

// --- Word queries -------------------------------------------------------------

TEST(TransferHelpersQueries, VerbHasFlagAndSameSpanTagged) {
  Session s;
  Fill(s, {"a", "b"},
       {{0, 1, 30, "", "", 6}, {0, 1, 10, "", "x", 2}, {0, 1, 36, "", "", 1}, {0, 2, 10, "", "y"}});
  // Slot 0 has flags 6, and the mask matches when any bit is shared: 2 and 5 succeed, 1 does not.
  EXPECT_TRUE(VerbHasFlag(s, 0, 2));
  EXPECT_TRUE(VerbHasFlag(s, 0, 5));
  EXPECT_FALSE(VerbHasFlag(s, 0, 1));
  EXPECT_FALSE(VerbHasFlag(s, 1, 2));  // not a verb
  EXPECT_TRUE(VerbHasFlag(s, 2, 1));  // any verb class of major class 3
  EXPECT_FALSE(VerbHasFlag(s, -1, 0xFF));

  // SameSpanTagged(s, w, v) needs slot w to carry a non-empty entry and to share v's span. Slot 1
  // (entry x, 0-1) against slot 0 succeeds.
  EXPECT_TRUE(SameSpanTagged(s, 1, 0));
  EXPECT_FALSE(SameSpanTagged(s, 0, 1));  // w has no tag
  EXPECT_FALSE(SameSpanTagged(s, 3, 1));  // other span
}

TEST(TransferHelpersQueries, WordTextInRangeMeasuresFromTheWordsEnd) {
  Session s;
  Fill(s, {"in", "front", "of", "it"}, {{0, 2, 70}, {1, 2, 10}, {2, 3, 70}, {3, 4, 20}});
  struct Case {
    const char* text;
    int from;
    int to;
    int expected;
  };
  // A word matches when its whole text equals the string and its end token lies in from..to
  // inclusive. "in front" ends at 2, which is inside 0..2 and 2..2 but not 0..1 or 3..9. No word
  // is "in" alone, since word 0 covers "in front".
  const Case cases[] = {
      {"in front", 0, 2, 1}, {"in front", 2, 2, 1}, {"in front", 3, 9, 0}, {"in front", 0, 1, 0},
      {"front", 2, 2, 1},    {"it", 4, 4, 1},       {"in", 0, 9, 0},       {"it", 0, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WordTextInRange(s, U16(c.text), static_cast<int16_t>(c.from),
                              static_cast<int16_t>(c.to)),
              c.expected)
        << c.text << " " << c.from << ".." << c.to;
}

TEST(TransferHelpersQueries, PreviousWordWithTextLooksAtOneWordBeforeTheToken) {
  Session s;
  Fill(s, {"a", "b", "c", "d"},
       {{0, 2, 10}, {1, 2, 30}, {2, 3, 10}, {2, 4, 10}, {3, 4, 10}});
  // The argument is a slot. Slots sharing its first token are passed over, then exactly one slot
  // is checked, and it must have the text and end at that token. Slot 3 starts at token 2, so slot
  // 2 is skipped and slot 1 ("b", ending at 2) is found.
  EXPECT_EQ(PreviousWordWithText(s, 3, u"b"), 1);  // passes over slot 2, an alternative
  EXPECT_EQ(PreviousWordWithText(s, 2, u"b"), 1);
  EXPECT_EQ(PreviousWordWithText(s, 2, u"a b"), -1);  // slot 0 is beyond the one word
  // Only the first slot before the token is looked at: the longer "c d"
  // stands between and hides "c".
  EXPECT_EQ(PreviousWordWithText(s, 4, u"c"), -1);
  EXPECT_EQ(PreviousWordWithText(s, 4, u"c d"), -1);  // does not end at the token
  EXPECT_EQ(PreviousWordWithText(s, 0, u"a"), -1);
  EXPECT_EQ(PreviousWordWithText(s, -1, u""), -1);
}

TEST(TransferHelpersQueries, PreviousWordWithClassScansWordsEndingAtTheToken) {
  Session s;
  Fill(s, {"a", "b", "c"}, {{0, 1, 20}, {0, 2, 10}, {1, 2, 5}, {1, 3, 50}, {2, 3, 30}});
  struct Case {
    int cls;
    int expected;
  };
  // From slot 4, which starts at token 2, only words ending at token 2 are candidates: slot 1 (10)
  // and slot 2 (5). Slot 0 ends at 1 and slot 3 at 3, so 20 and 50 fail, and slot 4's own 30 is
  // not considered. Class 0 finds slot 2's 5.
  const Case cases[] = {
      {5, 2}, {10, 1}, {0, 2}, {20, -1}, {50, -1}, {30, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreviousWordWithClass(s, 4, static_cast<int16_t>(c.cls)), c.expected) << c.cls;
  s.Words[2].WordClass = 60;
  EXPECT_EQ(PreviousWordWithClass(s, 4, 0), -1);  // class 0 means 0..9 only
  EXPECT_EQ(PreviousWordWithClass(s, -1, 0), -1);
}

TEST(TransferHelpersQueries, AlternativeWithClass) {
  Session s;
  Fill(s, {"a", "b"}, {{0, 1, 31}, {0, 1, 10}, {0, 1, 52}, {0, 1, 36}, {1, 2, 50}, {1, 2, 1}});
  struct Case {
    int w;
    int cls;
    int expected;
  };
  // Slots 0-3 are readings of token 0, and slots 4 and 5 of token 1. Exact matches are found in
  // either direction. Class 50 also finds 52 forward, but 51 does not find 52 and 30 does not find
  // 36.
  const Case cases[] = {
      {1, 31, 0},   // backward, exact
      {1, 52, 2},   // forward, exact
      {1, 50, 2},   // forward, same major class
      {1, 30, -1},  // 30 takes no major-class match, and slot 0 is looked at exactly
      {1, 51, -1},
      {1, 40, -1},
      {2, 10, 1},
      {3, 50, -1},  // the major-class match is forward only
      {0, 36, 3},
      {4, 1, -1},   // slot 5 is LastWord: not an alternative
      {-1, 31, -1},
  };
  // LastWord 5 puts slot 5 outside the table for these queries.
  s.LastWord = 5;
  for (const Case& c : cases)
    EXPECT_EQ(AlternativeWithClass(s, static_cast<int16_t>(c.w), static_cast<int16_t>(c.cls)),
              c.expected)
        << c.w << " " << c.cls;
}

TEST(TransferHelpersQueries, LinkedAlternativeFindsThePartnerReading) {
  struct Case {
    const char* own;
    const char* other;
    char16_t digit;
    int expected;
  };
  // In these cases the own entry needs a key character directly before a "0". The other reading's
  // entry must start with that key and end with the given mark. "a0+" shows the key may be the
  // entry's first character.
  const Case cases[] = {
      {"xa0+", "ab+", u'+', 1},
      {"xa0+", "cb+", u'+', -1},  // other key character
      {"xa0+", "ab-", u'+', -1},  // other mark
      {"xa0-", "ab-", u'-', 1},
      {"xa+", "ab+", u'+', -1},   // own entry lacks the "0"
      {"0+", "+", u'+', -1},      // too short to have a key
      {"a0+", "a0+", u'+', 1},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"a", "b"}, {{0, 1, 10, "", c.own}, {0, 1, 30, "", c.other}, {1, 2, 1}});
    EXPECT_EQ(LinkedAlternative(s, 0, c.digit), c.expected) << c.own << " " << c.other;
    // Found scanning back as well.
    Session t;
    Fill(t, {"a", "b"}, {{0, 1, 30, "", c.other}, {0, 1, 10, "", c.own}, {1, 2, 1}});
    // With the readings swapped, the partner at slot 0 is found from slot 1, so the search covers
    // same-span readings on both sides.
    EXPECT_EQ(LinkedAlternative(t, 1, c.digit), c.expected == 1 ? 0 : -1) << c.own;
  }
}

TEST(TransferHelpersQueries, SpanRelation) {
  Session s;
  Fill(s, {"a", "b", "c", "d"},
       {{0, 3, 10},
        {0, 3, 10},
        {0, 2, 10},
        {1, 3, 10},
        {1, 2, 10},
        {0, 4, 10},
        {3, 4, 10},
        {2, 4, 10}});
  struct Case {
    int w;
    int v;
    int expected;
  };
  // The result is 0 for the same span, and 1 when w's span contains v's (0-3 holds 0-2, 1-3 and
  // 1-2). It is 2 for everything else: v containing w, disjoint 0-3 against 3-4, overlapping 1-3
  // against 2-4, and a negative slot.
  const Case cases[] = {
      {0, 0, 0}, {0, 1, 0},                        // same span
      {0, 2, 1}, {0, 3, 1}, {0, 4, 1},             // w contains v
      {2, 0, 2}, {3, 0, 2}, {0, 5, 2},             // v contains w
      {0, 6, 2}, {3, 7, 2},                        // apart or overlapping
      {-1, 0, 2}, {0, -1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpanRelation(s, static_cast<int16_t>(c.w), static_cast<int16_t>(c.v)), c.expected)
        << c.w << " " << c.v;
}

TEST(TransferHelpersQueries, JapaneseTextQueries) {
  Session s;
  Fill(s, {"a", "b", "c"}, {{0, 1, 30, "書k%5いる%3"}, {1, 2, 10, "本"}, {2, 3, 10, "%"}});
  // The position is one-based: in 書k%5いる%3 the last % is at index 6, so 7 is returned. A lone %
  // gives 1, and 0 means no % or a slot past the table.
  EXPECT_EQ(LastPercentPosition(s, 0), 7);
  EXPECT_EQ(LastPercentPosition(s, 1), 0);
  EXPECT_EQ(LastPercentPosition(s, 2), 1);
  EXPECT_EQ(LastPercentPosition(s, 5), 0);

  EXPECT_TRUE(JapaneseNotEndingWith(s, 0, u"%5"));
  EXPECT_FALSE(JapaneseNotEndingWith(s, 0, u"%3"));
  // An empty suffix ends every text, so 本 counts as ending with it.
  EXPECT_FALSE(JapaneseNotEndingWith(s, 1, u""));

  // JapaneseWithoutLast drops the given number of trailing characters. Asking for more than the
  // text holds gives an empty string, and 0 leaves the text whole.
  EXPECT_EQ(U8(JapaneseWithoutLast(s, 0, 2)), "書k%5いる");
  EXPECT_EQ(U8(JapaneseWithoutLast(s, 1, 1)), "");
  EXPECT_EQ(U8(JapaneseWithoutLast(s, 1, 4)), "");
  EXPECT_EQ(U8(JapaneseWithoutLast(s, 0, 0)), "書k%5いる%3");
}

// --- Word edits ---------------------------------------------------------------

TEST(TransferHelpersEdits, ChooseSlashAlternativeAndBarReading) {
  struct Case {
    const char* japanese;
    bool second;
    bool bar;
    const char* expected;
    int cls;
  };
  // ChooseSlashAlternative keeps the text before the first "/", or everything after it for the
  // second choice. ChooseBarReading splits at the full-width bar and also sets the class: 70 for
  // the part after it and 93 for the part before, even when the kept part is empty.
  const Case cases[] = {
      {"A/B/C", true, false, "B/C", 10},
      {"A/B/C", false, false, "A", 10},
      {"A", true, false, "A", 10},
      {"前｜前に", true, true, "前に", 70},
      {"前｜前に", false, true, "前", 93},
      {"前/前に", true, true, "前/前に", 10},  // no bar: nothing changes, not even the class
      {"｜", true, true, "", 70},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"a"}, {{0, 1, 10, c.japanese}});
    if (c.bar) {
      ChooseBarReading(s, 0, c.second);
    } else {
      ChooseSlashAlternative(s, 0, c.second);
    }
    EXPECT_EQ(U8(s.Words[0].WordJapanese), c.expected) << c.japanese << c.second;
    EXPECT_EQ(s.Words[0].WordClass, c.cls) << c.japanese << c.second;
  }
}

TEST(TransferHelpersEdits, AbsorbNextByInsertion) {
  Session s;
  Fill(s, {"a", "b", "c"}, {{0, 1, 30, "本を読r%3"}, {1, 2, 60, "!は!", "", 0}, {2, 3, 1, ""}});
  AbsorbNextByInsertion(s, 0);
  // Slot 1's !は! goes inside slot 0's text, before the stem 読r%3 here. Slot 1 is removed and slot
  // 0 keeps class 30 and spans 0-2.
  EXPECT_EQ(Japanese(s), "本を!は!読r%3/");
  EXPECT_EQ(Classes(s), "30 1");
  EXPECT_EQ(s.Words[0].WordEnd, 2);

  // Flags 4 on the next word: left alone.
  Fill(s, {"a", "b", "c"}, {{0, 1, 30, "読r%3"}, {1, 2, 60, "は", "", 4}, {2, 3, 1, ""}});
  AbsorbNextByInsertion(s, 0);
  EXPECT_EQ(Japanese(s), "読r%3/は/");
}

TEST(TransferHelpersEdits, EmbedIntoNextAfterALeadingParticle) {
  struct Case {
    const char* next;
    const char* expected;
  };
  const Case cases[] = {
      {"に大きい", "に!とても!大きい"},
      {"大きい", "!とても!大きい"},
      {"とても", "!とても!とても"},  // と followed by kana is no particle
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"a", "b"}, {{0, 1, 60, "とても"}, {1, 2, 50, c.next}});
    // The adverb, wrapped in "!", goes into the next word after a leading particle such as に, or
    // at its start. Slot 0 is removed and the result keeps the next word's class 50.
    EmbedIntoNext(s, 0);
    EXPECT_EQ(Japanese(s), c.expected) << c.next;
    EXPECT_EQ(Classes(s), "50");
  }
}

TEST(TransferHelpersEdits, DeleteAlternativesKeepsOnlyTheWord) {
  Session s;
  Fill(s, {"a", "b"},
       {{0, 1, 10, "A1"}, {0, 1, 30, "A2"}, {0, 1, 50, "A3"}, {0, 1, 60, "A4"}, {0, 2, 10, "AB"},
        {1, 2, 10, "B"}});
  // Every other reading with slot 2's span 0-1 is removed whatever its class. AB (0-2) and B (1-2)
  // have other spans and stay.
  DeleteAlternatives(s, 2);
  EXPECT_EQ(Japanese(s), "A3/AB/B");
}

// --- CheckNeighbourConditions ---------------------------------------------------

struct NeighbourCase {
  // The entry of the reading under test. The three ints are the classes of the word before it, the
  // word after it, and the word after that.
  const char* entry;
  int previous;
  int next;
  int after;
  bool alternative;
  int expected;
};

TEST(TransferHelpersCheckNeighbourConditions, KeepsOrDeletesTheReading) {
  // An item is a class followed by a sign: "+" tests the next word and "-" the previous one. An
  // "x" in the units place accepts any class of those tens. The expected value is 1 when the
  // reading is deleted.
  const NeighbourCase cases[] = {
      // Conditions on the next word.
      {"10+", 20, 10, 30, true, 0},
      {"10+", 20, 11, 30, true, 1},
      {"1x+", 20, 11, 30, true, 0},
      {"1x+", 20, 50, 10, true, 0},   // an adjective between
      {"1x+", 20, 80, 10, true, 0},   // a determiner between
      {"1x+", 20, 50, 30, true, 1},
      {"3x+", 20, 50, 30, true, 1},   // only a noun condition looks past an adjective
      {"30+10+", 20, 30, 10, true, 0},  // any "+" item will do
      {"30+10+", 20, 50, 10, true, 1},
      // Conditions on the previous word.
      {"20-", 20, 10, 10, true, 0},
      {"20-", 21, 10, 10, true, 1},
      {"2x-", 21, 10, 10, true, 0},
      // Both kinds must be met.
      {"20-10+", 20, 10, 30, true, 0},
      {"20-10+", 20, 30, 30, true, 1},
      {"20-10+", 30, 10, 30, true, 1},
      {"20-30+10+", 20, 10, 30, true, 0},  // a met "+" condition skips the other "+" items
      // The only reading of its token always stays.
      {"10+", 20, 30, 30, false, 0},
      {"20-", 30, 30, 30, false, 0},
      // No condition.
      {"", 20, 30, 30, true, 0},
      {"abc", 20, 30, 30, true, 0},
      // A malformed item ends the scan; the open condition then fails.
      {"10+a+", 20, 10, 30, true, 1},
  };
  for (const NeighbourCase& c : cases) {
    Session s;
    // Slot 1 is the reading W under test (class 70). V, when present, is another reading of the
    // same token, and N and M follow as the next and after words.
    std::vector<W> words = {{0, 1, c.previous, "P"}, {1, 2, 70, "W", c.entry}};
    if (c.alternative) words.push_back({1, 2, 60, "V"});
    words.push_back({2, 3, c.next, "N"});
    words.push_back({3, 4, c.after, "M"});
    Fill(s, {"p", "w", "n", "m"}, words);
    // TokenCover[1] is raised to 2 along with the alternative. The cases without one show that a
    // token's only reading is kept.
    if (c.alternative) s.TokenCover[1] = 2;

    EXPECT_EQ(CheckNeighbourConditions(s, 1), c.expected)
        << c.entry << " prev " << c.previous << " next " << c.next << " after " << c.after
        << " alt " << c.alternative;
    const std::string rest = c.alternative ? "V/N/M" : "N/M";
    EXPECT_EQ(Japanese(s), c.expected ? "P/" + rest : "P/W/" + rest) << c.entry;
  }
}

TEST(TransferHelpersCheckNeighbourConditions, MarksThePartnerOfANextWordCondition) {
  Session s;
  Fill(s, {"w", "n", "m"},
       {{0, 1, 70, "W", "1x+"}, {1, 2, 30, "Nv", "20-"}, {1, 2, 11, "Nn", "x"}, {2, 3, 1}});
  // Slot 0's "1x+" is met by Nn (class 11), a reading of the next token. That partner's entry
  // gains a leading "&" (x becomes &x), while the verb reading Nv keeps "20-".
  EXPECT_EQ(CheckNeighbourConditions(s, 0), 0);
  EXPECT_EQ(U8(s.Words[1].WordEntry), "20-");
  EXPECT_EQ(U8(s.Words[2].WordEntry), "&x");
}

// --- ApplyNegation ----------------------------------------------------------

struct NegationCase {
  int cls;
  const char* verb;
  const char* before;  // slot w-1
  const char* after;   // slot w+1
  const char* expectedVerb;
};

TEST(TransferHelpersApplyNegation, MarkInTheVerbNegatesWhatFollowsIt) {
  const NegationCase cases[] = {
      {30, "行k%3(否定)", "", "", "行k%3(否定)"},
      {30, "(否定)行k%3", "", "", "行k%7ない"},
      {31, "(否定)行k%6", "", "", "行k%7なかった"},
      {32, "(否定)行k%2なさい", "", "", "行k%7ないでください"},
      {30, "できる(否定)見r%3見r%3", "", "", "できる見r%7ない見r%3"},
      {30, "(否定)本", "", "", "(否定)本"},
      {10, "(否定)行k%3", "", "", "(否定)行k%3"},
      {36, "(否定)行k%3", "(否定)", "(否定)", "(否定)行k%3"},
  };
  // A (否定) inside the verb negates the first verb code after it and is removed. %3 becomes %7ない,
  // %6 becomes %7なかった, and %2なさい becomes %7ないでください. Text stays as is with no code after the mark,
  // for a noun text, for class 10, and for class 36 even with marks on both neighbours.
  for (const NegationCase& c : cases) {
    Session s;
    Fill(s, {"a", "b", "c"}, {{0, 1, 60, c.before}, {1, 2, c.cls, c.verb}, {2, 3, 60, c.after}});
    ApplyNegation(s, 1);
    EXPECT_EQ(U8(s.Words[1].WordJapanese), c.expectedVerb) << c.verb;
  }
}

TEST(TransferHelpersApplyNegation, MarkOnANeighbourNegatesTheVerb) {
  const NegationCase cases[] = {
      {30, "行k%3", "", "(否定)", "行k%7ない"},
      {30, "行k%3", "(否定)", "", "行k%7ない"},
      {30, "行k%6", "", "(否定)", "行k%7なかった"},
      {30, "本があった", "", "(否定)", "本がなかった"},
      {30, "泳げ%3ことができる", "", "(否定)", "泳げ%3ことができない"},  // the later rule wins
      {30, "できた", "", "(否定)", "できた"},
      {30, "読r%3こと", "", "(否定)", "読r%7ないこと"},
      {30, "本", "", "(否定)", "本{否定}"},
      {30, "行k%3", "", "", "行k%3"},  // no mark anywhere
  };
  for (const NegationCase& c : cases) {
    Session s;
    Fill(s, {"a", "b", "c"}, {{0, 1, 60, c.before}, {1, 2, c.cls, c.verb}, {2, 3, 60, c.after}});
    // A mark on slot 0 or slot 2 is emptied and the verb is negated. A %3 or %6 code gets its %7
    // form, あった becomes なかった, できる becomes できない, and 本 gets {否定} appended, while できた stays.
    ApplyNegation(s, 1);
    EXPECT_EQ(U8(s.Words[1].WordJapanese), c.expectedVerb) << c.verb;
    EXPECT_EQ(U8(s.Words[0].WordJapanese), "") << c.verb;
    EXPECT_EQ(U8(s.Words[2].WordJapanese), "") << c.verb;
  }
}

TEST(TransferHelpersApplyNegation, MarkOnAVerbAtTheStartNeedsNoWordBefore) {
  Session s;
  Fill(s, {"a", "b"}, {{0, 1, 30, "行k%3"}, {1, 2, 60, "(否定)"}});
  ApplyNegation(s, 0);
  // With the verb at slot 0 there is no slot before it, so only slot 1's mark is read and emptied.
  EXPECT_EQ(Japanese(s), "行k%7ない/");
}

TEST(TransferHelpersApplyNegation, LooksPastAnAuxiliaryAndMayNegateTheInfinitive) {
  struct Case {
    std::vector<W> words;  // verb at slot 0
    const char* expected;
  };
  const Case cases[] = {
      // An auxiliary verb after w: the mark is looked for one slot further.
      {{{0, 1, 30, "行k%3"}, {1, 2, 31, "aux"}, {2, 3, 60, "(否定)"}}, "行k%7ない/aux/"},
      {{{0, 1, 30, "行k%3"}, {1, 2, 31, "(否定)"}, {2, 3, 60, ""}}, "行k%3/(否定)/"},
      // A class 36 word after the marked word is negated instead of the verb.
      {{{0, 1, 30, "決めr%6"}, {1, 2, 60, "(否定)"}, {2, 3, 36, "行k%3こと"}},
       "決めr%6//行k%7ないこと"},
      {{{0, 1, 30, "決めr%6"}, {1, 2, 60, "(否定)"}, {2, 3, 36, "行く"}}, "決めr%6//行く{否定}"},
      {{{0, 1, 30, "決めr%6"}, {1, 2, 60, ""}, {2, 3, 36, "行k%3こと"}}, "決めr%6//行k%3こと"},
  };
  for (const Case& c : cases) {
    Session s;
    // The verb sits at slot 0 in every case. After a class 31 auxiliary at slot 1 the mark is read
    // from slot 2, and a mark on the auxiliary itself does not negate. When a class 36 word
    // follows the marked slot 1, that word is negated instead and 決めr%6 is left unchanged.
    Fill(s, {"a", "b", "c"}, c.words);
    ApplyNegation(s, 0);
    EXPECT_EQ(Japanese(s), c.expected);
  }
}

}  // namespace
}  // namespace kotobi

/*
 * Tests the passes that delete readings, meaning dictionary words over token spans, from a
 * session's word table: KeepReading, PruneReadings, PruneAlternatives and PruneChain. Each test
 * fills a fresh Session from tokens and W rows with Fill. A W row gives the first token, the end
 * token, the class, the Japanese, and optionally an entry tag and two more integers. The test runs
 * one pass and compares the slash-joined Japanese of the remaining slots. Most cases also check
 * that RangeEnd still equals LastWord, because every deletion must shrink both counters together.
 * A seeded random test closes the file by checking that each pass ends and stays in bounds on
 * malformed tables.
 */
#include "dictionary/pruning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Fill;
using testing::Japanese;
using testing::U8;
using testing::W;

// One table-driven case. The readings are listed in table order, because the passes treat a
// reading differently depending on whether an alternative comes before or after it.
struct Case {
  const char* name;
  std::vector<std::string> tokens;
  std::vector<W> words;
  std::string expected;  // Japanese of the remaining slots
};

// --- KeepReading --------------------------------------------------------------

TEST(PruningKeepReading, DeletesTheOtherReadingsItCovers) {
  struct KeepCase {
    const char* name;
    std::vector<W> words;
    // Slot index of the reading to keep, before any deletion.
    int chosen;
    std::string expected;
    int index;  // where the chosen word ends up
  };
  // Trace of the first case: 取る (span 0–1) is kept, and 持つ, with the same span after it, goes. 取って
  // (0–2) and 入浴する (0–3) are longer, so they stay, and 一つの starts another token. Nothing before
  // slot 2 goes, so the index stays 2. In the second case 本, at slot 0, is deleted, so the kept
  // reading shifts from 1 to 0.
  const KeepCase cases[] = {
      {"shorter and same-span readings after it go, longer ones stay",
       {{0, 3, 30, "入浴する"}, {0, 2, 30, "取って"}, {0, 1, 30, "取る"}, {0, 1, 30, "持つ"},
        {1, 2, 55, "一つの"}},
       2,
       "入浴する/取って/取る/一つの",
       2},
      {"a same-span reading before it goes and its index follows",
       {{0, 1, 10, "本"}, {0, 1, 30, "予約する"}, {1, 2, 10, "棚"}},
       1,
       "予約する/棚",
       0},
      {"readings of other tokens are left alone",
       {{0, 1, 10, "a"}, {1, 2, 10, "b"}, {1, 2, 50, "c"}, {2, 3, 10, "d"}},
       2,
       "a/c/d",
       1},
  };
  for (const KeepCase& c : cases) {
    Session s;
    Fill(s, {"t0", "t1", "t2"}, c.words);
    // KeepReading returns where the chosen reading sits after the slots below it have shifted
    // down.
    EXPECT_EQ(KeepReading(s, static_cast<int16_t>(c.chosen)), c.index) << c.name;
    EXPECT_EQ(Japanese(s), c.expected) << c.name;
    // The deletions must lower RangeEnd together with LastWord, otherwise later passes would read
    // stale slots.
    EXPECT_EQ(s.RangeEnd, s.LastWord) << c.name;
  }
}

TEST(PruningKeepReading, LeavesTheEmptyTerminalSlotOfAFirstTokenWord) {
  // The terminal slot is empty: its "first token" 0 is the chosen word's,
  // but it is no reading and must not be deleted.
  Session s;
  Fill(s, {"go"}, {{0, 1, 30, "行く"}, {0, 1, 10, "碁"}});
  // Keeping slot 0 deletes 碁, so the table shrinks by one slot, as the LastWord and RangeEnd
  // checks show.
  EXPECT_EQ(KeepReading(s, 0), 0);
  EXPECT_EQ(Japanese(s), "行く");
  EXPECT_EQ(s.LastWord, 1);
  EXPECT_EQ(s.RangeEnd, 1);

  EXPECT_EQ(KeepReading(s, 5), 5);  // beyond the range: nothing happens
  EXPECT_EQ(s.LastWord, 1);
}

// --- PruneReadings ------------------------------------------------------------

TEST(PruningPruneReadings, PhraseReadingsRemoveTheWordsInsideThem) {
  // A reading spanning several tokens removes every reading whose span lies inside it, but keeps
  // other readings of the same full span. In the third case the two-token 一風呂 (2–4) goes along
  // with the single words inside the 1–4 phrase.
  const Case cases[] = {
      {"three-token phrase before another word, with a second reading of the phrase",
       {"take", "a", "bath", "."},
       {{0, 3, 30, "入浴する"},
        {0, 3, 30, "風呂に入る"},
        {0, 1, 30, "取る"},
        {1, 2, 55, "一つの"},
        {2, 3, 10, "風呂"},
        {3, 4, 93, "。"}},
       "入浴する/風呂に入る/。"},
      {"three-token phrase that is the whole sentence, starting at token 0",
       {"take", "a", "bath"},
       {{0, 3, 30, "入浴する"}, {0, 1, 30, "取る"}, {1, 2, 55, "一つの"}, {2, 3, 10, "風呂"}},
       "入浴する"},
      {"three-token phrase in the middle, with a two-token reading inside",
       {"I", "take", "a", "bath", "now"},
       {{0, 1, 20, "私"},
        {1, 4, 30, "入浴する"},
        {1, 2, 30, "取る"},
        {2, 4, 10, "一風呂"},
        {2, 3, 55, "一つの"},
        {3, 4, 10, "風呂"},
        {4, 5, 60, "今"}},
       "私/入浴する/今"},
      {"two-token phrase drops its one-token words",
       {"look", "after", "it"},
       {{0, 2, 30, "世話をする"}, {0, 1, 30, "見る"}, {1, 2, 70, "後に"}, {2, 3, 20, "それ"}},
       "世話をする/それ"},
      // The phrase may lose to the reading that overlaps it, so its first
      // token keeps its own reading; here the verb whose continuation is
      // longer wins, and the token is not left without a reading.
      {"two-token phrase whose last word starts a longer reading",
       {"dropped", "out", "of", "school"},
       {{0, 2, 30, "落ちこぼれる"}, {0, 1, 30, "落とす"}, {1, 3, 70, "から"}, {1, 2, 60, "外に"},
        {2, 3, 70, "の"}, {3, 4, 10, "学校"}},
       "落とす/から/学校"},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, c.tokens, c.words);
    // The second argument says whether the specialised dictionary is open. It is closed here, so
    // only the span rules apply.
    PruneReadings(s, false);
    EXPECT_EQ(Japanese(s), c.expected) << c.name;
    // Phrase deletions remove several slots, and the range end must follow each one.
    EXPECT_EQ(s.RangeEnd, s.LastWord) << c.name;
  }
}

TEST(PruningPruneReadings, ChoosesAmongReadingsOfOneToken) {
  // Cases of the "+" condition depend on the next word. With entry 10+, a following 本 of class 10
  // meets it and the untagged 乙 goes instead. A following 走る of class 30 does not meet it, so 甲
  // goes. With 1x+, the class-11 人 meets it, and since 乙 is tagged too, both stay.
  const Case cases[] = {
      {"untagged reading after a tagged one", {"x", "y"},
       {{0, 1, 10, "甲", "ING"}, {0, 1, 10, "乙"}, {1, 2, 10, "丙"}}, "甲/丙"},
      {"untagged reading before a tagged one", {"x", "y"},
       {{0, 1, 10, "乙"}, {0, 1, 30, "甲", "=x"}, {1, 2, 10, "丙"}}, "甲/丙"},
      {"every untagged reading of the span, before and after", {"x", "y"},
       {{0, 1, 10, "乙"}, {0, 1, 11, "丁"}, {0, 1, 10, "甲", "<"}, {0, 1, 50, "戊"},
        {0, 1, 60, "己"}, {1, 2, 10, "丙"}},
       "甲/丙"},
      {"two tagged readings both stay", {"x", "y"},
       {{0, 1, 10, "甲", "ING"}, {0, 1, 10, "乙", "<"}, {1, 2, 10, "丙"}}, "甲/乙/丙"},
      {"a noun is chosen before 's (verb first)", {"run", "'s", "end"},
       {{0, 1, 30, "走る"}, {0, 1, 10, "走り"}, {1, 2, 70, "の"}, {2, 3, 10, "終わり"}},
       "走り/の/終わり"},
      {"a noun is chosen before 's (noun first)", {"run", "'s", "end"},
       {{0, 1, 10, "走り"}, {0, 1, 30, "走る"}, {1, 2, 70, "の"}, {2, 3, 10, "終わり"}},
       "走り/の/終わり"},
      {"without 's both readings stay", {"run", "is", "end"},
       {{0, 1, 10, "走り"}, {0, 1, 30, "走る"}, {1, 2, 31, "です"}, {2, 3, 10, "終わり"}},
       "走り/走る/です/終わり"},
      {"class 72 wins its token", {"x", "y"},
       {{0, 1, 10, "甲", "ING"}, {0, 1, 72, "乙"}, {1, 2, 10, "丙"}}, "乙/丙"},
      {"class 73 with * wins its token", {"x", "y"},
       {{0, 1, 10, "甲", "ING"}, {0, 1, 73, "乙", "*"}, {1, 2, 10, "丙"}}, "乙/丙"},
      {"<< in the entry wins its token", {"x", "y"},
       {{0, 1, 10, "甲", "ING"}, {0, 1, 60, "乙", "<<y"}, {1, 2, 10, "丙"}}, "乙/丙"},
      {">> at the end of the entry wins its token", {"x", "y"},
       {{0, 1, 10, "甲", "ING"}, {0, 1, 60, "乙", "a>>"}, {1, 2, 10, "丙"}}, "乙/丙"},
      {"+ condition not met: the reading goes", {"x", "y"},
       {{0, 1, 55, "甲", "10+"}, {0, 1, 60, "乙"}, {1, 2, 30, "走る"}}, "乙/走る"},
      {"+ condition met: the untagged reading goes", {"x", "y"},
       {{0, 1, 55, "甲", "10+"}, {0, 1, 60, "乙"}, {1, 2, 10, "本"}}, "甲/本"},
      {"+ condition by major class", {"x", "y"},
       {{0, 1, 55, "甲", "1x+"}, {0, 1, 60, "乙", "ING"}, {1, 2, 11, "人"}}, "甲/乙/人"},
      {"the verb whose continuation is shorter gives way", {"take", "a", "walk", "."},
       {{0, 2, 30, "取って"}, {0, 1, 30, "取る"}, {1, 3, 10, "散歩"}, {2, 3, 30, "歩く"},
        {3, 4, 93, "。"}},
       "取る/散歩/。"},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, c.tokens, c.words);
    // The expected texts show that a verb reading before the token 's gives way to a noun,
    // whatever their order in the table.
    PruneReadings(s, false);
    EXPECT_EQ(Japanese(s), c.expected) << c.name;
  }
}

// The last W field is 0 for a basic reading and 1 for a specialised one. Classes 10 and 11 compete
// as one major class here, while 10 against 30 does not.
TEST(PruningPruneReadings, SpecialisedReadingsBeatBasicOnesOnlyWhenThatDictionaryIsOpen) {
  struct SpecialCase {
    const char* name;
    std::vector<W> words;
    bool open;
    std::string expected;
  };
  const SpecialCase cases[] = {
      {"basic noun before a specialised noun",
       {{0, 1, 10, "本", "", 0, 0}, {0, 1, 11, "書物", "", 0, 1}, {1, 2, 30, "読む"}}, true,
       "書物/読む"},
      {"specialised noun before a basic noun",
       {{0, 1, 11, "書物", "", 0, 1}, {0, 1, 10, "本", "", 0, 0}, {1, 2, 30, "読む"}}, true,
       "書物/読む"},
      {"same class outside the nouns",
       {{0, 1, 30, "予約する", "", 0, 0}, {0, 1, 30, "記帳する", "", 0, 1}, {1, 2, 10, "席"}},
       true, "記帳する/席"},
      {"different major classes stay",
       {{0, 1, 10, "本", "", 0, 0}, {0, 1, 30, "予約する", "", 0, 1}, {1, 2, 10, "席"}}, true,
       "本/予約する/席"},
      {"specialised dictionary closed",
       {{0, 1, 10, "本", "", 0, 0}, {0, 1, 11, "書物", "", 0, 1}, {1, 2, 30, "読む"}}, false,
       "本/書物/読む"},
  };
  for (const SpecialCase& c : cases) {
    Session s;
    // Every case uses the same two tokens; only the readings and the open flag vary.
    Fill(s, {"book", "x"}, c.words);
    PruneReadings(s, c.open);
    EXPECT_EQ(Japanese(s), c.expected) << c.name;
  }
}

// Checks that PruneReadings recomputes TokenCover from the table rather than trusting its earlier
// contents, and that it writes its label to the trace in debug mode.
TEST(PruningPruneReadings, CountsCoverAndWritesItsLabel) {
  Session s;
  // PassLabels together with DebugMode makes the pass write its label to the trace text.
  s.trace.DebugMode = true;
  s.trace.PassLabels = true;
  Fill(s, {"a", "b"}, {{0, 1, 10, "甲"}, {0, 1, 50, "乙"}, {1, 2, 10, "丙"}});
  s.TokenCover[0] = 7;  // stale: the pruning counts for itself
  s.TokenCover[5] = 3;

  PruneReadings(s, false);

  // The untagged readings 甲 and 乙 have different classes, so both stay.
  EXPECT_EQ(Japanese(s), "甲/乙/丙");
  // Two readings, 甲 and 乙, cover token 0, replacing the stale 7.
  EXPECT_EQ(s.TokenCover[0], 2);
  EXPECT_EQ(s.TokenCover[1], 1);
  // An entry past the sentence's tokens is zeroed as well.
  EXPECT_EQ(s.TokenCover[5], 0);
  EXPECT_NE(U8(s.trace.text).find("chkdel"), std::string::npos);
}

TEST(PruningScope, NothingPastRangeEndIsTouched) {
  // A clause range ends at slot 1 while deletions may shift up to the end of
  // the sentence (TableEnd): the reading in slot 2 belongs to the next
  // clause and stays.
  for (int which = 0; which < 3; ++which) {
    Session s;
    // Without the range limit, PruneReadings would drop the untagged 丙 after the tagged 乙, as in
    // the earlier "untagged reading after a tagged one" case. The unchanged text therefore proves
    // that slot 2 is out of reach.
    Fill(s, {"x", "y", "z"},
         {{0, 1, 10, "甲"}, {1, 2, 10, "乙", "ING"}, {1, 2, 10, "丙"}, {2, 3, 10, "丁"}});
    s.RangeEnd = 1;
    // TableEnd stays at the sentence end, so the deletions could still shift slots up to it.
    s.TableEnd = 3;
    switch (which) {
      case 0: PruneReadings(s, true); break;
      case 1: PruneAlternatives(s); break;
      default: PruneChain(s); break;
    }
    EXPECT_EQ(Japanese(s), "甲/乙/丙/丁") << which;
  }
}

// --- PruneAlternatives ----------------------------------------------------------

TEST(PruningPruneAlternatives, KeepsOneReadingWhereTheRulesDecide) {
  // The last case contrasts with "phrase drops the words inside it". Because 乙丙 (1–3) overlaps the
  // end of 甲乙 (0–2), the single 甲 inside the phrase is kept.
  const Case cases[] = {
      {"a longer reading after a shorter one of the same start wins", {"a", "b", "c"},
       {{0, 1, 10, "甲"}, {0, 2, 10, "甲乙"}, {2, 3, 10, "丙"}}, "甲乙/丙"},
      {"phrase: the tagged reading beats the untagged one", {"a", "b", "c"},
       {{0, 2, 10, "句"}, {0, 2, 30, "成句", "=x"}, {2, 3, 10, "丙"}}, "成句/丙"},
      {"phrase: the untagged reading after a tagged one goes", {"a", "b", "c"},
       {{0, 2, 30, "成句", "=x"}, {0, 2, 10, "句"}, {2, 3, 10, "丙"}}, "成句/丙"},
      {"phrase marked * takes its token and its inside", {"a", "b", "c"},
       {{0, 2, 30, "成句", "*"}, {0, 1, 10, "甲"}, {1, 2, 10, "乙"}, {2, 3, 10, "丙"}},
       "成句/丙"},
      {"phrase drops the words inside it", {"a", "b", "c", "d"},
       {{0, 1, 10, "甲"}, {1, 3, 10, "乙丙"}, {1, 2, 10, "乙"}, {2, 3, 10, "丙"}, {3, 4, 10, "丁"}},
       "甲/乙丙/丁"},
      {"same class, both tagged: the first stays", {"a", "b"},
       {{0, 1, 10, "甲", "x"}, {0, 1, 10, "乙", "y"}, {0, 1, 10, "丙", "z"}, {1, 2, 10, "丁"}},
       "甲/丁"},
      {"different classes, both tagged: both stay", {"a", "b"},
       {{0, 1, 10, "甲", "x"}, {0, 1, 30, "乙", "y"}, {1, 2, 10, "丁"}}, "甲/乙/丁"},
      {"one-token readings without tags stay", {"a", "b"},
       {{0, 1, 10, "甲"}, {0, 1, 30, "乙"}, {1, 2, 10, "丁"}}, "甲/乙/丁"},
      {"phrase overlapped at its end keeps the words inside it", {"a", "b", "c", "d"},
       {{0, 2, 10, "甲乙"}, {0, 1, 10, "甲"}, {1, 3, 70, "乙丙"}, {3, 4, 10, "丁"}},
       "甲乙/甲/乙丙/丁"},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, c.tokens, c.words);
    PruneAlternatives(s);
    EXPECT_EQ(Japanese(s), c.expected) << c.name;
    // Each case deletes zero to several slots, and the range end must track all of them.
    EXPECT_EQ(s.RangeEnd, s.LastWord) << c.name;
  }
}

// --- PruneChain ---------------------------------------------------------------

TEST(PruningPruneChain, DropsAnAlternativeWhenTheNextReadingConnects) {
  struct ChainCase {
    const char* name;
    std::vector<W> words;
    // Passed to the pass as RangeStart. Every case uses 0 except the last.
    int rangeStart;
    std::string expected;
  };
  // First case: 甲 ends at token 1, where 乙 starts, and 乙 leads on to 丙, so the chain connects and
  // the alternative 甲乙 goes. In the second case nothing starts at token 1, so 甲乙 stays. In the
  // last case the same 甲乙/甲/乙 shape stays because RangeStart is 3.
  const ChainCase cases[] = {
      {"the phrase goes when its first word connects",
       {{0, 2, 10, "甲乙"}, {0, 1, 10, "甲"}, {1, 2, 10, "乙"}, {2, 3, 10, "丙"}, {3, 4, 10, "丁"}},
       0, "甲/乙/丙/丁"},
      {"an alternative whose companion does not connect stays",
       {{0, 2, 10, "甲乙"}, {0, 1, 10, "甲"}, {2, 3, 10, "丙"}, {3, 4, 10, "丁"}}, 0,
       "甲乙/甲/丙/丁"},
      {"neither alternative connects (a gap after them)",
       {{0, 1, 10, "甲"}, {0, 1, 30, "乙"}, {2, 3, 10, "丙"}, {3, 4, 10, "丁"}}, 0,
       "甲/乙/丙/丁"},
      {"alternatives at the end of the range",
       {{0, 1, 10, "甲"}, {1, 2, 10, "乙"}, {1, 2, 30, "丙"}, {1, 2, 50, "丁"}}, 0,
       "甲/乙/丙/丁"},
      {"only alternatives of one token",
       {{0, 1, 10, "甲"}, {0, 1, 30, "乙"}, {0, 1, 50, "丙"}}, 0, "甲/乙/丙"},
      {"out of order and overlapping",
       {{0, 3, 10, "甲"}, {0, 1, 30, "乙"}, {2, 3, 10, "丙"}, {1, 2, 10, "丁"}, {1, 4, 10, "戊"}},
       0, "乙/丙/丁/戊"},
      {"the walk stops at a class 2 word",
       {{0, 1, 2, "甲"}, {0, 1, 30, "乙"}, {1, 2, 10, "丙"}}, 0, "甲/乙/丙"},
      {"the walk starts at RangeStart",
       {{0, 2, 10, "甲乙"}, {0, 1, 10, "甲"}, {1, 2, 10, "乙"}, {2, 4, 10, "丙丁"}, {2, 3, 10, "丙"},
        {3, 4, 10, "丁"}, {4, 5, 10, "戊"}},
       3, "甲乙/甲/乙/丙/丁/戊"},
  };
  for (const ChainCase& c : cases) {
    Session s;
    // Five tokens suffice for every case, and unused tokens carry no readings.
    Fill(s, {"a", "b", "c", "d", "e"}, c.words);
    s.RangeStart = static_cast<int16_t>(c.rangeStart);
    PruneChain(s);
    EXPECT_EQ(Japanese(s), c.expected) << c.name;
  }
}

// Random small tables, sorted or not, with gaps, empty and inverted spans:
// every pruning ends, keeps the counters together and never adds a slot.
TEST(PruningTermination, EveryPruningEndsOnAwkwardTables) {
  // A fixed seed makes the 3000 rounds repeat exactly, so a failing round number can be rerun.
  std::mt19937 random(20240611u);
  const int classes[] = {1, 2, 10, 19, 30, 50, 72, 73};
  // The entry tags include those that trigger the earlier rules: "*", "+" conditions, "<<", ">>"
  // and ING.
  const char* entries[] = {"", "", "", "*", "+", "10+", "<<a", "a>>", "ING"};
  for (int round = 0; round < 3000; ++round) {
    const int tokens = 1 + static_cast<int>(random() % 6);
    const int count = 1 + static_cast<int>(random() % 9);
    std::vector<W> words;
    for (int i = 0; i < count; ++i) {
      int first = static_cast<int>(random() % static_cast<unsigned>(tokens));
      int end = first + static_cast<int>(random() % 4);  // 0: an empty or inverted span
      // One span in ten gets an end drawn from 0 to 2, independent of its first token, so it can
      // lie before the start.
      if (random() % 10 == 0) end = static_cast<int>(random() % 3);
      words.push_back({first, end, classes[random() % std::size(classes)], "x",
                       entries[random() % std::size(entries)], 0, static_cast<int>(random() % 3)});
    }
    // Half the tables are sorted by first token. The sort is stable, so readings with the same
    // start keep their drawn order, and the other half stay unsorted.
    if (random() % 2 == 0) {
      std::stable_sort(words.begin(), words.end(),
                       [](const W& a, const W& b) { return a.first < b.first; });
    }
    std::vector<std::string> text(static_cast<size_t>(tokens), "t");
    // An 's token sometimes reaches the rule that prefers a noun before it.
    if (tokens > 1 && random() % 3 == 0) text[1] = "'s";

    for (int which = 0; which < 3; ++which) {
      // Each pass gets a freshly filled session, so one pass's deletions never feed another.
      Session s;
      Fill(s, text, words);
      // RangeStart may point past the last token or slot of a small table.
      s.RangeStart = static_cast<int16_t>(random() % 3);
      switch (which) {
        case 0: PruneReadings(s, random() % 2 == 0); break;
        case 1: PruneAlternatives(s); break;
        default: PruneChain(s); break;
      }
      // ASSERT ends the round at the first broken check, and the round and pass numbers identify
      // the failing table.
      ASSERT_EQ(s.RangeEnd, s.LastWord) << round << " " << which;
      // LastWord never above the number of drawn readings shows that no slot is added.
      ASSERT_LE(s.LastWord, count) << round << " " << which;
      // A nonnegative LastWord shows that repeated deletions never run the counter below zero.
      ASSERT_GE(s.LastWord, 0) << round << " " << which;
    }
  }
}

}  // namespace
}  // namespace kotobi

/*
 * Tests the routines that edit a sentence's word table. Covered are deleting a word slot, merging
 * a word with the next one or two, appending particles, making adjectives adverbial, spotting
 * phrase boundaries, matching class conditions on following words, finding token phrases, and
 * stripping marks from Japanese text. Each case builds a fresh Session with Fill, so no state
 * carries from one case to the next. Where a branch depends on RangeStart, RangeEnd, TableEnd or
 * TokenCover, the test sets that field by hand after Fill. Results are read back through
 * Japanese(s), which joins the words' Japanese with "/", and through U8 of the u16 fields.
 */
#include "frame/editing.h"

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

// --- DeleteWord -------------------------------------------------------------

TEST(EditingDeleteWord, ShiftsEveryFieldAndLetsEventsRun) {
  Session s;
  int events = 0;
  // DeleteWord is expected to call this hook exactly once per call, and the counter records each
  // call.
  s.letEventsRun = [&] { ++events; };
  Fill(s, {"a", "b", "c", "."},
       {{0, 1, 10, "A"}, {1, 2, 30, "B"}, {2, 3, 50, "C", "10+", 7, 1}, {3, 4, 1, "。"}});
  // The marks are set only on slot 2, so finding them on slot 1 afterwards proves the whole record
  // moved down.
  Word& c = s.Words[2];
  c.WordLeftMark = 5;
  c.WordRightMark = 6;
  c.WordRoleMark = 8;

  DeleteWord(s, 1);

  EXPECT_EQ(events, 1);
  EXPECT_EQ(Japanese(s), "A/C/。");
  // Four words with one deleted take LastWord from 4 to 3, and RangeEnd follows it down.
  EXPECT_EQ(s.LastWord, 3);
  EXPECT_EQ(s.RangeEnd, 3);
  const Word& moved = s.Words[1];
  // Token positions stay 2..3: the shift changes the slot index, not the token span the word
  // covers.
  EXPECT_EQ(moved.WordFirst, 2);
  EXPECT_EQ(moved.WordEnd, 3);
  EXPECT_EQ(moved.WordClass, 50);
  EXPECT_EQ(moved.WordFlags, 7);
  EXPECT_EQ(moved.WordSource, 1);
  EXPECT_EQ(moved.WordLeftMark, 5);
  EXPECT_EQ(moved.WordRightMark, 6);
  EXPECT_EQ(moved.WordRoleMark, 8);
  EXPECT_EQ(U8(moved.WordEntry), "10+");
}

TEST(EditingDeleteWord, DeletingTheLastSlotOfTheRangeLeavesItEmpty) {
  Session s;
  Fill(s, {"a", "b"}, {{0, 1, 10, "A"}, {1, 2, 30, "B"}});
  // Slot 2 is the terminal slot at RangeEnd; slot 3, just past the shift,
  // holds what an earlier sentence left there.
  s.Words[2] = Word{2, 3, 1, 0, 2, 4, 4, 0, u"。", u"x"};
  s.Words[3] = Word{5, 6, 10, 0, 1, 3, 3, 0, u"古い", u"y"};

  // Slot 2 equals RangeEnd, yet it is still deleted: the table shifts down one and LastWord and
  // RangeEnd both drop from 2 to 1.
  DeleteWord(s, 2);

  EXPECT_EQ(s.LastWord, 1);
  EXPECT_EQ(s.RangeEnd, 1);
  EXPECT_EQ(U8(s.Words[2].WordJapanese), "古い");  // pulled down by the shift
  // Slots 3 and 4 are vacated by the shift and must come back zeroed with empty strings, not keep
  // stale contents.
  for (int slot : {3, 4}) {
    const Word& v = s.Words[slot];
    EXPECT_EQ(v.WordFirst, 0) << slot;
    EXPECT_EQ(v.WordEnd, 0) << slot;
    EXPECT_EQ(v.WordClass, 0) << slot;
    EXPECT_EQ(v.WordSource, 0) << slot;
    EXPECT_EQ(v.WordLeftMark, 0) << slot;
    EXPECT_EQ(v.WordRightMark, 0) << slot;
    EXPECT_TRUE(v.WordJapanese.empty()) << slot;
    EXPECT_TRUE(v.WordEntry.empty()) << slot;
  }
}

TEST(EditingDeleteWord, RecordsOnlyOneTokenWordsAndDropsTheirCover) {
  Session s;
  Fill(s, {"a", "b", "c", "d"}, {{0, 1, 5, "速く"}, {1, 3, 10, "本棚"}, {3, 4, 10, "本"}});
  // Token 1 gets a second covering reading. Deleting word 1, which spans tokens 1 and 2, must
  // lower each cover by one: 2 to 1 on token 1, and 1 to 0 on token 2.
  s.TokenCover[1] = 2;

  DeleteWord(s, 1);  // two tokens: nothing recorded
  EXPECT_EQ(U8(s.TokenDeletedWord[1]), "");
  EXPECT_EQ(U8(s.TokenDeletedWord[2]), "");
  EXPECT_EQ(s.TokenCover[1], 1);
  EXPECT_EQ(s.TokenCover[2], 0);

  // The recorded entry is the Japanese followed by the class in two digits, so 速く with class 5
  // gives "速く05".
  DeleteWord(s, 0);  // class 5 is written with two digits
  EXPECT_EQ(U8(s.TokenDeletedWord[0]), "速く05");
  EXPECT_EQ(s.TokenCover[0], 0);
  EXPECT_EQ(Japanese(s), "本");
}

TEST(EditingDeleteWord, ShiftsUpToTableEndBeyondTheClause) {
  Session s;
  Fill(s, {"a", "b", "c", "d", "e"},
       {{0, 1, 10, "A"}, {1, 2, 30, "B"}, {2, 3, 9, ","}, {3, 4, 10, "D"}, {4, 5, 30, "E"}});
  // TableEnd lies past RangeEnd, so the shift also moves words 3 and 4 beyond the clause.
  // TableEnd, RangeEnd and LastWord each fall by one.
  s.TableEnd = 5;
  s.RangeEnd = 2;  // the clause driver narrowed the range to the first clause

  DeleteWord(s, 0);

  EXPECT_EQ(Japanese(s), "B/,/D/E");
  EXPECT_EQ(s.TableEnd, 4);
  EXPECT_EQ(s.RangeEnd, 1);
  EXPECT_EQ(s.LastWord, 4);
}

TEST(EditingDeleteWord, RefusesAnEmptyRangeAndSlotsOutsideTheShift) {
  Session s;
  int events = 0;
  s.letEventsRun = [&] { ++events; };
  Fill(s, {"a", "b"}, {{0, 1, 10, "A"}, {1, 2, 30, "B"}});

  // Slot 2, the terminal slot, is still accepted, so 3 is the first index refused above the table.
  for (int16_t w : {int16_t{-1}, int16_t{3}, int16_t{400}}) {
    DeleteWord(s, w);
    EXPECT_EQ(Japanese(s), "A/B") << w;
    EXPECT_EQ(s.LastWord, 2) << w;
    EXPECT_EQ(s.RangeEnd, 2) << w;
  }

  // With RangeEnd 0 the range is empty, so even slot 0 is refused and nothing is recorded for its
  // token.
  s.RangeEnd = 0;
  DeleteWord(s, 0);
  EXPECT_EQ(Japanese(s), "A/B");
  EXPECT_EQ(s.LastWord, 2);
  EXPECT_EQ(U8(s.TokenDeletedWord[0]), "");
  // Three refused indices plus the empty-range call make four calls, and so four events.
  EXPECT_EQ(events, 4);  // events run even when nothing is deleted
}

// --- Merges -----------------------------------------------------------------

struct MergeCase {
  const char* j0;
  const char* j1;
  // When set, the next word's Japanese comes first in the joined text.
  bool reversed;
  const char* expected;
};

TEST(EditingMergeWithNext, JoinsTheJapaneseInEitherOrder) {
  // If the first word holds "?>", a reversed merge inserts the next word's Japanese right after
  // the first "?>". A plain merge appends it at the end, e.g. "?>a?>b" with "B" reversed gives
  // "?>Ba?>b".
  const MergeCase cases[] = {
      {"A", "B", false, "AB"},
      {"A", "B", true, "BA"},
      {"x?>y", "B", true, "x?>By"},
      {"x?>y", "B", false, "x?>yB"},
      {"?>a?>b", "B", true, "?>Ba?>b"},
  };
  for (const MergeCase& c : cases) {
    Session s;
    Fill(s, {"a", "b", "c"}, {{0, 1, 60, c.j0}, {1, 2, 10, c.j1}, {2, 3, 30, "C"}});
    // The last argument false keeps word 0's own class 60. Its span still grows to end at 2.
    MergeWithNext(s, 0, c.reversed, false);
    EXPECT_EQ(U8(s.Words[0].WordJapanese), c.expected) << c.j0 << " " << c.reversed;
    EXPECT_EQ(s.Words[0].WordEnd, 2);
    EXPECT_EQ(s.Words[0].WordClass, 60) << "own class kept";
    EXPECT_EQ(Japanese(s), std::string(c.expected) + "/C");
  }
}

TEST(EditingMergeWithNext, TakesClassFlagsAndEntryOfTheNextWord) {
  Session s;
  Fill(s, {"a", "b"}, {{0, 1, 52, "最初の", "own", 1}, {1, 2, 11, "日", "20-", 9}});
  // With the last argument true, word 0 takes the next word's class, flags and entry while the two
  // Japanese texts are joined.
  MergeWithNext(s, 0, false, true);
  EXPECT_EQ(s.Words[0].WordClass, 11);
  EXPECT_EQ(s.Words[0].WordFlags, 9);
  EXPECT_EQ(U8(s.Words[0].WordEntry), "20-");
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "最初の日");
  EXPECT_EQ(s.LastWord, 1);
}

TEST(EditingMergeWithNext, SwallowsTheAlternativeReadingsOfTheMergedWord) {
  Session s;
  Fill(s, {"a", "b", "c"},
       {{0, 1, 80, "A"}, {1, 2, 10, "B"}, {1, 2, 30, "Bv"}, {1, 2, 50, "Ba"}, {1, 3, 10, "BC"},
        {2, 3, 30, "C"}});
  // After the merge word 0 ends at 2. The readings of B, Bv and Ba span exactly 1..2 and are
  // deleted, which takes LastWord from 6 to 3.
  MergeWithNext(s, 0, false, true);
  // The readings of "b" alone go; the longer reading "b c" does not end
  // where the merged word ends and stays.
  EXPECT_EQ(Japanese(s), "AB/BC/C");
  EXPECT_EQ(s.LastWord, 3);
}

TEST(EditingMergeWithNext, DropsAnAlternativeReadingStoredJustBefore) {
  struct Case {
    int16_t rangeStart;
    int16_t cover;
    bool dropped;
  };
  // The reading before it is dropped only when it lies at or after RangeStart and its token has a
  // second cover. A dropped reading stays in its slot as "(DEL)" with class 60 instead of being
  // shifted out.
  for (const Case& c : {Case{0, 2, true}, Case{1, 2, false}, Case{0, 1, false}}) {
    Session s;
    Fill(s, {"a", "b"}, {{0, 1, 10, "X"}, {0, 1, 50, "Y"}, {1, 2, 10, "Z"}});
    s.TokenCover[0] = c.cover;
    s.RangeStart = c.rangeStart;
    MergeWithNext(s, 1, false, true);
    EXPECT_EQ(Japanese(s), c.dropped ? "(DEL)/YZ" : "X/YZ") << c.rangeStart << c.cover;
    EXPECT_EQ(s.Words[0].WordClass, c.dropped ? 60 : 10);
  }
}

TEST(EditingMergeWithSecondNext, JoinsThreeWordsInEitherOrder) {
  struct Case {
    const char* j0;
    bool reversed;
    const char* expected;
  };
  const Case cases[] = {
      {"A", false, "ABC"},
      {"A", true, "CBA"},
      {"x?>y", true, "x?>CBy"},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"a", "b", "c", "d"},
         {{0, 1, 30, c.j0}, {1, 2, 60, "B"}, {2, 3, 10, "C", "t", 3}, {3, 4, 1, "D"}});
    // Word 0 absorbs words 1 and 2. A reversed join gives "CBA", and with "?>" present "CB" goes
    // after the mark. Class, flags and entry come from the third word.
    MergeWithSecondNext(s, 0, c.reversed, true);
    EXPECT_EQ(Japanese(s), std::string(c.expected) + "/D") << c.j0 << c.reversed;
    EXPECT_EQ(s.Words[0].WordEnd, 3);
    EXPECT_EQ(s.Words[0].WordClass, 10);
    EXPECT_EQ(s.Words[0].WordFlags, 3);
    EXPECT_EQ(U8(s.Words[0].WordEntry), "t");
  }
}

TEST(EditingMergeWithSecondNext, StopsWhenTheRangeRunsOut) {
  // After the two deletions RangeEnd is 0, so no further slot can go; the
  // reading left behind must not keep the merge looping.
  Session s;
  Fill(s, {"a", "b", "c"},
       {{0, 1, 30, "A"}, {1, 2, 60, "B"}, {2, 3, 10, "C"}, {2, 3, 11, "C2"}, {2, 3, 12, "C3"}});
  // LastWord and RangeEnd are cut to 2 although five readings were filled. The merge's two
  // deletions therefore bring RangeEnd to 0 while the C2 and C3 readings are still stored past it.
  s.LastWord = 2;
  s.RangeEnd = 2;
  MergeWithSecondNext(s, 0, false, false);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "ABC");
  EXPECT_EQ(s.Words[0].WordEnd, 3);
  EXPECT_EQ(s.RangeEnd, 0);
}

// --- AppendJapanese, MakeAdverbial --------------------------------------------

TEST(EditingAppendJapanese, AvoidsADoubledTopicOrSubjectParticle) {
  struct Case {
    const char* japanese;
    const char* text;
    const char* expected;
  };
  // A trailing は or が is replaced when は or が is appended; other particles and longer text are
  // added as they are. Empty Japanese simply takes the text.
  const Case cases[] = {
      {"本が", "は", "本は"},   {"本は", "が", "本が"},   {"本は", "は", "本は"},
      {"本", "は", "本は"},     {"本が", "を", "本がを"}, {"本は", "には", "本はには"},
      {"", "は", "は"},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"a"}, {{0, 1, 10, c.japanese}});
    AppendJapanese(s, 0, U16(c.text));
    EXPECT_EQ(U8(s.Words[0].WordJapanese), c.expected) << c.japanese << "+" << c.text;
  }
}

TEST(EditingMakeAdverbial, RewritesAdjectivesAndSetsClass60) {
  struct Case {
    int cls;
    const char* japanese;
    const char* expected;
  };
  const Case cases[] = {
      {50, "高い", "高く"},
      {50, "高い??", "高く??"},
      {50, "赤い[色]", "赤く[色]"},
      {50, "よい??ない", "よく??なく"},
      {53, "静か", "静かに"},
      {52, "最初", "最初に"},
      {10, "本", "本"},
      {51, "高い", "高い"},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"a"}, {{0, 1, c.cls, c.japanese}});
    MakeAdverbial(s, 0);
    EXPECT_EQ(U8(s.Words[0].WordJapanese), c.expected) << c.cls << " " << c.japanese;
    EXPECT_EQ(s.Words[0].WordClass, 60);
  }
}

// --- IsPhraseBoundary ---------------------------------------------------------

struct BoundaryCase {
  // Class, Japanese and token of word 0, then the classes of words 1 and 2, and whether word 0
  // should end a phrase.
  int cls;
  const char* japanese;
  const char* token;
  int next;
  int second;
  bool expected;
};

TEST(EditingIsPhraseBoundary, ClassesJapaneseAndNeighbours) {
  // For example, a comma word before class 10 then class 30 is a boundary, but before class 10
  // then class 50 it is not.
  const BoundaryCase cases[] = {
      // The listed classes, compared as whole numbers.
      {0, "", "x", 10, 10, true},    {1, "", "x", 10, 10, true},   {9, "", "x", 10, 10, true},
      {28, "", "x", 10, 10, true},   {29, "", "x", 10, 10, true},  {30, "", "x", 10, 10, true},
      {31, "", "x", 10, 10, true},   {60, "", "x", 10, 10, true},  {70, "", "x", 10, 10, true},
      {92, "", "x", 10, 10, true},   {93, "", "x", 10, 10, true},  {3, "", "x", 10, 10, false},
      {10, "", "x", 10, 10, false},  {19, "", "x", 10, 10, false}, {32, "", "x", 10, 10, false},
      {91, "", "x", 30, 10, false},  {7, "", "x", 10, 10, false},
      // A semicolon word that is not a comma.
      {50, "", ";", 10, 10, true},
      {50, ",", ";", 10, 10, false},
      // A comma before a pronoun, a clause word, or a noun and a verb.
      {50, ",", ",", 20, 10, true},
      {50, ",", ",", 29, 10, true},
      {50, ",", ",", 32, 10, true},
      {50, ",", ",", 10, 30, true},
      {50, ",", ",", 20, 50, true},
      {50, ",", ",", 10, 50, false},
      {50, ",", ",", 50, 30, false},
      // Class 90 before a verb.
      {90, "", "and", 31, 10, true},
      {90, "", "and", 10, 30, false},
  };
  for (const BoundaryCase& c : cases) {
    Session s;
    Fill(s, {c.token, "n", "m"},
         {{0, 1, c.cls, c.japanese}, {1, 2, c.next, "N"}, {2, 3, c.second, "M"}});
    EXPECT_EQ(IsPhraseBoundary(s, 0), c.expected)
        << "class " << c.cls << " jp '" << c.japanese << "' token " << c.token << " next "
        << c.next << " second " << c.second;
  }
}

TEST(EditingIsPhraseBoundary, NegativeIndexIsNoBoundary) {
  Session s;
  Fill(s, {"a"}, {{0, 1, 0, ""}});
  // Index -1 is answered false rather than reading a slot before the table.
  EXPECT_FALSE(IsPhraseBoundary(s, -1));
}

// --- FollowingClassMatch ------------------------------------------------------

TEST(EditingFollowingClassMatch, DirectMatchesAndAnAdjectiveBetween) {
  struct Case {
    // Each W gives first token, end token and class. The conditions are two-digit classes with "x"
    // as a wildcard digit, and the result is a slot index, 0 meaning no match.
    std::vector<W> words;  // word 0 is w
    const char* conditions;
    int expected;
  };
  // "0x+" and "05+" both match class 5, and "5x+" matches class 52. A determiner or adjective
  // before an 11 yields the index of that word between.
  const Case cases[] = {
      {{{0, 1, 30}, {1, 2, 10}}, "10+", 1},
      {{{0, 1, 30}, {1, 2, 52}}, "5x+", 1},
      {{{0, 1, 30}, {1, 2, 11}}, "10+", 0},
      {{{0, 1, 30}, {1, 2, 5}}, "0x+", 1},
      {{{0, 1, 30}, {1, 2, 5}}, "05+", 1},
      // An alternative that does not fit is passed over.
      {{{0, 1, 30}, {1, 2, 50}, {1, 2, 30}}, "30+", 1},
      // A reading inside w's span, not at its end, does not count.
      {{{0, 2, 30}, {1, 2, 10}, {2, 3, 60}}, "10+", 0},
      // Determiner or adjective, then the noun: the index of the word between.
      {{{0, 1, 30}, {1, 2, 80}, {2, 3, 11}}, "11+", 1},
      {{{0, 1, 30}, {1, 2, 40}, {1, 2, 50}, {2, 3, 11}}, "11+", 2},
      // ... but not for class 10, and not with a major-class condition.
      {{{0, 1, 30}, {1, 2, 50}, {2, 3, 10}}, "10+", 0},
      {{{0, 1, 30}, {1, 2, 50}, {2, 3, 11}}, "1x+", 0},
      // "-" conditions are about the previous word.
      {{{0, 1, 30}, {1, 2, 10}}, "10-", 0},
      // Nothing after w.
      {{{0, 1, 30}}, "30+", 0},
  };
  for (const Case& c : cases) {
    Session s;
    Fill(s, {"a", "b", "c"}, c.words);
    // RangeEnd is set to the index of the last filled word rather than their count.
    s.RangeEnd = static_cast<int16_t>(c.words.size() - 1);
    EXPECT_EQ(FollowingClassMatch(s, 0, U16(c.conditions)), c.expected)
        << c.conditions << " with " << c.words.size() << " words";
  }
}

// --- FindTokenPhrase ------------------------------------------------------

class EditingFindTokenPhrase : public ::testing::Test {
 protected:
  int Find(const char* phrase, int from = 0, int to = 99) {
    // out is preset to a non-empty value, so an expected "" shows that FindTokenPhrase overwrites
    // it on every call, found or not.
    out = u"stale";
    return FindTokenPhrase(s, U16(phrase), static_cast<int16_t>(from), static_cast<int16_t>(to),
                           out);
  }
  // Only tokens are filled; no word readings are added.
  void Tokens(const std::vector<std::string>& tokens) { Fill(s, tokens, {}); }
  Session s;
  u16 out;
};

TEST_F(EditingFindTokenPhrase, WordsAndPlaceholders) {
  Tokens({"he", "made", "up", "his", "mind", "quickly", "."});
  struct Case {
    const char* phrase;
    int from;
    int to;
    int expected;
    const char* japanese;
  };
  // ONES matches "his" and puts 彼 in out. The result is the index of the phrase's first token, so
  // "up ONES mind" gives 2.
  const Case cases[] = {
      {"up", 0, 99, 2, ""},
      {"his mind", 0, 99, 3, ""},
      {"ONES mind", 0, 99, 3, "彼"},
      {"up ONES mind", 0, 99, 2, "彼"},
      {"ONES", 0, 99, 3, "彼"},
      {"minds", 0, 99, -1, ""},  // the plural goes one way only
      {"make up", 0, 99, -1, ""},
      {"mind", 0, 3, -1, ""},    // must start by `to`
      {"mind", 4, 4, 4, ""},
      {"made", 2, 99, -1, ""},   // search starts at `from`
      {"up his mind quickly", 0, 99, -1, ""},  // four words: whole token only
      {"  up  ", 0, 99, 2, ""},  // extra blanks do not make words
      {".", 0, 99, 6, ""},       // one character: the token itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.phrase, c.from, c.to), c.expected) << c.phrase;
    EXPECT_EQ(U8(out), c.japanese) << c.phrase;
  }
}

TEST_F(EditingFindTokenPhrase, PluralTokenMatchesInEnglish) {
  Tokens({"two", "books"});
  EXPECT_EQ(Find("book"), 1);
  // Under Esperanto the English plural rule no longer applies, so "book" misses "books".
  s.CurrentLanguage = kEsperanto;
  EXPECT_EQ(Find("book"), -1);
}

TEST_F(EditingFindTokenPhrase, EsperantoEndingsMatch) {
  Tokens({"la", "grandajn", "domojn"});
  s.CurrentLanguage = kEsperanto;
  // Esperanto endings are ignored on both words, so "granda domo" matches "grandajn domojn"
  // starting at 1.
  EXPECT_EQ(Find("granda domo"), 1);
}

TEST_F(EditingFindTokenPhrase, SentencePunctuationEndsTheSearch) {
  // Each of these tokens stops the search before "b", but starting past it at 2 still finds it. A
  // comma does not stop the search.
  for (const char* stop : {".", "?", "!", ";", ":", "\""}) {
    Tokens({"a", stop, "b"});
    EXPECT_EQ(Find("b"), -1) << stop;
    EXPECT_EQ(Find("b", 2), 2) << stop;
  }
  Tokens({"a", ",", "b"});
  EXPECT_EQ(Find("b"), 2);
}

TEST_F(EditingFindTokenPhrase, AnEmptyTokenOrAnOutOfRangeStartFindsNothing) {
  // An empty token at 1 stops the search just as punctuation does. Starts at -3 or 500 and an
  // empty phrase all give -1.
  Tokens({"a", "", "b"});
  EXPECT_EQ(Find("b"), -1);
  EXPECT_EQ(Find("a", -3, 99), -1);
  EXPECT_EQ(Find("a", 500, 900), -1);
  EXPECT_EQ(Find(""), -1);
}

TEST_F(EditingFindTokenPhrase, WholePhraseTokenAlsoMatches) {
  // A token that holds the whole phrase (as a split-off word may).
  Tokens({"go", "in front", "of"});
  EXPECT_EQ(Find("in front"), 1);
}

// --- JapaneseCleanup --------------------------------------------------------

TEST(EditingJapaneseCleanup, RemovesMarksAndBlanks) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"彼は?T知っている", "彼は知っている"},
      {"高い??", "高い"},
      {"本?", "本"},
      {"本?!を", "本を"},
      {"私も??は行く", "私も行く"},
      {"私も??を見る", "私も見る"},
      {"何も??と言わなかった", "何も言わなかった"},
      {"何も??が好きでない", "何も好きでない"},
      {"私も??は彼も??は", "私も彼もは"},
      {"!を!読む&", "を読む"},
      {"a 本", "a本"},
      {"a  本", "a本"},
      {"本 a", "本 a"},
      {"a b", "a b"},
      {"a z", "a z"},
      {"a {", "a{"},
      {"x 　y", "x y"},  // the blank before the full-width blank goes first
      {"a　本", "a 本"},
      {"", ""},
  };
  for (const Case& c : cases) {
    u16 text = U16(c.in);
    JapaneseCleanup(text);
    EXPECT_EQ(U8(text), c.out) << c.in;
  }
}

}  // namespace
}  // namespace kotobi

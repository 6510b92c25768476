/*
 * Tests the word-insertion routines: AddWord's placement, duplicate, overwrite, condition-group,
 * specialised-dictionary and adverb rules, then QuickLookup, SenseLookup, SenseOfAlternative,
 * ExactLookup, AffixLookup, CompoundLookup and CodeValue. Each test fills the fixture's table
 * through testing::Fill or SetUp and calls the routine through the shared context `c`. It then
 * compares testing::Table's rendering, or the returned class and Japanese text, with expected
 * strings. The table `s` and context `c` persist across calls inside one test, so the loops refill
 * the table before each case.
 */
#include "dictionary/word_insertion.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_tool.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Table;
using testing::U16;
using testing::U8;
using testing::W;

// Inherits the table `s` and the context `lookup` from LookupFixture and adds two shorthands over
// them.
class WordInsertionTest : public ::testing::Test, protected testing::LookupFixture {
 protected:
  // Five tokens and no words. Tests call it again themselves to empty the table between cases,
  // because gtest runs it once per test.
  void SetUp() override { testing::Fill(s, {"a", "b", "c", "d", "e"}, {}); }
  // Narrows every int to int16_t for AddWord and hands back its result. The tag, codes and source
  // default to empty, empty and 0, so values outside the int16_t range lose their meaning.
  bool Add(int first, int end, const char* entry, const char* tag = "", WordCodes codes = {}, int source = 0) {
    return AddWord(c, static_cast<int16_t>(source), static_cast<int16_t>(first), static_cast<int16_t>(end),
                   U16(entry), U16(tag), codes);
  }
  // Sets the language the lookup reads, then joins the class and the Japanese with one blank, e.g.
  // "10 猫". A failed lookup shows as "-1" followed by the word itself.
  std::string Quick(const char* word, int16_t language) {
    s.CurrentLanguage = language;
    u16 japanese;
    const int16_t cls = QuickLookup(c, U16(word), japanese);
    return std::to_string(cls) + " " + U8(japanese);
  }

  // A reference to the fixture's context, so that tests can switch specialisedInUse, inflection or
  // affixes before a call.
  LookupContext& c = lookup;
};

// --- AddWord ------------------------------------------------------------------

TEST_F(WordInsertionTest, PlacementKeepsTokenOrderAndLongerReadingsFirst) {
  // Inserting in a scrambled order shows that readings sharing a first token stay together. Longer
  // spans go ahead of shorter ones, and equal spans keep insertion order (う before お).
  Add(0, 1, "あ10");
  Add(1, 2, "い10");
  Add(0, 2, "う10");
  Add(0, 1, "え10");
  Add(0, 2, "お10");
  EXPECT_EQ(Table(s), "0-2 10 う | 0-2 10 お | 0-1 10 あ | 0-1 10 え | 1-2 10 い");
  EXPECT_EQ(s.LastWord, 5);
  EXPECT_EQ(s.RangeEnd, 5);
  // Tokens 0 and 1, which the words cover, are expected to be marked, and token 2 is expected to
  // stay 0.
  EXPECT_EQ(s.TokenCover[0], 1);
  EXPECT_EQ(s.TokenCover[1], 1);
  EXPECT_EQ(s.TokenCover[2], 0);
  EXPECT_EQ(s.Words[0].WordSource, 0);
}

TEST_F(WordInsertionTest, DuplicatesNeedSpanJapaneseTagAndClassAlike) {
  // A second identical entry is refused. A different tag, class, span or Japanese text each makes
  // a new word.
  EXPECT_TRUE(Add(0, 1, "本10"));
  EXPECT_FALSE(Add(0, 1, "本10"));
  EXPECT_FALSE(Add(0, 1, "本10", "", {}, 1));  // the source does not count
  EXPECT_TRUE(Add(0, 1, "本10", "<"));
  EXPECT_TRUE(Add(0, 1, "本15"));
  EXPECT_TRUE(Add(0, 2, "本10"));
  EXPECT_TRUE(Add(0, 1, "木10"));
  EXPECT_EQ(Table(s), "0-2 10 本 | 0-1 10 本 | 0-1 10 本 {<} | 0-1 15 本 | 0-1 10 木");
}

TEST_F(WordInsertionTest, LongReadingsReplaceShortReadingsAtTheirPlace) {
  // Two readings at token 0, one at 1, one at 3.
  testing::Fill(s, {"take", "a", "walk", "now"},
                {{0, 1, 30, "取r"}, {0, 1, 10, "取り"}, {1, 2, 55, "一つの"}, {1, 3, 10, "散歩"}, {3, 4, 60, "今"}});
  // A two-token reading goes beside them.
  Add(0, 2, "一つ取r30");
  EXPECT_EQ(Table(s), "0-2 30 一つ取r | 0-1 30 取r | 0-1 10 取り | 1-2 55 一つの | 1-3 10 散歩 | 3-4 60 今");
  // A three-token reading placed before a one-token word overwrites it and
  // deletes the words after it inside its span.
  Add(0, 3, "散歩S30");
  // Placed ahead of a two-token reading, the three-token reading leaves every other word in place.
  EXPECT_EQ(Table(s), "0-3 30 散歩S | 0-2 30 一つ取r | 0-1 30 取r | 0-1 10 取り | 1-2 55 一つの | 1-3 10 散歩 | 3-4 60 今");

  testing::Fill(s, {"take", "a", "walk", "now"},
                {{0, 1, 30, "取r"}, {0, 1, 10, "取り"}, {1, 2, 55, "一つの"}, {1, 3, 10, "散歩"}, {3, 4, 60, "今"}});
  // On the refilled table the three-token reading lands on 取r. 取り, 一つの and 散歩 all start inside
  // tokens 0 to 2, so they go, and only 今 at token 3 remains.
  Add(0, 3, "散歩S30");
  EXPECT_EQ(Table(s), "0-3 30 散歩S | 3-4 60 今");
  // LastWord and RangeEnd shrink from 5 to 2 along with the removed words.
  EXPECT_EQ(s.LastWord, 2);
  EXPECT_EQ(s.RangeEnd, 2);
  // Token 0 remembers 取り10, the reading that followed the overwritten one there.
  EXPECT_EQ(U8(s.TokenDeletedWord[0]), "取り10");
  EXPECT_EQ(s.TokenCover[0], 1);
  EXPECT_EQ(s.TokenCover[2], 1);

  // At the end of the table a long reading is simply added.
  testing::Fill(s, {"take", "a", "long", "walk"}, {{0, 1, 30, "取r"}});
  Add(1, 4, "長い散歩10");
  EXPECT_EQ(Table(s), "0-1 30 取r | 1-4 10 長い散歩");
}

// Each case resets the table, inserts one entry text at 0-1 and compares the table. Together they
// pin how trailing digits become the class and how marks in the text are kept or rewritten. For
// example, "50%19" turns % into ％ while "50%10" keeps it, and "本" with no digits inserts nothing.
TEST_F(WordInsertionTest, SpecialTextsAndMarks) {
  struct Case {
    const char* entry;
    const char* table;
  };
  const Case cases[] = {
      {"8080", "0-1 80  "},
      {"====株式会社19", "0-1 0 ====株式会社"},
      {"50%19", "0-1 19 50％"},
      {"50%10", "0-1 10 50%"},
      {"t3する10", "0-1 10 %3する"},
      {"t0する10", "0-1 10 t0する"},
      {"t310", "0-1 10 t3"},
      {"書k930", "0-1 30 書k"},
      {"書k30", "0-1 30 書k"},
      {"本", ""},
      {"", ""},
      {"10", "0-1 10 "},
      {"abc", "0-1 0 a"},
  };
  for (const Case& k : cases) {
    SetUp();
    Add(0, 1, k.entry);
    EXPECT_EQ(Table(s), k.table) << k.entry;
  }
}

// Entry texts carry condition groups ahead of the class digits. The reading at token 1 goes in
// only when the words ending where it starts meet those groups. On success the groups replace the
// given tag and show in braces.
TEST_F(WordInsertionTest, ConditionGroups) {
  struct Case {
    std::vector<W> before;  // the words already in the table
    const char* entry;
    const char* table;  // the reading added at token 1, "" for none
  };
  const Case cases[] = {
      {{{0, 1, 30, "見r"}}, "ために30-60", "1-2 60 ために {30-}"},
      {{{0, 1, 10, "本"}}, "ために30-60", ""},
      {{{0, 1, 15, "駅"}}, "で1x-70", "1-2 70 で {1x-}"},
      {{{0, 1, 30, "見r"}}, "で1x-70", ""},
      {{{0, 1, 15, "駅"}}, "で30-1x-70", "1-2 70 で {30-1x-}"},
      {{{0, 1, 15, "駅"}, {0, 1, 30, "見r"}}, "で50-30-70", "1-2 70 で {50-30-}"},
      {{{0, 1, 10, "本"}}, "の30+10", "1-2 10 の {30+}"},
      {{{0, 1, 10, "本"}}, "の30+1x-10", "1-2 10 の {30+1x-}"},
      {{{0, 1, 10, "本"}}, "の30+50-10", ""},
      {{}, "始め00-10", "1-2 10 始め {00-}"},
      {{{0, 1, 10, "本"}}, "始め00-10", ""},
      {{{0, 1, 0, "("}}, "始め00-10", "1-2 10 始め {00-}"},
      // The word must end where the reading starts.
      {{{0, 2, 30, "見r"}}, "ために30-60", ""},
      // A run stops at the first character that ends no group.
      {{{0, 1, 10, "本"}}, "a-b30+10", "1-2 10 a-b {30+}"},
      {{{0, 1, 10, "本"}}, "30-10", ""},
  };
  for (const Case& k : cases) {
    testing::Fill(s, {"x", "y", "z"}, k.before);
    const int16_t before = s.LastWord;
    Add(1, 2, k.entry, "given");
    std::string added;
    for (int i = 0; i < s.LastWord; ++i)
      if (s.Words[i].WordFirst == 1) added = Table(s).substr(Table(s).rfind("1-2"));
    EXPECT_EQ(added, k.table) << k.entry;
    // LastWord grows by exactly one when a reading is expected, and otherwise stays put.
    EXPECT_EQ(s.LastWord, before + (*k.table ? 1 : 0)) << k.entry;
  }
  // Without groups the tag passed in is kept.
  testing::Fill(s, {"x", "y"}, {});
  Add(0, 1, "本10", "<<");
  EXPECT_EQ(U8(s.Words[0].WordEntry), "<<");
}

// With specialisedInUse set and the special word already at 0-1, a source-0 entry of class 10 or
// 15 on that span is refused. Entries of class 30 or 52 are still inserted.
TEST_F(WordInsertionTest, SpecialisedReadingsWinOverBasicOnes) {
  const W special{0, 1, 15, "土手", "", 0, 1};
  c.specialisedInUse = true;
  const std::pair<const char*, bool> cases[] = {
      {"銀行10", false},  // any noun against a noun
      {"銀行15", false},
      {"傾k930", true},
      {"銀行52", true},
  };
  for (const auto& [entry, inserted] : cases) {
    testing::Fill(s, {"bank"}, {special});
    EXPECT_EQ(Add(0, 1, entry), inserted) << entry;
  }
  // Another span, another source, or the setting off: inserted.
  testing::Fill(s, {"bank", "x"}, {special});
  EXPECT_TRUE(Add(0, 2, "銀行10"));
  testing::Fill(s, {"bank"}, {special});
  EXPECT_TRUE(Add(0, 1, "銀行10", "", {}, 1));
  testing::Fill(s, {"bank"}, {special});
  c.specialisedInUse = false;
  EXPECT_TRUE(Add(0, 1, "銀行10"));
}

// With form code 6, adjective entries come out as class 60. い becomes く, classes 53 and 52 gain に,
// and class 55 or a "?e" tag keeps the text. Noun and verb entries insert nothing.
TEST_F(WordInsertionTest, AdverbFromAdjective) {
  const std::pair<const char*, const char*> cases[] = {
      {"美しい50", "0-1 60 美しく"},
      {"静か53", "0-1 60 静かに"},
      {"木製52", "0-1 60 木製に"},
      {"高い?e50", "0-1 60 高い?e"},
      {"その55", "0-1 60 その"},
      {"本10", ""},
      {"速k930", ""},
  };
  for (const auto& [entry, table] : cases) {
    SetUp();
    Add(0, 1, entry, "", WordCodes{6, 0, u16()});
    EXPECT_EQ(Table(s), table) << entry;
  }
}

// The language step sees the reading after the neutral steps.
class ReclassingRules final : public InflectionRules {
 public:
  // Records every field it is shown as one slash-joined string. It then refuses when the ending
  // code is 99, and otherwise turns the reading into class 13 with こと appended and formValue 10.
  bool Apply(LookupContext& context, Reading& r) const override {
    seen = std::to_string(r.wordClass) + "/" + U8(r.japanese) + "/" + U8(r.tag) + "/" + std::to_string(r.formDigit) +
           "/" + std::to_string(r.codes.form) + "/" + std::to_string(r.codes.ending) + "/" + U8(r.codes.particle) +
           "/" + U8(context.s.SourceTokens[r.first]);
    if (r.codes.ending == 99) return false;
    r.wordClass = 13;
    r.japanese += u"こと";
    r.formValue = 10;
    return true;
  }
  // Mutable so that the const Apply can record into it.
  mutable std::string seen;
};

TEST_F(WordInsertionTest, LanguageRulesMayReclassOrRefuse) {
  ReclassingRules rules;
  c.inflection = &rules;
  // Form digit and condition groups are taken off before.
  Add(0, 1, "書k30+930", "", WordCodes{0, 10, u"+事10"});
  // The condition group "30+" reached the tag and the form digit 9 was split off, which leaves
  // class 30 and 書k for the rules.
  EXPECT_EQ(rules.seen, "30/書k/30+/9/0/10/+事10/a");
  SetUp();
  Add(0, 1, "書k930", "", WordCodes{0, 10, u""});
  EXPECT_EQ(rules.seen, "30/書k//9/0/10//a");
  // The rules' changes land in the table, with formValue surfacing as WordFlags.
  EXPECT_EQ(Table(s), "0-1 13 書kこと");
  EXPECT_EQ(s.Words[0].WordFlags, 10);
  // A refusal from the rules makes AddWord return false and leaves LastWord at 1.
  EXPECT_FALSE(Add(1, 2, "書k930", "", WordCodes{0, 99, u""}));
  EXPECT_EQ(s.LastWord, 1);
  // Form code 6 is settled before the language step.
  rules.seen.clear();
  Add(2, 3, "美しい50", "", WordCodes{6, 0, u""});
  EXPECT_EQ(rules.seen, "");
}

// Empty, reversed and negative spans are refused, and so is a span ending at kTokenSlots. A new
// word is also refused once LastWord equals kLastWordSlot.
TEST_F(WordInsertionTest, BadSpansAndAFullTableInsertNothing) {
  EXPECT_FALSE(Add(1, 1, "本10"));
  EXPECT_FALSE(Add(2, 1, "本10"));
  EXPECT_FALSE(Add(-1, 1, "本10"));
  EXPECT_FALSE(Add(0, kTokenSlots, "本10"));
  EXPECT_EQ(s.LastWord, 0);

  std::vector<W> full;
  for (int i = 0; i < kLastWordSlot; ++i) full.push_back({0, 1, 10, "x"});
  testing::Fill(s, {"a"}, full);
  EXPECT_FALSE(Add(0, 1, "本10"));
  EXPECT_EQ(s.LastWord, kLastWordSlot);
  // Overwriting needs no room.
  testing::Fill(s, {"a", "b", "c"}, full);
  // The full table has no free slot, yet the 0-3 reading goes in because it overwrites the 0-1
  // words.
  EXPECT_TRUE(Add(0, 3, "本10"));
  EXPECT_EQ(s.Words[0].WordEnd, 3);
}

// --- QuickLookup, SenseLookup, SenseOfAlternative --------------------------------

TEST_F(WordInsertionTest, QuickLookup) {
  // Dictionary slot 0 holds one headword per line with tab-separated alternatives; it feeds every
  // QuickLookup case below.
  Open(0,
       "walk\t歩k930\n"
       "box\t箱10\n"
       "cat\t猫10\n"
       "go\t行K930\t行く/去r930\n"
       "light\t点けx930\t光10\n"
       "apple\tりんご＠果物10\n"
       "care\tcare of=世話S930\t注意10\n"
       "meet\tに会w930\n"
       "hundo\t犬10\n"
       "bona\t良い50\n"
       "find\t見つけx130\n"
       "bake\t焼k930\n");
  struct Case {
    int16_t language;
    const char* word;
    const char* result;
  };
  // The cases cover the language gate. Answers without a dictionary line ("I", "first") and
  // English inflection come only under kEnglish, and the -j, -n and -a endings only under
  // kEsperanto. Also covered are the lower-case retry and the order between verb fallbacks and
  // non-verb readings.
  const Case cases[] = {
      {kEnglish, "I", "19 私"},
      {kOtherLanguage, "I", "19 I"},
      {kEnglish, "x", "19 x"},
      {kEnglish, "first", "52 一番"},
      {kEnglish, "cat", "10 猫"},
      {kEnglish, "Cat", "10 猫"},        // retried in lower case
      {kOtherLanguage, "cat", "10 猫10"},  // codes stay in the language other
      {kEnglish, "apple", "10 りんご"},   // a note after "＠" is dropped
      {kEnglish, "light", "10 光"},       // a non-verb reading beats a verb fallback
      {kEnglish, "walk", "55 歩k%3"},     // a verb reading is only a fallback
      {kEnglish, "go", "55 去r%3"},       // the last fallback, after its "/"
      {kEnglish, "care", "10 注意"},      // marked alternatives are refused
      {kEnglish, "walked", "55 歩k%8れた"},
      {kEnglish, "walking", "55 歩k%5いる"},
      {kEnglish, "baking", "55 焼k%5いる"},  // stem + "e"
      {kEnglish, "cats", "10 猫"},
      {kEnglish, "boxes", "-1 boxes"},  // only «boxe» is tried
      {kEnglish, "finded", "30 見つけx"},
      {kEnglish, "meet", "55 に会w%3"},
      {kOtherLanguage, "walked", "-1 walked"},
      {kEsperanto, "hundoj", "10 犬"},
      {kEsperanto, "hundojn", "10 犬"},
      {kEsperanto, "bonajn", "50 良い"},
      {kEsperanto, "hunda", "52 犬"},
      {kEsperanto, "hundajn", "52 犬"},
      {kEsperanto, "hundan", "52 犬"},
      {kEsperanto, "katoj", "-1 katoj"},
      {kEsperanto, "kata", "-1 kata"},
  };
  for (const Case& k : cases) EXPECT_EQ(Quick(k.word, k.language), k.result) << k.word;
}

TEST_F(WordInsertionTest, SenseLookupPrefersTheSpecialisedDictionary) {
  Open(0, "bank\t銀行10\n");
  Open(1, "bank\t傾k930\t土手15\n");
  s.CurrentLanguage = kEnglish;
  u16 j;
  // Without the switch the answer comes from slot 0. With it, slot 1's 土手15 wins even though a
  // verb alternative comes first in that line.
  EXPECT_EQ(SenseLookup(c, u"bank", 0, j), 10);
  EXPECT_EQ(U8(j), "銀行");
  c.specialisedInUse = true;
  EXPECT_EQ(SenseLookup(c, u"bank", 0, j), 15);
  EXPECT_EQ(U8(j), "土手");
  // Wildcards are no words.
  EXPECT_EQ(SenseLookup(c, u"ba*", 0, j), -1);
  EXPECT_EQ(U8(j), "ba*");
}

// The kind picks the verb form: 0 gives %3, 1 gives %8れた, and 5 gives %5いる with the class raised
// by 5. A non-verb answers only kind 0. Leading へ and parenthesised objects are dropped, while a ＠
// note or an '=' or '-' alternative fails.
TEST_F(WordInsertionTest, SenseOfAlternative) {
  struct Case {
    const char* alternative;
    int kind;
    const char* result;  // class / text / fallback
  };
  const Case cases[] = {
      {"本10", 0, "10/本10/0"},
      {"本10", 1, "-1/本10/0"},
      {"書k930", 0, "30/書k%3/1"},
      {"書k930", 1, "30/書k%8れた/1"},
      {"書k930", 5, "35/書k%5いる/1"},
      {"書k130", 1, "30/書k/0"},
      {"書k30", 0, "-1/書k/0"},
      {"書k(手紙を)930", 0, "30/書k%3/1"},
      {"への行k930", 0, "30/の行k%3/1"},
      {"書k＠注930", 0, "-1/書k/0"},
      {"a=b10", 0, "-1//0"},
      {"a-b10", 0, "-1//0"},
  };
  for (const Case& k : cases) {
    u16 text;
    // Starts true, so a "0" in the result shows the call cleared it.
    bool fallback = true;
    const int16_t cls = SenseOfAlternative(U16(k.alternative), k.kind, text, fallback);
    EXPECT_EQ(std::to_string(cls) + "/" + U8(text) + "/" + (fallback ? "1" : "0"), k.result) << k.alternative;
  }
}

// --- ExactLookup, AffixLookup -------------------------------------------------------

TEST_F(WordInsertionTest, ExactLookup) {
  // Each case prints the class and the Japanese; an unknown word comes back unchanged with -1.
  Open(0,
       "book\t本10\t書籍10\n"
       "write\t=scribe\t書k930\n"
       "mark\tx#y10\tabcd\n"
       "tiny\t小10\n");
  const std::pair<const char*, const char*> cases[] = {
      {"book", "10 書籍"},
      {"write", "30 書k"},
      {"mark", "39 abcd"},
      {"tiny", "-1 tiny"},
      {"none", "-1 none"},
  };
  for (const auto& [word, result] : cases) {
    u16 j;
    const int16_t cls = ExactLookup(c, U16(word), j);
    EXPECT_EQ(std::to_string(cls) + " " + U8(j), result) << word;
  }
}

TEST_F(WordInsertionTest, AffixLookup) {
  Open(0,
       "bona\t良い50\n"
       "lerni\t学b930\n"
       "hundo\t子犬10\n"
       "sana\t健康52\n");
  // The row with a zero first field ends the table, so "nebona" finds no prefix.
  const AffixTable affixes = {
      {1, u"mal", u"", u"反"},
      {2, u"ejo", u"i", u"+場所10"},
      {2, u"ulo", u"", u"+人11"},
      {2, u"eco", u"a", u"性"},
      {0, u"", u"", u""},
      {1, u"ne", u"", u"非"},  // after the end of the table
  };
  struct Case {
    const char* word;
    const char* result;
  };
  const Case cases[] = {
      {"malbona", "50 <反>良い"},
      {"malbonaj", "50 <反>良い"},
      {"malbonajn", "50 <反>良い"},
      {"Malbona", "50 <反>良い"},
      {"lernejo", "10 学b%3場所"},
      {"lernejon", "10 学b%3場所"},
      {"hundulo", "11 子犬<人>"},
      {"saneco", "52 <性>健康"},
      {"nebona", "-1 nebona"},
      {"mal", "-1 mal"},
      {"ab", "-1 ab"},
      {"katoj", "-1 kato"},
  };
  // The lookup sees affixes only through this pointer. Setting it to nullptr below turns affix
  // analysis off, and the word comes back with -1.
  c.affixes = &affixes;
  for (const Case& k : cases) {
    u16 j;
    const int16_t cls = AffixLookup(c, U16(k.word), j);
    EXPECT_EQ(std::to_string(cls) + " " + U8(j), k.result) << k.word;
  }
  c.affixes = nullptr;
  u16 j;
  EXPECT_EQ(AffixLookup(c, u"malbona", j), -1);
  EXPECT_EQ(U8(j), "malbona");
}

// --- CompoundLookup -------------------------------------------------------------------

TEST_F(WordInsertionTest, CompoundLookup) {
  // Each token is split at the separator and every part looked up. The parts' Japanese is joined
  // by the separator, with "/" becoming ／. The class is that of the last part, or 19 when the last
  // part is unknown.
  Open(0,
       "well\t良く60\n"
       "known\t知られた55\n"
       "and\tと90\n"
       "or\tまたは90\n"
       "hundo\t犬10\n"
       "bela\t美しい50\n");
  struct Case {
    int16_t language;
    const char* token;
    const char* separator;
    const char* table;
  };
  const Case cases[] = {
      {kEnglish, "well-known", "-", "0-1 55 良く-知られた"},
      {kEnglish, "and/or", "/", "0-1 90 と／または"},
      {kEnglish, "foo-bar", "-", "0-1 19 foo-bar"},
      {kEnglish, "well-foo", "-", "0-1 19 良く-foo"},
      {kEnglish, "foo-known", "-", "0-1 55 foo-知られた"},
      {kEnglish, "well-well-known", "-", "0-1 55 良く-良く-知られた"},
      {kEsperanto, "hund-bela", "-", "0-1 50 犬-美しい"},
  };
  for (const Case& k : cases) {
    testing::Fill(s, {k.token}, {});
    s.CurrentLanguage = k.language;
    CompoundLookup(c, U16(k.token), 0, U16(k.separator));
    EXPECT_EQ(Table(s), k.table) << k.token;
    // The combined word keeps source 0.
    EXPECT_EQ(s.Words[0].WordSource, 0) << k.token;
  }
}

TEST(CodeValue, ReadsLeadingDigits) {
  // Leading blanks are skipped and digits are read up to the first non-digit; no digits gives 0.
  const std::pair<const char*, int> cases[] = {{"10", 10}, {" 80", 80}, {"k9", 0}, {"9k", 9}, {"", 0}, {"05", 5}};
  for (const auto& [text, value] : cases) EXPECT_EQ(CodeValue(U16(text)), value) << text;
}

}  // namespace
}  // namespace kotobi

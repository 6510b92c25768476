/*
 * Checks single Esperanto front-end passes on word tables filled by hand rather than by lookup.
 * PassFixture fills the table and recounts how many readings cover each token, so a pass sees the
 * counts that pruning would have left. Each case builds a fresh fixture, runs one pass such as
 * ChooseAmongReadings, CheckEntryConditions, AbsorbArticles or SettlePartsOfSpeech, and compares
 * the surviving Japanese joined by "/", and in some cases the word classes or token spans.
 */
#include <gtest/gtest.h>

#include "esperanto/affix_table.h"
#include "esperanto/front_end_passes.h"
#include "esperanto/word_analysis.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::W;

// Each case and each test builds its own fixture, so no table, cover count or lookup setting
// carries over from one case to the next.
struct PassFixture : testing::LookupFixture {
  PassFixture() { s.CurrentLanguage = kEsperanto; }
  // Fills the table and counts how many readings cover each token, as the
  // pruning after the lookup leaves the counts.
  void Table(const std::vector<std::string>& tokens, const std::vector<W>& words) {
    testing::Fill(s, tokens, words);
    // Every slot is cleared, not only the used ones, so each count starts from zero; in the
    // bela/domo case token 0 is covered by 美 and 美しい and ends with a count of 2.
    for (int t = 0; t < kTokenSlots; ++t) s.TokenCover[t] = 0;
    for (const W& w : words)
      for (int t = w.first; t < w.end; ++t) ++s.TokenCover[t];
  }
  // Built from lookup, which the LookupFixture base holds; bases are constructed before members,
  // so lookup already exists here.
  EsperantoContext e{lookup};
};

struct Case {
  const char* what;
  std::vector<std::string> tokens;
  std::vector<W> words;
  const char* japanese;
};

TEST(EsperantoPasses, ReadingsAreChosenByMarksClassesAndNeighbours) {
  const Case cases[] = {
      {"a degree word joins the adjective", {"tre", "bela"}, {{0, 1, 61, "とても"}, {1, 2, 50, "美しい"}}, "とても美しい"},
      {"before a noun the adjective reading wins",
       {"bela", "domo"},
       {{0, 1, 10, "美"}, {0, 1, 50, "美しい"}, {1, 2, 10, "家"}},
       "美しい/家"},
      {"an entry marked = is chosen", {"ke"}, {{0, 1, 90, "と"}, {0, 1, 29, "という事", "="}}, "という事"},
      {"an entry beats no entry", {"de"}, {{0, 1, 70, "の"}, {0, 1, 70, "から", "x"}}, "から"},
      {"(DEL) entries go", {"x", "y"}, {{0, 1, 10, "A", "(DEL)"}, {0, 1, 10, "B"}, {1, 2, 10, "C"}}, "B/C"},
      {"a phrase drops the readings inside it",
       {"ne", "nur"},
       {{0, 2, 94, "だけでなく"}, {0, 1, 60, "(否定)"}, {1, 2, 60, "だけ"}},
       "だけでなく"},
  };
  for (const Case& c : cases) {
    PassFixture f;
    f.Table(c.tokens, c.words);
    ChooseAmongReadings(f.e);
    EXPECT_EQ(testing::Japanese(f.s), c.japanese) << c.what;
  }
}

TEST(EsperantoPasses, EntryConditionsAndArticles) {
  const Case conditions[] = {
      {"a context word present keeps the reading",
       {"granda", "hundo"},
       {{0, 1, 50, "大きい", "hundo>"}, {0, 1, 10, "大物"}, {1, 2, 12, "犬"}},
       "大きい/大物/犬"},
      {"a context word missing drops it",
       {"granda", "kato"},
       {{0, 1, 50, "大きい", "hundo>"}, {0, 1, 10, "大物"}, {1, 2, 12, "猫"}},
       "大物/猫"},
      {"a verb reading after the article goes",
       {"la", "kuro"},
       {{0, 1, 80, " "}, {1, 2, 30, "走r", "v"}, {1, 2, 10, "走り"}},
       " /走り"},
  };
  for (const Case& c : conditions) {
    PassFixture f;
    f.Table(c.tokens, c.words);
    CheckEntryConditions(f.e);
    EXPECT_EQ(testing::Japanese(f.s), c.japanese) << c.what;
  }

  // The article goes into every reading that follows it, not further.
  PassFixture f;
  f.Table({"la", "bela", "domo"}, {{0, 1, 80, " "}, {1, 2, 50, "美しい"}, {1, 2, 10, "美"}, {2, 3, 10, "家"}});
  AbsorbArticles(f.e);
  EXPECT_EQ(testing::Japanese(f.s), " 美しい/ 美/家");
  EXPECT_EQ(f.s.Words[0].WordFirst, 0);
  EXPECT_EQ(f.s.Words[1].WordFirst, 0);
  EXPECT_EQ(f.s.Words[2].WordFirst, 2);
}

// The same token carries two readings that differ only in their last field, 0 against 1; with
// specialisedInUse set and dictionary 1 opened, 猟犬 is the one expected to survive.
TEST(EsperantoPasses, SpecialisedReadingReplacesTheBasicOne) {
  PassFixture f;
  f.Open(1, "hundo\t猟犬12\n");
  f.lookup.specialisedInUse = true;
  f.Table({"hundo"}, {{0, 1, 12, "犬", "", 0, 0}, {0, 1, 10, "猟犬", "", 0, 1}});
  ChooseAmongReadings(f.e);
  EXPECT_EQ(testing::Japanese(f.s), "猟犬");
}

TEST(EsperantoPasses, CopulaAndVerbAlternatives) {
  const Case cases[] = {
      {"esti found as a verb becomes the copula", {"li", "estas"}, {{0, 1, 20, "彼"}, {1, 2, 30, "であr"}}, "彼/であr"},
      {"a slash alternative after the copula",
       {"estas", "farita"},
       {{0, 1, 31, "であr"}, {1, 2, 30, "作らr/作r"}},
       "であr/作らr"},
      {"a slash alternative elsewhere", {"li", "faris"}, {{0, 1, 20, "彼"}, {1, 2, 30, "作らr/作r"}}, "彼/作r"},
  };
  for (const Case& c : cases) {
    PassFixture f;
    f.Table(c.tokens, c.words);
    SettlePartsOfSpeech(f.e);
    EXPECT_EQ(testing::Japanese(f.s), c.japanese) << c.what;
  }
  // The Japanese of the first case stays であr whatever the pass does, so only the classes show the
  // change: word 1 goes from 30 to 32 while word 0 keeps 20.
  PassFixture f;
  f.Table({"li", "estas"}, {{0, 1, 20, "彼"}, {1, 2, 30, "であr"}});
  SettlePartsOfSpeech(f.e);
  EXPECT_EQ(testing::Classes(f.s), "20 32");
}

}  // namespace
}  // namespace kotobi

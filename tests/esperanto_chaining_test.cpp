/*
 * Tests for the tool that turns Esperanto dictionary data into the translator's dictionary format.
 * They cover converting keys to the internal notation, parsing one article, reading articles
 * through a tab-separated index into the dictionary text, and chaining English glosses through an
 * English vocabulary into Japanese readings. The chaining fixture fills an EnglishVocabulary and
 * finishes it before any chaining. It then parses the text from ChainEsperanto back into a map
 * from key to readings, with counters gathered in its stats member.
 */
#include "tools/esperanto_chaining.h"

#include <gtest/gtest.h>

namespace kotobi::dictgen {
namespace {

// Each circumflexed letter becomes its base letter plus "^", and ŭ becomes "u~", keeping the case,
// so "ŬŜ" gives "U~S^". Any other character, é included, passes through unchanged.
TEST(EsperantoChainingTest, KeysUseTheInternalNotation) {
  const std::pair<const char*, const char*> cases[] = {
      {"ĉevalo", "c^evalo"}, {"ŝi", "s^i"},         {"aŭ", "au~"},
      {"Ĝis", "G^is"},       {"ĥoro ĵaŭdo", "h^oro j^au~do"}, {"ŬŜĈĤĴĜ", "U~S^C^H^J^G^"},
      {"domo", "domo"},      {"é", "é"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ToInternalNotation(in), out) << in;
}

// The first line holds the headword, its pronunciation and an optional <v> verb mark. The expected
// glosses show that the rest is split at commas and semicolons but not inside parentheses, that an
// indented continuation line joins the gloss list, and that blank or space-only lines add nothing.
// Empty input yields an empty headword.
TEST(EsperantoChainingTest, ArticlesGiveHeadwordVerbMarkAndGlosses) {
  const auto verb = ParseFreeDictArticle(
      "ŝati /ʃˈati/ <v>\nappreciate, like (very much, a lot); prize,\n    think highly of\n");
  EXPECT_EQ(verb.headword, "ŝati");
  EXPECT_TRUE(verb.verbMark);
  EXPECT_EQ(verb.glosses, (std::vector<std::string>{"appreciate", "like (very much, a lot)",
                                                    "prize", "think highly of"}));
  const auto affix = ParseFreeDictArticle("-ej- /ˈeɪ/\n\nplace used for an action\n \n");
  EXPECT_EQ(affix.headword, "-ej-");
  EXPECT_FALSE(affix.verbMark);
  EXPECT_EQ(affix.glosses, std::vector<std::string>{"place used for an action"});
  EXPECT_TRUE(ParseFreeDictArticle("").headword.empty());
}

// The index lists domo twice, yet only one domo article comes back. The expected order puts bela
// before domo even though domo is indexed first.
TEST(EsperantoChainingTest, DatabaseArticlesAreReadOnceAndBadIndexLinesSkipped) {
  const std::string dict = "00-database-info\nabout\ndomo /dˈomo/\nhouse\nbela /bˈela/\nfine\n";
  // domo at byte 23 (length 20) listed twice, bela at 43 (length 19), one
  // line past the end, one with a bad digit, and the database header.
  const std::string index =
      "00databaseinfo\tA\tX\n"
      "domo\tX\tU\n"
      "domo\tX\tU\n"
      "bela\tr\tT\n"
      "far\tBAAA\tC\n"
      "bad\t!!\tC\n";
  const auto articles = ReadFreeDictArticles(index, dict);
  ASSERT_EQ(articles.size(), 2u);
  EXPECT_EQ(articles[0].headword, "bela");
  EXPECT_EQ(articles[1].headword, "domo");
  EXPECT_EQ(articles[1].glosses, std::vector<std::string>{"house"});
}

// Builds one vocabulary candidate: an English key, one Japanese reading for it, and the group and
// score the vocabulary stores with it.
Candidate English(const char* key, const char* alternative, int group, double score) {
  Candidate c;
  c.key = key;
  c.alternative = alternative;
  c.group = group;
  c.score = score;
  return c;
}

FreeDictArticle Article(const char* head, std::vector<std::string> glosses, bool verb = false) {
  FreeDictArticle a;
  a.headword = head;
  a.glosses = std::move(glosses);
  a.verbMark = verb;
  return a;
}

// A small English vocabulary and a handful of articles that exercise each
// way a reading is found.
class ChainFixture : public ::testing::Test {
 protected:
  // A key may appear several times with different readings and scores, such as "house" with 家 at
  // score 5 and 住宅 at score 4.
  void SetUp() override {
    for (const auto& c : {
             English("house", "家15", 1, 5), English("house", "住宅15", 1, 4),
             English("building", "建物15", 1, 5), English("home", "家15", 1, 3),
             English("write", "を書k130", 3, 5), English("write", "BE#書k930", 4, 9),
             English("quick", "?e速い50", 5, 5), English("quick", "早い50", 5, 1),
             English("stone", "石10", 1, 5), English("wood", "木10", 1, 5),
             English("leg", "脚10", 1, 5), English("Peter", "ピーター10", 1, 5),
             English("book", "本10", 1, 5), English("report", "レポート10", 1, 5),
             English("account", "報告10", 1, 5),
         })
      vocabulary.Add(c);
    // Finish runs after every Add and before any Chain call uses the vocabulary.
    vocabulary.Finish();
  }

  // The "# h\n" header passed to ChainEsperanto is skipped along with empty lines, so only entry
  // lines reach the map. Each entry line is keyed by the text before its first tab, and everything
  // after that tab, including any further tab-separated readings, becomes the value.
  std::map<std::string, std::string> Chain(const std::vector<FreeDictArticle>& articles,
                                           const std::set<std::string>& core = {}) {
    const std::string text = ChainEsperanto(articles, vocabulary, core, "# h\n", {}, stats);
    std::map<std::string, std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      if (line.empty() || line[0] == '#') continue;
      const size_t tab = line.find('\t');
      lines[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return lines;
  }

  EnglishVocabulary vocabulary;
  ChainStatistics stats;
};

// Of the 13 articles, 10 become entries. The phrase, the core-owned libro and the unmatched xyzo
// account for the other three, matching the phrases, ownedByCore and dropped counters. Keys appear
// in internal notation, as "s^tona".
TEST_F(ChainFixture, EachClassFindsItsReadingsBestFirst) {
  const auto lines = Chain({
      Article("domo", {"building", "house", "home"}),  // 家 has two votes
      Article("skribi", {"write"}, true),               // verb: form digit 9, no BE#
      Article("rapida", {"quick"}),                     // English-only tag removed
      Article("ŝtona", {"stone"}),                      // adjective from a noun gloss
      Article("rapide", {"quickly"}),                   // adverb from the -a word
      Article("ligno", {"wood"}),
      Article("ligna", {"wooden"}),                     // nothing: the -o noun + の
      Article("antaŭa kruro", {"front leg"}),           // phrase: left out
      Article("kruro", {"front leg"}),                  // shortened gloss
      Article("Petro", {"Peter"}),                      // name: proper-noun class
      Article("raporto", {"report", "account"}),        // loanword below native
      Article("libro", {"book"}),                       // owned by the core
      Article("xyzo", {"nothing known"}),
  }, {"libro"});
  const std::map<std::string, std::string> expected = {
      {"domo", "家15\t建物15\t住宅15"},
      {"skribi", "を書k930"},
      {"rapida", "速い50\t早い50"},
      {"s^tona", "石52"},
      {"rapide", "速く60\t早く60"},
      {"ligno", "木10"},
      {"ligna", "木52"},
      {"kruro", "脚10"},
      {"Petro", "ピーター19"},
      {"raporto", "報告10\tレポート10"},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(stats.articles, 13);
  EXPECT_EQ(stats.phrases, 1);
  EXPECT_EQ(stats.ownedByCore, 1);
  EXPECT_EQ(stats.shortened, 1);
  EXPECT_EQ(stats.derived, 1);
  EXPECT_EQ(stats.fallback, 2);
  EXPECT_EQ(stats.dropped, 1);
  EXPECT_EQ(stats.entries, 10);
}

// Reversing the input must give the same map, so readings found through other articles, such as
// rapide through rapida, cannot depend on which article is chained first.
TEST_F(ChainFixture, OutputIsTheSameWhateverTheArticleOrder) {
  std::vector<FreeDictArticle> articles = {Article("domo", {"house"}),
                                           Article("rapida", {"quick"}),
                                           Article("rapide", {"quickly"})};
  const auto forward = Chain(articles);
  std::reverse(articles.begin(), articles.end());
  EXPECT_EQ(Chain(articles), forward);
}

}  // namespace
}  // namespace kotobi::dictgen

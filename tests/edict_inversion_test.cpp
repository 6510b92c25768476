#include "tools/edict_inversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kotobi::dictgen {
namespace {

// A lexicon standing in for WordNet: parts of speech with weights, a few
// noun classes and irregular verbs.
Lexicon SmallLexicon() {
  Lexicon lexicon;
  for (const char* noun : {"teacher", "dog", "book", "study", "station", "railway station",
                           "morning", "school", "quiet"})
    lexicon.partsOfSpeech[noun]['n'] = 10;
  for (const char* verb :
       {"write", "compose", "eat", "go", "come", "study", "escape", "argue", "book"})
    lexicon.partsOfSpeech[verb]['v'] = 5;
  for (const char* adjective :
       {"high", "tall", "quiet", "wooden", "pretty", "beautiful", "thirsty"})
    lexicon.partsOfSpeech[adjective]['a'] = 20;
  lexicon.partsOfSpeech["slowly"]['r'] = 3;
  lexicon.nounClass = {{"teacher", 11}, {"dog", 12}, {"morning", 14}, {"school", 15}};
  lexicon.irregularVerbs = {"write", "eat", "go", "come"};
  return lexicon;
}

std::vector<std::string> Readings(const std::string& line, const std::string& key,
                                  const Lexicon& lexicon, bool computingOnly = false) {
  const auto entry = ParseEdictLine(line);
  if (!entry) return {"(unparsed)"};
  InversionOptions options;
  options.computingOnly = computingOnly;
  std::vector<std::string> out;
  for (const auto& c : InvertEntry(*entry, lexicon, options))
    if (c.key == key) out.push_back(c.alternative);
  return out;
}

TEST(EdictInversionTest, MapsPartsOfSpeechOntoClassCodes) {
  const Lexicon lexicon = SmallLexicon();
  struct Case {
    const char* line;
    const char* key;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Verbs: governed を for transitive verbs, row letter, form digit 1
      // for irregular English verbs (redirect targets), 9 otherwise.
      {"書く [かく] /(v5k,vt) (1) to write/to compose/(P)/", "write", {"を書k130"}},
      {"書く [かく] /(v5k,vt) (1) to write/to compose/(P)/", "compose", {"を書k930"}},
      {"食べる [たべる] /(v1,vt) (1) to eat/(P)/", "eat", {"を食べx130"}},
      {"行く [いく] /(v5k-s,vi) (1) to go/(P)/", "go", {"行K130"}},
      {"来る [くる] /(vk,vi) (1) to come/(P)/", "come", {"来x130"}},
      {"論ずる [ろんずる] /(vz,vt) to argue/", "argue", {}},
      // A kana verb stem beginning with a particle would be misread.
      {"にげる /(v1,vi) to escape/", "escape", {}},
      // "to be X": a reading after a form of "be".
      {"喉が渇く [のどがかわく] /(exp,v5k) to be thirsty/", "thirsty", {"BE#喉が渇k930"}},
      // Adjectives: ?e in front for words taking -er/-est; 53/52 without な/の.
      {"高い [たかい] /(adj-i) (1) high/tall/(P)/", "tall", {"?e高い50"}},
      {"静か [しずか] /(adj-na,n) quiet/(P)/", "quiet", {"?e静か53"}},
      {"木製 [もくせい] /(adj-no,n) wooden/", "wooden", {"木製52"}},
      // Usually kana: the reading is written.
      {"綺麗 [きれい] /(adj-na) (1) (uk) pretty/beautiful/(P)/", "beautiful", {"きれい53"}},
      {"ゆっくり /(adv,adv-to,vs) slowly/(P)/", "slowly", {"ゆっくり60"}},
      // Nouns refined by WordNet's files: person, animal, time, place.
      {"教師 [きょうし] /(n) teacher/(P)/", "teacher", {"教師11"}},
      {"犬 [いぬ] /(n) dog/(P)/", "dog", {"犬12"}},
      {"朝 [あさ] /(n-adv,n-t) morning/(P)/", "morning", {"朝14"}},
      {"学校 [がっこう] /(n) school/(P)/", "school", {"学校15"}},
      // A する noun glossed by an English verb gives the verb as well.
      {"勉強 [べんきょう] /(n,vs) study/(P)/", "study", {"勉強10", "勉強S930"}},
      // A two-word gloss: the phrase, and its last word as a fallback.
      {"駅 [えき] /(n) railway station/(P)/", "railway station", {"駅10"}},
      {"駅 [えき] /(n) railway station/(P)/", "station", {"駅10"}},
      // Closed-class words belong to the curated core; nouns ending in 月
      // would read as months.
      {"缶 [かん] /(n) can/(P)/", "can", {}},
      {"月 [つき] /(n) moon/(P)/", "moon", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Readings(c.line, c.key, lexicon), c.expected);
  }
}

TEST(EdictInversionTest, ParsesSensesTagsAndCommonMark) {
  const auto entry = ParseEdictLine(
      "猫 [ねこ] /(n) (1) cat (esp. the domestic cat)/(n) (2) (uk) (col) bottom/(P)/");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->head, "猫");
  EXPECT_EQ(entry->reading, "ねこ");
  EXPECT_TRUE(entry->common);
  ASSERT_EQ(entry->senses.size(), 2u);
  EXPECT_EQ(entry->senses[0].glosses, std::vector<std::string>{"cat (esp. the domestic cat)"});
  EXPECT_EQ(entry->senses[1].pos, std::vector<std::string>{"n"});
  EXPECT_EQ(entry->senses[1].tags, (std::vector<std::string>{"uk", "col"}));
  // Header, damaged and empty lines are not entries.
  for (const char* bad : {"　？？？ /EDICT, EDICT_SUB(P)/", "猫 [ねこ /(n) cat/", "猫 [ねこ] /", "",
                          "no gloss at all", "猫 [ねこ] /(n)/"})
    EXPECT_FALSE(ParseEdictLine(bad)) << bad;
}

TEST(EdictInversionTest, ComputingSensesOnlyForTheSpecialisedDictionary) {
  const Lexicon lexicon;
  const std::string line = "ファイル /(n) (1) file (of documents)/(n) (2) (comp) file/(P)/";
  EXPECT_EQ(Readings(line, "file", lexicon, true), std::vector<std::string>{"ファイル10"});
  EXPECT_EQ(Readings("マウス /(n) (1) mouse (esp. laboratory)/(n) (2) (computer) mouse/(P)/",
                     "mouse", lexicon, true),
            std::vector<std::string>{"マウス10"});
  EXPECT_TRUE(Readings("犬 [いぬ] /(n) dog/(P)/", "dog", lexicon, true).empty());
}

TEST(EdictInversionTest, IrregularFormsBecomeRedirects) {
  Lexicon lexicon;
  LoadWordNetExceptions("went go\ngone go\nmade make\nstopped stop\n", 'v', lexicon);
  LoadWordNetExceptions("children child\n", 'n', lexicon);
  EXPECT_EQ(lexicon.irregularVerbs, (std::set<std::string>{"go", "make"}));
  std::vector<std::string> redirects;
  for (const auto& c : IrregularFormCandidates(lexicon, {"go", "make", "stop"}, {"child"}, {}))
    redirects.push_back(c.key + " " + c.alternative);
  std::sort(redirects.begin(), redirects.end());
  EXPECT_EQ(redirects, (std::vector<std::string>{"children =child", "gone =go430", "made =make630",
                                                 "went =go230"}));
}

// The lines of a rendered source without its header comments.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (!line.empty() && line[0] != '#') lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST(EdictInversionTest, RenderPutsThePreferredReadingLastAndLeavesCoreKeysOut) {
  const Lexicon lexicon = SmallLexicon();
  const std::vector<std::string> edict = {
      "本 [ほん] /(n) (1) book/volume/(P)/",
      "書物 [しょもつ] /(n) book/",
      "帳簿 [ちょうぼ] /(n) account book/register/(arch) book/",
      "予約 [よやく] /(n,vs) (1) reservation/(vs) (2) to book/",
      "犬 [いぬ] /(n) dog/(P)/",
      "缶 [かん] /(n) tin/(P)/",
  };
  std::vector<Candidate> candidates;
  for (const auto& line : edict) {
    auto c = InvertEntry(*ParseEdictLine(line), lexicon, {});
    candidates.insert(candidates.end(), c.begin(), c.end());
  }
  RenderStatistics stats;
  const std::string text = RenderSource(candidates, {"dog"}, "# header\n", {}, stats);
  const auto lines = Lines(text);
  // Keys in byte order; "dog" belongs to the core. The verb reading of
  // "book" (rarer in English than the noun) comes first; among the nouns
  // the archaic sense and the word only reached through "account book"
  // rank below 書物, and the common 本 comes last.
  ASSERT_EQ(lines.size(), 5u) << text;
  EXPECT_EQ(lines[0], "book\t予約S930\t帳簿10\t書物10\t本10");
  EXPECT_EQ(lines[1], "register\t帳簿10");
  EXPECT_EQ(lines[2], "reservation\t予約10");
  EXPECT_EQ(stats.droppedForCore, 1);
  EXPECT_EQ(stats.headwords, 5);

  // Deterministic: any input order gives the same text.
  std::mt19937 random(7);
  for (int round = 0; round < 5; ++round) {
    std::shuffle(candidates.begin(), candidates.end(), random);
    RenderStatistics again;
    EXPECT_EQ(RenderSource(candidates, {"dog"}, "# header\n", {}, again), text);
  }
}

TEST(EdictInversionTest, CollectsCuratedKeys) {
  std::set<std::string> keys;
  CollectSourceKeys("# comment\nI\t私20\n\nNew York\tニューヨーク15\r\nbad line\n", keys);
  EXPECT_EQ(keys, (std::set<std::string>{"I", "New York"}));
}

TEST(EdictInversionTest, VerbGlossesOfThreeOrFourWordsBecomePhraseKeys) {
  Lexicon lexicon = SmallLexicon();
  for (const char* verb : {"fall", "catch", "answer", "take"}) lexicon.partsOfSpeech[verb]['v'] = 5;
  lexicon.partsOfSpeech["cold"]['n'] = 5;
  lexicon.irregularVerbs.insert("fall");
  struct Case {
    const char* line;
    const char* key;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // A common entry: the phrase key, the row letter and the form digit of
      // its first word's verb (fall is irregular).
      {"恋に落ちる [こいにおちる] /(exp,v1) to fall in love/(P)/", "fall in love", {"恋に落ちx130"}},
      {"電話に出る [でんわにでる] /(exp,v1) to answer the phone/to pick up the telephone/(P)/",
       "answer the phone", {"電話に出x930"}},
      // Not common: left out.
      {"風邪を引く [かぜをひく] /(exp,v5k) to catch a cold/", "catch a cold", {}},
      // A placeholder never matches a sentence as written.
      {"ゆっくりする /(exp,vs-i) to take one's time/(P)/", "take one's time", {}},
      // The first word must be an English verb.
      {"大喜び [おおよろこび] /(exp,vs) to cold in the head/(P)/", "cold in the head", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(Readings(k.line, k.key, lexicon), k.expected) << k.line;

  // Curated patterns stand for phrases that the generator leaves to them.
  std::set<std::string> phrases;
  CollectPatternPhrases(
      "take\ta walk=散歩S130\ta bath=風呂に入r130\n"
      "keep\tING=%2続けx130\n"
      "break\tONES promise=()約束を破r130\n"
      "as\tように｜として93\t*3 as=と70/同じくらい61\n",
      phrases);
  EXPECT_EQ(phrases, (std::set<std::string>{"take a bath", "take a walk"}));
}

TEST(EdictInversionTest, PreferredReadingsBecomeTheDefaultOfTheirGroup) {
  std::vector<std::string> errors;
  const PreferredReadings preferred = ParsePreferredReadings(
      "# reviewed\n"
      "face\t顔\n"
      "\n"
      "no tab here\n"
      "hand\t\n"
      "cold\t風邪\n"
      "lack\t不足\tnoun\n"
      "lack\t欠く\tverb\n"
      "trip\t旅\tplace\n",
      errors);
  EXPECT_EQ(preferred.size(), 3u);
  EXPECT_EQ(preferred.at("lack"), (std::set<std::string>{"不足@1", "欠く@3"}));
  const std::string expected = "expected key<TAB>Japanese[<TAB>noun|verb|be|adjective|adverb]";
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "line 4: " + expected, "line 5: " + expected,
                        "line 9: unknown part \"place\" (noun, verb, be, adjective or adverb)"}));

  auto reading = [](const char* key, const char* japanese, const char* code, int group, double score) {
    return Candidate{key, std::string(japanese) + code, group, score, japanese};
  };
  // 面 and 面目 score higher than 顔; four readings, so the per-group cap
  // would also cut the listed one without the preference. "cold" lists a
  // text no candidate has: nothing changes.
  const std::vector<Candidate> candidates = {
      reading("face", "面", "10", 1, 3.0),    reading("face", "面目", "10", 1, 2.5),
      reading("face", "表面", "10", 1, 2.0),  reading("face", "顔", "10", 1, 1.0),
      reading("face", "に面S", "930", 3, 0.5), reading("cold", "寒い", "50", 5, 1.0),
  };
  RenderOptions options;
  options.preferred = &preferred;
  RenderStatistics stats;
  auto lines = Lines(RenderSource(candidates, {}, "", options, stats));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "cold\t寒い50");
  EXPECT_EQ(lines[1], "face\tに面S930\t面目10\t面10\t顔10");
  EXPECT_EQ(stats.preferredApplied, 1);
  // Unranked output keeps EDICT order and ignores the list.
  options.ranked = false;
  lines = Lines(RenderSource(candidates, {}, "", options, stats));
  EXPECT_EQ(stats.preferredApplied, 0);
  EXPECT_EQ(lines[1].find("顔"), std::string::npos) << lines[1];
}

TEST(EdictInversionTest, PreferredReadingOfOnePartLeavesTheOtherPartsAlone) {
  // 不足 is both a noun and a する verb of "lack": listed for the noun only,
  // it must not outrank the verb listed for the verb group.
  std::vector<std::string> errors;
  const PreferredReadings preferred =
      ParsePreferredReadings("lack\t不足\tnoun\nlack\t欠く\tverb\n", errors);
  ASSERT_TRUE(errors.empty());
  const std::vector<Candidate> candidates = {
      {"lack", "欠如10", 1, 2.0, "欠如"},        {"lack", "不足10", 1, 1.0, "不足"},
      {"lack", "を不足S930", 3, 2.0, "不足"},    {"lack", "を欠k930", 3, 1.0, "欠く"},
  };
  RenderOptions options;
  options.preferred = &preferred;
  RenderStatistics stats;
  const auto lines = Lines(RenderSource(candidates, {}, "", options, stats));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "lack\t欠如10\t不足10\tを不足S930\tを欠k930");
  EXPECT_EQ(stats.preferredApplied, 2);
}

TEST(EdictInversionTest, VerbFramesDecideTheParticleOfUnmarkedSuruVerbs) {
  // WordNet's commonest sense of "arrest" takes an object only; "rest"
  // stands alone; "study"'s first sense has both frames.
  Lexicon lexicon;
  LoadWordNetVerbFrames(
      "arrest v 4 3 @ ~ + 4 3 01215155 01131491 01505976 01859604  \n"
      "rest v 2 1 @ 2 1 00014742 02684924  \n"
      "study v 2 1 @ 2 2 00644601 00607405  \n",
      "01215155 41 v 01 arrest 0 001 + 00003 n 0101 02 + 08 00 + 09 00 | take into custody  \n"
      "00014742 29 v 02 rest 0 breathe 0 000 01 + 02 00 | not move  \n"
      "00644601 31 v 01 study 0 000 02 + 08 00 + 02 01 | consider in detail  \n",
      lexicon);
  EXPECT_EQ(lexicon.transitiveVerbs, std::set<std::string>{"arrest"});
  // A する noun glossed by such a verb governs を; EDICT's own vi wins.
  LoadWordNetIndex("arrest v 1 0 1 0 01215155  \nrest v 1 0 1 0 00014742  \n", 'v', lexicon);
  LoadWordNetIndex("arrest n 1 0 1 0 00003  \nrest n 1 0 1 0 00004  \n", 'n', lexicon);
  EXPECT_EQ(Readings("逮捕 [たいほ] /(n,vs) arrest/(P)/", "arrest", lexicon, false),
            (std::vector<std::string>{"逮捕10", "を逮捕S930"}));
  EXPECT_EQ(Readings("休息 [きゅうそく] /(n,vs) rest/(P)/", "rest", lexicon, false),
            (std::vector<std::string>{"休息10", "休息S930"}));
  EXPECT_EQ(Readings("捕り物 [とりもの] /(n,vs,vi) arrest/", "arrest", lexicon, false),
            (std::vector<std::string>{"捕り物10", "捕り物S930"}));
}

TEST(EdictInversionTest, CuratedKeysKeepGeneratedReadingsOfOtherClassesOnly) {
  CoreGroups core;
  CollectSourceGroups(
      "# comment\n"
      "dream\tを夢見x130\n"             // a verb
      "kind\t親切53\n"                  // an adjective
      "well\t元気に60\t上手に30-60\n"  // an adverb: keeps its key to itself
      "her\t彼女21\t彼女の5x+1x+80\n"  // a closed class
      "go on\t続k130\n"                 // a phrase key
      "do\tをS130\tONES best=()の最善を尽くs130\n",  // a pattern beside the verb
      core);
  EXPECT_EQ(core["dream"], (std::set<int>{3}));
  EXPECT_EQ(core["well"], (std::set<int>{6}));
  EXPECT_EQ(core["do"], (std::set<int>{0, 3}));

  // Weights stand for WordNet's use of the word in the reading's class.
  auto reading = [](const char* key, const char* alternative, int group, double weight, double score = 1.0) {
    return Candidate{key, alternative, group, score, "", weight};
  };
  CollectSourceGroups("move\tを動かs930\n", core);
  const std::vector<Candidate> candidates = {
      // dream: noun 45, verb 26 uses; the best noun only.
      reading("dream", "夢10", 1, 45, 2.0), reading("dream", "夢想10", 1, 45), reading("dream", "夢見x930", 3, 26),
      // kind: noun as common as the adjective.
      reading("kind", "種類10", 1, 40), reading("kind", "優しい50", 5, 40),
      // move: a noun 12 times against 280 as a verb.
      reading("move", "動き10", 1, 12), reading("move", "を動かs930", 3, 280),
      reading("well", "井戸10", 1, 50), reading("her", "彼女10", 1, 50), reading("go on", "続行10", 1, 50),
      reading("do", "行事10", 1, 50), reading("dog", "犬10", 1, 50),
  };
  RenderStatistics stats;
  const auto lines = Lines(RenderBesideCore(candidates, core, "# header\n", {}, stats));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "dream\t夢10");
  EXPECT_EQ(lines[1], "kind\t種類10");
  EXPECT_EQ(stats.headwords, 2);

  // The reviewed list keeps a rarer class when it names the reading with its
  // part (the noun 動き of "move"); a reading named without a part, or of
  // the curated class, does not count.
  std::vector<std::string> errors;
  const PreferredReadings preferred = ParsePreferredReadings(
      "move\t動き\tnoun\nwell\t井戸\nkind\t優しい\tadjective\n", errors);
  ASSERT_TRUE(errors.empty());
  std::vector<Candidate> withLists = candidates;
  for (Candidate& c : withLists) c.japanese = c.alternative.substr(0, c.alternative.find_first_of("0123456789"));
  RenderOptions options;
  options.preferred = &preferred;
  const auto listed = Lines(RenderBesideCore(withLists, core, "# header\n", options, stats));
  EXPECT_EQ(listed, (std::vector<std::string>{"dream\t夢10", "kind\t種類10", "move\t動き10"}));
}

}  // namespace
}  // namespace kotobi::dictgen

namespace kotobi::dictgen {
namespace {

TEST(EdictInversionTest, InflectedKeysThatHideTheirBaseAreDropped) {
  Lexicon lexicon;
  lexicon.partsOfSpeech["glasses"]['n'] = 8;  // a lemma of its own
  auto noun = [](const char* key, const char* japanese) {
    return Candidate{key, std::string(japanese) + "10", 1, 1.0, japanese};
  };
  auto verb = [](const char* key, const char* japanese) {
    return Candidate{key, std::string(japanese) + "930", 3, 1.0, japanese};
  };
  std::vector<Candidate> candidates = {
      noun("year", "年"),      noun("years", "春秋"),   noun("glass", "ガラス"),
      noun("glasses", "眼鏡"), verb("make", "を作r"),   noun("making", "作り"),
      verb("run", "走r"),      noun("running", "競走"), verb("read", "を読m"),
      noun("reading", "読書"), noun("boxes", "箱類"),   noun("cities", "諸都市"),
      noun("class", "組"),     noun("stopped", "停止"),
  };
  // "box" and "city" come from the curated sources.
  EXPECT_EQ(DropShadowingInflections(candidates, {"box", "city", "stop"}, lexicon), 6);
  std::vector<std::string> kept;
  for (const auto& c : candidates) kept.push_back(c.key);
  // "reading" stays: the suffix analysis still tries "read" after finding it.
  EXPECT_EQ(kept, (std::vector<std::string>{"year", "glass", "glasses", "make", "run", "read",
                                            "reading", "class"}));
}

}  // namespace
}  // namespace kotobi::dictgen

namespace kotobi::dictgen {
namespace {

TEST(EdictInversionTest, WordNetWeightsCountTaggedUses) {
  Lexicon lexicon;
  // index lines: lemma pos synset_cnt p_cnt [ptr...] sense_cnt tagsense_cnt offsets
  LoadWordNetIndex("  1 licence header line\ntrain n 2 1 @ 2 1 04468005 08428485  \n", 'n',
                   lexicon);
  LoadWordNetIndex("train v 2 1 @ 2 2 01080366 00603298  \n", 'v', lexicon);
  LoadWordNetCounts(
      "train%1:06:00:: 1 12\ntrain%1:14:00:: 2 3\ntrain%2:41:00:: 1 20\n"
      "unknown%1:06:00:: 1 50\ntrain%4:02:00:: 1 7\nbroken line\n",
      lexicon);
  EXPECT_EQ(lexicon.PartWeight("train", 'n'), 16);
  EXPECT_EQ(lexicon.PartWeight("train", 'v'), 21);
  EXPECT_EQ(lexicon.PartWeight("train", 'r'), 0);  // not an adverb in the index
  EXPECT_FALSE(lexicon.IsPart("unknown", 'n'));
}

}  // namespace
}  // namespace kotobi::dictgen

// The curated English grammar core (data/en/*.txt): it must build into a
// valid dictionary, hold the exact entries the English rules compare with,
// keep its verb redirects reachable, and read as the rules expect through
// the real lookup and inflection code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary_tool.h"
#include "dictionary/lookup.h"
#include "english/english_analysis.h"
#include "english/english_front_end.h"
#include "frame/file_io.h"
#include "frame/tokenizer.h"
#include "japanese/conjugation.h"
#include "tests/test_support.h"

#ifdef KOTOBI_SOURCE_DIR

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

struct Core {
  std::vector<std::string> files;
  std::vector<SourceEntry> entries;
  ToolReport report;
  std::string image;
  // Every alternative of each key, in source order over all files.
  std::map<std::string, std::vector<std::string>> alternatives;
};

// The core sources, parsed and built once for the whole suite.
const Core& LoadCore() {
  static const Core core = [] {
    Core c;
    const std::filesystem::path dir = std::filesystem::path(KOTOBI_SOURCE_DIR) / "data" / "en";
    if (std::filesystem::is_directory(dir)) {
      for (const auto& item : std::filesystem::directory_iterator(dir))
        if (item.path().extension() == ".txt") c.files.push_back(item.path().string());
    }
    std::sort(c.files.begin(), c.files.end());
    for (const std::string& file : c.files) {
      std::string text, error;
      if (!ReadWholeFile(file, text, error)) c.report.errors.push_back(file + ": " + error);
      ParseDictionarySource(text, file, c.entries, c.report);
    }
    if (c.report.errors.empty()) c.image = BuildDictionaryImage(c.entries, false, c.report);
    for (const SourceEntry& e : c.entries)
      for (const u16& a : e.alternatives) c.alternatives[U8(e.key)].push_back(U8(a));
    return c;
  }();
  return core;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The class code of a plain alternative (its last two characters), -1 when
// it does not end in two digits.
int ClassOf(const std::string& a) {
  if (a.size() < 2 || !IsDigit(a[a.size() - 1]) || !IsDigit(a[a.size() - 2])) return -1;
  return std::stoi(a.substr(a.size() - 2));
}

// The Japanese of a plain alternative: without its class code, its form
// digit (verbs) and its run of condition groups ("1x+", "30-").
u16 JapaneseOf(const std::string& a) {
  u16 j = U16(a);
  if (j.size() < 2) return j;
  const int cls = ClassOf(a);
  j.resize(j.size() - 2);
  if (cls / 10 == 3 && !j.empty() && j.back() >= u'0' && j.back() <= u'9') j.pop_back();
  while (j.size() > 2 && (j.back() == u'+' || j.back() == u'-')) j.resize(j.size() - 3);
  return j;
}

TEST(EnglishCoreTest, SourcesBuildIntoAValidDictionary) {
  const Core& core = LoadCore();
  ASSERT_FALSE(core.files.empty()) << "no data/en/*.txt found";
  EXPECT_TRUE(core.report.errors.empty()) << core.report.errors.front();
  EXPECT_TRUE(core.report.warnings.empty()) << core.report.warnings.front();
  ASSERT_FALSE(core.image.empty());
  const DictionaryCheck check = CheckDictionaryImage(core.image);
  EXPECT_TRUE(check.problems.empty()) << check.problems.front();
  EXPECT_EQ(check.keyEncoding, 0);  // keys as written: "I", "Mr.", "New York" must match tokens
}

// Entries whose exact text a rule compares with, or whose class, tag or
// form digit a rule tests. `last`: the alternative must be the key's last
// one (the reading kept when no rule decides between same-span readings).
TEST(EnglishCoreTest, ContractEntries) {
  struct Case {
    const char* key;
    const char* alternative;
    bool last = false;
  };
  const Case cases[] = {
      // Punctuation: "," exactly, end marks class 2, "？" for the question rule.
      {",", ",00"}, {".", "。02"}, {"?", "？02"}, {"!", "！02"}, {"'s", "の65"},
      // Determiners and pronouns.
      {"a", "8080"}, {"an", "8080"}, {"the", "8080"}, {"my", "私の80"}, {"his", "彼の80"},
      {"her", "彼女の5x+1x+80"}, {"her", "彼女21"}, {"this", "これ10"}, {"that", "あれ10"},
      {"I", "私20"}, {"you", "あなた20"}, {"he", "彼20"}, {"she", "彼女20"}, {"it", "それ20"},
      {"we", "私達20"}, {"they", "彼ら20"}, {"me", "私21"}, {"him", "彼21"}, {"us", "私達21"},
      {"them", "彼ら21"}, {"nobody", "誰も??(否定)11"}, {"nothing", "何も??(否定)10"},
      // be: class 31 with digits 1 and 2; "been" a verb with the participle digit.
      {"be", "であr131"}, {"am", "であr131"}, {"is", "であr131"}, {"are", "であr131"},
      {"was", "であr231"}, {"were", "であr231"}, {"been", "であr430"}, {"being", "であr35"},
      // have and do: verbs (30), never auxiliaries.
      {"have", "を持t130"}, {"has", "を持t130"}, {"had", "を持t230"}, {"do", "をS130"},
      {"did", "=do230"}, {"done", "=do430"},
      // Modals (40); negative modals have their own keys.
      {"can", "ことができる40", true}, {"could", "ことができた40"}, {"cannot", "ことができない40"},
      {"must", "%7なければならない40"}, {"won't", "%7ない40"}, {"have to", "%7なければならない40"},
      {"must not", "%5はいけない40"},
      // Conjunctions, wh-words, prepositions.
      {"and", "そして90"}, {"or", "または90"}, {"because", "ので｜のために93"}, {"when", "時93"},
      {"what", "何28"}, {"who", "誰28"}, {"of", "の70"}, {"to", "こと73"}, {"to", "に70", true},
      {"than", "より70"}, {"such as", "のような70"}, {"in order to", "%3ために74"},
      // Negation and the adverbs the rules test.
      {"not", "(否定)60"}, {"never", "決して(否定)60"}, {"seldom", "めったに(否定)60"},
      {"no", "(否定)55"}, {"please", "どうか60"}, {"ago", "前65"}, {"very", "とても61"},
      {"more", "もっと60"}, {"better", "より良い50"},
      // Irregular verbs: odd digits on the base, redirects with the form digit.
      {"go", "行K130"}, {"went", "=go230"}, {"gone", "=go430"}, {"come", "来x530"},
      {"came", "=come230"}, {"put", "を置k730"}, {"made", "=make630"}, {"said", "=say630"},
      {"found", "=find630", true}, {"saw", "=see230", true}, {"let", "をさせx730"},
      {"know", "を?T?w?Q知っていx130"}, {"think", "と?T思w130"}, {"say", "と?T言w130"},
      {"teach", "を?y教えx130"}, {"call", "と?n呼b930", true}, {"order", "?lように命じx930", true},
      {"enjoy", "ING=%3のを楽しm930"}, {"enjoy", "を楽しm930", true},
      {"dying", "死n35"}, {"lying", "横になr35"}, {"tying", "を結b35"},
      // Numbers, dates, titles, measures.
      {"one", "一56"}, {"twenty-one", "二十一56"}, {"hundred", "百57"}, {"million", "百万57"},
      {"January", "1月16"}, {"May", "5月16"}, {"Dec.", "12月16"}, {"Monday", "月曜日14"},
      {"Mr.", "さん89"}, {"Dr.", "博士89"}, {"year", "?u年14"}, {"month", "?uか月間14"},
      {"hour", "?u時間14"}, {"today", "今日14"},
      // Names and places; "Japan" is never retried in lower case.
      {"Japan", "日本15"}, {"Tom", "トム19"}, {"New York", "ニューヨーク15"},
      // Readings after "be" and irregular plurals.
      {"able to", "BE#%3ことができx"}, {"going to", "BE#%3つもりであr30+40"},
      {"afraid of", "BE#を恐れx930"}, {"men", "男たち11"}, {"children", "子供たち11"},
  };
  const Core& core = LoadCore();
  for (const Case& k : cases) {
    const auto found = core.alternatives.find(k.key);
    ASSERT_NE(found, core.alternatives.end()) << "missing key " << k.key;
    const std::vector<std::string>& alts = found->second;
    EXPECT_NE(std::find(alts.begin(), alts.end(), k.alternative), alts.end())
        << k.key << " lacks " << k.alternative;
    if (k.last) {
      EXPECT_EQ(alts.back(), k.alternative) << k.key << ": not the default reading";
    }
  }
}

// A redirect with a verb code takes only the target's verb readings with an
// odd digit, and a redirected past form also finds the target's phrase
// entries ("went on" -> "go on"): every verb reading of a redirect target,
// its phrase keys included, must carry 1, 3, 5 or 7.
TEST(EnglishCoreTest, RedirectTargetsCarryOddFormDigits) {
  const Core& core = LoadCore();
  std::set<std::string> targets;
  for (const auto& [key, alts] : core.alternatives) {
    for (const std::string& a : alts) {
      if (a.empty() || a[0] != '=') continue;
      ASSERT_GE(a.size(), 5u) << key << " " << a;
      ASSERT_EQ(a.substr(a.size() - 2), "30") << key << " " << a;
      const char digit = a[a.size() - 3];
      EXPECT_NE(std::string("246").find(digit), std::string::npos) << key << " " << a;
      const std::string target = a.substr(1, a.size() - 4);
      const auto base = core.alternatives.find(target);
      ASSERT_NE(base, core.alternatives.end()) << key << " redirects to a missing " << target;
      EXPECT_TRUE(std::any_of(base->second.begin(), base->second.end(), [](const std::string& b) {
        return b.size() > 3 && b[0] != '=' && b.substr(b.size() - 2) == "30" &&
               std::string("1357").find(b[b.size() - 3]) != std::string::npos;
      })) << key << ": " << target << " has no odd-digit verb reading";
      targets.insert(target);
    }
  }
  EXPECT_GT(targets.size(), 100u);
  for (const auto& [key, alts] : core.alternatives) {
    const std::string head = key.substr(0, key.find(' '));
    if (targets.count(head) == 0) continue;
    for (const std::string& a : alts) {
      if (a.size() < 4 || a[0] == '=' || a.rfind("BE#", 0) == 0 || a.substr(a.size() - 2) != "30" ||
          !IsDigit(a[a.size() - 3]))
        continue;
      EXPECT_NE(std::string("1357").find(a[a.size() - 3]), std::string::npos)
          << key << " " << a << ": a redirect to " << head << " would not find it";
    }
  }
}

// The shapes the rules rely on, over every alternative of the core.
TEST(EnglishCoreTest, AlternativesHaveTheShapesTheRulesRead) {
  const Core& core = LoadCore();
  const u16view rows = u"kKstnmrwgdbSx";
  for (const auto& [key, alts] : core.alternatives) {
    const bool toKey = key.size() > 3 && key.substr(key.size() - 3) == " to";
    for (const std::string& a : alts) {
      const std::string where = key + " " + a;
      if (a[0] == '=') continue;  // redirects: checked above
      if (a.rfind("BE#", 0) == 0) {
        // Before "to" the reading ends in a stem and row letter (the tense of
        // "be" is appended), or in conditions + "40"; otherwise in a verb code.
        const u16 j = U16(a);
        if (toKey) {
          EXPECT_TRUE(rows.find(j.back()) != u16view::npos || a.substr(a.size() - 3) == "+40") << where;
        } else {
          EXPECT_EQ(a.substr(a.size() - 2), "30") << where;
        }
        continue;
      }
      const int cls = ClassOf(a);
      ASSERT_GE(cls, 0) << where << ": no class code";
      if (a == "8080") continue;
      // The Japanese proper: after a pattern's "=" or a context mark.
      const size_t mark = a.find_first_of("=#<>");
      const std::string reading = mark == std::string::npos ? a : a.substr(a.find_last_of("=#<>") + 1);
      const u16 j = JapaneseOf(reading);
      const u16 slot = j.substr(j.find(u'/') == u16::npos ? 0 : j.find(u'/') + 1);
      if (cls == 30 && IsDigit(reading[reading.size() - 3])) {
        // Stem + row letter (+ an intransitive variant in parentheses).
        u16 stem = slot;
        if (!stem.empty() && stem.back() == u')') stem = stem.substr(0, stem.find(u'('));
        ASSERT_FALSE(stem.empty()) << where;
        EXPECT_NE(rows.find(stem.back()), u16view::npos) << where << ": no row letter";
        EXPECT_NE(reading[reading.size() - 3], '0') << where;
      }
      // Marks the cleanup deletes or the lookup reads must not be text.
      if (mark == std::string::npos) {
        EXPECT_EQ(j.find_first_of(u"!&=#<>+"), u16::npos) << where;
      }
      if (cls == 50) {
        EXPECT_TRUE(!j.empty() && j.back() == u'い') << where << ": class 50 must end in い";
      }
      if (cls == 52 || cls == 53) {
        EXPECT_TRUE(j.empty() || (j.back() != u'の' && j.back() != u'な')) << where;
      }
      if (cls == 16 && !j.empty() && j.back() == u'月') {
        // Months: ASCII digits before 月 (the date rules read them).
        EXPECT_TRUE(j.size() >= 2 && std::all_of(j.begin(), j.end() - 1, [](char16_t c) {
          return c >= u'0' && c <= u'9';
        })) << where;
      } else if (cls / 10 == 1 && key.find(' ') == std::string::npos) {
        // No other noun may end in 月: next to a number it would read as a
        // month ("3 months" as a date). Phrase keys (last month) never
        // stand next to a number.
        EXPECT_TRUE(j.empty() || j.back() != u'月') << where;
      }
      if (!j.empty() && j.size() >= 2 && j[0] == u'?' && cls / 10 == 1) {
        // Tags on nouns: only the counter tag, and it comes first.
        EXPECT_EQ(j[1], u'u') << where;
      }
    }
  }
}

// The core read through the real lookup and the English inflection code:
// flags from the form digits, redirects, phrases found through redirects,
// readings after "be", patterns.
class EnglishCoreLookupTest : public ::testing::Test, protected testing::LookupFixture {
 protected:
  void SetUp() override {
    const Core& core = LoadCore();
    ASSERT_FALSE(core.image.empty());
    ASSERT_GE(files.OpenDictionaryImage(0, u"core", core.image), 0);
    c.inflection = &rules;
  }
  // Looks up every token of the sentence with the suffix analysis; the
  // readings of the span first..end as "class Japanese flags", joined by " | ".
  std::string Readings(const std::string& sentence, int first, int end) {
    s.CurrentLanguage = kEnglish;
    Tokenize(s, U16(sentence));
    s.LastWord = 0;
    s.RangeStart = 0;
    s.RangeEnd = 0;
    for (int16_t t = 0; t < s.LastToken; ++t) {
      c.RedirectWord.clear();
      AnalyzeEnglishSuffixes(c, s.SourceTokens[t], t);
    }
    return Span(first, end);
  }

  // The readings of first..end as "class Japanese flags", joined by " | ".
  std::string Span(int first, int end) const {
    std::string out;
    for (int i = 0; i < s.LastWord; ++i) {
      const Word& w = s.Words[i];
      if (w.WordFirst != first || w.WordEnd != end) continue;
      if (!out.empty()) out += " | ";
      out += std::to_string(w.WordClass) + " " + U8(w.WordJapanese) + " " + std::to_string(w.WordFlags);
    }
    return out;
  }

  // The whole token scan, then the be-phrases across an inverted subject.
  void ScanQuestion(const std::string& sentence) {
    s.CurrentLanguage = kEnglish;
    EnglishTokenScan(c, U16(sentence));
    BePhraseAfterInvertedSubject(c);
  }

  // How many readings lie inside first..end.
  int ReadingsInside(int first, int end) const {
    int n = 0;
    for (int i = 0; i < s.LastWord; ++i)
      if (s.Words[i].WordFirst >= first && s.Words[i].WordEnd <= end) ++n;
    return n;
  }

  LookupContext& c = lookup;
  EnglishInflectionRules rules;
};

TEST_F(EnglishCoreLookupTest, VerbFormsAndRedirects) {
  struct Case {
    const char* sentence;
    int first, end;
    const char* readings;
  };
  const Case cases[] = {
      // Past and participle through redirects; flags = the redirect's digit.
      {"I went home", 1, 2, "30 行K 2"},
      {"he has gone", 2, 3, "30 行K 4"},
      {"they came", 1, 2, "30 来x 2"},
      {"he made it", 1, 2, "30 を?h作r 6"},
      {"I did it", 1, 2, "30 をS 2"},
      // Regular forms of an irregular base: the -s and -ing analysis need the
      // odd digit of the base.
      {"he goes", 1, 2, "30 行K 8"},
      {"going", 0, 1, "35 行K 0"},
      // be and have.
      {"he is", 1, 2, "31 であr 1"},
      {"they were", 1, 2, "31 であr 2"},
      {"it has been", 2, 3, "30 であr 4"},
      {"I had it", 1, 2, "30 を持t 2"},
      // "found" is find's past, but "founded" reads only as 設立.
      {"I found it", 1, 2, "30 を設立S 1 | 30 を?k?T見つけx 6"},
      {"they founded it", 1, 2, "30 を設立S 6"},
      // A する verb as the base of an irregular past (overheard = overhear's past).
      {"he overheard it", 1, 2, "30 を?k立ち聞きS 6"},
      // A redirect also finds the base's phrase entries and patterns.
      {"he went on", 1, 3, "30 続k 2"},
      {"she took a walk", 1, 4, "30 散歩S 2"},
      {"I gave up smoking", 1, 3, "30 %3のをやめx 2 | 30 を諦めx 2"},
      // A noun beside a redirect: the verb comes last (the default).
      {"I saw it", 1, 2, "10 のこぎり 0 | 30 を?k?T見x 2"},
      // Negated "want to"/"have to" as patterns of do/does/did (class 40).
      {"you do not have to go", 1, 5, "40 %7なくてもよい 0"},
      {"he did not want to go", 1, 5, "40 %2たくなかった 0"},
      // Modals, and nouns of the same spelling before them.
      {"I can swim", 1, 2, "10 缶 0 | 40 ことができる 0"},
      {"the can", 1, 2, "10 缶 0"},
  };
  for (const Case& k : cases) EXPECT_EQ(Readings(k.sentence, k.first, k.end), k.readings) << k.sentence;
}

// A phrase read after "be" keeps that reading when the subject stands
// between them in a question: a verb over the phrase alone, in be's tense,
// and the phrase's other readings (交じる for "interested") give way.
TEST_F(EnglishCoreLookupTest, PhrasesAfterAnInvertedBe) {
  struct Case {
    const char* sentence;
    int first, end;
    const char* readings;
  };
  const Case cases[] = {
      {"Are you interested in music ?", 2, 4, "30 に興味があr 1"},
      {"Were you interested in it ?", 2, 4, "30 に興味があr 2"},
      {"Are you tired ?", 2, 3, "30 疲れていx 1"},
      {"Is this made of wood ?", 2, 4, "30 で作られていx 1"},
      {"Is the boy afraid of dogs ?", 3, 5, "30 を恐れx 1"},
      {"Why is Tom afraid of dogs ?", 3, 5, "30 を恐れx 1"},
      // A "not" after the "be" or after the subject negates the phrase.
      {"Aren't you tired ?", 3, 4, "30 (否定)疲れていx 1"},
      {"Are you not interested in music ?", 3, 5, "30 (否定)に興味があr 1"},
      // A degree or time adverb may stand before the phrase; it keeps its own reading.
      {"Why are you so interested in music ?", 4, 6, "30 に興味があr 1"},
  };
  for (const Case& k : cases) {
    ScanQuestion(k.sentence);
    EXPECT_EQ(Span(k.first, k.end), k.readings) << k.sentence;
    EXPECT_EQ(ReadingsInside(k.first, k.end), 1) << k.sentence;
  }
}

// Where the order is not be, subject, phrase, question mark, or the phrase
// governs a verb ("going to"), the table is left as the scan made it.
TEST_F(EnglishCoreLookupTest, NoBePhraseWithoutInversion) {
  const char* const sentences[] = {
      "You are interested in music .",  // no question: the lookup itself reads it
      "Are you interested in music .",  // no question mark
      "Are you going to go ?",          // governs a verb
      "Are you threatening me ?",       // the progressive, whatever "threatening" reads after be
      "Do you like music ?",            // no be
      "Are the dogs in the garden ?",   // no be-phrase after the subject
      "?",                              // nothing but the mark
  };
  for (const char* sentence : sentences) {
    s.CurrentLanguage = kEnglish;
    EnglishTokenScan(c, U16(sentence));
    std::vector<std::string> before;
    for (int i = 0; i < s.LastWord; ++i) before.push_back(Span(s.Words[i].WordFirst, s.Words[i].WordEnd));
    BePhraseAfterInvertedSubject(c);
    std::vector<std::string> after;
    for (int i = 0; i < s.LastWord; ++i) after.push_back(Span(s.Words[i].WordFirst, s.Words[i].WordEnd));
    EXPECT_EQ(after, before) << sentence;
  }
}

TEST_F(EnglishCoreLookupTest, PhrasesAfterBeAndContextReadings) {
  struct Case {
    const char* sentence;
    int first, end;
    const char* readings;
  };
  const Case cases[] = {
      // "be ... to" readings act as modals and carry the tense of "be".
      {"I am going to go", 1, 4, "40 %3つもりである 0"},
      {"I was able to go", 1, 4, "40 %3ことができた 0"},
      {"I was not able to go", 1, 5, "40 %3ことができなかった 0"},
      // Otherwise the form of "be" gives the verb's digit.
      {"I was afraid of dogs", 1, 4, "30 を恐れx 2"},
      // Context readings: "when" before a question mark, "no" before a comma.
      {"when did you come ?", 0, 1, "93 時 0 | 28 いつ 0"},
      {"when you come", 0, 1, "93 時 0"},
      {"no , I do not", 0, 1, "55 (否定) 0 | 60 いいえ 0"},
      {"from Tokyo to Osaka", 2, 3, "72 まで 0 | 73 こと 0 | 70 に 0"},
      // Numbers and dates.
      {"twenty-one", 0, 1, "56 二十一 0"},
      {"in May .", 1, 2, "16 5月 0"},
      {"you may go .", 1, 2, "40 かもしれない 0"},
  };
  for (const Case& k : cases) EXPECT_EQ(Readings(k.sentence, k.first, k.end), k.readings) << k.sentence;
}

}  // namespace
}  // namespace kotobi

#endif  // KOTOBI_SOURCE_DIR

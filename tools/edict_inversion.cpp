/*
 * Turns EDICT into generated dictionary source text. The lexicon loaders read WordNet index, data,
 * sense-count and exception files and KANJIDIC lines into one Lexicon. ParseEdictLine splits each
 * EDICT line into senses, and InvertEntry turns each sense's English glosses into scored
 * Candidates keyed by the English word. IrregularFormCandidates adds irregular verb forms and
 * plurals, and DropShadowingInflections removes keys that the suffix analysis would reach anyway.
 * RenderSource and RenderBesideCore merge, rank and print one tab-separated line per key. The
 * lexicon must be loaded before inversion, because weights, noun classes and transitivity come
 * from it; an empty lexicon switches the WordNet checks off.
 */
#include "tools/edict_inversion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <unordered_set>

#include "frame/cp932.h"
#include "frame/text.h"

namespace kotobi::dictgen {

namespace {

// --- small text helpers -----------------------------------------------------

std::vector<std::string_view> SplitView(std::string_view text, char separator) {
  // Always returns at least one part. An empty text gives one empty part, "a,,b" gives "a", "" and
  // "b", and a trailing separator gives a trailing empty part.
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Blanks and tabs go at both ends; CR and LF are also stripped at the end.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

template <class Each>
void ForEachLine(std::string_view text, Each each) {
  // Splits on LF and drops one trailing CR per line. Empty lines in the middle are passed on, but
  // a final LF yields no extra empty line.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line);
    start = end + 1;
  }
}

// Runs of blanks yield no empty words. Tabs are not separators here.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (auto part : SplitView(text, ' '))
    if (!part.empty()) words.push_back(part);
  return words;
}

// The UTF-8 characters of a text, each as its own string.
std::vector<std::string> Characters(std::string_view text) {
  // The lead byte sets the length, e.g. 0xE3 for あ gives 3. A stray continuation byte counts as a
  // two-byte lead, and a sequence cut off at the end keeps only the bytes that remain.
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    length = std::min(length, text.size() - i);
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

char32_t CodePoint(std::string_view c) {
  // Only the first UTF-16 unit is returned, so a character outside the BMP yields its high
  // surrogate. An empty text yields 0.
  const std::u16string u = Utf8ToUtf16(c);
  return u.empty() ? 0 : static_cast<char32_t>(u[0]);
}

// The CJK Unified Ideographs block plus U+3005 and U+3006. KanjiCost skips 々 on its own.
bool IsKanji(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005 || c == 0x3006; }
bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x3096; }
// Includes U+30FC, the long-vowel mark, so words such as ツアー count as all katakana.
bool IsKatakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }

// A Japanese text the dictionary can hold and the rules can read: kanji and
// kana only, every character with a code page 932 form.
bool UsableJapanese(std::string_view text) {
  // Every UTF-16 unit must be kanji or kana and have a code page 932 form. Punctuation, Latin
  // letters and empty text are refused.
  if (text.empty()) return false;
  const std::u16string u = Utf8ToUtf16(text);
  const Cp932& table = Cp932::Get();
  for (char16_t c : u) {
    if (!(IsKanji(c) || IsHiragana(c) || IsKatakana(c))) return false;
    if (!table.Encodable(c)) return false;
  }
  return true;
}

bool AllKatakana(std::string_view text) {
  const std::u16string u = Utf8ToUtf16(text);
  // Empty text is not katakana, so a candidate with no Japanese never counts as a loanword in
  // RenderSource.
  if (u.empty()) return false;
  return std::all_of(u.begin(), u.end(), [](char16_t c) { return IsKatakana(c); });
}

bool IsAsciiWord(std::string_view word) {
  // Takes 1 to 30 bytes with an ASCII letter at both ends and only letters, '-' or '\'' between.
  // "don't" passes; "x-" and "3d" do not.
  if (word.empty() || word.size() > 30) return false;
  if (!std::isalpha(static_cast<unsigned char>(word.front()))) return false;
  if (!std::isalpha(static_cast<unsigned char>(word.back()))) return false;
  return std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '\'';
  });
}

bool StartsWithLower(std::string_view word) {
  // ASCII only: a non-ASCII first byte counts as not lower case.
  return !word.empty() && word.front() >= 'a' && word.front() <= 'z';
}

std::string Lower(std::string_view s) {
  // Only ASCII letters change; multi-byte UTF-8 passes through untouched.
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Underscores(std::string_view s) {
  // WordNet writes multi-word lemmas with underscores; keys use blanks.
  std::string out(s);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

// --- EDICT tags ---------------------------------------------------------------

bool IsPosTag(std::string_view tag) {
  // Besides the fixed set, any tag starting with 'v' and a digit 1 to 5 counts, which covers v5k-s
  // and v1-s.
  static const std::unordered_set<std::string_view> kTags = {
      "n",        "n-adv",  "n-t",    "n-suf", "n-pref", "n-pr",    "adj-i",     "adj-ix",
      "adj-na",   "adj-no", "adj-pn", "adj-t", "adj-f",  "adj-ku",  "adj-shiku", "adj-nari",
      "adj-kari", "adv",    "adv-to", "aux",   "aux-v",  "aux-adj", "conj",      "cop",
      "cop-da",   "ctr",    "exp",    "int",   "num",    "pn",      "pref",      "prt",
      "suf",      "unc",    "vi",     "vt",    "vk",     "vn",      "vr",        "vs",
      "vs-c",     "vs-i",   "vs-s",   "vz",    "iv",     "v-unspec"};
  if (kTags.count(tag)) return true;
  return tag.size() >= 2 && tag[0] == 'v' && tag[1] >= '1' && tag[1] <= '5';
}

bool AllPosTags(std::string_view group) {
  // Every comma-separated part must be a part-of-speech tag. "vt,n" passes, but "n,uk" does not,
  // and ParseEdictLine then files the whole group as usage tags.
  for (auto part : SplitView(group, ','))
    if (!IsPosTag(TrimView(part))) return false;
  return true;
}

bool IsNumber(std::string_view s) {
  // An empty text is not a number.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Has(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Penalty of a sense's usage and field tags. Unknown tags are qualifiers
// such as "(plant)": a narrower sense, a small penalty.
double TagPenalty(const std::vector<std::string>& tags, bool computing) {
  // The tag penalties are summed. Numbered tags cost nothing, unknown tags 0.5 each, and "comp" is
  // free in computing mode. For example, {"arch", "plant"} gives 4.0 + 0.5 = 4.5.
  static const std::unordered_map<std::string_view, double> kPenalty = {
      {"uk", 0.0},      {"P", 0.0},       {"on-mim", 0.0}, {"arch", 4.0},   {"obs", 4.0},
      {"obsc", 4.0},    {"rare", 2.5},    {"ok", 3.0},     {"oK", 3.0},     {"ik", 2.0},
      {"iK", 2.0},      {"io", 1.0},      {"X", 6.0},      {"vulg", 5.0},   {"sl", 2.0},
      {"derog", 2.0},   {"col", 0.7},     {"male", 0.5},   {"fem", 0.5},    {"hon", 0.8},
      {"hum", 0.8},     {"pol", 0.3},     {"abbr", 1.5},   {"joc", 1.0},    {"id", 1.0},
      {"yoji", 2.0},    {"poet", 2.0},    {"chn", 1.0},    {"sens", 1.5},   {"proverb", 3.0},
      {"m-sl", 2.0},    {"ateji", 1.0},   {"gikun", 0.5},  {"ek", 1.0},     {"uK", 0.5},
      {"comp", 1.5},    {"math", 1.5},    {"ling", 1.5},   {"med", 1.5},    {"Buddh", 1.5},
      {"physics", 1.5}, {"chem", 1.5},    {"biol", 1.5},   {"bot", 1.0},    {"zool", 1.0},
      {"law", 1.5},     {"MA", 2.0},      {"baseb", 1.5},  {"sumo", 1.5},   {"mahj", 2.0},
      {"shogi", 2.0},   {"Shinto", 1.5},  {"mil", 1.0},    {"geol", 1.5},   {"anat", 1.0},
      {"econ", 1.0},    {"bus", 1.0},     {"engr", 1.5},   {"finc", 1.0},   {"food", 0.3},
      {"sports", 0.5},  {"astron", 1.0},  {"gramm", 1.5},  {"archit", 1.0}, {"music", 0.7},
      {"ksb", 2.0},     {"ktb", 2.0},     {"kyb", 2.0},    {"osb", 2.0},    {"hob", 2.0},
      {"thb", 2.0},     {"tsb", 2.0},     {"kyu", 2.0},    {"rkb", 2.0},    {"nab", 2.0},
      {"tsug", 2.0},    {"Christn", 1.0}, {"net-sl", 2.0}, {"exp", 0.0}};
  double penalty = 0.0;
  for (const auto& tag : tags) {
    if (computing && tag == "comp") continue;
    const auto it = kPenalty.find(tag);
    if (it != kPenalty.end()) {
      penalty += it->second;
    } else if (!IsNumber(tag)) {
      penalty += 0.5;
    }
  }
  return penalty;
}

// --- English side -------------------------------------------------------------

// Closed-class words: the curated core owns them; EDICT glosses them with
// unrelated nouns (is, it, can, will).
bool IsClosedClassWord(std::string_view word) {
  static const std::unordered_set<std::string_view> kWords = {
      "a",        "an",      "the",        "i",       "me",        "my",         "mine",
      "you",      "your",    "yours",      "he",      "him",       "his",        "she",
      "her",      "hers",    "it",         "its",     "we",        "us",         "our",
      "ours",     "they",    "them",       "their",   "theirs",    "this",       "that",
      "these",    "those",   "is",         "am",      "are",       "was",        "were",
      "be",       "been",    "being",      "have",    "has",       "had",        "do",
      "does",     "did",     "done",       "can",     "could",     "will",       "would",
      "shall",    "should",  "may",        "might",   "must",      "not",        "no",
      "yes",      "and",     "or",         "but",     "nor",       "if",         "of",
      "to",       "in",      "on",         "at",      "by",        "for",        "with",
      "from",     "as",      "so",         "than",    "then",      "there",      "here",
      "what",     "which",   "who",        "whom",    "whose",     "when",       "where",
      "why",      "how",     "all",        "any",     "some",      "each",       "every",
      "both",     "either",  "neither",    "one",     "into",      "onto",       "upon",
      "about",    "s",       "t",          "ok",      "o",         "oh",         "myself",
      "yourself", "himself", "herself",    "itself",  "ourselves", "themselves", "something",
      "anything", "nothing", "everything", "someone", "anyone",    "everyone",   "somebody",
      "anybody",  "nobody",  "very",       "too",     "also",      "only",       "just",
      "not",      "etc",     "e",          "g",       "ie",        "eg",         "x",
      "up",       "out",     "off",        "over",    "down",      "let"};
  // Lowered first, so "It" and "IS" match too.
  return kWords.count(Lower(word)) > 0;
}

// Second words of phrasal verbs ("give up", "run away").
bool IsVerbParticle(std::string_view word) {
  // Matched exactly, without lowering; the callers pass words that were already checked to start
  // in lower case.
  static const std::unordered_set<std::string_view> kWords = {
      "up",    "down",  "out",   "off",     "on",       "in",    "away",  "back",
      "over",  "after", "into",  "through", "around",   "about", "along", "across",
      "ahead", "apart", "aside", "forward", "together", "with",  "for",   "from"};
  return kWords.count(word) > 0;
}

// Adjectives that take -er/-est: one syllable, or two ending in y, le, ow, er.
bool TakesComparison(const std::string& word, const Lexicon& lexicon) {
  // Counts vowel groups as syllables. "happy" has a and y, so 2, and ends in y, so true. "large"
  // has a and e, and the silent e brings it to 1, so true. "careful" has a, e and u, so 3 and
  // false. Words in the adjective exception list always pass.
  if (lexicon.comparedAdjectives.count(word)) return true;
  int syllables = 0;
  bool inVowel = false;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    const bool vowel =
        c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || (c == 'y' && i > 0);
    if (vowel && !inVowel) ++syllables;
    inVowel = vowel;
  }
  if (word.size() > 2 && word.back() == 'e' && word[word.size() - 2] != 'l' && syllables > 1)
    --syllables;  // silent e: "large", "late"
  if (syllables <= 1) return true;
  if (syllables == 2) {
    auto ends = [&word](std::string_view e) {
      return word.size() > e.size() && word.compare(word.size() - e.size(), e.size(), e) == 0;
    };
    return ends("y") || ends("le") || ends("ow") || ends("er");
  }
  return false;
}

// Drops every bracketed stretch of any of the three kinds, nested or not, and sets `stripped` when
// any opening bracket appears. A stray closer is dropped without ending anything, and blank runs
// are then collapsed. For example, "(computer) mouse" gives "mouse" with stripped true.
std::string StripParentheses(std::string_view gloss, bool& stripped) {
  std::string out;
  int depth = 0;
  stripped = false;
  for (char c : gloss) {
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
      stripped = true;
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      out.push_back(c);
    }
  }
  // Collapse blanks.
  std::string clean;
  for (char c : out) {
    if (c == ' ' && (clean.empty() || clean.back() == ' ')) continue;
    clean.push_back(c);
  }
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  return clean;
}

// Without KANJIDIC data each kanji costs a flat 0.2. With it, grades 1 to 6 cost 0.04 per grade, 8
// costs 0.4, and anything else or unlisted costs 1.0. Frequency rank adds rank/2500, capped at
// 1.0, or 0.5 when unlisted. A grade-2 kanji of rank 500 costs 0.08 + 0.2 = 0.28. Text longer than
// three characters, kana included, adds 0.15 per extra character.
double KanjiCost(std::string_view japanese, const Lexicon& lexicon) {
  double cost = 0.0;
  const bool haveKanjidic = !lexicon.kanjiGrade.empty() || !lexicon.kanjiFrequency.empty();
  const auto characters = Characters(japanese);
  for (const auto& c : characters) {
    if (!IsKanji(CodePoint(c)) || c == "々") continue;
    if (!haveKanjidic) {
      cost += 0.2;
      continue;
    }
    const auto grade = lexicon.kanjiGrade.find(c);
    const int g = grade == lexicon.kanjiGrade.end() ? 0 : grade->second;
    cost += g >= 1 && g <= 6 ? 0.04 * g : g == 8 ? 0.4 : 1.0;
    const auto frequency = lexicon.kanjiFrequency.find(c);
    cost += frequency == lexicon.kanjiFrequency.end()
                ? 0.5
                : 1.0 * std::min(frequency->second, 2500) / 2500.0;
  }
  const auto length = static_cast<double>(characters.size());
  if (length > 3) cost += 0.15 * (length - 3);
  return cost;
}

// Row letters by EDICT verb tag and the kana the dictionary form ends in.
struct VerbClass {
  // The EDICT tag that selects this row.
  std::string_view tag;
  char row;
  std::string_view ending;
};
// VerbStem takes the first row whose tag the sense carries, in this order. v5k and v5k-s share く
// but get different row letters.
constexpr VerbClass kVerbClasses[] = {
    {"v5k", 'k', "く"}, {"v5k-s", 'K', "く"}, {"v5g", 'g', "ぐ"}, {"v5s", 's', "す"},
    {"v5t", 't', "つ"}, {"v5n", 'n', "ぬ"},   {"v5b", 'b', "ぶ"}, {"v5m", 'm', "む"},
    {"v5r", 'r', "る"}, {"v5r-i", 'r', "る"}, {"v5u", 'w', "う"}, {"v5u-s", 'w', "う"},
    {"v1", 'x', "る"},  {"v1-s", 'x', "る"},
};

bool EndsWith(std::string_view s, std::string_view e) {
  return s.size() >= e.size() && s.substr(s.size() - e.size()) == e;
}

// Stem + row letter of a verb written `written` with the sense's tags;
// empty when it is not a verb this system can conjugate.
std::string VerbStem(const std::string& written, const std::vector<std::string>& pos) {
  // For example, 書く tagged v5k gives "書" plus 'k', that is "書k". When a tag matches but the ending
  // does not, the result is empty and later rows are not tried.
  for (const auto& vc : kVerbClasses) {
    if (!Has(pos, vc.tag)) continue;
    if (!EndsWith(written, vc.ending) || written.size() <= vc.ending.size()) return {};
    return written.substr(0, written.size() - vc.ending.size()) + vc.row;
  }
  if (Has(pos, "vk")) return written == "来る" ? "来x" : std::string();  // くる: no row of its own
  if (Has(pos, "vs-i") || Has(pos, "vs-s")) {
    // "する" is 6 bytes in UTF-8, so the written form needs something before it. 勉強する gives "勉強S".
    if (!EndsWith(written, "する") || written.size() <= 6) return {};
    return written.substr(0, written.size() - 6) + "S";
  }
  return {};
}

// Only the first character is checked, against the seven particle kana.
bool StartsWithParticleChar(std::string_view japanese) {
  const auto characters = Characters(japanese);
  if (characters.empty()) return false;
  const std::string& c = characters.front();
  return c == "を" || c == "が" || c == "に" || c == "と" || c == "へ" || c == "の" || c == "は";
}

// Flags summarising a sense's part-of-speech tags; ShapeOf fills them and InvertEntry chooses
// readings from them.
struct SenseShape {
  bool noun = false, temporal = false, adjI = false, adjNa = false, adjNo = false, adjPn = false,
       adverb = false, suru = false, transitive = false, intransitive = false;
};

// n-t sets both noun and temporal. Tags not named here leave every flag false.
SenseShape ShapeOf(const std::vector<std::string>& pos) {
  SenseShape s;
  for (const auto& p : pos) {
    if (p == "n" || p == "n-adv" || p == "n-pr") s.noun = true;
    if (p == "n-t") s.noun = s.temporal = true;
    if (p == "adj-i" || p == "adj-ix") s.adjI = true;
    if (p == "adj-na") s.adjNa = true;
    if (p == "adj-no") s.adjNo = true;
    if (p == "adj-pn") s.adjPn = true;
    if (p == "adv" || p == "adv-to") s.adverb = true;
    if (p == "vs") s.suru = true;
    if (p == "vt") s.transitive = true;
    if (p == "vi") s.intransitive = true;
  }
  return s;
}

// A capitalised key is looked up lower-cased, and keeps only WordNet classes 15 or 11, otherwise
// 19. For example, "Tom" with no class gives 19. A lower-case key takes its WordNet class,
// otherwise 14 for temporal senses and 10 for the rest.
int NounClassOf(const std::string& key, const SenseShape& shape, const Lexicon& lexicon) {
  const bool capital = !key.empty() && key.front() >= 'A' && key.front() <= 'Z';
  const auto it = lexicon.nounClass.find(capital ? Lower(key) : key);
  const int wordnet = it == lexicon.nounClass.end() ? 0 : it->second;
  if (capital) return wordnet == 15 || wordnet == 11 ? wordnet : 19;
  if (wordnet) return wordnet;
  return shape.temporal ? 14 : 10;
}

// Adjective-looking English words, for words WordNet does not know.
bool LooksAdjectival(std::string_view word) {
  // A crude suffix test; "ed" lets participles through as adjectives.
  for (std::string_view e :
       {"ous", "ful", "ive", "al", "ic", "able", "ible", "less", "ish", "ent", "ant", "ary", "ed"})
    if (EndsWith(word, e)) return true;
  return false;
}

}  // namespace

// --- Lexicon ------------------------------------------------------------------

bool Lexicon::IsPart(const std::string& word, char pos) const {
  // True only when WordNet listed the word in this part, whatever its count.
  const auto it = partsOfSpeech.find(word);
  return it != partsOfSpeech.end() && it->second.count(pos) > 0;
}

int Lexicon::PartWeight(const std::string& word, char pos) const {
  // 1 for a word present without sense counts, plus whatever LoadWordNetCounts added; 0 when
  // absent.
  const auto it = partsOfSpeech.find(word);
  if (it == partsOfSpeech.end()) return 0;
  const auto p = it->second.find(pos);
  return p == it->second.end() ? 0 : p->second;
}

void LoadWordNetIndex(std::string_view index, char pos, Lexicon& lexicon) {
  ForEachLine(index, [&](std::string_view line) {
    // WordNet's header lines begin with a blank and are skipped.
    if (line.empty() || line.front() == ' ') return;
    const auto f = Words(line);
    if (f.size() < 6) return;
    // Present in this part of speech; LoadWordNetCounts adds the uses.
    auto& weight = lexicon.partsOfSpeech[Underscores(f[0])][pos];
    // Taking the maximum keeps counts already added while marking the word present.
    weight = std::max(weight, 1);
  });
}

void LoadWordNetVerbFrames(std::string_view indexVerb, std::string_view dataVerb, Lexicon& lexicon) {
  // The commonest sense of each verb: the first synset offset of its index line.
  std::unordered_map<long, std::vector<std::string>> firstSenseOf;
  // In an index line f[2] is the synset count, and the last that many fields are the offsets,
  // commonest first.
  ForEachLine(indexVerb, [&](std::string_view line) {
    if (line.empty() || line.front() == ' ') return;
    const auto f = Words(line);
    if (f.size() < 6) return;
    const int synsetCount = std::atoi(std::string(f[2]).c_str());
    // The guard keeps the offset index inside the line.
    if (synsetCount < 1 || static_cast<size_t>(synsetCount) > f.size()) return;
    const long first = std::strtol(std::string(f[f.size() - static_cast<size_t>(synsetCount)]).c_str(), nullptr, 10);
    firstSenseOf[first].push_back(Underscores(f[0]));
  });
  // Frames with a direct object ("Somebody ----s something", "... somebody
  // something", "... something to somebody" ...) and the bare ones
  // ("Something ----s", "Somebody ----s").
  const std::set<int> withObject = {8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 30, 31};
  const std::set<int> withoutObject = {1, 2};
  ForEachLine(dataVerb, [&](std::string_view line) {
    if (line.empty() || line.front() == ' ') return;
    const auto f = Words(line);
    if (f.size() < 6) return;
    const auto lemmas = firstSenseOf.find(std::strtol(std::string(f[0]).c_str(), nullptr, 10));
    if (lemmas == firstSenseOf.end()) return;
    // A data line gives the offset, lexfile, type and a hexadecimal member count, then a word and
    // lex id for each member. Next comes the pointer count with four fields per pointer, then the
    // frame count with "+ frame member" triples.
    const long words = std::strtol(std::string(f[3]).c_str(), nullptr, 16);
    std::vector<std::string> members;
    size_t i = 4;
    for (long w = 0; w < words && i < f.size(); ++w, i += 2) {
      std::string word = Underscores(f[i]);
      const size_t paren = word.find('(');  // adjective markers such as "(a)"
      if (paren != std::string::npos) word.resize(paren);
      for (auto& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      members.push_back(std::move(word));
    }
    // A line cut short before the pointer count gives no frames.
    if (i >= f.size()) return;
    const long pointers = std::atol(std::string(f[i]).c_str());
    i += 1 + 4 * static_cast<size_t>(std::max(pointers, 0L));
    if (i >= f.size() || f[i] == "|") return;
    const long frames = std::atol(std::string(f[i]).c_str());
    ++i;
    // Frames per member word: w_num 0 stands for every member.
    std::vector<std::set<int>> frameSets(members.size());
    for (long k = 0; k < frames && i + 2 < f.size() && f[i] == "+"; ++k, i += 3) {
      const int frame = std::atoi(std::string(f[i + 1]).c_str());
      const long member = std::strtol(std::string(f[i + 2]).c_str(), nullptr, 16);
      for (size_t m = 0; m < members.size(); ++m)
        if (member == 0 || member == static_cast<long>(m) + 1) frameSets[m].insert(frame);
    }
    for (const auto& lemma : lemmas->second) {
      const auto at = std::find(members.begin(), members.end(), lemma);
      if (at == members.end()) continue;
      const auto& set = frameSets[static_cast<size_t>(at - members.begin())];
      const bool object = std::any_of(set.begin(), set.end(), [&](int x) { return withObject.count(x) > 0; });
      const bool bare = std::any_of(set.begin(), set.end(), [&](int x) { return withoutObject.count(x) > 0; });
      // A verb counts as transitive only when its commonest sense has an object frame and neither
      // bare frame.
      if (object && !bare) lexicon.transitiveVerbs.insert(lemma);
    }
  });
}

void LoadWordNetNouns(std::string_view indexNoun, std::string_view dataNoun, Lexicon& lexicon) {
  // Loading the index first gives every noun lemma its 'n' entry before classes are assigned.
  LoadWordNetIndex(indexNoun, 'n', lexicon);
  struct Synset {
    int lexfile = 0;
    std::vector<long> hypernyms;
  };
  std::unordered_map<long, Synset> synsets;
  ForEachLine(dataNoun, [&](std::string_view line) {
    if (line.empty() || line.front() == ' ') return;
    const auto f = Words(line);
    if (f.size() < 4) return;
    Synset s;
    s.lexfile = std::atoi(std::string(f[1]).c_str());
    const long words = std::strtol(std::string(f[3]).c_str(), nullptr, 16);
    // Skips the word and lex id pairs to reach the pointer count.
    size_t i = 4 + 2 * static_cast<size_t>(std::max(words, 0L));
    if (i >= f.size()) return;
    const int pointers = std::atoi(std::string(f[i]).c_str());
    ++i;
    // Each pointer takes four fields (symbol, offset, part, source/target). Only "@" and "@i"
    // pointers to nouns are kept as hypernyms.
    for (int p = 0; p < pointers && i + 3 < f.size(); ++p, i += 4)
      if ((f[i] == "@" || f[i] == "@i") && f[i + 2] == "n")
        s.hypernyms.push_back(std::strtol(std::string(f[i + 1]).c_str(), nullptr, 10));
    synsets[std::strtol(std::string(f[0]).c_str(), nullptr, 10)] = std::move(s);
  });
  // Senses of each lemma, most frequent first.
  std::unordered_map<std::string, std::vector<long>> senses;
  ForEachLine(indexNoun, [&](std::string_view line) {
    if (line.empty() || line.front() == ' ') return;
    const auto f = Words(line);
    if (f.size() < 6) return;
    const int synsetCount = std::atoi(std::string(f[2]).c_str());
    auto& list = senses[Underscores(f[0])];
    for (size_t i = f.size() - static_cast<size_t>(std::max(synsetCount, 0)); i < f.size(); ++i)
      list.push_back(std::strtol(std::string(f[i]).c_str(), nullptr, 10));
  });
  // Places beyond the location file: buildings, structures, landforms,
  // roads, facilities, bodies of water (first sense of these words in the
  // artifact (6) or object (17) file).
  std::unordered_set<long> anchors;
  const std::pair<const char*, int> kAnchors[] = {{"building", 6},
                                                  {"structure", 6},
                                                  {"way", 6},
                                                  {"facility", 6},
                                                  {"room", 6},
                                                  {"establishment", 6},
                                                  {"geological formation", 17},
                                                  {"body of water", 17},
                                                  {"land", 17},
                                                  {"area", 6},
                                                  {"institution", 14}};
  // Each anchor is the first sense of its lemma that lies in the given lexfile; later senses are
  // not checked.
  for (const auto& [lemma, lexfile] : kAnchors) {
    const auto it = senses.find(lemma);
    if (it == senses.end()) continue;
    for (long offset : it->second) {
      const auto s = synsets.find(offset);
      if (s != synsets.end() && s->second.lexfile == lexfile) {
        anchors.insert(offset);
        break;
      }
    }
  }
  // A depth-first walk up hypernyms. It gives up with false after 400 distinct synsets, and the
  // seen set stops loops.
  auto reachesAnchor = [&](long start) {
    std::vector<long> stack{start};
    std::unordered_set<long> seen;
    while (!stack.empty() && seen.size() < 400) {
      const long offset = stack.back();
      stack.pop_back();
      if (!seen.insert(offset).second) continue;
      if (anchors.count(offset)) return true;
      const auto s = synsets.find(offset);
      if (s == synsets.end()) continue;
      for (long h : s->second.hypernyms) stack.push_back(h);
    }
    return false;
  };
  for (const auto& [lemma, list] : senses) {
    if (list.empty()) continue;
    const auto s = synsets.find(list.front());
    if (s == synsets.end()) continue;
    // The class follows the lexfile of the lemma's first sense. Other lexfiles become 15 only when
    // they reach an anchor.
    int cls = 10;
    switch (s->second.lexfile) {
      case 18:
        cls = 11;
        break;
      case 5:
        cls = 12;
        break;
      case 28:
        cls = 14;
        break;
      case 15:
        cls = 15;
        break;
      default:
        cls = reachesAnchor(list.front()) ? 15 : 10;
    }
    // Class 10 is not stored; NounClassOf treats an absent lemma as 10.
    if (cls != 10) lexicon.nounClass[lemma] = cls;
  }
}

void LoadWordNetCounts(std::string_view text, Lexicon& lexicon) {
  ForEachLine(text, [&](std::string_view line) {
    // "lemma%type:file:id:head:id sense count"; type 1 noun, 2 verb,
    // 3 and 5 adjective, 4 adverb.
    const auto f = Words(line);
    // The type digit follows the '%'. 1, 2 and 4 map to n, v and r, and every other character to
    // a.
    const size_t percent = f.empty() ? std::string_view::npos : f[0].find('%');
    if (f.size() < 3 || percent == std::string_view::npos || percent + 1 >= f[0].size()) return;
    const char type = f[0][percent + 1];
    const char pos = type == '1' ? 'n' : type == '2' ? 'v' : type == '4' ? 'r' : 'a';
    const auto it = lexicon.partsOfSpeech.find(Underscores(f[0].substr(0, percent)));
    // Counts only add to parts the index already recorded, so the index loaders must run first.
    if (it == lexicon.partsOfSpeech.end()) return;
    const auto weight = it->second.find(pos);
    if (weight == it->second.end()) return;
    // Clamped to 0..100000, which keeps one bad count from swamping or lowering a weight.
    weight->second += std::clamp(std::atoi(std::string(f[2]).c_str()), 0, 100000);
  });
}

void LoadWordNetExceptions(std::string_view text, char pos, Lexicon& lexicon) {
  ForEachLine(text, [&](std::string_view line) {
    // Each line holds an inflected form followed by its base forms; the part decides which table
    // receives them.
    const auto f = Words(line);
    if (f.size() < 2) return;
    const std::string form = Underscores(f[0]);
    for (size_t i = 1; i < f.size(); ++i) {
      const std::string base = Underscores(f[i]);
      if (base == form) continue;
      if (pos == 'v') {
        lexicon.verbForms[form].push_back(base);
        // A form counts as regular when it is base+ed, base+d, base with its last letter doubled
        // +ed, y→ied, any -ing, or base+s/es. "stopped stop" is regular; "went go" marks go as
        // irregular.
        const bool regular = form == base + "ed" || form == base + "d" ||
                             (!base.empty() && form == base + base.back() + "ed") ||
                             (!base.empty() && base.back() == 'y' &&
                              form == base.substr(0, base.size() - 1) + "ied") ||
                             EndsWith(form, "ing") || form == base + "s" || form == base + "es";
        if (!regular) lexicon.irregularVerbs.insert(base);
      } else if (pos == 'n') {
        lexicon.nounPlurals[form].push_back(base);
      } else if (pos == 'a') {
        lexicon.comparedAdjectives.insert(base);
      }
    }
  });
}

void LoadKanjidic(std::string_view text, Lexicon& lexicon) {
  ForEachLine(text, [&](std::string_view line) {
    // '#' lines are comments. Each later field starting with G or F and followed by digits sets
    // the grade or frequency, and a repeated field overwrites the earlier value.
    if (line.empty() || line.front() == '#') return;
    const auto f = Words(line);
    if (f.size() < 2) return;
    const std::string kanji(f[0]);
    for (size_t i = 1; i < f.size(); ++i) {
      if (f[i].size() < 2) continue;
      const bool number = IsNumber(f[i].substr(1));
      if (f[i][0] == 'G' && number)
        lexicon.kanjiGrade[kanji] = std::atoi(std::string(f[i].substr(1)).c_str());
      if (f[i][0] == 'F' && number)
        lexicon.kanjiFrequency[kanji] = std::atoi(std::string(f[i].substr(1)).c_str());
    }
  });
}

// --- EDICT lines --------------------------------------------------------------

std::optional<EdictEntry> ParseEdictLine(std::string_view line) {
  line = TrimView(line);
  // Rejects comments, blank lines and lines starting with a full-width space (3 bytes in UTF-8).
  if (line.empty() || line.front() == '#' || line.substr(0, 3) == "　") return std::nullopt;
  const size_t slash = line.find(" /");
  // A line needs " /" to end the heading and must end in '/'.
  if (slash == std::string_view::npos || line.back() != '/') return std::nullopt;
  EdictEntry entry;
  std::string_view heading = TrimView(line.substr(0, slash));
  const size_t bracket = heading.find(" [");
  if (bracket != std::string_view::npos) {
    if (heading.back() != ']') return std::nullopt;
    entry.head = std::string(heading.substr(0, bracket));
    // For "本 [ほん]" the reading starts two bytes after " [" and stops before the final ']'.
    entry.reading = std::string(heading.substr(bracket + 2, heading.size() - bracket - 3));
  } else {
    entry.head = std::string(heading);
  }
  // A heading with a blank left in it is not a single word and is rejected.
  if (entry.head.empty() || entry.head.find(' ') != std::string::npos) return std::nullopt;

  std::string_view body = line.substr(slash + 2);
  if (body.empty()) return std::nullopt;
  body.remove_suffix(1);  // the final "/"
  EdictSense sense;
  // Pushes the sense only if it has glosses, and carries its part-of-speech tags into the next
  // sense. A numbered sense without its own tags therefore inherits them, while usage tags start
  // afresh.
  auto flush = [&]() {
    if (!sense.glosses.empty()) {
      std::vector<std::string> carry = sense.pos;
      entry.senses.push_back(std::move(sense));
      sense = EdictSense{};
      sense.pos = std::move(carry);
    }
  };
  for (auto field : SplitView(body, '/')) {
    field = TrimView(field);
    if (field.empty()) continue;
    // "(P)" marks the whole entry common, not one sense.
    if (field == "(P)") {
      entry.common = true;
      continue;
    }
    // Leading parenthesised groups are read in turn. A number starts a new sense, a part-of-speech
    // group starts one with those tags, and anything else adds usage tags. "(n,vs) (1) study" sets
    // n and vs, then starts sense 1 with gloss "study".
    while (!field.empty() && field.front() == '(') {
      const size_t close = field.find(')');
      // An unclosed '(' leaves the rest as the gloss.
      if (close == std::string_view::npos) break;
      const std::string_view tag = field.substr(1, close - 1);
      if (IsNumber(tag)) {
        flush();
        sense.tags.clear();
      } else if (AllPosTags(tag)) {
        flush();
        sense.pos.clear();
        for (auto part : SplitView(tag, ',')) sense.pos.emplace_back(TrimView(part));
      } else {
        for (auto part : SplitView(tag, ',')) sense.tags.emplace_back(TrimView(part));
      }
      field = TrimView(field.substr(close + 1));
    }
    if (!field.empty()) sense.glosses.emplace_back(field);
  }
  flush();
  // An entry whose fields gave no gloss yields nothing.
  if (entry.senses.empty()) return std::nullopt;
  return entry;
}

// --- Inversion ----------------------------------------------------------------

std::vector<Candidate> InvertEntry(const EdictEntry& entry, const Lexicon& lexicon,
                                   const InversionOptions& options) {
  std::vector<Candidate> out;
  // More senses add a small bonus: 3 senses give 0.4·ln 4 ≈ 0.55.
  const double manySenses = 0.4 * std::log(1.0 + static_cast<double>(entry.senses.size()));
  for (size_t si = 0; si < entry.senses.size(); ++si) {
    const EdictSense& sense = entry.senses[si];
    // Computing senses: the field tag, or a qualifier such as "(computer) mouse".
    if (options.computingOnly && !Has(sense.tags, "comp") && !Has(sense.tags, "computer") &&
        !Has(sense.tags, "computing") && !Has(sense.tags, "Internet"))
      continue;
    // The written form: kana for words usually written in kana, and
    // whenever the kanji cannot be used.
    std::string written = entry.head;
    // The reading replaces the heading when the sense is usually written in kana or when the
    // heading fails UsableJapanese. The result must then pass the test itself.
    if (!entry.reading.empty() && (Has(sense.tags, "uk") || !UsableJapanese(written)))
      written = entry.reading;
    if (!UsableJapanese(written)) continue;
    const auto writtenCharacters = Characters(written);
    const bool kanaOnly = std::none_of(writtenCharacters.begin(), writtenCharacters.end(),
                                       [](const std::string& c) { return IsKanji(CodePoint(c)); });
    const SenseShape shape = ShapeOf(sense.pos);
    // Words also used as affixes or counters (室, 家) are often bound forms.
    const bool affix = Has(sense.pos, "n-suf") || Has(sense.pos, "n-pref") ||
                       Has(sense.pos, "suf") || Has(sense.pos, "pref") || Has(sense.pos, "ctr");
    // The score starts at 3 for a common entry and -1 for an affix or counter sense. It loses 1
    // per earlier sense, capped at 5, gains the many-senses bonus, and loses the tag penalty and
    // the kanji cost. A common single-sense entry with one grade-1 kanji of rank 100 gives 3 +
    // 0.28 − 0.04 − 0.04 = 3.2.
    const double senseScore = (affix ? -1.0 : 0.0) + (entry.common ? 3.0 : 0.0) -
                              1.0 * std::min<double>(static_cast<double>(si), 5.0) + manySenses -
                              TagPenalty(sense.tags, options.computingOnly) -
                              KanjiCost(written, lexicon);

    for (size_t gi = 0; gi < sense.glosses.size(); ++gi) {
      bool stripped = false;
      const std::string gloss = StripParentheses(sense.glosses[gi], stripped);
      if (gloss.empty()) continue;
      // A native word whose own first sense is glossed by the key as
      // written means that first: it outranks a word that reaches the key
      // only through a later sense or a qualified gloss. (A loanword's only
      // gloss is mostly its source word: no bonus for the look-alike.)
      const bool ownFirstSense = si == 0 && gi == 0 && !stripped && !AllKatakana(written);
      // Ranked scores add 0.7 for an unqualified gloss, 1.5 for the first gloss and 1.0 for an own
      // first sense. Unranked scores keep only the dictionary order, e.g. sense 2, gloss 3 gives
      // −2.03.
      const double score = options.ranked ? senseScore + (stripped ? 0.0 : 0.7) + (gi == 0 ? 1.5 : 0.0) +
                                                (ownFirstSense ? 1.0 : 0.0)
                                          : -static_cast<double>(si) - 0.01 * static_cast<double>(gi);
      // Keys are 1 to 40 bytes long. The group selects which WordNet part supplies partWeight: 1
      // noun, 3 verb, 6 adverb, and any other group adjective.
      auto add = [&](const std::string& key, std::string alternative, int group, double s,
                     const std::string& japanese) {
        if (key.empty() || key.size() > 40) return;
        const char pos = group == 1 ? 'n' : group == 3 ? 'v' : group == 6 ? 'r' : 'a';
        out.push_back(Candidate{key, std::move(alternative), group, s, japanese,
                                static_cast<double>(lexicon.PartWeight(key, pos))});
        out.back().common = entry.common;
      };

      // Glosses starting "to " are verbs. The alternative is an optional を, then the stem, the
      // irregular digit ('1' when the exception list marks the verb irregular, else '9') and "30".
      if (gloss.rfind("to ", 0) == 0) {
        // Verb glosses.
        const auto words = Words(std::string_view(gloss).substr(3));
        std::string stem = VerbStem(written, sense.pos);
        // A する noun without a conjugating tag still becomes a verb as written+"S", except for
        // vs-c.
        if (stem.empty() && shape.suru && !Has(sense.pos, "vs-c")) stem = written + "S";
        // A kana-only stem beginning with a particle character would be read as the particle, so
        // it is skipped.
        if (stem.empty() || (kanaOnly && StartsWithParticleChar(stem))) continue;
        if (words.size() == 2 && words[0] == "be") {
          // "to be thirsty": a reading after a form of "be".
          if (!IsAsciiWord(words[1]) || IsClosedClassWord(words[1]) || !StartsWithLower(words[1]))
            continue;
          // "to be thirsty" gives key "thirsty" in group 4 with a "BE#" alternative, ranked 0.5
          // lower.
          add(std::string(words[1]), "BE#" + stem + "930", 4, score - 0.5, written);
          continue;
        }
        if (words.size() >= 3 && words.size() <= 4) {
          // A phrase of a common entry ("to catch a cold" -> 風邪を引く);
          // glosses with placeholders ("to take one's time") never match a
          // sentence as written.
          static const std::unordered_set<std::string_view> kPlaceholders = {
              "one",  "one's",  "oneself", "someone", "someone's", "something",
              "somebody", "somebody's", "sth", "sb", "etc", "be"};
          // Three- or four-word phrases come only from common entries, and only with the option
          // set. Every word must be a lower-case ASCII word other than a placeholder, and the
          // first word must be a verb when WordNet is loaded.
          if (!options.multiWordVerbs || !entry.common) continue;
          if (!std::all_of(words.begin(), words.end(), [](std::string_view w) {
                return IsAsciiWord(w) && StartsWithLower(w) && !kPlaceholders.count(w);
              }))
            continue;
          if (IsClosedClassWord(words[0]) ||
              (!lexicon.partsOfSpeech.empty() && !lexicon.IsPart(std::string(words[0]), 'v')))
            continue;
          std::string key(words[0]);
          for (size_t k = 1; k < words.size(); ++k) key += " " + std::string(words[k]);
          const char digit = lexicon.irregularVerbs.count(std::string(words[0])) ? '1' : '9';
          const std::string particle = shape.transitive && !shape.intransitive ? "を" : "";
          add(key, particle + stem + digit + "30", 3, score - 1.0, written);
          continue;
        }
        // Otherwise at most two words are taken. The first must be a lower-case, open-class word,
        // and a second word must be a verb particle ("give up").
        if (words.empty() || words.size() > 2 || words[0] == "be") continue;
        if (!IsAsciiWord(words[0]) || !StartsWithLower(words[0]) || IsClosedClassWord(words[0]))
          continue;
        if (words.size() == 2 && !IsVerbParticle(words[1])) continue;
        const std::string base(words[0]);
        const std::string key = words.size() == 2 ? base + " " + std::string(words[1]) : base;
        const char digit = lexicon.irregularVerbs.count(base) ? '1' : '9';
        // EDICT marks most verbs vt or vi; an unmarked one (many する
        // verbs) follows the English verb's commonest sense.
        const bool transitive = shape.transitive || (!shape.intransitive && words.size() == 1 &&
                                                     lexicon.transitiveVerbs.count(base) > 0);
        const std::string particle = transitive && !shape.intransitive ? "を" : "";
        double s = score;
        // A word WordNet knows but never as a verb is a poor verb key.
        if (!lexicon.partsOfSpeech.empty() && words.size() == 1 && !lexicon.IsPart(base, 'v'))
          s -= 2.0;
        add(key, particle + stem + digit + "30", 3, s, written);
        continue;
      }

      // Noun, adjective and adverb glosses.
      const auto words = Words(gloss);
      if (words.empty() || words.size() > 2) continue;
      if (!std::all_of(words.begin(), words.end(),
                       [](std::string_view w) { return IsAsciiWord(w); }))
        continue;
      // A single closed-class word is dropped. Two-word glosses pass here and face their own
      // checks in the phrase branch.
      if (std::any_of(words.begin(), words.end(),
                      [](std::string_view w) { return IsClosedClassWord(w); }) &&
          words.size() == 1)
        continue;
      const bool phrase = words.size() == 2;
      // WordNet's commonest sense is not the computing one (mouse, window).
      auto nounClass = [&](const std::string& k) {
        // In computing mode every noun gets class 10, because WordNet's commonest sense is not the
        // computing one.
        return options.computingOnly ? 10 : NounClassOf(k, shape, lexicon);
      };
      const std::string key =
          phrase ? std::string(words[0]) + " " + std::string(words[1]) : std::string(words[0]);
      const bool haveWordNet = !lexicon.partsOfSpeech.empty();
      const bool knownWord = lexicon.partsOfSpeech.count(key) > 0;
      const bool englishNoun = lexicon.IsPart(key, 'n');
      const bool englishAdjective = lexicon.IsPart(key, 'a');
      const bool anyAdjective = shape.adjI || shape.adjNa || shape.adjNo || shape.adjPn;
      // Which reading the English word stands for.
      bool asAdjective = false;
      // A known English word is read as an adjective only if WordNet has it as one, and either
      // side lacks a noun reading or its adjective weight is at least its noun weight. An unknown
      // word is read as an adjective unless the sense is also a noun and the word does not look
      // adjectival.
      if (anyAdjective && !phrase) {
        if (knownWord) {
          asAdjective =
              englishAdjective && (!shape.noun || !englishNoun ||
                                   lexicon.PartWeight(key, 'a') >= lexicon.PartWeight(key, 'n'));
        } else {
          asAdjective = !shape.noun || LooksAdjectival(key);
        }
      }
      if (asAdjective) {
        // "?e" marks words that take -er/-est.
        const bool compare = TakesComparison(key, lexicon);
        const std::string tag = compare ? "?e" : "";
        // The first shape that fits wins. An adj-i form not ending in い falls through to the na,
        // no and pn checks, and if none fits nothing is added.
        if (shape.adjI && EndsWith(written, "い")) {
          add(key, tag + written + "50", 5, score, written);
        } else if (shape.adjNa) {
          add(key, tag + written + "53", 5, score, written);
        } else if (shape.adjNo) {
          add(key, tag + written + "52", 5, score, written);
        } else if (shape.adjPn) {
          add(key, written + "55", 5, score - 0.5, written);
        }
        continue;
      }
      // An adverb reading needs the English word to be an adverb when WordNet knows it at all.
      if (shape.adverb && !phrase && (!haveWordNet || !knownWord || lexicon.IsPart(key, 'r'))) {
        if (!kanaOnly || !StartsWithParticleChar(written))
          add(key, written + "60", 6, score, written);
        continue;
      }
      // Only noun senses, or adjective senses glossed by two words, go on.
      if (!shape.noun && !(anyAdjective && phrase)) continue;
      if (EndsWith(written, "月")) continue;  // would read as a month
      // A kana-only form of three or more characters that starts with a particle kana is skipped.
      if (kanaOnly && StartsWithParticleChar(written) && Characters(written).size() >= 3) continue;
      if (phrase) {
        // Two-word nouns: the phrase itself (only lower-case common nouns),
        // and its last word as a low-ranked fallback.
        if (StartsWithLower(words[0]) && StartsWithLower(words[1]) &&
            !IsClosedClassWord(words[0]) && !IsClosedClassWord(words[1]) &&
            (!haveWordNet || lexicon.IsPart(key, 'n') || entry.common))
          add(key, written + std::to_string(nounClass(key)), 1, score - 0.5, written);
        const std::string last(words[1]);
        // The last word becomes a fallback 4.0 lower. It is flagged only if add really appended
        // it, which the key check confirms.
        if (options.twoWordFallback && StartsWithLower(words[1]) && !IsClosedClassWord(last) &&
            (!haveWordNet || lexicon.IsPart(last, 'n'))) {
          add(last, written + std::to_string(nounClass(last)), 1, score - 4.0, written);
          if (!out.empty() && out.back().key == last) out.back().fallback = true;
        }
        continue;
      }
      // WordNet knows the word but not as a noun. Only an adjective reading is kept, 3.0 lower,
      // and only for a pure noun sense.
      if (haveWordNet && knownWord && !englishNoun && StartsWithLower(key)) {
        // EDICT calls it a noun but the English word is not one.
        if (englishAdjective && shape.noun && !anyAdjective) {
          add(key, written + "55", 5, score - 3.0, written);  // "の"-less use is rare: low
        }
        continue;
      }
      add(key, written + std::to_string(nounClass(key)), 1, score, written);
      // A する noun glossed by a word that is also an English verb
      // (勉強 "study"): the verb reading too, ranked below the verb glosses.
      if (shape.suru && haveWordNet && lexicon.IsPart(key, 'v') && StartsWithLower(key)) {
        const char digit = lexicon.irregularVerbs.count(key) ? '1' : '9';
        const bool transitive =
            shape.transitive || (!shape.intransitive && lexicon.transitiveVerbs.count(key) > 0);
        const std::string particle = transitive && !shape.intransitive ? "を" : "";
        add(key, particle + written + "S" + digit + "30", 3, score - 1.5, written);
      }
    }
  }
  return out;
}

std::vector<Candidate> IrregularFormCandidates(const Lexicon& lexicon,
                                               const std::set<std::string>& verbKeys,
                                               const std::set<std::string>& nounKeys,
                                               const std::set<std::string>& allKeys) {
  std::vector<Candidate> out;
  // Irregular forms of each base (regular spellings the suffix rules find
  // are left out).
  std::map<std::string, std::vector<std::string>> forms;
  for (const auto& [form, bases] : lexicon.verbForms) {
    for (const auto& base : bases) {
      // Only irregular bases that already have verb keys qualify. An -ed form that starts with the
      // base minus its last letter ("dyed" for "dye") is left to the suffix rules.
      if (!verbKeys.count(base) || !lexicon.irregularVerbs.count(base)) continue;
      if (EndsWith(form, "ed") &&
          form.rfind(base.substr(0, base.size() > 1 ? base.size() - 1 : 0), 0) == 0)
        continue;
      if (EndsWith(form, "ing") || form.find(' ') != std::string::npos) continue;
      forms[base].push_back(form);
    }
  }
  for (auto& [base, list] : forms) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // One irregular form gives "=base630". Two forms are split into past ("=base230") and
    // participle ("=base430") by the participle score. All of them go in group 9 with score 100.
    if (list.size() == 1) {
      out.push_back(Candidate{list[0], "=" + base + "630", 9, 100.0, ""});
    } else if (list.size() == 2) {
      // The participle: the form ending in "n" or "ne" (seen, gone), or the
      // one with "u" (begun).
      auto participleScore = [](const std::string& f) {
        // "gone" scores 2 and "went" 0. "begun" scores 3 and "began" 2, so the form with u is the
        // participle.
        return (EndsWith(f, "n") || EndsWith(f, "ne") ? 2 : 0) +
               (f.find('u') != std::string::npos ? 1 : 0);
      };
      const int a = participleScore(list[0]), b = participleScore(list[1]);
      // Ties, and bases with three or more forms, give no candidates.
      if (a == b) continue;
      const std::string& participle = a > b ? list[0] : list[1];
      const std::string& past = a > b ? list[1] : list[0];
      out.push_back(Candidate{past, "=" + base + "230", 9, 100.0, ""});
      out.push_back(Candidate{participle, "=" + base + "430", 9, 100.0, ""});
    }
  }
  for (const auto& [plural, singulars] : lexicon.nounPlurals) {
    // A plural that is already a key, or contains a blank, is skipped. Otherwise the first
    // singular that is a noun key is used.
    if (allKeys.count(plural) || plural.find(' ') != std::string::npos) continue;
    for (const auto& singular : singulars) {
      if (!nounKeys.count(singular)) continue;
      out.push_back(Candidate{plural, "=" + singular, 9, 100.0, ""});
      break;
    }
  }
  return out;
}

// --- Rendering ----------------------------------------------------------------

void CollectSourceKeys(std::string_view text, std::set<std::string>& keys) {
  // Collects the text before the first tab. Lines without a tab, or starting with one, are
  // skipped.
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return;
    keys.insert(std::string(line.substr(0, tab)));
  });
}

namespace {

// The group of one curated alternative (see CoreGroups).
int CuratedGroup(std::string_view alternative) {
  // "本10" gives 1, "書k930" 3, "良い50" 5 and "良く60" 6, taken from the tens digit. Any other tens
  // digit, missing digits, or an '=' after the first byte gives 0.
  if (alternative.rfind("BE#", 0) == 0) return 4;
  if (!alternative.empty() && alternative[0] == '=') return 9;
  if (alternative.find('=') != std::string_view::npos || alternative.size() < 2) return 0;
  const char tens = alternative[alternative.size() - 2];
  const char units = alternative.back();
  if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(units)))
    return 0;
  switch (tens) {
    case '1': return 1;
    case '3': return 3;
    case '5': return 5;
    case '6': return 6;
    default: return 0;
  }
}

}  // namespace

void CollectPatternPhrases(std::string_view text, std::set<std::string>& phrases) {
  // For each alternative with '=' after its first byte, the words before '=' extend the key, e.g.
  // "care" and "care of=…" give "care of". Wildcards and the ING/ONES placeholders are skipped.
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return;
    const std::string key(line.substr(0, tab));
    // `<=` lets a trailing empty field be looked at, and `at = next + 1` then ends the loop.
    for (size_t at = tab + 1; at <= line.size();) {
      size_t next = line.find('\t', at);
      if (next == std::string_view::npos) next = line.size();
      const std::string_view alternative = line.substr(at, next - at);
      at = next + 1;
      const size_t equals = alternative.find('=');
      if (equals == std::string_view::npos || equals == 0) continue;
      const std::string_view words = alternative.substr(0, equals);
      if (words.find_first_of("*") != std::string_view::npos || words.find("ING") != std::string_view::npos ||
          words.find("ONES") != std::string_view::npos || words.find("ONESELF") != std::string_view::npos)
        continue;
      phrases.insert(key + " " + std::string(words));
    }
  });
}

std::string PreferredEntry(const std::string& japanese, int group) {
  // Group 0 leaves the Japanese plain. Otherwise the group is appended after '@', e.g. "続く@3".
  return group == 0 ? japanese : japanese + "@" + std::to_string(group);
}

PreferredReadings ParsePreferredReadings(std::string_view text, std::vector<std::string>& errors) {
  static const std::map<std::string_view, int> kParts = {
      {"noun", 1}, {"verb", 3}, {"be", 4}, {"adjective", 5}, {"adverb", 6}};
  PreferredReadings preferred;
  // Comment and blank lines are counted too, so errors name the real line of the text.
  int number = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++number;
    if (line.empty() || line.front() == '#') return;
    if (line.back() == '\r') line.remove_suffix(1);
    const auto fields = SplitView(line, '\t');
    // Two or three tab-separated fields, none empty. The third must name a part, which becomes the
    // group.
    const bool shaped = (fields.size() == 2 || fields.size() == 3) &&
                        std::none_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); });
    if (!shaped) {
      errors.push_back("line " + std::to_string(number) +
                       ": expected key<TAB>Japanese[<TAB>noun|verb|be|adjective|adverb]");
      return;
    }
    int group = 0;
    if (fields.size() == 3) {
      const auto part = kParts.find(fields[2]);
      if (part == kParts.end()) {
        errors.push_back("line " + std::to_string(number) + ": unknown part \"" + std::string(fields[2]) +
                         "\" (noun, verb, be, adjective or adverb)");
        return;
      }
      group = part->second;
    }
    preferred[std::string(fields[0])].insert(PreferredEntry(std::string(fields[1]), group));
  });
  return preferred;
}

void CollectSourceGroups(std::string_view text, CoreGroups& groups) {
  // Maps each key to the set of groups of its alternatives. Empty fields are skipped, but a key
  // line still creates its entry.
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    if (line.back() == '\r') line.remove_suffix(1);
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return;
    std::set<int>& set = groups[std::string(line.substr(0, tab))];
    for (size_t at = tab + 1; at <= line.size();) {
      size_t next = line.find('\t', at);
      if (next == std::string_view::npos) next = line.size();
      if (next > at) set.insert(CuratedGroup(line.substr(at, next - at)));
      at = next + 1;
    }
  });
}

namespace {

// Whether the reviewed list of preferred readings names the candidate's
// reading together with its part.
bool ListedWithPart(const RenderOptions& options, const Candidate& c) {
  // Only the part-qualified form counts; a plain listed reading does not.
  if (options.preferred == nullptr) return false;
  const auto listed = options.preferred->find(c.key);
  return listed != options.preferred->end() && listed->second.count(PreferredEntry(c.japanese, c.group)) > 0;
}

}  // namespace

std::string RenderBesideCore(std::vector<Candidate> candidates, const CoreGroups& core,
                             const std::string& header, const RenderOptions& options,
                             RenderStatistics& statistics) {
  // Groups 1, 3 and 5 (noun, verb, adjective, as ParsePreferredReadings maps them).
  const std::set<int> open = {1, 3, 5};
  // How much the English word is used in the classes the curated entry
  // gives it (WordNet's tagged counts, as the generated readings of those
  // classes carry them).
  std::map<std::string, double> ownWeight;
  // The highest partWeight among the candidates in the groups the curated entry already has.
  for (const auto& c : candidates) {
    const auto it = core.find(c.key);
    if (it != core.end() && it->second.count(c.group))
      ownWeight[c.key] = std::max(ownWeight[c.key], c.partWeight);
  }
  std::vector<Candidate> kept;
  for (auto& c : candidates) {
    const auto it = core.find(c.key);
    if (it == core.end() || c.key.find(' ') != std::string::npos) continue;
    const std::set<int>& own = it->second;
    const bool openOnly =
        !own.empty() && std::all_of(own.begin(), own.end(), [&](int g) { return open.count(g) > 0; });
    // A candidate is kept only when the curated key is a single word whose groups are all open,
    // and the candidate adds an open group the entry lacks.
    if (!openOnly || !open.count(c.group) || own.count(c.group)) continue;
    // Only a class the word is used in at least half as often as in the
    // curated one: "dream" is a noun as often as a verb, "move" and
    // "summer" hardly ever a noun or a verb. A reading the reviewed list
    // names with its part is kept whatever the counts ("last" the verb
    // 続く beside the curated adjective, so that "lasted" is read).
    const auto weight = ownWeight.find(c.key);
    // If no candidate falls in a curated group, nothing counts as frequent and only listed
    // readings stay. Example: a curated noun with weight 40 keeps a verb of weight 30 (30 ≥ 20).
    const bool frequent =
        c.partWeight > 0.0 && weight != ownWeight.end() && c.partWeight >= 0.5 * weight->second;
    if (!frequent && !ListedWithPart(options, c)) continue;
    kept.push_back(std::move(c));
  }
  // One reading per class: beside the curated entry only the best one.
  RenderOptions one = options;
  one.perGroup = 1;
  // Empty core keys, so RenderSource drops none of these, and only one reading per group.
  return RenderSource(std::move(kept), {}, header, one, statistics);
}

std::string RenderSource(std::vector<Candidate> candidates, const std::set<std::string>& coreKeys,
                         const std::string& header, const RenderOptions& options,
                         RenderStatistics& statistics) {
  // Statistics are reset on each call.
  statistics = RenderStatistics{};
  // Same key and alternative: one candidate with the best score, a little
  // more for every further sense that supports it.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.alternative != b.alternative) return a.alternative < b.alternative;
    return a.score > b.score;
  });
  std::vector<Candidate> merged;
  for (auto& c : candidates) {
    if (!merged.empty() && merged.back().key == c.key &&
        merged.back().alternative == c.alternative) {
      // When ranked, each duplicate adds 0.3. The result stays a fallback only if every copy is
      // one, and is common if any copy is.
      if (options.ranked) merged.back().score += 0.3;
      merged.back().fallback = merged.back().fallback && c.fallback;
      merged.back().common = merged.back().common || c.common;
      continue;
    }
    merged.push_back(std::move(c));
  }

  std::ostringstream text;
  text << header;
  std::set<std::string> dropped;
  for (size_t begin = 0; begin < merged.size();) {
    size_t end = begin;
    while (end < merged.size() && merged[end].key == merged[begin].key) ++end;
    const std::string& key = merged[begin].key;
    // A word reached only through two-word glosses yields to a curated
    // capitalised key (the core's "Tom" beats "peeping tom" -> tom).
    const bool onlyFallbacks = std::all_of(merged.begin() + static_cast<long>(begin),
                                           merged.begin() + static_cast<long>(end),
                                           [](const Candidate& c) { return c.fallback; });
    std::string capitalised = key;
    if (!capitalised.empty() && capitalised[0] >= 'a' && capitalised[0] <= 'z')
      capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
    // Drops keys the curated core owns, and keys reached only through fallbacks when the core has
    // the capitalised form.
    if (coreKeys.count(key) || (onlyFallbacks && coreKeys.count(capitalised))) {
      dropped.insert(key);
      begin = end;
      continue;
    }
    std::vector<Candidate> all(merged.begin() + static_cast<long>(begin),
                               merged.begin() + static_cast<long>(end));
    begin = end;
    // A reviewed preferred reading outranks every computed score.
    if (options.ranked && options.preferred != nullptr) {
      const auto listed = options.preferred->find(key);
      if (listed != options.preferred->end())
        for (auto& c : all)
          if (listed->second.count(c.japanese) || listed->second.count(PreferredEntry(c.japanese, c.group))) {
            c.score += 100.0;
            ++statistics.preferredApplied;
          }
    }
    // Loanwords rank below native words of the same group; a rare
    // look-alike clearly so when the native word is a common one (giraffe:
    // きりん before ジラフ), an established loanword less (クラス, ツアー).
    std::map<int, int> nativeInGroup;  // 1 a native word, 2 a common native word
    // Per group: 2 if a common native word is present, 1 if only uncommon ones.
    for (const auto& c : all)
      if (!c.japanese.empty() && !AllKatakana(c.japanese))
        nativeInGroup[c.group] = std::max(nativeInGroup[c.group], c.common ? 2 : 1);
    // A katakana reading loses 1.5 when an uncommon loanword faces a common native word, and 0.75
    // otherwise.
    for (auto& c : all)
      if (options.ranked && !c.japanese.empty() && AllKatakana(c.japanese) && nativeInGroup[c.group] > 0)
        c.score -= nativeInGroup[c.group] == 2 && !c.common ? 1.5 : 0.75;
    // Best first within each group, then keep the strongest.
    std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
      if (a.group != b.group) return a.group < b.group;
      if (a.score != b.score) return a.score > b.score;
      return a.alternative < b.alternative;
    });
    std::vector<Candidate> kept;
    std::map<int, int> perGroup;
    // Group 9 is always kept; every other group keeps at most perGroup readings, the best first.
    for (auto& c : all)
      if (c.group == 9 || perGroup[c.group]++ < options.perGroup) kept.push_back(std::move(c));
    // The stable sort keeps the group order among equal scores before the list is cut to perKey.
    if (static_cast<int>(kept.size()) > options.perKey) {
      std::stable_sort(kept.begin(), kept.end(),
                       [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
      kept.resize(static_cast<size_t>(options.perKey));
    }
    // Groups ordered by their best reading, weakest group first; inside a
    // group the best reading last (the rules keep the last of equals).
    std::map<int, double> groupBest;
    std::map<int, double> groupWeight;
    for (const auto& c : kept) {
      auto it = groupBest.find(c.group);
      if (it == groupBest.end() || c.score > it->second) groupBest[c.group] = c.score;
      groupWeight[c.group] = std::max(groupWeight[c.group], c.partWeight);
    }
    // Group 9 comes first. Other groups follow by ascending WordNet weight, then ascending best
    // score, then group number, and within a group by ascending score. A verb of weight 30 thus
    // precedes a noun of weight 40, and each group's best reading comes last.
    std::sort(kept.begin(), kept.end(),
              [&groupBest, &groupWeight](const Candidate& a, const Candidate& b) {
                if (a.group != b.group) {
                  if ((a.group == 9) != (b.group == 9)) return a.group == 9;
                  // The part of speech the English word is used in most goes last.
                  const double wa = groupWeight[a.group], wb = groupWeight[b.group];
                  if (wa != wb) return wa < wb;
                  const double ga = groupBest[a.group], gb = groupBest[b.group];
                  if (ga != gb) return ga < gb;
                  return a.group < b.group;
                }
                if (a.score != b.score) return a.score < b.score;
                return a.alternative < b.alternative;
              });
    text << key;
    for (const auto& c : kept) text << '\t' << c.alternative;
    text << '\n';
    ++statistics.headwords;
    statistics.alternatives += static_cast<long>(kept.size());
  }
  // Counts distinct keys, not candidates.
  statistics.droppedForCore = static_cast<long>(dropped.size());
  return text.str();
}

}  // namespace kotobi::dictgen

namespace kotobi::dictgen {

long DropShadowingInflections(std::vector<Candidate>& candidates,
                              const std::set<std::string>& coreKeys, const Lexicon& lexicon) {
  // The keys include core keys, so that the -ing rule can see a stem that is already a word of its
  // own.
  std::set<std::string> nouns, verbs, keys(coreKeys);
  for (const auto& c : candidates) {
    keys.insert(c.key);
    if (c.group == 1) nouns.insert(c.key);
    if (c.group == 3) verbs.insert(c.key);
  }
  // Core keys count as both: their classes are unknown here.
  auto isNoun = [&](const std::string& k) { return nouns.count(k) || coreKeys.count(k); };
  auto isVerb = [&](const std::string& k) { return verbs.count(k) || coreKeys.count(k); };
  // Matches a doubled final consonant from the list, e.g. "runn" or "stopp".
  auto doubled = [](const std::string& s) {
    return s.size() >= 2 && s[s.size() - 1] == s[s.size() - 2] &&
           std::string_view("bdfgklmnprstz").find(s.back()) != std::string_view::npos;
  };
  // The highest weight the word has in any part.
  auto weight = [&lexicon](const std::string& k) {
    int most = 0;
    for (char pos : {'n', 'v', 'a', 'r'}) most = std::max(most, lexicon.PartWeight(k, pos));
    return most;
  };
  std::set<std::string> drop;
  for (const auto& key : keys) {
    // Core keys, phrases and words shorter than 4 bytes are never dropped.
    if (coreKeys.count(key) || key.find(' ') != std::string::npos || key.size() < 4) continue;
    const size_t n = key.size();
    // The base word the suffix analysis would have found.
    std::string base;
    // "ss" endings are not plurals. Otherwise the base is tried as minus s, then minus ies plus y,
    // then minus es; "glasses" reaches "glass" through the last.
    if (EndsWith(key, "s") && !EndsWith(key, "ss")) {
      if (isNoun(key.substr(0, n - 1))) {
        base = key.substr(0, n - 1);
      } else if (EndsWith(key, "ies") && isNoun(key.substr(0, n - 3) + "y")) {
        base = key.substr(0, n - 3) + "y";
      } else if (EndsWith(key, "es") && isNoun(key.substr(0, n - 2))) {
        base = key.substr(0, n - 2);
      }
    } else if (EndsWith(key, "ing") && n >= 5) {
      // "making": "make" is tried only while the token is uncovered;
      // "running": "run" only when "runn" found nothing and it is uncovered.
      const std::string stem = key.substr(0, n - 3);
      if (!keys.count(stem) && isVerb(stem + "e")) {
        base = stem + "e";
      } else if (doubled(stem) && isVerb(stem.substr(0, stem.size() - 1))) {
        base = stem.substr(0, stem.size() - 1);
      }
    } else if (EndsWith(key, "ed") && n >= 4) {
      const std::string stem = key.substr(0, n - 2);
      if (doubled(stem) && isVerb(stem.substr(0, stem.size() - 1)))
        base = stem.substr(0, stem.size() - 1);
    }
    if (base.empty()) continue;
    // A word in its own right ("glasses", "clothes", "building"), used at
    // least a tenth as often as its base, stays.
    const int own = weight(key);
    // Kept if its own weight is at least 5 and at least a tenth of the base's. A weight of 20
    // against 150 keeps "glasses", since 200 ≥ 150.
    if (own >= 5 && own * 10 >= weight(base)) continue;
    drop.insert(key);
  }
  // Removes every candidate of a dropped key and returns how many keys went.
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [&drop](const Candidate& c) { return drop.count(c.key) > 0; }),
                   candidates.end());
  return static_cast<long>(drop.size());
}

}  // namespace kotobi::dictgen

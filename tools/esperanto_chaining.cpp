/*
 * Builds Esperanto dictionary source text by chaining FreeDict Esperanto-English articles through
 * the Japanese readings generated for English keys. ReadFreeDictArticles pulls the articles out of
 * a dictd index and data text and parses each one. EnglishVocabulary collects the generated
 * Candidates through Add, and Finish then merges and ranks them. ChainEsperanto lets each
 * article's glosses vote, through Find and Frequency, for readings of the part of speech its
 * ending implies, fills some gaps from sibling -a and -o words, and writes one line per key.
 * Finish must run after the last Add, since Find returns each list in its stored order and the
 * votes use only its first three entries.
 */
#include "tools/esperanto_chaining.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace kotobi::dictgen {

namespace {

// Trailing periods are cut as well as blanks, so "to write." and "to write" give the same key.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                        s.back() == '\n' || s.back() == '.'))
    s.remove_suffix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The gloss without parenthesised qualifiers, blanks collapsed.
std::string WithoutParentheses(std::string_view gloss) {
  std::string out;
  int depth = 0;
  for (char c : gloss) {
    if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      if (depth > 0) --depth;
    } else if (depth == 0 && !(c == ' ' && (out.empty() || out.back() == ' '))) {
      out.push_back(c);
    }
  }
  return std::string(Trim(out));
}

// Splits on single blanks only. Runs of blanks give no empty words, and tabs stay inside a word.
std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Joins the half-open range [from, to) with single blanks.
std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

// Decodes dictd index numbers, most significant digit first: "BA" is 1*64+0 = 64. Empty text, more
// than eight digits, or any character outside the alphabet gives -1.
long DecodeBase64(std::string_view digits) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (digits.empty() || digits.size() > 8) return -1;
  long value = 0;
  for (char c : digits) {
    const size_t d = kDigits.find(c);
    if (d == std::string_view::npos) return -1;
    value = value * 64 + static_cast<long>(d);
  }
  return value;
}

// Whether every character of the key is one a stored Esperanto key uses.
bool UsableKey(std::string_view key) {
  if (key.empty() || key.size() > 40) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '^' || c == '~')) return false;
  return !(key[0] == '^' || key[0] == '~');
}

// Adverbs and unclassified words both map to group 6, so an "other" headword is looked up among
// adverb readings.
int GroupOf(EsperantoClass c) {
  switch (c) {
    case EsperantoClass::kNoun: return 1;
    case EsperantoClass::kVerb: return 3;
    case EsperantoClass::kAdjective: return 5;
    default: return 6;
  }
}

// These labels are the keys of ChainStatistics::byClass and appear in DescribeStatistics.
const char* NameOf(EsperantoClass c) {
  switch (c) {
    case EsperantoClass::kNoun: return "noun (-o)";
    case EsperantoClass::kVerb: return "verb (-i)";
    case EsperantoClass::kAdjective: return "adjective (-a)";
    case EsperantoClass::kAdverb: return "adverb (-e)";
    default: return "other";
  }
}

// Words that say little as the head of a shortened verb gloss.
bool IsLightVerb(std::string_view word) {
  return word == "be" || word == "become" || word == "make" || word == "get" || word == "have" ||
         word == "do" || word == "to" || word == "a" || word == "the" || word == "an";
}

// What one gloss contributes: the English key, and whether it is shortened.
struct GlossKey {
  std::string key;
  bool shortened = false;
};

// Returns the whole gloss first and at most one shortened key after it; the vote lambda relies on
// this order. For example, "to space equally" in group 3 gives "space equally" then "space", and
// "the front leg" in group 1 gives "front leg" then "leg". A verb gloss whose first word is light
// gets no shortened key.
std::vector<GlossKey> KeysOfGloss(const std::string& gloss, int group) {
  std::string text = WithoutParentheses(gloss);
  if (StartsWith(text, "to ")) text = text.substr(3);
  for (const char* article : {"a ", "an ", "the "})
    if (StartsWith(text, article)) text = text.substr(std::string_view(article).size());
  std::vector<GlossKey> keys;
  const auto words = WordsOf(text);
  if (words.empty()) return keys;
  keys.push_back({Join(words, 0, words.size()), false});
  if (words.size() > 1) {
    // Verbs keep their head word ("space equally" -> space), other words
    // their last one ("front leg" -> leg).
    if (group == 3) {
      if (!IsLightVerb(words[0])) keys.push_back({words[0], true});
    } else {
      keys.push_back({words.back(), true});
    }
  }
  return keys;
}

// The Japanese text of a plain alternative (its two-digit class removed).
std::string TextOf(const std::string& alternative) {
  // Always strips the last two bytes, whether or not they are digits. Two bytes or fewer give an
  // empty text.
  return alternative.size() > 2 ? alternative.substr(0, alternative.size() - 2) : std::string();
}

// Returns -1 unless the last two bytes are digits. For example, an alternative ending in "52"
// gives 52.
int ClassCodeOf(const std::string& alternative) {
  if (alternative.size() < 2) return -1;
  const char a = alternative[alternative.size() - 2], b = alternative.back();
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

// Whether the text is katakana only (the long-vowel mark included).
bool AllKatakana(std::string_view text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); i += 3) {
    if (i + 3 > text.size() || static_cast<unsigned char>(text[i]) != 0xE3) return false;
    const unsigned cp = ((static_cast<unsigned char>(text[i]) & 0x0Fu) << 12) |
                        ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                        (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    if (!((cp >= 0x30A1 && cp <= 0x30FA) || cp == 0x30FC)) return false;
  }
  return true;
}

// The chosen reading list for one Esperanto key. The outcome string selects which statistics
// counter it adds to.
struct Result {
  EsperantoClass wordClass = EsperantoClass::kOther;
  std::vector<std::string> alternatives;
  std::string outcome;  // "direct", "shortened", "fallback", "derived"
};

}  // namespace

// Decodes two-byte UTF-8 sequences with lead byte C4 or C5 and replaces the six supersigned
// letters with the letter plus ^ (or ~ for ŭ); every other byte is copied unchanged. For example,
// ĉ is C4 89, which decodes to (4<<6)|9 = 0x109 and becomes "c^".
std::string ToInternalNotation(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if ((b0 == 0xC4 || b0 == 0xC5) && i + 1 < utf8.size()) {
      const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
      const unsigned cp = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
      const char* replacement = nullptr;
      switch (cp) {
        case 0x108: replacement = "C^"; break;
        case 0x109: replacement = "c^"; break;
        case 0x11C: replacement = "G^"; break;
        case 0x11D: replacement = "g^"; break;
        case 0x124: replacement = "H^"; break;
        case 0x125: replacement = "h^"; break;
        case 0x134: replacement = "J^"; break;
        case 0x135: replacement = "j^"; break;
        case 0x15C: replacement = "S^"; break;
        case 0x15D: replacement = "s^"; break;
        case 0x16C: replacement = "U~"; break;
        case 0x16D: replacement = "u~"; break;
        default: break;
      }
      if (replacement) {
        out += replacement;
        ++i;
        continue;
      }
    }
    out.push_back(utf8[i]);
  }
  return out;
}

// The first line holds the headword, which ends at " /" or else at " <". A "<v>" anywhere on that
// line marks a verb. The remaining lines are joined with blanks and split at commas and semicolons
// outside round parentheses.
FreeDictArticle ParseFreeDictArticle(std::string_view text) {
  FreeDictArticle article;
  const size_t lineEnd = std::min(text.find('\n'), text.size());
  std::string_view first = text.substr(0, lineEnd);
  article.verbMark = first.find("<v>") != std::string_view::npos;
  size_t headEnd = first.find(" /");
  if (headEnd == std::string_view::npos) headEnd = first.find(" <");
  article.headword = std::string(Trim(first.substr(0, std::min(headEnd, first.size()))));
  // An article with only a headword line has no glosses.
  if (lineEnd >= text.size()) return article;
  // Gloss lines, continued lines indented, separated by commas or semicolons
  // outside parentheses.
  std::string body;
  for (char c : text.substr(lineEnd + 1)) body.push_back(c == '\n' ? ' ' : c);
  std::string gloss;
  int depth = 0;
  auto flush = [&] {
    const std::string clean = WithoutParentheses(gloss);
    // A gloss that is nothing but a parenthesised remark is dropped. Kept glosses keep their
    // parentheses, which KeysOfGloss strips later.
    if (!clean.empty() && clean.find_first_not_of(' ') != std::string::npos)
      article.glosses.push_back(std::string(Trim(gloss)));
    gloss.clear();
  };
  for (char c : body) {
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if ((c == ',' || c == ';') && depth == 0) {
      flush();
    } else {
      gloss.push_back(c);
    }
  }
  flush();
  return article;
}

// Each index line is "headword<TAB>offset<TAB>length" in base64. The span set reads an article
// once even when several headwords point to it, and the text set merges identical texts from
// different spans. Sorting by headword and then glosses makes the result independent of index
// order.
std::vector<FreeDictArticle> ReadFreeDictArticles(std::string_view index, std::string_view dict) {
  std::set<std::pair<long, long>> spans;
  size_t start = 0;
  while (start < index.size()) {
    size_t end = index.find('\n', start);
    if (end == std::string_view::npos) end = index.size();
    const std::string_view line = index.substr(start, end - start);
    start = end + 1;
    // dictd's metadata entries are not articles.
    if (StartsWith(line, "00database") || StartsWith(line, "00-database")) continue;
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) continue;
    const long offset = DecodeBase64(line.substr(t1 + 1, t2 - t1 - 1));
    const long length = DecodeBase64(Trim(line.substr(t2 + 1)));
    // Spans of zero length, with undecodable numbers, or reaching past the data text are skipped.
    if (offset < 0 || length <= 0 || static_cast<size_t>(offset + length) > dict.size()) continue;
    spans.insert({offset, length});
  }
  std::set<std::string> texts;
  for (const auto& [offset, length] : spans)
    texts.insert(std::string(dict.substr(static_cast<size_t>(offset), static_cast<size_t>(length))));
  std::vector<FreeDictArticle> articles;
  for (const auto& text : texts) {
    auto article = ParseFreeDictArticle(text);
    if (!article.headword.empty() && !StartsWith(article.headword, "00-database"))
      articles.push_back(std::move(article));
  }
  std::sort(articles.begin(), articles.end(),
            [](const FreeDictArticle& a, const FreeDictArticle& b) {
              if (a.headword != b.headword) return a.headword < b.headword;
              return a.glosses < b.glosses;
            });
  return articles;
}

// Only the last letter counts, so inflected forms such as "hundoj" and keys shorter than two
// letters are kOther.
EsperantoClass ClassOfEnding(std::string_view key) {
  if (key.size() < 2) return EsperantoClass::kOther;
  switch (key.back()) {
    case 'o': return EsperantoClass::kNoun;
    case 'a': return EsperantoClass::kAdjective;
    case 'i': return EsperantoClass::kVerb;
    case 'e': return EsperantoClass::kAdverb;
    default: return EsperantoClass::kOther;
  }
}

// Noun and adverb alternatives pass unchanged. A verb alternative must end in "30" and be at least
// four bytes; the digit before "30" is overwritten with 9, so an ending "230" becomes "930". An
// adjective loses a leading "?e". Other groups give an empty string, which Add then ignores.
std::string EsperantoAlternative(const Candidate& candidate) {
  std::string alternative = candidate.alternative;
  switch (candidate.group) {
    case 1:
    case 6: return alternative;
    case 3:
      if (alternative.size() < 4 || !EndsWith(alternative, "30")) return {};
      alternative[alternative.size() - 3] = '9';
      return alternative;
    case 5:
      if (StartsWith(alternative, "?e")) alternative.erase(0, 2);
      return alternative;
    default: return {};
  }
}

// Duplicates are kept here; Finish merges them.
void EnglishVocabulary::Add(const Candidate& candidate) {
  if (candidate.group != 1 && candidate.group != 3 && candidate.group != 5 &&
      candidate.group != 6)
    return;
  std::string alternative = EsperantoAlternative(candidate);
  if (alternative.empty()) return;
  readings_[candidate.key][candidate.group].push_back({std::move(alternative), candidate.score});
}

// Must be called once, after every Add, before Find is used for voting.
void EnglishVocabulary::Finish() {
  for (auto& [key, groups] : readings_) {
    for (auto& [group, list] : groups) {
      // Equal alternatives: the best score, a little more for each further
      // sense behind it.
      std::sort(list.begin(), list.end(), [](const EnglishReading& a, const EnglishReading& b) {
        if (a.alternative != b.alternative) return a.alternative < b.alternative;
        return a.score > b.score;
      });
      std::vector<EnglishReading> merged;
      for (auto& r : list) {
        if (!merged.empty() && merged.back().alternative == r.alternative) {
          merged.back().score += 0.3;
          continue;
        }
        merged.push_back(std::move(r));
      }
      // Loanwords rank below native readings of the same English word, as
      // in the English dictionary.
      const bool native = std::any_of(merged.begin(), merged.end(), [](const EnglishReading& r) {
        return !AllKatakana(TextOf(r.alternative));
      });
      // The 0.75 penalty applies only when the group also has a reading that is not all katakana,
      // so a group of loanwords alone keeps its scores.
      if (native)
        for (auto& r : merged)
          if (AllKatakana(TextOf(r.alternative))) r.score -= 0.75;
      // Ties fall back to byte order of the alternative, which keeps the output deterministic.
      std::sort(merged.begin(), merged.end(), [](const EnglishReading& a, const EnglishReading& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.alternative < b.alternative;
      });
      list = std::move(merged);
    }
  }
}

// Returns a static empty list for an unknown key or group, so callers can iterate without
// checking.
const std::vector<EnglishReading>& EnglishVocabulary::Find(const std::string& key,
                                                           int group) const {
  static const std::vector<EnglishReading> kNone;
  const auto it = readings_.find(key);
  if (it == readings_.end()) return kNone;
  const auto g = it->second.find(group);
  return g == it->second.end() ? kNone : g->second;
}

// Without a lexicon every word weighs 1. Otherwise the result is 1 + ln(weight), with the weight
// raised to at least 1: weight 20 gives about 4.0, which the vote caps at 2.5, and weight 1 gives
// 1.0. Group 5 and any other group map to 'a'.
double EnglishVocabulary::Frequency(const std::string& key, int group) const {
  if (!lexicon_) return 1.0;
  const char pos = group == 1 ? 'n' : group == 3 ? 'v' : group == 6 ? 'r' : 'a';
  return 1.0 + std::log(static_cast<double>(std::max(1, lexicon_->PartWeight(key, pos))));
}

std::string ChainEsperanto(const std::vector<FreeDictArticle>& articles,
                           const EnglishVocabulary& english, const std::set<std::string>& coreKeys,
                           const std::string& header, const ChainOptions& options,
                           ChainStatistics& statistics) {
  // Statistics are reset on each call, not accumulated.
  statistics = ChainStatistics{};
  std::map<std::string, Result> results;
  std::vector<std::string> adverbs;     // -e keys left without a reading
  std::vector<std::string> adjectives;  // -a keys left without a reading
  // At least one alternative is kept per key even if options.perKey is zero or negative.
  const size_t perKey = static_cast<size_t>(std::max(1, options.perKey));

  // Votes of the glosses for the readings of one part of speech; returns
  // whether any whole gloss (not a shortened one) found a reading.
  auto vote = [&](const FreeDictArticle& article, int group,
                  std::map<std::string, double>& votes) {
    bool whole = false;
    for (size_t gi = 0; gi < article.glosses.size(); ++gi) {
      // Later glosses count less: 1.0, then about 0.74, then about 0.59 for the third gloss.
      const double position = 1.0 / (1.0 + 0.35 * static_cast<double>(gi));
      for (const auto& gloss : KeysOfGloss(article.glosses[gi], group)) {
        const auto& readings = english.Find(gloss.key, group);
        if (readings.empty()) continue;
        // Commoner English words carry more weight (their EDICT readings
        // are the better attested ones), up to a point.
        const double weight = position * std::min(2.5, english.Frequency(gloss.key, group)) *
                              (gloss.shortened ? 0.4 : 1.0);
        // The top three readings get the weight divided by 1, 2 and 3. The tiny score term only
        // breaks near ties.
        for (size_t r = 0; r < readings.size() && r < 3; ++r)
          votes[readings[r].alternative] +=
              weight / (1.0 + static_cast<double>(r)) + 0.001 * readings[r].score;
        if (!gloss.shortened) whole = true;
        break;  // the shortened key only when the whole gloss found nothing
      }
    }
    return whole;
  };
  // Here katakana readings are scaled by 0.6 rather than reduced by a fixed amount. Ties are
  // ordered by alternative bytes, and at most perKey readings are kept.
  auto best = [&](const std::map<std::string, double>& votes) {
    std::vector<std::pair<std::string, double>> ranked(votes.begin(), votes.end());
    // Loanwords in katakana rank below a native reading of the same word.
    const bool native = std::any_of(ranked.begin(), ranked.end(),
                                    [](const auto& r) { return !AllKatakana(TextOf(r.first)); });
    if (native)
      for (auto& r : ranked)
        if (AllKatakana(TextOf(r.first))) r.second *= 0.6;
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      if (a.second != b.second) return a.second > b.second;
      return a.first < b.first;
    });
    std::vector<std::string> out;
    for (const auto& [alternative, score] : ranked) {
      if (out.size() >= perKey) break;
      out.push_back(alternative);
    }
    return out;
  };

  for (const auto& article : articles) {
    ++statistics.articles;
    const std::string& head = article.headword;
    // Headwords with blanks are phrases, and a hyphen at either end marks an affix.
    if (head.find(' ') != std::string::npos || StartsWith(head, "-") || EndsWith(head, "-")) {
      ++statistics.phrases;
      continue;
    }
    const std::string key = ToInternalNotation(head);
    if (!UsableKey(key)) {
      ++statistics.unusableKeys;
      continue;
    }
    // Core keys are compared in the internal notation, after conversion.
    if (coreKeys.count(key)) {
      ++statistics.ownedByCore;
      continue;
    }
    // A capital first letter marks a name. Lower-casing affects only ASCII, which is all that
    // UsableKey lets through.
    const bool name = key[0] >= 'A' && key[0] <= 'Z';
    std::string lower = key;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    EsperantoClass wordClass = ClassOfEnding(lower);
    if (article.verbMark) wordClass = EsperantoClass::kVerb;
    // A verb mark on a word not ending in -i yields kOther, so such a word is looked up among
    // adverb readings.
    if (wordClass == EsperantoClass::kVerb && lower.back() != 'i') wordClass = EsperantoClass::kOther;
    const int group = GroupOf(wordClass);
    std::map<std::string, double> votes;
    bool whole = vote(article, group, votes);
    std::string outcome = whole ? "direct" : "shortened";
    // Nouns with class codes 10 to 15 are recoded as 52 and keep their vote scores.
    if (votes.empty() && wordClass == EsperantoClass::kAdjective) {
      // An adjective glossed only by nouns: the noun, taking の.
      std::map<std::string, double> nouns;
      vote(article, 1, nouns);
      for (const auto& [alternative, score] : nouns)
        if (const int code = ClassCodeOf(alternative); code >= 10 && code <= 15)
          votes[TextOf(alternative) + "52"] += score;
      outcome = "fallback";
    }
    // Recoding 10 to 19 can merge two alternatives into one, which is why scores are added.
    if (wordClass == EsperantoClass::kNoun && !votes.empty()) {
      // Names keep the proper-noun class; lower-case words lose readings
      // that only fit a name when they have others.
      std::map<std::string, double> adjusted;
      for (const auto& [alternative, score] : votes) {
        const int code = ClassCodeOf(alternative);
        if (name && code == 10)
          adjusted[TextOf(alternative) + "19"] += score;
        else
          adjusted[alternative] += score;
      }
      if (!name) {
        std::map<std::string, double> common;
        for (const auto& [alternative, score] : adjusted)
          if (ClassCodeOf(alternative) != 19) common[alternative] = score;
        // A lower-case word whose only readings are class 19 keeps them.
        if (!common.empty()) adjusted = std::move(common);
      }
      votes = std::move(adjusted);
    }
    auto& counts = statistics.byClass[NameOf(wordClass)];
    ++counts["read"];
    // Lower-case adjectives and adverbs without votes wait for the sibling passes below.
    // Capitalised adjectives and all other words are dropped here.
    if (votes.empty()) {
      if (wordClass == EsperantoClass::kAdverb) adverbs.push_back(key);
      else if (wordClass == EsperantoClass::kAdjective && !name) adjectives.push_back(key);
      else {
        ++statistics.dropped;
        ++counts["dropped"];
      }
      continue;
    }
    ++counts[outcome];
    if (outcome == "direct") ++statistics.direct;
    else if (outcome == "shortened") ++statistics.shortened;
    else ++statistics.fallback;
    // Each stored Result has at least one alternative, since its votes were non-empty and perKey
    // is at least 1; the -a pass below relies on this. A later article with the same key
    // overwrites an earlier one.
    results[key] = Result{wordClass, best(votes), outcome};
  }

  // -e adverbs without an adverb gloss: the adverbial form of the -a word.
  for (const auto& key : adverbs) {
    auto& counts = statistics.byClass[NameOf(EsperantoClass::kAdverb)];
    const auto sibling = results.find(key.substr(0, key.size() - 1) + "a");
    std::vector<std::string> made;
    if (sibling != results.end()) {
      for (const auto& alternative : sibling->second.alternatives) {
        const int code = ClassCodeOf(alternative);
        const std::string text = TextOf(alternative);
        // An い adjective (code 50) becomes its く form with code 60, and a code 52 or 53 reading
        // gains に with code 60. The い is three bytes in UTF-8; other codes add nothing.
        if (code == 50 && EndsWith(text, "い"))
          made.push_back(text.substr(0, text.size() - std::string_view("い").size()) + "く60");
        else if (code == 52 || code == 53)
          made.push_back(text + "に60");
      }
    }
    if (made.empty()) {
      ++statistics.dropped;
      ++counts["dropped"];
      continue;
    }
    ++statistics.fallback;
    ++counts["fallback"];
    results[key] = Result{EsperantoClass::kAdverb, std::move(made), "fallback"};
  }

  // -a words left without a reading: the translated -o noun, taking の.
  for (const auto& key : adjectives) {
    auto& counts = statistics.byClass[NameOf(EsperantoClass::kAdjective)];
    const auto noun = results.find(key.substr(0, key.size() - 1) + "o");
    // Only the best reading of the -o noun is used, and only when its class is 10 to 15.
    const int code = noun == results.end() ? -1 : ClassCodeOf(noun->second.alternatives.front());
    if (code < 10 || code > 15) {
      ++statistics.dropped;
      ++counts["dropped"];
      continue;
    }
    ++statistics.derived;
    ++counts["derived"];
    results[key] = Result{EsperantoClass::kAdjective,
                          {TextOf(noun->second.alternatives.front()) + "52"}, "derived"};
  }

  // The std::map gives keys in byte order. Alternatives follow tab-separated in rank order.
  std::ostringstream text;
  text << header;
  for (const auto& [key, result] : results) {
    text << key;
    for (const auto& alternative : result.alternatives) text << '\t' << alternative;
    text << '\n';
    ++statistics.entries;
    statistics.alternatives += static_cast<long>(result.alternatives.size());
  }
  return text.str();
}

// Writes three summary lines, then one line per class with its outcome counts in alphabetical
// order.
std::string DescribeStatistics(const ChainStatistics& s) {
  std::ostringstream out;
  out << s.articles << " articles read; " << s.phrases << " phrases and affixes and "
      << s.unusableKeys << " unusable headwords left out; " << s.ownedByCore
      << " keys owned by the curated core\n"
      << "chained: " << s.direct << " with whole glosses, " << s.shortened
      << " through shortened glosses, " << s.fallback << " by fallbacks; " << s.derived
      << " -a forms derived; " << s.dropped << " dropped without a reading\n"
      << "written: " << s.entries << " entries, " << s.alternatives << " alternatives\n";
  for (const auto& [name, counts] : s.byClass) {
    out << "  " << name << ":";
    for (const auto& [outcome, count] : counts) out << " " << outcome << " " << count;
    out << "\n";
  }
  return out.str();
}

}  // namespace kotobi::dictgen

// Builds Esperanto headwords with ranked Japanese alternatives by chaining
// the English glosses of an Esperanto-English dictionary (FreeDict, dictd
// format) through the English vocabulary inverted from EDICT.
//
// An article such as
//   domo /dˈomo/
//   house, villa, building, home
// gives the key "domo" (Esperanto letters in the internal notation
// c^ g^ h^ j^ s^ u~), a word class from its ending (-o noun, -a adjective,
// -i verb, -e adverb), and for every gloss the English readings of the
// matching part of speech. Readings are voted on across the glosses of the
// article: earlier glosses, readings ranked higher for the English word and
// commoner English words weigh more; a reading reached by several glosses
// adds up. Everything here is deterministic.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/edict_inversion.h"

namespace kotobi::dictgen {

// "ĉevaloŭ" -> "c^evalou~" (capitals C^ ... U~; "ŭ" always becomes "u~").
std::string ToInternalNotation(std::string_view utf8);

struct FreeDictArticle {
  std::string headword;              // as written, UTF-8
  bool verbMark = false;             // "<v>" after the pronunciation
  std::vector<std::string> glosses;  // comma- or semicolon-separated, trimmed
};

// One article's text (headword line, then gloss lines); an empty headword
// when the text does not have that shape.
FreeDictArticle ParseFreeDictArticle(std::string_view text);

// The articles of a dictd database: the index text (word, base-64 offset,
// base-64 length per line) and the uncompressed .dict text. An article the
// index lists several times is read once; the result is in headword order.
// Index lines pointing outside the text are skipped.
std::vector<FreeDictArticle> ReadFreeDictArticles(std::string_view index, std::string_view dict);

// The word class an Esperanto key's ending gives.
enum class EsperantoClass { kNoun, kAdjective, kVerb, kAdverb, kOther };
EsperantoClass ClassOfEnding(std::string_view key);

// The English readings of one part of speech, best first.
struct EnglishReading {
  std::string alternative;  // in the Esperanto form (verb form digit 9, no English-only tags)
  double score = 0.0;
};

// The English vocabulary by key and part-of-speech group (1 noun, 3 verb,
// 5 adjective, 6 adverb), with WordNet's use counts for weighing glosses.
class EnglishVocabulary {
 public:
  explicit EnglishVocabulary(const Lexicon* lexicon = nullptr) : lexicon_(lexicon) {}
  // Takes one inverted EDICT candidate; groups other than 1, 3, 5 and 6 are ignored.
  void Add(const Candidate& candidate);
  // Sorts every key's readings best first and merges equal alternatives.
  void Finish();
  // Readings of `key` in `group`, best first (empty when none).
  const std::vector<EnglishReading>& Find(const std::string& key, int group) const;
  // 1 + log of WordNet's use count of the word in the part of speech of `group`.
  double Frequency(const std::string& key, int group) const;

 private:
  const Lexicon* lexicon_;
  std::unordered_map<std::string, std::map<int, std::vector<EnglishReading>>> readings_;
};

// The English alternative of a candidate rewritten for an Esperanto entry:
// verbs get the form digit 9, the English comparison tag "?e" goes; an empty
// text for readings that have no Esperanto use (redirects, "BE#" readings).
std::string EsperantoAlternative(const Candidate& candidate);

struct ChainStatistics {
  long articles = 0;        // distinct articles read
  long phrases = 0;         // multi-word or affix headwords left out
  long unusableKeys = 0;    // headwords with characters no key can hold
  long ownedByCore = 0;     // keys the curated core owns
  long direct = 0;          // chained with whole glosses
  long shortened = 0;       // chained only through shortened glosses
  long fallback = 0;        // -a words read as noun + の, -e words from the -a word
  long derived = 0;         // -a words read from their translated -o noun
  long dropped = 0;         // no reading found
  long entries = 0;         // keys written
  long alternatives = 0;
  std::map<std::string, std::map<std::string, long>> byClass;  // class -> outcome -> count
};

struct ChainOptions {
  int perKey = 4;  // alternatives kept per key
};

// Chains every article and renders dictionary source text (keys in byte
// order, best reading first). Keys in `coreKeys` are left out.
std::string ChainEsperanto(const std::vector<FreeDictArticle>& articles,
                           const EnglishVocabulary& english, const std::set<std::string>& coreKeys,
                           const std::string& header, const ChainOptions& options,
                           ChainStatistics& statistics);

// A multi-line summary of the statistics (the generator prints it).
std::string DescribeStatistics(const ChainStatistics& statistics);

}  // namespace kotobi::dictgen

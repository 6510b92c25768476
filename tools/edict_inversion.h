// Turns the Japanese-English EDICT dictionary around into English headwords
// with ranked Japanese alternatives, in the source format of
// `kotobi dict build` (see docs/dictionary.md and docs/english-dictionaries.md).
//
// EDICT lines look like
//   書く [かく] /(v5k,vt) (1) to write/to compose/(v5k,vt) (2) to draw/(P)/
// Each gloss of each sense may yield one candidate: an English key (the gloss
// without "to ", qualifiers and parentheses) and one alternative (Japanese
// text, tags, class code). WordNet refines the noun classes (person 11,
// animal 12, time 14, place 15), tells which English words are verbs or
// adjectives, gives the irregular forms and weighs the parts of speech;
// KANJIDIC grades and frequencies rank the written forms.
//
// Everything here is deterministic: the same inputs give the same text.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kotobi::dictgen {

// --- EDICT ----------------------------------------------------------------

struct EdictSense {
  std::vector<std::string> pos;   // part-of-speech tags: "v5k", "vt", "n", "adj-i", ...
  std::vector<std::string> tags;  // other tags: "uk", "comp", "arch", "sl", ...
  std::vector<std::string> glosses;
};

struct EdictEntry {
  std::string head;     // the written form (kanji, or kana when there is no reading)
  std::string reading;  // the kana reading; empty when the head is kana
  bool common = false;  // "(P)"
  std::vector<EdictSense> senses;
};

// One UTF-8 EDICT line; nullopt for the header line, comments and lines
// that do not have the shape above.
std::optional<EdictEntry> ParseEdictLine(std::string_view line);

// --- Lexical facts ----------------------------------------------------------

// What the generator knows about English words besides EDICT. Every member
// may be empty (the mapping then uses its defaults: nouns are class 10, a
// word of unknown part of speech is taken as the EDICT tag says).
struct Lexicon {
  // Noun class by WordNet's most frequent sense: 11, 12, 14 or 15 (10 when absent).
  std::unordered_map<std::string, int> nounClass;
  // Frequency weight of a word in each part of speech ("n", "v", "a", "r"):
  // 1 + its sense-tagged uses in WordNet's concordance; absent = not that part.
  std::unordered_map<std::string, std::map<char, int>> partsOfSpeech;
  // Irregular verb forms (WordNet verb.exc): form -> base forms.
  std::map<std::string, std::vector<std::string>> verbForms;
  // Irregular noun plurals (noun.exc): plural -> singulars.
  std::map<std::string, std::vector<std::string>> nounPlurals;
  // Adjectives with irregular comparison in adj.exc (bigger -> big): bases.
  std::set<std::string> comparedAdjectives;
  // Verb bases with a form the suffix rules cannot derive (went, made).
  std::set<std::string> irregularVerbs;
  // Verbs whose commonest WordNet sense takes a direct object and has no
  // frame without one ("arrest", "experience"): a する noun they gloss
  // governs を.
  std::set<std::string> transitiveVerbs;
  // KANJIDIC: kanji (UTF-8) -> school grade (1..6, 8 secondary, 9/10 names).
  std::unordered_map<std::string, int> kanjiGrade;
  // KANJIDIC: kanji -> frequency rank among newspaper kanji (1 = commonest).
  std::unordered_map<std::string, int> kanjiFrequency;

  bool IsPart(const std::string& word, char pos) const;
  int PartWeight(const std::string& word, char pos) const;
};

// Loaders over the text of the files (so tests can feed small samples).
// WordNet: the data.noun text (lexicographer file numbers and hypernyms) and
// one index text per part of speech.
void LoadWordNetNouns(std::string_view indexNoun, std::string_view dataNoun, Lexicon& lexicon);
void LoadWordNetIndex(std::string_view index, char pos, Lexicon& lexicon);
// The sentence frames of each verb's commonest sense (index.verb, data.verb)
// decide Lexicon::transitiveVerbs.
void LoadWordNetVerbFrames(std::string_view indexVerb, std::string_view dataVerb, Lexicon& lexicon);
// Sense-tagged use counts (cntlist.rev), added to the weights of words the
// index texts loaded before.
void LoadWordNetCounts(std::string_view text, Lexicon& lexicon);
void LoadWordNetExceptions(std::string_view text, char pos, Lexicon& lexicon);
// KANJIDIC in UTF-8.
void LoadKanjidic(std::string_view text, Lexicon& lexicon);

// --- Inversion --------------------------------------------------------------

// One reading proposed for one English key.
struct Candidate {
  std::string key;
  std::string alternative;  // the full alternative text, code included
  int group = 0;            // 1 noun, 3 verb, 4 BE# reading, 5 adjective, 6 adverb, 9 redirect
  double score = 0.0;
  std::string japanese;  // the Japanese text alone (for merging and ranking)
  // How often the English key is used in this group's part of speech
  // (WordNet), which orders the groups of a key.
  double partWeight = 0.0;
  // Proposed only as the last word of a two-word gloss ("railway station").
  bool fallback = false;
  // From an EDICT entry marked common (P).
  bool common = false;
};

struct InversionOptions {
  // Only senses carrying the field tag "comp" (the specialised dictionary).
  bool computingOnly = false;
  // Two-word noun glosses also propose their last word, ranked low.
  bool twoWordFallback = true;
  // false: no ranking signals, readings in EDICT order (for measuring
  // what the ranking brings).
  bool ranked = true;
  // Verb glosses of three or four words ("to fall in love") of common
  // entries become phrase keys.
  bool multiWordVerbs = true;
};

// The candidates of one entry.
std::vector<Candidate> InvertEntry(const EdictEntry& entry, const Lexicon& lexicon,
                                   const InversionOptions& options);

// Redirects for irregular English forms: verb forms whose base is one of
// `verbKeys` (went -> =go230, made -> =make630) and noun plurals whose
// singular is one of `nounKeys` and which are not in `allKeys` themselves
// (children -> =child).
std::vector<Candidate> IrregularFormCandidates(const Lexicon& lexicon,
                                               const std::set<std::string>& verbKeys,
                                               const std::set<std::string>& nounKeys,
                                               const std::set<std::string>& allKeys);

// Leaves out generated keys that are regular inflections ("years",
// "making", "running") of another key when the suffix analysis would then
// lose the base word's readings: a plural key keeps the plural reading of
// its singular out, and an -ing key found as written stops the "make" and
// "run" candidates. WordNet lemmas in their own right with some use
// ("glasses", "building") stay. Returns how many keys were dropped.
long DropShadowingInflections(std::vector<Candidate>& candidates,
                              const std::set<std::string>& coreKeys, const Lexicon& lexicon);

// Reviewed preferred readings: English key -> the Japanese texts that are
// the right default reading of their group. A text listed for one part of
// speech only is stored as text + "@" + its group digit (PreferredEntry).
using PreferredReadings = std::map<std::string, std::set<std::string>>;

// The stored form of a preferred reading: the text alone (any group) or
// restricted to one group.
std::string PreferredEntry(const std::string& japanese, int group = 0);

struct RenderOptions {
  int perGroup = 3;    // alternatives kept per group of a key
  int perKey = 8;      // alternatives kept per key
  bool ranked = true;  // false: no loanword penalty, no bonus for repeated readings
  // Readings listed here are kept and become the last (default) reading of
  // their group; used only when ranked.
  const PreferredReadings* preferred = nullptr;
};

// Reads a preferred-reading list: "key<TAB>Japanese[<TAB>part]" per line,
// where part (noun, verb, be, adjective, adverb) limits the preference to
// that group; '#' comments and blank lines skipped. A line without a tab, with
// an empty field or an unknown part is reported as "line N: reason" in
// `errors` and skipped.
PreferredReadings ParsePreferredReadings(std::string_view text, std::vector<std::string>& errors);

struct RenderStatistics {
  long headwords = 0;
  long alternatives = 0;
  long droppedForCore = 0;  // keys the curated sources own
  long preferredApplied = 0;  // listed preferred readings found among the candidates
};

// Source text: keys in byte order, one line per key, alternatives of each
// group ranked so that the preferred one comes last (the rules keep the last
// of equal readings), groups ordered by their best reading. Keys in
// `coreKeys` are left out.
std::string RenderSource(std::vector<Candidate> candidates, const std::set<std::string>& coreKeys,
                         const std::string& header, const RenderOptions& options,
                         RenderStatistics& statistics);

// The keys of curated source texts (first field of every entry line).
void CollectSourceKeys(std::string_view text, std::set<std::string>& keys);

// The phrases that curated patterns on a word stand for: "take" with the
// pattern "a walk=..." gives "take a walk" (slots, placeholders and -ing
// patterns left out). A generated phrase key equal to one would override
// the pattern, so the generator treats these as curated keys too.
void CollectPatternPhrases(std::string_view text, std::set<std::string>& phrases);

// For every curated key, the groups its readings belong to (1 noun, 3 verb,
// 4 BE#, 5 adjective, 6 adverb, 9 redirect; 0 for a closed class, a pattern
// or a reading without a class code).
using CoreGroups = std::map<std::string, std::set<int>>;
void CollectSourceGroups(std::string_view text, CoreGroups& groups);

// The generated readings a curated key keeps beside its own: a one-word
// curated noun, verb or adjective (and nothing else) gains the best generated
// noun, verb or adjective of each class it lacks and that the English word
// is used in at least half as often as in its curated classes (WordNet's
// counts; the generated readings of the curated class must carry them):
// the curated verb "dream" keeps the noun 夢; the curated entry still
// decides its own class. A reading that the reviewed list of preferred
// readings names with its part is kept whatever the counts (last: the verb
// 続く beside the curated adjective).
// Rendered like RenderSource, for a text that is built before the curated
// sources so that the curated reading stays the last (default) one.
std::string RenderBesideCore(std::vector<Candidate> candidates, const CoreGroups& core,
                             const std::string& header, const RenderOptions& options,
                             RenderStatistics& statistics);

}  // namespace kotobi::dictgen

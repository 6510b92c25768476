// Esperanto word analysis: turns every token of a sentence into readings of
// the word table. It strips the grammatical endings, maps finite endings and
// participles to ending codes, re-classes words derived from another part of
// speech, tries the affix table, splits unknown compounds into two known
// parts and, when everything fails, makes a reading up from the ending.
//
// Every lookup goes through LookupForm; the analysis of a token stops at the
// first attempt after which the token is covered, so the order of attempts
// decides between competing analyses.
#pragma once

#include <cstdint>

#include "esperanto/esperanto_context.h"

namespace kotobi {

// Ending codes an Esperanto verb reading keeps in its WordFlags.
enum EsperantoEndingCode : int16_t {
  kNoEnding = 0,
  kInfinitive = 10,          // -i, taken as a noun
  kPresent = 11,             // -as
  kPast = 12,                // -is
  kFuture = 13,              // -os
  kConditional = 14,         // -us
  kVolitive = 15,            // -u
  kPassivePresent = 21,      // -ata
  kPassivePast = 22,         // -ita
  kPassiveFuture = 23,       // -ota
  kActivePresent = 31,       // -anta
  kActivePast = 32,          // -inta
  kActiveFuture = 33,        // -onta
  kAdverbialParticiple = 36  // -ante -inte -onte -ate -ite -ote, verb root + -e
};

// Form codes of a candidate lookup: how a found reading is re-classed.
enum EsperantoFormCode : int16_t {
  kAsFound = 0,
  kAdverbFromAdjective = 6,  // -e from an -a word
  kFromNoun = 8,             // -a or -e from an -o word
  kNounFromAdjective = 20    // -o from an -a word
};

// The particle text of an action noun in -ado.
inline constexpr u16view kActionNounParticle = u"+事10";

// The Esperanto side of word insertion: ending codes, form codes and the
// particle text of the lookup; directions in -en.
class EsperantoInflectionRules final : public InflectionRules {
 public:
  bool Apply(LookupContext& context, Reading& reading) const override;
};

// The whole analysis of token t, which it may rewrite (u-breve written as a
// plain "u"). Afterwards the token is covered unless the table is full.
void AnalyseEsperantoToken(EsperantoContext& e, int16_t t);

// Inflection and derivation analysis of one written form of token t.
void AnalyseEsperantoWord(EsperantoContext& e, u16view form, int16_t t);

// Tries the prefix and suffix rows of the affix table on `form`, each
// remaining part looked up with the caller's codes and the row's particle.
void AnalyseAffixes(EsperantoContext& e, u16view form, int16_t t, int16_t formCode, int16_t endingCode);

// A class (-1 when nothing fits) and an entry text (Japanese + class).
struct CompoundReading {
  int16_t wordClass = -1;
  u16 entry;
};

// Splits an unknown word of 7 to 19 letters into two known parts; a verb
// root with -e becomes an adverb. Adds nothing to the table.
CompoundReading SplitCompound(EsperantoContext& e, u16view word);

// One candidate split of a compound into head and tail.
CompoundReading JoinCompoundParts(EsperantoContext& e, u16view head, u16view tail);

struct VerbEnding {
  u16 infinitive;
  int16_t code = kNoEnding;
};

// The infinitive and ending code of a verb form (-i -u -as -is -os -us);
// code 0 and the form unchanged otherwise.
VerbEnding VerbEndingOf(u16view form);

struct GuessedReading {
  u16 entry;
  int16_t endingCode = kNoEnding;
};

// A reading made up from the ending of an unknown word: noun, adjective,
// adverb or verb (its infinitive + "S"), or the word itself as a proper
// noun (class 19).
GuessedReading GuessEsperantoWord(u16view token);

}  // namespace kotobi

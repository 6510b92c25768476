// English verb groups: auxiliaries, be/have, modals, negation and the
// infinitive marker collapse into one verb word with tense codes.
#pragma once

#include "english/english_context.h"

namespace kotobi {

// Collapses every verb group of the word table (0..RangeEnd) into one word
// whose Japanese is the main verb followed by its tense, negation, voice and
// aspect codes.
void VerbGroupPass(EnglishContext& e);

// --- Word operations of the pass (exposed for the tests) -------------------

// Target takes source's dictionary source, WordEnd, class and entry (not its
// Japanese); the other readings of source's token go and source is deleted.
// Returns target's index after the deletions.
int16_t AbsorbWord(Session& s, int16_t target, int16_t source);
// A negating adverb or adjective right after w goes into w's text and span;
// `negative` becomes 1 when that happened.
void AbsorbNegation(Session& s, int16_t w, int16_t& negative);
// "P/A": keeps A and puts back the first "!...!" segment that P held.
void SplitSlashText(Session& s, int16_t w);

// Finders: each looks at the readings that start where word `from` ends and
// returns the found word's index, or 0 when there is none. A found word
// reached over an adverb is taken over by the adverb's slot.
int16_t FindBareVerb(Session& s, int16_t from, int16_t& negative);
int16_t FindParticiple(Session& s, int16_t from, int16_t& negative);
int16_t FindIngForm(Session& s, int16_t from, int16_t& negative);
int16_t FindVerbAfterAuxiliary(Session& s, int16_t from, int16_t& adverb, int16_t& negative);
// Merges the verb group `verb` into its auxiliary `aux` (none when aux < 0);
// `verb` becomes the auxiliary's index when they were joined.
void JoinAuxiliary(Session& s, int16_t aux, int16_t adverb, int16_t& verb);

}  // namespace kotobi

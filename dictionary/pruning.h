// Pruning readings after lookup: throws away readings that a longer, more
// specific or specialised reading makes unnecessary, so that the later
// rules see one chain of words where possible.
//
// Every operation works in place on the word slots 0..RangeEnd and removes
// slots with DeleteWord only. Slots past RangeEnd are never read: they may
// hold other clauses or the copy the word-by-word rendering leaves behind
// the terminal slot. Every loop ends, whatever the table holds.
#pragma once

#include "frame/session.h"

namespace kotobi {

// Chooses reading w: deletes every other reading that starts at w's first
// token and ends no later than w. Returns w's index after the deletions
// (lower when readings before it went).
int16_t KeepReading(Session& s, int16_t w);

// Whether a longer reading starts at the last token of w's two-token span
// ("drop out" and "out of" in "dropped out of school"): w may then lose to
// it, and the one-token readings of w's first token must stay so that the
// token keeps a reading.
bool OverlappedAtItsEnd(const Session& s, int16_t w);

// The full pruning after lookup; writes the trace label "chkdel".
// `specialisedOpen` tells whether the specialised dictionary is open: then
// a specialised reading beats a basic one of the same span and class.
void PruneReadings(Session& s, bool specialisedOpen);

// The shorter pruning at the end of a front end.
void PruneAlternatives(Session& s);

// Walks the chain of words from RangeStart and drops an alternative when
// the reading after it connects to the rest of the sentence.
void PruneChain(Session& s);

}  // namespace kotobi

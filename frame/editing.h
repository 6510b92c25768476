// Editing operations on the word table: deleting a slot, merging a word with
// the one or two slots after it, appending a particle, making an adverb, a
// few searches and tests, and the final cleanup of Japanese output text.
// Every merge ends in deletions, and every deletion shifts the rest of the
// sentence down, so the table stays compact and in token order.
#pragma once

#include "frame/session.h"

namespace kotobi {

// Removes slot w, shifting the slots after it down by one (up to TableEnd,
// or RangeEnd when TableEnd is 0). Does nothing when RangeEnd is 0.
void DeleteWord(Session& s, int16_t w);
// Joins slot w+1 into w. `reversed` puts w+1's Japanese first (or after a
// "?>" mark in w); `takeNext` gives w the class, flags and entry of w+1.
void MergeWithNext(Session& s, int16_t w, bool reversed, bool takeNext);
// Joins slots w+1 and w+2 into w; `takeLast` takes class, flags and entry of w+2.
void MergeWithSecondNext(Session& s, int16_t w, bool reversed, bool takeLast);
// Appends text, first dropping a final は/が when text is は or が.
void AppendJapanese(Session& s, int16_t w, u16view text);
// Adverbial form of an adjective (い -> く, or に appended); class 60.
void MakeAdverbial(Session& s, int16_t w);
// True when w ends a noun phrase.
bool IsPhraseBoundary(const Session& s, int16_t w);
// Tests the word after w against "NN+" / "Nx+" conditions of an entry.
// 1 on a direct match, the index of the adjective or class-80 word that
// stands between when the word after it matches, 0 otherwise.
int16_t FollowingClassMatch(const Session& s, int16_t w, u16view conditions);
// First token from `from` to `to` at which a phrase of one to three words
// stands, or -1; `out` receives a Japanese replacement where a pattern word
// has one.
int16_t FindTokenPhrase(const Session& s, u16view phrase, int16_t from, int16_t to, u16& out);
// Final cleanup of Japanese output text: one-character "?" markers, blanks
// before Japanese, full-width blanks, "!" and "&" marks.
void JapaneseCleanup(u16& text);

}  // namespace kotobi

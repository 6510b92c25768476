// Sentences too long for the engine's fixed tables (200 tokens, 300 word
// slots) are translated in pieces instead of losing their end.
#pragma once

#include <vector>

#include "frame/session.h"
#include "source/segmenter.h"

namespace kotobi {

// Whether the sentence just analysed filled the token table or the word
// table, so that words of it may be missing from its translation.
bool SentenceFilledTables(const Session& s);

// The pieces an overlong sentence is translated in, in order and together
// holding all its words: its sentences when the segmenter finds more than
// one; otherwise its two halves, cut at the blank nearest the middle (at
// the middle character when it has no blank). Empty when it is one
// character and cannot be cut.
std::vector<u16> CutOverlongSentence(u16view sentence, const SegmenterContext& context);

}  // namespace kotobi

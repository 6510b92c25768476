// Cuts one source sentence into the token table: normalises blanks and line
// breaks, separates dashes and run-together sentences, resets the tables for
// the sentence, then splits word chunks and punctuation. English contractions
// are split and a fixed list of abbreviations is kept whole; the Esperanto
// elided article "l'" is split off.
#pragma once

#include "frame/session.h"

namespace kotobi {

void Tokenize(Session& s, u16view sentence);
// Cuts one word chunk (text between blanks) into tokens.
void AddChunk(Session& s, u16view chunk);
// Adds one token with the merging and splitting rules.
void AddToken(Session& s, u16view text);

}  // namespace kotobi

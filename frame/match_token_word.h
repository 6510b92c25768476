#pragma once

#include "frame/text.h"

namespace kotobi {

// True when token T matches pattern word P of a phrase entry; J receives the
// Japanese of a placeholder word (ONES, ONESELF) and is emptied otherwise.
// `language` is the session's CurrentLanguage.
bool MatchTokenWord(u16view pattern, u16view token, u16& japanese, int16_t language);
// The Japanese of an English possessive or reflexive word; empty otherwise.
u16 PossessiveJapanese(u16view word);
// Whether a word is one of the English possessives ("my" .. "their") or
// reflexives ("myself" .. "themselves") of the one person-word list.
bool IsPossessiveWord(u16view word);
bool IsReflexiveWord(u16view word);

}  // namespace kotobi

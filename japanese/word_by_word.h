// The word-by-word rendering (逐語訳): the source words on one line and the
// Japanese of each under it, column by column, both padded to the same code
// page 932 byte width so that they line up in a fixed-pitch font.
#pragma once

#include <functional>

#include "frame/session.h"
#include "japanese/conjugation.h"

namespace kotobi {

// Looks one word up the quick way: the class code and Japanese of the word,
// or -1 (the Japanese is then the word itself).
using QuickLookupFunction = std::function<int16_t(u16view word, u16& japanese)>;

// Renders the word table of the sentence and returns the text the front end
// keeps as the word-by-word text: pairs of lines (source, Japanese) of at
// most 80 bytes (a single wider column stands alone), every line ended by
// CR LF, pairs separated by an empty line.
//
// On the way it repairs overlapping readings (the first of them is cut back
// and looked up again with `quickLookup`; an empty function finds nothing),
// rewrites some Japanese texts of the table (a proper noun after a class 89
// word, an emptied "＊"), rewrites TokenDeletedWord records it shows, and
// leaves a copy of the word slots from RangeEnd + 2 on. It changes no
// counter, so RangeEnd after the call is the number of words the rendering
// covered (the "rendered last word" the dictionary maintenance reads).
u16 RenderWordByWord(Session& s, const ConjugationTables& tables,
                     const QuickLookupFunction& quickLookup);

// Copies the slots from `from` on, while a slot has a non-zero WordEnd and
// both indexes stay below 300, to the slots from `to` on: positions, class,
// flags, the three work marks, Japanese and entry; WordSource stays as it
// was at the destination. Overlapping runs copy the slots as they were
// before the copy.
void CopyWordSlots(Session& s, int16_t from, int16_t to);

}  // namespace kotobi

// The three particle operations every rule uses on the front of a Japanese
// text. They keep no state.
#pragma once

#include "frame/text.h"

namespace kotobi {

// True for a text of at least three characters that begins with one of
// をがにとへの, where the first is one of をがに or the second is not a
// hiragana あ..ん (とても and のむ人 do not begin with a particle; と共に does).
bool StartsWithParticle(u16view text);
// The text from its second character on when it starts with a particle.
void DropLeadingParticle(u16& text);
// Places `insert` into the text at its "!" point, after its particle, after
// its を, after a leading code, or in front, marking it with "!".
void InsertParticle(u16& text, u16view insert);

}  // namespace kotobi

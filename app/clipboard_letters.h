// The clipboard conversion of the main window: Esperanto letters pasted as
// Unicode characters or as ISO-8859-3 (Latin-3) bytes become the program's
// notation ("c^", "u~", ...) before they reach the input box.
#pragma once

#include <string_view>

#include "frame/text.h"

namespace kotobi {

// The clipboard's Unicode text, read up to its first zero unit. The twelve
// letters (U+0108 ... U+016D) and U+01D4 ("u~") are replaced; true and the
// new text in `converted` when at least one was.
bool ConvertUnicodeClipboardLetters(u16view text, u16& converted);

// The clipboard's 8-bit text, read up to its first zero byte. The Latin-3
// codes of the twelve letters are replaced and other bytes below 128 kept;
// any other byte of 128 or more means the text is not Latin-3 (it is taken
// to be Japanese) and nothing is converted. True with the new text when at
// least one letter was replaced.
bool ConvertLatin3ClipboardLetters(std::string_view bytes, u16& converted);

}  // namespace kotobi

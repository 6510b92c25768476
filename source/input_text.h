// Hygiene of text coming from outside (standard input, arguments, files):
// UTF-16 is recognised and decoded, a byte-order mark is dropped, and
// control characters are blanked so that they never reach the tables or
// the output.
#pragma once

#include <cstddef>
#include <string_view>

#include "frame/text.h"

namespace kotobi {

enum class ByteEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

// UTF-16 when the bytes begin with its byte-order mark (FF FE or FE FF), or
// when, among the first bytes, NUL bytes fill the high half of nearly every
// character (text without a mark; one side only). Otherwise UTF-8.
ByteEncoding DetectByteEncoding(std::string_view bytes);

// UTF-16 bytes as engine text: a leading byte-order mark is dropped; an odd
// last byte becomes U+FFFD.
u16 DecodeUtf16(std::string_view bytes, ByteEncoding encoding);

// Drops a leading byte-order mark (U+FEFF); true when there was one.
bool DropByteOrderMark(u16& text);

// Every control character other than tab, CR and LF (NUL, ESC, DEL, the C1
// controls) becomes a blank; returns how many there were.
size_t BlankControlCharacters(u16& text);

}  // namespace kotobi

// Engine text: UTF-16 strings in which one code unit is one character, the
// way the rules count and cut. Conversion to and from UTF-8 happens only at
// the console and file edges; Shift_JIS lives in cp932.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kotobi {

using u16 = std::u16string;
using u16view = std::u16string_view;

// UTF-8 -> UTF-16. Malformed sequences (overlong forms, stray continuation
// bytes, surrogate code points, truncated tails) each become U+FFFD; `valid`
// reports whether any was met. Code points above U+FFFF become surrogate pairs.
u16 Utf8ToUtf16(std::string_view in, bool* valid = nullptr);
// UTF-16 -> UTF-8. An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(u16view in);

// Blanks are U+0020 only, as the rules mean them (tabs are not blanks).
u16 Trim(u16view s);
u16 TrimLeft(u16view s);
u16 TrimRight(u16view s);
// ASCII letters only: the rules compare English and internal-notation
// Esperanto, which are ASCII.
u16 ToLowerAscii(u16view s);
u16 ToUpperAscii(u16view s);
inline bool IsLowerAscii(char16_t c) { return c >= u'a' && c <= u'z'; }
inline bool IsUpperAscii(char16_t c) { return c >= u'A' && c <= u'Z'; }
inline bool IsDigitAscii(char16_t c) { return c >= u'0' && c <= u'9'; }

inline bool Contains(u16view s, u16view part) { return s.find(part) != u16view::npos; }
inline bool StartsWith(u16view s, u16view p) { return s.substr(0, p.size()) == p; }
inline bool EndsWith(u16view s, u16view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
// Replaces every occurrence, scanning left to right without rescanning what
// was inserted.
u16 ReplaceAll(u16view s, u16view from, u16view to);
// Replaces the first occurrence; returns whether there was one.
bool ReplaceFirst(u16& s, u16view from, u16view to);

// --- Text helpers shared by every subsystem -------------------------------
// Positions in these helpers count from 1, as the rules write them.

// Position (from 1) of " word " in a list written as words between blanks
// (" he she they we "); 0 when absent.
int ListedWordPosition(u16view list, u16view word);
// The text without its last n characters; empty when n equals the length,
// unchanged when n is larger (or negative).
u16 DropLast(u16view s, int n);
// The first length-n characters; empty when n is not less than the length.
u16 DropLastChars(u16view s, int n);
// A folder path with a backslash appended unless it already ends in one or
// in ":".
// Kept for the settings and source files (only the tests call it yet).
u16 PathWithSeparator(u16view path);
// True when every character is 0..9 (also for an empty text).
bool AllDigits(u16view s);
// InsertAt, RemoveAt and RightJustify are kept for the Esperanto analysis and
// the windows' texts (only the tests call them yet).
// The piece inserted before the character at position (from 1); a position
// past the end appends.
u16 InsertAt(u16view s, int position, u16view piece);
// The text without n characters from position (from 1); everything from the
// position on when the text is shorter.
u16 RemoveAt(u16view s, int position, int n);
// Deletes every "(否定)".
u16 RemoveNegationMarks(u16view s);
// 0 for a text that is blank after trimming; otherwise 1 plus the number of
// blanks in the trimmed text.
int16_t CountParts(u16view s);
// Decimal form of n, a leading blank when n is not negative, padded on the
// left with blanks and cut to its last `width` characters.
u16 RightJustify(int n, int width);
// A class written into text: the class plus 100, last two digits ("05").
u16 TwoDigitClass(int cls);
// Decimal form without the leading blank.
u16 ToU16(int n);

}  // namespace kotobi

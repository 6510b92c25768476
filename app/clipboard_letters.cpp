/*
 * Two converters turn clipboard text into the program's letter notation by looking each character
 * or byte up in EsperantoLetterTable; both leave `converted` untouched and return false unless a
 * letter was replaced.
 */
#include "app/clipboard_letters.h"

#include "source/letter_notation.h"

namespace kotobi {

bool ConvertUnicodeClipboardLetters(u16view text, u16& converted) {
  u16 out;
  bool replaced = false;
  for (char16_t c : text) {
    if (c == 0) break;
    const char16_t* notation = nullptr;
    for (const EsperantoLetter& letter : EsperantoLetterTable()) {
      if (letter.unicode == c) notation = letter.notation;
    }
    if (c == u'\u01D4') notation = u"u~";
    if (notation) {
      out += notation;
      replaced = true;
    } else {
      out.push_back(c);
    }
  }
  if (replaced) converted = std::move(out);
  return replaced;
}

bool ConvertLatin3ClipboardLetters(std::string_view bytes, u16& converted) {
  u16 out;
  bool replaced = false;
  for (char byte : bytes) {
    const int code = static_cast<unsigned char>(byte);
    if (code == 0) break;
    if (code < 128) {
      out.push_back(static_cast<char16_t>(code));
      continue;
    }
    const char16_t* notation = nullptr;
    for (const EsperantoLetter& letter : EsperantoLetterTable()) {
      if (letter.latin3 == code) notation = letter.notation;
    }
    // One unknown byte of 128 or more abandons the whole text at once, even after letters were
    // already replaced.
    if (!notation) return false;
    out += notation;
    replaced = true;
  }
  if (replaced) converted = std::move(out);
  return replaced;
}

}  // namespace kotobi

// Shift_JIS (code page 932): the byte form of the system's own files and the
// unit in which record sizes and column widths are measured.
//
// The mapping comes from iconv's "CP932" converter, read once into two
// immutable tables the first time it is needed (Cp932::Get()).
//
// Fallback: a character with no code page 932 form (an emoji, a Hangul
// syllable, an unpaired surrogate half) is written as "?" and counts as one
// byte, so neighbouring characters are never touched. A few Unicode
// characters that other systems use for the code page's own marks (WAVE DASH
// U+301C, DOUBLE VERTICAL LINE U+2016, MINUS SIGN U+2212, and the Latin-1
// cent, pound and not signs) are written as those marks. Decoding turns an
// invalid or undefined byte sequence into U+FFFD and resumes at the next
// byte, so one bad byte costs at most one character.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/text.h"

namespace kotobi {

class Cp932 {
 public:
  // The shared immutable code table; throws std::runtime_error when the
  // system's iconv has no CP932 converter.
  static const Cp932& Get();

  // Bytes of one character: 1 or 2 (1 for characters without a form).
  int CharBytes(char16_t c) const {
    const uint16_t code = encode_[c];
    return (code != kNone && code > 0xFF) ? 2 : 1;
  }
  // Whether the character has a code page 932 form.
  bool Encodable(char16_t c) const { return encode_[c] != kNone; }

  // `lossless` is set to false when some character had no form and became "?".
  std::string Encode(u16view s, bool* lossless = nullptr) const;
  // `valid` is set to false when some byte sequence became U+FFFD.
  u16 Decode(std::string_view bytes, bool* valid = nullptr) const;

  int ByteLength(u16view s) const;

 private:
  Cp932();
  static constexpr uint16_t kNone = 0xFFFF;
  std::array<uint16_t, 0x10000> encode_{};  // UTF-16 unit -> 1- or 2-byte code
  std::array<char16_t, 0x10000> decode_{};  // byte code -> UTF-16 unit (0xFFFD none)
};

// Byte measurements in code page 932. Byte positions count from 1. A
// character is taken only when all its bytes lie inside the requested
// window, so a cut never leaves half a character.
int ByteLength(u16view s);
u16 ByteLeft(u16view s, int n);
u16 ByteMiddle(u16view s, int position, int n);
// ByteOverwrite and CharacterWidthClass are kept for the maintenance window's
// fixed-width columns (only the tests call them yet).
// Overwrites up to n bytes from `position` with the leading characters of
// `piece`, keeping the byte length of s: a character of s only partly
// covered is replaced by blanks for its uncovered bytes.
u16 ByteOverwrite(u16view s, int position, int n, u16view piece);
// 1 for a character the rules treat as single-byte (ASCII up to "z",
// half-width katakana ｱ..ﾝ and ﾟﾞ~ｧｨｩｪｫｯｬｭｮｦ{}ｰ), 2 otherwise.
int CharacterWidthClass(char16_t c);

}  // namespace kotobi

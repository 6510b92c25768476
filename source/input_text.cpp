/*
 * Detects whether raw bytes are UTF-16, either by a byte-order mark or by where NUL bytes fall,
 * and turns UTF-16 bytes into engine text. DecodeUtf16 calls DropByteOrderMark itself, so decoded
 * text never starts with a mark. The functions share no state and may be called in any order.
 */
#include "source/input_text.h"

#include <algorithm>

namespace kotobi {

ByteEncoding DetectByteEncoding(std::string_view bytes) {
  if (bytes.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE) return ByteEncoding::Utf16LittleEndian;
    if (b0 == 0xFE && b1 == 0xFF) return ByteEncoding::Utf16BigEndian;
  }
  // Without a mark: Latin text in UTF-16 has a NUL in every other byte.
  // Four characters at least: a NUL or two in a short UTF-8 text is no sign.
  const size_t pairs = std::min<size_t>(bytes.size(), 512) / 2;
  if (pairs < 4) return ByteEncoding::Utf8;
  // Only the first 512 bytes are counted, and an odd last byte among them is left out of the
  // pairs.
  size_t evenNul = 0;
  size_t oddNul = 0;
  for (size_t i = 0; i < pairs * 2; i += 2) {
    evenNul += bytes[i] == 0 ? 1 : 0;
    oddNul += bytes[i + 1] == 0 ? 1 : 0;
  }
  // With 10 pairs, little-endian needs at least 7 NULs in odd bytes and none in even bytes, since
  // one even NUL already gives 10, not under 10.
  if (oddNul * 10 >= pairs * 7 && evenNul * 10 < pairs) return ByteEncoding::Utf16LittleEndian;
  if (evenNul * 10 >= pairs * 7 && oddNul * 10 < pairs) return ByteEncoding::Utf16BigEndian;
  return ByteEncoding::Utf8;
}

u16 DecodeUtf16(std::string_view bytes, ByteEncoding encoding) {
  // Any encoding other than big-endian, Utf8 included, is read as little-endian.
  const bool little = encoding != ByteEncoding::Utf16BigEndian;
  u16 text;
  text.reserve(bytes.size() / 2 + 1);
  size_t i = 0;
  // The bound i + 1 < size keeps a lone last byte out of the loop, so i ends below the size only
  // for an odd length.
  for (; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
    text.push_back(static_cast<char16_t>(hi << 8 | lo));
  }
  if (i < bytes.size()) text.push_back(u'\uFFFD');
  DropByteOrderMark(text);
  return text;
}

bool DropByteOrderMark(u16& text) {
  if (text.empty() || text[0] != u'\uFEFF') return false;
  text.erase(0, 1);
  return true;
}

size_t BlankControlCharacters(u16& text) {
  size_t count = 0;
  for (char16_t& c : text) {
    const bool control = (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
    if (control) {
      c = u' ';
      ++count;
    }
  }
  return count;
}

}  // namespace kotobi

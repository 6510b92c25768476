#include "source/letter_notation.h"

#include "frame/cp932.h"

namespace kotobi {

namespace {

constexpr u16view kMarkableLetters = u"UuCcGgHhJjSs";

bool In(u16view set, char16_t c) { return set.find(c) != u16view::npos; }

// Each "^" followed by a letter of `letters` (and, when `onlyAfterOther`,
// not itself preceded by such a letter) changes places with that letter.
void MovePrefixCarets(u16& s, u16view letters, bool onlyAfterOther) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != u'^' || !In(letters, s[i + 1])) continue;
    if (onlyAfterOther && i > 0 && In(kMarkableLetters, s[i - 1])) continue;
    std::swap(s[i], s[i + 1]);
    ++i;  // the search goes on behind the moved letter
  }
}

// Each `mark` after a letter of `after` (from the second character on)
// becomes "^".
void MarkToCaret(u16& s, char16_t mark, u16view after) {
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] == mark && In(after, s[i - 1])) s[i] = u'^';
  }
}

void ReplaceEvery(u16& s, u16view from, u16view to) { s = ReplaceAll(s, from, to); }

// Characters that may follow a Latin-3 letter byte for it to be repaired.
bool IsPlainCharacter(char16_t c) {
  if (c == u' ' || IsLowerAscii(c) || IsUpperAscii(c) || IsDigitAscii(c)) return true;
  return In(u"!#$%'()*+,-./:;<=>?[]\\\"", c);
}

// The notation of a Latin-3 byte that always stands for a letter (these
// bytes decode as half-width katakana in code page 932), or null.
const char16_t* AlwaysRepairedByte(int byte) {
  switch (byte) {
    case 0xC6: return u"C^";
    case 0xD8: return u"G^";
    case 0xB6: return u"h^";
    case 0xA6: return u"H^";
    case 0xBC: return u"j^";
    case 0xAC: return u"J^";
    case 0xDE: return u"S^";
    case 0xDD: return u"U~";
    default: return nullptr;
  }
}

// The repair of a Latin-3 byte that is a letter only before a plain
// character (these bytes begin double-byte characters in code page 932).
const char16_t* RepairedBeforePlain(int byte) {
  switch (byte) {
    case 0xFD: return u"u~";
    case 0xF8: return u"g^";
    case 0xE6: return u"c^";
    case 0xFE: return u"s^";
    case 0xE7: return u"c";
    default: return nullptr;
  }
}

}  // namespace

const std::array<EsperantoLetter, 12>& EsperantoLetterTable() {
  static constexpr std::array<EsperantoLetter, 12> kTable = {{
      {u"C^", 198, 264}, {u"c^", 230, 265}, {u"G^", 216, 284}, {u"g^", 248, 285},
      {u"H^", 166, 292}, {u"h^", 182, 293}, {u"J^", 172, 308}, {u"j^", 188, 309},
      {u"S^", 222, 348}, {u"s^", 254, 349}, {u"U~", 221, 364}, {u"u~", 253, 365},
  }};
  return kTable;
}

void ConvertNotation(u16& s, int16_t choice) {
  if (choice == 0) {
    MovePrefixCarets(s, kMarkableLetters, true);
    MarkToCaret(s, u'`', kMarkableLetters);
    MarkToCaret(s, u'x', kMarkableLetters);
    MarkToCaret(s, u'X', u"CSGHJU");
    MarkToCaret(s, u'H', u"CSGHJ");
    MarkToCaret(s, u'h', u"csghjCSGHJ");
    ReplaceEvery(s, u"U^", u"U~");
    ReplaceEvery(s, u"u^", u"u~");
    ReplaceEvery(s, u"~u", u"u~");
    ReplaceEvery(s, u"~U", u"U~");
    ReplaceEvery(s, u"\u00F9", u"u~");
    return;
  }
  if (choice < 1 || choice > 4) return;
  if (choice == 4) {
    MovePrefixCarets(s, u"cjghsuCJGHSU", false);
    ReplaceEvery(s, u"~U", u"U~");
    ReplaceEvery(s, u"~u", u"u~");
  } else {
    const char16_t mark = choice == 1 ? u'x' : choice == 2 ? u'`' : u'h';
    MarkToCaret(s, mark, choice == 3 ? u16view(u"cjghsCJGHS") : u16view(u"cjghsCJGHSuU"));
    if (choice == 3) ReplaceEvery(s, u"w", u"u~");
  }
  ReplaceEvery(s, u"u^", u"u~");
  ReplaceEvery(s, u"U^", u"U~");
}

u16 UnicodeLettersToNotation(u16view text) {
  u16 out;
  out.reserve(text.size());
  for (char16_t c : text) {
    const EsperantoLetter* found = nullptr;
    for (const EsperantoLetter& row : EsperantoLetterTable()) {
      if (row.unicode == c) found = &row;
    }
    if (found != nullptr) {
      out.append(found->notation);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

u16 RepairLatin3Letters(u16view text) {
  const Cp932& cp = Cp932::Get();
  u16 out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80 || !cp.Encodable(c)) {
      out.push_back(c);
      continue;
    }
    const std::string bytes = cp.Encode(u16view(&text[i], 1));
    const int lead = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1) {
      if (const char16_t* letter = AlwaysRepairedByte(lead)) {
        out.append(letter);
      } else if (const char16_t* before = RepairedBeforePlain(lead);
                 before != nullptr && i + 1 < text.size() && IsPlainCharacter(text[i + 1])) {
        out.append(before);
      } else {
        out.push_back(c);
      }
      continue;
    }
    // A double-byte character: a Latin-3 letter byte followed by a plain
    // character decodes as one, and is split again. Any other pair is a
    // character of its own and stays whole.
    const char16_t trail = static_cast<unsigned char>(bytes[1]);
    const char16_t* before = RepairedBeforePlain(lead);
    if (before != nullptr && trail < 0x80 && IsPlainCharacter(trail)) {
      out.append(before).push_back(trail);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace kotobi

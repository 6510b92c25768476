/*
 * Converts between UTF-8 and UTF-16 and supplies the small string helpers the rules share: blank
 * trimming, ASCII case change, replacement, 1-based insertion and removal, and number formatting.
 * Conversion never fails. Bad input becomes U+FFFD and is reported through an optional flag.
 * Positions given to InsertAt and RemoveAt count from 1 and are clamped rather than rejected.
 */
#include "frame/text.h"

#include <algorithm>

#include "frame/output_codes.h"

namespace kotobi {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

void AppendCodePoint(u16& out, char32_t cp) {
  // Example: U+1F600 leaves 0xF600, which gives the pair D83D DE00.
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}
}  // namespace

u16 Utf8ToUtf16(std::string_view in, bool* valid) {
  u16 out;
  // No UTF-8 sequence yields more UTF-16 units than it has bytes, so this reserve is enough.
  out.reserve(in.size());
  bool ok = true;
  size_t i = 0;
  while (i < in.size()) {
    const auto b0 = static_cast<unsigned char>(in[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      // A stray continuation byte, or a lead byte of F8..FF, becomes one replacement and consumes
      // one byte.
      out.push_back(kReplacement);
      ok = false;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool good = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= in.size() || (static_cast<unsigned char>(in[j]) & 0xC0) != 0x80) {
        good = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(in[j]) & 0x3F);
    }
    if (!good || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ok = false;
      // A cut sequence resumes at the byte that broke it, and that byte is read again as a lead:
      // E3 81 'A' gives U+FFFD and then A. An overlong, surrogate or too-large value skips all its
      // bytes, as C0 80 does.
      i = good ? j : std::max(i + 1, j);
      continue;
    }
    AppendCodePoint(out, cp);
    i = j;
  }
  if (valid) *valid = ok;
  return out;
}

std::string Utf16ToUtf8(u16view in) {
  std::string out;
  // No unit needs more than three bytes, and a surrogate pair needs four bytes for its two units.
  out.reserve(in.size() * 3);
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t cp = in[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Only U+0020 blanks are trimmed here and below; tabs and full-width blanks stay.
u16 TrimLeft(u16view s) {
  size_t b = 0;
  while (b < s.size() && s[b] == u' ') ++b;
  return u16(s.substr(b));
}

u16 TrimRight(u16view s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] == u' ') --e;
  return u16(s.substr(0, e));
}

u16 Trim(u16view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return u16(s.substr(b, e - b));
}

u16 ToLowerAscii(u16view s) {
  u16 r(s);
  for (auto& c : r)
    if (IsUpperAscii(c)) c = static_cast<char16_t>(c + 32);
  return r;
}

u16 ToUpperAscii(u16view s) {
  u16 r(s);
  for (auto& c : r)
    if (IsLowerAscii(c)) c = static_cast<char16_t>(c - 32);
  return r;
}

// Matches are replaced left to right without overlap, and the result is not rescanned: "aaa" with
// "aa" replaced by "b" gives "ba".
u16 ReplaceAll(u16view s, u16view from, u16view to) {
  if (from.empty()) return u16(s);
  u16 r;
  r.reserve(s.size());
  size_t i = 0;
  for (;;) {
    const size_t p = s.find(from, i);
    if (p == u16view::npos) break;
    r.append(s.substr(i, p - i));
    r.append(to);
    i = p + from.size();
  }
  r.append(s.substr(i));
  return r;
}

bool ReplaceFirst(u16& s, u16view from, u16view to) {
  const size_t p = s.find(from);
  if (p == u16::npos) return false;
  s.replace(p, from.size(), to);
  return true;
}

int ListedWordPosition(u16view list, u16view word) {
  // Only a single word is looked for: "he she" is two listed words, not one.
  if (word.empty() || word.find(u' ') != u16view::npos) return 0;
  u16 probe;
  probe.reserve(word.size() + 2);
  probe.push_back(u' ');
  probe.append(word);
  probe.push_back(u' ');
  // The list needs a blank on each side of every word. The result is the 1-based position of the
  // blank before the word, so "she" in " he she " gives 4, and 0 means absent.
  const size_t p = list.find(probe);
  return p == u16view::npos ? 0 : static_cast<int>(p) + 1;
}

u16 DropLast(u16view s, int n) {
  if (n < 0 || static_cast<size_t>(n) > s.size()) return u16(s);
  return u16(s.substr(0, s.size() - static_cast<size_t>(n)));
}

// DropLast("ab", 3) keeps "ab", while this gives the empty text.
u16 DropLastChars(u16view s, int n) {
  if (n <= 0) return u16(s);
  if (static_cast<size_t>(n) >= s.size()) return u16();
  return u16(s.substr(0, s.size() - static_cast<size_t>(n)));
}

u16 PathWithSeparator(u16view path) {
  u16 r(path);
  if (!EndsWith(r, u"\\") && !EndsWith(r, u":")) r.push_back(u'\\');
  return r;
}

// An empty text counts as all digits.
bool AllDigits(u16view s) {
  return std::all_of(s.begin(), s.end(), IsDigitAscii);
}

u16 InsertAt(u16view s, int position, u16view piece) {
  // InsertAt("abc", 3, "X") gives "abXc"; a position past the end appends.
  const size_t at = position <= 1 ? 0 : std::min(s.size(), static_cast<size_t>(position - 1));
  u16 r(s);
  r.insert(at, piece);
  return r;
}

u16 RemoveAt(u16view s, int position, int n) {
  const size_t at = position <= 1 ? 0 : static_cast<size_t>(position - 1);
  if (at >= s.size() || n <= 0) return u16(s);
  u16 r(s);
  r.erase(at, std::min(static_cast<size_t>(n), r.size() - at));
  return r;
}

u16 RemoveNegationMarks(u16view s) { return ReplaceAll(s, output_code::kNegation, u""); }

int16_t CountParts(u16view s) {
  const u16 t = Trim(s);
  if (t.empty()) return 0;
  // Each inner blank counts, so "a  b" gives 3.
  return static_cast<int16_t>(1 + std::count(t.begin(), t.end(), u' '));
}

u16 ToU16(int n) {
  const std::string d = std::to_string(n);
  return u16(d.begin(), d.end());
}

u16 RightJustify(int n, int width) {
  u16 d = ToU16(n);
  // A non-negative number gets a leading blank in the sign's place. A result wider than width
  // loses its left digits: 5 in width 4 gives "   5", and 12345 in width 3 gives "345".
  if (n >= 0) d.insert(d.begin(), u' ');
  if (width <= 0) return u16();
  if (d.size() < static_cast<size_t>(width)) d.insert(0, static_cast<size_t>(width) - d.size(), u' ');
  return d.substr(d.size() - static_cast<size_t>(width));
}

u16 TwoDigitClass(int cls) {
  // Adding 100 forces at least two digits: 7 gives "107", then "07".
  const u16 d = ToU16(cls + 100);
  return d.size() >= 2 ? d.substr(d.size() - 2) : d;
}

}  // namespace kotobi

#include "dictionary/entry.h"

namespace kotobi {

namespace {

constexpr char16_t kTab = u'\t';
constexpr char16_t kMarkSemi = u'ﾟ';   // after c, g, h, j, s: "^"; otherwise "~"
constexpr char16_t kMarkUnder = u'ｱ';  // "_"

bool IsLetter(char16_t c) { return IsUpperAscii(c) || IsLowerAscii(c); }

char16_t Lower(char16_t c) { return IsUpperAscii(c) ? static_cast<char16_t>(c + 32) : c; }
char16_t Upper(char16_t c) { return IsLowerAscii(c) ? static_cast<char16_t>(c - 32) : c; }

// The mark that replaces a character following a letter; 0 when none.
char16_t FollowerMark(char16_t c) {
  // Decoding turns kMarkSemi back into '^' after c, g, h, j or s and into '~' otherwise, so "c~"
  // comes back as "c^".
  switch (c) {
    case u'^':
    case u'~':
      return kMarkSemi;
    case u' ':
      return u'<';
    case u'\'':
      return u'>';
    case u'_':
      return kMarkUnder;
    default:
      return 0;
  }
}

}  // namespace

u16 EncodeKey(u16view text) {
  const bool tab = !text.empty() && text.back() == kTab;
  if (tab) text.remove_suffix(1);
  u16 out, code;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t c = text[i];
    int marker = 0;
    // Marker 1 stands for a '.' prefix and 2 for a '-' prefix; a second '-' after either makes it
    // 3. A prefix at the very end of the text is kept as it stands.
    if (c == u'.' || c == u'-') {
      if (i == n - 1) {
        out.push_back(c);
        break;
      }
      marker = c == u'.' ? 1 : 2;
      ++i;
      if (text[i] == u'-') {
        if (i == n - 1) {
          out += u".-";
          break;
        }
        ++i;
        marker = 3;
      }
      c = text[i];
    }
    // A non-letter adds no code digit, so the digits stay aligned with the letters that DecodeKey
    // counts.
    if (!IsLetter(c)) {
      out.push_back(c);  // the marker is dropped with it
      continue;
    }
    const int digit = IsUpperAscii(c) ? 1 : 0;
    out.push_back(Lower(c));
    if (i + 1 < n) {
      if (const char16_t mark = FollowerMark(text[i + 1])) {
        out.push_back(mark);
        ++i;
      }
    }
    // Each digit is upper-case bit plus twice the marker. For example, ".A" gives 1 + 2·1 = '3'.
    code.push_back(static_cast<char16_t>(u'0' + digit + 2 * marker));
  }
  u16 result;
  if (!text.empty() && text.back() == u'*') {
    result = out.substr(0, n - 1) + u"*";
  } else if (code.find_first_not_of(u'0') != u16::npos) {
    result = out + u" #" + code;
  } else {
    result = out;
  }
  if (tab) result.push_back(kTab);
  return result;
}

u16 DecodeKey(u16view text) {
  const bool tab = !text.empty() && text.back() == kTab;
  if (tab) text.remove_suffix(1);
  u16view base = text, code;
  // Without " #" and without any of the four mark characters, the text was never changed by
  // encoding and is returned as is.
  if (const size_t hash = text.find(u" #"); hash != u16view::npos) {
    base = text.substr(0, hash);
    code = text.substr(hash + 2);
  } else if (text.find_first_of(u"ﾟ<>ｱ") == u16view::npos) {
    u16 same(text);
    if (tab) same.push_back(kTab);
    return same;
  }
  u16 out;
  size_t next = 0;
  for (const char16_t c : base) {
    if (c < u'A' || c > u'z') {
      switch (c) {
        case u'<':
          out.push_back(u' ');
          break;
        case u'>':
          out.push_back(u'\'');
          break;
        case kMarkUnder:
          out.push_back(u'_');
          break;
        case kMarkSemi:
          if (out.empty())
            out.push_back(kMarkSemi);
          else
            out.push_back(u16view(u"cCgGhHjJsS").find(out.back()) != u16view::npos ? u'^' : u'~');
          break;
        default:
          out.push_back(c);
      }
      continue;
    }
    // Each character in the 'A'..'z' range takes the next code digit. A missing or non-digit code
    // character counts as 0.
    int d = 0;
    if (next < code.size()) {
      const char16_t digit = code[next++];
      if (IsDigitAscii(digit)) d = digit - u'0';
    }
    // The digit's half selects the prefix (1 '.', 2 '-', 3 ".-") and its odd bit restores upper
    // case. For example, "ab #30" decodes to ".Ab".
    switch (d / 2) {
      case 1:
        out.push_back(u'.');
        break;
      case 2:
        out.push_back(u'-');
        break;
      case 3:
        out += u".-";
        break;
      default:
        break;
    }
    out.push_back(d % 2 == 1 ? Upper(c) : c);
  }
  if (tab) out.push_back(kTab);
  return out;
}

bool SplitEntry(u16view entry, u16& key, u16& alternatives) {
  const size_t tab = entry.find(kTab);
  // A line with no TAB, or with a TAB in first place, has no key part; all of it becomes the key
  // and false is returned.
  if (tab == u16view::npos || tab == 0) {
    key = u16(entry);
    alternatives.clear();
    return false;
  }
  key = u16(entry.substr(0, tab));
  alternatives = u16(entry.substr(tab + 1));
  return true;
}

std::vector<u16> SplitAlternatives(u16view alternatives) {
  std::vector<u16> out;
  size_t from = 0;
  for (;;) {
    const size_t tab = alternatives.find(kTab, from);
    // Empty input or adjacent TABs yield empty alternatives, so the result never has fewer items
    // than TABs plus one.
    out.emplace_back(alternatives.substr(from, tab == u16view::npos ? u16view::npos : tab - from));
    if (tab == u16view::npos) break;
    from = tab + 1;
  }
  return out;
}

AlternativeParts ParseAlternative(u16view alternative) {
  AlternativeParts p;
  const size_t n = alternative.size();
  // Without two trailing digits there is no word class; the whole text is the Japanese part.
  if (n < 2 || !IsDigitAscii(alternative[n - 1]) || !IsDigitAscii(alternative[n - 2])) {
    p.japanese = u16(alternative);
    return p;
  }
  p.wordClass = static_cast<int16_t>((alternative[n - 2] - u'0') * 10 + (alternative[n - 1] - u'0'));
  size_t rest = n - 2;
  p.code = u16(alternative.substr(rest));
  // For class 30, an optional digit and then a letter before it are read too. For example,
  // "走るr930" gives class 30, form digit 9, row 'r', code "930" and Japanese "走る".
  if (p.wordClass == 30 && rest >= 1) {
    if (IsDigitAscii(alternative[rest - 1])) {
      p.formDigit = static_cast<int16_t>(alternative[rest - 1] - u'0');
      p.code = u16(alternative.substr(rest - 1));
      --rest;
    }
    if (rest >= 1 && IsLetter(alternative[rest - 1])) {
      p.rowLetter = alternative[rest - 1];
      --rest;
    }
  }
  p.japanese = u16(alternative.substr(0, rest));
  return p;
}

// Each item is the code as it appears at the end of an alternative, a space, then its label.
const std::array<u16view, 24>& ClassCodeItems() {
  static const std::array<u16view, 24> items = {
      u"10 名詞(一般)",        u"11 名詞(人物)",          u"12 名詞(動物)",
      u"14 名詞(時間)",        u"15 名詞(場所)",          u"19 名詞(固有)",
      u"50 形容詞(～い)",      u"52 形容詞(+の)",         u"53 形容詞(+な)",
      u"55 形容詞(その他)",    u"60 副詞",                u"70 前置詞",
      u"S930 動詞(さ変)",      u"k930 動詞(か行５段)",    u"s930 動詞(さ行５段)",
      u"t930 動詞(た行５段)",  u"h930 動詞(は行５段)",    u"m930 動詞(ま行５段)",
      u"r930 動詞(ら行５段)",  u"w930 動詞(わ行５段)",    u"g930 動詞(が行５段)",
      u"b930 動詞(ば行５段)",  u"d930 動詞(だ行５段)",    u"x930 動詞(上１,下１)",
  };
  return items;
}

}  // namespace kotobi

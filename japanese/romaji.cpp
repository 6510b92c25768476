#include "japanese/romaji.h"

#include <array>
#include <string_view>

namespace kotobi {
namespace {

// Katakana of the five vowel columns (a i u e o) for each consonant row;
// an empty cell is a syllable the romanisation does not write that way.
struct Row {
  std::u16string_view consonant;
  std::array<std::u16string_view, 5> cells;
};

constexpr std::array<Row, 21> kRows{{
    {u"", {u"ア", u"イ", u"ウ", u"エ", u"オ"}},
    {u"k", {u"カ", u"キ", u"ク", u"ケ", u"コ"}},
    {u"g", {u"ガ", u"ギ", u"グ", u"ゲ", u"ゴ"}},
    {u"s", {u"サ", u"", u"ス", u"セ", u"ソ"}},
    {u"sh", {u"シャ", u"シ", u"シュ", u"シェ", u"ショ"}},
    {u"z", {u"ザ", u"", u"ズ", u"ゼ", u"ゾ"}},
    {u"j", {u"ジャ", u"ジ", u"ジュ", u"ジェ", u"ジョ"}},
    {u"t", {u"タ", u"", u"", u"テ", u"ト"}},
    {u"ts", {u"", u"", u"ツ", u"", u""}},
    {u"ch", {u"チャ", u"チ", u"チュ", u"チェ", u"チョ"}},
    {u"d", {u"ダ", u"", u"", u"デ", u"ド"}},
    {u"n", {u"ナ", u"ニ", u"ヌ", u"ネ", u"ノ"}},
    {u"h", {u"ハ", u"ヒ", u"", u"ヘ", u"ホ"}},
    {u"f", {u"", u"", u"フ", u"", u""}},
    {u"b", {u"バ", u"ビ", u"ブ", u"ベ", u"ボ"}},
    {u"p", {u"パ", u"ピ", u"プ", u"ペ", u"ポ"}},
    {u"m", {u"マ", u"ミ", u"ム", u"メ", u"モ"}},
    {u"y", {u"ヤ", u"", u"ユ", u"", u"ヨ"}},
    {u"r", {u"ラ", u"リ", u"ル", u"レ", u"ロ"}},
    {u"w", {u"ワ", u"", u"", u"", u"ヲ"}},
    {u"v", {u"ヴァ", u"ヴィ", u"ヴ", u"ヴェ", u"ヴォ"}},
}};

int VowelIndex(char16_t c) {
  switch (c) {
    case u'a': return 0;
    case u'i': return 1;
    case u'u': return 2;
    case u'e': return 3;
    case u'o': return 4;
    default: return -1;
  }
}

bool IsConsonant(char16_t c) { return c >= u'a' && c <= u'z' && VowelIndex(c) < 0; }

const Row* FindRow(std::u16string_view consonant) {
  for (const Row& row : kRows)
    if (row.consonant == consonant) return &row;
  return nullptr;
}

// The small ャュョ of a y-glide (kya, ryu, myo): a, u and o only.
std::u16string_view SmallY(int vowel) {
  switch (vowel) {
    case 0: return u"ャ";
    case 2: return u"ュ";
    case 4: return u"ョ";
    default: return u"";
  }
}

}  // namespace

std::optional<u16> RomajiToKatakana(u16view word) {
  u16 w = ToLowerAscii(word);
  for (char16_t& c : w)
    if (c == u'l') c = u'r';
  if (w.size() < 3) return std::nullopt;
  for (char16_t c : w)
    if (c < u'a' || c > u'z') return std::nullopt;
  const size_t n = w.size();
  if (w[n - 1] == u'e' && IsConsonant(w[n - 2])) return std::nullopt;

  u16 out;
  size_t i = 0;
  while (i < n) {
    const char16_t c = w[i];
    if (const int v = VowelIndex(c); v >= 0) {
      out += kRows[0].cells[static_cast<size_t>(v)];
      ++i;
      continue;
    }
    // n before a consonant other than y, or at the end, is the moraic ン.
    if (c == u'n' && (i + 1 == n || (IsConsonant(w[i + 1]) && w[i + 1] != u'y'))) {
      out += u"ン";
      ++i;
      continue;
    }
    // A doubled consonant (tt, kk, pp; tch) is the small ッ. Only the
    // consonants that are held in Japanese double: "ll", "rr" or "mm" mark an
    // English spelling (Bella, Harrison, Emma).
    if (i + 1 < n && (w[i + 1] == c || (c == u't' && w[i + 1] == u'c')) && c != u'n') {
      if (u16view(u"kstpcgzdbj").find(c) == u16view::npos) return std::nullopt;
      out += u"ッ";
      ++i;
      continue;
    }
    // The longest consonant spelling that has a row: sh, ch, ts, then one letter.
    size_t len = 0;
    const Row* row = nullptr;
    for (size_t l : {size_t{2}, size_t{1}}) {
      if (i + l >= n) continue;
      row = FindRow(u16view(w).substr(i, l));
      if (row != nullptr) {
        len = l;
        break;
      }
    }
    if (row == nullptr) return std::nullopt;
    const int v = VowelIndex(w[i + len]);
    if (v < 0 || row->cells[static_cast<size_t>(v)].empty()) {
      // A y-glide of a plain row: kya, ryo, nyu, myo (the i cell + small ャュョ).
      if (len == 1 && i + 2 < n && w[i + 1] == u'y') {
        const int gv = VowelIndex(w[i + 2]);
        if (gv >= 0 && !row->cells[1].empty() && !SmallY(gv).empty()) {
          out += row->cells[1];
          out += SmallY(gv);
          i += 3;
          continue;
        }
      }
      return std::nullopt;
    }
    out += row->cells[static_cast<size_t>(v)];
    i += len + 1;
  }
  return out;
}

}  // namespace kotobi

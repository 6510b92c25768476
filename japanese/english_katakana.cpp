#include "japanese/english_katakana.h"

#include <array>
#include <string_view>
#include <vector>

#include "japanese/romaji.h"

namespace kotobi {
namespace {

// --- Sounds -------------------------------------------------------------------

// A vowel sound as Japanese writes it: the column of the kana (a i u e o),
// what follows the kana (a long mark, a second vowel), and whether the kana
// takes the y-glide of its row (ニュー, ピュー).
struct Sound {
  int column = 0;
  std::u16string_view tail;
  bool glide = false;
};

constexpr Sound kA{0, u""};
constexpr Sound kI{1, u""};
constexpr Sound kU{2, u""};
constexpr Sound kE{3, u""};
constexpr Sound kO{4, u""};
constexpr Sound kLongA{0, u"ー"};
constexpr Sound kLongI{1, u"ー"};
constexpr Sound kLongU{2, u"ー"};
constexpr Sound kLongO{4, u"ー"};
constexpr Sound kEi{3, u"イ"};
constexpr Sound kAi{0, u"イ"};
constexpr Sound kOi{4, u"イ"};
constexpr Sound kAu{0, u"ウ"};
constexpr Sound kEa{3, u"ア"};
constexpr Sound kIa{1, u"ア"};
constexpr Sound kAia{0, u"イア"};
constexpr Sound kYu{2, u"", true};
constexpr Sound kLongYu{2, u"ー", true};
constexpr Sound kYua{2, u"ア", true};

// --- Consonant rows ---------------------------------------------------------------

// The kana of one consonant before each vowel column, alone (no vowel after
// it: ク, ト, ン; empty when it is not sounded) and before a y-glide (empty:
// the row has none and takes its u cell).
struct Row {
  std::u16string_view consonant;
  std::array<std::u16string_view, 5> cells;
  std::u16string_view bare;
  std::u16string_view glide;
};

constexpr std::array<Row, 23> kRows{{
    {u"", {u"ア", u"イ", u"ウ", u"エ", u"オ"}, u"", u"ユ"},
    {u"k", {u"カ", u"キ", u"ク", u"ケ", u"コ"}, u"ク", u"キュ"},
    {u"g", {u"ガ", u"ギ", u"グ", u"ゲ", u"ゴ"}, u"グ", u"ギュ"},
    {u"s", {u"サ", u"シ", u"ス", u"セ", u"ソ"}, u"ス", u""},
    {u"z", {u"ザ", u"ジ", u"ズ", u"ゼ", u"ゾ"}, u"ズ", u""},
    {u"sh", {u"シャ", u"シ", u"シュ", u"シェ", u"ショ"}, u"シュ", u""},
    {u"j", {u"ジャ", u"ジ", u"ジュ", u"ジェ", u"ジョ"}, u"ジ", u""},
    {u"ch", {u"チャ", u"チ", u"チュ", u"チェ", u"チョ"}, u"チ", u""},
    {u"t", {u"タ", u"ティ", u"トゥ", u"テ", u"ト"}, u"ト", u"テュ"},
    {u"d", {u"ダ", u"ディ", u"ドゥ", u"デ", u"ド"}, u"ド", u"デュ"},
    {u"th", {u"サ", u"シ", u"ス", u"セ", u"ソ"}, u"ス", u"シュ"},
    {u"n", {u"ナ", u"ニ", u"ヌ", u"ネ", u"ノ"}, u"ン", u"ニュ"},
    {u"h", {u"ハ", u"ヒ", u"フ", u"ヘ", u"ホ"}, u"", u"ヒュ"},
    {u"hw", {u"ホワ", u"ホイ", u"フ", u"ホエ", u"ホ"}, u"ホ", u""},
    {u"f", {u"ファ", u"フィ", u"フ", u"フェ", u"フォ"}, u"フ", u"フュ"},
    {u"b", {u"バ", u"ビ", u"ブ", u"ベ", u"ボ"}, u"ブ", u"ビュ"},
    {u"p", {u"パ", u"ピ", u"プ", u"ペ", u"ポ"}, u"プ", u"ピュ"},
    {u"m", {u"マ", u"ミ", u"ム", u"メ", u"モ"}, u"ム", u"ミュ"},
    {u"y", {u"ヤ", u"イ", u"ユ", u"イェ", u"ヨ"}, u"イ", u""},
    {u"r", {u"ラ", u"リ", u"ル", u"レ", u"ロ"}, u"ル", u"リュ"},
    {u"w", {u"ワ", u"ウィ", u"ウ", u"ウェ", u"ウォ"}, u"ウ", u""},
    {u"ts", {u"ツァ", u"ツィ", u"ツ", u"ツェ", u"ツォ"}, u"ツ", u""},
    {u"kw", {u"クワ", u"クイ", u"ク", u"クエ", u"クオ"}, u"ク", u""},
}};

const Row& RowOf(std::u16string_view consonant) {
  for (const Row& row : kRows)
    if (row.consonant == consonant) return row;
  return kRows[0];
}

// --- Spelling patterns ----------------------------------------------------------

// What must come after a vowel team for it to apply.
enum class After { kAny, kEnd, kConsonant, kVowel };

// A vowel team: its letters (all consumed), letters that must follow without
// being consumed, the condition after both, and the sound.
struct Team {
  std::u16string_view spelling;
  std::u16string_view next;
  After after;
  Sound sound;
};

// Tried in order; the longer spellings of a team come first.
constexpr std::array<Team, 37> kTeams{{
    {u"eigh", u"", After::kAny, kEi},         // Leigh
    {u"igh", u"", After::kAny, kAi},          // Wright
    {u"augh", u"", After::kAny, kLongO},      // Vaughan
    {u"ough", u"", After::kAny, kLongO},
    {u"eau", u"", After::kAny, kLongO},       // Beaumont
    {u"a", u"ry", After::kEnd, kEa},          // Mary
    {u"ear", u"", After::kEnd, kIa},
    {u"ear", u"", After::kConsonant, kLongA}, // Earl, Pearl
    {u"eer", u"", After::kAny, kIa},
    {u"air", u"", After::kAny, kEa},          // Blair
    {u"are", u"", After::kEnd, kEa},          // Clare
    {u"ere", u"", After::kEnd, kIa},
    {u"ire", u"", After::kEnd, kAia},
    {u"ore", u"", After::kEnd, kLongO},       // Moore
    {u"ure", u"", After::kEnd, kYua},
    {u"ee", u"", After::kAny, kLongI},        // Green, Lee
    {u"ea", u"", After::kAny, kLongI},        // Dean
    {u"ie", u"", After::kAny, kLongI},        // Annie, Friedman
    {u"ey", u"", After::kEnd, kLongI},        // Disney
    {u"ey", u"", After::kAny, kEi},
    {u"ei", u"", After::kAny, kLongI},        // Keith, Neil
    {u"ay", u"", After::kAny, kEi},           // Taylor
    {u"ai", u"", After::kAny, kEi},           // Craig
    {u"oa", u"", After::kAny, kLongO},
    {u"oo", u"k", After::kAny, kU},           // Brook, Cook (held as after a short vowel)
    {u"oo", u"", After::kAny, kLongU},        // Hood
    {u"ou", u"", After::kEnd, kLongU},
    {u"ou", u"", After::kAny, kAu},
    {u"o", u"w", After::kVowel, kA},          // Howard: the w starts a syllable
    {u"ow", u"", After::kEnd, kLongO},        // Barlow
    {u"ow", u"", After::kAny, kAu},           // Brown
    {u"au", u"", After::kAny, kLongO},        // Paul
    {u"aw", u"", After::kAny, kLongO},        // Shaw
    {u"oi", u"", After::kAny, kOi},
    {u"oy", u"", After::kAny, kOi},           // Boyd
    {u"ew", u"", After::kAny, kLongYu},       // Newton, Andrew
    {u"eu", u"", After::kAny, kLongYu},
}};

// Consonant spellings of more than one letter and the consonant they write.
struct Digraph {
  std::u16string_view spelling;
  std::u16string_view consonant;
};

constexpr std::array<Digraph, 5> kDigraphs{{
    {u"sch", u"sh"},
    {u"ph", u"f"},
    {u"sh", u"sh"},
    {u"th", u"th"},
    {u"wh", u"hw"},
}};

bool IsVowelLetter(char16_t c) { return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u'; }

// --- Reading the spelling -----------------------------------------------------

struct Phone {
  enum Kind { kConsonant, kVowel, kGeminate } kind = kConsonant;
  std::u16string_view consonant;
  Sound sound;
};

class Reader {
 public:
  explicit Reader(const u16& w) : w_(w), n_(w.size()) {}

  std::vector<Phone> Read() {
    if (Starts(0, u"mc") && n_ > 2) {  // McDonald
      Consonant(u"m");
      Vowel(kA, false);
      Consonant(u"k");
      i_ = 2;
    }
    while (i_ < n_) {
      if (VowelAt(i_)) {
        ReadVowel();
      } else {
        ReadConsonant();
      }
    }
    return phones_;
  }

 private:
  char16_t At(size_t i) const { return i < n_ ? w_[i] : u'\0'; }
  bool Starts(size_t i, std::u16string_view s) const { return std::u16string_view(w_).substr(i).starts_with(s); }

  // A vowel letter, or y where it is no consonant: after a letter and not
  // before a vowel (Lynn, Henry).
  bool VowelAt(size_t i) const {
    const char16_t c = At(i);
    if (IsVowelLetter(c)) return true;
    return c == u'y' && i > 0 && !IsVowelLetter(At(i + 1));
  }
  bool ConsonantAt(size_t i) const { return i < n_ && !VowelAt(i); }

  bool EarlierVowel(size_t i) const {
    for (size_t k = 0; k < i; ++k)
      if (VowelAt(k)) return true;
    return false;
  }

  // A final e that is not sounded: after a consonant, with a vowel before
  // it (Kate, Seattle), and in a final -es after a consonant that does not
  // need the vowel to be heard (James, Charles; not Moses).
  bool SilentE(size_t i) const {
    if (At(i) != u'e' || i < 2 || !ConsonantAt(i - 1) || !EarlierVowel(i - 1)) return false;
    if (i + 1 == n_) return true;
    return i + 2 == n_ && At(i + 1) == u's' && std::u16string_view(u"sxzcgh").find(At(i - 1)) == std::u16string_view::npos;
  }

  // The consonant letters after a vowel at i, up to the next vowel letter.
  size_t ClusterAfter(size_t i) const {
    size_t k = i + 1;
    while (k < n_ && !VowelAt(k)) ++k;
    return k - i - 1;
  }

  bool Matches(const Team& t) const {
    if (!Starts(i_, t.spelling) || !Starts(i_ + t.spelling.size(), t.next)) return false;
    const size_t after = i_ + t.spelling.size() + t.next.size();
    switch (t.after) {
      case After::kAny: return true;
      case After::kEnd: return after == n_;
      case After::kConsonant: return after < n_ && !IsVowelLetter(At(after));
      case After::kVowel: return after < n_ && IsVowelLetter(At(after));
    }
    return false;
  }

  void Consonant(std::u16string_view c) { phones_.push_back({Phone::kConsonant, c, {}}); }
  void Vowel(Sound s, bool shortSingle) {
    phones_.push_back({Phone::kVowel, u"", s});
    shortVowel_ = shortSingle;
  }
  // The small ッ before a stop that follows a short vowel.
  void Geminate() {
    if (!phones_.empty() && phones_.back().kind == Phone::kVowel && shortVowel_)
      phones_.push_back({Phone::kGeminate, u"", {}});
  }

  void ReadVowel() {
    const char16_t c = At(i_);
    if (c == u'e' && SilentE(i_)) {
      ++i_;
      return;
    }
    for (const Team& t : kTeams) {
      if (!Matches(t)) continue;
      Vowel(t.sound, t.sound.tail.empty() && !t.sound.glide);
      i_ += t.spelling.size();
      return;
    }
    // A vowel made long by the silent e after its one consonant (Kate, Jones).
    if (ConsonantAt(i_ + 1) && At(i_ + 1) != u'r' && At(i_ + 1) != u'w' && At(i_ + 1) != u'x' &&
        At(i_ + 1) != u'y' && SilentE(i_ + 2) && (i_ == 0 || !VowelAt(i_ - 1))) {
      switch (c) {
        case u'a': Vowel(kEi, false); break;
        case u'e': Vowel(kLongI, false); break;
        case u'i':
        case u'y': Vowel(kAi, false); break;
        case u'o': Vowel(kLongO, false); break;
        default: Vowel(GlideU(kLongYu), false); break;
      }
      ++i_;
      return;
    }
    // A vowel before r that ends its syllable: ar er ir or ur.
    if (At(i_ + 1) == u'r' && At(i_ + 2) != u'r' && !VowelAt(i_ + 2)) {
      const bool finalOr = c == u'o' && i_ + 2 == n_ && i_ > 0;
      Vowel(c == u'o' && !finalOr ? kLongO : kLongA, false);
      i_ += 2;
      return;
    }
    // "all" and "alk" before a consonant or at the end: Hall, Walker.
    if (c == u'a' && (Starts(i_, u"alk") || (Starts(i_, u"all") && !VowelAt(i_ + 3)))) {
      Vowel(kLongO, false);
      i_ += Starts(i_, u"alk") ? 2 : 1;
      return;
    }
    switch (c) {
      case u'a': Vowel(kA, true); break;
      case u'e': Vowel(kE, true); break;
      case u'i': Vowel(kI, true); break;
      case u'o': Vowel(kO, true); break;
      case u'u': ReadU(); return;
      default:  // y as a vowel
        if (i_ + 1 == n_) {
          const char16_t before = At(i_ - 1);
          Vowel(before == u't' || before == u'd' ? kI : kLongI, false);
        } else {
          Vowel(kI, true);
        }
        break;
    }
    ++i_;
  }

  // u: short "a" in a closed syllable (Duncan, Hudson), long in an open one
  // (Luther, Cuba) unless an i follows (Julius), the glide before a vowel
  // (Samuel) and at the end.
  void ReadU() {
    const size_t cluster = ClusterAfter(i_);
    const size_t next = i_ + 1 + cluster;
    if (i_ + 1 == n_) {
      Vowel(GlideU(kLongYu), false);
    } else if (cluster == 0) {
      Vowel(GlideU(kYu), false);
    } else if (next < n_ && (cluster == 1 || (cluster == 2 && At(i_ + 2) == u'h'))) {
      Vowel(At(next) == u'i' ? kU : GlideU(kLongYu), false);
    } else {
      Vowel(kA, true);
    }
    ++i_;
  }

  // A u sound after r, l, j, ch, sh, s, z or y has no glide: Luke ルーク,
  // June ジューン (the team ew keeps it: Andrew アンドリュー).
  Sound GlideU(Sound s) const {
    if (phones_.empty() || phones_.back().kind != Phone::kConsonant) return s;
    const std::u16string_view c = phones_.back().consonant;
    if (c == u"r" || c == u"j" || c == u"ch" || c == u"sh" || c == u"s" || c == u"z" || c == u"y") s.glide = false;
    return s;
  }

  void ReadConsonant() {
    const char16_t c = At(i_);
    const bool atStart = i_ == 0;
    // Silent letters at the start: Wright, Knight, Gnome.
    if (atStart && (Starts(0, u"wr") || Starts(0, u"kn") || Starts(0, u"gn"))) {
      ++i_;
      return;
    }
    if (Starts(i_, u"tion") || Starts(i_, u"sion") || Starts(i_, u"ssion") || Starts(i_, u"tia")) {
      Consonant(u"sh");
      i_ += Starts(i_, u"ssion") ? 3 : 2;  // the i is part of the sh sound
      return;
    }
    if (Starts(i_, u"ture") && i_ + 4 == n_) {
      Consonant(u"ch");
      Vowel(kLongA, false);
      i_ += 4;
      return;
    }
    if (Starts(i_, u"tch")) {
      Geminate();
      Consonant(u"ch");
      i_ += 3;
      return;
    }
    if (Starts(i_, u"dg")) {
      if (Starts(i_, u"dge") && i_ + 3 == n_) Geminate();
      Consonant(u"j");
      i_ += 2;
      return;
    }
    if (Starts(i_, u"ck")) {
      if (!ConsonantAt(i_ + 2)) Geminate();
      Consonant(u"k");
      i_ += 2;
      return;
    }
    if (Starts(i_, u"ch")) {
      const char16_t after = At(i_ + 2);
      Consonant(after == u'r' || after == u'l' ? u"k" : u"ch");  // Christopher
      i_ += 2;
      return;
    }
    for (const Digraph& d : kDigraphs) {
      if (!Starts(i_, d.spelling)) continue;
      Consonant(d.consonant);
      i_ += d.spelling.size();
      return;
    }
    if (Starts(i_, u"gh")) {  // Ghana, Birmingham; silent after a vowel (Hugh, Leigh)
      if (atStart || At(i_ - 1) == u'n') Consonant(u"g");
      i_ += 2;
      return;
    }
    if (Starts(i_, u"qu")) {
      Consonant(u"kw");
      i_ += 2;
      return;
    }
    if (c == u'x') {
      if (atStart) {
        Consonant(u"z");
      } else if (VowelAt(i_ + 1)) {  // Texas, Alexander
        Consonant(u"k");
        Vowel(kI, false);
        Consonant(u"s");
      } else {  // Max, Oxford
        Geminate();
        Consonant(u"k");
        Consonant(u"s");
      }
      ++i_;
      return;
    }
    if (i_ + 2 == n_ && At(i_ + 1) == u's' && (c == u't' || c == u'd')) {  // Roberts, Edwards
      Consonant(c == u't' ? u"ts" : u"z");
      i_ += 2;
      return;
    }
    if (c == u'g' && At(i_ - 1) == u'n' && At(i_ + 1) == u't') {  // Washington
      ++i_;
      return;
    }

    // A letter doubled into a digraph is read once: Matthew.
    if (At(i_ + 1) == c && (At(i_ + 2) == u'h')) {
      ++i_;
      return;
    }
    // s before m or n after a vowel is voiced: Disney, Jasmine.
    if (c == u's' && i_ > 0 && VowelAt(i_ - 1) && (At(i_ + 1) == u'm' || At(i_ + 1) == u'n')) {
      Consonant(u"z");
      ++i_;
      return;
    }

    // One letter, or a doubled one read once.
    const bool doubled = At(i_ + 1) == c;
    const size_t width = doubled ? 2 : 1;
    const char16_t after = At(i_ + width);
    const bool end = i_ + width == n_;
    std::u16string_view consonant;
    switch (c) {
      case u'c': consonant = (after == u'e' || after == u'i' || after == u'y') && !doubled ? u"s" : u"k"; break;
      case u'g': consonant = after == u'e' || after == u'y' ? u"j" : u"g"; break;
      case u'q': consonant = u"k"; break;
      case u'v': consonant = u"b"; break;
      case u'l': consonant = u"r"; break;
      case u's': {
        const char16_t before = SilentE(i_ - 1) ? At(i_ - 2) : At(i_ - 1);
        consonant = end && std::u16string_view(u"bdglmnrv").find(before) != std::u16string_view::npos ? u"z" : u"s";
        break;
      }
      case u'h':
        if (i_ > 0 && VowelAt(i_ - 1) && !VowelAt(i_ + 1)) {  // Sarah, John
          ++i_;
          return;
        }
        consonant = u"h";
        break;
      default: {
        static constexpr std::u16string_view kLetters = u"bdfjkmnprtwyz";
        const size_t p = kLetters.find(c);
        if (p == std::u16string_view::npos) {
          ++i_;
          return;
        }
        consonant = RowOf(kLetters.substr(p, 1)).consonant;
        break;
      }
    }
    if (doubled && c == u'c' && (after == u'e' || after == u'i')) {  // Accent
      Consonant(u"k");
      Consonant(u"s");
      i_ += 2;
      return;
    }
    // A doubled p t k c, and a stop at the end after a short vowel, are
    // held: Matt マット, Eric エリック, Fred フレッド. A doubled voiced stop only
    // at the end (Todd).
    const bool voicelessStop = c == u'p' || c == u't' || c == u'k' || c == u'c';
    const bool voicedStop = c == u'd' || c == u'g' || c == u'b';
    const bool finalY = i_ + width + 1 == n_ && At(i_ + width) == u'y';
    const bool beforeVowelOrEnd = (end || VowelAt(i_ + width)) && !finalY;  // Betty ベティ
    if (beforeVowelOrEnd && ((doubled && voicelessStop) || (end && (voicelessStop || (c == u'd' && !doubled))) ||
                             (doubled && voicedStop && end)))
      Geminate();
    Consonant(consonant);
    i_ += width;
  }

  const u16& w_;
  const size_t n_;
  size_t i_ = 0;
  bool shortVowel_ = false;
  std::vector<Phone> phones_;
};

// --- Writing the kana ---------------------------------------------------------------

u16 Write(const std::vector<Phone>& phones) {
  u16 out;
  for (size_t k = 0; k < phones.size(); ++k) {
    const Phone& p = phones[k];
    const Phone* next = k + 1 < phones.size() ? &phones[k + 1] : nullptr;
    if (p.kind == Phone::kGeminate) {
      if (!out.empty() && next != nullptr && next->kind == Phone::kConsonant) out += u"ッ";
      continue;
    }
    const Row& row = RowOf(p.consonant);
    Sound sound;
    if (p.kind == Phone::kVowel) {
      sound = p.sound;
    } else if (next != nullptr && next->kind == Phone::kVowel) {
      sound = next->sound;
      ++k;
    } else {
      // A consonant with no vowel after it; m before b or p is ン (Campbell).
      const bool nasal = p.consonant == u"m" && next != nullptr &&
                         (next->consonant == u"b" || next->consonant == u"p");
      out += nasal ? std::u16string_view(u"ン") : row.bare;
      continue;
    }
    if (sound.glide && !row.glide.empty()) {
      out += row.glide;
    } else {
      out += row.cells[static_cast<size_t>(sound.column)];
    }
    out += sound.tail;
  }
  return out;
}

}  // namespace

std::optional<u16> EnglishToKatakana(u16view word) {
  if (word.size() < 2) return std::nullopt;
  bool lower = false, vowel = false;
  for (const char16_t c : word) {
    if (IsLowerAscii(c)) {
      lower = true;
    } else if (!IsUpperAscii(c)) {
      return std::nullopt;
    }
  }
  if (!lower) return std::nullopt;
  const u16 w = ToLowerAscii(word);
  for (const char16_t c : w) vowel = vowel || IsVowelLetter(c) || c == u'y';
  if (!vowel) return std::nullopt;
  const u16 kana = Write(Reader(w).Read());
  if (kana.empty()) return std::nullopt;
  return kana;
}

std::optional<u16> NameToKatakana(u16view word) {
  if (std::optional<u16> kana = RomajiToKatakana(word)) return kana;
  return EnglishToKatakana(word);
}

}  // namespace kotobi

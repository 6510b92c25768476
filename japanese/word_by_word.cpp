#include "japanese/word_by_word.h"

#include <algorithm>
#include <vector>

#include "frame/cp932.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/particles.h"
#include "japanese/english_katakana.h"
#include "japanese/realize.h"

namespace kotobi {

namespace {

constexpr u16view kLineBreak = u"\r\n";
// A pair of lines stays below this many bytes.
constexpr int kLineBytes = 80;
constexpr size_t kMaxColumns = 310;
constexpr size_t kMaxShownColumns = 305;
constexpr int kMaxJoins = 1000;
constexpr int16_t kNoClass = -1;
constexpr int16_t kPhraseRestClass = 99;
constexpr int16_t kProperNoun = 19;
constexpr u16view kPhraseRest = u"***";
constexpr u16view kItemSeparators = u",;[]()";

struct Column {
  u16 source;
  u16 japanese;
  int16_t cls = kNoClass;
};

bool Present(const Word& v) { return v.WordEnd > 0; }

// Whether a word was read as a name or a place (Smith, Fuji) rather than
// as a common word.
bool IsNameReading(const Word& v) {
  return (v.WordClass == kProperNoun || v.WordClass == word_class::kPlaceNoun) && !v.WordJapanese.empty() &&
         !IsUpperAscii(v.WordJapanese[0]) && !IsLowerAscii(v.WordJapanese[0]);
}

// Slot w of 0..RangeEnd; beyond it an empty slot.
const Word& At(const Session& s, int w) {
  static const Word kNone{};
  if (w < 0 || w > s.RangeEnd) return kNone;
  return s.Words[w];
}

// A reading that starts inside slot m and ends where the slot after it
// starts overlaps m: m is cut back to the tokens before it and looked up
// again on its own.
void RepairOverlaps(Session& s, const QuickLookupFunction& quickLookup) {
  for (int m = 0; m <= s.RangeEnd && m < kLastWordSlot; ++m) {
    Word& word = s.Words[m];
    if (!Present(word)) break;
    const Word& over = At(s, m + 1);
    if (!Present(over) || over.WordFirst >= word.WordEnd) continue;
    // A reading that starts where m starts is an alternative of m, not an
    // overlap; cutting m back to it would leave m without tokens.
    if (over.WordFirst <= word.WordFirst) continue;
    if (over.WordEnd != At(s, m + 2).WordFirst) continue;
    word.WordEnd = over.WordFirst;
    word.WordEntry.clear();
    const u16 text = WordText(s, static_cast<int16_t>(m));
    u16 japanese;
    int16_t cls = quickLookup ? quickLookup(text, japanese) : kNoClass;
    if (cls < 0) {
      cls = kProperNoun;
      japanese = text;
    }
    word.WordJapanese = japanese;
    word.WordClass = cls;
  }
}

// True when `item` stands in `text` as a whole item of a list separated by
// ",;[]()".
bool HoldsItem(u16view text, u16view item) {
  for (size_t p = text.find(item); p != u16view::npos; p = text.find(item, p + 1)) {
    const size_t end = p + item.size();
    const bool left = p == 0 || kItemSeparators.find(text[p - 1]) != u16view::npos;
    const bool right = end == text.size() || kItemSeparators.find(text[end]) != u16view::npos;
    if (left && right) return true;
  }
  return false;
}

// The Japanese the column of word m shows.
u16 ShownJapanese(Session& s, int16_t m) {
  Word& word = s.Words[m];
  u16 shown = word.WordJapanese;
  if (shown == u"＊") {
    word.WordJapanese.clear();
  } else if (shown.size() >= 4 && StartsWith(shown, u"<<") && EndsWith(shown, u">>")) {
    shown = shown.substr(2, shown.size() - 4);
  }
  JapaneseCleanup(shown);

  if (word.WordClass / 10 == major_class::kVerb) {
    if (const size_t open = shown.find(u'{'); open != u16::npos) {
      if (const size_t close = shown.find(u'}', open); close != u16::npos)
        shown.erase(open, close - open + 1);
    }
    if (word.WordClass != word_class::kExistence) {
      shown = RemoveNegationMarks(shown);
      DropLeadingParticle(shown);
    }
  }

  const int16_t n = NextWord(s, m);
  if (n != 0 && MajorClassOf(s, n) == major_class::kNoun) {
    if (word.WordClass == word_class::kNoAdjective) shown.append(u"の");
    if (word.WordClass == word_class::kNaAdjective) shown.append(u"な");
  }
  // An object pronoun takes を, but not as the object of a preposition.
  if (word.WordClass == word_class::kPersonalPronoun &&
      MajorClassOf(s, PreviousWord(s, m)) != major_class::kPreposition)
    shown.append(u"を");

  if (shown == output_code::kQuestion)
    shown = u"か";
  else if (shown == u"か？") shown = u"？";
  return shown;
}

void PlaceWords(Session& s, std::vector<Column>& columns, size_t tokenColumns) {
  for (int m = 0; m <= s.RangeEnd && m <= kLastWordSlot; ++m) {
    const auto here = static_cast<int16_t>(m);
    if (s.Words[m].WordClass == word_class::kTitle && m < s.RangeEnd && Present(s.Words[m + 1])) {
      // After a title (Mr., Dr.) a capitalised word is a name: a name
      // reading stays, any other (Mr. Baker is no baker) gives way to the
      // name in katakana, or as typed where no reading of it is found.
      // Every reading of the name's span counts, not only the first.
      const Word& name = s.Words[m + 1];
      int end = m + 1;
      bool named = false;
      for (; end <= s.RangeEnd && end <= kLastWordSlot && s.Words[end].WordFirst == name.WordFirst &&
             s.Words[end].WordEnd == name.WordEnd;
           ++end)
        named = named || IsNameReading(s.Words[end]);
      const u16 text = WordText(s, static_cast<int16_t>(m + 1));
      if (!text.empty() && text[0] <= u'Z' && !named) {
        const u16 kana = NameToKatakana(text).value_or(text);
        for (int k = m + 1; k < end; ++k) {
          s.Words[k].WordJapanese = kana;
          s.Words[k].WordClass = kProperNoun;
        }
      }
    }
    const Word& word = s.Words[m];
    if (!Present(word)) continue;
    const u16 shown = ShownJapanese(s, here);

    const int first = word.WordFirst;
    if (first < 0 || static_cast<size_t>(first) >= tokenColumns) continue;
    Column& column = columns[static_cast<size_t>(first)];
    const int16_t cls = word.WordClass < 0 ? int16_t{0} : word.WordClass;
    if (word.WordEnd - word.WordFirst == 1) {
      if (column.cls == kNoClass) {
        column.japanese = shown;
        column.cls = cls;
      } else if (!shown.empty() && !HoldsItem(column.japanese, shown)) {
        column.japanese.append(u";");
        column.japanese.append(shown);
      }
    } else if (column.cls == kNoClass) {
      column.japanese = shown;
      column.cls = cls;
      for (int t = first + 1; t < word.WordEnd && static_cast<size_t>(t) < tokenColumns; ++t) {
        Column& rest = columns[static_cast<size_t>(t)];
        if (rest.cls != kNoClass) continue;
        rest.japanese = u16(kPhraseRest);
        rest.cls = kPhraseRestClass;
      }
    }
  }
}

int16_t ClassValue(u16view digits) {
  int value = 0;
  for (char16_t c : digits) {
    if (!IsDigitAscii(c)) break;
    value = value * 10 + (c - u'0');
  }
  return static_cast<int16_t>(value);
}

// A token that no word covers any more shows the word a pass deleted there,
// or else the token itself.
void FillWordless(Session& s, std::vector<Column>& columns, size_t tokenColumns) {
  for (size_t t = 0; t < tokenColumns; ++t) {
    Column& column = columns[t];
    if (column.cls != kNoClass) continue;
    u16& record = s.TokenDeletedWord[static_cast<int>(t)];
    if (record.empty()) {
      column.japanese = column.source;
      column.cls = kProperNoun;
      continue;
    }
    JapaneseCleanup(record);
    const size_t cut = record.size() >= 2 ? record.size() - 2 : 0;
    column.japanese = record.substr(0, cut);
    column.cls = ClassValue(u16view(record).substr(cut));
  }
}

// The columns a phrase marked as its own follow it: their tokens join the
// phrase's column.
void JoinPhraseColumns(std::vector<Column>& columns) {
  for (size_t i = 0; i + 1 < columns.size(); ++i) {
    for (int k = 0; k < kMaxJoins && i + 1 < columns.size() && columns[i + 1].japanese == kPhraseRest;
         ++k) {
      columns[i].source.push_back(u' ');
      columns[i].source.append(columns[i + 1].source);
      columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
  }
}

void PadTo(u16& text, int width) {
  const int bytes = ByteLength(text);
  if (bytes < width) text.append(static_cast<size_t>(width - bytes), u' ');
}

u16 Lines(Session& s, const ConjugationTables& tables, const std::vector<Column>& columns) {
  u16 text;
  u16 sourceLine;
  u16 japaneseLine;
  bool started = false;
  for (size_t i = 0; i < columns.size() && i < kMaxShownColumns; ++i) {
    const Column& column = columns[i];
    if (column.cls == kNoClass) break;
    u16 japanese = column.japanese;
    RealizeJapanese(tables, japanese, &s.trace);
    std::replace(japanese.begin(), japanese.end(), u'\0', u' ');
    if (japanese.size() > 1 && japanese[0] == u';') japanese.erase(0, 1);
    u16 source = column.source;
    const int width = std::max(ByteLength(source), ByteLength(japanese));
    PadTo(source, width);
    PadTo(japanese, width);

    if (!started) {
      sourceLine = source;
      japaneseLine = japanese;
      started = true;
    } else if (ByteLength(sourceLine) + width < kLineBytes) {
      sourceLine.push_back(u' ');
      sourceLine.append(source);
      japaneseLine.push_back(u' ');
      japaneseLine.append(japanese);
    } else {
      text.append(sourceLine).append(kLineBreak).append(japaneseLine).append(kLineBreak);
      text.append(kLineBreak);
      sourceLine = source;
      japaneseLine = japanese;
    }
  }
  text.append(sourceLine).append(kLineBreak).append(japaneseLine).append(kLineBreak);
  return text;
}

}  // namespace

u16 RenderWordByWord(Session& s, const ConjugationTables& tables,
                     const QuickLookupFunction& quickLookup) {
  RepairOverlaps(s, quickLookup);

  // One column per token, then the empty column that ends the list.
  const size_t tokenColumns =
      std::min<size_t>(s.LastToken < 0 ? 0 : static_cast<size_t>(s.LastToken), kMaxColumns - 1);
  std::vector<Column> columns(tokenColumns + 1);
  for (size_t t = 0; t < tokenColumns; ++t) columns[t].source = s.SourceTokens[static_cast<int>(t)];

  PlaceWords(s, columns, tokenColumns);
  FillWordless(s, columns, tokenColumns);
  JoinPhraseColumns(columns);
  u16 text = Lines(s, tables, columns);

  CopyWordSlots(s, 0, static_cast<int16_t>(s.RangeEnd + 2));
  return text;
}

void CopyWordSlots(Session& s, int16_t from, int16_t to) {
  if (from < 0 || to < 0 || from == to) return;
  // The run is measured before anything is written and copied from its far
  // end when it moves up, so that no slot is read after it was overwritten.
  int count = 0;
  while (from + count < kLastWordSlot && to + count < kLastWordSlot &&
         s.Words[from + count].WordEnd != 0)
    ++count;
  const auto copy = [&](int k) {
    const Word& src = s.Words[from + k];
    Word& dst = s.Words[to + k];
    dst.WordFirst = src.WordFirst;
    dst.WordEnd = src.WordEnd;
    dst.WordClass = src.WordClass;
    dst.WordFlags = src.WordFlags;
    dst.WordLeftMark = src.WordLeftMark;
    dst.WordRightMark = src.WordRightMark;
    dst.WordRoleMark = src.WordRoleMark;
    dst.WordJapanese = src.WordJapanese;
    dst.WordEntry = src.WordEntry;
  };
  if (to > from) {
    for (int k = count - 1; k >= 0; --k) copy(k);
  } else {
    for (int k = 0; k < count; ++k) copy(k);
  }
}

}  // namespace kotobi

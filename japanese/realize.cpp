#include "japanese/realize.h"

#include "frame/output_codes.h"

namespace kotobi {

namespace {

// The two characters after the first occurrence of `what` at `p`.
u16view TwoAfter(const u16& text, size_t p, size_t whatLength) {
  const size_t at = p + whatLength;
  return at >= text.size() ? u16view() : u16view(text).substr(at, 2);
}

}  // namespace

void RealizeJapanese(const ConjugationTables& tables, u16& text, Trace* trace) {
  if (size_t p = text.find(u"??!!"); p != u16::npos) text.erase(p + 2, 2);

  constexpr u16view kAdjectivePredicate = u"い??であr";
  if (size_t p = text.find(kAdjectivePredicate); p != u16::npos) {
    const u16view code = TwoAfter(text, p, kAdjectivePredicate.size());
    if (code == output_code::kPlainPresent) {
      text.erase(p + 1, 7);
    } else if (code == output_code::kPlainPast) {
      text.replace(p, 8, u"かった");
    }
    if (code != output_code::kPlainPresent && trace) TraceLabel(*trace, u"cnv i");
  }

  if (text.size() >= 2 && text[0] == u'%' && IsDigitAscii(text[1])) text.insert(0, u"S");

  ReplaceFirst(text, u"%7ないことができる", u"%3ことができない");
  ReplaceFirst(text, u"%7ないことができた", u"%3ことができなかった");

  if (size_t p = text.find(kAdjectivePredicate); p != u16::npos) text.erase(p + 1, 2);

  constexpr u16view kAdjectiveCopula = u"いであr";
  if (size_t p = text.find(kAdjectiveCopula); p != u16::npos) {
    const u16view code = TwoAfter(text, p, kAdjectiveCopula.size());
    if (code == output_code::kPlainPresent) {
      text.erase(p + 1, 5);
    } else if (code == output_code::kPlainPast) {
      text.replace(p, 6, u"かった");
    } else if (code == output_code::kNaiStem) {
      text.replace(p, 6, u"く");
    }
  }

  // Every pass removes one "%" at position 2 or later, so the loop ends.
  for (;;) {
    if (size_t p = text.find(u"あr%7ない"); p != u16::npos) text.erase(p, 4);
    if (size_t p = text.find(u"あr%7な"); p != u16::npos) text.erase(p, 4);
    if (size_t p = text.find(u"であr%5いる"); p != u16::npos) text.erase(p + 2, 4);

    const size_t p = text.find(u'%');
    if (p == u16::npos || p == 0) break;
    const int row = tables.RowNumber(text[p - 1]);
    if (row > 0 && p + 1 < text.size()) {
      const char16_t code = text[p + 1];
      const bool digit = code >= u'1' && code <= u'9';
      int cell = digit ? code - u'0' : 10;
      if (cell == 2 && u16view(text).substr(p + 2, 2) == u"よう") cell = 10;
      // A code character that is no digit is kept after the cell: «書k%x»
      // gives «書こx».
      const size_t replaced = (digit || code == u'0') ? 3 : 2;
      text.replace(p - 1, replaced, tables.Cell(text[p - 1], cell));
    } else {
      text[p] = u'％';
    }
  }
}

}  // namespace kotobi

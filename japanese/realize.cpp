#include "japanese/realize.h"

#include <utility>

#include "frame/output_codes.h"

namespace kotobi {

namespace {

// The two characters after the first occurrence of `what` at `p`.
u16view TwoAfter(const u16& text, size_t p, size_t whatLength) {
  const size_t at = p + whatLength;
  return at >= text.size() ? u16view() : u16view(text).substr(at, 2);
}

bool IsKana(char16_t c) { return c >= u'\u3041' && c <= u'\u30ff'; }
bool IsKanji(char16_t c) { return c >= u'\u4e00' && c <= u'\u9fff'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

void TraceFallback(Trace* trace, u16view what) {
  if (trace == nullptr) return;
  u16 label(u"mark fallback ");
  label.append(what);
  TraceLabel(*trace, label);
}

// Where the final predicate of a sentence ends: before the closing
// punctuation and a question's か.
size_t PredicateEnd(const u16& text) {
  size_t end = text.size();
  while (end > 0 && u16view(u"。？！?!.\"」 ").find(text[end - 1]) != u16view::npos) --end;
  if (end > 0 && text[end - 1] == u'か') --end;
  return end;
}

// Endings of a realized predicate and their negative forms, longest first
// within each family.
constexpr std::pair<u16view, u16view> kNegativeEndings[] = {
    {u"であった", u"ではなかった"}, {u"である", u"ではない"},     {u"ていた", u"ていなかった"},
    {u"ている", u"ていない"},       {u"があった", u"がなかった"}, {u"がある", u"がない"},
    {u"がいた", u"がいなかった"},   {u"がいる", u"がいない"},     {u"できた", u"できなかった"},
    {u"できる", u"できない"},       {u"たかった", u"たくなかった"}, {u"たい", u"たくない"},
    {u"べきだ", u"べきではない"},   {u"だろう", u"ないだろう"},
};

// A negation mark that found no verb, before realization: the final
// predicate's plain tense code (%3 present, %6 past) becomes its negative.
// False when the predicate ends otherwise.
bool NegateFinalCode(u16& text) {
  const size_t end = PredicateEnd(text);
  if (end < 2 || text[end - 2] != u'%') return false;
  if (text[end - 1] == u'3') {
    text.replace(end - 2, 2, output_code::kNegativePresent);
  } else if (text[end - 1] == u'6') {
    text.replace(end - 2, 2, u"%7なかった");
  } else {
    return false;
  }
  return true;
}

// The same after realization, by the predicate's ending when it is known;
// the mark goes in any case.
void SettleNegation(u16& text, Trace* trace) {
  if (text.find(output_code::kNegation) == u16::npos) return;
  text = ReplaceAll(text, output_code::kNegation, u"");
  const size_t end = PredicateEnd(text);
  const u16view head = u16view(text).substr(0, end);
  for (const auto& [ending, negative] : kNegativeEndings) {
    if (!EndsWith(head, ending)) continue;
    if (ending == u"だろう") {
      // 行くだろう → 行かないだろう needs the verb's row: only the copula's is known.
      break;
    }
    text.replace(end - ending.size(), ending.size(), negative);
    TraceFallback(trace, u"negation");
    return;
  }
  TraceFallback(trace, u"negation dropped");
}

}  // namespace

void RealizeSentence(const ConjugationTables& tables, u16& text, Trace* trace) {
  // The transfer may already show an unplaced negation as "{否定}".
  if (text.find(u"{否定}") != u16::npos) text = ReplaceAll(text, u"{否定}", output_code::kNegation);
  if (text.find(output_code::kNegation) != u16::npos) {
    u16 unmarked = ReplaceAll(text, output_code::kNegation, u"");
    if (NegateFinalCode(unmarked)) {
      text.swap(unmarked);
      TraceFallback(trace, u"negation");
    }
  }
  RealizeJapanese(tables, text, trace);
  // A row letter alone between Japanese characters lost its code: the
  // plain present (行k → 行く).
  for (size_t p = 1; p < text.size(); ++p) {
    const char16_t c = text[p];
    if (!IsAsciiLetter(c) || !(IsKanji(text[p - 1]) || IsKana(text[p - 1]))) continue;
    // A code that lost its "%" still has its digit: that cell (であr2 → であり).
    if (p + 1 < text.size() && text[p + 1] >= u'1' && text[p + 1] <= u'9' && tables.RowNumber(c) > 0) {
      text.replace(p, 2, tables.Cell(c, text[p + 1] - u'0'));
      TraceFallback(trace, u"row letter");
      continue;
    }
    // What follows a lost code is a hiragana ending or the punctuation;
    // a letter before katakana or other letters is part of a name (Sサイズ).
    if (p + 1 < text.size() && !(text[p + 1] >= u'\u3041' && text[p + 1] <= u'\u309f') &&
        u16view(u"。、？！,").find(text[p + 1]) == u16view::npos)
      continue;
    if (tables.RowNumber(c) <= 0) continue;
    const u16 plain = tables.Cell(c, 3);
    if (plain.empty()) continue;
    text.replace(p, 1, plain);
    TraceFallback(trace, u"row letter");
  }
  // A code with nothing to conjugate: "％" and its digit after a word (a
  // percent sign after a number stays: 50％).
  for (size_t p = text.find(u'％'); p != u16::npos; p = text.find(u'％', p + 1)) {
    const bool digitAfter = p + 1 < text.size() && text[p + 1] >= u'0' && text[p + 1] <= u'9';
    const bool numberBefore = p > 0 && ((text[p - 1] >= u'0' && text[p - 1] <= u'9') ||
                                        (text[p - 1] >= u'０' && text[p - 1] <= u'９'));
    if (!digitAfter || numberBefore) continue;
    text.erase(p, 2);
    TraceFallback(trace, u"code");
    if (p > 0) --p;
  }
  SettleNegation(text, trace);
  // A copula after a predicate that needs none.
  constexpr std::pair<u16view, u16view> kGluedCopula[] = {
      {u"ているであった", u"ていた"}, {u"ているである", u"ている"}, {u"ていたであった", u"ていた"},
      {u"ていたである", u"ていた"},     {u"ているでなかった", u"ていなかった"},
      {u"ているでない", u"ていない"},
  };
  for (const auto& [glued, plain] : kGluedCopula) text = ReplaceAll(text, glued, plain);
  // An adjective's adverb form before the copula (古くである): the
  // adjective's own predicate.
  for (size_t p = text.find(u"くであ"); p != u16::npos; p = text.find(u"くであ", p + 1)) {
    if (p == 0 || !(IsKanji(text[p - 1]) || IsKana(text[p - 1]))) continue;
    const u16view rest = u16view(text).substr(p + 3);
    if (StartsWith(rest, u"る")) {
      text.replace(p, 4, u"い");
    } else if (StartsWith(rest, u"った")) {
      text.replace(p, 5, u"かった");
    }
  }
  // One か per question: a second か after a predicate's ending (であるかか),
  // not the か that ends a word (ばかか).
  if (const size_t end = PredicateEnd(text); end >= 2 && end < text.size() && text[end] == u'か' &&
                                             text[end - 1] == u'か' &&
                                             u16view(u"るたいうだ").find(text[end - 2]) != u16view::npos) {
    text.erase(end, 1);
    TraceFallback(trace, u"question");
  }
}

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

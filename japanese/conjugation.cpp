/*
 * Builds the shared tables by splitting each comma-separated row text into eleven cells, with cell
 * 0 being the row letter. It collects those letters into RowLetters and fills in the fixed tense
 * and negation table and the determiner lists. RowNumber and Cell look a row up by its letter.
 */
#include "japanese/conjugation.h"

namespace kotobi {

namespace {

// Empty fields between commas become empty cells.
constexpr u16view kRowTexts[15] = {
    u"k,か,き,く,け,いて,いた,か,か,か,こ",   u"K,か,き,く,け,って,った,か,か,か,こ",
    u"s,さ,し,す,せ,して,した,さ,さ,さ,そ",   u"t,た,ち,つ,て,って,った,た,た,た,と",
    u"n,な,に,ぬ,ね,んで,んだ,な,な,な,の",   u"m,ま,み,む,め,んで,んだ,ま,ま,ま,も",
    u"r,ら,り,る,れ,って,った,ら,ら,ら,ろ",   u"w,わ,い,う,え,って,った,わ,わ,わ,お",
    u"g,が,ぎ,ぐ,げ,いで,いだ,が,が,が,ご",   u"d,だ,じ,ず,ぜ,じて,った,だ,だ,だ,ど",
    u"b,ば,び,ぶ,べ,んで,んだ,ば,ば,ば,ぼ",   u"S,せ,し,する,され,して,した,し,さ,さ,しよ",
    u"x,,,る,られ,て,た,,ら,さ,よ",           u"N,,,ない,,,なかった,,,,",
    u"Q,,,,,,,,,,,",
};

const u16 kNoCell;

}  // namespace

ConjugationTables BuildConjugationTables() {
  ConjugationTables t;
  for (size_t row = 0; row < 15; ++row) {
    // Cells 0..9 are the first ten fields; cell 10 is the rest of the text.
    u16view rest = kRowTexts[row];
    for (size_t cell = 0; cell < 10; ++cell) {
      const size_t comma = rest.find(u',');
      t.ConjugationTable[row][cell] = u16(rest.substr(0, comma));
      // Once a row has no commas left, every remaining cell is empty instead of repeating the last
      // field.
      rest = comma == u16view::npos ? u16view() : rest.substr(comma + 1);
    }
    // Cell 10 takes everything after the tenth comma, any further commas included.
    t.ConjugationTable[row][10] = u16(rest);
    // RowLetters holds the first character of each row text in row order. The search is
    // case-sensitive, so 'k' (row 1) and 'K' (row 2) are different rows.
    t.RowLetters.push_back(t.ConjugationTable[row][0][0]);
  }
  t.TenseNegationTable = {{
      {u"いx%3", u"いない", u"いx%6", u"いなかった"},
      {u"あr%3", u"ない", u"あった", u"なかった"},
      {u"%3", u"%7ない", u"%6", u"%7なかった"},
      {u"%8れx%3", u"%8れない", u"%8れx%6", u"%8れなかった"},
  }};
  t.EnglishDeterminers = u" a an the my your our his their ";
  t.EsperantoDeterminers = u" la ";
  return t;
}

int ConjugationTables::RowNumber(char16_t letter) const {
  const size_t p = RowLetters.find(letter);
  // Example: 'k' at position 0 gives row 1; a character not in RowLetters gives 0.
  return p == u16::npos ? 0 : static_cast<int>(p) + 1;
}

const u16& ConjugationTables::Cell(char16_t letter, int cell) const {
  const int row = RowNumber(letter);
  // Misses return a reference to the static kNoCell, which stays valid for the caller. Cell 0 is
  // accepted and yields the row letter.
  if (row == 0 || cell < 0 || cell > 10) return kNoCell;
  return ConjugationTable[static_cast<size_t>(row - 1)][static_cast<size_t>(cell)];
}

}  // namespace kotobi

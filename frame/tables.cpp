/*
 * Holds the per-sentence reset and the queries the rules run on word slots, plus two Japanese
 * edits that defer to the particle helpers. Navigation relies on slots being ordered by first
 * token, with alternative readings of one span sharing WordFirst. Most queries answer a negative
 * index with a fixed value.
 */
#include "frame/tables.h"

#include "frame/particles.h"

namespace kotobi {

// Only position, class, Japanese and entry are cleared here, and Empty() looks at just the two
// positions.
void Sentence::ResetForSentence() {
  // Every slot, not only 0..190: a sentence with more readings than that
  // must not find a word of the previous sentence in its terminal slot.
  for (int i = 0; i < kWordSlots; ++i) {
    Word& w = Words[i];
    w.WordFirst = 0;
    w.WordEnd = 0;
    w.WordClass = word_class::kNone;
    w.WordJapanese.clear();
    w.WordEntry.clear();
  }
  // The bound is inclusive, so this covers slots 0..210, the whole token table.
  for (int16_t i = 0; i <= kResetTokenSlots; ++i) {
    TokenCover[i] = 0;
    SourceTokens[i].clear();
    TokenDeletedWord[i].clear();
  }
  LastToken = 0;
  TableEnd = 0;
  WordTableFull = false;
}

int16_t WordClassOf(const Sentence& s, int16_t w) {
  return w < 0 ? int16_t{-1} : s.Words[w].WordClass;
}

int16_t MajorClassOf(const Sentence& s, int16_t w) {
  // A negative index reads as group 1 here, while WordClassOf gives -1 for it.
  return w < 0 ? int16_t{1} : static_cast<int16_t>(s.Words[w].WordClass / 10);
}

bool IsNominal(const Sentence& s, int16_t w) {
  if (w < 0) return false;
  const int16_t c = s.Words[w].WordClass;
  return c / 10 == 1 || c == 20 || c == 21;
}

bool IsVerbClass(const Sentence& s, int16_t w) {
  const int16_t c = WordClassOf(s, w);
  return c == 30 || c == 31 || c == 32;
}

bool IsClass90Or92(const Sentence& s, int16_t w) {
  const int16_t c = WordClassOf(s, w);
  return c == 90 || c == 92;
}

bool IsClass90Or91(const Sentence& s, int16_t w) {
  const int16_t c = WordClassOf(s, w);
  return c == 90 || c == 91;
}

int16_t CoverOfWord(const Sentence& s, int16_t w) {
  return w < 0 ? int16_t{0} : s.TokenCover[s.Words[w].WordFirst];
}

u16 FirstTokenOf(const Sentence& s, int16_t w) {
  return w < 0 ? u16() : s.SourceTokens[s.Words[w].WordFirst];
}

u16 FirstNonBlankToken(const Sentence& s, int16_t w) {
  if (w < 0) return u16();
  const Word& word = s.Words[w];
  for (int t = word.WordFirst; t < word.WordEnd; ++t) {
    const u16& tok = s.SourceTokens[t];
    if (!StartsWith(tok, u" ")) return tok;
  }
  return u16();
}

namespace {
// Joins the non-empty tokens of w with single blanks. Once maxParts have been taken, a further
// non-empty token adds "..." instead: tokens a b c d e with 4 give "a b c d...".
u16 JoinTokens(const Sentence& s, int16_t w, int maxParts) {
  if (w < 0) return u16();
  const Word& word = s.Words[w];
  u16 out;
  int parts = 0;
  for (int t = word.WordFirst; t < word.WordEnd; ++t) {
    const u16& tok = s.SourceTokens[t];
    if (tok.empty()) continue;
    if (parts == maxParts) {
      out.append(u"...");
      break;
    }
    if (parts > 0) out.push_back(u' ');
    out.append(tok);
    ++parts;
  }
  return out;
}
}  // namespace

// kTokenSlots exceeds any word's token count, so the whole text is joined.
u16 WordText(const Sentence& s, int16_t w) { return JoinTokens(s, w, kTokenSlots); }

u16 WordTextShort(const Sentence& s, int16_t w) { return JoinTokens(s, w, 4); }

int16_t JapaneseLength(const Sentence& s, int16_t w) {
  return w < 0 ? int16_t{0} : static_cast<int16_t>(s.Words[w].WordJapanese.size());
}

// Returns the first slot after w, within the range, that starts at w's end token. The scan stops
// at a slot that starts later. A result of 0 means none, since the scan begins at w+1 and a found
// index is never 0.
int16_t NextWord(const Sentence& s, int16_t w) {
  if (w < 0) return 0;
  const int16_t end = s.Words[w].WordEnd;
  for (int i = w + 1; i <= s.RangeEnd; ++i) {
    const int16_t first = s.Words[i].WordFirst;
    if (first == end) return static_cast<int16_t>(i);
    if (first > end) break;
  }
  return 0;
}

// Walks back over alternative readings that share w's first token to reach the slot that ends
// where w starts. Returns -1 when there is none.
int16_t PreviousWord(const Sentence& s, int16_t w) {
  if (w <= 0) return -1;
  const int16_t first = s.Words[w].WordFirst;
  for (int i = w - 1; i >= 0; --i) {
    const Word& v = s.Words[i];
    if (v.WordEnd == first) return static_cast<int16_t>(i);
    if (v.WordFirst == first) continue;  // an alternative reading of w
    break;
  }
  return -1;
}

int16_t NextWordClass(const Sentence& s, int16_t w) {
  const int16_t n = NextWord(s, w);
  return n == 0 ? int16_t{0} : s.Words[n].WordClass;
}

int16_t PreviousWordClass(const Sentence& s, int16_t w) {
  const int16_t p = PreviousWord(s, w);
  return p < 0 ? int16_t{0} : s.Words[p].WordClass;
}

// A negative w reads as an empty slot, so the target becomes token n itself. A miss returns
// RangeEnd+1, one past the range.
int16_t WordAtOffset(const Sentence& s, int16_t w, int16_t n) {
  const int target = s.Words[w].WordFirst + n;
  for (int i = w < 0 ? 0 : w; i <= s.RangeEnd; ++i)
    if (s.Words[i].WordFirst == target) return static_cast<int16_t>(i);
  return static_cast<int16_t>(s.RangeEnd + 1);
}

void DropLeadingParticleOf(Sentence& s, int16_t w) {
  u16& j = s.Words[w].WordJapanese;
  // Unlike DropLeadingParticle, this also trims blanks at both ends, so "を 本" becomes "本".
  if (StartsWithParticle(j)) j = Trim(u16view(j).substr(1));
}

void InsertIntoJapanese(Sentence& s, int16_t w, u16view text) {
  InsertParticle(s.Words[w].WordJapanese, text);
}

}  // namespace kotobi

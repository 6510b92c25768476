#include "frame/editing.h"

#include <vector>

#include "frame/match_token_word.h"
#include "frame/output_codes.h"

namespace kotobi {

namespace {

constexpr u16view kDropped = output_code::kDelete;
constexpr int16_t kDroppedClass = 60;

// Last slot a deletion shifts: TableEnd, or RangeEnd while TableEnd is 0,
// never past the last slot the program uses.
int16_t ShiftEnd(const Session& s) {
  const int16_t end = s.TableEnd != 0 ? s.TableEnd : s.RangeEnd;
  return end > kLastWordSlot ? kLastWordSlot : end;
}

// Whether DeleteWord (w) would remove a slot. A slot outside 0..shift end
// is left alone: removing it would only clear a slot nobody shifted and
// shrink the counters under the words that are still there.
bool Deletable(const Session& s, int16_t w) {
  return s.RangeEnd != 0 && w >= 0 && w <= ShiftEnd(s);
}

// Deletes slot w when it can be deleted; tells whether it was. Loops that
// delete "while ..." use it so that a refused deletion cannot spin forever.
bool Remove(Session& s, int16_t w) {
  const bool can = Deletable(s, w);
  DeleteWord(s, w);
  return can;
}

// Step 1 of both merges: an alternative reading just before w that starts at
// the same token loses against the merged word.
void DropAlternativeBefore(Session& s, int16_t w) {
  const Word& word = s.Words[w];
  if (s.TokenCover[word.WordFirst] > 1 && w > s.RangeStart &&
      s.Words[w - 1].WordFirst == word.WordFirst) {
    Word& prev = s.Words[w - 1];
    prev.WordJapanese = u16(kDropped);
    prev.WordClass = kDroppedClass;
  }
}

void TakeFrom(Session& s, int16_t w, int16_t from) {
  Word& word = s.Words[w];
  const Word& other = s.Words[from];
  word.WordClass = other.WordClass;
  word.WordFlags = other.WordFlags;
  word.WordEntry = other.WordEntry;
}

// Deletes slot w+1 while it is an alternative reading ending where w now ends.
void SwallowAlternatives(Session& s, int16_t w) {
  for (int guard = 0; guard < kWordSlots; ++guard) {
    const Word& next = s.Words[w + 1];
    if (s.Words[w].WordEnd == 0 || next.WordEnd != s.Words[w].WordEnd) return;
    if (!Remove(s, static_cast<int16_t>(w + 1))) return;
  }
}

bool MergeTargetValid(int16_t w) { return w >= 0 && w < kLastWordSlot; }

}  // namespace

void DeleteWord(Session& s, int16_t w) {
  s.LetEventsRun();
  if (!Deletable(s, w)) return;
  const int16_t shiftEnd = ShiftEnd(s);

  const Word& gone = s.Words[w];
  if (gone.WordEnd - gone.WordFirst == 1) {
    u16 record = gone.WordJapanese;
    record.append(TwoDigitClass(gone.WordClass));
    s.TokenDeletedWord[gone.WordFirst] = record;
  }
  for (int t = gone.WordFirst; t < gone.WordEnd; ++t) --s.TokenCover[t];

  for (int i = w; i <= shiftEnd; ++i) s.Words[i] = s.Words[i + 1];

  Word& vacated = s.Words[shiftEnd + 1];
  vacated.WordFirst = 0;
  vacated.WordEnd = 0;
  vacated.WordClass = word_class::kNone;
  vacated.WordSource = 0;
  vacated.WordLeftMark = 0;
  vacated.WordRightMark = 0;
  vacated.WordJapanese.clear();
  vacated.WordEntry.clear();

  if (s.TableEnd != 0) --s.TableEnd;
  if (s.LastWord != 0) {
    --s.LastWord;
    --s.RangeEnd;
  }
}

void MergeWithNext(Session& s, int16_t w, bool reversed, bool takeNext) {
  if (!MergeTargetValid(w)) return;
  const auto next = static_cast<int16_t>(w + 1);
  DropAlternativeBefore(s, w);
  if (takeNext) TakeFrom(s, w, next);

  u16& own = s.Words[w].WordJapanese;
  const u16 other = s.Words[next].WordJapanese;
  const size_t mark = own.find(u"?>");
  if (reversed && mark != u16::npos) {
    own.insert(mark + 2, other);
  } else if (reversed) {
    own.insert(0, other);
  } else {
    own.append(other);
  }

  s.Words[w].WordEnd = s.Words[next].WordEnd;
  if (!Remove(s, next)) return;
  SwallowAlternatives(s, w);
}

void MergeWithSecondNext(Session& s, int16_t w, bool reversed, bool takeLast) {
  if (!MergeTargetValid(w) || w + 2 > kLastWordSlot) return;
  const auto next = static_cast<int16_t>(w + 1);
  const auto last = static_cast<int16_t>(w + 2);
  DropAlternativeBefore(s, w);
  if (takeLast) TakeFrom(s, w, last);

  u16& j0 = s.Words[w].WordJapanese;
  const u16& j1 = s.Words[next].WordJapanese;
  const u16& j2 = s.Words[last].WordJapanese;
  const size_t mark = j0.find(u"?>");
  if (reversed && mark != u16::npos) {
    j0.insert(mark + 2, j2 + j1);
  } else if (reversed) {
    j0 = j2 + j1 + j0;
  } else {
    j0 = j0 + j1 + j2;
  }

  s.Words[w].WordEnd = s.Words[last].WordEnd;
  Remove(s, last);
  if (!Remove(s, next)) return;
  SwallowAlternatives(s, w);
}

void AppendJapanese(Session& s, int16_t w, u16view text) {
  u16& j = s.Words[w].WordJapanese;
  if ((text == u"は" || text == u"が") && (EndsWith(j, u"は") || EndsWith(j, u"が"))) j.pop_back();
  j.append(text);
}

void MakeAdverbial(Session& s, int16_t w) {
  Word& word = s.Words[w];
  u16& j = word.WordJapanese;
  if (word.WordClass == word_class::kIAdjective) {
    if (const size_t p = j.find(u"い??"); p != u16::npos) j[p] = u'く';
    if (!EndsWith(j, u"い")) {
      if (const size_t p = j.find(u"い["); p != u16::npos) j[p] = u'く';
    } else {
      j.back() = u'く';
    }
  } else if (word.WordClass == word_class::kNoAdjective || word.WordClass == word_class::kNaAdjective) {
    AppendJapanese(s, w, u"に");
  }
  word.WordClass = word_class::kAdverb;
}

bool IsPhraseBoundary(const Session& s, int16_t w) {
  if (w < 0) return false;
  const Word& word = s.Words[w];
  const int16_t c = word.WordClass;
  switch (c) {
    case 0: case 1: case 9: case 28: case 29: case 30: case 31:
    case 60: case 70: case 92: case 93:
      return true;
    default:
      break;
  }
  const bool comma = word.WordJapanese == u",";
  if (!comma && FirstNonBlankToken(s, w) == u";") return true;
  if (comma) {
    const int16_t next = s.Words[w + 1].WordClass;
    switch (next) {
      case 20: case 28: case 29: case 32: case 92: case 93:
        return true;
      default:
        break;
    }
    if (IsNominal(s, static_cast<int16_t>(w + 1)) && IsVerbClass(s, static_cast<int16_t>(w + 2)))
      return true;
  }
  return c == 90 && IsVerbClass(s, static_cast<int16_t>(w + 1));
}

int16_t FollowingClassMatch(const Session& s, int16_t w, u16view conditions) {
  if (w < 0) return 0;
  const int16_t end = s.Words[w].WordEnd;
  const int16_t first = NextWord(s, w);
  if (first == 0) return 0;
  auto listed = [&](u16view item) { return Contains(conditions, item); };
  for (int i = first; i <= s.RangeEnd; ++i) {
    const Word& cand = s.Words[i];
    if (cand.WordFirst > end) break;
    if (cand.WordFirst != end) continue;
    const u16 cls = TwoDigitClass(cand.WordClass);
    if (listed(cls + u"+") || listed(cls.substr(0, 1) + u"x+")) return 1;
    if (cand.WordClass == word_class::kBlank || cand.WordClass / 10 == major_class::kAdjective) {
      const int16_t after = NextWord(s, static_cast<int16_t>(i));
      if (after == 0) continue;
      const int16_t ac = s.Words[after].WordClass;
      if (ac / 10 == 1 && ac != 10 && listed(TwoDigitClass(ac) + u"+"))
        return static_cast<int16_t>(i);
    }
  }
  return 0;
}

int16_t FindTokenPhrase(const Session& s, u16view phrase, int16_t from, int16_t to, u16& out) {
  out.clear();
  std::vector<u16view> words;
  if (phrase.size() > 1) {
    size_t pos = 0;
    while (pos <= phrase.size() && words.size() < 10) {
      size_t blank = phrase.find(u' ', pos);
      if (blank == u16view::npos) blank = phrase.size();
      if (blank > pos) words.push_back(phrase.substr(pos, blank - pos));
      pos = blank + 1;
    }
  }
  // A start outside the token table reads an empty token: nothing is found.
  for (int j = from; j <= to && j < kTokenSlots; ++j) {
    const u16& token = s.SourceTokens[j];
    if (token.empty()) break;
    if (words.empty()) {
      if (token == phrase) return static_cast<int16_t>(j);
    } else if (words.size() <= 3) {
      u16 replacement;
      bool all = true;
      for (size_t k = 0; k < words.size() && all; ++k) {
        u16 japanese;
        all = MatchTokenWord(words[k], s.SourceTokens[j + static_cast<int>(k)], japanese,
                             s.CurrentLanguage);
        if (!japanese.empty()) replacement = japanese;
      }
      if (all) {
        out = replacement;
        return static_cast<int16_t>(j);
      }
    }
    if (token == phrase) return static_cast<int16_t>(j);
    if (Contains(u".?!;:", token) || token == u"\"") return -1;
  }
  return -1;
}

void JapaneseCleanup(u16& text) {
  // A negative pronoun (何も, 誰も) takes the place of the particle after it:
  // 何も言わなかった, not 何もと言わなかった.
  ReplaceFirst(text, u"も??は", u"も");
  ReplaceFirst(text, u"も??を", u"も");
  ReplaceFirst(text, u"も??と", u"も");
  ReplaceFirst(text, u"も??が", u"も");

  u16 out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'?') {
      ++i;  // the marker character goes with it
      continue;
    }
    out.push_back(text[i]);
  }

  // Right to left, so that a run of blanks before a Japanese character goes
  // as a whole: no blank is left directly before such a character.
  for (size_t i = out.size(); i-- > 0;) {
    if (out[i] == u' ' && i + 1 < out.size() && out[i + 1] > u'z') out.erase(i, 1);
  }

  text.clear();
  for (char16_t c : out) {
    if (c == u'!' || c == u'&') continue;
    text.push_back(c == u'　' ? u' ' : c);
  }
}

}  // namespace kotobi

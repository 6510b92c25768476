#include "dictionary/pruning.h"

#include "frame/editing.h"

namespace kotobi {

namespace {

// Slot w of the working range; anything outside 0..RangeEnd reads as an
// empty slot.
const Word& At(const Session& s, int w) {
  static const Word kNone{};
  if (w < 0 || w > s.RangeEnd) return kNone;
  return s.Words[w];
}

bool Present(const Word& v) { return v.WordEnd > 0; }

int16_t SpanLength(const Session& s, int w) {
  const Word& v = At(s, w);
  return Present(v) ? static_cast<int16_t>(v.WordEnd - v.WordFirst) : int16_t{0};
}

bool SameSpan(const Session& s, int a, int b) {
  const Word& x = At(s, a);
  const Word& y = At(s, b);
  return Present(x) && Present(y) && x.WordFirst == y.WordFirst && x.WordEnd == y.WordEnd;
}

// v lies inside the span first..end - 1 and is shorter than it. A reading
// with exactly that span is another reading of the same words, not a part
// of them: the rules for same-span readings decide between those.
bool LiesInside(const Word& v, int16_t first, int16_t end) {
  return Present(v) && v.WordFirst >= first && v.WordEnd <= end &&
         !(v.WordFirst == first && v.WordEnd == end);
}

// Deletes slot w; tells whether DeleteWord removed it (the same test
// DeleteWord makes), so that a loop that deletes "while ..." cannot spin on
// a slot that stays.
bool Remove(Session& s, int w) {
  int16_t shiftEnd = s.TableEnd != 0 ? s.TableEnd : s.RangeEnd;
  if (shiftEnd > kLastWordSlot) shiftEnd = kLastWordSlot;
  const bool removable = s.RangeEnd != 0 && w >= 0 && w <= shiftEnd && w <= s.RangeEnd;
  if (removable) DeleteWord(s, static_cast<int16_t>(w));
  return removable;
}

// The words after w that lie inside w's span go, however they are ordered
// among themselves; the scan ends at the first word that starts outside it.
void DeleteInsideSpan(Session& s, int16_t w) {
  const int16_t first = At(s, w).WordFirst;
  const int16_t end = At(s, w).WordEnd;
  for (int j = w + 1; j <= s.RangeEnd;) {
    const Word& v = s.Words[j];
    if (!Present(v) || v.WordFirst < first || v.WordFirst >= end) break;
    if (LiesInside(v, first, end) && Remove(s, j)) continue;
    ++j;
  }
}

// The span length of word n when n has a next word itself; 0 otherwise.
int16_t ConnectedSpan(const Session& s, int16_t n) {
  if (n == 0 || NextWord(s, n) == 0) return 0;
  return SpanLength(s, n);
}

void CountCover(Session& s) {
  for (int t = 0; t <= kResetTokenSlots; ++t) s.TokenCover[t] = 0;
  for (int w = 0; w < s.RangeEnd; ++w) {
    const Word& v = s.Words[w];
    for (int t = v.WordFirst < 0 ? 0 : v.WordFirst; t < v.WordEnd && t < kTokenSlots; ++t)
      ++s.TokenCover[t];
  }
}

// One slot of the forward pass. Returns true when w itself was deleted, so
// that the slot is examined again with the word that took its place.
bool ForwardStep(Session& s, int16_t& w) {
  const auto next = [&] { return static_cast<int16_t>(w + 1); };

  // Before "'s" the noun of two same-span readings is chosen.
  if (SameSpan(s, w, next())) {
    const int16_t n = NextWord(s, w);
    if (n != 0 && StartsWith(FirstTokenOf(s, n), u"'")) {
      if (MajorClassOf(s, w) == major_class::kNoun) {
        w = KeepReading(s, w);
      } else if (MajorClassOf(s, next()) == major_class::kNoun) {
        const int16_t before = w;
        if (KeepReading(s, next()) == before) return true;  // w went for the noun
      }
    }
  }

  if (At(s, w).WordClass == word_class::kInfinitiveMarker && Contains(At(s, w).WordEntry, u"*"))
    w = KeepReading(s, w);

  if (CoverOfWord(s, w) > 1) {
    if (At(s, w).WordClass == word_class::kRangeEndWord) {
      w = KeepReading(s, w);
    } else if (At(s, w).WordClass == word_class::kVerb) {
      // Of two verb readings at one token the one whose continuation is
      // shorter gives way.
      const int16_t a = ConnectedSpan(s, NextWord(s, w));
      const Word& alt = At(s, next());
      const int16_t b =
          (Present(alt) && alt.WordFirst == At(s, w).WordFirst && alt.WordClass == word_class::kVerb)
              ? ConnectedSpan(s, NextWord(s, next()))
              : int16_t{0};
      if (a != 0 && a < b && Remove(s, w)) return true;
    }
  }

  const int16_t length = SpanLength(s, w);
  if (length > 2) {
    // From the next word back: everything that is not another reading of
    // the whole phrase goes.
    for (int j = NextWord(s, w) - 1; j > w; --j) {
      if (SameSpan(s, j, w)) break;
      Remove(s, j);
    }
  } else if (length == 2 && !OverlappedAtItsEnd(s, w)) {
    for (int j = NextWord(s, w) - 1; j > w; --j) {
      if (SpanLength(s, j) != 1) break;
      Remove(s, j);
    }
  }

  const u16& entry = At(s, w).WordEntry;
  if (StartsWith(entry, u"<<") || EndsWith(entry, u">>")) w = KeepReading(s, w);

  if (CoverOfWord(s, w) > 1 && Contains(At(s, w).WordEntry, u"+")) {
    if (FollowingClassMatch(s, w, At(s, w).WordEntry) != 0) {
      if (SameSpan(s, next(), w) && At(s, next()).WordEntry.empty()) Remove(s, next());
    } else if (Remove(s, w)) {
      return true;
    }
  }
  return false;
}

void ForwardPass(Session& s) {
  for (int16_t w = 0; w <= s.RangeEnd && w <= kLastWordSlot;) {
    if (ForwardStep(s, w)) continue;
    ++w;
  }
}

void BackwardPass(Session& s, bool specialisedOpen) {
  for (int w = s.RangeEnd - 1; w >= 0; --w) {
    if (w > s.RangeEnd) continue;
    const auto here = static_cast<int16_t>(w);
    if (SpanLength(s, here) > 2 || (SpanLength(s, here) == 2 && !OverlappedAtItsEnd(s, here)))
      DeleteInsideSpan(s, here);
    if (!specialisedOpen || !SameSpan(s, w, w + 1)) continue;
    const Word& a = s.Words[w];
    const Word& b = s.Words[w + 1];
    const bool comparable = a.WordClass == b.WordClass || (a.WordClass / 10 == major_class::kNoun &&
                                                           b.WordClass / 10 == major_class::kNoun);
    if (!comparable) continue;
    if (a.WordSource == 0 && b.WordSource != 0) {
      Remove(s, w);
    } else if (a.WordSource == 1 && b.WordSource == 0) {
      Remove(s, w + 1);
    }
  }
}

void ContainmentPass(Session& s) {
  for (int16_t i = 0; i <= s.RangeEnd; ++i)
    if (SpanLength(s, i) > 2) DeleteInsideSpan(s, i);
}

// Of readings with the same span, those with a tag beat those without.
void TagPass(Session& s) {
  for (int16_t w = 0; w <= s.RangeEnd; ++w) {
    if (At(s, w).WordEntry.empty()) continue;
    for (int j = w + 1; SameSpan(s, j, w);) {
      if (s.Words[j].WordEntry.empty() && Remove(s, j)) continue;
      ++j;
    }
    while (w > 0 && SameSpan(s, w - 1, w) && s.Words[w - 1].WordEntry.empty() && Remove(s, w - 1))
      --w;
  }
}

// The first slot from `from` to RangeEnd that starts at token t; 0 when none.
int16_t FirstStartingAt(const Session& s, int from, int16_t t) {
  for (int i = from; i <= s.RangeEnd; ++i)
    if (Present(s.Words[i]) && s.Words[i].WordFirst == t) return static_cast<int16_t>(i);
  return 0;
}

// One step of the chain walk from x; the result is always beyond x.
int16_t ChainStep(Session& s, int16_t x) {
  const auto next = static_cast<int16_t>(x + 1);
  const Word& here = s.Words[x];
  const Word& alt = s.Words[next];
  if (alt.WordFirst == here.WordEnd) return next;   // connected: walk on
  if (alt.WordFirst != here.WordFirst) return next;  // nothing to choose here
  // x and x + 1 are alternatives. When the walk can go on from x + 1, x goes;
  // the walk continues at the slot where the connecting word was found.
  if (const int16_t z = FirstStartingAt(s, x + 2, alt.WordEnd); z != 0) {
    Remove(s, x);
    return z;
  }
  if (const int16_t y = FirstStartingAt(s, x + 2, here.WordEnd); y != 0) return y;
  // Neither connects: leave both and go on with the alternative.
  return next;
}

}  // namespace

bool OverlappedAtItsEnd(const Session& s, int16_t w) {
  const Word& v = At(s, w);
  if (!Present(v) || v.WordEnd - v.WordFirst != 2) return false;
  for (int i = w + 1; i <= s.RangeEnd; ++i) {
    const Word& u = s.Words[i];
    if (Present(u) && u.WordFirst == v.WordEnd - 1 && u.WordEnd > v.WordEnd) return true;
  }
  return false;
}

int16_t KeepReading(Session& s, int16_t w) {
  const Word& chosen = At(s, w);
  if (!Present(chosen)) return w;
  const int16_t first = chosen.WordFirst;
  const int16_t end = chosen.WordEnd;
  for (int i = w + 1; i <= s.RangeEnd;) {
    const Word& v = s.Words[i];
    if (!Present(v) || v.WordFirst != first) break;
    if (v.WordEnd <= end && Remove(s, i)) continue;
    ++i;
  }
  for (int i = w - 1; i >= 0; --i) {
    const Word& v = s.Words[i];
    if (!Present(v) || v.WordFirst < first) break;
    if (v.WordEnd <= end && Remove(s, i)) --w;
  }
  return w;
}

void PruneReadings(Session& s, bool specialisedOpen) {
  CountCover(s);
  ForwardPass(s);
  BackwardPass(s, specialisedOpen);
  ContainmentPass(s);
  s.Label(u"chkdel");
  TagPass(s);
}

void PruneAlternatives(Session& s) {
  for (int16_t w = 0; w <= s.RangeEnd && w <= kLastWordSlot; ++w) {
    // A longer reading of the same start placed after w wins.
    while (Present(At(s, w + 1)) && At(s, w + 1).WordFirst == At(s, w).WordFirst &&
           At(s, w + 1).WordEnd > At(s, w).WordEnd && Remove(s, w)) {
    }

    if (SpanLength(s, w) > 1) {
      if (At(s, w).WordEntry == u"*") w = KeepReading(s, w);
      if (SameSpan(s, w, w + 1)) {
        const bool ownEmpty = At(s, w).WordEntry.empty();
        const bool nextEmpty = At(s, w + 1).WordEntry.empty();
        if ((ownEmpty && !nextEmpty && Remove(s, w)) ||
            (!ownEmpty && nextEmpty && Remove(s, w + 1))) {
          --w;  // examine slot w again
          continue;
        }
      }
      if (!OverlappedAtItsEnd(s, w)) DeleteInsideSpan(s, w);
    }

    while (SameSpan(s, w, w + 1) && At(s, w).WordClass == At(s, w + 1).WordClass &&
           !At(s, w).WordEntry.empty() && !At(s, w + 1).WordEntry.empty() && Remove(s, w + 1)) {
    }
  }
}

void PruneChain(Session& s) {
  int16_t x = s.RangeStart < 0 ? int16_t{0} : s.RangeStart;
  while (x < s.RangeEnd) {
    const Word& here = s.Words[x];
    if (here.WordClass == word_class::kTerminal || here.WordClass == word_class::kPeriod) break;
    if (here.WordEnd == 0 || s.Words[x + 1].WordEnd == 0) break;
    x = ChainStep(s, x);
  }
}

}  // namespace kotobi

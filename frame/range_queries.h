// Neighbour queries of the transfer steps of every language, limited to the
// clause range: a
// slot outside RangeStart..RangeEnd has class -1 and is neither noun-like
// nor a verb, and merges never reach across the range.
#pragma once

#include "frame/editing.h"
#include "frame/session.h"

namespace kotobi {

// A slot before 0 is never in range, even when the range itself is broken.
inline bool InRange(const Session& s, int j) { return j >= 0 && j >= s.RangeStart && j <= s.RangeEnd; }

inline int16_t ClassAt(const Session& s, int j) {
  return InRange(s, j) ? s.Words[j].WordClass : int16_t{-1};
}

inline int16_t MajorAt(const Session& s, int j) {
  return InRange(s, j) ? MajorClassOf(s, static_cast<int16_t>(j)) : int16_t{-1};
}

inline int16_t GroupAt(const Session& s, int j) {
  return InRange(s, j) ? static_cast<int16_t>(s.Words[j].WordClass / 10) : int16_t{-1};
}

inline bool NominalAt(const Session& s, int j) {
  return InRange(s, j) && IsNominal(s, static_cast<int16_t>(j));
}

inline bool VerbAt(const Session& s, int j) {
  return InRange(s, j) && IsVerbClass(s, static_cast<int16_t>(j));
}

// Joins slot w+1 into w when both lie in the range; tells whether the
// table changed (a refused deletion leaves it as it was).
inline bool MergeInRange(Session& s, int w, bool reversed, bool takeNext) {
  if (!InRange(s, w) || !InRange(s, w + 1)) return false;
  const int16_t before = s.RangeEnd;
  MergeWithNext(s, static_cast<int16_t>(w), reversed, takeNext);
  return s.RangeEnd != before;
}

}  // namespace kotobi

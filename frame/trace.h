// The debug trace: pass labels and snapshots of the word range, collected
// only while debug mode is on, so both calls cost nothing in normal use.
#pragma once

#include "frame/tables.h"

namespace kotobi {

struct Trace {
  bool DebugMode = false;
  // The "pass" check box: labels are written only while it is checked.
  bool PassLabels = false;
  u16 text;
  u16 lastClassLine;
  u16 lastJapaneseLine;

  void Clear() {
    text.clear();
    lastClassLine.clear();
    lastJapaneseLine.clear();
  }
};

void TraceLabel(Trace& trace, u16view label);
// Records the classes and Japanese of RangeStart..RangeEnd unless the class
// line or the Japanese line equals the previous snapshot's.
void TraceSnapshot(Trace& trace, const Sentence& s, u16view label);
// Kept for the debug dump window (only the tests call it yet).
// The text the "dump" window shows: the trace, the sentence and the Japanese
// at RangeStart.
u16 DumpText(const Trace& trace, const Sentence& s, u16view sourceSentence);

}  // namespace kotobi

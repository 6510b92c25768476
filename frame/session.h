// A translation session: the per-sentence tables together with the settings
// and work state the passes read. Nothing here is global, so several
// sessions (tests, batch workers) can run side by side.
#pragma once

#include <functional>

#include "frame/tables.h"
#include "frame/trace.h"

namespace kotobi {

enum Language : int16_t { kOtherLanguage = 0, kEnglish = 1, kEsperanto = 2 };

// Texts that frame the clause being translated.
struct ClauseFrame {
  u16 ClauseLeadText;
  u16 ClauseTrailText;
  u16 ClauseOpenMark;
  u16 ClauseCloseMark;
  int16_t CommaCount = 0;
};

struct Session : Sentence {
  int16_t CurrentLanguage = kEnglish;
  // The check box "\">\"を無視".
  bool IgnoreGreaterThan = false;
  // The scratch parallel-text file lags behind the current sentence.
  int16_t UnsavedPairs = 0;
  Trace trace;
  ClauseFrame clause;
  // Lets pending window events run; the GUI sets it, elsewhere it is empty.
  std::function<void()> letEventsRun;

  void LetEventsRun() const {
    if (letEventsRun) letEventsRun();
  }
  void Label(u16view label) { TraceLabel(trace, label); }
  void Snapshot(u16view label) { TraceSnapshot(trace, *this, label); }
};

}  // namespace kotobi

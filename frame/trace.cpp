/*
 * Builds the debug trace: pass labels one per line, snapshots of the word range's classes and
 * Japanese, and a dump that adds the sentence and the Japanese at RangeStart.
 */
#include "frame/trace.h"

namespace kotobi {

void TraceLabel(Trace& trace, u16view label) {
  if (!trace.DebugMode || !trace.PassLabels) return;
  trace.text.append(label);
  trace.text.push_back(u'\n');
}

void TraceSnapshot(Trace& trace, const Sentence& s, u16view label) {
  if (!trace.DebugMode) return;
  u16 classes, japanese = u"/";
  for (int w = s.RangeStart; w <= s.RangeEnd; ++w) {
    classes.append(TwoDigitClass(s.Words[w].WordClass));
    classes.push_back(u' ');
    japanese.append(s.Words[w].WordJapanese);
    japanese.push_back(u'/');
  }
  if (classes == trace.lastClassLine || japanese == trace.lastJapaneseLine) return;
  trace.lastClassLine = classes;
  trace.lastJapaneseLine = japanese;
  // Labels are cut or padded to exactly ten characters. The Japanese line's leading '/' is dropped
  // when it is written, so words 'A' and 'B' show as 'A/B/'.
  u16 padded(label.substr(0, 10));
  padded.resize(10, u' ');
  trace.text.append(u"*").append(padded).append(classes).append(u"\n   ");
  trace.text.append(u16view(japanese).substr(1)).append(u"\n\n");
}

u16 DumpText(const Trace& trace, const Sentence& s, u16view sourceSentence) {
  u16 out = trace.text;
  out.append(sourceSentence).push_back(u'\n');
  out.append(s.Words[s.RangeStart].WordJapanese);
  return out;
}

}  // namespace kotobi

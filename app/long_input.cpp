/*
 * Detects sentences that filled the engine's tables and splits such a sentence, first with the
 * segmenter, then by halving.
 */
#include "app/long_input.h"

namespace kotobi {

bool SentenceFilledTables(const Session& s) {
  // The tokenizer stops storing one token short of its limit.
  return s.LastToken >= kMaxTokens - 1 || s.WordTableFull || s.LastWord >= kLastWordSlot;
}

std::vector<u16> CutOverlongSentence(u16view sentence, const SegmenterContext& context) {
  SegmenterContext text = context;
  // Without a file the segmenter reads only the given text, not the open source.
  text.file = nullptr;
  TextQueue buffer;
  TextQueue rest{u16(sentence)};
  std::vector<u16> pieces;
  for (u16 s = NextSentenceFromText(buffer, rest, 0, text); !s.empty();
       s = NextSentenceFromText(buffer, rest, 0, text)) {
    pieces.push_back(std::move(s));
  }
  if (pieces.size() > 1) return pieces;
  pieces.clear();

  const u16 whole = Trim(sentence);
  if (whole.size() < 2) return pieces;
  const size_t middle = whole.size() / 2;
  size_t cut = u16::npos;
  // Searches outward from the middle, right side before left. "ab cd ef" (middle 4) finds the
  // blank at 5 and gives "ab cd" and "ef"; "abcd" has no blank and is cut into "ab" and "cd".
  for (size_t d = 0; d < middle && cut == u16::npos; ++d) {
    if (whole[middle + d] == u' ') cut = middle + d;
    else if (whole[middle - d] == u' ') cut = middle - d;
  }
  if (cut == u16::npos || cut == 0) cut = middle;
  pieces.push_back(Trim(u16view(whole).substr(0, cut)));
  pieces.push_back(Trim(u16view(whole).substr(cut)));
  return pieces;
}

}  // namespace kotobi

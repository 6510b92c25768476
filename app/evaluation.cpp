#include "app/evaluation.h"

#include "dictionary/lookup_context.h"

namespace kotobi {

namespace {

bool IsWordToken(u16view token) {
  for (char16_t c : token)
    if (IsLowerAscii(c) || IsUpperAscii(c) || IsDigitAscii(c) || c >= 0x80) return true;
  return false;
}

}  // namespace

CoverageCount CountCoverage(const Sentence& s) {
  CoverageCount count;
  for (int t = 0; t < kTokenSlots && !s.SourceTokens[t].empty(); ++t) {
    if (!IsWordToken(s.SourceTokens[t])) continue;
    bool dictionary = false, fallback = false;
    for (int w = 0; w < s.LastWord && w < kWordSlots; ++w) {
      const Word& word = s.Words[w];
      if (word.WordFirst > t || word.WordEnd <= t) continue;
      if (word.WordSource == kMadeBySystem && word.WordClass == word_class::kProperNoun) {
        fallback = true;
      } else {
        dictionary = true;
      }
    }
    ++count.wordTokens;
    if (fallback && !dictionary) ++count.unknownTokens;
  }
  return count;
}

bool HoldsInternalCodes(std::string_view output) {
  static constexpr std::string_view kCodes[] = {"%", "(DEL)", "(否定)", "ITIT", "!", "&"};
  for (const auto code : kCodes)
    if (output.find(code) != std::string_view::npos) return true;
  for (size_t i = 0; i + 1 < output.size(); ++i) {
    const char next = output[i + 1];
    if (output[i] == '?' && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')))
      return true;
  }
  return false;
}

}  // namespace kotobi

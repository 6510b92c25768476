/*
 * Measures translation output for evaluation runs. CountCoverage walks a sentence's token and word
 * tables. HoldsInternalCodes and EnglishWordsLeft scan UTF-8 output byte by byte.
 * EnglishWordsTally collects what EnglishWordsLeft finds across many outputs and is the only part
 * that keeps state between calls.
 */
#include "app/evaluation.h"

#include <algorithm>

#include "dictionary/lookup_context.h"

namespace kotobi {

namespace {

// Any ASCII letter or digit, or any character above ASCII, makes a word token. Tokens made only of
// ASCII punctuation and blanks do not count.
bool IsWordToken(u16view token) {
  for (char16_t c : token)
    if (IsLowerAscii(c) || IsUpperAscii(c) || IsDigitAscii(c) || c >= 0x80) return true;
  return false;
}

}  // namespace

CoverageCount CountCoverage(const Sentence& s) {
  CoverageCount count;
  // Tokens end at the first empty slot.
  for (int t = 0; t < kTokenSlots && !s.SourceTokens[t].empty(); ++t) {
    if (!IsWordToken(s.SourceTokens[t])) continue;
    bool dictionary = false, fallback = false;
    for (int w = 0; w < s.LastWord && w < kWordSlots; ++w) {
      const Word& word = s.Words[w];
      // A word covers tokens from WordFirst up to but not including WordEnd: WordFirst 2 and
      // WordEnd 4 cover tokens 2 and 3.
      if (word.WordFirst > t || word.WordEnd <= t) continue;
      if (word.WordSource == kMadeBySystem && word.WordClass == word_class::kProperNoun) {
        fallback = true;
      } else {
        dictionary = true;
      }
    }
    ++count.wordTokens;
    // A token under a program-made proper-noun word that is also under any other word counts as
    // known.
    if (fallback && !dictionary) ++count.unknownTokens;
  }
  return count;
}

bool HoldsInternalCodes(std::string_view output) {
  // Codes as the realization leaves them: ASCII and full-width forms.
  static constexpr std::string_view kCodes[] = {"%",   "(DEL)", "(否定)", "{否定}", "ITIT",
                                                "!",   "&",     "｜",     "(の)",   "[",
                                                "]"};
  for (const auto code : kCodes)
    if (output.find(code) != std::string_view::npos) return true;
  auto asciiLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  static constexpr std::string_view kRowLetters = "kKstnmrwgdbSxN";
  static constexpr std::string_view kFullWidthPercent = "％";
  // The bound i + 1 < size keeps output[i + 1] inside the text, and output[i + 2] is read only
  // after checking it exists. Example: in "読m" at the end, the last UTF-8 byte of 読 is above 0x7F,
  // 'm' is a row letter and nothing follows, so the output is flagged. In "読mu" the letter after
  // 'm' means it is not flagged.
  for (size_t i = 0; i + 1 < output.size(); ++i) {
    const char next = output[i + 1];
    // A "?" tag: "?" and an ASCII letter.
    if (output[i] == '?' && asciiLetter(next)) return true;
    // A verb's row letter left after its Japanese stem ("読m", "話s。"):
    // one ASCII row letter right after a multi-byte character, no other
    // ASCII letter after it (words left in Latin letters have several).
    if (static_cast<unsigned char>(output[i]) >= 0x80 &&
        kRowLetters.find(next) != std::string_view::npos &&
        (i + 2 >= output.size() || !asciiLetter(output[i + 2])))
      return true;
  }
  // An output code shown full-width ("行く％3"); a "％" after a number is text.
  for (size_t at = output.find(kFullWidthPercent); at != std::string_view::npos;
       at = output.find(kFullWidthPercent, at + 1)) {
    // "％" is three UTF-8 bytes, so the digit test looks past all of them: "行く％3" is flagged,
    // "50％。" is not. Each search restarts one byte after the previous hit.
    const size_t after = at + kFullWidthPercent.size();
    if (after < output.size() && output[after] >= '0' && output[after] <= '9') return true;
  }
  return false;
}

// An apostrophe joins a run only between letters and does not count towards the three. "hadn't" (5
// letters) is kept whole, "it's" is kept and "a'b" is dropped. A trailing apostrophe ends the run
// before it.
std::vector<std::string> EnglishWordsLeft(std::string_view output) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::vector<std::string> words;
  size_t i = 0;
  while (i < output.size()) {
    if (!letter(output[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    size_t letters = 0;
    while (end < output.size()) {
      if (letter(output[end])) {
        ++letters;
        ++end;
      } else if (output[end] == '\'' && end + 1 < output.size() && letter(output[end + 1]) && end > i) {
        ++end;
      } else {
        break;
      }
    }
    if (letters >= 3) words.emplace_back(output.substr(i, end - i));
    i = end;
  }
  return words;
}

void EnglishWordsTally::Add(std::string_view output) {
  const std::vector<std::string> words = EnglishWordsLeft(output);
  // An output counts once, however many words it leaves.
  if (!words.empty()) ++outputs_;
  for (const std::string& word : words) {
    // The linear search keeps counts_ in first-appearance order, which MostFrequentFirst relies on
    // for ties.
    auto it = std::find_if(counts_.begin(), counts_.end(), [&](const auto& c) { return c.first == word; });
    if (it == counts_.end()) {
      counts_.emplace_back(word, 1);
    } else {
      ++it->second;
    }
  }
}

std::vector<std::pair<std::string, long>> EnglishWordsTally::MostFrequentFirst() const {
  std::vector<std::pair<std::string, long>> sorted = counts_;
  // stable_sort keeps equal counts in first-appearance order, and counts_ itself is not reordered.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

}  // namespace kotobi

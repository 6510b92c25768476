#include "tests/test_support.h"

namespace kotobi::testing {

std::vector<std::string> Tokens(const Sentence& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.LastToken; ++i) out.push_back(U8(s.SourceTokens[i]));
  return out;
}

void Fill(Session& s, const std::vector<std::string>& tokens, const std::vector<W>& words) {
  s.ResetForSentence();
  for (size_t i = 0; i < tokens.size(); ++i) s.SourceTokens[static_cast<int>(i)] = U16(tokens[i]);
  s.LastToken = static_cast<int16_t>(tokens.size());
  for (size_t i = 0; i < words.size(); ++i) {
    Word& w = s.Words[static_cast<int>(i)];
    w = Word{};
    w.WordFirst = static_cast<int16_t>(words[i].first);
    w.WordEnd = static_cast<int16_t>(words[i].end);
    w.WordClass = static_cast<int16_t>(words[i].cls);
    w.WordJapanese = U16(words[i].japanese);
    w.WordEntry = U16(words[i].entry);
    w.WordFlags = static_cast<int16_t>(words[i].flags);
    w.WordSource = static_cast<int16_t>(words[i].source);
    for (int t = w.WordFirst; t < w.WordEnd; ++t) s.TokenCover[t] = 1;
  }
  s.LastWord = static_cast<int16_t>(words.size());
  s.RangeStart = 0;
  s.RangeEnd = s.LastWord;
  s.TableEnd = 0;
}

std::string Japanese(const Sentence& s) {
  std::string out;
  for (int i = 0; i < s.LastWord; ++i) {
    if (i) out += "/";
    out += U8(s.Words[i].WordJapanese);
  }
  return out;
}

std::string Classes(const Sentence& s) {
  std::string out;
  for (int i = 0; i < s.LastWord; ++i) {
    if (i) out += " ";
    out += std::to_string(s.Words[i].WordClass);
  }
  return out;
}

}  // namespace kotobi::testing

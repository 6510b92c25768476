/*
 * Builds and reads the table fixtures the unit tests share. Fill and FillWords write tokens and
 * word slots into a Session, and the string helpers render a table for comparison. RecordingSink
 * keeps the messages shown to it. FixtureImage and LookupFixture::Open turn dictionary source
 * lines into an image opened in a slot.
 */
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_tool.h"

namespace kotobi::testing {

// Reads only up to LastToken, so tokens stored past it do not show.
std::vector<std::string> Tokens(const Sentence& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.LastToken; ++i) out.push_back(U8(s.SourceTokens[i]));
  return out;
}

void Fill(Session& s, const std::vector<std::string>& tokens, const std::vector<W>& words) {
  // Resetting first clears tokens, words and cover left by an earlier fixture, so only what this
  // call writes remains.
  s.ResetForSentence();
  for (size_t i = 0; i < tokens.size(); ++i) s.SourceTokens[static_cast<int>(i)] = U16(tokens[i]);
  s.LastToken = static_cast<int16_t>(tokens.size());
  for (size_t i = 0; i < words.size(); ++i) {
    Word& w = s.Words[static_cast<int>(i)];
    // Starts each slot from a default Word so that fields a W leaves out, and marks the reset
    // keeps, do not carry over.
    w = Word{};
    w.WordFirst = static_cast<int16_t>(words[i].first);
    w.WordEnd = static_cast<int16_t>(words[i].end);
    w.WordClass = static_cast<int16_t>(words[i].cls);
    w.WordJapanese = U16(words[i].japanese);
    w.WordEntry = U16(words[i].entry);
    w.WordFlags = static_cast<int16_t>(words[i].flags);
    w.WordSource = static_cast<int16_t>(words[i].source);
    // Marks every token the slot spans as covered; a slot whose first equals its end covers none.
    for (int t = w.WordFirst; t < w.WordEnd; ++t) s.TokenCover[t] = 1;
  }
  s.LastWord = static_cast<int16_t>(words.size());
  s.RangeStart = 0;
  // RangeEnd equals LastWord, the slot count, so navigation treats the whole table as the range.
  s.RangeEnd = s.LastWord;
  s.TableEnd = 0;
}

void FillWords(Session& s, const std::vector<Wd>& words) {
  std::vector<std::string> tokens;
  std::vector<W> slots;
  for (const Wd& w : words) {
    const int first = static_cast<int>(tokens.size());
    size_t pos = 0;
    const std::string& t = w.tokens;
    // The "<=" lets an empty string or a trailing or doubled blank yield an empty token: "" gives
    // one empty token, "a b" gives "a" and "b", and "a " gives "a" and "".
    while (pos <= t.size()) {
      size_t blank = t.find(' ', pos);
      if (blank == std::string::npos) blank = t.size();
      tokens.push_back(t.substr(pos, blank - pos));
      pos = blank + 1;
    }
    // Each word spans exactly the tokens it just pushed, from first up to the new token count,
    // with no tag.
    slots.push_back(W{first, static_cast<int>(tokens.size()), w.cls, w.japanese.c_str(), "", w.flags});
  }
  Fill(s, tokens, slots);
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

std::string JapaneseThroughLast(const Sentence& s) {
  std::string out;
  // Unlike Japanese, the loop includes index LastWord, the terminal slot.
  for (int w = 0; w <= s.LastWord; ++w) out += (w ? "/" : "") + U8(s.Words[w].WordJapanese);
  return out;
}

std::string Table(const Sentence& s) {
  std::string out;
  for (int i = 0; i < s.LastWord; ++i) {
    const Word& w = s.Words[i];
    if (i) out += " | ";
    out += std::to_string(w.WordFirst) + "-" + std::to_string(w.WordEnd) + " " + std::to_string(w.WordClass) + " " +
           U8(w.WordJapanese);
    // The tag is shown in braces only when present.
    if (!w.WordEntry.empty()) out += " {" + U8(w.WordEntry) + "}";
  }
  return out;
}

void RecordingSink::Show(const u16& title, const u16& text) {
  messages.push_back(title.empty() ? U8(text) : U8(title) + " | " + U8(text));
}

std::string FixtureImage(const std::string& source, bool encodedKeys) {
  std::vector<SourceEntry> entries;
  ToolReport report;
  ParseDictionarySource(source, "fixture", entries, report);
  const std::string image = BuildDictionaryImage(entries, encodedKeys, report);
  // Only the first error is reported, and the test goes on with whatever image was built.
  if (!report.errors.empty()) ADD_FAILURE() << report.errors.front();
  return image;
}

void LookupFixture::Open(int slot, const std::string& source, bool encodedKeys) {
  // A negative result fails the test, and as an ASSERT it returns from Open at once.
  ASSERT_GE(files.OpenDictionaryImage(slot, u"fixture", FixtureImage(source, encodedKeys)), 0);
}

}  // namespace kotobi::testing

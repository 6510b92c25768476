// Helpers shared by the unit tests.
#pragma once

#include <string>
#include <vector>

#include "frame/session.h"

namespace kotobi::testing {

inline std::string U8(u16view s) { return Utf16ToUtf8(s); }
inline u16 U16(std::string_view s) { return Utf8ToUtf16(s); }

// The stored tokens 0..LastToken-1 as UTF-8.
std::vector<std::string> Tokens(const Sentence& s);

// Word slot description for table fixtures: tokens first..end-1, class,
// Japanese and tag.
struct W {
  int first;
  int end;
  int cls;
  const char* japanese = "";
  const char* entry = "";
  int flags = 0;
  int source = 0;
};

// Fills the token table with `tokens` and word slots 0.. with `words`;
// LastWord and RangeEnd become the number of words, RangeStart 0, TableEnd 0.
void Fill(Session& s, const std::vector<std::string>& tokens, const std::vector<W>& words);

// The Japanese texts of slots 0..LastWord-1 joined by "/".
std::string Japanese(const Sentence& s);
// The classes of slots 0..LastWord-1 joined by blanks.
std::string Classes(const Sentence& s);

}  // namespace kotobi::testing

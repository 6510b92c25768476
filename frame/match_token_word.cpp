#include "frame/match_token_word.h"

#include <array>

#include "frame/session.h"

namespace kotobi {

namespace {

struct Reading {
  u16view word;
  u16view japanese;
};

// The tokens a "ONES" pattern word stands for, with the owner's Japanese.
constexpr std::array<Reading, 6> kOnes{{
    {u"my", u"私"},
    {u"your", u"あなた"},
    {u"his", u"彼"},
    {u"our", u"私達"},
    {u"her", u"彼女"},
    {u"their", u"彼ら"},
}};

// The tokens a "ONESELF" pattern word stands for.
constexpr std::array<Reading, 7> kOneself{{
    {u"myself", u"私自身"},
    {u"yourself", u"あなた自身"},
    {u"himself", u"彼自身"},
    {u"herself", u"彼女自身"},
    {u"themself", u""},
    {u"ourselves", u"私達自身"},
    {u"themselves", u"彼ら自身"},
}};

constexpr std::array<Reading, 11> kPossessive{{
    {u"my", u"私"},
    {u"your", u"あなた"},
    {u"his", u"彼"},
    {u"her", u"彼女"},
    {u"our", u"私たち"},
    {u"their", u"彼ら"},
    {u"myself", u"私自身"},
    {u"yourself", u"あなた自身"},
    {u"ourselves", u"私たち自身"},
    {u"themselves", u"彼ら自身"},
    {u"herself", u"彼女自身"},
}};

template <size_t N>
const Reading* Find(const std::array<Reading, N>& table, u16view word) {
  for (const Reading& r : table)
    if (r.word == word) return &r;
  return nullptr;
}

// Token without the last n characters equals the pattern.
bool StemEquals(u16view token, size_t n, u16view pattern) {
  return token.size() >= n && token.substr(0, token.size() - n) == pattern;
}

}  // namespace

bool MatchTokenWord(u16view pattern, u16view token, u16& japanese, int16_t language) {
  japanese.clear();
  if (token == pattern) return true;

  if (language == kEsperanto) {
    if (EndsWith(token, u"jn") && StemEquals(token, 2, pattern)) return true;
    if ((EndsWith(token, u"j") || EndsWith(token, u"n")) && StemEquals(token, 1, pattern))
      return true;
    return false;
  }

  if (language == kEnglish) {
    if (pattern == u"ONES") {
      if (const Reading* r = Find(kOnes, token)) {
        japanese = u16(r->japanese);
        return true;
      }
    } else if (pattern == u"ONESELF") {
      if (const Reading* r = Find(kOneself, token)) {
        japanese = u16(r->japanese);
        return true;
      }
    }
    if (EndsWith(token, u"s") && StemEquals(token, 1, pattern)) return true;
  }
  return false;
}

u16 PossessiveJapanese(u16view word) {
  const Reading* r = Find(kPossessive, word);
  return r ? u16(r->japanese) : u16();
}

}  // namespace kotobi

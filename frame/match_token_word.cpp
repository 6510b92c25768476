#include "frame/match_token_word.h"

#include <array>

#include "frame/session.h"

namespace kotobi {

namespace {

// The closed list of English person words: each owner's possessive, its
// reflexive and the Japanese of the owner. The "ONES" and "ONESELF" pattern
// words, the possessive slot "()" of a reading and the lookup's placeholder
// check all read this one list.
struct PersonWord {
  u16view possessive;
  u16view reflexive;
  u16view japanese;
};

constexpr std::array<PersonWord, 7> kPersonWords{{
    {u"my", u"myself", u"私"},
    {u"your", u"yourself", u"あなた"},
    {u"his", u"himself", u"彼"},
    {u"her", u"herself", u"彼女"},
    {u"its", u"itself", u"それ"},
    {u"our", u"ourselves", u"私達"},
    {u"their", u"themselves", u"彼ら"},
}};

const PersonWord* FindPossessive(u16view word) {
  for (const PersonWord& p : kPersonWords)
    if (p.possessive == word) return &p;
  return nullptr;
}

const PersonWord* FindReflexive(u16view word) {
  for (const PersonWord& p : kPersonWords)
    if (p.reflexive == word) return &p;
  return nullptr;
}

u16 ReflexiveJapanese(const PersonWord& p) { return u16(p.japanese) + u"自身"; }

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
      if (const PersonWord* p = FindPossessive(token)) {
        japanese = u16(p->japanese);
        return true;
      }
    } else if (pattern == u"ONESELF") {
      if (const PersonWord* p = FindReflexive(token)) {
        japanese = ReflexiveJapanese(*p);
        return true;
      }
    }
    if (EndsWith(token, u"s") && StemEquals(token, 1, pattern)) return true;
  }
  return false;
}

u16 PossessiveJapanese(u16view word) {
  if (const PersonWord* p = FindPossessive(word)) return u16(p->japanese);
  if (const PersonWord* p = FindReflexive(word)) return ReflexiveJapanese(*p);
  return u16();
}

bool IsPossessiveWord(u16view word) { return FindPossessive(word) != nullptr; }

bool IsReflexiveWord(u16view word) { return FindReflexive(word) != nullptr; }

}  // namespace kotobi

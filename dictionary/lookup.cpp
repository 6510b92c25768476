#include "dictionary/lookup.h"

#include <vector>

#include "dictionary/entry.h"
#include "dictionary/word_insertion.h"
#include "frame/editing.h"
#include "frame/match_token_word.h"
#include "frame/output_codes.h"
#include "frame/particles.h"
#include "japanese/realize.h"

namespace kotobi {

namespace {

// Longest word the lookup searches; a longer one is taken as a proper noun.
constexpr size_t kLongestWord = 50;
// "Any number of tokens" for a slot of reach 9 and the context marks that
// look through the whole sentence.
constexpr int16_t kAnyToken = 999;

const u16& Token(const Session& s, int t) { return s.SourceTokens[t]; }

auto T16(int v) { return static_cast<int16_t>(v); }

// The blank-separated words of a text, empty pieces left out.
std::vector<u16> SplitWords(u16view text) {
  std::vector<u16> words;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t blank = text.find(u' ', pos);
    if (blank == u16view::npos) blank = text.size();
    if (blank > pos) words.emplace_back(text.substr(pos, blank - pos));
    pos = blank + 1;
  }
  return words;
}

// Puts the Japanese a phrase search returned into the first "()".
void FillParentheses(u16& reading, const u16& japanese) {
  if (!japanese.empty()) ReplaceFirst(reading, u"()", japanese);
}

bool OneOf(u16view word, std::initializer_list<u16view> list) {
  for (const u16view item : list)
    if (word == item) return true;
  return false;
}

// --- LookupForm --------------------------------------------------------------

bool IsSingleMark(u16view x, u16view marks) { return x.size() == 1 && Contains(marks, x); }

// Whether X may be tried in lower case at token t: a capital at the start
// of a sentence or after a break.
bool LowerCaseRetry(const Session& s, u16view x, int16_t t) {
  bool near = true;
  if (s.TokenCover[t] != 0 && t != 0) near = t >= 4 && IsSingleMark(Token(s, t - 2), u"\"!.?()-:");
  if (t > 1 && Token(s, t - 1) == u":") near = true;
  if (!(near || s.SentenceEndMark == 0) || x.empty() || !IsUpperAscii(x[0])) return false;

  bool early = false;
  if (s.SentenceEndMark != 0) {
    early = s.NoLowercaseToken != 0 || t == 0 || t >= 10;
    if (!early) {
      early = true;
      for (int i = 0; i < t; ++i)
        if (!Token(s, i).empty() && Token(s, i)[0] >= u'A') early = false;
    }
    if (t != 0) {
      const u16& before = Token(s, t - 1);
      if (!before.empty() && (IsDigitAscii(before.back()) || Contains(u"\"?!.()-:", u16view(&before.back(), 1))))
        early = true;
    }
  }
  return (early || t == 0 || s.NoLowercaseToken == 1 || s.SentenceEndMark == 0) && x != u"Japan";
}

// The entry text of a token that begins with a digit and has no "-".
u16 NumberEntry(const Session& s, u16view x) {
  for (size_t i = 1; i < x.size(); ++i) {
    const char16_t ch = x[i];
    if (IsDigitAscii(ch) || ch == u'.' || ch == u',') continue;
    const size_t n = x.size();
    if (s.CurrentLanguage == kEnglish && i + 2 == n &&
        (EndsWith(x, u"1st") || EndsWith(x, u"2nd") || EndsWith(x, u"3rd") || EndsWith(x, u"th")))
      return DropLast(x, 2) + u"番目52";
    if (s.CurrentLanguage == kEsperanto) {
      if (i + 1 == n && ch == u'a') return DropLast(x, 1) + u"番目52";
      if (i + 2 == n && x.substr(i) == u"an") return DropLast(x, 2) + u"番目52";
    }
    return u16(x) + u"19";
  }
  return u16(x) + u"56";
}

bool IsAmount(u16view x) {
  if (x.empty() || (x[0] != u'$' && x[0] != u'\\')) return false;
  for (size_t i = 1; i < x.size(); ++i)
    if (!IsDigitAscii(x[i]) && x[i] != u',' && x[i] != u'.') return false;
  return true;
}

// --- TakeReading ---------------------------------------------------------------

// Where a slot of a pattern may reach: `reach` tokens after `base`, or any
// number of tokens.
struct Slot {
  bool present = false;
  u16 wordsAfter;  // the words that must follow the slot
  int reach = 0;
  bool unlimited = false;

  int16_t ReachFrom(int base) const { return unlimited ? kAnyToken : T16(base + reach); }
};


// Inserts the slot's Japanese over the words found after it.
void InsertSlotWords(LookupContext& c, int d, const Slot& slot, int16_t at, const u16& slotJapanese) {
  const auto count = static_cast<int>(SplitWords(slot.wordsAfter).size());
  AddWord(c, T16(d), at, T16(at + count), slotJapanese, u"*", WordCodes{});
}

// Pattern alternative: pattern words, "=", reading.
void TakePattern(LookupContext& c, int d, u16view alternative, size_t equals, int16_t t, int16_t e,
                 const WordCodes& codes) {
  const Session& s = c.s;
  u16 pattern(alternative.substr(0, equals));
  u16 reading(alternative.substr(equals + 1));
  u16 slotJapanese;
  Slot slot;
  if (const size_t star = pattern.find(u'*'); star != u16::npos) {
    slot.present = true;
    if (star + 1 < pattern.size() && pattern[star + 1] == u' ') {
      slot.wordsAfter = pattern.substr(star + 2);
      slot.reach = 10;
    } else {
      const char16_t digit = star + 1 < pattern.size() ? pattern[star + 1] : u'0';
      slot.wordsAfter = star + 3 <= pattern.size() ? pattern.substr(star + 3) : u16();
      slot.reach = IsDigitAscii(digit) ? digit - u'0' : 0;
      slot.unlimited = slot.reach == 9;
    }
    pattern.resize(star);
    if (const size_t slash = reading.find(u'/'); slash != u16::npos) {
      slotJapanese = reading.substr(0, slash);
      reading.erase(0, slash + 1);
    }
  }

  const std::vector<u16> words = SplitWords(pattern);
  const auto count = static_cast<int>(words.size());
  u16 found;

  if (count == 0) {
    // Slot only: the words after the slot follow the headword.
    if (!slot.present) return;
    const int16_t at = FindTokenPhrase(s, slot.wordsAfter, e, slot.ReachFrom(e), found);
    if (at < 0) return;
    FillParentheses(reading, found);
    AddWord(c, T16(d), t, e, reading, u"=", codes);
    InsertSlotWords(c, d, slot, at, slotJapanese);
    return;
  }

  if (EndsWith(pattern, u"ING")) {
    for (int k = 0; k < count - 1 && k < 3; ++k)
      if (Token(s, e + k).empty() || words[static_cast<size_t>(k)] != Token(s, e + k)) return;
    if (!EndsWith(Token(s, e + count - 1), u"ing")) return;
    AddWord(c, T16(d), t, T16(e + count - 1), reading, u"ING", WordCodes{codes.form, codes.ending, u16()});
    return;
  }

  if (count > 4) return;
  int placeholder = -1;
  bool plural = false;
  for (int k = 0; k < count; ++k) {
    const u16& word = words[static_cast<size_t>(k)];
    const u16& token = Token(s, e + k);
    if ((word == u"ONES" && IsPossessiveWord(token)) || (word == u"ONESELF" && IsReflexiveWord(token))) {
      placeholder = e + k;
      continue;
    }
    if (!token.empty() && word == token) continue;
    if (count == 1 && s.CurrentLanguage == kEnglish && token == word + u"s") {
      plural = true;
      continue;
    }
    if (count == 1 && s.CurrentLanguage == kEsperanto && EndsWith(word, u"o") &&
        (token == word + u"j" || token == word + u"n"))
      continue;
    return;
  }

  const auto end = T16(e + count);
  if (slot.present) {
    const int16_t at = FindTokenPhrase(s, slot.wordsAfter, end, slot.ReachFrom(end), found);
    if (at < 0) return;
    FillParentheses(reading, found);
    AddWord(c, T16(d), t, end, reading, u"=", codes);
    InsertSlotWords(c, d, slot, at, slotJapanese);
    return;
  }
  if (placeholder >= 0 && Contains(reading, u"()")) FillParentheses(reading, PossessiveJapanese(Token(s, placeholder)));
  // A plural matches noun readings only.
  if (plural && (reading.size() < 2 || reading[reading.size() - 2] != u'1')) return;
  AddWord(c, T16(d), t, end, reading, u16view(), codes);
}

// Whether a token may be a verb in its base form: a word with a verb
// reading, or one the dictionary does not know. Determiners, pronouns,
// numbers and capitalised words (names) are not.
bool MayBeVerb(LookupContext& c, u16view token) {
  if (token.empty() || !IsLowerAscii(token[0])) return false;
  constexpr u16view kNoVerbs = u" a an the my your his her its our their this that these those some any every no ";
  if (ListedWordPosition(kNoVerbs, token) > 0) return false;
  if (!c.DictionaryOpen(kBasicDictionary)) return true;
  c.files.StartSearch(kBasicDictionary, token);
  u16 key, alternative;
  bool known = false;
  while (c.files.NextAlternative(kBasicDictionary, key, alternative) == 1) {
    if (key != token) continue;
    known = true;
    if (EndsInVerbCode(alternative)) return true;
  }
  return !known;
}

// A reading used after a form of "be" (English).
void TakeAfterBe(LookupContext& c, int d, u16view alternative, int16_t t, int16_t e) {
  Session& s = c.s;
  if (t == 0 || s.LastWord == 0 || s.CurrentLanguage != kEnglish) return;
  u16 a(alternative.substr(3));

  int i = s.LastWord - 1;
  while (i >= 0 && s.Words[i].WordFirst == t) --i;
  if (i < 0 || s.Words[i].WordEnd != t) return;
  int16_t verb = -1;
  u16 adverb;
  if (MajorClassOf(s, T16(i)) == major_class::kVerb) {
    verb = T16(i);
  } else {
    for (int j = i; j >= 0 && s.Words[j].WordEnd == t; --j) {
      if (MajorClassOf(s, T16(j)) != major_class::kAdverb) continue;
      verb = PreviousWord(s, T16(j));
      adverb = s.Words[j].WordJapanese;
      break;
    }
  }
  if (verb < 0) return;

  if (a.size() > 4 && EndsWith(a, u"30")) a = DropLast(a, 3);
  const int16_t f = s.Words[verb].WordFirst;
  const u16 be = ToLowerAscii(Token(s, f));
  int form = 0;
  if (be == u"being") {
    form = 35;
  } else if (be == u"been") {
    form = 4;
  } else if (be == u"was" || be == u"were") {
    form = 2;
  } else if (OneOf(be, {u"am", u"are", u"is", u"be"})) {
    form = 1;
  }

  // A reading that takes a verb after its "to" ("going to" + verb: つもり)
  // is no reading where what follows cannot be a verb: "going to school"
  // is a going somewhere.
  if (Token(s, e - 1) == u"to" && EndsWith(a, u"+40") && !MayBeVerb(c, Token(s, e))) return;

  u16 entry;
  if (Token(s, e - 1) != u"to") {
    entry = form == 35 ? a + u"35" : a + ToU16(form) + u"30";
  } else {
    bool negative = false;
    if (const size_t p = adverb.find(output_code::kNegation); p != u16::npos) {
      adverb.erase(p, 4);
      negative = true;
    }
    const int column = (form == 2 ? 2 : 0) + (negative ? 1 : 0);
    const u16& tense = c.tables.TenseNegationTable[kVerbCodeRow][static_cast<size_t>(column)];
    if (!EndsWith(a, u"+40")) {
      entry = a + tense + u"40";
    } else {
      // Before the trailing run of "+" groups.
      const u16 body = DropLast(a, 2);
      size_t end = body.size();
      while (end >= 3 && body[end - 1] == u'+') end -= 3;
      entry = body.substr(0, end) + tense + body.substr(end) + u"40";
    }
    u16 front;
    if (StartsWith(entry, u"%")) {
      front = entry.substr(0, 2);
      entry.erase(0, 2);
    }
    RealizeJapanese(c.tables, entry, &s.trace);
    entry = front + entry;
  }

  if (form == 0) return;
  if (!adverb.empty()) {
    if (StartsWithParticle(entry)) {
      // After the governed particle, marked as an insertion.
      entry = entry.substr(0, 1) + u"!" + adverb + u"!" + entry.substr(1);
    } else {
      entry = adverb + entry;
    }
  }
  AddWord(c, T16(d), f, e, entry, u16view(), WordCodes{});
}

// Words, a context mark ("#", "<<", "<>", "<", ">>", ">"), reading. False
// when the alternative holds no such mark.
bool TakeContextWords(LookupContext& c, int d, u16view a, int16_t t, int16_t e, const WordCodes& codes) {
  const Session& s = c.s;
  size_t m = a.find(u'#');
  if (m == u16view::npos) m = a.find(u'<');
  if (m == u16view::npos) m = a.find(u'>');
  if (m == u16view::npos) return false;

  const u16 phrase(a.substr(0, m));
  u16 mark(a.substr(m, 1));
  const char16_t second = m + 1 < a.size() ? a[m + 1] : u'\0';
  if ((mark == u"<" && (second == u'<' || second == u'>')) || (mark == u">" && second == u'>'))
    mark.push_back(second);
  u16 reading(a.substr(m + mark.size()));
  u16 found;

  if (mark == u"#") {
    const auto n = static_cast<int>(SplitWords(phrase).size());
    const auto from = T16(t - n);
    if (from < 0 || FindTokenPhrase(s, phrase, from, from, found) != from) return true;
    FillParentheses(reading, found);
    AddWord(c, T16(d), from, e, reading, u16view(), codes);
  } else if (mark == u"<<") {
    if (FindTokenPhrase(s, phrase, T16(t - 1), T16(t - 1), found) < 0) return true;
    FillParentheses(reading, found);
    AddWord(c, T16(d), t, e, reading, u"<<", codes);
  } else if (mark == u"<>") {
    if (FindTokenPhrase(s, phrase, 0, kAnyToken, found) < 0) return true;
    FillParentheses(reading, found);
    AddWord(c, T16(d), t, e, reading, u">>", codes);
  } else if (mark == u"<") {
    if (t < 1 || FindTokenPhrase(s, phrase, 0, T16(t - 1), found) < 0) return true;
    FillParentheses(reading, found);
    AddWord(c, T16(d), t, e, reading, u"<", codes);
  } else if (mark == u">>") {
    if (FindTokenPhrase(s, phrase, e, e, found) < 0) return true;
    AddWord(c, T16(d), t, e, reading, u">>", codes);
  } else {
    if (FindTokenPhrase(s, phrase, e, kAnyToken, found) < 0) return true;
    AddWord(c, T16(d), t, e, reading, u"<", codes);
  }
  return true;
}

}  // namespace

void LookupForm(LookupContext& c, u16view x, int16_t t, const WordCodes& codes) {
  const Session& s = c.s;
  auto fallback = [&](u16view entry) { AddWord(c, kMadeBySystem, t, T16(t + 1), entry, u16view(), WordCodes{}); };

  if (IsSingleMark(x, u":;()\"")) return fallback(u16(x) + u"00");
  if (StartsWith(x, u"<<") && EndsWith(x, u">>")) return fallback(u16(x) + u"19");
  if (IsAmount(x)) return fallback(u16(x) + u"56");
  if (Contains(x, u"*") || StartsWith(x, u"=")) return fallback(u16(x) + u"19");

  if (Contains(x, u"-") || x.empty() || !IsDigitAscii(x[0])) {
    for (const int d : {kSpecialisedDictionary, kBasicDictionary}) {
      if (!c.DictionaryOpen(d)) continue;
      LookupPhrase(c, d, x, t, codes);
      if (LowerCaseRetry(s, x, t)) LookupPhrase(c, d, ToLowerAscii(x), t, codes);
    }
    return;
  }
  fallback(NumberEntry(s, x));
}

void LookupPhrase(LookupContext& c, int d, u16view word, int16_t t, const WordCodes& codes) {
  if (word.empty()) return;
  const Session& s = c.s;
  c.RedirectWord.clear();
  c.RedirectCode.clear();
  const bool forcedVerb = s.CurrentLanguage == kEnglish && codes.form > 100;

  u16 w(word);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (w.size() > kLongestWord) {
      AddWord(c, T16(d), t, T16(t + 1), w + u"19", u16view(), WordCodes{});
      return;
    }

    // The entries are collected first so that nothing done with a reading
    // can disturb this slot's search cursor.
    struct Found {
      int16_t end;
      u16 alternatives;
    };
    std::vector<Found> found;
    const u16 l2 = w + u" " + Token(s, t + 1);
    const u16 l3 = l2 + u" " + Token(s, t + 2);
    const u16 l4 = l3 + u" " + Token(s, t + 3);
    c.files.StartSearch(d, w + u"**");
    u16 key, alternatives;
    for (int r = c.files.NextEntry(d, key, alternatives); r >= 0; r = c.files.NextEntry(d, key, alternatives)) {
      if (r == 0) continue;
      int16_t end = -1;
      if (key == w) {
        end = T16(t + 1);
      } else if (key == l2 && !Token(s, t + 1).empty()) {
        end = T16(t + 2);
      } else if (key == l3 && !Token(s, t + 2).empty()) {
        end = T16(t + 3);
      } else if (key == l4 && !Token(s, t + 3).empty()) {
        end = T16(t + 4);
      }
      if (end >= 0) found.push_back({end, alternatives});
      // Every key this token can match sorts at or before the four-token
      // key, so the scan reads on through all keys that share the first two
      // or three words ("keep in mind", "keep in touch") and stops after it.
      if (key > l4) break;
    }

    for (Found& entry : found) {
      u16& v = entry.alternatives;
      u16 entryCode;
      const bool verbEntry = EndsInVerbCode(v);
      if (!verbEntry) {
        if (forcedVerb) continue;
      } else {
        const int length = VerbCodeLength(v);
        entryCode = v.substr(v.size() - static_cast<size_t>(length));
        v = DropLast(v, length);
        if (forcedVerb) entryCode = ToU16(codes.form);
      }
      const std::vector<u16> list = SplitAlternatives(v);
      for (size_t i = 0; i < list.size(); ++i) {
        u16 a = list[i];
        if (verbEntry && (a.empty() || !IsDigitAscii(a.back())) && !StartsWith(a, u"BE#"))
          a += i + 1 == list.size() ? entryCode : u16(u"99");
        TakeReading(c, d, a, t, entry.end, codes);
      }
    }

    if (c.RedirectWord.empty()) return;
    w = c.RedirectWord;
  }
}

void TakeReading(LookupContext& c, int d, u16view alternative, int16_t t, int16_t e, const WordCodes& codes) {
  const Session& s = c.s;
  if (alternative.empty()) return;

  // A redirect: the readings of another headword stand for this one.
  if (alternative[0] == u'=') {
    if (c.RedirectWord.empty() && !(alternative == u"=find630" && Token(s, t) == u"founded")) {
      c.RedirectWord = u16(alternative.substr(1));
      if (EndsInVerbCode(c.RedirectWord)) {
        const int length = VerbCodeLength(c.RedirectWord);
        c.RedirectCode = c.RedirectWord.substr(c.RedirectWord.size() - static_cast<size_t>(length));
        c.RedirectWord = DropLast(c.RedirectWord, length);
      }
    }
    return;
  }

  u16 a(alternative);
  if (EndsInVerbCode(c.RedirectCode)) {
    if (!EndsInVerbCode(a) || a.size() < 3 || !Contains(u"1357", u16view(&a[a.size() - 3], 1))) return;
    a = DropLast(a, 3) + c.RedirectCode;
  }

  if (const size_t equals = a.find(u'=', 1); equals != u16::npos) return TakePattern(c, d, a, equals, t, e, codes);

  if (s.CurrentLanguage != kEnglish && s.CurrentLanguage != kEsperanto && !IsDigitAscii(a.back())) a += u"99";

  if (StartsWith(a, u"BE#")) return TakeAfterBe(c, d, a, t, e);

  if (TakeContextWords(c, d, a, t, e, codes)) return;

  AddWord(c, T16(d), t, e, a, u16view(), codes);
}

}  // namespace kotobi

/*
 * Puts dictionary readings into the session's word table and answers one-word lookups that insert
 * nothing. AddWord splits an entry into Japanese and a two-digit class, strips a verb form digit
 * and trailing condition groups, applies the inflection rules (or its own adjective-to-adverb
 * form), then finds the ordered slot and either overwrites a short reading or shifts the table up.
 * It updates LastWord, RangeEnd and TokenCover together, so every insertion leaves the table
 * ordered by first token and then by falling end. SenseLookup searches the specialised dictionary
 * before the basic one through SenseOfAlternative; QuickLookup, ExactLookup and AffixLookup build
 * on these. CompoundLookup combines the lookups piece by piece and inserts one reading for the
 * whole token.
 */
#include "dictionary/word_insertion.h"

#include <algorithm>

#include "dictionary/entry.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/particles.h"
#include "japanese/english_katakana.h"

namespace kotobi {

namespace {

// The last n characters, or the whole text when it is no longer than n.
u16view LastChars(u16view text, size_t n) { return text.size() <= n ? text : text.substr(text.size() - n); }

// The tens digit of a class code, e.g. 52 gives 5.
int16_t MajorOf(int16_t cls) { return static_cast<int16_t>(cls / 10); }

// A text that the search layer would read as a wildcard or full-text
// pattern instead of a key.
bool IsSearchPattern(u16view word) {
  return Contains(word, u"*") || Contains(word, u"＊") || StartsWith(word, u"=") || StartsWith(word, u"＝");
}

// --- Word insertion steps ----------------------------------------------------

// A reading of the basic dictionary loses against a reading of the
// specialised one over the same span: same class, or any noun for a noun.
bool SpecialisedAlreadyHas(const Session& s, int16_t first, int16_t end, int16_t cls) {
  // Walks back from the last word only while words start at or after `first`, relying on the
  // ordering that PlaceOf keeps.
  for (int i = s.LastWord - 1; i >= 0 && s.Words[i].WordFirst >= first; --i) {
    const Word& w = s.Words[i];
    if (w.WordSource != 1 || w.WordFirst != first || w.WordEnd != end) continue;
    if (w.WordClass == cls ||
        (MajorOf(cls) == major_class::kNoun && MajorOf(w.WordClass) == major_class::kNoun))
      return true;
  }
  return false;
}

// Whether a word already in the table ends at token `at` with the class of
// the condition group `group` ("30-", or "1x-" for a major class).
bool ConditionMet(const Session& s, u16view group, int16_t at) {
  // With an empty table only the group "00-" counts as met.
  if (s.LastWord == 0) return group[0] == u'0' && group[1] == u'0';
  for (int i = 0; i < s.LastWord; ++i) {
    const Word& w = s.Words[i];
    if (w.WordEnd != at) continue;
    if (group[1] == u'x') {
      // "1x-" is met by any class 10 to 19.
      if (IsDigitAscii(group[0]) && MajorOf(w.WordClass) == group[0] - u'0') return true;
    } else if (IsDigitAscii(group[0]) && IsDigitAscii(group[1]) &&
               w.WordClass == (group[0] - u'0') * 10 + (group[1] - u'0')) {
      return true;
    }
  }
  return false;
}

// Takes the run of condition groups off the end of the Japanese. Returns
// false when the run holds "-" groups and none of them is met.
bool TakeConditionGroups(const Session& s, u16& japanese, u16& tag, int16_t first) {
  size_t end = japanese.size();
  bool anyTest = false, met = false;
  // Groups are read three characters at a time from the end; e.g. "猫30-1x+" takes "1x+" and then
  // "30-", leaving "猫" and the tag "30-1x+".
  while (end > 2) {
    const u16view group = u16view(japanese).substr(end - 3, 3);
    if (group[2] == u'+') {
      end -= 3;
    } else if (group[2] == u'-') {
      anyTest = true;
      // The condition is tested at `first`: a word ending where the new reading begins.
      if (ConditionMet(s, group, first)) met = true;
      end -= 3;
    } else {
      break;
    }
  }
  // No groups: the tag from the caller stays untouched.
  if (end == japanese.size()) return true;
  tag = japanese.substr(end);
  japanese.resize(end);
  return !anyTest || met;
}

// The slot where a reading over first..end-1 goes: after the words that
// start before it, after longer or equal readings at its first token,
// before shorter ones and before words that start later.
int16_t PlaceOf(const Session& s, int16_t first, int16_t end) {
  for (int16_t i = 0; i < s.LastWord; ++i) {
    const Word& w = s.Words[i];
    // Equal spans go after the existing ones. E.g. with (0,2),(0,1),(1,2), a new (0,1) gets slot
    // 2.
    if (w.WordFirst > first || (w.WordFirst == first && w.WordEnd < end)) return i;
  }
  return s.LastWord;
}

// Compares the reading after inflection and after condition groups moved to the tag, so the same
// entry reached twice is inserted once.
bool AlreadyThere(const Session& s, const Reading& r) {
  for (int i = 0; i < s.LastWord; ++i) {
    const Word& w = s.Words[i];
    if (w.WordFirst == r.first && w.WordEnd == r.end && w.WordClass == r.wordClass &&
        w.WordJapanese == r.japanese && w.WordEntry == r.tag)
      return true;
  }
  return false;
}

// A word after `place` that lies inside the new span first..end-1.
bool InsideNewSpan(const Word& w, int16_t first, int16_t end) {
  // Covers words strictly inside the span and words that end with it but start later; a word with
  // the same first and end is not inside.
  return (w.WordFirst >= first && w.WordEnd < end) || (w.WordFirst > first && w.WordEnd == end);
}

void AdverbFromAdjective(Reading& r) {
  // Class 50 ending in い becomes く; classes 52 and 53 get に; every result is an adverb of class
  // 60.
  if (r.wordClass == 50 && EndsWith(r.japanese, u"い")) {
    r.japanese.back() = u'く';
  } else if (r.wordClass == 52 || r.wordClass == 53) {
    r.japanese += u"に";
  }
  r.wordClass = 60;
  r.formValue = 0;
}

// --- Simple lookups ----------------------------------------------------------

bool IsLanguageWithCodes(const Session& s) {
  // Only for these languages does SenseLookup strip the class digits from the Japanese.
  return s.CurrentLanguage == kEnglish || s.CurrentLanguage == kEsperanto;
}

// SenseLookup kept only for the given major classes.
int16_t SenseOfMajor(LookupContext& c, u16view word, u16& japanese, int16_t major1, int16_t major2) {
  const int16_t r = SenseLookup(c, word, 0, japanese);
  if (r >= 0 && (MajorOf(r) == major1 || MajorOf(r) == major2)) return r;
  return -1;
}

// A noun read as an adjective with の: 52 when `noun` is a noun, else -1
// and the Japanese is the word.
int16_t NounAsAdjective(LookupContext& c, u16view noun, u16view word, u16& japanese) {
  // On success the Japanese is that of the noun, not of the word.
  if (SenseOfMajor(c, noun, japanese, 1, 1) >= 0) return 52;
  japanese = u16(word);
  return -1;
}

u16 WithLastReplaced(u16view word, u16view ending) { return DropLast(word, 1) + u16(ending); }

int16_t EsperantoQuickForms(LookupContext& c, u16view w, u16& j) {
  // "ajn"/"ojn" lose two characters, leaving the stem ending in "a" or "o"; e.g. "belajn" gives
  // "bela", then "belo" for the noun reading.
  if (EndsWith(w, u"ajn") || EndsWith(w, u"ojn")) {
    const u16 stem = DropLast(w, 2);
    const int16_t r = SenseOfMajor(c, stem, j, 1, 5);
    if (r >= 0) return r;
    if (EndsWith(w, u"ajn")) return NounAsAdjective(c, WithLastReplaced(stem, u"o"), w, j);
    j = u16(w);
    return -1;
  }
  // Longer than three characters, so "on" or "an" alone is not split.
  if (w.size() > 3 && (EndsWith(w, u"oj") || EndsWith(w, u"on") || EndsWith(w, u"aj") || EndsWith(w, u"an"))) {
    const u16 stem = DropLast(w, 1);
    const int16_t r = SenseOfMajor(c, stem, j, 1, 5);
    if (r >= 0) return r;
    if (EndsWith(w, u"aj") || EndsWith(w, u"an")) return NounAsAdjective(c, WithLastReplaced(stem, u"o"), w, j);
    j = u16(w);
    return -1;
  }
  if (EndsWith(w, u"a")) return NounAsAdjective(c, WithLastReplaced(w, u"o"), w, j);
  return -1;
}

int16_t EnglishQuickForms(LookupContext& c, u16view w, u16& j) {
  int16_t r = -1;
  if (w.size() > 4 && EndsWith(w, u"ed")) {
    // "ed" stem first, then with the "e" kept, both as past (kind 1).
    r = SenseLookup(c, DropLast(w, 2), 1, j);
    if (r == -1) r = SenseLookup(c, DropLast(w, 1), 1, j);
  } else if (w.size() > 4 && EndsWith(w, u"ing")) {
    const u16 stem = DropLast(w, 3);
    // Stem for the -ing form (kind 5), then the same stem with "e" added.
    r = SenseLookup(c, stem, 5, j);
    if (r == -1) r = SenseLookup(c, stem + u"e", 5, j);
  } else if (w.size() > 2 && EndsWith(w, u"s")) {
    r = SenseLookup(c, DropLast(w, 1), 0, j);
  }
  return r;
}

// One search of the senses of `word` in the basic dictionary: the first
// alternative that is no fallback, or the last fallback seen.
bool BasicSense(LookupContext& c, u16view word, int kind, u16& taken, int16_t& takenClass, u16& fallback,
                bool& haveFallback) {
  // Starts a search position in the shared file state; each NextEntry continues it, so no other
  // search may run between.
  c.files.StartSearch(kBasicDictionary, word);
  u16 key, alternatives;
  for (int r = c.files.NextEntry(kBasicDictionary, key, alternatives); r >= 0;
       r = c.files.NextEntry(kBasicDictionary, key, alternatives)) {
    // Entries that return 0 carry no alternatives to read.
    if (r == 0) continue;
    for (const u16& a : SplitAlternatives(alternatives)) {
      u16 text;
      bool isFallback = false;
      const int16_t cls = SenseOfAlternative(a, kind, text, isFallback);
      if (isFallback) {
        // Fallback and haveFallback are shared between calls, so the lowercase retry in
        // SenseLookup keeps a fallback found by the first search.
        fallback = text;
        haveFallback = true;
      } else if (cls != -1) {
        taken = text;
        takenClass = cls;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// --- Shared helpers ------------------------------------------------------------

int16_t CodeValue(u16view text) {
  // E.g. " 80" gives 80, "5x" gives 5, "x5" gives 0.
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  int value = 0;
  // Digits stop being read once the value reaches 10000.
  for (; i < text.size() && IsDigitAscii(text[i]) && value < 10000; ++i) value = value * 10 + (text[i] - u'0');
  return static_cast<int16_t>(value);
}

bool EndsInVerbCode(u16view text) { return EndsWith(text, u"30"); }

// E.g. "走る530" gives 3, "走る30" gives 2.
int VerbCodeLength(u16view text) { return text.size() >= 3 && IsDigitAscii(text[text.size() - 3]) ? 3 : 2; }

// --- AddWord -------------------------------------------------------------------

bool AddWord(LookupContext& c, int16_t source, int16_t first, int16_t end, u16view entry, u16view tag,
             const WordCodes& codes) {
  Session& s = c.s;
  u16 e(entry);
  // E.g. "8080" becomes " 80": class 80 and the Japanese a single blank.
  if (e == u"8080") e = u" 80";
  // A text shorter than its two class digits carries no reading.
  if (e.size() < 2) return false;
  // A word must cover at least one token of the table.
  if (first < 0 || end <= first || end >= kTokenSlots) return false;

  Reading r;
  r.source = source;
  r.first = first;
  r.end = end;
  r.tag = u16(tag);
  r.codes = codes;
  r.wordClass = CodeValue(LastChars(e, 2));
  r.japanese = DropLast(e, 2);
  u16& j = r.japanese;
  // A Japanese starting with 't' and a digit from 1 to 9, longer than two characters, gets '%' in
  // place of the 't'.
  if (j.size() > 2 && j[0] == u't' && j[1] >= u'1' && j[1] <= u'9') j[0] = u'%';
  if (r.wordClass == 19 && StartsWith(j, u"====")) r.wordClass = 0;

  // Only basic readings are checked, and only while the specialised dictionary is in use and the
  // table holds words.
  if (c.specialisedInUse && source == 0 && s.LastWord != 0 &&
      SpecialisedAlreadyHas(s, first, end, r.wordClass))
    return false;

  // E.g. entry "走る530" gives class 30, Japanese "走る" and form digit 5.
  if (MajorOf(r.wordClass) == major_class::kVerb && !j.empty() && IsDigitAscii(j.back())) {
    r.formDigit = static_cast<int16_t>(j.back() - u'0');
    j.pop_back();
  }

  // The groups leave the Japanese and become the tag, so AlreadyThere and the stored entry see
  // them there.
  if (!TakeConditionGroups(s, j, r.tag, first)) return false;

  if (r.wordClass == 19 && EndsWith(j, u"%")) j.back() = u'％';

  // Form 6 is made here and never reaches the inflection rules; a non-adjective yields no adverb.
  if (codes.form == 6) {
    if (MajorOf(r.wordClass) != major_class::kAdjective) return false;
    AdverbFromAdjective(r);
  } else {
    r.formValue = 0;
    static const NeutralInflectionRules kNeutral;
    // Without language rules the neutral rules stand in, so Apply is always called.
    const InflectionRules& rules = c.inflection ? *c.inflection : kNeutral;
    if (!rules.Apply(c, r)) return false;
  }

  // The slot is found before the duplicate test but used only after it passes.
  const int16_t place = PlaceOf(s, first, end);
  if (AlreadyThere(s, r)) return false;

  // A reading over more than two tokens takes over a slot holding a reading of fewer than two
  // tokens instead of shifting; e.g. a new 2..5 over a one-token word at its place.
  const bool overwrite = end - first > 2 && place < s.LastWord &&
                         s.Words[place].WordEnd - s.Words[place].WordFirst < 2;
  if (overwrite) {
    // The short readings inside the new span give way to it.
    for (int guard = 0; guard < kWordSlots; ++guard) {
      const auto next = static_cast<int16_t>(place + 1);
      // Only readings right after the slot and inside the new span are removed, one at a time.
      if (next >= s.LastWord || !InsideNewSpan(s.Words[next], first, end)) break;
      const int16_t before = s.LastWord;
      DeleteWord(s, next);
      // Stops when a deletion removed nothing, so the loop cannot spin; the guard bounds it too.
      if (s.LastWord == before) break;
    }
  } else {
    if (s.LastWord >= kLastWordSlot) {  // the table is full
      // The flag tells callers that a reading was lost to space, not refused.
      s.WordTableFull = true;
      return false;
    }
    // Moves every word from `place` up by one, including the slot at LastWord, which the
    // full-table test above keeps in range.
    for (int i = s.LastWord; i >= place; --i) s.Words[i + 1] = s.Words[i];
  }

  Word& w = s.Words[place];
  w.WordFirst = first;
  w.WordEnd = end;
  w.WordFlags = r.formValue;
  w.WordClass = r.wordClass;
  w.WordJapanese = r.japanese;
  w.WordEntry = r.tag;
  w.WordSource = r.source;
  // Marks each token of the span as covered; the English analysis tests these marks.
  for (int t = first; t < end; ++t) s.TokenCover[t] = 1;
  if (!overwrite) ++s.LastWord;
  // The pruning range grows to the whole table after each insertion.
  s.RangeEnd = s.LastWord;
  return true;
}

// --- Simple lookups ----------------------------------------------------------------

int16_t QuickLookup(LookupContext& c, u16view word, u16& japanese) {
  const Session& s = c.s;
  if (word.size() == 1) {
    // A single character is class 19 and stays as written, except the English "I".
    japanese = s.CurrentLanguage == kEnglish && word == u"I" ? u16(u"私") : u16(word);
    return 19;
  }
  int16_t r = SenseLookup(c, word, 0, japanese);
  if (r == -1 && s.CurrentLanguage == kEsperanto) r = EsperantoQuickForms(c, word, japanese);
  if (r == -1 && s.CurrentLanguage == kEnglish) r = EnglishQuickForms(c, word, japanese);
  if (r == -1) japanese = u16(word);
  return r;
}

int16_t SenseLookup(LookupContext& c, u16view word, int kind, u16& japanese) {
  // "first" is answered before any search, as class 52.
  if (word == u"first") {
    japanese = u"一番";
    return 52;
  }
  japanese = u16(word);
  if (IsSearchPattern(word)) return -1;

  u16 taken;
  int16_t takenClass = -1;
  bool found = false;
  if (c.SpecialisedOpen()) {
    c.files.StartSearch(kSpecialisedDictionary, word);
    u16 key, alternative;
    // Only a non-fallback alternative is taken from the specialised dictionary; its fallbacks are
    // ignored.
    while (!found && c.files.NextAlternative(kSpecialisedDictionary, key, alternative) == 1) {
      u16 text;
      bool isFallback = false;
      const int16_t cls = SenseOfAlternative(alternative, kind, text, isFallback);
      if (cls != -1 && !isFallback) {
        taken = text;
        takenClass = cls;
        found = true;
      }
    }
  }
  if (!found) {
    u16 fallback;
    bool haveFallback = false;
    found = BasicSense(c, word, kind, taken, takenClass, fallback, haveFallback);
    // A capitalised word with no reading is tried once more in lower case.
    if (!found && !word.empty() && IsUpperAscii(word[0]))
      found = BasicSense(c, ToLowerAscii(word), kind, taken, takenClass, fallback, haveFallback);
    if (!found) {
      if (!haveFallback) return -1;
      const size_t slash = fallback.find(u'/');
      // A fallback with a slash keeps only what follows the first slash; the class is then 55.
      japanese = slash == u16::npos ? fallback : fallback.substr(slash + 1);
      return 55;
    }
  }

  // A text ending in its class digits gives its class from them; a verb stem
  // taken for the past (no code left) keeps the class of its alternative.
  japanese = taken;
  const u16view last = LastChars(taken, 2);
  if (last.size() == 2 && IsDigitAscii(last[0]) && IsDigitAscii(last[1])) {
    const int16_t cls = CodeValue(last);
    // The Japanese loses the class digits only for English and Esperanto, and only when something
    // is left.
    if (taken.size() > 2 && IsLanguageWithCodes(c.s)) japanese = DropLast(taken, 2);
    return cls;
  }
  return takenClass;
}

int16_t SenseOfAlternative(u16view alternative, int kind, u16& text, bool& fallback) {
  text.clear();
  fallback = false;
  // An alternative containing any of these marks is no sense.
  for (const char16_t mark : u16view(u"=#<>+-"))
    if (alternative.find(mark) != u16view::npos) return -1;

  const size_t note = alternative.find(u'＠');
  // The part before ＠ is kept with the alternative's last two characters, so "X＠Y50" gives "X50".
  text = note == u16view::npos ? u16(alternative) : u16(alternative.substr(0, note)) + u16(LastChars(alternative, 2));

  // A non-verb alternative counts only for kind 0.
  if (!EndsInVerbCode(alternative)) return kind == 0 ? CodeValue(LastChars(text, 2)) : int16_t{-1};

  const int codeLength = VerbCodeLength(text);
  const u16 code = u16(LastChars(text, static_cast<size_t>(codeLength)));
  text = DropLast(text, codeLength);
  if (text.size() >= 2 && Contains(u"をがにとへのの", u16view(text).substr(0, 2))) text.erase(0, 1);

  // A verb code with no form digit gives nothing.
  if (codeLength != 3) return -1;
  const char16_t digit = code[0];
  u16view suffix = output_code::kPlainPresent;
  int16_t result = 30;
  // For the past, a verb whose form digit is not 9 is a found reading of class 30 with no suffix
  // added; a 9 verb becomes a fallback with the passive-past code.
  if (kind == 1 && digit != u'9') return 30;
  if (kind == 1) {
    suffix = output_code::kPassivePast;
  } else if (kind == 5) {
    suffix = output_code::kProgressive;
    result = 35;
  }
  // For kind 0 and kind 5 every verb alternative with a form digit is only a fallback, so
  // SenseLookup reads a verb as 55 unless something else is found.
  fallback = true;
  // A parenthesised tail is cut before the output code is added.
  if (EndsWith(text, u")")) text = text.substr(0, text.find(u'('));
  text += suffix;
  return result;
}

int16_t ExactLookup(LookupContext& c, u16view word, u16& japanese) {
  japanese = u16(word);
  if (IsSearchPattern(word)) return -1;
  c.files.StartSearch(kBasicDictionary, word);
  u16 key, a;
  while (c.files.NextAlternative(kBasicDictionary, key, a) == 1) {
    // Alternatives of three or fewer characters are skipped.
    if (a.size() <= 3) continue;
    bool marked = false;
    for (const char16_t mark : u16view(u"#=><+")) marked = marked || a.find(mark) != u16::npos;
    if (marked) continue;
    if (!IsDigitAscii(a.back())) {
      japanese = a;
      return 39;
    }
    const char16_t third = a[a.size() - 3];
    // E.g. "走る530" gives "走る" and class 30; "猫50" gives "猫" and 50.
    japanese = DropLast(a, third >= u'1' && third <= u'9' ? 3 : 2);
    return CodeValue(LastChars(a, 2));
  }
  return -1;
}

int16_t AffixLookup(LookupContext& c, u16view word, u16& japanese) {
  u16 stem(word);
  // E.g. "hundojn" becomes "hundo", "hundon" becomes "hundo".
  if (stem.size() > 3 && (EndsWith(stem, u"ojn") || EndsWith(stem, u"ajn"))) {
    stem = DropLast(stem, 2);
  } else if (EndsWith(stem, u"oj") || EndsWith(stem, u"aj") || EndsWith(stem, u"on") || EndsWith(stem, u"an")) {
    stem = DropLast(stem, 1);
  }
  const size_t n = stem.size();
  japanese = stem;
  if (n < 3 || !c.affixes) return -1;

  const u16 lower = ToLowerAscii(stem);
  for (const AffixRow& row : *c.affixes) {
    // An empty affix ends the table.
    if (row.affix.empty()) break;
    const size_t len = row.affix.size();
    u16 j;
    // A prefix row needs more than two characters left after the prefix.
    if (row.kind == 1 && len + 2 < n && StartsWith(lower, row.affix)) {
      const int16_t cls = ExactLookup(c, u16view(stem).substr(len), j);
      if (cls == -1) continue;
      // The prefix's particle goes in front, between angle brackets.
      japanese = u"<" + row.particle + u">" + j;
      return cls;
    }
    if (row.kind == 2 && len + 1 < n && EndsWith(stem, row.affix)) {
      // The base is the lowercased stem without the suffix, followed by the row's ending or, when
      // that is empty, the suffix's last character.
      const u16 base = ToLowerAscii(u16view(stem).substr(0, n - len)) +
                       (row.ending.empty() ? u16(1, row.affix.back()) : row.ending);
      int16_t cls = ExactLookup(c, base, j);
      if (cls == -1) continue;
      const int16_t baseClass = cls;
      u16 p = row.particle;
      if (!p.empty() && IsDigitAscii(p.back())) {
        // A particle ending in digits gives the class from its last two characters and loses them.
        cls = CodeValue(LastChars(p, 2));
        p = DropLast(p, static_cast<int>(std::min<size_t>(2, p.size())));
      }
      // A leading "+" puts the particle after the base instead of before it.
      const bool after = StartsWith(p, u"+");
      if (after) p.erase(0, 1);
      if (baseClass == 30) {
        DropLeadingParticle(j);
        // A verb base with a following particle that does not start with '%' gets the
        // plain-present code first.
        if (after && !StartsWith(p, u"%")) p = u16(output_code::kPlainPresent) + p;
      }
      if (!after) {
        japanese = u"<" + p + u">" + j;
      } else if (StartsWith(p, u"%")) {
        japanese = j + p;
      } else {
        japanese = j + u"<" + p + u">";
      }
      return cls;
    }
  }
  japanese = stem;
  return -1;
}

namespace {

// An English piece of a compound that no lookup read: a capitalised one is
// a name, written in katakana (Stratford-upon-Avon); others stay as typed.
void NameInPiece(const LookupContext& c, u16view piece, u16& japanese) {
  if (c.s.CurrentLanguage != kEnglish || piece.empty() || !IsUpperAscii(piece[0])) return;
  if (std::optional<u16> kana = NameToKatakana(piece)) japanese = *kana;
}

}  // namespace

void CompoundLookup(LookupContext& c, u16view text, int16_t t, u16view separator) {
  if (separator.empty()) return;
  // A slash joins the pieces with a full-width slash, anything else with a hyphen.
  const u16view joint = separator == u"/" ? u16view(u"／") : u16view(u"-");
  u16 rest(text), joined;
  int16_t lastClass = -1;
  bool whole = false;
  // E.g. for "a-b-c" the piece "a" is read, then "b-c" is tried whole; only if that fails is "b"
  // read and "c" tried.
  for (size_t at = rest.find(separator); at != u16::npos; at = rest.find(separator)) {
    const u16 piece = rest.substr(0, at);
    u16 j;
    lastClass = QuickLookup(c, piece, j);
    if (lastClass == -1) NameInPiece(c, piece, j);
    // An Esperanto piece with no reading is tried again with "o" added.
    if (lastClass == -1 && c.s.CurrentLanguage == kEsperanto && !EndsWith(piece, u"o")) {
      u16 withO;
      const int16_t r = QuickLookup(c, piece + u"o", withO);
      if (r != -1) {
        lastClass = r;
        j = withO;
      }
    }
    joined += j;
    joined += joint;
    rest = rest.substr(at + separator.size());

    // The rest is looked up whole after each piece; a hit ends the loop with `whole` set.
    lastClass = QuickLookup(c, rest, j);
    if (lastClass == -1) lastClass = AffixLookup(c, rest, j);
    if (lastClass != -1) {
      joined += j;
      whole = true;
      break;
    }
  }
  if (!whole) {
    u16 j;
    lastClass = QuickLookup(c, rest, j);
    if (lastClass == -1) NameInPiece(c, rest, j);
    // Class 57 drops the joint that the last piece would follow.
    if (lastClass == 57 && EndsWith(joined, u"-")) joined.pop_back();
    joined += j;
  }
  // The token gets a one-token basic reading; class 19 when the last lookup found nothing.
  AddWord(c, 0, t, static_cast<int16_t>(t + 1), joined + (lastClass == -1 ? u16(u"19") : TwoDigitClass(lastClass)),
          u16view());
}

}  // namespace kotobi

/*
 * Turns one Esperanto source token into dictionary readings by trying forms in a fixed order until
 * the token is covered. AnalyseEsperantoToken handles the copula forms directly, then passes the
 * rest to AnalyseEsperantoWord. That function strips plural, accusative, verb, participle and
 * adverb endings, looks the resulting root up with form and ending codes, and falls back to affix
 * rows. If the token is still uncovered, u-breve respellings, hyphen and slash compounds, compound
 * splitting, a lower-case lookup and finally a guessed entry follow. Success is always judged by
 * TokenCover, so the first attempt that covers the token decides its reading.
 * EsperantoInflectionRules::Apply turns each reading's ending and form codes into a word class and
 * Japanese suffix and attaches its affix particle.
 */
#include "esperanto/word_analysis.h"

#include "dictionary/lookup.h"
#include "dictionary/word_insertion.h"
#include "frame/particles.h"
#include "frame/word_classes.h"
#include "japanese/realize.h"

namespace kotobi {

namespace {

int16_t T16(int v) { return static_cast<int16_t>(v); }
bool IsVerbOrCopula(int16_t cls) { return cls == word_class::kVerb || cls == word_class::kBe; }

// Texts that make the next token a name.
constexpr u16view kTitles = u" s-ro s-ino f-ino d-ro sinjoro ";

// The ending codes of the finite endings, two letters each.
struct FiniteEnding {
  u16view ending;
  int16_t code;
};
// The finite endings are matched with EndsWith, and each is two letters so callers strip two
// characters.
constexpr FiniteEnding kFiniteEndings[] = {{u"as", kPresent}, {u"is", kPast}, {u"os", kFuture}, {u"us", kConditional}};

// Participle endings of adjectival participles, longer ones first.
constexpr FiniteEnding kParticiples[] = {{u"anta", kActivePresent}, {u"inta", kActivePast}, {u"onta", kActiveFuture},
                                         {u"ata", kPassivePresent}, {u"ita", kPassivePast}, {u"ota", kPassiveFuture}};

// A token counts as analysed as soon as any reading covers it; the order of attempts relies on
// this.
bool Covered(const Session& s, int16_t t) { return s.TokenCover[t] != 0; }

// Looks a candidate form up into the table; true when t is now covered.
bool Look(EsperantoContext& e, u16view form, int16_t t, int16_t formCode = kAsFound, int16_t endingCode = kNoEnding,
          u16view particle = u"") {
  // Look reports coverage, not the lookup's own result, so it also returns true when t was covered
  // before the call.
  WordCodes codes;
  codes.form = formCode;
  codes.ending = endingCode;
  codes.particle = u16(particle);
  LookupForm(e.lookup, form, t, codes);
  return Covered(e.s, t);
}

// This is true for any first character ordered before 'a', which includes upper-case ASCII;
// callers then retry in lower case.
bool BeforeLowerA(u16view w) { return !w.empty() && w[0] < u'a'; }

// A particle text attached to a reading: a two-digit class at its end
// re-classes the reading; a leading "+" puts it after the Japanese (after
// the plain form "%3" for a verb, whose governed particle goes), otherwise
// it goes before. The text is enclosed in "<" and ">".
void AttachParticle(Reading& r) {
  u16 p = r.codes.particle;
  if (p.empty()) return;
  int16_t cls = r.wordClass;
  // Two trailing digits are a class code. For the particle "+abc10", the reading becomes class 10
  // and "abc" goes after the Japanese.
  if (p.size() >= 2 && IsDigitAscii(p[p.size() - 1]) && IsDigitAscii(p[p.size() - 2])) {
    cls = CodeValue(u16view(p).substr(p.size() - 2));
    p = DropLast(p, 2);
  }
  const bool after = StartsWith(p, u"+");
  if (after) p.erase(0, 1);
  if (!after) {
    r.japanese = u"<" + p + u">" + r.japanese;
  } else if (r.wordClass == word_class::kVerb) {
    // For a verb, the particle follows the plain-form marker, and the verb's own leading governed
    // particle is dropped.
    r.japanese += u"%3<" + p + u">";
    DropLeadingParticle(r.japanese);
  } else {
    r.japanese += u"<" + p + u">";
  }
  r.wordClass = cls;
}

}  // namespace

// --- Word insertion --------------------------------------------------------------

bool EsperantoInflectionRules::Apply(LookupContext& c, Reading& r) const {
  const int16_t ending = r.codes.ending;
  // formValue is reset so that a reading rejected or left unmatched below carries no stale code.
  r.formValue = 0;
  if (ending == kInfinitive) {
    if (!IsVerbOrCopula(r.wordClass)) return false;
    u16& j = r.japanese;
    // A trailing "S" is dropped instead of adding "%3こと", unless the Japanese has "をS" and is at
    // least three characters long. GuessEsperantoWord puts this "S" after an infinitive.
    if (EndsWith(j, u"S") && (j.size() < 3 || !Contains(j, u"をS"))) {
      j.pop_back();
    } else {
      j += u"%3こと";
      RealizeJapanese(c.tables, j);
    }
    DropLeadingParticle(j);
    r.wordClass = word_class::kVerbalNoun;
    r.formValue = kInfinitive;
  } else if ((ending >= kPresent && ending <= kVolitive) || (ending >= kPassivePresent && ending <= kPassiveFuture) ||
             (ending >= kActivePresent && ending <= kActiveFuture)) {
    if (!IsVerbOrCopula(r.wordClass)) return false;
    r.formValue = ending;
  } else if (ending == kAdverbialParticiple) {
    if (!IsVerbOrCopula(r.wordClass)) return false;
    r.japanese += u"%5";
    RealizeJapanese(c.tables, r.japanese);
    r.wordClass = word_class::kParticipialClause;
  }

  // A noun root read for an "-a" word becomes a no-adjective. If the source token ends in "e", it
  // becomes an adverb with "で".
  if (r.codes.form == kFromNoun) {
    r.wordClass = word_class::kNoAdjective;
    if (EndsWith(c.s.SourceTokens[r.first], u"e")) {
      r.japanese += u"で";
      r.wordClass = word_class::kAdverb;
    }
  } else if (r.codes.form == kNounFromAdjective) {
    r.wordClass = word_class::kNoun;
  }
  AttachParticle(r);

  // A direction: "hejmen" reads "to home", not "at home".
  if (r.wordClass == word_class::kAdverb && EndsWith(c.s.SourceTokens[r.first], u"en") && EndsWith(r.japanese, u"で"))
    r.japanese.back() = u'に';
  return true;
}

// --- Endings -------------------------------------------------------------------------

VerbEnding VerbEndingOf(u16view x) {
  VerbEnding v{u16(x), kNoEnding};
  // Words under three letters carry no ending. Matching is case-sensitive, so callers pass lower
  // case where needed.
  if (x.size() < 3) return v;
  if (EndsWith(x, u"i")) {
    v.code = kInfinitive;
    return v;
  }
  // The volitive is rebuilt as an infinitive: "iru" gives "iri".
  if (EndsWith(x, u"u")) {
    v.infinitive = DropLast(x, 1) + u"i";
    v.code = kVolitive;
    return v;
  }
  for (const FiniteEnding& f : kFiniteEndings) {
    if (EndsWith(x, f.ending)) {
      // "legas" gives the infinitive "legi" with kPresent.
      v.infinitive = DropLast(x, 2) + u"i";
      v.code = f.code;
      return v;
    }
  }
  return v;
}

GuessedReading GuessEsperantoWord(u16view token) {
  GuessedReading g;
  // Short tokens and tokens not starting with a lower-case ASCII letter are entered unchanged with
  // class "19".
  if (token.size() <= 2 || !IsLowerAscii(token[0])) {
    g.entry = u16(token) + u"19";
    return g;
  }
  u16 x(token);
  // The plural and accusative are removed here. "librojn" loses "n" to give "libroj"; being longer
  // than 3, it then loses "j" to give "libro".
  if (EndsWith(x, u"an") || EndsWith(x, u"on") || EndsWith(x, u"jn")) x.pop_back();
  if (x.size() > 3) {
    if (EndsWith(x, u"n")) x.pop_back();
    if (EndsWith(x, u"j")) x.pop_back();
  }
  u16view cls = u"19";
  if (EndsWith(x, u"o")) {
    cls = u"10";
  } else if (EndsWith(x, u"a")) {
    cls = u"55";
  } else if (EndsWith(x, u"e")) {
    cls = u"60";
  } else if (EndsWith(x, u"i")) {
    cls = u"30";
    // Verb-class guesses end in "S", the marker Apply looks for. "kuris" becomes "kuriS30" with
    // kPast.
    x += u"S";
  } else if (EndsWith(x, u"u")) {
    cls = u"30";
    g.endingCode = kVolitive;
    x = DropLast(x, 1) + u"iS";
  } else {
    for (const FiniteEnding& f : kFiniteEndings) {
      if (x.size() > 2 && EndsWith(x, f.ending)) {
        cls = u"30";
        g.endingCode = f.code;
        x = DropLast(x, 2) + u"iS";
        break;
      }
    }
  }
  g.entry = x + u16(cls);
  return g;
}

// --- Affixes ---------------------------------------------------------------------------

void AnalyseAffixes(EsperantoContext& e, u16view x, int16_t t, int16_t formCode, int16_t endingCode) {
  // Affix rows are tried in table order, an empty affix ends the table, and the first row that
  // covers t ends the search.
  if (Covered(e.s, t) || x.size() < 3) return;
  const u16 lower = ToLowerAscii(x);
  for (const AffixRow& row : e.affixes) {
    if (row.affix.empty()) break;
    const size_t len = row.affix.size();
    // For kind 1 (a prefix), at least three letters must remain, and the remainder is looked up in
    // its original case.
    if (row.kind == 1 && len + 3 <= x.size() && StartsWith(lower, row.affix)) {
      if (Look(e, x.substr(len), t, formCode, endingCode, row.particle)) return;
    } else if (row.kind == 2 && len + 2 <= x.size() && EndsWith(x, row.affix)) {
      // For kind 2 (a suffix), the lower-cased stem gets the row's ending, or else the affix's
      // last letter. With the affix "ejo", "lernejo" becomes "lerno".
      const u16 candidate =
          ToLowerAscii(x.substr(0, x.size() - len)) + (row.ending.empty() ? u16(1, row.affix.back()) : row.ending);
      if (Look(e, candidate, t, formCode, endingCode, row.particle)) return;
    }
  }
}

// --- Compounds -------------------------------------------------------------------------

CompoundReading JoinCompoundParts(EsperantoContext& e, u16view head, u16view tail) {
  LookupContext& c = e.lookup;
  CompoundReading none;
  // "malpli" is never taken as the head of a compound.
  if (head == u"malpli") return none;

  u16 tj;
  int16_t tc = QuickLookup(c, tail, tj);
  // The tail is resolved in this order: quick lookup, affix lookup, an "-e" adverb from an "-a"
  // adjective with "に", then a finite verb form through its infinitive.
  if (tc == -1) tc = AffixLookup(c, tail, tj);
  if (tc == -1 && EndsWith(tail, u"e")) {
    u16 j;
    if (MajorOfClass(ExactLookup(c, DropLast(tail, 1) + u"a", j)) == major_class::kAdjective && !j.empty()) {
      tj = j + u"に";
      tc = word_class::kAdverb;
    }
  }
  if (tc == -1 && tail.size() > 2) {
    const VerbEnding v = VerbEndingOf(tail);
    if (v.code != kNoEnding) {
      u16 j;
      int16_t r = ExactLookup(c, v.infinitive, j);
      if (r == -1) r = AffixLookup(c, v.infinitive, j);
      if (r == word_class::kVerb) {
        tc = word_class::kVerb;
        tj = j;
      }
    }
  }
  if (tc == -1) return none;
  const int16_t major = MajorOfClass(tc);
  // Tails that are prepositions, conjunctions or pronouns do not form compounds.
  if (major == major_class::kPreposition || major == major_class::kConjunction || major == major_class::kPronoun)
    return none;
  if (tc == word_class::kVerb) DropLeadingParticle(tj);

  u16 hj;
  int16_t hc = -1;
  const bool tailAdverb = EndsWith(tail, u"e");
  // A head ending in "j" or "n" is tried as a noun with "o" added, except "sen" and "sin", which
  // are fixed.
  if (EndsWith(head, u"j") || EndsWith(head, u"n")) {
    if (head == u"sen") {
      hj = u"無";
      hc = word_class::kPreposition;
    } else if (head == u"sin") {
      hj = u"自分";
      hc = word_class::kPreposition;
    } else {
      hc = QuickLookup(c, u16(head) + u"o", hj);
    }
  } else if (head == u"de") {
    hj = u"から";
    hc = word_class::kPreposition;
  }
  if (hc == -1) {
    hc = QuickLookup(c, head, hj);
    if (hc == -1 && !EndsWith(head, u"o")) {
      // The missing vowel is guessed from the tail: "-e" tails try "a" first, others try "o"
      // first. For "bel", "bela" is tried before "belo".
      const u16view first = tailAdverb ? u16view(u"a") : u16view(u"o");
      const u16view second = tailAdverb ? u16view(u"o") : u16view(u"a");
      hc = QuickLookup(c, u16(head) + u16(first), hj);
      if (hc == -1) hc = QuickLookup(c, u16(head) + u16(second), hj);
    }
  }
  if (hc == -1) return none;

  if (StartsWith(tj, u"を")) tj.erase(0, 1);
  if (tc == word_class::kParticipialClause) RealizeJapanese(e.tables, tj);
  // A verb or adjective tail carrying a verb ending loses its trailing "%3" and makes the whole
  // compound a verb.
  if ((tc == word_class::kOtherAdjective || tc == word_class::kVerb) &&
      (VerbEndingOf(tail).code != kNoEnding || EndsWith(tail, u"i"))) {
    if (EndsWith(tj, u"%3")) tj = DropLast(tj, 2);
    tc = word_class::kVerb;
  }
  CompoundReading result;
  result.wordClass = tc;
  // The entry is the head's Japanese, "+", then the tail's Japanese, followed by the two-digit
  // class.
  result.entry = hj + u"+" + tj + TwoDigitClass(tc);
  return result;
}

CompoundReading SplitCompound(EsperantoContext& e, u16view w) {
  const int n = static_cast<int>(w.size());
  CompoundReading none;
  // Only words of 7 to 19 characters are split. The last two characters are left out of the
  // letter-kind pattern.
  if (n < 7 || n > 19) return none;

  // Letter kinds over characters 1..n-2: 0 vowel, 1 consonant, 2 the mark
  // "^", 3 a "u" carrying "~".
  u16 pattern;
  for (int i = 0; i < n - 2; ++i) {
    const char16_t ch = w[static_cast<size_t>(i)];
    if (ch == u'^') {
      pattern += u'2';
    } else if (ch == u'u') {
      pattern += w[static_cast<size_t>(i + 1)] == u'~' ? u'3' : u'0';
    } else if (ch == u'a' || ch == u'i' || ch == u'e' || ch == u'o') {
      pattern += u'0';
    } else {
      pattern += u'1';
    }
  }
  // 1-based character p of w.
  auto at = [&](int p) { return p >= 1 && p <= n ? w[static_cast<size_t>(p - 1)] : u'\0'; };

  std::vector<bool> used(static_cast<size_t>(n + 1), false);
  CompoundReading found;
  int lastTried = -1;
  // Tries the split after character p; true when it was accepted.
  auto trySplit = [&](int p) {
    if (p < 1 || p >= n) return false;
    used[static_cast<size_t>(p)] = true;
    // The occurrence searches return the same position for several values of j. lastTried avoids
    // repeating a join just tried, and used lets the final sweep skip tried positions.
    if (p == lastTried) return false;
    lastTried = p;
    found = JoinCompoundParts(e, w.substr(0, static_cast<size_t>(p)), w.substr(static_cast<size_t>(p)));
    return found.wordClass >= 0;
  };
  // 1-based position of the first occurrence of `kinds` at or after j.
  auto occurrence = [&](u16view kinds, int j) {
    const size_t q = pattern.find(kinds, static_cast<size_t>(j - 1));
    return q == u16::npos ? -1 : static_cast<int>(q) + 1;
  };

  // A linking "o".
  for (int p = 2; p <= n - 2; ++p)
    if (at(p) == u'o' && trySplit(p)) return found;
  // Consonant clusters.
  for (int j = 2; j <= n - 2; ++j) {
    // For "110" and "1120", the split comes after the first consonant of the cluster. For "1210",
    // it comes after the consonant and its "^".
    int q = occurrence(u"110", j);
    if (q > 0 && trySplit(q)) return found;
    q = occurrence(u"1120", j);
    if (q > 0 && trySplit(q)) return found;
    q = occurrence(u"1210", j);
    if (q > 0 && trySplit(q + 1)) return found;
  }
  // Single consonants.
  for (int j = 2; j <= n - 2; ++j) {
    // For "101", the split comes after the vowel, before the next consonant. For "1201", it comes
    // after the vowel, unless that vowel is "o".
    int q = occurrence(u"101", j);
    if (q > 0 && trySplit(q + 1)) return found;
    q = occurrence(u"1201", j);
    if (q > 0 && at(q + 2) != u'o' && trySplit(q + 2)) return found;
  }
  // Any other position.
  for (int p = 2; p <= n - 3; ++p) {
    if (used[static_cast<size_t>(p)] || at(p + 1) == u'^' || at(p) == u'o') continue;
    if (trySplit(p)) return found;
  }

  // A verb root with -e: an adverb made from the verb.
  if (EndsWith(w, u"e")) {
    u16 j;
    // If the word with "-e" swapped for "-i" is found with class 30, its "%5" form becomes an
    // adverb entry with class "60".
    if (ExactLookup(e.lookup, DropLast(w, 1) + u"i", j) == 30) {
      j += u"%5";
      RealizeJapanese(e.tables, j);
      DropLeadingParticle(j);
      found.wordClass = word_class::kAdverb;
      found.entry = j + u"60";
      return found;
    }
  }
  return none;
}

// --- Words and tokens -------------------------------------------------------------

void AnalyseEsperantoWord(EsperantoContext& e, u16view w, int16_t t) {
  const u16 lower = ToLowerAscii(w);
  const size_t n = w.size();
  u16 h(w);
  int16_t ending = kNoEnding;

  if (Look(e, w, t)) return;
  if (BeforeLowerA(w) && Look(e, lower, t)) return;

  // Plural and accusative.
  size_t k = 0;
  // "ojn" and "ajn" strip two letters, while "oj", "aj", "on" and "an" strip one. Only tokens
  // longer than two letters are considered.
  if (n > 2) {
    if (EndsWith(lower, u"ojn") || EndsWith(lower, u"ajn")) {
      k = 2;
    } else if (EndsWith(lower, u"oj") || EndsWith(lower, u"aj") || EndsWith(lower, u"on") || EndsWith(lower, u"an")) {
      k = 1;
    }
  }
  if (k > 0) {
    h = DropLast(w, static_cast<int>(k));
    if (Look(e, h, t)) return;
    if (BeforeLowerA(w) && Look(e, ToLowerAscii(h), t)) return;
  }

  // Finite verb endings.
  if (n > 2 && k == 0) {
    int strip = 0;
    for (const FiniteEnding& f : kFiniteEndings) {
      if (EndsWith(lower, f.ending)) {
        ending = f.code;
        strip = 2;
        break;
      }
    }
    if (strip == 0 && EndsWith(w, u"u")) {
      ending = kVolitive;
      strip = 1;
    }
    if (strip > 0) {
      h = ToLowerAscii(DropLast(w, strip)) + u"i";
      if (Look(e, h, t, kAsFound, ending)) return;
    }
  }

  // Adverbial participles and -e.
  if (EndsWith(lower, u"ante") || EndsWith(lower, u"inte") || EndsWith(lower, u"onte")) {
    // "legante" drops four letters to give "legi", and "legite" drops three, both as adverbial
    // participles.
    if (Look(e, DropLast(h, 4) + u"i", t, kAsFound, kAdverbialParticiple)) return;
  } else if (EndsWith(lower, u"ate") || EndsWith(lower, u"ite") || EndsWith(lower, u"ote")) {
    if (Look(e, DropLast(h, 3) + u"i", t, kAsFound, kAdverbialParticiple)) return;
  } else if (EndsWith(h, u"e")) {
    // A plain "-e" is tried first as a verb's adverbial participle, then as an adverb from the
    // "-a" adjective.
    if (Look(e, DropLast(h, 1) + u"i", t, kAsFound, kAdverbialParticiple)) return;
    if (Look(e, DropLast(h, 1) + u"a", t, kAdverbFromAdjective)) return;
  }

  // Action nouns in -ado.
  if (EndsWith(lower, u"ado") || EndsWith(lower, u"adon")) {
    // The action noun keeps its root's original case and is marked with the action-noun particle.
    const int len = EndsWith(lower, u"ado") ? 3 : 4;
    if (Look(e, DropLast(w, len) + u"i", t, kAsFound, kNoEnding, kActionNounParticle)) return;
  }

  // By the last letter of the working form.
  const u16 hLower = ToLowerAscii(h);
  if (EndsWith(hLower, u"i")) {
    AnalyseAffixes(e, h, t, kAsFound, ending);
  } else if (EndsWith(hLower, u"o")) {
    // An "-o" word is tried as a noun from the "-a" adjective, then as an infinitive of the "-i"
    // verb, then by affixes.
    if (Look(e, DropLast(h, 1) + u"a", t, kNounFromAdjective)) return;
    if (Look(e, DropLast(h, 1) + u"i", t, kAsFound, kInfinitive)) return;
    AnalyseAffixes(e, h, t, kAsFound, kNoEnding);
  } else if (EndsWith(hLower, u"a")) {
    // ending is reset so that a finite code found earlier cannot carry over to an adjective.
    ending = kNoEnding;
    if (h.size() > 2) {
      for (const FiniteEnding& p : kParticiples) {
        if (!EndsWith(hLower, p.ending)) continue;
        ending = p.code;
        const u16 infinitive = DropLast(h, static_cast<int>(p.ending.size())) + u"i";
        if (!Look(e, infinitive, t, kAsFound, ending)) AnalyseAffixes(e, infinitive, t, kAsFound, ending);
        break;
      }
    }
    // The noun of the same root may leave a second reading.
    if (!Look(e, DropLast(h, 1) + u"o", t, kFromNoun)) AnalyseAffixes(e, h, t, kAsFound, ending);
  }
  if (Covered(e.s, t)) return;

  // Affixes are tried once more on the word as written, keeping any ending code found above.
  AnalyseAffixes(e, w, t, kAsFound, ending);
  if (Covered(e.s, t)) return;

  // A direction accusative of an adverb.
  if (h.size() > 4 && EndsWith(lower, u"en") && Look(e, DropLast(w, 1), t)) return;

  // As a last form, an "-e" word is tried as an adverb from the adjective, then as a noun root.
  if (n > 2 && EndsWith(h, u"e")) {
    if (Look(e, DropLast(w, 1) + u"a", t, kAdverbFromAdjective)) return;
    Look(e, DropLast(w, 1) + u"o", t, kFromNoun);
  }
}

void AnalyseEsperantoToken(EsperantoContext& e, int16_t t) {
  Session& s = e.s;
  LookupContext& c = e.lookup;
  u16 w = s.SourceTokens[t];
  while (Contains(w, u"....")) ReplaceFirst(w, u"....", u"...");
  const auto next = T16(t + 1);

  // A capitalised word: names and phrases as written come first.
  if (!w.empty() && IsUpperAscii(w[0]) && c.DictionaryOpen(kBasicDictionary)) {
    c.RedirectWord.clear();
    LookupPhrase(c, kBasicDictionary, w, t);
  }

  // The forms of "esti" need no dictionary.
  static constexpr FiniteEnding kCopula[] = {{u"esti", kInfinitive}, {u"estas", kPresent},     {u"estis", kPast},
                                             {u"estos", kFuture},    {u"estus", kConditional}, {u"estu", kVolitive}};
  const u16 lower = ToLowerAscii(w);
  bool copula = false;
  // Only an exact lower-case match with a form of "esti" is added this way, with its ending code;
  // every other token goes to AnalyseEsperantoWord.
  for (const FiniteEnding& f : kCopula) {
    if (lower != f.ending) continue;
    WordCodes codes;
    codes.ending = f.code;
    AddWord(c, kMadeBySystem, t, next, u"であr31", u"", codes);
    copula = true;
  }
  if (!copula) AnalyseEsperantoWord(e, w, t);

  // A u-breve written as a plain "u" after "a" or "e".
  if (!Covered(s, t) && !Contains(w, e.UBreveNotation)) {
    const u16 mark = e.UBreveNotation.substr(e.UBreveNotation.size() - 1);
    for (const u16view pair : {u16view(u"au"), u16view(u"eu")}) {
      if (Covered(s, t)) break;
      const size_t p = w.find(pair);
      if (p == u16::npos) continue;
      const u16 form = InsertAt(w, static_cast<int>(p + 3), mark);
      AnalyseEsperantoWord(e, form, t);
      if (Covered(s, t)) s.SourceTokens[t] = form;
    }
  }
  if (Covered(s, t)) return;

  const size_t hyphen = w.find(u'-');
  if (hyphen != u16::npos && hyphen > 0) {
    const u16view after = u16view(w).substr(hyphen);
    // A digit followed by "-a" or "-an" is an ordinal: "3-a" becomes "3番目" with class 55.
    // Hyphenated tokens always stop here, compound lookup or not.
    if ((after == u"-a" || after == u"-an") && IsDigitAscii(w[hyphen - 1]))
      AddWord(c, kMadeBySystem, t, next, w.substr(0, hyphen) + u"番目55", u"");
    if (!Covered(s, t)) CompoundLookup(c, w, t, u"-");
    return;
  }

  if (Contains(w, u"/") && !Contains(w, u"//")) CompoundLookup(c, w, t, u"/");
  if (Covered(s, t)) return;

  // A token counts as a name if it is not first and either starts with a character ordered at or
  // before 'Z' or follows a title from kTitles. Names are never split as compounds.
  const bool name =
      t != 0 && ((!w.empty() && w[0] <= u'Z') || ListedWordPosition(kTitles, ToLowerAscii(s.SourceTokens[t - 1])) > 0);
  if (!name && !Contains(w, u"/") && !Contains(w, u"-")) {
    const CompoundReading compound = SplitCompound(e, w);
    if (compound.wordClass >= 0) {
      WordCodes codes;
      if (compound.wordClass == word_class::kVerb) {
        const int16_t code = VerbEndingOf(w).code;
        // A compound verb takes its ending code from the whole word, but an infinitive gets no
        // ending code.
        codes.ending = code == kInfinitive ? int16_t{kNoEnding} : code;
      }
      AddWord(c, kMadeBySystem, t, next, compound.entry, u"", codes);
      return;
    }
  }
  // A mixed-case word that reached this point is looked up once more in lower case.
  if (w.size() > 1 && lower != w) {
    u16 japanese;
    const int16_t cls = QuickLookup(c, lower, japanese);
    if (cls >= 0) AddWord(c, kMadeBySystem, t, next, japanese + TwoDigitClass(cls), u"");
  }
  // A guessed entry with the guessed ending code is added only when nothing else covered the
  // token.
  if (!Covered(s, t)) {
    const GuessedReading guess = GuessEsperantoWord(w);
    WordCodes codes;
    codes.ending = guess.endingCode;
    AddWord(c, kMadeBySystem, t, next, guess.entry, u"", codes);
  }
}

}  // namespace kotobi

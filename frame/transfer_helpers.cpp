/*
 * Helpers for the transfer passes over a Session's word table, where each slot covers tokens
 * WordFirst up to WordEnd and slots sharing a first token are alternatives. The queries find
 * neighbours and alternatives by comparing spans. The edits rewrite a slot's Japanese, move it
 * into the clause's lead or trail text, or fold the slot into the next one with MergeWithNext.
 * Every deletion goes through Remove, whose answer tells loops when a slot really went.
 */
#include "frame/transfer_helpers.h"

#include "frame/cp932.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/particles.h"

namespace kotobi {

namespace {

constexpr u16view kNegation = output_code::kNegation;

// Deletes slot w when DeleteWord will; tells whether it did, so that loops
// built on deletions always move on.
bool Remove(Session& s, int16_t w) {
  // The test is made before the call, against TableEnd when it is set or else RangeEnd. A slot
  // that DeleteWord keeps therefore reports false, and the caller's index still advances.
  const int16_t end = s.TableEnd != 0 ? s.TableEnd : s.RangeEnd;
  const bool can = s.RangeEnd != 0 && w >= 0 && w <= end && w <= kLastWordSlot;
  DeleteWord(s, w);
  return can;
}

bool SameSpan(const Session& s, int w, int v) {
  return s.Words[w].WordFirst == s.Words[v].WordFirst && s.Words[w].WordEnd == s.Words[v].WordEnd;
}

void EmptyTokens(Session& s, int16_t w) {
  const Word& word = s.Words[w];
  for (int t = word.WordFirst; t < word.WordEnd; ++t) s.SourceTokens[t].clear();
}

// The alternatives of w (slots sharing its first token) in the order both
// alternative searches visit them: back from w-1, then forward from w+1
// while below LastWord. `backward` tells the caller which side a slot is on.
template <class Visit>
int16_t ScanAlternatives(const Session& s, int16_t w, Visit visit) {
  // Each scan stops at the first slot with another first token, so only alternatives lying next to
  // w are found. The forward scan stays below LastWord.
  if (w < 0) return -1;
  const int16_t first = s.Words[w].WordFirst;
  for (int i = w - 1; i >= 0 && s.Words[i].WordFirst == first; --i)
    if (visit(i, true)) return static_cast<int16_t>(i);
  for (int i = w + 1; i < s.LastWord && s.Words[i].WordFirst == first; ++i)
    if (visit(i, false)) return static_cast<int16_t>(i);
  return -1;
}

}  // namespace

// --- Clause helpers ---------------------------------------------------------

void MoveToLeadText(Session& s, int16_t w) {
  if (w < 0) return;
  EmptyTokens(s, w);
  u16& j = s.Words[w].WordJapanese;
  s.clause.ClauseLeadText.append(j);
  j.clear();
  MergeWithNext(s, w, false, true);
}

void MoveToTrailText(Session& s, int16_t w) {
  if (w < 0) return;
  EmptyTokens(s, w);
  Word& last = s.Words[s.RangeEnd];
  // When the range's last slot has a one-character text, its Japanese goes to the trail first. w's
  // Japanese is then put in front, giving w's text, the earlier trail, then the last slot's text.
  if (WordText(s, s.RangeEnd).size() == 1 && !last.WordJapanese.empty()) {
    s.clause.ClauseTrailText.append(last.WordJapanese);
    last.WordJapanese.clear();
  }
  u16& j = s.Words[w].WordJapanese;
  s.clause.ClauseTrailText.insert(0, j);
  j.clear();
  MergeWithNext(s, w, false, true);
}

void AttributiveParticle(Session& s, int16_t w) {
  Word& word = s.Words[w];
  if (word.WordClass == word_class::kNoAdjective) {
    word.WordJapanese.append(u"の");
  } else if (word.WordClass == word_class::kNaAdjective) {
    word.WordJapanese.append(u"な");
  }
}

void AttachAttribute(Session& s, int16_t w) {
  if (w < 0) return;
  AttributiveParticle(s, w);
  MergeWithNext(s, w, false, true);
}

void ChainRange(Session& s) {
  s.clause.CommaCount = 0;
  bool inconsistent = false;
  // The slots examined are the ones in the range when the pass starts; each
  // deletion pulls the rest down by one, so the bound moves down with them.
  int last = s.RangeEnd - 1;
  // The slot at RangeEnd itself is never examined, since last starts one below it.
  for (int v = s.RangeStart; v <= last; ++v) {
    if (v > s.RangeStart) {
      const Word& prev = s.Words[v - 1];
      const Word& cur = s.Words[v];
      if (prev.WordEnd != cur.WordFirst) {
        // When v neither follows v-1 nor lies within it, the table is only marked inconsistent.
        // Otherwise v lies inside v-1 and is removed; for example, v-1 with WordFirst 3 and
        // WordEnd 6, and v with 4 and 5.
        if (cur.WordFirst < prev.WordFirst || prev.WordEnd < cur.WordEnd) {
          inconsistent = true;
        } else if (Remove(s, static_cast<int16_t>(v))) {
          // A leftover reading inside the span of v-1. Slot v-1 has been
          // counted already; the slot that moved into v is examined next.
          --v;
          --last;
          continue;
        }
      }
    }
    if (FirstTokenOf(s, static_cast<int16_t>(v)) == u",") ++s.clause.CommaCount;
  }
  if (inconsistent) s.Label(u"* TBL error ");
}

void PreferSpecialised(Session& s) {
  for (int i = s.RangeStart; i <= s.RangeEnd && i <= kLastWordSlot; ++i) {
    // Each slot with WordSource 1 removes earlier range slots of its own span that have WordSource
    // 0 and no entry. The removed slot must have the same class, or both slots must be nouns.
    if (s.Words[i].WordSource != 1) continue;
    for (int v = i - 1; v >= s.RangeStart && v >= 0; --v) {
      const Word& specialised = s.Words[i];
      const Word& basic = s.Words[v];
      if (!SameSpan(s, i, v) || basic.WordSource != 0 || !basic.WordEntry.empty()) continue;
      const bool sameClass = basic.WordClass == specialised.WordClass;
      const bool bothNouns =
          specialised.WordClass / 10 == major_class::kNoun && basic.WordClass / 10 == major_class::kNoun;
      if (!sameClass && !bothNouns) continue;
      if (Remove(s, static_cast<int16_t>(v))) --i;  // the specialised word moved down
    }
  }
}

// --- Word queries -----------------------------------------------------------

bool VerbHasFlag(const Session& s, int16_t w, int16_t bits) {
  return MajorClassOf(s, w) == major_class::kVerb && (s.Words[w].WordFlags & bits) != 0;
}

bool SameSpanTagged(const Session& s, int16_t w, int16_t v) {
  return SameSpan(s, w, v) && !s.Words[w].WordEntry.empty();
}

int16_t WordTextInRange(const Session& s, u16view text, int16_t from, int16_t to) {
  // All slots up to LastWord are searched, not only the range. 'look after' starting at token 4
  // has two parts and reaches 6, which must lie in from..to.
  for (int i = 0; i <= s.LastWord && i <= kLastWordSlot; ++i) {
    const u16 t = WordText(s, static_cast<int16_t>(i));
    if (t != text) continue;
    const int reach = s.Words[i].WordFirst + CountParts(t);
    if (reach >= from && reach <= to) return 1;
  }
  return 0;
}

int16_t PreviousWordWithText(const Session& s, int16_t w, u16view text) {
  // Slots that do not start before w's first token are passed over. The first slot that does is
  // tested and ends the scan.
  if (w < 0) return -1;
  const int16_t first = s.Words[w].WordFirst;
  for (int i = w - 1; i >= 0; --i) {
    const Word& v = s.Words[i];
    if (v.WordEnd == first && WordTextShort(s, static_cast<int16_t>(i)) == text)
      return static_cast<int16_t>(i);
    if (v.WordFirst < first) break;  // the one slot looked at before w's token
  }
  return -1;
}

int16_t PreviousWordWithClass(const Session& s, int16_t w, int16_t cls) {
  // Slots that end past w's first token are skipped, and one ending before it stops the scan.
  // kNone accepts the classes 0 to 9.
  if (w < 0) return -1;
  const int16_t first = s.Words[w].WordFirst;
  for (int i = w - 1; i >= 0; --i) {
    const Word& v = s.Words[i];
    if (v.WordEnd < first) break;
    if (v.WordEnd != first) continue;
    if (cls == word_class::kNone ? (v.WordClass >= 0 && v.WordClass <= 9) : v.WordClass == cls)
      return static_cast<int16_t>(i);
  }
  return -1;
}

int16_t AlternativeWithClass(const Session& s, int16_t w, int16_t cls) {
  // For a round cls other than kPronoun and kVerb, an alternative after w with the same tens digit
  // also matches. Before w, only the exact class matches.
  const bool byMajor = cls % 10 == 0 && cls != word_class::kPronoun && cls != word_class::kVerb;
  return ScanAlternatives(s, w, [&](int i, bool backward) {
    const int16_t c = s.Words[i].WordClass;
    if (c == cls) return true;
    return !backward && byMajor && c / 10 == cls / 10;
  });
}

int16_t LinkedAlternative(const Session& s, int16_t w, char16_t digit) {
  if (w < 0) return -1;
  const u16& own = s.Words[w].WordEntry;
  // When own ends in 'k05', the key is 'k'. The partner is the first alternative found whose entry
  // ends in '5' and has 'k' three characters from the end; the middle character is not compared.
  const u16 link{u'0', digit};
  // The partner is told by the character before the link; an entry too
  // short to have one has no partner.
  if (!EndsWith(own, link) || own.size() < 3) return -1;
  const char16_t key = own[own.size() - 3];
  return ScanAlternatives(s, w, [&](int i, bool) {
    const u16& e = s.Words[i].WordEntry;
    return e.size() >= 3 && e.back() == digit && e[e.size() - 3] == key;
  });
}

int16_t SpanRelation(const Session& s, int16_t w, int16_t v) {
  // Taking spans as WordFirst..WordEnd: w 2..5 with v 2..5 gives 0, with v 3..5 or 2..4 gives 1,
  // and with v 2..7 gives 2.
  if (w < 0 || v < 0) return 2;
  const Word& a = s.Words[w];
  const Word& b = s.Words[v];
  if (a.WordFirst == b.WordFirst && a.WordEnd == b.WordEnd) return 0;
  if (a.WordFirst == b.WordFirst && b.WordEnd < a.WordEnd) return 1;
  if (a.WordFirst < b.WordFirst && a.WordEnd >= b.WordEnd) return 1;
  return 2;
}

int16_t LastPercentPosition(const Session& s, int16_t w) {
  const u16& j = s.Words[w].WordJapanese;
  // Counted from 1: in 'ab%7' the '%' is at 3, and a text without one gives 0.
  const size_t p = j.rfind(u'%');
  return p == u16::npos ? int16_t{0} : static_cast<int16_t>(p + 1);
}

bool JapaneseNotEndingWith(const Session& s, int16_t w, u16view text) {
  return !EndsWith(s.Words[w].WordJapanese, text);
}

u16 JapaneseWithoutLast(const Session& s, int16_t w, int n) {
  return DropLastChars(s.Words[w].WordJapanese, n);
}

// --- Word edits -------------------------------------------------------------

void ChooseSlashAlternative(Session& s, int16_t w, bool second) {
  u16& j = s.Words[w].WordJapanese;
  const size_t p = j.find(u'/');
  if (p == u16::npos) return;
  j = second ? j.substr(p + 1) : j.substr(0, p);
}

void ChooseBarReading(Session& s, int16_t w, bool second) {
  Word& word = s.Words[w];
  const size_t p = word.WordJapanese.find(u'｜');
  if (p == u16::npos) return;
  if (second) {
    word.WordJapanese = word.WordJapanese.substr(p + 1);
    word.WordClass = word_class::kPreposition;
  } else {
    word.WordJapanese = word.WordJapanese.substr(0, p);
    word.WordClass = word_class::kSubordinator;
  }
}

void AbsorbNextByInsertion(Session& s, int16_t w) {
  if (w < 0) return;
  Word& next = s.Words[w + 1];
  // A next slot whose WordFlags is exactly 4 is left alone. Otherwise its Japanese moves into w's
  // text through InsertParticle before the merge.
  if (next.WordFlags == 4) return;
  InsertParticle(s.Words[w].WordJapanese, next.WordJapanese);
  next.WordJapanese.clear();
  MergeWithNext(s, w, false, false);
}

void EmbedIntoNext(Session& s, int16_t w) {
  if (w < 0) return;
  u16& own = s.Words[w].WordJapanese;
  u16& next = s.Words[w + 1].WordJapanese;
  // Own 'X' and next 'Y' give '!X!Y'. When next starts with a particle, the wrapped text goes
  // after next's first character instead.
  const u16 wrapped = u"!" + own + u"!";
  if (StartsWithParticle(next)) {
    next.insert(1, wrapped);
  } else {
    next.insert(0, wrapped);
  }
  own.clear();
  MergeWithNext(s, w, false, true);
}

void DeleteAlternatives(Session& s, int16_t w) {
  if (w < 0) return;
  // A removal leaves i in place, because the next slot moves into it. Behind w, each removal moves
  // w down one. Both loops move on once Remove reports that nothing was deleted.
  for (int i = w + 1; i <= s.RangeEnd;) {
    if (SameSpan(s, w, i) && Remove(s, static_cast<int16_t>(i))) continue;
    ++i;
  }
  while (w > 0 && SameSpan(s, w - 1, w) && Remove(s, static_cast<int16_t>(w - 1))) --w;
}

int16_t CheckNeighbourConditions(Session& s, int16_t w) {
  if (w < 0) return 0;
  u16 tag = s.Words[w].WordEntry;
  // The entry's end is read as three-character items from the back: two class digits, or a digit
  // and 'x' for a whole major class, then '+' for a following slot or '-' for a preceding one.
  // '12+3x-' asks for a major class 3 slot ending where w starts and a class 12 slot starting
  // where w ends.
  bool plusOpen = Contains(tag, u"+");
  bool minusOpen = Contains(tag, u"-");
  if (!plusOpen && !minusOpen) return 0;

  const int16_t first = s.Words[w].WordFirst;
  const int16_t end = s.Words[w].WordEnd;
  while (ByteLength(tag) > 2 && (plusOpen || minusOpen)) {
    if (tag.size() < 3) break;  // what is left is no item
    const u16 item = tag.substr(tag.size() - 3);
    tag.resize(tag.size() - 3);

    int cls = word_class::kNone;
    int major = -1;  // -1: the item names one class only
    if (!IsDigitAscii(item[0])) break;
    if (item[1] == u'x') {
      major = item[0] - u'0';
      cls = major * 10;
    } else if (IsDigitAscii(item[1])) {
      cls = (item[0] - u'0') * 10 + (item[1] - u'0');
    } else {
      break;
    }

    if (item[2] == u'+') {
      // Items of one sign are alternatives: once one is met, the rest of that sign are skipped.
      if (!plusOpen) continue;
      const int16_t start = NextWord(s, w);
      // A start of 0 means there is no following slot. A matched follower gets '&' put before its
      // entry.
      for (int i = start; start != 0 && i <= s.LastWord && s.Words[i].WordFirst == end; ++i) {
        Word& cand = s.Words[i];
        bool ok = cand.WordClass == cls || (major >= 0 && cand.WordClass / 10 == major);
        if (!ok && major == 1 &&
            (cand.WordClass / 10 == major_class::kAdjective || cand.WordClass == word_class::kBlank)) {
          // An adjective or determiner standing between w and the noun.
          const int16_t after = NextWord(s, static_cast<int16_t>(i));
          ok = after != 0 && s.Words[after].WordClass == cls;
        }
        if (ok) {
          cand.WordEntry.insert(0, u"&");
          plusOpen = false;
          break;
        }
      }
    } else if (item[2] == u'-') {
      if (!minusOpen) continue;
      for (int i = PreviousWord(s, w); i >= 0 && s.Words[i].WordEnd == first; --i) {
        const int16_t c = s.Words[i].WordClass;
        if (c == cls || (major >= 0 && c / 10 == major)) {
          minusOpen = false;
          break;
        }
      }
    } else {
      break;
    }
  }

  // A condition still open removes w only when CoverOfWord is at least 2. A return of 1 tells the
  // caller the slot went.
  if (CoverOfWord(s, w) >= 2 && (plusOpen || minusOpen) && Remove(s, w)) return 1;
  return 0;
}

void ApplyNegation(Session& s, int16_t w) {
  if (!IsVerbClass(s, w)) return;

  // 1. A negation mark inside the verb's own text negates what follows it.
  {
    u16& j = s.Words[w].WordJapanese;
    // Only the text after the first mark is rewritten, and the mark is dropped only when a rule
    // applied. '%2なさい' is five characters and is replaced by '%7ないでください'.
    const size_t mark = j.find(kNegation);
    if (mark != u16::npos) {
      u16 after = j.substr(mark + kNegation.size());
      bool applied = ReplaceFirst(after, output_code::kPlainPresent, output_code::kNegativePresent);
      applied = ReplaceFirst(after, output_code::kPlainPast, u"%7なかった") || applied;
      if (EndsWith(after, u"%2なさい")) {
        after = DropLast(after, 5) + u"%7ないでください";
        applied = true;
      }
      if (applied) j = j.substr(0, mark) + after;
    }
  }

  // 2. A negation mark on a neighbour.
  const int16_t n = static_cast<int16_t>(
      MajorClassOf(s, static_cast<int16_t>(w + 1)) == major_class::kVerb ? w + 2 : w + 1);
  int16_t target = w;
  bool marked = false;
  // n skips one verb after w. A mark on n or on w-1 is stripped and negates the verb, or the
  // infinitive after n when n carried the mark. Step 1's mark does not count here.
  if (Contains(s.Words[n].WordJapanese, kNegation)) {
    s.Words[n].WordJapanese = RemoveNegationMarks(s.Words[n].WordJapanese);
    marked = true;
    if (s.Words[n + 1].WordClass == word_class::kInfinitive) target = static_cast<int16_t>(n + 1);
  }
  if (w > 0 && Contains(s.Words[w - 1].WordJapanese, kNegation)) {
    s.Words[w - 1].WordJapanese = RemoveNegationMarks(s.Words[w - 1].WordJapanese);
    marked = true;
  }
  if (!marked) return;

  // 3. Each rule starts from the text as it is now; a later match wins.
  const u16 text = s.Words[target].WordJapanese;
  bool matched = false;
  u16 result;
  auto take = [&](u16 r) {
    result = std::move(r);
    matched = true;
  };
  // Each rule tests the saved text, so the last match wins. '%3こと', four characters, becomes
  // '%7ないこと'. 'できた' counts as matched though unchanged, so it gets no {否定}.
  if (EndsWith(text, u"あった")) take(DropLast(text, 3) + u"なかった");
  if (u16 r = text; ReplaceFirst(r, output_code::kPlainPresent, output_code::kNegativePresent)) take(r);
  if (u16 r = text; ReplaceFirst(r, output_code::kPlainPast, u"%7なかった")) take(r);
  if (EndsWith(text, u"できる")) take(DropLast(text, 3) + u"できない");
  if (EndsWith(text, u"できた")) take(text);
  if (EndsWith(text, u"%3こと")) take(DropLast(text, 4) + u"%7ないこと");

  // 4. Nothing could be negated in place: the text carries the mark.
  s.Words[target].WordJapanese = matched ? result : text + u"{否定}";
}

}  // namespace kotobi

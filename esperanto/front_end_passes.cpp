/*
 * Prunes and reshapes the word table after lookup; RunEsperantoPasses calls SettlePartsOfSpeech,
 * ChooseAmongReadings, CheckEntryConditions and AbsorbArticles in that order and sets the sentence
 * kind between the second and third. Each slot is one reading covering tokens WordFirst up to
 * WordEnd, and readings of the same span sit in adjacent slots, a run. Passes drop losing readings
 * through Remove, which reports whether LastWord shrank. A loop that deletes either skips its
 * increment or steps back so that the slot moved into place is examined, and a false from Remove
 * keeps such loops from spinning.
 */
#include "esperanto/front_end_passes.h"

#include "esperanto/esperanto_front_end.h"
#include "frame/editing.h"
#include "frame/transfer_helpers.h"
#include "frame/word_classes.h"

namespace kotobi {

namespace {

int16_t T16(int v) { return static_cast<int16_t>(v); }

// Month names end in these letters ("januaro", "aprilo", "aŭgusto" ...).
constexpr u16view kMonthEndings = u" aro rto ilo ajo nio lio sto bro ";
// Space-delimited lists like this one are searched by ListedIn, which treats any position above
// zero as found.
constexpr u16view kCopulaForms = u" esti estas estis estos ";

const Word& At(const Session& s, int i) { return s.Words[i]; }

// A negative index, as PreviousWord or NextWord may return, gives false, and so does an empty b.
bool SameSpan(const Session& s, int a, int b) {
  return a >= 0 && b >= 0 && At(s, a).WordFirst == At(s, b).WordFirst && At(s, a).WordEnd == At(s, b).WordEnd &&
         !At(s, b).Empty();
}
// WordEnd is exclusive here: a reading with WordFirst 3 and WordEnd 5 covers two tokens.
int SpanLength(const Session& s, int w) { return At(s, w).WordEnd - At(s, w).WordFirst; }
bool CoveredMoreThanOnce(const Session& s, int w) { return CoverOfWord(s, T16(w)) > 1; }
// Both helpers give -1 for a negative index, so results of PreviousWord can be passed straight in.
int16_t Major(const Session& s, int w) { return w < 0 ? int16_t{-1} : MajorClassOf(s, T16(w)); }
int16_t ClassOf(const Session& s, int w) { return w < 0 ? int16_t{-1} : At(s, w).WordClass; }

// Deletes slot w; false when nothing was deleted (so loops always end).
bool Remove(Session& s, int w) {
  // Deletion is judged by comparing LastWord before and after, not by any result from DeleteWord.
  const int16_t before = s.LastWord;
  DeleteWord(s, T16(w));
  return s.LastWord < before;
}

// The last slot of the run of readings from w on with w's span.
int RunEnd(const Session& s, int w) {
  // Only adjacent slots count, and the scan stops at LastWord.
  int r = w;
  while (r + 1 < s.LastWord && SameSpan(s, w, r + 1)) ++r;
  return r;
}

// Keeps slot `keep` of the run w..runEnd and deletes the others.
bool KeepOnlyInRun(Session& s, int w, int runEnd, int keep) {
  bool deleted = false;
  // Deleting from the top down leaves the slots below k, including `keep`, at their indices.
  for (int k = runEnd; k >= w; --k)
    if (k != keep && Remove(s, k)) deleted = true;
  return deleted;
}

// The marked choice: among the readings with w's span, the first whose entry
// holds `mark` is kept and the others go. True when something was deleted.
bool MarkedChoice(Session& s, int w, u16view mark) {
  // E.g. a run w..w+2 with the mark in w+1: w+2 goes first, then w, so the marked reading ends at
  // w.
  const int runEnd = RunEnd(s, w);
  for (int k = w; k <= runEnd; ++k)
    if (Contains(At(s, k).WordEntry, mark)) return KeepOnlyInRun(s, w, runEnd, k);
  return false;
}

// Deletes the slots after w that lie inside its span; `keep` spares some.
template <class Keep>
void DeleteInsideSpan(Session& s, int w, Keep keep) {
  const int16_t first = At(s, w).WordFirst;
  const int16_t end = At(s, w).WordEnd;
  for (int j = w + 1; j < s.LastWord && At(s, j).WordFirst < end;) {
    const Word& v = At(s, j);
    // A removed slot is filled by the next one, so j stays put; readings starting before w's first
    // token are never touched.
    if (v.WordFirst >= first && v.WordEnd <= end && !keep(j) && Remove(s, j)) continue;
    ++j;
  }
}

bool ListedIn(u16view list, u16view text) { return ListedWordPosition(list, text) > 0; }

// --- Settling parts of speech ------------------------------------------------------

// A verb with "X/Y": X after the copula, Y elsewhere.
void ChooseVerbAlternative(Session& s, int i) {
  // E.g. Japanese "A/B" becomes "A" when the previous word, skipping one adverb, is the copula,
  // and "B" otherwise; a verb without a slash is left alone.
  u16& japanese = s.Words[i].WordJapanese;
  const size_t slash = japanese.find(u'/');
  if (At(s, i).WordClass != word_class::kVerb || slash == u16::npos) return;
  int p = PreviousWord(s, T16(i));
  if (p >= 0 && Major(s, p) == major_class::kAdverb) p = PreviousWord(s, T16(p));
  japanese = p >= 0 && ClassOf(s, p) == word_class::kBe ? japanese.substr(0, slash) : japanese.substr(slash + 1);
}

// "10:30": one word "10時30分" of class 14 (52 before a noun).
void ClockTime(Session& s, int i) {
  // Applies only when the token after the number is ":", a number follows, and the hour's Japanese
  // has fewer than three characters.
  if (ClassOf(s, i) != word_class::kNumber || FirstNonBlankToken(s, T16(i + 1)) != u":" ||
      ClassOf(s, i + 2) != word_class::kNumber || At(s, i).WordJapanese.size() >= 3)
    return;
  // The colon slot takes 時 and is merged with the minutes, so "10" ":" "30" becomes "10時30", and 分
  // is appended after.
  s.Words[i + 1].WordJapanese = u"時";
  MergeWithSecondNext(s, T16(i), false, false);
  AppendJapanese(s, T16(i), u"分");
  s.Words[i].WordClass = word_class::kTimeNoun;
  const int16_t next = NextWord(s, T16(i));
  if (next > 0 && Major(s, next) == major_class::kNoun) s.Words[i].WordClass = word_class::kNoAdjective;
}

// "esti" found as a verb becomes the copula; with "ne" after it the two
// are one word.
void Copula(Session& s, int i) {
  if (ClassOf(s, i) != word_class::kVerb || !ListedIn(kCopulaForms, WordText(s, T16(i)))) return;
  s.Words[i].WordClass = word_class::kBe;
  // At slot 0 the copula keeps class kBe; elsewhere it ends as kExistence whether or not a
  // negation followed.
  if (i == 0) return;
  const u16 next = WordText(s, T16(i + 1));
  if (next == u"ne" || next == u"no") {
    MergeWithNext(s, T16(i), false, true);
    const int16_t end = At(s, i).WordEnd;
    // The negation's own one-token readings that end where the merged copula ends are left over by
    // the merge and are removed here.
    for (int j = i + 1; j < s.LastWord && At(s, j).WordFirst < end;) {
      if (At(s, j).WordEnd == end && SpanLength(s, j) == 1 && Remove(s, j)) continue;
      ++j;
    }
  }
  s.Words[i].WordClass = word_class::kExistence;
}

// "X(Y)" in a verb: X before a noun, determiner or adjective, Y otherwise.
void ParenthesisedAlternative(Session& s, int i) {
  u16& japanese = s.Words[i].WordJapanese;
  const size_t open = japanese.find(u'(');
  if (Major(s, i) != major_class::kVerb || !EndsWith(japanese, u")") || open == u16::npos) return;
  u16 x = japanese.substr(0, open);
  // For "AB(CD)" open is 2 and size 6, so y is "CD" and x is "AB".
  const u16 y = japanese.substr(open + 1, japanese.size() - open - 2);
  const int16_t cls = ClassOf(s, i);
  // After a class-80 word an ing-form takes the part in parentheses: x is replaced by y, and the
  // ing-form test below then picks x.
  if (i > s.RangeStart && PreviousWordClass(s, T16(i)) == 80 && cls == word_class::kIngForm) x = y;
  const int16_t after = Major(s, i + 1);
  const int16_t afterNext = NextWord(s, T16(i + 1));
  // The first part is chosen before a nominal, before major classes 8 or 5, for any ing-form, or
  // before major class 6 followed by a word of class kNoun or higher.
  const bool first = IsNominal(s, T16(i + 1)) || after == 8 || after == 5 || cls == word_class::kIngForm ||
                     (after == 6 && afterNext > 0 && ClassOf(s, afterNext) >= word_class::kNoun);
  japanese = first ? x : y;
}

// --- Choosing among readings -------------------------------------------------------

// A specialised reading of the same span and class (or major class) wins.
bool LosesToSpecialised(const Session& s, int i) {
  // Only source-0 readings can lose, and only to a source-1 reading covering the same span.
  if (At(s, i).WordSource != 0) return false;
  for (int j = 0; j < s.LastWord; ++j) {
    if (j == i || At(s, j).WordSource != 1 || !SameSpan(s, i, j)) continue;
    if (ClassOf(s, j) == ClassOf(s, i) || Major(s, j) == Major(s, i)) return true;
  }
  return false;
}

void SpansAndSpecialised(EsperantoContext& e) {
  Session& s = e.s;
  for (int i = 0; i < s.LastWord; ++i) {
    // A multi-token reading removes the readings lying inside it except those whose entry contains
    // "="; specialised readings are then preferred only while e.SpecialisedOpen() holds.
    if (SpanLength(s, i) > 1) DeleteInsideSpan(s, i, [&s](int j) { return Contains(At(s, j).WordEntry, u"="); });
    if (e.SpecialisedOpen() && LosesToSpecialised(s, i) && Remove(s, i)) --i;
  }
}

void MarkedChoices(Session& s) {
  s.Label(u" sakujoA EX");
  // Walks from the top down; deletions can leave i at or past LastWord, so that is rechecked
  // before each step.
  for (int i = s.LastWord - 1; i >= 0; --i) {
    if (i >= s.LastWord || !CoveredMoreThanOnce(s, i)) continue;
    bool deleted = false;
    // The "=" choice goes first, then "<<", and ">>" only where "<<" deleted nothing; neighbour
    // conditions are checked on whatever slot is now at i.
    if (Contains(At(s, i).WordEntry, u"=")) deleted = MarkedChoice(s, i, u"=");
    if (i < s.LastWord) {
      bool angle = MarkedChoice(s, i, u"<<");
      if (!angle) angle = MarkedChoice(s, i, u">>");
      deleted = deleted || angle;
    }
    if (i < s.LastWord) CheckNeighbourConditions(s, T16(i));
    if (deleted) --i;
  }
}

// The reading with "*" in its entry is the one to keep; shorter readings
// of the token that end inside it go with what follows them.
bool StarredReading(Session& s, int i) {
  const int runEnd = RunEnd(s, i);
  int star = -1;
  for (int k = i; k <= runEnd; ++k)
    if (Contains(At(s, k).WordEntry, u"*")) star = k;
  if (star < 0) return false;
  for (int k = i; k <= runEnd; ++k)
    if (k != star) s.Words[k].WordJapanese = u"(DEL)";
  const int16_t first = At(s, i).WordFirst;
  const int16_t end = At(s, i).WordEnd;
  for (int j = runEnd + 1; j < s.LastWord && At(s, j).WordFirst == first;) {
    const int16_t jEnd = At(s, j).WordEnd;
    const int16_t next = NextWord(s, T16(j));
    // A shorter reading of the same start, whose next word still ends inside the starred span, is
    // removed together with every reading that begins where it ends.
    if (jEnd < end && (next <= 0 || At(s, next).WordEnd <= end)) {
      for (int k = s.LastWord - 1; k > j; --k)
        if (At(s, k).WordFirst == jEnd) Remove(s, k);
      if (Remove(s, j)) continue;
    }
    ++j;
  }
  // When the previous slot is a longer reading that starts earlier and covers this one, this slot
  // goes as well.
  if (i > 0 && SpanLength(s, i - 1) > 1 && At(s, i - 1).WordFirst < At(s, i).WordFirst &&
      At(s, i - 1).WordEnd >= At(s, i).WordEnd)
    return Remove(s, i);
  return false;
}

void DeletionsAndMarks(Session& s) {
  for (int i = s.RangeStart; i <= s.RangeEnd && i < s.LastWord; ++i) {
    if (At(s, i).WordEntry == u"(DEL)" && Remove(s, i)) {
      --i;
      continue;
    }
    // Of two readings starting on the same token, one with an empty entry yields to one with an
    // entry unless the yielding reading is a verb.
    if (CoveredMoreThanOnce(s, i) && At(s, i + 1).WordFirst == At(s, i).WordFirst && i + 1 < s.LastWord) {
      const bool own = !At(s, i).WordEntry.empty();
      const bool other = !At(s, i + 1).WordEntry.empty();
      if (!own && other && ClassOf(s, i) != word_class::kVerb && Remove(s, i)) {
        --i;
        continue;
      }
      if (own && !other && ClassOf(s, i + 1) != word_class::kVerb) Remove(s, i + 1);
    }
    if (CoveredMoreThanOnce(s, i) && StarredReading(s, i)) --i;
  }
}

void ClassesAndDegreeWords(Session& s) {
  for (int i = s.RangeStart; i <= s.RangeEnd && i < s.LastWord; ++i) {
    if (At(s, i).WordJapanese == u"(DEL)" && Remove(s, i)) {
      --i;
      continue;
    }
    if (CoveredMoreThanOnce(s, i)) {
      bool ownGone = false;
      for (int j = i + 1; j < s.LastWord && SameSpan(s, i, j);) {
        // Only readings of the same major class and span compete; again a reading with an entry
        // beats one without.
        if (Major(s, j) != Major(s, i)) {
          ++j;
          continue;
        }
        const bool own = !At(s, i).WordEntry.empty();
        const bool other = !At(s, j).WordEntry.empty();
        if (own && !other && Remove(s, j)) continue;
        if (!own && other && Remove(s, i)) {
          ownGone = true;
          break;
        }
        ++j;
      }
      if (ownGone) {
        --i;
        continue;
      }
    }
    const int16_t next = NextWord(s, T16(i));
    // A degree adverb before an adjective or adverb loses the slots between them and is merged
    // with that word.
    if (ClassOf(s, i) == word_class::kDegreeAdverb && next > 0 &&
        (Major(s, next) == major_class::kAdjective || Major(s, next) == major_class::kAdverb)) {
      for (int k = next - 1; k > i; --k) Remove(s, k);
      MergeWithNext(s, T16(i), false, true);
    }
    if (CoveredMoreThanOnce(s, i)) {
      const int runEnd = RunEnd(s, i);
      int marked = -1;
      for (int k = i; k <= runEnd; ++k) {
        const u16& entry = At(s, k).WordEntry;
        // A reading whose entry holds both "-" and "+" wins only as the first or the last of its
        // run; in the middle of a run nothing is removed.
        if (Contains(entry, u"-") && Contains(entry, u"+")) marked = k;
      }
      if (marked == i) {
        KeepOnlyInRun(s, i, runEnd, i);
      } else if (marked == runEnd && marked > i) {
        for (int k = runEnd - 1; k >= i; --k) Remove(s, k);
      }
    }
  }
}

void OverlapsAndPrepositions(Session& s) {
  for (int i = 0; i < s.LastWord; ++i) {
    // A reading whose span reaches past the next slot's end removes the slots up to the next word,
    // when it also covers the last of them.
    if (CoveredMoreThanOnce(s, i) && i + 1 < s.LastWord && At(s, i + 1).WordEnd < At(s, i).WordEnd) {
      const int16_t next = NextWord(s, T16(i));
      if (next > i + 1 && At(s, i).WordEnd >= At(s, next - 1).WordEnd)
        for (int k = next - 1; k > i; --k) Remove(s, k);
    }
    // Two prepositions starting on the same token: the one with an entry stays, and when neither
    // or both have one, both are kept.
    if (i + 1 < s.LastWord && At(s, i).WordFirst == At(s, i + 1).WordFirst &&
        ClassOf(s, i) == word_class::kPreposition && ClassOf(s, i + 1) == word_class::kPreposition) {
      const bool own = !At(s, i).WordEntry.empty();
      const bool other = !At(s, i + 1).WordEntry.empty();
      if (own && !other) {
        Remove(s, i + 1);
      } else if (!own && other && Remove(s, i)) {
        --i;
      }
    }
  }
}

void NounsNumbersAndAdjectives(Session& s) {
  for (int i = 0; i < s.LastWord; ++i) {
    // The second reading of a shared span goes when both are plain nominals without entries, when
    // the first carries a "56-" or "57-" number mark, or when a nominal after a major class 8 word
    // competes with an ing-form.
    if (CoveredMoreThanOnce(s, i) && i + 1 < s.LastWord && SameSpan(s, i, i + 1)) {
      const bool nominal = IsNominal(s, T16(i));
      const u16& entry = At(s, i).WordEntry;
      const int16_t previous = PreviousWord(s, T16(i));
      const bool bothPlainNouns =
          nominal && IsNominal(s, T16(i + 1)) && entry.empty() && At(s, i + 1).WordEntry.empty();
      const bool numberMark = (Contains(entry, u"56-") || Contains(entry, u"57-")) &&
                              !(nominal && previous >= 0 && ClassOf(s, i + 1) == word_class::kIngForm);
      const bool afterDeterminer = nominal && ClassOf(s, i + 1) == word_class::kIngForm && Major(s, previous) == 8;
      if (bothPlainNouns || numberMark || afterDeterminer) Remove(s, i + 1);
    }
    // Before a noun the adjective reading wins.
    if (i + 1 < s.LastWord && SameSpan(s, i, i + 1) && Major(s, i) == major_class::kNoun &&
        Major(s, i + 1) == major_class::kAdjective) {
      const int16_t next = NextWord(s, T16(i));
      if (next > 0 && Major(s, next) == major_class::kNoun && Remove(s, i)) --i;
    }
  }
}

// --- Entry conditions --------------------------------------------------------------

// The text before a trailing "<>" or ">" must be a word of the sentence.
bool ContextConditionFails(const Session& s, int i) {
  // E.g. an entry "X>" or "X<>" fails when no token of the sentence reads X; an entry ending in
  // ">>" is a marked choice, not a condition.
  const u16& entry = At(s, i).WordEntry;
  u16 word;
  if (EndsWith(entry, u"<>")) {
    word = DropLast(entry, 2);
  } else if (EndsWith(entry, u">") && !EndsWith(entry, u">>")) {
    word = DropLast(entry, 1);
  } else {
    return false;
  }
  return WordTextInRange(s, word, 0, kTokenSlots) == 0;
}

bool RuledOut(const Session& s, int i) {
  const Word& w = At(s, i);
  // Context conditions are checked only where the reading's first token carries two or more
  // readings.
  if (s.TokenCover[w.WordFirst] >= 2 && ContextConditionFails(s, i)) return true;
  const bool verbAlternative = AlternativeWithClass(s, T16(i), 30) >= 0;
  // Raw classes 30, 20 and 80 and flag bit 4 are compared as given.
  if (StartsWith(w.WordJapanese, u"=") && w.WordClass == word_class::kVerb && verbAlternative) return true;
  if (Major(s, i) == major_class::kNoun && verbAlternative && PreviousWordWithClass(s, T16(i), 20) >= 0) return true;
  if (w.WordClass == word_class::kVerb && (w.WordFlags & 4) == 0 && PreviousWordWithClass(s, T16(i), 80) >= 0)
    return true;
  return false;
}

void EntryConditionsScan(Session& s) {
  for (int i = s.LastWord - 1; i >= 0; --i)
    if (ClassOf(s, i) == word_class::kAdverb && At(s, i).WordJapanese == u"(DEL)") Remove(s, i);
  // The index advances only when slot i survives, because a removal moves the next slot into i.
  for (int i = 0; i < s.LastWord;) {
    if (At(s, i).WordEntry.empty()) {
      ++i;
      continue;
    }
    if (RuledOut(s, i) && Remove(s, i)) continue;
    if (SpanLength(s, i) > 2 || (Major(s, i) == major_class::kNoun && SpanLength(s, i) > 1))
      DeleteInsideSpan(s, i, [](int) { return false; });
    // A reading with a '+' or '-' linked alternative gives way to it.
    if ((LinkedAlternative(s, T16(i), u'+') >= 0 || LinkedAlternative(s, T16(i), u'-') >= 0) && Remove(s, i)) continue;
    if (CoveredMoreThanOnce(s, i) && ClassOf(s, i) == word_class::kVerb && AlternativeWithClass(s, T16(i), 10) >= 0) {
      const int16_t before = ClassOf(s, PreviousWord(s, T16(i)));
      if ((before == word_class::kIngForm || before == word_class::kIAdjective) && Remove(s, i)) continue;
    }
    ++i;
  }
}

// Shorter readings inside an ambiguous word go; then the "<<" and ">>"
// choices. Repeated while it deletes something.
void DropOverlappedReadings(Session& s) {
  s.Label(u" TB2 strt");
  // Rounds are capped at kWordSlots and stop as soon as one round deletes nothing.
  for (int round = 0; round < kWordSlots; ++round) {
    const int16_t before = s.LastWord;
    for (int i = 0; i < s.LastWord; ++i) {
      if (!CoveredMoreThanOnce(s, i)) continue;
      const int16_t first = At(s, i).WordFirst;
      const int16_t end = At(s, i).WordEnd;
      for (int j = i + 1; j < s.LastWord && At(s, j).WordFirst < end;) {
        const Word& v = At(s, j);
        // Shorter means sharing the start and ending earlier, or starting later and sharing the
        // end.
        const bool shorter = (v.WordFirst == first && v.WordEnd < end) || (v.WordFirst > first && v.WordEnd == end);
        if (shorter && Remove(s, j)) continue;
        ++j;
      }
      if (!MarkedChoice(s, i, u"<<")) MarkedChoice(s, i, u">>");
    }
    if (s.LastWord == before) break;
  }
  s.Label(u"sakujoTB2 666");
  // Final sweep: a reading that starts strictly inside the previous one and ends with it is
  // removed.
  for (int i = 1; i < s.LastWord; ++i) {
    const Word& v = At(s, i);
    const Word& u = At(s, i - 1);
    if (v.WordFirst > u.WordFirst && v.WordFirst < u.WordEnd && v.WordEnd == u.WordEnd && Remove(s, i)) --i;
  }
}

}  // namespace

void BuildDate(Session& s, int16_t i) {
  const int16_t monthClass = ClassOf(s, i + 2);
  if (Major(s, i) != major_class::kAdjective || FirstTokenOf(s, T16(i + 1)) != u"de" ||
      (monthClass != word_class::kDateNoun && monthClass != word_class::kTimeNoun))
    return;
  const u16& day = At(s, i).WordJapanese;
  // The month endings are tested on the month word itself: the word "de"
  // is too short to carry one.
  const u16 month = ToLowerAscii(WordText(s, T16(i + 2)));
  // The last three letters of the lower-cased month text must be listed, e.g. "majo" gives "ajo".
  const bool monthEnding = month.size() > 3 && ListedIn(kMonthEndings, month.substr(month.size() - 3));
  // The day's Japanese must be at least one digit followed by 日, e.g. "5日", and the month's must
  // end in 月.
  if (EndsWith(day, u"日") && EndsWith(At(s, i + 2).WordJapanese, u"月") && monthEnding && day.size() > 1 &&
      AllDigits(DropLast(day, 1))) {
    // "de" is emptied before the merge so that it adds nothing between day and month.
    s.Words[i + 1].WordJapanese.clear();
    MergeWithSecondNext(s, i, true, true);
    // After that merge, slot i+1 holds a comma and i+2 the year digits if a year was written.
    if (At(s, i + 1).WordJapanese == u"," && !At(s, i + 2).WordJapanese.empty() &&
        AllDigits(At(s, i + 2).WordJapanese)) {
      AppendJapanese(s, T16(i + 2), u"年");
      // The comma between date and year has no place in a Japanese date.
      s.Words[i + 1].WordJapanese.clear();
      MergeWithSecondNext(s, i, true, true);
    }
  }
  // This runs whenever the day, "de" and month classes matched, even if no date was built.
  if (i > s.RangeStart && ToLowerAscii(FirstNonBlankToken(s, T16(i - 1))) == u"en") s.Words[i - 1].WordJapanese = u"に";
}

void SettlePartsOfSpeech(EsperantoContext& e) {
  Session& s = e.s;
  const int16_t last = s.LastWord;
  // The bound is fixed at entry, and the LastWord check guards against deletions below it.
  for (int i = 0; i <= last && i < s.LastWord; ++i) {
    ChooseVerbAlternative(s, i);
    ClockTime(s, i);
    BuildDate(s, T16(i));
    // An "=" reading goes only when another reading shares its tokens.
    if (StartsWith(At(s, i).WordJapanese, u"=") && CoveredMoreThanOnce(s, i) && Remove(s, i)) {
      --i;
      continue;
    }
    Copula(s, i);
    ParenthesisedAlternative(s, i);
  }
}

void ChooseAmongReadings(EsperantoContext& e) {
  Session& s = e.s;
  SpansAndSpecialised(e);
  MarkedChoices(s);
  DeletionsAndMarks(s);
  ClassesAndDegreeWords(s);
  OverlapsAndPrepositions(s);
  NounsNumbersAndAdjectives(s);
}

void CheckEntryConditions(EsperantoContext& e) {
  Session& s = e.s;
  s.Label(u" sakujoTB st");
  EntryConditionsScan(s);
  DropOverlappedReadings(s);
}

void AbsorbArticles(EsperantoContext& e) {
  Session& s = e.s;
  s.Label(u" KANin");
  for (int i = 0; i < s.LastWord; ++i) {
    if (ClassOf(s, i) != word_class::kBlank) continue;
    const int16_t end = At(s, i).WordEnd;
    bool absorbed = false;
    // Only noun, adjective or adverb readings starting exactly at the blank's end token take its
    // Japanese as a prefix and move their start back to the blank's start.
    for (int j = i + 1; j < s.LastWord && At(s, j).WordFirst <= end; ++j) {
      const int16_t major = Major(s, j);
      if (At(s, j).WordFirst != end ||
          (major != major_class::kNoun && major != major_class::kAdjective && major != major_class::kAdverb))
        continue;
      Word& reading = s.Words[j];
      reading.WordJapanese = At(s, i).WordJapanese + reading.WordJapanese;
      reading.WordFirst = At(s, i).WordFirst;
      absorbed = true;
    }
    // The blank slot goes only after at least one reading absorbed it.
    if (absorbed && Remove(s, i)) --i;
  }
  s.Label(u" kansi");
}

void RunEsperantoPasses(EsperantoContext& e) {
  Session& s = e.s;
  s.Label(u"000");
  SettlePartsOfSpeech(e);
  s.Label(u" Hinconv");
  ChooseAmongReadings(e);
  s.Label(u" SakujoA");
  // The sentence kind is taken from the table as the reading choices left it, before the entry
  // conditions prune it further.
  e.SentenceKind = EsperantoSentenceKind(s);
  CheckEntryConditions(e);
  s.Label(u"SakujoTB");
  // The comparative step: no Esperanto word carries the comparative flag.
  s.Label(u"Keiyoushi");
  AbsorbArticles(e);
  s.Label(u"Kanshi");
  s.Label(u"jishohiki2 end ");
}

}  // namespace kotobi

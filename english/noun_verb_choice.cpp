#include "english/noun_verb_choice.h"

#include <array>

#include "dictionary/pruning.h"
#include "frame/editing.h"
#include "frame/match_token_word.h"
#include "frame/output_codes.h"

namespace kotobi {

namespace {

constexpr int kChartSlots = 101;   // word slots the chart looks at
constexpr int kPositions = 150;    // room in the chart
constexpr int16_t kLoser = 99;

struct Position {
  int16_t first = -1;
  int16_t end = 0;
  int16_t primaryClass = 0;
  int16_t primaryWord = 0;
  int16_t secondaryClass = 0;
  int16_t secondaryWord = 0;
  int16_t left = 0;
  int16_t right = 0;
  bool two = false;  // two candidates, not decided yet
};

int16_t Normalised(int16_t cls) {
  switch (cls / 10) {
    case 1: return 10;
    case 5: return 50;
    case 7: return 70;
    default: return cls;
  }
}

u16 Lower(const Session& s, int16_t w) { return ToLowerAscii(WordText(s, w)); }

class Chart {
 public:
  explicit Chart(Session& s) : s_(s) {}

  // Builds the chart; false when no position has two candidates.
  bool Build() {
    Session& s = s_;
    const int last = s.RangeEnd < kChartSlots ? s.RangeEnd : kChartSlots;
    bool ambiguous = false;
    for (int j = 0; j < last; ++j) {
      const auto w = static_cast<int16_t>(j);
      Word& word = s.Words[w];
      if (word.WordEnd <= word.WordFirst) continue;
      if (count_ > 0 && word.WordClass == word_class::kVerb &&
          EndsWith(word.WordJapanese, output_code::kPlainPresent) &&
          WordText(s, pos_[count_ - 1].primaryWord) == u"helping") {
        word.WordJapanese.append(u"こと");
        word.WordClass = word_class::kInfinitive;
      }
      const int16_t k = Normalised(word.WordClass);
      if (k / 10 == 6) continue;
      if (count_ > 0 && pos_[count_ - 1].first == word.WordFirst && pos_[count_ - 1].end == word.WordEnd) {
        Position& p = pos_[count_ - 1];
        if (k == p.primaryClass) continue;
        if (k == 30 || k == 10) {
          p.secondaryClass = p.primaryClass;
          p.secondaryWord = p.primaryWord;
          p.primaryClass = k;
          p.primaryWord = w;
        } else {
          p.secondaryClass = k;
          p.secondaryWord = w;
        }
        p.two = true;
        ambiguous = true;
        continue;
      }
      if (count_ >= kPositions) break;
      Position& p = pos_[count_++];
      p.first = word.WordFirst;
      p.end = word.WordEnd;
      p.primaryClass = k;
      p.primaryWord = w;
    }
    return ambiguous;
  }

  void RightToLeft() {
    int16_t r = 5;
    for (int p = count_ - 1; p >= 0; --p) {
      Position& x = pos_[p];
      if (x.two) {
        if (s_.Words[x.primaryWord].WordClass == word_class::kSubordinator && Right(p + 1) == 5) {
          s_.Words[x.primaryWord].WordClass = word_class::kPreposition;
          x.primaryClass = 70;
        }
        RightRules(p);
      }
      if (x.two) {
        x.right = x.primaryClass == 30 ? int16_t{40} : r;
        if (x.primaryClass == 30) r = 3;
      } else if (IsVerbClass(s_, x.primaryWord)) {
        x.right = 30;
        r = 1;
      } else {
        x.right = r;
        const Word& w = s_.Words[x.primaryWord];
        if ((w.WordJapanese == u"," || w.WordClass / 10 == major_class::kConjunction) && r == 1) r = 7;
      }
    }
  }

  void LeftToRight() {
    int16_t l = 1;
    for (int p = 0; p < count_; ++p) {
      Position& x = pos_[p];
      Word& w = s_.Words[x.primaryWord];
      if (x.two) {
        if (IsVerbClass(s_, x.primaryWord)) {
          x.left = 40;
          l = 7;
        } else {
          x.left = l;
        }
      } else if (IsVerbClass(s_, x.primaryWord)) {
        x.left = 30;
        l = Contains(w.WordJapanese, output_code::kThatClauseTag) ? int16_t{2} : int16_t{5};
      } else {
        if (ListedWordPosition(u" I we he she they ", WordText(s_, x.primaryWord)) > 0) l = 1;
        x.left = l;
        if (w.WordClass / 10 == major_class::kConjunction) {
          if (w.WordClass == word_class::kCoordinator && Right(p + 1) == 1) {
            w.WordClass = word_class::kCommaCoordinator;
            x.primaryClass = 92;
          }
          if (l == 5) l = 2;
        }
      }
    }
  }

  void Decide() {
    for (int p = 0; p < count_ && p < 148; ++p) {
      Position& x = pos_[p];
      if (!x.two) continue;
      const int16_t pc = Class(p - 1, -1);
      const int16_t qc = Class(p - 2, -1);
      const int16_t nc = Class(p + 1, 0);
      if (x.primaryClass == 10 && x.secondaryClass / 10 == 5 && (nc == 70 || PossessedNoun(p))) {
        ChoosePrimary(p);
      } else if (x.primaryClass == 30 && x.secondaryClass == 50 && pc == 30 && nc <= 2) {
        ChooseSecondary(p);
      } else if (x.primaryClass == 30 && x.secondaryClass == 10 && p > 0) {
        if (Lower(s_, pos_[p - 1].primaryWord) == u"to" && p + 1 < count_) {
          ChooseVerb(p);
        } else if (p + 1 < count_ && pos_[p + 1].two && pos_[p + 1].secondaryClass == 10 &&
                   (((Left(p - 1) == 5 || Left(p - 1) == 30) && Right(p + 2) == 5) || Left(p + 2) == 30)) {
          ChooseSecondary(p + 1);
          ChooseSecondary(p);
        } else if (SecondaryClass(p - 1) == 50 || (pc == 90 && qc == 10 && nc <= 2) ||
                   ((Left(p - 1) == 5 || Left(p - 1) == 7) && (Right(p + 1) == 5 || Right(p + 1) == 3))) {
          ChooseSecondary(p);
        } else if (Left(p - 1) == 1 && Left(p + 1) == 7) {
          ChooseVerb(p);
        } else if (Left(p - 1) == 2 && Right(p + 1) == 1) {
          ChooseSecondary(p);
        }
      }
    }
  }

  void DeleteLosers() {
    for (int w = s_.RangeEnd; w >= 0; --w) {
      if (s_.Words[w].WordClass == kLoser) DeleteWord(s_, static_cast<int16_t>(w));
    }
  }

  void Dump(u16& out) const {
    for (int p = 0; p < count_; ++p) {
      const Position& x = pos_[p];
      out += ToU16(p) + u"/" + TwoDigits(x.first) + u"-" + TwoDigits(x.end) + Width(x.primaryClass, 3) + u"." +
             Width(x.secondaryClass, 2) + Width(x.left, 3) + Width(x.right, 3) + u" " +
             WordText(s_, x.primaryWord) + u"\n";
    }
  }

 private:
  static u16 Width(int n, int width) {
    u16 t = ToU16(n);
    while (static_cast<int>(t.size()) < width) t.insert(0, u" ");
    return t;
  }
  static u16 TwoDigits(int n) {
    u16 t = ToU16(n);
    if (t.size() < 2) t.insert(0, u"0");
    return t;
  }

  bool Exists(int p) const { return p >= 0 && p < count_; }
  // A word after a possessive ("my cold") that ends its noun phrase (no noun
  // or adjective follows): the noun, not the adjective.
  bool PossessedNoun(int p) const {
    if (!Exists(p - 1) || !IsPossessiveWord(ToLowerAscii(WordText(s_, pos_[p - 1].primaryWord)))) return false;
    const int16_t next = Class(p + 1, 0);
    return next / 10 != 1 && next != 50;
  }
  int16_t Class(int p, int16_t none) const { return Exists(p) ? pos_[p].primaryClass : none; }
  int16_t SecondaryClass(int p) const { return Exists(p) ? pos_[p].secondaryClass : int16_t{0}; }
  int16_t Left(int p) const { return Exists(p) ? pos_[p].left : int16_t{0}; }
  int16_t Right(int p) const { return Exists(p) ? pos_[p].right : int16_t{0}; }

  void ChoosePrimary(int p) {
    Position& x = pos_[p];
    s_.Words[x.secondaryWord].WordClass = kLoser;
    x.two = false;
  }
  void ChooseSecondary(int p) {
    Position& x = pos_[p];
    if (!x.two) return;
    s_.Words[x.primaryWord].WordClass = kLoser;
    x.primaryClass = x.secondaryClass;
    x.primaryWord = x.secondaryWord;
    x.two = false;
  }
  // The verb (primary) wins; positions waiting after an undecided verb
  // now stand after a verb.
  void ChooseVerb(int p) {
    ChoosePrimary(p);
    for (int q = p + 1; q < count_ && pos_[q].left == 7; ++q) pos_[q].left = 5;
  }

  void RightRules(int p) {
    Position& x = pos_[p];
    const int16_t pc = Class(p - 1, -1);
    const int16_t qc = Class(p - 2, -1);
    const int16_t nc = Class(p + 1, 0);
    if (x.primaryClass == 30 && x.secondaryClass == 50) {
      bool adjective = pc == 31;
      if (!adjective && x.first != 0) {
        adjective = s_.SourceTokens[x.first - 1] == u"as" && s_.SourceTokens[x.end] == u"as";
      }
      if (adjective) ChooseSecondary(p);
      return;
    }
    if (!(x.primaryClass == 30 && x.secondaryClass == 10 && p > 0)) return;
    const Position& before = pos_[p - 1];
    const bool let = p > 1 && Lower(s_, pos_[p - 2].primaryWord) == u"let" &&
                     (s_.Words[pos_[p - 2].primaryWord].WordFlags & verb_form::kBase) != 0;
    if ((pc == 21 || pc == 10) && let) {
      ChoosePrimary(p);
      return;
    }
    const bool phrasal = pc == 30 && before.end - before.first > 1 &&
                         ListedWordPosition(u" on in by at with into of for over upon up ",
                                            s_.SourceTokens[before.end - 1]) > 0;
    if (phrasal || pc == 32 || (pc == 35 && (qc == 80 || qc == 30))) {
      ChooseSecondary(p);
      return;
    }
    const bool nextUndecided = Exists(p + 1) && pos_[p + 1].two;
    const bool adjectiveBefore =
        pc == 50 && !(qc != 80 && qc != 30 && qc != 50 && qc != 31 && (nc != 30 || nextUndecided));
    if (before.secondaryClass == 50 || pc == 80 || pc == 70 || adjectiveBefore ||
        (pc == 90 && qc == 10 && nc <= 2)) {
      ChooseSecondary(p);
      return;
    }
    if (pc == 20) {
      ChoosePrimary(p);
      return;
    }
    const u16 own = Lower(s_, x.primaryWord);
    if (((nc == 30 || nc == 31) && (own == u"that" || own == u"'s" || own == u"you")) ||
        (Exists(p + 1) && WordText(s_, pos_[p + 1].primaryWord) == u"of")) {
      ChooseSecondary(p);
    }
  }

  Session& s_;
  std::array<Position, kPositions> pos_{};
  int count_ = 0;
};

// The word rules of one ambiguous token. Returns the reading chosen, or -1.
int16_t WordRule(Session& s, int16_t i) {
  int16_t n = -1, v = -1, g = -1;
  const auto consider = [&](int16_t w) {
    const int16_t c = s.Words[w].WordClass;
    if (c / 10 == 1 || c / 10 == 5) {
      // Of several noun readings the last is the preferred one.
      if (n < 0 || s.Words[n].WordClass / 10 == c / 10) n = w;
    } else if (IsVerbClass(s, w)) {
      // So is the last of several verb readings (face: 直面する, not the
      // first one listed).
      v = w;
    } else if (c == 35) {
      if (g < 0) g = w;
    }
  };
  consider(i);
  for (auto other = static_cast<int16_t>(i + 1);
       other < s.RangeEnd && s.Words[other].WordFirst == s.Words[i].WordFirst &&
       s.Words[other].WordEnd == s.Words[i].WordEnd;
       ++other)
    consider(other);
  if (n < 0) return -1;

  const int16_t p = PreviousWord(s, n);
  const int16_t xw = NextWord(s, n);
  const int16_t x = xw == 0 ? int16_t{-1} : xw;
  const auto cls = [&s](int16_t w) { return w < 0 ? int16_t{-1} : s.Words[w].WordClass; };
  const auto group = [&](int16_t w) { return w < 0 ? int16_t{-1} : static_cast<int16_t>(cls(w) / 10); };
  const auto first = [&s](int16_t w) { return w < 0 ? u16() : FirstTokenOf(s, w); };
  const auto text = [&s](int16_t w) { return w < 0 ? u16() : WordText(s, w); };
  const auto firstLower = [&](int16_t w) { return ToLowerAscii(first(w)); };
  const auto listed = [](u16view list, u16view word) { return ListedWordPosition(list, word) > 0; };

  if (v < 0) {
    if (g < 0) return -1;
    if (p >= 0 && group(p) == major_class::kAdjective) return n;
    if (cls(x) == word_class::kBlank) return g;
    if (cls(p) == word_class::kBlank || first(x) == u"'s" || cls(x) == word_class::kVerb) return n;
    return -1;
  }

  const int16_t vf = s.Words[v].WordFlags;
  // 1. "this" after the token: the verb (it has an object).
  if (first(x) == u"this") return v;
  // 2. At the sentence start a past form is no verb: the noun.
  if (p < 0 && vf == 2) return n;
  // 3. At the sentence start: the verb before a blank word, the noun before a verb that is no
  // participle.
  if (p < 0) {
    if (cls(x) == word_class::kBlank) return v;
    if (cls(x) == word_class::kVerb && s.Words[x].WordFlags != 4) return n;
    return -1;
  }
  // 4. After a verb, before a verb, a "to" phrase or a joining word: the noun (an object).
  if (cls(p) == word_class::kVerb && (cls(x) == word_class::kVerb || cls(x) == word_class::kInfinitive ||
                                      cls(x) == word_class::kJoiningWord))
    return n;
  // 5. After "who": the verb.
  if (text(p) == u"who") return v;
  // 6. After "that": the verb for an "-s" form, the noun at the end of the sentence.
  if (text(p) == u"that") {
    if (vf == 8) return v;
    if (first(x) == u"." || first(x) == u"?") return n;
  }
  // 6a. After an article or possessive ("the building", "my dream"), or
  // after "this" when the verb reading is a base form ("this word": "this"
  // as a subject takes "works" or "worked"): the noun.
  if (listed(u" the a an my your his its our their every each ", firstLower(p)) ||
      (firstLower(p) == u"this" && (vf & (verb_form::kPast | verb_form::kThirdPerson)) == 0))
    return n;
  const Word& pw = s.Words[p];
  // 7. After a word that governs a verb, a several-token "to", "never", "seldom" or "please":
  // the verb.
  if (cls(p) == word_class::kVerbGoverning ||
      (cls(p) == word_class::kInfinitiveMarker && pw.WordEnd - pw.WordFirst > 1) ||
      listed(u" never seldom please ", firstLower(p)))
    return v;
  // 8. Before a verb or "be": the noun (a subject).
  if (cls(x) == word_class::kVerb || cls(x) == word_class::kBe) return n;
  // 9. After "be", the existence verb or a blank word: the noun (a complement).
  if (cls(p) == word_class::kExistence || cls(p) == word_class::kBe || cls(p) == word_class::kBlank) return n;
  // 10. After a preposition before an unclassed word, or before "such as": the noun.
  if ((cls(p) == word_class::kPreposition && x >= 0 && cls(x) < 10) || text(x) == u"such as") return n;
  // 11. After a question word or joining word, before a verb: the verb.
  if ((cls(p) == word_class::kQuestionWord || cls(p) == word_class::kJoiningWord) &&
      group(x) == major_class::kVerb)
    return v;
  const u16 lastOfP = ToLowerAscii(s.SourceTokens[pw.WordEnd - 1]);
  // 12. After "of", "whose", "'s" or "no": the noun.
  if (listed(u" of whose 's no ", lastOfP)) return n;
  // 13. "all" before an "-s" form: the noun.
  if (ToLowerAscii(text(p)) == u"all" && vf == 8) return n;
  // 14. Only the noun reading is tagged: the noun.
  if (!s.Words[n].WordEntry.empty() && s.Words[v].WordEntry.empty()) return n;
  // 15. After a noun before an adjective or adverb, after "you" or a pronoun, or after "to"/"that" before a
  // blank word: the verb.
  if ((IsNominal(s, p) && (group(x) == major_class::kAdjective || group(x) == major_class::kAdverb)) ||
      firstLower(p) == u"you" || cls(p) == word_class::kPronoun ||
      (cls(x) == word_class::kBlank && listed(u" to that ", firstLower(p))))
    return v;
  // 16. After an adjective (not "to"), a preposition or "'s": the noun.
  if ((group(p) == major_class::kAdjective && firstLower(p) != u"to") || cls(p) == word_class::kPreposition ||
      first(p) == u"'s")
    return n;
  // 17. After "of", "whose", "any" or an adjective: the noun.
  if (listed(u" of whose any ", first(p)) || group(p) == major_class::kAdjective) return n;
  // 18. An "-s" form not at the sentence end: the verb.
  if (vf == 8 && text(x) != u".") return v;
  const int16_t beforeP = PreviousWord(s, p);
  // 19. After "to" and an adverb: the verb, and the "to" becomes こと.
  if (group(p) == major_class::kAdverb && beforeP >= 0 && Lower(s, beforeP) == u"to") {
    s.Words[beforeP].WordJapanese = u"こと";
    s.Words[beforeP].WordClass = word_class::kInfinitiveMarker;
    return v;
  }
  // 20. A capitalised or non-letter token: the noun.
  if (!first(n).empty() && first(n)[0] < u'a') return n;
  // 21. After a degree adverb before an adjective, or after an -ing form read as いる: the noun.
  if ((group(x) == major_class::kAdjective && cls(p) == word_class::kDegreeAdverb) ||
      (cls(p) == word_class::kIngForm && EndsWith(pw.WordJapanese, u"いる")))
    return n;
  // 22. After a noun not at the sentence end, or before a personal pronoun: the verb.
  if ((group(p) == major_class::kNoun && x >= 0 && text(x) != u".") || cls(x) == word_class::kPersonalPronoun)
    return v;
  // 23. After an adverb that follows a pronoun or noun: the verb.
  if (group(p) == major_class::kAdverb && beforeP >= 0 &&
      (cls(beforeP) == word_class::kPronoun || group(beforeP) == major_class::kNoun))
    return v;
  // 24. After a verb at the sentence end, or before "of": the noun.
  if ((IsVerbClass(s, p) && text(x) == u".") || text(x) == u"of") return n;
  return -1;
}

}  // namespace

void NounVerbChart(EnglishContext& e, u16* dump) {
  Chart chart(e.s);
  const bool ambiguous = chart.Build();
  if (dump != nullptr) chart.Dump(*dump);
  if (!ambiguous) return;
  chart.RightToLeft();
  chart.LeftToRight();
  if (dump != nullptr) chart.Dump(*dump);
  chart.Decide();
  chart.DeleteLosers();
}

void NounVerbWordRules(EnglishContext& e) {
  Session& s = e.s;
  for (int16_t i = 0; i <= s.RangeEnd && i < kLastWordSlot; ++i) {
    if (s.Words[i].WordEnd <= s.Words[i].WordFirst || CoverOfWord(s, i) < 2) continue;
    const int16_t chosen = WordRule(s, i);
    if (chosen >= 0) i = KeepReading(s, chosen);
  }
}

void ChooseNounOrVerb(EnglishContext& e) {
  e.s.Label(u" NNorVB");
  NounVerbChart(e);
  NounVerbWordRules(e);
}

}  // namespace kotobi

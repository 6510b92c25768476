#include "english/questions.h"

#include <initializer_list>
#include <utility>

#include "english/sentence_patterns.h"
#include "frame/range_queries.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/transfer_helpers.h"

namespace kotobi {

namespace {

constexpr int kGuard = kWordSlots;

// Replaces a final `ending` of text; tells whether there was one.
bool ReplaceEnding(u16& text, u16view ending, u16view by) {
  if (!EndsWith(text, ending)) return false;
  text.resize(text.size() - ending.size());
  text.append(by);
  return true;
}

// The ending a verb group gives a bare participle; a question with "have"
// or "be" reads it as the participle of the auxiliary.
constexpr u16view kParticipleEnding = output_code::kPassivePast;

// --- Adverb runs -------------------------------------------------------------

void AdverbRuns(Session& s) {
  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    for (int guard = 0; guard < kGuard; ++guard) {
      const int16_t own = ClassAt(s, k);
      const int16_t next = ClassAt(s, k + 1);
      bool merged = false;
      if (own == 60 && next == 60) {
        merged = MergeInRange(s, k, true, false);
      } else if (own == 60 && next / 10 == 6) {
        merged = MergeInRange(s, k, false, false);
      } else if (own == 61 && next / 10 == 6 && next >= 0) {
        merged = MergeInRange(s, k, false, true);
      }
      if (!merged) break;
    }
  }
}

// --- Inverted auxiliaries ------------------------------------------------------

// The auxiliary is emptied and merged into the subject after it.
void Finish(Session& s, int k) {
  s.Words[k].WordJapanese.clear();
  MergeInRange(s, k, false, true);
}

int Column(u16view text, std::initializer_list<std::pair<u16view, int>> forms) {
  for (const auto& [form, column] : forms)
    if (text == form) return column;
  return -1;
}

// "Have you (ever) been to Kyoto?" asks about an experience: 京都に行った
// ことがあるか; the "ever" is in ことがある already. Tells whether it
// applied; `k` is the "have", `v` the participle.
bool BeenToAPlace(EnglishContext& e, int k, int16_t v, bool negative) {
  Session& s = e.s;
  const u16 participle = ToLowerAscii(WordText(s, v));
  if ((participle != u"been" && participle != u"ever been") || !InRange(s, v + 1) ||
      ToLowerAscii(FirstTokenOf(s, static_cast<int16_t>(v + 1))) != u"to" ||
      s.Words[v + 1].WordClass != word_class::kPreposition)
    return false;
  s.Words[v].WordJapanese = negative ? u"行ったことがない" : u"行ったことがあr%3";
  s.Words[v + 1].WordJapanese = u"に";
  for (int j = k + 1; j < v; ++j) {
    if (ToLowerAscii(WordText(s, static_cast<int16_t>(j))) == u"ever") s.Words[j].WordJapanese.clear();
  }
  return true;
}

// "Are you going to buy it?" asks about a plan (買うつもりであるか); "Is it
// going to rain?" about what will happen (雨が降るだろうか). `v` is the
// "going" after the subject; the verb of its "to" phrase takes it in.
bool GoingToQuestion(EnglishContext& e, int k, int16_t v, bool past) {
  Session& s = e.s;
  const int to = v + 1;
  if (ToLowerAscii(WordText(s, v)) != u"going" || !InRange(s, to) ||
      s.Words[to].WordClass != word_class::kInfinitive)
    return false;
  u16& verb = s.Words[to].WordJapanese;
  const u16view gerund = u"%3こと";
  if (!EndsWith(verb, gerund)) return false;
  verb.resize(verb.size() - gerund.size());
  const bool thing = ListedWordPosition(u" it this that ", ToLowerAscii(FirstTokenOf(s, static_cast<int16_t>(k + 1)))) > 0;
  if (thing) {
    verb.append(past ? u"%2そうだった" : u"%3だろう");
  } else {
    verb.append(past ? u"%3つもりであr%6" : u"%3つもりであr%3");
  }
  // The "it" waited for a "to" phrase, which is the verb's now: it is the
  // dummy subject of a verb with its own (雨が降る), else それ.
  u16& subject = s.Words[k + 1].WordJapanese;
  if (Contains(subject, output_code::kFormalSubject)) {
    e.clause.FormalSubjectPending = false;
    if (patterns::ReadingHoldsItsSubject(verb)) {
      subject.clear();
      s.Words[k + 1].WordClass = word_class::kAdverb;
    } else {
      ReplaceFirst(subject, output_code::kFormalSubject, u"それ");
    }
  }
  s.Words[v].WordJapanese.clear();
  MergeInRange(s, v, false, true);
  s.Words[v].WordClass = word_class::kVerb;
  MarkQuestion(e, static_cast<int16_t>(k));
  return true;
}

// Whether an "ever" stands between the auxiliary k and the participle v,
// as a word of its own or inserted into the participle. With `take` its
// 今までに goes, since the experience ending (ことがある) says it.
bool TakeEver(Session& s, int k, int16_t v, bool take) {
  bool found = false;
  for (int j = k + 1; j < v; ++j) {
    if (ToLowerAscii(WordText(s, static_cast<int16_t>(j))) != u"ever") continue;
    if (take) s.Words[j].WordJapanese.clear();
    found = true;
  }
  if (StartsWith(ToLowerAscii(WordText(s, v)), u"ever ")) {
    u16& j = s.Words[v].WordJapanese;
    if (take && !ReplaceFirst(j, u"!今までに!", u"")) ReplaceFirst(j, u"今までに", u"");
    found = true;
  }
  return found;
}

// Verbs of a state, which a request or a suggestion does not take.
constexpr u16view kStateVerbs =
    u" like mind rather be have know want need understand believe remember think love hate own seem ";

// "Why don't you ...?" suggests the act (…たらどうか？), "Why don't we
// ...?" proposes it (…ませんか？); the "why" goes, since nothing is asked
// about a reason. Tells whether it applied; `k` is the "do not".
bool WhyDontSuggestion(EnglishContext& e, int k) {
  Session& s = e.s;
  const int why = k - 1;
  if (why < s.RangeStart || ToLowerAscii(WordText(s, static_cast<int16_t>(why))) != u"why") return false;
  const u16 subject = ToLowerAscii(FirstTokenOf(s, static_cast<int16_t>(k + 1)));
  if (subject != u"you" && subject != u"we") return false;
  const int16_t v = FindMainVerb(e, static_cast<int16_t>(k), 1);
  // A state asks for its reason all the same: "Why don't you like him?"
  if (v == 0 || ListedWordPosition(kStateVerbs, ToLowerAscii(FirstTokenOf(s, v))) > 0) return false;
  if (!ReplaceEnding(s.Words[v].WordJapanese, output_code::kPlainPresent,
                               subject == u"you" ? u"%6らどう" : u"%2ません"))
    return false;
  MarkQuestion(e, static_cast<int16_t>(k));
  Finish(s, k);
  s.Words[why].WordJapanese.clear();
  s.Words[why].WordClass = word_class::kAdverb;
  MergeInRange(s, why, false, true);
  return true;
}

// The verb over a phrase read after "be" (tagged "BE#") that follows the
// inverted "be" at k past its subject; 0 when there is none.
int16_t BePhraseAfter(const Session& s, int k) {
  for (int j = k + 1; InRange(s, j); ++j) {
    if (s.Words[j].WordEntry == u"BE#" && IsVerbClass(s, static_cast<int16_t>(j))) return static_cast<int16_t>(j);
    const int16_t group = GroupAt(s, j);
    if (group != major_class::kNoun && group != major_class::kPronoun && group != major_class::kAdverb &&
        group != 8 /* determiners */)
      break;
  }
  return 0;
}

void InvertedAuxiliary(EnglishContext& e, int k) {
  Session& s = e.s;
  const auto& tense = e.tables.TenseNegationTable;
  u16 t = ToLowerAscii(WordText(s, static_cast<int16_t>(k)));
  // "Is there ...?": the verb of existence took its "there" in.
  if (s.Words[k].WordClass == word_class::kExistence && EndsWith(t, u" there")) t.resize(t.size() - 6);
  const auto key = static_cast<int16_t>(k);

  // Do.
  const int doColumn = Column(t, {{u"do", 0}, {u"does", 0}, {u"did", 2}, {u"do not", 1},
                                  {u"does not", 1}, {u"did not", 3}});
  if (doColumn == 1 && WhyDontSuggestion(e, k)) return;
  if (doColumn >= 0) {
    const int16_t v = FindMainVerb(e, key, 1);
    if (v != 0) {
      ReplaceEnding(s.Words[v].WordJapanese, output_code::kPlainPresent,
                    tense[kVerbCodeRow][static_cast<size_t>(doColumn)]);
      MarkQuestion(e, key);
      Finish(s, k);
    }
  }

  // Have.
  const int haveColumn = Column(t, {{u"have", 0}, {u"has", 0}, {u"had", 0}, {u"have not", 1},
                                    {u"has not", 1}, {u"had not", 1}});
  if (haveColumn >= 0) {
    const int16_t v = FindMainVerb(e, key, 4);
    if (v != 0 && BeenToAPlace(e, k, v, haveColumn == 1)) {
      MarkQuestion(e, key);
      Finish(s, k);
      return;
    }
    if (v != 0) {
      // "Have you ever climbed ...?" asks about an experience: 登ったことがあるか.
      const bool ever = TakeEver(s, k, v, false);
      u16view ending = haveColumn == 1 ? u16view(u"%8なかった") : u16view(output_code::kPlainPast);
      if (ever) ending = haveColumn == 1 ? u16view(u"%6ことがない") : u16view(u"%6ことがあr%3");
      u16& j = s.Words[v].WordJapanese;
      if ((ReplaceEnding(j, output_code::kPlainPresent, ending) || ReplaceEnding(j, kParticipleEnding, ending)) &&
          ever)
        TakeEver(s, k, v, true);
      Finish(s, k);
    }
    MarkQuestion(e, key);
  }

  // A negative "be" with a phrase read after it across the subject ("Aren't
  // you tired?"): the phrase holds the negation (疲れていないか).
  if (EndsWith(t, u" not") && ListedWordPosition(u" am are is was were ", u16view(t).substr(0, t.size() - 4)) > 0 &&
      BePhraseAfter(s, k) != 0) {
    Finish(s, k);
    MarkQuestion(e, key);
    return;
  }

  // Be.
  const int beColumn = ListedWordPosition(u" be am are is ", t) > 0    ? 0
                       : ListedWordPosition(u" was were ", t) > 0 ? 2
                                                                  : -1;
  if (beColumn >= 0) {
    const u16& passive = tense[kPassiveRow][static_cast<size_t>(beColumn)];
    int16_t v = BePhraseAfter(s, k);
    if (v != 0) {
      // The phrase read after "be" across the subject (に興味がある) is the
      // predicate itself, in be's tense already.
      Finish(s, k);
    } else if ((v = FindMainVerb(e, key, 4)) != 0) {
      u16& j = s.Words[v].WordJapanese;
      if (!ReplaceEnding(j, output_code::kPlainPresent, passive) &&
          !ReplaceEnding(j, output_code::kPlainPast, passive))
        ReplaceEnding(j, kParticipleEnding, passive);
      Finish(s, k);
    } else if ((v = FindMainVerb(e, key, 5)) != 0 && GoingToQuestion(e, k, v, beColumn == 2)) {
      Finish(s, k);
    } else if (v != 0) {
      // The progressive keeps its tense: "いる" now, "いた" in the past. An
      // -ing form the verb groups could not join across the subject became
      // a gerund (聞くこと): it is the progressive all the same.
      u16& j = s.Words[v].WordJapanese;
      if (!ReplaceEnding(j, u"%3こと", beColumn == 2 ? u"%5いた" : output_code::kProgressive) && beColumn == 2)
        ReplaceEnding(j, u"いる", u"いた");
      Finish(s, k);
    }
    MarkQuestion(e, key);
  }

  // Requests: "Will/Would/Could you ...?" ask the hearer to act: the verb's
  // te-form with くれる, or もらえる after "could"; "Won't you ...?" with
  // くれない. Not "Would you like", "Would you mind" or a question about a
  // state (be, have, know).
  if (ListedWordPosition(u" will would could won't ", t) > 0 &&
      ToLowerAscii(FirstTokenOf(s, static_cast<int16_t>(k + 1))) == u"you") {
    const int16_t v = FindMainVerb(e, key, 1);
    const u16view request = t == u"could" ? u"%5もらえる" : t == u"won't" ? u"%5くれない" : u"%5くれる";
    if (v != 0 && ListedWordPosition(kStateVerbs, ToLowerAscii(FirstTokenOf(s, v))) == 0 &&
        ReplaceEnding(s.Words[v].WordJapanese, output_code::kPlainPresent, request)) {
      MarkQuestion(e, key);
      Finish(s, k);
      return;
    }
  }

  // Can.
  const int canColumn = Column(t, {{u"can", 0}, {u"could", 2}, {u"can not", 1}, {u"cannot", 1},
                                   {u"could not", 3}});
  if (canColumn >= 0) {
    const int16_t v = FindMainVerb(e, key, 1);
    if (v != 0) {
      u16& j = s.Words[v].WordJapanese;
      if (EndsWith(j, output_code::kPlainPresent))
        j.append(u"ことができx" + tense[kVerbCodeRow][static_cast<size_t>(canColumn)]);
      Finish(s, k);
    }
    MarkQuestion(e, key);
  }

  // Other modals.
  u16view modal;
  if (t == u"may") modal = u"%5もよい";
  if (t == u"would") modal = u"%3だろう";
  if (t == u"should") modal = u"%3べき";
  if (t == u"will" || t == u"shall") modal = u"%3だろう";
  // A negative modal of the future: "Won't he come?" → 来ないだろうか.
  if (t == u"won't" || t == u"will not" || t == u"would not") modal = u"%7ないだろう";
  if (t == u"dare") modal = u"%3ことを敢えてする";
  if (t == u"need") modal = u"%3必要がある";
  if (!modal.empty()) {
    const int16_t v = FindMainVerb(e, key, 1);
    if (v != 0) {
      ReplaceEnding(s.Words[v].WordJapanese, output_code::kPlainPresent, modal);
      Finish(s, k);
    }
    MarkQuestion(e, key);
  }
}

// --- Marks --------------------------------------------------------------------

struct Marks {
  Session& s;
  int16_t Left(int j) const { return InRange(s, j) ? s.Words[j].WordLeftMark : int16_t{0}; }
  int16_t Right(int j) const { return InRange(s, j) ? s.Words[j].WordRightMark : int16_t{0}; }
  int16_t Role(int j) const { return InRange(s, j) ? s.Words[j].WordRoleMark : int16_t{0}; }
  void SetRole(int j, int r) {
    if (InRange(s, j)) s.Words[j].WordRoleMark = static_cast<int16_t>(r);
  }
  // Role r on the words from j on (or back) while their right mark is m;
  // returns the first word after the run.
  int FillForward(int j, int m, int r) {
    for (; InRange(s, j) && s.Words[j].WordRightMark == m; ++j) SetRole(j, r);
    return j;
  }
  void FillBackward(int j, int m, int r) {
    for (; InRange(s, j) && s.Words[j].WordRightMark == m; --j) SetRole(j, r);
  }
};

bool BareEdForm(const Word& w) {
  return w.WordClass == word_class::kVerb && (w.WordFlags & verb_form::kPastParticiple) != 0 &&
         !Contains(w.WordJapanese, u"%");
}

void PrepositionalSubordinators(Session& s) {
  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    if (s.Words[k].WordClass != word_class::kSubordinator) continue;
    // The subordinating reading needs a verb in its own clause, before a
    // comma ("after I got home"); "after lunch, I left" is the preposition.
    bool verbAfter = false;
    for (int j = k + 1; j <= s.LastWord && j <= kLastWordSlot && !verbAfter; ++j) {
      if (s.Words[j].WordJapanese == u",") break;
      verbAfter = IsVerbClass(s, static_cast<int16_t>(j));
    }
    Word& word = s.Words[k];
    if (verbAfter) {
      // The conjunction's reading is the one before the bar.
      if (const size_t bar = word.WordJapanese.find(u'｜'); bar != u16::npos)
        word.WordJapanese.resize(bar);
      continue;
    }
    word.WordClass = word_class::kPreposition;
    const size_t bar = word.WordJapanese.find(u'｜');
    if (bar != u16::npos) word.WordJapanese = word.WordJapanese.substr(bar + 1);
  }
}

void LeftScan(Session& s) {
  int16_t l = 1;
  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    Word& w = s.Words[k];
    const u16 token = FirstNonBlankToken(s, static_cast<int16_t>(k));
    if (token == u"I" || ListedWordPosition(u" he she they we ", ToLowerAscii(token)) > 0) {
      l = 1;
      w.WordLeftMark = 1;
      continue;
    }
    if (w.WordClass / 10 == major_class::kConjunction) w.WordLeftMark = w.WordRightMark = w.WordRoleMark = 90;
    const bool comma = w.WordJapanese == u",";
    if (!comma && w.WordClass != word_class::kCoordinator) {
      if (w.WordClass == word_class::kVerb) {
        w.WordLeftMark = 30;
        l = Contains(w.WordJapanese, output_code::kThatClauseTag) ? int16_t{2} : int16_t{5};
      } else if (w.WordClass == word_class::kBe) {
        w.WordLeftMark = 30;
        l = 5;
      } else if (w.WordClass == word_class::kSubordinator || w.WordClass == word_class::kQuestionWord ||
                 w.WordClass == word_class::kJoiningWord || w.WordClass == word_class::kCommaCoordinator) {
        w.WordLeftMark = w.WordClass;
        l = 1;
      } else {
        w.WordLeftMark = l;
      }
    }
    if ((comma || w.WordClass == word_class::kCoordinator) && l == 5) l = 2;
  }
}

void RightScan(Session& s) {
  int16_t r = 5;
  for (int k = s.RangeEnd; k >= s.RangeStart; --k) {
    Word& w = s.Words[k];
    if (w.WordJapanese == u"," && r == 1) {
      r = 6;
    } else if (BareEdForm(w)) {
      w.WordRightMark = 38;
      r = 4;
    } else if (w.WordClass == word_class::kVerb || w.WordClass == word_class::kBe) {
      w.WordRightMark = 30;
      r = 1;
    } else if (w.WordClass == word_class::kSubordinator) {
      w.WordRightMark = 93;
      r = 5;
    } else if (w.WordClass == word_class::kQuestionWord || w.WordClass == word_class::kJoiningWord ||
               w.WordClass / 10 == major_class::kConjunction) {
      w.WordRightMark = w.WordClass;
      r = 6;
    } else {
      w.WordRightMark = r;
    }
  }
}

void AppendPast(Session& s, int k) { AppendJapanese(s, static_cast<int16_t>(k), output_code::kPlainPast); }

void MakeParticiple(Session& s, int k) {
  s.Words[k].WordClass = word_class::kParticiple;
  ReplaceEnding(s.Words[k].WordJapanese, output_code::kPlainPast, kParticipleEnding);
}

// A bare -ed form: finite past or participle, from the marks around it.
void BareEdRole(Session& s, Marks& m, int k) {
  Word& w = s.Words[k];
  if (m.Left(k - 1) == 2 && m.Right(k + 1) == 5) {
    m.SetRole(k - 1, 1);
    m.SetRole(k, 30);
    AppendPast(s, k);
  }
  if (ClassAt(s, k - 1) == word_class::kCoordinator && m.Left(k - 1) == 5) {
    m.SetRole(k, 30);
    AppendPast(s, k);
  }
  if (m.Left(k + 1) == 2 && m.Right(k + 1) == 5) m.FillForward(k + 1, 5, 5);
  if (m.Left(k + 1) != 5) return;
  const int before = m.Right(k - 1);
  if (m.Right(k + 1) == 1 && k > 0) {
    if (before == 4) {
      m.SetRole(k, 33);
      w.WordClass = word_class::kParticiple;
      w.WordJapanese.append(kParticipleEnding);
      m.FillBackward(k - 1, 4, 1);
      m.FillForward(k + 1, 1, 1);
      return;
    }
    if (before == 29 || before == 28) {
      m.SetRole(k, 30);
      w.WordFlags = 2;
      if (!Contains(w.WordJapanese, u"%")) AppendPast(s, k);
      m.FillForward(k + 1, 4, 5);
    }
  }
  if (m.Left(k - 1) == 5 && before == 4) {
    m.SetRole(k, 33);
    w.WordClass = word_class::kParticiple;
    w.WordJapanese.append(kParticipleEnding);
    m.FillBackward(k - 1, 4, 5);
  } else if (m.Left(k - 1) == 1 && before == 4) {
    AppendPast(s, k);
    m.SetRole(k, 30);
    m.FillBackward(k - 1, 4, 1);
  } else if (m.Right(k + 1) == 4 && (before == 29 || before == 28)) {
    w.WordLeftMark = 30;
    w.WordFlags = 2;
    m.FillForward(k + 1, 4, 5);
  }
}

void Roles(Session& s, Marks& m) {
  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    Word& w = s.Words[k];
    if (m.Left(k) == 5 && ClassAt(s, k + 1) == word_class::kCoordinator &&
        GroupAt(s, k + 2) == major_class::kNoun && ClassAt(s, k + 3) == word_class::kVerb &&
        (s.Words[k + 3].WordFlags & 6) == 6 && FirstTokenOf(s, static_cast<int16_t>(k + 4)) == u"by") {
      MakeParticiple(s, k + 3);
      s.Words[k + 3].WordLeftMark = 5;
    }
    if (m.Left(k) == 2 && m.Right(k) == 4) m.SetRole(k, 1);
    if (m.Left(k) == 5 && m.Right(k) == 1) {
      if (ClassAt(s, k + 1) == word_class::kVerb &&
          (s.Words[k + 1].WordFlags & verb_form::kPastParticiple) != 0) {
        m.SetRole(k, 5);
        MakeParticiple(s, k + 1);
        for (int j = k - 1; InRange(s, j) && m.Left(j) == 5 && m.Right(j) == 1; --j) m.SetRole(j, 5);
      }
    } else if (m.Left(k) == 5 && m.Right(k) == 6) {
      m.SetRole(k, 5);
    }
    if (w.WordClass == word_class::kVerb && (m.Right(k - 1) == 29 || m.Right(k - 1) == 28))
      m.FillForward(k + 1, 1, 5);
    if (m.Right(k) == 38 && k != s.RangeStart) BareEdRole(s, m, k);
    if (m.Right(k) == 29 && m.Left(k - 1) == 1 && m.Right(k - 1) == 5) m.FillBackward(k - 1, 5, 1);
    if (w.WordRoleMark == 0 && m.Left(k) == 2 && m.Right(k) == 1) m.SetRole(k, 1);
    if (w.WordRoleMark == 0 && m.Left(k) == m.Right(k)) m.SetRole(k, m.Left(k));
  }
}

void SubordinateClauses(Session& s, Marks& m) {
  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    if (s.Words[k].WordClass == word_class::kSubordinator &&
        (k == 0 || ClassAt(s, k - 1) == word_class::kNone)) {
      int e = k + 1;
      while (InRange(s, e) && m.Right(e) == 1) ++e;
      if (e > k + 1 && InRange(s, e) && s.Words[e].WordClass == word_class::kVerb && m.Right(e + 1) == 1) {
        int end = e + 1;
        int comma = -1;
        for (; InRange(s, end) && m.Right(end) == 1; ++end)
          if (comma < 0 && s.Words[end].WordJapanese == u",") comma = end;
        if (comma >= 0) {
          for (int j = e + 1; j <= comma; ++j) m.SetRole(j, 5);
        } else {
          for (int j = e + 1; j < end; ++j) m.SetRole(j, 1);
        }
      }
    }
    if (m.Right(k) == 93 && InRange(s, k + 1) && m.Role(k + 1) == 0 && m.Left(k + 1) == 1 &&
        m.Right(k + 1) == 4) {
      const int e = m.FillForward(k + 1, 4, 1);
      if (ClassAt(s, e) == word_class::kVerb) {
        s.Words[e].WordFlags = 2;
        if (!Contains(s.Words[e].WordJapanese, u"%")) AppendPast(s, e);
      }
    }
  }
}

void TraceMarks(Session& s) {
  if (!s.trace.DebugMode) return;
  const auto line = [&s](u16view label, int16_t Word::*mark) {
    u16 text(label);
    text.resize(10, u' ');
    for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
      text.push_back(u' ');
      text.append(TwoDigitClass(s.Words[k].*mark));
    }
    text.push_back(u'\n');
    s.trace.text.append(text);
  };
  line(u"* kaiF *", &Word::WordLeftMark);
  line(u"* kaiB *", &Word::WordRightMark);
  line(u"* kaiK *", &Word::WordRoleMark);
}

}  // namespace

int16_t FindMainVerb(EnglishContext& e, int16_t k, int16_t kind) {
  Session& s = e.s;
  int j = k + 1;
  for (; InRange(s, j); ++j) {
    const int16_t group = GroupAt(s, j);
    if (group != 1 && group != 2 && group != 5 && group != 6 && group != 7) break;
  }
  int16_t found = 0;
  if (kind == 5) {
    if (ClassAt(s, j) == word_class::kIngForm) found = static_cast<int16_t>(j);
  } else {
    for (; InRange(s, j) && found == 0; ++j) {
      const Word& w = s.Words[j];
      if (w.WordClass != word_class::kVerb && w.WordClass != word_class::kParticiple) break;
      if ((w.WordFlags & kind) != 0 || (kind == 1 && w.WordFlags == 0) ||
          (kind == 4 && w.WordClass == word_class::kParticiple))
        found = static_cast<int16_t>(j);
    }
  }
  if (found != 0) {
    s.Words[found].WordFlags = s.Words[k].WordFlags;
    s.Words[found].WordClass = word_class::kVerb;
  }
  return found;
}

void MarkQuestion(EnglishContext& e, int16_t k) {
  Session& s = e.s;
  for (int j = k - 3 < 0 ? 0 : k - 3; j <= s.RangeEnd && j <= kLastWordSlot; ++j) {
    if (s.Words[j].WordJapanese == u"？") {
      s.Words[j].WordJapanese = u"か？";
      return;
    }
  }
}

void MarkVerbRoles(EnglishContext& e) {
  Session& s = e.s;
  AdverbRuns(s);
  if (e.clause.SentenceKind == 2) {
    for (int k = s.RangeStart; k <= s.RangeEnd; ++k)
      if (IsVerbClass(s, static_cast<int16_t>(k)) || GroupAt(s, k) == 4) InvertedAuxiliary(e, k);
  }

  for (int k = s.RangeStart; k <= s.RangeEnd; ++k) {
    Word& w = s.Words[k];
    w.WordLeftMark = w.WordRightMark = w.WordRoleMark = 0;
  }
  PrepositionalSubordinators(s);
  LeftScan(s);
  RightScan(s);
  Marks marks{s};
  Roles(s, marks);
  SubordinateClauses(s, marks);
  TraceMarks(s);
}

}  // namespace kotobi

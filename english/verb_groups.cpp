#include "english/verb_groups.h"

#include "dictionary/pruning.h"
#include "english/english_front_end.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/particles.h"

namespace kotobi {

namespace {

constexpr u16view kNegation = output_code::kNegation;

Word& At(Session& s, int16_t w) { return s.Words[w]; }
u16& Jp(Session& s, int16_t w) { return s.Words[w].WordJapanese; }
int16_t ClassOf(const Session& s, int16_t w) { return s.Words[w].WordClass; }
int16_t GroupOf(const Session& s, int16_t w) { return static_cast<int16_t>(s.Words[w].WordClass / 10); }
bool Present(const Session& s, int16_t w) { return w >= 0 && w <= s.RangeEnd && s.Words[w].WordEnd > 0; }
u16 LowerText(const Session& s, int16_t w) { return ToLowerAscii(WordText(s, w)); }
bool Negating(const Session& s, int16_t w) { return Contains(s.Words[w].WordJapanese, kNegation); }
bool OddFlags(const Session& s, int16_t w) { return (s.Words[w].WordFlags & verb_form::kBase) != 0; }
// A text that already carries an output code: "%" at its second character or later.
bool HasCode(u16view j) { return j.size() > 1 && j.find(u'%', 1) != u16view::npos; }
void DropNegation(Session& s, int16_t w) { Jp(s, w) = RemoveNegationMarks(Jp(s, w)); }

const u16& Tense(const EnglishContext& e, TenseRow row, int column) {
  return e.tables.TenseNegationTable[static_cast<size_t>(row)][static_cast<size_t>(column & 3)];
}

// The first "!...!" segment of a text, both marks included; empty when none.
u16 MarkedSegment(u16view text) {
  const size_t open = text.find(u'!');
  if (open == u16view::npos) return u16();
  const size_t close = text.find(u'!', open + 1);
  if (close == u16view::npos) return u16();
  return u16(text.substr(open, close - open + 1));
}

// The marked segment at the very start of a text.
u16 LeadingSegment(u16view text) { return StartsWith(text, u"!") ? MarkedSegment(text) : u16(); }

// The adverb's slot takes over the verb found after it: the verb's Japanese
// with the adverb's inserted, the verb's span, class and entry, and (since
// the slot now is the verb) its flags. Returns the slot's index.
int16_t TakeOver(Session& s, int16_t adverb, int16_t verb) {
  u16 japanese = Jp(s, verb);
  InsertParticle(japanese, Jp(s, adverb));
  Jp(s, adverb) = japanese;
  At(s, adverb).WordFlags = At(s, verb).WordFlags;
  adverb = AbsorbWord(s, adverb, verb);
  return KeepReading(s, adverb);
}

// Deletes the readings that start where w starts and end after it (the
// phrases given up for w); returns w's index after the deletions.
int16_t DropLongerReadings(Session& s, int16_t w) {
  for (int i = w - 1; i >= 0 && s.Words[i].WordFirst == s.Words[w].WordFirst; --i) {
    if (s.Words[i].WordEnd <= s.Words[w].WordEnd) continue;
    const int16_t before = s.LastWord;
    DeleteWord(s, static_cast<int16_t>(i));
    if (s.LastWord != before) --w;
  }
  return w;
}

// Searches the readings starting where `from` ends, or right after one
// adverb there, for the first that `match` accepts. With `ownTokenOnly`
// the readings at the adverb's end are searched only when nothing at the
// first position matched, and the scan of a position ends at the first
// slot that starts beyond it.
template <class Match>
int16_t FindAfter(Session& s, int16_t from, int16_t& negative, Match match) {
  if (!Present(s, from)) return 0;
  int16_t position = s.Words[from].WordEnd;
  if (position <= s.Words[from].WordFirst) return 0;
  // Up to two adverbs may stand before the word ("do not ever lie").
  constexpr int kAdverbsPassed = 2;
  int16_t adverbs[kAdverbsPassed] = {-1, -1};
  for (int round = 0; round <= kAdverbsPassed; ++round) {
    int16_t found = -1;
    int16_t firstAdverb = -1;
    bool phraseGivenUp = false;
    for (int j = from + 1; j < s.RangeEnd; ++j) {
      const auto w = static_cast<int16_t>(j);
      const Word& v = s.Words[w];
      if (v.WordEnd == 0 || v.WordFirst > position) break;
      if (v.WordFirst < position) continue;
      if (match(w)) {
        // Of several matching readings of one token the last, the preferred;
        // a phrase whose last word starts a longer reading ("come after" in
        // "come after all") gives way to the one-word reading.
        if (found < 0 || v.WordEnd == s.Words[found].WordEnd) {
          found = w;
        } else if (v.WordEnd < s.Words[found].WordEnd && OverlappedAtItsEnd(s, found)) {
          found = w;
          phraseGivenUp = true;
        }
        continue;
      }
      if (found >= 0) break;
      if (firstAdverb < 0 && v.WordClass / 10 == major_class::kAdverb) firstAdverb = w;
    }
    if (found >= 0) {
      if (phraseGivenUp) found = DropLongerReadings(s, found);
      // The adverbs passed take the word over, the nearest first; the
      // earlier slots keep their places.
      for (int a = round - 1; a >= 0; --a) found = TakeOver(s, adverbs[a], found);
      if (Negating(s, found)) negative = 1;
      return found;
    }
    if (round == kAdverbsPassed || firstAdverb < 0) break;
    adverbs[round] = firstAdverb;
    position = s.Words[firstAdverb].WordEnd;
  }
  return 0;
}

// Whether the sentence's last token is a question mark.
bool EndsWithQuestionMark(const Session& s) {
  int last = 0;
  while (last + 1 < kTokenSlots && !s.SourceTokens[last + 1].empty()) ++last;
  return s.SourceTokens[last] == u"?";
}

bool IsBeForm(u16view t) { return ListedWordPosition(u" be am are is was were ", t) > 0; }

// A living thing, which exists with いる rather than ある: a person or an
// animal noun, a name, or a pronoun that stands for people.
bool Animate(const Session& s, int16_t w) {
  if (w < 0 || !Present(s, w)) return false;
  const int16_t c = ClassOf(s, w);
  if (c == word_class::kPersonNoun || c == word_class::kAnimalNoun || c == word_class::kProperNoun) return true;
  return ListedWordPosition(u" i you he she we they who ", LowerText(s, w)) > 0;
}

// The first word of the noun phrase after w: an article or adjective before
// it is passed.
int16_t NounAfter(const Session& s, int16_t w) {
  int16_t n = NextWord(s, w);
  for (int guard = 0; guard < 3 && n != 0; ++guard) {
    if (ClassOf(s, n) != word_class::kBlank && GroupOf(s, n) != major_class::kAdjective) break;
    n = NextWord(s, n);
  }
  return n;
}

// Whether a word opens a noun phrase: a noun, pronoun, article, adjective
// or number.
bool OpensNounPhrase(const Session& s, int16_t w) {
  if (w == 0 || !Present(s, w)) return false;
  const int16_t g = GroupOf(s, w);
  return g == major_class::kNoun || g == major_class::kPronoun || g == major_class::kAdjective ||
         ClassOf(s, w) == word_class::kBlank;
}

// The Japanese of the prepositions of place.
constexpr u16view kPlaceParticles =
    u" の上に の下に の中に の外に の前に の後ろに の近くに の隣に のそばに の間に の横に の向こうに の側に ";

// A place phrase right after w (past a "not"): "here", "there", or a
// preposition of place (in, at, on, under, near, ...) with its noun phrase.
// "in" and "at" read で, the particle of an action's place; a place of being
// takes に, so the preposition's text becomes に. Returns 0 when none.
int16_t PlacePhraseAfter(Session& s, int16_t w) {
  int16_t p = NextWord(s, w);
  if (p != 0 && GroupOf(s, p) == major_class::kAdverb && Negating(s, p)) p = NextWord(s, p);
  if (p == 0 || !Present(s, p)) return 0;
  const u16 t = LowerText(s, p);
  if (t == u"here" || t == u"there" || t == u"over there") {
    const int16_t after = NextWord(s, p);
    return after == 0 || !OpensNounPhrase(s, after) ? p : int16_t{0};
  }
  // Of the readings of the next token its preposition ("near" is an adjective too).
  for (int16_t j = p; j <= s.RangeEnd && s.Words[j].WordFirst == s.Words[p].WordFirst; ++j) {
    if (ClassOf(s, j) == word_class::kPreposition && s.Words[j].WordEnd == s.Words[p].WordEnd) {
      p = j;
      break;
    }
  }
  if (ClassOf(s, p) != word_class::kPreposition) return 0;
  const int16_t object = NextWord(s, p);
  const bool hereOrThere = object != 0 && ListedWordPosition(u" here there ", LowerText(s, object)) > 0;
  if (!OpensNounPhrase(s, object) && !hereOrThere) return 0;
  u16& j = Jp(s, p);
  if (j == u"で") {
    j = u"に";
    return p;
  }
  return ListedWordPosition(kPlaceParticles, j) > 0 ? p : int16_t{0};
}

// Nouns that "have" takes as an action (have lunch, have a look, have a
// bath), not as a thing possessed.
constexpr u16view kHaveActionNouns =
    u" breakfast lunch dinner supper meal meals tea coffee drink look try walk rest talk chat bath "
    u"shower swim nap break seat go word fight dream ";

// "have" of possession, kin and attributes gives がある (がいる for a
// living thing: "she has two brothers" → 兄弟がいる); the possessed is
// the noun phrase from `object` on. An action noun keeps the verb's own
// reading. Empty when "have" is not plainly possessive here.
u16 PossessionVerb(const Session& s, int16_t object) {
  // Without its object ("how many brothers do you have?") the verb is left as it is.
  if (!OpensNounPhrase(s, object)) return u16();
  int16_t n = object;
  if (n != 0 && (ClassOf(s, n) == word_class::kBlank || GroupOf(s, n) == major_class::kAdjective))
    n = NounAfter(s, PreviousWord(s, n));
  if (n != 0 && Present(s, n)) {
    const u16 noun = LowerText(s, n);
    const size_t blank = noun.rfind(u' ');
    if (ListedWordPosition(kHaveActionNouns, blank == u16::npos ? noun : noun.substr(blank + 1)) > 0)
      return u16();
  }
  return Animate(s, n) ? u16(u"がいx") : u16(u"があr");
}
bool IsHaveForm(u16view t) { return ListedWordPosition(u" have has had having ", t) > 0; }
bool IsDoForm(u16view t) { return ListedWordPosition(u" do does did ", t) > 0; }

// The preposition reading of a "to" right after w (beside its reading as
// the infinitive marker); 0 when none.
int16_t PrepositionTo(const Session& s, int16_t w) {
  const int16_t first = NextWord(s, w);
  if (first == 0 || LowerText(s, first) != u"to") return 0;
  for (int16_t j = first; j <= s.RangeEnd && s.Words[j].WordFirst == s.Words[first].WordFirst; ++j)
    if (ClassOf(s, j) == word_class::kPreposition && s.Words[j].WordEnd == s.Words[first].WordEnd) return j;
  return 0;
}

// Takes the word found after h into h the way the have-been rules do.
void MergeIntoBeen(Session& s, int16_t h, int16_t o, const u16& kept, int16_t& negative) {
  u16& oj = Jp(s, o);
  if (const size_t slash = oj.find(u'/'); slash != u16::npos) oj.erase(0, slash + 1);
  AbsorbNegation(s, o, negative);
  if (!kept.empty()) InsertParticle(Jp(s, o), kept);
  Jp(s, h) = Jp(s, o);
  AbsorbWord(s, h, o);
}

class VerbGroups {
 public:
  explicit VerbGroups(EnglishContext& e) : e_(e), s_(e.s) {}

  void Run() {
    for (int16_t i = 0; i < s_.RangeEnd; ++i) NegatedInfinitive(i);
    const int16_t end = s_.RangeEnd;
    for (int16_t i = 0; i < end; ++i) {
      if (!MainStep(i)) break;
    }
    for (int16_t i = 0; i <= s_.RangeEnd; ++i) SecondStep(i);
    for (int16_t i = 1; i <= s_.RangeEnd; ++i) GoingToPrediction(i);
    for (int16_t i = 0; i <= s_.RangeEnd; ++i) StayWithAdjective(i);
  }

 private:
  // One word of the main loop; false when the table's end was reached.
  bool MainStep(int16_t i) {
    Session& s = s_;
    int16_t negative = 0;
    const u16 lower = LowerText(s, i);

    // 1. never, seldom: the verb after it is negative, in its own tense
    // ("never said" → 言わなかった).
    if (lower == u"never" || lower == u"seldom") {
      const int16_t v = FindBareVerb(s, i, negative);
      if (v != 0) {
        const int16_t flags = At(s, v).WordFlags;
        const bool past = (flags & verb_form::kPast) != 0 && (flags & verb_form::kBase) == 0;
        InsertParticle(Jp(s, v), Jp(s, i));
        Jp(s, i).clear();
        Jp(s, v).append(past ? Tense(e_, kVerbCodeRow, 3) : u16(output_code::kNegativePresent));
        DropNegation(s, v);
        Jp(s, i) = Jp(s, v);
        AbsorbWord(s, i, v);
        At(s, i).WordFlags = past ? verb_form::kPast : verb_form::kBase;
      }
    }

    // 2. An auxiliary that takes a past participle.
    if (ClassOf(s, i) == word_class::kPerfectAuxiliary) {
      int16_t unused = 0;
      const int16_t v = FindParticiple(s, i, unused);
      if (v != 0) {
        if (!StartsWith(Jp(s, i), u"%")) Jp(s, i).insert(0, output_code::kPlainPresent);
        Jp(s, i) = Jp(s, v) + Jp(s, i);
        AbsorbWord(s, i, v);
      }
    }

    // 3. The head word.
    negative = 0;
    int16_t aux = -1;
    int16_t head = i;
    int16_t adverb = 0;
    if (ClassOf(s, i) == word_class::kNotAfterArticle) {
      const int16_t next = NextWord(s, i);
      if (next != 0 && ClassOf(s, next) == word_class::kNotAfterArticle) {
        Jp(s, i) = Jp(s, next) + Jp(s, i);
        AbsorbWord(s, i, next);
      }
      aux = i;
      head = FindVerbAfterAuxiliary(s, i, adverb, negative);
      if (head == 0) {
        WordItself(i, negative);
        return true;
      }
    }
    if (WordText(s, head).empty()) return false;
    const u16 t = LowerText(s, head);

    if (IsDoForm(t)) DoRule(head, negative);
    IngIdiom(head);
    if (IsBeForm(t)) {
      if (BeRule(aux, adverb, head, negative)) return true;
    }
    if (IsHaveForm(t)) {
      HaveRule(aux, adverb, head, negative);
      return true;
    }
    if (aux >= 0 && aux < head &&
        (ClassOf(s, head) == word_class::kVerb || ClassOf(s, head) == word_class::kBe) && OddFlags(s, head)) {
      ModalRule(i, adverb, head, negative);
    } else {
      WordItself(i, negative);
    }
    return true;
  }

  // 4. do, does, did with a bare verb.
  void DoRule(int16_t head, int16_t& negative) {
    Session& s = s_;
    const int16_t v = FindBareVerb(s, head, negative);
    if (v == 0) return;
    u16& vj = Jp(s, v);
    if (const size_t slash = vj.find(u'/'); slash != u16::npos) vj.erase(0, slash + 1);
    AbsorbNegation(s, v, negative);
    // "don't ever": ever in a negation is 決して, not 今までに.
    if (negative != 0) ReplaceFirst(vj, u"今までに", u"決して");
    // "do you have", "don't have": possession as after a plain "have"; a
    // negation's insertion mark stays between particle and verb (を!!持t).
    if (StartsWith(vj, u"を") && Contains(vj, u"持t") && EndsWith(LowerText(s, v), u"have")) {
      if (const u16 possession = PossessionVerb(s, NextWord(s, v)); !possession.empty()) {
        vj[0] = possession[0];
        ReplaceFirst(vj, u"持t", u16view(possession).substr(1));
      }
    }
    const int past = At(s, head).WordFlags == 2 ? 2 : 0;
    Jp(s, head) = RemoveNegationMarks(Jp(s, v) + Tense(e_, kVerbCodeRow, past + negative));
    AbsorbWord(s, head, v);
  }

  // 5. An idiom reading tagged "ING" before its -ing form.
  void IngIdiom(int16_t& head) {
    Session& s = s_;
    const int16_t group = GroupOf(s, head);
    if ((group != 3 && group != 4) || At(s, head).WordEntry != u"ING") return;
    const int16_t next = NextWord(s, head);
    if (next == 0 || ClassOf(s, next) != word_class::kIngForm) return;
    head = KeepReading(s, head);
    if (group != 4) return;
    if (!StartsWith(Jp(s, head), u"%")) Jp(s, head).append(output_code::kPlainPresent);
    u16& nj = Jp(s, static_cast<int16_t>(head + 1));
    if (const size_t p = nj.find(u'%', 1); nj.size() > 1 && p != u16::npos) nj.erase(p);
    MergeWithNext(s, head, true, false);
    At(s, head).WordClass = word_class::kVerb;
  }

  // 6. Forms of "be". True when the loop goes on with the next word.
  bool BeRule(int16_t aux, int16_t adverb, int16_t& head, int16_t& negative) {
    Session& s = s_;
    const int16_t flags = At(s, head).WordFlags;
    const int past = (flags & verb_form::kPast) != 0 && (flags & verb_form::kBase) == 0 ? 2 : 0;

    // Passive.
    if (const int16_t m = FindParticiple(s, head, negative); m != 0) {
      AbsorbNegation(s, m, negative);
      const u16& mj = Jp(s, m);
      const size_t slash = mj.find(u'/');
      const u16 text = slash != u16::npos ? mj.substr(0, slash) : mj;
      const TenseRow row = slash != u16::npos ? kVerbCodeRow : kPassiveRow;
      // The negation is spent in the tense code: no marker stays behind.
      Jp(s, head) = RemoveNegationMarks(text + Tense(e_, row, past + negative));
      AbsorbWord(s, head, m);
      At(s, head).WordClass = word_class::kVerb;
      JoinAuxiliary(s, aux, adverb, head);
      return true;
    }

    // Progressive.
    if (const int16_t t = FindIngForm(s, head, negative); t != 0) {
      u16 ending;
      if (Contains(WordText(s, t), u"being")) {
        if (const int16_t u = FindParticiple(s, t, negative); u != 0) {
          AbsorbNegation(s, t, negative);
          const u16 kept = LeadingSegment(Jp(s, t));
          const size_t slash = Jp(s, t).find(u'/');
          Jp(s, t) = slash != u16::npos ? u16(u16view(Jp(s, u)).substr(0, slash)) : Jp(s, u);
          if (!kept.empty()) InsertParticle(Jp(s, t), kept);
          AbsorbWord(s, t, u);
          ending = (slash != u16::npos ? u16(output_code::kPlainPast) : u16(u"%8れ続けて")) +
                   Tense(e_, kIruRow, past + negative);
        }
      } else {
        AbsorbNegation(s, t, negative);
        ending = u16(output_code::kTeForm) + Tense(e_, kIruRow, past + negative);
        SplitSlashText(s, t);
      }
      Jp(s, head) = RemoveNegationMarks(Jp(s, t) + ending);
      At(s, t).WordFlags = At(s, head).WordFlags;
      AbsorbWord(s, head, t);
      At(s, head).WordClass = word_class::kVerb;
      JoinAuxiliary(s, aux, adverb, head);
      return true;
    }

    if (WorthPredicate(aux, adverb, head, negative, past)) return true;

    // Copula and existence.
    int16_t n = NextWord(s, head);
    if (n != 0 && (GroupOf(s, n) == 6 || GroupOf(s, n) == 5) && Negating(s, n)) {
      At(s, n).WordClass = word_class::kAdverb;
      negative = 1;
    }
    const int16_t before = PreviousWord(s, aux >= 0 ? aux : head);
    const int16_t beforeThere = PreviousWord(s, before);
    bool existential =
        before >= 0 && LowerText(s, before) == u"there" &&
        (At(s, before).WordFirst == 0 || beforeThere < 0 || WordText(s, beforeThere) == u"," ||
         GroupOf(s, beforeThere) == major_class::kAdverb || GroupOf(s, beforeThere) == major_class::kNoun);
    // "Is there ...?", "How many ... are there": the "there" after the verb,
    // followed by what exists, goes into the verb.
    if (!existential && n != 0 && LowerText(s, n) == u"there" && aux < 0) {
      const int16_t after = NextWord(s, n);
      if (OpensNounPhrase(s, after) || (after != 0 && ClassOf(s, after) == word_class::kPreposition) ||
          (after != 0 && ClassOf(s, after) == word_class::kTerminal && e_.clause.SentenceKind == 2 &&
           head > s.RangeStart)) {
        Jp(s, n).clear();
        AbsorbWord(s, head, n);
        existential = true;
      }
    }
    int16_t place = existential ? int16_t{0} : PlacePhraseAfter(s, head);
    // "Is Tom in the garden?": the place phrase after an inverted subject.
    // "Is the station near here?": the subject may open with its article.
    int16_t inverted = n;
    if (inverted != 0 && GroupOf(s, inverted) == 8) inverted = NextWord(s, inverted);
    // "What is the wage in Australia?" asks for the predicate, not a place.
    const bool asksWhat = before >= 0 && ListedWordPosition(u" what who which ", LowerText(s, before)) > 0;
    if (!existential && place == 0 && aux < 0 && inverted != 0 && IsNominal(s, inverted) && !IsNominal(s, before) &&
        !asksWhat)
      place = PlacePhraseAfter(s, inverted);
    if (existential && (before < 0 || LowerText(s, before) != u"there")) {
      AbsorbNegation(s, head, negative);
      const int16_t thing = NounAfter(s, head);
      Jp(s, head) = RemoveNegationMarks((Animate(s, thing) ? u16(u"がいx") : u16(u"があr")) +
                                        Tense(e_, kVerbCodeRow, past + negative));
      At(s, head).WordClass = word_class::kExistence;
    } else if (place != 0) {
      // Being at a place: にある, or にいる for a living subject (before the
      // verb, or after it in a question).
      int16_t subject = PreviousWord(s, aux >= 0 ? aux : head);
      if (subject < 0 || !IsNominal(s, subject)) subject = inverted;
      AbsorbNegation(s, head, negative);
      Jp(s, head) = RemoveNegationMarks((Animate(s, subject) ? u16(u"いx") : u16(u"あr")) +
                                        Tense(e_, kVerbCodeRow, past + negative));
      At(s, head).WordClass = word_class::kExistence;
    } else if (existential) {
      AbsorbNegation(s, head, negative);
      n = NextWord(s, head);
      if (n != 0 && (ClassOf(s, n) == word_class::kBlank || GroupOf(s, n) == 5)) n = NextWord(s, n);
      const bool living =
          n != 0 && (ClassOf(s, n) == word_class::kPersonNoun || ClassOf(s, n) == word_class::kAnimalNoun);
      // いる conjugates in row x: がいた, がいない.
      Jp(s, head) = RemoveNegationMarks((living ? u16(u"がいx") : u16(u"があr")) +
                                        Tense(e_, kVerbCodeRow, past + negative));
      if (aux >= 0) {
        Jp(s, aux) = Jp(s, head) + Jp(s, aux);
        AbsorbWord(s, aux, head);
        head = aux;
        aux = -1;
      }
      Jp(s, before) = Jp(s, head);
      AbsorbWord(s, before, head);
      At(s, before).WordClass = word_class::kExistence;
      head = before;
    } else if (negative == 1 && n != 0) {
      At(s, n).WordClass = At(s, head).WordClass;
      At(s, n).WordFlags = At(s, head).WordFlags;
      Jp(s, head) = RemoveNegationMarks(Jp(s, n) + u"!!であr" + Tense(e_, kVerbCodeRow, past + negative));
      AbsorbWord(s, head, n);
      At(s, head).WordClass = word_class::kBe;
    } else {
      Jp(s, head) = u"であr" + Tense(e_, kVerbCodeRow, past);
      At(s, head).WordClass = word_class::kBe;
    }
    JoinAuxiliary(s, aux, adverb, head);
    return false;
  }

  // "not" before a "to" phrase negates the phrase, not the verb before it:
  // "decided not to go" → 行かないこと…決めた. A verb whose "to" phrase is an
  // entry of its own that governs the verb ("pretended to" → %3ふりをした)
  // takes it with the negative: 知らないふりをした. The "not" slot becomes
  // the infinitive marker "not to" (%7ないこと), or the verb takes both.
  void NegatedInfinitive(int16_t i) {
    Session& s = s_;
    if (LowerText(s, i) != u"not" || !Negating(s, i)) return;
    const int16_t to = NextWord(s, i);
    if (to == 0 || LowerText(s, to) != u"to") return;
    const int16_t marker = ReadingOfClass(to, word_class::kInfinitiveMarker);
    const int16_t next = marker != 0 ? NextWord(s, marker) : int16_t{0};
    if (next == 0 || (ReadingOfClass(next, word_class::kVerb) == 0 && ReadingOfClass(next, word_class::kBe) == 0))
      return;
    // The verb before the "not", among the readings of its token.
    int16_t verb = -1;
    for (int16_t j = static_cast<int16_t>(i - 1); j >= 0 && s.Words[j].WordEnd == s.Words[i].WordFirst; --j)
      if (ClassOf(s, j) == word_class::kVerb && s.Words[j].WordEnd - s.Words[j].WordFirst == 1) verb = j;
    u16 governing;
    if (verb >= 0) {
      for (const u16& a : EntryAlternatives(e_.lookup, LowerText(s, verb) + u" to")) {
        if (StartsWith(a, output_code::kPlainPresent) && EndsWith(a, u"40") && a.size() > 4) {
          governing = a.substr(2, a.size() - 4);
          break;
        }
      }
    }
    const int16_t n = KeepReading(s, i);
    const int16_t m = KeepReading(s, NextWord(s, n));
    if (governing.empty()) {
      Jp(s, n) = u"%7ないこと";
      AbsorbWord(s, n, m);
      return;
    }
    verb = KeepReading(s, verb);
    Jp(s, verb) = u"%7ない" + governing;
    At(s, verb).WordFlags = 0;
    const int16_t merged = AbsorbWord(s, AbsorbWord(s, verb, NextWord(s, verb)), NextWord(s, verb));
    At(s, merged).WordClass = word_class::kNotAfterArticle;
  }

  // The reading of the token of w with class c; 0 when it has none.
  int16_t ReadingOfClass(int16_t w, int16_t c) const {
    const Session& s = s_;
    for (int16_t j = w; j <= s.RangeEnd && s.Words[j].WordFirst == s.Words[w].WordFirst; ++j)
      if (s.Words[j].WordClass == c && s.Words[j].WordEnd == s.Words[w].WordEnd) return j;
    return 0;
  }

  // "be worth": worth V-ing is the act's value (読む価値がある), worth and a
  // thing the thing's (の価値があr, which takes the noun phrase after it as
  // its object: たくさんのお金の価値がある). "not" before "worth" negates it.
  // In a question the subject may stand between ("Is it worth reading?"):
  // the predicate is built at "worth" and tagged as a phrase read after
  // "be", which the question rules take as the predicate. True when it
  // applied.
  bool WorthPredicate(int16_t aux, int16_t adverb, int16_t& head, int16_t& negative, int past) {
    Session& s = s_;
    int16_t w = NextWord(s, head);
    bool inverted = false;
    if (w != 0 && aux < 0 && At(s, head).WordFirst == 0 && EndsWithQuestionMark(s)) {
      int16_t subject = w;
      if (GroupOf(s, subject) == 8) subject = NextWord(s, subject);
      if (subject != 0 && IsNominal(s, subject)) {
        w = NextWord(s, subject);
        // A subject of a few nouns: "this book", "your old car".
        for (int guard = 0; guard < 3 && w != 0 && LowerText(s, w) != u"worth" &&
                            (IsNominal(s, w) || GroupOf(s, w) == major_class::kAdjective);
             ++guard)
          w = NextWord(s, w);
        inverted = true;
      }
    }
    int16_t no = 0;
    if (w != 0 && GroupOf(s, w) == major_class::kAdverb && Negating(s, w)) {
      no = w;
      w = NextWord(s, w);
    }
    if (w == 0 || LowerText(s, w) != u"worth") return false;
    const int16_t after = NextWord(s, w);
    const int16_t ing = after != 0 ? ReadingOfClass(after, word_class::kIngForm) : int16_t{0};
    if (ing == 0 && !OpensNounPhrase(s, after)) return false;
    const bool negated = negative != 0 || no != 0;
    u16 text;
    if (ing != 0) {
      SplitSlashText(s, ing);
      text = Jp(s, ing);
      if (const size_t code = text.find(u'%', 1); code != u16::npos) text.resize(code);
      // Without an object of its own the -ing form keeps no object particle:
      // the subject is what it would act on (この本は読む価値がある).
      if (!OpensNounPhrase(s, NextWord(s, ing))) DropLeadingParticle(text);
      text = RemoveNegationMarks(text) + u"%3価値があr";
    } else {
      text = u"の価値があr";
    }
    text += Tense(e_, kVerbCodeRow, past + (negated ? 1 : 0));
    // The words from the "be" (or, after the subject, from "worth") on
    // become the one verb.
    int16_t verb = inverted ? KeepReading(s, w) : head;
    if (inverted && no != 0) {
      // "Is it not worth ...": the "not" stands before "worth".
      verb = KeepReading(s, no);
      verb = AbsorbWord(s, verb, NextWord(s, verb));
    } else if (!inverted) {
      if (no != 0) verb = AbsorbWord(s, verb, NextWord(s, verb));
      verb = AbsorbWord(s, verb, NextWord(s, verb));
    }
    if (ing != 0) verb = AbsorbWord(s, verb, NextWord(s, verb));
    Jp(s, verb) = text;
    At(s, verb).WordClass = word_class::kVerb;
    At(s, verb).WordFlags = past != 0 ? verb_form::kPast : verb_form::kBase;
    if (inverted) {
      At(s, verb).WordEntry = u"BE#";
    } else {
      head = verb;
      JoinAuxiliary(s, aux, adverb, head);
    }
    negative = 0;
    return true;
  }

  // 7. Forms of "have".
  void HaveRule(int16_t aux, int16_t adverb, int16_t& head, int16_t& negative) {
    Session& s = s_;
    const int16_t flags = At(s, head).WordFlags;
    if (const int16_t h = FindParticiple(s, head, negative); h != 0) {
      AbsorbNegation(s, h, negative);
      SplitSlashText(s, h);
      const int past = (flags & verb_form::kPast) != 0 ? 2 : 0;
      const u16 text = WordText(s, h);
      if (text != u"been" && !Contains(text, u" been")) {
        u16 ending;
        if (ClassOf(s, head) == word_class::kIngForm) {
          ending = u16(output_code::kTeForm) + Tense(e_, kIruRow, past + negative);
        } else {
          ending = Tense(e_, kVerbCodeRow, 2 + negative);
          At(s, head).WordClass = word_class::kVerb;
        }
        Jp(s, head) = RemoveNegationMarks(Jp(s, h) + ending);
        AbsorbWord(s, head, h);
        if (aux >= 0 && (flags & 3) != 0) JoinAuxiliary(s, aux, adverb, head);
        return;
      }
      const bool having = ClassOf(s, head) == word_class::kIngForm;
      const u16 kept = LeadingSegment(Jp(s, h));
      u16 ending;
      if (const int16_t o = FindParticiple(s, h, negative); o != 0) {
        MergeIntoBeen(s, h, o, kept, negative);
        // "having been done": the passive te-form and the いる row.
        ending = having ? u"%8れて" + Tense(e_, kIruRow, past + negative) : Tense(e_, kPassiveRow, past + negative);
      } else if (const int16_t t = FindIngForm(s, h, negative); t != 0) {
        MergeIntoBeen(s, h, t, kept, negative);
        ending = u16(output_code::kTeForm) + Tense(e_, kIruRow, past + negative);
      } else if (const int16_t to = PrepositionTo(s, h); to != 0) {
        // "have been to Paris": an experience, パリに行ったことがある; the
        // negation of "never" stays in the ending (行ったことがない).
        const bool never = Negating(s, h);
        DropNegation(s, h);
        Jp(s, h) = u"行ったことがあr";
        Jp(s, KeepReading(s, to)) = u"に";
        ending = Tense(e_, kVerbCodeRow, past + (never ? 1 : negative));
        if (never) negative = 1;
      } else {
        ending = Tense(e_, kVerbCodeRow, past + negative);
      }
      Jp(s, head) = RemoveNegationMarks(Jp(s, h) + ending);
      AbsorbWord(s, head, h);
      At(s, head).WordClass = word_class::kVerb;
      JoinAuxiliary(s, aux, adverb, head);
      return;
    }

    // Possession. After "to" the verb stays 持つ: がある takes no wish or
    // purpose (持ちたい, not ありたい).
    const int past = flags == 2 ? 2 : 0;
    const int16_t n = NextWord(s, head);
    const int16_t previous = PreviousWord(s, aux >= 0 ? aux : head);
    const bool infinitive = (previous >= 0 && ClassOf(s, previous) == word_class::kInfinitiveMarker) ||
                            (aux >= 0 && EndsWith(LowerText(s, aux), u" to"));
    if (n != 0 && GroupOf(s, n) == 6 && Negating(s, n)) {
      // "has no ...": the negation word's own text stays between particle and verb.
      const u16 possession = infinitive ? u16() : PossessionVerb(s, NextWord(s, n));
      At(s, n).WordFlags = flags;
      At(s, n).WordClass = ClassOf(s, head);
      const u16 verb = possession.empty() ? u16(u"を") + Jp(s, n) + u"持t"
                                          : possession.substr(0, 1) + Jp(s, n) + possession.substr(1);
      Jp(s, head) = RemoveNegationMarks(verb + Tense(e_, kVerbCodeRow, past + 1));
      AbsorbWord(s, head, n);
    } else {
      AbsorbNegation(s, head, negative);
      u16 verb = infinitive ? u16() : PossessionVerb(s, NextWord(s, head));
      if (verb.empty()) verb = u"を持t";
      Jp(s, head) = verb + Tense(e_, kVerbCodeRow, past + negative);
    }
    JoinAuxiliary(s, aux, adverb, head);
  }

  // 8. A modal (word i) with the verb it governs.
  void ModalRule(int16_t i, int16_t adverb, int16_t head, int16_t& negative) {
    Session& s = s_;
    SplitSlashText(s, head);
    if (adverb > 0 && GroupOf(s, adverb) == 6) head = TakeOver(s, adverb, head);
    At(s, i).WordEnd = At(s, head).WordEnd;
    At(s, i).WordClass = word_class::kVerb;
    AbsorbNegation(s, i, negative);
    u16& ij = Jp(s, i);
    if (const u16 segment = MarkedSegment(ij); !segment.empty()) {
      ReplaceFirst(ij, segment, u"");
      InsertParticle(Jp(s, head), segment);
    }
    if (!StartsWith(ij, u"%"))
      ij.insert(0, Negating(s, head) ? output_code::kNegativePresent : output_code::kPlainPresent);
    ij = RemoveNegationMarks(Jp(s, head) + ij);
    head = KeepReading(s, head);
    DeleteWord(s, head);
  }

  // 8, otherwise: rules on word i itself.
  void WordItself(int16_t i, int16_t& negative) {
    Session& s = s_;
    if (ClassOf(s, i) == word_class::kNotAfterArticle && At(s, i).WordEntry == u"ING" &&
        ClassOf(s, static_cast<int16_t>(i + 1)) == word_class::kIngForm) {
      MergeWithNext(s, i, true, false);
      At(s, i).WordClass = word_class::kVerb;
    }
    if (LowerText(s, i) == u"being") {
      negative = 0;
      if (const int16_t o = FindParticiple(s, i, negative); o != 0) {
        AbsorbNegation(s, o, negative);
        Jp(s, i) = Jp(s, o) + u"%8れて" + Tense(e_, kIruRow, negative);
        AbsorbWord(s, i, o);
        At(s, i).WordClass = word_class::kIngForm;
      }
    }
    if (ClassOf(s, i) == word_class::kIngForm && !Contains(Jp(s, i), u"%")) Gerund(i);
  }

  // A class 35 word without a code: gerund, participle or participial clause.
  void Gerund(int16_t i) {
    Session& s = s_;
    const auto next = static_cast<int16_t>(i + 1);
    if (i == s.RangeStart && IsVerbClass(s, next)) {
      DropLeadingParticleOf(s, i);
      Jp(s, i).append(u"%3こと");
      return;
    }
    SplitSlashText(s, i);
    if (ParticipialClause(i)) {
      Jp(s, i).append(output_code::kTeForm);
      return;
    }
    if (ClassOf(s, next) == word_class::kAdverb && Negating(s, next)) {
      const u16 rest = RemoveNegationMarks(Jp(s, next));
      if (!rest.empty()) InsertParticle(Jp(s, i), rest);
      Jp(s, next).clear();
      MergeWithNext(s, i, false, false);
      Jp(s, i).append(u"%7ないこと");
      return;
    }
    const int16_t before = PreviousWordClass(s, i);
    const int16_t after = NextWord(s, i);
    const bool nounAfter =
        after != 0 && (GroupOf(s, after) == 1 ||
                       (CoverOfWord(s, after) > 1 && GroupOf(s, static_cast<int16_t>(after + 1)) == 1));
    const bool attributive = (before == 80 || before / 10 == 5) && nounAfter;
    Jp(s, i).append(attributive ? output_code::kProgressive : u"%3こと");
    if (!attributive) {
      const int16_t p = PreviousWord(s, i);
      if (p >= 0 && ClassOf(s, p) == word_class::kVerb && StartsWith(Jp(s, p), u"こと")) Jp(s, p).erase(0, 2);
    }
  }

  // "going to" of a thing that cannot intend: a prediction, not a plan.
  // "It's going to rain" → 雨が降るだろう, "was going to" → 降りそうだった;
  // a person's "going to" stays an intention (つもり).
  void GoingToPrediction(int16_t i) {
    Session& s = s_;
    u16& j = Jp(s, i);
    if (!IsVerbClass(s, i) || !Contains(j, u"つもりで")) return;
    const int16_t subject = PreviousWord(s, i);
    if (subject < 0 || !IsNominal(s, subject) || Animate(s, subject)) return;
    if (!ReplaceEndingOf(j, u"つもりである", u"だろう") && !ReplaceEndingOf(j, u"%3つもりでない", u"%7ないだろう"))
      ReplaceEndingOf(j, u"%3つもりであった", u"%2そうだった");
  }

  // keep, stay or remain with an adjective that ends its phrase is being in
  // that state: "She kept quiet" → 静かにしていた, "Keep warm" → 暖かくして
  // いてください. The verb keeps its tense and negation; the adjective takes
  // its adverbial form.
  void StayWithAdjective(int16_t i) {
    Session& s = s_;
    if (ClassOf(s, i) != word_class::kVerb || !HasCode(Jp(s, i))) return;
    static constexpr u16view kStayVerbs =
        u" keep keeps kept stay stays stayed remain remains remained ";
    const u16 words = LowerText(s, i);
    const size_t blank = words.rfind(u' ');
    if (ListedWordPosition(kStayVerbs, blank == u16::npos ? words : words.substr(blank + 1)) == 0) return;
    const int16_t next = NextWord(s, i);
    // "kept working" goes on doing: an -ing form is no state; "stay long"
    // and "stay late" say for how long.
    if (next == 0 || ReadingOfClass(next, word_class::kIngForm) != 0 ||
        ListedWordPosition(u" long late ", LowerText(s, next)) > 0)
      return;
    int16_t adjective = 0;
    for (const int16_t c : {word_class::kIAdjective, word_class::kNaAdjective, word_class::kNoAdjective})
      if (adjective == 0) adjective = ReadingOfClass(next, c);
    if (adjective == 0) return;
    // The adjective ends the phrase: a punctuation mark, a conjunction or nothing follows.
    const int16_t after = NextWord(s, adjective);
    if (after != 0 && ClassOf(s, after) > word_class::kClauseJoint && GroupOf(s, after) != major_class::kConjunction)
      return;
    u16 verb = Jp(s, i);
    const size_t code = verb.rfind(u'%');
    if (code == u16::npos) return;
    const u16 tense = verb.substr(code);
    adjective = KeepReading(s, adjective);
    MakeAdverbial(s, adjective);
    u16 state = Jp(s, adjective);
    while (state.size() > 2 && state[0] == u'?') state.erase(0, 2);
    const int16_t flags = At(s, i).WordFlags;
    const int16_t merged = AbsorbWord(s, i, adjective);
    Jp(s, merged) = state + u"S%5いx" + tense;
    At(s, merged).WordClass = word_class::kVerb;
    At(s, merged).WordFlags = flags;
  }

  static bool ReplaceEndingOf(u16& text, u16view ending, u16view by) {
    if (!EndsWith(text, ending)) return false;
    text.resize(text.size() - ending.size());
    text.append(by);
    return true;
  }

  bool ParticipialClause(int16_t i) const {
    const Session& s = s_;
    if (i > 0) return PreviousWordClass(s, i) == word_class::kNone;
    for (int16_t j = 0; j <= 10 && j < s.RangeEnd; ++j) {
      const int16_t c = s.Words[j].WordClass;
      if (c == 0) return true;
      if (c == 1 || c == 2) return false;
    }
    return false;
  }

  void SecondStep(int16_t& i) {
    Session& s = s_;
    int16_t negative = 0;
    if (ClassOf(s, i) == word_class::kInfinitiveMarker) {
      const int16_t v = FindBareVerb(s, i, negative);
      if (v != 0 && (ClassOf(s, v) == word_class::kVerb || ClassOf(s, v) == word_class::kBe) &&
          OddFlags(s, v)) {
        SplitSlashText(s, v);
        u16& vj = Jp(s, v);
        const bool coded = HasCode(vj);
        if (coded && StartsWith(Jp(s, i), u"%")) {
          vj = DropLast(vj, 2);
        } else if (!coded && !StartsWith(Jp(s, i), u"%")) {
          vj.append(output_code::kPlainPresent);
        }
        Jp(s, i) = vj + Jp(s, i);
        AbsorbWord(s, i, v);
        At(s, i).WordClass = word_class::kInfinitive;
        i = KeepReading(s, i);
      } else if (const auto next = static_cast<int16_t>(i + 1);
                 ClassOf(s, next) == word_class::kVerb && StartsWith(WordText(s, next), u"help ")) {
        if (WordText(s, i) == u"to") Jp(s, i) = u"ため";
        MergeWithNext(s, i, true, false);
        At(s, i).WordClass = word_class::kInfinitive;
      }
      return;
    }
    if (ClassOf(s, i) != word_class::kVerb && ClassOf(s, i) != word_class::kBe) return;
    AbsorbNegation(s, i, negative);
    if (HasCode(Jp(s, i))) return;
    Word& w = At(s, i);
    if (WordText(s, i) == u"said") w.WordFlags = 2;
    if (i > 0 && (w.WordFlags & verb_form::kPastParticiple) != 0 &&
        PreviousWordClass(s, i) == word_class::kBlank) {
      DropLeadingParticleOf(s, i);
      Jp(s, i).append(output_code::kPassivePast);
      w.WordClass = word_class::kOtherAdjective;
      const int16_t next = NextWord(s, i);
      if (CoverOfWord(s, i) > 1 && next != 0 && GroupOf(s, next) == 1) i = KeepReading(s, i);
      return;
    }
    negative = Negating(s, i) ? 1 : 0;
    DropNegation(s, i);
    SplitSlashText(s, i);
    const int16_t f = w.WordFlags;
    const bool participle = (f & 4) != 0 && (f & 3) == 0;
    const int past = (f & 2) != 0 && (f & 1) == 0 ? 2 : 0;
    Jp(s, i).append(participle ? u16(output_code::kPassivePast) : Tense(e_, kVerbCodeRow, past + negative));
    // A verb phrase is chosen here unless a longer reading overlaps its
    // end ("came out" beside "out of"): the chain of readings decides then.
    if (w.WordEnd - w.WordFirst > 1 && !OverlappedAtItsEnd(s, i)) i = KeepReading(s, i);
  }

  EnglishContext& e_;
  Session& s_;
};

}  // namespace

int16_t AbsorbWord(Session& s, int16_t target, int16_t source) {
  if (!Present(s, target) || !Present(s, source) || target == source) return target;
  Word& t = s.Words[target];
  const Word& src = s.Words[source];
  t.WordSource = src.WordSource;
  t.WordEnd = src.WordEnd;
  t.WordClass = src.WordClass;
  t.WordEntry = src.WordEntry;
  const int16_t before = s.RangeEnd;
  DeleteWord(s, KeepReading(s, source));
  // Slots removed below the target (only when it stood after the source).
  if (target > source) target = static_cast<int16_t>(target - (before - s.RangeEnd));
  return target;
}

void AbsorbNegation(Session& s, int16_t w, int16_t& negative) {
  if (!Present(s, w)) return;
  const int16_t n = NextWord(s, w);
  if (n == 0) return;
  if ((ClassOf(s, n) != word_class::kAdverb && GroupOf(s, n) != 5) || !Negating(s, n)) return;
  At(s, n).WordClass = word_class::kAdverb;
  InsertParticle(Jp(s, w), Jp(s, n));
  Jp(s, n).clear();
  At(s, n).WordClass = ClassOf(s, w);
  AbsorbWord(s, w, n);
  negative = 1;
}

void SplitSlashText(Session& s, int16_t w) {
  u16& j = Jp(s, w);
  const size_t slash = j.find(u'/');
  if (slash == u16::npos) return;
  const u16 segment = MarkedSegment(u16view(j).substr(0, slash));
  j.erase(0, slash + 1);
  InsertParticle(j, segment);
}

int16_t FindBareVerb(Session& s, int16_t from, int16_t& negative) {
  negative = 0;
  return FindAfter(s, from, negative,
                   [&s](int16_t w) { return ClassOf(s, w) == word_class::kVerb || WordText(s, w) == u"be"; });
}

int16_t FindParticiple(Session& s, int16_t from, int16_t& negative) {
  return FindAfter(s, from, negative, [&s](int16_t w) {
    return ClassOf(s, w) == word_class::kVerb && (At(s, w).WordFlags & verb_form::kPastParticiple) != 0;
  });
}

int16_t FindIngForm(Session& s, int16_t from, int16_t& negative) {
  return FindAfter(s, from, negative, [&s](int16_t w) { return ClassOf(s, w) == word_class::kIngForm; });
}

int16_t FindVerbAfterAuxiliary(Session& s, int16_t from, int16_t& adverb, int16_t& negative) {
  adverb = 0;
  if (!Present(s, from)) return 0;
  int16_t position = s.Words[from].WordEnd;
  if (position <= s.Words[from].WordFirst) return 0;
  int16_t first = -1;
  int16_t further = -1;
  for (int j = from + 1; j < s.RangeEnd; ++j) {
    const auto w = static_cast<int16_t>(j);
    const Word& v = s.Words[w];
    if (v.WordEnd == 0 || v.WordFirst > position) break;
    if (v.WordFirst < position) continue;  // another reading of a word passed
    if (v.WordClass / 10 == major_class::kAdverb) {
      if (first < 0) {
        first = w;
      } else if (further < 0) {
        further = w;
      }
      position = v.WordEnd;
      continue;
    }
    const int16_t c = v.WordClass;
    if (c != 30 && c != 31 && c != 32) continue;
    // Of several verb readings of the token the last, the preferred one.
    int16_t verb = w;
    for (int k = j + 1; k < s.RangeEnd && s.Words[k].WordFirst == v.WordFirst && s.Words[k].WordEnd == v.WordEnd; ++k)
      if (s.Words[k].WordClass >= 30 && s.Words[k].WordClass <= 32) verb = static_cast<int16_t>(k);
    if (first >= 0) {
      if (further >= 0) {
        // A second adverb joins the first one's text and span.
        Jp(s, first).append(Jp(s, further));
        At(s, first).WordEnd = At(s, further).WordEnd;
        DeleteWord(s, further);
        --verb;
      }
      adverb = first;
      if (Negating(s, first)) negative = 1;
    }
    if (Negating(s, verb)) negative = 1;
    return verb;
  }
  return 0;
}

void JoinAuxiliary(Session& s, int16_t aux, int16_t adverb, int16_t& verb) {
  if (aux < 0 || !Present(s, aux) || !Present(s, verb) || aux == verb) return;
  if (At(s, verb).WordFlags == 0) return;
  if (StartsWith(WordText(s, verb), u"have ")) {
    // A modal with the perfect: "must have gone" is a certainty about the
    // past, "should have told" a duty that was not done (話すべきだった),
    // "could have won" a possibility (勝ったかもしれない).
    const u16 modal = ToLowerAscii(WordText(s, aux));
    if (modal == u"must") Jp(s, aux) = u"に違いない";
    if (modal == u"should") Jp(s, aux) = u"%3べきだった";
    if (modal == u"could") Jp(s, aux) = u"%6かもしれない";
  }
  u16& vj = Jp(s, verb);
  if (vj.size() > 3 && StartsWith(Jp(s, aux), u"%") && vj[vj.size() - 2] == u'%') vj = DropLast(vj, 2);
  if (adverb > 0 && adverb != verb && Present(s, adverb) && GroupOf(s, adverb) == 6) {
    verb = TakeOver(s, adverb, verb);
  }
  u16 joined = Jp(s, verb) + Jp(s, aux);
  ReplaceFirst(joined, u"れる%1", u"");
  Jp(s, aux) = joined;
  AbsorbWord(s, aux, verb);
  verb = aux;
  DropNegation(s, aux);
}

void VerbGroupPass(EnglishContext& e) { VerbGroups(e).Run(); }

}  // namespace kotobi

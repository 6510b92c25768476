/*
 * Turns one Esperanto sentence into the session's word table and runs everything before the
 * transfer. EsperantoFrontEnd trims the text. EsperantoLookupSentence then tokenizes it, analyses
 * it token by token, prunes readings, and runs the tense step and the word rules. The word-by-word
 * text is rendered from that table before MarkTerminalSlot fixes the range end and the passes run.
 * All steps share the Session's token slots, word slots, LastWord and range.
 */
#include "esperanto/esperanto_front_end.h"

#include "dictionary/pruning.h"
#include "dictionary/word_insertion.h"
#include "esperanto/front_end_passes.h"
#include "esperanto/word_analysis.h"
#include "frame/editing.h"
#include "frame/tokenizer.h"
#include "frame/word_classes.h"
#include "japanese/word_by_word.h"

namespace kotobi {

namespace {

int16_t T16(int v) { return static_cast<int16_t>(v); }

// Ordinals as the dictionary writes them for days: "一番" .. "十番".
constexpr u16view kOrdinalDays = u"一番二番三番四番五番六番七番八番九番十番";

// Any token containing "?", not only the last one, makes the sentence a question.
bool SentenceHasQuestionMark(const Session& s) {
  for (int t = 0; t < s.LastToken; ++t)
    if (Contains(s.SourceTokens[t], u"?")) return true;
  return false;
}

// Compares the last two characters with each two-character pair of kOrdinalDays; stepping by 2
// keeps the pairs aligned, so "三番" matches at p = 4.
bool IsOrdinalDay(u16view japanese) {
  if (japanese.size() < 2) return false;
  const u16view last = japanese.substr(japanese.size() - 2);
  for (size_t p = 0; p + 2 <= kOrdinalDays.size(); p += 2)
    if (kOrdinalDays.substr(p, 2) == last) return true;
  return false;
}

// "3番目" before "de" and a month: the day "3日".
void DayBeforeMonth(Session& s, int16_t i) {
  const int16_t monthClass = s.Words[i + 2].WordClass;
  if (MajorClassOf(s, i) != major_class::kAdjective || FirstTokenOf(s, T16(i + 1)) != u"de" ||
      (monthClass != word_class::kDateNoun && monthClass != word_class::kTimeNoun))
    return;
  u16& day = s.Words[i].WordJapanese;
  if (!EndsWith(day, u"番目") || !EndsWith(s.Words[i + 2].WordJapanese, u"月")) return;
  day = DropLast(day, 2);
  if (!day.empty() && AllDigits(Trim(day))) day = Trim(day) + u"日";
}

// "Kiajn librojn ...?": the question determiner joins its noun.
void QuestionDeterminer(Session& s, int16_t i) {
  u16 h = ToLowerAscii(WordText(s, i));
  if (!StartsWith(h, u"ki")) return;
  const u16 n = WordText(s, T16(i + 1));
  if (MajorClassOf(s, T16(i + 1)) != major_class::kNoun || h.size() <= 3 || n.size() <= 3) return;
  // The determiner loses the ending its noun carries, so "kiajn" before "librojn" drops 2 to "kia"
  // and "kiun" before "libron" drops 1 to "kiu"; "kies" is kept whole.
  if (h != u"kies") {
    if (EndsWith(n, u"ojn")) {
      h = DropLast(h, 2);
    } else if (EndsWith(n, u"oj") || EndsWith(n, u"on")) {
      h = DropLast(h, 1);
    }
  }
  u16view japanese;
  if (h == u"kia") {
    japanese = u"どんな";
  } else if (h == u"kiu") {
    japanese = u"どの";
  } else if (h == u"kies") {
    japanese = u"誰の";
  } else {
    return;
  }
  s.Words[i].WordJapanese = u16(japanese);
  MergeWithNext(s, i, false, true);
}

// Day "de" month: "de" reads "の", an ordinal day "一番" becomes "一日".
void DeBetweenDayAndMonth(Session& s, int16_t i) {
  // Reads slot i - 1, hence i > 0; "de" changes only when a month follows and the word before is
  // an ordinal day or already ends in "日".
  if (i <= 0 || FirstTokenOf(s, i) != u"de") return;
  u16& before = s.Words[i - 1].WordJapanese;
  const u16& after = s.Words[i + 1].WordJapanese;
  if (before.size() <= 1 || after.size() <= 1 || !EndsWith(after, u"月")) return;
  if (IsOrdinalDay(before)) {
    before.back() = u'日';
    s.Words[i].WordJapanese = u"の";
  } else if (EndsWith(before, u"日")) {
    s.Words[i].WordJapanese = u"の";
  }
}

// The closing mark of the sentence becomes its terminal word.
void MarkTerminalSlot(Session& s) {
  const int16_t last = s.LastWord;
  // When the last slot holds no token, a word before it of class 0 or a period becomes the
  // terminal, and LastWord moves back by one.
  if (last >= 2 && s.Words[last].WordFirst == 0 && !s.Words[last - 1].Empty()) {
    Word& final = s.Words[last - 1];
    if (final.WordClass == 0 || final.WordClass == word_class::kPeriod) {
      s.LastWord = T16(last - 1);
      final.WordClass = word_class::kTerminal;
    }
  }
  s.RangeEnd = s.LastWord;
  Word& terminal = s.Words[s.LastWord];
  if (terminal.WordFirst == 0 && terminal.WordClass == word_class::kTerminal) {
    // A terminal without a token gets a blank token after the last one, and its span covers just
    // that token.
    const int blank = s.LastToken + 1;
    s.SourceTokens[blank] = u" ";
    terminal.WordFirst = T16(blank);
    terminal.WordEnd = T16(blank + 1);
  }
}

}  // namespace

void EsperantoWordRules(EsperantoContext& e) {
  Session& s = e.s;
  const bool question = SentenceHasQuestionMark(s);
  for (int16_t i = 0; i <= s.RangeEnd && i < kLastWordSlot; ++i) {
    // Order matters: when i reaches "de", DeBetweenDayAndMonth sees the "3日" that DayBeforeMonth
    // made at i - 1, and gives "de" the reading "の".
    DayBeforeMonth(s, i);
    if (question) QuestionDeterminer(s, i);
    DeBetweenDayAndMonth(s, i);
  }
}

void EsperantoLookupSentence(EsperantoContext& e, u16view sentence) {
  Session& s = e.s;
  LookupContext& c = e.lookup;
  Tokenize(s, sentence);
  s.LetEventsRun();
  s.LastWord = 0;
  s.RangeStart = 0;
  for (int16_t t = 0; t < kTokenSlots && !s.SourceTokens[t].empty();) {
    c.RedirectWord.clear();
    AnalyseEsperantoToken(e, t);
    // A phrase that covered the next two tokens as well is not analysed again.
    const bool skipTwo = s.TokenCover[t + 1] > 0 && s.TokenCover[t + 2] > 0;
    // A phrase over just one more token skips nothing, so t then moves by one.
    t = T16(t + (skipTwo ? 3 : 1));
  }
  s.Label(u"dic end");
  PruneReadings(s, e.SpecialisedOpen());
  EsperantoTenseStep(e);
  PruneAlternatives(s);
  s.Label(u"dic end3");
  EsperantoWordRules(e);
  s.Label(u"dic end4");
}

int16_t EsperantoSentenceKind(const Session& s) {
  if (s.LastToken <= 0) return 0;
  const u16& last = s.SourceTokens[s.LastToken - 1];
  if (last == u".") return 1;
  if (last == u"?") return 2;
  if (last == u"!") return 3;
  return 0;
}

u16 EsperantoFrontEnd(EsperantoContext& e, u16view sentence) {
  Session& s = e.s;
  LookupContext& c = e.lookup;
  const u16 text = Trim(sentence);
  if (text.empty()) {
    // Nothing of the previous sentence may stay behind for the transfer.
    Tokenize(s, text);
    s.LastWord = 0;
    s.RangeStart = 0;
    s.RangeEnd = 0;
    return u16();
  }
  EsperantoLookupSentence(e, text);
  // Rendered before MarkTerminalSlot and the passes, so it shows the words as the lookup left
  // them, with QuickLookup for each word.
  const u16 wordByWord =
      RenderWordByWord(s, c.tables, [&c](u16view word, u16& japanese) { return QuickLookup(c, word, japanese); });
  MarkTerminalSlot(s);
  RunEsperantoPasses(e);
  return wordByWord;
}

}  // namespace kotobi

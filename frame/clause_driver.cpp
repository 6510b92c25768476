#include "frame/clause_driver.h"

#include "frame/editing.h"
#include "frame/output_codes.h"

namespace kotobi {

namespace {

// The quotation pass looks for a quotation at most this many times; a
// transfer that leaves a quotation in place cannot keep it going forever.
constexpr int kQuotationRepetitions = 101;

void TranslateRange(Session& s, TransferDriver& transfer, int first, int last) {
  s.RangeStart = static_cast<int16_t>(first);
  s.RangeEnd = static_cast<int16_t>(last);
  transfer.Transfer(s);
}

// Step 2 to 4 of the preparation: the terminal slot, the true token cover
// counts and the blank token of an empty terminal slot.
void PrepareTable(Session& s) {
  const int16_t last = s.LastWord;
  // A one-word sentence with its closing mark ("Go.") counts too: left as an
  // ordinary word the mark would be translated into the middle of the clause.
  if (last >= 2 && s.Words[last].WordFirst == 0 && !s.Words[last - 1].Empty()) {
    Word& final = s.Words[last - 1];
    if (final.WordClass == word_class::kNone || final.WordClass == word_class::kPeriod) {
      s.LastWord = static_cast<int16_t>(last - 1);
      final.WordClass = word_class::kTerminal;
    }
  }

  s.RangeEnd = s.LastWord;
  for (int t = 0; t <= kResetTokenSlots; ++t) s.TokenCover[t] = 0;
  for (int w = 0; w <= s.LastWord; ++w) {
    const Word& word = s.Words[w];
    for (int t = word.WordFirst; t < word.WordEnd; ++t)
      s.TokenCover[t] = static_cast<int16_t>(s.TokenCover[t] + 1);
  }

  Word& terminal = s.Words[s.LastWord];
  if (terminal.WordFirst == 0 && terminal.WordClass == word_class::kTerminal) {
    const int blank = s.LastToken + 1;
    s.SourceTokens[blank] = u" ";
    terminal.WordFirst = static_cast<int16_t>(blank);
    terminal.WordEnd = static_cast<int16_t>(blank + 1);
  }
}

struct BracketPair {
  int16_t open = -1;
  int16_t close = -1;
  bool quotation = false;
};

// One search of the quotation pass: visits the words in order, empties
// "(疑問)" on the way and stops at the first closed pair of marks. Sets
// RangeStart/RangeEnd and the clause marks for the pair it finds.
bool FindBracketPair(Session& s, BracketPair& pair) {
  s.RangeStart = -1;
  s.RangeEnd = -1;
  int16_t quote = -1, paren = -1, angle = -1, brace = -1, backtick = -1, dash = -1;

  auto found = [&](int16_t open, int16_t close, u16view openMark, u16view closeMark) {
    pair.open = open;
    pair.close = close;
    pair.quotation = openMark == u"\"";
    s.RangeStart = open;
    s.RangeEnd = close;
    s.clause.ClauseOpenMark = u16(openMark);
    s.clause.ClauseCloseMark = u16(closeMark);
    return true;
  };

  for (int i = 0; i <= s.LastWord; ++i) {
    const auto v = static_cast<int16_t>(i);
    Word& word = s.Words[v];
    if (word.WordJapanese == output_code::kQuestion) word.WordJapanese.clear();
    s.LetEventsRun();
    const u16 text = WordText(s, v);
    if (text == u"\"") {
      if (quote >= 0) return found(quote, v, u"\"", u"\"");
      quote = v;
      s.RangeStart = v;
    } else if (text == u"(") {
      paren = v;
    } else if (text == u"<") {
      angle = v;
    } else if (text == u"{") {
      brace = v;
    } else if (text == u"`") {
      backtick = v;
    } else if (text == u")") {
      if (paren >= 0) return found(paren, v, u"(", u")");
    } else if (text == u">") {
      if (angle >= 0) return found(angle, v, u"<", u">");
    } else if (text == u"}") {
      if (brace >= 0) return found(brace, v, u"{", u"}");
    } else if (text == u"'") {
      if (backtick >= 0) return found(backtick, v, u"`", u"'");
    } else if (text == u"-") {
      if (dash >= 0) return found(dash, v, u"-", u"-");
      dash = v;
    } else if (text == u" -") {
      return found(v, s.LastWord, u" -", u" ");
    }
  }
  return false;
}

// Translates the quotation between the quote words at `open` and `close`:
// its sentences from the last to the second one by one, each boundary word
// becoming class 9, then the first sentence; the quotation as a whole is
// left to the next search. Without inner boundaries the whole quotation,
// quotes included, is translated at once.
void TranslateQuotation(Session& s, TransferDriver& transfer, int16_t open, int16_t close) {
  int e = close - 1;
  int count = 0;
  for (;;) {
    int boundary = -1;
    for (int j = e - 2; j >= open + 1; --j) {
      if (s.Words[j].WordClass != word_class::kPeriod) continue;
      // The next sentence must not begin with a lowercase letter: its first
      // token sorts before "a".
      if (s.SourceTokens[s.Words[j + 1].WordFirst] < u16view(u"a")) {
        boundary = j;
        break;
      }
    }
    if (boundary < open + 2) break;
    TranslateRange(s, transfer, boundary + 1, e);
    s.Words[boundary].WordClass = word_class::kClauseJoint;
    e = boundary;
    ++count;
  }
  if (count > 0) {
    TranslateRange(s, transfer, open + 1, e);
    s.Words[open].WordClass = word_class::kClauseJoint;
  } else {
    TranslateRange(s, transfer, open, close);
  }
}

}  // namespace

void PassThroughTransfer::Transfer(Session& s) {
  ClauseFrame& frame = s.clause;
  frame.ClauseLeadText.clear();
  frame.ClauseTrailText.clear();
  const int16_t first = s.RangeStart;
  const int16_t last = s.RangeEnd;
  if (first < 0 || last < first) return;

  // One reading per stretch of the sentence: at each token the longest
  // reading, then the first word after it.
  u16 text = frame.ClauseLeadText;
  int16_t end = s.Words[first].WordEnd;
  for (int w = first; w <= last;) {
    int best = w;
    for (int v = w + 1; v <= last && s.Words[v].WordFirst == s.Words[w].WordFirst; ++v)
      if (s.Words[v].WordEnd > s.Words[best].WordEnd) best = v;
    text.append(s.Words[best].WordJapanese);
    int next = best + 1;
    while (next <= last && s.Words[next].WordFirst < s.Words[best].WordEnd) ++next;
    w = next;
  }
  for (int w = first; w <= last; ++w)
    if (s.Words[w].WordEnd > end) end = s.Words[w].WordEnd;
  text.append(frame.ClauseTrailText);
  for (int i = first; i < last; ++i) DeleteWord(s, static_cast<int16_t>(first + 1));

  Word& clause = s.Words[first];
  clause.WordJapanese = std::move(text);
  clause.WordEnd = end;
  clause.WordClass = word_class::kClause;
}

u16 ClauseDriver(Session& s, TransferDriver& transfer, const SurfaceRealizer& realizer) {
  s.trace.Clear();
  PrepareTable(s);
  s.TableEnd = s.RangeEnd;
  s.Snapshot(u"*translate*");

  for (int repetition = 0; repetition < kQuotationRepetitions; ++repetition) {
    BracketPair pair;
    if (!FindBracketPair(s, pair) || !pair.quotation) break;
    TranslateQuotation(s, transfer, pair.open, pair.close);
  }

  s.RangeStart = 0;
  s.RangeEnd = s.LastWord;
  s.clause.ClauseOpenMark.clear();
  s.clause.ClauseCloseMark.clear();
  int split = -1;
  for (int w = s.RangeEnd; w >= 0; --w) {
    if (s.Words[w].WordJapanese == u"；") {
      split = w;
      break;
    }
  }
  // A "；" in the terminal slot has nothing after it to translate on its
  // own, so it splits nothing, like one in slot 0.
  if (split > 0 && split < s.LastWord) {
    TranslateRange(s, transfer, split + 1, s.LastWord);
    TranslateRange(s, transfer, 0, split);
    // The second call left RangeEnd at 0, where deletions do nothing; the
    // join has to see both parts.
    s.RangeStart = 0;
    s.RangeEnd = s.LastWord;
    MergeWithNext(s, 0, false, false);
  } else {
    TranslateRange(s, transfer, 0, s.LastWord);
  }

  u16 sentence = s.Words[0].WordJapanese;
  realizer.Realize(s, sentence);
  JapaneseCleanup(sentence);
  RemoveLeftoverMarks(sentence);
  for (char16_t& c : sentence)
    if (c == u'\t') c = u' ';
  return sentence;
}

void RemoveLeftoverMarks(u16& text) {
  text = ReplaceAll(text, output_code::kNegation, u"{否定}");
  // One visible mark per place is enough.
  while (Contains(text, u"{否定}{否定}")) text = ReplaceAll(text, u"{否定}{否定}", u"{否定}");
  text = ReplaceAll(text, output_code::kDelete, u"");
  text = ReplaceAll(text, output_code::kQuestion, u"");
  text = ReplaceAll(text, output_code::kFormalSubject, u"");
}

}  // namespace kotobi

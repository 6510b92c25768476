#include "frame/tokenizer.h"

#include <array>

namespace kotobi {

namespace {

constexpr char16_t kQuote = u'"';
// Characters that form a token of their own when they start a chunk.
constexpr u16view kPunctuation = u"',;:-()<>][!?";
// Split off the front of a word chunk, one token each (with the double quote).
constexpr u16view kLeading = u",.('`<>[［\"";
// Split off the end of a word chunk, one token each (with the double quote).
constexpr u16view kTrailing = u"?!)],.';:\"";
constexpr u16view kAbbreviations =
    u" Jan. Feb. Mar. Apr. Jun. Jul. Aug. Sep. Oct. Nov. Dec. Sun. Mon. Thu. Tue. Fri. Sat. "
    u"Mr. Mrs. Mt. Dr. ";

struct Contraction {
  u16view chunk;   // lower case
  u16view ending;  // appended to the chunk's first letter as typed
  u16view second;
};
constexpr std::array<Contraction, 34> kContractions{{
    {u"isn't", u"s", u"not"},       {u"aren't", u"re", u"not"},
    {u"wasn't", u"as", u"not"},     {u"don't", u"o", u"not"},
    {u"didn't", u"id", u"not"},     {u"doesn't", u"oes", u"not"},
    {u"can't", u"an", u"not"},      {u"couldn't", u"ould", u"not"},
    {u"wouldn't", u"ould", u"not"}, {u"haven't", u"ave", u"not"},
    {u"hasn't", u"as", u"not"},     {u"shan't", u"hall", u"not"},
    {u"you're", u"ou", u"are"},     {u"there're", u"here", u"are"},
    {u"they're", u"hey", u"are"},   {u"i'm", u"", u"am"},
    {u"i'll", u"", u"will"},        {u"we're", u"e", u"are"},
    {u"we'll", u"e", u"will"},      {u"he'll", u"e", u"will"},
    {u"there's", u"here", u"is"},   {u"that's", u"hat", u"is"},
    {u"what's", u"hat", u"is"},     {u"it's", u"t", u"is"},
    {u"you'll", u"ou", u"will"},    {u"you'd", u"ou", u"would"},
    {u"i'd", u"", u"would"},        {u"weren't", u"ere", u"not"},
    {u"hadn't", u"ad", u"not"},     {u"what're", u"hat", u"are"},
    {u"where're", u"here", u"are"}, {u"who're", u"ho", u"are"},
    {u"how're", u"ow", u"are"},     {u"what'll", u"hat", u"will"},
}};

// Words whose "'s" stands for "is" or "has" ("he's tired", "he's gone") and
// whose "'d" stands for "would" or "had"; a name's "'s" stays the possessive.
constexpr u16view kContractingWords = u" he she it who what where how when that there here i you we they ";

// A participle after which a contracted auxiliary is the perfect "has" or
// "had" ("she's been", "he'd gone"); none of them reads as an adjective
// after "is". "better" makes "'d better" the "had" of advice.
constexpr u16view kPerfectParticiples =
    u" been got gotten had done gone seen taken given made told eaten written known left "
    u"heard met bought brought found lost forgotten ";
// Adverbs that may stand between the auxiliary and its participle; after
// them any "-ed" form is a participle too ("he's just arrived").
constexpr u16view kPerfectAdverbs = u" just already never ever recently finally ";

// The trailing punctuation of a chunk cut off, lower case.
u16 BareWord(u16view chunk) {
  size_t keep = chunk.size();
  while (keep > 0 && (chunk[keep - 1] == u'.' || chunk[keep - 1] == u',' || chunk[keep - 1] == u'?' ||
                      chunk[keep - 1] == u'!' || chunk[keep - 1] == u';' || chunk[keep - 1] == u':'))
    --keep;
  return ToLowerAscii(chunk.substr(0, keep));
}

// Whether the words after a contracted "'s" or "'d" make it the perfect
// auxiliary (has, had) rather than "is" or "would".
bool PerfectFollows(u16view next, u16view afterNext, bool wouldForm) {
  const u16 word = BareWord(next);
  if (wouldForm && word == u"better") return true;
  if (ListedWordPosition(kPerfectParticiples, word) > 0) return true;
  if (ListedWordPosition(kPerfectAdverbs, word) == 0) return false;
  const u16 participle = BareWord(afterNext);
  return ListedWordPosition(kPerfectParticiples, participle) > 0 ||
         (participle.size() > 3 && EndsWith(participle, u"ed"));
}

bool OneOf(u16view set, char16_t c) { return set.find(c) != u16view::npos; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Stores a token without the merging and splitting rules. The hard bound
// keeps the spare slots above 200 from overflowing whatever a caller does.
void StoreToken(Session& s, u16view text) {
  if (s.LastToken >= kTokenSlots - 1) return;
  s.SourceTokens[s.LastToken] = u16(text);
  s.LastToken = static_cast<int16_t>(s.LastToken + 1);
}

// Normalises blanks, line breaks, dashes, run-together sentences and
// ellipses before the text is cut. Every step is one linear pass, so a huge
// text costs no more than its length.
u16 Prepare(const Session& s, u16view sentence) {
  u16 t(sentence);
  t.push_back(u' ');
  if (s.IgnoreGreaterThan) t = ReplaceAll(t, u">", u"");
  u16 n;
  n.reserve(t.size() + t.size() / 8);
  // Tabs become blanks. A line feed ends a line; one without a carriage
  // return (text from outside the window system) counts as one with it. The
  // blanks that open a line go; a line break after "-" joins a word
  // hyphenated at a line end, any other becomes a blank.
  for (size_t i = 0; i < t.size(); ++i) {
    char16_t c = t[i];
    // A typographic apostrophe inside an English word is the plain one
    // (I’m, don’t), so that contractions and possessives are read.
    if (c == u'\u2019' && s.CurrentLanguage != kEsperanto && i > 0 && i + 1 < t.size() &&
        IsAsciiLetter(t[i - 1]) && IsAsciiLetter(t[i + 1]))
      c = u'\'';
    if (c == u'\n') {
      if (i > 0 && t[i - 1] == u'\r') continue;
      c = u'\r';
    }
    if (c == u'\r') {
      while (i + 1 < t.size() && (t[i + 1] == u' ' || t[i + 1] == u'\t')) ++i;
      if (i + 1 < t.size() && t[i + 1] == u'\n') ++i;
      while (i + 1 < t.size() && (t[i + 1] == u' ' || t[i + 1] == u'\t')) ++i;
      if (n.empty() || n.back() != u'-') n.push_back(u' ');
      continue;
    }
    n.push_back(c == u'\t' ? u' ' : c);
  }
  t.swap(n);
  n.clear();
  // Dashes get a blank on each side (not a dash that opens the text).
  for (size_t i = 0; i < t.size();) {
    if (i > 0 && t[i] == u'-' && i + 1 < t.size() && t[i + 1] == u'-') {
      if (n.back() != u' ' && n.back() != u'-') n.push_back(u' ');
      while (i < t.size() && t[i] == u'-') n.push_back(t[i++]);
      if (i < t.size() && t[i] != u' ') n.push_back(u' ');
      continue;
    }
    n.push_back(t[i++]);
  }
  t.swap(n);
  n.clear();
  // Two sentences run together at a period, or a colon before a capital.
  for (size_t i = 0; i < t.size(); ++i) {
    n.push_back(t[i]);
    if (i + 2 < t.size() && IsUpperAscii(t[i + 1]) &&
        ((t[i] == u'.' && i > 0 && t[i - 1] >= u'a') || t[i] == u':'))
      n.push_back(u' ');
  }
  t.swap(n);
  n.clear();
  // Ellipses: the dots of a run are set apart and joined again into one
  // token by AddToken; a blank follows the run. A run that opens the text
  // keeps its dots together.
  for (size_t i = 0; i < t.size();) {
    if (t[i] != u'.') {
      n.push_back(t[i++]);
      continue;
    }
    size_t k = i;
    while (k < t.size() && t[k] == u'.') ++k;
    const size_t run = k - i;
    const bool atEnd = k >= t.size();
    if (run >= 2 && !atEnd && i > 0) {
      for (size_t d = 0; d < run; ++d) {
        if (d) n.push_back(u' ');
        n.push_back(u'.');
      }
      n.push_back(u' ');
    } else {
      n.append(run, u'.');
      if (i == 0 && run >= 3 && !atEnd) n.push_back(u' ');
    }
    i = k;
  }
  // The last chunk always ends at a blank, even after a line break that
  // swallowed the closing blank.
  if (n.empty() || n.back() != u' ') n.push_back(u' ');
  return n;
}

// `next` and `afterNext` are the chunks after this one (empty at the end):
// they tell "is" from "has" and "would" from "had".
void AddContraction(Session& s, u16view chunk, u16view next, u16view afterNext) {
  const u16 lower = ToLowerAscii(chunk);
  for (const auto& c : kContractions) {
    if (lower != c.chunk) continue;
    u16 first(chunk.substr(0, 1));
    first.append(c.ending);
    AddToken(s, first);
    u16view second = c.second;
    if ((second == u"is" || second == u"would") && PerfectFollows(next, afterNext, second == u"would"))
      second = second == u"is" ? u"has" : u"had";
    AddToken(s, second);
    return;
  }
  for (const bool wouldForm : {false, true}) {
    const u16view ending = wouldForm ? u"'d" : u"'s";
    if (!EndsWith(lower, ending) ||
        ListedWordPosition(kContractingWords, u16view(lower).substr(0, lower.size() - 2)) == 0)
      continue;
    AddToken(s, chunk.substr(0, chunk.size() - 2));
    const bool perfect = PerfectFollows(next, afterNext, wouldForm);
    AddToken(s, wouldForm ? (perfect ? u"had" : u"would") : (perfect ? u"has" : u"is"));
    return;
  }
  if (EndsWith(chunk, u"'s") && chunk.size() > 2) {
    AddToken(s, chunk.substr(0, chunk.size() - 2));
    AddToken(s, u"'s");
  } else if (EndsWith(chunk, u"'ve") && chunk.size() > 3) {
    AddToken(s, chunk.substr(0, chunk.size() - 3));
    AddToken(s, u"have");
  } else {
    AddToken(s, chunk);
  }
}

}  // namespace

void AddToken(Session& s, u16view text) {
  if (s.LastToken > 0) {
    u16& previous = s.SourceTokens[s.LastToken - 1];
    if (text == u"-" && EndsWith(previous, u"-")) {
      previous = u"--";
      return;
    }
    if (text == u"s" && previous == u"'") {
      previous = u"'s";
      return;
    }
  }
  if (s.LastToken >= kMaxTokens || text.empty()) return;
  if (s.NoLowercaseToken == 1 && IsLowerAscii(text[0])) s.NoLowercaseToken = 0;
  if (text == u"." && s.LastToken > 0 && EndsWith(s.SourceTokens[s.LastToken - 1], u".")) {
    s.SourceTokens[s.LastToken - 1].push_back(u'.');
    return;
  }
  u16view rest = text;
  if (rest.size() > 3) {
    if (size_t p = rest.find(u'(', 1); p != u16view::npos) {
      StoreToken(s, rest.substr(0, p));
      StoreToken(s, u"(");
      rest = rest.substr(p + 1);
      if (rest.empty()) return;
    }
  }
  if (rest.size() > 2 && rest.back() == u'-') {
    StoreToken(s, rest.substr(0, rest.size() - 1));
    rest = u"-";
  }
  if (rest.size() > 5) {
    if (size_t p = rest.find(u':', 1); p != u16view::npos) {
      StoreToken(s, rest.substr(0, p));
      rest = rest.substr(p + 1);
      // The colon itself is the token when nothing but a colon follows it.
      if (rest != u":") StoreToken(s, u":");
      if (rest.empty()) return;
    }
  }
  StoreToken(s, rest);
}

namespace {

// "but" between two clauses, with a subject pronoun after it ("I called
// him but he didn't answer"), gets the comma English often leaves out: the
// clauses are then cut there as after ", but".
bool ClauseJoiningBut(const Session& s, u16view chunk, u16view next) {
  if (s.CurrentLanguage == kEsperanto || s.LastToken == 0 || ToLowerAscii(chunk) != u"but") return false;
  const u16& previous = s.SourceTokens[s.LastToken - 1];
  if (previous == u"," || previous == u";" || previous == u"." || previous == u"\"") return false;
  u16 subject = ToLowerAscii(next);
  if (const size_t apostrophe = subject.find(u'\''); apostrophe != u16::npos) subject.resize(apostrophe);
  return ListedWordPosition(u" i he she we they ", subject) > 0;
}

void AddChunkBefore(Session& s, u16view chunk, u16view next, u16view afterNext) {
  if (ClauseJoiningBut(s, chunk, next)) AddToken(s, u",");
  // A chunk with a ")" glued to a following lower-case word stays whole.
  for (size_t p = chunk.find(u')'); p != u16view::npos; p = chunk.find(u')', p + 1)) {
    if (p + 1 < chunk.size() && chunk[p + 1] >= u'a' && s.LastToken < kMaxTokens) {
      if (s.NoLowercaseToken == 1 && IsLowerAscii(chunk[0])) s.NoLowercaseToken = 0;
      StoreToken(s, chunk);
      return;
    }
  }
  while (!chunk.empty() && chunk[0] < u' ') chunk.remove_prefix(1);
  if (chunk.empty()) return;
  if (s.CurrentLanguage == kEsperanto ? chunk == u"l'"
                                      : ListedWordPosition(kAbbreviations, chunk) > 0) {
    AddToken(s, chunk);
    return;
  }
  while (!chunk.empty() && OneOf(kLeading, chunk[0])) {
    AddToken(s, chunk.substr(0, 1));
    chunk.remove_prefix(1);
  }
  size_t keep = chunk.size();
  while (keep > 0 && OneOf(kTrailing, chunk[keep - 1])) --keep;
  const u16view trailing = chunk.substr(keep);
  u16view word = chunk.substr(0, keep);
  if (!word.empty() && s.LastToken < kMaxTokens - 1) {
    if (s.CurrentLanguage == kEsperanto && word.size() > 2 && (word[0] == u'l' || word[0] == u'L') &&
        word[1] == u'\'') {
      AddToken(s, word.substr(0, 2));
      word.remove_prefix(2);
    }
    if (s.CurrentLanguage != kEsperanto && word.find(u'\'') != u16view::npos) {
      AddContraction(s, word, next, afterNext);
      word = u"";
    }
    for (size_t c = word.find(u','); c != u16view::npos; c = word.find(u',')) {
      if (c == 0) {
        AddToken(s, u",");
        word.remove_prefix(1);
        continue;
      }
      if (c + 1 < word.size() && IsDigitAscii(word[c + 1])) break;  // 1,000
      AddToken(s, word.substr(0, c));
      AddToken(s, u",");
      word.remove_prefix(c + 1);
    }
    if (size_t c = word.find(u';'); c != u16view::npos && c > 0) {
      AddToken(s, word.substr(0, c));
      AddToken(s, u";");
      word.remove_prefix(c + 1);
    }
    if (!word.empty()) AddToken(s, word);
  }
  for (char16_t c : trailing) AddToken(s, u16view(&c, 1));
}

// The chunk that starts at `from` of a prepared text (up to its blank).
u16view ChunkAt(const u16& t, size_t from) {
  if (from >= t.size()) return {};
  const size_t blank = t.find(u' ', from);
  return u16view(t).substr(from, (blank == u16::npos ? t.size() : blank) - from);
}

}  // namespace

void AddChunk(Session& s, u16view chunk) { AddChunkBefore(s, chunk, {}, {}); }

void Tokenize(Session& s, u16view sentence) {
  s.UnsavedPairs = 1;
  s.TableEnd = 0;
  u16 t = Prepare(s, sentence);
  s.NoLowercaseToken = 1;
  s.ResetForSentence();
  s.LastToken = 0;

  // The scan limit is the prepared length; blanks inserted after a ")" below
  // move it on, so no text at the end of the sentence is left unscanned.
  size_t limit = t.size();
  size_t i = 0;
  size_t nextClose = t.find(u')');  // the next ")" at or after i
  while (i < limit) {
    const char16_t c = t[i];
    if (c == u'(') {
      if (nextClose != u16::npos && nextClose < i) nextClose = t.find(u')', i);
      const size_t close = nextClose;
      if (close != u16::npos) {
        if (close + 1 < t.size() && t[close + 1] <= u'Z') {
          t.insert(close + 1, 1, u' ');
          ++limit;
        }
        // A short prefix in parentheses glued to a word is dropped: (s)he.
        if (close + 1 < t.size() && t[close + 1] >= u'a' && close - i < 5) {
          i = close + 1;
          continue;
        }
      }
    }
    const bool eoQuestionWord = s.CurrentLanguage == kEsperanto && c == u'?' && i + 1 < t.size() &&
                                t[i + 1] != u' ';
    if (!OneOf(kPunctuation, c) || eoQuestionWord) {
      const size_t blank = t.find(u' ', i);
      if (blank == u16::npos) break;
      if (blank > i) {
        const u16view next = ChunkAt(t, blank + 1);
        const u16view afterNext = ChunkAt(t, blank + 2 + next.size());
        AddChunkBefore(s, u16view(t).substr(i, blank - i), next, afterNext);
      }
      i = blank + 1;
      continue;
    }
    AddToken(s, u16view(t).substr(i, 1));
    ++i;
  }

  s.SentenceEndMark = 0;
  if (s.LastToken > 0) {
    const u16& last = s.SourceTokens[s.LastToken - 1];
    if (last == u".") s.SentenceEndMark = 1;
    else if (last == u"!") s.SentenceEndMark = 2;
    else if (last == u"?") s.SentenceEndMark = 3;
  }
}

}  // namespace kotobi

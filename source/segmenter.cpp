#include "source/segmenter.h"

#include <algorithm>

namespace kotobi {

void TextQueue::Drop(size_t n) {
  start_ = std::min(text_.size(), start_ + n);
  if (start_ == text_.size()) clear();
}

void TextQueue::DropBlanks() {
  while (start_ < text_.size() && text_[start_] == u' ') ++start_;
  if (start_ == text_.size()) clear();
}

void TextQueue::PushFront(u16view piece) {
  if (piece.empty()) return;
  if (piece.size() <= start_) {
    start_ -= piece.size();
    std::copy(piece.begin(), piece.end(), text_.begin() + static_cast<std::ptrdiff_t>(start_));
    return;
  }
  u16 joined(piece);
  joined.append(view());
  text_ = std::move(joined);
  start_ = 0;
}

namespace {

// Abbreviations that never end a sentence: the whole sentence so far, and
// the last word before a capitalised word.
constexpr u16view kWholeSentenceAbbreviations = u" Mr. Mrs. Dr. Mt. Prof. ";
constexpr u16view kLastWordAbbreviations = u" Mr. Mrs. Dr. Mt. ";
constexpr u16view kCutCharacters = u" .!)?";
constexpr u16view kEsperantoVerbEndings = u" as is os us ";

bool IsBlankOrTab(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsControl(char16_t c) { return c < 0x20; }
bool IsLetterAscii(char16_t c) { return IsLowerAscii(c) || IsUpperAscii(c); }

// The first character at or after `from` that is not a blank; 0 when none.
char16_t NextNonBlank(u16view text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] != u' ') return text[i];
  }
  return 0;
}

// A text of digits (at least one) with an optional final ".", not zero.
bool IsNonzeroListNumber(u16view s) {
  if (!s.empty() && s.back() == u'.') s.remove_suffix(1);
  if (s.empty() || !AllDigits(s)) return false;
  return s.find_first_not_of(u'0') != u16view::npos;
}

// The last word: the text after the last blank or tab.
u16view LastWord(u16view s) {
  const size_t cut = s.find_last_of(u" \t");
  return cut == u16view::npos ? s : s.substr(cut + 1);
}

// Collapses runs of blanks to one blank.
u16 CollapseBlanks(u16view s) {
  u16 out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (c == u' ' && !out.empty() && out.back() == u' ') continue;
    out.push_back(c);
  }
  return out;
}

// A freshly read line: runs of blanks become one blank, typographic double
// quotes become the plain double quote.
u16 NormalizeLine(u16view line) {
  u16 out = CollapseBlanks(line);
  for (char16_t& c : out) {
    if (c == u'\u201C' || c == u'\u201D') c = u'"';
  }
  return out;
}

// Whether the sentence so far ends in an empty line: looking back over
// blanks and tabs, at least two tabs.
bool EndsInEmptyLine(u16view s) {
  int tabs = 0;
  for (size_t i = s.size(); i > 0 && IsBlankOrTab(s[i - 1]); --i) {
    if (s[i - 1] == u'\t') ++tabs;
  }
  return tabs >= 2;
}

// Whether the sentence so far ends (before blanks and tabs) in a closing
// quote right after ".", "!" or "?", found more than three characters in.
bool EndsInClosedQuotation(u16view s) {
  size_t i = s.size();
  while (i > 0 && IsBlankOrTab(s[i - 1])) --i;
  if (i <= 4 || s[i - 1] != u'"') return false;
  const char16_t before = s[i - 2];
  return before == u'.' || before == u'!' || before == u'?';
}

// The part of a sentence that is its tail after a trailing blank-run of tabs:
// whether the text, ignoring trailing blanks, ends in a tab.
bool EndsInTab(u16view s) {
  size_t i = s.size();
  while (i > 0 && s[i - 1] == u' ') --i;
  return i > 0 && s[i - 1] == u'\t';
}

bool Known(const SegmenterContext& c, u16view word) {
  return c.knownWord && c.knownWord(word);
}

bool HasCapital(u16view s) { return std::any_of(s.begin(), s.end(), IsUpperAscii); }

// Whether a hyphenated word, joined, is a word the dictionaries know: as
// written, in lower case, with an Esperanto verb ending made infinitive, or
// through the Esperanto affix table.
bool JoinedWordKnown(u16view candidate, u16view beforeHyphen, const SegmenterContext& c) {
  bool found = Known(c, candidate);
  if (!found && HasCapital(candidate)) found = Known(c, ToLowerAscii(candidate));
  if (!found && candidate.size() > 3 &&
      ListedWordPosition(kEsperantoVerbEndings, candidate.substr(candidate.size() - 2)) > 0) {
    found = Known(c, u16(candidate.substr(0, candidate.size() - 2)) + u"i");
  }
  if (found || c.language != 2 || candidate.size() <= 2 || c.affixes == nullptr) return found;
  const u16 lower = ToLowerAscii(candidate);
  const u16 lowerBefore = ToLowerAscii(beforeHyphen);
  bool searchEnded = false;
  for (const AffixRow& row : *c.affixes) {
    if (row.affix.empty()) break;
    if (row.affix == lowerBefore) continue;
    if (row.kind == 1 && StartsWith(lower, row.affix) && lower.size() - row.affix.size() > 2) {
      found = Known(c, candidate.substr(row.affix.size()));
      if (!found) searchEnded = true;
    } else if (row.kind == 2 && !searchEnded && EndsWith(lower, row.affix) &&
               lower.size() - row.affix.size() > 1) {
      u16 stem = lower.substr(0, lower.size() - row.affix.size());
      stem += row.ending.empty() ? u16(1, row.affix.back()) : row.ending;
      found = Known(c, stem);
      if (found) searchEnded = true;
    }
    if (searchEnded) break;
  }
  return found;
}

bool IsWordLetter(char16_t c) {
  const char16_t lower = IsUpperAscii(c) ? static_cast<char16_t>(c + 32) : c;
  return IsLowerAscii(lower) || lower == u'^' || lower == u'~';
}

}  // namespace

u16 JoinHyphenatedWord(u16view sentence, u16view fragmentWithTab, const SegmenterContext& c) {
  u16view fragment = fragmentWithTab;
  if (!fragment.empty() && fragment.back() == u'\t') fragment.remove_suffix(1);
  if (fragment.empty()) return u16(sentence);
  // Join the fragment with its continuation: no blank after it anywhere, no
  // tab after its first occurrence.
  u16 s(sentence);
  bool tabRemoved = false;
  for (size_t at = s.find(fragment); at != u16::npos; at = s.find(fragment, at + 1)) {
    const size_t after = at + fragment.size();
    if (after >= s.size()) break;
    if (s[after] == u' ') {
      s.erase(after, 1);
    } else if (s[after] == u'\t' && !tabRemoved) {
      s.erase(after, 1);
      tabRemoved = true;
    }
  }
  const size_t start = s.find(fragment);
  if (start == u16::npos) return s;
  size_t end = start + fragment.size() + 1;
  while (end < s.size() && IsWordLetter(s[end])) ++end;
  if (end >= s.size()) return s;
  const u16view word = u16view(s).substr(start, end - start);
  const size_t hyphen = word.find(u'-');
  if (hyphen == u16view::npos) return s;
  u16 candidate(word.substr(0, hyphen));
  candidate.append(word.substr(hyphen + 1));
  if (!JoinedWordKnown(candidate, word.substr(0, hyphen), c)) return s;
  s.replace(start, word.size(), candidate);
  return s;
}

u16 SplitRunOnSentence(u16view s, u16& rest) {
  rest.clear();
  if (s.size() == 10) return u16(s);
  bool inQuotation = false;
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    if (s[i] == u'"') inQuotation = !inQuotation;
    const char16_t c = s[i];
    if ((c != u'.' && c != u'!' && c != u'?') || s[i + 1] != u' ' || i + 1 <= 10) continue;
    if (s[i + 2] >= u'a' || inQuotation) continue;
    // "Mr. Smith" is one name, not two sentences.
    if (c == u'.' && (ListedWordPosition(kWholeSentenceAbbreviations, LastWord(s.substr(0, i + 1))) > 0)) {
      continue;
    }
    rest = u16(s.substr(i + 1));
    return u16(s.substr(0, i + 1));
  }
  return u16(s);
}

namespace {

// Short forms written with a period that a capitalised word usually follows
// within the same sentence.
constexpr u16view kTitleAbbreviations = u" Mr. Mrs. Ms. Dr. Mt. St. Prof. Jr. Sr. Gen. Col. Capt. Lt. Sgt. Rev. Gov. Sen. Rep. Messrs. No. Nos. vs. cf. ";

// Whether the word ending in the period at `dot` is a short form after which
// a sentence goes on: a listed title, a word with a period inside ("e.g.",
// "U.S.", "a.m."), or a single capital other than "I" (an initial).
bool PeriodOfShortForm(u16view line, size_t dot) {
  size_t start = dot;
  while (start > 0 && line[start - 1] != u' ' && line[start - 1] != u'"' && line[start - 1] != u'(') --start;
  const u16view word = line.substr(start, dot + 1 - start);
  if (ListedWordPosition(kTitleAbbreviations, word) > 0) return true;
  if (word.substr(0, word.size() - 1).find(u'.') != u16view::npos) return true;
  return word.size() == 2 && IsUpperAscii(word[0]) && word[0] != u'I';
}

bool IsClosingMark(char16_t c) { return c == u'"' || c == u')' || c == u'\u201D' || c == u'\''; }

}  // namespace

std::vector<u16> SentencesOfLine(u16view line) {
  std::vector<u16> sentences;
  bool inQuotation = false;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u'"') inQuotation = !inQuotation;
    if (c != u'.' && c != u'!' && c != u'?') continue;
    // The end mark with the closing quotes and brackets right after it.
    size_t end = i + 1;
    bool closesQuotation = false;
    while (end < line.size() && IsClosingMark(line[end])) {
      if (line[end] == u'"') closesQuotation = true;
      ++end;
    }
    if (inQuotation && !closesQuotation) continue;
    size_t next = end;
    while (next < line.size() && line[next] == u' ') ++next;
    if (next == end || next >= line.size()) continue;
    const char16_t following = line[next];
    const bool opensQuotation = following == u'"' || following == u'\u201C';
    // After a quotation only the next quotation starts a new sentence: a
    // capital there begins the words that report it ("Stop!" I said.).
    if (closesQuotation ? !opensQuotation : !(IsUpperAscii(following) || opensQuotation)) continue;
    if (c == u'.' && !closesQuotation && PeriodOfShortForm(line, i)) continue;
    const u16 sentence = Trim(line.substr(start, end - start));
    if (!sentence.empty()) sentences.push_back(sentence);
    start = next;
    if (closesQuotation) inQuotation = false;
    i = next - 1;
  }
  const u16 last = Trim(line.substr(start));
  if (!last.empty()) sentences.push_back(last);
  return sentences;
}

int Refill(TextQueue& buffer, TextQueue& rest, int16_t mode, const SegmenterContext& c) {
  if (mode == 0) {
    if (rest.empty()) {
      buffer.clear();
      return 0;
    }
    const u16view text = rest.view();
    const size_t cut = text.find_first_of(u"\r\n");
    if (cut == u16view::npos) {
      buffer = u16(text);
      rest.clear();
      return 1;
    }
    u16 line(text.substr(0, cut));
    line.push_back(u'\t');
    const size_t skip = (text[cut] == u'\r' && cut + 1 < text.size() && text[cut + 1] == u'\n') ? 2 : 1;
    rest.Drop(cut + skip);
    buffer = std::move(line);
    return 1;
  }
  u16 line;
  if (c.file == nullptr || !c.file->ReadLine(line)) {
    buffer.clear();
    return 0;
  }
  line.push_back(u'\t');
  buffer = std::move(line);
  return 1;
}

u16 NextSentenceFromText(TextQueue& buffer, TextQueue& rest, int16_t mode, const SegmenterContext& c) {
  u16 s;
  u16 hyphenFragment;
  bool inQuotation = false;
  size_t lastInnerEnd = 0;  // length of S at the last end inside a quotation
  size_t i = 0;             // scan position in the buffer

  // The sentence ends after the character at i (already added to S, or
  // dropped) or before it.
  enum class End { None, After, Before };

  for (;;) {
    End end = End::None;
    if (i >= buffer.size()) {
      if (Refill(buffer, rest, mode, c) == 0) {
        if (Trim(s).empty()) {
          s.clear();
          return u16();
        }
        end = End::Before;
        i = 0;
      } else {
        buffer = NormalizeLine(buffer.view());
        i = 0;
        continue;
      }
    }

    if (end == End::None) {
      const u16view b = buffer.view();
      const char16_t ch = b[i];
      const char16_t next = i + 1 < b.size() ? b[i + 1] : char16_t(0);
      const bool last = i + 1 >= b.size();

      if (c.language == 2 && ch == u'?' && !last && !IsBlankOrTab(next)) {
        // Esperanto: "?" inside a word is a letter written the old way.
        s.push_back(ch);
      } else if (ch == u'\t' && EndsInTab(s)) {
        // An empty line. Leading empty lines are skipped; after text they
        // end the sentence.
        if (Trim(ReplaceAll(s, u"\t", u"")).empty()) {
          s.clear();
        } else {
          end = End::After;
        }
      } else if (ch == u'"') {
        if (s.empty() || next >= u'A') {
          inQuotation = true;
          s.push_back(ch);
        } else {
          inQuotation = false;
          const char16_t before = s.empty() ? 0 : s.back();
          s.push_back(ch);
          if (before == u'.' || before == u'!' || before == u'?') {
            const char16_t following = NextNonBlank(b, i + 1);
            if (following == 0 || IsLetterAscii(following) || IsControl(following)) end = End::After;
          }
        }
      } else if (ch == u'!' || ch == u'?' || ch == u';' ||
                 (ch == u':' && (last || ((next == u' ' || IsControl(next)) && s.size() > 10)))) {
        s.push_back(ch);
        if (inQuotation) {
          lastInnerEnd = s.size();
        } else {
          end = End::After;
        }
      } else if (ch == u'.') {
        s.push_back(ch);
        bool continues = false;
        if (!last) {
          const char16_t following = NextNonBlank(b, i + 1);
          const u16 whole = Trim(ReplaceAll(s, u"\t", u" "));
          if (next != u'(' && next != u'"' && next != u'\t' &&
              (next != u' ' || ListedWordPosition(kWholeSentenceAbbreviations, whole) > 0 ||
               (whole.size() <= 5 && IsNonzeroListNumber(whole)))) {
            continues = true;
          } else if (next == u' ' && IsLowerAscii(following)) {
            continues = true;
          } else if (next == u' ' && s.size() >= 4 && IsUpperAscii(following) &&
                     ListedWordPosition(kLastWordAbbreviations, LastWord(s)) > 0) {
            continues = true;
          }
        }
        if (!continues) {
          if (inQuotation && !last) {
            lastInnerEnd = s.size();
          } else {
            end = End::After;
          }
        }
      } else {
        // An ordinary character. A blank right after a line-end tab is
        // dropped; a word broken by "-" at the line end is noted for the
        // hyphen join.
        if (s.size() > 3 && EndsWith(s, u"-\t") && s[s.size() - 3] != u' ') {
          const size_t from = s.find_last_of(u" (", s.size() - 3);
          hyphenFragment = from == u16::npos ? s : s.substr(from + 1);
        }
        if (IsUpperAscii(ch) && s.size() > 4 && (EndsInEmptyLine(s) || EndsInClosedQuotation(s))) {
          end = End::Before;
        } else if (!(ch == u' ' && !s.empty() && s.back() == u'\t')) {
          s.push_back(ch);
        }
      }

      if (end == End::None && s.size() > kLongestSentence) {
        // Too long: cut after the last end inside a quotation, or after the
        // last cut character from position 400 on; the rest goes back in
        // front of the unread buffer.
        size_t cut = lastInnerEnd;
        if (cut == 0) {
          const size_t at = s.find_last_of(kCutCharacters);
          if (at != u16::npos && at + 1 >= kEarliestCut) cut = at + 1;
        }
        buffer.Drop(i + 1);
        i = 0;
        if (cut != 0 && cut < s.size()) {
          buffer.PushFront(Trim(u16view(s).substr(cut)));
          s.resize(cut);
        }
        buffer.DropBlanks();
        end = End::Before;
      }
      if (end == End::After) {
        buffer.Drop(i + 1);
        buffer.DropBlanks();
        i = 0;
      } else if (end == End::Before) {
        buffer.Drop(i);
        buffer.DropBlanks();
        i = 0;
      } else {
        ++i;
        continue;
      }
    }

    // Finish the sentence.
    if (!hyphenFragment.empty()) s = JoinHyphenatedWord(s, hyphenFragment, c);
    for (char16_t& ch : s) {
      if (ch == u'\t') ch = u' ';
    }
    s = CollapseBlanks(s);
    u16 runOnRest;
    s = SplitRunOnSentence(s, runOnRest);
    if (!runOnRest.empty()) {
      buffer.PushFront(runOnRest);
      buffer.DropBlanks();
    }
    if (s.size() >= 5 && StartsWith(s, u"\" \"")) s.erase(0, 2);
    s = Trim(s);
    if (!s.empty() || mode == 0) return s;
    // A sentence of blanks from a file: take the next one.
    hyphenFragment.clear();
    inQuotation = false;
    lastInnerEnd = 0;
  }
}

}  // namespace kotobi

// Cutting free text into sentences: a long text pasted into the input box
// (mode 0) or a free-text source file (mode 1) is taken line by line into a
// buffer, each complete line marked by a tab at its end, and the buffer is
// walked character by character to decide at every ".", "!", "?", ";" and
// ":" whether the sentence ends. Abbreviations, numbers, quotations, empty
// lines, words hyphenated at a line end and an upper limit of about 450
// characters per sentence are handled here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "dictionary/lookup_context.h"
#include "frame/text.h"

namespace kotobi {

// Text read from the front. Taking a piece off the front moves a read
// position instead of the rest of the text, so cutting a text of n characters
// into sentences costs time in proportion to n, whatever its line ends.
class TextQueue {
 public:
  TextQueue() = default;
  TextQueue(u16 text) : text_(std::move(text)) {}  // NOLINT: plain text reads as a queue
  TextQueue& operator=(u16 text) {
    text_ = std::move(text);
    start_ = 0;
    return *this;
  }
  TextQueue& operator=(const char16_t* text) { return *this = u16(text); }

  // The unread text.
  u16view view() const { return u16view(text_).substr(start_); }
  operator u16view() const { return view(); }  // NOLINT: read like a text
  bool empty() const { return start_ >= text_.size(); }
  size_t size() const { return text_.size() - start_; }
  char16_t operator[](size_t i) const { return text_[start_ + i]; }

  void clear() {
    text_.clear();
    start_ = 0;
  }
  // Drops the first n unread characters (all when n is larger).
  void Drop(size_t n);
  // Drops leading blanks.
  void DropBlanks();
  // Puts a piece back in front of the unread text.
  void PushFront(u16view piece);

 private:
  u16 text_;
  size_t start_ = 0;
};

// Lines of an open source file (mode 1).
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end: true, or false at the end of the file.
  virtual bool ReadLine(u16& line) = 0;
};

// What the segmenter needs from the rest of the system.
struct SegmenterContext {
  int16_t language = 1;  // 0 other, 1 English, 2 Esperanto
  // Whether a word is in the dictionaries (the quick lookup); used to decide
  // whether a word hyphenated at a line end is joined without its hyphen.
  // Empty: no word is known, hyphens stay.
  std::function<bool(u16view word)> knownWord;
  // The Esperanto affix table tried for hyphenated words; may be null.
  const AffixTable* affixes = nullptr;
  // The open source file for mode 1; null reads as an empty file.
  LineSource* file = nullptr;
};

// The longest sentence before a cut is forced, and the first position (from
// 1) searched backwards for a cut point.
inline constexpr size_t kLongestSentence = 450;
inline constexpr size_t kEarliestCut = 400;

// Puts the next line into the buffer: 1, or 0 at the end of the text. Mode
// 0 takes it from `longTextRest` (a line ends at CR LF, LF or a lone CR),
// mode 1 from the file; a complete line gets a tab appended.
int Refill(TextQueue& buffer, TextQueue& longTextRest, int16_t mode, const SegmenterContext& c);

// The next sentence, trimmed; empty when the text is used up. Mode 0 takes
// its text from `longTextRest`, mode 1 from the context's file. Sentences of
// blanks are skipped in mode 1.
u16 NextSentenceFromText(TextQueue& buffer, TextQueue& longTextRest, int16_t mode,
                         const SegmenterContext& c);

// The hyphen join of a finished sentence: the word begun by `fragment`
// (the text before a hyphen at a line end, with the hyphen and the line-end
// tab) loses its hyphen when the joined word is known.
u16 JoinHyphenatedWord(u16view sentence, u16view fragment, const SegmenterContext& c);

// The run-on split: a sentence holding ". ", "! " or "? " followed by a
// capital (past its tenth character, outside quotations, not after an
// abbreviation) ends there; the rest is returned in `rest`.
u16 SplitRunOnSentence(u16view sentence, u16& rest);

// The sentences of one short input line, in order and together holding all
// its text. A sentence ends after ".", "!" or "?" (and a closing quote or
// bracket right after it) when a blank and then a capital letter or an
// opening quote follow, outside a quotation. A period does not end the
// sentence after a title or other short form ("Mr.", "Mt.", "e.g.", "U.S."),
// nor after an initial ("George W. Bush"); "3.5" has no blank and stays. A
// line without such an end is one sentence; an empty line has none.
std::vector<u16> SentencesOfLine(u16view line);

}  // namespace kotobi

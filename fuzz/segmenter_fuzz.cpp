// libFuzzer target: arbitrary bytes as a source document, through the
// decoder, the line reader (plain text or HTML) and the sentence cutter, as
// `kotobi translate --file` and `--segment` use them.
//
// Properties: every step ends; lines are at most 401 characters and hold
// no tab or line end; a sentence is at most 451 characters (the limit and
// the character that went over it); plain text
// loses nothing (the sentences hold every character of the text but
// blanks and double quotes, in order); an over-long sentence is cut into shorter pieces that
// together hold all of it, so translating it in pieces always ends.
//
// Input: bit 0 of the first byte reads the text as HTML, bit 1 takes it
// from a file (the line reader) instead of as a pasted text, bits 2-3
// choose the language (other, English, Esperanto); the rest is the file.
#include <cstdint>
#include <string>
#include <vector>

#include "app/long_input.h"
#include "fuzz/fuzz_support.h"
#include "source/segmenter.h"
#include "source/source_reader.h"

namespace {

using namespace kotobi;
using namespace kotobi::fuzz;

constexpr char kTarget[] = "segmenter_fuzz";

// The text without its blanks, line ends and double quotes: what must
// survive cutting. Quotes are left out because the segmenter changes them
// on purpose: typographic ones become the plain one, and the closing quote
// of a question or exclamation that ends the sentence before it is dropped
// when the next sentence opens a quotation (`bone?" "Jes."`).
u16 Ink(u16view text) {
  u16 out;
  for (const char16_t c : text) {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000' || c == u'"' ||
        c == u'\u201C' || c == u'\u201D')
      continue;
    out.push_back(c);
  }
  return out;
}

// The line reader with its own checks; keeps what it returned.
class CheckedLines final : public LineSource {
 public:
  CheckedLines(SourceReader& reader, size_t limit) : reader_(reader), limit_(limit) {}
  bool ReadLine(u16& line) override {
    if (!reader_.ReadLine(line)) return false;
    if (++count_ > limit_) Broken(kTarget, "the line reader does not end", "");
    if (line.size() > kLongestSourceLine)
      Broken(kTarget, "a line longer than the reader's limit", std::to_string(line.size()));
    if (line.find_first_of(u"\t\r\n") != u16::npos) Broken(kTarget, "a line holds a tab or line end", Utf16ToUtf8(line));
    all += line;
    return true;
  }
  u16 all;

 private:
  SourceReader& reader_;
  size_t limit_;
  size_t count_ = 0;
};

void CheckPieces(const u16& sentence, const SegmenterContext& context) {
  if (sentence.size() < 2) return;
  const std::vector<u16> pieces = CutOverlongSentence(sentence, context);
  if (pieces.empty()) Broken(kTarget, "an over-long sentence gives no pieces", Utf16ToUtf8(sentence));
  u16 joined;
  for (const u16& piece : pieces) {
    if (piece.size() >= sentence.size() && pieces.size() > 1)
      Broken(kTarget, "a piece is as long as its sentence", Utf16ToUtf8(sentence));
    joined += piece;
  }
  if (pieces.size() == 1 && Ink(pieces[0]) == Ink(sentence) && pieces[0].size() >= sentence.size())
    Broken(kTarget, "cutting an over-long sentence makes no progress", Utf16ToUtf8(sentence));
  if (Ink(joined) != Ink(sentence))
    Broken(kTarget, "the pieces do not hold the sentence", Utf16ToUtf8(sentence) + " -> " + Utf16ToUtf8(joined));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool html = (data[0] & 1) != 0;
  const bool fromFile = (data[0] & 2) != 0;
  const auto language = static_cast<int16_t>(((data[0] >> 2) & 3) % 3);
  const u16 text = DecodeSourceBytes(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), html);

  SegmenterContext context;
  context.language = language;
  SourceReader reader(text, html, language);
  CheckedLines lines(reader, text.size() + 2);
  TextQueue buffer, rest;
  if (fromFile || html) {
    context.file = &lines;
  } else {
    rest = text;
  }
  const int16_t mode = (fromFile || html) ? 1 : 0;
  u16 sentences;
  for (size_t n = 0;; ++n) {
    if (n > text.size() + 2) Broken(kTarget, "the sentence cutter does not end", "");
    const u16 sentence = NextSentenceFromText(buffer, rest, mode, context);
    if (sentence.empty()) break;
    // The cut is made once a sentence has gone over the limit: without a
    // cut point the character that went over stays in it.
    if (sentence.size() > kLongestSentence + 1)
      Broken(kTarget, "a sentence longer than the limit", std::to_string(sentence.size()));
    sentences += sentence;
    CheckPieces(sentence, context);
  }
  if (!html) {
    const u16 source = mode == 0 ? text : lines.all;
    if (Ink(sentences) != Ink(source))
      Broken(kTarget, "the sentences lose or change text",
             Utf16ToUtf8(Ink(source)).substr(0, 300) + " -> " + Utf16ToUtf8(Ink(sentences)).substr(0, 300));
  }
  return 0;
}

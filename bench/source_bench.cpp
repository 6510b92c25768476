// Throughput of cutting free text into sentences: multi-megabyte texts with
// LF line ends and with CR-only line ends (the whole text then arrives as
// lines of a single long input), and reading an HTML page into lines.
#include <benchmark/benchmark.h>

#include "source/segmenter.h"
#include "source/source_reader.h"

namespace {

using kotobi::u16;

// The paragraph holds periods that end no sentence (as in "Mr.", "3.30" and "3.14"), a quotation
// that spans a sentence end, and a blank line.
const u16 kParagraph =
    u"Mr. Smith came at 3.30 p.m. yesterday. He sat down, and \"we talked. Then\" he left!\n"
    u"The value is 3.14 exactly; a well-known fact: it never changes.\n\n";

// Repeats the paragraph until the text has at least `bytes` UTF-16 units. For example, `bytes` =
// 65,536 yields a little over 65,536 units. With crOnly, every LF becomes CR.
u16 Text(size_t bytes, bool crOnly) {
  u16 text;
  while (text.size() < bytes) text += kParagraph;
  if (crOnly) {
    for (char16_t& c : text) {
      if (c == u'\n') c = u'\r';
    }
  }
  return text;
}

void SegmentWholeText(benchmark::State& state, bool crOnly) {
  const u16 text = Text(static_cast<size_t>(state.range(0)), crOnly);
  const kotobi::SegmenterContext context;
  for (auto _ : state) {
    // Each iteration starts from an empty buffer and a full copy of the text, which
    // NextSentenceFromText is called on until it returns an empty sentence. The copy is part of
    // the measured time.
    kotobi::TextQueue buffer;
    kotobi::TextQueue rest = text;
    size_t sentences = 0;
    while (!kotobi::NextSentenceFromText(buffer, rest, 0, context).empty()) ++sentences;
    benchmark::DoNotOptimize(sentences);
  }
  // The count is in UTF-16 units, which is what this figure reports as bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_SegmentLfText(benchmark::State& state) { SegmentWholeText(state, false); }
void BM_SegmentCrOnlyText(benchmark::State& state) { SegmentWholeText(state, true); }
// 1 << 16 is 65,536 units and 4 << 20 is 4,194,304.
BENCHMARK(BM_SegmentLfText)->Arg(1 << 16)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegmentCrOnlyText)->Arg(1 << 16)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// A text without any line break arrives as one buffer.
void BM_SegmentTextWithoutLineBreaks(benchmark::State& state) {
  u16 text = Text(static_cast<size_t>(state.range(0)), false);
  for (char16_t& c : text) {
    // Every LF, including those of the blank lines, becomes a space, so the text has no line break
    // at all.
    if (c == u'\n') c = u' ';
  }
  const kotobi::SegmenterContext context;
  for (auto _ : state) {
    kotobi::TextQueue buffer;
    kotobi::TextQueue rest = text;
    size_t sentences = 0;
    while (!kotobi::NextSentenceFromText(buffer, rest, 0, context).empty()) ++sentences;
    benchmark::DoNotOptimize(sentences);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SegmentTextWithoutLineBreaks)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadHtmlLines(benchmark::State& state) {
  u16 page;
  while (page.size() < static_cast<size_t>(state.range(0))) {
    page += u"<p class=\"x\">La &#265;evalo &amp; <b>la</b> hundo.</p>\n";
  }
  for (auto _ : state) {
    // The repeated line carries tags, a numeric character reference and "&amp;", so every line
    // read goes through the reader's markup handling.
    kotobi::SourceReader reader(page, true, 2);
    u16 line;
    size_t lines = 0;
    while (reader.ReadLine(line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_ReadHtmlLines)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

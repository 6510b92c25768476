// Throughput of the frame's hot paths: tokenizing sentences and measuring
// text in code page 932.
#include <benchmark/benchmark.h>

#include "frame/cp932.h"
#include "frame/tokenizer.h"

namespace {

using kotobi::u16;

// The sentence packs in apostrophes, the period of "Mr.", a double dash, a thousands comma, "(s)"
// and a quote ending in dots, so one call meets many tokenizer cases.
const u16 kSentence = u"Don't stop, Mr. Smith--it's 1,000 yen, and (s)he said \"wait...\".";

void BM_TokenizeSentence(benchmark::State& state) {
  kotobi::Session s;
  for (auto _ : state) {
    // The same Session is reused each iteration. Reading LastToken keeps the call from being
    // optimized away.
    kotobi::Tokenize(s, kSentence);
    benchmark::DoNotOptimize(s.LastToken);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TokenizeSentence);

void BM_TokenizeLongText(benchmark::State& state) {
  u16 text;
  while (text.size() < static_cast<size_t>(state.range(0))) text += kSentence + u" ";
  kotobi::Session s;
  for (auto _ : state) {
    kotobi::Tokenize(s, text);
    benchmark::DoNotOptimize(s.LastToken);
  }
  // Each UTF-16 unit is two bytes, hence the factor of 2.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_TokenizeLongText)->Arg(10'000)->Arg(1'000'000);

void BM_Cp932ByteLength(benchmark::State& state) {
  // Mixes kanji, ASCII and half-width katakana, so both the single-byte and the double-byte forms
  // of code page 932 are used.
  const u16 text = u"私は本を持っています。I have a book. ｶﾀｶﾅ";
  const auto& cp = kotobi::Cp932::Get();
  for (auto _ : state) benchmark::DoNotOptimize(cp.ByteLength(text));
}
BENCHMARK(BM_Cp932ByteLength);

void BM_Cp932RoundTrip(benchmark::State& state) {
  const u16 text = u"私は本を持っています。I have a book. ｶﾀｶﾅ";
  const auto& cp = kotobi::Cp932::Get();
  for (auto _ : state) benchmark::DoNotOptimize(cp.Decode(cp.Encode(text)));
}
BENCHMARK(BM_Cp932RoundTrip);

}  // namespace

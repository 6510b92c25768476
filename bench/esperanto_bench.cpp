// Speed of the Esperanto front end (word analysis, tense step, passes and
// word-by-word rendering) with the basic dictionary espj95.dic built next to
// this program: ordinary sentences, and sentences of long unknown words,
// where every split of a compound is tried.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/translator.h"

namespace {

using namespace kotobi;

struct Quiet : MessageSink {
  void Show(const u16&, const u16&) override {}
};

std::filesystem::path Dictionary() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : exe.parent_path()) / "espj95.dic";
}

void RunSentences(benchmark::State& state, const std::vector<u16>& sentences) {
  const auto path = Dictionary();
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("espj95.dic is not built next to the benchmark");
    return;
  }
  Quiet sink;
  Translator translator(sink);
  translator.session.CurrentLanguage = kEsperanto;
  translator.SetDictionaryPaths(Utf8ToUtf16(path.string()), u"", false);
  translator.OpenDictionaries();
  for (auto _ : state) {
    for (const u16& sentence : sentences) {
      u16 text = sentence;
      benchmark::DoNotOptimize(translator.FrontEnd(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sentences.size()));
}

void BM_EsperantoFrontEndSentences(benchmark::State& state) {
  RunSentences(state, {u"La hundoj kuras en la parko.", u"Mi s^atas la belan domon de mia patrino.",
                       u"Se mi havus monon, mi ac^etus au~ton.", u"La libro estas skribita de fama verkisto.",
                       u"Parolante kun s^i, mi forgesis la tempon.", u"Kiajn librojn vi legis?",
                       u"La malsanulejo trovig^as apud la rivero.", u"Mi naskig^is la 3-an de majo."});
}
BENCHMARK(BM_EsperantoFrontEndSentences);

void BM_EsperantoFrontEndUnknownCompounds(benchmark::State& state) {
  RunSentences(state, {u"Zorgxuplimbaltekrosa blinkaskulpetmorde sxtruvalkepinsorta kvirblastumendego.",
                       u"La frimbolastejoj kaj plumbrastinoj trimbelestas grandkvaltemece."});
}
BENCHMARK(BM_EsperantoFrontEndUnknownCompounds);

}  // namespace

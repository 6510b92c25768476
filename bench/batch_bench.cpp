// Batch translation figures on the development sets, per language: the
// sentences translated per second and the words per CPU-second of one
// session (the way `kotobi translate --jobs 1` runs), the latency of single
// sentences (p50, p99, max; the slowest sentences are printed to standard
// error once), the peak memory of the process, and the start-up time to the
// first translated sentence (reading the dictionaries included).
//
// The development sets are the files en-ja.dev.tsv and eo-ja.dev.tsv (the
// source sentence is the text before the first TAB) in the folder
// $KOTOBI_EVAL, by default ../shared/eval beside the source tree; the
// dictionaries are those built next to this program.
//
//   build/kotobi_bench --benchmark_filter=BM_DevSet
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/translator.h"
#include "dictionary/dictionary_store.h"

namespace {

using namespace kotobi;

struct Quiet : MessageSink {
  void Show(const u16&, const u16&) override {}
};

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path EvalFolder() {
  if (const char* folder = std::getenv("KOTOBI_EVAL"); folder && *folder) return folder;
  return std::filesystem::path(KOTOBI_SOURCE_DIR) / ".." / "shared" / "eval";
}

struct Language {
  int code;
  const char* devSet;
  const char* dictionary;
};
const Language kLanguages[] = {{kEnglish, "en-ja.dev.tsv", "engj95.dic"},
                               {kEsperanto, "eo-ja.dev.tsv", "espj95.dic"}};

// The source sentences of a development set; empty when it is missing.
std::vector<std::string> DevSentences(const Language& language) {
  std::vector<std::string> sentences;
  std::ifstream in(EvalFolder() / language.devSet);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    sentences.push_back(line.substr(0, line.find('\t')));
  }
  return sentences;
}

// Words as the translate command's users count them: runs of non-blanks.
long CountWords(const std::string& sentence) {
  long words = 0;
  bool inWord = false;
  for (const char c : sentence) {
    const bool blank = c == ' ' || c == '\t';
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

constexpr double kMinSeconds = 2.0;

// One session as the translate command sets it up, over the dictionaries
// next to this program, translating whole sentences.
struct DevSession {
  explicit DevSession(const Language& language, std::shared_ptr<DictionaryStore> store = nullptr)
      : pipeline(translator.session, window, translator.Hooks()) {
    translator.session.CurrentLanguage = static_cast<int16_t>(language.code);
    if (store) translator.UseDictionaryStore(std::move(store));
    translator.SetDictionaryPaths(Utf8ToUtf16((ProgramFolder() / language.dictionary).string()), u"", false);
    opened = translator.OpenDictionaries() == 0 && translator.BasicOpen();
    pipeline.OutputMode = 1;
  }
  const u16& Translate(const u16& sentence) {
    window.InputText = sentence;
    window.ResultText.clear();
    pipeline.TranslateCommand();
    // A long text goes on sentence by sentence, as in the command.
    while (pipeline.SourceKind == 2 && pipeline.NextSentenceStep() == 0 && !window.InputText.empty())
      pipeline.TranslateCommand();
    return window.ResultText;
  }

  Quiet sink;
  Translator translator{sink};
  WindowState window;
  TranslationPipeline pipeline;
  bool opened = false;
};

// The development set once per iteration: throughput, words per
// CPU-second and the latency of each sentence. Latency is the CPU time the
// thread spent on the sentence: on a machine shared with other work the
// wall-clock time of one sentence mostly measures the waits of the
// scheduler; on an idle core the two agree.
void BM_DevSet(benchmark::State& state) {
  const Language& language = kLanguages[state.range(0)];
  const std::vector<std::string> sentences = DevSentences(language);
  if (sentences.empty()) {
    state.SkipWithError((std::string("no ") + language.devSet + " in $KOTOBI_EVAL").c_str());
    return;
  }
  DevSession session(language);
  if (!session.opened) {
    state.SkipWithError((std::string(language.dictionary) + " is not built next to the benchmark").c_str());
    return;
  }
  std::vector<u16> texts;
  long words = 0;
  for (const std::string& s : sentences) {
    texts.push_back(Utf8ToUtf16(s));
    words += CountWords(s);
  }
  // The best time of each sentence over the runs, microseconds: a sentence
  // slow every time is slow itself, not interrupted.
  std::vector<double> latency(texts.size(), 1e300);
  std::vector<double> all;
  all.reserve(texts.size() * 8);
  double cpu = 0;
  const auto runStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const double cpuStart = ThreadCpuSeconds();
    double before = cpuStart;
    for (size_t i = 0; i < texts.size(); ++i) {
      benchmark::DoNotOptimize(session.Translate(texts[i]));
      const double after = ThreadCpuSeconds();
      const double us = (after - before) * 1e6;
      before = after;
      latency[i] = std::min(latency[i], us);
      all.push_back(us);
    }
    cpu += before - cpuStart;
  }
  const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
  std::sort(all.begin(), all.end());
  auto percentile = [&](double p) {
    return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<size_t>(p * static_cast<double>(all.size())))];
  };
  const auto iterations = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
  state.counters["words_per_cpu_s"] = cpu > 0 ? static_cast<double>(words) * iterations / cpu : 0.0;
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["max_us"] = all.empty() ? 0.0 : all.back();
  state.counters["peak_MB"] = PeakMemoryMegabytes();

  // The slowest sentences, to see what makes them slow: printed for the
  // final run only: the one that reached the minimum time (CPU time, or
  // five times as much wall-clock time, as the benchmark library counts).
  if (cpu < kMinSeconds && runSeconds < 5 * kMinSeconds) return;
  std::vector<size_t> order(texts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return latency[a] > latency[b]; });
  std::fprintf(stderr, "slowest %s sentences (CPU microseconds, best of %ld runs):\n", language.devSet,
               static_cast<long>(state.iterations()));
  for (size_t k = 0; k < std::min<size_t>(5, order.size()); ++k)
    std::fprintf(stderr, "  %8.0f  %s\n", latency[order[k]], sentences[order[k]].c_str());
}
BENCHMARK(BM_DevSet)->Arg(0)->Arg(1)->ArgName("language")->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);

// From nothing to the first translated sentence: the dictionary read (its
// index, and the records the sentence needs), the session's tables and one
// sentence.
void BM_DevSetStartupToFirstSentence(benchmark::State& state) {
  const Language& language = kLanguages[state.range(0)];
  const std::vector<std::string> sentences = DevSentences(language);
  const u16 first = Utf8ToUtf16(sentences.empty() ? std::string("I have a book.") : sentences.front());
  for (auto _ : state) {
    DevSession session(language, std::make_shared<DictionaryStore>());
    if (!session.opened) {
      state.SkipWithError((std::string(language.dictionary) + " is not built next to the benchmark").c_str());
      return;
    }
    benchmark::DoNotOptimize(session.Translate(first));
  }
}
BENCHMARK(BM_DevSetStartupToFirstSentence)->Arg(0)->Arg(1)->ArgName("language")->Unit(benchmark::kMillisecond);

// A second session on a store that already holds the dictionaries: what
// each further session of `kotobi translate --jobs N` costs.
void BM_DevSetFurtherSession(benchmark::State& state) {
  const Language& language = kLanguages[state.range(0)];
  auto store = std::make_shared<DictionaryStore>();
  DevSession firstSession(language, store);
  if (!firstSession.opened) {
    state.SkipWithError((std::string(language.dictionary) + " is not built next to the benchmark").c_str());
    return;
  }
  const u16 sentence = language.code == kEnglish ? u16(u"I have a book.") : u16(u"Mi havas libron.");
  firstSession.Translate(sentence);
  for (auto _ : state) {
    DevSession session(language, store);
    benchmark::DoNotOptimize(session.Translate(sentence));
  }
}
BENCHMARK(BM_DevSetFurtherSession)->Arg(0)->Arg(1)->ArgName("language")->Unit(benchmark::kMicrosecond);

}  // namespace

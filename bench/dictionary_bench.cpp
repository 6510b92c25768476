// Dictionary search speed on a file of 120,000 entries built in a temporary
// folder: exact lookups, prefix listings, the listing of the phrase lookup,
// and full scans.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "dictionary/dictionary_file.h"
#include "dictionary/dictionary_tool.h"

namespace {

using namespace kotobi;

// Discards every message the dictionary code shows, so nothing is printed while the searches are
// being timed.
struct Quiet : MessageSink {
  void Show(const u16&, const u16&) override {}
};

// Builds 120,000 random entries with the fixed seed 42, so every run searches the same file. Keys
// are 3 to 10 lowercase letters and can repeat. Each entry gets one alternative of 3 to 6 kana
// ending in "10", and about one entry in three gets a second ending in "k930".
struct Fixture {
  std::vector<u16> keys;
  std::filesystem::path path;

  Fixture() {
    std::mt19937 random(42);
    std::vector<SourceEntry> entries;
    const u16 kana = u"あいうえおかきくけこさしすせそたちつてと";
    while (entries.size() < 120000) {
      u16 key;
      // random() % 8 is 0..7, so key lengths run from 3 to 10.
      const int length = 3 + static_cast<int>(random() % 8);
      for (int i = 0; i < length; ++i) key += static_cast<char16_t>(u'a' + random() % 26);
      SourceEntry e;
      e.file = "bench";
      e.key = key;
      u16 japanese;
      for (int i = 0; i < 3 + static_cast<int>(random() % 4); ++i) japanese += kana[random() % kana.size()];
      e.alternatives = {japanese + u"10"};
      if (random() % 3 == 0) e.alternatives.push_back(japanese + u"k930");
      entries.push_back(std::move(e));
      keys.push_back(key);
    }
    ToolReport report;
    const std::string image = BuildDictionaryImage(entries, false, report);
    // Every benchmark needs the file, so a failed build ends the program before any timing.
    if (image.empty()) std::abort();
    // The process id in the name lets two benchmark processes run at once without writing the same
    // temporary file.
    path = std::filesystem::temp_directory_path() / ("kotobi-bench-" + std::to_string(::getpid()) + ".dic");
    std::ofstream(path, std::ios::binary) << image;
    // The same generator shuffles the keys, so consecutive lookups do not follow the order in
    // which the entries were generated.
    std::shuffle(keys.begin(), keys.end(), random);
  }
  // Runs when the function-local static in Shared is destroyed at program exit.
  ~Fixture() { std::filesystem::remove(path); }
};

// The file is built once, on the first call from any benchmark, and every later benchmark reuses
// it.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Each Open has its own DictionaryFiles with the fixture file in slot 0. A negative result from
// the open aborts the program.
struct Open {
  Quiet sink;
  DictionaryFiles files{sink};
  Open() {
    const std::string p = Shared().path.string();
    if (files.OpenDictionaryFile(0, u16(p.begin(), p.end())) < 0) std::abort();
  }
};

// Counts the matches for which NextMatch returns 1, stopping at the first other result or after
// `limit` matches. A negative limit means no limit.
long Drain(DictionaryFiles& files, long limit = -1) {
  u16 entry;
  long n = 0;
  while ((limit < 0 || n < limit) && files.NextMatch(0, entry) == 1) ++n;
  return n;
}

void BM_ExactLookup(benchmark::State& state) {
  Open o;
  const auto& keys = Shared().keys;
  size_t i = 0;
  for (auto _ : state) {
    // The index wraps modulo the key count, so the benchmark can run more iterations than there
    // are keys.
    o.files.StartSearch(0, keys[i++ % keys.size()]);
    benchmark::DoNotOptimize(Drain(o.files));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactLookup);

void BM_ExactLookupMissing(benchmark::State& state) {
  Open o;
  const auto& keys = Shared().keys;
  size_t i = 0;
  for (auto _ : state) {
    // The key becomes one letter longer. A key of 10 letters becomes 11, which no generated key
    // reaches, so that search always misses.
    o.files.StartSearch(0, keys[i++ % keys.size()] + u"q");
    benchmark::DoNotOptimize(Drain(o.files));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactLookupMissing);

// The phrase lookup's listing: the first entries from a word on.
void BM_ListingFirstFive(benchmark::State& state) {
  Open o;
  const auto& keys = Shared().keys;
  size_t i = 0;
  for (auto _ : state) {
    // With the "**" listing pattern, Drain stops after five entries whatever the file holds beyond
    // them.
    o.files.StartSearch(0, keys[i++ % keys.size()] + u"**");
    benchmark::DoNotOptimize(Drain(o.files, 5));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListingFirstFive);

void BM_PrefixListing(benchmark::State& state) {
  Open o;
  const auto& keys = Shared().keys;
  size_t i = 0;
  long found = 0;
  for (auto _ : state) {
    // Uses the first three letters of a key as a prefix. The entries/listing counter reports the
    // average number of entries each prefix found.
    o.files.StartSearch(0, keys[i++ % keys.size()].substr(0, 3) + u"*");
    found += Drain(o.files);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["entries/listing"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrefixListing);

void BM_FullScan(benchmark::State& state) {
  Open o;
  long entries = 0;
  for (auto _ : state) {
    // Items are counted as entries, not iterations, so items per second is entries scanned per
    // second.
    o.files.StartSearch(0, u"*");
    entries += Drain(o.files);
  }
  state.SetItemsProcessed(entries);
}
BENCHMARK(BM_FullScan)->Unit(benchmark::kMillisecond);

void BM_ContainsScan(benchmark::State& state) {
  Open o;
  for (auto _ : state) {
    // Few or no random keys contain "qzx", so nearly all of the time is spent scanning rather than
    // producing matches.
    o.files.StartSearch(0, u"*qzx*");
    benchmark::DoNotOptimize(Drain(o.files));
  }
}
BENCHMARK(BM_ContainsScan)->Unit(benchmark::kMillisecond);

// The Open is constructed inside the loop, so each iteration times opening the file. When this
// benchmark runs alone, its first iteration also builds the fixture file.
void BM_OpenFile(benchmark::State& state) {
  for (auto _ : state) {
    Open o;
    benchmark::DoNotOptimize(o.files.IsOpen(0));
  }
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

}  // namespace

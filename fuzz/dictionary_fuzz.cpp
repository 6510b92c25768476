// libFuzzer target: arbitrary bytes as a dictionary file. Opening, every
// search mode, the checker, the decompiler and the update must neither crash
// nor hang; an update of a file that passes the check must give a file that
// passes it too.
//
// Input: the first byte picks a headword for the update, the rest is the
// file image.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dictionary/dictionary_file.h"
#include "dictionary/dictionary_tool.h"
#include "dictionary/dictionary_update.h"
#include "frame/file_io.h"

namespace {

using namespace kotobi;

struct Quiet : MessageSink {
  void Show(const u16&, const u16&) override {}
};

const std::string& WorkFile() {
  static const std::string path = [] {
    const std::filesystem::path dir =
        std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    return (dir / ("kotobi-fuzz-" + std::to_string(::getpid()) + ".dic")).string();
  }();
  return path;
}

void Drain(DictionaryFiles& files, u16view pattern) {
  files.StartSearch(0, pattern);
  u16 entry;
  // A chain longer than the file ends with a pointer error, so a sound
  // reader never needs more calls than that.
  for (long n = 0; files.NextMatch(0, entry) == 1; ++n)
    if (n > 5000000) std::abort();
  files.StartSearch(0, pattern);
  u16 key, alternative;
  for (long n = 0; files.NextAlternative(0, key, alternative) == 1; ++n)
    if (n > 5000000) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string image(reinterpret_cast<const char*>(data + 1), size - 1);

  const DictionaryCheck before = CheckDictionaryImage(image);
  std::vector<std::string> problems;
  DumpDictionaryImage(image, problems);

  Quiet sink;
  DictionaryFiles files(sink);
  if (files.OpenDictionaryImage(0, u"fuzz", image) < 0) return 0;
  static const char16_t* const kPatterns[] = {u"*",     u"book",  u"bo*",  u"bo**", u"b*k",  u"*ok",
                                              u"*o*",   u"=本",   u"New York", u"z",  u"zz*",  u"a",
                                              u"日本",  u"＝ab",  u"A.B",  u" !!u"};
  for (const char16_t* p : kPatterns) Drain(files, p);

  // The update, on a real file: a sound file must stay sound.
  static const char16_t* const kHeadwords[] = {u"book", u"a", u"zz", u"m", u"New York", u"0"};
  const u16 headword = kHeadwords[pick % std::size(kHeadwords)];
  {
    std::ofstream(WorkFile(), std::ios::binary | std::ios::trunc) << image;
  }
  if (files.OpenDictionaryFile(0, u16(WorkFile().begin(), WorkFile().end())) < 0) {
    std::remove(WorkFile().c_str());
    return 0;
  }
  DictionaryEditor editor(files, sink);
  editor.today = [] { return u16(u"01-01-2000"); };
  u16 old;
  editor.FetchForEdit(headword, old);
  u16 lines;
  const int count = static_cast<int>((pick >> 3) % 24);
  for (int i = 0; i < count; ++i) lines += (i ? u"\r\n" : u"") + u16(u"読み") + u16(1 + (pick + i) % 30, u'x') + u"10";
  const int stored = editor.StoreEdit(headword, lines);
  std::string after, error;
  const bool readBack = ReadWholeFile(WorkFile(), after, error);
  std::remove(WorkFile().c_str());  // the target leaves no files behind
  if (before.problems.empty() && stored == 1 && (!readBack || !CheckDictionaryImage(after).problems.empty()))
    std::abort();
  return 0;
}

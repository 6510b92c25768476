// libFuzzer target: arbitrary bytes as dictionary source text. The compiler
// must neither crash nor hang, and what it accepts it must store soundly:
// a file it builds passes every check, dumps without a problem, and the
// dump builds into the same bytes again.
//
// Input: bit 0 of the first byte chooses encoded keys, the rest is the
// source text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_tool.h"

namespace {

using namespace kotobi;

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "dictionary_source_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

std::string Compile(std::string_view text, bool encoded, ToolReport& report) {
  std::vector<SourceEntry> entries;
  ParseDictionarySource(text, "fuzz.txt", entries, report);
  if (!report.errors.empty()) return std::string();
  return BuildDictionaryImage(entries, encoded, report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool encoded = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  ToolReport report;
  const std::string image = Compile(text, encoded, report);
  if (!report.errors.empty()) return 0;
  if (image.empty()) Broken("no file and no error", "");

  const DictionaryCheck check = CheckDictionaryImage(image);
  if (!check.problems.empty()) Broken("a built file fails the check", check.problems.front());
  std::vector<std::string> problems;
  std::string dumped;
  for (const u16& line : DumpDictionaryImage(image, problems)) dumped += Utf16ToUtf8(line) + "\n";
  if (!problems.empty()) Broken("a built file does not dump", problems.front());
  ToolReport again;
  const std::string rebuilt = Compile(dumped, encoded, again);
  if (!again.errors.empty()) Broken("the dump does not build", again.errors.front());
  if (rebuilt != image) Broken("build, dump, build gives other bytes", dumped.substr(0, 200));
  return 0;
}

// libFuzzer target: arbitrary bytes as a parallel-text (.ej) file, read as
// `kotobi ej show` and `kotobi ej export` read it. Reading must neither
// crash nor hang; a file that reads is written back and read again to the
// same file (after the first writing, which may change what code page 932
// cannot hold; unless its bytes happen to be valid UTF-8 too, see below); the exports are valid UTF-8, the TSV has one line of two
// columns per block, and the TMX holds no character XML forbids.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/parallel_export.h"
#include "app/parallel_text.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace kotobi;
using namespace kotobi::fuzz;

constexpr char kTarget[] = "parallel_text_fuzz";

void CheckUtf8(const std::string& text, const char* what) {
  bool valid = true;
  Utf8ToUtf16(text, &valid);
  if (!valid) Broken(kTarget, what, "invalid UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ParallelText text;
  std::string error;
  if (!DecodeParallelText(bytes, text, error)) {
    if (error.empty()) Broken(kTarget, "a refused file without a reason", "");
    return 0;
  }
  const std::string written = EncodeParallelText(text);
  ParallelText again;
  if (!DecodeParallelText(written, again, error)) Broken(kTarget, "a written file does not read", error);
  if (again.blocks.size() != text.blocks.size() || again.hasHeader != text.hasHeader)
    Broken(kTarget, "a written file reads with other blocks", std::to_string(again.blocks.size()));
  for (size_t i = 0; i < text.blocks.size(); ++i)
    if (again.blocks[i].sentence != text.blocks[i].sentence)
      Broken(kTarget, "a written file reads with other markers", std::to_string(i));
  // Code page 932 bytes that also form valid UTF-8 (only pairs such as the
  // half-width katakana "ﾃｽ" besides ASCII) are read as UTF-8: the reader
  // takes both encodings and cannot tell them apart. Real files hold
  // hiragana, whose lead byte 0x82 never begins a UTF-8 character.
  bool utf8 = true;
  Utf8ToUtf16(written, &utf8);
  const bool ascii = std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (const std::string rewritten = EncodeParallelText(again); rewritten != written && (!utf8 || ascii)) {
    size_t at = 0;
    while (at < written.size() && at < rewritten.size() && written[at] == rewritten[at]) ++at;
    Broken(kTarget, "a written file reads back as other text",
           "from byte " + std::to_string(at) + ": " + Utf16ToUtf8(again.header).substr(0, 100) + " | " +
               Utf16ToUtf8(text.header).substr(0, 100));
  }

  const std::string language = GuessSourceLanguage(text);
  const std::string tsv = ParallelTextToTsv(text, language);
  CheckUtf8(tsv, "the TSV export");
  size_t lines = 0;
  for (size_t start = 0; start < tsv.size(); ++lines) {
    size_t end = tsv.find('\n', start);
    if (end == std::string::npos) end = tsv.size();
    const std::string line = tsv.substr(start, end - start);
    if (std::count(line.begin(), line.end(), '\t') != 1) Broken(kTarget, "a TSV line without exactly one TAB", line);
    start = end + 1;
  }
  if (lines != text.blocks.size()) Broken(kTarget, "the TSV has not one line per block", std::to_string(lines));
  const std::string tmx = ParallelTextToTmx(text, language, "fuzz");
  CheckUtf8(tmx, "the TMX export");
  for (const char c : tmx)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
      Broken(kTarget, "a control character in the TMX", "");
  CheckUtf8(ParallelTextListing(text, language), "the listing");
  return 0;
}

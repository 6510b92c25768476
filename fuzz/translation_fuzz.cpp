// libFuzzer target: one line of arbitrary text through the whole
// translation as `kotobi translate` runs it: the input hygiene of the
// command line, the pipeline (sentence cutting of a long input, the front
// end, the transfer, the generation), and a sentence too long for the
// tables translated again in pieces; for English and Esperanto, as
// translated sentences and word by word, with the default dictionaries.
// One translator per language lives across inputs, as in a session of the
// desktop program, so state one sentence leaves behind meets the next.
//
// Properties: it neither crashes nor hangs; cutting an over-long sentence
// always makes shorter pieces, so translating in pieces ends; the result
// holds no control character but the line ends of the word-by-word text.
//
// The dictionaries are found as the command finds them: set KOTOBI_HOME to
// the build folder that holds engj95.dic and espj95.dic (tools/fuzz.sh
// does).
//
// Input: bit 0 of the first byte chooses Esperanto, bit 1 the word-by-word
// rendering, bits 2-4 the Esperanto letter notation (0..4); the rest, up
// to its first line end, is the line in UTF-8 (or UTF-16).
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/long_input.h"
#include "app/translator.h"
#include "cli/command_session.h"
#include "cli/commands.h"
#include "dictionary/word_insertion.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace kotobi;
using namespace kotobi::fuzz;

constexpr char kTarget[] = "translation_fuzz";

struct Engine {
  QuietSink sink;
  Translator translator{sink};
};
std::unique_ptr<Engine> engines[2];

std::unique_ptr<Engine> OpenEngine(int16_t language, const char* dictionary) {
  auto e = std::make_unique<Engine>();
  e->translator.session.CurrentLanguage = language;
  e->translator.SetDictionaryPaths(Utf8ToUtf16(RequireDictionary(kTarget, dictionary)), u"", false);
  if (e->translator.OpenDictionaries() < 0) Broken(kTarget, "cannot open", dictionary);
  return e;
}

void CheckResult(const u16& result, const u16& input) {
  for (const char16_t c : result)
    if ((c < 0x20 && c != u'\r' && c != u'\n') || c == 0x7F || (c >= 0x80 && c < 0xA0))
      Broken(kTarget, "a control character in the result", Utf16ToUtf8(input));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engines[0] = OpenEngine(kEnglish, "engj95");
  engines[1] = OpenEngine(kEsperanto, "espj95");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool esperanto = (data[0] & 1) != 0;
  const bool words = (data[0] & 2) != 0;
  const auto notation = static_cast<int16_t>((data[0] >> 2) % 5);
  std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
  // One line; UTF-16 text keeps its NUL bytes, so only its end is cut.
  if (const size_t end = line.find('\n'); end != std::string::npos) line.resize(end);

  Translator& translator = engines[esperanto ? 1 : 0]->translator;
  Session& session = translator.session;
  WindowState window;
  PipelineHooks hooks = translator.Hooks();
  hooks.ConvertNotation = [notation](u16& sentence) { sentence = cli::EsperantoFromConsole(sentence, notation); };
  TranslationPipeline pipeline(session, window, hooks);
  pipeline.segmenter.affixes = &translator.Esperanto().affixes;
  pipeline.segmenter.knownWord = [&translator](u16view word) {
    u16 japanese;
    return QuickLookup(translator.Lookup(), word, japanese) >= 0;
  };
  pipeline.OutputMode = words ? 0 : 1;

  // As `kotobi translate` does: a sentence that filled the tables is
  // translated again in pieces until every piece fits or cannot be cut.
  size_t steps = 0;
  const size_t stepLimit = 4 * line.size() + 16;
  auto translateInput = [&]() {
    const u16 input = window.InputText;
    pipeline.TranslateCommand();
    CheckResult(window.ResultText, input);
    if (!SentenceFilledTables(session)) return;
    std::vector<u16> pending{input};
    bool whole = true;
    while (!pending.empty()) {
      if (++steps > stepLimit) Broken(kTarget, "translating in pieces does not end", Utf16ToUtf8(input));
      const u16 piece = std::move(pending.back());
      pending.pop_back();
      if (!whole) {
        window.InputText = piece;
        window.ResultText.clear();
        pipeline.TranslateCommand();
        CheckResult(window.ResultText, piece);
      }
      whole = false;
      if (!SentenceFilledTables(session)) continue;
      const std::vector<u16> pieces = CutOverlongSentence(piece, pipeline.segmenter);
      for (const u16& p : pieces)
        if (p.size() >= piece.size()) Broken(kTarget, "a piece as long as what it was cut from", Utf16ToUtf8(piece));
      pending.insert(pending.end(), pieces.rbegin(), pieces.rend());
    }
  };
  std::istringstream in(line);
  std::ostringstream err;
  cli::ForEachInputSentence({}, in, err, [&](const u16& text) {
    window.InputText = text;
    window.ResultText.clear();
    translateInput();
    // The further sentences of an input over 500 characters.
    while (pipeline.SourceKind == 2 || pipeline.SourceState == 1) {
      if (++steps > stepLimit) Broken(kTarget, "the sentences of a long input do not end", line.substr(0, 200));
      if (pipeline.NextSentenceStep() != 0 || Trim(window.InputText).empty()) break;
      translateInput();
    }
  });
  return 0;
}

#include <istream>
#include <ostream>

#include "app/translator.h"
#include "cli/command_session.h"
#include "cli/commands.h"
#include "cli/options.h"

namespace kotobi::cli {

namespace {

const CommandSpec kTranslateSpec{
    "translate",
    "[TEXT...]",
    "Translates each sentence into Japanese: a translated sentence (訳文) per input sentence,\n"
    "or the word-by-word rendering (逐語訳). Each TEXT is one input; without TEXT every line\n"
    "of standard input is one. An input of more than 500 characters is cut into sentences.\n"
    "Dictionaries are looked for in the program folder (or $KOTOBI_HOME) under their default\n"
    "names: engj95.dic and compej95.dic (English), espj95.dic and uzanto.dic (Esperanto),\n"
    "user95.dic and user.dic (other).",
    {
        LanguageOptionSpec(),
        {"--mode", "sentence|words", "sentence", "translated sentences or the word-by-word rendering"},
        DictionaryOptionSpec(),
        SpecialisedOptionSpec(),
        NotationOptionSpec(),
        {"--trace", "", "", "print the trace of every pass to standard error"},
    },
};

// The console shows lines ended by LF, Esperanto letters as Unicode.
std::string ForConsole(const u16& text) {
  std::string out = EsperantoForConsole(text);
  std::string clean;
  clean.reserve(out.size());
  for (char c : out)
    if (c != '\r') clean.push_back(c);
  while (!clean.empty() && clean.back() == '\n') clean.pop_back();
  return clean;
}

}  // namespace

int TranslateCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err) {
  int code = kExitOk;
  const auto parsed = ParseCommand(kTranslateSpec, args, 0, out, err, code);
  if (!parsed) return code;
  const auto& v = parsed->values;
  const int language = LanguageOption(kTranslateSpec, *parsed, err);
  if (language < 0) return kExitUsage;
  const std::string& mode = v.at("--mode");
  if (mode != "sentence" && mode != "words") {
    err << "kotobi translate: unknown mode '" << mode << "' (use sentence or words)\n";
    return kExitUsage;
  }

  const int notation = NotationOption(kTranslateSpec, *parsed, err);
  if (notation < 0) return kExitUsage;

  StderrSink sink(err, "kotobi translate");
  Translator translator(sink);
  Session& session = translator.session;
  session.CurrentLanguage = static_cast<int16_t>(language);
  const bool tracing = v.at("--trace") == "1";
  session.trace.DebugMode = tracing;
  session.trace.PassLabels = tracing;

  if (!OpenCommandDictionaries(translator, language, v.at("--dict"), v.at("--special"),
                               "kotobi translate", err))
    return kExitDataError;

  WindowState window;
  PipelineHooks hooks = translator.Hooks();
  hooks.ConvertNotation = [notation](u16& sentence) {
    sentence = EsperantoFromConsole(sentence, static_cast<int16_t>(notation));
  };
  if (tracing) {
    // The clause driver starts a new trace: show the front end's first.
    hooks.ClauseDriver = [&translator, &err](Session& s) {
      err << ForConsole(s.trace.text) << "\n";
      const u16 sentence = translator.TranslateClauses();
      return sentence;
    };
  }
  TranslationPipeline pipeline(session, window, hooks);
  pipeline.segmenter.affixes = &translator.Esperanto().affixes;
  pipeline.OutputMode = mode == "words" ? 0 : 1;

  bool first = true;
  auto emit = [&]() {
    if (mode == "words" && !first) out << "\n";
    first = false;
    out << ForConsole(window.ResultText) << "\n";
    if (tracing) err << ForConsole(session.trace.text) << "\n";
  };
  ForEachInputSentence(parsed->operands, in, err, [&](const u16& text) {
    window.InputText = text;
    window.ResultText.clear();
    pipeline.TranslateCommand();
    emit();
    // A long text is cut into sentences: take them one by one.
    while (pipeline.SourceKind == 2) {
      if (pipeline.NextSentenceStep() != 0 || Trim(window.InputText).empty()) break;
      pipeline.TranslateCommand();
      emit();
    }
  });
  return kExitOk;
}

}  // namespace kotobi::cli

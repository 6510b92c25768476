#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>

#include "app/translator.h"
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
        {"--lang", "en|eo|other", "en", "source language"},
        {"--mode", "sentence|words", "sentence", "translated sentences or the word-by-word rendering"},
        {"--dict", "FILE", "", "basic dictionary (default: the language's default name)"},
        {"--special", "FILE", "", "specialised dictionary; using one switches it on"},
        {"--trace", "", "", "print the trace of every pass to standard error"},
    },
};

class StderrSink final : public MessageSink {
 public:
  explicit StderrSink(std::ostream& err) : err_(err) {}
  void Show(const u16& title, const u16& text) override {
    err_ << "kotobi translate: ";
    if (!title.empty()) err_ << Utf16ToUtf8(title) << ": ";
    err_ << Utf16ToUtf8(Trim(text)) << "\n";
  }

 private:
  std::ostream& err_;
};

std::filesystem::path ProgramFolder() {
  if (const char* home = std::getenv("KOTOBI_HOME"); home && *home) return home;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The console shows lines ended by LF.
std::string ForConsole(const u16& text) {
  std::string out = Utf16ToUtf8(text);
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
  std::string error;
  const auto parsed = Parse(kTranslateSpec, args, error);
  if (!parsed) {
    err << "kotobi translate: " << error << "\n" << HelpText(kTranslateSpec);
    return kExitUsage;
  }
  if (parsed->help) {
    out << HelpText(kTranslateSpec);
    return kExitOk;
  }
  const auto& v = parsed->values;
  const int language = ParseLanguage(v.at("--lang"));
  if (language < 0) {
    err << "kotobi translate: unknown language '" << v.at("--lang") << "' (use en, eo or other)\n";
    return kExitUsage;
  }
  const std::string& mode = v.at("--mode");
  if (mode != "sentence" && mode != "words") {
    err << "kotobi translate: unknown mode '" << mode << "' (use sentence or words)\n";
    return kExitUsage;
  }

  StderrSink sink(err);
  Translator translator(sink);
  Session& session = translator.session;
  session.CurrentLanguage = static_cast<int16_t>(language);
  const bool tracing = v.at("--trace") == "1";
  session.trace.DebugMode = tracing;
  session.trace.PassLabels = tracing;

  // Dictionaries: the ones named, else the language's defaults in the
  // program folder when they are there.
  static const char* const kDefaults[3][2] = {
      {"user95.dic", "user.dic"}, {"engj95.dic", "compej95.dic"}, {"espj95.dic", "uzanto.dic"}};
  std::string basic = v.at("--dict"), special = v.at("--special");
  const bool basicNamed = !basic.empty();
  if (!basicNamed) {
    const auto path = ProgramFolder() / kDefaults[language][0];
    if (std::filesystem::exists(path)) {
      basic = path.string();
    } else {
      err << "kotobi translate: warning: no dictionary " << path.string()
          << "; every word is unknown (see --dict)\n";
    }
  }
  translator.SetDictionaryPaths(Utf8ToUtf16(basic), Utf8ToUtf16(special), !special.empty());
  if (translator.OpenDictionaries() < 0 && basicNamed) return kExitDataError;
  if (!special.empty() && !translator.Files().IsOpen(1)) return kExitDataError;

  WindowState window;
  PipelineHooks hooks = translator.Hooks();
  if (tracing) {
    // The clause driver starts a new trace: show the front end's first.
    hooks.ClauseDriver = [&translator, &err](Session& s) {
      err << ForConsole(s.trace.text) << "\n";
      const u16 sentence = translator.TranslateClauses();
      return sentence;
    };
  }
  TranslationPipeline pipeline(session, window, hooks);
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

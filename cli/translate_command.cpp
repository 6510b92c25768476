#include <filesystem>
#include <istream>
#include <ostream>

#include "app/documents.h"
#include "app/long_input.h"
#include "app/translator.h"
#include "cli/command_session.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "dictionary/word_insertion.h"
#include "frame/file_io.h"
#include "source/source_reader.h"

namespace kotobi::cli {

namespace {

const CommandSpec kTranslateSpec{
    "translate",
    "[TEXT...]",
    "Translates each sentence into Japanese: a translated sentence (訳文) per input sentence,\n"
    "or the word-by-word rendering (逐語訳). Each TEXT is one input; without TEXT every line\n"
    "of standard input is one. An input of more than 500 characters is cut into sentences,\n"
    "and a sentence too long for the engine's tables is translated in pieces.\n"
    "--file reads a document: one sentence per line when its name ends in the language's\n"
    "extension (eng, esp, bun), an HTML page when it contains .htm (or with --html), free\n"
    "text cut into sentences otherwise. --segment cuts standard input as free text.\n"
    "Dictionaries (a bare name or a path) are looked for in $XDG_DATA_HOME/kotobi (default\n"
    "~/.local/share/kotobi), then in $KOTOBI_HOME when it is set, otherwise next to the\n"
    "program and in its installed data folder, under their default names: engj95.dic and\n"
    "compej95.dic (English), espj95.dic and uzanto.dic (Esperanto), user95.dic and user.dic\n"
    "(other).",
    {
        LanguageOptionSpec(),
        {"--mode", "sentence|words", "sentence", "translated sentences or the word-by-word rendering"},
        {"--file", "FILE", "", "translate the document FILE"},
        {"--html", "", "", "read --file as an HTML page whatever its name"},
        {"--segment", "", "", "cut standard input into sentences as free text"},
        {"--ej", "OUT.ej", "", "also write what was translated as a parallel-text file"},
        DictionaryOptionSpec(),
        SpecialisedOptionSpec(),
        NotationOptionSpec(),
        {"--trace", "", "", "print the trace of every pass to standard error"},
    },
};

// The console shows lines ended by LF, Esperanto letters as Unicode; no other
// control character reaches it.
std::string ForConsole(const u16& text) {
  std::string out = EsperantoForConsole(text);
  std::string clean;
  clean.reserve(out.size());
  for (char c : out) {
    if (c == '\r') continue;
    clean.push_back((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F ? ' ' : c);
  }
  while (!clean.empty() && clean.back() == '\n') clean.pop_back();
  return clean;
}

// The lines of a sentence-per-line document.
std::vector<u16> LinesOf(u16view text) {
  std::vector<u16> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == u16view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  return lines;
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

  const std::string& filePath = v.at("--file");
  const bool segment = v.at("--segment") == "1";
  if (!filePath.empty() && segment) {
    err << "kotobi translate: --file and --segment exclude each other (--segment cuts standard input)\n";
    return kExitUsage;
  }
  if ((!filePath.empty() || segment) && !parsed->operands.empty()) {
    err << "kotobi translate: TEXT cannot be given with " << (segment ? "--segment" : "--file") << "\n";
    return kExitUsage;
  }
  if (v.at("--html") == "1" && filePath.empty()) {
    err << "kotobi translate: --html applies to --file\n";
    return kExitUsage;
  }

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
  pipeline.segmenter.knownWord = [&translator](u16view word) {
    u16 japanese;
    return QuickLookup(translator.Lookup(), word, japanese) >= 0;
  };

  // What was translated, for --ej: kept in memory, written at the end.
  SettingsStore settings;
  DocumentDialogs dialogs;
  const std::string ejPath = v.at("--ej");
  dialogs.chooseSaveFile = [&ejPath](const SaveDialogRequest&) { return ejPath; };
  dialogs.askYesNo = [](u16view, u16view) { return true; };
  bool saveFailed = false;
  dialogs.reportError = [&err, &saveFailed](u16view message, u16view title) {
    err << "kotobi translate: " << Utf16ToUtf8(title) << ": " << Utf16ToUtf8(message) << "\n";
    saveFailed = true;
  };
  DocumentRecorder recorder(std::string(), settings, dialogs);
  int16_t recorded = 0;

  int exitCode = kExitOk;
  bool first = true;
  auto emit = [&]() {
    if (mode == "words" && !first) out << "\n";
    first = false;
    out << ForConsole(window.ResultText) << "\n";
    if (tracing) err << ForConsole(session.trace.text) << "\n";
    if (!ejPath.empty()) {
      CurrentPair pair;
      pair.input = window.InputText;
      pair.result = window.ResultText;
      pair.outputMode = pipeline.OutputMode;
      pair.wordByWordText = pipeline.WordByWordText;
      pair.sentenceCounter = recorded;
      const int before = recorder.PairsWritten;
      recorder.RecordPair(pair);
      if (recorder.PairsWritten != before) ++recorded;
    }
  };
  // Translates the input box. A sentence that filled the engine's tables
  // lost words: it is translated again in pieces, each shown on its own.
  long overlong = 0;
  auto translateInput = [&]() {
    pipeline.TranslateCommand();
    if (!SentenceFilledTables(session)) {
      emit();
      return;
    }
    ++overlong;
    std::vector<u16> pending{window.InputText};
    bool whole = true;
    while (!pending.empty()) {
      const u16 piece = std::move(pending.back());
      pending.pop_back();
      if (!whole) {
        window.InputText = piece;
        window.ResultText.clear();
        pipeline.TranslateCommand();
      }
      whole = false;
      if (SentenceFilledTables(session)) {
        std::vector<u16> pieces = CutOverlongSentence(piece, pipeline.segmenter);
        if (!pieces.empty()) {
          pending.insert(pending.end(), pieces.rbegin(), pieces.rend());
          continue;
        }
        err << "kotobi translate: warning: \"" << ForConsole(piece)
            << "\" is too long for the engine's tables; its end is missing\n";
        exitCode = kExitDataError;
      }
      emit();
    }
  };
  // Takes every further sentence of a long text or a document.
  auto translateRest = [&]() {
    while (pipeline.SourceKind == 2 || pipeline.SourceState == 1) {
      if (pipeline.NextSentenceStep() != 0 || Trim(window.InputText).empty()) break;
      translateInput();
    }
  };

  if (!filePath.empty()) {
    const u16 name = Utf8ToUtf16(std::filesystem::path(filePath).filename().string());
    const SourceFileKind kind =
        v.at("--html") == "1" ? SourceFileKind::Html : KindOfSourceFile(name, static_cast<int16_t>(language));
    std::string bytes, error;
    if (!ReadWholeFile(filePath, bytes, error)) {
      err << "kotobi translate: cannot read " << filePath << ": " << error << "\n";
      return kExitDataError;
    }
    recorder.StartSource(name, Utf8ToUtf16(std::filesystem::path(filePath).parent_path().string()));
    const bool html = kind == SourceFileKind::Html;
    const u16 text = DecodeSourceBytes(bytes, html);
    if (kind == SourceFileKind::SentenceUnit) {
      for (const u16& line : LinesOf(text)) {
        if (Trim(line).empty()) continue;
        window.InputText = line;
        window.ResultText.clear();
        translateInput();
        translateRest();
      }
    } else {
      SourceReader reader(text, html, static_cast<int16_t>(language));
      pipeline.segmenter.file = &reader;
      pipeline.SourceKind = 1;
      pipeline.SourceState = 1;
      pipeline.HtmlSource = html;
      if (pipeline.FetchNextSentence() == 0 && !Trim(window.InputText).empty()) {
        translateInput();
        translateRest();
      }
      pipeline.segmenter.file = nullptr;
    }
  } else if (segment) {
    recorder.StartKeyboard();
    pipeline.StartLongText(ReadWholeInput(in, err));
    if (!Trim(window.InputText).empty()) {
      translateInput();
      translateRest();
    }
  } else {
    recorder.StartKeyboard();
    ForEachInputSentence(parsed->operands, in, err, [&](const u16& text) {
      window.InputText = text;
      window.ResultText.clear();
      translateInput();
      translateRest();
    });
  }

  if (!ejPath.empty()) {
    CurrentPair none;
    switch (recorder.SaveParallelText(1, none)) {
      case SaveOutcome::Saved:
        break;
      case SaveOutcome::NothingToSave:
        err << "kotobi translate: warning: nothing was translated; " << ejPath << " not written\n";
        break;
      default:
        if (!saveFailed) err << "kotobi translate: " << ejPath << " not written\n";
        return kExitDataError;
    }
  }
  if (overlong > 0 && exitCode == kExitOk)
    err << "kotobi translate: note: " << overlong
        << " sentence(s) too long for the engine's tables were translated in pieces\n";
  return exitCode;
}

}  // namespace kotobi::cli

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/documents.h"
#include "app/long_input.h"
#include "app/ordered_work.h"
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
    "of standard input is one. Every input is cut into sentences (after . ! or ? followed\n"
    "by a capital letter, not after a title such as Mr.), each translated on its own; the\n"
    "translations of one input are printed together on one line. A sentence too long for\n"
    "the engine's tables is translated in pieces.\n"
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
        {"--jobs", "N", "", "inputs translated at once, in input order (default: one per core)"},
        {"--quiet", "", "", "no progress display (shown on a terminal for a file or a stream)"},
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

// The cores this process may run on.
int AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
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

// What the translation of one input wrote, in order: lines for standard
// output and standard error, the pairs for the parallel-text file, and the
// counts the command's exit code and note are made of.
struct Emitted {
  enum Stream { kOut, kErr, kResult };  // a result is standard output, after a separator
  std::vector<std::pair<Stream, std::string>> pieces;
  std::vector<CurrentPair> pairs;
  long sentences = 0;
  long overlong = 0;
  bool dataError = false;
  size_t weight = 0;  // the input's share of the whole, for the progress display

  void Result(std::string text) { pieces.emplace_back(kResult, std::move(text)); }
  void Err(std::string text) { pieces.emplace_back(kErr, std::move(text)); }
};

// The settings every session of one command shares.
struct TranslateSetup {
  int language = kEnglish;
  bool words = false;  // --mode words
  bool tracing = false;
  int notation = 0;
  bool recording = false;  // --ej
  u16 basic, specialised;
  bool specialisedInUse = false;
  std::shared_ptr<DictionaryStore> store;
};

// One translation session with its pipeline: translates one input at a time
// (a line, an argument, or a sentence the segmenter cut) into an Emitted.
// Sessions of one command share the dictionary images and nothing else.
class InputTranslator {
 public:
  explicit InputTranslator(const TranslateSetup& setup)
      : setup_(setup), sink_(messages_, "kotobi translate"), translator_(sink_) {
    Session& session = translator_.session;
    session.CurrentLanguage = static_cast<int16_t>(setup.language);
    session.trace.DebugMode = setup.tracing;
    session.trace.PassLabels = setup.tracing;
    translator_.UseDictionaryStore(setup.store);
    translator_.SetDictionaryPaths(setup.basic, setup.specialised, setup.specialisedInUse);
    translator_.OpenDictionaries();
    hooks_ = translator_.Hooks();
    const int notation = setup.notation;
    hooks_.ConvertNotation = [notation](u16& sentence) {
      sentence = EsperantoFromConsole(sentence, static_cast<int16_t>(notation));
    };
    if (setup.tracing) {
      // The clause driver starts a new trace: show the front end's first.
      hooks_.ClauseDriver = [this](Session& s) {
        into_->Err(ForConsole(s.trace.text) + "\n");
        return translator_.TranslateClauses();
      };
    }
    pipeline_ = std::make_unique<TranslationPipeline>(session, window_, hooks_);
    pipeline_->segmenter.affixes = &translator_.Esperanto().affixes;
    pipeline_->OutputMode = setup.words ? 0 : 1;
    pipeline_->segmenter.knownWord = [this](u16view word) {
      u16 japanese;
      return QuickLookup(translator_.Lookup(), word, japanese) >= 0;
    };
  }

  // Called after each sentence written into the Emitted (the single-session
  // run writes it out at once).
  std::function<void(Emitted&)> afterSentence;

  // Translates `input` and every further sentence it holds.
  void Translate(const u16& input, Emitted& into) {
    into_ = &into;
    window_.InputText = input;
    window_.ResultText.clear();
    TranslateInput();
    TranslateRest();
    TakeMessages();
    into_ = nullptr;
  }

  TranslationPipeline& Pipeline() { return *pipeline_; }

 private:
  void TakeMessages() {
    if (messages_.tellp() > 0) {
      into_->Err(messages_.str());
      messages_.str(std::string());
    }
  }

  void Emit() {
    TakeMessages();
    Emitted& e = *into_;
    e.Result(ForConsole(window_.ResultText) + "\n");
    if (setup_.tracing) {
      e.Err(ForConsole(translator_.session.trace.text) + "\n");
      // Shown: the next sentence's trace starts empty instead of repeating
      // this one in front of its own front end.
      translator_.session.trace.Clear();
    }
    if (setup_.recording) {
      CurrentPair pair;
      pair.input = window_.InputText;
      pair.result = window_.ResultText;
      pair.outputMode = pipeline_->OutputMode;
      pair.wordByWordText = pipeline_->WordByWordText;
      e.pairs.push_back(std::move(pair));
    }
    ++e.sentences;
    if (afterSentence) afterSentence(e);
  }

  // Translates the input box. A sentence that filled the engine's tables
  // lost words: it is translated again in pieces, each shown on its own.
  void TranslateInput() {
    TranslationPipeline& pipeline = *pipeline_;
    Session& session = translator_.session;
    pipeline.TranslateCommand();
    if (!SentenceFilledTables(session)) {
      Emit();
      return;
    }
    ++into_->overlong;
    std::vector<u16> pending{window_.InputText};
    bool whole = true;
    while (!pending.empty()) {
      const u16 piece = std::move(pending.back());
      pending.pop_back();
      if (!whole) {
        window_.InputText = piece;
        window_.ResultText.clear();
        pipeline.TranslateCommand();
      }
      whole = false;
      if (SentenceFilledTables(session)) {
        std::vector<u16> pieces = CutOverlongSentence(piece, pipeline.segmenter);
        if (!pieces.empty()) {
          pending.insert(pending.end(), pieces.rbegin(), pieces.rend());
          continue;
        }
        TakeMessages();
        into_->Err("kotobi translate: warning: \"" + ForConsole(piece) +
                   "\" is too long for the engine's tables; its end is missing\n");
        into_->dataError = true;
      }
      Emit();
    }
  }

  // Takes every further sentence of a long text.
  void TranslateRest() {
    TranslationPipeline& pipeline = *pipeline_;
    while (pipeline.SourceKind == 2 || pipeline.SourceState == 1) {
      if (pipeline.NextSentenceStep() != 0 || Trim(window_.InputText).empty()) break;
      TranslateInput();
    }
  }

  const TranslateSetup& setup_;
  std::ostringstream messages_;
  StderrSink sink_;
  Translator translator_;
  WindowState window_;
  PipelineHooks hooks_;
  std::unique_ptr<TranslationPipeline> pipeline_;
  Emitted* into_ = nullptr;
};

// Standard output and standard error of the command, the parallel-text
// recorder, and the progress line. Only one thread writes through it.
class ConsoleWriter {
 public:
  // `separator` goes between two results (the blank line between
  // word-by-word renderings).
  ConsoleWriter(std::ostream& out, std::ostream& err, std::string separator, DocumentRecorder* recorder,
                bool progress, bool outIsTerminal)
      : out_(out), err_(err), separator_(std::move(separator)), recorder_(recorder), progress_(progress),
        outIsTerminal_(outIsTerminal),
        start_(Clock::now()), nextDraw_(start_ + std::chrono::milliseconds(500)) {}

  // The sum of the weights of all inputs when it is known (0: unknown).
  void SetTotal(size_t total) { total_ = total; }

  void Write(Emitted& e) {
    for (auto& [stream, text] : e.pieces) {
      const bool toErr = stream == Emitted::kErr;
      if (toErr || outIsTerminal_) ClearProgress();
      if (stream == Emitted::kResult) {
        if (!firstResult_) out_ << separator_;
        firstResult_ = false;
      }
      (toErr ? err_ : out_) << text;
    }
    e.pieces.clear();
    if (recorder_) {
      for (CurrentPair& pair : e.pairs) {
        pair.sentenceCounter = recorded_;
        const int before = recorder_->PairsWritten;
        recorder_->RecordPair(pair);
        if (recorder_->PairsWritten != before) ++recorded_;
      }
    }
    e.pairs.clear();
    sentences_ += e.sentences;
    e.sentences = 0;
    overlong_ += e.overlong;
    e.overlong = 0;
    if (e.dataError) dataError_ = true;
    done_ += e.weight;
    e.weight = 0;
    if (progress_) DrawProgress(false);
  }

  // Nothing more is ready for a while: let what was written be seen.
  void Flush() {
    out_.flush();
    if (progress_) DrawProgress(true);
  }

  void Finish() {
    ClearProgress();
    out_.flush();
  }

  long Overlong() const { return overlong_; }
  bool DataError() const { return dataError_; }

 private:
  using Clock = std::chrono::steady_clock;

  void ClearProgress() {
    if (!shown_) return;
    out_.flush();
    err_ << "\r\033[K" << std::flush;
    shown_ = false;
  }

  // Sentences done, their rate, and the time left when the input's size is
  // known; redrawn at most four times a second.
  void DrawProgress(bool force) {
    const auto now = Clock::now();
    if (now < nextDraw_ && !(force && !shown_ && now >= start_ + std::chrono::milliseconds(500))) return;
    if (now < start_ + std::chrono::milliseconds(500)) return;
    nextDraw_ = now + std::chrono::milliseconds(250);
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char line[160];
    int n = std::snprintf(line, sizeof line, "kotobi translate: %ld sentences, %.0f/s", sentences_,
                          seconds > 0 ? static_cast<double>(sentences_) / seconds : 0.0);
    if (total_ > 0 && done_ > 0 && n > 0) {
      const double fraction = std::min(1.0, static_cast<double>(done_) / static_cast<double>(total_));
      const long left = static_cast<long>(seconds * (1.0 - fraction) / fraction + 0.5);
      std::snprintf(line + n, sizeof line - static_cast<size_t>(n), ", %.0f%%, %ld:%02ld left",
                    fraction * 100.0, left / 60, left % 60);
    }
    out_.flush();
    err_ << "\r\033[K" << line << std::flush;
    shown_ = true;
  }

  std::ostream& out_;
  std::ostream& err_;
  const std::string separator_;
  bool firstResult_ = true;
  DocumentRecorder* recorder_;
  const bool progress_;
  const bool outIsTerminal_;
  const Clock::time_point start_;
  Clock::time_point nextDraw_;
  bool shown_ = false;
  size_t total_ = 0;
  size_t done_ = 0;
  long sentences_ = 0;
  long overlong_ = 0;
  bool dataError_ = false;
  int16_t recorded_ = 0;
};

// One input for a session to translate, with the messages the reader gave
// before it (kept in front of its translation).
struct InputJob {
  u16 text;
  std::string readerMessages;
  size_t weight = 0;
  bool translate = true;  // false: only the messages are left to show
};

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

  int jobs = AvailableCores();
  if (const std::string& value = v.at("--jobs"); !value.empty()) {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || n < 1 || n > 1024) {
      err << "kotobi translate: --jobs needs a number of sessions from 1 to 1024, not '" << value
          << "' (1 translates one sentence at a time)\n";
      return kExitUsage;
    }
    jobs = static_cast<int>(n);
  }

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

  // The first session opens the dictionaries and reports what is wrong with
  // them; it also cuts free text into sentences for the others.
  // Once sessions run in other threads, standard error belongs to the
  // thread that writes their output: the reader's messages then wait to be
  // written in front of the next input's translation.
  std::ostringstream readerMessages;
  StderrSink direct(err, "kotobi translate"), held(readerMessages, "kotobi translate");
  struct SwitchingSink final : MessageSink {
    MessageSink* to;
    explicit SwitchingSink(MessageSink* first) : to(first) {}
    void Show(const u16& title, const u16& text) override { to->Show(title, text); }
  } sink(&direct);
  Translator reader(sink);
  auto store = std::make_shared<DictionaryStore>();
  reader.UseDictionaryStore(store);
  reader.session.CurrentLanguage = static_cast<int16_t>(language);
  if (!OpenCommandDictionaries(reader, language, v.at("--dict"), v.at("--special"), "kotobi translate", err))
    return kExitDataError;

  TranslateSetup setup;
  setup.language = language;
  setup.words = mode == "words";
  setup.tracing = v.at("--trace") == "1";
  setup.notation = notation;
  const std::string ejPath = v.at("--ej");
  setup.recording = !ejPath.empty();
  for (int d = 0; d < 2; ++d) {
    const DictionarySlot* slot = reader.Files().Slot(d);
    (d == 0 ? setup.basic : setup.specialised) = slot && slot->open ? slot->path : u16();
  }
  setup.specialisedInUse = !v.at("--special").empty();
  setup.store = store;

  // What was translated, for --ej: kept in memory, written at the end.
  SettingsStore settings;
  DocumentDialogs dialogs;
  dialogs.chooseSaveFile = [&ejPath](const SaveDialogRequest&) { return ejPath; };
  dialogs.askYesNo = [](u16view, u16view) { return true; };
  bool saveFailed = false;
  dialogs.reportError = [&err, &saveFailed](u16view message, u16view title) {
    err << "kotobi translate: " << Utf16ToUtf8(title) << ": " << Utf16ToUtf8(message) << "\n";
    saveFailed = true;
  };
  DocumentRecorder recorder(std::string(), settings, dialogs);

  // Progress shows on a terminal while a file or a stream (not typed lines)
  // is translated.
  const bool errIsTerminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
  const bool outIsTerminal = &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
  const bool inIsTerminal = &in == &std::cin && ::isatty(STDIN_FILENO) == 1;
  const bool progress = errIsTerminal && v.at("--quiet") != "1" && !setup.tracing &&
                        (!filePath.empty() || (parsed->operands.empty() && !inIsTerminal));
  ConsoleWriter console(out, err, setup.words ? "\n" : "", setup.recording ? &recorder : nullptr, progress,
                        outIsTerminal);

  // A few arguments need no more sessions than they are.
  if (!parsed->operands.empty()) jobs = std::min<int>(jobs, static_cast<int>(parsed->operands.size()));

  // The inputs go to the sessions as they are read; with one session it
  // translates each at once and writes it out sentence by sentence.
  std::unique_ptr<InputTranslator> single;
  // Declared before the work, so that they outlive its threads.
  std::vector<std::unique_ptr<InputTranslator>> sessions;
  std::unique_ptr<OrderedWork<InputJob, Emitted>> work;
  std::ostream& readerErr = jobs > 1 ? static_cast<std::ostream&>(readerMessages) : err;
  if (jobs > 1) sink.to = &held;
  std::ostream* tiedBefore = nullptr;
  if (jobs == 1) {
    single = std::make_unique<InputTranslator>(setup);
    single->afterSentence = [&console](Emitted& e) { console.Write(e); };
  } else {
    // The sessions are made in their own threads, at the same time.
    sessions.resize(static_cast<size_t>(jobs));
    // Reading standard input must not flush standard output, which the
    // writing thread owns now.
    tiedBefore = in.tie(nullptr);
    work = std::make_unique<OrderedWork<InputJob, Emitted>>(
        jobs, static_cast<size_t>(jobs) * 64,
        [&sessions, &setup](int worker, InputJob& job) {
          auto& session = sessions[static_cast<size_t>(worker)];
          if (!session) session = std::make_unique<InputTranslator>(setup);
          Emitted e;
          e.weight = job.weight;
          if (!job.readerMessages.empty()) e.Err(std::move(job.readerMessages));
          if (job.translate) session->Translate(job.text, e);
          return e;
        },
        [&console](Emitted& e, bool moreReady) {
          console.Write(e);
          if (!moreReady) console.Flush();
        });
  }
  auto submit = [&](const u16& text, size_t weight) {
    if (single) {
      Emitted e;
      single->Translate(text, e);
      e.weight = weight;
      console.Write(e);
      return;
    }
    InputJob job{text, readerMessages.str(), weight};
    readerMessages.str(std::string());
    work->Submit(std::move(job));
  };

  // The reader's own pipeline only fetches sentences of free text.
  WindowState window;
  TranslationPipeline fetcher(reader.session, window, reader.Hooks());
  fetcher.segmenter.affixes = &reader.Esperanto().affixes;
  fetcher.segmenter.knownWord = [&reader](u16view word) {
    u16 japanese;
    return QuickLookup(reader.Lookup(), word, japanese) >= 0;
  };
  // Submits the fetcher's current sentence and every further one.
  auto submitFetched = [&]() {
    do {
      if (Trim(window.InputText).empty()) break;
      submit(window.InputText, window.InputText.size() + 1);
    } while ((fetcher.SourceKind == 2 || fetcher.SourceState == 1) && fetcher.NextSentenceStep() == 0);
  };

  int exitCode = kExitOk;
  if (!filePath.empty()) {
    const u16 name = Utf8ToUtf16(std::filesystem::path(filePath).filename().string());
    const SourceFileKind kind =
        v.at("--html") == "1" ? SourceFileKind::Html : KindOfSourceFile(name, static_cast<int16_t>(language));
    std::string bytes, error;
    if (!ReadWholeFile(filePath, bytes, error)) {
      err << "kotobi translate: cannot read " << filePath << ": " << error << "\n";
      if (work) work->Finish();
      return kExitDataError;
    }
    recorder.StartSource(name, Utf8ToUtf16(std::filesystem::path(filePath).parent_path().string()));
    const bool html = kind == SourceFileKind::Html;
    const u16 text = DecodeSourceBytes(bytes, html);
    console.SetTotal(text.size());
    if (kind == SourceFileKind::SentenceUnit) {
      for (const u16& line : LinesOf(text)) {
        if (Trim(line).empty()) continue;
        submit(line, line.size() + 1);
      }
    } else {
      SourceReader source(text, html, static_cast<int16_t>(language));
      fetcher.segmenter.file = &source;
      fetcher.SourceKind = 1;
      fetcher.SourceState = 1;
      fetcher.HtmlSource = html;
      if (fetcher.FetchNextSentence() == 0) submitFetched();
      fetcher.segmenter.file = nullptr;
    }
  } else if (segment) {
    recorder.StartKeyboard();
    fetcher.StartLongText(ReadWholeInput(in, readerErr));
    console.SetTotal(fetcher.LongTextRest.size() + window.InputText.size());
    submitFetched();
  } else {
    recorder.StartKeyboard();
    if (parsed->operands.empty()) {
      // Standard input redirected from a file: its size tells the time left.
      struct stat st {};
      if (&in == &std::cin && ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode))
        console.SetTotal(static_cast<size_t>(st.st_size));
    } else {
      console.SetTotal(parsed->operands.size());
    }
    const bool byArgument = !parsed->operands.empty();
    ForEachInputSentence(parsed->operands, in, readerErr, [&](const u16& text) {
      submit(text, byArgument ? 1 : Utf16ToUtf8(text).size() + 1);
    });
  }
  if (work) {
    if (readerMessages.tellp() > 0) work->Submit(InputJob{u16(), readerMessages.str(), 0, false});
    work->Finish();
    in.tie(tiedBefore);
  }
  console.Finish();
  if (console.DataError()) exitCode = kExitDataError;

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
  if (console.Overlong() > 0 && exitCode == kExitOk)
    err << "kotobi translate: note: " << console.Overlong()
        << " sentence(s) too long for the engine's tables were translated in pieces\n";
  return exitCode;
}

}  // namespace kotobi::cli

/*
 * Carries out the main window's commands without widgets. MainWindowCommands owns the translator,
 * the pipeline and the DocumentRecorder, writes what the desktop shows into its window and view
 * members, and asks the user only through the MainWindowDialogs callbacks. The constructor wires
 * the pipeline's hooks to the recorder, the source reader and the notation converter. Commands
 * that leave the current document first move the session's unsaved flag to the recorder and offer
 * a save, and stop when that save is cancelled or fails. Load sets the starting state and runs
 * again on return from the viewer.
 */
#include "app/main_window.h"

#include <utility>

#include "app/dictionary_locations.h"
#include "app/dictionary_maintenance.h"
#include "app/parallel_viewer.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/dictionary_tool.h"
#include "dictionary/word_insertion.h"
#include "frame/file_io.h"
#include "source/letter_notation.h"

namespace kotobi {

namespace {

// Texts for the dialogs, the jump prompt and the dictionary open filter.
constexpr u16view kNotUsed = u"使用しない";
constexpr u16view kNoDictionarySet = u"辞書が設定されていません";
constexpr u16view kJumpPrompt = u"ｼﾞｬﾝﾌﾟする行番号";
constexpr u16view kJumpTitle = u"番号";
constexpr u16view kCannotOpenSource = u"ファイルが開けません: ";
constexpr u16view kSettingsNotWritten = u"設定ファイルに書き込めません: ";
constexpr u16view kDictionaryFilter = u"辞書(*.dic)|*.dic|";
// Engine event points come very often (every dictionary search step); the
// window is pumped at most this often from them.
constexpr auto kPumpInterval = std::chrono::milliseconds(30);

// "(" + the number with its leading blank + ")".
u16 CounterBox(int number) { return u"( " + ToU16(number) + u")"; }

}  // namespace

// Splits a caption|patterns| list into pairs: "A|*.a|B|*.b|" gives {A, *.a} and {B, *.b}. Text
// after the last bar with no bar of its own is dropped, and a final pattern missing its closing
// bar runs to the end.
std::vector<FileFilter> ParseFilterList(u16view filter) {
  std::vector<FileFilter> out;
  size_t pos = 0;
  while (pos < filter.size()) {
    const size_t bar = filter.find(u'|', pos);
    if (bar == u16view::npos) break;
    const size_t end = filter.find(u'|', bar + 1);
    FileFilter f;
    f.caption = u16(filter.substr(pos, bar - pos));
    f.patterns = u16(filter.substr(bar + 1, end == u16view::npos ? u16view::npos : end - bar - 1));
    out.push_back(std::move(f));
    if (end == u16view::npos) break;
    pos = end + 1;
  }
  return out;
}

// Names are trimmed before testing, and an empty name is accepted untested. A failing basic
// dictionary stops the check at once. A failing specialised one, tested only when it is to be
// used, is marked okCancel, so the caller asks OK/Cancel instead of only telling.
DictionaryChoiceCheck CheckDictionaryChoice(const DictionaryChoice& choice,
                                      const std::function<bool(u16view name)>& canOpen) {
  DictionaryChoiceCheck check;
  const u16 basic = Trim(choice.basic);
  const u16 specialised = Trim(choice.specialised);
  if (!basic.empty() && !canOpen(basic)) {
    check.accepted = false;
    check.failedName = basic;
    return check;
  }
  if (!specialised.empty() && choice.useSpecialised && !canOpen(specialised)) {
    check.accepted = false;
    check.failedName = specialised;
    check.okCancel = true;
  }
  return check;
}

u16 DictionarySettingsCaption(int16_t language) {
  // language indexes the name table unchecked, so it must be a valid language.
  return u16(u"コトビ辞書設定　言語：") + u16(kLanguageNames[static_cast<size_t>(language)]);
}

OpenDialogRequest DictionaryBrowseRequest(u16view currentName, int16_t language) {
  OpenDialogRequest request;
  request.title = DictionarySettingsCaption(language);
  // SplitPath part 0 is the folder and part 1 the file name. When neither comes out, the whole
  // name is proposed.
  request.folder = SplitPath(currentName, 0);
  request.proposedName = SplitPath(currentName, 1);
  if (request.proposedName.empty() && request.folder.empty()) request.proposedName = currentName;
  request.filter = kDictionaryFilter;
  request.filterIndex = 0;
  return request;
}

// A bare name is joined to the program folder with exactly one slash: "basic.dic" and "/opt/k"
// give "/opt/k/basic.dic". Names holding a slash, empty names, and any name when the folder is
// empty pass unchanged.
u16 ResolveDictionaryName(u16view name, u16view programFolder) {
  if (name.empty() || Contains(name, u"/") || programFolder.empty()) return u16(name);
  u16 folder(programFolder);
  if (folder.back() != u'/') folder.push_back(u'/');
  return folder + u16(name);
}

// Only an estimate for the progress line. Sentence-unit text counts lines holding anything besides
// blanks, tabs and full-width blanks. Other text counts ".", "!", "?" or "。" followed by a blank,
// tab, line break, quote or the end, so "Hi. Yes!" counts 2 and "3.5" none. At least 1 is
// returned.
int EstimateSentenceCount(u16view text, SourceFileKind kind) {
  int count = 0;
  if (kind == SourceFileKind::SentenceUnit) {
    bool blank = true;
    for (char16_t c : text) {
      if (c == u'\n' || c == u'\r') {
        if (!blank) ++count;
        blank = true;
      } else if (c != u' ' && c != u'\t' && c != u'　') {
        blank = false;
      }
    }
    if (!blank) ++count;
  } else {
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c != u'.' && c != u'!' && c != u'?' && c != u'。') continue;
      const char16_t after = i + 1 < text.size() ? text[i + 1] : u' ';
      if (after == u' ' || after == u'\r' || after == u'\n' || after == u'\t' || after == u'"') ++count;
    }
  }
  return count > 0 ? count : 1;
}

u16 BatchProgressText(int sentence, int about) {
  u16 out = u"文 " + ToU16(sentence);
  // The estimate is never shown below the current number: sentence 12 of about 10 reads "文 12 / 約
  // 12". An estimate of 0 shows the number alone.
  if (about > 0) out += u" / 約 " + ToU16(about < sentence ? sentence : about);
  return out;
}

// The recorder gets the message callback as its error report. It receives the callbacks before the
// defaults below are filled in, and fills its own.
MainWindowCommands::MainWindowCommands(SettingsStore& settingsStore, std::string settingsPath,
                                       std::string scratchPath, u16 programFolder,
                                       MessageSink& sink, MainWindowDialogs dialogs)
    : settings(settingsStore),
      translator(sink),
      pipeline(translator.session, window, translator.Hooks()),
      documents(std::move(scratchPath), settingsStore,
                DocumentDialogs{dialogs.askYesNo, dialogs.chooseSaveFile, dialogs.message}),
      settingsPath_(std::move(settingsPath)),
      programFolder_(std::move(programFolder)),
      dialogs_(std::move(dialogs)) {
  // Missing callbacks become defaults that decline: No to every question, no text and no file.
  if (!dialogs_.message) dialogs_.message = [](u16view, u16view) {};
  if (!dialogs_.askOkCancel) dialogs_.askOkCancel = [](u16view, u16view) { return false; };
  if (!dialogs_.askYesNo) dialogs_.askYesNo = [](u16view, u16view) { return false; };
  if (!dialogs_.askText) dialogs_.askText = [](u16view, u16view) { return std::optional<u16>(); };
  if (!dialogs_.chooseOpenFile) dialogs_.chooseOpenFile = [](const OpenDialogRequest&) { return OpenDialogAnswer{}; };

  Session& s = translator.session;
  s.CurrentLanguage = settings.currentLanguage;
  // Outside a batch run the engine's event points only pump the window, at most once per
  // kPumpInterval.
  s.letEventsRun = [this] { PumpEvents(false); };
  // The segmenter joins a word hyphenated at a line end when the
  // dictionaries know the joined word (for Esperanto also by its affixes).
  pipeline.segmenter.affixes = &translator.Esperanto().affixes;
  // A hyphen-joined word counts as known when a quick lookup returns 0 or more.
  pipeline.segmenter.knownWord = [this](u16view word) {
    u16 japanese;
    return QuickLookup(translator.Lookup(), word, japanese) >= 0;
  };
  // The words of each sentence as the front end left them: the words no
  // dictionary knew still carry their source spelling.
  for (auto* frontEnd : {&pipeline.hooks.EnglishFrontEnd, &pipeline.hooks.EsperantoFrontEnd}) {
    // Each front end present is wrapped around a copy of the earlier callable, which still runs
    // and whose result is returned. The wrapper only keeps the sentence's words for MissingWords.
    if (!*frontEnd) continue;
    *frontEnd = [this, inner = *frontEnd](Session& session, u16& sentence) {
      u16 words = inner(session, sentence);
      lastSentenceWords_ = JapaneseTextsOf(session, session.RangeEnd);
      return words;
    };
  }
  UserDictionaryFolder = UserFolder("XDG_DATA_HOME", ".local/share");
  // The pipeline records a pair by handing the recorder a fresh snapshot of the window.
  pipeline.hooks.RecordPair = [this] { documents.RecordPair(Pair()); };
  pipeline.hooks.ConvertNotation = [this](u16& sentence) { ConvertNotation(sentence, NotationChoice); };
  // With no source open, a read reports no line.
  pipeline.hooks.ReadSourceLine = [this](u16& line) { return source_ && source_->ReadLine(line); };
  // Closing the source also clears the segmenter's pointer, which would otherwise point at the
  // freed reader.
  pipeline.hooks.CloseSource = [this] {
    source_.reset();
    pipeline.segmenter.file = nullptr;
  };
}

void MainWindowCommands::PumpEvents(bool always) {
  if (!eventPump) return;
  const auto now = std::chrono::steady_clock::now();
  // always bypasses the interval; batch steps use it so that every finished sentence is shown.
  if (!always && now - lastPump_ < kPumpInterval) return;
  lastPump_ = now;
  eventPump();
}

// The session flag is taken once and cleared, so a later call does not mark the record unsaved
// again. It turns a saved record (-1) back to 1 when a new sentence was translated.
void MainWindowCommands::TakeUnsavedTranslation() {
  // The tokenizer marks every translated sentence as not yet kept.
  if (translator.session.UnsavedPairs == 1) documents.UnsavedPairs = 1;
  translator.session.UnsavedPairs = 0;
}

// A copy of the window and pipeline state for the recorder, holding no references into them.
CurrentPair MainWindowCommands::Pair() const {
  CurrentPair pair;
  pair.input = window.InputText;
  pair.result = window.ResultText;
  pair.outputMode = pipeline.OutputMode;
  pair.wordByWordText = pipeline.WordByWordText;
  pair.sentenceCounter = pipeline.SentenceCounter;
  pair.batchRunning = pipeline.BatchRunning != 0;
  return pair;
}

void MainWindowCommands::WriteSettings() {
  // The language name is refreshed before writing, so the file matches the current language. A
  // failed write is only reported.
  settings.languageName = u16(kLanguageNames[static_cast<size_t>(settings.currentLanguage)]);
  std::string error;
  if (!settings.WriteAllSettings(settingsPath_, error)) {
    dialogs_.message(u16(kSettingsNotWritten) + Utf8ToUtf16(error), u"kotobi95.ini");
  }
}

u16 MainWindowCommands::DictionaryFile(u16view name) const {
  // A bare name found in the user's dictionary folder wins over the program folder, so an edited
  // user copy is the one used.
  if (!name.empty() && !Contains(name, u"/") && !UserDictionaryFolder.empty()) {
    DictionaryFolders folders;
    folders.user = UserDictionaryFolder;
    const std::string own = FindDictionary(Utf16ToUtf8(name), folders);
    if (!own.empty()) return Utf8ToUtf16(own);
  }
  return ResolveDictionaryName(name, programFolder_);
}

void MainWindowCommands::ApplyDictionarySettings() {
  const LanguageSettings& current = settings.Current();
  translator.SetDictionaryPaths(DictionaryFile(current.basicDictionary),
                                DictionaryFile(current.specialisedDictionary), settings.UseSpecialised());
}

bool MainWindowCommands::CanOpenDictionary(u16view name) {
  DictionaryFiles& files = translator.Files();
  // Slot 2 serves only as a test: it is opened and closed again at once, leaving the other slots
  // as they are.
  const bool opened = files.OpenDictionaryFile(2, DictionaryFile(name)) >= 0;
  files.CloseDictionaryFile(2);
  return opened;
}

void MainWindowCommands::ShowSpecialisedName() {
  LanguageSettings& current = settings.Current();
  if (!settings.UseSpecialised()) {
    view.SpecialisedText = kNotUsed;
  } else {
    // A specialised name without a dot gets ".dic" appended in the settings themselves, not only
    // in the label.
    if (!Contains(current.specialisedDictionary, u".")) current.specialisedDictionary += u".dic";
    view.SpecialisedText = current.specialisedDictionary;
  }
  view.SpecialisedMaintenanceEnabled = settings.UseSpecialised();
}

void MainWindowCommands::SetStandardCaption() {
  view.Caption = u16(u"「コトビ95」 ") +
                 u16(kCaptionTags[static_cast<size_t>(settings.currentLanguage)]) + u" (" +
                 DocumentTitle + u")";
}

void MainWindowCommands::ShowNotationControls() {
  view.NotationShown = settings.currentLanguage == kEsperanto;
  if (view.NotationShown) view.NotationText = kNotationCaptions[static_cast<size_t>(NotationChoice)];
}

void MainWindowCommands::Load() {
  // Batch is shown as selected when the pipeline is not interactive. Below, counters and texts are
  // emptied, both unsaved flags set to 0, and the keyboard header line made ready for typed input.
  window.BatchSelected = pipeline.InteractiveMode == 0;
  window.IgnoreGreaterThanChecked = translator.session.IgnoreGreaterThan;
  ApplyDictionarySettings();
  translator.OpenDictionaries();
  ShowSpecialisedName();
  SetStandardCaption();
  documents.UnsavedPairs = 0;
  translator.session.UnsavedPairs = 0;
  window.InputText.clear();
  window.ResultText.clear();
  pipeline.SentenceCounter = 0;
  documents.LastWrittenCounter = -1;
  documents.PairsWritten = 0;
  pipeline.SourceState = 0;
  window.NextEnabled = true;
  window.JumpMenuEnabled = false;
  // Debug controls show when requested or already on in the trace, and the trace then follows what
  // is shown.
  window.DebugControlsVisible = DebugRequested || translator.session.trace.DebugMode;
  translator.session.trace.DebugMode = window.DebugControlsVisible;
  NotationChoice = 0;
  ShowNotationControls();
  documents.StartKeyboard();
  translator.session.RangeStart = 0;
  translator.session.RangeEnd = 0;
  window.MainWindowShown = true;
}

void MainWindowCommands::Translate() {
  // Events are pumped during a run, so this guard keeps a click from starting a second run inside
  // the first.
  if (view.BatchRunning) return;  // a run is going on; "対話" stops it
  const bool batch = window.BatchSelected;
  view.BatchRunning = batch;
  if (batch) {
    // While the run goes on the window shows each sentence and the
    // progress, and its events run (the user may select "対話" to stop).
    // The engine lets events run at many points; a sentence has just been
    // translated when its result is there and its number was not shown yet.
    shownCounter_ = -2;
    // shownCounter_ starts at -2, so the first finished sentence differs from it and is shown. A
    // step counts as finished when the current translation matches the output mode and its counter
    // differs from the last shown one. The progress line numbers sentences from 1.
    translator.session.letEventsRun = [this] {
      if (pipeline.TranslationCurrent == pipeline.OutputMode && pipeline.SentenceCounter != shownCounter_) {
        shownCounter_ = pipeline.SentenceCounter;
        view.Progress = BatchProgressText(pipeline.SentenceCounter + 1, SourceEstimate);
        if (onBatchStep) onBatchStep();
        PumpEvents(true);
      } else {
        PumpEvents(false);
      }
    };
  }
  pipeline.TranslateCommand();
  // After the run the throttled hook is put back. This also holds for interactive runs, which kept
  // it.
  translator.session.letEventsRun = [this] { PumpEvents(false); };
  view.BatchRunning = false;
  view.Progress.clear();
}

void MainWindowCommands::Next() {
  if (view.BatchRunning) return;
  pipeline.NextSentenceStep();
}

void MainWindowCommands::SelectInteractive() {
  window.BatchSelected = false;
  pipeline.InteractiveMode = 1;
}

void MainWindowCommands::SelectBatch() {
  // Typed input has nothing to run over: the option only takes when a
  // source or a long text is there (the pipeline ends such a run at once).
  window.BatchSelected = true;
  pipeline.InteractiveMode = 0;
}

void MainWindowCommands::SetIgnoreGreaterThan(bool checked) {
  window.IgnoreGreaterThanChecked = checked;
  pipeline.IgnoreGreaterThanClicked();
}

void MainWindowCommands::SetTranslatedOutput(bool translated) {
  if (translated) {
    pipeline.TranslatedOptionClicked();
  } else {
    pipeline.WordByWordOptionClicked();
  }
}

void MainWindowCommands::ChooseLanguage(int item) {
  // Items outside the menu are ignored.
  if (item < 0 || item >= static_cast<int>(kLanguageMenuLanguages.size())) return;
  settings.currentLanguage = kLanguageMenuLanguages[static_cast<size_t>(item)];
  // settings.currentLanguage is set before ReopenDictionaries, which reads the current language's
  // settings.
  translator.session.CurrentLanguage = settings.currentLanguage;
  SetStandardCaption();
  ReopenDictionaries();
  WriteSettings();
  // Choosing Esperanto starts from notation 0.
  if (settings.currentLanguage == kEsperanto) NotationChoice = 0;
  ShowNotationControls();
  ShowSpecialisedName();
}

void MainWindowCommands::ChooseNotation(int item) {
  if (item < 0 || item >= kNotationChoices) return;
  NotationChoice = static_cast<int16_t>(item);
  view.NotationText = kNotationCaptions[static_cast<size_t>(item)];
}

int MainWindowCommands::ReopenDictionaries() {
  ApplyDictionarySettings();
  // Closed first, so the test opens below and the final open start from closed files. On any -1
  // return the dictionaries stay closed.
  translator.CloseDictionaries();
  const LanguageSettings& current = settings.Current();
  if (current.basicDictionary.empty()) {
    dialogs_.message(kNoDictionarySet, u16());
    return -1;
  }
  if (!CanOpenDictionary(current.basicDictionary)) {
    dialogs_.message(u16(kCannotOpenMessage), current.basicDictionary);
    return -1;
  }
  if (!current.specialisedDictionary.empty() && settings.UseSpecialised() &&
      !CanOpenDictionary(current.specialisedDictionary)) {
    // Either answer ends the call with -1.
    dialogs_.askOkCancel(u16(kCannotOpenMessage), current.specialisedDictionary);
    return -1;
  }
  return translator.OpenDictionaries();
}

bool MainWindowCommands::AcceptDictionarySettings(const DictionaryChoice& choice) {
  // Dictionaries are closed for the test opens. When the choice is rejected they stay closed until
  // DictionarySettingsClosed reopens them from the saved settings.
  translator.CloseDictionaries();
  const DictionaryChoiceCheck check =
      CheckDictionaryChoice(choice, [this](u16view name) { return CanOpenDictionary(name); });
  view.SpecialisedMaintenanceEnabled = choice.useSpecialised;
  if (!check.accepted) {
    if (check.okCancel) {
      dialogs_.askOkCancel(u16(kCannotOpenMessage), check.failedName);
    } else {
      dialogs_.message(u16(kCannotOpenMessage), check.failedName);
    }
    return false;
  }
  LanguageSettings& current = settings.Current();
  current.basicDictionary = Trim(choice.basic);
  current.specialisedDictionary = Trim(choice.specialised);
  // The flag is stored as the text "1" or "0".
  current.useSpecialised = choice.useSpecialised ? u"1" : u"0";
  WriteSettings();
  ApplyDictionarySettings();
  translator.OpenDictionaries();
  ShowSpecialisedName();
  return true;
}

void MainWindowCommands::DictionarySettingsClosed() {
  // The saved settings are applied and the dictionaries opened again only when the basic
  // dictionary is not open, as after a rejected choice.
  if (translator.BasicOpen()) return;
  ApplyDictionarySettings();
  translator.OpenDictionaries();
  ShowSpecialisedName();
}

void MainWindowCommands::MaintainDictionary(int slot, const std::function<void(u16view path)>& maintain) {
  const LanguageSettings& current = settings.Current();
  // Slot 0 is the basic dictionary; any other slot means the specialised one.
  const u16& name = slot == 0 ? current.basicDictionary : current.specialisedDictionary;
  u16 path = DictionaryPathWithExtension(ResolveDictionaryName(name, programFolder_));
  if (!name.empty() && !Contains(name, u"/") && !UserDictionaryFolder.empty()) {
    // A shipped dictionary is never changed: the user's copy is.
    DictionaryFolders folders;
    folders.user = UserDictionaryFolder;
    folders.home = Utf16ToUtf8(programFolder_);
    ToolReport report;
    EditTarget target;
    std::string error;
    // A prepared target replaces the path only when it holds a slash. On failure the call returns
    // before anything is closed or changed.
    if (!PrepareDictionaryForEdit(Utf16ToUtf8(name), folders, BuildDictionaryImage({}, false, report), target,
                                  error)) {
      dialogs_.message(u16(kCannotOpenMessage) + u" (" + Utf8ToUtf16(error) + u")", name);
      return;
    }
    if (Contains(Utf8ToUtf16(target.path), u"/")) path = Utf8ToUtf16(target.path);
  }
  // Dictionaries are closed while maintain runs and reopened from the settings after it, so its
  // changes are read back.
  translator.CloseDictionaries();
  maintain(path);
  ApplyDictionarySettings();
  translator.OpenDictionaries();
}

u16 MainWindowCommands::MissingWords() const { return MissingWordsOf(lastSentenceWords_); }

u16 MainWindowCommands::DumpWindowText() const {
  u16 text = DumpText(translator.session.trace, translator.session, pipeline.SourceSentence);
  // The clause driver returns the realized sentence instead of leaving it in
  // slot 0, whose text still carries the output codes: after a translation
  // the dump ends with the sentence as the result box showed it.
  if (!pipeline.TranslatedSentence.empty()) {
    // The realized sentence replaces as many characters at the end of the dump as the text of slot
    // RangeStart holds.
    text.resize(text.size() - translator.session.Words[translator.session.RangeStart].WordJapanese.size());
    text += pipeline.TranslatedSentence;
  }
  return text;
}

std::string MainWindowCommands::ChooseParallelFileToShow() {
  // Leaving for the viewer goes through Exit, so the save offer applies. A cancelled or failed
  // save shows nothing.
  if (!Exit()) return std::string();
  if (!translator.BasicOpen()) {
    ApplyDictionarySettings();
    translator.OpenDictionaries();
  }
  // Closing the scratch makes the next pair recorded after the viewer start a fresh scratch file.
  documents.CloseScratch();
  const size_t language = static_cast<size_t>(settings.currentLanguage);
  const OpenDialogAnswer answer = dialogs_.chooseOpenFile(ParallelFileRequest(settings, documents.LastParallelName));
  // A filter index of 0 from the dialog leaves the stored index as it was.
  if (answer.filterIndex > 0) settings.sourceFilterIndex[language] = answer.filterIndex;
  if (answer.path.empty()) return std::string();
  const u16 path = Utf8ToUtf16(answer.path);
  documents.LastParallelName = path;
  settings.Current().parallelFolder = SplitPath(path, 0);
  WriteSettings();
  return answer.path;
}

std::string MainWindowCommands::ScratchFileToShow() {
  TakeUnsavedTranslation();
  // The current pair is recorded first, so the scratch file shown holds the latest translation.
  if (documents.UnsavedPairs == 1 && pipeline.BatchRunning == 0) documents.RecordPair(Pair());
  source_.reset();
  pipeline.segmenter.file = nullptr;
  const std::string& path = documents.ScratchPath();
  std::string bytes, error;
  // The file is read whole only to confirm that it can be opened. An empty path or a read failure
  // is reported, and nothing is shown.
  if (path.empty() || !ReadWholeFile(path, bytes, error, 1)) {
    if (error.empty()) error = "no scratch file";
    dialogs_.message(u16(kCannotOpenSource) + Utf8ToUtf16(error), Utf8ToUtf16(path));
    return std::string();
  }
  documents.LastParallelName = Utf8ToUtf16(path);
  return path;
}

void MainWindowCommands::ReturnFromViewer() {
  // Back from the viewer the document starts untitled, and Load resets the counters and the
  // keyboard header.
  pipeline.BatchRunning = 0;
  view.BatchRunning = false;
  SourcePath.clear();
  DocumentTitle = u"無題";
  Load();
}

void MainWindowCommands::ResetSourceStateAll() {
  pipeline.ResetSourceState();
  documents.LastWrittenCounter = -1;
  documents.PairsWritten = 0;
}

void MainWindowCommands::BeforePaste(bool inputEmpty) {
  // Pasting into an empty input box starts the source state over; pasting into existing text keeps
  // it.
  if (inputEmpty) ResetSourceStateAll();
}

bool MainWindowCommands::OpenSourceReader(const std::string& path) {
  // The old reader is dropped and the segmenter unhooked before opening, so after a failure
  // neither points at a closed reader.
  source_.reset();
  pipeline.segmenter.file = nullptr;
  const u16 name = SplitPath(Utf8ToUtf16(path), 1);
  const SourceFileKind kind = KindOfSourceFile(name, settings.currentLanguage);
  auto reader = std::make_unique<SourceReader>(u16(), false, settings.currentLanguage);
  std::string error;
  if (!SourceReader::Open(path, kind == SourceFileKind::Html, settings.currentLanguage, *reader, error)) {
    dialogs_.message(u16(kCannotOpenSource) + Utf8ToUtf16(error), Utf8ToUtf16(path));
    return false;
  }
  source_ = std::move(reader);
  pipeline.segmenter.file = source_.get();
  pipeline.HtmlSource = kind == SourceFileKind::Html;
  return true;
}

void MainWindowCommands::OpenSource() {
  TakeUnsavedTranslation();
  // The save offer comes before anything changes. The translated and word-by-word texts are
  // emptied whatever it returns, and a cancelled or failed save stops the command here.
  const SaveOutcome offered = documents.SaveParallelText(0, Pair());
  pipeline.TranslatedSentence.clear();
  pipeline.WordByWordText.clear();
  if (offered == SaveOutcome::Cancelled || offered == SaveOutcome::Failed) return;
  if (!translator.BasicOpen()) {
    ApplyDictionarySettings();
    translator.OpenDictionaries();
  }
  window.NextEnabled = true;
  window.CounterText.clear();
  pipeline.SourceKind = 0;

  // The open dialog for a source file.
  const size_t language = static_cast<size_t>(settings.currentLanguage);
  LanguageSettings& current = settings.Current();
  // The filter lists the language's sentence-unit extension first, then text files, then all
  // files.
  const u16 extension(kSentenceUnitExtensions[language]);
  OpenDialogRequest request;
  request.title = u16(u"コトビ(入力") + u16(kSourceDialogTitles[language]) + u"ファイル名)";
  request.folder = current.sourceFolder;
  request.proposedName = documents.LastSourceName;
  request.filter = u"文単位データ(*." + extension + u")|*." + extension + u"|" +
                   u"テキスト(*.txt；*.log)|*.txt;*.log|" + u"全ファイル(*.*)|*.*|";
  request.filterIndex = settings.sourceFilterIndex[language];
  // The reader is closed before the dialog, so a cancelled dialog leaves no source open.
  source_.reset();
  pipeline.segmenter.file = nullptr;
  const OpenDialogAnswer answer = dialogs_.chooseOpenFile(request);
  if (answer.filterIndex > 0) settings.sourceFilterIndex[language] = answer.filterIndex;

  bool opened = false;
  if (!answer.path.empty()) {
    opened = OpenSourceReader(answer.path);
    // SourceState is 1 when the file opened, -1 when a chosen file could not be opened, and 0 when
    // the dialog was cancelled.
    pipeline.SourceState = opened ? 1 : -1;
  } else {
    pipeline.SourceState = 0;
  }
  u16 fileName;
  if (opened) {
    SourcePath = Utf8ToUtf16(answer.path);
    const u16 folder = SplitPath(SourcePath, 0);
    fileName = SplitPath(SourcePath, 1);
    current.sourceFolder = folder;
    DocumentTitle = SourcePath;
    const SourceFileKind kind = KindOfSourceFile(fileName, settings.currentLanguage);
    // SourceKind 1 marks free text or HTML, which the segmenter cuts into sentences; 0 was set
    // above for sentence-unit files.
    if (kind != SourceFileKind::SentenceUnit) pipeline.SourceKind = 1;
    std::string bytes, error;
    // The file is read a second time, whole, only for the progress estimate. A read failure leaves
    // the estimate at 0, which hides it.
    SourceEstimate = ReadWholeFile(answer.path, bytes, error)
                         ? EstimateSentenceCount(DecodeSourceBytes(bytes, kind == SourceFileKind::Html), kind)
                         : 0;
    pipeline.SourceState = 1;
    window.InputText.clear();
    pipeline.SegmentBuffer.clear();
    pipeline.LongTextRest.clear();
    pipeline.BatchRunning = 0;
    // The first sentence is fetched at once, and a non-zero result closes the source again.
    if (pipeline.FetchNextSentence() != 0) {
      source_.reset();
      pipeline.segmenter.file = nullptr;
      pipeline.SourceState = 0;
    }
  } else {
    DocumentTitle = u"無題";
    SourcePath.clear();
    SourceEstimate = 0;
    window.InputText.clear();
  }
  // A failed or cancelled open passes an empty name, so the recorder clears its header line.
  documents.StartSource(fileName, SplitPath(SourcePath, 0));
  view.Caption = u16(u" 「コトビ」") + u16(kCaptionTags[language]) + u" (" + SourcePath + u")";
  window.ResultText.clear();
  pipeline.SentenceCounter = 0;
  window.ResultLabel = u"訳文";
  window.CounterText = u"( 1 )";
  window.JumpMenuEnabled = true;
  WriteSettings();
}

void MainWindowCommands::Jump() {
  const std::optional<u16> answer = dialogs_.askText(kJumpPrompt, kJumpTitle);
  // Only answers of 1 to 4 characters, counted before trimming, are taken. The number is the
  // leading digits, so "12a" means 12 and "a" means 0.
  if (answer && !answer->empty() && answer->size() < 5) {
    // The numeric value of the answer: its leading digits, 0 without any.
    const u16 text = Trim(*answer);
    int target = 0;
    for (char16_t c : text) {
      if (c < u'0' || c > u'9') break;
      target = target * 10 + (c - u'0');
    }
    // A target at or below the current counter is reached by reading the source again from its
    // start, where counter -1 means nothing has been fetched yet.
    if (pipeline.SentenceCounter > 0 && pipeline.SentenceCounter >= target && !SourcePath.empty()) {
      // Backwards: read the source again from its start.
      if (OpenSourceReader(Utf16ToUtf8(SourcePath))) {
        pipeline.SentenceCounter = -1;
        pipeline.SegmentBuffer.clear();
        pipeline.LongTextRest.clear();
        pipeline.SourceState = 1;
        pipeline.SourceKind =
            KindOfSourceFile(SplitPath(SourcePath, 1), settings.currentLanguage) == SourceFileKind::SentenceUnit ? 0 : 1;
        window.NextEnabled = true;
      }
    }
    // Each fetch advances one sentence, and the box shows the number of the next one. Example:
    // from counter -1 to target 5, five fetches leave the counter at 4 and the box at "( 5 )". The
    // loop also ends once SourceState leaves 1.
    while (pipeline.SentenceCounter < target - 1 && pipeline.SourceState == 1) {
      pipeline.FetchNextSentence();
      window.CounterText = CounterBox(pipeline.SentenceCounter + 2);
      ++pipeline.SentenceCounter;
    }
  }
  // -1 marks no translation as current, also when the dialog was cancelled.
  pipeline.TranslationCurrent = -1;
}

void MainWindowCommands::New() {
  view.Caption = u"翻訳 (無題)";
  TakeUnsavedTranslation();
  // A cancelled or failed save leaves the document and the source as they were.
  if (!documents.NewDocument(Pair())) return;
  pipeline.TranslatedSentence.clear();
  pipeline.WordByWordText.clear();
  if (!translator.BasicOpen()) {
    ApplyDictionarySettings();
    translator.OpenDictionaries();
  }
  source_.reset();
  pipeline.segmenter.file = nullptr;
  SourcePath.clear();
  SourceEstimate = 0;
  DocumentTitle = u"無題";
  // ResetSourceStateAll also restarts the recorder's counters.
  ResetSourceStateAll();
  window.CounterText = u"( 1 )";
}

void MainWindowCommands::SaveParallel() {
  TakeUnsavedTranslation();
  // The outcome is not needed: the texts are emptied and the settings written either way, which
  // keeps the folder a save chose.
  documents.SaveParallelText(1, Pair());
  pipeline.TranslatedSentence.clear();
  pipeline.WordByWordText.clear();
  WriteSettings();
}

// True when the program may close: nothing needed saving, the user declined, or the save
// succeeded.
bool MainWindowCommands::Exit() {
  TakeUnsavedTranslation();
  const SaveOutcome offered = documents.SaveParallelText(0, Pair());
  pipeline.TranslatedSentence.clear();
  pipeline.WordByWordText.clear();
  // The user agreed to save and the save did not happen: stay, so that
  // the recorded pairs are not lost.
  if (offered == SaveOutcome::Cancelled || offered == SaveOutcome::Failed) return false;
  source_.reset();
  pipeline.segmenter.file = nullptr;
  window.InputText.clear();
  window.ResultText.clear();
  WriteSettings();
  return true;
}

}  // namespace kotobi

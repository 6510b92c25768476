#include "app/dictionary_maintenance.h"

#include <sys/stat.h>

#include <algorithm>

#include "dictionary/dictionary_tool.h"
#include "frame/cp932.h"

namespace kotobi {

namespace {

constexpr u16view kCaptionStart = u" 辞書ﾒﾝﾃﾅﾝｽ (";
constexpr u16view kMissingFile = u"がありません";
constexpr u16view kDamaged = u"辞書が壊れています: ";
constexpr u16view kCheckHint = u"。kotobi dict check で調べてください";
constexpr u16view kHistoryFailed = u"履歴ファイルが開けません: ";
constexpr u16view kUnwritableCharacter = u"辞書に書けない文字があります: ";
constexpr u16view kControlCharacter = u"制御文字は辞書に書けません (行 ";

bool IsLatinLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'~'; }

// "見出し語が正しくありません" with the reason the headword cannot be stored.
u16 BadHeadwordMessage(const std::string& problem) {
  return u16(kBadHeadwordMessage) + u" (" + Utf8ToUtf16(problem) + u")";
}

bool FileExists(const u16& path) {
  struct stat st {};
  return ::stat(Utf16ToUtf8(path).c_str(), &st) == 0;
}

}  // namespace

u16 TakeReadings(u16view box) {
  u16 text = TrimRight(box);
  while (EndsWith(text, u"\r\n")) text.resize(text.size() - 2);
  return TrimRight(text);
}

std::vector<u16> JapaneseTextsOf(const Sentence& s, int16_t lastWord) {
  std::vector<u16> texts;
  const int last = std::min<int>(lastWord, kWordSlots - 1);
  for (int w = 0; w <= last; ++w) texts.push_back(s.Words[w].WordJapanese);
  return texts;
}

u16 MissingWordsOf(const std::vector<u16>& japaneseTexts) {
  u16 joined;
  for (const u16& t : japaneseTexts) joined += t + u" ";
  std::vector<u16> words;
  u16 queue;
  size_t i = 0;
  while (i < joined.size()) {
    if (!IsLatinLetter(joined[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < joined.size() && IsLatinLetter(joined[end])) ++end;
    const u16 word = joined.substr(i, end - i);
    if (word.size() >= 3 && word.size() <= 19 && std::find(words.begin(), words.end(), word) == words.end()) {
      words.push_back(word);
      queue += word + u" ";
    }
    i = end;
  }
  return queue;
}

u16 TakeMissingWord(u16& queue) {
  if (queue.empty()) return u16();
  if (const size_t at = queue.find(u"iS "); at != u16::npos) queue.erase(at + 1, 1);
  const size_t blank = queue.find(u' ');
  const u16 word = queue.substr(0, blank);
  queue.erase(0, blank == u16::npos ? queue.size() : blank + 1);
  return word;
}

bool InsertClassCode(const ConjugationTables& tables, u16view item, bool english, int formSum, u16view text,
                     int caret, ClassCodeInsertion& out) {
  u16 code(item.substr(0, item.find(u' ')));
  if (code.empty()) return false;
  if (code.size() == 4 && english && formSum > 0 && formSum < 8) {
    code[1] = static_cast<char16_t>(u'0' + formSum);
  }
  const size_t p = static_cast<size_t>(std::clamp(caret, 0, static_cast<int>(text.size())));
  if (p <= 1) return false;
  // The ending is taken off the word just before the caret, so that a
  // reading on an earlier line can be completed too.
  u16 before(text.substr(0, p));
  // The dictionary form of the code's row (cell 3 of the conjugation table:
  // く, す, ..., する for S, る for x). The は row of the list has no row of
  // its own and keeps the text as it is.
  if (u16view(u"kKstnmrwgdbxS").find(code[0]) != u16view::npos) {
    const u16& ending = tables.Cell(code[0], 3);
    if (!ending.empty() && before.size() > ending.size() && EndsWith(before, ending))
      before.resize(before.size() - ending.size());
  }
  out.text = before + code + u16(text.substr(p));
  out.caret = static_cast<int>(before.size() + code.size());
  return true;
}

// The editor's and the file layer's messages go to the window's message box.
class DictionaryMaintenance::Sink final : public MessageSink {
 public:
  explicit Sink(DictionaryMaintenance& owner) : owner_(owner) {}
  void Show(const u16& title, const u16& text) override { owner_.Report(Trim(text), title); }

 private:
  DictionaryMaintenance& owner_;
};

DictionaryMaintenance::DictionaryMaintenance(u16 path, int16_t language, u16 missingWords,
                                             u16& previousHeadword, MaintenanceDialogs dialogs)
    : MissingWords(std::move(missingWords)),
      path_(std::move(path)),
      language_(language),
      previousHeadword_(previousHeadword),
      dialogs_(std::move(dialogs)),
      sink_(std::make_unique<Sink>(*this)),
      files_(std::make_unique<DictionaryFiles>(*sink_)),
      editor_(std::make_unique<DictionaryEditor>(*files_, *sink_)),
      tables_(BuildConjugationTables()) {
  if (!dialogs_.message) dialogs_.message = [](u16view, u16view) {};
  if (!dialogs_.askYesNo) dialogs_.askYesNo = [](u16view, u16view) { return false; };
}

DictionaryMaintenance::~DictionaryMaintenance() { Close(); }

void DictionaryMaintenance::SetToday(std::function<u16()> today) { editor_->today = std::move(today); }

void DictionaryMaintenance::Report(u16view text, u16view title) { dialogs_.message(text, title); }

void DictionaryMaintenance::Load() {
  path_ = DictionaryPathWithExtension(path_);
  view = MaintenanceView{};
  view.Caption = u16(kCaptionStart) + path_ + u")";
  Headword.clear();
  if (files_->OpenDictionaryFile(0, path_) < 0) {
    // A faulty index has been reported by the file layer already.
    if (!FileExists(path_)) {
      Report(path_ + u16(kMissingFile), path_);
    } else if (!files_->OpenError().empty()) {
      Report(u16(kCannotOpenMessage) + u" (" + Utf8ToUtf16(files_->OpenError()) + u")" + u16(kCheckHint), path_);
    }
    view.CloseRequested = true;
    return;
  }
  // A damaged file is not edited: an update could spread the damage.
  const DictionaryCheck check = CheckDictionaryImage(files_->Slot(0)->Image(), false);
  if (!check.problems.empty()) {
    Report(u16(kDamaged) + Utf8ToUtf16(check.problems.front()) + u16(kCheckHint), path_);
    files_->CloseDictionaryFile(0);
    view.CloseRequested = true;
    return;
  }
  std::string error;
  if (!editor_->OpenHistory(path_, error)) {
    Report(u16(kHistoryFailed) + Utf8ToUtf16(error), HistoryPath(path_));
    files_->CloseDictionaryFile(0);
    view.CloseRequested = true;
    return;
  }
  open_ = true;
  u16 none;
  editor_->FetchForEdit(u16(), none);  // nothing fetched yet
  view.UnknownShown = view.UnknownEnabled = !MissingWords.empty();
  view.PreviousShown = !previousHeadword_.empty();
  view.FormChecksShown = language_ == 1;
  view.Focus = MaintenanceFocus::Headword;
}

void DictionaryMaintenance::HeadwordEdited(u16view text) {
  view.HeadwordBox = text;
  view.OkEnabled = !view.HeadwordBox.empty();
}

void DictionaryMaintenance::ReadingsEdited(u16view text) {
  view.ReadingsBox = Contains(text, u"\r\n") ? u16(text) : ReplaceAll(text, u"\n", u"\r\n");
}

void DictionaryMaintenance::HeadwordFocused() {
  view.Focus = MaintenanceFocus::Headword;
  if (view.CloseRequested) Close();
}

void DictionaryMaintenance::ReadingsFocused() {
  view.Focus = MaintenanceFocus::Readings;
  if (Headword.empty() && !Trim(view.HeadwordBox).empty()) Ok();
}

bool DictionaryMaintenance::ReadingsWritable(u16view content) {
  int line = 1;
  for (const char16_t c : content) {
    if (c == u'\n') ++line;
    if (c < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') {
      Report(u16(kControlCharacter) + ToU16(line) + u")", Headword);
      return false;
    }
  }
  bool lossless = true;
  Cp932::Get().Encode(content, &lossless);
  if (lossless) return true;
  // Name the first character that has no code page 932 form.
  for (size_t i = 0; i < content.size(); ++i) {
    const bool pair = i + 1 < content.size() && content[i] >= 0xD800 && content[i] < 0xDC00;
    const u16 one(content.substr(i, pair ? 2 : 1));
    bool ok = true;
    Cp932::Get().Encode(one, &ok);
    if (!ok) {
      Report(u16(kUnwritableCharacter) + one, Headword);
      return false;
    }
    if (pair) ++i;
  }
  return false;
}

bool DictionaryMaintenance::StoreContent(u16view content) {
  if (!ReadingsWritable(content)) return false;
  if (const std::string problem = KeyProblem(Headword); !problem.empty() && !content.empty()) {
    Report(BadHeadwordMessage(problem), Headword);
    return false;
  }
  const int r = editor_->StoreEdit(Headword, content);
  if (r >= 0) return true;
  // The file could not be written or was changed by another program: the
  // edit stays in the box, and the headword is read again so that a second
  // store goes over the file as it is now.
  // ("桁数オーバ" changes nothing and keeps the fetched state.)
  if (r != -1 && files_->IsOpen(0)) {
    u16 current;
    editor_->FetchForEdit(Headword, current);
  }
  return false;
}

bool DictionaryMaintenance::OfferStore() {
  const u16 content = TakeReadings(view.ReadingsBox);
  if (content == editor_->EditText || Headword.empty() || content.empty()) return true;
  if (!dialogs_.askYesNo(kStoreQuestion, Headword)) return true;
  return StoreContent(content);
}

void DictionaryMaintenance::Ok() {
  if (!open_) return;
  if (!OfferStore()) return;
  const u16 headword = TrimRight(view.HeadwordBox);
  if (headword.empty() || headword[0] == u'=' || headword[0] == u'＝' || Contains(headword, u"*") ||
      Contains(headword, u"＊"))
    return;
  // A key holds no TAB or line break, and a search key is at most 50
  // characters long: such a headword could never be found.
  if (headword[0] > u'z' || headword.find_first_of(u"\t\r\n") != u16::npos ||
      editor_->StoredHeadword(headword).size() > kMaxPatternLength) {
    Report(kBadHeadwordMessage, headword);
    return;
  }
  // Only headwords the source format can hold (no "#" first, no blank at
  // either end, no control character), as `dict edit` takes them, so that a
  // dump of the file builds into the same file. Such a headword already in
  // the file is still shown, so that its entries can be deleted.
  const std::string problem = KeyProblem(headword);
  u16 lines;
  if (editor_->FetchForEdit(headword, lines) == 0 && !problem.empty()) {
    editor_->FetchForEdit(u16(), lines);
    Report(BadHeadwordMessage(problem), headword);
    return;
  }
  Headword = headword;
  view.ReadingsBox = lines;
  view.ReadingsCaret = static_cast<int>(lines.size());
  view.Focus = MaintenanceFocus::Readings;
}

void DictionaryMaintenance::Store() {
  if (!open_) return;
  const u16 content = TakeReadings(view.ReadingsBox);
  if (content != editor_->EditText && !Headword.empty()) {
    if (!StoreContent(content)) return;  // "桁数オーバ" or a failed write: the edit stays
  }
  previousHeadword_ = view.HeadwordBox;
  view.PreviousShown = !previousHeadword_.empty();
  Headword.clear();
  u16 none;
  editor_->FetchForEdit(u16(), none);
  view.HeadwordBox.clear();
  view.ReadingsBox.clear();
  view.ReadingsCaret = 0;
  view.OkEnabled = false;
  view.Focus = MaintenanceFocus::Headword;
}

void DictionaryMaintenance::Cancel() {
  Headword.clear();
  u16 none;
  if (open_) editor_->FetchForEdit(u16(), none);
  view.HeadwordBox.clear();
  view.ReadingsBox.clear();
  view.ReadingsCaret = 0;
  view.OkEnabled = false;
  view.Focus = MaintenanceFocus::Headword;
}

void DictionaryMaintenance::Previous() { HeadwordEdited(previousHeadword_); }

void DictionaryMaintenance::NextUnknown() {
  HeadwordEdited(TakeMissingWord(MissingWords));
  // Disabled as soon as the last word is taken, so that the button never
  // offers a word that is not there.
  if (MissingWords.empty()) view.UnknownEnabled = false;
  Ok();
}

bool DictionaryMaintenance::Return() {
  if (open_ && !OfferStore()) return false;
  Close();
  return true;
}

void DictionaryMaintenance::Close() {
  if (files_->IsOpen(0)) files_->CloseDictionaryFile(0);
  editor_->CloseHistory();
  open_ = false;
  view.Closed = true;
}

void DictionaryMaintenance::ClickClassCode(int item, int caret) {
  if (item < 0 || item >= static_cast<int>(kClassCodeItems.size())) return;
  const int formSum = (view.FormChecks[0] ? 1 : 0) + (view.FormChecks[1] ? 2 : 0) + (view.FormChecks[2] ? 4 : 0);
  ClassCodeInsertion out;
  if (!InsertClassCode(tables_, kClassCodeItems[static_cast<size_t>(item)], language_ == 1, formSum,
                       view.ReadingsBox,
                       caret, out))
    return;
  view.ReadingsBox = out.text;
  view.ReadingsCaret = out.caret;
}

}  // namespace kotobi

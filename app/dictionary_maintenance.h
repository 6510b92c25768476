// The dictionary maintenance window without widgets: look a headword up,
// show its readings one per line, edit and store them (with the history
// file), insert class codes from the list, and walk the words the last
// sentence did not find. The desktop program binds a window to a
// DictionaryMaintenance; tests drive it directly.
//
// The window works on its own dictionary slot and writes through
// DictionaryEditor, so every store is crash-safe and refuses to write over
// a file another program changed since the headword was read. It holds no
// lock while the user edits: the lock is taken only for the write.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "dictionary/dictionary_file.h"
#include "dictionary/dictionary_update.h"
#include "frame/tables.h"
#include "japanese/conjugation.h"

namespace kotobi {

// The class-code list, in its order: the code, a blank and its meaning.
inline constexpr std::array<u16view, 24> kClassCodeItems = {
    u"10 名詞(一般)",       u"11 名詞(人物)",       u"12 名詞(動物)",      u"14 名詞(時間)",
    u"15 名詞(場所)",       u"19 名詞(固有)",       u"50 形容詞(～い)",    u"52 形容詞(+の)",
    u"53 形容詞(+な)",      u"55 形容詞(その他)",   u"60 副詞",            u"70 前置詞",
    u"S930 動詞(さ変)",     u"k930 動詞(か行５段)", u"s930 動詞(さ行５段)", u"t930 動詞(た行５段)",
    u"h930 動詞(は行５段)", u"m930 動詞(ま行５段)", u"r930 動詞(ら行５段)", u"w930 動詞(わ行５段)",
    u"g930 動詞(が行５段)", u"b930 動詞(ば行５段)", u"d930 動詞(だ行５段)", u"x930 動詞(上１,下１)"};

// The captions of the window's controls.
inline constexpr u16view kHeadwordLabel = u"見出し語";
inline constexpr u16view kIrregularVerbLabel = u"不規則変化動詞の場合";
inline constexpr std::array<u16view, 3> kFormCheckCaptions = {u"現在", u"過去", u"過去分詞"};
inline constexpr u16view kStoreQuestion = u"更新しますか";
inline constexpr u16view kBadHeadwordMessage = u"見出し語が正しくありません";

// The readings box's text as taken for a store: blanks at its end removed,
// then every trailing CR LF pair, then blanks at the end again.
u16 TakeReadings(u16view box);

// The queue of words no dictionary knew, built from the Japanese texts of a
// sentence's words: every run of a-z, A-Z and "~" of 3 to 19 characters,
// each once, in order, every word followed by a blank.
u16 MissingWordsOf(const std::vector<u16>& japaneseTexts);
// The Japanese texts of word slots 0..lastWord of a sentence.
std::vector<u16> JapaneseTextsOf(const Sentence& s, int16_t lastWord);
// Takes the next word off the queue: a guessed Esperanto verb "...iS" is
// offered in its dictionary form "...i". Empty when the queue is empty.
u16 TakeMissingWord(u16& queue);

// A click on a class-code list item with the caret `caret` characters into
// `text`. For English, a four-character code gets the form digit of the
// checked boxes (現在 1, 過去 2, 過去分詞 4; `formSum`, 0 for none). The
// dictionary-form ending of the code's row in the conjugation table (く for
// k, する for S, ...) is removed from the text before the caret when it ends
// in it, and the code is put in at the caret. Nothing happens with the caret
// at 0 or 1 (the result is then false). Line breaks may be LF or CR LF.
struct ClassCodeInsertion {
  u16 text;
  int caret = 0;  // just after the inserted code
};
bool InsertClassCode(const ConjugationTables& tables, u16view item, bool english, int formSum, u16view text,
                     int caret, ClassCodeInsertion& out);

// What the window asks the user.
struct MaintenanceDialogs {
  std::function<void(u16view text, u16view title)> message;
  // Yes/No; true for Yes.
  std::function<bool(u16view text, u16view title)> askYesNo;
};

enum class MaintenanceFocus { Headword, Readings };

// The state of the window's controls.
struct MaintenanceView {
  u16 Caption;
  u16 HeadwordBox;   // "見出し語"
  u16 ReadingsBox;   // one reading a line, CR LF between lines
  int ReadingsCaret = 0;
  bool OkEnabled = false;          // "OK"
  bool PreviousShown = false;      // "前回"
  bool UnknownShown = false;       // "未知語"
  bool UnknownEnabled = false;
  bool FormChecksShown = false;    // "現在", "過去", "過去分詞", "不規則変化動詞の場合"
  std::array<bool, 3> FormChecks{};
  MaintenanceFocus Focus = MaintenanceFocus::Headword;
  bool CloseRequested = false;     // the window is to close (the file could not be used)
  bool Closed = false;             // the window has closed
};

class DictionaryMaintenance {
 public:
  // `path` is the dictionary file to maintain; `missingWords` the queue of
  // the last sentence (MissingWordsOf); `previousHeadword` lives as long as
  // the program and is shared by every maintenance window.
  DictionaryMaintenance(u16 path, int16_t language, u16 missingWords, u16& previousHeadword,
                        MaintenanceDialogs dialogs);
  ~DictionaryMaintenance();
  DictionaryMaintenance(const DictionaryMaintenance&) = delete;
  DictionaryMaintenance& operator=(const DictionaryMaintenance&) = delete;

  // Window load: opens the file and its history, fills the controls. A file
  // that cannot be opened, is damaged, or whose history cannot be opened is
  // reported and the window asks to close.
  void Load();

  // The headword box changed ("OK" follows it).
  void HeadwordEdited(u16view text);
  // Focus into the headword box: the window closes when the file failed.
  void HeadwordFocused();
  // Focus into the readings box with no headword shown: looks the typed
  // headword up.
  void ReadingsFocused();
  // The readings box changed (text with CR LF or LF line breaks).
  void ReadingsEdited(u16view text);

  // "OK" and Enter in the headword box.
  void Ok();
  // "更新".
  void Store();
  // "ｷｬﾝｾﾙ".
  void Cancel();
  // "前回".
  void Previous();
  // "未知語".
  void NextUnknown();
  // "戻る" and the window's close box: offers to store an edit first. False
  // when the window should stay open (the store the user wanted failed, so
  // the edit is kept).
  bool Return();
  // A click on item `item` of the class-code list, the caret `caret`
  // characters into the readings box.
  void ClickClassCode(int item, int caret);

  MaintenanceView view;
  u16 Headword;         // the headword whose readings are shown
  u16 MissingWords;     // the unknown-word queue
  const u16& Path() const { return path_; }
  DictionaryEditor& Editor() { return *editor_; }
  // The date written into history records; the local date by default.
  void SetToday(std::function<u16()> today);

 private:
  class Sink;
  // Offers to store the readings box under the shown headword (OK, 戻る).
  // False when the user wanted the store and it failed.
  bool OfferStore();
  // Stores `content`; false (content kept) when it was refused or failed.
  bool StoreContent(u16view content);
  void Close();
  void Report(u16view text, u16view title);
  // Refuses lines the dictionary cannot hold: characters without a code
  // page 932 form, control characters.
  bool ReadingsWritable(u16view content);

  u16 path_;
  int16_t language_;
  u16& previousHeadword_;
  MaintenanceDialogs dialogs_;
  std::unique_ptr<Sink> sink_;
  std::unique_ptr<DictionaryFiles> files_;
  std::unique_ptr<DictionaryEditor> editor_;
  ConjugationTables tables_;  // the row endings the class list replaces
  bool open_ = false;
};

}  // namespace kotobi

// The update of one headword's entries in the dictionary open in slot 0, and
// the history file that records every change.
//
// FetchForEdit finds the records that hold the headword (or where it
// belongs); StoreEdit packs the new lines into those records, appends records
// linked into the chain when the text no longer fits (reusing an empty
// appended record that already follows in the chain), blanks the records
// left over and takes them out of the chain (appended ones leave the file;
// see ReleaseRecords), and appends ADD/DEL/OLD/NEW records to the history
// file.
//
// Concurrency: every writer of a dictionary (an edit, a build) holds a
// DictionaryLock on the dictionary's folder from reading the file to
// renaming the new one into place, and StoreEdit refuses to write when the
// file on disk is no longer the one its headword was fetched from. Two edits
// therefore never lose each other's changes; readers need no lock, since the
// file is only ever replaced whole.
//
// History first: the history records of a change are appended before the
// new file is renamed into place, and cut off again when the dictionary
// cannot be written, so a failed history write leaves the dictionary as it
// was and a failed dictionary write leaves no history record.
//
// Crash safety: the records are rewritten in a copy of the file held in
// memory; the copy then replaces the file through WriteFileAtomically (a
// temporary file beside the dictionary, flushed to disk and renamed over
// it, and the folder flushed). The rename replaces the file in one step, so a process killed at
// any moment, a full disk or a failing write leaves either the old file or
// the new one, never a file with half of an update: the chain, the index and
// the neighbouring entries always stay whole. A failed write leaves the old
// file untouched and shows the system's error text. The resulting file holds
// the records an in-place update would write (same records, same appended
// record, same I[128]), except that records taken out of the chain were
// appended ones are removed and the file is shorter.
//
// A line whose Shift_JIS form, with the headword, TAB and CR, would not fit
// into one record's 254 bytes is refused with "桁数オーバ" like a line over
// the character limit: an alternative is never split or cut.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "frame/file_io.h"

namespace kotobi {

inline constexpr char16_t kLineTooLongMessage[] = u"桁数オーバ";

// The tag of a dictionary writer's temporary file: "eng.dic" is written as
// "eng.dic.partial-XXXXXX" and renamed into place.
inline constexpr char kTemporaryTag[] = "partial-";

// An exclusive advisory lock (flock) on the folder that holds a dictionary,
// held from construction by Acquire until Release or destruction. Waits for
// a writer that holds it. One lock covers the dictionaries of a folder and
// their history files.
class DictionaryLock {
 public:
  DictionaryLock() = default;
  ~DictionaryLock() { Release(); }
  DictionaryLock(const DictionaryLock&) = delete;
  DictionaryLock& operator=(const DictionaryLock&) = delete;
  // False with the system's reason in `error` when the folder cannot be
  // opened or locked.
  bool Acquire(const std::string& dictionaryPath, std::string& error);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Deletes the temporary files ("FILE.partial-" and six characters) that a
// writer killed before its rename left beside `path`. Only a holder of the
// lock may call it: then no other writer is running.
void RemoveLeftoverTemporaryFiles(const std::string& path);

// Writes `image` as the dictionary file `path` through the crash-safe
// whole-file writer, with its checksum stamped; the caller holds the lock.
bool WriteDictionaryFile(const std::string& path, std::string image, std::string& error,
                         const WriteStepHook& step = {});

// Why the dictionary `path` may not be changed ("the file is read-only");
// empty when it may. A file without any write permission bit counts as
// read-only even for a user whom the system would let write it.
std::string ReadOnlyReason(const std::string& path);

struct EditRecord {
  int number = 0;
  int16_t next = 0;  // the next-record pointer as read
};

// The history file of a dictionary: the path up to the first "." of its file
// name, then ".his" ("eng.dic" -> "eng.his").
u16 HistoryPath(u16view dictionaryPath);
// "MM-DD-YYYY".
u16 HistoryDate(const std::tm& date);

class DictionaryEditor {
 public:
  DictionaryEditor(DictionaryFiles& files, MessageSink& sink);
  ~DictionaryEditor();
  DictionaryEditor(const DictionaryEditor&) = delete;
  DictionaryEditor& operator=(const DictionaryEditor&) = delete;

  // 1 when the headword has entries, 0 otherwise; `lines` receives
  // EditText, one alternative per line, lines separated by CR LF.
  int FetchForEdit(u16view headword, u16& lines);
  // Stores `newLines` (CR LF separated) as the entries of the headword last
  // fetched. 1 stored, 0 nothing to change, -1 refused (a line too long,
  // nothing fetched for this headword), -2 the file or its history could not
  // be written, or the file is read-only (unchanged), -3 the file changed
  // on disk since it was read (unchanged; fetch again). Slot 0 is reopened
  // in every case. Takes the dictionary lock for the write unless Lock holds
  // it already.
  int StoreEdit(u16view headword, u16view newLines);
  // Takes the dictionary lock until Unlock or destruction, so that the file
  // can be read, edited and written with no other writer in between. Take
  // it before opening slot 0.
  bool Lock(u16view dictionaryPath, std::string& error);
  void Unlock() { lock_.Release(); }
  // Writes one record's text into the update being built.
  void WriteEntryRecord(u16view text);

  // The history file is opened for appending while the maintenance runs;
  // false with the system's reason in `error` when it cannot be.
  bool OpenHistory(u16view dictionaryPath, std::string& error);
  void CloseHistory();

  // The key as stored: encoded when the file's keys are encoded, unless the
  // headword is already in the encoded form.
  u16 StoredHeadword(u16view headword) const;

  u16 EditText;
  u16 EditBefore;
  u16 EditAfter;
  std::vector<EditRecord> EditRecords;
  int LastWritten = 0;  // kept between updates

  // The date written into history records; the local date by default.
  std::function<u16()> today;
  // Sees every step that writes to disk: those of the atomic write ("write"
  // for each record of the new file, "sync", "rename", "sync-folder") and
  // "history" for each history record. Only test programs set it.
  WriteStepHook writeStep;

 private:
  bool Step(const char* name);
  int EmptyAppendedRecordAfter(int record) const;
  void ReleaseRecords(const std::vector<int>& freed, bool compact);
  bool Commit(const std::string& image, std::string& error);
  // The history records of the change from EditText to `lines`.
  std::vector<std::pair<u16, u16>> HistoryRecords(u16view newLines, const std::vector<u16>& lines) const;
  bool WriteHistory(u16view operation, u16view headword, u16view lines, std::string& error);

  DictionaryFiles& files_;
  MessageSink& sink_;
  bool positioned_ = false;
  u16 fetchedKey_;
  // The update under construction.
  std::string pending_;
  size_t used_ = 0;
  bool failed_ = false;
  std::string failure_;
  int historyFd_ = -1;
  DictionaryLock lock_;
};

}  // namespace kotobi

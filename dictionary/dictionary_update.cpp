#include "dictionary/dictionary_update.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <set>

#include "dictionary/entry.h"
#include "frame/cp932.h"

namespace kotobi {

namespace {

constexpr char16_t kTab = u'\t';
constexpr char16_t kCr = u'\r';
constexpr u16view kCrLf = u"\r\n";

std::vector<u16> SplitLines(u16view text) {
  std::vector<u16> lines;
  if (text.empty()) return lines;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(kCrLf, from);
    lines.emplace_back(text.substr(from, at == u16view::npos ? u16view::npos : at - from));
    if (at == u16view::npos) break;
    from = at + 2;
  }
  return lines;
}

u16 JoinLines(const std::vector<u16>& lines) {
  u16 out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += kCrLf;
    out += lines[i];
  }
  return out;
}

}  // namespace

// --- Locking and writing --------------------------------------------------

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool DictionaryLock::Acquire(const std::string& dictionaryPath, std::string& error) {
  Release();
  const std::string folder = FolderOf(dictionaryPath);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot lock the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error = "cannot lock the folder " + folder + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void DictionaryLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor drops the lock
  fd_ = -1;
}

void RemoveLeftoverTemporaryFiles(const std::string& path) {
  const std::string folder = FolderOf(path);
  const size_t slash = path.rfind('/');
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + "." + kTemporaryTag;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> leftovers;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      leftovers.push_back(folder + "/" + name);
  }
  ::closedir(dir);
  for (const std::string& file : leftovers) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(file.c_str());
  }
}

bool WriteDictionaryFile(const std::string& path, std::string image, std::string& error,
                         const WriteStepHook& step) {
  StampChecksum(image);
  AtomicWriteOptions options;
  options.blockSize = kRecordSize;
  options.step = step;
  options.temporaryTag = kTemporaryTag;
  return WriteFileAtomically(path, image, error, options);
}

std::string ReadOnlyReason(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::string();
  if ((st.st_mode & 0222) == 0) return "the file is read-only (it has no write permission); nothing was changed";
  if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno)) + "; nothing was changed";
  return std::string();
}

// --- History ----------------------------------------------------------------

u16 HistoryPath(u16view dictionaryPath) {
  const size_t sep = dictionaryPath.find_last_of(u"\\:/");
  const size_t nameStart = sep == u16view::npos ? 0 : sep + 1;
  const size_t dot = dictionaryPath.find(u'.', nameStart);
  return u16(dictionaryPath.substr(0, dot)) + u".his";
}

u16 HistoryDate(const std::tm& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.tm_mon + 1, date.tm_mday,
                date.tm_year + 1900);
  return Utf8ToUtf16(text);
}

DictionaryEditor::DictionaryEditor(DictionaryFiles& files, MessageSink& sink)
    : files_(files), sink_(sink) {
  today = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return HistoryDate(local);
  };
}

DictionaryEditor::~DictionaryEditor() { CloseHistory(); }

u16 DictionaryEditor::StoredHeadword(u16view headword) const {
  const DictionarySlot* s = files_.Slot(0);
  if (s && s->keyEncoding == 1 && DecodeKey(headword) == headword) return EncodeKey(headword);
  return u16(headword);
}

// --- Fetching -------------------------------------------------------------

int DictionaryEditor::FetchForEdit(u16view headword, u16& lines) {
  EditBefore.clear();
  EditAfter.clear();
  EditRecords.clear();
  EditText.clear();
  lines.clear();
  positioned_ = false;
  fetchedKey_.clear();
  if (!files_.IsOpen(0)) return 0;
  const u16 key = StoredHeadword(headword);
  if (key.empty() || key.find_first_of(u"\t\r*") != u16::npos) return 0;
  if (files_.StartPreparedSearch(0, key) != kModeExact) return 0;
  const DictionarySlot& s = *files_.Slot(0);
  const int stop = s.search.stopRecord;
  auto valid = [&](int n) { return n >= 1 && n < s.recordCount; };
  auto add = [&](int n, int16_t next) {
    if (EditRecords.empty() || EditRecords.back().number != n) EditRecords.push_back({n, next});
  };

  // The scan never enters a record where a search of another initial slot
  // begins: text taken from there would be written back into an earlier
  // record, out of reach of that slot's searches. (For a key of an empty
  // slot the search starts at the next slot's first record, and the stop
  // record is that same record, so the stop alone does not end the scan.)
  std::set<int> startsOfSlots;
  for (int n = 1; n <= 53; ++n)
    if (s.index[n] != s.nextRecord) startsOfSlots.insert(s.index[n]);

  bool found = false, done = false, loops = false;
  int record = s.nextRecord, lastRead = 0;
  long reads = 0;
  u16 collected;
  while (!done && valid(record)) {
    if (++reads > s.recordCount) {
      loops = true;
      break;
    }
    const DictionaryRecord& r = files_.Record(0, record);
    lastRead = record;
    if (found) add(record, r.next);
    size_t position = 0;
    for (const auto& [from, length] : r.entries) {
      const u16view entry = u16view(r.text).substr(from, length);
      const size_t tab = entry.find(kTab);
      const bool wellFormed = tab != u16view::npos && tab != 0;
      const u16view k = wellFormed ? entry.substr(0, tab) : entry;
      if (wellFormed && k == key) {
        if (!found) {
          add(record, r.next);
          EditBefore = r.text.substr(0, from);
          found = true;
        } else {
          collected += kCrLf;
        }
        collected += entry.substr(tab + 1);
        EditAfter = r.text.substr(from + length + 1);
      } else if (found || (wellFormed && k > u16view(key))) {
        // The first entry after the headword's run (or, when it has none,
        // the first key above it) and everything after it stay as they are.
        if (!found) {
          add(record, r.next);
          EditBefore = r.text.substr(0, from);
        }
        EditAfter = r.text.substr(from);
        done = true;
        break;
      }
      position = from + length + 1;
    }
    if (done) break;
    const bool last = r.next == 0 || r.next == stop || !valid(r.next) || startsOfSlots.count(r.next) != 0;
    // The headword belongs after every entry of this record: they all stay
    // in front of it.
    if (!found && last && position != 0) EditBefore = r.text.substr(0, position);
    if (last) break;
    record = r.next;
  }
  if (loops || lastRead == 0) {
    EditBefore.clear();
    EditAfter.clear();
    EditRecords.clear();
    if (loops) sink_.Show(u16(), kPointerErrorMessage);
    return 0;
  }
  if (EditRecords.empty()) add(lastRead, files_.Record(0, lastRead).next);
  EditText = ReplaceAll(collected, u"\t", kCrLf);
  lines = EditText;
  positioned_ = true;
  fetchedKey_ = key;
  return found ? 1 : 0;
}

// --- Storing --------------------------------------------------------------

// A record that an earlier store blanked stays in the chain; when it follows
// `record` directly and lies among the appended records (past I[53], where
// no search starts or stops and record order does not matter), the update
// writes into it instead of appending a new one. Without this, an entry
// that grows and shrinks again and again leaves a longer run of empty
// records each time, until a search stops in it with a pointer error.
// 0 when there is no such record.
int DictionaryEditor::EmptyAppendedRecordAfter(int record) const {
  const int records = static_cast<int>(pending_.size() / kRecordSize);
  if (record < 1 || record >= records) return 0;
  const int next = ReadInt16(pending_, static_cast<size_t>(record) * kRecordSize + kTextAreaSize);
  if (next <= ReadInt16(pending_, 104) || next >= records) return 0;
  const unsigned char first = static_cast<unsigned char>(pending_[static_cast<size_t>(next) * kRecordSize]);
  return first == 0 || first == 255 ? next : 0;
}

void DictionaryEditor::WriteEntryRecord(u16view text) {
  if (text.empty() || failed_) return;
  int number = 0;
  int16_t next = 0;
  if (used_ < EditRecords.size()) {
    number = EditRecords[used_].number;
    next = EditRecords[used_].next;
    ++used_;
  } else if (const int empty = EmptyAppendedRecordAfter(LastWritten); empty > 0) {
    number = empty;
    next = ReadInt16(pending_, static_cast<size_t>(empty) * kRecordSize + kTextAreaSize);
  } else {
    const int records = static_cast<int>((pending_.size() + kRecordSize - 1) / kRecordSize);
    if (LastWritten < 1 || LastWritten >= records) {
      failed_ = true;
      failure_ = "no record to link a new record from";
      return;
    }
    // The new record goes after every record in the file, even when I[128]
    // lags behind the file's size, so no record in use is overwritten.
    int appended = std::max<int>(ReadInt16(pending_, 254), records - 1) + 1;
    if (appended == ReadInt16(pending_, 104) && appended + 1 < kMaxRecords) {
      // I[53] names the record just past the file, where searches of slot
      // 52 stop. That number goes to an empty record at the end of the
      // chain, so that no entry ever lands in the record that stops them.
      int tail = 1;
      for (int steps = 0; steps < records; ++steps) {
        const int16_t after = ReadInt16(pending_, static_cast<size_t>(tail) * kRecordSize + kTextAreaSize);
        if (after < 1 || after >= records) break;
        tail = after;
      }
      if (ReadInt16(pending_, static_cast<size_t>(tail) * kRecordSize + kTextAreaSize) != 0) {
        failed_ = true;
        failure_ = "the chain of records does not end";
        return;
      }
      pending_.resize(static_cast<size_t>(appended + 1) * kRecordSize, '\0');
      WriteInt16(pending_, static_cast<size_t>(tail) * kRecordSize + kTextAreaSize, static_cast<int16_t>(appended));
      ++appended;
    }
    if (appended >= kMaxRecords) {
      failed_ = true;
      failure_ = "the dictionary file has no record number left";
      return;
    }
    WriteInt16(pending_, 254, static_cast<int16_t>(appended));
    const size_t link = static_cast<size_t>(LastWritten) * kRecordSize + kTextAreaSize;
    next = ReadInt16(pending_, link);
    WriteInt16(pending_, link, static_cast<int16_t>(appended));
    number = appended;
  }
  std::string bytes = Cp932::Get().Encode(ByteLeft(text, kTextAreaSize));
  bytes.resize(kTextAreaSize, '\0');
  const size_t base = static_cast<size_t>(number) * kRecordSize;
  if (pending_.size() < base + kRecordSize) pending_.resize(base + kRecordSize, '\0');
  pending_.replace(base, kTextAreaSize, bytes);
  WriteInt16(pending_, base + kTextAreaSize, next);
  LastWritten = number;
}

// Takes records out of the chain of the update being built: the `freed`
// ones that were appended (past I[53]), and every record of a run of empty
// records long enough to stop a search (a headword whose entries filled
// more records than one read may pass, shrunk or deleted). A record where
// a slot's searches start or stop (record 1, I[1..53]) always stays; its
// number is where a search begins. Taking a record out links its
// predecessor to its successor, and the record itself points at that
// successor too, so no pointer ever leads into a gap.
//
// Records taken out past I[53] are then removed from the file: the last
// record moves into the gap (appended records are reached only through the
// chain, so their numbers do not matter) and the file shrinks, so an entry
// that grows and shrinks again and again keeps the file bounded. Records
// inside the slots keep their numbers (the binary search relies on their
// order) and stay as empty records outside the chain; the binary search
// passes over empty records and never starts a read at one. With
// `compact` false (a file at the largest size record numbers reach, which
// may have bytes past them) nothing is removed.
void DictionaryEditor::ReleaseRecords(const std::vector<int>& freed, bool compact) {
  const int records = static_cast<int>(pending_.size() / kRecordSize);
  auto nextOf = [&](int r) { return ReadInt16(pending_, static_cast<size_t>(r) * kRecordSize + kTextAreaSize); };
  auto setNext = [&](int r, int next) {
    WriteInt16(pending_, static_cast<size_t>(r) * kRecordSize + kTextAreaSize, static_cast<int16_t>(next));
  };
  auto blank = [&](int r) {
    const unsigned char first = static_cast<unsigned char>(pending_[static_cast<size_t>(r) * kRecordSize]);
    return first == 0 || first == 255;
  };
  const int end = ReadInt16(pending_, 104);  // I[53]
  std::set<int> fixed = {1};
  for (int n = 1; n <= 53; ++n) fixed.insert(ReadInt16(pending_, static_cast<size_t>(2 * (n - 1))));

  std::vector<int> chain;
  std::vector<bool> seen(static_cast<size_t>(records), false);
  for (int r = 1; r >= 1 && r < records && !seen[static_cast<size_t>(r)]; r = nextOf(r)) {
    seen[static_cast<size_t>(r)] = true;
    chain.push_back(r);
  }
  std::vector<bool> drop(static_cast<size_t>(records), false);
  for (const int r : freed)
    if (r > end && r < records && seen[static_cast<size_t>(r)] && !fixed.count(r)) drop[static_cast<size_t>(r)] = true;
  for (size_t i = 0; i < chain.size();) {
    size_t j = i;
    while (j < chain.size() && blank(chain[j])) ++j;
    if (j - i >= static_cast<size_t>(kMaxRecordsPerRead) - 1) {
      for (size_t k = i; k < j; ++k)
        if (!fixed.count(chain[k])) drop[static_cast<size_t>(chain[k])] = true;
    }
    i = j == i ? i + 1 : j;
  }
  bool any = false;
  for (const int r : chain) any = any || drop[static_cast<size_t>(r)];
  if (!any) return;

  // Relink: every record, kept or not, points at the next kept one. A
  // record taken out holds nothing but zero bytes (an end mark 255 too
  // goes), so that it reads as a record that holds nothing wherever it is.
  int following = 0;
  for (size_t i = chain.size(); i-- > 0;) {
    const int r = chain[i];
    if (nextOf(r) != following) setNext(r, following);
    if (!drop[static_cast<size_t>(r)]) {
      following = r;
    } else {
      std::fill_n(pending_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(r) * kRecordSize), kTextAreaSize,
                  '\0');
    }
  }
  if (!compact) return;

  std::vector<int> gaps;
  for (int r = end + 1; r < records; ++r)
    if (drop[static_cast<size_t>(r)]) gaps.push_back(r);
  int last = records - 1;
  while (!gaps.empty()) {
    if (drop[static_cast<size_t>(last)]) {
      gaps.erase(std::find(gaps.begin(), gaps.end(), last));
    } else {
      const int gap = gaps.back();
      gaps.pop_back();
      pending_.replace(static_cast<size_t>(gap) * kRecordSize, kRecordSize, pending_,
                       static_cast<size_t>(last) * kRecordSize, kRecordSize);
      for (int r = 1; r < last; ++r)
        if (nextOf(r) == last) setNext(r, gap);
      if (LastWritten == last) LastWritten = gap;
      drop[static_cast<size_t>(gap)] = false;
    }
    if (LastWritten == last) LastWritten = 0;
    pending_.resize(static_cast<size_t>(last) * kRecordSize);
    --last;
  }
  WriteInt16(pending_, 254, static_cast<int16_t>(last));
}

bool DictionaryEditor::Step(const char* name) {
  if (writeStep && !writeStep(name)) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

bool DictionaryEditor::Commit(const std::string& image, std::string& error) {
  const std::string path = Utf16ToUtf8(DictionaryPathWithExtension(files_.Slot(0)->path));
  // Bytes past the records 16-bit pointers can reach are kept as they were.
  // (Only a file at the largest size the image holds can have such bytes;
  // its update never removes records, so they stay where they were.)
  std::string contents = image;
  const size_t read = files_.Slot(0)->Image().size();
  struct stat st {};
  if (read == static_cast<size_t>(kMaxRecords) * kRecordSize && ::stat(path.c_str(), &st) == 0 &&
      st.st_size > static_cast<off_t>(read) && image.size() == read) {
    std::string old;
    if (!ReadWholeFile(path, old, error)) return false;
    if (old.size() > read) contents.append(old, read);
  }
  return WriteDictionaryFile(path, std::move(contents), error, writeStep);
}

bool DictionaryEditor::Lock(u16view dictionaryPath, std::string& error) {
  return lock_.Acquire(Utf16ToUtf8(DictionaryPathWithExtension(dictionaryPath)), error);
}

std::vector<std::pair<u16, u16>> DictionaryEditor::HistoryRecords(u16view newLines,
                                                                  const std::vector<u16>& lines) const {
  std::vector<std::pair<u16, u16>> records;
  const std::vector<u16> old = SplitLines(EditText);
  if (EditText.empty()) {
    records.emplace_back(u"ADD", newLines);
  } else if (newLines.empty()) {
    records.emplace_back(u"DEL", EditText);
  } else {
    std::vector<u16> added, removed;
    for (const u16& l : lines)
      if (std::find(old.begin(), old.end(), l) == old.end()) added.push_back(l);
    for (const u16& l : old)
      if (std::find(lines.begin(), lines.end(), l) == lines.end()) removed.push_back(l);
    if (!added.empty()) {
      if (!removed.empty()) records.emplace_back(u"OLD", JoinLines(removed));
      records.emplace_back(removed.empty() ? u"ADD" : u"NEW", JoinLines(added));
    } else {
      records.emplace_back(u"DEL", JoinLines(removed));
    }
  }
  return records;
}

int DictionaryEditor::StoreEdit(u16view headword, u16view newLines) {
  const u16 key = StoredHeadword(headword);
  if (const size_t nul = EditBefore.find(u'\0'); nul != u16::npos) EditBefore.resize(nul);

  const std::vector<u16> lines = SplitLines(newLines);
  const int limit = 250 - static_cast<int>(key.size());
  for (const u16& line : lines) {
    const bool tooManyCharacters = static_cast<int>(line.size()) > limit;
    // Key, TAB, line and CR must fit into one record's 254 bytes.
    const bool tooManyBytes = ByteLength(key) + ByteLength(Trim(line)) > kTextAreaSize - 2;
    if (tooManyCharacters || tooManyBytes) {
      sink_.Show(u16(), kLineTooLongMessage);
      return -1;
    }
  }

  int result = 0;
  const bool changed = u16(newLines) != EditText;
  if (changed) {
    if (!positioned_ || key != fetchedKey_) return -1;
    const DictionarySlot& s = *files_.Slot(0);
    pending_ = s.Image();
    used_ = 0;
    failed_ = false;
    failure_.clear();
    const int lastWrittenBefore = LastWritten;

    const u16 head = key + kTab;
    u16 text = EditBefore;
    bool first = true;
    for (const u16& raw : lines) {
      const u16 line = Trim(raw);
      if (line.empty()) continue;
      if (first) {
        if (ByteLength(text) + ByteLength(head) + ByteLength(line) > kTextAreaSize - 2) {
          WriteEntryRecord(text);
          text.clear();
        }
        text += head + line;
        first = false;
      } else if (ByteLength(text) + ByteLength(line) < kTextAreaSize - 1) {
        text += kTab + line;
      } else {
        text += kCr;
        WriteEntryRecord(text);
        text = head + line;  // the entry goes on under the same key
      }
    }
    if (!text.empty()) {
      if (text.back() != kCr) text += kCr;
      if (!EditAfter.empty()) {
        if (ByteLength(text) + ByteLength(EditAfter) < kTextAreaSize - 1) {
          WriteEntryRecord(text + EditAfter);
        } else {
          WriteEntryRecord(text);
          WriteEntryRecord(EditAfter);
        }
      } else {
        WriteEntryRecord(text);
      }
    } else if (!EditAfter.empty()) {
      WriteEntryRecord(EditAfter);
    }
    // Records no longer needed are blanked; appended ones leave the chain
    // and the file, and a run of empty records too long for a search to
    // pass leaves the chain.
    std::vector<int> freed;
    for (size_t i = used_; i < EditRecords.size(); ++i) {
      const size_t base = static_cast<size_t>(EditRecords[i].number) * kRecordSize;
      if (pending_.size() < base + kRecordSize) pending_.resize(base + kRecordSize, '\0');
      std::fill(pending_.begin() + static_cast<std::ptrdiff_t>(base),
                pending_.begin() + static_cast<std::ptrdiff_t>(base + kTextAreaSize), '\0');
      freed.push_back(EditRecords[i].number);
    }
    if (!failed_) ReleaseRecords(freed, s.Image().size() < static_cast<size_t>(kMaxRecords) * kRecordSize);

    // The write, under the lock, of the file the headword was fetched from:
    // the history records first, then the file; a failure of either leaves
    // both as they were.
    std::string error = failure_;
    const u16 shownPath = DictionaryPathWithExtension(s.path);
    const std::string path = Utf16ToUtf8(shownPath);
    DictionaryLock ownLock;
    auto write = [&]() -> int {
      if (failed_ || (!lock_.Held() && !ownLock.Acquire(path, error))) return -2;
      if (error = ReadOnlyReason(path); !error.empty()) return -2;
      std::string current;
      if (!ReadWholeFile(path, current, error, static_cast<size_t>(kMaxRecords) * kRecordSize)) return -2;
      if (current != s.Image()) {
        error = "the file was changed by another program since the headword was read; nothing was stored "
                "(read the headword again)";
        return -3;
      }
      RemoveLeftoverTemporaryFiles(path);
      const off_t mark = historyFd_ >= 0 ? ::lseek(historyFd_, 0, SEEK_END) : -1;
      const u16 shown = s.keyEncoding == 1 ? DecodeKey(key) : key;
      for (const auto& [operation, logLines] : HistoryRecords(newLines, lines)) {
        if (!WriteHistory(operation, shown, logLines, error)) {
          error = "cannot write the history file " + Utf16ToUtf8(HistoryPath(s.path)) + ": " + error +
                  "; the dictionary was left as it was";
          if (mark >= 0 && ::ftruncate(historyFd_, mark) != 0) error += " (a part of the record stays in the history)";
          return -2;
        }
      }
      if (Commit(pending_, error)) return 1;
      if (mark >= 0 && ::ftruncate(historyFd_, mark) != 0)
        error += " (the history file keeps a record of the change that was not made)";
      return -2;
    };
    result = write();
    if (result != 1) {
      LastWritten = lastWrittenBefore;
      sink_.Show(shownPath, Utf8ToUtf16(error));
    }
    pending_.clear();
  }

  if (files_.IsOpen(0)) {
    const u16 path = files_.Slot(0)->path;
    files_.CloseDictionaryFile(0);
    files_.OpenDictionaryFile(0, path);
  }
  EditText.clear();
  positioned_ = false;
  fetchedKey_.clear();
  return result;
}

// --- History --------------------------------------------------------------

bool DictionaryEditor::OpenHistory(u16view dictionaryPath, std::string& error) {
  CloseHistory();
  const std::string path = Utf16ToUtf8(HistoryPath(dictionaryPath));
  historyFd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (historyFd_ < 0) error = std::strerror(errno);
  return historyFd_ >= 0;
}

void DictionaryEditor::CloseHistory() {
  if (historyFd_ >= 0) ::close(historyFd_);
  historyFd_ = -1;
}

bool DictionaryEditor::WriteHistory(u16view operation, u16view headword, u16view lines, std::string& error) {
  if (historyFd_ < 0) return true;
  const u16 record = today() + u"(" + u16(operation) + u")" + u16(headword) + u"//" + u16(lines) +
                     u16(kCrLf);
  const std::string bytes = Cp932::Get().Encode(record);
  // One write per record: an append either lands whole or not at all as
  // far as later records are concerned.
  if (!Step("history") || !WriteAll(historyFd_, bytes.data(), bytes.size())) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace kotobi

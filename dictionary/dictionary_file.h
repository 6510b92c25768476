// Dictionary files: fixed 256-byte records, record 0 an index, entries kept
// in key order along a chain of next-record pointers.
//
// DictionaryFiles keeps up to three files open in slots 0..2 and offers one
// search cursor per slot. A file is read into memory once when it is opened
// (records decoded lazily and cached), so a search never reopens or rereads
// the file; the update reopens the slot after writing.
//
// The bytes and the decoded records live in a DictionaryImage, which never
// changes once built and may be read from many threads at once; a slot
// holds a shared reference to one and keeps only its own cursor. Sessions
// that open their files through one DictionaryStore share one image of each
// file (see dictionary_store.h).
//
// Texts are compared in UTF-16, one code unit at a time. Where the record
// format's 8-bit code page uses bytes of code 255 as "after everything", this
// code uses U+FFFF (kBoundSentinel): no Shift_JIS text decodes to it (an
// undefined byte becomes U+FFFD), so it sorts after every character that can
// follow a key prefix, including the "ﾟ" (U+FF9F) and "ｱ" (U+FF71) of
// encoded keys.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/text.h"

namespace kotobi {

// Where messages go: the window shows a message box, the command line
// prints to standard error. `title` may be empty.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(const u16& title, const u16& text) = 0;
};

// Messages of the dictionary layers.
inline constexpr char16_t kBadSlotMessage[] = u"辞書番号が正しくない ";
inline constexpr char16_t kBadIndexMessage[] = u" 辞書のインデックス部が正しくない ";
inline constexpr char16_t kPointerErrorMessage[] = u" 辞書ポインターエラー";
inline constexpr char16_t kCannotOpenMessage[] = u"辞書が開けません";

inline constexpr int kRecordSize = 256;
inline constexpr int kTextAreaSize = 254;
inline constexpr int kDictionarySlots = 3;
// Records one call of the entry reader may read before it reports a pointer
// error (a looping chain, an endless run of empty records).
inline constexpr int kMaxRecordsPerRead = 141;
// Longest prepared search pattern; one character more finds nothing.
inline constexpr size_t kMaxPatternLength = 50;
// Records addressable by 16-bit pointers: 0..32767.
inline constexpr int kMaxRecords = 32768;
inline constexpr char16_t kBoundSentinel = 0xFFFF;

// Search modes chosen by StartSearch.
enum SearchMode : int {
  kNoSearch = -2,
  kModeAll = 0,        // "*"
  kModeSuffix = 2,     // "*X"
  kModeContains = 3,   // "*X*"
  kModeFullText = 5,   // "=X"
  kModeListing = 6,    // "X**"
  kModePrefix = 7,     // "X*"
  kModePrefixSuffix = 8,  // "X*Y"
  kModeExact = 9,      // "X"
};

// Reading results.
inline constexpr int kEndOfSlot = -1;
inline constexpr int kEndOfChain = -2;
inline constexpr int kEndOfText = -3;
inline constexpr int kMalformedEntry = -5;
inline constexpr int kPastRange = -7;
inline constexpr int kPointerError = -10;

// 16-bit little-endian integers of the record image.
int16_t ReadInt16(const std::string& image, size_t offset);
void WriteInt16(std::string& image, size_t offset, int16_t value);

// The file's checksum lives in index words no reader looks at: I[61] holds
// kChecksumMark, I[62] and I[63] the low and high halves of the CRC-32 of
// the whole file taken with these three words as 0. Every writer of this
// system stamps it; a file without the mark (written elsewhere or by an
// earlier version) has no checksum and is still read as before.
inline constexpr size_t kChecksumOffset = 120;  // I[61]
inline constexpr int16_t kChecksumMark = 0x4B43;  // "CK"
uint32_t DictionaryChecksum(std::string_view image);
// Writes the mark and the checksum into the index of `image`.
void StampChecksum(std::string& image);
enum class ChecksumState { kAbsent, kMatches, kDiffers };
// `stored` and `computed` receive both values when the mark is there.
ChecksumState VerifyChecksum(const std::string& image, uint32_t* stored = nullptr,
                             uint32_t* computed = nullptr);

// The initial slot 1..52 of a key from the first byte of its Shift_JIS form.
int InitialSlot(u16view key);
// The index words I[3..52] must not decrease and I[60] must be 9999: the
// number n of the first fault, 0 when the index is sound. `index` holds
// I[1..128] at positions 1..128.
int IndexFault(const std::array<int16_t, 129>& index);

// Kept for the dictionary settings dialog (only the tests call it yet).
// For which = 0 the path up to and including its last "\", ":" or "/"; for
// which = 1 the part after it; both empty when it holds none of them.
u16 SplitPath(u16view path, int which);
// The path with ".dic" appended when its file name has no ".".
u16 DictionaryPathWithExtension(u16view path);

// One data record, decoded.
struct DictionaryRecord {
  bool empty = true;   // the text area begins with byte 0
  int16_t next = 0;    // next-record pointer
  u16 text;            // the complete entries (each with its CR)
  // Start and length in `text` of each complete entry (without the CR).
  std::vector<std::pair<uint16_t, uint16_t>> entries;
  // The text area held bytes after its end that are not 0 (checked by the
  // dictionary tool; readers ignore them).
  bool trailingBytes = false;
  bool validText = true;  // every byte sequence decoded
};
// Decodes record `number` of a file image; bytes past the end read as 0.
DictionaryRecord DecodeRecord(const std::string& image, int number);

// The bytes of one dictionary file, read-only once built: at most kMaxRecords
// records (longer input is cut), the index I[1..128] read from record 0, and
// each record decoded on its first use. Every member function may be called
// from several threads at once: a record decoded by two threads at the same
// time is kept once and the other copy dropped.
class DictionaryImage {
 public:
  explicit DictionaryImage(std::string bytes);
  ~DictionaryImage();
  DictionaryImage(const DictionaryImage&) = delete;
  DictionaryImage& operator=(const DictionaryImage&) = delete;

  const std::string& Bytes() const { return bytes_; }
  // Records in the image, a partial last one included.
  int RecordCount() const { return recordCount_; }
  // I[1..128] at positions 1..128.
  const std::array<int16_t, 129>& Index() const { return index_; }
  // Record `number` decoded; an empty record outside 0..RecordCount()-1.
  // The reference lives as long as the image. Inline: searches ask for the
  // current record once per entry they read.
  const DictionaryRecord& Record(int number) const {
    if (number >= 0 && number < recordCount_) {
      if (const DictionaryRecord* r = records_[static_cast<size_t>(number)].load(std::memory_order_acquire))
        return *r;
    }
    return DecodeOnce(number);
  }
  // Records decoded so far (for tests and measurements).
  int DecodedRecords() const;

 private:
  // Record() for a record not decoded yet (or outside the image).
  const DictionaryRecord& DecodeOnce(int number) const;

  std::string bytes_;
  int recordCount_ = 0;
  std::array<int16_t, 129> index_{};
  std::unique_ptr<std::atomic<const DictionaryRecord*>[]> records_;
};

struct SearchState {
  int mode = kNoSearch;
  u16 pattern;     // the prepared pattern
  u16 keyText;     // X of the table of modes (empty for mode 0)
  u16 tailText;    // mode 8: Y + TAB
  u16 skipText;    // modes 2, 3, 5: records without it are passed over
  u16 upperBound;  // modes 7, 8, 9
  int startRecord = 0;
  int stopRecord = -1;  // modes 7..9; -1 none
};

struct DictionarySlot {
  bool open = false;
  u16 path;  // as given to OpenDictionaryFile
  // The file's bytes and decoded records, shared with every other slot
  // (of any session) that opened the same file through the same store.
  std::shared_ptr<const DictionaryImage> file;
  int recordCount = 0;  // records in the image, a partial last one included
  std::array<int16_t, 129> index{};  // I[1..128]; only I[1..60] and I[128] are read
  int16_t keyEncoding = 0;
  int16_t lastRecord = 0;
  SearchState search;
  // Cursor.
  int nextRecord = 0;
  int currentRecord = 0;
  size_t entryIndex = 0;
  bool needRecord = true;
  long recordsRead = 0;  // since StartSearch: a chain longer than the file loops
  // NextAlternative.
  u16 pendingAlternatives;
  u16 pendingKey;

  // The file's bytes; empty when the slot is closed.
  const std::string& Image() const;
};

class DictionaryStore;

class DictionaryFiles {
 public:
  explicit DictionaryFiles(MessageSink& sink, std::function<void()> letEventsRun = {})
      : sink_(sink), letEventsRun_(std::move(letEventsRun)) {}

  // Files opened from now on come from `store` (shared with the other
  // sessions that use it); without a store every open reads its own copy.
  void UseStore(std::shared_ptr<DictionaryStore> store) { store_ = std::move(store); }

  // The key-encoding flag (0 or 1) on success; -9 bad slot, -1 the file
  // cannot be read, -2 faulty index (message shown, slot left closed).
  // OpenError() then says why.
  int OpenDictionaryFile(int slot, u16view path);
  // Why the last open failed: the system's error text, or the faulty index
  // word; empty after a successful open.
  const std::string& OpenError() const { return openError_; }
  // As OpenDictionaryFile over bytes already in memory; `path` names them
  // in messages.
  int OpenDictionaryImage(int slot, u16view path, std::string image);
  // As OpenDictionaryImage over an image that may be shared.
  int OpenSharedImage(int slot, u16view path, std::shared_ptr<const DictionaryImage> image);
  int CloseDictionaryFile(int slot);

  // The search mode, or -2 for an empty pattern or one of 51 or more
  // characters after its preparation (encoding when the file's keys are
  // encoded): such a search finds nothing.
  int StartSearch(int slot, u16view pattern);
  // As StartSearch for a pattern already prepared (stored key form).
  int StartPreparedSearch(int slot, u16view prepared);
  // 1 and the next matching entry (key TAB alternatives, no CR); negative
  // when there is none.
  int NextMatch(int slot, u16& entry);
  // As NextMatch, split at the first TAB; the key as stored.
  int NextEntry(int slot, u16& key, u16& alternatives);
  // 1 and one alternative at a time; the key decoded for encoded files.
  int NextAlternative(int slot, u16& key, u16& alternative);
  // The entry reader under NextMatch: 0 and an entry, or a negative result.
  int ReadNextEntry(int slot, u16& entry);

  bool IsOpen(int slot) const { return ValidSlot(slot) && slots_[slot].open; }
  // The slot's state; nullptr for a bad slot number.
  const DictionarySlot* Slot(int slot) const { return ValidSlot(slot) ? &slots_[slot] : nullptr; }
  // The decoded record of an open slot (an empty record past the end).
  const DictionaryRecord& Record(int slot, int number) {
    if (!ValidSlot(slot) || !slots_[slot].file) return NoRecord();
    return slots_[slot].file->Record(number);
  }

  MessageSink& Sink() { return sink_; }
  // The windows let pending events run during searches (only the tests set it yet).
  void SetLetEventsRun(std::function<void()> f) { letEventsRun_ = std::move(f); }

 private:
  static bool ValidSlot(int slot) { return slot >= 0 && slot < kDictionarySlots; }
  static const DictionaryRecord& NoRecord();
  bool CheckSlot(int slot);
  void PointerError(DictionarySlot& s);
  bool EntryMatches(const DictionarySlot& s, u16view entry) const;

  MessageSink& sink_;
  std::function<void()> letEventsRun_;
  std::array<DictionarySlot, kDictionarySlots> slots_;
  std::string openError_;
  std::shared_ptr<DictionaryStore> store_;
};

}  // namespace kotobi

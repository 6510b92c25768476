/*
 * Reads dictionary files into shared, read-only images and searches them through one cursor per
 * slot. Opening a slot reads the bytes or takes them from a store, builds a DictionaryImage whose
 * index comes from record 0, checks that index and copies it into the slot. Records are then
 * decoded on first use and cached in the image for every slot sharing it. A search begins with
 * StartSearch or StartPreparedSearch, which picks a mode from the pattern, binary-searches a start
 * record for key-bounded modes and resets the cursor. NextMatch, NextEntry and NextAlternative
 * then pull entries through ReadNextEntry, which walks the next-record chain, and EntryMatches
 * filters them.
 */
#include "dictionary/dictionary_file.h"

#include <algorithm>

#include "dictionary/dictionary_store.h"
#include "dictionary/entry.h"
#include "frame/cp932.h"
#include "frame/file_io.h"

namespace kotobi {

namespace {

constexpr char16_t kTab = u'\t';

// A blank is put in front only for non-negative numbers: 3 gives " 3", -1 gives "-1".
u16 NumberWithBlank(int n) { return n >= 0 ? u" " + ToU16(n) : ToU16(n); }

// Whether the record text holds the skip text. Texts are whole entries, so
// a match across two entries would need a CR in the skip text.
bool RecordHolds(const DictionaryRecord& r, const u16& skip) {
  // An empty skip text passes every record, so a mode without one never skips.
  return skip.empty() || r.text.find(skip) != u16::npos;
}

// The longest run of ASCII letters in `x`, in lower case. Every stored
// (encoded) key whose decoded form contains x holds this run, since the
// encoding keeps neighbouring letters together and only lowers their case.
u16 LetterRun(u16view x) {
  u16 best, run;
  for (const char16_t c : x) {
    if (IsUpperAscii(c) || IsLowerAscii(c)) {
      run.push_back(IsUpperAscii(c) ? static_cast<char16_t>(c + 32) : c);
      // Only a strictly longer run replaces best, so the first of equal runs wins: "ab-cd" gives
      // "ab".
      if (run.size() > best.size()) best = run;
    } else {
      run.clear();
    }
  }
  return best;
}

}  // namespace

int16_t ReadInt16(const std::string& image, size_t offset) {
  // A value cut off by the end of the image: one byte left reads as that byte alone (0..255), none
  // reads as 0.
  if (offset + 1 >= image.size()) {
    if (offset < image.size()) return static_cast<int16_t>(static_cast<unsigned char>(image[offset]));
    return 0;
  }
  const unsigned lo = static_cast<unsigned char>(image[offset]);
  const unsigned hi = static_cast<unsigned char>(image[offset + 1]);
  // Little-endian: bytes 0x34, 0x12 give 0x1234; the cast through uint16_t turns 0xFFFF into -1.
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void WriteInt16(std::string& image, size_t offset, int16_t value) {
  // The image is grown with zero bytes so a write past its end is kept: writing at offset 300 of a
  // 256-byte image makes it 302 bytes.
  if (image.size() < offset + 2) image.resize(offset + 2, '\0');
  const auto v = static_cast<uint16_t>(value);
  image[offset] = static_cast<char>(v & 0xFF);
  image[offset + 1] = static_cast<char>(v >> 8);
}

namespace {

// CRC-32 (the polynomial of zip and PNG), one table built at compile time.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint32_t Crc(uint32_t crc, std::string_view bytes) {
  // Table-driven step: the low byte of crc xor the input byte picks the entry. The caller supplies
  // the starting value and the final inversion.
  for (const char b : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
  return crc;
}

}  // namespace

uint32_t DictionaryChecksum(std::string_view image) {
  constexpr size_t kWords = 6;  // I[61..63]
  uint32_t crc = 0xFFFFFFFFu;
  // The bytes before I[61] are hashed as they are, then the six checksum bytes as zeros, then the
  // rest. The stored value never feeds into itself, so StampChecksum and VerifyChecksum compute
  // the same CRC.
  const size_t head = std::min(image.size(), kChecksumOffset);
  crc = Crc(crc, image.substr(0, head));
  if (image.size() > kChecksumOffset) {
    // An image that ends inside the checksum words counts only the bytes it has: a 122-byte image
    // adds two zeros and nothing after them.
    const size_t zeros = std::min(kWords, image.size() - kChecksumOffset);
    crc = Crc(crc, std::string(zeros, '\0'));
    if (image.size() > kChecksumOffset + kWords) crc = Crc(crc, image.substr(kChecksumOffset + kWords));
  }
  return crc ^ 0xFFFFFFFFu;
}

void StampChecksum(std::string& image) {
  // A short image is padded to one full record first, so the checksum words exist and the CRC
  // covers the padded bytes that will be written.
  if (image.size() < kRecordSize) image.resize(kRecordSize, '\0');
  const uint32_t crc = DictionaryChecksum(image);
  WriteInt16(image, kChecksumOffset, kChecksumMark);
  // The low half goes to I[62] and the high half to I[63], the order VerifyChecksum reassembles.
  WriteInt16(image, kChecksumOffset + 2, static_cast<int16_t>(static_cast<uint16_t>(crc & 0xFFFF)));
  WriteInt16(image, kChecksumOffset + 4, static_cast<int16_t>(static_cast<uint16_t>(crc >> 16)));
}

ChecksumState VerifyChecksum(const std::string& image, uint32_t* stored, uint32_t* computed) {
  // An image shorter than one record, or one without the mark, counts as having no checksum and
  // leaves stored and computed untouched.
  if (image.size() < kRecordSize || ReadInt16(image, kChecksumOffset) != kChecksumMark) return ChecksumState::kAbsent;
  const uint32_t have = static_cast<uint16_t>(ReadInt16(image, kChecksumOffset + 2)) |
                        (static_cast<uint32_t>(static_cast<uint16_t>(ReadInt16(image, kChecksumOffset + 4))) << 16);
  const uint32_t want = DictionaryChecksum(image);
  if (stored) *stored = have;
  if (computed) *computed = want;
  return have == want ? ChecksumState::kMatches : ChecksumState::kDiffers;
}

int InitialSlot(u16view key) {
  if (key.empty()) return 1;
  const std::string first = Cp932::Get().Encode(key.substr(0, 1));
  const int b = static_cast<unsigned char>(first[0]);
  // Slots by the first byte b: b up to 65 gives 1, 66..90 give b-64 (2..26), 91..97 give 27,
  // 98..122 give b-70 (28..52), anything higher gives 52.
  if (b <= 65) return 1;
  if (b <= 90) return b - 64;
  if (b <= 97) return 27;
  if (b <= 122) return b - 70;
  return 52;
}

int IndexFault(const std::array<int16_t, 129>& index) {
  // Neighbours are compared from I[2]/I[3] up to I[51]/I[52], and the higher word of the first bad
  // pair is named: I[2]=5, I[3]=4 returns 3.
  for (int n = 3; n <= 52; ++n)
    if (index[n - 1] > index[n]) return n;
  // I[60] is checked only when the order holds, so a disordered index reports its first disorder,
  // not 60.
  if (index[60] != 9999) return 60;
  return 0;
}

u16 SplitPath(u16view path, int which) {
  const size_t at = path.find_last_of(u"\\:/");
  if (at == u16view::npos) return u16();
  // "dir/sub/a.dic" gives "dir/sub/" for 0 and "a.dic" for 1; the separator stays with the
  // directory part.
  return which == 0 ? u16(path.substr(0, at + 1)) : u16(path.substr(at + 1));
}

u16 DictionaryPathWithExtension(u16view path) {
  const size_t sep = path.find_last_of(u"\\:/");
  const u16view name = sep == u16view::npos ? path : path.substr(sep + 1);
  u16 out(path);
  // Only the name after the last separator is searched for a dot, so "v1.0/words" still gets
  // ".dic" while "words.txt" is kept.
  if (name.find(u'.') == u16view::npos) out += u".dic";
  return out;
}

DictionaryRecord DecodeRecord(const std::string& image, int number) {
  DictionaryRecord r;
  if (number < 0) return r;
  // Record n starts at n * 256; a record beyond the image comes back as the default record, empty
  // and without entries.
  const size_t base = static_cast<size_t>(number) * kRecordSize;
  if (base >= image.size()) return r;
  // Copying into a zeroed buffer makes the missing bytes of a partial last record read as 0.
  unsigned char area[kTextAreaSize] = {};
  const size_t have = std::min<size_t>(kTextAreaSize, image.size() - base);
  for (size_t i = 0; i < have; ++i) area[i] = static_cast<unsigned char>(image[base + i]);
  // The next pointer lies in the two bytes after the 254-byte text area; when they are cut off
  // ReadInt16 gives 0, which ends the chain.
  r.next = ReadInt16(image, base + kTextAreaSize);
  r.empty = area[0] == 0;
  // Entry boundaries are found on bytes: CR and TAB never occur as the
  // second byte of a Shift_JIS pair, and 0 or 255 where an entry would begin
  // ends the text.
  size_t p = 0, textEnd = 0;
  std::vector<std::pair<size_t, size_t>> spans;
  while (p < kTextAreaSize && area[p] != 0 && area[p] != 0xFF) {
    size_t cr = p;
    while (cr < kTextAreaSize && area[cr] != '\r') ++cr;
    // A trailing fragment without CR is kept out of text and entries; being nonzero, it sets
    // trailingBytes.
    if (cr == kTextAreaSize) break;  // a text without CR is not an entry
    spans.emplace_back(p, cr);
    p = cr + 1;
    textEnd = p;
  }
  // Anything nonzero after the last complete entry is flagged, an end byte of 255 included.
  for (size_t i = textEnd; i < kTextAreaSize; ++i)
    if (area[i] != 0) r.trailingBytes = true;
  const Cp932& cp = Cp932::Get();
  bool valid = true;
  // Only the bytes of complete entries are decoded; validText turns false when some byte sequence
  // did not decode.
  r.text = cp.Decode(std::string_view(reinterpret_cast<const char*>(area), textEnd), &valid);
  r.validText = valid;
  // The decoded text has one CR per entry, in the same places.
  size_t from = 0;
  for (size_t e = 0; e < spans.size(); ++e) {
    // The n-th CR of the decoded text is paired with the n-th byte span. Offsets are in UTF-16
    // units, so the spans serve only for their count.
    const size_t cr = r.text.find(u'\r', from);
    if (cr == u16::npos) break;
    r.entries.emplace_back(static_cast<uint16_t>(from), static_cast<uint16_t>(cr - from));
    from = cr + 1;
  }
  return r;
}

// --- Slots ----------------------------------------------------------------

bool DictionaryFiles::CheckSlot(int slot) {
  // The open, close and search functions call this; a bad slot shows the message with its number.
  if (ValidSlot(slot)) return true;
  sink_.Show(u16(), kBadSlotMessage + NumberWithBlank(slot));
  return false;
}

int DictionaryFiles::OpenDictionaryFile(int slot, u16view path) {
  if (!CheckSlot(slot)) return -9;
  // The slot is closed before reading, so a failed open leaves it closed rather than holding the
  // old file.
  CloseDictionaryFile(slot);
  const u16 full = DictionaryPathWithExtension(path);
  std::string error;
  std::shared_ptr<const DictionaryImage> image;
  if (store_) {
    // With a store the image may be one already shared by other sessions; without one, the file is
    // read whole into a fresh image.
    image = store_->Get(Utf16ToUtf8(full), error);
  } else {
    std::string bytes;
    if (ReadWholeFile(Utf16ToUtf8(full), bytes, error, static_cast<size_t>(kMaxRecords) * kRecordSize))
      image = std::make_shared<const DictionaryImage>(std::move(bytes));
  }
  if (!image) {
    // The reader's error text is kept for OpenError and nothing is shown, unlike an index fault.
    openError_ = error;
    return -1;
  }
  return OpenSharedImage(slot, path, std::move(image));
}

int DictionaryFiles::OpenDictionaryImage(int slot, u16view path, std::string image) {
  if (!CheckSlot(slot)) return -9;
  return OpenSharedImage(slot, path, std::make_shared<const DictionaryImage>(std::move(image)));
}

int DictionaryFiles::OpenSharedImage(int slot, u16view path, std::shared_ptr<const DictionaryImage> image) {
  if (!CheckSlot(slot)) return -9;
  CloseDictionaryFile(slot);
  // A null image becomes an empty one. Its index words all read 0, so it fails at I[60] and
  // openError_ says the file is empty.
  if (!image) image = std::make_shared<const DictionaryImage>(std::string());
  const std::array<int16_t, 129>& index = image->Index();
  openError_.clear();
  if (const int fault = IndexFault(index)) {
    sink_.Show(u16(), DictionaryPathWithExtension(path) + kBadIndexMessage + NumberWithBlank(fault));
    // The reason covers three cases: no bytes at all, a wrong I[60], or a decreasing pair, which
    // names both words.
    openError_ = image->Bytes().empty() ? "the file is empty"
                 : fault == 60 ? "not a dictionary file: index word I[60] is " + std::to_string(index[60]) + ", not 9999"
                               : "the index is damaged: I[" + std::to_string(fault - 1) + "] is above I[" +
                                     std::to_string(fault) + "]";
    return -2;
  }
  DictionarySlot& s = slots_[slot];
  // Resetting the whole slot drops the cursor and the pending alternatives of any earlier search.
  s = DictionarySlot{};
  s.open = true;
  s.path = u16(path);
  s.recordCount = image->RecordCount();
  s.index = index;
  s.keyEncoding = index[59];
  s.lastRecord = index[128];
  s.file = std::move(image);
  // The result is I[59], the word later tested against 1 to decide whether keys are encoded.
  return s.keyEncoding;
}

int DictionaryFiles::CloseDictionaryFile(int slot) {
  if (!CheckSlot(slot)) return -1;
  // A fresh slot releases this slot's reference; the shared_ptr keeps the image alive while any
  // other holder remains.
  slots_[slot] = DictionarySlot{};
  return 0;
}

const std::string& DictionarySlot::Image() const {
  // A static empty string keeps the returned reference valid for a closed slot.
  static const std::string kNoBytes;
  return file ? file->Bytes() : kNoBytes;
}

const DictionaryRecord& DictionaryFiles::NoRecord() {
  static const DictionaryRecord kNone;
  return kNone;
}

// --- Shared images --------------------------------------------------------

DictionaryImage::DictionaryImage(std::string bytes) : bytes_(std::move(bytes)) {
  // Input past 32768 records is cut, so every record number fits a 16-bit pointer.
  if (bytes_.size() > static_cast<size_t>(kMaxRecords) * kRecordSize)
    bytes_.resize(static_cast<size_t>(kMaxRecords) * kRecordSize);
  // Index word n comes from bytes 2n-2 and 2n-1 of record 0; position 0 stays 0.
  for (int n = 1; n <= 128; ++n) index_[n] = ReadInt16(bytes_, static_cast<size_t>(2 * (n - 1)));
  // Rounds up: 300 bytes make 2 records, the second partial; an empty image makes 0.
  recordCount_ = static_cast<int>((bytes_.size() + kRecordSize - 1) / kRecordSize);
  records_ = std::make_unique<std::atomic<const DictionaryRecord*>[]>(static_cast<size_t>(recordCount_));
  // Every cell starts null, meaning not decoded yet.
  for (int n = 0; n < recordCount_; ++n) records_[static_cast<size_t>(n)].store(nullptr, std::memory_order_relaxed);
}

DictionaryImage::~DictionaryImage() {
  // The image owns each cached record and frees it here; references returned by Record() end with
  // the image.
  for (int n = 0; n < recordCount_; ++n) delete records_[static_cast<size_t>(n)].load(std::memory_order_relaxed);
}

const DictionaryRecord& DictionaryImage::DecodeOnce(int number) const {
  static const DictionaryRecord kNone;
  if (number < 0 || number >= recordCount_) return kNone;
  std::atomic<const DictionaryRecord*>& cell = records_[static_cast<size_t>(number)];
  // This acquire load pairs with the exchange below, so a visible pointer means a fully built
  // record.
  if (const DictionaryRecord* r = cell.load(std::memory_order_acquire)) return *r;
  // Decoded outside any lock; of two threads that decode the same record at
  // once the first to store its copy wins and the other deletes its own.
  auto decoded = std::make_unique<const DictionaryRecord>(DecodeRecord(bytes_, number));
  const DictionaryRecord* expected = nullptr;
  // On success the cell owns the record and the unique_ptr lets go. On failure expected holds the
  // winner's record, and ours is freed when decoded goes out of scope.
  if (cell.compare_exchange_strong(expected, decoded.get(), std::memory_order_acq_rel, std::memory_order_acquire))
    return *decoded.release();
  return *expected;
}

int DictionaryImage::DecodedRecords() const {
  int n = 0;
  for (int i = 0; i < recordCount_; ++i)
    if (records_[static_cast<size_t>(i)].load(std::memory_order_acquire)) ++n;
  return n;
}

// --- Searching ------------------------------------------------------------

int DictionaryFiles::StartSearch(int slot, u16view pattern) {
  if (!CheckSlot(slot)) return -1;
  const DictionarySlot& s = slots_[slot];
  u16 p(pattern);
  // Only plain patterns are encoded for encoded files; "*" and "=" patterns keep their form, and
  // the suffix and contains modes later compare against decoded keys.
  if (s.keyEncoding == 1 && !StartsWith(p, u"*") && !StartsWith(p, u"=")) p = EncodeKey(p);
  p = ReplaceAll(p, u"＊", u"*");
  // A leading full-width equals sign becomes "=" only when at least two characters follow it.
  if (p.size() > 2 && p[0] == u'＝') p[0] = u'=';
  return StartPreparedSearch(slot, p);
}

int DictionaryFiles::StartPreparedSearch(int slot, u16view prepared) {
  if (!CheckSlot(slot)) return -1;
  DictionarySlot& s = slots_[slot];
  SearchState q;
  q.pattern = u16(prepared);
  s.pendingAlternatives.clear();
  s.pendingKey.clear();
  // An empty pattern names no headword: like one too long, it finds
  // nothing (the mode choice below reads its first character).
  if (prepared.empty() || prepared.size() > kMaxPatternLength) {
    s.search = q;  // mode -2: nothing is found
    return kNoSearch;
  }
  // A fresh cursor: the first ReadNextEntry loads nextRecord, since needRecord is set.
  s.nextRecord = 1;
  s.currentRecord = 0;
  s.entryIndex = 0;
  s.needRecord = true;
  s.recordsRead = 0;

  const u16view p = prepared;
  const bool encoded = s.keyEncoding == 1;
  // The tests run in order and the first that fits wins. "X**" is tried before "X*", and "*X*"
  // before "*X", since the later tests would accept them too; "**" becomes contains with an empty
  // key.
  if (p.size() > 1 && p[0] == u'=') {
    q.mode = kModeFullText;
    q.keyText = u16(p.substr(1));
    // Full-text mode passes over every record lacking X, since a matching entry must contain it.
    q.skipText = q.keyText;
  } else if (p == u"*") {
    q.mode = kModeAll;
  } else if (p.size() >= 2 && p.front() == u'*' && p.back() == u'*') {
    q.mode = kModeContains;
    q.keyText = u16(p.substr(1, p.size() - 2));
    // In an encoded file the keys are matched decoded; the record filter
    // only needs a piece every such record must hold.
    q.skipText = encoded ? LetterRun(q.keyText) : q.keyText;
  } else if (p.front() == u'*') {
    q.mode = kModeSuffix;
    q.keyText = u16(p.substr(1));
    // An unencoded suffix search skips on X+TAB, because a key ending in X is followed by the TAB
    // that closes it.
    q.skipText = encoded ? LetterRun(q.keyText) : q.keyText + kTab;
  } else if (EndsWith(p, u"**")) {
    q.mode = kModeListing;
    q.keyText = u16(p.substr(0, p.size() - 2));
  } else if (p.back() == u'*') {
    q.mode = kModePrefix;
    q.keyText = u16(p.substr(0, p.size() - 1));
    // Two U+FFFF units after X sort above every key starting with X.
    q.upperBound = q.keyText + u16(2, kBoundSentinel);
  } else if (const size_t star = p.find(u'*'); star == u16view::npos) {
    q.mode = kModeExact;
    q.keyText = u16(p);
    // "ab" becomes "ab\t"; an entry "abc\t…" compares above it because 'c' exceeds TAB, which ends
    // the search.
    q.upperBound = q.keyText + kTab;
  } else {
    q.mode = kModePrefixSuffix;
    q.keyText = u16(p.substr(0, star));
    q.tailText = u16(p.substr(star + 1)) + kTab;
    q.upperBound = q.keyText + u16(2, kBoundSentinel);
  }

  // Modes 6..9 fix the key's leading text, so the search starts inside the records of its initial
  // slot, I[slot] to I[slot+1]. Other modes, or a closed slot, start at record 1.
  if (q.mode >= kModeListing && s.open) {
    // Binary search over the records of the key's initial slot.
    const int initial = InitialSlot(q.keyText);
    const u16 h = q.keyText + kTab;
    int low = s.index[initial];
    // The high end is one past the next slot's start; probing stops once high - low falls below 4.
    int high = s.index[initial + 1] + 1;
    int start = low;
    bool probing = true;
    while (probing && (high - low) / 2 >= 2) {
      // With low=10 and high=31, half is 10 and record 20 is probed. A head below h moves start
      // and low to 20; one above sets high to 20.
      const int half = (high - low) / 2;
      // Record 0 is the index, never a data record; numbers outside the
      // file read as empty.
      auto probe = [&](int n) -> const DictionaryRecord& {
        static const DictionaryRecord kEmpty;
        return n < 1 ? kEmpty : Record(slot, n);
      };
      const DictionaryRecord* r = &probe(low + half);
      // An empty probe is stepped past by raising low, moving the probe right one record at a
      // time.
      while (r->empty) {
        ++low;
        if (low + half >= high || low + half >= s.recordCount) {
          probing = false;  // only empty records ahead: start from what is known
          break;
        }
        r = &probe(low + half);
      }
      if (!probing) break;
      const u16view head = u16view(r->text).substr(0, h.size());
      // An equal head stops the search with start unchanged: the last record seen below the key,
      // or the slot's first record.
      if (head == h) break;
      if (head > h) {
        high = low + half;
      } else {
        start = low + half;
        low = start;
      }
    }
    q.startRecord = start;
    // A slot left empty at the end of the file starts just past the last
    // record: nothing to read there.
    s.nextRecord = start == s.recordCount ? 0 : start;
    // Only modes 7..9 stop at the next slot's first record; listing reads on through later slots.
    if (q.mode != kModeListing) q.stopRecord = s.index[initial + 1];
  } else {
    q.startRecord = 1;
  }
  s.search = q;
  return q.mode;
}

void DictionaryFiles::PointerError(DictionarySlot& s) {
  sink_.Show(u16(), kPointerErrorMessage);
  // The chain ends and a reload is forced, so the next call returns kEndOfChain instead of reading
  // on.
  s.nextRecord = 0;
  s.needRecord = true;
}

int DictionaryFiles::ReadNextEntry(int slot, u16& entry) {
  if (!CheckSlot(slot)) return -1;
  DictionarySlot& s = slots_[slot];
  if (!s.open || s.search.mode < 0) return kEndOfChain;
  const int mode = s.search.mode;
  const bool skipping = mode == kModeSuffix || mode == kModeContains || mode == kModeFullText;
  const bool bounded = mode >= kModePrefix;
  int readThisCall = 0;
  // A sound chain visits each record once; reading more records than the
  // file holds means the chain loops.
  auto load = [&](int number) -> const DictionaryRecord* {
    // Record 0, numbers past the image and loads beyond recordCount-1 since StartSearch all fail,
    // and each failure becomes a pointer error.
    if (number < 1 || number >= s.recordCount || ++s.recordsRead > s.recordCount - 1) return nullptr;
    return &Record(slot, number);
  };
  for (;;) {
    if (s.needRecord) {
      if (s.nextRecord == 0) return kEndOfChain;
      // Only records the cursor stops on count here; records passed over by skipping are limited
      // by recordsRead alone.
      if (readThisCall >= kMaxRecordsPerRead) {
        PointerError(s);
        return kPointerError;
      }
      const DictionaryRecord* r = load(s.nextRecord);
      if (!r) {
        PointerError(s);
        return kPointerError;
      }
      ++readThisCall;
      int number = s.nextRecord;
      if (skipping) {
        // The last record of the chain is kept even without the skip text, so its entries are
        // still returned.
        while (r->next != 0 && !RecordHolds(*r, s.search.skipText)) {
          number = r->next;
          r = load(number);
          if (!r) {
            PointerError(s);
            return kPointerError;
          }
        }
      }
      s.currentRecord = number;
      s.nextRecord = r->next;
      s.entryIndex = 0;
      s.needRecord = false;
    }
    // The record is fetched again for each entry; the image's cache makes this a pointer load.
    const DictionaryRecord& r = Record(slot, s.currentRecord);
    if (s.entryIndex >= r.entries.size()) {
      if (s.nextRecord == 0) return kEndOfText;
      if (bounded && s.nextRecord == s.search.stopRecord) return kEndOfSlot;
      s.needRecord = true;
      continue;
    }
    const auto [from, length] = r.entries[s.entryIndex++];
    entry = r.text.substr(from, length);
    const size_t tab = entry.find(kTab);
    // An entry without TAB, or with an empty key, ends the read with kMalformedEntry rather than
    // being skipped.
    if (tab == u16::npos || tab == 0) return kMalformedEntry;
    // Only the first upperBound.size() units are compared, so a longer key with the same leading
    // text still counts as inside the range.
    if (bounded && u16view(entry).substr(0, s.search.upperBound.size()) > s.search.upperBound)
      return kPastRange;
    return 0;
  }
}

bool DictionaryFiles::EntryMatches(const DictionarySlot& s, u16view entry) const {
  const SearchState& q = s.search;
  const size_t tab = entry.find(kTab);
  // Without a TAB, npos makes the whole entry the key.
  const u16view key = entry.substr(0, tab);
  switch (q.mode) {
    case kModeAll:
      return true;
    case kModeFullText:
      return Contains(entry, q.keyText);
    case kModeContains:
      return s.keyEncoding == 1 ? Contains(DecodeKey(key), q.keyText) : Contains(key, q.keyText);
    case kModeSuffix:
      return s.keyEncoding == 1 ? EndsWith(DecodeKey(key), q.keyText) : EndsWith(key, q.keyText);
    case kModeListing:
      // Listing accepts any key whose leading part is not below X, so it lists from X to the end
      // of the chain.
      return key.substr(0, q.keyText.size()) >= u16view(q.keyText);
    case kModePrefix:
      return StartsWith(key, q.keyText);
    case kModePrefixSuffix:
      // entry.substr(0, tab + 1) is the key with its TAB, so matching Y+TAB checks that the key
      // ends in Y.
      return StartsWith(key, q.keyText) && EndsWith(entry.substr(0, tab + 1), q.tailText);
    case kModeExact:
      // The key length must equal X exactly, so "ab" does not match "abc".
      return tab == q.keyText.size() && StartsWith(entry, q.keyText);
    default:
      return false;
  }
}

int DictionaryFiles::NextMatch(int slot, u16& entry) {
  // The event callback runs once per call, before the slot is even checked.
  if (letEventsRun_) letEventsRun_();
  if (!CheckSlot(slot)) return -1;
  DictionarySlot& s = slots_[slot];
  if (!s.open || s.search.mode < 0) return -1;
  if (s.search.mode != kModeFullText && !s.search.keyText.empty() && s.search.keyText[0] > u'z')
    return -1;
  for (;;) {
    u16 e;
    const int r = ReadNextEntry(slot, e);
    // Any negative reader result, end of text or error, is passed on unchanged; entries that do
    // not match are skipped.
    if (r < 0) return r;
    if (EntryMatches(s, e)) {
      entry = std::move(e);
      return 1;
    }
  }
}

int DictionaryFiles::NextEntry(int slot, u16& key, u16& alternatives) {
  u16 entry;
  const int r = NextMatch(slot, entry);
  if (r < 0) return r;
  // 1 when SplitEntry accepts the entry, 0 when it does not; either way the entry is consumed.
  return SplitEntry(entry, key, alternatives) ? 1 : 0;
}

int DictionaryFiles::NextAlternative(int slot, u16& key, u16& alternative) {
  if (!CheckSlot(slot)) return -1;
  DictionarySlot& s = slots_[slot];
  // Matches are pulled until one yields alternatives, skipping entries SplitEntry rejects. The
  // pending state lasts between calls, so each call returns one alternative.
  while (s.pendingAlternatives.empty()) {
    u16 entry;
    const int r = NextMatch(slot, entry);
    if (r < 0) return r;
    u16 k, alternatives;
    if (!SplitEntry(entry, k, alternatives)) continue;
    s.pendingKey = s.keyEncoding == 1 ? DecodeKey(k) : k;
    s.pendingAlternatives = alternatives;
  }
  // Alternatives are TAB-separated: "a\tb" yields "a", then "b" on the next call, after which the
  // next match is read.
  const size_t tab = s.pendingAlternatives.find(kTab);
  key = s.pendingKey;
  if (tab == u16::npos) {
    alternative = s.pendingAlternatives;
    s.pendingAlternatives.clear();
  } else {
    alternative = s.pendingAlternatives.substr(0, tab);
    s.pendingAlternatives.erase(0, tab + 1);
  }
  return 1;
}

}  // namespace kotobi

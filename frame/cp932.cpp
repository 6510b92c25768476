/*
 * Builds the code page 932 tables once from iconv, then encodes, decodes and measures text in
 * bytes from them alone. The constructor decodes every single byte and every lead/trail pair,
 * which fills decode_ and records the first code seen for each character. It then asks iconv to
 * encode each two-byte character, so that characters with duplicate codes take iconv's choice, and
 * finally fills the alias gaps. Get holds the one shared instance, and the byte-window functions
 * measure each character with CharBytes.
 */
#include "frame/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <stdexcept>

namespace kotobi {

namespace {

// Owns one conversion descriptor; copying is deleted so that iconv_close runs exactly once per
// descriptor.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  // Converts one complete input; returns the number of output bytes or -1.
  int Convert(const char* in, size_t inLen, char* out, size_t outCap) {
    // Resets any shift state, so each conversion starts as if it were the first.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(in);
    char* op = out;
    size_t il = inLen, ol = outCap;
    // An iconv error and input left unconsumed both count as failure, so a truncated sequence
    // never yields a partial character.
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return -1;
    return static_cast<int>(outCap - ol);
  }

 private:
  iconv_t cd_;
};

bool IsLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

Cp932::Cp932() {
  encode_.fill(kNone);
  decode_.fill(0xFFFD);
  Iconv toUnicode("UTF-16LE", "CP932");
  char out[8];
  auto decodeOne = [&](const char* bytes, size_t len) -> int {
    const int n = toUnicode.Convert(bytes, len, out, sizeof out);
    // Anything but exactly one UTF-16 unit of output is rejected: a failed conversion, or a
    // character needing a surrogate pair.
    if (n != 2) return -1;
    return static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8);
  };
  for (unsigned b = 0; b < 0x100; ++b) {
    // A lead byte alone is an incomplete sequence and has no single-byte meaning.
    if (IsLeadByte(b)) continue;
    const char in[1] = {static_cast<char>(b)};
    const int u = decodeOne(in, 1);
    if (u < 0) continue;
    decode_[b] = static_cast<char16_t>(u);
    if (encode_[u] == kNone) encode_[u] = static_cast<uint16_t>(b);
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const int u = decodeOne(in, 2);
      // A pair that iconv decodes to U+FFFD is left undefined, so Decode treats it as invalid.
      if (u < 0 || u == 0xFFFD) continue;
      const uint16_t code = static_cast<uint16_t>((lead << 8) | trail);
      decode_[code] = static_cast<char16_t>(u);
      // Where several codes decode to one character (the duplicated NEC and
      // IBM rows), the encoder keeps the one iconv itself writes.
      if (encode_[u] == kNone) encode_[u] = code;
    }
  }
  Iconv fromUnicode("CP932", "UTF-16LE");
  for (unsigned u = 0x80; u < 0x10000; ++u) {
    // Only characters already known with a two-byte code are re-encoded; single-byte mappings and
    // unmapped characters stay as they are.
    if (encode_[u] == kNone || encode_[u] <= 0xFF) continue;
    const char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    const int n = fromUnicode.Convert(in, 2, out, sizeof out);
    if (n == 2)
      encode_[u] = static_cast<uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                         static_cast<unsigned char>(out[1]));
  }
  // Other systems' code points for marks the code page has.
  const std::pair<char16_t, char16_t> aliases[] = {
      {0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D},
      {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}};
  // An alias only fills a gap, and it copies the target's code even when that code is kNone.
  for (const auto& [from, to] : aliases)
    if (encode_[from] == kNone) encode_[from] = encode_[to];
}

const Cp932& Cp932::Get() {
  static const Cp932 table;
  return table;
}

std::string Cp932::Encode(u16view s, bool* lossless) const {
  std::string out;
  out.reserve(s.size() * 2);
  bool ok = true;
  for (char16_t c : s) {
    const uint16_t code = encode_[c];
    if (code == kNone) {
      out.push_back('?');
      ok = false;
    } else if (code > 0xFF) {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    } else {
      out.push_back(static_cast<char>(code));
    }
  }
  if (lossless) *lossless = ok;
  return out;
}

u16 Cp932::Decode(std::string_view bytes, bool* valid) const {
  u16 out;
  out.reserve(bytes.size());
  bool ok = true;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    char16_t c = 0xFFFD;
    // A lead byte at the end of the input stays U+FFFD. An unknown pair consumes only the lead
    // byte, and its trail byte is read again as a byte of its own.
    if (IsLeadByte(b) && i + 1 < bytes.size()) {
      const auto t = static_cast<unsigned char>(bytes[i + 1]);
      const char16_t pair = decode_[(b << 8) | t];
      if (pair != 0xFFFD) {
        c = pair;
        ++i;
      }
    } else if (!IsLeadByte(b)) {
      c = decode_[b];
    }
    if (c == 0xFFFD) ok = false;
    out.push_back(c);
  }
  if (valid) *valid = ok;
  return out;
}

int Cp932::ByteLength(u16view s) const {
  int n = 0;
  for (char16_t c : s) n += CharBytes(c);
  return n;
}

int ByteLength(u16view s) { return Cp932::Get().ByteLength(s); }

u16 ByteMiddle(u16view s, int position, int n) {
  const Cp932& cp = Cp932::Get();
  if (position < 1) position = 1;
  // For example, position 2 and n 3 give bytes 2..4, so a two-byte character at bytes 4..5 is left
  // out.
  const int first = position, last = position + n - 1;  // inclusive byte window
  u16 out;
  int at = 1;
  for (char16_t c : s) {
    const int w = cp.CharBytes(c);
    if (at >= first && at + w - 1 <= last) out.push_back(c);
    at += w;
    if (at > last) break;
  }
  return out;
}

u16 ByteLeft(u16view s, int n) { return ByteMiddle(s, 1, n); }

u16 ByteOverwrite(u16view s, int position, int n, u16view piece) {
  const Cp932& cp = Cp932::Get();
  const int total = cp.ByteLength(s);
  // An empty or out-of-range window returns s unchanged.
  if (position < 1 || position > total || n <= 0) return u16(s);
  // The window actually overwritten: no more bytes than s has from position,
  // nor than the piece offers.
  const int span = std::min({n, total - position + 1, cp.ByteLength(piece)});
  const int first = position, last = position + span - 1;
  u16 fill = ByteLeft(piece, span);
  // ByteLeft may stop short of span when the piece's next character needs two bytes. For example,
  // span 3 with piece "あい" gives "あ" plus one blank.
  fill.append(static_cast<size_t>(span - cp.ByteLength(fill)), u' ');
  u16 out;
  int at = 1;
  bool placed = false;
  for (char16_t c : s) {
    const int w = cp.CharBytes(c);
    const int end = at + w - 1;
    if (end < first || at > last) {
      out.push_back(c);
    } else {
      // A character straddling the window edge keeps its width as blanks.
      if (at < first) out.append(static_cast<size_t>(first - at), u' ');
      // The fill goes in once, at the first character the window touches; the other characters
      // inside the window are dropped because the fill already stands for their bytes.
      if (!placed) {
        out.append(fill);
        placed = true;
      }
      if (end > last) out.append(static_cast<size_t>(end - last), u' ');
    }
    at += w;
  }
  return out;
}

int CharacterWidthClass(char16_t c) {
  // Braces and "~" lie above 'z', which is why kSingles lists them separately.
  if (c <= u'z') return 1;
  if (c >= u'ｱ' && c <= u'ﾝ') return 1;
  static constexpr u16view kSingles = u"ﾟﾞ~ｧｨｩｪｫｯｬｭｮｦ{}ｰ";
  return kSingles.find(c) != u16view::npos ? 1 : 2;
}

}  // namespace kotobi

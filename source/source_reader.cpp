#include "source/source_reader.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "frame/cp932.h"
#include "source/input_text.h"
#include "source/letter_notation.h"

namespace kotobi {

namespace {

// ISO-8859-3 bytes A0..FF; 0xFFFD where the code page defines no character.
constexpr std::array<char16_t, 96> kLatin3High = {
    0x00A0, 0x0126, 0x02D8, 0x00A3, 0x00A4, 0xFFFD, 0x0124, 0x00A7,  // A0
    0x00A8, 0x0130, 0x015E, 0x011E, 0x0134, 0x00AD, 0xFFFD, 0x017B,  // A8
    0x00B0, 0x0127, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x0125, 0x00B7,  // B0
    0x00B8, 0x0131, 0x015F, 0x011F, 0x0135, 0x00BD, 0xFFFD, 0x017C,  // B8
    0x00C0, 0x00C1, 0x00C2, 0xFFFD, 0x00C4, 0x010A, 0x0108, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0xFFFD, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x0120, 0x00D6, 0x00D7,  // D0
    0x011C, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x016C, 0x015C, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0xFFFD, 0x00E4, 0x010B, 0x0109, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0xFFFD, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x0121, 0x00F6, 0x00F7,  // F0
    0x011D, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x016D, 0x015D, 0x02D9,  // F8
};

u16 DecodeLatin3(std::string_view bytes) {
  u16 out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    const unsigned char u = static_cast<unsigned char>(b);
    out.push_back(u < 0xA0 ? char16_t(u) : kLatin3High[u - 0xA0]);
  }
  return out;
}

// Whether the head of an HTML page declares the ISO-8859-3 character set.
bool DeclaresLatin3(std::string_view bytes) {
  std::string head(bytes.substr(0, 2048));
  for (char& c : head) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return head.find("charset=iso-8859-3") != std::string::npos ||
         head.find("charset=\"iso-8859-3") != std::string::npos ||
         head.find("charset=latin3") != std::string::npos;
}

bool IsEntityNameCharacter(char16_t c) {
  return IsLowerAscii(c) || IsUpperAscii(c) || IsDigitAscii(c);
}

// The code of a numeric reference "#123" or "#x7B", or -1.
long NumericReference(u16view name) {
  if (name.size() < 2 || name[0] != u'#') return -1;
  int base = 10;
  size_t i = 1;
  if (name[1] == u'x' || name[1] == u'X') {
    base = 16;
    i = 2;
  }
  if (i >= name.size() || name.size() - i > 7) return -1;
  long value = 0;
  for (; i < name.size(); ++i) {
    const char16_t c = name[i];
    int digit = -1;
    if (IsDigitAscii(c)) digit = c - u'0';
    if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    if (digit < 0) return -1;
    value = value * base + digit;
  }
  return value;
}

// Whether the text between "&" and ";" has the form of a reference.
bool IsReferenceName(u16view name) {
  if (name.empty() || name.size() > 10) return false;
  if (name[0] == u'#') return NumericReference(name) >= 0;
  for (char16_t c : name) {
    if (!IsEntityNameCharacter(c)) return false;
  }
  return true;
}

u16 NumericReferenceText(long code, int16_t language) {
  if (language == 2) {
    for (const EsperantoLetter& row : EsperantoLetterTable()) {
      if (row.unicode == code) return row.notation;
    }
    for (const EsperantoLetter& row : EsperantoLetterTable()) {
      if (row.latin3 == code) return row.notation;
    }
  }
  // Left and right double quotes are the plain double quote to the
  // segmenter; other characters stand for themselves when the engine can
  // hold them (one UTF-16 unit, not a control character).
  if (code == 0x201C || code == 0x201D) return u"\"";
  if (code == 0x2018 || code == 0x2019) return u"'";
  if (code == 9 || code == 10 || code == 13) return u" ";
  if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code > 0xFFFF ||
      (code >= 0xD800 && code <= 0xDFFF)) {
    return u"?";
  }
  return u16(1, static_cast<char16_t>(code));
}

}  // namespace

bool IsHtmlName(u16view name) { return Contains(ToLowerAscii(name), u".htm"); }

u16 DecodeSourceBytes(std::string_view bytes, bool html) {
  u16 text;
  if (const ByteEncoding e = DetectByteEncoding(bytes); e != ByteEncoding::Utf8) {
    text = DecodeUtf16(bytes, e);
  } else {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    bool valid = false;
    text = Utf8ToUtf16(bytes, &valid);
    if (!valid) {
      text = (html && DeclaresLatin3(bytes)) ? DecodeLatin3(bytes) : Cp932::Get().Decode(bytes);
    }
  }
  BlankControlCharacters(text);
  return text;
}

u16 DecodeEntities(u16view line, int16_t language) {
  u16 out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    const size_t amp = line.find(u'&', i);
    if (amp == u16view::npos) break;
    out.append(line.substr(i, amp - i));
    const size_t semicolon = line.find(u';', amp + 1);
    const u16view name =
        semicolon == u16view::npos ? u16view() : line.substr(amp + 1, semicolon - amp - 1);
    if (!IsReferenceName(name)) {
      out.push_back(u'&');
      i = amp + 1;
      continue;
    }
    const u16 lower = ToLowerAscii(name);
    if (lower == u"lt") {
      out.push_back(u'<');
    } else if (lower == u"gt") {
      out.push_back(u'>');
    } else if (lower == u"amp") {
      out.push_back(u'&');
    } else if (lower == u"nbsp") {
      out.push_back(u' ');
    } else if (lower == u"quot") {
      out.push_back(u'"');
    } else if (lower == u"apos") {
      out.push_back(u'\'');
    } else if (lower[0] == u'#') {
      out.append(NumericReferenceText(NumericReference(lower), language));
    } else {
      out.push_back(u'?');
    }
    // Decoding goes on after the reference: "&amp;lt;" stays "&lt;".
    i = semicolon + 1;
  }
  if (i < line.size()) out.append(line.substr(i));
  return out;
}

SourceReader::SourceReader(u16 text, bool html, int16_t language)
    : text_(std::move(text)), html_(html), language_(language) {
  if (language_ == 2 && !html_) text_ = UnicodeLettersToNotation(text_);
}

bool SourceReader::Open(const std::string& path, bool html, int16_t language, SourceReader& reader,
                        std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    error = "read error";
    return false;
  }
  reader = SourceReader(DecodeSourceBytes(bytes.str(), html), html, language);
  return true;
}

namespace {

// Whether a tag (its text between "<" and ">", in lower case) opens or closes
// one of the block elements p, br, div, li, h1 to h6 and tr.
bool EndsLine(u16view tag) {
  if (!tag.empty() && tag[0] == u'/') tag.remove_prefix(1);
  size_t end = 0;
  while (end < tag.size() && ((tag[end] >= u'a' && tag[end] <= u'z') || (tag[end] >= u'0' && tag[end] <= u'9')))
    ++end;
  const u16view name = tag.substr(0, end);
  if (name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6') return true;
  for (const u16view block : {u16view(u"p"), u16view(u"br"), u16view(u"div"), u16view(u"li"), u16view(u"tr")})
    if (name == block) return true;
  return false;
}

}  // namespace

bool SourceReader::NextCharacter(char16_t& c) {
  if (!pending_.empty()) {
    c = pending_.back();
    pending_.pop_back();
    return true;
  }
  for (;;) {
    if (pos_ >= text_.size()) return false;
    c = text_[pos_++];
    if (!html_ || c != u'<') return true;
    // Skip the tag; the text of scripts and style sheets is no source text.
    const size_t close = text_.find(u'>', pos_);
    if (close == u16::npos) {
      pos_ = text_.size();
      return false;
    }
    const u16 tag = ToLowerAscii(u16view(text_).substr(pos_, close - pos_));
    pos_ = close + 1;
    // A block element begins or ends a line of its own, so that paragraphs
    // and list items written on one source line do not run together.
    if (EndsLine(tag)) {
      c = u'\n';
      return true;
    }
    for (const u16view skipped : {u16view(u"script"), u16view(u"style")}) {
      if (StartsWith(tag, skipped) &&
          (tag.size() == skipped.size() || tag[skipped.size()] == u' ' || tag[skipped.size()] == u'\t' ||
           tag[skipped.size()] == u'\r' || tag[skipped.size()] == u'\n')) {
        const u16 lowerRest = ToLowerAscii(u16view(text_).substr(pos_));
        const size_t end = lowerRest.find(u16(u"</") + u16(skipped));
        pos_ = end == u16::npos ? text_.size() : pos_ + end;
      }
    }
  }
}

namespace {

// Moves what lies past the line limit of `line` into `rest`. The cut does
// not part a letter from the "^" of the notation that follows it.
void CutAtLineLimit(u16& line, u16& rest) {
  if (line.size() <= kLongestSourceLine) return;
  size_t cut = kLongestSourceLine;
  if (line[cut] == u'^' && cut > 1) --cut;
  rest = line.substr(cut) + rest;
  line.resize(cut);
}

}  // namespace

bool SourceReader::ReadLine(u16& line) {
  line.clear();
  // The rest of an HTML line that decoding made longer than the limit
  // (one Esperanto letter becomes two characters of the notation).
  if (!decodedRest_.empty()) {
    line.swap(decodedRest_);
    CutAtLineLimit(line, decodedRest_);
    return true;
  }
  char16_t c = 0;
  bool any = false;
  while (NextCharacter(c)) {
    any = true;
    if (c == u'\r') {
      // CR LF, and CR CR LF as some editors leave it, end one line.
      char16_t after = 0;
      if (NextCharacter(after) && after != u'\n') {
        char16_t third = 0;
        const bool hasThird = after == u'\r' && NextCharacter(third);
        if (!(hasThird && third == u'\n')) {
          if (hasThird) Unread(third);
          Unread(after);
        }
      }
      break;
    }
    if (c == u'\n') break;
    line.push_back(c == u'\t' ? u' ' : c);
    if (line.size() >= kLongestSourceLine) break;
  }
  if (!any) return false;
  if (html_) {
    line = DecodeEntities(line, language_);
    if (language_ == 2) line = UnicodeLettersToNotation(line);
    CutAtLineLimit(line, decodedRest_);
  }
  return true;
}

}  // namespace kotobi

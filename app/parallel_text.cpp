/*
 * Writes and reads the parallel-text format of three lines per block. Encoding builds the whole
 * text in UTF-16 with CR LF ends and converts it to code page 932 once at the end. OneLine
 * flattens the breaks inside texts so that a block stays three lines. Decoding splits the text
 * into lines and uses the line count modulo three to decide whether a header is present. It then
 * parses each marker with MarkerSentence. The remaining functions build header lines, the current
 * date and time strings and a default save name.
 */
#include "app/parallel_text.h"

#include <ctime>

#include "frame/cp932.h"
#include "source/source_reader.h"

namespace kotobi {

namespace {

constexpr u16view kLineEnd = u"\r\n";

// A text as one line: line breaks become blanks.
u16 OneLine(u16view s) {
  u16 out(s);
  for (char16_t& c : out) {
    if (c == u'\r' || c == u'\n') c = u' ';
  }
  return out;
}

void AppendBlock(u16& out, const ParallelBlock& block) {
  out.append(BlockMarker(block.sentence)).append(kLineEnd);
  out.append(OneLine(block.source)).append(kLineEnd);
  out.append(OneLine(block.japanese)).append(kLineEnd);
}

// The sentence number of a marker line: n for "( n )", 0 for a blank
// marker, -1 for anything else.
int MarkerSentence(u16view line) {
  if (Trim(line).empty()) return 0;
  const u16 t = Trim(line);
  if (t.size() < 3 || t.front() != u'(' || t.back() != u')') return -1;
  const u16 digits = Trim(u16view(t).substr(1, t.size() - 2));
  // At most nine digits keeps the value below 10^9, so std::stoi cannot overflow. For example, "(
  // 12 )" gives 12 and "(x)" gives -1.
  if (digits.empty() || digits.size() > 9 || !AllDigits(digits)) return -1;
  return std::stoi(Utf16ToUtf8(digits));
}

u16 Ascii(const char* s) { return Utf8ToUtf16(s); }

}  // namespace

u16 BlockMarker(int sentence) {
  if (sentence <= 0) return u" ";
  // The number is right-justified to one more than its digit count, which gives it one leading
  // blank: 1 gives "( 1 )" and 12 gives "( 12 )".
  return u"(" + RightJustify(sentence, static_cast<int>(ToU16(sentence).size()) + 1) + u" )";
}

std::string EncodeBlocks(const std::vector<ParallelBlock>& blocks) {
  u16 out;
  for (const ParallelBlock& block : blocks) AppendBlock(out, block);
  return Cp932::Get().Encode(out);
}

std::string EncodeParallelText(const ParallelText& text) {
  u16 out;
  if (text.hasHeader) out.append(OneLine(text.header)).append(kLineEnd);
  for (const ParallelBlock& block : text.blocks) AppendBlock(out, block);
  return Cp932::Get().Encode(out);
}

bool DecodeParallelText(const std::string& bytes, ParallelText& text, std::string& error) {
  const u16 all = DecodeSourceBytes(bytes, false);
  std::vector<u16> lines;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find_first_of(u"\r\n", start);
    if (end == u16::npos) {
      lines.emplace_back(all.substr(start));
      break;
    }
    lines.emplace_back(all.substr(start, end - start));
    // CR LF counts as one break, and a lone CR or LF also ends a line. A trailing break adds no
    // empty last line, because the loop stops once start reaches the end.
    if (all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  text = ParallelText{};
  size_t first = 0;
  // With 7 lines there is a header and two blocks; 6 lines give two blocks and no header; 5 lines
  // are an error. Empty bytes give zero lines, so the result is an empty text with no header and
  // true.
  if (lines.size() % 3 == 1) {
    text.hasHeader = true;
    text.header = lines[0];
    first = 1;
  } else if (lines.size() % 3 == 2) {
    error = "the lines do not form blocks of three (marker, source, Japanese)";
    return false;
  }
  for (size_t i = first; i < lines.size(); i += 3) {
    const int sentence = MarkerSentence(lines[i]);
    if (sentence < 0) {
      // i is zero-based and counts the header line, so i + 1 is the line number in the file. The
      // blocks parsed before the error stay in text.
      error = "line " + std::to_string(i + 1) + " is not a block marker such as \"( 1 )\"";
      return false;
    }
    text.blocks.push_back({sentence, lines[i + 1], lines[i + 2]});
  }
  return true;
}

u16 SourceHeaderLine(u16view fileName, u16view date, u16view time) {
  return u" FILE=" + ToUpperAscii(fileName) + u"    " + u16(date) + u"   " + u16(time);
}

u16 KeyboardHeaderLine(u16view date, u16view time) {
  return u" FILE=ｷｰﾎﾞｰﾄﾞ　" + u16(date) + u"   " + u16(time);
}

u16 NewDocumentHeaderLine(u16view date, u16view time) {
  return u" FILE=       　" + u16(date) + u"   " + u16(time);
}

void CurrentDateAndTime(u16& date, u16& time) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r is the POSIX form that fills the caller's struct instead of a shared one.
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y/%m/%d", &local);
  date = Ascii(buffer);
  std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
  time = Ascii(buffer);
}

u16 ProposedParallelName(u16view lastSourceName) {
  // When the name has no dot, find returns npos and substr takes the whole name. So "A.B.TXT"
  // gives "A.ej" and "README" gives "README.ej".
  u16 base(lastSourceName.substr(0, lastSourceName.find(u'.')));
  if (lastSourceName.empty()) base = u"KB";
  return base + u".ej";
}

}  // namespace kotobi

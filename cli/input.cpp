/*
 * Turns command-line operands or standard input into UTF-16 texts for the commands.
 * ForEachInputSentence passes each operand, or else each line of standard input, to a callback.
 * ReadWholeInput returns all of standard input as one text. ParseLanguage maps a --lang value to a
 * number. Text is decoded as UTF-8 unless DetectByteEncoding reports UTF-16, and every text has
 * its control characters blanked, with warnings naming the argument or line.
 */
#include <istream>
#include <iterator>
#include <ostream>

#include "cli/commands.h"
#include "source/input_text.h"

namespace kotobi::cli {

namespace {

// Blanks the control characters of one input, saying so once per input.
void Clean(u16& text, std::ostream& err, const std::string& where) {
  // Gives one warning per input, however many characters were replaced.
  if (BlankControlCharacters(text) > 0)
    err << "kotobi: warning: " << where << ": control characters replaced by blanks\n";
}

u16 FromUtf8(std::string_view bytes, std::ostream& err, const std::string& where) {
  bool valid = true;
  u16 s = Utf8ToUtf16(bytes, &valid);
  if (!valid) err << "kotobi: warning: " << where << ": invalid UTF-8 replaced by U+FFFD\n";
  return s;
}

const char* EncodingName(ByteEncoding e) {
  return e == ByteEncoding::Utf16BigEndian ? "UTF-16 (big-endian)" : "UTF-16 (little-endian)";
}

}  // namespace

void ForEachInputSentence(const std::vector<std::string>& operands, std::istream& in,
                          std::ostream& err, const std::function<void(const u16&)>& each) {
  // When operands are given, standard input is never read.
  if (!operands.empty()) {
    for (size_t i = 0; i < operands.size(); ++i) {
      const std::string where = "argument " + std::to_string(i + 1);
      u16 text = FromUtf8(operands[i], err, where);
      DropByteOrderMark(text);
      Clean(text, err, where);
      each(text);
    }
    return;
  }
  std::string line;
  for (long n = 1; std::getline(in, line); ++n) {
    if (n == 1) {
      // UTF-16 shows in the first line: the rest is read and decoded whole.
      if (const ByteEncoding e = DetectByteEncoding(line); e != ByteEncoding::Utf8) {
        // getline removed the newline it stopped at. Restoring it, unless input ended there, hands
        // the decoder the original bytes so no character is split.
        if (!in.eof()) line.push_back('\n');
        line.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        err << "kotobi: note: standard input read as " << EncodingName(e) << "\n";
        const u16 all = DecodeUtf16(line, e);
        size_t start = 0;
        // Splitting happens on the decoded text. A final newline produces no empty last call
        // because the loop stops once start reaches the size, but empty inner lines are still
        // passed on.
        for (long m = 1; start < all.size(); ++m) {
          size_t end = all.find(u'\n', start);
          if (end == u16::npos) end = all.size();
          u16 text = all.substr(start, end - start);
          if (!text.empty() && text.back() == u'\r') text.pop_back();
          Clean(text, err, "line " + std::to_string(m));
          each(text);
          start = end + 1;
        }
        return;
      }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = "line " + std::to_string(n);
    u16 text = FromUtf8(line, err, where);
    // Only the first line can carry a byte-order mark.
    if (n == 1) DropByteOrderMark(text);
    Clean(text, err, where);
    each(text);
  }
}

u16 ReadWholeInput(std::istream& in, std::ostream& err) {
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  u16 text;
  if (const ByteEncoding e = DetectByteEncoding(bytes); e != ByteEncoding::Utf8) {
    err << "kotobi: note: standard input read as " << EncodingName(e) << "\n";
    text = DecodeUtf16(bytes, e);
  } else {
    text = FromUtf8(bytes, err, "standard input");
    DropByteOrderMark(text);
  }
  Clean(text, err, "standard input");
  return text;
}

// Any other value gives -1, which LanguageOption reports and callers treat as a usage error.
int ParseLanguage(const std::string& value) {
  if (value == "en") return 1;
  if (value == "eo") return 2;
  if (value == "other") return 0;
  return -1;
}

}  // namespace kotobi::cli

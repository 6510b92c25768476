// Reading source files: the bytes of a file decoded into engine text, then
// read character by character (markup tags skipped for HTML pages) into
// lines for the segmenter, with the character entities of HTML lines
// decoded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/text.h"
#include "source/segmenter.h"

namespace kotobi {

// The longest line the line reader returns; a longer line is cut there.
inline constexpr size_t kLongestSourceLine = 401;

// Whether a file name names an HTML page: it contains ".htm" in any case.
bool IsHtmlName(u16view name);

// The text of a source file's bytes. UTF-16 (with or without a byte order
// mark) is recognised; UTF-8 (with or without a byte order mark) is taken
// when the bytes are valid UTF-8; an HTML page that declares an ISO-8859-3
// character set is decoded as such; everything else is code page 932, the
// system's own. Control characters other than tab, CR and LF become blanks.
u16 DecodeSourceBytes(std::string_view bytes, bool html);

// The character entities of one HTML line decoded: &lt; &gt; &amp; &nbsp;
// &quot; &apos; and numeric references (decimal or hexadecimal). In
// Esperanto (language 2) a numeric reference to one of the twelve letters,
// by its Unicode code point or by its ISO-8859-3 code, gives the letter in
// the program's notation. An unknown name and a reference to a character
// the engine cannot hold give "?"; an "&" that does not begin a reference is
// kept as it is.
u16 DecodeEntities(u16view line, int16_t language);

// A source file's text read as lines.
class SourceReader : public LineSource {
 public:
  // `html` skips markup and decodes entities; for Esperanto (language 2)
  // the letters written in Unicode become the program's notation.
  SourceReader(u16 text, bool html, int16_t language);

  // Opens a file; false with the system's reason in `error`.
  static bool Open(const std::string& path, bool html, int16_t language, SourceReader& reader,
                   std::string& error);

  // The next line, at most kLongestSourceLine characters: true, or false at
  // the end of the text. A line ends at CR LF, LF or CR; a tab becomes a
  // blank. A last line without a line end is returned too.
  bool ReadLine(u16& line) override;

 private:
  // The next character of the text, markup skipped for HTML; false at the end.
  bool NextCharacter(char16_t& c);
  // Gives a character back to be read again.
  void Unread(char16_t c) { pending_.push_back(c); }

  u16 text_;
  size_t pos_ = 0;
  bool html_ = false;
  int16_t language_ = 1;
  u16 pending_;  // characters given back, the next one last
  u16 decodedRest_;  // a decoded HTML line's part past the limit, read next
};

}  // namespace kotobi

/*
 * Converts a ParallelText into three outward forms, returned as UTF-8 strings: TMX XML,
 * tab-separated lines and a plain listing. Every text passes through Outward. For "eo" it turns
 * the notation pairs into single Unicode letters, and for any language it blanks the C0 and C1
 * control characters. The TMX path first drops UTF-16 units that XML cannot carry, and then
 * escapes the markup characters. GuessSourceLanguage picks "eo" or "en" by checking whether the
 * notation conversion changes any source line.
 */
#include "app/parallel_export.h"

#include "source/letter_notation.h"

namespace kotobi {

namespace {

// A text in UTF-8 for another tool: Esperanto letters in Unicode, control
// characters (tabs and line breaks included) as blanks.
std::string Outward(u16view text, const std::string& language) {
  u16 t = language == "eo" ? NotationToUnicodeLetters(text) : u16(text);
  for (char16_t& c : t) {
    // Blanking tabs and line breaks keeps each TSV row on one line with exactly one separator. The
    // range 0x7F–0x9F covers DEL and the C1 controls.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) c = u' ';
  }
  return Utf16ToUtf8(t);
}

// Apostrophes pass through unchanged. Every attribute value built below is delimited by double
// quotes, so only '"' needs escaping among the quote characters.
std::string XmlEscaped(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// Unpaired surrogates and U+FFFE/U+FFFF cannot stand in XML.
std::string XmlText(u16view text, const std::string& language) {
  u16 clean;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A high surrogate followed by a low one is kept as a pair, and the index steps past both. A
    // lone surrogate of either kind is dropped: D800 followed by 0041 yields just 0041.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      clean.push_back(c);
      clean.push_back(text[++i]);
    } else if (!(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF) {
      clean.push_back(c);
    }
  }
  return XmlEscaped(Outward(clean, language));
}

}  // namespace

u16 NotationToUnicodeLetters(u16view text) {
  u16 out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    // Only a pair whose second unit is '^' or '~' is looked up. On a match both units become one
    // letter and i skips the mark. Otherwise the unit is copied, and the mark is copied on the
    // next pass.
    if (i + 1 < text.size() && (text[i + 1] == u'^' || text[i + 1] == u'~')) {
      for (const EsperantoLetter& letter : EsperantoLetterTable()) {
        if (letter.notation[0] == text[i] && letter.notation[1] == text[i + 1]) {
          out.push_back(static_cast<char16_t>(letter.unicode));
          ++i;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out.push_back(text[i]);
  }
  return out;
}

std::string GuessSourceLanguage(const ParallelText& text) {
  for (const ParallelBlock& block : text.blocks) {
    // Conversion changes a line only when it holds a pair from the table, so one such line
    // decides. A text with no blocks gives "en".
    if (NotationToUnicodeLetters(block.source) != block.source) return "eo";
  }
  return "en";
}

std::string ParallelTextToTmx(const ParallelText& text, const std::string& language,
                              const std::string& toolVersion) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<tmx version=\"1.4\">\n"
      "  <header creationtool=\"kotobi\" creationtoolversion=\"" + XmlEscaped(toolVersion) +
      "\" segtype=\"sentence\" o-tmf=\"kotobi-ej\" adminlang=\"en\" srclang=\"" + language +
      "\" datatype=\"plaintext\"";
  if (text.hasHeader) {
    out += ">\n    <note>" + XmlText(Trim(text.header), language) + "</note>\n  </header>\n";
  } else {
    out += "/>\n";
  }
  out += "  <body>\n";
  int sentence = 0;
  int part = 0;
  for (const ParallelBlock& block : text.blocks) {
    // A positive number starts a new sentence, and continuation blocks (0) count parts under it.
    // For example, blocks numbered 3, 0, 0, 4 get the tuids "3", "3.2", "3.3", "4".
    if (block.sentence > 0) {
      sentence = block.sentence;
      part = 0;
    }
    ++part;
    // Further blocks of a sentence (word-by-word lines) are numbered n.2, n.3, ...
    const std::string id = std::to_string(sentence) + (part > 1 ? "." + std::to_string(part) : "");
    out += "    <tu tuid=\"" + id + "\">\n";
    out += "      <tuv xml:lang=\"" + language + "\"><seg>" + XmlText(block.source, language) +
           "</seg></tuv>\n";
    // The Japanese segment is cleaned with the source language too, so for "eo" the notation
    // conversion also runs over it.
    out += "      <tuv xml:lang=\"ja\"><seg>" + XmlText(block.japanese, language) + "</seg></tuv>\n";
    out += "    </tu>\n";
  }
  out += "  </body>\n</tmx>\n";
  return out;
}

std::string ParallelTextToTsv(const ParallelText& text, const std::string& language) {
  std::string out;
  for (const ParallelBlock& block : text.blocks) {
    out += Outward(block.source, language) + "\t" + Outward(block.japanese, language) + "\n";
  }
  return out;
}

std::string ParallelTextListing(const ParallelText& text, const std::string& language) {
  std::string out;
  if (text.hasHeader) out += Outward(text.header, language) + "\n";
  for (const ParallelBlock& block : text.blocks) {
    // A blank line comes before each numbered block, so it separates sentences; continuation
    // blocks follow their sentence directly.
    if (block.sentence > 0) out += "\n";
    out += Outward(BlockMarker(block.sentence), language) + "\n";
    out += Outward(block.source, language) + "\n" + Outward(block.japanese, language) + "\n";
  }
  return out;
}

}  // namespace kotobi

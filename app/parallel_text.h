// Parallel-text files (".ej") and the scratch file: plain text in code page
// 932 with CR LF line ends. A saved file begins with a header line; then
// come blocks of three lines: a marker line, a source line and a Japanese
// line. A sentence's first block has the marker "( n )"; further blocks of
// the same sentence (word-by-word lines) have a marker of one blank.
#pragma once

#include <string>
#include <vector>

#include "frame/text.h"

namespace kotobi {

struct ParallelBlock {
  int sentence = 0;  // the sentence number of a first block; 0 for a continuation
  u16 source;
  u16 japanese;

  bool operator==(const ParallelBlock&) const = default;
};

struct ParallelText {
  bool hasHeader = false;
  u16 header;
  std::vector<ParallelBlock> blocks;
};

// The marker line of a block: "( 1 )" for sentence 1, one blank for a
// continuation block.
u16 BlockMarker(int sentence);

// The file's bytes: the header (when it has one) and the blocks, every line
// ending in CR LF, in code page 932. A line break inside a source or
// Japanese text becomes a blank, so every block stays three lines.
std::string EncodeParallelText(const ParallelText& text);
// The bytes of blocks alone (the scratch file's form).
std::string EncodeBlocks(const std::vector<ParallelBlock>& blocks);

// Reads a parallel-text file's bytes (code page 932 or UTF-8, CR LF or LF
// line ends). A file whose line count leaves one line over has a header.
// False with a reason when the lines do not form blocks.
bool DecodeParallelText(const std::string& bytes, ParallelText& text, std::string& error);

// The header line of a source opened from a file, of keyboard input and of
// "新規(&N)"; `date` is "YYYY/MM/DD", `time` "HH:MM:SS".
u16 SourceHeaderLine(u16view fileName, u16view date, u16view time);
u16 KeyboardHeaderLine(u16view date, u16view time);
u16 NewDocumentHeaderLine(u16view date, u16view time);

// The current local date and time in those forms.
void CurrentDateAndTime(u16& date, u16& time);

// The proposed name of a saved parallel-text file: the source's file name
// up to its first ".", or "KB" without a source, followed by ".ej".
u16 ProposedParallelName(u16view lastSourceName);

}  // namespace kotobi

// kotobi_golden: end-to-end check of real sentences against their reviewed
// translations.
//
//   kotobi_golden [--dictionaries DIR] FILE             check FILE
//   kotobi_golden [--dictionaries DIR] --rewrite FILE   store the present outputs
//
// FILE (tests/golden/english.txt) holds one record per English sentence,
// records separated by a blank line; lines starting with '#' are comments:
//
//   en: I have a book.          the sentence, as given to `kotobi translate`
//                               ("eo: " for an Esperanto sentence)
//   ja: 私は本を持っている。      its translated sentence (--mode sentence)
//   words: I    have   ...      the lines of its word-by-word rendering
//   words: 私は 持つ   ...       (--mode words); a record without "words:"
//                               lines is checked in sentence mode only
//   review: good                or "wrong: reason", or "unreviewed": a
//                               reader's verdict on the translated sentence
//
// A line of the word-by-word rendering that ends in blanks is stored with a
// closing '|' so that no editor can strip them.
//
// The check translates every sentence with the translate command of the
// English language and the English dictionaries of DIR (by default the
// folder of this program, where the build puts them), and fails (exit 1)
// when an output differs from the stored one, printing the sentence, the
// stored text and the present one.
//
// After a change of the engine has been reviewed, --rewrite stores the
// present outputs: a record whose outputs are unchanged keeps its review
// mark, a changed one is marked "unreviewed" until somebody reads it and
// writes "good" or "wrong: reason". To add a sentence, append a record with
// its "en:" line (and a "words:" line when its word-by-word rendering is to
// be checked too) and run --rewrite.
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "frame/file_io.h"

namespace {

namespace fs = std::filesystem;

struct Record {
  std::vector<std::string> comments;  // '#' lines before the record
  std::string english;  // the source sentence
  std::string language = "en";
  std::string sentence;
  std::vector<std::string> words;
  bool wantWords = false;
  std::string review;
};

constexpr std::string_view kEnglish = "en: ";
constexpr std::string_view kEsperanto = "eo: ";
constexpr std::string_view kSentence = "ja: ";
constexpr std::string_view kWords = "words:";
constexpr std::string_view kReview = "review: ";
constexpr std::string_view kUnreviewed = "unreviewed";

bool StartsWith(const std::string& line, std::string_view prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

// A stored word-by-word line: "words: " + text, with a closing '|' when the
// text ends in a blank (or in '|' itself).
std::string StoreWordsLine(const std::string& text) {
  std::string line = "words: " + text;
  if (!text.empty() && (text.back() == ' ' || text.back() == '|')) line += '|';
  return line;
}

std::string ReadWordsLine(const std::string& line) {
  std::string text = line.substr(kWords.size());
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (!text.empty() && text.back() == '|') text.pop_back();
  return text;
}

// The file: a header of comment lines (up to the first blank line), the
// records, and comment lines after the last record.
struct GoldenFile {
  std::vector<std::string> header;
  std::vector<Record> records;
  std::vector<std::string> trailer;
};

bool ReadRecords(const fs::path& path, GoldenFile& file, std::string& error) {
  auto& records = file.records;
  std::string contents;
  if (!kotobi::ReadWholeFile(path.string(), contents, error)) {
    error = "cannot read " + path.string() + ": " + error;
    return false;
  }
  std::istringstream in(contents);
  std::vector<std::string> comments;
  Record current;
  bool open = false;
  auto close = [&]() {
    if (open) records.push_back(std::move(current));
    current = Record{};
    open = false;
  };
  std::string line;
  for (long n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      close();
      if (records.empty() && file.header.empty()) file.header = std::move(comments);
      comments.clear();
      continue;
    }
    if (line.front() == '#') {
      close();
      comments.push_back(line);
      continue;
    }
    if (StartsWith(line, kEnglish) || StartsWith(line, kEsperanto)) {
      close();
      current.comments = std::move(comments);
      comments.clear();
      current.language = line.substr(0, 2);
      current.english = line.substr(kEnglish.size());
      open = true;
      continue;
    }
    if (!open) {
      error = path.string() + ":" + std::to_string(n) + ": a record starts with \"en: \" or \"eo: \"";
      return false;
    }
    if (StartsWith(line, kSentence)) {
      current.sentence = line.substr(kSentence.size());
    } else if (StartsWith(line, kWords)) {
      current.wantWords = true;
      const std::string text = ReadWordsLine(line);
      // A bare "words:" line only asks for the rendering of a new record.
      if (line.size() > kWords.size()) current.words.push_back(text);
    } else if (StartsWith(line, kReview)) {
      current.review = line.substr(kReview.size());
    } else {
      error = path.string() + ":" + std::to_string(n) +
              ": unknown line (records hold en:, ja:, words: and review: lines)";
      return false;
    }
  }
  close();
  file.trailer = std::move(comments);
  return true;
}

void WriteRecords(std::ostream& out, const GoldenFile& file) {
  for (const auto& c : file.header) out << c << "\n";
  bool first = file.header.empty();
  for (const Record& r : file.records) {
    if (!first) out << "\n";
    first = false;
    for (const auto& c : r.comments) out << c << "\n";
    out << r.language << ": " << r.english << "\n" << kSentence << r.sentence << "\n";
    for (const auto& w : r.words) out << StoreWordsLine(w) << "\n";
    out << kReview << r.review << "\n";
  }
  if (!file.trailer.empty()) out << "\n";
  for (const auto& c : file.trailer) out << c << "\n";
}

// The basic dictionary of a record's language.
std::string DictionaryOf(const std::string& language) {
  return language == "eo" ? "espj95.dic" : "engj95.dic";
}

// Runs `kotobi translate --lang en` (or eo) on one sentence; its standard
// output without the final line end, split into lines.
std::vector<std::string> Translate(const Record& record, const std::string& mode,
                                   const fs::path& dictionaries, std::string& diagnostics) {
  std::istringstream in;
  std::ostringstream out, err;
  const std::vector<std::string> args = {
      "--lang", record.language, "--mode", mode, "--dict",
      (dictionaries / DictionaryOf(record.language)).string(), "--", record.english};
  kotobi::cli::TranslateCommand(args, in, out, err);
  diagnostics += err.str();
  std::vector<std::string> lines;
  std::istringstream text(out.str());
  std::string line;
  while (std::getline(text, line)) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "    " + l + "\n";
  return s;
}

fs::path ProgramFolder() {
  std::error_code ec;
  const auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

constexpr const char* kUsage =
    "Usage: kotobi_golden [--dictionaries DIR] [--rewrite] FILE\n"
    "Translates the English and Esperanto sentences of FILE and compares them with the stored outputs;\n"
    "--rewrite stores the present outputs (changed records become \"unreviewed\").\n"
    "DIR holds engj95.dic and espj95.dic (default: the folder of this program).\n";

}  // namespace

int main(int argc, char** argv) {
  bool rewrite = false;
  fs::path dictionaries = ProgramFolder();
  fs::path file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rewrite") {
      rewrite = true;
    } else if (a == "--dictionaries" && i + 1 < argc) {
      dictionaries = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] != '-' && file.empty()) {
      file = a;
    } else {
      std::cerr << "kotobi_golden: unexpected argument '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  if (file.empty()) {
    std::cerr << "kotobi_golden: no golden file given\n" << kUsage;
    return 2;
  }
  GoldenFile golden;
  std::string error;
  if (!ReadRecords(file, golden, error)) {
    std::cerr << "kotobi_golden: " << error << "\n";
    return 1;
  }
  for (const Record& r : golden.records) {
    const fs::path dictionary = dictionaries / DictionaryOf(r.language);
    if (!fs::exists(dictionary)) {
      std::cerr << "kotobi_golden: no dictionary " << dictionary.string()
                << "; build the dictionaries first (cmake --build build)\n";
      return 1;
    }
  }

  int changed = 0, unreviewed = 0, wrong = 0;
  std::string diagnostics;
  for (Record& r : golden.records) {
    const auto sentence = Translate(r, "sentence", dictionaries, diagnostics);
    const std::string now = sentence.empty() ? std::string() : sentence.front();
    std::vector<std::string> words;
    if (r.wantWords) words = Translate(r, "words", dictionaries, diagnostics);
    const bool same = now == r.sentence && words == r.words;
    if (!same) {
      ++changed;
      if (!rewrite) {
        std::cout << "CHANGED: " << r.english << "\n";
        if (now != r.sentence)
          std::cout << "  sentence, stored:\n    " << r.sentence << "\n  now:\n    " << now
                    << "\n";
        if (words != r.words)
          std::cout << "  words, stored:\n" << Joined(r.words) << "  now:\n" << Joined(words);
      }
      r.sentence = now;
      r.words = words;
      r.review = std::string(kUnreviewed);
    }
    if (r.review.empty()) r.review = std::string(kUnreviewed);
    if (r.review == kUnreviewed) ++unreviewed;
    if (StartsWith(r.review, "wrong")) ++wrong;
  }
  if (!diagnostics.empty()) std::cerr << diagnostics;

  if (rewrite) {
    std::ostringstream text;
    WriteRecords(text, golden);
    if (!kotobi::WriteFileAtomically(file.string(), text.str(), error)) {
      std::cerr << "kotobi_golden: cannot write " << file.string() << ": " << error << "\n";
      return 1;
    }
    std::cout << file.string() << ": " << golden.records.size() << " sentences, " << changed
              << " changed, " << unreviewed << " unreviewed, " << wrong << " marked wrong\n";
    return 0;
  }
  std::cout << golden.records.size() << " sentences, " << changed << " changed, " << unreviewed
            << " unreviewed, " << wrong << " marked wrong\n";
  if (changed > 0)
    std::cout << "After reviewing the changes: kotobi_golden --rewrite " << file.string()
              << ", then read each \"unreviewed\" record and mark it good or wrong.\n";
  return changed > 0 ? 1 : 0;
}

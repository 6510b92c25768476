/*
 * Provides the input and output the dictionary generators share, turning every error into a
 * Failure that carries a message for the user. ReadFile and WriteFile wrap the frame file helpers.
 * EucJpToUtf8 converts the EUC-JP bytes of EDICT and KANJIDIC before they are parsed.
 * LoadEnglishLexicon fills one Lexicon from the WordNet files and then checks its size.
 * ForEachEdictEntry hands each parsed EDICT line to a callback, and ReadGeneratorOptions splits a
 * command line into option values, switches and operands.
 */
#include "tools/generator_io.h"

#include <iconv.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <vector>

#include "frame/file_io.h"

namespace kotobi::dictgen {

std::string ReadFile(const std::string& path, const char* package) {
  std::string text, error;
  if (!ReadWholeFile(path, text, error)) {
    throw Failure{"cannot read " + path + ": " + error + " (it comes with the Debian package \"" +
                  package + "\": apt-get install " + package + ", or ./setup.sh installs it)"};
  }
  return text;
}

std::string EucJpToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw Failure{"the system's iconv has no EUC-JP converter"};
  std::string out;
  // The output starts at twice the input plus 16 bytes, and E2BIG doubles it as often as needed:
  // 100 input bytes give 216, then 432.
  out.resize(bytes.size() * 2 + 16);
  // iconv takes a non-const input pointer, so the bytes are copied into a writable buffer.
  std::vector<char> in(bytes.begin(), bytes.end());
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        // resize may move the buffer, so outPtr is rebuilt from data() plus the bytes already
        // written.
        const size_t used = out.size() - outLeft;
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = out.size() - used;
      } else {
        // Skipping one byte lets conversion resume right after a bad or cut-off sequence. Each
        // pass makes progress, so the loop always ends.
        ++inPtr;  // EILSEQ / EINVAL: drop the byte
        --inLeft;
      }
    }
  }
  iconv_close(cd);
  // outLeft is the unwritten tail, and trimming it leaves only converted text.
  out.resize(out.size() - outLeft);
  return out;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::string error;
  if (!WriteFileAtomically(path, text, error)) throw Failure{"cannot write " + path + ": " + error};
}

void LoadEnglishLexicon(const std::string& wordnetDir, const std::string& kanjidicPath,
                        const char* program, Lexicon& lexicon) {
  auto wordnet = [&wordnetDir](const char* name) {
    return ReadFile((std::filesystem::path(wordnetDir) / name).string(), "wordnet-base");
  };
  LoadWordNetNouns(wordnet("index.noun"), wordnet("data.noun"), lexicon);
  LoadWordNetIndex(wordnet("index.verb"), 'v', lexicon);
  LoadWordNetVerbFrames(wordnet("index.verb"), wordnet("data.verb"), lexicon);
  LoadWordNetIndex(wordnet("index.adj"), 'a', lexicon);
  LoadWordNetIndex(wordnet("index.adv"), 'r', lexicon);
  LoadWordNetCounts(wordnet("cntlist.rev"), lexicon);
  LoadWordNetExceptions(wordnet("verb.exc"), 'v', lexicon);
  LoadWordNetExceptions(wordnet("noun.exc"), 'n', lexicon);
  LoadWordNetExceptions(wordnet("adj.exc"), 'a', lexicon);
  // These counts check the combined result of every file loaded above, so a truncated or wrong
  // WordNet stops here before KANJIDIC is read.
  if (lexicon.partsOfSpeech.size() < 100000 || lexicon.nounClass.size() < 5000 ||
      lexicon.irregularVerbs.size() < 100)
    throw Failure{
        "the WordNet files in " + wordnetDir +
        " are incomplete or not WordNet 3.0 (reinstall the Debian package \"wordnet-base\")"};
  // An empty path skips KANJIDIC silently, while a path naming an absent file warns.
  if (kanjidicPath.empty()) return;
  if (std::filesystem::exists(kanjidicPath)) {
    LoadKanjidic(EucJpToUtf8(ReadFile(kanjidicPath, "kanjidic")), lexicon);
  } else {
    std::cerr << program << ": warning: no " << kanjidicPath
              << " (Debian package \"kanjidic\"): kanji are ranked without grades\n";
  }
}

long ForEachEdictEntry(const std::string& edictPath,
                       const std::function<void(const EdictEntry&)>& each) {
  const std::string edict = EucJpToUtf8(ReadFile(edictPath, "edict"));
  long entries = 0;
  size_t start = 0;
  while (start < edict.size()) {
    // A last line without a newline ends at the text's size. start then moves past the size, so
    // the loop ends.
    size_t end = edict.find('\n', start);
    if (end == std::string::npos) end = edict.size();
    if (auto entry = ParseEdictLine(std::string_view(edict).substr(start, end - start))) {
      ++entries;
      each(*entry);
    }
    start = end + 1;
  }
  // The count is checked only after the loop, so `each` has already received every entry of a file
  // that is too small when this throws.
  if (entries < 100000)
    throw Failure{edictPath + " holds only " + std::to_string(entries) +
                  " readable entries; it is not the EDICT file of the Debian package \"edict\""};
  return entries;
}

std::string EnglishSourcesAttribution() {
  return "# Japanese from EDICT, (C) the Electronic Dictionary Research and Development Group,\n"
         "# used under the Creative Commons Attribution-ShareAlike licence 3.0\n"
         "# (https://www.edrdg.org/edrdg/licence.html). English word classes from WordNet 3.0,\n"
         "# (C) 2006 Princeton University "
         "(https://wordnet.princeton.edu/license-and-commercial-use).\n"
         "# Kanji grades and frequencies from KANJIDIC (EDRDG, same licence).\n";
}

void ReadGeneratorOptions(const std::vector<std::string>& args,
                          const std::map<std::string, std::string*>& values,
                          const std::map<std::string, bool*>& switches, const char* usage,
                          std::vector<std::string>& operands) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (const auto value = values.find(args[i]); value != values.end()) {
      // The next word is taken as the value unchecked, even when it starts with "--".
      if (i + 1 >= args.size()) throw Failure{args[i] + " needs a value\n" + usage};
      *value->second = args[++i];
    } else if (const auto flag = switches.find(args[i]); flag != switches.end()) {
      *flag->second = true;
    } else if (args[i].rfind("--", 0) == 0) {
      throw Failure{"unknown option " + args[i] + "\n" + usage};
    } else {
      operands.push_back(args[i]);
    }
  }
}

}  // namespace kotobi::dictgen

// chrF, the character n-gram F-score used to measure translations against
// reference translations: character n-grams of orders 1..6 with whitespace
// removed, precision and recall averaged over the orders that have n-grams
// on both sides, combined with beta 2 (recall weighs four times precision).
// Corpus scores sum the n-gram statistics of all sentences first; for a
// sentence with several references, the reference whose own sentence score
// is best supplies the statistics.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kotobi {

inline constexpr int kChrfOrder = 6;
inline constexpr double kChrfBeta = 2.0;

// Per order n (index n-1): n-grams of the hypothesis, of the reference, and
// matched ones (the clipped count of shared n-grams).
struct ChrfStatistics {
  std::array<long, kChrfOrder> hypothesis{};
  std::array<long, kChrfOrder> reference{};
  std::array<long, kChrfOrder> matched{};

  ChrfStatistics& operator+=(const ChrfStatistics& other);
};

// Statistics of one hypothesis against one reference (UTF-8 texts; the
// unit is the Unicode code point; blanks, tabs and line ends are dropped).
ChrfStatistics SentenceChrfStatistics(std::string_view hypothesis, std::string_view reference);

// Statistics against the best of several references (the first of equally
// good ones); all zero for no references.
ChrfStatistics BestReferenceStatistics(std::string_view hypothesis,
                                       const std::vector<std::string>& references);

// The score 0..1 of summed statistics.
double ChrfScore(const ChrfStatistics& statistics);

// Accumulates a corpus score sentence by sentence.
class ChrfCorpus {
 public:
  void Add(std::string_view hypothesis, const std::vector<std::string>& references) {
    total_ += BestReferenceStatistics(hypothesis, references);
  }
  double Score() const { return ChrfScore(total_); }
  const ChrfStatistics& Statistics() const { return total_; }

 private:
  ChrfStatistics total_;
};

}  // namespace kotobi

/*
 * Scores a hypothesis against references by character n-grams. Each text becomes a code-point
 * string without white space, NGrams counts its n-grams per order, and SentenceChrfStatistics
 * clips the shared counts into a ChrfStatistics. BestReferenceStatistics keeps the statistics of
 * the best-scoring reference, ChrfCorpus sums them with operator+=, and ChrfScore turns any sum
 * into one F-score, so a corpus score comes from summed counts rather than averaged sentence
 * scores.
 */
#include "app/chrf.h"

#include <algorithm>
#include <map>

namespace kotobi {

namespace {

// Code points of a UTF-8 text without white space. An invalid byte counts
// as one character of its own, so nothing is lost or merged.
std::u32string CodePointsWithoutSpace(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int length = 1;
    char32_t c = b;
    // The lead byte picks the length and its payload bits; e.g. 0xE3 gives length 3 with payload
    // 0x03, and each continuation byte shifts in six more bits.
    if (b >= 0xF0 && b < 0xF8) {
      length = 4;
      c = b & 0x07u;
    } else if (b >= 0xE0) {
      length = 3;
      c = b & 0x0Fu;
    } else if (b >= 0xC0) {
      length = 2;
      c = b & 0x1Fu;
    }
    bool valid = i + static_cast<size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0u) != 0x80u) valid = false;
      c = (c << 6) | (next & 0x3Fu);
    }
    // Truncated sequences, bad continuation bytes, stray continuation bytes and leads of 0xF8 or
    // more all fall back to a single byte, so the scan resynchronises on the next byte.
    if (!valid || b >= 0xF8 || (b >= 0x80 && b < 0xC0)) {
      length = 1;
      c = 0xDC00u + b;  // a lone byte, kept distinct from real characters
    }
    i += static_cast<size_t>(length);
    // White space as Python's str.split() sees it (ASCII and the common
    // Unicode blanks, including the ideographic space).
    const bool space = c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' ||
                       c == U'\f' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
                       (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
                       c == 0x205F || c == 0x3000 || (c >= 0x1C && c <= 0x1F);
    if (!space) out.push_back(c);
  }
  return out;
}

// The keys view into `text`, so the map is usable only while that string lives; a text shorter
// than n yields no keys.
std::map<std::u32string_view, long> NGrams(const std::u32string& text, size_t n) {
  std::map<std::u32string_view, long> counts;
  if (text.size() < n) return counts;
  const std::u32string_view view(text);
  for (size_t i = 0; i + n <= text.size(); ++i) ++counts[view.substr(i, n)];
  return counts;
}

}  // namespace

ChrfStatistics& ChrfStatistics::operator+=(const ChrfStatistics& other) {
  for (size_t n = 0; n < kChrfOrder; ++n) {
    hypothesis[n] += other.hypothesis[n];
    reference[n] += other.reference[n];
    matched[n] += other.matched[n];
  }
  return *this;
}

ChrfStatistics SentenceChrfStatistics(std::string_view hypothesis, std::string_view reference) {
  const std::u32string hyp = CodePointsWithoutSpace(hypothesis);
  const std::u32string ref = CodePointsWithoutSpace(reference);
  ChrfStatistics stats;
  for (size_t n = 1; n <= kChrfOrder; ++n) {
    const auto hypGrams = NGrams(hyp, n);
    const auto refGrams = NGrams(ref, n);
    long matched = 0;
    for (const auto& [gram, count] : hypGrams) {
      const auto it = refGrams.find(gram);
      // Clipped by the smaller count: a gram twice in the hypothesis and once in the reference
      // adds 1.
      if (it != refGrams.end()) matched += std::min(count, it->second);
    }
    // A text of L code points has L - n + 1 n-grams of order n, e.g. 5 points give 4 bigrams and
    // none of order 6.
    stats.hypothesis[n - 1] = hyp.size() >= n ? static_cast<long>(hyp.size() - n + 1) : 0;
    stats.reference[n - 1] = ref.size() >= n ? static_cast<long>(ref.size() - n + 1) : 0;
    stats.matched[n - 1] = matched;
  }
  return stats;
}

ChrfStatistics BestReferenceStatistics(std::string_view hypothesis,
                                       const std::vector<std::string>& references) {
  ChrfStatistics best;
  // Starting below any possible score makes the first reference win even at 0, and the strict >
  // keeps the earliest of equal scores.
  double bestScore = -1.0;
  for (const auto& reference : references) {
    const ChrfStatistics stats = SentenceChrfStatistics(hypothesis, reference);
    const double score = ChrfScore(stats);
    if (score > bestScore) {
      bestScore = score;
      best = stats;
    }
  }
  return best;
}

double ChrfScore(const ChrfStatistics& statistics) {
  double precision = 0.0;
  double recall = 0.0;
  int orders = 0;
  for (size_t n = 0; n < kChrfOrder; ++n) {
    const long hyp = statistics.hypothesis[n];
    const long ref = statistics.reference[n];
    // Orders missing on either side are left out of the average: a three-character hypothesis
    // averages orders 1 to 3 only.
    if (hyp > 0 && ref > 0) {
      precision += static_cast<double>(statistics.matched[n]) / static_cast<double>(hyp);
      recall += static_cast<double>(statistics.matched[n]) / static_cast<double>(ref);
      ++orders;
    }
  }
  if (orders == 0) return 0.0;
  precision /= orders;
  recall /= orders;
  if (precision + recall <= 0.0) return 0.0;
  // With beta 2, precision 0.5 and recall 0.8 give (1 + 4) * 0.5 * 0.8 / (4 * 0.5 + 0.8) = 2.0 /
  // 2.8 ≈ 0.714.
  const double factor = kChrfBeta * kChrfBeta;
  return (1.0 + factor) * precision * recall / (factor * precision + recall);
}

}  // namespace kotobi

/*
 * Sorts statistics into fixed bins that widen as values grow, and reads a cumulative curve back
 * from the counts. BinOf and UpperEdge are two halves of one layout, so a boundary changed in one
 * must change in the other. Add and Merge fill the counts, and BuildFdsCurve only reads them.
 */
#include "analysis/evaluation/FdsHistogram.h"

#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLogScaleStart = 3.045714;  // log10 of 1111
constexpr double kLargestLogged = 10857104051332.0;

}  // namespace

int FdsHistogram::BinOf(double x) {
  // Each offset makes a segment start where the one before ends: 1.0 gives 900 + 100 = 1000, and
  // 11.0 gives 1890 + 110 = 2000. The limits keep rounding from pushing a value into the next
  // segment.
  if (x < 1.0) return std::clamp(static_cast<int>(1000.0 * x), 0, 999);
  if (x < 11.0) return std::min(900 + static_cast<int>(100.0 * x), 1999);
  if (x < 111.0) return std::min(1890 + static_cast<int>(10.0 * x), 2999);
  if (x < 1111.0) return std::min(2889 + static_cast<int>(x), 3999);
  if (x <= kLargestLogged)
    return std::clamp(4000 + static_cast<int>(100.0 * (std::log10(x) - kLogScaleStart)), 4000, 4999);
  return kBinCount - 1;
}

double FdsHistogram::UpperEdge(int k) {
  if (k < 1000) return (k + 1) * 0.001;
  if (k < 2000) return (k - 999) * 0.01 + 1.0;
  if (k < 3000) return (k - 1999) * 0.1 + 11.0;
  if (k < 4000) return (k - 2999) + 111.0;
  if (k < 5000) return std::pow(10.0, (k - 3999) / 100.0 + kLogScaleStart);
  return kMissingValue;
}

std::uint32_t FdsHistogram::Add(double x) {
  const int bin = BinOf(x);
  ++bins[static_cast<std::size_t>(bin)];
  if (x < min) min = x;
  if (x > max) {
    max = x;
    maxBin = bin;
  }
  if (!IsMissing(x)) sum += x;
  return ++count;
}

void FdsHistogram::Merge(const FdsHistogram& other) {
  count += other.count;
  sum += other.sum;
  min = std::min(min, other.min);
  max = std::max(max, other.max);
  maxBin = std::max(maxBin, other.maxBin);
  // A larger value never gets a lower bin, so other's bins above its maxBin are empty and need no
  // visit.
  for (int k = 0; k <= other.maxBin; ++k) bins[static_cast<std::size_t>(k)] += other.bins[static_cast<std::size_t>(k)];
}

void BuildFdsCurve(const FdsHistogram& h, int bins, std::vector<double>& levels, std::vector<double>& fractions,
                   std::pair<double, double>& range) {
  if (bins < 10 || bins > 1000) bins = GetMathPrefs().GetInt(OoMathPrefs::kFDSBins);
  levels.clear();
  fractions.clear();
  range = {h.min, h.max};
  levels.push_back(h.min);
  fractions.push_back(0.0);
  if (IsNearlyEqual(h.min, h.max, 3e-12, true)) {
    levels.push_back(h.max);
    fractions.push_back(1.0);
    return;
  }
  const double width = (h.max - h.min) / bins;
  const double total = h.count;
  double running = 0.0;
  int k = 0;
  for (int j = 1; j <= bins; ++j) {
    const bool last = j == bins;
    const double level = last ? h.max : h.min + j * width;
    // k carries over between levels, so a bin is added once. With min 0.2005, max 0.7005 and 10
    // steps, the first level 0.2505 takes bins up to 249 (edge 0.250); a value of 0.2502 sits in
    // bin 250 and waits for the second level. The last level takes all the rest, including the
    // open bin.
    for (; k < FdsHistogram::kBinCount && (last || FdsHistogram::UpperEdge(k) <= level); ++k)
      running += h.bins[static_cast<std::size_t>(k)];
    levels.push_back(level);
    fractions.push_back(total > 0.0 ? running / total : 0.0);
  }
}

#pragma once
// FdsHistogram: the distribution of a standard-error statistic over random
// points of the design region, kept in 5001 fixed bins so that no point is
// ever stored. The bins are 0.001 wide below 1, 0.01 wide up to 11, 0.1 up to
// 111, 1 up to 1111, then 0.01 wide in log10 up to about 1.09e13; bin 5000
// holds everything above.
//
// BuildFdsCurve reads the cumulative curve (the fraction of the region where
// the statistic is at or below a level) off a histogram.
#include "foundation/values/MissingValues.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

struct FdsHistogram {
  static constexpr int kBinCount = 5001;

  // The bin of a value (0 or more).
  static int BinOf(double x);
  // The upper edge of bin k; the missing marker for the open last bin.
  static double UpperEdge(int bin);

  // Counts the value in its bin and in the totals; the new count. The
  // missing marker is counted but not summed.
  std::uint32_t Add(double x);
  // Adds other's counts (its bins up to its largest used one) and totals.
  void Merge(const FdsHistogram& other);

  std::array<std::uint32_t, kBinCount> bins{};
  std::uint32_t count = 0;
  double sum = 0.0;
  std::int32_t maxBin = 0;
  double min = kMissingValue;
  double max = 0.0;
};

// The cumulative curve of the histogram with the given number of steps (a
// count outside 10..1000 takes the math preference FDSBins): it starts at
// (min, 0); equal min and max end it at (max, 1); otherwise level j of bins is
// min + j (max - min) / bins and its fraction the share of values in the bins
// whose upper edge is at most that level (all of them at the last level,
// written as max). range receives (min, max).
void BuildFdsCurve(const FdsHistogram& histogram, int bins, std::vector<double>& levels, std::vector<double>& fractions,
                   std::pair<double, double>& range);

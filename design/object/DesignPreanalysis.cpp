// The per-response preanalysis: which runs an analysis uses, which it sets
// aside as ignored or verification runs, its centre points and response
// range; and what the design computes from such a record (response and
// factor values of the used runs, the factor matrix, the block sum of
// squares, pure error and run counts per level).
#include "design/object/OoDesign.h"

#include "factors/FactorValueMatrix.h"
#include "foundation/OoCombinationIterator.h"
#include "foundation/StringUtils.h"
#include "model/OoAnalysisTraits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace {

// Combinations of categoric levels are multiplied while below this count and
// tracked per combination up to it.
constexpr int kCombinationLimit = 128;
// A factor value this close to 0 counts as 0.
constexpr double kZeroValue = 3e-4;
// Replicated points match within this relative tolerance.
constexpr double kSamePointTolerance = 0.0003;

double StoredValue(const OoFloatArray& column, std::size_t run) {
  return run < column.size() ? column[run] : kMissingValue;
}

// The value truncated toward zero is odd.
bool IsOddWhole(double v) { return std::fmod(std::trunc(v), 2.0) != 0.0; }

// Truncation to an int level index; values outside the ints give -1, which
// names no level.
int TruncatedLevel(double v) {
  if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0)) return -1;
  return static_cast<int>(v);
}

// The point code after reading one non-categoric value.
std::int32_t FoldPointCode(std::int32_t code, double v) {
  if (IsOddWhole(v)) {
    // Arithmetic shift right, then the top bit set.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(code >> 1) | 0x80000000u);
  }
  if (v > 0.0) return static_cast<std::int32_t>(2u * static_cast<std::uint32_t>(code) + 1u);
  return code;
}

// A factor varies when it is neither held constant nor limited to a single
// value (its range collapsed: the heldConstant flag, which IsHeldConstant
// includes).
bool Varies(const OoFactor& f) { return !f.IsHeldConstant(); }

}  // namespace

// ====================================================================== records

OoPreanalysis* OoDesign::GetPreanalysis(int id) const {
  if (id < 0) return designPreanalysis.get();
  const int i = GetResponseIndex(id);
  if (i < 0 || !preanalyses || static_cast<std::size_t>(i) >= preanalyses->size()) return nullptr;
  return &(*preanalyses)[static_cast<std::size_t>(i)];
}

void OoDesign::PrepareAnalysis(int id, const OoSortableArray<bool>* consideredFactors) {
  OoPreanalysis* record = GetPreanalysis(id);
  if (record != nullptr) FillPreanalysis(*record, id, consideredFactors);
}

bool OoDesign::IsFactorialAnalysis(int id) const {
  if (id < 0) {
    if (traits) return traits->IsFactorial();
    return studyType == kStudyFactorial || studyType == 1;
  }
  const OoAnalysisTraits* own = GetResponseById(id)->GetAnalysisTraits();
  return own != nullptr && own->IsFactorial();
}

void OoDesign::FillPreanalysis(OoPreanalysis& record, int id, const OoSortableArray<bool>* consideredFactors) {
  const std::size_t runTotal = runs.size();
  const std::size_t factorTotal = factors.size();

  // 1. The record starts afresh.
  record.responseId = id < 0 ? -1 : id;
  record.usedRunCount = 0;
  record.groupCount = 0;
  record.centerPointCount = 0;
  record.studyType = studyType;
  record.randomizationKind = randomizationKind;
  record.pointCodes.assign(runTotal, 0);
  record.combinationCount = 1;

  // 2. Skipped and considered factors; the combination count.
  std::vector<bool> skipped(factorTotal, false), considered(factorTotal, false);
  int consideredCount = 0;
  int categoricCount = 0;
  std::vector<int> categoricFactors;
  for (std::size_t i = 0; i < factorTotal; ++i) {
    const OoFactor& f = *factors[i];
    skipped[i] = f.IsHeldConstant() && !f.heldConstant;
    considered[i] = consideredFactors == nullptr || (i < consideredFactors->size() && (*consideredFactors)[i]);
    if (!considered[i]) continue;
    ++consideredCount;
    if (f.IsCategoric()) {
      ++categoricCount;
      categoricFactors.push_back(static_cast<int>(i));
      if (record.combinationCount < kCombinationLimit) {
        const std::int64_t product = static_cast<std::int64_t>(record.combinationCount) * f.GetLevelCount();
        record.combinationCount = static_cast<std::int32_t>(std::min<std::int64_t>(product, INT_MAX));
      }
    }
  }

  // 3. Combinations tracked and the centre-point masks.
  const bool allCategoric = consideredCount > 0 && categoricCount == consideredCount;
  record.combinationsTracked = !allCategoric && record.combinationCount <= kCombinationLimit;
  const int maskCount = record.combinationsTracked ? std::max(record.combinationCount, 1) : 1;
  record.centerPointMasks.assign(static_cast<std::size_t>(maskCount), OoSortableArray<bool>());
  for (auto& mask : record.centerPointMasks) mask.assign(runTotal, false);

  // 4. The level combinations, first factor fastest.
  std::vector<std::vector<int>> combinations;
  if (!allCategoric && record.combinationsTracked && categoricCount > 0) {
    OoZRArray<int> radices;
    for (int i : categoricFactors) radices.push_back(factors[static_cast<std::size_t>(i)]->GetLevelCount());
    OoCombinationIterator odometer(radices);
    for (int k = 0; k < record.combinationCount; ++k) {
      combinations.emplace_back(odometer.GetCounters().begin(), odometer.GetCounters().end());
      if (!odometer.Next()) break;
    }
  }

  // 5. The response and whether the analysis is factorial.
  const OoResponse* response = id >= 0 ? GetResponseById(id) : nullptr;
  const bool factorial = IsFactorialAnalysis(id);

  // 6. The run lists start empty; the largest group in use.
  record.ignoredRuns.clear();
  record.verificationRuns.clear();
  const int maxGroup = GetMaxGroup();

  // 7. Every run in run-array order.
  const bool readAll = consideredFactors == nullptr || consideredCount == 0;
  std::vector<int> levels;
  for (std::size_t r = 0; r < runTotal; ++r) {
    OoDesignPointInfo& run = runs[r];
    std::int32_t code = 0;
    bool excluded = false;
    bool centreCandidate = factorial;
    int nonCategoricRead = 0;
    levels.clear();

    if (IsMissing(StoredValue(blockFactor->RunValues(), r))) {
      run.rowStatus = kRowIgnored;
      excluded = true;
    }
    if (!groupsSwitchedOff && (run.group > maxGroup || run.group < 0)) run.rowStatus = kRowIgnored;

    for (std::size_t i = 0; i < factorTotal && !excluded; ++i) {
      if (skipped[i] || !(readAll || considered[i])) continue;
      const OoFactor& f = *factors[i];
      double v = StoredValue(f.RunValues(), r);
      if (IsMissing(v)) {
        run.rowStatus = kRowIgnored;
        excluded = true;
        break;
      }
      if (std::fabs(v) < kZeroValue) v = 0.0;
      if (f.IsCategoric()) {
        if (categoricCount > 0) levels.push_back(TruncatedLevel(v));
        continue;
      }
      code = FoldPointCode(code, v);
      ++nonCategoricRead;
      if (code != 0 || v != 0.0) centreCandidate = false;
    }
    const bool centre = factorial && centreCandidate && nonCategoricRead > 0;

    if (!excluded && response != nullptr && IsMissing(StoredValue(response->RunValues(), r))) excluded = true;

    if (excluded) {
      record.pointCodes[r] = -1;
      continue;
    }
    if (run.rowStatus == kRowIgnored || (response != nullptr && response->IsRunIgnored(static_cast<int>(r)))) {
      record.ignoredRuns.push_back(static_cast<int>(r));
      record.pointCodes[r] = -1;
      continue;
    }
    if (run.rowStatus == kRowVerification) {
      record.verificationRuns.push_back(static_cast<int>(r));
      record.pointCodes[r] = -1;
      continue;
    }
    record.pointCodes[r] = code == -1 ? 1 : code;
    ++record.usedRunCount;
    if (!centre) continue;
    if (categoricCount == 0 || !record.combinationsTracked) {
      record.centerPointMasks[0][r] = true;
    } else {
      for (std::size_t k = 0; k < combinations.size(); ++k) {
        if (combinations[k] == levels) {
          record.centerPointMasks[k][r] = true;
          break;
        }
      }
    }
  }

  // 8. The used runs, the centre-point counts and the response range.
  record.usedRuns.clear();
  record.usedRunOrders.clear();
  std::vector<int> maskCounts(record.centerPointMasks.size(), 0);
  double lowest = kMissingValue, highest = kMissingValue;
  for (std::size_t r = 0; r < runTotal; ++r) {
    if (record.pointCodes[r] == -1) continue;
    record.usedRuns.push_back(static_cast<int>(r));
    record.usedRunOrders.push_back(runs[r].runOrder);
    for (std::size_t k = 0; k < record.centerPointMasks.size(); ++k) {
      if (record.centerPointMasks[k][r]) {
        ++record.centerPointCount;
        ++maskCounts[k];
        break;
      }
    }
    if (response != nullptr) {
      const double y = StoredValue(response->RunValues(), r);
      if (IsMissing(lowest) || y < lowest) lowest = y;
      if (IsMissing(highest) || y > highest) highest = y;
    }
  }

  // 9. Masks without a centre point go, when there is more than one.
  if (record.centerPointMasks.size() > 1) {
    for (std::size_t k = record.centerPointMasks.size(); k-- > 0;)
      if (maskCounts[k] == 0) record.centerPointMasks.erase(record.centerPointMasks.begin() + static_cast<std::ptrdiff_t>(k));
  }

  // 10. Response range and group count.
  if (response == nullptr) {
    record.responseMinimum = 0.0;
    record.responseMaximum = 1.0;
    return;
  }
  record.responseMinimum = lowest;
  record.responseMaximum = highest;
  // The groups of this record's used runs (the record may be an analysis's
  // own copy rather than the design's list entry).
  std::set<int> groups;
  for (int row : record.usedRuns) groups.insert(groupsSwitchedOff ? 0 : runs[static_cast<std::size_t>(row)].group);
  record.groupCount = std::max(1, static_cast<int>(groups.size()));
}

// ====================================================================== derived values

bool OoDesign::IsAnalysisEmpty(int id) const {
  const bool anyVaries = std::any_of(factors.begin(), factors.end(), [](const auto& f) { return Varies(*f); });
  if (!anyVaries) return true;
  if (id < 0 || GetResponseIndex(id) < 0) return false;
  const OoAnalysisTraits* own = GetResponseById(id)->GetAnalysisTraits();
  return own != nullptr && own->GetFactorCount(false) == 0;
}

OoIndex OoDesign::GetIgnoredRunOrders(const OoPreanalysis& record) const {
  OoIndex orders;
  for (int r : record.ignoredRuns) orders.push_back(GetRunOrder(r));
  return orders;
}

OoIndex OoDesign::GetVerificationRunOrders(const OoPreanalysis& record) const {
  OoIndex orders;
  for (int r : record.verificationRuns) orders.push_back(GetRunOrder(r));
  return orders;
}

void OoDesign::GetResponseValues(OoFloatArray& out, int id, const OoPreanalysis& record) const {
  const OoResponse* response = GetResponseById(id);
  out.assign(record.usedRuns.size(), kMissingValue);
  for (std::size_t j = 0; j < record.usedRuns.size(); ++j)
    out[j] = StoredValue(response->RunValues(), static_cast<std::size_t>(record.usedRuns[j]));
  if (response->GetTransform().kind != kTransformNone) response->GetTransform().TransformArray(out);
}

void OoDesign::GetUsedResponseValuesRaw(std::vector<double>& out, int id) const {
  out.clear();
  const OoPreanalysis* record = GetPreanalysis(id);
  if (record == nullptr) return;
  const OoResponse* response = GetResponseById(id);
  out.reserve(record->usedRuns.size());
  for (int r : record->usedRuns) out.push_back(StoredValue(response->RunValues(), static_cast<std::size_t>(r)));
}

void OoDesign::GetUsedFactorValues(int factor, OoFloatArray& out) const {
  const OoPreanalysis& record = *designPreanalysis;
  const OoFactor& f = *GetFactor(factor);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(record.usedRunCount, 0)), record.usedRuns.size());
  out.assign(n, kMissingValue);
  for (std::size_t j = 0; j < n; ++j) out[j] = StoredValue(f.RunValues(), static_cast<std::size_t>(record.usedRuns[j]));
}

void OoDesign::GetFactorMatrix(OoMatrix& out, const OoPreanalysis& record, bool inRunOrder) const {
  if (factors.empty()) {
    out = OoMatrix(record.usedRuns.size(), 0);
    return;
  }
  out = BuildFactorValueMatrix(factors, &record, inRunOrder, false);
}

bool OoDesign::ComputeBlockSS(const OoPreanalysis& record, double& sumOfSquares, int& degreesOfFreedom,
                              const OoFloatArray& y, OoStringArray& blockNames,
                              OoSortableArray<std::int16_t>& runsPerBlock) const {
  sumOfSquares = 0.0;
  degreesOfFreedom = 0;
  const int blocks = blockFactor->GetDegreesOfFreedom() + 1;
  const std::size_t n = record.usedRuns.size();
  if (blocks <= 1 || n == 0) return false;
  // Values that do not cover every used run cannot be split by block.
  const bool withValues = !y.empty() && y.size() >= n;

  double mean = 0.0, total = 0.0;
  if (withValues) {
    for (std::size_t j = 0; j < n; ++j) mean += y[j];
    mean /= static_cast<double>(n);
    for (std::size_t j = 0; j < n; ++j) total += (y[j] - mean) * (y[j] - mean);
  }

  blockNames.clear();
  for (int b = 0; b < blocks; ++b) blockNames.push_back(blockFactor->GetLevelName(b));
  runsPerBlock.assign(static_cast<std::size_t>(blocks), 0);
  std::vector<int> counts(static_cast<std::size_t>(blocks), 0);
  std::vector<double> sums(static_cast<std::size_t>(blocks), 0.0);
  std::vector<int> blockOf(n, -1);
  for (std::size_t j = 0; j < n; ++j) {
    const int b = TruncatedLevel(StoredValue(blockFactor->RunValues(), static_cast<std::size_t>(record.usedRuns[j])));
    // A block value that names no block (from a file) is left out.
    if (b < 0 || b >= blocks) continue;
    blockOf[j] = b;
    ++counts[static_cast<std::size_t>(b)];
    if (runsPerBlock[static_cast<std::size_t>(b)] < std::numeric_limits<std::int16_t>::max())
      ++runsPerBlock[static_cast<std::size_t>(b)];
    if (withValues) sums[static_cast<std::size_t>(b)] += y[j];
  }
  int blocksWithRuns = 0;
  for (int b = 0; b < blocks; ++b) {
    if (counts[static_cast<std::size_t>(b)] == 0) continue;
    ++blocksWithRuns;
    sums[static_cast<std::size_t>(b)] /= counts[static_cast<std::size_t>(b)];
  }
  if (withValues) {
    double within = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
      if (blockOf[j] < 0) continue;
      const double d = y[j] - sums[static_cast<std::size_t>(blockOf[j])];
      within += d * d;
    }
    sumOfSquares = total - within;
  }
  degreesOfFreedom = blocksWithRuns - 1;
  return degreesOfFreedom != 0;
}

bool OoDesign::ComputePureError(PureError& out, const OoPreanalysis& record, const OoFloatArray& y) const {
  out = PureError();
  const std::size_t n = record.usedRuns.size();
  if (n == 0 || factors.empty()) return false;
  const bool withValues = !y.empty() && y.size() >= n;

  std::vector<std::size_t> varying;
  for (std::size_t i = 0; i < factors.size(); ++i)
    if (Varies(*factors[i])) varying.push_back(i);
  const bool withBlocks = blockFactor->GetDegreesOfFreedom() >= 1;
  auto value = [&](std::size_t factor, std::size_t j) {
    return StoredValue(factors[factor]->RunValues(), static_cast<std::size_t>(record.usedRuns[j]));
  };
  auto blockValue = [&](std::size_t j) {
    return StoredValue(blockFactor->RunValues(), static_cast<std::size_t>(record.usedRuns[j]));
  };

  // Positions in used order, sorted by block, then factor 0, factor 1, ...
  std::vector<std::size_t> order(n);
  for (std::size_t j = 0; j < n; ++j) order[j] = j;
  for (std::size_t k = varying.size(); k-- > 0;) {
    const std::size_t factor = varying[k];
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return value(factor, a) < value(factor, b); });
  }
  if (withBlocks)
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return blockValue(a) < blockValue(b); });

  std::size_t start = order[0];
  double count = 1.0;
  double mean = withValues ? y[start] : 0.0;
  for (std::size_t p = 1; p < n; ++p) {
    const std::size_t t = order[p];
    bool same = !withBlocks || blockValue(t) == blockValue(start);
    for (std::size_t k = 0; k < varying.size() && same; ++k)
      same = IsNearlyEqual(value(varying[k], t), value(varying[k], start), kSamePointTolerance, true,
                           kNearlyEqualFloor);
    if (!same) {
      start = t;
      count = 1.0;
      mean = withValues ? y[t] : 0.0;
      continue;
    }
    ++out.degreesOfFreedom;
    if (withValues) {
      const double d = y[t] - mean;
      out.sumOfSquares += d * d * count / (count + 1.0);
      count += 1.0;
      mean += d / count;
    }
  }
  return out.degreesOfFreedom > 0;
}

void OoDesign::CountRunsPerLevel(int id, OoSortableArray<std::int16_t>& counts) const {
  const OoPreanalysis* record = GetPreanalysis(id);
  if (record == nullptr) return;
  int varyingCount = 0;
  const OoFactor* first = nullptr;
  for (const auto& f : factors) {
    if (!Varies(*f)) continue;
    if (first == nullptr) first = f.get();
    ++varyingCount;
  }
  if (!IsFactorialAnalysis(id) || varyingCount != 1 || !first->IsCategoric()) return;
  const int levelCount = first->GetDegreesOfFreedom() + 1;
  counts.assign(static_cast<std::size_t>(std::max(levelCount, 0)), 0);
  for (int r : record->usedRuns) {
    const int k = TruncatedLevel(StoredValue(first->RunValues(), static_cast<std::size_t>(r)));
    // A value that names no level (from a file) is not counted.
    if (k < 0 || k >= levelCount) continue;
    if (counts[static_cast<std::size_t>(k)] < std::numeric_limits<std::int16_t>::max()) ++counts[static_cast<std::size_t>(k)];
  }
}

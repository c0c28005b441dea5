// The per-response preanalysis: which runs an analysis uses, which it sets
// aside as ignored or verification runs, its centre points and response
// range; and what the design computes from such a record (response and
// factor values of the used runs, the factor matrix, the block sum of
// squares, pure error and run counts per level).
#include "design/object/OoDesign.h"

#include "factors/factor/FactorValueMatrix.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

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

bool IsFactorialResponse(const OoResponse& response) {
  const OoAnalysisTraits* own = response.GetAnalysisTraits();
  return own != nullptr && own->IsFactorial();
}

// Fills one preanalysis record from the design's runs.
class PreanalysisFill {
 public:
  // The record starts afresh.
  // The response is the one the id names (null for the design level).
  PreanalysisFill(OoDesign& design, OoPreanalysis& record, int id, const OoResponse* response)
      : design_(design),
        record_(record),
        runTotal_(design.GetRuns().size()),
        factorTotal_(design.factors.size()),
        response_(response),
        factorial_(response != nullptr ? IsFactorialResponse(*response) : design.IsFactorialAnalysis(id)) {
    record.responseId = id < 0 ? -1 : id;
    record.usedRunCount = 0;
    record.groupCount = 0;
    record.centerPointCount = 0;
    record.studyType = design.studyType;
    record.randomizationKind = design.randomizationKind;
    record.pointCodes.assign(runTotal_, 0);
    record.combinationCount = 1;
  }

  // Skipped and considered factors; the combination count.
  void SelectFactors(const OoSortableArray<bool>* consideredFactors) {
    skipped_.assign(factorTotal_, false);
    considered_.assign(factorTotal_, false);
    for (std::size_t i = 0; i < factorTotal_; ++i) {
      const OoFactor& f = *design_.factors[i];
      skipped_[i] = f.IsHeldConstant() && !f.heldConstant;
      considered_[i] = consideredFactors == nullptr || (i < consideredFactors->size() && (*consideredFactors)[i]);
      if (!considered_[i]) continue;
      ++consideredCount_;
      if (f.IsCategoric()) {
        ++categoricCount_;
        categoricFactors_.push_back(static_cast<int>(i));
        if (record_.combinationCount < kCombinationLimit) {
          const std::int64_t product = static_cast<std::int64_t>(record_.combinationCount) * f.GetLevelCount();
          record_.combinationCount = static_cast<std::int32_t>(std::min<std::int64_t>(product, INT_MAX));
        }
      }
    }
    readAll_ = consideredFactors == nullptr || consideredCount_ == 0;
  }

  // Whether combinations are tracked. One mask is made at once where there is
  // only one; tracked combinations get theirs as their first centre point is
  // filed, and the combinations are listed for the first centre point.
  void PrepareCentrePointMasks() {
    const bool allCategoric = consideredCount_ > 0 && categoricCount_ == consideredCount_;
    record_.combinationsTracked = !allCategoric && record_.combinationCount <= kCombinationLimit;
    singleMask_ = !record_.combinationsTracked || record_.combinationCount <= 1;
    if (singleMask_) {
      record_.centerPointMasks.resize(1);
      record_.centerPointMasks[0].assign(runTotal_, false);
    } else {
      record_.centerPointMasks.clear();
    }
  }

  // The level combinations, first factor fastest.
  void ListCombinations() {
    combinationsListed_ = true;
    OoZRArray<int> radices;
    for (int i : categoricFactors_) radices.push_back(design_.factors[static_cast<std::size_t>(i)]->GetLevelCount());
    OoCombinationIterator odometer(radices);
    for (int k = 0; k < record_.combinationCount; ++k) {
      combinations_.insert(combinations_.end(), odometer.GetCounters().begin(), odometer.GetCounters().end());
      ++combinationTotal_;
      if (!odometer.Next()) break;
    }
  }

  // Every run in run-array order: excluded, ignored, verification or used,
  // and a used run's point code and centre-point mask.
  void ClassifyRuns() {
    record_.ignoredRuns.clear();
    record_.verificationRuns.clear();
    const int maxGroup = design_.GetMaxGroup();
    for (std::size_t r = 0; r < runTotal_; ++r) {
      OoDesignPointInfo& run = design_.GetRuns()[r];
      if (!design_.groupsSwitchedOff && (run.group > maxGroup || run.group < 0)) run.rowStatus = kRowIgnored;
      const RunPoint point = ReadRunPoint(run, r);
      FileRun(run, r, point);
    }
  }

  // The used runs, the centre-point counts, the masks that kept a centre
  // point, the response range and the group count.
  void CollectUsedRuns() {
    MakeTrackedMasks();
    record_.usedRuns.clear();
    record_.usedRunOrders.clear();
    std::vector<int> maskCounts(record_.centerPointMasks.size(), 0);
    double lowest = kMissingValue, highest = kMissingValue;
    for (std::size_t r = 0; r < runTotal_; ++r) {
      if (record_.pointCodes[r] == -1) continue;
      record_.usedRuns.push_back(static_cast<int>(r));
      record_.usedRunOrders.push_back(design_.GetRuns()[r].runOrder);
      for (std::size_t k = 0; k < record_.centerPointMasks.size(); ++k) {
        if (record_.centerPointMasks[k][r]) {
          ++record_.centerPointCount;
          ++maskCounts[k];
          break;
        }
      }
      if (response_ != nullptr) {
        const double y = StoredValue(response_->RunValues(), r);
        if (IsMissing(lowest) || y < lowest) lowest = y;
        if (IsMissing(highest) || y > highest) highest = y;
      }
    }
    DropEmptyMasks(maskCounts);
    SetResponseRangeAndGroups(lowest, highest);
  }

 private:
  // What one run's factor values say.
  struct RunPoint {
    std::int32_t code = 0;
    bool excluded = false;
    bool centre = false;
    std::vector<int> levels;
  };

  // A missing block, factor or response value excludes the run (a missing
  // factor or block value also marks it ignored).
  RunPoint ReadRunPoint(OoDesignPointInfo& run, std::size_t r) const {
    RunPoint point;
    bool centreCandidate = factorial_;
    int nonCategoricRead = 0;
    if (IsMissing(StoredValue(design_.blockFactor->RunValues(), r))) {
      run.rowStatus = kRowIgnored;
      point.excluded = true;
    }
    for (std::size_t i = 0; i < factorTotal_ && !point.excluded; ++i) {
      if (skipped_[i] || !(readAll_ || considered_[i])) continue;
      const OoFactor& f = *design_.factors[i];
      double v = StoredValue(f.RunValues(), r);
      if (IsMissing(v)) {
        run.rowStatus = kRowIgnored;
        point.excluded = true;
        break;
      }
      if (std::fabs(v) < kZeroValue) v = 0.0;
      if (f.IsCategoric()) {
        if (categoricCount_ > 0) point.levels.push_back(TruncatedLevel(v));
        continue;
      }
      point.code = FoldPointCode(point.code, v);
      ++nonCategoricRead;
      if (point.code != 0 || v != 0.0) centreCandidate = false;
    }
    point.centre = factorial_ && centreCandidate && nonCategoricRead > 0;
    if (!point.excluded && response_ != nullptr && IsMissing(StoredValue(response_->RunValues(), r)))
      point.excluded = true;
    return point;
  }

  void FileRun(const OoDesignPointInfo& run, std::size_t r, const RunPoint& point) {
    if (point.excluded) {
      record_.pointCodes[r] = -1;
      return;
    }
    if (run.rowStatus == kRowIgnored || (response_ != nullptr && response_->IsRunIgnored(static_cast<int>(r)))) {
      record_.ignoredRuns.push_back(static_cast<int>(r));
      record_.pointCodes[r] = -1;
      return;
    }
    if (run.rowStatus == kRowVerification) {
      record_.verificationRuns.push_back(static_cast<int>(r));
      record_.pointCodes[r] = -1;
      return;
    }
    record_.pointCodes[r] = point.code == -1 ? 1 : point.code;
    ++record_.usedRunCount;
    if (!point.centre) return;
    if (categoricCount_ == 0 || !record_.combinationsTracked) {
      record_.centerPointMasks[0][r] = true;
      return;
    }
    const std::size_t k = MatchingCombination(point.levels);
    if (k >= combinationTotal_) return;
    if (singleMask_)
      record_.centerPointMasks[0][r] = true;
    else
      centreHits_.emplace_back(k, r);
  }

  // The position of the combination the levels name; combinationTotal_ when
  // none does.
  std::size_t MatchingCombination(const std::vector<int>& levels) {
    if (!combinationsListed_) ListCombinations();
    const std::size_t width = categoricFactors_.size();
    if (levels.size() != width) return combinationTotal_;
    for (std::size_t k = 0; k < combinationTotal_; ++k) {
      const auto first = combinations_.begin() + static_cast<std::ptrdiff_t>(k * width);
      if (std::equal(levels.begin(), levels.end(), first)) return k;
    }
    return combinationTotal_;
  }

  // One mask for each tracked combination that holds a centre point, in the
  // combinations' order.
  void MakeTrackedMasks() {
    if (singleMask_ || centreHits_.empty()) return;
    std::stable_sort(centreHits_.begin(), centreHits_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto& masks = record_.centerPointMasks;
    std::size_t last = combinationTotal_;
    for (const auto& [k, r] : centreHits_) {
      if (k != last) masks.emplace_back(runTotal_, false);
      last = k;
      masks.back()[r] = true;
    }
  }

  // Masks without a centre point go, when there is more than one.
  void DropEmptyMasks(const std::vector<int>& maskCounts) {
    auto& masks = record_.centerPointMasks;
    if (masks.size() <= 1) return;
    for (std::size_t k = masks.size(); k-- > 0;)
      if (maskCounts[k] == 0) masks.erase(masks.begin() + static_cast<std::ptrdiff_t>(k));
  }

  void SetResponseRangeAndGroups(double lowest, double highest) {
    if (response_ == nullptr) {
      record_.responseMinimum = 0.0;
      record_.responseMaximum = 1.0;
      return;
    }
    record_.responseMinimum = lowest;
    record_.responseMaximum = highest;
    // The groups of this record's used runs (the record may be an analysis's
    // own copy rather than the design's list entry).
    std::set<int> groups;
    for (int row : record_.usedRuns) groups.insert(design_.groupsSwitchedOff ? 0 : design_.GetRun(row).group);
    record_.groupCount = std::max(1, static_cast<int>(groups.size()));
  }

  OoDesign& design_;
  OoPreanalysis& record_;
  const std::size_t runTotal_;
  const std::size_t factorTotal_;
  const OoResponse* const response_;
  const bool factorial_;
  std::vector<bool> skipped_;
  std::vector<bool> considered_;
  int consideredCount_ = 0;
  int categoricCount_ = 0;
  std::vector<int> categoricFactors_;
  bool readAll_ = true;
  // The tracked combinations' levels, one row of categoricFactors_.size()
  // after another.
  std::vector<int> combinations_;
  std::size_t combinationTotal_ = 0;
  bool combinationsListed_ = false;
  bool singleMask_ = true;
  // The combination and run of every centre point filed while the masks are
  // still to be made.
  std::vector<std::pair<std::size_t, std::size_t>> centreHits_;
};

// The record's factors, centre-point masks, run classes and used runs.
void FillRecord(PreanalysisFill& fill, const OoSortableArray<bool>* consideredFactors) {
  fill.SelectFactors(consideredFactors);
  fill.PrepareCentrePointMasks();
  fill.ClassifyRuns();
  fill.CollectUsedRuns();
}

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

void OoDesign::PrepareAllAnalyses() {
  PrepareAnalysis(-1);
  // Each id is looked up once for the pass. A repeated id (a damaged file)
  // prepares the record of its first response each time, as a lookup by the
  // id does.
  std::unordered_map<int, std::size_t> firstWithId;
  firstWithId.reserve(responses.size());
  for (std::size_t k = 0; k < responses.size(); ++k) {
    const int id = responses[k]->index;
    if (id < 0) {
      PrepareAnalysis(id);
      continue;
    }
    const std::size_t first = firstWithId.try_emplace(id, k).first->second;
    if (!preanalyses || first >= preanalyses->size()) continue;
    PreanalysisFill fill(*this, (*preanalyses)[first], id, responses[first].get());
    FillRecord(fill, nullptr);
  }
}

bool OoDesign::IsFactorialAnalysis(int id) const {
  if (id < 0) {
    if (traits) return traits->IsFactorial();
    return IsFactorialStudyType(studyType);
  }
  const OoAnalysisTraits* own = GetResponseById(id)->GetAnalysisTraits();
  return own != nullptr && own->IsFactorial();
}

void OoDesign::FillPreanalysis(OoPreanalysis& record, int id, const OoSortableArray<bool>* consideredFactors) {
  PreanalysisFill fill(*this, record, id, id >= 0 ? GetResponseById(id) : nullptr);
  FillRecord(fill, consideredFactors);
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

namespace {

// The rows an analysis' diagnostics plot: the used runs, then the verification runs.
std::vector<int> AnalysisRows(const OoPreanalysis& record, bool withVerification) {
  const std::size_t used = std::min(static_cast<std::size_t>(std::max(record.usedRunCount, 0)), record.usedRuns.size());
  std::vector<int> rows(record.usedRuns.begin(), record.usedRuns.begin() + static_cast<std::ptrdiff_t>(used));
  if (withVerification) rows.insert(rows.end(), record.verificationRuns.begin(), record.verificationRuns.end());
  return rows;
}

}  // namespace

void OoDesign::GetAnalysisColumnValues(int factor, int id, bool withVerification, OoFloatArray& out) const {
  out.clear();
  const OoPreanalysis* record = GetPreanalysis(id);
  if (record == nullptr || factor < -1 || factor >= static_cast<int>(factors.size())) return;
  const OoFactor& f = *GetFactor(factor);
  for (int row : AnalysisRows(*record, withVerification)) {
    const double stored = StoredValue(f.RunValues(), static_cast<std::size_t>(row));
    out.push_back(IsMissing(stored) ? kMissingValue : f.DefaultToDisplay(stored));
  }
}

void OoDesign::GetAnalysisRunGroups(int id, bool withVerification, OoFloatArray& out) const {
  out.clear();
  const OoPreanalysis* record = GetPreanalysis(id);
  if (record == nullptr) return;
  for (int row : AnalysisRows(*record, withVerification))
    out.push_back(row >= 0 && row < GetRunCount() ? GetRunGroup(row) : kMissingValue);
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
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return blockValue(a) < blockValue(b); });

  std::size_t start = order[0];
  double count = 1.0;
  double mean = withValues ? y[start] : 0.0;
  for (std::size_t p = 1; p < n; ++p) {
    const std::size_t t = order[p];
    bool same = !withBlocks || blockValue(t) == blockValue(start);
    for (std::size_t k = 0; k < varying.size() && same; ++k)
      same =
          IsNearlyEqual(value(varying[k], t), value(varying[k], start), kSamePointTolerance, true, kNearlyEqualFloor);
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
    if (counts[static_cast<std::size_t>(k)] < std::numeric_limits<std::int16_t>::max())
      ++counts[static_cast<std::size_t>(k)];
  }
}

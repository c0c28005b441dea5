#include "builders/driver/ActualRanges.h"

#include "builders/driver/OoBuildContext.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorLetters.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "optimal/candidates/OoConstraintRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr double kTau = kSqrtNearlyEqualTolerance;
constexpr double kSnapToZero = 3e-12;
constexpr double kCollapseRatio = 0.01;

bool Near(double a, double b) { return IsNearlyEqual(a, b, kTau, true, kNearlyEqualFloor); }

double SnapBelowTau(double x) { return std::fabs(x) < kTau ? 0.0 : x; }

// Tightens the highs, then the lows, of a mixture group to its total; true
// when anything changed.
bool ApplyMixtureTotal(double total, OoFloatArray& lows, OoFloatArray& highs) {
  const std::size_t n = lows.size();
  bool tightened = false;
  for (std::size_t i = 0; i < n; ++i) {
    double others = 0.0;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i) others += lows[j];
    const double candidate = SnapBelowTau(std::min(highs[i], total - others));
    if (!Near(candidate, highs[i])) {
      highs[i] = candidate;
      tightened = true;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    double others = 0.0;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i) others += highs[j];
    const double candidate = SnapBelowTau(std::max(lows[i], total - others));
    if (!Near(candidate, lows[i])) {
      lows[i] = candidate;
      tightened = true;
    }
  }
  return tightened;
}

// The corners of the region the constraints (over the factors from first on)
// cut from the ranges; false, with the message shown, when the search failed.
bool FindRegionCorners(const OoConstraintList& constraints, int first, const OoFloatArray& lows,
                       const OoFloatArray& highs, double total, OoTaskProgress* progress, OoFloatArray& actualLows,
                       OoFloatArray& actualHighs) {
  std::vector<OoConstraint> reduced(constraints.begin(), constraints.end());
  for (int f = first - 1; f >= 0; --f) RemoveFactor(reduced, f, false);

  std::unique_ptr<OoTaskProgressUI> display;
  if (progress == nullptr) {
    display = std::make_unique<OoTaskProgressUI>(0.0, 10000.0, true);
    progress = display.get();
  } else {
    progress->SetRange(0.0, 10000.0);
    progress->EnableCancel(true);
  }
  progress->SetText("Finding actual ranges...\nTo quit, hit Cancel.");
  try {
    OoConstraintRegion region(reduced, lows, highs, total, first, progress);
    actualLows = region.GetLowerCorner();
    actualHighs = region.GetUpperCorner();
  } catch (const std::exception& error) {
    QueueMessage(kMsgTrueRangesNotFound, std::string(error.what()));
    AskQueuedMessage(0);
    return false;
  }
  return true;
}

// Tidies the found ranges (a collapsed range to a point, tiny values to 0);
// when they differ from the typed ones the user is told (a discrete factor's
// change is taken) or asked. True when the found ranges are to be used.
bool AskToUseFoundRanges(const OoFactorTable& table, int first, const OoFloatArray& lows, const OoFloatArray& highs,
                         OoFloatArray& actualLows, OoFloatArray& actualHighs) {
  const std::size_t n = std::min(lows.size(), highs.size());
  bool changed = false;
  bool discreteChange = false;
  for (std::size_t i = 0; i < n && i < actualLows.size() && i < actualHighs.size(); ++i) {
    const double k = lows[i];
    const double l = highs[i];
    double& m = actualLows[i];
    double& h = actualHighs[i];
    if (l - k < kTau) continue;
    if ((h - m) / (l - k) < kCollapseRatio && std::fabs(h - m) < kTau) h = m;
    if (std::fabs(m) < kSnapToZero) m = 0.0;
    if (std::fabs(h) < kSnapToZero) h = 0.0;
    if (!Near(l, h) || !Near(k, m)) {
      changed = true;
      const OoFactorTableEntry& entry = table.GetEntry(table.EntryOfFactor(first + static_cast<int>(i)));
      if (entry.IsNumeric() && entry.IsDiscrete()) discreteChange = true;
    }
  }
  if (!changed) return false;
  const std::string text = FormatAdjustedRanges(actualLows, actualHighs, first);
  if (discreteChange) {
    QueueMessage(kMsgRangesWillBeAdjusted, text);
    AskQueuedMessage(0);
    return true;
  }
  QueueMessage(kMsgRangesCanBeAdjusted, text);
  return AskQueuedMessage(2) != 0;
}

void WriteRangesBack(OoFactorTable& table, int kind, int first, std::size_t n, const OoFloatArray& actualLows,
                     const OoFloatArray& actualHighs) {
  for (std::size_t i = 0; i < n && i < actualLows.size() && i < actualHighs.size(); ++i) {
    OoFactorTableEntry& entry = table.GetEntry(table.EntryOfFactor(first + static_cast<int>(i)));
    entry.SetLow(actualLows[i], true);
    entry.SetHigh(actualHighs[i], true);
  }
  // The group's cached simplex answer was for the old ranges.
  if (IsMixtureType(kind)) table.SetSimplexCurrent(kind - kFactorMixture, false);
}

}  // namespace

std::string FormatAdjustedRanges(const OoFloatArray& lows, const OoFloatArray& highs, int first) {
  std::string text = "\nThe adjusted ranges are:\n";
  const std::size_t n = std::min(lows.size(), highs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string letter = FactorLetterToString(FactorLetterFromIndex(first + static_cast<int>(i)));
    char entry[128];
    std::snprintf(entry, sizeof entry, "%.4g < %s < %.4g", lows[i], letter.c_str(), highs[i]);
    text += entry;
    text += (n >= 8 && i % 2 == 0) ? ",\t" : "\n";
  }
  return text;
}

bool FindActualRanges(OoBuildContext& context, int kind, OoTaskProgress* progress) {
  OoFactorTable* table = context.GetFactorTable();
  if (table == nullptr) return false;
  const int listIndex = OoBuildContext::ConstraintListOfKind(kind);
  const OoConstraintList& constraints = context.GetConstraintsForKind(kind);

  // Searched already for these constraints.
  if (table->AreActualRangesFound(kind) && (constraints.empty() || context.AreRangesSearched(listIndex))) return false;

  // The ranges as typed, tightened to a mixture group's total.
  OoFloatArray lows = table->GetLows(kind);
  OoFloatArray highs = table->GetHighs(kind);
  const int first = table->GetFactorIndexOfRow(0);
  double total = 0.0;
  bool tightened = false;
  if (IsMixtureType(kind)) {
    total = table->GetGroupTotals().at(static_cast<std::size_t>(kind - kFactorMixture));
    tightened = ApplyMixtureTotal(total, lows, highs);
  }

  // The actual ranges start as the (tightened) ones.
  OoFloatArray actualLows = lows;
  OoFloatArray actualHighs = highs;
  bool result = false;
  if (!constraints.empty()) {
    if (!FindRegionCorners(constraints, first, lows, highs, total, progress, actualLows, actualHighs)) return false;
    result = AskToUseFoundRanges(*table, first, lows, highs, actualLows, actualHighs);
  }

  if (tightened || result) {
    if (!result) {
      QueueMessage(kMsgRangesMustBeAdjusted, FormatAdjustedRanges(lows, highs, first));
      AskQueuedMessage(0);
      actualLows = lows;
      actualHighs = highs;
      result = true;
    }
    WriteRangesBack(*table, kind, first, std::min(lows.size(), highs.size()), actualLows, actualHighs);
  }

  table->SetActualRangesFound(kind, true);
  context.SetRangesSearched(listIndex, true);
  return result;
}

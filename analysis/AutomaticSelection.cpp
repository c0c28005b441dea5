#include "analysis/AutomaticSelection.h"

#include "factors/OoStepwiseChoices.h"
#include "foundation/CancelException.h"
#include "foundation/MissingValues.h"
#include "foundation/OoTaskProgress.h"
#include "foundation/StringUtils.h"
#include "preferences/OoMathPrefs.h"

#include <boost/format.hpp>

#include <array>
#include <stdexcept>

namespace {

constexpr int kHighestDegree = 6;

bool IsUnset(double alpha) { return IsNearlyEqual(alpha, kMissingValue, 3e-12); }

}  // namespace

std::pair<double, double> ResolveSelectionAlphas(int method, double alphaIn, double alphaOut) {
  const double preferred = OoMathPrefs::GetAlphaStepwise();
  if (IsUnset(alphaIn))
    alphaIn =
        method == OoStepwiseChoices::kForward || method == OoStepwiseChoices::kStepwise ? preferred : kMissingValue;
  if (IsUnset(alphaOut))
    alphaOut = method == OoStepwiseChoices::kBackward || method == OoStepwiseChoices::kStepwise ||
                       method == OoStepwiseChoices::kAllHierarchical
                   ? preferred
                   : kMissingValue;
  return {alphaIn, alphaOut};
}

std::vector<OoSelectionStep> SelectTermsByDegree(StepwiseTermSelector& selector,
                                                 const std::shared_ptr<OoTaskProgress>& progress,
                                                 const SelectionLogCallback& log) {
  selector.Initialize();
  if (progress != nullptr) {
    progress->SetText("Selecting Terms");
    progress->EnableCancel(true);
    progress->SetRange(1.0, static_cast<double>(selector.GetTermCount()));
  }
  std::array<int, kHighestDegree + 1> counts{};
  int lowest = 0;
  int highest = 0;
  bool any = false;
  for (int d = 0; d <= kHighestDegree; ++d) {
    counts[static_cast<std::size_t>(d)] = selector.CountEligibleTerms(d, true);
    if (counts[static_cast<std::size_t>(d)] == 0) continue;
    if (!any) lowest = d;
    highest = d;
    any = true;
  }

  std::vector<OoSelectionStep> steps;
  int degree = selector.IsBackward() ? kHighestDegree : 1;
  for (;;) {
    const bool backward = selector.IsBackward();
    const bool byDegree = selector.IsByDegree();
    bool found = false;
    if (byDegree && counts[static_cast<std::size_t>(degree)] == 0 &&
        (backward ? degree > 1 : degree < kHighestDegree)) {
      degree += backward ? -1 : 1;
      continue;
    }
    if (!byDegree || counts[static_cast<std::size_t>(degree)] != 0) {
      try {
        const std::vector<OoSelectionStep> made = selector.Select(log, degree, false, progress);
        found = !made.empty();
        steps.insert(steps.end(), made.begin(), made.end());
      } catch (const CancelException&) {
        break;
      } catch (const std::runtime_error& error) {
        log((boost::format("Selection stopped: %1%") % error.what()).str(), false, false);
        break;
      }
      if (progress != nullptr && !progress->Step()) break;
      if (byDegree) {
        if (!found && !backward && degree < kHighestDegree) {
          ++degree;
          if (degree <= highest) {
            log("Moving to next degree.", true, false);
            found = true;
          }
        } else if (!found && backward && degree > 1) {
          --degree;
          if (degree >= lowest) {
            log("Moving to next degree.", true, false);
            found = true;
          }
        }
        log("", true, false);
      }
      if (found) continue;
    }
    if (!selector.ContinueStepwise()) break;
  }
  if (progress != nullptr) progress->SetValue(progress->GetMaximum());
  return steps;
}

#include "optimal/search/OoOptimalExchanger.h"

#include "foundation/RunWithProgress.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"
#include "preferences/OoMathPrefs.h"

#include <cmath>

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

// The balance weight of the next step of a balance cycle.
double NextBalanceWeight(double weight) {
  if (weight == 0.0) return 0.5;
  if (weight == 0.5) return 1.0;
  return 0.0;
}

}  // namespace

OoOptimalExchanger::OoOptimalExchanger()
    : m_loopUnlimited(GetMathPrefs().GetInt(OoMathPrefs::kOptimalLoopsInfinite) != 0),
      m_loopLimit(GetMathPrefs().GetInt(OoMathPrefs::kOptimalLoops)) {}

OoOptimalExchanger::~OoOptimalExchanger() = default;

double OoOptimalExchanger::Run(const std::shared_ptr<OoWorkMatrix>& work,
                               const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  double value = EvaluateScaled(*work, *criterion, false, false);
  work->SetCriterion(criterion);
  for (int pass = 0; m_loopUnlimited || pass < m_loopLimit; ++pass) {
    if (IsCancelRequested()) break;
    const double previous = value;
    value = Iterate(*work, *criterion);
    // A gain from 0 is infinite; 0 kept at 0 gives no number and stops.
    if (!((value - previous) / std::fabs(previous) > kRelativeGainToContinue)) break;
  }
  return value;
}

int OoOptimalExchanger::GetRunStepCount(int n) const { return m_loopUnlimited ? 0 : n * m_loopLimit; }

double EvaluateScaled(const OoWorkMatrix& work, OoOptimalityCriterion& criterion, bool raw, bool refresh) {
  const double value = criterion.Evaluate(work, refresh);
  if (IsInvalid(value) || raw) return value;
  return value / work.GetBalanceTracker().GetBalanceFactor();
}

std::pair<double, std::shared_ptr<OoWorkMatrix>> RunTrial(const OoWorkMatrix& templateMatrix,
                                                          const OoBootstrap& bootstrap,
                                                          const OoOptimalExchanger& exchanger,
                                                          const OoOptimalityCriterion& criterion, int runCount,
                                                          bool balanceCycle) {
  auto design = std::make_shared<OoWorkMatrix>(templateMatrix);
  const std::unique_ptr<OoBootstrap> start = bootstrap.Clone();
  const std::unique_ptr<OoOptimalExchanger> search = exchanger.Clone();
  const std::shared_ptr<OoOptimalityCriterion> judge = criterion.Clone();
  const int fixedRows = templateMatrix.GetFixedRowCount();
  design->SetFixedRowCount(static_cast<std::uint64_t>(fixedRows));
  if (balanceCycle) design->SetBalanceWeight(NextBalanceWeight(design->GetBalanceWeight()));

  design->SetCriterion(nullptr);
  const bool started = SelectInitialPoints(*start, *design, true);
  const auto placed = static_cast<std::int64_t>(start->GetCount());
  design->SetCriterion(judge);
  if (!started) return {kInvalidCriterionValue, nullptr};

  for (std::int64_t i = placed; i < runCount; ++i) search->AddPoints(*design, 1, *judge);
  if (design->GetRowCount() != fixedRows + runCount) return {kInvalidCriterionValue, design};

  search->Run(design, judge);
  return {EvaluateScaled(*design, *judge, balanceCycle, true), design};
}

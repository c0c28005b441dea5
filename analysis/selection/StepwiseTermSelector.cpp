/*
 * Chooses which regression term enters or leaves a least-squares model by comparing partial F
 * tests. A Select call tries each eligible term by moving its columns in the decomposition,
 * reading the residual and restoring the columns, then applies the best candidate to both the
 * decomposition and the term's included flag. m_residual and m_modelSS cache the sums of the
 * present model between tests and calls, and a missing m_residual.ss marks them stale. Initialize
 * has to run before the first Select, because a new decomposition is built over the whole X and
 * not just over the terms in the model.
 */
#include "analysis/selection/StepwiseTermSelector.h"

#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "numerics/OoFTest.h"

#include <boost/format.hpp>

#include <cmath>

namespace {

// Sums of squares and statistics below this are taken as zero.
constexpr double kNegligible = 3e-12;
// Relative tolerance of two p-values taken as equal: sqrt(3e-12).
constexpr double kPValueTolerance = 1.7320508075688774e-06;

bool IsInModel(const OoRegressionTerm& term) { return term.included || term.forced; }

OoSumSquares Difference(const OoSumSquares& a, const OoSumSquares& b) {
  OoSumSquares out(a);
  out.Subtract(b);
  return out;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

// ---------------------------------------------------------------- StepwiseTermSelector

StepwiseTermSelector::StepwiseTermSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition)
    : m_decomposition(std::move(decomposition)) {}

StepwiseTermSelector::~StepwiseTermSelector() = default;

bool StepwiseTermSelector::IsEligible(const OoRegressionTerm& term, int degree, bool exactDegree) const {
  if (term.forced || !term.IsModelTerm(false)) return false;
  const bool backward = IsBackward();
  // Backward needs a term that is in the model and forward one that is not, so one comparison
  // serves both directions.
  if (IsInModel(term) != backward) return false;
  if (!IsByDegree()) return true;
  const int d = term.GetTerm().GetDegree();
  if (exactDegree) return d == degree;
  // With degree 2, backward takes degrees 2, 3 and up; with degree 0 the second test lets every
  // degree through. Forward mirrors this: degree 2 takes 2 and lower, degree 6 takes them all.
  if (backward) return d >= degree || degree < 1;
  return d <= degree || degree > 5;
}

int StepwiseTermSelector::CountEligible(const OoRegressionTermList& terms, int degree, bool exactDegree) const {
  int count = 0;
  for (const std::shared_ptr<OoRegressionTerm>& term : terms)
    if (IsEligible(*term, degree, exactDegree)) ++count;
  return count;
}

std::string StepwiseTermSelector::DegreePhrase(int degree) const {
  if (IsBackward()) return degree > 1 ? (boost::format(" at degree %1% and higher") % degree).str() : " at all degrees";
  if (degree == 1) return (boost::format(" at degree %1%") % degree).str();
  if (degree >= 2 && degree <= 5) return (boost::format(" at degree %1% and lower") % degree).str();
  return " at all degrees";
}

bool StepwiseTermSelector::ToggleTermColumns(const std::shared_ptr<OoRegressionTerm>& term, bool drop) {
  return drop ? m_decomposition->DropTermColumns(term, false) : m_decomposition->AddTermColumns(term);
}

// Forward, testing A*B with A in the model and B out of it adds the columns of B; backward,
// testing A drops those of A*B if that is in the model. The columns stay moved on return and the
// included flags are untouched, so the caller must call SaveColumnMap first and restore
// afterwards.
std::vector<std::string> StepwiseTermSelector::CollectHierarchyTerms(const OoRegressionTermList& terms,
                                                                     const std::shared_ptr<OoRegressionTerm>& term) {
  const bool backward = IsBackward();
  std::vector<std::string> names;
  for (const std::shared_ptr<OoRegressionTerm>& other : terms) {
    if (other == term || !other->IsModelTerm(false)) continue;
    const bool taken = backward ? term->GetTerm().IsParentOf(other->GetTerm()) && IsInModel(*other)
                                : other->GetTerm().IsParentOf(term->GetTerm()) && !IsInModel(*other);
    if (!taken) continue;
    names.push_back(other->GetFullName());
    ToggleTermColumns(other, backward);
  }
  return names;
}

// ---------------------------------------------------------------- OLSPValueSelector

OLSPValueSelector::OLSPValueSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition,
                                     std::shared_ptr<OoXRegressData> data, double alphaIn, double alphaOut,
                                     const OoSumSquares& total, bool useTypeIISS, bool startFromCurrent,
                                     bool allowZeroResidualDf)
    : StepwiseTermSelector(std::move(decomposition)),
      m_residual(kMissingValue, 0),
      m_allowZeroResidualDf(allowZeroResidualDf),
      m_startFromCurrent(startFromCurrent),
      m_useTypeIISS(useTypeIISS),
      m_alphaIn(alphaIn),
      m_alphaOut(alphaOut),
      m_totalSS(total),
      m_backward(IsMissing(alphaIn)),
      m_data(std::move(data)) {}

OLSPValueSelector::~OLSPValueSelector() = default;

bool OLSPValueSelector::IsStepwise() const { return !IsMissing(m_alphaIn) && !IsMissing(m_alphaOut); }

// Clearing ss is enough, as TestTerm looks at it alone before it recomputes both cached sums.
void OLSPValueSelector::ResetCache() { m_residual.ss = kMissingValue; }

void OLSPValueSelector::Initialize() {
  // A run that can add terms starts from the terms already in the model, so the columns of the
  // others go. Otherwise the decomposition keeps its columns and the flags are raised to match
  // them.
  const bool fromCurrent = !IsMissing(m_alphaIn) || m_startFromCurrent;
  for (const std::shared_ptr<OoRegressionTerm>& term : m_data->terms) {
    if (fromCurrent) {
      if (term->IsModelTerm(false) && !IsInModel(*term)) m_decomposition->DropTermColumns(term, false);
    } else if (!term->IsAliased(-1)) {
      term->included = true;
    }
  }
}

OoSumSquares OLSPValueSelector::ResidualOfCurrent() {
  const std::vector<OoSumSquares> pairs = m_decomposition->ComputeTermSS();
  // The residual is the first entry of the list; an empty list gives a default OoSumSquares.
  return pairs.empty() ? OoSumSquares() : pairs.front();
}

OoSumSquares OLSPValueSelector::ModelOf(const OoSumSquares& residual) const { return Difference(m_totalSS, residual); }

// The term's sum of squares is what the larger of two nested models explains beyond the smaller.
// Forward, with a total of 100 on 9 df and a residual of 30 on 7 without the term and 18 on 6 with
// it, the models are 70 on 2 and 82 on 3. So k = 1, the term mean square is 12, the error mean
// square is 18 / 6 = 3 and F = 4.
bool OLSPValueSelector::TestTerm(const std::shared_ptr<OoRegressionTerm>& term, const SelectionLogCallback& log,
                                 Candidate& out) {
  const std::string name = term->GetFullName();
  // The early exits share this because SaveColumnMap has already run by then and columns may have
  // moved.
  const auto skip = [&]() {
    m_decomposition->RestoreColumns();
    log("Skipping " + name + " due to aliasing.", true, false);
    return false;
  };
  m_decomposition->SaveColumnMap();
  if (IsMissing(m_residual.ss)) {
    m_residual = ResidualOfCurrent();
    m_modelSS = ModelOf(m_residual);
  }

  // The larger model L with residual R, and the smaller model S.
  OoSumSquares larger;
  OoSumSquares residual;
  std::vector<std::string> partners;
  if (!m_backward) {
    if (!ToggleTermColumns(term, false)) return skip();
    if (m_useTypeIISS) partners = CollectHierarchyTerms(m_data->terms, term);
    residual = ResidualOfCurrent();
    larger = ModelOf(residual);
  } else {
    // Backward, the larger model is the present one, so the cached sums serve unless partners were
    // dropped.
    larger = m_modelSS;
    residual = m_residual;
    if (m_useTypeIISS) partners = CollectHierarchyTerms(m_data->terms, term);
    if (!partners.empty()) larger = ModelOf(ResidualOfCurrent());
  }
  const bool hierarchyMoved = !partners.empty();
  OoSumSquares smaller = m_modelSS;
  if (m_backward || hierarchyMoved) {
    // Forward with parents added, m_modelSS lacks those parents and would credit their effect to
    // the term. Taking out just the term leaves them in both models.
    if (!ToggleTermColumns(term, true)) return skip();
    smaller = ModelOf(ResidualOfCurrent());
  }

  const int k = std::abs(larger.df - smaller.df);
  const bool errorLeft = m_backward || residual.df > 0 || (residual.df == 0 && m_allowZeroResidualDf);
  // A k below the term's column count means part of the term is aliased with the rest of the
  // model. The check also turns away k = 0 for a term with columns, before the division by k
  // below.
  if (!errorLeft || k < term->GetColumnCount(true)) return skip();

  const double termMeanSquare = std::fabs(larger.ss - smaller.ss) / k;
  // Backward, the error is that of the whole present model even when partners were dropped, so the
  // candidates of one call are measured against the same error.
  const OoSumSquares& error = m_backward ? m_residual : residual;
  const double errorMeanSquare = error.MeanSquare();
  const bool negligible = IsMissing(errorMeanSquare) || std::fabs(termMeanSquare / errorMeanSquare) <= kNegligible;
  const OoFTest test = MakeFTest(negligible ? 0.0 : termMeanSquare, errorMeanSquare, k, error.df);

  if (hierarchyMoved) {
    log((boost::format("To maintain hierarchy with %1% the following terms were temporarily %2% the model:") % name %
         (m_backward ? "removed from" : "added to"))
            .str(),
        true, false);
    log(JoinNames(partners), true, false);
  }
  log((boost::format("   %1%: p-value = %2%") % name % test.FormatPValue()).str(), true, false);

  out.step = OoSelectionStep();
  out.step.termMeanSquare = termMeanSquare;
  out.step.residual = m_backward ? m_residual : residual;
  out.step.added = !m_backward;
  out.step.hierarchyMoved = hierarchyMoved;
  out.step.term = term->GetTerm();
  out.step.name = name;
  out.step.test = test;
  out.term = term;
  m_decomposition->RestoreColumns();
  return true;
}

// The starting best carries the alpha as its p-value, so a candidate has to pass the threshold
// before it competes with others. Backward with alpha 0.10 and p-values 0.03, 0.40 and 0.25, index
// 1 is returned; with 0.03 alone the result is -1. Nearly equal p-values do not count as better,
// so the earlier term wins a tie.
int OLSPValueSelector::ChooseBest(const std::vector<Candidate>& candidates) const {
  OoSelectionStep best;
  best.test.p = m_backward ? m_alphaOut : m_alphaIn;
  best.termMeanSquare = kMissingValue;
  best.residual.ss = kMissingValue;
  int chosen = -1;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const OoSelectionStep& c = candidates[i].step;
    bool better;
    if (m_backward) {
      // With no residual degrees of freedom the smallest term mean square decides, without regard
      // to alpha. The starting value is the missing value, the largest double, so a first
      // candidate passes.
      better = m_residual.df >= 1 ? c.test.p > best.test.p && !IsNearlyEqual(c.test.p, best.test.p, kPValueTolerance)
                                  : c.termMeanSquare < best.termMeanSquare + kNegligible;
    } else {
      // A candidate that would use up the residual degrees of freedom is ranked by the largest
      // term mean square in place of its p-value.
      better = c.residual.df != 0
                   ? c.test.p < best.test.p && !IsNearlyEqual(c.test.p, best.test.p, kPValueTolerance)
                   : IsMissing(best.termMeanSquare) || c.termMeanSquare > best.termMeanSquare + kNegligible;
    }
    if (!better) continue;
    best = c;
    chosen = static_cast<int>(i);
  }
  return chosen;
}

void OLSPValueSelector::ApplyStep(const Candidate& chosen, const SelectionLogCallback& log) {
  log((boost::format("*** Selecting %s to be %s the final model (p = %s).") % chosen.step.name %
       (m_backward ? "excluded from" : "included in") % chosen.step.test.FormatPValue())
          .str(),
      false, false);
  log("", true, false);
  // TestTerm restored the columns after its trial, so the move is made again here, this time to
  // stay.
  ToggleTermColumns(chosen.term, m_backward);
  chosen.term->included = !m_backward;
  // A forward test with parents added measured a model that also held those parents, while only
  // the term itself enters, so its residual cannot be reused. The df field survives the reset, and
  // ChooseBest still reads it between removals of one call.
  if (m_backward || chosen.step.hierarchyMoved) {
    m_modelSS.ss = kMissingValue;
    m_residual.ss = kMissingValue;
  } else {
    m_residual = chosen.step.residual;
    m_modelSS = ModelOf(m_residual);
  }
}

std::vector<OoSelectionStep> OLSPValueSelector::Select(const SelectionLogCallback& log, int degree, bool removeAll,
                                                       const std::shared_ptr<OoTaskProgress>& progress) {
  // Cleared first so that a cancelled forward call leaves ContinueStepwise false.
  if (!m_backward) m_addedInLastForward = false;
  if (IsByDegree() && CountEligibleTerms(degree, false) == 0) {
    log((boost::format("No terms remaining at degree %1%.") % degree).str(), false, true);
    return {};
  }
  std::string line = (boost::format("Searching for a term with p-value %1% %2%") % (m_backward ? ">" : "<") %
                      (m_backward ? m_alphaOut : m_alphaIn))
                         .str();
  if (IsByDegree()) line += DegreePhrase(degree);
  log(line, true, false);

  std::vector<Candidate> candidates;
  for (const std::shared_ptr<OoRegressionTerm>& term : m_data->terms) {
    if (!IsEligible(*term, degree, false)) continue;
    if (progress != nullptr && !progress->Refresh()) return {};
    Candidate candidate;
    if (TestTerm(term, log, candidate)) candidates.push_back(std::move(candidate));
  }

  std::vector<OoSelectionStep> steps;
  // With removeAll, backward goes on removing until ChooseBest finds nothing above alpha. The
  // p-values are those measured before the first removal; the remaining candidates are not tested
  // again in this call.
  for (;;) {
    const int best = ChooseBest(candidates);
    if (best < 0) break;
    ApplyStep(candidates[static_cast<std::size_t>(best)], log);
    steps.push_back(candidates[static_cast<std::size_t>(best)].step);
    candidates.erase(candidates.begin() + best);
    if (!m_backward || !removeAll) break;
  }

  // The direction turns after each completed stepwise call. A forward call that adds nothing is
  // still followed by one backward call; after that m_backward and m_addedInLastForward are both
  // false and ContinueStepwise ends the run.
  if (IsStepwise()) {
    if (!m_backward) m_addedInLastForward = !steps.empty();
    m_backward = !m_backward;
  }
  return steps;
}

std::shared_ptr<OLSPValueSelector> MakeOLSPValueSelector(const std::shared_ptr<OoXRegressData>& data, double alphaIn,
                                                         double alphaOut, const OoSumSquares& total, bool useTypeIISS,
                                                         bool startFromCurrent, bool allowZeroResidualDf) {
  auto decomposition = std::make_shared<OoHouseTermDecomposition>(data->X, data->response);
  return std::make_shared<OLSPValueSelector>(std::move(decomposition), data, alphaIn, alphaOut, total, useTypeIISS,
                                             startFromCurrent, allowZeroResidualDf);
}

#include "analysis/regression/OoPartialSSRegression.h"

#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"

#include <cmath>

namespace {

OoSumSquares Difference(const OoSumSquares& a, const OoSumSquares& b) {
  OoSumSquares out(a);
  out.Subtract(b);
  return out;
}

// Where Compute starts: the first ordinary model term or curvature term.
std::size_t FirstMeasuredTerm(const OoRegressionTermList& terms) {
  std::size_t i = 0;
  while (i < terms.size() && !terms[i]->IsModelTerm(false) && terms[i]->term.GetKind() != kTermCurvature) ++i;
  return i;
}

std::unique_ptr<OoHouseTermDecomposition> MakeDecomposition(const OoXRegressData& data, bool withResponse) {
  if (withResponse) return std::make_unique<OoHouseTermDecomposition>(data.X, data.response);
  return std::make_unique<OoHouseTermDecomposition>(data.X);
}

// The first pair of the decomposition's sums of squares; (0, 0) when it gives none.
OoSumSquares FirstPair(OoHouseTermDecomposition& decomposition) {
  const std::vector<OoSumSquares> pairs = decomposition.ComputeTermSS();
  return pairs.empty() ? OoSumSquares() : pairs.front();
}

}  // namespace

OoPartialSSRegression::OoPartialSSRegression(const std::shared_ptr<OoXRegressData>& data, bool withResponse)
    : m_terms(data->terms), m_decomposition(MakeDecomposition(*data, withResponse)) {}

OoPartialSSRegression::~OoPartialSSRegression() = default;

OoSumSquares OoPartialSSRegression::FirstTermSS() { return FirstPair(*m_decomposition); }

OoSumSquares OoPartialSSRegression::Compute(const OoSumSquares& total, bool hierarchical, OoSumSquares& residual) {
  if (m_terms.size() < 2) return OoSumSquares();
  if (IsMissing(residual.ss)) residual = FirstTermSS();
  const OoSumSquares model = Difference(total, residual);

  for (std::size_t i = FirstMeasuredTerm(m_terms); i < m_terms.size(); ++i) {
    const std::shared_ptr<OoRegressionTerm>& term = m_terms[i];
    m_decomposition->SaveColumnMap();
    OoSumSquares reference = model;
    if (hierarchical && DropContainingTerms(i)) reference = Difference(total, FirstTermSS());
    if (DropTerm(term, false)) {
      const OoSumSquares without = Difference(total, FirstTermSS());
      term->ss.ss = std::fabs(reference.ss - without.ss);
    }
    m_decomposition->RestoreColumns();
  }
  return residual;
}

bool OoPartialSSRegression::DropTerm(const std::shared_ptr<OoRegressionTerm>& term, bool /*force*/) {
  return m_decomposition->DropTermColumns(term, false);
}

bool OoPartialSSRegression::DropContainingTerms(std::size_t position) {
  const OoModelTerm& contained = m_terms[position]->term;
  bool removed = false;
  for (std::size_t j = position + 1; j < m_terms.size(); ++j)
    if (contained.IsParentOf(m_terms[j]->term) && RemoveTerm(m_terms[j])) removed = true;
  return removed;
}

double ComputeEffectScale(OoPartialSSRegression& regression, const OoSumSquares& total, OoSumSquares& residual) {
  constexpr double kNegligible = 3e-12;
  if (total.ss <= kNegligible) return kMissingValue;
  OoHouseTermDecomposition& decomposition = regression.GetDecomposition();
  const OoRegressionTermList terms = regression.GetTerms();
  for (const std::shared_ptr<OoRegressionTerm>& term : terms) {
    if (!term->IsModelTerm(false) || term->IsAliased(-1)) continue;
    decomposition.SaveColumnMap();
    if (IsMissing(residual.ss)) residual = FirstPair(decomposition);
    const OoSumSquares model = Difference(total, residual);
    regression.RemoveTerm(term);
    const OoSumSquares without = Difference(total, FirstPair(decomposition));
    const double lost = std::fabs(model.ss - without.ss);
    if (lost / total.ss > kNegligible) return 2.0 * std::fabs(term->GetCoefficient(0, false)) / std::sqrt(lost);
    decomposition.RestoreColumns();
  }
  return kMissingValue;
}

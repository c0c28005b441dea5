#include "analysis/regression/OoTermAliasLinks.h"

#include <cmath>
#include <cstdint>
#include <exception>

namespace {

// Gershgorin's bound that the test below asks of every row of X'X.
constexpr double kGershgorinRadius = 0.5;

// Whether every eigenvalue of X'X lies within kGershgorinRadius of 1, by
// Gershgorin's discs (|X'X(k, k) - 1| plus the row's other magnitudes): the
// columns are then of near unit length and far from dependent (condition
// number below sqrt(3)). Regressed on themselves, each then gets 1 on itself
// and rounding orders of magnitude below the link threshold elsewhere. The
// first column's row of X'X comes alone, so that columns that fail at once
// (the intercept beside a quadratic term, say) cost one product of X' and a
// column; past it the rest of X'X comes in one product, which reads X once
// where a column at a time would read it p times.
bool GershgorinRowNearUnit(const arma::vec& gram, arma::uword k) {
  const double diagonal = gram(k);
  const double others = arma::accu(arma::abs(gram)) - std::fabs(diagonal);
  return std::fabs(diagonal - 1.0) + others < kGershgorinRadius;
}

bool ColumnsFarFromDependent(const arma::mat& x) {
  if (x.n_cols == 0) return true;
  if (!GershgorinRowNearUnit(x.t() * x.col(0), 0)) return false;
  const arma::mat gram = x.t() * x;
  for (arma::uword k = 1; k < x.n_cols; ++k)
    if (!GershgorinRowNearUnit(gram.col(k), k)) return false;
  return true;
}

}  // namespace

arma::mat GetRegressionMatrix(const OoXRegressData& data) { return data.X.Data(); }

OoTermAliasLinks::OoTermAliasLinks(const std::shared_ptr<OoXRegressData>& data,
                                   const std::shared_ptr<OoXRegressData>& second)
    : m_modelTerms(data->terms),
      m_candidateTerms(data->terms),
      m_x1(data->X.ToArmaMatrix()),
      m_x2(GetRegressionMatrix(*data)) {
  if (!second) return;
  const std::uint64_t shift = data->X.GetSourceColumnCount();
  for (const auto& term : second->terms) {
    term->firstColumn += shift;
    m_candidateTerms.push_back(term);
  }
  const arma::mat more = GetRegressionMatrix(*second);
  if (more.n_cols == 0) return;
  m_x2 = m_x2.n_cols == 0 ? more : arma::mat(arma::join_rows(m_x2, more));
}

void OoTermAliasLinks::LinkAliases() {
  if (m_x2.n_elem == 0) return;
  // Every column estimable and no second data: the candidates are the model
  // columns themselves, and columns far from dependent link none.
  if (m_x2.n_cols == m_x1.n_cols && ColumnsFarFromDependent(m_x1)) return;
  arma::mat A;
  try {
    if (!arma::solve(A, m_x1, m_x2)) return;
  } catch (const std::exception&) {
    return;
  }
  for (const auto& p : m_candidateTerms) {
    for (int i = 0; i < p->GetColumnCount(true); ++i) {
      const std::uint64_t a = p->GetFirstColumn(i);
      if (a >= A.n_cols) continue;
      for (const auto& q : m_modelTerms) {
        for (int j = 0; j < q->GetColumnCount(true); ++j) {
          if (q->IsAliased(j) || (q == p && j == i)) continue;
          const std::int64_t e = q->GetEstimableColumn(j);
          if (e < 0 || static_cast<arma::uword>(e) >= A.n_rows) continue;
          const double x = A(static_cast<arma::uword>(e), a);
          if (!(std::fabs(x) > kLinkThreshold)) continue;
          q->AddAliasLink(j, OoAliasLink{static_cast<std::uint64_t>(i), x, p->GetTerm().GetDegree(), p});
          p->AddAliasLink(i, OoAliasLink{static_cast<std::uint64_t>(j), x, q->GetTerm().GetDegree(), q});
        }
      }
    }
  }
}

#include "analysis/regression/OoTermAliasLinks.h"

#include <cmath>
#include <cstdint>
#include <exception>

arma::mat GetRegressionMatrix(const OoXRegressData& data) { return data.X.Data(); }

OoTermAliasLinks::OoTermAliasLinks(const std::shared_ptr<OoXRegressData>& data,
                                   const std::shared_ptr<OoXRegressData>& second)
    : m_data(data), m_second(second), m_modelTerms(data->terms), m_candidateTerms(data->terms) {
  if (!second) return;
  const std::uint64_t shift = data->X.GetSourceColumnCount();
  for (const auto& term : second->terms) {
    term->firstColumn += shift;
    m_candidateTerms.push_back(term);
  }
}

void OoTermAliasLinks::LinkAliases() {
  // Every column estimable and no second data: the candidates are the model
  // columns themselves, and a column regressed on columns that hold it is
  // itself, a coefficient of 1 on itself and 0 elsewhere (R^-1 R, solved by
  // back substitution, is the identity to the bit): nothing is linked.
  const bool secondColumns = m_second && m_second->X.GetSourceColumnCount() > 0;
  if (!secondColumns && m_data->X.GetPositionCount() == m_data->X.GetSourceColumnCount()) return;
  const arma::mat x1 = m_data->X.ToArmaMatrix();
  arma::mat x2 = GetRegressionMatrix(*m_data);
  if (secondColumns) {
    const arma::mat more = GetRegressionMatrix(*m_second);
    x2 = x2.n_cols == 0 ? more : arma::mat(arma::join_rows(x2, more));
  }
  if (x2.n_elem == 0) return;
  arma::mat A;
  try {
    if (!arma::solve(A, x1, x2)) return;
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

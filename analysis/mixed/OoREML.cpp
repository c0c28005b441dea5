/*
 * Evaluates the profiled deviance of a mixed model from the cross-product matrix C and turns the
 * factor blocks it leaves into variance components and coefficients. BuildREMLContext collects X,
 * Z, y and the level counts, and Initialize builds C and the column ranges of the random terms.
 * Deviance then spreads theta over the Z columns and factors C, overwriting Rxx and ryy, so
 * VarianceComponents and ComputeFixedEffects speak for the last theta tried. StoreVInverse comes
 * before ComputeFixedEffectsCovariance, and that before ComputeGLSFixedEffects, since each reads
 * what the one before put into the data.
 */
#include "analysis/mixed/OoREML.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/VMatrix.h"
#include "foundation/values/MissingValues.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A ratio below this gives a variance component of exactly 0.
constexpr double kZeroRatio = 1e-4;
constexpr double kNegligible = 3e-12;

arma::mat UpperCholesky(const arma::mat& m) {
  arma::mat R;
  if (!arma::chol(R, m, "upper")) throw std::runtime_error("chol(): failed to converge");
  return R;
}

arma::mat InverseSymmetric(const arma::mat& m) {
  arma::mat out;
  if (!arma::inv_sympd(out, m)) throw std::runtime_error("inv_sympd(): matrix appears to be singular");
  return out;
}

// log|R| of a triangular factor.
double LogDeterminantTriangular(const arma::mat& R) {
  double sum = 0.0;
  // Only the diagonal matters for a triangular factor, and an empty R gives 0. Deviance doubles
  // the sum because the determinant it needs is that of Rxx'Rxx.
  for (arma::uword j = 0; j < R.n_rows; ++j) sum += std::log(std::fabs(R(j, j)));
  return sum;
}

// beta into the coefficients of the estimable columns of the terms, in term
// and column order; stops at the first estimable index beyond beta.
void SetCoefficients(OoREMLData& data, const arma::vec& beta) {
  for (const auto& term : data.terms) {
    const int columns = term->GetColumnCount(true);
    for (int i = 0; i < columns; ++i) {
      if (term->IsAliased(i)) continue;
      const std::int64_t c = term->GetEstimableColumn(i);
      // The sign is tested before the cast: as an unsigned index, -1 would be huge and end the
      // whole loop instead of skipping one column.
      if (c < 0) continue;
      if (static_cast<arma::uword>(c) >= beta.n_elem) return;
      term->SetCoefficient(i, beta(static_cast<arma::uword>(c)));
    }
  }
}

arma::vec LeastSquares(const arma::mat& X, const arma::vec& y) {
  arma::vec beta;
  // With no_approx a singular X'X makes solve fail, so it ends in the exception and not in an
  // approximate beta.
  if (!arma::solve(beta, X.t() * X, X.t() * y, arma::solve_opts::no_approx))
    throw std::runtime_error("solve(): system is singular");
  return beta;
}

}  // namespace

void OoREML::Initialize(std::shared_ptr<arma::mat> modelMatrix, const arma::mat& Z, const arma::vec& response,
                        const std::vector<std::int32_t>& levels) {
  y = response;
  levelCounts = levels;
  k = static_cast<std::int32_t>(levels.size()) - 1;
  n = static_cast<std::int64_t>(modelMatrix->n_rows);
  p = static_cast<std::int64_t>(modelMatrix->n_cols);
  q = static_cast<std::int64_t>(Z.n_cols);
  SetModelMatrix(std::move(modelMatrix), Z);
  if (k == 1) {
    boundaries = {0.0, static_cast<double>(q - 1)};
  } else if (k > 1) {
    boundaries.set_size(static_cast<arma::uword>(k) + 1);
    double sum = 0.0;
    boundaries(0) = 0.0;
    for (std::int32_t i = 0; i + 1 < k; ++i) {
      sum += levels[static_cast<std::size_t>(i)];
      boundaries(static_cast<arma::uword>(i) + 1) = sum;
    }
    // This last entry is an inclusive index, while the ones before it are exclusive ends;
    // FillRatioVector adds 1 for the last term to even that out. Levels {3, 4, 0} give q = 7 and
    // boundaries {0, 3, 6}, that is columns 0 to 2 and 3 to 6.
    boundaries(static_cast<arma::uword>(k)) = static_cast<double>(q - 1);
  } else {
    boundaries.reset();
  }
  std::erase(levelCounts, 0);
}

void OoREML::SetModelMatrix(std::shared_ptr<arma::mat> modelMatrix, const arma::mat& Z) {
  X = std::move(modelMatrix);
  p = static_cast<std::int64_t>(X->n_cols);
  // y must be stored already, and Z must keep the q columns Initialize counted, because only p is
  // updated here. An empty Z is replaced by a matrix with zero columns and X's row count so that
  // the join has matching rows.
  const arma::mat M = arma::join_rows(Z.n_cols > 0 ? Z : arma::mat(X->n_rows, 0), *X, y);
  C = M.t() * M;
  RefreshZtZ();
}

void OoREML::SetResponse(const arma::mat& Z, const arma::vec& newResponse) {
  const arma::mat M = arma::join_rows(Z.n_cols > 0 ? Z : arma::mat(X->n_rows, 0), *X, newResponse);
  // Z must be the one already in use: ZtZDiagonal is not refreshed, and Factorize writes it back
  // into C.
  C = M.t() * M;
}

void OoREML::RefreshZtZ() {
  const arma::uword qq = static_cast<arma::uword>(q);
  const arma::vec diagonal = qq > 0 ? arma::vec(C.submat(0, 0, qq - 1, qq - 1).diag()) : arma::vec();
  // A run has at most one level of a single term, so the columns of Z do not overlap and Z'Z is
  // diagonal. The one-column form also tells Deviance that the shortcut is possible.
  if (k == 1) {
    ZtZ = std::make_shared<arma::mat>(diagonal);
  } else {
    ZtZ = std::make_shared<arma::mat>(qq > 0 ? arma::mat(C.submat(0, 0, qq - 1, qq - 1)) : arma::mat());
  }
  ZtZDiagonal = diagonal;
}

void OoREML::FillRatioVector(arma::vec& out, const arma::vec& theta) const {
  out.set_size(static_cast<arma::uword>(q));
  for (std::int32_t i = 0; i < k; ++i) {
    const auto from = static_cast<arma::uword>(boundaries(static_cast<arma::uword>(i)));
    const bool last = i == k - 1;
    const auto to = static_cast<arma::uword>(boundaries(static_cast<arma::uword>(i) + 1)) + (last ? 1 : 0);
    for (arma::uword j = from; j < to && j < out.n_elem; ++j) out(j) = theta(static_cast<arma::uword>(i));
  }
}

void OoREML::CheckShapes(const arma::vec& theta) const {
  // The cross-product matrix is [Z X y]'[Z X y]; the ratios run over the
  // random blocks. A fit whose parts disagree (a model matrix or random
  // structure from a design whose levels are not in step) is refused here,
  // before any block of C is taken.
  const bool shaped =
      ZtZ != nullptr && q >= 0 && p >= 0 && C.n_rows == static_cast<arma::uword>(q + p + 1) && C.n_cols == C.n_rows &&
      ZtZDiagonal.n_elem == static_cast<arma::uword>(q) &&
      (k <= 0 || (theta.n_elem >= static_cast<arma::uword>(k) && boundaries.n_elem > static_cast<arma::uword>(k)));
  if (!shaped) throw std::runtime_error("The mixed model's matrices do not match its fixed and random columns.");
}

double OoREML::Deviance(const arma::vec& theta, bool fullFactorization) {
  ++evaluations;
  CheckShapes(theta);
  arma::vec d;
  FillRatioVector(d, theta);
  const bool diagonalZtZ = ZtZ->n_cols <= 1;
  // The shortcut suffices for the deviance but leaves Rzz, Rzx, Rzy and Rxy untouched. Ask for the
  // full factorization at the theta whose coefficients are wanted.
  if (!diagonalZtZ || fullFactorization) {
    Factorize(d);
  } else {
    FactorizeDiagonal(d);
  }
  const arma::vec w = 1.0 / arma::square(d);
  double c = 0.0;
  if (diagonalZtZ) {
    c = arma::accu(arma::log(w + arma::vectorise(*ZtZ)));
  } else {
    c = 2.0 * arma::accu(arma::log(Rzz.diag()));
  }
  // c - l is the log determinant of V / sigma^2, found without forming V. For one level with 4
  // runs and theta 0.5, w = 4, so c = log 8, l = log 4 and the difference is log 2 = log(1 + 4 *
  // 0.25).
  const double l = arma::accu(arma::log(w));
  const double rss = ryy * ryy;
  if (useML) {
    const double nn = static_cast<double>(n);
    return (c - l) + nn * (std::log(kTwoPi * rss) + 1.0 - std::log(nn));
  }
  // REML replaces n by n - p and adds log|Rxx'Rxx|, the price of estimating beta. It needs n > p
  // for the logarithm to be finite.
  const double dof = static_cast<double>(n - p);
  return dof * (std::log(kTwoPi * rss) + 1.0 - std::log(dof)) + 2.0 * LogDeterminantTriangular(Rxx) + (c - l);
}

void OoREML::Factorize(const arma::vec& d) {
  const arma::uword qq = static_cast<arma::uword>(q);
  const arma::uword pp = static_cast<arma::uword>(p);
  for (arma::uword j = 0; j < qq; ++j) C(j, j) += 1.0 / (d(j) * d(j));
  arma::mat R;
  const bool factored = arma::chol(R, C, "upper");
  // The diagonal is copied back, not subtracted back, so no rounding builds up in C over many
  // evaluations. This happens before the throw, so a failed theta leaves C ready for the next one.
  for (arma::uword j = 0; j < qq; ++j) C(j, j) = ZtZDiagonal(j);
  if (!factored) throw std::runtime_error("chol(): failed to converge");
  const arma::uword last = qq + pp;
  Rxx = pp > 0 ? arma::mat(R.submat(qq, qq, last - 1, last - 1)) : arma::mat();
  // The last pivot squared is the residual sum of squares left after fitting X and the penalized Z
  // columns.
  ryy = R(last, last);
  Rzz = qq > 0 ? arma::mat(R.submat(0, 0, qq - 1, qq - 1)) : arma::mat();
  Rzx = qq > 0 && pp > 0 ? arma::mat(R.submat(0, qq, qq - 1, last - 1)) : arma::mat();
  Rzy = qq > 0 ? arma::vec(R.submat(0, last, qq - 1, last)) : arma::vec();
  Rxy = pp > 0 ? arma::vec(R.submat(qq, last, last - 1, last)) : arma::vec();
}

void OoREML::FactorizeDiagonal(const arma::vec& d) {
  const arma::uword qq = static_cast<arma::uword>(q);
  const arma::uword pp = static_cast<arma::uword>(p);
  const arma::uword last = qq + pp;
  arma::mat S = C.submat(qq, qq, last, last);
  // Without random columns nothing is taken off the fixed part.
  if (qq > 0) {
    // Eliminating a diagonal Z block needs only reciprocals: 4 runs and d = 0.5 give s = 1 / (4 +
    // 4) = 0.125. What remains to factor has size p + 1, however many levels there are.
    const arma::vec s = 1.0 / (arma::vectorise(*ZtZ) + 1.0 / arma::square(d));
    const arma::mat A = C.submat(0, qq, qq - 1, last);
    S -= A.t() * arma::diagmat(s) * A;
  }
  // Mirroring the upper triangle removes any asymmetry that rounding left in S.
  const arma::mat R = UpperCholesky(arma::symmatu(S));
  Rxx = pp > 0 ? arma::mat(R.submat(0, 0, pp - 1, pp - 1)) : arma::mat();
  ryy = R(pp, pp);
}

arma::vec OoREML::VarianceComponents(const arma::vec& theta) const {
  const double divisor = static_cast<double>(useML ? n : n - p);
  // Deviance must have run last at this same theta. With ryy^2 = 40, n = 12 and p = 2, REML gives
  // sigma2 = 4, and a ratio of 0.5 gives a component of 1.
  const double sigma2 = ryy * ryy / divisor;
  arma::vec out(theta.n_elem + 1);
  for (arma::uword i = 0; i < theta.n_elem; ++i)
    out(i) = std::fabs(theta(i)) < kZeroRatio ? 0.0 : sigma2 * theta(i) * theta(i);
  out(theta.n_elem) = sigma2;
  return out;
}

void OoREML::ComputeFixedEffects(OoREMLData& data, double x) const {
  // Without usable factor blocks the result is ordinary least squares, whatever x was; with fewer
  // rows than columns the coefficients stay as they were.
  if (Rxx.is_empty() || (Rxy.is_empty() && IsMissing(x))) {
    if (X->n_rows < X->n_cols) return;
    x = 1.0;
  }
  arma::vec beta;
  if (IsMissing(x)) {
    beta = arma::solve(arma::trimatu(Rxx), Rxy);
    // Back substitution in the Z rows of the factor: Rzz u = Rzy - Rzx beta. These blocks must
    // come from the same full factorization as Rxx.
    const arma::vec u = arma::solve(arma::trimatu(Rzz), Rzy - Rzx * beta);
    data.randomEffects = u;
    data.randomContribution = arma::conv_to<arma::mat>::from(*data.randomStructure) * u;
  } else {
    beta = x * LeastSquares(*X, y);
  }
  SetCoefficients(data, beta);
}

void OoREML::ComputeGLSFixedEffects(OoREMLData& data) const {
  arma::vec beta;
  if (!data.fixedCovariance.is_empty()) {
    beta = data.fixedCovariance * X->t() * data.vInverse->TimesDense(y);
  } else if (X->n_rows >= X->n_cols) {
    beta = LeastSquares(*X, y);
  } else {
    return;
  }
  SetCoefficients(data, beta);
}

void OoREML::ComputeFixedEffectsCovariance(OoREMLData& data) const {
  const std::shared_ptr<block_mat> vInverse = data.vInverse;
  if (!vInverse || vInverse->Rows() != static_cast<std::uint64_t>(n)) return;
  data.fixedCovariance = InverseSymmetric(X->t() * vInverse->TimesDense(*X));
}

void BuildREMLContext(OoREML& out, OoREMLData& data) {
  // Starting from a fresh object drops old factor blocks and sets the evaluation count back to 0.
  out = OoREML();
  std::vector<std::int32_t> levels;
  levels.reserve(data.randomTerms.size());
  for (const auto& term : data.randomTerms)
    levels.push_back(term->stratum != 0 ? static_cast<std::int32_t>(term->levelCount) : 0);
  auto X = std::make_shared<arma::mat>(data.X.ToArmaMatrix());
  const arma::mat Z = arma::conv_to<arma::mat>::from(*data.randomStructure);
  arma::vec y(data.response.size());
  for (std::size_t r = 0; r < data.response.size(); ++r) y(r) = data.response[r];
  out.useML = data.useML;
  out.Initialize(std::move(X), Z, y, levels);
}

bool StoreVInverse(OoREMLData& data, double x) {
  if (!IsMissing(x)) {
    data.vInverse = std::make_shared<block_mat>(block_mat::FromBlocks({arma::mat(1, 1, arma::fill::value(x))}));
    return true;
  }
  try {
    data.vInverse = std::make_shared<block_mat>(BuildEstimatedVInverse(data.randomTerms));
  } catch (const vqx::v_matrix_bad_alloc&) {
    return false;
  } catch (const std::exception&) {
    // No estimated V inverse: the previous one stays.
  }
  return true;
}

void SetTermStdErrors(const arma::mat& M, const std::vector<std::shared_ptr<OoRegressionTerm>>& terms) {
  if (M.is_empty()) return;
  for (const auto& term : terms) {
    const int columns = term->GetColumnCount(true);
    for (int i = 0; i < columns; ++i) {
      if (term->IsAliased(i)) continue;
      const std::int64_t a = term->GetEstimableColumn(i);
      if (a < 0) continue;
      if (static_cast<arma::uword>(a) >= M.n_rows) return;
      const double b = M(static_cast<arma::uword>(a), static_cast<arma::uword>(a));
      // A negative diagonal is below the limit too and gives a missing value; 0.25 gives 0.5.
      // stdErrors must already have an entry for the column.
      term->stdErrors[static_cast<std::size_t>(i)] = b < kNegligible ? kMissingValue : std::sqrt(std::fabs(b));
    }
  }
}

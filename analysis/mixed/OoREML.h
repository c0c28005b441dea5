#pragma once
// OoREML: the working object of a REML or ML fit of the mixed model
// y = X b + Z u + e.
//
// It holds X, Z and y in the cross-product form of Henderson's mixed-model
// equations, C = M'M with M = [Z | X | y] (Z columns 0 .. q-1, X columns
// q .. q+p-1, y last), and evaluates the profiled deviance (-2 log-likelihood)
// for theta, one ratio sigma_i / sigma per random term. Each evaluation costs
// one Cholesky factorization of size q + p + 1; no n x n matrix is formed.
//
// The factor blocks and ryy belong to the most recent deviance evaluation and
// are empty before the first one. Only a full factorization (Factorize) sets
// every block; the diagonal shortcut sets Rxx and ryy only.
//
// Made on the stack of one computation and used by one thread.
#include <armadillo>

#include <cstdint>
#include <memory>
#include <vector>

class OoREMLData;
class OoXRegressData;
class OoRegressionTerm;

struct OoREML {
  // Stores y and the level counts (one per random term, residual last as 0),
  // k = levels - 1, n and p from X, q from Z; C from [Z | X | y]; boundaries
  // of the terms' Z columns; zero level counts are then dropped.
  void Initialize(std::shared_ptr<arma::mat> modelMatrix, const arma::mat& Z, const arma::vec& response,
                  const std::vector<std::int32_t>& levels);
  // X := modelMatrix and C := M'M with M = [Z | X | y]; then RefreshZtZ.
  void SetModelMatrix(std::shared_ptr<arma::mat> modelMatrix, const arma::mat& Z);
  // C recomputed from [Z | X | newResponse]; y and ZtZ stay.
  void SetResponse(const arma::mat& Z, const arma::vec& newResponse);
  // ZtZ from the Z'Z block of C: its diagonal as one column when k = 1,
  // otherwise the whole block; ZtZDiagonal its diagonal.
  void RefreshZtZ();
  // out(j) := theta_i for every Z column j of random term i.
  void FillRatioVector(arma::vec& out, const arma::vec& theta) const;
  // The profiled ML or REML deviance at theta; counts one evaluation.
  double Deviance(const arma::vec& theta, bool fullFactorization);
  // std::runtime_error "The mixed model's matrices do not match its fixed
  // and random columns." unless C is (q + p + 1) square, Z'Z's diagonal has q
  // entries, and theta a ratio and the boundaries an entry for each of the
  // k random blocks (the boundaries one more): Deviance takes its blocks of C
  // only after this check.
  void CheckShapes(const arma::vec& theta) const;
  // Cholesky factor of C with d^-2 added to the Z'Z diagonal: every factor
  // block. std::runtime_error "chol(): failed to converge" when C is not
  // positive definite.
  void Factorize(const arma::vec& d);
  // For one random term with a diagonal Z'Z: the factor of the Schur
  // complement [X | y]' (V / sigma^2)^-1 [X | y]; sets Rxx and ryy only.
  void FactorizeDiagonal(const arma::vec& d);
  // (sigma^2 theta_1^2, ..., sigma^2 theta_k^2, sigma^2) from the last
  // evaluation, sigma^2 = ryy^2 / n (ML) or / (n - p) (REML); a component of
  // |theta_i| < 1e-4 is 0.
  arma::vec VarianceComponents(const arma::vec& theta) const;

  // Coefficients after a search (x missing): beta from Rxx beta = Rxy, the
  // random effects and Z u into the data. With x given: x (X'X)^-1 X'y.
  void ComputeFixedEffects(OoREMLData& data, double x) const;
  // beta = Phi X' V^-1 y from the data's fixed-effect covariance and V
  // inverse; least squares when there is no covariance.
  void ComputeGLSFixedEffects(OoREMLData& data) const;
  // fixedCovariance := (X' V^-1 X)^-1; nothing when the data's V inverse is
  // the 1 x 1 marker of a fit without variance components.
  void ComputeFixedEffectsCovariance(OoREMLData& data) const;

  bool useML = false;
  std::shared_ptr<arma::mat> X;
  arma::mat C;
  std::shared_ptr<arma::mat> ZtZ;
  arma::vec ZtZDiagonal;
  arma::vec boundaries;
  arma::mat Rzz;
  arma::mat Rzx;
  arma::mat Rxx;
  arma::vec Rzy;
  arma::vec Rxy;
  double ryy = 0.0;
  std::uint32_t evaluations = 0;
  std::int64_t n = 0;
  std::int64_t p = 0;
  std::int64_t q = 0;
  std::int32_t k = 0;
  arma::vec y;
  std::vector<std::int32_t> levelCounts;
};

// An OoREML over the data's estimable X columns, Z and responses, with one
// level count per random term (0 for the residual term).
void BuildREMLContext(OoREML& out, OoREMLData& data);
// The data's V inverse: x missing, the estimated one (nothing stored when it
// cannot be built); x given, the 1 x 1 marker holding x. False only when the
// estimated V inverse could not be allocated (vqx::v_matrix_bad_alloc); the
// previous V inverse then stays, as after any other failure.
bool StoreVInverse(OoREMLData& data, double x);
// Standard errors sqrt|M(a, a)| of every non-aliased column (a its estimable
// index), missing for M(a, a) < 3e-12; stops at the first a beyond M.
void SetTermStdErrors(const arma::mat& M, const std::vector<std::shared_ptr<OoRegressionTerm>>& terms);

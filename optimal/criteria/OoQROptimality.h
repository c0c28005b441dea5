#pragma once
// OoQROptimality: the common base of the criteria priced from the dispersion
// matrix. It keeps the upper-triangular factor R of the model matrix (R'R =
// X'X) and M = (X'X)^-1, detects aliased designs, follows the work matrix's
// changes with rank-one updates and gives d(x) = x'Mx and d(x, y) = x'My.
//
// While the design has fewer rows than p it is "aliased": M is then the
// projector K - X'(XX')^-1 X onto the part of the model space that the rows
// do not span (K the identity), so d(x) = 0 for every x in the rows' span,
// and every notification leaves the matrices to the next Refresh.
//
// A removal that the factor downdate refuses (R would no longer be positive
// definite) leaves R and M alone and the factor version behind, so the next
// use factorises afresh; so does a notification that finds the factor already
// behind the work matrix.
//
// M and the factor version follow an added, removed or replaced row at once;
// R may wait for it (a search's changes mostly end in a new factorisation):
// the waiting changes are applied to R, in their order and by the same
// rotations as at once, when a change cannot wait (no room for more, or a
// removal near where the downdate refuses). Meanwhile log det X'X is R's
// moved by their determinant ratios (FactorLogDet).
#include "optimal/criteria/OoCandidateForms.h"
#include "optimal/criteria/OoOptimalityCriterion.h"

#include <string>
#include <vector>

class OoQROptimality : public OoOptimalityCriterion {
 public:
  // Factorises X by Householder QR. "Aliased RMatrix" when a diagonal entry
  // of R is at most 3e-12 (the factor version stays behind); a failed
  // inversion throws "inv(): matrix appears to be singular". A forced
  // refresh of the design that the last factorisation was made from, not
  // moved since, would make the same R and M again: it keeps them (false).
  bool Refresh(const OoWorkMatrix& wm, bool force) override;
  // x'Mx and x'My; the invalid value when the refresh fails.
  double Variance(const OoWorkMatrix& wm, const arma::vec& x);
  double CrossVariance(const OoWorkMatrix& wm, const arma::vec& x, const arma::vec& y);
  // Fedorov's ratio det(X'X with row i replaced by y) / det(X'X):
  // e^2 - d_i d_y + (d_y - d_i + 1), e = d(x_i, y), d_i the removal value.
  double ReplacementRatio(const OoWorkMatrix& wm, int row, const arma::vec& y);

  void OnRowAdded(const OoWorkMatrix& wm, const arma::vec& newRow) override;
  void OnRowRemoved(const OoWorkMatrix& wm, const arma::vec& oldRow, int row) override;
  void OnRowChanged(const OoWorkMatrix& wm, const arma::vec& newRow, const arma::vec& oldRow, int row) override;

  // Whether OnRowChanged follows the replacement in place: R and M current
  // before it, the design not aliased, rows of R's length.
  bool FollowsReplacement(const OoWorkMatrix& wm, const arma::vec& newRow) const;
  // OnRowChanged's move of R and M, once FollowsReplacement said yes, with
  // a = M newRow and b = M oldRow given (M as before the replacement).
  void FollowReplacement(const OoWorkMatrix& wm, const arma::vec& newRow, const arma::vec& oldRow, const arma::vec& a,
                         const arma::vec& b);

  bool IsAliased() const { return m_aliased; }
  // How many changes of the design the kept forms of a large candidate set
  // have followed since they were last made afresh (0 when none are kept).
  int GetFollowedCandidateMoves() const { return m_candidateForms.GetFollowedMoves(); }
  const arma::mat& GetDispersion() const { return m_dispersion; }

 protected:
  OoQROptimality() = default;
  OoQROptimality(const OoQROptimality&) = default;
  OoQROptimality& operator=(const OoQROptimality&) = default;

  // Whether the factor was current before the change just notified (each
  // notified change adds 1 to the version).
  bool WasCurrent(const OoWorkMatrix& wm) const { return m_factorVersion == wm.GetVersion() - 1; }
  // Whether a refresh of the design as it is now has already failed (the
  // next Refresh without force would throw that error again): the value
  // loops ask this first, so that a singular design costs no throw per
  // question.
  bool RefreshFailedBefore(const OoWorkMatrix& wm) const;
  // S + G over U = (x_a, x_b, y_a, y_b) for replacing rows a and b by y_a and
  // y_b: G(k, l) = d(u_k, u_l), S = diag(-1, -1, 1, 1). Its determinant is
  // det(X'X after both replacements) / det(X'X). Uses the current M.
  arma::mat44 TwoRowExchangeMatrix(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya,
                                   const arma::vec& yb) const;
  // log det(X'X) as R gives it, moved by the log of the determinant ratio of
  // each change waiting for R (the last bits may differ from R's own after
  // them).
  double FactorLogDet() const;

  // The weight L of the candidates' second form phi(y) = y'M L M y, applied
  // to the columns of G (the trace criteria); the D criterion keeps d alone.
  virtual bool WeighsCandidateForms() const { return false; }
  virtual arma::mat WeighForCandidateForms(const arma::mat& G) const { return G; }
  // For a move of M by the columns W (M as before it): V = M L W and
  // Q = W'L W, empty without the weighted form.
  void MoveProducts(const arma::mat& W, arma::mat& V, arma::mat& Q) const;

  arma::mat m_dispersion;
  arma::mat m_prior;
  bool m_aliased = false;
  // The forms of a large candidate set, moved by every change that M follows
  // in place (see OoCandidateForms); the criteria make them current.
  OoCandidateForms m_candidateForms;

 private:
  // The factorisation and M of Refresh.
  bool RefreshFactor(const OoWorkMatrix& wm);
  // The changes that M and the factor version have followed and R not yet.
  enum WaitingKind : signed char { kWaitingAddition, kWaitingRemoval, kWaitingReplacement };
  struct WaitingChanges {
    // Per change 2p entries: the row it adds, then the row it removes (a
    // change that does only one leaves the other's entries as they were).
    std::vector<double> rows;
    std::vector<WaitingKind> kinds;
    std::size_t count = 0;
    // The sum of the logs of their determinant ratios.
    double logRatio = 0.0;
    void Clear() {
      count = 0;
      logRatio = 0.0;
    }
  };
  // Keeps a change of rows of p entries (added, removed or both; nullptr for
  // none) for R to take later, with its determinant ratio det(X'X after) /
  // det(X'X), when margin (1 - |R^-T x|^2 after a removal, 1 without one)
  // leaves the downdate far from refusing and there is room; false to take
  // it now.
  bool WaitChange(WaitingKind kind, const double* added, const double* removed, arma::uword p, double margin,
                  double ratio);
  // R takes the waiting changes, in their order; false (the factor version
  // reset, so that the next use factorises afresh) when a downdate refuses.
  bool ApplyWaitingChanges();
  WaitingChanges m_waiting;
  // M times the rows of the change being followed (kept, so that a change
  // takes no allocation).
  arma::vec m_rowProducts[2];
  // The work matrix and version that R and M were last factorised from
  // (not followed by updates); a copy starts without one.
  struct FreshFactor {
    FreshFactor() = default;
    FreshFactor(const FreshFactor&) {}
    FreshFactor& operator=(const FreshFactor&) {
      wm = nullptr;
      return *this;
    }
    const OoWorkMatrix* wm = nullptr;
    OoVersion version = 0;
  };
  FreshFactor m_fresh;
  // The model matrix (transposed) of the last full-rank factorisation, with
  // the R and M it gave: a design factorised again with the same rows in the
  // same order, to the bit (a restart whose search came back to the design
  // it left), takes them instead, which is what the factorisation would
  // make. Designs larger than kMostKeptFactorEntries keep none; a copy
  // starts without one.
  struct KeptFactor {
    KeptFactor() = default;
    KeptFactor(const KeptFactor&) {}
    KeptFactor& operator=(const KeptFactor&) {
      x.reset();
      return *this;
    }
    arma::mat x;
    arma::mat r;
    arma::mat m;
  };
  KeptFactor m_kept;

  // The work matrix and version at which the last refresh failed, with its
  // error text; a copy starts without one.
  struct FailedRefresh {
    FailedRefresh() = default;
    FailedRefresh(const FailedRefresh&) {}
    FailedRefresh& operator=(const FailedRefresh&) {
      Clear();
      return *this;
    }
    void Clear() { wm = nullptr; }
    const OoWorkMatrix* wm = nullptr;
    OoVersion version = 0;
    std::string text;
  };
  FailedRefresh m_failed;
};

// The upper-triangular factor of the Householder QR factorisation of X
// (rows of X: observations), leading min(n, p) x p block, diagonal made
// non-negative.
arma::mat UpperQRFactor(const arma::mat& X);
// The determinant of a 4 x 4 matrix, expanded along the 2 x 2 minors of its
// first two rows; with adjugate, also its adjugate (inverse = adjugate / det),
// from the same minors.
double ExpandedDeterminant4(const arma::mat44& m, arma::mat44* adjugate = nullptr);
// inv of an upper-triangular matrix; "inv(): matrix appears to be singular"
// when it fails.
arma::mat InvertUpperTriangular(const arma::mat& R);

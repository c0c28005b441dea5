#pragma once
// OoCandidateForms: the quadratic forms of every candidate of a large
// candidate set under the dispersion M of a design, d(y) = y'M y and, for
// the trace criteria, phi(y) = y'M L M y, kept from one pricing to the next.
//
// Each change of the design moves M by a low-rank update, M - W K W' (W of
// one or two columns: an added or removed row, a replaced row); the forms
// follow it from the products of W and of V = M L W with the candidates,
// with a = K W'y:
//   d(y) -= a'W'y,   phi(y) += a'(W'L W) a - 2 a'V'y,
// which is O(p n) a change instead of the O(p^2 n) of making them afresh.
// The moves wait (up to kMostWaiting of them) until the forms are read
// with the candidates at hand. The forms are made afresh after kMostMoves
// moves, and whenever the forms of the candidates most likely to be chosen,
// computed directly, differ from the followed ones by more than the drift
// tolerance, so that the rounding of the updates stays bounded. Everything
// is computed in one order on one thread: a trial gives the same forms on
// any number of workers.
//
// The forms describe one work matrix at one version and one candidate
// content stamp; copies start empty.
#include <armadillo>

#include <cstdint>
#include <functional>
#include <vector>

class OoCandidateWorkMatrix;
class OoWorkMatrix;

class OoCandidateForms {
 public:
  // The most moves followed before the forms are made afresh.
  static constexpr int kMostMoves = 512;
  // The most moves that wait for the candidates.
  static constexpr std::size_t kMostWaiting = 32;
  // The largest difference, relative to max(1, |form|), between a followed
  // form and the one computed directly.
  static constexpr double kDriftTolerance = 1e-9;

  // Makes d and phi of every column of C afresh (phi only when weighted).
  using FreshForms = std::function<void(const arma::mat& C, arma::rowvec& d, arma::rowvec& phi)>;
  // L v for the weighted form.
  using Weigh = std::function<arma::mat(const arma::mat&)>;

  OoCandidateForms() = default;
  OoCandidateForms(const OoCandidateForms&) {}
  OoCandidateForms& operator=(const OoCandidateForms&) {
    Forget();
    return *this;
  }

  // Whether the forms describe the design just before the change being
  // notified (the work matrix's version one above theirs) and can follow it.
  bool FollowsChange(const OoWorkMatrix& wm) const;
  // Follows the move of M to M - W K W' just notified (FollowsChange said
  // yes): V = M L W over the M before it and Q = W'L W when the forms are
  // weighted (else empty). A move that cannot wait forgets the forms.
  void Follow(const OoWorkMatrix& wm, const arma::mat& W, const arma::mat& K, const arma::mat& V, const arma::mat& Q);
  void Forget();

  // Makes the forms describe the design, whose dispersion is M, and the
  // candidates: the waiting moves applied, or afresh by fresh. weigh is
  // empty for d alone.
  void MakeCurrent(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, const arma::mat& M, const Weigh& weigh,
                   const FreshForms& fresh);
  const arma::rowvec& GetVariances() const { return m_d; }
  const arma::rowvec& GetWeightedForms() const { return m_phi; }
  // Moves followed since the forms were last made afresh.
  int GetFollowedMoves() const { return m_followed; }

 private:
  struct Move {
    arma::mat W;
    arma::mat K;
    arma::mat V;
    arma::mat Q;
  };
  bool Describes(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, const arma::mat& M) const;
  void ApplyWaitingMoves(const arma::mat& C);
  // Whether the followed forms of the candidates most likely to be chosen
  // agree with those computed directly.
  bool WithinDrift(const arma::mat& C, const arma::mat& M, const Weigh& weigh) const;

  const OoWorkMatrix* m_wm = nullptr;
  std::uint64_t m_stamp = 0;
  std::uint64_t m_version = 0;
  bool m_weighted = false;
  int m_followed = 0;
  arma::rowvec m_d;
  arma::rowvec m_phi;
  std::vector<Move> m_waiting;
};

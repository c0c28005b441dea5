/*
 * Keeps each candidate's quadratic forms in step with a changing design without recomputing them
 * at every change. Follow only queues a low-rank move and advances the version; MakeCurrent later
 * applies the whole queue in one pass over the candidates, checks the result for drift, and falls
 * back to a fresh computation. Forget drops the link to the work matrix, after which nothing is
 * followed until MakeCurrent has run again.
 */
#include "optimal/criteria/OoCandidateForms.h"

#include "optimal/criteria/OoCandidatePassCancel.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Pair = double __attribute__((vector_size(16)));

// h[m] = Z(:, m)'y for every column of Z: one read of y for all of them,
// each sum over four running partial sums (the same order for every y), so
// that a product with very few columns costs what reading the candidates
// costs, not the packing of a matrix product.
void CrossProducts(const arma::mat& Z, const double* y, double* h) {
  const arma::uword p = Z.n_rows;
  // With p = 10, even is 8: two rounds of four entries, then the scalar loop adds the last two.
  const arma::uword even = p - p % 4;
  for (arma::uword m = 0; m < Z.n_cols; ++m) {
    const double* const z = Z.colptr(m);
    Pair a0 = {0.0, 0.0};
    Pair a1 = {0.0, 0.0};
    for (arma::uword i = 0; i < even; i += 4) {
      Pair z0;
      Pair z1;
      Pair y0;
      Pair y1;
      // Copied in because the columns are not known to be aligned to 16 bytes.
      std::memcpy(&z0, z + i, sizeof(Pair));
      std::memcpy(&z1, z + i + 2, sizeof(Pair));
      std::memcpy(&y0, y + i, sizeof(Pair));
      std::memcpy(&y1, y + i + 2, sizeof(Pair));
      a0 += z0 * y0;
      a1 += z1 * y1;
    }
    const Pair a = a0 + a1;
    double sum = a[0] + a[1];
    for (arma::uword i = even; i < p; ++i) sum += z[i] * y[i];
    h[m] = sum;
  }
}

}  // namespace

// Versions must be consecutive: forms at version 7 can follow only the change that produced
// version 8, so one missed change breaks the chain.
bool OoCandidateForms::FollowsChange(const OoWorkMatrix& wm) const {
  return m_wm == &wm && m_version == wm.GetVersion() - 1;
}

void OoCandidateForms::Follow(const OoWorkMatrix& wm, const arma::mat& W, const arma::mat& K, const arma::mat& V,
                              const arma::mat& Q) {
  if (!FollowsChange(wm) || m_waiting.size() >= kMostWaiting || m_followed >= kMostMoves ||
      (m_weighted && (V.n_cols != W.n_cols || Q.n_rows != W.n_cols))) {
    Forget();
    return;
  }
  Move& move = m_waiting.emplace_back();
  move.W = W;
  move.K = K;
  if (m_weighted) {
    move.V = V;
    move.Q = Q;
  }
  // Counts moves since the last fresh computation, and applying the queue does not reset it.
  ++m_followed;
  // The version runs ahead of m_d and m_phi, which stay at their old values until MakeCurrent
  // applies the queue, so the getters must be read after it.
  m_version = wm.GetVersion();
}

void OoCandidateForms::Forget() {
  // A null work matrix is enough to make Describes and FollowsChange fail; the old values stay in
  // m_d and m_phi but count for nothing.
  m_wm = nullptr;
  m_followed = 0;
  m_waiting.clear();
}

// Also true while moves are waiting, so the caller has to look at the queue as well.
bool OoCandidateForms::Describes(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, const arma::mat& M) const {
  return m_wm == &wm && m_version == wm.GetVersion() && m_stamp == cands.GetContentStamp() &&
         m_d.n_elem == static_cast<arma::uword>(cands.GetCandidateCount()) &&
         (!m_weighted || m_phi.n_elem == m_d.n_elem) && cands.GetModelRowLength() == M.n_rows;
}

void OoCandidateForms::MakeCurrent(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, const arma::mat& M,
                                   const Weigh& weigh, const FreshForms& fresh) {
  const arma::mat& C = cands.GetModelMatrix();
  const bool weighted = static_cast<bool>(weigh);
  if (weighted == m_weighted && Describes(wm, cands, M)) {
    if (m_waiting.empty()) return;
    ApplyWaitingMoves(C);
    if (WithinDrift(C, M, weigh)) return;
  }
  // Described by nothing until made (fresh may throw).
  Forget();
  m_weighted = weighted;
  fresh(C, m_d, m_phi);
  if (!weighted) m_phi.reset();
  m_wm = &wm;
  m_version = wm.GetVersion();
  m_stamp = cands.GetContentStamp();
  m_followed = 0;
}

void OoCandidateForms::ApplyWaitingMoves(const arma::mat& C) {
  const arma::uword p = C.n_rows;
  const arma::uword n = C.n_cols;
  // Every move's W (and V) side by side: one pass over each candidate's row
  // gives all its h = W'y (and e = V'y).
  arma::uword width = 0;
  // A weighted replacement with two columns in W takes four here: W at its offset, V two columns
  // further on.
  for (const Move& move : m_waiting) width += move.W.n_cols * (m_weighted ? 2 : 1);
  arma::mat Z(p, width);
  std::vector<arma::uword> offsets;
  offsets.reserve(m_waiting.size());
  arma::uword at = 0;
  for (const Move& move : m_waiting) {
    offsets.push_back(at);
    const arma::uword r = move.W.n_cols;
    Z.cols(at, at + r - 1) = move.W;
    at += r;
    if (m_weighted) {
      Z.cols(at, at + r - 1) = move.V;
      at += r;
    }
  }
  double* const d = m_d.memptr();
  double* const phi = m_weighted ? m_phi.memptr() : nullptr;
  std::vector<double> hColumn(width);
  double* const hj = hColumn.data();
  for (arma::uword j = 0; j < n; ++j) {
    if (j % OoCandidatePassCancel::kCandidatesPerCheck == 0) {
      try {
        OoCandidatePassCancel::Check(j, n);
      } catch (...) {
        // Forms half moved describe nothing.
        Forget();
        throw;
      }
    }
    CrossProducts(Z, C.colptr(j), hj);
    double dj = d[j];
    double phij = phi != nullptr ? phi[j] : 0.0;
    // A move's contribution depends on its own matrices and not on the running dj or phij, which
    // is what lets several moves share one pass.
    for (std::size_t m = 0; m < m_waiting.size(); ++m) {
      const Move& move = m_waiting[m];
      const arma::uword r = move.W.n_cols;
      const double* const h = hj + offsets[m];
      // Room for two entries, so W may have at most two columns.
      double a[2] = {0.0, 0.0};
      for (arma::uword k = 0; k < r; ++k)
        for (arma::uword l = 0; l < r; ++l) a[k] += move.K.at(k, l) * h[l];
      for (arma::uword k = 0; k < r; ++k) dj -= a[k] * h[k];
      if (phi != nullptr) {
        const double* const e = h + r;
        double quadratic = 0.0;
        double cross = 0.0;
        for (arma::uword k = 0; k < r; ++k) {
          cross += a[k] * e[k];
          for (arma::uword l = 0; l < r; ++l) quadratic += a[k] * move.Q.at(k, l) * a[l];
        }
        // With one column and K = 0.5, h = 2, e = 3, Q = 4: a is 1, d falls by 2 and phi changes
        // by 4 - 6 = -2.
        phij += quadratic - 2.0 * cross;
      }
    }
    d[j] = dj;
    if (phi != nullptr) phi[j] = phij;
  }
  m_waiting.clear();
}

bool OoCandidateForms::WithinDrift(const arma::mat& C, const arma::mat& M, const Weigh& weigh) const {
  const auto close = [](double followed, double direct) {
    // A direct value of 50 allows a difference of 5e-8, one of 0.2 allows 1e-9. A NaN fails the
    // comparison and so leads to a fresh computation.
    return std::fabs(followed - direct) <= kDriftTolerance * std::max(1.0, std::fabs(direct));
  };
  const auto check = [&](arma::uword j) {
    const arma::vec y = C.col(j);
    const arma::vec g = M * y;
    if (!close(m_d[j], arma::dot(y, g))) return false;
    if (!m_weighted) return true;
    // With g = My and M symmetric, g'Lg is y'MLMy.
    return close(m_phi[j], arma::dot(g, weigh(g)));
  };
  // Must come first, as index_max has no answer for an empty vector.
  if (m_d.is_empty()) return true;
  if (!check(m_d.index_max())) return false;
  if (!m_weighted) return true;
  // The candidate the trace criteria would add: the largest phi / (1 + d).
  arma::uword best = 0;
  double top = -arma::datum::inf;
  for (arma::uword j = 0; j < m_d.n_elem; ++j) {
    const double value = m_phi[j] / (1.0 + m_d[j]);
    if (value > top) {
      top = value;
      best = j;
    }
  }
  return check(best);
}

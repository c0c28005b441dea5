#include "optimal/criteria/OoCandidateForms.h"

#include "numerics/NarrowProduct.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <cmath>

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
  ++m_followed;
  m_version = wm.GetVersion();
}

void OoCandidateForms::Forget() {
  m_wm = nullptr;
  m_waiting.clear();
}

bool OoCandidateForms::Describes(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands,
                                 const arma::mat& M) const {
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
  m_waiting.clear();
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
  // Every move's W (and V) side by side: one product with each block of
  // candidates gives all their h = W'y (and e = V'y).
  arma::uword width = 0;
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
  arma::mat H;
  double* const d = m_d.memptr();
  double* const phi = m_weighted ? m_phi.memptr() : nullptr;
  for (arma::uword first = 0; first < n; first += kFormBlockColumns) {
    const arma::uword cols = std::min(kFormBlockColumns, n - first);
    const arma::mat block(const_cast<double*>(C.colptr(first)), p, cols, false, true);
    H = Z.t() * block;
    for (arma::uword j = 0; j < cols; ++j) {
      const double* const hj = H.colptr(j);
      double dj = d[first + j];
      double phij = phi != nullptr ? phi[first + j] : 0.0;
      for (std::size_t m = 0; m < m_waiting.size(); ++m) {
        const Move& move = m_waiting[m];
        const arma::uword r = move.W.n_cols;
        const double* const h = hj + offsets[m];
        double a[2] = {0.0, 0.0};
        for (arma::uword k = 0; k < r; ++k)
          for (arma::uword l = 0; l < r; ++l) a[k] += move.K(k, l) * h[l];
        for (arma::uword k = 0; k < r; ++k) dj -= a[k] * h[k];
        if (phi != nullptr) {
          const double* const e = h + r;
          double quadratic = 0.0;
          double cross = 0.0;
          for (arma::uword k = 0; k < r; ++k) {
            cross += a[k] * e[k];
            for (arma::uword l = 0; l < r; ++l) quadratic += a[k] * move.Q(k, l) * a[l];
          }
          phij += quadratic - 2.0 * cross;
        }
      }
      d[first + j] = dj;
      if (phi != nullptr) phi[first + j] = phij;
    }
  }
  m_waiting.clear();
}

bool OoCandidateForms::WithinDrift(const arma::mat& C, const arma::mat& M, const Weigh& weigh) const {
  const auto close = [](double followed, double direct) {
    return std::fabs(followed - direct) <= kDriftTolerance * std::max(1.0, std::fabs(direct));
  };
  const auto check = [&](arma::uword j) {
    const arma::vec y = C.col(j);
    const arma::vec g = M * y;
    if (!close(m_d[j], arma::dot(y, g))) return false;
    if (!m_weighted) return true;
    return close(m_phi[j], arma::dot(g, weigh(g)));
  };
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

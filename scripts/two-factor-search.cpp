// Offline search for the two-level rows of the canned design catalogue in
// which the intercept, the main effects and every two-factor interaction are
// estimable (the irregular resolution V and the minimum-run resolution V
// rows). Run by scripts/make-canned-designs, not by hand; not part of the
// build.
//
// Every column is balanced: a start draws each column as a random
// arrangement of n/2 "+" and n/2 "-", and the search only swaps a "+" and a
// "-" within a column (a pair of cells), so balance holds throughout. The
// search is a seeded D-optimal exchange: a swap is kept when it raises the
// determinant of the information matrix, found through the determinant lemma
// for the two changed runs. Small models try every swap of every column until
// a pass finds none; large ones try a fixed number of random swaps. The seed
// is fixed, so the output is the same on every run.
//
// Usage: two-factor-search k n  -> one line of n x k symbols, run by run.
#include <armadillo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Design = std::vector<std::vector<int>>;

arma::vec ModelRow(const std::vector<int>& run) {
  const std::size_t k = run.size();
  arma::vec x(1 + k + k * (k - 1) / 2);
  arma::uword c = 0;
  x(c++) = 1.0;
  for (std::size_t i = 0; i < k; ++i) x(c++) = run[i];
  for (std::size_t i = 0; i < k; ++i)
    for (std::size_t j = i + 1; j < k; ++j) x(c++) = run[i] * run[j];
  return x;
}

arma::mat Information(const Design& d) {
  const arma::uword p = ModelRow(d[0]).n_elem;
  arma::mat M(p, p, arma::fill::zeros);
  for (const auto& run : d) {
    const arma::vec x = ModelRow(run);
    M += x * x.t();
  }
  return M;
}

// Uniform index below bound from the raw generator (its outputs are fixed by
// the standard, unlike the library's distributions).
std::size_t Below(std::mt19937& rng, std::size_t bound) { return static_cast<std::size_t>(rng() % bound); }

Design BalancedStart(int k, int n, std::mt19937& rng) {
  Design d(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(k)));
  for (int f = 0; f < k; ++f) {
    std::vector<int> column(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) column[r] = r < n / 2 ? 1 : -1;
    for (std::size_t i = column.size() - 1; i > 0; --i) std::swap(column[i], column[Below(rng, i + 1)]);
    for (int r = 0; r < n; ++r) d[r][f] = column[r];
  }
  return d;
}

// Swaps the signs of runs a and b in column f when that raises det M, and
// keeps the inverse current. Rows xa, xb become ya, yb: M' = M + U C U' with
// U = [ya yb xa xb] and C = diag(1, 1, -1, -1), so det M' / det M =
// det(C^-1 + U' M^-1 U) det(C), and C^-1 = C, det(C) = 1.
bool TrySwap(arma::mat& inverse, Design& d, std::size_t a, std::size_t b, std::size_t f) {
  static long accepted = 0;
  if (d[a][f] == d[b][f]) return false;
  arma::mat U(inverse.n_rows, 4);
  U.col(2) = ModelRow(d[a]);
  U.col(3) = ModelRow(d[b]);
  std::swap(d[a][f], d[b][f]);
  U.col(0) = ModelRow(d[a]);
  U.col(1) = ModelRow(d[b]);
  arma::mat C = arma::diagmat(arma::vec{1.0, 1.0, -1.0, -1.0});
  const arma::mat S = C + U.t() * inverse * U;
  const double ratio = arma::det(S);
  if (ratio > 1.0 + 1e-9) {
    // Woodbury: (M + U C U')^-1 = M^-1 - M^-1 U S^-1 U' M^-1.
    // Woodbury keeps the inverse current; a fresh inverse now and then (or
    // when the update fails) stops rounding errors from building up.
    const arma::mat MU = inverse * U;
    arma::mat step;
    if (++accepted % 25 == 0 || !arma::solve(step, S, MU.t(), arma::solve_opts::no_approx))
      inverse = arma::inv_sympd(Information(d));
    else
      inverse -= MU * step;
    return true;
  }
  std::swap(d[a][f], d[b][f]);
  return false;
}

Design Search(int k, int n, std::mt19937& rng) {
  const std::size_t p = 1 + k + static_cast<std::size_t>(k) * (k - 1) / 2;
  Design d;
  arma::mat M;
  // A start whose information matrix is non-singular.
  for (int attempt = 0;; ++attempt) {
    if (attempt == 1000) {
      std::fprintf(stderr, "no full-rank start for k = %d, n = %d\n", k, n);
      std::exit(1);
    }
    d = BalancedStart(k, n, rng);
    M = Information(d);
    if (arma::rcond(M) > 1e-12) break;
  }
  arma::mat inverse = arma::inv_sympd(M);
  const std::size_t runs = d.size();
  if (p <= 80) {
    for (bool improved = true; improved;) {
      improved = false;
      for (std::size_t f = 0; f < static_cast<std::size_t>(k); ++f)
        for (std::size_t a = 0; a < runs; ++a)
          for (std::size_t b = a + 1; b < runs; ++b) improved = TrySwap(inverse, d, a, b, f) || improved;
      inverse = arma::inv_sympd(Information(d));
    }
  } else {
    const double budget = 4e9 / (4.0 * static_cast<double>(p) * static_cast<double>(p));
    for (long trial = 0; trial < static_cast<long>(budget); ++trial) {
      const std::size_t f = Below(rng, static_cast<std::size_t>(k));
      const std::size_t a = Below(rng, runs), b = Below(rng, runs);
      if (a != b) TrySwap(inverse, d, a, b, f);
    }
  }
  if (arma::rcond(Information(d)) <= 1e-12) {
    std::fprintf(stderr, "singular result for k = %d, n = %d\n", k, n);
    std::exit(1);
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: two-factor-search k n\n");
    return 2;
  }
  const int k = std::atoi(argv[1]);
  const int n = std::atoi(argv[2]);
  if (k < 2 || n % 2 != 0 || n < 1 + k + k * (k - 1) / 2) {
    std::fprintf(stderr, "bad arguments\n");
    return 2;
  }
  std::mt19937 rng(static_cast<std::uint32_t>(1000 * k + n));
  const Design d = Search(k, n, rng);
  std::string out;
  for (const auto& run : d)
    for (int x : run) out += x > 0 ? '+' : '-';
  std::printf("%s\n", out.c_str());
  return 0;
}

// Offline search for the small composite cores of the canned design
// catalogue: for k factors in n two-level runs, a matrix in which the intercept
// and every two-factor interaction are estimable, so that with axial and
// centre runs the full quadratic model is. Run by scripts/make-canned-designs,
// not by hand; not part of the build.
//
// For each k the search is a coordinate exchange (one cell's sign at a time)
// that maximises the determinant of the information matrix of the intercept
// and two-factor-interaction model, from starts drawn with a fixed seed, so
// the output is the same on every run. The two-factor interactions do not see
// a run's overall sign, so afterwards each run is negated where that brings
// the factor columns nearer to balance.
//
// Usage: small-composite-search k n  -> one line of n x k symbols, run by run.
#include <armadillo>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Design = std::vector<std::vector<int>>;

arma::mat ModelMatrix(const Design& d, int k) {
  const arma::uword terms = 1 + static_cast<arma::uword>(k * (k - 1) / 2);
  arma::mat X(d.size(), terms);
  for (std::size_t r = 0; r < d.size(); ++r) {
    arma::uword c = 0;
    X(r, c++) = 1.0;
    for (int i = 0; i < k; ++i)
      for (int j = i + 1; j < k; ++j) X(r, c++) = d[r][i] * d[r][j];
  }
  return X;
}

// log det of X'X, with a small ridge so that singular starts can still climb.
double Criterion(const Design& d, int k) {
  const arma::mat X = ModelMatrix(d, k);
  arma::mat M = X.t() * X;
  M.diag() += 1e-6;
  double value = 0.0, sign = 0.0;
  arma::log_det(value, sign, M);
  return value;
}

Design Search(int k, int n, std::mt19937& rng) {
  std::bernoulli_distribution coin(0.5);
  Design best;
  double bestValue = -1e300;
  for (int start = 0; start < 40; ++start) {
    Design d(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(k)));
    for (auto& run : d)
      for (int& x : run) x = coin(rng) ? 1 : -1;
    double value = Criterion(d, k);
    for (bool improved = true; improved;) {
      improved = false;
      for (int r = 0; r < n; ++r)
        for (int f = 0; f < k; ++f) {
          d[r][f] = -d[r][f];
          const double trial = Criterion(d, k);
          if (trial > value + 1e-9) {
            value = trial;
            improved = true;
          } else {
            d[r][f] = -d[r][f];
          }
        }
    }
    if (value > bestValue) {
      bestValue = value;
      best = d;
    }
  }
  return best;
}

// Negates runs while that lowers the sum of the squared column sums.
void BalanceSigns(Design& d, int k) {
  auto imbalance = [&]() {
    double total = 0;
    for (int f = 0; f < k; ++f) {
      double sum = 0;
      for (const auto& run : d) sum += run[f];
      total += sum * sum;
    }
    return total;
  };
  double current = imbalance();
  for (bool improved = true; improved;) {
    improved = false;
    for (auto& run : d) {
      for (int& x : run) x = -x;
      const double trial = imbalance();
      if (trial < current - 1e-9) {
        current = trial;
        improved = true;
      } else {
        for (int& x : run) x = -x;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int k = std::atoi(argv[1]);
  const int n = std::atoi(argv[2]);
  std::mt19937 rng(20260 + static_cast<unsigned>(k));
  Design d = Search(k, n, rng);
  BalanceSigns(d, k);
  const arma::mat X = ModelMatrix(d, k);
  if (arma::rank(X) != X.n_cols) {
    std::fprintf(stderr, "no full-rank core found for %d factors in %d runs\n", k, n);
    return 1;
  }
  std::string out;
  for (const auto& run : d)
    for (int x : run) out += x > 0 ? '+' : '-';
  std::printf("%s\n", out.c_str());
  return 0;
}

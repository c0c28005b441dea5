// The lock around the BLAS work-buffer table: the library's allocator is
// found, and many threads inverting and multiplying at once all get right
// answers (without the lock two of them could share one work buffer).
#include "foundation/BlasAllocatorLock.h"
#include "foundation/ThreadPool.h"

#include <gtest/gtest.h>

#include <armadillo>

#include <future>
#include <vector>

TEST(BlasAllocatorLock, WrapsTheLibraryAllocator) { EXPECT_TRUE(BlasAllocatorIsLocked()); }

// R = 2 I + strictly upper ones (40 x 40): R times its inverse is I, and
// (R' R) times R^-1 R^-T is I too. Each job takes a work buffer for the
// triangular inverse and for every product.
TEST(BlasAllocatorLock, ConcurrentInversionsAndProductsStayExact) {
  constexpr arma::uword n = 40;
  const arma::mat r = arma::trimatu(arma::ones(n, n)) + arma::eye(n, n);
  ThreadPool pool(16);
  std::vector<std::future<double>> errors;
  for (int job = 0; job < 64; ++job)
    errors.push_back(pool.Enqueue([&r] {
      double worst = 0.0;
      for (int k = 0; k < 40; ++k) {
        const arma::mat inverse = arma::inv(arma::trimatu(r));
        const arma::mat gram = r.t() * r;
        const arma::mat product = gram * (inverse * inverse.t());
        worst = std::max(worst, arma::abs(product - arma::eye(n, n)).max());
        worst = std::max(worst, arma::abs(r * inverse - arma::eye(n, n)).max());
      }
      return worst;
    }));
  for (std::future<double>& error : errors) EXPECT_LT(error.get(), 1e-8);
}

// The lock around the BLAS work-buffer table: the library's allocator is
// found, and many threads inverting and multiplying at once all get right
// answers (without the lock two of them could share one work buffer), and
// the buffers that threads keep between calls go back when they end.
#include "foundation/runtime/BlasAllocatorLock.h"
#include "foundation/runtime/ThreadPool.h"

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

// Every thread keeps a work buffer between its calls and gives it back to
// the library's table when it ends: many more threads than the table has
// slots, pool after pool, all get right products, and the table never fills. A kept
// buffer that was never given back would fill the table.
TEST(BlasAllocatorLock, EndedThreadsGiveTheirBuffersBack) {
  constexpr arma::uword n = 30;
  // (2 I) (3 I + ones) = 6 I + 2 ones: every product takes a work buffer.
  const arma::mat a = 2.0 * arma::eye(n, n);
  const arma::mat b = 3.0 * arma::eye(n, n) + arma::ones(n, n);
  const arma::mat expected = 6.0 * arma::eye(n, n) + 2.0 * arma::ones(n, n);
  // A full table makes the library say "OpenBLAS warning: precompiled
  // NUM_THREADS exceeded" on the standard error.
  testing::internal::CaptureStderr();
  for (int round = 0; round < 64; ++round) {
    ThreadPool pool(16);
    std::vector<std::future<double>> errors;
    for (int job = 0; job < 32; ++job)
      errors.push_back(pool.Enqueue([&] {
        double worst = 0.0;
        for (int k = 0; k < 20; ++k) worst = std::max(worst, arma::abs(a * b - expected).max());
        return worst;
      }));
    for (std::future<double>& error : errors) EXPECT_EQ(error.get(), 0.0) << round;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

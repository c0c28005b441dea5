#include "model/terms/TermCounts.h"

#include "model/terms/ModelCodes.h"

#include <climits>
#include <cstdint>
#include <initializer_list>

namespace {

using Count = std::int64_t;
constexpr Count kCap = INT_MAX;

// C(n, k) exactly while it stays below the cap, the cap beyond; 0 when
// n < k or k < 0.
Count Choose(Count n, Count k) {
  if (k < 0 || n < k) return 0;
  if (k > n - k) k = n - k;
  Count value = 1;
  for (Count i = 1; i <= k; ++i) {
    // value * (n - k + i) / i is exact at every step; stop before it could
    // overflow 64 bits.
    if (value > kCap) return kCap;
    value = value * (n - k + i) / i;
  }
  return value > kCap ? kCap : value;
}

int Clip(Count value) { return value > kCap ? INT_MAX : static_cast<int>(value); }

// Sum of counts, each already clipped to the cap.
Count Sum(std::initializer_list<Count> parts) {
  Count total = 0;
  for (Count part : parts) total += part;
  return total;
}

}  // namespace

int FactorialTermCount(int k, int n) {
  if (n == 0) return 0;
  if (n < 0) return -1;
  if (k == n) return n >= 31 ? INT_MAX : (1 << n);
  if (k == -2) k = 2;
  if (k < 1 || k > 13) return -1;
  Count total = 1;
  for (int j = 1; j <= k && total < kCap; ++j) total += Choose(n, j);
  return Clip(total);
}

int PolynomialTermCount(int k, int n) {
  if (n <= 0) return 0;
  const Count m = n;
  switch (k) {
    case 1:
      return Clip(m + 1);
    case 2:
      return Clip(Sum({Choose(m, 2), 2 * m, 1}));
    case 3:
    case 4:
    case 5:
    case 6:
      return Clip(Choose(m + k, k));
    case kOrderLinearSquared:
      return Clip(2 * m + 1);
    case kOrderTwoFactorOrPartialQuadratic:
      return Clip(Sum({Choose(m, 2), m, 1}));
    case kOrderSpecialCubic: {
      const Count q = m + 1;
      return Clip(Sum({q, Choose(q, 2), Choose(q, 3)}));
    }
    default:
      return -1;
  }
}

int FamilyTermCount(int k, int f, int c, int d, int e) {
  if (k == 0) return 1;
  switch (f) {
    case 0:
      return FactorialTermCount(k, d + e);
    case 1:
      return PolynomialTermCount(k, d);
    case 2:
    case 3: {
      const Count q = c;
      if (k == -4 && c > 2) return Clip(Sum({q, Choose(q, 2), 3 * Choose(q, 3)}));
      if (k == -3) return Clip(Sum({q, Choose(q, 2), Choose(q, 3)}));
      if (k == -1) return Clip(2 * q);
      return PolynomialTermCount(k, c - 1);
    }
    default:
      return -1;
  }
}

/*
 * Solves for the crossing in double arithmetic, where differences and products of int coordinates
 * cannot overflow, and sets the result only after every check has passed.
 */
#include "graphs/base/IntersectLines.h"

#include <cmath>
#include <cstdint>
#include <limits>

bool IntersectLines(const OoPoint& a1, const OoPoint& a2, const OoPoint& b1, const OoPoint& b2, OoPoint& at) {
  const double ax = static_cast<double>(a2.x) - a1.x;
  const double ay = static_cast<double>(a2.y) - a1.y;
  const double bx = static_cast<double>(b2.x) - b1.x;
  const double by = static_cast<double>(b2.y) - b1.y;
  const double denominator = ax * by - ay * bx;
  if (denominator == 0.0 || !std::isfinite(denominator)) return false;
  // t is the fraction of the way from a1 to a2. For (0, 0)-(10, 0) and (5, -5)-(5, 5) the
  // denominator is 100, t is 0.5 and the crossing is (5, 0).
  const double t = ((static_cast<double>(b1.x) - a1.x) * by - (static_cast<double>(b1.y) - a1.y) * bx) / denominator;
  const double x = a1.x + t * ax;
  const double y = a1.y + t * ay;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  // Must come before the casts: converting an out-of-range double to int is undefined.
  if (x < kLow || x > kHigh || y < kLow || y > kHigh) return false;
  at = OoPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  return true;
}

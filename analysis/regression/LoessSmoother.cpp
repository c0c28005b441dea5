/*
 * Smooths scattered pairs by fitting one weighted straight line per distinct x. LoessSmooth drops
 * unusable pairs, groups equal x values under their first point, then has LoessNeighbours walk
 * outwards over the ordered map of distinct x to extend that point's neighbour list. LoessLocalFit
 * reads the finished OoLoessFit and solves one small least-squares problem per group, so it has to
 * run last.
 */
#include "analysis/regression/LoessSmoother.h"

#include "analysis/regression/OoHouseDecomposition.h"
#include "foundation/values/MissingValues.h"

#include <armadillo>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kTolerance = 3e-12;

// Clamps before the cast, since converting a NaN or out-of-range double to an integer is
// undefined. 21 pairs at bandwidth 0.5 give trunc(10.5) = 10.
std::int32_t WindowSize(std::size_t n, double bandwidth) {
  const double w = std::trunc(static_cast<double>(n) * bandwidth);
  if (std::isnan(w)) return 0;
  if (w >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (w <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(w);
}

bool Usable(double v) { return !IsMissing(v) && std::isfinite(v); }

}  // namespace

OoLoessFit LoessSmooth(const IRealArray& x, const IRealArray& y, double bandwidth) {
  if (x.Size() != y.Size()) throw std::invalid_argument("LoessSmooth: the x and y arrays differ in length");
  OoLoessFit fit;
  fit.bandwidth = bandwidth;
  fit.window = WindowSize(x.Size(), bandwidth);

  for (std::size_t i = 0; i < x.Size(); ++i) {
    const double xi = x.ValueAt(i);
    const double yi = y.ValueAt(i);
    // A NaN key would break the ordering the map of distinct x relies on, so such pairs go before
    // any index is assigned.
    if (!Usable(xi) || !Usable(yi)) continue;
    OoLoessPoint point;
    point.x = xi;
    point.y = yi;
    fit.points.push_back(std::move(point));
  }

  for (std::size_t i = 0; i < fit.points.size(); ++i) {
    OoLoessPoint& point = fit.points[i];
    point.neighbours.emplace_back(i, 0.0);
    // emplace keeps an existing entry, so a group stays under its earliest point: x values 2, 5, 2
    // map 2 to index 0 and 5 to index 1, and point 2 becomes a tie of point 0.
    const auto [at, inserted] = fit.distinct.emplace(point.x, i);
    if (!inserted) fit.points[at->second].ties.emplace_back(i, 0.0);
  }

  // A separate pass, because the search reads the completed map and tie lists. The point itself
  // already fills one place of the window, hence the minus one.
  for (const auto& [xValue, first] : fit.distinct) {
    std::vector<OoLoessLink> found = LoessNeighbours(fit, first, fit.window - 1);
    std::vector<OoLoessLink>& list = fit.points[first].neighbours;
    list.insert(list.end(), found.begin(), found.end());
  }
  return fit;
}

std::vector<OoLoessLink> LoessNeighbours(const OoLoessFit& fit, std::size_t first, std::int32_t count) {
  std::vector<OoLoessLink> out;
  const double xp = fit.points[first].x;
  const auto centre = fit.distinct.find(xp);
  if (centre == fit.distinct.end()) return out;
  // left points at the next smaller distinct x (none when it is begin());
  // right at the next larger one (none at end()).
  auto left = centre;
  auto right = std::next(centre);
  std::int64_t remaining = count;
  while (remaining > 0) {
    const bool hasLeft = left != fit.distinct.begin();
    const bool hasRight = right != fit.distinct.end();
    if (!hasLeft && !hasRight) break;
    const double dLeft = hasLeft ? std::fabs(std::prev(left)->first - xp) : kMissingValue;
    const double dRight = hasRight ? std::fabs(right->first - xp) : kMissingValue;
    std::size_t q;
    double delta;
    if (hasLeft && (!hasRight || dLeft < dRight)) {
      --left;
      q = left->second;
      delta = dLeft;
    } else {
      q = right->second;
      delta = dRight;
      ++right;
    }
    out.emplace_back(q, delta);
    const std::vector<OoLoessLink>& ties = fit.points[q].ties;
    // With 2 places left and a group of one point and 5 ties, take is 2, three entries are added
    // and remaining drops to -1, so it must be signed.
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(remaining), ties.size());
    for (std::size_t t = 0; t < take; ++t) out.emplace_back(ties[t].first, delta);
    remaining -= static_cast<std::int64_t>(1 + take);
  }
  return out;
}

OoFloatArrayArray LoessLocalFit(const OoLoessFit& fit) {
  OoFloatArrayArray result(2);
  result[0].reserve(fit.distinct.size());
  result[1].reserve(fit.distinct.size());

  for (const auto& [xp, first] : fit.distinct) {
    const OoLoessPoint& p = fit.points[first];
    const std::size_t k = p.neighbours.size();
    const std::size_t rows = k + p.ties.size();
    arma::mat design(rows, 2);
    OoFloatArray response(rows, 0.0);

    double dmax = 0.0;
    for (const OoLoessLink& link : p.neighbours) dmax = std::max(dmax, link.second);
    for (std::size_t r = 0; r < k; ++r) {
      const OoLoessPoint& q = fit.points[p.neighbours[r].first];
      double w = 1.0;
      // The guard avoids dividing by a zero dmax. Distances 0, 1, 2 give u = 0, 0.5, 1 and weights
      // 1, 0.875^3 = 0.67 and 0.
      if (dmax > kTolerance) {
        const double u = p.neighbours[r].second / dmax;
        if (u >= 1.0) {
          w = 0.0;
        } else {
          const double c = 1.0 - u * u * u;
          w = c * c * c;
        }
      }
      // Scaling a row by the square root of w makes its squared residual count w times in the
      // plain least-squares solve.
      const double s = std::sqrt(w);
      design(r, 0) = s;
      design(r, 1) = s * q.x;
      response[r] = s * q.y;
    }
    for (std::size_t t = 0; t < p.ties.size(); ++t) {
      const OoLoessPoint& q = fit.points[p.ties[t].first];
      design(k + t, 0) = 1.0;
      design(k + t, 1) = q.x;
      response[k + t] = q.y;
    }

    OoHouseDecomposition decomposition(OoColumnIndexedMatrix(design), response);
    const std::vector<double> b = decomposition.GetCoefficients(true);
    double value = kMissingValue;
    // A missing slope counts as 0, leaving the level b[0]. One x alone cannot fix a slope, as when
    // the only neighbour is also the farthest and so has weight 0.
    if (!IsMissing(b[0])) value = b[0] + (IsMissing(b[1]) ? 0.0 : b[1]) * xp;
    result[0].push_back(xp);
    result[1].push_back(value);
  }
  return result;
}

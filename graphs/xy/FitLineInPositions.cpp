/*
 * Fits a least-squares line through points after they have been turned into scale positions. The
 * overload taking data values drops missing and outlying points, places the rest and hands them to
 * the positions overload, which computes the box, the means and the slope.
 */
#include "graphs/xy/FitLineInPositions.h"

#include "drawing/scales/TScale.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// A missing outlier value does not exclude its point, and the ends are kept: 3.0 stays, -3.2 goes.
bool IsGuideLineOutlier(double value) { return !IsMissing(value) && std::fabs(value) > 3.0; }

bool FitLineInPositions(const OoFloatArray& x, const TScale& xScale, const OoFloatArray& y, const TScale& yScale,
                        double& slope, double& intercept, OoRect& box, const OoFloatArray& outliers) {
  const std::size_t n = std::min(x.size(), y.size());
  // A list of any other length cannot be matched to the points and is ignored as a whole.
  const bool useOutliers = !outliers.empty() && outliers.size() == x.size();
  std::vector<OoPoint> positions;
  positions.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (IsMissing(x[i]) || IsMissing(y[i])) continue;
    if (useOutliers && IsGuideLineOutlier(outliers[i])) continue;
    positions.push_back({xScale.ValueToPosition(x[i], true), yScale.ValueToPosition(y[i], true)});
  }
  // Outliers are already applied, and skipped points have shifted the indexes, so an empty list is
  // passed on.
  return FitLineInPositions(positions, slope, intercept, box, OoFloatArray());
}

bool FitLineInPositions(const std::vector<OoPoint>& positions, double& slope, double& intercept, OoRect& box,
                        const OoFloatArray& outliers) {
  const bool useOutliers = !outliers.empty() && outliers.size() == positions.size();
  std::vector<OoPoint> kept;
  kept.reserve(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i)
    if (!useOutliers || !IsGuideLineOutlier(outliers[i])) kept.push_back(positions[i]);

  // Set before the early return, so callers get defined outputs on failure too.
  slope = kMissingValue;
  intercept = kMissingValue;
  box = OoRect{0, 0, 0, 0};
  if (kept.empty()) return false;

  box = OoRect{kept[0].x, kept[0].y, kept[0].x, kept[0].y};
  double sumX = 0.0;
  double sumY = 0.0;
  std::vector<double> xs;
  xs.reserve(kept.size());
  for (const OoPoint& p : kept) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
    sumX += p.x;
    sumY += p.y;
    xs.push_back(p.x);
  }
  const double count = static_cast<double>(kept.size());
  const double mx = sumX / count;
  const double my = sumY / count;
  intercept = my;
  // Returns true with the slope still missing: a box and a mean y exist, but no line.
  if (AllNearlyEqual(xs)) return true;

  double sxy = 0.0;
  double sxx = 0.0;
  for (const OoPoint& p : kept) {
    const double dx = p.x - mx;
    sxy += dx * (p.y - my);
    sxx += dx * dx;
  }
  if (IsNearlyEqual(std::fabs(sxx), 0.0, kNearlyEqualTolerance, true, kNearlyEqualFloor)) return true;
  // For (0, 1) and (2, 5) the means are 1 and 3, sxy is 4 and sxx is 2, giving slope 2 and
  // intercept 1.
  slope = sxy / sxx;
  intercept = my - slope * mx;
  return true;
}

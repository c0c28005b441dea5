#pragma once
// The guide line of a probability plot: a least-squares line through the
// plotted points in logical graph positions rather than data units, so that
// it is straight on a probability axis. The normal and half-normal effects
// plots and the normal plot of residuals place their guide lines with it.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"

#include <vector>

class TScale;

// Fits y = slope * x + intercept through the kept points, in logical units.
// A point is kept when its x and y are both present and, when outliers holds
// one value per point, its outlier value lies within -3 to 3 (a studentized
// residual beyond either end does not pull the line). Each value goes to its
// scale's logical position. slope is missing when the kept positions all
// share one x or their x spread is nearly 0; intercept is then the mean y.
// box spans the kept positions (left, top, right, bottom). False, with the
// slope and intercept missing and box empty, when no point is kept.
bool FitLineInPositions(const OoFloatArray& x, const TScale& xScale, const OoFloatArray& y, const TScale& yScale,
                        double& slope, double& intercept, OoRect& box, const OoFloatArray& outliers);
// The same over positions already placed; outliers as above.
bool FitLineInPositions(const std::vector<OoPoint>& positions, double& slope, double& intercept, OoRect& box,
                        const OoFloatArray& outliers);

// Whether an outlier value leaves its point out of a guide-line fit.
bool IsGuideLineOutlier(double value);

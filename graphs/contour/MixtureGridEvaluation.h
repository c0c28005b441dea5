#pragma once
// The samples of a contour grid over a three-component mixture triangle.
#include "factors/filters/OoFn.h"
#include "graphs/contour/ContourGeometry.h"

#include <cstdint>
#include <vector>

class OoContourGrid;
class OoFactorSettings;
class OoMatrix;
class OoModelGraphData;
class OoTaskProgress;

// Fills samples (nx + 1 columns, ny + 1 rows, already sized) row by row: a
// node flagged outside (2) gets the missing value, any other the function's
// value at the factor point of its triangle coordinates. On the floor of a 3D
// desirability surface (grid given) a border node whose desirability is 0
// and whose components reach their mixture total takes the value 5 units
// inside the constraint boundary, on the way to its first inside neighbour.
// The progress shows "Calculating Mixture Contour Graph"; an
// OoTaskProgressUI is made when none is given.
void EvaluateMixtureGrid(const OoFn& function, const OoFactorSettings& settings, const OoModelGraphData* graphData,
                         OoMatrix& samples, const std::vector<std::uint8_t>& nodeFlags, const OoPlotRect& axisRanges,
                         const OoPointArray& polygon, const OoContourGrid* grid, OoTaskProgress* progress = nullptr);

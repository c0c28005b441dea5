/*
 * Supplies the default behaviour of functions over the factor space: the bulk evaluations all come
 * down to the virtual Evaluate, so a subclass need only implement that one to get point lists and
 * graph grids.
 */
#include "factors/filters/OoFn.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "factors/factor/OoFactorSettings.h"
#include "numerics/OoMatrix.h"

// With clear false the bits already set survive, so one array can gather the factors of several
// functions.
void OoFn::GetUsedFactors(OoFactorBits& used, bool clear) const {
  if (clear) used.SetAll(false);
}

void OoFn::GetUsedFactorsAll(OoFactorBits& used, bool clear) const { GetUsedFactors(used, clear); }

void OoFn::EvaluatePoints(std::span<const OoFloatArray> points, std::span<double> values) const {
  for (std::size_t i = 0; i < points.size() && i < values.size(); ++i) values[i] = Evaluate(points[i]);
}

void OoFn::EvaluateGrid(OoMatrix& grid, std::size_t nx, std::size_t ny, const OoFactorSettings& settings,
                        const OoPlotRect& rect, std::span<const std::uint8_t> cellStates) const {
  grid.Resize(ny, nx);  // nx rows, ny columns
  if (nx == 0 || ny == 0) return;

  // The held levels once; each cell rewrites only the axis factors.
  OoFloatArray point = settings.levels;
  OoFloatArray xs;
  OoFloatArray ys;
  OoFloatRange(rect.x0, rect.x1).Spread(xs, nx);
  OoFloatRange(rect.y0, rect.y1).Spread(ys, ny);

  OoTaskProgressUI progress(0.0, static_cast<double>(nx), false);
  progress.SetText("Calculating XY Graph");
  progress.SetStep(1.0);
  for (std::size_t i = 0; i < nx; ++i) {
    // The answer is not consulted: there is no cancel button and the grid is always completed.
    (void)progress.Step(1.0);
    for (std::size_t j = 0; j < ny; ++j) {
      // Row-major index: with ny = 5, cell (2, 3) is 13. Cells beyond the end of cellStates are
      // evaluated, so an empty span evaluates the whole grid.
      const std::size_t cell = i * ny + j;
      if (cell < cellStates.size() && cellStates[cell] == kGridCellNotEvaluated) {
        // Set takes the column first, then the row, matching Resize(ny, nx).
        grid.Set(j, i, kMissingValue);
        continue;
      }
      settings.PlaceAxisValues(point, xs[i], ys[j], kDefaultUnits);
      grid.Set(j, i, Evaluate(point));
    }
  }
}

#pragma once
// OoFn: a quantity that can be evaluated at a point of the factor space. The
// graphs and the numerical optimization ask every plottable or optimizable
// function through it: fitted response models, standard deviations, interval
// ends, propagation of error, Cpk, desirability, the computational models and
// the linear functions that trace constraint boundaries on a graph.
//
// A caller holds an OoFn by pointer, evaluates it at single points or on the
// rectangular grid of a contour or 3D graph in one call, and clones it when it
// must hold its own copy.
#include "factors/response/OoTransform.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class OoMatrix;
class OoFactorSettings;

// A rectangle of the graph plane in plotted coordinates: left, bottom, right, top.
struct OoPlotRect {
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
  bool operator==(const OoPlotRect&) const = default;
};

// The bit array of the factors a function depends on, one bit per factor.
using OoFactorBits = OoSortableArray<bool>;

// The state of a grid cell that the graph asks not to evaluate.
inline constexpr std::uint8_t kGridCellNotEvaluated = 2;

class OoFn {
 public:
  OoFn() = default;
  OoFn(const OoFn&) = default;
  OoFn& operator=(const OoFn&) = default;
  virtual ~OoFn() = default;

  // Display name of the function.
  virtual std::string GetName() const = 0;
  // Marks the factors the value depends on; clear first sets every existing
  // bit false. The default marks nothing.
  virtual void GetUsedFactors(OoFactorBits& used, bool clear) const;
  // The same question; forwards to GetUsedFactors.
  virtual void GetUsedFactorsAll(OoFactorBits& used, bool clear) const;
  // The value at one point (one coordinate per factor, in the units the
  // implementation documents); the missing marker when it cannot be formed.
  virtual double Evaluate(const OoFloatArray& point) const = 0;
  // The values at many points, values[i] the one Evaluate gives at
  // points[i] (values holds as many as points). The default asks Evaluate
  // point by point; a function that pays a setup for every point overrides it.
  virtual void EvaluatePoints(std::span<const OoFloatArray> points, std::span<double> values) const;
  // Fills grid (nx rows, ny columns) with the values on the regular grid
  // spread over rect: the factors off the axes stay at the settings' held
  // levels and the two axis coordinates run from x0 to x1 and y0 to y1 (see
  // OoFactorSettings::PointFromPlot). cellStates, when not empty, holds one
  // byte per cell in row-major order (cell (i, j) at i * ny + j); a cell of
  // state 2 gets the missing marker without an evaluation. Shows a progress
  // display "Calculating XY Graph" without a cancel button; the grid is always
  // completed.
  virtual void EvaluateGrid(OoMatrix& grid, std::size_t nx, std::size_t ny, const OoFactorSettings& settings,
                            const OoPlotRect& rect, std::span<const std::uint8_t> cellStates) const;
  // Whether the function can be evaluated. Default true.
  virtual bool IsValid() const { return true; }
  // Whether there is nothing to evaluate (an empty model). Default false.
  virtual bool IsEmpty() const { return false; }
  // Drops cached state. Default nothing.
  virtual void Invalidate() {}
  // A heap copy of the same class; the caller owns it.
  virtual OoFn* Clone() const = 0;

  // The transformation of the function's output. OoFn itself never applies
  // it; implementations copy it with the rest of their state.
  OoTransform outputTransform;
};

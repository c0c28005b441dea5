#include "analysis/response/BoundedComponentEffects.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "factors/factor/FindTraceEndPoints.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

// Grid points per unit of a component's range along its trace.
constexpr double kStepsPerUnit = 101.0;
// The fewest grid steps of the inward search from an infeasible end.
constexpr int kMinimumSteps = 20;

// The values shared by the three directions.
struct EffectContext {
  const OoBoundedEffectsInputs& in;
  const OoDesign& design;
  int count = 0;
  int factorCount = 0;
  std::vector<bool> active;
  OoSortableArray<bool> fixed;
  // The reference point: in default coding, and its components in Real units.
  OoFloatArray reference;
  OoFloatArray real;
  double sum = 0.0;
  int freeCount = 0;
  std::vector<OoConstraint> realConstraints;
  std::vector<OoConstraint> pseudoConstraints;
  arma::mat t;
  double errorVariance = kMissingValue;

  explicit EffectContext(const OoBoundedEffectsInputs& inputs) : in(inputs), design(*inputs.design) {}

  const OoFactorInfo& Factor(int i) const { return *design.GetFactor(i); }
  double ToReal(int i, double x) const { return Factor(i).ConvertUnits(x, Factor(i).GetDefaultCoding(), kCodingReal); }
  double ToDefault(int i, double x) const {
    return Factor(i).ConvertUnits(x, kCodingReal, Factor(i).GetDefaultCoding());
  }
};

// Components 0 .. count-1; active ones move with the model, fixed ones are
// held at their reference values.
void ClassifyComponents(EffectContext& c) {
  c.factorCount = c.design.GetFactorCount(true);
  while (c.count < c.factorCount && c.Factor(c.count).IsMixture()) ++c.count;
  c.active.assign(static_cast<std::size_t>(c.count), false);
  c.fixed.assign(static_cast<std::size_t>(c.count), false);
  c.reference = c.in.referencePoint;
  c.reference.resize(static_cast<std::size_t>(std::max(c.factorCount, c.count)), kMissingValue);
  c.real = OoFloatArray(static_cast<std::size_t>(c.count));
  c.freeCount = c.count;
  for (int j = 0; j < c.count; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    c.fixed[jj] = c.Factor(j).IsHeldConstant();
    if (c.fixed[jj]) --c.freeCount;
    c.active[jj] = !c.fixed[jj] && c.in.model->UsesFactor(j);
    c.real[jj] = c.ToReal(j, c.reference[jj]);
    if (c.active[jj]) c.sum += c.real[jj];
  }
}

// The Cox and orthogonal traces run in Real units: the design's constraints
// and the component bounds with their limits divided by the mixture total.
// The Piepel trace runs in pseudo units: the design's feasibility-check
// constraints and the components' pseudo bounds. The bounds are added so a
// design whose list holds only its extra constraints still has closed traces;
// repeated ones change nothing.
void MakeConstraintSets(EffectContext& c) {
  c.realConstraints.assign(c.design.GetConstraintList().begin(), c.design.GetConstraintList().end());
  c.design.AddComponentBoundConstraints(c.realConstraints);
  const double total = c.design.GetMixtureTotal();
  const double scale = total > 0.0 && !IsMissing(total) ? total : 1.0;
  for (OoConstraint& k : c.realConstraints) k.constant /= scale;

  c.pseudoConstraints.assign(c.design.GetCheckConstraints().begin(), c.design.GetCheckConstraints().end());
  for (int j = 0; j < c.count; ++j) {
    OoConstraint low;
    low.SetCoefficient(static_cast<std::size_t>(j), 1.0);
    low.SetAtLeast(c.Factor(j).GetCodedLow());
    c.pseudoConstraints.push_back(low);
    OoConstraint high;
    high.SetCoefficient(static_cast<std::size_t>(j), 1.0);
    high.SetAtMost(c.Factor(j).GetCodedHigh());
    c.pseudoConstraints.push_back(high);
  }
}

void SizeDirection(OoFloatArray& a, std::size_t n) { a.assign(n, kMissingValue); }

// The end blends of one direction, in Real units; false when the direction
// cannot be formed.
bool TraceEnds(const EffectContext& c, int direction, OoFloatArray& d, OoFloatArrayArray& lower,
               OoFloatArrayArray& upper) {
  const bool piepel = direction == kTracePiepel;
  OoFloatArray base = piepel ? OoFloatArray(c.reference.Data(), static_cast<std::size_t>(c.count)) : c.real;
  if (!FindTraceEndPoints(c.count, base, piepel ? c.pseudoConstraints : c.realConstraints, direction, c.fixed, d, lower,
                          upper, -1))
    return false;
  if (!piepel) return true;
  for (OoFloatArrayArray* ends : {&lower, &upper})
    for (OoFloatArray& blend : *ends)
      for (std::size_t i = 0; i < blend.size(); ++i) blend[i] = c.ToReal(static_cast<int>(i), blend[i]);
  return true;
}

// A point of the design (default codings) from a blend in Real units; fixed
// components at 0, factors after the components missing.
void BlendToPoint(const EffectContext& c, const OoFloatArray& blend, OoFloatArray& b) {
  b.assign(static_cast<std::size_t>(c.factorCount), kMissingValue);
  for (int j = 0; j < c.count; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    b[jj] = c.fixed[jj] ? 0.0 : c.ToDefault(j, blend[jj]);
  }
}

// The point of the trace of g where it holds x (Real units): the other
// active components share the change as the direction's reference blend d
// says, equally when g holds all of it.
void PointAt(const EffectContext& c, const OoFloatArray& d, int g, double x, OoFloatArray& b) {
  const auto gg = static_cast<std::size_t>(g);
  const bool whole =
      IsNearlyEqual(d[gg], 1.0, kSqrtNearlyEqualTolerance) || std::fabs(c.sum - d[gg]) < kNearlyEqualTolerance;
  b[gg] = c.ToDefault(g, x);
  for (int j = 0; j < c.count; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    if (j == g || !c.active[jj]) continue;
    const double v = whole ? (c.sum - x) / (c.freeCount - 1) : c.real[jj] - (x - c.real[gg]) * d[jj] / (c.sum - d[gg]);
    b[jj] = c.ToDefault(j, v);
  }
}

// The end of the trace of g, or when the design judges it infeasible the
// first feasible point of the grid of steps from that end towards the
// reference (side -1 below, +1 above; length the distance of the end).
bool FeasibleEnd(const EffectContext& c, const OoFloatArray& d, const OoFloatArray& end, int g, int steps, int side,
                 double length, OoFloatArray& b) {
  BlendToPoint(c, end, b);
  if (c.design.IsPointFeasible(b)) return true;
  if (c.freeCount < 2) return false;
  const double rg = c.real[static_cast<std::size_t>(g)];
  for (int i = 1; i < steps; ++i) {
    const double x = rg + side * (steps - i) * length / steps;
    PointAt(c, d, g, x, b);
    if (c.design.IsPointFeasible(b)) return true;
  }
  return false;
}

// The gradient of the slope of g over the model coefficients: nothing for the
// block columns, 1 for g and the direction's share for every other active
// component; empty when a share divides by zero.
arma::vec Gradient(const EffectContext& c, int direction, int g, std::size_t length) {
  arma::vec u(length, arma::fill::zeros);
  const auto gg = static_cast<std::size_t>(g);
  double denominator = 0.0;
  if (direction == kTraceCox) denominator = 1.0 - c.real[gg];
  if (direction == kTracePiepel) denominator = 1.0 - c.reference[gg];
  if (direction == kTraceOrthogonal) denominator = c.freeCount - 1.0;
  if (std::fabs(denominator) < kNearlyEqualTolerance) return arma::vec();
  auto position = static_cast<std::size_t>(c.in.blockDf);
  for (int j = 0; j < c.count; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    if (!c.active[jj]) continue;
    if (position >= length) return arma::vec();
    double share = 1.0;
    if (j != g) {
      if (direction == kTraceCox) share = -c.real[jj] / denominator;
      if (direction == kTracePiepel) share = -c.reference[jj] / denominator;
      if (direction == kTraceOrthogonal) share = -1.0 / denominator;
    }
    u(position++) = share;
  }
  return u;
}

double StandardError(const EffectContext& c, int direction, int g, const OoFloatArray& upperPoint) {
  if (IsMissing(c.errorVariance)) return kMissingValue;
  OoFloatArray row;
  c.in.modelSpace->ModelRow(*c.in.model, upperPoint, row);
  const std::size_t length = static_cast<std::size_t>(c.in.blockDf) + row.size();
  if (c.t.n_rows != length) return kMissingValue;
  const arma::vec u = Gradient(c, direction, g, length);
  if (u.is_empty()) return kMissingValue;
  const double q = arma::as_scalar(u.t() * c.t * u) * c.errorVariance;
  return q >= 0.0 ? std::sqrt(q) : kMissingValue;
}

struct DirectionArrays {
  OoFloatArray& effect;
  OoFloatArray& slope;
  OoFloatArray& stdError;
  OoFloatArray* pseudoSlope;
};

void ComputeComponent(const EffectContext& c, int direction, const OoFloatArray& d, const OoFloatArray& lower,
                      const OoFloatArray& upper, int g, DirectionArrays& out) {
  const auto gg = static_cast<std::size_t>(g);
  const double below = c.real[gg] - lower[gg];
  const double above = upper[gg] - c.real[gg];
  const double range = below + above;
  const double steps = std::trunc(kStepsPerUnit * range);
  if (steps < 1.0 && range < kSqrtNearlyEqualTolerance) return;
  const int gridSteps = std::max(static_cast<int>(steps), kMinimumSteps) / 2;

  OoFloatArray low;
  OoFloatArray high;
  if (!FeasibleEnd(c, d, lower, g, gridSteps, -1, below, low)) return;
  if (!FeasibleEnd(c, d, upper, g, gridSteps, +1, above, high)) return;
  const double yLow = c.in.modelFunction->Evaluate(low);
  const double yUp = c.in.modelFunction->Evaluate(high);
  if (IsMissing(yLow) || IsMissing(yUp)) return;

  double effect = yUp - yLow;
  const double slope = effect / (upper[gg] - lower[gg]);
  double stdError = StandardError(c, direction, g, high);
  if (std::fabs(effect) < kNearlyEqualTolerance) {
    effect = 0.0;
    if (!IsMissing(stdError) && std::fabs(stdError) < kNearlyEqualTolerance) stdError = 0.0;
  } else if (!IsMissing(stdError) && stdError / std::fabs(slope) < kNearlyEqualTolerance) {
    stdError = 0.0;
  }
  out.effect[gg] = effect;
  out.slope[gg] = slope;
  out.stdError[gg] = stdError;
  if (out.pseudoSlope != nullptr) {
    const double span = high[gg] - low[gg];
    if (std::fabs(span) >= kNearlyEqualTolerance) (*out.pseudoSlope)[gg] = effect / span;
  }
}

void ComputeDirection(const EffectContext& c, int direction, AnovaResults& out) {
  const auto dd = static_cast<std::size_t>(direction);
  const auto n = static_cast<std::size_t>(c.count);
  OoFloatArray* pseudo = direction == kTracePiepel ? &out.pseudoSlopes[dd] : nullptr;
  DirectionArrays arrays{out.componentEffects[dd], out.componentSlopes[dd], out.componentEffectStdErrors[dd], pseudo};
  SizeDirection(arrays.effect, n);
  SizeDirection(arrays.slope, n);
  SizeDirection(arrays.stdError, n);
  if (pseudo != nullptr) SizeDirection(*pseudo, n);

  OoFloatArray d;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  if (!TraceEnds(c, direction, d, lower, upper)) {
    arrays.effect.clear();
    arrays.slope.clear();
    arrays.stdError.clear();
    if (pseudo != nullptr) pseudo->clear();
    return;
  }
  for (int g = 0; g < c.count; ++g) {
    const auto gg = static_cast<std::size_t>(g);
    ComputeComponent(c, direction, d, lower[gg], upper[gg], g, arrays);
  }
}

}  // namespace

void ComputeBoundedComponentEffects(const arma::mat& xtxInverse, const OoBoundedEffectsInputs& inputs,
                                    AnovaResults& out) {
  if (xtxInverse.n_cols == 0) return;
  EffectContext c(inputs);
  ClassifyComponents(c);
  MakeConstraintSets(c);
  c.t = arma::symmatu(xtxInverse);
  if (inputs.residual.df > 0) c.errorVariance = inputs.residual.ss / inputs.residual.df;

  out.componentEffects.assign(kTraceDirectionCount, OoFloatArray());
  out.componentSlopes.assign(kTraceDirectionCount, OoFloatArray());
  out.componentEffectStdErrors.assign(kTraceDirectionCount, OoFloatArray());
  out.pseudoSlopes.assign(kTraceDirectionCount, OoFloatArray());
  out.componentEffectsBasePoint = inputs.referencePoint;
  for (int direction = kTraceCox; direction < kTraceDirectionCount; ++direction) ComputeDirection(c, direction, out);
}

void OoAnalysisData::ComputeBoundedComponentEffects(const arma::mat& xtxInverse, const OoModelSpace& modelSpace) {
  const std::shared_ptr<OoCompModel> modelFunction = GetModelFunction();
  if (m_anovaResults == nullptr || modelFunction == nullptr) return;
  OoBoundedEffectsInputs inputs;
  inputs.design = m_design;
  inputs.modelSpace = &modelSpace;
  inputs.model = &GetUserModel();
  inputs.modelFunction = modelFunction.get();
  inputs.referencePoint = GetReferencePoint();
  inputs.residual = m_residualSS;
  inputs.blockDf = m_blockFactor.GetDegreesOfFreedom(false);
  ::ComputeBoundedComponentEffects(xtxInverse, inputs, *m_anovaResults);
}

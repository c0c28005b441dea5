#pragma once
// Random points of a design's factor space in coded units: a uniform value
// for each numeric factor, a random level for each categoric or discrete
// factor, and for each group of mixture components a random composition that
// respects the components' limits and their total. With linear constraints or
// mixture components, Sample keeps drawing until a point satisfies every
// constraint, moving an infeasible draw toward the centre point where it can
// (never with a discrete factor, whose values must stay on their levels).
//
// A point is an OoFloatArray with one value per factor, in factor order.
//
// Draws come from the calling thread's generator (ThreadRng.h), the uniform
// simplex draw of unit components from its 15-bit generator, so a thread
// seeded with SeedThreadRng repeats its points exactly. A sampler is used by
// one thread at a time; workers make or copy their own.
#include "foundation/values/OoFloatArray.h"

#include <cstddef>
#include <memory>
#include <vector>

class OoFactorInfo;
class OoConstraintList;
class OoModelSpace;
class OoDesign;

class OoRandomPointSampler {
 public:
  // Draws before giving up in Sample: with projection, and in rejection-only
  // mode (some factor discrete). The last attempt number is not made.
  static constexpr int kProjectionLimit = 100;
  static constexpr int kRejectionLimit = 1000;

  // Copies of the factor definitions (in factor order), the constraints and
  // the centre (one value per factor) toward which infeasible draws move.
  OoRandomPointSampler(const std::vector<OoFactorInfo>& factors, const OoConstraintList& constraints,
                       const OoFloatArray& centre);
  // The same over the factors of a model space (all of them, held ones
  // included, in factor order; model/space/ModelAdapters.cpp).
  OoRandomPointSampler(const OoModelSpace& space, const OoConstraintList& constraints, const OoFloatArray& centre);
  // The same over a design: its factors (held ones included), its list of
  // feasibility constraints (coded) and its reference point with the held
  // factors' values included (design/object/DesignAdapters.cpp).
  explicit OoRandomPointSampler(const OoDesign& design);
  // A copy: factor definitions, constraints, centre and the unit-components
  // flag; nothing is shared.
  OoRandomPointSampler(const OoRandomPointSampler& other);
  OoRandomPointSampler& operator=(const OoRandomPointSampler& other);
  ~OoRandomPointSampler();

  // Sets the unit-components flag: every mixture component spans coded 0 to 1
  // (high nearly 1, |low| <= sqrt(3e-12)), so compositions can be drawn from
  // the whole simplex.
  void CheckUnitComponents();
  bool HasUnitComponents() const { return unitComponents_; }

  // Each factor's coded low and coded high.
  std::vector<double> GetLows() const;
  std::vector<double> GetHighs() const;

  // One draw between the sampler's own limits, no constraint test.
  void SampleInto(OoFloatArray& point) const;
  // One draw between the given limits (one per factor; std::invalid_argument
  // when shorter), no constraint test. A factor whose limits differ by less
  // than 3e-12 takes its low without a draw. Draw order: components of the
  // first mixture, of the second, numeric factors, then categoric and
  // discrete factors.
  void SampleInto(OoFloatArray& point, const std::vector<double>& lows, const std::vector<double>& highs) const;

  // A point satisfying every constraint, or an empty point when no draw
  // succeeds. Without constraints and mixture components: one draw between
  // the given limits. Otherwise the draws span the sampler's own limits (the
  // given ones are not used).
  void Sample(OoFloatArray& point, const std::vector<double>& lows, const std::vector<double>& highs) const;
  // Sample with the sampler's own limits.
  void SamplePoint(OoFloatArray& point) const;

  // Out of line: the factor definitions are complete only in the .cpp.
  std::size_t GetFactorCount() const;
  const OoFloatArray& GetCentre() const { return centre_; }

 private:
  std::vector<OoFactorInfo> factors_;
  std::unique_ptr<OoConstraintList> constraints_;
  OoFloatArray centre_;
  bool unitComponents_ = false;
};

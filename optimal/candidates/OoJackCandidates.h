#pragma once
// Constrained step candidates for continuous factors (process factors, or the
// components of one mixture group) in a region bounded by linear constraints.
// From a point it keeps the other coordinates and moves the active ones along
// every coordinate axis and along as many random orthonormal directions,
// always staying on every equality among its constraints (such as the mixture
// total) and on a random choice of the other boundaries the point touches, by
// steps that never leave the region.
//
// The equalities are eliminated once, at construction: each solves for its
// highest active position (OoConstraintPivot), and the remaining constraints
// are written over the free positions only.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoFloatArray.h"
#include "optimal/candidates/OoCandidateGenerator.h"
#include "optimal/candidates/OoConstraintPivot.h"

#include <vector>

class OoJackCandidates : public OoCandidateGenerator {
 public:
  // constraints: one coefficient per factor; activeFactors: the factors it
  // moves (ascending); factorCount: coordinates of the points it is given.
  // The callers pass the factors' limits among the constraints.
  OoJackCandidates(const std::vector<OoConstraint>& constraints, const std::vector<int>& activeFactors, int factorCount,
                   int groupKind, int hardToChange);

  std::vector<OoFloatArray> Generate(const OoFloatArray& point, int count, double step, int option) const override;
  int GetKind() const override { return 7; }
  int GetGroupKind() const override { return groupKind_; }
  std::unique_ptr<OoCandidateGenerator> Clone() const override;

  // The steps along a chord with room a ahead and b behind: positive steps
  // move towards the boundary behind. Fixed step (step not the missing value):
  // at most one step each way; grid: count steps spread over both sides, the
  // ends of the chord included.
  static std::vector<double> MakeSteps(double a, double b, int count, double step);

  // Eliminates the equalities of the list (each for its highest active
  // position with a non-zero coefficient), appending their records to the
  // substitutions; origins (may be null) follows the list's constraints. With
  // dropRedundant, constraints the bounds already satisfy are dropped. The
  // constraints come back over the positions no substitution determines.
  // The records stay in the order of their making; a record may use positions
  // that later records determine, so points are completed by solving them
  // newest first. Returns the number of records added.
  static int EliminateEqualities(std::vector<OoConstraint>& constraints, std::vector<int>* origins,
                                 std::vector<OoConstraintPivot>& substitutions, bool dropRedundant,
                                 const OoFloatArray& lower, const OoFloatArray& upper);

  const std::vector<OoConstraint>& GetReducedConstraints() const { return reduced_; }
  const std::vector<OoConstraintPivot>& GetSubstitutions() const { return substitutions_; }
  const OoFloatArray& GetLowerBounds() const { return lower_; }
  const OoFloatArray& GetUpperBounds() const { return upper_; }

 private:
  // The coefficient of an inactive factor in a projected constraint.
  struct InactiveTerm {
    int factor;
    int constraint;  // index among the projected constraints
    double coefficient;
  };

  // One direction's chord through the free coordinates x of a point, with the
  // working constraints g and their substitutions.
  struct StepFrame {
    const OoFloatArray& point;
    const OoFloatArray& x;
    const OoFloatArray& d;
    double length;
    const std::vector<OoConstraint>& g;
    const std::vector<bool>& free;
    const std::vector<OoConstraintPivot>& substitutions;
  };

  // Working constraints g (with origins) take the inactive factors at the
  // point's values.
  void FixInactiveFactors(const OoFloatArray& point, std::vector<OoConstraint>& g,
                          const std::vector<int>& origins) const;
  // Stays on a random choice of the boundaries that the free values b touch:
  // appends them to g as equalities; returns how many.
  static int KeepRandomTouchedBoundaries(const OoFloatArray& b, std::vector<OoConstraint>& g,
                                         std::vector<int>& origins);
  // Appends the points the steps along the frame's chord reach inside the
  // region.
  void AppendStepCandidates(const StepFrame& frame, const std::vector<double>& steps,
                            std::vector<OoFloatArray>& result) const;

  int activeCount_ = 0;
  std::vector<OoConstraint> constraints_;
  std::vector<OoConstraint> projected_;
  std::vector<OoConstraint> reduced_;
  // For each reduced constraint the projected constraint it came from.
  std::vector<int> reducedOrigins_;
  std::vector<int> activeFactors_;
  std::vector<bool> activeFlags_;
  std::vector<bool> freeFlags_;
  std::vector<OoConstraintPivot> substitutions_;
  std::vector<InactiveTerm> inactiveTerms_;
  OoFloatArray lower_;
  OoFloatArray upper_;
  int groupKind_ = 1;
};

#pragma once
// OoCoordinateSelector: the candidate selector of the coordinate exchangers.
// It splits the factors of a design into coordinate groups, in this order:
// the components of the first mixture group, those of the second, the
// numeric factors that are easy to change (change class 0), those that are
// not, then every categoric or discrete numeric factor by itself. Each group
// has one candidate generator (OoJackCandidates for the continuous groups,
// OoFactorialCandidates for a factor with levels); the group index is the
// generator's position.
//
// The generators work over one constraint set in the factors' default coding:
// the design's constraints, the limits of every numeric and discrete numeric
// factor, the equality x = 0 for a factor held constant (in place of its own
// one-factor limits) and the equality "components sum to 1" for each mixture
// group.
//
// The candidates land in scratch matrices the selector owns: the whole-plot
// matrix (grouped by hard-to-change setting) for a group whose generator is
// hard to change (exactly 1), the easy matrix for every other group. Each call
// refills its matrix; the whole-plot matrix then holds one group per distinct
// setting among the new candidates, none left from earlier calls. A copy
// gets scratch matrices, a sampler and generators of its own, so every trial
// of a multi-start search works on its own selector.
#include "factors/constraints/OoConstraint.h"
#include "optimal/candidates/OoCandidateGenerator.h"
#include "optimal/candidates/OoCandidateSelector.h"

#include <memory>
#include <string>
#include <vector>

class OoDesign;
class OoRandomPointSampler;

class OoCoordinateSelector : public OoCandidateSelector {
 public:
  // Random start points from a new sampler of the design. A step count below
  // 1 takes the math preference CoordExchSteps.
  OoCoordinateSelector(OoDesign& design, int stepCount);
  // Random start points from a copy of the given sampler.
  OoCoordinateSelector(OoDesign& design, const OoRandomPointSampler& sampler, int stepCount);
  OoCoordinateSelector(const OoCoordinateSelector& other);
  OoCoordinateSelector& operator=(const OoCoordinateSelector& other);
  ~OoCoordinateSelector() override;

  std::shared_ptr<OoCandidateWorkMatrix> CandidatesFor(const OoFloatArray& point, int group, double step) override;
  // Whether CandidatesFor makes the group's candidates near the point it is
  // given (ReplaceCandidatesNear on the easy matrix), so that they differ
  // from it in the group's factors only.
  bool MakesNearCandidates(int group) const;
  // A negative row draws up to 100 random feasible points; when none is found
  // the easy matrix comes back empty.
  std::shared_ptr<OoCandidateWorkMatrix> CandidatesForRow(const OoWorkMatrix& work, int row, int group,
                                                          double step) override;
  int GetGroupCount(const OoWorkMatrix& work) const override;
  // "Coordinate Exchange".
  std::string GetName() const override;

  // The group's generator: 1 numeric factors, 2 first mixture group, 3 second
  // mixture group, 0 a factor with levels.
  int GetGroupKind(int group) const;
  // 1 for a hard group of continuous factors; a factor with levels answers
  // its change class.
  int IsHardToChange(int group) const;

  int GetGroupCount() const { return static_cast<int>(m_generators.size()); }
  const OoCandidateGenerator& GetGenerator(int group) const;
  int GetStepCount() const { return m_stepCount; }
  bool HasWholePlotCandidates() const { return m_wholePlot != nullptr; }
  // The constraints (coded) that tie a hard-to-change factor to an easy one.
  const std::vector<OoConstraint>& GetCouplingConstraints() const { return m_coupling; }
  OoDesign* GetDesign() const { return m_design; }

 private:
  void BuildCoordinateGroups(OoDesign& design, int stepCount);
  // Group g's generator; std::out_of_range for a group that does not exist.
  const OoCandidateGenerator& GeneratorAt(int group) const;

  OoDesign* m_design = nullptr;
  std::shared_ptr<OoCandidateWorkMatrix> m_easy;
  std::shared_ptr<OoCandidateWorkMatrix> m_wholePlot;
  int m_stepCount = 0;
  std::unique_ptr<OoRandomPointSampler> m_sampler;
  std::vector<std::unique_ptr<OoCandidateGenerator>> m_generators;
  std::vector<OoConstraint> m_coupling;
  // The points of the last call's generator, kept so that their storage
  // serves the next call (never copied).
  std::vector<OoFloatArray> m_generated;
};

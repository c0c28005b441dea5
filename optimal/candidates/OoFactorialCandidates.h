#pragma once
// Level candidates for one factor whose settings are a list of levels (a
// nominal or ordinal categoric factor, or a discrete numeric one): the point
// with that factor moved to each of its other levels, in level order.
//
// A discrete numeric factor's candidates must satisfy every constraint; the
// candidates of nominal and ordinal factors are not checked (their level
// numbers are no quantities a linear constraint could weigh).
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoFloatArray.h"
#include "optimal/candidates/OoCandidateGenerator.h"

#include <cstddef>
#include <utility>
#include <vector>

class OoFactorialCandidates : public OoCandidateGenerator {
 public:
  // constraints: one coefficient per factor (coded); factorIndex: the factor's
  // position in the points; changeClass: 0 easy, 1 hard, 2 very hard, 3 block.
  OoFactorialCandidates(const std::vector<OoConstraint>& constraints, int factorIndex, const OoFactorInfo& factor,
                        int changeClass);

  // At most levels - 1 points: each level whose value differs (exactly) from
  // the point's coordinate, in level order; count, step and option are not
  // used.
  std::vector<OoFloatArray> Generate(const OoFloatArray& point, int count, double step, int option) const override;
  // Generate into out, its points reused in place.
  void GenerateInto(const OoFloatArray& point, int count, double step, int option,
                    std::vector<OoFloatArray>& out) const override;
  int GetKind() const override { return 5; }
  int GetGroupKind() const override { return 0; }
  std::unique_ptr<OoCandidateGenerator> Clone() const override;

  int GetFactorIndex() const { return m_factorIndex; }
  int GetLevelCount() const { return m_levelCount; }

 private:
  int m_levelCount = 0;
  int m_factorIndex = 0;
  OoFactorInfo m_factor;
  std::vector<OoConstraint> m_constraints;
  // A constraint as the factors it reads, in order, with their coefficients:
  // tested with the sums OoConstraint::IsSatisfied forms, term by term in the
  // same order, without its zero test of every coefficient at every point.
  struct ReadTerms {
    std::vector<std::pair<std::size_t, double>> terms;
    double constant = 0.0;
    double sign = 1.0;
  };
  static ReadTerms ToReadTerms(const OoConstraint& c);
  static bool AllSatisfied(const std::vector<ReadTerms>& list, const OoFloatArray& point);

  // The constraints split by what they read, so that each is tested once
  // where its answer cannot differ between the candidates of a point: those
  // that do not read the factor (the same for every candidate), and those
  // that read the factor along with others (per candidate); the constraints
  // that read the factor alone are answered per level once (m_levelFeasible).
  std::vector<ReadTerms> m_othersOnly;
  std::vector<ReadTerms> m_mixed;
  std::vector<bool> m_levelFeasible;
};

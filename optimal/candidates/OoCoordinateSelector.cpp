/*
 * Supplies the candidates for coordinate exchange: starting from one point, it varies one group of
 * factors and leaves the others alone. BuildCoordinateGroups codes the constraints, sorts the
 * factors into groups and makes one generator per group; a group number is an index into that
 * list. CandidatesFor runs the group's generator and puts the points into one of two work
 * matrices, one for whole-plot groups and one for the rest. These matrices are members that later
 * calls refill, so a returned matrix holds its candidates only until the next call that uses it.
 */
#include "optimal/candidates/OoCoordinateSelector.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "model/space/OoModelSpace.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/candidates/OoFactorialCandidates.h"
#include "optimal/candidates/OoJackCandidates.h"
#include "optimal/search/OoWorkMatrix.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kZero = 3e-12;
constexpr int kStartPointDraws = 100;

// A factor beyond the stored coefficients counts as unused.
bool Uses(const OoConstraint& c, std::size_t factor) { return factor < c.size() && std::fabs(c[factor]) > kZero; }

// Some factor of change class other than 0 and some of class 0 both carry a
// coefficient.
bool CouplesHardAndEasy(const OoConstraint& c, const OoDesign& design) {
  // With x0 easy and x1 hard, x0 + x1 <= 1 couples the two classes, while x1 <= 0.5 does not.
  bool hard = false;
  bool easy = false;
  const int n = design.GetFactorCount(true);
  for (int i = 0; i < n && !(hard && easy); ++i) {
    if (!Uses(c, static_cast<std::size_t>(i))) continue;
    if (design.GetFactor(i)->changeClass == kChangeClassEasy)
      easy = true;
    else
      hard = true;
  }
  return hard && easy;
}

// The factor alone carries a coefficient.
bool BoundsOnlyFactor(const OoConstraint& c, std::size_t factor) {
  int count = 0;
  for (std::size_t j = 0; j < c.size(); ++j)
    if (std::fabs(c[j]) > kZero) ++count;
  return count == 1 && Uses(c, factor);
}

// Here the factors are given by position: {1, 3} with total 1 gives x1 + x3 = 1.
OoConstraint SumEqualTo(const std::vector<int>& factors, double total) {
  OoConstraint c;
  for (int i : factors) c.SetCoefficient(static_cast<std::size_t>(i), 1.0);
  c.SetEqualTo(total);
  return c;
}

}  // namespace

OoCoordinateSelector::OoCoordinateSelector(OoDesign& design, int stepCount)
    : m_design(&design), m_sampler(std::make_unique<OoRandomPointSampler>(design)) {
  BuildCoordinateGroups(design, stepCount);
}

// Works with its own copy of the given sampler instead of building one from the design.
OoCoordinateSelector::OoCoordinateSelector(OoDesign& design, const OoRandomPointSampler& sampler, int stepCount)
    : m_design(&design), m_sampler(std::make_unique<OoRandomPointSampler>(sampler)) {
  BuildCoordinateGroups(design, stepCount);
}

// The copy gets its own matrices, sampler and generators, because CandidatesFor overwrites the
// matrices and two selectors sharing them would destroy each other's candidates. The design is
// still shared by address. The m_generated buffer is left out, as it is filled before each use.
OoCoordinateSelector::OoCoordinateSelector(const OoCoordinateSelector& other)
    : OoCandidateSelector(other),
      m_design(other.m_design),
      m_easy(std::make_shared<OoCandidateWorkMatrix>(other.m_easy->GetRowStore())),
      m_stepCount(other.m_stepCount),
      m_sampler(std::make_unique<OoRandomPointSampler>(*other.m_sampler)),
      m_coupling(other.m_coupling) {
  if (other.m_wholePlot != nullptr) {
    m_wholePlot = std::make_shared<OoCandidateWorkMatrix>(other.m_wholePlot->GetRowStore());
    m_wholePlot->BuildGroups();
  }
  m_generators.reserve(other.m_generators.size());
  for (const auto& generator : other.m_generators) m_generators.push_back(generator->Clone());
}

OoCoordinateSelector& OoCoordinateSelector::operator=(const OoCoordinateSelector& other) {
  if (this == &other) return *this;
  // The full copy is made first; if that throws, this object has not been changed.
  OoCoordinateSelector copy(other);
  m_design = copy.m_design;
  m_easy = std::move(copy.m_easy);
  m_wholePlot = std::move(copy.m_wholePlot);
  m_stepCount = copy.m_stepCount;
  m_sampler = std::move(copy.m_sampler);
  m_generators = std::move(copy.m_generators);
  m_coupling = std::move(copy.m_coupling);
  return *this;
}

OoCoordinateSelector::~OoCoordinateSelector() = default;

void OoCoordinateSelector::BuildCoordinateGroups(OoDesign& design, int stepCount) {
  const OoModelSpace space(&design);
  // A design without runs counts as one block, as does one that reports fewer than one.
  const int blocks = design.GetRunCount() > 0 ? std::max(design.GetBlockCount(), 1) : 1;
  m_easy = MakeCandidateWorkMatrix(design.GetUserModel(), space, blocks);
  // A step count below 1 selects the one from the preferences.
  m_stepCount = stepCount >= 1 ? stepCount : GetMathPrefs().GetInt(OoMathPrefs::kCoordExchSteps);

  // The constraint set, coded: the design's constraints and the limits of the
  // numeric and discrete numeric factors.
  std::vector<OoConstraint> actual(design.GetConstraintList().begin(), design.GetConstraintList().end());
  design.AddFactorBoundConstraints(actual, true, true);
  OoConstraintList coded;
  design.CodeConstraints(actual, coded);
  std::vector<OoConstraint> set(coded.begin(), coded.end());

  // Collected before the equalities for constant factors and mixture sums are added below, so
  // m_coupling holds only design constraints and factor limits.
  m_coupling.clear();
  for (const OoConstraint& c : set)
    if (CouplesHardAndEasy(c, design)) m_coupling.push_back(c);

  std::vector<int> mixture1;
  std::vector<int> mixture2;
  std::vector<int> easyNumeric;
  std::vector<int> hardNumeric;
  std::vector<int> levelFactors;
  bool mixture1Hard = false;
  bool mixture2Hard = false;
  bool levelFactorHard = false;
  const int n = design.GetFactorCount(true);
  for (int i = 0; i < n; ++i) {
    const OoFactor& f = *design.GetFactor(i);
    const auto at = static_cast<std::size_t>(i);
    // A factor held constant stays at coded 0. Besides the fixed flag this
    // covers a factor whose limits coincide: its coded limits vanish, and a
    // generator would find no room along its axis and stop early.
    if (f.IsHeldConstant()) {
      // The factor's own limits give way to the equality x_i = 0. The factor still joins a group
      // below, where the equality holds it in place.
      std::erase_if(set, [&](const OoConstraint& c) { return BoundsOnlyFactor(c, at); });
      OoConstraint fixed;
      fixed.SetCoefficient(at, 1.0);
      fixed.SetEqualTo(0.0);
      set.push_back(std::move(fixed));
    }
    const bool hard = f.changeClass == kChangeClassHard;
    // Tested before the kinds, so that a discrete factor is varied over its levels whatever its
    // kind.
    if (f.IsCategoric() || f.IsDiscrete()) {
      levelFactors.push_back(i);
      levelFactorHard = levelFactorHard || hard;
    } else if (f.kind == kFactorMixture) {
      mixture1.push_back(i);
      // One hard component makes the whole group hard, since the components can only change
      // together if their sum is to hold.
      mixture1Hard = mixture1Hard || hard;
    } else if (f.kind == kFactorMixture2) {
      mixture2.push_back(i);
      mixture2Hard = mixture2Hard || hard;
    } else if (f.changeClass == kChangeClassEasy) {
      easyNumeric.push_back(i);
    } else {
      // Every class other than easy lands here, whereas the flags above react to the hard class
      // only.
      hardNumeric.push_back(i);
    }
  }
  // The sums must be in the set before the generators are made from it; they keep the components
  // of a group adding up to 1.
  if (!mixture1.empty()) set.push_back(SumEqualTo(mixture1, 1.0));
  if (!mixture2.empty()) set.push_back(SumEqualTo(mixture2, 1.0));

  // The order here fixes the group numbers. Three components of one mixture, two easy numeric
  // factors and one categoric factor give group 0 for the mixture, 1 for the numeric pair and 2
  // for the categoric factor. Groups without factors take no number.
  m_generators.clear();
  if (!mixture1.empty())
    m_generators.push_back(std::make_unique<OoJackCandidates>(set, mixture1, n, 2, mixture1Hard ? 1 : 0));
  if (!mixture2.empty())
    m_generators.push_back(std::make_unique<OoJackCandidates>(set, mixture2, n, 3, mixture2Hard ? 1 : 0));
  if (!easyNumeric.empty()) m_generators.push_back(std::make_unique<OoJackCandidates>(set, easyNumeric, n, 1, 0));
  if (!hardNumeric.empty()) m_generators.push_back(std::make_unique<OoJackCandidates>(set, hardNumeric, n, 1, 1));
  // Unlike the continuous factors, each of these forms a group of its own.
  for (int i : levelFactors) {
    const OoFactor& f = *design.GetFactor(i);
    m_generators.push_back(std::make_unique<OoFactorialCandidates>(set, i, f, f.changeClass));
  }

  // Stays null when no group is hard; CandidatesFor then uses m_easy throughout.
  m_wholePlot.reset();
  if ((!mixture1.empty() && mixture1Hard) || (!mixture2.empty() && mixture2Hard) || !hardNumeric.empty() ||
      levelFactorHard) {
    m_wholePlot = MakeCandidateWorkMatrix(design.GetUserModel(), space, blocks);
    m_wholePlot->BuildGroups();
  }
}

const OoCandidateGenerator& OoCoordinateSelector::GeneratorAt(int group) const {
  // The sign is tested first, because a negative index would turn into a huge one in the cast.
  if (group < 0 || static_cast<std::size_t>(group) >= m_generators.size())
    throw std::out_of_range(
        (boost::format("Group index %1% is invalid, must be between 0 and %2%.") % group % (GetGroupCount() - 1))
            .str());
  return *m_generators[static_cast<std::size_t>(group)];
}

const OoCandidateGenerator& OoCoordinateSelector::GetGenerator(int group) const { return GeneratorAt(group); }

int OoCoordinateSelector::GetGroupKind(int group) const { return GeneratorAt(group).GetGroupKind(); }

int OoCoordinateSelector::IsHardToChange(int group) const { return GeneratorAt(group).IsHardToChange(); }

int OoCoordinateSelector::GetGroupCount(const OoWorkMatrix& /*work*/) const { return GetGroupCount(); }

std::string OoCoordinateSelector::GetName() const { return "Coordinate Exchange"; }

std::shared_ptr<OoCandidateWorkMatrix> OoCoordinateSelector::CandidatesFor(const OoFloatArray& point, int group,
                                                                           double step) {
  const OoCandidateGenerator& generator = GeneratorAt(group);
  const std::shared_ptr<OoCandidateWorkMatrix>& target =
      generator.IsHardToChange() == 1 && m_wholePlot != nullptr ? m_wholePlot : m_easy;
  // Progress display is switched off for these small, frequent fills and put back to the caller's
  // setting afterwards.
  const bool showProgress = target->GetShowProgress();
  target->SetShowProgress(false);
  if (target == m_wholePlot) {
    // The whole-plot matrix's groups are the settings of this call's
    // candidates, counted: kept from call to call they would pile up, and a
    // plot pass would offer settings made for other plots and other steps.
    target->ClearWithGroups();
    target->AddCandidates(generator.Generate(point, m_stepCount, step, 0), -1);
    target->BuildGroups();
  } else {
    // The generated points differ from the point in the group's factors
    // only: their model rows are made from the point's.
    generator.GenerateInto(point, m_stepCount, step, 0, m_generated);
    target->ReplaceCandidatesNear(m_generated, -1, point);
  }
  target->SetShowProgress(showProgress);
  return target;
}

bool OoCoordinateSelector::MakesNearCandidates(int group) const {
  // Must stay the exact opposite of the matrix choice in CandidatesFor: true means that the
  // candidates go through ReplaceCandidatesNear.
  return !(GeneratorAt(group).IsHardToChange() == 1 && m_wholePlot != nullptr);
}

std::shared_ptr<OoCandidateWorkMatrix> OoCoordinateSelector::CandidatesForRow(const OoWorkMatrix& work, int row,
                                                                              int group, double step) {
  // A row of 0 or more starts from that run's point; a negative row asks for a random start.
  if (row >= 0) return CandidatesFor(work.GetPoint(row), group, step);
  OoFloatArray point;
  // Stops at the first draw that yields a point and gives up after kStartPointDraws attempts.
  for (int draw = 0; draw < kStartPointDraws && point.empty(); ++draw) m_sampler->SamplePoint(point);
  if (point.empty()) {
    // With no start point the answer is the emptied easy matrix, even for a hard group, so callers
    // must cope with a result that has no candidates.
    m_easy->Clear();
    return m_easy;
  }
  return CandidatesFor(point, group, step);
}

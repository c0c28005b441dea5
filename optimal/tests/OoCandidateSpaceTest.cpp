// Candidate generation: per-kind candidates of a box, a simplex and categoric
// levels, crossing into factor order, held factors, constraints in actual
// units, the centre of the factor space; and the candidate computation of a
// candidate set end to end.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/VisualTestMode.h"
#include "foundation/runtime/UnitTestMode.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "design/points/CandidateOverflowException.h"
#include "optimal/candidates/OoCandidateSpace.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/RecordingProgress.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

OoFactorInfo Numeric(double low = -1.0, double high = 1.0) {
  OoFactorInfo f;
  f.SetRange(low, high, kFactorNumeric);
  return f;
}

OoFactorInfo Component(double low = 0.0, double high = 1.0) {
  OoFactorInfo f;
  f.kind = kFactorMixture;
  f.low = low;
  f.high = high;
  return f;
}

OoFactorInfo Categoric(int levels) {
  OoFactorInfo f;
  f.MakeCategoric(levels, true);
  return f;
}

// Components of a mixture summing to 1, with their pseudo scales.
std::vector<OoFactorInfo> Mixture(std::vector<OoFactorInfo> factors) {
  SetMixtureTotal(factors, 1.0, kFactorMixture);
  return factors;
}

bool Has(const OoPointSet& set, const OoFloatArray& point, int kind, int type) {
  const int i = set.FindPoint(point);
  if (i < 0) return false;
  const OoPointTypeMap& types = set.GetPointTypes(static_cast<std::size_t>(i));
  const auto found = types.find(kind);
  return found != types.end() && found->second == type;
}

void ExpectNear(const OoFloatArray& a, const OoFloatArray& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-9) << i;
}

// d made a simplex of q components from 0 to 1; its factor records.
std::vector<OoFactorInfo> SimplexDesign(OoDesign& d, int q) {
  d.SetSize(q, 1);
  for (int i = 0; i < q; ++i) {
    OoFactor* f = d.GetFactor(i);
    f->kind = kFactorMixture;
    f->low = 0.0;
    f->high = 1.0;
    f->SetMixtureScales(1.0, 1.0, 1.0);
  }
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  return factors;
}

}  // namespace

TEST(OoCandidateSpace, TwoFactorBox) {
  OoCandidateSpace space({Numeric(), Numeric()}, {});
  space.GenerateCandidates({{1, {0, 1, 7}}}, nullptr);
  const std::map<int, int> counts = space.GetPointCounts(1);
  EXPECT_EQ(counts.at(0), 4);
  EXPECT_EQ(counts.at(1), 4);
  EXPECT_EQ(counts.at(7), 1);
  EXPECT_TRUE(space.GetPointCounts(2).empty());
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 9u);
  for (double a : {-1.0, 1.0})
    for (double b : {-1.0, 1.0}) EXPECT_TRUE(Has(set, OoFloatArray{a, b}, 1, 0));
  EXPECT_TRUE(Has(set, OoFloatArray{0.0, -1.0}, 1, 1));
  EXPECT_TRUE(Has(set, OoFloatArray{1.0, 0.0}, 1, 1));
  EXPECT_TRUE(Has(set, OoFloatArray{0.0, 0.0}, 1, 7));
  EXPECT_EQ(space.GetRemovedCount(), 0);
  ExpectNear(space.ComputeCentroid(), OoFloatArray{0.0, 0.0});
}

TEST(OoCandidateSpace, ConstraintInActualUnits) {
  // A, B in [0, 10] with A + B <= 15: coded a + b <= 1 cuts the corner (1, 1).
  OoConstraint c{1.0, 1.0};
  c.SetAtMost(15.0);
  OoCandidateSpace space({Numeric(0.0, 10.0), Numeric(0.0, 10.0)}, {c});
  EXPECT_FALSE(space.HasMixedKinds());
  space.GenerateCandidates({{1, {0}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 5u);
  for (const OoFloatArray& p :
       {OoFloatArray{-1, -1}, OoFloatArray{1, -1}, OoFloatArray{-1, 1}, OoFloatArray{1, 0}, OoFloatArray{0, 1}})
    EXPECT_TRUE(Has(set, p, 1, 0)) << p[0] << " " << p[1];
}

TEST(OoCandidateSpace, ThreeComponentSimplex) {
  OoCandidateSpace space(Mixture({Component(), Component(), Component()}), {});
  space.GenerateCandidates({{2, {0, 1, 5, 7}}}, nullptr);
  const std::map<int, int> counts = space.GetPointCounts(2);
  EXPECT_EQ(counts.at(0), 3);
  EXPECT_EQ(counts.at(1), 3);
  EXPECT_EQ(counts.at(5), 3);
  EXPECT_EQ(counts.at(7), 1);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 10u);
  EXPECT_TRUE(Has(set, OoFloatArray{1, 0, 0}, 2, 0));
  EXPECT_TRUE(Has(set, OoFloatArray{0, 0, 1}, 2, 0));
  EXPECT_TRUE(Has(set, OoFloatArray{0.5, 0.5, 0}, 2, 1));
  EXPECT_TRUE(Has(set, OoFloatArray{0, 0.5, 0.5}, 2, 1));
  EXPECT_TRUE(Has(set, OoFloatArray{2.0 / 3, 1.0 / 6, 1.0 / 6}, 2, 5));
  EXPECT_TRUE(Has(set, OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3}, 2, 7));
  ExpectNear(space.ComputeCentroid(), OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
}

TEST(OoCandidateSpace, ComponentLimitsInPseudoUnits) {
  // Lows 0.2, 0.1, 0: the pseudo simplex is the full simplex again, so the
  // limits cut nothing and the vertices are the pure pseudo components.
  OoCandidateSpace space(Mixture({Component(0.2, 1.0), Component(0.1, 1.0), Component(0.0, 1.0)}), {});
  const std::vector<OoConstraint> bounds = space.MakeComponentBoundConstraints(2);
  ASSERT_EQ(bounds.size(), 6u);
  EXPECT_TRUE(space.MakeComponentBoundConstraints(1).empty());
  space.GenerateCandidates({{2, {0}}}, nullptr);
  EXPECT_EQ(space.GetPointCounts(2).at(0), 3);
}

TEST(OoCandidateSpace, CategoricLevelsVarySlowestInFactorOrder) {
  // The categoric factor comes first in the list, the numeric ones after it.
  OoCandidateSpace space({Categoric(3), Numeric(), Numeric()}, {});
  space.GenerateCandidates({{1, {0}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 12u);
  for (std::size_t i = 0; i < set.Size(); ++i) {
    const OoFloatArray& p = set.GetPoint(i);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_DOUBLE_EQ(p[0], static_cast<double>(i / 4));
    EXPECT_DOUBLE_EQ(std::fabs(p[1]), 1.0);
    EXPECT_EQ(set.GetPointTypes(i), (OoPointTypeMap{{0, 11}, {1, 0}}));
  }
  // And with the categoric factor last.
  OoCandidateSpace last({Numeric(), Numeric(), Categoric(2)}, {});
  last.GenerateCandidates({{1, {0}}}, nullptr);
  const OoPointSet lastSet = last.CombineCandidateSets(nullptr);
  ASSERT_EQ(lastSet.Size(), 8u);
  EXPECT_DOUBLE_EQ(lastSet.GetPoint(0)[2], 0.0);
  EXPECT_DOUBLE_EQ(lastSet.GetPoint(7)[2], 1.0);
  ExpectNear(last.ComputeCentroid(), OoFloatArray{0.0, 0.0, 0.0});
}

TEST(OoCandidateSpace, HeldFactorTakesZero) {
  OoFactorInfo held = Numeric(5.0, 5.0);
  ASSERT_TRUE(held.IsHeldConstant());
  OoCandidateSpace space({Numeric(), held, Numeric()}, {});
  space.GenerateCandidates({{1, {0}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 4u);
  for (std::size_t i = 0; i < set.Size(); ++i) {
    EXPECT_EQ(set.GetPoint(i).size(), 3u);
    EXPECT_DOUBLE_EQ(set.GetPoint(i)[1], 0.0);
  }
  ExpectNear(space.ComputeCentroid(), OoFloatArray{0.0, 0.0, 0.0});
}

TEST(OoCandidateSpace, ConstraintsAcrossKindsAreCheckedAfterCrossing) {
  // A numeric factor and a simplex of three components; A + x1 <= 0.5 (both
  // in actual units, component 1 in pseudo = actual units here) goes to the
  // numeric kind (A comes first) and removes the crossed points that break it.
  std::vector<OoFactorInfo> factors{Numeric(0.0, 1.0)};
  for (const OoFactorInfo& f : Mixture({Component(), Component(), Component()})) factors.push_back(f);
  OoConstraint c{1.0, 1.0, 0.0, 0.0};
  c.SetAtMost(0.5);
  OoCandidateSpace space(factors, {c});
  EXPECT_TRUE(space.HasMixedKinds());
  EXPECT_EQ(space.GetConstraintsOfKind(1).size(), 1u);
  space.GenerateCandidates({{1, {0}}, {2, {0}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  // In coded units the constraint reads 0.5 a + x1 <= 0. The numeric region
  // sees it with the component at 0 (a <= 0): vertices a = -1 and a = 0.
  // Crossed with the three pure blends, the two points with x1 = 1 break it.
  EXPECT_EQ(space.GetPointCounts(1).at(0), 2);
  ASSERT_EQ(set.Size(), 4u);
  EXPECT_EQ(space.GetRemovedCount(), 2);
  for (const OoFloatArray& p :
       {OoFloatArray{-1, 0, 1, 0}, OoFloatArray{-1, 0, 0, 1}, OoFloatArray{0, 0, 1, 0}, OoFloatArray{0, 0, 0, 1}})
    EXPECT_TRUE(set.Contains(p));
}

TEST(OoCandidateSpace, MajorComponentConstraintsTakeNoPart) {
  OoConstraint c{1.0, 1.0};
  c.SetAtMost(0.0);  // would cut everything but one corner
  c.mIsMajorComponent = true;
  OoCandidateSpace space({Numeric(), Numeric()}, {c});
  EXPECT_TRUE(space.GetAllConstraints().empty());
  space.GenerateCandidates({{1, {0}}}, nullptr);
  EXPECT_EQ(space.GetPointCounts(1).at(0), 4);
}

TEST(OoCandidateSpace, AnEmptyRequestGivesTheSpaceCentre) {
  std::vector<OoFactorInfo> factors{Numeric(), Numeric()};
  for (const OoFactorInfo& f : Mixture({Component(), Component(), Component()})) factors.push_back(f);
  OoCandidateSpace space(factors, {});
  space.GenerateCandidates({{1, {0}}, {2, {}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 4u);
  for (std::size_t i = 0; i < set.Size(); ++i) {
    ASSERT_EQ(set.GetPoint(i).size(), 5u);
    EXPECT_NEAR(set.GetPoint(i)[2], 1.0 / 3, 1e-12);
  }
}

TEST(OoCandidateSpace, CombiningNamesThePresentKinds) {
  struct Case {
    std::vector<OoFactorInfo> factors;
    OoCandidateRequest request;
    std::vector<std::string> texts;
  };
  const std::vector<OoFactorInfo> mixture = Mixture({Component(), Component(), Component()});
  std::vector<OoFactorInfo> three{Categoric(2), Numeric()};
  three.insert(three.end(), mixture.begin(), mixture.end());
  std::vector<OoFactorInfo> two{Numeric()};
  two.insert(two.end(), mixture.begin(), mixture.end());
  const std::vector<Case> cases{
      {three, {{1, {0}}, {2, {0}}}, {"Combining categoric, numeric and mixture candidates."}},
      {two, {{1, {0}}, {2, {0}}}, {"Combining numeric and mixture candidates."}},
      {{Numeric(), Numeric()}, {{1, {0}}}, {}},  // one kind: nothing to combine
  };
  for (const Case& c : cases) {
    OoCandidateSpace space(c.factors, {});
    space.GenerateCandidates(c.request, nullptr);
    testsupport::RecordingProgress progress;
    space.CombineCandidateSets(&progress);
    EXPECT_EQ(progress.texts, c.texts);
  }
}

TEST(OoCandidateSpace, TooManyLevelCombinations) {
  // Eight factors of 16 levels: 16^8 = 2^32 combinations do not fit 32 bits.
  const std::vector<OoFactorInfo> factors(8, Categoric(16));
  OoPointSet set(0);
  try {
    OoCandidateSpace::MakeCategoricCandidates(set, factors, nullptr);
    FAIL() << "no overflow";
  } catch (const CandidateOverflowException& e) {
    EXPECT_STREQ(e.what(), "There are too many candidate points to calculate.");
    EXPECT_EQ(e.GetRequestedCount(), 4294967295u);
    EXPECT_EQ(e.GetLargestCount(), 2454267026u);
  }
}

namespace {

// A progress display that keeps every message it is shown.
class MessageRecordingDisplay : public OoProgressCLI {
 public:
  explicit MessageRecordingDisplay(std::vector<std::string>* messages, bool pressed)
      : messages_(messages), pressed_(pressed) {}
  void SetMessage(const std::string& text) override {
    messages_->push_back(text);
    OoProgressCLI::SetMessage(text);
  }
  bool IsCancelRequested() const override { return pressed_; }

 private:
  std::vector<std::string>* messages_;
  bool pressed_;
};

// Installs the recording display, shown at once, for the life of the object.
class RecordDisplayMessages {
 public:
  explicit RecordDisplayMessages(bool pressed)
      : previous_(SetProgressReporterFactory(
            [this, pressed] { return std::make_unique<MessageRecordingDisplay>(&messages, pressed); })) {
    SetVisualTestMode(true);
  }
  ~RecordDisplayMessages() {
    SetVisualTestMode(false);
    SetProgressReporterFactory(previous_);
  }
  RecordDisplayMessages(const RecordDisplayMessages&) = delete;
  RecordDisplayMessages& operator=(const RecordDisplayMessages&) = delete;

  std::vector<std::string> messages;

 private:
  ProgressReporterFactory previous_;
};

}  // namespace

TEST(OoCandidateSpace, CentroidSearchFailures) {
  const std::string failed = "Centroid search failed. Check your factor ranges and constraints.";
  // A + B >= 3 over the square [-1, 1]^2: no point at all.
  OoConstraint none{1.0, 1.0};
  none.SetAtLeast(3.0);
  OoCandidateSpace empty({Numeric(), Numeric()}, {none});
  try {
    empty.ComputeCentroid();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), failed);
  }

  // A + B >= 1: the midpoint (0, 0) is outside, so the extreme points are
  // sought under the centroid's own progress; a cancel there fails the search.
  OoConstraint corner{1.0, 1.0};
  corner.SetAtLeast(1.0);
  OoCandidateSpace cancelled({Numeric(), Numeric()}, {corner});
  {
    RecordDisplayMessages display(true);
    try {
      cancelled.ComputeCentroid();
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), failed);
    }
    ASSERT_FALSE(display.messages.empty());
    EXPECT_EQ(display.messages.front(), "Finding centroid...\nTo quit, hit Cancel.");
  }
  // Not cancelled, the same space has a centroid inside the constraint.
  const OoFloatArray centre = cancelled.ComputeCentroid();
  ASSERT_EQ(centre.size(), 2u);
  EXPECT_GE(centre[0] + centre[1], 1.0 - 1e-9);
}

TEST(CandidateComputation, BoxEndToEnd) {
  SetUnitTestMode(true);
  OoDesign d;
  d.SetSize(2, 1);
  for (int i = 0; i < 2; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  OoCandidateCounts counts;
  counts.optimalityCriterion = 0;  // D, linear: Vertex, AxialCB, Center
  AlgCandidateData set(factors, &counts, 3, &d, false);
  set.SetModel(nullptr);
  ASSERT_TRUE(set.NeedsCandidates());
  {
    RecordDisplayMessages display(false);
    EXPECT_TRUE(set.Compute());
    ASSERT_FALSE(display.messages.empty());
    EXPECT_EQ(display.messages.front(), "Compute Candidate Points...\n\nCreating generator\nTo quit, hit Cancel.");
  }
  EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
  EXPECT_FALSE(set.NeedsCandidates());
  EXPECT_EQ(set.spaces[0].countPerKind[0], 4);
  EXPECT_EQ(set.spaces[0].countPerKind[5], 4);
  EXPECT_EQ(set.spaces[0].countPerKind[7], 1);
  EXPECT_EQ(set.candidateTotal, 9);
  EXPECT_EQ(set.GetPointCount(), 9u);
  EXPECT_EQ(set.GetVertexCount(), 4);
  ASSERT_EQ(counts.kindsPerType.size(), 4u);
  EXPECT_EQ(counts.kindsPerType[1], (std::vector<int>{0, 5, 7}));
  ExpectNear(set.GetCentroid(), OoFloatArray{0.0, 0.0});
  EXPECT_TRUE(set.Compute());  // not needed any more
  EXPECT_FALSE(ComputeCandidatePoints(set, true, false));
  SetUnitTestMode(false);
}

TEST(CandidateComputation, CentroidWithoutPoints) {
  OoDesign d;
  const std::vector<OoFactorInfo> factors = SimplexDesign(d, 3);
  OoCandidateCounts counts;
  AlgCandidateData set(factors, &counts, 2, &d, false);
  ExpectNear(set.GetCentroid(), OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
}

TEST(CandidateComputation, TooManyRunsForAUserDefinedSet) {
  SetUnitTestMode(true);
  // Two numeric factors, vertices only, crossed with 200 x 200 categoric
  // levels: 160000 candidates > 100000.
  OoDesign d;
  d.SetSize(4, 1);
  for (int i = 0; i < 2; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  for (int i = 2; i < 4; ++i) d.GetFactor(i)->MakeCategoric(200, true);
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  OoCandidateCounts counts;
  counts.kindsPerType = {{}, {0}, {}, {}};
  UserDefinedCandidateData set(factors, &counts, 3, &d);
  set.SetModel(nullptr);
  counts.kindsPerType.clear();
  try {
    ComputeCandidatePoints(set, true, false);
    FAIL() << "no error";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(),
                 "The number of candidates (160000) exceeds the maximum size of the design (100000). Try reducing "
                 "the set of points or the number of factors in your design.");
  }
  // The kinds are back at their defaults (user-defined: restricted, linear).
  std::vector<int> on;
  for (int k = 0; k < kCandidateKindCount; ++k)
    if (set.spaces[0].IsKindOn(k)) on.push_back(k);
  EXPECT_EQ(on, (std::vector<int>{0, 5, 7}));
  EXPECT_TRUE(set.GetPoints().IsEmpty());
  EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);

  // The safe form reports the error with message 164 and answers false.
  SetUnitTestMode(false);
  testsupport::MessageBoxRecorder messages;
  counts.kindsPerType = {{}, {0}, {}, {}};
  set.ChooseDefaultKinds(false);
  EXPECT_FALSE(ComputeCandidatePointsSafe(set));
  ASSERT_EQ(messages.Ids(), std::vector<int>{164});
  EXPECT_EQ(messages.Texts()[0], "Can't create candidate based points for " + StudyTypeName(3) +
                                     " design.\n\nThe number of candidates (160000) exceeds the maximum size of "
                                     "the design (100000). Try reducing the set of points or the number of factors "
                                     "in your design.");
  ResetMessageModes();
  SetUnitTestMode(false);
}

// Four vertices crossed with 500 x 501 level combinations: 1002000 candidates,
// more than an optimal search takes. The points held stay either way; with
// fall-back the search moves to coordinate exchange (message 273), without
// it nothing else changes.
TEST(CandidateComputation, TooManyForAnOptimalSearchKeepsThePointsAndFallsBack) {
  OoDesign d;
  d.SetSize(4, 1);
  for (int i = 0; i < 2; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  d.GetFactor(2)->MakeCategoric(500, true);
  d.GetFactor(3)->MakeCategoric(501, true);
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  for (bool fallBack : {false, true}) {
    SetUnitTestMode(false);
    testsupport::MessageBoxRecorder messages;
    OoCandidateCounts counts;
    counts.kindsPerType = {{}, {0}, {}, {}};
    AlgCandidateData set(factors, &counts, 3, &d, false);
    set.SetModel(nullptr);
    set.AddCandidatePoint(OoFloatArray{0.0, 0.0, 0.0, 0.0}, {{1, 7}});
    EXPECT_FALSE(ComputeCandidatePoints(set, fallBack, false));
    EXPECT_EQ(set.candidateTotal, 1002000);
    EXPECT_EQ(set.GetPointCount(), 1u);
    EXPECT_EQ(messages.Ids(), fallBack ? std::vector<int>{273} : std::vector<int>{}) << fallBack;
    EXPECT_EQ(set.pointExchangeAvailable, fallBack ? 0 : 1);
    EXPECT_EQ(set.GetAlgorithm(), fallBack ? 1 : 0);
    EXPECT_EQ(counts.pointExchangeRuns, fallBack ? 0 : 1);
    EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
    ResetMessageModes();
  }
  SetUnitTestMode(false);
}

// Categoric level combinations above 2454267026 but within 32 bits
// (12 x 16^7 = 3221225472), and beyond 32 bits (16^8 = 2^32): no generation,
// coordinate exchange with message 273.
TEST(CandidateComputation, TooManyLevelCombinationsSwitchToCoordinateExchange) {
  for (int twelveLevels : {12, 16}) {
    SetUnitTestMode(false);
    testsupport::MessageBoxRecorder messages;
    OoDesign d;
    testsupport::DesignBuilder(d).Numeric(1).Categoric(7, 16).Categoric(1, twelveLevels).Build();
    std::vector<OoFactorInfo> factors;
    d.GetFactorInfos(factors, false);
    OoCandidateCounts counts;
    AlgCandidateData set(factors, &counts, 3, &d, false);
    set.SetModel(nullptr);
    messages.Clear();
    EXPECT_FALSE(ComputeCandidatePoints(set, true, false));
    EXPECT_EQ(messages.Ids(), std::vector<int>{273}) << twelveLevels;
    EXPECT_EQ(set.pointExchangeAvailable, 0);
    EXPECT_TRUE(set.GetPoints().IsEmpty());
    EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
    ResetMessageModes();
  }
}

// A numeric factor A over [0, 1] and a simplex of three components with
// A + x1 <= 0.5: two vertices of A (a = -1 and a = 0 in coded units) crossed
// with the three pure blends, of which the two with x1 = 1 break the
// constraint and are dropped (worked in OoCandidateSpace's crossing test).
TEST(CandidateComputation, RemovedPointsAreAnnounced) {
  SetUnitTestMode(false);
  testsupport::MessageBoxRecorder messages;
  OoDesign d;
  testsupport::DesignBuilder(d).Numeric(1, 0.0, 1.0).Mixture(3).MixtureTotal(1.0).Responses(1).Build();
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  OoConstraint c{1.0, 1.0, 0.0, 0.0};
  c.SetAtMost(0.5);
  OoCandidateCounts counts;
  counts.kindsPerType = {{}, {0}, {0}, {}};
  AlgCandidateData set(factors, &counts, 5, &d, false);
  set.SetConstraints({c});
  set.SetModel(nullptr);
  messages.Clear();
  ASSERT_TRUE(ComputeCandidatePoints(set, true, false));
  EXPECT_EQ(set.GetPointCount(), 4u);
  EXPECT_EQ(set.removedCount, 2);
  ASSERT_EQ(messages.Ids(), std::vector<int>{225});
  EXPECT_EQ(messages.Texts()[0],
            "Found 2 invalid candidate points. There are 4 valid points remaining.\n\nThe removed points were "
            "outside of the constraints.");
  EXPECT_EQ(set.ComputeCandidateTotals(), "(2 removed)");
  ResetMessageModes();
}

namespace {

// A progress display whose button has been pressed: every task is cancelled.
class PressedDisplay : public OoProgressCLI {
 public:
  bool IsCancelRequested() const override { return true; }
};

// Installs the pressed display, shown at once, for the life of the object.
class CancelEverything {
 public:
  CancelEverything() : previous_(SetProgressReporterFactory([] { return std::make_unique<PressedDisplay>(); })) {
    SetVisualTestMode(true);
  }
  ~CancelEverything() {
    SetVisualTestMode(false);
    SetProgressReporterFactory(previous_);
  }
  CancelEverything(const CancelEverything&) = delete;
  CancelEverything& operator=(const CancelEverything&) = delete;

 private:
  ProgressReporterFactory previous_;
};

}  // namespace

// A cancelled generation reaches the caller whatever the flags, and the set
// is left as it was: point exchange kept, no points, nothing shown. Computed
// again without a cancel, the square gets its 9 candidates (4 vertices, 4
// edge centres, the centre).
TEST(CandidateComputation, ACancelPassesOnAndLeavesTheSetAsItWas) {
  struct Case {
    bool fallBack;
    bool passErrors;
    bool userDefined;
  };
  const Case cases[] = {{true, false, false}, {false, false, false}, {true, true, false}, {true, false, true}};
  SetUnitTestMode(false);  // boxes reach the recorder
  OoDesign d;
  d.SetSize(2, 1);
  for (int i = 0; i < 2; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  for (const Case& c : cases) {
    ClearMessageQueue();
    OoCandidateCounts counts;
    counts.optimalityCriterion = 0;  // D, linear: Vertex, AxialCB, Center
    std::unique_ptr<AlgCandidateData> set = c.userDefined
                                                ? std::make_unique<UserDefinedCandidateData>(factors, &counts, 3, &d)
                                                : std::make_unique<AlgCandidateData>(factors, &counts, 3, &d, false);
    set->SetModel(nullptr);
    const int algorithm = set->GetAlgorithm();
    const int pointRuns = counts.pointExchangeRuns;
    testsupport::MessageBoxRecorder messages;
    {
      CancelEverything cancel;
      EXPECT_THROW(ComputeCandidatePoints(*set, c.fallBack, c.passErrors), CancelException);
    }
    EXPECT_TRUE(messages.Ids().empty()) << c.fallBack << c.passErrors << c.userDefined;
    EXPECT_EQ(set->pointExchangeAvailable, 1);
    EXPECT_EQ(set->GetAlgorithm(), algorithm);
    EXPECT_EQ(counts.pointExchangeRuns, pointRuns);
    EXPECT_TRUE(set->GetPoints().IsEmpty());
    EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
    if (c.userDefined) continue;
    EXPECT_TRUE(set->NeedsCandidates());
    EXPECT_TRUE(ComputeCandidatePoints(*set, c.fallBack, c.passErrors));
    EXPECT_EQ(set->GetPointCount(), 9u);
  }
  ResetMessageModes();
}

// Calculate points cancelled by the user: the safe form ends quietly (no
// message, false: no points were made) and leaves the set as it was; a second
// try without a cancel makes the square's 9 candidates.
TEST(CandidateComputation, ACancelledCalculationEndsQuietly) {
  SetUnitTestMode(false);  // boxes reach the recorder
  ClearMessageQueue();
  OoDesign d;
  d.SetSize(2, 1);
  for (int i = 0; i < 2; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  OoCandidateCounts counts;
  counts.optimalityCriterion = 0;  // D, linear: Vertex, AxialCB, Center
  AlgCandidateData set(factors, &counts, 3, &d, false);
  set.SetModel(nullptr);
  const int algorithm = set.GetAlgorithm();
  testsupport::MessageBoxRecorder messages;
  {
    CancelEverything cancel;
    EXPECT_FALSE(ComputeCandidatePointsSafe(set));
  }
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  EXPECT_EQ(set.GetAlgorithm(), algorithm);
  EXPECT_TRUE(set.GetPoints().IsEmpty());
  EXPECT_TRUE(set.NeedsCandidates());
  EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
  EXPECT_TRUE(ComputeCandidatePointsSafe(set));
  EXPECT_EQ(set.GetPointCount(), 9u);
  EXPECT_TRUE(messages.Ids().empty());
  ResetMessageModes();
}

TEST(CandidateComputation, MixtureWithEveryKindStaysOnTheSimplex) {
  SetUnitTestMode(true);
  for (int q : {3, 4}) {
    OoDesign d;
    const std::vector<OoFactorInfo> factors = SimplexDesign(d, q);
    OoCandidateCounts counts;  // I criterion: every kind (PlaneCent off for 3 components)
    AlgCandidateData set(factors, &counts, 2, &d, false);
    set.SetModel(nullptr);
    ASSERT_TRUE(set.Compute());
    EXPECT_EQ(set.spaces[0].countPerKind[0], q);
    EXPECT_EQ(set.GetPointCount(), static_cast<std::size_t>(set.candidateTotal));
    for (std::size_t i = 0; i < set.GetPointCount(); ++i) {
      const OoFloatArray& p = set.GetPoints().GetPoint(i);
      double sum = 0.0;
      for (double x : p) {
        EXPECT_GE(x, -1e-9);
        sum += x;
      }
      EXPECT_NEAR(sum, 1.0, 1e-9);
    }
    ExpectNear(set.GetCentroid(), OoFloatArray(static_cast<std::size_t>(q), 1.0 / q));
  }
  SetUnitTestMode(false);
}

namespace {

// A discrete numeric factor as a design file's level children make it: kind
// numeric, subtype -99, the levels in actual units.
OoFactorInfo Discrete(double low, double high, const OoFloatArray& levels) {
  OoFactorInfo f;
  f.SetRange(low, high, kFactorNumeric);
  f.MakeDiscrete(low, high, levels);
  f.kind = kFactorNumeric;
  f.NormalizeDiscreteKind();
  return f;
}

// Every point of the set on the grid {-1, 0, 1}^k and no two alike.
void ExpectDistinctGridPoints(const OoPointSet& set) {
  std::vector<OoFloatArray> seen;
  for (std::size_t i = 0; i < set.Size(); ++i) {
    const OoFloatArray& p = set.GetPoint(i);
    for (double x : p) EXPECT_TRUE(x == -1.0 || x == 0.0 || x == 1.0) << "point " << i << " value " << x;
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), p) == seen.end()) << "point " << i << " repeated";
    seen.push_back(p);
  }
}

}  // namespace

// Discrete numeric factors are varied over their levels: four factors at the
// actual levels 10, 20, 30 (coded -1, 0, 1) give all 3^4 = 81 grid points,
// the 24 with two zero coordinates (C(4,2) x 2^2) among them, whatever
// geometric kinds are asked for their space.
TEST(OoCandidateSpace, DiscreteFactorsGiveTheWholeLevelGrid) {
  std::vector<OoFactorInfo> factors(4, Discrete(10.0, 30.0, OoFloatArray{10.0, 20.0, 30.0}));
  OoCandidateSpace space(factors, {});
  space.GenerateCandidates({{1, {0, 1, 2, 4, 7}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 81u);
  ExpectDistinctGridPoints(set);
  int twoZeros = 0;
  for (std::size_t i = 0; i < set.Size(); ++i)
    if (std::count(set.GetPoint(i).begin(), set.GetPoint(i).end(), 0.0) == 2) ++twoZeros;
  EXPECT_EQ(twoZeros, 24);
  EXPECT_EQ(space.GetRemovedCount(), 0);
}

// Three discrete factors at -1, 0, 1 with A + B <= 1: the 27 grid points less
// the three with A = B = 1 (C = -1, 0, 1), and nothing off the grid.
TEST(OoCandidateSpace, DiscreteFactorsKeepOnlyTheGridPointsInsideTheConstraints) {
  std::vector<OoFactorInfo> factors(3, Discrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0}));
  OoConstraint c{1.0, 1.0, 0.0};
  c.SetAtMost(1.0);
  OoCandidateSpace space(factors, {c});
  space.GenerateCandidates({{1, {0, 1, 2, 7}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 24u);
  ExpectDistinctGridPoints(set);
  for (std::size_t i = 0; i < set.Size(); ++i) EXPECT_LE(set.GetPoint(i)[0] + set.GetPoint(i)[1], 1.0) << i;
  EXPECT_EQ(space.GetRemovedCount(), 3);
}

// A continuous numeric factor keeps its geometric kinds next to a discrete
// one: the two vertices of A crossed with the three levels of B.
TEST(OoCandidateSpace, ContinuousFactorsKeepTheirKindsBesideDiscreteOnes) {
  std::vector<OoFactorInfo> factors{Numeric(), Discrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0})};
  OoCandidateSpace space(factors, {});
  space.GenerateCandidates({{1, {0}}}, nullptr);
  const OoPointSet set = space.CombineCandidateSets(nullptr);
  ASSERT_EQ(set.Size(), 6u);
  for (double a : {-1.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) EXPECT_GE(set.FindPoint(OoFloatArray{a, b}), 0) << a << " " << b;
}

// Through the candidate set of a point-exchange build: the 81 grid points of
// four discrete factors are its candidates and its total.
TEST(CandidateComputation, DiscreteFactorsGiveTheWholeLevelGrid) {
  OoDesign d;
  d.SetSize(4, 1);
  for (int i = 0; i < 4; ++i) {
    OoFactor& f = *d.GetFactor(i);
    f.SetRange(-1.0, 1.0, kFactorNumeric);
    f.MakeDiscrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0});
    f.kind = kFactorNumeric;
    f.NormalizeDiscreteKind();
  }
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  OoCandidateCounts counts;
  counts.kindsPerType = {{}, {0, 1, 2, 7}, {}, {}};
  AlgCandidateData set(factors, &counts, 3, &d, false);
  set.SetModel(nullptr);
  ASSERT_TRUE(ComputeCandidatePoints(set, true, false));
  EXPECT_EQ(set.GetPointCount(), 81u);
  EXPECT_EQ(set.candidateTotal, 81);
  EXPECT_EQ(set.removedCount, 0);
  ExpectDistinctGridPoints(set.GetPoints());
}

// Factors that are all categoric: the candidates are every combination of
// their levels, each once (2 x 3 = 6).
TEST(CandidateComputation, CategoricFactorsAloneGiveTheirLevelProduct) {
  SetUnitTestMode(true);
  OoDesign d;
  d.SetSize(2, 1);
  d.GetFactor(0)->MakeCategoric(2, true);
  d.GetFactor(1)->MakeCategoric(3, true);
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  OoCandidateCounts counts;
  counts.coordinateExchangeRuns = 0;
  counts.pointExchangeRuns = 1;
  CategoricalCandidateData set(factors, &counts, 4, &d, false);
  set.SetModel(nullptr);
  ASSERT_TRUE(set.NeedsCandidates());
  {
    RecordDisplayMessages display(false);
    EXPECT_TRUE(set.Compute());
  }
  EXPECT_EQ(set.candidateTotal, 6);
  ASSERT_EQ(set.GetPointCount(), 6u);
  std::vector<std::pair<double, double>> seen;
  for (std::size_t i = 0; i < 6; ++i) {
    const OoFloatArray& p = set.points->GetPoint(i);
    ASSERT_EQ(p.size(), 2u);
    seen.emplace_back(p[0], p[1]);
  }
  std::sort(seen.begin(), seen.end());
  const std::vector<std::pair<double, double>> product{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  EXPECT_EQ(seen, product);

  // Coordinate exchange alone searches the levels without a list.
  OoCandidateCounts coordinate;
  coordinate.coordinateExchangeRuns = 1;
  coordinate.pointExchangeRuns = 0;
  CategoricalCandidateData levels(factors, &coordinate, 4, &d, false);
  EXPECT_FALSE(levels.NeedsCandidates());
  EXPECT_EQ(levels.GetPointCount(), 0u);
  SetUnitTestMode(false);
}

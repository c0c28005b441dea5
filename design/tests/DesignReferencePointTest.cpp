// The reference point computed from a design's runs, ranges and point types.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"

#include <vector>

namespace {

// Numeric factors (-1 .. 1) with runs given in coded units; each run's space
// point types are {1: type} unless type is -1.
void MakeNumeric(OoDesign& d, const std::vector<std::vector<double>>& rows, const std::vector<int>& types) {
  d.SetRunCount(static_cast<int>(rows.size()));
  d.SetSize(rows.empty() ? 2 : static_cast<int>(rows[0].size()), 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t i = 0; i < rows[r].size(); ++i) (*d.GetFactor(static_cast<int>(i)))[r] = rows[r][i];
    if (r < types.size() && types[r] != -1) d.GetRuns()[r].SetPointTypes({{1, types[r]}});
  }
}

OoConstraint SumAtMost(double limit) {
  OoConstraint c{1.0, 1.0};
  c.SetAtMost(limit);
  return c;
}

void ExpectPoint(const OoFloatArray& actual, const std::vector<double>& expected, double tol = 1e-12) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "entry " << i;
}

}  // namespace

TEST(DesignReferencePoint, FactorialWithoutConstraintsGetsZeros) {
  OoDesign d;
  MakeNumeric(d, {{-1, -1, 0}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 0}}, {});
  d.GetFactor(2)->MakeTwoLevelCategoric();
  OoFloatArray out;
  EXPECT_TRUE(d.ComputeReferencePoint(out));
  ExpectPoint(out, {0, 0, 0});
  OoFloatArray stored;
  d.GetReferencePoint(stored, true);
  ExpectPoint(stored, {0, 0, 0});
}

TEST(DesignReferencePoint, ValidStoredPointKeptWithoutPointTypes) {
  OoDesign d;
  MakeNumeric(d, {{-1, -1}, {1, 1}}, {});
  d.SetReferencePoint({0.5, -0.5});
  OoFloatArray out;
  EXPECT_TRUE(d.ComputeReferencePoint(out));
  ExpectPoint(out, {0.5, -0.5});
}

TEST(DesignReferencePoint, CentreRunTakesPrecedence) {
  OoDesign d;
  MakeNumeric(d, {{1, 1}, {0.2, -0.1}, {-1, -1}}, {0, 7, 0});
  d.SetConstraints({SumAtMost(1.5)});
  d.SetReferencePoint({0.5, -0.5});  // valid, but the runs are typed
  OoFloatArray out;
  EXPECT_TRUE(d.ComputeReferencePoint(out));
  ExpectPoint(out, {0.2, -0.1});
}

TEST(DesignReferencePoint, ReplicatedVerticesCountOnce) {
  OoDesign d;
  MakeNumeric(d, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {1, 1}, {1, 1}}, {0, 0, 0, 0, 0, 0});
  // One constraint: not the box of the components, so the box centre is skipped.
  d.SetConstraints({SumAtMost(1.5)});
  OoFloatArray out;
  EXPECT_TRUE(d.ComputeReferencePoint(out));
  ExpectPoint(out, {0, 0});
}

TEST(DesignReferencePoint, BoxCentreOfASimplexMovesComponentsByTheirRanges) {
  OoDesign d;
  d.SetSize(3, 0);
  d.mixtureTotal = 1.0;
  const double highs[] = {1.0, 0.5, 0.25};
  for (int i = 0; i < 3; ++i) {
    d.GetFactor(i)->kind = kFactorMixture;
    d.GetFactor(i)->low = 0.0;
    d.GetFactor(i)->high = highs[i];
  }
  d.SetComponentTotal(0, 1.0);
  std::vector<OoConstraint> bounds;
  d.AddComponentBoundConstraints(bounds);
  d.SetConstraints(bounds);
  // Middles 0.5, 0.25, 0.125 (sum 0.875), widths 1, 0.5, 0.25 (sum 1.75):
  // each moves up by 0.125 * width / 1.75.
  OoFloatArray out;
  EXPECT_TRUE(d.ComputeReferencePoint(out));
  ExpectPoint(out, {4.0 / 7.0, 2.0 / 7.0, 1.0 / 7.0});
}

TEST(DesignReferencePoint, AverageOfRunsStoredEvenWhenInfeasible) {
  OoDesign d;
  MakeNumeric(d, {{0.2}, {0.4}}, {});
  OoConstraint atLeast{1.0};
  atLeast.SetAtLeast(0.5);
  OoConstraint atMost{1.0};
  atMost.SetAtMost(-0.5);
  d.SetConstraints({atLeast, atMost, atLeast});  // three: no box of components
  OoFloatArray out;
  EXPECT_FALSE(d.ComputeReferencePoint(out));
  ExpectPoint(out, {0.3});
  OoFloatArray stored;
  d.GetReferencePoint(stored, true);
  ExpectPoint(stored, {0.3});
}

TEST(DesignReferencePoint, MixtureProcessFromCentroidAndProcessVertices) {
  OoDesign d;
  // Components A, B (total 1) and a process factor C.
  MakeNumeric(d, {{1, 0, -1}, {0, 1, 1}, {1, 0, 1}, {0.5, 0.5, 1}}, {});
  d.mixtureTotal = 1.0;
  for (int i = 0; i < 2; ++i) {
    d.GetFactor(i)->kind = kFactorMixture;
    d.GetFactor(i)->low = 0.0;
    d.GetFactor(i)->high = 1.0;
  }
  d.SetComponentTotal(0, 1.0);
  for (int r = 0; r < 3; ++r) d.GetRun(r).SetPointTypes({{1, 0}, {2, 0}});
  d.GetRuns()[3].SetPointTypes({{1, 0}, {2, 7}});
  std::vector<OoConstraint> list;
  d.AddComponentBoundConstraints(list);
  OoConstraint extra{1.0, 0.0, 1.0};
  extra.SetAtMost(1.8);
  list.push_back(extra);
  d.SetConstraints(list);
  // The centroid run gives the components; the distinct process settings -1
  // and 1 (1 three times) average to 0.
  OoFloatArray out;
  EXPECT_TRUE(d.ComputeReferencePoint(out));
  ExpectPoint(out, {0.5, 0.5, 0.0});
}

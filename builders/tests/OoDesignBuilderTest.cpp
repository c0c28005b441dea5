/*
 * Checks the builder that edits a design in place, and the classification of runs as vertices,
 * edges, centres and so on. The tests fill a small design, apply one operation and read the result
 * from the builder or the design, which share the same data. Point types are kept per run as a
 * map, under key 1 in the study 3 tests and key 2 in the mixture ones. The AssignPointTypes tests
 * set the reference point and any constraints before the call, since runs that match no known
 * point are judged against them.
 */
#include "builders/driver/OoDesignBuilder.h"
#include "builders/tests/BuilderTestSupport.h"
#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/VisualTestMode.h"
#include "model/space/OoAnalysisTraits.h"
#include "design/points/OoPointSet.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// A design of the study with the factors given as rows of settings.
struct DesignWithRuns {
  // Declared before builder, which is initialised with its address; swapped, the builder would be
  // handed a design not yet constructed.
  OoDesign design;
  OoDesignBuilder builder{&design};
  DesignWithRuns(int study, int factors, const std::vector<std::vector<double>>& rows) : design(study, factors) {
    design.SetSize(factors, 1);
    // The runs must exist before values are written to them. Every row needs at least as many
    // entries as there are factors, as the loop does not check.
    design.SetRunCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int f = 0; f < factors; ++f)
        builder.SetFactorValue(f, static_cast<int>(r), rows[r][static_cast<std::size_t>(f)]);
  }
};

TEST(OoDesignBuilder, CrossingWithTwoCategoricFactorsRepeatsTheRunsInOdometerOrder) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({(r & 1) ? 1.0 : -1.0, (r & 2) ? 1.0 : -1.0, (r & 4) ? 1.0 : -1.0});
  DesignWithRuns d(3, 3, rows);
  d.design.SetBlockCount(2);
  for (int r = 0; r < 8; ++r) d.builder.SetRunBlock(r, r / 4);

  // The lists run in parallel, one entry per new factor: levels, names, units. 8 runs x 3 x 2
  // levels give 48 rows, and the new factors become numbers 3 and 4.
  ASSERT_TRUE(d.builder.CrossWithCategoricFactors(2, {{"a", "b", "c"}, {"x", "y"}}, {"D", "E"}, {"", "kg"}));
  ASSERT_EQ(d.builder.GetRunCount(), 48);
  ASSERT_EQ(d.builder.GetFactorCount(), 5);
  EXPECT_TRUE(d.builder.IsFactorCategoric(3));
  EXPECT_EQ(d.design.GetFactor(3)->GetLevelCount(), 3);
  EXPECT_EQ(d.design.GetFactor(4)->GetLevelCount(), 2);
  EXPECT_EQ(d.design.GetFactor(3)->name, "D");
  EXPECT_EQ(d.design.GetFactor(4)->units, "kg");
  EXPECT_EQ(d.design.GetFactor(3)->GetLevelName(2), "c");
  struct Expected {
    int first;
    double d;
    double e;
  };
  // The first new factor turns fastest, so the copy with levels d and e starts at row 8 (d + 3e):
  // d = 1, e = 1 gives 32.
  const Expected blocks[] = {{0, 0, 0}, {8, 1, 0}, {16, 2, 0}, {24, 0, 1}, {32, 1, 1}, {40, 2, 1}};
  for (const Expected& b : blocks) {
    for (int i = 0; i < 8; ++i) {
      const int row = b.first + i;
      EXPECT_EQ(d.builder.GetFactorValue(3, row), b.d) << row;
      EXPECT_EQ(d.builder.GetFactorValue(4, row), b.e) << row;
      for (int f = 0; f < 3; ++f)
        EXPECT_EQ(d.builder.GetFactorValue(f, row), rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(f)]);
      EXPECT_EQ(d.builder.GetRunBlock(row), i / 4);
    }
  }
}

TEST(OoDesignBuilder, ARunWithoutABlockValueLiesInNoBlock) {
  DesignWithRuns d(3, 2, {{-1, -1}, {1, 1}});
  // A reference into the block factor, so the writes below reach the design without passing
  // through SetRunBlock.
  auto& blocks = d.design.GetBlockFactor()->RunValues();
  blocks[0] = 1.0;
  blocks[1] = kMissingValue;
  EXPECT_EQ(d.builder.GetRunBlock(0), 1);
  EXPECT_EQ(d.builder.GetRunBlock(1), -1);
}

TEST(OoDesignBuilder, CrossingWithNoFactorsChangesNothing) {
  DesignWithRuns d(3, 2, {{-1, -1}, {1, 1}});
  EXPECT_TRUE(d.builder.CrossWithCategoricFactors(0, {}, {}, {}));
  EXPECT_EQ(d.builder.GetRunCount(), 2);
  EXPECT_EQ(d.builder.GetFactorCount(), 2);
}

TEST(OoDesignBuilder, CrossingBeyondOneHundredThousandRowsIsRefusedWithMessage118) {
  MessageBoxRecorder shown;
  OoDesign design(3, 1);
  design.SetSize(1, 1);
  design.SetRunCount(1000);
  OoDesignBuilder builder(&design);
  OoStringArray ten, eleven;
  for (int i = 0; i < 10; ++i) ten.push_back("L" + std::to_string(i));
  for (int i = 0; i < 11; ++i) eleven.push_back("M" + std::to_string(i));
  // 1000 x 10 x 11 = 110000 rows. The refusal has to come before any change, which the run count
  // at the end confirms.
  EXPECT_FALSE(builder.CrossWithCategoricFactors(2, {ten, eleven}, {"B", "C"}, {"", ""}));
  ASSERT_EQ(shown.Ids(), std::vector<int>{118});
  EXPECT_TRUE(shown.boxes[0].isError);
  EXPECT_NE(shown.boxes[0].text.find("Cannot create a design with 110000 rows. The maximum number of rows is 100000."),
            std::string::npos);
  EXPECT_NE(shown.boxes[0].text.find("Reduce the number of Factorial Factors and/or Levels."), std::string::npos);
  EXPECT_EQ(builder.GetRunCount(), 1000);
}

TEST(OoDesignBuilder, SetFactorValueSnapsTinyMagnitudesToZero) {
  DesignWithRuns d(3, 1, {{0.5}});
  // The limit works on the magnitude, so -2.9e-12 becomes 0 as well, while 3e-12 itself stays.
  const double cases[][2] = {{2e-12, 0.0}, {-2.9e-12, 0.0}, {3e-12, 3e-12}, {-0.25, -0.25}};
  for (const auto& c : cases) {
    d.builder.SetFactorValue(0, 0, c[0]);
    EXPECT_EQ(d.builder.GetFactorValue(0, 0), c[1]) << c[0];
  }
}

TEST(OoDesignBuilder, NormalizeTwoLevelCodesKeepsCentrePoints) {
  DesignWithRuns d(4, 2, {{0, -1}, {0, 1}, {1, -1}, {0, 0}});
  d.design.GetFactor(1)->MakeTwoLevelCategoric();
  // Written straight into the stored values after the change of kind, so the test starts from
  // codes -1, 1, -1, 0.
  d.design.GetFactor(1)->RunValues()[0] = -1;
  d.design.GetFactor(1)->RunValues()[2] = -1;
  d.builder.SetDesignId(0, 0);  // a centre point
  d.builder.SetDesignId(1, 2);
  d.builder.SetDesignId(2, 3);
  d.builder.SetDesignId(3, 4);
  d.builder.NormalizeTwoLevelCodes();
  // In the numeric factor 0 stands for the low level and becomes -1, except in row 0, whose design
  // id 0 marks a centre point. In the categoric factor -1 becomes 0 even in that row.
  const double numeric[] = {0, -1, 1, -1};
  const double categoric[] = {0, 1, 0, 0};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(d.builder.GetFactorValue(0, row), numeric[row]) << row;
    EXPECT_EQ(d.builder.GetFactorValue(1, row), categoric[row]) << row;
  }
}

TEST(OoDesignBuilder, RemoveBlockLeavesASingleBlockAlone) {
  DesignWithRuns d(3, 1, {{1}, {-1}});
  d.builder.SetBlockCount(1);
  const std::string name = d.design.GetBlockFactor()->GetLevelName(0);
  d.builder.RemoveBlock(0);
  EXPECT_EQ(d.design.GetBlockCount(), 1);
  EXPECT_EQ(d.design.GetBlockFactor()->GetLevelName(0), name);

  // AddBlock returns the zero-based index of the new block, so three blocks exist before the
  // removal.
  EXPECT_EQ(d.builder.AddBlock(), 1);
  EXPECT_EQ(d.builder.AddBlock(), 2);
  d.builder.RemoveBlock(1);
  EXPECT_EQ(d.design.GetBlockCount(), 2);
}

TEST(OoDesignBuilder, SortRunsByBlockKeepsTheOrderWithinABlock) {
  DesignWithRuns d(3, 1, {{1}, {2}, {3}, {4}});
  d.builder.SetBlockCount(2);
  const int blocks[] = {1, 0, 1, 0};
  const int orders[] = {0, 3, 1, 2};
  for (int row = 0; row < 4; ++row) {
    d.builder.SetRunBlock(row, blocks[row]);
    d.design.SetRunOrder(row, orders[row]);
  }
  // Only the run order numbers change, and they run on from block to block; the rows stay in
  // place.
  d.builder.SortRunsByBlock();
  // Block 0 (rows 3 then 1 by run order), then block 1 (rows 0 then 2).
  const int expected[] = {2, 1, 3, 0};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(d.design.GetRunOrder(row), expected[row]) << row;
}

TEST(OoDesignBuilder, SetStudyTypeMakesTraitsOfTheStudysKind) {
  // Pairs of study type and expected model kind, which the design and its response must share.
  // Studies 2 and 5 have the same kind.
  const int cases[][2] = {{4, 3}, {3, 1}, {2, 2}, {5, 2}};
  for (const auto& c : cases) {
    DesignWithRuns d(3, 2, {{1, 1}});
    d.builder.SetStudyType(c[0], 1);
    EXPECT_EQ(d.design.studyType, c[0]);
    EXPECT_EQ(d.design.randomizationKind, 1);
    ASSERT_NE(d.design.GetAnalysisTraits(), nullptr);
    EXPECT_EQ(d.design.GetAnalysisTraits()->GetModelKind(), c[1]) << c[0];
    ASSERT_NE(d.design.GetResponse(0)->GetAnalysisTraits(), nullptr);
    EXPECT_EQ(d.design.GetResponse(0)->GetAnalysisTraits()->GetModelKind(), c[1]) << c[0];
  }
}

TEST(OoDesignBuilder, MixturePointsAreClassifiedByTheirBlends) {
  // The third blend lies halfway between the pure blend (1, 0, 0) and the centroid: (1 + 1/3) / 2
  // = 2/3 and (0 + 1/3) / 2 = 1/6. The last fits no pattern and stays unclassified.
  const std::vector<std::vector<double>> rows = {
      {0.5, 0.5, 0.0}, {2.0 / 3, 1.0 / 3, 0.0}, {2.0 / 3, 1.0 / 6, 1.0 / 6}, {1.0 / 3, 1.0 / 3, 1.0 / 3},
      {1.0, 0.0, 0.0}, {0.2, 0.3, 0.5}};
  DesignWithRuns d(2, 3, rows);
  d.builder.AssignPointTypesSimple();
  const int expected[] = {kPointCentEdge, kPointThirdEdge, kPointAxialCB,
                          kPointCenter,   kPointVertex,    kPointUnclassified};
  for (int row = 0; row < 6; ++row)
    EXPECT_EQ(d.design.GetRun(row).GetPointTypes(), (std::map<int, int>{{2, expected[row]}})) << row;
}

TEST(AssignPointTypes, ActiveBoundsGiveVertexEdgeAndCenter) {
  // Two numeric factors from -1 to 1, reference point at the origin.
  DesignWithRuns d(3, 2, {{1, 1}, {1, 0}, {0, 0}, {0.5, 0.25}, {1, 1}, {-1, 0.5}});
  d.design.SetReferencePoint(OoFloatArray{0.0, 0.0});
  OoPointSet known;
  AssignPointTypes(d.builder, known, 0);
  // Two touched bounds make a vertex, one an edge, none an interior point; the row at the
  // reference point is the centre.
  const int expected[] = {kPointVertex, kPointEdge, kPointCenter, kPointInterior, kPointVertex, kPointEdge};
  // New ids count up in row order. The centre gets 0 and uses up no number, and the repeat of (1,
  // 1) takes id 1 again.
  const int ids[] = {1, 2, 0, 3, 1, 4};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(d.design.GetRun(row).GetPointTypes(), (std::map<int, int>{{1, expected[row]}})) << row;
    EXPECT_EQ(d.design.GetDesignId(row), ids[row]) << row;
  }
}

TEST(AssignPointTypes, AConstraintOverTwoFactorsCountsOnce) {
  // A + B <= 1 cuts a corner off the square -1 .. 1: (0.5, 0.5) lies on that
  // one face only (an edge point); (1, 0) lies on it and on A <= 1 (a vertex).
  DesignWithRuns d(3, 2, {{0.5, 0.5}, {1, 0}, {0, 0}, {-1, 0.25}});
  d.design.SetReferencePoint(OoFloatArray{0.0, 0.0});
  OoConstraint cut{1.0, 1.0};
  cut.SetAtMost(1.0);
  // The factor bounds still count next to this constraint: (-1, 0.25) touches only A >= -1 and is
  // an edge point.
  d.design.SetConstraints({cut});
  AssignPointTypes(d.builder, OoPointSet(), 0);
  const int expected[] = {kPointEdge, kPointVertex, kPointCenter, kPointEdge};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(d.design.GetRun(row).GetPointTypes(), (std::map<int, int>{{1, expected[row]}})) << row;
}

TEST(AssignPointTypes, AKnownPointKeepsItsStoredMap) {
  DesignWithRuns d(3, 2, {{1, 1}, {0.5, 0.25}});
  d.design.SetReferencePoint(OoFloatArray{0.0, 0.0});
  OoPointSet known;
  // The match allows a small difference, here 5e-8. By its bounds the run would be a vertex, so
  // the plane centre shows that the stored map won.
  known.Append(OoFloatArray{1.0 + 5e-8, 1.0}, {{1, kPointPlaneCent}});
  AssignPointTypes(d.builder, known, 0);
  EXPECT_EQ(d.design.GetRuns()[0].GetPointTypes(), (std::map<int, int>{{1, kPointPlaneCent}}));
  EXPECT_EQ(d.design.GetRuns()[1].GetPointTypes(), (std::map<int, int>{{1, kPointInterior}}));
}

TEST(AssignPointTypes, RowsBeforeTheFirstRowAreLeftAlone) {
  DesignWithRuns d(3, 2, {{1, 1}, {1, 0}});
  d.design.SetReferencePoint(OoFloatArray{0.0, 0.0});
  d.builder.SetSpacePointTypes(0, {{1, kPointAxial}});
  AssignPointTypes(d.builder, OoPointSet(), 1);
  EXPECT_EQ(d.design.GetRuns()[0].GetPointTypes(), (std::map<int, int>{{1, kPointAxial}}));
  EXPECT_EQ(d.design.GetRuns()[1].GetPointTypes(), (std::map<int, int>{{1, kPointEdge}}));
}

// A progress display whose cancel button is pressed as soon as it shows.
class CancellingDisplay : public OoProgressCLI {
 public:
  explicit CancellingDisplay(std::string* caption) : mCaption(caption) {}
  // The caption is taken before the press, and the press comes before the base call so that this
  // same call can already report the cancel.
  bool SetFraction(double fraction) override {
    *mCaption = GetMessage();
    PressButton();
    return OoProgressCLI::SetFraction(fraction);
  }

 private:
  std::string* mCaption;
};

TEST(AssignPointTypes, ACancelLeavesTheRemainingRowsUnchanged) {
  DesignWithRuns d(3, 2, {{1, 1}, {1, 0}, {0, 0}});
  d.design.SetReferencePoint(OoFloatArray{0.0, 0.0});
  // Even row 0 is expected to keep this mark, so the cancel must take effect before the first
  // result is stored.
  for (int row = 0; row < 3; ++row) d.builder.SetSpacePointTypes(row, {{1, kPointAxial}});
  std::string caption;
  const bool visual = IsVisualTestMode();
  SetVisualTestMode(true);
  // The factory holds a reference to caption, so it must be replaced before caption goes out of
  // scope. It and the visual mode are put back for later tests.
  ProgressReporterFactory previous = SetProgressReporterFactory(
      [&caption]() -> std::unique_ptr<OoProgressInterface> { return std::make_unique<CancellingDisplay>(&caption); });
  AssignPointTypes(d.builder, OoPointSet(), 0);
  SetProgressReporterFactory(previous);
  SetVisualTestMode(visual);
  EXPECT_EQ(caption, "Assigning Point Types");
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(d.design.GetRun(row).GetPointTypes(), (std::map<int, int>{{1, kPointAxial}}));
}

TEST(AssignPointTypes, AMixtureSpansOneDimensionLessThanItsComponents) {
  // Three components from 0 to 1: a pure blend lies on two bounds (a vertex
  // of the 2-simplex), a binary blend on one (an edge).
  DesignWithRuns d(2, 3, {{1, 0, 0}, {0.5, 0.5, 0}, {0.2, 0.3, 0.5}});
  for (int f = 0; f < 3; ++f) {
    OoFactor& c = *d.design.GetFactor(f);
    c.kind = kFactorMixture;
    c.low = 0.0;
    c.high = 1.0;
    c.SetMixtureScales(1.0, 1.0, 1.0);
  }
  d.design.mixtureTotal = 1.0;
  d.design.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  // The component bounds as the mixture's constraints.
  std::vector<OoConstraint> bounds;
  // Builds on the limits set in the loop, so it has to follow it. With the total fixed, two bounds
  // are enough to pin down a blend of three components, hence a vertex.
  d.design.AddComponentBoundConstraints(bounds);
  d.design.SetConstraints(bounds);
  AssignPointTypes(d.builder, OoPointSet(), 0);
  const int expected[] = {kPointVertex, kPointEdge, kPointInterior};
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(d.design.GetRun(row).GetPointTypes(), (std::map<int, int>{{2, expected[row]}})) << row;
}

TEST(AssignPointTypes, TheMixtureSumConstraintsTakeNoPart) {
  // The group's sum holds with equality at every blend; counting its two
  // constraints would turn every point into a vertex.
  DesignWithRuns d(2, 3, {{1, 0, 0}, {0.5, 0.5, 0}, {0.2, 0.3, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}});
  for (int f = 0; f < 3; ++f) {
    OoFactor& c = *d.design.GetFactor(f);
    c.kind = kFactorMixture;
    c.low = 0.0;
    c.high = 1.0;
    c.SetMixtureScales(1.0, 1.0, 1.0);
  }
  d.design.mixtureTotal = 1.0;
  d.design.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  OoMixtureGroup group;
  group.components = {0, 1, 2};
  group.coefficients = {1.0, 1.0, 1.0};
  group.total = 1.0;
  std::vector<OoConstraint> constraints;
  d.design.AddComponentBoundConstraints(constraints);
  AddMixtureGroupConstraints(constraints, {group});
  // Three components with two bounds each, plus two constraints for the sum.
  ASSERT_EQ(constraints.size(), 8u);
  d.design.SetConstraints(constraints);
  AssignPointTypes(d.builder, OoPointSet(), 0);
  // Counted with the sum, (0.2, 0.3, 0.5) would have two active constraints instead of none. The
  // last row equals the reference point and is the centre.
  const int expected[] = {kPointVertex, kPointEdge, kPointInterior, kPointCenter};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(d.design.GetRun(row).GetPointTypes(), (std::map<int, int>{{2, expected[row]}})) << row;
}

}  // namespace

#include "factors/factor/OoFactorSettings.h"

#include "foundation/values/MissingValues.h"
#include "graphs/base/OoGraphData.h"
#include "preferences/store/OoXmlMarkup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <vector>

namespace {

// Settings of n factors of the given kinds with every slot empty.
OoFactorSettings WithKinds(const std::vector<std::uint32_t>& kinds) {
  OoFactorSettings s(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) s.SetFactorKind(i, kinds[i]);
  s.ClearAxes(0);
  return s;
}

void PutOnAxes(OoFactorSettings& s, const std::vector<int>& factors) {
  for (std::size_t k = 0; k < factors.size(); ++k) s.SetAxisFactor(factors[k], static_cast<int>(k));
}

TEST(OoFactorSettingsTest, Initialize) {
  const OoFactorSettings four(4);
  EXPECT_EQ(four.GetFactorCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(four.referenceLevels[i], 0.25);
    EXPECT_EQ(four.ownerLevels[i], 0.25);
    EXPECT_EQ(four.levels[i], 0.0);
    EXPECT_EQ(four.displayLow[i], -1.0);
    EXPECT_EQ(four.displayHigh[i], 1.0);
    EXPECT_EQ(four.limitLow[i], 0.0);
    EXPECT_EQ(four.limitHigh[i], 1.0);
    EXPECT_EQ(four.levelStep[i], 0.1);
    EXPECT_EQ(four.kinds[i], 1u);
    EXPECT_EQ(four.onAxis[i], 0);
    EXPECT_EQ(four.recency[i], static_cast<int>(i));
    EXPECT_EQ(four.codingMaps[i], (std::pair<double, double>{1.0, 0.0}));
  }
  EXPECT_EQ(four.axisSlots, (std::vector<std::int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(four.names, (OoStringArray{"A", "B", "C", "D"}));
  EXPECT_EQ(four.CountAxisFactors(), 0);
  EXPECT_EQ(OoFactorSettings(10).names[9], "K");  // I is skipped
  EXPECT_TRUE(four.allLPseudo);
  EXPECT_FALSE(four.runSelected);

  const OoFactorSettings none(0);
  EXPECT_TRUE(none.levels.empty());
  EXPECT_TRUE(none.kinds.empty());
  EXPECT_EQ(none.axisSlots, (std::vector<std::int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(none.GetFirstAxisKind(), 1u);
}

TEST(OoFactorSettingsTest, CopiesCompareByLevelsRangesAndAxes) {
  OoFactorSettings a = WithKinds({1, 1, 1});
  a.SetConstraints({OoConstraint{1.0, 1.0}});
  const OoFactorSettings b = a;
  EXPECT_TRUE(a == b);
  EXPECT_EQ(b.GetConstraints().size(), 1u);
  a.SetConstraints({});
  EXPECT_EQ(b.GetConstraints().size(), 1u);  // deep copy
  a.names[0] = "Temperature";                // not compared
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetFactorLabel(0), "A:Temperature");
  a.SetFactorLevel(1, 0.5);
  EXPECT_FALSE(a == b);
}

TEST(OoFactorSettingsTest, LevelsEndTheRunSelection) {
  OoFactorSettings s = WithKinds({1, 1});
  s.SetSelectedRun(3);
  EXPECT_TRUE(s.runSelected);
  EXPECT_EQ(s.GetSelectedRun(), 3);
  s.ClearSelectedRun(false);
  EXPECT_EQ(s.GetSelectedRun(), -1);
  EXPECT_TRUE(s.runSelected);
  s.SetSelectedRun(2);
  s.SetLevels(OoFloatArray{0.25});
  EXPECT_FALSE(s.runSelected);
  EXPECT_EQ(s.levels[0], 0.25);
  EXPECT_EQ(s.levels[1], 0.0);

  PutOnAxes(s, {0, 1});
  s.HoldFactorAt(0, -0.5);
  EXPECT_EQ(s.levels[0], -0.5);
  EXPECT_EQ(s.onAxis[0], 0);
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{1, -1, -1, -1}));
}

TEST(OoFactorSettingsTest, SetAxisFactor) {
  OoFactorSettings s = WithKinds({1, 1, 1, 1});
  PutOnAxes(s, {0, 1, 2});
  s.SetAxisFactor(-1, 1);  // empties the slot, nothing else
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{0, -1, 2, -1}));
  EXPECT_EQ(s.onAxis[1], 1);

  // a = 0 on slots 0 and 2: replacing it on slot 0 keeps its mark.
  s.SetAxisFactor(0, 2);
  s.SetAxisFactor(3, 0);
  EXPECT_EQ(s.onAxis[0], 1);
  EXPECT_EQ(s.onAxis[3], 1);
  // Replacing it on its last slot clears the mark but keeps its display range.
  s.SetFactorRange(0, OoFloatRange(-0.5, 0.5));
  s.SetAxisFactor(1, 2);
  EXPECT_EQ(s.onAxis[0], 0);
  EXPECT_EQ(s.displayLow[0], -0.5);
  EXPECT_EQ(s.displayHigh[0], 0.5);

  // An excluded factor is taken off the axes instead.
  s.SetHeldConstant(3, true);
  EXPECT_TRUE(s.IsExcluded(3));
  EXPECT_EQ(s.GetAxisFactor(0), -1);
  s.SetAxisFactor(3, 1);  // 3 leaves slot 0, the slots behind it move down
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{-1, 1, -1, -1}));
  EXPECT_EQ(s.GetAxisName(3), "Constant");
  EXPECT_EQ(s.GetAxisName(1), "X2");
  EXPECT_EQ(s.GetAxisFactor(7), -1);
  EXPECT_EQ(s.GetAxisFactor(-1), -1);
}

TEST(OoFactorSettingsTest, RemovingAndMovingAxisFactors) {
  OoFactorSettings s = WithKinds(std::vector<std::uint32_t>(8, 1));
  PutOnAxes(s, {3, 5, 7, 1});
  s.SetFactorRange(5, OoFloatRange(-0.2, 0.3));
  s.limitLow[5] = -1.0;
  s.limitHigh[5] = 1.0;
  s.RemoveFromAxes(5);
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{3, 7, 1, -1}));
  EXPECT_EQ(s.onAxis[5], 0);
  EXPECT_EQ(s.displayLow[5], -1.0);
  EXPECT_EQ(s.displayHigh[5], 1.0);

  s.ClearAxes(0);
  PutOnAxes(s, {4, 2, 6});
  s.RemoveAxisFactorsWhere([](std::uint32_t, int i) { return i == 2; });
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{4, 6, -1, -1}));
  EXPECT_EQ(s.onAxis[2], 0);

  s.MoveAxisFactor(6, 0);
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{6, 4, -1, -1}));
  s.MoveAxisFactor(1, 1);  // a factor on no slot lengthens the list
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{6, 1, 4, -1, -1}));
  EXPECT_EQ(s.onAxis[1], 1);
  s.MoveAxisFactor(0, 9);  // beyond the slots: nothing
  EXPECT_EQ(s.onAxis[0], 0);
  s.ClearAxes(2);
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{6, 1, -1, -1}));
  EXPECT_EQ(s.onAxis[4], 0);
  EXPECT_EQ(s.CountAxisFactors(), 2);
}

TEST(OoFactorSettingsTest, AxesKindAndClass) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> kinds;
    std::vector<int> onAxes;
    int groups;  // mixture-group records: 0 none, 2 two groups (components 0-2 and 3-5)
    int kind;
    int axesClass;
  } cases[] = {
      {"nothing on the axes", {1, 1}, {}, 0, 0, 2},
      {"two numeric", {1, 1, 1}, {0, 1}, 0, 5, 1},
      {"two categoric and a numeric", {0, 0, 1}, {0, 1, 2}, 0, 14, 1},
      {"three components of one group", {2, 2, 2, 1}, {0, 1, 2}, 0, 7, 0},
      {"two of group 1 and one of group 2", {2, 2, 2, 3, 3, 3}, {0, 1, 3}, 2, 4, 1},
      {"a numeric factor and two components", {2, 2, 2, 1}, {0, 1, 3}, 0, 6, 2},
      {"four components", {2, 2, 3, 3}, {0, 1, 2, 3}, 0, 13, 2},
      {"categoric and numeric", {0, 1}, {0, 1}, 0, 8, 1},
  };
  for (const Case& c : cases) {
    OoFactorSettings s = WithKinds(c.kinds);
    if (c.groups == 2) {
      OoMixtureGroup g1, g2;
      g1.components = {0, 1, 2};
      g2.components = {3, 4, 5};
      s.SetMixtureGroups({g1, g2});
      EXPECT_EQ(s.mixtureGroupCount, 2) << c.what;
      EXPECT_TRUE(s.HasSeveralMixtureGroups());
    }
    PutOnAxes(s, c.onAxes);
    EXPECT_EQ(s.GetAxesKind(), c.kind) << c.what;
    EXPECT_EQ(s.GetAxesClass(), c.axesClass) << c.what;
  }
}

TEST(OoFactorSettingsTest, NamesOfKindsAndSlots) {
  OoFactorSettings one = WithKinds({0, 1, 2, 7});
  EXPECT_EQ(one.GetFactorKindName(0), "Categoric");
  EXPECT_EQ(one.GetFactorKindName(1), "Numeric");
  EXPECT_EQ(one.GetFactorKindName(2), "Mixture");
  EXPECT_EQ(one.GetFactorKindName(3), "Unknown");
  OoFactorSettings two = WithKinds({2, 3});
  EXPECT_EQ(two.mixtureGroupCount, 2);
  EXPECT_EQ(two.GetFactorKindName(0), "Mixture 1");
  EXPECT_EQ(two.GetFactorKindName(1), "Mixture 2");

  EXPECT_EQ(OoFactorSettings::GetAxisSlotName(0), "X1");
  EXPECT_EQ(OoFactorSettings::GetAxisSlotName(3), "X4");
  EXPECT_EQ(OoFactorSettings::AxisIndexFromName("x3"), 2);
  EXPECT_EQ(OoFactorSettings::AxisIndexFromName("X1"), 0);
  EXPECT_EQ(OoFactorSettings::AxisIndexFromName("X5"), -1);
}

TEST(OoFactorSettingsTest, QueriesOfKindsAndExclusion) {
  OoFactorSettings s = WithKinds({2, 2, 2, 1, 0});
  EXPECT_TRUE(s.HasMixtureComponents());
  EXPECT_TRUE(s.IsMixtureProcess());
  EXPECT_TRUE(s.IsMixtureFactor(1));
  EXPECT_FALSE(s.IsMixtureFactor(3));
  EXPECT_FALSE(s.IsMixtureFactor(9));
  s.SetFixed(2, true);
  EXPECT_EQ(s.CountFactorsOfKind(2, false), 2);
  EXPECT_EQ(s.CountFactorsOfKind(2, true), 3);
  EXPECT_FALSE(s.IsExcluded(40));
  s.BuildActiveFactorList();
  EXPECT_EQ(s.activeFactors, (std::vector<std::int32_t>{0, 1, 3, 4}));
  EXPECT_EQ(s.GetMixtureGroupOf(0), -1);
  EXPECT_FALSE(WithKinds({2, 2, 2}).IsMixtureProcess());

  s.MarkFactorRecent(3);
  EXPECT_EQ(s.recency, (std::vector<std::int32_t>{1, 2, 3, 0, 4}));
}

TEST(OoFactorSettingsTest, SumsRangesAndRealUnits) {
  OoFactorSettings s = WithKinds({2, 2, 2, 2, 1});
  s.SetLevels(OoFloatArray{0.1, 0.2, 0.3, 0.4, 0.9});
  s.SetHeldConstant(3, true);
  PutOnAxes(s, {0, 1});
  EXPECT_DOUBLE_EQ(s.SumOfConstants(2, kDefaultUnits), 0.7);  // components 2 and the held-constant 3
  s.SetCodingMap(2, {2.0, 0.0});
  s.SetCodingMap(3, {1.0, 0.1});
  EXPECT_DOUBLE_EQ(s.SumOfConstants(2, kRealUnits), 0.6 + 0.5);
  EXPECT_EQ(s.ToRealUnits(3, 0.9), 1.0);  // snapped
  EXPECT_EQ(s.ToRealUnits(3, kMissingValue), kMissingValue);

  s.SetFactorRange(0, OoFloatRange(-0.2, 0.8));
  s.limitHigh[0] = 0.6;
  const OoFloatRange r = s.GetFactorRange(0);
  EXPECT_EQ(r.low, 0.0);
  EXPECT_EQ(r.high, 0.6);
  s.SetFactorRange(4, OoFloatRange(-0.5, 2.0));
  EXPECT_EQ(s.GetFactorRange(4).high, 2.0);
}

TEST(OoFactorSettingsTest, PointFromPlotInTheTriangle) {
  OoFactorSettings s = WithKinds({2, 2, 2});
  PutOnAxes(s, {0, 1, 2});
  ASSERT_EQ(s.GetAxesKind(), 7);
  struct Case {
    double x, y;
    bool inside;
    double a, b, c;
  } cases[] = {
      {0.5, 1.0, true, 1.0, 0.0, 0.0},   {0.0, 0.0, true, 0.0, 1.0, 0.0},     {1.0, 0.0, true, 0.0, 0.0, 1.0},
      {0.5, 0.5, true, 0.5, 0.25, 0.25}, {0.5, -0.1, true, -0.1, 0.55, 0.55},  // below the base: only the slanted sides
                                                                               // are tested
  };
  for (const Case& c : cases) {
    OoFloatArray out;
    EXPECT_EQ(s.PointFromPlot(out, c.x, c.y, kDefaultUnits), c.inside) << c.x << "," << c.y;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR(out[0], c.a, 1e-12);
    EXPECT_NEAR(out[1], c.b, 1e-12);
    EXPECT_NEAR(out[2], c.c, 1e-12);
  }
  OoFloatArray out;
  EXPECT_FALSE(s.PointFromPlot(out, 0.1, 0.9, kDefaultUnits));  // left of the left side
  EXPECT_FALSE(s.PointFromPlot(out, 0.9, 0.9, kDefaultUnits));  // right of the right side

  OoFloatArray untouched{7.0};
  EXPECT_FALSE(s.PointFromPlot(untouched, kMissingValue, 0.5, kDefaultUnits));
  EXPECT_EQ(untouched, (OoFloatArray{7.0}));

  // A held component shrinks the triangle to 1 - S.
  OoFactorSettings held = WithKinds({2, 2, 2, 2});
  held.SetFactorLevel(3, 0.3);
  PutOnAxes(held, {0, 1, 2});
  const OoPlotRect r = held.GetPlotRange(kDefaultUnits);
  EXPECT_DOUBLE_EQ(r.x1, 0.7);
  EXPECT_DOUBLE_EQ(r.y1, 0.7);
  EXPECT_EQ(r.x0, 0.0);
  EXPECT_TRUE(held.PointFromPlot(out, 0.35, 0.7, kDefaultUnits));
  EXPECT_NEAR(out[0], 0.7, 1e-12);
  EXPECT_NEAR(out[1], 0.0, 1e-12);
  EXPECT_NEAR(out[2], 0.0, 1e-12);
  EXPECT_EQ(out[3], 0.3);
  held.customTriangleView = true;
  held.SetTriangleView(0.1, 0.2, 0.3, 0.4);
  EXPECT_EQ(held.GetPlotRange(kDefaultUnits), (OoPlotRect{0.1, 0.2, 0.3, 0.4}));
}

TEST(OoFactorSettingsTest, PointFromPlotOfPairsAndPlanes) {
  // Two numeric factors: x and y go to the factors on slots 0 and 1.
  OoFactorSettings plane = WithKinds({1, 1, 1});
  plane.SetFactorLevel(1, 0.75);
  PutOnAxes(plane, {2, 0});
  OoFloatArray out;
  EXPECT_TRUE(plane.PointFromPlot(out, 0.5, -0.5, kDefaultUnits));
  EXPECT_EQ(out, (OoFloatArray{-0.5, 0.75, 0.5}));

  // Two components with one held at 0.2: the pair closes to 0.8.
  OoFactorSettings pair = WithKinds({2, 2, 2});
  pair.SetFactorLevel(2, 0.2);
  PutOnAxes(pair, {0, 1});
  ASSERT_EQ(pair.GetAxesKind(), 4);
  EXPECT_TRUE(pair.PointFromPlot(out, 0.3, 123.0, kDefaultUnits));
  EXPECT_DOUBLE_EQ(out[0], 0.3);
  EXPECT_DOUBLE_EQ(out[1], 0.5);
  EXPECT_DOUBLE_EQ(out[2], 0.2);

  // A pair of components and a numeric factor on slot 2.
  OoFactorSettings mixed = WithKinds({2, 2, 1});
  PutOnAxes(mixed, {0, 1, 2});
  ASSERT_EQ(mixed.GetAxesKind(), 6);
  EXPECT_TRUE(mixed.PointFromPlot(out, 0.4, -1.0, kDefaultUnits));
  EXPECT_EQ(out, (OoFloatArray{0.4, 0.6, -1.0}));
  mixed.SetFactorRange(2, OoFloatRange(-1.0, 1.0));
  EXPECT_EQ(mixed.GetPlotRange(kDefaultUnits), (OoPlotRect{0.0, -1.0, 1.0, 1.0}));

  // Nothing on the axes: the held levels.
  OoFactorSettings held = WithKinds({1, 1});
  held.SetFactorLevel(0, 0.1);
  EXPECT_TRUE(held.PointFromPlot(out, 0.5, 0.5, kDefaultUnits));
  EXPECT_EQ(out, (OoFloatArray{0.1, 0.0}));

  // A class-2 graph without a factor on slot 2.
  OoFactorSettings one = WithKinds({2, 2, 2, 1});
  PutOnAxes(one, {0});
  EXPECT_EQ(one.GetAxesClass(), 2);
  EXPECT_EQ(one.GetPlotRange(kDefaultUnits), (OoPlotRect{-1.0, -1.0, 1.0, 1.0}));
}

TEST(OoFactorSettingsTest, PlaceAxisValuesRewritesOnlyTheAxisFactors) {
  OoFactorSettings s = WithKinds({2, 2, 2, 1});
  s.SetFactorLevel(3, 0.5);
  s.SetCodingMap(3, {2.0, 1.0});
  PutOnAxes(s, {0, 1, 2});
  OoFloatArray work = s.levels;
  OoFloatArray fresh;
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.5, 1.0}, {0.2, 0.3}, {0.9, 0.1}}) {
    const bool a = s.PlaceAxisValues(work, x, y, kDefaultUnits);
    const bool b = s.PointFromPlot(fresh, x, y, kDefaultUnits);
    EXPECT_EQ(a, b);
    EXPECT_EQ(work, fresh);
  }
  // In real units the held factors of the triangle are converted as well.
  EXPECT_TRUE(s.PointFromPlot(fresh, 0.5, 1.0, kRealUnits));
  EXPECT_EQ(fresh[3], 2.0);
  EXPECT_NEAR(fresh[0], 1.0, 1e-12);
  EXPECT_TRUE(s.PlaceAxisValues(work, 0.5, 1.0, kRealUnits));
  EXPECT_EQ(work[3], 0.5);
}

TEST(OoFactorSettingsTest, PointInSlice) {
  OoFactorSettings s = WithKinds({1, 1, 1});
  s.SetHeldConstant(2, true);
  s.BuildActiveFactorList();
  PutOnAxes(s, {0});
  s.SetFactorRange(0, OoFloatRange(-0.5, 0.5));
  s.SetFactorLevel(1, 0.25);
  EXPECT_TRUE(s.IsPointInSlice(OoFloatArray{0.5, 0.25, 9.0}, 1e-6));   // held-constant ignored
  EXPECT_FALSE(s.IsPointInSlice(OoFloatArray{0.6, 0.25, 0.0}, 1e-6));  // outside the display range
  EXPECT_FALSE(s.IsPointInSlice(OoFloatArray{0.0, 0.26, 0.0}, 1e-6));  // off the held level
  EXPECT_FALSE(s.IsPointInSlice(OoFloatArray{0.0, 0.25, kMissingValue}, 1e-6));
}

// ------------------------------------------------------------------ axes of a graph method

TEST(OoFactorSettingsTest, ClearingKeepsAFactorThatSitsOnALowerSlot) {
  OoFactorSettings s = WithKinds({1, 1, 1});
  s.SetFactorRange(0, OoFloatRange(-0.5, 0.5));
  PutOnAxes(s, {0, 1, 0});
  s.ClearAxes(2);
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{0, 1, -1, -1}));
  EXPECT_EQ(s.onAxis[0], 1);
  EXPECT_EQ(s.displayLow[0], -0.5);  // still on an axis: its range stays
  EXPECT_EQ(s.CountAxisFactors(), 2);
  EXPECT_EQ(s.GetAxesKind(), 5);
}

TEST(OoFactorSettingsTest, FillAxesTakesTheSlotsThenThePreferredThenAll) {
  OoFactorSettings s = WithKinds({1, 0, 1, 1, 1});
  PutOnAxes(s, {1, 3});
  // Numeric factors: 3 is on a slot and moves to the front; 4 is preferred; 0 comes in index order.
  const int placed = s.FillAxes(0, 3, {4}, [](std::uint32_t kind, int) { return kind == 1; });
  EXPECT_EQ(placed, 3);
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{3, 4, 0, -1}));
  EXPECT_EQ(s.onAxis[1], 0);  // the categoric factor lost its slot
  EXPECT_EQ(s.CountAxisFactors(), 3);

  // Too few fitting factors: the count says so.
  OoFactorSettings few = WithKinds({1, 0, 0});
  EXPECT_EQ(few.FillAxesWithKind(0, 2, 1), 1);
  EXPECT_EQ(few.axisSlots[0], 0);
  // Excluded factors are never placed.
  few.SetFixed(0, true);
  few.ClearAxes(0);
  EXPECT_EQ(few.FillAxesWithKind(0, 2, 1), 0);
}

TEST(OoFactorSettingsTest, AllowedAxes) {
  // A, B numeric, C categoric, D, E, F components of one mixture.
  const OoFactorSettings s = WithKinds({1, 1, 0, 2, 2, 2});
  struct Case {
    int factor;
    int method;
    std::vector<int> slots;
  } cases[] = {
      {0, kGraphOneFactor, {0}},         {3, kGraphOneFactor, {0, 1}},
      {0, kGraphInteraction, {0, 1}},                                    // three process factors
      {3, kGraphTwoFactorMix, {0, 1}},   {3, kGraphContour, {0, 1, 2}},  // three components of the kind
      {0, kGraphContour, {0, 1}},        {4, kGraphCombinedMix, {0, 1, 2, 3}},
      {0, kGraph3DMixMixProc, {2}},      {2, kGraphContourMixProc, {0}},
      {3, kGraphContourMixProc, {0, 1}}, {0, kGraphCube, {0, 1, 2}},
      {2, kGraphCube, {0, 1, 2}},        {5, kGraphCube, {0, 1, 2}},
      {0, kGraphAllFactors, {}},         {3, kGraphTrace, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.GetAllowedAxes(c.factor, c.method), c.slots) << c.factor << " under " << c.method;

  // One process factor: a single slot; two components: no third axis.
  OoFactorSettings small = WithKinds({1, 2, 2});
  EXPECT_EQ(small.GetAllowedAxes(0, kGraphInteraction), (std::vector<int>{0}));
  EXPECT_EQ(small.GetAllowedAxes(1, kGraphContour), (std::vector<int>{0, 1}));
}

TEST(OoFactorSettingsTest, DroppingWhatAMethodCannotShow) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> kinds;
    std::vector<int> onAxes;
    int method;
    std::vector<std::int32_t> slots;
  } cases[] = {
      {"one factor keeps the first process factor", {2, 2, 1, 1}, {0, 3, 2}, kGraphOneFactor, {3, -1, -1, -1}},
      {"contour keeps the first axis's kind", {1, 0, 1, 0}, {1, 0, 3}, kGraphContour, {1, 3, -1, -1}},
      {"mixture pairs keep components", {2, 1, 3, 3}, {0, 1, 2}, kGraphCombinedMix, {0, 2, -1, -1}},
      {"interaction drops components", {2, 1, 0}, {0, 1, 2}, kGraphInteraction, {1, 2, -1, -1}},
      {"mixture-process drops categoric factors and other mixtures",
       {0, 3, 2, 1},
       {0, 2, 1, 3},
       kGraphContourMixProc,
       {2, 3, -1, -1}},
      {"trace clears the axes", {1, 1}, {0, 1}, kGraphTrace, {-1, -1, -1, -1}},
      {"a method past 13 leaves them", {1, 1}, {0, 1}, kGraphFDS, {0, 1, -1, -1}},
  };
  for (const Case& c : cases) {
    OoFactorSettings s = WithKinds(c.kinds);
    PutOnAxes(s, c.onAxes);
    s.DropIncompatibleAxisFactors(c.method);
    EXPECT_EQ(s.axisSlots, c.slots) << c.what;
  }

  // The cube drops components and categoric factors of more than two levels.
  OoFactorSettings cube = WithKinds({0, 0, 1, 2});
  cube.continuous[0] = cube.continuous[1] = 0;
  cube.levelStep[0] = 1.0;        // two levels
  cube.levelStep[1] = 1.0 / 3.0;  // four levels
  PutOnAxes(cube, {1, 3, 0, 2});
  cube.DropIncompatibleAxisFactors(kGraphCube);
  EXPECT_EQ(cube.axisSlots, (std::vector<std::int32_t>{0, 2, -1, -1}));
}

TEST(OoFactorSettingsTest, ArrangeAxesForMethod) {
  // A four-level categoric factor on slot 0 cannot go on a cube.
  OoFactorSettings cube = WithKinds({0, 1, 0, 1});
  cube.continuous[0] = cube.continuous[2] = 0;
  cube.levelStep[0] = 1.0 / 3.0;
  cube.levelStep[2] = 1.0;
  PutOnAxes(cube, {0});
  EXPECT_FALSE(cube.ArrangeAxesForMethod(kGraphCube));
  EXPECT_EQ(cube.axisSlots, (std::vector<std::int32_t>{1, 2, 3, -1}));
  EXPECT_EQ(cube.onAxis[0], 0);
  EXPECT_EQ(cube.CountAxisFactors(), 3);

  // A categoric first axis with one categoric and two numeric factors: the contour takes the numeric pair.
  OoFactorSettings contour = WithKinds({0, 1, 1});
  PutOnAxes(contour, {0});
  contour.ArrangeAxesForMethod(kGraphContour);
  EXPECT_EQ(contour.axisSlots, (std::vector<std::int32_t>{1, 2, -1, -1}));
  EXPECT_EQ(contour.GetAxesKind(), 5);

  // Three components make the triangle.
  OoFactorSettings triangle = WithKinds({1, 2, 2, 2});
  triangle.ArrangeAxesForMethod(kGraphContour);  // nothing on the axes: factor 0's kind has too few factors
  EXPECT_EQ(triangle.axisSlots, (std::vector<std::int32_t>{1, 2, 3, -1}));
  EXPECT_EQ(triangle.GetAxesKind(), 7);

  // Two pairs of two mixtures; the pair of the first axis's mixture first.
  OoFactorSettings pairs = WithKinds({2, 2, 3, 3});
  PutOnAxes(pairs, {2});
  pairs.ArrangeAxesForMethod(kGraphCombinedMix);
  EXPECT_EQ(pairs.axisSlots, (std::vector<std::int32_t>{2, 3, 0, 1}));
  EXPECT_EQ(pairs.GetAxesKind(), 13);

  // Mixture-process contour: the numeric factor moves from slot 0 to slot 2
  // (over factor 2), the components left on the slots (1 and 3) make the pair.
  OoFactorSettings mixProcess = WithKinds({1, 2, 2, 2});
  PutOnAxes(mixProcess, {0, 1, 2, 3});
  mixProcess.ArrangeAxesForMethod(kGraphContourMixProc);
  EXPECT_EQ(mixProcess.axisSlots, (std::vector<std::int32_t>{1, 3, 0, -1}));
  EXPECT_EQ(mixProcess.onAxis, (OoSortableArray<short>{1, 1, 0, 1}));
  EXPECT_EQ(mixProcess.GetAxesKind(), 6);

  // One-factor graph with a preferred factor; the perturbation graph has no axes.
  OoFactorSettings line = WithKinds({1, 1, 1});
  line.ArrangeAxesForMethod(kGraphOneFactor, {2});
  EXPECT_EQ(line.axisSlots, (std::vector<std::int32_t>{2, -1, -1, -1}));
  line.ArrangeAxesForMethod(kGraphPerturbation);
  EXPECT_EQ(line.CountAxisFactors(), 0);
}

TEST(OoFactorSettingsTest, ChooseGraphMethodForFactors) {
  EXPECT_EQ(WithKinds({2, 2, 2}).ChooseGraphMethodForFactors({}, kGraphContour), kGraphTrace);
  EXPECT_EQ(WithKinds({1, 1}).ChooseGraphMethodForFactors({}, kGraphContour), kGraphPerturbation);

  struct Case {
    std::vector<std::uint32_t> kinds;
    std::vector<int> factors;
    int method;
    int result;
    std::vector<std::int32_t> slots;
  } cases[] = {
      {{1, 1}, {1}, kGraphContour, kGraphOneFactor, {1, -1, -1, -1}},
      {{1, 1}, {0, 1}, kGraphInteraction, kGraphInteraction, {0, 1, -1, -1}},
      {{1, 1}, {1, 0}, kGraphContour, kGraphContour, {1, 0, -1, -1}},
      {{1, 1}, {0, 1}, kGraph3D, kGraph3D, {0, 1, -1, -1}},
      {{1, 0}, {0, 1}, kGraphContour, kGraphInteraction, {0, 1, -1, -1}},
      {{2, 2, 1}, {0, 1, 2}, kGraphContour, kGraphContourMixProc, {0, 1, 2, -1}},
      {{2, 2, 1}, {0, 1, 2}, kGraph3D, kGraph3DMixMixProc, {0, 1, 2, -1}},
      {{2, 2, 2}, {0, 1}, kGraphContour, kGraphTwoFactorMix, {0, 1, -1, -1}},
      {{2, 2, 2}, {2, 0, 1}, kGraphContour, kGraphContour, {2, 0, 1, -1}},
      {{2, 2, 3, 3}, {0, 2}, kGraphContour, kGraphCombinedMix, {0, 1, 2, 3}},
      {{2, 2, 2}, {0}, kGraphContour, kGraphContour, {0, 1, 2, -1}},  // three components: the triangle
      {{2, 2, 1}, {0}, kGraphContour, kGraphTwoFactorMix, {0, 1, -1, -1}},
  };
  for (const Case& c : cases) {
    OoFactorSettings s = WithKinds(c.kinds);
    EXPECT_EQ(s.ChooseGraphMethodForFactors(c.factors, c.method), c.result) << c.factors.size() << " " << c.method;
    EXPECT_EQ(s.axisSlots, c.slots) << c.factors.size() << " " << c.method;
  }
}

TEST(OoFactorSettingsTest, PlaceFactorOnAxis) {
  // A factor already on the slot: nothing changes.
  OoFactorSettings same = WithKinds({1, 1, 1});
  PutOnAxes(same, {0, 1});
  const OoFactorSettings before = same;
  EXPECT_EQ(same.PlaceFactorOnAxis(1, 1, kGraphContour), kGraphContour);
  EXPECT_TRUE(same == before);

  // Contour of A and B: C put on X2 replaces B.
  OoFactorSettings contour = WithKinds({1, 1, 1});
  PutOnAxes(contour, {0, 1});
  EXPECT_EQ(contour.PlaceFactorOnAxis(2, 1, kGraphContour), kGraphContour);
  EXPECT_EQ(contour.axisSlots, (std::vector<std::int32_t>{0, 2, -1, -1}));
  EXPECT_EQ(contour.onAxis[1], 0);

  // The two swap when the factor put on X1 sits on X2.
  OoFactorSettings swap = WithKinds({1, 1, 1});
  PutOnAxes(swap, {0, 1});
  EXPECT_EQ(swap.PlaceFactorOnAxis(1, 0, kGraphContour), kGraphContour);
  EXPECT_EQ(swap.axisSlots, (std::vector<std::int32_t>{1, 0, -1, -1}));

  // A component on a one-factor graph of a mixture-process design turns it into the two-component graph.
  OoFactorSettings mix = WithKinds({2, 2, 1});
  PutOnAxes(mix, {2});
  EXPECT_EQ(mix.PlaceFactorOnAxis(0, 0, kGraphOneFactor), kGraphTwoFactorMix);
  EXPECT_EQ(mix.axisSlots, (std::vector<std::int32_t>{0, 1, -1, -1}));

  // A numeric factor on the two-component graph with one process factor: the one-factor graph.
  EXPECT_EQ(mix.PlaceFactorOnAxis(2, 0, kGraphTwoFactorMix), kGraphOneFactor);
  EXPECT_EQ(mix.axisSlots, (std::vector<std::int32_t>{2, -1, -1, -1}));

  // Mixture pairs: a component of the other mixture on X1 exchanges the pairs.
  OoFactorSettings pairs = WithKinds({2, 2, 3, 3});
  PutOnAxes(pairs, {0, 1, 2, 3});
  EXPECT_EQ(pairs.PlaceFactorOnAxis(3, 0, kGraphCombinedMix), kGraphCombinedMix);
  EXPECT_EQ(pairs.axisSlots, (std::vector<std::int32_t>{3, 2, 0, 1}));
}

TEST(OoFactorSettingsTest, MixtureGroupIds) {
  OoFactorSettings s = WithKinds({2, 2, 2, 2, 2});
  OoMixtureGroup g1, g2, g3;
  g1.components = {0, 1};
  g1.majorComponent = 0;
  g2.components = {2, 3};
  g2.majorComponent = 3;
  g2.totalIsFactor = true;  // takes no part in the mixture rules
  g3.components = {4};
  g3.majorComponent = 4;
  s.SetMixtureGroups({g1, g2, g3});
  EXPECT_EQ(s.GetMixtureGroupIds(), (std::vector<std::int32_t>{0, 4}));
  EXPECT_TRUE(WithKinds({1}).GetMixtureGroupIds().empty());
}

// ------------------------------------------------------------------ saved form

// The markup SaveXml writes for the settings, inside a "graphArea" element.
std::string SavedSpace(const OoFactorSettings& s) {
  OoXmlMarkup xml("<graphArea/>");
  xml.FindElem();
  xml.IntoElem();
  s.SaveXml(xml);
  return xml.GetDoc();
}

// Reads the "space" element of the text (inside one "graphArea") into s.
void LoadSpace(OoFactorSettings& s, const std::string& text) {
  OoXmlMarkup xml(text);
  ASSERT_TRUE(xml.FindElem());
  xml.IntoElem();
  s.LoadXml(xml);
}

TEST(OoFactorSettingsTest, SavedFormRoundTrip) {
  OoFactorSettings s = WithKinds({1, 1, 1});
  s.SetLevels(OoFloatArray{0.1234567, -1.0, 0.5});
  PutOnAxes(s, {2, 0});
  const std::string text = SavedSpace(s);
  EXPECT_NE(text.find("<codedValue>0.1234567</codedValue>"), std::string::npos) << text;
  EXPECT_NE(text.find("<axis index=\"0\">2</axis>"), std::string::npos) << text;
  EXPECT_NE(text.find("<axis index=\"3\">-1</axis>"), std::string::npos) << text;

  OoFactorSettings back = WithKinds({1, 1, 1});  // as the design leaves a new record: no axes
  LoadSpace(back, text);
  EXPECT_EQ(back.levels, (OoFloatArray{0.1234567, -1.0, 0.5}));
  EXPECT_EQ(back.axisSlots, (std::vector<std::int32_t>{2, 0, -1, -1}));
  EXPECT_EQ(back.onAxis, (OoSortableArray<short>{1, 0, 1}));
  EXPECT_FALSE(back.runSelected);

  // Saving again replaces the element.
  OoXmlMarkup twice(text);
  twice.FindElem();
  twice.IntoElem();
  s.SaveXml(twice);
  const std::string again = twice.GetDoc();
  EXPECT_EQ(again.find("<space"), again.rfind("<space")) << again;
}

TEST(OoFactorSettingsTest, LoadingKeepsWhatItCannotRead) {
  const auto settings = [] {
    OoFactorSettings s = WithKinds({1, 1, 1});
    s.SetLevels(OoFloatArray{0.1, 0.2, 0.3});
    PutOnAxes(s, {0, 1, 2});
    return s;
  };
  struct Case {
    const char* what;
    const char* space;
    OoFloatArray levels;
    std::vector<std::int32_t> slots;
  } cases[] = {
      {"fewer values than factors keep the levels, the axes are still read",
       "<codedPoint><codedValue>0.5</codedValue><codedValue>0.6</codedValue></codedPoint>"
       "<axis index=\"0\">2</axis><axis index=\"2\">0</axis>",
       {0.1, 0.2, 0.3},
       {2, 1, 0, -1}},
      {"more values than factors",
       "<codedPoint><codedValue>1</codedValue><codedValue>1</codedValue><codedValue>1</codedValue>"
       "<codedValue>1</codedValue></codedPoint>",
       {0.1, 0.2, 0.3},
       {0, 1, 2, -1}},
      {"a value that is no number keeps its level",
       "<codedPoint><codedValue>0.5</codedValue><codedValue>abc</codedValue><codedValue>-0.5</codedValue>"
       "</codedPoint>",
       {0.5, 0.2, -0.5},
       {0, 1, 2, -1}},
      {"an empty value does not count",
       "<codedPoint><codedValue>0.5</codedValue><codedValue/><codedValue>0.6</codedValue>"
       "<codedValue>0.7</codedValue></codedPoint>",
       {0.5, 0.6, 0.7},
       {0, 1, 2, -1}},
      {"a factor outside the record", "<axis index=\"1\">99</axis>", {0.1, 0.2, 0.3}, {0, 1, 2, -1}},
      {"a factor of -1", "<axis index=\"0\">-1</axis>", {0.1, 0.2, 0.3}, {0, 1, 2, -1}},
      {"a slot beyond four", "<axis index=\"4\">0</axis><axis index=\"-1\">0</axis>", {0.1, 0.2, 0.3}, {0, 1, 2, -1}},
      {"no index or no number",
       "<axis>0</axis><axis index=\"x\">0</axis><axis index=\"3\">one</axis>",
       {0.1, 0.2, 0.3},
       {0, 1, 2, -1}},
      {"the empty slot takes a factor", "<axis index=\"3\">1</axis>", {0.1, 0.2, 0.3}, {0, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    OoFactorSettings s = settings();
    LoadSpace(s, std::string("<graphArea><space>") + c.space + "</space></graphArea>");
    EXPECT_EQ(s.levels, c.levels) << c.what;
    EXPECT_EQ(s.axisSlots, c.slots) << c.what;
    // Every factor on a slot is marked.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(s.onAxis[i], 1) << c.what << " factor " << i;
  }

  // Without a "space" element nothing changes.
  OoFactorSettings s = settings();
  LoadSpace(s, "<graphArea><flag/></graphArea>");
  EXPECT_TRUE(s == settings());
}

TEST(OoFactorSettingsTest, LoadingMarksOnlyTheFactorsOnTheSlots) {
  OoFactorSettings s = WithKinds({1, 1, 1, 1});
  PutOnAxes(s, {0, 1});
  LoadSpace(s, "<graphArea><space><axis index=\"0\">3</axis><axis index=\"1\">2</axis></space></graphArea>");
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{3, 2, -1, -1}));
  EXPECT_EQ(s.onAxis, (OoSortableArray<short>{0, 0, 1, 1}));
  EXPECT_EQ(s.GetAxesKind(), 5);
}

// ------------------------------------------------------------------ mixture totals and constraints

// Components with whole and display ranges low .. high.
OoFactorSettings Components(const std::vector<std::pair<double, double>>& ranges) {
  OoFactorSettings s = WithKinds(std::vector<std::uint32_t>(ranges.size(), 2));
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    s.limitLow[i] = s.displayLow[i] = ranges[i].first;
    s.limitHigh[i] = s.displayHigh[i] = ranges[i].second;
  }
  return s;
}

TEST(OoFactorSettingsTest, BalanceFillsTheTotalOldestFirst) {
  OoFactorSettings s = Components({{0, 1}, {0, 1}, {0, 1}});
  s.SetLevels(OoFloatArray{0.2, 0.3, 0.3});  // ages 0, 1, 2
  EXPECT_TRUE(s.BalanceMixtureLevels());
  // The missing 0.2 goes to the component of age 2, which has room for all of it.
  EXPECT_NEAR(s.levels[0], 0.2, 1e-15);
  EXPECT_NEAR(s.levels[1], 0.3, 1e-15);
  EXPECT_NEAR(s.levels[2], 0.5, 1e-15);

  // Too little room: the oldest fills to its high end (0.4), the next takes the rest.
  OoFactorSettings tight = Components({{0, 1}, {0, 1}, {0, 0.4}});
  tight.SetLevels(OoFloatArray{0.1, 0.1, 0.1});
  EXPECT_TRUE(tight.BalanceMixtureLevels());
  EXPECT_NEAR(tight.levels[2], 0.4, 1e-15);
  EXPECT_NEAR(tight.levels[1], 0.5, 1e-15);
  EXPECT_NEAR(tight.levels[0], 0.1, 1e-15);
}

TEST(OoFactorSettingsTest, BalanceKeepsTheHeldSumInReachOfTheAxes) {
  // A and B on the axes (0 .. 0.6 each): the held C must lie in
  // [1 - (1.2 - 0.05), 1 - (0 + 0.05)] = [-0.15, 0.95].
  OoFactorSettings s = Components({{0, 0.6}, {0, 0.6}, {0, 1}});
  s.SetLevels(OoFloatArray{0.25, 0.25, 0.5});
  PutOnAxes(s, {0, 1});
  EXPECT_FALSE(s.BalanceMixtureLevels());
  EXPECT_EQ(s.levels[2], 0.5);

  s.SetFactorLevel(2, 0.98);
  EXPECT_TRUE(s.BalanceMixtureLevels());
  EXPECT_NEAR(s.levels[2], 0.95, 1e-15);
  EXPECT_EQ(s.levels[0], 0.25);  // axis factors keep their levels
}

TEST(OoFactorSettingsTest, BalancePullsLevelsAndDisplayEndsIntoTheWholeRange) {
  OoFactorSettings s = Components({{0.2, 0.6}, {0, 0.6}, {0, 0.6}});
  PutOnAxes(s, {0, 1, 2});
  s.SetFactorLevel(0, 0.2 - 1e-9);
  s.displayLow[0] = 0.3;
  EXPECT_TRUE(s.BalanceMixtureLevels());
  EXPECT_EQ(s.levels[0], 0.2);
  EXPECT_EQ(s.displayLow[0], 0.2);  // never above the level
  EXPECT_EQ(s.displayHigh[0], 0.6);

  // 1e-13 off is within the tolerance.
  OoFactorSettings close = Components({{0.2, 0.6}, {0, 0.6}, {0, 0.6}});
  PutOnAxes(close, {0, 1, 2});
  close.SetFactorLevel(0, 0.2 - 1e-13);
  EXPECT_FALSE(close.BalanceMixtureLevels());
}

TEST(OoFactorSettingsTest, BalanceResetsExcludedFactorsWithoutReportingIt) {
  OoFactorSettings s = WithKinds({1, 1});
  s.SetHeldConstant(1, true);
  s.referenceLevels[1] = 0.1;
  s.SetFactorLevel(1, 0.3);
  EXPECT_FALSE(s.BalanceMixtureLevels());
  EXPECT_EQ(s.levels[1], 0.1);
}

TEST(OoFactorSettingsTest, ArrangingTheAxesBalancesTheHeldLevels) {
  OoFactorSettings s = Components({{0, 0.6}, {0, 0.6}, {0, 1}});
  s.SetLevels(OoFloatArray{0.01, 0.01, 0.98});
  EXPECT_TRUE(s.ArrangeAxesForMethod(kGraphTwoFactorMix));
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{0, 1, -1, -1}));
  EXPECT_NEAR(s.levels[2], 0.95, 1e-15);
}

TEST(OoFactorSettingsTest, ProjectingLevelsIntoTheConstraints) {
  // A + B <= 1 from (1, 1) toward the reference (0, 0) meets the boundary at (0.5, 0.5).
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(1.0);
  OoFactorSettings s = WithKinds({1, 1});
  s.SetConstraints({sum});
  s.referenceLevels = OoFloatArray{0.0, 0.0};
  s.SetLevels(OoFloatArray{1.0, 1.0});
  EXPECT_TRUE(s.ProjectLevelsIntoConstraints());
  EXPECT_NEAR(s.levels[0], 0.5, 1e-15);
  EXPECT_NEAR(s.levels[1], 0.5, 1e-15);
  EXPECT_FALSE(s.ProjectLevelsIntoConstraints());  // already inside

  // An axis factor keeps its level.
  s.SetLevels(OoFloatArray{1.0, 1.0});
  PutOnAxes(s, {0});
  EXPECT_TRUE(s.ProjectLevelsIntoConstraints());
  EXPECT_EQ(s.levels[0], 1.0);
  EXPECT_NEAR(s.levels[1], 0.5, 1e-15);

  EXPECT_FALSE(WithKinds({1}).ProjectLevelsIntoConstraints());  // no constraints
}

TEST(OoFactorSettingsTest, SatisfiesConstraintsOverTheNonCategoricFactors) {
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(1.0);
  OoFactorSettings s = WithKinds({0, 1, 1});
  EXPECT_TRUE(s.SatisfiesConstraints(OoFloatArray{5.0, 0.9, 0.9}));  // no constraints
  s.SetConstraints({sum});
  EXPECT_TRUE(s.SatisfiesConstraints(OoFloatArray{5.0, 0.4, 0.6}));
  EXPECT_FALSE(s.SatisfiesConstraints(OoFloatArray{0.0, 0.5, 0.6}));
}

// A and B on the axes with display ranges x and y, C held at c; whole ranges 0 .. 1.
OoFactorSettings Pair(const OoFloatRange& x, const OoFloatRange& y, double c) {
  OoFactorSettings s = Components({{0, 1}, {0, 1}, {0, 1}});
  PutOnAxes(s, {0, 1});
  s.SetFactorRange(0, x);
  s.SetFactorRange(1, y);
  s.levels[2] = c;
  return s;
}

TEST(OoFactorSettingsTest, SimplePairFit) {
  OoFactorSettings s = Pair({0.0, 0.5}, {0.1, 0.6}, 0.2);
  s.FitMixturePairRanges(0, 1);
  // low_A + high_B = high_A + low_B = 1 - 0.2.
  EXPECT_NEAR(s.displayLow[0], 0.0, 1e-15);
  EXPECT_NEAR(s.displayHigh[0], 0.7, 1e-15);
  EXPECT_NEAR(s.displayLow[1], 0.1, 1e-15);
  EXPECT_NEAR(s.displayHigh[1], 0.8, 1e-15);
  EXPECT_TRUE(OoFactorSettings::RangesMatchMixtureSum(s.GetFactorRange(0), s.GetFactorRange(1), 0.2));
  EXPECT_FALSE(OoFactorSettings::RangesMatchMixtureSum({0.0, 0.5}, {0.1, 0.6}, 0.2));
}

TEST(OoFactorSettingsTest, PairFitAroundASelectedRun) {
  // A held at 0.3 (0 .. 0.6), B at 0.5 (0 .. 0.7), C at 0.2: the widest range
  // of A is 0.1 .. 0.6 (its low end kept up by B's high 0.7), B's 0.2 .. 0.7.
  OoFactorSettings s = Pair({0.0, 0.5}, {0.1, 0.6}, 0.2);
  s.limitHigh[0] = 0.6;
  s.limitHigh[1] = 0.7;
  s.levels[0] = 0.3;
  s.levels[1] = 0.5;
  s.SetSelectedRun(4);
  s.FitMixturePairRanges(0, 1);
  EXPECT_NEAR(s.displayLow[0], 0.1, 1e-12);
  EXPECT_NEAR(s.displayHigh[0], 0.6, 1e-12);
  EXPECT_NEAR(s.displayLow[1], 0.2, 1e-12);
  EXPECT_NEAR(s.displayHigh[1], 0.7, 1e-12);
  // Fitted ranges that hold the levels stay as they are.
  const OoFactorSettings fitted = s;
  s.FitMixturePairRanges(0, 1);
  EXPECT_TRUE(s == fitted);
}

TEST(OoFactorSettingsTest, PairFitWithoutRoomThrowsAndKeepsTheRanges) {
  const auto expectThrows = [](OoFactorSettings s, bool vertexSpace) {
    const OoFactorSettings before = s;
    try {
      s.FitMixturePairRanges(0, 1);
      ADD_FAILURE() << "no exception";
    } catch (const vqx::VertexSpaceError& e) {
      EXPECT_TRUE(vertexSpace);
      EXPECT_STREQ(e.what(), "No valid range found due to constant levels.");
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(vertexSpace);
      EXPECT_STREQ(e.what(), "No valid range found due to constant levels.");
    }
    EXPECT_TRUE(s == before);
  };
  // C holds (nearly) the whole total.
  OoFactorSettings full = Pair({0.0, 0.5}, {0.1, 0.6}, 1.0 - 1e-13);
  full.SetSelectedRun(1);
  expectThrows(full, true);
  // A held at 0.9 needs high_A >= 0.9, so low_B = 0.8 - high_A < 0.
  OoFactorSettings outside = Pair({0.0, 0.5}, {0.1, 0.6}, 0.2);
  outside.levels[0] = 0.9;
  outside.levels[1] = 0.5;
  outside.SetSelectedRun(1);
  expectThrows(outside, false);
}

TEST(OoFactorSettingsTest, PartnerRangeFollowsTheRangeTheUserSet) {
  // X = (0.1, 0.5) for A with B at (0, 0.8) and C at 0.2: C takes the missing
  // 0.3 of the corner (0.5 + 0 + 0.2), then B gets X's width from 0.
  OoFactorSettings s = Pair({0.0, 0.5}, {0.0, 0.8}, 0.2);
  OoFloatRange x(0.1, 0.5);
  OoFloatRange y(0.0, 0.8);
  s.FitPartnerRange(x, y, 0, 1);
  EXPECT_NEAR(s.levels[2], 0.5, 1e-15);
  EXPECT_NEAR(x.low, 0.1, 1e-15);
  EXPECT_NEAR(x.high, 0.5, 1e-15);
  EXPECT_NEAR(y.low, 0.0, 1e-15);
  EXPECT_NEAR(y.high, 0.4, 1e-15);
  EXPECT_EQ(s.displayHigh[1], y.high);

  // X = (0.3, 0.9) overruns B's low end: B moves to (0.1, 0.7) and C gives up 0.2.
  OoFactorSettings over = Pair({0.0, 0.5}, {0.2, 0.6}, 0.2);
  x = OoFloatRange(0.3, 0.9);
  y = OoFloatRange(0.2, 0.6);
  over.FitPartnerRange(x, y, 0, 1);
  EXPECT_NEAR(y.low, 0.1, 1e-15);
  EXPECT_NEAR(y.high, 0.7, 1e-15);
  EXPECT_NEAR(over.levels[2], 0.0, 1e-15);
  EXPECT_NEAR(x.low, 0.3, 1e-15);
  EXPECT_NEAR(x.high, 0.9, 1e-15);
}

TEST(OoFactorSettingsTest, ConstraintVerticesOfASquare) {
  OoFactorSettings s = WithKinds({1, 1});
  PutOnAxes(s, {0, 1});
  std::vector<OoPlanePoint> corners{{9.0, 9.0}};
  s.GetConstraintVertices(corners, {-1.0, -1.0, 1.0, 1.0}, kDefaultUnits);
  EXPECT_TRUE(corners.empty());  // no constraints

  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(1.0);
  s.SetConstraints({sum});
  s.GetConstraintVertices(corners, {-1.0, -1.0, 1.0, 1.0}, kDefaultUnits);
  // The square less the corner beyond A + B = 1, which crosses the edges at (1, 0) and (0, 1).
  const std::vector<OoPlanePoint> expected{{-1, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}};
  ASSERT_EQ(corners.size(), expected.size());
  for (const OoPlanePoint& e : expected) {
    const bool found = std::any_of(corners.begin(), corners.end(), [&e](const OoPlanePoint& p) {
      return std::fabs(p.x - e.x) < 1e-12 && std::fabs(p.y - e.y) < 1e-12;
    });
    EXPECT_TRUE(found) << e.x << ", " << e.y;
  }
  EXPECT_TRUE(s.HasFeasibleRegion(false, false));

  // A + B >= 3 leaves nothing of the square.
  OoConstraint far{1.0, 1.0};
  far.SetAtLeast(3.0);
  s.SetConstraints({far});
  EXPECT_FALSE(s.HasFeasibleRegion(false, false));
}

TEST(OoFactorSettingsTest, FeasibleRegionSearchesOtherTriples) {
  // D >= 0.5 while D is held at 0.1: nothing of the A, B, C triangle; D,
  // the widest component, on an axis with A and B shows the region.
  OoFactorSettings s = Components({{0, 0.8}, {0, 0.8}, {0, 0.8}, {0, 1}});
  s.SetLevels(OoFloatArray{0.3, 0.3, 0.3, 0.1});
  PutOnAxes(s, {0, 1, 2});
  OoConstraint d{0.0, 0.0, 0.0, 1.0};
  d.SetAtLeast(0.5);
  s.SetConstraints({d});
  EXPECT_FALSE(s.HasFeasibleRegion(false, false));
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{0, 1, 2, -1}));
  EXPECT_TRUE(s.HasFeasibleRegion(false, true));
  EXPECT_EQ(s.axisSlots, (std::vector<std::int32_t>{3, 0, 1, -1}));
  EXPECT_EQ(s.GetAxesKind(), 7);
}

TEST(OoFactorSettingsTest, TriangleZoomFitsTheAxisRanges) {
  OoFactorSettings s = Components({{0, 1}, {0, 1}, {0, 1}});
  PutOnAxes(s, {0, 1, 2});
  const OoPlotRect zoom{0.25, 0.25, 0.75, 0.5};
  EXPECT_FALSE(s.FitTriangleZoom(zoom));  // no constraints, no corners
  OoConstraint a{1.0};
  a.SetAtLeast(0.0);
  s.SetConstraints({a});
  ASSERT_TRUE(s.FitTriangleZoom(zoom));
  // Shares at the corners: A = y; B and C are the distances from the right
  // and left sides over the height, |2x + y - 2| / 2 and |y - 2x| / 2:
  // (0.25, 0.25) -> (0.25, 0.625, 0.125), (0.75, 0.25) -> (0.25, 0.125, 0.625),
  // (0.75, 0.5) -> (0.5, 0, 0.5), (0.25, 0.5) -> (0.5, 0.5, 0).
  EXPECT_NEAR(s.displayLow[0], 0.25, 1e-9);
  EXPECT_NEAR(s.displayHigh[0], 0.5, 1e-9);
  EXPECT_NEAR(s.displayLow[1], 0.0, 1e-9);
  EXPECT_NEAR(s.displayHigh[1], 0.625, 1e-9);
  EXPECT_NEAR(s.displayLow[2], 0.0, 1e-9);
  EXPECT_NEAR(s.displayHigh[2], 0.625, 1e-9);
}

TEST(OoFactorSettingsTest, FullView) {
  OoFactorSettings contour = WithKinds({1, 1});
  PutOnAxes(contour, {0, 1});
  EXPECT_TRUE(contour.IsFullView({-1.0, -1.0, 1.0, 1.0}));
  EXPECT_FALSE(contour.IsFullView({-1.0, -0.75, 1.0, 0.75}));  // 2 x 1.5

  // The whole triangle with S = 0.3 is 0.7 each way.
  OoFactorSettings triangle = Components({{0, 1}, {0, 1}, {0, 1}, {0, 1}});
  triangle.SetFactorLevel(3, 0.3);
  PutOnAxes(triangle, {0, 1, 2});
  const OoPlotRect whole = triangle.GetPlotRange(kDefaultUnits);
  EXPECT_TRUE(triangle.IsFullView(whole));
  EXPECT_FALSE(triangle.IsFullView({0.0, 0.0, 0.7, 0.6}));
}

TEST(OoFactorSettingsTest, SelectPointsInSliceKeepsTheInputOrder) {
  // A on the axis over -1..1, B held at 0.5: B within 1e-4 of 0.5 is in.
  OoFactorSettings s = WithKinds({1, 1});
  s.BuildActiveFactorList();
  PutOnAxes(s, {0});
  s.SetFactorRange(0, OoFloatRange(-1.0, 1.0));
  s.SetFactorLevel(1, 0.5);
  const OoZRArray<OoFloatArray> points = {OoFloatArray{0.9, 0.50009}, OoFloatArray{0.0, 0.5002},
                                          OoFloatArray{-1.0, 0.5}, OoFloatArray{0.2, 0.49992}};
  OoZRArray<OoFloatArray> out = {OoFloatArray{7.0}};  // appended to, never cleared
  s.SelectPointsInSlice(points, out);
  ASSERT_EQ(out.size(), 4U);
  EXPECT_EQ(out[0], OoFloatArray{7.0});
  EXPECT_EQ(out[1], (OoFloatArray{0.9, 0.50009}));
  EXPECT_EQ(out[2], (OoFloatArray{-1.0, 0.5}));
  EXPECT_EQ(out[3], (OoFloatArray{0.2, 0.49992}));
}

TEST(OoFactorSettingsTest, ASliceHasNoNotANumberPoints) {
  OoFactorSettings s = WithKinds({1, 1});
  s.BuildActiveFactorList();
  EXPECT_TRUE(s.IsPointInSlice(OoFloatArray{0.0, 0.0}, 1e-6));
  EXPECT_FALSE(s.IsPointInSlice(OoFloatArray{0.0, std::nan("")}, 1e-6));
}

}  // namespace

TEST(OoFactorSettingsTest, SelectMatchingPointsLooksAtTheHeldFactorsAlone) {
  // A on the axis over -0.5..0.5, B held at 0.5: an A outside the axis
  // range still matches; B more than 1e-4 from 0.5, or missing, does not.
  OoFactorSettings s = WithKinds({1, 1});
  s.BuildActiveFactorList();
  PutOnAxes(s, {0});
  s.SetFactorRange(0, OoFloatRange(-0.5, 0.5));
  s.SetFactorLevel(1, 0.5);
  EXPECT_TRUE(s.MatchesHeldLevels(OoFloatArray{0.9, 0.50009}, 1e-4));
  EXPECT_FALSE(s.MatchesHeldLevels(OoFloatArray{0.0, 0.5002}, 1e-4));
  EXPECT_FALSE(s.MatchesHeldLevels(OoFloatArray{0.0, kMissingValue}, 1e-4));
  EXPECT_TRUE(s.MatchesHeldLevels(OoFloatArray{kMissingValue, 0.5}, 1e-4));
  const OoZRArray<OoFloatArray> points = {OoFloatArray{0.9, 0.50009}, OoFloatArray{0.0, 0.5002},
                                          OoFloatArray{-1.0, 0.5}, OoFloatArray{0.2, 0.49992}};
  OoZRArray<OoFloatArray> out = {OoFloatArray{7.0}};  // appended to, never cleared
  s.SelectMatchingPoints(points, out);
  ASSERT_EQ(out.size(), 4U);
  EXPECT_EQ(out[1], (OoFloatArray{0.9, 0.50009}));
  EXPECT_EQ(out[2], (OoFloatArray{-1.0, 0.5}));
  EXPECT_EQ(out[3], (OoFloatArray{0.2, 0.49992}));
}

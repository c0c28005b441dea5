#include "factors/OoFactorSettings.h"

#include "foundation/MissingValues.h"

#include <gtest/gtest.h>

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

}  // namespace

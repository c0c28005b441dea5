/*
 * Checks how a model's terms and the factors' kinds decide the graph first shown. The chooser
 * returns a method and also writes the chosen factors into the settings it is given, so the tests
 * look at both results. Settings are built with empty axes, then fixed or held factors are marked,
 * and the chooser runs last. The ranking behind the choice is tested separately on settings it
 * cannot change.
 */
#include "graphs/model/ChooseDefaultGraphMethod.h"

#include "factors/factor/OoFactorSettings.h"
#include "graphs/base/OoGraphData.h"
#include "model/functions/OoUserModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In the cases below kind 0 is categoric, 1 numeric, 2 a mixture component and 3 a component of a
// second mixture. Clearing the axes last makes any filled slot the chooser's work.
OoFactorSettings WithKinds(const std::vector<std::uint32_t>& kinds) {
  OoFactorSettings s(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) s.SetFactorKind(i, kinds[i]);
  s.ClearAxes(0);
  return s;
}

// Term order decides between interactions: "A B C BC AB" gives slots 1 and 2, because BC comes
// before AB. Unused slots stay at -1.
TEST(ChooseDefaultGraphMethodTest, AxesAndMethodFromTheLeadingTerms) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> kinds;
    const char* terms;
    std::vector<int> heldConstant;
    std::vector<std::int32_t> slots;
    int method;
  } cases[] = {
      {"the first interaction of two numeric factors", {1, 1}, "Intercept A B AB", {}, {0, 1, -1, -1}, kGraphContour},
      {"a categoric factor in it", {1, 0}, "Intercept A B AB", {}, {0, 1, -1, -1}, kGraphInteraction},
      {"a categoric first factor", {0, 1}, "Intercept A B AB", {}, {0, 1, -1, -1}, kGraphInteraction},
      {"main effects only", {1, 1, 1}, "Intercept A B C", {}, {0, -1, -1, -1}, kGraphOneFactor},
      {"a later first interaction", {1, 1, 1}, "Intercept A B C BC AB", {}, {1, 2, -1, -1}, kGraphContour},
      {"a quadratic mixture", {2, 2, 2}, "A B C AB AC BC", {}, {0, 1, -1, -1}, kGraphContour},
      {"the special cubic blend first", {2, 2, 2}, "A B C ABC AB AC BC", {}, {0, 1, 2, -1}, kGraphContour},
      {"two free components", {2, 2, 2}, "A B C AB AC BC", {2}, {0, 1, -1, -1}, kGraphTwoFactorMix},
      {"two components and a process factor", {2, 2, 1}, "A B AB C AC", {}, {0, 1, -1, -1}, kGraphTwoFactorMix},
      {"process terms of a mixture model are passed by",
       {2, 2, 2, 1},
       "A B C AD BD AB",
       {},
       {0, 1, -1, -1},
       kGraphContour},
      {"no factor term, no components", {1, 1}, "Intercept", {}, {-1, -1, -1, -1}, kGraphOneFactor},
      {"no factor term, three components", {2, 2, 2}, "Intercept", {}, {-1, -1, -1, -1}, kGraphContour},
      {"no factor term, two components", {2, 2, 1}, "Intercept", {}, {-1, -1, -1, -1}, kGraphTwoFactorMix},
  };
  for (const Case& c : cases) {
    OoFactorSettings s = WithKinds(c.kinds);
    // Holding the third of three components leaves two free, which turns the contour into the
    // two-component mix graph.
    for (const int f : c.heldConstant) s.SetHeldConstant(static_cast<std::size_t>(f), true);
    // Must run before the slots are compared, since this call fills them.
    EXPECT_EQ(ChooseDefaultGraphMethod(OoUserModel(c.terms), s), c.method) << c.what;
    EXPECT_EQ(s.axisSlots, c.slots) << c.what;
  }
}

TEST(ChooseDefaultGraphMethodTest, RankedFactors) {
  const OoFactorSettings mixture = WithKinds({2, 2, 2});
  EXPECT_EQ(RankDefaultFactors(OoUserModel("A B C ABC"), mixture),
            (std::vector<OoRankedFactor>{{2, 0}, {2, 1}, {2, 2}}));
  // A blend of components of two mixtures names no pair: the first component stays alone.
  const OoFactorSettings twoMixtures = WithKinds({2, 3, 3});
  EXPECT_EQ(RankDefaultFactors(OoUserModel("A B C AB"), twoMixtures), (std::vector<OoRankedFactor>{{2, 0}}));
  EXPECT_EQ(RankDefaultFactors(OoUserModel("Intercept"), mixture), (std::vector<OoRankedFactor>{}));
}

TEST(ChooseDefaultGraphMethodTest, NoFactorsGiveTheSampleGraph) {
  // Not const, because the chooser takes settings it can write to, even with no factors.
  OoFactorSettings none(0);
  EXPECT_EQ(ChooseDefaultGraphMethod(OoUserModel("Intercept"), none), kGraphSimpleSample);
}

TEST(ChooseDefaultGraphMethodTest, AnExcludedFactorStaysOffTheAxes) {
  OoFactorSettings s = WithKinds({1, 1, 1});
  // AB would otherwise bring A onto an axis, as it does in the table above.
  s.SetFixed(0, true);
  ChooseDefaultGraphMethod(OoUserModel("Intercept A B C AB"), s);
  EXPECT_EQ(s.GetAxisFactor(0), -1);
  // The per-factor mark is a separate member from the axis lookup, so both are checked.
  EXPECT_EQ(s.onAxis[0], 0);
}

}  // namespace

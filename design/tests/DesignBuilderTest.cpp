// The tests' short design builder: the mixture components it makes show and
// read their values as a built mixture design's do.
#include "testsupport/DesignBuilder.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/OoValue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// A component's run value (stored in L_Pseudo units, (x - low) / (total -
// sum of lows)) as the actual units show it: low + (total - lows) * stored.
struct Case {
  const char* what;
  std::vector<std::pair<double, double>> ranges;  // one component each
  double total;                                   // 0: none given
  double stored;
  double shown;
};

TEST(DesignBuilder, ComponentsShowTheirValuesInActualUnits) {
  const Case cases[] = {
      // No total given: the usual total 1; lows 0, so 0 + 1 * 0.3.
      {"three of 0..1, no total", {{0, 1}, {0, 1}, {0, 1}}, 0.0, 0.3, 0.3},
      // Lows 0.1 + 0.2 + 0.1 = 0.4 under the total 1: 0.1 + 0.6 * 0.5.
      {"lows 0.4, no total", {{0.1, 0.6}, {0.2, 0.7}, {0.1, 0.5}}, 0.0, 0.5, 0.4},
      // A total given is kept: 0 + 100 * 0.25.
      {"two of 0..100, total 100", {{0, 100}, {0, 100}}, 100.0, 0.25, 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OoDesign design;
    testsupport::DesignBuilder builder(design);
    builder.Components(c.ranges).Responses(1).Rows({std::vector<double>(c.ranges.size(), c.stored)});
    if (c.total > 0.0) builder.MixtureTotal(c.total);
    builder.Build();
    const double total = c.total > 0.0 ? c.total : 1.0;
    EXPECT_DOUBLE_EQ(design.GetMixtureTotal(), total);
    const OoFactor& first = *design.GetFactor(0);
    EXPECT_DOUBLE_EQ(first.mixtureTotal, total);
    OoValue shown;
    first.GetDisplayValue(0, shown);
    EXPECT_NEAR(shown.ToDouble(), c.shown, 1e-12);
    // A typed value reads back to its stored one.
    EXPECT_NEAR(first.MakeFilter()->FromDisplay(c.shown), c.stored, 1e-12);
  }
}

// Components of the second mixture get the usual total too; process factors
// keep no mixture scales.
TEST(DesignBuilder, BothMixturesGetTheUsualTotal) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2, kFactorNumeric})
      .Rows({{0.5, 0.5, 0.25, 0.75, 1.0}})
      .Build();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const OoFactor& component = *design.GetFactor(i);
    EXPECT_DOUBLE_EQ(component.mixtureTotal, 1.0);
    // Lows 0 + 0 under the total 1: lPseudoRange 1, uPseudoRange 1 + 1 - 1 = 1.
    EXPECT_DOUBLE_EQ(component.lPseudoRange, 1.0);
    EXPECT_DOUBLE_EQ(component.uPseudoRange, 1.0);
  }
  OoValue shown;
  design.GetFactor(3)->GetDisplayValue(0, shown);
  EXPECT_NEAR(shown.ToDouble(), 0.75, 1e-12);
  EXPECT_DOUBLE_EQ(design.GetFactor(4)->mixtureTotal, 0.0);
}

// A design without components keeps the design's total at 0.
TEST(DesignBuilder, NoComponentsNoTotal) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Rows({{-1, 1}}).Build();
  EXPECT_DOUBLE_EQ(design.GetMixtureTotal(), 0.0);
}

}  // namespace

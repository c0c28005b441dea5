// The curve of the FDS graph from its data: relative variances 0.04, 0.36
// and 1 at fractions 0, 0.5 and 1, plotted by the error type and the
// variance switch. Every value by hand.
#include "graphs/evaluation/FDSCurveSet.h"

#include "graphs/evaluation/FDSGraphData.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

FDSGraphData Data(std::int32_t kind, bool variance, double scale, double width) {
  FDSGraphData data;
  OoGraphSettingsRecord settings;
  settings.SetErrorType(kind);
  settings.SetVarianceScale(scale);
  data.SetSettings(settings);
  data.showVariance = variance ? 1 : 0;
  data.showInterval = variance ? 0 : 1;
  data.toleranceWidth = width;
  data.fractions = {0.0, 0.5, 1.0};
  data.values = {0.04, 0.36, 1.0};
  return data;
}

}  // namespace

TEST(FDSCurveSet, TheValuesByErrorTypeAndVarianceSwitch) {
  using R = OoGraphSettingsRecord;
  const struct {
    const char* what;
    std::int32_t kind;
    bool variance;
    double scale;
    double width;
    const char* title;
    std::vector<double> y;
  } cases[] = {
      // Standard errors: sqrt(0.04) = 0.2, sqrt(0.36) = 0.6, sqrt(1) = 1.
      {"mean", R::kMean, false, 1.0, kMissingValue, "FDS Graph", {0.2, 0.6, 1.0}},
      {"difference", R::kDiff, false, 1.0, kMissingValue, "FPDS Graph", {0.2, 0.6, 1.0}},
      // Variances as they are with scale 1, times 8 with scale 8.
      {"variance", R::kMean, true, 1.0, kMissingValue, "FDS Graph", {0.04, 0.36, 1.0}},
      {"scaled variance", R::kPred, true, 8.0, kMissingValue, "FDS Graph", {0.32, 2.88, 8.0}},
      // Tolerance: sqrt(v) + 0.5 whatever the switch; without a width, sqrt(v).
      {"tolerance", R::kTolerance, true, 8.0, 0.5, "FDS Graph", {0.7, 1.1, 1.5}},
      {"tolerance without width", R::kTolerance, false, 1.0, kMissingValue, "FDS Graph", {0.2, 0.6, 1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PolyLineCurveSet curves;
    curves.kindName = "old";
    curves.deviations.push_back(OoFloatArray{9.0});
    FDSGraphData data = Data(c.kind, c.variance, c.scale, c.width);
    BuildFDSCurveSet(curves, data);
    EXPECT_EQ(curves.kindName, c.title);
    EXPECT_EQ(curves.title, c.title);
    ASSERT_EQ(curves.names.size(), 1u);
    EXPECT_EQ(curves.names[0], "FDS");
    EXPECT_EQ(curves.letters[0], "FDS");
    ASSERT_EQ(curves.deviations.size(), 1u);
    ASSERT_EQ(curves.responses.size(), 1u);
    ASSERT_EQ(curves.deviations[0].size(), 3u);
    ASSERT_EQ(curves.responses[0].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(curves.deviations[0][i], 0.5 * static_cast<double>(i));
      EXPECT_NEAR(curves.responses[0][i], c.y[i], 1e-12) << i;
    }
  }
}

// The curve follows the data's variance switch, not the math preference:
// with the preference on and the switch off it still shows standard errors,
// in the units of the threshold and titles.
TEST(FDSCurveSet, TheVarianceSwitchDecidesNotThePreference) {
  testsupport::ScopedMathFlag useVariance(OoMathPrefs::kUseVarianceForEvaluation, true);
  PolyLineCurveSet curves;
  BuildFDSCurveSet(curves, Data(OoGraphSettingsRecord::kMean, false, 1.0, kMissingValue));
  ASSERT_EQ(curves.responses.size(), 1u);
  EXPECT_NEAR(curves.responses[0][0], 0.2, 1e-12);
  EXPECT_NEAR(curves.responses[0][2], 1.0, 1e-12);
}

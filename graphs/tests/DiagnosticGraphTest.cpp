// The diagnostic graph base and its kinds: point kinds, axes, outlier
// limits, reference and limit lines, the outside-points warning, the normal
// plot's guide line and the predicted-versus-actual diagonal; the guide-line
// fit in logical positions.
#include "graphs/diagnostic/DiagnosticGraphKinds.h"

#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TRotatingLine.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "graphs/diagnostic/BisectLine.h"
#include "graphs/xy/FitLineInPositions.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Diagnostics data showing the type, with every residual kind on offer.
std::shared_ptr<OoDiagGraphData> DataFor(int type, int residualKind = 2) {
  // A new object per call matters because graphs write back into their data: widened axis ranges,
  // factor axis entries and fitted guide ends end up there. Two graphs given the same pointer
  // therefore see each other's settings.
  auto data = std::make_shared<OoDiagGraphData>();
  data->graphType = type;
  data->residualKind = residualKind;
  data->firstFlags.raw = data->firstFlags.internal = data->firstFlags.external = true;
  return data;
}

// Run numbers are 1-based and stored as floats, since they serve as x values: Runs(3) is 1, 2, 3.
OoFloatArray Runs(int n) {
  OoFloatArray runs;
  for (int i = 1; i <= n; ++i) runs.push_back(i);
  return runs;
}

// Row indices are 0-based, so Rows(n) pairs entry i with the run number i + 1 that Runs(n) holds
// at the same place.
OoZRArray<int> Rows(int n) {
  OoZRArray<int> rows;
  for (int i = 0; i < n; ++i) rows.push_back(i);
  return rows;
}

// Selects by dynamic type, so graphics of other types are dropped and objects of classes derived
// from T are kept. The order of the graph's own list is preserved, and the tests rely on that when
// they address lines by index.
template <class T>
std::vector<std::shared_ptr<T>> GraphicsOf(const OoGraph& graph) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& graphic : graph.GetGraphics())
    if (auto typed = std::dynamic_pointer_cast<T>(graphic)) out.push_back(typed);
  return out;
}

// A copy of what the tests compare of a line. prefId is -1 when the line does not take its colour
// from the preferences, so a fixed colour can be told from a preference colour without comparing
// channels.
struct HorizontalLine {
  double value;
  int prefId;
  std::string type;
};

// The result follows the order in which the graph holds its lines. Limits are expected before the
// zero line, so a change in the order of drawing calls shows up here as swapped indices.
std::vector<HorizontalLine> HorizontalLines(const OoGraph& graph) {
  std::vector<HorizontalLine> lines;
  for (const auto& line : GraphicsOf<BisectLine>(graph))
    lines.push_back({line->GetValue(), line->UsesPrefColor() ? line->GetPrefColorId() : -1, line->GetTypeName()});
  return lines;
}

// Labels are recognised by their exact text, so value labels and other text in the graph do not
// count. An empty result means that no warning was placed.
std::vector<OoPoint> WarningAnchors(const OoGraph& graph) {
  std::vector<OoPoint> anchors;
  for (const auto& label : GraphicsOf<OoLabel>(graph))
    if (label->GetString() == kOutsidePointsWarning) anchors.push_back(label->GetLabelText().GetAnchor());
  return anchors;
}

// ---------------------------------------------------------------- guide-line fit

TEST(FitLineInPositions, FitsThroughLogicalPositions) {
  // Through (2000, 8000), (3000, 7000), (4000, 6000): mx = 3000, my = 7000,
  // Sxy = -2e6, Sxx = 2e6, slope -1, intercept 7000 + 3000 = 10000.
  const std::vector<OoPoint> line{{2000, 8000}, {3000, 7000}, {4000, 6000}};
  double slope = 0;
  double intercept = 0;
  OoRect box;
  // An empty outlier array means that no point is left out on that ground.
  ASSERT_TRUE(FitLineInPositions(line, slope, intercept, box, OoFloatArray()));
  EXPECT_DOUBLE_EQ(slope, -1.0);
  EXPECT_DOUBLE_EQ(intercept, 10000.0);
  // The box holds left, top, right and bottom in positions. As y grows downwards, top is the
  // smaller number, 6000, and bottom the larger, 8000.
  EXPECT_EQ(box, (OoRect{2000, 6000, 4000, 8000}));

  // A fourth point far off the line with an outlier value beyond ±3 is left out.
  std::vector<OoPoint> withOutlier = line;
  // If this point were kept, the box would reach to x 5000 and up to y 1000, so the box check
  // below proves the exclusion as well as the slope does.
  withOutlier.push_back({5000, 1000});
  // Both signs are tried because the absolute value decides. The variables still hold the results
  // of the call before, which is why the box and both coefficients are compared again each time
  // round.
  for (double outlier : {3.5, -3.5}) {
    ASSERT_TRUE(FitLineInPositions(withOutlier, slope, intercept, box, OoFloatArray{0.1, -0.4, 1.2, outlier}));
    EXPECT_DOUBLE_EQ(slope, -1.0) << outlier;
    EXPECT_DOUBLE_EQ(intercept, 10000.0) << outlier;
    EXPECT_EQ(box, (OoRect{2000, 6000, 4000, 8000})) << outlier;
  }
  // With an outlier value of 3 it pulls the line: mx = 3500, my = 5500,
  // Sxx = 5e6, Sxy = -3.75e6 - 0.75e6 + 0.25e6 - 6.75e6 = -1.1e7.
  ASSERT_TRUE(FitLineInPositions(withOutlier, slope, intercept, box, OoFloatArray{0, 0, 0, 3.0}));
  // -1.1e7 / 5e6 = -2.2. A value of exactly 3 is kept, so the cut is strictly beyond 3.
  EXPECT_DOUBLE_EQ(slope, -2.2);
}

// With a single x position Sxx is 0 and the slope would be a division by zero. The fit still
// reports success, so a caller must test the slope for a missing value and not rely on the return
// value alone.
TEST(FitLineInPositions, OneXPositionGivesAMissingSlope) {
  double slope = 0;
  double intercept = 0;
  OoRect box;
  ASSERT_TRUE(FitLineInPositions(std::vector<OoPoint>{{3000, 2000}, {3000, 5000}, {3000, 8000}}, slope, intercept, box,
                                 OoFloatArray()));
  EXPECT_TRUE(IsMissing(slope));
  EXPECT_DOUBLE_EQ(intercept, 5000.0);  // the mean y
  EXPECT_EQ(box, (OoRect{3000, 2000, 3000, 8000}));

  // A single point is the same case: Sxx is 0, the mean y is the point's own y and the box shrinks
  // to that point.
  ASSERT_TRUE(FitLineInPositions(std::vector<OoPoint>{{4200, 3100}}, slope, intercept, box, OoFloatArray()));
  EXPECT_TRUE(IsMissing(slope));
  EXPECT_DOUBLE_EQ(intercept, 3100.0);
  EXPECT_EQ(box, (OoRect{4200, 3100, 4200, 3100}));

  // Failure is reported just for an empty set of points. The slope is set to missing here too, so
  // no slope from an earlier call survives.
  EXPECT_FALSE(FitLineInPositions(std::vector<OoPoint>{}, slope, intercept, box, OoFloatArray()));
  EXPECT_TRUE(IsMissing(slope));
}

TEST(FitLineInPositions, ThroughScalesSkipsMissingValues) {
  // Horizontal scale 0..10 and vertical scale 0..10: the points lie on
  // y = x, so in positions the slope is negative (y grows downwards).
  TScale xScale(OoRect{2000, 8040, 9040, 9000}, false, OoFormat::General());
  // The two rectangles share the corner (2000, 8040): the vertical scale stands left of the plot
  // and the horizontal one below it, which leaves a plot area from 2000 to 9040 across and 1000 to
  // 8040 down.
  TScale yScale(OoRect{0, 1000, 2000, 8040}, false, OoFormat::General());
  OoFloatRange range(0, 10);
  xScale.SetRange(range);
  yScale.SetRange(range);
  // The third pair has a missing x but a valid y of 5. The pair has to be dropped as a whole,
  // otherwise the values after it would be matched with the wrong partners.
  const OoFloatArray x{1, 2, kMissingValue, 8};
  const OoFloatArray y{1, 2, 5, 8};
  double slope = 0;
  double intercept = 0;
  OoRect box;
  ASSERT_TRUE(FitLineInPositions(x, xScale, y, yScale, slope, intercept, box, OoFloatArray()));
  // The box is that of the remaining points (1, 1), (2, 2) and (8, 8). Its top comes from the
  // largest y value and its bottom from the smallest, because larger values lie higher up at
  // smaller positions.
  EXPECT_EQ(box.left, xScale.ValueToPosition(1, true));
  EXPECT_EQ(box.right, xScale.ValueToPosition(8, true));
  EXPECT_EQ(box.top, yScale.ValueToPosition(8, true));
  EXPECT_EQ(box.bottom, yScale.ValueToPosition(1, true));
  EXPECT_LT(slope, 0.0);
  // The line meets the end points' positions within a unit of truncation.
  EXPECT_NEAR(box.left * slope + intercept, box.bottom, 2.0);
  EXPECT_NEAR(box.right * slope + intercept, box.top, 2.0);
}

// ---------------------------------------------------------------- base

TEST(DiagnosticGraph, PointKindsFollowAnalysedVerificationIgnored) {
  // The counts divide the six points in order: the first 3 are analysed and get kind 0, the next 2
  // are verification points with kind -13, and the one left over is ignored with kind -11.
  auto data = DataFor(kDiagResVsRun);
  data->analysedCount = 3;
  data->verificationCount = 2;
  graphtest::TestHolder holder;
  YFloatXIntGraph graph(&holder, Runs(6), OoFloatArray{-1, 0, 1, 2, -2, 0.5}, Rows(6), 2, data);
  const OoSortableArray<int>& kinds = graph.GetPointGroup()->GetKinds();
  EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.end()), (std::vector<int>{0, 0, 0, -13, -13, -11}));
  EXPECT_EQ(graph.GetPointGroup()->GetCurrentPoint(), 2);
  EXPECT_EQ(graph.GetName(), "Residuals vs. Run");
  EXPECT_EQ(graph.GetSubclassFlags(), 0x0100);
  EXPECT_EQ(graph.GetLimitColor(), GetColorPrefs().GetColor(OoColorPrefs::kDiagnosticsLimitColor));
  OoFormat format;
  graph.GetXFormat(format);
  EXPECT_EQ(format.ToText(), "0");
  // The ends start with values other than zero so that the check on a shows the reset: a graph
  // without a guide line returns false and also clears what the caller passed in.
  OoPoint a{1, 1}, b{2, 2};
  EXPECT_FALSE(graph.GetGuideLineEnds(a, b));
  EXPECT_EQ(a, (OoPoint{0, 0}));
}

TEST(DiagnosticGraph, RunNumberAxisFallsBackOnTheRunRows) {
  // Two x values for three points: the range is that of the rows 4, 7, 5 plus 1.
  YFloatXIntGraph graph(nullptr, OoFloatArray{1, 2}, OoFloatArray{0.1, 0.2, 0.3}, OoZRArray<int>{4, 7, 5}, -1,
                        DataFor(kDiagCovarianceTrace));
  // Rows 4, 7 and 5 stand for runs 5, 8 and 6, hence the range 5 to 8. The two x values are not
  // used, as they cannot be matched with three points.
  EXPECT_EQ(graph.GetXScale()->GetRange(), OoFloatRange(5, 8));
  YFloatXIntGraph full(nullptr, OoFloatArray{3, 1, 2}, OoFloatArray{0.1, 0.2, 0.3}, OoZRArray<int>{4, 7, 5}, -1,
                       DataFor(kDiagCovarianceTrace));
  // With one x value per point the given values count, in whatever order they come: 3, 1, 2 gives
  // 1 to 3, and the rows have no influence.
  EXPECT_EQ(full.GetXScale()->GetRange(), OoFloatRange(1, 3));
}

TEST(DiagnosticGraph, DffitsGraphsTakeTheDffitsLimitColour) {
  auto data = DataFor(kDiagRunsVsDFFITS);
  RunsVsDFFITSGraph graph(nullptr, Runs(4), OoFloatArray{0.2, -0.4, 1.5, 0.1}, 1.2, Rows(4), -1, data);
  // This graph's limit colour is a preference of its own, apart from the diagnostics limit colour
  // that the residuals versus run graph reports.
  EXPECT_EQ(graph.GetLimitColor(), GetColorPrefs().GetColor(OoColorPrefs::kDFFITSLimitColor));
  const std::vector<HorizontalLine> lines = HorizontalLines(graph);
  // ShowDFFITSLimits on, the ±2 limits off by default: ±1.2 and the zero line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DOUBLE_EQ(lines[0].value, 1.2);
  EXPECT_DOUBLE_EQ(lines[1].value, -1.2);
  EXPECT_EQ(lines[0].prefId, OoColorPrefs::kDFFITSLimitColor);
  EXPECT_EQ(lines[0].type, "DFFITS/DFBETAS Limit");
  EXPECT_DOUBLE_EQ(lines[2].value, 0.0);
  // The zero line comes after the limits and has no preference colour, which the helper shows as
  // -1.
  EXPECT_EQ(lines[2].prefId, -1);
}

TEST(DiagnosticGraph, HorizontalLineOutsideTheRangeWidensScaleAndStoredSettings) {
  auto data = DataFor(kDiagCovarianceTrace);
  YFloatXIntGraph graph(nullptr, Runs(3), OoFloatArray{-3, 0, 3}, Rows(3), -1, data);
  // The range starts out as that of the data, -3 to 3, so the line at 5 added next lies outside
  // it.
  EXPECT_DOUBLE_EQ(graph.GetYScale()->GetRange().high, 3.0);
  std::shared_ptr<BisectLine> line = graph.AddHorizontalLine(5.0);
  EXPECT_DOUBLE_EQ(line->GetValue(), 5.0);
  // The widening is one-sided: the new line moves the upper end from 3 to 5 and leaves the lower
  // end where it was.
  EXPECT_DOUBLE_EQ(graph.GetYScale()->GetRange().low, -3.0);
  EXPECT_DOUBLE_EQ(graph.GetYScale()->GetRange().high, 5.0);
  // The stored settings have to follow the scale, because the data object is what a later graph is
  // built from. A line kept in the scale alone would be lost from the range then.
  EXPECT_DOUBLE_EQ(data->GetYAxisSettings().range.high, 5.0);
  // Across the plot at the value's position, DefaultLineWidth + 10 wide.
  const int y = graph.GetYScale()->ValueToPosition(5.0, true);
  // The y position was taken after the line had been added. Widening the range shifts the position
  // of every value, so a position computed before would no longer match.
  EXPECT_EQ(line->GetFirst(), (OoPoint{2000, y}));
  EXPECT_EQ(line->GetSecond(), (OoPoint{9040, y}));
  EXPECT_EQ(line->GetLineWidth(), GetGraphPrefs().GetInt(OoGraphPrefs::kDefaultLineWidth) + 10);
  // Its value beside it.
  bool labelled = false;
  // The label is found by text and place together, since an axis may carry a 5 as well. It stands
  // 100 units right of the plot's left edge and 20 above the line.
  for (const auto& label : GraphicsOf<OoLabel>(graph))
    if (label->GetString() == "5" && label->GetLabelText().GetAnchor() == (OoPoint{2100, y - 20})) labelled = true;
  EXPECT_TRUE(labelled);
}

TEST(DiagnosticGraph, ScientificFormatForTinyOrHugeValues) {
  struct Case {
    double largest;
    bool scientific;
  };
  // The four values sit at and near the thresholds: 0.01 and 100000 are themselves still
  // scientific, while 0.011 is just large enough for plain notation.
  for (const Case c : {Case{0.01, true}, Case{100000, true}, Case{0.011, false}, Case{5, false}}) {
    // The largest magnitude is put in as a negative number, for 5 the data is 2.5, -5, 1.25. A
    // test on the plain maximum would see 2.5, so this fixes that the absolute value decides.
    YFloatXIntGraph graph(nullptr, Runs(3), OoFloatArray{c.largest / 2, -c.largest, c.largest / 4}, Rows(3), -1,
                          DataFor(kDiagCovarianceTrace));
    const OoFormat format = graph.GetYScale()->GetFilter()->GetFormat();
    // Comparing two truth values checks both directions: scientific format where it is expected
    // and its absence where it is not.
    EXPECT_EQ(format.ToText() == "0.00E+00", c.scientific) << c.largest << " " << format.ToText();
  }
}

TEST(DiagnosticGraph, OutlierLimitByResidualKind) {
  auto data = DataFor(kDiagResVsRun);
  data->firstResidualDf = 6;
  YFloatXIntGraph graph(nullptr, Runs(10), OoFloatArray(10, 0.5), Rows(10), -1, data);
  // Raw residuals, kind 0, have the unit of the response, so no fixed limit applies and the result
  // is missing. Kind 1 has a constant limit, and kind 2 computes one from the number of points and
  // the degrees of freedom.
  EXPECT_TRUE(IsMissing(graph.GetOutlierLimit(0)));
  EXPECT_DOUBLE_EQ(graph.GetOutlierLimit(1), 3.0);
  // alpha 0.05 over 10 points, two-sided, 6 - 1 df: R qt(1 - 0.0025, 5) = 4.773341.
  EXPECT_NEAR(graph.GetOutlierLimit(2), 4.773341, 5e-7);
  // The limit is worked out from the data at the time of the call, so changing the data after the
  // graph has been built takes effect. Unknown degrees of freedom lead to the constant 3.5.
  data->firstResidualDf = kMissingValue;
  EXPECT_DOUBLE_EQ(graph.GetOutlierLimit(2), 3.5);
  data->firstResidualDf = 1;  // no degrees of freedom left for the t value
  EXPECT_DOUBLE_EQ(graph.GetOutlierLimit(2), 3.5);
}

TEST(DiagnosticGraph, OutsideWarningsStackBelowTheTopOfTheYRange) {
  auto data = DataFor(kDiagCovarianceTrace);
  // The range comes from the data here, so all three points are inside it and the call adds
  // nothing.
  YFloatXIntGraph inside(nullptr, Runs(3), OoFloatArray{1, 2, 3}, Rows(3), -1, data);
  inside.AddOutsideWarning();
  EXPECT_TRUE(WarningAnchors(inside).empty());

  // The shown y range fixed below the largest value.
  YFloatXIntGraph outside(nullptr, Runs(3), OoFloatArray{1, 2, 30}, Rows(3), -1, data);
  OoFloatRange narrow(0, 10);
  // Has to happen after construction: the constructor fits the range to the data, and with 30
  // inside it there would be nothing to warn about.
  outside.GetYScale()->SetRange(narrow);
  // Called twice on purpose. The second call must find the first warning's place taken and put its
  // own text further down.
  outside.AddOutsideWarning();
  outside.AddOutsideWarning();
  const std::vector<OoPoint> anchors = WarningAnchors(outside);
  ASSERT_EQ(anchors.size(), 2u);
  const int midX = outside.GetXScale()->ValueToPosition(outside.GetXScale()->GetRange().Mid(), true);
  const int top = outside.GetYScale()->ValueToPosition(10, true);
  // Adding to a position moves down the page. If the top were at 1000, the two warnings would be
  // anchored at 1020 and 1315.
  EXPECT_EQ(anchors[0], (OoPoint{midX, top + 20}));
  EXPECT_EQ(anchors[1], (OoPoint{midX, top + 20 + 295}));
}

// ---------------------------------------------------------------- residual graphs

TEST(ResidualGraphs, RawResidualsGetNoLimitsAndNoWidening) {
  ResVsRunGraph raw(nullptr, Runs(4), OoFloatArray{-1, 0.5, 1, -0.25}, Rows(4), 0, -1, OoFormat::General(),
                    DataFor(kDiagResVsRun, 0), false);
  const std::vector<HorizontalLine> lines = HorizontalLines(raw);
  // The one line is the zero line. The range checks that follow show that the axis stays near the
  // data, which lies within ±1, and is not stretched to ±3 as it is for studentized residuals.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].value, 0.0);
  EXPECT_GT(raw.GetYScale()->GetRange().low, -3.0);
  EXPECT_LT(raw.GetYScale()->GetRange().high, 3.0);

  // Internally studentized: the axis reaches ±3 and the limits stand there.
  ResVsPredGraph internal(nullptr, OoFloatArray{10, 12, 14, 16}, OoFloatArray{-1, 0.5, 1, -0.25}, Rows(4), 1, -1,
                          OoFormat::General(), OoFormat::General(), DataFor(kDiagResVsPred, 1), true);
  const std::vector<HorizontalLine> limits = HorizontalLines(internal);
  // Upper limit, lower limit and then the zero line. The axis must reach the limits although the
  // largest residual is just 1, or the lines would fall outside the plot.
  ASSERT_EQ(limits.size(), 3u);
  EXPECT_DOUBLE_EQ(limits[0].value, 3.0);
  EXPECT_DOUBLE_EQ(limits[1].value, -3.0);
  EXPECT_EQ(limits[0].prefId, OoColorPrefs::kDiagnosticsLimitColor);
  EXPECT_EQ(limits[0].type, "Diagnostic Limit");
  EXPECT_LE(internal.GetYScale()->GetRange().low, -3.0);
  EXPECT_GE(internal.GetYScale()->GetRange().high, 3.0);
  EXPECT_TRUE(internal.GetStudentizedFailure());
  EXPECT_TRUE(internal.IsResidualGraph());
  EXPECT_TRUE(internal.HasEditableXAxis());
}

TEST(ResidualGraphs, DesignRowsGiveHighlightsColoursAndTheFactorAxisEntry) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Numeric(3)
      .Responses(1)
      .Rows({{-1, 0, 1}, {1, 0.5, -1}, {-1, -0.5, 0}, {1, 1, 1}})
      .ResponseValues(0, {4, 7, 5, 9})
      .Build();
  // The index is a 0-based row, so this is the run in row 2, which the graph below shows as its
  // first point.
  design.SetRunHighlighted(2, true);
  auto data = DataFor(kDiagResVsFactor, 1);
  // The data holds a plain pointer and does not own the design. The design is declared first and
  // so outlives both the data and the graph.
  data->design = &design;
  // The columns must be built before the lookup in the next line, since FindKind searches what
  // Build has filled in.
  data->columns.Build(design);
  data->colorByColumn = data->columns.FindKind(kGraphColumnResponse);

  // Points of runs 3, 1 and 2 (rows 2, 0, 1); the factor is the third,
  // entry 2 (no blocks: entry i stands for factor i).
  const OoFactor& factor = *design.GetFactor(2);
  // The x values are the third factor's settings in the order of the rows given: row 2 has 0, row
  // 0 has 1 and row 1 has -1. Residuals, x values and rows must be kept in step like this.
  ResVsFactorGraph graph(nullptr, factor, OoFloatArray{0, 1, -1}, OoFloatArray{0.3, -1.2, 0.8}, OoZRArray<int>{2, 0, 1},
                         1, -1, OoFormat::General(), data, 2, false);
  const OoPointGroup& points = *graph.GetPointGroup();
  // Highlighting goes through the row map: row 2 is point 0. Taking the point's own index as the
  // row would have marked point 2.
  EXPECT_TRUE(points.IsHighlighted(0));
  EXPECT_FALSE(points.IsHighlighted(1));
  EXPECT_FALSE(points.IsHighlighted(2));
  // The response values of rows 2, 0, 1 are 5, 4, 7.
  EXPECT_DOUBLE_EQ(graph.GetColorRange().low, 4.0);
  // The fourth run's response, 9, does not count, as no point of the graph stands for that row.
  EXPECT_DOUBLE_EQ(graph.GetColorRange().high, 7.0);
  EXPECT_NE(points.GetPointColor(0), points.GetPointColor(1));

  // Asking for entry 2 fills the list up to it, so entries 0 and 1 exist as well although this
  // graph does not use them.
  ASSERT_EQ(data->factorXAxes.size(), 3u);
  const OoAxisSettings& entry = data->factorXAxes[2];
  EXPECT_EQ(entry.title, "X Axis");
  EXPECT_EQ(entry.axisKind, kAxisFactor);
  EXPECT_EQ(entry.coding, factor.GetDisplayCoding());
  EXPECT_DOUBLE_EQ(entry.defaultRange.low, -1.0);
  EXPECT_DOUBLE_EQ(entry.defaultRange.high, 1.0);
  // Entry 1, made on the way, takes factor 1's number format in its display coding.
  const OoFactor& second = *design.GetFactor(1);
  EXPECT_EQ(data->factorXAxes[1].filter->GetFormat(),
            second.GetNumberFormat(second.GetDisplayCoding() == kCodingCoded));
  // The scale shows what is stored in the entry, so the two must agree once the graph is built.
  EXPECT_EQ(graph.GetXScale()->GetRange(), entry.range);
  EXPECT_EQ(graph.GetFactorType(), factor.GetType());
}

TEST(ResidualGraphs, RunOrderSegmentsStepOverMissingResiduals) {
  struct Case {
    OoFloatArray residuals;
    std::vector<std::pair<int, int>> joined;  // runs, 1-based
  };
  const double m = kMissingValue;
  const Case cases[] = {
      {{0.5, -1, m, 1.5, 0.2}, {{1, 2}, {2, 4}, {4, 5}}},
      {{0.5, -1, 0.3, 1.5, m}, {{1, 2}, {2, 3}, {3, 4}}},
  };
  for (const Case& c : cases) {
    ResVsRunGraph graph(nullptr, Runs(5), c.residuals, Rows(5), 1, -1, OoFormat::General(), DataFor(kDiagResVsRun, 1),
                        false);
    const auto& segments = graph.GetRunSegments();
    // Four of the five residuals are present in both cases, which makes three segments. A gap in
    // the middle is bridged, from run 2 to run 4, while a missing last value simply ends the line
    // earlier.
    ASSERT_EQ(segments.size(), c.joined.size());
    const TScale& x = *graph.GetXScale();
    const TScale& y = *graph.GetYScale();
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const int from = c.joined[i].first;
      const int to = c.joined[i].second;
      // Runs are 1-based and the residuals 0-based, hence the - 1. For the pair 2 and 4 the
      // segment goes from the residual -1 at index 1 to 1.5 at index 3.
      EXPECT_EQ(segments[i]->GetFirst(),
                (OoPoint{x.ValueToPosition(from, true), y.ValueToPosition(c.residuals[from - 1], true)}));
      EXPECT_EQ(segments[i]->GetSecond(),
                (OoPoint{x.ValueToPosition(to, true), y.ValueToPosition(c.residuals[to - 1], true)}));
      EXPECT_EQ(segments[i]->GetColor(), StandardColor(1));
    }
  }
}

// The "d" data of every stroked path of an SVG file with its stroke style.
void CollectStrokedPaths(const pugi::xml_node& node, std::vector<std::pair<std::string, std::string>>& out) {
  for (const pugi::xml_node& child : node.children()) {
    // An absent attribute reads as an empty string in pugixml, so elements without a style fail
    // the search for a stroke and are passed over.
    const std::string style = child.attribute("style").value();
    if (std::string(child.name()) == "path" && style.find("stroke:") != std::string::npos)
      out.emplace_back(child.attribute("d").value(), style);
    // Descends into each child whether or not it matched, because paths may sit inside groups. The
    // paths come out in document order.
    CollectStrokedPaths(child, out);
  }
}

std::vector<double> Numbers(const std::string& d) {
  std::vector<double> numbers;
  std::string token;
  // The space added at the end closes the last token, which would otherwise never be stored.
  // Command letters and separators end a token too: "M 10 20 L 30 40" gives 10, 20, 30, 40.
  for (const char c : d + " ") {
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
      token += c;
    } else if (!token.empty()) {
      numbers.push_back(std::stod(token));
      token.clear();
    }
  }
  return numbers;
}

// The stroke colour of an SVG style as 0..255 channels; false without one.
bool StrokeColor(const std::string& style, double (&rgb)[3]) {
  const std::size_t at = style.find("stroke:rgb(");
  if (at == std::string::npos) return false;
  // sscanf returns the number of converted fields, so anything but three percentages counts as no
  // colour. The values are handed over as written: rgb(100%,50%,0%) gives 100, 50 and 0, and the
  // caller multiplies by 2.55 to compare with 0..255 channels.
  return std::sscanf(style.c_str() + at, "stroke:rgb(%lf%%,%lf%%,%lf%%)", &rgb[0], &rgb[1], &rgb[2]) == 3;
}

TEST(ResidualGraphs, RunOrderPictureJoinsRunsTwoAndFourAndDrawsTheLimits) {
  testsupport::TempConfigFolder folder{"vq10-diagnostic-svg"};
  const std::string file = (std::filesystem::path(folder.Root().string()) / "runs.svg").string();
  const double m = kMissingValue;
  const OoFloatArray residuals{0.5, -1, m, 1.5, 0.2};
  ResVsRunGraph graph(nullptr, Runs(5), residuals, Rows(5), 1, -1, OoFormat::General(), DataFor(kDiagResVsRun, 1),
                      false);
  {
    // The inner block ends the life of the device context before the file is read back. Cairo
    // completes an SVG file when its surface is finished, so parsing it earlier could meet an
    // incomplete document.
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file));
    graph.DrawGraph(dc);
  }
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(file.c_str()));
  std::vector<std::pair<std::string, std::string>> paths;
  CollectStrokedPaths(svg.document_element(), paths);

  // The picture keeps the logical units.
  const TScale& x = *graph.GetXScale();
  const TScale& y = *graph.GetYScale();
  const double x2 = x.ValueToPosition(2, true), y2 = y.ValueToPosition(-1, true);
  const double x4 = x.ValueToPosition(4, true), y4 = y.ValueToPosition(1.5, true);
  bool joined = false;
  int limitLines = 0;
  const OoColor limit = GetColorPrefs().GetColor(OoColorPrefs::kDiagnosticsLimitColor);
  // The limits for internally studentized residuals, ±3, as positions on this graph's own vertical
  // scale.
  const int limitY[2] = {y.ValueToPosition(3, true), y.ValueToPosition(-3, true)};
  for (const auto& [d, style] : paths) {
    const std::vector<double> n = Numbers(d);
    // A single straight stroke has two points and so four numbers: x and y of the start, then x
    // and y of the end. Markers, curves and longer outlines have other counts and are skipped.
    if (n.size() != 4) continue;
    if (std::fabs(n[0] - x2) < 1 && std::fabs(n[1] - y2) < 1 && std::fabs(n[2] - x4) < 1 && std::fabs(n[3] - y4) < 1)
      joined = true;
    double rgb[3];
    // To count, a stroke must be level, lie at one of the two limit positions and have the limit
    // colour. Position alone would not do, since a grid line or tick could lie at the same height.
    if (std::fabs(n[1] - n[3]) < 0.5 && StrokeColor(style, rgb) &&
        (std::fabs(n[1] - limitY[0]) < 1 || std::fabs(n[1] - limitY[1]) < 1) &&
        std::fabs(rgb[0] * 2.55 - limit.Red()) < 1 && std::fabs(rgb[1] * 2.55 - limit.Green()) < 1 &&
        std::fabs(rgb[2] * 2.55 - limit.Blue()) < 1)
      ++limitLines;
  }
  EXPECT_TRUE(joined) << "no stroke from run 2's marker to run 4's";
  EXPECT_EQ(limitLines, 2);
}

// ---------------------------------------------------------------- normal plot

TEST(NormalResidualsGraph, ProbabilityTicksAndRange) {
  auto data = DataFor(kDiagNormalProb);
  OoPoint end1, end2;
  NormalResidualsGraph inside(nullptr, OoFloatArray{-1, 0, 1}, OoFloatArray{16.7, 50, 83.3}, OoFloatArray{}, Rows(3),
                              -1, OoFormat::General(), end1, end2, data, false);
  const TScale& y = *inside.GetYScale();
  // The ticks are fixed probabilities, close together near the ends, and do not depend on the
  // data: the values run from 16.7 to 83.3, yet the axis covers 1 to 99.
  ASSERT_EQ(y.GetTickCount(), 11);
  const double expected[] = {1, 5, 10, 20, 30, 50, 70, 80, 90, 95, 99};
  for (int i = 0; i < 11; ++i) EXPECT_DOUBLE_EQ(y.TickValue(i), expected[i]);
  EXPECT_DOUBLE_EQ(y.GetRange().low, 1.0);
  EXPECT_DOUBLE_EQ(y.GetRange().high, 99.0);
  EXPECT_NE(y.GetFilter()->GetFormat().ToText(), "0.0");

  OoPoint e1, e2;
  NormalResidualsGraph high(nullptr, OoFloatArray{-1, 0, 1}, OoFloatArray{16.7, 50, 99.95}, OoFloatArray{}, Rows(3), -1,
                            OoFormat::General(), e1, e2, DataFor(kDiagNormalProb), false);
  const TScale& yHigh = *high.GetYScale();
  ASSERT_EQ(yHigh.GetTickCount(), 12);
  // 99.95 lies above the usual top tick, so 99.9 is added as a twelfth tick. The range then ends
  // at the value itself, 99.95, so that its point stays inside the plot.
  EXPECT_DOUBLE_EQ(yHigh.TickValue(11), 99.9);
  EXPECT_DOUBLE_EQ(yHigh.GetRange().high, 99.95);
  // One decimal is needed for the added tick, as 99.9 would be shown as 100 without decimals.
  EXPECT_EQ(yHigh.GetFilter()->GetFormat().ToText(), "0.0");
  EXPECT_TRUE(high.IsResidualGraph());
  EXPECT_FALSE(high.HasEditableYAxis());
}

TEST(NormalResidualsGraph, GuideLineIsFittedOnlyWithoutStoredEnds) {
  const OoFloatArray residuals{-2.1, -0.8, -0.1, 0.4, 1.0, 2.6};
  const OoFloatArray probabilities{8.3, 25, 41.7, 58.3, 75, 91.7};
  // The last value, 3.6, is beyond 3 and takes the point (2.6, 91.7) out of the fit. The first,
  // -2.3, is within the limit and stays.
  const OoFloatArray outliers{-2.3, -0.8, -0.1, 0.4, 1.1, 3.6};

  auto data = DataFor(kDiagNormalProb);
  // Both ends at (0, 0) stand for no stored line. The constructor takes them by reference and
  // writes the fitted ends into them, so they are output as well as input.
  OoPoint end1{0, 0}, end2{0, 0};
  NormalResidualsGraph fitted(nullptr, residuals, probabilities, outliers, Rows(6), -1, OoFormat::General(), end1, end2,
                              data, false);
  // The fit over the kept points (the last is an outlier) through the same scales.
  double slope = 0, intercept = 0;
  OoRect box;
  // The sixth point is dropped by hand and no outlier values are passed, so the expected line does
  // not depend on the exclusion being tested. The graph's own scales must be used, because their
  // ranges still cover the sixth point.
  FitLineInPositions(OoFloatArray{-2.1, -0.8, -0.1, 0.4, 1.0}, *fitted.GetXScale(),
                     OoFloatArray{8.3, 25, 41.7, 58.3, 75}, *fitted.GetYScale(), slope, intercept, box, OoFloatArray{});
  // The cast cuts off the fraction, and the expected value has to do the same as the graph for an
  // exact comparison of positions.
  EXPECT_EQ(end1, (OoPoint{box.left, static_cast<int>(box.left * slope + intercept)}));
  EXPECT_EQ(end2, (OoPoint{box.right, static_cast<int>(box.right * slope + intercept)}));
  // The fitted ends are also kept in the data, apart from the ends the user may move, which gives
  // the line a place to return to on a reset.
  EXPECT_EQ(data->fittedGuideEnd1, end1);
  EXPECT_EQ(data->fittedGuideEnd2, end2);
  ASSERT_TRUE(fitted.GetGuideLine());
  EXPECT_EQ(fitted.GetGuideLine()->GetResetFirst(), end1);
  OoPoint a, b;
  EXPECT_TRUE(fitted.GetGuideLineEnds(a, b));

  // Moved ends are kept: no refit, the fitted ends stay as stored.
  OoPoint moved1{2500, 7000}, moved2{8000, 2000};
  // A marker value that no fit would give. If the next constructor fitted again, it would
  // overwrite it.
  data->fittedGuideEnd1 = OoPoint{1, 2};
  NormalResidualsGraph kept(nullptr, residuals, probabilities, outliers, Rows(6), -1, OoFormat::General(), moved1,
                            moved2, data, false);
  EXPECT_EQ(moved1, (OoPoint{2500, 7000}));
  EXPECT_EQ(moved2, (OoPoint{8000, 2000}));
  EXPECT_EQ(data->fittedGuideEnd1, (OoPoint{1, 2}));
  ASSERT_TRUE(kept.GetGuideLine());

  // With the switch off no line, yet the fitted ends are stored.
  auto off = DataFor(kDiagNormalProb);
  // Set before construction, as the constructor decides whether a line is made.
  off->showGuideLine = 0;
  OoPoint o1{0, 0}, o2{0, 0};
  NormalResidualsGraph hidden(nullptr, residuals, probabilities, outliers, Rows(6), -1, OoFormat::General(), o1, o2,
                              off, false);
  EXPECT_FALSE(hidden.GetGuideLine());
  EXPECT_FALSE(hidden.GetGuideLineEnds(a, b));
  // The hidden graph has the same points and scales as the first one, so the same ends are
  // expected, and switching the line on later has a fitted position to start from.
  EXPECT_EQ(off->fittedGuideEnd1, end1);
  EXPECT_EQ(off->fittedGuideEnd2, end2);
}

// ---------------------------------------------------------------- predicted versus actual

TEST(PredVsActualGraph, DiagonalOverTheSharedRange) {
  const OoFloatArray actual{0, 5, 10};
  const OoFloatArray predicted{1, 5, 9};
  const OoRef<OoFilter> filter = MakeFormatFilter(OoFormat::General());

  auto data = DataFor(kDiagActualVsPred);
  PredVsActualGraph same(nullptr, actual, predicted, Rows(3), -1, filter, data, false);
  // The diagonal marks where predicted equals actual, so it runs from corner to corner just when
  // both axes have the same range.
  EXPECT_EQ(same.GetXScale()->GetRange(), same.GetYScale()->GetRange());
  ASSERT_TRUE(same.GetDiagonal());
  const TScale& x = *same.GetXScale();
  const TScale& y = *same.GetYScale();
  const OoFloatRange r = x.GetRange();
  // The tolerance of one unit allows for rounding when the ends are worked out in positions.
  EXPECT_NEAR(same.GetDiagonal()->GetFirst().x, x.ValueToPosition(r.low, true), 1);
  EXPECT_NEAR(same.GetDiagonal()->GetFirst().y, y.ValueToPosition(r.low, true), 1);
  EXPECT_NEAR(same.GetDiagonal()->GetSecond().x, x.ValueToPosition(r.high, true), 1);
  EXPECT_NEAR(same.GetDiagonal()->GetSecond().y, y.ValueToPosition(r.high, true), 1);
  EXPECT_FALSE(same.GetCurvatureNote());

  // The user's x range twice as wide: the diagonal leaves through the top
  // where x equals the top of the y range.
  auto wide = DataFor(kDiagActualVsPred);
  // The axis settings are indexed by graph type, so the range has to go into the entry of the type
  // the data shows.
  wide->xAxes[kDiagActualVsPred].range = OoFloatRange(0, 20);
  PredVsActualGraph differ(nullptr, actual, predicted, Rows(3), -1, filter, wide, true);
  ASSERT_TRUE(differ.GetDiagonal());
  const double yHigh = differ.GetYScale()->GetRange().high;
  // The diagonal covers just the values that both axes show. With x going to 20 and y ending near
  // 10, it stops about halfway across at the top edge, well short of the right edge at 9040.
  EXPECT_NEAR(differ.GetDiagonal()->GetSecond().x, differ.GetXScale()->ValueToPosition(yHigh, true), 2);
  EXPECT_EQ(differ.GetDiagonal()->GetSecond().y, differ.GetYScale()->ValueToPosition(yHigh, true));
  EXPECT_LT(differ.GetDiagonal()->GetSecond().x, 9040 - 400);

  // A range so wide that the shared ends fall on one x: no diagonal, no warning.
  auto huge = DataFor(kDiagActualVsPred);
  // The range of 2e9 spread over 7040 units of width puts about 284000 on one unit. The shared
  // values span little more than 10, so both ends get the same x and no line can be drawn through
  // them.
  huge->xAxes[kDiagActualVsPred].range = OoFloatRange(-1e9, 1e9);
  PredVsActualGraph none(nullptr, actual, predicted, Rows(3), -1, filter, huge, true);
  EXPECT_FALSE(none.GetDiagonal());
  EXPECT_TRUE(WarningAnchors(none).empty());
}

// ---------------------------------------------------------------- influence graphs

TEST(InfluenceGraphs, LeverageMeanAndLimitLines) {
  // 20 runs, 4 terms: leverages average 4 / 20 = 0.2, limit 2 x 0.2 = 0.4.
  LeverageGraph small(nullptr, Runs(20), OoFloatArray(20, 0.2), Rows(20), -1, DataFor(kDiagLeverage));
  // The order is mean, limit, zero line. The mean has no preference colour, and the limit has the
  // one for diagnostics.
  std::vector<HorizontalLine> lines = HorizontalLines(small);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0].value, 0.2, 1e-12);
  EXPECT_EQ(lines[0].prefId, -1);
  EXPECT_NEAR(lines[1].value, 0.4, 1e-12);
  EXPECT_EQ(lines[1].prefId, OoColorPrefs::kDiagnosticsLimitColor);
  EXPECT_DOUBLE_EQ(lines[2].value, 0.0);

  // 11 runs, 6 terms: 6 / 11 = 0.545455, limit 1.0909 is beyond 1: the mean only.
  LeverageGraph large(nullptr, Runs(11), OoFloatArray(11, 6.0 / 11.0), Rows(11), -1, DataFor(kDiagLeverage));
  // A leverage cannot exceed 1, so a limit above that could not be passed by a point. It is left
  // out, and the zero line moves up to index 1.
  lines = HorizontalLines(large);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].value, 0.545455, 1e-6);
  EXPECT_DOUBLE_EQ(lines[1].value, 0.0);
}

TEST(InfluenceGraphs, CovarianceLimits) {
  // Ratio limits 1 ± 1.5: the lower limit -0.5 is raised to 0.
  CovarianceGraph ratio(nullptr, Runs(4), OoFloatArray{0.8, 1.1, 1.3, 0.9}, -0.5, 2.5, Rows(4), -1,
                        DataFor(kDiagCovarianceRatio));
  std::vector<HorizontalLine> lines = HorizontalLines(ratio);
  // Two lines, not three: the raised lower limit already lies at 0, and no separate zero line
  // stands beside it. Just that lower line takes the preference colour.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].value, 0.0);
  EXPECT_EQ(lines[0].prefId, OoColorPrefs::kDiagnosticsLimitColor);
  EXPECT_DOUBLE_EQ(lines[1].value, 2.5);
  EXPECT_EQ(lines[1].prefId, -1);

  CovarianceGraph none(nullptr, Runs(4), OoFloatArray{0.8, 1.1, 1.3, 0.9}, kMissingValue, kMissingValue, Rows(4), -1,
                       DataFor(kDiagCovarianceTrace));
  lines = HorizontalLines(none);
  // Missing limits draw nothing, and the zero line is back because no limit line takes its place
  // at 0.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].value, 0.0);
}

TEST(InfluenceGraphs, CooksDistanceDrawsNoLineForAMissingLimit) {
  CooksDistanceGraph limited(nullptr, Runs(4), OoFloatArray{0.1, 0.3, 0.05, 0.6}, 0.84, Rows(4), -1,
                             DataFor(kDiagCooksDistance));
  std::vector<HorizontalLine> lines = HorizontalLines(limited);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].value, 0.84);
  EXPECT_EQ(lines[0].prefId, OoColorPrefs::kDiagnosticsLimitColor);
  EXPECT_LE(limited.GetYScale()->GetRange().low, 0.0);
  // The axis reaches 1 although neither the largest distance, 0.6, nor the limit, 0.84, requires
  // it.
  EXPECT_GE(limited.GetYScale()->GetRange().high, 1.0);

  CooksDistanceGraph missing(nullptr, Runs(4), OoFloatArray{0.1, 0.3, 0.05, 0.6}, kMissingValue, Rows(4), -1,
                             DataFor(kDiagCooksDistance));
  lines = HorizontalLines(missing);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].value, 0.0);
  // The bound shows that the missing limit did not enter the range as if it were a number, which
  // would squeeze the points together at the bottom of the plot.
  EXPECT_LT(missing.GetYScale()->GetRange().high, 1e6);
}

}  // namespace

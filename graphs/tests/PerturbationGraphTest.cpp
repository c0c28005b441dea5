// The perturbation graph and its poly-line base: the curves of a known
// quadratic, the request's refusals, the titles, the clipping of curves with
// arrowheads, the warnings, the reference-point menu item, the y value under
// the pointer, and the graph made through the model graph table and drawn
// and exported.
#include "graphs/line/PerturbationGraph.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/factor/FactorTypes.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/model/ModelGraphCreation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/base/VirtualGraphHolder.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/TempConfigFolder.h"
#include "testsupport/ScopedPreference.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

// y = 5 + 2A - 3B + A^2; C does not count.
class QuadraticFn : public OoFn {
 public:
  std::string GetName() const override { return "quadratic"; }
  void GetUsedFactors(OoFactorBits& used, bool clear) const override {
    if (clear) used.assign(used.size(), false);
    if (used.size() < 3) used.resize(3, false);
    used[0] = true;
    used[1] = true;
  }
  double Evaluate(const OoFloatArray& p) const override { return 5 + 2 * p[0] - 3 * p[1] + p[0] * p[0]; }
  OoFn* Clone() const override { return new QuadraticFn(*this); }
};

class ScopedScaleMode {
 public:
  explicit ScopedScaleMode(int mode) : m_saved(GetResponseScaleMode()) { SetResponseScaleMode(mode); }
  ~ScopedScaleMode() { SetResponseScaleMode(m_saved); }

 private:
  int m_saved;
};

// A (numeric -1..1), B (numeric -1..1), C (categoric, 2 levels); the
// response's model uses A and B; reference (0, 0, first level).
struct PerturbationFixture {
  explicit PerturbationFixture(const std::string& model = "Intercept A B A^2") {
    testsupport::DesignBuilder(design).Numeric(2).Categoric(1, 2).Responses(1).Build();
    design.GetResponse(0)->SetModel(OoUserModel(model));
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(kGraphPerturbation);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& settings = data->GetFactorSettings();
    for (int i = 0; i < 3; ++i) settings.SetAxisFactor(i, -1);
    for (std::size_t i = 0; i < 3; ++i) settings.SetFactorLevel(i, 0.0);
  }
  PerturbationRequest Request() {
    PerturbationRequest request;
    PreparePerturbationData(request, design, *data, &fn);
    return request;
  }
  PolyLineCurveSet Curves(const PerturbationRequest& request) {
    PolyLineCurveSet curves;
    BuildPerturbationCurves(curves, request, design, *data, &fn);
    return curves;
  }
  std::unique_ptr<OoGraph> Make() {
    const PerturbationRequest request = Request();
    return std::unique_ptr<OoGraph>(CreatePerturbationGraph(&holder, Curves(request), data, request, lines));
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  OoRefLineInfo lines;
  QuadraticFn fn;
};

// The numbers of an SVG path's data.
std::vector<double> Numbers(const std::string& d) {
  std::vector<double> numbers;
  std::string token;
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

// A poly-line graph over a curve set given by hand.
class HandGraph : public PolyLineGraph {
 public:
  HandGraph(OoGraphHolder* holder, OoRefLineInfo& lines, const PolyLineCurveSet& curves,
            std::shared_ptr<OoModelGraphData> data)
      : PolyLineGraph(holder, curves, std::move(data), lines, true) {
    BuildGraph(1, nullptr, OoFloatArray());
  }
  std::string GetName() const override { return "Hand"; }
  bool OffersReferencePoint() const override { return true; }
};

PolyLineCurveSet HandCurves(const std::vector<std::string>& letters, const std::vector<OoFloatArray>& deviations,
                            const std::vector<OoFloatArray>& responses) {
  PolyLineCurveSet curves;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    curves.letters.push_back(letters[i]);
    curves.names.push_back("Factor " + letters[i]);
    curves.deviations.push_back(deviations[i]);
    curves.responses.push_back(responses[i]);
  }
  curves.kindName = "Perturbation";
  return curves;
}

// The y axis of the shown response fixed to (0, 1) by the user (the
// automatic range differs).
void FixResponseAxis(OoModelGraphData& data) {
  OoAxisSettings y;
  data.GetResponseAxisSettings(y, OoFloatRange(0.0, 1.0), data.GetResponseAxisIndex());
  y.range = OoFloatRange(0.0, 1.0);
  y.defaultRange = OoFloatRange(-5.0, 5.0);
  data.SetResponseAxisSettings(y, data.GetResponseAxisIndex());
}

std::vector<const TPolyLine*> Curves(const OoGraph& graph) {
  std::vector<const TPolyLine*> out;
  for (const auto& g : graph.GetGraphics()) {
    const auto* line = dynamic_cast<const TPolyLine*>(g.get());
    if (line && line->IsFactorCurve()) out.push_back(line);
  }
  return out;
}

// Each value by hand: A at x gives 5 + 2x + x^2, B at x gives 5 - 3x.
TEST(PerturbationCurves, CurvesOfTheNumericFactorsTheModelUses) {
  PerturbationFixture f;
  const PerturbationRequest request = f.Request();
  EXPECT_EQ(request.includedFactors.size(), 3u);
  EXPECT_TRUE(request.includedFactors[0]);
  EXPECT_TRUE(request.includedFactors[1]);
  EXPECT_FALSE(request.includedFactors[2]);
  const PolyLineCurveSet curves = f.Curves(request);
  ASSERT_EQ(curves.letters.size(), 2u);
  EXPECT_EQ(curves.letters[0], "A");
  EXPECT_EQ(curves.letters[1], "B");
  EXPECT_EQ(curves.coding, 1);
  EXPECT_EQ(curves.kindName, "Perturbation");
  for (std::size_t c = 0; c < 2; ++c) {
    ASSERT_EQ(curves.deviations[c].size(), 101u);
    ASSERT_EQ(curves.responses[c].size(), 101u);
  }
  EXPECT_DOUBLE_EQ(curves.deviations[0][25], -0.5);
  EXPECT_DOUBLE_EQ(curves.responses[0][25], 4.25);  // 5 - 1 + 0.25
  for (std::size_t k = 0; k < 101; ++k) {
    const double x = -1.0 + 0.02 * static_cast<double>(k);
    EXPECT_NEAR(curves.deviations[1][k], x, 1e-12);
    EXPECT_NEAR(curves.responses[1][k], 5 - 3 * x, 1e-12);
  }
}

// A's reference at 1.5 widens its range to (-1, 1.5): deviations -2.5 .. 0.
TEST(PerturbationCurves, AReferenceOutsideTheRangeExtendsTheCurve) {
  PerturbationFixture f;
  f.data->GetFactorSettings().SetFactorLevel(0, 1.5);
  const PolyLineCurveSet curves = f.Curves(f.Request());
  ASSERT_EQ(curves.deviations.size(), 2u);
  EXPECT_DOUBLE_EQ(curves.deviations[0].front(), -2.5);
  EXPECT_DOUBLE_EQ(curves.deviations[0].back(), 0.0);
  // A at its own low end -1 with B at 0: 5 - 2 + 1.
  EXPECT_DOUBLE_EQ(curves.responses[0].front(), 4.0);
}

// A function that reports only A still gives B a curve when the response
// is simulated; C, categoric, never gets one.
TEST(PerturbationCurves, TheUsedFactorsDecideUnlessTheResponseIsSimulated) {
  class OnlyA : public QuadraticFn {
   public:
    void GetUsedFactors(OoFactorBits& used, bool clear) const override {
      if (clear) used.assign(used.size(), false);
      if (used.size() < 3) used.resize(3, false);
      used[0] = true;
    }
  };
  PerturbationFixture f;
  OnlyA only;
  PerturbationRequest request;
  PreparePerturbationData(request, f.design, *f.data, &only);
  EXPECT_TRUE(request.includedFactors[0]);
  EXPECT_FALSE(request.includedFactors[1]);
  EXPECT_FALSE(request.includedFactors[2]);
}

// The same function on a simulated response: every numeric factor.
TEST(PerturbationCurves, ASimulatedResponseGivesEveryNumericFactorACurve) {
  class OnlyA : public QuadraticFn {
   public:
    void GetUsedFactors(OoFactorBits& used, bool clear) const override {
      if (clear) used.assign(used.size(), false);
      if (used.size() < 3) used.resize(3, false);
      used[0] = true;
    }
  };
  PerturbationFixture f;
  OoSimulation simulation;
  simulation.SetFactorTypes({kFactorNumeric, kFactorNumeric, kFactorCategoric}, OoSortableArray<int>{2, 2, 2});
  simulation.StoreEquationText("5 + 2A");
  simulation.SetEquationMode(false);
  f.design.GetResponse(0)->SetSimulation(simulation);
  ASSERT_TRUE(f.design.GetResponse(0)->IsSimulated());
  OnlyA only;
  PerturbationRequest request;
  PreparePerturbationData(request, f.design, *f.data, &only);
  EXPECT_TRUE(request.includedFactors[0]);
  EXPECT_TRUE(request.includedFactors[1]);
  EXPECT_FALSE(request.includedFactors[2]);
  PolyLineCurveSet curves;
  BuildPerturbationCurves(curves, request, f.design, *f.data, &only);
  EXPECT_EQ(curves.letters.size(), 2u);
}

TEST(PerturbationGraphRequest, AnAxisFactorIsRefused) {
  PerturbationFixture f;
  f.data->GetFactorSettings().SetAxisFactor(0, 0);
  try {
    f.Make();
    ADD_FAILURE() << "no error";
  } catch (const vqx::GraphError& error) {
    EXPECT_STREQ(error.what(), "Can't make Perturbation graph with an axis selected.");
  }
}

// The original scale of a natural-log response with one curve of missing
// values is refused; on the transformed scale, or untransformed, it is drawn.
TEST(PerturbationGraphRequest, TheOriginalScaleNeedsValuesAtBothEnds) {
  PerturbationFixture f;
  PerturbationRequest request = f.Request();
  PolyLineCurveSet curves = f.Curves(request);
  curves.responses[1].assign(101, kMissingValue);
  QuadraticFn logged;
  logged.outputTransform.kind = kTransformNaturalLog;
  request.responseFunction = &logged;
  {
    ScopedScaleMode original(1);
    try {
      delete CreatePerturbationGraph(&f.holder, curves, f.data, request, f.lines);
      ADD_FAILURE() << "no error";
    } catch (const vqx::GraphError& error) {
      EXPECT_STREQ(error.what(), "Can't create graph in Original scale. Please select Transformed scale.");
    }
    request.responseFunction = &f.fn;
    std::unique_ptr<OoGraph> plain(CreatePerturbationGraph(&f.holder, curves, f.data, request, f.lines));
    EXPECT_NE(plain, nullptr);
  }
  ScopedScaleMode transformed(0);
  request.responseFunction = &logged;
  std::unique_ptr<OoGraph> graph(CreatePerturbationGraph(&f.holder, curves, f.data, request, f.lines));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetName(), "Perturbation");
}

TEST(PerturbationGraph, TwoCurvesOfAHundredAndOnePointsAndTheirTitles) {
  PerturbationFixture f;
  const auto graph = f.Make();
  const auto curves = Curves(*graph);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0]->GetName(), "A");
  EXPECT_EQ(curves[1]->GetName(), "B");
  EXPECT_EQ(curves[0]->GetFactorIndex(), 0);
  EXPECT_EQ(curves[1]->GetFactorIndex(), 1);
  EXPECT_EQ(curves[0]->GetPoints().size(), 101u);
  EXPECT_EQ(curves[1]->GetPoints().size(), 101u);
  EXPECT_EQ(curves[0]->GetLabelMode(), 2);
  EXPECT_TRUE(curves[0]->IsPickable());
  EXPECT_EQ(f.data->GetText(kTextXAxis), "Deviation from Reference Point (Coded Units)");
  EXPECT_TRUE(f.data->GetTracedFactors()[0]);
  EXPECT_TRUE(f.data->GetTracedFactors()[1]);
  auto* perturbation = dynamic_cast<PerturbationGraph*>(graph.get());
  ASSERT_NE(perturbation, nullptr);
  EXPECT_TRUE(perturbation->GetWarnings().empty());
  // y range: A runs 4..8 (x = -1 .. 1), B 2..8.
  EXPECT_DOUBLE_EQ(perturbation->GetResponseRange().low, 2.0);
  EXPECT_DOUBLE_EQ(perturbation->GetResponseRange().high, 8.0);
}

TEST(PerturbationGraph, HelpTopicsByResponseKind) {
  PerturbationFixture f;
  const auto graph = f.Make();
  const struct {
    int kind;
    int id;
  } cases[] = {{kShowPrediction, 10802}, {kShowStdError, 10819}, {kShowPoe, 10833}, {kShowDesirability, 10802}};
  for (const auto& c : cases) {
    f.data->SetResponseKind(c.kind);
    EXPECT_EQ(graph->GetHelpId(), c.id) << c.kind;
  }
}

// The trace titles follow the coding of the curves.
TEST(PolyLineGraph, TheDeviationTitleOfTraces) {
  const struct {
    int method;
    int coding;
    const char* title;
  } cases[] = {{1, 1, "Deviation from Reference Point (Coded Units)"},
               {0, 4, "Deviation from Reference Blend (U_Pseudo Units)"},
               {0, 2, "Deviation from Reference Blend (L_Pseudo Units)"}};
  for (const auto& c : cases) {
    PerturbationFixture f;
    f.data->SetGraphMethod(c.method);
    PolyLineCurveSet curves = HandCurves({"A"}, {OoFloatArray{0, 1}}, {OoFloatArray{0.2, 0.4}});
    curves.coding = c.coding;
    HandGraph graph(&f.holder, f.lines, curves, f.data);
    EXPECT_EQ(f.data->GetText(kTextXAxis), c.title) << c.method << " " << c.coding;
  }
}

// y axis (0, 1): the curve leaves at its second point and comes back at its
// fourth; five points at each crossing, the crossings on the top edge, and
// the first point of the return's arrowhead joins the two crossings.
TEST(PolyLineGraph, ACurveLeavingAndComingBackGetsTwoArrowheads) {
  PerturbationFixture f;
  FixResponseAxis(*f.data);
  f.data->GetHighlight().factor = 0;
  const PolyLineCurveSet curves =
      HandCurves({"A"}, {OoFloatArray{0, 0.25, 0.5, 0.75, 1}}, {OoFloatArray{0.5, 2, 2, 0.5, 0.5}});
  HandGraph graph(&f.holder, f.lines, curves, f.data);
  const auto lines = Curves(graph);
  ASSERT_EQ(lines.size(), 1u);
  const auto& points = lines[0]->GetPoints();
  ASSERT_EQ(points.size(), 13u);
  const OoRect plot = graph.GetPlotArea();
  for (const std::size_t i : {1u, 3u, 5u, 6u, 8u, 10u}) EXPECT_EQ(points[i].y, plot.top) << i;
  EXPECT_EQ(points[1], points[3]);
  EXPECT_EQ(points[6], points[10]);
  // The strokes are 150 long.
  const double stroke = std::hypot(points[2].x - points[1].x, points[2].y - points[1].y);
  EXPECT_NEAR(stroke, 150.0, 1.5);
  // The selected curve: black only where the crossings are joined.
  EXPECT_EQ(graph.GetSelectedCurve().get(), lines[0]);
  const auto& colors = lines[0]->GetSegmentColors();
  ASSERT_EQ(colors.size(), 13u);
  for (std::size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(colors[i] == StandardColor(1), i == 6) << i;
}

// From above the plot to below it: two arrowheads (ten points) and neither
// end kept.
TEST(PolyLineGraph, ASegmentAcrossThePlotWithBothEndsOutside) {
  PerturbationFixture f;
  FixResponseAxis(*f.data);
  const PolyLineCurveSet curves = HandCurves({"A"}, {OoFloatArray{0, 1}}, {OoFloatArray{3, -2}});
  HandGraph graph(&f.holder, f.lines, curves, f.data);
  const auto lines = Curves(graph);
  ASSERT_EQ(lines.size(), 1u);
  const auto& points = lines[0]->GetPoints();
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(points[0].y, graph.GetPlotArea().top);
  EXPECT_EQ(points[5].y, graph.GetPlotArea().bottom);
}

// A segment through the corner alone meets the border once; one across
// meets it twice.
TEST(PolyLineGraph, ASegmentTouchingACornerHasOneCrossing) {
  const OoRect plot{2000, 1000, 9040, 8040};
  EXPECT_EQ(PlotSegmentCrossings(plot, {1000, 2000}, {3000, 0}).size(), 1u);
  const auto across = PlotSegmentCrossings(plot, {1000, 4000}, {10000, 4000});
  ASSERT_EQ(across.size(), 2u);
  EXPECT_EQ(across[0], (OoPoint{2000, 4000}));
  EXPECT_EQ(across[1], (OoPoint{9040, 4000}));
}

// The plot holds its left and top edges, not its right and bottom ones.
TEST(PolyLineGraph, ThePlotAreaHoldsItsLeftAndTopEdges) {
  PerturbationFixture f;
  HandGraph graph(&f.holder, f.lines, HandCurves({}, {}, {}), f.data);
  const OoRect r = graph.GetPlotArea();
  const struct {
    OoPoint p;
    bool in;
  } cases[] = {{{r.left, r.top}, true},     {{r.right - 1, r.bottom - 1}, true}, {{r.right, r.top}, false},
               {{r.left, r.bottom}, false}, {{r.left - 1, r.top}, false},        {{r.left, r.top - 1}, false}};
  for (const auto& c : cases) EXPECT_EQ(graph.IsInPlotArea(c.p), c.in) << c.p.x << "," << c.p.y;
}

// A first vertex a few units above the plot is kept; one far above is not.
TEST(PolyLineGraph, VerticesJustOutsideThePlotAreKept) {
  PerturbationFixture f;
  FixResponseAxis(*f.data);
  double nearValue = 0;
  double farValue = 0;
  {
    HandGraph probe(&f.holder, f.lines, HandCurves({"A"}, {OoFloatArray{0, 1}}, {OoFloatArray{0.5, 0.5}}), f.data);
    const int top = probe.GetPlotArea().top;
    nearValue = probe.GetYScale()->PositionToValue(top - 3);
    farValue = probe.GetYScale()->PositionToValue(top - 40);
  }
  HandGraph graph(&f.holder, f.lines, HandCurves({"A"}, {OoFloatArray{0, 1}}, {OoFloatArray{nearValue, 0.5}}), f.data);
  const auto& points = Curves(graph)[0]->GetPoints();
  ASSERT_FALSE(points.empty());
  const int top = graph.GetPlotArea().top;
  EXPECT_LT(points[0].y, top);
  EXPECT_GE(points[0].y, top - 5);
  HandGraph far(&f.holder, f.lines, HandCurves({"A"}, {OoFloatArray{0, 1}}, {OoFloatArray{farValue, 0.5}}), f.data);
  const auto& farPoints = Curves(far)[0]->GetPoints();
  ASSERT_FALSE(farPoints.empty());
  EXPECT_EQ(farPoints[0].y, top);  // the entering crossing comes first
}

TEST(PolyLineGraph, NoFactorOfTheModelDrawsNothingAndWarns) {
  ScopedGraphPref warnings(OoGraphPrefs::kShowGraphWarnings, 1);
  PerturbationFixture f("Intercept C");
  const PolyLineCurveSet curves = HandCurves({"A", "B"}, {OoFloatArray{0, 1}, OoFloatArray{0, 1}},
                                             {OoFloatArray{0.2, 0.4}, OoFloatArray{0.3, 0.6}});
  HandGraph graph(&f.holder, f.lines, curves, f.data);
  EXPECT_TRUE(Curves(graph).empty());
  EXPECT_EQ(graph.GetWarnings(), std::vector<std::string>{"Warning! No numeric factors in model."});
}

TEST(PolyLineGraph, TruncatedCurvesInTheOriginalScale) {
  ScopedGraphPref warnings(OoGraphPrefs::kShowGraphWarnings, 1);
  const double m = kMissingValue;
  const struct {
    std::vector<OoFloatArray> responses;
    int scaleMode;
    std::vector<std::string> warnings;
  } cases[] = {
      {{OoFloatArray{0.2, m}, OoFloatArray{0.3, m}}, 1, {"Warning! Traces A, B truncated in original scale."}},
      {{OoFloatArray{0.2, m}, OoFloatArray{0.3, 0.6}}, 1, {"Warning! Trace A truncated in original scale."}},
      {{OoFloatArray{0.2, m}, OoFloatArray{0.3, m}}, 0, {}},
      // B ends at once: it has no label either.
      {{OoFloatArray{0.2, m}, OoFloatArray{m, 0.6}},
       1,
       {"Warning! *Labels not drawn.", "Warning! Traces A, B truncated in original scale."}},
  };
  for (const auto& c : cases) {
    ScopedScaleMode mode(c.scaleMode);
    PerturbationFixture f;
    HandGraph graph(&f.holder, f.lines, HandCurves({"A", "B"}, {OoFloatArray{0, 1}, OoFloatArray{0, 1}}, c.responses),
                    f.data);
    EXPECT_EQ(graph.GetWarnings(), c.warnings) << c.scaleMode;
  }
}

// Below the labels warning, the truncation warning stands at the middle of
// the x range, 100 below the top of the y range.
TEST(PolyLineGraph, TheTruncationWarningBelowTheLabelsWarning) {
  ScopedGraphPref warnings(OoGraphPrefs::kShowGraphWarnings, 1);
  ScopedScaleMode original(1);
  PerturbationFixture f;
  const double m = kMissingValue;
  HandGraph graph(
      &f.holder, f.lines,
      HandCurves({"A", "B"}, {OoFloatArray{0, 1}, OoFloatArray{0, 1}}, {OoFloatArray{0.2, m}, OoFloatArray{m, 0.6}}),
      f.data);
  const OoLabel* truncated = nullptr;
  for (const auto& g : graph.GetGraphics()) {
    const auto* label = dynamic_cast<const OoLabel*>(g.get());
    if (label && label->GetLabelText().GetValue().ToString() == "Warning! Traces A, B truncated in original scale.")
      truncated = label;
  }
  ASSERT_NE(truncated, nullptr);
  const TScale& x = *graph.GetXScale();
  const TScale& y = *graph.GetYScale();
  EXPECT_EQ(truncated->GetLabelText().GetAnchor(),
            (OoPoint{x.ValueToPosition(x.GetRange().Mid(), true), y.ValueToPosition(y.GetRange().high, true) + 100}));
}

// B's only point lies where A's first label went: B finds no place, is
// marked in the labels-drawn flags and warned about.
TEST(PolyLineGraph, ACurveWithoutALabelPlace) {
  ScopedGraphPref warnings(OoGraphPrefs::kShowGraphWarnings, 1);
  PerturbationFixture f;
  const PolyLineCurveSet curves =
      HandCurves({"A", "B"}, {OoFloatArray{0, 1}, OoFloatArray{0}}, {OoFloatArray{0.2, 0.6}, OoFloatArray{0.2}});
  HandGraph graph(&f.holder, f.lines, curves, f.data);
  EXPECT_EQ(graph.GetWarnings(), std::vector<std::string>{"Warning! *Labels not drawn."});
  EXPECT_TRUE(f.data->GetTracedFactors()[0]);
  EXPECT_FALSE(f.data->GetTracedFactors()[1]);
  EXPECT_TRUE(f.data->GetTracedFactors()[2]);
  const auto lines = Curves(graph);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->GetFirstLabelAnchor(), (OoPoint{-1, -1}));
  EXPECT_EQ(lines[1]->GetSecondLabelAnchor(), (OoPoint{-1, -1}));
}

// Offered while the preference is off; taken, it turns the preference on
// and asks for a rebuild; a dismissed menu changes nothing.
TEST(PolyLineGraph, TheShowReferencePointItem) {
  PerturbationFixture f;
  const auto graph = f.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  const auto hasItem = [&] {
    std::vector<std::string> texts;
    std::vector<int> ids;
    graph->BuildContextMenu(texts, ids, {5000, 5000});
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i] == "Show reference point") return ids[i] == kCommandShowReferencePoint;
    return false;
  };
  {
    ScopedGraphPref on(OoGraphPrefs::kShowReferencePoint, 1);
    EXPECT_FALSE(hasItem());
  }
  ScopedGraphPref off(OoGraphPrefs::kShowReferencePoint, 0);
  EXPECT_TRUE(hasItem());
  testsupport::GraphUiRecorder ui;
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  press.point = {5000, 5000};
  EXPECT_TRUE(graph->OnMouseEvent(press));
  EXPECT_FALSE(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowReferencePoint));
  EXPECT_TRUE(log.ids.empty());
  ui.menuAnswers.push_back(kCommandShowReferencePoint);
  EXPECT_TRUE(graph->OnMouseEvent(press));
  EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kShowReferencePoint), 1);
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
}

// A left press on a curve selects its factor and asks for a rebuild; the
// rebuilt graph colours that curve.
TEST(PolyLineGraph, ALeftPressSelectsTheCurve) {
  PerturbationFixture f;
  const auto graph = f.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  const TPolyLine* b = Curves(*graph)[1];
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = b->GetPoints()[20];  // off the reference point marker
  EXPECT_TRUE(graph->OnMouseEvent(press));
  EXPECT_EQ(f.data->GetHighlight().factor, 1);
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  const auto rebuilt = f.Make();
  const auto* poly = dynamic_cast<const PolyLineGraph*>(rebuilt.get());
  ASSERT_NE(poly->GetSelectedCurve(), nullptr);
  EXPECT_EQ(poly->GetSelectedCurve()->GetName(), "B");
  EXPECT_EQ(poly->GetSelectedCurve()->GetColor(), GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor));
}

// The reference point's group holds one point: the legend shows its value
// for point 0 and leaves the line out for a current point it does not hold.
TEST(PolyLineGraph, TheLegendLineOfTheCurrentPoint) {
  ScopedGraphPref shown(OoGraphPrefs::kShowReferencePoint, 1);
  PerturbationFixture f;
  const auto graph = f.Make();
  ASSERT_NE(graph->GetPointGroup(), nullptr);
  ASSERT_EQ(graph->GetPointGroup()->GetYValues().size(), 1u);
  EXPECT_DOUBLE_EQ(graph->GetPointGroup()->GetYValues()[0], 5.0);  // y at (0, 0)
  const auto countValueLines = [&] {
    f.holder.GetLegend().Clear();
    graph->BuildLegend();
    int n = 0;
    for (const auto& line : f.holder.GetLegend().GetEntries())
      if (line.kind == -2) ++n;
    return n;
  };
  f.data->SetSelectedPoint(0);
  EXPECT_EQ(countValueLines(), 1);
  f.data->SetSelectedPoint(7);
  EXPECT_EQ(countValueLines(), 0);
}

// Halfway along the segment from (2000, 8000) to (4000, 6000): position 7000.
TEST(PolyLineGraph, TheValueUnderThePointer) {
  PerturbationFixture f;
  HandGraph graph(&f.holder, f.lines, HandCurves({}, {}, {}), f.data);
  auto curve =
      std::make_shared<TSelectablePolyLine>(OoZRArray<OoPoint>{{2000, 8000}, {4000, 6000}}, graph.GetPlotArea(), "A");
  curve->SetPickable(true);
  graph.AddGraphic(curve, false);
  const OoLineSeries series = graph.DeviceToData({3000, 7000});
  ASSERT_EQ(series.responseValues.size(), 1u);
  EXPECT_DOUBLE_EQ(series.responseValues[0], graph.GetYScale()->PositionToValue(7000));
  EXPECT_TRUE(IsMissing(graph.DeviceToData({8000, 2000}).responseValues[0]));
}

// Made through the model graph table in a window-less holder: drawn into an
// SVG, every segment of both curves is stroked; exported, each curve holds
// its 101 points.
TEST(PerturbationGraph, MadeByTheModelGraphTableDrawnAndExported) {
  // The folder's environment is set before the graph measures its first
  // text: the font library reads the environment on a thread of its own
  // from then on, and a change of it at that time is a data race.
  testsupport::TempConfigFolder folder{"vq10-perturbation-svg"};
  PerturbationFixture f;
  InstallPerturbationGraph();
  VirtualGraphHolder holder;
  OoRefLineInfo lines;
  std::unique_ptr<OoGraph> graph(CreateModelGraph(kGraphPerturbation, &holder, &f.fn, f.data, lines).graph);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetName(), "Perturbation");
  const auto curves = Curves(*graph);
  ASSERT_EQ(curves.size(), 2u);

  const std::string file = (std::filesystem::path(folder.Root().string()) / "perturbation.svg").string();
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file));
    graph->DrawGraph(dc);
  }
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(file.c_str()));
  // The picture keeps the logical units; each segment is a stroked path.
  std::vector<std::vector<double>> segments;
  std::vector<pugi::xml_node> stack{svg.document_element()};
  while (!stack.empty()) {
    const pugi::xml_node node = stack.back();
    stack.pop_back();
    const std::string style = node.attribute("style").value();
    if (std::string(node.name()) == "path" && style.find("stroke:") != std::string::npos)
      segments.push_back(Numbers(node.attribute("d").value()));
    for (const pugi::xml_node& child : node.children()) stack.push_back(child);
  }
  const auto stroked = [&](const OoPoint& a, const OoPoint& b) {
    for (const auto& n : segments) {
      if (n.size() == 4 && std::fabs(n[0] - a.x) < 1 && std::fabs(n[1] - a.y) < 1 && std::fabs(n[2] - b.x) < 1 &&
          std::fabs(n[3] - b.y) < 1)
        return true;
    }
    return false;
  };
  for (const TPolyLine* curve : curves) {
    const auto& points = curve->GetPoints();
    int drawn = 0;
    for (std::size_t i = 1; i < points.size(); ++i) drawn += stroked(points[i - 1], points[i]) ? 1 : 0;
    EXPECT_EQ(drawn, 100) << curve->GetName();
  }

  testsupport::MemoryOutput output;
  {
    OoXmlStream stream(&output.memory);
    graph->ExportData(stream);
  }
  const std::string xml = output.Text();
  for (const char* name : {"label=\"A\"", "label=\"B\""}) {
    const std::size_t at = xml.find(name);
    ASSERT_NE(at, std::string::npos) << name;
    const std::size_t end = xml.find("</line>", at);
    ASSERT_NE(end, std::string::npos);
    int rows = 0;
    for (std::size_t p = xml.find("<lineSegment", at); p != std::string::npos && p < end;
         p = xml.find("<lineSegment", p + 1))
      ++rows;
    EXPECT_EQ(rows, 101) << name;
  }
  SetPreparedGraphBuilder(kGraphPerturbation, {}, {});
}

// The pointer over a curve shows the cross, elsewhere in the plot the arrow
// (with Ctrl held the program's cursors).
TEST(PolyLineGraph, TheCursorOverACurve) {
  PerturbationFixture f;
  const auto graph = f.Make();
  testsupport::GraphUiRecorder ui;
  const OoPoint onCurve = Curves(*graph)[1]->GetPoints()[20];
  EXPECT_TRUE(graph->OnMouseMove(onCurve));
  ASSERT_FALSE(ui.cursors.empty());
  EXPECT_EQ(ui.cursors.back(), kCursorCross);
  ui.keysDown.push_back(kKeyControl);
  graph->OnMouseMove(onCurve);
  EXPECT_EQ(ui.cursors.back(), kCursorProgram3);
  ui.keysDown.clear();
  const OoRect plot = graph->GetPlotArea();
  graph->OnMouseMove({plot.left + 10, plot.top + 10});
  EXPECT_EQ(ui.cursors.back(), kCursorArrow);
}

// The preferences sheet on the two axis records (deviation, response):
// confirmed, the graph takes the edited title and asks for a rebuild;
// cancelled, nothing.
TEST(PolyLineGraph, ThePreferencesSheet) {
  class SheetAnswer : public testsupport::GraphUiRecorder {
   public:
    bool EditLineGraphPreferences(void*, std::vector<OoAxisSettings>& axes, OoInterLineChoices* lines) override {
      ++shown;
      records = axes.size();
      withLines = lines != nullptr;
      if (answer && !axes.empty()) axes.front().label = "Edited deviation";
      return answer;
    }
    bool answer = false;
    int shown = 0;
    std::size_t records = 0;
    bool withLines = true;
  };
  PerturbationFixture f;
  const auto graph = f.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  SheetAnswer ui;
  EXPECT_TRUE(graph->OnCommand(kCommandGraphPreferences));
  EXPECT_EQ(ui.shown, 1);
  EXPECT_TRUE(log.ids.empty());
  EXPECT_EQ(ui.records, 2u);
  EXPECT_FALSE(ui.withLines);
  EXPECT_NE(f.data->GetText(kTextXAxis), "Edited deviation");
  ui.answer = true;
  EXPECT_TRUE(graph->OnCommand(kCommandGraphPreferences));
  EXPECT_EQ(ui.shown, 2);
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  EXPECT_EQ(f.data->GetText(kTextXAxis), "Edited deviation");
}

// The user's road: a fitted response of y = 5 + 2A - 3B + A^2 on a 3 x 3
// grid, exported by name; each curve holds its 101 points and A's curve at
// deviation -0.5 reads 4.25 within the picture's resolution.
TEST(PerturbationGraph, ExportedByNameFromAnAnalysis) {
  InstallPerturbationGraph();
  OoDesign design;
  std::vector<std::vector<double>> rows;
  std::vector<double> ys;
  for (const double a : {-1.0, 0.0, 1.0}) {
    for (const double b : {-1.0, 0.0, 1.0}) {
      rows.push_back({a, b});
      ys.push_back(5 + 2 * a - 3 * b + a * a);
    }
  }
  testsupport::DesignBuilder(design).Study(kStudyResponseSurface).Rows(rows).Responses(1).ResponseValues(0, ys).Build();
  OoResponse& r = *design.GetResponse(0);
  r.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  r.SetModel(OoUserModel("Intercept A B A^2"));
  design.PrepareAllAnalyses();
  auto analysis = std::make_shared<OoAnalysisData>(&design, 0);
  analysis->Analyze(true);
  testsupport::MemoryOutput output;
  {
    OoXmlStream stream(&output.memory);
    ASSERT_TRUE(ExportGraphByName("Perturbation", kGraphViewModel, analysis, stream));
  }
  const std::string xml = output.Text();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
  int curves = 0;
  std::vector<pugi::xml_node> stack{document.document_element()};
  while (!stack.empty()) {
    const pugi::xml_node node = stack.back();
    stack.pop_back();
    if (std::string(node.name()) == "line" || std::string(node.attribute("label").value()) == "A" ||
        std::string(node.attribute("label").value()) == "B") {
      int rows101 = 0;
      for (const pugi::xml_node& child : node.children())
        if (std::string(child.name()) == "lineSegment") ++rows101;
      if (rows101 > 0) {
        ++curves;
        EXPECT_EQ(rows101, 101);
      }
    }
    for (const pugi::xml_node& child : node.children()) stack.push_back(child);
  }
  EXPECT_EQ(curves, 2) << xml.substr(0, 2000);
  // The graph made by name draws its reference lines from a list that lives
  // as long as it does (and is not a constant it would write to).
  OoGraphByName made = CreateGraphByName("Perturbation", kGraphViewModel, analysis);
  const auto* graph = dynamic_cast<const ReflineGraph*>(made.graph.get());
  ASSERT_NE(graph, nullptr);
  ASSERT_NE(made.lines, nullptr);
  EXPECT_EQ(&graph->GetLineList(), made.lines.get());
  // Point 25 of A, read back from its logical position.
  const pugi::xml_node a = document.find_node([](const pugi::xml_node& n) {
    return std::string(n.name()) == "line" && std::string(n.attribute("label").value()) == "A";
  });
  ASSERT_TRUE(a);
  int k = 0;
  for (const pugi::xml_node& row : a.children("lineSegment")) {
    if (k++ != 25) continue;
    EXPECT_NEAR(row.attribute("x").as_double(), -0.5, 0.01);
    EXPECT_NEAR(row.attribute("y").as_double(), 4.25, 0.01);
  }
  SetPreparedGraphBuilder(kGraphPerturbation, {}, {});
}

}  // namespace

// The response line graphs: requests, names and help ids, the lines and
// their intervals, the points, the warnings, the preference sheets and the
// export by name. Reference values:
//   straight line: x <- c(-1, -0.5, 0, 0.5, 1); y <- c(2.9, 4.6, 5.1, 6.8, 7.6)
//     f <- lm(y ~ x); coef(f) = 5.4, 2.32; fitted ends 3.08 and 7.72
//     predict(f, data.frame(x = 1), interval = "confidence") = 6.909881, 8.530119
//     LSD of the ends: the SE of yhat(1) - yhat(-1) is 2 * sqrt(vcov(f)[2, 2])
//       = 2 * sqrt(0.108 / 2.5) = 0.415692; half width
//       0.5 * qt(0.975, 3) * 0.415692 = 0.661459, so 7.72 -/+ it = 7.058541, 8.381459
//   2 x 2 with y = 20, 30, 25, 45 at (A, B) = (-1, -1), (1, -1), (-1, 1), (1, 1)
//     and the model A + B + AB: the fit is exact, so line B- runs 20 -> 30, B+ 25 -> 45
//   the quick-start 2^3 (64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC) fitted
//     by A + B + C + AC (orthogonal, so the coefficients carry over): at B = 0
//     C- gives 63.5 + 6.5A (57 .. 70), C+ gives 65 + 16.5A (48.5 .. 81.5)
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "document/study/OoDocument.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/elements/OoIBeam.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/holder/OoMenuItem.h"
#include "drawing/elements/OoMouseEvent.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "drawing/scales/TTwoFacMixScale.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/model/ChooseDefaultGraphMethod.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/model/ModelGraphCreation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoIntervalData.h"
#include "graphs/xy/OoLineSeries.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/base/VirtualGraphHolder.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelCodes.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "foundation/export/OoExportStream.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::ScopedGraphPref;
namespace fs = std::filesystem;

// Sets the response scale mode for the life of the object. SetResponseScaleMode returns the mode
// it replaces, and the destructor puts that back, also when a failed ASSERT leaves the test early.
class ScaleModeScope {
 public:
  explicit ScaleModeScope(int mode) : m_old(SetResponseScaleMode(mode)) {}
  ~ScaleModeScope() { SetResponseScaleMode(m_old); }

 private:
  int m_old;
};

// Picks the graphics of type T, or of a class derived from it, in the order in which the graph
// holds them. Tests rely on that order when they index the result, as with beams[0] at the low end
// of x and beams[1] at the high end.
template <class T>
std::vector<std::shared_ptr<T>> GraphicsOf(const OoGraph& graph) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& g : graph.GetGraphics())
    if (auto t = std::dynamic_pointer_cast<T>(g)) out.push_back(t);
  return out;
}

// The response curves of a graph (not the bands).
std::vector<std::shared_ptr<TPolyLine>> Curves(const OoGraph& graph) {
  std::vector<std::shared_ptr<TPolyLine>> out;
  for (const auto& line : GraphicsOf<TPolyLine>(graph))
    if (line->IsResponseCurve()) out.push_back(line);
  return out;
}

// Lines strictly inside the plot: segments and markers, not the frame.
std::vector<std::shared_ptr<TLine>> InnerLines(const OoGraph& graph) {
  const OoRect plot = graph.GetPlotArea();
  std::vector<std::shared_ptr<TLine>> out;
  for (const auto& line : GraphicsOf<TLine>(graph)) {
    const OoPoint a = line->GetFirst();
    const OoPoint b = line->GetSecond();
    // A vertical line counts as frame when it stands on or beyond the left or right edge, a
    // horizontal one when it lies on or beyond the top or bottom. A reference line that runs from
    // edge to edge at a height inside the plot is therefore kept.
    const bool onFrame = (a.x == b.x && (a.x <= plot.left || a.x >= plot.right)) ||
                         (a.y == b.y && (a.y <= plot.top || a.y >= plot.bottom));
    if (!onFrame) out.push_back(line);
  }
  return out;
}

// Drops the position that is stored with each warning and keeps the order, so the first text is
// the warning drawn first.
std::vector<std::string> WarningTexts(const OoResponseLineGraph& graph) {
  std::vector<std::string> texts;
  for (const auto& [text, at] : graph.GetWarnings()) texts.push_back(text);
  return texts;
}

// Takes a test from data to graph. Fit builds the design in m_document, fits response 0 and leaves
// m_analysis and fresh m_data. Make then puts factors on the axes of m_data and requests a graph,
// which it ties to m_holder. Selections, masks and axis ranges set on m_data between the two calls
// affect the graph that Make returns.
class ResponseLineGraphTest : public ::testing::Test {
 protected:
  // Preferences are shared by the whole process, so the ones the graphs depend on get known
  // values: average LSD, warnings, design points and CI bands on, PI and TI bands off, line width
  // 10. A test overrides one by declaring another ScopedGraphPref, which gives the value back at
  // the end of its scope.
  ResponseLineGraphTest()
      : m_average(OoGraphPrefs::kUseAverageLSD, OoValue(1)),
        m_warnings(OoGraphPrefs::kShowGraphWarnings, OoValue(1)),
        m_points(OoGraphPrefs::kShowDesignPoints, OoValue(1)),
        m_ci(OoGraphPrefs::kDoLSDCIBands, OoValue(1)),
        m_pi(OoGraphPrefs::kDoLSDPIBands, OoValue(0)),
        m_ti(OoGraphPrefs::kDoLSDTIBands, OoValue(0)),
        m_width(OoGraphPrefs::kDefaultLineWidth, OoValue(10)) {
    m_savedAlpha = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    m_savedBound = GetMathPrefs().GetValue(OoMathPrefs::kIntervalBound);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
    GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue("Two-sided"));
    // SetModelGraphBuilder returns the builder it replaces. The four slots are emptied and their
    // old builders kept in this order, which the destructor repeats index by index. The install
    // call has to come after this, or its builders would be wiped out and saved as the previous
    // ones.
    m_previous = {SetModelGraphBuilder(kGraphOneFactor, {}), SetModelGraphBuilder(kGraphInteraction, {}),
                  SetModelGraphBuilder(kGraphTwoFactorMix, {}), SetModelGraphBuilder(kGraphSimpleSample, {})};
    InstallResponseLineGraphs();
  }
  // Puts back the four builders and the two math preferences by hand. The scoped graph preferences
  // are members and restore themselves after this body has run.
  ~ResponseLineGraphTest() override {
    SetModelGraphBuilder(kGraphOneFactor, m_previous[0]);
    SetModelGraphBuilder(kGraphInteraction, m_previous[1]);
    SetModelGraphBuilder(kGraphTwoFactorMix, m_previous[2]);
    SetModelGraphBuilder(kGraphSimpleSample, m_previous[3]);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_savedAlpha);
    GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, m_savedBound);
  }

  // Builds the design, fits the model and makes fresh graph data of it.
  void Fit(const std::function<void(DesignBuilder&)>& setup, const std::string& model,
           int study = kStudyResponseSurface, const OoTransform* transform = nullptr) {
    // The steps depend on each other: the design is built before its traits are made, the response
    // gets its transform, traits and model before the analyses are prepared, and the analysis is
    // fetched after the rebuild. A caller that changes the design later, for example a row status,
    // must prepare, rebuild and fetch again.
    OoDesign& design = m_document->GetDesign();
    DesignBuilder builder(design);
    builder.Study(study).Responses(1);
    setup(builder);
    builder.Build();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    OoResponse& response = *design.GetResponse(0);
    // The transform goes to two places, the response and its computed model. Without a transform
    // neither is touched.
    if (transform) {
      response.SetTransform(*transform);
      OoResponseInfo::SetFnTransform(*response.GetCompModel(), *transform);
    }
    response.SetAnalysisTraits(*design.GetAnalysisTraits());
    response.SetModel(OoUserModel(model));
    design.PrepareAllAnalyses();
    m_document->RebuildAnalyses(false, false);
    // Here at() throws if the rebuild made no analysis, so a failed setup stops the test before a
    // null analysis is used.
    m_analysis = m_document->GetAnalyses().at(0);
    // New graph data for each fit means that axes, level masks and the selected point of an
    // earlier fit do not carry over. A graph made before the call still refers to the old data.
    m_data = std::make_shared<OoModelGraphData>(&design);
    m_data->RefreshFromAnalysis(*m_analysis);
  }

  // The x values are symmetric about 0, so the intercept is the plain mean, 27 / 5 = 5.4, and the
  // slope is 5.8 / 2.5 = 2.32. Five runs and two coefficients leave 3 residual degrees of freedom
  // for the intervals.
  void FitLine() {
    Fit(
        [](DesignBuilder& b) {
          b.Numeric(1).Rows({{-1}, {-0.5}, {0}, {0.5}, {1}}).ResponseValues(0, {2.9, 4.6, 5.1, 6.8, 7.6});
        },
        "Intercept A");
  }

  // With AB in the model the four runs are fitted exactly and no residual is left. Without it yhat
  // = 30 + 7.5A + 5B misses each run by 2.5 and leaves one degree of freedom, which tests of
  // intervals need.
  void FitTwoByTwo(const std::string& model, int study = kStudyResponseSurface) {
    Fit(
        [](DesignBuilder& b) {
          b.Numeric(2).Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}).ResponseValues(0, {20, 30, 25, 45});
        },
        model, study);
  }

  // The graph of the method over the axis factors, through the model graph request.
  std::unique_ptr<OoResponseLineGraph> Make(int method, const std::vector<int>& axes) {
    // The position in axes is the slot and the value is the factor: {1, 0} puts factor 1 on slot 0
    // and factor 0 on slot 1. Slots are cleared first, so an empty list asks for a graph without
    // axis factors.
    OoFactorSettings& s = m_data->GetFactorSettings();
    s.ClearAxes(0);
    for (std::size_t i = 0; i < axes.size(); ++i) s.SetAxisFactor(axes[i], static_cast<int>(i));
    m_data->SetGraphMethod(method);
    OoGraph* graph = CreateModelGraph(method, &m_holder, m_data->GetPredictionModel().get(), m_data, m_lines).graph;
    // The caller owns the graph. The cast gives null when the request yields no response line
    // graph, which is why callers assert the result. A refused request does not get this far,
    // since it throws.
    return std::unique_ptr<OoResponseLineGraph>(dynamic_cast<OoResponseLineGraph*>(graph));
  }

  // Releases the graph data and the analysis before replacing the document, because the graph data
  // was made with a plain pointer to the document's design.
  void NewDocument() {
    m_data.reset();
    m_analysis.reset();
    m_document = std::make_unique<OoDocument>();
  }

  // Returns the text of the GraphError a request throws, or an empty string when the request
  // succeeds, so a request that is wrongly accepted shows up as a mismatch. Exceptions of other
  // types pass through and fail the test.
  std::string RequestError(int method, const std::vector<int>& axes) {
    try {
      Make(method, axes);
    } catch (const vqx::GraphError& e) {
      return e.what();
    }
    return "";
  }

  testsupport::MainFrameRecorder m_frame;
  testsupport::MessageBoxRecorder m_boxes;
  ScopedGraphPref m_average;
  ScopedGraphPref m_warnings;
  ScopedGraphPref m_points;
  ScopedGraphPref m_ci;
  ScopedGraphPref m_pi;
  ScopedGraphPref m_ti;
  ScopedGraphPref m_width;
  OoValue m_savedAlpha;
  OoValue m_savedBound;
  std::vector<ModelGraphBuilder> m_previous;
  // Declared before the analysis and the graph data, which refer to its design. Members are
  // destroyed in reverse order, so the document outlives both.
  std::unique_ptr<OoDocument> m_document = std::make_unique<OoDocument>();
  std::shared_ptr<OoAnalysisData> m_analysis;
  std::shared_ptr<OoModelGraphData> m_data;
  graphtest::TestHolder m_holder;
  OoRefLineInfo m_lines;
};

// ---------------------------------------------------------------- requests

TEST_F(ResponseLineGraphTest, RequestsRefuseAxesTheyCannotShow) {
  FitTwoByTwo("Intercept A B");
  struct Case {
    int method;
    std::vector<int> axes;
    const char* message;
  };
  // In the first case slot 1 holds a factor but slot 0 is empty, and that is enough to refuse it.
  // The last case has two axes, but they are process factors and belong to no mixture.
  const Case cases[] = {
      {kGraphOneFactor, {-1, 1}, "No factor selected."},
      {kGraphInteraction, {0}, "Must have two axes to make Interaction graph."},
      {kGraphTwoFactorMix, {0}, "Must have two mixture components."},
      {kGraphTwoFactorMix, {0, 1}, "Both components must be from the same mixture."},
  };
  for (const Case& c : cases) EXPECT_EQ(RequestError(c.method, c.axes), c.message) << c.method;
}

TEST_F(ResponseLineGraphTest, AGoodOneFactorRequestLeavesOnlySlotZero) {
  FitTwoByTwo("Intercept A B");
  // Two axes go in, factor 1 on slot 0 and factor 0 on slot 1. The one factor request succeeds
  // with slot 0 and clears slot 1 in the shared settings, so the leftover axis cannot become a
  // line factor.
  const auto graph = Make(kGraphOneFactor, {1, 0});
  ASSERT_TRUE(graph);
  const OoFactorSettings& s = m_data->GetFactorSettings();
  EXPECT_EQ(s.GetAxisFactor(0), 1);
  EXPECT_EQ(s.GetAxisFactor(1), -1);
  EXPECT_EQ(s.CountAxisFactors(), 1);
  EXPECT_EQ(graph->GetXFactor(), 1);
  EXPECT_EQ(graph->GetLineFactor(), -1);
}

// Factors 0 to 2 are the components, 3 is numeric and 4 is categoric with two levels. An
// interaction request that pairs a component with a process factor is refused, and the message
// names the kind of both.
TEST_F(ResponseLineGraphTest, MixtureAxesAreRefusedByTheirKind) {
  // Three components and a numeric and a categoric process factor.
  Fit(
      [](DesignBuilder& b) {
        b.Kinds({kFactorMixture, kFactorMixture, kFactorMixture, kFactorNumeric, kFactorCategoric}, {0, 0, 0, 0, 2})
            .Runs(12);
      },
      "Intercept");
  EXPECT_EQ(RequestError(kGraphOneFactor, {0}), "Mixture factor selected.");
  EXPECT_EQ(RequestError(kGraphInteraction, {0, 4}),
            "Can't make Interaction graph with these axes (Mixture and Categorical).");
  EXPECT_EQ(RequestError(kGraphInteraction, {0, 3}),
            "Can't make Interaction graph with these axes (Mixture and Numeric).");
  // Three axes are refused for their number, with the same message as too few, although this list
  // also mixes kinds. The count is checked before the kinds.
  EXPECT_EQ(RequestError(kGraphInteraction, {0, 3, 4}), "Must have two axes to make Interaction graph.");
  // A process factor on axis 0 is no component of the mixture.
  EXPECT_EQ(RequestError(kGraphTwoFactorMix, {3, 0}), "Both components must be from the same mixture.");
}

TEST_F(ResponseLineGraphTest, SameMixtureGroupIsDecidedByTheFirstGroupHoldingTheFirstComponent) {
  const auto group = [](int a, int b) {
    OoMixtureGroup g;
    g.components.push_back(a);
    g.components.push_back(b);
    return g;
  };
  const OoMixtureGroup first = group(0, 1);
  const OoMixtureGroup second = group(2, 3);
  // A group whose total is itself a factor is passed over in the search, even when it holds both
  // components.
  OoMixtureGroup skipped = group(0, 2);
  skipped.totalIsFactor = true;
  // Without groups the answer is true for whatever pair is given, so a design with a single
  // ungrouped mixture passes the check.
  EXPECT_TRUE(SameMixtureGroup({}, 0, 3));
  EXPECT_TRUE(SameMixtureGroup({first, second}, 0, 1));
  EXPECT_FALSE(SameMixtureGroup({first, second}, 0, 2));
  // Component 4 is in neither group, and a component that is not found does not even share a
  // mixture with itself.
  EXPECT_FALSE(SameMixtureGroup({first, second}, 4, 4));
  // The group (0, 2) would say yes but is skipped. The search goes on to (0, 1), the first usable
  // group with component 0, and that one lacks 2.
  EXPECT_FALSE(SameMixtureGroup({skipped, first, second}, 0, 2));
}

// ---------------------------------------------------------------- names

TEST_F(ResponseLineGraphTest, OneFactorNamesAndHelpIdsByResponseKind) {
  FitLine();
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->GetName(), "One Factor");
  // The graph is made once and only the response kind of its shared data changes, so GetHelpId has
  // to read the kind at the time of the call.
  const std::pair<int, int> cases[] = {{kShowPrediction, 10803}, {kShowPoe, 10834}, {kShowStdError, 10820}};
  for (const auto& [kind, id] : cases) {
    m_data->SetResponseKind(kind);
    EXPECT_EQ(graph->GetHelpId(), id) << kind;
  }
  // Standard error without a response.
  auto bare = std::make_shared<OoModelGraphData>(&m_document->GetDesign());
  // This data has a design but no response, and the graph is constructed directly with a null
  // function. Standard error then has a help id of its own, 10849 and not 10820.
  bare->GetFactorSettings().SetAxisFactor(0, 0);
  bare->SetGraphMethod(kGraphOneFactor);
  bare->SetResponseKind(kShowStdError);
  const OoOneFactorGraph noResponse(&m_holder, nullptr, bare, m_lines);
  EXPECT_EQ(noResponse.GetHelpId(), 10849);
}

TEST_F(ResponseLineGraphTest, ASelectedPointWithoutAverageLsdIsThePairwiseGraph) {
  FitLine();
  const ScopedGraphPref lsd(OoGraphPrefs::kLSDDisplayType, OoValue(0));
  const ScopedGraphPref points(OoGraphPrefs::kShowEndPointsPoly, OoValue(1));
  // Hides the fixture's setting of 1. Average LSD off together with a selected point is what turns
  // a one factor graph into the pairwise one; with the average on, a selected point leaves plain
  // LSD bars.
  const ScopedGraphPref average(OoGraphPrefs::kUseAverageLSD, OoValue(0));
  // The selection is set before the request because the graph takes its name, title and intervals
  // from it while it is made.
  m_data->SetSelectedPoint(0);
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->GetName(), "Pairwise Comparisons");
  EXPECT_EQ(graph->GetHelpId(), 10871);
  EXPECT_EQ(m_data->GetText(kTextTitle), "Pairwise Comparisons");
  // No curve; the reference line across the plot at yhat(-1) = 3.08, twice the line width.
  EXPECT_TRUE(Curves(*graph).empty());
  const int y = graph->GetYScale()->ValueToPosition(3.08, true);
  const auto lines = InnerLines(*graph);
  // Looks for a horizontal line at the height of the reference prediction that starts on the left
  // edge of the plot. Both ends are compared with y, since one matching end would also fit a
  // sloping or vertical line.
  const auto reference = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
    return l->GetFirst().y == y && l->GetSecond().y == y && l->GetFirst().x == graph->GetPlotArea().left;
  });
  ASSERT_NE(reference, lines.end());
  EXPECT_EQ((*reference)->GetLineWidth(), 20);
  // The beam at x = 1 misses 3.08 and is drawn twice as wide; the one at the
  // reference point holds it.
  const auto beams = GraphicsOf<OoIBeam>(*graph);
  // Pairwise intervals reach a full LSD from the prediction towards the reference, twice the half
  // width 0.661459. At x = 1 the beam runs from 7.72 down to about 6.397, well above 3.08, so its
  // width doubles from 10 to 20.
  ASSERT_EQ(beams.size(), 2U);
  EXPECT_EQ(beams[0]->GetPenWidth(), 10);
  EXPECT_EQ(beams[1]->GetPenWidth(), 20);
}

TEST_F(ResponseLineGraphTest, ThePairwiseReferenceOfANumericLineLiesOnTheSelectedLine) {
  // The additive fit of the 2 x 2: yhat = 30 + 7.5A + 5B, one residual df.
  FitTwoByTwo("Intercept A B");
  const ScopedGraphPref lsd(OoGraphPrefs::kLSDDisplayType, OoValue(0));
  const ScopedGraphPref points(OoGraphPrefs::kShowEndPointsPoly, OoValue(1));
  const ScopedGraphPref average(OoGraphPrefs::kUseAverageLSD, OoValue(0));
  // Prediction point 2 is the low end of A on the line B+.
  m_data->SetSelectedPoint(2);
  const auto graph = Make(kGraphInteraction, {0, 1});
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->GetLevelPair(2), (std::pair<int, int>{0, 1}));
  EXPECT_EQ(graph->GetName(), "Pairwise Comparisons");
  EXPECT_EQ(graph->GetHelpId(), 10867);
  const OoFloatArray& reference = graph->GetIntervalData()->GetReferencePoint();
  ASSERT_EQ(reference.size(), 2U);
  EXPECT_EQ(reference[0], -1.0);
  EXPECT_EQ(reference[1], 1.0);
  // The reference line at yhat(-1, 1) = 27.5.
  const int y = graph->GetYScale()->ValueToPosition(27.5, true);
  const auto lines = InnerLines(*graph);
  // The width of 20 is part of the test because other horizontal segments can lie at the same
  // height. The reference line is the one drawn at twice the default width.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
    return l->GetFirst().y == y && l->GetSecond().y == y && l->GetLineWidth() == 20;
  }));
}

TEST_F(ResponseLineGraphTest, SimpleSampleNameAndHelpId) {
  // The factor stays at its level 0, where every run stands.
  Fit([](DesignBuilder& b) { b.Numeric(1).Rows({{0}, {0}, {0}, {0}}).ResponseValues(0, {3, 5, 4, 6}); }, "Intercept");
  const auto graph = Make(kGraphSimpleSample, {});
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->GetName(), "Simple Sample");
  EXPECT_EQ(graph->GetHelpId(), 10817);
  // One design point per run at its run number.
  EXPECT_EQ(graph->GetPointX(), (OoFloatArray{0, 1, 2, 3}));
}

TEST_F(ResponseLineGraphTest, PointNamesAndLineLabels) {
  // A categoric A of three levels, a numeric B.
  Fit(
      [](DesignBuilder& b) {
        b.Categoric(1, 3)
            .Numeric(1)
            .Rows({{0, -1}, {1, -1}, {2, -1}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {2, 0}})
            .ResponseValues(0, {1, 2, 3, 4, 5, 6, 2.5, 4.5});
      },
      "Intercept A B AB");
  const auto interaction = Make(kGraphInteraction, {0, 1});
  ASSERT_TRUE(interaction);
  EXPECT_EQ(interaction->GetPointName(1, 0), "A2,B-");
  EXPECT_EQ(interaction->GetPointName(0, 0), "A1,B-");
  EXPECT_EQ(interaction->GetPointName(2, 1), "A3,B+");
  EXPECT_EQ(m_data->GetText(kTextFactorLevel, 1, 0), "B-");
  EXPECT_EQ(m_data->GetText(kTextFactorLevel, 1, 1), "B+");

  const auto reversed = Make(kGraphInteraction, {1, 0});
  ASSERT_TRUE(reversed);
  EXPECT_EQ(reversed->GetPointName(0, 0), "B-,A1");
  EXPECT_EQ(reversed->GetPointName(reversed->GetPointsPerLine() - 1, 2), "B+,A3");
  for (int j = 0; j < 3; ++j) EXPECT_EQ(m_data->GetText(kTextFactorLevel, 0, j), "A" + std::to_string(j + 1));

  const auto one = Make(kGraphOneFactor, {0});
  EXPECT_EQ(one->GetPointName(1, 0), "A2");
  const auto numeric = Make(kGraphOneFactor, {1});
  EXPECT_EQ(numeric->GetPointName(numeric->GetPointsPerLine() - 1, 0), "B+");
}

// ---------------------------------------------------------------- lines and intervals

TEST_F(ResponseLineGraphTest, OneFactorCurveAndConfidenceBandOfAStraightLine) {
  FitLine();
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  const std::shared_ptr<OoIntervalData>& intervals = graph->GetIntervalData();
  // A numeric x factor is sampled at 200 positions, so index 0 is x = -1 and index 199 is x = 1.
  // The same indices serve the predictions, the intervals and the vertices of the drawn curve.
  ASSERT_EQ(intervals->GetPointsPerLine(), 200);
  EXPECT_NEAR(intervals->GetPrediction(0, 0), 3.08, 1e-9);
  EXPECT_NEAR(intervals->GetPrediction(199, 0), 7.72, 1e-9);
  // The first argument chooses the kind of interval: 1 is the confidence interval and 0 the LSD
  // interval, which the beam tests read. The other two are the position and the line.
  EXPECT_NEAR(intervals->GetInterval(1, 199, 0).low, 6.909881, 1e-6);
  EXPECT_NEAR(intervals->GetInterval(1, 199, 0).high, 8.530119, 1e-6);
  EXPECT_FALSE(intervals->IsIntervalShown(0));  // bands, not bars, by default off a factorial

  const auto curves = Curves(*graph);
  ASSERT_EQ(curves.size(), 1U);
  const auto& points = curves[0]->GetPoints();
  ASSERT_EQ(points.size(), 200U);
  for (const std::size_t i : {std::size_t{0}, std::size_t{77}, std::size_t{199}}) {
    // Goes back from drawn positions to values at both ends and one inner vertex. Vertices stand
    // on whole logical units, so the match is within 2e-3 and not exact.
    const double x = graph->GetXScale()->PositionToValue(points[i].x);
    EXPECT_NEAR(graph->GetYScale()->PositionToValue(points[i].y), 5.4 + 2.32 * x, 2e-3) << i;
  }
  // The two curves of the CI band end at the interval ends.
  std::vector<std::shared_ptr<TPolyLine>> bands;
  for (const auto& line : GraphicsOf<TPolyLine>(*graph))
    if (!line->IsResponseCurve()) bands.push_back(line);
  // PI and TI bands are off in the fixture, so the two remaining polylines are the edges of the CI
  // band. The upper edge comes first.
  ASSERT_EQ(bands.size(), 2U);
  EXPECT_NEAR(graph->GetYScale()->PositionToValue(bands[0]->GetPoints().back().y), 8.530119, 2e-3);
  EXPECT_NEAR(graph->GetYScale()->PositionToValue(bands[1]->GetPoints().back().y), 6.909881, 2e-3);
}

TEST_F(ResponseLineGraphTest, LsdBeamsStandAtTheEndsOfTheLine) {
  FitLine();
  // Display type 0 draws the LSD intervals as beams. Under the default for a response surface
  // study IsIntervalShown(0) is false, as the previous test shows, and there would be no beams to
  // find.
  const ScopedGraphPref lsd(OoGraphPrefs::kLSDDisplayType, OoValue(0));
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  const std::shared_ptr<OoIntervalData>& intervals = graph->GetIntervalData();
  ASSERT_TRUE(intervals->IsIntervalShown(0));
  // With average LSD on, the bar is centred on the prediction: 7.72 - 0.661459 = 7.058541 and 7.72
  // + 0.661459 = 8.381459. The beam's drawn ends are compared with the same two numbers.
  EXPECT_NEAR(intervals->GetInterval(0, 199, 0).low, 7.058541, 1e-6);
  EXPECT_NEAR(intervals->GetInterval(0, 199, 0).high, 8.381459, 1e-6);
  const auto beams = GraphicsOf<OoIBeam>(*graph);
  ASSERT_EQ(beams.size(), 2U);
  const TScale& y = *graph->GetYScale();
  EXPECT_NEAR(y.PositionToValue(beams[1]->GetTopY()), 8.381459, 2e-3);
  EXPECT_NEAR(y.PositionToValue(beams[1]->GetBottomY()), 7.058541, 2e-3);
  EXPECT_EQ(beams[1]->GetX(), graph->GetXScale()->ValueToPosition(1.0, true));
  EXPECT_EQ(beams[0]->GetPenWidth(), 10);
}

TEST_F(ResponseLineGraphTest, InteractionLinesOfAnExactTwoByTwo) {
  FitTwoByTwo("Intercept A B AB");
  const auto graph = Make(kGraphInteraction, {0, 1});
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->GetLineCount(), 2);
  const std::shared_ptr<OoIntervalData>& intervals = graph->GetIntervalData();
  const int last = graph->GetPointsPerLine() - 1;
  EXPECT_NEAR(intervals->GetPrediction(0, 0), 20.0, 1e-9);
  EXPECT_NEAR(intervals->GetPrediction(last, 0), 30.0, 1e-9);
  EXPECT_NEAR(intervals->GetPrediction(0, 1), 25.0, 1e-9);
  EXPECT_NEAR(intervals->GetPrediction(last, 1), 45.0, 1e-9);
  EXPECT_EQ(Curves(*graph).size(), 2U);
}

// ---------------------------------------------------------------- warnings

TEST_F(ResponseLineGraphTest, InteractionWarningsNameTheTerm) {
  struct Case {
    const char* model;
    int method;
    std::vector<int> axes;
    const char* warning;
  };
  // In the first case A is part of AB alone, so the term is named; a second interaction with A
  // changes the text to the general one. An interaction graph of A and B already shows AB, so
  // there the warning is about the higher term ABC.
  const Case cases[] = {
      {"Intercept A B C AB", kGraphOneFactor, {0}, "Warning! Factor involved in AB interaction."},
      {"Intercept A B C AB AC", kGraphOneFactor, {0}, "Warning! Factor involved in multiple interactions."},
      {"Intercept A B C AB ABC", kGraphInteraction, {0, 1}, "Warning! Term involved in ABC interaction."},
  };
  for (const Case& c : cases) {
    // Each case refits from a new document, so a model or settings of the case before cannot
    // influence the warnings.
    NewDocument();
    Fit(
        [](DesignBuilder& b) {
          b.Numeric(3)
              .Rows(
                  {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}})
              .ResponseValues(0, {60, 72, 54, 68, 52, 83, 45, 80});
        },
        c.model);
    const auto graph = Make(c.method, c.axes);
    ASSERT_TRUE(graph);
    const auto texts = WarningTexts(*graph);
    ASSERT_FALSE(texts.empty()) << c.model;
    // Only the first warning is compared. Others may follow it in the list without failing the
    // case.
    EXPECT_EQ(texts.front(), c.warning) << c.model;
  }
}

TEST_F(ResponseLineGraphTest, WarningsStackDownFromTheTopOfThePlot) {
  FitTwoByTwo("Intercept A B AB");
  // A wider x axis than the design and a response axis below every value.
  OoAxisSettings x;
  m_data->GetAxisSettings(x, 0);
  // The design covers -1 to 1 on A. Stretching the axis to -2 to 2 makes the graph show factor
  // values beyond the design, which is the source of the second warning.
  x.range = OoFloatRange(-2.0, 2.0);
  m_data->SetAxisSettings(x, 0);
  OoAxisSettings y;
  m_data->GetResponseAxisSettings(y, OoFloatRange(20.0, 45.0), m_data->GetResponseAxisIndex());
  // The responses lie between 20 and 45, so an axis of 0 to 1 leaves the drawn runs outside. The
  // default range is passed back unchanged.
  y.SetRanges(OoFloatRange(0.0, 1.0), y.defaultRange);
  m_data->SetResponseAxisSettings(y, m_data->GetResponseAxisIndex());
  // B held at its high level, where two runs stand.
  m_data->GetFactorSettings().levels[1] = 1.0;
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  const auto& warnings = graph->GetWarnings();
  std::string shown;
  for (const auto& w : warnings) shown += w.first + "\n";
  ASSERT_GE(warnings.size(), 3U) << shown;
  EXPECT_EQ(warnings[0].first, "Warning! Factor involved in AB interaction.");
  EXPECT_EQ(warnings[1].first, "Warning! Factor value outside of design space.");
  EXPECT_EQ(warnings[2].first, "Warning! Design points off graph.");
  // The warnings share one x and step down by 295 logical units: 1100, 1395, 1690. A warning that
  // is not raised would let the later ones move up, so the three causes are set up together.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(warnings[i].second.x, 5520);
    EXPECT_EQ(warnings[i].second.y, 1100 + 295 * static_cast<int>(i));
  }
}

// ---------------------------------------------------------------- categoric x

TEST_F(ResponseLineGraphTest, CategoricLevelsJoinedOnlyBetweenShownLevels) {
  Fit(
      [](DesignBuilder& b) {
        b.Categoric(1, 3).Rows({{0}, {1}, {2}, {0}, {1}, {2}}).ResponseValues(0, {1, 4, 7, 3, 6, 9});
      },
      "Intercept A");
  const auto all = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(all);
  // Level means 2, 5, 8; two segments join them.
  EXPECT_NEAR(all->GetIntervalData()->GetPrediction(1, 0), 5.0, 1e-9);
  // Categoric levels are joined by plain line segments and not by a response curve: n shown levels
  // need n - 1 of them, here 3 - 1 = 2.
  EXPECT_EQ(InnerLines(*all).size(), 2U);

  // The reference reaches into the graph data, so clearing entries changes what the next graph
  // shows. With levels 0 and 2 hidden a single level is left, which has no neighbour to be joined
  // to.
  auto& mask = m_data->GetLevelShownMasks()[0];
  mask[0] = false;
  mask[2] = false;
  const auto one = Make(kGraphOneFactor, {0});
  EXPECT_EQ(one->GetShownXLevels(), 1);
  EXPECT_TRUE(InnerLines(*one).empty());
}

TEST_F(ResponseLineGraphTest, ACategoricFactorHeldAtNoLevelGetsTheMeanLine) {
  Fit(
      [](DesignBuilder& b) {
        b.Categoric(1, 3).Rows({{0}, {1}, {2}, {0}, {1}, {2}}).ResponseValues(0, {1, 4, 7, 3, 6, 9});
      },
      "Intercept A");
  m_holder.SetLayoutMode(1);
  m_data->GetFactorSettings().SetAxisFactor(0, 0);
  // The value -2 is not a level index of the three-level factor, and it makes the graph draw the
  // mean over the levels. The layout mode set above is part of the same setup and is put back at
  // the end of the test.
  m_data->GetFactorSettings().levels[0] = -2.0;
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  const OoRect plot = graph->GetPlotArea();
  // The mean of 2, 5 and 8 is 5, across the plot in red.
  const int y = graph->GetYScale()->ValueToPosition(5.0, true);
  const auto lines = InnerLines(*graph);
  // The mean line is told apart from the segments between levels by its length: it runs from the
  // left edge of the plot to the right edge, at the height of (2 + 5 + 8) / 3 = 5.
  const auto mean = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
    return l->GetFirst().x == plot.left && l->GetSecond().x == plot.right && l->GetFirst().y == y;
  });
  EXPECT_NE(mean, lines.end());

  // Without one level's prediction there is no mean.
  m_data->GetLevelShownMasks()[0][1] = false;
  m_data->GetFactorSettings().levels[0] = -2.0;
  const auto gap = Make(kGraphOneFactor, {0});
  for (const auto& l : InnerLines(*gap)) EXPECT_FALSE(l->GetFirst().x == plot.left && l->GetSecond().x == plot.right);
  m_holder.SetLayoutMode(0);
}

// ---------------------------------------------------------------- design points

TEST_F(ResponseLineGraphTest, OneDesignPointPerDrawnRunAndLogsOnTheTransformedScale) {
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  Fit(
      [](DesignBuilder& b) {
        b.Numeric(1).Rows({{-1}, {-1}, {-1}, {0}, {1}}).ResponseValues(0, {2, 4, 8, 5, 9});
      },
      "Intercept A", kStudyResponseSurface, &log);
  // Ignores the third run, index 2 with y = 8. The fit made before this still counts it, so the
  // analyses are prepared and rebuilt, and the analysis and graph data are fetched anew.
  m_document->GetDesign().SetRowStatus({2}, kRowIgnored);
  m_document->GetDesign().PrepareAllAnalyses();
  m_document->RebuildAnalyses(false, false);
  m_analysis = m_document->GetAnalyses().at(0);
  m_data = std::make_shared<OoModelGraphData>(&m_document->GetDesign());
  m_data->RefreshFromAnalysis(*m_analysis);
  // With ignored points hidden, the run excluded above must not be drawn: five runs less one give
  // four points, and the run list of the graph has to shrink with them.
  const ScopedGraphPref ignored(OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(0));
  // Mode 0 keeps the graph on the scale of the transform, so the points are natural logs of the
  // responses. The scope object has to live until the points have been read.
  const ScaleModeScope transformed(0);
  ASSERT_TRUE(m_data->IsOnTransformedScale());
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  // Two runs of the three at x = -1, then one each at 0 and 1.
  EXPECT_EQ(m_data->GetCurvePoints().size(), 4U);
  EXPECT_EQ(m_data->GetGraphRuns().size(), 4U);
  const OoFloatArray& ys = graph->GetPointY();
  // No prediction points precede the runs here, so the four entries are ln 2, ln 4, ln 5 and ln 9.
  // Index 3 is therefore the run with y = 9, although it is the fifth row of the design.
  ASSERT_EQ(ys.size(), 4U);
  EXPECT_NEAR(ys[0], std::log(2.0), 1e-12);
  EXPECT_NEAR(ys[1], std::log(4.0), 1e-12);
  EXPECT_NEAR(ys[3], std::log(9.0), 1e-12);
}

TEST_F(ResponseLineGraphTest, ASelectedIndexPastThePointsBecomesNone) {
  FitLine();
  // The line has five design points, so index 40 cannot be one. Making the graph resets the
  // selection to -1 in the shared data as well as in the point group, and the two stay in step.
  m_data->SetSelectedPoint(40);
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  EXPECT_EQ(m_data->GetSelectedPoint(), -1);
  EXPECT_EQ(graph->GetPointGroup()->GetCurrentPoint(), -1);
}

// ---------------------------------------------------------------- sheets

struct SheetHook : GraphUiHook {
  // Acts as the user of the preferences sheet. It first records what was offered, also when the
  // answer is no. With accept set it lets edit change the axes and lines in place and returns
  // true; false stands for a cancelled sheet.
  bool EditLineGraphPreferences(void*, std::vector<OoAxisSettings>& axes, OoInterLineChoices* lines) override {
    ++calls;
    titles.clear();
    for (const auto& a : axes) titles.push_back(a.title);
    hadLines = lines != nullptr;
    if (lines) lineTitle = lines->title;
    if (!accept) return false;
    if (edit) edit(axes, lines);
    return true;
  }
  bool accept = false;
  // May stay empty: accepting without it is pressing OK with nothing changed. The lines argument
  // is null for sheets without a list of lines, so an edit that uses it must belong to a graph
  // that has one.
  std::function<void(std::vector<OoAxisSettings>&, OoInterLineChoices*)> edit;
  int calls = 0;
  std::vector<std::string> titles;
  bool hadLines = false;
  std::string lineTitle;
};

TEST_F(ResponseLineGraphTest, TheInteractionLinesSheet) {
  Fit(
      [](DesignBuilder& b) {
        b.Categoric(1, 3)
            .Numeric(1)
            .Rows({{0, -1}, {1, -1}, {2, -1}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {2, 0}})
            .ResponseValues(0, {1, 2, 3, 4, 5, 6, 2.5, 4.5});
      },
      "Intercept A B AB");
  SheetHook hook;
  GraphUiHook* previous = SetGraphUiHook(&hook);
  auto graph = Make(kGraphInteraction, {0, 1});
  graphtest::MessageLog log;
  graph->AddListener(&log);
  // A copy taken before the sheet opens. A cancelled sheet must leave the masks equal to it and
  // send no message.
  const auto masks = m_data->GetLevelShownMasks();
  graph->EditGraphPreferences();
  EXPECT_EQ(hook.calls, 1);
  EXPECT_TRUE(hook.hadLines);
  EXPECT_EQ(hook.lineTitle, "Interaction Lines");
  EXPECT_EQ(hook.titles.size(), 1U);  // the response axis only: x is categoric
  EXPECT_TRUE(log.ids.empty());
  EXPECT_TRUE(m_data->GetLevelShownMasks() == masks);

  hook.accept = true;
  // Hides the middle level of the x factor. The graph writes the choice back into the level masks
  // of the shared data and announces that the view changed, without changing itself.
  hook.edit = [](std::vector<OoAxisSettings>&, OoInterLineChoices* lines) { lines->xLevels[1] = false; };
  graph->EditGraphPreferences();
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  EXPECT_FALSE(m_data->GetLevelShownMasks()[0][1]);
  // The log is declared after the graph and so is destroyed first. Removing it keeps the graph
  // from holding a pointer to a dead listener.
  graph->RemoveListener(&log);
  // The new mask takes effect in the next graph made from the data, which shows 2 of the 3 levels.
  graph = Make(kGraphInteraction, {0, 1});
  EXPECT_EQ(graph->GetShownXLevels(), 2);
  // The hook is a local object behind a global pointer, so the previous one goes back before the
  // test ends.
  SetGraphUiHook(previous);
}

// y = 10 a + 20 b over the first two coordinates.
class BlendLine : public OoFn {
 public:
  std::string GetName() const override { return "Blend Line"; }
  // Gives known ends without a fit: (0, 1) yields 20 and (1, 0) yields 10, so a graph that runs
  // along the blend in the wrong direction is noticed.
  double Evaluate(const OoFloatArray& p) const override { return 10.0 * p[0] + 20.0 * p[1]; }
  OoFn* Clone() const override { return new BlendLine(*this); }
};

TEST_F(ResponseLineGraphTest, TheTwoComponentAxesSheet) {
  OoDesign design;
  DesignBuilder(design).Mixture(2).Responses(1).Rows({{1, 0}, {0, 1}, {0.5, 0.5}}).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetResponse(design.GetResponseId(0));
  data->SetResponseKind(kShowPrediction);
  OoFactorSettings& s = data->GetFactorSettings();
  s.ClearAxes(0);
  s.SetAxisFactor(0, 0);
  s.SetAxisFactor(1, 1);
  data->SetGraphMethod(kGraphTwoFactorMix);
  const BlendLine blend;
  // Calls the creating function directly, with its own design, data and function, so neither Fit
  // nor the registered builders take part.
  std::unique_ptr<OoResponseLineGraph> graph(CreateTwoComponentMixGraph(&m_holder, &blend, data, m_lines));
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->GetName(), "Two Component Mix");
  EXPECT_EQ(graph->GetHelpId(), 10809);
  ASSERT_TRUE(std::dynamic_pointer_cast<TTwoFacMixScale>(graph->GetXScale()));
  // The first component rises from 0 while the second falls from 1.
  EXPECT_NEAR(graph->GetIntervalData()->GetPrediction(0, 0), 20.0, 1e-9);
  EXPECT_NEAR(graph->GetIntervalData()->GetPrediction(graph->GetPointsPerLine() - 1, 0), 10.0, 1e-9);

  SheetHook hook;
  GraphUiHook* previous = SetGraphUiHook(&hook);
  graphtest::MessageLog log;
  graph->AddListener(&log);
  graph->EditGraphPreferences();
  // Three axes are offered: the two components, then the response. There is one line and no
  // categoric factor, so no line choices come with them.
  ASSERT_EQ(hook.titles.size(), 3U);
  EXPECT_EQ(hook.titles[0], "X1 Axis");
  EXPECT_EQ(hook.titles[1], "X2 Axis");
  EXPECT_FALSE(hook.hadLines);
  EXPECT_TRUE(log.ids.empty());

  hook.accept = true;
  graph->EditGraphPreferences();
  // Accepting an unchanged sheet still asks for a new view, but sends no factor settings message,
  // since no range moved.
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});

  log.ids.clear();
  // Narrows the first component alone. The partner has to follow, because the two together make up
  // a fixed total.
  hook.edit = [](std::vector<OoAxisSettings>& axes, OoInterLineChoices*) { axes[0].range = OoFloatRange(0.2, 0.8); };
  graph->EditGraphPreferences();
  // Listeners learn of the new factor ranges before they are asked to redraw. The order matters to
  // one that reads the settings while rebuilding its view.
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgFactorSettings, kGraphMsgViewChanged}));
  // The partner's range closes the blend: 1 - 0.8 .. 1 - 0.2.
  EXPECT_NEAR(s.GetFactorRange(0).low, 0.2, 1e-12);
  EXPECT_NEAR(s.GetFactorRange(0).high, 0.8, 1e-12);
  EXPECT_NEAR(s.GetFactorRange(1).low, 0.2, 1e-12);
  EXPECT_NEAR(s.GetFactorRange(1).high, 0.8, 1e-12);
  graph->RemoveListener(&log);
  SetGraphUiHook(previous);
}

// ---------------------------------------------------------------- export by name

TEST_F(ResponseLineGraphTest, TheOneFactorCurveExportedAsSvgAndXml) {
  FitLine();
  // The process id in the folder name keeps test runs that go on at the same time from writing to
  // the same files.
  const fs::path folder = fs::temp_directory_path() / ("vq10-line-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "one.svg";
  ASSERT_TRUE(ExportGraphImageByName(file.string(), "OneFactor", kGraphViewModel, m_analysis));

  // The curve of the same graph in logical units.
  OoGraphByName made = CreateGraphByName("OneFactor", kGraphViewModel, m_analysis);
  auto* graph = dynamic_cast<OoResponseLineGraph*>(made.graph.get());
  ASSERT_NE(graph, nullptr);
  const auto curves = Curves(*graph);
  ASSERT_EQ(curves.size(), 1U);
  const auto& logical = curves[0]->GetPoints();

  // The longest path of the picture is the curve: one stroke of 200 vertices.
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(file.c_str()));
  std::vector<std::pair<double, double>> best;
  for (const pugi::xpath_node& node : svg.select_nodes("//path")) {
    std::istringstream in(node.node().attribute("d").as_string());
    std::vector<std::pair<double, double>> vertices;
    std::string token;
    double x = 0.0;
    double y = 0.0;
    while (in >> token) {
      // Reads the path as separate words: M and L bring two numbers, Z brings none. A different
      // command ends the reading, with the vertices found up to there kept.
      if (token == "M" || token == "L") {
        if (in >> x >> y) vertices.emplace_back(x, y);
      } else if (token != "Z") {
        break;
      }
    }
    // Keeps the longest path so far. Axes, ticks and frames have far fewer vertices than the 200
    // of the curve, so no identifying mark on the path is needed.
    if (vertices.size() > best.size()) best = vertices;
  }
  ASSERT_EQ(best.size(), 200U);
  // Picture to logical by the two ends, then through the graph's scales,
  // whose maps are linear (read at two positions far apart).
  const auto linear = [](double v, double v0, double v1, double w0, double w1) {
    return w0 + (v - v0) * (w1 - w0) / (v1 - v0);
  };
  const TScale& xs = *graph->GetXScale();
  const TScale& ys = *graph->GetYScale();
  // The vertices stand on whole logical units, each coordinate cut toward
  // zero: one unit of y and the slope times one unit of x bound the error.
  const double tolerance = std::fabs(ys.PositionToValue(1000) - ys.PositionToValue(1001)) +
                           2.32 * std::fabs(xs.PositionToValue(2001) - xs.PositionToValue(2000));
  for (const auto& [px, py] : best) {
    // Both curves run in the same direction, so their first and last vertices fix the map from
    // picture to logical units. The next step goes through two distant axis positions, which keeps
    // the rounding of a single unit small.
    const double lx = linear(px, best.front().first, best.back().first, logical.front().x, logical.back().x);
    const double ly = linear(py, best.front().second, best.back().second, logical.front().y, logical.back().y);
    const double x = linear(lx, 2000, 9000, xs.PositionToValue(2000), xs.PositionToValue(9000));
    const double y = linear(ly, 1000, 8000, ys.PositionToValue(1000), ys.PositionToValue(8000));
    EXPECT_NEAR(y, 5.4 + 2.32 * x, tolerance);
  }
  // Guards the test itself: with a coarse scale the bound would grow until nearly every curve
  // passed.
  EXPECT_LT(tolerance, 2e-3);
  // Releases the graph made by name. The pointer graph and the references xs and ys lead into it
  // and must not be used after this.
  made = OoGraphByName();

  testsupport::MemoryOutput output;
  {
    // The stream lives in its own block, so it is destroyed before the text of the output is read.
    OoXmlStream stream(&output.memory);
    ASSERT_TRUE(ExportGraphByName("OneFactor", kGraphViewModel, m_analysis, stream));
  }
  const std::string text = output.Text();
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(text.c_str())) << text;
  // Looks for the line element with the most lineSegment rows. As with the picture, the curve is
  // recognised by its 200 points and not by its place in the document.
  std::size_t mostRows = 0;
  for (const pugi::xpath_node& node : xml.select_nodes("//line")) {
    const auto rows = node.node().select_nodes("lineSegment");
    mostRows = std::max(mostRows, static_cast<std::size_t>(rows.size()));
  }
  EXPECT_EQ(mostRows, 200U);
  fs::remove_all(folder);
}

// The pictures a user sees: PNG files (kept in VQ10_TEST_PNG_DIR when set).
TEST_F(ResponseLineGraphTest, OneFactorAndInteractionPictures) {
  Fit(
      [](DesignBuilder& b) {
        b.Numeric(3)
            .Rows({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}})
            .ResponseValues(0, {60, 72, 54, 68, 52, 83, 45, 80});
      },
      "Intercept A B C AC", kStudyFactorial);
  // When the variable is set, the pictures go to that folder and stay there for viewing. Otherwise
  // a temporary folder is used, and only that one is removed at the end.
  const char* kept = std::getenv("VQ10_TEST_PNG_DIR");
  const fs::path folder =
      kept ? fs::path(kept) : fs::temp_directory_path() / ("vq10-line-png-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const char* name : {"OneFactor", "Interaction"}) {
    const fs::path file = folder / (std::string("line-") + name + ".png");
    ASSERT_TRUE(ExportGraphImageByName(file.string(), name, kGraphViewModel, m_analysis)) << name;
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file begins with one byte that is not a letter, followed by the letters PNG, hence the
    // offset of 1. If the file is shorter, the zeroed buffer makes the comparison fail.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << name;
  }
  if (!kept) fs::remove_all(folder);
}

TEST_F(ResponseLineGraphTest, TheQuickStartFitShowsTheInteractionOfAAndCByDefault) {
  // Standard order, A fastest: 64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC.
  Fit(
      [](DesignBuilder& b) {
        b.Numeric(3)
            .Rows({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}})
            .ResponseValues(0, {60, 72, 54, 68, 52, 83, 45, 80});
      },
      "Intercept A B C AC", kStudyFactorial);
  // The default graph of the model: the factors of its first two-factor term on the axes.
  const std::shared_ptr<OoModelGraphData> data = m_analysis->GetModelGraphData();
  // AC is the only two-factor term, so A and C take the axes. With two numeric factors the general
  // choice is the contour graph. The interaction graph below is requested explicitly over the axes
  // chosen here.
  const int method =
      ChooseDefaultGraphMethod(m_document->GetDesign().GetResponse(0)->GetModel(), data->GetFactorSettings());
  EXPECT_EQ(method, kGraphContour);
  // The script's export shows the interaction graph over these axes.
  data->SetGraphMethod(kGraphInteraction);
  // Works on the graph data owned by the analysis and not on the fixture's m_data, so the default
  // axes are used without Make setting them.
  data->SetResponseKind(kShowPrediction);
  const std::unique_ptr<OoGraph> made(
      CreateModelGraph(kGraphInteraction, &m_holder, data->GetPredictionModel().get(), data, m_lines).graph);
  auto* graph = dynamic_cast<OoResponseLineGraph*>(made.get());
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetXFactor(), 0);
  EXPECT_EQ(graph->GetLineFactor(), 2);
  const std::shared_ptr<OoIntervalData>& intervals = graph->GetIntervalData();
  const int last = graph->GetPointsPerLine() - 1;
  // B is held at 0. For C low the line is 63.5 + 6.5A, from 57 to 70; for C high it is 65 + 16.5A,
  // from 48.5 to 81.5. The lines cross, which is the AC interaction.
  EXPECT_NEAR(intervals->GetPrediction(0, 0), 57.0, 1e-6);
  EXPECT_NEAR(intervals->GetPrediction(last, 0), 70.0, 1e-6);
  EXPECT_NEAR(intervals->GetPrediction(0, 1), 48.5, 1e-6);
  EXPECT_NEAR(intervals->GetPrediction(last, 1), 81.5, 1e-6);
}

TEST_F(ResponseLineGraphTest, ANewAnalysisGraphOpensOnTheModelsDefaultGraph) {
  Fit(
      [](DesignBuilder& b) {
        b.Numeric(3)
            .Rows({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}})
            .ResponseValues(0, {60, 72, 54, 68, 52, 83, 45, 80});
      },
      "Intercept A B C AC");
  const OoUserModel model("Intercept A B C AC");
  struct Case {
    const char* what;
    bool factorial;
    int method;
  };
  // AC puts A and C on the axes; two numeric factors give the contour, which
  // factorial rules turn into the interaction graph (the model is of order 2).
  const Case cases[] = {{"polynomial rules", false, kGraphContour}, {"factorial rules", true, kGraphInteraction}};
  const OoFactorialAnalysisTraits factorial;
  for (const Case& c : cases) {
    // Fresh graph data for each case, so the axes and method are the result of this one call. A
    // null traits pointer selects the general rules.
    OoModelGraphData data(&m_document->GetDesign());
    data.ChooseModelDefaultGraph(model, c.factorial ? &factorial : nullptr);
    EXPECT_EQ(data.GetGraphMethod(), c.method) << c.what;
    EXPECT_EQ(data.GetFactorSettings().GetAxisFactor(0), 0) << c.what;
    EXPECT_EQ(data.GetFactorSettings().GetAxisFactor(1), 2) << c.what;
    EXPECT_EQ(data.GetFactorSettings().CountAxisFactors(), 2) << c.what;
  }
  // The analysis makes its data with it once; a later choice stays.
  const std::shared_ptr<OoModelGraphData> fresh = m_analysis->GetModelGraphData();
  EXPECT_EQ(fresh->GetGraphMethod(), kGraphContour);
  EXPECT_EQ(fresh->GetFactorSettings().GetAxisFactor(1), 2);
  // Changes the axis through the pointer already held. The next call returns the same data with
  // the change in it, so the default is not chosen again over a choice made by the user.
  fresh->GetFactorSettings().SetAxisFactor(1, 1);
  EXPECT_EQ(m_analysis->GetModelGraphData()->GetFactorSettings().GetAxisFactor(1), 1);

  // A design without factors: the sample graph, no crosshairs or factors tool.
  OoDesign empty;
  // With no factor to place on an axis the choice falls back to the simple sample, and tools that
  // act on factors are disabled in the same call.
  OoModelGraphData none(&empty);
  none.ChooseModelDefaultGraph(OoUserModel("Intercept"), nullptr);
  EXPECT_EQ(none.GetGraphMethod(), kGraphSimpleSample);
  EXPECT_EQ(none.GetToolWindowState(kToolCrosshairs).enabled, 0);
  EXPECT_EQ(none.GetToolWindowState(kToolFactors).enabled, 0);
}

// ---------------------------------------------------------------- legend, point information, mouse and commands
// Reference values:
//   one categoric A of three levels, y = (5, 6, 7), (9, 10, 11), (6, 7, 8): means 6, 10, 7,
//     MSE 1 on 6 df; LSD = qt(0.975, 6) * sqrt(2 / 3) = 2.4469119 * 0.8164966 = 1.9978952;
//     the average LSD bar of A1 is 6 -/+ 0.9989476 = (5.0010524, 6.9989476); pairwise from
//     A1, A2 reaches from 10 down to 10 - 1.9978952 = 8.0021048 (misses 6: different), A3
//     from 7 down to 5.0021048 (holds 6: not different); the General format shows 8.0021
//   the straight line 5.4 + 2.32x gives 6.56 at x = 0.5

using graphtest::LegendTexts;

// Compares whole lines, so "95% CI Bands" does not match "95% CI Bands*".
bool HasLine(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The ids broadcast and the point index of each 1000.
class ClickLog : public LListener {
 public:
  // The untyped parameter is an OoPointClick for the point-clicked message alone, so the id is
  // checked before the cast. Other messages leave just their id.
  void OnMessage(std::uint16_t id, void* parameter) override {
    ids.push_back(id);
    if (id == kGraphMsgPointClicked && parameter != nullptr)
      indices.push_back(static_cast<OoPointClick*>(parameter)->index);
  }
  std::vector<int> ids;
  std::vector<int> indices;
};

// Answers the popup menu with a command id and keeps the texts offered.
struct MenuHook : GraphUiHook {
  // Clears the texts first, so they describe the last menu shown. The returned id is carried out
  // by the graph as if the user had picked that item.
  int ShowPopupMenu(void*, const std::vector<OoMenuItem>& items, const OoPoint&) override {
    texts.clear();
    for (const OoMenuItem& item : items) texts.push_back(item.text);
    return answer;
  }
  int answer = 0;
  std::vector<std::string> texts;
};

OoMouseEvent EventAt(int kind, const OoPoint& point) {
  OoMouseEvent event;
  event.kind = kind;
  event.point = point;
  return event;
}

// Looks up a row by kind and index. A row that is not there gives the missing value, so the
// comparison in the test fails and no null row is read.
double RowValue(const OoFlagInfo& record, int kind, int index) {
  const OoFlagRow* row = record.FindRow(OoFlagRowKey{kind, index});
  return row ? row->value : kMissingValue;
}

class LineGraphLegendTest : public ResponseLineGraphTest {
 protected:
  // Each level has three runs at its mean and one above and below it, a sum of squares of 2. Over
  // three levels that is 6 on 9 - 3 = 6 degrees of freedom, so the error mean square is exactly 1.
  void FitThreeMeans() {
    Fit(
        [](DesignBuilder& b) {
          b.Categoric(1, 3)
              .Rows({{0}, {0}, {0}, {1}, {1}, {1}, {2}, {2}, {2}})
              .ResponseValues(0, {5, 6, 7, 9, 10, 11, 6, 7, 8});
        },
        "Intercept A");
  }
  // Formats with the filter of the graph's own response scale, so expected legend texts follow the
  // same number of digits as the legend.
  std::string Format(const OoResponseLineGraph& graph, double value) const {
    std::string text;
    graph.GetYScale()->GetFilter()->GetFormat().FormatValue(value, text);
    return text;
  }
  // Empties the holder's legend before building, because the holder is shared by the graphs of a
  // test and older lines would otherwise mix with the new ones.
  std::vector<std::string> Legend(OoResponseLineGraph& graph) {
    m_holder.ClearLegend();
    graph.BuildLegend();
    return LegendTexts(m_holder);
  }
};

TEST_F(LineGraphLegendTest, TheIntervalLinesOfTheLegend) {
  FitLine();
  auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  std::vector<std::string> texts = Legend(*graph);
  EXPECT_TRUE(HasLine(texts, "95% CI Bands"));
  EXPECT_FALSE(HasLine(texts, "95% PI Bands"));
  {
    const ScopedGraphPref pi(OoGraphPrefs::kDoLSDPIBands, OoValue(1));
    const ScopedGraphPref ti(OoGraphPrefs::kDoLSDTIBands, OoValue(1));
    // The graph is made again because the band preferences have changed since the first one. The
    // two scoped values end with the block.
    graph = Make(kGraphOneFactor, {0});
    texts = Legend(*graph);
    const auto ci = std::find(texts.begin(), texts.end(), "95% CI Bands");
    ASSERT_NE(ci, texts.end());
    // Makes sure that two more lines follow before the iterator is moved past the CI line.
    ASSERT_LE(ci + 2 - texts.begin(), static_cast<long>(texts.size()) - 1);
    EXPECT_EQ(*(ci + 1), "95% PI Bands");
    EXPECT_EQ(*(ci + 2), "95% TI Bands (p=99%)");
    // The band styles: -8 CI, -6 PI, -7 TI.
    const auto& entries = m_holder.GetLegend().GetEntries();
    // Legend texts and entries run in parallel, so the position of a text is also the index of its
    // entry.
    const std::size_t at = static_cast<std::size_t>(ci - texts.begin());
    EXPECT_EQ(entries[at].kind, -8);
    EXPECT_EQ(entries[at + 1].kind, -6);
    EXPECT_EQ(entries[at + 2].kind, -7);
  }
  // No point selected: no pairwise lines.
  for (const std::string& text : texts) EXPECT_EQ(text.find("Pairwise comparisons"), std::string::npos);

  // Intervals and predictions adjusted for the variation in the factors.
  const testsupport::ScopedMathFlag poe(OoMathPrefs::kUsePOEAdjustment, true);
  const testsupport::ScopedMathFlag second(OoMathPrefs::kUse2ndOrderPOE, true);
  // The adjustment needs both math flags and this flag on the response. It is taken off again once
  // the legend has been read.
  m_document->GetDesign().GetResponse(0)->SetPoeFlag(true);
  graph = Make(kGraphOneFactor, {0});
  texts = Legend(*graph);
  m_document->GetDesign().GetResponse(0)->SetPoeFlag(false);
  EXPECT_TRUE(HasLine(texts, "95% CI Bands*"));
  // One star marks adjusted intervals and two stars adjusted predictions. Each note takes two
  // legend lines, so the second is checked by its place right after the first.
  const auto note = std::find(texts.begin(), texts.end(), "* Intervals adjusted for");
  ASSERT_NE(note, texts.end());
  EXPECT_EQ(*(note + 1), "  variation in the factors");
  const auto predictions = std::find(texts.begin(), texts.end(), "** Predictions adjusted for");
  ASSERT_NE(predictions, texts.end());
  EXPECT_EQ(*(predictions + 1), "   variation in the factors");
}

TEST_F(LineGraphLegendTest, TooManyBarsForTheAverageLsd) {
  // Two categoric factors of 15 levels, every pair once: 225 prediction points.
  std::vector<std::vector<double>> rows;
  std::vector<double> ys;
  for (int a = 0; a < 15; ++a)
    for (int b = 0; b < 15; ++b) {
      rows.push_back({static_cast<double>(a), static_cast<double>(b)});
      // The main part a + 2b is exactly what the additive model can fit. The small remainder term,
      // from 0 to 0.4, leaves a residual, so there is an error to base intervals on.
      ys.push_back(a + 2.0 * b + ((a * 7 + b * 3) % 5) * 0.1);
    }
  Fit([&](DesignBuilder& b) { b.Categoric(2, 15).Rows(rows).ResponseValues(0, ys); }, "Intercept A B");
  const ScopedGraphPref lsd(OoGraphPrefs::kLSDDisplayType, OoValue(0));
  const ScopedGraphPref most(OoGraphPrefs::kMaxLSDPoints, OoValue(200));
  const auto graph = Make(kGraphInteraction, {0, 1});
  ASSERT_TRUE(graph);
  // Bars are counted over the shown levels and lines, 15 * 15 = 225. This exceeds the limit of 200
  // set above, so the legend carries the notice in place of an average LSD.
  EXPECT_EQ(graph->GetShownXLevels() * graph->GetShownLines(), 225);
  EXPECT_TRUE(HasLine(Legend(*graph), "Too many bars to display average LSD"));
}

TEST_F(LineGraphLegendTest, PairwiseComparisonsOfASelectedLevel) {
  FitThreeMeans();
  const ScopedGraphPref lsd(OoGraphPrefs::kLSDDisplayType, OoValue(0));
  const ScopedGraphPref points(OoGraphPrefs::kShowEndPointsFact, OoValue(1));
  const ScopedGraphPref pointsPoly(OoGraphPrefs::kShowEndPointsPoly, OoValue(1));
  const ScopedGraphPref ci(OoGraphPrefs::kDoLSDCIBands, OoValue(0));
  {
    // Limited to the inner block: pairwise intervals are tested with the average off, and after
    // the block the fixture's value of 1 applies to the second graph.
    const ScopedGraphPref average(OoGraphPrefs::kUseAverageLSD, OoValue(0));
    m_data->SetSelectedPoint(0);
    const auto graph = Make(kGraphOneFactor, {0});
    ASSERT_TRUE(graph);
    const std::shared_ptr<OoIntervalData>& intervals = graph->GetIntervalData();
    // A pairwise interval is one-sided: it starts at the prediction and goes one LSD towards the
    // reference. For A2 that is 10 down to 8.0021, which stays above the 6 of A1; for A3 it is 7
    // down to 5.0021, which passes 6.
    EXPECT_NEAR(intervals->GetInterval(0, 1, 0).low, 8.0021048, 1e-6);
    EXPECT_NEAR(intervals->GetInterval(0, 1, 0).high, 10.0, 1e-9);
    EXPECT_NEAR(intervals->GetInterval(0, 2, 0).low, 5.0021048, 1e-6);
    const std::vector<std::string> texts = Legend(*graph);
    const auto head = std::find(texts.begin(), texts.end(), "Pairwise comparisons for A1");
    ASSERT_NE(head, texts.end());
    // The interval column shows the end nearer to the reference. A2 is listed as different and A3
    // as not, and the heading and blank lines are compared too, since the legend is one fixed
    // block.
    const std::vector<std::string> expected = {
        "Pairwise comparisons for A1",
        "     Point = (Prediction, Interval)",
        "",
        "  Significantly different:",
        "     A2 = (" + Format(*graph, 10.0) + ", " + Format(*graph, 8.0021048) + ")",
        "",
        "  Not significantly different:",
        "     A3 = (" + Format(*graph, 7.0) + ", " + Format(*graph, 5.0021048) + ")",
    };
    ASSERT_LE(static_cast<std::size_t>(head - texts.begin()) + expected.size(), texts.size());
    EXPECT_EQ(std::vector<std::string>(head, head + static_cast<long>(expected.size())), expected);
  }
  m_data->SetSelectedPoint(0);
  const auto graph = Make(kGraphOneFactor, {0});
  // The same selected point now gives the average LSD, centred on the mean: 6 - 0.9989 to 6 +
  // 0.9989. Half an LSD on each side means that two bars overlap when their means differ by less
  // than one LSD.
  const OoFloatRange average = graph->GetIntervalData()->GetInterval(0, 0, 0);
  EXPECT_NEAR(average.low, 5.0010524, 1e-6);
  EXPECT_NEAR(average.high, 6.9989476, 1e-6);
  EXPECT_TRUE(
      HasLine(Legend(*graph), "Average LSD = (" + Format(*graph, 5.0010524) + ", " + Format(*graph, 6.9989476) + ")"));
}

TEST_F(LineGraphLegendTest, AClickOnEmptyPlotClearsASelectedPoint) {
  FitLine();
  auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  // A place in the plot where nothing is drawn.
  const OoRect plot = graph->GetPlotArea();
  // A negative x means not found yet, and both loops end as soon as a place is set. The scan steps
  // through the plot by 100 units and asks the graph itself what lies under each place.
  OoPoint empty{-1, -1};
  for (int y = plot.top + 50; y < plot.bottom && empty.x < 0; y += 100)
    for (int x = plot.left + 50; x < plot.right && empty.x < 0; x += 100)
      if (!graph->GraphicAtPoint(EventAt(kMouseHover, {x, y}), false)) empty = OoPoint{x, y};
  ASSERT_GE(empty.x, 0);
  ClickLog none;
  graph->AddListener(&none);
  // Without a selection there is nothing to clear: the press is handled, but nobody is told.
  EXPECT_TRUE(graph->OnMouseEvent(EventAt(kMouseLeftPress, empty)));
  EXPECT_TRUE(none.ids.empty());
  graph->RemoveListener(&none);

  m_data->SetSelectedPoint(0);
  graph = Make(kGraphOneFactor, {0});
  ClickLog log;
  graph->AddListener(&log);
  EXPECT_TRUE(graph->OnMouseEvent(EventAt(kMouseLeftPress, empty)));
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgPointClicked});
  // The index -1 says that no point is selected. The same empty place is used for both graphs, so
  // only the selection accounts for the difference.
  EXPECT_EQ(log.indices, std::vector<int>{-1});
  graph->RemoveListener(&log);
}

TEST_F(LineGraphLegendTest, TheContextMenuAndHighlightingADesignPoint) {
  FitLine();
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  // The design point at x = -0.5 (y = 4.6), the second design point.
  const int first = graph->GetPredictionPointCount();
  const OoPoint at{graph->GetXScale()->ValueToPosition(-0.5, true), graph->GetYScale()->ValueToPosition(4.6, true)};
  ASSERT_EQ(graph->GetPointX()[static_cast<std::size_t>(first + 1)], -0.5);

  std::vector<std::string> plain;
  std::vector<int> plainIds;
  // Builds the menu for a corner of the plot with no design point under it, as the basis for
  // comparison. The first four entries are checked by name because the point item is inserted
  // right after them.
  graph->BuildContextMenu(plain, plainIds, {graph->GetPlotArea().left + 40, graph->GetPlotArea().top + 40});
  ASSERT_GE(plain.size(), 4U);
  EXPECT_EQ(
      std::vector<std::string>(plain.begin(), plain.begin() + 4),
      (std::vector<std::string>{"Graph preferences...", "Copy", "Export Graph to Word", "Export Graph to Powerpoint"}));
  // Over the point: the base items, "Highlight Point", then the reference-line items.
  MenuHook hook;
  hook.answer = kCommandHighlightPoints;
  GraphUiHook* previous = SetGraphUiHook(&hook);
  graphtest::MessageLog log;
  graph->AddListener(&log);
  // The right press opens the menu at the point, the hook answers with the highlight command, and
  // the graph carries it out on the run under the mouse, all within this one call.
  OoMouseEvent right = EventAt(kMouseRightPress, at);
  EXPECT_TRUE(graph->OnMouseEvent(right));
  std::vector<std::string> expected(plain.begin(), plain.begin() + 4);
  expected.emplace_back("Highlight Point");
  expected.insert(expected.end(), plain.begin() + 4, plain.end());
  EXPECT_EQ(hook.texts, expected);
  const OoDesign& design = m_document->GetDesign();
  const int run = 1;
  EXPECT_TRUE(design.IsRunHighlighted(run, -1));
  // Highlighting must reach the single run that was hit. The other four are checked as well, since
  // a command without a target could mark them all.
  for (int r = 0; r < design.GetRunCount(); ++r) {
    if (r != run) {
      EXPECT_FALSE(design.IsRunHighlighted(r, -1)) << r;
    }
  }
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});

  // Rebuilt, the point offers "Clear Point", which undoes it.
  graph->RemoveListener(&log);
  const auto again = Make(kGraphOneFactor, {0});
  again->AddListener(&log);
  hook.answer = kCommandClearPoints;
  EXPECT_TRUE(again->OnMouseEvent(right));
  EXPECT_TRUE(HasLine(hook.texts, "Clear Point"));
  EXPECT_FALSE(design.IsRunHighlighted(run, -1));
  // The log has been carried over from the first graph, so the two entries are one message for the
  // highlight and one for the clear.
  EXPECT_EQ(log.ids, (std::vector<int>{kGraphMsgViewChanged, kGraphMsgViewChanged}));
  again->RemoveListener(&log);
  SetGraphUiHook(previous);
}

TEST_F(LineGraphLegendTest, ValuesUnderTheCurveAndAnLsdBar) {
  FitLine();
  const ScopedGraphPref lsd(OoGraphPrefs::kLSDDisplayType, OoValue(0));
  const ScopedGraphPref points(OoGraphPrefs::kShowEndPointsPoly, OoValue(1));
  const auto graph = Make(kGraphOneFactor, {0});
  ASSERT_TRUE(graph);
  const auto curves = Curves(*graph);
  ASSERT_EQ(curves.size(), 1U);
  const int x = graph->GetXScale()->ValueToPosition(0.5, true);
  // The height is taken from the drawn polyline and not from the model, so the place lies on the
  // line after rounding and the hit test finds the curve.
  const OoPoint onCurve{x, curves[0]->InterpolateY(x)};
  ASSERT_EQ(graph->GraphicAtPoint(EventAt(kMouseHover, onCurve), false), curves[0]);
  const OoLineSeries series = graph->DeviceToData(onCurve);
  ASSERT_EQ(series.responseValues.size(), 1U);
  // One logical unit of y, twice for the rounding of x and of the vertices.
  const TScale& y = *graph->GetYScale();
  // Measures how much response one logical unit is worth at this height, which ties the tolerance
  // to the scale in use.
  const double unit = std::fabs(y.PositionToValue(onCurve.y) - y.PositionToValue(onCurve.y + 1));
  EXPECT_NEAR(series.responseValues[0], 6.56, 2 * unit);
  ASSERT_EQ(series.factorValues.size(), 1U);
  EXPECT_NEAR(series.factorValues[0], 0.5, 0.002);

  // Near the top of the bar at x = 1: its high end, 8.381459 (see above).
  const auto beams = GraphicsOf<OoIBeam>(*graph);
  ASSERT_EQ(beams.size(), 2U);
  // Three units below the top of the beam, near enough for its upper end to be the one reported.
  const OoPoint top{beams[1]->GetX(), beams[1]->GetTopY() + 3};
  ASSERT_EQ(graph->GraphicAtPoint(EventAt(kMouseHover, top), false), beams[1]);
  const OoLineSeries bar = graph->DeviceToData(top);
  // Over a bar the response is the exact end of the interval, not the value at the mouse, hence
  // the narrow 1e-6. The factor value still comes from the position and is only as fine as the
  // axis.
  EXPECT_NEAR(bar.responseValues[0], 8.381459, 1e-6);
  EXPECT_NEAR(bar.factorValues[0], 1.0, 0.002);
}

TEST_F(LineGraphLegendTest, TheSecondAxisRowOfAMixAndOfABand) {
  // Three components, C held at 0.2: the graph of A and B.
  OoDesign design;
  DesignBuilder(design)
      .Mixture(3)
      .Responses(1)
      .Rows({{0.3, 0.5, 0.2}, {0.6, 0.2, 0.2}, {0.1, 0.7, 0.2}, {0.4, 0.4, 0.2}})
      .ResponseValues(0, {11, 14, 9, 12})
      .Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetResponse(design.GetResponseId(0));
  data->SetResponseKind(kShowPrediction);
  OoFactorSettings& s = data->GetFactorSettings();
  s.ClearAxes(0);
  s.SetAxisFactor(0, 0);
  s.SetAxisFactor(1, 1);
  // Holding C at 0.2 leaves 0.8 for A and B together, the amount from which the second component
  // is worked out along the axis.
  s.levels[2] = 0.2;
  data->SetGraphMethod(kGraphTwoFactorMix);
  const BlendLine blend;
  std::unique_ptr<OoResponseLineGraph> mix(CreateTwoComponentMixGraph(&m_holder, &blend, data, m_lines));
  ASSERT_TRUE(mix);
  // The axis shows the components as they are stored (this design's
  // component filters show every value as 0).
  const std::shared_ptr<TScale>& axis = mix->GetXScale();
  // The range is read before the filter is exchanged and set again after it, so the axis covers
  // the same span under the new filter.
  OoFloatRange range = axis->GetRange();
  axis->SetFilter(MakeFormatFilter());
  axis->SetRange(range);
  // The design point at A = 0.3: B is what A and C leave, 1 - 0.2 - 0.3.
  const OoFloatArray& xs = mix->GetPointX();
  // The search begins behind the prediction points, so an end of the line cannot be taken for the
  // run with A = 0.3.
  const auto found = std::find(xs.begin() + mix->GetPredictionPointCount(), xs.end(), 0.3);
  ASSERT_NE(found, xs.end());
  const OoRect box = mix->GetPointGroup()->GetPointBox(static_cast<int>(found - xs.begin()));
  // Aims at the middle of the point's box, and the hit test confirms that the point group answers
  // there. The rows that follow then come from the run itself.
  const OoMouseEvent over = EventAt(kMouseHover, {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  ASSERT_EQ(mix->GraphicAtPoint(over, false), mix->GetPointGroup());
  auto record = MakeSharedFlagInfo();
  std::vector<OoFlagRowKey> rows;
  mix->GetPointInfoRows(s.levels, record, over, rows);
  // Rows of kind 12 are the axis factors, index 0 for the x axis and 1 for the second. Over a run
  // they are accurate to 1e-12, while a free place on the axis is good to one logical unit.
  EXPECT_NEAR(RowValue(*record, 12, 0), 0.3, 1e-12);
  EXPECT_NEAR(RowValue(*record, 12, 1), 0.5, 1e-12);
  // Without a point, at x = 0.3 of the axis: the same complement.
  const int x = axis->ValueToPosition(0.3, true);
  auto plain = MakeSharedFlagInfo();
  mix->GetPointInfoRows(s.levels, plain, EventAt(kMouseHover, {x, mix->GetPlotArea().top + 60}), rows);
  const double unit = std::fabs(axis->PositionToValue(x + 1) - axis->PositionToValue(x));
  EXPECT_NEAR(RowValue(*plain, 12, 1), 0.5, unit);
  EXPECT_EQ(record->FindRow(OoFlagRowKey{12, 1})->label, "X2");

  // A numeric x factor and a categoric line factor of three levels.
  Fit(
      [](DesignBuilder& b) {
        b.Numeric(1)
            .Categoric(1, 3)
            .Rows({{-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 2}, {0, 2}, {1, 2}, {0, 1}})
            .ResponseValues(0, {2, 3, 4.5, 6, 9, 12, 20, 14, 8, 8.5});
      },
      "Intercept A B AB");
  const auto graph = Make(kGraphInteraction, {0, 1});
  ASSERT_TRUE(graph);
  std::shared_ptr<TPolyLine> band;
  // The polylines that are not curves include the band edges of all three lines. Colour 2 picks
  // those of the third level, and the loop keeps the last match.
  for (const auto& line : GraphicsOf<TPolyLine>(*graph))
    if (!line->IsResponseCurve() && line->GetColor() == GetGraphColor(2, true)) band = line;
  ASSERT_TRUE(band);
  const OoPoint on = band->GetPoints()[band->GetPoints().size() / 4];
  ASSERT_EQ(graph->GraphicAtPoint(EventAt(kMouseHover, on), false), band);
  auto bandRecord = MakeSharedFlagInfo();
  rows.clear();
  graph->GetPointInfoRows(m_data->GetFactorSettings().levels, bandRecord, EventAt(kMouseHover, on), rows);
  // The band belongs to the third line, so the row of the categoric factor shows level index 2 and
  // not the level held in the settings. The key list shows that the two axis rows are the only
  // ones added.
  EXPECT_EQ(RowValue(*bandRecord, 12, 1), 2.0);
  EXPECT_EQ(rows, (std::vector<OoFlagRowKey>{{12, 0}, {12, 1}}));
}

TEST_F(LineGraphLegendTest, TheAxesSheetsOfCommand3003) {
  FitLine();
  SheetHook hook;
  GraphUiHook* previous = SetGraphUiHook(&hook);
  auto graph = Make(kGraphOneFactor, {0});
  graphtest::MessageLog log;
  graph->AddListener(&log);
  // Read before the sheet opens, to show that a cancelled sheet leaves the axis title alone.
  const std::string x = m_data->GetText(kTextXAxis);
  EXPECT_TRUE(graph->OnCommand(kCommandGraphPreferences));
  EXPECT_EQ(hook.calls, 1);
  EXPECT_EQ(hook.titles.size(), 2U);
  EXPECT_FALSE(hook.hadLines);
  EXPECT_TRUE(log.ids.empty());
  EXPECT_EQ(m_data->GetText(kTextXAxis), x);

  hook.accept = true;
  // Index 0 is the response axis and index 1 the x axis. The texts and both ranges are changed in
  // one go, and a single message must cover them all.
  hook.edit = [](std::vector<OoAxisSettings>& axes, OoInterLineChoices*) {
    axes[0].label = "Yield";
    axes[1].label = "Temperature";
    axes[0].range = OoFloatRange(2.0, 9.0);
    axes[1].range = OoFloatRange(-0.5, 0.5);
  };
  EXPECT_TRUE(graph->OnCommand(kCommandGraphPreferences));
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  EXPECT_EQ(m_data->GetText(kTextYAxis), "Yield");
  EXPECT_EQ(m_data->GetText(kTextXAxis), "Temperature");
  OoAxisSettings record;
  m_data->GetAxisSettings(record, 0);
  EXPECT_EQ(record.range.low, -0.5);
  EXPECT_EQ(record.range.high, 0.5);
  OoAxisSettings response;
  // The stored response range has to win over the data range that is passed in: 2 to 9 comes back
  // although the points span less.
  m_data->GetResponseAxisSettings(response, graph->GetYDataRange(), m_data->GetResponseAxisIndex());
  EXPECT_EQ(response.range.low, 2.0);
  EXPECT_EQ(response.range.high, 9.0);
  graph->RemoveListener(&log);

  // A categoric x factor: the "X Axis Lines" of its levels.
  FitThreeMeans();
  graph = Make(kGraphOneFactor, {0});
  log.ids.clear();
  graph->AddListener(&log);
  hook.edit = [](std::vector<OoAxisSettings>&, OoInterLineChoices* lines) {
    // The pointer is checked before it is used. A failed ASSERT leaves just this lambda, and the
    // checks after the command still run.
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->xNames.empty(), false);
    lines->xLevels[2] = false;
  };
  EXPECT_TRUE(graph->OnCommand(kCommandGraphPreferences));
  EXPECT_TRUE(hook.hadLines);
  EXPECT_EQ(hook.lineTitle, "X Axis Lines");
  // A categoric x axis has no range to edit, so the response axis is the one sheet, and the levels
  // are offered as lines instead. Hiding level 2 must leave level 1 shown.
  EXPECT_EQ(hook.titles.size(), 1U);
  EXPECT_FALSE(m_data->GetLevelShownMasks()[0][2]);
  EXPECT_TRUE(m_data->GetLevelShownMasks()[0][1]);
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  graph->RemoveListener(&log);

  // The simple sample: the response axis alone.
  const auto sample = Make(kGraphSimpleSample, {});
  ASSERT_TRUE(sample);
  // The edit from the previous part expects line choices, which a simple sample does not offer, so
  // it is removed before the sheet opens again.
  hook.edit = {};
  EXPECT_TRUE(sample->OnCommand(kCommandGraphPreferences));
  EXPECT_EQ(hook.titles.size(), 1U);
  EXPECT_FALSE(hook.hadLines);
  SetGraphUiHook(previous);
}

}  // namespace

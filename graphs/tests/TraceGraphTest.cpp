// The mixture trace graph: the curves of a linear blend along the Cox,
// Piepel and orthogonal directions, the number of points of a trace, the
// request's refusals in their order, the help topics, and the graph made
// through the model graph table and drawn.
#include "graphs/line/TraceGraph.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/TPolyLine.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/FindTraceEndPoints.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/base/VirtualGraphHolder.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// y = 10 x1 + 20 x2 + 30 x3 in the point's own units (the terms a point has:
// a two-component fixture evaluates it too).
class BlendFn : public OoFn {
 public:
  std::string GetName() const override { return "blend"; }
  double Evaluate(const OoFloatArray& p) const override {
    double y = 0.0;
    for (std::size_t k = 0; k < p.size() && k < 3; ++k) y += 10.0 * static_cast<double>(k + 1) * p[k];
    return y;
  }
  OoFn* Clone() const override { return new BlendFn(*this); }
};

class ScopedScaleMode {
 public:
  explicit ScopedScaleMode(int mode) : m_saved(GetResponseScaleMode()) { SetResponseScaleMode(mode); }
  ~ScopedScaleMode() { SetResponseScaleMode(m_saved); }

 private:
  int m_saved;
};

// Mixture components over the ranges (total 1), each bound in the
// constraint list, and the reference blend given in real proportions.
struct TraceFixture {
  TraceFixture(const std::vector<std::pair<double, double>>& ranges, const std::vector<double>& reference, int choice) {
    testsupport::DesignBuilder(design).Study(kStudyMixture).Components(ranges).MixtureTotal(1.0).Responses(1).Build();
    std::vector<OoConstraint> bounds;
    for (std::size_t j = 0; j < ranges.size(); ++j) {
      OoConstraint low;
      low.SetCoefficient(j, 1.0);
      low.SetAtLeast(ranges[j].first);
      bounds.push_back(low);
      OoConstraint high;
      high.SetCoefficient(j, 1.0);
      high.SetAtMost(ranges[j].second);
      bounds.push_back(high);
    }
    design.SetConstraints(bounds);
    // The linear mixture model: every component gets its curve drawn.
    design.GetResponse(0)->SetModel(OoUserModel(ranges.size() == 2 ? "A B" : "A B C"));
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(kGraphTrace);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    data->GetOptions().viewOptionR = choice;
    OoFactorSettings& settings = data->GetFactorSettings();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      settings.SetAxisFactor(static_cast<int>(i), -1);
      const OoFactorInfo& f = *design.GetFactor(static_cast<int>(i));
      settings.SetFactorLevel(i, f.ConvertUnits(reference[i], kCodingReal, f.GetDefaultCoding()));
    }
  }
  TraceRequest Request() {
    TraceRequest request;
    PrepareTraceData(request, design, *data, &fn);
    return request;
  }
  PolyLineCurveSet Curves(const TraceRequest& request) {
    PolyLineCurveSet curves;
    BuildTraceCurves(curves, request, design, *data, &fn);
    return curves;
  }
  std::unique_ptr<OoGraph> Make() {
    const TraceRequest request = Request();
    return std::unique_ptr<OoGraph>(CreateTraceGraph(&holder, Curves(request), data, request, lines));
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  OoRefLineInfo lines;
  BlendFn fn;
};

const std::vector<std::pair<double, double>> kSimplex = {{0, 1}, {0, 1}, {0, 1}};

std::vector<const TPolyLine*> CurveLines(const OoGraph& graph) {
  std::vector<const TPolyLine*> out;
  for (const auto& g : graph.GetGraphics()) {
    const auto* line = dynamic_cast<const TPolyLine*>(g.get());
    if (line && line->IsFactorCurve()) out.push_back(line);
  }
  return out;
}

fs::path PicturePath(const testsupport::TempConfigFolder& folder, const std::string& name) {
  if (const char* kept = std::getenv("VQ10_TEST_PNG_DIR")) return fs::path(kept) / name;
  return fs::path(folder.Root().string()) / name;
}

}  // namespace

// Reference (0.2, 0.3, 0.5) on the whole simplex (total 1, so pseudo units
// are proportions), y = 10 x1 + 20 x2 + 30 x3 = 23 at the reference.
// Cox: x1 moves by s, x2 and x3 by -s * 0.3 / 0.8 and -s * 0.5 / 0.8;
// x1 reaches 0 at s = -0.2, x2 and x3 reach 0 together at s = 0.8, and
// y = 23 + s (10 - 7.5 - 18.75) = 23 - 16.25 s. Piepel in these pseudo
// units is the same line. Orthogonal: x2 and x3 move by -s / 2 each; x2
// reaches 0 at s = 0.6, and y = 23 + s (10 - 10 - 15) = 23 - 15 s.
TEST(TraceCurves, TheLinearBlendAlongEachDirection) {
  const struct {
    int choice;
    int kind;
    const char* title;
    double low;
    double high;
    double slope;
  } cases[] = {
      {105, kTraceCox, "Trace (Cox)", -0.2, 0.8, -16.25},
      {106, kTracePiepel, "Trace (Piepel)", -0.2, 0.8, -16.25},
      {107, kTraceOrthogonal, "Trace (Orthogonal)", -0.2, 0.6, -15.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    TraceFixture f(kSimplex, {0.2, 0.3, 0.5}, c.choice);
    const TraceRequest request = f.Request();
    EXPECT_EQ(request.traceKind, c.kind);
    ASSERT_EQ(request.includedComponents.size(), 3u);
    const PolyLineCurveSet curves = f.Curves(request);
    EXPECT_EQ(curves.title, c.title);
    EXPECT_EQ(curves.kindName, c.title);
    ASSERT_EQ(curves.deviations.size(), 3u);
    ASSERT_EQ(curves.letters.size(), 3u);
    EXPECT_EQ(curves.letters[0], "A");
    const OoFloatArray& x = curves.deviations[0];
    const OoFloatArray& y = curves.responses[0];
    ASSERT_GE(x.size(), 21u);
    EXPECT_NEAR(x[0], c.low, 1e-9);
    EXPECT_NEAR(x[x.size() - 1], c.high, 1e-9);
    for (std::size_t k = 0; k < x.size(); ++k) {
      EXPECT_NEAR(y[k], 23.0 + c.slope * x[k], 1e-9) << "point " << k;
      if (k > 0) {
        EXPECT_GT(x[k], x[k - 1]) << "point " << k;
      }
    }
  }
}

// Cox traces of x1 at reference (0.3, 0.3, 0.4), where only x1's bounds are
// reached: L = 0.3 - low and M = high - 0.3.
//   0.25 .. 0.35: L = M = 0.05, n = max(trunc(10.1), 20) = 20, P = H = 10, 21 points.
//   0.175 .. 0.675: L = 0.125, M = 0.375, N = 0.5, n = trunc(50.5) = 50,
//   P = trunc(12.5) = 12, H = trunc(37.5) = 37; P + H = n - 1, so H = 38: 51 points.
TEST(TraceCurves, ThePointCountOfATrace) {
  const struct {
    double low;
    double high;
    std::size_t points;
    std::size_t referenceIndex;
  } cases[] = {{0.25, 0.35, 21, 10}, {0.175, 0.675, 51, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    TraceFixture f({{c.low, c.high}, {0, 1}, {0, 1}}, {0.3, 0.3, 0.4}, 105);
    const PolyLineCurveSet curves = f.Curves(f.Request());
    ASSERT_FALSE(curves.deviations.empty());
    EXPECT_EQ(curves.deviations[0].size(), c.points);
    EXPECT_EQ(curves.responses[0].size(), c.points);
    EXPECT_NEAR(curves.deviations[0][c.referenceIndex], 0.0, 1e-12);
  }
}

// A component that can only grow starts its curve at the reference blend.
TEST(TraceCurves, AComponentAtItsLowerBoundStartsAtTheReference) {
  TraceFixture f(kSimplex, {0.0, 0.4, 0.6}, 105);
  const PolyLineCurveSet curves = f.Curves(f.Request());
  ASSERT_EQ(curves.deviations.size(), 3u);
  EXPECT_DOUBLE_EQ(curves.deviations[0][0], 0.0);
  // At s the Cox blend is (s, 0.4 (1 - s), 0.6 (1 - s)): x1 reaches 1 with
  // x2 and x3 at 0, and y = 10 s + 26 (1 - s) is 10 there.
  const OoFloatArray& x = curves.deviations[0];
  EXPECT_NEAR(x[x.size() - 1], 1.0, 1e-9);
  EXPECT_NEAR(curves.responses[0][x.size() - 1], 10.0, 1e-9);
}

// Components the factor settings leave out get no curve.
TEST(TraceCurves, AnExcludedComponentHasNoCurve) {
  TraceFixture f(kSimplex, {0.2, 0.3, 0.5}, 105);
  f.data->GetFactorSettings().SetHeldConstant(1, true);
  const TraceRequest request = f.Request();
  EXPECT_TRUE(request.includedComponents[0]);
  EXPECT_FALSE(request.includedComponents[1]);
  const PolyLineCurveSet curves = f.Curves(request);
  ASSERT_EQ(curves.letters.size(), 2u);
  EXPECT_EQ(curves.letters[0], "A");
  EXPECT_EQ(curves.letters[1], "C");
  // x2 free but left out lies on the segment between the ends: every point
  // of A's trace is a blend that adds up, so y stays on the same line.
  const OoFloatArray& x = curves.deviations[0];
  for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(curves.responses[0][k], 23.0 - 16.25 * x[k], 1e-9);
}

// y = 10 A + 20 B + 30 C + 40 D.
class FourBlendFn : public OoFn {
 public:
  std::string GetName() const override { return "four"; }
  double Evaluate(const OoFloatArray& p) const override {
    double y = 0.0;
    for (std::size_t k = 0; k < p.size() && k < 4; ++k) y += 10.0 * static_cast<double>(k + 1) * p[k];
    return y;
  }
  OoFn* Clone() const override { return new FourBlendFn(*this); }
};

// Two mixtures of two components each, A + B = 1 and C + D = 1, every
// component between 0 and 1, reference (0.3, 0.7, 0.6, 0.4): each group is
// traced on its own, the other group held at the reference. A's Cox trace
// moves B alone: A from 0 to 1, y = 10 (0.3 + s) + 20 (0.7 - s) + 18 + 16 =
// 51 - 10 s; B's is 51 + 10 s from -0.7 to 0.3; C moves D alone: from -0.6
// to 0.4, y = 51 + (30 - 40) s; D from -0.4 to 0.6, 51 + 10 s. Traced as one
// mixture A's change would be shared by B, C and D. Each trace is one unit
// long: n = 101, P = trunc(101 L), H = trunc(101 M), raised by one when
// P + H = 100: 102 points.
TEST(TraceCurves, TwoMixtureGroupsAreTracedApart) {
  TraceFixture f({{0, 1}, {0, 1}, {0, 1}, {0, 1}}, {0.3, 0.7, 0.6, 0.4}, 105);
  OoMixtureGroup first;
  first.components = {0, 1};
  first.coefficients = {1.0, 1.0};
  first.total = 1.0;
  OoMixtureGroup second;
  second.components = {2, 3};
  second.coefficients = {1.0, 1.0};
  second.total = 1.0;
  f.design.SetMixtureGroups({first, second});
  ASSERT_TRUE(f.design.HasMixtureGroups());
  FourBlendFn fn;
  TraceRequest request;
  PrepareTraceData(request, f.design, *f.data, &fn);
  PolyLineCurveSet curves;
  BuildTraceCurves(curves, request, f.design, *f.data, &fn);
  ASSERT_EQ(curves.letters.size(), 4u);
  const struct {
    const char* letter;
    double low;
    double high;
    double slope;
    std::size_t points;
  } cases[] = {
      {"A", -0.3, 0.7, -10.0, 102},
      {"B", -0.7, 0.3, 10.0, 102},
      {"C", -0.6, 0.4, -10.0, 102},
      {"D", -0.4, 0.6, 10.0, 102},
  };
  for (std::size_t c = 0; c < 4; ++c) {
    SCOPED_TRACE(cases[c].letter);
    EXPECT_EQ(curves.letters[c], cases[c].letter);
    const OoFloatArray& x = curves.deviations[c];
    const OoFloatArray& y = curves.responses[c];
    ASSERT_EQ(x.size(), cases[c].points);
    EXPECT_NEAR(x[0], cases[c].low, 1e-9);
    EXPECT_NEAR(x[x.size() - 1], cases[c].high, 1e-9);
    for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(y[k], 51.0 + cases[c].slope * x[k], 1e-9) << k;
  }
}

TEST(TraceGraphRequest, TheRefusalsInTheirOrder) {
  {
    OoDesign design;
    testsupport::DesignBuilder(design).Numeric(3).Responses(1).Build();
    auto data = std::make_shared<OoModelGraphData>(&design);
    graphtest::TestHolder holder;
    OoRefLineInfo lines;
    TraceRequest request;
    PrepareTraceData(request, design, *data, nullptr);
    PolyLineCurveSet curves;
    BuildTraceCurves(curves, request, design, *data, nullptr);
    try {
      delete CreateTraceGraph(&holder, curves, data, request, lines);
      ADD_FAILURE() << "no error";
    } catch (const vqx::GraphError& error) {
      EXPECT_STREQ(error.what(), "No mixture components present.");
    }
  }
  const auto refused = [](TraceFixture& f, const char* text) {
    try {
      f.Make();
      ADD_FAILURE() << "no error: " << text;
    } catch (const vqx::GraphError& error) {
      EXPECT_STREQ(error.what(), text);
    }
  };
  {
    TraceFixture f({{0, 1}, {0, 1}}, {0.5, 0.5}, 105);
    refused(f, "Only two components in design. Switch to a Contour graph.");
  }
  {
    TraceFixture f(kSimplex, {0.2, 0.3, 0.5}, 105);
    f.data->GetFactorSettings().SetAxisFactor(0, 0);
    refused(f, "Can't make Trace graph with an axis selected.");
  }
  {
    // Every component at a bound on both sides: no room anywhere.
    TraceFixture f({{0.2, 0.2}, {0.3, 0.3}, {0.5, 0.5}}, {0.2, 0.3, 0.5}, 105);
    refused(f, "Change the Reference Point or switch to a Contour graph.");
  }
  {
    // x1 holds the whole free total: the Cox direction cannot be formed.
    TraceFixture f(kSimplex, {1.0, 0.0, 0.0}, 105);
    refused(f, "Change the Reference Point or switch to a Contour graph.");
  }
  {
    TraceFixture f(kSimplex, {0.2, 0.3, 0.5}, 105);
    TraceRequest request = f.Request();
    PolyLineCurveSet curves = f.Curves(request);
    curves.responses[1].assign(curves.responses[1].size(), kMissingValue);
    BlendFn logged;
    logged.outputTransform.kind = kTransformNaturalLog;
    request.responseFunction = &logged;
    ScopedScaleMode original(1);
    try {
      delete CreateTraceGraph(&f.holder, curves, f.data, request, f.lines);
      ADD_FAILURE() << "no error";
    } catch (const vqx::GraphError& error) {
      EXPECT_STREQ(error.what(), "Can't create graph in Original scale. Please select Transformed scale.");
    }
  }
}

TEST(TraceGraph, NameHelpTopicsAndReferencePoint) {
  TraceFixture f(kSimplex, {0.2, 0.3, 0.5}, 107);
  const auto graph = f.Make();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetName(), "Trace");
  auto* trace = dynamic_cast<TraceGraph*>(graph.get());
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(trace->GetPolyLineKind(), 2);
  EXPECT_EQ(trace->GetCurves().traceKind, kTraceOrthogonal);
  ASSERT_EQ(trace->GetCurves().referencePoint.size(), 3u);
  EXPECT_NEAR(trace->GetCurves().referencePoint[1], 0.3, 1e-12);
  EXPECT_TRUE(trace->ShowsReferencePoint());
  EXPECT_TRUE(trace->OffersReferencePoint());
  const struct {
    int kind;
    int id;
  } cases[] = {{kShowPrediction, 10801}, {kShowStdError, 10818}, {kShowPoe, 10832}, {kShowDesirability, 10801}};
  for (const auto& c : cases) {
    f.data->SetResponseKind(c.kind);
    EXPECT_EQ(graph->GetHelpId(), c.id) << c.kind;
  }
}

// Made by the model graph table: an infeasible blend is refused before any
// curve is built; a feasible one gives three curves, drawn into a picture.
TEST(TraceGraph, MadeByTheModelGraphTableAndDrawn) {
  InstallTraceGraph();
  TraceFixture f(kSimplex, {0.2, 0.3, 0.5}, 105);
  VirtualGraphHolder holder;
  OoRefLineInfo lines;
  std::unique_ptr<OoGraph> graph(CreateModelGraph(kGraphTrace, &holder, &f.fn, f.data, lines).graph);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetName(), "Trace");
  const auto curves = CurveLines(*graph);
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_EQ(f.data->GetText(kTextXAxis).find("Deviation from Reference Blend"), 0u) << f.data->GetText(kTextXAxis);

  testsupport::TempConfigFolder folder{"vq10-trace-png"};
  const fs::path png = PicturePath(folder, "trace.png");
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(png.string()));
    graph->DrawGraph(dc);
  }
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 1000u);

  // A blend that does not add up is no reference point.
  OoFactorSettings& settings = f.data->GetFactorSettings();
  settings.SetFactorLevel(0, 0.9);
  try {
    delete CreateModelGraph(kGraphTrace, &holder, &f.fn, f.data, lines).graph;
    ADD_FAILURE() << "no error";
  } catch (const vqx::GraphError& error) {
    EXPECT_STREQ(error.what(), "Mix components do not add to 100%. Please adjust reference point.");
  }
  SetPreparedGraphBuilder(kGraphTrace, {}, {});
}

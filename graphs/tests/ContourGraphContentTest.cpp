// The contour graph's content build: the grid size by resolution and while
// panning, the shading decision, titles by axes kind, help topics, the
// background with and without a feasible outline, the design points of the
// slice and the stored flags, the triangle frame and the failure of a grid.
// Numbers are worked by hand beside each value.
#include "design/object/OoDesign.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TFlag.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TPolyLine.h"
#include "factors/factor/FactorCodings.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/ShadeGrid.h"
#include "graphs/contour/TOverlayRegion.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/tests/GraphTestSupport.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "factors/filters/OoFormatFilter.h"
#include "drawing/scales/OoAxisSettings.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;
using testsupport::ScopedMathFlag;

// 52 + 10 A^2 + 10 B^2.
class BowlFn : public OoFn {
 public:
  std::string GetName() const override { return "bowl"; }
  // Reads the first two coordinates and ignores the rest, so a point must hold at least two. The
  // value grows with the squared distance from the centre: 52 at (0, 0), 57 at (0.5, 0.5) and 72
  // at the corners of -1..1, the numbers that the level and band tests rely on.
  double Evaluate(const OoFloatArray& p) const override { return 52.0 + 10.0 * p[0] * p[0] + 10.0 * p[1] * p[1]; }
  OoFn* Clone() const override { return new BowlFn(*this); }
};

// Fails at every point.
class FailingFn : public OoFn {
 public:
  std::string GetName() const override { return "failing"; }
  // The message is part of the contract with the failure test at the end, which compares it word
  // for word. Change both together.
  double Evaluate(const OoFloatArray&) const override { throw std::runtime_error("No prediction here."); }
  OoFn* Clone() const override { return new FailingFn(*this); }
};

// Sets the mixture display coding for one scope. What the setter returns is kept and written back
// by the destructor, so the coding is also put back when a failed ASSERT leaves the test early.
// Declare it before the fixture, so that the whole set-up and build run under the chosen coding.
class ScopedMixtureCoding {
 public:
  explicit ScopedMixtureCoding(int coding) : m_saved(SetMixtureDisplayCoding(coding)) {}
  ~ScopedMixtureCoding() { SetMixtureDisplayCoding(m_saved); }

 private:
  int m_saved;
};

// The design, its graph data and the holder that a graph is built on, kept together for one test.
// The data and the graphs are given raw pointers into this object, and fn points at its own bowl
// member, so a fixture has to stay at one address and outlive its graphs. That is why the helpers
// below hand it out by unique_ptr.
struct Fixture {
  // The design is finished by Build before the graph data is attached to it. The axes list gives
  // factor indexes by slot: {0, 1, 2} puts factor 2 in slot 2. The callback is used during
  // construction and not stored, so it may capture the caller's locals by reference.
  explicit Fixture(const std::function<void(testsupport::DesignBuilder&)>& make, std::vector<int> axes) {
    testsupport::DesignBuilder builder(design);
    make(builder);
    builder.Build();
    data = std::make_shared<OoModelGraphData>(&design);
    // A design without responses has no id to ask for at index 0, so -1 stands for no response.
    // The help tests use the same value.
    data->SetResponse(design.GetResponseCount() > 0 ? design.GetResponseId(0) : -1);
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    for (std::size_t slot = 0; slot < axes.size(); ++slot) s.SetAxisFactor(static_cast<int>(slot), axes[slot]);
  }
  // The constructor already builds the content: tests read the grid and the graphics straight
  // after this call, and an exception from the prediction function comes out of it. The method is
  // therefore set first, and a test must put preferences, constraints, flags and levels in place
  // before calling, or call BuildContent again afterwards.
  std::unique_ptr<ContourGraph> Make(int method = kGraphContour) {
    data->SetGraphMethod(method);
    return std::make_unique<ContourGraph>(&holder, fn, data);
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  BowlFn bowl;
  // A pointer and not the bowl itself, so that a test can put in another function before Make. The
  // replacement must live as long as the graph that uses it.
  const OoFn* fn = &bowl;
};

std::unique_ptr<Fixture> TwoNumeric() {
  return std::make_unique<Fixture>([](testsupport::DesignBuilder& b) { b.Numeric(2).Responses(1); },
                                   std::vector<int>{0, 1});
}

// Collects the graphics of one type, in the order the graph holds them. The dynamic cast also
// accepts classes derived from T, so a count taken from this list covers those too.
template <typename T>
std::vector<std::shared_ptr<T>> GraphicsOf(const ContourGraph& graph) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& g : graph.GetGraphics())
    if (auto t = std::dynamic_pointer_cast<T>(g)) out.push_back(t);
  return out;
}

// Finds labels by the role stored in their text and not by their wording, so a test can first
// count the labels of a role and then look at what they say.
std::vector<std::shared_ptr<OoLabel>> LabelsOfElement(const ContourGraph& graph, int element) {
  std::vector<std::shared_ptr<OoLabel>> out;
  for (const auto& label : GraphicsOf<OoLabel>(graph))
    if (label->GetLabelText().GetTextElement() == element) out.push_back(label);
  return out;
}

std::string TextOf(const OoLabel& label) { return label.GetLabelText().GetValue().ToString(); }

// ---------------------------------------------------------------- grid size

TEST(ContourGraphContent, ResolutionThreeGivesTheFineGridAndPanningTheCoarseOne) {
  // The preference has to stand before Make, because the grid is already sized during the build.
  // The scoped object restores the old value when the test ends.
  ScopedGraphPref resolution(OoGraphPrefs::kGraphResolution, OoValue(3));
  auto f = TwoNumeric();
  auto graph = f->Make();
  ASSERT_NE(graph->GetGrid(0), nullptr);
  EXPECT_EQ(graph->GetGrid(0)->GetNx(), 160);
  EXPECT_EQ(graph->GetGrid(0)->GetNy(), 160);
  EXPECT_EQ(graph->GetCellWidth(), 44);  // 7040 / 160
  EXPECT_EQ(graph->GetCellHeight(), 44);

  f->data->SetMousePanning(true);
  // Setting the panning flag alone does not resize the existing grid; the new size is read after a
  // rebuild.
  graph->BuildContent();
  EXPECT_EQ(graph->GetGrid(0)->GetNx(), 20);
  EXPECT_EQ(graph->GetCellWidth(), 352);  // 7040 / 20
  // The mouse flag is cleared before the key flag is set, so the coarse grid that follows is owed
  // to key panning alone. With both cleared, the last rebuild must return to 160.
  f->data->SetMousePanning(false);
  f->data->SetKeyPanning(true);
  graph->BuildContent();
  EXPECT_EQ(graph->GetGrid(0)->GetNx(), 20);
  f->data->SetKeyPanning(false);
  graph->BuildContent();
  EXPECT_EQ(graph->GetGrid(0)->GetNx(), 160);
}

// ---------------------------------------------------------------- contours

TEST(ContourGraphContent, TheBowlIsTracedAtItsManualLevels) {
  auto f = TwoNumeric();
  OoContourLevels& levels = f->data->GetContourLevels();
  levels.mode = kContourLevelsManual;
  levels.assign({55.0, 60.0, 65.0, 70.0});
  // The count is kept beside the list and has to agree with the number of levels assigned.
  levels.count = 4;
  // The selected level equals one of the four manual levels, so the build can make that contour
  // the current one. The checks on GetCurrentContour below depend on this match.
  f->data->GetSelectedLevel().level = 60.0;
  auto graph = f->Make();
  const std::shared_ptr<TContourSet>& set = graph->GetContourSet();
  ASSERT_TRUE(set);
  // Over -1..1 the bowl runs from 52 (centre) to 72 (corners): all four inside.
  ASSERT_EQ(set->GetContourCount(), 4u);
  ASSERT_TRUE(graph->GetCurrentContour());
  EXPECT_EQ(graph->GetCurrentContour()->GetLevel(), 60.0);
  EXPECT_TRUE(graph->GetCurrentContour()->IsSelected());
  // The index returned is the place in the user's level list: contour 1 is the line at 60, the
  // second of 55, 60, 65, 70.
  EXPECT_EQ(graph->FindUserLevel(graph->GetContour(1)), 1);
  EXPECT_EQ(graph->FindUserLevel(graph->GetContour(3)), 3);
  // A contour that is not in the set, at a level that is not in the list, must give INT_MAX and
  // not the nearest level's index.
  auto stray = std::make_shared<TContour>(graph->GetPlotArea(), 61.0);
  EXPECT_EQ(graph->FindUserLevel(stray), INT_MAX);
  // Index 4 is one past the last of the four contours and gives an empty pointer.
  EXPECT_FALSE(graph->GetContour(4));
}

// ---------------------------------------------------------------- shading

TEST(ContourGraphContent, ShadingByBackgroundKindAndMethod) {
  auto f = TwoNumeric();
  // A desirability function gives the shading its values.
  std::vector<OoOptiCriterion> criteria;
  // An empty criteria list is enough, because the cases ask whether shading happens and not what
  // its values are.
  OoDesirabilityFn desirability(criteria);
  f->data->SetDesirabilityFn(&desirability);
  struct Case {
    const char* background;
    int kind;
    int method;
    bool shaded;
  } cases[] = {
      {"PLAIN", kShowPrediction, kGraphContour, false}, {"SHADED", kShowPrediction, kGraphContour, true},
      {"SHADED", kShowOverlay, kGraphContour, false},   {"GRADUATED", kShowPrediction, kGraphRealContour, false},
      {"SHADED", kShowPoe, kGraphContour, false},       {"GRADUATED", kShowPoe, kGraphContour, true},
      {"BANDED", kShowPoe, kGraphContour, true},
  };
  for (const Case& c : cases) {
    // Both the preference and the graph live for one pass of the loop, so a case does not inherit
    // the background of the one before. The fixture is shared, which is why the response kind and
    // the method are set anew in each pass.
    ScopedGraphPref background(OoGraphPrefs::kContourBackground, OoValue(c.background));
    f->data->SetResponseKind(c.kind);
    auto graph = f->Make(c.method);
    EXPECT_EQ(graph->IsShadingWanted(), c.shaded) << c.background << " kind " << c.kind << " method " << c.method;
    // The grid itself; SHADED greys need the response's deviation, which
    // is 0 here, so the prediction graph asks for shading but gets none.
    const bool grid = c.shaded && std::string(c.background) != "SHADED";
    EXPECT_EQ(GraphicsOf<ShadeGrid>(*graph).size(), grid ? 1u : 0u)
        << c.background << " kind " << c.kind << " method " << c.method;
  }
}

// The shading grid and the bands paint over the region, under the
// outline and the contours.
TEST(ContourGraphContent, TheShadingAndTheBandsLieOverTheRegion) {
  auto f = TwoNumeric();
  std::vector<OoOptiCriterion> criteria;
  OoDesirabilityFn desirability(criteria);
  f->data->SetDesirabilityFn(&desirability);
  // The fixture's fn reaches the graph through its constructor; the data is given a prediction
  // model of its own here, with the same bowl, so both describe one surface.
  f->data->SetPredictionModel(std::make_shared<BowlFn>());
  // A + B <= 1: (A + B - 1) (-1) >= 0.
  OoConstraint c{1.0, 1.0};
  // Worked with these numbers, (1, 1) gives (2 - 1)(-1) = -1 and is cut off, while (-1, -1) gives
  // (-2 - 1)(-1) = 3 and stays. The region is the square without its upper right corner.
  c.constant = -1.0;
  c.sign = -1.0;
  f->data->GetFactorSettings().SetConstraints({c});
  // Returns the positions of the matching graphics in the graph's list, which stands for the
  // painting order: a later entry paints over an earlier one. The positions come out ascending, so
  // front() is the lowest match and back() the highest.
  const auto indexOf = [](const ContourGraph& graph, const std::function<bool(const OoGraphic&)>& is) {
    std::vector<std::size_t> at;
    const auto& all = graph.GetGraphics();
    for (std::size_t k = 0; k < all.size(); ++k)
      if (is(*all[k])) at.push_back(k);
    return at;
  };
  const auto isRegion = [](const OoGraphic& g) { return dynamic_cast<const TPolygon*>(&g) != nullptr; };
  const auto isOutline = [](const OoGraphic& g) { return dynamic_cast<const TPolyLine*>(&g) != nullptr; };
  const auto isSet = [](const OoGraphic& g) { return dynamic_cast<const TContourSet*>(&g) != nullptr; };
  {
    ScopedGraphPref graduated(OoGraphPrefs::kContourBackground, OoValue("GRADUATED"));
    auto graph = f->Make();
    const auto region = indexOf(*graph, isRegion);
    const auto grid = indexOf(*graph, [](const OoGraphic& g) { return dynamic_cast<const ShadeGrid*>(&g) != nullptr; });
    ASSERT_EQ(region.size(), 1u);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_GT(grid[0], region[0]);
    // at(0) throws when there is no outline or no contour set, so a missing graphic fails the test
    // instead of reading past an empty list.
    EXPECT_LT(grid[0], indexOf(*graph, isOutline).at(0));
    EXPECT_LT(grid[0], indexOf(*graph, isSet).at(0));
    // The cells cut by A + B = 1 are drawn clipped.
    EXPECT_FALSE(GraphicsOf<ShadeGrid>(*graph)[0]->GetPartialCells().empty());
  }
  {
    ScopedGraphPref banded(OoGraphPrefs::kContourBackground, OoValue("BANDED"));
    auto graph = f->Make();
    const auto region = indexOf(*graph, isRegion);
    const auto bands =
        indexOf(*graph, [](const OoGraphic& g) { return dynamic_cast<const TOverlayRegion*>(&g) != nullptr; });
    ASSERT_EQ(region.size(), 1u);
    // Over A + B <= 1 the bowl runs from 52 to 72 (at (-1, -1)): the
    // levels 55 .. 70 cut it into five bands.
    ASSERT_EQ(bands.size(), 5u);
    // Because the positions ascend, testing the first band against the region and the last band
    // against the outline and the contours places the three bands between them as well.
    EXPECT_GT(bands.front(), region[0]);
    EXPECT_LT(bands.back(), indexOf(*graph, isOutline).at(0));
    EXPECT_LT(bands.back(), indexOf(*graph, isSet).at(0));
  }
}

// ---------------------------------------------------------------- titles

TEST(ContourGraphContent, TwoNumericAxesCarryBothTitles) {
  auto f = TwoNumeric();
  auto graph = f->Make();
  ASSERT_EQ(LabelsOfElement(*graph, kTextXAxis).size(), 1u);
  // The expected wording comes from the graph data and not from a literal, so the test checks
  // which factor names which axis and does not depend on how a title is composed.
  EXPECT_EQ(TextOf(*LabelsOfElement(*graph, kTextXAxis)[0]), f->data->GetFactorTitle(0));
  ASSERT_EQ(LabelsOfElement(*graph, kTextYAxis).size(), 1u);
  EXPECT_EQ(TextOf(*LabelsOfElement(*graph, kTextYAxis)[0]), f->data->GetFactorTitle(1));
  EXPECT_EQ(LabelsOfElement(*graph, kTextTitle).size(), 1u);
}

TEST(ContourGraphContent, AProcessFactorAgainstAPairShowsOnlyTheYTitle) {
  // Factor 0 (A) and 1 (B) are the pair on x, the process factor C on y.
  Fixture f([](testsupport::DesignBuilder& b) { b.Mixture(2).Numeric(1).Responses(1); }, {0, 1, 2});
  f.design.GetFactorCount();
  auto graph = f.Make(kGraphContourMixProc);
  ASSERT_TRUE(graph->IsMixProcessAxes());
  EXPECT_TRUE(LabelsOfElement(*graph, kTextXAxis).empty());
  ASSERT_EQ(LabelsOfElement(*graph, kTextYAxis).size(), 1u);
  // The pair fills slots 0 and 1, so the y axis takes its title from slot 2, which holds factor 2.
  // A graph that took slot 1 for y, as with two numeric axes, would show the pair's second
  // component here.
  EXPECT_EQ(TextOf(*LabelsOfElement(*graph, kTextYAxis)[0]), f.data->GetFactorTitle(2));
}

TEST(ContourGraphContent, TwoPairsNameTheSecondPairInTheTextsAndAddNoAxisTitles) {
  Fixture f(
      [](testsupport::DesignBuilder& b) {
        b.Kinds({2, 2, 3, 3});
        b.Responses(1);
      },
      {0, 1, 2, 3});
  OoFactorSettings& s = f.data->GetFactorSettings();
  for (std::size_t i = 0; i < 4; ++i) s.SetFactorRange(i, OoFloatRange(0.0, 1.0));
  // The rest of the test holds for axes kind 13 alone. Should the builder give another kind, the
  // test is skipped and reports the kind it found, since a failure would say nothing about the
  // titles.
  if (s.GetAxesKind() != 13) GTEST_SKIP() << "the test design gives axes kind " << s.GetAxesKind();
  auto graph = f.Make(kGraphContour);
  // The default texts are read after Make because the build fills them in. The second pair sits in
  // slots 2 and 3, and its two names go to the y and y2 texts although no axis label is drawn.
  EXPECT_EQ(f.data->GetDefaultText(kTextYAxis), f.data->GetFactorTitle(2));
  EXPECT_EQ(f.data->GetDefaultText(kTextY2Axis), f.data->GetFactorTitle(3));
  EXPECT_TRUE(LabelsOfElement(*graph, kTextXAxis).empty());
  EXPECT_TRUE(LabelsOfElement(*graph, kTextYAxis).empty());
}

// ---------------------------------------------------------------- help

TEST(ContourGraphContent, HelpTopicsByMethodAndShownKind) {
  auto f = TwoNumeric();
  // One graph serves the whole table. GetHelpId works from the data's present method, kind and
  // response, so changing these three is enough and no rebuild is needed.
  auto graph = f->Make();
  struct Case {
    int method;
    int kind;
    bool response;
    int id;
  } cases[] = {
      {kGraphContour, kShowPrediction, true, 10804},
      {kGraphContour, kShowPoe, true, 10835},
      {kGraphContour, kShowStdError, false, 10850},
      {kGraphContour, kShowStdError, true, 10821},
      {kGraphRealContour, kShowPrediction, true, 10812},
      {kGraphRealContour, kShowStdError, false, 10858},
      {kGraphCombinedMix, kShowDesirability, true, 10808},
      {kGraphContourMixProc, kShowPoe, true, 10841},
      {2, kShowPrediction, true, 0},
  };
  for (const Case& c : cases) {
    f->data->SetGraphMethod(c.method);
    f->data->SetResponseKind(c.kind);
    // The response matters for the standard error: under kGraphContour the topic is 10850 without
    // a response and 10821 with one. The row with method 2 shows that a method without a topic
    // gives 0.
    f->data->SetResponse(c.response ? f->design.GetResponseId(0) : -1);
    EXPECT_EQ(graph->GetHelpId(), c.id) << c.method << " " << c.kind << " " << c.response;
  }
}

TEST(ContourGraphContent, TwoCategoricAxesHaveTheirOwnTopics) {
  Fixture f([](testsupport::DesignBuilder& b) { b.Categoric(2, 3).Responses(1); }, {0, 1});
  ASSERT_EQ(f.data->GetFactorSettings().GetAxesKind(), 10);
  // The help table only: a content build over two categoric factors is the cell graph's.
  f.data->SetGraphMethod(kGraphContour);
  // This constructor takes no prediction function, unlike the one behind Make, and the test asks
  // the graph for nothing but its help topic.
  ContourGraph graph(&f.holder, f.data);
  EXPECT_EQ(graph.GetHelpId(), 10813);
  f.data->SetResponseKind(kShowPoe);
  EXPECT_EQ(graph.GetHelpId(), 71082);
}

// ---------------------------------------------------------------- background

TEST(ContourGraphContent, WithoutAnOutlineTheBackgroundIsOneRectangle) {
  auto f = TwoNumeric();
  auto graph = f->Make();
  // With no constraints set there is no outline, so the rectangle takes the plot background colour
  // itself. In the next test the same rectangle changes to the outside colour and a polygon takes
  // over this one.
  EXPECT_TRUE(graph->GetRegionOutline().empty());
  const auto rectangles = GraphicsOf<TRectangle>(*graph);
  ASSERT_EQ(rectangles.size(), 1u);
  EXPECT_EQ(rectangles[0]->GetColor(), GetColorPrefs().GetColor(OoColorPrefs::k2DContourBackgroundColor));
  EXPECT_TRUE(GraphicsOf<TPolygon>(*graph).empty());
}

TEST(ContourGraphContent, AnOutlineLiesOverTheOutsideColour) {
  auto f = TwoNumeric();
  // A + B <= 1: (A + B - 1) (-1) >= 0.
  OoConstraint c{1.0, 1.0};
  c.constant = -1.0;
  c.sign = -1.0;
  f->data->GetFactorSettings().SetConstraints({c});
  auto graph = f->Make();
  ASSERT_FALSE(graph->GetRegionOutline().empty());
  const auto rectangles = GraphicsOf<TRectangle>(*graph);
  const auto polygons = GraphicsOf<TPolygon>(*graph);
  ASSERT_EQ(rectangles.size(), 1u);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(rectangles[0]->GetColor(), GetColorPrefs().GetColor(OoColorPrefs::kOutsideConstraintsColor));
  EXPECT_EQ(polygons[0]->GetColor(), GetColorPrefs().GetColor(OoColorPrefs::k2DContourBackgroundColor));
  // The polygon must carry every point of the outline; fewer points would fill a different shape
  // from the one the outline line draws.
  EXPECT_EQ(polygons[0]->GetPoints().size(), graph->GetRegionOutline().size());
  // The outside rectangle comes first, under the region.
  const auto& all = graph->GetGraphics();
  // The list's size stands for not found. Both graphics were taken from this same list and are
  // matched by pointer, so the loop is bound to replace both values before they are compared.
  std::size_t rect = all.size();
  std::size_t poly = all.size();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == rectangles[0]) rect = i;
    if (all[i] == polygons[0]) poly = i;
  }
  EXPECT_LT(rect, poly);
  // The outline itself is drawn as a line too.
  bool outlineLine = false;
  // The outline line is recognised by its number of points, which is compared with the outline's;
  // the points themselves are not compared.
  for (const auto& line : GraphicsOf<TPolyLine>(*graph))
    if (line->GetPoints().size() == graph->GetRegionOutline().size()) outlineLine = true;
  EXPECT_TRUE(outlineLine);
}

// ---------------------------------------------------------------- design points

std::unique_ptr<Fixture> Replicates(const std::vector<double>& observed) {
  // The observed list needs one value per row, four in run order. It is captured by reference,
  // which holds because the fixture calls the lambda before this function returns, even when the
  // caller passes a braced list.
  return std::make_unique<Fixture>(
      [&observed](testsupport::DesignBuilder& b) {
        // Runs 0 to 2 at the centre, run 3 at (0.5, 0.5).
        b.Numeric(2).Responses(1).Rows({{0, 0}, {0, 0}, {0, 0}, {0.5, 0.5}}).ResponseValues(0, observed);
      },
      std::vector<int>{0, 1});
}

TEST(ContourGraphContent, ReplicatedRunsAreListedOncePerRunAtOnePosition) {
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
  auto f = Replicates({50.0, 51.0, 52.0, 60.0});
  auto graph = f->Make();
  ASSERT_TRUE(graph->AreDesignPointsShown());
  const OoFloatArrayArray& listed = f->data->GetCurvePoints();
  // The runs occupy two positions but give four entries: replicates are not merged. The curve
  // points, values, value runs and graph runs are parallel lists, so one index has to mean the
  // same run in each of them.
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(f->data->GetValueArray().size(), 4u);
  EXPECT_EQ(f->data->GetValueRuns().size(), 4u);
  EXPECT_EQ(f->data->GetGraphRuns().size(), 4u);
  // The three centre runs first, each at (0, 0), with their own values.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(graph->GetShownPointX()[i], 0.0);
    EXPECT_EQ(graph->GetShownPointY()[i], 0.0);
    EXPECT_EQ(f->data->GetValueArray()[i], 50.0 + static_cast<double>(i));
    EXPECT_EQ(f->data->GetValueRuns()[i], static_cast<int>(i));
  }
  EXPECT_EQ(f->data->GetValueArray()[3], 60.0);
  ASSERT_TRUE(graph->GetPointGroup());
}

TEST(ContourGraphContent, ARunWithoutAValueKeepsTheListsAligned) {
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
  ScopedGraphPref missing(OoGraphPrefs::kShowMissingDesignPoints, OoValue(1));
  auto f = Replicates({50.0, kMissingValue, 52.0, 60.0});
  auto graph = f->Make();
  const OoFloatArray& values = f->data->GetValueArray();
  ASSERT_EQ(f->data->GetCurvePoints().size(), values.size());
  ASSERT_EQ(f->data->GetValueRuns().size(), values.size());
  // Run 3's value stays at its own index whatever the runs before it hold.
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (f->data->GetValueRuns()[i] == 3) {
      EXPECT_EQ(values[i], 60.0);
    }
    if (f->data->GetValueRuns()[i] == 1) {
      EXPECT_TRUE(IsMissing(values[i]));
    }
  }
}

TEST(ContourGraphContent, APendingRunOutsideThePlotIsListedAndSelected) {
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, OoValue(1));
  auto f = Replicates({50.0, 51.0, 52.0, 60.0});
  // The view shows A and B over -1..0.25: run 3 at (0.5, 0.5) lies outside.
  for (const int factor : {0, 1}) {
    OoAxisSettings record;
    f->data->GetAxisSettings(record, factor);
    f->data->SetAxisRange(-1.0, 0.25, factor);
  }
  {
    auto graph = f->Make();
    EXPECT_EQ(f->data->GetCurvePoints().size(), 3u);  // run 3 left out
  }
  // The request counts runs from 1 while the lists count from 0, so 4 asks for run 3. It has to be
  // set before the build, which acts on it.
  f->data->SetSelectedRunShown(4);  // run number 3, 1-based
  auto graph = f->Make();
  // The same view listed three runs a moment ago. The pending run is added although 0.5 lies
  // beyond the upper limit 0.25, because a point that is not listed could not be selected.
  ASSERT_EQ(f->data->GetCurvePoints().size(), 4u);
  // Checked first because the next line converts the value to an unsigned index, and -1 would
  // become a huge one.
  ASSERT_GE(f->data->GetSelectedPoint(), 0);
  // The selected point is an index into the point lists and not a run number, so it is translated
  // through the value runs before it is compared with 3.
  EXPECT_EQ(f->data->GetValueRuns()[static_cast<std::size_t>(f->data->GetSelectedPoint())], 3);
  // The request is used up by the build. If it stayed, later builds would go on selecting this
  // run.
  EXPECT_EQ(f->data->GetSelectedRunShown(), -1);
}

// ---------------------------------------------------------------- flags

std::shared_ptr<OoFlagInfo> FlagAt(double a, double b) {
  // The flag itself is the list of coordinates, one per factor: A first, then B.
  auto flag = MakeSharedFlagInfo();
  flag->assign({a, b});
  return flag;
}

TEST(ContourGraphContent, FlagsFollowTheirUnitsAndSolution) {
  auto f = TwoNumeric();
  auto plain = FlagAt(0.25, 0.25);
  plain->isNew = false;
  auto real = FlagAt(-0.25, 0.25);
  real->isNew = false;
  // This flag belongs to the real-units contour. The graph here is made with kGraphContour, so it
  // stays hidden in all three counts below.
  real->realContour = true;
  auto solution = FlagAt(0.25, -0.25);
  solution->isNew = true;
  solution->selectedRow = 2;  // no solution is current (-1)
  f->data->GetWritableFlags() = {plain, real, solution};
  auto graph = f->Make();
  EXPECT_EQ(GraphicsOf<TFlag>(*graph).size(), 1u);  // only the plain one

  // With four solutions: the flag of solution 2 shows while 2 is current
  // and vanishes when 3 is; the user's own flag stays throughout.
  OoOptimization* optimization = f->design.GetOptimization().get();
  ASSERT_NE(optimization, nullptr);
  // Four solutions are added so that the indexes 2 and 3 both exist, one matching the flag's
  // selectedRow and one not.
  for (int i = 0; i < 4; ++i) optimization->AddSolution(OoFloatArray{0.0, 0.0}, OoFloatArray{1, 1}, 0.01);
  ASSERT_EQ(optimization->GetSolutionCount(), 4);
  optimization->SetCurrentSolution(2);
  graph->BuildContent();
  // The two are the plain flag and the flag of solution 2. The choice is made during the build, so
  // each change of the current solution is followed by BuildContent.
  EXPECT_EQ(GraphicsOf<TFlag>(*graph).size(), 2u);
  optimization->SetCurrentSolution(3);
  graph->BuildContent();
  EXPECT_EQ(GraphicsOf<TFlag>(*graph).size(), 1u);
}

// ---------------------------------------------------------------- intervals flag

TEST(ContourGraphContent, TheIntervalsAdjustedFlagByKind) {
  ScopedMathFlag poe(OoMathPrefs::kUsePOEAdjustment, true);
  // No shading: the response's standard error has no fitted model here.
  ScopedGraphPref plain(OoGraphPrefs::kContourBackground, OoValue("PLAIN"));
  auto f = TwoNumeric();
  // The adjustment preference and the response's own flag are both switched on here, so the first
  // build, which shows the prediction, reports adjusted intervals.
  f->data->GetResponseInfo()->SetPoeFlag(true);
  auto graph = f->Make();
  EXPECT_TRUE(graph->GetAdjustedIntervals());
  for (const int kind : {kShowStdError, kShowDesirability, kShowPoe}) {
    // Raised before every build, so that the false below must come from that build and is not left
    // over from the previous kind.
    graph->SetAdjustedIntervals(true);
    f->data->SetResponseKind(kind);
    graph->BuildContent();
    EXPECT_FALSE(graph->GetAdjustedIntervals()) << kind;
  }
  // The overlay neither sets nor clears the flag. Both starting values are tried, since a single
  // one could agree with a fixed result by chance.
  for (const bool before : {true, false}) {
    graph->SetAdjustedIntervals(before);
    f->data->SetResponseKind(kShowOverlay);
    graph->BuildContent();
    EXPECT_EQ(graph->GetAdjustedIntervals(), before);
  }
}

// ---------------------------------------------------------------- failure

TEST(ContourGraphContent, AFailingGridIsReportedWithItsText) {
  auto f = TwoNumeric();
  FailingFn failing;
  // Replaced before Make, because the constructor evaluates the grid and is where the exception
  // has to appear.
  f->fn = &failing;
  try {
    f->Make();
    FAIL() << "no exception";
  } catch (const vqx::VertexSpaceError&) {
    FAIL() << "not at a vertex";
  } catch (const std::exception& e) {
    // The text must arrive exactly as the function threw it, with nothing added in front or
    // behind.
    EXPECT_STREQ(e.what(), "No prediction here.");
  }
}

// ---------------------------------------------------------------- triangle

std::unique_ptr<Fixture> Triangle() {
  auto f = std::make_unique<Fixture>([](testsupport::DesignBuilder& b) { b.Mixture(3).Responses(1); },
                                     std::vector<int>{0, 1, 2});
  return f;
}

// The contour of three mixture components on their triangle leads to the
// mixture contour's topics, not the factorial contour's.
TEST(ContourGraphContent, TheMixtureTriangleHasItsOwnTopics) {
  auto f = Triangle();
  ASSERT_EQ(f->data->GetFactorSettings().GetAxesKind(), 7);
  f->data->SetGraphMethod(kGraphContour);
  auto graph = f->Make();
  struct Case {
    int kind;
    bool response;
    int id;
  } cases[] = {
      {kShowPrediction, true, 10881},
      {kShowPoe, true, 10878},
      {kShowStdError, false, 10879},
      {kShowStdError, true, 10880},
  };
  for (const Case& c : cases) {
    f->data->SetResponseKind(c.kind);
    f->data->SetResponse(c.response ? f->design.GetResponseId(0) : -1);
    EXPECT_EQ(graph->GetHelpId(), c.id) << c.kind << " " << c.response;
  }
}

TEST(ContourGraphContent, TheTriangleFrameWithAndWithoutGridLines) {
  auto f = Triangle();
  ASSERT_EQ(f->data->GetFactorSettings().GetAxesKind(), 7);
  {
    ScopedGraphPref grid(OoGraphPrefs::kShowContourGridLines, OoValue(0));
    auto graph = f->Make();
    // The build has already filled the graph. Clearing it and adding the frame alone makes the
    // counts below those of the frame and not of the complete graph.
    graph->ClearGraphics();
    graph->AddTriangleFrame();
    // One high and one low label for each of the three components. They appear while the grid
    // lines are off; with the lines on, further down, the label count leaves no room for them.
    EXPECT_EQ(LabelsOfElement(*graph, kTextMixHigh).size(), 3u);
    EXPECT_EQ(LabelsOfElement(*graph, kTextMixLow).size(), 3u);
    ASSERT_EQ(LabelsOfElement(*graph, kTextTitle).size(), 1u);
    EXPECT_EQ(LabelsOfElement(*graph, kTextTitle)[0]->GetLabelText().GetSizeFactor(), 1.4);
    // A at the apex label anchor; A's high value 400 above the apex.
    ASSERT_EQ(LabelsOfElement(*graph, kTextXAxis).size(), 1u);
    EXPECT_EQ(LabelsOfElement(*graph, kTextXAxis)[0]->GetLabelText().GetAnchor(), (OoPoint{5500, 300}));
    const OoPoint apex = graph->GetTriangleApex();
    bool aboveApex = false;
    for (const auto& label : LabelsOfElement(*graph, kTextMixHigh))
      if (label->GetLabelText().GetAnchor() == OoPoint{apex.x, apex.y - 400}) aboveApex = true;
    EXPECT_TRUE(aboveApex);
  }
  // The inner block has ended, so the first preference object is already gone and this one does
  // not overlap with it.
  ScopedGraphPref grid(OoGraphPrefs::kShowContourGridLines, OoValue(1));
  auto graph = f->Make();
  graph->ClearGraphics();
  graph->AddTriangleFrame();
  EXPECT_EQ(GraphicsOf<OoLabel>(*graph).size(), 4u);  // three titles and the graph title
  EXPECT_EQ(LabelsOfElement(*graph, kTextXAxis).size(), 1u);
  EXPECT_EQ(LabelsOfElement(*graph, kTextYAxis).size(), 1u);
  EXPECT_EQ(LabelsOfElement(*graph, kTextZAxis).size(), 1u);
  EXPECT_EQ(LabelsOfElement(*graph, kTextTitle).size(), 1u);
}

TEST(ContourGraphContent, TheRealUnitsTriangleReadsZeroAndOne) {
  ScopedMixtureCoding coding(0);
  auto f = Triangle();
  auto graph = f->Make(kGraphRealContour);
  graph->FormatVertexTexts();
  const auto& t = graph->GetAxisTexts();
  // The texts lie in pairs by component, low then high. Component 2 reads its pair at 4 and 5 and
  // its second pair at 10 and 11, so the list must hold at least twelve entries.
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(t[2 * c], "0");
    EXPECT_EQ(t[2 * c + 1], "1");
    EXPECT_FALSE(t[6 + 2 * c].empty());
    EXPECT_FALSE(t[6 + 2 * c + 1].empty());
  }
}

TEST(ContourGraphContent, ARangeStoredHighFirstGivesItsLowFromTheSmallerEnd) {
  auto f = Triangle();
  auto graph = f->Make();
  OoFactorSettings& s = f->data->GetFactorSettings();
  // The ends are stored in reverse on purpose: 0.8 as the low and 0.2 as the high. The range
  // getters put them in order, and the texts must follow the getters and not the stored ends.
  s.SetDisplayLow(0, 0.8);
  s.SetDisplayHigh(0, 0.2);
  EXPECT_EQ(s.GetRangeLow(0), 0.2);
  EXPECT_EQ(s.GetRangeHigh(0), 0.8);
  // The graph was built before the range changed, so the texts are formatted again before they are
  // read.
  graph->FormatVertexTexts();
  OoAxisSettings record;
  f->data->GetAxisSettings(record, 0);
  const OoRef<OoFilter> filter = MakeFormatFilter(record.GetFilterFormat());
  // The expected text is made with the axis's own format, so the check is about which end comes
  // first and not about the number of decimals.
  EXPECT_EQ(graph->GetAxisTexts()[0], filter->FormatValue(0.2));
  EXPECT_EQ(graph->GetAxisTexts()[1], filter->FormatValue(0.8));
}

// Lower bounds A >= 0.2, B >= 0.1, C >= 0.3 in real units: the inner
// triangle's corners are where two bounds meet, (0.2, 0.5, 0.3) of most B,
// (0.2, 0.1, 0.7) of most C and (0.6, 0.1, 0.3) of most A, each at the
// frame's corners weighted by its composition (A the apex, B the left, C
// the right corner).
TEST(ContourGraphContent, TheRealUnitsInnerTriangleJoinsTheLowerBounds) {
  ScopedMixtureCoding coding(0);
  auto f = Triangle();
  std::vector<OoConstraint> bounds;
  const double low[3] = {0.2, 0.1, 0.3};
  for (std::size_t k = 0; k < 3; ++k) {
    OoConstraint c{0.0, 0.0, 0.0};
    // A bound on one component has a single coefficient of 1: for A it reads (A - 0.2)(+1) >= 0.
    // The opposite sign would turn it into an upper bound.
    c[k] = 1.0;
    c.constant = -low[k];
    c.sign = 1.0;
    bounds.push_back(c);
  }
  // The frame alone reads the bounds; the graph is built without them.
  auto graph = f->Make(kGraphRealContour);
  f->data->GetFactorSettings().SetConstraints(bounds);
  graph->ClearGraphics();
  graph->AddTriangleFrame();
  const OoPoint apex = graph->GetTriangleApex();
  const OoPoint left = graph->GetTriangleLeft();
  const OoPoint right = graph->GetTriangleRight();
  // Turns a composition into a position as the weighted mean of the frame's corners. The three
  // shares must add up to 1, as 0.2 + 0.5 + 0.3 do; (1, 0, 0) gives the apex itself.
  const auto at = [&](double a, double b, double c) {
    return std::pair<double, double>{a * apex.x + b * left.x + c * right.x, a * apex.y + b * left.y + c * right.y};
  };
  const std::pair<double, double> corners[3] = {at(0.2, 0.5, 0.3), at(0.2, 0.1, 0.7), at(0.6, 0.1, 0.3)};
  std::vector<std::shared_ptr<TLine>> lines;
  for (const auto& line : GraphicsOf<TLine>(*graph))
    if (line->GetColor() == StandardColor(1)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) {
    OoPoint first;
    OoPoint second;
    line->GetEndPoints(first, second);
    for (const OoPoint& end : {first, second}) {
      double nearest = 1e300;
      // Every line end is compared with its nearest corner, because the order of the lines and the
      // direction of each are left open. The distance allows for the rounding of positions to
      // whole numbers.
      for (const auto& [x, y] : corners) nearest = std::min(nearest, std::hypot(end.x - x, end.y - y));
      EXPECT_LE(nearest, 3.0) << end.x << ", " << end.y;  // integer positions
    }
  }
  // Its six value labels take the size of its relative height, 0.6 - 0.2
  // = 0.4 of the frame, within (0.1, 0.75) raised to 0.75.
  int inner = 0;
  for (const auto& label : GraphicsOf<OoLabel>(*graph))
    if (label->GetLabelText().GetTextElement() == 16) {
      ++inner;
      EXPECT_EQ(label->GetLabelText().GetSizeFactor(), 0.75);
    }
  EXPECT_EQ(inner, 6);
}

// The lower bounds A >= 0.2, B >= 0.1, C >= 0.3 of the test above, given
// before the build. The coded list alone (no real-units list) leaves the
// real-units graph without an outline rather than failing it; with both
// lists the outline is the inner triangle of the three corners above.
TEST(ContourGraphContent, LowerBoundsAloneBuildTheRealUnitsTriangle) {
  ScopedMixtureCoding coding(0);
  std::vector<OoConstraint> bounds;
  const double low[3] = {0.2, 0.1, 0.3};
  for (std::size_t k = 0; k < 3; ++k) {
    OoConstraint c{0.0, 0.0, 0.0};
    c[k] = 1.0;
    c.constant = -low[k];
    c.sign = 1.0;
    bounds.push_back(c);
  }
  {
    auto f = Triangle();
    f->data->GetFactorSettings().SetConstraints(bounds);
    std::unique_ptr<ContourGraph> graph;
    // The graph is declared outside the macro so that it can still be examined after the statement
    // that must not throw.
    ASSERT_NO_THROW(graph = f->Make(kGraphRealContour));
    EXPECT_TRUE(graph->GetRegionOutline().empty());
  }
  auto f = Triangle();
  f->data->GetFactorSettings().SetConstraints(bounds);
  // The same bounds go into both lists, since this graph shows real units and, as the block above
  // shows, gets no outline from the coded list alone.
  f->data->GetFactorSettings().SetRealConstraints(bounds);
  std::unique_ptr<ContourGraph> graph;
  ASSERT_NO_THROW(graph = f->Make(kGraphRealContour));
  const OoPoint apex = graph->GetTriangleApex();
  const OoPoint left = graph->GetTriangleLeft();
  const OoPoint right = graph->GetTriangleRight();
  const auto at = [&](double a, double b, double c) {
    return std::pair<double, double>{a * apex.x + b * left.x + c * right.x, a * apex.y + b * left.y + c * right.y};
  };
  const std::pair<double, double> corners[3] = {at(0.2, 0.5, 0.3), at(0.2, 0.1, 0.7), at(0.6, 0.1, 0.3)};
  const OoPointArray& outline = graph->GetRegionOutline();
  // Three corners and the first one repeated at the end. The size is checked before the points, so
  // a fourth distinct corner near one of the others could not pass as a larger outline.
  ASSERT_EQ(outline.size(), 4u);  // closed
  for (const OoPoint& p : outline) {
    double nearest = 1e300;
    for (const auto& [x, y] : corners) nearest = std::min(nearest, std::hypot(p.x - x, p.y - y));
    EXPECT_LE(nearest, 3.0) << p.x << ", " << p.y;
  }
}

TEST(ContourGraphContent, InnerTriangleLabelSizes) {
  // Sizes strictly between 0.1 and 0.75 are raised to 0.75 and others come back unchanged: 0.3
  // becomes 0.75, while 0.05 stays as small as it is and 0.8 stays larger. Exact comparison is
  // fine because no arithmetic is done on the values that are kept.
  EXPECT_EQ(ContourGraph::InnerLabelSize(0.3), 0.75);
  EXPECT_EQ(ContourGraph::InnerLabelSize(0.05), 0.05);
  EXPECT_EQ(ContourGraph::InnerLabelSize(0.8), 0.8);
  EXPECT_EQ(ContourGraph::InnerLabelSize(0.1), 0.1);  // the ends are kept
}

}  // namespace

// The design-table graph of the graph-columns view, made through
// CreateDesignTableGraph from a small design: axis titles with units, the
// markers' colours, colour ids and highlight flags, the highlight commands
// and the rubber band (never on ignored or verification runs), the legend's
// colour sections, held-factor notes and design-point line, and the picture
// drawn through cairo.
#include "graphs/xy/OoDesignTableGraph.h"

#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TTransformedScale.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/TempConfigFolder.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

namespace fs = std::filesystem;

struct MenuHook : GraphUiHook {
  int ShowPopupMenu(void*, const std::vector<OoMenuItem>& items, const OoPoint&) override {
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text);
    menus.push_back(texts);
    return answer;
  }
  int answer = 0;
  std::vector<std::vector<std::string>> menus;
};

class ScopedHook {
 public:
  explicit ScopedHook(GraphUiHook* hook) : m_previous(SetGraphUiHook(hook)) {}
  ~ScopedHook() { SetGraphUiHook(m_previous); }

 private:
  GraphUiHook* m_previous;
};

struct Line {
  std::string text;
  OoColor color;
  int kind;
};

// Six runs of a numeric factor Temp (units "C"), a three-level categoric
// factor Cat and a response Yield (units "g") in two blocks. Run 1 is
// ignored, run 2 a verification run, run 3 highlighted.
struct TableFixture {
  TableFixture() {
    testsupport::DesignBuilder(design)
        .Numeric(1)
        .Categoric(1, 3)
        .Responses(1)
        .Blocks(2)
        .Rows({{-1, 0}, {-0.5, 1}, {0, 2}, {0.5, 2}, {1, 0}, {0.25, 1}})
        .ResponseValues(0, {3, 4, 5, 6, 8, 7})
        .Build();
    OoFactor& temp = *design.GetFactor(0);
    temp.name = "Temp";
    temp.units = "C";
    OoFactor& cat = *design.GetFactor(1);
    cat.name = "Cat";
    const std::string levels[] = {"Low", "Mid", "High"};
    cat.levels.AssignTexts(levels, 3);
    design.GetResponse(0)->name = "Yield";
    design.GetResponse(0)->units = "g";
    OoFactor& block = *design.GetBlockFactor();
    for (std::size_t r = 3; r < 6; ++r) block[r] = 1;
    design.GetRuns()[1].rowStatus = kRowIgnored;
    design.GetRuns()[2].rowStatus = kRowVerification;
    design.SetRunHighlighted(3, true);
    data = std::make_shared<XYScatterGraphData>(design);
    data->xColumn = Column(kGraphColumnFactor);
    data->yColumn = Column(kGraphColumnResponse);
    data->colorByColumn = Column(kGraphColumnNone);
  }
  int Column(int kind) const { return data->columns.FindKind(kind); }
  std::unique_ptr<OoDesignTableGraph> Make() {
    auto graph = CreateDesignTableGraph(&holder, data, &design, lines);
    EXPECT_TRUE(graph);
    return graph;
  }
  std::vector<Line> Legend(OoGraph& graph) {
    holder.ClearLegend();
    graph.BuildLegend();
    std::vector<Line> out;
    for (const auto& entry : holder.GetLegend().GetEntries()) out.push_back({entry.text, entry.color, entry.kind});
    return out;
  }
  // The legend's texts from the colour section on (after the program,
  // empty and correlation lines).
  std::vector<std::string> ColorTexts(OoGraph& graph) {
    std::vector<std::string> texts;
    const std::vector<Line> lines = Legend(graph);
    for (std::size_t i = 3; i < lines.size(); ++i) texts.push_back(lines[i].text);
    return texts;
  }

  ScopedGraphPref horizontal{OoGraphPrefs::kHorizontalYLabel, 0};
  ScopedGraphPref warnings{OoGraphPrefs::kShowGraphWarnings, 0};
  OoDesign design;
  std::shared_ptr<XYScatterGraphData> data;
  OoRefLineInfo lines;
  graphtest::TestHolder holder;
};

std::string TitleText(const OoGraph& graph, int element) {
  for (const auto& graphic : graph.GetGraphics())
    if (auto label = std::dynamic_pointer_cast<OoLabel>(graphic))
      if (label->GetLabelText().GetTextElement() == element) return label->GetString();
  return "(none)";
}

bool HasText(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

OoMouseEvent Event(int kind, OoPoint point) {
  OoMouseEvent event;
  event.kind = kind;
  event.point = point;
  return event;
}

// ---------------------------------------------------------------- titles

TEST(OoDesignTableGraph, AxisTitlesAreColumnNamesWithTheirUnits) {
  TableFixture f;
  struct Case {
    int show;
    int x;
    int y;
    std::string xTitle;
    std::string yTitle;
  };
  const int temp = f.Column(kGraphColumnFactor);
  const Case cases[] = {
      {1, temp, f.Column(kGraphColumnResponse), "A:Temp (C)", "Yield (g)"},
      {0, temp, f.Column(kGraphColumnResponse), "A:Temp", "Yield"},
      {1, temp + 1, f.Column(kGraphColumnRunOrder), "B:Cat", "Run"},  // no units; a design column
  };
  for (const Case& c : cases) {
    ScopedGraphPref units(OoGraphPrefs::kShowUnits, c.show);
    f.data->xColumn = c.x;
    f.data->yColumn = c.y;
    const auto graph = f.Make();
    EXPECT_EQ(TitleText(*graph, kTextXAxis), c.xTitle);
    EXPECT_EQ(TitleText(*graph, kTextYAxis), c.yTitle);
    EXPECT_EQ(f.data->GetDefaultText(kTextXAxis), c.xTitle);
  }
}

TEST(OoDesignTableGraph, HorizontalYLabelsNameTheAxesX1AndX2) {
  TableFixture f;
  ScopedGraphPref units(OoGraphPrefs::kShowUnits, 0);
  ScopedGraphPref horizontal(OoGraphPrefs::kHorizontalYLabel, 1);
  const auto graph = f.Make();
  EXPECT_EQ(TitleText(*graph, kTextXAxis), "X1: A:Temp");
  EXPECT_EQ(TitleText(*graph, kTextYAxis), "X2: Yield");
}

TEST(OoDesignTableGraph, AnEditedTitleSurvivesTheRebuild) {
  TableFixture f;
  ScopedGraphPref units(OoGraphPrefs::kShowUnits, 1);
  f.Make();
  f.data->SetText(kTextXAxis, "Oven temperature");
  EXPECT_EQ(TitleText(*f.Make(), kTextXAxis), "Oven temperature");
}

// ---------------------------------------------------------------- markers

TEST(OoDesignTableGraph, MarkersTakeTheColoursIdsAndHighlightsOfTheirRuns) {
  TableFixture f;
  f.data->colorByColumn = f.Column(kGraphColumnBlock);
  const auto graph = f.Make();
  const OoPointGroup& points = *graph->GetScatterPoints();
  ASSERT_EQ(points.GetPointCount(), 6);
  // Blocks 0, 0, 0, 1, 1, 1: the first two series colours.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(points.GetColors()[i], GetGraphColor(i < 3 ? 0 : 1, true)) << i;
  EXPECT_EQ(std::vector<int>(points.GetKinds().begin(), points.GetKinds().end()),
            (std::vector<int>{0, -11, -13, 0, 0, 0}));
  EXPECT_EQ(std::vector<bool>(points.GetHighlightMask().begin(), points.GetHighlightMask().end()),
            (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_DOUBLE_EQ(graph->GetColorRange().low, 0.0);
  EXPECT_DOUBLE_EQ(graph->GetColorRange().high, 1.0);
}

TEST(OoDesignTableGraph, TheCorrelationOfTheTwoColumnsReachesTheLegend) {
  OoDesign design;
  const double x[] = {1, 2, 4, 5, 7, 8.5, 10, 11, 13, 14};
  std::vector<std::vector<double>> rows;
  for (double v : x) rows.push_back({v});
  testsupport::DesignBuilder(design)
      .Numeric(1, 0, 15)
      .Responses(1)
      .Rows(rows)
      .ResponseValues(0, {2.1, 3.9, 4.2, 6.8, 7.1, 6.5, 8.9, 10.4, 9.8, 12.6})
      .Build();
  auto data = std::make_shared<XYScatterGraphData>(design);
  data->xColumn = data->columns.FindKind(kGraphColumnFactor);
  data->yColumn = data->columns.FindKind(kGraphColumnResponse);
  OoRefLineInfo lines;
  graphtest::TestHolder holder;
  const auto graph = CreateDesignTableGraph(&holder, data, &design, lines);
  // R: cor(x, y) = 0.959464345401048; a factor's stored units are a linear
  // map of its actual ones, which leaves the correlation as it is.
  EXPECT_NEAR(graph->GetCorrelation(), 0.959464345401048, 1e-12);
  graph->BuildLegend();
  EXPECT_EQ(holder.GetLegend().GetEntries().at(2).text, "Correlation: 0.959");
}

TEST(OoDesignTableGraph, MadeOverTheDesignsOwnGraphColumnsData) {
  TableFixture f;
  EXPECT_FALSE(f.design.PeekGraphColumnsData());
  const auto graph = CreateDesignTableGraph(&f.holder, f.design, f.lines);
  ASSERT_TRUE(graph);
  ASSERT_TRUE(f.design.PeekGraphColumnsData());
  EXPECT_EQ(graph->GetScatterData(), f.design.PeekGraphColumnsData());
  // The first two columns by default: standard order against run order,
  // 1 to 6 both ways in this design.
  const XYScatterGraphData& data = *graph->GetScatterData();
  EXPECT_EQ(std::vector<double>(data.xValues.begin(), data.xValues.end()), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(std::vector<double>(data.yValues.begin(), data.yValues.end()), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_NEAR(graph->GetCorrelation(), 1.0, 1e-12);
}

// ---------------------------------------------------------------- highlights

TEST(OoDesignTableGraph, IgnoredAndVerificationRunsAreNeverHighlightedOrCleared) {
  TableFixture f;
  const auto graph = f.Make();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(graph->CanHighlightPoint(i), i != 1 && i != 2) << i;
  graph->SetPointHighlight(1, true);
  graph->SetPointHighlight(2, true);
  graph->TogglePointHighlight(1);
  graph->TogglePointHighlight(2);
  EXPECT_EQ(f.design.GetRowStatus(1), kRowIgnored);
  EXPECT_EQ(f.design.GetRowStatus(2), kRowVerification);
  graph->SetPointHighlight(0, true);
  EXPECT_TRUE(f.design.IsRunHighlighted(0, -1));
  graph->TogglePointHighlight(3);
  EXPECT_FALSE(f.design.IsRunHighlighted(3, -1));
}

TEST(OoDesignTableGraph, TheMenuOverAnIgnoredRunOffersNoHighlight) {
  TableFixture f;
  const auto graph = f.Make();
  MenuHook hook;
  hook.answer = kCommandHighlightPoints;
  ScopedHook scoped(&hook);
  const OoPoint ignored{graph->GetScatterXScale()->ValueToPosition(-0.5, true),
                        graph->GetScatterYScale()->ValueToPosition(4, true)};
  graph->OnMouseEvent(Event(kMouseRightPress, ignored));
  ASSERT_EQ(hook.menus.size(), 1u);
  EXPECT_FALSE(HasText(hook.menus[0], "Highlight Point"));
  EXPECT_EQ(f.design.GetRowStatus(1), kRowIgnored) << "the command itself skips the ignored run too";
  const OoPoint normal{graph->GetScatterXScale()->ValueToPosition(-1, true),
                       graph->GetScatterYScale()->ValueToPosition(3, true)};
  graph->OnMouseEvent(Event(kMouseRightPress, normal));
  ASSERT_EQ(hook.menus.size(), 2u);
  EXPECT_TRUE(HasText(hook.menus[1], "Highlight Point"));
  EXPECT_TRUE(f.design.IsRunHighlighted(0, -1));
}

TEST(OoDesignTableGraph, ARubberBandOverEveryRunTogglesOnlyTheNormalAndHighlightedOnes) {
  TableFixture f;
  const auto graph = f.Make();
  const OoRect plot = graph->GetPlotArea();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  const OoPoint from{plot.left + 10, plot.bottom - 10};
  const OoPoint to{plot.right - 10, plot.top + 10};
  graph->OnMouseEvent(Event(kMouseLeftPress, from));
  graph->OnMouseEvent(Event(kMouseDragMove, to));
  graph->OnMouseEvent(Event(kMouseDragMove, to));
  graph->OnMouseEvent(Event(kMouseLeftRelease, to));
  graph->RemoveListener(&log);
  EXPECT_EQ(std::count(log.ids.begin(), log.ids.end(), kGraphMsgViewChanged), 1);
  const int expected[] = {kRowHighlighted, kRowIgnored, kRowVerification, kRowNormal, kRowHighlighted, kRowHighlighted};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(f.design.GetRowStatus(r), expected[r]) << r;
}

// ---------------------------------------------------------------- legend

TEST(OoDesignTableGraph, ColouringByBlockListsTheBlocksInSeriesColours) {
  TableFixture f;
  f.data->colorByColumn = f.Column(kGraphColumnBlock);
  f.data->selectedPoint = 4;
  const auto graph = f.Make();
  const std::vector<Line> legend = f.Legend(*graph);
  ASSERT_GE(legend.size(), 9u);
  EXPECT_EQ(legend[3].text, "Color points by");
  EXPECT_EQ(legend[4].text, "Block");
  EXPECT_EQ(legend[5].text, "1");
  EXPECT_EQ(legend[5].color, GetGraphColor(0, true));
  EXPECT_EQ(legend[5].kind, 0);
  EXPECT_EQ(legend[6].text, "2");
  EXPECT_EQ(legend[6].color, GetGraphColor(1, true));
  // Run 4 lies in the second block.
  EXPECT_EQ(legend[7].text, "");
  EXPECT_EQ(legend[8].text, "Block: 2");
}

TEST(OoDesignTableGraph, ColouringByStdOrRunOrderShowsTheRampButNoCurrentValue) {
  for (int kind : {kGraphColumnStdOrder, kGraphColumnRunOrder}) {
    TableFixture f;
    f.data->colorByColumn = f.Column(kind);
    f.data->selectedPoint = 4;
    const auto graph = f.Make();
    const std::vector<Line> legend = f.Legend(*graph);
    ASSERT_GE(legend.size(), 8u);
    // Orders 1 to 6: the high end at the top of the ramp, the low end below.
    EXPECT_EQ(legend[5].text, "6");
    EXPECT_EQ(legend[5].kind, -4);
    EXPECT_EQ(legend[5].color, RampColor(1.0));
    EXPECT_EQ(legend[6].text, "");
    EXPECT_EQ(legend[7].text, "1");
    EXPECT_EQ(legend[7].color, RampColor(0.0));
    // The current run's lines follow the ramp at once.
    ASSERT_GE(legend.size(), 10u);
    EXPECT_EQ(legend[8].text, "");
    EXPECT_EQ(legend[9].text.rfind("X: ", 0), 0u) << legend[9].text;
  }
}

TEST(OoDesignTableGraph, ColouringByTheXColumnShowsNoCurrentValue) {
  TableFixture f;
  f.data->colorByColumn = f.data->xColumn;
  f.data->selectedPoint = 4;
  const auto graph = f.Make();
  const std::vector<std::string> texts = f.ColorTexts(*graph);
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0], "Color points by value of");
  EXPECT_EQ(texts[1], "A:Temp");
  const OoRef<OoFilter> filter = f.design.GetFactor(0)->MakeFilter();
  std::string high, low;
  EXPECT_EQ(texts[2], FormatByFilter(filter, high, 1.0));
  EXPECT_EQ(texts[3], "");
  EXPECT_EQ(texts[4], FormatByFilter(filter, low, -1.0));
  for (const std::string& text : texts) EXPECT_NE(text.rfind("A:Temp:", 0), 0u) << text;
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ(texts[5], "");
  EXPECT_EQ(texts[6].rfind("X: ", 0), 0u) << texts[6];
}

TEST(OoDesignTableGraph, ANumericColourColumnTellsTheCurrentRunsValue) {
  TableFixture f;
  f.data->xColumn = f.Column(kGraphColumnRunOrder);
  f.data->colorByColumn = f.Column(kGraphColumnFactor);
  f.data->selectedPoint = 5;
  const auto graph = f.Make();
  const std::vector<std::string> texts = f.ColorTexts(*graph);
  std::string value;
  EXPECT_TRUE(HasText(texts, "A:Temp: " + FormatByFilter(f.design.GetFactor(0)->MakeFilter(), value, 0.25)));
}

TEST(OoDesignTableGraph, EqualValuesGiveOneEmptyLineInTheLowRampColour) {
  TableFixture f;
  OoFactor& temp = *f.design.GetFactor(0);
  for (std::size_t r = 0; r < 6; ++r) temp[r] = 0.5;
  f.data->xColumn = f.Column(kGraphColumnRunOrder);
  f.data->colorByColumn = f.Column(kGraphColumnFactor);
  const auto graph = f.Make();
  const std::vector<Line> legend = f.Legend(*graph);
  ASSERT_GE(legend.size(), 6u);
  EXPECT_EQ(legend[3].text, "Color points by value of");
  EXPECT_EQ(legend[5].text, "");
  EXPECT_EQ(legend[5].color, RampColor(0.0));
  EXPECT_EQ(legend[5].kind, 0);
  EXPECT_EQ(legend.size(), 6u);
}

TEST(OoDesignTableGraph, ACategoricColourColumnListsItsLevelsAndNamesTheCurrentOne) {
  struct Case {
    double value;
    std::string shown;
  };
  const Case cases[] = {{1.7, "Mid"}, {0, "Low"}, {5, ""}, {kMissingValue, ""}, {-1, ""}};
  for (const Case& c : cases) {
    TableFixture f;
    f.data->colorByColumn = f.Column(kGraphColumnFactor) + 1;
    f.data->selectedPoint = 5;
    (*f.design.GetFactor(1))[5] = c.value;
    const auto graph = f.Make();
    const std::vector<Line> legend = f.Legend(*graph);
    ASSERT_GE(legend.size(), 10u);
    EXPECT_EQ(legend[3].text, "Color points by level of");
    EXPECT_EQ(legend[4].text, "B:Cat");
    const char* levels[] = {"Low", "Mid", "High"};
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(legend[5 + j].text, levels[j]);
      EXPECT_EQ(legend[5 + j].color, GetGraphColor(j, true));
      EXPECT_EQ(legend[5 + j].kind, 0);
    }
    EXPECT_EQ(legend[8].text, "");
    EXPECT_EQ(legend[9].text, "B:Cat: " + c.shown) << c.value;
  }
}

TEST(OoDesignTableGraph, AResponseColourColumnShowsItsRange) {
  TableFixture f;
  f.data->yColumn = f.Column(kGraphColumnRunOrder);
  f.data->colorByColumn = f.Column(kGraphColumnResponse);
  f.data->selectedPoint = 0;
  const auto graph = f.Make();
  const OoRef<OoFilter> filter = f.design.GetResponse(0)->MakeFilter();
  std::string high, low, current;
  EXPECT_EQ(f.ColorTexts(*graph),
            (std::vector<std::string>{
                "Color points by", "Yield", FormatByFilter(filter, high, 8), "", FormatByFilter(filter, low, 3), "",
                "Yield: " + FormatByFilter(filter, current, 3), "", "X: -1", "Y: 1", "Std: 1", "Run: 1"}));
}

TEST(OoDesignTableGraph, OneHeldFactorOnBothAxesIsNotedOnce) {
  TableFixture f;
  f.design.GetFactor(0)->heldConstant = true;
  f.data->yColumn = f.data->xColumn;
  const auto graph = f.Make();
  const std::vector<std::string> texts = f.ColorTexts(*graph);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Factor A:Temp ignored"), 1);
  const auto at = std::find(texts.begin(), texts.end(), "Factor A:Temp ignored");
  ASSERT_NE(at, texts.begin());
  EXPECT_EQ(*(at - 1), "");

  // Two held factors: one note each, a single empty line before them.
  TableFixture g;
  g.design.GetFactor(0)->heldConstant = true;
  g.design.GetFactor(1)->heldConstant = true;
  g.data->yColumn = g.data->xColumn + 1;
  const auto both = g.Make();
  const std::vector<std::string> notes = g.ColorTexts(*both);
  const auto first = std::find(notes.begin(), notes.end(), "Factor A:Temp ignored");
  ASSERT_NE(first, notes.end());
  ASSERT_NE(first + 1, notes.end());
  EXPECT_EQ(*(first + 1), "Factor B:Cat ignored");
}

TEST(OoDesignTableGraph, TheCurrentRunsStatusLineNeedsAStatusColour) {
  struct Case {
    int point;
    std::string line;
    int kind;
  };
  // Run 1 ignored (-11), run 2 verification (-13); a normal or highlighted
  // run has the design-point colour -2, which has no line of its own.
  const Case cases[] = {
      {1, "Design Point: Ignored", -11}, {2, "Design Point: Verification", -13}, {3, "", 0}, {0, "", 0}};
  for (const Case& c : cases) {
    TableFixture f;
    f.data->selectedPoint = c.point;
    const auto graph = f.Make();
    const std::vector<Line> legend = f.Legend(*graph);
    const auto at = std::find_if(legend.begin(), legend.end(),
                                 [](const Line& line) { return line.text.rfind("Design Point: ", 0) == 0; });
    if (c.line.empty()) {
      EXPECT_EQ(at, legend.end()) << c.point;
      continue;
    }
    ASSERT_NE(at, legend.end()) << c.point;
    EXPECT_EQ(at->text, c.line);
    EXPECT_EQ(at->kind, c.kind);
    EXPECT_EQ(at->color, GetGraphColor(c.kind, false));
  }
}

// ---------------------------------------------------------------- picture

// The numbers of an SVG path's data.
std::vector<double> PathNumbers(const std::string& d) {
  std::vector<double> numbers;
  std::string text = d;
  for (char& c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e')) c = ' ';
  std::istringstream in(text);
  double v;
  while (in >> v) numbers.push_back(v);
  return numbers;
}

// Centres of the filled paths whose box is a marker's (150 units a side).
void CollectMarkerCentres(const pugi::xml_node& node, std::vector<std::pair<double, double>>& centres) {
  for (const pugi::xml_node& child : node.children()) {
    if (std::string(child.name()) == "path") {
      const std::string style = child.attribute("style").value();
      const std::vector<double> n = PathNumbers(child.attribute("d").value());
      if (style.find("fill:rgb") != std::string::npos && n.size() >= 8 && n.size() % 2 == 0) {
        double x0 = n[0], x1 = n[0], y0 = n[1], y1 = n[1];
        for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
          x0 = std::min(x0, n[i]);
          x1 = std::max(x1, n[i]);
          y0 = std::min(y0, n[i + 1]);
          y1 = std::max(y1, n[i + 1]);
        }
        if (std::fabs(x1 - x0 - 150) <= 2 && std::fabs(y1 - y0 - 150) <= 2)
          centres.emplace_back((x0 + x1) / 2, (y0 + y1) / 2);
      }
    }
    CollectMarkerCentres(child, centres);
  }
}

fs::path PicturePath(const testsupport::TempConfigFolder& folder, const std::string& name) {
  if (const char* kept = std::getenv("VQ10_TEST_PNG_DIR")) return fs::path(kept) / name;
  return fs::path(folder.Root().string()) / name;
}

TEST(OoDesignTableGraph, APictureOfThreeRunsHoldsThreeMarkersAtTheirValues) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Numeric(1)
      .Responses(1)
      .Rows({{-0.5}, {0.2}, {0.9}})
      .ResponseValues(0, {10, 14, 12})
      .Build();
  design.GetFactor(0)->name = "Temp";
  design.GetResponse(0)->name = "Yield";
  auto data = std::make_shared<XYScatterGraphData>(design);
  data->xColumn = data->columns.FindKind(kGraphColumnFactor);
  data->yColumn = data->columns.FindKind(kGraphColumnResponse);
  data->colorByColumn = data->columns.FindKind(kGraphColumnRunOrder);
  OoRefLineInfo lines;
  const auto graph = CreateDesignTableGraph(nullptr, data, &design, lines);
  testsupport::TempConfigFolder folder{"vq10-design-table-svg"};
  const fs::path svgPath = PicturePath(folder, "design-table.svg");
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(svgPath.string()));
    graph->DrawGraph(dc);
  }
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(PicturePath(folder, "design-table.png").string()));
    graph->DrawGraph(dc);
  }
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(svgPath.c_str()));
  std::vector<std::pair<double, double>> centres;
  CollectMarkerCentres(svg.document_element(), centres);
  ASSERT_EQ(centres.size(), 3u);
  const TScale& x = *graph->GetScatterXScale();
  const TScale& y = *graph->GetScatterYScale();
  const double xs[] = {-0.5, 0.2, 0.9};
  const double ys[] = {10, 14, 12};
  for (int i = 0; i < 3; ++i) {
    const double px = x.ValueToPosition(xs[i], true);
    const double py = y.ValueToPosition(ys[i], true);
    const bool found = std::any_of(centres.begin(), centres.end(), [&](const auto& c) {
      return std::fabs(c.first - px) <= 1.5 && std::fabs(c.second - py) <= 1.5;
    });
    EXPECT_TRUE(found) << "no marker at run " << i;
  }
}

}  // namespace

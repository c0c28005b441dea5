// The two-categoric-factor graph: one value label per cell of the level
// grid, held factors changing the cells, the plot's left press, help ids,
// and its making through the model graph table.
#include "graphs/line/CatCat2DGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/OoFormat.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

// 10 a + b + 100 c over the level indexes.
class CellFn : public OoFn {
 public:
  // An identifier for the function object itself; the graph's own name comes out as "Contour",
  // checked below.
  std::string GetName() const override { return "cells"; }
  // The weights give each factor its own digit, so a label's text tells which cell it came from.
  // Levels (2, 1) with C at 0 give 21; with the two axes swapped they would give 12, and C at 1
  // makes it 121.
  double Evaluate(const OoFloatArray& p) const override { return 10.0 * p[0] + p[1] + 100.0 * p[2]; }
  OoFn* Clone() const override { return new CellFn(*this); }
};

// Collects the cell labels in the order the graph holds its graphics; the tests index the result,
// so that order matters to them. The text element tells a cell's label from other labels. The
// pointers are borrowed from the graph and must not outlive it.
std::vector<const OoLabel*> CellLabels(const XYGraph& graph) {
  std::vector<const OoLabel*> labels;
  for (const auto& graphic : graph.GetGraphics()) {
    const auto* label = dynamic_cast<const OoLabel*>(graphic.get());
    if (label && label->GetLabelText().GetTextElement() == kTextContourPoint) labels.push_back(label);
  }
  return labels;
}

std::string TextOf(const OoLabel& label) { return label.GetLabelText().GetValue().ToString(); }

// A (3 levels) on x, B (2 levels) on y, C (2 levels) held at its first level;
// the response shown with one decimal.
struct CatFixture {
  // Sets up everything the graph reads except the held level a test may change, so each test
  // alters the settings or preferences it needs and then calls Make.
  CatFixture() {
    testsupport::DesignBuilder(design).Categoric(1, 3).Categoric(2, 2).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(kGraphContour);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    OoFormat format;
    format.Parse("0.0");
    data->SetResponseFormat(format);
    OoFactorSettings& settings = data->GetFactorSettings();
    // C goes on no axis, which leaves it to be held at the level set below, while A takes x and B
    // takes y.
    settings.SetAxisFactor(2, -1);
    settings.SetAxisFactor(0, 0);
    settings.SetAxisFactor(1, 1);
    settings.SetFactorLevel(2, 0.0);
  }
  // The graph gets plain pointers to the holder and the model, so the fixture has to outlive it.
  // Each test declares the fixture first, and locals are destroyed in reverse order.
  std::unique_ptr<CatCat2DGraph> Make() { return std::make_unique<CatCat2DGraph>(&holder, &model, data); }

  // Declared ahead of data, which is built on this object's address, so the design is destroyed
  // after the fixture's hold on data is gone.
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  CellFn model;
};

// Six cells: at the crossing of x tick i (0..2) with y tick j (0, 1), 40
// below it, the text of 10 i + j in the response format.
TEST(CatCat2DGraph, SixCellsAtTheTickCrossings) {
  CatFixture f;
  const auto graph = f.Make();
  const auto labels = CellLabels(*graph);
  // Stops the test here on a wrong count, since the loop below indexes labels without a bounds
  // check.
  ASSERT_EQ(labels.size(), 6u);
  EXPECT_EQ(graph->GetCellCount(), 6);
  const std::vector<std::string> texts = {"0.0", "1.0", "10.0", "11.0", "20.0", "21.0"};
  std::size_t k = 0;
  for (int i = 0; i < 3; ++i) {
    // The y level runs fastest, so k = 2 i + j: the cell i = 2, j = 1 is label 5 with text "21.0".
    for (int j = 0; j < 2; ++j, ++k) {
      const OoPoint anchor = labels[k]->GetLabelText().GetAnchor();
      EXPECT_EQ(anchor.x, graph->GetXScale()->TickPosition(i)) << i << "," << j;
      EXPECT_EQ(anchor.y, graph->GetYScale()->TickPosition(j) + 40) << i << "," << j;
      EXPECT_EQ(TextOf(*labels[k]), texts[k]);
    }
  }
  // Three distinct columns and two distinct rows.
  EXPECT_NE(labels[0]->GetLabelText().GetAnchor().x, labels[2]->GetLabelText().GetAnchor().x);
  // The loop takes its expected positions from the graph's own scales, so scales that put each
  // tick in one place would still pass it. Labels 0, 2 and 4 share a row and labels 0 and 1 share
  // a column, which is why these pairs are compared.
  EXPECT_NE(labels[2]->GetLabelText().GetAnchor().x, labels[4]->GetLabelText().GetAnchor().x);
  EXPECT_NE(labels[0]->GetLabelText().GetAnchor().y, labels[1]->GetLabelText().GetAnchor().y);
  EXPECT_EQ(graph->GetName(), "Contour");
}

// C held at its second level adds 100 to every cell.
TEST(CatCat2DGraph, ANewHeldLevelChangesEveryCell) {
  CatFixture f;
  // Set before Make, so the labels built with the graph already use level index 1.
  f.data->GetFactorSettings().SetFactorLevel(2, 1.0);
  const auto graph = f.Make();
  const auto labels = CellLabels(*graph);
  ASSERT_EQ(labels.size(), 6u);
  const std::vector<std::string> texts = {"100.0", "101.0", "110.0", "111.0", "120.0", "121.0"};
  for (std::size_t k = 0; k < labels.size(); ++k) EXPECT_EQ(TextOf(*labels[k]), texts[k]);
}

TEST(CatCat2DGraph, ALeftPressInThePlotSendsNoPoint) {
  CatFixture f;
  // Hides the design points before the graph is made, so that the press is expected to report no
  // point.
  ScopedGraphPref points(OoGraphPrefs::kShowDesignPoints, 0);
  const auto graph = f.Make();
  struct Recorder : LListener {
    void OnMessage(std::uint16_t id, void* parameter) override {
      ids.push_back(id);
      // The parameter is cast for this id alone, because its type depends on the message.
      if (id == kGraphMsgPointClicked) index = static_cast<OoPointClick*>(parameter)->index;
    }
    std::vector<int> ids;
    // Starts at a value that differs from the expected -1, so the -1 must have come with the
    // message.
    int index = 99;
  } recorder;
  graph->AddListener(&recorder);
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = {3000, 3000};
  EXPECT_TRUE(graph->OnMouseEvent(press));
  ASSERT_EQ(recorder.ids, std::vector<int>{kGraphMsgPointClicked});
  EXPECT_EQ(recorder.index, -1);
  // Outside the plot the press is left alone.
  press.point = {500, 500};
  EXPECT_FALSE(graph->OnMouseEvent(press));
  EXPECT_EQ(recorder.ids.size(), 1u);
  // The recorder is declared after the graph and is destroyed first, so it is taken off the graph
  // before that.
  graph->RemoveListener(&recorder);
}

TEST(CatCat2DGraph, HelpIdsFollowTheResponseKind) {
  CatFixture f;
  const auto graph = f.Make();
  struct Case {
    int kind;
    bool response;
    int help;
  };
  // The standard error has a separate id when no response is set, while prediction and
  // desirability share one. A single graph serves all the cases, so the id has to follow the
  // shared data as it stands at the call.
  for (const Case c : {Case{kShowPoe, true, 10843}, Case{kShowStdError, true, 10829}, Case{kShowStdError, false, 10859},
                       Case{kShowPrediction, true, 10813}, Case{kShowDesirability, true, 10813}}) {
    f.data->SetResponse(c.response ? f.design.GetResponseId(0) : -1);
    f.data->SetResponseKind(c.kind);
    EXPECT_EQ(graph->GetHelpId(), c.help) << c.kind << " " << c.response;
  }
}

TEST(CatCat2DGraph, GridLinesFollowThePreference) {
  CatFixture f;
  // Lives outside the block so the count outlasts the first preference setting and the temporary
  // graph made under it.
  std::size_t off = 0;
  {
    ScopedGraphPref grid(OoGraphPrefs::kShow2DGridLines, 0);
    off = f.Make()->GetGraphics().size();
  }
  ScopedGraphPref grid(OoGraphPrefs::kShow2DGridLines, 1);
  EXPECT_GT(f.Make()->GetGraphics().size(), off);
}

TEST(CatCat2DGraph, EditingPreferencesOpensTheSheetAndAnnouncesTheChange) {
  CatFixture f;
  struct Hook : GraphUiHook {
    bool ShowGraphPreferencesSheet(void*, int page) override {
      // Keeps the page asked for and answers at once, so no sheet is needed on screen.
      pages.push_back(page);
      return true;
    }
    std::vector<int> pages;
  } hook;
  GraphUiHook* previous = SetGraphUiHook(&hook);
  const auto graph = f.Make();
  graphtest::MessageLog log;
  graph->AddListener(&log);
  // Selects a run first, so that the -1 checked at the end shows the edit cleared it.
  f.data->GetFactorSettings().SetSelectedRun(2);
  graph->EditGraphPreferences();
  // Put back before the checks, because the hook is a local object and must not stay installed.
  SetGraphUiHook(previous);
  EXPECT_EQ(hook.pages, std::vector<int>{-1});
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
  EXPECT_EQ(f.data->GetFactorSettings().GetSelectedRun(), -1);
  graph->RemoveListener(&log);
}

// Installed for method 4, the table makes this graph.
TEST(CatCat2DGraph, TheContourEntryMakesIt) {
  CatFixture f;
  const ModelGraphBuilder previous = SetModelGraphBuilder(kGraphContour, [](const OoModelGraphRequest& r) -> OoGraph* {
    return CreateCatCat2DGraph(r.holder, r.model, r.data);
  });
  OoRefLineInfo lines;
  const OoModelGraphResult result = CreateModelGraph(kGraphContour, &f.holder, &f.model, f.data, lines);
  // Restored ahead of the assertion, which leaves the test when it fails and would otherwise leave
  // the changed table to later tests.
  SetModelGraphBuilder(kGraphContour, previous);
  ASSERT_NE(dynamic_cast<CatCat2DGraph*>(result.graph), nullptr);
  EXPECT_EQ(CellLabels(*static_cast<CatCat2DGraph*>(result.graph)).size(), 6u);
  // The result holds a plain pointer, which the test deletes while the fixture it was built on
  // still exists.
  delete result.graph;
}

}  // namespace

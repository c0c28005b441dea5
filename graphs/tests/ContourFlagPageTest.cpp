// The contour graph's help page against the flag of a fitted contour: how a
// flag is placed, the row it shows when placed, the rows it shows in full
// and the rows hidden at first, and the flag's menu items the page names.
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "drawing/elements/OoFlagInfo.h"
#include "drawing/elements/TFlag.h"
#include "drawing/holder/OoMenuItem.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/GraphUiRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The texts of a menu and its submenus, each without its mnemonic and
// without a trailing "...".
void AddItemTexts(const std::vector<OoMenuItem>& items, std::vector<std::string>& texts) {
  for (const OoMenuItem& item : items) {
    std::string text;
    for (const char c : item.text)
      if (c != '&') text += c;
    if (text.size() > 3 && text.ends_with("...")) text.resize(text.size() - 3);
    if (!text.empty()) texts.push_back(text);
    AddItemTexts(item.submenu, texts);
  }
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

const TFlag* OnlyFlag(const ContourGraph& graph) {
  const TFlag* found = nullptr;
  for (const auto& graphic : graph.GetGraphics())
    if (const auto* flag = dynamic_cast<const TFlag*>(graphic.get())) {
      if (found != nullptr) return nullptr;
      found = flag;
    }
  return found;
}

}  // namespace

// The 3^2 factorial with two more centre points, fitted with the quadratic,
// on its contour; the flag placed from the graph's menu at (6300, 6080).
TEST(ContourFlagPage, ThePageSaysHowAFlagIsPlacedAndWhatItShows) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
      .Blocks(1)
      .Build();
  OoResponse& response = *design.GetResponse(0);
  response.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  response.SetModel(OoUserModel("Intercept A B AB A^2 B^2"));
  design.PrepareAllAnalyses();
  OoAnalysisData analysis(&design, 0);
  analysis.Analyze(true);
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->RefreshFromAnalysis(analysis);
  data->SetGraphMethod(kGraphContour);
  data->SetResponseKind(kShowPrediction);
  data->GetFactorSettings().SetAxisFactor(0, 0);
  data->GetFactorSettings().SetAxisFactor(1, 1);
  graphtest::TestHolder holder;
  ASSERT_NE(data->GetPredictionModel(), nullptr);
  ContourGraph graph(&holder, data->GetPredictionModel().get(), data);

  // A left press on the plot places no flag; the graph's menu does.
  testsupport::GraphUiRecorder ui;
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = {6300, 6080};
  press.screenPoint = press.point;
  graph.OnMouseEvent(press);
  OoMouseEvent release = press;
  release.kind = kMouseLeftRelease;
  graph.OnMouseEvent(release);
  EXPECT_EQ(OnlyFlag(graph), nullptr);
  ui.menuAnswers.push_back(ContourGraph::kCommandAddFlag);
  OoMouseEvent right = press;
  right.kind = kMouseRightPress;
  ASSERT_TRUE(graph.OnMouseEvent(right));
  ASSERT_EQ(ui.menus.size(), 1u);
  std::vector<std::string> graphMenu;
  AddItemTexts(ui.menus[0], graphMenu);
  const TFlag* flag = OnlyFlag(graph);
  ASSERT_NE(flag, nullptr);
  const OoFlagInfo& record = *flag->GetRecord();

  // Placed, it shows its first row; in full every row not hidden.
  EXPECT_EQ(flag->GetSize(), TFlag::kSmall);
  EXPECT_EQ(flag->GetRowCount(), 1);
  ASSERT_FALSE(flag->GetRowKeys().empty());
  const OoFlagRow* first = record.FindRow(flag->GetRowKeys().front());
  ASSERT_NE(first, nullptr);
  std::vector<std::string> full;
  std::vector<std::string> hidden;
  for (const OoFlagRowKey& key : flag->GetRowKeys()) {
    const OoFlagRow* row = record.FindRow(key);
    ASSERT_NE(row, nullptr);
    (record.IsRowShown(key) ? full : hidden).push_back(TFlag::RowLabel(row->label));
  }
  // The flag's own menu, from a right press on its box.
  ui.menuAnswers.push_back(0);
  OoMouseEvent onFlag;
  onFlag.kind = kMouseRightPress;
  onFlag.point = {(flag->GetBounds().left + flag->GetBounds().right) / 2,
                  (flag->GetBounds().top + flag->GetBounds().bottom) / 2};
  onFlag.screenPoint = onFlag.point;
  ASSERT_TRUE(const_cast<TFlag*>(flag)->OnMouse(onFlag));
  ASSERT_EQ(ui.menus.size(), 2u);
  std::vector<std::string> flagMenu;
  AddItemTexts(ui.menus[1], flagMenu);

  const std::filesystem::path pagePath =
      (std::filesystem::path(VQ10_TEST_DATA) / ".." / ".." / ".." / "resources" / "help" / "topic-10804.html")
          .lexically_normal();
  const std::string page = testsupport::ReadFileBytes(pagePath);
  ASSERT_FALSE(page.empty());
  SCOPED_TRACE(page);
  EXPECT_EQ(page.find("Click on the graph to place"), std::string::npos);
  for (const char* item : {"Add flag", "Graph preferences"}) {
    EXPECT_TRUE(Holds(graphMenu, item)) << item;
    EXPECT_NE(page.find(std::string("<b>") + item + "</b>"), std::string::npos) << item;
  }
  EXPECT_NE(page.find("<b>" + first->label + "</b>"), std::string::npos) << first->label;
  for (const std::string& label : full) EXPECT_NE(page.find(label), std::string::npos) << label;
  for (const std::string& label : hidden) EXPECT_NE(page.find(label), std::string::npos) << label;
  for (const char* item : {"Flag Size", "Full", "Edit Info"}) EXPECT_TRUE(Holds(flagMenu, item)) << item;
  EXPECT_NE(page.find("<b>Flag Size, Full</b>"), std::string::npos);
  EXPECT_NE(page.find("<b>Edit Info</b>"), std::string::npos);
  // The overview of the model graphs and the mixture contour's page say
  // the same of placing a flag.
  for (const char* other : {"topic-5001.html", "topic-10881.html"}) {
    const std::string text = testsupport::ReadFileBytes(pagePath.parent_path() / other);
    ASSERT_FALSE(text.empty()) << other;
    EXPECT_EQ(text.find("Click on the graph to place"), std::string::npos) << other;
    EXPECT_EQ(text.find("Click on a contour graph to place"), std::string::npos) << other;
    EXPECT_NE(text.find("<b>Add flag</b>"), std::string::npos) << other;
  }
}

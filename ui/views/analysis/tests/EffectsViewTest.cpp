// The effects step of a factorial response under the main view: reached from
// the response's tabs, the half-normal plot with its Selection Tool, a term
// picked by a click on its point, the numeric list, the selection applied on
// leaving; the effects and plotting positions checked against R; selection by
// probability, the model-size limits and the hierarchy question.
#include "ui/views/analysis/effects/OoEffectsView.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/selection/OoStepwiseResults.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoStepwiseChoices.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/effects/EffectsGraphKinds.h"
#include "graphs/effects/OoEffectsGraphBase.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/effects/TLabeledPointGroup.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoModelTable.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/analysis/effects/OoEffectsGraphWindow.h"
#include "ui/views/analysis/effects/OoEffectsListWindow.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/analysis/model/OoModelListWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/minifram.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The unreplicated 2^4 in standard order (A changes fastest).
const std::vector<double> kTwoToTheFour = {44.3, 49.8, 46.1, 60.4, 43.5, 50.2, 45.9, 60.3,
                                           43.6, 50.1, 46.2, 59.7, 44.5, 49.8, 46.1, 59.4};

void MakeFactorial(OoDocument& document, int factors, int replicates, const std::vector<double>& y) {
  ClearModelCaches(true, true);
  OoDesign& design = document.GetDesign();
  std::vector<std::vector<double>> rows;
  const int runs = 1 << factors;
  for (int copy = 0; copy < replicates; ++copy)
    for (int r = 0; r < runs; ++r) {
      std::vector<double> row;
      for (int f = 0; f < factors; ++f) row.push_back(((r >> f) & 1) != 0 ? 1.0 : -1.0);
      rows.push_back(row);
    }
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Build();
  design.GetResponse(0)->curvature = false;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  document.GetNodeTree().Rebuild(document, false);
}

// Two categoric factors of 3 and 4 levels in a full factorial, y = 10 + 3a -
// 2b + (ab mod 3) at levels a and b; unbalanced without its first run.
void MakeCategoricFactorial(OoDocument& document, bool balanced) {
  ClearModelCaches(true, true);
  OoDesign& design = document.GetDesign();
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 4; ++b) {
      rows.push_back({static_cast<double>(a), static_cast<double>(b)});
      y.push_back(10.0 + 3.0 * a - 2.0 * b + (a * b) % 3);
    }
  if (!balanced) {
    rows.erase(rows.begin());
    y.erase(y.begin());
  }
  document.Clear();
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignFullFactorial)
      .Categoric(1, 3)
      .Categoric(1, 4)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Build();
  design.GetResponse(0)->curvature = false;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  document.GetNodeTree().Rebuild(document, false);
}

// The analysis views entered into the view factory for the length of a test.
class EnteredAnalysisViews {
 public:
  EnteredAnalysisViews() {
    RegisterAnalysisViews([this](int kind, OoDesignViewCreator creator) {
      OoDesignViewCreator previous = RegisterViewCreator(kind, std::move(creator));
      m_previous.emplace(kind, previous);
      return previous;
    });
  }
  ~EnteredAnalysisViews() {
    for (auto& [kind, creator] : m_previous) RegisterViewCreator(kind, creator);
  }
  EnteredAnalysisViews(const EnteredAnalysisViews&) = delete;
  EnteredAnalysisViews& operator=(const EnteredAnalysisViews&) = delete;

 private:
  std::map<int, OoDesignViewCreator> m_previous;
};

// The main frame's part for view messages: each one posted for the current
// view reaches it after the event that posted it, as the program's frame
// passes it on; every other message is only recorded.
class CurrentViewRelay {
 public:
  explicit CurrentViewRelay(MainViewWindow& shell) {
    m_previous = SetMainFrameHook([&shell, this](const OoFrameMessage& message) -> std::intptr_t {
      codes.push_back(message.message);
      if (message.message == kMsgToCurrentView)
        wxTheApp->CallAfter([&shell, message] {
          if (OoView* view = shell.document->GetCurrentView())
            view->OnViewMessage(static_cast<int>(message.wParam),
                                reinterpret_cast<void*>(static_cast<std::intptr_t>(message.lParam)));
        });
      return 0;
    });
  }
  ~CurrentViewRelay() { SetMainFrameHook(m_previous); }
  CurrentViewRelay(const CurrentViewRelay&) = delete;
  CurrentViewRelay& operator=(const CurrentViewRelay&) = delete;
  std::vector<std::uint32_t> codes;

 private:
  MainFrameHook m_previous;
};

double EffectOf(const OoEffects& effects, const std::string& name) {
  const OoModelTerm wanted = OoUserModel(name).GetTerm(0);
  for (const auto& term : effects.GetTable())
    if (term != nullptr && term->GetTerm() == wanted) return term->effect;
  return std::nan("");
}

std::string Names(const OoUserModel& model) {
  std::string text;
  for (int t = 0; t < model.GetTermCount(); ++t) text += (t > 0 ? " " : "") + model.GetTermText(t);
  return text;
}

class EffectsMainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.Open("effects", 900, 640, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    InstallEffectsGraphs();
    GetMathPrefs().ResetToDefaults();
  }
  OoEffectsView* Current() const { return dynamic_cast<OoEffectsView*>(shell.view->GetCurrentView()); }
  int TabIndexOf(const std::string& title) const {
    const OoStringArray& titles = shell.view->GetTabTitles();
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == title) return static_cast<int>(i);
    return -1;
  }
  // A real click at a client point of the window.
  static void ClickAt(wxWindow& window, const OoPoint& client) {
    wxUIActionSimulator input;
    input.MouseMove(window.ClientToScreen(wxPoint(client.x, client.y)));
    PumpUntil([] { return false; }, 40);
    input.MouseClick();
    PumpUntil([] { return false; }, 200);
  }
  // A real click on the response's tab of the title, then the wait for its view.
  void ClickTab(const std::string& title) {
    OoTabControl* strip = shell.view->GetTabStrip();
    ASSERT_NE(strip, nullptr);
    const int tab = TabIndexOf(title);
    ASSERT_GE(tab, 0) << title;
    const OoRect r = strip->GetTabRect(tab);
    ClickAt(*strip->GetPeer(), OoPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    PumpUntil([this, &title] {
      const OoEffectsView* view = Current();
      if (title.find("Effects") == std::string::npos) return view == nullptr && shell.view->GetCurrentView() != nullptr;
      const int key = title == "Whole-plot Effects" ? 1 : title == "Effects" ? kStratumOverall : 0;
      return view != nullptr && view->GetStratumKey() == key;
    });
  }
  // A real click at the marker of master term i on the effects graph.
  static void ClickEffect(OoEffectsGraphWindow& window, int i) {
    const OoRect box = window.GetEffectsGraph()->GetPoints()->GetPointBox(i);
    // The graph's own coordinates (0 to 10000) placed in its rectangle of the
    // holder, then in the window's client area.
    const OoRect place = window.GetHolder()->GetGraphRectAt(0);
    OoPoint centre{place.left + (box.left + box.right) / 2 * place.Width() / 10000,
                   place.top + (box.top + box.bottom) / 2 * place.Height() / 10000};
    ASSERT_TRUE(window.GetHolder()->LogicalToClient(centre));
    ClickAt(*window.GetPeer(), centre);
  }
  std::string KeepShot(const std::string& name) {
    const std::string path = (fs::path(config.Root().string()) / name).string();
    EXPECT_TRUE(SaveWindowPng(*shell.frame, path));
    testsupport::KeepPicture(path);
    return path;
  }

  testsupport::TempConfigFolder config{"vq10-effects-view"};
  testsupport::MessageBoxRecorder boxes;
  testsupport::ScopedPreference recalc{GetGraphPrefs(), OoGraphPrefs::kRecalcSelection, OoValue(std::int32_t{1})};
  testsupport::ScopedPreference bonferroni{GetGraphPrefs(), OoGraphPrefs::kBonferroniSelection,
                                           OoValue(std::int32_t{0})};
  RegisteredDesignViews designViews;
  EnteredAnalysisViews analysisViews;
  MainViewWindow shell;
  CurrentViewRelay relay{shell};
};

// The 2^4 of y above: the response's row, then its "Effects" tab clicked on
// the strip; a click on effect A's point, the tool's "Numeric" button, and
// leaving for the design node.
TEST_F(EffectsMainViewTest, APersonPicksATermOnTheHalfNormalPlotAndLeavesWithTheModelApplied) {
  MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  OoTabControl* strip = shell.view->GetTabStrip();
  ASSERT_NE(strip, nullptr);
  const int tab = TabIndexOf("Effects");
  ASSERT_GE(tab, 0);
  const OoRect r = strip->GetTabRect(tab);
  ClickAt(*strip->GetPeer(), OoPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  PumpUntil([this] { return Current() != nullptr; });
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDisplayKind(), kEffectsHalfNormal);
  auto* window = dynamic_cast<OoEffectsGraphWindow*>(view->GetWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetEffectsGraph(), nullptr);
  EXPECT_EQ(window->GetEffectsGraph()->GetName(), "Half-Normal Plot");
  // The Selection Tool: four display buttons and two push buttons.
  ASSERT_EQ(view->GetToolboxes().size(), 1u);
  const OoViewChoiceList& choices = view->GetToolChoices();
  ASSERT_EQ(choices.Count(), 6);
  const std::vector<std::string> labels = {"Half-Normal", "Normal",          "Pareto",
                                           "Numeric",     "Clear Selection", "Recalculate"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(choices.GetLabel(i), labels[static_cast<std::size_t>(i)]);
  ASSERT_NE(view->GetToolPage(), nullptr);
  // The palette clear of the frame, and a picture of it.
  OoToolbox* tool = view->GetToolboxes().front();
  tool->MoveTo(OoPoint{940, 40});
  PumpUntil([] { return false; }, 100);
  if (wxWindow* palette = tool->GetFrame()) {
    const std::string path = (fs::path(config.Root().string()) / "effects-selection-tool.png").string();
    EXPECT_TRUE(SaveWindowPng(*palette, path));
    testsupport::KeepPicture(path);
  }

  // The half-normal plotting positions of the fifteen effects on the
  // probability scale, the largest three at the top: R  n <- 15;
  // 100 * ((1:n) - 0.5) / n  gives 96.66667, 90.00000, 83.33333 for ranks 15,
  // 14, 13 (A's half-normal quantile qnorm(0.5 + 0.5 * 14.5 / 15) = 2.128045).
  const std::shared_ptr<OoEffectsGraphData> data = view->GetGraphData();
  ASSERT_NE(data, nullptr);
  const OoModelEditData& edit = *view->GetEditData();
  auto positionOf = [&](const char* name) {
    const int i = edit.master.IndexOf(OoUserModel(name).GetTerm(0));
    return i >= 0 && static_cast<std::size_t>(i) < data->valueRanks.size()
               ? data->valueRanks[static_cast<std::size_t>(i)]
               : std::nan("");
  };
  EXPECT_NEAR(positionOf("A"), 96.66667, 5e-5);
  EXPECT_NEAR(positionOf("B"), 90.0, 5e-5);
  EXPECT_NEAR(positionOf("AB"), 83.33333, 5e-5);
  KeepShot("effects-half-normal.png");

  // A left click at A's marker: A joins the model, the window shows it.
  const OoModelTerm a = OoUserModel("A").GetTerm(0);
  const int ai = edit.master.IndexOf(a);
  ASSERT_GE(ai, 0);
  ClickEffect(*window, ai);
  PumpUntil([view, &a] { return view->GetEditData()->IsSelected(a); });
  EXPECT_TRUE(view->GetEditData()->IsSelected(a));
  PumpUntil([] { return false; }, 200);
  auto* after = dynamic_cast<OoEffectsGraphWindow*>(view->GetWindow());
  ASSERT_NE(after, nullptr);
  ASSERT_NE(after->GetEffectsGraph(), nullptr);
  EXPECT_TRUE(after->GetEffectsGraph()->GetSelector()->IsMasterTermSelected(ai));
  KeepShot("effects-half-normal-a-picked.png");

  // The tool's "Numeric" button: the effects list, A at 9.9375 (twice its
  // coefficient, R: 2 * coef(lm(y ~ A*B*C*D))["A"]).
  wxWindow* numeric = FindControl(view->GetToolPage()->GetWindow(), kEffectsToolNumeric);
  ASSERT_NE(numeric, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, numeric->GetId());
  click.SetEventObject(numeric);
  numeric->GetEventHandler()->ProcessEvent(click);
  PumpUntil([view] { return dynamic_cast<OoEffectsListWindow*>(view->GetWindow()) != nullptr; });
  auto* list = dynamic_cast<OoEffectsListWindow*>(view->GetWindow());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(view->GetDisplayKind(), kEffectsNumeric);
  ASSERT_NE(list->GetDialog(), nullptr);
  OoModelListWindow* terms = list->GetDialog()->GetTermList();
  ASSERT_NE(terms, nullptr);
  const int row = terms->FindTermRow("A");
  ASSERT_GE(row, 0);
  bool found = false;
  const auto& table = list->GetDialog()->GetTermTable();
  for (int column = 0; column < table->GetExtent().columns && !found; ++column) {
    OoValue cell;
    table->GetCell(column, row, cell);
    const std::string text = cell.ToString();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    found = end != text.c_str() && std::fabs(value - 9.9375) < 5e-5;
  }
  EXPECT_TRUE(found) << "no cell of A's row shows 9.9375";
  PumpUntil([] { return false; }, 100);
  KeepShot("effects-numeric-list.png");

  // Leaving for the design node applies the selection: the response's model
  // holds A, and the view was a real one, not the placeholder page.
  ASSERT_TRUE(shell.view->CanLeaveView(true));
  ASSERT_TRUE(shell.Show(kNodeDesign, -1));
  const std::shared_ptr<OoAnalysisData>& y = GetDocument().GetAnalysis(0);
  ASSERT_NE(y, nullptr);
  EXPECT_TRUE(y->GetUserModel().Contains(a));
  EXPECT_NE(y->GetAnovaResults(), nullptr);
}

// The effects of the 2^4 in the view's analysis, twice the coefficients of
// R  lm(y ~ A*B*C*D).
TEST_F(EffectsMainViewTest, TheEffectsOfTheTwoToTheFourAreTwiceTheCoefficients) {
  MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetAnalysis()->GetEffects(), nullptr);
  const OoEffects& effects = *view->GetAnalysis()->GetEffects();
  const struct {
    const char* term;
    double effect;
  } cases[] = {{"A", 9.9375}, {"B", 6.0375}, {"AB", 3.9375}, {"ACD", -0.3375}, {"ABCD", 0.2625}};
  for (const auto& c : cases) EXPECT_NEAR(EffectOf(effects, c.term), c.effect, 5e-9) << c.term;
  // No replicates: no selection by probability in the View menu.
  view->BuildMenu();
  for (const OoMenu::Item& item : view->GetViewMenu().GetItems()) EXPECT_NE(item.text, "Select by &Probability");
}

// The replicated 2^2 (y = 10, 18, 12, 22, 11, 17, 13, 21): the View menu's
// "Select by &Probability" picks the terms with p below 0.05, R
// anova(lm(y ~ A*B)): A 8.9e-05, B 0.0039, AB 0.116, so Intercept A B.
TEST_F(EffectsMainViewTest, SelectionByProbabilityOnTheReplicatedTwoSquared) {
  MakeFactorial(GetDocument(), 2, 2, {10, 18, 12, 22, 11, 17, 13, 21});
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsSelectByProbabilityAvailable());
  view->BuildMenu();
  int command = -1;
  for (const OoMenu::Item& item : view->GetViewMenu().GetItems())
    if (item.text == "Select by &Probability") command = item.commandId;
  ASSERT_GE(command, 1000);
  EXPECT_EQ(view->GetHelpMessage(command), "For any design with replicates, this will select terms with Prob < 0.05. ");
  view->GetViewMenu().OnCommandRange(command);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(Names(view->GetEditData()->selected), "Intercept A B");
  EXPECT_EQ(Names(view->GetAnalysis()->GetUserModel()), "Intercept A B");
}

// {Intercept, A, AB} is not hierarchical: message 36. Cancel keeps the view;
// No asks 262 and keeps the selection; Yes adds B. With the check off no
// question is asked.
TEST_F(EffectsMainViewTest, TheHierarchyQuestionOnLeaving) {
  struct Case {
    bool check;
    std::vector<int> replies;
    bool leaves;
    std::vector<int> asked;
    const char* model;
  };
  const Case cases[] = {
      {true, {-1}, false, {kMsgModelNotHierarchical}, "Intercept A AB"},
      {true, {0, 1}, true, {kMsgModelNotHierarchical, kMsgShowCodedModelOnly}, "Intercept A AB"},
      {true, {1}, true, {kMsgModelNotHierarchical}, "Intercept A B AB"},
      {false, {}, true, {}, "Intercept A AB"},
  };
  for (const Case& c : cases) {
    GetDocument().Clear();
    GetDocument().GetNodeTree().Clear();
    MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
    GetMathPrefs().SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(std::int32_t{c.check ? 1 : 0}));
    ASSERT_TRUE(shell.Show(kNodeEffects, 0));
    OoEffectsView* view = Current();
    ASSERT_NE(view, nullptr);
    view->GetEditData()->selected = OoUserModel("Intercept A AB");
    boxes.Clear();
    for (const int reply : c.replies) boxes.replies.push_back(OoMessageBoxReply{reply, false});
    EXPECT_EQ(view->CanClose(), c.leaves) << c.model;
    std::vector<int> asked;
    for (const int id : boxes.Ids())
      if (id == kMsgModelNotHierarchical || id == kMsgShowCodedModelOnly) asked.push_back(id);
    EXPECT_EQ(asked, c.asked) << c.model;
    EXPECT_EQ(Names(view->GetEditData()->selected), c.model);
    // A design without hard-to-change factors has one stratum.
    EXPECT_FALSE(view->GetAnalysis()->hierarchyOtherStratum);
    if (!c.leaves) {
      // Asked again on the next try, and Cancel still keeps the view.
      boxes.Clear();
      boxes.replies.push_back(OoMessageBoxReply{-1, false});
      EXPECT_FALSE(view->CanClose());
      EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgModelNotHierarchical});
    }
    boxes.replies.clear();
    ASSERT_TRUE(shell.Show(kNodeDesign, -1));
  }
  GetMathPrefs().ResetToDefaults();
}

// Eight runs in four whole plots of standard runs {1, 2}, {3, 4}, {5, 6},
// {7, 8}, A hard to change and B easy (at -1, +1 in every whole plot unless
// b gives its eight levels); the model starts with the mean alone.
void MakeSplitPlot(OoDocument& document, const std::vector<double>& y, const std::vector<double>& b = {}) {
  ClearModelCaches(true, true);
  // A new study starts without the analyses of the one before, as the
  // program's builds and opens start (the rebuild below keeps an analysis
  // it finds, with its results).
  document.ClearAnalyses();
  OoDesign& design = document.GetDesign();
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r)
    rows.push_back({(r / 2) % 2 == 0 ? -1.0 : 1.0, b.size() == 8 ? b[static_cast<std::size_t>(r)]
                                                   : r % 2 == 0  ? -1.0
                                                                 : 1.0});
  testsupport::DesignBuilder(design).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Build();
  design.GetFactor(0)->changeClass = kChangeClassHard;
  for (int r = 0; r < 8; ++r) design.SetRunGroup(r, r / 2 + 1);
  OoResponse& response = *design.GetResponse(0);
  response.curvature = false;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  response.SetAnalysisTraits(*design.GetAnalysisTraits());
  response.SetModel(OoUserModel("Intercept"));
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  document.GetNodeTree().Rebuild(document, false);
}

// The split-plot study's subplot effects: a click on AB's marker, then
// leaving the node answers Yes to the hierarchy question. B joins from the
// subplot stratum and A from the whole plot: both are recorded as the terms
// added for hierarchy, the analysis notes that one came from the other
// stratum, and the whole-plot graph then draws A as picked.
TEST_F(EffectsMainViewTest, AHierarchyParentFromTheWholePlotIsAddedAndNoted) {
  const std::vector<double> y = {10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9};
  MakeSplitPlot(GetDocument(), y);
  GetMathPrefs().SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(std::int32_t{1}));
  // The response's first row chosen as a click in the tree chooses it: the
  // effects road of a grouped factorial.
  GetDocument().SelectAnalysisNode(OoNodeId(kNodeTransform, 0));
  ASSERT_EQ(GetDocument().GetAnalysis(0)->GetViewState(), kViewStateEffects);
  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  ClickTab("Subplot Effects");
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetStratumKey(), kStratumSplitPlot);
  auto* window = dynamic_cast<OoEffectsGraphWindow*>(view->GetWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetEffectsGraph(), nullptr);
  const std::shared_ptr<OoAnalysisData> analysis = view->GetAnalysis();
  ASSERT_TRUE(analysis->GetEffects() != nullptr && analysis->GetEffects()->IsGroupVaried());
  EXPECT_FALSE(analysis->hierarchyOtherStratum);

  // The graph describes the response: its name and the eight values typed.
  const OoFactor& description = view->GetGraphData()->graphFactor;
  EXPECT_EQ(description.name, GetDocument().GetDesign().GetResponse(0)->name);
  ASSERT_EQ(description.RunValues().size(), y.size());
  for (std::size_t r = 0; r < y.size(); ++r) EXPECT_DOUBLE_EQ(description.RunValues()[r], y[r]) << r;

  const OoModelTerm ab = OoUserModel("AB").GetTerm(0);
  const int abi = view->GetEditData()->master.IndexOf(ab);
  ASSERT_GE(abi, 0);
  ClickEffect(*window, abi);
  PumpUntil([view, &ab] { return view->GetEditData()->IsSelected(ab); });
  ASSERT_TRUE(view->GetEditData()->IsSelected(ab));
  PumpUntil([] { return false; }, 200);

  boxes.Clear();
  boxes.replies.push_back(OoMessageBoxReply{1, false});
  ASSERT_TRUE(shell.view->CanLeaveView(true));
  ASSERT_TRUE(shell.Show(kNodeDesign, -1));
  boxes.replies.clear();
  std::vector<int> asked;
  for (const int id : boxes.Ids())
    if (id == kMsgModelNotHierarchical) asked.push_back(id);
  EXPECT_EQ(asked, std::vector<int>{kMsgModelNotHierarchical});
  EXPECT_EQ(Names(analysis->GetUserModel()), "Intercept A B AB");
  const OoStepwiseResults log = analysis->CopySelectionLog();
  const OoStepwiseResults::TermSet added = {OoUserModel("A").GetTerm(0), OoUserModel("B").GetTerm(0)};
  EXPECT_EQ(log.hierarchicalTermsAdded, added);
  EXPECT_TRUE(analysis->hierarchyOtherStratum);

  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  ClickTab("Whole-plot Effects");
  OoEffectsView* whole = Current();
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->GetStratumKey(), kStratumWholePlot);
  auto* wholeWindow = dynamic_cast<OoEffectsGraphWindow*>(whole->GetWindow());
  ASSERT_NE(wholeWindow, nullptr);
  ASSERT_NE(wholeWindow->GetEffectsGraph(), nullptr);
  const int ai = whole->GetEditData()->master.IndexOf(OoUserModel("A").GetTerm(0));
  ASSERT_GE(ai, 0);
  EXPECT_TRUE(wholeWindow->GetEffectsGraph()->GetSelector()->IsMasterTermSelected(ai));
  KeepShot("effects-whole-plot-after-hierarchy.png");
  GetMathPrefs().ResetToDefaults();
}

// Before a later step: one selected term (the mean) asks 173, and No keeps
// the user on the effects.
TEST_F(EffectsMainViewTest, AMeanOnlyModelIsQuestionedBeforeALaterStep) {
  MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  view->GetEditData()->selected = OoUserModel("Intercept");
  boxes.Clear();
  boxes.replies.push_back(OoMessageBoxReply{0, false});
  EXPECT_FALSE(view->AcceptsNextStep());
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgMeanOnlyModel});
  boxes.Clear();
  boxes.replies.push_back(OoMessageBoxReply{1, false});
  EXPECT_TRUE(view->AcceptsNextStep());
  // Confirmed once: not asked again.
  boxes.Clear();
  EXPECT_TRUE(view->AcceptsNextStep());
  EXPECT_TRUE(boxes.Ids().empty());
}

// The model-size limits: 32767 columns or more are refused with 127 and the
// limit 32766; with 4000 runs used the limit is 1024000000 / (8 x 4000) = 32000.
TEST(EffectsModelSizeTest, TheRegressionMatrixLimits) {
  struct Case {
    int columns;
    int runs;
    bool allowed;
    std::vector<int> shown;
    const char* words;
  };
  const Case cases[] = {
      {40000,
       16,
       false,
       {kMsgRegressionMatrixTooLarge},
       "[40000] chosen for this calculation is greater than the maximum value of 32766"},
      {32767, 16, false, {kMsgRegressionMatrixTooLarge}, "maximum value of 32766"},
      {32766, 16, true, {}, ""},
      {32001,
       4000,
       false,
       {kMsgTooManyModelTerms},
       "terms, 32001, for the current model exceeds computational limits.\n\nPlease choose a smaller model with 32000 "
       "terms or less."},
      {32000, 4000, true, {}, ""},
  };
  for (const Case& c : cases) {
    testsupport::MessageBoxRecorder boxes;
    EXPECT_EQ(EffectsModelSizeAllowed(c.columns, c.runs), c.allowed) << c.columns;
    EXPECT_EQ(boxes.Ids(), c.shown) << c.columns;
    if (!c.shown.empty()) {
      EXPECT_NE(boxes.Texts().front().find(c.words), std::string::npos) << boxes.Texts().front();
    }
  }
}

// A recorder of the view's broadcasts.
struct BroadcastRecorder : LListener {
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  std::vector<std::uint16_t> ids;
};

// With RecalcSelection off, the tool's "Clear Selection" on the half-normal
// plot clears the selection on the graph by message (1012, then 1003) and
// the window is not made again. The term came in as view message 258.
TEST_F(EffectsMainViewTest, ClearSelectionWithoutRecalculationRedrawsTheSameGraph) {
  testsupport::ScopedPreference off(GetGraphPrefs(), OoGraphPrefs::kRecalcSelection, OoValue(std::int32_t{0}));
  MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  PostToCurrentView(kViewMsgAddTerm, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(new std::string("A"))));
  PumpUntil([view] { return view->GetEditData()->IsSelected(OoUserModel("A").GetTerm(0)); });
  EXPECT_EQ(Names(view->GetEditData()->selected), "Intercept A");
  PumpUntil([] { return false; }, 100);
  OoPrintableWindow* before = view->GetWindow();
  ASSERT_NE(dynamic_cast<OoEffectsGraphWindow*>(before), nullptr);
  BroadcastRecorder heard;
  view->AddListener(&heard);
  ASSERT_NE(view->GetToolPage(), nullptr);
  wxWindow* clear = FindControl(view->GetToolPage()->GetWindow(), kEffectsMenuClear);
  ASSERT_NE(clear, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, clear->GetId());
  click.SetEventObject(clear);
  clear->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 100);
  view->RemoveListener(&heard);
  EXPECT_EQ(heard.ids, (std::vector<std::uint16_t>{kEffectsMsgClearSelection, kEffectsMsgSelectionChanged}));
  EXPECT_EQ(view->GetWindow(), before);
  EXPECT_EQ(Names(view->GetEditData()->selected), "Intercept");
}

// The View menu of the 2^4's half-normal plot: (text, command, enabled), and
// the help text of command 1000 + k is the k-th pushed.
TEST_F(EffectsMainViewTest, TheViewMenuAndItsHelpTexts) {
  MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  std::vector<std::string> seen;
  for (const OoMenu::Item& item : view->GetViewMenu().GetItems())
    seen.push_back(item.text + "|" + std::to_string(item.commandId));
  const std::vector<std::string> wanted = {"&Half-Normal Plot|1000",
                                           "&Normal Plot|1001",
                                           "Paret&o Chart|1002",
                                           "N&umeric|1003",
                                           "|-1",
                                           "&Clear Selection|1004",
                                           "Clear &All|1005",
                                           "&Recalculate Effects|1006",
                                           "|-1",
                                           "Show Effects &Tool|1007",
                                           "Show &Legend|1008",
                                           "Show &Guide Line|1009",
                                           "&Vertical Normal Scale|1010",
                                           "&Full Factor Names|1011",
                                           "|-1",
                                           "&Toolbar|59392",
                                           "&Status Bar|59393"};
  for (const std::string& text : wanted) EXPECT_NE(std::find(seen.begin(), seen.end(), text), seen.end()) << text;
  EXPECT_EQ(view->GetHelpMessage(1000), "Use to select significant effects. Click on significant effects.");
  EXPECT_EQ(view->GetHelpMessage(1003), "List of all effects. Right-click to assign terms to model, error, or ignore.");
  EXPECT_EQ(view->GetHelpMessage(1004), "Sends all model terms to the error pool");
  EXPECT_EQ(view->GetHelpMessage(1011), "Toggles full factor names on/off");
  EXPECT_EQ(view->GetHelpMessage(1012), "Missing help message.");
}

// A factorial with a three-level categoric factor offers only the
// half-normal plot and the list.
TEST_F(EffectsMainViewTest, AThreeLevelCategoricFactorLeavesHalfNormalAndNumeric) {
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  std::vector<std::vector<double>> rows;
  for (const double c : {0.0, 1.0, 2.0})
    for (const double b : {-1.0, 1.0})
      for (const double a : {-1.0, 1.0}) rows.push_back({a, b, c});
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Numeric(2)
      .Categoric(1, 3)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {3, 5, 4, 8, 7, 6, 9, 12, 10, 11, 15, 13})
      .Build();
  ClearModelCaches(true, true);
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  document.GetNodeTree().Rebuild(document, false);
  OoView* made = NewEffectsView(document, OoNodeId(kNodeEffects, 0));
  auto* view = dynamic_cast<OoEffectsView*>(made);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsNormalAvailable());
  OoMenu menu;
  view->AddViewMenuItems(menu);
  std::vector<std::string> labels;
  for (int i = 0; i < view->GetToolChoices().Count(); ++i) labels.push_back(view->GetToolChoices().GetLabel(i));
  EXPECT_EQ(labels, (std::vector<std::string>{"Half-Normal", "Numeric", "Clear Selection", "Recalculate"}));
  OoView::DeleteView(made);
}

// The first showing of an unreplicated 2^3 with TwoLevelNormalEffects 1 and
// Bonferroni selection: a forward selection with alpha in 0.05 / 7 =
// 0.0071429 and no alpha out.
TEST_F(EffectsMainViewTest, TheFirstShowingPreselectsForwardWithTheBonferroniAlpha) {
  testsupport::ScopedPreference normal(GetGraphPrefs(), OoGraphPrefs::kTwoLevelNormalEffects, OoValue(std::int32_t{1}));
  testsupport::ScopedPreference on(GetGraphPrefs(), OoGraphPrefs::kBonferroniSelection, OoValue(std::int32_t{1}));
  MakeFactorial(GetDocument(), 3, 1, {45, 71, 48, 65, 68, 60, 80, 65});
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  const OoStepwiseChoices settings = view->GetEditData()->GetSelectionSettings();
  EXPECT_EQ(settings.method, OoStepwiseChoices::kForward);
  EXPECT_NEAR(settings.alphaIn, 0.05 / 7, 1e-7);
  EXPECT_NEAR(settings.alphaIn, 0.0071429, 5e-8);
  EXPECT_TRUE(IsMissing(settings.alphaOut));
}

// The half fraction 2^(4-1) with D = ABC aliases AB with CD: before a later
// step message 144 is asked once per view; Yes switches to the list.
TEST_F(EffectsMainViewTest, AnAliasedDesignOffersTheListOnceBeforeALaterStep) {
  ClearModelCaches(true, true);
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) {
    const double a = (r & 1) != 0 ? 1.0 : -1.0;
    const double b = (r & 2) != 0 ? 1.0 : -1.0;
    const double c = (r & 4) != 0 ? 1.0 : -1.0;
    rows.push_back({a, b, c, a * b * c});
  }
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {45, 100, 45, 65, 75, 60, 80, 96})
      .Build();
  design.GetResponse(0)->curvature = false;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  document.GetNodeTree().Rebuild(document, false);
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetAnalysis()->GetEffects(), nullptr);
  EXPECT_TRUE(FindAliasing(*view->GetAnalysis()->GetEffects(), true).aliased);
  EXPECT_EQ(view->GetDisplayKind(), kEffectsHalfNormal);
  view->GetEditData()->selected = OoUserModel("Intercept A");
  boxes.Clear();
  boxes.replies.push_back(OoMessageBoxReply{1, false});
  EXPECT_FALSE(view->AcceptsNextStep());
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgDesignHasAliasedTerms});
  EXPECT_EQ(view->GetDisplayKind(), kEffectsNumeric);
  PumpUntil([view] { return dynamic_cast<OoEffectsListWindow*>(view->GetWindow()) != nullptr; });
  EXPECT_NE(dynamic_cast<OoEffectsListWindow*>(view->GetWindow()), nullptr);
  boxes.Clear();
  EXPECT_TRUE(view->AcceptsNextStep());
  EXPECT_TRUE(boxes.Ids().empty());
}

// Every effect of the 2^4 in the model leaves no error to judge a t-value
// on: the tool's "Pareto" button falls back to the list with a beep, the
// display radio values at 3.
TEST_F(EffectsMainViewTest, AParetoChartWithoutErrorFallsBackToTheListWithABeep) {
  MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  view->GetEditData()->selected = view->GetEditData()->master;
  int beeps = 0;
  const auto previous = SetBeepHook([&beeps] { ++beeps; });
  ASSERT_NE(view->GetToolPage(), nullptr);
  wxWindow* pareto = FindControl(view->GetToolPage()->GetWindow(), kEffectsToolPareto);
  ASSERT_NE(pareto, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, pareto->GetId());
  click.SetEventObject(pareto);
  pareto->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 100);
  SetBeepHook(previous);
  EXPECT_EQ(view->GetDisplayKind(), kEffectsNumeric);
  EXPECT_EQ(beeps, 1);
  EXPECT_NE(dynamic_cast<OoEffectsListWindow*>(view->GetWindow()), nullptr);
  // The View menu, built again, marks "N&umeric" alone.
  view->BuildMenu();
  std::vector<std::string> marked;
  for (const OoMenu::Item& item : view->GetViewMenu().GetItems())
    if (item.kind == OoMenu::kRadio && item.isMarked) marked.push_back(item.text);
  EXPECT_EQ(marked, std::vector<std::string>{"N&umeric"});
}

// Five of the fifteen effects picked leave ten as error: the tool's "Pareto"
// button shows the Pareto chart, without a beep.
TEST_F(EffectsMainViewTest, FiveEffectsPickedShowTheParetoChart) {
  MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  OoModelEditData& edit = *view->GetEditData();
  edit.ResetToForced();
  for (const char* name : {"A", "B", "C", "AB", "AC"}) edit.AddTerm(OoUserModel(name).GetTerm(0));
  int beeps = 0;
  const auto previous = SetBeepHook([&beeps] { ++beeps; });
  ASSERT_NE(view->GetToolPage(), nullptr);
  wxWindow* pareto = FindControl(view->GetToolPage()->GetWindow(), kEffectsToolPareto);
  ASSERT_NE(pareto, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, pareto->GetId());
  click.SetEventObject(pareto);
  pareto->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 200);
  SetBeepHook(previous);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(view->GetDisplayKind(), kEffectsPareto);
  auto* window = dynamic_cast<OoEffectsGraphWindow*>(view->GetWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetEffectsGraph(), nullptr);
  EXPECT_EQ(window->GetEffectsGraph()->GetName(), "Pareto Chart");
  // The limit line on the ten effects left as error: R qt(0.975, 10) = 2.228139.
  ASSERT_NE(view->GetGraphData(), nullptr);
  EXPECT_NEAR(view->GetGraphData()->GetParetoLimit(), 2.228139, 5e-6);
  KeepShot("effects-pareto-five-picked.png");
}

// As a person does it: the Effects tab clicked, the selection cleared by the
// tool's button, five effects clicked on the half-normal plot, then the
// tool's "Pareto" button: the Pareto chart of the ten effects left as error.
TEST_F(EffectsMainViewTest, FiveEffectsClickedOnTheHalfNormalPlotShowTheParetoChart) {
  MakeFactorial(GetDocument(), 4, 1, kTwoToTheFour);
  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  ASSERT_NO_FATAL_FAILURE(ClickTab("Effects"));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetToolPage(), nullptr);
  const auto press = [view](int id) {
    wxWindow* button = FindControl(view->GetToolPage()->GetWindow(), id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    PumpUntil([] { return false; }, 100);
  };
  ASSERT_NO_FATAL_FAILURE(press(kEffectsMenuClear));
  EXPECT_EQ(Names(view->GetEditData()->selected), "Intercept");
  for (const char* name : {"A", "B", "C", "AB", "AC"}) {
    const OoModelTerm term = OoUserModel(name).GetTerm(0);
    const int i = view->GetEditData()->master.IndexOf(term);
    ASSERT_GE(i, 0) << name;
    auto* window = dynamic_cast<OoEffectsGraphWindow*>(view->GetWindow());
    ASSERT_NE(window, nullptr) << name;
    ClickEffect(*window, i);
    PumpUntil([view, &term] { return view->GetEditData()->IsSelected(term); });
    ASSERT_TRUE(view->GetEditData()->IsSelected(term)) << name;
    PumpUntil([] { return false; }, 100);
  }
  EXPECT_EQ(Names(view->GetEditData()->selected), "Intercept A B C AB AC");
  int beeps = 0;
  const auto previous = SetBeepHook([&beeps] { ++beeps; });
  ASSERT_NO_FATAL_FAILURE(press(kEffectsToolPareto));
  PumpUntil([] { return false; }, 200);
  SetBeepHook(previous);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(view->GetDisplayKind(), kEffectsPareto);
  auto* window = dynamic_cast<OoEffectsGraphWindow*>(view->GetWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetEffectsGraph(), nullptr);
  EXPECT_EQ(window->GetEffectsGraph()->GetName(), "Pareto Chart");
  // The t-value limit on the ten effects left as error: R qt(0.975, 10) = 2.228139.
  ASSERT_NE(view->GetGraphData(), nullptr);
  EXPECT_NEAR(view->GetGraphData()->GetParetoLimit(), 2.228139, 5e-6);
  KeepShot("effects-pareto-five-clicked.png");
}

// A 2^2 with one corner run twice is not orthogonal: the first showing notes
// it once (message 233, the RecalcSelection wording).
TEST_F(EffectsMainViewTest, ANonOrthogonalDesignIsNotedOnce) {
  ClearModelCaches(true, true);
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {10, 18, 12, 22, 21})
      .Build();
  design.GetResponse(0)->curvature = false;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  document.GetNodeTree().Rebuild(document, false);
  boxes.Clear();
  ASSERT_TRUE(shell.Show(kNodeEffects, 0));
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetAnalysis()->GetEffects(), nullptr);
  EXPECT_FALSE(view->GetAnalysis()->GetEffects()->IsOrthogonal());
  const std::vector<int> ids = boxes.Ids();
  ASSERT_EQ(std::count(ids.begin(), ids.end(), kMsgDesignNotOrthogonal), 1);
  for (const OoMessageBoxRequest& box : boxes.boxes)
    if (box.id == kMsgDesignNotOrthogonal) {
      EXPECT_EQ(box.text,
                "Note: This design is not orthogonal.\n\nThe coefficients will change depending on the other model "
                "terms.\n\nClick \"Help\" for more information.");
    }
  boxes.Clear();
  view->RefreshLayout();
  EXPECT_TRUE(boxes.Ids().empty());
}

// The replicated full 2^2 split plot: A constant in each of the four whole
// plots, B at both levels in each. Its generalized least-squares estimates
// are uncorrelated whatever the ratio of the variance components (the
// columns are orthogonal and so are their whole-plot sums), so neither
// effects tab notes a design that is not orthogonal.
TEST_F(EffectsMainViewTest, AFullReplicatedSplitPlotFactorialIsOrthogonalOnBothEffectsTabs) {
  MakeSplitPlot(GetDocument(), {10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9});
  GetDocument().SelectAnalysisNode(OoNodeId(kNodeTransform, 0));
  boxes.Clear();
  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  for (const char* tab : {"Subplot Effects", "Whole-plot Effects"}) {
    ClickTab(tab);
    OoEffectsView* view = Current();
    ASSERT_NE(view, nullptr) << tab;
    ASSERT_NE(view->GetAnalysis()->GetEffects(), nullptr) << tab;
    EXPECT_TRUE(view->GetAnalysis()->GetEffects()->IsOrthogonal()) << tab;
  }
  const std::vector<int> ids = boxes.Ids();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgDesignNotOrthogonal), 0);
  ASSERT_TRUE(shell.Show(kNodeDesign, -1));
}

// B at -,- / -,+ / +,+ / -,+ in the four whole plots: the columns stay
// orthogonal, but the whole-plot sums of B (-2, 0, 2, 0) and AB (2, 0,
// -2, 0) are not (-8): the estimates of B and AB are correlated, and the
// note comes.
TEST_F(EffectsMainViewTest, ASplitPlotWhoseWholePlotSumsAreCorrelatedIsNotOrthogonal) {
  MakeSplitPlot(GetDocument(), {10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9}, {-1, -1, -1, 1, 1, 1, -1, 1});
  GetDocument().SelectAnalysisNode(OoNodeId(kNodeTransform, 0));
  boxes.Clear();
  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  ClickTab("Subplot Effects");
  OoEffectsView* view = Current();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetAnalysis()->GetEffects(), nullptr);
  EXPECT_FALSE(view->GetAnalysis()->GetEffects()->IsOrthogonal());
  const std::vector<int> noted = boxes.Ids();
  EXPECT_EQ(std::count(noted.begin(), noted.end(), kMsgDesignNotOrthogonal), 1);
  ASSERT_TRUE(shell.Show(kNodeDesign, -1));
}

// The two split plots above, the second built into the document after the
// first was looked at: the second's effects are its own (not orthogonal),
// with none of the first's (its analysis and its views are new).
TEST_F(EffectsMainViewTest, ASecondSplitPlotBuiltIntoTheDocumentShowsItsOwnEffects) {
  const std::vector<double> y{10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9};
  for (const bool correlated : {false, true}) {
    SCOPED_TRACE(correlated ? "whole-plot sums correlated" : "full replicated");
    // The views of the study before go, as they go when the program builds
    // or opens a study.
    shell.document->SetCurrentView(nullptr);
    if (correlated)
      MakeSplitPlot(GetDocument(), y, {-1, -1, -1, 1, 1, 1, -1, 1});
    else
      MakeSplitPlot(GetDocument(), y);
    GetDocument().SelectAnalysisNode(OoNodeId(kNodeTransform, 0));
    ASSERT_TRUE(shell.Show(kNodeTransform, 0));
    ClickTab("Subplot Effects");
    OoEffectsView* view = Current();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetAnalysis()->GetEffects(), nullptr);
    EXPECT_EQ(view->GetAnalysis()->GetEffects()->IsOrthogonal(), !correlated);
    ASSERT_TRUE(shell.Show(kNodeDesign, -1));
  }
}

// Two categoric factors of 3 and 4 levels: the balanced full factorial is
// orthogonal and shows no note; with its first run dropped it is not and the
// note comes once.
TEST_F(EffectsMainViewTest, TheOrthogonalityNoteOfCategoricFactorialsComesOnlyWhenTrue) {
  for (const bool balanced : {true, false}) {
    OoDocument& document = GetDocument();
    MakeCategoricFactorial(document, balanced);
    boxes.Clear();
    ASSERT_TRUE(shell.Show(kNodeEffects, 0)) << balanced;
    OoEffectsView* view = Current();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetAnalysis()->GetEffects(), nullptr);
    EXPECT_EQ(view->GetAnalysis()->GetEffects()->IsOrthogonal(), balanced);
    const std::vector<int> ids = boxes.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgDesignNotOrthogonal), balanced ? 0 : 1) << balanced;
    ASSERT_TRUE(shell.Show(kNodeDesign, -1));
  }
}

// The same studies as a person meets them: the response's Effects tab
// clicked, an effect clicked on the graph, the ANOVA tab and the Effects tab
// again, the design node and the Effects once more. The balanced factorial
// never shows the note; the unbalanced one shows it once.
TEST_F(EffectsMainViewTest, TheOrthogonalityNoteComesOnceOverTheTabsOfTheResponse) {
  for (const bool balanced : {true, false}) {
    OoDocument& document = GetDocument();
    MakeCategoricFactorial(document, balanced);
    boxes.Clear();
    ASSERT_TRUE(shell.Show(kNodeTransform, 0)) << balanced;
    ASSERT_NO_FATAL_FAILURE(ClickTab("Effects"));
    OoEffectsView* view = Current();
    ASSERT_NE(view, nullptr);
    auto* window = dynamic_cast<OoEffectsGraphWindow*>(view->GetWindow());
    ASSERT_NE(window, nullptr) << balanced;
    const OoModelTerm a = OoUserModel("A").GetTerm(0);
    const int ai = view->GetEditData()->master.IndexOf(a);
    ASSERT_GE(ai, 0);
    const bool wasSelected = view->GetEditData()->IsSelected(a);
    ClickEffect(*window, ai);
    PumpUntil([view, &a, wasSelected] { return view->GetEditData()->IsSelected(a) != wasSelected; });
    PumpUntil([] { return false; }, 100);
    ASSERT_NO_FATAL_FAILURE(ClickTab("ANOVA"));
    PumpUntil([] { return false; }, 100);
    ASSERT_NO_FATAL_FAILURE(ClickTab("Effects"));
    PumpUntil([] { return false; }, 100);
    // The design node and back: the response's Effects tab, then its tree node.
    ASSERT_TRUE(shell.Show(kNodeDesign, -1));
    ASSERT_TRUE(shell.Show(kNodeTransform, 0)) << balanced;
    ASSERT_NO_FATAL_FAILURE(ClickTab("Effects"));
    ASSERT_TRUE(shell.Show(kNodeEffects, 0)) << balanced;
    const std::vector<int> ids = boxes.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgDesignNotOrthogonal), balanced ? 0 : 1) << balanced;
    ASSERT_TRUE(shell.Show(kNodeDesign, -1));
  }
}

// The 21 two-level categoric factors of an optimal factorial in the given
// runs (levels and response from a seeded generator, the response four main
// effects of 2 on noise), its model the 232 terms of the two-factor
// interactions among the factorial candidates up to three-factor ones. In
// the 237 runs of the optimal build its factorial effects take half a
// second; in 300 runs, whose 68 residual degrees of freedom the three-factor
// interactions are tried for one at a time, many seconds.
void MakeCategoricStudy21(OoDocument& document, int runs) {
  ClearModelCaches(true, true);
  OoDesign& design = document.GetDesign();
  std::mt19937 generator(309);
  std::vector<std::vector<double>> rows(static_cast<std::size_t>(runs), std::vector<double>(21));
  std::vector<double> y;
  for (auto& row : rows) {
    double value = 50.0 + static_cast<double>(generator() % 1000) / 1000.0;
    for (std::size_t f = 0; f < row.size(); ++f) {
      row[f] = static_cast<double>(generator() % 2);
      if (f % 4 == 0) value += 2.0 * row[f];
    }
    y.push_back(value);
  }
  document.Clear();
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignOptimal)
      .Categoric(21, 2)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Build();
  design.GetResponse(0)->curvature = false;
  const OoUserModel model = BuildStandardModel(0, 2, 21);
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.GetResponse(0)->SetModel(model);
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  document.GetOrCreateAnalysis(design.GetResponseId(0))->SetUserModel(model);
  document.GetNodeTree().Rebuild(document, false);
}

// The effects of that study run under the progress window with Cancel:
// Cancel pressed a second after the effects node was asked for ends the
// computation within a second, the window thread at rest again; the response
// has no effects and its model is as it was, and the view tells of the
// cancel in place of effects.
TEST_F(EffectsMainViewTest, CancelEndsTheLongEffectsOfALargeStudyAndKeepsItAsItWas) {
  MakeCategoricStudy21(GetDocument(), 300);
  OoDesign& design = GetDocument().GetDesign();
  const OoUserModel before(design.GetResponse(0)->GetModel());
  ASSERT_EQ(before.GetTermCount(), 232);
  long long afterPress = -1;
  {
    const ProgressCancelPress cancel(std::chrono::seconds(1));
    shell.Show(kNodeEffects, 0);
    ASSERT_TRUE(cancel.Pressed()) << "no Cancel was offered";
    afterPress = cancel.MillisecondsSincePress();
    EXPECT_EQ(cancel.Caption(), " Cancel ");
  }
  EXPECT_LT(afterPress, 1000);
  EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_FALSE(IsCancelRequested());
  const std::shared_ptr<OoAnalysisData> analysis = GetDocument().GetOrCreateAnalysis(design.GetResponseId(0));
  ASSERT_TRUE(analysis);
  EXPECT_FALSE(analysis->HasEffects());
  EXPECT_EQ(OoUserModel(design.GetResponse(0)->GetModel()), before);
  OoView* view = shell.view->GetCurrentView();
  ASSERT_NE(view, nullptr);
  auto* message = dynamic_cast<OoMessageWindow*>(view->GetWindow());
  ASSERT_NE(message, nullptr) << "the view shows effects after a cancel";
  EXPECT_EQ(message->GetMessage(), "Calculating Factorial Effects was cancelled.");
}

}  // namespace

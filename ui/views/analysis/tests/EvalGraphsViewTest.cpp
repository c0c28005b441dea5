// The design evaluation's Graphs node: its View menu over the counts of
// movable factors, the swap of the Factors Tool and the FDS page, the FDS
// options kept with the results, and the quick-start factorial evaluated for
// A + B + C in a main view, its FDS curve and its one-factor standard error
// read back from the graphs on the screen.
//
// Values (sigma = 1): the 2^3 factorial's X'X is 8 I, so the standard error
// of the mean at coded (a, b, c) is sqrt((1 + a^2 + b^2 + c^2) / 8): 1/sqrt(8)
// = 0.353553 at the centre, 1/sqrt(2) = 0.707107 at a corner, 0.5 on the unit
// sphere, which holds pi/6 = 0.523599 of the cube's volume; along A alone
// 0.353553 at A = 0 and sqrt(2/8) = 0.5 at A = +-1.
#include "ui/views/analysis/evaluation/OoEvalGraphsView.h"
#include "ui/views/analysis/evaluation/OoEvalModelView.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/vocabulary/DesignTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "foundation/values/OoValue.h"
#include "graphs/evaluation/FDSGraph.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "graphs/line/OoResponseLineGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoGraphSettingsStore.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/ModelCodes.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/evaluation/OoEvalGraphWindow.h"
#include "ui/views/analysis/evaluation/OoFDSChoices.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/analysis/tests/AnalysisViewTestSupport.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/views/graphs/OoModelGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::KeepPicture;

namespace {

namespace fs = std::filesystem;

constexpr double kCentre = 0.353553;       // 1 / sqrt(8)
constexpr double kCorner = 0.707107;       // 1 / sqrt(2)
constexpr double kSphereShare = 0.523599;  // pi / 6

std::vector<std::string> GraphTypeTexts(OoMenu& menu) {
  std::vector<std::string> texts;
  for (const OoMenu::Item& item : menu.GetItems())
    if (item.key == kEvalGraphTypeGroup) texts.push_back(item.text);
  return texts;
}

bool HasText(OoMenu& menu, const std::string& text) {
  for (const OoMenu::Item& item : menu.GetItems())
    if (item.text == text) return true;
  return false;
}

int CommandOf(OoMenu& menu, const std::string& text) {
  for (const OoMenu::Item& item : menu.GetItems())
    if (item.text == text) return item.commandId;
  return -1;
}

// The longest poly-line of a graph (its curve) in graph values.
std::vector<std::pair<double, double>> CurveValues(const XYGraph& graph) {
  std::shared_ptr<TPolyLine> longest;
  for (const auto& g : graph.GetGraphics())
    if (auto line = std::dynamic_pointer_cast<TPolyLine>(g))
      if (!longest || line->GetPoints().size() > longest->GetPoints().size()) longest = line;
  std::vector<std::pair<double, double>> values;
  if (!longest) return values;
  for (const OoPoint& p : longest->GetPoints())
    values.emplace_back(graph.GetXScale()->PositionToValue(p.x), graph.GetYScale()->PositionToValue(p.y));
  std::sort(values.begin(), values.end());
  return values;
}

// The graph's value at x, read off the curve between its neighbours.
double ValueAt(const std::vector<std::pair<double, double>>& curve, double x) {
  for (std::size_t i = 1; i < curve.size(); ++i) {
    if (curve[i].first < x) continue;
    const auto& [x0, y0] = curve[i - 1];
    const auto& [x1, y1] = curve[i];
    return x1 == x0 ? y1 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
  }
  return curve.empty() ? 0.0 : curve.back().second;
}

// The first x at which the curve reaches y.
double FirstReaching(const std::vector<std::pair<double, double>>& curve, double y) {
  for (std::size_t i = 1; i < curve.size(); ++i) {
    if (curve[i].second < y) continue;
    const auto& [x0, y0] = curve[i - 1];
    const auto& [x1, y1] = curve[i];
    return y1 == y0 ? x1 : x0 + (x1 - x0) * (y - y0) / (y1 - y0);
  }
  return 1.0;
}

void PressGraphsToolButton(OoGraphsView& view, int command) {
  OoViewMenuChoices* page = view.GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  const int index = view.GetGraphChoices().IndexOf(command);
  ASSERT_GE(index, 0) << command;
  OoWnd* button = page->GetButton(index);
  ASSERT_NE(button, nullptr) << command;
  wxCommandEvent press(wxEVT_BUTTON, button->GetPeer()->GetId());
  press.SetEventObject(button->GetPeer());
  button->GetPeer()->GetEventHandler()->ProcessEvent(press);
  PumpUntil([] { return false; }, 50);
}

// The FDS graph of the window once it is drawn with its curve.
FDSGraph* DrawnFdsGraph(OoEvalGraphWindow& window) {
  window.GetPeer()->Refresh();
  window.GetPeer()->Update();
  FDSGraph* fds = nullptr;
  PumpUntil([&window, &fds] {
    fds = dynamic_cast<FDSGraph*>(window.GetFirstGraph());
    return fds != nullptr && CurveValues(*fds).size() > 10u;
  });
  return fds;
}

// A left click on the FDS curve at a fraction of the design space, its
// press and release sent to the graph's window at once (no pointer, so the
// graph cannot be drawn again between reading the point and the click); the
// standard error the curve shows there.
double ClickTheCurveAt(OoEvalGraphWindow& window, FDSGraph& fds, double fraction) {
  const double standardError = ValueAt(CurveValues(fds), fraction);
  OoPoint point{fds.GetXScale()->ValueToPosition(fraction, true),
                fds.GetYScale()->ValueToPosition(standardError, true)};
  window.GetHolder()->GraphToHolder(point, &fds);
  EXPECT_TRUE(window.GetHolder()->LogicalToClient(point));
  SendMouse(window.GetPeer(), wxEVT_LEFT_DOWN, point.x, point.y);
  SendMouse(window.GetPeer(), wxEVT_LEFT_UP, point.x, point.y);
  return standardError;
}

void TypeInto(wxWindow* root, int id, const std::string& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(root, id));
  ASSERT_NE(edit, nullptr) << id;
  edit->ChangeValue(wxString::FromUTF8(text));
  wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
  leave.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(leave);
  PumpUntil([] { return false; }, 20);
}

// ---------------------------------------------------------------- the quick-start factorial in a frame

// The quick-start factorial evaluated for A + B + C with the fraction of
// design space on.
class EvalGraphsViewTest : public QuickStartDocumentTest {
 protected:
  const char* FrameTitle() const override { return "evaluation graphs"; }
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    document.ResetAnalyses();
    ASSERT_TRUE(document.HasEvaluation());
    document.GetEvaluation()->model->terms = OoUserModel("Intercept A B C").terms;
    document.GetEvaluation()->ClearResults();
    ASSERT_TRUE(document.GetEvaluation()->EvaluateDesign());
    ASSERT_TRUE(document.GetEvaluation()->GetResults()->HasFdsResult());
  }
  void TearDown() override {
    OoView::DeleteView(view);
    view = nullptr;
    QuickStartDocumentTest::TearDown();
  }
  OoEvalGraphsView& Open() {
    view = dynamic_cast<OoEvalGraphsView*>(NewEvalGraphsView(document));
    view->SetHostPane(m_frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 900, 600}, true);
    // The graph's window on the screen at its size before anything reads
    // where its points are.
    wxWindow* shown = view->GetWindow() != nullptr ? view->GetWindow()->GetPeer() : nullptr;
    PumpUntil([shown] { return shown != nullptr && shown->IsShownOnScreen() && shown->GetClientSize().x > 0; });
    PumpUntil([] { return false; }, 50);
    return *view;
  }

  testsupport::ScopedMathFlag fdsOn{OoMathPrefs::kCalculateFDS, true};
  testsupport::ScopedMathFlag variance{OoMathPrefs::kUseVarianceForEvaluation, false};
  testsupport::MessageBoxRecorder boxes;
  OoEvalGraphsView* view = nullptr;
};

TEST_F(EvalGraphsViewTest, TheMenuOfTheQuickStartFactorialWithItsFractionOfDesignSpace) {
  OoEvalGraphsView& v = Open();
  OoMenu& menu = v.GetViewMenu();
  // C 0, P 3, K 0: no mixture graph, no simple sample.
  EXPECT_EQ(GraphTypeTexts(menu), (std::vector<std::string>{"&Fraction of Design Space", "&Perturbation", "&One Factor",
                                                            "&Interaction", "&Contour", "&3D Surface"}));
  EXPECT_FALSE(HasText(menu, "Show Trace Cho&ices"));
  EXPECT_TRUE(HasText(menu, "Show &FDS Choices"));
  EXPECT_EQ(CommandOf(menu, "&One Factor"), 1002);
  EXPECT_EQ(v.GetHelpMessage(1002), "Creates one factor plot of standard error");
  EXPECT_EQ(v.GetHelpMessage(1000), "Use to evaluate the entire design space at once");
  // The check items' texts follow the graph types' without a gap.
  EXPECT_EQ(v.GetHelpMessage(CommandOf(menu, "Show &FDS Choices")), "Toggles FDS choice tool on/off");
  EXPECT_EQ(v.GetHelpMessage(CommandOf(menu, "Show &Legend")), "Toggles graph legend on/off");
  EXPECT_EQ(v.GetHelpMessage(32684), "Copies the current view to a separate window");
  // The Graphs Tool: six graph types and "Pop-Out &View", each a button on the page.
  ASSERT_EQ(v.GetGraphChoices().Count(), 7);
  OoViewMenuChoices* page = v.GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  int buttons = 0;
  for (int i = 0; i < v.GetGraphChoices().Count(); ++i)
    if (page->GetButton(i) != nullptr) ++buttons;
  EXPECT_EQ(buttons, 7);
  EXPECT_NE(v.GetFdsToolbox(), nullptr);
  EXPECT_NE(dynamic_cast<OoEvalGraphWindow*>(v.GetWindow()), nullptr);
}

TEST_F(EvalGraphsViewTest, TheFdsGraphAndAStandardErrorGraphSwapTheFactorsToolAndTheFdsPage) {
  OoEvalGraphsView& v = Open();
  const OoToolWindowState& factors = v.GetGraphData()->GetToolWindowState(kToolFactors);
  struct Step {
    int command;
    bool fdsWindow;
    int fdsPage;      // shown and enabled
    int factorsTool;  // shown and enabled
  };
  EXPECT_EQ(v.GetFdsPageShown(), 1);
  EXPECT_EQ(factors.enabled, 0);
  for (const Step& s : {Step{3409, false, 0, 1}, Step{3412, false, 0, 1}, Step{3419, true, 1, 0}}) {
    PressGraphsToolButton(v, s.command);
    EXPECT_EQ(dynamic_cast<OoEvalGraphWindow*>(v.GetWindow()) != nullptr, s.fdsWindow) << s.command;
    EXPECT_EQ(dynamic_cast<OoModelGraphWindow*>(v.GetWindow()) != nullptr, !s.fdsWindow) << s.command;
    EXPECT_EQ(v.GetFdsPageShown(), s.fdsPage) << s.command;
    EXPECT_EQ(v.GetFdsPageEnabled(), s.fdsPage) << s.command;
    EXPECT_EQ(factors.shown, s.factorsTool) << s.command;
    EXPECT_EQ(factors.enabled, s.factorsTool) << s.command;
    EXPECT_EQ(v.GetGraphData()->GetResponseKind(), s.fdsWindow ? kShowFds : kShowStdError) << s.command;
  }
}

TEST_F(EvalGraphsViewTest, AnAlphaTypedOnTheFdsPageIsPendingUntilTheViewIsLeft) {
  OoEvalGraphsView& v = Open();
  ASSERT_NE(v.GetFdsPage(), nullptr);
  wxWindow* page = v.GetFdsPage()->GetWindow();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(v.CanClose());
  EXPECT_FALSE(v.FdsOptionsPending());
  // The scale of the variance display alone is no edit.
  {
    testsupport::ScopedMathFlag varianceShown(OoMathPrefs::kUseVarianceForEvaluation, true);
    TypeInto(page, kFdsScaleEdit, "2");
    EXPECT_DOUBLE_EQ(v.GetFdsData()->settings.GetVarianceScale(), 2.0);
    EXPECT_FALSE(v.FdsOptionsPending());
  }
  TypeInto(v.GetFdsPage()->GetWindow(), kFdsAlphaEdit, "0.1");
  EXPECT_DOUBLE_EQ(v.GetFdsData()->settings.GetAlpha(), 0.1);
  EXPECT_TRUE(v.FdsOptionsPending());
  // The design holds the current options after the command on the FDS graph.
  EXPECT_DOUBLE_EQ(document.GetDesign().graphSettings->GetFdsSettings().GetAlpha(), 0.1);
  EXPECT_TRUE(v.HasPendingEdit());
  ASSERT_TRUE(v.CanClose());
  EXPECT_FALSE(v.FdsOptionsPending());
  EXPECT_DOUBLE_EQ(document.GetEvaluation()->GetResults()->fds.fdsToleranceAlpha, 0.1);
}

// A click on the FDS curve at half the design space sets the precision
// there: d = t s SE(0.5), SE read off the curve (t the critical value the
// settings hold, s = 1), and the page's "d =" field shows it, then and when
// the graphs are shown again.
TEST_F(EvalGraphsViewTest, AClickOnTheFdsCurveShowsItsDOnThePage) {
  OoEvalGraphsView& v = Open();
  ASSERT_NE(v.GetFdsPage(), nullptr);
  wxWindow* page = v.GetFdsPage()->GetWindow();
  auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(page, kFdsDeltaEdit));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetValue().ToStdString(), "");
  auto* window = dynamic_cast<OoEvalGraphWindow*>(v.GetWindow());
  ASSERT_NE(window, nullptr);
  // The graph painted at its size: its scales stand where the click goes.
  FDSGraph* fds = DrawnFdsGraph(*window);
  ASSERT_NE(fds, nullptr);
  const double standardError = ClickTheCurveAt(*window, *fds, 0.5);
  PumpUntil([edit] { return !edit->GetValue().empty(); });
  const std::string shown = edit->GetValue().ToStdString();
  ASSERT_FALSE(shown.empty());
  const double t = v.GetFdsData()->settings.GetCriticalT();
  ASSERT_GT(t, 0.0);
  EXPECT_NEAR(std::stod(shown), t * standardError, 0.02 * t * standardError);

  // Back on the node later: the page shows the d the graph draws again.
  ASSERT_TRUE(v.CanClose());
  OoView::DeleteView(view);
  view = nullptr;
  OoEvalGraphsView& again = Open();
  ASSERT_NE(again.GetFdsPage(), nullptr);
  auto* field = dynamic_cast<wxTextCtrl*>(FindControl(again.GetFdsPage()->GetWindow(), kFdsDeltaEdit));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetValue().ToStdString(), shown);
}

// A d the study holds (read from its file) shows in the "d =" field as the
// graphs open, as the graph draws it.
TEST_F(EvalGraphsViewTest, TheDTheStudyHoldsShowsOnThePage) {
  ASSERT_NE(document.GetDesign().graphSettings, nullptr);
  OoGraphSettingsRecord stored = document.GetDesign().graphSettings->GetFdsSettings();
  stored.SetDelta(stored.GetErrorType(), 0.9);
  document.GetDesign().graphSettings->SetFdsSettings(stored);
  OoEvalGraphsView& v = Open();
  ASSERT_NE(v.GetFdsPage(), nullptr);
  auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(v.GetFdsPage()->GetWindow(), kFdsDeltaEdit));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetValue().ToStdString(), "0.9");
}

// A d typed into the "d =" field is the graph's: the field keeps it after
// the graph is made again, the threshold is d / t / s, and each error type
// keeps its own d (Pred starts empty; back on Mean the field shows Mean's).
TEST_F(EvalGraphsViewTest, ADTypedOnThePageIsDrawnAndEachErrorTypeKeepsItsOwn) {
  OoEvalGraphsView& v = Open();
  ASSERT_NE(v.GetFdsPage(), nullptr);
  const auto field = [&v] {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(v.GetFdsPage()->GetWindow(), kFdsDeltaEdit));
    return edit != nullptr ? edit->GetValue().ToStdString() : std::string("no field");
  };
  const auto chooseErrorType = [&v](const char* name) {
    auto* box = dynamic_cast<wxChoice*>(FindControl(v.GetFdsPage()->GetWindow(), kFdsErrorType));
    ASSERT_NE(box, nullptr);
    const int index = box->FindString(name);
    ASSERT_GE(index, 0) << name;
    box->SetSelection(index);
    wxCommandEvent chosen(wxEVT_CHOICE, box->GetId());
    chosen.SetEventObject(box);
    chosen.SetInt(index);
    box->GetEventHandler()->ProcessEvent(chosen);
    PumpUntil([] { return false; }, 50);
  };
  ASSERT_EQ(v.GetFdsData()->settings.GetErrorType(), OoGraphSettingsRecord::kMean);
  EXPECT_EQ(field(), "");
  TypeInto(v.GetFdsPage()->GetWindow(), kFdsDeltaEdit, "2");
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(field(), "2");
  const OoGraphSettingsRecord& settings = v.GetFdsData()->settings;
  EXPECT_DOUBLE_EQ(settings.GetDelta(OoGraphSettingsRecord::kMean), 2.0);
  const double t = settings.GetCriticalT();
  ASSERT_GT(t, 0.0);
  ASSERT_NE(v.GetGraphData(), nullptr);
  EXPECT_NEAR(v.GetGraphData()->GetFdsThreshold(), 2.0 / t / settings.GetSigma(), 1e-12);

  ASSERT_NO_FATAL_FAILURE(chooseErrorType("Pred"));
  EXPECT_EQ(v.GetFdsData()->settings.GetErrorType(), OoGraphSettingsRecord::kPred);
  EXPECT_EQ(field(), "");
  TypeInto(v.GetFdsPage()->GetWindow(), kFdsDeltaEdit, "3");
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(field(), "3");
  ASSERT_NO_FATAL_FAILURE(chooseErrorType("Mean"));
  EXPECT_EQ(field(), "2");
  EXPECT_DOUBLE_EQ(v.GetFdsData()->settings.GetDelta(OoGraphSettingsRecord::kPred), 3.0);
}

TEST_F(EvalGraphsViewTest, APopOutCopyDrawsItsOwnGraphDataAndSharesTheFdsOptions) {
  OoEvalGraphsView& v = Open();
  PressGraphsToolButton(v, 3409);
  OoView* copy = v.Clone();
  auto* c = dynamic_cast<OoEvalGraphsView*>(copy);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->GetGraphData(), v.GetGraphData());
  EXPECT_EQ(c->GetGraphData()->GetGraphMethod(), kGraphOneFactor);
  EXPECT_EQ(c->GetFdsData(), v.GetFdsData());
  EXPECT_EQ(c->GetStdErrorState(), 1);
  EXPECT_EQ(c->GetFdsPageShown(), 0);
  EXPECT_TRUE(c->IsFdsAvailable());
  OoView::DeleteView(copy);
}

// ---------------------------------------------------------------- the counts of other designs

class EvalGraphsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowDrawingHooks();
    frame = new wxFrame(nullptr, wxID_ANY, "evaluation graphs menu", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(700, 500);
    frame->Show();
    PumpUntil([this] { return frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }

  testsupport::TempConfigFolder config{"vq10-evaluation-graphs-menu"};
  testsupport::MessageBoxRecorder boxes;
  testsupport::ScopedMathFlag fdsOff{OoMathPrefs::kCalculateFDS, false};
  wxFrame* frame = nullptr;
};

TEST_F(EvalGraphsMenuTest, TheGraphTypesFollowTheMixtureCounts) {
  struct Case {
    const char* what;
    std::function<void(OoDesign&)> build;
    std::vector<std::string> offered;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"three components",
       [](OoDesign& d) {
         DesignBuilder(d)
             .Study(kStudyMixture)
             .Mixture(3)
             .Rows({{1, 0, 0},
                    {0, 1, 0},
                    {0, 0, 1},
                    {0.5, 0.5, 0},
                    {0.5, 0, 0.5},
                    {0, 0.5, 0.5},
                    {1.0 / 3, 1.0 / 3, 1.0 / 3}})
             .Responses(1)
             .Build();
       },
       {"&Trace", "&Real Contour", "&Contour", "Show Trace Cho&ices"},
       {"&Fraction of Design Space", "Show &FDS Choices"}},
      {"three components and a numeric factor",
       [](OoDesign& d) {
         DesignBuilder(d)
             .Study(kStudyCombined)
             .Kinds({2, 2, 2, 1})
             .Rows({{1, 0, 0, -1},
                    {0, 1, 0, -1},
                    {0, 0, 1, -1},
                    {1, 0, 0, 1},
                    {0, 1, 0, 1},
                    {0, 0, 1, 1},
                    {1.0 / 3, 1.0 / 3, 1.0 / 3, 0}})
             .Responses(1)
             .Build();
       },
       {"&Trace", "&Contour"},
       {"&Real Contour"}},
      {"two components",
       [](OoDesign& d) {
         DesignBuilder(d).Study(kStudyMixture).Mixture(2).Rows({{1, 0}, {0, 1}, {0.5, 0.5}}).Responses(1).Build();
       },
       {"T&wo Component Mix"},
       {"&Trace", "&Real Contour", "Show Trace Cho&ices"}},
  };
  for (const Case& c : cases) {
    OoDocument document;
    c.build(document.GetDesign());
    OoDesign& design = document.GetDesign();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindScheffe, -1));
    design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
    design.PrepareAllAnalyses();
    document.ResetAnalyses();
    ASSERT_TRUE(document.HasEvaluation()) << c.what;
    OoView* made = NewEvalGraphsView(document);
    auto* v = dynamic_cast<OoEvalGraphsView*>(made);
    ASSERT_NE(v, nullptr);
    v->SetHostPane(frame);
    v->BuildMenu();
    v->ShowToolboxes(true);
    EXPECT_FALSE(v->IsFdsAvailable()) << c.what;
    EXPECT_EQ(v->GetFdsToolbox(), nullptr) << c.what;
    for (const std::string& text : c.offered) EXPECT_TRUE(HasText(v->GetViewMenu(), text)) << c.what << ": " << text;
    for (const std::string& text : c.absent) EXPECT_FALSE(HasText(v->GetViewMenu(), text)) << c.what << ": " << text;
    OoView::DeleteView(made);
  }
}

// ---------------------------------------------------------------- the tabs in a main view

class EvaluationTabsMainViewTest : public QuickStartDocumentTest {
 protected:
  const char* FrameTitle() const override { return "quick start"; }
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    shell.Open("evaluation", 900, 640, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    // The graph families the program enters at its start.
    InstallResponseLineGraphs();
    InstallContourGraph();
    OoDocument& program = GetDocument();
    ASSERT_TRUE(LoadDocumentFile(program, OoFileName(s_runs.string()), 0));
    program.GetDesign().PrepareAllAnalyses();
    program.RebuildAnalyses(true, false);
    program.GetNodeTree().Rebuild(program, false);
  }
  std::string KeepPng(const std::string& name) {
    shell.frame->Refresh();
    PumpUntil([] { return false; }, 100);
    const std::string png = (fs::path(config.Root().string()) / name).string();
    EXPECT_TRUE(SaveWindowPng(*shell.frame, png));
    KeepPicture(png);
    return png;
  }

  testsupport::ScopedMathFlag fdsOn{OoMathPrefs::kCalculateFDS, true};
  testsupport::ScopedMathFlag variance{OoMathPrefs::kUseVarianceForEvaluation, false};
  testsupport::TempConfigFolder config{"vq10-evaluation-tabs"};
  testsupport::MessageBoxRecorder boxes;
  RegisteredDesignViews designViews;
  RegisteredAnalysisViews analysisViews;
  MainViewWindow shell;
};

TEST_F(EvaluationTabsMainViewTest, MainEffectsOnTheModelTabThenTheFdsAndOneFactorGraphs) {
  OoDocument& program = GetDocument();
  ASSERT_TRUE(program.HasEvaluation());
  ASSERT_TRUE(shell.Show(kNodeEvaluationModel, -1));
  PumpUntil([] { return false; }, 100);
  auto* model = dynamic_cast<OoEvalModelView*>(shell.view->GetCurrentView());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTemplateId(), 1716);
  // The main-effects order chosen as a user does.
  auto* order = dynamic_cast<wxChoice*>(FindControl(shell.frame, kProcessOrderCombo));
  ASSERT_NE(order, nullptr);
  const int index = order->FindString("Main effects");
  ASSERT_GE(index, 0);
  order->SetSelection(index);
  wxCommandEvent chosen(wxEVT_CHOICE, order->GetId());
  chosen.SetEventObject(order);
  chosen.SetInt(index);
  order->GetEventHandler()->ProcessEvent(chosen);
  PumpUntil([] { return false; }, 30);
  KeepPng("evaluation-model-main-effects.png");

  // A click on the Graphs tab: the model is stored on leaving, the design
  // evaluated again.
  OoTabControl* tabs = shell.view->GetTabStrip();
  ASSERT_NE(tabs, nullptr);
  const std::vector<std::string>& titles = tabs->GetTitles();
  const auto graphsTab = std::find(titles.begin(), titles.end(), "Graphs");
  ASSERT_NE(graphsTab, titles.end());
  tabs->SelectTab(static_cast<int>(graphsTab - titles.begin()), true);
  PumpUntil([this] { return dynamic_cast<OoEvalGraphsView*>(shell.view->GetCurrentView()) != nullptr; }, 300);
  EXPECT_EQ(program.GetEvaluation()->model->GetTermCount(), 4);
  EXPECT_TRUE(program.GetEvaluation()->model->Contains(OoModelTerm("C")));
  EXPECT_FALSE(program.GetEvaluation()->model->Contains(OoModelTerm("AC")));
  auto* graphs = dynamic_cast<OoEvalGraphsView*>(shell.view->GetCurrentView());
  ASSERT_NE(graphs, nullptr);
  auto* fdsWindow = dynamic_cast<OoEvalGraphWindow*>(graphs->GetWindow());
  ASSERT_NE(fdsWindow, nullptr);
  auto* fds = dynamic_cast<FDSGraph*>(fdsWindow->GetFirstGraph());
  ASSERT_NE(fds, nullptr);
  // The curve on the screen (pixel positions: a few thousandths).
  const auto curve = CurveValues(*fds);
  ASSERT_GT(curve.size(), 10u);
  EXPECT_NEAR(curve.front().first, 0.0, 0.005);
  EXPECT_NEAR(curve.front().second, kCentre, 0.004);
  EXPECT_NEAR(curve.back().first, 1.0, 0.005);
  EXPECT_NEAR(curve.back().second, kCorner, 0.004);
  EXPECT_NEAR(FirstReaching(curve, 0.5), kSphereShare, 0.01);
  // The data behind it: relative variances, their square roots plotted.
  const FDSGraphData& data = *graphs->GetFdsData();
  EXPECT_NEAR(std::sqrt(data.values.front()), kCentre, 0.002);
  EXPECT_NEAR(std::sqrt(data.values.back()), kCorner, 0.002);
  KeepPng("evaluation-fds-main-effects.png");

  // The Graphs Tool's "One Factor": the standard error along A.
  PressGraphsToolButton(*graphs, 3409);
  auto* window = dynamic_cast<OoModelGraphWindow*>(graphs->GetWindow());
  ASSERT_NE(window, nullptr);
  auto* line = dynamic_cast<OoResponseLineGraph*>(window->GetFirstGraph());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(graphs->GetGraphData()->GetFactorSettings().GetAxisFactor(0), 0);
  const auto se = CurveValues(*line);
  ASSERT_GT(se.size(), 10u);
  const double low = se.front().first;
  const double high = se.back().first;
  EXPECT_NEAR(se.front().second, 0.5, 0.003);
  EXPECT_NEAR(se.back().second, 0.5, 0.003);
  EXPECT_NEAR(ValueAt(se, (low + high) / 2), kCentre, 0.003);
  KeepPng("evaluation-one-factor-standard-error.png");
}

}  // namespace

// The same click in the main view: the FDS palette's "d =" field shows the
// d of the point clicked, d = t s SE(0.5) with s = 1.
TEST_F(EvaluationTabsMainViewTest, AClickOnTheFdsCurveFillsTheDFieldOfThePalette) {
  OoDocument& program = GetDocument();
  ASSERT_TRUE(program.HasEvaluation());
  program.GetEvaluation()->model->terms = OoUserModel("Intercept A B C").terms;
  program.GetEvaluation()->ClearResults();
  ASSERT_TRUE(program.GetEvaluation()->EvaluateDesign());
  ASSERT_TRUE(shell.Show(kNodeEvaluationGraphs, -1));
  PumpUntil([this] { return dynamic_cast<OoEvalGraphsView*>(shell.view->GetCurrentView()) != nullptr; }, 300);
  auto* graphs = dynamic_cast<OoEvalGraphsView*>(shell.view->GetCurrentView());
  ASSERT_NE(graphs, nullptr);
  auto* window = dynamic_cast<OoEvalGraphWindow*>(graphs->GetWindow());
  ASSERT_NE(window, nullptr);
  auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(shell.frame, kFdsDeltaEdit));
  ASSERT_NE(edit, nullptr);
  // The graph painted at its size: its scales stand where the click goes.
  FDSGraph* fds = DrawnFdsGraph(*window);
  ASSERT_NE(fds, nullptr);
  const double standardError = ClickTheCurveAt(*window, *fds, 0.5);
  PumpUntil([edit] { return !edit->GetValue().empty(); });
  KeepPng("evaluation-fds-d-field.png");
  const double t = graphs->GetFdsData()->settings.GetCriticalT();
  ASSERT_GT(t, 0.0);
  const std::string shown = edit->GetValue().ToStdString();
  ASSERT_FALSE(shown.empty());
  EXPECT_NEAR(std::stod(shown), t * standardError, 0.02 * t * standardError);
}

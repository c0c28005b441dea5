// The Model Graphs view: which graph types a factor count allows, the View
// menu and Graphs Tool of the quick-start factorial fitted by A + B + C + AC,
// and which commands keep the graph window.
#include "ui/views/graphs/OoModelGraphView.h"

#include "analysis/response/FillCaseDiagnostics.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "factors/vocabulary/GraphMethods.h"
#include "foundation/text/MessageIds.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/line/OoCubeGraph.h"
#include "graphs/line/TraceGraph.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/PolyLineGraph.h"
#include "model/functions/OoCompModelStdError.h"
#include "ui/views/graphs/OoModelGraphWindow.h"
#include "graphs/diagnostic/DiagnosticGraphKinds.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/xy/OoGraphColumnList.h"
#include "ui/views/graphs/OoTraceChoices.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/ScopedPreference.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/wx/WxPaint.h"
#include <wx/minifram.h>
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::DesignBuilder;

TEST(GraphTypeFilter, EveryRowOfTheTable) {
  struct Case {
    int m;
    int p;
    int method;
    bool allowed;
  };
  // The first two numbers of a row are the counts handed to the filter. Many rows sit on a limit:
  // the trace passes at 3, 0 and fails at 2, 0; the cube passes at 0, 3 and fails at 0, 2; the
  // simple sample passes at 0, 0 and fails at 0, 1.
  const Case cases[] = {
      {3, 0, kGraphTrace, true},
      {2, 0, kGraphTrace, false},
      {0, 2, kGraphPerturbation, true},
      {0, 1, kGraphInteraction, false},
      {0, 1, kGraphOneFactor, true},
      {3, 0, kGraphContour, true},
      {2, 1, kGraph3D, false},
      {2, 0, kGraphTwoFactorMix, true},
      {0, 3, kGraphCube, true},
      {4, 1, kGraphCombinedMix, true},
      {2, 1, kGraph3DMixMixProc, true},
      {0, 0, kGraphSimpleSample, true},
      {0, 1, kGraphSimpleSample, false},
      {0, 0, kGraphPredVsActual, true},
      {5, 5, kGraphFDS, false},
      {3, 0, kGraphRealContour, true},
      {0, 2, kGraphAllFactors, true},
      {3, 1, kGraph3DMixMix, false},
      {2, 1, kGraphContourMixProc, true},
      {1, 0, kGraphTwoFactorMix, false},
      {0, 2, kGraphCube, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsGraphTypeAllowed(c.m, c.p, c.method), c.allowed) << c.m << " " << c.p << " " << c.method;
    // The menu adds the item exactly when the filter allows it.
    OoMenu menu;
    // Each row gets a fresh menu, so an accepted item is its first and takes command id 1000,
    // whatever the 6003 passed in. A refused item leaves the menu empty and uses no id.
    EXPECT_EQ(menu.AddItemIfAllowed(c.m, c.p, 6003, "x", c.method), c.allowed);
    EXPECT_EQ(menu.GetItems().size(), c.allowed ? 1u : 0u);
    if (c.allowed) {
      // The method travels with the item as its radio value, since the dealt command id says
      // nothing of the graph type.
      EXPECT_EQ(menu.GetItems()[0].radioValue, c.method);
      EXPECT_EQ(menu.GetItems()[0].commandId, 1000);
    }
  }
}

class ModelGraphViewTest : public ::testing::Test {
 protected:
  // The program runs once for the whole suite, and each test then loads the study it saved. Both
  // inputs are copied into one temporary folder, which is also the run's working folder, so the
  // script's bare file name resolves there and the source tree is not written to.
  static void SetUpTestSuite() {
    // The graph kinds are registered before any window is built. The trace graph is not among
    // them; the test that draws one installs it itself.
    InstallContourGraph();
    InstallResponseLineGraphs();
    InstallCubeGraph();
    s_config = new testsupport::TempConfigFolder("vq10-model-graph-view");
    const fs::path folder(s_config->Root().string());
    fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", folder / "factorial.vqpx");
    fs::copy_file(fs::path(VQ10_TEST_DATA) / "fitted-factorial.xml", folder / "fitted-factorial.xml");
    // The result is only stored here. SetUp checks it, so a failed run is reported with the
    // program's error text by the tests themselves.
    s_run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "fitted-factorial.xml"}, folder);
    s_fitted = folder / "fitted.vqpx";
  }
  // The folder is held by a raw pointer so that it is removed at this point, after the last test
  // has loaded its file, and not at process exit.
  static void TearDownTestSuite() {
    delete s_config;
    s_config = nullptr;
  }

  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs, with no frame and no view
    // made.
    ASSERT_EQ(s_run.exitStatus, 0) << s_run.err;
    InstallWindowDrawingHooks();
    ASSERT_TRUE(LoadDocumentFile(document, OoFileName(s_fitted.string()), 0));
    m_frame = new wxFrame(nullptr, wxID_ANY, "model graph view", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(800, 600);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  // The view goes first because it is hosted in the frame. The frame may still be null when SetUp
  // stopped early. The drawing hooks come off last, once wxYield has let the queued window
  // deletion happen.
  void TearDown() override {
    OoView::DeleteView(view);
    view = nullptr;
    if (m_frame != nullptr) m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }

  // The view of R1 with its window and palettes.
  OoModelGraphView& Open() {
    // The node view factory fits a response before its Model Graphs open.
    const std::shared_ptr<OoAnalysisData> analysis =
        document.GetOrCreateAnalysis(document.GetDesign().GetResponseId(0));
    // A model that is ready is left alone, so a test can refit with its own model or transform
    // before calling Open and the view opens on that fit.
    if (!analysis->IsModelReady()) analysis->Analyze(true);
    // The fixture keeps the pointer and TearDown deletes the view, so a test must not delete it.
    view = new OoModelGraphView(document, OoNodeId(kNodeModelGraphs, 0));
    // The host has to be set before a window can be placed in it, and the bounds come last, when
    // there is a window to size.
    view->SetHostPane(m_frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 800, 600}, true);
    // The condition is never true, so this simply runs the event loop until the time limit,
    // letting layout and painting settle.
    PumpUntil([] { return false; }, 100);
    return *view;
  }

  // Gives the document's own analysis of the first response, the same one Open uses, so changes
  // made through it before Open reach the view.
  std::shared_ptr<OoAnalysisData> Analysis() {
    return document.GetOrCreateAnalysis(document.GetDesign().GetResponseId(0));
  }
  // The View menu's texts, separators left out.
  std::vector<std::string> MenuTexts() const {
    std::vector<std::string> texts;
    for (const OoMenu::Item& item : view->GetViewMenu().GetItems())
      if (item.kind != OoMenu::kSeparator) texts.push_back(item.text);
    return texts;
  }
  // The whole text has to match, ampersand included: "Standard &Error" is found, "Standard Error"
  // is not.
  bool Offers(const std::string& text) const {
    const std::vector<std::string> texts = MenuTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  static inline testsupport::TempConfigFolder* s_config = nullptr;
  static inline testsupport::ProgramRun s_run;
  static inline fs::path s_fitted;

  // Each test loads its own document, so refits and edited responses do not leak into the next
  // test.
  OoDocument document;
  OoModelGraphView* view = nullptr;
  wxFrame* m_frame = nullptr;
};

TEST_F(ModelGraphViewTest, TheFittedFactorialOpensOnTheInteractionWithItsMenuAndGraphsTool) {
  // The recorder stands before Open so that a box raised while opening is caught by the last
  // check.
  testsupport::MessageBoxRecorder boxes;
  OoModelGraphView& v = Open();
  // A factorial whose model holds AC: the interaction graph (method 11).
  EXPECT_EQ(v.GetGraphData()->GetGraphMethod(), kGraphInteraction);
  std::vector<std::pair<std::string, int>> items;
  for (const OoMenu::Item& item : v.GetViewMenu().GetItems())
    if (item.kind != OoMenu::kSeparator) items.emplace_back(item.text, item.commandId);
  // Order counts as well as content. The ids from 1000 to 1015 are dealt in the order the items
  // are added, so an item put in or left out shifts those after it; the pop-out and bar items keep
  // fixed ids of their own.
  const std::vector<std::pair<std::string, int>> expected = {{"&Model", 1000},
                                                             {"Standard &Error", 1001},
                                                             {"&Propagation of Error", 1002},
                                                             {"P&erturbation", 1003},
                                                             {"&One Factor", 1004},
                                                             {"&All Factors", 1005},
                                                             {"&Interaction", 1006},
                                                             {"&Contour", 1007},
                                                             {"Pred. vs. &Actual", 1008},
                                                             {"&3D Surface", 1009},
                                                             {"C&ube", 1010},
                                                             {"Show &Factors Tool", 1011},
                                                             {"Show &Graphs Tool", 1012},
                                                             {"Show Cross&hairs Window", 1013},
                                                             {"Show &Rotation", 1014},
                                                             {"Show &Legend", 1015},
                                                             {"Pop-Out &View", 32684},
                                                             {"&Toolbar", 59392},
                                                             {"&Status Bar", 59393}};
  EXPECT_EQ(items, expected);
  // The standard-error item is enabled.
  OoValue enabled;
  // The enabled state is read by property key, the way a control linked to the menu would ask for
  // it, and not from the item list.
  ASSERT_TRUE(v.GetViewMenu().GetValue(OoPropertyKey(kStdErrorKindGroup, "enab"), enabled));
  EXPECT_EQ(enabled.ToInt(), 1);
  // Help is looked up by the dealt id, so 1006 must lead to the interaction text. Fixed ids work
  // too, and an id with no item gets the fallback text.
  EXPECT_EQ(v.GetHelpMessage(1006), "Creates plot of interactions");
  EXPECT_EQ(v.GetHelpMessage(32684), "Copies the current view to a separate window");
  EXPECT_EQ(v.GetHelpMessage(2000), "Missing help message");
  // The Graphs Tool: the eight graph types and "Pop-Out &View", its buttons on screen.
  EXPECT_EQ(v.GetGraphChoices().Count(), 9);
  OoViewMenuChoices* page = v.GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  int buttons = 0;
  // A choice could be in the list and still have no button, so the buttons are counted apart from
  // the choices.
  for (int i = 0; i < v.GetGraphChoices().Count(); ++i)
    if (page->GetButton(i) != nullptr) ++buttons;
  EXPECT_EQ(buttons, 9);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ModelGraphViewTest, ToolWindowAndRotationCommandsKeepTheWindowAndAGraphTypeRebuildsIt) {
  OoModelGraphView& v = Open();
  // The address serves as the window's identity: the same pointer after a command means the window
  // was kept. It is compared further down but not used again.
  OoPrintableWindow* window = v.GetWindow();
  ASSERT_NE(window, nullptr);
  // These commands change palettes or the angle of an existing graph, so rebuilding the window for
  // them would be wasted work and is ruled out here.
  for (const OoPropertyKey key : {OoPropertyKey(kShowTraceChoices, 0), OoPropertyKey(kRotationControl, "angt"),
                                  OoPropertyKey(kShowRotation, 0), OoPropertyKey(kShowCrosshairs, 0)}) {
    v.Notify(key);
    EXPECT_EQ(v.GetWindow(), window) << key.id;
  }
  // A press on the Graphs Tool's Contour button, as the button sends it.
  OoViewMenuChoices* page = v.GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  // The position is looked up by command because it depends on which graph types the design
  // allows. A missing command gives -1, which must not be used as an index.
  const int contour = v.GetGraphChoices().IndexOf(3412);
  ASSERT_GE(contour, 0);
  OoWnd* button = page->GetButton(contour);
  ASSERT_NE(button, nullptr);
  // The event carries the native button's id and object and goes through its handler, so it passes
  // the same links as a real click instead of calling the view directly.
  wxCommandEvent press(wxEVT_BUTTON, button->GetPeer()->GetId());
  press.SetEventObject(button->GetPeer());
  button->GetPeer()->GetEventHandler()->ProcessEvent(press);
  // Gives work queued by the press a chance to run before the method and window are read.
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(v.GetGraphData()->GetGraphMethod(), kGraphContour);
  EXPECT_NE(v.GetWindow(), window);
}

TEST_F(ModelGraphViewTest, AMainEffectsModelOpensOnOneFactor) {
  const std::shared_ptr<OoAnalysisData> analysis = Analysis();
  // Without AC there is no interaction to draw, so the default moves from the interaction to one
  // factor. Fitting here makes the model ready, and Open does not fit it again.
  analysis->SetUserModel(OoUserModel("A+B+C"));
  analysis->Analyze(true);
  Open();
  EXPECT_EQ(view->GetGraphData()->GetGraphMethod(), kGraphOneFactor);
}

// A graph the study already holds for the fitted model (read from its file
// or chosen earlier), one factor with B on the axis, is what the view opens
// on; only a model changed since brings the model's default graph back.
TEST_F(ModelGraphViewTest, TheGraphHeldForTheModelIsWhatTheViewOpensOn) {
  const std::shared_ptr<OoModelGraphData> data = Analysis()->GetModelGraphData();
  // The fitted model's default would be the interaction, so finding one factor after Open proves
  // that the held graph was kept.
  data->SetGraphMethod(kGraphOneFactor);
  // The setter takes the factor first and the axis second, while the getter takes the axis: factor
  // 1, which is B, goes on axis 0, and asking for axis 0 gives 1 back.
  data->GetFactorSettings().SetAxisFactor(1, 0);
  Open();
  EXPECT_EQ(view->GetGraphData()->GetGraphMethod(), kGraphOneFactor);
  EXPECT_EQ(view->GetGraphData()->GetFactorSettings().GetAxisFactor(0), 1);
}

TEST_F(ModelGraphViewTest, ALogResponseOnTheOriginalScaleGreysTheStandardErrorAndFallsBackToTheModel) {
  const std::shared_ptr<OoAnalysisData> analysis = Analysis();
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  // The transform has to be followed by a new fit, so that the model the view opens on is the one
  // in log units.
  analysis->SetTransform(log);
  analysis->Analyze(true);
  // The mode is shared by the whole process. It is changed before Open so that the view is built
  // under it, and the old value is restored at the end.
  const int previous = SetResponseScaleMode(1);
  Open();
  // The kind is set after opening, so it is the BuildMenu call below that has to notice the
  // conflict and bring the prediction back.
  view->GetGraphData()->SetResponseKind(kShowStdError);
  view->BuildMenu();
  // The item stays in the menu and is merely disabled here; with an exact fit it is left out
  // altogether.
  EXPECT_TRUE(Offers("Standard &Error"));
  OoValue enabled;
  ASSERT_TRUE(view->GetViewMenu().GetValue(OoPropertyKey(kStdErrorKindGroup, "enab"), enabled));
  EXPECT_EQ(enabled.ToInt(), 0);
  EXPECT_EQ(view->GetGraphData()->GetResponseKind(), kShowPrediction);
  SetResponseScaleMode(previous);
}

TEST_F(ModelGraphViewTest, AnExactFitLeavesNoStandardErrorItemAndNoLsdBars) {
  // Y set to the fitted model itself: the residuals, and so sigma, vanish
  // (well below 3e-12).
  OoDesign& design = document.GetDesign();
  OoResponse& y = *design.GetResponse(0);
  // Each run gets the value that a model with the same terms, A + B + C + AC, predicts for it, so
  // least squares can reproduce the data down to rounding.
  for (int run = 0; run < design.GetRunCount(); ++run) {
    double coded[3];
    for (int i = 0; i < 3; ++i) {
      const OoFactor& f = *design.GetFactor(i);
      // The coefficients below belong to coded units, so the actual factor settings are converted
      // first.
      coded[i] = f.ConvertUnits(f.RunValues()[static_cast<std::size_t>(run)], kCodingActual, kCodingCoded);
    }
    // At coded settings 1, -1, 1 this gives 64.25 + 11.5 + 2.5 + 0.75 + 5 = 84.
    y.RunValues()[static_cast<std::size_t>(run)] =
        64.25 + 11.5 * coded[0] - 2.5 * coded[1] + 0.75 * coded[2] + 5 * coded[0] * coded[2];
  }
  const std::shared_ptr<OoAnalysisData> analysis = Analysis();
  // The responses were written straight into the design, so the analysis is told of the change
  // before it is fitted again.
  analysis->SetChanged(true);
  analysis->Analyze(true);
  ASSERT_TRUE(analysis->GetStdErrorModel());
  // Checks the premise of the test: what is left of sigma is rounding noise below the limit the
  // graphs use.
  EXPECT_LT(analysis->GetStdErrorModel()->GetSigma(), kSmallestGraphSigma);
  Open();
  // The flag is switched on first, so finding it off at the end shows that building the menu
  // cleared it.
  view->GetGraphData()->SetIntervalDisplayFlag(kIntervalLSDBars, true);
  view->BuildMenu();
  EXPECT_FALSE(Offers("Standard &Error"));
  EXPECT_TRUE(Offers("&Model"));
  EXPECT_FALSE(view->GetGraphData()->GetIntervalDisplay(kIntervalLSDBars));
}

TEST_F(ModelGraphViewTest, APopOutCopyWorksOnItsOwnGraphDataAndTraceChoices) {
  Open();
  // The smart pointer guards the clone only until its type is known; a view is properly disposed
  // of through DeleteView.
  std::unique_ptr<OoView> copy(view->Clone());
  auto* other = dynamic_cast<OoModelGraphView*>(copy.get());
  ASSERT_NE(other, nullptr);
  // Separate graph data lets the copy change its graph without moving the original, while the
  // method it starts with is the same.
  EXPECT_NE(other->GetGraphData(), view->GetGraphData());
  // The trace choices hold a pointer to graph data. After cloning it has to lead to the copy's
  // data, or the copy's palette would edit the original graph.
  EXPECT_EQ(other->GetTraceChoices().graphData, other->GetGraphData());
  EXPECT_EQ(other->GetGraphData()->GetGraphMethod(), view->GetGraphData()->GetGraphMethod());
  // The fitted analysis is shared, not copied, so both views draw the same model.
  EXPECT_EQ(other->GetAnalysis(), view->GetAnalysis());
  // A copy's menu has no bar items, and its Graphs Tool no "Pop-Out &View".
  other->SetPopOut(true);
  other->BuildMenu();
  // One fewer than the nine choices of the main view, the missing one being the pop-out command
  // itself.
  EXPECT_EQ(other->GetGraphChoices().Count(), 8);
  EXPECT_EQ(other->GetGraphChoices().IndexOf(kCmdPopOutView), -1);
  // Ownership is given up just before DeleteView, so the copy is not deleted twice.
  copy.release();
  OoView::DeleteView(other);
}

TEST_F(ModelGraphViewTest, AResponseWithoutAModelAsksForOneAndShowsWhy) {
  testsupport::MessageBoxRecorder boxes;
  // The view opens on a good model first, and the model is taken away afterwards, so the rebuild
  // has to deal with the loss.
  Open();
  Analysis()->SetUserModel(OoUserModel());
  ASSERT_FALSE(Analysis()->HasModel());
  // The graph window is removed first, so whatever GetWindow returns below was made by the rebuild
  // without a model.
  view->DestroyWindow();
  view->RebuildWindow(true);
  // Comparing the whole list also proves that the user is asked once, not again for each step of
  // the rebuild.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgSpecifyResponseModel}));
  // A window is made even without a graph, so the pane shows the reason instead of staying blank.
  auto* message = dynamic_cast<OoMessageWindow*>(view->GetWindow());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetMessage(), "Model not analyzed. Please specify a response model");
  // Without a usable model the View menu stays empty and no palette is made.
  view->BuildMenu();
  EXPECT_TRUE(view->GetViewMenu().GetItems().empty());
}

// A press on the Graphs Tool's button of that graph command.
void PressGraphButton(OoModelGraphView& v, int command) {
  // A fatal assertion leaves just this helper, not the test that called it, so callers wrap the
  // call in ASSERT_NO_FATAL_FAILURE. The Graphs Tool must already exist, which means ShowToolboxes
  // has run.
  OoViewMenuChoices* page = v.GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  const int index = v.GetGraphChoices().IndexOf(command);
  ASSERT_GE(index, 0);
  OoWnd* button = page->GetButton(index);
  ASSERT_NE(button, nullptr);
  wxCommandEvent press(wxEVT_BUTTON, button->GetPeer()->GetId());
  press.SetEventObject(button->GetPeer());
  button->GetPeer()->GetEventHandler()->ProcessEvent(press);
  PumpUntil([] { return false; }, 100);
}

TEST_F(ModelGraphViewTest, TheSurfaceOpensTheRotationPageWhoseDefaultTurnsItBack) {
  // With the preference at 1 the tool is shown as soon as a surface is chosen; at 0 it would be
  // enabled but stay hidden, and the wait below would fail.
  testsupport::ScopedGraphPref pref(OoGraphPrefs::kShowRotationTool, OoValue(1));
  OoModelGraphView& v = Open();
  ASSERT_NO_FATAL_FAILURE(PressGraphButton(v, 3415));
  const std::shared_ptr<OoModelGraphData> data = v.GetGraphData();
  EXPECT_EQ(data->GetGraphMethod(), kGraph3D);
  EXPECT_EQ(data->GetToolWindowState(kToolRotation).enabled, 1);
  EXPECT_EQ(data->GetToolWindowState(kToolRotation).shown, 1);
  OoToolbox* rotation = nullptr;
  // Searched by command id because the order of the palettes is no fixed rule.
  for (OoToolbox* toolbox : v.GetToolboxes())
    if (toolbox->GetCommandId() == kRotationToolId) rotation = toolbox;
  ASSERT_NE(rotation, nullptr);
  // The palette may come on screen some events after the press, so the test waits for it instead
  // of checking once.
  ASSERT_TRUE(PumpUntil([&] { return rotation->IsVisible(); }, 2000));
  ASSERT_EQ(rotation->GetPageCount(), 1);
  // The page's "Default" pressed after the angles were turned.
  data->SetRotation(0.5, 0.25);
  auto* page = dynamic_cast<OoDialog*>(rotation->GetPage(0));
  ASSERT_NE(page, nullptr);
  // The button is found by the same id that the view handles as its reset command, which ties the
  // page's control to the view's command.
  OoWnd* reset = page->FindControl(kRotationDefaultButton);
  ASSERT_NE(reset, nullptr);
  wxCommandEvent press(wxEVT_BUTTON, reset->GetPeer()->GetId());
  press.SetEventObject(reset->GetPeer());
  reset->GetPeer()->GetEventHandler()->ProcessEvent(press);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(data->GetRotationHDegrees(), 45);
  EXPECT_EQ(data->GetRotationVDegrees(), 70);
  // What a person sees: the surface, and the palette with its page.
  const std::string png = (fs::path(s_config->Root().string()) / "model-graph-view-surface.png").string();
  // The pictures are for a person to look at; the test itself demands no more than that they can
  // be written.
  ASSERT_TRUE(SaveWindowPng(*m_frame, png));
  testsupport::KeepPicture(png);
  // A palette may have no frame of its own, in which case there is no separate window to picture.
  if (rotation->GetFrame() != nullptr) {
    const std::string palette = (fs::path(s_config->Root().string()) / "model-graph-view-rotation.png").string();
    ASSERT_TRUE(SaveWindowPng(*rotation->GetFrame(), palette));
    testsupport::KeepPicture(palette);
  }
}

// Views over designs made in memory and fitted here.
class ModelGraphViewOfDesignTest : public ::testing::Test {
 protected:
  // Needs no program run or saved study: the document starts empty and each test fills in its
  // design before calling FitAndOpen.
  void SetUp() override {
    InstallWindowDrawingHooks();
    m_frame = new wxFrame(nullptr, wxID_ANY, "model graph view", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(800, 600);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    OoView::DeleteView(view);
    view = nullptr;
    if (m_frame != nullptr) m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }
  // The first response fitted by the model of the traits' kind, and its view with the menu built.
  void FitAndOpen(int modelKind, const char* model) {
    // The design must already hold factors, runs and response values. Traits and model are set on
    // the response before the analyses are prepared, and the analysis is fetched after that, so it
    // is fitted with them.
    OoDesign& design = document.GetDesign();
    OoResponse& y = *design.GetResponse(0);
    y.SetAnalysisTraits(*design.MakeAnalysisTraits(modelKind, -1));
    y.SetModel(OoUserModel(model));
    design.PrepareAllAnalyses();
    const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(design.GetResponseId(0));
    analysis->Analyze(true);
    // Stops here when the fit failed, before a view is made. Callers need ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_TRUE(analysis->IsModelReady());
    // Only the menu is built, which is enough for the tests of what is offered. A test that
    // presses a button has to build the window and the toolboxes itself.
    view = new OoModelGraphView(document, OoNodeId(kNodeModelGraphs, 0));
    view->SetHostPane(m_frame);
    view->BuildMenu();
  }
  std::vector<std::string> MenuTexts() const {
    std::vector<std::string> texts;
    for (const OoMenu::Item& item : view->GetViewMenu().GetItems())
      if (item.kind != OoMenu::kSeparator) texts.push_back(item.text);
    return texts;
  }

  OoDocument document;
  OoModelGraphView* view = nullptr;
  wxFrame* m_frame = nullptr;
};

TEST_F(ModelGraphViewOfDesignTest, AThreeComponentMixtureOffersTheMixtureGraphs) {
  // The {3, 2} simplex lattice with its centroid, fitted by the linear blend.
  DesignBuilder(document.GetDesign())
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Responses(1)
      .ResponseValues(0, {10, 20, 30, 16, 19, 26, 21})
      .Build();
  // The linear blend has no intercept term of its own: the components add up to the total, so the
  // three of them already span the constant.
  ASSERT_NO_FATAL_FAILURE(FitAndOpen(kModelKindScheffe, "A+B+C"));
  const std::vector<std::string> texts = MenuTexts();
  const auto offers = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // With three components and no process factors the design is just large enough for the
  // triangular graphs; the filter table refuses the trace at two.
  for (const char* text : {"&Trace", "T&wo Component Mix", "&Contour", "&Real Contour", "&3D Surface",
                           "Pred. vs. &Actual", "Show Trace Cho&ices"})
    EXPECT_TRUE(offers(text)) << text;
  // The other half of the rule: graphs that need independent factors, and those that mix
  // components with process factors, must be absent and not just greyed.
  for (const char* text : {"P&erturbation", "&One Factor", "&All Factors", "&Interaction", "&Simple Sample", "C&ube",
                           "Contour &Mix-Mix", "Contour Mix-P&rocess"})
    EXPECT_FALSE(offers(text)) << text;
}

// A point shown on the trace graph (as the optimization windows show a
// solution): the held blend, the trace reference and the first flag take it,
// the data is marked as standing at a set point, and the trace's reference
// marker stands at deviation 0 at the fitted value there. The linear blend of
// the {3, 2} lattice with its centroid, from R:
//   lm(y ~ A + B + C - 1): A 10.0190476190476, B 20.8190476190476, C 30.0190476190476;
//   predict at (0.5, 0.3, 0.2): 17.2590476190476.
TEST_F(ModelGraphViewOfDesignTest, APointShownOnTheTraceGraphIsItsReferenceBlend) {
  // The trace graph has to be registered before the press below, which makes the window build one.
  InstallTraceGraph();
  DesignBuilder(document.GetDesign())
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Responses(1)
      .ResponseValues(0, {10, 20, 30, 16, 19, 26, 21})
      .Build();
  ASSERT_NO_FATAL_FAILURE(FitAndOpen(kModelKindScheffe, "A+B+C"));
  // FitAndOpen stops at the menu, so the window and the palettes are made here; without them there
  // would be no button to press.
  view->RebuildWindow(true);
  view->SetWindowBounds(OoRect{0, 0, 800, 600}, true);
  view->ShowToolboxes(true);
  PumpUntil([] { return false; }, 50);
  // The Graphs Tool's Trace button, as the button sends it.
  OoViewMenuChoices* page = view->GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  const int trace = view->GetGraphChoices().IndexOf(3407);
  ASSERT_GE(trace, 0);
  OoWnd* button = page->GetButton(trace);
  ASSERT_NE(button, nullptr);
  wxCommandEvent press(wxEVT_BUTTON, button->GetPeer()->GetId());
  press.SetEventObject(button->GetPeer());
  button->GetPeer()->GetEventHandler()->ProcessEvent(press);
  PumpUntil([] { return false; }, 50);
  OoModelGraphData& data = *view->GetGraphData();
  ASSERT_EQ(data.GetGraphMethod(), kGraphTrace);
  auto* window = dynamic_cast<OoModelGraphWindow*>(view->GetWindow());
  ASSERT_NE(window, nullptr);
  // The mark must be off beforehand, or finding it on after the call would prove nothing.
  EXPECT_FALSE(data.IsPointSet());
  // The parts add up to 1, the mixture total, so this is a point the design allows. It is not the
  // centroid either, so a reference left at the centre would not pass.
  const OoFloatArray blend{0.5, 0.3, 0.2};
  window->SetFactorPoint(blend, 0);
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(data.IsPointSet());
  // The same blend is kept in several places, and all of them must agree, or the graph, its
  // reference and its flag would describe different points.
  EXPECT_EQ(data.GetFactorSettings().levels, blend);
  EXPECT_EQ(data.GetTraceReference(), blend);
  ASSERT_FALSE(data.GetFlags().empty());
  // The cast picks the flag's coordinate array, so the point alone is compared and not whatever
  // else a flag holds.
  EXPECT_EQ(static_cast<const OoFloatArray&>(*data.GetFlags()[0]), blend);
  const std::string picture = (std::filesystem::temp_directory_path() / "vq10-trace-reference.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, picture));
  testsupport::KeepPicture(picture);
  // The picture was written outside the suite's own folder, so it is removed by hand once
  // KeepPicture has had it.
  std::filesystem::remove(picture);
  auto* graph = dynamic_cast<PolyLineGraph*>(window->GetFirstGraph());
  ASSERT_NE(graph, nullptr);
  const std::shared_ptr<OoPointGroup>& marker = graph->GetPointGroup();
  ASSERT_NE(marker, nullptr);
  // One point means the marker was moved to the new blend, not added beside an older one.
  ASSERT_EQ(marker->GetPointCount(), 1);
  EXPECT_DOUBLE_EQ(marker->GetXValues()[0], 0.0);
  // The linear blend at the point: 0.5 x 10.0190 + 0.3 x 20.8190 + 0.2 x 30.0190 = 5.0095 + 6.2457
  // + 6.0038 = 17.2590.
  EXPECT_NEAR(marker->GetYValues()[0], 17.2590476190476, 1e-9);
}

TEST_F(ModelGraphViewOfDesignTest, EveryFactorHeldOpensOnTheSimpleSample) {
  DesignBuilder(document.GetDesign())
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 4, 6})
      .Build();
  // Holding both factors leaves none to vary, so the view treats the design as one with no factors
  // to plot. The flags are set before the fit, since the view reads them when it opens.
  for (int i = 0; i < 2; ++i) document.GetDesign().GetFactor(i)->heldConstant = true;
  ASSERT_NO_FATAL_FAILURE(FitAndOpen(kModelKindPolynomial, "Intercept"));
  const OoModelGraphData& data = *view->GetGraphData();
  EXPECT_EQ(data.GetGraphMethod(), kGraphSimpleSample);
  // With no factor free there is no axis to read a position from and no setting to move, so both
  // tools are disabled.
  EXPECT_EQ(data.GetToolWindowState(kToolCrosshairs).enabled, 0);
  EXPECT_EQ(data.GetToolWindowState(kToolFactors).enabled, 0);
  const std::vector<std::string> texts = MenuTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "&Simple Sample"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Pred. vs. &Actual"), texts.end());
  // Simple Sample, Pred. vs. Actual and Pop-Out: the Graphs Tool stays.
  EXPECT_EQ(view->GetGraphChoices().Count(), 3);
  EXPECT_EQ(data.GetToolWindowState(kToolGraphs).enabled, 1);
}

TEST_F(ModelGraphViewOfDesignTest, ADesignWithoutFactorsInAPopOutHidesTheGraphsTool) {
  DesignBuilder(document.GetDesign())
      .Study(kStudyResponseSurface)
      .Responses(1)
      .Runs(4)
      .ResponseValues(0, {3, 5, 4, 6})
      .Build();
  // With no factors at all, the intercept is the one term that can be fitted: the mean of the
  // responses, 18 / 4 = 4.5.
  ASSERT_NO_FATAL_FAILURE(FitAndOpen(kModelKindPolynomial, "Intercept"));
  const OoModelGraphData& data = *view->GetGraphData();
  EXPECT_EQ(data.GetGraphMethod(), kGraphSimpleSample);
  // In the main frame: Simple Sample and Pop-Out, so the tool stays.
  EXPECT_EQ(view->GetGraphChoices().Count(), 2);
  EXPECT_EQ(data.GetToolWindowState(kToolGraphs).enabled, 1);
  // A pop-out has Simple Sample alone.
  view->SetPopOut(true);
  // The palette is worked out while the menu is built, so the pop-out setting has no effect on the
  // choices until this call.
  view->BuildMenu();
  // A palette with a single button offers no choice, so at a count of 1 it is both hidden and
  // disabled.
  EXPECT_EQ(view->GetGraphChoices().Count(), 1);
  EXPECT_EQ(data.GetToolWindowState(kToolGraphs).shown, 0);
  EXPECT_EQ(data.GetToolWindowState(kToolGraphs).enabled, 0);
}

}  // namespace

// The Pred. vs. Actual graph colours its points by the response, in the
// diagnostics data the analysis shares with the Diagnostics view; the colour-by
// chosen in the Diagnostics is what that view shows again when it takes the
// data (every taking refreshes the column from the choice, which the model
// graph leaves alone).
TEST_F(ModelGraphViewTest, PredVsActualColoursByTheResponseAndTheDiagnosticsKeepTheirChoice) {
  testsupport::MessageBoxRecorder boxes;
  OoModelGraphView& v = Open();
  // The Diagnostics visited (their case diagnostics made) and coloured by run,
  // as the diagnostics palette chooses it.
  FillCaseDiagnostics(*Analysis());
  const std::shared_ptr<OoDiagGraphData> shared = Analysis()->GetDiagGraphData();
  const int runOrder = shared->columns.FindKind(kGraphColumnRunOrder);
  const int response = shared->columns.FindKind(kGraphColumnResponse);
  ASSERT_GE(runOrder, 0);
  ASSERT_GE(response, 0);
  // Run order is chosen because it differs from what the model graph wants, so a change to the
  // response column can be seen.
  shared->ChooseColorBy(runOrder);
  // A press on the Graphs Tool's Pred. vs. Actual button, as the button sends it.
  OoViewMenuChoices* page = v.GetGraphsToolPage();
  ASSERT_NE(page, nullptr);
  // The command is derived from the method, so this test does not depend on the command's number.
  const int predVsActual = v.GetGraphChoices().IndexOf(OoGraphsView::CommandOfMethod(kGraphPredVsActual));
  ASSERT_GE(predVsActual, 0);
  OoWnd* button = page->GetButton(predVsActual);
  ASSERT_NE(button, nullptr);
  wxCommandEvent press(wxEVT_BUTTON, button->GetPeer()->GetId());
  press.SetEventObject(button->GetPeer());
  button->GetPeer()->GetEventHandler()->ProcessEvent(press);
  // The window made again for the method, its graph built.
  const auto shownGraph = [&v]() -> const PredVsActualGraph* {
    // Any link of this chain can be missing while the window is being replaced. Null then means
    // not ready yet, and the wait below asks again.
    auto* window = dynamic_cast<OoModelGraph*>(v.GetWindow());
    if (window == nullptr || window->GetHolder() == nullptr || window->GetHolder()->GetGraphs().empty()) return nullptr;
    return dynamic_cast<const PredVsActualGraph*>(window->GetHolder()->GetGraphs().front());
  };
  ASSERT_TRUE(PumpUntil([&] { return shownGraph() != nullptr; }));
  // The cast needs no null check, as the wait has just found a graph inside this very window.
  auto* window = dynamic_cast<OoModelGraph*>(v.GetWindow());
  // The same object, not an equal one: the model graph works directly on the data the Diagnostics
  // view uses, which is why its colouring could spill over.
  ASSERT_EQ(window->GetDiagData(), shared);
  EXPECT_EQ(shared->colorByColumn, response);
  EXPECT_TRUE(shared->forceGraphType);
  // What the Diagnostics view opens on.
  const std::shared_ptr<OoDiagGraphData> taken = Analysis()->GetDiagGraphData();
  // The model graph changed the column in use but not the choice behind it, so colouring by run
  // comes back.
  EXPECT_EQ(taken->colorByColumn, runOrder);
  EXPECT_TRUE(boxes.boxes.empty());
}

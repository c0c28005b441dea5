// The main view on a display, over the document adapter and a small study's
// node tree: the tab sizes from the preferences, the strip kept within a tab
// group and rebuilt for another, a refused tab selection, leaving a view,
// the view options' effects, checks and enabling, a view whose menu fails,
// a factory error and the Ctrl+arrow release.
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/frame/CVQXView.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A view whose answers on leaving, menu and keys the test sets, and which
// records what it was asked.
class TestView : public OoEmptyView {
 public:
  bool Deactivate(bool leaving) override {
    ++deactivations;
    return deactivates && OoEmptyView::Deactivate(leaving);
  }
  bool HasPendingEdit() override { return pending; }
  bool CommitPendingEdit(bool) override {
    if (commits) pending = false;
    return commits;
  }
  bool CanClose() override { return true; }
  bool EditsDocument() override { return editsDocument; }
  void ShowToolboxes(bool flag) override {
    ++toolboxShows;
    OoEmptyView::ShowToolboxes(flag);
  }
  void BuildMenu() override {
    if (menuThrows) throw std::runtime_error("The menu could not be built.");
    OoEmptyView::BuildMenu();
  }
  bool ForwardKeyToWindow(const OoKeyEvent& key) override {
    keys.push_back(key.key);
    return true;
  }

  bool deactivates = true;
  bool pending = false;
  bool commits = true;
  bool editsDocument = true;
  bool menuThrows = false;
  int deactivations = 0;
  int toolboxShows = 0;
  std::vector<int> keys;
};

class MainViewTest : public ::testing::Test {
 protected:
  MainViewTest() {
    shell.Open("main view", 700, 480, OoNodeViewFactory{nullptr, [this](OoDocument&, OoNodeId& id) -> OoView* {
                                                          if (!factoryError.empty())
                                                            throw std::runtime_error(factoryError);
                                                          auto* view = new TestView;
                                                          view->menuThrows = nextMenuThrows;
                                                          made[id.GetCode()] = view;
                                                          return view;
                                                        }});
  }
  // A 2^2 factorial with one response fitted by A + B.
  void MakeStudy() {
    OoDocument& document = GetDocument();
    OoDesign& design = document.GetDesign();
    testsupport::DesignBuilder builder(design);
    builder.Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .Responses(1);
    builder.ResponseValues(0, {10, 14, 11, 17, 9, 15, 12, 16});
    builder.Build();
    design.SetUserModel(OoUserModel("A B"));
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
    design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
    design.GetResponse(0)->SetModel(OoUserModel("A B"));
    design.PrepareAllAnalyses();
    document.RebuildAnalyses(true, false);
    document.GetNodeTree().Rebuild(document, false);
  }
  // Makes the node current and shows it as the document does.
  bool Show(int kind, int index) { return shell.Show(kind, index); }
  TestView* Current() const { return dynamic_cast<TestView*>(shell.view->GetCurrentView()); }
  bool Enabled(int id) {
    OoCommandUpdate state{id, true, {}, {}};
    shell.view->OnUpdateCommandState(state);
    return state.enabled;
  }
  bool Checked(int id) {
    OoCommandUpdate state{id, true, {}, {}};
    shell.view->OnUpdateCommandState(state);
    return state.checked.value_or(false);
  }
  int TabIndexOf(const std::string& title) const {
    const OoStringArray& titles = shell.view->GetTabTitles();
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == title) return static_cast<int>(i);
    return -1;
  }

  testsupport::TempConfigFolder config{"vq10-main-view"};
  testsupport::MainFrameRecorder posted;
  std::map<int, TestView*> made;
  std::string factoryError;
  bool nextMenuThrows = false;
  MainViewWindow shell;
};

}  // namespace

// The strip's tabs are at least TabWidth wide, clamped to 80..125, and
// TabHeight high, clamped to 20..40; the strip is 5 pixels higher than its
// tabs. "ANOVA" with its icon needs less than 80 pixels (4 + 16 + 4, about
// 40 for the text, 4), so its tab is exactly the minimum width.
TEST_F(MainViewTest, TheTabSizesComeFromThePreferencesWithinTheirLimits) {
  MakeStudy();
  struct Case {
    int width;
    int height;
    int tabWidth;
    int tabHeight;
  };
  for (const Case& c : {Case{50, 10, 80, 20}, Case{200, 50, 125, 40}, Case{100, 30, 100, 30}}) {
    testsupport::ScopedPreference width(GetAppPrefs(), OoAppPrefs::kTabWidth, OoValue(c.width));
    testsupport::ScopedPreference height(GetAppPrefs(), OoAppPrefs::kTabHeight, OoValue(c.height));
    shell.view->DestroyTabStrip();
    ASSERT_TRUE(Show(kNodeTransform, 0)) << c.width;
    OoTabControl* strip = shell.view->GetTabStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetMinTabWidth(), c.tabWidth);
    EXPECT_EQ(strip->GetItemSize().height, c.tabHeight);
    const int anova = TabIndexOf("ANOVA");
    ASSERT_GE(anova, 0);
    const OoRect tab = strip->GetTabRect(anova);
    EXPECT_EQ(tab.right - tab.left, c.tabWidth) << c.width;
    EXPECT_EQ(tab.bottom - tab.top, c.tabHeight);
    const OoRect bounds = WindowRectInParent(*strip);
    EXPECT_EQ(bounds.bottom - bounds.top, c.tabHeight + 5);
    // The strip spans the pane; the view's window is below it.
    EXPECT_EQ(bounds.right - bounds.left, 700);
    const OoRect below = WindowRectInParent(*Current()->GetWindow());
    EXPECT_EQ(below.top, c.tabHeight + 5);
  }
}

TEST_F(MainViewTest, OneTabGroupKeepsItsStripAnotherRebuildsItAndARefusedTabPutsItBack) {
  MakeStudy();
  ASSERT_TRUE(Show(kNodeTransform, 0));
  OoTabControl* first = shell.view->GetTabStrip();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(shell.view->GetTabTitles()[0], "Transform");
  EXPECT_EQ(first->GetSelectedTab(), 0);
  wxWeakRef<wxWindow> firstWindow(first->GetPeer());

  // Another page of the response's tabs: the same strip, its tab selected.
  const int anova = TabIndexOf("ANOVA");
  ASSERT_TRUE(Show(kNodeAnova, 0));
  EXPECT_EQ(shell.view->GetTabStrip(), first);
  EXPECT_EQ(first->GetSelectedTab(), anova);

  // A tab chosen on the strip (as a click or Ctrl+Left does) selects that
  // page through the document once the strip's own event is over.
  OoNodeTree& tree = GetDocument().GetNodeTree();
  shell.view->FocusTab(0);
  PumpUntil([&tree] { return OoNodeId(tree.GetCurrentNodeId()).GetKind() == kNodeTransform; });
  EXPECT_EQ(OoNodeId(tree.GetCurrentNodeId()).GetKind(), kNodeTransform);
  EXPECT_EQ(first->GetSelectedTab(), 0);
  EXPECT_EQ(shell.view->GetTabStrip(), first);

  // A view that refuses to be left keeps its page, and the strip goes back
  // to its tab.
  Current()->deactivates = false;
  shell.view->FocusTab(anova);
  EXPECT_EQ(first->GetSelectedTab(), anova);
  PumpUntil([first] { return first->GetSelectedTab() == 0; });
  EXPECT_EQ(OoNodeId(tree.GetCurrentNodeId()).GetKind(), kNodeTransform);
  EXPECT_EQ(first->GetSelectedTab(), 0);
  Current()->deactivates = true;

  // The evaluation's tabs are another group: a new strip.
  ASSERT_TRUE(Show(kNodeEvaluationModel, -1));
  EXPECT_EQ(firstWindow.get(), nullptr);
  ASSERT_NE(shell.view->GetTabStrip(), nullptr);
  EXPECT_EQ(shell.view->GetTabTitles()[0], "Model");
  // A node without tabs has no strip.
  ASSERT_TRUE(Show(kNodeDesign, -1));
  EXPECT_EQ(shell.view->GetTabStrip(), nullptr);

  ASSERT_TRUE(Show(kNodeTransform, 0));
  const std::string png = (std::filesystem::path(config.Root().string()) / "main-view-tabs.png").string();
  PumpUntil([] { return false; }, 50);
  ASSERT_TRUE(SaveWindowPng(*shell.frame, png));
}

TEST_F(MainViewTest, LeavingAViewAsksItAndCommitsItsEdit) {
  MakeStudy();
  ASSERT_TRUE(Show(kNodeDesign, -1));
  TestView* view = Current();
  ASSERT_NE(view, nullptr);

  view->deactivates = false;
  EXPECT_FALSE(shell.view->CanLeaveView(true));
  view->deactivates = true;

  // An edit that cannot be committed: the palettes come back, the view stays.
  view->pending = true;
  view->commits = false;
  const int shownBefore = view->toolboxShows;
  EXPECT_FALSE(shell.view->CanLeaveView(false));
  EXPECT_EQ(view->toolboxShows, shownBefore + 1);
  EXPECT_NE(view->GetWindow(), nullptr);

  // A committed edit that changed the study marks the document modified.
  shell.document->SetModified(false);
  view->commits = true;
  EXPECT_TRUE(shell.view->CanLeaveView(false));
  EXPECT_TRUE(shell.document->IsModified());
  EXPECT_NE(view->GetWindow(), nullptr);

  // One that did not leaves the flag; with commit the window goes.
  shell.document->SetModified(false);
  view->pending = true;
  view->editsDocument = false;
  EXPECT_TRUE(shell.view->CanLeaveView(true));
  EXPECT_FALSE(shell.document->IsModified());
  EXPECT_EQ(view->GetWindow(), nullptr);

  // Without a view there is nothing to ask.
  shell.document->SetCurrentView(nullptr);
  EXPECT_TRUE(shell.view->CanLeaveView(true));
}

TEST_F(MainViewTest, TheViewOptionsSetTheirSettingsAndShowTheirStates) {
  MakeStudy();
  testsupport::ScopedPreference bound(GetMathPrefs(), OoMathPrefs::kIntervalBound,
                                      GetMathPrefs().GetDefault(OoMathPrefs::kIntervalBound));
  testsupport::ScopedPreference shown(GetGraphPrefs(), OoGraphPrefs::kShowDesignPoints, OoValue(1));
  testsupport::ScopedPreference ignored(GetGraphPrefs(), OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(0));
  testsupport::ScopedPreference missing(GetGraphPrefs(), OoGraphPrefs::kShowMissingDesignPoints, OoValue(0));
  testsupport::ScopedPreference verification(GetGraphPrefs(), OoGraphPrefs::kShowVerificationDesignPoints, OoValue(0));
  const int scaleMode = GetResponseScaleMode();
  const int mixtureCoding = GetMixtureDisplayCoding();

  // The root: no design-point or interval options.
  ASSERT_TRUE(Show(kNodeNotes, -1));
  for (int id = 10708; id <= 10715; ++id) EXPECT_FALSE(Enabled(id)) << id;
  // The stored default "TwoSided" reads as two-sided: only 10715 is checked.
  EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kIntervalBound), "TwoSided");
  EXPECT_FALSE(Checked(10713));
  EXPECT_FALSE(Checked(10714));
  EXPECT_TRUE(Checked(10715));
  // The factorial has process factors, no mixture.
  EXPECT_TRUE(Enabled(10701));
  EXPECT_TRUE(Enabled(10702));
  EXPECT_FALSE(Enabled(10704));

  // The response scale needs a transformed response and a graph kind.
  ASSERT_TRUE(Show(kNodeAnova, 0));
  EXPECT_FALSE(Enabled(10706));
  OoTransform log;
  log.kind = kTransformNaturalLog;
  GetDocument().GetDesign().GetResponse(0)->SetTransform(log);
  ASSERT_TRUE(Show(kNodeAnova, 0));
  EXPECT_FALSE(Enabled(10706)) << "ANOVA is no graph kind";
  OoNodeId graphs(kNodeModelGraphs, 0);
  ASSERT_TRUE(shell.view->ShowNodeView(graphs, true));
  EXPECT_TRUE(Enabled(10706));
  EXPECT_TRUE(Enabled(10707));
  shell.view->OnCommand(10706);
  EXPECT_EQ(GetResponseScaleMode(), 1);
  EXPECT_TRUE(Checked(10706));
  EXPECT_FALSE(Checked(10707));

  // Design points: "Show All" turns the three on and is never checked.
  ASSERT_TRUE(Show(kNodeAnova, 0));
  EXPECT_TRUE(Enabled(10712));
  shell.view->OnCommand(10712);
  EXPECT_TRUE(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowIgnoredDesignPoints));
  EXPECT_TRUE(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowMissingDesignPoints));
  EXPECT_TRUE(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowVerificationDesignPoints));
  EXPECT_FALSE(Checked(10712));
  shell.view->OnCommand(10708);
  EXPECT_FALSE(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDesignPoints));
  EXPECT_FALSE(Enabled(10709));
  shell.view->OnCommand(10708);

  // The interval sides store their keywords; the checks follow the parse.
  struct Side {
    int id;
    const char* stored;
  };
  for (const Side& side : {Side{10713, "Low"}, Side{10714, "High"}, Side{10715, "Two-sided"}}) {
    shell.view->OnCommand(side.id);
    EXPECT_EQ(GetMathPrefs().GetText(OoMathPrefs::kIntervalBound), side.stored);
    for (int id = 10713; id <= 10715; ++id) EXPECT_EQ(Checked(id), id == side.id) << side.stored << " " << id;
  }
  // The option shows the node again, its tabs rebuilt.
  EXPECT_EQ(OoNodeId(shell.view->GetNodeId()).GetKind(), kNodeAnova);

  // "Pseudo" is L-pseudo when the first factor is, else U-pseudo.
  OoFactor* first = GetDocument().GetDesign().GetFactor(0);
  first->lPseudo = true;
  shell.view->OnCommand(10703);
  EXPECT_EQ(GetMixtureDisplayCoding(), 2);
  first->lPseudo = false;
  shell.view->OnCommand(10703);
  EXPECT_EQ(GetMixtureDisplayCoding(), 4);
  EXPECT_TRUE(Checked(10703));

  SetResponseScaleMode(scaleMode);
  SetMixtureDisplayCoding(mixtureCoding);
}

TEST_F(MainViewTest, AViewWithoutItsMenuIsShownAndAFactoryErrorShowsItsText) {
  MakeStudy();
  nextMenuThrows = true;
  EXPECT_FALSE(Show(kNodeDesign, -1));
  ASSERT_NE(Current(), nullptr);
  ASSERT_NE(Current()->GetWindow(), nullptr);
  EXPECT_TRUE(Current()->GetWindow()->GetPeer()->IsShown());
  EXPECT_EQ(Current()->toolboxShows, 0);
  Current()->menuThrows = false;
  nextMenuThrows = false;

  factoryError = "The analysis could not be prepared.";
  EXPECT_TRUE(Show(kNodeSummary, -1));
  auto* error = dynamic_cast<OoErrorMessageView*>(shell.view->GetCurrentView());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetText(), factoryError);
  auto* window = dynamic_cast<OoEmptyWindow*>(error->GetWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetText(), factoryError);
  factoryError.clear();
  // The next view takes the error view's place.
  EXPECT_TRUE(Show(kNodeDesign, -1));
  EXPECT_NE(Current(), nullptr);
}

// Ctrl+Right moves between tabs when pressed; its release is swallowed even
// by a view that takes arrows, which still gets the plain key's release.
TEST_F(MainViewTest, CtrlAndAnArrowReleasedIsSwallowed) {
  MakeStudy();
  ASSERT_TRUE(Show(kNodeDesign, -1));
  TestView* view = Current();
  ASSERT_NE(view, nullptr);
  struct Case {
    int key;
    bool control;
    bool swallowed;
  };
  for (const Case& c : {Case{kKeyRight, true, true}, Case{kKeyLeft, true, true}, Case{kKeyUp, true, true},
                        Case{kKeyDown, true, true}, Case{kKeyRight, false, false}, Case{'A', true, false}}) {
    view->keys.clear();
    OoKeyEvent key;
    key.key = c.key;
    key.kind = OoKeyEvent::kKeyUp;
    key.control = c.control;
    EXPECT_TRUE(shell.view->OnKeyUp(key));
    EXPECT_EQ(view->keys.empty(), c.swallowed) << c.key;
  }
  // A released key reaching the view's pane window goes the same way.
  view->keys.clear();
  auto* pane = dynamic_cast<OoWindow*>(OoWnd::FromPeer(shell.view->GetWindow()));
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->HandleKey(kKeyRight, OoKeyEvent::kKeyUp, true, false));
  EXPECT_TRUE(view->keys.empty());
}

// Command states: the file commands' texts are put back before the view
// decides (an empty view's window enables none); pop-out is always on;
// the preference commands follow the view (the base view enables them),
// and Save follows the study's analysis traits.
TEST_F(MainViewTest, CommandStatesComeFromTheViewOrTheirDefaults) {
  MakeStudy();
  struct Case {
    int id;
    bool enabled;
    const char* text;
  };
  const auto check = [this](const Case& c) {
    OoCommandUpdate state{c.id, true, {}, {}};
    EXPECT_TRUE(shell.view->OnUpdateCommandState(state)) << c.id;
    EXPECT_EQ(state.enabled, c.enabled) << c.id;
    if (c.text != nullptr) {
      EXPECT_EQ(state.text.value_or(""), c.text) << c.id;
    }
  };
  // Without a view.
  for (const Case& c : {Case{32790, false, "&Export to File..."}, Case{32684, true, nullptr},
                        Case{7000, false, nullptr}, Case{10802, false, nullptr}})
    check(c);
  ASSERT_TRUE(Show(kNodeDesign, -1));
  const bool traits = GetDocument().HasAnalysisTraits();
  for (const Case& c : {Case{32790, false, "&Export to File..."}, Case{32807, false, "Export Special to &File..."},
                        Case{32811, false, "&Import from File..."}, Case{32684, true, nullptr},
                        Case{7000, true, nullptr}, Case{7001, true, nullptr}, Case{10802, false, nullptr},
                        Case{57603, traits, nullptr}, Case{57604, traits, nullptr}})
    check(c);
  // Commands of the view's own menu reach it; others are left to the frame.
  // The file commands are the main view's own: Export to File asks for a
  // name (cancelled here) and is handled.
  int dialogs = 0;
  const FileDialogRunner previous = SetFileDialogRunner([&dialogs](const OoFileDialogRequest&) {
    ++dialogs;
    return OoFileDialogAnswer{};
  });
  EXPECT_TRUE(shell.view->OnCommand(32790));
  SetFileDialogRunner(previous);
  EXPECT_EQ(dialogs, 1);
  // Exit is the frame's.
  EXPECT_FALSE(shell.view->OnCommand(57665));
  EXPECT_TRUE(shell.view->OnCommand(32809));
}

namespace {

std::string g_paletteTitle;
bool g_sourceMarked = false;

// A pop-out copy that makes a palette, as graph views do.
class PaletteCopy : public OoEmptyView {
 public:
  OoPrintableWindow* CreateWindow() override { return CreateMessageWindow("copy", {}, 2); }
  void CreateToolboxes() override {
    if (!GetToolboxes().empty()) return;
    auto* palette = new OoToolbox(GetHostPane(), 32010, "Factors Tool");
    g_paletteTitle = palette->GetTitle();
    AddToolbox(palette);
  }
};

class CloningView : public OoEmptyView {
 public:
  OoView* Clone() override {
    g_sourceMarked = IsBeingCloned();
    return new PaletteCopy;
  }
};

}  // namespace

// Pop-out: a frame "Pop-Out View n" (the counter plus one) with the copy;
// while the copy is made its source is marked and palettes made for it carry
// the pop-out's number; afterwards both marks are cleared.
TEST_F(MainViewTest, APopOutNumbersItsFrameAndThePalettesOfItsCopy) {
  MakeStudy();
  auto* source = new CloningView;
  shell.document->SetCurrentView(source);
  ASSERT_EQ(shell.view->GetCurrentView(), source);
  g_paletteTitle.clear();
  g_sourceMarked = false;
  shell.view->OnCommand(kCmdPopOutView);
  EXPECT_TRUE(g_sourceMarked);
  EXPECT_EQ(g_paletteTitle, "Factors Tool 1");
  EXPECT_FALSE(source->IsBeingCloned());
  EXPECT_EQ(GetCloningPopOutNumber(), 0);
  wxTopLevelWindow* frame = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top != nullptr && top->GetTitle() == "Pop-Out View 1")
      frame = top;
  ASSERT_NE(frame, nullptr);
  // The copy is cached beside its source.
  EXPECT_EQ(shell.document->GetViewCache().Count(), 2u);
  // The next pop-out counts on; palettes made later carry no number.
  shell.view->OnCommand(kCmdPopOutView);
  EXPECT_EQ(g_paletteTitle, "Factors Tool 2");
  OoToolbox later(shell.frame, 32011, "Crosshairs");
  EXPECT_EQ(later.GetTitle(), "Crosshairs");
}

// The main frame on a display: its hook across threads, the private
// messages, the design-build switch, Close Design, the tutorials and its
// window (menus, bars, panes, placement), with a document double.
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/OoDocument.h"
#include "document/OoNodeTree.h"
#include "foundation/MainFramePosting.h"
#include "foundation/MessageIds.h"
#include "foundation/OoValue.h"
#include "foundation/StatusText.h"
#include "preferences/OoAppPrefs.h"
#include "preferences/OoCustDataPrefs.h"
#include "preferences/OoPreferenceGroups.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/CMainFrame.h"
#include "ui/shell/CVQXApp.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/OoAboutData.h"
#include "ui/shell/OoDesignWizardResult.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/HelpTopics.h"
#include "ui/toolkit/OoMenu.h"
#include "ui/toolkit/OoSplitter.h"
#include "ui/toolkit/OoView.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Calls {
  std::vector<std::string> log;
  bool saveAnswer = true;
  bool viewMayGo = true;
  std::function<void()> onSetCurrentView;
  OoView* current = nullptr;
};

class FrameDocument : public OoShellDocument {
 public:
  explicit FrameDocument(Calls& calls) : m(calls) {}
  bool SaveModified() override {
    m.log.push_back("save?");
    return m.saveAnswer;
  }
  bool OnNewDocument() override { return true; }
  bool OnOpenDocument(const std::string&) override { return true; }
  std::string GetPathName() const override { return path; }
  void SetModified(bool flag) override { modified = flag; }
  bool IsModified() const override { return modified; }
  void SetCurrentView(OoView* view) override {
    m.log.push_back(view == nullptr ? "set current null" : "set current view");
    if (m.onSetCurrentView) {
      auto once = std::move(m.onSetCurrentView);
      m.onSetCurrentView = nullptr;
      once();
    }
    m.log.push_back("set current done");
  }
  OoView* GetCurrentView() const override { return m.current; }
  bool SelectNodeByRow(int row) override {
    m.log.push_back("select row " + std::to_string(row));
    return m.viewMayGo;
  }
  void SetTreeRow(int row) override { m.log.push_back("tree row " + std::to_string(row)); }
  void DiscardCachedViews(int kind) override { m.log.push_back("discard " + std::to_string(kind)); }
  void SetPathName(const std::string& p) override { path = p; }
  void ResetPathAfterFailedOpen() override { m.log.push_back("reset path"); }

  std::string path;
  bool modified = false;

 private:
  Calls& m;
};

class TestBuildWindow : public OoDesignBuildWindow {
 public:
  OoMenu BuildViewMenu() override {
    OoMenu menu;
    menu.AddCommand(1000, "Builder item");
    return menu;
  }
  std::string GetCommandHelp(int) override { return "Toggles design description and title on/off"; }
  void FitAndShow() override {}
};

class MainFrameTest : public ::testing::Test {
 protected:
  MainFrameTest() {
    InitAllPreferences();
    GetDocument().Clear();
    GetDocument().GetNodeTree().Rebuild(GetDocument(), false);
  }
  ~MainFrameTest() override {
    SetDesignBuildWindowFactory(nullptr);
    GetDocument().Clear();
  }
  std::unique_ptr<CMainFrame> MakeFrame() {
    auto frame = std::make_unique<CMainFrame>(document);
    EXPECT_TRUE(frame->OnCreate(false));
    return frame;
  }
  void Pump() {
    PumpUntil([] { return false; }, 50);
  }

  testsupport::TempConfigFolder config{"vq10-main-frame"};
  Calls calls;
  FrameDocument document{calls};
};

}  // namespace

TEST_F(MainFrameTest, ADocumentActionPostedFromAThreadRunsOnTheWindowThread) {
  auto frame = MakeFrame();
  std::thread::id ranOn;
  int action = 0;
  std::int64_t argument = 0;
  frame->documentActionHandler = [&](int a, std::int64_t arg) {
    ranOn = std::this_thread::get_id();
    action = a;
    argument = arg;
    GetDocument().HandleAction(a, arg);
  };
  std::thread worker([] { PostDocumentAction(kActionDesignEdited, 0); });
  worker.join();
  ASSERT_TRUE(PumpUntil([&] { return action != 0; }));
  EXPECT_EQ(action, 23);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_NE(ranOn, std::thread::id());
  // The pair packs b high and a low: (7 << 32) | 3 = 30064771075.
  action = 0;
  std::thread pair([] { PostDocumentActionPair(5, 3, 7); });
  pair.join();
  ASSERT_TRUE(PumpUntil([&] { return action != 0; }));
  EXPECT_EQ(argument, 30064771075LL);
}

TEST_F(MainFrameTest, AReplacementAskedForDuringOneFollowsIt) {
  auto frame = MakeFrame();
  calls.log.clear();
  calls.onSetCurrentView = [] { ReplaceCurrentView(nullptr); };
  ReplaceCurrentView(nullptr);
  // The nested request has not run inside the first one.
  const std::vector<std::string> first{"set current null", "set current done", "select row 0", "tree row 0"};
  EXPECT_EQ(calls.log, first);
  Pump();
  std::vector<std::string> both = first;
  both.insert(both.end(), first.begin(), first.end());
  EXPECT_EQ(calls.log, both);
}

TEST_F(MainFrameTest, DiscardsKeepTheCurrentKindAndTheTreeKeepsItsRowWhenTheViewStays) {
  auto frame = MakeFrame();
  GetDocument().GetNodeTree().SelectNode(0, -1);
  calls.log.clear();
  DiscardCachedView(0);  // the root's kind is the current one
  EXPECT_TRUE(calls.log.empty());
  DiscardCachedView(11);
  EXPECT_EQ(calls.log, std::vector<std::string>{"discard 11"});
  calls.log.clear();
  DiscardOptimizationViews(false);
  EXPECT_EQ(calls.log,
            (std::vector<std::string>{"discard 15", "discard 16", "discard 20", "discard 21", "discard 27"}));
  calls.log.clear();
  calls.viewMayGo = false;
  EXPECT_EQ(SendDocumentNodeChange(0, -1), 1);
  EXPECT_EQ(calls.log, std::vector<std::string>{"select row 0"});  // no tree row
  calls.viewMayGo = true;
  EXPECT_EQ(SendDocumentNodeChange(0, -1), 0);
}

TEST_F(MainFrameTest, AResponseWithoutARowHasRowMinusOne) {
  auto frame = MakeFrame();
  EXPECT_EQ(FindResponseRow(4), -1);
}

TEST_F(MainFrameTest, WithoutTheBuildWindowTheBuildCommandsChangeNothing) {
  auto frame = MakeFrame();
  OoDesign& design = GetDocument().GetDesign();
  design.SetRunCount(12);
  for (int command : {kCmdOpenBuildAsking, kCmdOpenBuildKeeping}) {
    testsupport::MessageBoxRecorder boxes;
    frame->OnCommand(command);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], kNoDesignBuildWindowText);
    EXPECT_EQ(design.GetRunCount(), 12);
    EXPECT_FALSE(frame->IsBuilding());
  }
}

TEST_F(MainFrameTest, TheBuildWindowAsksAboutThePreviousDesignOnlyWhenThereIsOne) {
  SetDesignBuildWindowFactory([](const OoDesignBuildRequest&) { return std::make_unique<TestBuildWindow>(); });
  auto frame = MakeFrame();
  OoDesign& design = GetDocument().GetDesign();
  design.SetRunCount(12);
  {
    testsupport::MessageBoxRecorder boxes(0);  // No
    frame->OnCommand(kCmdOpenBuildAsking);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Use previous design info?");
    EXPECT_TRUE(frame->IsBuilding());
    EXPECT_EQ(GetDocument().GetDesignTypeDescriptor().filledFromDesign, 0);  // built from scratch
  }
  // While building the status text of 1000 is the builder's.
  frame->OnCommand(kCmdCloseBuild);
  EXPECT_EQ(frame->GetWindow().GetStatusText(), "For Help, press F1");
  EXPECT_FALSE(frame->IsBuilding());
  {
    testsupport::MessageBoxRecorder boxes;
    frame->OnCommand(kCmdOpenBuildKeeping);  // never asks
    EXPECT_TRUE(boxes.Texts().empty());
    frame->OnCommand(kCmdCloseBuild);
    GetDocument().Clear();
    frame->OnCommand(kCmdOpenBuildAsking);  // no runs: no question
    EXPECT_TRUE(boxes.Texts().empty());
    frame->OnCommand(kCmdCloseBuild);
  }
}

TEST_F(MainFrameTest, AWizardResultStoresOnlyTheCountsItGives) {
  SetDesignBuildWindowFactory([](const OoDesignBuildRequest&) { return std::make_unique<TestBuildWindow>(); });
  auto frame = MakeFrame();
  struct Case {
    int designType;
    int ccdType;
    int centerPoints;
    bool centerPointsKept;  // the design's key table has the key
  };
  // A central composite design (7) keeps its centre points per block under
  // keys of its own, so the dictionary has no CenterPointCount for it; a
  // Box-Behnken design (8) has one.
  const Case cases[] = {{7, 1, 6, false}, {8, -1, 6, true}};
  for (const Case& c : cases) {
    auto result = std::make_shared<OoDesignWizardResult>();
    result->studyType = 3;  // response surface
    result->designType = c.designType;
    result->ccdType = c.ccdType;
    result->centerPointCount = c.centerPoints;
    GetDocument().SetWizardResult(result);
    frame->OnCommand(kCmdOpenBuildAsking);
    OoDesignDictionary& dictionary = *GetDocument().GetDesign().dictionary;
    OoValue value;
    ASSERT_TRUE(dictionary.GetValueByName("BlockCount", value, -1)) << c.designType;
    EXPECT_EQ(value.ToInt(), 1);
    EXPECT_EQ(dictionary.GetValueByName("CCD_Type", value, -1), c.ccdType != -1);
    if (c.ccdType != -1) {
      EXPECT_EQ(value.ToInt(), c.ccdType);
    }
    ASSERT_EQ(dictionary.GetValueByName("CenterPointCount", value, -1), c.centerPointsKept) << c.designType;
    if (c.centerPointsKept) {
      EXPECT_EQ(value.ToInt(), 6);
    }
    EXPECT_FALSE(dictionary.GetValueByName("ReplicateCount", value, -1));
    EXPECT_FALSE(dictionary.GetValueByName("CCD_Fraction", value, -1));
    EXPECT_EQ(GetDocument().GetWizardResult(), nullptr);
    EXPECT_EQ(GetDocument().GetDesignTypeDescriptor().designType, c.designType);
    frame->OnCommand(kCmdCloseBuild);
  }
}

TEST_F(MainFrameTest, CloseDesignEmptiesTheStudyUnlessCancelled) {
  auto frame = MakeFrame();
  GetDocument().GetDesign().SetRunCount(5);
  document.path = "/tmp/study.vqpx";
  calls.saveAnswer = false;  // Cancel
  frame->OnCommand(kCmdCloseDesign);
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 5);
  EXPECT_EQ(document.path, "/tmp/study.vqpx");
  calls.saveAnswer = true;  // No: nothing saved, the study goes
  frame->OnCommand(kCmdCloseDesign);
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 0);
  EXPECT_EQ(document.path, "No Design.vqpx");
  EXPECT_EQ(GetDocument().GetNodeTree().GetCurrentRow(), 0);
}

TEST_F(MainFrameTest, TutorialCommands) {
  auto frame = MakeFrame();
  OoCustDataPrefs& prefs = GetCustDataPrefs();
  prefs.SetValue(OoCustDataPrefs::kTutorialPath, OoValue(std::string()));
  for (int command : {kCmdLoadTutorialData, kCmdOpenTutorialPdf, kCmdShowTutorialFolder})
    EXPECT_FALSE(frame->IsFrameCommandEnabled(command)) << command;
  EXPECT_TRUE(frame->IsFrameCommandEnabled(kCmdFindTutorialsOnline));

  const std::string folder = config.Root().string();
  prefs.SetValue(OoCustDataPrefs::kTutorialPath, OoValue(folder));
  EXPECT_TRUE(frame->IsFrameCommandEnabled(kCmdLoadTutorialData));
  OoFileDialogRequest seen;
  SetFileDialogRunner([&seen](const OoFileDialogRequest& request) {
    seen = request;
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = "/elsewhere/Tutorial One.vqpx";
    return answer;
  });
  std::string opened;
  frame->openDocument = [&opened](const std::string& path) {
    opened = path;
    return true;
  };
  frame->OnCommand(kCmdLoadTutorialData);
  SetFileDialogRunner(nullptr);
  ASSERT_EQ(seen.filters.size(), 1u);
  EXPECT_EQ(seen.filters[0].text,
            "Tutorial data (*.vqpx;*.vqp;*.vq8;*.vq7;*.vq6;*.vq5;*.kczx;*.kcz;*.kc8;*.kc7;*.kc6;*.kc5)");
  EXPECT_EQ(seen.filters[0].pattern, "*.vqpx;*.vqp;*.vq8;*.vq7;*.vq6;*.vq5;*.kczx;*.kcz;*.kc8;*.kc7;*.kc6;*.kc5");
  EXPECT_EQ(seen.initialFolder, folder);
  EXPECT_EQ(opened, (std::filesystem::path(folder) / "Tutorial One.vqpx").string());

  prefs.SetValue(OoCustDataPrefs::kTutorialUrl, OoValue(std::string("https://tutorials.invalid/")));
  SetHyperlinkOpener([](const std::string&) { return 31; });
  testsupport::MessageBoxRecorder boxes;
  frame->OnCommand(kCmdFindTutorialsOnline);
  SetHyperlinkOpener(nullptr);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], HyperlinkErrorText(31, "https://tutorials.invalid/"));
}

TEST_F(MainFrameTest, TheWindowHasItsMenusBarsAndPanes) {
  auto frame = MakeFrame();
  Pump();
  OoFrameWindow& window = frame->GetWindow();
  EXPECT_EQ(window.GetMenuTitles(), (std::vector<std::string>{"&File", "&Edit", "&View", "Display &Options",
                                                              "&Design Tools", "&Help", "&Tips"}));
  EXPECT_EQ(window.GetMenuItemText(kCmdCloseDesign), "&Close Design...\tCtrl+W");
  EXPECT_EQ(window.GetMenuItemText(kCmdLoadTutorialData), "&Load tutorial data\tCtrl+F1");
  EXPECT_EQ(window.GetStatusFieldCount(), 4);
  ASSERT_NE(window.GetSplitter(), nullptr);
  EXPECT_NEAR(window.GetSplitter()->GetWindow()->GetSashPosition(), 150, 2);
  const std::string png = (config.Root() / "main-frame.png").string();
  ASSERT_TRUE(SaveWindowPng(*window.GetWindow(), png));
  EXPECT_GT(std::filesystem::file_size(png), 0u);
}

TEST_F(MainFrameTest, AFrameClosedWithANormalRectangleReopensOnIt) {
  GetAppPrefs().SetBrowserShowCommand(1);
  GetAppPrefs().SetBrowserFrame({40, 50, 740, 550});
  {
    auto frame = MakeFrame();
    Pump();
    frame->GetWindow().Close();
    Pump();
  }
  EXPECT_EQ(GetAppPrefs().GetBrowserShowCommand(), 1);
  const OoRect stored = GetAppPrefs().GetBrowserFrame();
  EXPECT_EQ(stored.Width(), 700);
  EXPECT_EQ(stored.Height(), 500);
  auto again = MakeFrame();
  Pump();
  const wxRect r = again->GetWindow().GetWindow()->GetRect();
  EXPECT_EQ(r.width, 700);
  EXPECT_EQ(r.height, 500);
}

namespace {

class HelpView : public OoView {
 public:
  std::string GetHelpMessage(int index) override { return "help for " + std::to_string(index); }
};

std::string HighlightText(CMainFrame& frame, int commandId) {
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, ToMenuItemId(commandId));
  frame.GetWindow().GetWindow()->ProcessWindowEvent(highlight);
  return frame.GetWindow().GetStatusText();
}

}  // namespace

TEST_F(MainFrameTest, TheStatusTextOfAViewCommandComesFromTheView) {
  SetDesignBuildWindowFactory([](const OoDesignBuildRequest&) { return std::make_unique<TestBuildWindow>(); });
  auto frame = MakeFrame();
  HelpView view;
  calls.current = &view;
  EXPECT_EQ(HighlightText(*frame, 1000), "help for 1000");
  EXPECT_EQ(HighlightText(*frame, 1041), "help for 1041");
  // Outside the view's ids the frame's own texts.
  EXPECT_EQ(HighlightText(*frame, 57345), GetResourceString(57345));
  // Without a view while building: the builder's.
  calls.current = nullptr;
  frame->OnCommand(kCmdOpenBuildKeeping);
  EXPECT_EQ(HighlightText(*frame, 1000), "Toggles design description and title on/off");
  frame->OnCommand(kCmdCloseBuild);
}

TEST_F(MainFrameTest, ScriptEventsReachTheWindowThreadWithACopyOfTheirText) {
  auto frame = MakeFrame();
  std::string seen;
  std::uint32_t message = 0;
  frame->scriptEventHandler = [&](std::uint32_t m, std::uint64_t, const std::string& text) {
    message = m;
    seen = text;
  };
  {
    std::string text = "open design.vqpx";
    PostToMainFrame(0x8105, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
    text.assign(text.size(), 'x');  // the sender's buffer changes at once
  }
  ASSERT_TRUE(PumpUntil([&] { return message != 0; }));
  EXPECT_EQ(message, 0x8105u);
  EXPECT_EQ(seen, "open design.vqpx");
}

TEST_F(MainFrameTest, AResponseWithoutARowPostsNothing) {
  testsupport::MainFrameRecorder recorder;
  EXPECT_FALSE(PostModelSelection(4, 1));
  EXPECT_FALSE(PostModelSelection(4, 2));
  EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(MainFrameTest, TheBarsReopenAsTheyWereShownAndViewMenusComeAndGo) {
  {
    auto frame = MakeFrame();
    EXPECT_TRUE(frame->GetWindow().IsToolBarShown());
    frame->OnCommand(kCmdViewToolBar);
    EXPECT_FALSE(frame->GetWindow().IsToolBarShown());
    frame->GetWindow().Close();
    Pump();
  }
  auto frame = MakeFrame();
  EXPECT_FALSE(frame->GetWindow().IsToolBarShown());
  EXPECT_TRUE(frame->GetWindow().IsStatusBarShown());
  OoMenu second;
  second.AddCommand(1000, "Second");
  SetMenuPopup(second, 3, "&Graph", true);
  EXPECT_EQ(frame->GetWindow().GetMenuTitles(),
            (std::vector<std::string>{"&File", "&Edit", "&View", "&Graph", "Display &Options", "&Design Tools", "&Help",
                                      "&Tips"}));
  RemoveMenuPopup(3);
  OoMenu view;
  view.AddCommand(1000, "Layout");
  ReplaceViewMenu(view);
  EXPECT_EQ(frame->GetWindow().GetMenuTitles().size(), 7u);
  EXPECT_EQ(frame->GetWindow().GetMenuItemText(1000), "Layout");
}

namespace {

class RecordingHelpViewer : public OoHelpViewer {
 public:
  bool DisplayTopic(int topic) override {
    shown.push_back("topic " + std::to_string(topic));
    return true;
  }
  bool DisplayContents() override {
    shown.push_back("contents");
    return true;
  }
  bool DisplayPopup(int topic) override {
    shown.push_back("popup " + std::to_string(topic));
    return true;
  }
  bool GetLastError(int& code, std::string& description) override {
    code = 0;
    description.clear();
    return true;
  }
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(MainFrameTest, HelpWithoutAViewOpensTheDefaultTopicAndAPendingTopicPopsUp) {
  auto frame = MakeFrame();
  RecordingHelpViewer viewer;
  OoHelpViewer* previous = SetHelpViewer(&viewer);
  frame->OnCommand(kCmdTopicHelp);
  EXPECT_EQ(viewer.shown, std::vector<std::string>{"contents"});
  SetPendingHelpTopic(4711);
  frame->OnCommand(kCmdHelpRequest);
  SetPendingHelpTopic(-1);
  SetHelpViewer(previous);
  ASSERT_EQ(viewer.shown.size(), 2u);
  EXPECT_EQ(viewer.shown[1], "popup 4711");
}

TEST_F(MainFrameTest, TheProgramTemplateOpensTheMainFrame) {
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  ASSERT_TRUE(program.IsComplete());
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  ASSERT_NE(GetMainFrame(), nullptr);
  EXPECT_EQ(GetMainFrame()->GetWindow().GetMenuTitles().size(), 7u);
  EXPECT_TRUE(GetMainFrame()->GetWindow().GetWindow()->IsShown());
  app.ExitInstance();
  EXPECT_EQ(GetMainFrame(), nullptr);
}

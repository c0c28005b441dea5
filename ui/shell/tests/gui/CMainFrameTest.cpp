// The main frame on a display: its hook across threads, the private
// messages, the design-build switch, Close Design, the tutorials and its
// window (menus, bars, panes, placement), with a document double.
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "builders/plans/WizardDesignOption.h"
#include "document/study/OoDesignWizardResult.h"
#include "optimization/OoOptimization.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StatusText.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedDisplayMetrics.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/frame/FramePlacement.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/start/OoAboutData.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/shell/app/OoRecentFileList.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/shell/start/OoRootView.h"
#include "ui/shell/start/OoStartWindow.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoSplitter.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/wizard/DesignChoices.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/minifram.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// What a test and its FrameDocument share. A test sets the answers here, drives the frame and then
// compares log, which holds the document's calls in the order they came in.
struct Calls {
  std::vector<std::string> log;
  bool saveAnswer = true;
  // The answer of SelectNodeByRow. False plays a current view that refuses to be left:
  // SendDocumentNodeChange then returns 1 and no "tree row" entry follows.
  bool viewMayGo = true;
  // A hook for one call, run inside SetCurrentView between its opening entry and "set current
  // done". With it a test can ask for something while the document is still busy switching views.
  std::function<void()> onSetCurrentView;
  OoView* current = nullptr;
  // What DoSave answers, and the view FindCachedView finds under its code.
  bool saveResult = true;
  // Set together with cached: FindCachedView hands out cached for exactly this code and null for
  // every other one. The initial pair of -1 and null means that nothing is cached.
  int cachedCode = -1;
  OoView* cached = nullptr;
  // The commands offered to the document; it takes Save (57603).
  std::vector<std::string> commands;
};

// The document double behind the frames that MakeFrame builds. It holds a path and a modified
// flag, while the study itself (design, analyses, node tree) stays in GetDocument(). A test
// therefore looks in calls for what the frame asked of the document and in GetDocument() for what
// became of the study.
class FrameDocument : public OoShellDocument {
 public:
  explicit FrameDocument(Calls& calls) : m(calls) {}
  // False is Cancel and stops the caller. True covers both Yes and No, since in either case the
  // caller may go on.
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
      // The hook is taken out and cleared before it runs, because it may lead back into
      // SetCurrentView and would then run a second time. The explicit null is needed since a
      // moved-from std::function is left in an unspecified state.
      auto once = std::move(m.onSetCurrentView);
      m.onSetCurrentView = nullptr;
      once();
    }
    // Closes the bracket opened by the first entry. A call nested in this one would show up as
    // entries between the two.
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
  // Leaves path as it is, so a test recognises the reset by this log entry and not by GetPathName.
  void ResetPathAfterFailedOpen() override { m.log.push_back("reset path"); }
  void DiscardResponseViews(int analysis) override { m.log.push_back("discard response " + std::to_string(analysis)); }
  bool DoSave(const std::string& p, bool replace) override {
    m.log.push_back("save " + p + (replace ? " replacing" : " as copy"));
    return m.saveResult;
  }
  OoView* FindCachedView(int code) const override { return code == m.cachedCode ? m.cached : nullptr; }
  void ActivateView() override { m.log.push_back("activate view"); }
  // Notes the id before it answers, so commands the document declines are recorded too. True ends
  // the command's route here, false lets it go on to the frame.
  bool OnCommand(int id) override {
    m.commands.push_back("document " + std::to_string(id));
    return id == 57603;
  }

  std::string path;
  bool modified = false;

 private:
  Calls& m;
};

// The smallest builder that gets the frame into its building state: one menu item and no window of
// its own. Tests that look at the builder's window derive from it and override GetWindow.
class TestBuildWindow : public OoBuilderHost {
 public:
  OoMenu BuildViewMenu() override {
    OoMenu menu;
    menu.AddCommand(1000, "Builder item");
    return menu;
  }
  // One text for whatever id is asked. TheStatusTextOfAViewCommandComesFromTheView compares with
  // it word for word, so the two change together.
  std::string GetCommandHelp(int) override { return "Toggles design description and title on/off"; }
  void FitAndShow() override {}
};

class MainFrameTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the temporary folder is in place when
  // the preferences are initialised. The study behind GetDocument() is shared by the whole
  // process, so it is emptied and its tree rebuilt to keep one test's data out of the next.
  MainFrameTest() {
    InitAllPreferences();
    GetDocument().Clear();
    GetDocument().GetNodeTree().Rebuild(GetDocument(), false);
  }
  // Takes the builder factory away for every test, also after a failed ASSERT has left the body
  // early. Some factories capture locals of a test body by reference, and those are gone by now.
  ~MainFrameTest() override {
    SetBuilderHostFactory(nullptr);
    GetDocument().Clear();
  }
  // Builds a frame on the document double. The check is an EXPECT because an ASSERT returns
  // without a value and cannot be used in a function that returns one. The frame refers to the
  // fixture's document, so it has to be destroyed before the fixture, as a local of the test body
  // is.
  std::unique_ptr<CMainFrame> MakeFrame() {
    auto frame = std::make_unique<CMainFrame>(document);
    EXPECT_TRUE(frame->OnCreate(false));
    return frame;
  }
  // The condition is never met, so events are handled until the time limit of 50 runs out. It is
  // for effects that have no condition to wait for; where there is one, PumpUntil with that
  // condition ends sooner and reports a failure.
  void Pump() {
    PumpUntil([] { return false; }, 50);
  }

  // The order of these members matters: document takes a reference to calls when it is built, so
  // calls comes first, and destruction runs the other way round.
  testsupport::TempConfigFolder config{"vq10-main-frame"};
  Calls calls;
  FrameDocument document{calls};
};

}  // namespace

// Work posted by another thread has to be queued and then handled by the thread that pumps events.
// The handler notes the thread it runs on, which is what tells a queued call from a direct one.
TEST_F(MainFrameTest, ADocumentActionPostedFromAThreadRunsOnTheWindowThread) {
  auto frame = MakeFrame();
  std::thread::id ranOn;
  int action = 0;
  std::int64_t argument = 0;
  frame->documentActionHandler = [&](int a, std::int64_t arg) {
    ranOn = std::this_thread::get_id();
    action = a;
    argument = arg;
    // This handler still passes the action on to the study, so the study sees it as well.
    GetDocument().HandleAction(a, arg);
  };
  std::thread worker([] { PostDocumentAction(kActionDesignEdited, 0); });
  // Joining before pumping means that the post is complete and the worker is gone. Had the handler
  // run directly on the worker, ranOn would hold the worker's id and the comparison below would
  // fail.
  worker.join();
  // A non-zero action is the sign that the handler ran. This works because both codes used here,
  // 23 and 5, differ from 0, and action is set back to 0 before the second post.
  ASSERT_TRUE(PumpUntil([&] { return action != 0; }));
  EXPECT_EQ(action, 23);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // A default thread id belongs to no thread, so this shows that the handler really filled ranOn.
  EXPECT_NE(ranOn, std::thread::id());
  // The pair packs b high and a low: (7 << 32) | 3 = 30064771075.
  action = 0;
  std::thread pair([] { PostDocumentActionPair(5, 3, 7); });
  pair.join();
  ASSERT_TRUE(PumpUntil([&] { return action != 0; }));
  // 7 * 4294967296 is 30064771072, and the low half adds 3. The second argument of the call is
  // thus the low half and the third the high half.
  EXPECT_EQ(argument, 30064771075LL);
}

// Replacing the view while a replacement is under way must not nest. The second request waits in
// the event queue until the first has finished, and then runs through the same four steps.
TEST_F(MainFrameTest, AReplacementAskedForDuringOneFollowsIt) {
  auto frame = MakeFrame();
  calls.log.clear();
  // Asks for a replacement from inside SetCurrentView, the point where the first one is halfway
  // through.
  calls.onSetCurrentView = [] { ReplaceCurrentView(nullptr); };
  ReplaceCurrentView(nullptr);
  // The nested request has not run inside the first one.
  const std::vector<std::string> first{"set current null", "set current done", "select row 0", "tree row 0"};
  // Had the second request run inside the first, "set current null" would stand twice before the
  // first "set current done".
  EXPECT_EQ(calls.log, first);
  Pump();
  // After the pump the log holds the four entries twice, one complete run after the other. The
  // hook clears itself, so the second run asks for no third.
  std::vector<std::string> both = first;
  both.insert(both.end(), first.begin(), first.end());
  EXPECT_EQ(calls.log, both);
}

// Covers two guards. The cached view of the kind now shown is not discarded, and the tree's row
// moves only after the document has agreed to leave its view.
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
  // The five kinds go in this fixed order. None of them is the current kind, the root's 0, so none
  // is held back.
  EXPECT_EQ(calls.log,
            (std::vector<std::string>{"discard 15", "discard 16", "discard 20", "discard 21", "discard 27"}));
  calls.log.clear();
  calls.viewMayGo = false;
  // 1 reports that the view stayed and 0 that the change went through. The row is offered to the
  // document first, so a refusal leaves the log without a "tree row" entry.
  EXPECT_EQ(SendDocumentNodeChange(0, -1), 1);
  EXPECT_EQ(calls.log, std::vector<std::string>{"select row 0"});  // no tree row
  calls.viewMayGo = true;
  EXPECT_EQ(SendDocumentNodeChange(0, -1), 0);
}

TEST_F(MainFrameTest, AResponseWithoutARowHasRowMinusOne) {
  auto frame = MakeFrame();
  // The constructor has cleared the study, so the tree has no row for response 4. The -1 cannot be
  // taken for a real row, since rows start at 0.
  EXPECT_EQ(FindResponseRow(4), -1);
}

// With no builder factory registered, both commands end in one message box and leave the study as
// it was. The facts noted beforehand are compared after each command, so a command that cleared
// the design before finding out would be caught.
TEST_F(MainFrameTest, WithoutTheBuildWindowTheBuildCommandsChangeNothing) {
  auto frame = MakeFrame();
  OoDesign& design = GetDocument().GetDesign();
  testsupport::MakeBuiltSmallStudy(design);
  GetDocument().RebuildAnalyses(true, false);
  // Gives the design a run count of its own to compare with later. A command that emptied or
  // rebuilt the design would not leave 12 behind.
  design.SetRunCount(12);
  ASSERT_EQ(GetDocument().GetAnalysisCount(), 1);
  ASSERT_NE(design.dictionary, nullptr);
  const std::size_t keys = design.dictionary->GetKeys().size();
  // An empty dictionary would stay equal to itself whatever the commands did, so the comparison
  // needs keys to start with.
  ASSERT_GT(keys, 0u);
  const int missing = design.dictionary->CountMissingKeys();
  const int designType = design.dictionary->GetDesignType();
  for (int command : {kCmdOpenBuildAsking, kCmdOpenBuildKeeping}) {
    // A new recorder for each command, so that each has to show exactly one box of its own.
    testsupport::MessageBoxRecorder boxes;
    frame->OnCommand(command);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], kNoDesignBuildWindowText);
    EXPECT_EQ(design.GetRunCount(), 12);
    EXPECT_EQ(GetDocument().GetAnalysisCount(), 1);
    EXPECT_EQ(design.dictionary->GetKeys().size(), keys);
    EXPECT_EQ(design.dictionary->CountMissingKeys(), missing);
    EXPECT_EQ(design.dictionary->GetDesignType(), designType);
    EXPECT_FALSE(frame->IsBuilding());
  }
}

// kCmdOpenBuildAsking asks when the design has runs, kCmdOpenBuildKeeping does not ask even then,
// and without runs neither puts the question. The factory supplies a builder so that the frame
// really enters its building state.
TEST_F(MainFrameTest, TheBuildWindowAsksAboutThePreviousDesignOnlyWhenThereIsOne) {
  SetBuilderHostFactory([](const OoDesignBuildRequest&) { return std::make_unique<TestBuildWindow>(); });
  auto frame = MakeFrame();
  OoDesign& design = GetDocument().GetDesign();
  // A run count above 0 is enough to count as a previous design here; no factors or responses are
  // set up.
  design.SetRunCount(12);
  {
    testsupport::MessageBoxRecorder boxes(0);  // No
    frame->OnCommand(kCmdOpenBuildAsking);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Use previous design info?");
    // The plain Yes/No box of the program, no catalogue warning.
    EXPECT_EQ(boxes.boxes[0].caption, "Tessaryn");
    EXPECT_TRUE(boxes.boxes[0].plainQuestion);
    EXPECT_FALSE(boxes.boxes[0].showCheckBox);
    // Kind 2 goes with the two-button Yes/No box. The save question with Cancel, checked in
    // another test, has kind 3.
    EXPECT_EQ(boxes.boxes[0].buttonKind, 2);
    EXPECT_TRUE(frame->IsBuilding());
    EXPECT_EQ(GetDocument().GetDesignTypeDescriptor().filledFromDesign, 0);  // built from scratch
  }
  // While building the status text of 1000 is the builder's.
  frame->OnCommand(kCmdCloseBuild);
  // Leaving the builder brings back the frame's idle text, so none of the builder's help remains
  // in the status bar.
  EXPECT_EQ(frame->GetWindow().GetStatusText(), "For Help, press F1");
  EXPECT_FALSE(frame->IsBuilding());
  {
    testsupport::MessageBoxRecorder boxes;
    frame->OnCommand(kCmdOpenBuildKeeping);  // never asks
    EXPECT_TRUE(boxes.Texts().empty());
    frame->OnCommand(kCmdCloseBuild);
    // Clearing the study takes its runs away, and with them the reason for the question. The
    // asking command then opens the builder at once.
    GetDocument().Clear();
    frame->OnCommand(kCmdOpenBuildAsking);  // no runs: no question
    EXPECT_TRUE(boxes.Texts().empty());
    frame->OnCommand(kCmdCloseBuild);
  }
}

// Opening the builder moves a waiting wizard result into the design's dictionary. Counts that the
// result gives and that the design type has a key for are stored, and the others stay out of the
// dictionary, so a lookup by name fails instead of returning a made-up number.
TEST_F(MainFrameTest, AWizardResultStoresOnlyTheCountsItGives) {
  SetBuilderHostFactory([](const OoDesignBuildRequest&) { return std::make_unique<TestBuildWindow>(); });
  auto frame = MakeFrame();
  struct Case {
    int designType;
    // -1 means that the wizard gave no type, and CCD_Type is then expected to be absent.
    int ccdType;
    int centerPoints;
    bool centerPointsKept;  // the design's key table has the key
  };
  // A central composite design (7) keeps its centre points per block under
  // keys of its own, so the dictionary has no CenterPointCount for it; a
  // Box-Behnken design (8) has one.
  const Case cases[] = {{7, 1, 6, false}, {8, -1, 6, true}};
  // The two cases mirror each other. {7, 1, 6, false} stores CCD_Type as 1 and no
  // CenterPointCount, though the result gives 6. {8, -1, 6, true} stores CenterPointCount as 6 and
  // no CCD_Type.
  for (const Case& c : cases) {
    auto result = std::make_shared<OoDesignWizardResult>();
    result->studyType = 3;  // response surface
    result->designType = c.designType;
    result->ccdType = c.ccdType;
    result->centerPointCount = c.centerPoints;
    // The result waits in the study until the build command picks it up, so it has to be set
    // before the command is sent.
    GetDocument().SetWizardResult(result);
    frame->OnCommand(kCmdOpenBuildAsking);
    OoDesignDictionary& dictionary = *GetDocument().GetDesign().dictionary;
    OoValue value;
    ASSERT_TRUE(dictionary.GetValueByName("BlockCount", value, -1)) << c.designType;
    // The test leaves the block count of the result alone, and the design is still expected to
    // have one block.
    EXPECT_EQ(value.ToInt(), 1);
    // The lookup's own answer is compared with whether a type was given. The value is looked at
    // only where the key exists, since a failed lookup leaves nothing to check in it.
    EXPECT_EQ(dictionary.GetValueByName("CCD_Type", value, -1), c.ccdType != -1);
    if (c.ccdType != -1) {
      EXPECT_EQ(value.ToInt(), c.ccdType);
    }
    ASSERT_EQ(dictionary.GetValueByName("CenterPointCount", value, -1), c.centerPointsKept) << c.designType;
    if (c.centerPointsKept) {
      EXPECT_EQ(value.ToInt(), 6);
    }
    // Neither value is set on the result, so neither key may appear.
    EXPECT_FALSE(dictionary.GetValueByName("ReplicateCount", value, -1));
    EXPECT_FALSE(dictionary.GetValueByName("CCD_Fraction", value, -1));
    // The result is used up by opening the builder. Left in place, it would be applied again the
    // next time the builder opens.
    EXPECT_EQ(GetDocument().GetWizardResult(), nullptr);
    EXPECT_EQ(GetDocument().GetDesignTypeDescriptor().designType, c.designType);
    frame->OnCommand(kCmdCloseBuild);
  }
}

// Follows the wizard's answers the whole way: the choices become a result, the result goes to the
// study, and opening the builder spreads it over the build request, the type descriptor, the
// dictionary and the stored answer path.
TEST_F(MainFrameTest, TheWizardsGoalDesignPresetsTheBuildWindow) {
  std::vector<std::shared_ptr<OoDesignWizardResult>> handed;
  // The factory keeps the shared pointer of each request, so the result stays alive for the
  // comparison after the frame has dropped its own.
  SetBuilderHostFactory([&handed](const OoDesignBuildRequest& request) {
    handed.push_back(request.wizardResult);
    return std::make_unique<TestBuildWindow>();
  });
  auto frame = MakeFrame();
  // Optimization, Factorial / RSM, no HTC, all numeric, 5 factors, 30 runs.
  auto choices = std::make_shared<DesignChoices>();
  choices->nature = 1;
  choices->purpose = 2;
  choices->hardToChange = 1;
  choices->factorTypes = 0;
  choices->selectedOption = LookupOptimizationDesign(5, 30);
  choices->answerPath = {"Optimization", "Factorial / RSM", "No HTC", "All Numeric", "5 factors, 30 runs, goal design"};
  auto result = std::make_shared<OoDesignWizardResult>();
  // Fills result from the choices. It has to run before the result is handed to the study, because
  // the build command reads it from there.
  BuildWizardResults(choices, result);
  GetDocument().SetWizardResult(result);
  frame->OnCommand(kCmdOpenBuildAsking);
  ASSERT_EQ(handed.size(), 1u);
  // Equal shared pointers mean the same object, so the builder gets the wizard's own result and
  // not a copy.
  EXPECT_EQ(handed[0], result);
  const OoDesignTypeDescriptor& descriptor = GetDocument().GetDesignTypeDescriptor();
  EXPECT_EQ(descriptor.studyType, 3);
  EXPECT_EQ(descriptor.designType, 10);
  EXPECT_EQ(descriptor.numericCount, 5);
  // 30 runs was the goal put to the lookup. The design found for it has 28, and that is the number
  // that reaches the descriptor.
  EXPECT_EQ(descriptor.runCount, 28);
  OoDesignDictionary& dictionary = *GetDocument().GetDesign().dictionary;
  // These come from the design found by the lookup; the test sets none of them itself.
  const std::pair<const char*, int> expected[] = {{"ReplicateCount", 4}, {"OptLOFCount", 3}, {"BlockCount", 1}};
  for (const auto& [key, value] : expected) {
    OoValue stored;
    ASSERT_TRUE(dictionary.GetValueByName(key, stored, -1)) << key;
    EXPECT_EQ(stored.ToInt(), value) << key;
  }
  // The answers are joined by a greater-than sign with two spaces on each side, in the order in
  // which they were given.
  EXPECT_EQ(GetDocument().GetDesign().wizardAnswerPath,
            "Optimization  >  Factorial / RSM  >  No HTC  >  All Numeric  >  5 factors, 30 runs, goal design");
  frame->OnCommand(kCmdCloseBuild);
}

// Close Design first lets the document ask about saving. A Cancel ends it there with the runs and
// the path untouched; after any other answer the study is emptied and the path reset is the
// document's last call.
TEST_F(MainFrameTest, CloseDesignEmptiesTheStudyUnlessCancelled) {
  auto frame = MakeFrame();
  GetDocument().GetDesign().SetRunCount(5);
  document.path = "/tmp/study.vqpx";
  calls.saveAnswer = false;  // Cancel
  frame->OnCommand(kCmdCloseDesign);
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 5);
  EXPECT_EQ(document.path, "/tmp/study.vqpx");
  calls.saveAnswer = true;  // No: nothing saved, the study goes
  calls.log.clear();
  frame->OnCommand(kCmdCloseDesign);
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 0);
  // No file is open: the document forgets its path (and its title says so).
  EXPECT_EQ(calls.log.back(), "reset path");
  // The emptied study has its root row selected again, so no row of the old tree stays current.
  EXPECT_EQ(GetDocument().GetNodeTree().GetCurrentRow(), 0);
}

// Goes through the tutorial commands: when they are enabled, which file a choice in the dialog
// leads to, and what the online command does without an address or when the opener fails.
TEST_F(MainFrameTest, TutorialCommands) {
  auto frame = MakeFrame();
  OoCustDataPrefs& prefs = GetCustDataPrefs();
  // With no folder set the commands use the tutorials that come with the
  // program, beside its help book: on a fresh install they are there.
  const ScopedResourceFolder resources(VQ10_TEST_DATA "/../../../../resources");
  prefs.SetValue(OoCustDataPrefs::kTutorialPath, OoValue(std::string()));
  for (int command : {kCmdLoadTutorialData, kCmdOpenTutorialPdf, kCmdShowTutorialFolder})
    EXPECT_TRUE(frame->IsFrameCommandEnabled(command)) << command;
  EXPECT_TRUE(frame->IsFrameCommandEnabled(kCmdFindTutorialsOnline));
  // A folder that is not there leaves them off.
  prefs.SetValue(OoCustDataPrefs::kTutorialPath, OoValue((config.Root() / "no such folder").string()));
  for (int command : {kCmdLoadTutorialData, kCmdOpenTutorialPdf, kCmdShowTutorialFolder})
    EXPECT_FALSE(frame->IsFrameCommandEnabled(command)) << command;

  const std::string folder = config.Root().string();
  prefs.SetValue(OoCustDataPrefs::kTutorialPath, OoValue(folder));
  EXPECT_TRUE(frame->IsFrameCommandEnabled(kCmdLoadTutorialData));
  OoFileDialogRequest seen;
  // Stands in for the file dialog, which would otherwise wait for a user. It keeps the request for
  // the checks below and answers with a file in a quite different folder.
  SetFileDialogRunner([&seen](const OoFileDialogRequest& request) {
    seen = request;
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = "/elsewhere/Tutorial One.vqpx";
    return answer;
  });
  std::string opened;
  // Replaces the frame's way of opening a document, so the path is recorded and no file has to
  // exist.
  frame->openDocument = [&opened](const std::string& path) {
    opened = path;
    return true;
  };
  frame->OnCommand(kCmdLoadTutorialData);
  // The runner is set for the whole process and refers to the local variable seen, so it is taken
  // out once it has served.
  SetFileDialogRunner(nullptr);
  ASSERT_EQ(seen.filters.size(), 1u);
  EXPECT_EQ(seen.filters[0].text,
            "Tutorial data (*.vqpx;*.vqp;*.vq8;*.vq7;*.vq6;*.vq5;*.kczx;*.kcz;*.kc8;*.kc7;*.kc6;*.kc5)");
  EXPECT_EQ(seen.filters[0].pattern, "*.vqpx;*.vqp;*.vq8;*.vq7;*.vq6;*.vq5;*.kczx;*.kcz;*.kc8;*.kc7;*.kc6;*.kc5");
  EXPECT_EQ(seen.initialFolder, folder);
  // Only the file name is taken from the dialog's answer and the folder comes from the preference:
  // "/elsewhere/Tutorial One.vqpx" opens "Tutorial One.vqpx" in the tutorial folder.
  EXPECT_EQ(opened, (std::filesystem::path(folder) / "Tutorial One.vqpx").string());

  testsupport::MessageBoxRecorder boxes;
  // Without an address nothing opens and the box says so.
  prefs.SetValue(OoCustDataPrefs::kTutorialUrl, OoValue(std::string()));
  std::vector<std::string> addresses;
  // This opener has to stay uncalled while there is no address. An empty list of addresses proves
  // it, so its return value plays no part.
  SetHyperlinkOpener([&addresses](const std::string& address) {
    addresses.push_back(address);
    return 42;
  });
  frame->OnCommand(kCmdFindTutorialsOnline);
  EXPECT_TRUE(addresses.empty());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kNoTutorialAddressText});
  // Drops the box shown for the empty address, so the count below belongs to the failed opening
  // alone.
  boxes.Clear();
  prefs.SetValue(OoCustDataPrefs::kTutorialUrl, OoValue(std::string("https://tutorials.invalid/")));
  // An answer of 31 counts as a failure, and the box then shows the text that HyperlinkErrorText
  // makes from that code and the address.
  SetHyperlinkOpener([](const std::string&) { return 31; });
  frame->OnCommand(kCmdFindTutorialsOnline);
  SetHyperlinkOpener(nullptr);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], HyperlinkErrorText(31, "https://tutorials.invalid/"));
}

// Checks the frame as it stands after creation. The seven menu titles are the baseline for the
// tests that add or replace a menu and compare the titles afterwards.
TEST_F(MainFrameTest, TheWindowHasItsMenusBarsAndPanes) {
  auto frame = MakeFrame();
  // The splitter gets its size from the layout, which needs a few events, so the sash is read
  // after the pump.
  Pump();
  OoFrameWindow& window = frame->GetWindow();
  EXPECT_EQ(window.GetMenuTitles(), (std::vector<std::string>{"&File", "&Edit", "&View", "Display &Options",
                                                              "&Design Tools", "&Help", "&Tips"}));
  EXPECT_EQ(window.GetMenuItemText(kCmdCloseDesign), "&Close Design...\tCtrl+W");
  EXPECT_EQ(window.GetMenuItemText(kCmdLoadTutorialData), "&Load tutorial data\tCtrl+F1");
  EXPECT_EQ(window.GetStatusFieldCount(), 4);
  ASSERT_NE(window.GetSplitter(), nullptr);
  // The tolerance of 2 pixels leaves room for the borders of different desktop themes.
  EXPECT_NEAR(window.GetSplitter()->GetWindow()->GetSashPosition(), 150, 2);
  const std::string png = (config.Root() / "main-frame.png").string();
  ASSERT_TRUE(SaveWindowPng(*window.GetWindow(), png));
  EXPECT_GT(std::filesystem::file_size(png), 0u);
}

// The frame carries the program's icon, resource 128, at each size a desktop
// asks for, and the desktop's window has them all. The 32-pixel one is the
// resource's picture: a design point's orange at (7, 24), the tile's blue
// at (16, 3), clear outside the tile's rounded corner.
TEST_F(MainFrameTest, TheFrameShowsTheProgramsIcon) {
  auto frame = MakeFrame();
  Pump();
  auto* top = dynamic_cast<wxTopLevelWindow*>(frame->GetWindow().GetWindow());
  ASSERT_NE(top, nullptr);
  const wxIconBundle& icons = top->GetIcons();
  // A set ignores both the order of the bundle and a size that occurs twice.
  std::set<int> sizes;
  for (std::size_t i = 0; i < icons.GetIconCount(); ++i) {
    const wxIcon icon = icons.GetIconByIndex(i);
    EXPECT_EQ(icon.GetWidth(), icon.GetHeight());
    sizes.insert(icon.GetWidth());
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
  ASSERT_TRUE(top->GetIcon().IsOk());
  // FALLBACK_NONE makes the bundle give nothing when there is no 32-pixel icon. A fallback could
  // return a neighbouring size, and the pixel checks below would then look at the wrong picture.
  const wxImage shown = wxBitmap(icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE)).ConvertToImage();
  ASSERT_TRUE(shown.IsOk());
  ASSERT_EQ(shown.GetSize(), wxSize(32, 32));
  EXPECT_EQ(wxColour(shown.GetRed(7, 24), shown.GetGreen(7, 24), shown.GetBlue(7, 24)), wxColour(245, 166, 35));
  // A comparison of two channels and not an exact colour: the tile only has to be more blue than
  // red at this point.
  EXPECT_GT(shown.GetBlue(16, 3), shown.GetRed(16, 3));
  ASSERT_TRUE(shown.HasAlpha());
  EXPECT_EQ(shown.GetAlpha(16, 3), 255);
  EXPECT_EQ(shown.GetAlpha(0, 0), 0);
  // GTK returns a new list whose icons still belong to the window, so the list is freed below but
  // the icons are not.
  GList* desktopIcons = gtk_window_get_icon_list(GTK_WINDOW(top->GetHandle()));
  // One icon for each of the seven sizes above, so the desktop's window was given all of them and
  // not just a default one.
  EXPECT_EQ(g_list_length(desktopIcons), 7u);
  g_list_free(desktopIcons);
}

TEST_F(MainFrameTest, AFrameClosedWithANormalRectangleReopensOnIt) {
  GetAppPrefs().SetBrowserShowCommand(1);
  // The rectangle is left, top, right, bottom: 740 - 40 makes it 700 wide and 550 - 50 makes it
  // 500 high.
  GetAppPrefs().SetBrowserFrame({40, 50, 740, 550});
  {
    auto frame = MakeFrame();
    Pump();
    // Closing is what stores the placement. The first frame is also destroyed at the end of this
    // block, before the second one reads the preferences.
    frame->GetWindow().Close();
    Pump();
  }
  EXPECT_EQ(GetAppPrefs().GetBrowserShowCommand(), 1);
  // Just the size is compared. A window manager may put the frame somewhere else, so the position
  // is not reliable on every desktop.
  const OoRect stored = GetAppPrefs().GetBrowserFrame();
  EXPECT_EQ(stored.Width(), 700);
  EXPECT_EQ(stored.Height(), 500);
  auto again = MakeFrame();
  Pump();
  const wxRect r = again->GetWindow().GetWindow()->GetRect();
  EXPECT_EQ(r.width, 700);
  EXPECT_EQ(r.height, 500);
}

// With no stored rectangle the frame opens maximized and still needs a normal size to return to.
// The fixed display metrics make that size predictable: the work area is 1280 by 1000, and the
// result is 1024 by 800.
TEST_F(MainFrameTest, RestoringAFirstStartsMaximizedFrameGivesTheDefaultRectangleAndNotLess) {
  // A first start: nothing stored, the frame opens maximized.
  testsupport::ScopedDisplayMetrics display(OoDisplayMetrics{{0, 0, 1280, 1000}, {0, 0, 1280, 1024}, 24});
  GetAppPrefs().SetBrowserShowCommand(kShowMaximized);
  GetAppPrefs().SetBrowserFrame({0, 0, 0, 0});
  auto frame = MakeFrame();
  wxFrame* window = dynamic_cast<wxFrame*>(frame->GetWindow().GetWindow());
  ASSERT_NE(window, nullptr);
  PumpUntil([&] { return window->IsShownOnScreen(); });
  // Without a window manager nothing maximizes and the frame stays normal.
  const bool managed = PumpUntil([&] { return window->IsMaximized(); }, 1000);
  window->Maximize(false);
  // IsMaximized can change before the new size arrives, so the wait also asks for a height above
  // 100. The short pump that follows lets late size events settle.
  PumpUntil([&] { return !window->IsMaximized() && window->GetSize().y > 100; }, 2000);
  PumpUntil([] { return false; }, 200);
  const wxRect r = window->GetRect();
  // 1024 is four fifths of the work area's 1280, and 800 is four fifths of its 1000.
  EXPECT_EQ(r.width, 1024);
  EXPECT_EQ(r.height, 800);
  // Centred in the work area, unless a window manager placed it its own way.
  if (!managed) {
    // Centred means (1280 - 1024) / 2 = 128 across and (1000 - 800) / 2 = 100 down.
    EXPECT_EQ(r.x, 128);
    EXPECT_EQ(r.y, 100);
  }
  const std::string png = (config.Root() / "restored-first-start.png").string();
  // The picture is kept for a person to look at. A picture that cannot be saved does not fail the
  // test.
  if (SaveWindowPng(*window, png)) testsupport::KeepPicture(png);
  // Made as small as it goes, the frame still shows the tree and a view.
  window->SetSize(window->GetPosition().x, window->GetPosition().y, 200, 60);
  PumpUntil([] { return false; }, 200);
  // 200 by 60 was asked for and is below both minimums, so the frame has to stop at its limits.
  EXPECT_GE(window->GetSize().x, kMinimumFrameWidth);
  EXPECT_GE(window->GetSize().y, kMinimumFrameHeight);
}

// A study closed maximized after the frame was last normal at 800 x 600:
// the next start opens maximized and restoring gives that rectangle back.
TEST_F(MainFrameTest, RestoringAMaximizedFrameGivesTheStoredNormalRectangle) {
  // The same display as for the first start, so the difference in the result comes from the stored
  // rectangle alone.
  testsupport::ScopedDisplayMetrics display(OoDisplayMetrics{{0, 0, 1280, 1000}, {0, 0, 1280, 1024}, 24});
  GetAppPrefs().SetBrowserShowCommand(kShowMaximized);
  // 900 - 100 gives a width of 800 and 680 - 80 a height of 600, which differs from the 1024 by
  // 800 of a frame with nothing stored.
  GetAppPrefs().SetBrowserFrame({100, 80, 900, 680});
  auto frame = MakeFrame();
  wxFrame* window = dynamic_cast<wxFrame*>(frame->GetWindow().GetWindow());
  ASSERT_NE(window, nullptr);
  PumpUntil([&] { return window->IsShownOnScreen(); });
  const bool managed = PumpUntil([&] { return window->IsMaximized(); }, 1000);
  window->Maximize(false);
  PumpUntil([&] { return !window->IsMaximized() && window->GetSize().y > 100; }, 2000);
  PumpUntil([] { return false; }, 200);
  const wxRect r = window->GetRect();
  EXPECT_EQ(r.width, 800);
  EXPECT_EQ(r.height, 600);
  if (!managed) {
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 80);
  }
  // Closed normal, the rectangle stored is the one shown.
  frame->GetWindow().Close();
  Pump();
  // The maximized start must not have overwritten the normal size, so closing stores 800 by 600
  // again.
  EXPECT_EQ(GetAppPrefs().GetBrowserFrame().Width(), 800);
  EXPECT_EQ(GetAppPrefs().GetBrowserFrame().Height(), 600);
}

namespace {

// Puts the index it was asked for into its answer, so a test sees both that the view was asked and
// with which id.
class HelpView : public OoView {
 public:
  std::string GetHelpMessage(int index) override { return "help for " + std::to_string(index); }
};

// Sends the frame the event wxWidgets raises when the pointer rests on a menu item.
// ProcessWindowEvent handles it before it returns, so the status text can be read at once without
// pumping.
std::string HighlightText(CMainFrame& frame, int commandId) {
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, ToMenuItemId(commandId));
  frame.GetWindow().GetWindow()->ProcessWindowEvent(highlight);
  return frame.GetWindow().GetStatusText();
}

}  // namespace

// Three sources share the status bar. An id in the view's range is answered by the current view,
// another id by the frame's own string table, and while the builder is open and there is no view
// the builder answers.
TEST_F(MainFrameTest, TheStatusTextOfAViewCommandComesFromTheView) {
  SetBuilderHostFactory([](const OoDesignBuildRequest&) { return std::make_unique<TestBuildWindow>(); });
  auto frame = MakeFrame();
  HelpView view;
  // The frame learns of the view through the document's GetCurrentView, which answers from this
  // field. The view is a local that is destroyed before the frame, so the field must not keep
  // pointing at it for longer than the test needs.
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

// The text travels as a plain address and is read later on the window thread. It therefore has to
// be copied while the post is being made, because the sender may reuse or free its buffer as soon
// as the call returns.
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
    // The address goes in the last parameter as an integer, the form such messages use for
    // pointers.
    PostToMainFrame(0x8105, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
    // Same length, other letters, so the buffer normally stays where it was. Reading through the
    // old address later would then give a row of x and not the original text.
    text.assign(text.size(), 'x');  // the sender's buffer changes at once
  }
  ASSERT_TRUE(PumpUntil([&] { return message != 0; }));
  EXPECT_EQ(message, 0x8105u);
  EXPECT_EQ(seen, "open design.vqpx");
}

// The study is empty, so response 4 has no row. Both kinds of selection have to report false, and
// the recorder must show that nothing was sent to a frame.
TEST_F(MainFrameTest, AResponseWithoutARowPostsNothing) {
  testsupport::MainFrameRecorder recorder;
  EXPECT_FALSE(PostModelSelection(4, 1));
  EXPECT_FALSE(PostModelSelection(4, 2));
  EXPECT_TRUE(recorder.messages.empty());
}

// The tool bar's state is stored when a frame closes and read by the next one. The second half
// adds a menu at a position, removes it and replaces the view's menu, with the titles showing
// where each change lands.
TEST_F(MainFrameTest, TheBarsReopenAsTheyWereShownAndViewMenusComeAndGo) {
  {
    auto frame = MakeFrame();
    EXPECT_TRUE(frame->GetWindow().IsToolBarShown());
    frame->OnCommand(kCmdViewToolBar);
    EXPECT_FALSE(frame->GetWindow().IsToolBarShown());
    // Stores the hidden tool bar. The block ends before the second frame is made, so two frames do
    // not exist at the same time.
    frame->GetWindow().Close();
    Pump();
  }
  auto frame = MakeFrame();
  EXPECT_FALSE(frame->GetWindow().IsToolBarShown());
  EXPECT_TRUE(frame->GetWindow().IsStatusBarShown());
  OoMenu second;
  second.AddCommand(1000, "Second");
  // Positions count from 0: File, Edit and View are 0 to 2, so 3 puts the new menu right after
  // View and moves the others along.
  SetMenuPopup(second, 3, "&Graph", true);
  EXPECT_EQ(frame->GetWindow().GetMenuTitles(),
            (std::vector<std::string>{"&File", "&Edit", "&View", "&Graph", "Display &Options", "&Design Tools", "&Help",
                                      "&Tips"}));
  // Removed by the same position it was given. The replacement below then starts from the usual
  // seven menus.
  RemoveMenuPopup(3);
  OoMenu view;
  view.AddCommand(1000, "Layout");
  ReplaceViewMenu(view);
  // Still seven titles: the view's menu takes the place of the one that was there and is not added
  // next to it.
  EXPECT_EQ(frame->GetWindow().GetMenuTitles().size(), 7u);
  EXPECT_EQ(frame->GetWindow().GetMenuItemText(1000), "Layout");
}

namespace {

// Stands in for the help window and writes down what it was asked to show, with the kind of
// request in front of the topic. Every request reports success, so the caller has no error to deal
// with.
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
  // No error: code 0 and an empty description.
  bool GetLastError(int& code, std::string& description) override {
    code = 0;
    description.clear();
    return true;
  }
  std::vector<std::string> shown;
};

}  // namespace

// Open tutorial shows the page of the tutorial chosen by its design file in
// the help window.
TEST_F(MainFrameTest, OpenTutorialShowsTheChosenTutorialsPage) {
  auto frame = MakeFrame();
  const ScopedResourceFolder resources(VQ10_TEST_DATA "/../../../../resources");
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kTutorialPath, OoValue(std::string()));
  RecordingHelpViewer viewer;
  // SetHelpViewer returns the viewer it replaces. The new one is a local of this test, so the old
  // one has to be put back before the test ends.
  OoHelpViewer* previous = SetHelpViewer(&viewer);
  // The folder in the answer does not exist here. The name "surface" is enough to find the topic,
  // so no design file is opened or read.
  SetFileDialogRunner([](const OoFileDialogRequest&) {
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = "/elsewhere/surface.vqpx";
    return answer;
  });
  frame->OnCommand(kCmdOpenTutorialPdf);
  SetFileDialogRunner(nullptr);
  SetHelpViewer(previous);
  // 2902: the response-surface tutorial's topic.
  EXPECT_EQ(viewer.shown, std::vector<std::string>{"topic 2902"});
  EXPECT_EQ(frame->GetWindow().GetMenuItemText(kCmdOpenTutorialPdf), "&Open tutorial");
}

// With no current view the topic command falls back to the contents page. A topic set as pending
// is shown as a popup when the help request comes.
TEST_F(MainFrameTest, HelpWithoutAViewOpensTheDefaultTopicAndAPendingTopicPopsUp) {
  auto frame = MakeFrame();
  RecordingHelpViewer viewer;
  OoHelpViewer* previous = SetHelpViewer(&viewer);
  frame->OnCommand(kCmdTopicHelp);
  EXPECT_EQ(viewer.shown, std::vector<std::string>{"contents"});
  SetPendingHelpTopic(4711);
  frame->OnCommand(kCmdHelpRequest);
  // The pending topic outlives the frame, so it is set back to -1, which means none, before
  // another test can ask for help.
  SetPendingHelpTopic(-1);
  SetHelpViewer(previous);
  ASSERT_EQ(viewer.shown.size(), 2u);
  EXPECT_EQ(viewer.shown[1], "popup 4711");
}

// Starts the application the way the program does, with the program's document template. The frame
// and document are the application's own, so the fixture's document double takes no part.
TEST_F(MainFrameTest, TheProgramTemplateOpensTheMainFrame) {
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  ASSERT_TRUE(program.IsComplete());
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  // The first entry is the program's name, as in main, and the option keeps the splash window
  // away.
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  // Collects message boxes in place of showing them, so a question during the start cannot stop
  // the test.
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  ASSERT_NE(GetMainFrame(), nullptr);
  EXPECT_EQ(GetMainFrame()->GetWindow().GetMenuTitles().size(), 7u);
  EXPECT_TRUE(GetMainFrame()->GetWindow().GetWindow()->IsShown());
  app.ExitInstance();
  // ExitInstance takes the main frame down with it. Code that calls GetMainFrame after the exit
  // has to expect null.
  EXPECT_EQ(GetMainFrame(), nullptr);
}

// The program started without a file: the right pane shows the start page
// of the empty study at once, with the tree's one row for its notes, not
// only after a Close Design.
TEST_F(MainFrameTest, StartingWithoutAFileShowsTheStartPage) {
  // The registry of view creators is shared by the process. The creator that was there before is
  // kept and put back at the end, so later tests find the notes row as it was.
  const OoViewCreator notesBefore = RegisterViewCreator(kNodeNotes, CreateRootView);
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  CMainFrame* frame = GetMainFrame();
  ASSERT_NE(frame, nullptr);
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  wxWindow* top = frame->GetWindow().GetWindow();
  // Looks the view up anew on each call, because it appears while events are being handled. It
  // gives null both when there is no view yet and when the view's window is of another type.
  const auto startPage = [&] {
    OoView* view = pane->GetCurrentView();
    return view != nullptr ? dynamic_cast<OoStartWindow*>(view->GetWindow()) : nullptr;
  };
  // Waits for both conditions: a start page that exists inside a frame not yet on screen would not
  // be visible to the user.
  EXPECT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && startPage() != nullptr; }));
  OoStartWindow* start = startPage();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->GetPeer()->IsShownOnScreen());
  // It fills the right pane.
  EXPECT_GT(start->GetPeer()->GetClientSize().GetWidth(), 300);
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);
  // An empty study has the root row and nothing below it.
  ASSERT_EQ(tree->GetNodes().size(), 1u);
  EXPECT_EQ(tree->GetNodes()[0].text, "Notes for Untitled");
  // Starting without a file must not bring up a question or a warning.
  EXPECT_TRUE(boxes.Texts().empty());
  app.ExitInstance();
  RegisterViewCreator(kNodeNotes, notesBefore);
}

namespace {

// The labels of the File menu's items between the last two separators (the
// recent files), as the menu bar shows them.
std::vector<std::string> RecentFileItems(wxFrame& frame, std::vector<int>* ids = nullptr) {
  std::vector<std::string> labels;
  wxMenu* file = frame.GetMenuBar() != nullptr ? frame.GetMenuBar()->GetMenu(0) : nullptr;
  // Each case that has no recent files section, such as a missing menu bar or fewer than two
  // separators, gives an empty list, so callers can compare it without a separate check.
  if (file == nullptr) return labels;
  const wxMenuItemList& items = file->GetMenuItems();
  std::vector<wxMenuItem*> all(items.begin(), items.end());
  std::vector<std::size_t> separators;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->IsSeparator()) separators.push_back(i);
  if (separators.size() < 2) return labels;
  // Starts just after the last but one separator and stops before the last. With separators at 5
  // and 9 it takes the items 6, 7 and 8.
  for (std::size_t i = separators[separators.size() - 2] + 1; i < separators.back(); ++i) {
    labels.push_back(all[i]->GetItemLabel().utf8_string());
    // Filled in step with the labels, so ids[1] belongs to the second label.
    if (ids != nullptr) ids->push_back(all[i]->GetId());
  }
  return labels;
}

}  // namespace

TEST_F(MainFrameTest, TheFileMenuListsTheRecentFilesUpToTheirCount) {
  // Four files opened before; the list keeps three.
  GetAppPrefs().SetMaxMRUCount(3);
  {
    // A list with room for four writes its names before the application starts. Each Add puts its
    // file in front, so the stored order is d, c, b, a, and a limit of three leaves out a.
    OoRecentFileList before(4);
    for (const char* name : {"a.vqpx", "b.vqpx", "c.vqpx", "d.vqpx"}) before.Add((config.Root() / name).string());
    ASSERT_TRUE(before.WriteList());
  }
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  auto* top = dynamic_cast<wxFrame*>(GetMainFrame()->GetWindow().GetWindow());
  ASSERT_NE(top, nullptr);
  Pump();
  std::vector<int> ids;
  EXPECT_EQ(RecentFileItems(*top, &ids), (std::vector<std::string>{"&1 d.vqpx", "&2 c.vqpx", "&3 b.vqpx"}));
  // The second, gone from the disk, is chosen: it leaves the list and the menu.
  ASSERT_EQ(ids.size(), 3u);
  // Picks the second entry, c.vqpx, by its menu id. The event is posted, so it runs from the event
  // loop as a user's click does.
  wxCommandEvent click(wxEVT_MENU, ids[1]);
  click.SetEventObject(top);
  wxPostEvent(top, click);
  ASSERT_TRUE(PumpUntil([&] { return RecentFileItems(*top).size() == 2; }));
  // One message about the file that could not be opened, and no second one.
  EXPECT_EQ(boxes.Texts().size(), 1u);
  // The remaining entries are numbered again: b moves from 3 to 2. The file a does not come back
  // to fill the gap, because the list was already cut to three.
  EXPECT_EQ(RecentFileItems(*top), (std::vector<std::string>{"&1 d.vqpx", "&2 b.vqpx"}));
  app.ExitInstance();
}

// File > Exit on a modified study has to ask before anything closes, and a Cancel has to leave the
// frame in place.
TEST_F(MainFrameTest, TheSaveQuestionIsThePlainYesNoCancelBoxOfTheProgram) {
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  // Cancel: the program stays.
  testsupport::MessageBoxRecorder boxes(-1);
  ASSERT_TRUE(app.InitInstance(info, program));
  auto* top = dynamic_cast<wxFrame*>(GetMainFrame()->GetWindow().GetWindow());
  ASSERT_NE(top, nullptr);
  app.GetDocument()->SetModified(true);
  // File > Exit.
  wxMenu* file = top->GetMenuBar()->GetMenu(0);
  // Searched by its label, so the test does not depend on the number of the command. wxNOT_FOUND
  // means that the label has changed.
  const int exitItem = file->FindItem("E&xit");
  ASSERT_NE(exitItem, wxNOT_FOUND);
  wxCommandEvent click(wxEVT_MENU, exitItem);
  click.SetEventObject(top);
  wxPostEvent(top, click);
  ASSERT_TRUE(PumpUntil([&] { return !boxes.boxes.empty(); }));
  const OoMessageBoxRequest& asked = boxes.boxes.front();
  EXPECT_EQ(asked.text, "Save changes to Untitled?");
  EXPECT_EQ(asked.caption, "Tessaryn");
  EXPECT_TRUE(asked.plainQuestion);
  EXPECT_FALSE(asked.showCheckBox);
  // Kind 3 goes with the three buttons Yes, No and Cancel.
  EXPECT_EQ(asked.buttonKind, 3);
  // Gives an exit that ignored the Cancel time to take the frame down, so the check below would
  // notice it.
  PumpUntil([] { return false; }, 100);
  EXPECT_NE(GetMainFrame(), nullptr);
  // With the flag cleared there is nothing left to ask about when the application ends.
  app.GetDocument()->SetModified(false);
  app.ExitInstance();
}

// Opening the builder for a new design and cancelling it goes through the real document and tree.
// Both have to show "Untitled" afterwards, so neither may keep a name that the other has dropped.
TEST_F(MainFrameTest, ACancelledNewDesignLeavesTheSameNameInTheTitleAndTheTree) {
  SetBuilderHostFactory([](const OoDesignBuildRequest&) { return std::make_unique<TestBuildWindow>(); });
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  CMainFrame* frame = GetMainFrame();
  auto* top = dynamic_cast<wxFrame*>(frame->GetWindow().GetWindow());
  ASSERT_NE(top, nullptr);
  // File > New Design, then the build window's Cancel.
  const int newDesign = top->GetMenuBar()->GetMenu(0)->FindItem("&New Design...");
  ASSERT_NE(newDesign, wxNOT_FOUND);
  wxCommandEvent click(wxEVT_MENU, newDesign);
  click.SetEventObject(top);
  wxPostEvent(top, click);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsBuilding(); }));
  // TestBuildWindow has no Cancel button, so the command that closes the builder is posted in its
  // place.
  PostMainFrameCommand(kCmdCloseBuild);
  ASSERT_TRUE(PumpUntil([&] { return !frame->IsBuilding(); }));
  Pump();
  const std::string title = top->GetTitle().utf8_string();
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_FALSE(tree->GetNodes().empty());
  EXPECT_EQ(tree->GetNodes()[0].text, "Notes for Untitled");
  EXPECT_TRUE(title.starts_with("Untitled - ")) << title;
  app.ExitInstance();
}

// Dialogs and views reach the frame through the shell services. The services have to name the same
// window, remove a view's menu and run the frame's keys, Ctrl+W included.
TEST_F(MainFrameTest, TheShellServicesHandTheFrameItsKeysAndItsViewMenus) {
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  CMainFrame* frame = GetMainFrame();
  ASSERT_NE(frame, nullptr);
  OoShellServices* services = GetShellServices();
  ASSERT_NE(services, nullptr);
  ASSERT_NE(services->GetMainFrame(), nullptr);
  // Compares the underlying wxWidgets window, since the two sides wrap it in different types.
  EXPECT_EQ(services->GetMainFrame()->GetPeer(), frame->GetWindow().GetWindow());

  // A view's second menu goes wherever it sits now.
  OoMenu extra;
  extra.AddCommand(1000, "Second");
  SetMenuPopup(extra, 3, "&Graph", true);
  ASSERT_EQ(frame->GetWindow().GetMenuTitles().size(), 8u);
  // The menu is named by its address and not by a position. The caller therefore has to pass the
  // same OoMenu object that it gave to SetMenuPopup, and that object has to live until then.
  services->RemoveViewMenu(&extra);
  EXPECT_EQ(frame->GetWindow().GetMenuTitles(), (std::vector<std::string>{"&File", "&Edit", "&View", "Display &Options",
                                                                          "&Design Tools", "&Help", "&Tips"}));
  services->RemoveViewMenu(&extra);  // no longer there: nothing goes
  EXPECT_EQ(frame->GetWindow().GetMenuTitles().size(), 7u);

  // The accelerator table has the 28 keys of resource 128 (the number pad's
  // minus and plus are the same entries).
  EXPECT_EQ(GetMainFrameAccelerators().size(), 28u);
  // A dialog's Ctrl+W closes the design through the frame; the recent files
  // keep what they had.
  app.GetRecentFileList().Add("/tmp/earlier.vqpx");
  const std::vector<std::string> recent = app.GetRecentFileList().GetLeadingEntries();
  frame->GetShellDocument().SetPathName("/tmp/study.vqpx");
  OoKeyEvent closeKey;
  closeKey.key = 'W';
  closeKey.control = true;
  // True says that the key has been used up, so the dialog that passed it on does nothing more
  // with it.
  EXPECT_TRUE(services->TranslateAccelerator(closeKey));
  // No file is open any more: the study has no path.
  EXPECT_EQ(frame->GetShellDocument().GetPathName(), "");
  EXPECT_EQ(app.GetRecentFileList().GetLeadingEntries(), recent);
  OoKeyEvent other;
  // Ctrl+Q is not in the table, so the key is left to the caller.
  other.key = 'Q';
  other.control = true;
  EXPECT_FALSE(services->TranslateAccelerator(other));
  app.ExitInstance();
  // The table belongs to the running application. After the exit it is empty, and a lookup in it
  // finds no command.
  EXPECT_EQ(GetMainFrameAccelerators().size(), 0u);
}

// A key finds its command when the key code and both modifiers match. F5 shows it: kKeyF1 + 4 with
// Ctrl and Shift is 32806, and the same key alone is nothing.
TEST_F(MainFrameTest, KeysFindTheirCommandsInTheTable) {
  auto frame = MakeFrame();
  struct Case {
    int key;
    bool control;
    bool shift;
    // 0 means that the key has no command.
    int command;
  };
  // Resource 128's table; F-keys are kKeyF1 + n - 1, minus and plus on the
  // main keys (0xBD, 0xBB) and the number pad (0x6D, 0x6B).
  const Case cases[] = {
      {'O', true, false, 57601},        {'Z', true, false, 57643},        {kKeyDelete, false, true, 57635},
      {kKeyInsert, true, false, 57634}, {kKeyInsert, false, true, 57637}, {kKeyF1, false, false, 57670},
      {kKeyF1, false, true, 32801},     {kKeyF1, true, false, 32840},     {kKeyF1 + 4, true, true, 32806},
      {kKeyF1 + 5, false, true, 57681}, {kKeyF1 + 7, true, false, 7001},  {0xBD, true, false, 32810},
      {0x6D, true, false, 32810},       {0x6B, true, false, 32809},       {kKeyTab, true, false, 7020},
      {'O', false, false, 0},           {kKeyBack, false, false, 0},      {kKeyF1 + 4, false, false, 0},
  };
  for (const Case& c : cases) {
    OoKeyEvent key;
    key.key = c.key;
    key.control = c.control;
    key.shift = c.shift;
    EXPECT_EQ(FindAcceleratorCommand(GetMainFrameAccelerators(), key), c.command) << c.key;
  }
  OoKeyEvent released;
  released.key = 'O';
  released.control = true;
  // The same Ctrl+O as in the first case, but released. Were releases to count, each shortcut
  // would run its command twice.
  released.kind = OoKeyEvent::kKeyUp;
  EXPECT_EQ(FindAcceleratorCommand(GetMainFrameAccelerators(), released), 0);
}

// These three calls behave differently with and without a frame. Without one the study is written
// directly and there is no cached view; with one, each call is passed on to the frame's document.
TEST_F(MainFrameTest, SavingCachedViewsAndTheMainViewGoThroughTheDocument) {
  {
    // Without a frame the study is saved at once.
    const std::string path = (config.Root() / "no-frame.vqpx").string();
    testsupport::MakeSmallStudy(GetDocument().GetDesign());
    EXPECT_TRUE(SaveDocumentTo(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    // With no frame there is no one to ask, so the answer is null, and ActivateMainView below has
    // to return without doing anything.
    EXPECT_EQ(GetCachedView(10000), nullptr);
    ActivateMainView();
  }
  auto frame = MakeFrame();
  calls.log.clear();
  // A relative name is made a full path against the current folder before the document sees it, so
  // the expected entry is built from that folder.
  const std::filesystem::path cwd = std::filesystem::current_path();
  EXPECT_TRUE(SaveDocumentTo("study.vqpx"));
  calls.saveResult = false;
  // The ".." is resolved first, which gives /tmp/other.vqpx. The false comes from the document's
  // own answer and is handed back to the caller.
  EXPECT_FALSE(SaveDocumentTo("/tmp/../tmp/other.vqpx"));
  // A full path longer than 260 characters cannot be made: nothing is saved.
  EXPECT_FALSE(SaveDocumentTo("/tmp/" + std::string(256, 'a') + ".vqpx"));
  // Just two entries for three calls. The third path has 5 + 256 + 5 = 266 characters, so it was
  // turned down before it reached DoSave.
  EXPECT_EQ(calls.log, (std::vector<std::string>{"save " + (cwd / "study.vqpx").string() + " replacing",
                                                 "save /tmp/other.vqpx replacing"}));
  calls.log.clear();
  HelpView design;
  // The code asked for is 10000 times the node's kind, less 1. The Summary's code follows the same
  // rule and finds nothing, since the double answers for the Design's code alone.
  calls.cachedCode = 10000 * kNodeDesign - 1;
  calls.cached = &design;
  EXPECT_EQ(GetCachedView(10000 * kNodeDesign - 1), &design);
  EXPECT_EQ(GetCachedView(10000 * kNodeSummary - 1), nullptr);
  ActivateMainView();
  EXPECT_EQ(calls.log, std::vector<std::string>{"activate view"});
}

// Uses a real CVQXDoc instead of the double and follows one study from untitled to named to
// copied. The number of dialog requests in seen tells at each step whether a name was asked for.
TEST_F(MainFrameTest, AnUntitledStudyIsSavedUnderTheNameTheSaveDialogGives) {
  CVQXDoc study;
  OoDesign& design = GetDocument().GetDesign();
  testsupport::MakeBuiltSmallStudy(design);
  // A suggested path does not give the study a name: the question still says Untitled and the save
  // dialog still opens.
  study.SetDefaultPath("/data/MyDesign.vqpx");
  const std::string chosen = (config.Root() / "Saved Study").string();
  std::vector<OoFileDialogRequest> seen;
  bool accept = false;
  // Captures accept by reference, so the same runner first plays a cancelled dialog and later an
  // accepted one.
  SetFileDialogRunner([&](const OoFileDialogRequest& request) {
    seen.push_back(request);
    OoFileDialogAnswer answer;
    answer.accepted = accept;
    answer.path = chosen;
    answer.filterIndex = 0;
    return answer;
  });
  testsupport::MessageBoxRecorder boxes(1);  // Yes
  // The save dialog cancelled: the study stays modified and is kept.
  study.SetModified(true);
  // The Yes to the question is not enough. When the save dialog is cancelled, SaveModified returns
  // false, so the caller must not go on to close the study.
  EXPECT_FALSE(study.SaveModified());
  EXPECT_TRUE(study.IsModified());
  EXPECT_FALSE(std::filesystem::exists(chosen + ".vqpx"));
  accept = true;
  EXPECT_TRUE(study.SaveModified());
  // One question for each of the two attempts, since the cancelled one left the study modified.
  ASSERT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts()[1], "Save changes to Untitled?");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].kind, EFileDialogKind::kSave);
  EXPECT_EQ(seen[1].initialName, "Untitled");
  ASSERT_FALSE(seen[1].filters.empty());
  EXPECT_EQ(seen[1].filters[0].text, "Tessaryn Design File (*.vqpx)");
  // The dialog's name gets the design file's extension.
  EXPECT_TRUE(std::filesystem::exists(chosen + ".vqpx"));
  EXPECT_EQ(study.GetPathName(), chosen + ".vqpx");
  EXPECT_FALSE(study.IsModified());
  // With a path the next save asks no name; Save As always asks.
  study.SetModified(true);
  EXPECT_TRUE(study.SaveModified());
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(boxes.Texts().back(), "Save changes to Saved Study.vqpx?");
  // The file is deleted so that finding it again after Save proves that it was written anew.
  std::filesystem::remove(chosen + ".vqpx");
  EXPECT_TRUE(study.OnCommand(57603));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(chosen + ".vqpx"));
  // A second runner for Save As, which answers with another name. It goes on counting in seen, so
  // the third request is this one.
  SetFileDialogRunner([&](const OoFileDialogRequest& request) {
    seen.push_back(request);
    OoFileDialogAnswer answer;
    answer.accepted = true;
    answer.path = chosen + " copy.vqpx";
    return answer;
  });
  EXPECT_TRUE(study.OnCommand(57604));
  SetFileDialogRunner(nullptr);
  EXPECT_EQ(seen.size(), 3u);
  // Save As moves the study to the new name, so the next plain Save would write the copy and not
  // the first file.
  EXPECT_EQ(study.GetPathName(), chosen + " copy.vqpx");
  EXPECT_TRUE(std::filesystem::exists(chosen + " copy.vqpx"));
  // The document does not take this command. The false lets it travel on to the frame.
  EXPECT_FALSE(study.OnCommand(57601));
}

// The frame notes its focused child when it is deactivated and gives the focus back when it is
// activated again. The activation events are made by hand, so the test does not need a second
// program to switch to.
TEST_F(MainFrameTest, LeavingTheFrameRemembersTheFocusAndComingBackRestoresIt) {
  auto frame = MakeFrame();
  OoFrameWindow& window = frame->GetWindow();
  wxWindow* top = window.GetWindow();
  auto* first = new wxTextCtrl(window.GetPane(1), wxID_ANY, "first", wxPoint(5, 5), wxSize(120, 30));
  auto* second = new wxTextCtrl(window.GetPane(0), wxID_ANY, "second", wxPoint(5, 5), wxSize(120, 30));
  Pump();
  wxUIActionSimulator input;
  input.MouseMove(first->ClientToScreen(wxPoint(10, 10)));
  top->Raise();
  first->SetFocus();
  ASSERT_TRUE(PumpUntil([first] { return first->HasFocus(); }, 2000));
  // Nothing is remembered while the frame is active; the note is made on leaving.
  EXPECT_EQ(window.GetLastFocus(), nullptr);
  wxActivateEvent leave(wxEVT_ACTIVATE, false);
  leave.SetEventObject(top);
  top->ProcessWindowEvent(leave);
  EXPECT_EQ(window.GetLastFocus(), first);
  // Moves the focus elsewhere first. Otherwise first would still have it, and the restoring would
  // prove nothing.
  second->SetFocus();
  ASSERT_TRUE(PumpUntil([second] { return second->HasFocus(); }, 2000));
  wxActivateEvent back(wxEVT_ACTIVATE, true);
  back.SetEventObject(top);
  top->ProcessWindowEvent(back);
  EXPECT_TRUE(PumpUntil([first] { return first->HasFocus(); }, 2000));
  // A remembered window that is gone is forgotten.
  first->Destroy();
  Pump();
  // The destroyed control must not be kept as a pointer, because the next activation would set the
  // focus on freed memory.
  EXPECT_EQ(window.GetLastFocus(), nullptr);
  // Another activation with nothing remembered has to pass without an effect.
  top->ProcessWindowEvent(back);
}

namespace {

// A builder that makes a plain window in its host.
class WindowBuildWindow : public TestBuildWindow {
 public:
  explicit WindowBuildWindow(wxWindow* host) : m_window(new wxWindow(host, wxID_ANY)) {}
  // A wxWidgets window is ended with Destroy and not with delete, since events for it may still be
  // waiting.
  ~WindowBuildWindow() override { m_window->Destroy(); }
  wxWindow* GetWindow() const override { return m_window; }

 private:
  wxWindow* m_window;
};

}  // namespace

// Opening the builder swaps the splitter for the alternate client and hides the frame's visible
// owned windows. Closing it undoes exactly that, which means the frame has to remember which
// windows it hid.
TEST_F(MainFrameTest, WhileBuildingTheOwnedWindowsHideAndTheBuilderTakesTheMainPane) {
  wxWindow* made = nullptr;
  SetBuilderHostFactory([&made](const OoDesignBuildRequest& request) {
    auto window = std::make_unique<WindowBuildWindow>(request.host);
    made = window->GetWindow();
    return window;
  });
  auto frame = MakeFrame();
  OoFrameWindow& window = frame->GetWindow();
  auto* palette = new wxMiniFrame(window.GetPane(1), wxID_ANY, "Palette");
  palette->Show();
  // A mini frame starts hidden, and this one is never shown. It tells a frame that brings back
  // what it hid from one that shows every owned window.
  auto* closed = new wxMiniFrame(window.GetPane(1), wxID_ANY, "Closed palette");
  auto* elsewhere = new wxFrame(nullptr, wxID_ANY, "Another program window");
  elsewhere->Show();
  Pump();
  frame->OnCommand(kCmdOpenBuildKeeping);
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(palette->IsShown());
  EXPECT_FALSE(closed->IsShown());
  EXPECT_TRUE(elsewhere->IsShown());  // not the frame's
  EXPECT_FALSE(window.GetSplitter()->GetWindow()->IsShown());
  wxWindow* host = window.GetAlternateClient();
  EXPECT_TRUE(host->IsShown());
  // While the builder is open its host carries the id of the main pane, and afterwards it returns
  // to 1. Code that finds the main pane by id thus reaches the builder's host in the meantime.
  EXPECT_EQ(host->GetId(), ToMenuItemId(kFrameMainPaneId));
  EXPECT_EQ(made->GetId(), 101);
  // The frame sets the builder's id, place and background itself; WindowBuildWindow makes a plain
  // window and sets none of them.
  EXPECT_EQ(made->GetRect(), wxRect(0, 0, 800, 600));
  const OoColor face = UiElementColor(9);
  const wxColour background = made->GetBackgroundColour();
  EXPECT_EQ((std::vector<int>{background.Red(), background.Green(), background.Blue()}),
            (std::vector<int>{face.Red(), face.Green(), face.Blue()}));
  frame->OnCommand(kCmdCloseBuild);
  EXPECT_TRUE(palette->IsShown());
  EXPECT_FALSE(closed->IsShown());  // hidden before: stays hidden
  EXPECT_TRUE(window.GetSplitter()->GetWindow()->IsShown());
  EXPECT_FALSE(host->IsShown());
  EXPECT_EQ(host->GetId(), 1);
  // It has no parent to destroy it, so the test does so itself.
  elsewhere->Destroy();
}

// The three lock keys are read through a replaceable reader, so the test can set them without
// touching the keyboard. UpdateKeyIndicators shows them in the fields 1 to 3, and an empty text
// stands for a key that is off.
TEST_F(MainFrameTest, TheLockKeysShowInTheirStatusFields) {
  auto frame = MakeFrame();
  OoFrameWindow& window = frame->GetWindow();
  struct Case {
    bool caps, num, scroll;
    std::vector<std::string> fields;
  };
  const Case cases[] = {{true, false, true, {"CAP", "", "SCRL"}},
                        {false, true, false, {"", "NUM", ""}},
                        {false, false, false, {"", "", ""}}};
  for (const Case& c : cases) {
    // The reader refers to the loop's current case, so it is replaced by the previous one before
    // the next pass begins.
    const KeyStateReader previous = SetKeyStateReader([&c](EKeyIndicator key) {
      return key == EKeyIndicator::kCapsLock ? c.caps : (key == EKeyIndicator::kNumLock ? c.num : c.scroll);
    });
    window.UpdateKeyIndicators();
    EXPECT_EQ((std::vector<std::string>{window.GetStatusFieldText(1), window.GetStatusFieldText(2),
                                        window.GetStatusFieldText(3)}),
              c.fields);
    SetKeyStateReader(previous);
  }
  // The idle frame looks again by itself.
  SetKeyStateReader([](EKeyIndicator key) { return key == EKeyIndicator::kNumLock; });
  // No direct call to UpdateKeyIndicators here. The idle events are sent by hand on each turn, so
  // the test does not depend on when the toolkit would send its own.
  EXPECT_TRUE(PumpUntil([&] {
    wxIdleEvent idle;
    window.GetWindow()->GetEventHandler()->ProcessEvent(idle);
    return window.GetStatusFieldText(2) == "NUM";
  }));
  SetKeyStateReader(nullptr);
}

namespace {

// The log without the views a dropped analysis discards by itself (those of
// the optimization and the summary: "discard <kind>").
std::vector<std::string> WithoutKindDiscards(const std::vector<std::string>& log) {
  std::vector<std::string> kept;
  for (const std::string& line : log)
    if (line.rfind("discard ", 0) != 0 || line.rfind("discard response", 0) == 0) kept.push_back(line);
  return kept;
}

}  // namespace

// Clearing a response's analysis resets its transform and estimation method, discards its views
// and selects its row again. The flag decides whether the view state is reset too. The Design row
// does this for all analyses, and a row outside the tree does nothing.
TEST_F(MainFrameTest, ClearAnalysisDropsTheResponseAnalysisAndShowsItsRowAgain) {
  auto frame = MakeFrame();
  // This local hides the fixture's document of the same name and is the study. The frame still
  // works on the double, which is why calls.log goes on recording.
  OoDocument& document = GetDocument();
  testsupport::MakeBuiltSmallStudy(document.GetDesign());
  document.RebuildAnalyses(true, false);
  document.GetNodeTree().Rebuild(document, false);
  const int responseId = document.GetDesign().GetResponseId(0);
  const int row = FindResponseRow(responseId);
  // Row 0 is the root and row 1 the Design, so a response has to come later. An answer of -1 for a
  // missing row would fail here as well.
  ASSERT_GT(row, 1);
  OoResponse* response = document.GetDesign().FindResponseById(responseId);
  ASSERT_NE(response, nullptr);
  struct Case {
    bool reset;
    int viewStateAfter;  // GetViewState: 1 once the state is reset
  };
  // The view state is set to 2 before each call. {false, 2} expects it to stay, {true, 1} expects
  // it back at 1.
  for (const Case c : {Case{false, 2}, Case{true, 1}}) {
    // Set up anew in each pass, since the clearing before it has taken the transform and the
    // method away.
    OoTransform log;
    MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
    response->SetTransform(log);
    response->SetEstimationMethod(1);
    document.GetAnalysis(0)->SetViewState(2);
    calls.log.clear();
    ClearAnalysis(row, c.reset);
    EXPECT_EQ(response->GetTransform().kind, kTransformNone);
    EXPECT_EQ(response->GetEstimationMethod(), 0);
    EXPECT_EQ(document.GetAnalysis(0)->GetViewState(), c.viewStateAfter) << c.reset;
    // The document is moved to row 2 before the response's views are discarded and back to the
    // response's row afterwards. The tree's row is set once, at the end, and not for the step in
    // between.
    EXPECT_EQ(WithoutKindDiscards(calls.log),
              (std::vector<std::string>{"select row 2", "discard response 0", "select row " + std::to_string(row),
                                        "tree row " + std::to_string(row)}));
    EXPECT_EQ(document.GetNodeTree().GetCurrentRow(), row);
  }
  // The Design row drops the results of every analysis.
  document.GetAnalysis(0)->SetViewState(2);
  calls.log.clear();
  ClearAnalysis(1, true);
  EXPECT_EQ(document.GetAnalysis(0)->GetViewState(), 1);
  // From the Design row there is no stop at row 2: the response's views are discarded and row 1 is
  // then selected.
  EXPECT_EQ(WithoutKindDiscards(calls.log),
            (std::vector<std::string>{"discard response 0", "select row 1", "tree row 1"}));
  // A row past the tree: nothing.
  calls.log.clear();
  // Rows count from 0, so the row count itself is the first number past the last row.
  ClearAnalysis(document.GetNodeTree().GetRowCount(), true);
  EXPECT_TRUE(calls.log.empty());

  // 1043 (graphical) posted for the response: cleared, then view state 2.
  EXPECT_TRUE(PostModelSelection(responseId, 2));
  // The selection is posted, so its effect shows once the events have been handled. The state was
  // 1 before, so a 2 can only come from this message.
  ASSERT_TRUE(PumpUntil([&] { return document.GetAnalysis(0)->GetViewState() == 2; }));
  EXPECT_EQ(document.GetNodeTree().GetCurrentRow(), row);
}

namespace {

// A main view that takes Copy (57634) and disables it.
class RoutingPane : public OoShellPane {
 public:
  bool OnCommand(int id) override {
    seen.push_back(id);
    return id == 57634;
  }
  // The return value says whether the pane has an opinion on the command, and enabled carries that
  // opinion. False leaves enabled alone and the question to the next in line.
  bool OnUpdateCommand(int id, bool& enabled) override {
    if (id != 57634) return false;
    enabled = false;
    return true;
  }
  std::vector<int> seen;
};

}  // namespace

// A command is offered to the main view, then to the document, then to the frame, and stops at the
// first that takes it. The builder takes the main view's place in this order while it is open.
TEST_F(MainFrameTest, CommandsGoToTheMainViewThenTheDocumentThenTheFrame) {
  SetBuilderHostFactory([](const OoDesignBuildRequest&) { return std::make_unique<TestBuildWindow>(); });
  auto frame = MakeFrame();
  RoutingPane pane;
  // The frame keeps a plain pointer to the pane. The pane is declared after the frame and so is
  // destroyed before it, which is why the pointer is cleared at the end of the test.
  frame->SetMainPane(&pane);
  // A menu pick of Copy: the view takes it.
  EXPECT_TRUE(frame->GetWindow().SendCommand(57634));
  EXPECT_EQ(pane.seen, std::vector<int>{57634});
  EXPECT_TRUE(calls.commands.empty());
  // Save: the view leaves it, the document takes it.
  EXPECT_TRUE(frame->OnCommand(57603));
  EXPECT_EQ(calls.commands, std::vector<std::string>{"document 57603"});
  // Close Design: neither takes it, the frame does.
  document.path = "/tmp/study.vqpx";
  calls.log.clear();
  EXPECT_TRUE(frame->OnCommand(kCmdCloseDesign));
  // The pane's list grows over the whole test: it took the first command and passed on the other
  // two.
  EXPECT_EQ(pane.seen, (std::vector<int>{57634, 57603, kCmdCloseDesign}));
  EXPECT_EQ(calls.log.back(), "reset path");
  // States: the view's first, then the frame's.
  EXPECT_FALSE(frame->IsFrameCommandEnabled(57634));
  // The menu's state and the frame's answer have to agree, so both are asked.
  EXPECT_FALSE(frame->GetWindow().IsCommandEnabled(57634));
  EXPECT_TRUE(frame->IsFrameCommandEnabled(kCmdScreenTips));
  // While building the design-build window is the active view: the main
  // view hears nothing.
  frame->OnCommand(kCmdOpenBuildKeeping);
  pane.seen.clear();
  calls.commands.clear();
  // The pane would have taken this command. With it out of the route the document is asked,
  // declines, and the command ends unhandled.
  EXPECT_FALSE(frame->OnCommand(57634));
  EXPECT_TRUE(pane.seen.empty());
  EXPECT_EQ(calls.commands, std::vector<std::string>{"document 57634"});
  // The pane disabled this command earlier. It is not asked while the builder is open, so its
  // opinion no longer counts.
  EXPECT_TRUE(frame->IsFrameCommandEnabled(57634));
  frame->OnCommand(kCmdCloseBuild);
  frame->SetMainPane(nullptr);
}

// Discarding the views and clearing the search are separate. The pages of the optimization rows go
// back to the first in either case, but the results of the search are dropped only with the flag.
TEST_F(MainFrameTest, DiscardingTheOptimizationViewsClearsTheSearchOnlyWhenAsked) {
  auto frame = MakeFrame();
  OoDocument& document = GetDocument();
  testsupport::MakeBuiltSmallStudy(document.GetDesign());
  document.RebuildAnalyses(true, false);
  OoNodeTree& tree = document.GetNodeTree();
  tree.Rebuild(document, false);
  OoOptimization& optimization = *document.GetDesign().GetOptimization();
  optimization.RebuildCriteria(true);
  {
    // Catches any boxes of the search, so it runs to its end without a user.
    testsupport::MessageBoxRecorder boxes;
    optimization.SearchOptimum();
  }
  // Both facts have to hold before the discard. Otherwise the checks after it could not tell a
  // kept result from one that was never there.
  ASSERT_TRUE(optimization.IsSearchDone());
  ASSERT_TRUE(optimization.HaveResultsChanged());
  // The Numerical and Graphical rows show their second page.
  for (int kind : {kNodeNumerical, kNodeGraphical}) {
    ASSERT_NE(tree.GetRoot()->Find(kind, -1), nullptr) << kind;
    tree.GetRoot()->Find(kind, -1)->currentChild = 1;
  }
  calls.log.clear();
  DiscardOptimizationViews(false);
  EXPECT_EQ(calls.log,
            (std::vector<std::string>{"discard 15", "discard 16", "discard 20", "discard 21", "discard 27"}));
  EXPECT_TRUE(optimization.IsSearchDone());
  EXPECT_TRUE(optimization.HaveResultsChanged());
  for (int kind : {kNodeNumerical, kNodeGraphical}) EXPECT_EQ(tree.GetRoot()->Find(kind, -1)->currentChild, 0) << kind;
  // The clear flag makes the next results view search again.
  DiscardOptimizationViews(true);
  // The search counts as not done, while the note that the results have changed stays set.
  EXPECT_FALSE(optimization.IsSearchDone());
  EXPECT_TRUE(optimization.HaveResultsChanged());
}

namespace {

// A builder whose window is one of ours, with a help id.
class HelpfulBuildWindow : public TestBuildWindow {
 public:
  HelpfulBuildWindow(wxWindow* host, int helpId) : m_window(new OoWindow(host)) {
    OoWindowSpec spec;
    spec.rect = {0, 0, 200, 100};
    m_window->CreateWnd(&spec);
    // The id is what the frame's help commands start from when they ask the builder's window.
    m_window->SetHelpId(helpId);
  }
  ~HelpfulBuildWindow() override { m_window->Destroy(); }
  wxWindow* GetWindow() const override { return m_window->GetPeer(); }

 private:
  OoWindow* m_window;
};

}  // namespace

// While the builder is open, both help commands take the id of its window. The topic command looks
// it up with GetHelpTopic for a page, the screen tips command with GetPopupHelpTopic for a popup.
TEST_F(MainFrameTest, HelpWhileBuildingComesFromTheDesignBuildWindow) {
  // Static and constexpr, so the factory below can use it without capturing it.
  static constexpr int kBuilderHelpId = 5030;
  SetBuilderHostFactory([](const OoDesignBuildRequest& request) {
    return std::make_unique<HelpfulBuildWindow>(request.host, kBuilderHelpId);
  });
  auto frame = MakeFrame();
  frame->OnCommand(kCmdOpenBuildKeeping);
  RecordingHelpViewer viewer;
  OoHelpViewer* previous = SetHelpViewer(&viewer);
  frame->OnCommand(kCmdTopicHelp);
  frame->OnCommand(kCmdScreenTips);
  SetHelpViewer(previous);
  // The expected numbers come from the same two lookups the frame has to use, so the test holds
  // when the help tables change.
  EXPECT_EQ(viewer.shown, (std::vector<std::string>{"topic " + std::to_string(GetHelpTopic(kBuilderHelpId)),
                                                    "popup " + std::to_string(GetPopupHelpTopic(kBuilderHelpId))}));
  frame->OnCommand(kCmdCloseBuild);
}

namespace {

// Every label of a menu and of its submenus, as the menu bar shows them.
void CollectMenuLabels(wxMenu& menu, std::vector<std::string>& labels) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    labels.push_back(item->GetItemLabel().utf8_string());
    if (item->GetSubMenu() != nullptr) CollectMenuLabels(*item->GetSubMenu(), labels);
  }
}

// The search is case-sensitive, so file types such as *.vqpx and *.vq7 do not count as the
// upper-case command name.
bool Names(const std::string& text, const char* name) { return text.find(name) != std::string::npos; }

}  // namespace

// What the user reads names the product one way: Tessaryn, in the menus, the
// frame's title, the document template and the design file types of the open
// and save dialogs, each of the program's own types called a Tessaryn design
// file; VQ10, the program's command name, is in none of them.
TEST_F(MainFrameTest, MenusTitlesAndFileTypesNameTheProductTessaryn) {
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  auto* top = dynamic_cast<wxFrame*>(GetMainFrame()->GetWindow().GetWindow());
  ASSERT_NE(top, nullptr);
  testsupport::MakeBuiltSmallStudy(GetDocument().GetDesign());
  Pump();

  // Collects every text a user can read, first the title and the template string, later the menu
  // labels and the file types. A single loop at the end can then look through all of them.
  std::vector<std::string> shown{top->GetTitle().utf8_string(), OoDocTemplate::GetDocumentString()};
  wxMenuBar* bar = top->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> labels;
  for (std::size_t m = 0; m < bar->GetMenuCount(); ++m) {
    labels.push_back(bar->GetMenuLabel(m).utf8_string());
    CollectMenuLabels(*bar->GetMenu(m), labels);
  }
  EXPECT_NE(std::find(labels.begin(), labels.end(), "&About Tessaryn..."), labels.end());
  EXPECT_TRUE(Names(shown[0], "Tessaryn")) << shown[0];
  EXPECT_EQ(shown[1],
            "Tessaryn 10.0.7\nMyDesign\n\nTessaryn Design File (*.vqpx)\n.vqpx\nKorvaneDesignFile\n"
            "Tessaryn Design File");
  shown.insert(shown.end(), labels.begin(), labels.end());

  // File > Open and File > Save As, their dialogs cancelled.
  std::vector<OoFileDialogRequest> dialogs;
  // A default answer is not accepted, so each dialog counts as cancelled: no file is opened or
  // written, and the request is all that remains.
  SetFileDialogRunner([&](const OoFileDialogRequest& request) {
    dialogs.push_back(request);
    return OoFileDialogAnswer();
  });
  for (const int command : {static_cast<int>(kCmdFileOpen), static_cast<int>(kCmdFileSaveAs)}) {
    wxCommandEvent click(wxEVT_MENU, command);
    click.SetEventObject(top);
    wxPostEvent(top, click);
    // The click is still waiting in the queue, so this is the count before its dialog opens.
    // Pumping until the count grows keeps the two commands apart: dialogs[0] is Open and
    // dialogs[1] is Save As.
    const std::size_t before = dialogs.size();
    ASSERT_TRUE(PumpUntil([&] { return dialogs.size() > before; })) << command;
  }
  SetFileDialogRunner(nullptr);
  ASSERT_EQ(dialogs.size(), 2u);
  std::vector<std::string> open;
  for (const OoFileFilter& filter : dialogs[0].filters) open.push_back(filter.text);
  std::vector<std::string> save;
  for (const OoFileFilter& filter : dialogs[1].filters) save.push_back(filter.text);
  // The order counts as well, since it is the order in which the dialog offers the types. Opening
  // accepts more types than saving, which has six.
  EXPECT_EQ(open, (std::vector<std::string>{
                      "Tessaryn Design File (*.vqpx)", "Pellacor Design File (*.kczx)",
                      "Tessaryn 8 Binary Design File (*.vqp)", "Pellacor 8 Binary Design File (*.kcz)",
                      "XML Document (*.xml)", "Tessaryn 7 Binary Design File (*.vq7)",
                      "Pellacor 7 Binary Design File (*.kc7)", "Tessaryn 6 Binary Design File (*.vq6)",
                      "Pellacor 6 Binary Design File (*.kc6)", "Tessaryn 5 Binary Design File (*.vq5)",
                      "Pellacor 5 Binary Design File (*.kc5)",
                      "All design files (*.vqpx, *.kczx, *.vqp, *.kcz, *.xml, *.vq7, *.kc7, *.vq6, *.kc6, *.vq5, "
                      "*.kc5)",
                      "All files (*)"}));
  EXPECT_EQ(save,
            (std::vector<std::string>{"Tessaryn Design File (*.vqpx)", "Tessaryn 8 Binary Design File (*.vqp)",
                                      "Tessaryn 7 Binary Design File (*.vq7)", "Tessaryn 6 Binary Design File (*.vq6)",
                                      "XML Document (*.xml)", "VarTran file (*.vta)"}));
  shown.insert(shown.end(), open.begin(), open.end());
  shown.insert(shown.end(), save.begin(), save.end());
  for (const std::string& text : shown) EXPECT_FALSE(Names(text, "VQ10")) << text;
  // The study is shared by the process, so the small study made above is emptied before the
  // application ends.
  GetDocument().Clear();
  app.ExitInstance();
}

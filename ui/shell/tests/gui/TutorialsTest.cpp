// The tutorials of the help book: each one's design file in the tutorial
// folder is what its script makes with the program, it opens in the started
// program, and every command, tree node and tab its page marks is one the
// window has. Loaded from the Help menu, a tutorial opens as the user's own
// copy in the user's data folder: a save and a new design never write into
// the installation.
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/shell/tests/gui/TutorialStudies.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "testsupport/FileContents.h"
#include "testsupport/KeptPictures.h"
#include "ui/shell/app/CVQXDoc.h"
#include "testsupport/process/ScopedEnv.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoResponse.h"
#include "ui/views/design/tests/ShownDialogs.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/optimization/OoSetupOptimize.h"
#include "ui/views/optimization/OptimizationViews.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using RegisteredAnalysisViews = RegisteredViews<RegisterAnalysisViews>;
using RegisteredOptimizationViews = RegisteredViews<RegisterOptimizationViews>;

using tutorial_studies::SourceResources;
using tutorial_studies::Tutorial;
using tutorial_studies::TutorialFolder;

// A mark of a tutorial page: its kind (cmd, node or tab) and its text.
struct Mark {
  std::string kind;
  std::string text;
};

std::vector<Mark> MarksOf(const std::string& page) {
  std::vector<Mark> marks;
  static const std::regex kMark("<span class=\"([a-z]+)\">([^<]*)</span>");
  for (std::sregex_iterator at(page.begin(), page.end(), kMark), end; at != end; ++at)
    marks.push_back({(*at)[1].str(), (*at)[2].str()});
  return marks;
}

// The runs of a design file: each run's factor settings and response values.
std::vector<std::string> RunsOf(const std::string& file) {
  std::vector<std::string> runs;
  static const std::regex kRun("<run [^>]*>([\\s\\S]*?)</run>");
  for (std::sregex_iterator at(file.begin(), file.end(), kRun), end; at != end; ++at) runs.push_back((*at)[1].str());
  return runs;
}

// A menu item's words as a person reads them: no mnemonic, no trailing
// ellipsis.
std::string Words(const wxString& label) {
  std::string text = wxMenuItem::GetLabelText(label).utf8_string();
  if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0) text.resize(text.size() - 3);
  return text;
}

// Whether the menu holds the item that the path "Sub > ... > Item" names.
bool MenuHolds(const wxMenu& menu, const std::vector<std::string>& path, std::size_t from) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (Words(item->GetItemLabel()) != path[from]) continue;
    if (from + 1 == path.size()) return !item->IsSubMenu();
    if (item->IsSubMenu() && MenuHolds(*item->GetSubMenu(), path, from + 1)) return true;
  }
  return false;
}

bool MenuBarHolds(wxMenuBar& bar, const std::string& command) {
  std::vector<std::string> path;
  for (std::size_t at = 0; at <= command.size();) {
    const std::size_t next = std::min(command.find(" > ", at), command.size());
    path.push_back(command.substr(at, next - at));
    at = next + 3;
  }
  for (std::size_t menu = 0; menu < bar.GetMenuCount(); ++menu)
    if (Words(bar.GetMenuLabel(menu)) == path[0] && path.size() > 1 && MenuHolds(*bar.GetMenu(menu), path, 1))
      return true;
  return false;
}

// A saved study's text without its graph settings.
std::string WithoutGraphSettings(const std::string& file) {
  static const std::regex kGraphs("<graphSettings>[\\s\\S]*?</graphSettings>");
  return std::regex_replace(file, kGraphs, "");
}

class Tutorials : public ::testing::TestWithParam<Tutorial> {
 protected:
  Tutorials() : started("vq10-tutorial") {}
  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }

  RegisteredAnalysisViews analysisViews;
  RegisteredOptimizationViews optimizationViews;
  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
};

}  // namespace

// The script beside the tutorial's design file makes it again, run for run;
// the file opens in the program, and every mark of the tutorial's page
// resolves: a command to an item of the menu bar, a node to a row of the
// tree, a tab to a tab of the node marked before it.
TEST_P(Tutorials, TheDataIsTheScriptsAndEveryMarkedStepResolves) {
  const Tutorial& tutorial = GetParam();
  const fs::path folder = TutorialFolder();
  const std::string design = std::string(tutorial.name) + ".vqpx";
  ASSERT_NO_FATAL_FAILURE(tutorial_studies::StartTutorial(started, frame, tutorial));
  const std::vector<std::string> shipped = RunsOf(testsupport::ReadFileBytes((folder / design).string()));
  EXPECT_EQ(static_cast<int>(shipped.size()), tutorial.runs);
  EXPECT_EQ(RunsOf(testsupport::ReadFileBytes((started.folder / design).string())), shipped);
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), tutorial.runs);

  wxWindow* top = frame->GetWindow().GetWindow();
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
  auto* window = dynamic_cast<wxFrame*>(top);
  ASSERT_NE(window, nullptr);

  const std::string page = testsupport::ReadFileBytes(
      (SourceResources() / "help" / ("tutorial-" + std::string(tutorial.name) + ".html")).string());
  const std::vector<Mark> marks = MarksOf(page);
  EXPECT_GE(marks.size(), 8u);
  // The tabs go by the node marked before them; the model graphs' palettes
  // may cover the tree, so the node that shows them is visited last.
  std::vector<std::pair<std::string, std::vector<std::string>>> tabs;
  std::string node;
  for (const Mark& mark : marks) {
    SCOPED_TRACE(mark.kind + ": " + mark.text);
    if (mark.kind == "cmd") {
      EXPECT_TRUE(MenuBarHolds(*window->GetMenuBar(), mark.text));
    } else if (mark.kind == "node") {
      EXPECT_GE(sent_events::TreeRow(*tree, mark.text), 0);
      node = mark.text;
    } else if (mark.kind == "tab") {
      ASSERT_FALSE(node.empty());
      if (tabs.empty() || tabs.back().first != node) tabs.push_back({node, {}});
      tabs.back().second.push_back(mark.text);
    } else {
      ADD_FAILURE() << "a mark of no kind the test knows";
    }
  }
  std::stable_partition(tabs.begin(), tabs.end(), [](const auto& group) {
    return std::find(group.second.begin(), group.second.end(), "Model Graphs") == group.second.end();
  });
  for (const auto& [name, titles] : tabs)
    for (const std::string& title : titles) {
      SCOPED_TRACE("tab: " + name + " " + title);
      sent_events::ClickTreeRow(*tree, name);
      EXPECT_GE(sent_events::ClickTab(*pane, title), 0);
    }

  // The page is the book's topic of its number, shown in the help window.
  const std::string pageName = "tutorial-" + std::string(tutorial.name) + ".html";
  EXPECT_TRUE(ShowHelpTopic(tutorial.topic));
  EXPECT_TRUE(PumpUntil([&] { return OpenedHelpPage().EndsWith(pageName); })) << OpenedHelpPage();
  if (wxHtmlHelpFrame* help = FindHelpFrame()) {
    const std::string png = (started.folder / ("help-" + pageName + ".png")).string();
    if (SaveWindowPng(*help, png)) testsupport::KeepPicture(png);
  }
  CloseHelpViewer();
}

INSTANTIATE_TEST_SUITE_P(EveryTutorial, Tutorials, ::testing::ValuesIn(tutorial_studies::kTutorials),
                         [](const ::testing::TestParamInfo<Tutorial>& info) { return std::string(info.param.name); });

// Each tutorial's study saved, then its evaluation and numerical
// optimization looked at tab by tab: no look marks it changed, a Save
// after them writes the file the Save before them wrote, and a Close right
// after that Save asks nothing.
TEST_P(Tutorials, LookingAtTheEvaluationAndTheCriteriaChangesNothing) {
  const Tutorial& tutorial = GetParam();
  ASSERT_NO_FATAL_FAILURE(tutorial_studies::StartTutorial(started, frame, tutorial));
  wxWindow* top = frame->GetWindow().GetWindow();
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
  const fs::path file = started.folder / (std::string(tutorial.name) + "-analysed.vqpx");
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  ASSERT_FALSE(started.app.GetDocument()->IsModified());
  const std::string before = testsupport::ReadFileBytes(file);
  ASSERT_FALSE(before.empty());

  const struct {
    const char* node;
    const char* tab;
  } visits[] = {{"Evaluation", "Model"}, {"Evaluation", "Results"}, {"Evaluation", "Graphs"},
                {"Evaluation", "Model"}, {"Numerical", "Criteria"}, {"Numerical", "Solutions"},
                {"Numerical", "Graphs"}, {"Numerical", "Criteria"}, {"Evaluation", "Results"},
                {"Design", nullptr}};
  for (const auto& visit : visits) {
    const std::string what = std::string(visit.node) + " " + (visit.tab != nullptr ? visit.tab : "");
    sent_events::ClickTreeRow(*tree, visit.node);
    if (visit.tab != nullptr) {
      EXPECT_GE(sent_events::ClickTab(*pane, visit.tab), 0) << what;
    }
    FinishQueuedWork();
    EXPECT_FALSE(started.app.GetDocument()->IsModified()) << what;
  }
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  EXPECT_FALSE(started.app.GetDocument()->IsModified());
  // A graph shown writes where it looked (its settings go with the file, as
  // a display choice); the rest of the file is as it was, but for the goal
  // the criteria page derives: the screening model A+C+D+AC+AD leaves
  // Pressure (B, 1 to 2 bar) out, so B is held equal to its middle, 1.5.
  std::string expected = WithoutGraphSettings(before);
  if (std::string(tutorial.name) == "screening") {
    const std::string held = R"(<criteria modType="Factor" id="2" goal=")";
    const std::size_t at = expected.find(held + "InRange\" type=\"Numeric\" target=\"1.5\"");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at + held.size(), 7, "ExactlyEqual");
  }
  const std::string after = testsupport::ReadFileBytes(file);
  EXPECT_EQ(WithoutGraphSettings(after).find("stdDev=\"0\""), expected.find("stdDev=\"0\""));
  EXPECT_EQ(WithoutGraphSettings(after), expected);

  // A real edit still counts: the response's goal chosen on the criteria
  // page is kept once the page is left, and the next Save writes it.
  ASSERT_EQ(sent_events::ClickTreeRow(*tree, "Numerical"), kNodeNumericalCriteria);
  wxWindow* criteria = pane->GetCurrentView()->GetWindow()->GetPeer();
  const std::string response = GetDocument().GetDesign().GetResponse(0)->name;
  auto* listed = dynamic_cast<wxListBox*>(FindControl(criteria, kOptiCriteriaList));
  ASSERT_NE(listed, nullptr);
  const int row = listed->FindString(wxString::FromUTF8(response));
  ASSERT_NE(row, wxNOT_FOUND) << response;
  listed->SetSelection(row);
  wxCommandEvent picked(wxEVT_LISTBOX, listed->GetId());
  picked.SetInt(row);
  picked.SetEventObject(listed);
  listed->GetEventHandler()->ProcessEvent(picked);
  FinishQueuedWork();
  auto* goals = dynamic_cast<wxChoice*>(FindControl(criteria, kOptiGoalCombo));
  ASSERT_NE(goals, nullptr);
  ASSERT_TRUE(goals->SetStringSelection("maximize"));
  wxCommandEvent chosen(wxEVT_CHOICE, goals->GetId());
  chosen.SetInt(goals->GetSelection());
  chosen.SetEventObject(goals);
  goals->GetEventHandler()->ProcessEvent(chosen);
  FinishQueuedWork();
  ASSERT_EQ(sent_events::ClickTab(*pane, "Solutions"), kNodeNumericalSolutions);
  EXPECT_TRUE(started.app.GetDocument()->IsModified());
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  EXPECT_FALSE(started.app.GetDocument()->IsModified());
  EXPECT_NE(testsupport::ReadFileBytes(file).find(R"(<criteria modType="Response" id="1" goal="Maximum")"),
            std::string::npos);

  started.boxes.Clear();
  started.boxes.answer = -1;
  frame->GetWindow().Close();
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
}

namespace {

// Every file under the folder with its bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = testsupport::ReadFileBytes(entry.path().string());
  return files;
}

// The design-build window of New Design, as a stand-in that builds nothing.
class IdleBuildWindow : public OoBuilderHost {
 public:
  OoMenu BuildViewMenu() override { return OoMenu(); }
  std::string GetCommandHelp(int) override { return {}; }
  void FitAndShow() override {}
};

class TutorialCopies : public ::testing::Test {
 protected:
  TutorialCopies() : started("vq10-tutorial-copy") {}
  void TearDown() override {
    SetFileDialogRunner(nullptr);
    SetBuilderHostFactory(nullptr);
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }

  // Help > Tutorials > Load tutorial data, the dialog answered with the
  // tutorial's design file in the folder it starts in.
  void LoadTutorial(const std::string& file) {
    SetFileDialogRunner([this, file](const OoFileDialogRequest& request) {
      startedIn = request.initialFolder;
      OoFileDialogAnswer answer;
      answer.accepted = true;
      answer.path = (fs::path(request.initialFolder) / file).string();
      answer.filterIndex = 0;
      return answer;
    });
    frame->GetWindow().SendCommand(kCmdLoadTutorialData);
    SetFileDialogRunner(nullptr);
    FinishQueuedWork();
  }

  OoDesignLayout* RunSheet() const {
    auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    OoView* view = pane != nullptr ? pane->GetCurrentView() : nullptr;
    return view != nullptr ? dynamic_cast<OoDesignLayout*>(view->GetWindow()) : nullptr;
  }

  // The text typed by keys into the first response cell of the first row,
  // left with Enter.
  void TypeIntoFirstResponseCell(const char* text) {
    ASSERT_TRUE(PumpUntil([&] { return RunSheet() != nullptr; }, 5000));
    OoDesignLayout* grid = RunSheet();
    const OoDesignTable& table = grid->GetDesignTable();
    int column = -1;
    for (int c = 0; c < table.GetExtent().columns && column < 0; ++c)
      if (table.GetColumnKind(c) == kColumnResponse) column = c;
    ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*grid, column, 0));
    auto* editor = grid->GetCellCursor().GetEditText()->GetPeer();
    ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
    wxUIActionSimulator input;
    input.Text(text);
    input.Char(WXK_RETURN);
    PumpUntil([] { return false; }, 100);
  }

  std::string PathName() const { return started.app.GetDocument()->GetPathName(); }

  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  std::string startedIn;
};

}  // namespace

// The program installed with its resources (a copy of them, which the test
// checks byte for byte), the user's data folder a folder of the test's: the
// tutorial loaded from the Help menu opens as the user's copy, a typed value
// saved by File > Save goes into that copy, loading the tutorial again asks
// before the copy is replaced by the tutorial's data (No opens the user's
// work), and New Design keeping the design's information proposes the user's
// folder, not the installation's.
TEST_F(TutorialCopies, ATutorialOpensAsTheUsersCopyAndSavesThere) {
  const fs::path installed = started.folder / "installed" / "resources";
  fs::create_directories(installed);
  fs::copy(GetResourceFolder(), installed, fs::copy_options::recursive);
  const ScopedResourceFolder resources(installed.string());
  const std::map<std::string, std::string> before = FilesUnder(installed);
  ASSERT_TRUE(before.count("tutorials/screening.vqpx"));
  const fs::path data = started.folder / "data";
  const testsupport::ScopedEnv userData("XDG_DATA_HOME", data.c_str());
  ASSERT_NO_FATAL_FAILURE(started.Start(frame));
  // The tutorials that come with the program; no data folder of the user's
  // own choice.
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kTutorialPath, OoValue(std::string()));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kDataPath, OoValue(std::string()));

  ASSERT_NO_FATAL_FAILURE(LoadTutorial("screening.vqpx"));
  EXPECT_EQ(fs::path(startedIn), installed / "tutorials");
  const fs::path copy = data / "vq10" / "tutorials" / "screening.vqpx";
  ASSERT_EQ(PathName(), copy.string());
  EXPECT_EQ(testsupport::ReadFileBytes(copy.string()), before.at("tutorials/screening.vqpx"));
  ASSERT_TRUE(PumpUntil([&] { return RunSheet() != nullptr; }, 5000));
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 16);

  ASSERT_NO_FATAL_FAILURE(TypeIntoFirstResponseCell("61.25"));
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  EXPECT_NE(testsupport::ReadFileBytes(copy.string()).find(">61.25<"), std::string::npos);
  EXPECT_EQ(FilesUnder(installed), before);
  EXPECT_FALSE(started.app.GetDocument()->IsModified());

  // Loaded again: the copy holds the user's work; No opens it as it is.
  started.boxes.Clear();
  started.boxes.replies = {OoMessageBoxReply{0, false}};
  ASSERT_NO_FATAL_FAILURE(LoadTutorial("screening.vqpx"));
  EXPECT_EQ(started.boxes.Texts(),
            std::vector<std::string>{copy.string() + " already exists.\nDo you want to replace it?"});
  EXPECT_EQ(PathName(), copy.string());
  EXPECT_NE(testsupport::ReadFileBytes(copy.string()).find(">61.25<"), std::string::npos);
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  EXPECT_NE(testsupport::ReadFileBytes(copy.string()).find(">61.25<"), std::string::npos);
  EXPECT_EQ(FilesUnder(installed), before);

  // New Design, keeping the design's information: the new design's default
  // path is in the user's folder.
  SetBuilderHostFactory([](const OoDesignBuildRequest&) { return std::make_unique<IdleBuildWindow>(); });
  started.boxes.Clear();
  started.boxes.answer = 1;
  frame->GetWindow().SendCommand(kCmdFileNew);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsBuilding(); }, 5000));
  const std::string proposed = frame->GetShellDocument().GetDefaultPath();
  EXPECT_EQ(proposed, (copy.parent_path() / "MyDesign.vqpx").string());
  frame->GetWindow().SendCommand(kCmdCloseBuild);
  ASSERT_TRUE(PumpUntil([&] { return !frame->IsBuilding(); }, 5000));
  const std::string named = PathName();
  EXPECT_TRUE(named.find(installed.string()) == std::string::npos) << named;
  EXPECT_EQ(FilesUnder(installed), before);
}

// A design file of the installation opened by File > Open, not as a
// tutorial: a value typed and File > Save ask for a name, proposing the
// file's name in the user's folder; the study is saved there, the
// installation stays as it was, and a Save As into the installation is
// refused with a box.
TEST_F(TutorialCopies, AnInstalledFileOpenedByFileOpenIsSavedIntoTheUsersFolder) {
  const fs::path installed = started.folder / "installed" / "resources";
  fs::create_directories(installed);
  fs::copy(GetResourceFolder(), installed, fs::copy_options::recursive);
  const ScopedResourceFolder resources(installed.string());
  const std::map<std::string, std::string> before = FilesUnder(installed);
  const fs::path data = started.folder / "data";
  const testsupport::ScopedEnv userData("XDG_DATA_HOME", data.c_str());
  ASSERT_NO_FATAL_FAILURE(started.Start(frame));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kTutorialPath, OoValue(std::string()));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kDataPath, OoValue(std::string()));
  const fs::path user = data / "vq10";
  fs::create_directories(user);

  const fs::path opened = installed / "tutorials" / "screening.vqpx";
  std::vector<OoFileDialogRequest> saves;
  fs::path answer = user / "screening.vqpx";
  SetFileDialogRunner([&](const OoFileDialogRequest& request) {
    OoFileDialogAnswer reply;
    reply.accepted = true;
    reply.filterIndex = 0;
    if (request.kind == EFileDialogKind::kOpen) {
      reply.path = opened.string();
    } else {
      saves.push_back(request);
      reply.path = answer.string();
    }
    return reply;
  });
  frame->GetWindow().SendCommand(kCmdFileOpen);
  FinishQueuedWork();
  ASSERT_EQ(PathName(), opened.string());
  ASSERT_NO_FATAL_FAILURE(TypeIntoFirstResponseCell("61.25"));
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(fs::path(saves[0].initialFolder), user);
  EXPECT_EQ(saves[0].initialName, "screening");
  EXPECT_EQ(FilesUnder(installed), before);
  EXPECT_NE(testsupport::ReadFileBytes(answer.string()).find(">61.25<"), std::string::npos);
  EXPECT_EQ(PathName(), answer.string());
  EXPECT_FALSE(started.app.GetDocument()->IsModified());

  // Save As into the installation, by a name chosen in the dialog.
  started.boxes.Clear();
  answer = installed / "tutorials" / "mine.vqpx";
  frame->GetWindow().SendCommand(kCmdFileSaveAs);
  FinishQueuedWork();
  EXPECT_EQ(started.boxes.Texts(),
            std::vector<std::string>{"Can't write to " + answer.string() +
                                     ". The folder belongs to the program's installation: save the study in a "
                                     "folder of your own."});
  EXPECT_EQ(FilesUnder(installed), before);
  EXPECT_EQ(PathName(), (user / "screening.vqpx").string());
  SetFileDialogRunner(nullptr);
}

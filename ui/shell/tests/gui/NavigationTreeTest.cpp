// The navigation pane on a display: the rows and icons of a small study's
// node tree, the selection by value, the empty tree, the response menu and
// a picture of the pane.
#include "ui/shell/frame/CNodeView.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "document/files/DesignFiles.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/ProcessTempFolder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/toolkit/windows/OoFrameWindow.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A document adapter that records the rows it was asked to show.
class TreeDocument : public OoShellDocument {
 public:
  bool SaveModified() override { return true; }
  bool OnNewDocument() override { return true; }
  bool OnOpenDocument(const std::string&) override { return true; }
  std::string GetPathName() const override { return {}; }
  void SetModified(bool) override {}
  // The row is recorded before the answer is given, so a refused row lands in the list as well.
  bool SelectNodeByRow(int row) override {
    selected.push_back(row);
    return accept;
  }
  std::vector<int> selected;
  // The answer to each request for a row. When it is false, the tree's SetValue fails and its
  // cursor stays on the old row.
  bool accept = true;
};

// The tree with its menu chosen by the test.
class ChoosingTree : public OoBrowserTree {
 public:
  using OoBrowserTree::OoBrowserTree;
  // No menu opens, so the test never waits for a choice. The call is counted, the menu's item
  // count is kept, and the preset command goes back to the tree as if the user had picked it.
  int TrackMenu(OoPopupMenu& menu) override {
    ++menus;
    texts = menu.GetCount();
    return answer;
  }
  int menus = 0;
  int texts = 0;
  int answer = 0;
};

// The study under test is the one GetDocument() returns, shared by every test in the process. The
// fixture therefore empties it both before and after each test. The member "document" is something
// else: the adapter the tree asks when a row is chosen.
class NavigationTreeTest : public ::testing::Test {
 protected:
  NavigationTreeTest() {
    // Members are built before this body runs, so the temporary configuration folder is already in
    // place when the preferences are set up.
    InitAllPreferences();
    InstallWindowDrawingHooks();
    GetDocument().Clear();
    // AnEmptyNodeTreeShowsUntitled builds no study and relies on the node tree being empty from
    // here on.
    GetDocument().GetNodeTree().Clear();
    m_frame = new wxFrame(nullptr, wxID_ANY, "tree", wxPoint(0, 0), wxDefaultSize);
    // Wide and high enough for the tree at its default width of 200 and for the 200 by 400 tree
    // that the menu test places itself.
    m_frame->SetClientSize(260, 420);
    m_frame->Show();
  }
  ~NavigationTreeTest() override {
    m_frame->Destroy();
    // wxWidgets does not delete a top-level window inside Destroy() but puts it off. The yield
    // gives that work a turn before the drawing hooks are removed.
    wxYield();
    RemoveWindowDrawingHooks();
    GetDocument().Clear();
  }
  // A 2^2 factorial with two responses fitted by A + B.
  void MakeStudy(int responses) {
    OoDocument& document = GetDocument();
    OoDesign& design = document.GetDesign();
    testsupport::DesignBuilder builder(design);
    // The four corners of the square are each run twice. A fit of A + B with an intercept uses 3
    // of the 8 degrees of freedom and leaves 5 for the error, so an ANOVA is possible.
    builder.Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .Responses(responses);
    // The responses differ in their last run alone: it is 16 for the first and 17 for the second.
    for (int r = 0; r < responses; ++r) builder.ResponseValues(r, {10, 14, 11, 17, 9, 15, 12, 16.0 + r});
    builder.Build();
    design.SetUserModel(OoUserModel("A B"));
    // The traits are made from the design once its model is set, and the loop below then copies
    // them to each response.
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
    for (int r = 0; r < responses; ++r) {
      design.GetResponse(r)->SetAnalysisTraits(*design.GetAnalysisTraits());
      design.GetResponse(r)->SetModel(OoUserModel("A B"));
    }
    // The order matters: every response has its traits and model before the analyses are prepared
    // and rebuilt, and the node tree comes last because it is built from the finished document.
    design.PrepareAllAnalyses();
    document.RebuildAnalyses(true, false);
    document.GetNodeTree().Rebuild(document, false);
  }
  // This constructs the view but does not call OnCreate, which is what makes the tree. Each test
  // calls it itself, so that one of them can watch it fail. The callback keeps the tree that the
  // view hands out.
  std::unique_ptr<CNodeView> MakeView(OoShellDocument* document) {
    auto view = std::make_unique<CNodeView>(m_frame, document, [this](OoTransfer* tree) { link = tree; });
    return view;
  }

  testsupport::TempConfigFolder config{"vq10-navigation-tree"};
  wxFrame* m_frame = nullptr;
  TreeDocument document;
  OoTransfer* link = nullptr;
};

}  // namespace

TEST_F(NavigationTreeTest, WithoutADocumentTheViewIsNotMade) {
  auto view = MakeView(nullptr);
  try {
    view->OnCreate();
    // Reached when OnCreate returns normally. FAIL then ends the test, as it does not throw and so
    // cannot land in the handler below.
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Empty document.");
  }
  EXPECT_EQ(view->GetTree(), nullptr);
}

TEST_F(NavigationTreeTest, TheRowsAreTheVisibleNodesWithTheirIcons) {
  MakeStudy(2);
  auto view = MakeView(&document);
  view->OnCreate();
  OoBrowserTree* tree = view->GetTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(link, tree);
  EXPECT_EQ(tree->GetClassName(), "ZRGRIDTREE");
  // The first width is the preference's (200 by default).
  EXPECT_EQ(tree->GetPeer()->GetSize().GetWidth(), GetAppPrefs().GetTreeWidth());
  // OnCreate makes the tree; OnUpdate brings its rows in line with the study's node tree, so the
  // rows are read after it.
  view->OnUpdate();
  const OoNodeTree& nodes = GetDocument().GetNodeTree();
  const std::vector<OoTreeNode>& rows = tree->GetNodes();
  ASSERT_EQ(static_cast<int>(rows.size()), nodes.GetRowCount());
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    texts.push_back(rows[i].text);
    // A row's icon is its own index, not the node's icon number: row 1 holds 1 here, while its
    // node holds 6267.
    EXPECT_EQ(rows[i].icon, static_cast<int>(i));
    EXPECT_EQ(rows[i].kind, OoTreeNode::kPlain);
  }
  // Notes, Design, Summary, Graph Columns, Evaluation, Analysis, the two
  // responses, Optimization, Numerical, Graphical, Post Analysis, Point
  // Prediction, Confirmation, Coefficients Table; no tab page.
  ASSERT_EQ(rows.size(), 15u);
  // rfind with position 0 tests for a prefix. It is used for the rows whose text goes on after the
  // fixed part.
  EXPECT_EQ(texts[0].rfind("Notes for ", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("Design", 0), 0u) << texts[1];
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.begin() + 6),
            (std::vector<std::string>{"Summary", "Graph Columns", "Evaluation", "Analysis"}));
  EXPECT_EQ(texts[6].rfind("R1", 0), 0u) << texts[6];
  EXPECT_EQ(texts[7].rfind("R2", 0), 0u) << texts[7];
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 8, texts.end()),
            (std::vector<std::string>{"Optimization", "Numerical", "Graphical", "Post Analysis", "Point Prediction",
                                      "Confirmation", "Coefficients Table"}));
  // Notes is the root, Design lies under it, and R1 (row 6) and Numerical (row 9) lie one level
  // deeper, under Analysis and Optimization.
  EXPECT_EQ(rows[0].depth, 0);
  EXPECT_EQ(rows[1].depth, 1);
  EXPECT_EQ(rows[6].depth, 2);
  EXPECT_EQ(rows[9].depth, 2);
  // Design's icon pair is 6267/6280; every row's icons loaded.
  EXPECT_EQ(nodes.GetNodeAtRow(1)->icon, 6267);
  EXPECT_EQ(nodes.GetNodeAtRow(1)->secondIcon, 6280);

  const std::filesystem::path picture = testsupport::ProcessTempPath("vq10-navigation-tree.png");
  tree->SetValue(OoPropertyKey(0, 0), OoValue(1));
  // The condition never holds, so this handles events for the full 100 ms and lets the new
  // selection be painted before the picture is taken.
  PumpUntil([] { return false; }, 100);
  ASSERT_TRUE(SaveWindowPng(*m_frame, picture.string()));
  EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

TEST_F(NavigationTreeTest, TheValueSelectsRowsAndWrapsAtBothEnds) {
  MakeStudy(1);
  auto view = MakeView(&document);
  view->OnCreate();
  OoBrowserTree* tree = view->GetTree();
  view->OnUpdate();
  const int count = static_cast<int>(tree->GetNodes().size());
  // One row fewer than the 15 of the study with two responses.
  ASSERT_EQ(count, 14);
  const OoPropertyKey row(0, 0);
  struct Case {
    int value;
    int selected;
  };
  // With 14 rows, -1 goes to row 13, 14 goes to row 0, and 3 stays 3.
  for (const Case c : {Case{-1, count - 1}, Case{count, 0}, Case{3, 3}}) {
    tree->SetValue(row, OoValue(c.value));
    OoValue value;
    ASSERT_TRUE(tree->GetValue(row, value));
    EXPECT_EQ(value.ToInt(), c.selected) << c.value;
    EXPECT_EQ(tree->GetTitle(),
              "OoGridTree " + GetDocument().GetNodeTree().GetNodeAtRow(static_cast<unsigned>(c.selected))->title);
  }
  // The document is asked for the row after wrapping: 13, 0 and 3, not -1, 14 and 3.
  EXPECT_EQ(document.selected, (std::vector<int>{count - 1, 0, 3}));
  // A row the document cannot show keeps the cursor where it was.
  document.accept = false;
  EXPECT_FALSE(tree->SetValue(row, OoValue(5)));
  OoValue value;
  tree->GetValue(row, value);
  // Row 3 is the last one the document accepted; the refused 5 has left no trace in the value.
  EXPECT_EQ(value.ToInt(), 3);
  EXPECT_FALSE(tree->SetValue(OoPropertyKey(1, 0), OoValue(2)));
  EXPECT_FALSE(tree->GetValue(OoPropertyKey(1, 0), value));
}

TEST_F(NavigationTreeTest, AnEmptyNodeTreeShowsUntitled) {
  auto view = MakeView(&document);
  view->OnCreate();
  view->OnUpdate();
  const std::vector<OoTreeNode>& rows = view->GetTree()->GetNodes();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text, "Untitled");
}

// Only a response row gets "&Clear Analysis", which drops that response's
// results alone.
TEST_F(NavigationTreeTest, ClearAnalysisOnAResponseRowDropsOnlyItsResults) {
  MakeStudy(2);
  CMainFrame frame(document);
  OoDocument& study = GetDocument();
  // Both responses must have results at the start, or the check at the end would hold without
  // anything having been cleared.
  ASSERT_NE(study.GetAnalysis(0)->GetAnovaResults(), nullptr);
  ASSERT_NE(study.GetAnalysis(1)->GetAnovaResults(), nullptr);
  // Made directly rather than through CNodeView, so that the tree is the one whose menu the test
  // answers.
  auto* tree = new ChoosingTree(m_frame, document);
  ASSERT_EQ(tree->CreateWnd(nullptr), 1);
  tree->SetBounds(OoRect{0, 0, 200, 400}, true);
  tree->OnNodeViewUpdate(-1);
  // Row 1 is Design, for which no menu is shown at all.
  tree->OnNodeMenu(1);
  EXPECT_EQ(tree->menus, 0);
  tree->answer = kCmdClearAnalysis;
  // Rows 6 and 7 are R1 and R2, so this is the menu of the second response, whose analysis has
  // index 1.
  tree->OnNodeMenu(7);
  EXPECT_EQ(tree->menus, 1);
  EXPECT_EQ(tree->texts, 1);
  EXPECT_NE(study.GetAnalysis(0)->GetAnovaResults(), nullptr);
  EXPECT_EQ(study.GetAnalysis(1)->GetAnovaResults(), nullptr);
}

namespace {

// Gives the study a file path without a real document behind it; changes of the modified flag are
// ignored.
class PathHost : public OoDocumentHost {
 public:
  explicit PathHost(std::string p) : path(std::move(p)) {}
  void SetModifiedFlag(bool) override {}
  std::string GetPathName() const override { return path; }
  std::string path;
};

}  // namespace

// The design file the quick-start script saves: a 2^3 factorial with Y.
TEST_F(NavigationTreeTest, TheQuickStartDesignShowsItsFourteenRows) {
  namespace fs = std::filesystem;
  const fs::path folder(config.Root().string());
  // The program runs on a copy, so the design it saves goes to the temporary folder and not among
  // the examples. copy_file throws on a directory, so the example folder has to hold plain files.
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
    fs::copy_file(entry.path(), folder / entry.path().filename());
  const testsupport::ProgramRun run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "quickstart.xml"}, folder);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const fs::path design = folder / "factorial-runs.vqpx";
  ASSERT_TRUE(fs::exists(design));
  testsupport::MainFrameRecorder posted;
  PathHost host(design.string());
  OoDocument& study = GetDocument();
  study.AttachHost(&host);
  ASSERT_TRUE(OpenDocument(design.string()));
  study.GetNodeTree().Rebuild(study, false);
  study.GetNodeTree().UpdateTitles(study);

  auto view = MakeView(&document);
  view->OnCreate();
  view->OnUpdate();
  const std::vector<OoTreeNode>& rows = view->GetTree()->GetNodes();
  std::vector<std::string> texts;
  for (const OoTreeNode& row : rows) texts.push_back(row.text);
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_EQ(texts[6].rfind("R1:Y", 0), 0u) << texts[6];
  // The text may go on after "R1:Y". Once the prefix is checked, the rest is cut off so that the
  // whole list can be compared at once.
  texts[6] = "R1:Y";
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Notes for factorial-runs.vqpx", "Design (Actual)", "Summary", "Graph Columns",
                                      "Evaluation", "Analysis", "R1:Y", "Optimization", "Numerical", "Graphical",
                                      "Post Analysis", "Point Prediction", "Confirmation", "Coefficients Table"}));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].icon, static_cast<int>(i));
  EXPECT_EQ(study.GetNodeTree().GetNodeAtRow(1)->icon, 6267);
  EXPECT_EQ(study.GetNodeTree().GetNodeAtRow(1)->secondIcon, 6280);

  view->GetTree()->SetValue(OoPropertyKey(0, 0), OoValue(6));
  PumpUntil([] { return false; }, 100);
  const fs::path picture = testsupport::ProcessTempPath("vq10-quickstart-tree.png");
  ASSERT_TRUE(SaveWindowPng(*m_frame, picture.string()));
  // The host is local to this test while the study lives on, so the study must let go of the
  // pointer before the host is destroyed.
  study.AttachHost(nullptr);
}

// The program's own main frame opens the quick-start's design: the tree in
// the splitter's left pane shows its rows, a row chosen there becomes the
// study's current node, and the document's row reaches the tree.
TEST_F(NavigationTreeTest, TheMainFrameShowsTheOpenedDesignInItsLeftPane) {
  namespace fs = std::filesystem;
  const fs::path folder(config.Root().string());
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
    fs::copy_file(entry.path(), folder / entry.path().filename());
  const testsupport::ProgramRun run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "quickstart.xml"}, folder);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const fs::path design = folder / "factorial-runs.vqpx";
  ASSERT_TRUE(fs::exists(design));

  // Declared before the application, so it is destroyed after it.
  OoDocTemplate program;
  FillProgramDocTemplate(program);
  CVQXApp app;
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash"};
  ASSERT_TRUE(info.Parse(2, argv, error)) << error;
  // In place before the program starts, so that a message box is recorded instead of waiting for a
  // user.
  testsupport::MessageBoxRecorder boxes;
  ASSERT_TRUE(app.InitInstance(info, program));
  CMainFrame* frame = GetMainFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->GetNodeView(), nullptr);
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetPeer()->GetParent(), frame->GetWindow().GetPane(0));
  // Before a design the tree has its one row.
  ASSERT_EQ(tree->GetNodes().size(), 1u);

  // Unlike the test above, nothing here rebuilds the node tree or updates the view by hand:
  // opening the file has to bring the rows to the tree by itself.
  ASSERT_TRUE(OpenDocumentByPath(design.string()));
  PumpUntil([] { return false; }, 100);
  const std::vector<OoTreeNode>& rows = tree->GetNodes();
  std::vector<std::string> texts;
  for (const OoTreeNode& row : rows) texts.push_back(row.text);
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_EQ(texts[6].rfind("R1:Y", 0), 0u) << texts[6];
  texts[6] = "R1:Y";
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Notes for factorial-runs.vqpx", "Design (Actual)", "Summary", "Graph Columns",
                                      "Evaluation", "Analysis", "R1:Y", "Optimization", "Numerical", "Graphical",
                                      "Post Analysis", "Point Prediction", "Confirmation", "Coefficients Table"}));

  // A row chosen in the tree becomes the study's current node: a response
  // row shows its first tab, Transform, of that response (the main view of
  // this version shows no node views, so the tree's cursor stays).
  OoNodeTree& nodes = GetDocument().GetNodeTree();
  struct Case {
    int row;
    int kind;
    int index;
  };
  for (const Case& c : {Case{6, kNodeTransform, 0}, Case{2, kNodeSummary, 0}}) {
    tree->SetValue(OoPropertyKey(0, 0), OoValue(c.row));
    PumpUntil([] { return false; }, 20);
    const OoNodeId current(nodes.GetCurrentNodeId());
    EXPECT_EQ(current.GetKind(), c.kind) << c.row;
    EXPECT_EQ(current.GetIndex(), c.index) << c.row;
  }
  // The document's row reaches the tree through the tree's value link, and
  // the tree asks the document for that row's node.
  app.GetDocument()->SetTreeRow(1);
  // The loop left Summary (row 2) as the current node, so finding Design here shows that row 1
  // went all the way through.
  EXPECT_EQ(OoNodeId(nodes.GetCurrentNodeId()).GetKind(), kNodeDesign);

  const fs::path picture = folder / "main-frame-tree.png";
  ASSERT_TRUE(SaveWindowPng(*frame->GetWindow().GetWindow(), picture.string()));
  EXPECT_GT(fs::file_size(picture), 0u);
  // The picture is taken first, because the main frame is gone after this call.
  app.ExitInstance();
  EXPECT_EQ(GetMainFrame(), nullptr);
}

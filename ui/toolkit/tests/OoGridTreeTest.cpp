// The grid tree under the display: its sample's connector bits and shapes,
// the row heights, the expand box, refused selections, Space typed at the
// display, the node menu and a saved picture of the sample.
#include "ui/toolkit/grid/OoGridTree.h"

#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/grid/OoGridTreeController.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A tree over a given node list that records what its owner would see.
class ListTree : public OoGridTree {
 public:
  ListTree(wxWindow* parent, std::vector<OoTreeNode> list, bool sample = false, wxImageList* icons = nullptr)
      : OoGridTree(parent, 51, icons, nullptr), m_list(std::move(list)), m_sample(sample) {}
  void FillNodes(std::vector<OoTreeNode>& out) override {
    if (m_sample) {
      OoGridTree::FillNodes(out);
      return;
    }
    out = m_list;
  }
  bool OnSelectionChanging(int newRow, int oldRow) override {
    changes.push_back({newRow, oldRow});
    return accept;
  }
  void ToggleNode(int row) override { toggled.push_back(row); }
  void OnNodeMenu(int row) override { menus.push_back(row); }

  std::vector<std::pair<int, int>> changes;
  std::vector<int> toggled;
  std::vector<int> menus;
  bool accept = true;

 private:
  std::vector<OoTreeNode> m_list;
  bool m_sample;
};

class CountingShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent&) override { return false; }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }
  void UpdateActiveDocument() override { ++updates; }
  int updates = 0;
};

OoTreeNode Node(int kind, int depth, const std::string& text) { return OoTreeNode{kind, depth, 0, text, 0}; }

class GridTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowDrawingHooks();
    m_frame = new wxFrame(nullptr, wxID_ANY, "tree", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(300, 400);
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }
  ListTree* Make(std::vector<OoTreeNode> list, bool sample = false) {
    auto* tree = new ListTree(m_frame, std::move(list), sample);
    EXPECT_EQ(tree->CreateWnd(nullptr), 1);
    tree->SetBounds(OoRect{0, 0, 300, 400}, true);
    PumpUntil([&] { return tree->GetClientSize().height > 0; });
    return tree;
  }
  static int RowHeight(ListTree* tree, int row) { return tree->layout->GetCellRect(0, row).Height(); }

  wxFrame* m_frame = nullptr;
};

TEST_F(GridTreeTest, EmptyListShowsUntitled) {
  ListTree* tree = Make({});
  ASSERT_EQ(tree->GetNodes().size(), 1u);
  EXPECT_EQ(tree->GetNodes()[0].text, "Untitled");
  EXPECT_EQ(tree->GetNodes()[0].depth, 0);
  EXPECT_EQ(tree->GetClassName(), "ZRGRIDTREE");
}

// Icons of 16: rows of 16 + 4, or 3 x 16 with a group row anywhere.
TEST_F(GridTreeTest, GroupRowMakesEveryRowThreeIconsHigh) {
  ListTree* plain = Make({Node(0, 0, "a"), Node(0, 1, "b")});
  EXPECT_EQ(RowHeight(plain, 0), 20);
  EXPECT_EQ(RowHeight(plain, 1), 20);
  ListTree* grouped = Make({Node(0, 0, "a"), Node(3, 1, "b")});
  EXPECT_EQ(RowHeight(grouped, 0), 48);
  EXPECT_EQ(RowHeight(grouped, 1), 48);
}

// The sample (depths 0 1 2 2 3 3 3 3 2 1 2 2 1 2 2): depth 1 lines span rows
// 1-9 and 9-12, depth 2 rows 2-3, 3-8, 10-11, 13-14, depth 3 rows 4-7.
TEST_F(GridTreeTest, SampleConnectorsAndShapes) {
  ListTree* tree = Make({}, true);
  const std::vector<OoTreeNode>& nodes = tree->GetNodes();
  ASSERT_EQ(nodes.size(), 15u);
  EXPECT_EQ(nodes[2].text, "Status");
  EXPECT_EQ(nodes[2].lineBits, 0b110);
  EXPECT_EQ(tree->LevelShapes(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(nodes[7].text, "test");
  EXPECT_EQ(tree->LevelShapes(7), (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(nodes[8].text, "Constraints");
  EXPECT_EQ(tree->LevelShapes(8), (std::vector<int>{1, 3}));
  EXPECT_EQ(nodes[13].text, "Numeric");
  EXPECT_EQ(tree->LevelShapes(13), (std::vector<int>{0, 2}));
  EXPECT_EQ(nodes[14].text, "Graphical");
  EXPECT_EQ(tree->LevelShapes(14), (std::vector<int>{0, 3}));
  EXPECT_EQ(nodes[0].lineBits, 0);
}

// A press in the box toggles without selecting; elsewhere it selects.
TEST_F(GridTreeTest, BoxClickTogglesWithoutMovingTheSelection) {
  ListTree* tree = Make({Node(0, 0, "root"), Node(1, 1, "open"), Node(0, 2, "leaf")});
  const OoRect box = tree->GetExpandBoxRect(1);
  // Row 1 (20..40), level 0 square (0..16): the box centred on (8, 30).
  EXPECT_EQ(box, (OoRect{3, 25, 14, 36}));
  EXPECT_TRUE(tree->GetExpandBoxRect(0).IsEmpty());
  EXPECT_TRUE(tree->GetExpandBoxRect(2).IsEmpty());
  SendMouse(tree->GetPeer(), wxEVT_LEFT_DOWN, 8, 30);
  SendMouse(tree->GetPeer(), wxEVT_LEFT_UP, 8, 30);
  EXPECT_EQ(tree->toggled, (std::vector<int>{1}));
  EXPECT_EQ(tree->Controller().GetCurrentCell().row, 0);
  SendMouse(tree->GetPeer(), wxEVT_LEFT_DOWN, 100, 30);
  SendMouse(tree->GetPeer(), wxEVT_LEFT_UP, 100, 30);
  EXPECT_EQ(tree->Controller().GetCurrentCell().row, 1);
  EXPECT_EQ(tree->toggled.size(), 1u);
}

TEST_F(GridTreeTest, RefusedSelectionKeepsTheOldNode) {
  ListTree* tree = Make({Node(0, 0, "a"), Node(0, 1, "b"), Node(0, 1, "c")});
  tree->accept = false;
  EXPECT_FALSE(tree->Controller().MoveCursorTo({0, 2}));
  EXPECT_EQ(tree->Controller().GetCurrentCell().row, 0);
  EXPECT_EQ(tree->changes, (std::vector<std::pair<int, int>>{{2, 0}}));
  tree->accept = true;
  EXPECT_TRUE(tree->Controller().MoveCursorTo({0, 2}));
  EXPECT_EQ(tree->Controller().GetCurrentCell().row, 2);
  // The current cell again: no change asked.
  EXPECT_FALSE(tree->Controller().MoveCursorTo({0, 2}));
  EXPECT_EQ(tree->changes.size(), 2u);
  // The owner's update moves the cursor without asking.
  tree->OnNodeViewUpdate(1);
  EXPECT_EQ(tree->Controller().GetCurrentCell().row, 1);
  EXPECT_EQ(tree->changes.size(), 2u);
}

// Space typed at the display toggles the current node; Shift+Space selects
// the row instead.
TEST_F(GridTreeTest, SpaceTogglesAndShiftSpaceSelects) {
  ListTree* tree = Make({Node(0, 0, "a"), Node(2, 1, "b")});
  tree->Controller().MoveCursorTo({0, 1});
  wxUIActionSimulator input;
  m_frame->Raise();
  input.MouseMove(tree->GetPeer()->ClientToScreen(wxPoint(150, 100)));
  tree->GetPeer()->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return tree->GetPeer()->HasFocus(); }, 2000));
  input.Char(' ');
  ASSERT_TRUE(PumpUntil([&] { return !tree->toggled.empty(); }));
  EXPECT_EQ(tree->toggled, (std::vector<int>{1}));
  input.Char(' ', wxMOD_SHIFT);
  PumpUntil([] { return false; }, 150);
  EXPECT_EQ(tree->toggled.size(), 1u);
}

// A right press asks for the node menu; a press the grid leaves alone
// refreshes the active document.
TEST_F(GridTreeTest, RightPressAsksForTheNodeMenu) {
  CountingShell shell;
  OoShellServices* before = SetShellServices(&shell);
  ListTree* tree = Make({Node(0, 0, "a"), Node(0, 1, "b")});
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  right.point = OoPoint{100, 30};
  EXPECT_TRUE(tree->Controller().HandleSelection(right, OoCellRange{OoCellRange::RangeCell, 0, 1, 1, 1}, 0));
  EXPECT_EQ(tree->menus, (std::vector<int>{1}));
  // A press on the node already selected moves nothing: the document's
  // current node is refreshed.
  OoMouseEvent left;
  left.kind = kMouseLeftPress;
  left.point = OoPoint{100, 10};
  EXPECT_FALSE(tree->Controller().HandleSelection(left, OoCellRange{OoCellRange::RangeCell, 0, 0, 1, 1}, 0));
  EXPECT_EQ(shell.updates, 1);
  left.point = OoPoint{100, 30};
  EXPECT_TRUE(tree->Controller().HandleSelection(left, OoCellRange{OoCellRange::RangeCell, 0, 1, 1, 1}, 0));
  EXPECT_EQ(shell.updates, 1);
  SetShellServices(before);
}

// The saved picture of the sample: 15 rows of 20, then the background.
TEST_F(GridTreeTest, SavedSampleIsFifteenRowsOfTwenty) {
  ListTree* tree = Make({}, true);
  ASSERT_EQ(tree->layout->rows.count, 15);
  EXPECT_EQ(tree->layout->GetCellRect(0, 14).top, 280);
  EXPECT_EQ(tree->layout->GetCellRect(0, 14).bottom, 300);
  EXPECT_EQ(tree->layout->GetCellRect(0, 14).right, tree->layout->bounds.right);
  EXPECT_GE(tree->layout->bounds.right, 280);
  PumpUntil([] { return false; }, 200);
  const auto path = std::filesystem::temp_directory_path() / "vq10_grid_tree.png";
  ASSERT_TRUE(SaveWindowPng(*m_frame, path.string()));
  const OoColor face = tree->GetBackgroundColor();
  EXPECT_EQ(PngPixel(path.string(), 150, 310), face);
  // The root's text starts at 16 + 4 in row 0: some pixel of it differs.
  bool text = false;
  for (int x = 20; x < 90 && !text; ++x)
    for (int y = 2; y < 18 && !text; ++y) text = !(PngPixel(path.string(), x, y) == face);
  EXPECT_TRUE(text);
  if (std::getenv("VQ10_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove(path);
}

// An icon of the image list is drawn at the node's place: depth 1 of 16
// pixels, row 1 from 20 on.
TEST_F(GridTreeTest, ImageListIconsAreDrawnAtTheNode) {
  wxImageList icons(16, 16, false);
  wxBitmap red(16, 16, 24);
  {
    wxMemoryDC dc(red);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
  }
  icons.Add(red);
  auto* tree = new ListTree(m_frame, {Node(0, 0, "a"), Node(0, 1, "b")}, false, &icons);
  ASSERT_EQ(tree->CreateWnd(nullptr), 1);
  tree->SetBounds(OoRect{0, 0, 300, 400}, true);
  PumpUntil([] { return false; }, 200);
  const auto path = std::filesystem::temp_directory_path() / "vq10_grid_tree_icons.png";
  ASSERT_TRUE(SaveWindowPng(*m_frame, path.string()));
  EXPECT_EQ(PngPixel(path.string(), 16 + 8, 20 + 8), OoColor(255, 0, 0));
  EXPECT_EQ(PngPixel(path.string(), 0 + 8, 0 + 8), OoColor(255, 0, 0));
  EXPECT_EQ(PngPixel(path.string(), 150, 8), tree->GetBackgroundColor());
  if (std::getenv("VQ10_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove(path);
}

}  // namespace

// The Design node's view in the main frame, end to end: the start-up given
// the quick-start's design file (saved by a headless run of its script) shows
// the run sheet; a response value typed into the sheet's editor reaches the
// document when the user selects another node, and the sheet reads it when
// the user comes back.
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/vocabulary/OoNodeId.h"
#include "factors/response/OoResponse.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/DesignViews.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/OoDesignView.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kTreeRowDesign = 1;
constexpr int kTreeRowSummary = 2;

OoDesignView* CurrentDesignView(CVQXView& pane) { return dynamic_cast<OoDesignView*>(pane.GetCurrentView()); }

}  // namespace

TEST(DesignViewEndToEndTest, AValueTypedIntoTheRunSheetReachesTheDocumentWhenTheUserMovesOn) {
  QuickStartInProgram started("vq10-design-view-end-to-end");
  CMainFrame* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(started.Start(frame));
  testsupport::MessageBoxRecorder& boxes = started.boxes;
  CVQXApp& app = started.app;
  wxWindow* top = frame->GetWindow().GetWindow();
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);

  // The Design node shows the run sheet with the 8 runs.
  PumpUntil([&] { return CurrentDesignView(*pane) != nullptr && pane->GetCurrentView()->GetWindow() != nullptr; });
  OoDesignView* view = CurrentDesignView(*pane);
  ASSERT_NE(view, nullptr);
  auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  const OoDesignTable& table = *view->GetTable();
  ASSERT_EQ(table.GetExtent().rows, 8);
  OoDocument& document = GetDocument();
  EXPECT_FALSE(app.GetDocument()->IsModified());

  // Y's column, and the row of standard run 1 (design row 0).
  int yColumn = -1;
  for (int column = 0; column < table.GetExtent().columns; ++column)
    if (table.GetColumnKind(column) == kColumnResponse) yColumn = column;
  ASSERT_GE(yColumn, 0);
  int row = -1;
  for (int r = 0; r < table.GetExtent().rows; ++r)
    if (table.GetDesignRow(r) == 0) row = r;
  ASSERT_GE(row, 0);
  OoValue stored;
  document.GetDesign().GetResponse(0)->GetRunValue(0, stored);
  ASSERT_NE(stored.ToDouble(), 61.0);
  // Y's fit summary made, as its Fit Summary page makes it.
  const std::shared_ptr<OoAnalysisData> before = document.GetAnalysisById(document.GetDesign().GetResponse(0)->index);
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(before->ComputeFitSummary());
  ASSERT_NE(before->GetFitSummary(), nullptr);

  // A click on that cell and 61 typed into the editor it opens, the edit
  // left open.
  top->Raise();
  ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*grid, yColumn, row));
  wxUIActionSimulator input;
  auto* editor = static_cast<wxTextCtrl*>(grid->GetCellCursor().GetEditText()->GetPeer());
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  editor->SelectAll();
  input.Text("61");
  ASSERT_TRUE(PumpUntil([&] { return editor->GetValue().utf8_string() == "61"; }));
  EXPECT_TRUE(view->HasPendingEdit());

  // "Summary" chosen in the tree: the view is left and the run sheet copied
  // into the document.
  tree->SetValue(OoPropertyKey(0, 0), OoValue(kTreeRowSummary));
  PumpUntil([&] { return OoNodeId(document.GetNodeTree().GetCurrentNodeId()).GetKind() == kNodeSummary; });
  ASSERT_EQ(OoNodeId(document.GetNodeTree().GetCurrentNodeId()).GetKind(), kNodeSummary);
  PumpUntil([] { return false; }, 100);
  const OoResponse& y = *document.GetDesign().GetResponse(0);
  y.GetRunValue(0, stored);
  EXPECT_EQ(stored.ToDouble(), 61.0);
  // Y's analysis starts again: no fit summary, no ANOVA.
  const std::shared_ptr<OoAnalysisData> analysis = document.GetAnalysisById(y.index);
  ASSERT_NE(analysis, nullptr);
  EXPECT_EQ(analysis->GetFitSummary(), nullptr);
  EXPECT_EQ(analysis->GetAnovaResults(), nullptr);
  EXPECT_TRUE(app.GetDocument()->IsModified());

  // Back on Design: the sheet reads 61, and the typed value can still be
  // undone (the study keeps the sheet's edit history).
  tree->SetValue(OoPropertyKey(0, 0), OoValue(kTreeRowDesign));
  PumpUntil([&] { return CurrentDesignView(*pane) != nullptr && pane->GetCurrentView()->GetWindow() != nullptr; });
  view = CurrentDesignView(*pane);
  ASSERT_NE(view, nullptr);
  OoValue shown;
  view->GetTable()->GetCell(yColumn, row, shown);
  EXPECT_EQ(shown.ToDouble(), 61.0);
  EXPECT_TRUE(view->GetTable()->CanUndo());

  boxes.answer = 0;
  frame->GetWindow().Close();
  PumpUntil([frame] { return !frame->GetWindow().IsAlive(); });
  app.ExitInstance();
  EXPECT_EQ(GetMainFrame(), nullptr);
}

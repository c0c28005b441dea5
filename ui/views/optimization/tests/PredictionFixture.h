/*
 * Supplies the shared study and the means to act on it like a user and read back the results. The
 * fixture fits the factorial into its document and shows a frame; Open then hosts a view there and
 * records it, so that TearDown can delete it before the frame. The typing and clicking helpers
 * drive the controls through wx events and pump the event loop afterwards, because views may react
 * late. ReportNumbers and HasRow turn a report into rows of numbers to compare within a tolerance.
 */
#pragma once
// The study of the point prediction and confirmation views' tests: the
// replicated 2^2 factorial (A, B in -1 .. 1 twice, standard order),
// y = 10, 18, 12, 22, 11, 17, 13, 21, fitted by A + B, in a frame of its own.
//
// R: A <- rep(c(-1,1), 4); B <- rep(c(-1,-1,1,1), 2)
//    y <- c(10,18,12,22,11,17,13,21); f <- lm(y ~ A + B)
//    coef(f)            # 15.5, 4, 1.5;  summary(f)$sigma  # 0.894427
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "optimization/OoOptimization.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <string>
#include <vector>

// Gives design and response the same traits and model, and only then prepares and rebuilds the
// analyses, which work from them. The runs are two passes in standard order, so each corner has
// two values, such as 10 and 11 at (-1, -1).
inline void BuildReplicatedFactorial(OoDocument& document) {
  OoDesign& design = document.GetDesign();
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {10, 18, 12, 22, 11, 17, 13, 21})
      .Build();
  design.SetUserModel(OoUserModel("Intercept A B"));
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.GetResponse(0)->SetModel(OoUserModel("Intercept A B"));
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
}

// Every number in the report's tab text, line by line.
inline std::vector<std::vector<double>> ReportNumbers(OoExportable& report) {
  std::vector<std::vector<double>> rows;
  for (const std::string& line : testsupport::SplitReportLines(testsupport::WriteTabText(report))) {
    std::vector<double> numbers;
    std::size_t start = 0;
    // The end of the line counts as a last tab, and start then moves past the size and ends the
    // loop. An empty last cell is still visited.
    while (start <= line.size()) {
      std::size_t tab = line.find('\t', start);
      if (tab == std::string::npos) tab = line.size();
      const std::string cell = line.substr(start, tab - start);
      try {
        std::size_t used = 0;
        const double x = std::stod(cell, &used);
        // Only cells that are a number to the last character count: "95% CI" parses as 95 but uses
        // two characters and is dropped. Since other cells leave no gap, "A\t0.5\t-1\t1" gives
        // {0.5, -1, 1}.
        if (used == cell.size()) numbers.push_back(x);
      } catch (const std::exception&) {
      }
      start = tab + 1;
    }
    // Added even when empty, so row n stays the report's line n.
    rows.push_back(numbers);
  }
  return rows;
}

// Whether some line holds the numbers in this order (each within tol).
inline bool HasRow(const std::vector<std::vector<double>>& rows, const std::vector<double>& wanted, double tol) {
  for (const std::vector<double>& row : rows) {
    // The numbers must be neighbours but may start anywhere in the row. Written as a sum because
    // row.size() - wanted.size() would wrap around for a row shorter than the wanted one.
    for (std::size_t first = 0; first + wanted.size() <= row.size(); ++first) {
      bool all = true;
      for (std::size_t k = 0; k < wanted.size() && all; ++k) all = std::fabs(row[first + k] - wanted[k]) <= tol;
      if (all) return true;
    }
  }
  return false;
}

// Searches depth first and compares the id from ControlIdOf, not wx's own GetId. The root itself
// is not tested, and null means that nothing below it matches.
inline wxWindow* FindWindowById(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindWindowById(child, id)) return inner;
  }
  return nullptr;
}

// Searches below every top-level window, since a control may sit in a dialog or palette outside
// the test's frame. The first match wins.
inline wxWindow* FindAnyWindowById(int id) {
  for (wxWindow* top : wxTopLevelWindows)
    if (wxWindow* found = FindWindowById(top, id)) return found;
  return nullptr;
}

// The text typed into the edit and the focus left, as a user does.
inline void TypeIntoEdit(int id, const std::string& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(FindAnyWindowById(id));
  ASSERT_NE(edit, nullptr) << id;
  // ChangeValue sends no text event, so the control's owner learns of the new text through the
  // focus event that follows.
  edit->ChangeValue(wxString::FromUTF8(text));
  wxFocusEvent event(wxEVT_KILL_FOCUS, edit->GetId());
  event.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(event);
  PumpUntil([] { return false; }, 30);
}

// Sends the button event straight to the button's handler, so neither the mouse nor the button's
// place on the screen matters.
inline void ClickButton(int id) {
  wxWindow* button = FindAnyWindowById(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 50);
}

// Types the text into the grid's cell as a user does: the cell clicked, the text typed into its editor, then the key
// (Tab by default).
inline void TypeIntoCell(OoGridEdit& grid, int column, int row, const std::string& text, int key = WXK_TAB) {
  wxWindow* top = wxGetTopLevelParent(grid.GetPeer());
  // The simulated keys further down go to whichever window has the focus, so the grid's window is
  // brought to the front first.
  if (top != nullptr) top->Raise();
  grid.GetPeer()->SetFocus();
  PumpUntil([] { return false; }, 30);
  const OoRect cell = grid.layout->GetCellRect(column, row);
  const int x = cell.left + 5;
  const int y = (cell.top + cell.bottom) / 2;
  SendMouse(grid.GetPeer(), wxEVT_LEFT_DOWN, x, y);
  SendMouse(grid.GetPeer(), wxEVT_LEFT_UP, x, y);
  PumpUntil([] { return false; }, 30);
  grid.GetCellCursor().FocusEditor();
  auto* editor = dynamic_cast<wxTextCtrl*>(grid.GetCellCursor().GetEditText()->GetPeer());
  ASSERT_NE(editor, nullptr);
  // Typing before the editor has the focus would send the characters elsewhere, so the helper
  // waits for it and fails if it never comes.
  ASSERT_TRUE(PumpUntil([&] { return editor->HasFocus(); }, 2000));
  // Selected so that the typed text replaces the old value and is not added to it.
  editor->SelectAll();
  wxUIActionSimulator input;
  input.Text(text.c_str());
  // The closing key is sent only once the whole text has arrived; an earlier Tab could leave the
  // cell with part of it.
  ASSERT_TRUE(PumpUntil([&] { return editor->GetValue().utf8_string() == text; }));
  input.Char(key);
  PumpUntil([] { return false; }, 100);
}

// A picture of the frame alone: the palettes, which float over it as
// windows of their own, are moved beside it meanwhile (the picture is read
// back from the display).
inline bool SaveFrameOnlyPng(wxWindow& frame, const std::string& path) {
  std::vector<std::pair<wxWindow*, wxPoint>> moved;
  const int right = frame.GetScreenRect().GetRight() + 10;
  int y = 0;
  for (wxWindow* top : wxTopLevelWindows) {
    if (top == &frame || !top->IsShown()) continue;
    // The old place is noted before the move. The windows are stacked downwards to the right of
    // the frame, 10 pixels apart, so they cover neither it nor each other.
    moved.emplace_back(top, top->GetPosition());
    top->Move(right, y);
    y += top->GetSize().y + 10;
  }
  PumpUntil([] { return false; }, 100);
  frame.Refresh();
  frame.Update();
  PumpUntil([] { return false; }, 200);
  const bool saved = SaveWindowPng(frame, path);
  // Runs whether or not the picture was saved, so the palettes are back in place for the rest of
  // the test.
  for (auto& [top, place] : moved) top->Move(place);
  return saved;
}

class PredictionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    InstallWindowDrawingHooks();
    BuildReplicatedFactorial(document);
    frame = new wxFrame(nullptr, wxID_ANY, "prediction", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(760, 420);
    frame->Show();
    PumpUntil([this] { return frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // The views go first, because their windows sit in the frame destroyed next.
    for (OoView* view : views) OoView::DeleteView(view);
    frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }
  // Takes the view as its concrete type, records it for TearDown and brings it up in the frame,
  // with bounds equal to the frame's client size. Returns null after a reported failure when the
  // view is of another type, so callers check the result.
  template <class View>
  View* Open(OoView* made) {
    auto* view = dynamic_cast<View*>(made);
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    views.push_back(view);
    view->SetHostPane(frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->SetWindowBounds(OoRect{0, 0, 760, 420}, true);
    view->ShowToolboxes(true);
    PumpUntil([] { return false; }, 100);
    return view;
  }

  testsupport::TempConfigFolder config{"vq10-prediction"};
  testsupport::MainFrameRecorder posted;
  testsupport::MessageBoxRecorder boxes;
  OoDocument document;
  wxFrame* frame = nullptr;
  std::vector<OoView*> views;
};

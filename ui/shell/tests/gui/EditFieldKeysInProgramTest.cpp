// The edit keys typed into a field of a view of the running program: the
// main frame's accelerators hold Ctrl+A, Ctrl+Z, Ctrl+C, Ctrl+V and Ctrl+X
// for its Edit menu, and a field with the focus takes them first.
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/optimization/OptimizationViews.h"
#include "ui/views/optimization/graphs/OoSetupOverlay.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The shown text field of the given id among the window's children.
wxTextCtrl* ShownField(wxWindow* window, int id) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(window); field != nullptr && ControlIdOf(field) == id && field->IsShown())
    return field;
  for (wxWindow* child : window->GetChildren())
    if (wxTextCtrl* found = ShownField(child, id)) return found;
  return nullptr;
}

class EditFieldKeysInProgram : public ::testing::Test {
 protected:
  EditFieldKeysInProgram() : started("vq10-edit-keys") {}

  void SetUp() override {
    const fs::path script =
        fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / "views" / "graphs" / "tests" / "data" / "fitted-factorial.xml";
    ASSERT_NO_FATAL_FAILURE(started.Start(frame, script.lexically_normal().string(), "fitted.vqpx"));
    top = frame->GetWindow().GetWindow();
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
  }
  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    m_input.Char(key, modifiers);
    PumpUntil([] { return false; }, 80);
  }
  void Type(const char* text) {
    m_input.Text(text);
    PumpUntil([] { return false; }, 80);
  }

  QuickStartInProgram started;
  RegisteredViews<RegisterOptimizationViews> optimizationViews;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
  wxUIActionSimulator m_input;
};

}  // namespace

// The graphical optimization's lower limit: End, Ctrl+A and 79 leave 79; the
// text cut and pasted back, then the paste undone, all in the field.
TEST_F(EditFieldKeysInProgram, TheGraphicalLowerLimitTakesTheEditKeys) {
  program_clicks::ClickTreeRow(*tree, "Graphical");
  ASSERT_EQ(program_clicks::ClickTab(*pane, "Criteria"), kNodeGraphicalCriteria);
  wxTextCtrl* low = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (low = ShownField(top, kOverlayLowerLimit)) != nullptr; }));
  ASSERT_TRUE(PumpUntil([&] { return low->IsShownOnScreen(); }));
  top->Raise();
  program_clicks::ClickMiddleOf(low);
  ASSERT_TRUE(PumpUntil([&] { return low->HasFocus(); }, 2000));
  low->ChangeValue("78");
  Key(WXK_END);
  Key('A', wxMOD_CONTROL);
  Type("79");
  EXPECT_EQ(low->GetValue().utf8_string(), "79");
  Key('A', wxMOD_CONTROL);
  Key('X', wxMOD_CONTROL);
  EXPECT_EQ(low->GetValue().utf8_string(), "");
  Key('V', wxMOD_CONTROL);
  Key('V', wxMOD_CONTROL);
  EXPECT_EQ(low->GetValue().utf8_string(), "7979");
  Key('Z', wxMOD_CONTROL);
  EXPECT_EQ(low->GetValue().utf8_string(), "79");
}

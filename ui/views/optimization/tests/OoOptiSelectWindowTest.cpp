// The Criteria window on the display: its dialog over the set-up, driven by
// events sent to its controls, read back from the controls.
#include "ui/views/optimization/OoOptiSelectView.h"

#include "drawing/dc/TextMeasurement.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/MessageIds.h"
#include "optimization/OoOptiCriterion.h"
#include "preferences/groups/OoFontPrefs.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "document/study/OoDocument.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/optimization/OoRampControl.h"
#include "ui/views/optimization/tests/FittedDesign.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

wxWindow* FindById(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindById(child, id)) return inner;
  }
  return nullptr;
}

std::string LabelOf(wxWindow* root, int id) {
  wxWindow* window = FindById(root, id);
  if (window == nullptr) return "(none " + std::to_string(id) + ")";
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
  if (auto* choice = dynamic_cast<wxChoice*>(window)) return choice->GetStringSelection().utf8_string();
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo->GetValue().utf8_string();
  return window->GetLabel().utf8_string();
}

class OoOptiSelectWindowTest : public ::testing::Test {
 protected:
  void Open(const std::string& responseName = "Yield") {
    BuildFittedDesign(design, space, responseName);
    // The response is to be maximized between 10 and 20.
    OoOptiCriterion& yield = *design.GetOptimization()->FindResponseCriterion(0);
    OoOptiGoal goal = yield.GetDisplayGoal();
    goal.SetKind(kGoalMaximize);
    goal.SetLimits(10, 20);
    yield.SetGoal(goal);
    setup = std::make_unique<OoSetupOptimize>(design.GetOptimization(), &design);
    frame = new wxFrame(nullptr, wxID_ANY, "criteria", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(780, 600);
    window = new OoOptiSelectWindow(frame, *setup);
    OoWindowSpec spec;
    spec.rect = OoRect{0, 0, 780, 600};
    ASSERT_EQ(window->CreateWnd(&spec), 1);
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
    ASSERT_NE(window->GetDialog(), nullptr);
    PumpUntil([] { return false; }, 100);
  }
  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  wxWindow* Root() { return window->GetPeer(); }
  // The criterion at that list position chosen by a selection event.
  void Choose(int position) {
    auto* list = dynamic_cast<wxListBox*>(FindById(Root(), kOptiCriteriaList));
    ASSERT_NE(list, nullptr);
    list->SetSelection(position);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(position);
    list->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 50);
  }
  int YieldPosition() {
    return design.GetOptimization()->GetCriterionPosition(*design.GetOptimization()->FindResponseCriterion(0),
                                                          kFilterInSearch);
  }
  // The text typed into the edit and the focus left, as a user does.
  void TypeInto(int id, const std::string& text, bool leave = true) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindById(Root(), id));
    ASSERT_NE(edit, nullptr) << id;
    edit->ChangeValue(wxString::FromUTF8(text));
    if (!leave) return;
    wxFocusEvent event(wxEVT_KILL_FOCUS, edit->GetId());
    event.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 30);
  }

  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  std::unique_ptr<OoModelSpace> space;
  std::unique_ptr<OoSetupOptimize> setup;
  wxFrame* frame = nullptr;
  OoOptiSelectWindow* window = nullptr;
};

}  // namespace

// The dialog is made under the wait cursor, fills the window at its first
// size and after a resize, and takes the focus the window is given.
TEST_F(OoOptiSelectWindowTest, TheDialogIsMadeUnderTheWaitCursorFillsTheWindowAndTakesItsFocus) {
  // What the cursor showed: "wait" with the dialog not made yet, "back"
  // with it made.
  std::vector<std::string> cursor;
  const WaitCursorHooks previous = SetWaitCursorHooks({[this, &cursor] {
                                                         const bool made = window != nullptr && window->GetDialog();
                                                         cursor.push_back(made ? "wait, made" : "wait");
                                                         return std::intptr_t{7};
                                                       },
                                                       [this, &cursor](std::intptr_t saved) {
                                                         const bool made = window != nullptr && window->GetDialog();
                                                         cursor.push_back(saved == 7 && made ? "back, made" : "back");
                                                       }});
  Open();
  SetWaitCursorHooks(previous);
  EXPECT_EQ(cursor, (std::vector<std::string>{"wait", "back, made"}));

  wxWindow* page = window->GetDialog()->GetWindow();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetSize(), Root()->GetClientSize());
  EXPECT_EQ(page->GetSize(), wxSize(780, 600));
  frame->SetClientSize(900, 720);
  PumpUntil([&] { return Root()->GetClientSize() == wxSize(900, 720); }, 1000);
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(Root()->GetClientSize(), wxSize(900, 720));
  EXPECT_EQ(page->GetSize(), wxSize(900, 720));

  window->Activate();
  PumpUntil([] { return false; }, 100);
  wxWindow* focus = wxWindow::FindFocus();
  ASSERT_NE(focus, nullptr);
  bool inPage = false;
  for (wxWindow* at = focus; at != nullptr && !inPage; at = at->GetParent()) inPage = at == page;
  EXPECT_TRUE(inPage) << ControlIdOf(focus);
}

// The Importance drop-down stands whole above the ramp: the ramp starts below
// the drop-down's lower edge on the screen, so nothing of the box is drawn over.
TEST_F(OoOptiSelectWindowTest, TheImportanceDropDownIsNotCutByTheRamp) {
  Open();
  Choose(YieldPosition());
  wxWindow* importance = FindById(Root(), kOptiImportance);
  ASSERT_NE(importance, nullptr);
  ASSERT_TRUE(importance->IsShown());
  ASSERT_NE(window->GetDialog()->GetRamp(), nullptr);
  wxWindow* ramp = window->GetDialog()->GetRamp()->GetPeer();
  ASSERT_NE(ramp, nullptr);
  const wxRect box = importance->GetScreenRect();
  const wxRect graph = ramp->GetScreenRect();
  EXPECT_LE(box.GetBottom(), graph.GetTop()) << box.GetBottom() << " " << graph.GetTop();
  // No other control of the page lies over the box.
  for (wxWindow* other : importance->GetParent()->GetChildren()) {
    if (other != importance && other != ramp && other->IsShown()) {
      EXPECT_FALSE(other->GetScreenRect().Intersects(box)) << ControlIdOf(other);
    }
  }
  // The box has the height the desktop draws a drop-down with.
  EXPECT_GE(box.GetHeight(), importance->GetBestSize().GetHeight());
  // The ramp keeps its lower edge and the width of its place.
  EXPECT_GT(graph.GetHeight(), 100);
  const std::string png = (std::filesystem::temp_directory_path() / "criteria-importance.png").string();
  EXPECT_TRUE(SaveWindowPng(*frame, png));
  testsupport::KeepPicture(png);
}

// Choosing the response shows its goal and limits; an upper limit typed
// after a search puts the search out of date, the same goal typed again
// does not; a weight of 20 typed and the view left is refused with 71 and
// the weight reads 1 again.
TEST_F(OoOptiSelectWindowTest, TheGoalOfTheChosenCriterion) {
  Open();
  Choose(YieldPosition());
  EXPECT_EQ(LabelOf(Root(), kOptiGoalCombo), "maximize");
  EXPECT_EQ(LabelOf(Root(), kOptiLowerLimit), "10");
  EXPECT_EQ(LabelOf(Root(), kOptiUpperLimit), "20");
  EXPECT_EQ(LabelOf(Root(), kOptiTitle), "Yield");
  ASSERT_NE(window->GetDialog()->GetRamp(), nullptr);
  const std::string png = (std::filesystem::temp_directory_path() / "criteria-window.png").string();
  EXPECT_TRUE(SaveWindowPng(*frame, png));
  testsupport::KeepPicture(png);

  OoOptimization& optimization = *design.GetOptimization();
  // The results view searches while the criteria view is away; coming back
  // writes the controls again.
  optimization.SearchOptimum();
  ASSERT_TRUE(optimization.IsSearchDone());
  window->GetDialog()->GetLinks().WriteAll();
  TypeInto(kOptiUpperLimit, "18");
  EXPECT_FALSE(optimization.IsSearchDone());
  EXPECT_DOUBLE_EQ(optimization.FindResponseCriterion(0)->GetDisplayGoal().GetLimits().high, 18.0);
  optimization.SearchOptimum();
  ASSERT_TRUE(optimization.IsSearchDone());
  window->GetDialog()->GetLinks().WriteAll();
  TypeInto(kOptiUpperLimit, "18");
  EXPECT_TRUE(optimization.IsSearchDone());

  boxes.Clear();
  TypeInto(kOptiLowerWeight, "20", false);
  EXPECT_FALSE(window->CanDeactivate(true));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgOptimizationWeightRange});
  EXPECT_EQ(LabelOf(Root(), kOptiLowerWeight), "1");
}

// A drag of the ramp's lower handle reaches the set-up as a change of
// control 345: the weight edit shows the new weight and the criterion holds it.
TEST_F(OoOptiSelectWindowTest, ARampDragReachesTheWeightEdit) {
  Open();
  Choose(YieldPosition());
  OoRampControl* ramp = window->GetDialog()->GetRamp();
  ASSERT_NE(ramp, nullptr);
  const OoRect handle = ramp->GetWeightHandleRect(0);
  ASSERT_FALSE(handle.IsEmpty());
  const wxPoint origin = ramp->GetPeer()->ClientToScreen(wxPoint(0, 0));
  const wxPoint start = origin + wxPoint((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
  wxUIActionSimulator input;
  input.MouseMove(start);
  PumpUntil([] { return false; }, 100);
  input.MouseDown();
  PumpUntil([] { return false; }, 50);
  input.MouseMove(start + wxPoint(0, 10));
  PumpUntil([] { return false; }, 50);
  input.MouseMove(start + wxPoint(0, 20));
  PumpUntil([] { return false; }, 50);
  input.MouseUp();
  const double before = 1.0;
  ASSERT_TRUE(PumpUntil([&] { return LabelOf(Root(), kOptiLowerWeight) != "1"; }));
  const double weight = setup->GetDisplayRecord().goal.GetWeights().first;
  // Lower on the band than desirability 0.5: a weight above 1.
  EXPECT_GT(weight, before);
  EXPECT_NEAR(std::stod(LabelOf(Root(), kOptiLowerWeight)), weight, 1e-3 * weight);
  EXPECT_DOUBLE_EQ(design.GetOptimization()->FindResponseCriterion(0)->GetDisplayGoal().GetWeights().first, weight);
  const std::string png = (std::filesystem::temp_directory_path() / "criteria-ramp-dragged.png").string();
  EXPECT_TRUE(SaveWindowPng(*frame, png));
  testsupport::KeepPicture(png);
}

// A goal chosen in the combo that its limits cannot take is refused with
// 399, and the combo shows the goal that stands.
TEST_F(OoOptiSelectWindowTest, ARefusedGoalChoiceShowsTheGoalBefore) {
  Open();
  Choose(YieldPosition());
  const auto chooseGoal = [this](const std::string& text) {
    wxWindow* window = FindById(Root(), kOptiGoalCombo);
    ASSERT_NE(window, nullptr);
    wxEventType type = wxEVT_CHOICE;
    int selection = 0;
    if (auto* choice = dynamic_cast<wxChoice*>(window)) {
      ASSERT_TRUE(choice->SetStringSelection(wxString::FromUTF8(text))) << text;
      selection = choice->GetSelection();
    } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
      ASSERT_TRUE(combo->SetStringSelection(wxString::FromUTF8(text))) << text;
      type = wxEVT_COMBOBOX;
      selection = combo->GetSelection();
    } else {
      FAIL() << "the goal list is neither a choice nor a combo box";
    }
    wxCommandEvent event(type, window->GetId());
    event.SetInt(selection);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 50);
  };
  chooseGoal("none");
  ASSERT_EQ(setup->GetDisplayRecord().goal.GetKind(), kGoalNone);
  TypeInto(kOptiLowerLimit, "");
  boxes.Clear();
  chooseGoal("target ->");
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgBothLimitsRequired});
  EXPECT_EQ(setup->GetDisplayRecord().goal.GetKind(), kGoalNone);
  EXPECT_EQ(LabelOf(Root(), kOptiGoalCombo), "none");
}

// A name of 60 characters is cut to the title's 375 pixels, "..." at its end.
TEST_F(OoOptiSelectWindowTest, ALongNameIsShortenedInTheTitle) {
  const std::string name(60, 'W');
  Open(name);
  Choose(YieldPosition());
  const std::string title = LabelOf(Root(), kOptiTitle);
  ASSERT_GE(title.size(), 3u);
  EXPECT_EQ(title.substr(title.size() - 3), "...");
  EXPECT_LT(title.size(), name.size());
  OoFontSpec font = GetControlFont();
  font.SetCellHeight(20);
  font.SetStyle(1, true);
  EXPECT_LE(MeasureTextInFont(title, font).width, 375);
  const std::string png = (std::filesystem::temp_directory_path() / "criteria-long-name.png").string();
  EXPECT_TRUE(SaveWindowPng(*frame, png));
  testsupport::KeepPicture(png);
}

namespace {

// The view over a study whose fit the test makes itself: its window may
// always be made.
class SelectViewOverFit : public OoOptiSelectView {
 public:
  using OoOptiSelectView::OoOptiSelectView;
  bool CanCreateWindow(std::string&) override { return true; }
};

// A push button of that control id in any top-level window (the palettes).
wxWindow* FindAnywhere(int id) {
  for (wxWindow* top : wxTopLevelWindows)
    if (wxWindow* found = FindById(top, id)) return found;
  return nullptr;
}

void Click(wxWindow* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 50);
}

}  // namespace

// The palette's "Text" button shows the set-up report in a grid, "Normal"
// the dialog again with the criterion chosen before.
TEST(OoOptiSelectView, ThePaletteSwitchesBetweenTheDialogAndTheReport) {
  testsupport::MessageBoxRecorder boxes;
  OoDocument document;
  std::unique_ptr<OoModelSpace> space;
  BuildFittedDesign(document.GetDesign(), space);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "criteria view", wxPoint(0, 0), wxDefaultSize);
  frame->SetClientSize(800, 600);
  frame->Show();
  ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }));
  auto* view = new SelectViewOverFit(document);
  view->SetHostPane(frame);
  view->BuildMenu();
  view->RebuildWindow(true);
  view->ShowToolboxes(true);
  view->SetWindowBounds(OoRect{0, 0, 780, 580}, true);
  PumpUntil([] { return false; }, 100);
  ASSERT_NE(dynamic_cast<OoOptiSelectWindow*>(view->GetWindow()), nullptr);
  // Yield chosen in the dialog, by a selection event on the list.
  const int yield = document.GetDesign().GetOptimization()->GetCriterionPosition(
      *document.GetDesign().GetOptimization()->FindResponseCriterion(0), kFilterInSearch);
  auto* list = dynamic_cast<wxListBox*>(FindById(view->GetWindow()->GetPeer(), kOptiCriteriaList));
  ASSERT_NE(list, nullptr);
  list->SetSelection(yield);
  wxCommandEvent pick(wxEVT_LISTBOX, list->GetId());
  pick.SetEventObject(list);
  pick.SetInt(yield);
  list->GetEventHandler()->ProcessEvent(pick);
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(LabelOf(view->GetWindow()->GetPeer(), kOptiTitle), "Yield");
  wxWindow* text = FindAnywhere(kOptiTextCommand);
  ASSERT_NE(text, nullptr);
  Click(text);
  ASSERT_TRUE(PumpUntil([view] { return dynamic_cast<OoExportableGridView*>(view->GetWindow()) != nullptr; }));
  EXPECT_EQ(view->GetWindow()->GetSpec().text, "OoOptiSelectView");
  Click(FindAnywhere(kOptiNormalCommand));
  ASSERT_TRUE(PumpUntil([view] { return dynamic_cast<OoOptiSelectWindow*>(view->GetWindow()) != nullptr; }));
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(LabelOf(view->GetWindow()->GetPeer(), kOptiTitle), "Yield");
  EXPECT_EQ(view->GetSetup().GetSelectedIndex(), yield);
  OoView::DeleteView(view);
  frame->Destroy();
  PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

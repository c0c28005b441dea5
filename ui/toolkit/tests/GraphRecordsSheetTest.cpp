// The window form of the graph preferences sheet over a model graph's
// records: its pages, entries read back into the records on OK, refused
// entries, cancel, and the graph UI hook that opens it.
#include "ui/toolkit/dialogs/GraphRecordsSheet.h"

#include "drawing/holder/GraphUiHook.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/contour/OoContourLevels.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/propdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The modal sheet once it shows, or null.
wxPropertySheetDialog* ShownSheet() {
  // A dialog is in wxTopLevelWindows from its construction on, so the cast alone could return a
  // sheet whose modal loop has not begun. Both further checks hold the caller back until OK and
  // Cancel can end that loop.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* box = dynamic_cast<wxPropertySheetDialog*>(window);
    if (box != nullptr && box->IsModal() && box->IsShownOnScreen()) return box;
  }
  return nullptr;
}

// The ASSERT returns from this helper only: after a wrong control name the failure is recorded and
// the calling test goes on to its next step.
void Type(wxWindow* box, const std::string& name, const std::string& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(name, box));
  ASSERT_NE(edit, nullptr) << name;
  edit->SetValue(wxString::FromUTF8(text));
}

// SetSelection sends no radio box event, so the sheet learns of the choice only by reading the
// control. In these tests choice 1 leads to the manual list and choice 2 to the incremental
// levels.
void Choose(wxWindow* box, int choice) {
  auto* mode = dynamic_cast<wxRadioBox*>(wxWindow::FindWindowByName("levels.mode", box));
  ASSERT_NE(mode, nullptr);
  mode->SetSelection(choice);
}

// ProcessEvent handles the click before it returns, and a command event the button does not take
// travels up to its dialog. A caller can therefore look at the sheet's state right after the
// press.
void Press(wxWindow* box, int id) {
  wxWindow* button = box->FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

std::vector<std::string> PageTitles(wxPropertySheetDialog& box) {
  std::vector<std::string> titles;
  for (std::size_t i = 0; i < box.GetBookCtrl()->GetPageCount(); ++i)
    titles.push_back(box.GetBookCtrl()->GetPageText(i).utf8_string());
  return titles;
}

// The fixture owns the records the sheet edits. Each test starts from two axes of -1 to 1 with two
// fixed decimals and from automatic contour levels, then compares the records after the sheet has
// closed.
class GraphRecordsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "graph", wxPoint(120, 120), wxDefaultSize);
    m_frame->SetClientSize(300, 200);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
    for (const char* title : {"X1 Axis", "X2 Axis"}) {
      axes.emplace_back(title, OoFloatRange(-1.0, 1.0), MakeFormatFilter(OoFormat(2, OoFormat::kFixed)), kAxisFactor,
                        false);
      axes.back().label = "A: Time";
    }
    levels.mode = kContourLevelsAuto;
    levels.count = 4;
    levels.levels = OoFloatArray{2.0, 4.0};
  }
  void TearDown() override {
    m_frame->Destroy();
    // Destroy only schedules the frame's deletion. The condition is never true, so the pump runs
    // for its whole limit and gives the pending deletion its turn before the next test.
    PumpUntil([] { return false; }, 50);
  }

  // Runs the sheet (through the call given) with act applied to it once it shows.
  bool RunWith(const std::function<void(wxPropertySheetDialog&)>& act, const std::function<bool()>& run) {
    // The call in run blocks in the sheet's modal loop, so act has to come from inside that loop,
    // by way of the timer. Act must end by closing the sheet, or run does not return.
    bool acted = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxPropertySheetDialog* box = acted ? nullptr : ShownSheet();
      if (box == nullptr) return;
      // Set before act runs: if act enters an event loop of its own, a further tick must not apply
      // it a second time.
      acted = true;
      act(*box);
    });
    // The timer repeats because the first ticks may come before the sheet is on screen; those find
    // no sheet and do nothing.
    timer.Start(30);
    const bool accepted = run();
    timer.Stop();
    // Fails when run came back without a sheet having shown, which a test expecting false would
    // otherwise take for a cancel.
    EXPECT_TRUE(acted);
    return accepted;
  }
  bool RunWith(const std::function<void(wxPropertySheetDialog&)>& act) {
    return RunWith(act, [this] { return RunGraphRecordsSheet(m_frame, &levels, axes); });
  }

  // Deleted through Destroy in TearDown, never directly, as wxWidgets asks for top-level windows.
  wxFrame* m_frame = nullptr;
  std::vector<OoAxisSettings> axes;
  OoLevelSettings levels;
};

TEST_F(GraphRecordsSheetTest, AcceptedEntriesEditTheRecords) {
  std::vector<std::string> titles;
  const bool accepted = RunWith([&](wxPropertySheetDialog& box) {
    titles = PageTitles(box);
    Type(&box, "axis0.label", "A: Temperature");
    Type(&box, "axis0.low", "-0.5");
    Type(&box, "axis0.high", "0.75");
    Type(&box, "axis0.ticks", "7");
    Type(&box, "axis0.format", "0.000");
    Choose(&box, 2);
    Type(&box, "levels.start", "1");
    Type(&box, "levels.step", "0.5");
    Type(&box, "levels.count", "3");
    Press(&box, wxID_OK);
  });
  EXPECT_TRUE(accepted);
  EXPECT_EQ(titles, (std::vector<std::string>{"X1 Axis", "X2 Axis", "Contours"}));
  EXPECT_EQ(axes[0].label, "A: Temperature");
  EXPECT_EQ(axes[0].range.low, -0.5);
  EXPECT_EQ(axes[0].range.high, 0.75);
  EXPECT_EQ(axes[0].tickCount, 7);
  // The pattern 0.000 has three decimals. The new format must arrive both in the axis's filter and
  // in its own format field.
  EXPECT_EQ(axes[0].GetFilterFormat(), OoFormat(3, OoFormat::kFixed));
  EXPECT_EQ(axes[0].format, OoFormat(3, OoFormat::kFixed));
  // The second page was left as it was.
  EXPECT_EQ(axes[1].range.low, -1.0);
  EXPECT_EQ(axes[1].label, "A: Time");
  // 1 + 0.5 j for j = 0, 1, 2.
  EXPECT_EQ(levels.mode, kContourLevelsIncremental);
  EXPECT_EQ(levels.start, 1.0);
  EXPECT_EQ(levels.step, 0.5);
  EXPECT_EQ(levels.count, 3);
  EXPECT_EQ(std::vector<double>(levels.levels.begin(), levels.levels.end()), (std::vector<double>{1.0, 1.5, 2.0}));
}

TEST_F(GraphRecordsSheetTest, AListOfLevelsIsItsOwnCount) {
  EXPECT_TRUE(RunWith([](wxPropertySheetDialog& box) {
    Choose(&box, 1);
    Type(&box, "levels.list", "2; 4;6");
    Press(&box, wxID_OK);
  }));
  EXPECT_EQ(levels.mode, kContourLevelsManual);
  // The list "2; 4;6" holds three numbers, with or without a blank after the semicolon, so the
  // count goes from 4 to 3 although no count was typed.
  EXPECT_EQ(levels.count, 3);
  EXPECT_EQ(std::vector<double>(levels.levels.begin(), levels.levels.end()), (std::vector<double>{2.0, 4.0, 6.0}));
  // No start or step: they stay missing.
  EXPECT_TRUE(IsMissing(levels.start));
}

TEST_F(GraphRecordsSheetTest, AnEntryThatDoesNotReadKeepsTheSheetOpen) {
  struct Case {
    const char* name;
    const char* text;
  };
  // One refused entry per round: a high of -2 under the low of -1, a text that is no number, a
  // single tick, a pattern that is no format, and 21 levels. The last is refused even though the
  // mode is still automatic.
  for (const Case& c : {Case{"axis1.high", "-2"}, Case{"axis0.low", "abc"}, Case{"axis0.ticks", "1"},
                        Case{"axis1.format", "x.y"}, Case{"levels.count", "21"}}) {
    bool stayed = false;
    const bool accepted = RunWith([&](wxPropertySheetDialog& box) {
      // A good entry goes in beside the bad one. The high of 1.0 expected below shows that a
      // refusal on any page keeps the good entries out of the records too.
      Type(&box, "axis0.high", "0.5");
      Type(&box, c.name, c.text);
      Press(&box, wxID_OK);
      // An accepted OK would have ended the modal state by now. Cancel then closes the sheet,
      // without which the run would not end.
      stayed = box.IsModal();
      Press(&box, wxID_CANCEL);
    });
    EXPECT_TRUE(stayed) << c.name;
    EXPECT_FALSE(accepted) << c.name;
    EXPECT_EQ(axes[0].range.high, 1.0) << c.name;
    EXPECT_EQ(axes[1].range.high, 1.0) << c.name;
    EXPECT_EQ(levels.mode, kContourLevelsAuto) << c.name;
  }
}

TEST_F(GraphRecordsSheetTest, CancelChangesNothing) {
  EXPECT_FALSE(RunWith([](wxPropertySheetDialog& box) {
    Type(&box, "axis0.low", "-0.25");
    Type(&box, "axis0.format", "0.0");
    Choose(&box, 1);
    Press(&box, wxID_CANCEL);
  }));
  EXPECT_EQ(axes[0].range.low, -1.0);
  EXPECT_EQ(axes[0].GetFilterFormat(), OoFormat(2, OoFormat::kFixed));
  EXPECT_EQ(levels.mode, kContourLevelsAuto);
  EXPECT_EQ(std::vector<double>(levels.levels.begin(), levels.levels.end()), (std::vector<double>{2.0, 4.0}));
}

TEST_F(GraphRecordsSheetTest, TheGraphHookOpensTheSheet) {
  InstallWindowGraphUiHook();
  std::vector<std::string> titles;
  // With one axis left and null passed for the levels, the sheet has a single page and no Contours
  // page.
  axes.resize(1);
  const bool accepted = RunWith(
      [&](wxPropertySheetDialog& box) {
        titles = PageTitles(box);
        Type(&box, "axis0.high", "0.5");
        Press(&box, wxID_OK);
      },
      [this] { return EditGraphPreferenceRecords(m_frame, 1, nullptr, axes); });
  // Taken out before the checks, so that the hook does not stay installed for later tests.
  RemoveWindowGraphUiHook();
  EXPECT_TRUE(accepted);
  EXPECT_EQ(titles, std::vector<std::string>{"X1 Axis"});
  EXPECT_EQ(axes[0].range.high, 0.5);
}

}  // namespace

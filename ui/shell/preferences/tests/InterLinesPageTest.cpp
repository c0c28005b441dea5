// The "Interaction Lines" page in the graph sheet on a display: the record's
// bits as the lists' selections, what OK, Cancel and "Defaults" do, an axis
// without levels hidden, an axis with nothing selected refused.
#include "ui/shell/preferences/OoInterLines.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "drawing/scales/OoAxisSettings.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/shell/preferences/tests/PageTestSupport.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/propdlg.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pagetest;

// Gives null both for an unknown id and for a control that is not a list box. Find looks only on
// the sheet's selected page, so the Interaction Lines page has to be the current one.
wxListBox* ListOf(wxWindow* box, int id) { return dynamic_cast<wxListBox*>(Find(box, id)); }

// The names the list shows selected, in order.
std::vector<std::string> Selected(wxWindow* box, int id) {
  std::vector<std::string> names;
  wxListBox* list = ListOf(box, id);
  // The marker keeps a missing list from passing as a list with nothing selected.
  if (list == nullptr) return {"(no list)"};
  for (unsigned k = 0; k < list->GetCount(); ++k)
    if (list->IsSelected(static_cast<int>(k))) names.push_back(list->GetString(k).utf8_string());
  return names;
}

// Selects exactly the items and tells the page, as a click does.
void SelectItems(wxWindow* box, int id, const std::vector<int>& items) {
  wxListBox* list = ListOf(box, id);
  // A failed ASSERT returns from this helper only; the calling action goes on with its next step.
  ASSERT_NE(list, nullptr) << id;
  // Selecting an item in a multiple-selection list adds to what is there. Without the clearing,
  // {1, 2} on a list showing A1 and A3 would end as all three levels.
  list->DeselectAll();
  for (const int item : items) list->SetSelection(item, true);
  // wxWidgets sends no event for a selection made by program, so the page would not hear of the
  // change without this one.
  wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
  event.SetEventObject(list);
  // An empty vector has no front, so -1 stands for no item.
  event.SetInt(items.empty() ? -1 : items.front());
  list->GetEventHandler()->ProcessEvent(event);
  Pump();
}

// False for an absent control as well as a hidden one. It reads the window's own flag, so a hidden
// parent does not count.
bool IsShown(wxWindow* box, int id) {
  wxWindow* window = Find(box, id);
  return window != nullptr && window->IsShown();
}

// Copies the bits into a standard vector, which the tests compare with a literal list.
std::vector<bool> Bits(const OoZRArray<bool>& bits) { return std::vector<bool>(bits.begin(), bits.end()); }

// Three levels of A on the x axis (A2 hidden), two of B on the lines.
OoInterLineChoices TwoAxes() {
  OoZRArray<bool> x;
  for (const bool on : {true, false, true}) x.push_back(on);
  OoZRArray<bool> y;
  for (const bool on : {true, true}) y.push_back(on);
  return OoInterLineChoices(x, y, "A1|A2|A3", "B1|B2", "Interaction Lines", 0);
}

class InterLinesPageTest : public SheetTest {
 protected:
  // The base destructor clears the page factories except the Display one, so each test installs
  // this page again before its sheet opens.
  InterLinesPageTest() : SheetTest("vq10-interlines") { InstallInterLinesPage(); }
  // Blocks until the sheet closes, so WhenShown has to queue its action first. True after OK
  // stored the record, false after Cancel.
  bool Run(OoInterLineChoices& record) { return ShowGraphPreferencesSheet(nullptr, {}, &record, nullptr, false); }
};

// The bits 1,0,1 open as A1 and A3; selecting items 1 and 2 stores 0,1,1. Names and title come
// back unchanged.
TEST_F(InterLinesPageTest, OpensOnTheRecordsLevelsAndOkStoresTheEditedOnes) {
  OoInterLineChoices record = TwoAxes();
  WhenShown([](wxPropertySheetDialog* box) {
    EXPECT_EQ(box->GetTitle().utf8_string(), "Graph Preferences");
    EXPECT_EQ(Selected(box, kInterLinesXList), (std::vector<std::string>{"A1", "A3"}));
    EXPECT_EQ(Selected(box, kInterLinesYList), (std::vector<std::string>{"B1", "B2"}));
    EXPECT_TRUE(IsShown(box, kInterLinesXLabel));
    EXPECT_TRUE(IsShown(box, kInterLinesYLabel));
    SelectItems(box, kInterLinesXList, {1, 2});
    SelectItems(box, kInterLinesYList, {1});
    // The record starts with 0 here, so one click turns the box on and OK stores 1.
    Click(box, kInterLinesShowUnselectedCheck);
    PressOk(box);
  });
  EXPECT_TRUE(Run(record));
  EXPECT_EQ(Bits(record.xLevels), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(Bits(record.yLevels), (std::vector<bool>{false, true}));
  EXPECT_EQ(record.showUnselectedXLabels, 1);
  EXPECT_EQ(record.xNames, "A1|A2|A3");
  EXPECT_EQ(record.title, "Interaction Lines");
  EXPECT_TRUE(m_boxes.Ids().empty());
}

TEST_F(InterLinesPageTest, CancelLeavesTheRecordAsItWas) {
  OoInterLineChoices record = TwoAxes();
  WhenShown([](wxPropertySheetDialog* box) {
    // Differs from the stored 1,0,1 in all three bits, so a change written before OK would show.
    SelectItems(box, kInterLinesXList, {1});
    Click(box, kInterLinesShowUnselectedCheck);
    PressCancel(box);
  });
  EXPECT_FALSE(Run(record));
  EXPECT_EQ(Bits(record.xLevels), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Bits(record.yLevels), (std::vector<bool>{true, true}));
  EXPECT_EQ(record.showUnselectedXLabels, 0);
}

TEST_F(InterLinesPageTest, DefaultsSelectsEveryLevelOfBothAxes) {
  OoInterLineChoices record = TwoAxes();
  WhenShown([](wxPropertySheetDialog* box) {
    // Leaves only B1 selected, so that Defaults has something to restore on this axis too; the x
    // axis already lacks A2.
    SelectItems(box, kInterLinesYList, {0});
    PressButton(Find(box, kInterLinesDefaultsButton));
    // The lists are read before OK, which shows that the button itself changes the selections.
    EXPECT_EQ(Selected(box, kInterLinesXList), (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(Selected(box, kInterLinesYList), (std::vector<std::string>{"B1", "B2"}));
    PressOk(box);
  });
  EXPECT_TRUE(Run(record));
  EXPECT_EQ(Bits(record.xLevels), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Bits(record.yLevels), (std::vector<bool>{true, true}));
}

TEST_F(InterLinesPageTest, AnAxisWithoutLevelsIsHidden) {
  // A numeric line factor: only the x axis has levels to choose.
  OoZRArray<bool> x;
  for (const bool on : {true, true, false}) x.push_back(on);
  OoInterLineChoices record(x, {}, "A1|A2|A3", "", "X Axis Lines", 0);
  WhenShown([](wxPropertySheetDialog* box) {
    EXPECT_TRUE(IsShown(box, kInterLinesXList));
    EXPECT_FALSE(IsShown(box, kInterLinesYList));
    EXPECT_FALSE(IsShown(box, kInterLinesYLabel));
    SelectItems(box, kInterLinesXList, {2});
    PressOk(box);
  });
  EXPECT_TRUE(Run(record));
  EXPECT_EQ(Bits(record.xLevels), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(record.yLevels.empty());
  // The hidden axis has nothing selected, yet OK raises no message for it.
  EXPECT_TRUE(m_boxes.Ids().empty());
}

TEST_F(InterLinesPageTest, AnAxisWithNothingSelectedKeepsTheSheetOpen) {
  OoInterLineChoices record = TwoAxes();
  bool stayedOpen = false;
  WhenShown([&stayedOpen, this](wxPropertySheetDialog* box) {
    SelectItems(box, kInterLinesXList, {});
    PressOk(box);
    // Still modal after OK means that the page refused and the dialog's loop goes on.
    stayedOpen = box->IsModal();
    // Guards the access to the first text below. On failure only the action ends, and WhenShown
    // then cancels the sheet so that Run returns.
    ASSERT_EQ(m_boxes.Ids(), std::vector<int>{kMsgNoLevelsSelected});
    EXPECT_EQ(m_boxes.Texts()[0],
              "There are no levels selected to display on the X axis.\n\nYou must choose at least one level for each "
              "axis.");
    // Without this the next check would find two ids instead of one.
    m_boxes.Clear();
    // The x axis needs a level again, so that the refusal can only come from the y axis.
    SelectItems(box, kInterLinesXList, {0});
    SelectItems(box, kInterLinesYList, {});
    PressOk(box);
    ASSERT_EQ(m_boxes.Ids(), std::vector<int>{kMsgNoLevelsSelected});
    EXPECT_NE(m_boxes.Texts()[0].find("on the Y axis."), std::string::npos);
    PressCancel(box);
  });
  EXPECT_FALSE(Run(record));
  EXPECT_TRUE(stayedOpen);
  // Neither the refused OKs nor the {0} chosen in between reached the record.
  EXPECT_EQ(Bits(record.xLevels), (std::vector<bool>{true, false, true}));
}

TEST_F(InterLinesPageTest, PictureOfThePage) {
  OoInterLineChoices record = TwoAxes();
  const std::string png = (m_folder.Root() / "interaction-lines-page.png").string();
  WhenShown([&png](wxPropertySheetDialog* box) {
    auto* book = box->GetBookCtrl();
    ASSERT_NE(book, nullptr);
    // The category and the one page installed.
    ASSERT_EQ(book->GetPageCount(), 2u);
    // Position 0 is the category, so the page itself is at 1.
    EXPECT_EQ(book->GetPageText(1).utf8_string(), "Interaction Lines");
    EXPECT_TRUE(SaveWindowPng(*box, png));
    // VQ10_KEEP_PNG names a file to receive a copy of the picture; one already there is replaced.
    if (const char* keep = std::getenv("VQ10_KEEP_PNG")) fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
    PressCancel(box);
  });
  EXPECT_FALSE(Run(record));
  EXPECT_TRUE(fs::exists(png));
}

}  // namespace

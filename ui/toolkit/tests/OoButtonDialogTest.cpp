/*
 * Drives button pages against real windows: a host frame is opened for each test and a list of
 * choices becomes a column of buttons whose rectangles, pressed states and notifications are
 * checked. Some tests build a page alone on the stack and call it directly; where a page needs
 * live buttons, it goes through AddPage and Place on a toolbox first. Keys sent by a page land in
 * a recorder, so a test can tell what reached the listener and in which order. The bookmark tests
 * reuse the same frame and tie choices to rows of a grid.
 */
#include "ui/toolkit/palettes/OoButtonDialog.h"

#include "foundation/tables/OoTable.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "testsupport/MainFrameRecorder.h"
#include "ui/toolkit/dialogs/OoBookmarksDlg.h"
#include "ui/toolkit/palettes/OoTableDialog.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/minifram.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the keys in order of arrival, so comparing the whole vector also catches extra or repeated
// notifications.
class Recorder : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

// Button icons on or off for the length of a test.
class ScopedButtonIcons {
 public:
  // The old value is read in the initializer list, which runs before the body overwrites the
  // preference.
  explicit ScopedButtonIcons(bool on) : m_before(GetGeneralPrefs().GetValue(OoGeneralPrefs::kShowButtonIcons)) {
    GetGeneralPrefs().SetValue(OoGeneralPrefs::kShowButtonIcons, OoValue(static_cast<std::int32_t>(on ? 1 : 0)));
  }
  // Also runs when a failed ASSERT returns early from a test, so the preference does not leak into
  // the next one.
  ~ScopedButtonIcons() { GetGeneralPrefs().SetValue(OoGeneralPrefs::kShowButtonIcons, m_before); }

 private:
  OoValue m_before;
};

// The third Add is expected to return 3. The last argument of Add puts the gap above the choice it
// is given for, so with gapOnSecond "3D" itself moves down.
OoViewChoiceList ThreeChoices(bool gapOnSecond) {
  OoViewChoiceList choices;
  choices.Add("Contour", 2001, 99901, false);
  choices.Add("3D", 2002, 99902, gapOnSecond);
  EXPECT_EQ(choices.Add("Cube", 2003, 99903, false), 3);
  return choices;
}

class TextTable : public OoValueTable {
 public:
  TextTable(int columns, int rows) : OoValueTable(columns, rows) {}
};

class OoButtonDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(300, 100), wxSize(600, 700));
    m_frame->Show();
    // A fatal failure here makes gtest skip the test body, while TearDown still runs and destroys
    // the frame.
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    // Destroy only schedules a top-level window for deletion, so events are pumped until the
    // window list is empty.
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  wxFrame* m_frame = nullptr;
};

TEST_F(OoButtonDialogTest, ButtonsStackWithoutGaps) {
  // Labels narrower than 80 pixels: width 80 + 10 (+ 30 with icons), height 20.
  const struct {
    bool icons;
    int width;
    int pageWidth;
  } cases[] = {{false, 90, 100}, {true, 110, 120}};
  for (const auto& c : cases) {
    // Declared before the page because locals are destroyed in reverse order: the preference goes
    // back only after the page is gone.
    ScopedButtonIcons icons(c.icons);
    OoViewMenuChoices page(m_frame, ThreeChoices(false));
    EXPECT_EQ(page.GetButtonSize(), (OoSize{c.width, 20})) << c.icons;
    for (int i = 0; i < 3; ++i) {
      // For i = 2 the top is 5 + 40 = 45 and the bottom 65, which leaves 5 pixels below in a page
      // 70 high.
      const int top = 5 + 20 * i;
      EXPECT_EQ(page.GetButtonRect(i), (OoRect{5, top, 5 + c.width, top + 20})) << i;
    }
    // 5 + width + 5 wide; 3 x 20 + 5 + 5 high.
    EXPECT_EQ(page.GetPageSize(), (OoSize{c.pageWidth, 70}));
  }
}

TEST_F(OoButtonDialogTest, AGapMovesTheRestDown) {
  ScopedButtonIcons icons(false);
  OoViewMenuChoices page(m_frame, ThreeChoices(true));
  EXPECT_EQ(page.GetButtonRect(0).top, 5);
  // The first button ends at 5 + 20 = 25 and the gap adds 5. The third follows directly at 30 + 20
  // = 50, and the page ends at 50 + 20 + 5 = 75.
  EXPECT_EQ(page.GetButtonRect(1).top, 30);
  EXPECT_EQ(page.GetButtonRect(2).top, 50);
  EXPECT_EQ(page.GetPageSize(), (OoSize{100, 75}));
}

TEST_F(OoButtonDialogTest, TheCurrentChoiceIsPressed) {
  ScopedButtonIcons icons(true);
  OoToolbox toolbox(m_frame, 32009, "Graphs Tool");
  auto* page = new OoViewMenuChoices(m_frame, ThreeChoices(false));
  toolbox.AddPage(page, "");
  // Place comes before the button and window checks, which need the page's real windows.
  ASSERT_TRUE(toolbox.Place());
  ASSERT_NE(page->GetButton(2), nullptr);
  EXPECT_EQ(page->GetWindow()->GetSize(), wxSize(120, 70));
  // With icons on, the label gets a leading space.
  EXPECT_EQ(page->GetButton(1)->GetSpec().text, " 3D");
  // Missing icon resources fall back to 6300.
  EXPECT_EQ(page->GetShownIcons(), (std::vector<int>{6300, 6300, 6300}));

  // Asks the buttons themselves rather than the page's index, so both views of the current choice
  // are tested.
  auto pressed = [&] {
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
      OoValue value;
      page->GetButton(i)->GetValue(OoPropertyKey(0, 0), value);
      states.push_back(value.ToInt());
    }
    return states;
  };
  // The page answers to 3406, whose value is a command id, and to the command id of a choice it
  // holds; 2004 is neither.
  EXPECT_TRUE(page->HasKey(OoPropertyKey(3406, 0)));
  EXPECT_TRUE(page->HasKey(OoPropertyKey(2002, 0)));
  EXPECT_FALSE(page->HasKey(OoPropertyKey(2004, 0)));
  // A command id that no choice has is refused: no button is pressed and the index stays at -1,
  // meaning no current choice.
  EXPECT_FALSE(page->SetValue(OoPropertyKey(3406, 0), OoValue(static_cast<std::int32_t>(2004))));
  EXPECT_EQ(pressed(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(page->GetCurrentIndex(), -1);
  // A pushed push button reads 4.
  EXPECT_TRUE(page->SetValue(OoPropertyKey(3406, 0), OoValue(static_cast<std::int32_t>(2002))));
  EXPECT_EQ(pressed(), (std::vector<int>{0, 4, 0}));
  EXPECT_EQ(page->GetCurrentIndex(), 1);

  // {"enab", flag} with the command id as the value.
  EXPECT_TRUE(page->SetValue(OoPropertyKey(PropertyTag("enab"), 0), OoValue(static_cast<std::int32_t>(2003))));
  EXPECT_FALSE(page->GetButton(2)->GetPeer()->IsEnabled());
  // No choice has the id 2009, so there is nothing to enable and the call fails.
  EXPECT_FALSE(page->SetValue(OoPropertyKey(PropertyTag("enab"), 1), OoValue(static_cast<std::int32_t>(2009))));
}

TEST_F(OoButtonDialogTest, ThePopOutChoiceGoesToTheMainFrame) {
  testsupport::MainFrameRecorder frame;
  Recorder view;
  OoViewChoiceList choices = ThreeChoices(false);
  choices.Add("Pop-Out View", 32684, 32684, true);
  OoViewMenuChoices page(m_frame, choices);
  page.SetListener(&view);
  page.Notify(OoPropertyKey(32684, 0));
  EXPECT_TRUE(frame.Has(0x0111, 32684));
  // Checked before the next Notify, which does reach the listener: the pop-out choice went to the
  // main frame alone.
  EXPECT_TRUE(view.keys.empty());
  page.Notify(OoPropertyKey(2001, 0));
  EXPECT_EQ(view.keys, (std::vector<OoPropertyKey>{OoPropertyKey(2001, 0)}));
}

TEST_F(OoButtonDialogTest, EnterOnAPageNotifiesTheFocusedControl) {
  ScopedButtonIcons icons(false);
  Recorder view;
  OoToolbox toolbox(m_frame, 32009, "Graphs Tool");
  auto* page = new OoViewMenuChoices(m_frame, ThreeChoices(false));
  page->SetListener(&view);
  toolbox.AddPage(page, "");
  ASSERT_TRUE(toolbox.Place());
  toolbox.Show();
  wxWindow* button = page->GetButton(2)->GetPeer();
  toolbox.GetFrame()->Raise();
  button->SetFocus();
  // Focus may arrive only after events have been handled, and OnKeyDown picks its button by the
  // focus.
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == button; }));
  OoKeyEvent enter;
  enter.key = kKeyReturn;
  EXPECT_TRUE(page->OnKeyDown(enter));
  EXPECT_EQ(view.keys, (std::vector<OoPropertyKey>{OoPropertyKey(2003, 0)}));
  // Enter is consumed by the page and does not close the toolbox.
  EXPECT_TRUE(toolbox.IsVisible());
}

TEST_F(OoButtonDialogTest, TheTablePageHoldsAGridOfItsSize) {
  OoToolbox toolbox(m_frame, 32013, "Table");
  auto* page = new OoTableDialog(m_frame, std::make_shared<TextTable>(2, 3));
  toolbox.AddPage(page, "Table");
  ASSERT_TRUE(toolbox.Place());
  OoExportableGridView* grid = page->GetGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetControlId(), 101);
  EXPECT_EQ(page->FindControl(101), grid);
  const wxSize pageSize = page->GetWindow()->GetSize();
  EXPECT_EQ(grid->GetPeer()->GetSize(), pageSize);
  // Rules out two empty sizes passing the comparison above.
  EXPECT_GT(pageSize.x, 0);
  // The palette's client is the page.
  EXPECT_EQ(toolbox.GetFrame()->GetClientSize(), pageSize);
}

class OoBookmarksTest : public OoButtonDialogTest {
 protected:
  // With 60 rows in 300 pixels, enough rows lie below row 30 for the view to scroll that far.
  OoExportableGridView* MakeGrid() {
    auto* grid = CreateExportableGridView(m_frame, 101, std::make_shared<TextTable>(3, 60), "report", 0);
    grid->SetBounds(OoRect{0, 0, 400, 300}, true);
    return grid;
  }
};

TEST_F(OoBookmarksTest, LabelsComeFromTheTableWithTopFirst) {
  ScopedButtonIcons icons(false);
  // Two section rows go with three ids. "Top" is put in front with id 3300 and row 0, and the last
  // id, 3426, becomes the pop-out choice, giving four choices.
  OoBookmarksDlg page(m_frame, {12, 30}, {3389, 3336, 3426}, nullptr);
  const OoViewChoiceList& choices = page.GetChoices();
  ASSERT_EQ(choices.Count(), 4);
  const std::vector<std::string> labels{"Top", "Summary", "ANOVA", "Pop-Out View"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(choices.GetLabel(i), labels[static_cast<std::size_t>(i)]);
  EXPECT_EQ(choices.GetCommandId(0), 3300);
  EXPECT_EQ(choices.GetValue(2), 3336);
  // Only the pop-out button is set apart: 3 x 20 + 2 x 5.
  EXPECT_EQ(page.GetButtonRect(3).top, 70);
  EXPECT_EQ(page.GetSectionRows(), (std::vector<int>{0, 12, 30}));
  // The ids from the second choice on, all but the last given.
  page.SetSectionIds({3339, 3345, 9999});
  // Read through the reference taken before SetSectionIds, which therefore must keep referring to
  // the page's own list. The 9999 is dropped and the pop-out keeps 3426.
  EXPECT_EQ(choices.GetCommandId(1), 3339);
  EXPECT_EQ(choices.GetCommandId(2), 3345);
  EXPECT_EQ(choices.GetCommandId(3), 3426);
  EXPECT_EQ(BookmarkLabel(3503), "Variance Components");
}

TEST_F(OoBookmarksTest, ABookmarkJumpsToItsSection) {
  OoExportableGridView* grid = MakeGrid();
  OoBookmarksDlg page(m_frame, {12, 30}, {3389, 3336, 3330}, grid);
  // 3336 is choice 2, and the rows are {0, 12, 30}, so the grid goes to row 30. Cells are written
  // column first.
  page.Notify(OoPropertyKey(3336, 0));
  EXPECT_EQ(page.GetCurrentIndex(), 2);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, 30}));
  EXPECT_EQ(grid->Controller().GetScrollOrigin().y, 30);

  // Choice 3 has no section row: nothing moves.
  page.Notify(OoPropertyKey(3330, 0));
  EXPECT_EQ(page.GetCurrentIndex(), 2);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, 30}));

  page.Notify(OoPropertyKey(3300, 0));
  EXPECT_EQ(page.GetCurrentIndex(), 0);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{0, 0}));
}

TEST_F(OoBookmarksTest, CorrelationsAsksForTheGraph) {
  Recorder view;
  OoBookmarksDlg page(m_frame, {12}, {3318}, nullptr);
  page.SetListener(&view);
  page.Notify(OoPropertyKey(3318, 0));
  // Two other keys are sent in this order in place of 3318, and the current choice stays unset.
  EXPECT_EQ(view.keys, (std::vector<OoPropertyKey>{OoPropertyKey(2175, 0), OoPropertyKey(2173, 0)}));
  EXPECT_EQ(page.GetCurrentIndex(), -1);
}

}  // namespace

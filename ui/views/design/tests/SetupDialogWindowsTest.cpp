// The setup dialogs on the display: each template shows modally with its
// texts, a change reaches the object through the links, Cancel leaves the
// caller's design as it was, and a missing template shows no dialog.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/XmlDesignDocument.h"
#include "foundation/text/MessageIds.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoModelEditData.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/dialogs/AddBlocksSetup.h"
#include "ui/views/design/dialogs/AddCenterpointsSetup.h"
#include "ui/views/design/dialogs/OoCombineSetup.h"
#include "ui/views/design/dialogs/OoRandomizeSetup.h"
#include "ui/views/design/dialogs/OoReplicateDialog.h"
#include "ui/views/design/dialogs/OoRestrictedGroupSetup.h"
#include "ui/views/design/dialogs/OoRunProbSetup.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

// Turns the whole design into text, so that one string comparison shows whether a dialog changed
// anything the XML writer puts out. Take the text before the dialog opens and compare it after it
// closes.
std::string DesignXml(OoDesign& design) {
  OoXmlMarkup doc;
  WriteXmlDocument(design, doc, "design");
  return doc.GetDoc();
}

// Gives each test a shown frame to own the dialogs, a recorder for message boxes and a scratch
// folder for pictures. Google Test builds a new fixture for each test, so the recorder starts
// empty and a test can compare its complete list of messages.
class SetupDialogWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(700, 600));
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    m_frame->Destroy();
    // Destroy on a frame only queues the deletion. The condition is never true, so events are
    // handled until the limit of 50 runs out and the frame can go before the next test.
    PumpUntil([] { return false; }, 50);
  }

  // Shows the object, checks its title and texts, saves a picture of it
  // and cancels it.
  void ShowAndCancel(OoSmartObject& object, const std::vector<std::string>& texts) {
    // A set, because a label may occur more than once in a dialog: the count checked below is then
    // 0 or 1.
    std::set<std::string> labels;
    std::string title;
    bool saved = false;
    const std::string png = (m_pictures.Path() / ("dialog-" + std::to_string(object.dialogId) + ".png")).string();
    // The action runs while DoModalWithParent is still waiting, so these locals outlive it and may
    // be captured by reference. They stay empty or false if no dialog opens, which the checks
    // below then report.
    ShownDialogs dialogs([&](wxDialog* box) {
      title = box->GetTitle().utf8_string();
      CollectLabels(box, labels);
      saved = SaveWindowPng(*box, png);
    });
    // 0 is the result of Cancel, the button ShownDialogs presses unless closeWith is changed; OK
    // gives 1.
    EXPECT_EQ(object.DoModalWithParent(m_frame, 3), 0) << object.dialogId;
    EXPECT_EQ(dialogs.shown, 1) << object.dialogId;
    EXPECT_EQ(title, object.title);
    // Labels must match exactly, with the ampersand of a shortcut key and trailing spaces. Labels
    // that are not in the list are ignored.
    for (const std::string& text : texts) EXPECT_EQ(labels.count(text), 1u) << object.dialogId << ": " << text;
    EXPECT_TRUE(saved) << object.dialogId;
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
  }

  MessageBoxRecorder m_boxes;
  ScratchFolder m_pictures{"setup-dialogs"};
  wxFrame* m_frame = nullptr;
};

TEST_F(SetupDialogWindowsTest, TheBlockDialogsShowTheirTextsAndCancelLeavesTheDesign) {
  OoDesign design;
  DesignBuilder(design).Numeric(3).Runs(10).Build();
  const std::string before = DesignXml(design);
  AddBlocksSetup blocks(2, 4, 10, 8, design.GetUserModel(), design);
  ShowAndCancel(blocks, {"Runs per block:", "5", "Augment to", "total blocks",
                         "Distribute Center Points: ", "D-optimally", "Evenly", "Edit model..."});
  design.GetFactor(0)->changeClass = 1;
  // A second baseline, because the changed factor may alter the text; it is compared after the
  // hard-to-change dialog.
  const std::string hard = DesignXml(design);
  AddBlocksSetup hardToChange(2, 4, 10, 8, design.GetUserModel(), design);
  // The object picks its template from the design when it is built, so the factor has to be
  // changed before this object is made.
  ASSERT_EQ(hardToChange.dialogId, kBlocksDialogHardToChange);
  ShowAndCancel(hardToChange, {"Augment to", "total blocks", "Edit model..."});
  EXPECT_EQ(DesignXml(design), hard);
  // With the factor set back, equality with the first text covers both dialogs at once.
  design.GetFactor(0)->changeClass = 0;
  EXPECT_EQ(DesignXml(design), before);
}

// Edit model... edits the working copy only; without an editor it is
// disabled.
TEST_F(SetupDialogWindowsTest, EditModelEditsTheWorkingCopyAndCancelKeepsTheCallersModel) {
  OoDesign design;
  DesignBuilder(design).Numeric(3).Runs(10).Build();
  design.SetUserModel(OoUserModel("1+A+B+C"));
  const std::string before = DesignXml(design);
  // Starts at the value the test must not end with, so the check fails if the action never runs.
  bool enabledWithout = true;
  {
    // The inner scope ends the first ShownDialogs before the second is made. Two registered at
    // once would both act on the same dialog and both press a button.
    AddBlocksSetup setup(2, 4, 10, 10, design.GetUserModel(), design);
    ShownDialogs dialogs([&](wxDialog* box) {
      wxWindow* edit = FindControl(box, kBlocksEditModel);
      // A fatal check inside the lambda leaves only the lambda. The dialog is still closed
      // afterwards, so a missing control cannot leave the test waiting in the modal loop.
      ASSERT_NE(edit, nullptr);
      enabledWithout = edit->IsEnabled();
    });
    EXPECT_EQ(setup.DoModalWithParent(m_frame, 3), 0);
  }
  EXPECT_FALSE(enabledWithout);

  // Stands in for the model editor: it picks another model and reports success without opening a
  // window. The former editor is kept, to be put back once the dialog has closed.
  const ModelEditDialog previous = SetModelEditDialog([](OoModelEditData& data, int, const std::string&, int) {
    data.selected = OoUserModel("1+A+B+AB");
    return true;
  });
  AddBlocksSetup setup(2, 4, 10, 10, design.GetUserModel(), design);
  bool enabledWith = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    wxWindow* edit = FindControl(box, kBlocksEditModel);
    ASSERT_NE(edit, nullptr);
    enabledWith = edit->IsEnabled();
    // ProcessEvent handles the click before it returns, so the edit is done by the time Cancel is
    // pressed.
    wxCommandEvent click(wxEVT_BUTTON, edit->GetId());
    click.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(click);
  });
  EXPECT_EQ(setup.DoModalWithParent(m_frame, 3), 0);
  SetModelEditDialog(previous);
  EXPECT_TRUE(enabledWith);
  // Cancel does not roll back the working copy: it keeps A+B+AB while the design still has A+B+C.
  // A caller must therefore go by the result before taking the working model.
  EXPECT_EQ(setup.GetWorkingModel(), OoUserModel("1+A+B+AB"));
  EXPECT_EQ(design.GetUserModel(), OoUserModel("1+A+B+C"));
  EXPECT_EQ(DesignXml(design), before);
}

TEST_F(SetupDialogWindowsTest, TheCenterPointDialogShowsItsTexts) {
  OoDesign design;
  DesignBuilder(design).Numeric(2).Runs(4).Blocks(2).Build();
  const std::string before = DesignXml(design);
  AddCenterpointsSetup setup(*design.GetBlockFactor());
  ShowAndCancel(setup, {"Add Center points to design.", "Center points:", "Put center points in:"});
  EXPECT_EQ(DesignXml(design), before);
}

TEST_F(SetupDialogWindowsTest, TheCombineDialogShowsTheComponentsAndCancelCombinesNothing) {
  OoDesign design;
  DesignBuilder(design).Mixture(3).Runs(4).Build();
  design.graphSettings = std::make_shared<OoGraphSettingsStore>();
  // Despite its name, the call adds the entry when there is none: the store is new, yet one entry
  // is counted at the end. It refers to factor index 2, which must survive the cancelled dialog.
  design.graphSettings->FindRefLines(OoGraphSettingsStore::kContextGraphColumns, 1, kAxisKindFactor, 2,
                                     kAxisKindResponse, 0);
  const std::string before = DesignXml(design);
  // The 5 is there to be removed: the list is empty at the end, so the caller's old sources do not
  // survive a cancelled dialog.
  std::vector<int> sources{5};
  int destination = 1;
  OoCombineSetup setup(sources, destination, design);
  ShowAndCancel(setup, {"&Combine", "&Into"});
  std::vector<std::string> selected;
  // The same object is shown a second time, now to read which components the list has selected
  // when it opens.
  ShownDialogs dialogs([&](wxDialog* box) {
    auto* list = dynamic_cast<wxListBox*>(FindControl(box, kCombineSources));
    ASSERT_NE(list, nullptr);
    wxArrayInt chosen;
    list->GetSelections(chosen);
    for (int k : chosen) selected.push_back(list->GetString(static_cast<unsigned>(k)).utf8_string());
  });
  EXPECT_EQ(setup.DoModalWithParent(m_frame, 3), 0);
  ASSERT_EQ(selected.size(), 1u);
  // Searching backwards from position 0 makes this a test of the prefix only; the text after the
  // colon is left open.
  EXPECT_EQ(selected[0].rfind("B:", 0), 0u) << selected[0];
  EXPECT_TRUE(sources.empty());
  EXPECT_EQ(DesignXml(design), before);
  ASSERT_EQ(design.graphSettings->GetRefLines().size(), 1u);
  // The reference lines are counted and read apart from the XML comparison, so a changed axis
  // index is caught here directly.
  EXPECT_EQ(design.graphSettings->GetRefLines().begin()->first.GetAxis(kDimensionX1).index, 2);
}

TEST_F(SetupDialogWindowsTest, TheRandomizeDialogsShowTheirTexts) {
  OoDesignTable table;
  // A reference into the table's own design, so the change of factor 0 further down is seen by the
  // next object built over the table.
  OoDesign& design = DesignBuilder(table.GetDesign()).Numeric(2).Runs(4).Blocks(2).Build();
  const std::string before = DesignXml(design);
  OoRandomizeSetup randomize(table);
  ShowAndCancel(randomize, {"&All Blocks", "Randomizes runs within every block.", "&Single Block",
                            "Randomizes runs within a single block.", "Block:"});
  design.GetFactor(0)->changeClass = 1;
  OoRestrictedGroupSetup withBlocks(table);
  ASSERT_EQ(withBlocks.dialogId, kRestrictedDialogBlocks);
  ShowAndCancel(withBlocks,
                {"All &Blocks", "Randomize the runs within every group, then randomize the groups within every block.",
                 "&All Groups", "Randomize the runs within every group.", "&Single Block",
                 "Randomize the runs and groups within a single block.", "Block:", "Single &Group",
                 "Randomize the runs within a single group.", "Group:"});
  // A second table without blocks, since the block count decides between the two restricted
  // dialogs.
  OoDesignTable single;
  DesignBuilder(single.GetDesign()).Numeric(2).Runs(4).Build();
  single.GetDesign().GetFactor(0)->changeClass = 1;
  OoRestrictedGroupSetup groups(single);
  ASSERT_EQ(groups.dialogId, kRestrictedDialog);
  ShowAndCancel(
      groups, {"Entire &Design", "Randomize the runs within every group, then randomize the groups within the design.",
               "&All Groups", "Single &Group", "Group:"});
  design.GetFactor(0)->changeClass = 0;
  EXPECT_EQ(DesignXml(design), before);
}

TEST_F(SetupDialogWindowsTest, TheReplicateAndRunOrderDialogsShowTheirTexts) {
  OoReplicateDialog replicate(30, 2);
  ShowAndCancel(replicate, {"Maximum replicates:", "3332", "Maximum new blocks:", "998",
                            "&Replicates to add:", "(1 to 998)", "Put replicates in a new &block"});
  EXPECT_EQ(replicate.GetReplicates(), 1);
  OoRunProbSetup runOrder;
  ShowAndCancel(runOrder, {"Run order is not sequential.", "Re&sequence runs", "R&andomize runs"});
}

// The typed count is held against the range when the field is left; the
// check box changes the range.
TEST_F(SetupDialogWindowsTest, TheReplicateCountIsCorrectedWhereItIsTyped) {
  struct Typed {
    const char* text;
    const char* kept;
    const char* message;
  };
  // The rows are typed one after another into one open dialog. An empty field counts as a missing
  // value and gives 1 with the message that quotes no number; a null message means that none may
  // appear.
  const Typed cases[] = {{"0", "1", "Value [0] is outside valid range [1 .. 998]."},
                         {"5000", "998", "Value [5000] is outside valid range [1 .. 998]."},
                         {"", "1", "Value is not within limits"},
                         {"17", "17", nullptr}};
  OoReplicateDialog dialog(30, 2);
  std::vector<std::string> kept;
  std::string rangeAfterUncheck;
  ShownDialogs dialogs([&](wxDialog* box) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, kReplicateCount));
    auto* check = dynamic_cast<wxCheckBox*>(FindControl(box, kReplicateNewBlock));
    wxWindow* range = FindControl(box, kReplicateRange);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(range, nullptr);
    for (const Typed& c : cases) {
      // ChangeValue sends no text event, so the correction has to come from the focus event sent
      // below.
      edit->ChangeValue(wxString::FromUTF8(c.text));
      wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
      leave.SetEventObject(edit);
      edit->GetEventHandler()->ProcessEvent(leave);
      // Waits for the corrected text to appear in the edit. If it never does, the wait ends at its
      // limit and the text really found is recorded, so the comparison at the end shows the wrong
      // value.
      PumpUntil([edit, &c] { return edit->GetValue().utf8_string() == c.kept; }, 1000);
      kept.push_back(edit->GetValue().utf8_string());
    }
    check->SetValue(false);
    // Setting the check box from code sends no event, so the click is sent by hand; without it the
    // dialog would not learn of the change.
    wxCommandEvent toggled(wxEVT_CHECKBOX, check->GetId());
    toggled.SetEventObject(check);
    check->GetEventHandler()->ProcessEvent(toggled);
    PumpUntil([range] { return range->GetLabel() == "(1 to 3332)"; }, 1000);
    rangeAfterUncheck = range->GetLabel().utf8_string();
  });
  // Set before the dialog opens, because the button is pressed from inside DoModalWithParent.
  dialogs.closeWith = 1;
  EXPECT_EQ(dialog.DoModalWithParent(m_frame, 3), 1);
  EXPECT_EQ(kept, (std::vector<std::string>{"1", "998", "1", "17"}));
  // Exactly three messages: neither the 17, nor the cleared check box, nor OK adds one.
  EXPECT_EQ(m_boxes.Texts(), (std::vector<std::string>{cases[0].message, cases[1].message, cases[2].message}));
  EXPECT_EQ(rangeAfterUncheck, "(1 to 3332)");
  // 17 lies within both ranges, 1 to 998 and 1 to 3332, so it passes unchanged through the switch
  // and through OK.
  EXPECT_EQ(dialog.GetReplicates(), 17);
  EXPECT_EQ(dialog.GetNewBlock(), 0);
}

TEST_F(SetupDialogWindowsTest, ChoosingASingleBlockEnablesTheBlockList) {
  OoDesignTable table;
  DesignBuilder(table.GetDesign()).Numeric(2).Runs(4).Blocks(3).Build();
  OoRandomizeSetup setup(table);
  // Both flags start opposite to what is expected, so neither check can pass unless the action
  // ran.
  bool enabledBefore = true;
  bool enabledAfter = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    wxWindow* blocks = FindControl(box, kRandomizeBlockChoice);
    auto* single = dynamic_cast<wxRadioButton*>(FindControl(box, kRandomizeSingleBlock));
    ASSERT_NE(blocks, nullptr);
    ASSERT_NE(single, nullptr);
    enabledBefore = blocks->IsEnabled();
    single->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, single->GetId());
    click.SetEventObject(single);
    single->GetEventHandler()->ProcessEvent(click);
    // Read straight after the event with no waiting in between: the list must be enabled within
    // the handling of the click itself.
    enabledAfter = blocks->IsEnabled();
  });
  dialogs.closeWith = 1;
  EXPECT_EQ(setup.DoModalWithParent(m_frame, 3), 1);
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(setup.GetChoice(), kRandomizeSingleBlock);
}

TEST_F(SetupDialogWindowsTest, ChoosingRandomizeInTheRunOrderDialogHandsBack0And102) {
  OoRunProbSetup setup;
  ShownDialogs dialogs([&](wxDialog* box) {
    auto* randomize = dynamic_cast<wxRadioButton*>(FindControl(box, kRunOrderRandomize));
    ASSERT_NE(randomize, nullptr);
    randomize->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, randomize->GetId());
    click.SetEventObject(randomize);
    randomize->GetEventHandler()->ProcessEvent(click);
  });
  dialogs.closeWith = 1;
  EXPECT_EQ(setup.DoModalWithParent(m_frame, 3), 1);
  // No setter is called in this test: a single click on one radio button has to change both
  // values, clearing the 101 and setting the 102.
  EXPECT_EQ(setup.GetResequence(), 0);
  EXPECT_EQ(setup.GetRandomize(), 102);
}

TEST_F(SetupDialogWindowsTest, AMissingTemplateShowsNoDialogAndNamesTheTemplate) {
  OoDesign design;
  DesignBuilder(design).Numeric(3).Runs(10).Build();
  const std::string before = DesignXml(design);
  ScratchFolder empty("no-templates");
  // Points the template lookup at an empty folder for the rest of this test.
  ScopedResourceFolder resources(empty.Path().string());
  AddBlocksSetup setup(2, 4, 10, 10, design.GetUserModel(), design);
  // Expected never to act. Should a dialog open after all, it is closed with Cancel, and the test
  // fails on the count instead of hanging.
  ShownDialogs dialogs([](wxDialog*) {});
  // The result is the same 0 as for Cancel, so only the message tells a caller's user that nothing
  // could be shown.
  EXPECT_EQ(setup.DoModalWithParent(m_frame, 3), 0);
  EXPECT_EQ(dialogs.shown, 0);
  // Fatal, because the next check reads the first text and needs it to exist.
  ASSERT_EQ(m_boxes.Ids(), std::vector<int>{kMsgPlainText});
  EXPECT_NE(m_boxes.Texts()[0].find("dialog-5312.xml"), std::string::npos) << m_boxes.Texts()[0];
  EXPECT_EQ(DesignXml(design), before);
}

}  // namespace

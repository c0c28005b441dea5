// The factor and response edit dialogs on the display: a typed name reaches
// the factor after OK, Cancel leaves the definition, the level grid sits on
// its placeholder and follows the level count and the contrast choice, and
// pictures of the categoric and the response dialogs.
#include "design/object/OoDesign.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageIds.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/KeptPictures.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/dialogs/OoCatEdit.h"
#include "ui/views/design/dialogs/OoCatFactorDialog.h"
#include "ui/views/design/dialogs/OoCatTable.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"
#include "ui/views/design/dialogs/OoModifyResponse.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

// The whole definition as one text, so a single string comparison shows whether anything that is
// written to the file has changed.
std::string DesignXml(OoDesign& design) {
  OoXmlMarkup doc;
  WriteXmlDocument(design, doc, "design");
  return doc.GetDoc();
}

// A failed ASSERT in here leaves only this helper, not the test that called it, so a missing
// button also shows up in the caller's later expectations.
void ClickRadio(wxDialog* box, int id) {
  auto* radio = dynamic_cast<wxRadioButton*>(FindControl(box, id));
  ASSERT_NE(radio, nullptr) << id;
  radio->SetValue(true);
  // SetValue changes the button without sending an event, so the dialog's handler would not run.
  // The click is therefore built by hand and processed at once, and the work it queued is finished
  // before the caller reads any result.
  wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
  click.SetEventObject(radio);
  radio->GetEventHandler()->ProcessEvent(click);
  FinishQueuedWork();
}

// A control that is missing or is no radio button reads as not checked, so only a true result
// proves anything about the dialog.
bool IsChecked(wxDialog* box, int id) {
  auto* radio = dynamic_cast<wxRadioButton*>(FindControl(box, id));
  return radio != nullptr && radio->GetValue();
}

// Keeps a picture when VQ10_KEEP_PICTURES names a folder, to look at it.
using testsupport::KeepPicture;

// Factors A (numeric 10 .. 20), B (categoric: "lo", "mid", "hi") and C
// (categoric: "low", "high"), two blocks, one response without data.
class FactorEditDialogsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(700, 600));
    m_frame->Show();
    // Showing a window can take effect later than the call, so the events are pumped until the
    // owner frame really is on the screen and a dialog can open over it.
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
    design = std::make_shared<OoDesign>();
    // The order of these calls gives the factor indices the tests use: 0 is numeric, 1 has three
    // levels and 2 has two. The block factor is not among them and is reached through
    // GetBlockFactor.
    DesignBuilder(*design)
        .Numeric(1, 10.0, 20.0)
        .Categoric(1, 3)
        .Categoric(1, 2)
        .Responses(1)
        .Runs(6)
        .Blocks(2)
        .Build();
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) design->GetFactor(i)->name = names[i];
    const std::vector<std::string> levelsB = {"lo", "mid", "hi"};
    const std::vector<std::string> levelsC = {"low", "high"};
    // The names are words on purpose: they cannot be read as numbers, which the test of the
    // ordinal contrasts relies on.
    for (int i = 0; i < 3; ++i) design->GetFactor(1)->SetLevel(i, levelsB[static_cast<std::size_t>(i)], i);
    for (int i = 0; i < 2; ++i) design->GetFactor(2)->SetLevel(i, levelsC[static_cast<std::size_t>(i)], i);
    design->GetResponse(0)->name = "Yield";
  }
  void TearDown() override {
    // Destroy on a top-level window only marks it for deletion, which happens later in the event
    // loop. The condition below is never true, so the pump runs to its limit and gives the frame
    // time to go before the next test.
    m_frame->Destroy();
    PumpUntil([] { return false; }, 50);
  }
  std::string Picture(const std::string& name) { return (m_pictures.Path() / name).string(); }

  std::shared_ptr<OoDesign> design;
  MessageBoxRecorder m_boxes;
  ScratchFolder m_pictures{"factor-edits"};
  // A plain pointer, because wxWidgets deletes its windows itself; TearDown must call Destroy and
  // nothing may delete the frame.
  wxFrame* m_frame = nullptr;
};

TEST_F(FactorEditDialogsWindowTest, ANameTypedIntoTheNumericDialogReachesTheFactorOnOk) {
  OoFactor& factor = *design->GetFactor(0);
  OoModifyFactor edit(design, &factor, 0, kModifyNumericFactor, true);
  std::set<std::string> labels;
  std::string title;
  // The callback runs while DoModalWithParent is still blocked in the dialog's own loop, so
  // whatever concerns the live window is done or copied out here. The locals it captures must
  // outlive the dialog.
  ShownDialogs dialogs([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    CollectLabels(box, labels);
    TypeInto(box, kFactorNameEdit, "Temp");
  });
  // Makes the helper end the dialog with OK once the callback is through. Tests that leave this
  // out get the cancel result: 0 from DoModalWithParent, 2 from RunCatFactorDialog.
  dialogs.closeWith = 1;
  EXPECT_EQ(edit.DoModalWithParent(m_frame, 3), 1);
  EXPECT_EQ(title, "Factor");
  for (const char* text : {"&Name:", "&Units:", "&Format:", "-1 le&vel:", "+1 &level:", "&Std dev:", "&Changes:"})
    EXPECT_EQ(labels.count(text), 1u) << text;
  // OK brings the typed name only as far as the edit object; the factor gets it from Apply.
  EXPECT_EQ(edit.name, "Temp");
  edit.Apply();
  EXPECT_EQ(factor.name, "Temp");
  EXPECT_TRUE(factor.changeFlag1);
  // The range was not touched in the dialog, so Apply has to write back the same low value of 10.
  EXPECT_EQ(factor.low, 10.0);
  EXPECT_TRUE(m_boxes.Ids().empty());
}

// OK with the name of another factor shows message 133 and the box stays.
TEST_F(FactorEditDialogsWindowTest, AnotherFactorsNameKeepsTheDialogOpen) {
  OoFactor& factor = *design->GetFactor(1);
  // Factor B is built categoric, so it gets a numeric range before the numeric dialog opens on it.
  // Its own name differs from A, which makes the typed A a duplicate of factor 0.
  factor.SetRange(-1.0, 1.0, kFactorNumeric);
  OoModifyFactor edit(design, &factor, 1, kModifyNumericFactor, false);
  bool openAfterOk = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    TypeInto(box, kFactorNameEdit, "A");
    Press(box, 1);
    // A dialog that accepted OK would need a moment to close. Without this wait the check below
    // could find it open merely because it had not closed yet.
    PumpUntil([] { return false; }, 30);
    openAfterOk = box->IsShown() && box->IsModal();
  });
  // The refused OK leaves no result behind: the dialog ends through the helper's cancel, hence 0.
  EXPECT_EQ(edit.DoModalWithParent(m_frame, 3), 0);
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(
      m_boxes.Texts(),
      (std::vector<std::string>{"This design already has a Factor/Component A. The names must all be different."}));
  EXPECT_EQ(factor.name, "B");
}

TEST_F(FactorEditDialogsWindowTest, CancelLeavesTheFactorsDefinition) {
  const std::string before = DesignXml(*design);
  OoModifyFactor edit(design, design->GetFactor(0), 0, kModifyNumericFactor, false);
  ShownDialogs dialogs([&](wxDialog* box) {
    TypeInto(box, kFactorNameEdit, "Temp");
    // Two kinds of field are changed, the name and the range (high from 20 to 50), so the
    // comparison covers more than the name.
    TypeInto(box, kFactorHighEdit, "50");
  });
  EXPECT_EQ(edit.DoModalWithParent(m_frame, 3), 0);
  EXPECT_EQ(DesignXml(*design), before);
}

TEST_F(FactorEditDialogsWindowTest, TheCategoricDialogShowsItsLevelGridOverThePlaceholder) {
  OoModifyFactor edit(design, design->GetFactor(1), 1, kModifyCategoricFactor, false);
  std::string title;
  std::set<std::string> labels;
  bool gridShown = false;
  bool placeholderHidden = false;
  bool saved = false;
  const std::string png = Picture("categoric-factor-dialog.png");
  ShownDialogs dialogs([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    CollectLabels(box, labels);
    wxWindow* grid = FindControl(box, kCatEditId);
    // The width check rules out a grid that exists but was never laid out over the placeholder's
    // area.
    gridShown = grid != nullptr && grid->IsShown() && grid->GetSize().GetWidth() > 100;
    wxWindow* placeholder = FindControl(box, kLevelGridPlaceholder);
    // The null test matters: a placeholder that is not found must fail the test and not pass as
    // hidden.
    placeholderHidden = placeholder != nullptr && !placeholder->IsShown();
    // The picture has to be taken here, as the window is gone once the run returns. The result is
    // only stored, and asserted after the dialog has closed.
    saved = SaveWindowPng(*box, png);
  });
  EXPECT_EQ(RunCatFactorDialog(edit, m_frame), 2);
  EXPECT_EQ(title, "Edit Factor Info");
  EXPECT_TRUE(gridShown);
  EXPECT_TRUE(placeholderHidden);
  for (const char* text : {"Number of &levels:", "Use no&minal default contrasts", "Edit nom&inal contrasts",
                           "Use &ordinal default contrasts", "Edit o&rdinal contrasts", "Changes:"})
    EXPECT_EQ(labels.count(text), 1u) << text;
  ASSERT_TRUE(saved);
  KeepPicture(png);
  // The grid goes with the window, and leaves the edit.
  PumpUntil([&edit] { return edit.GetLevelGrid() == nullptr; }, 1000);
  // The wait above also ends when its time is up, so this line is what decides whether the edit
  // has let go of the grid.
  EXPECT_EQ(edit.GetLevelGrid(), nullptr);
}

TEST_F(FactorEditDialogsWindowTest, TheLevelCountResizesTheGridWithinItsLimits) {
  // The block factor takes 1 to 1000 blocks.
  OoModifyFactor blocks(design, design->GetBlockFactor(), -1, kModifyBlockFactor, false);
  std::vector<int> rows;
  std::string third;
  {
    // The enclosing braces end this helper before the second one is made, so each dialog meets
    // only its own callback.
    ShownDialogs blockDialogs([&](wxDialog* box) {
      // Both limits and a value between them. Each count must take effect while the dialog is
      // open, so the rows are read after every entry and give 3, 1000, 1.
      for (const char* count : {"3", "1000", "1"}) {
        TypeInto(box, kFactorLevelCountEdit, count);
        rows.push_back(blocks.GetCatTable()->GetRowCount());
        // Row 2 exists only while the count is 3 or more, and the name is wanted from the first
        // pass, when it is the last row.
        if (rows.size() == 1) third = blocks.GetCatTable()->GetLevelName(2);
      }
    });
    EXPECT_EQ(RunCatFactorDialog(blocks, m_frame), 2);
  }
  EXPECT_EQ(rows, (std::vector<int>{3, 1000, 1}));
  EXPECT_EQ(third, "Block 3");
  EXPECT_TRUE(m_boxes.Ids().empty());

  // A categoric factor refuses 1 and 1000 and keeps its three levels.
  OoModifyFactor factor(design, design->GetFactor(1), 1, kModifyCategoricFactor, false);
  int rowsAfter = 0;
  ShownDialogs dialogs([&](wxDialog* box) {
    TypeInto(box, kFactorLevelCountEdit, "1");
    TypeInto(box, kFactorLevelCountEdit, "1000");
    rowsAfter = factor.GetCatTable()->GetRowCount();
  });
  EXPECT_EQ(RunCatFactorDialog(factor, m_frame), 2);
  EXPECT_EQ(rowsAfter, 3);
  // One message for each refused count. The two entries are checked separately this way, which the
  // unchanged row count alone could not do.
  EXPECT_EQ(m_boxes.Ids(), (std::vector<int>{kMsgValueNotWithinLimits, kMsgValueNotWithinLimits}));
}

TEST_F(FactorEditDialogsWindowTest, OrdinalDefaultsOverWordsFallBackToTheNominalOnes) {
  OoFactor& factor = *design->GetFactor(2);
  OoModifyFactor edit(design, &factor, 2, kModifyCategoricFactor, false);
  bool nominalChecked = false;
  double contrastAfter = 0.0;
  bool editableAfter = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    // The levels of C are "low" and "high". Ordinal contrasts need numbers, so the choice is
    // refused with a message and the selection goes back to the nominal defaults.
    ClickRadio(box, kOrdinalDefaultContrasts);
    nominalChecked = IsChecked(box, kNominalDefaultContrasts);
    OoValue cell;
    // Cells are addressed by column, then row. Column 0 holds the names, so this is the first
    // contrast of level "low".
    edit.GetCatTable()->GetCell(1, 0, cell);
    contrastAfter = cell.ToDouble();
    ClickRadio(box, kEditNominalContrasts);
    // CanEditCell answers 0 for a cell that may be edited, so the comparison is not reversed.
    editableAfter = edit.AreContrastsEditable() && edit.GetLevelGrid()->CanEditCell(OoGridCell{1, 0}) == 0;
  });
  dialogs.closeWith = 1;
  EXPECT_EQ(RunCatFactorDialog(edit, m_frame), 1);
  EXPECT_EQ(m_boxes.Ids(), (std::vector<int>{kMsgLevelsNotUniqueNumbers}));
  EXPECT_EQ(m_boxes.Texts().at(0), "Levels for factor C must be unique numeric values.");
  EXPECT_TRUE(nominalChecked);
  EXPECT_EQ(contrastAfter, -1.0);  // the nominal default of two levels
  EXPECT_TRUE(editableAfter);
  // Edited contrasts left at the defaults still store the edited subtype.
  edit.Apply();
  // The value -1 stands for edited nominal contrasts, the same value the level table uses as its
  // contrast kind. It is stored because of the choice made, although the numbers still equal the
  // defaults.
  EXPECT_EQ(factor.subtype, -1);
  EXPECT_EQ(factor.levels.LabelAt(0), "low");
}

TEST_F(FactorEditDialogsWindowTest, TheResponseDialogShowsAnEmptyDisabledStdDevWithoutData) {
  OoModifyResponse edit(design, design->GetResponse(0), 0);
  std::string title;
  std::set<std::string> labels;
  // The starting values here and in the next line are the opposite of what is expected, so a
  // callback that never ran, or stopped at its ASSERT, cannot pass.
  std::string stdDevText = "?";
  bool stdDevEnabled = true;
  bool saved = false;
  const std::string png = Picture("response-dialog.png");
  ShownDialogs dialogs([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    CollectLabels(box, labels);
    auto* stdDev = dynamic_cast<wxTextCtrl*>(FindControl(box, kResponseStdDevEdit));
    ASSERT_NE(stdDev, nullptr);
    stdDevText = stdDev->GetValue().utf8_string();
    stdDevEnabled = stdDev->IsEnabled();
    saved = SaveWindowPng(*box, png);
  });
  EXPECT_EQ(edit.DoModalWithParent(m_frame, 3), 0);
  EXPECT_EQ(title, "Response");
  EXPECT_EQ(stdDevText, "");
  EXPECT_FALSE(stdDevEnabled);
  for (const char* text : {"Advanced options", "Analysis options", "&Analyze as factorial", "Analyze as &polynomial",
                           "Use &ANOVA std dev", "&Enter std dev", "Analyze only &design model"})
    EXPECT_EQ(labels.count(text), 1u) << text;
  ASSERT_TRUE(saved);
  KeepPicture(png);
}

TEST_F(FactorEditDialogsWindowTest, TheDiscreteAndComponentDialogsShowTheirTexts) {
  OoFactor& factor = *design->GetFactor(0);
  // Three settings over the range 10 to 20 turn the numeric factor into a discrete one, which is
  // edited through the same grid dialog as a categoric factor.
  factor.MakeDiscrete(10.0, 20.0, OoFloatArray{10.0, 15.0, 20.0});
  factor.NormalizeDiscreteKind();
  OoModifyFactor discrete(design, &factor, 0, kModifyDiscreteFactor, false);
  std::string title;
  bool gridShown = false;
  const std::string png = Picture("discrete-factor-dialog.png");
  {
    ShownDialogs dialogs([&](wxDialog* box) {
      title = box->GetTitle().utf8_string();
      wxWindow* grid = FindControl(box, kCatEditId);
      gridShown = grid != nullptr && grid->IsShown();
      SaveWindowPng(*box, png);
    });
    EXPECT_EQ(RunCatFactorDialog(discrete, m_frame), 2);
  }
  EXPECT_EQ(title, "Edit Factor Info");
  EXPECT_TRUE(gridShown);
  KeepPicture(png);

  // The same factor is opened again, this time as a component: the kind passed here selects the
  // dialog and its texts. Only the labels are read, and nothing is applied.
  OoModifyFactor component(design, &factor, 0, kModifyComponent, false);
  std::set<std::string> labels;
  ShownDialogs componentDialogs([&](wxDialog* box) { CollectLabels(box, labels); });
  EXPECT_EQ(component.DoModalWithParent(m_frame, 3), 0);
  for (const char* text : {"&Low value:", "&High value:", "&Total:", "&Std dev:"})
    EXPECT_EQ(labels.count(text), 1u) << text;
}

}  // namespace

// The level names of a categoric factor typed down the dialog's level grid by
// real keys and pointer clicks, as a person types a column: a name and Enter,
// a click on the cell Enter made current and the next name; then a name
// begun, taken back by Escape, the cell clicked and the name typed. Enter
// stores the cell and moves without closing the dialog, each name replaces
// the cell's text, and OK gives the factor the names typed.
TEST_F(FactorEditDialogsWindowTest, LevelNamesTypedDownTheGridReplaceTheCellsAndEnterKeepsTheDialog) {
  OoModifyFactor edit(design, design->GetFactor(1), 1, kModifyCategoricFactor, false);
  std::vector<std::string> stored;
  bool openAfterEnter = true;
  ShownDialogs dialogs([&](wxDialog* box) {
    // The grid exists only while its dialog is open, so it is fetched inside the callback.
    OoCatEdit* grid = edit.GetLevelGrid();
    ASSERT_NE(grid, nullptr);
    const auto click = [&](int row) {
      const OoRect rect = grid->layout->GetCellRect(0, row);
      // The simulated pointer acts on screen positions, so a window lying over the dialog would
      // receive the click.
      box->Raise();
      wxUIActionSimulator input;
      // Five pixels in from the left edge and halfway down the cell. With top 20 and bottom 40 the
      // pointer goes to height 30, clear of the borders.
      MovePointer(input, grid->GetPeer()->ClientToScreen(wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2)));
      // The counter must exist before the click, or the release could be dispatched uncounted and
      // the wait below would run out.
      DispatchedEvents released(wxEVT_LEFT_UP);
      input.MouseClick();
      PumpUntil([&released] { return released.count > 0; });
      FinishQueuedWork();
      ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == (OoGridCell{0, row}); })) << row;
      // Keys go to the window that has the focus. Typing before the cell's editor has it would
      // lose the first letters or send them elsewhere.
      ASSERT_TRUE(PumpUntil([&] { return grid->GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000)) << row;
    };
    const auto enter = [&](const std::string& text) {
      TypeText(text);
      PressKey(WXK_RETURN);
      FinishQueuedWork();
      // The flag is combined with its earlier value, so one closing after any Enter keeps it false
      // to the end.
      openAfterEnter = openAfterEnter && box->IsShown();
    };
    // An ASSERT inside the lambda leaves only the lambda. This wrapper stops the callback too, so
    // no keys are typed into the wrong place after a failed click.
    ASSERT_NO_FATAL_FAILURE(click(0));
    enter("small");
    ASSERT_NO_FATAL_FAILURE(click(1));
    enter("medium");
    ASSERT_NO_FATAL_FAILURE(click(2));
    TypeText("x");
    PressKey(WXK_ESCAPE);
    // Escape normally cancels a dialog. Here the cell's editor has to use it up, dropping the "x"
    // and leaving the dialog open.
    ASSERT_TRUE(box->IsShown());
    ASSERT_NO_FATAL_FAILURE(click(2));
    // Enter on the last level has no row below: the name is stored all the
    // same.
    enter("large");
    // Read from the table before the dialog closes, so a name lost on Enter is told apart from one
    // lost in Apply.
    for (int row = 0; row < 3; ++row) stored.push_back(edit.GetCatTable()->GetLevelName(row));
  });
  dialogs.closeWith = 1;
  EXPECT_EQ(RunCatFactorDialog(edit, m_frame), 1);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(stored, (std::vector<std::string>{"small", "medium", "large"}));
  edit.Apply();
  std::vector<std::string> names;
  // The second reading comes from the factor itself and covers the last step, from the table
  // through Apply.
  for (int i = 0; i < 3; ++i) names.push_back(design->GetFactor(1)->GetLevelName(i));
  EXPECT_TRUE(m_boxes.Ids().empty());
  EXPECT_EQ(names, (std::vector<std::string>{"small", "medium", "large"}));
}

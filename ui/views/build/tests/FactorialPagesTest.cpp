// The regular two-level pages and the builders' option dialogs: the table of
// fractions drawn on a cairo image against the textbook minimum-aberration
// resolutions, the Roman numerals, the move onto an unavailable cell, the
// generator labels and hint, the central composite options dialog against
// the textbook alphas, the base-factor dialog's duplicate check, and the
// pages reached on the screen through the build window.
#include "ui/views/build/factorial/FactorialPages.h"
#include "ui/views/build/factorial/OoBaseFactorOptions.h"
#include "ui/views/build/factorial/OoBlockNamesEntry.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/build/factorial/OoCCDOptionsDialog.h"
#include "ui/views/build/factorial/OoFactorialEntry.h"
#include "ui/views/build/factorial/OoFactorialGrid.h"
#include "ui/views/build/factorial/OoFactorialGridController.h"
#include "ui/views/build/factorial/OoGeneratorEntry.h"

#include "analysis/regression/OoXRegressData.h"
#include "builders/driver/BaseFactorOptionsHook.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/driver/PageValidation.h"
#include "builders/plans/OoCCDSettings.h"
#include "builders/setup/OoSetupCCD.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoBlockNamesTable.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "reports/evaluation/OoBuildEvalReport.h"
#include "testsupport/MemoryOutput.h"
#include "ui/views/build/evaluation/OoEvaluationEntry.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/window/CatalogLayout.h"
#include "ui/views/build/entry/EntryPageFactory.h"
#include "ui/views/build/window/OoCatalogWindow.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/entry/OoEntryStyle.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>

#include <functional>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- the table of fractions

TEST(FactorialGrid, RomanNumeralsOfResolutions) {
  const struct {
    int resolution;
    const char* text;
  } cases[] = {{0, ""}, {3, "III"}, {4, "IV"}, {5, "V"}, {9, "IX"}, {14, "XIV"}, {20, "XX"}, {21, "XX+"}, {30, "XX+"}};
  for (const auto& c : cases) EXPECT_EQ(RomanResolution(c.resolution), c.text) << c.resolution;
}

// The pixel at (x, y) of the image as (r, g, b); the fills are opaque, so
// the premultiplied ARGB is plain.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb PixelAt(const OoPixelRows& pixels, int x, int y) {
  const std::uint32_t argb = pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  return Rgb{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
             static_cast<int>(argb & 0xFF)};
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Some pixel of the cell that is neither its fill nor the grid line: text.
bool HasInk(const OoPixelRows& pixels, const OoRect& cell, const Rgb& fill) {
  for (int y = cell.top + 1; y < cell.bottom - 2; ++y)
    for (int x = cell.left + 1; x < cell.right - 2; ++x)
      if (!(PixelAt(pixels, x, y) == fill)) return true;
  return false;
}

class FactorialGridImage : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    context = std::make_unique<OoBuildContext>(&design, OoDesignTypeDescriptor{}, false);
    context->SetCurrentBuilder(nullptr);
    style = MakeEntryStyle();
    grid = std::make_unique<OoFactorialGrid>(nullptr, *context, style, nullptr);
    const int s = grid->GetCellSide();
    width = s + 20 * (3 * s / 2 + 1);
    height = 9 * s + 2;
    grid->Controller().OnSize(OoRect{0, 0, width, height});
  }

  OoDesign design;
  std::unique_ptr<OoBuildContext> context;
  OoEntryStyle style;
  std::unique_ptr<OoFactorialGrid> grid;
  int width = 0;
  int height = 0;
};

// Every cell painted on a cairo image and probed inside, clear of its text
// (the top corners: the exponent's top lies below them, the double-height
// base starts right of the left one). Textbook minimum-aberration fractions
// (Box, Hunter and Hunter, table of two-level fractional factorials): 2^(5-1)
// of resolution V, 2^(6-2) IV, 2^(7-4) III; 2^4 the full factorial; 8
// factors cannot be studied in 4 runs (at most 3 in a resolution III design).
TEST_F(FactorialGridImage, CellsAreFilledByResolution) {
  OoDC dc;
  dc.SetBackEnd(std::make_unique<CairoDC>(kDrawingFile, OoSize{width, height}, OoFileName("memory.image")));
  // One logical unit a pixel, as on the screen.
  dc.BackEnd().SetWindow(OoRect{0, 0, width, height});
  dc.BackEnd().SetViewport(OoRect{0, 0, width, height});
  dc.BackEnd().FillRect(OoRect{0, 0, width, height}, OoColor(1, 2, 3));
  const OoGridCell cursor{3, 2};
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 20; ++column)
      if (!(OoGridCell{column, row} == cursor)) grid->DrawCell(dc, OoGridCell{column, row});
  grid->DrawCursorCell(dc, cursor);
  const OoPixelRows pixels = dc.BackEnd().GetPixels();

  const Rgb green{0, 192, 0}, red{255, 0, 0}, yellow{255, 255, 0}, white{255, 255, 255}, grey{128, 128, 128},
      black{0, 0, 0};
  const struct {
    int factors, runs;
    Rgb fill;
    int resolution;
    bool ink;
  } cases[] = {
      {5, 16, black, 5, true},   // the cursor cell, 2^(5-1) V
      {7, 8, red, 3, true},      // 2^(7-4) III
      {6, 16, yellow, 4, true},  // 2^(6-2) IV
      {4, 16, white, 0, true},   // 2^4, full factorial
      {8, 4, grey, 0, false},    // no fraction
      {5, 32, white, 0, true},   // 2^5, full factorial
      {2, 16, grey, 0, false},   // fewer factors than base factors
      {6, 32, green, 6, true},   // 2^(6-1) VI
      {15, 16, red, 3, true},    // 2^(15-11) III, the saturated design
  };
  for (const auto& c : cases) {
    int row = 0;
    while ((4 << row) < c.runs) ++row;
    const OoGridCell cell{c.factors - 2, row};
    const OoRect rect = grid->Controller().GetLayout().GetCellRect(cell.column, cell.row);
    ASSERT_GT(rect.Width(), 10) << c.factors << "/" << c.runs;
    EXPECT_EQ(PixelAt(pixels, rect.left + 1, rect.top + 1), c.fill) << c.factors << "/" << c.runs;
    EXPECT_EQ(PixelAt(pixels, rect.right - 3, rect.top + 1), c.fill) << c.factors << "/" << c.runs;
    EXPECT_EQ(HasInk(pixels, rect, c.fill), c.ink) << c.factors << "/" << c.runs;
    if (c.resolution > 0) {
      EXPECT_EQ(grid->ResolutionAt(cell), c.resolution) << c.factors << "/" << c.runs;
    }
  }
  // The cursor's text is drawn in its class colour, green.
  const OoRect cursorRect = grid->Controller().GetLayout().GetCellRect(cursor.column, cursor.row);
  bool greenText = false;
  for (int y = cursorRect.top; y < cursorRect.bottom && !greenText; ++y)
    for (int x = cursorRect.left; x < cursorRect.right && !greenText; ++x) greenText = PixelAt(pixels, x, y) == green;
  EXPECT_TRUE(greenText);
}

TEST_F(FactorialGridImage, TextsOfTheCells) {
  const struct {
    int factors, runs;
    const char* exponent;
    const char* numeral;
  } cases[] = {{5, 16, "5-1", "V"}, {7, 8, "7-4", "III"}, {6, 16, "6-2", "IV"}, {4, 16, "4", ""}, {8, 4, "", ""}};
  for (const auto& c : cases) {
    int row = 0;
    while ((4 << row) < c.runs) ++row;
    const FactorialCellTexts texts = grid->TextsAt(OoGridCell{c.factors - 2, row});
    EXPECT_EQ(texts.base, *c.exponent != '\0' ? "2" : "") << c.factors << "/" << c.runs;
    EXPECT_EQ(texts.exponent, c.exponent) << c.factors << "/" << c.runs;
    EXPECT_EQ(texts.numeral, c.numeral) << c.factors << "/" << c.runs;
  }
}

// 21 factors cannot be run in 4, 8 or 16 runs (a resolution III fraction of
// k factors needs at least k + 1 runs): the move lands on 32 runs.
TEST_F(FactorialGridImage, AMoveOntoAnUnavailableCellLandsOnTheTablesChoice) {
  OoController& controller = grid->Controller();
  EXPECT_TRUE(controller.MoveCursorTo(OoGridCell{19, 0}));
  EXPECT_EQ(controller.GetCurrentCell(), (OoGridCell{19, 3}));
  EXPECT_EQ(grid->ResolutionAt(OoGridCell{19, 3}), 3);
  // An available cell is taken as it is.
  EXPECT_TRUE(controller.MoveCursorTo(OoGridCell{3, 2}));
  EXPECT_EQ(controller.GetCurrentCell(), (OoGridCell{3, 2}));
}

// ---------------------------------------------------------------- generator texts

TEST(GeneratorTexts, LabelsAndHintOfTheGeneratedFactors) {
  // 2^(7-3) in 16 runs: base A B C D, generated E F G.
  EXPECT_EQ(GeneratedFactorLabels(7, 4, {}), (std::vector<std::string>{"E =", "F =", "G ="}));
  EXPECT_EQ(GeneratorEditHint(4, {}), "Use only the following factors when editing: A B C D ");
  // Base factors chosen as B C D E: A is generated.
  EXPECT_EQ(GeneratedFactorLabels(5, 4, {1, 2, 3, 4}), (std::vector<std::string>{"A ="}));
  EXPECT_EQ(GeneratorEditHint(4, {1, 2, 3, 4}), "Use only the following factors when editing: B C D E ");
}

// ---------------------------------------------------------------- the option dialogs

std::string LabelOf(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  if (window == nullptr) return "(no control)";
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
  return window->GetLabel().utf8_string();
}

void ChooseRadio(wxWindow* root, int id) {
  auto* radio = dynamic_cast<wxRadioButton*>(FindControl(root, id));
  ASSERT_NE(radio, nullptr) << id;
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetEventObject(radio);
  event.SetInt(1);
  radio->GetEventHandler()->ProcessEvent(event);
  FinishQueuedWork();
}

bool IsEnabled(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  return window != nullptr && window->IsEnabled();
}

bool IsShown(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  return window != nullptr && window->IsShown();
}

// A button of the dialog's view (not of its frame) pressed.
void PressInside(wxWindow* root, int id) {
  wxWindow* button = FindControl(root, id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  FinishQueuedWork();
}

// The frame's button of that caption, pressed.
void PressFrameButton(wxWindow* root, const wxString& caption) {
  wxWindow* found = nullptr;
  std::function<void(wxWindow*)> search = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->GetLabel() == caption)
        found = button;
      search(child);
    }
  };
  search(root);
  ASSERT_NE(found, nullptr) << caption;
  wxCommandEvent click(wxEVT_BUTTON, found->GetId());
  click.SetEventObject(found);
  found->GetEventHandler()->ProcessEvent(click);
  FinishQueuedWork();
}

// Three factors, one block: 8 factorial, 6 axial and 6 centre points, 20 runs.
OoCCDSettings ThreeFactorSettings() {
  OoCCDSettings settings = OoCCDSettings::ForFactorCount(3);
  settings.mBlockSizes = {14};
  settings.mCenterPerAxialBlock = 6;
  settings.CountRuns(0, 3);
  settings.ApplyAlphaType();
  return settings;
}

// Textbook alphas of the central composite design (Myers and Montgomery):
// rotatable F^(1/4) = 8^(1/4) = 1.682; spherical sqrt(k) = 1.732; practical
// k^(1/4) = 1.316; orthogonal quadratic (F (sqrt(N) - sqrt(F))^2 / 4)^(1/4)
// with N = 20: (8 (4.4721 - 2.8284)^2 / 4)^(1/4) = 5.4036^(1/4) = 1.525.
TEST(CCDOptionsDialog, OneBlockShowsTheAlphasAndRefusesWhatIsOutOfRange) {
  InitAllPreferences();
  testsupport::MessageBoxRecorder boxes;
  ScratchFolder folder("ccd-options");
  OoCCDSettings settings = ThreeFactorSettings();
  ASSERT_EQ(settings.mRunCount, 20);
  std::string rotatable, spherical, practical, quadratic, runs, runsAfter;
  std::vector<std::string> refusals;
  bool blocksControl = true;
  std::string replicatesAfter;
  ShownDialogs dialogs([&](wxDialog* box) {
    rotatable = LabelOf(box, OoCCDOptionsDialog::kRotatableValue);
    spherical = LabelOf(box, OoCCDOptionsDialog::kSphericalValue);
    practical = LabelOf(box, OoCCDOptionsDialog::kPracticalValue);
    quadratic = LabelOf(box, OoCCDOptionsDialog::kQuadraticValue);
    runs = LabelOf(box, OoCCDOptionsDialog::kRunCount);
    blocksControl = FindControl(box, OoCCDOptionsDialog::kOrthogonalBlocks) != nullptr;
    const std::string path = (folder.Path() / "ccd-options.png").string();
    ASSERT_TRUE(SaveWindowPng(*box, path));
    testsupport::KeepPicture(path);
    for (const char* value : {"0", "101"}) {
      boxes.Clear();
      TypeInto(box, OoCCDOptionsDialog::kFactorialReps, value);
      refusals.push_back(boxes.Texts().empty() ? "" : boxes.Texts().front());
    }
    replicatesAfter = LabelOf(box, OoCCDOptionsDialog::kFactorialReps);
    ChooseRadio(box, OoCCDOptionsDialog::kOther);
    boxes.Clear();
    TypeInto(box, OoCCDOptionsDialog::kOtherValue, "7");
    refusals.push_back(boxes.Texts().empty() ? "" : boxes.Texts().front());
    TypeInto(box, OoCCDOptionsDialog::kOtherValue, "1.5");
    runsAfter = LabelOf(box, OoCCDOptionsDialog::kRunCount);
  });
  dialogs.closeWith = 1;
  EXPECT_TRUE(RunCCDOptionsDialog(settings, 0, 3) == false);  // no hook installed: as Cancel
  EXPECT_EQ(dialogs.shown, 0);
  InstallFactorialPages(FactorialPagesInstall{false, true});
  EXPECT_TRUE(RunCCDOptionsDialog(settings, 0, 3));
  RemoveFactorialPages();
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(rotatable, "1.682");
  EXPECT_EQ(spherical, "1.732");
  EXPECT_EQ(practical, "1.316");
  EXPECT_EQ(quadratic, "1.525");
  EXPECT_EQ(runs, "20");
  EXPECT_FALSE(blocksControl);
  ASSERT_EQ(refusals.size(), 3u);
  EXPECT_EQ(refusals[0], "Replicates value is not within limits [1-100].");
  EXPECT_EQ(refusals[1], "Replicates value is not within limits [1-100].");
  EXPECT_EQ(replicatesAfter, "1");
  EXPECT_EQ(refusals[2], "CCD Alpha value must be in the range 0.10 - 6.00");
  EXPECT_EQ(runsAfter, "20");
  EXPECT_EQ(settings.mAlphaType, OoCCDOptionsDialog::kOther);
  EXPECT_DOUBLE_EQ(settings.mAlpha, 1.5);
  EXPECT_EQ(settings.mRunCount, 20);
  EXPECT_EQ(settings.mFactorialReps, 1);
}

TEST(CCDOptionsDialog, TemplatesResetsAndDefaults) {
  InitAllPreferences();
  testsupport::MessageBoxRecorder boxes;
  // A kind without a value is disabled: without axial replicates every
  // alpha is missing.
  {
    OoCCDSettings settings = ThreeFactorSettings();
    settings.mAxialReps = 0;
    settings.CountRuns(0, 3);
    OoCCDOptionsDialog dialog(settings, 0, 3);
    OoControlLinks links;
    ASSERT_TRUE(dialog.Validate(links, 0));
    for (int kind : {OoCCDOptionsDialog::kRotatable, OoCCDOptionsDialog::kSpherical,
                     OoCCDOptionsDialog::kOrthogonalQuadratic, OoCCDOptionsDialog::kPractical})
      EXPECT_FALSE(dialog.IsKindEnabled(kind)) << kind;
    // On the screen: the kinds greyed, "Face centered" and "Other" open.
    std::vector<bool> enabled;
    ShownDialogs shown([&](wxDialog* box) {
      for (int id : {121, 125, 124, 126, 120, 123}) enabled.push_back(IsEnabled(box, id));
    });
    EXPECT_FALSE(RunCCDOptionsDialogWindow(settings, 0, 3));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true, true}));
  }
  const struct {
    int hard;
    std::vector<int> blocks;
    int templateId;
  } templates[] = {{0, {14}, 5226}, {0, {4, 4, 6}, 5227}, {3, {2}, 5237}};
  for (const auto& t : templates) {
    OoCCDSettings settings;
    settings.mBlockSizes = t.blocks;
    EXPECT_EQ(OoCCDOptionsDialog::TemplateFor(settings, t.hard), t.templateId);
  }
  // Blocked: 5000 centre points in each axial block are reset to 3 on
  // opening; the orthogonal-blocks kind is on the screen.
  OoCCDSettings blocked = ThreeFactorSettings();
  blocked.mBlockSizes = {4, 4, 6};
  blocked.mCenterPerFactorialBlock = 2;
  blocked.mCenterPerAxialBlock = 5000;
  std::string axialCenters, blocksLabel, blocksAlpha, runs;
  ScratchFolder folder("ccd-options-blocked");
  ShownDialogs first([&](wxDialog* box) {
    axialCenters = LabelOf(box, OoCCDOptionsDialog::kCenters);
    blocksLabel = LabelOf(box, OoCCDOptionsDialog::kOrthogonalBlocks);
    blocksAlpha = LabelOf(box, OoCCDOptionsDialog::kBlocksValue);
    runs = LabelOf(box, OoCCDOptionsDialog::kRunCount);
    const std::string path = (folder.Path() / "ccd-options-blocked.png").string();
    ASSERT_TRUE(SaveWindowPng(*box, path));
    testsupport::KeepPicture(path);
  });
  EXPECT_FALSE(RunCCDOptionsDialogWindow(blocked, 0, 3));
  EXPECT_EQ(axialCenters, "3");
  EXPECT_EQ(blocksLabel, "&Orthogonal blocks");
  // Two factorial blocks of 4 + 2 centre points, the axial block of 6 + 3:
  // 21 runs; orthogonal blocking (Box and Hunter) needs
  // alpha = sqrt(F (2k + Ca) / (2 (F + Cf))) = sqrt(8 x 9 / 24) = 1.732.
  EXPECT_EQ(runs, "21");
  EXPECT_EQ(blocksAlpha, "1.732");
}

TEST(CCDOptionsDialog, HardToChangeFactorsTakeTheDefaults) {
  InitAllPreferences();
  testsupport::MessageBoxRecorder boxes;
  OoCCDSettings settings = OoCCDSettings::ForFactorCount(4);
  settings.mBlockSizes = {2};
  settings.mRunsPerHTCAxialGroup = 7;
  settings.mCenterGroups = 9;
  settings.mRunsPerCenterGroup = 8;
  settings.CountRuns(3, 1);
  std::vector<std::string> values;
  ShownDialogs dialogs([&](wxDialog* box) {
    EXPECT_NE(FindControl(box, OoCCDOptionsDialog::kDefaults), nullptr);
    PressInside(box, OoCCDOptionsDialog::kDefaults);
    PumpUntil([] { return false; }, 30);
    for (int id :
         {OoCCDOptionsDialog::kHTCAxialRuns, OoCCDOptionsDialog::kCenterGroups, OoCCDOptionsDialog::kCentersPerGroup})
      values.push_back(LabelOf(box, id));
  });
  dialogs.closeWith = 1;
  EXPECT_TRUE(RunCCDOptionsDialogWindow(settings, 3, 1));
  EXPECT_EQ(values, (std::vector<std::string>{"2", "3", "3"}));
  EXPECT_EQ(settings.mRunsPerHTCAxialGroup, 2);
  EXPECT_EQ(settings.mCenterGroups, 3);
  EXPECT_EQ(settings.mRunsPerCenterGroup, 3);
}

void Choose(wxWindow* root, int id, int index) {
  auto* choice = dynamic_cast<wxChoice*>(FindControl(root, id));
  ASSERT_NE(choice, nullptr) << id;
  choice->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetEventObject(choice);
  event.SetInt(index);
  choice->GetEventHandler()->ProcessEvent(event);
  FinishQueuedWork();
}

TEST(BaseFactorOptions, AFactorChosenTwiceChangesNothing) {
  InitAllPreferences();
  ScratchFolder folder("base-factors");
  testsupport::MessageBoxRecorder boxes;
  std::vector<int> base{0, 1, 2, 3};
  std::vector<bool> shown;
  std::string letters;
  ShownDialogs dialogs([&](wxDialog* box) {
    for (int id : {311, 314, 315, 319, 320, 326, 327, 330, 331, 336, 342}) shown.push_back(IsShown(box, id));
    if (auto* choice = dynamic_cast<wxChoice*>(FindControl(box, 311)))
      for (unsigned i = 0; i < choice->GetCount(); ++i) letters += choice->GetString(i).utf8_string();
    Choose(box, 311, 1);
    Choose(box, 312, 0);
    Choose(box, 313, 1);
    const std::string path = (folder.Path() / "base-factors.png").string();
    ASSERT_TRUE(SaveWindowPng(*box, path));
    testsupport::KeepPicture(path);
  });
  dialogs.closeWith = 1;
  InstallFactorialPages(FactorialPagesInstall{false, true});
  EXPECT_FALSE(RunBaseFactorOptions(5, base));
  RemoveFactorialPages();
  EXPECT_EQ(letters, "ABCDE");
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, false, true, true, false, false, false}));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Factor 1 and Factor 3 cannot both be B."}));
  EXPECT_EQ(base, (std::vector<int>{0, 1, 2, 3}));

  // Distinct factors are taken in slot order: B C D E.
  ShownDialogs second([&](wxDialog* box) {
    Choose(box, 311, 1);
    Choose(box, 312, 2);
    Choose(box, 313, 3);
    Choose(box, 314, 4);
  });
  second.closeWith = 1;
  EXPECT_TRUE(RunBaseFactorOptionsWindow(5, base));
  EXPECT_EQ(base, (std::vector<int>{1, 2, 3, 4}));
}

// ---------------------------------------------------------------- the pages on the screen

class FactorialWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    InstallFactorialPages();
    frame = new wxFrame(nullptr, wxID_ANY, "build", wxPoint(20, 20), wxSize(820, 640));
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(820, 640));
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
    window = CreateDesignBuildWindow(panel, &design, OoDesignTypeDescriptor{}, false);
    OoWindowSpec spec = window->GetSpec();
    spec.id = 101;
    spec.rect = OoRect{0, 0, 800, 600};
    ASSERT_EQ(window->CreateWnd(&spec), 1);
    // A first page, or the catalogue the window stays on.
    ASSERT_TRUE(PumpUntil([this] {
      return window->GetPage() != nullptr ||
             (window->GetCatalog() != nullptr && window->GetCatalog()->GetPeer()->IsShownOnScreen());
    }));
    FinishQueuedWork();
  }
  void TearDown() override {
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    RemoveFactorialPages();
  }
  void ClickAt(wxWindow* target, const wxPoint& point, bool twice) {
    wxUIActionSimulator input;
    frame->Raise();
    MovePointer(input, target->ClientToScreen(point));
    DispatchedEvents released(wxEVT_LEFT_UP);
    if (twice)
      input.MouseDblClick();
    else
      input.MouseClick();
    PumpUntil([&released, twice] { return released.count >= (twice ? 2 : 1); });
    FinishQueuedWork();
  }
  std::string SavePicture(const char* name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    PumpUntil([] { return false; }, 150);
    EXPECT_TRUE(SaveWindowPng(*frame, path));
    testsupport::KeepPicture(path);
    return path;
  }

  OoDesign design;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  OoDesignBuildWindow* window = nullptr;
};

TEST_F(FactorialWindowTest, ADoubleClickOnFiveFactorsInSixteenRunsOpensTheGenerators) {
  testsupport::MessageBoxRecorder boxes;
  // The Factorial tab: "   Regular Two-Level" and its table of fractions.
  OoCatalogWindow* catalog = window->GetCatalog();
  const OoSize size = catalog->GetClientSize();
  const OoRect box = CatalogLabelBox(OoRect{0, 0, size.width, size.height}, catalog->GetLabelSize(), 3);
  ClickAt(catalog->GetPeer(), wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2), false);
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoFactorialEntry*>(window->GetPage()) != nullptr; }));
  EXPECT_EQ(catalog->GetItemTexts()[static_cast<std::size_t>(catalog->GetSelection())], "   Regular Two-Level");
  auto* page = static_cast<OoFactorialEntry*>(window->GetPage());
  OoFactorialGrid* grid = page->GetGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(page->GetDialog(), nullptr);

  // One click on 5 factors / 16 runs: the cursor is there, the builder has 5
  // factors on 4 base factors.
  const OoRect cell = grid->Controller().GetLayout().GetCellRect(3, 2);
  const wxPoint middle((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  ClickAt(grid->GetPeer(), middle, false);
  ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == OoGridCell{3, 2}; }));
  PumpUntil([this] { return window->GetContext().GetFactorCount() == 5; });
  EXPECT_EQ(window->GetContext().GetFactorCount(), 5);
  EXPECT_EQ(window->GetContext().GetCurrentBuilder()->GetFractionFactorCount(), 4);

  // "Show Generators" ticked as a click does (the fraction has a generator).
  auto* show = dynamic_cast<wxCheckBox*>(FindControl(page->GetDialog()->GetWindow(), 238));
  ASSERT_NE(show, nullptr);
  ASSERT_TRUE(show->IsEnabled());
  show->SetValue(true);
  wxCommandEvent tick(wxEVT_CHECKBOX, show->GetId());
  tick.SetEventObject(show);
  tick.SetInt(1);
  show->GetEventHandler()->ProcessEvent(tick);
  FinishQueuedWork();

  SavePicture("vq10-factorial-grid.png");

  // The double click continues to the generator page.
  ClickAt(grid->GetPeer(), middle, true);
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoGeneratorEntry*>(window->GetPage()) != nullptr; }));
  auto* generators = static_cast<OoGeneratorEntry*>(window->GetPage());
  ASSERT_NE(generators->GetGeneratorDialog(), nullptr);
  PumpUntil([] { return false; }, 100);
  wxWindow* dialog = generators->GetGeneratorDialog()->GetWindow();
  EXPECT_EQ(LabelOf(dialog, OoGeneratorEntry::kFirstGeneratorLabel), "E =");
  EXPECT_TRUE(IsShown(dialog, OoGeneratorEntry::kFirstGeneratorLabel));
  EXPECT_FALSE(IsShown(dialog, OoGeneratorEntry::kFirstGeneratorLabel + 1));
  EXPECT_FALSE(IsShown(dialog, OoGeneratorEntry::kFirstGeneratorEdit + 1));
  EXPECT_EQ(LabelOf(dialog, OoGeneratorEntry::kHint), "Use only the following factors when editing: A B C D ");
  EXPECT_EQ(LabelOf(dialog, OoGeneratorEntry::kGeneratorGroup), "Factor Generator");
  EXPECT_FALSE(IsShown(dialog, OoGeneratorEntry::kBlockGroup));
  EXPECT_FALSE(IsShown(dialog, OoGeneratorEntry::kFirstBlockEdit));
  // The one generator of the 2^(5-1) V: E = +-ABCD, read-only until the box
  // is ticked; "Base Factors" only while read-only.
  std::string generator = LabelOf(dialog, OoGeneratorEntry::kFirstGeneratorEdit);
  generator.erase(std::remove(generator.begin(), generator.end(), ' '), generator.end());
  EXPECT_TRUE(generator == "ABCD" || generator == "-ABCD" || generator == "+ABCD") << generator;
  EXPECT_FALSE(IsEnabled(dialog, OoGeneratorEntry::kFirstGeneratorEdit));
  EXPECT_TRUE(IsEnabled(dialog, OoGeneratorEntry::kBaseFactors));
  auto* editable = dynamic_cast<wxCheckBox*>(FindControl(dialog, OoGeneratorEntry::kEditable));
  ASSERT_NE(editable, nullptr);
  editable->SetValue(true);
  wxCommandEvent edit(wxEVT_CHECKBOX, editable->GetId());
  edit.SetEventObject(editable);
  edit.SetInt(1);
  editable->GetEventHandler()->ProcessEvent(edit);
  FinishQueuedWork();
  EXPECT_TRUE(IsEnabled(dialog, OoGeneratorEntry::kFirstGeneratorEdit));
  EXPECT_TRUE(IsEnabled(dialog, OoGeneratorEntry::kDefaults));
  EXPECT_FALSE(IsEnabled(dialog, OoGeneratorEntry::kBaseFactors));
  SavePicture("vq10-factorial-generators.png");

  // Read-only again; "Base Factors" chooses B C D E: A is the generated
  // factor, A = +-BCDE.
  editable->SetValue(false);
  wxCommandEvent readOnly(wxEVT_CHECKBOX, editable->GetId());
  readOnly.SetEventObject(editable);
  readOnly.SetInt(0);
  editable->GetEventHandler()->ProcessEvent(readOnly);
  FinishQueuedWork();
  ASSERT_TRUE(IsEnabled(dialog, OoGeneratorEntry::kBaseFactors));
  ShownDialogs baseFactors([&](wxDialog* box) {
    for (int slot = 0; slot < 4; ++slot) Choose(box, OoBaseFactorOptions::kFirstCombo + slot, slot + 1);
  });
  baseFactors.closeWith = 1;
  PressInside(dialog, OoGeneratorEntry::kBaseFactors);
  PumpUntil([&] { return LabelOf(dialog, OoGeneratorEntry::kFirstGeneratorLabel) == "A ="; });
  EXPECT_EQ(baseFactors.shown, 1);
  EXPECT_EQ(LabelOf(dialog, OoGeneratorEntry::kFirstGeneratorLabel), "A =");
  EXPECT_EQ(LabelOf(dialog, OoGeneratorEntry::kHint), "Use only the following factors when editing: B C D E ");
  generator = LabelOf(dialog, OoGeneratorEntry::kFirstGeneratorEdit);
  generator.erase(std::remove(generator.begin(), generator.end(), ' '), generator.end());
  EXPECT_TRUE(generator == "BCDE" || generator == "-BCDE" || generator == "+BCDE") << generator;
  EXPECT_TRUE(boxes.Ids().empty());
}

// 2^(7-3) in 16 runs: three generators, E, F and G over the base factors
// A B C D; no block generators.
TEST_F(FactorialWindowTest, SevenFactorsInSixteenRunsHaveThreeGenerators) {
  testsupport::MessageBoxRecorder boxes;
  OoCatalogWindow* catalog = window->GetCatalog();
  const OoSize size = catalog->GetClientSize();
  const OoRect box = CatalogLabelBox(OoRect{0, 0, size.width, size.height}, catalog->GetLabelSize(), 3);
  ClickAt(catalog->GetPeer(), wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2), false);
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoFactorialEntry*>(window->GetPage()) != nullptr; }));
  auto* page = static_cast<OoFactorialEntry*>(window->GetPage());
  OoFactorialGrid* grid = page->GetGrid();
  // Tab from the replicates goes into the grid.
  wxWindow* replicates = FindControl(page->GetDialog()->GetWindow(), OoFactorialEntry::kReplicates);
  ASSERT_NE(replicates, nullptr);
  {
    // Keys go to the window under the pointer on a display without a
    // window manager.
    wxUIActionSimulator input;
    frame->Raise();
    MovePointer(input, replicates->ClientToScreen(wxPoint(5, 5)));
    input.MouseClick();
    PumpUntil([&] { return replicates->HasFocus(); }, 500);
    input.Char(WXK_TAB);
  }
  EXPECT_TRUE(PumpUntil([&] { return grid->GetPeer()->HasFocus(); }, 1000));
  const OoRect cell = grid->Controller().GetLayout().GetCellRect(5, 2);
  ClickAt(grid->GetPeer(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), false);
  ASSERT_TRUE(PumpUntil([this] { return window->GetContext().GetFactorCount() == 7; }));
  auto* show = dynamic_cast<wxCheckBox*>(FindControl(page->GetDialog()->GetWindow(), 238));
  ASSERT_NE(show, nullptr);
  show->SetValue(true);
  wxCommandEvent tick(wxEVT_CHECKBOX, show->GetId());
  tick.SetEventObject(show);
  tick.SetInt(1);
  show->GetEventHandler()->ProcessEvent(tick);
  FinishQueuedWork();
  PostWindowMessage(window->GetPeer(), MsgControlChanged, OoBaseEntry::kContinueId, 0);
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoGeneratorEntry*>(window->GetPage()) != nullptr; }));
  FinishQueuedWork();
  wxWindow* dialog = static_cast<OoGeneratorEntry*>(window->GetPage())->GetGeneratorDialog()->GetWindow();
  std::vector<std::string> labels;
  for (int i = 0; i < 4; ++i)
    if (IsShown(dialog, OoGeneratorEntry::kFirstGeneratorLabel + i))
      labels.push_back(LabelOf(dialog, OoGeneratorEntry::kFirstGeneratorLabel + i));
  EXPECT_EQ(labels, (std::vector<std::string>{"E =", "F =", "G ="}));
  EXPECT_EQ(LabelOf(dialog, OoGeneratorEntry::kGeneratorGroup), "Factor Generators");
  EXPECT_EQ(LabelOf(dialog, OoGeneratorEntry::kHint), "Use only the following factors when editing: A B C D ");
  EXPECT_FALSE(IsShown(dialog, OoGeneratorEntry::kBlockGroup));
  EXPECT_TRUE(boxes.Ids().empty());
}

// The central composite page's "Options..." (113): Cancel leaves the
// builder's settings; OK with two replicates of the axial points adds one
// more set of the 2k axial runs.
TEST_F(FactorialWindowTest, TheCentralCompositeOptionsOfItsPage) {
  testsupport::MessageBoxRecorder boxes;
  OoCatalogWindow* catalog = window->GetCatalog();
  catalog->SelectStudyType(kStudyResponseSurface);
  PostWindowMessage(window->GetPeer(), MsgControlChanged, OoCatalogWindow::kTabChosen, 0);
  ASSERT_TRUE(PumpUntil([this] {
    return window->GetPage() != nullptr && window->GetPage()->GetDialog() != nullptr &&
           FindControl(window->GetPage()->GetDialog()->GetWindow(), 113) != nullptr;
  }));
  FinishQueuedWork();
  OoBuildContext& context = window->GetContext();
  auto* builder = dynamic_cast<OoSetupCCD*>(context.GetCurrentBuilder());
  ASSERT_NE(builder, nullptr);
  const int k = context.GetFactorCount();
  const OoCCDSettings before = builder->GetSettings();
  wxWindow* page = window->GetPage()->GetDialog()->GetWindow();
  const std::string runsBefore = LabelOf(page, 160);
  {
    ShownDialogs cancel([&](wxDialog* box) { TypeInto(box, OoCCDOptionsDialog::kFactorialReps, "2"); });
    PressInside(page, 113);
    EXPECT_EQ(cancel.shown, 1);
  }
  EXPECT_EQ(builder->GetSettings().mFactorialReps, before.mFactorialReps);
  EXPECT_EQ(builder->GetSettings().mRunCount, before.mRunCount);
  EXPECT_EQ(LabelOf(page, 160), runsBefore);
  {
    ShownDialogs ok([&](wxDialog* box) { TypeInto(box, OoCCDOptionsDialog::kAxialReps, "2"); });
    ok.closeWith = 1;
    PressInside(page, 113);
    EXPECT_EQ(ok.shown, 1);
  }
  EXPECT_EQ(builder->GetSettings().mAxialReps, 2);
  EXPECT_EQ(builder->GetSettings().mRunCount, before.mRunCount + 2 * k);
  PumpUntil([&] { return LabelOf(page, 160) != runsBefore; });
  EXPECT_EQ(LabelOf(page, 160), std::to_string(before.mRunCount + 2 * k));
  EXPECT_TRUE(boxes.Ids().empty());
}

// Two blocks of one name: Continue is refused with message 133 and the page
// stays. The blocked 2^3 steps through its evaluation and factor pages to
// the block names.
TEST_F(FactorialWindowTest, EqualBlockNamesStopContinue) {
  testsupport::MessageBoxRecorder boxes;
  OoCatalogWindow* catalog = window->GetCatalog();
  const OoSize size = catalog->GetClientSize();
  const OoRect box = CatalogLabelBox(OoRect{0, 0, size.width, size.height}, catalog->GetLabelSize(), 3);
  ClickAt(catalog->GetPeer(), wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2), false);
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoFactorialEntry*>(window->GetPage()) != nullptr; }));
  auto* page = static_cast<OoFactorialEntry*>(window->GetPage());
  page->GetGrid()->Controller().MoveCursorTo(OoGridCell{1, 1});
  PumpUntil([this] { return window->GetContext().GetFactorCount() == 3; });
  auto* blocks = dynamic_cast<wxChoice*>(FindControl(page->GetDialog()->GetWindow(), 108));
  ASSERT_NE(blocks, nullptr);
  const int two = blocks->FindString("2");
  ASSERT_GE(two, 0);
  Choose(page->GetDialog()->GetWindow(), 108, two);
  ASSERT_EQ(window->GetContext().GetCurrentBuilder()->GetBlockCount(), 2);
  // Enter in the grid continues.
  {
    wxUIActionSimulator input;
    frame->Raise();
    input.MouseMove(page->GetGrid()->GetPeer()->ClientToScreen(wxPoint(5, 5)));
    page->GetGrid()->GetPeer()->SetFocus();
    PumpUntil([&] { return page->GetGrid()->GetPeer()->HasFocus(); }, 500);
    input.Char(WXK_RETURN);
  }
  ASSERT_TRUE(PumpUntil([&] { return window->GetPage() != page; }));
  for (int step = 0; step < 6 && dynamic_cast<OoBlockNamesEntry*>(window->GetPage()) == nullptr; ++step) {
    OoBaseEntry* before = window->GetPage();
    PostWindowMessage(window->GetPeer(), MsgControlChanged, OoBaseEntry::kContinueId, 0);
    PumpUntil([&] { return window->GetPage() != before; }, 3000);
  }
  FinishQueuedWork();
  auto* names = dynamic_cast<OoBlockNamesEntry*>(window->GetPage());
  ASSERT_NE(names, nullptr) << boxes.Ids().size();
  ASSERT_NE(names->GetGrid(), nullptr);
  OoBuildContext& context = window->GetContext();
  EXPECT_EQ(context.blockCount, 2);
  // "Day" typed into the first cell's editor, opened by a click, then a click
  // on the cell below (the edit is kept) and "Day" again.
  OoGridEdit* grid = names->GetGrid();
  for (int row = 0; row < 2; ++row) {
    ClickGridCell(*grid, 0, row);
    ASSERT_FALSE(grid->GetCellCursor().IsHidden()) << row;
    auto* editor = dynamic_cast<wxTextCtrl*>(FindControl(grid->GetPeer(), kCellEditTextId));
    ASSERT_NE(editor, nullptr);
    editor->ChangeValue("Day");
    wxCommandEvent typed(wxEVT_TEXT, editor->GetId());
    typed.SetEventObject(editor);
    editor->GetEventHandler()->ProcessEvent(typed);
  }
  boxes.Clear();
  PostWindowMessage(window->GetPeer(), MsgControlChanged, OoBaseEntry::kContinueId, 0);
  PumpUntil([&] { return !boxes.Ids().empty(); });
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgDuplicateName}));
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"This design already has a Block Day. The names must all be different."}));
  PumpUntil([] { return false; }, 100);
  // Still the block names, with the names as typed.
  EXPECT_NE(dynamic_cast<OoBlockNamesEntry*>(window->GetPage()), nullptr);
  OoValue first, second;
  context.GetBlockNamesTable()->GetCell(0, 0, first);
  context.GetBlockNamesTable()->GetCell(0, 1, second);
  EXPECT_EQ(first.Text(), "Day");
  EXPECT_EQ(second.Text(), "Day");
  SavePicture("vq10-factorial-block-names.png");
}

// The block names typed as a person types a column, by real keys and
// clicks: a name and Enter, a click on the cell Enter made current and the
// next name. Each name replaces the cell's text, Enter stays on the page, and
// Continue takes the names.
TEST_F(FactorialWindowTest, BlockNamesTypedAfterEnterAndAClickReplaceTheCells) {
  testsupport::MessageBoxRecorder boxes;
  OoCatalogWindow* catalog = window->GetCatalog();
  const OoSize size = catalog->GetClientSize();
  const OoRect box = CatalogLabelBox(OoRect{0, 0, size.width, size.height}, catalog->GetLabelSize(), 3);
  ClickAt(catalog->GetPeer(), wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2), false);
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoFactorialEntry*>(window->GetPage()) != nullptr; }));
  auto* page = static_cast<OoFactorialEntry*>(window->GetPage());
  page->GetGrid()->Controller().MoveCursorTo(OoGridCell{1, 1});
  PumpUntil([this] { return window->GetContext().GetFactorCount() == 3; });
  auto* blocks = dynamic_cast<wxChoice*>(FindControl(page->GetDialog()->GetWindow(), 108));
  ASSERT_NE(blocks, nullptr);
  const int two = blocks->FindString("2");
  ASSERT_GE(two, 0);
  Choose(page->GetDialog()->GetWindow(), 108, two);
  for (int step = 0; step < 7 && dynamic_cast<OoBlockNamesEntry*>(window->GetPage()) == nullptr; ++step) {
    OoBaseEntry* before = window->GetPage();
    PostWindowMessage(window->GetPeer(), MsgControlChanged, OoBaseEntry::kContinueId, 0);
    PumpUntil([&] { return window->GetPage() != before; }, 3000);
  }
  FinishQueuedWork();
  auto* names = dynamic_cast<OoBlockNamesEntry*>(window->GetPage());
  ASSERT_NE(names, nullptr) << boxes.Ids().size();
  OoGridEdit* grid = names->GetGrid();
  ASSERT_NE(grid, nullptr);
  boxes.Clear();
  for (const auto& [row, typed] : std::vector<std::pair<int, std::string>>{{0, "Mon"}, {1, "Tue"}}) {
    const OoRect cell = grid->layout->GetCellRect(0, row);
    ClickAt(grid->GetPeer(), wxPoint(cell.left + 5, (cell.top + cell.bottom) / 2), false);
    ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == (OoGridCell{0, row}); })) << typed;
    ASSERT_TRUE(PumpUntil([&] { return grid->GetCellCursor().CurrentEditorWindow()->HasFocus(); }, 2000)) << typed;
    TypeText(typed);
    PressKey(WXK_RETURN);
    FinishQueuedWork();
    EXPECT_EQ(window->GetPage(), names) << typed;
  }
  OoValue first, second;
  window->GetContext().GetBlockNamesTable()->GetCell(0, 0, first);
  window->GetContext().GetBlockNamesTable()->GetCell(0, 1, second);
  EXPECT_EQ(first.Text(), "Mon");
  EXPECT_EQ(second.Text(), "Tue");
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
}

}  // namespace

// A study of two three-level categoric factors analysed before: a new design's
// aliases name its numeric factors as a fresh program does ("[A] = A + BD"),
// with nothing of the factors before ("[A[1]] = A[1] + B[1]D").
TEST_F(FactorialWindowTest, TheAliasesOfANewFractionKeepNothingOfTheStudyBefore) {
  testsupport::MessageBoxRecorder boxes;
  {
    OoDesign before;
    testsupport::DesignBuilder(before)
        .Study(kStudyFactorial)
        .Categoric(2, 3)
        .Rows({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})
        .Build();
    OoModelSpace space(&before);
    OoXRegressData fit;
    fit.BuildTerms(OoUserModel("Intercept A B"), OoMatrix(), space, 0, 0, 0);
  }
  // The Factorial tab, then 5 factors in 8 runs: the 2^(5-2) fraction.
  OoCatalogWindow* catalog = window->GetCatalog();
  const OoSize size = catalog->GetClientSize();
  const OoRect box = CatalogLabelBox(OoRect{0, 0, size.width, size.height}, catalog->GetLabelSize(), 3);
  ClickAt(catalog->GetPeer(), wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2), false);
  ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoFactorialEntry*>(window->GetPage()) != nullptr; }));
  OoFactorialGrid* grid = static_cast<OoFactorialEntry*>(window->GetPage())->GetGrid();
  const OoRect cell = grid->Controller().GetLayout().GetCellRect(3, 1);
  ClickAt(grid->GetPeer(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), false);
  ASSERT_TRUE(PumpUntil([&] { return grid->Controller().GetCurrentCell() == OoGridCell{3, 1}; }));
  ASSERT_TRUE(PumpUntil([this] { return window->GetContext().GetFactorCount() == 5; }));
  EXPECT_EQ(window->GetContext().GetCurrentBuilder()->GetFractionFactorCount(), 3);
  for (int step = 0; step < 6 && dynamic_cast<OoEvaluationEntry*>(window->GetPage()) == nullptr; ++step) {
    wxWindow* next = window->GetPage()->FindChild(OoBaseEntry::kContinueId)->GetPeer();
    ClickAt(next, wxPoint(next->GetSize().GetWidth() / 2, next->GetSize().GetHeight() / 2), false);
  }
  auto* page = dynamic_cast<OoEvaluationEntry*>(window->GetPage());
  ASSERT_NE(page, nullptr) << (boxes.boxes.empty() ? std::string() : boxes.Texts().front());
  ASSERT_NE(page->GetReport(), nullptr);
  const std::vector<std::string> lines = testsupport::SplitReportLines(testsupport::WriteTabText(*page->GetReport()));
  int aliases = 0;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("[1]"), std::string::npos) << line;
    if (line.find("[A] = A") != std::string::npos) ++aliases;
  }
  EXPECT_EQ(aliases, 1);
  SavePicture("vq10-fraction-aliases.png");
}

// The dialog's Help shows its popup topic from the popup book beside the
// program, which says what the dialog sets and links to the full topic of the
// task; the link shows that topic in the help window.
TEST(CCDOptionsDialog, HelpShowsItsPopupWithALinkToTheTask) {
  InitAllPreferences();
  testsupport::MessageBoxRecorder boxes;
  ScratchFolder folder("ccd-options-help");
  OoCCDSettings settings = ThreeFactorSettings();
  wxString popupPage, popupTitle, helpPage;
  bool linked = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    PressFrameButton(box, "Help");
    wxHtmlWindow* popup = nullptr;
    PumpUntil([&] { return (popup = AnyShownPopupPage()) != nullptr; });
    if (popup == nullptr) return;
    popupPage = popup->GetOpenedPage();
    popupTitle = popup->GetOpenedPageTitle();
    const std::string path = (folder.Path() / "ccd-options-help.png").string();
    if (SaveWindowPng(*popup->GetParent(), path)) testsupport::KeepPicture(path);
    // Over a modal dialog the help window takes the input until it is
    // closed: it is read and closed from the event loop it runs.
    wxTheApp->CallAfter([&] {
      PumpUntil([] { return !OpenedHelpPage().empty(); });
      helpPage = OpenedHelpPage();
      if (wxHtmlHelpFrame* help = FindHelpFrame()) help->Close();
    });
    linked = ClickHtmlLink(popup, "topic-2004.html");
    CloseHelpViewer();
  });
  dialogs.closeWith = 1;
  InstallFactorialPages(FactorialPagesInstall{false, true});
  EXPECT_TRUE(RunCCDOptionsDialog(settings, 0, 3));
  RemoveFactorialPages();
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_TRUE(popupPage.EndsWith("dialog-ccd-options.html")) << popupPage;
  EXPECT_EQ(popupTitle, "CCD Options");
  EXPECT_TRUE(linked);
  EXPECT_TRUE(helpPage.EndsWith("topic-2004.html")) << helpPage;
  EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
}

// The graph preference pages, the fonts and colours page and the flag lines
// dialog on a display: what each page shows of the tables, its checks and
// enabling, what OK and Cancel store, the sheets' page lists, the graph UI
// hook's sheets, and pictures of the five pages.
#include "drawing/holder/GraphUiHook.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "drawing/scales/OoAxisSettings.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "testsupport/FileContents.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/preferences/ComputationAndFilePages.h"
#include "ui/views/build/optimal/OoAlgOptions.h"
#include "ui/shell/preferences/GraphPreferencePages.h"
#include "ui/shell/preferences/LevelsInfo.h"
#include "ui/toolkit/dialogs/OoEditAxis.h"
#include "graphs/contour/OoContourLevels.h"
#include "ui/shell/preferences/OoEdit3DGraphPrefs.h"
#include "ui/shell/preferences/OoEditAdvMathPrefs.h"
#include "ui/shell/preferences/OoEditColorFontPrefs.h"
#include "ui/shell/preferences/OoEditDisplayPrefs.h"
#include "ui/shell/preferences/OoEditMathPrefs.h"
#include "ui/shell/preferences/OoEditPathPrefs.h"
#include "ui/shell/preferences/OoEvalOptions.h"
#include "ui/shell/preferences/OoOptimizeOptions.h"
#include "ui/shell/preferences/OoEditFlag.h"
#include "ui/shell/preferences/OoEditGenGraphPrefs.h"
#include "ui/shell/preferences/OoEditGraphEffectsPrefs.h"
#include "ui/shell/preferences/OoEditGraphSpecPrefs.h"
#include "ui/shell/preferences/OoPreferencePage.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/shell/preferences/tests/PageTestSupport.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/shell/WindowProgram.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pagetest;

// The modal box that is no property sheet (the flag lines dialog).
wxDialog* ShownDialog() {
  // The pointer stays null when the wait ends without a matching box, so each caller checks the
  // result before using it. If two boxes matched, the later one in the top-level list would win.
  wxDialog* found = nullptr;
  PumpUntil([&found] {
    for (wxWindow* window : wxTopLevelWindows) {
      // Both casts matter: the first drops plain frames, the second drops a preference sheet,
      // which is a dialog too. The modal and on-screen tests hold back a box that is created but
      // not yet running its loop, since a button press sent then would have no loop to end.
      auto* box = dynamic_cast<wxDialog*>(window);
      if (box != nullptr && dynamic_cast<wxPropertySheetDialog*>(box) == nullptr && box->IsModal() &&
          box->IsShownOnScreen())
        found = box;
    }
    return found != nullptr;
  });
  // One more round lets events queued while the box was opening be handled before the caller reads
  // its controls.
  Pump();
  return found;
}

// Searches depth first through nested panels and returns the first button whose whole label
// matches, or null. Comparing labels avoids relying on the dialog's button ids.
wxButton* FindButton(wxWindow* root, const std::string& label) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->GetLabel().utf8_string() == label)
      return button;
    if (wxButton* inner = FindButton(child, label)) return inner;
  }
  return nullptr;
}

// A custom control (gauge) moved to the value: the page hears it as from the
// control itself.
void MoveGauge(OoSmartPage& page, int id, double value) {
  // The value has to be in the control before the page is told, because the notification carries
  // just the key and no number. In the other order the page would take over the previous position.
  page.GetLinks().SetControlValue(OoPropertyKey(id), OoValue(value));
  page.Notify(OoPropertyKey(id));
  Pump();
}

// Reads the control's "titl" property. A failed read gives "(none)" instead of empty text, so a
// failing comparison tells a missing property from an empty title.
std::string ControlTitle(OoSmartPage& page, int id) {
  OoValue value;
  if (!page.GetLinks().GetControlValue(OoPropertyKey(id, "titl"), value)) return "(none)";
  return value.ToString();
}

// The tables on the XML store of a fresh configuration folder; the pages of
// this part installed as the window program installs them.
class GraphPreferencePagesTest : public SheetTest {
 protected:
  // The base class gets the name for the configuration folder; the graph pages are installed here
  // because a row without a factory is left out of its sheet, and SelectPage would then have
  // nothing to find.
  GraphPreferencePagesTest() : SheetTest("vq10-graph-pages") { InstallGraphPreferencePages(); }
  // Handlers and drawing settings are set through free functions and so outlast a fixture.
  // Clearing them here keeps one test's colour ramp, gradient switches or sheet handlers from
  // deciding what the next test sees.
  ~GraphPreferencePagesTest() override {
    SetGraphSheetHandlers({});
    ResetDrawingSettings();
  }
  // Installs the template's page through a factory that remembers it.
  template <class Page>
  void Remember(int templateId, Page*& page) {
    // The factory holds a reference to the caller's pointer, so that variable must live until the
    // sheet has been built. The pointer is set when the sheet makes the page and must not be
    // followed once the sheet call returns, because the pages end with it.
    SetPreferencePageFactory(templateId, [&page](const PreferencePageContext&) {
      auto made = std::make_unique<Page>();
      // The raw address is taken before the return hands ownership to the sheet; afterwards the
      // local owner is empty.
      page = made.get();
      return made;
    });
  }
};

// Runs the page in both directions: stored values, some of them out of range, are mapped to
// buttons on opening, and OK writes the buttons' own values back. Untouched buttons are therefore
// rewritten too, which the width, shading and dotted style checks at the end rely on.
TEST_F(GraphPreferencePagesTest, AllGraphsShowsAndStoresItsChoices) {
  OoGraphPrefs& graph = GetGraphPrefs();
  // Two of the three point kinds start on and the third off, so "All" opens unchecked and a single
  // click on the verification box is enough to complete the set.
  graph.SetValue(OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(1));
  graph.SetValue(OoGraphPrefs::kShowMissingDesignPoints, OoValue(1));
  graph.SetValue(OoGraphPrefs::kShowVerificationDesignPoints, OoValue(0));
  // 14 lies in the band 11 to 17 ("Medium"); 5 colours above 3 ("Tri"); style 7 outside 1 to 4 ("Dot").
  graph.SetValue(OoGraphPrefs::kDefaultLineWidth, OoValue(14));
  graph.SetValue(OoGraphPrefs::kShadingColorsUsed, OoValue(5));
  graph.SetValue(OoGraphPrefs::kDottedLineStyle, OoValue(7));
  // The ramp mode starts at 1 so that the 3 read after OK can only have come from the page storing
  // "Tri".
  SetColorRampMode(1);
  WhenShown([this](wxPropertySheetDialog* box) {
    SelectPage(box, "All Graphs");
    EXPECT_FALSE(IsChecked(box, kGenGraphAllCheck));
    EXPECT_TRUE(IsEnabled(box, kGenGraphAllCheck));
    Click(box, kGenGraphVerificationCheck);
    EXPECT_TRUE(IsChecked(box, kGenGraphAllCheck));
    // Once all three kinds are on, "All" is checked and disabled: it can turn the kinds on but is
    // no way to turn them off. Clearing one of the three is what releases it.
    EXPECT_FALSE(IsEnabled(box, kGenGraphAllCheck));
    EXPECT_TRUE(IsChecked(box, OoGraphPrefs::kLineWidthMediumCommand));
    EXPECT_TRUE(IsChecked(box, kGenGraphTriRadio));
    EXPECT_TRUE(IsChecked(box, kGenGraphDotRadio));
    // The error format list is the program's eight formats.
    EXPECT_EQ(ItemsOf(box, kGenGraphFormatCombo).size(), 8u);
    EXPECT_EQ(TextOf(box, kGenGraphFormatCombo), "0.000");
    // The export size: 9000 is above 8750.
    Click(box, kGenGraphCustomSizeCheck);
    // The size edits are usable once the custom size box is on, so the click has to come before
    // the typing.
    EXPECT_TRUE(IsEnabled(box, kGenGraphWidthEdit));
    m_boxes.Clear();
    TypeInto(box, kGenGraphWidthEdit, "9000");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [9000] is outside valid range [1 .. 8750]."});
    // The refused 9000 is replaced by the nearest end, 8750, and that held value is what OK stores
    // later as the screen width.
    EXPECT_EQ(TextOf(box, kGenGraphWidthEdit), "8750");
    // This choice belongs to the mathematics table, not the graph table, so OK on this page has to
    // write two tables. The checks below read both, in memory and in the file.
    Choose(box, kGenGraphVarianceRadio);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kShowVerificationDesignPoints), 1);
  // "Medium" stores 17, "Tri" 3, "Dot" 2.
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kDefaultLineWidth), 17);
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kShadingColorsUsed), 3);
  // Storing the shading count also sets the drawing layer's ramp mode. Without that step the
  // graphs would keep the old mode while the table already held 3.
  EXPECT_EQ(GetColorRampMode(), 3);
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kDottedLineStyle), 2);
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kScreenWidth), 8750);
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kUseVarianceForEvaluation), 1);
  EXPECT_EQ(PreferenceValue(ConfFile(), "DefaultLineWidth"), "17");
  EXPECT_EQ(PreferenceValue(ConfFile(), "UseVarianceForEvaluation"), "1");
}

// Follows the enabling rules among the point boxes, then shows that Defaults works on the open
// page alone: after Cancel the table still holds the width it had before.
TEST_F(GraphPreferencePagesTest, AllGraphsDefaultsAndTheAllBox) {
  // 25 and 4 select "Thick" and the dash-dot-dot style, both different from the defaults, so a
  // Defaults button that did nothing would fail the checks after it.
  GetGraphPrefs().SetValue(OoGraphPrefs::kDefaultLineWidth, OoValue(25));
  GetGraphPrefs().SetValue(OoGraphPrefs::kDottedLineStyle, OoValue(4));
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "All Graphs");
    EXPECT_TRUE(IsChecked(box, OoGraphPrefs::kLineWidthThickCommand));
    EXPECT_TRUE(IsChecked(box, kGenGraphDashDotDotRadio));
    // "All" on turns the three kinds on.
    Click(box, kGenGraphAllCheck);
    for (const int id : {kGenGraphIgnoredCheck, kGenGraphMissingCheck, kGenGraphVerificationCheck})
      EXPECT_TRUE(IsChecked(box, id)) << id;
    EXPECT_FALSE(IsEnabled(box, kGenGraphAllCheck));
    // Design points off: the three kinds and "All" disabled.
    Click(box, kGenGraphShowPointsCheck);
    EXPECT_FALSE(IsEnabled(box, kGenGraphIgnoredCheck));
    EXPECT_FALSE(IsEnabled(box, kGenGraphAllCheck));
    // Defaults: points on, only Verification of the three (All off and enabled), "Thin", "Dot".
    Press(box, kGenGraphDefaultsButton);
    EXPECT_TRUE(IsChecked(box, kGenGraphShowPointsCheck));
    EXPECT_FALSE(IsChecked(box, kGenGraphIgnoredCheck));
    EXPECT_TRUE(IsChecked(box, kGenGraphVerificationCheck));
    EXPECT_FALSE(IsChecked(box, kGenGraphAllCheck));
    EXPECT_TRUE(IsEnabled(box, kGenGraphAllCheck));
    EXPECT_TRUE(IsChecked(box, OoGraphPrefs::kLineWidthThinCommand));
    EXPECT_TRUE(IsChecked(box, kGenGraphDotRadio));
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  // The page showed "Thin" when it was cancelled, yet the stored 25 is unchanged. Defaults must
  // not write to the table before OK.
  EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kDefaultLineWidth), 25);
}

// How stored values show on "All Graphs": widths by the bands up to 10, 11
// to 17, 18 and more; colour counts above 3 as "Tri", below 1 as no button;
// dotted styles outside 1 to 4 as "Dot".
TEST_F(GraphPreferencePagesTest, AllGraphsMapsStoredValuesToButtons) {
  // One stored number is put into three unrelated keys, and the remaining fields give the button
  // expected for each. For example 4 is a thin width, more than three colours and the last valid
  // dotted style.
  struct Case {
    int stored;
    int width;
    int shading;
    int dotted;
  };
  // The rows sit on the edges of the mappings: 10 and 11 part thin from medium, 17 and 18 part
  // medium from thick, 0 and 1 part no shading button from the first, and 4 and 10 lie on either
  // side of the dotted style limit.
  const Case cases[] = {
      {0, OoGraphPrefs::kLineWidthThinCommand, 0, kGenGraphDotRadio},
      {1, OoGraphPrefs::kLineWidthThinCommand, kGenGraphMonoRadio, kGenGraphDashRadio},
      {3, OoGraphPrefs::kLineWidthThinCommand, kGenGraphTriRadio, kGenGraphDashDotRadio},
      {4, OoGraphPrefs::kLineWidthThinCommand, kGenGraphTriRadio, kGenGraphDashDotDotRadio},
      {10, OoGraphPrefs::kLineWidthThinCommand, kGenGraphTriRadio, kGenGraphDotRadio},
      {11, OoGraphPrefs::kLineWidthMediumCommand, kGenGraphTriRadio, kGenGraphDotRadio},
      {17, OoGraphPrefs::kLineWidthMediumCommand, kGenGraphTriRadio, kGenGraphDotRadio},
      {18, OoGraphPrefs::kLineWidthThickCommand, kGenGraphTriRadio, kGenGraphDotRadio},
  };
  for (const Case& c : cases) {
    GetGraphPrefs().SetValue(OoGraphPrefs::kDefaultLineWidth, OoValue(c.stored));
    GetGraphPrefs().SetValue(OoGraphPrefs::kShadingColorsUsed, OoValue(c.stored));
    GetGraphPrefs().SetValue(OoGraphPrefs::kDottedLineStyle, OoValue(c.stored));
    // The page reads the tables in its constructor, so the values must be set first and a new page
    // is needed for each row. No window is opened; the members can be read directly.
    const OoEditGenGraphPrefs page;
    EXPECT_EQ(page.lineWidth, c.width) << c.stored;
    EXPECT_EQ(page.shading, c.shading) << c.stored;
    EXPECT_EQ(page.dottedStyle, c.dotted) << c.stored;
  }
}

// The shading words are found whatever their case; the drop-downs show
// their list positions.
TEST_F(GraphPreferencePagesTest, SurfaceStyleWordsByPosition) {
  // The words differ in case from the list's "Banded" and from the upper-case form the page
  // stores. Positions count from 0: "Banded" is the fifth surface entry, hence 4, and "Shaded" is
  // the first contour entry, hence 0.
  GetGraphPrefs().SetValue(OoGraphPrefs::kSurfaceType3D, OoValue("banded"));
  GetGraphPrefs().SetValue(OoGraphPrefs::kContourBackground, OoValue("Shaded"));
  const OoEdit3DGraphPrefs page;
  EXPECT_EQ(page.surfaceStyle, 4);
  EXPECT_EQ(page.contourStyle, 0);
}

// Covers one rule from two sides: switching to "Bands" with no kind selected turns the confidence
// bands on, but a sheet opened with "Bands" already stored accepts having no kind. The second half
// depends on what the first half stored.
TEST_F(GraphPreferencePagesTest, XYGraphsBandsAndBarCount) {
  OoGraphPrefs& graph = GetGraphPrefs();
  graph.SetValue(OoGraphPrefs::kLSDDisplayType, OoValue(0));
  graph.SetValue(OoGraphPrefs::kDoLSDCIBands, OoValue(0));
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "XY Graphs");
    EXPECT_EQ(TextOf(box, kGraphSpecMaxLsdRange), "[4 - 4096]");
    EXPECT_TRUE(IsChecked(box, kGraphSpecPolyLsdRadio));
    EXPECT_FALSE(IsChecked(box, kGraphSpecConfidenceCheck));
    // The confidence box is still off here and is not clicked, so the 1 found in its key after OK
    // was put there by the page.
    Choose(box, kGraphSpecPolyBandsRadio);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  // "Bands" just chosen with no band kind on: the confidence bands.
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kLSDDisplayType), 1);
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kDoLSDCIBands), 1);
  // "Bands" already stored, the kinds turned off: they stay off.
  WhenShown([this](wxPropertySheetDialog* box) {
    SelectPage(box, "XY Graphs");
    EXPECT_TRUE(IsChecked(box, kGraphSpecPolyBandsRadio));
    // The first sheet stored the confidence bands as on, so this click turns off the last kind.
    // The display type was "Bands" on opening and does not change, and OK leaves the kind off.
    Click(box, kGraphSpecConfidenceCheck);
    m_boxes.Clear();
    TypeInto(box, kGraphSpecMaxLsdEdit, "3");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [3] is outside valid range [4 .. 4096]."});
    EXPECT_EQ(TextOf(box, kGraphSpecMaxLsdEdit), "4");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kDoLSDCIBands), 0);
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kDoLSDPIBands), 0);
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kDoLSDTIBands), 0);
  // The refused 3 was raised to the lower end 4 in the edit, and the later OK accepts and stores
  // that value.
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kMaxLSDPoints), 4);
  EXPECT_EQ(PreferenceValue(ConfFile(), "MaxLSDPoints"), "4");
}

TEST_F(GraphPreferencePagesTest, EffectsGraphsFitShareAndTicks) {
  // The out-of-range share is set directly in the table, which does not go through the edit's
  // check, so the page itself has to bring it into range when it opens.
  GetGraphPrefs().SetValue(OoGraphPrefs::kPercentFitToLine, OoValue(30.0));
  OoEditGraphEffectsPrefs* page = nullptr;
  // The page object is remembered so that its number can be compared as a double, free of the
  // edit's text format.
  Remember(kGraphEffectsPrefsTemplate, page);
  WhenShown([this, &page](wxPropertySheetDialog* box) {
    SelectPage(box, "Effects Graphs");
    ASSERT_NE(page, nullptr);
    // 30 lies outside 50 to 100: shown as 50.
    EXPECT_DOUBLE_EQ(page->percentFitToLine, 50.0);
    m_boxes.Clear();
    TypeInto(box, kEffectsFitPercentEdit, "120");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [120] is outside valid range [50 .. 100]."});
    EXPECT_DOUBLE_EQ(page->percentFitToLine, 100.0);
    // The tick count's edit follows its check box.
    EXPECT_TRUE(IsEnabled(box, kEffectsMaxTicksEdit));
    // The forced tick count is on when the page opens, so this click turns it off, disables the
    // count's edit and leads to the 0 stored after OK.
    Click(box, kEffectsForceTicksCheck);
    EXPECT_FALSE(IsEnabled(box, kEffectsMaxTicksEdit));
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_DOUBLE_EQ(GetGraphPrefs().GetDouble(OoGraphPrefs::kPercentFitToLine), 100.0);
  EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kParetoForceMaxTicks), 0);
}

TEST_F(GraphPreferencePagesTest, SurfaceGraphsEnablingLightAndOffset) {
  // Both drawing switches start off, so the true values read after OK show that the page sets the
  // switches as well as the two table entries.
  SetGradientFillSwitches(false, false);
  OoEdit3DGraphPrefs* page = nullptr;
  Remember(k3DGraphPrefsTemplate, page);
  const int lightEdits[] = {kSurfaceIntensityEdit, kSurfaceAmbientEdit, kSurfaceDiffuseEdit, kSurfaceSpecularEdit,
                            kSurfaceExponentEdit};
  // The steps depend on one another: gradient display must be on before the reflection model can
  // be used, and the reflection model must be on before a light edit accepts typing. Defaults is
  // pressed early to bring the page into that state.
  WhenShown([&](wxPropertySheetDialog* box) {
    SelectPage(box, "Surface Graphs");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(box, kSurfaceIntensityRange), "0-1");
    EXPECT_EQ(TextOf(box, kSurfaceExponentRange), "0-100");
    EXPECT_EQ(ItemsOf(box, kSurfaceShadingList),
              (std::vector<std::string>{"Wire Frame", "Solid", "Std Error", "Graduated", "Banded"}));
    // The defaults "graduated": position 3 of the surface words, 1 of the contour words; "High".
    EXPECT_EQ(page->surfaceStyle, 3);
    EXPECT_EQ(page->contourStyle, 1);
    EXPECT_EQ(page->resolution, 2);
    // The light source (-0.5, 0.5, 0.7071) as gauges 50 (c + 1): 25, 75, 85.36.
    EXPECT_DOUBLE_EQ(page->lightX, 25.0);
    EXPECT_DOUBLE_EQ(page->lightY, 75.0);
    EXPECT_NEAR(page->lightZ, 85.355339, 1e-6);
    // This click turns gradient display off. Export, reflection, mesh and the light edits all hang
    // on it and are disabled together.
    Click(box, kSurfaceGradientDisplayCheck);
    for (const int id : {kSurfaceGradientExportCheck, kSurfaceReflectionCheck, kSurfaceMeshCheck})
      EXPECT_FALSE(IsEnabled(box, id)) << id;
    for (const int id : lightEdits) EXPECT_FALSE(IsEnabled(box, id)) << id;
    Press(box, kSurfaceDefaultsButton);
    EXPECT_TRUE(IsChecked(box, kSurfaceGradientDisplayCheck));
    for (const int id : {kSurfaceGradientExportCheck, kSurfaceReflectionCheck, kSurfaceMeshCheck})
      EXPECT_TRUE(IsEnabled(box, id)) << id;
    for (const int id : lightEdits) EXPECT_TRUE(IsEnabled(box, id)) << id;
    // The reflection model off disables the mesh and the light edits only.
    Click(box, kSurfaceReflectionCheck);
    // Reflection sits below gradient display in the chain: the mesh and light edits follow it,
    // while export follows the display box and stays enabled.
    EXPECT_FALSE(IsEnabled(box, kSurfaceMeshCheck));
    EXPECT_FALSE(IsEnabled(box, kSurfaceAmbientEdit));
    EXPECT_TRUE(IsEnabled(box, kSurfaceGradientExportCheck));
    // Reflection goes back on here because the exponent edit typed into further down is disabled
    // without it.
    Click(box, kSurfaceReflectionCheck);
    // Defaults leaves export off, so this one click turns it on; the stored 1 and the export
    // switch checked after OK depend on it.
    Click(box, kSurfaceGradientExportCheck);
    // Offset 60: message 184, then the range check's message, and 50.
    m_boxes.Clear();
    TypeInto(box, kSurfaceOffsetEdit, "60");
    EXPECT_EQ(m_boxes.Texts(), (std::vector<std::string>{"Offset from base must be between 0 and 50.",
                                                         "Value [60] is outside valid range [0 .. 50]."}));
    EXPECT_EQ(TextOf(box, kSurfaceOffsetEdit), "50");
    m_boxes.Clear();
    // 150 is held to 100, the value found in the table after OK.
    TypeInto(box, kSurfaceExponentEdit, "150");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [150] is outside valid range [0 .. 100]."});
    // A gauge at 75 is the component 0.02 x 75 - 1 = 0.5.
    MoveGauge(*page, kSurfaceLightXGauge, 75.0);
    EXPECT_DOUBLE_EQ(page->lightX, 75.0);
    // Positions, not words, are chosen here, and the page turns them back into its stored words: 4
    // in the surface list becomes "BANDED" and 3 in the contour list becomes "PLAIN".
    ChooseItem(box, kSurfaceShadingList, 4);
    ChooseItem(box, kSurfaceContourShadingList, 3);
    ChooseItem(box, kSurfaceResolutionList, 3);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  const OoGraphPrefs& graph = GetGraphPrefs();
  // X comes from the gauge moved to 75: 0.02 x 75 - 1 = 0.5. Y was never moved and makes the same
  // trip from its opening value of 75, so an untouched component survives the conversion to a
  // gauge and back.
  EXPECT_DOUBLE_EQ(graph.GetDouble(OoGraphPrefs::kLightSourceX), 0.5);
  EXPECT_DOUBLE_EQ(graph.GetDouble(OoGraphPrefs::kLightSourceY), 0.5);
  // Z's gauge 85.3553 gives back 0.7071068, which the reload after the save reads as the file's 0.707107.
  EXPECT_NEAR(graph.GetDouble(OoGraphPrefs::kLightSourceZ), 0.707107, 1e-9);
  // The light direction is the negated source.
  EXPECT_DOUBLE_EQ(graph.GetLightDirection()[0], -0.5);
  // The offset is the held 50 left after 60 was refused, not the number typed.
  EXPECT_DOUBLE_EQ(graph.GetDouble(OoGraphPrefs::kVertical3DAxisOffset), 50.0);
  EXPECT_DOUBLE_EQ(graph.GetDouble(OoGraphPrefs::kSpecularExponent), 100.0);
  EXPECT_EQ(graph.GetText(OoGraphPrefs::kSurfaceType3D), "BANDED");
  EXPECT_EQ(graph.GetText(OoGraphPrefs::kContourBackground), "PLAIN");
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kGraphResolution), 3);
  // The switches used for drawing and the stored entries are separate, so both are checked. If
  // just the table were written, drawing would go on without gradients in this run.
  EXPECT_TRUE(GetGradientFillDisplay());
  EXPECT_TRUE(GetGradientFillExport());
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kUseGradientFill), 1);
  EXPECT_EQ(graph.GetInt(OoGraphPrefs::kExportGradientFill), 1);
  EXPECT_EQ(PreferenceValue(ConfFile(), "LightSourceX"), "0.5");
}

TEST_F(GraphPreferencePagesTest, SurfaceOkRefusesTheFirstBadLightEdit) {
  // A stored intensity of 2 and exponent of 200: leaving the page checks the
  // offset first, then the intensity, and stops there.
  GetGraphPrefs().SetValue(OoGraphPrefs::kLightIntensity, OoValue(2.0));
  // Two values are out of range on purpose. A single message, the one for the intensity, shows
  // that checking ends at the first refusal and does not report the exponent as well.
  GetGraphPrefs().SetValue(OoGraphPrefs::kSpecularExponent, OoValue(200.0));
  WhenShown([this](wxPropertySheetDialog* box) {
    SelectPage(box, "Surface Graphs");
    m_boxes.Clear();
    PressOk(box);
    // A sheet that is still modal after OK has refused to close. Cancel is then needed to end its
    // loop, or the call below would not return.
    EXPECT_TRUE(box->IsModal());
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [2] is outside valid range [0 .. 1]."});
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
}

// Edits two fonts, one colour, the transparency and the button icon box in one visit. The page
// gathers them in its own copies and OK passes them to the font, colour and general tables, the
// file and the drawing layer.
TEST_F(GraphPreferencePagesTest, FontsAndColorsStoresOnOk) {
  OoEditColorFontPrefs* page = nullptr;
  Remember(kColorFontPrefsTemplate, page);
  testsupport::GraphUiRecorder ui;
  // The recorder answers the colour dialog from this list, so the answer has to be queued before
  // the button is pressed.
  ui.colorAnswers.push_back(OoColor(10, 20, 30));
  WhenShown([&](wxPropertySheetDialog* box) {
    SelectPage(box, "Fonts and Colors");
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> fonts = ItemsOf(box, kColorFontFontList);
    ASSERT_EQ(fonts.size(), 10u);
    EXPECT_EQ(fonts[0], "Spreadsheet Font");
    EXPECT_EQ(fonts[8], "Graph Title Font");
    const std::vector<std::string> colors = ItemsOf(box, kColorFontColorList);
    ASSERT_EQ(colors.size(), 47u);
    EXPECT_EQ(colors.front(), "Contour");
    EXPECT_EQ(colors.back(), "Flag border");
    EXPECT_EQ(dynamic_cast<wxListBox*>(Find(box, kColorFontColorList))->GetSelection(), 0);
    EXPECT_EQ(dynamic_cast<wxListBox*>(Find(box, kColorFontFontList))->GetSelection(), 0);
    const std::vector<std::string> faces = ItemsOf(box, kColorFontFaceCombo);
    EXPECT_NE(std::find(faces.begin(), faces.end(), "Liberation Sans"), faces.end());
    // The first entry's default "14 Arial" in the sample.
    EXPECT_EQ(page->sampleText, "Arial,14");
    // The face and size edits act on the entry selected in the font list, so the selection comes
    // first. Entry 8 is the graph title font, and its edits end up in the title font's key.
    ChooseItem(box, kColorFontFontList, 8);
    TypeInto(box, kColorFontFaceCombo, "Liberation Sans");
    TypeInto(box, kColorFontSizeCombo, "20");
    EXPECT_EQ(page->sampleText, "Liberation Sans,20");
    // Moving to another entry loads that entry's own size, 16, and must not lose the 20 typed for
    // entry 8; the title font read after OK shows that it was kept.
    ChooseItem(box, kColorFontFontList, 7);
    // The legend font's default: 16 Arial.
    EXPECT_EQ(TextOf(box, kColorFontSizeCombo), "16");
    m_boxes.Clear();
    TypeInto(box, kColorFontSizeCombo, "120");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [120] is outside valid range [1 .. 99]."});
    // A refused size does not go to the nearest end, which would be 99, but to 14. The legend font
    // is then stored as "14 Arial", with its face unchanged.
    EXPECT_EQ(TextOf(box, kColorFontSizeCombo), "14");
    // The colour of entry 0 through the colour dialog.
    Press(box, kColorFontEditColorButton);
    ASSERT_EQ(ui.colorDialogs.size(), 1u);
    // The dialog's title names the list entry being edited, and entry 0, "Contour", has been
    // selected since the page opened.
    EXPECT_EQ(ui.colorDialogs[0].first, "Color of Contour");
    EXPECT_EQ(page->colorValue, OoColor(10, 20, 30).ToInt());
    MoveGauge(*page, kColorFontTransparencyGauge, 40.0);
    // The gauge's title is rewritten from its value, so 40 reads "40%". The title is updated by
    // the page's handling of the notification that MoveGauge sends.
    EXPECT_EQ(ControlTitle(*page, kColorFontTransparencyGauge), "40%");
    Click(box, kColorFontButtonIconsCheck);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  // Stored specifications put the size first, "20 Liberation Sans", while the sample on the page
  // puts the face first, "Liberation Sans,20". The two forms must not be mixed up.
  EXPECT_EQ(GetFontPrefs().GetText(OoFontPrefs::kTitleFont), "20 Liberation Sans");
  EXPECT_EQ(GetFontPrefs().GetText(OoFontPrefs::kLegendFont), "14 Arial");
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kContourColor), OoColor(10, 20, 30));
  EXPECT_DOUBLE_EQ(GetDrawingColors().transparencyPercent, 40.0);
  // The reload reached the drawing layer's current fonts.
  EXPECT_EQ(GetTitleFont().GetFace(), "Liberation Sans");
  // ShowButtonIcons defaults to 1: the box turned it off, and the file holds it.
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kShowButtonIcons), 0);
  EXPECT_EQ(PreferenceValue(ConfFile(), "ShowButtonIcons"), "0");
  EXPECT_EQ(PreferenceValue(ConfFile(), "TransparencyPercent"), "40");
}

// First cancels a colour edit and compares the whole file byte for byte, then checks that the two
// Defaults buttons are independent: each resets its own table's copy and leaves the other copy
// alone.
TEST_F(GraphPreferencePagesTest, FontsAndColorsCancelAndTheTwoDefaults) {
  // Saving both tables first creates the file, which gives the later comparison something to
  // compare with.
  GetColorPrefs().Save();
  GetFontPrefs().Save();
  const std::string before = testsupport::ReadFileBytes(ConfFile());
  // Without this check two empty reads would compare as equal, and the Cancel test would pass
  // without showing anything.
  ASSERT_FALSE(before.empty());
  const OoColor contour = GetColorPrefs().GetColor(OoColorPrefs::kContourColor);
  testsupport::GraphUiRecorder ui;
  ui.colorAnswers.push_back(OoColor(200, 0, 0));
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "Fonts and Colors");
    Press(box, kColorFontEditColorButton);
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kContourColor), contour);
  EXPECT_EQ(testsupport::ReadFileBytes(ConfFile()), before);

  // The font Defaults leave an edited colour; the colour Defaults an edited font.
  ui.colorAnswers.push_back(OoColor(0, 200, 0));
  // One font and one colour are moved off their defaults in the tables, so the Defaults buttons
  // have something to undo that was not edited on the page.
  GetFontPrefs().SetFontSpec(OoFontPrefs::kSheetFont, OoFontChoice("Liberation Serif", 9));
  GetColorPrefs().SetColor(OoColorPrefs::k2DContourBackgroundColor, OoColor(1, 2, 3));
  OoEditColorFontPrefs* page = nullptr;
  Remember(kColorFontPrefsTemplate, page);
  WhenShown([&page, contour](wxPropertySheetDialog* box) {
    SelectPage(box, "Fonts and Colors");
    ASSERT_NE(page, nullptr);
    Press(box, kColorFontEditColorButton);
    // The contour colour was edited just before, and the font Defaults must leave it at (0, 200,
    // 0) while the sheet font returns from 9 Liberation Serif to 14 Arial.
    Press(box, kColorFontFontDefaultsButton);
    EXPECT_EQ(page->GetColorCopy().GetColor(OoColorPrefs::kContourColor), OoColor(0, 200, 0));
    EXPECT_EQ(page->GetFontCopy().GetText(OoFontPrefs::kSheetFont), "14 Arial");
    // The first font entry is still selected, so the size goes to the sheet font. Typing it after
    // the font Defaults makes 22 the edit that the colour Defaults must then preserve.
    TypeInto(box, kColorFontSizeCombo, "22");
    Press(box, kColorFontColorDefaultsButton);
    EXPECT_EQ(page->GetFontCopy().GetText(OoFontPrefs::kSheetFont), "22 Arial");
    // The contour returns to the colour read at the start of the test, which is its default
    // because no earlier sheet stored another one.
    EXPECT_EQ(page->GetColorCopy().GetColor(OoColorPrefs::kContourColor), contour);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(GetFontPrefs().GetText(OoFontPrefs::kSheetFont), "22 Arial");
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kContourColor), contour);
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::k2DContourBackgroundColor),
            OoColor::FromInt(GetColorPrefs().GetDefault(OoColorPrefs::k2DContourBackgroundColor).ToInt()));
}

// The flag lines A, B (shown), C.
std::vector<OoFlagRowChoice> FlagLines() { return {{"A", false}, {"B", true}, {"C", false}}; }

// Copies the toolkit's array into a standard vector of positions counted from 0, so that it can be
// compared with a plain list.
std::vector<int> Selections(wxListBox* list) {
  wxArrayInt chosen;
  list->GetSelections(chosen);
  return std::vector<int>(chosen.begin(), chosen.end());
}

TEST_F(GraphPreferencePagesTest, FlagLinesDialog) {
  std::vector<int> opened;
  std::string title;
  // EditFlagLines does not return until its dialog closes, so the steps are queued beforehand and
  // run inside the dialog's own event loop. The references they capture stay valid because the
  // test waits in that call.
  wxTheApp->CallAfter([&] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    title = box->GetTitle().utf8_string();
    auto* list = dynamic_cast<wxListBox*>(Find(box, kEditFlagLineList));
    ASSERT_NE(list, nullptr);
    opened = Selections(list);
    if (const char* keep = std::getenv("VQ10_KEEP_PICTURES")) {
      EXPECT_TRUE(SaveWindowPng(*box, (fs::path(keep) / "Edit-Flags.png").string()));
    }
    // Line B is turned off and A and C on, so all three flags change. A result that merely
    // repeated the input would fail on each line.
    list->Deselect(1);
    list->SetSelection(0);
    list->SetSelection(2);
    // Selecting by code sends no list event in wxWidgets, so one is made by hand. Without it the
    // dialog would not be told of the new selection, and OK would return the old flags.
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
    Pump();
    PressButton(FindButton(box, "OK"));
  });
  const auto [accepted, lines] = EditFlagLines(FlagLines());
  EXPECT_EQ(title, "Edit Flags");
  // The list opened with just position 1 selected, which is line B, the one passed in as shown.
  EXPECT_EQ(opened, std::vector<int>{1});
  EXPECT_TRUE(accepted);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].shown);
  EXPECT_FALSE(lines[1].shown);
  EXPECT_TRUE(lines[2].shown);
  EXPECT_EQ(lines[2].text, "C");

  // Cancel after a change: the lines as passed.
  wxTheApp->CallAfter([&] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    auto* list = dynamic_cast<wxListBox*>(Find(box, kEditFlagLineList));
    ASSERT_NE(list, nullptr);
    // Adds A to the selection and reports it to the dialog, so there is a real change for Cancel
    // to discard.
    list->SetSelection(0);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
    Pump();
    PressButton(FindButton(box, "Cancel"));
  });
  const auto [cancelled, unchanged] = EditFlagLines(FlagLines());
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(unchanged.size(), 3u);
  // The returned lines match the ones passed in: the added selection of A is gone and B is still
  // shown.
  EXPECT_FALSE(unchanged[0].shown);
  EXPECT_TRUE(unchanged[1].shown);
  EXPECT_FALSE(unchanged[2].shown);
}

TEST_F(GraphPreferencePagesTest, FlagLinesMatchTextsExactly) {
  // Lines that differ only in case or by a prefix: only the exact text is shown.
  OoEditFlag flag({{"Run", false}, {"run", false}, {"Run 2", false}});
  // The lines become one text joined by "|", the form the list takes its items in. The selection
  // uses text as well, which is why lines that nearly match could be confused.
  EXPECT_EQ(flag.listText, "Run|run|Run 2");
  EXPECT_EQ(flag.selectionText, "");
  OoControlLinks links;
  flag.selectionText = "run";
  // Validating the list's id turns the selection text into the lines' flags. With "run", a
  // comparison ignoring case would also show "Run", and a search for a contained text could
  // confuse "Run" with "Run 2".
  EXPECT_TRUE(flag.Validate(links, kEditFlagLineList));
  EXPECT_FALSE(flag.GetLines()[0].shown);
  EXPECT_TRUE(flag.GetLines()[1].shown);
  EXPECT_FALSE(flag.GetLines()[2].shown);
  // Other ids change nothing.
  flag.selectionText = "Run";
  // The selection text now names another line, but an id other than the list's is accepted without
  // applying it, so "run" is still the shown line.
  EXPECT_TRUE(flag.Validate(links, 1));
  EXPECT_TRUE(flag.GetLines()[1].shown);
}

TEST_F(GraphPreferencePagesTest, ProgramSheetListsThePagesInOrder) {
  // Every page the program installs (the fixture removes them again).
  InstallComputationAndFilePages();
  // Together with the fixture's graph pages this fills the program sheet's rows. A page whose
  // factory was not installed would be missing from the list compared below.
  InstallOptimalBuildPage();
  std::vector<std::string> texts;
  std::string randomStarts;
  WhenShown([&texts, &randomStarts](wxPropertySheetDialog* box) {
    // The tree's texts hold the category nodes as well as the pages, in order from top to bottom,
    // so "General", "Graphs" and "Computation" appear among the page names.
    texts = TreeTexts(box);
    // The optimal search options, as the optimal setup shows them too.
    SelectPage(box, "Optimal Build");
    randomStarts = LabelOf(box, 2020);
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(texts,
            (std::vector<std::string>{"General", "Display", "Analysis", "Fonts and Colors", "Data Files", "Graphs",
                                      "All Graphs", "XY Graphs", "Effects Graphs", "Surface Graphs", "Computation",
                                      "Optimization", "Optimal Build", "Evaluation", "Advanced"}));
}

TEST_F(GraphPreferencePagesTest, GraphSheetsListTheirPagesInOrder) {
  // Both rows get a plain template page, because a record alone does not bring a page into the
  // sheet: its row needs a factory too. The id is captured by value since the factory runs after
  // the loop has moved on.
  for (const int id : {kAxisPrefsTemplate, kInterLinesTemplate})
    SetPreferencePageFactory(id, [id](const PreferencePageContext&) { return std::make_unique<TemplatePage>(id); });
  OoAxisSettings x1;
  x1.title = "X1 Axis";
  OoAxisSettings x2;
  x2.title = "X2 Axis";
  OoInterLineChoices lines;
  lines.title = "X Axis Lines";
  std::vector<std::string> texts;
  // The same steps serve four sheets, and each run overwrites the texts. They are handed to
  // WhenShown before each call because the call blocks until its sheet closes.
  const auto record = [&texts](wxPropertySheetDialog* box) {
    texts = TreeTexts(box);
    PressCancel(box);
  };
  WhenShown(record);
  // With no levels record there is no "Contours" page. The axis and line pages are listed under
  // the titles of their records, in the order given.
  EXPECT_FALSE(ShowGraphPreferencesSheet(nullptr, {&x1, &x2}, &lines, nullptr, false));
  EXPECT_EQ(texts, (std::vector<std::string>{"Graphs", "X1 Axis", "X2 Axis", "X Axis Lines", "XY Graphs", "All Graphs",
                                             "Fonts and Colors"}));
  WhenShown(record);
  EXPECT_FALSE(ShowGraphPreferencesSheet(nullptr, {&x1, &x2}, &lines, nullptr, true));
  EXPECT_EQ(texts, (std::vector<std::string>{"Graphs", "X1 Axis", "X2 Axis", "X Axis Lines", "Surface Graphs",
                                             "All Graphs", "Fonts and Colors"}));
  WhenShown(record);
  // The cast picks the overload that takes a window. Another overload takes an untyped pointer,
  // and a bare null would fit both.
  EXPECT_FALSE(ShowEffectsGraphPreferences(static_cast<wxWindow*>(nullptr), nullptr));
  // "Effects Graphs" appears twice because the first is the category and the second is the page
  // inside it.
  EXPECT_EQ(texts, (std::vector<std::string>{"Effects Graphs", "Effects Graphs", "XY Graphs", "All Graphs",
                                             "Fonts and Colors"}));
  WhenShown(record);
  EXPECT_FALSE(ShowEffectsGraphPreferences(static_cast<wxWindow*>(nullptr), &x1));
  EXPECT_EQ(texts, (std::vector<std::string>{"Effects Graphs", "X1 Axis", "Effects Graphs", "XY Graphs", "All Graphs",
                                             "Fonts and Colors"}));
}

// The graphs' road: the window layer's graph UI hook opens the program's sheets.
TEST_F(GraphPreferencePagesTest, GraphUiHookOpensTheProgramSheets) {
  // From here the calls with untyped graph pointers reach the real sheets through the hook. The
  // hook is not tied to the fixture, so the test removes it at its end.
  InstallWindowGraphUiHook();
  std::vector<std::string> texts;
  const auto record = [&texts](wxPropertySheetDialog* box) {
    texts = TreeTexts(box);
    PressOk(box);
  };
  WhenShown(record);
  // The untyped null selects the overload that goes through the hook. No records are passed, so
  // the sheet holds just the general graph pages.
  EXPECT_TRUE(ShowGraphPreferencesSheet(static_cast<void*>(nullptr), -1));
  EXPECT_EQ(texts, (std::vector<std::string>{"Graphs", "XY Graphs", "All Graphs", "Fonts and Colors"}));
  // The effects sheet on the graph's axis record, the axis page first.
  OoAxisSettings axis;
  axis.title = "Effect";
  WhenShown(record);
  EXPECT_TRUE(ShowEffectsGraphPreferences(static_cast<void*>(nullptr), &axis));
  EXPECT_EQ(texts, (std::vector<std::string>{"Effects Graphs", "Effect", "Effects Graphs", "XY Graphs", "All Graphs",
                                             "Fonts and Colors"}));
  // A surface graph's records: the surface page in place of the XY one.
  std::vector<OoAxisSettings> axes(1);
  axes[0].title = "Y Axis";
  WhenShown(record);
  // The surface mode alone decides between "Surface Graphs" and "XY Graphs"; the call with levels
  // further down passes 1 with the same axis records and gets the XY page.
  EXPECT_TRUE(EditGraphPreferenceRecords(nullptr, kGraphSheetSurfaceMode, nullptr, axes));
  EXPECT_EQ(texts, (std::vector<std::string>{"Graphs", "Y Axis", "Surface Graphs", "All Graphs", "Fonts and Colors"}));
  // A contour graph's records with its levels: the "Contours" page after the
  // axis pages; OK unchanged keeps the manual levels 2 and 5.
  InstallContourLevelsPage();
  OoFloatArray two;
  two.push_back(2.0);
  two.push_back(5.0);
  // Manual mode with levels at 2 and 5 makes a recomputation visible: evenly spaced levels over 0
  // to 10 would not give this pair with its unequal gaps from the ends.
  OoLevelSettings levels(two, 0.0, 10.0, kContourLevelsManual, kMissingValue, kMissingValue, 2, OoFormat());
  WhenShown(record);
  EXPECT_TRUE(EditGraphPreferenceRecords(nullptr, 1, &levels, axes));
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Graphs", "Y Axis", "Contours", "XY Graphs", "All Graphs", "Fonts and Colors"}));
  EXPECT_EQ(levels.mode, kContourLevelsManual);
  // OK applies the contour page to the caller's record in place, so an untouched page must write
  // back exactly what it read.
  EXPECT_EQ(std::vector<double>(levels.levels.begin(), levels.levels.end()), (std::vector<double>{2.0, 5.0}));
  SetPreferencePageFactory(kContourLevelsTemplate, {});
  // A line graph's records and no interaction lines.
  WhenShown(record);
  EXPECT_TRUE(EditLineGraphPreferences(nullptr, axes, nullptr));
  EXPECT_EQ(texts, (std::vector<std::string>{"Graphs", "Y Axis", "XY Graphs", "All Graphs", "Fonts and Colors"}));
  // A flag's rows through the flag lines dialog.
  wxTheApp->CallAfter([] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTitle().utf8_string(), "Edit Flags");
    PressButton(FindButton(box, "OK"));
  });
  // The result has a value when the dialog was accepted, and holds one flag per line in the order
  // passed. An unchanged dialog gives false, true, false, the same as FlagLines.
  const std::optional<std::vector<bool>> states = EditFlagRows(nullptr, FlagLines());
  ASSERT_TRUE(states.has_value());
  EXPECT_EQ(*states, (std::vector<bool>{false, true, false}));
  RemoveWindowGraphUiHook();
}

TEST_F(GraphPreferencePagesTest, ThickLineReadByTheHeadlessProgram) {
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "All Graphs");
    Choose(box, OoGraphPrefs::kLineWidthThickCommand);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  const fs::path folder = m_folder.Root().string();
  // A second process reads the configuration folder and exports what it finds, so the width has to
  // be in the file; a value held in this test's memory would not reach it.
  const testsupport::ProgramRun run = RunPreferenceExport(folder);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // The export is a different file from the one the sheet wrote. 25 is the number stored for
  // "Thick".
  EXPECT_EQ(PreferenceValue((folder / "p.xml").string(), "DefaultLineWidth"), "25") << run.err;
}

TEST_F(GraphPreferencePagesTest, PicturesOfThePages) {
  const char* keep = std::getenv("VQ10_KEEP_PICTURES");
  std::vector<std::string> written;
  WhenShown([&](wxPropertySheetDialog* box) {
    for (const char* title : {"All Graphs", "XY Graphs", "Effects Graphs", "Surface Graphs", "Fonts and Colors"}) {
      SelectPage(box, title);
      std::string name = title;
      // Spaces become hyphens in the file names, so "All Graphs" is written as All-Graphs.png.
      for (char& c : name)
        if (c == ' ') c = '-';
      const std::string png = (m_folder.Root() / (name + ".png")).string();
      EXPECT_TRUE(SaveWindowPng(*box, png)) << title;
      written.push_back(png);
      // Overwriting lets the same folder be used for repeated runs; without that option the copy
      // would fail on a picture already there.
      if (keep != nullptr) fs::copy_file(png, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
    }
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  ASSERT_EQ(written.size(), 5u);
  // Existence alone would let an empty or cut-off picture pass, so a minimum size is asked for as
  // well.
  for (const std::string& png : written) EXPECT_GT(fs::file_size(png), 1000u) << png;
}

}  // namespace

// Every range check of the preference pages as a user meets it: a value outside
// the range typed into the edit and OK pressed. OK is refused with the range
// message, the sheet stays open and the edit shows the nearest end of the
// range (the value is held to it), in the edit's own format. A threshold's
// edit counts once its "Other" button is chosen.
TEST_F(GraphPreferencePagesTest, EveryRangeCheckRefusesOkWithItsMessageAndHoldsTheValue) {
  // One row is one visit to a sheet: the page, the edit, the text typed, the message expected and
  // the text left in the edit. The last member names a button to choose first, and 0 means none is
  // needed.
  struct Case {
    const char* page;
    int edit;
    const char* typed;
    const char* message;
    const char* shown;
    int chooseFirst = 0;
  } const cases[] = {
      {"All Graphs", kGenGraphWidthEdit, "0", "Value [0] is outside valid range [1 .. 8750].", "1"},
      {"All Graphs", kGenGraphHeightEdit, "9000", "Value [9000] is outside valid range [1 .. 8750].", "8750"},
      {"XY Graphs", kGraphSpecMaxLsdEdit, "5000", "Value [5000] is outside valid range [4 .. 4096].", "4096"},
      {"Effects Graphs", kEffectsFitPercentEdit, "40", "Value [40] is outside valid range [50 .. 100].", "50"},
      {"Effects Graphs", kEffectsMaxTicksEdit, "1", "Value [1] is outside valid range [2 .. 1024].", "2"},
      {"Surface Graphs", kSurfaceOffsetEdit, "-5", "Value [-5] is outside valid range [0 .. 50].", "0"},
      {"Surface Graphs", kSurfaceIntensityEdit, "1.5", "Value [1.5] is outside valid range [0 .. 1].", "1"},
      {"Surface Graphs", kSurfaceAmbientEdit, "2", "Value [2] is outside valid range [0 .. 1].", "1"},
      {"Surface Graphs", kSurfaceDiffuseEdit, "-1", "Value [-1] is outside valid range [0 .. 1].", "0"},
      {"Surface Graphs", kSurfaceSpecularEdit, "3", "Value [3] is outside valid range [0 .. 1].", "1"},
      {"Surface Graphs", kSurfaceExponentEdit, "101", "Value [101] is outside valid range [0 .. 100].", "100"},
      {"Display", kDisplayLeverageEdit, "6", "Value [6] is outside valid range [0.1 .. 5].", "5.0"},
      {"Display", kDisplayMaxEquationsEdit, "5000", "Value [5000] is outside valid range [0 .. 4096].", "4096"},
      {"Display", kDisplayGeneralPrecisionEdit, "1", "Value [1] is outside valid range [2 .. 15].", "2"},
      {"Analysis", kMathMaxIterationsEdit, "0", "Value [0] is outside valid range [1 .. 999999].", "1"},
      // A refused precision becomes the usual 14, whichever end it passed.
      {"Advanced", kAdvOutputPrecisionEdit, "16", "Value [16] is outside valid range [2 .. 15].", "14"},
      {"Advanced", kAdvVarianceRatioEdit, "2000", "Value [2000] is outside valid range [0 .. 1000].", "1000"},
      {"Advanced", kAdvVtPrecisionEdit, "20", "Value [20] is outside valid range [0 .. 15].", "15"},
      {"Advanced", kAdvVtEstimationEdit, "9", "Value [9] is outside valid range [1 .. 8].", "8"},
      {"Advanced", kAdvVtSymbolLengthEdit, "3", "Value [3] is outside valid range [4 .. 32].", "4"},
      {"Evaluation", kEvalFdsPointsEdit, "100", "Value [100] is outside valid range [500 .. 100000000].", "500"},
      {"Evaluation", kEvalFdsBinsEdit, "5", "Value [5] is outside valid range [10 .. 1000].", "10"},
      {"Optimization", kOptCyclesEdit, "1000", "Value [1000] is outside valid range [0 .. 999].", "999"},
      {"Optimization", kOptDesignPointsEdit, "200000", "Value [200000] is outside valid range [0 .. 100000].",
       "100000"},
      {"Optimization", kOptSimplexEdit, "0.5", "Value [0.5] is outside valid range [0.01 .. 0.2].", "0.20"},
      {"Optimization", kOptMaxSolutionsEdit, "5", "Value [5] is outside valid range [10 .. 999].", "10"},
      {"Optimal Build", kAlgExcursionEdit, "11", "Value [11] is outside valid range [1 .. 10].", "10"},
      {"Optimal Build", kAlgRandomStartsEdit, "0", "Value [0] is outside valid range [1 .. 999999].", "1"},
      {"Optimal Build", kAlgLoopsEdit, "101", "Value [101] is outside valid range [0 .. 100].", "100"},
      {"Optimal Build", kAlgStartEdit, "2", "Value [2] is outside valid range [0.1 .. 1].", "1"},
      // The stop distance's range ends at the start distance (0.8 by default).
      {"Optimal Build", kAlgStopEdit, "0.001", "Value [0.001] is outside valid range [0.002 .. 0.8].", "0.002"},
      {"Display", kDisplayForcedPrecisionEdit, "16", "Value [16] is outside valid range [2 .. 15].", "15"},
      {"Analysis", kMathCodedMaximumEdit, "1", "Value [1] is outside valid range [2 .. 3.37e+38].", "2"},
      {"Analysis", kMathPowerFirstRadio + kThresholdEditOffset, "1",
       "Value [1] is outside valid range [0.0001 .. 0.9999].", "0.9999", kMathPowerFirstRadio + kThresholdOtherOffset},
      {"Analysis", kMathSignificanceFirstRadio + kThresholdEditOffset, "0",
       "Value [0] is outside valid range [0.0001 .. 0.9999].", "0.0001",
       kMathSignificanceFirstRadio + kThresholdOtherOffset},
      {"Analysis", kMathStepwiseFirstRadio + kThresholdEditOffset, "2",
       "Value [2] is outside valid range [0.0001 .. 0.9999].", "0.9999",
       kMathStepwiseFirstRadio + kThresholdOtherOffset},
      {"Analysis", kMathToleranceFirstRadio + kThresholdEditOffset, "-1",
       "Value [-1] is outside valid range [0.0001 .. 0.9999].", "0.0001",
       kMathToleranceFirstRadio + kThresholdOtherOffset},
      {"Data Files", kPathMruCountEdit, "16", "Value [16] is outside valid range [0 .. 15].", "15"},
      {"Evaluation", kEvalHiliteEdit, "1.5", "Value [1.5] is outside valid range [0 .. 1].", "1"},
      {"Evaluation", kEvalRadiusEdit, "2000", "Value [2000] is outside valid range [0.0001 .. 1000].", "1000"},
      // A refused font size becomes the usual 14.
      {"Fonts and Colors", kColorFontSizeCombo, "120", "Value [120] is outside valid range [1 .. 99].", "14"},
      // The graph sheet's pages: an axis with its tick count shown, contours by increments.
      {"X Axis", kAxisTicksEdit, "100", "Value [100] is outside valid range [2 .. 99].", "99"},
      {"X Axis", kAxisTicksEdit, "1", "Value [1] is outside valid range [2 .. 99].", "2"},
      {"Contours", kLevelsCountEdit, "25", "Value [25] is outside valid range [0 .. 20].", "20"},
  };
  InstallComputationAndFilePages();
  InstallOptimalBuildPage();
  InstallContourLevelsPage();
  // The sheet a case's page is on: the graph sheet of one axis and the
  // contours (0 to 10 in four steps of 0.5 from 1), else the program's.
  const auto showSheetOf = [](const Case& c) {
    // Picks the sheet from the page name. The axis and levels records are built anew for each case
    // and outlive the sheet that edits them, so nothing from one case carries over to the next.
    const std::string page = c.page;
    if (page != "X Axis" && page != "Contours") return ShowPreferencesSheet(nullptr);
    OoAxisSettings axis;
    axis.title = "X Axis";
    axis.switchD = true;
    OoFormat format;
    format.Parse("0.00");
    OoLevelSettings levels(OoFloatArray{1.0, 1.5, 2.0, 2.5}, 0.0, 10.0, kContourLevelsIncremental, 1.0, 0.5, 4, format);
    return ShowGraphPreferencesSheet(&levels, {&axis}, nullptr, nullptr, false);
  };
  for (const Case& c : cases) {
    // All cases share one test body, so the page, control id and typed text are added to failure
    // messages to tell which row failed.
    SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.edit) + " " + c.typed);
    bool openAfterOk = false;
    std::string shown;
    WhenShown([&](wxPropertySheetDialog* box) {
      SelectPage(box, c.page);
      // The light edits are enabled with the page's defaults.
      if (std::string(c.page) == "Surface Graphs") Press(box, kSurfaceDefaultsButton);
      // A threshold's edit is disabled until its "Other" button is chosen, so the choice must come
      // before the text is set.
      if (c.chooseFirst != 0) Choose(box, c.chooseFirst);
      // The cast goes to the text interface that plain edits and combo boxes share, since the font
      // size in this table is a combo box.
      auto* edit = dynamic_cast<wxTextEntry*>(Find(box, c.edit));
      ASSERT_NE(edit, nullptr);
      // ChangeValue sends no change event, unlike SetValue, so the text is not announced to the
      // page and the check is the one made on pressing OK.
      edit->ChangeValue(wxString::FromUTF8(c.typed));
      // Messages from opening the page or pressing its buttons are dropped here, so the comparison
      // below sees what OK caused and nothing else.
      m_boxes.Clear();
      PressOk(box);
      openAfterOk = box->IsModal();
      // The text is read before Cancel, while the control still exists, and copied out for the
      // checks after the call.
      shown = TextOf(box, c.edit);
      // Cancel ends the refused sheet and stores nothing, so the next row starts from the same
      // tables. It is also why the call reports false.
      PressCancel(box);
    });
    EXPECT_FALSE(showSheetOf(c));
    EXPECT_TRUE(openAfterOk);
    // The list must hold exactly one message. For the offset of -5 this means the range message
    // alone, without the extra message that typing 60 into that edit produced in the surface
    // page's test.
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(shown, c.shown);
  }
}

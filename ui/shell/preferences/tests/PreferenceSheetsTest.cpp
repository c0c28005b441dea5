// The program's preference sheet and its Display page on a display: one XML
// store for both programs, the opening page, what OK and Cancel store, the
// page's checks and enabling, a preference file that cannot be written.
#include "ui/shell/preferences/PreferenceSheets.h"

#include "foundation/text/LocalePunctuation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "preferences/store/PreferredLocale.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/process/ScopedEnv.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/preferences/OoEditDisplayPrefs.h"
#include "ui/shell/preferences/OoPreferencePage.h"
#include "ui/shell/preferences/tests/PageTestSupport.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/propdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>

#include <filesystem>
#include <functional>
#include <locale>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pagetest;

// The page title the sheet's book shows as selected.
std::string SelectedTitle(wxPropertySheetDialog* box) {
  wxBookCtrlBase* book = box->GetBookCtrl();
  const int selection = book->GetSelection();
  return selection < 0 ? std::string() : book->GetPageText(static_cast<std::size_t>(selection)).utf8_string();
}

// The values of the group's preference elements in a preference document.
std::string GroupText(const std::string& path, const std::string& group) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return "(unreadable)";
  std::string text;
  for (const pugi::xml_node& entry : doc.child("VQXPreferenceDoc").child(group.c_str()).children())
    text += std::string(entry.attribute("key").value()) + "=" + entry.child_value() + ";";
  return text;
}

// The preference tables on the XML store of a fresh configuration folder,
// with no application object, as the window start-up leaves them.
class PreferenceSheetTest : public SheetTest {
 protected:
  PreferenceSheetTest() : SheetTest("vq10-sheets") {}
  std::string ProfileFile() const { return (m_folder.ConfigFolder() / "vqx" / "vqx.profile").string(); }
};

TEST_F(PreferenceSheetTest, OneStoreForBothPrograms) {
  WhenShown([](wxPropertySheetDialog* box) {
    TypeInto(box, kDisplayLeverageEdit, "3");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_DOUBLE_EQ(GetMathPrefs().GetDouble(OoMathPrefs::kLeverageLimit), 3.0);
  // vqx.conf holds the value under the math display group; the profile file keeps no such section.
  EXPECT_EQ(PreferenceValue(ConfFile(), "mathDisplay", "LeverageLimit"), "3");
  EXPECT_EQ(testsupport::ReadFileBytes(ProfileFile()).find("mathDisplay"), std::string::npos);
  // The headless program reads the same file: its export carries the 3.
  const fs::path folder = m_folder.Root().string();
  const testsupport::ProgramRun run = RunPreferenceExport(folder);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(PreferenceValue((folder / "p.xml").string(), "mathDisplay", "LeverageLimit"), "3") << run.err;
}

TEST_F(PreferenceSheetTest, CancelStoresNothing) {
  GetMathPrefs().Save();
  GetCustDataPrefs().Save();
  const std::string before = testsupport::ReadFileBytes(ConfFile());
  ASSERT_FALSE(before.empty());
  LastPreferencePageId() = 4711;
  WhenShown([](wxPropertySheetDialog* box) {
    TypeInto(box, kDisplayLeverageEdit, "4");
    Click(box, kDisplayAboutCheck);
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(testsupport::ReadFileBytes(ConfFile()), before);
  EXPECT_DOUBLE_EQ(GetMathPrefs().GetDouble(OoMathPrefs::kLeverageLimit), 2.0);
  EXPECT_EQ(GetCustDataPrefs().GetInt(OoCustDataPrefs::kShowAboutOnStartup), 0);
  EXPECT_EQ(LastPreferencePageId(), 4711);
}

TEST_F(PreferenceSheetTest, OpeningPageFollowsTheLastOk) {
  // The first sheet opens on "Display", below "General".
  WhenShown([](wxPropertySheetDialog* box) {
    EXPECT_EQ(SelectedTitle(box), "Display");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(LastPreferencePageId(), kDisplayPrefsTemplate);
  // With a page of template 5335 in the table, OK on it makes the next sheet open there.
  SetPreferencePageFactory(k3DGraphPrefsTemplate, [](const PreferencePageContext&) {
    return std::make_unique<TemplatePage>(k3DGraphPrefsTemplate);
  });
  WhenShown([](wxPropertySheetDialog* box) {
    auto* tree = dynamic_cast<wxTreebook*>(box->GetBookCtrl());
    ASSERT_NE(tree, nullptr);
    // General, Display, Graphs, Surface Graphs, Computation.
    ASSERT_EQ(tree->GetPageCount(), 5u);
    tree->SetSelection(3);
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(SelectedTitle(box), "Surface Graphs");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(LastPreferencePageId(), k3DGraphPrefsTemplate);
  WhenShown([](wxPropertySheetDialog* box) {
    EXPECT_EQ(SelectedTitle(box), "Surface Graphs");
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  // A sheet without that page opens on its first.
  SetPreferencePageFactory(k3DGraphPrefsTemplate, {});
  WhenShown([](wxPropertySheetDialog* box) {
    EXPECT_EQ(SelectedTitle(box), "Display");
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(LastPreferencePageId(), k3DGraphPrefsTemplate);
}

TEST_F(PreferenceSheetTest, OkAppliesOnlyTheShownPages) {
  GetGraphPrefs().Save();
  const std::string graphsBefore = GroupText(ConfFile(), "allGraphs");
  ASSERT_FALSE(graphsBefore.empty());
  // An unsaved change of the graph table; the graph page is in the table but never shown.
  SetPreferencePageFactory(k3DGraphPrefsTemplate, [](const PreferencePageContext&) {
    return std::make_unique<TemplatePage>(k3DGraphPrefsTemplate);
  });
  // ShowGraphWarnings defaults to 1.
  GetGraphPrefs().SetValue(OoGraphPrefs::kShowGraphWarnings, OoValue(0));
  WhenShown([](wxPropertySheetDialog* box) { PressOk(box); });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(GroupText(ConfFile(), "allGraphs"), graphsBefore);
  EXPECT_EQ(PreferenceValue(ConfFile(), "allGraphs", "ShowGraphWarnings"), "1");
  EXPECT_NE(PreferenceValue(ConfFile(), "mathDisplay", "LeverageLimit"), "(none)");
}

TEST_F(PreferenceSheetTest, DisplayPageEnablingAndChecks) {
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kCheckForUpdates, OoValue(3600));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kSplashTimeMS, OoValue(2500));
  WhenShown([this](wxPropertySheetDialog* box) {
    // The range labels written at run time.
    EXPECT_EQ(Find(box, kDisplayMaxEquationsRange)->GetLabel().utf8_string(), "0 - 4096");
    EXPECT_EQ(Find(box, kDisplayGeneralPrecisionLabel)->GetLabel().utf8_string(), "Significant digits [2 - 15]");
    auto* formats = dynamic_cast<wxComboBox*>(Find(box, kDisplayCodedFormatCombo));
    ASSERT_NE(formats, nullptr);
    ASSERT_EQ(formats->GetCount(), 8u);
    EXPECT_EQ(formats->GetString(7).utf8_string(), "0.0000E+00");
    EXPECT_EQ(formats->GetValue().utf8_string(), "0.000");
    // 3600 seconds show as a box that is on.
    EXPECT_TRUE(IsChecked(box, kDisplayUpdateCheck));
    // About on: splash off and disabled; About off: splash enabled, still off.
    EXPECT_TRUE(IsChecked(box, kDisplaySplashCheck));
    Click(box, kDisplayAboutCheck);
    EXPECT_FALSE(IsChecked(box, kDisplaySplashCheck));
    EXPECT_FALSE(IsEnabled(box, kDisplaySplashCheck));
    Click(box, kDisplayAboutCheck);
    EXPECT_FALSE(IsChecked(box, kDisplaySplashCheck));
    EXPECT_TRUE(IsEnabled(box, kDisplaySplashCheck));
    // Force precision enables its edit.
    EXPECT_FALSE(IsEnabled(box, kDisplayForcedPrecisionEdit));
    Click(box, kDisplayForcePrecisionCheck);
    EXPECT_TRUE(IsEnabled(box, kDisplayForcedPrecisionEdit));
    // Out of range and not a number: message 59 with 7, 0.1, 5 and the high end; message 35 and the low end.
    m_boxes.Clear();
    TypeInto(box, kDisplayLeverageEdit, "7");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [7] is outside valid range [0.1 .. 5]."});
    EXPECT_EQ(TextOf(box, kDisplayLeverageEdit), "5.0");
    m_boxes.Clear();
    TypeInto(box, kDisplayLeverageEdit, "abc");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value is not within limits"});
    EXPECT_EQ(TextOf(box, kDisplayLeverageEdit), "0.1");
    m_boxes.Clear();
    TypeInto(box, kDisplayGeneralPrecisionEdit, "16");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [16] is outside valid range [2 .. 15]."});
    EXPECT_EQ(TextOf(box, kDisplayGeneralPrecisionEdit), "15");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  const OoCustDataPrefs& cust = GetCustDataPrefs();
  // The custom interval becomes the default one; the splash time 1000 ms.
  EXPECT_EQ(cust.GetInt(OoCustDataPrefs::kCheckForUpdates), 86400);
  EXPECT_EQ(cust.GetInt(OoCustDataPrefs::kSplashTimeMS), 1000);
  EXPECT_EQ(cust.GetInt(OoCustDataPrefs::kShowSplash), 0);
  EXPECT_DOUBLE_EQ(GetMathPrefs().GetDouble(OoMathPrefs::kLeverageLimit), 0.1);
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kGeneralPrecision), 15);
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kForceExponential), 1);
  // The box off stores 0.
  WhenShown([](wxPropertySheetDialog* box) {
    Click(box, kDisplayUpdateCheck);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(cust.GetInt(OoCustDataPrefs::kCheckForUpdates), 0);
  EXPECT_EQ(PreferenceValue(ConfFile(), "customerData", "CheckForUpdates"), "0");
}

TEST_F(PreferenceSheetTest, LocaleBoxUnderCAndGerman) {
  {
    const testsupport::ScopedEnv all("LC_ALL", "C");
    WhenShown([](wxPropertySheetDialog* box) {
      EXPECT_FALSE(IsEnabled(box, kDisplayLocaleCheck));
      PressCancel(box);
    });
    EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  }
  try {
    static_cast<void>(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  }
  const testsupport::ScopedEnv all("LC_ALL", "de_DE.UTF-8");
  WhenShown([](wxPropertySheetDialog* box) {
    EXPECT_TRUE(IsEnabled(box, kDisplayLocaleCheck));
    Click(box, kDisplayLocaleCheck);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(GetChosenLocale()).decimal_point(), ',');
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kUsePreferredLocale, OoValue(0));
  ApplyPreferredLocale();
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(GetChosenLocale()).decimal_point(), '.');
}

TEST_F(PreferenceSheetTest, UnwritableFileIsReportedOnce) {
  GetMathPrefs().Save();
  // vqx.conf becomes a folder: nothing can be written there.
  fs::remove(ConfFile());
  fs::create_directories(ConfFile());
  m_boxes.Clear();
  WhenShown([](wxPropertySheetDialog* box) {
    TypeInto(box, kDisplayLeverageEdit, "3");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  ASSERT_EQ(m_boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  EXPECT_NE(m_boxes.Texts()[0].find("Can't write to " + ConfFile()), std::string::npos) << m_boxes.Texts()[0];
  EXPECT_NE(m_boxes.Texts()[0].find("The preference file could not be written."), std::string::npos);
  EXPECT_DOUBLE_EQ(GetMathPrefs().GetDouble(OoMathPrefs::kLeverageLimit), 3.0);
  EXPECT_TRUE(fs::is_directory(ConfFile()));
}

TEST_F(PreferenceSheetTest, PictureOfTheSheetOnDisplay) {
  const std::string png = (m_folder.Root() / "display-page.png").string();
  WhenShown([&png](wxPropertySheetDialog* box) {
    auto* tree = dynamic_cast<wxTreebook*>(box->GetBookCtrl());
    ASSERT_NE(tree, nullptr);
    // The three categories and the one page installed so far.
    ASSERT_EQ(tree->GetPageCount(), 4u);
    EXPECT_EQ(tree->GetPageText(0).utf8_string(), "General");
    EXPECT_EQ(tree->GetPageText(1).utf8_string(), "Display");
    EXPECT_EQ(tree->GetPageText(2).utf8_string(), "Graphs");
    EXPECT_EQ(tree->GetPageText(3).utf8_string(), "Computation");
    EXPECT_EQ(box->GetTitle().utf8_string(), "Tessaryn preferences");
    EXPECT_EQ(box->FindWindow(wxID_APPLY), nullptr);
    EXPECT_TRUE(SaveWindowPng(*box, png));
    if (const char* keep = std::getenv("VQ10_KEEP_PNG")) fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  EXPECT_TRUE(fs::exists(png));
}

TEST_F(PreferenceSheetTest, GraphSheetsListTheirPagesInOrder) {
  for (const int id : {kAxisPrefsTemplate, kInterLinesTemplate, kGraphSpecPrefsTemplate, kGenGraphPrefsTemplate,
                       kColorFontPrefsTemplate, kGraphEffectsPrefsTemplate})
    SetPreferencePageFactory(id, [id](const PreferencePageContext&) { return std::make_unique<TemplatePage>(id); });
  OoAxisSettings x1;
  x1.title = "X1 Axis";
  OoAxisSettings x2;
  x2.title = "X2 Axis";
  OoInterLineChoices lines;
  lines.title = "X Axis Lines";
  std::vector<std::string> texts;
  WhenShown([&texts](wxPropertySheetDialog* box) {
    texts = TreeTexts(box);
    EXPECT_EQ(box->GetTitle().utf8_string(), "Graph Preferences");
    PressCancel(box);
  });
  // A null axis record is passed over; no contour levels.
  EXPECT_FALSE(ShowGraphPreferencesSheet(nullptr, {&x1, nullptr, &x2}, &lines, nullptr, false));
  EXPECT_EQ(texts, (std::vector<std::string>{"Graphs", "X1 Axis", "X2 Axis", "X Axis Lines", "XY Graphs", "All Graphs",
                                             "Fonts and Colors"}));
  // The effects sheet: four pages without an axis record, five with one, the axis first.
  WhenShown([&texts](wxPropertySheetDialog* box) {
    texts = TreeTexts(box);
    PressCancel(box);
  });
  EXPECT_FALSE(ShowEffectsGraphPreferences(nullptr, nullptr));
  EXPECT_EQ(texts, (std::vector<std::string>{"Effects Graphs", "Effects Graphs", "XY Graphs", "All Graphs",
                                             "Fonts and Colors"}));
  WhenShown([&texts](wxPropertySheetDialog* box) {
    texts = TreeTexts(box);
    PressOk(box);
  });
  EXPECT_TRUE(ShowEffectsGraphPreferences(nullptr, &x1));
  EXPECT_EQ(texts, (std::vector<std::string>{"Effects Graphs", "X1 Axis", "Effects Graphs", "XY Graphs", "All Graphs",
                                             "Fonts and Colors"}));
  // OK on the first page: the effects sheet remembers the axis page, the program sheet's id is its own.
  EXPECT_EQ(LastEffectsPreferencePageId(), kAxisPrefsTemplate);
  EXPECT_EQ(LastPreferencePageId(), -1);
  LastEffectsPreferencePageId() = 0;
}

TEST_F(PreferenceSheetTest, ManageSheetWithoutItsPageShowsNothing) {
  EXPECT_FALSE(ShowManagePreferencesSheet(nullptr));
  EXPECT_TRUE(m_boxes.Ids().empty());
}

}  // namespace

// The computation pages on a display: "Analysis" (thresholds, coded maximum,
// sums of squares, the values carried through), "Advanced" (output
// precision, alias orders, VarTran), "Optimization" and "Evaluation" in
// their own sheets, the headless program reading what a page stored, and a
// picture of each page.
#include "testsupport/FileContents.h"
#include "testsupport/ProgramRun.h"
#include "ui/shell/preferences/OoEditAdvMathPrefs.h"
#include "ui/shell/preferences/OoEditMathPrefs.h"
#include "ui/shell/preferences/OoEvalOptions.h"
#include "ui/shell/preferences/OoOptimizeOptions.h"
#include "ui/shell/preferences/tests/PageTestSupport.h"
#include "ui/toolkit/custom/OoGauge.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace pagetest;

class ComputationPagesTest : public PageTest {};

constexpr int kSignificanceEdit = kMathSignificanceFirstRadio + kThresholdEditOffset;
constexpr int kSignificanceOther = kMathSignificanceFirstRadio + kThresholdOtherOffset;

TEST_F(ComputationPagesTest, ThresholdButtonsFollowTheStoredValue) {
  // A value equal to a button's selects it; another inside [0.0001, 0.9999]
  // selects "&Other"; one outside becomes the group's fallback. No store file
  // exists, so the reload keeps the values set here.
  struct Case {
    OoEditMathPrefs::Group group;
    std::size_t key;
    double stored;
    double shown;
    int radioOffset;
  };
  const Case cases[] = {
      {OoEditMathPrefs::kSignificance, OoMathPrefs::kSignificanceThreshold, 0.05, 0.05, 1},
      {OoEditMathPrefs::kSignificance, OoMathPrefs::kSignificanceThreshold, 0.07, 0.07, 3},
      {OoEditMathPrefs::kSignificance, OoMathPrefs::kSignificanceThreshold, 1.5, 0.05, 1},
      {OoEditMathPrefs::kPower, OoMathPrefs::kPowerSignificanceThreshold, 0.0, 0.05, 1},
      {OoEditMathPrefs::kStepwise, OoMathPrefs::kAlphaStepwise, 2.0, 0.1, 0},
      {OoEditMathPrefs::kStepwise, OoMathPrefs::kAlphaStepwise, 0.01, 0.01, 2},
      {OoEditMathPrefs::kTolerance, OoMathPrefs::kToleranceLevel, 1.0, 0.99, 2},
      {OoEditMathPrefs::kTolerance, OoMathPrefs::kToleranceLevel, 0.9, 0.9, 0},
      {OoEditMathPrefs::kTolerance, OoMathPrefs::kToleranceLevel, 0.1, 0.1, 3},
  };
  for (const Case& c : cases) {
    GetMathPrefs().ResetToDefaults();
    GetMathPrefs().SetValue(c.key, OoValue(c.stored));
    const OoEditMathPrefs page;
    const OoThresholdChoice& choice = page.thresholds[c.group];
    EXPECT_DOUBLE_EQ(choice.value, c.shown) << c.stored;
    EXPECT_EQ(choice.radio, OoEditMathPrefs::FirstRadioOf(c.group) + c.radioOffset) << c.stored;
    EXPECT_EQ(choice.editEnabled, c.radioOffset == kThresholdOtherOffset ? 1 : 0) << c.stored;
  }
  // A categoric SS type outside 1 to 3 selects no button; 3 selects Type III.
  GetMathPrefs().SetValue(OoMathPrefs::kCategoricSSType, OoValue(4));
  GetMathPrefs().SetValue(OoMathPrefs::kNumericSSType, OoValue(3));
  const OoEditMathPrefs page;
  EXPECT_EQ(page.categoricRadio, 0);
  EXPECT_EQ(page.numericRadio, kMathNumericTypeIRadio + 2);
}

TEST_F(ComputationPagesTest, AnalysisPageButtonsAndChecks) {
  GetMathPrefs().SetValue(OoMathPrefs::kPowerSignificanceThreshold, OoValue(0.07));
  WhenShown([this](wxPropertySheetDialog* box) {
    SelectPage(box, "Analysis");
    // 0.05: "0.0&5" on, its edit off; 0.07: "&Other" on, the edit on with 0.07.
    EXPECT_EQ(LabelOf(box, kMathSignificanceFirstRadio + 1), "0.0&5");
    EXPECT_TRUE(IsChecked(box, kMathSignificanceFirstRadio + 1));
    EXPECT_FALSE(IsEnabled(box, kSignificanceEdit));
    EXPECT_TRUE(IsChecked(box, kMathPowerFirstRadio + kThresholdOtherOffset));
    EXPECT_TRUE(IsEnabled(box, kMathPowerFirstRadio + kThresholdEditOffset));
    EXPECT_EQ(TextOf(box, kMathPowerFirstRadio + kThresholdEditOffset), "0.07");
    // "&Other" enables the edit; 0 is refused with the range message and becomes the low end.
    Choose(box, kSignificanceOther);
    EXPECT_TRUE(IsEnabled(box, kSignificanceEdit));
    m_boxes.Clear();
    TypeInto(box, kSignificanceEdit, "0");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [0] is outside valid range [0.0001 .. 0.9999]."});
    EXPECT_EQ(TextOf(box, kSignificanceEdit), "0.0001");
    // A fixed button sets its value and disables the edit.
    Choose(box, kMathPowerFirstRadio + 2);
    EXPECT_FALSE(IsEnabled(box, kMathPowerFirstRadio + kThresholdEditOffset));
    EXPECT_EQ(TextOf(box, kMathPowerFirstRadio + kThresholdEditOffset), "0.01");
    // The coded maximum keeps [2, 3.37e38]: empty 2 (35), above the limit the limit (276), below 2 the 2 (59).
    m_boxes.Clear();
    TypeInto(box, kMathCodedMaximumEdit, "");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value is not within limits"});
    EXPECT_EQ(TextOf(box, kMathCodedMaximumEdit), "2");
    m_boxes.Clear();
    TypeInto(box, kMathCodedMaximumEdit, "5e38");
    EXPECT_EQ(m_boxes.Texts(),
              std::vector<std::string>{"Value [5e+38] is too large. It must be smaller than 3.37e+38."});
    m_boxes.Clear();
    TypeInto(box, kMathCodedMaximumEdit, "1.5");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [1.5] is outside valid range [2 .. 3.37e+38]."});
    EXPECT_EQ(TextOf(box, kMathCodedMaximumEdit), "2");
    TypeInto(box, kMathCodedMaximumEdit, "5e38");
    // Numeric Type I.
    Choose(box, kMathNumericTypeIRadio);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  const OoMathPrefs& math = GetMathPrefs();
  EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kSignificanceThreshold), 0.0001);
  EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kPowerSignificanceThreshold), 0.01);
  // 3.37e38 as a float, the table's own upper end: stored as it is.
  EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kCodedMaximum), static_cast<double>(3.37e38f));
  EXPECT_EQ(math.GetInt(OoMathPrefs::kNumericSSType), 1);
  EXPECT_EQ(PreferenceValue(ConfFile(), "mathAnalysis", "SignificanceThreshold"), "0.0001");
  EXPECT_EQ(LastPreferencePageId(), kAnalysisPrefsTemplate);
}

TEST_F(ComputationPagesTest, HierarchyCheckIsCarriedThroughUnlessDefaults) {
  // DoHierarchyCheck has no control: 0 stays 0 (its default is 1); Defaults restores 1.
  GetMathPrefs().SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(0));
  GetMathPrefs().SetValue(OoMathPrefs::kShowPseudoSimEdit, OoValue(0));
  GetMathPrefs().Save();
  const auto okOnAnalysis = [](bool defaults) {
    WhenShown([defaults](wxPropertySheetDialog* box) {
      SelectPage(box, "Analysis");
      if (defaults) Press(box, kMathDefaultsButton);
      PressOk(box);
    });
    return ShowPreferencesSheet(nullptr);
  };
  EXPECT_TRUE(okOnAnalysis(false));
  EXPECT_EQ(PreferenceValue(ConfFile(), "mathAnalysis", "DoHierarchyCheck"), "0");
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kDoHierarchyCheck), 0);
  EXPECT_TRUE(okOnAnalysis(true));
  EXPECT_EQ(PreferenceValue(ConfFile(), "mathAnalysis", "DoHierarchyCheck"), "1");
  // ShowPseudoSimEdit is carried through even then.
  EXPECT_EQ(PreferenceValue(ConfFile(), "mathAnalysis", "ShowPseudoSimEdit"), "0");
}

TEST_F(ComputationPagesTest, AdvancedPagePrecisionAliasesAndVarTran) {
  // 7 is outside the key's 0..4 and is shown as the highest order.
  GetMathPrefs().SetValue(OoMathPrefs::kBuildMaxAliasDegree, OoValue(7));
  EXPECT_EQ(OoEditAdvMathPrefs::AliasDegreeItems(), "Default|Main effects|2FI|3FI|4FI");
  WhenShown([this](wxPropertySheetDialog* box) {
    SelectPage(box, "Advanced");
    EXPECT_EQ(ChoiceText(box, kAdvAliasDegreeCombo), "4FI");
    EXPECT_EQ(LabelOf(box, kAdvOutputPrecisionLabel), "Significant digits [2 - 15]");
    EXPECT_TRUE(Find(box, kAdvPqmCheck)->IsShown());
    // 30 is refused and becomes 14, not the high end 15.
    m_boxes.Clear();
    TypeInto(box, kAdvOutputPrecisionEdit, "30");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [30] is outside valid range [2 .. 15]."});
    EXPECT_EQ(TextOf(box, kAdvOutputPrecisionEdit), "14");
    TypeInto(box, kAdvVtPrecisionEdit, "9");
    TypeInto(box, kAdvVtEstimationEdit, "3");
    TypeInto(box, kAdvVtSymbolLengthEdit, "20");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(PreferenceValue(ConfFile(), "varTran", "VtPrecision"), "9");
  EXPECT_EQ(PreferenceValue(ConfFile(), "varTran", "VtEstimationMethod"), "3");
  EXPECT_EQ(PreferenceValue(ConfFile(), "varTran", "VtMaxSymbolLength"), "20");
  EXPECT_EQ(PreferenceValue(ConfFile(), "mathDisplay", "OutputPrecision"), "14");
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kBuildMaxAliasDegree), 4);
  // Defaults: VarTran 6, 6, 10.
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "Advanced");
    Press(box, kAdvDefaultsButton);
    EXPECT_EQ(TextOf(box, kAdvVtPrecisionEdit), "6");
    EXPECT_EQ(TextOf(box, kAdvVtEstimationEdit), "6");
    EXPECT_EQ(TextOf(box, kAdvVtSymbolLengthEdit), "10");
    EXPECT_EQ(ChoiceText(box, kAdvAliasDegreeCombo), "Default");
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  EXPECT_EQ(GetVarTranPrefs().GetInt(OoVarTranPrefs::kVtMaxSymbolLength), 10);
}

TEST_F(ComputationPagesTest, OptimizationSolutionsFollowTheStarts) {
  // The gauge shows 100 times the stored filter: 0.47 is 47; three steps right make 50, stored as 0.5.
  GetMathPrefs().SetValue(OoMathPrefs::kOptiDupSense, OoValue(0.47));
  WhenShown([this](wxPropertySheetDialog* box) {
    EXPECT_EQ(box->GetTitle().utf8_string(), "Optimization Options");
    EXPECT_EQ(LabelOf(box, kOptSimplexLabel), "&Simplex Fraction (0.01 to 0.2):");
    // 900 + 200 starts: 1100, held at 999.
    TypeInto(box, kOptCyclesEdit, "900");
    TypeInto(box, kOptDesignPointsEdit, "200");
    EXPECT_EQ(TextOf(box, kOptMaxSolutionsEdit), "999");
    // 20 + 30 with a maximum of 40: 50.
    TypeInto(box, kOptCyclesEdit, "20");
    TypeInto(box, kOptDesignPointsEdit, "30");
    TypeInto(box, kOptMaxSolutionsEdit, "40");
    TypeInto(box, kOptCyclesEdit, "20");
    EXPECT_EQ(TextOf(box, kOptMaxSolutionsEdit), "50");
    // A maximum above the sum stays.
    TypeInto(box, kOptMaxSolutionsEdit, "500");
    TypeInto(box, kOptCyclesEdit, "25");
    EXPECT_EQ(TextOf(box, kOptMaxSolutionsEdit), "500");
    // The simplex fraction's range.
    m_boxes.Clear();
    TypeInto(box, kOptSimplexEdit, "0.3");
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Value [0.3] is outside valid range [0.01 .. 0.2]."});
    EXPECT_EQ(TextOf(box, kOptSimplexEdit), "0.20");
    auto* gauge = dynamic_cast<OoGauge*>(OoWnd::FromPeer(Find(box, kOptDuplicateGauge)));
    ASSERT_NE(gauge, nullptr);
    EXPECT_DOUBLE_EQ(gauge->GetGaugeValue(), 47.0);
    for (int i = 0; i < 3; ++i) gauge->HandleKey(kKeyRight, OoKeyEvent::kKeyDown, false, false);
    Pump();
    // The page never marks itself modified: Apply stays off.
    wxWindow* apply = box->FindWindow(wxID_APPLY);
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->IsEnabled());
    PressOk(box);
  });
  EXPECT_TRUE(ShowOptimizationOptions());
  const OoMathPrefs& math = GetMathPrefs();
  EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kOptiDupSense), 0.5);
  EXPECT_EQ(math.GetInt(OoMathPrefs::kOptiCycleCount), 25);
  EXPECT_EQ(math.GetInt(OoMathPrefs::kOptiNumDesignPoints), 30);
  EXPECT_EQ(math.GetInt(OoMathPrefs::kMaxOptSolns), 500);
  EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kOptiSimpFrac), 0.2);
  EXPECT_EQ(PreferenceValue(ConfFile(), "optimization", "OptiDupSense"), "0.5");
}

TEST_F(ComputationPagesTest, EvaluationEnablingSortAndDefaults) {
  OoMathPrefs& math = GetMathPrefs();
  math.SetValue(OoMathPrefs::kSortEvalLeverageBy, OoValue(std::string("std order")));
  math.SetValue(OoMathPrefs::kRadiusTypeForFDS, OoValue(2));
  math.SetValue(OoMathPrefs::kRadiusForFDSSphere, OoValue(2.5));
  math.SetValue(OoMathPrefs::kShowFDSTableInReport, OoValue(1));
  math.SetValue(OoMathPrefs::kShowEvalPower, OoValue(0));
  WhenShown([](wxPropertySheetDialog* box) {
    EXPECT_EQ(box->GetTitle().utf8_string(), "Evaluation Options");
    EXPECT_EQ(ChoiceText(box, kEvalSortCombo), "Standard Order");
    EXPECT_TRUE(IsChecked(box, kEvalRadiusOtherRadio));
    EXPECT_TRUE(IsEnabled(box, kEvalRadiusEdit));
    EXPECT_EQ(TextOf(box, kEvalRadiusEdit), "2.5");
    // Unchecking "Calculate &FDS using:" unchecks the table and disables space and radius.
    Click(box, kEvalCalculateFdsCheck);
    EXPECT_FALSE(IsChecked(box, kEvalFdsTableCheck));
    EXPECT_FALSE(IsEnabled(box, kEvalFdsTableCheck));
    EXPECT_FALSE(IsEnabled(box, kEvalSphericalRadio));
    EXPECT_FALSE(IsEnabled(box, kEvalRadiusOtherRadio));
    EXPECT_FALSE(IsEnabled(box, kEvalRadiusEdit));
    // Checking it again enables them, the radius edit with "&Other:".
    Click(box, kEvalCalculateFdsCheck);
    EXPECT_TRUE(IsEnabled(box, kEvalSphericalRadio));
    EXPECT_TRUE(IsEnabled(box, kEvalRadiusEdit));
    Choose(box, kEvalRadiusSqrtKRadio);
    EXPECT_FALSE(IsEnabled(box, kEvalRadiusEdit));
    // Leverage off disables the sort list.
    Click(box, kEvalLeverageCheck);
    EXPECT_FALSE(IsEnabled(box, kEvalSortCombo));
    Click(box, kEvalLeverageCheck);
    // Defaults: every key from its default but the radius, which keeps 2.5; its edit off.
    Press(box, kEvalDefaultsButton);
    EXPECT_TRUE(IsChecked(box, kEvalPowerCheck));
    EXPECT_TRUE(IsChecked(box, kEvalRadiusOneRadio));
    EXPECT_EQ(TextOf(box, kEvalRadiusEdit), "2.5");
    EXPECT_FALSE(IsEnabled(box, kEvalRadiusEdit));
    EXPECT_EQ(ChoiceText(box, kEvalSortCombo), "Run Order");
    wxWindow* apply = box->FindWindow(wxID_APPLY);
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->IsEnabled());
    PressOk(box);
  });
  EXPECT_TRUE(ShowEvaluationOptions(true));
  EXPECT_DOUBLE_EQ(math.GetDouble(OoMathPrefs::kRadiusForFDSSphere), 2.5);
  EXPECT_EQ(math.GetInt(OoMathPrefs::kRadiusTypeForFDS), 0);
  EXPECT_EQ(math.GetInt(OoMathPrefs::kShowEvalPower), 1);
  EXPECT_EQ(math.GetText(OoMathPrefs::kSortEvalLeverageBy), "Run Order");
  // A stored keyword text is written back as the item's text; without the space flag the space is fixed.
  math.SetValue(OoMathPrefs::kSortEvalLeverageBy, OoValue(std::string("std order")));
  WhenShown([](wxPropertySheetDialog* box) {
    EXPECT_FALSE(IsEnabled(box, kEvalCuboidalRadio));
    EXPECT_FALSE(IsEnabled(box, kEvalRadiusOneRadio));
    EXPECT_TRUE(IsEnabled(box, kEvalFdsPointsEdit));
    PressOk(box);
  });
  EXPECT_TRUE(ShowEvaluationOptions(false));
  EXPECT_EQ(math.GetText(OoMathPrefs::kSortEvalLeverageBy), "Standard Order");
  EXPECT_EQ(PreferenceValue(ConfFile(), "evaluation", "SortEvalLeverageBy"), "Standard Order");
}

TEST_F(ComputationPagesTest, HeadlessProgramReadsTheAnalysisThreshold) {
  WhenShown([](wxPropertySheetDialog* box) {
    SelectPage(box, "Analysis");
    Choose(box, kMathSignificanceFirstRadio + 2);
    PressOk(box);
  });
  EXPECT_TRUE(ShowPreferencesSheet(nullptr));
  const fs::path folder = m_folder.Root().string();
  const testsupport::ProgramRun run = RunPreferenceExport(folder);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(PreferenceValue((folder / "p.xml").string(), "mathAnalysis", "SignificanceThreshold"), "0.01") << run.err;
}

// The picture of a sheet's page, kept in VQ10_KEEP_PICTURES when that is set.
void SavePagePicture(wxPropertySheetDialog* box, const fs::path& folder, const std::string& name) {
  const std::string png = (folder / (name + ".png")).string();
  EXPECT_TRUE(SaveWindowPng(*box, png)) << name;
  EXPECT_TRUE(fs::exists(png)) << name;
  if (const char* keep = std::getenv("VQ10_KEEP_PICTURES"))
    fs::copy_file(png, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
}

TEST_F(ComputationPagesTest, PicturesOfThePages) {
  const fs::path folder = m_folder.Root().string();
  WhenShown([&folder](wxPropertySheetDialog* box) {
    for (const char* title : {"Analysis", "Data Files", "Optimization", "Evaluation", "Advanced"}) {
      SelectPage(box, title);
      SavePagePicture(box, folder, std::string("page-") + title);
    }
    PressCancel(box);
  });
  EXPECT_FALSE(ShowPreferencesSheet(nullptr));
  WhenShown([&folder](wxPropertySheetDialog* box) {
    EXPECT_EQ(box->GetTitle().utf8_string(), "Tessaryn manage preferences");
    SavePagePicture(box, folder, "page-Manage");
    PressCancel(box);
  });
  EXPECT_FALSE(ShowManagePreferencesSheet(nullptr));
}

}  // namespace

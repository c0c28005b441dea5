/*
 * Exercises the two-level builders that take their runs from a catalogue: minimum-run Resolution
 * V, minimum-run Resolution IV and the irregular fraction. Most tests start from a DescribedBuild,
 * which describes a design, wraps it in a build context and lets the context pick the builder for
 * the design type. Entries go onto a recording page and reach the builder through ValidateEntries;
 * a build then writes its runs into the same design, where the tests read them back factor by
 * factor. Expected results are mostly properties that can be worked out by hand, such as run
 * counts, foldover symmetry and model rank, rather than copied run tables.
 */
#include "builders/setup/OoSetupMinResFAC.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/driver/OoDesignBuilder.h"
#include "builders/tests/BuilderTestSupport.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// A build from a described design (k two-level factors, the last
// `categoric` of them categoric), set up as a script sets it up.
struct DescribedBuild {
  // The context is given the address of this member, so the design is declared first and, as
  // members are destroyed in reverse order, outlives the context.
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  std::unique_ptr<OoBuildContext> context;
  buildertest::RecordingPage page;

  // The order matters: the design must be described before its traits are made and its factors
  // counted, and the descriptor must be filled before the context is constructed from it. With
  // factors 5 and categoric 1 this gives four numeric factors followed by one categoric factor of
  // two levels.
  DescribedBuild(int designType, int factors, int categoric = 0) {
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(designType)
        .Numeric(factors - categoric)
        .Categoric(categoric, 2)
        .Responses(1)
        .Build();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    ComputeFactorCounts(descriptor, design);
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
  }
  // The reference cast throws std::bad_cast if the context picks a builder of another family, so a
  // wrong choice fails the test at once instead of passing a null on.
  OoSetupCannedTwoLevel& Builder() const { return dynamic_cast<OoSetupCannedTwoLevel&>(context->FindBuilder()); }
  // Acts like a user typing into one control: the value is put on the page first because
  // ValidateEntries is told just which control changed. The result is the builder's own answer,
  // which can be true even for a value it had to clamp.
  bool Enter(int control, int value) {
    page.SetValue(OoPropertyKey(control), OoValue(value));
    return Builder().ValidateEntries(page, control);
  }
  // The window's build of a family that keeps its built design.
  bool Build() { return dynamic_cast<OoDesignBuilder&>(Builder()).BeginBuild(*context); }
  // Collects one row across all factors in factor order, so index f of the result is factor f. The
  // row must be below the design's run count.
  std::vector<double> Run(int row) const {
    std::vector<double> values;
    for (int f = 0; f < design.GetFactorCount(); ++f) values.push_back(design.GetFactor(f)->RunValues()[row]);
    return values;
  }
};

}  // namespace

TEST(OoSetupMinResFAC, TheThreeBuildersAnswerTheirIdentity) {
  struct Case {
    int designType;
    const char* catalogName;
    const char* display;
    int minFactors, maxFactors, dialog;
    const char* description;
  };
  const std::vector<Case> cases{
      {kDesignMinRunResV, "Min-Run Characterize", "Minimum-Run Resolution V Characterization", 6, 50, 5301,
       "Design for 6 to 50 factors where each factor is set to 2 levels. Resolution V designs will allow estimation "
       "of main effects. Two-factor interactions will only be aliased with three-factor and higher interactions. "
       "Excellent designs to reduce the number of runs and still obtain clean results."},
      {kDesignMinRunResIV, "Min-Run Screen", "Minimum-Run Resolution IV Screening", 5, 50, 5301,
       "Design for 5 to 50 factors where each factor is set to 2 levels. Resolution IV designs will allow estimation "
       "of main effects. Two-factor interactions will be aliased with other two-factor and higher interactions. Good "
       "designs to reduce the number of runs if interactions are unlikely."},
      {kDesignIrregularFraction, "Irregular Res V", "Resolution V Irregular Fraction", 4, 11, 5210,
       "Design for 4 to 11 factors where each factor is set to 2 levels. Resolution V designs will allow estimation "
       "of main effects and two-factor interactions. Excellent designs to reduce the number of runs and still obtain "
       "clean results."},
  };
  auto context = buildertest::MakeContext(kStudyFactorial);
  for (const Case& c : cases) {
    const DesignBuilderInterface* b = BuilderRegistry::Find(*context, kStudyFactorial, c.designType, 0);
    // An assertion rather than an expectation, because the lines below dereference b. The cast
    // also yields null when Find returns null, so one check covers both a missing builder and one
    // of the wrong class.
    ASSERT_NE(dynamic_cast<const OoSetupCannedTwoLevel*>(b), nullptr) << c.display;
    EXPECT_EQ(b->GetCatalogName(), c.catalogName);
    EXPECT_EQ(b->GetDisplayName(), c.display);
    EXPECT_EQ(b->GetDesignType(), c.designType);
    EXPECT_EQ(b->GetMinFactorCount(), c.minFactors);
    EXPECT_EQ(b->GetMaxFactorCount(), c.maxFactors);
    EXPECT_EQ(b->GetMaxCategoricFactorCount(), 10);
    EXPECT_EQ(b->GetPageIds(0), (std::pair<int, int>{7, c.dialog}));
    EXPECT_EQ(b->GetPageIds(3), (std::pair<int, int>{17, -1}));
    EXPECT_EQ(b->GetDesignDescription(), c.description);
    EXPECT_FALSE(b->CrossesCategoricFactors());
    EXPECT_TRUE(b->KeepsBuiltDesign());
  }
}

TEST(OoSetupMinResFAC, ResolutionIVOfEightFactorsWithAndWithoutTheTwoExtraRuns) {
  DescribedBuild b(kDesignMinRunResIV, 8);
  auto& builder = dynamic_cast<OoSetupMinResFAC&>(b.Builder());
  builder.ValidateEntries(b.page, 0);
  // With no choice made the two extra runs are included: twice 8 factors is 16, plus 2 gives 18.
  EXPECT_EQ(builder.GetCatalogueKey(), "MRIV_F8+2");
  EXPECT_EQ(builder.GetCatalogueRunCount(), 18);
  // rfind with position 0 can match just at the start, so this is a prefix test.
  EXPECT_EQ(builder.GetWarningText().rfind("Suggestion: Only use \"Min-Run Screening\" designs", 0), 0u);

  // The run choice is made by the control id alone; no value is put on the page beforehand.
  builder.ValidateEntries(b.page, OoSetupMinResFAC::kControlMinimum);
  EXPECT_EQ(builder.GetCatalogueKey(), "MRIV_F8");
  EXPECT_EQ(builder.GetCatalogueRunCount(), 16);
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupCannedTwoLevel::kControlRunCount)), "16");
  EXPECT_EQ(builder.GetWarningText(),
            "Warning a minimum run resolution IV design is not robust to missing or botched runs; we recommend using "
            "the minimum plus 2 run design if possible.");
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupMinResFAC::kControlWarning)), builder.GetWarningText());

  // Goes back to the larger design, so the build below must give 18 runs and not the 16 just
  // selected.
  builder.ValidateEntries(b.page, OoSetupMinResFAC::kControlPlusTwo);
  ASSERT_TRUE(b.Build());
  ASSERT_EQ(b.design.GetRunCount(), 18);
  // A foldover: the negation of every run is a run, so each main-effect
  // column is orthogonal to every two-factor interaction (their products sum
  // over pairs of runs that cancel).
  std::multiset<std::vector<double>> runs;
  // A multiset keeps repeated runs, so the check below compares how often a run and its negation
  // occur, not merely that both exist.
  for (int row = 0; row < 18; ++row) runs.insert(b.Run(row));
  for (const std::vector<double>& run : runs) {
    std::vector<double> negated = run;
    for (double& v : negated) v = -v;
    EXPECT_EQ(runs.count(negated), runs.count(run));
  }
  // Covers i equal to j or l as well. The product of three entries changes sign when the run is
  // negated, so each pair of runs still cancels: (1, -1, 1) gives -1 and its negation gives 1.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      for (int l = j + 1; l < 8; ++l) {
        double sum = 0.0;
        for (int row = 0; row < 18; ++row) sum += b.Run(row)[i] * b.Run(row)[j] * b.Run(row)[l];
        EXPECT_EQ(sum, 0.0) << i << " " << j << l;
      }
  EXPECT_EQ(b.design.designType, kDesignMinRunResIV);
}

TEST(OoSetupMinResFAC, ResolutionVOfSixFactorsHasTwentyTwoRuns) {
  DescribedBuild b(kDesignMinRunResV, 6);
  auto& builder = dynamic_cast<OoSetupMinResFAC&>(b.Builder());
  builder.ValidateEntries(b.page, 0);
  EXPECT_EQ(builder.GetCatalogueKey(), "MRV_F6");
  // Equal to the number of model terms checked below, so without centre points no runs are left
  // over for estimating error.
  EXPECT_EQ(builder.GetCatalogueRunCount(), 22);
  EXPECT_EQ(builder.GetWarningText(), "");
  ASSERT_TRUE(b.Build());
  EXPECT_EQ(b.design.GetRunCount(), 22);
  // Main effects and two-factor interactions: 1 + 6 + 15 terms.
  EXPECT_EQ(b.design.GetUserModel().GetTermCount(), 22);
}

TEST(OoSetupMinResFAC, CentrePointsOutsideTheLimitsAreClampedAfterTheMessage) {
  MessageBoxRecorder boxes;
  DescribedBuild b(kDesignMinRunResV, 6);
  b.Builder().ValidateEntries(b.page, 0);
  // Clamping is not a refusal: the entry is still accepted. 1500 becomes 1000, and with the 22
  // catalogue runs the total is 1022; the later -3 becomes 0.
  EXPECT_TRUE(b.Enter(OoSetupCannedTwoLevel::kControlCenterPoints, 1500));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCenterPointsOutOfRange}));
  EXPECT_EQ(boxes.Texts()[0], "Center points value is not within limits [0-1000].");
  EXPECT_EQ(b.Builder().GetCenterPointCount(), 1000);
  EXPECT_EQ(b.Builder().GetTotalRunCount(), 1022);
  EXPECT_TRUE(b.Enter(OoSetupCannedTwoLevel::kControlCenterPoints, -3));
  EXPECT_EQ(b.Builder().GetCenterPointCount(), 0);
}

TEST(OoSetupMinResFAC, IrregularFractionDuplicatesTheCentrePointsOverTheCategoricLevels) {
  DescribedBuild b(kDesignIrregularFraction, 5, 1);
  OoSetupCannedTwoLevel& builder = b.Builder();
  // Passes just when the builder really is an OoSetupAddelman, since a failed pointer cast gives
  // null.
  ASSERT_EQ(dynamic_cast<OoSetupAddelman*>(&builder), &builder);
  builder.ValidateEntries(b.page, 0);
  ASSERT_TRUE(b.Enter(OoSetupCannedTwoLevel::kControlCenterPoints, 2));
  EXPECT_EQ(builder.GetCatalogueKey(), "ADDEL_F5");
  EXPECT_EQ(builder.GetCatalogueRunCount(), 24);
  // Two centre points at each of the two categoric levels make 4 runs, so the design has 24 + 4 =
  // 28.
  EXPECT_EQ(builder.CenterRunCount(1), 4);

  ASSERT_TRUE(b.Build());
  ASSERT_EQ(b.design.GetRunCount(), 28);
  // Zero-based index of the last of the five factors, which is the categoric one.
  const int categoric = 4;
  ASSERT_EQ(b.design.GetFactor(categoric)->kind, kFactorCategoric);
  std::multiset<double> centreLevels;
  for (int row = 0; row < 28; ++row) {
    const std::vector<double> run = b.Run(row);
    const double level = run[categoric];
    EXPECT_TRUE(level == 0.0 || level == 1.0) << row;
    // Looks at the four numeric factors alone. The categoric column holds level 0 or 1, so a 0
    // there says nothing about being a centre point.
    const bool centre = std::all_of(run.begin(), run.begin() + categoric, [](double v) { return v == 0.0; });
    // Also fixes the order: the catalogue runs fill rows 0 to 23 and the centre points follow in
    // rows 24 to 27.
    EXPECT_EQ(centre, row >= 24) << row;
    if (centre) centreLevels.insert(level);
  }
  EXPECT_EQ(centreLevels, (std::multiset<double>{0.0, 0.0, 1.0, 1.0}));
}

TEST(OoSetupMinResFAC, TheIrregularFractionEstimatesTheTwoFactorInteractionModel) {
  DescribedBuild b(kDesignIrregularFraction, 5);
  b.Builder().ValidateEntries(b.page, 0);
  ASSERT_TRUE(b.Build());
  ASSERT_EQ(b.design.GetRunCount(), 24);
  // The model matrix of 1, the 5 main effects and the 10 two-factor
  // interactions, 16 columns, has full column rank (computed by Armadillo's
  // SVD, independently of the build).
  arma::mat x(24, 16);
  for (int row = 0; row < 24; ++row) {
    const std::vector<double> run = b.Run(row);
    // Running column index; each row must fill all 16 columns in the same order, or the columns
    // would mix different terms.
    int c = 0;
    x(row, c++) = 1.0;
    for (int i = 0; i < 5; ++i) x(row, c++) = run[i];
    for (int i = 0; i < 5; ++i)
      for (int j = i + 1; j < 5; ++j) x(row, c++) = run[i] * run[j];
  }
  // Full rank means that no term is a linear combination of the others, so all 16 coefficients can
  // be estimated from the 24 runs.
  EXPECT_EQ(arma::rank(x), 16u);
}

TEST(OoSetupMinResFAC, AMissingMinimumRunEntryThrows) {
  // Five factors is one below the builder's minimum of 6. No entries are validated first, so the
  // build itself must arrive at the key named in the message.
  DescribedBuild b(kDesignMinRunResV, 5);
  try {
    b.Build();
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Couldn't load design MRV_F5");
  }
  // The failed load must leave the design without runs, not partly filled.
  EXPECT_EQ(b.design.GetRunCount(), 0);
}

TEST(OoSetupMinResFAC, SettingsGoThroughTheDictionary) {
  DescribedBuild b(kDesignMinRunResIV, 8);
  auto& builder = dynamic_cast<OoSetupMinResFAC&>(b.Builder());
  // Picks the choice that is not the default, so a load that ignored the stored setting would show
  // up below.
  builder.ValidateEntries(b.page, OoSetupMinResFAC::kControlMinimum);
  b.Enter(OoSetupCannedTwoLevel::kControlCenterPoints, 3);
  OoDesignDictionary& dictionary = *b.design.dictionary;
  dictionary.SetDesignKind(kStudyFactorial, kDesignMinRunResIV, 0);
  builder.SaveSettings(dictionary);
  OoValue value;
  ASSERT_TRUE(dictionary.GetValue(DictKey::kUseExtraMinResIVRuns, value, -1));
  // The choice is stored as a flag for the extra runs, so the minimum design is saved as 0.
  EXPECT_EQ(value.ToInt(), 0);

  // A fresh design and builder, so the values checked below can come only from the first build's
  // dictionary or from defaults.
  DescribedBuild again(kDesignMinRunResIV, 8);
  auto& loaded = dynamic_cast<OoSetupMinResFAC&>(again.Builder());
  loaded.LoadSettings(dictionary);
  EXPECT_EQ(loaded.GetRunChoice(), OoSetupMinResFAC::kControlMinimum);
  EXPECT_EQ(loaded.GetCenterPointCount(), 3);
  // No ValidateEntries call comes between, so the key must already follow the loaded run choice.
  EXPECT_EQ(loaded.GetCatalogueKey(), "MRIV_F8");
}

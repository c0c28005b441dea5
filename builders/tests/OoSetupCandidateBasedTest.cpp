// The candidate-based builders: their identity and settings record, the
// page-0 normalization of the point counts, the pages, the stored settings,
// and optimal builds through the build driver (a failed search shows message
// 164, counts as failed and the next build works again).
#include "builders/setup/OoSetupCandidateBased.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/setup/OoSetupOptimal.h"
#include "builders/setup/OoSetupUserDefined.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// A build context over its own design with the builder of the study, design
// type and split-plot kind current, and the given numeric and categoric
// factor counts.
struct CandidateBuild {
  OoDesign design;
  std::unique_ptr<OoBuildContext> context;
  OoSetupCandidateBased* builder = nullptr;

  CandidateBuild(int study, int designType, int splitPlot, int numeric, int categoric = 0) {
    OoDesignTypeDescriptor descriptor;
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    context->studyType = study;
    context->designType = designType;
    context->splitPlotKind = splitPlot;
    builder = dynamic_cast<OoSetupCandidateBased*>(BuilderRegistry::Find(*context, study, designType, splitPlot));
    if (builder == nullptr) return;
    context->SetCurrentBuilder(builder);
    if (study == kStudyMixture) {
      context->SetCountByKind(kFactorMixture, numeric);
    } else {
      context->SetCountByKind(kFactorNumeric, numeric);
      context->SetCountByKind(kFactorCategoric, categoric);
    }
  }
};

std::string Text(const OoDesignDictionary& d, int id, int index = -1) {
  OoValue value;
  return d.GetValue(id, value, index) ? value.ToString() : std::string("<absent>");
}

}  // namespace

// The five families and the two split-plot forms, with the settings record
// each starts from.
TEST(OoSetupCandidateBased, IdentityAndSettingsAtConstruction) {
  struct Case {
    int study, design, splitPlot;
    std::string displayName;
    int low, high;
    int criterion, pointExchange;
    double balance;
  };
  const Case cases[] = {
      {kStudyFactorial, kDesignOptimal, 0, "Optimal (custom)", 2, 30, 0, 0, 0.3},
      {kStudyFactorial, kDesignOptimal, 1, "Split-Plot Optimal (custom)", 2, 30, 0, 0, 0.3},
      {kStudyResponseSurface, kDesignOptimal, 0, "Optimal (custom)", 1, 30, 4, 1, 0.3},
      {kStudyResponseSurface, kDesignOptimal, 1, "Split-Plot Optimal (custom)", 1, 30, 4, 1, 0.3},
      {kStudyResponseSurface, kDesignUserDefined, 0, "User-Defined", 1, 10, 4, 1, 0.3},
      {kStudyMixture, kDesignOptimal, 0, "Optimal (custom)", 2, 24, 4, 1, 0.0},
      {kStudyMixture, kDesignUserDefined, 0, "User-Defined", 2, 24, 4, 1, 0.3},
  };
  for (const Case& c : cases) {
    CandidateBuild b(c.study, c.design, c.splitPlot, 2);
    ASSERT_NE(b.builder, nullptr) << c.study << " " << c.design << " " << c.splitPlot;
    const OoSetupCandidateBased& f = *b.builder;
    EXPECT_EQ(f.GetStudyType(), c.study);
    EXPECT_EQ(f.GetDesignType(), c.design);
    EXPECT_EQ(f.GetSplitPlotKind(), c.splitPlot);
    EXPECT_EQ(f.GetDisplayName(), c.displayName);
    EXPECT_EQ(f.GetMinFactorCount(), c.low);
    EXPECT_EQ(f.GetMaxFactorCount(), c.high);
    EXPECT_EQ(f.GetSettings().optimalityCriterion, c.criterion) << c.study;
    EXPECT_EQ(f.GetSettings().pointExchangeRuns, c.pointExchange) << c.study;
    EXPECT_EQ(f.GetSettings().coordinateExchangeRuns, 1);
    EXPECT_EQ(f.GetSettings().balanceTolerance, c.balance);
    EXPECT_EQ(f.GetSettings().lackOfFitPoints, -1);
    EXPECT_EQ(f.AllFactorsCategoric(), c.study == kStudyFactorial);
    EXPECT_EQ(f.AcceptsCategoricFactors(), c.study != kStudyMixture);
    EXPECT_EQ(f.KeepsBuiltDesign(), c.study == kStudyFactorial);
    EXPECT_FALSE(f.CrossesCategoricFactors());
  }
}

// Page 0: 5 lack-of-fit points and replicates, no centre points; the
// split-plot form 0 and 0; the factorial study leaves replicates unset.
TEST(OoSetupCandidateBased, PageZeroNormalizesThePointCounts) {
  struct Case {
    int study, splitPlot;
    int lackOfFit, replicates, centers;
  };
  const Case cases[] = {
      {kStudyResponseSurface, 0, 5, 5, 0},
      {kStudyResponseSurface, 1, 0, 0, 0},
      {kStudyFactorial, 0, 5, -1, 0},
      {kStudyMixture, 0, 5, 5, 0},
  };
  for (const Case& c : cases) {
    CandidateBuild b(c.study, kDesignOptimal, c.splitPlot, 2);
    ASSERT_NE(b.builder, nullptr);
    b.builder->OnPageChange(0, *b.context);
    const OoCandidateCounts& s = b.builder->GetSettings();
    EXPECT_EQ(s.lackOfFitPoints, c.lackOfFit) << c.study << c.splitPlot;
    EXPECT_EQ(s.replicates, c.replicates) << c.study << c.splitPlot;
    EXPECT_EQ(s.centerPoints, c.centers) << c.study << c.splitPlot;
  }
  // Counts within 0 to 1000 stay.
  CandidateBuild b(kStudyResponseSurface, kDesignOptimal, 0, 2);
  b.builder->GetSettings().lackOfFitPoints = 7;
  b.builder->GetSettings().replicates = 1001;
  b.builder->OnPageChange(0, *b.context);
  EXPECT_EQ(b.builder->GetSettings().lackOfFitPoints, 7);
  EXPECT_EQ(b.builder->GetSettings().replicates, 5);
}

// The pages of the factorial optimal builder with one block and with two.
TEST(OoSetupCandidateBased, PageKindsFollowTheBlocks) {
  CandidateBuild b(kStudyFactorial, kDesignOptimal, 0, 2);
  const auto kinds = [&b] {
    std::vector<int> out;
    for (int page = 0; page < 6; ++page) out.push_back(b.builder->GetPageIds(page).first);
    return out;
  };
  EXPECT_EQ(kinds(), (std::vector<int>{3, 14, 16, 17, 19, 19}));
  auto* data = new AlgCandidateData({}, &b.builder->GetSettings(), kStudyFactorial, &b.design, false);
  data->blockCount = 2;
  b.context->CtxSetCandidateData(data);
  b.builder->OnPageChange(2, *b.context);
  EXPECT_EQ(b.builder->GetBlockCount(), 2);
  EXPECT_EQ(kinds(), (std::vector<int>{3, 14, 15, 16, 17, 19}));

  CandidateBuild r(kStudyResponseSurface, kDesignOptimal, 0, 2);
  EXPECT_EQ(r.builder->GetPageIds(0), (DesignBuilderInterface::PageIds{4, OoSetupCandidateBased::kNumericEntryDialog}));
  EXPECT_EQ(r.builder->GetPageIds(3).first, 19);
  CandidateBuild m(kStudyMixture, kDesignUserDefined, 0, 3);
  EXPECT_EQ(m.builder->GetPageIds(0), (DesignBuilderInterface::PageIds{6, OoSetupCandidateBased::kMixtureEntryDialog}));
}

// Stored settings: 10 centre points over 3 centre groups load as 9; a
// user-defined design loads only the candidate kinds; the saved kinds are the
// codes each followed by a comma.
TEST(OoSetupCandidateBased, StoredSettings) {
  OoDesignDictionary stored;
  stored.SetDesignKind(kStudyResponseSurface, kDesignOptimal, 1);  // centre groups are split-plot keys
  stored.SetValue(DictKey::kCenterPointCount, OoValue(10), -1);
  stored.SetValue(DictKey::kNumCenterGroups, OoValue(3), -1);
  stored.SetValue(DictKey::kOptLOFCount, OoValue(2), -1);
  stored.SetValue(DictKey::kProcessModelOrder, OoValue(3), -1);
  stored.SetValue(DictKey::kUseCandidateType, OoValue(std::string("0,3,7,")), 1);

  CandidateBuild optimal(kStudyResponseSurface, kDesignOptimal, 1, 2);
  optimal.builder->LoadSettings(stored);
  EXPECT_EQ(optimal.builder->GetSettings().centerPoints, 9);
  EXPECT_EQ(optimal.builder->GetSettings().lackOfFitPoints, 2);
  EXPECT_EQ(optimal.builder->GetSettings().processOrder, 3);

  CandidateBuild userDefined(kStudyResponseSurface, kDesignUserDefined, 0, 2);
  userDefined.builder->LoadSettings(stored);
  const OoCandidateCounts& s = userDefined.builder->GetSettings();
  EXPECT_EQ(s.lackOfFitPoints, -1);
  EXPECT_EQ(s.centerPoints, -1);
  EXPECT_EQ(s.kindsPerType[1], (std::vector<int>{0, 3, 7}));

  OoDesignDictionary saved;
  saved.SetDesignKind(kStudyResponseSurface, kDesignUserDefined, 0);
  userDefined.builder->SaveSettings(saved);
  EXPECT_EQ(Text(saved, DictKey::kUseCandidateType, 1), "0,3,7,");
  EXPECT_EQ(Text(saved, DictKey::kOptLOFCount), "<absent>");
  EXPECT_EQ(Text(saved, DictKey::kProcessModelOrder), "3");
}

// Page 0 of the optimal factorial and response-surface builders needs a
// numeric or categoric factor.
TEST(OoSetupCandidateBased, FirstPageNeedsAProcessOrCategoricFactor) {
  MessageBoxRecorder boxes;
  for (int study : {kStudyFactorial, kStudyResponseSurface}) {
    boxes.Clear();
    CandidateBuild none(study, kDesignOptimal, 0, 0);
    EXPECT_FALSE(none.builder->HasNextPage(0));
    ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgNoProcessOrCategoricFactor});
    EXPECT_NE(boxes.Texts()[0].find("to build a Optimal design."), std::string::npos) << boxes.Texts()[0];
    CandidateBuild two(study, kDesignOptimal, 0, 2);
    EXPECT_TRUE(two.builder->HasNextPage(0));
  }
}

// Two numeric factors under the default quadratic model: the optimal
// response-surface builder makes the candidate data and the driver builds an
// optimal design from it. With neither search chosen the search fails:
// message 164 with "Optimal", the build counts as failed and the builder lets
// the data go; chosen again, the next build works.
TEST(OoSetupCandidateBased, OptimalBuildAndItsFailure) {
  MessageBoxRecorder boxes;
  CandidateBuild b(kStudyResponseSurface, kDesignOptimal, 0, 2);
  ASSERT_NE(b.builder, nullptr);
  b.builder->OnPageChange(0, *b.context);
  b.builder->UpdateDerived();
  AlgCandidateData* data = b.context->CtxGetCandidateData();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(b.context->CtxGetModel().GetTermCount(), 6);  // full quadratic in A and B
  OoCandidateCounts& s = b.builder->GetSettings();
  EXPECT_EQ(data->GetCounts(), &s);
  s.lackOfFitPoints = 0;
  s.replicates = 0;
  s.requiredModelPoints = 6;
  s.modelPoints = 2;

  s.coordinateExchangeRuns = 0;
  s.pointExchangeRuns = 0;
  EXPECT_FALSE(BuildDesign(*b.context));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCandidatePointsFailed});
  EXPECT_EQ(boxes.Texts()[0].rfind("Can't create candidate based points for Optimal design.", 0), 0u);
  EXPECT_EQ(b.builder->GetCandidateData(), nullptr);
  EXPECT_EQ(b.design.GetRunCount(), 0);

  boxes.Clear();
  s.pointExchangeRuns = 1;
  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(b.design.GetRunCount(), 8);
  EXPECT_EQ(b.design.designType, kDesignOptimal);
  EXPECT_EQ(b.builder->GetCandidateData(), data);
}

// A model without terms: the builder refuses the data and no build starts.
TEST(OoSetupCandidateBased, AModelWithoutTermsStartsNoBuild) {
  CandidateBuild b(kStudyResponseSurface, kDesignOptimal, 0, 2);
  OoUserModel empty;
  AlgCandidateData data({}, &b.builder->GetSettings(), kStudyResponseSurface, &b.design, false);
  EXPECT_FALSE(b.builder->SetCandidateData(nullptr));
  data.SetModel(&empty);
  EXPECT_FALSE(b.builder->SetCandidateData(&data));
}

// Evaluation setup: alias candidates, column names, power inputs and the
// model-matrix kind.
#include "analysis/evaluation/OoEvaluationData.h"

#include "analysis/evaluation/OoBuildAliasLists.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/OoRandomTerm.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

namespace {

// 2^(3-1) with C = AB, factorial traits over the full design model.
void MakeHalfFraction(OoDesign& design, const OoUserModel& model) {
  // Each row satisfies C = A*B, for example (-1)(-1) = 1 in the first run, so ABC is constant at 1
  // and four runs carry just four distinct columns for the eight terms below.
  testsupport::DesignBuilder(design)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1, 1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, 1}})
      .Build();
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  // The design model lists every term up to ABC, aliased ones included, while the narrower model
  // passed in is the one to be fitted. Alias candidates can come only from terms that are listed
  // here.
  traits->SetDesignModel(OoUserModel("Intercept A B C AB AC BC ABC"));
  design.SetAnalysisTraits(traits);
  design.SetUserModel(model);
}

}  // namespace

TEST(OoEvaluationDataTest, SetupWithoutFactors) {
  OoDesign design;
  // The traits come from a temporary factorial design, since the default-constructed one under
  // test has no factors. The shared pointer keeps them alive after that temporary is gone.
  std::shared_ptr<OoAnalysisTraits> traits = OoDesign(kStudyFactorial, 2).MakeAnalysisTraits(kModelKindFactorial, -1);
  const OoEvaluationData setup(&design, *traits);
  EXPECT_EQ(setup.pseudoCoding, 0);
  EXPECT_EQ(setup.responseIndex, -1);
  EXPECT_EQ(setup.mixtureUnits, 0);
  EXPECT_FALSE(setup.HasResults());
  EXPECT_TRUE(setup.aliasCandidates->IsEmpty());
  EXPECT_TRUE(setup.GetColumnNames(true).empty());
}

TEST(OoEvaluationDataTest, MainEffectsModelTakesTermsAboveSecondOrderAsAliasCandidates) {
  OoDesign design;
  MakeHalfFraction(design, OoUserModel("Intercept A B C"));
  const OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  EXPECT_EQ(*setup.model, OoUserModel("Intercept A B C"));
  // AB, AC and BC are in the design model but not in the fitted one, yet they are left out too;
  // only the third-order term remains.
  EXPECT_EQ(*setup.aliasCandidates, OoUserModel("ABC"));
  EXPECT_EQ(setup.GetMatrixFlags(), 3);
}

TEST(OoEvaluationDataTest, ColumnNamesSkipAliasedColumns) {
  // In the half fraction AB is the column of C: fitted after C it is aliased.
  OoDesign design;
  MakeHalfFraction(design, OoUserModel("Intercept A B C AB"));
  const OoBuildAliasLists lists(&design, {}, {}, {0b011}, {}, 0, 2, 1, "");
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  // Column names depend on the fitted model data, which knows which columns were aliased, so it is
  // handed over before the names are requested.
  setup.modelData = lists.modelData;
  EXPECT_EQ(setup.GetColumnNames(false), (OoStringArray{"Intercept", "A", "B", "C"}));
  EXPECT_EQ(setup.GetColumnNames(true), (OoStringArray{"Intercept", "A", "B", "C", "AB"}));
}

TEST(OoEvaluationDataTest, PowerSpecBeforeAnyEvaluationChangesOnlyTheSetup) {
  OoDesign design;
  MakeHalfFraction(design, OoUserModel("Intercept A B C"));
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  OoResponsePowerSpec spec;
  spec.SetResponseType(kResponseProportion);
  // No results exist yet, so the spec has to be kept by the setup itself, and storing it must not
  // create results.
  setup.SetPowerSpec(spec);
  EXPECT_FALSE(setup.HasResults());
  EXPECT_EQ(setup.GetPowerSpec().GetResponseType(), kResponseProportion);
  setup.ResetModel();
  EXPECT_EQ(*setup.model, OoUserModel("Intercept A B C"));
}

TEST(OoEvaluationDataTest, PowerSpecAfterAnEvaluationReachesTheResults) {
  OoDesign design;
  MakeHalfFraction(design, OoUserModel("Intercept A B C"));
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  // An empty results object is enough to put the setup in its evaluated state; nothing is
  // computed.
  setup.results = std::make_shared<OoEvaluationResults>();
  OoResponsePowerSpec spec;
  spec.SetResponseType(kResponseProportion);
  setup.SetPowerSpec(spec);
  // Read from the results rather than the setup, to show that the spec was passed on.
  EXPECT_EQ(setup.results->GetPowerSpec().GetResponseType(), kResponseProportion);
  setup.ClearResults();
  EXPECT_FALSE(setup.HasResults());
}

TEST(OoEvaluationDataTest, EvaluationVMatrixUsesTheViewsVarianceRatios) {
  // Four runs in two groups {0, 1} and {2, 3}: V = ratio Z Z' + I.
  OoDesign design;
  MakeHalfFraction(design, OoUserModel("Intercept A B C"));
  OoEvaluationData setup(&design, *design.GetAnalysisTraits());
  auto mixed = std::make_shared<OoREMLData>();
  auto group = std::make_shared<OoRandomTerm>(0, 2, 1, "Group");
  // Rows are runs and columns are groups, so Z Z' has a 1 wherever two runs share a group, which
  // is sameGroup below.
  group->BuildStructure(arma::Mat<std::int16_t>{{1, 0}, {1, 0}, {0, 1}, {0, 1}});
  mixed->randomTerms = {group, std::make_shared<OoRandomTerm>(4, 1, 0, "Residual")};
  setup.modelData = mixed;
  setup.results = std::make_shared<OoEvaluationResults>();
  setup.results->varianceRatio = 2.0;
  const arma::mat sameGroup{{1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}};
  const arma::mat I = arma::eye(4, 4);
  // With ratio 2, V has 3 on the diagonal, 2 between runs of one group and 0 across groups.
  EXPECT_LT(arma::abs(setup.BuildEvaluationVMatrix().ToDense() - (2.0 * sameGroup + I)).max(), 1e-15);
  EXPECT_EQ(mixed->randomTerms[1]->varianceComponent, 1.0);
  // A proportion response: the groups' share of the runs, 2 / 4.
  OoResponsePowerSpec proportion;
  proportion.SetResponseType(kResponseProportion);
  setup.SetPowerSpec(proportion);
  // The ratio of 2.0 stored above no longer applies: the diagonal becomes 1.5 and the within-group
  // entries 0.5.
  EXPECT_LT(arma::abs(setup.BuildEvaluationVMatrix().ToDense() - (0.5 * sameGroup + I)).max(), 1e-15);
  // Without mixed-model data there is no V.
  setup.modelData = std::make_shared<OoXRegressData>();
  // The result is an empty matrix, not an identity, so callers can tell the two cases apart by its
  // size.
  EXPECT_EQ(setup.BuildEvaluationVMatrix().ToDense().n_elem, 0u);
}

#include "model/terms/ModelParts.h"

#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"

#include "model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using model_test::Kinds;
using model_test::Names;

OoMixtureGroup Group(std::initializer_list<int> components, bool flagged, int slack = -1) {
  OoMixtureGroup g;
  g.components.assign(components.begin(), components.end());
  g.coefficients.assign(components.size(), 1.0);
  g.totalIsFactor = flagged;
  g.majorComponent = slack;
  g.total = 1.0;
  return g;
}

// A product term of a model text "AB(A-B)" and a factor letter, e.g. AB(A-B)·D.
OoModelTerm Times(const char* term, const char* by) {
  OoModelTerm t(term);
  t.Multiply(OoModelTerm(by));
  return t;
}

class ModelPartsTest : public ::testing::Test {
 protected:
  void SetUp() override { GetModelCache().Clear(); }
  void TearDown() override { GetModelCache().Clear(); }
};

TEST_F(ModelPartsTest, MixtureAndProcessPartsOfSingleTerms) {
  // A, B, C components; D, E process factors.
  const OoFactorKinds kinds = Kinds({2, 2, 2, 1, 1});
  struct Case {
    OoModelTerm term;
    int part, slack;
    const char* want;
  } cases[] = {
      {Times("AB(A-B)", "D"), 0, -1, "AB(A-B)"},  // two monomials of degree 3: kept whole
      {Times("AB(A-B)", "D"), 1, -1, "D"},
      {Times("AB", "D"), 1, -1, "D"},
      {Times("AB", "D"), 0, -1, "AB"},
      {OoModelTerm("Intercept"), 1, -1, "Intercept"},
      {OoModelTerm("Intercept"), 0, -1, "Intercept"},
      {OoModelTerm("D"), 0, -1, ""},  // masks to the intercept: dropped without slack
      {OoModelTerm("D"), 0, 2, "Intercept"},
      {OoModelTerm("AB"), 1, -1, "Intercept"},
      {OoModelTerm("AB(A-B)^2"), 0, -1, "AB(A-B)^2"},  // three monomials of degree 4: kept whole
      {OoModelTerm("AB(A-B)^3"), 0, 2, "A^3B^2"},      // four monomials: the first one
      {OoModelTerm("AB(A-B)^3"), 0, -1, ""},           // ... of degree 5: dropped without slack
      {OoModelTerm("A(A-B)"), 0, 2, "AB"},             // two monomials of degree 2: the first one (AB before A^2)
      {OoModelTerm("A(A-B)"), 0, -1, ""},
      {OoModelTerm("A(A-B)"), 1, -1, "Intercept"},
      {Times("AB(A-B)", "DE"), 1, -1, "DE"},
  };
  for (const Case& c : cases) {
    OoUserModel model;
    model.terms.push_back(c.term);
    EXPECT_EQ(Names(ExtractModelPart(kinds, c.part, model, c.slack)), c.want)
        << TermKindName(c.term) << " part " << c.part << " slack " << c.slack;
  }
}

TEST_F(ModelPartsTest, PartsOfACombinedModel) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 1, 1});
  const OoUserModel full = BuildUniformOrderModel(kinds, 2, -1, false);
  EXPECT_EQ(ExtractModelPart(kinds, 0, full, -1), GenerateOrderModel(kinds, 2, 2));
  EXPECT_EQ(ExtractModelPart(kinds, 1, full, -1), GenerateOrderModel(kinds, 1, 2));
  // A held component is left out of the mixture part.
  const OoFactorKinds held = Kinds({2, 2, 2, 1, 1}, {2});
  EXPECT_EQ(Names(ExtractModelPart(held, 0, full, -1)), "A B AB");
}

TEST_F(ModelPartsTest, FlaggedSquaresMarkTheMixturePart) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 2, 1});
  const OoUserModel pqm = BuildStandardModel(2, 2, 4, -1, false, true);
  const OoUserModel crossed = BuildCombinedModel(pqm, OoUserModel("Intercept E"), 6);
  ASSERT_FALSE(crossed.squaresAdded);
  const OoUserModel part = ExtractModelPart(kinds, 0, crossed, -1);
  EXPECT_TRUE(part.squaresAdded);
  EXPECT_EQ(part, pqm);
}

TEST_F(ModelPartsTest, GroupsModelParts) {
  // Group 1: A, B, C (free); group 2: D, E with slack E (flagged); F process.
  const OoFactorKinds kinds = Kinds({2, 2, 2, 2, 2, 1});
  const std::vector<OoMixtureGroup> groups = {Group({0, 1, 2}, false), Group({3, 4}, true, 4)};
  OoUserModel model("A B C AE AB AF BF ABF F", false);
  model.terms.push_back(Times("AB(A-B)", "F"));
  EXPECT_EQ(Names(ExtractGroupsModelPart(kinds, 0, model, groups)), "A B C AB AB(A-B)");
  EXPECT_EQ(Names(ExtractGroupsModelPart(kinds, 1, model, groups)), "Intercept F");
  // A free group with a slack component keeps what masks to the intercept.
  const std::vector<OoMixtureGroup> slack = {Group({0, 1, 2}, false, 2)};
  EXPECT_EQ(Names(ExtractGroupsModelPart(kinds, 0, OoUserModel("F AF"), slack)), "Intercept A");
  EXPECT_FALSE(ExtractGroupsModelPart(kinds, 0, BuildStandardModel(2, 2, 4, -1, false, true), slack).squaresAdded);
}

TEST_F(ModelPartsTest, GroupModelPart) {
  // Group 0: A, B (kind 2); group 1: C, D (kind 3); E process.
  const OoFactorKinds kinds = Kinds({2, 2, 3, 3, 1});
  const OoMixtureGroup first = Group({0, 1}, false);
  const OoMixtureGroup second = Group({2, 3}, false);
  OoUserModel model("A B C D AC BD ABE", false);
  model.terms.push_back(Times("AB(A-B)", "C"));
  EXPECT_EQ(Names(ExtractGroupModelPart(kinds, false, model, first, 0)), "A B AB AB(A-B)");
  EXPECT_EQ(Names(ExtractGroupModelPart(kinds, false, model, second, 1)), "C D");
  // The index selects the kind: the first group's components are not of kind 3.
  EXPECT_EQ(Names(ExtractGroupModelPart(kinds, false, model, first, 1)), "Intercept");
  EXPECT_EQ(Names(ExtractGroupModelPart(kinds, false, OoUserModel("E"), first, 0)), "Intercept");
  EXPECT_TRUE(ExtractGroupModelPart(kinds, true, model, first, 0).IsEmpty());
}

TEST_F(ModelPartsTest, DefaultModels) {
  auto same = [](int n, int kind) {
    OoFactorKinds k;
    for (int i = 0; i < n; ++i) k.AddKind(kind, false);
    return k;
  };
  EXPECT_EQ(BuildDefaultModel(same(5, 2), -1), BuildStandardModel(2, 4, 5));
  EXPECT_EQ(BuildDefaultModel(same(12, 2), -1), BuildStandardModel(2, 3, 12));
  EXPECT_EQ(BuildDefaultModel(same(20, 2), -1), BuildStandardModel(2, 2, 20));
  const OoUserModel cubic = BuildDefaultModel(same(3, 1), -1);
  EXPECT_EQ(cubic.GetTermCount(), 20);
  EXPECT_EQ(cubic, BuildStandardModel(1, 3, 3));
  EXPECT_EQ(BuildDefaultModel(same(3, 0), -1), BuildStandardModel(0, 3, 3));
  // Slack: a polynomial in the other components.
  EXPECT_EQ(Names(BuildDefaultModel(Kinds({2, 2, 2}), 2)), Names(BuildStandardModel(2, 4, 3, 2)));
  // Mixture with process factors: cubic x cubic, held factors left out.
  const OoFactorKinds kinds = Kinds({2, 2, 2, 1, 1, 0}, {4});
  const OoUserModel m = BuildDefaultModel(kinds, -1);
  const OoUserModel process =
      BuildCombinedModelByOrder(GenerateOrderModel(kinds, 1, 3), GenerateOrderModel(kinds, 0, 3), 3);
  EXPECT_EQ(m, BuildCombinedModel(BuildStandardModel(2, 3, 3), process, 6));
  EXPECT_FALSE(m.UsesFactor(4));
}

TEST_F(ModelPartsTest, DefaultModelLowersTheOrderOfHugeParts) {
  // 317 components and 315 numeric factors: linear x linear = 317 x 316 products
  // reach 100001, so the order drops to the mean before crossing; the Scheffe
  // mixture has no mean term and the process mean is left.
  OoFactorKinds kinds;
  for (int i = 0; i < 317; ++i) kinds.AddKind(2, false);
  for (int i = 0; i < 315; ++i) kinds.AddKind(1, false);
  EXPECT_EQ(Names(BuildDefaultModel(kinds, -1)), "Intercept");
  // With a slack component the mixture keeps its mean term too.
  EXPECT_EQ(Names(BuildDefaultModel(kinds, 0)), "Intercept");
}

TEST_F(ModelPartsTest, AppendOrderedModelRemovesHeldFactorsFromTheCopy) {
  const OoUserModel model("Intercept A B AB");
  std::vector<OoOrderedModel> sequence;
  AppendOrderedModel(sequence, model, 2, Kinds({1, 1}, {1}));
  ASSERT_EQ(sequence.size(), 1u);
  EXPECT_EQ(sequence[0].order, 2);
  EXPECT_EQ(Names(sequence[0].model), "Intercept A");
  EXPECT_EQ(Names(model), "Intercept A B AB");
  AppendOrderedModel(sequence, model, -2, OoFactorKinds());
  EXPECT_EQ(sequence[1].model, model);
}

}  // namespace

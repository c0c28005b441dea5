#include "factors/factor/OoFactorInfo.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"

#include "model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using model_test::Names;

// The sub-monomials visited, as "exponent exponent ..." over n factors.
std::vector<std::string> SubMonomials(const OoModelTerm& term, int n) {
  std::vector<std::string> out;
  term.ForEachSubMonomial(n, [&](const OoTerm& s) {
    EXPECT_EQ(s.GetCoefficient(), 1.0);
    EXPECT_FALSE(s.GetFlag());
    std::string text;
    for (int j = 0; j < n; ++j) text += std::to_string(s.GetExponent(j));
    out.push_back(text);
  });
  return out;
}

TEST(ModelHierarchyTest, SubMonomialsCountFromTheSuccessorOfZero) {
  using V = std::vector<std::string>;
  // A^2B: factor 0 fastest, the all-zero vector left out, the monomial last.
  EXPECT_EQ(SubMonomials(OoModelTerm(OoTerm::FromExponents({2, 1})), 2), (V{"10", "20", "01", "11", "21"}));
  // The constant monomial is offered exactly once.
  EXPECT_EQ(SubMonomials(OoModelTerm::OfKind(kTermIntercept), 2), (V{"00"}));
  // A negative exponent never moves: A^-1 B offers B only.
  EXPECT_EQ(SubMonomials(OoModelTerm(OoTerm::FromExponents({-1, 1})), 2), (V{"01"}));
  // Factors past the count are not counted.
  EXPECT_EQ(SubMonomials(OoModelTerm(OoTerm::FromExponents({1, 0, 1})), 2), (V{"10"}));
  // Each monomial in the term's order: AB(A-B) holds A^2B then AB^2.
  EXPECT_EQ(SubMonomials(OoModelTerm("AB(A-B)"), 2), (V{"10", "20", "01", "11", "21", "10", "01", "11", "02", "12"}));
  // A term without monomials offers nothing.
  EXPECT_TRUE(SubMonomials(OoModelTerm::OfKind(kTermBlock), 2).empty());
}

struct HierarchyCase {
  const char* name;
  const char* model;
  std::vector<int> kinds;
  bool slack;
  bool factorial;
  int groups;
  bool hierarchical;
  const char* missing;
};

void PrintTo(const HierarchyCase& c, std::ostream* os) { *os << c.name; }

class ModelHierarchyCases : public ::testing::TestWithParam<HierarchyCase> {};

TEST_P(ModelHierarchyCases, CollectsTheMissingParents) {
  const HierarchyCase& c = GetParam();
  const OoUserModel model(c.model);
  const OoUserModel before = model;
  OoUserModel output;
  EXPECT_EQ(model.EnforceHierarchy(output, c.kinds, c.slack, c.factorial, c.groups), c.hierarchical);
  EXPECT_EQ(Names(output), c.missing);
  EXPECT_EQ(model, before);
  EXPECT_EQ(Names(model), Names(before));
}

const std::vector<int> kProcess2{1, 1};
const std::vector<int> kMixture3{2, 2, 2};

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelHierarchyCases,
    ::testing::Values(
        HierarchyCase{"ProcessQuadratic", "Intercept A B AB A^2", kProcess2, false, false, 0, true, ""},
        HierarchyCase{"ProcessMissingMainEffect", "Intercept A AB", kProcess2, false, false, 0, false, "B"},
        HierarchyCase{"InterceptNeverDemanded", "A B AB", kProcess2, false, false, 0, true, ""},
        HierarchyCase{"ProcessMissingSquare", "Intercept A A^3", {1}, false, false, 0, false, "A^2"},
        HierarchyCase{"ProcessManyMissingSortedOnce", "C ABC", {1, 1, 1}, false, false, 0, false, "A B AB AC BC"},
        // The factorial and slack flags do not relax a process model.
        HierarchyCase{"FactorialProcess", "Intercept A AB", kProcess2, false, true, 0, false, "B"},
        HierarchyCase{"MixtureQuadratic", "A B C AB", kMixture3, false, false, 0, true, ""},
        HierarchyCase{"MixtureComponentSquareNotRequired", "A B C AB A^2B", kMixture3, false, false, 0, true, ""},
        HierarchyCase{"SlackRequiresComponentSquare", "A B C AB A^2B", kMixture3, true, false, 0, false, "A^2"},
        HierarchyCase{"MixtureMissingBlend", "A B C A^2B", kMixture3, false, false, 0, false, "AB"},
        HierarchyCase{"MixtureCubicDifference", "A B C AB AB(A-B)", kMixture3, false, false, 0, true, ""},
        HierarchyCase{"CombinedCrossedLinear", "A B C AD BD CD", {2, 2, 2, 1}, false, false, 0, true, ""},
        HierarchyCase{"CombinedMissingComponentOfCrossing", "A AC BC", {2, 2, 1}, false, false, 0, false, "B"},
        HierarchyCase{"CombinedProcessSquare", "A B AC BC AC^2 BC^2", {2, 2, 1}, false, false, 0, true, ""},
        HierarchyCase{"CombinedMissingProcessSquare", "A B AC AC^3", {2, 2, 1}, false, false, 0, false, "AC^2"},
        // With a slack model the pure process parents are demanded too.
        HierarchyCase{"CombinedSlackDemandsProcess", "A B AC", {2, 2, 1}, true, false, 0, false, "C"},
        HierarchyCase{
            "CombinedCubicPairParent", "A B AB AD BD ABD ABD(A-B)", {2, 2, 1, 1}, false, false, 0, false, "AB(A-B)"},
        HierarchyCase{
            "CombinedCubicPairPresent", "A B AB AB(A-B) AC BC ABC ABC(A-B)", {2, 2, 1}, false, false, 0, true, ""},
        HierarchyCase{"TwoGroupsBlend", "A B C ABC", {2, 2, 3}, false, false, 2, true, ""},
        HierarchyCase{"TwoGroupsBlendAboveCount", "A B C D ABCD", {2, 2, 2, 3}, false, false, 2, false, "ABD ACD BCD"},
        // A factor outside the list counts as absent; the constant is still not demanded.
        HierarchyCase{"FactorOutsideTheList", "A B D ABD", {2, 2, 3}, false, false, 2, true, ""},
        HierarchyCase{"EmptyModel", "", kProcess2, false, false, 0, true, ""}),
    [](const ::testing::TestParamInfo<HierarchyCase>& info) { return std::string(info.param.name); });

TEST(ModelHierarchyTest, OutputOnlyGrowsSortedWithUnitCoefficients) {
  const OoUserModel model("Intercept A AB");
  OoUserModel output("AB B");
  output.GetTerm(0).SetCoefficient(3.5);
  EXPECT_FALSE(model.EnforceHierarchy(output, kProcess2, false, false, 0));
  // B is already there: not appended again. The list ends sorted with coefficient 1.
  EXPECT_EQ(Names(output), "B AB");
  for (const OoModelTerm& t : output.terms) EXPECT_EQ(t.GetCoefficient(), 1.0);

  // An empty model answers true, leaving the output's terms but sorting them.
  OoUserModel other("AB B");
  other.GetTerm(1).SetCoefficient(-2.0);
  EXPECT_TRUE(OoUserModel().EnforceHierarchy(other, kProcess2, false, false, 0));
  EXPECT_EQ(Names(other), "B AB");
  EXPECT_EQ(other.GetTerm(0).GetCoefficient(), 1.0);
}

TEST(ModelHierarchyTest, CubicPairParentHasTheStandardShape) {
  // A fitted coefficient on the crossed term does not scale its parent.
  OoUserModel model("A B AB AD BD ABD ABD(A-B)");
  model.GetTerm(6).SetCoefficient(2.5);
  OoUserModel output;
  EXPECT_FALSE(model.EnforceHierarchy(output, std::vector<int>{2, 2, 1, 1}, false, false, 0));
  ASSERT_EQ(output.GetTermCount(), 1);
  const OoModelTerm& parent = output.GetTerm(0);
  EXPECT_EQ(parent, OoModelTerm("AB(A-B)"));
  EXPECT_EQ(parent.GetCoefficient(), 1.0);
  EXPECT_EQ(parent.GetMonomialCoefficient(0, true), 1.0);   // A^2B
  EXPECT_EQ(parent.GetMonomialCoefficient(1, true), -1.0);  // AB^2
  EXPECT_EQ(output.GetTermText(0), "AB(A-B)");
}

TEST(ModelHierarchyTest, KindsComeFromTheFactorList) {
  auto factor = [](int kind) {
    auto f = std::make_shared<OoFactorInfo>();
    f->kind = kind;
    return f;
  };
  const std::vector<std::shared_ptr<OoFactorInfo>> shared{factor(2), factor(2), factor(2), factor(1)};
  std::vector<OoFactorInfo> values;
  for (const auto& f : shared) values.push_back(*f);

  const OoUserModel model("A B C AD BD CD");
  OoUserModel out1;
  OoUserModel out2;
  EXPECT_TRUE(model.EnforceHierarchy(out1, shared, false, false, 0));
  EXPECT_TRUE(model.EnforceHierarchy(out2, values, false, false, 0));
  EXPECT_TRUE(out1.IsEmpty());
  EXPECT_TRUE(out2.IsEmpty());

  // Read as four process factors the same model lacks D.
  shared[0]->kind = 1;
  shared[1]->kind = 1;
  shared[2]->kind = 1;
  EXPECT_FALSE(model.EnforceHierarchy(out1, shared, false, false, 0));
  EXPECT_EQ(Names(out1), "D");
}

}  // namespace

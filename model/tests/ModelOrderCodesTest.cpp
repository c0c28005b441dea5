/*
 * Pins the order codes and wording that OoUserModel gives for lists of terms in response surface,
 * mixture, factorial, crossed and grouped factor spaces. Factors builds a factor list, Traits
 * turns it into analysis traits, and CheckCases parses term texts and compares both the code and
 * the description against those traits; the crossed and grouped tests build their models with the
 * library's own builders. The last test checks the term counts that the traits expect for the
 * standard orders. User-added terms and model caches are shared between tests, so the fixture
 * clears them on both sides of each test.
 */
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/terms/CombinedModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// components mixture components first (kind 2, or 3 from index secondFrom on),
// then numeric factors.
OoFactorInfoList Factors(int components, int numeric, int secondFrom = 1000) {
  OoFactorInfoList list;
  for (int i = 0; i < components; ++i) {
    auto f = std::make_shared<OoFactorInfo>();
    // The default secondFrom of 1000 lies above the component counts used here, so all components
    // get kind 2. Factors(6, 0, 3) gives the kinds 2, 2, 2, 3, 3, 3.
    f->SetRange(0.0, 1.0, i >= secondFrom ? 3 : 2);
    list.push_back(f);
  }
  for (int i = 0; i < numeric; ++i) list.push_back(std::make_shared<OoFactorInfo>());
  return list;
}

// A caller may write *Traits(...) straight into a call: the temporary pointer lives until the end
// of that full expression, so the reference stays good while CheckCases runs.
std::unique_ptr<OoAnalysisTraits> Traits(int components, int numeric, int kind = kModelKindScheffe, int slack = -1) {
  return MakeAnalysisTraits(Factors(components, numeric), nullptr, kind, slack, false);
}

class ModelOrderCodes : public ::testing::Test {
 protected:
  // Clearing first keeps leftovers of other suites out; clearing again afterwards keeps terms
  // registered here from changing the descriptions in later tests.
  void SetUp() override { ClearModelCaches(true, true); }
  void TearDown() override { ClearModelCaches(true, true); }
};

struct CodeCase {
  const char* model;
  int code;
  const char* description;
};

// Uses EXPECT, so a failing row does not hide the rows after it, and prints the term text to tell
// which row failed.
void CheckCases(const OoAnalysisTraits& traits, const std::vector<CodeCase>& cases) {
  for (const CodeCase& c : cases) {
    const OoUserModel model(c.model);
    EXPECT_EQ(model.GetOrderCode(traits), c.code) << c.model;
    EXPECT_EQ(model.GetDescription(traits), c.description) << c.model;
  }
}

// The sign separates models of equal degree: AB alone gives -2, while a square makes it 2, even
// with AB missing. Missing terms change only the wording, as for "Intercept A", which keeps code
// 1.
TEST_F(ModelOrderCodes, ResponseSurfaceModels) {
  CheckCases(*Traits(0, 2, kModelKindPolynomial), {
                                                      {"", -99, "No model chosen"},
                                                      {"Intercept", 0, "Mean"},
                                                      {"Intercept A B", 1, "Linear"},
                                                      {"Intercept A", 1, "Reduced Linear"},
                                                      {"Intercept A B AB", -2, "2FI"},
                                                      {"Intercept A B AB A^2 B^2", 2, "Quadratic"},
                                                      {"Intercept A B A^2 B^2", 2, "Reduced Quadratic"},
                                                      {"Intercept A B AB A^2 B^2 A^3 B^3 A^2B AB^2", 3, "Cubic"},
                                                  });
  // A degree without a code of its own gives 99, and the description then carries the degree.
  CheckCases(*Traits(0, 1, kModelKindPolynomial), {
                                                      {"Intercept A A^2 A^3 A^4 A^5 A^6 A^7", 99, "Order 7"},
                                                  });
  auto one = Traits(0, 1, kModelKindPolynomial);
  OoUserModel inverse("Intercept A");
  // The exponent -1 is given directly, not as text. One such term is enough for code 99, although
  // the remaining terms are of order 1, which the description still reports.
  inverse.AddTerm(OoModelTerm(OoTerm::FromExponents({-1})));
  EXPECT_EQ(inverse.GetOrderCode(*one), 99);
  EXPECT_EQ(inverse.GetDescription(*one), "(Order 1 + InverseTerms)");
}

// Mixture models have no intercept here. Pure squares alone give -1, squares beside a cross
// product give -2, ABC without difference terms gives -3, and one AB(A-B) lifts the model to 3.
// A^3 fits none of the forms and gives 99, while A^3B counts as quartic.
TEST_F(ModelOrderCodes, MixtureModels) {
  CheckCases(*Traits(3, 0), {
                                {"A B C", 1, "Linear"},
                                {"A B C AB AC BC", 2, "Quadratic"},
                                {"A B C AB AC", 2, "Reduced Quadratic"},
                                {"A B C A^2 B^2 C^2", -1, "Linear+Squared"},
                                {"A B C AB A^2", -2, "Reduced Partial Quadratic"},
                                {"A B C AB AC BC A^2 B^2 C^2", -2, "Partial Quadratic"},
                                {"A B C AB AC BC ABC", -3, "Special Cubic"},
                                {"A B C AB AC BC ABC AB(A-B) AC(A-C) BC(B-C)", 3, "Cubic"},
                                {"A B C AB AC BC ABC AB(A-B) AC(A-C) BC(B-C) A^2B", 3, "Cubic + Extra Terms"},
                                {"A B C AB AC BC ABC AB(A-B)", 3, "Reduced Cubic"},
                                {"A B C A^3", 99, "Order 3"},
                                {"A B C AB AC BC A^2BC AB^2C ABC^2", -4, "Special Quartic"},
                                {"A B C AB AC BC A^3B", 4, "Reduced Quartic"},
                            });
  // Two components: every degree-3 model is the cubic.
  EXPECT_EQ(OoUserModel("A B AB").GetOrderCode(*Traits(2, 0)), 2);
  EXPECT_EQ(OoUserModel("A B AB AB(A-B)").GetOrderCode(*Traits(2, 0)), 3);
}

// The second argument picks the rules, not a subset of terms: 0 reads the model as a mixture, 1 as
// a process model. So A^2 gives -1 or 2, and ABC gives -3 or 3, for the same text.
TEST_F(ModelOrderCodes, ClassifyOrderByPart) {
  auto traits = Traits(3, 1);
  const OoUserModel squares("A B C A^2");
  EXPECT_EQ(squares.ClassifyOrder(*traits, 0), -1);
  EXPECT_EQ(squares.ClassifyOrder(*traits, 1), 2);
  EXPECT_EQ(OoUserModel("A B C AB").ClassifyOrder(*traits, 1), -2);
  EXPECT_EQ(OoUserModel("A B C ABC").ClassifyOrder(*traits, 0), -3);
  EXPECT_EQ(OoUserModel("A B C ABC").ClassifyOrder(*traits, 1), 3);
  EXPECT_EQ(OoUserModel().ClassifyOrder(*traits, 0), -99);

  bool reduced = true;
  bool extra = true;
  OoUserModel inverse("B");
  inverse.AddTerm(OoModelTerm(OoTerm::FromExponents({-1})));
  EXPECT_EQ(inverse.ClassifyOrderDetailed(*traits, 0, reduced, extra), 99);
  EXPECT_TRUE(reduced);
  EXPECT_TRUE(extra);
}

// In a factorial space the two-factor interactions have the positive code 2, where the polynomial
// space gives -2.
TEST_F(ModelOrderCodes, FactorialModels) {
  auto traits = Traits(0, 3, kModelKindFactorial);
  CheckCases(*traits, {
                          {"Intercept A B C", 1, "Main effects"},
                          {"Intercept A B C AB AC BC", 2, "2FI"},
                          {"Intercept A B C AB", 2, "Reduced 2FI"},
                          {"Intercept A B C AB AC BC ABC", 3, "3FI"},
                      });
  // Both flags start opposite to the expected result, so the checks hold only if the call writes
  // them. All seven 2FI terms are present, hence not reduced; A^2 is the extra one.
  bool reduced = true;
  bool extra = false;
  EXPECT_EQ(OoUserModel("Intercept A B C AB AC BC A^2").ClassifyOrderDetailed(*traits, 1, reduced, extra), 2);
  EXPECT_FALSE(reduced);
  EXPECT_TRUE(extra);
}

TEST_F(ModelOrderCodes, CombinedModels) {
  auto traits = Traits(3, 1);
  const OoFactorKinds kinds = traits->GetFactorKinds();
  EXPECT_EQ(BuildMixtureProcessModel(kinds, 2, 1, -1, false, 0).GetDescription(*traits), "Quadratic x Linear");
  EXPECT_EQ(BuildMixtureProcessModel(kinds, 1, 2, -1, false, 0).GetDescription(*traits), "Linear x Quadratic");
  OoUserModel shortOne = BuildMixtureProcessModel(kinds, 2, 1, -1, false, 0);
  // Without its last product the cross is incomplete, and "Reduced " goes in front of the whole
  // name, not of one part.
  shortOne.terms.pop_back();
  EXPECT_EQ(shortOne.GetDescription(*traits), "Reduced Quadratic x Linear");
  // No term holds the process factor, so that part counts as the mean.
  EXPECT_EQ(OoUserModel("A B C").GetDescription(*traits), "Linear x Mean");
}

TEST_F(ModelOrderCodes, UserAddedTermsAreDescribedApart) {
  auto traits = Traits(3, 0);
  UserAddedTerms().insert(OoModelTerm("A^2"));
  // The rest is described on its own; no "Reduced " goes in front of the whole,
  // and a complete rest is not reduced by the user-added terms it lacks.
  EXPECT_EQ(OoUserModel("A B C AB AC BC A^2").GetDescription(*traits), "(Quadratic + User Added Terms)");
  // Without the registered A^2 the rest lacks BC, so "Reduced" appears inside the parentheses.
  EXPECT_EQ(OoUserModel("A B C AB AC A^2").GetDescription(*traits), "(Reduced Quadratic + User Added Terms)");
  EXPECT_EQ(OoUserModel("A^2").GetDescription(*traits), "(No model chosen + User Added Terms)");

  // Process traits: the user-added square counts on top of the 2FI's terms.
  ClearModelCaches(true, true);
  auto rs = Traits(0, 3, kModelKindFactorial);
  // Registered after the clear, so that the term is in the set whatever the clear removed.
  UserAddedTerms().insert(OoModelTerm("A^2"));
  EXPECT_EQ(OoUserModel("Intercept A B C AB AC BC A^2").GetDescription(*rs), "(2FI + User Added Terms)");
}

TEST_F(ModelOrderCodes, ComponentGroups) {
  // Two free groups {A, B, C} (kind 2) and {D, E, F} (kind 3).
  auto traits = MakeAnalysisTraits(Factors(6, 0, 3), nullptr, kModelKindScheffe, -1, false);
  OoMixtureGroup first;
  first.components = {0, 1, 2};
  first.total = 1.0;
  first.modelOrder = 2;
  // The copy takes over the total of 1.0; only the members and the order differ.
  OoMixtureGroup second = first;
  second.components = {3, 4, 5};
  second.modelOrder = 1;
  traits->SetComponentGroups({first, second});
  traits->SetHasFreeGroups(true);

  const OoUserModel model =
      BuildMixtureGroupModel(traits->GetFactorKinds(), traits->GetComponentGroups(), 0, false, false);
  // An ASSERT, because the group checks below mean nothing on a wrongly built model.
  ASSERT_EQ(model.GetTermCount(), 18);  // 6 quadratic x 3 linear
  bool reduced = false;
  EXPECT_EQ(model.GetGroupOrderCode(*traits, 0, reduced), 2);
  EXPECT_FALSE(reduced);
  EXPECT_EQ(model.GetGroupOrderCode(*traits, 1, reduced), 1);
  EXPECT_FALSE(reduced);
  // Group indexes past the end or below zero give 99 and do not throw.
  EXPECT_EQ(model.GetGroupOrderCode(*traits, 2, reduced), 99);
  EXPECT_EQ(model.GetGroupOrderCode(*traits, -1, reduced), 99);

  // Starts with other text to show that the description replaces it and is not appended.
  std::string text = "old";
  GroupsOrderDescription(model, text, *traits, reduced);
  EXPECT_EQ(text, "Quadratic x Linear");
  EXPECT_EQ(model.GetDescription(*traits), "Quadratic x Linear");

  // Without groups there is no group order.
  EXPECT_EQ(model.GetGroupOrderCode(*Traits(6, 0), 0, reduced), 99);
}

TEST_F(ModelOrderCodes, StandardTermCounts) {
  auto rs = Traits(0, 3, kModelKindPolynomial);
  EXPECT_EQ(rs->StandardTermCount(0, 1, 0, 3, 0), 1);
  // 1 intercept + 3 linear + 3 interactions + 3 squares = 10.
  EXPECT_EQ(rs->StandardTermCount(2, 1, 0, 3, 0), 10);
  EXPECT_EQ(rs->StandardTermCount(2, 1, 0, 3, 2), 4 * 10);  // factorial 2FI of 2 x quadratic of 3
  // A second argument of 2 names neither the mixture nor the process part, so there is no count
  // and -1 comes back.
  EXPECT_EQ(rs->StandardTermCount(2, 2, 0, 3, 0), -1);
  auto factorial = Traits(0, 3, kModelKindFactorial);
  // The factorial space has no squares: 1 + 3 + 3 = 7.
  EXPECT_EQ(factorial->StandardTermCount(2, 1, 0, 3, 0), 7);

  auto mixture = Traits(4, 0);
  // Four components have 6 pairs and 4 triples. Order 2 is 4 + 6, -1 is 4 + 4 squares, -2 is 4 + 6
  // + 4 squares, and -3 is 4 + 6 + 4 triples. Order -4 has three terms for each triple, which
  // makes the 12.
  EXPECT_EQ(mixture->StandardTermCount(2, 0, 4, 0, 0), 10);
  EXPECT_EQ(mixture->StandardTermCount(-1, 0, 4, 0, 0), 8);
  EXPECT_EQ(mixture->StandardTermCount(-2, 0, 4, 0, 0), 14);
  EXPECT_EQ(mixture->StandardTermCount(-2, 0, 0, 0, 0), -1);
  EXPECT_EQ(mixture->StandardTermCount(-3, 0, 4, 0, 0), 14);
  EXPECT_EQ(mixture->StandardTermCount(-4, 0, 4, 0, 0), 4 + 6 + 12);
}

}  // namespace

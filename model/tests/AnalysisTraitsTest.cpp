/*
 * Tests the analysis traits from outside: the family made for a kind, the factor counts, the
 * design model and largest order, the models accepted or refused, and the reading and listing of
 * order names. Small helpers build factor lists in memory and wrap them in traits, mostly without
 * a stored model. The traits read and fill shared caches, so a built model outlives the traits
 * that asked for it and can steer the next ones. The fixture therefore empties the caches around
 * each test, and tests that go through several cases clear or preset them in between.
 */
#include "model/space/OoAnalysisTraits.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/terms/CombinedModels.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A default-constructed factor already counts as a free numeric one and shows up as kind 1 in
// GetFactorKinds.
std::shared_ptr<OoFactorInfo> Numeric() { return std::make_shared<OoFactorInfo>(); }

// Kinds 2 and 3 both count as mixture components. The upper bound matters where the default slack
// component is chosen.
std::shared_ptr<OoFactorInfo> Component(double high = 1.0, int kind = 2) {
  auto f = std::make_shared<OoFactorInfo>();
  f->SetRange(0.0, high, kind);
  f->mixtureTotal = 1.0;
  f->lPseudoRange = 1.0;
  return f;
}

// Sets the flag on the factor passed in and returns the same pointer; no copy is made.
std::shared_ptr<OoFactorInfo> Held(std::shared_ptr<OoFactorInfo> f) {
  f->heldConstant = true;
  return f;
}

// components mixture components (kind 2) first, then numeric factors.
OoFactorInfoList Factors(int components, int numeric) {
  // Position gives the letter used in the model texts: Factors(3, 1) makes components A, B, C and
  // numeric factor D.
  OoFactorInfoList list;
  for (int i = 0; i < components; ++i) list.push_back(Component());
  for (int i = 0; i < numeric; ++i) list.push_back(Numeric());
  return list;
}

// Stands for the plain case: no stored design model, no definitive screening, and slack -1 for
// none.
std::unique_ptr<OoAnalysisTraits> Traits(const OoFactorInfoList& factors, int kind, int slack = -1) {
  return MakeAnalysisTraits(factors, nullptr, kind, slack, false);
}

// Keeps the model's own term order, so a comparison with this text checks the order of the terms
// as well as their presence.
std::string Names(const OoUserModel& model) { return model.GetTermTexts().Join(" "); }

std::vector<std::pair<int, std::string>> EntriesOf(const OoChoiceList& list) {
  std::vector<std::pair<int, std::string>> out;
  for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.IdAt(i), list.LabelAt(i));
  return out;
}

std::vector<int> IdsOf(const OoChoiceList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.IdAt(i));
  return out;
}

// With both flags true the clear also drops the reference model and the user-added terms, which it
// keeps when both are false. Anything left over could change the design model or the largest order
// that the next test sees.
class AnalysisTraits : public ::testing::Test {
 protected:
  void SetUp() override { ClearModelCaches(true, true); }
  void TearDown() override { ClearModelCaches(true, true); }
};

// ---------------------------------------------------------------- factory

TEST_F(AnalysisTraits, FactoryMakesTheFamilyOfTheKind) {
  // The factors are mixture components on purpose: the kind passed in decides the family, not the
  // factors.
  const OoFactorInfoList factors = Factors(3, 0);
  auto stored = std::make_shared<OoUserModel>("A B C");
  auto factorial = MakeAnalysisTraits(factors, stored, kModelKindFactorial, -1, true);
  EXPECT_TRUE(factorial->IsFactorial());
  EXPECT_FALSE(factorial->IsPolynomial());
  EXPECT_EQ(factorial->GetModelKind(), 3);
  EXPECT_TRUE(factorial->IsDefinitiveScreening());
  EXPECT_EQ(factorial->GetTermLimit(), 100000);
  EXPECT_EQ(factorial->GetFamilyCache(), &FactorialModelCache());
  EXPECT_EQ(factorial->GetStoredDesignModel(), stored);
  EXPECT_EQ(factorial->GetFactors()[1], factors[1]);
  EXPECT_EQ(factorial->GetDesignModelOrder(), -99);

  // The same screening flag is passed as for the factorial traits, but the polynomial family
  // reports false. A null stored model is replaced by an empty one, so the getter can be
  // dereferenced.
  auto cox = MakeAnalysisTraits(factors, nullptr, kModelKindCox, -1, true);
  EXPECT_TRUE(cox->IsPolynomial());
  EXPECT_EQ(cox->GetModelKind(), 4);
  EXPECT_FALSE(cox->IsDefinitiveScreening());
  EXPECT_EQ(cox->GetFamilyCache(), &PolynomialModelCache());
  ASSERT_NE(cox->GetStoredDesignModel(), nullptr);
  EXPECT_TRUE(cox->GetStoredDesignModel()->IsEmpty());

  // The design's "no slack component" marker reads as none.
  EXPECT_EQ(Traits(factors, kModelKindScheffe, -999)->GetSlackComponent(), -1);
  EXPECT_EQ(Traits(factors, kModelKindSlack, 2)->GetSlackComponent(), 2);
}

TEST_F(AnalysisTraits, TraitsFromTraitsKeepGroupsAndCopiesShareFactors) {
  OoFactorInfoList factors = Factors(4, 1);
  auto traits = Traits(factors, kModelKindScheffe);
  OoMixtureGroup a;
  a.components = {0, 1};
  OoMixtureGroup b;
  // Only this group has its total flagged as a factor, so the pair covers a free group and a
  // flagged one.
  b.components = {2, 3};
  b.totalIsFactor = true;
  traits->SetComponentGroups({a, b});
  ASSERT_EQ(traits->GetComponentGroups().size(), 2u);

  auto made = traits->MakeAnalysisTraits(kModelKindScheffe, -1);
  EXPECT_EQ(made->GetComponentGroups(), traits->GetComponentGroups());
  EXPECT_TRUE(made->HasFreeGroups());
  EXPECT_EQ(made->GetFactors(), factors);

  // Factorial traits keep no groups.
  auto factorial = traits->MakeAnalysisTraits(kModelKindFactorial, -1);
  EXPECT_TRUE(factorial->GetComponentGroups().empty());

  // A clone has its own groups but points at the same factors and stored model; a change to a
  // factor is seen by both.
  auto copy = made->Clone();
  EXPECT_EQ(copy->GetFactors()[0], factors[0]);
  EXPECT_EQ(copy->GetStoredDesignModel(), made->GetStoredDesignModel());
  EXPECT_EQ(copy->GetComponentGroups(), made->GetComponentGroups());
}

// ---------------------------------------------------------------- counts

TEST_F(AnalysisTraits, FactorCounts) {
  // One factor for each way of counting: free component, held component, component of kind 3, free
  // numeric, held numeric, categoric. Passing true includes the held ones, so 6 factors drop to 4
  // without them. Process factors are the numeric and categoric ones together: 1 + 1 = 2 free, 2 +
  // 1 = 3 with the held one.
  OoFactorInfoList factors = {Component(), Held(Component()), Component(1.0, 3),
                              Numeric(),   Held(Numeric()),   std::make_shared<OoFactorInfo>()};
  factors[5]->kind = kFactorCategoric;
  factors[5]->subtype = -1;
  factors[3]->changeClass = kChangeClassHard;
  auto traits = Traits(factors, kModelKindScheffe);
  EXPECT_EQ(traits->GetFactorCount(true), 6);
  EXPECT_EQ(traits->GetFactorCount(false), 4);
  EXPECT_EQ(traits->CountMixtureComponents(false), 2);
  EXPECT_EQ(traits->CountMixtureComponents(true), 3);
  EXPECT_EQ(traits->CountNumericFactors(false), 1);
  EXPECT_EQ(traits->CountNumericFactors(true), 2);
  EXPECT_EQ(traits->CountCategoricFactors(false), 1);
  EXPECT_EQ(traits->CountProcessFactors(false), 2);
  EXPECT_EQ(traits->CountProcessFactors(true), 3);
  EXPECT_FALSE(traits->HasCategoricProcessOnly());
  EXPECT_TRUE(traits->HasHardToChangeFactors());

  OoFactorKinds kinds = traits->GetFactorKinds();
  EXPECT_EQ(kinds.GetKinds(), (std::vector<int>{2, 2, 3, 1, 1, 0}));
  EXPECT_TRUE(kinds.IsHeld(1));
  EXPECT_FALSE(kinds.IsHeld(2));

  // Holding the last free numeric factor leaves the categoric one alone among the process factors.
  // The change is made after the traits were built, so they must read the shared factors at each
  // call and not keep an early answer.
  factors[3]->heldConstant = true;
  EXPECT_TRUE(traits->HasCategoricProcessOnly());
}

// ---------------------------------------------------------------- factorial family

TEST_F(AnalysisTraits, FactorialLargestOrder) {
  // 1 + 12 + 66 + 220 + 495 + 792 = 1586 terms fit below 2048; order 6 reaches 2510.
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 2}, {5, 5}, {10, 10}, {11, 10}, {12, 5}, {20, 3}};
  // For 11 factors the full model has 2^11 = 2048 terms, one too many, while order 10 has 2047.
  // For 20 factors order 3 has 1 + 20 + 190 + 1140 = 1351 terms and order 4 would add 4845.
  for (const auto& [n, expected] : cases) {
    auto traits = Traits(Factors(0, n), kModelKindFactorial);
    EXPECT_EQ(traits->GetMaxModelOrder(), expected) << n;
  }
  auto twelve = Traits(Factors(0, 12), kModelKindFactorial);
  EXPECT_TRUE(twelve->CanFitFactorialOrder(5));
  EXPECT_FALSE(twelve->CanFitFactorialOrder(6));
  twelve->SetTermLimit(100);
  EXPECT_EQ(twelve->GetMaxModelOrder(), 2);  // 1 + 12 + 66 = 79 <= 100, + 220 too many
}

TEST_F(AnalysisTraits, FactorialAllFactorsHeld) {
  // Held factors take no part in the model, so three of them leave order 0 and a model of the
  // intercept alone, not an empty or null one.
  auto traits = Traits({Held(Numeric()), Held(Numeric()), Held(Numeric())}, kModelKindFactorial);
  EXPECT_EQ(traits->GetMaxModelOrder(), 0);
  const OoUserModel* model = traits->GetDesignModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(Names(*model), "Intercept");
}

TEST_F(AnalysisTraits, FactorialDefaultDesignModel) {
  auto traits = Traits(Factors(0, 3), kModelKindFactorial);
  const OoUserModel* model = traits->GetDesignModel();
  // The address is compared, not just the terms: the model is built into the shared cache and the
  // cache itself is returned.
  EXPECT_EQ(model, &FactorialModelCache());
  EXPECT_EQ(Names(*model), "Intercept A B C AB AC BC ABC");

  // A cache holding terms caps the limit at its size but lifts the order to
  // its degree.
  EXPECT_EQ(traits->GetMaxModelOrder(), 3);
  FactorialModelCache() = OoUserModel("Intercept A B C AB AC BC ABC A^4");
  EXPECT_EQ(traits->GetMaxModelOrder(), 4);

  // Drops the A^4 model set above so that the screening traits start from an empty cache.
  ClearModelCaches(false, false);
  auto screening = MakeAnalysisTraits({Numeric(), Numeric(), Held(Numeric())}, nullptr, kModelKindFactorial, -1, true);
  OoUserModel out("A");
  screening->BuildDefaultDesignModel(out);
  // Two free factors give the 2^2 = 4 factorial terms, and screening adds their squares. The held
  // factor C appears in no term. The initial A in the output is overwritten, and the result also
  // goes into the cache.
  EXPECT_EQ(Names(out), "Intercept A B AB A^2 B^2");
  EXPECT_EQ(FactorialModelCache(), out);
}

TEST_F(AnalysisTraits, FactorialDesignModelOfTheStoredOrder) {
  auto traits = Traits(Factors(0, 3), kModelKindFactorial);
  // With no order set yet the factorial family answers the intercept alone; the old content of the
  // output is replaced. Order 2 then gives 1 + 3 + 3 = 7 terms.
  OoUserModel out("A");
  traits->BuildDesignModel(out);
  EXPECT_EQ(Names(out), "Intercept");
  traits->SetDesignModelOrder(2);
  traits->BuildDesignModel(out);
  EXPECT_EQ(Names(out), "Intercept A B C AB AC BC");
}

// ---------------------------------------------------------------- polynomial family

TEST_F(AnalysisTraits, PolynomialDefaultOrders) {
  struct Case {
    int components;
    int numeric;
    int order;
    int terms;  // -1: not checked
  };
  // The default order falls as factors are added, because the term count grows fast: 6 factors at
  // order 6 would need C(12, 6) = 924 terms and 7 factors at order 5 C(12, 5) = 792. Mixtures step
  // down through the special orders instead, -4 and then -3.
  const std::vector<Case> cases = {
      {0, 3, 6, 84},                                        // C(9, 6)
      {0, 5, 6, 462},                                       // C(11, 6)
      {0, 6, 5, 462},                                       // C(11, 5)
      {0, 7, 4, 330},                                       // C(11, 4)
      {0, 20, 3, 1771},                                     // C(23, 3)
      {0, 31, 2, 528},                                      // 1 + 31 + 31 + 465
      {3, 0, 4, -1},    {10, 0, -4, -1}, {14, 0, -3, 469},  // 14 + 91 + 364
  };
  for (const Case& c : cases) {
    // Without this the model of the previous case would still be in the cache and could be handed
    // back for the new factors.
    ClearModelCaches(true, true);
    auto traits = Traits(Factors(c.components, c.numeric), kModelKindScheffe);
    const OoUserModel* model = traits->GetDesignModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model, &PolynomialModelCache());
    EXPECT_EQ(model->GetOrderCode(*traits), c.order) << c.components << " " << c.numeric;
    if (c.terms >= 0) {
      EXPECT_EQ(model->GetTermCount(), c.terms) << c.components << " " << c.numeric;
    }
    // The first model built also becomes the reference model.
    EXPECT_EQ(ReferenceDesignModel(), *model);
  }

  // A mixture beside fewer than ten process factors: both parts cubic.
  ClearModelCaches(true, true);
  auto combined = Traits(Factors(3, 2), kModelKindScheffe);
  EXPECT_EQ(combined->GetDesignModel()->GetDescription(*combined), "Cubic x Cubic");
}

TEST_F(AnalysisTraits, PolynomialDesignModelOfTheStoredOrder) {
  OoFactorInfoList factors = Factors(0, 3);
  // C is held, so order 2 is built over A and B only: 1 + 2 * 2 + C(2, 2) = 6 terms.
  factors[2]->heldConstant = true;
  auto rs = Traits(factors, kModelKindPolynomial);
  OoUserModel out("A");
  rs->BuildDesignModel(out);
  // With no order set the polynomial family gives an empty model when there is no mixture, unlike
  // the factorial family's intercept.
  EXPECT_TRUE(out.IsEmpty());
  rs->SetDesignModelOrder(2);
  rs->BuildDesignModel(out);
  EXPECT_EQ(Names(out), "Intercept A B AB A^2 B^2");

  auto mixture = Traits(Factors(3, 1), kModelKindScheffe);
  mixture->BuildDesignModel(out);
  // A mixture falls back to its linear blend when no order is set, the same result as order 1. The
  // process factor D stays out of both.
  EXPECT_EQ(Names(out), "A B C");
  mixture->SetDesignModelOrder(1);
  mixture->BuildDesignModel(out);
  EXPECT_EQ(Names(out), "A B C");
  mixture->SetHasFreeGroups(true);
  // 99 is the code listed as Modified, which names no order to build from. With free groups the
  // result is empty and the earlier content of the output is gone.
  mixture->SetDesignModelOrder(99);
  mixture->BuildDesignModel(out);
  EXPECT_TRUE(out.IsEmpty());
}

TEST_F(AnalysisTraits, RefusedCacheIsRebuilt) {
  auto traits = Traits(Factors(3, 0), kModelKindScheffe);
  // The cached model leaves out component C, which a Scheffe model must use. It is refused and
  // rebuilt in place, so the pointer returned is still that of the cache.
  PolynomialModelCache() = OoUserModel("A B AB");
  const OoUserModel* model = traits->GetDesignModel();
  EXPECT_EQ(model, &PolynomialModelCache());
  EXPECT_EQ(model->GetOrderCode(*traits), 4);
  EXPECT_TRUE(model->UsesFactor(2));
  // An accepted cache is kept as it is.
  PolynomialModelCache() = OoUserModel("A B C AB");
  EXPECT_EQ(Names(*traits->GetDesignModel()), "A B C AB");
}

TEST_F(AnalysisTraits, PolynomialLargestOrder) {
  // A mixture alone stops at the quartic. One process factor beside it raises the limit to 6, the
  // same as for numeric factors alone.
  EXPECT_EQ(Traits(Factors(3, 0), kModelKindScheffe)->GetMaxModelOrder(), 4);
  EXPECT_EQ(Traits(Factors(3, 1), kModelKindScheffe)->GetMaxModelOrder(), 6);
  EXPECT_EQ(Traits(Factors(0, 2), kModelKindPolynomial)->GetMaxModelOrder(), 6);
}

TEST_F(AnalysisTraits, DefaultModelCutToTheDegreeOfTheModelGiven) {
  auto traits = Traits(Factors(0, 2), kModelKindPolynomial);
  // The argument is both input and output. Its highest degree, 2 from AB, cuts the default down to
  // the quadratic: 6 terms where two factors would otherwise get the 28 of order 6. The squares
  // come in although the given model had none.
  OoUserModel model("Intercept A B AB");
  traits->BuildDefaultDesignModel(model);
  EXPECT_EQ(Names(model), "Intercept A B AB A^2 B^2");
  EXPECT_EQ(PolynomialModelCache(), model);
}

TEST_F(AnalysisTraits, CoxModelHasNoPureSquares) {
  auto traits = Traits(Factors(3, 0), kModelKindCox);
  // AB sets the degree to 2. Components add up to a fixed total, so with a total of 1 and three
  // components A^2 equals A - AB - AC and a square would add nothing new. The model still has to
  // be recognised as order 2 without them.
  OoUserModel model("A B C AB");
  traits->BuildDefaultDesignModel(model);
  EXPECT_EQ(model.GetOrderCode(*traits), 2);
  EXPECT_FALSE(model.Contains(OoModelTerm("A^2")));
  EXPECT_TRUE(model.Contains(OoModelTerm("AB")));
}

TEST_F(AnalysisTraits, ScheffeModelMustUseEveryComponent) {
  auto traits = Traits(Factors(3, 1), kModelKindScheffe);
  // Preset to show a side effect of AcceptsModel: refusing a model empties the polynomial cache,
  // accepting one leaves it alone. The refused model lacks component C.
  PolynomialModelCache() = OoUserModel("A B C");
  EXPECT_TRUE(traits->AcceptsModel(OoUserModel("A B C CD")));
  EXPECT_FALSE(PolynomialModelCache().IsEmpty());
  EXPECT_FALSE(traits->AcceptsModel(OoUserModel("A B D")));
  EXPECT_TRUE(PolynomialModelCache().IsEmpty());
}

TEST_F(AnalysisTraits, SlackTraitsRefuseTheSlackComponent) {
  // Component 2 is C, and the slack rule is the reverse of the Scheffe one: a model that uses C is
  // refused. The refusal empties the cache, so it has to be filled again before the accepted model
  // is tried.
  auto traits = Traits(Factors(3, 0), kModelKindSlack, 2);
  PolynomialModelCache() = OoUserModel("Intercept A B");
  EXPECT_FALSE(traits->AcceptsModel(OoUserModel("Intercept A B C")));
  EXPECT_TRUE(PolynomialModelCache().IsEmpty());
  PolynomialModelCache() = OoUserModel("Intercept A B");
  EXPECT_TRUE(traits->AcceptsModel(OoUserModel("Intercept A B AB")));
  EXPECT_FALSE(PolynomialModelCache().IsEmpty());
}

TEST_F(AnalysisTraits, GroupsRefuseTheSlackOfAFlaggedGroup) {
  auto traits = Traits(Factors(4, 0), kModelKindScheffe);
  OoMixtureGroup g;
  g.components = {2, 3};
  // Component 3, D, acts as the slack of the group. While the group's total is a factor, a model
  // with D is refused and one without it passes, even though a Scheffe model otherwise needs every
  // component.
  g.majorComponent = 3;
  g.totalIsFactor = true;
  traits->SetComponentGroups({g});
  EXPECT_FALSE(traits->AcceptsModel(OoUserModel("A B C D")));
  EXPECT_TRUE(traits->AcceptsModel(OoUserModel("A B C")));
  // A free group's slack is allowed while the traits have free groups.
  g.totalIsFactor = false;
  // The braced list holds a copy of the group, so a change to g reaches the traits only when the
  // groups are set again.
  traits->SetComponentGroups({g});
  traits->SetHasFreeGroups(true);
  EXPECT_TRUE(traits->AcceptsModel(OoUserModel("A B C D")));
}

TEST_F(AnalysisTraits, SlackComponentRebuildsTheSlackModel) {
  auto traits = Traits(Factors(3, 0), kModelKindScheffe);
  // One call does three things: it switches the kind to slack, builds a slack model without
  // component C and puts the same model into the polynomial cache.
  traits->SetSlackComponent(2);
  EXPECT_EQ(traits->GetModelKind(), kModelKindSlack);
  auto* poly = dynamic_cast<OoPolynomialAnalysisTraits*>(traits.get());
  ASSERT_NE(poly, nullptr);
  EXPECT_FALSE(poly->GetSlackModel().IsEmpty());
  EXPECT_FALSE(poly->GetSlackModel().UsesFactor(2));
  EXPECT_EQ(PolynomialModelCache(), poly->GetSlackModel());
  const OoUserModel* model = traits->GetDesignModel();
  // For slack traits the design model is their own slack model, not the shared cache, although
  // both hold equal terms.
  EXPECT_EQ(model, &poly->GetSlackModel());
  EXPECT_EQ(AnalysisStudyTypeName(*traits), "Slack Mixture");

  // Goes back to the Scheffe kind and empties the slack model. The pointer poly stays valid
  // because the traits object itself is not replaced.
  traits->ClearSlackComponent();
  EXPECT_EQ(traits->GetSlackComponent(), -1);
  EXPECT_EQ(traits->GetModelKind(), kModelKindScheffe);
  EXPECT_TRUE(poly->GetSlackModel().IsEmpty());
  traits->SetCoxKind();
  EXPECT_EQ(traits->GetModelKind(), kModelKindCox);
}

TEST_F(AnalysisTraits, DefaultSlackComponentHasTheLargestUpperBound) {
  // On equal upper bounds the first component wins, here index 1 of the two at 0.8. The next case
  // shows that a difference of 0.00001 is enough to count as larger. Held components, numeric
  // factors and factorial traits give no candidate, hence -1.
  auto traits = Traits({Component(0.5), Component(0.8), Component(0.8), Numeric()}, kModelKindScheffe);
  EXPECT_EQ(traits->GetDefaultSlackComponent(), 1);
  auto later = Traits({Component(0.5), Component(0.8), Component(0.80001)}, kModelKindScheffe);
  EXPECT_EQ(later->GetDefaultSlackComponent(), 2);
  EXPECT_EQ(Traits({Held(Component()), Numeric()}, kModelKindScheffe)->GetDefaultSlackComponent(), -1);
  EXPECT_EQ(Traits(Factors(3, 0), kModelKindFactorial)->GetDefaultSlackComponent(), -1);
}

TEST_F(AnalysisTraits, StoredDesignModelWhenUsedAndAccepted) {
  const OoFactorInfoList factors = Factors(0, 2);
  auto stored = std::make_shared<OoUserModel>("Intercept A");
  auto traits = MakeAnalysisTraits(factors, stored, kModelKindPolynomial, -1, false);
  // A stored model is ignored until its use is switched on; till then the design model is built
  // into the cache.
  EXPECT_EQ(traits->GetDesignModel(), &PolynomialModelCache());
  traits->SetUseStoredDesignModel(true);
  EXPECT_EQ(traits->GetDesignModel(), stored.get());
  // GetDesignModelFor is stricter than GetDesignModel: after the stored model shrinks to the
  // single term A, the plain call still returns it while this one turns to the cache.
  EXPECT_EQ(traits->GetDesignModelFor(*stored), stored.get());
  *stored = OoUserModel("A");
  EXPECT_EQ(traits->GetDesignModel(), stored.get());
  // Needs two terms.
  EXPECT_EQ(traits->GetDesignModelFor(*stored), &PolynomialModelCache());

  OoUserModel copy;
  // The overload that fills a copy also ends up with the cached model here, not with the one-term
  // stored model.
  traits->GetDesignModel(copy);
  EXPECT_EQ(copy, PolynomialModelCache());
}

TEST_F(AnalysisTraits, SetDesignModelFillsTheCacheAndTheReference) {
  auto traits = Traits(Factors(0, 2), kModelKindPolynomial);
  traits->SetDesignModel(OoUserModel("Intercept A B"));
  EXPECT_EQ(Names(PolynomialModelCache()), "Intercept A B");
  EXPECT_EQ(Names(ReferenceDesignModel()), "Intercept A B");
  // The smaller second model replaces the cache but not the reference, which keeps A and B. For
  // the polynomial family GetCachedModel answers that reference; for the factorial family it
  // answers the factorial cache.
  traits->SetDesignModel(OoUserModel("Intercept A"));
  EXPECT_EQ(Names(ReferenceDesignModel()), "Intercept A B");
  EXPECT_EQ(Names(*traits->GetDesignModel()), "Intercept A");
  EXPECT_EQ(traits->GetCachedModel(), &ReferenceDesignModel());

  auto factorial = Traits(Factors(0, 2), kModelKindFactorial);
  factorial->SetDesignModel(OoUserModel("Intercept A B"));
  EXPECT_EQ(Names(FactorialModelCache()), "Intercept A B");
  EXPECT_EQ(factorial->GetCachedModel(), &FactorialModelCache());
}

TEST_F(AnalysisTraits, UserAddedTermsJoinTheDesignModel) {
  auto traits = Traits(Factors(0, 2), kModelKindFactorial);
  // A^2 is not part of the two-factor factorial model, so it is recorded as a user-added term and
  // appended to the cached one: 4 terms become 5. The description then names the order and the
  // additions separately.
  OoUserModel response("Intercept A B AB A^2");
  traits->BuildCombinedModelCache(std::vector<const OoUserModel*>{&response});
  ASSERT_EQ(UserAddedTerms().size(), 1u);
  EXPECT_TRUE(IsInCombinedModel(OoModelTerm("A^2")));
  EXPECT_EQ(Names(FactorialModelCache()), "Intercept A B AB A^2");
  EXPECT_EQ(Names(*traits->GetDesignModel()), "Intercept A B AB A^2");
  EXPECT_EQ(response.GetDescription(*traits), "(2FI + User Added Terms)");
}

TEST_F(AnalysisTraits, ClearingTheCaches) {
  auto traits = Traits(Factors(0, 2), kModelKindPolynomial);
  traits->GetDesignModel();
  // The temporary traits are gone at the end of this line, but the factorial model they built
  // stays in its cache.
  Traits(Factors(0, 2), kModelKindFactorial)->GetDesignModel();
  UserAddedTerms().insert(OoModelTerm("A^3"));
  ASSERT_FALSE(ReferenceDesignModel().IsEmpty());
  ASSERT_GT(GetModelCache().GetCount(), 0);

  // Empties the two family caches and the generated models. The reference model and the user-added
  // terms survive until both flags are true.
  ClearModelCaches(false, false);
  EXPECT_TRUE(PolynomialModelCache().IsEmpty());
  EXPECT_TRUE(FactorialModelCache().IsEmpty());
  EXPECT_EQ(GetModelCache().GetCount(), 0);
  EXPECT_FALSE(ReferenceDesignModel().IsEmpty());
  EXPECT_EQ(UserAddedTerms().size(), 1u);

  ClearModelCaches(true, true);
  EXPECT_TRUE(ReferenceDesignModel().IsEmpty());
  EXPECT_TRUE(UserAddedTerms().empty());
}

// A clear that keeps the generated models: the design model built again is
// the same one, taken from the generated-model cache without storing it anew.
// Two process factors take order 6 by default: C(2 + 6, 6) = 28 terms.
TEST_F(AnalysisTraits, ClearingTheCachesButTheGeneratedModels) {
  auto traits = Traits(Factors(0, 2), kModelKindPolynomial);
  // Copied by value, because the pointer returned refers to the cache that is emptied below.
  const OoUserModel first = *traits->GetDesignModel();
  ASSERT_EQ(first.GetTermCount(), 28);
  UserAddedTerms().insert(OoModelTerm("A^7"));
  const int generated = GetModelCache().GetCount();
  ASSERT_GT(generated, 0);

  // The third argument false spares the generated models, even though both other flags are true.
  ClearModelCaches(true, true, false);
  EXPECT_TRUE(PolynomialModelCache().IsEmpty());
  EXPECT_TRUE(ReferenceDesignModel().IsEmpty());
  EXPECT_TRUE(UserAddedTerms().empty());
  EXPECT_EQ(GetModelCache().GetCount(), generated);

  EXPECT_EQ(Names(*traits->GetDesignModel()), Names(first));
  // An unchanged count shows that the rebuild found its model there and did not store a second
  // one.
  EXPECT_EQ(GetModelCache().GetCount(), generated);
}

// ---------------------------------------------------------------- order names

TEST_F(AnalysisTraits, ParseOrderName) {
  auto stored = std::make_shared<OoUserModel>("Intercept A");
  auto traits = MakeAnalysisTraits(Factors(0, 2), stored, kModelKindPolynomial, -1, false);
  OoUserModel out("B");
  // DesignModel must match in upper and lower case, unlike the order names below, such as
  // quadratic. A name that is not understood leaves the output as it was.
  EXPECT_FALSE(traits->ParseOrderName(out, "designmodel"));
  EXPECT_EQ(Names(out), "B");
  EXPECT_TRUE(traits->ParseOrderName(out, "DesignModel"));
  EXPECT_EQ(out, *stored);
  EXPECT_TRUE(traits->ParseOrderName(out, "quadratic"));
  EXPECT_EQ(Names(out), "Intercept A B AB A^2 B^2");
  EXPECT_TRUE(traits->ParseOrderName(out, "2FI"));
  EXPECT_EQ(Names(out), "Intercept A B AB");
  // Without a mixture beside process factors a name in two parts is refused, and so is Modified,
  // which describes no order to build.
  EXPECT_FALSE(traits->ParseOrderName(out, "Quadratic x Linear"));
  EXPECT_FALSE(traits->ParseOrderName(out, "Modified"));
  EXPECT_EQ(Names(out), "Intercept A B AB");

  auto combined = Traits(Factors(3, 1), kModelKindScheffe);
  EXPECT_TRUE(combined->ParseOrderName(out, "Quadratic x Linear"));
  // Each term of the first part is multiplied by each of the second: the quadratic blend of 3
  // components has 3 + 3 = 6 terms, the linear part in D has 2 with its constant, so 12.
  EXPECT_EQ(out.GetTermCount(), 12);
  EXPECT_EQ(out.GetDescription(*combined), "Quadratic x Linear");
  EXPECT_TRUE(combined->ParseOrderName(out, "linear X mean"));
  EXPECT_EQ(Names(out), "A B C");
  // Combined traits need exactly two parts, one for the mixture and one for the process factors;
  // one or three are refused.
  EXPECT_FALSE(combined->ParseOrderName(out, "Quadratic"));
  EXPECT_FALSE(combined->ParseOrderName(out, "Quadratic x Linear x Linear"));

  auto mixture = Traits(Factors(3, 0), kModelKindScheffe);
  EXPECT_TRUE(mixture->ParseOrderName(out, "Special Cubic"));
  EXPECT_EQ(Names(out), "A B C AB AC BC ABC");

  auto factorial = Traits(Factors(0, 3), kModelKindFactorial);
  EXPECT_TRUE(factorial->ParseOrderName(out, "2fi"));
  EXPECT_EQ(Names(out), "Intercept A B C AB AC BC");
  EXPECT_TRUE(factorial->ParseOrderName(out, "Main effects"));
  EXPECT_EQ(Names(out), "Intercept A B C");
  // Three factors have no product of four different ones.
  EXPECT_FALSE(factorial->ParseOrderName(out, "4FI"));
}

TEST_F(AnalysisTraits, OrderChoiceLists) {
  // Used again for each call below, so every fill must replace the earlier entries and not add to
  // them.
  OoChoiceList list;
  GetModelOrderNames(list, *Traits(Factors(0, 1), kModelKindPolynomial), 0);
  EXPECT_EQ(IdsOf(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  GetModelOrderNames(list, *Traits(Factors(0, 2), kModelKindPolynomial), 1);
  EXPECT_EQ(IdsOf(list), (std::vector<int>{99, 100, 0, 1, -2, 2, 3, 4, 5, 6}));

  GetModelOrderNames(list, *Traits(Factors(0, 3), kModelKindFactorial), 1);
  EXPECT_EQ(EntriesOf(list),
            (std::vector<std::pair<int, std::string>>{
                {99, "Modified"}, {100, "Design Model"}, {0, "Mean"}, {1, "Main effects"}, {2, "2FI"}, {3, "3FI"}}));

  auto mixture3 = Traits(Factors(3, 0), kModelKindScheffe);
  // The lowest bit of the flags adds Modified and Design Model at the head of the list. For a
  // Scheffe mixture the other three bits together add the mean and the codes -1 and -2, as the
  // call with 14 shows.
  GetModelOrderNames(list, *mixture3, 15);
  EXPECT_EQ(IdsOf(list), (std::vector<int>{99, 100, 0, 1, -1, 2, -2, -3, 3, -4, 4}));
  GetModelOrderNames(list, *mixture3, 0);
  EXPECT_EQ(IdsOf(list), (std::vector<int>{1, 2, -3, 3, -4, 4}));
  GetModelOrderNames(list, *Traits(Factors(2, 0), kModelKindScheffe), 14);
  // Two components have no product of three different ones, so the special cubic and special
  // quartic are left out.
  EXPECT_EQ(IdsOf(list), (std::vector<int>{0, 1, -1, 2, -2, 3, 4}));
  MixtureOrderNames(list, *Traits(Factors(3, 0), kModelKindCox), 8);
  EXPECT_EQ(IdsOf(list), (std::vector<int>{1, 2, -3, 3, -4, 4}));
  MixtureOrderNames(list, *Traits(Factors(3, 0), kModelKindSlack, 2), 0);
  // With C as slack the other two components act like ordinary factors: the list has the mean and
  // runs to order 6, without the special mixture orders.
  EXPECT_EQ(IdsOf(list), (std::vector<int>{0, 1, -2, 2, 3, 4, 5, 6}));
}

TEST_F(AnalysisTraits, HigherOrderChoices) {
  // Pure mixtures and pure process designs get no choices here; a mixture beside process factors
  // or one with component groups does.
  EXPECT_TRUE(HigherOrderChoices(*Traits(Factors(3, 0), kModelKindScheffe), 99).IsEmpty());
  EXPECT_TRUE(HigherOrderChoices(*Traits(Factors(0, 3), kModelKindPolynomial), 99).IsEmpty());
  auto combined = Traits(Factors(3, 1), kModelKindScheffe);
  EXPECT_EQ(IdsOf(HigherOrderChoices(*combined, 99)), (std::vector<int>{99, 3, 4, 5, 6}));
  // The second argument also caps the list: 4 leaves orders 3 and 4 and drops the Modified entry,
  // while 99 and 100 let the whole list through.
  EXPECT_EQ(IdsOf(HigherOrderChoices(*combined, 4)), (std::vector<int>{3, 4}));
  auto grouped = Traits(Factors(4, 0), kModelKindScheffe);
  OoMixtureGroup g;
  g.components = {0, 1};
  grouped->SetComponentGroups({g});
  EXPECT_EQ(IdsOf(HigherOrderChoices(*grouped, 100)), (std::vector<int>{99, 3, 4, 5, 6}));
}

TEST_F(AnalysisTraits, StudyTypeNames) {
  OoMixtureGroup free;
  free.components = {0};
  OoMixtureGroup flagged;
  flagged.components = {1};
  flagged.totalIsFactor = true;

  auto combined = Traits(Factors(2, 1), kModelKindScheffe);
  combined->SetComponentGroups({free, flagged});
  EXPECT_EQ(AnalysisStudyTypeName(*combined), "Combined Mixtures and Process");
  // The plural Mixtures depends on the free group: with the flagged group alone the same factors
  // are just Combined.
  combined->SetComponentGroups({flagged});
  EXPECT_EQ(AnalysisStudyTypeName(*combined), "Combined");

  auto mixtures = Traits(Factors(2, 0), kModelKindScheffe);
  mixtures->SetComponentGroups({free, flagged});
  EXPECT_EQ(AnalysisStudyTypeName(*mixtures), "Combined Mixtures");
  EXPECT_EQ(AnalysisStudyTypeName(*Traits(Factors(3, 0), kModelKindScheffe)), "Mixture");
  EXPECT_EQ(AnalysisStudyTypeName(*Traits(Factors(0, 2), kModelKindPolynomial)), "Response Surface");
  EXPECT_EQ(AnalysisStudyTypeName(*Traits(Factors(0, 2), kModelKindFactorial)), "Factorial");
}

}  // namespace

#include "model/terms/CombinedModels.h"

#include "foundation/values/OoValue.h"
#include "model/terms/ModelGeneration.h"
#include "preferences/groups/OoMathPrefs.h"

#include "model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using model_test::Kinds;
using model_test::Names;

OoMixtureGroup Group(std::initializer_list<int> components, bool flagged, int order, int slack = -1,
                     double total = 1.0) {
  OoMixtureGroup g;
  g.components.assign(components.begin(), components.end());
  g.coefficients.assign(components.size(), 1.0);
  g.totalIsFactor = flagged;
  g.modelOrder = order;
  g.majorComponent = slack;
  g.total = total;
  return g;
}

int FlaggedCount(const OoUserModel& model) {
  int n = 0;
  for (const OoModelTerm& t : model.terms) n += t.HasFlaggedMonomial() ? 1 : 0;
  return n;
}

// Every test starts and ends with an empty cache and the PQM preference off.
class CombinedModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetModelCache().Clear();
    saved_ = GetMathPrefs().GetValue(OoMathPrefs::kAllowPQMTerms);
    SetPQM(false);
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kAllowPQMTerms, saved_);
    GetModelCache().Clear();
  }
  static void SetPQM(bool on) { GetMathPrefs().SetValue(OoMathPrefs::kAllowPQMTerms, OoValue(on ? 1 : 0)); }

  OoValue saved_;
};

// ---------------------------------------------------------------- crossing

TEST_F(CombinedModelsTest, CrossingKeepsProductsInTheTermOrder) {
  const OoUserModel process("Intercept C D");
  const OoUserModel mixture("A B");
  EXPECT_EQ(Names(BuildCombinedModel(process, mixture, 6)), "A B AC AD BC BD");
  EXPECT_EQ(Names(BuildCombinedModel(process, mixture, 1)), "A B");
  // By order code: 2FI keeps the products of distinct factors only.
  const OoUserModel square("Intercept C C^2");
  EXPECT_EQ(Names(BuildCombinedModelByOrder(square, mixture, -2)), "A B AC BC");
  EXPECT_EQ(Names(BuildCombinedModelByOrder(square, mixture, 3)), "A B AC BC AC^2 BC^2");
  EXPECT_FALSE(BuildCombinedModel(process, mixture, 6).squaresAdded);
}

// Products passed over on their degrees alone are those every order code
// refuses: (Intercept C C^2) x (A B AB) gives A B AB (degree 1, 1, 2), AC BC
// ABC (2, 2, 3) and AC^2 BC^2 ABC^2 (3, 3, 4).
TEST_F(CombinedModelsTest, CrossingByEveryOrderCode) {
  const OoUserModel process("Intercept C C^2");
  const OoUserModel mixture("A B AB");
  const struct {
    int order;
    const char* kept;
  } cases[] = {
      {3, "A B AB AC BC ABC AC^2 BC^2"},  // degree at most 3
      {0, ""},                            // the intercept alone, which no product is
      {-1, "A B"},                        // linear, and flagged squares (none here)
      {-2, "A B AB AC BC"},               // degree at most 2 without squares
      {-3, "A B AB AC BC ABC"},           // degree at most 3 without squares
      {-4, "A B AB AC BC ABC^2"},         // degree 4 with a square, or 2FI
  };
  for (const auto& c : cases)
    EXPECT_EQ(Names(BuildCombinedModelByOrder(process, mixture, c.order)), c.kept) << "order " << c.order;
  EXPECT_EQ(Names(BuildCombinedModel(process, mixture, 2)), "A B AB AC BC");
  EXPECT_EQ(Names(BuildCombinedModel(process, mixture, 4)), "A B AB AC BC ABC AC^2 BC^2 ABC^2");
  // A term of several monomials (C + D^3, degree 3) is not passed over on
  // its degree; its products are made and judged whole: times A and B of
  // degree 4, times AB of degree 5.
  OoModelTerm sum(OoTerm::FromExponents({0, 0, 1}));
  sum.AddMonomial(OoTerm::FromExponents({0, 0, 0, 3}));
  OoUserModel several;
  several.terms.push_back(sum);
  EXPECT_EQ(BuildCombinedModel(several, mixture, 4).GetTermCount(), 2);
  EXPECT_EQ(BuildCombinedModel(several, mixture, 3).GetTermCount(), 0);
}

TEST_F(CombinedModelsTest, CrossingWithAnEmptyModelReturnsTheOther) {
  OoUserModel pqm = BuildStandardModel(2, 2, 4, -1, false, true);
  ASSERT_TRUE(pqm.squaresAdded);
  const OoUserModel empty;
  const OoUserModel left = BuildCombinedModel(pqm, empty, 1);
  EXPECT_EQ(left, pqm);
  EXPECT_TRUE(left.squaresAdded);
  const OoUserModel right = BuildCombinedModelByOrder(empty, pqm, 1);
  EXPECT_EQ(right, pqm);
  EXPECT_TRUE(right.squaresAdded);
  EXPECT_TRUE(BuildCombinedModel(empty, empty, 6).IsEmpty());
}

TEST_F(CombinedModelsTest, CrossingStopsAtOneHundredThousandProducts) {
  // 400 powers of A times 300 powers of B: 120,000 distinct products.
  OoUserModel a, b;
  for (short e = 1; e <= 400; ++e) a.terms.emplace_back(OoTerm::FromExponents({e}));
  for (short e = 1; e <= 300; ++e) b.terms.emplace_back(OoTerm::FromExponents({0, e}));
  const OoUserModel crossed = BuildCombinedModel(a, b, 1000);
  EXPECT_EQ(crossed.GetTermCount(), 100000);
  // The first 333 terms of a were crossed whole, the 334th in part: no A^334+ ... beyond.
  EXPECT_TRUE(crossed.Contains(OoModelTerm(OoTerm::FromExponents({333, 300}))));
  EXPECT_TRUE(crossed.Contains(OoModelTerm(OoTerm::FromExponents({334, 100}))));
  EXPECT_FALSE(crossed.Contains(OoModelTerm(OoTerm::FromExponents({334, 101}))));
  EXPECT_FALSE(crossed.Contains(OoModelTerm(OoTerm::FromExponents({335, 1}))));
}

// ---------------------------------------------------------------- cache

TEST_F(CombinedModelsTest, CacheDropsTheOldestBeyondTwentyOneEntries) {
  ModelCache cache;
  const OoFactorKinds kinds = Kinds({1, 1});
  auto key = [&](int order) {
    ModelCacheKey k;
    k.kinds = kinds;
    k.mixtureOrder = order;
    return k;
  };
  for (int i = 0; i < 21; ++i) cache.Store(key(i), BuildStandardModel(1, 1, i % 3 + 1));
  EXPECT_EQ(cache.GetCount(), 21);
  EXPECT_EQ(cache.Find(key(0)), 0);
  cache.Store(key(21), OoUserModel("A"));
  EXPECT_EQ(cache.GetCount(), 21);
  EXPECT_EQ(cache.Find(key(0)), -1);
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(cache.Find(key(i)), i - 1) << i;
  EXPECT_EQ(Names(cache.GetEntry(20)), "A");
  cache.Clear();
  EXPECT_EQ(cache.GetCount(), 0);
  EXPECT_EQ(cache.Find(key(5)), -1);
}

// Beyond the newest entry the cache keeps no more exponents (terms times the
// key's factors) than its budget: the oldest go first. Two factors: the
// models of 3 and 4 terms hold 6 and 8 exponents.
TEST_F(CombinedModelsTest, CacheDropsTheOldestBeyondItsExponentBudget) {
  ModelCache cache(14);
  ModelCacheKey key;
  key.kinds = Kinds({1, 1});
  auto stored = [&](int order, const char* terms) {
    key.mixtureOrder = order;
    cache.Store(key, OoUserModel(terms));
  };
  stored(1, "Intercept A B");
  stored(2, "Intercept A B AB");
  EXPECT_EQ(cache.GetCount(), 2);
  stored(3, "Intercept A B");
  ASSERT_EQ(cache.GetCount(), 2);
  key.mixtureOrder = 1;
  EXPECT_EQ(cache.Find(key), -1);
  key.mixtureOrder = 2;
  EXPECT_EQ(cache.Find(key), 0);
  // A model beyond the budget alone stays, the only one.
  stored(4, "Intercept A B AB A^2 B^2 A^2B AB^2");
  EXPECT_EQ(cache.GetCount(), 1);
  EXPECT_EQ(cache.Find(key), 0);
}

// Threads that build models while others fill and empty the cache: every
// model built is the full one of its order. k numeric factors at order d
// hold C(k + d, d) terms with the intercept: 2 factors 3, 6, 10; 3 factors
// 4, 10, 20; 4 factors 5, 15, 35 at orders 1, 2, 3. The fillers push the
// oldest entries out, so a look-up that took an index and copied the entry
// later would copy another key's model.
TEST_F(CombinedModelsTest, CacheServesSeveralThreadsAtOnce) {
  const int expected[3][3] = {{3, 6, 10}, {4, 10, 20}, {5, 15, 35}};
  constexpr int kRounds = 150;
  std::atomic<int> wrong{0};
  std::atomic<bool> building{true};
  std::vector<std::thread> builders;
  for (int t = 0; t < 3; ++t) {
    builders.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        const int factors = (round + t) % 3;
        const int order = (round / 3 + t) % 3;
        OoFactorKinds kinds;
        for (int i = 0; i < factors + 2; ++i) kinds.AddKind(1, false);
        const OoUserModel model = BuildUniformOrderModel(kinds, order + 1, -1, false);
        if (model.GetTermCount() != expected[factors][order]) ++wrong;
      }
    });
  }
  std::thread filler([&] {
    ModelCacheKey key;
    key.kinds = Kinds({1});
    int round = 0;
    while (building) {
      key.mixtureOrder = 100 + round % 40;
      GetModelCache().Store(key, OoUserModel("A"));
      if (++round % 50 == 0) GetModelCache().Clear();
    }
  });
  for (std::thread& builder : builders) builder.join();
  building = false;
  filler.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(GetModelCache().GetCount(), 21);
}

TEST_F(CombinedModelsTest, CacheKeyEquality) {
  ModelCacheKey a;
  a.kinds = Kinds({2, 2, 2, 1}, {3});
  a.groups = {Group({0, 1}, false, 2, -1, 0.0), Group({2}, true, 1, 2, 0.6)};
  const ModelCacheKey b = a;
  EXPECT_TRUE(a == b);
  const ModelCacheKey defaults;
  EXPECT_TRUE(defaults.pqm);
  EXPECT_EQ(defaults.slack, -1);

  struct Change {
    const char* what;
    void (*apply)(ModelCacheKey&);
    bool equal;
  } changes[] = {
      {"builder", [](ModelCacheKey& k) { k.builder = EModelBuilder::kGroupedCombined; }, false},
      {"mixture order", [](ModelCacheKey& k) { k.mixtureOrder = 3; }, false},
      {"process order", [](ModelCacheKey& k) { k.processOrder = 1; }, false},
      {"slack", [](ModelCacheKey& k) { k.slack = 0; }, false},
      {"nested", [](ModelCacheKey& k) { k.reserved = true; }, false},
      {"pqm", [](ModelCacheKey& k) { k.pqm = false; }, false},
      {"budget", [](ModelCacheKey& k) { k.budget = 1024; }, false},
      {"a kind", [](ModelCacheKey& k) { k.kinds.SetAt(0, 1, false); }, false},
      {"a held flag", [](ModelCacheKey& k) { k.kinds.SetAt(3, 1, false); }, false},
      {"a factor more", [](ModelCacheKey& k) { k.kinds.AddKind(1, false); }, false},
      {"a group less", [](ModelCacheKey& k) { k.groups.pop_back(); }, false},
      {"group components",
       [](ModelCacheKey& k) {
         k.groups[0].components = {1, 0};
       },
       false},
      {"group slack", [](ModelCacheKey& k) { k.groups[0].majorComponent = 1; }, false},
      {"group order", [](ModelCacheKey& k) { k.groups[0].modelOrder = 3; }, false},
      {"group flag", [](ModelCacheKey& k) { k.groups[1].totalIsFactor = false; }, false},
      {"group total", [](ModelCacheKey& k) { k.groups[1].total = 0.61; }, false},
      {"total within tolerance", [](ModelCacheKey& k) { k.groups[1].total = 0.6 * (1 + 1e-9); }, true},
      {"zero total against a tiny one", [](ModelCacheKey& k) { k.groups[0].total = 1e-300; }, true},
      {"coefficients are not compared",
       [](ModelCacheKey& k) {
         k.groups[0].coefficients = {2.0, 3.0};
       },
       true},
  };
  for (const Change& c : changes) {
    ModelCacheKey changed = a;
    c.apply(changed);
    EXPECT_EQ(changed == a, c.equal) << c.what;
    EXPECT_EQ(a == changed, c.equal) << c.what;
  }
}

// ---------------------------------------------------------------- uniform order

TEST_F(CombinedModelsTest, UniformOrderCrossesTheCubicProcessAndMixtureParts) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 1, 1});
  const OoUserModel m = BuildUniformOrderModel(kinds, 3, -1, false);
  const OoUserModel process = GenerateOrderModel(kinds, 1, 3);
  const OoUserModel mixture = GenerateOrderModel(kinds, 2, 3);
  ASSERT_EQ(process.GetTermCount(), 10);
  ASSERT_EQ(mixture.GetTermCount(), 10);
  EXPECT_EQ(m.GetTermCount(), 100);
  EXPECT_EQ(m, BuildCombinedModel(process, mixture, 6));
  EXPECT_LE(m.GetMaxDegree(true), 6);
  EXPECT_TRUE(m.Contains(OoModelTerm("ABCD^3")));
  EXPECT_TRUE(m.Contains(OoModelTerm("AB(A-B)E^3")));
  for (std::size_t i = 1; i < m.terms.size(); ++i) EXPECT_FALSE(m.terms[i] < m.terms[i - 1]);
  // Stored under the request, and found again.
  EXPECT_EQ(GetModelCache().GetCount(), 1);
  EXPECT_EQ(BuildUniformOrderModel(kinds, 3, -1, false), m);
  EXPECT_EQ(GetModelCache().GetCount(), 1);
}

TEST_F(CombinedModelsTest, UniformOrderOfSingleKinds) {
  EXPECT_EQ(Names(BuildUniformOrderModel(Kinds({1, 1}), 2, -1, false)), "Intercept A B AB A^2 B^2");
  EXPECT_EQ(Names(BuildUniformOrderModel(Kinds({0, 0, 0}), 2, -1, false)), "Intercept A B C AB AC BC");
  EXPECT_EQ(Names(BuildUniformOrderModel(Kinds({2, 2, 2}), 3, -1, false)),
            "A B C AB AC BC ABC AB(A-B) AC(A-C) BC(B-C)");
  // Held factors take no part.
  EXPECT_EQ(Names(BuildUniformOrderModel(Kinds({1, 1, 1}, {1}), 2, -1, false)), "Intercept A C AC A^2 C^2");
  // A categoric factor and a numeric one: crossed by the order.
  EXPECT_EQ(Names(BuildUniformOrderModel(Kinds({0, 1}), 2, -1, false)), "Intercept A B AB B^2");
  // Every factor categoric: stored even without terms.
  EXPECT_TRUE(BuildUniformOrderModel(Kinds({0, 0}), -1, -1, false).IsEmpty());
  EXPECT_GE(GetModelCache().Find([] {
    ModelCacheKey k;
    k.kinds = Kinds({0, 0});
    k.mixtureOrder = k.processOrder = -1;
    k.pqm = false;
    return k;
  }()),
            0);
}

TEST_F(CombinedModelsTest, UniformOrderPartialQuadraticSquares) {
  SetPQM(true);
  // Three components: never.
  const OoUserModel three = BuildUniformOrderModel(Kinds({2, 2, 2}), 2, -1, false);
  EXPECT_EQ(FlaggedCount(three), 0);
  EXPECT_FALSE(three.squaresAdded);
  // Five components at order 2: the five flagged squares.
  const OoUserModel five = BuildUniformOrderModel(Kinds({2, 2, 2, 2, 2}), 2, -1, false);
  EXPECT_EQ(five.GetTermCount(), 20);
  EXPECT_EQ(FlaggedCount(five), 5);
  EXPECT_TRUE(five.squaresAdded);
  // With a process factor the squares are crossed in, the flag is not kept.
  const OoUserModel crossed = BuildUniformOrderModel(Kinds({2, 2, 2, 2, 2, 1}), 2, -1, false);
  EXPECT_GT(FlaggedCount(crossed), 0);
  EXPECT_FALSE(crossed.squaresAdded);
  // Linear: no squares.
  EXPECT_EQ(FlaggedCount(BuildUniformOrderModel(Kinds({2, 2, 2, 2, 2}), 1, -1, false)), 0);
  SetPQM(false);
  EXPECT_EQ(FlaggedCount(BuildUniformOrderModel(Kinds({2, 2, 2, 2, 2}), 2, -1, false)), 0);
}

TEST_F(CombinedModelsTest, UniformOrderReducedProcessOrderIsKeptUnderTheOrderAskedFor) {
  // The process part is built at |a|: 2FI over numeric factors gives the
  // quadratic, kept under the key of the request, not of the orders built.
  const OoFactorKinds kinds = Kinds({1, 1});
  EXPECT_EQ(Names(BuildUniformOrderModel(kinds, -2, -1, false)), "Intercept A B AB A^2 B^2");
  ModelCacheKey built;
  built.kinds = kinds;
  built.mixtureOrder = -1;
  built.processOrder = 2;
  built.pqm = false;
  EXPECT_EQ(GetModelCache().Find(built), -1);
  built.mixtureOrder = built.processOrder = -2;
  EXPECT_EQ(GetModelCache().Find(built), 0);
}

TEST_F(CombinedModelsTest, UniformOrderLowersPartsThatAreTooLarge) {
  // 400 numeric factors (linear: 401 terms) beside 300 components at order -1:
  // the rules leave the mixture order stuck at -1, so the process order goes
  // down to the mean and the mixture stands alone.
  std::vector<int> k(300, 2);
  k.insert(k.end(), 400, 1);
  OoFactorKinds kinds;
  for (int x : k) kinds.AddKind(x, false);
  const OoUserModel m = BuildUniformOrderModel(kinds, -1, -1, false);
  EXPECT_EQ(m.GetTermCount(), 300);
  EXPECT_EQ(m.GetMaxDegree(true), 1);
  ModelCacheKey lowered;
  lowered.kinds = kinds;
  lowered.mixtureOrder = -1;
  lowered.processOrder = 0;
  lowered.pqm = false;
  EXPECT_EQ(GetModelCache().Find(lowered), -1);
  lowered.processOrder = -1;
  EXPECT_EQ(GetModelCache().Find(lowered), 0);
}

TEST_F(CombinedModelsTest, UniformOrderLowersBothOrdersOfALargeQuadratic) {
  // 40 numeric factors and 40 components at order 2: 861 x 820 products are
  // too many; equal orders without slack both drop to linear: 41 x 40.
  OoFactorKinds kinds;
  for (int i = 0; i < 40; ++i) kinds.AddKind(2, false);
  for (int i = 0; i < 40; ++i) kinds.AddKind(1, false);
  const OoUserModel m = BuildUniformOrderModel(kinds, 2, -1, false);
  EXPECT_EQ(m.GetTermCount(), 41 * 40);
  EXPECT_EQ(m.GetMaxDegree(true), 2);
}

TEST_F(CombinedModelsTest, UniformOrderLowersTheCubicMixtureThroughSpecialCubic) {
  // 12 components and 12 numeric factors at order 3: 364 x 455 products are
  // too many; the mixture goes to special cubic (298 terms, still too many),
  // then to quadratic with the process order: 78 x 91.
  OoFactorKinds kinds;
  for (int i = 0; i < 12; ++i) kinds.AddKind(2, false);
  for (int i = 0; i < 12; ++i) kinds.AddKind(1, false);
  const OoUserModel m = BuildUniformOrderModel(kinds, 3, -1, false);
  EXPECT_EQ(m.GetTermCount(), 78 * 91);
  EXPECT_EQ(m, BuildCombinedModel(GenerateOrderModel(kinds, 1, 2), GenerateOrderModel(kinds, 2, 2), 6));
  ModelCacheKey lowered;
  lowered.kinds = kinds;
  lowered.mixtureOrder = 2;
  lowered.processOrder = 2;
  lowered.pqm = false;
  EXPECT_EQ(GetModelCache().Find(lowered), -1);
  lowered.mixtureOrder = lowered.processOrder = 3;
  EXPECT_EQ(GetModelCache().Find(lowered), 0);
}

// Two requests that must give different models: with the partial quadratic
// squares allowed, the cubic over 12 components and 12 numeric factors is
// lowered to the quadratic crossing and loses its squares on the way (the
// special cubic keeps none): 91 x 78 = 7,098 terms. The quadratic asked for
// itself keeps the 12 squares: 91 process terms (C(14, 2)) times 12 + 66 + 12
// = 90 mixture terms, 8,190, whichever was asked first.
TEST_F(CombinedModelsTest, AQuadraticAskedForIsNotTheCubicLoweredToIt) {
  SetPQM(true);
  OoFactorKinds kinds;
  for (int i = 0; i < 12; ++i) kinds.AddKind(2, false);
  for (int i = 0; i < 12; ++i) kinds.AddKind(1, false);
  for (const bool cubicFirst : {true, false}) {
    SCOPED_TRACE(cubicFirst ? "cubic first" : "quadratic first");
    GetModelCache().Clear();
    if (!cubicFirst) {
      EXPECT_EQ(BuildUniformOrderModel(kinds, 2, -1, false).GetTermCount(), 91 * 90);
    }
    const OoUserModel cubic = BuildUniformOrderModel(kinds, 3, -1, false);
    EXPECT_EQ(cubic.GetTermCount(), 91 * 78);
    EXPECT_EQ(FlaggedCount(cubic), 0);
    const OoUserModel quadratic = BuildUniformOrderModel(kinds, 2, -1, false);
    EXPECT_EQ(quadratic.GetTermCount(), 91 * 90);
    EXPECT_EQ(FlaggedCount(quadratic), 91 * 12);
    // Each request asked again is served its own model from the cache.
    EXPECT_EQ(BuildUniformOrderModel(kinds, 3, -1, false), cubic);
    EXPECT_EQ(BuildUniformOrderModel(kinds, 2, -1, false), quadratic);
  }
}

// ---------------------------------------------------------------- mixture-process

TEST_F(CombinedModelsTest, MixtureProcessModel) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 1, 1});
  // Mixture order -1 (and 0): no mixture part.
  EXPECT_EQ(Names(BuildMixtureProcessModel(kinds, -1, 1, -1, false, 0)), "Intercept D E");
  EXPECT_EQ(Names(BuildMixtureProcessModel(kinds, 0, 1, -1, false, 0)), "Intercept D E");
  // Quadratic mixture times linear process.
  const OoUserModel m = BuildMixtureProcessModel(kinds, 2, 1, -1, false, 0);
  EXPECT_EQ(m.GetTermCount(), 18);
  EXPECT_EQ(m, BuildCombinedModel(GenerateOrderModel(kinds, 1, 1), GenerateOrderModel(kinds, 2, 2), 6));
  // Mixture only: the mixture part.
  EXPECT_EQ(Names(BuildMixtureProcessModel(Kinds({2, 2, 2}), 2, 0, -1, false, 0)), "A B C AB AC BC");
}

TEST_F(CombinedModelsTest, MixtureProcessBudgetLowersTheProcessOrder) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 1, 1, 1});
  // Cubic mixture (10) x cubic process (20) = 200 > 100: process order 3 -> 2.
  const OoUserModel m = BuildMixtureProcessModel(kinds, 3, 3, -1, false, 100);
  EXPECT_EQ(m.GetTermCount(), 100);
  EXPECT_EQ(m, BuildCombinedModel(GenerateOrderModel(kinds, 1, 2), GenerateOrderModel(kinds, 2, 3), 6));
  ModelCacheKey lowered;
  lowered.builder = EModelBuilder::kMixtureProcess;
  lowered.kinds = kinds;
  lowered.mixtureOrder = 3;
  lowered.processOrder = 2;
  lowered.pqm = false;
  lowered.budget = 100;
  EXPECT_EQ(GetModelCache().Find(lowered), -1);
  lowered.processOrder = 3;
  EXPECT_EQ(GetModelCache().Find(lowered), 0);
  // Without a budget the full model.
  EXPECT_EQ(BuildMixtureProcessModel(kinds, 3, 3, -1, false, 0).GetTermCount(), 200);
}

TEST_F(CombinedModelsTest, MixtureProcessBudgetEndsWhereTheRulesStall) {
  // Slack model of order 3 over A, B, C (D the slack) beside a linear process:
  // 20 x 3 = 60 above the budget 10 with the mixture order above the process
  // order and not 2. The process order goes to the mean, then the mixture to
  // quadratic: 10 terms.
  const OoFactorKinds kinds = Kinds({2, 2, 2, 2, 1, 1});
  const OoUserModel m = BuildMixtureProcessModel(kinds, 3, 1, 3, false, 10);
  EXPECT_EQ(m.GetTermCount(), 10);
  EXPECT_EQ(m.GetMaxDegree(true), 2);
  EXPECT_FALSE(m.UsesFactor(3));
  EXPECT_FALSE(m.UsesFactor(4));
}

// ---------------------------------------------------------------- component groups

TEST_F(CombinedModelsTest, MixtureGroupModels) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 3, 3, 3});
  const std::vector<OoMixtureGroup> groups = {Group({0, 1, 2}, false, 2), Group({3, 4, 5}, false, 1)};
  const OoUserModel own = BuildMixtureGroupModel(kinds, groups, 1, false, true);
  EXPECT_EQ(own.GetTermCount(), 18);
  EXPECT_TRUE(own.Contains(OoModelTerm("ABD")));
  EXPECT_FALSE(own.Contains(OoModelTerm("DE")));
  // Uniform: both groups linear.
  EXPECT_EQ(BuildMixtureGroupModel(kinds, groups, 1, true, true).GetTermCount(), 9);
  // A request that differs only in a group's order is not served from the
  // cache entry of the other.
  std::vector<OoMixtureGroup> other = groups;
  other[0].modelOrder = 1;
  EXPECT_EQ(BuildMixtureGroupModel(kinds, other, 1, false, true).GetTermCount(), 9);
  EXPECT_EQ(BuildMixtureGroupModel(kinds, groups, 1, false, true), own);
  // Modified (99) reads as cubic; a slack component gives the group a slack model.
  other[0].modelOrder = 99;
  EXPECT_EQ(BuildMixtureGroupModel(kinds, other, 1, false, false).GetTermCount(), 30);
  other[0].modelOrder = 1;
  other[0].majorComponent = 2;
  EXPECT_EQ(Names(BuildMixtureGroupModel(kinds, {other[0]}, 1, false, false)), "Intercept A B");
}

TEST_F(CombinedModelsTest, MixtureGroupModelWithFlaggedGroups) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 2});
  // Every group flagged: the one common mixture without the groups' slack components.
  const std::vector<OoMixtureGroup> flagged = {Group({0, 1}, true, 2, 1), Group({2, 3}, true, 2)};
  EXPECT_EQ(Names(BuildMixtureGroupModel(kinds, flagged, 2, false, false)), "A C D AC AD CD");
  EXPECT_EQ(Names(BuildMixtureGroupModel(kinds, flagged, 0, false, false)), "Intercept");
  EXPECT_EQ(GetModelCache().GetCount(), 1);  // stored whatever the use-cache flag; the mean is not
  // No groups at all: the common mixture.
  EXPECT_EQ(BuildMixtureGroupModel(kinds, {}, 2, false, false).GetTermCount(), 10);
  // One free group and one flagged group with a slack component.
  const std::vector<OoMixtureGroup> mixed = {Group({0, 1, 2}, false, 1), Group({3}, true, 1, 2)};
  EXPECT_EQ(Names(BuildMixtureGroupModel(kinds, mixed, 1, false, false)), "A B");
}

// The group model and the grouped combined model without a process part are
// asked for with the same orders, flags and groups, and differ: one group of
// four components at uniform order 2 is the Scheffe quadratic, 4 + 6 = 10
// terms, and the group model adds the four flagged squares (14 terms). Each
// is the same whichever of the two was built first.
TEST_F(CombinedModelsTest, CachedModelsOfTwoBuildersWithTheSameOrdersStayApart) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 2});
  const std::vector<OoMixtureGroup> groups = {Group({0, 1, 2, 3}, false, 2)};
  for (const bool groupModelFirst : {true, false}) {
    GetModelCache().Clear();
    OoUserModel groupModel;
    if (groupModelFirst) groupModel = BuildMixtureGroupModel(kinds, groups, 2, true, true);
    const OoUserModel combined = BuildGroupedCombinedModel(kinds, groups, 2, 0, true, 0);
    if (!groupModelFirst) groupModel = BuildMixtureGroupModel(kinds, groups, 2, true, true);
    EXPECT_EQ(combined.GetTermCount(), 10) << "group model first: " << groupModelFirst;
    EXPECT_EQ(FlaggedCount(combined), 0) << "group model first: " << groupModelFirst;
    EXPECT_EQ(groupModel.GetTermCount(), 14) << "group model first: " << groupModelFirst;
    EXPECT_EQ(FlaggedCount(groupModel), 4) << "group model first: " << groupModelFirst;
  }
}

TEST_F(CombinedModelsTest, GroupedCombinedModel) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 3, 3, 3, 1});
  const std::vector<OoMixtureGroup> groups = {Group({0, 1, 2}, false, 1), Group({3, 4, 5}, false, 1)};
  // 3 x 3 group products crossed with 1 and G by order 1 + 2 x 1 = 3.
  const OoUserModel m = BuildGroupedCombinedModel(kinds, groups, 1, 1, true, 0);
  EXPECT_EQ(m.GetTermCount(), 18);
  EXPECT_TRUE(m.Contains(OoModelTerm("ADG")));
  EXPECT_EQ(Names(BuildGroupedCombinedModel(kinds, groups, 0, 0, true, 0)), "Intercept");
  // Every group flagged: the mixture-process model without the slack components.
  const std::vector<OoMixtureGroup> flagged = {Group({0, 1, 2}, true, 1, 0)};
  const OoUserModel f = BuildGroupedCombinedModel(Kinds({2, 2, 2, 1}), flagged, 1, 1, false, 0);
  EXPECT_EQ(Names(f), "B C BD CD");
}

}  // namespace

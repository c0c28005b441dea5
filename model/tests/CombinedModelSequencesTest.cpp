/*
 * These tests build the order-coded model sequences of designs that combine mixture components
 * with process factors, and check their order codes, term names and term order. The fixture's
 * Build derives traits, kinds and the current model from a factor list, keeps them in members, and
 * returns one sequence per part: the mixture parts first, the process part last where there is
 * one. Tests that rebuild or compare with the kind sequences read those members afterwards, so
 * Build has to run first.
 */
#include "model/terms/CombinedModelSequences.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/terms/CombinedModels.h"
#include "model/space/OoAnalysisTraits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Factors by kind: 2 and 3 components, 1 numeric, 0 categoric (three levels).
OoFactorInfoList Factors(std::initializer_list<int> kinds) {
  OoFactorInfoList list;
  for (int kind : kinds) {
    auto f = std::make_shared<OoFactorInfo>();
    // The kind is also the range's third argument, which keeps 2 and 3 apart as two sorts of
    // component. Kind 1 takes neither branch and stays a default OoFactorInfo.
    if (kind >= 2) {
      f->SetRange(0.0, 1.0, kind);
      f->mixtureTotal = 1.0;
      f->lPseudoRange = 1.0;
    } else if (kind == 0) {
      f->kind = kFactorCategoric;
      f->subtype = kSubtypeNominal;
      f->levelCount = 3;
    }
    list.push_back(f);
  }
  return list;
}

// Keeps the codes in sequence order. They are not sorted by number: -2 (2FI) stands between 1 and
// 2.
std::vector<int> Codes(const std::vector<OoOrderedModel>& sequence) {
  std::vector<int> out;
  for (const OoOrderedModel& e : sequence) out.push_back(e.order);
  return out;
}

// Letters follow factor positions, so in {2, 2, 2, 0} the components are A B C and the categoric
// factor is D.
std::string Names(const OoUserModel& model) { return model.GetTermTexts().Join(" "); }

OoChoiceList Choices(std::initializer_list<int> ids) {
  OoChoiceList list;
  for (int id : ids) list.Add("order " + std::to_string(id), id);
  return list;
}

// Components are zero-based factor positions. The group's model order and major component keep
// their defaults.
OoMixtureGroup Group(std::initializer_list<int> components, bool flagged) {
  OoMixtureGroup g;
  g.components.assign(components.begin(), components.end());
  g.coefficients.assign(components.size(), 1.0);
  g.totalIsFactor = flagged;
  g.total = 1.0;
  return g;
}

// Clearing the model caches on both sides of a test keeps its result independent of models built
// by another.
class CombinedModelSequences : public ::testing::Test {
 protected:
  void SetUp() override { ClearModelCaches(true, true); }
  void TearDown() override { ClearModelCaches(true, true); }

  // The sequences of a Scheffe design over factors whose current model is the
  // mixture model of order a crossed with the process model of order b.
  std::vector<std::vector<OoOrderedModel>> Build(const OoFactorInfoList& factors, int a, int b,
                                                 const std::vector<OoMixtureGroup>& groups = {},
                                                 const std::vector<OoChoiceList>& choices = {}) {
    traits = MakeAnalysisTraits(factors, nullptr, kModelKindScheffe, -1, false);
    // Groups have to be in the traits before the sequences are built from them; an empty list
    // leaves the traits as made.
    if (!groups.empty()) traits->SetComponentGroups(groups);
    kinds = traits->GetFactorKinds();
    current = BuildMixtureProcessModel(kinds, a, b, -1, false, 0);
    std::vector<std::vector<OoOrderedModel>> sequences;
    BuildCombinedModelSequences(kinds, *traits, sequences, choices, current);
    return sequences;
  }

  // Held here rather than inside Build so that a test can pass the same traits to a second call.
  // Each Build replaces all three members.
  std::unique_ptr<OoAnalysisTraits> traits;
  OoFactorKinds kinds;
  OoUserModel current;
};

TEST_F(CombinedModelSequences, LinearCategoricProcessPartOffersMeanAndLinear) {
  const auto sequences = Build(Factors({2, 2, 2, 0}), 2, 1);
  ASSERT_EQ(sequences.size(), 2u);
  EXPECT_EQ(Codes(sequences[1]), (std::vector<int>{0, 1}));
  EXPECT_EQ(Names(sequences[1][0].model), "Intercept");
  EXPECT_EQ(Names(sequences[1][1].model), "Intercept D");
  // The mixture side is the kind-2 sequence of part 0 (no choices: mean and linear).
  EXPECT_EQ(Codes(sequences[0]), (std::vector<int>{0, 1}));
  EXPECT_EQ(Names(sequences[0][1].model), "A B C");
}

TEST_F(CombinedModelSequences, CategoricAndNumericQuadraticHoldsThe2FIModel) {
  const auto sequences = Build(Factors({2, 2, 2, 0, 1}), 1, 2);
  ASSERT_EQ(sequences.size(), 2u);
  const auto& process = sequences[1];
  // The current process order 2 ends the list, and the 2FI entry comes just before the quadratic.
  EXPECT_EQ(Codes(process), (std::vector<int>{0, 1, -2, 2}));
  const OoUserModel& twoFactor = process[2].model;
  const OoUserModel& quadratic = process[3].model;
  EXPECT_EQ(Names(twoFactor), "Intercept D E DE");
  for (const OoModelTerm& t : twoFactor.terms) EXPECT_TRUE(quadratic.Contains(t)) << TermKindName(t);
  // The 2FI terms come first, then the square the quadratic adds.
  ASSERT_EQ(quadratic.GetTermCount(), twoFactor.GetTermCount() + 1);
  // Stronger than the containment check above: the shared terms must also hold the same positions.
  // The count asserted before it is 4 + 1 = 5, as the categoric D gets no square.
  for (int i = 0; i < twoFactor.GetTermCount(); ++i) EXPECT_EQ(quadratic.GetTerm(i), twoFactor.GetTerm(i));
  EXPECT_EQ(quadratic.GetTermText(quadratic.GetTermCount() - 1), "E^2");
}

// Index 1 is the process part, since without groups the whole mixture is part 0. With categoric
// factors alone there is no separate -2 entry.
TEST_F(CombinedModelSequences, CategoricOnlyOrdersFollowTheCategoricChoices) {
  // Two categoric factors offer no third order even for a cubic current part.
  EXPECT_EQ(Codes(Build(Factors({2, 2, 0, 0}), 1, 3)[1]), (std::vector<int>{0, 1, 2}));
  // Three offer it, and the current order bounds the list.
  EXPECT_EQ(Codes(Build(Factors({2, 2, 0, 0, 0}), 1, 3)[1]), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Codes(Build(Factors({2, 2, 0, 0, 0}), 1, 2)[1]), (std::vector<int>{0, 1, 2}));
}

// Calls the process-side builder directly, without traits. The kinds make A and B components, C
// categoric, D and E numeric.
TEST(CombinedModelSequencesByOrder, OrderCodesOfTheCurrentProcessPart) {
  OoFactorKinds kinds;
  for (int k : {2, 2, 0, 1, 1}) kinds.AddKind(k, false);
  struct Case {
    // Order code of the current process part. The codes -3 and -4 only bound the list and never
    // appear in it as entries.
    int rc;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {1, {0, 1}},           {-2, {0, 1, -2}},
      {2, {0, 1, -2, 2}},    {-3, {0, 1, -2, 2}},  // special cubic: the quadratic but no cubic
      {3, {0, 1, -2, 2, 3}}, {-4, {0, 1, -2, 2, 3}},
  };
  for (const Case& c : cases) {
    std::vector<OoOrderedModel> sequence;
    BuildCategoricProcessModelSequence(kinds, -1, c.rc, sequence);
    EXPECT_EQ(Codes(sequence), c.codes) << "rc " << c.rc;
  }
  // With two numeric factors the cubic holds the quadratic entry first.
  std::vector<OoOrderedModel> sequence;
  BuildCategoricProcessModelSequence(kinds, -1, 3, sequence);
  // Positions follow the codes {0, 1, -2, 2, 3}: entry 3 is the quadratic, entry 4 the cubic.
  const OoUserModel& quadratic = sequence[3].model;
  const OoUserModel& cubic = sequence[4].model;
  ASSERT_GT(cubic.GetTermCount(), quadratic.GetTermCount());
  for (int i = 0; i < quadratic.GetTermCount(); ++i) EXPECT_EQ(cubic.GetTerm(i), quadratic.GetTerm(i));
  // The expected cubic starts from the quadratic entry and takes in the terms of the full cubic
  // process model; mixture order 0 leaves out the mixture part.
  EXPECT_EQ(cubic, [&] {
    OoUserModel expected = quadratic;
    expected.AddTermsFrom(BuildMixtureProcessModel(kinds, 0, 3, -1, false, 0));
    return expected;
  }());
}

TEST_F(CombinedModelSequences, NumericProcessSideIsTheKindSequence) {
  // Choices are matched to parts by index: the first list is for the mixture, the second for the
  // process side.
  const std::vector<OoChoiceList> choices{Choices({0, 1, 2}), Choices({0, 1, -2, 2, 3})};
  const auto sequences = Build(Factors({2, 2, 2, 1, 1}), 2, 2, {}, choices);
  ASSERT_EQ(sequences.size(), 2u);
  std::vector<OoOrderedModel> mixture;
  kinds.BuildKindModelSequence(2, -1, mixture, choices[0]);
  std::vector<OoOrderedModel> process;
  kinds.BuildKindModelSequence(1, -1, process, choices[1]);
  // Equal codes also mean equal lengths, which the index loops below rely on.
  ASSERT_EQ(Codes(sequences[0]), Codes(mixture));
  ASSERT_EQ(Codes(sequences[1]), Codes(process));
  for (std::size_t i = 0; i < process.size(); ++i) EXPECT_EQ(sequences[1][i].model, process[i].model);
  for (std::size_t i = 0; i < mixture.size(); ++i) EXPECT_EQ(sequences[0][i].model, mixture[i].model);
  // Not bounded by the current order: the kind sequence lists every order offered.
  EXPECT_EQ(Codes(sequences[1]), (std::vector<int>{0, 1, -2, 2, 3}));
}

TEST_F(CombinedModelSequences, AllGroupsFlaggedIsADesignWithoutGroups) {
  const OoFactorInfoList factors = Factors({2, 2, 2, 0});
  const auto plain = Build(factors, 2, 1);
  // This Build overwrites the fixture's members, but the plain sequences were returned by value
  // and stay as they were.
  const auto flagged = Build(factors, 2, 1, {Group({0, 1}, true), Group({2}, true)});
  ASSERT_EQ(flagged.size(), plain.size());
  for (std::size_t p = 0; p < plain.size(); ++p) {
    ASSERT_EQ(Codes(flagged[p]), Codes(plain[p]));
    for (std::size_t i = 0; i < plain[p].size(); ++i) EXPECT_EQ(flagged[p][i].model, plain[p][i].model);
  }
}

// Each unflagged group gets a part of its own, so two groups and the categoric factor E give three
// parts, with the process side at index 2.
TEST_F(CombinedModelSequences, FreeGroupsPutTheProcessSideAfterThem) {
  const auto sequences = Build(Factors({2, 2, 3, 3, 0}), 1, 1, {Group({0, 1}, false), Group({2, 3}, false)});
  ASSERT_EQ(sequences.size(), 3u);
  EXPECT_EQ(Names(sequences[0][1].model), "A B");
  EXPECT_EQ(Names(sequences[1][1].model), "C D");
  EXPECT_EQ(Codes(sequences[2]), (std::vector<int>{0, 1}));
  EXPECT_EQ(Names(sequences[2][1].model), "Intercept E");
}

TEST_F(CombinedModelSequences, PureMixtureFillsOnlyPartZeroAndRebuildingReplaces) {
  traits = MakeAnalysisTraits(Factors({2, 2, 2}), nullptr, kModelKindScheffe, -1, false);
  kinds = traits->GetFactorKinds();
  std::vector<std::vector<OoOrderedModel>> sequences;
  // Only orders 1 and 2 are offered, yet the sequence below starts with 0: the mean is put in
  // front.
  const std::vector<OoChoiceList> choices{Choices({1, 2})};
  BuildCombinedModelSequences(kinds, *traits, sequences, choices, OoUserModel("A B C"));
  ASSERT_EQ(sequences.size(), 1u);
  EXPECT_EQ(Codes(sequences[0]), (std::vector<int>{0, 1, 2}));

  // A second call over the same arrays gives the same parts, not doubled ones.
  const auto combined = Build(Factors({2, 2, 2, 0}), 2, 1);
  // Starting from a filled array shows that the call replaces: appending would give four parts, or
  // longer sequences within the two.
  std::vector<std::vector<OoOrderedModel>> again = combined;
  // The kinds, traits and current model are those the Build call just above left behind, not the
  // pure mixture's.
  BuildCombinedModelSequences(kinds, *traits, again, {}, current);
  ASSERT_EQ(again.size(), combined.size());
  EXPECT_EQ(Codes(again[1]), Codes(combined[1]));
}

}  // namespace

#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"

#include "model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using model_test::Kinds;
using model_test::Names;

std::vector<int> Codes(const std::vector<OoOrderedModel>& sequence) {
  std::vector<int> out;
  for (const OoOrderedModel& e : sequence) out.push_back(e.order);
  return out;
}

OoChoiceList Choices(std::initializer_list<int> ids) {
  OoChoiceList list;
  for (int id : ids) list.Add("order " + std::to_string(id), id);
  return list;
}

OoMixtureGroup Group(std::initializer_list<int> components, bool flagged, int slack = -1) {
  OoMixtureGroup g;
  g.components.assign(components.begin(), components.end());
  g.coefficients.assign(components.size(), 1.0);
  g.totalIsFactor = flagged;
  g.majorComponent = slack;
  g.total = 1.0;
  return g;
}

TEST(ModelSequencesTest, ProcessSequenceWithInteractions) {
  const OoFactorKinds kinds = Kinds({1, 1, 1});
  std::vector<OoOrderedModel> seq;
  kinds.BuildKindModelSequence(1, -1, seq, Choices({0, 1, -2, 2, 3}));
  EXPECT_EQ(Codes(seq), (std::vector<int>{0, 1, -2, 2, 3}));
  EXPECT_EQ(Names(seq[0].model), "Intercept");
  EXPECT_EQ(Names(seq[1].model), "Intercept A B C");
  EXPECT_EQ(Names(seq[2].model), "Intercept A B C AB AC BC");
  EXPECT_EQ(Names(seq[3].model), "Intercept A B C AB AC BC A^2 B^2 C^2");
  EXPECT_EQ(seq[4].model.GetTermCount(), 20);
  // Each entry holds the one before.
  for (std::size_t i = 1; i < seq.size(); ++i)
    EXPECT_TRUE(seq[i - 1].model.TermsNotIn(seq[i].model).IsEmpty() ||
                seq[i].model.TermsNotIn(seq[i - 1].model).IsEmpty());
  EXPECT_TRUE(seq[4].model.TermsNotIn(seq[3].model).IsEmpty());
}

TEST(ModelSequencesTest, QuadraticEntryAfterUnofferedInteractions) {
  // The interactions step ran but -2 is not offered: the quadratic entry is
  // the linear entry followed by the quadratic terms it lacks.
  const OoFactorKinds kinds = Kinds({1, 0});
  std::vector<OoOrderedModel> seq;
  kinds.BuildKindModelSequence(1, -1, seq, Choices({0, 1, 2}));
  EXPECT_EQ(Codes(seq), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Names(seq[2].model), "Intercept A A^2");
  // Held factors are left out of every entry.
  std::vector<OoOrderedModel> held;
  Kinds({1, 1, 1}, {1}).BuildKindModelSequence(1, -1, held, Choices({0, 1, -2, 2}));
  EXPECT_EQ(Names(held[2].model), "Intercept A C AC");
  EXPECT_EQ(Names(held[3].model), "Intercept A C AC A^2 C^2");
}

TEST(ModelSequencesTest, MixtureSequences) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 2, 2});
  std::vector<OoOrderedModel> seq;
  kinds.BuildKindModelSequence(2, -1, seq, Choices({0, 1, -1, 2, -3, 3}));
  EXPECT_EQ(Codes(seq), (std::vector<int>{0, 1, -1, 2, -3, 3}));
  EXPECT_EQ(Names(seq[0].model), "Intercept");
  EXPECT_EQ(Names(seq[1].model), "A B C D E");
  EXPECT_EQ(Names(seq[2].model), "A B C D E A^2 B^2 C^2 D^2 E^2");
  EXPECT_TRUE(seq[2].model.squaresAdded);
  EXPECT_EQ(seq[4].model, GenerateOrderModel(kinds, 2, -3));
  // Three components: no Linear+Squared entry.
  std::vector<OoOrderedModel> three;
  Kinds({2, 2, 2}).BuildKindModelSequence(2, -1, three, Choices({0, 1, -1, 2, -3, 3}));
  EXPECT_EQ(Codes(three), (std::vector<int>{0, 1, 2, -3, 3}));
  // A slack component: the interactions step, no special cubic.
  std::vector<OoOrderedModel> slack;
  Kinds({2, 2, 2, 2}).BuildKindModelSequence(2, 3, slack, Choices({0, 1, -2, 2, -3, 3}));
  EXPECT_EQ(Codes(slack), (std::vector<int>{0, 1, -2, 2, 3}));
  EXPECT_EQ(Names(slack[2].model), "Intercept A B C AB AC BC");
  EXPECT_EQ(Names(slack[1].model), "Intercept A B C");
}

TEST(ModelSequencesTest, GroupSequences) {
  // Group 0: A..D (kind 2, free); group 1: E, F, G (kind 3, free, slack G).
  const OoFactorKinds kinds = Kinds({2, 2, 2, 2, 3, 3, 3, 1}, {3});
  const std::vector<OoMixtureGroup> groups = {Group({0, 1, 2, 3}, false), Group({4, 5, 6}, false, 6)};
  std::vector<std::vector<OoOrderedModel>> sequences(3);
  sequences[2].emplace_back(OoUserModel("Intercept H"), 1);  // a process part after the groups
  kinds.BuildGroupModelSequences(2, groups, sequences, {Choices({0, 1, -1, 2, -3, 3}), Choices({0, 1, -2, 2})});
  ASSERT_EQ(sequences.size(), 3u);
  // Group 0 (held D left out): only three members, and only four of kind 2.
  EXPECT_EQ(Codes(sequences[0]), (std::vector<int>{0, 1, -1, 2, -3, 3}));
  EXPECT_EQ(Names(sequences[0][1].model), "A B C");
  EXPECT_EQ(Names(sequences[0][2].model), "A B C A^2 B^2 C^2");
  EXPECT_EQ(Names(sequences[0][4].model), "A B C AB AC BC ABC");
  // Group 1 has a slack component: slack models, with the -2 entry.
  EXPECT_EQ(Codes(sequences[1]), (std::vector<int>{0, 1, -2, 2}));
  EXPECT_EQ(Names(sequences[1][0].model), "Intercept");
  EXPECT_EQ(Names(sequences[1][1].model), "Intercept E F");
  EXPECT_EQ(Names(sequences[1][2].model), "Intercept E F EF");
  EXPECT_EQ(Names(sequences[1][3].model), "Intercept E F EF E^2 F^2");
  // The part after the groups is left alone.
  EXPECT_EQ(Names(sequences[2][0].model), "Intercept H");
}

TEST(ModelSequencesTest, GroupSequencesWithFlaggedGroups) {
  const OoFactorKinds kinds = Kinds({2, 2, 2, 2});
  const std::vector<OoMixtureGroup> groups = {Group({2, 3}, true, 2), Group({0, 1, 2}, false)};
  std::vector<std::vector<OoOrderedModel>> sequences;
  kinds.BuildGroupModelSequences(2, groups, sequences, {Choices({0, 1, 2})});
  ASSERT_EQ(sequences.size(), 1u);
  EXPECT_EQ(Codes(sequences[0]), (std::vector<int>{0, 1, 2}));
  // Every entry loses the flagged group's slack component C.
  EXPECT_EQ(Names(sequences[0][1].model), "A B");
  EXPECT_EQ(Names(sequences[0][2].model), "A B AB");
  // No choices given for a group: the mean and the linear model only.
  std::vector<std::vector<OoOrderedModel>> bare;
  kinds.BuildGroupModelSequences(2, {Group({0, 1}, false)}, bare, {});
  EXPECT_EQ(Codes(bare[0]), (std::vector<int>{0, 1}));
}

}  // namespace

// The random-effects design of a mixed model: Z, the random terms and their
// structures, the strata of the fixed terms and the level labels.
#include "analysis/mixed/RandomEffectsDesign.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/OoRandomTerm.h"
#include "design/steps/OoRestrictedNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

OoIndex Labels(std::vector<int> values) { return OoIndex(values.begin(), values.end()); }

std::vector<int> Values(const OoIndex& index) { return std::vector<int>(index.begin(), index.end()); }

// Eight runs: blocks (level 3) of runs 0-3 and 4-7, two whole plots (level 1)
// of two runs in each block. Group ids carry gaps (0, 2, 5, 7).
void FillTree(OoRestrictedNode& root, const std::vector<int>& groups) {
  for (int run = 0; run < 8; ++run) {
    OoIndex path = Labels({run, groups[static_cast<std::size_t>(run)], 0, run < 4 ? 0 : 1});
    root.InsertPath(path);
  }
}

// Z Z' of a 0/1 matrix, the structure every random term must equal.
arma::mat Pattern(const arma::Mat<std::int16_t>& Z) {
  const arma::mat dense = arma::conv_to<arma::mat>::from(Z);
  return dense * dense.t();
}

}  // namespace

TEST(RandomEffectsDesign, RenumberLabelsClosesGapsInOrder) {
  OoIndex labels = Labels({0, 3, 3, 5});
  RenumberLabels(labels);
  EXPECT_EQ(Values(labels), (std::vector<int>{0, 1, 1, 2}));
  OoIndex shifted = Labels({4, 2, 2});
  RenumberLabels(shifted);
  EXPECT_EQ(Values(shifted), (std::vector<int>{1, 0, 0}));
}

// Worked by hand: each label becomes the number of distinct labels from 0
// below it; a negative label stays. A damaged file's group id of a billion
// costs no more than a small one.
TEST(RandomEffectsDesign, RenumberLabelsRanksTheLabelsWhateverTheirSize) {
  struct Case {
    std::vector<int> labels;
    std::vector<int> renumbered;
  };
  const Case cases[] = {
      {{7, 7, 7}, {0, 0, 0}},    {{0, 1000000000, 5, 5}, {0, 2, 1, 1}},
      {{2147483647, 0}, {1, 0}}, {{-3, 4, 9}, {-3, 0, 1}},
      {{-1, -1}, {-1, -1}},
  };
  for (const Case& c : cases) {
    OoIndex labels = Labels(c.labels);
    RenumberLabels(labels);
    EXPECT_EQ(Values(labels), c.renumbered) << ::testing::PrintToString(c.labels);
  }
}

TEST(RandomEffectsDesign, GroupCount) {
  EXPECT_EQ(GroupCount(OoIndex()), 0);
  EXPECT_EQ(GroupCount(Labels({0, 2, 1})), 3);
  EXPECT_EQ(GroupCount(Labels({1, 2147483647})), 2);
  EXPECT_EQ(GroupCount(Labels({2147483646})), 0);
}

TEST(RandomEffectsDesign, BlocksAndGroupsGiveZAndTerms) {
  OoREMLData data;
  OoLevelLabels labels(4);
  labels[1] = Labels({0, 0, 1, 1, 2, 2, 3, 3});
  labels[3] = Labels({0, 0, 0, 0, 1, 1, 1, 1});
  BuildRandomTerms(data, labels);

  const arma::Mat<std::int16_t>& Z = *data.randomStructure;
  ASSERT_EQ(Z.n_rows, 8u);
  ASSERT_EQ(Z.n_cols, 6u);
  for (arma::uword r = 0; r < 8; ++r) {
    EXPECT_EQ(Z(r, r < 4 ? 0 : 1), 1) << r;  // block columns first
    EXPECT_EQ(Z(r, 2 + r / 2), 1) << r;      // then one column per group
    EXPECT_EQ(arma::accu(arma::conv_to<arma::ivec>::from(Z.row(r).t())), 2) << r;
  }
  ASSERT_EQ(data.randomTerms.size(), 3u);
  struct Expected {
    const char* name;
    std::uint64_t first;
    std::uint64_t levels;
    int stratum;
  };
  const Expected expected[] = {{"Block", 0, 2, 3}, {"Group", 2, 4, 1}, {"Residual", 6, 1, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(data.randomTerms[i]->name, expected[i].name);
    EXPECT_EQ(data.randomTerms[i]->firstColumn, expected[i].first);
    EXPECT_EQ(data.randomTerms[i]->levelCount, expected[i].levels);
    EXPECT_EQ(data.randomTerms[i]->stratum, expected[i].stratum);
  }
  // Contiguous groups: all-ones blocks of the group sizes.
  EXPECT_EQ(data.randomTerms[0]->structure.BlockCount(), 2u);
  EXPECT_EQ(data.randomTerms[1]->structure.BlockCount(), 4u);
  EXPECT_TRUE(arma::approx_equal(data.randomTerms[1]->structure.ToDense(), Pattern(Z.cols(2, 5)), "absdiff", 0.0));
  // The residual: the identity over the runs of Z (no responses here).
  EXPECT_EQ(data.randomTerms[2]->structure.BlockCount(), 8u);
  EXPECT_TRUE(arma::approx_equal(data.randomTerms[2]->structure.ToDense(), arma::eye(8, 8), "absdiff", 0.0));
  EXPECT_EQ(RandomLevelLabels(data.randomTerms),
            (std::vector<std::string>{"Block 1", "Block 2", "Group 1", "Group 2", "Group 3", "Group 4"}));
}

TEST(RandomEffectsDesign, StructureOfInterleavedOrIncompleteGroupsIsDense) {
  struct Case {
    const char* what;
    arma::Mat<std::int16_t> Zi;
    std::size_t blocks;
  };
  const Case cases[] = {
      {"contiguous", {{1, 0}, {1, 0}, {0, 1}}, 2},
      {"interleaved", {{1, 0}, {0, 1}, {1, 0}}, 1},
      // Runs 2 and 3 belong to no group.
      {"ungrouped rows", {{1, 0}, {0, 1}, {0, 0}, {0, 0}}, 1},
  };
  for (const Case& c : cases) {
    OoRandomTerm term(0, c.Zi.n_cols, 1, "Group");
    term.BuildStructure(c.Zi);
    EXPECT_EQ(term.structure.BlockCount(), c.blocks) << c.what;
    EXPECT_TRUE(arma::approx_equal(term.structure.ToDense(), Pattern(c.Zi), "absdiff", 0.0)) << c.what;
  }
  EXPECT_TRUE(HasContiguousColumns(arma::Mat<std::int16_t>()));
  EXPECT_TRUE(HasContiguousColumns(arma::Mat<std::int16_t>{{0, 1}, {0, 1}, {0, 0}}));
  EXPECT_FALSE(HasContiguousColumns(arma::Mat<std::int16_t>{{1, 0}, {0, 1}, {1, 0}}));
}

TEST(RandomEffectsDesign, StructureFromTreeRenumbersFlaggedLevelsOnly) {
  OoRestrictedNode root;
  FillTree(root, {0, 0, 2, 2, 5, 5, 7, 7});
  OoREMLData data;
  // Level 0 is never random; level 2 is not flagged.
  BuildRandomStructure(data, OoLevelFlags{true, true, false, true}, root);
  const arma::Mat<std::int16_t>& Z = *data.randomStructure;
  ASSERT_EQ(Z.n_cols, 6u);
  for (arma::uword r = 0; r < 8; ++r) EXPECT_EQ(Z(r, 2 + r / 2), 1) << r;
  ASSERT_EQ(data.randomTerms.size(), 3u);
  EXPECT_EQ(data.randomTerms[1]->levelCount, 4u);

  // Without renumbering the gaps stay as columns.
  const arma::Mat<std::int16_t> raw = BuildIncidenceMatrixFromTree(OoLevelFlags{false, true}, root);
  EXPECT_EQ(raw.n_cols, 8u);
  EXPECT_EQ(raw(4, 5), 1);

  OoRestrictedNode plain;
  FillTree(plain, {0, 0, 1, 1, 2, 2, 3, 3});
  EXPECT_EQ(GroupLevelLabels(OoLevelFlags{false, true, false, true}, plain),
            (std::vector<std::string>{"Block 1", "Block 2", "Group 1", "Group 2", "Group 3", "Group 4"}));
  EXPECT_TRUE(GroupLevelLabels(OoLevelFlags{true}, plain).empty());
}

TEST(RandomEffectsDesign, AssignStrataFromTheColumnsOfEachTerm) {
  // Four whole plots of two runs: A constant within plots, B varying within.
  const arma::vec A = {-1, -1, 1, 1, -1, -1, 1, 1};
  const arma::vec B = {-1, 1, -1, 1, -1, 1, -1, 1};
  OoREMLData data;
  // Columns: intercept, A, B, and the two columns (A, B) of a term C.
  data.X = OoColumnIndexedMatrix(arma::mat(arma::join_rows(arma::join_rows(arma::ones(8), A, B), A, B)));
  data.terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  data.terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 1, 1));
  data.terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("B"), 2, 1));
  OoLevelLabels labels(2);
  labels[1] = Labels({0, 0, 1, 1, 2, 2, 3, 3});
  BuildRandomTerms(data, labels);
  EXPECT_FALSE(AssignStrata(data, 0));
  EXPECT_EQ(data.terms[0]->stratum, 1);
  EXPECT_EQ(data.terms[1]->stratum, 1);
  EXPECT_EQ(data.terms[2]->stratum, 0);

  // A term over one whole-plot and one split-plot column.
  data.terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("C"), 3, 2));
  EXPECT_TRUE(AssignStrata(data, 0));
  EXPECT_EQ(data.terms[3]->stratum, 0);
}

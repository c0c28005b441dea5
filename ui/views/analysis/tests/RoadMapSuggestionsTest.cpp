// The road map's suggested designs by counts and expected model.
#include "design/object/OoDesignTypeDescriptor.h"
#include "ui/views/analysis/steps/RoadMapSuggestions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Reduces each row to its name and run count, in row order. Comparing the resulting vectors
// therefore checks the order of the suggestions as well as their content.
std::vector<std::pair<std::string, int>> NamesAndRuns(const OoRoadMapSuggestions& s) {
  std::vector<std::pair<std::string, int>> rows;
  for (const OoRoadMapSuggestion& row : s.rows) rows.emplace_back(row.name, row.runs);
  return rows;
}

// The first choice stays 1 in both variants, so the third entry alone decides between the two sets
// of suggestions. Numeric(3, true) yields {1, 0, 1, 0} and Numeric(3, false) yields {1, 0, 0, 0}.
OoDesignTypeDescriptor Numeric(int count, bool nonLinear) {
  OoDesignTypeDescriptor d;
  d.numericCount = count;
  d.pageOneChoices = {1, 0, nonLinear ? 1 : 0, 0};
  return d;
}

TEST(RoadMapSuggestionsTest, NumericFactorsWithANonLinearModel) {
  const OoRoadMapSuggestions three = SuggestRoadMapDesigns(Numeric(3, true));
  EXPECT_EQ(three.studyType, 3);
  EXPECT_EQ(NamesAndRuns(three),
            (std::vector<std::pair<std::string, int>>{
                {"CCD", 20}, {"Box-Behnken", 17}, {"Optimal (Quadratic)", 16}, {"Optimal (Cubic)", 26}}));
  EXPECT_EQ(three.runTexts.at(1), "17 runs");
  EXPECT_EQ(three.rows.at(1).designId, 8);
  // The same id and parameters must reach the descriptor when the view stores this design, which
  // the view tests check.
  EXPECT_EQ(three.rows.at(1).parameters, (std::array<int, 3>{2, -99, -99}));

  const OoRoadMapSuggestions seven = SuggestRoadMapDesigns(Numeric(7, true));
  // Stops the test here on a wrong count, before the indexed reads below can throw.
  ASSERT_EQ(seven.rows.size(), 5u);
  EXPECT_EQ(NamesAndRuns(seven).at(0), (std::pair<std::string, int>{"CCD", 152}));
  // Box-Behnken moves from index 1 with three factors to index 2 with seven, so a further row
  // stands between it and the CCD.
  EXPECT_EQ(NamesAndRuns(seven).at(2), (std::pair<std::string, int>{"Box-Behnken", 62}));
  // More than seven factors: nothing to suggest.
  EXPECT_TRUE(SuggestRoadMapDesigns(Numeric(8, true)).rows.empty());
  // Linear expected: the two-level factorials.
  const OoRoadMapSuggestions linear = SuggestRoadMapDesigns(Numeric(3, false));
  EXPECT_EQ(linear.studyType, 4);
  // The run counts follow from the names: 2^(3-1) = 4 and 2^3 = 8.
  EXPECT_EQ(NamesAndRuns(linear),
            (std::vector<std::pair<std::string, int>>{{"2^3-1 (Res III)", 4}, {"2^3 (Full)", 8}}));
}

TEST(RoadMapSuggestionsTest, CategoricMixtureAndCombinedStudies) {
  // Categoric factors of more than two levels: only for exactly one factor.
  struct Case {
    int categoric;
    std::size_t rows;
  };
  for (const Case c : {Case{1, 1}, Case{2, 0}}) {
    OoDesignTypeDescriptor d;
    d.categoricCount = c.categoric;
    // Set in both cases, so the difference between one row and none comes from the factor count
    // alone.
    d.moreThanTwoLevels = 1;
    const OoRoadMapSuggestions s = SuggestRoadMapDesigns(d);
    EXPECT_EQ(s.studyType, 4);
    EXPECT_EQ(s.rows.size(), c.rows) << c.categoric;
  }
  // Three mixture components: none; two: the mixture tables.
  OoDesignTypeDescriptor mixture;
  mixture.componentCounts = {3, 0};
  mixture.pageOneChoices = {1, 0, 1, 0};
  EXPECT_EQ(SuggestRoadMapDesigns(mixture).studyType, 2);
  EXPECT_TRUE(SuggestRoadMapDesigns(mixture).rows.empty());
  // The choices {1, 0, 1, 0} stay as they were. Going from three components to two is the sole
  // change, and it takes the result from no rows to four.
  mixture.componentCounts = {2, 0};
  EXPECT_EQ(SuggestRoadMapDesigns(mixture).rows.size(), 4u);
  // Mixture with process factors: the three optimal designs, each "10 runs".
  OoDesignTypeDescriptor combined;
  combined.componentCounts = {3, 0};
  // Numeric factors beside mixture components turn study type 2 into 5, even with the page choices
  // left at their defaults.
  combined.numericCount = 2;
  const OoRoadMapSuggestions s = SuggestRoadMapDesigns(combined);
  EXPECT_EQ(s.studyType, 5);
  ASSERT_EQ(s.rows.size(), 3u);
  EXPECT_EQ(s.runTexts, (std::vector<std::string>{"10 runs", "10 runs", "10 runs"}));
  EXPECT_EQ(s.rows.at(1).name, "Optimal (Quadratic x 2FI)");
  EXPECT_EQ(s.rows.at(1).parameters, (std::array<int, 3>{-2, 2, 2}));
  // No factors at all: nothing.
  EXPECT_TRUE(SuggestRoadMapDesigns(OoDesignTypeDescriptor{}).rows.empty());
}

}  // namespace

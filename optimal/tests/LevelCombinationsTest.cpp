// Level combinations of all-categoric models: the baseline row, the rows of
// each term, the shuffled level lists and cancelling.
#include "optimal/candidates/LevelCombinations.h"

#include "foundation/runtime/CancelException.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "numerics/ThreadRng.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Turns the matrix into one vector per combination, so that a whole table can be compared with ==.
// Get takes the column first, then the row: j runs over the factors and i over the combinations.
std::vector<std::vector<int>> RowsOf(const OoMatrix& m) {
  std::vector<std::vector<int>> rows;
  for (std::uint64_t i = 0; i < m.GetRowCount(); ++i) {
    std::vector<int> row;
    for (std::uint64_t j = 0; j < m.GetColumnCount(); ++j) row.push_back(static_cast<int>(m.Get(j, i)));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(LevelCombinations, MainEffectsGiveOneRowPerNonBaselineLevel) {
  // 1 + (2 - 1) + (3 - 1) + (4 - 1) = 7 rows.
  OoMatrix m;
  EnumerateLevelCombinations({2, 3, 4}, OoUserModel("Intercept A B C"), m, false);
  // Columns are A, B, C. After the baseline the rows come in term order, each moving one factor
  // and leaving the others at 0.
  const std::vector<std::vector<int>> expected = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0},
                                                  {0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
  EXPECT_EQ(RowsOf(m), expected);
}

TEST(LevelCombinations, InteractionPairsTheNonBaselineLevels) {
  // BC adds (3 - 1) x (4 - 1) = 6 rows: levels 1-2 of B with levels 1-3 of C.
  OoMatrix m;
  EnumerateLevelCombinations({2, 3, 4}, OoUserModel("Intercept A B C BC"), m, false);
  const std::vector<std::vector<int>> rows = RowsOf(m);
  // Fatal on purpose: with fewer than 7 rows, begin() + 7 below would pass the end.
  ASSERT_EQ(rows.size(), 13u);
  // Skips the baseline and the 1 + 2 + 3 main-effect rows.
  const std::vector<std::vector<int>> interaction(rows.begin() + 7, rows.end());
  // A stays at 0, and B changes faster than C: both levels of B come before C moves on.
  const std::vector<std::vector<int>> expected = {{0, 1, 1}, {0, 2, 1}, {0, 1, 2}, {0, 2, 2}, {0, 1, 3}, {0, 2, 3}};
  EXPECT_EQ(interaction, expected);
}

TEST(LevelCombinations, InterceptOnlyGivesTheBaseline) {
  OoMatrix m;
  EnumerateLevelCombinations({3, 2}, OoUserModel("Intercept"), m, false);
  // The extra parentheses keep the macro from splitting its argument at the commas of the template
  // and braces.
  EXPECT_EQ(RowsOf(m), (std::vector<std::vector<int>>{{0, 0}}));
}

TEST(LevelCombinations, ShuffledListsStillCoverEveryLevel) {
  SeedThreadRng(11);
  OoMatrix m;
  EnumerateLevelCombinations({2, 3, 4}, OoUserModel("Intercept A B C"), m, true);
  const std::vector<std::vector<int>> rows = RowsOf(m);
  // The row indices below go up to 6, so a shorter table must end the test here.
  ASSERT_EQ(rows.size(), 7u);
  // The baseline and the factor's own rows hold each of its levels once.
  const std::vector<std::vector<int>> ownRows = {{0, 1}, {0, 2, 3}, {0, 4, 5, 6}};
  const int levels[] = {2, 3, 4};
  for (int f = 0; f < 3; ++f) {
    std::set<int> seen;
    for (int r : ownRows[static_cast<std::size_t>(f)])
      seen.insert(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(f)]);
    // The set drops repeats, so a full count means no level came twice: C needs four different
    // values in rows 0, 4, 5 and 6.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(levels[f])) << f;
  }
  // The same seed gives the same table.
  SeedThreadRng(11);
  OoMatrix again;
  EnumerateLevelCombinations({2, 3, 4}, OoUserModel("Intercept A B C"), again, true);
  EXPECT_EQ(RowsOf(again), rows);
}

TEST(LevelCombinations, CancelThrows) {
  testsupport::RecordingProgress progress(2);
  OoMatrix m;
  try {
    EnumerateLevelCombinations({2, 3, 4}, OoUserModel("Intercept A B C"), m, false, &progress);
    // Reached only if the call returns normally.
    FAIL() << "no cancel";
  } catch (const CancelException& e) {
    EXPECT_STREQ(e.what(), "Cancelled during build. You will have to restart the build process again.");
  }
}

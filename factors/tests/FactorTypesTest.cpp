// Factor kinds and the questions asked of a kind.
#include <gtest/gtest.h>

#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"

// The tests below pass raw numbers instead of these constants, so renumbering a kind breaks them
// too.
TEST(FactorTypes, KindsAreTheStoredCodes) {
  EXPECT_EQ(kFactorCategoric, 0);
  EXPECT_EQ(kFactorNumeric, 1);
  EXPECT_EQ(kFactorMixture, 2);
  EXPECT_EQ(kFactorMixture2, 3);
}

// A check written as "2 or more" would wrongly accept 4.
TEST(FactorTypes, MixtureTypesAreBothComponentGroups) {
  EXPECT_FALSE(IsMixtureType(-1));
  EXPECT_FALSE(IsMixtureType(0));
  EXPECT_FALSE(IsMixtureType(1));
  EXPECT_TRUE(IsMixtureType(2));
  EXPECT_TRUE(IsMixtureType(3));
  EXPECT_FALSE(IsMixtureType(4));
}

// Neither question is the negation of the other: -1 and 4 get false from both, so a caller cannot
// infer one answer from the other.
TEST(FactorTypes, ProcessTypesAreCategoricAndNumeric) {
  EXPECT_FALSE(IsProcessType(-1));
  EXPECT_TRUE(IsProcessType(0));
  EXPECT_TRUE(IsProcessType(1));
  EXPECT_FALSE(IsProcessType(2));
  EXPECT_FALSE(IsProcessType(3));
  EXPECT_FALSE(IsProcessType(4));
}

TEST(FactorTypes, ChangeClassesNameTheStoredCodes) {
  EXPECT_EQ(HardnessName(kChangeClassEasy), "Easy");
  EXPECT_EQ(HardnessName(kChangeClassHard), "Hard");
  EXPECT_EQ(HardnessName(kChangeClassVeryHard), "Very Hard");
  EXPECT_EQ(HardnessName(kChangeClassBlock), "Block");
}

// Study and design type codes: the enumerators carry the codes that design
// files store, and name the types the vocabulary displays for those codes.
#include <gtest/gtest.h>

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesignPointInfo.h"
#include "factors/vocabulary/EnumerationVocabularies.h"

// Tests the displayed names alone; the numeric values of the study codes are not compared here,
// unlike those of the design types below.
TEST(DesignTypes, StudyTypesNameTheStoredCodes) {
  EXPECT_EQ(StudyTypeName(kStudyNone), "None");
  EXPECT_EQ(StudyTypeName(kStudyOneFactor), "One Factor");
  EXPECT_EQ(StudyTypeName(kStudyMixture), "Mixture");
  EXPECT_EQ(StudyTypeName(kStudyResponseSurface), "Response Surface");
  EXPECT_EQ(StudyTypeName(kStudyFactorial), "Factorial");
  EXPECT_EQ(StudyTypeName(kStudyCombined), "Combined");
}

TEST(DesignTypes, DesignTypesNameTheStoredCodes) {
  struct Case {
    EDesignType type;
    int code;
    const char* name;
  };
  // The codes run from 0 to 28 without a gap. The two family codes, 24 and 27, have no name of
  // their own and show "None" like code 0, so a displayed name can't be turned back into a code
  // unambiguously.
  const Case cases[] = {
      {kDesignNone, 0, "None"},
      {kDesignOneFactor, 1, "One Factor"},
      {kDesignTwoLevelFactorial, 2, "2 Level Factorial"},
      {kDesignPlackettBurman, 3, "Plackett Burman"},
      {kDesignIrregularFraction, 4, "Irregular Fraction"},
      {kDesignPentagonal, 5, "Pentagonal"},
      {kDesignHexagonal, 6, "Hexagonal"},
      {kDesignCentralComposite, 7, "Central Composite"},
      {kDesignBoxBehnken, 8, "Box-Behnken"},
      {kDesignThreeLevelFactorial, 9, "3 Level Factorial"},
      {kDesignOptimal, 10, "Optimal"},
      {kDesignSimplexLattice, 11, "Simplex Lattice"},
      {kDesignSimplexCentroid, 12, "Simplex Centroid"},
      {kDesignSimplexScreening, 13, "Simplex Screening"},
      {kDesignUserDefined, 14, "User Defined"},
      {kDesignDistanceBased, 15, "Distance Based"},
      {kDesignModifiedDistance, 16, "Modified Distance"},
      {kDesignHybrid, 17, "Hybrid"},
      {kDesignNonSimplexScreening, 18, "NonSimplex Screening"},
      {kDesignFullFactorial, 19, "Full Factorial"},
      {kDesignTaguchi, 20, "Taguchi OA"},
      {kDesignHistoricalData, 21, "Historical Data"},
      {kDesignMinRunResV, 22, "Minimum Run Resolution V"},
      {kDesignMinRunResIV, 23, "Minimum Run Resolution IV"},
      {kDesignMiscResponseSurfaceFamily, 24, "None"},
      {kDesignSimpleSample, 25, "Simple Sample"},
      {kDesignDefinitiveScreening, 26, "Definitive Screening"},
      {kDesignMixtureScreeningFamily, 27, "None"},
      {kDesignUnknown, 28, "Unknown Design"},
  };
  for (const Case& c : cases) {
    // Pins the number itself, because stored files hold it. An enumerator inserted in the middle
    // would shift those after it: one placed before kDesignOptimal would turn its 10 into 11, and
    // existing files would then be read as another design type.
    EXPECT_EQ(c.type, c.code) << c.name;
    EXPECT_EQ(DesignTypeName(c.type), c.name) << c.code;
  }
}

// Six study types are tried, and two of them must pass: a one-factor study counts as factorial,
// while a combined study does not.
TEST(DesignTypes, OneFactorAndFactorialStudiesAreAnalysedAsFactorial) {
  EXPECT_FALSE(IsFactorialStudyType(kStudyNone));
  EXPECT_TRUE(IsFactorialStudyType(kStudyOneFactor));
  EXPECT_FALSE(IsFactorialStudyType(kStudyMixture));
  EXPECT_FALSE(IsFactorialStudyType(kStudyResponseSurface));
  EXPECT_TRUE(IsFactorialStudyType(kStudyFactorial));
  EXPECT_FALSE(IsFactorialStudyType(kStudyCombined));
}

// Point types and row statuses are separate code sets with their own name functions.
// "Verification" occurs in both, so the text alone doesn't tell whether it describes how a run was
// built or how its row is marked.
TEST(DesignTypes, RunCodesNameTheStoredCodes) {
  EXPECT_EQ(PointTypeName(kBuildPointModel), "Model");
  EXPECT_EQ(PointTypeName(kBuildPointLackOfFit), "Lack of Fit");
  EXPECT_EQ(PointTypeName(kBuildPointReplicate), "Replicate");
  EXPECT_EQ(PointTypeName(kBuildPointCenter), "Center");
  EXPECT_EQ(PointTypeName(kBuildPointVerification), "Verification");
  EXPECT_EQ(PointTypeName(kBuildPointNotApplicable), "NA");
  EXPECT_EQ(RowStatusName(kRowNormal), "Normal");
  EXPECT_EQ(RowStatusName(kRowIgnored), "Ignored");
  EXPECT_EQ(RowStatusName(kRowHighlighted), "Highlighted");
  EXPECT_EQ(RowStatusName(kRowVerification), "Verification");
}

#pragma once
// Study types and design types of a design. Design files, dictionaries and
// build parameters store them as plain int32; the enumerators compare with
// those ints and convert to them without a cast.
#include <cstdint>

enum EStudyType : std::int32_t {
  kStudyNone = 0,
  kStudyOneFactor = 1,
  kStudyMixture = 2,
  kStudyResponseSurface = 3,
  kStudyFactorial = 4,
  kStudyCombined = 5,
};

// One-factor and factorial studies are analysed with factorial models.
constexpr bool IsFactorialStudyType(int studyType) {
  return studyType == kStudyFactorial || studyType == kStudyOneFactor;
}

// Named after the display names (DesignTypeName). 24 and 27 name no design
// type; the design-type wizard uses them for the families it groups.
enum EDesignType : std::int32_t {
  kDesignNone = 0,
  kDesignOneFactor = 1,
  kDesignTwoLevelFactorial = 2,
  kDesignPlackettBurman = 3,
  kDesignIrregularFraction = 4,
  kDesignPentagonal = 5,
  kDesignHexagonal = 6,
  kDesignCentralComposite = 7,
  kDesignBoxBehnken = 8,
  kDesignThreeLevelFactorial = 9,
  kDesignOptimal = 10,
  kDesignSimplexLattice = 11,
  kDesignSimplexCentroid = 12,
  kDesignSimplexScreening = 13,
  kDesignUserDefined = 14,
  kDesignDistanceBased = 15,
  kDesignModifiedDistance = 16,
  kDesignHybrid = 17,
  kDesignNonSimplexScreening = 18,
  kDesignFullFactorial = 19,
  kDesignTaguchi = 20,
  kDesignHistoricalData = 21,
  kDesignMinRunResV = 22,
  kDesignMinRunResIV = 23,
  // The wizard's miscellaneous response-surface family (3-level factorial,
  // hybrid, pentagonal, hexagonal).
  kDesignMiscResponseSurfaceFamily = 24,
  kDesignSimpleSample = 25,
  kDesignDefinitiveScreening = 26,
  // The wizard's mixture screening family (simplex and non-simplex screening).
  kDesignMixtureScreeningFamily = 27,
  kDesignUnknown = 28,
};

#pragma once
// The read-only tables behind RegularFractionGenerators.h, written by
// scripts/make-fraction-tables into RegularFractionGeneratorData.cpp.
#include "optimal/fractions/RegularFractionGenerators.h"

#include <cstdint>

inline constexpr int kFractionGeneratorRows = 261;
inline constexpr int kFactorGeneratorPositions = 2680;
inline constexpr int kBlockGeneratorPositions = 2368;

// Rows ordered by log2 runs, then by factors.
extern const FractionGeneratorRow kFractionGeneratorIndex[kFractionGeneratorRows];
// Sets without blocks and for 2, 4 and 8 blocks, addressed by the same positions.
extern const std::uint16_t kFactorGeneratorWords[4][kFactorGeneratorPositions];
extern const std::uint16_t kBlockGeneratorWords[kBlockGeneratorPositions];

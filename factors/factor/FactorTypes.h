#pragma once
// Factor kinds (EFactorType), the questions asked of a kind, and the split-plot
// change classes (EFactorHardness). Factor records, model spaces and design
// files hold both as plain int32; the enumerators compare with them and convert
// to them without a cast.
#include <cstdint>

enum EFactorType : std::int32_t {
  kFactorCategoric = 0,
  kFactorNumeric = 1,
  // A component of the first mixture group.
  kFactorMixture = 2,
  // A component of the second mixture group.
  kFactorMixture2 = 3,
};

// Split-plot hardness of a factor: its change class.
enum EFactorHardness : std::int32_t {
  kChangeClassEasy = 0,
  kChangeClassHard = 1,
  kChangeClassVeryHard = 2,
  kChangeClassBlock = 3,
};

// Kinds 2 and 3: a mixture component of either group.
constexpr bool IsMixtureType(int kind) { return kind == kFactorMixture || kind == kFactorMixture2; }
// Kinds 0 and 1: a process factor, categoric or numeric.
constexpr bool IsProcessType(int kind) { return kind == kFactorCategoric || kind == kFactorNumeric; }

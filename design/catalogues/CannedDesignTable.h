#pragma once
// The canned design catalogue: one constant row per ready-made design matrix
// (central composite cores, Box-Behnken, three-level, one-factor, polygon and
// hybrid response-surface designs, irregular and minimum-run two-level
// designs, Plackett-Burman and definitive screening designs), read through
// OoCannedDesign. The rows are written by scripts/make-canned-designs.
#include <cstdint>
#include <string_view>

// Family codes of the catalogue rows (9 is not used; 12 is the split-plot
// generator catalogue's).
inline constexpr std::int32_t kCannedCentralComposite = 1;
inline constexpr std::int32_t kCannedOneFactor = 2;
inline constexpr std::int32_t kCannedThreeLevel = 3;
inline constexpr std::int32_t kCannedHexagon = 4;
inline constexpr std::int32_t kCannedPentagon = 5;
inline constexpr std::int32_t kCannedBoxBehnken = 6;
inline constexpr std::int32_t kCannedHybrid = 7;
inline constexpr std::int32_t kCannedIrregularResV = 8;
inline constexpr std::int32_t kCannedMinimumRun = 10;
inline constexpr std::int32_t kCannedPlackettBurman = 11;
inline constexpr std::int32_t kCannedDefinitiveScreening = 13;

// Subtypes of the central composite cores and the minimum-run designs.
inline constexpr std::int32_t kCannedCoreFull = 1;
inline constexpr std::int32_t kCannedCoreFraction = 2;
inline constexpr std::int32_t kCannedCoreSmall = 3;
inline constexpr std::int32_t kCannedMinimumRunResIV = 4;
inline constexpr std::int32_t kCannedMinimumRunResV = 5;

// One design of the catalogue.
struct OoCannedDesignEntry {
  const char* name;                   // unique key
  std::int32_t family;                // family code above
  std::int32_t subtype;               // variant within the family
  std::int32_t factors;               // columns k of the matrix
  std::int32_t runs;                  // rows n: without centre points and, for cores, without axial runs
  const char* blockSizes;             // run counts of consecutive blocks, ","-separated; a trailing 0 is
                                      // the axial block of a central composite core
  std::int32_t modelCode;             // 1 linear, 2 quadratic, 3 cubic, 4 screening
  std::int32_t centrePointsPerBlock;  // centre points added to each (factorial) block
  std::int32_t lastBlockCount;        // cores: centre points of the last block; definitive screening:
                                      // the number of two-level categoric factors (the last columns)
  std::int32_t symbolic;              // 1: one character per value; 0: numbers separated by ","
  const char* matrix;                 // n x k values, run by run
};

// 405 designs and a last row named "INVALID" that ends every look-up.
inline constexpr int kCannedDesignCount = 406;
extern const OoCannedDesignEntry kCannedDesigns[kCannedDesignCount];

// The row named exactly name (case-sensitive), or null; never the "INVALID" row.
const OoCannedDesignEntry* FindCannedDesignEntry(std::string_view name);

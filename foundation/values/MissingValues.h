#pragma once
// Markers of absent values, one per kind of cell value. A double is missing when
// it equals kMissingValue bit for bit; the marker lies just below the largest
// double so that it survives text round trips in older files.
#include <bit>
#include <cstdint>

inline constexpr std::int16_t kMissingShort = -32768;
inline constexpr std::int32_t kMissingInt = 2147483647;
inline constexpr double kMissingValue = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFD7B9609AULL});

// The one test for a missing double anywhere in the program.
constexpr bool IsMissing(double x) { return x == kMissingValue; }

#pragma once
// The split-plot generator catalogue: one constant row per two-level
// fractional-factorial split-plot design (runs per replicate, factors,
// hard-to-change factors and whole-plot generators), with its generator words
// and, where offered, a grouping alternative with an extra group word. Read
// through OoCannedGenerators; the rows are written by
// scripts/make-splitplot-generators.
//
// Factors of a row are ordered whole-plot base factors, whole-plot generated
// factors, subplot base factors, subplot generated factors, lettered A, B, ...
// without I; whole-plot letters are lower case.
//
// Generator text: alternatives separated by "|"; each a list of "X=word"
// items separated by "," (the whole-plot generators first), optionally ";"
// and a list of extra group words "1=word" (several words of consecutive
// shares of the runs joined by "&"). A row without generators holds only the
// extra-word list, which readers take as the second alternative after the
// plain design. Readers use the first q + s items of a list.
#include <cstdint>

// Family code and subtype of every row.
inline constexpr std::int32_t kCannedSplitPlotGenerators = 12;
inline constexpr std::int32_t kCannedSplitPlotSubtype = 7;

struct OoSplitPlotGeneratorEntry {
  const char* name;                  // "FGSP_R<runs>F<factors>WK<w>WP<q>"
  std::int32_t family;               // 12
  std::int32_t subtype;              // 7
  std::int32_t factors;              // k, 2 to 15
  std::int32_t reserved;             // never read
  std::int32_t runs;                 // runs per replicate, 2^(k - q - s)
  std::int32_t wholePlotFactors;     // w, hard-to-change factors
  std::int32_t subplotFactors;       // k - w
  std::int32_t wholePlotGenerators;  // q
  std::int32_t subplotGenerators;    // s
  std::int32_t extra;                // 1: a grouping alternative with an extra group word
  const char* generators;            // generator text (above); empty for a plain full factorial
  const char* sourceNote;            // where the generators came from, or empty
};

// 528 designs and a last row named "INVALID" (numbers 0, texts empty) that
// ends every scan.
inline constexpr int kSplitPlotGeneratorCount = 529;
extern const OoSplitPlotGeneratorEntry kSplitPlotGenerators[kSplitPlotGeneratorCount];

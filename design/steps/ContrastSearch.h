#pragma once
// Defining and blocking contrasts found from the runs of a two-level design.
//
// The words of the defining relation (products of factors that are constant
// over the runs, so aliased with the intercept) and the words confounded with
// each block contrast are found by searching the runs themselves rather than by
// reading stored generators, so the answer is right for any set of runs: edited,
// augmented, or with runs left out of an analysis.
//
// The search works on the factor matrix of the runs a preanalysis uses (one row
// per factor, one column per used run, column j being the preanalysis's used run
// j) and, for blocking, on a block matrix (one row per block contrast column,
// one column per run of the same preanalysis). A product column is taken as
// +1 (or -1) when its Euclidean distance to the unit vector (or to its negative)
// is at most 1e-5, so only factors whose two levels stand as -1 and +1 in the
// matrix can form a word. Runs flagged in any centre-point mask of the
// preanalysis take no part.
//
// A word is a factor-number list (design/steps/FactorWords.h): the 1-based numbers of
// its factors in ascending order, the first negated when the product is -1.
//
// The search is exponential in the number of factors: every non-empty set of
// factors may be tried. The expected word count L only cuts the search under the
// current top-level factor once the list holds exactly L words.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <vector>

class OoMatrix;
class OoPreanalysis;
class OoTaskProgress;

// The progress captions of the two searches.
inline constexpr const char* kDefiningContrastsCaption = "Calculating Defining Contrasts";
inline constexpr const char* kBlockingContrastsCaption = "Calculating Blocking Contrasts";

// Distance to the unit vector within which a product column counts as constant.
inline constexpr double kContrastTolerance = 1e-5;
// Largest number of factors in a word of a Plackett-Burman design.
inline constexpr int kPlackettBurmanWordLimit = 8;

// What the search needs to know of the design besides its runs.
struct OoContrastSearchDesign {
  // The design counts as factorial: its analysis traits say so or, without
  // traits, its study type is factorial (4) or one factor (1).
  bool factorial = false;
  // The design type (3 is Plackett-Burman, whose words are capped at 8 factors).
  std::int32_t designType = 0;
  // Per factor in design order: categoric, and model degrees of freedom.
  std::vector<bool> categoric;
  std::vector<std::int32_t> degreesOfFreedom;

  // A one-factor categoric factorial, or a factor with more than one degree of
  // freedom: the search is for two-level designs only and leaves these alone.
  bool IsSearchable() const;
};

// A word list: one factor-number list per word.
using OoFactorWordList = OoZRArray<OoSortableArray<int>>;

// One step of the depth-first search over sets of factors. factors holds one
// row per factor (kept runs only), unit the vector of ones of the same length.
// tuple[0] is the largest factor of the set, tuple[1..depth] the others in
// ascending order; parent is the product of the factors tuple[0..depth-1] (the
// start column at depth 0). The step multiplies in factor tuple[depth], records
// a word when the product is +1 or -1 over every run, and extends the set with
// every i from (tuple[depth] + 1, or 0 at depth 0) to tuple[0] - 1 while
// depth + 1 < factorLimit. done is set when the list reaches exactly expected
// words and stops every step after it. With a progress object and expected > 0
// its value becomes words / expected.
void FindContrastWords(OoFactorWordList& words, const OoFloatArray& unit, const std::vector<OoFloatArray>& factors,
                       int factorLimit, int depth, OoIndex& tuple, const OoFloatArray& parent, bool& done,
                       std::int64_t expected, OoTaskProgress* progress);

// Appends to words every product of factors that is +1 or -1 over the kept runs,
// in visiting order: for each factor j, {j}, then {j, i1} for i1 = 0, 1, ... below
// j, each followed by all its extensions with larger further members below j.
// factorMatrix has one row per factor of design. A design that is not
// searchable leaves words as they were.
void CalcDefiningContrasts(OoFactorWordList& words, const OoContrastSearchDesign& design, const OoMatrix& factorMatrix,
                           const OoPreanalysis& preanalysis, std::int64_t expected, OoTaskProgress* progress);

// For each block contrast column g (as many as texts has entries, and no more
// than blockMatrix has rows): the sets of factors whose product times block
// column g is constant, as word texts appended to texts[g] in the reverse order
// of discovery; a word already found for an earlier column is left out. Throws
// std::invalid_argument when the block matrix has another number of columns
// than the factor matrix. A design that is not searchable leaves texts alone.
void CalcBlockingContrasts(OoZRArray<OoStringArray>& texts, const OoContrastSearchDesign& design,
                           const OoMatrix& factorMatrix, const OoPreanalysis& preanalysis, std::int64_t expected,
                           const OoMatrix& blockMatrix, OoTaskProgress* progress);

// The smallest number of factors of any word (sign ignored); 0 for no word.
int ResolutionFromWords(const OoFactorWordList& words);

// The largest k not above factorCount with 2^k <= runCount (counting down from
// factorCount); -1 when runCount < 1.
int LargestBaseFactorCount(int factorCount, int runCount);

// The number of words of a regular fraction of factorCount factors with k base
// factors, 2^(factorCount - k) - 1, saturated at the int64 maximum.
std::int64_t ExpectedDefiningWordCount(int factorCount, int k);

// The resolution of a design from its design-level preanalysis: without blocks
// (blockCount below 2) the smallest word length found by the defining-contrast
// search with L = 2^(nf - k) - 1, or 0 when there is no word (a full factorial);
// with 2, 4 or 8 blocks the fraction resolution table's entry for nf factors
// and k base factors; -1 for any other block count. k is the largest number not
// above nf with 2^k <= R, the preanalysis's used-run count (k is 0 without a
// used run). A search that expects more than 100 words shows its own progress
// display.
int ComputeResolution(const OoContrastSearchDesign& design, const OoMatrix& factorMatrix,
                      const OoPreanalysis& preanalysis, int blockCount);

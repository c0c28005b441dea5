#pragma once
// The random-effects design of a mixed model, built from the restricted-
// randomization tree of a response's runs.
//
// Restriction levels: 1 group (whole plot), 2 sub-group, 3 block; level 0 (the
// runs) is never random. The random-effects design matrix Z has one 0/1
// column per group of every random level, in blocks from the highest level
// down to level 1; within a block, column g belongs to group g. The regression
// data gets one random term per random level with groups, highest level first,
// and the residual term last.
#include "foundation/values/OoIndex.h"

#include <armadillo>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesign;
class OoREMLData;
class OoRestrictedNode;
struct OoRandomTerm;

// One flag per restriction level; a set flag makes the level a random factor.
using OoLevelFlags = std::vector<bool>;
// One label list per restriction level (empty for a level that is not random):
// the group of every run at that level.
using OoLevelLabels = std::vector<OoIndex>;

// The restriction level of the block factor.
inline constexpr int kBlockRestrictionLevel = 3;
// The random levels of the design's runs: the hard-to-change level of every
// factor (held-constant ones included), and the blocks when they have model
// columns.
OoLevelFlags RestrictionLevelFlags(const OoDesign& design, bool blockColumns);

// Labels of every flagged level from 1 up, read from the tree and renumbered,
// then BuildRandomTerms.
void BuildRandomStructure(OoREMLData& data, const OoLevelFlags& flags, const OoRestrictedNode& tree);
// The labels renumbered 0, 1, 2, ... without gaps, in the same order.
void RenumberLabels(OoIndex& labels);
// Z from the labels, and the random terms over it.
void BuildRandomTerms(OoREMLData& data, const OoLevelLabels& labels);
// Largest label (the missing int ignored) + 1; 0 for an empty list or when
// that would pass 2147483646.
int GroupCount(const OoIndex& labels);
// Z (runs x total groups): blocks of columns from the last level down to
// level 0; 0 x 0 for no labels.
arma::Mat<std::int16_t> BuildIncidenceMatrix(const OoLevelLabels& labels);
// Z straight from the tree's labels of the flagged levels from 1 up, not
// renumbered.
arma::Mat<std::int16_t> BuildIncidenceMatrixFromTree(const OoLevelFlags& flags, const OoRestrictedNode& tree);
// The data's Z becomes a copy of Z; one random term per level with groups,
// highest first, each with its structure, then the residual term over the
// data's responses.
void BuildRandomTermList(OoREMLData& data, const arma::Mat<std::int16_t>& Z, const std::vector<int>& counts);
// In every column the non-zero entries form one unbroken run of rows (a
// column without them counts as unbroken); true without columns.
bool HasContiguousColumns(const arma::Mat<std::int16_t>& Z);
// The stratum of every fixed term from the strata of its model columns
// (0 when they differ); blockColumns is the block factor's model-column
// count. True when some term has columns in different strata.
bool AssignStrata(OoREMLData& data, int blockColumns);
// "name k" for k = 1 .. levelCount of every random term (stratum not 0).
std::vector<std::string> RandomLevelLabels(const std::vector<std::shared_ptr<OoRandomTerm>>& terms);
// The same labels straight from the tree, for the flagged levels from the
// highest down to level 1.
std::vector<std::string> GroupLevelLabels(const OoLevelFlags& flags, const OoRestrictedNode& tree);
// The short name of a restriction level: "Group" (1), "Block" (3), otherwise
// empty.
std::string RestrictionLevelName(int level);

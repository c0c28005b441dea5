#pragma once
// Spreading the runs of a design over blocks with the block bootstrap and the
// block exchanger:
//   BlockOptimalDesign  blocks the rows the optimal search has just chosen,
//                       in place in the build's work matrix;
//   AddBlocksToDesign   blocks the runs of an existing design and answers a
//                       block per run (builders use it after building, and
//                       so does the augmentation that adds blocks);
//   FairBlockSize       the number of runs each block that is not yet full
//                       should hold;
//   BlockCoding         the coding of blocks in the model rows.
// Blocks are 0-based indexes into the design's block factor, whose contrast
// matrix codes them in the model rows.
#include "foundation/values/OoZRArray.h"

#include <armadillo>

#include <memory>
#include <vector>

class AlgCandidateData;
class OoDesign;
class OoTaskProgress;
class OoUserModel;
class OoWorkMatrix;

// The work matrix holds the rows of the search, all fixed (as the search
// leaves them: the bootstrap keeps only fixed rows). Nothing happens when the
// progress reports a cancel or the candidate set has at most one block.
// Otherwise the criterion is detached from the work matrix, the
// block bootstrap spreads the rows over the blocks (a failure stops here),
// and the block exchanger improves the split under the counts' criterion:
// A for kind 3, I weighted by the design's moment matrix with its block part
// for kind 4, D for every other kind.
void BlockOptimalDesign(OoDesign& design, const std::shared_ptr<OoWorkMatrix>& work, const AlgCandidateData& candidates,
                        OoTaskProgress& progress);

// The block of every run of the design: zeros when blockCount is at most 1;
// otherwise the runs in use are spread over the blocks starting from the
// given blocks (when there is one per run), runs whose flag is set never
// moving, by the block bootstrap and then the block exchanger under the D
// criterion. Runs not in use answer 0. Throws std::runtime_error when the
// blocked design cannot be estimated.
OoZRArray<int> AddBlocksToDesign(OoDesign& design, const OoUserModel& model, OoZRArray<int> blocks,
                                 OoZRArray<bool> fixed, int blockCount);

// counts[b]: the runs block b holds already; total: the runs to share. Blocks
// holding at least the share are taken out (with their runs) and the share
// worked out again until none is; 0 when there is nothing to share, the share
// is 0 or every block is taken out.
int FairBlockSize(const std::vector<int>& counts, int total);

// Every entry that names no block (outside 0 .. blockCount - 1) goes, in
// order, to the block that holds the fewest entries so far (the first on
// ties).
void PlaceRunsWithoutBlock(OoZRArray<int>& blocks, int blockCount);

// The block factor's contrast matrix (blockCount - 1 contrasts by blockCount
// levels) as block coding; the default coding when the factor has another
// number of levels than blockCount.
arma::mat BlockCoding(const OoDesign& design, int blockCount);

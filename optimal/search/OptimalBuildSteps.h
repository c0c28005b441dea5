#pragma once
// Steps of the optimal build around its search, on the build's work matrix:
// the forced center points before the search, and the leverage replicates and
// the balancing of categoric levels after it.
class AlgCandidateData;
class OoDesign;
class OoTaskProgress;
class OoWorkMatrix;

// Adds the counts' center points (nothing when there are none) at the centre
// of the candidate region, once for every combination of the categoric
// factors' levels (the first factor's level fastest), each combination's
// point also added to the candidate points with the Center point type of
// every non-categoric factor kind. Past the walk limit (kCombinationWalkLimit)
// the combinations are those of the bounded walk: the ones of the rows
// already in the work matrix, then a seeded sample. The new rows are typed
// Center; every row is fixed afterwards.
void AddCenterPoints(OoWorkMatrix& work, AlgCandidateData& set);

// Replicates the counts' number of rows of highest leverage (only rows of the
// block, unless block is negative), chosen under I when the counts' criterion
// is I and the math preference OptimalRepsUseIV is on, else under D. Nothing
// when there are no replicates or the progress reports a cancel. The new rows
// are typed Replicate; every row is fixed afterwards.
void AddLeverageReplicates(OoDesign& design, OoWorkMatrix& work, AlgCandidateData& set, int block,
                           OoTaskProgress* progress);

// With categoric balance forced (and no hard-to-change factors), re-chooses
// the rows from firstRow on for the best balance of the categoric levels;
// a loss of 0.01 per cent or more of the criterion is asked first (message
// 281, No keeps the design), a failure is shown (message 282).
void BalanceCategoricLevels(OoDesign& design, OoWorkMatrix& work, int firstRow, AlgCandidateData& set);

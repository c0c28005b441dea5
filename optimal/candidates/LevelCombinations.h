#pragma once
// The smallest set of level combinations on which every term of a model of
// categoric factors can be estimated: one baseline run and, for each term,
// the runs that combine the non-baseline levels of the term's factors.
#include <vector>

class OoMatrix;
class OoTaskProgress;
class OoUserModel;

// Writes the combinations into the rows of out (one column per factor, level
// codes 0 .. levels - 1 as doubles) and leaves out with exactly the rows
// written: 1 + the sum over the non-intercept terms of the product of
// (levels - 1) over the term's factors. levelCounts holds each factor's level
// count (0 for a factor that is not categoric). Row 0 takes each factor's
// first listed level; a term's rows give its factors the listed levels 1 and
// up, the term's first factor changing fastest, and every other factor its
// first level. With shuffle each factor's list is shuffled first, so the
// baseline differs from call to call. Throws CancelException when the
// progress task asks to stop.
void EnumerateLevelCombinations(const std::vector<int>& levelCounts, const OoUserModel& model, OoMatrix& out,
                                bool shuffle, OoTaskProgress* progress = nullptr);

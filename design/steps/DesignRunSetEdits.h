#pragma once
// Edits that append whole sets of runs to a built design: foldovers and
// replicates, and the ordering of the run order by block. New runs go to the
// end of the run array. Only usable runs (normal or highlighted) are copied by
// a foldover; a folded copy takes its source's design id + 1000 and point
// types, and goes to a new block that is then randomized.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"

class OoDesign;

// One folded copy of every usable run: factor l is folded where signs[l] is
// -1 (a two-level categoric factor, flagged in categoric, swaps its levels;
// any other value is negated; missing stays missing).
void AddFoldover(OoDesign& design, const OoFloatArray& signs, const OoZRArray<bool>& categoric);
// The same with a fold flag per factor.
void AddFoldover(OoDesign& design, const OoZRArray<bool>& fold, const OoZRArray<bool>& categoric);
// Copies of the usable runs whose selector factor is at its coded low
// (levelChoice below 1) or high, with only the folded factor folded; with the
// same factor as both, the runs at the opposite level are taken.
void FoldOnFactor(OoDesign& design, int folded, int selector, int levelChoice);
// copies copies of every run (design ids, blocks or a new block per copy,
// groups moved past the existing ones); nothing outside the limits
// (copies > 0, copies x runs <= 100000 - runs, new blocks: copies + blocks
// <= 1000).
void ReplicateRuns(OoDesign& design, int copies, bool newBlocks);
// Run orders regrouped by block, runs of one block keeping their order.
void SortRunOrderByBlock(OoDesign& design);
// count centre points per combination of categoric levels, at the reference
// point (computed first) in block (a free block, then randomized, when block
// is not below the block count). With categoric factors: message 218 past
// 100000 runs, and the centre-point note may cancel; nothing is added then.
void AddCenterPoints(OoDesign& design, int count, int block);

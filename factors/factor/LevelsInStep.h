#pragma once
// The one check that a categoric factor's level count, level list and runs
// are in step: the level bookkeeping of the analyses, the design file readers
// and writers and the dropping of unused levels read a level's entry by its
// position below the count and a run's level by its id. Each function gives
// the reason in words, naming the factor, or an empty text when the factor is
// in step; other factors always are.
#include <string>

class OoFactor;
class OoFactorInfo;

// The level list names at least the level count's levels ("Factor C has 3
// levels but names 2."). The block factor (block) of a design without blocks
// may name none while it counts at most one.
std::string LevelListFault(const OoFactorInfo& factor, bool block = false);

// Every run (missing runs aside) holds a whole number below the level count
// that the list names as an id ("A run of factor C holds level 3, which the
// factor does not name."). The unnamed block factor of a design without
// blocks (block) holds every run in block 0.
std::string RunLevelFault(const OoFactor& factor, bool block = false);

// LevelListFault, then RunLevelFault.
std::string LevelsOutOfStep(const OoFactor& factor, bool block = false);

#pragma once
// The note shown before centre points are added to a design with categoric
// factors: centre points are repeated for every combination of categoric
// levels (or at both levels of each categoric factor), or impossible when
// every factor is categoric.

// requested centre points, categoric factor count, factor count, categoric
// level combinations, whether centre points are crossed with every
// combination, split-plot design. False when the user answers No.
bool BuildCenterPointNote(long requested, int categoricCount, int factorCount, long combinations, bool perCombination,
                          bool splitPlot);

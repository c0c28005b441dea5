#pragma once
// The one curve of the fraction-of-design-space graph, made from its data:
// for every fraction of the sampled design space, the plotted error not
// exceeded over that fraction (standard error, scaled variance, or
// tolerance-interval multiplier).
#include "graphs/xy/PolyLineGraph.h"

class FDSGraphData;

// Fills the set with one curve named "FDS" (letter "FDS"): x the data's
// fractions, y its relative variances as the graph plots them. The kind and
// the title are "FPDS Graph" for the Diff error type, else "FDS Graph".
// The values follow the data's variance switch, as FDSGraphData::ToPlotted
// and the graph's titles and threshold do: variances (times the variance
// scale unless it is 1) when it is set, else square roots; for the
// Tolerance type square roots plus the tolerance width when it is known.
void BuildFDSCurveSet(PolyLineCurveSet& curves, const FDSGraphData& data);

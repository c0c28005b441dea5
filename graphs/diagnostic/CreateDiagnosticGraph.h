#pragma once
// CreateDiagnosticGraph: the diagnostic graph of the shown type of one
// analysed response, made from the active case diagnostics of the graph
// data: it picks the residuals of the kind in use, appends the verification
// and ignored runs where the type shows them, checks that the arrays of the
// type exist and builds the graph. A refusal throws vqx::GraphError with
// the text the diagnostics view shows; the case statistics type has no
// graph (null, nothing thrown).
//
// It writes the legend title (the response's name with its transform) and,
// for DFBETAS, the replacement of a term the model no longer has, into the
// graph data; nothing else.
#include "foundation/values/OoPoint.h"
#include "graphs/diagnostic/OoDiagnosticGraph.h"

#include <memory>

class OoGraph;
class OoGraphHolder;

std::unique_ptr<OoDiagnosticGraph> CreateDiagnosticGraph(OoGraphHolder* holder,
                                                         const std::shared_ptr<OoDiagGraphData>& data);

// The guide-line ends of a diagnostic graph (false, and both (0, 0), for any
// other graph or one without a guide line).
bool CallDiagnosticGuideLine(const OoGraph* graph, OoPoint& first, OoPoint& second);

// The normal % probability of each value: 100 (position - 0.5) / n with the
// 1-based ascending position among the n present values (ties keep their
// order); missing values stay missing.
OoFloatArray NormalProbabilities(const OoFloatArray& values);

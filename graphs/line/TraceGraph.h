#pragma once
// TraceGraph: the mixture counterpart of the perturbation graph. For every
// mixture component the response is drawn along a straight path through the
// reference blend (the trace direction: Cox, Piepel or orthogonal), from
// where the path leaves the constrained region on one side to where it
// leaves it on the other. The x value of every curve is the deviation of the
// component from the reference blend in its pseudo coding.
//
// Graph method 0 of CreateModelGraph builds it: PrepareTraceData, the
// feasibility check of the reference blend, BuildTraceCurves,
// CreateTraceGraph (InstallTraceGraph puts them into the table of model
// graph builders).
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/xy/PolyLineGraph.h"

#include <memory>
#include <string>

class OoDesign;
class OoFn;
class OoGraphHolder;
class OoModelGraphData;
class OoRefLineInfo;

// What the curves are made of; the graph keeps a copy.
struct TraceRequest {
  // 0 Cox, 1 Piepel, 2 orthogonal (ETraceDirection).
  int traceKind = 0;
  // One value per design factor, in each factor's default coding (pseudo
  // units for components).
  OoFloatArray referenceBlend;
  // One flag per design factor: the mixture components that get a trace.
  OoZRArray<bool> includedComponents;
  // The function drawn; not owned, may be null.
  const OoFn* responseFunction = nullptr;
};

// The reference blend (the factor settings' levels, or the data's trace
// reference when they are no feasible point), the components that get a
// trace (mixture components the factor settings do not exclude), the
// direction from the data's trace choice (105 Cox, 106 Piepel, else
// orthogonal); the data shows trace end points exactly when the mixture
// display coding is actual.
void PrepareTraceData(TraceRequest& request, const OoDesign& design, OoModelGraphData& data, const OoFn* response);
// One curve per included component between the ends of its trace; the
// number of points grows with the trace's length (101 per unit, at least
// 20 steps). Ends outside the design's region are dropped, and a curve
// left with fewer than two points is removed.
void BuildTraceCurves(PolyLineCurveSet& curves, const TraceRequest& request, const OoDesign& design,
                      const OoModelGraphData& data, const OoFn* response);
// Throws vqx::GraphError, tested in this order: "No mixture components
// present.", "Only two components in design. Switch to a Contour graph.",
// "Can't make Trace graph with an axis selected.", "Change the Reference
// Point or switch to a Contour graph." (no curve), "Can't create graph in
// Original scale. Please select Transformed scale.".
OoGraph* CreateTraceGraph(OoGraphHolder* holder, const PolyLineCurveSet& curves,
                          const std::shared_ptr<OoModelGraphData>& data, const TraceRequest& request,
                          OoRefLineInfo& lines);
// The trace entry (method 0) of the model graph builders.
void InstallTraceGraph();

class TraceGraph : public PolyLineGraph {
 public:
  TraceGraph(OoGraphHolder* holder, OoRefLineInfo& lines, const PolyLineCurveSet& curves,
             std::shared_ptr<OoModelGraphData> data, const TraceRequest& request);
  ~TraceGraph() override;

  std::string GetName() const override { return "Trace"; }
  // POE 10832; standard error 10818 with a response, 10847 without; else 10801.
  int GetHelpId() const override;
  bool ShowsReferencePoint() const override { return true; }
  bool OffersReferencePoint() const override { return true; }

  const TraceRequest& GetRequest() const { return m_request; }

 private:
  TraceRequest m_request;
};

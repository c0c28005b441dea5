#pragma once
// PerturbationGraph: for every numeric factor the response depends on, how
// the response changes when that factor alone moves across its graph range
// while the other factors stay at the reference point (the factor
// settings' current values). The x value of every curve is the deviation
// from the reference point in coded units, so all factors share one axis.
//
// Graph method 1 of CreateModelGraph builds it in three steps:
// PreparePerturbationData, BuildPerturbationCurves, CreatePerturbationGraph
// (InstallPerturbationGraph puts them into the table of model graph
// builders).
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
struct PerturbationRequest {
  // One value per design factor, held ones included, in default coding.
  OoFloatArray referencePoint;
  // One flag per design factor: the factor gets a curve.
  OoZRArray<bool> includedFactors;
  // The function drawn; not owned, may be null.
  const OoFn* responseFunction = nullptr;
};

// The reference point and the factors that get a curve: numeric factors the
// function uses (every numeric factor of a simulated response).
void PreparePerturbationData(PerturbationRequest& request, const OoDesign& design, const OoModelGraphData& data,
                             const OoFn* response);
// 101 values per included factor over its graph range, widened to hold the
// reference value; deviations are the values less the reference value.
void BuildPerturbationCurves(PolyLineCurveSet& curves, const PerturbationRequest& request, const OoDesign& design,
                             const OoModelGraphData& data, const OoFn* response);
// Throws vqx::GraphError "Can't make Perturbation graph with an axis
// selected." when a factor is on an axis, and "Can't create graph in
// Original scale. Please select Transformed scale." when the original scale
// of a transformed response leaves a curve without a value at one end.
OoGraph* CreatePerturbationGraph(OoGraphHolder* holder, const PolyLineCurveSet& curves,
                                 const std::shared_ptr<OoModelGraphData>& data, const PerturbationRequest& request,
                                 OoRefLineInfo& lines);
// The perturbation entry (method 1) of the model graph builders.
void InstallPerturbationGraph();

class PerturbationGraph : public PolyLineGraph {
 public:
  PerturbationGraph(OoGraphHolder* holder, OoRefLineInfo& lines, const PolyLineCurveSet& curves,
                    std::shared_ptr<OoModelGraphData> data, const PerturbationRequest& request);
  ~PerturbationGraph() override;

  std::string GetName() const override { return "Perturbation"; }
  // POE 10833; standard error 10819 with a response, 10848 without; else 10802.
  int GetHelpId() const override;
  bool ShowsReferencePoint() const override { return true; }
  bool OffersReferencePoint() const override { return true; }

  const PerturbationRequest& GetRequest() const { return m_request; }

 private:
  PerturbationRequest m_request;
};

/*
 * Computes one curve per included numeric factor by moving that factor alone and evaluating the
 * response, then wraps the curves in a graph. The work is registered as two callbacks: the first
 * fills a request and a curve set, and the second constructs the graph from that bundle. The
 * request has to be filled before the curves, since its flags choose the factors and its reference
 * point is where each curve starts. The response function travels as a bare pointer, so it must
 * stay alive for as long as the graph uses it.
 */
#include "graphs/line/PerturbationGraph.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"

#include <new>
#include <utility>

namespace {

// The step in BuildPerturbationCurves divides by 100, one less than this count, so that the last
// point lands on the high end. Change the two together.
constexpr int kCurvePoints = 101;
constexpr const char* kKindName = "Perturbation";
constexpr const char* kAxisSelected = "Can't make Perturbation graph with an axis selected.";
constexpr const char* kOriginalScale = "Can't create graph in Original scale. Please select Transformed scale.";

// What the preparer hands the builder.
class PerturbationPrepared : public OoPreparedGraphData {
 public:
  PerturbationRequest request;
  PolyLineCurveSet curves;
};

}  // namespace

void PreparePerturbationData(PerturbationRequest& request, const OoDesign& design, const OoModelGraphData& data,
                             const OoFn* response) {
  const int n = design.GetFactorCount(true);
  const OoFactorSettings& settings = data.GetFactorSettings();
  request.referencePoint.clear();
  for (std::size_t i = 0; i < settings.GetFactorCount(); ++i)
    request.referencePoint.push_back(settings.GetFactorLevel(i));
  request.includedFactors.assign(static_cast<std::size_t>(n), false);
  request.responseFunction = response;

  // Without a response this stays empty, and the size check in the loop below then lets every
  // numeric factor through.
  OoFactorBits used;
  if (response) response->GetUsedFactors(used, true);
  const OoResponse* info = data.GetResponseInfo();
  if (info && info->IsSimulated()) {
    // A simulated response counts as using all factors, so the factor type alone decides which of
    // them get a curve.
    for (std::size_t i = 0; i < used.size(); ++i) used[i] = true;
  }
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    bool included = design.GetFactor(i)->GetType() == kFactorNumeric;
    if (k < used.size() && !used[k]) included = false;
    request.includedFactors[k] = included;
  }
}

void BuildPerturbationCurves(PolyLineCurveSet& curves, const PerturbationRequest& request, const OoDesign& design,
                             const OoModelGraphData& data, const OoFn* response) {
  curves.deviations.clear();
  curves.responses.clear();
  curves.names.clear();
  curves.letters.clear();
  curves.coding = 1;
  const OoFactorSettings& settings = data.GetFactorSettings();
  for (std::size_t j = 0; j < request.includedFactors.size(); ++j) {
    if (!request.includedFactors[j]) continue;
    const int factor = static_cast<int>(j);
    curves.names.push_back(design.GetFactor(factor)->name);
    curves.letters.push_back(FactorLetterToString(FactorLetterFromIndex(factor)));
    // A fresh copy for each factor puts the previously moved factor back at its reference value.
    OoFloatArray point = request.referencePoint;
    const double r = j < point.size() ? point[j] : 0.0;
    OoFloatRange range = j < settings.GetFactorCount() ? settings.GetFactorRange(j) : OoFloatRange(r, r);
    // Growing the range keeps deviation 0 within the curve. For a range of -1 to 1 and a reference
    // of 1.5 the range becomes -1 to 1.5, the step is 0.025 and the deviations run from -2.5 to 0.
    range.Grow(r);
    OoFloatArray deviations(kCurvePoints);
    OoFloatArray values(kCurvePoints, kMissingValue);
    for (int k = 0; k < kCurvePoints; ++k) {
      const double x = range.low + (k / 100.0) * (range.high - range.low);
      deviations[static_cast<std::size_t>(k)] = x - r;
      if (j < point.size()) point[j] = x;
      // Without a response the values keep the missing marker they were filled with, but the
      // deviations are still complete.
      if (response) values[static_cast<std::size_t>(k)] = response->Evaluate(point);
    }
    curves.deviations.push_back(std::move(deviations));
    curves.responses.push_back(std::move(values));
  }
  curves.kindName = kKindName;
  curves.title = kKindName;
}

OoGraph* CreatePerturbationGraph(OoGraphHolder* holder, const PolyLineCurveSet& curves,
                                 const std::shared_ptr<OoModelGraphData>& data, const PerturbationRequest& request,
                                 OoRefLineInfo& lines) {
  if (!data) return nullptr;
  if (data->GetFactorSettings().GetAxesKind() != 0) throw vqx::GraphError(kAxisSelected);
  // All three conditions are needed for a refusal: a transformed response in the original scale is
  // still drawn if its curves have their range.
  if (data->GetScaleMode() == 1 && CarriesTransform(request.responseFunction) && HasCurveWithoutRange(curves))
    throw vqx::GraphError(kOriginalScale);
  return new (std::nothrow) PerturbationGraph(holder, lines, curves, data, request);
}

void InstallPerturbationGraph() {
  SetPreparedGraphBuilder(
      kGraphPerturbation,
      [](const OoModelGraphRequest& r) -> std::shared_ptr<OoPreparedGraphData> {
        // Data and design are checked before anything is dereferenced; a null result means that
        // there is nothing to prepare.
        const OoDesign* design = r.data ? r.data->GetDesign() : nullptr;
        if (!design) return nullptr;
        auto prepared = std::make_shared<PerturbationPrepared>();
        PreparePerturbationData(prepared->request, *design, *r.data, r.model);
        BuildPerturbationCurves(prepared->curves, prepared->request, *design, *r.data, r.model);
        return prepared;
      },
      [](const OoModelGraphRequest& r, const std::shared_ptr<OoPreparedGraphData>& data) -> OoGraph* {
        // The cast gives null both for absent data and for data prepared by another kind of graph,
        // so one test covers both.
        const auto* prepared = dynamic_cast<const PerturbationPrepared*>(data.get());
        if (!prepared || !r.lines) return nullptr;
        // The reference lines belong to the caller and outlive the graph.
        return CreatePerturbationGraph(r.holder, prepared->curves, r.data, prepared->request,
                                       const_cast<OoRefLineInfo&>(*r.lines));
      });
}

PerturbationGraph::PerturbationGraph(OoGraphHolder* holder, OoRefLineInfo& lines, const PolyLineCurveSet& curves,
                                     std::shared_ptr<OoModelGraphData> data, const PerturbationRequest& request)
    : PolyLineGraph(holder, curves, std::move(data), lines, true), m_request(request) {
  // BuildGraph gets the graph's own copy of the request, which lives as long as the graph, and not
  // the caller's argument. The base class and m_request are already complete here, and virtual
  // calls reach this class's overrides.
  BuildGraph(1, m_request.responseFunction, m_request.referencePoint);
}

PerturbationGraph::~PerturbationGraph() = default;

int PerturbationGraph::GetHelpId() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const int kind = data ? data->GetResponseKind() : kShowPrediction;
  if (kind == kShowPoe) return 10833;
  // Standard error can only have been read from existing model data, so data needs no second null
  // check here. Absent data counts as a prediction and gets the last id.
  if (kind == kShowStdError) return data->GetResponseInfo() ? 10819 : 10848;
  return 10802;
}

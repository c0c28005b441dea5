#include "graphs/line/TraceGraph.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/FindTraceEndPoints.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace {

// Grid points per unit of a trace's length, and the fewest grid steps.
constexpr double kPointsPerUnit = 101.0;
constexpr int kMinimumSteps = 20;
// What rounding may take off a count before it is truncated.
constexpr double kCountSlack = 1e-9;
// Deviations this small are no room at all.
constexpr double kNoRoom = 3e-12;
// The test of a component holding the whole group total.
constexpr double kWholeTotalTolerance = 1.7320508075688774e-06;
constexpr double kWholeTotalFloor = 2.225074e-308 / 3e-12;

constexpr const char* kNoComponents = "No mixture components present.";
constexpr const char* kTwoComponents = "Only two components in design. Switch to a Contour graph.";
constexpr const char* kAxisSelected = "Can't make Trace graph with an axis selected.";
constexpr const char* kNoCurve = "Change the Reference Point or switch to a Contour graph.";
constexpr const char* kOriginalScale = "Can't create graph in Original scale. Please select Transformed scale.";

constexpr int kChoiceCox = 105;
constexpr int kChoicePiepel = 106;

// What the preparer hands the builder.
class TracePrepared : public OoPreparedGraphData {
 public:
  TraceRequest request;
  PolyLineCurveSet curves;
};

std::string KindName(int kind) {
  switch (kind) {
    case kTraceCox:
      return "Trace (Cox)";
    case kTracePiepel:
      return "Trace (Piepel)";
    case kTraceOrthogonal:
      return "Trace (Orthogonal)";
    default:
      return {};
  }
}

// The components traced together: their design indices, and the totals the
// interior points share.
struct TraceGroup {
  std::vector<int> members;
  // Per member: the base blend and both ends (q values each) of its trace.
  OoFloatArray base;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  double total = 0.0;
  int movable = 0;
};

// Everything one build works from.
struct TraceWork {
  const TraceRequest& request;
  const OoDesign& design;
  int q = 0;
  bool piepel = false;
  // The reference in working units: real proportions, or pseudo for Piepel.
  OoFloatArray x;
  OoSortableArray<bool> held;
  std::vector<OoConstraint> constraints;
  std::vector<TraceGroup> groups;

  TraceWork(const TraceRequest& r, const OoDesign& d) : request(r), design(d) {}

  const OoFactorInfo& Factor(int i) const { return *design.GetFactor(i); }
  bool Included(int i) const {
    const auto k = static_cast<std::size_t>(i);
    return k < request.includedComponents.size() && request.includedComponents[k];
  }
  double Reference(int i) const {
    const auto k = static_cast<std::size_t>(i);
    return k < request.referenceBlend.size() ? request.referenceBlend[k] : kMissingValue;
  }
  // A working value as the value of the design point: held components 0,
  // the others in their pseudo coding (Piepel values are already).
  double ToPoint(int i, double value) const {
    if (piepel) return value;
    if (held[static_cast<std::size_t>(i)]) return 0.0;
    return Factor(i).ConvertUnits(value, kCodingReal, Factor(i).GetDefaultCoding());
  }
};

void SetUpWork(TraceWork& w) {
  w.q = w.design.GetComponentCount(true);
  w.piepel = w.request.traceKind == kTracePiepel;
  w.x.assign(static_cast<std::size_t>(w.q), 0.0);
  w.held.assign(static_cast<std::size_t>(w.q), false);
  for (int i = 0; i < w.q; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double r = w.Reference(i);
    w.x[k] = w.piepel ? r : w.Factor(i).ConvertUnits(r, w.Factor(i).GetDefaultCoding(), kCodingReal);
    w.held[k] = w.Factor(i).IsHeldConstant();
  }
  // The components' own bounds are added, so that a design whose list holds
  // only its extra constraints still has closed traces; a bound listed twice
  // changes nothing.
  if (w.piepel) {
    w.constraints.assign(w.design.GetCheckConstraints().begin(), w.design.GetCheckConstraints().end());
    for (int j = 0; j < w.q; ++j) {
      OoConstraint low;
      low.SetCoefficient(static_cast<std::size_t>(j), 1.0);
      low.SetAtLeast(w.Factor(j).GetCodedLow());
      w.constraints.push_back(low);
      OoConstraint high;
      high.SetCoefficient(static_cast<std::size_t>(j), 1.0);
      high.SetAtMost(w.Factor(j).GetCodedHigh());
      w.constraints.push_back(high);
    }
  } else {
    w.constraints.assign(w.design.GetConstraintList().begin(), w.design.GetConstraintList().end());
    w.design.AddComponentBoundConstraints(w.constraints);
    const double total = w.design.GetMixtureTotal();
    if (total > 0.0 && !IsMissing(total))
      for (OoConstraint& k : w.constraints) k.constant /= total;
  }
}

// The groups: one of every component, or the first two mixture groups of a
// mixtures-of-mixtures design traced apart.
void MakeGroups(TraceWork& w) {
  const std::vector<OoMixtureGroup>& records = w.design.GetMixtureGroups();
  const bool allFlagged =
      std::all_of(records.begin(), records.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; });
  if (w.design.HasMixtureGroups() && !allFlagged && records.size() >= 2) {
    const int first = std::min(w.q, static_cast<int>(records[0].components.size()));
    TraceGroup a;
    TraceGroup b;
    for (int i = 0; i < w.q; ++i) (i < first ? a : b).members.push_back(i);
    w.groups.push_back(std::move(a));
    w.groups.push_back(std::move(b));
    return;
  }
  TraceGroup all;
  for (int i = 0; i < w.q; ++i) all.members.push_back(i);
  w.groups.push_back(std::move(all));
}

// The end points of every member of group g; false when a direction cannot
// be formed.
bool FindGroupEnds(TraceWork& w, std::size_t g) {
  TraceGroup& group = w.groups[g];
  const std::size_t n = group.members.size();
  const bool split = w.groups.size() > 1;
  std::vector<OoConstraint> constraints;
  OoFloatArray reference(n);
  OoSortableArray<bool> held(n, false);
  for (std::size_t p = 0; p < n; ++p) {
    reference[p] = w.x[static_cast<std::size_t>(group.members[p])];
    held[p] = w.held[static_cast<std::size_t>(group.members[p])];
  }
  if (split) {
    const OoMixtureGroup& record = w.design.GetMixtureGroup(static_cast<int>(g));
    const double ratio =
        record.total > 0.0 && !IsMissing(record.total) ? w.design.GetMixtureTotal() / record.total : 1.0;
    for (const OoConstraint& k : w.constraints) {
      OoConstraint cut = k;
      cut.clear();
      for (std::size_t p = 0; p < n; ++p) cut.SetCoefficient(p, k.GetCoefficient(group.members[p]));
      cut.constant = k.constant * ratio;
      constraints.push_back(std::move(cut));
    }
  } else {
    constraints = w.constraints;
  }
  OoFloatArray base;
  OoFloatArrayArray lower;
  OoFloatArrayArray upper;
  if (!FindTraceEndPoints(static_cast<int>(n), reference, constraints, w.request.traceKind, held, base, lower, upper,
                          -1))
    return false;
  // Back to blends of every component: the other group stays at the reference.
  group.base = w.x;
  group.lower.assign(static_cast<std::size_t>(w.q), w.x);
  group.upper.assign(static_cast<std::size_t>(w.q), w.x);
  for (std::size_t p = 0; p < n; ++p) {
    const auto i = static_cast<std::size_t>(group.members[p]);
    group.base[i] = p < base.size() ? base[p] : w.x[i];
    for (std::size_t s = 0; s < n; ++s) {
      const auto j = static_cast<std::size_t>(group.members[s]);
      if (p < lower.size() && s < lower[p].size()) group.lower[i][j] = lower[p][s];
      if (p < upper.size() && s < upper[p].size()) group.upper[i][j] = upper[p][s];
    }
  }
  if (w.piepel) {
    for (int m : group.members) {
      const auto i = static_cast<std::size_t>(m);
      group.base[i] = w.Reference(m);
      if (!w.held[i]) continue;
      for (OoFloatArray& end : group.lower) end[i] = 0.0;
      for (OoFloatArray& end : group.upper) end[i] = 0.0;
    }
  }
  // The totals the interior points share.
  group.total = 0.0;
  group.movable = 0;
  if (!split) {
    for (int m : group.members) {
      if (!w.Included(m)) continue;
      group.total += w.x[static_cast<std::size_t>(m)];
      ++group.movable;
    }
  } else {
    double heldSum = 0.0;
    for (int m : group.members) {
      const auto i = static_cast<std::size_t>(m);
      if (w.held[i]) {
        heldSum += w.piepel ? w.Factor(m).ConvertUnits(w.x[i], w.Factor(m).GetDefaultCoding(), kCodingReal) : w.x[i];
      } else {
        ++group.movable;
      }
      if (w.piepel && w.Included(m)) group.total += w.x[i];
    }
    if (!w.piepel) group.total = 1.0 - heldSum;
  }
  return true;
}

// The design point of a blend in working units: the group's components set
// from it, everything else at the reference blend.
OoFloatArray PointOf(const TraceWork& w, const TraceGroup& group, const OoFloatArray& blend) {
  OoFloatArray point = w.request.referenceBlend;
  for (int m : group.members) {
    const auto i = static_cast<std::size_t>(m);
    if (i < point.size()) point[i] = w.ToPoint(m, blend[i]);
  }
  return point;
}

double Evaluate(const OoFn* response, const OoFloatArray& point) {
  return response ? response->Evaluate(point) : kMissingValue;
}

// Whether a free component of the group is left out of the graph.
bool HasFreeExcluded(const TraceWork& w, const TraceGroup& group) {
  for (int m : group.members)
    if (!w.Included(m) && !w.held[static_cast<std::size_t>(m)]) return true;
  return false;
}

// The interior blend at offset delta of component i along its trace; end is
// the trace's end on that side (in working units). The other included
// components share the change by the base blend. When a free component is
// left out of the graph, the ends move it too: every free component then
// lies on the segment from the reference to the end, so the blend still adds
// up.
OoFloatArray InteriorBlend(const TraceWork& w, const TraceGroup& group, int i, double delta, const OoFloatArray& end) {
  const auto ii = static_cast<std::size_t>(i);
  OoFloatArray blend = w.x;
  const double ri = w.x[ii];
  const double bi = group.base[ii];
  blend[ii] = ri + delta;
  const double span = end[ii] - ri;
  if (HasFreeExcluded(w, group) && span != 0.0) {
    for (int m : group.members) {
      const auto j = static_cast<std::size_t>(m);
      if (m != i && !w.held[j]) blend[j] = w.x[j] + delta / span * (end[j] - w.x[j]);
    }
    return blend;
  }
  const bool whole = IsNearlyEqual(group.total, bi, kWholeTotalTolerance, true, kWholeTotalFloor);
  for (int m : group.members) {
    if (m == i || !w.Included(m)) continue;
    const auto j = static_cast<std::size_t>(m);
    blend[j] =
        whole ? (group.total - blend[ii]) / (group.movable - 1) : w.x[j] - delta * group.base[j] / (group.total - bi);
  }
  return blend;
}

void BuildCurve(const TraceWork& w, const TraceGroup& group, int i, const OoFn* response, OoFloatArray& deviations,
                OoFloatArray& values) {
  deviations.clear();
  values.clear();
  const auto ii = static_cast<std::size_t>(i);
  // A held component does not move (its Piepel ends hold 0 in its place).
  if (w.held[ii]) return;
  const OoFloatArray& low = group.lower[ii];
  const OoFloatArray& high = group.upper[ii];
  const double ri = w.x[ii];
  const double qi = w.Reference(i);
  double l = ri - low[ii];
  double m = high[ii] - ri;
  if (std::fabs(l) < kNoRoom) l = 0.0;
  if (std::fabs(m) < kNoRoom) m = 0.0;
  if (l == 0.0 && m == 0.0) return;
  const double span = std::fabs(l) + std::fabs(m);
  // The counts are truncated; a length that is a whole number of steps but
  // for rounding keeps them.
  const int n = std::max(static_cast<int>(kPointsPerUnit * span + kCountSlack), kMinimumSteps);
  const int p = l != 0.0 ? static_cast<int>(std::fabs(l) / span * n + kCountSlack) : 0;
  int h = m != 0.0 ? static_cast<int>(std::fabs(m) / span * n + kCountSlack) : 0;
  if (p + h == n - 1) ++h;
  const auto count = static_cast<std::size_t>(p + h + 1);
  deviations.assign(count, kMissingValue);
  values.assign(count, kMissingValue);
  const auto set = [&](int k, const OoFloatArray& point) {
    const auto kk = static_cast<std::size_t>(k);
    deviations[kk] = point[ii] - qi;
    values[kk] = Evaluate(response, point);
  };
  set(p, w.request.referenceBlend);
  bool dropFirst = false;
  bool dropLast = false;
  if (l != 0.0) {
    const OoFloatArray point = PointOf(w, group, low);
    if (w.design.IsPointFeasible(point))
      set(0, point);
    else
      dropFirst = true;
    for (int k = 1; k < p; ++k) set(k, PointOf(w, group, InteriorBlend(w, group, i, (k - p) * l / p, low)));
  }
  if (m != 0.0) {
    const OoFloatArray point = PointOf(w, group, high);
    if (w.design.IsPointFeasible(point))
      set(p + h, point);
    else
      dropLast = true;
    for (int k = 1; k < h; ++k) set(p + k, PointOf(w, group, InteriorBlend(w, group, i, k * m / h, high)));
  }
  if (dropLast) {
    deviations.pop_back();
    values.pop_back();
  }
  if (dropFirst) {
    deviations.erase(deviations.begin());
    values.erase(values.begin());
  }
}

// The curve set a trace graph draws: through the request's blend, in its direction.
PolyLineCurveSet WithReference(const PolyLineCurveSet& curves, const TraceRequest& request) {
  PolyLineCurveSet copy = curves;
  copy.referencePoint = request.referenceBlend;
  copy.traceKind = request.traceKind;
  return copy;
}

}  // namespace

void PrepareTraceData(TraceRequest& request, const OoDesign& design, OoModelGraphData& data, const OoFn* response) {
  const OoFactorSettings& settings = data.GetFactorSettings();
  request.referenceBlend.clear();
  for (std::size_t i = 0; i < settings.GetFactorCount(); ++i)
    request.referenceBlend.push_back(settings.GetFactorLevel(i));
  if (!design.IsPointFeasible(request.referenceBlend) && !data.GetTraceReference().empty())
    request.referenceBlend = data.GetTraceReference();
  request.includedComponents.assign(request.referenceBlend.size(), true);
  for (std::size_t i = 0; i < request.includedComponents.size(); ++i) {
    const int factor = static_cast<int>(i);
    const bool component = factor < design.GetFactorCount(true) && IsMixtureType(design.GetFactor(factor)->GetType());
    if (!component || settings.IsExcluded(factor)) request.includedComponents[i] = false;
  }
  const int choice = data.GetOptions().viewOptionR;
  request.traceKind = choice == kChoiceCox ? kTraceCox : choice == kChoicePiepel ? kTracePiepel : kTraceOrthogonal;
  request.responseFunction = response;
  data.SetShowTraceEndPoints(GetMixtureDisplayCoding() == kCodingActual);
}

void BuildTraceCurves(PolyLineCurveSet& curves, const TraceRequest& request, const OoDesign& design,
                      const OoModelGraphData& /*data*/, const OoFn* response) {
  curves.deviations.clear();
  curves.responses.clear();
  curves.names.clear();
  curves.letters.clear();
  curves.coding = kCodingLPseudo;
  bool first = true;
  std::vector<int> traced;
  for (std::size_t j = 0; j < request.includedComponents.size(); ++j) {
    if (!request.includedComponents[j]) continue;
    const int factor = static_cast<int>(j);
    if (factor >= design.GetFactorCount(true)) continue;
    curves.names.push_back(design.GetFactor(factor)->name);
    curves.letters.push_back(FactorLetterToString(FactorLetterFromIndex(factor)));
    if (first) curves.coding = design.GetFactor(factor)->GetDefaultCoding();
    first = false;
    traced.push_back(factor);
  }
  curves.kindName = KindName(request.traceKind);
  curves.title = curves.kindName;
  curves.deviations.assign(traced.size(), OoFloatArray());
  curves.responses.assign(traced.size(), OoFloatArray());

  TraceWork w(request, design);
  SetUpWork(w);
  MakeGroups(w);
  bool found = true;
  for (std::size_t g = 0; g < w.groups.size() && found; ++g) found = FindGroupEnds(w, g);
  if (found) {
    for (std::size_t c = 0; c < traced.size(); ++c) {
      const int i = traced[c];
      if (i >= w.q) continue;
      for (const TraceGroup& group : w.groups) {
        if (std::find(group.members.begin(), group.members.end(), i) == group.members.end()) continue;
        BuildCurve(w, group, i, response, curves.deviations[c], curves.responses[c]);
      }
    }
  }
  // Curves of fewer than two points go from every per-curve array.
  for (std::size_t c = traced.size(); c-- > 0;) {
    if (curves.deviations[c].size() >= 2) continue;
    const auto at = static_cast<std::ptrdiff_t>(c);
    curves.deviations.erase(curves.deviations.begin() + at);
    curves.responses.erase(curves.responses.begin() + at);
    curves.names.erase(curves.names.begin() + at);
    curves.letters.erase(curves.letters.begin() + at);
  }
}

OoGraph* CreateTraceGraph(OoGraphHolder* holder, const PolyLineCurveSet& curves,
                          const std::shared_ptr<OoModelGraphData>& data, const TraceRequest& request,
                          OoRefLineInfo& lines) {
  if (!data) return nullptr;
  const OoFactorSettings& settings = data->GetFactorSettings();
  if (!settings.HasMixtureComponents()) throw vqx::GraphError(kNoComponents);
  if (settings.GetFactorCount() < 3) throw vqx::GraphError(kTwoComponents);
  if (settings.GetAxesKind() != 0) throw vqx::GraphError(kAxisSelected);
  if (curves.deviations.empty()) throw vqx::GraphError(kNoCurve);
  if (data->GetScaleMode() == 1 && CarriesTransform(request.responseFunction) && HasCurveWithoutRange(curves))
    throw vqx::GraphError(kOriginalScale);
  return new (std::nothrow) TraceGraph(holder, lines, curves, data, request);
}

void InstallTraceGraph() {
  SetPreparedGraphBuilder(
      kGraphTrace,
      [](const OoModelGraphRequest& r) -> std::shared_ptr<OoPreparedGraphData> {
        const OoDesign* design = r.data ? r.data->GetDesign() : nullptr;
        if (!design) return nullptr;
        auto prepared = std::make_shared<TracePrepared>();
        PrepareTraceData(prepared->request, *design, *r.data, r.model);
        // The creation checks this blend against the design's region first.
        prepared->referenceBlend = prepared->request.referenceBlend;
        return prepared;
      },
      [](const OoModelGraphRequest& r, const std::shared_ptr<OoPreparedGraphData>& data) -> OoGraph* {
        auto* prepared = dynamic_cast<TracePrepared*>(data.get());
        const OoDesign* design = r.data ? r.data->GetDesign() : nullptr;
        if (!prepared || !r.lines || !design) return nullptr;
        BuildTraceCurves(prepared->curves, prepared->request, *design, *r.data, r.model);
        // The reference lines belong to the caller and outlive the graph.
        return CreateTraceGraph(r.holder, prepared->curves, r.data, prepared->request,
                                const_cast<OoRefLineInfo&>(*r.lines));
      });
}

TraceGraph::TraceGraph(OoGraphHolder* holder, OoRefLineInfo& lines, const PolyLineCurveSet& curves,
                       std::shared_ptr<OoModelGraphData> data, const TraceRequest& request)
    : PolyLineGraph(holder, WithReference(curves, request), std::move(data), lines, true), m_request(request) {
  BuildGraph(2, m_request.responseFunction, m_request.referenceBlend);
}

TraceGraph::~TraceGraph() = default;

int TraceGraph::GetHelpId() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const int kind = data ? data->GetResponseKind() : kShowPrediction;
  if (kind == kShowPoe) return 10832;
  if (kind == kShowStdError) return data->GetResponseInfo() ? 10818 : 10847;
  return 10801;
}

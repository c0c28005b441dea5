// The factor settings of a model graph filled from the design: held levels,
// graph ranges, codings, names and constraints, and the runs that lie on a
// graph's slice.
#include "design/object/OoDesign.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "factors/factor/OoFactorSettings.h"

#include <algorithm>
#include <cstddef>

namespace {

// How far a run may lie from a graph's slice and still be shown on it.
constexpr double kSliceTolerance = 0.02;

// The range a factor's graph axis spans: a mixture's or categoric factor's
// coded range; otherwise the data's range within -1 .. 1, or the data's whole
// range when it lies outside; -1 .. 1 without data. A range collapsed to a
// point falls back to the data's.
OoFloatRange GraphRange(const OoFactor& f) {
  const OoFloatRange data = OoFloatRange::FromArray(f.RunValues());
  const bool hasValues = !IsMissing(data.low);
  OoFloatRange graph;
  if (f.IsMixture() || f.IsCategoric()) {
    graph = OoFloatRange(f.GetCodedLow(), f.GetCodedHigh());
  } else if (!hasValues) {
    graph = OoFloatRange(-1.0, 1.0);
  } else if (data.low <= 1.0 && data.high >= -1.0) {
    graph = OoFloatRange(std::max(data.low, -1.0), std::min(data.high, 1.0));
  } else {
    graph = data;
  }
  if (hasValues && IsNearlyEqual(graph.high, graph.low, 1e-6, true, kNearlyEqualFloor)) graph = data;
  return graph;
}

// The average of the factor's non-missing values over the runs not ignored.
double AverageOfKeptRuns(const OoFactor& f, const OoSortableArray<int>& ignoredRuns) {
  double sum = 0.0;
  int count = 0;
  for (std::size_t r = 0; r < f.RunValues().size(); ++r) {
    const double v = f.RunValues()[r];
    if (IsMissing(v) || std::find(ignoredRuns.begin(), ignoredRuns.end(), static_cast<int>(r)) != ignoredRuns.end())
      continue;
    sum += v;
    ++count;
  }
  return count > 0 ? sum / count : 0.0;
}

// Range, coding, kind, step, average level, name and flags of factor i.
void FillFactorSetting(OoFactorSettings& settings, std::size_t i, const OoFactor& f,
                       const OoSortableArray<int>& ignoredRuns, const OoFloatArray& referencePoint) {
  const OoFloatRange graph = GraphRange(f);
  settings.displayLow[i] = settings.limitLow[i] = graph.low;
  settings.displayHigh[i] = settings.limitHigh[i] = graph.high;
  settings.codingMaps[i] = f.IsMixture() ? f.GetCodingMap(kCodingLPseudo, kCodingReal) : OoCodingMap{1.0, 0.0};
  if (f.IsMixture() && !f.lPseudo) settings.allLPseudo = false;
  settings.SetFactorKind(i, static_cast<std::uint32_t>(f.kind));
  settings.continuous[i] = f.IsCategoric() ? 0 : 1;

  if (!f.IsCategoric()) {
    settings.levelStep[i] = 0.1;
    if (f.IsMixture())
      settings.averageLevel[i] = i < referencePoint.size() ? referencePoint[i] : 0.0;
    else
      settings.averageLevel[i] = AverageOfKeptRuns(f, ignoredRuns);
  } else {
    const int columns = f.GetDegreesOfFreedom(true);
    settings.levelStep[i] = 1.0 / std::max(columns, 1);
    settings.levels[i] = graph.low;
    settings.averageLevel[i] = -2.0;
  }
  settings.names[i] = f.name;
  settings.filters[i] = f.MakeFilter();
  settings.heldConstant[i] = f.IsHeldConstant();
  settings.fixed[i] = f.ignored;
}

}  // namespace

void OoDesign::InitFactorSettings(OoFactorSettings& settings) const {
  const std::size_t n = factors.size();
  settings = OoFactorSettings(n);

  // Held factors stand at their value in the first run the analysis uses.
  OoFloatArray levels = referencePoint;
  if (m_runCount > 0) {
    int firstUsed = -1;
    for (int r = 0; r < m_runCount && firstUsed < 0; ++r)
      if (designPreanalysis->IsRunUsed(r)) firstUsed = r;
    if (firstUsed >= 0)
      for (std::size_t i = 0; i < levels.size() && i < n; ++i)
        if (factors[i]->IsHeldConstant()) levels[i] = factors[i]->RunValues()[static_cast<std::size_t>(firstUsed)];
  }
  settings.SetLevels(levels);
  for (std::size_t i = 0; i < n && i < levels.size(); ++i) {
    settings.referenceLevels[i] = levels[i];
    settings.ownerLevels[i] = levels[i];
  }
  settings.allLPseudo = true;
  for (std::size_t i = 0; i < n; ++i)
    FillFactorSetting(settings, i, *factors[i], designPreanalysis->ignoredRuns, referencePoint);

  // Constraints and groups. A design with group records whose list holds no
  // group-sum constraint passes its coded list on as it is.
  if (!mixtureGroups.empty() && std::any_of(constraints->begin(), constraints->end(),
                                            [](const OoConstraint& c) { return c.mIsMajorComponent; })) {
    std::vector<OoConstraint> rest(*constraints);
    DropMajorComponentConstraints(rest);
    OoConstraintList oneSided;
    ToDoubleConstraints(rest).ToOneSided(oneSided);
    OoConstraintList coded;
    CodeConstraints(oneSided, coded);
    settings.SetConstraints(coded);
    settings.SetMixtureGroups(mixtureGroups);
  } else {
    settings.SetConstraints(*codedConstraints);
    if (!mixtureGroups.empty()) settings.SetMixtureGroups(mixtureGroups);
  }
  std::vector<OoConstraint> actual(*constraints);
  if (mixtureTotal > 0.0)
    for (OoConstraint& c : actual) c.constant /= mixtureTotal;
  settings.SetRealConstraints(actual);

  settings.ClearAxes(0);
  settings.BuildActiveFactorList();
}

void OoDesign::CopyFactorNamesTo(OoFactorSettings& settings) const {
  for (std::size_t i = 0; i < factors.size() && i < settings.GetFactorCount(); ++i) {
    settings.names[i] = factors[i]->name;
    settings.filters[i] = factors[i]->MakeFilter();
  }
}

void OoDesign::GetRunsOnSlice(OoSortableArray<int>& runList, const OoFactorSettings* settings,
                              bool includeIgnored) const {
  runList.clear();
  OoFloatArray point;
  for (int r = 0; r < m_runCount; ++r) {
    if (!includeIgnored && m_runs[static_cast<std::size_t>(r)].rowStatus == kRowIgnored) continue;
    GetRunFactorValues(r, point);
    if (settings && !settings->IsPointInSlice(point, kSliceTolerance)) continue;
    runList.push_back(r);
  }
}

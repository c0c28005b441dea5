/*
 * Builds the individual diagnostic graphs, each complete when its constructor returns. The base
 * class takes over the values; the constructor then settles the axis ranges and only afterwards
 * adds what is placed by them: limit lines, joining segments, guide line or diagonal. Apart from
 * the normal plot, which makes its own two scales, the graphs start from scales their base class
 * supplies. OoDiagGraphData outlives a single graph in purpose: it holds the axis settings, the
 * per-factor x axes and the fitted guide-line ends that a later graph reads again.
 */
#include "graphs/diagnostic/DiagnosticGraphKinds.h"

#include "design/object/OoDesign.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/scales/TIntegralScale.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TRotatingLine.h"
#include "drawing/scales/TScale.h"
#include "drawing/scales/TScaleProbabilityNormal.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "graphs/diagnostic/BisectLine.h"
#include "graphs/xy/FitLineInPositions.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/xy/OoPointGroup.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr int kDiagnosticsLimitPref = OoColorPrefs::kDiagnosticsLimitColor;
constexpr int kDffitsLimitPref = OoColorPrefs::kDFFITSLimitColor;
// Leverage limits above this are beyond any leverage and draw no line.
constexpr double kLeverageCeiling = 1.000000000003;

// The ends can be missing, and the callers deal with that themselves: the groups graph calls
// MakeUsable, the normal plot falls back to 1 and 99, and IsTinyOrHuge answers false.
OoFloatRange RangeOf(const OoFloatArray& values) { return OoFloatRange(values).Normalized(); }

// The range widened to ±limit unless the limit is missing.
OoFloatRange WidenedForLimit(OoFloatRange range, double limit) {
  // The range only ever grows. With a limit of 3, a range of -1.2 to 2.5 becomes -3 to 3, and one
  // of -4 to 2 becomes -4 to 3.
  if (!IsMissing(limit)) {
    range.Include(-limit);
    range.Include(limit);
  }
  return range;
}

// The larger magnitude of the two ends decides: -0.004 to 0.008 is tiny, 0.001 to 5 is neither. A
// range of 0 to 0 counts as tiny.
bool IsTinyOrHuge(const OoFloatRange& range) {
  if (IsMissing(range.low) || IsMissing(range.high)) return false;
  const double largest = std::max(std::fabs(range.low), std::fabs(range.high));
  return largest <= 0.01 || largest >= 100000.0;
}

void UseScientific(TScale& scale) { scale.SetFilter(MakeFormatFilter(DiagFormat("0.00E+00"))); }

}  // namespace

// ---------------------------------------------------------------- residual graphs

namespace {

// Steps 2 to 5 of every residual graph, after its x axis.
template <class Graph>
void AddResidualAxisAndLines(Graph& graph, int residualKind, const OoFormat& yFormat) {
  // The limit is needed before the y axis is set, so that the default range already takes in both
  // limit lines; drawn on an axis fitted to the residuals alone, they could lie outside it.
  const double limit = graph.GetOutlierLimit(residualKind);
  graph.ApplyYSettingsFor(WidenedForLimit(graph.GetDefaultYRange(), limit), yFormat);
  if (!IsMissing(limit)) {
    graph.AddLimitLine(limit, true, kDiagnosticsLimitPref);
    graph.AddLimitLine(-limit, true, kDiagnosticsLimitPref);
  }
  graph.AddZeroLine();
  // The test reads the residuals themselves rather than the widened axis range; otherwise a limit
  // of 3 would hide that all residuals are below 0.01. It follows ApplyYSettingsFor because it
  // replaces the number format of the y scale.
  if (residualKind == 0 && IsTinyOrHuge(RangeOf(graph.GetPointGroup()->GetYValues())))
    UseScientific(*graph.GetYScale());
}

}  // namespace

// The value arrays are moved into the base class, so the parameters are spent by the time the body
// runs; it has to read them back through GetPointX and GetPointY. The same holds for the other
// constructors here.
ResVsPredGraph::ResVsPredGraph(OoGraphHolder* holder, OoFloatArray predicted, OoFloatArray residuals,
                               OoZRArray<int> runRows, int residualKind, int selectedPoint, const OoFormat& yFormat,
                               const OoFormat& xFormat, std::shared_ptr<OoDiagGraphData> data, bool studentizedFailure)
    : YFloatXFloatGraph(holder, std::move(predicted), std::move(residuals), std::move(runRows), selectedPoint,
                        std::move(data)) {
  OoWaitCursor wait;
  m_residualKind = residualKind;
  ApplyXSettingsFor(RangeOf(GetPointX()), xFormat);
  AddResidualAxisAndLines(*this, residualKind, yFormat);
  AddOutsideWarning();
  SetStudentizedFailure(studentizedFailure);
}

// Besides the points, limits and zero line this graph joins the residuals in run order. The
// segments are placed in positions, so they must follow the call that settles the y axis.
ResVsRunGraph::ResVsRunGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray residuals, OoZRArray<int> runRows,
                             int residualKind, int selectedPoint, const OoFormat& yFormat,
                             std::shared_ptr<OoDiagGraphData> data, bool studentizedFailure)
    : YFloatXIntGraph(holder, std::move(runs), std::move(residuals), std::move(runRows), selectedPoint,
                      std::move(data)) {
  OoWaitCursor wait;
  m_residualKind = residualKind;
  AddResidualAxisAndLines(*this, residualKind, yFormat);

  // The points in run order (stable), each joined to the next one that has
  // a residual; a run without one is stepped over.
  const OoFloatArray& xs = GetPointX();
  const OoFloatArray& ys = GetPointY();
  const std::size_t n = std::min(xs.size(), ys.size());
  // Indices are sorted instead of the values, because the points must keep their order: m_runRows
  // is matched to them by index.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&xs](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
  const TScale& xScale = *GetXScale();
  const TScale& yScale = *GetYScale();
  // The argument is a rank in run order, not a point index; order translates it.
  const auto position = [&](std::size_t i) {
    return OoPoint{xScale.ValueToPosition(xs[order[i]], true), yScale.ValueToPosition(ys[order[i]], true)};
  };
  // Written as i + 1 < n because n is unsigned and n - 1 would wrap for an empty graph. With
  // residuals 0.5, missing, 1.1, -0.3 in run order, rank 0 is joined to rank 2, rank 1 is skipped
  // and rank 2 is joined to rank 3.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (IsMissing(ys[order[i]])) continue;
    std::size_t k = i + 1;
    while (k + 1 < n && IsMissing(ys[order[k]])) ++k;
    // The search stops at the last point even if that one is missing too; then nothing is left to
    // join to.
    if (IsMissing(ys[order[k]])) continue;
    auto segment = std::make_shared<TLine>(position(i), position(k), StandardColor(1));
    AddGraphic(segment, false);
    m_segments.push_back(segment);
  }
  AddOutsideWarning();
  SetStudentizedFailure(studentizedFailure);
}

ResVsGroupsGraph::ResVsGroupsGraph(OoGraphHolder* holder, OoFloatArray groups, OoFloatArray residuals,
                                   OoZRArray<int> runRows, int residualKind, int selectedPoint, const OoFormat& yFormat,
                                   std::shared_ptr<OoDiagGraphData> data, bool studentizedFailure)
    : YFloatXIntGraph(holder, std::move(groups), std::move(residuals), std::move(runRows), selectedPoint,
                      std::move(data)) {
  OoWaitCursor wait;
  m_residualKind = residualKind;
  OoFloatRange range = RangeOf(GetPointX());
  // Without a usable group value the integer scale would get missing ends.
  if (IsMissing(range.low) || IsMissing(range.high)) range.MakeUsable();
  // The unchecked cast relies on YFloatXIntGraph supplying a TIntegralScale as its x scale; a
  // change there must be followed here.
  auto& scale = static_cast<TIntegralScale&>(*GetXScale());
  scale.SetRange(range);
  // Has to come after SetRange, since the ticks are chosen for the range the scale then has.
  scale.ChooseTickCount();
  scale.SetFilter(MakeFormatFilter(DiagFormat("0")));
  AddResidualAxisAndLines(*this, residualKind, yFormat);
  AddOutsideWarning();
  SetStudentizedFailure(studentizedFailure);
}

// The x axis settings are kept per factor in factorXAxes, at the index axisEntry, so changing one
// factor's axis leaves the others alone. ResetView edits the same entry through m_axisEntry.
// Without graph data the x scale stays as the base class made it.
ResVsFactorGraph::ResVsFactorGraph(OoGraphHolder* holder, const OoFactorInfo& factor, OoFloatArray values,
                                   OoFloatArray residuals, OoZRArray<int> runRows, int residualKind, int selectedPoint,
                                   const OoFormat& yFormat, std::shared_ptr<OoDiagGraphData> data, int axisEntry,
                                   bool studentizedFailure)
    : YFloatXFloatGraph(holder, std::move(values), std::move(residuals), std::move(runRows), selectedPoint,
                        std::move(data)) {
  OoWaitCursor wait;
  m_residualKind = residualKind;
  m_factorType = factor.GetType();
  // A negative entry falls back to 0, which keeps the later conversion to an unsigned index valid.
  m_axisEntry = std::max(0, axisEntry);

  if (const std::shared_ptr<OoDiagGraphData>& diag = GetDiagData()) {
    std::vector<OoAxisSettings>& entries = diag->factorXAxes;
    const std::size_t previous = entries.size();
    const std::size_t wanted = static_cast<std::size_t>(m_axisEntry) + 1;
    // The list only grows, and only the new entries get a number format, so settings already
    // stored for other factors survive.
    if (previous < wanted) {
      entries.resize(wanted);
      const OoDesign* design = diag->GetDesign();
      // With more than one block the entries are shifted by one against the factors: entry 3 then
      // takes the format of factor 2, and without blocks that of factor 3.
      const int blockShift = design && design->GetBlockCount() > 1 ? 1 : 0;
      for (std::size_t i = std::max<std::size_t>(1, previous); i < wanted; ++i) {
        const int factorIndex = static_cast<int>(i) - blockShift;
        if (!design || factorIndex < 0 || factorIndex >= design->GetFactorCount()) continue;
        const OoFactor* designFactor = design->GetFactor(factorIndex);
        if (!designFactor) continue;
        const bool coded = designFactor->GetDisplayCoding() == kCodingCoded;
        // The format follows the coding the factor is displayed in, as coded and actual values may
        // need different decimals.
        entries[i].SetFilter(MakeFormatFilter(designFactor->GetNumberFormat(coded)), false);
      }
    }
    // The reference is taken after the resize, which may move the elements and would leave an
    // earlier one dangling.
    OoAxisSettings& entry = entries[static_cast<std::size_t>(m_axisEntry)];
    entry.title = "X Axis";
    entry.axisKind = IsMixtureType(m_factorType) ? kAxisMixtureComponent : kAxisFactor;
    // Asked before the new default range is set, so the answer concerns the settings as the
    // previous graph or edit left them.
    const bool fixed = entry.IsChanged(false);
    entry.SetDefaultRange(RangeOf(GetPointX()));
    const int coding = factor.GetDisplayCoding();
    // A switch of coding changes the units of the axis, say from 50 to 90 into -1 to 1, so the old
    // range no longer fits and is reset, unless the settings were changed from their defaults. A
    // missing range is reset in either case.
    if (entry.HasMissingRange() || (coding != entry.coding && !fixed)) entry.ResetToDefaults();
    entry.coding = coding;
    GetXScale()->ApplyAxisSettings(entry);
  }
  AddResidualAxisAndLines(*this, residualKind, yFormat);
  AddOutsideWarning();
  SetStudentizedFailure(studentizedFailure);
}

// ---------------------------------------------------------------- normal plot of residuals

OoFloatArray NormalResidualsGraph::ProbabilityTicks(double lowest, double highest) {
  OoFloatArray ticks;
  // The outer ticks appear only when a point lies beyond them. For 1000 values the lowest
  // probability is 100 * 0.5 / 1000 = 0.05 and the highest 99.95, so both are added; for 20
  // values, 2.5 to 97.5, neither is.
  if (!IsMissing(lowest) && lowest < 0.1) ticks.push_back(0.1);
  for (double t : {1.0, 5.0, 10.0, 20.0, 30.0, 50.0, 70.0, 80.0, 90.0, 95.0, 99.0}) ticks.push_back(t);
  if (!IsMissing(highest) && highest > 99.9) ticks.push_back(99.9);
  return ticks;
}

// end1 and end2 are read and written. Equal ends ask for a new fit and return with its result;
// different ends are taken as the line to show, so a rotated guide line can be carried over to a
// new graph.
NormalResidualsGraph::NormalResidualsGraph(OoGraphHolder* holder, OoFloatArray residuals, OoFloatArray probabilities,
                                           OoFloatArray outliers, OoZRArray<int> runRows, int selectedPoint,
                                           const OoFormat& xFormat, OoPoint& end1, OoPoint& end2,
                                           std::shared_ptr<OoDiagGraphData> data, bool studentizedFailure)
    : OoDiagnosticGraph(holder, std::move(residuals), std::move(probabilities), std::move(runRows), selectedPoint,
                        std::move(data)) {
  OoWaitCursor wait;
  const std::shared_ptr<OoPointGroup>& points = GetPointGroup();

  auto xScale = std::make_shared<TScale>(GetXAxisArea(), false, DiagFormat("0.000"));
  AddGraphic(xScale, false);
  // The scale has to be known in three places: as a graphic to be drawn, to the point group that
  // places its points by it, and to the graph itself. The y scale below is registered likewise.
  points->SetXScale(xScale);
  SetXScale(xScale);

  const OoFloatRange present = RangeOf(GetPointY());
  const OoFloatArray ticks = ProbabilityTicks(present.low, present.high);
  // With no probability present the scale still needs two finite ends, so the usual 1 and 99 stand
  // in.
  const double lowest = IsMissing(present.low) ? 1.0 : present.low;
  const double highest = IsMissing(present.high) ? 99.0 : present.high;
  auto yScale = std::make_shared<TScaleProbabilityNormal>(GetYAxisArea(), lowest, highest, ticks);
  AddGraphic(yScale, false);
  points->SetYScale(yScale);
  SetYScale(yScale);
  // The fixed ticks number 11, so a larger count means that 0.1 or 99.9 is among them, and these
  // need one decimal.
  if (ticks.size() > 11) yScale->GetFilter()->SetFormat(DiagFormat("0.0"));

  if (const std::shared_ptr<OoDiagGraphData>& diag = GetDiagData())
    xScale->ApplyAxisSettings(diag->GetXAxisSettingsFor(RangeOf(GetPointX()), xFormat, 2, true));

  // The axis spans at least 1 to 99 and widens only for points beyond: probabilities from 2.5 to
  // 97.5 give 1 to 99, those from 0.5 to 99.5 give exactly that range.
  OoFloatRange yRange(IsMissing(present.low) || present.low >= 1.0 ? 1.0 : present.low,
                      IsMissing(present.high) || present.high <= 99.0 ? 99.0 : present.high);
  // The range must be final before the fit below, which works with positions on this scale.
  yScale->SetRange(yRange);

  const std::size_t n = GetPointX().size();
  if (n >= 2) {
    if (end1 == end2) {
      double slope = kMissingValue;
      double intercept = kMissingValue;
      OoRect box;
      // The fit is made in positions because the probability scale is not linear: a straight line
      // on the screen is not straight in the plain percentages.
      FitLineInPositions(GetPointX(), *xScale, GetPointY(), *yScale, slope, intercept, box, outliers);
      // A fit that gives no slope leaves both ends equal, and the check further down then adds no
      // guide line.
      if (!IsMissing(slope)) {
        // The ends lie on the fitted line at the left and right of the box the fit returned. With
        // slope -0.8 and intercept 300, a left edge at 50 gives y = 260; fractions are cut off.
        end1 = OoPoint{box.left, static_cast<int>(box.left * slope + intercept)};
        end2 = OoPoint{box.right, static_cast<int>(box.right * slope + intercept)};
        if (const std::shared_ptr<OoDiagGraphData>& diag = GetDiagData()) {
          // The fitted ends are stored apart from the shown ones, so that a later graph built with
          // rotated ends still knows where the fit was.
          diag->fittedGuideEnd1 = end1;
          diag->fittedGuideEnd2 = end2;
        }
      }
    }
    const std::shared_ptr<OoDiagGraphData>& diag = GetDiagData();
    // The fit above runs even when the guide line is switched off; only the drawing depends on the
    // setting.
    if (end1 != end2 && diag && diag->showGuideLine != 0) {
      m_guideLine = std::make_shared<TRotatingLine>(end1, end2, GetPlotArea());
      // These are the ends of the last fit, not necessarily those the line starts with.
      m_guideLine->SetResetEnds(diag->fittedGuideEnd1, diag->fittedGuideEnd2);
      AddGraphic(m_guideLine, false);
      if (holder) m_guideLine->AddListener(holder);
    }
  }
  // The guide line was added after the points and would otherwise lie over them.
  BringToFront(points.get());
  AddOutsideWarning();
  SetStudentizedFailure(studentizedFailure);
}

NormalResidualsGraph::~NormalResidualsGraph() = default;

bool NormalResidualsGraph::GetGuideLineEnds(OoPoint& first, OoPoint& second) const {
  // The ends come from the line itself, since it may have been rotated after construction; without
  // a line the base class answers.
  if (!m_guideLine) return OoDiagnosticGraph::GetGuideLineEnds(first, second);
  m_guideLine->GetEndPoints(first, second);
  return true;
}

// ---------------------------------------------------------------- predicted versus actual

PredVsActualGraph::PredVsActualGraph(OoGraphHolder* holder, OoFloatArray actual, OoFloatArray predicted,
                                     OoZRArray<int> runRows, int selectedPoint, const OoRef<OoFilter>& predictionFilter,
                                     std::shared_ptr<OoDiagGraphData> data, bool curvatureNote)
    : YFloatXFloatGraph(holder, std::move(actual), std::move(predicted), std::move(runRows), selectedPoint,
                        std::move(data)),
      m_predictionFilter(predictionFilter) {
  OoWaitCursor wait;
  // Both axes get the same range, the union of the two: actual values from 10 to 50 and
  // predictions from 15 to 60 give 10 to 60 on each. Stored axis settings can still make the two
  // scales differ, so the diagonal below is computed from the scales.
  const OoFloatRange shared =
      OoFloatRange::Union(GetXScale()->GetRange().Normalized(), GetYScale()->GetRange().Normalized()).Normalized();
  const OoFormat format = m_predictionFilter ? m_predictionFilter->GetFormat() : OoFormat::General();
  ApplyXSettingsFor(shared, format);
  ApplyYSettingsFor(shared, format);
  if (GetDiagData()) GetDiagData()->responseScaleMode = GetResponseScaleMode();
  if (IsTinyOrHuge(shared)) UseScientific(*GetYScale());
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShow2DGridLines)) AddGridLines();

  const TScale& xScale = *GetXScale();
  const TScale& yScale = *GetYScale();
  const double xu0 = xScale.ValueToPosition(shared.low, true);
  const double xu1 = xScale.ValueToPosition(shared.high, true);
  // Guards the division: if both ends of the shared range fall on one x position there is no slope
  // to compute.
  if (xu1 != xu0) {
    const double yu0 = yScale.ValueToPosition(shared.low, true);
    const double yu1 = yScale.ValueToPosition(shared.high, true);
    // The diagonal is the line on which predicted equals actual. It is found in positions from the
    // points (low, low) and (high, high) of the shared range and then cut to the visible part of
    // the axes.
    const double slope = (yu1 - yu0) / (xu1 - xu0);
    const double intercept = yu0 - slope * xu0;
    // The clipping below divides by the slope.
    if (slope != 0.0) {
      const OoFloatRange xRange = xScale.GetRange();
      const OoFloatRange yRange = yScale.GetRange();
      const double left = xScale.ValueToPosition(xRange.low, true);
      const double right = xScale.ValueToPosition(xRange.high, true);
      const double bottom = yScale.ValueToPosition(yRange.low, true);
      const double top = yScale.ValueToPosition(yRange.high, true);
      // Logical y grows downwards: the bottom of the plot has the larger y.
      const double startY = slope * left + intercept;
      // Where the line would start below the plot it starts on the bottom edge instead. With slope
      // -2, intercept 1000, left 100 and bottom 400, startY is 800, so the start moves to x = (400
      // - 1000) / -2 = 300, y = 400. The end is cut at the top edge in the same way.
      const OoPoint start = startY < bottom
                                ? OoPoint{static_cast<int>(left), static_cast<int>(startY)}
                                : OoPoint{static_cast<int>((bottom - intercept) / slope), static_cast<int>(bottom)};
      const double endY = slope * right + intercept;
      const OoPoint end = endY > top ? OoPoint{static_cast<int>(right), static_cast<int>(endY)}
                                     : OoPoint{static_cast<int>((top - intercept) / slope), static_cast<int>(top)};
      m_diagonal = std::make_shared<TPointInfoLine>(start, end, StandardColor(1));
      AddGraphic(m_diagonal, false);
      AddOutsideWarning();
    }
  }
  SetCurvatureNote(curvatureNote);
}

PredVsActualGraph::~PredVsActualGraph() = default;

// ---------------------------------------------------------------- influence graphs

CooksDistanceGraph::CooksDistanceGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray distances, double limit,
                                       OoZRArray<int> runRows, int selectedPoint, std::shared_ptr<OoDiagGraphData> data)
    : YFloatXIntGraph(holder, std::move(runs), std::move(distances), std::move(runRows), selectedPoint,
                      std::move(data)) {
  OoFloatRange range = GetDefaultYRange();
  // Cook's distances are often far below 1; taking in 0 and 1 keeps the default axis from
  // magnifying them. Distances up to 0.3 are shown on 0 to 1.
  range.Include(0.0);
  range.Include(1.0);
  ApplyYSettingsFor(range, OoFormat::General());
  if (!IsMissing(limit)) AddLimitLine(limit, true, kDiagnosticsLimitPref);
  AddZeroLine();
  AddOutsideWarning();
}

LeverageGraph::LeverageGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray leverages, OoZRArray<int> runRows,
                             int selectedPoint, std::shared_ptr<OoDiagGraphData> data)
    : YFloatXIntGraph(holder, std::move(runs), std::move(leverages), std::move(runRows), selectedPoint,
                      std::move(data)) {
  ApplyYSettingsFor(GetDefaultYRange(), DiagFormat("0.00"));
  const OoFloatArray& values = GetPointY();
  double sum = 0.0;
  int count = 0;
  for (double v : values) {
    // A missing value enters neither the sum nor the count, so the mean is that of the runs that
    // have a leverage.
    if (IsMissing(v)) continue;
    sum += v;
    ++count;
  }
  // Without any leverage there is no mean, and neither the mean line nor the limit is drawn.
  if (count > 0) {
    const double mean = sum / count;
    AddHorizontalLine(mean);
    const double limit = OoMathPrefs::GetLeverageLimit() * mean;
    // The limit is a multiple of the mean. With a factor of 2, a mean of 0.3 gives a line at 0.6,
    // while a mean of 0.6 gives 1.2, which no leverage can reach, so no line is drawn.
    if (limit <= kLeverageCeiling) AddLimitLine(limit, true, kDiagnosticsLimitPref);
  }
  AddZeroLine();
  AddOutsideWarning();
}

namespace {

// Shared by the DFFITS and DFBETAS graphs. The two preferences act independently: either pair of
// lines, both or none may be shown, and the zero line is added in any case.
template <class Graph>
void BuildDffitsLines(Graph& graph, double limit) {
  const bool limits = GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDFFITSLimits);
  const bool twos = GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDFFITSPlusMinus2Limits);
  OoFloatRange range = graph.GetDefaultYRange();
  // Only limits that will be drawn widen the range, so a switched-off pair does not stretch the
  // axis.
  if (limits) range = WidenedForLimit(range, limit);
  if (twos) range = WidenedForLimit(range, 2.0);
  graph.ApplyYSettingsFor(range, OoFormat::General());
  // The preference can be on while the limit is missing; WidenedForLimit ignores such a limit as
  // well.
  if (limits && !IsMissing(limit)) {
    graph.AddLimitLine(limit, true, kDffitsLimitPref);
    graph.AddLimitLine(-limit, true, kDffitsLimitPref);
  }
  if (twos) {
    graph.AddLimitLine(2.0, true, kDffitsLimitPref);
    graph.AddLimitLine(-2.0, true, kDffitsLimitPref);
  }
  graph.AddZeroLine();
  graph.AddOutsideWarning();
}

}  // namespace

RunsVsDFFITSGraph::RunsVsDFFITSGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray values, double limit,
                                     OoZRArray<int> runRows, int selectedPoint, std::shared_ptr<OoDiagGraphData> data)
    : YFloatXIntGraph(holder, std::move(runs), std::move(values), std::move(runRows), selectedPoint, std::move(data)) {
  BuildDffitsLines(*this, limit);
}

// The preferences named for DFFITS govern the limit lines of this graph too.
RunsVsDFBETASGraph::RunsVsDFBETASGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray values, double limit,
                                       OoZRArray<int> runRows, int selectedPoint, std::shared_ptr<OoDiagGraphData> data)
    : YFloatXIntGraph(holder, std::move(runs), std::move(values), std::move(runRows), selectedPoint, std::move(data)) {
  BuildDffitsLines(*this, limit);
}

CovarianceGraph::CovarianceGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray values, double lowerLimit,
                                 double upperLimit, OoZRArray<int> runRows, int selectedPoint,
                                 std::shared_ptr<OoDiagGraphData> data)
    : YFloatXIntGraph(holder, std::move(runs), std::move(values), std::move(runRows), selectedPoint, std::move(data)) {
  ApplyYSettingsFor(GetDefaultYRange(), DiagFormat("0.00"));
  // A lower limit below zero is drawn at zero: -0.4 becomes 0.
  if (!IsMissing(lowerLimit) && lowerLimit < 0.0) lowerLimit = 0.0;
  if (!IsMissing(lowerLimit)) AddLimitLine(lowerLimit, true, kDiagnosticsLimitPref);
  if (!IsMissing(upperLimit)) AddHorizontalLine(upperLimit);
  // The zero line stands in only when there is no limit at all; one limit is enough to leave it
  // out.
  if (IsMissing(lowerLimit) && IsMissing(upperLimit)) AddZeroLine();
  AddOutsideWarning();
}

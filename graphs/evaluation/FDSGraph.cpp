/*
 * Builds and runs the fraction-of-design-space graph: one curve, a level line at the error
 * threshold and an upright line at the fraction of the space that meets it. The threshold follows
 * from the settings' d, t and s; BuildCurves finds the fraction on the curve and stores both in
 * the model data, where BuildLegend reads them. A press or drag in the plot goes the other way:
 * ReadCurveAt takes both values off the curve, OnMouseEvent stores them with a new d, and
 * broadcasts tell the listeners. Axis ranges live in the model data too, so they do not depend on
 * this object.
 */
#include "graphs/evaluation/FDSGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/elements/TRefLine.h"
#include "drawing/scales/TScale.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "graphs/evaluation/FDSCurveSet.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/base/IntersectLines.h"
#include "graphs/model/ModelGraphCreation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "preferences/groups/RememberedOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <utility>

namespace {

constexpr int kPointInfoRow = 12;
// Below the y range: the fraction is shown as 0.
constexpr double kBelowRange = -kMissingValue;

using R = OoGraphSettingsRecord;

// Text beyond 255 characters is cut off, so this suits short legend lines only.
std::string Printf(const char* pattern, ...) {
  char buffer[256];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(buffer, sizeof buffer, pattern, args);
  va_end(args);
  return buffer;
}

OoFormat ScaleFormat() {
  OoFormat format;
  format.Parse("0.000");
  return format;
}

OoColor Black() { return StandardColor(1); }
OoColor Red() { return StandardColor(5); }
OoColor PrefColor(std::size_t entry) { return GetColorPrefs().GetColor(entry); }

// Two values stand for no place on the curve: kMissingValue for a threshold above it, or for none
// at all, and kBelowRange for one below it. Neither may reach a scale as a number.
bool IsFraction(double fraction) { return !IsMissing(fraction) && fraction != kBelowRange; }

// "Variance ", "Std Error ", or nothing for the tolerance multiplier.
std::string QuantityWord(const FDSGraphData& fds) {
  if (fds.GetErrorType() == R::kTolerance) return std::string();
  return fds.ShowsVariance() ? "Variance " : "Std Error ";
}

bool IsScaled(const FDSGraphData& fds) {
  return fds.ShowsVariance() && !IsNearlyEqual(fds.GetSettings().GetVarianceScale(), 1.0);
}

std::string KindLabel(const FDSGraphData& fds) { return IntervalColumnNames().LabelForId(fds.GetErrorType()); }

// The threshold d / t / s of the current error type in the curve's units:
// with the variance switch the curve is the variance times the variance
// scale (FDSGraphData::ToPlotted), so the threshold is squared and scaled
// the same way. Missing without the interval switch or a positive t and d.
double ThresholdOf(const FDSGraphData& fds) {
  const R& settings = fds.GetSettings();
  const double t = settings.GetCriticalT();
  const double d = settings.GetDelta(fds.GetErrorType());
  // The negated comparisons also turn away a NaN, which a plain t <= 0 would let through.
  if (fds.showInterval == 0 || IsMissing(t) || !(t > 0.0) || IsMissing(d) || !(d > 0.0)) return kMissingValue;
  // With d = 2, t = 2 and s = 0.5 the threshold is 2 / 2 / 0.5 = 2; with the variance switch and a
  // scale of 10 it becomes 2 * 2 * 10 = 40.
  const double threshold = d / t / settings.GetSigma();
  return fds.ShowsVariance() ? threshold * threshold * settings.GetVarianceScale() : threshold;
}

// Where the line from one point to the other crosses the curve's segment
// a-b. A segment lying along that line (level, upright or a single point)
// crosses it all along: its point nearest the click.
OoPoint CrossingOf(const OoPoint& a, const OoPoint& b, const OoPoint& from, const OoPoint& to, const OoPoint& click) {
  OoPoint at;
  if (IntersectLines(a, b, from, to, at)) return at;
  return OoPoint{std::clamp(click.x, std::min(a.x, b.x), std::max(a.x, b.x)),
                 std::clamp(click.y, std::min(a.y, b.y), std::max(a.y, b.y))};
}

}  // namespace

OoZRArray<OoPoint> CopyPolyLinePoints(const TPolyLine& curve) {
  OoZRArray<OoPoint> points;
  for (const OoPoint& p : curve.GetPoints()) points.push_back(p);
  return points;
}

OoGraph* CreateFDSGraph(OoGraphHolder* holder, const std::shared_ptr<OoModelGraphData>& data,
                        const std::shared_ptr<FDSGraphData>& fds, OoRefLineInfo& lines) {
  if (!data || !fds) return nullptr;
  // The data must hold the same FDS object as the graph, since titles and axis records are asked
  // of the data while the curve is made from fds.
  if (data->GetFdsData() != fds) data->SetFdsData(fds);
  PolyLineCurveSet curves;
  BuildFDSCurveSet(curves, *fds);
  // Gives null when the memory for the graph cannot be had, as it does without data, so callers
  // have to test the result.
  return new (std::nothrow) FDSGraph(holder, curves, data, fds, lines);
}

void InstallFDSGraph() {
  SetFdsGraphBuilder([](const OoModelGraphRequest& r) -> OoGraph* {
    if (!r.data || !r.lines) return nullptr;
    // The reference lines belong to the caller and outlive the graph.
    return CreateFDSGraph(r.holder, r.data, r.data->GetFdsData(), const_cast<OoRefLineInfo&>(*r.lines));
  });
}

FDSGraph::FDSGraph(OoGraphHolder* holder, const PolyLineCurveSet& curves, std::shared_ptr<OoModelGraphData> data,
                   std::shared_ptr<FDSGraphData> fds, OoRefLineInfo& lines)
    : PolyLineGraph(holder, curves, std::move(data), lines, true), m_fds(std::move(fds)) {
  // Done here and not in the base constructor, because m_fds is set only after the base is
  // complete and virtual calls made from there would not reach this class. The data parameter has
  // been moved away by now, so the methods go through GetModelData. BuildCurves comes first
  // because it stores the threshold and fraction that the legend shows.
  BuildCurves(GetCurves(), GetCurves().responses);
  AddAxisTitles();
  BuildContent();
}

FDSGraph::~FDSGraph() { m_fds.reset(); }

// ---------------------------------------------------------------- axis records

OoFloatRange FDSGraph::DefaultYRange() const {
  double high = m_fds ? m_fds->ToPlotted(m_fds->maximum) : kMissingValue;
  // The axis top is never below 1: a plotted maximum of 2.4 gives 0 to 2.4, while 0.7, a missing
  // or an infinite one gives 0 to 1.
  if (IsMissing(high) || !std::isfinite(high) || high < 1.0) high = 1.0;
  return OoFloatRange(0.0, high);
}

// Returns a copy, unlike the x record, which is used by reference inside the model data. A change
// to the y record is lost unless it is handed back through SetResponseAxisSettings with the same
// key.
OoAxisSettings FDSGraph::YRecord() const {
  OoAxisSettings y;
  if (const std::shared_ptr<OoModelGraphData>& data = GetModelData())
    data->GetResponseAxisSettings(y, DefaultYRange(), GetResponseAxisKey());
  return y;
}

int FDSGraph::GetResponseAxisKey() const {
  if (!m_fds) return PolyLineGraph::GetResponseAxisKey();
  // Each error type has one record for its square-root scale and another for its variance scale,
  // so a range set for one does not spoil the other. Types 0 to 3 give keys 2 to 5 without the
  // variance switch and 6 to 9 with it; type 1, for example, has 3 and 7.
  return m_fds->GetErrorType() + (m_fds->ShowsVariance() ? 6 : 2);
}

void FDSGraph::ResetAxisRanges() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  OoAxisSettings& x = data->GetFdsXAxisSettings();
  x.range = x.defaultRange;
  OoAxisSettings y = YRecord();
  y.range = y.defaultRange;
  data->SetResponseAxisSettings(y, GetResponseAxisKey());
}

OoFloatRange FDSGraph::GetXRange() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  return data ? data->GetFdsXAxisSettings().range : OoFloatRange();
}

OoFloatRange FDSGraph::GetYRange() const { return YRecord().range; }

OoFloatRange FDSGraph::GetDefaultXRange() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  return data ? data->GetFdsXAxisSettings().defaultRange : OoFloatRange();
}

OoFloatRange FDSGraph::GetDefaultYRange() const { return YRecord().defaultRange; }

void FDSGraph::SetXRange(double low, double high) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  // Fractions exist only from 0 to 1, so a request for -0.2 to 0.6 is stored as 0 to 0.6.
  data->GetFdsXAxisSettings().range = OoFloatRange(std::max(low, 0.0), std::min(high, 1.0));
}

void FDSGraph::SetYRange(double low, double high) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoFloatRange x = GetXRange();
  // While x shows the full 0 to 1 the request is ignored and y keeps its range. A caller that sets
  // both ranges must therefore set x first: after x = 0.2 to 0.6 a y range is accepted, before it
  // the call does nothing.
  if (x.low == 0.0 && x.high == 1.0) return;
  OoAxisSettings y = YRecord();
  y.range = OoFloatRange(low, high);
  data->SetResponseAxisSettings(y, GetResponseAxisKey());
}

// ---------------------------------------------------------------- build

void FDSGraph::BuildCurves(const PolyLineCurveSet& curves, const OoFloatArrayArray& responses) {
  // Both scales are made even when there is no data, and the early return below leaves a graph
  // with bare axes.
  auto xScale = std::make_shared<TScale>(GetXAxisArea(), false, ScaleFormat());
  SetXScale(xScale);
  AddGraphic(xScale, false);
  auto yScale = std::make_shared<TScale>(GetYAxisArea(), false, ScaleFormat());
  SetYScale(yScale);
  AddGraphic(yScale, false);
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || !m_fds) return;

  // The x record starts over at 0..1 in the FDS format whenever its range
  // is not complete.
  OoAxisSettings& x = data->GetFdsXAxisSettings();
  if (IsMissing(x.range.low) || IsMissing(x.range.high)) {
    x = OoAxisSettings("X Axis", OoFloatRange(0.0, 1.0), OoFloatRange(0.0, 1.0), 5, 5,
                       MakeFormatFilter(OoMathPrefs::GetFDSFormat()), kAxisDeviation);
    x.switchA = false;
    x.switchB = false;
  }
  xScale->ApplyAxisSettings(x);
  const OoAxisSettings y = YRecord();
  yScale->ApplyAxisSettings(y);
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShow2DGridLines)) AddGridLines();

  // The one curve through the scales.
  const OoFloatArray empty;
  const OoFloatArray& fractions = curves.deviations.empty() ? empty : curves.deviations[0];
  const OoFloatArray& values = responses.empty() ? empty : responses[0];
  std::vector<double> xs;
  std::vector<double> ys;
  OoZRArray<OoPoint> points;
  for (std::size_t i = 0; i < fractions.size() && i < values.size(); ++i) {
    // A pair with a missing half is dropped from all three arrays at once, so index i means the
    // same point in xs, ys and points. The search for the fraction below relies on that.
    if (IsMissing(fractions[i]) || IsMissing(values[i])) continue;
    xs.push_back(fractions[i]);
    ys.push_back(values[i]);
    points.push_back(OoPoint{xScale->ValueToPosition(fractions[i], true), yScale->ValueToPosition(values[i], true)});
  }
  const OoRect plot = GetPlotArea();
  auto curve = std::make_shared<TPolyLine>(points, plot, curves.names.empty() ? "FDS" : curves.names[0]);
  curve->SetPrefColor(true, OoColorPrefs::kFDSLineColor);
  // The mouse code finds the curve through GetSelectedCurve; without this, presses in the plot
  // would have nothing to read.
  SetSelectedCurve(curve);
  AddGraphic(curve, false);
  curve->SetPickable(true);

  // The threshold of the precision asked for, and the fraction of the
  // space at or below it.
  const double threshold = ThresholdOf(*m_fds);
  data->SetFdsThreshold(threshold);
  if (IsMissing(threshold)) {
    // Without a threshold an older fraction must go as well, or the legend and the mouse code
    // would meet a fraction that belongs to nothing.
    data->SetFdsFraction(kMissingValue);
    return;
  }
  // Starts from the stored fraction, which stays as it is when the curve has no points or no
  // segment encloses the threshold.
  double fraction = data->GetFdsFraction();
  // A threshold outside the visible y range gets no line. Below the range the fraction counts as
  // 0; above it the value is missing, which the legend shows as 1.
  if (threshold < y.range.low) {
    fraction = kBelowRange;
  } else if (threshold > y.range.high) {
    fraction = kMissingValue;
  } else {
    const int f = yScale->ValueToPosition(threshold, true);
    const std::size_t n = ys.size();
    if (n > 0) {
      if (threshold < ys.front()) {
        // Positions grow downwards, so y + 1 is one step below the curve's start. A threshold
        // within that step still counts as touching the curve: if the curve starts at 0.400 and
        // one step is worth 0.001, then 0.3995 gives the first fraction and 0.398 gives
        // kBelowRange. The end of the curve is treated the same way upwards.
        const double oneBelow = yScale->PositionToValue(points[0].y + 1);
        fraction = threshold > oneBelow ? xs.front() : kBelowRange;
      } else if (threshold > ys.back()) {
        const double oneAbove = yScale->PositionToValue(points[n - 1].y - 1);
        fraction = threshold < oneAbove ? xs.back() : kMissingValue;
      } else {
        for (std::size_t i = 0; i + 1 < n; ++i) {
          // The first segment that encloses the threshold decides, which presumes values rising
          // along the curve. When its ends lie at the same height there may be no single crossing,
          // and the middle is taken: x positions 100 and 140 give 120.
          if (!(ys[i] <= threshold && threshold <= ys[i + 1])) continue;
          OoPoint at;
          if (IntersectLines(points[i], points[i + 1], OoPoint{plot.left, f}, OoPoint{plot.right, f}, at))
            fraction = xScale->PositionToValue(at.x);
          else
            fraction = xScale->PositionToValue((points[i].x + points[i + 1].x) / 2);
          break;
        }
      }
    }
    // Drawn for any threshold inside the y range, also when the curve never reaches it and there
    // is no fraction line to go with it.
    m_thresholdLine = std::make_shared<TLine>(OoPoint{plot.left, f}, OoPoint{plot.right, f},
                                              PrefColor(OoColorPrefs::kHorizontalFDSLineColor));
    m_thresholdLine->SetPrefColor(true, OoColorPrefs::kHorizontalFDSLineColor);
    m_thresholdLine->SetPickable(true);
    AddGraphic(m_thresholdLine, false);
  }
  data->SetFdsFraction(fraction);
  // On a zoomed x axis the fraction can lie outside the visible part. It is still stored for the
  // legend, but its line would fall outside the plot and is left out.
  if (IsFraction(fraction) && fraction >= x.range.low && fraction <= x.range.high) {
    const int at = xScale->ValueToPosition(fraction, true);
    m_fractionLine = std::make_shared<TLine>(OoPoint{at, plot.bottom}, OoPoint{at, plot.top},
                                             PrefColor(OoColorPrefs::kVerticalFDSLineColor));
    m_fractionLine->SetPrefColor(true, OoColorPrefs::kVerticalFDSLineColor);
    m_fractionLine->SetPickable(true);
    AddGraphic(m_fractionLine, false);
  }
}

void FDSGraph::AddAxisTitles() {
  AddTitle(GetCurves().kindName, OoPoint{0, 0});
  const bool paired = m_fds && m_fds->GetErrorType() == R::kDiff;
  AddXAxisTitle(paired ? "Fraction of Paired Design Space" : "Fraction of Design Space");
  if (const std::shared_ptr<OoModelGraphData>& data = GetModelData()) AddYAxisTitle(data->BuildTitle(0, false));
}

// ---------------------------------------------------------------- legend

void FDSGraph::BuildLegend() {
  if (OoGraphHolder* holder = GetHolder()) holder->GetLegend().SetFdsValue(2);
  AddProgramNameLine();
  AddLegendLine("", Black(), kLegendText, -1);
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!m_fds || !data) return;
  const FDSGraphData& fds = *m_fds;
  const R& settings = fds.GetSettings();
  const std::int32_t kind = fds.GetErrorType();
  if (!IsMissing(data->GetVarianceRatio()))
    AddLegendLine(Printf("Variance Ratio = %g", data->GetVarianceRatio()), Black(), kLegendText, -1);

  const bool scaled = IsScaled(fds);
  const std::string prefix = scaled ? "Scaled " : "";
  const std::string word = QuantityWord(fds);
  const std::string label = KindLabel(fds);
  const OoFormat stdErrFormat = OoMathPrefs::GetStdErrFormat();
  // The stored figures are relative variances; ToPlotted brings them to the units of the curve, so
  // the legend and the y axis can be compared directly.
  const std::pair<const char*, double> summary[] = {{"Min", fds.minimum}, {"Avg", fds.average}, {"Max", fds.maximum}};
  for (const auto& [name, value] : summary)
    AddLegendLine(Printf("%s %s%s%s: %s", name, prefix.c_str(), word.c_str(), label.c_str(),
                         stdErrFormat.Format(fds.ToPlotted(value)).c_str()),
                  Black(), kLegendText, -1);
  if (scaled) AddLegendLine(Printf("n = %d", static_cast<int>(settings.GetVarianceScale())), Black(), kLegendText, -1);

  if (fds.regionKind == 0 || fds.regionKind == 1) {
    AddLegendLine(fds.regionKind == 1 ? "Spherical" : "Cuboidal", Black(), kLegendText, -1);
    AddLegendLine(Printf("radius = %G", fds.radius), Black(), kLegendText, -1);
  } else {
    AddLegendLine("Constrained", Black(), kLegendText, -1);
  }
  AddLegendLine(Printf(kind == R::kDiff ? "Pairs = %d" : "Points = %d", static_cast<int>(fds.pointCount)), Black(),
                kLegendText, -1);
  // Everything below describes the requested precision, so with the interval switch off the legend
  // ends here.
  if (fds.showInterval == 0) return;

  const double threshold = data->GetFdsThreshold();
  const double fraction = data->GetFdsFraction();
  const double significance = GetSignificanceOrDefault(settings);
  if (!IsMissing(significance)) {
    const double t = settings.GetCriticalT();
    if (IsMissing(t)) {
      AddLegendLine(Printf("Cannot calculate t%s", settings.GetErrorDf() <= 0 ? ": 0 DF" : ""), Red(), kLegendText, -1);
    } else {
      // A one-sided test shows the whole significance and a two-sided one its half: 0.05 on 10
      // degrees of freedom reads "t(0.05,10) = 1.81246" or "t(0.05/2,10) = 2.22814".
      AddLegendLine(Printf(settings.IsOneSided() ? "t(%g,%d) = %g" : "t(%g/2,%d) = %g", significance,
                           static_cast<int>(settings.GetErrorDf()), t),
                    Black(), kLegendText, -1);
      if (IsFraction(fraction) && !IsMissing(threshold))
        AddLegendLine(Printf("d = %g, s = %g", settings.GetDelta(kind), settings.GetSigma()), Black(), kLegendText, -1);
      const double population = GetToleranceOrDefault(settings);
      if (kind == R::kTolerance && !IsMissing(population)) {
        std::string text = Printf("P = %g", population);
        // Gives short proportions two decimals: "P = 0.9" has 7 characters and becomes "P = 0.90",
        // while "P = 0.99" and "P = 0.995" are long enough to stay.
        if (text.size() < 8) text = Printf("P = %.2f", population);
        AddLegendLine(text, Black(), kLegendText, -1);
      }
    }
  }
  if (IsMissing(threshold)) return;
  // Turns the two marks back into numbers before formatting: missing, with a threshold present,
  // means the whole space and shows as 1, kBelowRange shows as 0.
  const double shown = IsMissing(fraction) ? 1.0 : fraction == kBelowRange ? 0.0 : fraction;
  const OoAxisSettings& x = data->GetFdsXAxisSettings();
  std::string fractionText;
  FormatByFilter(x.filter ? x.filter : MakeFormatFilter(x.format), fractionText, shown);
  AddLegendLine(Printf("%s = %s", kind == R::kDiff ? "FPDS" : "FDS", fractionText.c_str()),
                PrefColor(OoColorPrefs::kVerticalFDSLineColor), kLegendText, -1);
  AddLegendLine(Printf("%s%s = %s", word.c_str(), label.c_str(), stdErrFormat.Format(threshold).c_str()),
                PrefColor(OoColorPrefs::kHorizontalFDSLineColor), kLegendText, -1);
}

// ---------------------------------------------------------------- mouse

void FDSGraph::ReadCurveAt(const OoPoint& point, double& fraction, double& threshold) const {
  const std::shared_ptr<TPolyLine>& curve = GetSelectedCurve();
  const OoZRArray<OoPoint> p = CopyPolyLinePoints(*curve);
  const std::size_t n = p.size();
  std::size_t xSegment = n;
  std::size_t ySegment = n;
  // Looks for both segments in one pass and keeps the first match of each. The y test is reversed
  // because rising values have falling positions.
  for (std::size_t i = 0; i + 1 < n && (xSegment == n || ySegment == n); ++i) {
    if (xSegment == n && p[i].x <= point.x && point.x <= p[i + 1].x) xSegment = i;
    if (ySegment == n && p[i].y >= point.y && point.y >= p[i + 1].y) ySegment = i;
  }
  const auto valuesAt = [&](const OoPoint& at) {
    fraction = XPositionToValue(at.x);
    threshold = YPositionToValue(at.y);
  };
  if (xSegment == n && ySegment == n) {
    if (n == 0) return;
    // The pointer is beside the curve in both directions: left of its start it takes the first
    // point, above its end the last one.
    if (point.x < p[0].x)
      valuesAt(p[0]);
    else if (point.y < p[n - 1].y)
      valuesAt(p[n - 1]);
    return;
  }
  // The distances run to the start of each segment, not to the crossing itself: 30 upright against
  // 12 level picks the reading at the pointer's height. An axis without a segment gets
  // kMissingValue, which has to compare greater than a real distance so that the other axis wins
  // and p is not read past its end.
  const double vertical = xSegment == n ? kMissingValue : std::abs(point.y - p[xSegment].y);
  const double horizontal = ySegment == n ? kMissingValue : std::abs(point.x - p[ySegment].x);
  const OoRect plot = GetPlotArea();
  // The nearer reading wins; as near either way, the curve at the point's x.
  if (vertical <= horizontal)
    valuesAt(
        CrossingOf(p[xSegment], p[xSegment + 1], OoPoint{point.x, plot.bottom}, OoPoint{point.x, plot.top}, point));
  else
    valuesAt(
        CrossingOf(p[ySegment], p[ySegment + 1], OoPoint{plot.right, point.y}, OoPoint{plot.left, point.y}, point));
}

// Takes away only the drawn lines. The threshold and fraction in the model data stay, so a caller
// that wants them gone has to clear them itself.
void FDSGraph::RemoveFdsLines() {
  for (std::shared_ptr<TLine>* line : {&m_thresholdLine, &m_fractionLine}) {
    if (!*line) continue;
    RemoveGraphic(*line);
    line->reset();
  }
  InvalidateArea(GetPlotArea());
}

bool FDSGraph::OnMouseEvent(const OoMouseEvent& event) {
  const bool onRefline = HitsRefline(event.point);
  // Reference lines come before the other graphics: only when none is under the pointer may the
  // base class take the event.
  if (!onRefline && OoGraph::OnMouseEvent(event)) return true;
  const OoRefLineInfo& lines = GetLineList();
  switch (event.kind) {
    case kMouseLeftDoubleClick:
      return false;
    case kMouseDragMove:
      // A drag that began on a part of a reference line stays with that line, even when the
      // pointer has since left it. Any other drag goes on below like a press, so the threshold
      // follows the pointer.
      if (lines.GetDraggingLine() || lines.GetDraggingLabel() || lines.GetDraggingGuide1() ||
          lines.GetDraggingGuide2() || lines.GetDraggingPoint1() || lines.GetDraggingPoint2())
        return ReflineGraph::OnMouseEvent(event);
      break;
    case kMouseLeftPress:
      if (onRefline) return ReflineGraph::OnMouseEvent(event);
      break;
    default:
      return PolyLineGraph::OnMouseEvent(event);
  }
  DeselectAll();
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return false;
  if (IsInPlotArea(event.point) && GetSelectedCurve() && m_fds && m_fds->showInterval != 0) {
    double fraction = kMissingValue;
    double threshold = kMissingValue;
    ReadCurveAt(event.point, fraction, threshold);
    data->SetFdsThreshold(threshold);
    data->SetFdsFraction(fraction);
    R& settings = m_fds->settings;
    const double t = settings.GetCriticalT();
    if (!IsMissing(threshold) && !IsMissing(t) && t > 0.0) {
      const double d = t * threshold * settings.GetSigma();
      // Stored under the current error type, the same entry ThresholdOf reads when the graph is
      // next built.
      settings.SetDelta(m_fds->GetErrorType(), d);
      m_fds->halfWidth = d;
      Broadcast(kGraphMsgFdsChanged, nullptr);
    }
    Broadcast(kGraphMsgViewChanged, nullptr);
    return true;
  }
  // Has to be read before the two values are cleared. It keeps a press that finds nothing set from
  // announcing a change.
  const bool wasSet = !IsMissing(data->GetFdsThreshold()) && !IsMissing(data->GetFdsFraction());
  data->SetFdsThreshold(kMissingValue);
  data->SetFdsFraction(kMissingValue);
  RemoveFdsLines();
  if (wasSet) Broadcast(kGraphMsgViewChanged, nullptr);
  return false;
}

// Inside the plot the move always counts as handled and shows the cross, whatever HoverGraphics
// reported. Outside it the arrow is set only if no graphic took the move, so that a graphic's own
// cursor survives.
bool FDSGraph::OnMouseMove(const OoPoint& point) {
  ClearStatus();
  const bool taken = HoverGraphics(point);
  if (IsInPlotArea(point)) {
    SetGraphCursor(kCursorCross);
    GetPointInfo(point);
    OoMouseEvent probe;
    probe.kind = kMouseHover;
    probe.point = point;
    const std::shared_ptr<OoGraphic> graphic = GraphicAtPoint(probe, false);
    if (graphic && std::dynamic_pointer_cast<TRefLine>(graphic)) graphic->OnHover(point);
    return true;
  }
  if (!taken) SetGraphCursor(kCursorArrow);
  return false;
}

void FDSGraph::GetPointInfoRows(const OoFloatArray& /*factors*/, const std::shared_ptr<OoFlagInfo>& record,
                                const OoMouseEvent& event, std::vector<OoFlagRowKey>& rows) {
  if (!record || !m_fds || !GetXScale()) return;
  static const char* const kIntervalRows[] = {"SE Mean", "SE Pred", "SE Diff", "TI Multiplier"};
  static const char* const kVarianceRows[] = {"Var Mean", "Var Pred", "Var Diff"};
  const std::int32_t kind = m_fds->GetErrorType();
  const char* name = nullptr;
  if (m_fds->showInterval != 0) {
    // The range test protects the table lookup. The variance table is one entry shorter because
    // the tolerance multiplier has no variance form, and with neither switch set there is no name
    // and so no row.
    if (kind >= 0 && kind <= 3) name = kIntervalRows[kind];
  } else if (m_fds->ShowsVariance()) {
    if (kind >= 0 && kind <= 2) name = kVarianceRows[kind];
  }
  if (name == nullptr) return;
  record->SetRow(kPointInfoRow, 0, name, GetXScale()->PositionToValue(event.point.x), MakeFormatFilter());
  rows.push_back(OoFlagRowKey{kPointInfoRow, 0});
}

// ---------------------------------------------------------------- preferences

void FDSGraph::EditGraphPreferences() {
  OoGraph::EditGraphPreferences();
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || !m_fds) return;
  std::vector<OoAxisSettings> axes(2);
  OoAxisSettings& x = axes[0];
  OoAxisSettings& y = axes[1];
  x = data->GetFdsXAxisSettings();
  y = YRecord();
  // The dialog starts from the range on screen, which need not be the one in the stored record.
  if (GetYScale()) y.range = GetYScale()->GetRange();
  const auto [yText, yDefault] = GetGraphTextPair(*data, kTextYAxis);
  y.label = yText;
  y.defaultLabel = yDefault;
  const auto [xText, xDefault] = GetGraphTextPair(*data, kTextXAxis);
  x.label = xText;
  x.defaultLabel = xDefault;
  // Remembered before the dialog opens, to tell afterwards whether the variance switch has
  // changed.
  const bool variance = m_fds->ShowsVariance();
  // The dialog edits the copies in axes, so leaving it without accepting changes none of the
  // records here.
  if (!EditGraphPreferenceRecords(GetHolder() ? GetHolder()->GetDialogParent() : nullptr, 1, nullptr, axes)) return;

  data->SetResponseAxisSettings(axes[1], GetResponseAxisKey());
  data->SetText(kTextYAxis, axes[1].label);
  data->SetText(kTextXAxis, axes[0].label);
  data->GetFdsXAxisSettings() = axes[0];
  OoMathPrefs& math = GetMathPrefs();
  // The x format is also kept as a preference, because BuildCurves uses it whenever it has to
  // start the x record afresh.
  math.SetValue(OoMathPrefs::kFDSFormat, OoValue(axes[0].GetFilterFormat().ToText()));
  if (!math.Save()) ReportPreferenceWriteFailure(math);
  // Tolerance is plotted as a multiplier and never as a variance. Clearing the switch first lets
  // the next line compare the final state.
  if (m_fds->GetErrorType() == R::kTolerance) m_fds->showVariance = 0;
  // A changed switch also flips the interval: turning variance on hides the threshold, turning it
  // off brings it back. An unchanged switch leaves the user's choice alone.
  if (m_fds->ShowsVariance() != variance) m_fds->showInterval = m_fds->ShowsVariance() ? 0 : 1;
  Broadcast(kGraphMsgFdsChanged, nullptr);
  Broadcast(kGraphMsgViewChanged, nullptr);
}

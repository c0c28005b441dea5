// The content of a response line graph: the lines' numbers, the curves and
// segments, bands and I-beams, the marker at the current setting, the
// prediction and design points and the warnings about what is not drawn.
#include "design/object/OoDesign.h"
#include "drawing/dc/DCImp.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoIBeam.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "graphs/xy/GroupDistinctPoints.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/model/OoIntervalData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/line/OoResponseLineGraph.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr double kNearlyEqual = 3e-12;
// The export's "label" attribute and the code that asks a graph for the data
// values of a curve's point, as every curve's export uses them.
constexpr int kXmlLabelItem = 559;
constexpr int kExportValuesItem = -2;
// Half the length of the strokes of the current-setting cross.
constexpr int kCrossHalf = 1000;

// An end can be missing when nothing contributed to a range, so callers test this before they
// compare ranges or scale an axis from one.
bool HasBothEnds(const OoFloatRange& r) { return !IsMissing(r.low) && !IsMissing(r.high); }

// Positions grow downwards, so top is the smaller number; both edges count as inside.
bool InsideVertically(const OoRect& plot, int y) { return y >= plot.top && y <= plot.bottom; }
bool InsideHorizontally(const OoRect& plot, int x) { return x >= plot.left && x <= plot.right; }

// Each coordinate is limited on its own. That keeps a horizontal or vertical stroke straight, but
// a slanted one would change direction. std::clamp needs left <= right and top <= bottom.
void ClampToPlot(const OoRect& plot, OoPoint& p) {
  p.x = std::clamp(p.x, plot.left, plot.right);
  p.y = std::clamp(p.y, plot.top, plot.bottom);
}

}  // namespace

// ---------------------------------------------------------------- curves

void TResponseCurve::SetVertexValues(OoFloatArray xs, OoFloatArray ys) {
  // Both arrays run parallel to the curve's vertices. Export uses them only when each has exactly
  // as many entries as there are vertices.
  m_xs = std::move(xs);
  m_ys = std::move(ys);
}

void TResponseCurve::Export(OoExportStream& stream) const {
  const OoGraphicOwner* graph = GetGraph();
  const std::size_t n = GetPoints().size();
  // Without an XY graph, or with values that do not pair up with the vertices, the curve is
  // exported the plain way by the base class.
  if (graph == nullptr || !graph->IsXYGraph() || m_xs.size() != n || m_ys.size() != n) {
    TPolyLine::Export(stream);
    return;
  }
  if (!GetName().empty()) stream.AddAttribute(kXmlLabelItem, GetName());
  stream.SetSectionElementName("line", false);
  stream.BeginSection();
  for (std::size_t i = 0; i < n; ++i) {
    stream.SetRowElementName("lineSegment", false);
    stream.BeginRow();
    // The graph works these values out from a drawn position, which is a whole number and so has
    // lost precision. The position still supplies the item codes and any further cells.
    std::vector<std::pair<double, int>> cells = graph->GetDataValuesAt(GetPoints()[i], kExportValuesItem);
    // The first two cells are x and y. They are overwritten with the values stored for the vertex,
    // so the export carries the computed numbers; the item codes stay as they are.
    if (cells.size() >= 2) {
      cells[0].first = m_xs[i];
      cells[1].first = m_ys[i];
    }
    for (const auto& [value, item] : cells) stream.WriteNumberCell(value, item, -1, std::string(), false);
    stream.EndRow();
  }
  stream.EndSection();
  stream.ClearAttributes();
}

void TResponseCurve::Draw(OoDC& dc) {
  const auto& colors = GetSegmentColors();
  // An empty colour list also counts as one colour, because all_of is true for an empty range.
  const bool oneColor = std::all_of(colors.begin(), colors.end(), [this](const OoColor& c) { return c == GetColor(); });
  // Dashes, mixed segment colours and this label mode are left to the base class; the code below
  // strokes solid runs in a single colour.
  if (GetDashPattern() != 0 || !oneColor || GetLabelMode() == 2) {
    TPolyLine::Draw(dc);
    return;
  }
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(GetColor());
  imp.SetPenWidth(GetLineWidth());
  imp.SetPenStyle(kPenSolid);
  // Vertices are collected until a gap, then stroked together. With six vertices and no value at
  // index 3, the runs are 0 to 2 and 4 to 5.
  std::vector<OoPoint> run;
  const auto stroke = [&] {
    // A run of one vertex draws nothing, so a lone prediction between two gaps does not show.
    if (run.size() >= 2) imp.Polyline(run);
    run.clear();
  };
  for (const OoPoint& p : GetPoints()) {
    // A point without a value (a missing prediction) breaks the curve.
    if (p.x == -1 || p.y == INT_MAX) {
      stroke();
      continue;
    }
    run.push_back(p);
  }
  stroke();
  // The pen belongs to the shared device, so its width is put back for whatever is drawn next.
  imp.SetPenWidth(GetDefaultLineWidth());
}

// ---------------------------------------------------------------- positions

int OoResponseLineGraph::XPosition(double x) const {
  // INT_MAX stands for "no position", for a missing value as well as a missing scale. Callers must
  // test for it before doing arithmetic on the result.
  return IsMissing(x) || !GetXScale() ? INT_MAX : GetXScale()->ValueToPosition(x, true);
}

int OoResponseLineGraph::YPosition(double y) const {
  return IsMissing(y) || !GetYScale() ? INT_MAX : GetYScale()->ValueToPosition(y, true);
}

// ---------------------------------------------------------------- the content

void OoResponseLineGraph::BuildContent() {
  // The order of steps matters. The lines are computed first, since their values give the response
  // range; design points then widen that range; only after that is the y scale set. Everything
  // that calls YPosition comes later, or it would be placed on the old scale.
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int method = d->GetGraphMethod();
  m_lsdTruncated = false;
  m_outsideConstraints = false;

  // Fills m_intervals, which the range below and all the drawing steps read.
  ComputeLines();
  m_yRange = OoFloatRange();
  for (int kind = 0; kind < OoIntervalData::kKindCount; ++kind) m_yRange.Extend(m_intervals->GetKindRange(kind));
  m_yRange.Extend(m_intervals->GetPredictionRange());

  // These arrays are parallel: one index means one point in each of them. m_pointLine is the
  // exception, as it stays empty when there is no line factor.
  m_pointX.clear();
  m_pointLine.clear();
  m_pointY.clear();
  m_pointStatus.clear();
  m_pointHighlighted.clear();
  m_pointColor.clear();
  m_predictionPoints = 0;
  // Prediction points must go in before design points. m_predictionPoints is the length of this
  // leading block, and the index of a design point is counted from it.
  if (d->GetIntervalDisplay(kIntervalEndPoints)) AddPredictionPoints();

  // Refilled by AddDesignPoints with one entry for each design point drawn. They hold no
  // prediction points, so entry 0 belongs to point m_predictionPoints of the arrays above.
  d->GetCurvePoints().clear();
  d->GetValueRuns().clear();
  d->GetGraphRuns().clear();
  OoFloatRange designRange;
  if (prefs.GetFlag(OoGraphPrefs::kShowDesignPoints)) designRange = AddDesignPoints();
  // With no usable prediction, interval or design point there is nothing to scale from, so the
  // default range is taken.
  if (!HasBothEnds(m_yRange)) m_yRange = d->GetDefaultResponseRange();

  OoAxisSettings yRecord;
  d->GetResponseAxisSettings(yRecord, m_yRange, d->GetResponseAxisIndex());
  // From here on YPosition gives positions that fit this content.
  GetYScale()->ApplyAxisSettings(yRecord);
  if (prefs.GetFlag(OoGraphPrefs::kShow2DGridLines)) AddGridLines();

  if (m_interaction) {
    for (int j = 0; j < m_lineCount; ++j) {
      if (!IsLevelShown(m_lineFactor, j)) continue;
      if (m_xNumeric)
        BuildNumericLine(j);
      else
        BuildCategoricLine(j);
    }
  } else if (m_xNumeric || method == kGraphSimpleSample) {
    // Minus one means a single line that belongs to no level. The builders read its values at
    // index 0 but pass -1 on, so that beams and bands know there is no line level.
    BuildNumericLine(-1);
  } else {
    BuildCategoricLine(-1);
  }
  AddReferenceLine();
  if (prefs.GetFlag(OoGraphPrefs::kShowGraphWarnings)) AddContentWarnings(designRange);

  const int points = static_cast<int>(m_pointX.size());
  // The selection may date from content with more points; an index past the end is dropped before
  // the point group reads it.
  if (d->GetSelectedPoint() >= points) d->SetSelectedPoint(-1);
  if (points > 0) AddPointGroup();
  AddLineLabels();

  const OoResponse* response = d->GetResponseInfo();
  SetAdjustedIntervals(d->GetResponseKind() == kShowPrediction && UsePoeAdjustment() && response &&
                       response->GetPoeFlag());
  if (!d->GetFlags().empty() && m_responseModel) AddFlags(*m_responseModel);
}

void OoResponseLineGraph::ComputeLines() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  const int method = d->GetGraphMethod();
  // A copy of the current setting. Each line below changes only its own copy, so the held levels
  // stay untouched.
  const OoFloatArray point = m_settings->levels;
  const auto l = static_cast<std::size_t>(m_lineFactor);
  if (m_interaction) {
    const bool bothCategoric = m_settings->GetAxesKind() == 10;
    for (int j = 0; j < m_lineCount; ++j) {
      if (!IsLevelShown(m_lineFactor, j)) continue;
      OoFloatArray work = point;
      // The line factor's held level is replaced by this line's own. With levels {0.5, 0, -1},
      // line factor 1 and a line value of 1, the line is computed at {0.5, 1, -1}.
      if (l < work.size()) work[l] = LineValue(j);
      if (bothCategoric) {
        m_intervals->ComputeCategoricLine(j, m_xFactor, m_xLevelCount, work);
      } else if (m_xNumeric) {
        // One line reporting true is enough: the flag is never cleared in this loop, and it later
        // produces the constraints warning.
        if (m_intervals->ComputeNumericLine(j, m_xFactor, m_xRange, m_pointsPerLine, work, *m_settings))
          m_outsideConstraints = true;
      } else {
        if (l < work.size()) work[l] = j > 0 ? 1.0 : -1.0;
        m_intervals->ComputeCategoricLine(j, m_xFactor, m_xLevelCount, work);
      }
    }
  } else if (method == kGraphTwoFactorMix) {
    m_intervals->ComputeMixLine(m_xFactor, m_lineFactor, m_xRange, m_lineRange, m_pointsPerLine, point);
  } else if (method == kGraphSimpleSample) {
    m_intervals->ComputeNumericLine(0, 0, m_xRange, m_pointsPerLine, OoFloatArray(1, 0.0), *m_settings);
  } else if (m_xNumeric) {
    if (m_intervals->ComputeNumericLine(0, m_xFactor, m_xRange, m_pointsPerLine, point, *m_settings))
      m_outsideConstraints = true;
  } else {
    m_intervals->ComputeCategoricLine(0, m_xFactor, m_xLevelCount, point);
  }
}

// ---------------------------------------------------------------- lines

void OoResponseLineGraph::BuildNumericLine(int line) {
  const int li = std::max(line, 0);
  const double r = ReferencePrediction();
  const OoRect plot = GetPlotArea();
  const int n = m_pointsPerLine;
  const bool categoricLines = !m_lineNumeric;
  OoZRArray<OoPoint> curve;
  OoFloatArray xs;
  for (int i = 0; i < n; ++i) {
    // Evenly spaced with both ends included: from -1 to 1 with n = 5 gives -1, -0.5, 0, 0.5 and 1.
    // A single point sits at the low end, which also avoids dividing by zero.
    const double x = n > 1 ? m_xRange.low + i * (m_xRange.high - m_xRange.low) / (n - 1) : m_xRange.low;
    xs.push_back(x);
    // A missing prediction gets y = INT_MAX, which TResponseCurve::Draw takes as a break. The
    // vertex is kept so that indexes still match the values.
    curve.push_back(OoPoint{XPosition(x), YPosition(m_intervals->GetPrediction(i, li))});
  }
  // In a pairwise comparison the curve is left out and AddReferenceLine draws a level line
  // instead. Bands, beams and the marker are still added.
  const bool pairwise = IsPairwise() && !IsMissing(r);
  if (!pairwise) {
    auto polyline = std::make_shared<TResponseCurve>(curve, plot, std::string());
    const OoRef<OoFilter> xFilter = GetXScale()->GetFilter();
    const OoRef<OoFilter> yFilter = GetYScale()->GetFilter();
    OoFloatArray shownX;
    OoFloatArray shownY;
    for (int i = 0; i < n; ++i) {
      const double y = m_intervals->GetPrediction(i, li);
      // Values are stored as displayed, converted by the axis filter if there is one. A missing y
      // bypasses the filter so that it is still recognised as missing.
      shownX.push_back(xFilter ? xFilter->ToDisplay(xs[static_cast<std::size_t>(i)]) : xs[static_cast<std::size_t>(i)]);
      shownY.push_back(IsMissing(y) || !yFilter ? y : yFilter->ToDisplay(y));
    }
    polyline->SetVertexValues(std::move(shownX), std::move(shownY));
    polyline->SetColor(GetGraphColor(li, categoricLines));
    polyline->SetPickable(true);
    polyline->SetResponseCurve(true);
    polyline->SetFactorIndex(m_settings->GetAxisFactor(li));
    AddGraphic(polyline, true);
  }

  if (m_intervals->AnyBandShown()) {
    // The bands' exports write the interval ends as computed, as the line's
    // does its predictions.
    const OoRef<OoFilter> xFilter = GetXScale()->GetFilter();
    const OoRef<OoFilter> yFilter = GetYScale()->GetFilter();
    const auto shownY = [&yFilter](double y) { return IsMissing(y) || !yFilter ? y : yFilter->ToDisplay(y); };
    // Kinds 1 to 3 are drawn as bands along a numeric axis. Kind 0 becomes I-beams further down.
    for (int kind = 1; kind <= 3; ++kind) {
      if (!m_intervals->IsIntervalShown(kind)) continue;
      OoZRArray<OoPoint> upper;
      OoZRArray<OoPoint> lower;
      OoFloatArray shownX;
      OoFloatArray upperY;
      OoFloatArray lowerY;
      for (int i = 0; i < n; ++i) {
        const OoFloatRange ends = m_intervals->GetInterval(kind, i, li);
        // Reuses the curve's x so that the band edges line up with its vertices.
        const int x = curve[static_cast<std::size_t>(i)].x;
        upper.push_back(OoPoint{x, YPosition(ends.high)});
        lower.push_back(OoPoint{x, YPosition(ends.low)});
        const double value = xs[static_cast<std::size_t>(i)];
        shownX.push_back(xFilter ? xFilter->ToDisplay(value) : value);
        upperY.push_back(shownY(ends.high));
        lowerY.push_back(shownY(ends.low));
      }
      AddBandPair(upper, lower, kind, line, categoricLines, {shownX, upperY, lowerY});
    }
  }

  if (m_intervals->IsIntervalShown(0) && n > 0) {
    // Beams stand only at the two ends of the line. With a single point both indexes are 0, and
    // the break below prevents a second beam on top of the first.
    for (const int i : {0, n - 1}) {
      const double prediction = m_intervals->GetPrediction(i, li);
      if (IsMissing(prediction)) continue;
      AddBeam(0, i, line, li, OoPoint{curve[static_cast<std::size_t>(i)].x, YPosition(prediction)}, r);
      if (n == 1) break;
    }
  }
  AddSettingMarker(line, li);
}

void OoResponseLineGraph::BuildCategoricLine(int line) {
  if (m_lineFactor >= 0 && line >= 0 && !IsLevelShown(m_lineFactor, line)) return;
  const int li = std::max(line, 0);
  const double r = ReferencePrediction();
  const bool pairwise = IsPairwise() && !IsMissing(r);
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int style =
      prefs.GetFlag(OoGraphPrefs::kDifferentLineStyles) && line != -1 ? (line % 4) + 1 : GetDottedLineStyle();
  for (int j = 0; j < m_xLevelCount; ++j) {
    if (!IsLevelShown(m_xFactor, j)) continue;
    const double u = m_intervals->GetPrediction(j, li);
    if (IsMissing(u)) {
      m_predictionMissing = true;
      continue;
    }
    // On a categoric axis the level number itself is the x value.
    const OoPoint centre{XPosition(j), YPosition(u)};
    // Finds the next shown level, so segments pass over hidden ones: with level 1 hidden, level 0
    // is joined to level 2. A shown level whose prediction is missing is not passed over; it
    // leaves a gap.
    int next = -1;
    for (int k = j + 1; k < m_xLevelCount && next < 0; ++k)
      if (IsLevelShown(m_xFactor, k)) next = k;
    if (next >= 0 && !pairwise) {
      const double v = m_intervals->GetPrediction(next, li);
      if (!IsMissing(v)) {
        auto segment =
            std::make_shared<TLine>(centre, OoPoint{XPosition(next), YPosition(v)}, GetGraphColor(li, !m_lineNumeric));
        segment->SetLineStyle(style);
        AddGraphic(segment, true);
      }
    }
    // Unlike the numeric line, all interval kinds are drawn as beams here, since there is nothing
    // continuous for a band to follow.
    for (int kind = 0; kind < OoIntervalData::kKindCount; ++kind)
      if (m_intervals->IsIntervalShown(kind)) AddBeam(kind, j, line, li, centre, r);
  }
  AddSettingMarker(line, li);
}

void OoResponseLineGraph::AddBeam(int kind, int point, int line, int li, const OoPoint& centre, double reference) {
  const OoFloatRange ends = m_intervals->GetInterval(kind, point, li);
  const double prediction = m_intervals->GetPrediction(point, li);
  // Extents are distances from the centre, positive on both sides because y grows downwards. With
  // the centre at 500 and ends at 560 and 450 they are 60 and 50. A missing end gives 0, so that
  // side has no arm.
  const int lowerExtent = IsMissing(ends.low) ? 0 : YPosition(ends.low) - centre.y;
  const int upperExtent = IsMissing(ends.high) ? 0 : centre.y - YPosition(ends.high);
  int width = GetDefaultLineWidth();
  if (kind == 0) {
    // A very short arm can also round to 0, so this flag alone does not prove that an end is
    // missing. AddContentWarnings therefore asks for a missing end as well.
    if (lowerExtent == 0 || upperExtent == 0) m_lsdTruncated = true;
    // Against a reference prediction, any result of Locate other than 1 doubles the beam's width.
    // With no reference the width stays at the default.
    if (!IsMissing(reference) && ends.Locate(reference) != 1) width *= 2;
  }
  const double lineValue = m_lineFactor >= 0 && line >= 0 ? LineValue(line) : -1.0;
  auto beam = std::make_shared<OoIBeam>(centre, lowerExtent, upperExtent, ends.high, prediction, ends.low,
                                        GetPlotArea(), line, lineValue, kind, !m_lineNumeric, width);
  AddGraphic(beam, false);
}

bool OoResponseLineGraph::IsHeldLine(int line) const {
  // Without separate lines for the levels of a factor, the one line drawn is always the held one.
  if (m_lineFactor < 0 || !m_interaction) return true;
  const auto l = static_cast<std::size_t>(m_lineFactor);
  if (l >= m_settings->levels.size()) return false;
  // Levels are computed numbers, so they are compared with a small absolute tolerance; an exact
  // test could miss the held line through rounding.
  return std::fabs(m_settings->levels[l] - LineValue(std::max(line, 0))) <= kNearlyEqual;
}

void OoResponseLineGraph::AddSettingCross(double x, double y) {
  const OoRect plot = GetPlotArea();
  const int px = XPosition(x);
  const int py = YPosition(y);
  // Must come before the strokes are worked out, as adding kCrossHalf to INT_MAX would overflow.
  if (px == INT_MAX || py == INT_MAX) return;
  const auto add = [&](OoPoint a, OoPoint b) {
    ClampToPlot(plot, a);
    ClampToPlot(plot, b);
    auto stroke = std::make_shared<TLine>(a, b, StandardColor(5));
    stroke->SetLineWidth(2);
    AddGraphic(stroke, true);
  };
  // A stroke needs its fixed coordinate and at least one end inside the plot, and is then cut at
  // the edge. In a plot from 0 to 5000, y = 300 gives a stroke from 0 to 1300. At y = 5400 the
  // part from 4400 to 5000 still shows, while the horizontal stroke is dropped.
  if (InsideHorizontally(plot, px) &&
      (InsideVertically(plot, py - kCrossHalf) || InsideVertically(plot, py + kCrossHalf)))
    add(OoPoint{px, py - kCrossHalf}, OoPoint{px, py + kCrossHalf});
  if (InsideVertically(plot, py) &&
      (InsideHorizontally(plot, px - kCrossHalf) || InsideHorizontally(plot, px + kCrossHalf)))
    add(OoPoint{px - kCrossHalf, py}, OoPoint{px + kCrossHalf, py});
}

void OoResponseLineGraph::AddSettingMarker(int line, int li) {
  OoGraphHolder* holder = GetHolder();
  const int mode = holder ? holder->GetLayoutMode() : 0;
  // Without a holder the mode is 0 and there is no marker. Of several lines only the one at the
  // held level gets it, so the cross appears once. Ruling out a negative m_xFactor here makes the
  // cast below valid.
  if (mode < 1 || mode > 3 || !IsHeldLine(line) || m_xFactor < 0) return;
  const auto x = static_cast<std::size_t>(m_xFactor);
  if (x >= m_settings->levels.size() || GetModelData()->GetGraphMethod() == kGraphSimpleSample) return;
  const double held = m_settings->levels[x];
  // Levels count from 0, so -2 cannot be mistaken for one.
  if (!m_xNumeric && std::fabs(held + 2.0) <= kNearlyEqual) {
    // Held at no level: a line across the plot at the mean prediction.
    double sum = 0.0;
    // Starting as missing when there are no points keeps the division below from running on zero.
    // One missing prediction also drops the whole line, as a mean of the rest would mislead.
    // Predictions 10, 12 and 17 put it at 13.
    bool missing = m_pointsPerLine < 1;
    for (int i = 0; i < m_pointsPerLine && !missing; ++i) {
      const double u = m_intervals->GetPrediction(i, li);
      if (IsMissing(u)) missing = true;
      sum += missing ? 0.0 : u;
    }
    const OoRect plot = GetPlotArea();
    const int py = missing ? INT_MAX : YPosition(sum / m_pointsPerLine);
    if (py == INT_MAX || !InsideVertically(plot, py)) return;
    auto mean = std::make_shared<TLine>(OoPoint{plot.left, py}, OoPoint{plot.right, py}, StandardColor(5));
    mean->SetLineWidth(2);
    AddGraphic(mean, true);
    return;
  }
  OoFloatArray point = m_settings->levels;
  // The height is predicted at the full current setting and not read off the drawn line, so it is
  // right between the line's points too.
  AddSettingCross(held, Predict(point));
}

void OoResponseLineGraph::AddReferenceLine() {
  const double r = ReferencePrediction();
  if (!IsPairwise() || IsMissing(r)) return;
  const OoRect plot = GetPlotArea();
  const int y = YPosition(r);
  // The selected point decides the pair of levels; the line takes the colour of the second one.
  const auto pair = GetLevelPair(GetModelData()->GetSelectedPoint());
  auto line = std::make_shared<TLine>(OoPoint{plot.left, y}, OoPoint{plot.right, y},
                                      GetGraphColor(pair.second, !m_lineNumeric));
  line->SetLineWidth(2 * GetDefaultLineWidth());
  AddGraphic(line, true);
}

// ---------------------------------------------------------------- points

void OoResponseLineGraph::AddPredictionPoints() {
  const bool simple = GetModelData()->GetGraphMethod() == kGraphSimpleSample;
  // Runs before the y scale is set, so values are stored and not positions. Points go in line by
  // line, and level by level within a line.
  for (int k = 0; k < m_lineCount; ++k) {
    if (m_interaction && !IsLevelShown(m_lineFactor, k)) continue;
    for (int l = 0; l < m_xLevelCount; ++l) {
      if (!simple && !IsLevelShown(m_xFactor, l)) continue;
      double x = l;
      int index = l;
      // A numeric axis has its points at the ends of the line: with 101 points per line, level 0
      // reads index 0 at the low end and any other level reads index 100 at the high end.
      if (m_xNumeric) {
        x = l == 0 ? m_xRange.low : m_xRange.high;
        index = l == 0 ? 0 : m_pointsPerLine - 1;
      }
      m_pointX.push_back(x);
      // Stored even when missing, so that the arrays stay parallel.
      m_pointY.push_back(m_intervals->GetPrediction(index, k));
      if (m_lineFactor >= 0) m_pointLine.push_back(m_interaction ? LineValue(k) : kMissingValue);
      // For a prediction point this holds the line number; for a design point it holds a status
      // colour id. The leading count passed to the point group tells the two apart.
      m_pointStatus.push_back(k);
      m_pointHighlighted.push_back(false);
      m_pointColor.push_back(GetGraphColor(k, !m_lineNumeric));
    }
  }
  m_predictionPoints = static_cast<int>(m_pointX.size());
}

OoFloatRange OoResponseLineGraph::AddDesignPoints() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  const OoDesign* design = d->GetDesign();
  const int method = d->GetGraphMethod();
  const int id = d->GetResponseId();
  OoFloatRange range;
  if (!design) return range;

  OoZRArray<OoFloatArray> inSlice;
  m_settings->SelectPointsInSlice(d->GetDesignPoints(true), inSlice);
  OoZRArray<OoFloatArray> distinct;
  OoZRArray<std::int16_t> counts;
  // Runs at the same settings share one entry here. The loop below draws every run collected for
  // an entry, so repeated entries would draw the same runs again.
  GroupDistinctPoints(inSlice, distinct, counts);

  std::map<int, bool> visibility;
  GetGraphPrefs().GetRowStatusVisibility(visibility);
  const OoResponse* response = d->GetResponseInfo();
  const bool transformed = d->IsOnTransformedScale() && response;
  // A factor index of -1 turns into a huge number here, so the tests against p.size() below fail
  // and no element is read.
  const auto x = static_cast<std::size_t>(m_xFactor);
  const auto l = static_cast<std::size_t>(m_lineFactor);
  int drawn = 0;
  for (const OoFloatArray& p : distinct) {
    if (method != kGraphSimpleSample && !m_xNumeric && x < p.size() &&
        !IsLevelShown(m_xFactor, static_cast<int>(std::lround(p[x]))))
      continue;
    if (m_interaction && !m_lineNumeric && l < p.size() &&
        !IsLevelShown(m_lineFactor, static_cast<int>(std::lround(p[l]))))
      continue;
    std::vector<double> observed;
    OoIndex runOrders;
    OoIndex rows;
    design->CollectRunsByStatus(p, id, visibility, observed, runOrders, rows);
    // Observations are put on the transformed scale when the graph uses it, so that they can be
    // compared with its predictions.
    if (transformed && !observed.empty()) {
      OoFloatArray values;
      for (const double v : observed) values.push_back(v);
      response->GetTransform().TransformArray(values);
      for (std::size_t k = 0; k < observed.size() && k < values.size(); ++k) observed[k] = values[k];
    }
    const double modelled = Predict(p);
    for (std::size_t j = 0; j < runOrders.size(); ++j) {
      const int runOrder = runOrders[j];
      const int row = j < rows.size() ? rows[j] : -1;
      d->GetCurvePoints().push_back(p);
      // A simple sample has no factor to plot against, so its runs are spread along the axis by
      // run order.
      const double px = method == kGraphSimpleSample ? runOrder : (x < p.size() ? p[x] : kMissingValue);
      const double value = j < observed.size() ? observed[j] : kMissingValue;
      // The observed value is used only when the graph shows the prediction itself. For other
      // response kinds, or a missing observation, the point takes the model's value at its
      // settings.
      const double py = d->GetResponseKind() == kShowPrediction && !IsMissing(value) ? value : modelled;
      const int status = GetPointStatusColorId(row >= 0 ? design->GetRunDisplayStatus(row, id) : 1);
      OoColor color = GetGraphColor(status);
      double lineValue = kMissingValue;
      if (m_lineFactor >= 0 && l < p.size()) lineValue = p[l];
      if (m_interaction && !IsMissing(lineValue)) {
        if (!m_lineNumeric)
          color = GetGraphColor(static_cast<int>(std::lround(lineValue)), true);
        else if (std::fabs(lineValue - CodedLow(m_lineFactor)) <= kNearlyEqual)
          color = GetGraphColor(0);
        else if (std::fabs(lineValue - CodedHigh(m_lineFactor)) <= kNearlyEqual)
          color = GetGraphColor(1);
        else
          color = GetGraphColor(m_lineCount);
      }
      m_pointX.push_back(px);
      if (m_lineFactor >= 0) m_pointLine.push_back(lineValue);
      m_pointY.push_back(py);
      m_pointStatus.push_back(status);
      m_pointColor.push_back(color);
      m_pointHighlighted.push_back(row >= 0 && design->IsRunHighlighted(row, id));
      d->GetValueRuns().push_back(runOrder);
      d->GetGraphRuns().push_back(row);
      SetDesignPointsShown(true);
      // Kept apart from m_yRange, which also covers the predictions and intervals, so that the
      // warning can speak of design points alone.
      range.Include(py);
      m_yRange.Include(py);
      ++drawn;
      // The requested run counts from 1 and runOrder from 0, so a request for run 5 matches order
      // 4.
      if (d->GetRunToSelect() >= 1 && runOrder + 1 == d->GetRunToSelect()) {
        // With 4 prediction points, the third design point drawn has index 4 + 3 - 1 = 6. The
        // request is then cleared so that the next rebuild does not select it again.
        d->SetSelectedPoint(m_predictionPoints + drawn - 1);
        d->SetRunToSelect(-1);
      }
    }
  }
  return range;
}

void OoResponseLineGraph::AddPointGroup() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  auto group = std::make_shared<OoPointGroup>(m_pointGroupRect);
  AddGraphic(group, false);
  SetPointGroup(group);
  group->SetKinds(m_pointStatus);
  group->SetColors(std::vector<OoColor>(m_pointColor.begin(), m_pointColor.end()));
  group->SetXScale(GetXScale());
  group->SetYScale(GetYScale());
  // The last argument says how many leading points are predictions.
  group->SetPoints(m_pointX, &m_pointY, m_predictionPoints);
  if (m_lineFactor >= 0) {
    const auto l = static_cast<std::size_t>(m_lineFactor);
    // The line values are labelled through the line factor's filter, or through an empty one if
    // the setting has none for it.
    group->SetLabelValues(m_pointLine, l < m_settings->filters.size() ? m_settings->filters[l] : OoRef<OoFilter>());
  }
  if (OoGraphHolder* holder = GetHolder()) group->AddListener(holder);
  group->SetHighlightMask(m_pointHighlighted);
  const int selected = d->GetSelectedPoint();
  group->SetCurrentPoint(selected < static_cast<int>(m_pointX.size()) ? selected : -1);
}

// ---------------------------------------------------------------- warnings

void OoResponseLineGraph::AddContentWarnings(const OoFloatRange& designRange) {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  // The range the axis ended up with, which may be narrower than the data. With design points up
  // to 95 and an axis ending at 80, the design point warning appears.
  const OoFloatRange shown = GetYScale()->GetRange();
  if (m_outsideConstraints) AddStackedWarning("Warning! Part of factor range outside constraints.");
  if (HasBothEnds(designRange) && !shown.Contains(designRange)) AddStackedWarning("Warning! Design points off graph.");
  OoFloatRange intervals;
  // Joins the ranges of all kinds, so one warning covers them; its wording depends only on whether
  // kind 0 is shown.
  for (int kind = 0; kind < OoIntervalData::kKindCount; ++kind) intervals.Extend(m_intervals->GetKindRange(kind));
  const bool beams = m_intervals->IsIntervalShown(0);
  if (HasBothEnds(intervals) && !shown.Contains(intervals))
    AddStackedWarning(beams ? "Warning! I-Beams off graph." : "Warning! Interval off graph.");
  const OoResponse* response = d->GetResponseInfo();
  // A shortened beam is put down to the transform only if an end is really missing, the response
  // has a transform and the graph shows the original scale, where interval ends have to be
  // converted back.
  if (beams && m_lsdTruncated && m_intervals->IsAnEndMissing() && response &&
      response->GetTransform().kind != kTransformNone && !d->IsOnTransformedScale())
    AddStackedWarning("Warning! LSD bar truncated due to transform error.");
}

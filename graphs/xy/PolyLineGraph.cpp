/*
 * Draws response curves against the deviation from a reference point, one per factor letter, and
 * lets the user pick a curve with the mouse. The constructor only stores the curves; BuildGraph
 * draws them, making the scales first because clipping, labels, the reference marker and the
 * warnings read their positions from those scales. Curves are clipped in device units, with
 * arrowheads where they cross the plot border. Axis records, texts, the highlighted factor and the
 * flags for labelled factors live in the shared OoModelGraphData, so axis edits are written there
 * and not to the scales already drawn. Without that data the curves can still be drawn, but axis
 * edits do nothing.
 */
#include "graphs/xy/PolyLineGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/factor/FactorLetters.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/values/OoValue.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Row key of the deviation in the point info. GetPointInfoRows uses it both to set the row and to
// report it, so the two stay in step.
constexpr int kDeviationRow = 12;
// A range narrower than this counts as having no width and is replaced, so a scale is not built on
// a single value.
constexpr double kNarrowRange = 3e-12;
// Vertices this far outside the plot are still kept.
constexpr int kVertexTolerance = 5;
// Half the side of the box a placed label keeps free.
constexpr int kLabelBox = 200;
// The box of a curve name kept inside the plot: right of and above its anchor.
constexpr int kNameBoxWidth = 375;
constexpr int kNameBoxHeight = 450;
// Distance from a name's anchor to the end value when the value goes to its right; kEndValueFar is
// the distance when it goes to its left.
constexpr int kEndValueNear = 100;
constexpr int kEndValueFar = 367;
// Moves the truncation warning down when the label warning is shown too, so that the two do not
// share a height.
constexpr int kWarningDrop = 100;

OoFormat ScaleFormat() {
  OoFormat format;
  format.Parse("0.000");
  return format;
}

// Half open: with a plot from 0 to 100, x = 0 is inside and x = 100 is outside.
// PlotSegmentCrossings accepts both borders, so a segment ending exactly on the right or bottom
// border still finds its crossing there.
bool IsInside(const OoRect& r, const OoPoint& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool IsNearInside(const OoRect& r, const OoPoint& p) {
  return p.x >= r.left - kVertexTolerance && p.x <= r.right + kVertexTolerance && p.y >= r.top - kVertexTolerance &&
         p.y <= r.bottom + kVertexTolerance;
}

double Distance(const OoPoint& a, const OoPoint& b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); }

}  // namespace

// Treats the segment as p + t * (q - p) and solves t for the four border lines, keeping hits with
// t from 0 to 1 that round to a point on the plot's border. With a plot from 0 to 100, p = (-50,
// 50) and q = (150, 50) give t = 0.25 and 0.75, so the answer is (0, 50), (100, 50). The order
// runs from p to q, and callers rely on it.
std::vector<OoPoint> PlotSegmentCrossings(const OoRect& r, const OoPoint& p, const OoPoint& q) {
  struct Hit {
    double t;
    OoPoint at;
  };
  std::vector<Hit> hits;
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  const auto add = [&](double t) {
    if (t < 0.0 || t > 1.0) return;
    const OoPoint at{static_cast<int>(std::lround(p.x + t * dx)), static_cast<int>(std::lround(p.y + t * dy))};
    if (at.x < r.left || at.x > r.right || at.y < r.top || at.y > r.bottom) return;
    // A segment through a corner meets two border lines at the same place. Hits within one unit of
    // each other in both directions count as one, so a corner is not mistaken for an entry and an
    // exit.
    for (const Hit& h : hits) {
      if (std::abs(h.at.x - at.x) <= 1 && std::abs(h.at.y - at.y) <= 1) return;
    }
    hits.push_back({t, at});
  };
  // A horizontal segment has no single t for the top and bottom lines, and the division would be
  // by zero; the dx test below does the same for vertical ones.
  if (dy != 0.0) {
    add((r.top - p.y) / dy);
    add((r.bottom - p.y) / dy);
  }
  if (dx != 0.0) {
    add((r.left - p.x) / dx);
    add((r.right - p.x) / dx);
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
  std::vector<OoPoint> out;
  for (const Hit& h : hits) out.push_back(h.at);
  return out;
}

namespace {

// Where the segment from outside to inside crosses the border: the crossing
// nearest the inside end.
bool BorderCrossing(const OoRect& r, const OoPoint& outside, const OoPoint& inside, OoPoint& at) {
  const std::vector<OoPoint> hits = PlotSegmentCrossings(r, outside, inside);
  if (hits.empty()) return false;
  at = hits.back();
  return true;
}

// The two strokes of an arrowhead at c: the point 150 units past c on the
// ray from `from` through c, turned about c by the two angles.
void AppendArrowhead(const OoPoint& from, const OoPoint& c, double a1, double a2, OoZRArray<OoPoint>& points,
                     std::vector<bool>& joins, bool firstJoin) {
  // When both points coincide there is no direction to follow; the tip then stays at c, and the
  // strokes shrink to nothing instead of dividing by zero.
  const double length = Distance(from, c);
  plane::DoublePoint d{double(c.x), double(c.y)};
  if (length > 0.0) {
    d.x = c.x + (c.x - from.x) * TPolyLine::kArrowLength / length;
    d.y = c.y + (c.y - from.y) * TPolyLine::kArrowLength / length;
  }
  const OoPoint tip{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y))};
  const OoPoint w1 = plane::RotatePoint(tip, c, a1);
  const OoPoint w2 = plane::RotatePoint(tip, c, a2);
  // The path returns to c after each stroke, so the arrowhead fits into the one continuous
  // polyline and the curve goes on from c. Five points need five join entries, which keeps joins
  // parallel to points.
  for (const OoPoint& p : {c, w1, c, w2, c}) points.push_back(p);
  joins.push_back(firstJoin);
  for (int i = 0; i < 4; ++i) joins.push_back(false);
}

// The box is half open: a label placed at x = 1000 blocks x from 800 to 1199, and likewise in y.
// Both directions must fall in the box for a point to be refused.
bool InsideLabelBox(const OoPoint& p, const std::vector<OoPoint>& placed) {
  for (const OoPoint& c : placed) {
    if (p.x >= c.x - kLabelBox && p.x < c.x + kLabelBox && p.y >= c.y - kLabelBox && p.y < c.y + kLabelBox) return true;
  }
  return false;
}

}  // namespace

std::pair<std::string, std::string> GetGraphTextPair(OoGraphData& data, int element) {
  return {data.GetText(element), data.GetDefaultText(element)};
}

// What the curves of one build share.
struct PolyLineGraph::CurveBuild {
  const PolyLineCurveSet& curves;
  const OoFloatArrayArray& responses;
  std::vector<bool> drawn;
  std::vector<OoPoint> labels;
  std::vector<std::string> truncated;
};

// m_curves is a copy, so the caller's set may change afterwards, and the title taken from the
// data's text 0 goes into the copy only. The holder may be null; it is then not added as a
// listener.
PolyLineGraph::PolyLineGraph(OoGraphHolder* holder, const PolyLineCurveSet& curves,
                             std::shared_ptr<OoModelGraphData> data, OoRefLineInfo& lines, bool modelGraph)
    : ReflineGraph(holder, std::move(data), lines), m_curves(curves), m_modelGraph(modelGraph) {
  if (holder) AddListener(holder);
  AddTopRightBorder();
  m_curveNames = curves.names;
  m_curveLetters = curves.letters;
  if (const std::shared_ptr<OoModelGraphData>& graphData = GetModelData()) m_curves.title = graphData->GetText(0);
}

PolyLineGraph::~PolyLineGraph() { m_selectedCurve.reset(); }

// BuildCurves has to come first: it makes the scales that the reference marker is placed with. The
// marker is left out for response kinds outside kShowPrediction to kShowPoe; without data the kind
// counts as kShowPrediction.
void PolyLineGraph::BuildGraph(int kind, const OoFn* response, const OoFloatArray& referencePoint) {
  BuildCurves(m_curves, m_curves.responses);
  const OoGraphPrefs& prefs = GetGraphPrefs();
  if (prefs.GetFlag(OoGraphPrefs::kShow2DGridLines)) AddGridLines();
  SetPolyLineKind(kind);
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const int responseKind = data ? data->GetResponseKind() : kShowPrediction;
  if (prefs.GetFlag(OoGraphPrefs::kShowReferencePoint) && responseKind >= kShowPrediction && responseKind <= kShowPoe)
    AddReferencePointMarker(response, referencePoint);
  AddAxisTitles();
  BuildContent();
}

// ---------------------------------------------------------------- scales and curves

void PolyLineGraph::MakeScales(const PolyLineCurveSet& curves, const OoFloatArrayArray& responses) {
  auto x = std::make_shared<TScale>(GetXAxisArea(), false, ScaleFormat());
  SetXScale(x);
  AddGraphic(x, false);
  auto y = std::make_shared<TScale>(GetYAxisArea(), false, ScaleFormat());
  SetYScale(y);
  AddGraphic(y, false);

  // Reads just the first and last deviation of a curve, so the deviations must run in order for
  // the range to cover them. Deviations from -0.3 to 0.7 and from -0.5 to 0.5 give the range -0.5
  // to 0.7.
  OoFloatRange xRange;
  for (const OoFloatArray& d : curves.deviations) {
    if (d.empty()) continue;
    xRange.Include(d.front());
    xRange.Include(d.back());
  }
  if (IsMissing(xRange.low) || IsMissing(xRange.high) || xRange.high - xRange.low < kNarrowRange)
    xRange = OoFloatRange(0.0, 1.0);

  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFloatRange yRange;
  // The responses set the range of a model graph only. Other graphs, and curves that are missing
  // or flat, get the data's default response range, or 0 to 1 without data.
  if (m_modelGraph) {
    for (const OoFloatArray& r : responses) yRange.Extend(OoFloatRange(r));
  }
  if (IsMissing(yRange.low) || IsMissing(yRange.high) || yRange.high - yRange.low < kNarrowRange)
    yRange = data ? data->GetDefaultResponseRange() : OoFloatRange(0.0, 1.0);
  // Kept because GetAxisRecords later asks the data for the response record with this same range,
  // for the default range and for edits.
  m_responseRange = yRange;
  if (!data) {
    x->SetRange(xRange);
    y->SetRange(yRange);
    return;
  }
  OoAxisSettings xRecord;
  data->GetDeviationAxisSettings(xRecord, xRange);
  x->ApplyAxisSettings(xRecord);
  OoAxisSettings yRecord;
  data->GetResponseAxisSettings(yRecord, m_responseRange, GetResponseAxisKey());
  y->ApplyAxisSettings(yRecord);
}

// Clears the traced-factor flags before the first curve, since AddCurve sets them one factor at a
// time and AddCurveWarnings reads the result. Curves are added in letter order, so earlier ones
// get first choice of label positions.
void PolyLineGraph::BuildCurves(const PolyLineCurveSet& curves, const OoFloatArrayArray& responses) {
  MakeScales(curves, responses);
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const std::size_t factorCount = data ? data->GetFactorSettings().GetFactorCount() : 0;
  CurveBuild build{curves, responses, std::vector<bool>(factorCount, false), {}, {}};
  if (data) data->GetTracedFactors().assign(factorCount, false);
  for (std::size_t o = 0; o < curves.letters.size(); ++o) AddCurve(build, o);
  AddCurveWarnings(build);
}

bool PolyLineGraph::AddCurve(CurveBuild& build, std::size_t o) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const int t = FactorIndexFromLetter(OoFactorLetter::Parse(m_curveLetters[o]));
  std::vector<bool>* labelsDrawn = data ? &data->GetTracedFactors() : nullptr;
  // The index may be negative or past the flags, for instance when a letter has no matching
  // factor, so it is checked before each write.
  const auto setLabelsDrawn = [&](bool on) {
    if (labelsDrawn && t >= 0 && static_cast<std::size_t>(t) < labelsDrawn->size())
      (*labelsDrawn)[static_cast<std::size_t>(t)] = on;
  };
  // A curve only for a factor the response depends on.
  const OoResponse* response = data ? data->GetResponseInfo() : nullptr;
  bool drawn = response == nullptr || response->IsSimulated() || response->GetModel().UsesFactor(t) ||
               (data && data->GetResponseKind() == kShowDesirability);
  // The slack component is drawn even though the model does not use it. The response can be used
  // here without a null test, because a null response has already set drawn to true.
  if (!drawn && response->GetAnalysisTraits() && response->GetAnalysisTraits()->GetSlackComponent() == t) drawn = true;
  if (!drawn) {
    setLabelsDrawn(false);
    return false;
  }
  if (t >= 0 && static_cast<std::size_t>(t) < build.drawn.size()) build.drawn[static_cast<std::size_t>(t)] = true;

  // The points through the scales, clipped to the plot with arrowheads.
  const OoRect plot = GetPlotArea();
  const OoFloatArray& deviations = build.curves.deviations[o];
  const OoFloatArray empty;
  const OoFloatArray& values = o < build.responses.size() ? build.responses[o] : empty;
  OoZRArray<OoPoint> points;
  std::vector<bool> joins;
  // Tells that the curve has left the plot since the last point kept. The next arrowhead on the
  // way back in passes it on as its first join, marking the segment that bridges the gap, so that
  // it can get another colour than the curve.
  bool outsideRun = false;
  bool havePrevious = false;
  OoPoint q;
  const double pi = std::numbers::pi;
  for (std::size_t k = 0; k < deviations.size(); ++k) {
    const double value = k < values.size() ? values[k] : kMissingValue;
    // The curve ends at its first missing value, and a response array shorter than the deviations
    // counts as missing from there on. The letter is noted for the truncation warning.
    if (IsMissing(value) || IsMissing(deviations[k])) {
      build.truncated.push_back(m_curveLetters[o]);
      break;
    }
    const OoPoint p{GetXScale()->ValueToPosition(deviations[k], true), GetYScale()->ValueToPosition(value, true)};
    bool appendP = true;
    if (havePrevious) {
      const bool qIn = IsInside(plot, q);
      const bool pIn = IsInside(plot, p);
      OoPoint c;
      // Coming in, the arrowhead is built on the ray from the outside point through the crossing,
      // so its strokes lie inside the plot, 30 degrees to either side of that ray. It must be
      // appended before p, which is the next point along the curve.
      if (!qIn && pIn) {
        if (BorderCrossing(plot, q, p, c)) AppendArrowhead(q, c, pi / 6, -pi / 6, points, joins, outsideRun);
        outsideRun = false;
      } else if (qIn && !pIn) {
        if (BorderCrossing(plot, p, q, c)) AppendArrowhead(p, c, pi / 6, -pi / 6, points, joins, false);
        outsideRun = true;
      } else if (!qIn && !pIn) {
        // Neither end is inside, so p itself is not kept, but the segment may still pass through
        // the plot.
        appendP = false;
        const std::vector<OoPoint> hits = PlotSegmentCrossings(plot, q, p);
        // Two hits are an entry and an exit; a single one only touches the border and draws
        // nothing. Here the ray runs from one hit through the other and out of the plot, so the
        // angles are 180 plus or minus 30 degrees to turn the strokes back in. With hits at x = 0
        // and 1000, the tip for the first is at x = -150, and its strokes end near x = 130.
        if (hits.size() == 2) {
          AppendArrowhead(hits[1], hits[0], 7 * pi / 6, 5 * pi / 6, points, joins, false);
          AppendArrowhead(hits[0], hits[1], 7 * pi / 6, 5 * pi / 6, points, joins, false);
          outsideRun = true;
        }
      }
    }
    if (appendP && IsNearInside(plot, p)) {
      points.push_back(p);
      joins.push_back(false);
    }
    // The previous point is kept unclipped, even when it was not appended; the next crossing has
    // to be computed from the real segment.
    q = p;
    havePrevious = true;
  }

  auto curve = std::make_shared<TSelectablePolyLine>(points, plot, m_curveLetters[o]);
  // The export writes the curve as computed, not as read back from its
  // drawn (clipped, rounded) points.
  OoFloatArray shownX;
  OoFloatArray shownY;
  for (std::size_t k = 0; k < deviations.size() && k < values.size(); ++k) {
    if (IsMissing(values[k]) || IsMissing(deviations[k])) break;
    shownX.push_back(ToShownX(deviations[k]));
    shownY.push_back(ToShownY(values[k]));
  }
  curve->SetComputedValues(std::move(shownX), std::move(shownY));
  curve->SetFactorIndex(t);
  curve->SetFactorCurve(true);
  // The highlight is kept in the data by factor index, so a rebuilt graph finds its selected curve
  // again here. Segment colours go with the points one for one, with StandardColor(1) for the
  // segments that bridge an outside stretch.
  if (data && t == data->GetHighlight().factor) {
    const OoColor highlighted = GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor);
    curve->SetColor(highlighted);
    m_selectedCurve = curve;
    OoZRArray<OoColor> colors;
    for (const bool join : joins) colors.push_back(join ? StandardColor(1) : highlighted);
    curve->SetSegmentColors(colors);
  }
  AddGraphic(curve, false);

  // The name at both ends, clear of the labels placed before.
  OoPoint first{-1, -1};
  OoPoint second{-1, -1};
  std::size_t firstIndex = points.size();
  // The first name takes the earliest point clear of the labels so far and claims its box at once,
  // so the second name must keep clear of it too. A curve that stays within 200 units of its first
  // label therefore gets one name only.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (InsideLabelBox(points[i], build.labels)) continue;
    first = points[i];
    firstIndex = i;
    build.labels.push_back(first);
    break;
  }
  // Goes from the last point down to index 1. An anchor left at (-1, -1) means no free place was
  // found.
  for (std::size_t i = points.size(); i-- > 1;) {
    if (i == firstIndex || InsideLabelBox(points[i], build.labels)) continue;
    second = points[i];
    build.labels.push_back(second);
    break;
  }
  const bool placed = first.x != -1 || second.x != -1;

  // The factor's value at each end of a trace.
  if (data && data->GetGraphMethod() == 0 && data->GetShowTraceEndPoints() && GetMixtureDisplayCoding() == 0 &&
      data->GetDesign() && t >= 0 && t < data->GetDesign()->GetFactorCount(true) &&
      !data->GetDesign()->GetFactor(t)->lPseudo && !deviations.empty() &&
      static_cast<std::size_t>(t) < build.curves.referencePoint.size()) {
    // The curve holds deviations, so the reference value is added back: a reference of 0.3 with
    // deviations from -0.3 to 0.7 shows 0 and 1, formatted by the factor's filter.
    const double reference = build.curves.referencePoint[static_cast<std::size_t>(t)];
    const OoFactorSettings& settings = data->GetFactorSettings();
    const OoRef<OoFilter> filter =
        static_cast<std::size_t>(t) < settings.filters.size() ? settings.filters[static_cast<std::size_t>(t)] : nullptr;
    std::string a;
    std::string b;
    FormatByFilter(filter, a, reference + deviations.front());
    FormatByFilter(filter, b, reference + deviations.back());
    // Picks the side of the values. Trace kind 1 puts the first 367 units left of its anchor and
    // the second 100 right of its own; other kinds put the first 100 right and the second 367
    // left.
    const int s = build.curves.traceKind == 1 ? 1 : -1;
    const int before = s == 1 ? kEndValueFar : kEndValueNear;
    const int after = s == 1 ? kEndValueNear : kEndValueFar;
    curve->SetEndTexts(a, b);
    curve->SetEndTextAnchors(OoPoint{first.x - s * before, first.y}, OoPoint{second.x + s * after, second.y});
  }

  curve->SetEndLabelAnchors(first, second);
  curve->SetLabelMode(2);
  curve->SetPickable(true);
  if (placed) {
    // Both names kept inside the plot, each box right of and above its anchor.
    for (OoPoint* anchor : {&first, &second}) {
      if (anchor->x == -1 && anchor->y == -1) continue;
      OoRect box{anchor->x, anchor->y - kNameBoxHeight, anchor->x + kNameBoxWidth, anchor->y};
      FitRectInPlotArea(box, *anchor);
    }
    curve->SetEndLabelAnchors(first, second);
  }
  setLabelsDrawn(placed);
  return true;
}

// Must run after the curves are added, as it reads what they recorded. The texts are gathered in
// m_warnings as well as drawn, and nothing is shown when the graph-warnings preference is off; the
// labelled flags are completed in either case.
void PolyLineGraph::AddCurveWarnings(const CurveBuild& build) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const bool show = GetGraphPrefs().GetFlag(OoGraphPrefs::kShowGraphWarnings);
  const auto warn = [&](const std::string& text, const OoPoint& at) {
    m_warnings.push_back(text);
    AddWarning(text, at);
  };
  bool anyDrawn = false;
  for (const bool d : build.drawn) anyDrawn = anyDrawn || d;
  const bool noFactors = m_modelGraph && !anyDrawn;
  if (noFactors && show) warn("Warning! No numeric factors in model.", OoPoint{0, 0});

  // Every factor not drawn counts as labelled.
  bool missingLabels = false;
  if (data) {
    std::vector<bool>& labelsDrawn = data->GetTracedFactors();
    for (std::size_t i = 0; i < labelsDrawn.size(); ++i) {
      const bool drawn = i < build.drawn.size() && build.drawn[i];
      if (drawn && !labelsDrawn[i])
        missingLabels = true;
      else
        labelsDrawn[i] = true;
    }
  }
  const int topY = GetYScale()->ValueToPosition(GetYScale()->GetRange().high, true);
  const bool labelsWarning = missingLabels && show;
  if (labelsWarning) warn("Warning! *Labels not drawn.", noFactors && show ? OoPoint{0, topY} : OoPoint{0, 0});

  // Applies to response scale mode 1 only. Curves A and C cut short give "Warning! Traces A, C
  // truncated in original scale."; when another warning already has the corner, the text moves to
  // the middle of the x axis.
  if (m_modelGraph && !build.truncated.empty() && GetResponseScaleMode() == 1 && show) {
    std::string text = build.truncated.size() == 1 ? "Warning! Trace " : "Warning! Traces ";
    for (std::size_t i = 0; i < build.truncated.size(); ++i) text += (i ? ", " : "") + build.truncated[i];
    text += " truncated in original scale.";
    OoPoint at{0, 0};
    if ((noFactors && show) || labelsWarning)
      at = OoPoint{GetXScale()->ValueToPosition(GetXScale()->GetRange().Mid(), true),
                   topY + (labelsWarning ? kWarningDrop : 0)};
    warn(text, at);
  }
}

// ---------------------------------------------------------------- decorations

int PolyLineGraph::GetResponseAxisKey() const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  return data ? data->GetResponseAxisIndex() : -1;
}

void PolyLineGraph::AddAxisTitles() {
  AddTitle(m_curves.kindName, OoPoint{0, 0});
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  std::string xTitle = "Deviation from Reference Point (Coded Units)";
  if (data && data->GetGraphMethod() == 0)
    xTitle = m_curves.coding == 4 ? "Deviation from Reference Blend (U_Pseudo Units)"
                                  : "Deviation from Reference Blend (L_Pseudo Units)";
  AddXAxisTitle(xTitle);
  if (data) AddYAxisTitle(data->BuildTitle(0, data->GetOptions().titleTransformed));
}

// The reference point has deviation 0 by definition, so the marker is a group of one point at x =
// 0 with the response evaluated there; without a response its value is missing. The scales are set
// on the group before its points, and the holder listens to the group directly.
void PolyLineGraph::AddReferencePointMarker(const OoFn* response, const OoFloatArray& point) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const double value = response ? response->Evaluate(point) : kMissingValue;
  auto group = std::make_shared<OoPointGroup>(GetPlotArea());
  group->SetKinds(OoSortableArray<int>(1, -2));
  group->SetColors({GetGraphColor(0, false)});
  OoSortableArray<bool> highlight(1, data && data->GetSelectedPoint() != -1);
  group->SetHighlightMask(highlight);
  group->SetXScale(GetXScale());
  group->SetYScale(GetYScale());
  const OoFloatArray xs(1, 0.0);
  const OoFloatArray ys(1, value);
  group->SetPoints(xs, &ys, 0);
  AddGraphic(group, false);
  SetPointGroup(group);
  if (OoGraphHolder* holder = GetHolder()) group->AddListener(holder);
}

// ---------------------------------------------------------------- axis ranges

void PolyLineGraph::GetAxisRecords(OoAxisSettings& x, OoAxisSettings& y) const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  data->GetDeviationAxisSettings(x, OoFloatRange());
  data->GetResponseAxisSettings(y, m_responseRange, GetResponseAxisKey());
}

OoFloatRange PolyLineGraph::GetXRange() const { return GetXScale() ? GetXScale()->GetRange() : OoFloatRange(); }
OoFloatRange PolyLineGraph::GetYRange() const { return GetYScale() ? GetYScale()->GetRange() : OoFloatRange(); }

OoFloatRange PolyLineGraph::GetDefaultXRange() const {
  OoAxisSettings x;
  OoAxisSettings y;
  GetAxisRecords(x, y);
  return x.defaultRange;
}

OoFloatRange PolyLineGraph::GetDefaultYRange() const {
  OoAxisSettings x;
  OoAxisSettings y;
  GetAxisRecords(x, y);
  return y.defaultRange;
}

// Fetches the whole record and changes only the range, so the other settings are written back as
// they were. The scale is not touched and nothing is broadcast here: GetXRange goes on reading the
// scale, and the caller has to see to the redraw. SetYRange works the same way.
void PolyLineGraph::SetXRange(double low, double high) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  OoAxisSettings x;
  OoAxisSettings y;
  GetAxisRecords(x, y);
  x.range = OoFloatRange(low, high);
  data->SetDeviationAxisSettings(x);
}

void PolyLineGraph::SetYRange(double low, double high) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  OoAxisSettings x;
  OoAxisSettings y;
  GetAxisRecords(x, y);
  y.range = OoFloatRange(low, high);
  data->SetResponseAxisSettings(y, GetResponseAxisKey());
}

void PolyLineGraph::ResetAxisRanges() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  OoAxisSettings x;
  OoAxisSettings y;
  GetAxisRecords(x, y);
  x.range = x.defaultRange;
  y.range = y.defaultRange;
  data->SetDeviationAxisSettings(x);
  data->SetResponseAxisSettings(y, GetResponseAxisKey());
}

void PolyLineGraph::EditGraphPreferences() {
  OoGraph::EditGraphPreferences();
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  OoAxisSettings x;
  OoAxisSettings y;
  GetAxisRecords(x, y);
  const auto [xText, xDefault] = GetGraphTextPair(*data, kTextXAxis);
  const auto [yText, yDefault] = GetGraphTextPair(*data, kTextYAxis);
  x.label = xText;
  x.defaultLabel = xDefault;
  y.label = yText;
  y.defaultLabel = yDefault;
  // The sheet edits the two records in place.
  std::vector<OoAxisSettings> axes{x, y};
  // Cancelling returns before anything is written back, so the data keeps its old texts and
  // records. The vector holds x first and y second, and is read back in that order.
  if (!EditLineGraphPreferences(GetHolder() ? GetHolder()->GetDialogParent() : nullptr, axes, nullptr)) return;
  x = axes[0];
  y = axes[1];
  data->SetText(kTextXAxis, x.label);
  data->SetText(kTextYAxis, y.label);
  data->SetResponseAxisSettings(y, GetResponseAxisKey());
  data->SetDeviationAxisSettings(x);
  Broadcast(kGraphMsgViewChanged, nullptr);
}

// ---------------------------------------------------------------- menu and commands

void PolyLineGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  OoGraph::BuildContextMenu(texts, ids, point);
  if (OffersReferencePoint() && !GetGraphPrefs().GetFlag(OoGraphPrefs::kShowReferencePoint)) {
    texts.emplace_back("Show reference point");
    ids.push_back(kCommandShowReferencePoint);
  }
  ReflineGraph::BuildContextMenu(texts, ids, point);
}

bool PolyLineGraph::OnCommand(int command) {
  if (command == kCommandShowReferencePoint) {
    GetGraphPrefs().SetValue(OoGraphPrefs::kShowReferencePoint, OoValue(1));
    Broadcast(kGraphMsgViewChanged, nullptr);
    return true;
  }
  // Both bases get the command: the first answer is stored before the second call, because joining
  // the calls with || directly would skip the reference lines once OoGraph had taken it.
  const bool base = OoGraph::OnCommand(command);
  return ReflineGraph::OnCommand(command) || base;
}

// ---------------------------------------------------------------- mouse

std::shared_ptr<TPolyLine> PolyLineGraph::CurveAt(const OoPoint& point) {
  OoMouseEvent probe;
  probe.kind = kMouseHover;
  probe.point = point;
  return std::dynamic_pointer_cast<TPolyLine>(GraphicAtPoint(probe, false));
}

// A point on a reference line skips OoGraph, so that the line gets the event before the other
// graphics do. Elsewhere OoGraph comes first, and an event it takes ends here.
bool PolyLineGraph::OnMouseEvent(const OoMouseEvent& event) {
  if (!HitsRefline(event.point) && OoGraph::OnMouseEvent(event)) return true;
  const bool inside = IsInPlotArea(event.point);
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (event.kind == kMouseLeftPress) {
    if (inside && ReflineGraph::OnMouseEvent(event)) return true;
    // The old highlight and current point are dropped before a new curve is looked for, so a press
    // on empty ground, even outside the plot, deselects. The click record lives on the stack and
    // is gone once the broadcast has returned.
    if (data) {
      data->GetHighlight() = OoGraphHighlight();
      if (data->GetSelectedPoint() != -1) {
        OoPointClick click;
        click.index = -1;
        Broadcast(kGraphMsgPointClicked, &click);
      }
    }
    if (!inside) return false;
    if (auto curve = std::dynamic_pointer_cast<TPolyLine>(GraphicAtPoint(event, true))) {
      m_selectedCurve = curve;
      curve->SetColor(GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor));
      if (data) data->GetHighlight().factor = curve->GetFactorIndex();
    }
    InvalidateArea(GetPlotArea());
    // Sent even when no curve was hit, since the highlight was cleared above and the view has to
    // show that.
    Broadcast(kGraphMsgViewChanged, nullptr);
    return true;
  }
  if (event.kind == kMouseRightPress) {
    // A graphic outside the plot gets the right press, but the answer stays false, so the caller
    // sees the event as not taken.
    if (!inside) {
      if (auto graphic = GraphicAtPoint(event, false)) graphic->OnMouse(event);
      return false;
    }
    const int chosen = ChooseFromContextMenu(event);
    if (chosen != 0) OnCommand(chosen);
    return true;
  }
  return ReflineGraph::OnMouseEvent(event);
}

// The status is cleared first, so that text from the last position does not linger. Inside the
// plot a curve goes before a reference line; outside it the cursor goes back to the arrow only
// when no graphic took the move.
bool PolyLineGraph::OnMouseMove(const OoPoint& point) {
  ClearStatus();
  const bool taken = HoverGraphics(point);
  if (IsInPlotArea(point)) {
    OoMouseEvent probe;
    probe.kind = kMouseHover;
    probe.point = point;
    const std::shared_ptr<OoGraphic> graphic = GraphicAtPoint(probe, false);
    const bool ctrl = IsKeyDown(kKeyControl);
    if (std::dynamic_pointer_cast<TPolyLine>(graphic)) {
      SetGraphCursor(ctrl ? kCursorProgram3 : kCursorCross);
      GetPointInfo(point);
    } else if (graphic && HitsRefline(point)) {
      graphic->Contains(point);
    } else {
      SetGraphCursor(ctrl ? kCursorProgram1 : kCursorArrow);
    }
  } else if (!taken) {
    SetGraphCursor(kCursorArrow);
  }
  return true;
}

// ---------------------------------------------------------------- picking

OoLineSeries PolyLineGraph::DeviceToData(const OoPoint& point) {
  SetSelectedGraphic(-1);
  double value = kMissingValue;
  if (const std::shared_ptr<TPolyLine> curve = CurveAt(point); curve && GetYScale())
    value = GetYScale()->PositionToValue(curve->InterpolateY(point.x));
  return OoLineSeries(OoFloatArray(1, value), OoFloatArray(), kMissingValue, OoTransform());
}

void PolyLineGraph::GetPointInfoRows(const OoFloatArray& /*factors*/, const std::shared_ptr<OoFlagInfo>& record,
                                     const OoMouseEvent& event, std::vector<OoFlagRowKey>& rows) {
  if (!record || !GetXScale() || !CurveAt(event.point)) return;
  record->SetRow(kDeviationRow, 0, "Deviation", GetXScale()->PositionToValue(event.point.x), MakeFormatFilter());
  rows.push_back(OoFlagRowKey{kDeviationRow, 0});
}

// ---------------------------------------------------------------- legend

void PolyLineGraph::BuildLegend() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!m_modelGraph || !data) return;
  BuildLegendHeader(data->BuildTitle(0, data->GetOptions().titleTransformed));
  // The current design point's line only when the group holds that point.
  const int current = data->GetSelectedPoint();
  const std::shared_ptr<OoPointGroup>& group = GetPointGroup();
  if (current != -1 && group && current >= 0 && static_cast<std::size_t>(current) < group->GetYValues().size()) {
    const double y = group->GetYValues()[static_cast<std::size_t>(current)];
    AddLegendLine(data->BuildTitle(0, false) + " = " + OoValue(y).ToString(), GetGraphColor(0, false), -2, -1);
  }
  AddFactorLegendLines(data->GetFactorSettings(), *data, data->GetHighlight().factor, {});
  AddFactorsNotInModelLegend(*data);
  AddCategoricFactorsLegend(*data);
}

bool CarriesTransform(const OoFn* response) {
  return response != nullptr && response->outputTransform.kind != kTransformNone;
}

// One curve whose range has a missing end is enough for true; a set without curves answers false.
bool HasCurveWithoutRange(const PolyLineCurveSet& curves) {
  for (const OoFloatArray& values : curves.responses) {
    const OoFloatRange range(values);
    if (IsMissing(range.low) || IsMissing(range.high)) return true;
  }
  return false;
}

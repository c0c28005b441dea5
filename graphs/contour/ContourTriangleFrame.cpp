// The frame of the contour graph over three mixture components: the
// triangle's vertex and edge texts, the full and the zoomed form, and on the
// real-units graph the constrained inner triangle with its real values.
#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TLine.h"
#include "drawing/scales/TScale.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFnLinearXY.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/contour/ContourGraph.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/ShadeGrid.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <cmath>
#include <optional>

namespace {

// The label sizes of the inner triangle: a height between these (exclusive)
// is raised to the upper one.
constexpr double kSmallInnerHeight = 0.1;
constexpr double kInnerLabelSize = 0.75;

// Offsets into m_axisTexts for the slots A, B and C, low before high. FormatVertexTexts writes by
// the formula 2 * slot and 2 * slot + 1 instead of these names, so the order here must stay in
// step with it.
enum { kALow, kAHigh, kBLow, kBHigh, kCLow, kCHigh };
// Index where the second half of the 12 texts starts; FormatVertexTexts fills it on the real-units
// graph only. There the high real value of B is at 6 + kBHigh = 9.
constexpr int kRealTexts = 6;

OoPoint Midpoint(const OoPoint& p, const OoPoint& q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

// The crossing of f = 0 and g = 0; none when they are parallel.
std::optional<OoPlanePoint> LineCrossing(const OoFnLinearXY& f, const OoFnLinearXY& g) {
  // Cramer's rule on c0 + c1 * x + c2 * y = 0 for both lines. For x - 0.2 = 0 and y - 0.3 = 0 the
  // determinant is 1 and the crossing is (0.2, 0.3).
  const double det = f.c1 * g.c2 - f.c2 * g.c1;
  if (std::fabs(det) < 1e-12) return std::nullopt;
  const double x = (-f.c0 * g.c2 + f.c2 * g.c0) / det;
  const double y = (-f.c1 * g.c0 + f.c0 * g.c1) / det;
  // A NaN determinant does not satisfy the comparison above and gets this far, so the result is
  // tested as well.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return OoPlanePoint{x, y};
}

}  // namespace

// Takes the triangle's height as a fraction of the plot height: 0.4 becomes 0.75, while 0.08 and
// 0.9 stay as they are. The caller scales its label offsets by the same result.
double ContourGraph::InnerLabelSize(double height) {
  return height > kSmallInnerHeight && height < kInnerLabelSize ? kInnerLabelSize : height;
}

std::shared_ptr<OoLabel> ContourGraph::AddFrameLabel(const OoPoint& at, const std::string& text, double size, int align,
                                                     int element, int font) {
  auto label = std::make_shared<OoLabel>(at, text, 0, size, align, element, 4, font);
  AddGraphic(label, false);
  // Without a holder the label is still added to the graph, just with no listener.
  if (OoGraphHolder* holder = GetHolder()) label->AddListener(holder);
  return label;
}

// Reads the factor ranges from the settings, so both frame methods update the settings first and
// print m_axisTexts afterwards. Each value is formatted with its own factor's filter format.
void ContourGraph::FormatVertexTexts() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const bool realUnits = data->GetGraphMethod() == kGraphRealContour;
  for (int c = 0; c < 3; ++c) {
    const int f = s.GetAxisFactor(c);
    // An unassigned slot is skipped and keeps the texts it had.
    if (f < 0) continue;
    OoAxisSettings record;
    data->GetAxisSettings(record, f);
    const OoRef<OoFilter> filter = MakeFormatFilter(record.GetFilterFormat());
    std::string low;
    std::string high;
    FormatByFilter(filter, low, s.GetRangeLow(static_cast<std::size_t>(f)));
    FormatByFilter(filter, high, s.GetRangeHigh(static_cast<std::size_t>(f)));
    // Slot 1 gives k = 2, so its texts go to 2 and 3 and its real values to 8 and 9.
    const auto k = static_cast<std::size_t>(2 * c);
    // The outer triangle of the real-units graph shows the plain fractions 0 and 1; the formatted
    // range values are kept for AddRealUnitsTriangle.
    if (realUnits) {
      m_axisTexts[k] = "0";
      m_axisTexts[k + 1] = "1";
      m_axisTexts[kRealTexts + k] = low;
      m_axisTexts[kRealTexts + k + 1] = high;
    } else {
      m_axisTexts[k] = low;
      m_axisTexts[k + 1] = high;
    }
  }
}

// Writes new ranges into the data's own settings and only then derives the texts and labels from
// them, so these steps keep their order. With one of the three axis slots unassigned it returns
// before changing anything.
void ContourGraph::AddTriangleFrame() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFactorSettings& s = data->GetFactorSettings();
  const int a = s.GetAxisFactor(0);
  const int b = s.GetAxisFactor(1);
  const int c = s.GetAxisFactor(2);
  if (a < 0 || b < 0 || c < 0) return;
  // 1. Every component over what the held ones leave.
  const double held = s.SumOfConstants(s.kinds[static_cast<std::size_t>(a)], -2);
  // If the held components add up to 0.2, each of the three runs from 0 to 0.8.
  for (const int f : {a, b, c}) s.SetFactorRange(static_cast<std::size_t>(f), OoFloatRange(0.0, 1.0 - held));

  // 2. Texts and corners.
  FormatVertexTexts();
  const OoPoint apex = GetTriangleApex();
  const OoPoint left = GetTriangleLeft();
  const OoPoint right = GetTriangleRight();
  const OoPoint leftEdge = Midpoint(apex, left);
  const OoPoint rightEdge = Midpoint(apex, right);

  // 3. The shading grid; a refusal clears the wish.
  if (m_shadingWanted) m_shadingWanted = BuildShadeGrid(*this);

  // 4. Titles and values; with grid lines the values come with the lines.
  const bool gridLines = GetGraphPrefs().GetFlag(OoGraphPrefs::kShowContourGridLines);
  const std::array<std::string, 12>& t = m_axisTexts;
  // The default has to be stored before GetText is called, because the label shows what GetText
  // returns and not the factor title directly.
  data->SetDefaultText(kTextXAxis, data->GetFactorTitle(a));
  AddFrameLabel(GetMixtureApexLabelPosition(), data->GetText(kTextXAxis), 1.0, 2, kTextXAxis, 1);
  // y grows from the plot's top to its bottom, so subtracting lifts this value above the apex,
  // while the additions below push the others under the base.
  if (!gridLines) AddFrameLabel({apex.x, apex.y - 400}, t[kAHigh], 1.0, 2, kTextMixHigh, 1);
  data->SetDefaultText(kTextYAxis, data->GetFactorTitle(b));
  AddFrameLabel(GetMixtureLeftLabelPosition(), data->GetText(kTextYAxis), 1.0, 1, kTextYAxis, 1);
  if (!gridLines) AddFrameLabel({left.x, left.y + 200}, t[kBHigh], 1.0, 1, kTextMixHigh, 1);
  data->SetDefaultText(kTextZAxis, data->GetFactorTitle(c));
  AddFrameLabel(GetMixtureRightLabelPosition(), data->GetText(kTextZAxis), 1.0, 3, kTextZAxis, 1);
  if (!gridLines) {
    AddFrameLabel({right.x, right.y + 200}, t[kCHigh], 1.0, 3, kTextMixHigh, 1);
    // A component is high at its corner and low on the opposite edge: C is lowest between apex and
    // left, B between apex and right, A along the base. Each low value stands beside the middle of
    // that edge.
    AddFrameLabel({leftEdge.x - 200, leftEdge.y}, t[kCLow], 1.0, 3, kTextMixLow, 1);
    AddFrameLabel({rightEdge.x + 200, rightEdge.y}, t[kBLow], 1.0, 1, kTextMixLow, 1);
    AddFrameLabel({apex.x, left.y + 200}, t[kALow], 1.0, 2, kTextMixLow, 1);
  }
  std::string title;
  GetTitle(title);
  data->SetDefaultText(kTextTitle, title);
  AddFrameLabel(GetMixtureBaseLabelPosition(), data->GetText(kTextTitle), 1.4, 2, kTextTitle, 0);

  // 5. The real-units inner triangle.
  if (data->GetGraphMethod() == kGraphRealContour) AddRealUnitsTriangle();
}

// Finds one lower-bound line per component, crosses them in pairs to get the corners, and maps
// these to the plot. FormatVertexTexts must have run before, since the labels come from the second
// half of m_axisTexts. If a bound or a crossing is lacking, nothing is drawn.
void ContourGraph::AddRealUnitsTriangle() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  const int slots[3] = {s.GetAxisFactor(0), s.GetAxisFactor(1), s.GetAxisFactor(2)};
  // The lower bound of each component in real units, as a line of the plane.
  std::optional<OoFnLinearXY> bound[3];
  for (const OoConstraint& constraint : s.GetConstraints()) {
    if (constraint.sign != 1.0) continue;
    int ones = 0;
    int bounded = -1;
    bool plain = true;
    for (std::size_t k = 0; k < constraint.size(); ++k) {
      const double v = constraint[k];
      // Looks for a constraint on a single component. With the axis slots on factors 0, 1 and 2,
      // coefficients {0, 1, 0} give ones = 1 and bounded = 1; {1, 1, 0} gives ones = 2 and is
      // dropped below; {0.5, 1, 0} is not plain. A lone 1 on a factor off the axes leaves bounded
      // at -1.
      if (IsNearlyEqual(v, 1.0)) {
        ++ones;
        for (int slot = 0; slot < 3; ++slot)
          if (slots[slot] == static_cast<int>(k)) bounded = slot;
      } else if (!IsNearlyEqual(v, 0.0)) {
        plain = false;
      }
    }
    if (!plain || ones == 0) continue;
    OoFnLinearXY line;
    constraint.ToLinearXY(s, line, 3);
    // Only a line that crosses the shown range bounds the inner triangle.
    OoPlaneSegment piece;
    // ClipLine serves as a yes or no test here; the clipped piece is not used. When several
    // constraints bound the same component, the last one that passes is kept.
    if (ones == 1 && bounded >= 0 && line.ClipLine(s.GetPlotRange(3), piece)) bound[bounded] = line;
  }
  if (!bound[0] || !bound[1] || !bound[2]) return;
  // p0 the corner of the most B (A and C at their bounds), p1 of the most
  // C, p2 of the most A.
  const std::optional<OoPlanePoint> corners[3] = {
      LineCrossing(*bound[0], *bound[2]), LineCrossing(*bound[0], *bound[1]), LineCrossing(*bound[1], *bound[2])};
  if (!corners[0] || !corners[1] || !corners[2]) return;
  const OoPlotRect range = s.GetPlotRange(3);
  const OoRect plot = GetPlotArea();
  double relativeY[3];
  OoPoint p[3];
  for (int k = 0; k < 3; ++k) {
    const double u = (corners[k]->x - range.x0) / (range.x1 - range.x0);
    const double v = (corners[k]->y - range.y0) / (range.y1 - range.y0);
    relativeY[k] = v;
    // The vertical fraction is turned round because plane values grow upwards: v = 0.25 in a plot
    // from top 0 to bottom 4000 lands at 3000.
    p[k] = {static_cast<int>(plot.left + (plot.right - plot.left) * u),
            static_cast<int>(plot.top + (1.0 - v) * (plot.bottom - plot.top))};
  }
  // Height of the A corner above the C corner. Relative heights of 0.7 and 0.2 give 0.5, which is
  // raised to 0.75.
  const double h = InnerLabelSize(relativeY[2] - relativeY[1]);
  const std::array<std::string, 12>& t = m_axisTexts;
  // Despite its name this is added to y and moves a label down. Offsets shrink with the label
  // size: at h = 0.75 it is 150, and the value over the A corner is lifted by 300.
  const int up = static_cast<int>(200 * h);
  AddFrameLabel({p[1].x, p[1].y + up}, t[kRealTexts + kCHigh], h, 2, 16, 1);
  AddFrameLabel({p[2].x, p[2].y - static_cast<int>(400 * h)}, t[kRealTexts + kAHigh], h, 2, 16, 1);
  AddFrameLabel({p[0].x, p[0].y + up}, t[kRealTexts + kBHigh], h, 2, 16, 1);
  // Half the opposite side's width leads from p[1] to the middle of the edge p[1] to p[2] when
  // p[2] is centred over the base: for x values 1000, 3000 and 2000 it gives 3000 - 500 = 2500,
  // before the shift by up. The C value below mirrors this.
  AddFrameLabel({p[1].x + (p[0].x - p[2].x) / 2 + up, p[2].y + (p[1].y - p[2].y) / 2}, t[kRealTexts + kBLow], h, 1, 16,
                1);
  AddFrameLabel({p[2].x + (p[2].x - p[1].x) / 2 - up, p[2].y + (p[0].y - p[2].y) / 2}, t[kRealTexts + kCLow], h, 3, 16,
                1);
  AddFrameLabel({p[2].x, p[1].y + up}, t[kRealTexts + kALow], h, 2, 16, 1);
  const OoColor black = StandardColor(1);
  AddGraphic(std::make_shared<TLine>(p[0], p[1], black), false);
  AddGraphic(std::make_shared<TLine>(p[1], p[2], black), false);
  AddGraphic(std::make_shared<TLine>(p[2], p[0], black), false);
}

// Works like AddTriangleFrame, but the ranges come from the part of the plane now shown, the
// corner values are printed whether or not grid lines are on, and no inner triangle is added.
void ContourGraph::AddZoomedTriangleFrame() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFactorSettings& s = data->GetFactorSettings();
  const int a = s.GetAxisFactor(0);
  const int b = s.GetAxisFactor(1);
  const int c = s.GetAxisFactor(2);
  if (a < 0 || b < 0 || c < 0) return;
  // 1. The sub-triangle of the shown corners.
  const OoRect plot = GetPlotArea();
  const TScale& x = *GetXScale();
  const TScale& y = *GetYScale();
  // Plot edges are converted to axis values, bottom before top so that the vertical values run
  // upwards. This has to precede FormatVertexTexts, which reads the same settings.
  s.FitTriangleZoom({x.PositionToValue(plot.left), y.PositionToValue(plot.bottom), x.PositionToValue(plot.right),
                     y.PositionToValue(plot.top)});
  // 2. Texts and corners.
  FormatVertexTexts();
  const OoPoint apex = GetTriangleApex();
  const OoPoint left = GetTriangleLeft();
  const OoPoint right = GetTriangleRight();
  // 3. The title.
  std::string title;
  GetTitle(title);
  AddTitle(title, GetMixtureBaseLabelPosition());
  // 4. Component titles and the sub-triangle's values.
  const std::array<std::string, 12>& t = m_axisTexts;
  data->SetDefaultText(kTextXAxis, data->GetFactorTitle(a));
  AddFrameLabel(GetMixtureApexLabelPosition(), data->GetText(kTextXAxis), 1.0, 2, kTextXAxis, 1);
  AddFrameLabel({apex.x, apex.y - 300}, t[kAHigh], 1.0, 2, 16, 1);
  data->SetDefaultText(kTextYAxis, data->GetFactorTitle(b));
  AddFrameLabel(GetMixtureLeftLabelPosition(), data->GetText(kTextYAxis), 1.0, 1, kTextYAxis, 1);
  AddFrameLabel({left.x, left.y + 200}, t[kBHigh], 1.0, 1, 16, 1);
  data->SetDefaultText(kTextZAxis, data->GetFactorTitle(c));
  AddFrameLabel(GetMixtureRightLabelPosition(), data->GetText(kTextZAxis), 1.0, 3, kTextZAxis, 1);
  AddFrameLabel({right.x, right.y + 200}, t[kCHigh], 1.0, 1, 16, 1);
  // The low values of C and B stand level with the apex value, over the left and right corners,
  // not beside the edge middles as in the full frame.
  AddFrameLabel({left.x, apex.y - 300}, t[kCLow], 1.0, 1, 16, 1);
  AddFrameLabel({right.x, apex.y - 300}, t[kBLow], 1.0, 1, 16, 1);
  AddFrameLabel({apex.x, left.y + 200}, t[kALow], 1.0, 2, 16, 1);
  // 5. The shading grid; a refusal clears the wish.
  if (m_shadingWanted) m_shadingWanted = BuildShadeGrid(*this);
}

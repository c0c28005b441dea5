/*
 * Builds the part the diagnostic graphs share, one layer per constructor: first the point group
 * with run highlighting, colours, kinds and titles, then a float y scale, then a float or
 * whole-number x scale. The point arrays are moved down the constructor chain, so the later layers
 * read the values back from the point group and rely on it being filled first. The graph data
 * object is shared and may be null; titles, axis records, the residual kind and the residual
 * degrees of freedom come from it. Data also flows back: a reference line that widens the y scale
 * stores the new range in the shared axis record.
 */
#include "graphs/diagnostic/OoDiagnosticGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TIntegralScale.h"
#include "drawing/scales/TScale.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/diagnostic/BisectLine.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/xy/OoPointGroup.h"
#include "numerics/DistributionFunctions.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

OoFormat DiagFormat(const char* text) {
  OoFormat format;
  format.Parse(text);
  return format;
}

namespace {

constexpr int kAxisResponseKind = 2;
constexpr int kValueLabelElement = 14;
// Added to the anchor's y after each warning, so that a further one does not land on the same
// spot.
constexpr int kWarningStep = 295;

// The OoGraph base's second subclass-flag byte, set by every diagnostic graph.
constexpr std::uint16_t kDiagnosticSubclassFlags = 0x0100;

bool IsDfbetasOrDffits(int type) { return type == kDiagRunsVsDFFITS || type == kDiagRunsVsDFBETAS; }

// The range of the present values, low before high; both ends missing when
// there is none.
OoFloatRange ValueRange(const OoFloatArray& values) { return OoFloatRange(values).Normalized(); }

}  // namespace

// ---------------------------------------------------------------- OoDiagnosticGraph

OoDiagnosticGraph::OoDiagnosticGraph(OoGraphHolder* holder, OoFloatArray x, OoFloatArray y, OoZRArray<int> runRows,
                                     int selectedPoint, std::shared_ptr<OoDiagGraphData> data)
    : XYGraph(holder), m_runRows(std::move(runRows)), m_data(std::move(data)), m_warningAnchor{INT_MAX, INT_MAX} {
  SetSubclassFlags(kDiagnosticSubclassFlags);
  // Without graph data the graph counts as residuals vs. predicted, which gives it the general
  // diagnostics limit colour below.
  const int shown = m_data ? m_data->GetShownGraphType() : kDiagResVsPred;

  m_limitColor = GetColorPrefs().GetColor(IsDfbetasOrDffits(shown) ? OoColorPrefs::kDFFITSLimitColor
                                                                   : OoColorPrefs::kDiagnosticsLimitColor);
  if (holder) AddListener(holder);
  m_selectedPoint = selectedPoint;

  // The group has to be registered before this constructor ends, because the derived constructors
  // attach their scales to it.
  auto points = std::make_shared<OoPointGroup>(GetPlotArea());
  SetPointGroup(points);
  AddGraphic(points, false);
  if (holder) points->AddListener(holder);

  const std::size_t n = m_runRows.size();
  // A Box-Cox graph skips this block, so its points get no run highlighting, colours or kinds.
  if (shown != kDiagBoxCox) {
    OoDesign* design = m_data ? m_data->GetDesign() : nullptr;
    if (design) {
      OoSortableArray<bool> mask;
      mask.resize(n);
      for (std::size_t i = 0; i < n; ++i) mask[i] = design->IsRunHighlighted(m_runRows[i], -1);
      points->SetHighlightMask(mask);

      const std::vector<int> rows(m_runRows.begin(), m_runRows.end());
      OoFloatRange range;
      const OoZRArray<OoColor> colors = m_data->columns.GetColumnColors(m_data->colorByColumn, rows, *design, &range);
      points->SetColors(std::vector<OoColor>(colors.begin(), colors.end()));
      m_colorRange = range;
    }
    // Negative counts are raised to 0 before the cast; as unsigned values they would be huge and
    // turn all points into analysed ones. The points must arrive in the order analysed,
    // verification, ignored: with 20 points and counts of 16 and 3, indexes 0 to 15 are analysed,
    // 16 to 18 verification and 19 ignored. Without graph data all points count as analysed.
    const std::size_t analysed = m_data ? static_cast<std::size_t>(std::max(0, m_data->analysedCount)) : n;
    const std::size_t verification = m_data ? static_cast<std::size_t>(std::max(0, m_data->verificationCount)) : 0;
    OoSortableArray<int> kinds;
    kinds.resize(n);
    for (std::size_t i = 0; i < n; ++i)
      kinds[i] = i < analysed                  ? kDiagAnalysedPointKind
                 : i < analysed + verification ? kDiagVerificationPointKind
                                               : kDiagIgnoredPointKind;
    points->SetKinds(kinds);
  }

  points->SetPoints(x, &y, 0);
  points->SetCurrentPoint(m_selectedPoint);

  AddTopRightBorder();

  if (m_data) {
    m_xAxisTitle = AddXAxisTitle(m_data->GetXAxisTitle());
    m_yAxisTitle = AddYAxisTitle(m_data->GetYAxisTitle());
  }
  m_title = AddTitle(GetName(), GetDefaultTitlePosition());
}

OoDiagnosticGraph::~OoDiagnosticGraph() = default;

std::string OoDiagnosticGraph::GetName() const { return m_data ? m_data->GetTitle() : std::string(); }

// This version has no guide line: it returns false and still sets both ends to (0, 0), so the
// caller's points are never left unset.
bool OoDiagnosticGraph::GetGuideLineEnds(OoPoint& first, OoPoint& second) const {
  first = OoPoint{0, 0};
  second = OoPoint{0, 0};
  return false;
}

const OoFloatArray& OoDiagnosticGraph::GetPointX() const { return GetPointGroup()->GetXValues(); }
const OoFloatArray& OoDiagnosticGraph::GetPointY() const { return GetPointGroup()->GetYValues(); }

// Works on a copy of the scale's format, so the extra digit does not reach the scale's own labels.
OoFormat OoDiagnosticGraph::ScaleFormatPlusDigit(const TScale* scale) {
  if (!scale) return OoFormat::General();
  OoFormat format = scale->GetFilter()->GetFormat();
  format.AddDigits(1);
  return format;
}

// Needs both scales and the point group, so a call made before a derived constructor has set its x
// scale adds nothing.
void OoDiagnosticGraph::AddOutsideWarning() {
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kShowGraphWarnings)) return;
  const TScale* xScale = GetXScale().get();
  const TScale* yScale = GetYScale().get();
  if (!xScale || !yScale || !GetPointGroup()) return;
  const OoFloatRange xRange = xScale->GetRange().Normalized();
  const OoFloatRange yRange = yScale->GetRange().Normalized();
  // INT_MAX in both coordinates marks an anchor that has not been placed. The first warning check
  // to get this far sets it from the middle of the x range and the top of the y range; later calls
  // keep it, even if the scales have changed since.
  if (m_warningAnchor.x == INT_MAX && m_warningAnchor.y == INT_MAX)
    m_warningAnchor =
        OoPoint{xScale->ValueToPosition(xRange.Mid(), true), yScale->ValueToPosition(yRange.high, true) + 20};
  // Values with no usable range, such as an empty array, count as inside and so raise no warning.
  const auto inside = [](const OoFloatRange& scaleRange, const OoFloatArray& values) {
    const OoFloatRange valueRange = ValueRange(values);
    if (IsMissing(valueRange.low) || IsMissing(valueRange.high)) return true;
    return scaleRange.Contains(valueRange);
  };
  if (inside(yRange, GetPointY()) && inside(xRange, GetPointX())) return;
  AddWarning(kOutsidePointsWarning, m_warningAnchor);
  m_warningAnchor.y += kWarningStep;
}

// ---------------------------------------------------------------- YFloatGraph

YFloatGraph::YFloatGraph(OoGraphHolder* holder, OoFloatArray x, OoFloatArray y, OoZRArray<int> runRows,
                         int selectedPoint, std::shared_ptr<OoDiagGraphData> data)
    : OoDiagnosticGraph(holder, std::move(x), std::move(y), std::move(runRows), selectedPoint, std::move(data)) {
  // The kind is taken over once here; GetDefaultYRange uses this copy and does not ask the graph
  // data again.
  if (GetDiagData()) m_residualKind = GetDiagData()->GetEffectiveResidualKind();
  auto scale = std::make_shared<TScale>(GetYAxisArea(), false, DiagFormat("0.000"));
  AddGraphic(scale, false);
  GetPointGroup()->SetYScale(scale);
  SetYScale(scale);

  SetValueScaleRange(*scale, GetPointY());
}

// Serves x scales as well as y scales. The scientific format is tested last because it has to
// replace the formats chosen just before it.
void YFloatGraph::SetValueScaleRange(TScale& scale, const OoFloatArray& values) {
  OoFloatRange range = ValueRange(values);
  if (IsMissing(range.low) || IsMissing(range.high)) range.MakeUsable();
  scale.SetRange(range);
  scale.SetTickCount(5);
  scale.GetFilter()->SetFormat(DiagFormat("0.00"));
  scale.ChooseLabelFormat();
  UseScientificFormatFor(scale, range);
}

// Decides by the end with the larger magnitude. A range of -0.004 to 0.008 gives 0.008 and turns
// scientific, since two decimals would show little of it; -250000 to 10 does so too, while 0 to 50
// keeps its format. A range of only zeros also falls under the lower bound.
void YFloatGraph::UseScientificFormatFor(TScale& scale, const OoFloatRange& range) {
  if (IsMissing(range.low) || IsMissing(range.high)) return;
  const double largest = std::max(std::fabs(range.low), std::fabs(range.high));
  if (largest <= 0.01 || largest >= 100000.0) scale.GetFilter()->SetFormat(DiagFormat("0.00E+00"));
}

// Widens the data range by the values a reader compares the points with, and never narrows it:
// studentized residuals from -4.1 to 2 give -4.1 to 3.
OoFloatRange YFloatGraph::GetDefaultYRange() const {
  OoFloatRange range = ValueRange(GetPointY());
  const int shown = GetDiagData() ? GetDiagData()->GetShownGraphType() : kDiagResVsPred;
  switch (shown) {
    case kDiagResVsPred:
    case kDiagResVsRun:
    case kDiagResVsFactor:
      // Raw residuals are in the units of the response, so fixed bounds of -3 and 3 would mean
      // nothing for them.
      if (m_residualKind != 0) {
        range.Include(-3.0);
        range.Include(3.0);
      }
      break;
    case kDiagCooksDistance:
    case kDiagLeverage:
    case kDiagCooksDistanceRandom:
      range.Include(0.0);
      range.Include(1.0);
      break;
    // A ratio of 1 means that deleting the case leaves the precision of the estimates unchanged;
    // for the covariance trace below, that neutral value is 0.
    case kDiagCovarianceRatio:
      range.Include(1.0);
      break;
    case kDiagRunsVsDFFITS:
    case kDiagRunsVsDFBETAS:
      range.Include(-1.0);
      range.Include(1.0);
      break;
    case kDiagCovarianceTrace:
      range.Include(0.0);
      break;
    default:
      range.MakeUsable();
      break;
  }
  return range;
}

// Raw residuals have no limit and internally studentized ones use a fixed 3. Other kinds use a t
// quantile with the significance threshold divided by the number of points, because each point is
// a separate test: 0.05 with 20 points gives 0.0025.
double YFloatGraph::GetOutlierLimit(int residualKind) const {
  switch (residualKind) {
    case 0:
      return kMissingValue;
    case 1:
      return 3.0;
    default: {
      const double alpha = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
      const double n = static_cast<double>(GetPointY().size());
      const double df = GetDiagData() ? GetDiagData()->GetResidualDf() : kMissingValue;
      double t = kMissingValue;
      // One degree of freedom is taken off because an externally studentized residual uses an
      // error estimate made without its own run. With no points or no degrees of freedom the limit
      // falls back to 3.5.
      if (n > 0 && !IsMissing(df)) t = TwoSidedTQuantile(alpha / n, df - 1.0);
      return IsMissing(t) ? 3.5 : t;
    }
  }
}

// Makes sure the line is visible: for y = 3.6 on a scale of -2 to 2.5, the scale is first widened
// to -2 to 3.6.
std::shared_ptr<BisectLine> YFloatGraph::AddHorizontalLine(double y) {
  TScale& scale = *GetYScale();
  OoFloatRange range = scale.GetRange();
  if (range.Normalized().Locate(y) != 1) {
    range.Include(y);
    range = range.Normalized();
    scale.SetRange(range);
    // The axis record has to follow the scale, or settings read from it later would still hold the
    // narrower range.
    if (const std::shared_ptr<OoDiagGraphData>& data = GetDiagData()) {
      OoAxisSettings settings = data->GetYAxisSettings();
      settings.range = range;
      data->SetYAxisSettings(settings);
    }
  }
  const OoRect plot = GetPlotArea();
  // Computed after the widening, since the position of a value depends on the scale's range.
  const int position = scale.ValueToPosition(y, true);
  auto line = std::make_shared<BisectLine>(y, OoPoint{plot.left, position}, OoPoint{plot.right, position});
  AddGraphic(line, false);
  line->SetLineWidth(GetGraphPrefs().GetInt(OoGraphPrefs::kDefaultLineWidth) + 10);
  if (GetDiagData() && GetDiagData()->showValueLabels) {
    auto label = std::make_shared<OoLabel>(OoPoint{plot.left + 100, position - 20}, OoValue(y).ToString(), 0, 0.5,
                                           kAlignLeft, kValueLabelElement, kAlignBottom, 1);
    label->SetEditable(false);
    AddGraphic(label, false);
  }
  return line;
}

std::shared_ptr<BisectLine> YFloatGraph::AddLimitLine(double y, bool usePreference, int colorPreference) {
  std::shared_ptr<BisectLine> line = AddHorizontalLine(y);
  if (OoGraphHolder* holder = GetHolder()) line->AddListener(holder);
  line->SetColor(GetLimitColor());
  line->SetPrefColor(usePreference, colorPreference);
  return line;
}

// Passes reset as true, so a record the user has not changed takes the automatic range, while a
// changed one keeps its settings. Without graph data the scale stays as it is.
void YFloatGraph::ApplyYSettingsFor(const OoFloatRange& range, const OoFormat& format) {
  if (const std::shared_ptr<OoDiagGraphData>& data = GetDiagData())
    GetYScale()->ApplyAxisSettings(data->GetYAxisSettingsFor(range, format, kAxisResponseKind, true));
}

// YFloatGraph creates no x scale of its own, so this may be called only once a derived constructor
// has set one.
void YFloatGraph::ApplyXSettingsFor(const OoFloatRange& range, const OoFormat& format) {
  if (const std::shared_ptr<OoDiagGraphData>& data = GetDiagData())
    GetXScale()->ApplyAxisSettings(data->GetXAxisSettingsFor(range, format, kAxisResponseKind, true));
}

// ---------------------------------------------------------------- YFloatXFloatGraph

YFloatXFloatGraph::YFloatXFloatGraph(OoGraphHolder* holder, OoFloatArray x, OoFloatArray y, OoZRArray<int> runRows,
                                     int selectedPoint, std::shared_ptr<OoDiagGraphData> data)
    : YFloatGraph(holder, std::move(x), std::move(y), std::move(runRows), selectedPoint, std::move(data)) {
  auto scale = std::make_shared<TScale>(GetXAxisArea(), false, DiagFormat("0.000"));
  AddGraphic(scale, false);
  GetPointGroup()->SetXScale(scale);
  SetXScale(scale);

  SetValueScaleRange(*scale, GetPointX());
}

// ---------------------------------------------------------------- YFloatXIntGraph

YFloatXIntGraph::YFloatXIntGraph(OoGraphHolder* holder, OoFloatArray x, OoFloatArray y, OoZRArray<int> runRows,
                                 int selectedPoint, std::shared_ptr<OoDiagGraphData> data)
    : YFloatGraph(holder, std::move(x), std::move(y), std::move(runRows), selectedPoint, std::move(data)) {
  auto scale = std::make_shared<TIntegralScale>(GetXAxisArea(), false);
  AddGraphic(scale, false);
  GetPointGroup()->SetXScale(scale);
  SetXScale(scale);

  // When there is not one x value per run, the range comes from the run rows instead. Rows count
  // from 0 and the axis from 1, so rows 0 to 15 give 1 to 16.
  OoFloatRange range;
  if (GetPointX().size() == GetRunRows().size()) {
    range = ValueRange(GetPointX());
  } else {
    for (int row : GetRunRows()) range.Include(row + 1.0);
  }
  // Covers the case of no runs or no present x values, where the range would still be missing.
  if (IsMissing(range.low) || IsMissing(range.high)) range.MakeUsable();
  scale->SetRange(range);
  scale->ChooseTickCount();
}

// Whole numbers without decimals, to match the integral scale.
void YFloatXIntGraph::GetXFormat(OoFormat& format) const { format = DiagFormat("0"); }

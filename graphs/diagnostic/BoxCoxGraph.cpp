/*
 * Draws the Box-Cox curve with marker lines for the best lambda, the interval's ends and the
 * lambda in use, and lists the same figures in the legend. The constructor fixes both scales
 * first, because the line and curve helpers turn values into positions through them. A missing
 * figure leaves out its line, so the helpers may return null and their callers test for it.
 */
#include "graphs/diagnostic/BoxCoxGraph.h"

#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "graphs/diagnostic/BisectLine.h"
#include "graphs/xy/OoPointGroup.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <string>
#include <utility>

namespace {

constexpr int kBoxCoxMarkerHalfSize = 30;
// The relative tolerance under which the shift k counts as zero.
constexpr double kZeroShiftTolerance = 3e-12;

// Missing values are skipped. If nothing is present the range stays as constructed, which the
// constructor catches by testing its ends for missing.
OoFloatRange PresentRange(const OoFloatArray& values) {
  OoFloatRange range;
  for (double v : values)
    if (!IsMissing(v)) range.Include(v);
  return range;
}

std::string ValueText(double v) { return OoValue(v).ToString(); }

}  // namespace

BoxCoxGraph::BoxCoxGraph(OoGraphHolder* holder, OoZRArray<int> runRows, int selectedPoint, const OoBoxCox& result,
                         std::shared_ptr<OoDiagGraphData> data)
    : YFloatXFloatGraph(holder, result.lambdas, result.curve, std::move(runRows), selectedPoint, std::move(data)),
      m_result(&result) {
  OoWaitCursor wait;
  if (const std::shared_ptr<OoPointGroup>& points = GetPointGroup()) {
    points->SetMarkerHalfSize(kBoxCoxMarkerHalfSize);
    // The points of this graph are scanned lambdas, not runs; -1 is no valid index, so none of
    // them is current.
    points->SetCurrentPoint(-1);
  }

  OoFloatRange yRange = GetDefaultYRange();
  // Widening the range by the threshold keeps the confidence line on the plot even when the curve
  // does not reach that level.
  if (!IsMissing(result.threshold)) yRange.Include(result.threshold);
  OoFloatRange xRange = PresentRange(GetPointX()).Normalized();
  // With no lambda present the ends are missing, and the scale needs a real range before anything
  // can be placed on it.
  if (IsMissing(xRange.low) || IsMissing(xRange.high)) xRange.MakeUsable();
  GetXScale()->SetRange(xRange);
  GetYScale()->SetRange(yRange);
  ApplyXSettingsFor(xRange, DiagFormat("0"));
  ApplyYSettingsFor(yRange, OoFormat::General());

  // The result is null when the best lambda is missing or off the x scale, so name and colour are
  // set only on a line that exists.
  if (std::shared_ptr<BisectLine> best = AddLambdaLine(result.bestLambda)) {
    best->SetTypeName("Lambda Best");
    best->SetColor(BestLineColor());
  }
  const bool hasLow = !IsMissing(result.intervalLow);
  const bool hasHigh = !IsMissing(result.intervalHigh);
  // The level is drawn only with a complete interval; a single known end still gets its own drop
  // line below.
  if (hasLow && hasHigh && !IsMissing(result.threshold)) {
    std::shared_ptr<BisectLine> level = AddHorizontalLine(result.threshold);
    level->SetTypeName("95% Confidence");
    level->SetColor(StandardColor(3));
  }
  if (hasLow)
    if (std::shared_ptr<BisectLine> low = AddLambdaDropLine(result.intervalLow, result.lambdas, result.curve)) {
      low->SetTypeName("Lambda CI Low");
      low->SetColor(StandardColor(6));
    }
  if (hasHigh)
    if (std::shared_ptr<BisectLine> high = AddLambdaDropLine(result.intervalHigh, result.lambdas, result.curve)) {
      high->SetTypeName("Lambda CI High");
      high->SetColor(StandardColor(6));
    }
  // Graphics are added in a set order: the curve follows the best, level and interval lines, and
  // the line of the current lambda comes last.
  AddCurve(result.lambdas, result.curve);
  if (!IsMissing(result.currentLambda))
    if (std::shared_ptr<BisectLine> current = AddLambdaDropLine(result.currentLambda, result.lambdas, result.curve)) {
      current->SetTypeName("Lambda 1");
      current->SetColor(StandardColor(9));
    }
}

std::shared_ptr<BisectLine> BoxCoxGraph::AddLambdaLine(double lambda) {
  if (IsMissing(lambda) || GetXScale()->GetRange().Normalized().Locate(lambda) != 1) return nullptr;
  const OoRect plot = GetPlotArea();
  const int x = GetXScale()->ValueToPosition(lambda, true);
  auto line = std::make_shared<BisectLine>(lambda, OoPoint{x, plot.top}, OoPoint{x, plot.bottom});
  AddGraphic(line, false);
  // This width is also what a drop line gets when it falls back to this method; an ordinary drop
  // line leaves its width alone.
  line->SetLineWidth(GetGraphPrefs().GetInt(OoGraphPrefs::kDefaultLineWidth) + 10);
  return line;
}

std::shared_ptr<BisectLine> BoxCoxGraph::AddLambdaDropLine(double lambda, const OoFloatArray& lambdas,
                                                           const OoFloatArray& values) {
  if (IsMissing(lambda) || PresentRange(lambdas).Normalized().Locate(lambda) != 1) return nullptr;
  const std::size_t n = std::min(lambdas.size(), values.size());
  // Finds the first rising pair that encloses lambda. For lambdas -1, 0, 1 and lambda 0.5, the
  // search stops at i = 1; curve values 4 and 6 there interpolate to 5, where the line ends.
  // Writing i + 1 < n rather than i < n - 1 keeps the unsigned count from wrapping when the arrays
  // are empty.
  std::size_t i = 0;
  while (i + 1 < n && !(lambdas[i] <= lambda && lambdas[i + 1] >= lambda)) ++i;
  // Fewer than two entries, or missing values between the neighbours, can leave lambda without a
  // pair although it lies within the overall range.
  if (i + 1 >= n) return AddLambdaLine(lambda);
  const double value = InterpolateLinear(lambda, lambdas[i], lambdas[i + 1], values[i], values[i + 1]);
  const OoRect plot = GetPlotArea();
  const int x = GetXScale()->ValueToPosition(lambda, true);
  const int y = GetYScale()->ValueToPosition(value, true);
  auto line = std::make_shared<BisectLine>(lambda, OoPoint{x, plot.bottom}, OoPoint{x, y});
  AddGraphic(line, false);
  return line;
}

void BoxCoxGraph::AddCurve(const OoFloatArray& lambdas, const OoFloatArray& values) {
  const OoFloatRange yRange = GetYScale()->GetRange().Normalized();
  OoZRArray<OoPoint> positions;
  const std::size_t n = std::min(lambdas.size(), values.size());
  for (std::size_t i = 0; i < n; ++i) {
    // A skipped point leaves no gap: the remaining positions form a single polyline, so its
    // neighbours are joined directly.
    if (IsMissing(lambdas[i]) || IsMissing(values[i]) || yRange.Locate(values[i]) != 1) continue;
    positions.push_back(
        OoPoint{GetXScale()->ValueToPosition(lambdas[i], true), GetYScale()->ValueToPosition(values[i], true)});
  }
  AddGraphic(std::make_shared<TPolyLine>(positions, GetPlotArea(), std::string()), false);
}

void BoxCoxGraph::BuildLegend() {
  const OoColor black = StandardColor(1);
  const std::string title = GetDiagData() ? GetDiagData()->legendTitle : std::string();
  AddProgramNameLine();
  AddLegendLine(title, black, -1, 0);
  AddLegendLine("", black, -1, 0);
  AddLegendLine("Lambda", black, -1, 0);
  std::string current = "Current = ";
  // Without a current lambda the transform is recognised by its name in the formatted title, so
  // this text depends on how FormatName spells the logit transform.
  if (!IsMissing(m_result->currentLambda))
    current += ValueText(m_result->currentLambda);
  else if (title.find("Logit(") != std::string::npos)
    current += "N/A for Logit Transform";
  else
    current += "N/A for ArcSin(Sqrt) Transform";
  AddLegendLine(current, OoColor(0, 0, 255), -1, 0);
  AddLegendLine("Best = " + ValueText(m_result->bestLambda), OoColor(0, 192, 0), -1, 0);
  AddLegendLine("Low C.I. = " + ValueText(m_result->intervalLow), black, -1, 0);
  AddLegendLine("High C.I. = " + ValueText(m_result->intervalHigh), black, -1, 0);
  AddLegendLine("", black, -1, 0);
  AddLegendLine("Recommend transform:", black, -1, 0);
  AddLegendLine(m_result->recommendedName, black, -1, 0);
  AddLegendLine(" (Lambda = " + ValueText(m_result->recommendedLambda) + ")", black, -1, 0);
  // The k lines appear only when a shift was really applied to the response.
  if (!IsNearlyEqual(m_result->shift, 0.0, kZeroShiftTolerance)) {
    AddLegendLine("", black, -1, 0);
    AddLegendLine("k = " + ValueText(m_result->shift), black, -1, 0);
    for (const char* line : {"(used to make", "response values", "positive)"}) AddLegendLine(line, black, -1, 0);
  }
}

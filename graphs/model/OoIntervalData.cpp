/*
 * Computes the predictions and interval ends along the lines of an interaction graph and keeps
 * them by point and line. The constructor sets up the data's two end-point models and fills the
 * arrays with missing values. A line method then walks the points, predicts each and passes it to
 * ComputeIntervals, which stores the ends of the kinds now shown and widens the value ranges. Kind
 * 0 is the LSD bars, and kinds 1 to 3 are the confidence, prediction and tolerance bands. The
 * end-point models are shared between the kinds, so the kind has to be set before every
 * evaluation.
 */
#include "graphs/model/OoIntervalData.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoPoeModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <string>
#include <utility>

namespace {

constexpr char kProgressText[] = "Calculating Points for Interaction Graph";
// A residual sum of squares below this is a perfect fit.
constexpr double kPerfectFitSS = 3e-12;

// The selector is either one kind or a group; the band group leaves out kind 0, the LSD bars,
// which numeric lines compute only at their ends.
bool Matches(int kind, int which) {
  if (which == OoIntervalData::kAllKinds) return true;
  if (which == OoIntervalData::kBandKinds) return kind >= 1;
  return kind == which;
}

// Arrays are indexed by point first and line second. Negative counts give an empty array.
OoFloatArrayArray MissingArray(int points, int lines) {
  OoFloatArrayArray a;
  a.resize(static_cast<std::size_t>(points > 0 ? points : 0));
  for (OoFloatArray& row : a) row.assign(static_cast<std::size_t>(lines > 0 ? lines : 0), kMissingValue);
  return a;
}

// The line progress: shown in the shared display, never cancelled.
class LineProgress {
 public:
  explicit LineProgress(int count) : m_progress(0.0, static_cast<double>(count), false) {
    m_progress.SetText(kProgressText);
  }
  void Step() { static_cast<void>(m_progress.Step()); }

 private:
  OoTaskProgressUI m_progress;
};

}  // namespace

OoIntervalData::OoIntervalData(int pointsPerLine, int lineCount, int shownPoints, int shownLines,
                               std::shared_ptr<OoModelGraphData> data, const OoFn* responseModel,
                               const OoFloatArray& referencePoint)
    : m_lineCount(lineCount),
      m_pointsPerLine(pointsPerLine),
      m_shownLines(shownLines),
      m_shownPoints(shownPoints),
      m_referencePoint(referencePoint),
      m_responseModel(responseModel),
      m_data(std::move(data)) {
  if (m_responseModel) m_transform = m_responseModel->outputTransform;
  const OoMathPrefs& math = GetMathPrefs();
  const double alpha = math.GetDouble(OoMathPrefs::kSignificanceThreshold);
  const double proportion = math.GetDouble(OoMathPrefs::kToleranceLevel);
  if (m_data && m_data->GetResponseInfo()) {
    m_poeMark = m_data->GetResponseInfo()->GetPoeFlag() && UsePoeAdjustment();
    const int bound = ReadIntervalBoundPref();
    // The models belong to the data, so the alpha, proportion and side set here stay in them after
    // this object is gone.
    for (OoIntervalEndPointModel* model : {HighModel(), LowModel()}) {
      if (!model) continue;
      model->SetAlpha(alpha);
      model->SetToleranceProportion(proportion);
      model->SetSideFlag(bound == 3 ? 2 : 1);
    }
    // Bound 1 keeps only the lower ends and 2 only the upper ones; with 3 both stay on and the
    // models get side flag 2.
    if (bound == 1) m_upperOn = false;
    if (bound == 2) m_lowerOn = false;
  }
  if (m_data && m_data->GetAnalysis()) {
    const std::shared_ptr<AnovaResults> results = m_data->GetAnalysis()->GetAnovaResults();
    if (results) m_residual = results->residual;
  }
  // Everything starts as missing, so a point that is never computed, such as a hidden level, reads
  // as having no interval.
  for (int k = 0; k < kKindCount; ++k) {
    m_lower[static_cast<std::size_t>(k)] = MissingArray(m_pointsPerLine, m_lineCount);
    m_upper[static_cast<std::size_t>(k)] = MissingArray(m_pointsPerLine, m_lineCount);
  }
  m_predictions = MissingArray(m_pointsPerLine, m_lineCount);
}

// The model is fetched from the data at each call and stays owned by it. The answer is null when
// there is none or when it is of another type, so callers check it.
OoIntervalEndPointModel* OoIntervalData::LowModel() const {
  return m_data ? dynamic_cast<OoIntervalEndPointModel*>(m_data->GetIntervalLowModel().get()) : nullptr;
}

OoIntervalEndPointModel* OoIntervalData::HighModel() const {
  return m_data ? dynamic_cast<OoIntervalEndPointModel*>(m_data->GetIntervalHighModel().get()) : nullptr;
}

double OoIntervalData::Predict(const OoFloatArray& p) const {
  return m_responseModel ? m_responseModel->Evaluate(p) : kMissingValue;
}

bool OoIntervalData::IsIntervalShown(int kind) const {
  // Intervals belong to the prediction only and need at least one residual degree of freedom;
  // without analysis results the residual keeps its initial values.
  if (!m_data || m_data->GetResponseKind() != kShowPrediction || m_residual.df < 1) return false;
  const OoResponse* response = m_data->GetResponseInfo();
  if (m_residual.ss < kPerfectFitSS) {
    // A perfect fit has intervals only from the propagated error.
    const std::shared_ptr<OoPoeModel>& poe = m_data->GetPoeFunction();
    const OoIntervalEndPointModel* high = HighModel();
    if (!UsePoeAdjustment() || !poe || !poe->IsValid() || !high || !high->IsUsingPoe()) return false;
  }
  if (!response || !response->GetEvaluator() || response->GetEvaluator()->GetColumnCount() < 1) return false;
  // An equation response has no intervals.
  if (response->type == kResponseEquation) return false;
  // The bands have two switches, the data's common one and the preference of their own kind, and
  // both must be on.
  if (kind >= 1 && kind <= 3 && !m_data->GetIntervalDisplay(kIntervalBands)) return false;
  const OoGraphPrefs& prefs = GetGraphPrefs();
  switch (kind) {
    case 0:
      // The LSD answer can change during a computation, because ComputeIntervals withdraws the
      // availability when a standard error is missing.
      return m_data->GetIntervalDisplay(kIntervalLSDBars) && m_data->IsLsdAvailable() && !TooManyLsdBars();
    case 1:
      return prefs.GetInt(OoGraphPrefs::kDoLSDCIBands) > 0;
    case 2:
      return prefs.GetInt(OoGraphPrefs::kDoLSDPIBands) > 0;
    case 3:
      return prefs.GetInt(OoGraphPrefs::kDoLSDTIBands) > 0;
    default:
      return false;
  }
}

bool OoIntervalData::AnyBandShown() const { return IsIntervalShown(1) || IsIntervalShown(2) || IsIntervalShown(3); }

bool OoIntervalData::TooManyLsdBars() const {
  const OoGraphPrefs& prefs = GetGraphPrefs();
  // The product is formed in 64 bits, since two large int counts could overflow.
  const long long shown = static_cast<long long>(m_shownPoints) * m_shownLines;
  const int selected = m_data ? m_data->GetSelectedPoint() : -1;
  // When LSD bars are not averaged and a valid point is selected, the limit does not apply.
  if (!prefs.GetFlag(OoGraphPrefs::kUseAverageLSD) && selected >= 0 && selected < shown) return false;
  // The limit itself is still allowed: with a maximum of 12, 2 points on 6 lines are shown and 2
  // points on 7 lines are not.
  return prefs.GetInt(OoGraphPrefs::kMaxLSDPoints) < shown;
}

bool OoIntervalData::InRange(int point, int line) const {
  return point >= 0 && point < m_pointsPerLine && line >= 0 && line < m_lineCount;
}

OoFloatRange OoIntervalData::GetInterval(int kind, int point, int line) const {
  if (kind < 0 || kind >= kKindCount || !InRange(point, line)) return OoFloatRange(kMissingValue, kMissingValue);
  const auto k = static_cast<std::size_t>(kind);
  const auto i = static_cast<std::size_t>(point);
  const auto j = static_cast<std::size_t>(line);
  return OoFloatRange(m_lower[k][i][j], m_upper[k][i][j]);
}

double OoIntervalData::GetPrediction(int point, int line) const {
  if (!InRange(point, line)) return kMissingValue;
  return m_predictions[static_cast<std::size_t>(point)][static_cast<std::size_t>(line)];
}

void OoIntervalData::ComputeIntervals(int point, int line, double y, const OoFloatArray& p, int which) {
  if (!InRange(point, line)) return;
  const auto i = static_cast<std::size_t>(point);
  const auto j = static_cast<std::size_t>(line);
  for (int kind = 0; kind < kKindCount; ++kind) {
    // A kind that is not selected or not shown keeps what the arrays held before.
    if (!Matches(kind, which) || !IsIntervalShown(kind)) continue;
    const auto k = static_cast<std::size_t>(kind);
    double& lower = m_lower[k][i][j];
    double& upper = m_upper[k][i][j];
    // Without a prediction both ends are cleared, but this does not count as a missing end and
    // leaves the kind's range alone.
    if (IsMissing(y)) {
      lower = kMissingValue;
      upper = kMissingValue;
      continue;
    }
    OoIntervalEndPointModel* high = HighModel();
    OoIntervalEndPointModel* low = LowModel();
    if (kind >= 1) {
      // An end that is switched off is not written, so it keeps the missing value from the
      // constructor.
      if (m_upperOn && high) {
        high->SetIntervalKind(kind);
        upper = high->Evaluate(p);
        if (IsMissing(upper)) m_endMissing = true;
      }
      if (m_lowerOn && low) {
        low->SetIntervalKind(kind);
        lower = low->Evaluate(p);
        if (IsMissing(lower)) m_endMissing = true;
      }
    } else {
      // The data and the response are not null here, because IsIntervalShown has already refused
      // kind 0 without them.
      const OoResponse* response = m_data->GetResponseInfo();
      const std::shared_ptr<OoCompModelStdError>& stdError = response->GetStdErrorModel();
      // This turns the LSD bars off for the points that follow, as IsIntervalShown is asked again
      // for each; the present point is still finished.
      if (!stdError || IsMissing(stdError->Evaluate(p))) m_data->SetLsdAvailable(false);
      const OoFactorSettings& settings = m_data->GetFactorSettings();
      const OoDesign* design = m_data->GetDesign();
      // Both ends are reset first, so a missing model or design leaves missing values rather than
      // old ones. The switches for one-sided bounds are not consulted for the bars.
      upper = kMissingValue;
      lower = kMissingValue;
      if (high && design) {
        high->SetIntervalKind(0);
        upper = high->EvaluateBackTransformed(p, m_referencePoint, settings, *design);
      }
      if (low && design) {
        low->SetIntervalKind(0);
        lower = low->EvaluateBackTransformed(p, m_referencePoint, settings, *design);
      }
      if (IsMissing(upper) || IsMissing(lower)) m_endMissing = true;
    }
    m_kindRanges[k].Include(lower);
    m_kindRanges[k].Include(upper);
  }
  // The prediction is stored even when no interval is shown, and a second call for the same point
  // replaces it.
  m_predictions[i][j] = y;
  m_predictionRange.Include(y);
}

// The point is a copy, so the caller's stays unchanged. The answer is true when at least one place
// on the line breaks the constraints.
bool OoIntervalData::ComputeNumericLine(int line, int factor, const OoFloatRange& range, int count, OoFloatArray point,
                                        const OoFactorSettings& settings) {
  LineProgress progress(count);
  progress.Step();
  const auto f = static_cast<std::size_t>(factor);
  if (factor < 0 || f >= point.size()) return false;
  bool outside = false;
  // The prediction at x, missing outside the constraints.
  const auto predictAt = [&](double x, bool countMissing) {
    // The lambda writes x into the shared point, so it must run before ComputeIntervals, which
    // evaluates the intervals at that same point.
    point[f] = x;
    if (!settings.SatisfiesConstraints(point)) {
      outside = true;
      return kMissingValue;
    }
    const double y = Predict(point);
    if (countMissing && IsMissing(y)) m_predictionMissing = true;
    return y;
  };
  // The range is divided so that both ends are included: -1 to 1 with 5 points gives steps of 0.5.
  // A single point gets step 0, which avoids a division by 0.
  const double step = count > 1 ? (range.high - range.low) / (count - 1) : 0.0;
  double x = range.low;
  for (int i = 0; i < count; ++i) {
    const double y = predictAt(x, true);
    ComputeIntervals(i, line, y, point, kBandKinds);
    progress.Step();
    x += step;
  }
  if (count > 0 && IsIntervalShown(0)) {
    // The LSD bars stand at the two ends of the line only; each end has its
    // own prediction.
    const double yLow = predictAt(range.low, false);
    ComputeIntervals(0, line, yLow, point, 0);
    // The exact high end is used here, not the x built up by repeated addition, which can be off
    // by rounding. The missing predictions were counted in the first pass, hence the false.
    const double yHigh = predictAt(range.high, false);
    ComputeIntervals(count - 1, line, yHigh, point, 0);
  }
  return outside;
}

void OoIntervalData::ComputeMixLine(int a, int b, const OoFloatRange& rangeA, const OoFloatRange& rangeB, int count,
                                    OoFloatArray point) {
  LineProgress progress(count);
  progress.Step();
  const auto ia = static_cast<std::size_t>(a);
  const auto ib = static_cast<std::size_t>(b);
  if (a < 0 || b < 0 || ia >= point.size() || ib >= point.size()) return;
  // One step, taken from the first range, serves both components, so their sum stays constant.
  // With A from 0.2 to 0.6, B from 0.7 to 0.3 and 5 points, the step is 0.1 and the sum stays 0.9.
  // B ends at its low only if both ranges are equally wide.
  const double step = count > 1 ? (rangeA.high - rangeA.low) / (count - 1) : 0.0;
  double xa = rangeA.low;
  double xb = rangeB.high;
  for (int i = 0; i < count; ++i) {
    point[ia] = xa;
    point[ib] = xb;
    ComputeIntervals(i, 0, Predict(point), point, kBandKinds);
    progress.Step();
    xa += step;
    xb -= step;
  }
  if (count > 0 && IsIntervalShown(0)) {
    // The bars pair the low end of one component with the high end of the other, as the walk above
    // does.
    point[ia] = rangeA.low;
    point[ib] = rangeB.high;
    ComputeIntervals(0, 0, Predict(point), point, 0);
    point[ia] = rangeA.high;
    point[ib] = rangeB.low;
    ComputeIntervals(count - 1, 0, Predict(point), point, 0);
  }
}

void OoIntervalData::ComputeCategoricLine(int line, int factor, int levelCount, OoFloatArray point) {
  LineProgress progress(levelCount);
  const auto f = static_cast<std::size_t>(factor);
  if (!m_data || factor < 0 || f >= point.size()) return;
  const OoFactorSettings& settings = m_data->GetFactorSettings();
  const bool categoric = f < settings.kinds.size() && settings.kinds[f] == kFactorCategoric;
  const auto& masks = m_data->GetLevelShownMasks();
  for (int i = 0; i < levelCount; ++i) {
    progress.Step();
    // A level without an entry in the masks counts as hidden.
    const bool shown =
        f < masks.size() && static_cast<std::size_t>(i) < masks[f].size() && masks[f][static_cast<std::size_t>(i)];
    if (!shown) continue;
    // A categoric factor takes the level number as its coordinate. Another factor has just two
    // levels, 0 at -1 and 1 at +1, and further levels get a missing coordinate.
    if (categoric)
      point[f] = i;
    else
      point[f] = i == 0 ? -1.0 : (i == 1 ? 1.0 : kMissingValue);
    // Each shown level gets the LSD bars as well as the bands, unlike a numeric line, whose bars
    // stand at its ends.
    ComputeIntervals(i, line, Predict(point), point, kAllKinds);
  }
}

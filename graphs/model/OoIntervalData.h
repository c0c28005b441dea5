#pragma once
// OoIntervalData: the predicted response at every point of every line of a
// response line graph and the two ends of each interval kind there: 0 least
// significant difference (LSD), 1 confidence (CI), 2 prediction (PI) and
// 3 tolerance (TI). It decides which kinds the graph shows, computes them
// along numeric, categoric and two-component mixture lines, and keeps the
// ranges the graph needs for its y axis and warnings.
//
// Without a reference point each LSD bar is the LSD of its own point (the
// average LSD); with one, each bar is the interval of the difference between
// its point and the reference point (pairwise mode).
//
// Arrays are indexed [point][line]; every value starts missing and a read
// past the sizes gives missing. Made once by the graph and filled by its
// content build; the ranges only grow.
#include "factors/response/OoTransform.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "numerics/OoSumSquares.h"

#include <array>
#include <cstddef>
#include <memory>

class OoFactorSettings;
class OoFn;
class OoIntervalEndPointModel;
class OoModelGraphData;

class OoIntervalData {
 public:
  static constexpr int kKindCount = 4;
  // The "which" argument of ComputeIntervals: every kind, or kinds 1 to 3.
  static constexpr int kAllKinds = 4;
  static constexpr int kBandKinds = 5;

  // Stores the counts, a copy of the reference point (empty: average LSD)
  // and the response model with a copy of its transformation. The end models
  // of the graph data get the significance threshold, the tolerance
  // proportion and the side flag (2 two-sided, else 1); a lower-only bound
  // turns the upper ends off, an upper-only one the lower ends. The residual
  // comes from the analysis' ANOVA results when there are any.
  OoIntervalData(int pointsPerLine, int lineCount, int shownPoints, int shownLines,
                 std::shared_ptr<OoModelGraphData> data, const OoFn* responseModel, const OoFloatArray& referencePoint);

  bool IsIntervalShown(int kind) const;
  // Kind 1, 2 or 3 is shown.
  bool AnyBandShown() const;
  // More average LSD bars than MaxLSDPoints allows; never in pairwise mode.
  bool TooManyLsdBars() const;

  // (lower, upper) of the kind at the point; both missing out of range.
  OoFloatRange GetInterval(int kind, int point, int line) const;
  double GetPrediction(int point, int line) const;

  // The points of line j with factor f running from range.low to range.high;
  // points outside the constraints get missing predictions. True when some
  // point lay outside. The work point is the caller's copy.
  bool ComputeNumericLine(int line, int factor, const OoFloatRange& range, int count, OoFloatArray point,
                          const OoFactorSettings& settings);
  // Component a rises over its range while b falls over its own; one line,
  // no constraint test.
  void ComputeMixLine(int a, int b, const OoFloatRange& rangeA, const OoFloatRange& rangeB, int count,
                      OoFloatArray point);
  // Every shown level of factor f; a numeric factor has coded low at level 0,
  // coded high at level 1 and missing at others.
  void ComputeCategoricLine(int line, int factor, int levelCount, OoFloatArray point);
  // The shown kinds matching which (a kind 0-3, kAllKinds or kBandKinds) at
  // (point, line) for prediction y at p; then the prediction is stored.
  void ComputeIntervals(int point, int line, double y, const OoFloatArray& p, int which);

  int GetPointsPerLine() const { return m_pointsPerLine; }
  int GetLineCount() const { return m_lineCount; }
  int GetShownPoints() const { return m_shownPoints; }
  int GetShownLines() const { return m_shownLines; }
  const OoFloatArray& GetReferencePoint() const { return m_referencePoint; }
  const OoSumSquares& GetResidual() const { return m_residual; }
  const OoTransform& GetTransform() const { return m_transform; }
  bool HasPoeMark() const { return m_poeMark; }
  bool IsUpperEndOn() const { return m_upperOn; }
  bool IsLowerEndOn() const { return m_lowerOn; }
  const OoFloatRange& GetKindRange(int kind) const { return m_kindRanges.at(static_cast<std::size_t>(kind)); }
  const OoFloatRange& GetPredictionRange() const { return m_predictionRange; }
  bool IsAnEndMissing() const { return m_endMissing; }
  bool IsAPredictionMissing() const { return m_predictionMissing; }
  const std::shared_ptr<OoModelGraphData>& GetGraphData() const { return m_data; }

 private:
  bool InRange(int point, int line) const;
  OoIntervalEndPointModel* LowModel() const;
  OoIntervalEndPointModel* HighModel() const;
  // The response model at p, or missing without one.
  double Predict(const OoFloatArray& p) const;

  int m_lineCount;
  int m_pointsPerLine;
  int m_shownLines;
  int m_shownPoints;
  OoFloatArray m_referencePoint;
  OoSumSquares m_residual;
  bool m_poeMark = false;
  bool m_upperOn = true;
  bool m_lowerOn = true;
  const OoFn* m_responseModel;
  OoTransform m_transform;
  std::shared_ptr<OoModelGraphData> m_data;
  std::array<OoFloatArrayArray, kKindCount> m_lower;
  std::array<OoFloatArrayArray, kKindCount> m_upper;
  std::array<OoFloatRange, kKindCount> m_kindRanges;
  OoFloatArrayArray m_predictions;
  OoFloatRange m_predictionRange;
  bool m_endMissing = false;
  bool m_predictionMissing = false;
};

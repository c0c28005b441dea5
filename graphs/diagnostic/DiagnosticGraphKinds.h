#pragma once
// The diagnostic graphs but the Box-Cox plot: what each plots, how it sets up
// its axes and which reference and limit lines it draws. The diagnostic graph
// factory computes their arrays from the case diagnostics of the fit and
// passes them by value.
//
//   NormalResidualsGraph  residuals against normal % probability, with the
//                         movable guide line fitted through the points
//   PredVsActualGraph     predicted against actual over one shared range,
//                         with the diagonal y = x clipped to the plot
//   ResVsPredGraph, ResVsRunGraph, ResVsGroupsGraph, ResVsFactorGraph
//                         residuals with their outlier limits and zero line;
//                         against run the points are joined in run order
//   CooksDistanceGraph, LeverageGraph, RunsVsDFFITSGraph, RunsVsDFBETASGraph,
//   CovarianceGraph       influence measures against run number with their
//                         limit and reference lines
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoRef.h"
#include "graphs/diagnostic/OoDiagnosticGraph.h"

#include <memory>

class OoFactorInfo;
class TRotatingLine;

class NormalResidualsGraph : public OoDiagnosticGraph {
 public:
  // Residuals on x, their normal probabilities (percent) on y. The outlier
  // values (externally studentized residuals) keep the points beyond ±3 out
  // of the guide-line fit. Equal ends (no stored line) are refitted and
  // written back to both ends and to the data's fitted ends; the line is
  // drawn with the data's guide-line switch on.
  NormalResidualsGraph(OoGraphHolder* holder, OoFloatArray residuals, OoFloatArray probabilities, OoFloatArray outliers,
                       OoZRArray<int> runRows, int selectedPoint, const OoFormat& xFormat, OoPoint& end1, OoPoint& end2,
                       std::shared_ptr<OoDiagGraphData> data, bool studentizedFailure);
  ~NormalResidualsGraph() override;

  bool GetGuideLineEnds(OoPoint& first, OoPoint& second) const override;
  bool HasEditableXAxis() const override { return true; }
  bool HasEditableYAxis() const override { return false; }
  bool IsResidualGraph() const override { return true; }
  void GetXFormat(OoFormat& format) const override { format = ScaleFormatPlusDigit(GetXScale().get()); }
  void GetYFormat(OoFormat& format) const override { format = ScaleFormatPlusDigit(GetYScale().get()); }

  const std::shared_ptr<TRotatingLine>& GetGuideLine() const { return m_guideLine; }

  // The probability ticks: 1 to 99, with 0.1 in front below 0.1 and 99.9
  // at the end above 99.9.
  static OoFloatArray ProbabilityTicks(double lowest, double highest);

 private:
  std::shared_ptr<TRotatingLine> m_guideLine;
};

class PredVsActualGraph : public YFloatXFloatGraph {
 public:
  PredVsActualGraph(OoGraphHolder* holder, OoFloatArray actual, OoFloatArray predicted, OoZRArray<int> runRows,
                    int selectedPoint, const OoRef<OoFilter>& predictionFilter, std::shared_ptr<OoDiagGraphData> data,
                    bool curvatureNote);
  ~PredVsActualGraph() override;

  bool HasEditableXAxis() const override { return true; }
  // Over the diagonal the scales' values at the pointer, over the points
  // those of the next point there: the flag rows "Prediction" and "Actual"
  // broadcast as point information (1014). (DiagnosticGraphInteraction.cpp)
  void GetPointInfo(const OoPoint& point) override;
  const OoRef<OoFilter>& GetPredictionFilter() const { return m_predictionFilter; }
  // The diagonal; null when the scales put the shared range's ends at one x.
  const std::shared_ptr<TLine>& GetDiagonal() const { return m_diagonal; }

 private:
  OoRef<OoFilter> m_predictionFilter;
  std::shared_ptr<TLine> m_diagonal;
};

// The residual graphs' common steps after the x axis: the y axis over the
// default range widened to the outlier limit, the limit lines at ±limit, the
// zero line, and "0.00E+00" for raw residuals of tiny or huge magnitude.
class ResVsPredGraph : public YFloatXFloatGraph {
 public:
  ResVsPredGraph(OoGraphHolder* holder, OoFloatArray predicted, OoFloatArray residuals, OoZRArray<int> runRows,
                 int residualKind, int selectedPoint, const OoFormat& yFormat, const OoFormat& xFormat,
                 std::shared_ptr<OoDiagGraphData> data, bool studentizedFailure);

  bool HasEditableXAxis() const override { return true; }
  bool IsResidualGraph() const override { return true; }
};

class ResVsRunGraph : public YFloatXIntGraph {
 public:
  ResVsRunGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray residuals, OoZRArray<int> runRows,
                int residualKind, int selectedPoint, const OoFormat& yFormat, std::shared_ptr<OoDiagGraphData> data,
                bool studentizedFailure);

  bool IsResidualGraph() const override { return true; }
  // The black segments joining the points in run order.
  const std::vector<std::shared_ptr<TLine>>& GetRunSegments() const { return m_segments; }

 private:
  std::vector<std::shared_ptr<TLine>> m_segments;
};

class ResVsGroupsGraph : public YFloatXIntGraph {
 public:
  ResVsGroupsGraph(OoGraphHolder* holder, OoFloatArray groups, OoFloatArray residuals, OoZRArray<int> runRows,
                   int residualKind, int selectedPoint, const OoFormat& yFormat, std::shared_ptr<OoDiagGraphData> data,
                   bool studentizedFailure);

  bool IsResidualGraph() const override { return true; }
};

class ResVsFactorGraph : public YFloatXFloatGraph {
 public:
  // axisEntry: the factor's entry among the data's per-column x axis
  // records (the block column first when the design has several blocks).
  ResVsFactorGraph(OoGraphHolder* holder, const OoFactorInfo& factor, OoFloatArray values, OoFloatArray residuals,
                   OoZRArray<int> runRows, int residualKind, int selectedPoint, const OoFormat& yFormat,
                   std::shared_ptr<OoDiagGraphData> data, int axisEntry, bool studentizedFailure);

  bool HasEditableXAxis() const override { return true; }
  bool IsResidualGraph() const override { return true; }
  // The y copy; for a numeric factor the data's own x entry of the factor,
  // edited in place. (DiagnosticGraphInteraction.cpp)
  void ResetView() override;
  int GetFactorType() const { return m_factorType; }
  int GetAxisEntry() const { return m_axisEntry; }

 private:
  int m_factorType = 0;
  int m_axisEntry = 0;
};

class CooksDistanceGraph : public YFloatXIntGraph {
 public:
  // A missing limit (no residual degrees of freedom) draws no limit line.
  CooksDistanceGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray distances, double limit,
                     OoZRArray<int> runRows, int selectedPoint, std::shared_ptr<OoDiagGraphData> data);
};

class LeverageGraph : public YFloatXIntGraph {
 public:
  // The mean line, and the limit line at LeverageLimit times the mean when
  // that is not above 1.
  LeverageGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray leverages, OoZRArray<int> runRows,
                int selectedPoint, std::shared_ptr<OoDiagGraphData> data);
};

// DFFITS and DFBETAS: the limit lines at ±limit (ShowDFFITSLimits) and at
// ±2 (ShowDFFITSPlusMinus2Limits), bound to DFFITSLimitColor.
class RunsVsDFFITSGraph : public YFloatXIntGraph {
 public:
  RunsVsDFFITSGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray values, double limit, OoZRArray<int> runRows,
                    int selectedPoint, std::shared_ptr<OoDiagGraphData> data);
};

class RunsVsDFBETASGraph : public YFloatXIntGraph {
 public:
  RunsVsDFBETASGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray values, double limit,
                     OoZRArray<int> runRows, int selectedPoint, std::shared_ptr<OoDiagGraphData> data);
};

// Covariance ratio and trace: a limit line at the lower limit (raised to 0
// when below it), a plain line at the upper limit, the zero line when both
// are missing.
class CovarianceGraph : public YFloatXIntGraph {
 public:
  CovarianceGraph(OoGraphHolder* holder, OoFloatArray runs, OoFloatArray values, double lowerLimit, double upperLimit,
                  OoZRArray<int> runRows, int selectedPoint, std::shared_ptr<OoDiagGraphData> data);
};

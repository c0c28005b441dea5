#pragma once
// BoxCoxGraph: the Box-Cox plot of a response: the fit criterion (ln of the
// residual sum of squares, or the REML deviance) against the power lambda,
// with the best lambda, the confidence level and the interval's ends, the
// lambda of the transform in use, and in the legend the recommended power
// transform. The scan belongs to the case diagnostics (OoBoxCox), which
// outlive the graph.
#include "analysis/response/OoBoxCox.h"
#include "graphs/diagnostic/OoDiagnosticGraph.h"

#include <memory>

class BisectLine;

class BoxCoxGraph : public YFloatXFloatGraph {
 public:
  // The lines' colours.
  static OoColor BestLineColor() { return OoColor(0, 160, 0); }

  BoxCoxGraph(OoGraphHolder* holder, OoZRArray<int> runRows, int selectedPoint, const OoBoxCox& result,
              std::shared_ptr<OoDiagGraphData> data);

  // The program-name line, the title, the lambdas and the recommendation.
  void BuildLegend() override;
  // A full-height line at lambda; none when lambda lies outside the x scale.
  std::shared_ptr<BisectLine> AddLambdaLine(double lambda);
  // A line from the bottom of the plot up to the curve at lambda; none when
  // lambda lies outside the lambdas, a full line when no neighbouring pair
  // brackets it.
  std::shared_ptr<BisectLine> AddLambdaDropLine(double lambda, const OoFloatArray& lambdas, const OoFloatArray& values);
  // The curve through the points whose criterion lies inside the y range.
  void AddCurve(const OoFloatArray& lambdas, const OoFloatArray& values);

  const OoBoxCox& GetResult() const { return *m_result; }

 private:
  const OoBoxCox* m_result = nullptr;
};

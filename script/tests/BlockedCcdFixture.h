#pragma once
// A blocked two-factor central composite design fitted by its quadratic
// model, for the tests that read what the export commands write: A is Time
// (80 to 90 min), B Temperature (170 to 180 degC), the response Yield (%);
// block 1 holds the four factorial points and three centre points, block 2
// the four axial points (alpha = sqrt(2)) and three centre points.
//
// The reference fit, in coded units with the block effect averaged out (R):
//   A <- c(-1,1,-1,1,0,0,0, -a,a,0,0,0,0,0); B <- c(-1,-1,1,1,0,0,0, 0,0,-a,a,0,0,0)
//   blk <- factor(rep(1:2, each = 7)); contrasts(blk) <- contr.sum(2)
//   f <- lm(y ~ blk + A + B + A:B + I(A^2) + I(B^2))
#include "model/functions/OoUserModel.h"
#include "script/ScriptAnalysisCommands.h"
#include "script/tests/ScriptDocumentFixture.h"

#include <cmath>
#include <vector>

namespace script_test {

// Yield in run order.
inline const std::vector<double> kBlockedCcdY = {76.5, 78.0, 77.0, 79.5, 79.9, 80.3, 80.0,
                                                 75.6, 78.4, 77.0, 78.5, 79.7, 79.8, 80.2};

// coef(f): intercept, A, B, AB, A^2, B^2 (coded units, block averaged out).
inline constexpr double kCcdCoefficients[] = {79.983333333333334, 0.994974746830581,  0.515165042944951,
                                              0.250000000000008,  -1.397916666666665, -1.022916666666664};

// The fitted equation at the coded point (a, b).
inline double BlockedCcdFit(double a, double b) {
  const double* c = kCcdCoefficients;
  return c[0] + c[1] * a + c[2] * b + c[3] * a * b + c[4] * a * a + c[5] * b * b;
}

// The half-width of the 95 % confidence interval of the fit at (a, b), block
// averaged out: qt(0.975, 7) sqrt(x0' vcov(f) x0) with x0 = (1, A, B, AB, A^2,
// B^2) and the block's entry 0. The block column is orthogonal to the model's
// (its covariances with them are below 1e-18), so vcov(f) of the model terms:
//   var: intercept 6.33121193320383e-03, A and B 4.74840894990287e-03,
//   AB 9.49681789980574e-03, A^2 and B^2 5.14410969572811e-03;
//   cov(intercept, A^2) = cov(intercept, B^2) = -3.16560596660191e-03,
//   cov(A^2, B^2) = 3.95700745825239e-04; all others below 1e-17.
// Check: at (-1, 0) R's interval is 77.3552536928257 ... 77.8256301468464.
inline double BlockedCcdHalfWidth(double a, double b) {
  const double a2 = a * a, b2 = b * b;
  const double variance = 6.33121193320383e-03 + 4.74840894990287e-03 * (a2 + b2) + 9.49681789980574e-03 * a2 * b2 +
                          5.14410969572811e-03 * (a2 * a2 + b2 * b2) + 2.0 * -3.16560596660191e-03 * (a2 + b2) +
                          2.0 * 3.95700745825239e-04 * a2 * b2;
  return 2.36462425159278 * std::sqrt(variance);  // qt(0.975, 7)
}

// The study built into the design: factors, runs (stored coded), blocks,
// the response with its values and the polynomial analysis traits.
inline void BuildBlockedCcd(OoDesign& design) {
  const double alpha = std::sqrt(2.0);
  const std::vector<std::pair<double, double>> coded = {{-1, -1},   {1, -1}, {-1, 1},     {1, 1},     {0, 0},
                                                        {0, 0},     {0, 0},  {-alpha, 0}, {alpha, 0}, {0, -alpha},
                                                        {0, alpha}, {0, 0},  {0, 0},      {0, 0}};
  std::vector<std::vector<double>> rows;
  for (const auto& [a, b] : coded) rows.push_back({a, b});
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Type(kDesignCentralComposite)
      .Numeric(1, 80.0, 90.0)
      .Numeric(1, 170.0, 180.0)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, kBlockedCcdY)
      .Blocks(2)
      .Build();
  for (int run = 0; run < 14; ++run) design.SetRunBlock(run, run < 7 ? 0 : 1);
  design.GetFactor(0)->name = "Time";
  design.GetFactor(0)->units = "min";
  design.GetFactor(1)->name = "Temperature";
  design.GetFactor(1)->units = "degC";
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoResponse& response = *design.GetResponse(0);
  response.name = "Yield";
  response.units = "%";
  response.SetAnalysisTraits(*design.GetAnalysisTraits());
}

class BlockedCcdTest : public ScriptDocumentTest {
 protected:
  BlockedCcdTest() {
    OoDesign& design = Design();
    BuildBlockedCcd(design);
    design.PrepareAllAnalyses();
    GetDocument().RebuildAnalyses(false, false);
    EXPECT_TRUE(SetResponseModel(1, Args("<model>A+B+AB+A^2+B^2</model>")));
    EXPECT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
    EXPECT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
    boxes.Clear();
  }
  std::string FileArgs(const std::string& name, const std::string& more = "") {
    return Args("<fileName>" + PathOf(name) + "</fileName>" + more);
  }
};

}  // namespace script_test

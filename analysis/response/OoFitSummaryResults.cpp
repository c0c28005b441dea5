/*
 * Derives each candidate model's residual and R-squared figures from sums of squares, then
 * suggests the rows with the highest weighted R-squared. Rows subtract blockSS from
 * correctedTotal, so both must be set before AddRow or SetDesignModelRow, and pureError before the
 * suggestion. ComputePartTests looks only at the row added last, so it has to run after each
 * AddRow and before SuggestCombined, which multiplies the stored tests into its weights.
 */
#include "analysis/response/OoFitSummaryResults.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>

namespace {

constexpr double kSignificance = 0.05;
constexpr double kLackOfFitFloor = 0.0001;
constexpr double kLackOfFitCut = 0.1;
constexpr double kZeroTolerance = 3e-12;
constexpr double kNearlyZeroFloor = 7.416913333333334e-297;

// p-value of (a.ss / a.df) against (b.ss / b.df); missing when undefined.
double PValueOf(const OoSumSquares& a, const OoSumSquares& b) {
  if (a.df == 0 || b.df == 0) return kMissingValue;
  return MakeFTest(a.ss / a.df, b.ss / b.df, a.df, b.df).p;
}

// 1 for a significant step, else 0.05 / p.
double SignificanceWeight(double p) { return p > kSignificance ? kSignificance / p : 1.0; }

// The first score strictly above the best so far takes over.
void TakeIfBetter(double score, int row, double& bestScore, int& bestRow) {
  if (!IsMissing(score) && score > bestScore) {
    bestScore = score;
    bestRow = row;
  }
}

// A missing value passes through unscaled, so that IsMissing still recognises it.
double Weighted(double weight, double value) { return IsMissing(value) ? kMissingValue : weight * value; }

}  // namespace

// The sum of residual and model is the corrected total less blocks. With a corrected total of 100,
// blocks of 10 and a model of 60 the residual is 30 and R-squared 1 - 30/90 = 0.667; a PRESS of 45
// gives a predicted R-squared of 0.5, one above 90 a negative value. press must already be in the
// row.
void OoFitSummaryResults::FillStatistics(OoFitSummaryRow& row, const OoSumSquares& model) const {
  OoSumSquares residual = correctedTotal;
  residual.Subtract(model);
  residual.Subtract(blockSS);
  row.residual = residual;
  row.rSquared = kMissingValue;
  row.adjustedRSquared = kMissingValue;
  row.predictedRSquared = kMissingValue;
  if (IsMissing(residual.RootMeanSquare())) return;
  const double sum = residual.ss + model.ss;
  if (sum != 0.0) row.rSquared = 1.0 - residual.ss / sum;
  row.adjustedRSquared = residual.AdjustedRSquared(model);
  if (!IsMissing(row.press) && !IsNearlyEqual(sum, 0.0, kZeroTolerance, true, kNearlyZeroFloor))
    row.predictedRSquared = 1.0 - row.press / sum;
}

OoFitSummaryRow* OoFitSummaryResults::AddRow(const OoSumSquares& sequential, const OoSumSquares& cumulative,
                                             double press, const std::string& name,
                                             const std::array<std::int32_t, 3>& codes) {
  if (rowCount >= kMaxRows) return nullptr;
  OoFitSummaryRow& row = rows[static_cast<std::size_t>(rowCount)];
  row.press = press;
  row.sequential = sequential;
  row.orderCodes = codes;
  row.name = name;
  OoSumSquares model = sequential;
  model.Add(cumulative);
  FillStatistics(row, model);
  ++rowCount;
  return &row;
}

OoFitSummaryRow& OoFitSummaryResults::SetDesignModelRow(const OoSumSquares& modelSS, double press,
                                                        const std::string& name,
                                                        const std::array<std::int32_t, 3>& codes) {
  OoFitSummaryRow& row = designModelRow;
  row.press = press;
  row.sequential = modelSS;
  row.orderCodes = codes;
  row.name = name;
  FillStatistics(row, modelSS);
  return row;
}

void OoFitSummaryResults::ComputePartTests(const OoSumSquares& residual) {
  if (rowCount <= 0) return;
  const int c = rowCount - 1;
  const OoFitSummaryRow& row = rows[static_cast<std::size_t>(c)];
  std::vector<OoFTest>& tests = partTests[static_cast<std::size_t>(c)];
  tests.assign(partStrides.size(), OoFTest());
  if (row.sequential.df == 0 || residual.df == 0) return;
  const int parts = std::min<int>(static_cast<int>(partStrides.size()), static_cast<int>(row.orderCodes.size()));
  for (int k = 0; k < parts; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    if (slot < row.partNames.size() && row.partNames[slot] == "Mean") continue;
    const int stride = partStrides[slot];
    // With strides 3 and 1, row 4 is compared with row 1 for the first part and with row 3 for the
    // second.
    int d = c - stride;
    if (d < 0) continue;
    // A Linear+Squared step is left out: Quadratic is tested against Linear.
    if (rows[static_cast<std::size_t>(d)].orderCodes[slot] == -1 && row.orderCodes[slot] == 2) d -= stride;
    if (d < 0) continue;
    // The sequential sums are differenced as whole-model sums: 80 on 6 df against 50 on 3 df, with
    // a residual of 20 on 10 df, gives F = (30 / 3) / 2 = 5.
    const OoSumSquares& below = rows[static_cast<std::size_t>(d)].sequential;
    const int deltaDf = row.sequential.df - below.df;
    if (deltaDf <= 0) continue;
    tests[slot] = MakeFTest((row.sequential.ss - below.ss) / deltaDf, residual.ss / residual.df, deltaDf, residual.df);
  }
}

double OoFitSummaryResults::LackOfFitWeight(const OoSumSquares& lackOfFit) const {
  const double p = PValueOf(lackOfFit, pureError);
  if (IsMissing(p)) return 1.0;
  // The floor keeps the weight above zero: p = 0 still gives 0.001. A p of 0.02 gives 0.2, and at
  // p = 0.1 the slope reaches 1, so the weight has no jump there.
  const double q = std::max(p, kLackOfFitFloor);
  return q > kLackOfFitCut ? 1.0 : q / kSignificance * 0.5;
}

void OoFitSummaryResults::Suggest() {
  bestByAdjusted = -1;
  bestByPredicted = -1;
  double bestAdjusted = 0.0;
  double bestPredicted = 0.0;
  const bool pureErrorTest = HasPureError();
  OoSumSquares lackOfFit = correctedTotal;
  lackOfFit.Subtract(blockSS);
  lackOfFit.Subtract(pureError);
  for (int i = 0; i < rowCount; ++i) {
    const OoFitSummaryRow& row = rows[static_cast<std::size_t>(i)];
    // A step that cannot be tested gets the weight of p = 1; a tested step with p = 0.2 gets 0.05
    // / 0.2 = 0.25.
    double w1 = kSignificance;
    if (row.sequential.df >= 1 && row.residual.df >= 1) {
      const double p = PValueOf(row.sequential, row.residual);
      if (!IsMissing(p)) w1 = SignificanceWeight(p);
    }
    double w2 = 1.0;
    if (pureErrorTest) {
      w2 = 0.0;
      if (row.sequential.df != 0) {
        // The remainder runs on from row to row. It is reduced before the aliased check, so an
        // aliased row's step is still taken out for the rows after it.
        lackOfFit.Subtract(row.sequential);
        w2 = lackOfFit.df != 0 ? LackOfFitWeight(lackOfFit) : 1.0;
      }
    }
    if (row.sequential.df == 0 || row.aliased) continue;
    lastUsableRow = i;
    // The bests start at 0 and only a higher score replaces them, so a row whose weighted
    // R-squared is zero or less is never suggested and the index may stay -1.
    TakeIfBetter(Weighted(w1 * w2, row.adjustedRSquared), i, bestAdjusted, bestByAdjusted);
    TakeIfBetter(Weighted(w1 * w2, row.predictedRSquared), i, bestPredicted, bestByPredicted);
  }
  designModelRecommended = ScoreDesignModelRow() && bestByAdjusted >= 0 && designModelScore > bestAdjusted;
}

void OoFitSummaryResults::SuggestCombined() {
  bestByAdjusted = -1;
  bestByPredicted = -1;
  double bestAdjusted = 0.0;
  double bestPredicted = 0.0;
  const bool pureErrorTest = HasPureError();
  for (int i = 0; i < rowCount; ++i) {
    const OoFitSummaryRow& row = rows[static_cast<std::size_t>(i)];
    // One factor for each defined part test: p = 0.01 and p = 0.1 give 1 x 0.5 = 0.5. Row 0 has no
    // row below it and keeps 1.
    double w1 = 1.0;
    for (const OoFTest& test : partTests[static_cast<std::size_t>(i)])
      if (!IsMissing(test.F) && !IsMissing(test.p)) w1 *= SignificanceWeight(test.p);
    double w2 = 1.0;
    if (pureErrorTest) {
      // Rebuilt for each row, as the rows are combinations of orders and do not each extend the
      // one before.
      OoSumSquares lackOfFit = correctedTotal;
      lackOfFit.Subtract(blockSS);
      lackOfFit.Subtract(pureError);
      lackOfFit.Subtract(row.sequential);
      if (lackOfFit.df != 0) w2 = LackOfFitWeight(lackOfFit);
    }
    if (i == 0 || !row.aliased) lastUsableRow = i;
    if (row.aliased) continue;
    const double adjusted = Weighted(w1 * w2, row.adjustedRSquared);
    // Row 0 is taken even with a negative score; if it is aliased or has no value, a later row
    // must exceed 0.
    if (!IsMissing(adjusted) && (i == 0 || adjusted > bestAdjusted)) {
      bestAdjusted = adjusted;
      bestByAdjusted = i;
    }
    const double predicted = Weighted(w1 * w2, row.predictedRSquared);
    if (!IsMissing(predicted) && (i == 0 || bestByPredicted < 0 || predicted > bestPredicted)) {
      bestPredicted = predicted;
      bestByPredicted = i;
    }
  }
  designModelRecommended = ScoreDesignModelRow() && bestByAdjusted >= 0 && designModelScore > bestAdjusted;
}

bool OoFitSummaryResults::ScoreDesignModelRow() {
  designModelScore = 0.0;
  const OoFitSummaryRow& row = designModelRow;
  const OoSumSquares& model = row.sequential;
  const OoSumSquares& residual = row.residual;
  if (model.df <= 0 || model.ss <= 0.0 || residual.df <= 0 || residual.ss <= 0.0) return false;
  designModelTest = MakeFTest(model.ss / model.df, residual.ss / residual.df, model.df, residual.df);
  if (IsMissing(designModelTest.F)) return false;
  const double p = designModelTest.p;
  OoSumSquares lackOfFit = correctedTotal;
  lackOfFit.Subtract(blockSS);
  lackOfFit.Subtract(pureError);
  lackOfFit.Subtract(model);
  // Without degrees of freedom left for lack of fit the score becomes practically zero; with them
  // but without usable pure error the weight is 1.
  double weight = kZeroTolerance;
  if (lackOfFit.df >= 1) weight = HasPureError() ? LackOfFitWeight(lackOfFit) : 1.0;
  if (row.aliased || IsMissing(row.adjustedRSquared) || IsMissing(p)) return false;
  designModelScore = weight * SignificanceWeight(p) * row.adjustedRSquared;
  return true;
}

// With 5 rows and last usable row 2 the result is min(4, 3) = 3; without rows it is -1.
int OoFitSummaryResults::GetMaxOrderRows() const { return std::min(rowCount - 1, lastUsableRow + 1); }

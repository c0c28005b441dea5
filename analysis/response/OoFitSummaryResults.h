#pragma once
// OoFitSummaryResults: what one fit summary of a response leaves behind. A
// list of candidate models of increasing order, each fitted and compared with
// the one below it (its row), the totals the comparisons are made against,
// an optional row for the design's own reduced model, and the two rows the
// weighted scores suggest. Every computation makes a new record; readers keep
// their copy.
//
// Ordinary designs compare each row with the nested row before it. Combined
// designs (mixture-process designs and designs with several mixture groups)
// list every combination of one order per part, odometer fashion with the
// last part fastest; part k of row c is compared with row c - stride k.
#include "model/functions/OoUserModel.h"
#include "numerics/OoFTest.h"
#include "numerics/OoFitSummaryRow.h"
#include "numerics/OoSumSquares.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class OoAnalysisData;

class OoFitSummaryResults {
 public:
  // Room for this many candidate rows; later combinations are neither listed nor fitted.
  static constexpr int kMaxRows = 255;

  // No rows, no best rows (-1), no suggested slack component (-1).
  OoFitSummaryResults() = default;

  // Fills the next row from its sequential sum of squares S, the model sum of
  // squares R of the rows it is compared against (so that M = S + R is the
  // model sum of squares after blocks), its PRESS (missing when undefined),
  // name and order codes; the residual is corrected total - M - block sum of
  // squares, and R-squared, adjusted and predicted R-squared follow from it.
  // Returns the row; nullptr, with nothing stored, when the record is full.
  OoFitSummaryRow* AddRow(const OoSumSquares& sequential, const OoSumSquares& cumulative, double press,
                          const std::string& name, const std::array<std::int32_t, 3>& codes);
  // The same for the design-model row with M = modelSS.
  OoFitSummaryRow& SetDesignModelRow(const OoSumSquares& modelSS, double press, const std::string& name,
                                     const std::array<std::int32_t, 3>& codes);
  // Combined designs: the test of each part's order step of the last row
  // added, against that row's residual (missing for a "Mean" part, a step
  // without new degrees of freedom, or a row without sequential or residual
  // degrees of freedom).
  void ComputePartTests(const OoSumSquares& residual);

  // Ordinary designs: weights each usable row by the significance of its
  // step and the lack of fit left after it, and sets the best rows by
  // adjusted and by predicted R-squared (ties go to the lower row) and the
  // last usable row; then whether the design-model row scores better.
  void Suggest();
  // Combined designs: the same with the part tests as the significance weight
  // and each row's own lack of fit; row 0 is always a best row when it is not aliased.
  void SuggestCombined();
  // Scores the design-model row (designModelScore, designModelTest); false
  // when the row cannot be scored.
  bool ScoreDesignModelRow();

  // min(row count - 1, last usable row + 1): the rows a report lists in full.
  int GetMaxOrderRows() const;

  // Lack-of-fit weight of a lack-of-fit term L against the pure error: 1 above
  // p = 0.1, else q / 0.05 x 0.5 with q = max(p, 0.0001); 1 when the test is
  // undefined.
  double LackOfFitWeight(const OoSumSquares& lackOfFit) const;
  // The pure error can test a lack of fit: df not 0 and sum of squares above 0.
  bool HasPureError() const { return pureError.df != 0 && pureError.ss > 0.0; }

  const OoAnalysisData* analysis = nullptr;
  int rowCount = 0;
  std::array<OoFitSummaryRow, kMaxRows> rows;
  OoFitSummaryRow designModelRow;
  double mixtureTotal = 0.0;
  int studyType = 0;
  int bestByPredicted = -1;
  int bestByAdjusted = -1;
  bool designModelRecommended = false;
  int suggestedSlackComponent = -1;
  int lastUsableRow = 0;
  bool mixtureProcess = false;
  bool blockAliased = false;
  bool numericProcessFactors = false;
  bool multipleMixtures = false;
  bool linearSquaredListed = false;
  bool partialQuadraticRecommended = false;
  // Set with partialQuadraticRecommended: the model step cuts the response's
  // model to the partial quadratic order and clears it, so that the cut is
  // made once per fit summary (the report keeps its recommendation).
  bool reduceModel = false;
  bool quadraticAliased = false;
  int designModelOrder = 1;
  OoSumSquares blockSS;
  OoSumSquares pureError;
  OoSumSquares correctedTotal;
  OoSumSquares meanSS;
  OoSumSquares total;
  OoUserModel estimableTerms;
  std::vector<int> partStrides;
  std::array<std::vector<OoFTest>, kMaxRows> partTests;
  OoFTest designModelTest;
  double designModelScore = 0.0;
  int modelCodingMode = 0;
  int mixtureCoding = 0;

 private:
  void FillStatistics(OoFitSummaryRow& row, const OoSumSquares& model) const;
};

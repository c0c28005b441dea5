#pragma once
// The fit summary of one response: candidate models of increasing order made
// from the design model, each fitted by least squares and compared with the
// one below it, and the suggested model. Works on the response's data
// unpacked from the design: the factor values and responses of the runs used,
// the block columns, the pure error and the response's analysis traits.
#include "analysis/response/OoFitSummaryResults.h"
#include "foundation/values/OoFloatArray.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "numerics/OoSumSquares.h"

#include <functional>
#include <string>
#include <vector>

class OoAnalysisTraits;
class OoModelSpace;

struct OoFitSummaryInput {
  // The design's factors (held ones included) and the response's traits.
  const OoModelSpace* space = nullptr;
  const OoAnalysisTraits* traits = nullptr;
  // Factor values of the runs used, in the units the models are fitted in:
  // one OoMatrix column per factor, one row per run.
  OoMatrix points;
  // The response at the runs used.
  OoFloatArray response;
  // One OoMatrix column per block degree of freedom over the runs used; empty
  // without blocks.
  OoMatrix blockColumns;
  OoSumSquares blockSS;
  OoSumSquares pureError;
  // The design model the candidates are cut from, and the design's own model
  // (fitted as an extra row when its description says it is reduced).
  OoUserModel designModel;
  OoUserModel designOwnModel;
  bool designHasMixture = false;
  double mixtureTotal = 0.0;
  int studyType = 0;
  // The AllowPQMTerms preference: Linear+Squared candidates for mixtures.
  bool allowPQMTerms = false;
  // The response has a model: the suggestion is not applied.
  bool responseHasModel = false;
};

// Stops the row loop before the row given; the default asks the progress
// job's cancel flag.
using FitSummaryStop = std::function<bool(int row)>;

// Column limit of one candidate fit with n runs: min(32766, floor(1024000000 / (8 n))).
int FitSummaryColumnLimit(int runCount);

// Corrected total (df n - 1), mean (df 1) and total (df n) sums of squares of
// the response values.
void ComputeFitSummaryTotals(const OoFloatArray& values, OoFitSummaryResults& results);

// The candidate models of an ordinary design, lowest order first; never the
// mean model. Sets the results' Linear+Squared flag and design model order.
std::vector<OoOrderedModel> BuildOrderSequence(const OoAnalysisTraits& traits, const OoModelSpace& space,
                                               const OoUserModel& designModel, const OoUserModel& designOwnModel,
                                               bool designHasMixture, bool allowPQMTerms, OoFitSummaryResults& results);

// Fits the candidates in order and adds one row each; true when stopped
// before the last one (the rows fitted so far stay).
bool RunFitSummaryRows(const OoFitSummaryInput& input, const std::vector<OoOrderedModel>& candidates,
                       OoFitSummaryResults& results, const FitSummaryStop& stop);

// The whole fit summary of an ordinary design: totals, candidates, the rows
// (as the "Calculating Fit Summary" progress job, with cancel), the
// design-model row and the suggestion. suggested receives the model the
// response should take when it had none (left alone otherwise); cancelled
// tells whether the row loop was stopped. Returns true.
bool ComputeFitSummary(const OoFitSummaryInput& input, OoFitSummaryResults& results, OoUserModel& suggested,
                       bool& cancelled, const FitSummaryStop& stop = FitSummaryStop());

// The candidate models of a combined design, one list per part: each mixture
// group (or the one mixture), then the process part when there is one. Rows
// are every combination of one entry per part, the last part changing
// fastest, each model the parts crossed in order.
struct OoFitSummaryParts {
  std::vector<std::vector<OoOrderedModel>> models;
  // The order label of every entry.
  std::vector<std::vector<std::string>> labels;
  // The leading parts that are mixture parts.
  int mixtureParts = 1;
  bool processPart = true;
  // Largest degree of a crossed model.
  int orderLimit = 6;
};

// Fits the combinations in order (the first 255) and adds one row each with
// its part tests; a combination whose lower neighbours leave no lack-of-fit
// degree of freedom is not fitted but takes their statistics and is marked
// aliased. True when stopped before the last one.
bool RunCombinedFitSummaryRows(const OoFitSummaryInput& input, const OoFitSummaryParts& parts,
                               OoFitSummaryResults& results, const FitSummaryStop& stop);

// The whole fit summary of a combined design over the given part lists: the
// rows as the "Calculating Fit Summary" progress job, the design-model row,
// the suggestion (without a suggested row, the combination of Linear mixture
// parts and a Mean process part, else row 0) and, for a mixture-process
// design without slack component suggested among its lowest mixture orders,
// the widest component as the suggested slack component. With several
// mixture groups, groupOrders receives the order codes the first two groups
// take with the suggested model (Linear each without a suggested row; empty
// when the design's own model is suggested or the response has a model).
bool ComputeCombinedFitSummary(const OoFitSummaryInput& input, const OoFitSummaryParts& parts,
                               OoFitSummaryResults& results, OoUserModel& suggested, std::vector<int>& groupOrders,
                               bool& cancelled, const FitSummaryStop& stop = FitSummaryStop());

// The part lists of a combined design: the mixture orders of the one mixture
// (Mean first without a slack component; no quartic orders), or of each
// mixture group not skipped (the orders of the group as a mixture of its own,
// cut to the highest group order of the design model), then the process
// orders up to cubic (beside groups cut to the design model's process order);
// all cut to the orders of the design model's parts when the order limit is
// below 6.
OoFitSummaryParts BuildFitSummaryParts(const OoAnalysisTraits& traits, const OoUserModel& designModel,
                                       bool allowPQMTerms);

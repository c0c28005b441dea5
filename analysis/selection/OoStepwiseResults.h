#pragma once
// What an automatic model selection leaves behind: its steps (one tested or
// chosen term each), the models an all-hierarchical search found, and the
// term sets the selection report lists under their headings. The settings of
// a selection are OoStepwiseChoices (factors/response/OoStepwiseChoices.h).
//
// Both records are plain values: copyable, owning their containers.
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/OoFTest.h"
#include "numerics/OoSumSquares.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One term tested or chosen by a term selector.
struct OoSelectionStep {
  // p-value selector: extra sum of squares of the term over its degrees of freedom.
  double termMeanSquare = 0.0;
  // p-value selector: residual of the larger of the two compared models; the
  // other selectors store (1, 0).
  OoSumSquares residual{kMissingValue, 0};
  // The step adds the term (else it removes it).
  bool added = false;
  // p-value selector: the term's hierarchy partners moved with it while it was tested.
  bool hierarchyMoved = false;
  OoModelTerm term;
  // The regression term's full display name.
  std::string name;
  // The F test of the term (p-value and Kenward-Roger selectors).
  OoFTest test;
  // AICc or BIC of the candidate model (information-criterion selectors).
  double criterionValue = kMissingValue;
  // Criterion of the selector that made the step: 0 p-value, 1 AICc, 2 BIC.
  int criterionCode = 0;

  // criterionValue for an information-criterion step, else the p-value.
  double GetValue() const { return criterionCode != 0 ? criterionValue : test.p; }
  // F, p and the criterion value missing, both degrees of freedom 0; a failed
  // estimation of a candidate leaves its step so.
  void ClearResult();
};

// The log of one automatic selection.
struct OoStepwiseResults {
  // Key of a model found by the all-hierarchical search: (adjusted R-squared, size).
  using ModelKey = std::pair<double, std::int64_t>;
  using TermSet = std::set<OoModelTerm>;

  OoStepwiseResults() { Reset(); }

  // Every container emptied, the counts 0, the cut-short flag clear.
  void Reset();

  // The chosen steps in the order made.
  std::vector<OoSelectionStep> steps;
  // All-hierarchical search: stopped before models of every size were assessed.
  bool searchCutShort = false;
  // All-hierarchical search: largest model size assessed.
  std::int64_t largestSizeAssessed = 0;
  // All-hierarchical search: the terms left out of each model found; the
  // last entry (greatest key) is the selected model.
  std::map<ModelKey, TermSet> models;
  // "Hierarchical terms added:"
  TermSet hierarchicalTermsAdded;
  // "Aliased terms found by automatic selection:"
  TermSet aliasedTerms;
  // "Terms forced into model before automatic selection:"
  TermSet forcedTerms;
  // "Terms manually added:"
  TermSet manuallyAdded;
  // "Terms manually removed:"
  TermSet manuallyRemoved;
  // Carried with the log; the selection leaves them empty and 0.
  TermSet startingTerms;
  int extraCount = 0;
};

/*
 * Returns a step's test results or a whole selection log to the empty state; a cleared step keeps
 * its term, name, residual and criterion code.
 */
#include "analysis/selection/OoStepwiseResults.h"

void OoSelectionStep::ClearResult() {
  test.F = kMissingValue;
  test.p = kMissingValue;
  test.numeratorDf = 0;
  test.denominatorDf = 0.0;
  criterionValue = kMissingValue;
}

void OoStepwiseResults::Reset() {
  largestSizeAssessed = 0;
  searchCutShort = false;
  extraCount = 0;
  models.clear();
  steps.clear();
  hierarchicalTermsAdded.clear();
  aliasedTerms.clear();
  forcedTerms.clear();
  manuallyAdded.clear();
  manuallyRemoved.clear();
  startingTerms.clear();
}

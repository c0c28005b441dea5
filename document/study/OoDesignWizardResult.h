#pragma once
// OoDesignWizardResult: the Design Wizard's answer that the document keeps
// until the design-build window opens. A count of -1 (a model order of -99)
// was not given.
#include <string>

struct OoDesignWizardResult {
  int designType = 0;
  int studyType = 0;  // 0: the wizard was left without a choice
  int subtype = 0;
  int processModelOrder = -99;
  int mixtureModelOrder = -99;
  int secondMixtureModelOrder = -99;
  int numericFactorCount = -1;
  int componentCount = -1;
  int runCount = -1;
  int fullFactorCount = -1;
  int replicateCount = -1;
  int centerPointCount = -1;
  int lackOfFitCount = -1;
  int extraRuns = -1;
  int ccdType = -1;
  int ccdFraction = -1;
  // The wizard's answers joined by "  >  ".
  std::string choicesText;
};

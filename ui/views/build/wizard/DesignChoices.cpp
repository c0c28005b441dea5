/*
 * Turns the answers given in the design wizard into texts and into the settings a build starts
 * from. BuildWizardResults resets the result, stores the answer path and, by the nature of the
 * study, lets one helper fill in study type, design type and model orders. The helpers set only
 * what their branch needs and rely on that reset for the rest. An answer outside the known numbers
 * gives an empty text or leaves the reset values.
 */
#include "ui/views/build/wizard/DesignChoices.h"

#include "document/study/OoDesignWizardResult.h"
#include "factors/vocabulary/DesignTypes.h"

// Differs from PathText only in the flag given to Join; PathText is the one stored with the
// results.
std::string DesignChoices::TrackerText() const { return answerPath.Join(kWizardAnswerSeparator, true); }

std::string DesignChoices::PathText() const { return answerPath.Join(kWizardAnswerSeparator, false); }

std::string PurposeAnswer(int purpose) {
  // The build helpers switch on the same numbers, so a change here has to be made there too.
  switch (purpose) {
    case 0:
      return "Screening";
    case 1:
      return "Characterization";
    case 2:
      return "Optimization";
    default:
      return {};
  }
}

std::string NatureAnswer(int nature) {
  switch (nature) {
    case 0:
      return "Mixture";
    case 1:
      return "Factorial / RSM";
    case 2:
      return "Combined";
    default:
      return {};
  }
}

std::string HardToChangeAnswer(int hardToChange) {
  // 0 is the answer with hard-to-change factors, not the one without; BuildWizardResults and
  // BuildCombined test for 0 to get a split plot.
  switch (hardToChange) {
    case 0:
      return "HTC";
    case 1:
      return "No HTC";
    default:
      return {};
  }
}

std::string FactorTypesAnswer(int factorTypes) {
  switch (factorTypes) {
    case 0:
      return "All Numeric";
    case 1:
      return "All Numeric with Discrete";
    case 2:
      return "All Categoric";
    case 3:
      return "Categoric and Numeric";
    default:
      return {};
  }
}

std::string ComponentsAnswer(int components) {
  // A negative count means no answer, while 0 still gives a text.
  return components < 0 ? std::string() : std::to_string(components) + " Components";
}

std::string FactorsAndRunsAnswer(int factors, int budget, bool alternative) {
  // 5 factors with a budget of 20 and no alternative give "5 factors, 20 runs, goal design".
  if (factors < 0 || budget < 0) return {};
  return std::to_string(factors) + " factors, " + std::to_string(budget) + " runs, " +
         (alternative ? "alternative design" : "goal design");
}

namespace {

// Study and design type of an all-numeric option, by its design code.
std::pair<EStudyType, EDesignType> KindOfOption(int designCode) {
  switch (designCode) {
    case 1:
      return {kStudyFactorial, kDesignTwoLevelFactorial};
    case 2:
      return {kStudyFactorial, kDesignMinRunResV};
    case 3:
      return {kStudyFactorial, kDesignIrregularFraction};
    case 4:
      return {kStudyFactorial, kDesignMinRunResIV};
    case 5:
      return {kStudyResponseSurface, kDesignCentralComposite};
    case 6:
      return {kStudyResponseSurface, kDesignBoxBehnken};
    case 7:
      return {kStudyResponseSurface, kDesignOptimal};
    default:
      return {kStudyFactorial, kDesignNone};
  }
}

void BuildMixture(const DesignChoices& choices, OoDesignWizardResult& results) {
  results.studyType = kStudyMixture;
  results.subtype = 0;
  results.componentCount = choices.componentCount;
  const int q = choices.componentCount;
  switch (choices.purpose) {
    case 0:
      results.designType = kDesignMixtureScreeningFamily;
      break;
    case 1:
      results.designType = kDesignOptimal;
      // 3 or 4 components get order -3, any other count gets 2.
      results.mixtureModelOrder = q == 3 || q == 4 ? -3 : 2;
      break;
    case 2:
      results.designType = kDesignOptimal;
      // 2 components give 3, 4 give -3 and 5 give 2.
      results.mixtureModelOrder = q <= 2 ? 3 : q <= 4 ? -3 : 2;
      break;
    default:
      break;
  }
}

void BuildSplitPlot(const DesignChoices& choices, OoDesignWizardResult& results) {
  results.subtype = 1;
  // Optimization is settled before the factor types are looked at, so they make no difference to
  // it.
  if (choices.purpose == 2) {
    results.studyType = kStudyResponseSurface;
    results.designType = kDesignOptimal;
    return;
  }
  switch (choices.factorTypes) {
    case 0:
    case 3:
      results.studyType = kStudyFactorial;
      results.designType = kDesignTwoLevelFactorial;
      break;
    case 1:
      results.studyType = kStudyResponseSurface;
      results.designType = kDesignOptimal;
      break;
    case 2:
      results.studyType = kStudyFactorial;
      results.designType = kDesignOptimal;
      break;
    default:
      break;
  }
}

void BuildRandomized(const DesignChoices& choices, OoDesignWizardResult& results) {
  results.subtype = 0;
  // Factors that are not all numeric get an optimal design without a selected option. The range
  // test protects the array index; characterization, purpose 1, gives order -2.
  if (choices.factorTypes != 0) {
    static const int kOrders[] = {1, -2, 2};
    if (choices.purpose >= 0 && choices.purpose <= 2) results.processModelOrder = kOrders[choices.purpose];
    results.studyType = choices.factorTypes == 2 ? kStudyFactorial : kStudyResponseSurface;
    results.designType = kDesignOptimal;
    return;
  }
  const WizardDesignOption& option = choices.selectedOption;
  results.numericFactorCount = option.factors;
  results.runCount = option.runs;
  results.centerPointCount = option.centerPoints;
  results.replicateCount = option.replicates;
  results.lackOfFitCount = option.lackOfFitPoints;
  results.extraRuns = option.extraRuns;
  // -1 marks an option without base factors: 7 factors with 4 base factors give 4, and with -1
  // they give 7.
  results.fullFactorCount = option.baseFactors != -1 ? option.baseFactors : option.factors;
  // Any other kind leaves type and fraction at their reset values.
  if (option.ccdKind == 0) {
    results.ccdType = 1;
    results.ccdFraction = 0;
  } else if (option.ccdKind == 1) {
    results.ccdType = 2;
    results.ccdFraction = 1;
  }
  const auto [study, design] = KindOfOption(option.designCode);
  results.studyType = study;
  results.designType = design;
}

void BuildCombined(const DesignChoices& choices, OoDesignWizardResult& results) {
  results.studyType = kStudyCombined;
  results.designType = kDesignOptimal;
  results.subtype = choices.hardToChange == 0 ? 1 : 0;
  // Both mixtures get the same order; characterization and optimization differ only in the process
  // order, -2 against 2.
  switch (choices.purpose) {
    case 0:
      results.processModelOrder = 1;
      results.mixtureModelOrder = 1;
      results.secondMixtureModelOrder = 1;
      break;
    case 1:
      results.processModelOrder = -2;
      results.mixtureModelOrder = 2;
      results.secondMixtureModelOrder = 2;
      break;
    case 2:
      results.processModelOrder = 2;
      results.mixtureModelOrder = 2;
      results.secondMixtureModelOrder = 2;
      break;
    default:
      break;
  }
}

}  // namespace

void BuildWizardResults(const std::shared_ptr<DesignChoices>& choices,
                        const std::shared_ptr<OoDesignWizardResult>& results) {
  // If either pointer is null, the results stay untouched.
  if (choices == nullptr || results == nullptr) return;
  *results = OoDesignWizardResult{};
  // Stored after the reset, which would otherwise wipe it.
  results->choicesText = choices->PathText();
  switch (choices->nature) {
    case 0:
      BuildMixture(*choices, *results);
      break;
    case 1:
      // Any answer but 0, an unknown one included, leads to a randomized design.
      if (choices->hardToChange == 0)
        BuildSplitPlot(*choices, *results);
      else
        BuildRandomized(*choices, *results);
      break;
    case 2:
      BuildCombined(*choices, *results);
      break;
    default:
      break;
  }
}

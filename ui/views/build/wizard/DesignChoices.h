#pragma once
// DesignChoices: the answers of one Design Wizard run, shared by its pages,
// and BuildWizardResults, which turns them into the wizard's result record
// after Finish. Window-free.
#include "builders/plans/WizardDesignOption.h"
#include "foundation/values/OoStringArray.h"

#include <memory>
#include <string>

struct OoDesignWizardResult;

struct DesignChoices {
  // The design finally selected on the factors-and-runs page.
  WizardDesignOption selectedOption;
  int nature = 3;            // 0 mixture, 1 factorial / RSM, 2 combined, 3 not answered
  int purpose = 3;           // 0 screening, 1 characterization, 2 optimization, 3 not answered
  int hardToChange = 2;      // 0 yes, 1 no, 2 not answered
  int factorTypes = 4;       // 0 all numeric, 1 with discrete, 2 all categoric, 3 both, 4 not answered
  int factorCount = -1;      // 2..30
  int componentCount = -1;   // 2 (6 for screening)..24
  int runBudget = -1;        // 8..512
  OoStringArray answerPath;  // one text per page left forward

  // The path as the pages' tracker shows it: every answer followed by the
  // separator; as the result keeps it: without the trailing one.
  std::string TrackerText() const;
  std::string PathText() const;
};

// The separator of the answer path: two blanks, ">", two blanks.
inline constexpr const char* kWizardAnswerSeparator = "  >  ";

// The answer texts the pages record (empty for an unanswered page).
std::string PurposeAnswer(int purpose);
std::string NatureAnswer(int nature);
std::string HardToChangeAnswer(int hardToChange);
std::string FactorTypesAnswer(int factorTypes);
std::string ComponentsAnswer(int components);
// "5 factors, 30 runs, goal design" (or "alternative design").
std::string FactorsAndRunsAnswer(int factors, int budget, bool alternative);

// Fills the result from the answers, starting from the record of a cancelled
// wizard (study type 0, every other field at its "none" value).
void BuildWizardResults(const std::shared_ptr<DesignChoices>& choices,
                        const std::shared_ptr<OoDesignWizardResult>& results);

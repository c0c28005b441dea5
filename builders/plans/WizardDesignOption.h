#pragma once
// WizardDesignOption: one design the Design Wizard can offer for a number of
// factors and a run budget, and the three fixed tables it is chosen from (one
// per goal: screening, characterization, optimization). Window-free: the
// wizard's factors-and-runs page shows what these look-ups answer.
#include <string>
#include <vector>

struct WizardDesignOption {
  // 0 none, 1 regular two-level factorial, 2 minimum-run resolution V,
  // 3 resolution V irregular fraction, 4 minimum-run resolution IV,
  // 5 central composite, 6 Box-Behnken, 7 response-surface optimal.
  int designCode = 0;
  // 1 screening, 2 characterization, 3 optimization, 4 full factorial
  // (compared as characterization); 0 with no design.
  int goalLevel = 0;
  // The fields below are -1 where they do not apply.
  int factors = -1;
  int runs = -1;
  int baseFactors = -1;  // two-level factorial: handed on as FacFullFactors
  int centerPoints = -1;
  int replicates = -1;  // replicates, or replicate points of an optimal design
  int lackOfFitPoints = -1;
  int ccdKind = -1;    // 0 full, 1 half-fraction central composite
  int extraRuns = -1;  // minimum-run resolution IV: 1 with the 2 additional runs

  bool HasDesign() const { return designCode != 0; }
  friend bool operator==(const WizardDesignOption&, const WizardDesignOption&) = default;
};

// The tables, in factor order and, for one factor count, in run order.
const std::vector<WizardDesignOption>& WizardScreeningTable();
const std::vector<WizardDesignOption>& WizardCharacterizationTable();
const std::vector<WizardDesignOption>& WizardOptimizationTable();

// The largest design of the table within the budget, else the smallest one
// above it; the empty option for a factor count outside 2..30 or a budget
// below 2.
WizardDesignOption LookupScreeningDesign(int factors, int budget);
WizardDesignOption LookupCharacterizationDesign(int factors, int budget);
WizardDesignOption LookupOptimizationDesign(int factors, int budget);
// goal: 0 screening, 1 characterization, 2 optimization (the wizard's purpose
// code); any other goal gives the empty option.
WizardDesignOption LookupGoalDesign(int goal, int factors, int budget);
// The design chosen by the budget alone: the largest run count of the three
// tables within the budget (optimization before characterization before
// screening on a tie); from 12 factors on the screening table only. Empty
// when nothing fits.
WizardDesignOption FindAlternativeDesign(int factors, int budget);

// The option's description as the runs page shows it (each line opened by a
// line break, "Runs: n" last). factors and budget are -1 while not chosen;
// they only word the empty option.
std::string WizardOptionInfoText(const WizardDesignOption& option, int factors, int budget);

// The three remarks under the options, each empty when it does not apply.
struct WizardOptionMessages {
  std::string overBudget;    // shown in red under the recommended design
  std::string insufficient;  // shown in red under the alternative
  std::string remark;        // shown in the highlight colour under the alternative
};
WizardOptionMessages WizardOptionMessagesFor(const WizardDesignOption& recommended,
                                             const WizardDesignOption& alternative, int factors, int budget);

// The design a mixture study of `components` components gets for a purpose
// (0 screening, 1 characterization, 2 optimization) and its estimated runs:
// the terms of its Scheffé polynomial plus 10 (a screening design 3q + 5).
// An unanswered purpose gives an empty text and -1 runs.
struct MixtureRunEstimate {
  std::string text;
  int runs = -1;
};
MixtureRunEstimate EstimateMixtureRuns(int purpose, int components);

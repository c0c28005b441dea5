/*
 * Three rule-built tables hold the designs on offer, one row per combination of factor count and
 * run count, and every look-up scans one of them for that exact pair. The small functions at the
 * top fill the rows; the public table functions build each table once and hand out a reference.
 * Lookup walks run counts down from the budget and then up, so what it returns may cost more than
 * the budget, and callers have to compare. FindAlternativeDesign weighs the answers of the three
 * tables against each other, and the text functions word the chosen rows. The mixture estimate at
 * the end uses formulas and no table.
 */
#include "builders/plans/WizardDesignOption.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Same value as the defaults of the option's fields, so passing it leaves a field marked as not
// applying.
constexpr int kNone = -1;

// Runs are stored as given, so the caller has already counted replicates and center points into
// them. The 2-factor row, for example, has 4 combinations run twice and passes 8 runs with 2
// replicates.
WizardDesignOption Factorial(int level, int factors, int runs, int base, int centerPoints = kNone,
                             int replicates = kNone) {
  WizardDesignOption option;
  option.designCode = 1;
  option.goalLevel = level;
  option.factors = factors;
  option.runs = runs;
  option.baseFactors = base;
  option.centerPoints = centerPoints;
  option.replicates = replicates;
  return option;
}

// Fields not set here keep their -1, which the text functions read as not applying.
WizardDesignOption Coded(int code, int level, int factors, int runs) {
  WizardDesignOption option;
  option.designCode = code;
  option.goalLevel = level;
  option.factors = factors;
  option.runs = runs;
  return option;
}

// The last argument is a flag and not a number of runs: 5 factors take 10 runs with flag 0 and 12
// runs with flag 1. The 2 additional runs must already be in the run count.
WizardDesignOption ResolutionIV(int factors, int runs, int extraRuns) {
  WizardDesignOption option = Coded(4, 1, factors, runs);
  option.extraRuns = extraRuns;
  return option;
}

// Works on its own copy and does not touch the run count; the caller adds the points there.
WizardDesignOption WithCenterPoints(WizardDesignOption option, int centerPoints) {
  option.centerPoints = centerPoints;
  return option;
}

WizardDesignOption Optimal(int factors, int runs, int replicates, int lackOfFit) {
  WizardDesignOption option = Coded(7, 3, factors, runs);
  option.replicates = replicates;
  option.lackOfFitPoints = lackOfFit;
  return option;
}

WizardDesignOption CentralComposite(int factors, int runs, int kind) {
  WizardDesignOption option = Coded(5, 3, factors, runs);
  option.ccdKind = kind;
  return option;
}

// Runs of the minimum-run resolution V design: the smallest even number not
// below one more than the terms of the two-factor interaction model.
int ResolutionVRuns(int k) {
  // The k main effects and k(k-1)/2 interactions make k(k+1)/2 terms, and one more run covers the
  // intercept. For k = 6 that is 22, already even; for k = 7 it is 29, raised to 30.
  const int least = 1 + k * (k + 1) / 2;
  return least % 2 == 0 ? least : least + 1;
}

// A pair of factors and runs must not occur twice in a table, because FindRow stops at the first
// match and would hide the second row. The special cases below keep to this.
std::vector<WizardDesignOption> MakeScreeningTable() {
  std::vector<WizardDesignOption> table{
      Factorial(4, 2, 8, 3, kNone, 2), Factorial(4, 3, 8, 3),  Factorial(1, 4, 8, 3),  Factorial(1, 4, 12, 3, 4),
      ResolutionIV(5, 10, 0),          ResolutionIV(5, 12, 1), ResolutionIV(6, 12, 0), ResolutionIV(6, 14, 1),
      Factorial(1, 6, 16, 4),          ResolutionIV(7, 14, 0), Factorial(1, 7, 16, 4), Factorial(1, 8, 16, 4),
  };
  for (int k = 9; k <= 30; ++k) {
    // With 15 factors the row with additional runs would need 2 * 15 + 2 = 32 runs, the count of
    // the regular factorial, so only the factorial stands at 32.
    if (k == 15) {
      table.push_back(ResolutionIV(k, 30, 0));
      table.push_back(Factorial(1, k, 32, 5));
      continue;
    }
    // Here 2 * 16 = 32 already meets the regular factorial, which is the only row for 16 factors.
    if (k == 16) {
      table.push_back(Factorial(1, k, 32, 5));
      continue;
    }
    table.push_back(ResolutionIV(k, 2 * k, 0));
    table.push_back(ResolutionIV(k, 2 * k + 2, 1));
    if (k <= 14)
      table.push_back(Factorial(1, k, 32, 5));
    else if (k <= 21)
      table.push_back(Factorial(1, k, 64, 6));
  }
  return table;
}

std::vector<WizardDesignOption> MakeCharacterizationTable() {
  std::vector<WizardDesignOption> table;
  // The run count grows with the center points, so each choice is a row of its own. A 0 is stored
  // as 0 and not as -1, but the texts treat both as no center points.
  for (int centerPoints : {0, 3, 4}) table.push_back(Factorial(4, 2, 8 + centerPoints, 3, centerPoints, 2));
  for (int centerPoints : {0, 3, 4, 5}) table.push_back(Factorial(4, 3, 8 + centerPoints, 3, centerPoints));
  // Four center points are left out: 12 + 4 = 16 is the run count of the full factorial row that
  // follows.
  for (int centerPoints : {0, 3, 5}) table.push_back(WithCenterPoints(Coded(3, 2, 4, 12 + centerPoints), centerPoints));
  for (int centerPoints : {0, 3, 4, 5}) table.push_back(Factorial(4, 4, 16 + centerPoints, 4, centerPoints));
  for (int centerPoints : {0, 3, 4, 5}) table.push_back(Factorial(2, 5, 16 + centerPoints, 4, centerPoints));
  for (int k = 6; k <= 30; ++k) {
    const int runs = ResolutionVRuns(k);
    // From 25 factors on there is one row per factor count, and its center points stay at -1.
    if (k >= 25) {
      table.push_back(Coded(2, 2, k, runs));
      continue;
    }
    for (int centerPoints : {0, 3, 4, 5})
      table.push_back(WithCenterPoints(Coded(2, 2, k, runs + centerPoints), centerPoints));
    if (k == 10) {
      for (int centerPoints : {0, 3, 4, 5})
        table.push_back(WithCenterPoints(Coded(3, 2, k, 64 + centerPoints), centerPoints));
    }
  }
  return table;
}

std::vector<WizardDesignOption> MakeOptimizationTable() {
  std::vector<WizardDesignOption> table{
      CentralComposite(2, 13, 0), Optimal(2, 16, 5, 5), Coded(6, 3, 3, 17),         CentralComposite(3, 19, 0),
      Optimal(4, 22, 4, 3),       Optimal(4, 25, 5, 5), Coded(6, 3, 4, 29),         CentralComposite(4, 30, 0),
      Optimal(5, 28, 4, 3),       Optimal(5, 31, 5, 5), CentralComposite(5, 32, 1), Coded(6, 3, 5, 46),
      CentralComposite(5, 50, 0),
  };
  for (int k = 6; k <= 30; ++k) {
    // Intercept, linear, interaction and squared terms together: 28 for 6 factors. The rows add
    // the replicates and lack-of-fit points to it, 4 + 3 and 5 + 5, which gives 35 and 38 runs.
    const int quadraticTerms = (k + 1) * (k + 2) / 2;
    table.push_back(Optimal(k, quadraticTerms + 7, 4, 3));
    table.push_back(Optimal(k, quadraticTerms + 10, 5, 5));
  }
  return table;
}

// The pointer leads into the table itself, so it is good only as long as the table lives and is
// not changed.
const WizardDesignOption* FindRow(const std::vector<WizardDesignOption>& table, int factors, int runs) {
  for (const WizardDesignOption& row : table) {
    if (row.factors == factors && row.runs == runs) return &row;
  }
  return nullptr;
}

// Since each run count is tried in turn, the result does not depend on the order of the rows. In
// the screening table 6 factors have 12, 14 and 16 runs: a budget of 13 gives 12, and a budget of
// 10 finds nothing below and then gives 12 as well.
WizardDesignOption Lookup(const std::vector<WizardDesignOption>& table, int factors, int budget) {
  if (factors < 2 || factors > 30 || budget < 2) return {};
  for (int runs = budget; runs >= 3; --runs) {
    if (const WizardDesignOption* row = FindRow(table, factors, runs)) return *row;
  }
  // Starting again at 3 is harmless, as all counts up to the budget have just failed. The limit
  // must stay at or above the largest row, now 506 runs for 30 factors in the optimization table.
  for (int runs = 3; runs <= 511; ++runs) {
    if (const WizardDesignOption* row = FindRow(table, factors, runs)) return *row;
  }
  return {};
}

// Goal levels as compared: a full factorial counts as characterization.
int ComparedLevel(int level) { return level == 4 ? 2 : level; }

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference and
// pointers to its rows stay good.
const std::vector<WizardDesignOption>& WizardScreeningTable() {
  static const std::vector<WizardDesignOption> table = MakeScreeningTable();
  return table;
}

const std::vector<WizardDesignOption>& WizardCharacterizationTable() {
  static const std::vector<WizardDesignOption> table = MakeCharacterizationTable();
  return table;
}

const std::vector<WizardDesignOption>& WizardOptimizationTable() {
  static const std::vector<WizardDesignOption> table = MakeOptimizationTable();
  return table;
}

WizardDesignOption LookupScreeningDesign(int factors, int budget) {
  return Lookup(WizardScreeningTable(), factors, budget);
}

WizardDesignOption LookupCharacterizationDesign(int factors, int budget) {
  return Lookup(WizardCharacterizationTable(), factors, budget);
}

WizardDesignOption LookupOptimizationDesign(int factors, int budget) {
  return Lookup(WizardOptimizationTable(), factors, budget);
}

// The goal counts from 0, while the goalLevel stored in the rows counts from 1.
WizardDesignOption LookupGoalDesign(int goal, int factors, int budget) {
  switch (goal) {
    case 0:
      return LookupScreeningDesign(factors, budget);
    case 1:
      return LookupCharacterizationDesign(factors, budget);
    case 2:
      return LookupOptimizationDesign(factors, budget);
    default:
      return {};
  }
}

WizardDesignOption FindAlternativeDesign(int factors, int budget) {
  const WizardDesignOption screening = LookupScreeningDesign(factors, budget);
  // The look-up may have answered with a row above the budget, so the run count is checked again.
  if (factors >= 12) return screening.HasDesign() && screening.runs <= budget ? screening : WizardDesignOption{};
  const WizardDesignOption characterization = LookupCharacterizationDesign(factors, budget);
  const WizardDesignOption optimization = LookupOptimizationDesign(factors, budget);
  // Sorted from largest to smallest, the first count that fits is the best one. An empty option
  // brings -1 and is passed over. For 5 factors and a budget of 25 the counts are 28, 21 and 12,
  // and the characterization design with 21 runs is chosen.
  std::array<int, 3> runs{screening.runs, characterization.runs, optimization.runs};
  std::sort(runs.begin(), runs.end(), std::greater<>());
  const auto chosen =
      std::find_if(runs.begin(), runs.end(), [budget](int count) { return count >= 0 && count <= budget; });
  if (chosen == runs.end()) return {};
  // The order of these tests settles ties: 2 factors with a budget of 8 give 8 runs for both
  // screening and characterization, and characterization wins.
  if (optimization.runs == *chosen) return optimization;
  if (characterization.runs == *chosen) return characterization;
  return screening;
}

std::string WizardOptionInfoText(const WizardDesignOption& option, int factors, int budget) {
  if (!option.HasDesign()) {
    if (factors < 0 || budget < 0)
      return "\nSelect the number of factors your design will have, then the number of runs your budget will "
             "allow you to perform.";
    // The division drops the remainder: 10 factors with a budget of 15 suggest 7 factors or 20
    // runs.
    return "\nYou don't have enough runs to achieve the goal you chose. Either decrease your factors to " +
           std::to_string(budget / 2) + " or increase your runs to " + std::to_string(2 * factors) +
           " to get a viable design.";
  }
  const bool hasCenterPoints = option.centerPoints > 0;
  const std::string centerPoints = " with " + std::to_string(option.centerPoints) + " additional Center Points";
  std::string text;
  switch (option.designCode) {
    case 1:
      text = "\nRegular Two-Level Factorial Design";
      if (option.replicates > 0 && hasCenterPoints)
        text += " with Replicates and " + std::to_string(option.centerPoints) + " additional Center Points";
      else if (option.replicates > 0)
        text += " with Replicates";
      else if (hasCenterPoints)
        text += centerPoints;
      text += ".";
      break;
    case 2:
    case 3:
      text = option.designCode == 2 ? "\nMinimum-Run Resolution V Characterization Design"
                                    : "\nResolution V Irregular Fraction Design";
      if (hasCenterPoints) text += centerPoints;
      text += ".";
      break;
    case 4:
      text = "\nMinimum-Run Resolution IV Screening Design";
      if (option.extraRuns > 0) text += " with 2 additional runs";
      text += ".";
      break;
    case 5:
      text = option.ccdKind == 0   ? "\nFull Central Composite Design."
             : option.ccdKind == 1 ? "\n1/2 Fraction Central Composite Design."
                                   : "\nCentral Composite Design.";
      break;
    case 6:
      text = "\nBox-Behnken Design.";
      break;
    case 7:
      text = "\nResponse Surface Optimal Design with " + std::to_string(option.lackOfFitPoints) +
             " Lack of Fit points and " + std::to_string(option.replicates) + " Replicates.";
      break;
    default:
      break;
  }
  return text + "\nRuns: " + std::to_string(option.runs);
}

WizardOptionMessages WizardOptionMessagesFor(const WizardDesignOption& recommended,
                                             const WizardDesignOption& alternative, int factors, int budget) {
  WizardOptionMessages messages;
  if (factors < 0 || budget < 0) return messages;
  if (recommended.HasDesign() && recommended.runs > budget)
    messages.overBudget = "This recommended design requires more runs than you have entered.";
  if (!alternative.HasDesign()) return messages;
  // An empty recommendation has level 0 and matches no branch below; equal levels give no message
  // either. At most one of the two texts about the alternative is filled.
  const int r = ComparedLevel(recommended.goalLevel);
  const int a = ComparedLevel(alternative.goalLevel);
  if ((r == 2 || r == 3) && a == 1)
    messages.remark = "This alternative design can screen down factors reducing the cost of optimization DOE.";
  else if (r == 3 && a == 2)
    messages.insufficient = "This alternative design is insufficient for optimization.";
  else if (r == 1 && a == 2)
    messages.remark = "This alternative design will fit a 2FI model and determine interactions among factors.";
  else if ((r == 1 || r == 2) && a == 3)
    messages.remark = "This alternative design will fit a quadratic model that may allow optimization.";
  return messages;
}

MixtureRunEstimate EstimateMixtureRuns(int purpose, int components) {
  const int q = components;
  // Each count is the terms of the model plus 10. For 3 components that is 6 + 10 = 16 quadratic,
  // 7 + 10 = 17 special cubic and 10 + 10 = 20 cubic.
  const int quadratic = q * (q + 1) / 2 + 10;
  const int specialCubic = q + q * (q - 1) / 2 + q * (q - 1) * (q - 2) / 6 + 10;
  const int cubic = q + q * (q - 1) + q * (q - 1) * (q - 2) / 6 + 10;
  const char* const kQuadratic = "\nMixture Optimal Design with Quadratic model order.";
  const char* const kSpecialCubic = "\nMixture Optimal Design with Special Cubic model order.";
  switch (purpose) {
    case 0:
      return {"\nMixture Screening Design.", 3 * q + 5};
    case 1:
      if (q == 3 || q == 4) return {kSpecialCubic, specialCubic};
      return {kQuadratic, quadratic};
    case 2:
      // Two components have no three-way blend, so the full cubic is used there, with 4 + 10 = 14
      // runs.
      if (q <= 2) return {"\nMixture Optimal Design with Cubic model order.", cubic};
      if (q <= 4) return {kSpecialCubic, specialCubic};
      return {kQuadratic, quadratic};
    default:
      return {};
  }
}

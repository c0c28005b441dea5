/*
 * Rebuilds the three wizard design tables from literal rows and run-count formulas, then compares
 * them row by row, so the order of rows is checked as well as their content. The later tests query
 * the tables by goal, factor count and run budget, and check the option picked and the texts
 * derived from it. An option without a design doubles as the "nothing found" answer, so lookups
 * are compared with a default-constructed one. The last test covers mixture run estimates, which
 * use none of the tables.
 */
#include "builders/plans/WizardDesignOption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row as (factors, runs, design code, goal level, base, centre points,
// replicates, lack-of-fit points, CCD kind, extra runs).
WizardDesignOption Row(int factors, int runs, int code, int level, int base = -1, int centerPoints = -1,
                       int replicates = -1, int lackOfFit = -1, int ccdKind = -1, int extraRuns = -1) {
  // The braces fill the option by position, with code and level ahead of factors and runs, unlike
  // the parameter order above. A -1 marks a field that does not apply.
  return {code, level, factors, runs, base, centerPoints, replicates, lackOfFit, ccdKind, extraRuns};
}

// Written out from the list of screening designs: k factors.
std::vector<WizardDesignOption> ExpectedScreening() {
  // Code 1 rows have 2^base runs plus any centre points: base 3 with 4 centre points gives 8 + 4 =
  // 12. For 2 factors the 8 runs already include both replicates of the 4 combinations.
  std::vector<WizardDesignOption> rows{Row(2, 8, 1, 4, 3, -1, 2),
                                       Row(3, 8, 1, 4, 3),
                                       Row(4, 8, 1, 1, 3),
                                       Row(4, 12, 1, 1, 3, 4),
                                       Row(5, 10, 4, 1, -1, -1, -1, -1, -1, 0),
                                       Row(5, 12, 4, 1, -1, -1, -1, -1, -1, 1),
                                       Row(6, 12, 4, 1, -1, -1, -1, -1, -1, 0),
                                       Row(6, 14, 4, 1, -1, -1, -1, -1, -1, 1),
                                       Row(6, 16, 1, 1, 4),
                                       Row(7, 14, 4, 1, -1, -1, -1, -1, -1, 0),
                                       Row(7, 16, 1, 1, 4),
                                       Row(8, 16, 1, 1, 4)};
  // Adds the 2k and 2k + 2 run designs for k factors. The last field is a 0/1 mark, not a run
  // count: 1 stands for the two additional runs.
  auto minRes = [&](int k) {
    rows.push_back(Row(k, 2 * k, 4, 1, -1, -1, -1, -1, -1, 0));
    rows.push_back(Row(k, 2 * k + 2, 4, 1, -1, -1, -1, -1, -1, 1));
  };
  // Up to 14 factors both small designs stay below the 32-run fraction; at 14 they have 28 and 30
  // runs. At 15 the larger one would also have 32, so only the 30-run row is listed beside the
  // fraction.
  for (int k = 9; k <= 14; ++k) {
    minRes(k);
    rows.push_back(Row(k, 32, 1, 1, 5));
  }
  rows.push_back(Row(15, 30, 4, 1, -1, -1, -1, -1, -1, 0));
  rows.push_back(Row(15, 32, 1, 1, 5));
  rows.push_back(Row(16, 32, 1, 1, 5));
  for (int k = 17; k <= 21; ++k) {
    minRes(k);
    rows.push_back(Row(k, 64, 1, 1, 6));
  }
  for (int k = 22; k <= 30; ++k) minRes(k);
  return rows;
}

// R(k): the smallest even number not below 1 + k(k+1)/2, by counting up.
int R(int k) {
  // For k = 7 this starts at 29 and steps once to 30; for k = 6 it is 22 and stays.
  int n = 1 + k * (k + 1) / 2;
  while (n % 2 != 0) ++n;
  return n;
}

std::vector<WizardDesignOption> ExpectedCharacterization() {
  // Centre points are 0 here where there are none, while the screening rows leave them at -1. For
  // 2 factors and 8 runs that is the only difference between the two tables' rows. The 4-factor
  // rows are not sorted by runs: 17 comes before 16.
  std::vector<WizardDesignOption> rows{Row(2, 8, 1, 4, 3, 0, 2), Row(2, 11, 1, 4, 3, 3, 2), Row(2, 12, 1, 4, 3, 4, 2),
                                       Row(3, 8, 1, 4, 3, 0),    Row(3, 11, 1, 4, 3, 3),    Row(3, 12, 1, 4, 3, 4),
                                       Row(3, 13, 1, 4, 3, 5),   Row(4, 12, 3, 2, -1, 0),   Row(4, 15, 3, 2, -1, 3),
                                       Row(4, 17, 3, 2, -1, 5),  Row(4, 16, 1, 4, 4, 0),    Row(4, 19, 1, 4, 4, 3),
                                       Row(4, 20, 1, 4, 4, 4),   Row(4, 21, 1, 4, 4, 5),    Row(5, 16, 1, 2, 4, 0),
                                       Row(5, 19, 1, 2, 4, 3),   Row(5, 20, 1, 2, 4, 4),    Row(5, 21, 1, 2, 4, 5)};
  // Centre points come on top of the even base count, so 6 factors give 22, 25, 26 and 27 runs.
  // Ten factors also get the 64-run code 3 design, placed after their own four rows.
  for (int k = 6; k <= 24; ++k) {
    for (int cp : {0, 3, 4, 5}) rows.push_back(Row(k, R(k) + cp, 2, 2, -1, cp));
    if (k == 10) {
      for (int cp : {0, 3, 4, 5}) rows.push_back(Row(k, 64 + cp, 3, 2, -1, cp));
    }
  }
  // From 25 factors on there is one row each, and its centre points stay at -1 rather than 0.
  for (int k = 25; k <= 30; ++k) rows.push_back(Row(k, R(k), 2, 2));
  return rows;
}

std::vector<WizardDesignOption> ExpectedOptimization() {
  // For code 5 the CCD kind is 0 for the full design and 1 for the half fraction, which is why 5
  // factors appear with both 50 and 32 runs.
  std::vector<WizardDesignOption> rows{Row(2, 13, 5, 3, -1, -1, -1, -1, 0),
                                       Row(2, 16, 7, 3, -1, -1, 5, 5),
                                       Row(3, 17, 6, 3),
                                       Row(3, 19, 5, 3, -1, -1, -1, -1, 0),
                                       Row(4, 22, 7, 3, -1, -1, 4, 3),
                                       Row(4, 25, 7, 3, -1, -1, 5, 5),
                                       Row(4, 29, 6, 3),
                                       Row(4, 30, 5, 3, -1, -1, -1, -1, 0),
                                       Row(5, 28, 7, 3, -1, -1, 4, 3),
                                       Row(5, 31, 7, 3, -1, -1, 5, 5),
                                       Row(5, 32, 5, 3, -1, -1, -1, -1, 1),
                                       Row(5, 46, 6, 3),
                                       Row(5, 50, 5, 3, -1, -1, -1, -1, 0)};
  for (int k = 6; k <= 30; ++k) {
    // One constant, k linear, k squared and k(k-1)/2 interaction terms: 28 for k = 6. Replicates
    // and lack-of-fit points are added to that, 4 + 3 = 7 or 5 + 5 = 10, giving 35 and 38 runs.
    const int p = (k + 1) * (k + 2) / 2;  // terms of the full quadratic model
    rows.push_back(Row(k, p + 7, 7, 3, -1, -1, 4, 3));
    rows.push_back(Row(k, p + 10, 7, 3, -1, -1, 5, 5));
  }
  return rows;
}

void ExpectTable(const std::vector<WizardDesignOption>& actual, const std::vector<WizardDesignOption>& expected,
                 size_t size) {
  // The rebuilt list is measured first, so a slip in the expectations shows up apart from one in
  // the table. A failed ASSERT leaves only this function: the loop never indexes past a shorter
  // list, and the caller still goes on to the next table.
  ASSERT_EQ(expected.size(), size);
  ASSERT_EQ(actual.size(), size);
  for (size_t i = 0; i < size; ++i)
    EXPECT_TRUE(actual[i] == expected[i])
        << "row " << i << ": " << expected[i].factors << " factors, " << expected[i].runs << " runs";
}

}  // namespace

TEST(WizardDesignOption, TablesHoldTheListedRows) {
  // The sizes are counted independently of the builders. Screening is 12 written rows, then 18, 3,
  // 15 and 18 from the loops and single rows, which makes 66.
  ExpectTable(WizardScreeningTable(), ExpectedScreening(), 66);
  ExpectTable(WizardCharacterizationTable(), ExpectedCharacterization(), 104);
  ExpectTable(WizardOptimizationTable(), ExpectedOptimization(), 63);
  // The listed resolution V run counts for 6 to 30 factors.
  const std::vector<int> listed{22,  30,  38,  46,  56,  68,  80,  92,  106, 122, 138, 154, 172,
                                192, 212, 232, 254, 278, 302, 326, 352, 380, 408, 436, 466};
  // Ties the helper to literal numbers, because the expected characterization rows from 6 factors
  // up are built with it.
  for (int k = 6; k <= 30; ++k) EXPECT_EQ(R(k), listed[k - 6]) << k;
}

TEST(WizardDesignOption, EmptyOptionAndRangeLimits) {
  const WizardDesignOption empty;
  // Code and level default to 0, every other field to -1. The comparisons below rely on this as
  // the "no design" value.
  EXPECT_TRUE(empty == Row(-1, -1, 0, 0));
  EXPECT_FALSE(empty.HasDesign());
  // Each lookup here fails for a different reason: too many factors, too few factors, a budget of
  // 1, or a goal outside 0 to 2.
  EXPECT_TRUE(LookupScreeningDesign(31, 100) == empty);
  EXPECT_TRUE(LookupOptimizationDesign(1, 100) == empty);
  EXPECT_TRUE(LookupCharacterizationDesign(5, 1) == empty);
  EXPECT_TRUE(FindAlternativeDesign(31, 512) == empty);
  EXPECT_TRUE(LookupGoalDesign(3, 5, 30) == empty);
  // A budget of 2 finds nothing at or below it, so the smallest design comes.
  EXPECT_EQ(LookupScreeningDesign(5, 2).runs, 10);
}

TEST(WizardDesignOption, LookupsByGoalFactorsAndBudget) {
  struct Case {
    // Goals 0, 1 and 2 select the screening, characterization and optimization tables. They are
    // not the goal levels stored in the rows, which run from 1 to 4.
    int goal, factors, budget;
    WizardDesignOption expected;
  };
  // With 4 factors and 16 runs the table order is 12, 15, 17, 16. A lookup that stopped at the
  // first row over budget would return 15 runs, so the whole factor group has to be searched.
  const std::vector<Case> cases{
      // Largest optimization row within 30: the optimal design of 28 runs.
      {2, 5, 30, Row(5, 28, 7, 3, -1, -1, 4, 3)},
      // Nothing within 20: the smallest above it.
      {2, 5, 20, Row(5, 28, 7, 3, -1, -1, 4, 3)},
      // 30 factors, 8 runs: the 60-run resolution IV design, above budget.
      {0, 30, 8, Row(30, 60, 4, 1, -1, -1, -1, -1, -1, 0)},
      // The 16-run full factorial before the 15-run irregular fraction.
      {1, 4, 16, Row(4, 16, 1, 4, 4, 0)},
      // R(7) = 30; 30 + 5 = 35 with 5 centre points.
      {1, 7, 40, Row(7, 35, 2, 2, -1, 5)},
      // P(6) = 28; 28 + 10 = 38.
      {2, 6, 40, Row(6, 38, 7, 3, -1, -1, 5, 5)},
      {1, 2, 11, Row(2, 11, 1, 4, 3, 3, 2)},
      {2, 5, 32, Row(5, 32, 5, 3, -1, -1, -1, -1, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(LookupGoalDesign(c.goal, c.factors, c.budget) == c.expected)
        << c.goal << " " << c.factors << " " << c.budget;
  }
}

// Unlike the goal lookup, this search has no fallback above the budget: 30 factors with 8 runs
// gives the 60-run row there and an empty option here.
TEST(WizardDesignOption, AlternativeByBudget) {
  struct Case {
    int factors, budget;
    WizardDesignOption expected;
  };
  const std::vector<Case> cases{
      // 28 (optimization), 21 (characterization), 12 (screening): 28 fits.
      {5, 30, Row(5, 28, 7, 3, -1, -1, 4, 3)},
      // 28 is over budget; 20 from characterization is the largest that fits.
      {5, 20, Row(5, 20, 1, 2, 4, 4)},
      // 30 factors: the screening row of 60 runs exceeds 8.
      {30, 8, WizardDesignOption{}},
      // 12 factors, 200 runs: characterization (R(12) + 5 = 96) and
      // optimization (98) would fit, but only screening is asked: 32.
      {12, 200, Row(12, 32, 1, 1, 5)},
      // 11 factors, 200 runs: the optimization row of P(11) + 10 = 88.
      {11, 200, Row(11, 88, 7, 3, -1, -1, 5, 5)},
      // A tie of 12 runs (screening 4 factors 12, characterization 12): the
      // characterization row wins.
      {4, 12, Row(4, 12, 3, 2, -1, 0)},
      // 2 factors, 8 runs: screening 8 and characterization 8 tie.
      {2, 8, Row(2, 8, 1, 4, 3, 0, 2)},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(FindAlternativeDesign(c.factors, c.budget) == c.expected) << c.factors << " " << c.budget;
}

TEST(WizardDesignOption, InfoTexts) {
  struct Case {
    WizardDesignOption option;
    int factors, budget;
    const char* text;
  };
  // Factors and budget shape the text when the option is empty. With 8 runs, screening reaches 4
  // factors at most, since 5 need 10, and 30 factors start at 60 runs; hence the 4 and 60 in the
  // message. For a real design the printed runs come from the option, 35 for a budget of 40.
  const std::vector<Case> cases{
      {WizardDesignOption{}, -1, 30,
       "\nSelect the number of factors your design will have, then the number of runs your budget will allow you "
       "to perform."},
      {WizardDesignOption{}, 30, 8,
       "\nYou don't have enough runs to achieve the goal you chose. Either decrease your factors to 4 or increase "
       "your runs to 60 to get a viable design."},
      {Row(5, 20, 1, 2, 4, 4), 5, 20,
       "\nRegular Two-Level Factorial Design with 4 additional Center Points.\nRuns: 20"},
      {Row(2, 11, 1, 4, 3, 3, 2), 2, 11,
       "\nRegular Two-Level Factorial Design with Replicates and 3 additional Center Points.\nRuns: 11"},
      {Row(2, 8, 1, 4, 3, 0, 2), 2, 8, "\nRegular Two-Level Factorial Design with Replicates.\nRuns: 8"},
      {Row(4, 16, 1, 4, 4, 0), 4, 16, "\nRegular Two-Level Factorial Design.\nRuns: 16"},
      {Row(7, 35, 2, 2, -1, 5), 7, 40,
       "\nMinimum-Run Resolution V Characterization Design with 5 additional Center Points.\nRuns: 35"},
      {Row(4, 12, 3, 2, -1, 0), 4, 12, "\nResolution V Irregular Fraction Design.\nRuns: 12"},
      {Row(5, 12, 4, 1, -1, -1, -1, -1, -1, 1), 5, 12,
       "\nMinimum-Run Resolution IV Screening Design with 2 additional runs.\nRuns: 12"},
      {Row(5, 10, 4, 1, -1, -1, -1, -1, -1, 0), 5, 10, "\nMinimum-Run Resolution IV Screening Design.\nRuns: 10"},
      {Row(5, 50, 5, 3, -1, -1, -1, -1, 0), 5, 50, "\nFull Central Composite Design.\nRuns: 50"},
      {Row(5, 32, 5, 3, -1, -1, -1, -1, 1), 5, 32, "\n1/2 Fraction Central Composite Design.\nRuns: 32"},
      {Row(3, 17, 6, 3), 3, 17, "\nBox-Behnken Design.\nRuns: 17"},
      {Row(5, 28, 7, 3, -1, -1, 4, 3), 5, 30,
       "\nResponse Surface Optimal Design with 3 Lack of Fit points and 4 Replicates.\nRuns: 28"},
  };
  for (const Case& c : cases) EXPECT_EQ(WizardOptionInfoText(c.option, c.factors, c.budget), c.text);
}

TEST(WizardDesignOption, MessagesCompareGoalLevels) {
  // These four designs cover goal levels 3, 2, 4 and 1 in that order.
  const WizardDesignOption optimal = Row(5, 28, 7, 3, -1, -1, 4, 3);
  const WizardDesignOption factorial = Row(5, 20, 1, 2, 4, 4);
  const WizardDesignOption fullFactorial = Row(4, 16, 1, 4, 4, 0);
  const WizardDesignOption screening = Row(5, 12, 4, 1, -1, -1, -1, -1, -1, 1);
  const std::string screenDown =
      "This alternative design can screen down factors reducing the cost of optimization DOE.";
  const std::string twoFI = "This alternative design will fit a 2FI model and determine interactions among factors.";
  const std::string quadratic = "This alternative design will fit a quadratic model that may allow optimization.";
  struct Case {
    WizardDesignOption recommended, alternative;
    int factors, budget;
    std::string overBudget, insufficient, remark;
  };
  // The budget message depends on the recommended design: 28 runs exceed 20 but fit 30. The remark
  // follows the alternative's level when it differs from the recommended one. Level 4 has to be
  // treated like 2 here, or a full factorial would rank above optimization.
  const std::vector<Case> cases{
      {optimal, factorial, 5, 20, "This recommended design requires more runs than you have entered.",
       "This alternative design is insufficient for optimization.", ""},
      {optimal, optimal, 5, 30, "", "", ""},
      {factorial, screening, 5, 20, "", "", screenDown},
      {optimal, screening, 5, 30, "", "", screenDown},
      {screening, factorial, 5, 20, "", "", twoFI},
      // A full factorial counts as characterization.
      {screening, fullFactorial, 4, 16, "", "", twoFI},
      {fullFactorial, factorial, 4, 20, "", "", ""},
      {factorial, optimal, 5, 30, "", "", quadratic},
      {WizardDesignOption{}, WizardDesignOption{}, 30, 8, "", "", ""},
      // Nothing while the budget is missing.
      {optimal, factorial, 5, -1, "", "", ""},
  };
  for (const Case& c : cases) {
    const WizardOptionMessages m = WizardOptionMessagesFor(c.recommended, c.alternative, c.factors, c.budget);
    EXPECT_EQ(m.overBudget, c.overBudget);
    EXPECT_EQ(m.insufficient, c.insufficient);
    EXPECT_EQ(m.remark, c.remark);
  }
}

TEST(WizardDesignOption, MixtureRunEstimates) {
  struct Case {
    int purpose, components;
    const char* text;
    int runs;
  };
  // Purpose 0 uses 3 runs per component plus 5; purposes 1 and 2 use the model's terms plus 10. A
  // quadratic mixture model in q components has q(q+1)/2 terms, so 2 components give 3 + 10 = 13.
  // An unknown purpose yields empty text and -1 runs.
  const std::vector<Case> cases{
      {0, 6, "\nMixture Screening Design.", 23},  // 3 * 6 + 5
      // Special cubic of 3: 3 + 3 + 1 terms, + 10.
      {1, 3, "\nMixture Optimal Design with Special Cubic model order.", 17},
      // Quadratic of 5: 15 terms, + 10.
      {1, 5, "\nMixture Optimal Design with Quadratic model order.", 25},
      {1, 2, "\nMixture Optimal Design with Quadratic model order.", 13},
      // Cubic of 2: 2 + 2 terms, + 10.
      {2, 2, "\nMixture Optimal Design with Cubic model order.", 14},
      // Special cubic of 4: 4 + 6 + 4 terms, + 10.
      {2, 4, "\nMixture Optimal Design with Special Cubic model order.", 24},
      // Quadratic of 24: 300 terms, + 10.
      {2, 24, "\nMixture Optimal Design with Quadratic model order.", 310},
      {3, 4, "", -1},
  };
  for (const Case& c : cases) {
    const MixtureRunEstimate estimate = EstimateMixtureRuns(c.purpose, c.components);
    EXPECT_EQ(estimate.text, c.text) << c.purpose << " " << c.components;
    EXPECT_EQ(estimate.runs, c.runs) << c.purpose << " " << c.components;
  }
}

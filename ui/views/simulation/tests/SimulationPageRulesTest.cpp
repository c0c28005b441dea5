/*
 * Exercises the checks behind the wizard's pages and the factor table directly on an OoSimulation,
 * with no dialog opened. The checks of noise, factor count and equation answer true or false and
 * put the reason for a refusal in a shared message queue, which TakeMessage reads and empties so
 * that one case cannot colour the next. The transform rules and the equation check also write into
 * the simulation, so their cases start from a fresh one. The table test instead carries one
 * simulation through a chain of steps: filled into the table, edited there, copied back and
 * resized.
 */
#include "ui/views/simulation/SimulationPageRules.h"

#include "foundation/export/OoTableCell.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"
#include "ui/views/simulation/OoSimFactorTable.h"

#include "factors/factor/FactorTypes.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "xml/simulation/OoSimulation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The pending message's id and text (0 and "" when none), the queue emptied.
std::pair<int, std::string> TakeMessage() {
  const std::optional<OoMessage> message = TakeNextQueuedMessage();
  // Clearing after the take drops further messages as well, so a test sees the first message and a
  // second one cannot leak into the next case.
  ClearMessageQueue();
  return message ? std::make_pair(message->id, message->text) : std::make_pair(0, std::string());
}

// The two lists run in step, one level count for each type: {kFactorCategoric, kFactorNumeric}
// with {3, 2} makes A categoric with three levels and B numeric with two.
OoSimulation WithFactors(const std::vector<int>& types, const std::vector<int>& levels) {
  OoSimulation simulation;
  OoSortableArray<int> counts;
  for (int n : levels) counts.push_back(n);
  simulation.SetFactorTypes(types, counts);
  return simulation;
}

// Rows with two bad values fix the order of the checks, since the first message is the one
// compared. The limits themselves pass: a standard deviation of 0 and ratios of 0 and 1000 are
// accepted, while 1000.5, -0.01 and a missing ratio are refused.
TEST(SimulationPageRules, DataPageRefusesInTheGivenOrder) {
  struct Case {
    int digits;
    double stdDev, ratio;
    int message;  // 0: accepted
  };
  const std::vector<Case> cases{
      {4, 0.0, 1.0, 0},
      {0, 0.0, 1.0, kMsgSignificantDigitsPositive},
      {-3, 2.0, 1.0, kMsgSignificantDigitsPositive},
      {0, -1.0, 5000.0, kMsgSignificantDigitsPositive},  // digits first
      {4, -0.1, 1.0, kMsgStdDevPositive},
      {4, -0.1, -1.0, kMsgStdDevPositive},  // standard deviation before the ratio
      {4, 2.0, 1000.0, 0},
      {4, 2.0, 0.0, 0},
      {4, 2.0, 1000.5, kMsgVarianceRatioRange},
      {4, 2.0, -0.01, kMsgVarianceRatioRange},
      {4, 2.0, kMissingValue, kMsgVarianceRatioRange},
  };
  for (const Case& c : cases) {
    OoSimulation simulation;
    simulation.mSignificantDigits = c.digits;
    simulation.mStdDev = c.stdDev;
    simulation.mVarianceRatio = c.ratio;
    // Empties the queue before the call, so the message read afterwards can only come from this
    // check.
    ClearMessageQueue();
    EXPECT_EQ(CheckSimulationData(simulation), c.message == 0) << c.digits << " " << c.stdDev << " " << c.ratio;
    EXPECT_EQ(TakeMessage().first, c.message) << c.digits << " " << c.stdDev << " " << c.ratio;
  }
  OoSimulation simulation;
  // Only the ratio is set, so its message appears only if the digits and standard deviation of a
  // new simulation pass the two earlier checks.
  simulation.mVarianceRatio = 1000.5;
  CheckSimulationData(simulation);
  EXPECT_EQ(TakeMessage().second, "Variance ratio must be between 0 and 1000.");
}

// Both ends of the range belong to it. An accepted count must also leave the queue empty, not just
// answer true.
TEST(SimulationPageRules, FactorCountFromOneToSeventyFive) {
  for (const int count : {1, 2, 75}) {
    EXPECT_TRUE(CheckSimulationFactorCount(count)) << count;
    EXPECT_EQ(TakeMessage().first, 0) << count;
  }
  for (const int count : {0, 76, -1}) {
    EXPECT_FALSE(CheckSimulationFactorCount(count)) << count;
    EXPECT_EQ(TakeMessage().second, "Number of factors must be in the range of 1 to 75.") << count;
  }
}

// The number must come back as typed, because the equation page quotes it in its question: "A +
// 4E+02 * B" gives "4E+02", with sign and leading zero kept. Either case of the exponent letter
// counts, and a plain coefficient such as the 2 in "2A" is no find.
TEST(SimulationPageRules, ExponentNumbers) {
  struct Case {
    const char* text;
    char point;
    const char* found;  // null: none
  };
  const std::vector<Case> cases{
      {"2.5E3 + A", '.', "2.5E3"},
      {"1e-2", '.', "1e-2"},
      {"2.5 + A", '.', nullptr},
      {"10 + 2A - 3B", '.', nullptr},
      {"A + 4E+02 * B", '.', "4E+02"},
      {"-7.25e1 + E", '.', "-7.25e1"},
      {"2,5E3 + A", ',', "2,5E3"},
      // With a decimal point the comma is no part of the number.
      {"2,5E3 + A", '.', "5E3"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> found = FindExponentNumber(c.text, c.point);
    if (c.found == nullptr)
      EXPECT_FALSE(found.has_value()) << c.text;
    else
      EXPECT_EQ(found.value_or("<none>"), c.found) << c.text;
  }
}

TEST(SimulationPageRules, TransformChoiceAndCompletion) {
  struct Case {
    int kind;
    double before1, before2;  // the parameters before Complete
    double chosen1, chosen2;  // after ChooseTransform
    double completed1, completed2;
    const char* label1;
    const char* label2;
  };
  const double m = kMissingValue;
  const std::vector<Case> cases{
      {kTransformNone, 0, 0, 0, 0, 0, 0, "", ""},
      {kTransformSquareRoot, m, 0, 0, 0, 0, 0, "&Constant, k", ""},
      {kTransformInverse, 2.5, 0, 0, 0, 2.5, 0, "&Constant, k", ""},
      {kTransformPower, m, m, 1, 0, 1, 0, "&Lambda", "&Constant, k"},
      {kTransformPower, 0, 3, 1, 0, 1, 3, "&Lambda", "&Constant, k"},
      {kTransformPower, 0.5, 2, 1, 0, 0.5, 2, "&Lambda", "&Constant, k"},
      {kTransformLogit, 0, 0, m, m, m, m, "&Lower bound", "&Upper bound"},
      {kTransformLogit, 0, 10, m, m, 0, 10, "&Lower bound", "&Upper bound"},
      {kTransformArcSinSqrt, 0, 0, 0, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    OoSimulation simulation;
    // Neither 7 nor 8 is an expected value in the table, so a parameter that ChooseTransform
    // failed to reset would show.
    simulation.mTransformParam1 = 7;
    simulation.mTransformParam2 = 8;
    ChooseTransform(simulation, c.kind);
    EXPECT_EQ(simulation.mTransformKind, c.kind);
    // Comparing with == relies on kMissingValue being equal to itself; a NaN would fail here even
    // when the rule is right.
    EXPECT_EQ(simulation.mTransformParam1, c.chosen1) << c.kind;
    EXPECT_EQ(simulation.mTransformParam2, c.chosen2) << c.kind;
    // These stand for what the fields hold when the page is completed. For power with 0 and 3,
    // choosing gives 1 and 0, the fields then put 0 and 3, and completing turns lambda back to 1
    // but keeps the constant 3. Logit bounds of 0 and 0 enclose no range and become missing, while
    // 0 and 10 stay.
    simulation.mTransformParam1 = c.before1;
    simulation.mTransformParam2 = c.before2;
    CompleteTransform(simulation);
    EXPECT_EQ(simulation.mTransformParam1, c.completed1) << c.kind << " " << c.before1;
    EXPECT_EQ(simulation.mTransformParam2, c.completed2) << c.kind << " " << c.before2;
    // An empty label means that the transformation does not use that parameter.
    EXPECT_EQ(TransformParameterLabels(c.kind).first, c.label1) << c.kind;
    EXPECT_EQ(TransformParameterLabels(c.kind).second, c.label2) << c.kind;
  }
}

TEST(SimulationPageRules, EquationCheckNamesWhatIsWrong) {
  struct Case {
    const char* text;
    int message;
    const char* expected;  // the message text, or the expansion when accepted
  };
  const std::vector<Case> cases{
      {"10 + 2A", 0, "10+2*A"},
      {"3AB - B", 0, "3*A*B-B"},
      {"Z + A", kMsgTermLetterNotAFactor,
       "Could not add the term \"Z\" to the model because it contains a letter which does not correspond to a "
       "factor in the design."},
      // A numeric factor has one column: a group of two does not fit.
      {"{1,2}A", kMsgCoefficientCountMismatch, nullptr},
  };
  for (const Case& c : cases) {
    // Built anew for each case because an accepted equation is stored in the simulation, both as
    // typed and expanded.
    OoSimulation simulation = WithFactors({kFactorNumeric, kFactorNumeric}, {2, 2});
    ClearMessageQueue();
    EXPECT_EQ(CheckSimulationEquation(simulation, c.text), c.message == 0) << c.text;
    // Id and text are taken in one call, since TakeMessage empties the queue and a second call
    // would give 0 and an empty text.
    const auto [id, text] = TakeMessage();
    EXPECT_EQ(id, c.message) << c.text << ": " << text;
    if (c.message == 0) {
      EXPECT_EQ(simulation.mExpandedEquation, c.expected) << c.text;
      EXPECT_EQ(simulation.mEquationText, c.text);
    } else if (c.expected != nullptr) {
      EXPECT_EQ(text, c.expected) << c.text;
    }
  }
  // A three-level categoric factor takes a group of its two columns.
  OoSimulation categoric = WithFactors({kFactorCategoric, kFactorNumeric}, {3, 2});
  EXPECT_TRUE(CheckSimulationEquation(categoric, "5 + {1,2}A + B"));
  EXPECT_EQ(TakeMessage().first, 0);
}

// A password blocks saving only when the simulation belongs to a response: the same locked
// simulation is refused with the flag set and allowed without it. The design-data rows have no
// password, so their mode alone refuses them.
TEST(SimulationPageRules, SavingIsAllowedUnlessDesignDataOrLocked) {
  struct Case {
    int mode;
    const char* password;
    bool forResponse, allowed;
  };
  const std::vector<Case> cases{
      {kSimulationSimulate, "", true, true},        {kSimulationEquationOnly, "", true, true},
      {kSimulationSimulate, "secret", true, false}, {kSimulationSimulate, "secret", false, true},
      {kSimulationXmlDesignData, "", true, false},  {kSimulationBinaryDesignData, "", false, false},
  };
  for (const Case& c : cases) {
    OoSimulation simulation;
    simulation.mMode = c.mode;
    simulation.mPassword = c.password;
    EXPECT_EQ(IsSimulationSaveAllowed(simulation, c.forResponse), c.allowed) << c.mode << c.password;
  }
}

TEST(SimulationFactorTable, TypeCellsTakeOnlyTheFourLabels) {
  // Type 5 lies beyond the four known types, to show how the table treats such a value.
  OoSimulation simulation = WithFactors({kFactorCategoric, kFactorNumeric, 5}, {3, 2, 2});
  OoSimFactorTable table;
  table.Fill(simulation);
  // These stop the test on a wrong size, because the loops below read three rows and three
  // columns.
  ASSERT_EQ(table.GetExtent().rows, 3);
  ASSERT_EQ(table.GetExtent().columns, 3);
  OoStringArray header;
  std::vector<std::string> headers;
  for (int c = 0; c < 3; ++c) {
    ASSERT_TRUE(table.GetColumnHeader(c, header));
    headers.push_back(header.at(0));
  }
  EXPECT_EQ(headers, (std::vector<std::string>{"Id", "Type", "Levels"}));
  EXPECT_EQ(table.GetColumnWidthPrefIndex(), 29);
  // The cells as shown; a type above 3 is shown as "Mixture 2".
  const std::vector<std::vector<std::string>> shown{
      {"A", "Categoric", "3"}, {"B", "Numeric", "2"}, {"C", "Mixture 2", "2"}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      OoValue v;
      // The table takes the column first, while the expected values are indexed by row first.
      table.GetCell(column, row, v);
      EXPECT_EQ(v.ToString(), shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) << row << column;
    }
  // Edit kinds: Id read-only (1), Type a list of texts (3), Levels an edit (0)
  // for a categoric factor, read-only otherwise.
  const std::vector<std::vector<int>> kinds{{1, 3, 0}, {1, 3, 1}, {1, 3, 1}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      OoTableCell cell;
      table.GetCellValue(column, row, cell);
      EXPECT_EQ(cell.format.GetFlag(), kinds[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
          << row << column;
    }
  struct Case {
    const char* text;
    bool taken;
    int type;  // afterwards
  };
  // The rows run in order on the same cell, so a refused text must leave the type set before it:
  // "mixture" and "Categorical" both keep the 2 from "Mixture". Labels must match in full and in
  // case.
  const std::vector<Case> cases{{"Mixture", true, 2},   {"mixture", false, 2}, {"Categorical", false, 2},
                                {"Mixture 2", true, 3}, {"Numeric", true, 1},  {"Categoric", true, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(table.SetCell(OoSimFactorTable::kTypeColumn, 1, OoValue(c.text)), c.taken) << c.text;
    EXPECT_EQ(table.GetType(1), c.type) << c.text;
  }
  // The last case left B categoric, the type whose level count can be edited.
  EXPECT_TRUE(table.SetCell(OoSimFactorTable::kLevelsColumn, 1, OoValue("4")));
  EXPECT_FALSE(table.SetCell(OoSimFactorTable::kIdColumn, 1, OoValue("Q")));
  table.CopyTo(simulation);
  // B took its last type, 0. C was never edited, yet its 5 comes back as 3, so a trip through the
  // table does not preserve a type above 3.
  EXPECT_EQ(simulation.mFactorTypes, (std::vector<int>{0, 0, 3}));
  EXPECT_EQ(simulation.mFactorLevels[1], 4);
  EXPECT_EQ(simulation.mFactorCount, 3);
  // Two more factors: Numeric with 2 levels.
  ResizeSimulationFactors(simulation, 5);
  EXPECT_EQ(simulation.mFactorTypes, (std::vector<int>{0, 0, 3, 1, 1}));
  EXPECT_EQ(simulation.mFactorLevels[4], 2);
  EXPECT_EQ(simulation.mFactorCount, 5);
}

}  // namespace

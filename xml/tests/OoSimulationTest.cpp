// Simulation object: defaults, copies, storing and expanding the equation text.
#include "xml/simulation/OoSimulation.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(OoSimulationTest, NewSimulationDefaults) {
  const OoSimulation s;
  EXPECT_EQ(s.mName, "New Simulation");
  EXPECT_EQ(s.mMode, kSimulationNone);
  EXPECT_EQ(s.mSignificantDigits, 4);
  EXPECT_EQ(s.mProcessCoding, 0);
  EXPECT_EQ(s.mMixtureCoding, 0);
  EXPECT_EQ(s.mFactorCount, 0);
  EXPECT_TRUE(IsMissing(s.mLowBound));
  EXPECT_TRUE(IsMissing(s.mHighBound));
  EXPECT_EQ(s.mStdDev, 0.0);
  EXPECT_EQ(s.mVarianceRatio, 1.0);
  EXPECT_FALSE(s.HasEquation());
}

TEST(OoSimulationTest, ModesCodingsAndCopies) {
  OoSimulation s;
  s.SetEquationMode(false);
  EXPECT_EQ(s.mMode, kSimulationEquationOnly);
  EXPECT_EQ(s.mSignificantDigits, 0);
  s.SetEquationMode(true);
  EXPECT_EQ(s.mMode, kSimulationSimulate);
  s.SetCoding(1, 3);
  s.SetFactorTypes({1, 0}, OoSortableArray<int>{2, 3});
  EXPECT_EQ(s.mFactorCount, 2);
  OoTransform ln;
  MakeTransform(ln, kTransformNaturalLog, false, 2.5, 0.0);
  s.SetTransform(ln);
  EXPECT_EQ(s.mTransformKind, kTransformNaturalLog);
  EXPECT_EQ(s.mTransformParam1, 2.5);
  s.mPseudoData[3] = 7.0;
  s.StoreEquationText("  +3A");

  OoSimulation copy(s);
  EXPECT_EQ(copy.mProcessCoding, 1);
  EXPECT_EQ(copy.mMixtureCoding, 3);
  EXPECT_EQ(copy.mPseudoData.at(3), 7.0);
  EXPECT_EQ(copy.mEquationText, "  3A");  // leading "+" dropped, spaces kept
  EXPECT_EQ(copy.mExpandedEquation, "3*A");
  SetSimulationDefaults(copy);
  EXPECT_EQ(copy.mName, "New Simulation");
  EXPECT_TRUE(copy.mPseudoData.empty());
  EXPECT_EQ(s.mPseudoData.size(), 1u);
}

TEST(OoSimulationTest, ExpansionTable) {
  struct Case {
    std::vector<int> radices;
    std::string text;
    std::string expanded;
  };
  const Case cases[] = {
      {{1, 1}, "95 + 3.5A + 2AB - 1.25B^2", "95+3.5*A+2*A*B-1.25*B^2"},
      {{1, 1, 1}, "A(B+C)", "A*(B+C)"},
      {{1}, "2(A)", "2(A)"},
      {{1, 1}, "(A)B", "(A)B"},
      {{1}, "2sqrt(A)", "2*sqrt(A)"},
      {{1, 1}, "Asqrt(B)", "Asqrt(B)"},
      {{2, 2}, "{1,2,3,4}AB", "1*A[1]*B[1]+2*A[2]*B[1]+3*A[1]*B[2]+4*A[2]*B[2]"},
      {{2, 1}, "{1.5,2}AB", "1.5*A[1]*B[1]+2*A[2]*B[1]"},
      {{2}, "10 + {1 | 2}A - A[2]", "10+1*A[1]+2*A[2]-A[2]"},
      {{1}, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandSimulationEquation(c.radices, c.text), c.expanded) << c.text;
}

TEST(OoSimulationTest, ExpansionErrors) {
  EXPECT_THROW(ExpandSimulationEquation({1}, "{1,2}A"), std::out_of_range);
  EXPECT_THROW(ExpandSimulationEquation({1}, "{1}+5"), std::out_of_range);
  // Level counts whose product leaves 64 bits (2147483646^3 > 2^63) still
  // give the mismatch of a two-number group, with no overflow on the way.
  EXPECT_THROW(ExpandSimulationEquation({2147483646, 2147483646, 2147483646}, "{1,2}ABC"), std::out_of_range);
  EXPECT_THROW(ExpandSimulationEquation({1}, "{1}B"), std::invalid_argument);
  EXPECT_THROW(ExpandSimulationEquation({1}, "{1"), std::runtime_error);
  EXPECT_NO_THROW(ExpandSimulationEquation({2}, "A[2.5]"));
  try {
    ExpandSimulationEquation({2}, "3+A[x]");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Found non-integer inside brackets in 'A[x]'");
  }
  try {
    ExpandSimulationEquation({2}, "A[2");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Unmatched '('");
  }
  try {
    ExpandSimulationEquation({1, 1}, "{1,2}AB");
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), "{1,2}AB");
  }
  // A failed expansion has already replaced the stored text.
  OoSimulation s;
  s.SetFactorTypes({1}, OoSortableArray<int>{2});
  EXPECT_THROW(s.StoreEquationText("{1,2}A"), std::out_of_range);
  EXPECT_EQ(s.mEquationText, "{1,2}A");
}

TEST(OoSimulationTest, MatchesTheDesignItWasWrittenFor) {
  OoDesign design;
  design.SetRunCount(0);
  design.SetSize(2, 0);
  design.GetFactor(1)->MakeCategoric(3, true);
  const int numericLevels = design.GetFactor(0)->GetLevelCount();
  OoSimulation s;
  EXPECT_FALSE(s.MatchesDesign(design));  // written for no factors
  s.SetFactorTypes({design.GetFactor(0)->GetType(), 0}, OoSortableArray<int>{numericLevels, 3});
  EXPECT_TRUE(s.MatchesDesign(design));
  s.SetFactorTypes({design.GetFactor(0)->GetType(), 0}, OoSortableArray<int>{numericLevels, 2});
  EXPECT_FALSE(s.MatchesDesign(design));  // another level count
  s.SetFactorTypes({design.GetFactor(0)->GetType(), 1}, OoSortableArray<int>{numericLevels, 3});
  EXPECT_FALSE(s.MatchesDesign(design));  // another type
  s.SetFactorTypes({design.GetFactor(0)->GetType()}, OoSortableArray<int>{numericLevels});
  EXPECT_FALSE(s.MatchesDesign(design));  // another factor count
}

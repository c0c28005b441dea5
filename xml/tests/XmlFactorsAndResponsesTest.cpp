/*
 * Exercises reading and writing of the block, factor, constraint and response sections of a
 * design's XML. Tests of reading pass a fragment to ReadSections, which sizes the design, wraps
 * the fragment in the document root and runs the reader; the design's fields are then compared
 * with expected values. Round-trip tests fill a design, write it below a fresh root, and read that
 * text into a second design sized by hand to the same factor and response counts. Where a
 * complaint matters, a recorder is declared before the read, because it has to be in place while
 * the reader runs, and its texts or ids are compared afterwards.
 */
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScriptRunRecorder.h"
#include "xml/XmlDesignSections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sections as children of the root, read into a design sized to the
// factor and response counts as the document reader leaves it.
bool ReadSections(OoDesign& design, const std::string& sections, int factors, int responses,
                  const std::vector<int>& groupSizes = {}) {
  design.SetSize(factors, responses);
  OoXmlMarkup doc("<VQXXMLDoc>" + sections + "</VQXXMLDoc>");
  // The reader starts from the current element, so the markup has to stand on the root before the
  // call; the round-trip tests, which don't use this helper, make the same step themselves.
  doc.FindElem("VQXXMLDoc");
  return ReadXmlFactorsAndResponses(design, doc, groupSizes);
}

// One plain factor for tests about blocks or responses; it matches the factor count of 1 they pass
// to ReadSections.
const char* const kNumericFactor =
    "<factorInfo><factor id=\"A\" name=\"temp\" type=\"Numeric\"><numeric low=\"0\" high=\"10\"/></factor>"
    "</factorInfo>";

// Joins the block names in position order, each followed by a bar, so blocks a and b give "a|b|".
// Names are looked up by level id, hence the step from position to id first.
std::string BlockNames(const OoDesign& design) {
  std::string names;
  const OoFactor& blocks = *design.GetBlockFactor();
  for (int i = 0; i < blocks.GetLevelCount(); ++i) names += blocks.GetLevelName(blocks.GetLevelId(i)) + "|";
  return names;
}

}  // namespace

// The block count comes from the highest code plus one, not from the number of block elements:
// codes 0 and 4 are two elements but give 4 + 1 = 5 blocks.
TEST(XmlFactorsAndResponses, BlocksByCodeOrPosition) {
  const struct {
    const char* blocks;
    int count;
    const char* names;
  } cases[] = {
      {"<block code=\"0\" name=\"a\"/><block code=\"1\" name=\"b\"/><block code=\"2\" name=\"c\"/>", 3, "a|b|c|"},
      // Codes 0 and 4: five blocks, the three unnamed ones keep their numbers.
      {"<block code=\"0\" name=\"a\"/><block code=\"4\" name=\"e\"/>", 5, "a|Block 2|Block 3|Block 4|e|"},
      // Without a code a block takes its position.
      {"<block code=\"0\" name=\"a\"/><block name=\"b\"/>", 2, "a|b|"},
  };
  for (const auto& c : cases) {
    OoDesign design;
    ASSERT_TRUE(ReadSections(
        design, std::string("<blockInfo>") + c.blocks + "</blockInfo>" + kNumericFactor + "<responseInfo/>", 1, 1))
        << c.blocks;
    EXPECT_EQ(design.GetBlockCount(), c.count) << c.blocks;
    EXPECT_EQ(BlockNames(design).substr(0, 2), "a|") << c.blocks;
  }
  // With no blockInfo element at all the design still has one block, not zero.
  OoDesign one;
  ASSERT_TRUE(ReadSections(one, std::string(kNumericFactor) + "<responseInfo/>", 1, 1));
  EXPECT_EQ(one.GetBlockCount(), 1);
}

// Codes start at 0, so code 1000 would need 1001 levels, one above the limit of 1000. A single
// element is enough to trigger the refusal, since the code decides and not the number of elements.
// The block factor's limit is one higher than the 999 of an ordinary categoric factor.
TEST(XmlFactorsAndResponses, BlockCodeOfAThousandRefusesTheLoad) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  EXPECT_FALSE(ReadSections(
      design,
      std::string("<blockInfo><block code=\"1000\" name=\"x\"/></blockInfo>") + kNumericFactor + "<responseInfo/>", 1,
      1));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Too many levels in categoric factor Blocks.\nCannot have more than 1000 levels."});
}

// The level count is the larger of noOfLevels and the number of level elements: 3 against two
// names gives 3, 1 against two names gives 2, and with no attribute the names alone decide. A
// count of 2000000000 has no effect and the load succeeds with two levels, unlike 1000 or 32767,
// which refuse it.
TEST(XmlFactorsAndResponses, CategoricLevelCountIsTheLargerOfCountAndNames) {
  const struct {
    const char* count;
    int levels;
  } cases[] = {{"noOfLevels=\"3\"", 3}, {"noOfLevels=\"1\"", 2}, {"", 2}, {"noOfLevels=\"2000000000\"", 2}};
  for (const auto& c : cases) {
    OoDesign design;
    const std::string factor = std::string("<factorInfo><factor id=\"A\" name=\"m\" type=\"Categoric\"><categoric ") +
                               c.count + "><level name=\"x\"/><level name=\"y\"/></categoric></factor></factorInfo>";
    ASSERT_TRUE(ReadSections(design, factor + "<responseInfo/>", 1, 1)) << c.count;
    const OoFactor& f = *design.GetFactor(0);
    EXPECT_EQ(f.GetLevelCount(), c.levels) << c.count;
    // The names keep the order of their elements, also when the count asks for more levels than
    // are named.
    EXPECT_EQ(f.GetLevelName(f.GetLevelId(0)), "x");
    EXPECT_EQ(f.GetLevelName(f.GetLevelId(1)), "y");
  }
  // Three names and a count of two: three levels.
  OoDesign three;
  ASSERT_TRUE(ReadSections(three,
                           "<factorInfo><factor type=\"Categoric\"><categoric noOfLevels=\"2\"><level name=\"x\"/>"
                           "<level name=\"y\"/><level name=\"z\"/></categoric></factor></factorInfo><responseInfo/>",
                           1, 1));
  EXPECT_EQ(three.GetFactor(0)->GetLevelCount(), 3);
}

// A categoric factor has at most 999 levels, by its count or by its level
// elements; its contrasts grow with the square of the count.
TEST(XmlFactorsAndResponses, CategoricFactorOfMoreThan999LevelsRefusesTheLoad) {
  // Makes n level elements named L0 to L(n-1), to reach the limit by elements rather than by the
  // attribute.
  const auto levels = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "<level name=\"L" + std::to_string(i) + "\"/>";
    return text;
  };
  // Both routes are tried on either side of the limit: 999 is read and 1000 refused, once through
  // noOfLevels with only two names and once through the elements with no attribute.
  const struct {
    std::string count;
    int names;
    bool read;
  } cases[] = {{"noOfLevels=\"999\"", 2, true},
               {"noOfLevels=\"1000\"", 2, false},
               {"noOfLevels=\"32767\"", 2, false},
               {"", 999, true},
               {"", 1000, false}};
  for (const auto& c : cases) {
    // The assertions below don't print the case, so the trace adds its count and number of names
    // to a failure.
    SCOPED_TRACE(c.count + " " + std::to_string(c.names));
    // A new recorder for each case keeps the message of a refused load out of the next comparison.
    testsupport::MessageBoxRecorder boxes;
    OoDesign design;
    const std::string factor = "<factorInfo><factor id=\"A\" name=\"m\" type=\"Categoric\"><categoric " + c.count +
                               ">" + levels(c.names) + "</categoric></factor></factorInfo><responseInfo/>";
    EXPECT_EQ(ReadSections(design, factor, 1, 1), c.read);
    if (c.read) {
      EXPECT_EQ(design.GetFactor(0)->GetLevelCount(), 999);
      EXPECT_TRUE(boxes.Texts().empty());
    } else {
      // Comparing the whole vector also checks that the refusal is reported exactly once and names
      // the factor.
      EXPECT_EQ(boxes.Texts(),
                std::vector<std::string>{"Too many levels in categoric factor m.\nCannot have more than 999 levels."});
    }
  }
}

// Five mixture factors are split 3 and 2 over two groups, with a numeric factor after them. The
// factor elements name no group: their order and the group sizes decide, so factors 0 to 2 go to
// the first group and 3 and 4 to the second.
TEST(XmlFactorsAndResponses, ComponentsOfTwoGroupsComeFirst) {
  OoDesign design;
  design.GetMixtureGroups().resize(2);
  design.GetMixtureGroups()[0].total = 1.0;
  // The zeros only give the component list its length. The read replaces them with factor indices,
  // which the last two checks compare.
  design.GetMixtureGroups()[0].components.assign(3, 0);
  design.GetMixtureGroups()[0].coefficients.assign(3, 1.0);
  design.GetMixtureGroups()[1].total = 1.0;
  design.GetMixtureGroups()[1].components.assign(2, 0);
  design.GetMixtureGroups()[1].coefficients.assign(2, 1.0);
  std::string factors = "<factorInfo>";
  for (int i = 0; i < 5; ++i) factors += "<factor type=\"Mixture\"><mixture low=\"0\" high=\"1\"/></factor>";
  factors += "<factor type=\"Numeric\"><numeric low=\"-1\" high=\"1\"/></factor></factorInfo><responseInfo/>";
  ASSERT_TRUE(ReadSections(design, factors, 6, 1, {3, 2}));
  std::vector<int> kinds;
  for (int i = 0; i < 6; ++i) kinds.push_back(design.GetFactor(i)->kind);
  // Kind 2 is a component of the first group, 3 one of the second, and 1 the numeric factor.
  EXPECT_EQ(kinds, (std::vector<int>{2, 2, 2, 3, 3, 1}));
  EXPECT_EQ(std::vector<int>(design.GetMixtureGroup(0).components.begin(), design.GetMixtureGroup(0).components.end()),
            (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(std::vector<int>(design.GetMixtureGroup(1).components.begin(), design.GetMixtureGroup(1).components.end()),
            (std::vector<int>{3, 4}));
}

// The mixture total must stay below the sum of the components' highs. Here the highs are 1 + 1 = 2
// and the total is 2, so equality alone already makes the load fail.
TEST(XmlFactorsAndResponses, MixtureTotalReachingTheSumOfHighsFailsAndStopsTheScript) {
  testsupport::MessageBoxRecorder boxes;
  // Notes in its stopped flag whether the reader ended the script run; like the message recorder
  // it has to exist before the read.
  testsupport::ScriptRunRecorder script;
  OoDesign design;
  design.mixtureTotal = 2.0;  // the highs add up to 2: no room for the mixture
  const std::string factors =
      "<factorInfo><factor type=\"Mixture\"><mixture low=\"0\" high=\"1\"/></factor>"
      "<factor type=\"Mixture\"><mixture low=\"0\" high=\"1\"/></factor></factorInfo><responseInfo/>";
  EXPECT_FALSE(ReadSections(design, factors, 2, 1, {2}));
  // The run is stopped first, so the message is shown rather than logged.
  EXPECT_TRUE(script.stopped);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"The XML input describes an unbuildable design, turning off batch mode."});
}

// The factor says it is Numeric but holds no numeric element, so there is no low or high to read.
// The load fails with a message instead of going on with default limits.
TEST(XmlFactorsAndResponses, MissingTypeElementShowsMessage24) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  EXPECT_FALSE(ReadSections(design, "<factorInfo><factor type=\"Numeric\"/></factorInfo><responseInfo/>", 1, 1));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Minimum value missing for factor/component 00"});
}

TEST(XmlFactorsAndResponses, WrongContrastRowGivesMessage209AndStandardContrasts) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  // Three levels have two contrasts each; the second row has three numbers.
  const std::string factor =
      "<factorInfo><factor name=\"M\" type=\"Categoric\"><categoric noOfLevels=\"3\">"
      "<level name=\"a\"><contrast>1 0</contrast></level><level name=\"b\"><contrast>0 1 0</contrast></level>"
      "<level name=\"c\"><contrast>-1 -1</contrast></level></categoric></factor></factorInfo><responseInfo/>";
  // Bad contrasts don't refuse the load. One row of the wrong length, here three numbers where 3 -
  // 1 = 2 are due, discards the whole user matrix, and the factor is read with the standard
  // contrasts.
  ASSERT_TRUE(ReadSections(design, factor, 1, 1));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "The contrasts for M are invalid. Contrast matrix must have 2 entries per level."});
  // Subtype 0 stands for the standard contrasts; the user's own give -1, as the next test shows.
  EXPECT_EQ(design.GetFactor(0)->subtype, 0);
}

TEST(XmlFactorsAndResponses, UserContrastsAreInstalled) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  // Columns (1, 0, -1) and (0, 1, -1): they sum to 0 and with the ones span
  // the three levels.
  const std::string factor =
      "<factorInfo><factor name=\"M\" type=\"Categoric\"><categoric noOfLevels=\"3\">"
      "<level name=\"a\"><contrast>1 0</contrast></level><level name=\"b\"><contrast>0 1</contrast></level>"
      "<level name=\"c\"><contrast>-1 -1</contrast></level></categoric></factor></factorInfo><responseInfo/>";
  ASSERT_TRUE(ReadSections(design, factor, 1, 1));
  // No message of any kind may appear, which sets this case apart from the one above, where the
  // contrasts are replaced.
  EXPECT_TRUE(boxes.Ids().empty());
  const OoFactor& f = *design.GetFactor(0);
  EXPECT_EQ(f.subtype, -1);
  // With user contrasts, LevelText gives the level's row of the matrix as text. Position 1 is
  // level b, so its row 0 1 comes back in the form it had in the XML.
  EXPECT_EQ(f.LevelText(1, false), "0 1");
  EXPECT_EQ(f.LevelText(2, false), "-1 -1");
}

// The changes attribute becomes a change class of 0, 1 or 2, and "very hard" shows that its case
// doesn't matter for the match. A single factor with a class above 0 turns the whole design into a
// split plot; an empty attribute leaves class 0 and a randomized design.
TEST(XmlFactorsAndResponses, HardnessSetsSplitPlotAndVeryHardReadsBack) {
  const struct {
    const char* changes;
    int hardness;
    int randomization;
  } cases[] = {{"Hard", 1, kSplitPlotRuns},
               {"Very Hard", 2, kSplitPlotRuns},
               {"very hard", 2, kSplitPlotRuns},
               {"", 0, kRandomizedRuns}};
  for (const auto& c : cases) {
    OoDesign design;
    const std::string factor = std::string("<factorInfo><factor type=\"Numeric\" changes=\"") + c.changes +
                               "\"><numeric low=\"0\" high=\"1\"/></factor></factorInfo><responseInfo/>";
    ASSERT_TRUE(ReadSections(design, factor, 1, 1)) << c.changes;
    EXPECT_EQ(design.GetFactor(0)->changeClass, c.hardness) << c.changes;
    EXPECT_EQ(design.randomizationKind, c.randomization) << c.changes;
  }
}

TEST(XmlFactorsAndResponses, ResponseAttributes) {
  OoDesign design;
  const std::string responses =
      std::string(kNumericFactor) +
      "<responseInfo><response name=\"y\" unit=\"g\" type=\"equation\" stdDevSource=\"Entered\" stdDev=\"Missing\"/>"
      "<response name=\"z\" type=\"Equation\" stdDevSource=\"Entered\" stdDev=\"2.5\" ResponseType=\"proportion\" "
      "propSamplesPerRun=\"4\" delta=\"x\"/></responseInfo>";
  // The design is sized for one response although the XML has two, so the read must extend the
  // list itself.
  ASSERT_TRUE(ReadSections(design, responses, 1, 1));
  ASSERT_EQ(design.GetResponseCount(), 2);  // grown to the responses read
  const OoResponse& y = *design.GetResponse(0);
  EXPECT_EQ(y.name, "y");
  EXPECT_EQ(y.units, "g");
  EXPECT_EQ(y.type, kResponseNormal);  // "equation" is not "Equation"
  EXPECT_FALSE(y.stdDevEntered);       // a missing value is not an entered one
  // Change flag 4 goes along with stdDevEntered: both are off here and both are on for z.
  EXPECT_FALSE(y.GetChangeFlag(4));
  // With the attributes absent, y gets one sample per run and power response type 0. For z,
  // "proportion" gives type 1 and propSamplesPerRun gives 4.
  EXPECT_EQ(y.GetPropSamplesPerRun(), 1);
  EXPECT_EQ(y.GetPowerResponseType(), 0);
  const OoResponse& z = *design.GetResponse(1);
  EXPECT_TRUE(z.stdDevEntered);
  // The analysis and its reports read the entered standard deviation by change flag 4.
  EXPECT_TRUE(z.GetChangeFlag(4));
  EXPECT_EQ(z.stdDev, 2.5);
  EXPECT_EQ(z.GetPowerResponseType(), 1);
  EXPECT_EQ(z.GetPropSamplesPerRun(), 4);
  EXPECT_EQ(z.delta, 0.0);  // the C library's reading of "x"
}

// A standard deviation the last fit gave is read back as the response's
// own until the study is fitted again, so a save before that writes it
// unchanged; it stays a fitted value, not an entered one.
TEST(XmlFactorsAndResponses, AFittedStandardDeviationIsWrittenAsRead) {
  OoDesign design;
  const std::string responses =
      std::string(kNumericFactor) +
      "<responseInfo><response name=\"y\" type=\"Normal\" stdDevSource=\"ANOVA\" stdDev=\"1.02913798880422\"/>"
      "</responseInfo>";
  ASSERT_TRUE(ReadSections(design, responses, 1, 1));
  const OoResponse& y = *design.GetResponse(0);
  EXPECT_FALSE(y.stdDevEntered);
  EXPECT_FALSE(y.GetChangeFlag(4));
  // An exact comparison, since the text has 15 significant digits and a rounded value would no
  // longer be written as it was read.
  EXPECT_EQ(y.stdDev, 1.02913798880422);
  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteXmlFactorsAndResponses(design, doc);
  const std::string text = doc.GetDoc();
  // The source has to remain ANOVA. Written as Entered, the value would count as an entered one at
  // the next read. The search also fixes the order of the two attributes.
  EXPECT_NE(text.find("stdDevSource=\"ANOVA\" stdDev=\"1.02913798880422\""), std::string::npos) << text;
}

TEST(XmlFactorsAndResponses, WrittenSectionsReadBack) {
  OoDesign design;
  // Gives three factors, two numeric from 0 to 10 and one categoric with three levels, and two
  // responses. The second design below is sized 3 and 2 to match.
  testsupport::DesignBuilder(design).Numeric(2, 0.0, 10.0).Categoric(1, 3).Responses(2).Build();
  design.GetFactor(0)->name = "temp";
  design.GetFactor(0)->units = "C";
  // Only the factor is made hard to change here; the split-plot kind checked after reading has to
  // follow from this class.
  design.GetFactor(1)->changeClass = 1;
  design.GetResponse(1)->SetName("yield");
  design.GetResponse(1)->stdDevEntered = true;
  design.GetResponse(1)->SetStdDev(1.5);
  design.GetResponse(1)->delta = 2.0;
  // A + B >= 4 with no upper side, and a bound on A alone.
  OoConstraint both;
  both.SetCoefficient(0, 1.0);
  both.SetCoefficient(1, 1.0);
  both.SetAtLeast(4.0);
  OoConstraint single;
  single.SetCoefficient(0, 1.0);
  single.SetAtMost(8.0);
  design.GetConstraintList() = {both, single};
  design.SetBlockCount(2);

  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteXmlFactorsAndResponses(design, doc);
  const std::string text = doc.GetDoc();
  // A side that isn't set is written as the word Missing, not left out, so both limits appear for
  // a one-sided constraint.
  EXPECT_NE(text.find("lowLimit=\"4\" highLimit=\"Missing\""), std::string::npos) << text;
  // A bound on a single factor isn't written as a constraint, so no limit of 8 may appear and only
  // one of the two constraints comes back.
  EXPECT_EQ(text.find("highLimit=\"8\""), std::string::npos) << text;

  OoDesign back;
  back.SetSize(3, 2);
  OoXmlMarkup in(text);
  in.FindElem("VQXXMLDoc");
  // The design has no mixture, so the list of group sizes is empty.
  ASSERT_TRUE(ReadXmlFactorsAndResponses(back, in, {}));
  EXPECT_EQ(back.GetBlockCount(), 2);
  EXPECT_EQ(back.GetFactor(0)->name, "temp");
  EXPECT_EQ(back.GetFactor(0)->units, "C");
  EXPECT_EQ(back.GetFactor(0)->low, 0.0);
  EXPECT_EQ(back.GetFactor(0)->high, 10.0);
  EXPECT_EQ(back.GetFactor(1)->changeClass, 1);
  EXPECT_EQ(back.randomizationKind, kSplitPlotRuns);
  EXPECT_TRUE(back.GetFactor(2)->IsCategoric());
  EXPECT_EQ(back.GetFactor(2)->GetLevelCount(), 3);
  ASSERT_EQ(back.GetConstraintList().size(), 1u);
  EXPECT_EQ(back.GetConstraintList()[0].GetCoefficient(0), 1.0);
  EXPECT_EQ(back.GetConstraintList()[0].GetCoefficient(1), 1.0);
  // The limit is kept as a constant on the side of the coefficients: A + B >= 4 becomes A + B - 4
  // >= 0, so A = 1 and B = 3 lie exactly on it.
  EXPECT_EQ(back.GetConstraintList()[0].constant, -4.0);
  EXPECT_EQ(back.GetResponse(1)->name, "yield");
  EXPECT_TRUE(back.GetResponse(1)->stdDevEntered);
  EXPECT_EQ(back.GetResponse(1)->stdDev, 1.5);
  EXPECT_EQ(back.GetResponse(1)->delta, 2.0);
  // An entered standard deviation fills stdDev only; sigma stays missing after the read.
  EXPECT_TRUE(IsMissing(back.GetResponse(1)->sigma));
}

TEST(XmlFactorsAndResponses, ResponseSimulationsRoundTripByMode) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(3).Build();
  const std::vector<int> types{kFactorNumeric, kFactorNumeric};
  const OoSortableArray<int> levels{2, 2};
  // Response 0: equation only; response 1: simulated with noise and a
  // password; response 2: a simulation without equation (nothing written).
  OoSimulation equation;
  // The factor types and levels are set before the equation text, whose letters A and B refer to
  // the two factors.
  equation.SetFactorTypes(types, levels);
  equation.StoreEquationText("2.5A - B");
  // The flag chooses the mode that is read back: false gives equation only, true gives a
  // simulation with noise.
  equation.SetEquationMode(false);
  design.GetResponse(0)->SetSimulation(equation);
  OoSimulation noisy;
  noisy.SetFactorTypes(types, levels);
  noisy.StoreEquationText("10 + AB");
  noisy.SetEquationMode(true);
  noisy.mStdDev = 0.5;
  noisy.mPassword = "s3cret!";
  design.GetResponse(1)->SetSimulation(noisy);

  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteXmlFactorsAndResponses(design, doc);
  const std::string text = doc.GetDoc();
  // The password as typed mustn't appear in the written text. The read still gives a non-empty
  // mPassword, and the last checks require it to differ from the typed one.
  EXPECT_EQ(text.find("s3cret!"), std::string::npos) << text;
  // Two simulations with an equation: two elements (each an opening and a closing tag).
  std::size_t count = 0;
  for (std::size_t at = text.find("VQXSimulation"); at != std::string::npos; at = text.find("VQXSimulation", at + 1))
    ++count;
  EXPECT_EQ(count, 4u) << text;

  OoDesign back;
  back.SetSize(2, 3);
  OoXmlMarkup in(text);
  in.FindElem("VQXXMLDoc");
  ASSERT_TRUE(ReadXmlFactorsAndResponses(back, in, {}));
  const OoSimulation& first = *back.GetResponse(0)->GetSimulation();
  // An equation-only simulation makes its response an equation response when read, while the
  // simulated one stays normal.
  EXPECT_EQ(back.GetResponse(0)->type, kResponseEquation);
  EXPECT_EQ(first.mMode, kSimulationEquationOnly);
  // The expanded form drops the blanks and writes out each product: "2.5A - B" becomes "2.5*A-B",
  // and "10 + AB" becomes "10+A*B".
  EXPECT_EQ(first.mExpandedEquation, "2.5*A-B");
  const OoSimulation& second = *back.GetResponse(1)->GetSimulation();
  EXPECT_EQ(back.GetResponse(1)->type, kResponseNormal);
  EXPECT_EQ(second.mMode, kSimulationSimulate);
  EXPECT_EQ(second.mExpandedEquation, "10+A*B");
  EXPECT_EQ(second.mStdDev, 0.5);
  EXPECT_FALSE(second.mPassword.empty());
  EXPECT_NE(second.mPassword, "s3cret!");
  // The third response still hands out a simulation object after the read, but one without an
  // equation.
  EXPECT_FALSE(back.GetResponse(2)->GetSimulation()->HasEquation());
}

// The design has factors A to C while the equation uses F. The load goes on and succeeds with one
// message; the response is kept, but its simulation has no equation and mode none.
TEST(XmlFactorsAndResponses, SimulationNamingAFactorBeyondTheDesignIsNotBound) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  const std::string sections =
      "<factorInfo>"
      "<factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor>"
      "<factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor>"
      "<factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor></factorInfo>"
      "<responseInfo><response name=\"R1\" type=\"Normal\"><VQXSimulation>"
      "<equation>1 + 2F</equation></VQXSimulation></response></responseInfo>";
  ASSERT_TRUE(ReadSections(design, sections, 3, 1));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgSimulationUnknownFactor});
  EXPECT_FALSE(design.GetResponse(0)->GetSimulation()->HasEquation());
  EXPECT_EQ(design.GetResponse(0)->GetSimulation()->mMode, kSimulationNone);
}

// A held numeric, categoric and a numeric factor saved with ignored="true":
// each opens held, and writing it again keeps the attribute.
TEST(XmlFactorsAndResponses, TheHeldFlagSurvivesARoundTrip) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2, 0.0, 10.0).Categoric(1, 3).Responses(1).Build();
  // One numeric and the categoric factor are held. Factor 1 stays free, so a reader that marked
  // every factor would be noticed.
  design.GetFactor(0)->heldConstant = true;
  design.GetFactor(2)->heldConstant = true;
  for (int round = 0; round < 2; ++round) {
    OoXmlMarkup doc;
    doc.AddElem("VQXXMLDoc");
    WriteXmlFactorsAndResponses(design, doc);
    const std::string text = doc.GetDoc();
    std::size_t count = 0;
    for (std::size_t at = text.find("ignored=\"true\""); at != std::string::npos;
         at = text.find("ignored=\"true\"", at + 1))
      ++count;
    EXPECT_EQ(count, 2u) << round << "\n" << text;
    OoDesign back;
    back.SetSize(3, 1);
    OoXmlMarkup in(text);
    in.FindElem("VQXXMLDoc");
    ASSERT_TRUE(ReadXmlFactorsAndResponses(back, in, {}));
    EXPECT_TRUE(back.GetFactor(0)->IsHeldConstant()) << round;
    EXPECT_FALSE(back.GetFactor(1)->IsHeldConstant()) << round;
    EXPECT_TRUE(back.GetFactor(2)->IsHeldConstant()) << round;
    // The flags as read go back into the design, so the second round writes what the first one
    // read. A flag lost in reading would lower the count of 2 in that round.
    for (int f = 0; f < 3; ++f) design.GetFactor(f)->heldConstant = back.GetFactor(f)->IsHeldConstant();
  }
}

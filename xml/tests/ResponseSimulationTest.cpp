// Simulated response data: the equation's values at the runs' settings, the
// noise of runs, groups and blocks, rounding, bounds, pseudo data, the
// response's name and kind, and the random model.
#include "xml/simulation/ResponseSimulation.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "numerics/ThreadRng.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;
using testsupport::TempConfigFolder;

namespace {

// The 2^3 factorial in standard order (A changing fastest), coded settings.
const std::vector<std::vector<double>> kCube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                                {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

// Builds a simulation over numeric factors with two levels each, in coded units. The noise and the
// rounding keep their defaults, a standard deviation of 0 and four significant digits, so a test
// that needs noise or unrounded values has to set them afterwards.
OoSimulation NumericSimulation(const std::string& equation, int factors, int mode = kSimulationSimulate) {
  OoSimulation s;
  s.SetFactorTypes(std::vector<int>(static_cast<std::size_t>(factors), kFactorNumeric),
                   OoSortableArray<int>(static_cast<std::size_t>(factors), 2));
  s.SetCoding(kCodingCoded, kCodingLPseudo);
  s.StoreEquationText(equation);
  s.mMode = mode;
  return s;
}

// Returns a copy, so values kept from one simulation can be compared with those of a later one
// that overwrites the response.
std::vector<double> Values(const OoDesign& d, int response) {
  const OoFloatArray& v = d.GetResponse(response)->RunValues();
  return std::vector<double>(v.begin(), v.end());
}

// The lines the log receives at level 4 while the object lives.
class LogCapture {
 public:
  // The log's path and level are set through free functions, not per object, so two captures alive
  // at once would redirect each other's lines.
  LogCapture() : m_path((m_folder.Root() / "sim.log").string()) {
    SetLogFilePath(m_path, false);
    SetLogLevel(4);
  }
  // The body runs before the members are destroyed, so the folder still exists while the log is
  // switched off and moved away from sim.log.
  ~LogCapture() {
    SetLogLevel(0);
    SetLogFilePath((m_folder.Root() / "closed.log").string(), false);
  }
  // A copy would switch the log off in its own destructor while the first object was still
  // capturing.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The file is read anew on each call, so the result holds the lines written up to that moment.
  std::vector<std::string> Lines() const {
    std::ifstream in(m_path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  // This must stay declared before m_path: members are initialised in declaration order, and the
  // path is built from the folder's root.
  TempConfigFolder m_folder{"vq10-simlog"};
  std::string m_path;
};

// The block error of every "Prediction = ..." line, in run order.
std::vector<double> BlockErrors(const std::vector<std::string>& lines) {
  // Only the block term is captured. A line without an (e_b) term directly after (e_i) does not
  // match and adds nothing, so the result can be shorter than the number of runs.
  static const std::regex kLine(R"(Prediction = \S+ \+ \S+ \(e_i\) \+ (\S+) \(e_b\) = \S+)");
  std::vector<double> errors;
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_search(line, m, kLine)) errors.push_back(std::stod(m[1]));
  }
  return errors;
}

}  // namespace

TEST(SimulateResponseData, WithoutNoiseEachRunGetsTheEquationsValue) {
  // 64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC at the eight runs,
  // by hand: (-1,-1,-1) 64.25 - 11.5 + 2.5 - 0.75 + 0.75 + 5 - 0.25 = 60;
  // (1,-1,-1) 64.25 + 11.5 + 2.5 - 0.75 - 0.75 - 5 + 0.25 = 72; likewise
  // 54, 68, 52, 83, 45, 80.
  const std::vector<double> expected = {60, 72, 54, 68, 52, 83, 45, 80};
  for (int mode : {kSimulationSimulate, kSimulationEquationOnly}) {
    MessageBoxRecorder boxes;
    OoDesign d;
    DesignBuilder(d).Rows(kCube).Responses(1).Build();
    const OoSimulation s =
        NumericSimulation("64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC", 3, mode);  // mStdDev 0
    ASSERT_TRUE(SimulateResponseData(s, d, 0, true));
    // Exact comparison holds because the coefficients are multiples of 0.25 and the settings are
    // -1 or 1, so the sums have no rounding error, and four significant digits leave these
    // two-digit values alone.
    EXPECT_EQ(Values(d, 0), expected) << mode;
    const OoResponse& r = *d.GetResponse(0);
    // The two modes give equal values without noise; what differs is the kind the response takes
    // on.
    EXPECT_EQ(r.type, mode == kSimulationEquationOnly ? kResponseEquation : kResponseNormal);
    ASSERT_NE(r.GetSimulation(), nullptr);
    EXPECT_EQ(r.GetSimulation()->mExpandedEquation, s.mExpandedEquation);
    EXPECT_EQ(r.GetSimulation()->mMode, mode);
    EXPECT_TRUE(r.changeFlag1);
    EXPECT_TRUE(r.changeFlag2);
    EXPECT_TRUE(boxes.Ids().empty());
  }
}

TEST(SimulateResponseData, TheEquationsUnitsAreTheSimulationsCoding) {
  // A from 10 to 20: coded -1 and 1 are actual 10 and 20, so 2A is 20 and 40
  // in actual units and -2 and 2 in coded units.
  for (int coding : {kCodingActual, kCodingCoded}) {
    OoDesign d;
    DesignBuilder(d).Numeric(1, 10, 20).Rows({{-1}, {1}}).Responses(1).Build();
    OoSimulation s = NumericSimulation("2A", 1);
    // Replaces the coded units the helper has set. The rows stay the same in both passes, so only
    // the reading of A in the equation changes.
    s.SetCoding(coding, kCodingLPseudo);
    SimulateResponseData(s, d, 0, true);
    EXPECT_EQ(Values(d, 0), coding == kCodingActual ? (std::vector<double>{20, 40}) : (std::vector<double>{-2, 2}));
  }
}

TEST(SimulateResponseData, SignificantDigitsRoundTheValues) {
  struct Case {
    const char* equation;
    int digits;
    double expected;
  };
  // Digits count from the first nonzero one, not from the decimal point: three digits turn
  // 0.0012344 into 0.00123 and 12.3456 into 12.3. Zero digits means no rounding.
  const Case cases[] = {{"12.3456", 3, 12.3}, {"0.0012344", 3, 0.00123}, {"12.3456", 0, 12.3456}};
  for (const Case& c : cases) {
    OoDesign d;
    DesignBuilder(d).Rows({{0}}).Responses(1).Build();
    OoSimulation s = NumericSimulation(c.equation, 1);
    s.mSignificantDigits = c.digits;
    SimulateResponseData(s, d, 0, true);
    EXPECT_EQ(Values(d, 0), std::vector<double>{c.expected}) << c.equation;
  }
  // Equation-only values are never rounded.
  OoDesign d;
  DesignBuilder(d).Rows({{0}}).Responses(1).Build();
  OoSimulation s = NumericSimulation("12.3456", 1, kSimulationEquationOnly);
  // The same setting gives 12.3 in the simulate mode above; here it has no effect.
  s.mSignificantDigits = 3;
  SimulateResponseData(s, d, 0, true);
  EXPECT_EQ(Values(d, 0), std::vector<double>{12.3456});
}

TEST(SimulateResponseData, PseudoDataFillsOnlyTheRunsItCovers) {
  // Five entries in twelve runs: runs 0 to 4 are filled; run 3 has no entry
  // and gets the equation's 50; the entry under 10 counts but lies beyond.
  OoDesign d;
  std::vector<std::vector<double>> rows(12, std::vector<double>{0});
  // The starting value 7 marks runs the simulation has not touched. Runs 5 to 11 keep it even
  // though the call asks to replace all values.
  DesignBuilder(d).Rows(rows).Responses(1).ResponseValues(0, std::vector<double>(12, 7.0)).Build();
  OoSimulation s = NumericSimulation("50", 1);
  s.mPseudoData = {{0, 1.5}, {1, 2.5}, {2, 3.5}, {4, 5.5}, {10, 99.0}};
  SimulateResponseData(s, d, 0, true);
  EXPECT_EQ(Values(d, 0), (std::vector<double>{1.5, 2.5, 3.5, 50, 5.5, 7, 7, 7, 7, 7, 7, 7}));
}

TEST(SimulateResponseData, WithoutReplaceAllPresentValuesStay) {
  OoDesign d;
  // Only the middle run is missing, so the first call fills it with 10 + 0 and leaves 5 and 6. The
  // second call replaces all three with 10 + A, which is 9, 10 and 11.
  DesignBuilder(d).Rows({{-1}, {0}, {1}}).Responses(1).ResponseValues(0, {5, kMissingValue, 6}).Build();
  const OoSimulation s = NumericSimulation("10 + A", 1);
  SimulateResponseData(s, d, 0, false);
  EXPECT_EQ(Values(d, 0), (std::vector<double>{5, 10, 6}));
  SimulateResponseData(s, d, 0, true);
  EXPECT_EQ(Values(d, 0), (std::vector<double>{9, 10, 11}));
}

TEST(SimulateResponseData, RunsWithAMissingSettingGetNoValue) {
  OoDesign d;
  // The first run lacks its B setting, so the equation has no value there; the second gives 1 + 1
  // + 1 = 3.
  DesignBuilder(d).Rows({{1, kMissingValue}, {1, 1}}).Responses(1).Build();
  SimulateResponseData(NumericSimulation("1 + A + B", 2), d, 0, true);
  const std::vector<double> v = Values(d, 0);
  EXPECT_TRUE(IsMissing(v[0]));
  EXPECT_EQ(v[1], 3.0);
}

TEST(SimulateResponseData, AllRunsOfABlockShareOneBlockError) {
  MessageBoxRecorder boxes;
  OoDesign d;
  std::vector<std::vector<double>> rows(8, std::vector<double>{0});
  DesignBuilder(d).Rows(rows).Responses(1).Blocks(2).Build();
  OoFloatArray& blocks = d.GetBlockFactor()->RunValues();
  // Blocks alternate from run to run, so run r belongs with run r % 2, which the comparison of
  // errors below uses.
  for (std::size_t r = 0; r < 8; ++r) blocks[r] = r % 2 == 0 ? 0.0 : 1.0;
  blocks[7] = kMissingValue;  // a run without a block gets no block error
  OoSimulation s = NumericSimulation("100", 1);
  s.mStdDev = 1.0;
  s.mSignificantDigits = 0;
  std::vector<double> first;
  for (int call = 0; call < 2; ++call) {
    // A new capture for each call has its own folder, so the lines read back belong to that call
    // alone.
    LogCapture log;
    SimulateResponseData(s, d, 0, true);
    const std::vector<double> e = BlockErrors(log.Lines());
    ASSERT_EQ(e.size(), 7u);  // the run without a block has no block term
    // Runs 0 and 1 are the references for their blocks. The index into e equals the run number
    // only because the run without a block is the last one; a gap earlier would shift the errors
    // after it.
    for (std::size_t r = 2; r < 7; ++r) EXPECT_EQ(e[r], e[r % 2]) << r;
    EXPECT_NE(e[0], e[1]);
    if (call == 0) {
      first = e;
    } else {
      EXPECT_NE(e[0], first[0]);  // drawn afresh by every call
    }
  }
}

TEST(SimulateResponseData, GroupErrorsWithAVarianceRatioOfZero) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}).Responses(1).Build();
  // The group error appears only for a design with hard-to-change factors, which the assertion
  // below confirms before anything is simulated.
  d.GetFactor(0)->changeClass = kChangeClassHard;
  // Integer division pairs the runs: 0 and 1 form group 0, 2 and 3 form group 1.
  for (int r = 0; r < 4; ++r) d.SetRunGroup(r, r / 2);
  ASSERT_TRUE(d.HasHardToChangeFactors());
  OoSimulation s = NumericSimulation("100", 2);
  s.mStdDev = 2.0;
  // The group error's standard deviation is the square root of the ratio times the squared run
  // deviation, here sqrt(0 * 2^2) = 0. The term is zero but still has to appear in the log, once
  // per group and in every prediction.
  s.mVarianceRatio = 0.0;
  LogCapture log;
  SimulateResponseData(s, d, 0, true);
  int groupLines = 0;
  int predictionLines = 0;
  for (const std::string& line : log.Lines()) {
    if (line.find("Error for group ") != std::string::npos) {
      ++groupLines;
      EXPECT_NE(line.find("= N(0, sqrt(0 * 2^2)) = N(0, 0) = 0"), std::string::npos) << line;
    }
    if (line.find("Prediction = 100 + ") != std::string::npos) {
      ++predictionLines;
      EXPECT_NE(line.find(" + 0 (e_g) = "), std::string::npos) << line;
    }
  }
  EXPECT_EQ(groupLines, 2);  // one per group
  EXPECT_EQ(predictionLines, 4);
}

TEST(SimulateResponseData, AClashingNameIsNumbered) {
  MessageBoxRecorder boxes;
  OoDesign d;
  DesignBuilder(d).Rows({{0}}).Responses(3).Build();
  d.GetResponse(0)->SetName("Yield");
  // Yield 2 is already taken, so the numbering has to pass over it and settle on Yield 3.
  d.GetResponse(1)->SetName("Yield 2");
  d.GetResponse(2)->SetName("Old");
  OoSimulation s = NumericSimulation("1", 1);
  s.mResponseName = "Yield";
  s.mResponseUnits = "kg";
  SimulateResponseData(s, d, 2, true);
  EXPECT_EQ(d.GetResponse(2)->name, "Yield 3");
  EXPECT_EQ(d.GetResponse(2)->units, "kg");
  ASSERT_EQ(boxes.Ids(), std::vector<int>{133});
  EXPECT_EQ(boxes.Texts()[0],
            "This design already has a Response Yield [changed to Yield 3]. The names must all be different.");
  // The response's own name is no clash.
  boxes.Clear();
  s.mResponseName = "Yield 2";
  // Response 1 already bears this name; the search for a clash must leave out the response being
  // filled, or it would be renamed for matching itself.
  SimulateResponseData(s, d, 1, true);
  EXPECT_EQ(d.GetResponse(1)->name, "Yield 2");
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(SimulateResponseData, TheInverseTransformationAndItsDomain) {
  // Natural log with k = 0: the equation's 2 becomes e^2 = 7.389056...,
  // rounded to four digits 7.389.
  {
    OoDesign d;
    DesignBuilder(d).Rows({{0}}).Responses(1).Build();
    OoSimulation s = NumericSimulation("2", 1);
    s.mTransformKind = kTransformNaturalLog;
    SimulateResponseData(s, d, 0, true);
    EXPECT_EQ(Values(d, 0), std::vector<double>{7.389});
  }
  // Equation-only: no rounding, and the response takes the transformation.
  {
    OoDesign d;
    DesignBuilder(d).Rows({{0}}).Responses(1).Build();
    OoSimulation s = NumericSimulation("2", 1, kSimulationEquationOnly);
    s.mTransformKind = kTransformNaturalLog;
    SimulateResponseData(s, d, 0, true);
    // The value is compared with the full e^2, not 7.389, which shows that the equation-only mode
    // skips the default rounding.
    EXPECT_DOUBLE_EQ(Values(d, 0)[0], std::exp(2.0));
    EXPECT_EQ(d.GetResponse(0)->GetTransform().kind, kTransformNaturalLog);
  }
  // Square root: t^2 - 1 needs t >= 0, so -A at A = 1 has no value; message
  // 104 asks, and No empties the whole column.
  for (int answer : {1, 0}) {
    MessageBoxRecorder boxes(answer);
    OoDesign d;
    DesignBuilder(d).Rows({{-1}, {1}}).Responses(1).Build();
    // The equation gives 3 at A = -1 and -3 at A = 1. The first is in the domain and becomes 3^2 -
    // 1 = 8; the second is not and has no value whichever answer is given.
    OoSimulation s = NumericSimulation("3 * -A", 1);
    s.mTransformKind = kTransformSquareRoot;
    // This is the constant taken off after squaring in the inverse transformation.
    s.mTransformParam1 = 1.0;
    SimulateResponseData(s, d, 0, true);
    EXPECT_EQ(boxes.Ids(), std::vector<int>{104});
    const std::vector<double> v = Values(d, 0);
    if (answer == 1) {
      EXPECT_EQ(v[0], 8.0);  // 3^2 - 1
    } else {
      EXPECT_TRUE(IsMissing(v[0]));
    }
    EXPECT_TRUE(IsMissing(v[1]));
    EXPECT_NE(d.GetResponse(0)->GetSimulation(), nullptr);  // bound in both cases
  }
}

TEST(SimulateResponseData, AFixedSeedRepeatsTheSimulation) {
  OoDesign d;
  DesignBuilder(d).Rows(kCube).Responses(1).Blocks(2).Build();
  OoFloatArray& blocks = d.GetBlockFactor()->RunValues();
  for (std::size_t r = 0; r < 8; ++r) blocks[r] = r < 4 ? 0.0 : 1.0;
  OoSimulation s = NumericSimulation("50 + 3A - B", 3);
  s.mStdDev = 2.0;
  SeedThreadRng(20261218);
  SimulateResponseData(s, d, 0, true);
  const std::vector<double> first = Values(d, 0);
  // The first simulation has advanced the generator, so the same seed must be set again for the
  // draws to repeat. With two blocks in the design, the block errors have to come from the same
  // generator too.
  SeedThreadRng(20261218);
  SimulateResponseData(s, d, 0, true);
  EXPECT_EQ(Values(d, 0), first);
  // Run 0 has A and B both at -1, so without noise it would hold 50 - 3 + 1 = 48.
  EXPECT_NE(first[0], 50 - 3 + 1);  // noise was added
}

TEST(SimulateResponseData, AResponseOutsideTheDesignIsRefused) {
  OoDesign d;
  DesignBuilder(d).Rows({{0}}).Responses(1).Build();
  // With one response the only valid index is 0; both neighbours of the range, 1 and -1, must
  // throw.
  EXPECT_THROW(SimulateResponseData(NumericSimulation("1", 1), d, 1, true), std::out_of_range);
  EXPECT_THROW(SimulateResponseData(NumericSimulation("1", 1), d, -1, true), std::out_of_range);
}

TEST(SimulateRun, NoiseHasTheSimulationsStandardDeviation) {
  // 10000 values of 100 + N(0, 2): the mean's standard error is 0.02 and the
  // standard deviation's about 2 / sqrt(2 * 9999) = 0.014; the limits are
  // four of each.
  OoDesign d;
  DesignBuilder(d).Rows({{0}}).Build();
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, true);
  OoCompModel model{OoModelSpace(factors)};
  model.SetExpression("100");
  OoSimulation s = NumericSimulation("100", 1);
  s.mStdDev = 2.0;
  // The fixed seed makes the sample the same on each run with the same generator, so the limits
  // below do not fail by chance from time to time.
  SeedThreadRng(4242);
  const int n = 10000;
  double sum = 0.0;
  double squares = 0.0;
  for (int k = 0; k < n; ++k) {
    // The two missing values stand for no group error and no block error, leaving the run's own
    // noise as the only random part.
    const double v = SimulateRun(s, OoFloatArray{0.0}, model, kMissingValue, kMissingValue);
    sum += v;
    squares += v * v;
  }
  const double mean = sum / n;
  // The sample standard deviation from running sums: the squares less n times the squared mean,
  // divided by n - 1, so the values need not be stored.
  const double sd = std::sqrt((squares - n * mean * mean) / (n - 1));
  EXPECT_NEAR(mean, 100.0, 0.08);
  EXPECT_NEAR(sd, 2.0, 0.06);
}

TEST(SimulateRun, BoundsClampOnlyNoisyValues) {
  OoDesign d;
  DesignBuilder(d).Rows({{0}}).Build();
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, true);
  OoCompModel model{OoModelSpace(factors)};
  model.SetExpression("100");
  OoSimulation s = NumericSimulation("100", 1);
  s.mLowBound = 150.0;
  s.mHighBound = 160.0;
  // No noise: the model's value, bounds or not.
  EXPECT_EQ(SimulateRun(s, OoFloatArray{0.0}, model, kMissingValue, kMissingValue), 100.0);
  // With noise, 100 + e lies below the low bound and is raised to it; a
  // group error of 100 puts it above the high one.
  s.mStdDev = 1.0;
  // Noise with deviation 1 would have to reach 50 for the value to get to 150 by itself, so the
  // result is the bound exactly, with no seed needed.
  EXPECT_EQ(SimulateRun(s, OoFloatArray{0.0}, model, kMissingValue, kMissingValue), 150.0);
  // The value lies near 100 + 100 = 200, far enough above 160 that the noise cannot bring it back
  // under the bound.
  EXPECT_EQ(SimulateRun(s, OoFloatArray{0.0}, model, 100.0, 0.0), 160.0);
}

TEST(MakeRandomSimulation, CoefficientsInTheirRanges) {
  // A numeric and a three-level categoric factor: the second-order model of
  // mixed process factors. B has two columns, so its terms get groups of two.
  OoDesign d;
  DesignBuilder(d).Numeric(1).Categoric(1, 3).Build();
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, true);
  const OoModelSpace space(factors);
  SeedThreadRng(7);
  // The coefficients are random, so the ranges are checked on twenty simulations drawn one after
  // another from the seeded generator.
  for (int trial = 0; trial < 20; ++trial) {
    const OoSimulation s = MakeRandomSimulation(space);
    EXPECT_EQ(s.mMode, kSimulationSimulate);
    EXPECT_GE(s.mStdDev, 2.0);
    EXPECT_LT(s.mStdDev, 10.0);
    EXPECT_EQ(s.mFactorCount, 2);
    EXPECT_EQ(s.mFactorTypes, (std::vector<int>{kFactorNumeric, kFactorCategoric}));
    EXPECT_EQ(s.mFactorLevels, (OoSortableArray<int>{2, 3}));
    EXPECT_TRUE(s.HasEquation());
    // Terms: intercept, then coefficient (or group) and term text.
    std::vector<std::string> terms;
    std::string text = s.mEquationText;
    // Cuts the text at each " + ", erasing the term and the three characters of the separator.
    // What is left after the last one is the final term, added below. Splitting on plus alone
    // suffices because the coefficients are at least 1 and so never negative.
    for (std::size_t at; (at = text.find(" + ")) != std::string::npos; text.erase(0, at + 3)) {
      terms.push_back(text.substr(0, at));
    }
    terms.push_back(text);
    ASSERT_GE(terms.size(), 4u) << s.mEquationText;
    const int intercept = std::stoi(terms[0]);
    // std::stoi stops at the first character that is not a digit, so comparing the text again
    // proves the intercept is a whole number with nothing after it: "95.5" would give 95 and fail.
    EXPECT_EQ(terms[0], std::to_string(intercept));
    EXPECT_GE(intercept, 80);
    EXPECT_LE(intercept, 119);
    static const std::regex kSingle(R"(([0-9.]+)([A-Z][A-Z^0-9]*))");
    // A term with two columns is written with both coefficients in braces, as in {2.5,7.1}B. The
    // caret in the letter class is literal, since it is not the first character there, and admits
    // powers such as A^2.
    static const std::regex kGroup(R"(\{([0-9.]+),([0-9.]+)\}([A-Z][A-Z^0-9]*))");
    bool groupOfB = false;
    for (std::size_t t = 1; t < terms.size(); ++t) {
      std::smatch m;
      if (std::regex_match(terms[t], m, kGroup)) {
        EXPECT_NE(m[3].str().find('B'), std::string::npos) << terms[t];  // only B has two columns
        for (int k : {1, 2}) {
          EXPECT_GE(std::stod(m[k]), 1.0);
          EXPECT_LT(std::stod(m[k]), 10.0);
        }
        // Only the main effect of B counts here; an interaction such as AB also comes as a group
        // but does not set the flag.
        if (m[3] == "B") groupOfB = true;
      } else {
        // This has to stop the test on a mismatch, because the lines after it read the captured
        // groups.
        ASSERT_TRUE(std::regex_match(terms[t], m, kSingle)) << terms[t];
        EXPECT_EQ(m[2].str().find('B'), std::string::npos) << terms[t];
        EXPECT_GE(std::stod(m[1]), 1.0);
        EXPECT_LT(std::stod(m[1]), 10.0);
      }
    }
    EXPECT_TRUE(groupOfB) << s.mEquationText;
  }
}

TEST(MakeRandomSimulation, NoFactorsGiveTheMean) {
  // The braces make the argument an empty vector; with parentheses the line would declare a
  // function instead of an object.
  const OoModelSpace space(std::vector<OoFactorInfo>{});
  const OoSimulation s = MakeRandomSimulation(space);
  const int intercept = std::stoi(s.mEquationText);
  // With no factors there are no terms to add, so the whole equation is the intercept and equals
  // its own number written out.
  EXPECT_EQ(s.mEquationText, std::to_string(intercept));
  EXPECT_GE(intercept, 80);
  EXPECT_LE(intercept, 119);
}

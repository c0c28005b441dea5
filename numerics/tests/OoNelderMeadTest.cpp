#include "numerics/OoNelderMead.h"

#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace fs = std::filesystem;

namespace {

// A function of the variables with fixed search ranges; records every point it
// is asked about.
class TestFunction : public OoOptimizable {
 public:
  TestFunction(std::vector<double> lows, std::vector<double> highs, std::function<double(const std::vector<double>&)> f)
      : lows_(std::move(lows)), highs_(std::move(highs)), f_(std::move(f)) {}

  double Objective(const IRealArray& point) override {
    std::vector<double> x(point.Size());
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = point.ValueAt(i);
    points.push_back(x);
    return f_(x);
  }
  int GetVariableCount() const override { return static_cast<int>(lows_.size()); }
  void GetBounds(int i, double& low, double& high) const override {
    low = lows_[i];
    high = highs_[i];
  }
  void ApplyConstraints(IRealArray& vertex) override {
    ++constraintCalls;
    if (constrain) constrain(vertex);
  }
  double GetTolerance() const override { return tolerance; }
  int GetMaxIterations() const override { return maxIterations; }
  std::string GetVariableName(int i) const override { return std::string(1, static_cast<char>('A' + i)); }

  std::vector<std::vector<double>> points;
  int constraintCalls = 0;
  std::function<void(IRealArray&)> constrain;
  double tolerance = 1e-6;
  int maxIterations = 5000;

 private:
  std::vector<double> lows_, highs_;
  std::function<double(const std::vector<double>&)> f_;
};

// Answers the listed values in turn, then `after` for every later call.
std::function<double(const std::vector<double>&)> Script(std::vector<double> values, double after) {
  auto queue = std::make_shared<std::deque<double>>(values.begin(), values.end());
  return [queue, after](const std::vector<double>&) {
    if (queue->empty()) return after;
    const double v = queue->front();
    queue->pop_front();
    return v;
  };
}

class NelderMeadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFraction_ = OoMathPrefs::GetOptiSimpFrac();
    GetMathPrefs().SetValue(OoMathPrefs::kOptiSimpFrac, OoValue(0.1));
    ClearMessageQueue();
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kOptiSimpFrac, OoValue(savedFraction_));
    SetAskToDoubleLimitHook({});
    ResetMessageModes();
    ClearMessageQueue();
  }

  static bool Run(TestFunction& f, const OoFloatArray& start, OoFloatArray& result, bool& alwaysDouble, bool& stop,
                  OoNelderMead* minimiser = nullptr) {
    OoNelderMead local(f);
    OoNelderMead& nm = minimiser ? *minimiser : local;
    return nm.Minimize(start, result, alwaysDouble, stop);
  }

  double savedFraction_ = 0.1;
};

std::vector<double> Column(const OoMatrix& m, int v) {
  std::vector<double> c(m.GetRowCount());
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = m.Get(v, i);
  return c;
}

}  // namespace

TEST_F(NelderMeadTest, QuadraticBowlConvergesToItsMinimum) {
  TestFunction f({-2, -2}, {2, 2}, [](const std::vector<double>& x) {
    return (x[0] - 1) * (x[0] - 1) + 2 * (x[1] + 0.5) * (x[1] + 0.5);
  });
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  EXPECT_TRUE(Run(f, OoFloatArray{-1.5, 1.5}, result, alwaysDouble, stop));
  ASSERT_EQ(result.size(), 2u);
  EXPECT_NEAR(result[0], 1.0, 1e-5);
  EXPECT_NEAR(result[1], -0.5, 1e-5);
  EXPECT_FALSE(alwaysDouble);
  EXPECT_FALSE(stop);
}

TEST_F(NelderMeadTest, RelativeTestEndsAShallowBowl) {
  // Values near 100: the relative test ends the search while the simplex is
  // still wide, so the result is only near the minimum.
  TestFunction f({0, 0}, {10, 10},
                 [](const std::vector<double>& x) { return 100 + (x[0] - 3) * (x[0] - 3) + (x[1] - 4) * (x[1] - 4); });
  OoNelderMead nm(f);
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  EXPECT_TRUE(nm.Minimize(OoFloatArray{8, 1}, result, alwaysDouble, stop));
  EXPECT_NEAR(result[0], 3.0, 0.02);
  EXPECT_NEAR(result[1], 4.0, 0.02);
  // The result is vertex 0 of the final simplex.
  EXPECT_EQ(Column(nm.GetSimplex(), 0), (std::vector<double>{result[0], result[1]}));
}

TEST_F(NelderMeadTest, OneVariableRunsWithTwoVertices) {
  TestFunction f({0}, {1}, [](const std::vector<double>& x) { return (x[0] - 0.3) * (x[0] - 0.3); });
  OoNelderMead nm(f);
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  EXPECT_TRUE(nm.Minimize(OoFloatArray{0.5}, result, alwaysDouble, stop));
  EXPECT_EQ(nm.GetSimplex().GetRowCount(), 1u);
  EXPECT_EQ(nm.GetSimplex().GetColumnCount(), 2u);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_NEAR(result[0], 0.3, 1e-5);
}

TEST_F(NelderMeadTest, StartSimplexStepsTowardTheFartherBound) {
  struct Case {
    double start;
    double vertex1;  // vertex 1 of a one-variable range 0..10, fraction 0.1
  } cases[] = {
      {2.0, 3.0},    // nearer the low bound: upward
      {8.0, 7.0},    // nearer the high bound: downward
      {5.0, 6.0},    // equal distances: upward
      {9.5, 8.5},    // downward
      {12.0, 11.0},  // above hi: downward, still above
  };
  for (const auto& c : cases) {
    // Every vertex at 1e10: the search gives up at once and leaves the start simplex.
    TestFunction f({0}, {10}, [](const std::vector<double>&) { return kNoSolutionValue; });
    OoNelderMead nm(f);
    OoFloatArray result;
    bool alwaysDouble = false, stop = false;
    EXPECT_FALSE(nm.Minimize(OoFloatArray{c.start}, result, alwaysDouble, stop));
    EXPECT_EQ(nm.GetSimplex().Get(0, 0), c.start);
    EXPECT_DOUBLE_EQ(nm.GetSimplex().Get(1, 0), c.vertex1) << c.start;
  }
}

TEST_F(NelderMeadTest, StartAboveTheHighBoundMovesEveryOtherVertexDown) {
  TestFunction f({0, 0}, {10, 10}, [](const std::vector<double>&) { return kNoSolutionValue; });
  OoNelderMead nm(f);
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  EXPECT_FALSE(nm.Minimize(OoFloatArray{10.5, 4}, result, alwaysDouble, stop));
  const OoMatrix& s = nm.GetSimplex();
  EXPECT_EQ(Column(s, 0), (std::vector<double>{10.5, 4}));
  EXPECT_EQ(Column(s, 1), (std::vector<double>{9.5, 4}));
  EXPECT_EQ(Column(s, 2), (std::vector<double>{9.5, 5}));
  // Result is vertex 0; start vertices are evaluated but not counted.
  EXPECT_EQ(result, (OoFloatArray{10.5, 4}));
  EXPECT_EQ(nm.GetEvaluationCount(), 0);
  EXPECT_EQ(f.points.size(), 3u);
}

TEST_F(NelderMeadTest, StepFractionComesFromTheMathPreference) {
  GetMathPrefs().SetValue(OoMathPrefs::kOptiSimpFrac, OoValue(0.2));
  TestFunction f({-1}, {1}, [](const std::vector<double>&) { return kNoSolutionValue; });
  OoNelderMead nm(f);
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  nm.Minimize(OoFloatArray{0.5}, result, alwaysDouble, stop);
  EXPECT_DOUBLE_EQ(nm.GetSimplex().Get(1, 0), 0.1);
}

TEST_F(NelderMeadTest, EveryStartVertexPassesThroughApplyConstraints) {
  TestFunction f({0, 0}, {1, 1}, [](const std::vector<double>&) { return kNoSolutionValue; });
  // Scale a vertex down to a sum of 1 when it exceeds it.
  f.constrain = [](IRealArray& v) {
    const double sum = v.ValueAt(0) + v.ValueAt(1);
    if (sum > 1) {
      *v.ElementPtr(0) /= sum;
      *v.ElementPtr(1) /= sum;
    }
  };
  OoNelderMead nm(f);
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  nm.Minimize(OoFloatArray{0.5, 0.5}, result, alwaysDouble, stop);
  EXPECT_EQ(f.constraintCalls, 3);
  const OoMatrix& s = nm.GetSimplex();
  EXPECT_DOUBLE_EQ(s.Get(1, 0), 0.6 / 1.1);
  EXPECT_DOUBLE_EQ(s.Get(1, 1), 0.5 / 1.1);
  EXPECT_DOUBLE_EQ(s.Get(2, 0), 0.5 / 1.1);
  // The vertices were evaluated where ApplyConstraints left them.
  EXPECT_DOUBLE_EQ(f.points[1][0], 0.6 / 1.1);
}

TEST_F(NelderMeadTest, EqualVertexValuesGiveUpOnlyAtNoSolutionOrZero) {
  struct Case {
    double value;
    bool converged;
  } cases[] = {{kNoSolutionValue, false}, {0.0, false}, {3.0, true}, {-2.0, true}};
  for (const auto& c : cases) {
    const double v = c.value;
    TestFunction f({0, 0}, {1, 1}, [v](const std::vector<double>&) { return v; });
    OoNelderMead nm(f);
    OoFloatArray result;
    bool alwaysDouble = false, stop = false;
    EXPECT_EQ(nm.Minimize(OoFloatArray{0.2, 0.7}, result, alwaysDouble, stop), c.converged) << v;
    EXPECT_EQ(nm.GetEvaluationCount(), 0);
    EXPECT_EQ(result, (OoFloatArray{0.2, 0.7}));
  }
}

TEST_F(NelderMeadTest, TinySimplexConvergesBeforeTheGiveUpTest) {
  // Vertices 0 and 1 closer than the tolerance: converged, even at 1e10.
  TestFunction f({0}, {1e-6}, [](const std::vector<double>&) { return kNoSolutionValue; });
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  EXPECT_TRUE(Run(f, OoFloatArray{0.0}, result, alwaysDouble, stop));
}

TEST_F(NelderMeadTest, ReflectionAsGoodAsTheBestIsExpanded) {
  // Vertices 0 (value 1) and 1 (value 5); the reflection at -1 ties the best
  // value, so the next point is the expansion at -2, not a contraction.
  TestFunction f({0}, {10}, Script({1, 5, 1}, 1));
  OoNelderMead nm(f);
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  EXPECT_TRUE(nm.Minimize(OoFloatArray{0.0}, result, alwaysDouble, stop));
  ASSERT_EQ(f.points.size(), 4u);
  EXPECT_EQ(f.points[0][0], 0.0);
  EXPECT_EQ(f.points[1][0], 1.0);
  EXPECT_EQ(f.points[2][0], -1.0);
  EXPECT_EQ(f.points[3][0], -2.0);
  EXPECT_EQ(nm.GetEvaluationCount(), 2);
  // The expansion was no better than the vertex it would replace (-1, value 1).
  EXPECT_EQ(Column(nm.GetSimplex(), 1), std::vector<double>{-1.0});
}

TEST_F(NelderMeadTest, FailedContractionShrinksAtDEvaluations) {
  // Start (0,0) in 0..10 squared: vertices (0,0)=1, (1,0)=5, (0,1)=6.
  // Reflection (1,-1) = 10 is worse than the second: contraction (0.25,0.5) = 7,
  // no better than the remembered 6, so the simplex shrinks toward (0,0).
  TestFunction f({0, 0}, {10, 10}, Script({1, 5, 6, 10, 7}, 1));
  OoNelderMead nm(f);
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  EXPECT_TRUE(nm.Minimize(OoFloatArray{0, 0}, result, alwaysDouble, stop));
  ASSERT_EQ(f.points.size(), 7u);
  EXPECT_EQ(f.points[3], (std::vector<double>{1, -1}));
  EXPECT_EQ(f.points[4], (std::vector<double>{0.25, 0.5}));
  EXPECT_EQ(f.points[5], (std::vector<double>{0.5, 0}));
  EXPECT_EQ(f.points[6], (std::vector<double>{0, 0.5}));
  EXPECT_EQ(nm.GetEvaluationCount(), 4);  // reflection, contraction and d = 2
  const OoMatrix& s = nm.GetSimplex();
  EXPECT_EQ(Column(s, 1), (std::vector<double>{0.5, 0}));
  EXPECT_EQ(Column(s, 2), (std::vector<double>{0, 0.5}));
}

TEST_F(NelderMeadTest, SuccessfulContractionReplacesTheWorstVertex) {
  // As above, but the contraction (value 2) beats the remembered 6: no shrink.
  TestFunction f({0, 0}, {10, 10}, Script({1, 5, 6, 10, 2}, 1));
  OoNelderMead nm(f);
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  nm.Minimize(OoFloatArray{0, 0}, result, alwaysDouble, stop);
  ASSERT_GE(f.points.size(), 6u);
  EXPECT_EQ(f.points[4], (std::vector<double>{0.25, 0.5}));
  // The next pass reflects vertex 1 through the centroid of (0,0) and (0.25,0.5):
  // vertex 2 was replaced and nothing was shrunk.
  EXPECT_EQ(f.points[5], (std::vector<double>{-0.75, 0.5}));
}

namespace {

// 1 + |x|^2 with tolerance 0 never converges; after `switchAt` calls every
// value is 0, which gives up once every vertex has been replaced.
std::function<double(const std::vector<double>&)> EndlessThenZero(int switchAt) {
  auto calls = std::make_shared<int>(0);
  return [calls, switchAt](const std::vector<double>& x) {
    if (++*calls > switchAt) return 0.0;
    return 1.0 + x[0] * x[0] + x[1] * x[1];
  };
}

}  // namespace

TEST_F(NelderMeadTest, LimitAsksOnceAndYesDoublesForTheWholeSearch) {
  int asks = 0;
  SetAskToDoubleLimitHook([&asks](std::int64_t count, int& limit, bool& alwaysDouble, bool&) {
    ++asks;
    EXPECT_GE(count, 5000);
    EXPECT_EQ(limit, 5000);
    alwaysDouble = true;
    limit *= 2;
    return true;
  });
  bool alwaysDouble = false, stop = false;
  OoFloatArray result;
  {
    TestFunction f({-1, -1}, {1, 1}, EndlessThenZero(7000));
    f.tolerance = 0.0;
    OoNelderMead nm(f);
    EXPECT_FALSE(nm.Minimize(OoFloatArray{0.5, 0.5}, result, alwaysDouble, stop));
    EXPECT_GT(nm.GetEvaluationCount(), 6990);
    EXPECT_LT(nm.GetEvaluationCount(), 7010);
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(alwaysDouble);
    EXPECT_FALSE(stop);
  }
  {
    // A later minimisation of the same search doubles 5000 and 10000 silently.
    TestFunction f({-1, -1}, {1, 1}, EndlessThenZero(12000));
    f.tolerance = 0.0;
    OoNelderMead nm(f);
    EXPECT_FALSE(nm.Minimize(OoFloatArray{0.5, 0.5}, result, alwaysDouble, stop));
    EXPECT_GT(nm.GetEvaluationCount(), 11990);
    EXPECT_EQ(asks, 1);
  }
}

TEST_F(NelderMeadTest, LimitAnsweredNoStopsThisAndLaterMinimisations) {
  int asks = 0;
  SetAskToDoubleLimitHook([&asks](std::int64_t, int&, bool&, bool& stop) {
    ++asks;
    stop = true;
    return false;
  });
  bool alwaysDouble = false, stop = false;
  OoFloatArray result;
  for (int run = 0; run < 2; ++run) {
    TestFunction f({-1, -1}, {1, 1}, EndlessThenZero(1000000));
    f.tolerance = 0.0;
    OoNelderMead nm(f);
    EXPECT_FALSE(nm.Minimize(OoFloatArray{0.5, 0.5}, result, alwaysDouble, stop));
    EXPECT_GE(nm.GetEvaluationCount(), 5000);
    EXPECT_LE(nm.GetEvaluationCount(), 5004);
    EXPECT_EQ(result.size(), 2u);
  }
  EXPECT_EQ(asks, 1);
  EXPECT_TRUE(stop);
  EXPECT_FALSE(alwaysDouble);
}

TEST_F(NelderMeadTest, DefaultQuestionAsksMessage397WithYesAndNo) {
  MessageBoxRecorder recorder;
  std::vector<OoMessageBoxRequest>& requests = recorder.boxes;
  int& answer = recorder.answer;
  const bool suppressed = IsMessageBoxSuppressed();

  int limit = 5000;
  bool alwaysDouble = false, stop = false;
  EXPECT_TRUE(AskToDoubleLimitByMessage(5000, limit, alwaysDouble, stop));
  EXPECT_EQ(limit, 10000);
  EXPECT_TRUE(alwaysDouble);
  EXPECT_FALSE(stop);
  if (!suppressed) {
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, 397);
    EXPECT_EQ(requests[0].buttonKind, 2);
    EXPECT_EQ(
        requests[0].text.rfind("The optimization search algorithm is stuck. Do you want to restart the search?", 0),
        0u);
  }
  EXPECT_EQ(QueuedMessageCount(), 0u);

  // No: answered without a box through the message's mode when boxes are
  // suppressed, else by the display.
  answer = 0;
  SetMessageMode(kMsgSearchStuck, 0);
  limit = 5000;
  alwaysDouble = false;
  EXPECT_FALSE(AskToDoubleLimitByMessage(5000, limit, alwaysDouble, stop));
  EXPECT_EQ(limit, 5000);
  EXPECT_FALSE(alwaysDouble);
  EXPECT_TRUE(stop);

  // Beyond 10^9 evaluations nobody is asked and nothing changes.
  requests.clear();
  stop = false;
  EXPECT_FALSE(AskToDoubleLimitByMessage(1000000001, limit, alwaysDouble, stop));
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(limit, 5000);
  EXPECT_FALSE(stop);
  EXPECT_FALSE(alwaysDouble);
  EXPECT_EQ(QueuedMessageCount(), 0u);
}

TEST_F(NelderMeadTest, EmptyStartReturnsFalseAndAnEmptyResult) {
  TestFunction f({}, {}, [](const std::vector<double>&) { return 0.0; });
  OoFloatArray result{1, 2};
  bool alwaysDouble = false, stop = false;
  EXPECT_FALSE(Run(f, OoFloatArray{}, result, alwaysDouble, stop));
  EXPECT_TRUE(result.empty());
  EXPECT_TRUE(f.points.empty());
}

TEST_F(NelderMeadTest, TraceWritesTheSimplexAndTheSteps) {
  const fs::path folder = fs::temp_directory_path() / ("vq10-nm-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path log = folder / "trace.log";
  SetLogFilePath(log.string(), false);
  SetLogLevel(5);
  OoNelderMead::SetTrace(true);

  TestFunction f({0}, {10}, Script({1, 5, 1}, 1));
  OoFloatArray result;
  bool alwaysDouble = false, stop = false;
  Run(f, OoFloatArray{0.0}, result, alwaysDouble, stop);

  OoNelderMead::SetTrace(false);
  SetLogLevel(0);
  SetLogFilePath((folder / "closed.log").string(), false);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  fs::remove_all(folder);

  EXPECT_NE(s.find("           A          Y\n"), std::string::npos) << s;
  EXPECT_NE(s.find("[0]        0          1 secondHighest lowest\n"), std::string::npos) << s;
  EXPECT_NE(s.find("[1]        1          5 highest\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Attempting ordinary 1.0 reflection.\n"), std::string::npos);
  EXPECT_NE(s.find("1 is better than comparison point ([1]) = 5\n"), std::string::npos) << s;
  EXPECT_NE(s.find("so replacing that point with -1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Point improved (1 <= 1), attempting expansion by 2.0 in good direction.\n"), std::string::npos);
  EXPECT_NE(s.find("Converged on a Point.\n"), std::string::npos);
}

// The multi-start search: the D-optimal designs of the 3 x 3 grid, the same
// result from the same base seed on one thread or many, progress texts and
// cancel, the failure texts, trial groups and the recording of a group's best
// design.
#include "optimal/search/MultiStartSearch.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/VisualTestMode.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/NarrowProduct.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoCandidatePassCancel.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/criteria/OoLinearOptimality.h"
#include "optimal/search/OoOptimalPointExchanger.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/tests/OptimalTestSupport.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using optimal_test::ScopedMathPref;

namespace {

const OoUserModel kFullQuadratic("Intercept A B AB A^2 B^2");

const OoModelSpace& Numeric(int factors) {
  static const OoModelSpace two({OoFactorInfo(), OoFactorInfo()});
  static const OoModelSpace three({OoFactorInfo(), OoFactorInfo(), OoFactorInfo()});
  return factors == 2 ? two : three;
}

// Every point of the grid {-1, 0, 1}^factors.
std::unique_ptr<OoCandidateWorkMatrix> Grid(const OoUserModel& model, int factors) {
  auto c = std::make_unique<OoCandidateWorkMatrix>(model, Numeric(factors), 1);
  c->SetShowProgress(false);
  int total = 1;
  for (int f = 0; f < factors; ++f) total *= 3;
  for (int i = 0; i < total; ++i) {
    OoFloatArray point(static_cast<std::size_t>(factors));
    for (int f = 0, rest = i; f < factors; ++f, rest /= 3) point[static_cast<std::size_t>(f)] = rest % 3 - 1.0;
    c->AddCandidate(point, 0);
  }
  return c;
}

// A DETMAX exchanger that counts its runs and can be slowed down or made to
// run out of memory.
// One Run per trial (no restarts), counted, optionally slowed or failing.
class TestExchanger : public OoDETMAXExchanger {
 public:
  explicit TestExchanger(const OoCandidateWorkMatrix* candidates) : OoDETMAXExchanger(candidates) { SetRestarts(0); }
  std::unique_ptr<OoOptimalExchanger> Clone() const override { return std::make_unique<TestExchanger>(*this); }
  double Run(const std::shared_ptr<OoWorkMatrix>& work,
             const std::shared_ptr<OoOptimalityCriterion>& criterion) override {
    const int run = ++runs;
    if (outOfMemory) throw std::bad_alloc();
    if (run == failingRun) throw std::logic_error("the trial failed");
    std::this_thread::sleep_for(delay);
    return OoDETMAXExchanger::Run(work, criterion);
  }

  static inline std::atomic<int> runs{0};
  // The run (counted from 1 over every copy) that throws an ordinary error.
  static inline std::atomic<int> failingRun{0};
  std::chrono::milliseconds delay{0};
  bool outOfMemory = false;
};

// The D-optimal search over a grid: candidates, one group, the template.
struct GridSearch {
  GridSearch(const OoUserModel& model, int factors, int trials)
      : candidates(Grid(model, factors)),
        templateMatrix(MakeWorkMatrix(model, Numeric(factors), 1)),
        exchanger(std::make_shared<TestExchanger>(candidates.get())) {
    groups.emplace_back(std::make_shared<OoCandidateBootstrap>(Grid(model, factors)), exchanger,
                        std::make_shared<OoDOptimality>(), trials);
  }

  int Run(int runs) {
    OoDOptimality compare;
    return MultiStartSearch(groups, *templateMatrix, runs, compare);
  }
  double BestValue(int group = 0) {
    OoDOptimality fresh;
    return fresh.Evaluate(*groups[static_cast<std::size_t>(group)].bestDesign, true);
  }

  std::unique_ptr<OoCandidateWorkMatrix> candidates;
  std::shared_ptr<OoWorkMatrix> templateMatrix;
  std::shared_ptr<TestExchanger> exchanger;
  std::vector<TrialGroup> groups;
};

// The full quadratic's row of a point of three factors: 1, a, b, c, ab, ac,
// bc, a^2, b^2, c^2.
arma::vec QuadraticRow3(const OoFloatArray& x) {
  const double a = x[0];
  const double b = x[1];
  const double c = x[2];
  return arma::vec{1.0, a, b, c, a * b, a * c, b * c, a * a, b * b, c * c};
}

std::vector<OoFloatArray> Points(const OoWorkMatrix& wm) {
  std::vector<OoFloatArray> out;
  for (int row = 0; row < wm.GetRowCount(); ++row) out.push_back(wm.GetPoint(row));
  return out;
}

// A display that records its messages and presses its button once the bar
// has moved, as a user would.
struct CancellingDisplay : OoProgressInterface {
  static inline std::mutex mutex;
  static inline std::vector<std::string> messages;
  static inline bool pressWhenMoved = false;

  bool SetFraction(double fraction) override {
    if (pressWhenMoved && fraction > 0.0) PressButton();
    return true;
  }
  void SetMessage(const std::string& text) override {
    StoreMessage(text);
    std::lock_guard lock(mutex);
    messages.push_back(text);
  }
  void SetElapsedSeconds(int) override {}
  void WaitForClose() override {}
  void EnableSkip(bool enable) override { StoreSkipEnabled(enable); }
  void EnableCancel(bool enable) override { StoreCancelEnabled(enable); }
  void HideBar(bool hide) override { StoreBarHidden(hide); }
};

class ScopedCancellingDisplay {
 public:
  explicit ScopedCancellingDisplay(bool pressWhenMoved)
      : m_previous(SetProgressReporterFactory([] { return std::make_unique<CancellingDisplay>(); })) {
    CancellingDisplay::messages.clear();
    CancellingDisplay::pressWhenMoved = pressWhenMoved;
    SetVisualTestMode(true);
  }
  ~ScopedCancellingDisplay() {
    SetVisualTestMode(false);
    SetProgressReporterFactory(m_previous);
  }

 private:
  ProgressReporterFactory m_previous;
};

}  // namespace

TEST(MultiStartSearch, FindsTheDOptimalDesignsOfTheThreeByThreeGrid) {
  // Full quadratic in A and B over the 3 x 3 grid; the maxima of det X'X over
  // every multiset of grid points (exhaustive enumeration in R, max of
  // det(crossprod(X[rows, ])) over all 3003 and 24310 multisets): 256 for 6
  // runs, 5184 for 9 runs.
  struct Case {
    int runs;
    double best;
  };
  for (const Case& k : {Case{6, std::log(256.0)}, Case{9, std::log(5184.0)}}) {  // 5.545177444, 8.553332238
    GridSearch search(kFullQuadratic, 2, 20);
    SeedThreadRng(21);
    EXPECT_EQ(search.Run(k.runs), 0);
    const TrialGroup& group = search.groups[0];
    ASSERT_NE(group.bestDesign, nullptr);
    EXPECT_EQ(group.bestDesign->GetRowCount(), k.runs);
    EXPECT_NEAR(search.BestValue(), k.best, 1e-9);
    EXPECT_NEAR(group.bestValue, k.best, 1e-9);
    EXPECT_EQ(group.bestBalanceFactor, 1.0);
    EXPECT_FALSE(IsCancelRequested());
  }
}

TEST(MultiStartSearch, TheSameBaseSeedGivesTheSameResultOnAnyNumberOfThreads) {
  std::vector<OoFloatArray> first;
  double firstValue = 0.0;
  {
    const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, 1);
    for (int repeat = 0; repeat < 2; ++repeat) {
      GridSearch search(kFullQuadratic, 2, 6);
      SeedThreadRng(1234);
      EXPECT_EQ(search.Run(8), 0);
      const TrialGroup& group = search.groups[0];
      if (repeat == 0) {
        first = Points(*group.bestDesign);
        firstValue = group.bestValue;
      } else {
        EXPECT_EQ(Points(*group.bestDesign), first);
        EXPECT_EQ(group.bestValue, firstValue);
      }
    }
  }
  const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, 8);
  GridSearch search(kFullQuadratic, 2, 6);
  SeedThreadRng(1234);
  EXPECT_EQ(search.Run(8), 0);
  EXPECT_NEAR(search.groups[0].bestValue, firstValue, 1e-9 * std::fabs(firstValue));
  // The same design too, not only one as good: ties go to the lowest trial.
  EXPECT_EQ(Points(*search.groups[0].bestDesign), first);
}

TEST(MultiStartSearch, RepeatedSearchesOnSeveralThreadsMatchTheSingleThreadSearch) {
  // Three factors, full quadratic (p = 10), 14 runs from the 27 grid points,
  // 10 trials: every search from base seed 99 must find the single-thread
  // search's best value, whatever order the threads finish the trials in.
  const OoUserModel model = BuildStandardModel(1, 2, 3);
  ASSERT_EQ(model.GetTermCount(), 10);
  double single = 0.0;
  {
    const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, 1);
    GridSearch search(model, 3, 10);
    SeedThreadRng(99);
    search.Run(14);
    single = search.BestValue();
  }
  for (int threadCount : {2, 8}) {
    const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, threadCount);
    for (int repeat = 0; repeat < 10; ++repeat) {
      GridSearch search(model, 3, 10);
      SeedThreadRng(99);
      EXPECT_EQ(search.Run(14), 0);
      EXPECT_NEAR(search.BestValue(), single, 1e-9 * std::fabs(single)) << threadCount << " threads, " << repeat;
    }
  }
}

TEST(MultiStartSearch, ShowsProgressAndKeepsTheDesignsFoundBeforeACancel) {
  const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, 1);
  const ScopedCancellingDisplay display(true);
  testsupport::MessageBoxRecorder boxes;
  GridSearch search(kFullQuadratic, 2, 200);
  search.exchanger->delay = std::chrono::milliseconds(2);
  TestExchanger::runs = 0;
  SeedThreadRng(8);
  EXPECT_EQ(search.Run(9), 0);
  // The trials still queued at the cancel were skipped.
  EXPECT_GT(TestExchanger::runs.load(), 0);
  EXPECT_LT(TestExchanger::runs.load(), 200);
  ASSERT_NE(search.groups[0].bestDesign, nullptr);
  EXPECT_EQ(search.groups[0].bestDesign->GetRowCount(), 9);
  EXPECT_FALSE(IsCancelRequested());
  // Skipped trials count as completed.
  ASSERT_FALSE(CancellingDisplay::messages.empty());
  EXPECT_EQ(CancellingDisplay::messages.front(), "Searching for optimal design.\n0 of 200 trial designs completed.");
  EXPECT_EQ(CancellingDisplay::messages.back(), "Searching for optimal design.\n200 of 200 trial designs completed.");
  // The user is told the design is the best of a stopped search.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The design search was cancelled before it finished. The design "
                                                    "built is the best one found so far."});
}

// A progress given to the search that asks it to stop after a few steps:
// the trials stop, CancelException reaches the caller, no design is taken
// and the template is as it was; the cancel flag is clear afterwards.
TEST(MultiStartSearch, AGivenProgressThatAsksToStopEndsTheSearchWithACancel) {
  const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, 2);
  testsupport::MessageBoxRecorder boxes;
  GridSearch search(kFullQuadratic, 2, 200);
  search.exchanger->delay = std::chrono::milliseconds(2);
  TestExchanger::runs = 0;
  SeedThreadRng(8);
  const int rowsBefore = search.templateMatrix->GetRowCount();
  testsupport::RecordingProgress progress(3);
  OoDOptimality compare;
  EXPECT_THROW(MultiStartSearch(search.groups, *search.templateMatrix, 9, compare, &progress), CancelException);
  EXPECT_GE(progress.calls, 4);
  EXPECT_EQ(progress.GetMaximum(), 200.0);
  EXPECT_LT(TestExchanger::runs.load(), 200);
  EXPECT_EQ(search.templateMatrix->GetRowCount(), rowsBefore);
  EXPECT_FALSE(IsCancelRequested());
  EXPECT_TRUE(boxes.Texts().empty());
}

// Over more candidates than the criteria price at once (the grid of 271 x
// 271 points of -1 to 1 in steps of 1/135: 73,441 candidates, priced a
// block at a time), a seed gives the same design on one worker and on four.
TEST(MultiStartSearch, ALargeCandidateSetGivesTheSameDesignOnAnyNumberOfWorkers) {
  auto grid = std::make_unique<OoCandidateWorkMatrix>(kFullQuadratic, Numeric(2), 1);
  grid->SetShowProgress(false);
  std::vector<OoFloatArray> points;
  for (int a = 0; a < 271; ++a)
    for (int b = 0; b < 271; ++b) points.push_back({(a - 135) / 135.0, (b - 135) / 135.0});
  grid->AddCandidates(points, 0);
  ASSERT_GT(static_cast<arma::uword>(grid->GetCandidateCount()), kFormBlockThreshold);
  grid->GetModelMatrix();
  std::vector<std::vector<OoFloatArray>> designs;
  std::vector<double> values;
  for (const int workers : {1, 4}) {
    const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, workers);
    auto exchanger = std::make_shared<TestExchanger>(grid.get());
    std::vector<TrialGroup> groups;
    groups.emplace_back(std::make_shared<OoCandidateBootstrap>(CopyCandidateWorkMatrix(*grid)), exchanger,
                        std::make_shared<OoDOptimality>(), 4);
    auto templateMatrix = MakeWorkMatrix(kFullQuadratic, Numeric(2), 1);
    SeedThreadRng(21);
    OoDOptimality compare;
    ASSERT_EQ(MultiStartSearch(groups, *templateMatrix, 8, compare), 0);
    designs.push_back(Points(*groups[0].bestDesign));
    values.push_back(compare.Evaluate(*groups[0].bestDesign, true));
  }
  EXPECT_EQ(designs[0], designs[1]);
  EXPECT_EQ(values[0], values[1]);
  EXPECT_EQ(designs[0].size(), 8U);
}

// Point exchange under I and D over more candidates than are priced at
// once and than the D criterion copies (the 48^3 grid of -1 to 1: 110,592
// candidates of 10 model columns), where each trial keeps the candidates'
// forms and follows every change of its design: a seed gives the same
// design on one worker and on four, the value the search reports is that of
// the runs it returns (1 / trace(W inv(X'X)) for I, log det X'X for D), and
// it is at least the value of the same search with the forms made afresh at
// every pricing.
TEST(MultiStartSearch, ASearchOverALargeCandidateSetFollowingTheFormsGivesTheSameDesignOnAnyNumberOfWorkers) {
  const OoUserModel quadratic3("Intercept A B C AB AC BC A^2 B^2 C^2");
  auto grid = std::make_unique<OoCandidateWorkMatrix>(quadratic3, Numeric(3), 1);
  grid->SetShowProgress(false);
  std::vector<OoFloatArray> points;
  for (int a = 0; a < 48; ++a)
    for (int b = 0; b < 48; ++b)
      for (int c = 0; c < 48; ++c) points.push_back({(2 * a - 47) / 47.0, (2 * b - 47) / 47.0, (2 * c - 47) / 47.0});
  grid->AddCandidates(points, 0);
  const arma::mat& C = grid->GetModelMatrix();
  ASSERT_GT(C.n_cols, kFormBlockThreshold);
  ASSERT_GT(C.n_elem, 1U << 20);
  // The moments of the model over the grid, C C' / n, and the same made
  // from the grid's points in the test's own order of the terms.
  const arma::mat W = C * C.t() / static_cast<double>(C.n_cols);
  arma::mat ownWeight(10, 10, arma::fill::zeros);
  for (const OoFloatArray& x : points) {
    const arma::vec f = QuadraticRow3(x);
    ownWeight += f * f.t();
  }
  ownWeight /= static_cast<double>(points.size());
  struct Case {
    const char* name;
    std::function<std::shared_ptr<OoOptimalityCriterion>()> make;
    // The value of the runs' model rows X (one per column), from the runs.
    std::function<double(const arma::mat&)> value;
    // The same search with the forms made afresh at every pricing.
    double afresh;
  };
  const Case cases[] = {
      {"I", [&] { return std::make_shared<OoIVOptimality>(W); },
       [&](const arma::mat& X) { return 1.0 / arma::trace(ownWeight * arma::inv_sympd(X * X.t())); },
       2.2177271365965594},
      {"D", [] { return std::make_shared<OoDOptimality>(); },
       [](const arma::mat& X) { return arma::log_det_sympd(X * X.t()); }, 18.614522965872922},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::vector<OoFloatArray>> designs;
    std::vector<double> values;
    for (const int workers : {1, 4}) {
      const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, workers);
      auto exchanger = std::make_shared<TestExchanger>(grid.get());
      std::vector<TrialGroup> groups;
      groups.emplace_back(std::make_shared<OoCandidateBootstrap>(CopyCandidateWorkMatrix(*grid)), exchanger, k.make(),
                          4);
      auto templateMatrix = MakeWorkMatrix(quadratic3, Numeric(3), 1);
      SeedThreadRng(22);
      const auto compare = k.make();
      ASSERT_EQ(MultiStartSearch(groups, *templateMatrix, 14, *compare), 0);
      const OoWorkMatrix& best = *groups[0].bestDesign;
      designs.push_back(Points(best));
      values.push_back(compare->Evaluate(best, true));
      // From the runs alone, with the terms in an order of the test's own.
      ASSERT_EQ(designs.back().size(), 14U);
      arma::mat X(10, 14);
      for (arma::uword r = 0; r < 14; ++r) X.col(r) = QuadraticRow3(designs.back()[r]);
      EXPECT_NEAR(values.back(), k.value(X), 1e-10 * std::fabs(values.back()));
    }
    EXPECT_EQ(designs[0], designs[1]);
    EXPECT_EQ(values[0], values[1]);
    EXPECT_GE(values[0], k.afresh - 1e-12 * std::fabs(k.afresh));
  }
}

// A given progress that asks the search over the 48^3 grid (110,592
// candidates, 27 blocks of 4096 a pass) to stop once a trial is nine blocks
// into a pass over the candidates: the trials end at their next look at the
// cancel, so that after the stop the four workers go on to at most two
// blocks each (counted at each block a pass starts), not to the end of the
// pass; CancelException reaches the caller and the template is as it was.
TEST(MultiStartSearch, AStopInsideAPassOverALargeCandidateSetEndsTheSearchWithinAFewBlocks) {
  const OoUserModel quadratic3("Intercept A B C AB AC BC A^2 B^2 C^2");
  auto grid = std::make_unique<OoCandidateWorkMatrix>(quadratic3, Numeric(3), 1);
  grid->SetShowProgress(false);
  std::vector<OoFloatArray> points;
  for (int a = 0; a < 48; ++a)
    for (int b = 0; b < 48; ++b)
      for (int c = 0; c < 48; ++c) points.push_back({(2 * a - 47) / 47.0, (2 * b - 47) / 47.0, (2 * c - 47) / 47.0});
  grid->AddCandidates(points, 0);
  const arma::mat& C = grid->GetModelMatrix();
  ASSERT_EQ(C.n_cols, 110592U);
  const arma::mat W = C * C.t() / static_cast<double>(C.n_cols);
  constexpr int kWorkers = 4;
  constexpr arma::uword kBlock = OoCandidatePassCancel::kCandidatesPerCheck;

  std::atomic<int> blocks{0};
  std::atomic<bool> partway{false};
  OoCandidatePassCancel::SetObserver([&](arma::uword first) {
    ++blocks;
    if (first >= 9 * kBlock) partway = true;
  });
  struct ClearObserver {
    ~ClearObserver() { OoCandidatePassCancel::SetObserver({}); }
  } clearObserver;
  // Answers stop from the first look after a trial is partway through a
  // pass, and keeps the count of blocks started by then.
  class StopPartway : public OoTaskProgress {
   public:
    StopPartway(const std::atomic<int>& blocks_, const std::atomic<bool>& partway_)
        : OoTaskProgress(true), m_blocks(blocks_), m_partway(partway_) {}
    bool SetValue(double value) override {
      OoTaskProgress::SetValue(value);
      if (atStop < 0 && m_partway.load()) {
        atStop = m_blocks.load();
        RequestCancel();
      }
      return atStop < 0;
    }
    int atStop = -1;

   private:
    const std::atomic<int>& m_blocks;
    const std::atomic<bool>& m_partway;
  } progress(blocks, partway);

  const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, kWorkers);
  testsupport::MessageBoxRecorder boxes;
  auto exchanger = std::make_shared<TestExchanger>(grid.get());
  std::vector<TrialGroup> groups;
  groups.emplace_back(std::make_shared<OoCandidateBootstrap>(CopyCandidateWorkMatrix(*grid)), exchanger,
                      std::make_shared<OoIVOptimality>(W), 40);
  auto templateMatrix = MakeWorkMatrix(quadratic3, Numeric(3), 1);
  const int rowsBefore = templateMatrix->GetRowCount();
  SeedThreadRng(23);
  OoIVOptimality compare(W);
  EXPECT_THROW(MultiStartSearch(groups, *templateMatrix, 14, compare, &progress), CancelException);
  ASSERT_GE(progress.atStop, 10);
  EXPECT_LE(blocks.load() - progress.atStop, 2 * kWorkers) << progress.atStop << " " << blocks.load();
  EXPECT_EQ(templateMatrix->GetRowCount(), rowsBefore);
  EXPECT_FALSE(IsCancelRequested());
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST(MultiStartSearch, NoDesignFromAnyTrialIsAnError) {
  {
    // Every trial runs out of memory.
    GridSearch search(kFullQuadratic, 2, 4);
    search.exchanger->outOfMemory = true;
    try {
      search.Run(9);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(),
                   "A design of the specified size cannot be computed due to memory limitations. Reduce the size of "
                   "the model or the number of runs requested.");
    }
    EXPECT_EQ(search.groups[0].memoryFailure.load(), 1);
    EXPECT_FALSE(IsCancelRequested());
  }
  // Every initial design fails: candidates that never vary B.
  auto flat = std::make_unique<OoCandidateWorkMatrix>(kFullQuadratic, Numeric(2), 1);
  flat->SetShowProgress(false);
  for (double a : {-1.0, 0.0, 1.0}) flat->AddCandidate(OoFloatArray{a, 0.0}, 0);
  GridSearch search(kFullQuadratic, 2, 4);
  search.groups[0].bootstrap = std::make_shared<OoCandidateBootstrap>(std::move(flat));
  try {
    search.Run(9);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "The optimal build algorithm was unable to generate a design. Click the Help button for more "
                 "information and for suggested solutions.");
  }
  EXPECT_EQ(search.groups[0].memoryFailure.load(), 0);
  EXPECT_FALSE(IsCancelRequested());
}

TEST(MultiStartSearch, AnOrdinaryErrorInOneTrialEndsTheSearchWithThatError) {
  testsupport::MessageBoxRecorder boxes;
  const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, 1);
  GridSearch search(kFullQuadratic, 2, 20);
  TestExchanger::runs = 0;
  TestExchanger::failingRun = 3;
  try {
    search.Run(9);
    ADD_FAILURE() << "the search ended as if every trial had run";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "the trial failed");
  }
  TestExchanger::failingRun = 0;
  // On one worker the trials after the failing one are stopped before they run.
  EXPECT_EQ(TestExchanger::runs.load(), 3);
  EXPECT_FALSE(IsCancelRequested());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MultiStartSearch, EqualGroupsChooseTheLowerIndex) {
  testsupport::MessageBoxRecorder boxes;  // a search run to its end says nothing
  GridSearch search(kFullQuadratic, 2, 20);
  search.groups.push_back(search.groups[0]);
  SeedThreadRng(5);
  EXPECT_EQ(search.Run(6), 0);
  EXPECT_NEAR(search.BestValue(0), std::log(256.0), 1e-9);
  EXPECT_NEAR(search.BestValue(1), std::log(256.0), 1e-9);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(TrialGroup, ATrialCountOfZeroMeansThePreference) {
  const ScopedMathPref boot(OoMathPrefs::kOptimalRandBoot, 3);
  EXPECT_EQ(TrialGroup().trialCount, 3);
  GridSearch search(kFullQuadratic, 2, 0);
  EXPECT_EQ(search.groups[0].trialCount, 3);
  TestExchanger::runs = 0;
  SeedThreadRng(6);
  search.Run(6);
  EXPECT_EQ(TestExchanger::runs.load(), 3);
}

TEST(TrialGroup, ACopyHasItsOwnCriterionAndNoLock) {
  GridSearch search(kFullQuadratic, 2, 5);
  SeedThreadRng(2);
  search.Run(6);
  const TrialGroup& group = search.groups[0];
  ASSERT_NE(group.lock, nullptr);
  const TrialGroup copy(group);
  EXPECT_EQ(copy.trialCount, 5);
  EXPECT_EQ(copy.bootstrap, group.bootstrap);
  EXPECT_EQ(copy.exchanger, group.exchanger);
  EXPECT_EQ(copy.bestDesign, group.bestDesign);
  EXPECT_EQ(copy.bestValue, group.bestValue);
  ASSERT_NE(copy.criterion, nullptr);
  EXPECT_NE(copy.criterion, group.criterion);
  EXPECT_EQ(copy.lock, nullptr);
  TrialGroup moved;
  moved = TrialGroup(group);
  EXPECT_EQ(moved.bestDesign, group.bestDesign);
  EXPECT_EQ(moved.trialCount, 5);
}

TEST(RunTrialTask, AGroupKeepsItsBestTrialFromTheFirstValidOne) {
  // Each task's value from the trial it runs (seed = base + index); the group
  // must end with the largest, and its very first design with its own value.
  // Without improvement passes the trials end at different values.
  const ScopedMathPref loops(OoMathPrefs::kOptimalLoops, 0);
  GridSearch search(kFullQuadratic, 2, 1);
  TrialGroup& group = search.groups[0];
  group.lock = std::make_unique<std::mutex>();
  const std::uint32_t base = 4000;
  double best = kInvalidCriterionValue;
  std::vector<double> values;
  for (int index = 0; index < 6; ++index) {
    SeedThreadRng(base + static_cast<std::uint32_t>(index));
    const double value =
        RunTrial(*search.templateMatrix, *group.bootstrap, *group.exchanger, *group.criterion, 7, false).first;
    ASSERT_NE(value, kInvalidCriterionValue);
    RunTrialTask(base, index, group, *search.templateMatrix, 7, false);
    if (index == 0) {
      EXPECT_EQ(group.bestValue, value);
    }
    best = std::max(best, value);
    EXPECT_NEAR(group.bestValue, best, kCriterionTolerance) << index;
    values.push_back(value);
  }
  // The trials did differ, and a later one was better than the first.
  EXPECT_GT(best, values.front() + 1e-6);
  // A cancel skips the task.
  const auto kept = group.bestDesign;
  SetCancelRequested(true);
  RunTrialTask(base, 99, group, *search.templateMatrix, 7, false);
  SetCancelRequested(false);
  EXPECT_EQ(group.bestDesign, kept);
}

TEST(RunTrialTask, TiedTrialsKeepTheLowestTaskWhateverTheOrderTheyFinishIn) {
  // Trials that reach the optimum of the quadratic on the 3 x 3 grid tie:
  // the group must keep the same one however the pool's threads happen to
  // finish them.
  const std::uint32_t base = 77;
  std::vector<double> values;
  {
    GridSearch probe(kFullQuadratic, 2, 1);
    TrialGroup& group = probe.groups[0];
    for (int index = 0; index < 8; ++index) {
      SeedThreadRng(base + static_cast<std::uint32_t>(index));
      values.push_back(
          RunTrial(*probe.templateMatrix, *group.bootstrap, *group.exchanger, *group.criterion, 8, false).first);
    }
  }
  const double best = *std::max_element(values.begin(), values.end());
  int firstBest = -1;
  int ties = 0;
  for (int index = 0; index < 8; ++index) {
    if (std::fabs(values[static_cast<std::size_t>(index)] - best) > kCriterionTolerance) continue;
    if (firstBest < 0) firstBest = index;
    ++ties;
  }
  ASSERT_GE(ties, 2);

  std::vector<std::vector<OoFloatArray>> kept;
  for (const bool reverse : {false, true}) {
    GridSearch search(kFullQuadratic, 2, 1);
    TrialGroup& group = search.groups[0];
    group.lock = std::make_unique<std::mutex>();
    for (int step = 0; step < 8; ++step)
      RunTrialTask(base, reverse ? 7 - step : step, group, *search.templateMatrix, 8, false);
    EXPECT_EQ(group.bestTrial, firstBest) << reverse;
    EXPECT_NEAR(group.bestValue, best, kCriterionTolerance);
    kept.push_back(Points(*group.bestDesign));
  }
  EXPECT_EQ(kept[0], kept[1]);
}

namespace {

// A restarting point exchanger that counts its restarts' perturbations.
class CountingRestarts : public OoDETMAXExchanger {
 public:
  explicit CountingRestarts(const OoCandidateWorkMatrix* candidates) : OoDETMAXExchanger(candidates) {}
  std::unique_ptr<OoOptimalExchanger> Clone() const override { return std::make_unique<CountingRestarts>(*this); }
  bool Perturb(OoWorkMatrix& work, int rows) override {
    ++perturbs;
    return OoDETMAXExchanger::Perturb(work, rows);
  }
  static inline std::atomic<int> perturbs{0};
};

}  // namespace

// The pieces a trial's restarts run in: restarts / 30, from 1 to 4. Point
// exchange runs 200 restarts a trial at the default 20 starts (6 -> 4
// pieces), a tenth of them at 200 starts (20: 1 piece) and half at 40 (100:
// 3); coordinate exchange's 400 make 4. Beyond 50000 free rows x columns^2
// the restarts fall with the square of that size: 100 rows of 50 columns,
// 250000, keep 200 x 0.2^2 = 8 restarts, one piece. A criterion without
// restarts (distance) and a design of whole plots run none, so one piece.
TEST(TrialPieceCount, ManyRestartsRunInUpToFourPieces) {
  const auto candidates = Grid(kFullQuadratic, 2);
  OoDETMAXExchanger point(candidates.get());
  ASSERT_EQ(point.GetRestarts(), 200);
  struct Case {
    double share;
    int criterion;
    bool groups;
    int free;
    std::uint64_t columns;
    int restarts;
    int pieces;
  };
  const Case cases[] = {
      {1.0, kCriterionD, false, 28, 28, 200, 4},      {0.1, kCriterionD, false, 28, 28, 20, 1},
      {0.5, kCriterionD, false, 28, 28, 100, 3},      {1.0, kCriterionD, false, 100, 50, 8, 1},
      {1.0, kCriterionDistance, false, 28, 28, 0, 1}, {1.0, kCriterionD, true, 28, 28, 0, 1},
      {1.0, kCriterionA, false, 6, 6, 200, 4},
  };
  for (const Case& c : cases) {
    point.SetRestartBudgetShare(c.share);
    EXPECT_EQ(TrialRestartCount(point, c.criterion, c.groups, c.free, c.columns), c.restarts) << c.share;
    EXPECT_EQ(TrialPieceCount(point, c.criterion, c.groups, c.free, c.columns), c.pieces) << c.share;
  }
  point.SetRestarts(400);
  point.SetRestartBudgetShare(1.0);
  EXPECT_EQ(TrialPieceCount(point, kCriterionD, false, 28, 28), 4);
}

// One of four pieces of a trial of 200 restarts runs (200 - 3 x 8) / 4 = 44
// of them (each piece's own initial design stands for a fresh chain's 8),
// the whole trial all 200 (without fresh chains every restart perturbs).
TEST(RunTrial, APieceRunsItsShareOfTheRestarts) {
  const auto candidates = Grid(kFullQuadratic, 2);
  CountingRestarts exchanger(candidates.get());
  exchanger.SetFreshChains(false);
  const auto templateMatrix = MakeWorkMatrix(kFullQuadratic, Numeric(2), 1);
  OoCandidateBootstrap bootstrap(Grid(kFullQuadratic, 2));
  const OoDOptimality criterion;
  for (const auto& [pieces, perturbs] : {std::pair{1, 200}, std::pair{4, 44}}) {
    CountingRestarts::perturbs = 0;
    SeedThreadRng(5);
    const auto [value, design] = RunTrial(*templateMatrix, bootstrap, exchanger, criterion, 8, false, pieces);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetRowCount(), 8);
    EXPECT_EQ(CountingRestarts::perturbs.load(), perturbs) << pieces << " pieces";
  }
}

// A search whose trials run in pieces (three trials of point exchange with
// its restarts, four pieces each) finds the same design on one thread and on
// eight, and its progress counts the three trials, not the twelve pieces.
TEST(MultiStartSearch, TrialsInPiecesGiveTheSameDesignOnAnyNumberOfThreadsAndCountAsTrials) {
  const OoUserModel model = BuildStandardModel(1, 2, 3);
  const auto candidates = Grid(model, 3);
  const auto templateMatrix = MakeWorkMatrix(model, Numeric(3), 1);
  const auto exchanger = std::make_shared<CountingRestarts>(candidates.get());
  ASSERT_EQ(TrialPieceCount(*exchanger, kCriterionD, false, 14, 10), 4);
  const auto search = [&](int threadCount) {
    const ScopedMathPref threads(OoMathPrefs::kOptimalThreads, threadCount);
    std::vector<TrialGroup> groups;
    groups.emplace_back(std::make_shared<OoCandidateBootstrap>(Grid(model, 3)), exchanger,
                        std::make_shared<OoDOptimality>(), 3);
    SeedThreadRng(77);
    OoDOptimality compare;
    EXPECT_EQ(MultiStartSearch(groups, *templateMatrix, 14, compare), 0);
    return std::pair{Points(*groups[0].bestDesign), groups[0].bestValue};
  };
  const ScopedCancellingDisplay display(false);
  CountingRestarts::perturbs = 0;
  const auto [single, singleValue] = search(1);
  EXPECT_GT(CountingRestarts::perturbs.load(), 0);
  ASSERT_FALSE(CancellingDisplay::messages.empty());
  EXPECT_EQ(CancellingDisplay::messages.front(), "Searching for optimal design.\n0 of 3 trial designs completed.");
  EXPECT_EQ(CancellingDisplay::messages.back(), "Searching for optimal design.\n3 of 3 trial designs completed.");
  for (const std::string& text : CancellingDisplay::messages) EXPECT_EQ(text.find("of 12"), std::string::npos) << text;
  const auto [several, severalValue] = search(8);
  EXPECT_EQ(several, single);
  EXPECT_EQ(severalValue, singleValue);
}

// Candidate work matrix: availability, groups of hard-to-change settings,
// picks, finding groups and candidates, copies, the text form and reading one
// shared matrix from several threads.
#include "optimal/search/OoCandidateWorkMatrix.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/VisualTestMode.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoWorkMatrix.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

namespace {

OoFactorInfo Numeric(bool hardToChange = false) {
  OoFactorInfo f;
  if (hardToChange) f.changeClass = kChangeClassHard;
  return f;
}

// Factor A hard to change, B easy; model (1, A, B, AB).
std::shared_ptr<OoCandidateWorkMatrix> SplitPlotCandidates() {
  auto c = MakeCandidateWorkMatrix(OoUserModel("Intercept A B AB"), OoModelSpace({Numeric(true), Numeric()}), 1);
  c->SetShowProgress(false);
  return c;
}

}  // namespace

TEST(OoCandidateWorkMatrix, Availability) {
  auto c = SplitPlotCandidates();
  c->AddCandidates({{-1, -1}, {-1, 1}, {0, 0}, {1, -1}, {1, 1}}, 0);
  EXPECT_TRUE(c->HasAvailable());
  EXPECT_EQ(c->GetAvailableCount(), 5u);
  c->MarkUnavailable(2);
  c->MarkUnavailable(2);
  EXPECT_EQ(c->GetAvailableCount(), 4u);
  EXPECT_FALSE(c->IsAvailable(2));
  for (int i = 0; i < 5; ++i) c->MarkUnavailable(i);
  EXPECT_FALSE(c->HasAvailable());
  EXPECT_EQ(c->PickAvailable(), -1);
  c->MarkAllAvailable();
  EXPECT_EQ(c->GetAvailableCount(), 5u);
  c->MarkUnavailable(0);
  c->RemoveCandidate(0);
  c->RemoveCandidate(0);
  EXPECT_EQ(c->GetCandidateCount(), 3);
  EXPECT_EQ(c->GetAvailableCount(), 3u);
  EXPECT_EQ(c->FindCandidate(OoFloatArray{1, -1}), 1);
  EXPECT_EQ(c->FindCandidate(OoFloatArray{1, -1 + 1e-15}), -1);
  SeedThreadRng(3);
  for (int k = 0; k < 20; ++k) EXPECT_TRUE(c->IsAvailable(c->PickAvailable()));
}

// Candidates added as one list (no progress shown, no groups) join those
// already there with their model rows, availability and a new content stamp,
// as when added one by one. Model (1, A, B, AB): (-1, 0.5) gives the row
// (1, -1, 0.5, -0.5), (0.25, 2) gives (1, 0.25, 2, 0.5).
TEST(OoCandidateWorkMatrix, CandidatesAddedAtOnce) {
  auto c = MakeCandidateWorkMatrix(OoUserModel("Intercept A B AB"), OoModelSpace({Numeric(), Numeric()}), 1);
  c->SetShowProgress(false);
  c->AddCandidate(OoFloatArray{1, 1}, 0);
  const std::uint64_t before = c->GetContentStamp();
  c->AddCandidates({{-1, 0.5}, {0.25, 2}}, 0);
  EXPECT_NE(c->GetContentStamp(), before);
  ASSERT_EQ(c->GetCandidateCount(), 3);
  EXPECT_EQ(c->GetAvailableCount(), 3u);
  EXPECT_TRUE(c->IsAvailable(2));
  EXPECT_EQ(c->GetPoint(1), (OoFloatArray{-1, 0.5}));
  const arma::mat& X = c->GetModelMatrix();
  ASSERT_EQ(X.n_cols, 3u);
  const double expected[3][4] = {{1, 1, 1, 1}, {1, -1, 0.5, -0.5}, {1, 0.25, 2, 0.5}};
  for (arma::uword j = 0; j < 3; ++j)
    for (arma::uword i = 0; i < 4; ++i) EXPECT_EQ(X(i, j), expected[j][i]) << j << " " << i;
  // Cleared and filled again: another stamp, only the new candidates.
  const std::uint64_t filled = c->GetContentStamp();
  c->Clear();
  c->AddCandidates({{0, 0}}, 0);
  EXPECT_NE(c->GetContentStamp(), filled);
  EXPECT_EQ(c->GetCandidateCount(), 1);
  EXPECT_EQ(c->GetModelMatrix()(1, 0), 0.0);
}

TEST(OoCandidateWorkMatrix, GroupsOfHardToChangeSettings) {
  auto c = SplitPlotCandidates();
  c->AddCandidates({{-1, -1}, {-1, 1}, {0, 0}, {1, -1}, {1, 1}, {0, 1}}, 0);
  EXPECT_EQ(c->GetGroupOfCandidate(0), -1);
  EXPECT_EQ(c->PickGroupWithAvailable(1), 0);  // no groups yet
  c->BuildGroups();
  // A takes three values: three groups of two candidates each.
  ASSERT_EQ(c->GetGroupCount(), 3);
  std::int64_t total = 0;
  for (int g = 0; g < 3; ++g) total += c->GetGroup(g).GetSize();
  EXPECT_EQ(total, 6);
  EXPECT_EQ(c->GetGroupOfCandidate(5), 1);
  EXPECT_EQ(c->CandidatesInGroupOf(OoFloatArray{0, 0.3}), OoIndex({2, 5}));
  EXPECT_EQ(c->FindGroup(OoFloatArray{1}, true, 0), 2);
  EXPECT_EQ(c->FindGroup(OoFloatArray{1 + 1e-15}, true, 0), -1);
  EXPECT_EQ(c->FindGroup(OoFloatArray{1 + 1e-15, 0}, false, 0), 2);
  // One available candidate in every group: none has two.
  c->MarkUnavailable(0);
  c->MarkUnavailable(2);
  c->MarkUnavailable(3);
  EXPECT_EQ(c->GetGroup(0).GetAvailable(), 1);
  EXPECT_EQ(c->PickGroupWithAvailable(2), -1);
  EXPECT_NE(c->PickGroupWithAvailable(1), -1);
  EXPECT_EQ(c->PickAvailable(1), 5);

  // A new candidate joins its group without being counted; removing one keeps
  // the later group entries aligned.
  c->AddCandidate(OoFloatArray{-1, 0.5}, 0);
  EXPECT_EQ(c->GetGroupOfCandidate(6), 0);
  EXPECT_EQ(c->GetGroup(0).GetSize(), 2);
  c->RemoveCandidate(1);
  EXPECT_EQ(c->GetGroup(0).GetSize(), 1);
  EXPECT_EQ(c->GetGroupOfCandidate(4), 1);  // the former candidate 5
  EXPECT_EQ(c->GetGroupOfCandidate(5), 0);  // the added one

  // Clear drops the candidates with their group entries; the groups stay, and
  // the next candidate's entry is entry 0.
  c->Clear();
  EXPECT_EQ(c->GetCandidateCount(), 0);
  EXPECT_EQ(c->GetGroupCount(), 3);
  c->AddCandidate(OoFloatArray{1, 0.25}, 0);
  EXPECT_EQ(c->GetGroupOfCandidate(0), 2);
  EXPECT_EQ(c->CandidatesInGroupOf(OoFloatArray{1, 0}), OoIndex({0}));

  // ClearWithGroups drops the group records too: the next candidate opens
  // group 0 whatever its setting.
  c->ClearWithGroups();
  EXPECT_EQ(c->GetGroupCount(), 0);
  EXPECT_TRUE(c->AreGroupsOn());
  c->AddCandidate(OoFloatArray{1, 0.25}, 0);
  EXPECT_EQ(c->GetGroupOfCandidate(0), 0);
  EXPECT_EQ(c->GetGroupCount(), 1);
}

TEST(OoCandidateWorkMatrix, FromWorkMatrixAndCopies) {
  auto m = MakeWorkMatrix(OoUserModel("Intercept A B"), OoModelSpace({Numeric(true), Numeric()}), 1);
  m->SetGroups(2, 4);
  for (const OoFloatArray& p : {OoFloatArray{-1, 0}, OoFloatArray{1, 0}, OoFloatArray{-1, 1}}) m->AddRow(p);
  OoCandidateWorkMatrix c(*m);
  EXPECT_EQ(c.GetCandidateCount(), 3);
  EXPECT_EQ(c.GetAvailableCount(), 3u);
  EXPECT_NE(c.GetRowStore().GetVersion(), m->GetVersion());
  EXPECT_EQ(c.GetGroupOfCandidate(2), 0);
  EXPECT_EQ(c.GetGroupCount(), 2);

  // A copy shares the points and rows, made current, until one of the two
  // changes them: that one takes a store of its own, of another version.
  auto copy = CopyCandidateWorkMatrix(c);
  EXPECT_EQ(&copy->GetRowStore(), &c.GetRowStore());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.GetRowStore().IsCurrent(i)) << i;
  copy->MarkUnavailable(0);
  EXPECT_TRUE(c.IsAvailable(0));
  EXPECT_EQ(copy->GetGroupOfCandidate(1), 1);
  copy->SetCandidatePoint(2, OoFloatArray{1, 1});
  EXPECT_NE(&copy->GetRowStore(), &c.GetRowStore());
  EXPECT_NE(copy->GetRowStore().GetVersion(), c.GetRowStore().GetVersion());
  EXPECT_EQ(c.GetPoint(2), (OoFloatArray{-1, 1}));
  EXPECT_EQ(c.GetModelRow(2)(2), 1.0);
  EXPECT_EQ(copy->GetModelRow(2)(1), 1.0);
}

TEST(OoCandidateWorkMatrix, TextForm) {
  auto c = SplitPlotCandidates();
  c->AddCandidates({{-1, 1}, {1, 0}}, 0);
  c->MarkUnavailable(1);
  std::ostringstream out;
  out << *c;
  EXPECT_EQ(out.str(),
            "Point: [group]  Block,  Point\n0: [18446744073709551615] 0, -1 1 \n1: [18446744073709551615]* 0, 1 0 "
            "\n\n");
  c->BuildGroups();
  std::ostringstream grouped;
  grouped << *c;
  EXPECT_EQ(grouped.str(),
            "Point: [group]  Block,  Point\n0: [0] 0, -1 1 \n1: [1]* 0, 1 0 \nGroups:\n"
            "[0]: max size 1 available candidates 1\n\t-1 1 \n"
            "[1]: max size 1 available candidates 1\n\t1 0 \n ^- unavailable\n\n");
}

TEST(OoCandidateWorkMatrix, SharedReadsFromManyThreads) {
  auto c = SplitPlotCandidates();
  SeedThreadRng(11);
  for (int i = 0; i < 200; ++i) c->AddCandidate(OoFloatArray{RandomUniform(-1, 1), RandomUniform(-1, 1)}, 0);
  // Every row computed once before the matrix is shared.
  const arma::mat reference = c->GetModelMatrix();
  std::vector<arma::mat> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&, t] {
      seen[t].set_size(reference.n_rows, reference.n_cols);
      for (int i = 0; i < c->GetCandidateCount(); ++i) seen[t].col(static_cast<arma::uword>(i)) = c->GetModelRow(i);
    });
  for (std::thread& t : threads) t.join();
  for (const arma::mat& m : seen) EXPECT_TRUE(arma::approx_equal(m, reference, "absdiff", 0.0));
  const arma::vec row = c->GetModelRow(7);
  const OoFloatArray& p = c->GetPoint(7);
  EXPECT_DOUBLE_EQ(row[3], p[0] * p[1]);
}

namespace {

// Three numeric factors, A hard to change, on the 17 x 17 x 17 grid of
// -1 to 1 in steps of 1/8: 4,913 points, more than one piece of the rows
// made under a progress.
std::vector<OoFloatArray> GridOf17() {
  std::vector<OoFloatArray> points;
  for (int a = 0; a < 17; ++a)
    for (int b = 0; b < 17; ++b)
      for (int c = 0; c < 17; ++c) points.push_back({(a - 8) / 8.0, (b - 8) / 8.0, (c - 8) / 8.0});
  return points;
}

std::shared_ptr<OoCandidateWorkMatrix> QuadraticCandidates(bool groups) {
  auto c = MakeCandidateWorkMatrix(OoUserModel("Intercept A B C AB AC BC A^2 B^2 C^2"),
                                   OoModelSpace({Numeric(true), Numeric(), Numeric()}), 2);
  c->SetShowProgress(false);
  if (groups) c->BuildGroups();
  return c;
}

}  // namespace

// Added as one list under a progress, the candidates are those added one by
// one: the same count and order, blocks, groups and model rows to the bit,
// every row made before the matrix is handed on.
TEST(OoCandidateWorkMatrix, CandidatesAddedUnderAProgressAreThoseAddedOneByOne) {
  const std::vector<OoFloatArray> points = GridOf17();
  for (const bool groups : {false, true}) {
    auto one = QuadraticCandidates(groups);
    auto all = QuadraticCandidates(groups);
    one->AddCandidate(OoFloatArray{0, 0, 0}, 0);
    all->AddCandidate(OoFloatArray{0, 0, 0}, 0);
    for (const OoFloatArray& p : points) one->AddCandidate(p, 1);
    testsupport::RecordingProgress progress;
    all->AddCandidates(points, 1, &progress);
    EXPECT_EQ(progress.texts, std::vector<std::string>{kAddingCandidatesText});
    EXPECT_GE(progress.calls, 2);
    EXPECT_EQ(progress.values.back(), 4913.0);
    for (int i = 0; i < all->GetCandidateCount(); ++i) EXPECT_TRUE(all->GetRowStore().IsCurrent(i)) << i;
    ASSERT_EQ(all->GetCandidateCount(), 4914);
    EXPECT_EQ(all->GetAvailableCount(), 4914u);
    EXPECT_EQ(all->GetGroupCount(), one->GetGroupCount());
    if (groups) {
      EXPECT_EQ(all->GetGroupCount(), 17);
    }
    const arma::mat& x = all->GetModelMatrix();
    const arma::mat& y = one->GetModelMatrix();
    ASSERT_EQ(x.n_rows, 11u);  // one block entry and ten terms
    ASSERT_EQ(x.n_cols, y.n_cols);
    for (int i = 0; i < all->GetCandidateCount(); ++i) {
      ASSERT_EQ(all->GetPoint(i), one->GetPoint(i)) << i;
      EXPECT_EQ(all->GetBlockOfCandidate(i), one->GetBlockOfCandidate(i)) << i;
      EXPECT_EQ(all->GetGroupOfCandidate(i), one->GetGroupOfCandidate(i)) << i;
    }
    EXPECT_EQ(std::memcmp(x.memptr(), y.memptr(), x.n_elem * sizeof(double)), 0);
    // Point 1 is (-1, -1, -1) in the last of two blocks: (-1, 1, -1, -1, -1,
    // 1, 1, 1, 1, 1, 1); the last (1, 1, 1) the same but for A, B, C.
    const double first[11] = {-1, 1, -1, -1, -1, 1, 1, 1, 1, 1, 1};
    for (arma::uword r = 0; r < 11; ++r) EXPECT_EQ(x(r, 1), first[r]) << r;
    for (arma::uword r = 2; r < 5; ++r) EXPECT_EQ(x(r, 4913), 1.0) << r;
  }
}

// A cancel while the candidates are added throws CancelException and leaves
// the matrix as it was: its candidates, rows, availability and stamp.
TEST(OoCandidateWorkMatrix, ACancelledAdditionLeavesTheCandidatesAsTheyWere) {
  for (const bool groups : {false, true}) {
    auto c = QuadraticCandidates(groups);
    c->AddCandidates({{0, 0, 0}, {1, -1, 0.5}}, 0);
    c->MarkUnavailable(1);
    const std::uint64_t stamp = c->GetContentStamp();
    const int groupCount = c->GetGroupCount();
    const arma::mat before = c->GetModelMatrix();
    testsupport::RecordingProgress progress(1);
    EXPECT_THROW(c->AddCandidates(GridOf17(), 0, &progress), CancelException);
    EXPECT_EQ(progress.calls, 2);
    ASSERT_EQ(c->GetCandidateCount(), 2);
    EXPECT_EQ(c->GetAvailableCount(), 1u);
    EXPECT_FALSE(c->IsAvailable(1));
    EXPECT_EQ(c->GetContentStamp(), stamp);
    EXPECT_EQ(c->GetGroupCount(), groupCount);
    EXPECT_EQ(c->GetPoint(1), (OoFloatArray{1, -1, 0.5}));
    EXPECT_TRUE(arma::approx_equal(c->GetModelMatrix(), before, "absdiff", 0.0));
    // And it takes candidates again as before.
    c->AddCandidates({{1, 1, 1}}, 0);
    EXPECT_EQ(c->GetCandidateCount(), 3);
    EXPECT_EQ(c->GetModelMatrix()(2, 2), 1.0);
  }
}

// The display the candidates show of their own offers Cancel, and a cancel
// pressed there stops the addition.
TEST(OoCandidateWorkMatrix, TheOwnProgressDisplayOffersCancel) {
  class Pressed : public OoProgressCLI {
   public:
    Pressed() { cancelRequested_ = true; }
  };
  bool offered = false;
  const ProgressReporterFactory previous = SetProgressReporterFactory([] {
    auto display = std::make_unique<Pressed>();
    return std::unique_ptr<OoProgressInterface>(std::move(display));
  });
  const bool visual = IsVisualTestMode();
  SetVisualTestMode(true);  // the display shows at once
  auto c = QuadraticCandidates(false);
  c->SetShowProgress(true);
  try {
    c->AddCandidates(GridOf17(), 0);
  } catch (const CancelException&) {
    offered = true;
  }
  SetVisualTestMode(visual);
  SetProgressReporterFactory(previous);
  EXPECT_TRUE(offered);
  EXPECT_EQ(c->GetCandidateCount(), 0);
}

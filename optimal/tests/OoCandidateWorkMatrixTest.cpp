// Candidate work matrix: availability, groups of hard-to-change settings,
// picks, finding groups and candidates, copies, the text form and reading one
// shared matrix from several threads.
#include "optimal/search/OoCandidateWorkMatrix.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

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

  auto copy = CopyCandidateWorkMatrix(c);
  EXPECT_NE(copy->GetRowStore().GetVersion(), c.GetRowStore().GetVersion());
  copy->MarkUnavailable(0);
  EXPECT_TRUE(c.IsAvailable(0));
  EXPECT_EQ(copy->GetGroupOfCandidate(1), 1);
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

/*
 * Chooses, by Gram-Schmidt orthogonalisation, which candidate or fixed points enter an initial
 * design so that its rank grows. Both selectors test a model row against the basis of rows already
 * accepted. NextPoint only returns an index and leaves the basis alone, so the row has to reach
 * AddToBasis before the next call, or the following test is made against a stale basis.
 * SelectInitialPoints instead adds its choices itself, through the bootstrap. The whole-plot
 * selector keeps a second basis for the whole-plot columns and uses it when it opens a new whole
 * plot.
 */
#include "optimal/search/OoBootstrapPointSelector.h"

#include "foundation/io/LogFile.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <boost/format.hpp>

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

std::string TextOf(const OoCandidateWorkMatrix& candidates) {
  std::ostringstream text;
  WriteCandidateWorkMatrix(text, candidates);
  return text.str();
}

std::string TextOf(const OoWorkMatrix& matrix) {
  std::ostringstream text;
  WriteWorkMatrix(text, matrix);
  return text.str();
}

}  // namespace

// ---------------------------------------------------------------- Gram-Schmidt

OoGramSchmidtSelector::OoGramSchmidtSelector(OoWorkMatrix& matrix, OoCandidateWorkMatrix* candidates,
                                             OoBootstrap* bootstrap)
    : OoBootstrapPointSelector(matrix, candidates, bootstrap) {}

// Relies on the basis columns being orthonormal, since only then is Q Q'x the projection. With the
// single column (1, 0) and x = (3, 4) the residual is (0, 4), giving 16; an empty basis gives 25.
double OoGramSchmidtSelector::ResidualNormSquared(const arma::vec& modelRow) const {
  if (m_basis.n_cols == 0) return arma::dot(modelRow, modelRow);
  const arma::vec residual = modelRow - m_basis * (m_basis.t() * modelRow);
  return arma::dot(residual, residual);
}

// The tolerance is absolute, not relative to the row's length, so the scaling of the model columns
// affects the outcome.
bool OoGramSchmidtSelector::IncreasesRank(const arma::vec& modelRow) const {
  return std::abs(ResidualNormSquared(modelRow)) > kRankTolerance;
}

void OoGramSchmidtSelector::AddToBasis(const arma::vec& modelRow) {
  arma::vec residual = modelRow;
  if (m_basis.n_cols > 0) residual -= m_basis * (m_basis.t() * modelRow);
  // Written as a negated comparison so that a NaN residual is also rejected and never enters the
  // basis.
  const double squared = arma::dot(residual, residual);
  // The further runs of a started whole plot add nothing to its basis.
  if (!(squared > kRankTolerance)) return;
  m_basis.insert_cols(m_basis.n_cols, residual / std::sqrt(squared));
}

// Greedy choice: residuals are recomputed in each pass because every added point extends the
// basis. On cancellation the rows added so far stay in the work matrix.
std::int32_t OoGramSchmidtSelector::SelectInitialPoints(OoCandidateWorkMatrix& points) {
  points.MarkAllAvailable();
  const std::uint64_t count =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(points.GetCandidateCount()), m_matrix.GetModelRowLength());
  std::int32_t added = 0;
  for (std::uint64_t k = 0; k < count; ++k) {
    if (IsCancelRequested()) return -1;
    if (points.GetCandidateCount() == 0) break;
    int best = -1;
    double bestResidual = 0.0;
    for (int i = 0; i < points.GetCandidateCount(); ++i) {
      if (!points.IsAvailable(i)) continue;
      const double residual = ResidualNormSquared(points.GetModelRow(i));
      // The margin makes near ties go to the lower index and keeps out points that add no
      // direction. Residuals 4, 4, 9 pick index 2; 4, 4 pick index 0.
      if (residual > bestResidual + kRankTolerance) {
        best = i;
        bestResidual = residual;
      }
    }
    if (best == -1) break;
    m_bootstrap->AddFixedPoint(points, best);
    ++added;
  }
  return added;
}

std::int64_t OoGramSchmidtSelector::NextPoint() {
  while (m_candidates != nullptr && m_candidates->HasAvailable()) {
    const int c = m_candidates->PickAvailable();
    if (c == -1) return -1;
    if (IncreasesRank(m_candidates->GetModelRow(c))) return c;
    // Rejection is final because the basis only grows, so this residual cannot rise again later.
    m_candidates->MarkUnavailable(c);
  }
  return -1;
}

// ---------------------------------------------------------------- whole plots

OoRestrictRandomSelector::OoRestrictRandomSelector(OoWorkMatrix& matrix, OoCandidateWorkMatrix* candidates,
                                                   OoBootstrap* bootstrap)
    : OoGramSchmidtSelector(matrix, candidates, bootstrap),
      m_wholePlotSelector(std::make_unique<OoGramSchmidtSelector>(matrix, candidates, bootstrap)) {
  const OoUserModel& model = matrix.GetModel();
  const OoModelSpace& space = matrix.GetModelSpace();
  const OoSortableArray<int> hard = space.GetHardToChangeFactors();
  const std::vector<int> hardFactors(hard.begin(), hard.end());
  // Start offsets count from the first term column. With 12 entries per row and a last offset of
  // 10, two block entries come first, so a term at offsets 1 to 2 lies at entries 3 to 4.
  const OoIndex starts = space.GetTermColumnStarts(model, kModelColumnsTerms, 0, 0);
  // The block entries come first in a model row.
  const arma::uword blockEntries =
      starts.empty() ? 0 : matrix.GetModelRowLength() - static_cast<arma::uword>(starts.back());
  for (int t = 0; t < model.GetTermCount() && static_cast<std::size_t>(t) + 1 < starts.size(); ++t) {
    if (!model.GetTerm(t).UsesOnlyFactors(hardFactors, false)) continue;
    for (int c = starts[static_cast<std::size_t>(t)]; c < starts[static_cast<std::size_t>(t) + 1]; ++c)
      m_wholePlotColumns.push_back(blockEntries + static_cast<arma::uword>(c));
  }
  m_wholePlotsStarted = static_cast<std::uint64_t>(matrix.CountUsedGroups());
}

arma::vec OoRestrictRandomSelector::WholePlotPart(const arma::vec& modelRow) const {
  arma::vec part(m_wholePlotColumns.size());
  for (std::size_t k = 0; k < m_wholePlotColumns.size(); ++k) part[k] = modelRow[m_wholePlotColumns[k]];
  return part;
}

// Both bases must see every row; otherwise the whole-plot test would compare against an outdated
// set of plots.
void OoRestrictRandomSelector::AddToBasis(const arma::vec& modelRow) {
  OoGramSchmidtSelector::AddToBasis(modelRow);
  m_wholePlotSelector->AddToBasis(WholePlotPart(modelRow));
}

int OoRestrictRandomSelector::FindGroupForOpenPlot() const {
  const OoIndex open = m_matrix.OpenGroups();
  if (open.empty()) return -1;
  std::vector<std::pair<double, int>> keyed;
  // One random key per open plot, sorted, gives the random order of trial.
  for (int w : open) keyed.emplace_back(RandomUniform01(1.0), w);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, w] : keyed) {
    const int group = m_candidates->FindGroup(m_matrix.GetGroupValues(w), true, 2);
    if (group != -1) return group;
  }
  return -1;
}

std::int64_t OoRestrictRandomSelector::NextPoint() {
  if (m_candidates == nullptr) return -1;
  while (true) {
    if (!m_candidates->HasAvailable() || IsCancelRequested()) return -1;
    const int empty = m_matrix.FindEmptyGroup();
    bool starting = false;
    int group = -1;
    if (empty != -1) {
      group = m_candidates->PickGroupWithAvailable(2);
      if (group == -1)
        WriteLogFormat(boost::format("No random groups of size 2 available. Candidates:\n%1%") % TextOf(*m_candidates),
                       5);
      starting = true;
    }
    // Falls back to filling an open plot when no plot is empty or no group can start one.
    if (empty == -1 || group == -1) {
      if (m_matrix.OpenGroups().empty()) return -1;
      group = FindGroupForOpenPlot();
      if (group == -1) {
        WriteLogFormat(boost::format("No candidates available. Candidates:\n%1%") % TextOf(*m_candidates), 5);
        WriteLogFormat(boost::format("Current design matrix: %1%") % TextOf(m_matrix), 5);
        return -1;
      }
    }
    const int c = m_candidates->PickAvailable(group);
    if (c == -1) continue;
    const arma::vec modelRow = m_candidates->GetModelRow(c);
    // With three whole-plot columns, the first three plots must each add a whole-plot direction;
    // later ones need only pass the full-row test.
    if (starting && m_wholePlotsStarted < static_cast<std::uint64_t>(m_matrix.GetWholePlotColumnCount())) {
      if (!m_wholePlotSelector->IncreasesRank(WholePlotPart(modelRow))) {
        ++m_attempts;
        // The candidate stays available, as it may still fit an open plot, so this counter is what
        // ends the retries. It runs on across calls: with 8 groups the 800th failure gives up.
        if (m_attempts < kAttemptsPerGroup * static_cast<std::uint64_t>(m_candidates->GetGroupCount())) continue;
        WriteLogFormat(boost::format("Giving up after %1% attempts at finding a group point that will increase the "
                                     "rank. Current design matrix: %2%") %
                           m_attempts % TextOf(m_matrix),
                       5);
        return -1;
      }
      ++m_wholePlotsStarted;
    }
    if (IncreasesRank(modelRow)) return c;
    m_candidates->MarkUnavailable(c);
  }
}

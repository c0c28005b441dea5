/*
 * Builds the starting design that an exchanger then improves. The free function
 * SelectInitialPoints lends the work matrix to a bootstrap, sets the fixed rows aside, clears the
 * matrix and calls the bootstrap's MakeInitialDesign. The candidate, categoric and coordinate
 * bootstraps grow a design until the fixed rows plus m_count reach the number of model terms, with
 * the selector keeping a basis of the rows taken. The others put the fixed rows back and rebalance
 * levels, repair blocks or leave the rows alone. The matrix pointer, the selector and the fixed
 * points last for one such call, so MakeInitialDesign can't be used outside it.
 */
#include "optimal/search/OoBootstrap.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/LevelCombinations.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Serves both as the smallest diagonal element of R that counts as nonzero and as the distance
// within which two factor settings are the same level.
constexpr double kTolerance = 3e-12;

// Indices 0 .. keys - 1 in the order of one random key each.
std::vector<std::size_t> RandomOrder(std::size_t count) {
  // Sorting by key gives a permutation in which each index occurs once: keys 0.7, 0.1 and 0.4 give
  // the order 1, 2, 0. It takes one draw per index, so changing the count shifts the random
  // numbers that later steps receive.
  std::vector<std::pair<double, std::size_t>> keyed;
  keyed.reserve(count);
  for (std::size_t i = 0; i < count; ++i) keyed.emplace_back(RandomUniform01(1.0), i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> order;
  order.reserve(count);
  for (const auto& entry : keyed) order.push_back(entry.second);
  return order;
}

// Turns a group number that the matrix does not have, or any number when it has no groups, into
// -1. The comparison is unsigned, so a wrapped negative number is out of range too.
int GroupIndex(std::uint64_t group, const OoWorkMatrix& matrix) {
  return matrix.HasGroups() && group < static_cast<std::uint64_t>(matrix.GetGroupCount()) ? static_cast<int>(group)
                                                                                          : -1;
}

}  // namespace

// ====================================================================== base

OoBootstrap::~OoBootstrap() = default;

// Empties the matrix of fixed rows as well; their copies in m_fixedPoints survive, and the caller
// has to add them again. The selector is replaced because its basis describes rows that are gone.
void OoBootstrap::Reset(bool random) {
  m_count = 0;
  m_matrix->ClearRows(random);
  m_selector = std::make_unique<OoGramSchmidtSelector>(*m_matrix, nullptr, this);
}

void OoBootstrap::AddPoint(std::int64_t) {}

// This is the row count the growing bootstraps aim at: with p terms, p independent rows are the
// fewest that can estimate the model.
std::uint64_t OoBootstrap::Parameters() const { return m_matrix->GetModelRowLength(); }

int OoBootstrap::GroupOfFixedPoint(int i) const {
  const std::int64_t group = m_fixedPoints->GetGroupOfCandidate(i);
  return group < 0 ? -1 : GroupIndex(static_cast<std::uint64_t>(group), *m_matrix);
}

// Leaves m_count alone, since the fixed rows are counted separately through the result of
// StartFromFixedPoints.
void OoBootstrap::AddFixedPoint(OoCandidateWorkMatrix& points, int i) {
  const std::int64_t group = points.GetGroupOfCandidate(i);
  const int rows = m_matrix->GetRowCount();
  m_matrix->AddRow(points.GetPoint(i), points.GetBlockOfCandidate(i),
                   group < 0 ? -1 : GroupIndex(static_cast<std::uint64_t>(group), *m_matrix));
  // The matrix may refuse a row. Only when the count has grown is there a model row at the old
  // count to put into the basis.
  if (m_matrix->GetRowCount() > rows) m_selector->AddToBasis(m_matrix->GetModelRow(rows));
  points.MarkUnavailable(i);
}

// Lets the matrix expand the point first and then feeds that model row to the basis, so the two
// stay in step. False means that neither has changed.
bool OoBootstrap::AddRowToBasis(const OoFloatArray& point, int block, int group) {
  const int rows = m_matrix->GetRowCount();
  m_matrix->AddRow(point, block, group);
  if (m_matrix->GetRowCount() == rows) return false;
  m_selector->AddToBasis(m_matrix->GetModelRow(rows));
  return true;
}

// Restores the rows that Reset cleared, in their old order, without telling the selector. It suits
// bootstraps that alter a given design and ask no rank questions of the basis.
void OoBootstrap::AddFixedPointsBack(bool withGroups) {
  for (int i = 0; i < m_fixedPoints->GetCandidateCount(); ++i)
    m_matrix->AddRow(m_fixedPoints->GetPoint(i), m_fixedPoints->GetBlockOfCandidate(i),
                     withGroups ? GroupOfFixedPoint(i) : -1);
}

// Gives the number of rows to count from: 0 without fixed points, -1 when the selector fails.
// Callers must test for the negative value before casting to unsigned.
int OoBootstrap::StartFromFixedPoints() {
  if (m_fixedPoints->GetCandidateCount() == 0) return 0;
  if (m_selector->SelectInitialPoints(*m_fixedPoints) < 0) return -1;
  return m_matrix->GetRowCount();
}

// Checks that the rows are independent when there are fewer rows than terms, and that the terms
// are independent otherwise. With 5 terms, 3 rows lead to the QR of a 3 by 3 matrix of row
// products, and 8 rows to that of the 8 by 5 model matrix. Up to one row passes without a check.
bool OoBootstrap::IsNonSingular(const OoWorkMatrix& matrix) {
  const arma::uword n = static_cast<arma::uword>(matrix.GetRowCount());
  if (n <= 1) return true;
  const arma::mat& x = matrix.GetModelMatrix();  // one column per row
  const arma::mat factorised = n < x.n_rows ? arma::mat(x.t() * x) : arma::mat(x.t());
  arma::mat q, r;
  if (!arma::qr_econ(q, r, factorised)) return false;
  if (factorised.n_rows < factorised.n_cols) return false;
  // A dependent column leaves a diagonal element near zero in R. The negated comparison makes a
  // NaN count as singular too.
  for (arma::uword i = 0; i < std::min(r.n_rows, r.n_cols); ++i)
    if (!(std::abs(r(i, i)) > kTolerance)) return false;
  return true;
}

// Puts the fixed rows at the front in their original order, followed by the rows the bootstrap
// added. Those are taken to be the last m_count rows: with 10 rows and a count of 7, rows 3 to 9
// are kept.
void OoBootstrap::ReorderFixedRows() {
  const int fixed = m_fixedPoints->GetCandidateCount();
  if (fixed == 0) return;
  const int rows = m_matrix->GetRowCount();
  const int own = static_cast<int>(std::min<std::uint64_t>(m_count, static_cast<std::uint64_t>(rows)));
  struct Row {
    OoFloatArray point;
    int block;
    int group;
  };
  std::vector<Row> added;
  for (int row = rows - own; row < rows; ++row)
    added.push_back(
        {m_matrix->GetPoint(row), m_matrix->GetBlockOfRow(row), GroupIndex(m_matrix->GetGroupOfRow(row), *m_matrix)});
  // Reset sets m_count to zero and clears the matrix, so the count and the added rows are saved
  // before it and put back after it.
  const std::uint64_t count = m_count;
  Reset(false);
  for (int i = 0; i < fixed; ++i)
    m_matrix->AddRow(m_fixedPoints->GetPoint(i), m_fixedPoints->GetBlockOfCandidate(i), GroupOfFixedPoint(i), true);
  for (const Row& row : added) m_matrix->AddRow(row.point, row.block, row.group);
  m_count = count;
}

// The order matters: the build types and the copy of the fixed rows must be taken before Reset
// empties the matrix.
bool SelectInitialPoints(OoBootstrap& bootstrap, OoWorkMatrix& matrix, bool random) {
  bootstrap.m_matrix = &matrix;
  // Whatever happens, the bootstrap lets go of the work matrix.
  struct Unlink {
    OoBootstrap& b;
    // Runs on exceptions as well, such as the one thrown when no start is found, so no pointer to
    // the caller's matrix stays behind.
    ~Unlink() {
      b.m_selector.reset();
      b.m_fixedPoints.reset();
      b.m_matrix = nullptr;
    }
  } unlink{bootstrap};

  const int fixed = std::min(matrix.GetFixedRowCount(), matrix.GetRowCount());
  std::vector<int> buildTypes;
  for (int row = 0; row < fixed; ++row) buildTypes.push_back(matrix.GetBuildPointType(row));
  bootstrap.m_fixedPoints = std::make_unique<OoCandidateWorkMatrix>(matrix);
  // The copy starts with all rows of the matrix. Dropping them from the end leaves the leading
  // fixed rows with their indices unchanged.
  while (bootstrap.m_fixedPoints->GetCandidateCount() > fixed)
    bootstrap.m_fixedPoints->RemoveCandidate(bootstrap.m_fixedPoints->GetCandidateCount() - 1);
  bootstrap.Reset(bootstrap.IsRandom());
  const bool result = bootstrap.MakeInitialDesign(random);
  if (bootstrap.IsRandom()) bootstrap.ReorderFixedRows();
  // The saved types go back by position, which relies on the fixed rows being at the front again.
  for (int row = 0; row < fixed && row < matrix.GetRowCount(); ++row)
    matrix.SetBuildPointType(row, buildTypes[static_cast<std::size_t>(row)]);
  return result;
}

// ====================================================================== candidates

OoCandidateBootstrap::OoCandidateBootstrap(std::unique_ptr<OoCandidateWorkMatrix> candidates)
    : m_candidates(std::move(candidates)) {}

// Each copy gets candidates of its own, because building a design marks them as used; clones
// working in parallel would otherwise take points from one another.
OoCandidateBootstrap::OoCandidateBootstrap(const OoCandidateBootstrap& other)
    : OoBootstrap(other), m_candidates(CopyCandidateWorkMatrix(*other.m_candidates)) {}

OoCandidateBootstrap::~OoCandidateBootstrap() = default;

std::unique_ptr<OoBootstrap> OoCandidateBootstrap::Clone() const {
  return std::make_unique<OoCandidateBootstrap>(*this);
}

// The base class installs a selector without candidates, so it must run first and have its
// selector replaced here. With the rows gone, every candidate is free again.
void OoCandidateBootstrap::Reset(bool random) {
  OoBootstrap::Reset(random);
  m_candidates->MarkAllAvailable();
  if (m_matrix->HasGroups())
    m_selector = std::make_unique<OoRestrictRandomSelector>(*m_matrix, m_candidates.get(), this);
  else
    m_selector = std::make_unique<OoGramSchmidtSelector>(*m_matrix, m_candidates.get(), this);
}

// Marking the candidate as used keeps it from being offered again until the candidates are
// refilled.
void OoCandidateBootstrap::AddPoint(std::int64_t index) {
  const int i = static_cast<int>(index);
  AddRowToBasis(m_candidates->GetPoint(i), m_candidates->GetBlockOfCandidate(i), -1);
  m_candidates->MarkUnavailable(i);
  ++m_count;
}

// Adds one candidate at a time until the model has enough rows: with 6 terms and 2 fixed rows,
// four are added. It gives up on a cancel, when the selector finds no next point or when the
// refills are used up.
bool OoCandidateBootstrap::MakeInitialDesign(bool random) {
  std::uint64_t start = 0;
  if (m_fixedPoints->GetCandidateCount() > 0) {
    const int rows = StartFromFixedPoints();
    if (rows < 0) return false;
    start = static_cast<std::uint64_t>(rows);
    if (start == Parameters()) return true;
  } else if (!m_selector->StartWithoutCandidates()) {
    throw std::runtime_error(kNoStartText);
  }
  const int refills = random ? kRandomRefills : kSystematicRefills;
  int failures = 0;
  while (true) {
    if (start + m_count >= Parameters()) return true;
    if (IsCancelRequested()) return false;
    // Running out of candidates is not yet a failure: they are released again so that points can
    // be repeated, at most as many times as the refill limit allows.
    if (!m_candidates->HasAvailable()) {
      if (failures >= refills) return false;
      if (m_matrix->GetRowCount() > 0) {
        // Every candidate again, except the one the last row came from.
        const int last = m_candidates->FindCandidate(m_matrix->GetPoint(m_matrix->GetRowCount() - 1));
        m_candidates->MarkAllAvailable();
        if (last == -1) return false;
        m_candidates->MarkUnavailable(last);
      }
      ++failures;
    }
    const std::int64_t next = m_selector->NextPoint();
    if (next == -1) return false;
    AddPoint(next);
  }
}

// ====================================================================== all categoric

OoAllCatBootstrap::OoAllCatBootstrap(std::vector<OoFactorInfo> factors, std::vector<OoConstraint> constraints)
    : m_factors(std::move(factors)), m_constraints(std::move(constraints)) {}

// The factors and constraints are copied out, so the bootstrap holds no reference to the design.
OoAllCatBootstrap::OoAllCatBootstrap(const OoDesign& design) {
  design.GetFactorInfos(m_factors, false);
  const OoConstraintList& constraints = design.GetCheckConstraints();
  m_constraints.assign(constraints.begin(), constraints.end());
}

OoAllCatBootstrap::OoAllCatBootstrap(const OoAllCatBootstrap& other)
    : OoBootstrap(other), m_factors(other.m_factors), m_constraints(other.m_constraints) {}

std::unique_ptr<OoBootstrap> OoAllCatBootstrap::Clone() const { return std::make_unique<OoAllCatBootstrap>(*this); }

// Draws random level combinations until one finds a group, raises the rank and meets the
// constraints, then adds it. False means a cancel, no open group or too many rejected draws; the
// rows added by earlier calls remain.
bool OoAllCatBootstrap::AddRandomPoint(const std::vector<int>& levelCounts, int discreteCount) {
  const std::uint64_t p = Parameters();
  std::uint64_t failures = 0;
  std::uint64_t constraintRejections = 0;
  OoFloatArray point(m_factors.size());
  for (std::uint64_t iteration = 1;; ++iteration) {
    // The cancel flag and the failure limit are looked at only once in kDrawsPerCheck draws, so
    // the limit can be overshot by a few draws. It grows with the number of terms.
    if (iteration % kDrawsPerCheck == 0 && (IsCancelRequested() || failures > kFailuresPerParameter * p)) return false;
    for (std::size_t f = 0; f < m_factors.size(); ++f)
      point[f] = levelCounts[f] > 0 ? m_factors[f].GetLevelValue(RandomIndex(levelCounts[f])) : 0.0;
    if (m_matrix->HasGroups()) {
      if (m_matrix->PickOpenGroup() == -1) return false;
      const auto [group, free] = m_matrix->FindGroupFor(point, true, !m_newGroup);
      if (group == -1 || free <= 0) {
        int empty = 0;
        for (int g = 0; g < m_matrix->GetGroupCount(); ++g)
          if (m_matrix->IsGroupEmpty(g)) ++empty;
        // Once set, the flag is not cleared in this method, so it changes the group search for
        // later draws and later calls too.
        if (empty >= m_matrix->GetWholePlotColumnCount()) m_newGroup = true;
        ++failures;
        continue;
      }
    }
    // The rank is tested before the row is added, so a dependent point does not have to be taken
    // out again.
    if (!m_selector->IncreasesRank(m_matrix->ModelRowOf(point))) {
      ++failures;
      continue;
    }
    if (discreteCount > 0 && !AllConstraintsSatisfied(point, m_constraints, point.size())) {
      // Constraints no combination satisfies must not keep the draw going
      // for ever.
      failures = 0;
      // Rejections by constraints have a limit of their own, since each one sets the other counter
      // back to zero and that limit alone might not be reached.
      if (++constraintRejections >= kDrawsPerCheck * p) return false;
      continue;
    }
    if (!AddRowToBasis(point, -1, -1)) {
      ++failures;
      continue;
    }
    ++m_count;
    return true;
  }
}

// Without random choice the level combinations are taken in table order; otherwise points are
// drawn, and a design that fails is thrown away and drawn anew.
bool OoAllCatBootstrap::MakeInitialDesign(bool random) {
  std::uint64_t start = 0;
  if (m_fixedPoints->GetCandidateCount() > 0) {
    const int rows = StartFromFixedPoints();
    if (rows < 0) return false;
    start = static_cast<std::uint64_t>(rows);
    if (start == Parameters()) return true;
  }
  // A factor that is not categoric keeps the count 0, which AddRandomPoint reads as a setting of
  // 0.0.
  std::vector<int> levelCounts(m_factors.size(), 0);
  int discreteCount = 0;
  for (std::size_t f = 0; f < m_factors.size(); ++f) {
    if (m_factors[f].kind != kFactorCategoric) continue;
    levelCounts[f] = m_factors[f].GetLevelCount();
    if (m_factors[f].IsDiscrete()) ++discreteCount;
  }
  const std::uint64_t p = Parameters();
  if (!random) {
    OoMatrix table;
    EnumerateLevelCombinations(levelCounts, m_matrix->GetModel(), table, false);
    OoFloatArray point(m_factors.size());
    // The table holds level indices, one column per factor, which are turned into level values
    // here. At most p combinations are tried.
    for (std::uint64_t row = 0; row < table.GetRowCount() && row < p; ++row) {
      for (std::size_t f = 0; f < m_factors.size(); ++f)
        point[f] = m_factors[f].GetLevelValue(static_cast<int>(table.Get(f, row)));
      if (AddRowToBasis(point, -1, -1)) ++m_count;
    }
    return true;
  }
  std::uint64_t attempts = 0;
  while (true) {
    const bool added = AddRandomPoint(levelCounts, discreteCount);
    if (IsCancelRequested()) return false;
    if (added && start + m_count < p) continue;
    // Every row passed the selector's rank test when it was added; the finished design is checked
    // once more as a whole.
    if (start + m_count >= p && IsNonSingular(*m_matrix)) return true;
    // Allows p designs in all: with 4 terms, the fourth failure ends the search after three
    // resets.
    if (attempts + 1 == p) return false;
    Reset(false);
    ++attempts;
  }
}

// ====================================================================== coordinates

OoCoordinateBootstrap::OoCoordinateBootstrap(const OoRandomPointSampler& sampler)
    : m_sampler(std::make_unique<OoRandomPointSampler>(sampler)) {}

// The sampler is copied rather than shared, so each clone draws from its own.
OoCoordinateBootstrap::OoCoordinateBootstrap(const OoCoordinateBootstrap& other)
    : OoBootstrap(other), m_sampler(std::make_unique<OoRandomPointSampler>(*other.m_sampler)) {}

OoCoordinateBootstrap::~OoCoordinateBootstrap() = default;

std::unique_ptr<OoBootstrap> OoCoordinateBootstrap::Clone() const {
  return std::make_unique<OoCoordinateBootstrap>(*this);
}

// Draws a point for the given group, or a free one for -1. In a group the hard-to-change factors
// get equal low and high limits, so a group setting of 0.5 leaves 0.5 as the only choice. An empty
// result means that no sample succeeded.
OoFloatArray OoCoordinateBootstrap::Draw(int group) const {
  std::vector<double> lows = m_sampler->GetLows();
  std::vector<double> highs = m_sampler->GetHighs();
  std::vector<int> hard;
  OoFloatArray values;
  if (group != -1) {
    hard = m_matrix->GetHardToChangeFactors();
    values = m_matrix->GetGroupValues(group);
    for (std::size_t k = 0; k < hard.size() && k < values.size(); ++k) {
      const auto f = static_cast<std::size_t>(hard[k]);
      if (f < lows.size()) lows[f] = highs[f] = values[k];
    }
  }
  OoFloatArray point;
  for (int sample = 0; sample < kSamplesPerDraw; ++sample) {
    m_sampler->Sample(point, lows, highs);
    if (!point.empty()) break;
  }
  // A constrained draw spans the whole space; the group's settings hold.
  if (!point.empty())
    for (std::size_t k = 0; k < hard.size() && k < values.size(); ++k)
      if (static_cast<std::size_t>(hard[k]) < point.size()) point[static_cast<std::size_t>(hard[k])] = values[k];
  return point;
}

// Fills each open slot with a random point that raises the rank. A slot that uses up its draws
// stays unfilled, so the row count below falls short and the design is started again, up to p
// times.
bool OoCoordinateBootstrap::MakeInitialDesign(bool) {
  const std::uint64_t p = Parameters();
  for (std::uint64_t restarts = 0;;) {
    std::uint64_t start = 0;
    if (m_fixedPoints->GetCandidateCount() > 0) {
      const int rows = StartFromFixedPoints();
      if (rows < 0) return false;
      start = static_cast<std::uint64_t>(rows);
      if (start == p) return true;
    }
    for (std::uint64_t slot = start; slot < p; ++slot) {
      for (int draw = 0; draw < kDrawsPerSlot; ++draw) {
        int group = -1;
        // While a group is still empty the point is drawn freely. After that, it must take over
        // the settings of a group that has room.
        if (m_matrix->HasGroups() && m_matrix->FindEmptyGroup() == -1) {
          group = m_matrix->PickOpenGroup();
          if (group == -1) return false;
        }
        if (IsCancelRequested()) return false;
        const OoFloatArray point = Draw(group);
        if (point.empty()) return false;
        if (!m_selector->IncreasesRank(m_matrix->ModelRowOf(point))) continue;
        if (!AddRowToBasis(point, -1, -1)) continue;
        ++m_count;
        break;
      }
    }
    if (start + m_count >= p && IsNonSingular(*m_matrix)) return true;
    if (++restarts == p) return false;
    // This removes the fixed rows too, which is why the loop adds them again at its top.
    Reset(false);
  }
}

// ====================================================================== level balance

std::unique_ptr<OoBootstrap> OoBalancedBootstrap::Clone() const { return std::make_unique<OoBalancedBootstrap>(*this); }

// Evens out how often levels occur by changing one setting per round. If six runs use two levels 4
// and 2 times, one run moves from the first to the second and both stand at 3. It ends with true
// when nothing is unbalanced and with false when no change is possible.
bool OoBalancedBootstrap::MakeInitialDesign(bool) {
  AddFixedPointsBack(false);
  std::vector<int> rows;
  for (int row = std::max(m_firstChangeableRow, 0); row < m_matrix->GetRowCount(); ++row) rows.push_back(row);
  std::vector<int> shuffled;
  for (std::size_t i : RandomOrder(rows.size())) shuffled.push_back(rows[i]);
  // Rank is protected only if the design has it at the start; a singular design may be changed
  // freely.
  const bool nonSingular = IsNonSingular(*m_matrix);
  while (true) {
    if (IsCancelRequested()) return false;
    // The levels are read again in each round, because a single change makes the previous list out
    // of date.
    const WorkBuffers& tracker = m_matrix->GetBalanceTracker();
    const std::vector<UnbalancedLevel> unbalanced = tracker.GetUnbalancedLevels();
    if (unbalanced.empty()) return true;
    const std::vector<std::size_t> order = RandomOrder(unbalanced.size());
    bool changed = false;
    for (auto u = order.rbegin(); u != order.rend() && !changed; ++u) {
      const UnbalancedLevel& level = unbalanced[*u];
      double replace = level.value;
      double target = level.value;
      // An under-used level takes over a setting from an over-used level of the same factor, and
      // an over-used one gives a setting away. Either way one level falls and another rises.
      if (level.under) {
        const UnbalancedLevel over = tracker.RandomOverUsedLevel(level.factor);
        if (over.level == -1) continue;
        replace = over.value;
      } else {
        const UnbalancedLevel under = tracker.RandomUnderUsedLevel(level.factor);
        if (under.level == -1) continue;
        target = under.value;
      }
      for (int row : shuffled) {
        const double old = m_matrix->GetValue(level.factor, row);
        if (!(std::abs(old - replace) <= kTolerance)) continue;
        m_matrix->SetCoordinate(row, level.factor, target);
        // A change that costs the design its rank is undone and the next row is tried.
        if (nonSingular && !IsNonSingular(*m_matrix)) {
          m_matrix->SetCoordinate(row, level.factor, old);
          continue;
        }
        changed = true;
        break;
      }
    }
    if (!changed) return false;
  }
}

// ====================================================================== blocks

OoBlockBootstrap::OoBlockBootstrap(arma::mat coding, std::vector<int> blockOfRow, std::vector<bool> fixedBlock)
    : m_coding(std::move(coding)), m_blockOfRow(std::move(blockOfRow)), m_fixedBlock(std::move(fixedBlock)) {}

std::unique_ptr<OoBootstrap> OoBlockBootstrap::Clone() const { return std::make_unique<OoBlockBootstrap>(*this); }

bool OoBlockBootstrap::IsFixedRow(std::uint64_t row) const {
  return row < m_fixedBlock.size() && m_fixedBlock[static_cast<std::size_t>(row)];
}

// The rows must be back before blocks can be assigned to them. Without a given list the matrix
// shares out the blocks itself; the repair then changes them only if the design is singular.
bool OoBlockBootstrap::MakeInitialDesign(bool) {
  AddFixedPointsBack(true);
  if (m_blockOfRow.empty())
    m_matrix->AssignBlocks(m_coding);
  else
    m_matrix->SetBlocks(m_coding, m_blockOfRow);
  return m_matrix->HasGroups() ? RepairGroups() : RepairRows();
}

// Swaps the blocks of random groups until the design is no longer singular. The check comes before
// each swap, so with 8 rows there are up to nine swaps and the last one is still judged.
bool OoBlockBootstrap::RepairGroups() {
  const int n = m_matrix->GetRowCount();
  // Groups free to move: those holding no fixed row.
  std::vector<int> free;
  for (int g = 0; g < m_matrix->GetGroupCount(); ++g) free.push_back(g);
  for (int row = 0; row < n; ++row)
    if (IsFixedRow(static_cast<std::uint64_t>(row)))
      free.erase(std::remove(free.begin(), free.end(), static_cast<int>(m_matrix->GetGroupOfRow(row))), free.end());
  const int groups = static_cast<int>(free.size());
  auto blockOf = [&](int k) { return m_matrix->GetGroupBlock(free[static_cast<std::size_t>(k)]); };
  for (int swaps = 0; !IsCancelRequested(); ++swaps) {
    if (n <= 1 || IsNonSingular(*m_matrix)) return true;
    if (swaps == n + 1 || groups == 0) return false;
    const int first = RandomIndex(groups);
    // No swap partner when every group lies in one block.
    bool partnerExists = false;
    for (int g = 0; g < groups && !partnerExists; ++g) partnerExists = blockOf(g) != blockOf(first);
    if (!partnerExists) return false;
    // Draws again until the block differs. This loop ends only because a partner is known to
    // exist.
    int second = RandomIndex(groups);
    while (blockOf(second) == blockOf(first)) second = RandomIndex(groups);
    m_matrix->SwapGroupBlocks(free[static_cast<std::size_t>(first)], free[static_cast<std::size_t>(second)]);
  }
  return false;
}

// Shuffles block labels by position, with the first sizes[0] rows as one range and the next
// sizes[1] as another. For sizes 4, 3 and 3, a chain picks from rows 0 to 3, then 4 to 6, then 7
// to 9. Swaps leave the block sizes alone, so one count serves all passes.
bool OoBlockBootstrap::RepairRows() {
  const int n = m_matrix->GetRowCount();
  std::vector<std::uint64_t> sizes(m_coding.n_cols, 0);
  for (int row = 0; row < n; ++row) {
    const int block = m_matrix->GetBlockOfRow(row);
    if (block >= 0 && static_cast<std::size_t>(block) < sizes.size()) ++sizes[static_cast<std::size_t>(block)];
  }
  for (int pass = 0; pass <= n; ++pass) {
    if (IsCancelRequested()) return false;
    if (IsNonSingular(*m_matrix)) return true;
    if (sizes.empty() || sizes[0] <= 1) continue;
    for (std::uint64_t chain = 0; chain < sizes[0] / 2; ++chain) {
      std::uint64_t d = RandomUnsigned(sizes[0]);
      if (IsFixedRow(d)) continue;
      std::uint64_t offset = sizes[0];
      for (std::size_t l = 1; l < sizes.size(); ++l) {
        const std::uint64_t e = offset + RandomUnsigned(sizes[l]);
        // The offset moves on before the tests below, so skipping a fixed row still leaves the
        // next block's range right.
        offset += sizes[l];
        if (e >= static_cast<std::uint64_t>(n)) break;
        if (IsFixedRow(e)) continue;
        m_matrix->SwapRowBlocks(static_cast<int>(d), static_cast<int>(e));
        // The chain goes on from the row just swapped. Rows 1, 5 and 8 in blocks 0, 1 and 2 thus
        // end in blocks 1, 2 and 0.
        d = e;
      }
    }
  }
  return false;
}

// ====================================================================== rows as they are

std::unique_ptr<OoBootstrap> OoEmptyBootstrap::Clone() const { return std::make_unique<OoEmptyBootstrap>(); }

// The matrix has been cleared by now, so even keeping the rows as they are means adding them back.
bool OoEmptyBootstrap::MakeInitialDesign(bool) {
  AddFixedPointsBack(false);
  return true;
}

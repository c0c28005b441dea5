/*
 * Finds the corner points of a region bounded by linear constraints: it starts from a simple
 * shape, a box from -1 to 1 or the pure mixtures, and cuts it with one pending constraint after
 * another. The constructor sets up the shape and the queue; ComputeVertices then does the cutting
 * and finally pairs the vertices into edges. Vertices, their status rows and the columns for the
 * active constraints are parallel, so whatever adds or removes one must change the other. A hashed
 * grid over each point list answers whether a point is already there within the tolerance. The
 * routines at the end work without the class: they count mixture vertices, find factor ranges by
 * linear programming and step through combinations.
 */
#include "design/points/OoExtremeVertices.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "factors/constraints/OoLinearProgram.h"
#include "design/points/CandidateOverflowException.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

namespace {

const char* const kCancelledBuild = "Cancelled during build. You will have to restart the build process again.";
const char* const kTooManyVertices = "There are too many vertices to calculate.";
const char* const kInconsistent =
    "Can't create vertices for design!\n\nInconsistent constraints--there is no design space\n"
    "left from which to build a candidate set.\n\nCheck your multiple linear constraints as well as\n"
    "simple range constraints for inconsistencies.";
const char* const kQuitText = "\nTo quit, hit Cancel.";

// The part of the vertex computation's bar the cuts fill; the edges fill the rest.
constexpr double kCutsShare = 0.5;

// The share of the edge search done before vertex i of n: vertex i is paired
// with the n - i - 1 after it, so the work left shrinks with the square.
double EdgeShareBefore(std::size_t i, std::size_t n) {
  // Halfway through 10 vertices, at i = 5, half of them are left, which is a quarter of the pairs,
  // so the share is 0.75.
  const double left = static_cast<double>(n - i) / static_cast<double>(n);
  return 1.0 - left * left;
}

// The grid of the point lists' indexes: cells wider than twice the reach, so
// that the points within the reach of a coordinate lie in at most two cells,
// and edges shifted off the round values candidate coordinates take.
constexpr double kCellWidth = 1.0 / 1024.0;
constexpr double kGridShift = 0.3183098861837907 * kCellWidth;
// The reach of a lookup, in tolerances: wider than the tolerance so that
// rounding never hides a point just within it.
constexpr double kReachTolerances = 2.0;
// Coordinates near a cell's edge beyond which a lookup reads the whole list.
constexpr std::size_t kMaxSplitCoordinates = 12;
// Cell numbers beyond this are merged with it (a lookup only gets more points
// to compare).
constexpr double kLargestCell = 1e15;

// With cells 1/1024 wide and the shift, 0 falls in cell -1 and 1 in cell 1023, each well away from
// a cell edge. The clamp also keeps the value within what CellKey can convert to an integer.
double GridCell(double x) { return std::clamp(std::floor((x - kGridShift) / kCellWidth), -kLargestCell, kLargestCell); }

bool AllFinite(const OoFloatArray& p) {
  return std::all_of(p.begin(), p.end(), [](double x) { return std::isfinite(x); });
}

// The hash of a point's cell numbers and of their count.
std::uint64_t CellKey(const std::vector<double>& cells) {
  // The order of the cells matters to the key. Different cells may still give one key, so a match
  // is only a candidate and the coordinates have to be compared.
  std::uint64_t key = 0x9e3779b97f4a7c15ULL ^ cells.size();
  for (double cell : cells) {
    // Cell numbers can be negative, and converting a negative double straight to an unsigned type
    // is undefined; going through the signed type wraps it in a defined way.
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(cell));
    key ^= bits + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2);
  }
  return key;
}

// The slot of a key in a table of mask + 1 slots.
std::size_t SlotOf(std::uint64_t key, std::size_t mask) {
  // The high bits are mixed into the low ones because the mask keeps only those. The mask has to
  // be a power of two less one.
  key ^= key >> 30;
  key *= 0xbf58476d1ce4e5b9ULL;
  key ^= key >> 27;
  key *= 0x94d049bb133111ebULL;
  key ^= key >> 31;
  return static_cast<std::size_t>(key) & mask;
}

// Counts the constraints on which both vertices lie, 64 at a time; CutEdge and FindEdges decide
// from this number whether two vertices share an edge.
int CommonOn(const std::uint64_t* a, const std::uint64_t* b, std::size_t words) {
  int count = 0;
  for (std::size_t w = 0; w < words; ++w) count += __builtin_popcountll(a[w] & b[w]);
  return count;
}

}  // namespace

// ---------------------------------------------------------------- construction

OoExtremeVertices::OoExtremeVertices(int n, int regionKind, const std::vector<OoConstraint>& boundConstraints,
                                     const std::vector<OoConstraint>& linearConstraints)
    : m_n(n < 0 ? 0 : n), m_mixture(regionKind == kMixtureRegion) {
  // The queue holds the linear constraints first and then, for a mixture, the bounds. A process
  // region leaves the bounds out, its box being built from -1 and 1 directly. All are turned to
  // the at-least form so that a positive value means inside for each of them.
  m_pending.assign(linearConstraints.begin(), linearConstraints.end());
  if (m_mixture) m_pending.insert(m_pending.end(), boundConstraints.begin(), boundConstraints.end());
  for (OoConstraint& c : m_pending) c.MakeAtLeast();
  m_constraintCount = static_cast<int>(m_pending.size());
  MakeBoundingConstraints();
  MakeInitialVertices();
  // The rows only get their shape here; ComputeVertices fills in the real statuses before it uses
  // them.
  m_status.assign(m_points[0].size(), std::vector<std::uint8_t>(m_active.size(), kOn));
}

// A mixture gets one constraint per component, at least 0; an upper limit of 1 follows from that
// as long as the components sum to 1. A process region gets two per factor.
void OoExtremeVertices::MakeBoundingConstraints() {
  m_active.clear();
  for (int i = 0; i < m_n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (m_mixture) {
      OoConstraint atLeast;
      atLeast.SetCoefficient(index, 1.0);
      atLeast.SetAtLeast(0.0);
      m_active.push_back(atLeast);
    } else {
      OoConstraint atLeast;
      atLeast.SetCoefficient(index, 1.0);
      atLeast.SetAtLeast(-1.0);
      m_active.push_back(atLeast);
      OoConstraint atMost;
      atMost.SetCoefficient(index, 1.0);
      atMost.SetAtMost(1.0);
      // Turned round like the pending constraints, so that StatusOf can read its sign in the same
      // way.
      atMost.MakeAtLeast();
      m_active.push_back(atMost);
    }
  }
}

void OoExtremeVertices::MakeInitialVertices() {
  std::vector<OoFloatArray>& vertices = m_points[0];
  vertices.clear();
  // The index refers to points by position, so it has to go when the list is emptied.
  ResetIndex(0);
  const auto n = static_cast<std::size_t>(m_n);
  if (m_mixture) {
    for (std::size_t i = 0; i < n; ++i) {
      OoFloatArray p(n, 0.0);
      p[i] = 1.0;
      vertices.push_back(std::move(p));
    }
    return;
  }
  // The test for 63 comes first so that the shift stays within 64 bits.
  if (n >= 63 || (std::uint64_t{1} << n) > vertices.max_size()) throw CandidateOverflowException(kTooManyVertices);
  const std::uint64_t corners = std::uint64_t{1} << n;
  try {
    // Space for all corners is asked for at once, so that too many of them show before any is
    // built.
    vertices.reserve(static_cast<std::size_t>(corners));
  } catch (const std::bad_alloc&) {
    throw CandidateOverflowException(kTooManyVertices);  // more corners than memory holds
  }
  for (std::uint64_t m = 0; m < corners; ++m) {
    // Bit j of the corner's number picks the high level of factor j: for two factors, 0 to 3 give
    // (-1, -1), (1, -1), (-1, 1) and (1, 1).
    OoFloatArray p(n, -1.0);
    for (std::size_t j = 0; j < n; ++j)
      if ((m >> j) & 1U) p[j] = 1.0;
    vertices.push_back(std::move(p));
  }
}

// ---------------------------------------------------------------- statuses

double OoExtremeVertices::ValueAt(const OoConstraint& c, const OoFloatArray& x) const {
  // The value is zero on the constraint and positive inside it. Coefficients beyond the end of the
  // shorter array count as zero.
  double v = c.constant;
  const std::size_t count = std::min({c.size(), x.size(), static_cast<std::size_t>(m_n)});
  for (std::size_t j = 0; j < count; ++j) v += c[j] * x[j];
  return v;
}

std::uint8_t OoExtremeVertices::StatusOf(double value) const {
  // Rounding leaves a vertex slightly off a constraint it was computed to lie on, so values
  // strictly within the tolerance of zero count as on it.
  if (value >= m_tolerance) return kInside;
  if (value <= -m_tolerance) return kOutside;
  return kOn;
}

void OoExtremeVertices::SetStatusRow(std::size_t vertex) {
  std::vector<std::uint8_t>& row = m_status[vertex];
  row.assign(m_active.size(), kOn);
  for (std::size_t c = 0; c < m_active.size(); ++c) row[c] = StatusOf(ValueAt(m_active[c], m_points[0][vertex]));
}

void OoExtremeVertices::UpdateStatuses() {
  m_status.resize(m_points[0].size());
  for (std::size_t i = 0; i < m_points[0].size(); ++i) SetStatusRow(i);
}

// Takes the column out of each row as well, so that column c goes on meaning m_active[c].
void OoExtremeVertices::RemoveConstraint(std::size_t c) {
  m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(c));
  for (std::vector<std::uint8_t>& row : m_status) row.erase(row.begin() + static_cast<std::ptrdiff_t>(c));
}

// Closes the gaps in place and keeps the order of the vertices that stay. The flags must cover the
// whole vertex list, including points just appended.
void OoExtremeVertices::RemoveVertices(const std::vector<bool>& remove) {
  std::vector<OoFloatArray>& vertices = m_points[0];
  std::size_t kept = 0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (remove[i]) continue;
    // A vertex already in its place is skipped, since moving a vector onto itself may empty it.
    if (kept != i) {
      vertices[kept] = std::move(vertices[i]);
      m_status[kept] = std::move(m_status[i]);
    }
    ++kept;
  }
  vertices.resize(kept);
  m_status.resize(kept);
  // Positions have shifted, so the index would point at the wrong vertices.
  ResetIndex(0);
}

void OoExtremeVertices::ClearVertices() {
  m_points[0].clear();
  m_status.clear();
  ResetIndex(0);
}

std::vector<std::uint64_t> OoExtremeVertices::OnMasks(std::size_t count, std::size_t& words) const {
  // Rounded up: 65 constraints take two words, and constraint number 64 is bit 0 of the second.
  // The masks are a snapshot of the first count rows and do not follow later changes to m_status.
  words = (m_active.size() + 63) / 64;
  std::vector<std::uint64_t> masks(count * words, 0);
  for (std::size_t v = 0; v < count; ++v) {
    const std::vector<std::uint8_t>& row = m_status[v];
    std::uint64_t* mask = masks.data() + v * words;
    for (std::size_t c = 0; c < row.size(); ++c)
      if (row[c] == kOn) mask[c / 64] |= std::uint64_t{1} << (c % 64);
  }
  return masks;
}

// ---------------------------------------------------------------- pruning

void OoExtremeVertices::PruneConstraints() {
  const std::size_t vertexCount = m_points[0].size();
  const std::size_t constraintCount = m_active.size();

  // Vertices cut off by some active constraint go first; constraints wait for
  // the next pass.
  std::vector<bool> outside(vertexCount, false);
  bool anyOutside = false;
  for (std::size_t i = 0; i < vertexCount; ++i)
    for (std::uint8_t s : m_status[i])
      if (s == kOutside) {
        outside[i] = true;
        anyOutside = true;
        break;
      }
  // One call removes either vertices or constraints. With vertices outside still present, the
  // containment test below would judge constraints by points that do not belong to the region.
  if (anyOutside) {
    RemoveVertices(outside);
    return;
  }

  // A constraint whose vertices all lie on another kept constraint bounds
  // nothing of its own. Of two with the same vertices the later one stays.
  std::vector<bool> kept(constraintCount, true);
  // With vertices A and B on constraint i and A, B and C on j, i is dropped. A constraint without
  // a vertex on it passes the test against any other and is dropped too. Comparing only with
  // constraints still kept stops two equal ones from removing each other.
  for (std::size_t i = 0; i < constraintCount; ++i) {
    for (std::size_t j = 0; j < constraintCount; ++j) {
      if (j == i || !kept[j]) continue;
      bool contained = true;
      for (std::size_t v = 0; v < vertexCount && contained; ++v)
        if (m_status[v][i] == kOn && m_status[v][j] != kOn) contained = false;
      if (contained) {
        kept[i] = false;
        break;
      }
    }
  }
  // From the back, so that the numbers of the constraints still to be tested do not shift.
  for (std::size_t c = constraintCount; c-- > 0;)
    if (!kept[c]) RemoveConstraint(c);
}

// ---------------------------------------------------------------- cutting

void OoExtremeVertices::ComputeVertices(OoTaskProgress* progress) {
  // Statuses come first because pruning reads them, and pruning precedes the cuts so that these
  // start with constraints that bound the region. Edges are searched last, as cuts add, remove and
  // renumber vertices.
  if (m_pending.empty() && m_active.empty()) {
    ClearVertices();
    return;
  }
  SetWorkSpan(0.0, kCutsShare);
  ReportWork(progress, std::string("Computing Extreme Vertices") + kQuitText, 0.0);
  UpdateStatuses();
  PruneConstraints();
  int k = 1;
  while (!m_pending.empty()) AddConstraint(k++, progress);
  SetWorkSpan(kCutsShare, 1.0);
  FindEdges(progress);
  SetWorkSpan(0.0, 1.0);
}

// Maps a share of the current step to the bar: in a span from 0.5 to 1, a share of 0.5 is 0.75 of
// the bar's range. An empty text leaves the shown one. Cancelling leaves by exception, so any
// caller may be left halfway; without a progress object there is no cancelling.
void OoExtremeVertices::ReportWork(OoTaskProgress* progress, const std::string& text, double share) const {
  if (progress == nullptr) return;
  if (!text.empty()) progress->SetText(text);
  const double fraction = m_workFrom + std::clamp(share, 0.0, 1.0) * (m_workTo - m_workFrom);
  const double value = progress->GetMinimum() + fraction * (progress->GetMaximum() - progress->GetMinimum());
  if (!progress->SetValue(value) || progress->IsCancelled()) throw CancelException(kCancelledBuild);
}

void OoExtremeVertices::AddConstraint(int k, OoTaskProgress* progress) {
  m_active.push_back(std::move(m_pending.front()));
  m_pending.pop_front();
  const std::size_t column = m_active.size() - 1;
  const std::size_t vertexCount = m_points[0].size();
  // Each row gets the new column at once, to match the constraint just added to m_active.
  for (std::vector<std::uint8_t>& row : m_status) row.push_back(kOn);

  std::vector<double> values(vertexCount);
  bool someInside = false;
  bool someOn = false;
  bool someOutside = false;
  for (std::size_t i = 0; i < vertexCount; ++i) {
    values[i] = ValueAt(m_active[column], m_points[0][i]);
    const std::uint8_t s = StatusOf(values[i]);
    m_status[i][column] = s;
    someInside = someInside || s == kInside;
    someOn = someOn || s == kOn;
    someOutside = someOutside || s == kOutside;
  }

  // A cut needs vertices strictly inside and others that are not. If all are inside, or all lie on
  // it, the constraint takes nothing away and goes again. When some vertices are only on it and
  // none outside, cutting adds no point and pruning decides whether it stays.
  if (someInside && (someOn || someOutside)) {
    CutVertices(values, k, progress);
  } else if (!someOutside) {
    // Every vertex inside or on it (a mixture's sum at least its total lies
    // on the whole region): the region keeps its full space.
    RemoveConstraint(column);
  } else {
    // Some vertex outside and none inside: at most a face of the region is left.
    ClearVertices();
    // The vertices are cleared before this, so no half-cut region remains after the exception.
    throw std::runtime_error(kInconsistent);
  }
}

void OoExtremeVertices::CutVertices(const std::vector<double>& values, int k, OoTaskProgress* progress) {
  // CutEdge appends to the vertex list during the loops, so the old count is kept and only the
  // vertices from before the cut are paired.
  const std::size_t before = values.size();
  const std::size_t column = m_active.size() - 1;
  std::vector<bool> outside(before, false);
  for (std::size_t i = 0; i < before; ++i) outside[i] = m_status[i][column] == kOutside;
  std::size_t words = 0;
  // Taken once, since the rows of these vertices do not change until the cut is finished.
  const std::vector<std::uint64_t> masks = OnMasks(before, words);

  for (std::size_t i = 0; i < before; ++i) {
    if (!outside[i]) continue;
    if (progress != nullptr) {
      char line[160];
      std::snprintf(line, sizeof line, "%d of %d vertices processed while adding good constraint %d out of %d",
                    static_cast<int>(i + 1), static_cast<int>(m_points[0].size()), k, m_constraintCount);
      // Each constraint has an equal part of the cuts: halfway through the vertices for the second
      // of four, (1 + 0.5) / 4 = 0.375.
      const double cuts = std::max(m_constraintCount, k);
      const double share = (k - 1 + static_cast<double>(i + 1) / static_cast<double>(before)) / cuts;
      ReportWork(progress, std::string("Computing Extreme Vertices\n") + line + kQuitText, share);
    }
    for (std::size_t j = 0; j < before; ++j)
      if (j != i && !outside[j]) CutEdge(values, i, j, masks.data(), words);
  }

  // Points added by the cut are marked as staying; the outside vertices go only now because their
  // coordinates were needed to place the new ones.
  outside.resize(m_points[0].size(), false);
  RemoveVertices(outside);
  PruneConstraints();
}

void OoExtremeVertices::CutEdge(const std::vector<double>& values, std::size_t i, std::size_t j,
                                const std::uint64_t* onMasks, std::size_t words) {
  // Two vertices are joined by an edge when they share at least one constraint fewer than the
  // dimension. Other pairs are skipped, as their crossing would not be a corner.
  if (CommonOn(onMasks + i * words, onMasks + j * words, words) < GetDimension() - 1) return;
  const double vi = values[i];
  const double vj = values[j];
  // Values this close would make the division below meaningless.
  if (std::fabs(vj - vi) < 3e-12) return;
  // The weight of vertex i at which the constraint's value is zero. Values -1 and 3 give t = 3/4,
  // and 0.75 * -1 + 0.25 * 3 = 0. If j lies exactly on the constraint, t is 0 and the point is j
  // itself, which the lookup below then finds.
  const double t = vj / (vj - vi);
  const OoFloatArray& a = m_points[0][i];
  const OoFloatArray& b = m_points[0][j];
  OoFloatArray p(a.size(), 0.0);
  for (std::size_t m = 0; m < p.size(); ++m) p[m] = t * a[m] + (1.0 - t) * b[m];
  if (Contains(0, p)) return;
  if (m_points[0].size() >= m_points[0].max_size()) {
    ClearVertices();
    throw CandidateOverflowException(kTooManyVertices);
  }
  // The references a and b are no longer used from here on, since this may move the vertices to
  // new storage.
  m_points[0].push_back(std::move(p));
  m_status.emplace_back();
  // The new vertex is tested against all active constraints, not just the cutting one, as later
  // cuts and pruning read its whole row.
  SetStatusRow(m_points[0].size() - 1);
}

std::size_t OoExtremeVertices::PointIndex::Find(std::uint64_t key) const {
  if (slots.empty()) return kNone;
  const std::size_t mask = slots.size() - 1;
  // Probing ends at the key or at a free slot. Insert keeps at least half of the slots free, so
  // there is one to stop at.
  for (std::size_t slot = SlotOf(key, mask);; slot = (slot + 1) & mask) {
    if (slots[slot].head == kNone) return kNone;
    if (slots[slot].key == key) return slots[slot].head;
  }
}

void OoExtremeVertices::PointIndex::Insert(std::uint64_t key, std::size_t point) {
  // Grows before more than half of the slots are used: a table of 1024 holds 512 keys, and the
  // next insertion doubles it.
  if ((used + 1) * 2 > slots.size()) Grow();
  const std::size_t mask = slots.size() - 1;
  std::size_t slot = SlotOf(key, mask);
  while (slots[slot].head != kNone && slots[slot].key != key) slot = (slot + 1) & mask;
  if (next.size() <= point) next.resize(point + 1, kNone);
  if (slots[slot].head == kNone) {
    slots[slot].key = key;
    ++used;
    next[point] = kNone;
  } else {
    // Points with the same key form a chain through next, the newest at its head; a slot holds
    // just the head.
    next[point] = slots[slot].head;
  }
  slots[slot].head = point;
}

void OoExtremeVertices::PointIndex::Grow() {
  // The new table is built in old and then swapped in. Sizes start at 1024 and double, so they
  // stay powers of two as the mask needs. The chains in next refer to points and not to slots, so
  // they need no change.
  std::vector<Slot> old(slots.empty() ? 1024 : slots.size() * 2);
  old.swap(slots);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& s : old) {
    if (s.head == kNone) continue;
    std::size_t slot = SlotOf(s.key, mask);
    while (slots[slot].head != kNone) slot = (slot + 1) & mask;
    slots[slot] = s;
  }
}

void OoExtremeVertices::UpdateIndex(int type) {
  const std::vector<OoFloatArray>& list = m_points[type];
  PointIndex& index = m_index[type];
  // A shorter list means that indexed points are gone, so the index starts over. A list reordered
  // or refilled to the same length is not noticed here; code that does this to the vertices calls
  // ResetIndex.
  if (index.indexed > list.size()) index = PointIndex();
  // Only points appended since the last lookup are entered, which lets callers push to a list
  // without touching its index.
  for (; index.indexed < list.size(); ++index.indexed) {
    const OoFloatArray& q = list[index.indexed];
    if (!AllFinite(q)) continue;  // such a point equals none
    m_cells.resize(q.size());
    for (std::size_t m = 0; m < q.size(); ++m) m_cells[m] = GridCell(q[m]);
    index.Insert(CellKey(m_cells), index.indexed);
  }
}

// Leaves in m_lookupKeys the cells in which an equal point could lie, for ContainsPrepared to
// search in one or more lists with the same p. False means that there would be too many cells and
// the caller has to compare with the whole list.
bool OoExtremeVertices::PrepareLookup(const OoFloatArray& p) {
  // Each coordinate lies in one cell, or within the tolerance of the edge of
  // the next one: every combination of the cells so found is looked at.
  m_lookupKeys.clear();
  if (!AllFinite(p)) return true;  // no coordinate is within the tolerance of a missing one: no cell
  const double reach = kReachTolerances * m_tolerance;
  m_lowCells.resize(p.size());
  m_split.clear();
  for (std::size_t m = 0; m < p.size(); ++m) {
    m_lowCells[m] = GridCell(p[m] - reach);
    // The cells are much wider than the reach on both sides, so the upper end is in the same cell
    // or in the next one.
    if (GridCell(p[m] + reach) != m_lowCells[m]) m_split.push_back(m);
  }
  if (m_split.size() > kMaxSplitCoordinates) return false;
  // Each bit of pick chooses the lower or the upper cell of one split coordinate: two of them give
  // 4 keys, and the limit of 12 gives 4096.
  for (std::uint64_t pick = 0; pick < (std::uint64_t{1} << m_split.size()); ++pick) {
    m_cells = m_lowCells;
    for (std::size_t s = 0; s < m_split.size(); ++s)
      if ((pick >> s) & 1U) m_cells[m_split[s]] += 1.0;
    m_lookupKeys.push_back(CellKey(m_cells));
  }
  return true;
}

// Works only after PrepareLookup returned true for the same point. Updating the index overwrites
// m_cells but leaves the keys as they are.
bool OoExtremeVertices::ContainsPrepared(int type, const OoFloatArray& p) {
  UpdateIndex(type);
  const std::vector<OoFloatArray>& list = m_points[type];
  const PointIndex& index = m_index[type];
  for (std::uint64_t key : m_lookupKeys)
    for (std::size_t i = index.Find(key); i != PointIndex::kNone; i = index.next[i]) {
      const OoFloatArray& q = list[i];
      if (q.size() != p.size()) continue;
      bool same = true;
      // The cell only narrows the search; equality means that each coordinate is within the
      // tolerance.
      for (std::size_t m = 0; m < p.size() && same; ++m) same = std::fabs(q[m] - p[m]) <= m_tolerance;
      if (same) return true;
    }
  return false;
}

bool OoExtremeVertices::Contains(int type, const OoFloatArray& p) {
  if (PrepareLookup(p)) return ContainsPrepared(type, p);
  const std::vector<OoFloatArray>& list = m_points[type];
  // The slow way gives the same answer as the index. The negated comparison makes a coordinate
  // that is not a number count as different.
  return std::any_of(list.begin(), list.end(), [&](const OoFloatArray& q) {
    if (q.size() != p.size()) return false;
    for (std::size_t m = 0; m < p.size(); ++m)
      if (!(std::fabs(q[m] - p[m]) <= m_tolerance)) return false;
    return true;
  });
}

// Of points closer than the tolerance, the first one added stays.
void OoExtremeVertices::AppendUnlessPresent(int type, const OoFloatArray& p) {
  if (!Contains(type, p)) m_points[type].push_back(p);
}

// ---------------------------------------------------------------- edges

void OoExtremeVertices::FindEdges(OoTaskProgress* progress) {
  const std::size_t vertexCount = m_points[0].size();
  // An edge is stored once, under the lower of its two vertex numbers, so GetEdgeCount can simply
  // add up the lists.
  m_adjacency.assign(vertexCount, OoSortableArray<int>());
  if (vertexCount < 2) return;
  // For a square this is 1: neighbouring corners share a side, opposite ones share nothing and are
  // not joined. In one dimension it is 0, and each pair is an edge.
  const int needed = GetDimension() - 1;
  std::size_t words = 0;
  const std::vector<std::uint64_t> masks = OnMasks(vertexCount, words);
  for (std::size_t i = 0; i + 1 < vertexCount; ++i) {
    if (i % 5 == 0 && progress != nullptr) {
      char line[96];
      std::snprintf(line, sizeof line, "Finding edges for vertex %d of %d", static_cast<int>(i),
                    static_cast<int>(vertexCount));
      ReportWork(progress, std::string("Computing Extreme Vertices\n") + line + kQuitText,
                 EdgeShareBefore(i, vertexCount));
    }
    const std::uint64_t* a = masks.data() + i * words;
    for (std::size_t j = i + 1; j < vertexCount; ++j)
      if (CommonOn(a, masks.data() + j * words, words) >= needed) m_adjacency[i].push_back(static_cast<int>(j));
  }
}

int OoExtremeVertices::GetEdgeCount() const {
  std::size_t count = 0;
  for (const OoSortableArray<int>& list : m_adjacency) count += list.size();
  return static_cast<int>(count);
}

std::map<int, int> OoExtremeVertices::GetPointCounts() const {
  std::map<int, int> counts;
  for (int type = 0; type < kPointListCount; ++type) counts[type] = static_cast<int>(m_points[type].size());
  return counts;
}

const std::vector<OoFloatArray>& OoExtremeVertices::GetPoints(int type) const {
  if (type < 0 || type >= kPointListCount) throw std::out_of_range("no point list for this point type");
  return m_points[type];
}

// ---------------------------------------------------------------- free routines

int CountMixtureVertices(int n, const OoFloatArray& lower, const OoFloatArray& upper, OoTaskProgress* progress) {
  // Counts from the limits alone, without building vertices, by going through all subsets of the
  // components. Their number doubles with each component, so the time does too.
  if (n <= 0) return 0;
  if (lower.size() < static_cast<std::size_t>(n) || upper.size() < static_cast<std::size_t>(n))
    throw std::invalid_argument("CountMixtureVertices: fewer limits than components");
  std::vector<double> range(static_cast<std::size_t>(n));
  double sumLower = 0.0;
  double sumUpper = 0.0;
  for (std::size_t i = 0; i < range.size(); ++i) {
    range[i] = upper[i] - lower[i];
    sumLower += lower[i];
    sumUpper += upper[i];
  }
  // The smaller of what is left above the lower limits and what the upper limits exceed 1 by.
  // Subsets are sorted by whether their ranges add up to less than this or just to it.
  const double r = std::min(1.0 - sumLower, sumUpper - 1.0);

  long long result = n;
  std::vector<int> indices;
  for (int s = 1; s <= n; ++s) {
    if (progress != nullptr && (!progress->SetValue(static_cast<double>(s) / n) || progress->IsCancelled()))
      throw CancelException(kCancelledBuild);
    long long below = 0;
    long long equal = 0;
    long long visited = 0;
    // Zero makes NextCombination start afresh for this subset size.
    std::int64_t calls = 0;
    while (NextCombination(n, s, indices, calls)) {
      if (visited++ % 1000 == 0 && progress != nullptr && (!progress->Refresh() || progress->IsCancelled()))
        throw CancelException(kCancelledBuild);
      double sum = 0.0;
      for (int index : indices) sum += range[static_cast<std::size_t>(index)];
      if (sum - r <= -1e-7)
        ++below;
      else if (std::fabs(sum - r) < 1e-7)
        ++equal;
    }
    // Three components from 0 to 0.8 have r = 1. The three single ranges are below it and add 3 *
    // (3 - 2), pairs reach 1.6 and add nothing, so 3 + 3 = 6 vertices. With upper limits of 1 the
    // singles equal r, add 3 * 0, and 3 remain.
    result += below * (n - 2LL * s) - equal * (s - 1LL);
  }
  return static_cast<int>(result);
}

std::vector<OoFloatArray> RecalculateFactorRanges(const std::vector<OoConstraint>& linear,
                                                  const std::vector<OoConstraint>& bounds,
                                                  const std::vector<OoConstraint>& mixture, int firstFactorIndex,
                                                  OoTaskProgress* progress) {
  std::vector<OoConstraint> all;
  all.reserve(linear.size() + bounds.size() + mixture.size());
  all.insert(all.end(), linear.begin(), linear.end());
  all.insert(all.end(), bounds.begin(), bounds.end());
  all.insert(all.end(), mixture.begin(), mixture.end());

  int n = 0;
  // The variable count comes from the highest one with a coefficient in any constraint; without
  // such a variable there is nothing to solve and the result is empty.
  for (const OoConstraint& c : all) n = std::max(n, c.LastNonZeroIndex() + 1);
  std::vector<OoFloatArray> result;
  if (n == 0) return result;
  if (progress != nullptr) progress->SetRange(1.0, 2.0 * n + 1.0);

  std::vector<int> variables(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) variables[static_cast<std::size_t>(i)] = i;
  OoLinearProgram program(all, variables);

  const std::string kind = mixture.empty() ? "factor" : "component";
  result.reserve(2 * static_cast<std::size_t>(n));
  // The result has two entries per variable, the low end at 2k and the high end at 2k + 1, each
  // the whole solution and not just the limit. Step m = 5 is the high end of the third variable.
  for (int m = 0; m < 2 * n; ++m) {
    const int k = m / 2;
    const bool low = m % 2 == 0;
    if (progress != nullptr) {
      progress->SetText("Recalculating " + kind + " ranges\nChecking the " + (low ? "low" : "high") +
                        " range of factor " + FactorLetterToString(FactorLetterFromIndex(firstFactorIndex + k)) +
                        kQuitText);
      if (!progress->Step() || progress->IsCancelled()) throw CancelException("you cancelled the search");
    }
    OoFloatArray objective(static_cast<std::size_t>(n), 0.0);
    // The same program serves both ends: turning the sign of the objective turns the search for
    // the low end into one for the high end.
    objective[static_cast<std::size_t>(k)] = low ? 1.0 : -1.0;
    result.push_back(program.Solve(objective).GetSolution());
  }
  return result;
}

bool NextCombination(int n, int k, std::vector<int>& indices, std::int64_t& calls) {
  // The caller sets calls to 0 to start and passes it and indices back unchanged. Two out of four
  // come as 01, 02, 03, 12, 13, 23, then false. A k below 1 or above n gives no combination at
  // all.
  if (calls == 0) {
    if (k < 1 || k > n) return false;
    indices.resize(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) indices[static_cast<std::size_t>(i)] = i;
  } else {
    // Looks for the last index that can still rise; position i stops at n - k + i to leave room
    // for those after it. From 03 out of four the 3 is at its limit, so the 0 becomes 1 and the
    // next index restarts right behind it: 12.
    int i = k - 1;
    while (i >= 0 && indices[static_cast<std::size_t>(i)] >= n - k + i) --i;
    if (i < 0) return false;
    ++indices[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < k; ++j) indices[static_cast<std::size_t>(j)] = indices[static_cast<std::size_t>(j) - 1] + 1;
  }
  ++calls;
  return true;
}

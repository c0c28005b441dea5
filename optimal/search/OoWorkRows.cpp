/*
 * Keeps design points, their blocks and a lazily filled model matrix in step, so that a search can
 * edit points cheaply and still read exact model rows. Edits mark columns stale and raise the
 * version; row readers go through CurrentColumn or ComputeColumn, which end in WriteModelRow. When
 * every term has one column, rows come from flat arrays built once by the constructor; otherwise
 * the model space computes them. SetPointsNear replaces all points at once, patching a cached base
 * row instead of evaluating each row in full. Points, current bits, blocks and matrix columns are
 * parallel by index and must change together.
 */
#include "optimal/search/OoWorkRows.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// A squared distance at or below this ends the nearest-point search.
constexpr double kDuplicateDistance = 1.7320508075688774e-06;

// Level index a categoric value names, -1 for the marker -2 and anything
// outside the factor's levels.
int LevelIndex(const OoFactorInfo& f, double value) {
  // The finite test comes first, so NaN and infinities never reach the cast to int.
  if (!std::isfinite(value) || value == -2.0 || IsMissing(value)) return -1;
  const double truncated = std::trunc(value);
  // Levels are the contrast matrix's columns. With 3 levels, 2.7 truncates to level 2, while 3.0
  // is out of range and gives -1.
  if (truncated < 0.0 || truncated >= static_cast<double>(f.contrasts->GetColumnCount())) return -1;
  return static_cast<int>(truncated);
}

}  // namespace

OoVersion OoVersionCounter::Fresh() noexcept {
  // Range 0 is never handed out, so a version of 0 stands for "none seen".
  static std::atomic<OoVersion> ranges{1};
  // The first call returns 1 << 32 = 4294967296, the next twice that. Relaxed order is enough
  // because callers need distinct ranges, not an ordering between threads. A counter that took
  // more than 2^32 steps would run into the next range.
  return ranges.fetch_add(1, std::memory_order_relaxed) << 32;
}

OoWorkRows::OoWorkRows(const OoUserModel& model, const OoModelSpace& space, int blockCount)
    : m_model(std::make_shared<const OoUserModel>(model)), m_space(std::make_shared<const OoModelSpace>(space)) {
  m_blockCoding = DefaultBlockCoding(blockCount);
  // Needs the block coding set just above, whose row count is one less than the number of blocks:
  // 3 blocks and 10 term columns give 2 + 10 = 12 entries per row.
  m_rowLength =
      static_cast<std::uint64_t>(m_space->CountModelColumns(*m_model, kAllChangeClasses)) + m_blockCoding.n_rows;
  bool everyTermOneColumn = true;
  for (const OoModelTerm& term : m_model->terms) {
    // Kept per term because ModelRowWithChange steps over unaffected terms by these widths.
    m_termColumns.push_back(m_space->GetTermColumnCount(term));
    everyTermOneColumn = everyTermOneColumn && m_termColumns.back() == 1;
  }
  // Terms with no column (held factors) and terms with several (categoric
  // factors of three or more levels) could balance out in the count alone;
  // the term-by-term shortcut is only right when every term is one column.
  // The block entries stand before the terms' columns and take no part: the
  // shortcut writes the terms after them, in blocks or not. A model without
  // terms in blocks takes the long way, which refuses it.
  const std::uint64_t terms = static_cast<std::uint64_t>(m_model->GetTermCount());
  m_oneColumnPerTerm =
      terms + m_blockCoding.n_rows == m_rowLength && everyTermOneColumn && (terms > 0 || m_blockCoding.n_rows == 0);
  // No columns yet, but the height is already right, so AddPoint can insert columns straight away.
  m_modelMatrix.set_size(m_rowLength, 0);
  const int factors = m_space->GetFactorCount(true);
  // Lets Distance skip the factor lookup altogether in a space without categoric factors.
  for (int f = 0; f < factors; ++f) m_hasCategoric = m_hasCategoric || m_space->GetFactor(f).IsCategoric();
  if (m_oneColumnPerTerm) FlattenModel();
}

// Builds the lookup tables in dependency order: ranges of monomials and powers first, then the
// short form of each term, then the list of terms per factor. It appends to empty vectors, so it
// must run just once per store. Model and space are const afterwards, so the tables stay valid for
// the store's lifetime.
void OoWorkRows::FlattenModel() {
  for (const OoModelTerm& term : m_model->terms) {
    // The range starts at the current end of m_flatMonomials, so it has to be recorded before the
    // loop below appends this term's monomials.
    m_flatTerms.push_back({term.GetCoefficient(), m_flatMonomials.size(), term.GetMonomials().size()});
    for (const OoTerm& monomial : term.GetMonomials()) {
      // Remembered before the powers are appended; the count is the growth since. Zero exponents
      // are left out, so a monomial x0 * x2^2 takes two entries, (0, 1) and (2, 2), and a constant
      // takes none.
      const std::size_t first = m_flatPowers.size();
      const OoTerm::Exponents& exponents = monomial.GetExponents();
      for (std::size_t i = 0; i < exponents.size(); ++i)
        if (exponents[i] != 0) m_flatPowers.push_back({i, exponents[i]});
      m_flatMonomials.push_back({monomial.GetCoefficient(), first, m_flatPowers.size() - first});
    }
  }
  for (const FlatRange& term : m_flatTerms) {
    // Starts as "not short": a powers value of 3 sends FlatShortValue to the general walk unless
    // the test below replaces it.
    FlatShort brief{0.0, term.coefficient, {0, 0}, {0, 0}, 3};
    if (term.count == 1 && m_flatMonomials[term.first].count <= 2) {
      const FlatRange& monomial = m_flatMonomials[term.first];
      brief.monomialCoefficient = monomial.coefficient;
      brief.powers = static_cast<int>(monomial.count);
      for (std::size_t k = 0; k < monomial.count; ++k) {
        brief.factor[k] = m_flatPowers[monomial.first + k].factor;
        brief.exponent[k] = m_flatPowers[monomial.first + k].exponent;
      }
    }
    m_flatShort.push_back(brief);
  }
  const int factors = m_space->GetFactorCount(true);
  for (int f = 0; f < factors; ++f) m_zeroIsMinusOne.push_back(m_space->GetFactor(f).IsCategoric());
  for (std::size_t t = 0; t < m_flatTerms.size(); ++t) {
    const FlatRange& term = m_flatTerms[t];
    for (std::size_t m = term.first; m < term.first + term.count; ++m) {
      const FlatRange& monomial = m_flatMonomials[m];
      for (std::size_t k = monomial.first; k < monomial.first + monomial.count; ++k) {
        const std::size_t f = m_flatPowers[k].factor;
        // Grows only as far as the highest factor some term uses, which is why readers compare a
        // factor with the size before indexing.
        if (f >= m_termsOfFactor.size()) m_termsOfFactor.resize(f + 1);
        std::vector<std::size_t>& terms = m_termsOfFactor[f];
        // Terms are visited in ascending order, so looking at the last entry is enough to keep a
        // term from being listed twice when several of its monomials read the same factor.
        if (terms.empty() || terms.back() != t) terms.push_back(t);
      }
    }
  }
}

namespace {

// Shared by the general and the short evaluation, so both raise a value to a power by the same
// arithmetic and agree to the bit.
double FlatPowerOf(double x, short e) {
  switch (e) {
    case 0:
      return 1.0;
    case 1:
      return x;
    case 2:
      return x * x;
    default:
      return std::pow(x, static_cast<double>(e));
  }
}

// Points of up to this many factors are read into a buffer on the stack.
constexpr std::size_t kStackFactors = 32;

}  // namespace

// Sums the monomials' products, then scales by the term's coefficient. A factor at or beyond n is
// skipped, which amounts to a value of 1. For coefficient 1 and the monomial 2 * x0 * x1^2, the
// values (3, -1) give 2 * 3 * 1 = 6.
inline double OoWorkRows::FlatTermValue(std::size_t t, const double* values, std::size_t n) const {
  const FlatRange& term = m_flatTerms[t];
  double sum = 0.0;
  for (std::size_t m = term.first; m < term.first + term.count; ++m) {
    const FlatRange& monomial = m_flatMonomials[m];
    double product = monomial.coefficient;
    for (std::size_t k = monomial.first; k < monomial.first + monomial.count; ++k) {
      const FlatPower& power = m_flatPowers[k];
      if (power.factor < n) product *= FlatPowerOf(values[power.factor], power.exponent);
    }
    sum += product;
  }
  return sum * term.coefficient;
}

// FlatTermValue of a term of one monomial in at most two factors: the same
// operations in the same order, without walking the ranges.
inline double OoWorkRows::FlatShortValue(std::size_t t, const double* values, std::size_t n) const {
  const FlatShort& brief = m_flatShort[t];
  if (brief.powers > 2) return FlatTermValue(t, values, n);
  double product = brief.monomialCoefficient;
  if (brief.powers > 0 && brief.factor[0] < n) product *= FlatPowerOf(values[brief.factor[0]], brief.exponent[0]);
  if (brief.powers > 1 && brief.factor[1] < n) product *= FlatPowerOf(values[brief.factor[1]], brief.exponent[1]);
  // Adding to 0.0 looks redundant but turns a product of -0.0 into +0.0, as the sum in
  // FlatTermValue does; returning the product directly could differ in the sign bit.
  double sum = 0.0;
  sum += product;
  return sum * brief.termCoefficient;
}

// Reads the point through its interface once per factor and evaluates the terms from a plain
// array. Entries before b are left alone for WriteBlockEntries.
void OoWorkRows::WriteFlatTerms(const IRealArray& point, arma::vec& row, arma::uword b) const {
  const std::size_t n = point.Size();
  double stack[kStackFactors];
  std::vector<double> heap;
  double* values = stack;
  if (n > kStackFactors) {
    heap.resize(n);
    values = heap.data();
  }
  for (std::size_t f = 0; f < n; ++f) {
    values[f] = point.ValueAt(f);
    // A two-level categoric factor stored as 0 or 1 thus enters the products as -1 or 1. The
    // replacement is made in the local copy, so the point keeps its stored level.
    if (values[f] == 0.0 && f < m_zeroIsMinusOne.size() && m_zeroIsMinusOne[f]) values[f] = -1.0;
  }
  for (std::size_t t = 0; t < m_flatTerms.size(); ++t)
    row[b + static_cast<arma::uword>(t)] = FlatTermValue(t, values, n);
}

arma::mat OoWorkRows::DefaultBlockCoding(int blocks) {
  // Zero or negative counts are treated as one block, whose coding is 0 x 1: no block entries in
  // the rows, but still one valid block index. For 3 blocks the columns are (1, 0), (0, 1) and
  // (-1, -1).
  const arma::uword b = static_cast<arma::uword>(std::max(blocks, 1));
  arma::mat coding(b - 1, b, arma::fill::zeros);
  for (arma::uword k = 0; k + 1 < b; ++k) coding(k, k) = 1.0;
  if (b > 1) coding.col(b - 1).fill(-1.0);
  return coding;
}

// ---------------------------------------------------------------- points

void OoWorkRows::AddPoint(const OoFloatArray& point, int block) {
  m_points.push_back(point);
  // Without rows (a model of no terms) insert_cols would zero the new column
  // through a null pointer; resizing is the same and safe.
  if (m_modelMatrix.n_rows == 0)
    m_modelMatrix.set_size(0, m_modelMatrix.n_cols + 1);
  else
    m_modelMatrix.insert_cols(m_modelMatrix.n_cols, 1);
  // The inserted column holds no model row yet; the cleared bit makes the first reader compute it.
  m_rowCurrent.push_back(false);
  m_allCurrent = false;
  m_blockOfPoint.push_back(block == -1 ? m_defaultBlock : block);
  ++m_version;
}

void OoWorkRows::AddPoints(const std::vector<OoFloatArray>& points, int block) {
  if (points.empty()) return;
  const arma::uword count = points.size();
  m_points.insert(m_points.end(), points.begin(), points.end());
  if (m_modelMatrix.n_rows == 0)
    m_modelMatrix.set_size(0, m_modelMatrix.n_cols + count);
  else
    m_modelMatrix.insert_cols(m_modelMatrix.n_cols, count);
  m_rowCurrent.insert(m_rowCurrent.end(), count, false);
  m_allCurrent = false;
  m_blockOfPoint.insert(m_blockOfPoint.end(), count, block == -1 ? m_defaultBlock : block);
  // Advances by as much as the same number of AddPoint calls would.
  m_version += static_cast<OoVersion>(count);
}

// Finds the base's model row in a cache keyed by block and value bits, or computes and stores it.
// The reference points into m_nearRows and holds only until the next call, which may clear or
// reallocate that vector, so SetPointsNear copies the row.
const arma::vec& OoWorkRows::NearRowOf(const OoFloatArray& base, int block) {
  // At most 4096 rows, and about two megabytes of them for long rows.
  constexpr std::size_t kMaxNearRows = 4096;
  constexpr std::size_t kMaxNearValues = std::size_t{1} << 18;
  // Caps the entries by size: a row of 100 with 10 factors allows 262144 / 111 = 2361 rows, short
  // rows stop at 4096, and very long ones still get 64.
  const std::size_t most =
      std::min(kMaxNearRows, std::max<std::size_t>(64, kMaxNearValues / (m_rowLength + base.size() + 1)));
  std::vector<std::uint64_t>& bits = m_nearBits;
  bits.resize(base.size());
  std::uint64_t hash = 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(block));
  for (std::size_t f = 0; f < base.size(); ++f) {
    // Comparing bits rather than values lets a NaN match itself and keeps 0.0 and -0.0 apart.
    std::memcpy(&bits[f], &base[f], sizeof(double));
    hash = (hash ^ bits[f]) * 0x100000001b3ULL;
    hash ^= hash >> 29;
  }
  const auto [first, last] = m_nearRowIndex.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    const NearRow& known = m_nearRows[it->second];
    // The hash only narrows the search; block and bits decide, so a collision cannot return
    // another base's row.
    if (known.block == block && known.bits == bits) return known.row;
  }
  if (m_nearRows.size() >= most) {
    m_nearRows.clear();
    m_nearRowIndex.clear();
  }
  // The index is taken before push_back, when the size equals the position the new row will get.
  m_nearRowIndex.emplace(hash, m_nearRows.size());
  m_nearRows.push_back({block, bits, ModelRowOf(base, block)});
  return m_nearRows.back().row;
}

void OoWorkRows::SetPointsNear(std::vector<OoFloatArray>& points, int block, const OoFloatArray& base) {
  const std::size_t count = points.size();
  const int at = block == -1 ? m_defaultBlock : block;
  // The base first: it may be one of the store's own points.
  const bool near = m_oneColumnPerTerm && m_rowLength > 0;
  // The kept base row is reused only while length, block and values all match. SetBlocks empties
  // m_nearRow, so its length then fails this test and the row is fetched again. A NaN in the base
  // never compares equal and also forces a fetch.
  if (near && (m_nearRow.n_elem != m_rowLength || m_nearBlock != at || m_nearBase.size() != base.size() ||
               !std::equal(base.begin(), base.end(), m_nearBase.begin()))) {
    m_nearBase = base;
    // Copied rather than referenced, since later calls to NearRowOf can drop the cached entry.
    m_nearRow = NearRowOf(base, at);
    ++m_nearRowStamp;
    m_nearBlock = at;
    m_nearBaseValues.resize(base.size());
    for (std::size_t f = 0; f < base.size(); ++f) {
      double v = base[f];
      if (v == 0.0 && f < m_zeroIsMinusOne.size() && m_zeroIsMinusOne[f]) v = -1.0;
      m_nearBaseValues[f] = v;
    }
    // The scratch values must equal the base's whenever a point starts; each pass of the loop
    // below restores what it patched.
    m_nearValues = m_nearBaseValues;
  }
  m_points.resize(count);
  // Swapped in: the caller's vector keeps the old points' storage.
  for (std::size_t i = 0; i < count; ++i) std::swap(m_points[i], points[i]);
  m_blockOfPoint.assign(count, at);
  // Marked current ahead of the work, because the loop below fills every column before the
  // function returns.
  m_rowCurrent.assign(count, true);
  m_modelMatrix.set_size(m_rowLength, count);
  const arma::uword b = m_blockCoding.n_rows;
  int changedFactor = kNearNone;
  // A model without columns has no storage to write into.
  for (std::size_t i = 0; m_rowLength > 0 && i < count; ++i) {
    const OoFloatArray& point = m_points[i];
    double* const column = m_modelMatrix.colptr(static_cast<arma::uword>(i));
    // Without flat terms, or with a point of another length, there is nothing to patch from, so
    // the row is made whole and the set no longer counts as differing in one factor.
    if (!near || point.size() != m_nearBase.size()) {
      const arma::vec row = ModelRowOf(point, at);
      std::copy(row.begin(), row.end(), column);
      changedFactor = kNearMixed;
      continue;
    }
    // The base's row (block entries included: the same block), then the
    // terms that read a factor in which the point differs, from the base's
    // values with the point's own in those factors.
    std::copy(m_nearRow.begin(), m_nearRow.end(), column);
    const std::size_t n = point.size();
    std::size_t differing = 0;
    std::size_t first = 0;
    double* const values = m_nearValues.data();
    for (std::size_t f = 0; f < n; ++f) {
      // A missing marker never equals itself: its terms are recomputed.
      if (point[f] == m_nearBase[f]) continue;
      if (differing++ == 0) first = f;
      double v = point[f];
      if (v == 0.0 && f < m_zeroIsMinusOne.size() && m_zeroIsMinusOne[f]) v = -1.0;
      values[f] = v;
    }
    // Records the single factor the points share. With base (1, 0, -1) and candidates (1, -1, -1)
    // and (1, 0.5, -1), both differ in factor 1 and it stays 1; a candidate differing in factor 2
    // would turn it to kNearMixed, which no later point undoes. A point equal to the base changes
    // nothing.
    if (differing == 1) {
      if (changedFactor == kNearNone)
        changedFactor = static_cast<int>(first);
      else if (changedFactor != static_cast<int>(first))
        changedFactor = kNearMixed;
      if (first < m_termsOfFactor.size())
        for (const std::size_t t : m_termsOfFactor[first]) column[b + t] = FlatShortValue(t, values, n);
    } else if (differing > 1) {
      changedFactor = kNearMixed;
      // Flags first, values second: a term such as x0 * x1 with both factors changed is found
      // twice but computed once, after all changed values are in place.
      m_nearTerm.assign(m_flatTerms.size(), 0);
      for (std::size_t f = first; f < n; ++f)
        if (!(point[f] == m_nearBase[f]) && f < m_termsOfFactor.size())
          for (const std::size_t t : m_termsOfFactor[f]) m_nearTerm[t] = 1;
      for (std::size_t t = 0; t < m_flatTerms.size(); ++t)
        if (m_nearTerm[t] != 0) column[b + t] = FlatTermValue(t, values, n);
    }
    // Back to the base's values for the next point.
    for (std::size_t f = first; differing > 0 && f < n; ++f) values[f] = m_nearBaseValues[f];
  }
  m_allCurrent = true;
  ++m_version;
  m_nearChangedFactor = m_rowLength > 0 ? changedFactor : kNearMixed;
  // Taken after the increment above, so GetNearChangedTerms matches until the version next moves.
  // A copied store draws a new version and therefore gets null there.
  m_nearChangedVersion = m_version.value;
}

const std::vector<std::size_t>* OoWorkRows::GetNearChangedTerms() const {
  static const std::vector<std::size_t> kNone;
  // The recorded version starts at 0, which no counter hands out, so a store that never ran
  // SetPointsNear also answers null.
  if (m_nearChangedVersion != m_version.value || m_nearChangedFactor == kNearMixed) return nullptr;
  const auto f = static_cast<std::size_t>(m_nearChangedFactor);
  // An empty list differs from null: it says that every column equals the base's row, because no
  // point differed or because no term reads the factor.
  if (m_nearChangedFactor == kNearNone || f >= m_termsOfFactor.size()) return &kNone;
  return &m_termsOfFactor[f];
}

// Erases index i from all four parallel containers. The remaining columns move with their current
// bits, so nothing needs recomputing; i must be a valid index.
void OoWorkRows::RemovePoint(int i) {
  const std::size_t at = static_cast<std::size_t>(i);
  m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(at));
  m_modelMatrix.shed_col(at);
  m_rowCurrent.erase(m_rowCurrent.begin() + static_cast<std::ptrdiff_t>(at));
  m_blockOfPoint.erase(m_blockOfPoint.begin() + static_cast<std::ptrdiff_t>(at));
  ++m_version;
}

void OoWorkRows::SetPoint(int i, const OoFloatArray& values) {
  m_points[static_cast<std::size_t>(i)] = values;
  // The old column stays in the matrix until a reader asks for it, so several edits to one point
  // cost one recomputation.
  m_rowCurrent[static_cast<std::size_t>(i)] = false;
  m_allCurrent = false;
  ++m_version;
}

void OoWorkRows::SetValue(int factor, int i, double value) {
  m_points[static_cast<std::size_t>(i)][static_cast<std::size_t>(factor)] = value;
  m_rowCurrent[static_cast<std::size_t>(i)] = false;
  m_allCurrent = false;
  ++m_version;
}

void OoWorkRows::RemoveLastPoints(int count) {
  if (count <= 0) return;
  // Clamped, so asking for 5 of 3 points removes all 3 instead of wrapping around below zero.
  const std::size_t keep = m_points.size() - std::min(m_points.size(), static_cast<std::size_t>(count));
  m_points.resize(keep);
  m_rowCurrent.resize(keep);
  m_blockOfPoint.resize(keep);
  // resize keeps the surviving columns' contents; set_size would not promise that, and their
  // current bits would then be wrong.
  m_modelMatrix.resize(m_rowLength, keep);
  ++m_version;
}

void OoWorkRows::Clear() {
  m_points.clear();
  m_rowCurrent.clear();
  m_blockOfPoint.clear();
  // The row length, block coding and default block survive, so the store can be refilled at once.
  m_modelMatrix.set_size(m_rowLength, 0);
  ++m_version;
}

// ---------------------------------------------------------------- model rows

void OoWorkRows::WriteBlockEntries(arma::vec& row, int block) const {
  const arma::uword b = m_blockCoding.n_rows;
  // With a single block there are no entries, and the block number is never used as an index.
  if (b == 0) return;
  const arma::uword k = static_cast<arma::uword>(block == -1 ? m_defaultBlock : block);
  row.head(b) = m_blockCoding.col(k);
}

arma::vec OoWorkRows::ModelRowOf(const IRealArray& point, int block) const {
  arma::vec row(m_rowLength);
  WriteModelRow(point, block, row);
  return row;
}

void OoWorkRows::WriteModelRow(const IRealArray& point, int block, arma::vec& row) const {
  const arma::uword b = m_blockCoding.n_rows;
  // The target may be a matrix column with an earlier row in it; entries the model space does not
  // supply must read 0.
  row.zeros();
  if (m_oneColumnPerTerm) {
    WriteFlatTerms(point, row, b);
  } else {
    OoFloatArray columns;
    m_space->ModelRow(*m_model, point, columns);
    for (std::size_t c = 0; c < columns.size() && b + c < m_rowLength; ++c) row[b + c] = columns[c];
  }
  WriteBlockEntries(row, block);
}

void OoWorkRows::ComputeColumn(std::size_t i) const {
  // Written where it stands: a row made elsewhere and copied in took an
  // allocation for every replaced row.
  arma::vec column(m_modelMatrix.colptr(i), m_rowLength, false, true);
  WriteModelRow(m_points[i], m_blockOfPoint[i], column);
  // Set after the write, so a row that throws stays stale. m_allCurrent is left for GetModelMatrix
  // to raise.
  m_rowCurrent[i] = true;
}

// The one gate for reading a single column. The pointer goes into the matrix's storage and is lost
// when the matrix is resized.
double* OoWorkRows::CurrentColumn(int i) const {
  const std::size_t at = static_cast<std::size_t>(i);
  if (!m_rowCurrent[at]) ComputeColumn(at);
  return m_modelMatrix.colptr(at);
}

arma::vec OoWorkRows::GetModelRow(int i) const { return arma::vec(CurrentColumn(i), m_rowLength); }

void OoWorkRows::CopyModelRow(int i, arma::vec& out) const {
  const double* const column = CurrentColumn(i);
  out.set_size(m_rowLength);
  std::copy_n(column, m_rowLength, out.memptr());
}

// Borrows the column without copying, so writing through the view changes the cached row, with no
// stale mark or version step.
arma::vec OoWorkRows::ModelRowView(int i) const { return arma::vec(CurrentColumn(i), m_rowLength, false, true); }

const arma::mat& OoWorkRows::GetModelMatrix() const {
  if (m_allCurrent) return m_modelMatrix;
  for (std::size_t i = 0; i < m_points.size(); ++i)
    if (!m_rowCurrent[i]) ComputeColumn(i);
  // Raised only after the full scan; an exception on the way leaves it false and the next call
  // scans again.
  m_allCurrent = true;
  return m_modelMatrix;
}

// Out-of-range bounds are clamped: (-2, 3) covers points 0 to 2. The current bits are packed in a
// vector<bool>, so even disjoint ranges of one store must not be run from two threads at once.
void OoWorkRows::MakeCurrent(int first, int last) const {
  const std::size_t end = std::min(m_points.size(), static_cast<std::size_t>(std::max(last, 0)));
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < end; ++i)
    if (!m_rowCurrent[i]) ComputeColumn(i);
}

arma::vec OoWorkRows::ModelRowWithChange(int i, int factor, double value) const {
  OoFloatArray point = m_points[static_cast<std::size_t>(i)];
  point[static_cast<std::size_t>(factor)] = value;
  arma::vec row = GetModelRow(i);
  // Tracks where the next term's columns begin, starting after the block entries. Both branches
  // have to advance it by the term's width, or every later term would be written in the wrong
  // place.
  std::size_t position = m_blockCoding.n_rows;
  for (int t = 0; t < m_model->GetTermCount(); ++t) {
    if (m_model->GetTerm(t).UsesFactor(factor))
      WriteChangedTerm(t, point, row, position);
    else
      position += static_cast<std::size_t>(m_termColumns[static_cast<std::size_t>(t)]);
  }
  return row;
}

void OoWorkRows::WriteChangedTerm(int t, const OoFloatArray& point, arma::vec& row, std::size_t& position) const {
  const OoModelTerm& term = m_model->GetTerm(t);
  const std::size_t columns = static_cast<std::size_t>(m_termColumns[static_cast<std::size_t>(t)]);
  if (columns == 0) return;
  // The term-column rule writes exactly the term's columns.
  auto fullRule = [&]() {
    OoFloatArray entries(columns, 0.0);
    int written = 0;
    m_space->TermColumnsAt(term, point, entries, written);
    for (std::size_t c = 0; c < columns; ++c) row[position + c] = entries[c];
    position += columns;
  };
  if (term.GetMonomialCount() != 1) {
    fullRule();
    return;
  }
  const OoTerm& monomial = *term.GetMonomials().begin();
  double s = 1.0;
  // Holds the crossed contrast rows; empty means no multi-column factor has been met, while s
  // gathers the single-column factors.
  std::vector<double> w;
  std::vector<double> next;
  const int factors = std::min<int>(m_space->GetFactorCount(true), static_cast<int>(point.size()));
  for (int g = 0; g < factors; ++g) {
    if (!term.UsesFactor(g)) continue;
    const OoFactorInfo& f = m_space->GetFactor(g);
    if (f.IsHeldConstant()) continue;
    const int df = f.GetDegreesOfFreedom(false);
    const double x = point[static_cast<std::size_t>(g)];
    if (df >= 2) {
      // Multi-column categoric factor: its contrast row, crossed with the
      // earlier factors' rows (earlier index fastest).
      const int level = LevelIndex(f, x);
      std::vector<double> r(static_cast<std::size_t>(df), 0.0);
      // An invalid level leaves r all zero, which makes all of the term's columns zero.
      if (level >= 0)
        for (int c = 0; c < df && static_cast<std::uint64_t>(c) < f.contrasts->GetRowCount(); ++c)
          r[static_cast<std::size_t>(c)] = f.GetContrast(c, level);
      if (w.empty()) {
        w = r;
      } else {
        next.assign(w.size() * r.size(), 0.0);
        // Each entry goes to a + c * w.size(). With 2 entries in w and 3 in r, a = 1 and c = 2
        // land at 1 + 2 * 2 = 5, the last of 6.
        for (std::size_t c = 0; c < r.size(); ++c)
          for (std::size_t a = 0; a < w.size(); ++a) next[a + c * w.size()] = w[a] * r[c];
        w.swap(next);
      }
    } else {
      const double v = (x == 0.0 && f.IsCategoric()) ? -1.0 : x;
      s *= std::pow(v, monomial.GetExponent(g));
    }
  }
  const std::size_t produced = w.empty() ? 1 : w.size();
  // Checked before anything is written: if the crossed width differs from the width the space
  // reported, the shortcut does not fit and the full rule fills the term.
  if (produced != columns) {
    fullRule();
    return;
  }
  if (w.empty()) {
    row[position] = s;
  } else {
    for (std::size_t a = 0; a < w.size(); ++a) row[position + a] = s == 1.0 ? w[a] : w[a] * s;
  }
  position += columns;
}

// ---------------------------------------------------------------- blocks

void OoWorkRows::SetBlock(int i, int block) {
  const std::size_t at = static_cast<std::size_t>(i);
  m_blockOfPoint[at] = block;
  const arma::uword b = m_blockCoding.n_rows;
  // Only the block entries change, so a current column is patched and stays current; a stale one
  // picks up the new block when it is computed. Unlike in AddPoint, -1 is not replaced by the
  // default block here.
  if (b > 0 && m_rowCurrent[at]) m_modelMatrix.col(at).head(b) = m_blockCoding.col(static_cast<arma::uword>(block));
  ++m_version;
}

void OoWorkRows::SwapBlocks(int i, int j) {
  const std::size_t a = static_cast<std::size_t>(i);
  const std::size_t c = static_cast<std::size_t>(j);
  std::swap(m_blockOfPoint[a], m_blockOfPoint[c]);
  const arma::uword b = m_blockCoding.n_rows;
  // After the swap each point's new block is already in m_blockOfPoint, so two current columns
  // need only their heads rewritten. If either is stale, both are left for recomputation.
  if (m_rowCurrent[a] && m_rowCurrent[c]) {
    if (b > 0) {
      m_modelMatrix.col(a).head(b) = m_blockCoding.col(static_cast<arma::uword>(m_blockOfPoint[a]));
      m_modelMatrix.col(c).head(b) = m_blockCoding.col(static_cast<arma::uword>(m_blockOfPoint[c]));
    }
  } else {
    m_rowCurrent[a] = false;
    m_rowCurrent[c] = false;
    m_allCurrent = false;
  }
  ++m_version;
}

arma::vec OoWorkRows::BlockCode(int block) const { return m_blockCoding.col(static_cast<arma::uword>(block)); }

void OoWorkRows::SetBlocks(const arma::mat& coding, const std::vector<int>& blockOfPoint) {
  // Read before the coding is overwritten; the old height is needed to cut the old entries and to
  // correct the row length.
  const arma::uword oldRows = m_blockCoding.n_rows;
  m_blockCoding = coding;
  m_blockOfPoint = blockOfPoint;
  // A short list is filled with the default block and a long one is cut to the number of points.
  m_blockOfPoint.resize(m_points.size(), m_defaultBlock);
  const arma::uword rows = m_blockCoding.n_rows;
  if (m_modelMatrix.n_cols == 0) {
    // A store without points: Armadillo's row edits fill through an element
    // reference an empty matrix does not have, so only the height changes.
    m_modelMatrix.set_size(m_rowLength - oldRows + rows, 0);
  } else {
    // Only the top rows are replaced. The term entries below keep their values, so the current
    // bits stay true without recomputing.
    if (oldRows > 0) m_modelMatrix.shed_rows(0, oldRows - 1);
    if (rows > 0) m_modelMatrix.insert_rows(0, rows);
  }
  if (rows > 0) {
    for (arma::uword j = 0; j < m_modelMatrix.n_cols; ++j)
      m_modelMatrix.col(j).head(rows) = m_blockCoding.col(static_cast<arma::uword>(m_blockOfPoint[j]));
  }
  // Going from 3 blocks to 2 with 10 term columns gives 12 - 2 + 1 = 11.
  m_rowLength = m_rowLength - oldRows + rows;
  // Cached base rows contain the old block entries and have the old length, so all of them go.
  m_nearRow.reset();
  m_nearRows.clear();
  m_nearRowIndex.clear();
  ++m_version;
}

void OoWorkRows::SetBlockCount(int blocks, const std::vector<int>& blockOfPoint) {
  SetBlocks(DefaultBlockCoding(blocks), blockOfPoint);
}

// ---------------------------------------------------------------- neighbourhood

double OoWorkRows::Distance(const IRealArray& a, const IRealArray& b) const {
  double sum = 0.0;
  const std::size_t n = a.Size();
  for (std::size_t f = 0; f < n; ++f) {
    const double x = a.ValueAt(f);
    // A coordinate b lacks becomes NaN: a categoric factor then counts as a mismatch, while a
    // continuous one makes the whole sum NaN.
    const double y = f < b.Size() ? b.ValueAt(f) : std::nan("");
    if (m_hasCategoric && static_cast<int>(f) < m_space->GetFactorCount(true) &&
        m_space->GetFactor(static_cast<int>(f)).IsCategoric()) {
      // Levels have no distance between them, only equal or not: (0.5, level 1) and (0, level 2)
      // are 0.25 + 1 = 1.25 apart.
      sum += (std::isnan(x) || std::isnan(y) || x != y) ? 1.0 : 0.0;
    } else {
      sum += (x - y) * (x - y);
    }
  }
  return sum;
}

double OoWorkRows::NearestPoint(const IRealArray& point, int& index, int exclude) const {
  if (m_points.empty() || (m_points.size() == 1 && exclude != -1)) return kMissingValue;
  index = -1;
  // Doubles as the starting bound, so kMissingValue has to compare greater than a real distance. A
  // NaN distance fails the test below and is passed over; if every candidate does, index stays -1.
  double best = kMissingValue;
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    if (static_cast<int>(i) == exclude) continue;
    const double d = Distance(point, m_points[i]);
    // Strictly less, so of equally near points the lowest index wins.
    if (d < best) {
      best = d;
      index = static_cast<int>(i);
      if (d <= kDuplicateDistance) break;
    }
  }
  return best;
}

// Excludes i itself, which would otherwise match at distance 0.
double OoWorkRows::NearestOtherPoint(int i, int& index) const {
  return NearestPoint(m_points[static_cast<std::size_t>(i)], index, i);
}

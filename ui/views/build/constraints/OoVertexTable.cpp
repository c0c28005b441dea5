/*
 * Holds one corner of the factor space and the point on each edge where a cut should pass, then
 * derives the linear constraint that cuts the corner off. The constructor starts each numeric
 * factor at its high limit, SetCell changes vertex, direction and point, and MakeVertexConstraint
 * reads them all at once. Two numberings are in play: the vectors are indexed by factor counted
 * from m_first, while grid rows go through m_rows, which leaves out categoric factors.
 */
#include "ui/views/build/constraints/OoVertexTable.h"

#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/export/OoTableCell.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const kHeaders[6] = {"Name", "Low Actual", "High Actual", "Vertex", "< > skip", "Constraint Point"};
constexpr int kReadOnlyTextElement = 13;
constexpr int kTextElement = 8;
constexpr std::uint8_t kEditFlag = 0;
constexpr std::uint8_t kReadOnlyFlag = 1;
// Whole numbers beyond 2^53 are not all doubles: no common divisor is taken there.
constexpr double kLargestExactWhole = 9007199254740992.0;

// The value as a number; missing when it is none.
double NumberOf(const OoValue& value) {
  if (value.Kind() == kValueText) {
    const std::string text = Trim(value.Text());
    return text.empty() ? kMissingValue : StringToDouble(text);
  }
  return value.IsMissing() ? kMissingValue : value.ToDouble();
}

bool Equal(double a, double b) { return IsNearlyEqual(a, b); }
// Tolerant at the edge: a point that misses a limit by rounding alone still counts as inside the
// range.
bool AtMost(double a, double b) { return a <= b || Equal(a, b); }

// The size limit also keeps the later cast to a 64-bit integer in range; NaN and infinity fail the
// first test.
bool IsExactWhole(double x) { return std::isfinite(x) && x == std::floor(x) && std::fabs(x) < kLargestExactWhole; }

// The binary greatest common divisor.
std::uint64_t BinaryGcd(std::uint64_t a, std::uint64_t b) {
  // Zero gives back the other number, so a limit of 0 leaves the divisor to the coefficients.
  if (a == 0) return b;
  if (b == 0) return a;
  int shift = 0;
  // Takes out the shared factors of two, which the last line puts back. For 12 and 18 the shift is
  // 1, leaving 6 and 9; the loop below reaches 3, and 3 << 1 is 6.
  while (((a | b) & 1u) == 0) {
    a >>= 1;
    b >>= 1;
    ++shift;
  }
  while ((a & 1u) == 0) a >>= 1;
  // At the subtraction both numbers are odd and a is the smaller, so b becomes even and shrinks
  // until it reaches 0.
  do {
    while ((b & 1u) == 0) b >>= 1;
    if (a > b) std::swap(a, b);
    b -= a;
  } while (b != 0);
  return a << shift;
}

}  // namespace

OoVertexTable::OoVertexTable(const OoFactorTable& factors, int factorCount, int first)
    : m_factorCount(factorCount), m_first(first) {
  const int count = std::max(factorCount - first, 0);
  m_names.assign(static_cast<std::size_t>(count), std::string());
  m_low.assign(static_cast<std::size_t>(count), kMissingValue);
  m_high.assign(static_cast<std::size_t>(count), kMissingValue);
  m_vertex.assign(static_cast<std::size_t>(count), kMissingValue);
  m_direction.assign(static_cast<std::size_t>(count), kVertexSkip);
  m_point.assign(static_cast<std::size_t>(count), kMissingValue);
  for (int k = 0; k < count; ++k) {
    const int entry = factors.EntryOfFactor(first + k);
    if (entry < 0 || entry >= factors.GetEntryCount()) continue;
    const OoFactorTableEntry& factor = factors.GetEntry(entry);
    // A skipped factor keeps its place in the vectors, with missing values and direction skip, so
    // that index k still means factor m_first + k.
    if (factor.IsCategoric()) continue;
    const auto i = static_cast<std::size_t>(k);
    m_names[i] = factors.GetRowText(entry);
    m_low[i] = factor.low;
    m_high[i] = factor.high;
    // High vertex, direction below and a point on the vertex are the untouched state, which
    // MakeVertexConstraint passes over.
    m_vertex[i] = factor.high;
    m_direction[i] = kVertexBelow;
    m_point[i] = factor.high;
    m_rows.push_back(k);
  }
  SetRowHeaderColumn(true);
}

OoVertexTable::~OoVertexTable() = default;

std::string OoVertexTable::GetLetter(int factor) const {
  return FactorLetterToString(FactorLetterFromIndex(m_first + factor));
}

std::string OoVertexTable::VertexLabel(double value) { return FormatString("%G", value); }

std::string OoVertexTable::DirectionLabel(int factor, int direction) const {
  if (direction == kVertexSkip) return "skip";
  return GetLetter(factor) + (direction == kVertexBelow ? " <" : " >");
}

bool OoVertexTable::GetRowHeader(std::int32_t row, OoStringArray& lines) const {
  lines.clear();
  if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return false;
  lines.push_back(" " + GetLetter(m_rows[static_cast<std::size_t>(row)]) + ":");
  return true;
}

bool OoVertexTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  if (column < 0 || column > 5) return false;
  lines.push_back(kHeaders[column]);
  return true;
}

bool OoVertexTable::GetDependentCells(std::int32_t column, std::int32_t row, OoCellBlock& out) const {
  if (column != kVertexColumn) return false;
  // SetCell resets direction and point when the vertex changes, so those two cells of the row
  // depend on it.
  out = OoCellBlock{OoCellBlock::kCellBlockKind, kVertexDirectionColumn, row, 2, 1};
  return true;
}

void OoVertexTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) {
    out = std::string();
    return;
  }
  const int k = m_rows[static_cast<std::size_t>(row)];
  const auto i = static_cast<std::size_t>(k);
  switch (column) {
    case kVertexNameColumn:
      out = m_names[i];
      return;
    case kVertexLowColumn:
      out = m_low[i];
      return;
    case kVertexHighColumn:
      out = m_high[i];
      return;
    case kVertexColumn:
      out = VertexLabel(m_vertex[i]);
      return;
    case kVertexDirectionColumn:
      out = DirectionLabel(k, m_direction[i]);
      return;
    case kVertexPointColumn:
      out = m_point[i];
      return;
    default:
      out = std::string();
      return;
  }
}

void OoVertexTable::GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const {
  const bool readOnly = column >= kVertexNameColumn && column <= kVertexHighColumn;
  out.format.SetNumberFormat(m_format);
  // This flag is what OoVertexEdit::CanEditCell reads to lock the name and the two limits.
  out.format.SetFlag(readOnly ? kReadOnlyFlag : kEditFlag);
  out.format.SetTextColor(UiElementColor(readOnly ? kReadOnlyTextElement : kTextElement));
  GetCell(column, row, out.value);
}

bool OoVertexTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return false;
  const auto i = static_cast<std::size_t>(m_rows[static_cast<std::size_t>(row)]);
  switch (column) {
    case kVertexColumn: {
      const double vertex = NumberOf(value);
      // A value that is no number leaves the row as it was, though the edit still counts as
      // accepted.
      if (IsMissing(vertex)) return true;
      m_vertex[i] = vertex;
      // Choosing a vertex overwrites point and direction, so it has to come before them. For a
      // factor from 10 to 30, vertex 10 gives point 10 and direction above.
      const bool atLow = Equal(vertex, m_low[i]);
      m_point[i] = atLow ? m_low[i] : m_high[i];
      m_direction[i] = atLow ? kVertexAbove : kVertexBelow;
      return true;
    }
    case kVertexDirectionColumn: {
      const std::string text = value.ToString();
      // Only the sign matters, not the letter before it; text with neither sign means skip.
      if (text.find('<') != std::string::npos)
        m_direction[i] = kVertexBelow;
      else if (text.find('>') != std::string::npos)
        m_direction[i] = kVertexAbove;
      else
        m_direction[i] = kVertexSkip;
      return true;
    }
    case kVertexPointColumn: {
      const double point = NumberOf(value);
      // Clearing the point drops the factor from the cut; typing a number leaves the direction
      // alone.
      if (IsMissing(point)) m_direction[i] = kVertexSkip;
      m_point[i] = point;
      return true;
    }
    default:
      return false;
  }
}

bool OoVertexTable::MakeVertexConstraint(DoubleConstraintList& list) const {
  const std::size_t count = m_low.size();
  std::vector<double> width(count, 1.0);
  std::vector<double> sign(count, 0.0);
  std::vector<double> offset(count, 0.0);
  std::vector<bool> involved(count, false);
  double product = 1.0;
  int involvedCount = 0;

  for (int k : m_rows) {
    const auto i = static_cast<std::size_t>(k);
    const int d = m_direction[i];
    if (d == kVertexSkip) continue;
    const double low = m_low[i];
    const double high = m_high[i];
    const double vertex = m_vertex[i];
    const double point = m_point[i];
    const bool atHigh = Equal(vertex, high);
    const int defaultDirection = atHigh ? kVertexBelow : kVertexAbove;
    // An untouched row has its point on the vertex, a width of 0, and would turn the whole product
    // into 0.
    if (Equal(point, vertex) && d == defaultDirection) continue;

    bool cuts = true;
    // Inside the range, the kept side must face away from the vertex. With the vertex at a high of
    // 30 and the point at 20, "A <" cuts it off, while "A >" would keep it and is refused.
    if (AtMost(low, point) && AtMost(point, high))
      cuts = !((d == kVertexAbove && atHigh) || (d == kVertexBelow && !atHigh));
    else if (atHigh)
      cuts = !(d == kVertexBelow && point > high);
    else
      cuts = !(d == kVertexAbove && point < low);
    if (!cuts) {
      const std::string what = FormatString("%s %s %g", GetLetter(k).c_str(), d == kVertexAbove ? " >" : " <", point);
      return QueueMessage(kMsgInconsistentConstraint, what, "\n\nDoes not exclude the selected vertex.");
    }
    // Sign and offset express the distance from the vertex as sign * x + offset, which is 0 at the
    // vertex and equals the width at the point. The cut asks that these distances, each divided by
    // its width, add up to at least 1.
    if (d == kVertexAbove) {
      sign[i] = 1.0;
      offset[i] = -vertex;
      width[i] = point - vertex;
    } else {
      sign[i] = -1.0;
      offset[i] = vertex;
      width[i] = vertex - point;
    }
    involved[i] = true;
    ++involvedCount;
    product *= width[i];
  }
  // With one factor the cut would be a plain bound on that factor, so at least two must take part.
  if (involvedCount <= 1) return QueueMessage(kMsgNoNewConstraint);

  // Each factor's sign and offset times the widths of the others.
  for (std::size_t i = 0; i < count; ++i) {
    if (!involved[i]) continue;
    double others = 1.0;
    for (std::size_t j = 0; j < count; ++j)
      if (j != i && involved[j]) others *= width[j];
    sign[i] *= others;
    offset[i] *= others;
  }
  // Multiplying by all widths removes the fractions, and the offsets move to the right. Say A has
  // vertex 30 and point 20, B vertex 10 and point 5, with no other factors: -5 A - 10 B >= 50 -
  // 150 - 100 = -200. Dividing by 5 gives -A - 2 B >= -40, stored as A + 2 B <= 40. The vertex
  // gives 50 and is out; both points give exactly 40.
  double bound = product;
  for (std::size_t i = 0; i < count; ++i)
    if (involved[i]) bound -= offset[i];

  // Divided by the smallest coefficient when all are whole multiples of it.
  double smallest = 0.0;
  for (std::size_t i = 0; i < count; ++i)
    if (i == 0 || std::fabs(sign[i]) < smallest) smallest = std::fabs(sign[i]);
  bool multiples = smallest > 0.0;
  for (std::size_t i = 0; i < count && multiples; ++i) {
    const double ratio = std::fabs(sign[i]) / smallest;
    multiples = IsNearlyEqual(ratio, std::round(ratio));
  }
  if (multiples) {
    for (double& s : sign) s /= smallest;
    bound /= smallest;
  }

  // Sum of sign_k x_k >= bound, written with a positive limit side.
  DoubleConstraint constraint;
  // Covers the factors from 0 on, so the coefficients computed here are shifted by m_first.
  constraint.assign(static_cast<std::size_t>(std::max(m_factorCount, 0)), 0.0);
  const bool atMost = bound < 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    // Negating the 0 of a factor that takes no part gives -0.0; the comparison turns it back into
    // plain 0.
    const double c = atMost ? -sign[i] : sign[i];
    constraint.SetCoefficient(static_cast<std::size_t>(m_first) + i, c == 0.0 ? 0.0 : c);
  }
  double limit = atMost ? -bound : bound;

  // Whole numbers reduced by their greatest common divisor.
  bool whole = IsExactWhole(limit);
  for (std::size_t i = 0; i < count && whole; ++i)
    if (involved[i]) whole = IsExactWhole(constraint.GetCoefficient(static_cast<std::ptrdiff_t>(m_first + i)));
  if (whole) {
    // Starting from the limit keeps it whole after the division: 4 A + 6 B <= 20 has divisor 2 and
    // becomes 2 A + 3 B <= 10.
    std::uint64_t divisor = static_cast<std::uint64_t>(std::fabs(limit));
    for (std::size_t i = 0; i < count; ++i)
      if (involved[i])
        divisor = BinaryGcd(
            divisor,
            static_cast<std::uint64_t>(std::fabs(constraint.GetCoefficient(static_cast<std::ptrdiff_t>(m_first + i)))));
    if (divisor > 1) {
      const double d = static_cast<double>(divisor);
      for (double& c : constraint) c /= d;
      limit /= d;
    }
  }
  // One side alone is set, according to whether the signs were turned round above.
  if (atMost)
    constraint.high = limit;
  else
    constraint.low = limit;
  list.push_back(std::move(constraint));
  return true;
}

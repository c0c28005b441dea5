/*
 * Moves linear constraints between a list of coefficients and rows of editable text. Construction
 * fills parallel vectors from the list through NumberText and ExpressionText; later edits arrive
 * through SetCell, which vets just the one cell, so a row's limits and expression may disagree for
 * a while. StoreConstraints parses the text afresh, compares rows with one another and with the
 * factor table, and replaces the caller's list only once the last row has passed. Refused text and
 * unusable rows queue a message and give false, which leaves showing the message to the caller.
 */
#include "ui/views/build/constraints/OoConstraintTable.h"

#include "design/tables/OoFactorTable.h"
#include "factors/constraints/ConstraintTextParser.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <utility>

namespace {

// The three ids must stay consecutive and in column order, because GetCellDataItem adds the column
// number to the first: column 2 gives 1088 + 2 = 1090.
constexpr int kLowDataItem = 1088;
constexpr int kTextDataItem = 1089;
constexpr int kHighDataItem = 1090;
constexpr int kSignificantDigits = 15;
// More decimals than any double needs to be read back exactly.
constexpr int kMostDecimals = 1100;
// The letters a limit may not hold: e and E are left for exponents.
constexpr const char* kNotInNumbers = "abcdfghijklmnopqrstuvwxyzABCDFGHIJKLMNOPQRSTUVWXYZ";
// Parsing stops reading an E after a number as an exponent beyond four factors.
constexpr int kMostFactorsWithExponents = 4;

const char* const kHeaders[3] = {"Low Limit", "Constraint", "High Limit"};

// Asks the global C++ locale at each call, so a change of locale shows in the next number printed.
char DecimalPoint() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

// Prints twice: the first snprintf only measures, the second fills a buffer with one extra byte
// for the terminator, which the resize then drops. Fixed notation can run to hundreds of
// characters, so no constant buffer size would do.
std::string Printed(const char* format, int digits, double value) {
  const int size = std::snprintf(nullptr, 0, format, digits, value);
  if (size <= 0) return std::string();
  std::string out(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, digits, value);
  out.resize(static_cast<std::size_t>(size));
  return out;
}

// The C text with the user's decimal point.
std::string Localized(std::string text) {
  const char point = DecimalPoint();
  if (point != '.') std::replace(text.begin(), text.end(), '.', point);
  return text;
}

// A limit's text read under the user's locale; missing for an empty text,
// false for anything but a number.
bool ReadLimit(const std::string& text, double& value) {
  const std::string trimmed = Trim(text);
  value = kMissingValue;
  // An empty limit is valid input and means that the side is unbounded; callers tell it from a bad
  // number by the true result.
  if (trimmed.empty()) return true;
  value = StringToDouble(trimmed);
  return !IsMissing(value) && std::isfinite(value);
}

// A missing value becomes empty text, so putting one into a limit cell clears that limit instead
// of being refused.
std::string CellText(const OoValue& value) {
  if (value.Kind() == kValueText) return value.Text();
  if (value.IsMissing()) return std::string();
  return value.ToString();
}

// A slash marks a ratio constraint. CheckConstraintText and StoreConstraints must share this test,
// since the first lets such text through on the strength of the second parsing it.
bool HasSlash(const std::string& text) { return text.find('/') != std::string::npos; }

// The limit typed is used once, with its text.
bool LimitsEqual(double low, double high) { return !IsMissing(low) && !IsMissing(high) && IsNearlyEqual(low, high); }

// The bounds of one factor gathered from its single-term constraints.
struct FactorRange {
  double low = kMissingValue;
  double high = kMissingValue;
};

}  // namespace

// Both references are kept as pointers, so the list and the factor table must outlive this object.
// With boundary 3, first 0 makes a mixture table and first 3 a process table.
OoConstraintTable::OoConstraintTable(DoubleConstraintList& constraints, OoFactorTable& factors, int rowCount,
                                     int factorCount, int first, int boundary)
    : m_constraints(&constraints),
      m_factors(&factors),
      m_rowCount(rowCount),
      m_factorCount(factorCount),
      m_first(first),
      m_boundary(boundary),
      m_process(first >= boundary) {
  Resize(static_cast<std::size_t>(std::max(rowCount, 0)));
  LoadFromConstraints(constraints);
}

OoConstraintTable::~OoConstraintTable() = default;

// The four vectors must keep one common length: GetCell and SetCell check a row against m_low
// alone and then index the others with it.
void OoConstraintTable::Resize(std::size_t rows) {
  m_low.assign(rows, std::string());
  m_text.assign(rows, std::string());
  m_high.assign(rows, std::string());
  m_zeroEquality.assign(rows, false);
}

bool OoConstraintTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  if (column < 0 || column > 2) return false;
  lines.push_back(kHeaders[column]);
  return true;
}

void OoConstraintTable::GetCell(std::int32_t column, std::int32_t row, OoValue& out) const {
  if (row < 0 || static_cast<std::size_t>(row) >= m_low.size()) {
    out = std::string();
    return;
  }
  const auto r = static_cast<std::size_t>(row);
  switch (column) {
    case kConstraintLowColumn:
      out = m_low[r];
      return;
    case kConstraintTextColumn:
      out = m_text[r];
      return;
    case kConstraintHighColumn:
      out = m_high[r];
      return;
    default:
      out = std::string("???");
      return;
  }
}

bool OoConstraintTable::SetCell(std::int32_t column, std::int32_t row, const OoValue& value) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_low.size() || column < 0 || column > 2) return false;
  const auto r = static_cast<std::size_t>(row);
  const std::string text = CellText(value);
  if (column == kConstraintTextColumn) {
    if (!CheckConstraintText(text)) return false;
    m_text[r] = text;
    return true;
  }
  double number = kMissingValue;
  // The letter test comes on top of the parse, so that text such as "0x10" is refused whatever the
  // number reader makes of it, while "1e3" may pass.
  if (!ReadLimit(text, number) || text.find_first_of(kNotInNumbers) != std::string::npos)
    return QueueMessage(kMsgValueNotNumeric);
  (column == kConstraintLowColumn ? m_low : m_high)[r] = text;
  // Sent after the text is stored, so a listener that reads the cell back finds the new limit.
  if (OoNotify* listener = notifier.GetListener()) listener->Notify(OoPropertyKey(kConstraintGridId, 0));
  return true;
}

OoCellDataItem OoConstraintTable::GetCellDataItem(std::int32_t column, std::int32_t /*row*/) const {
  OoCellDataItem item;
  if (column >= 0 && column <= 2) item.id = kLowDataItem + column;
  return item;
}

bool OoConstraintTable::HasExpressions() const {
  return std::any_of(m_text.begin(), m_text.end(), [](const std::string& t) { return !Trim(t).empty(); });
}

bool OoConstraintTable::CheckConstraintText(const std::string& text) const {
  if (Trim(text).empty() || HasSlash(text)) return true;
  // Parsed into a scratch constraint that is thrown away; the row keeps the text, and
  // StoreConstraints parses it again.
  OoConstraint trial;
  try {
    ParseConstraintTerms(trial, text, m_factorCount, m_first, m_factorCount <= kMostFactorsWithExponents);
  } catch (const BadConstraintTerm& bad) {
    return QueueMessage(kMsgBadConstraintTerm, bad.term, bad.reason);
  }
  return true;
}

// ---------------------------------------------------------------- reading the list

std::string OoConstraintTable::NumberText(double value) {
  if (IsMissing(value)) return std::string();
  const OoFormatSettings settings = GetFormatSettings();
  const int digits = settings.forceExponential ? settings.forcedPrecision : kSignificantDigits;
  std::string text = Printed("%.*G", digits, value);
  // With 15 digits, 1e20 prints as "1E+20" and becomes "100000000000000000000" at zero decimals;
  // 0.00001 prints as "1E-05" and stops at five decimals as "0.00001". The comparison uses the
  // text before Localized changes its decimal point.
  if (text.find('E') != std::string::npos) {
    // An E would read as the factor E: fixed notation, with the fewest
    // decimals that give the same double back.
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
      text = Printed("%.*f", decimals, value);
      if (std::strtod(text.c_str(), nullptr) == value) break;
    }
  }
  return Localized(text);
}

std::string OoConstraintTable::ExpressionText(const OoConstraint& constraint, bool zeroEquality) {
  std::string out;
  for (std::size_t i = 0; i < constraint.size(); ++i) {
    const double c = constraint[i];
    if (c == 0.0 || IsMissing(c)) continue;
    std::string term;
    if (c == 1.0) {
      term = "+";
    } else if (c == -1.0) {
      if (zeroEquality) continue;
      term = "-";
    } else {
      // NumberText brings its own minus sign, so only the plus has to be added: 1.4 gives "+1.4"
      // and -2.5 gives "-2.5".
      term = (c >= 0.0 ? "+" : "") + NumberText(c);
    }
    out += term + " " + FactorLetterToString(FactorLetterFromIndex(static_cast<int>(i))) + "  ";
  }
  return out;
}

void OoConstraintTable::LoadFromConstraints(const DoubleConstraintList& list) {
  // The list may be longer than the requested row count, and the loop below writes one row per
  // constraint. With 100 rows asked for and 3 constraints, rows 0 to 2 are filled and the rest
  // stay empty.
  Resize(std::max<std::size_t>(static_cast<std::size_t>(std::max(m_rowCount, 0)), list.size()));
  for (std::size_t r = 0; r < list.size(); ++r) {
    const DoubleConstraint& c = list[r];
    m_zeroEquality[r] = LimitsEqual(c.low, c.high) && c.low == 0.0;
    m_low[r] = NumberText(c.low);
    m_high[r] = NumberText(c.high);
    m_text[r] = ExpressionText(c, m_zeroEquality[r]);
  }
}

// ---------------------------------------------------------------- writing the list

bool OoConstraintTable::StoreConstraints(DoubleConstraintList& list) {
  // Built aside so that an early return leaves the caller's list untouched. The two flags belong
  // to the list and not to a row, so they have to be carried over by hand.
  DoubleConstraintList rebuilt;
  rebuilt.hasFixedSums = list.hasFixedSums;
  rebuilt.hasZeroSums = list.hasZeroSums;
  // On process factors a single term is a usable bound; on mixture components two terms are the
  // minimum.
  const int minimumTerms = m_process ? 1 : 2;
  const bool mixture = m_boundary > 0 && m_first < m_boundary;
  // Indexed from m_first, not from factor 0, and shared by all rows, so that a bound in one row
  // can be checked against those of earlier rows.
  std::vector<FactorRange> ranges(static_cast<std::size_t>(std::max(m_factorCount - m_first, 0)));

  for (std::size_t r = 0; r < m_text.size(); ++r) {
    const std::string& text = m_text[r];
    if (Trim(text).empty()) continue;
    double low = kMissingValue;
    double high = kMissingValue;
    if (!ReadLimit(m_low[r], low)) return QueueMessage(kMsgConstraintLimitNotNumeric, "lower");
    if (!ReadLimit(m_high[r], high)) return QueueMessage(kMsgConstraintLimitNotNumeric, "high");
    if (IsMissing(low) && IsMissing(high))
      return QueueMessage(kMsgInconsistentConstraint, text,
                          "\n\nYou must specify a numeric value for Low and/or High.");
    if (!IsMissing(low) && !IsMissing(high)) {
      // Nearly equal limits are caught first to get their own message: 5 and 5 stop here, 6 and 5
      // stop at the next test.
      if (IsNearlyEqual(low, high))
        return QueueMessage(kMsgInconsistentConstraint, text, "\n\nLow and High cannot be the same value.");
      if (!(high > low)) return QueueMessage(kMsgConstraintHighNotAboveLow);
    }

    if (HasSlash(text)) {
      // The parser is handed the list being rebuilt, so a ratio row bypasses the term checks and
      // the push_back below.
      if (!ParseRatioConstraint(rebuilt, text, m_factorCount, m_first, m_boundary, low, high)) return false;
      continue;
    }
    DoubleConstraint constraint;
    constraint.low = low;
    constraint.high = high;
    try {
      ParseConstraintTerms(constraint, text, m_factorCount, m_first, true);
    } catch (const BadConstraintTerm& bad) {
      return QueueMessage(kMsgBadConstraintTerm, bad.term, bad.reason);
    }

    // The terms, the last of them and whether they are all alike.
    int terms = 0;
    int last = -1;
    bool allEqual = true;
    double firstCoefficient = 0.0;
    for (int i = 0; i < m_factorCount; ++i) {
      const double c = constraint.GetCoefficient(i);
      if (c == 0.0 || IsMissing(c)) continue;
      if (terms == 0) firstCoefficient = c;
      if (mixture && !IsNearlyEqual(c, firstCoefficient)) allEqual = false;
      ++terms;
      // Relative to m_first, to match the index of ranges; it is negative for a factor below
      // m_first, hence the last >= 0 test further down.
      last = i - m_first;
    }
    if (terms > 0 && terms < minimumTerms)
      return QueueMessage(kMsgInconsistentConstraint, text,
                          "\n\nThere must be more than one term for each constraint.");

    if (terms == 1 && last >= 0 && static_cast<std::size_t>(last) < ranges.size()) {
      // A bound on one factor, in the factor's own units.
      const double c = constraint.GetCoefficient(m_first + last);
      double boundLow = IsMissing(low) ? kMissingValue : low / c;
      double boundHigh = IsMissing(high) ? kMissingValue : high / c;
      if (c < 0.0) std::swap(boundLow, boundHigh);
      FactorRange& range = ranges[static_cast<std::size_t>(last)];
      const OoFactorTableEntry& factor = m_factors->GetEntry(m_factors->EntryOfFactor(m_first + last));
      // Compares with bounds from earlier rows: after A >= 5, a row saying A <= 4 is refused, and
      // so is A <= 5, which would leave a single value.
      const bool crossesRange = (!IsMissing(boundLow) && !IsMissing(range.high) && boundLow >= range.high) ||
                                (!IsMissing(boundHigh) && !IsMissing(range.low) && boundHigh <= range.low);
      if (crossesRange)
        return QueueMessage(kMsgInconsistentConstraint, text, "\n\nLow limit must be less than high limit.");
      // A bound must leave part of the factor's own range. For a factor from 10 to 30, A >= 30 is
      // refused and A >= 25 is accepted.
      const bool conflicts =
          (!IsMissing(boundLow) && boundLow >= factor.high) || (!IsMissing(boundHigh) && boundHigh <= factor.low);
      if (conflicts)
        return QueueMessage(kMsgInconsistentConstraint, text,
                            "\n\nSingle term constraint conflicts with factor limits.");
      if (!IsMissing(boundLow)) range.low = boundLow;
      if (!IsMissing(boundHigh)) range.high = boundHigh;
      constraint.SetSingleTerm(true);
    }
    // Equal coefficients on every factor of the table make a multiple of the mixture total, so 2 A
    // + 2 B + 2 C is refused just like A + B + C when there are three components.
    if (mixture && allEqual && terms == m_factorCount - m_first)
      return QueueMessage(kMsgInconsistentConstraint, text, "\n\nCannot redefine mixture total in constraints.");
    rebuilt.push_back(std::move(constraint));
  }
  // The only write to the caller's list, reached when no row was refused.
  list = std::move(rebuilt);
  return true;
}

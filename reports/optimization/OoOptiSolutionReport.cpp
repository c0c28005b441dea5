/*
 * Writes an optimization's constraints, solutions and starting points, as a table or as XML
 * elements. The constructor copies the solutions and prepares their texts and response values, so
 * the solution list stays as it was when the report was made. Factors, criteria and starting
 * points are still read from the optimization at each write. The stored values are matched to the
 * criteria by position, which holds only while the reported criteria keep their number and order.
 */
#include "reports/optimization/OoOptiSolutionReport.h"

#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponseInfo.h"
#include "foundation/text/StringUtils.h"
#include "optimization/OoCpkModel.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kReportElement = 116;
constexpr int kConstraintElement = 117;
constexpr int kConstraintHeadRow = 118;
constexpr int kConstraintFactorRow = 119;
constexpr int kConstraintResponseRow = 120;
constexpr int kSolutionElement = 121;
constexpr int kIdAttribute = 122;
constexpr int kSolutionHeadRow = 123;
constexpr int kSolutionRow = 124;
constexpr int kStartPointElement = 125;
constexpr int kStartPointHeadRow = 126;
constexpr int kStartPointRow = 127;
constexpr int kFactorNameItem = 1536;
constexpr int kResponseNameItem = 1537;
constexpr int kNumberItem = 1552;
constexpr int kFactorValueItem = 1553;
constexpr int kResponseValueItem = 1554;
constexpr int kDesirabilityItem = 1555;
constexpr int kSelectedItem = 1556;
constexpr int kSolutionCountItem = 1557;
constexpr int kStartPointItem = 1558;
constexpr int kNoIntervalsItem = 1566;
constexpr int kCpkItem = 1567;
constexpr int kConstraintColumns = 7;

const char* const kNotAvailable = "N/A";

// An empty text stands for a missing value, and the constructor tests for it to choose "N/A".
std::string NumberText(double value) { return IsMissing(value) ? std::string() : FormatString("%.14g", value); }

std::string Letter(int factor) { return FactorLetterToString(FactorLetterFromIndex(factor)); }

// The factor's name, or its letter when it has none (a design built from a
// description names no factor).
std::string FactorNameOrLetter(OoOptimization& o, int factor) {
  const std::string& name = o.GetFactor(factor)->name;
  return name.empty() ? Letter(factor) : name;
}

// The Cpk of the response of a Cpk criterion at the point; missing without a model.
double CpkAt(const OoOptiCriterion& c, const OoFloatArray& point) {
  // Both the response and its model may be absent, and either case yields the missing value
  // instead of a dereferenced null pointer.
  if (!c.GetResponse()) return kMissingValue;
  const std::shared_ptr<OoCpkModel>& cpk = *c.GetResponse()->GetCpkModelSlot();
  return cpk ? cpk->Evaluate(point) : kMissingValue;
}

bool IsCpkGoal(const OoOptiCriterion& c) { return c.GetGoal().GetKind() == kGoalCpk; }

// Clears the writing flag when a write ends, however it ends.
class WritingScope {
 public:
  // Holds a reference, so the flag must outlive the scope; here it is a member of the report being
  // written.
  explicit WritingScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~WritingScope() { m_flag = false; }
  // A copy would clear the flag when it was destroyed, while the first scope was still active.
  WritingScope(const WritingScope&) = delete;
  WritingScope& operator=(const WritingScope&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

OoOptiSolutionReport::OoOptiSolutionReport(std::shared_ptr<OoOptimization> optimization)
    : OoOptiReportBase(std::move(optimization)) {
  OoOptimization& o = *GetOptimization();
  const int factorCount = o.GetFactorCount(true);
  OoFactorBits bits(static_cast<std::size_t>(factorCount), false);
  o.GetUsedFactors(bits, true);
  m_used.assign(static_cast<std::size_t>(factorCount), false);
  // The bits object is handed to the optimization to fill, so its size is checked again; a factor
  // it does not cover counts as unused.
  for (std::size_t i = 0; i < m_used.size() && i < bits.size(); ++i) m_used[i] = bits[i];
  // With no factors this is true, so the footnote about factors without effect is left out.
  m_allUsed = std::all_of(m_used.begin(), m_used.end(), [](bool used) { return used; });
  m_currentSolution = o.GetCurrentSolution();
  m_combinationCount = o.GetCombinationCount();
  m_intervalGoals = o.AreIntervalGoalsPresent();

  for (int s = 0; s < o.GetSolutionCount(); ++s) {
    const OoOptiSolution& solution = o.GetSolution(s);
    m_solutions.push_back(solution);
    std::vector<std::string>& factors = m_factorTexts.emplace_back();
    for (int j = 0; j < factorCount; ++j) {
      // A point shorter than the factor list gives missing values for the remaining factors.
      const double x = static_cast<std::size_t>(j) < solution.point.size() ? solution.point[j] : kMissingValue;
      factors.push_back(FactorValueText(*o.GetFactor(j), x));
    }
    std::vector<std::string>& texts = m_responseTexts.emplace_back();
    std::vector<double>& values = m_responseValues.emplace_back();
    // Adds to both lists at once, so that a text and its value share an index; a missing value is
    // kept as "N/A" and as the missing number.
    auto add = [&](double value) {
      const std::string text = NumberText(value);
      texts.push_back(text.empty() ? kNotAvailable : text);
      values.push_back(text.empty() ? kMissingValue : value);
    };
    // The slot counts every reported criterion, factor criteria included, because solution.values
    // is indexed that way. For a factor, a response with a Cpk goal and a plain response the slots
    // are 0, 1 and 2, and the stored row is values[1], its Cpk, values[2].
    std::size_t k = 0;
    for (const OoOptiCriterion& c : o.GetCriteria()) {
      if (!o.PassesFilter(c, kFilterReported)) continue;
      const std::size_t slot = k++;
      // The skip comes after the slot is counted; skipping earlier would shift each later response
      // to the wrong value.
      if (c.GetKind() == kCriterionFactor) continue;
      add(slot < solution.values.size() ? solution.values[slot] : kMissingValue);
      if (IsCpkGoal(c)) add(CpkAt(c, solution.point));
    }
  }
}

OoOptiSolutionReport::~OoOptiSolutionReport() = default;

void OoOptiSolutionReport::Write(OoExportStream& stream, const OoRect& range) {
  // A call that arrives while a write is in progress returns without output, so it cannot disturb
  // the row and style state of the outer write.
  if (m_writing) return;
  const WritingScope scope(m_writing);
  const bool xml = stream.IsXmlStream();
  ClearRowMarks();
  stream.ClearAttributes();
  stream.SetDocumentElement(kReportElement);
  BeginReport(stream, range);
  WriteConstraints();

  stream.SetSectionElement(kSolutionElement);
  BeginSection();
  stream.SetIndexedNames(true);
  stream.SetRowElement(kSolutionHeadRow);
  // Without solutions the table and its header are left out, and the line below reports that none
  // were found.
  if (!m_solutions.empty()) WriteSolutions(xml);
  NextRow();
  SetStyle(kBold, true);
  const int count = static_cast<int>(m_solutions.size());
  WriteLine(count == 0 ? std::string("No Solutions found!") : FormatString("%d Solutions found", count),
            kSolutionCountItem, kNoIndex);
  SetStyle(kBold, false);
  EndSection();
  NextRow();

  WriteStartPoints(xml);
  EndReport();
}

void OoOptiSolutionReport::WriteConstraints() {
  OoExportStream& stream = *GetStream();
  stream.SetSectionElement(kConstraintElement);
  BeginSection();
  SetColumnCount(kConstraintColumns);
  stream.SetRowElement(kConstraintHeadRow);
  SetStyle(kBold, true);
  WriteSpanningText("Constraints", kConstraintColumns, -1, kNoIndex);
  SetStyle(kBold, false);
  // Names are left-aligned here to match the rows. The rows use the full form: limits in their
  // stored order and both weights for each goal.
  WriteCriterionHeader(true);
  WriteCriterionRows(kConstraintFactorRow, kConstraintResponseRow, false);
  NextRow();
  EndTable();
  EndSection();
}

void OoOptiSolutionReport::WriteSolutions(bool xml) {
  const int columns = GetOptimization()->CountCriteria(kFilterInSearch) + 3;
  SetColumnCount(columns);
  SetStyle(kBold, true);
  SetAlignment(kAlignLeft);
  const std::string title =
      m_combinationCount < 2
          ? std::string("Solutions")
          : FormatString("Solutions for %d combinations of categoric factor levels", m_combinationCount);
  WriteSpanningText(title, columns, -1, kNoIndex);
  SetAlignment(kAlignRight);
  WriteSolutionHeader(xml);
  GetStream()->SetRowElement(kSolutionRow);
  if (xml) {
    WriteSolutionElements();
  } else {
    WriteSolutionRows();
  }
  // Explains the star that the header appends to the names of unused factors.
  if (!m_allUsed) {
    NextRow();
    WriteLine("*Has no effect on optimization results.", -1, kNoIndex);
  }
  EndTable();
}

void OoOptiSolutionReport::WriteSolutionHeader(bool xml) {
  OoOptimization& o = *GetOptimization();
  OoExportStream& stream = *GetStream();
  const int factorCount = static_cast<int>(m_used.size());
  // Marks an unused factor with a star in both output forms; the table also sets it in italics.
  auto factorName = [&](int j) { return FactorNameOrLetter(o, j) + (IsFactorUsed(j) ? "" : "*"); };

  if (xml) {
    const std::string element = stream.GetRowElementName();
    stream.ClearAttributes();
    stream.BeginElement(element);
    for (int j = 0; j < factorCount; ++j) {
      // Attributes are cleared before each item, so that an item carries its own id and not the
      // previous one's.
      stream.ClearAttributes();
      stream.AddAttribute(kIdAttribute, Letter(j));
      stream.WriteItemElement(kFactorNameItem, factorName(j));
    }
    int k = 0;
    for (const OoOptiCriterion& c : o.GetCriteria()) {
      if (!o.PassesFilter(c, kFilterReported)) continue;
      // Counting before the skip makes the id the one-based position among the reported criteria.
      // With one factor criterion ahead of two responses the ids are 2 and 3, the same ones
      // WriteSolutionElements gives to the values.
      ++k;
      if (c.GetKind() == kCriterionFactor) continue;
      stream.ClearAttributes();
      stream.AddAttribute(kIdAttribute, FormatString("%d", k));
      stream.WriteItemElement(kResponseNameItem, c.GetName(false));
    }
    stream.ClearAttributes();
    stream.EndElement();
    return;
  }

  if (!IsRowVisible()) return;
  BeginRow();
  WriteText("Number", kNumberItem, kMinIndexPlusOne);
  for (int j = 0; j < factorCount; ++j) {
    const bool used = IsFactorUsed(j);
    if (!used) SetStyle(kItalic, true);
    WriteText(factorName(j), kFactorNameItem, j);
    if (!used) SetStyle(kItalic, false);
  }
  int k = 0;
  for (const OoOptiCriterion& c : o.GetCriteria()) {
    if (!o.PassesFilter(c, kFilterReported)) continue;
    // The table uses the zero-based position, one less than the XML id of the same response.
    const int position = k++;
    if (c.GetKind() == kCriterionFactor) continue;
    const std::string name = c.GetName(false);
    WriteText(name, kResponseNameItem, position);
    // This extra column must follow its response directly, because the constructor stores the Cpk
    // right after the response value.
    if (IsCpkGoal(c)) WriteText("Cpk(" + name + ")", -1, kNoIndex);
  }
  WriteText("Desirability", kDesirabilityItem, kMinIndexPlusOne);
  if (m_intervalGoals) WriteText("w/o Intervals", kNoIntervalsItem, kMinIndexPlusOne);
  EndRow();
}

void OoOptiSolutionReport::WriteSolutionRows() {
  OoOptimization& o = *GetOptimization();
  SetStyle(kBold, false);
  SetAlignment(kAlignRight);
  OoFormat threeDecimals;
  threeDecimals.Parse("0.000");
  SetNumberFormat(threeDecimals);
  const int factorCount = static_cast<int>(m_used.size());
  for (std::size_t s = 0; s < m_solutions.size(); ++s) {
    if (!IsRowVisible()) continue;
    const OoOptiSolution& solution = m_solutions[s];
    // A current solution outside the list, such as -1, matches no row, and nothing is marked.
    const bool current = static_cast<int>(s) == m_currentSolution;
    BeginRow();
    WriteInteger(static_cast<long>(s) + 1, kNumberItem, kMinIndexPlusOne);
    // Underlining starts after the number cell and ends after the "Selected" cell, which only the
    // current solution's row has.
    if (current) SetStyle(kUnderline, true);
    for (int j = 0; j < factorCount; ++j) {
      const bool used = IsFactorUsed(j);
      if (!used) SetStyle(kItalic, true);
      const OoFactor& factor = *o.GetFactor(j);
      if (factor.IsCategoric()) {
        // Level names come from the texts made at construction. Numeric settings are converted at
        // each write, so they follow a display coding changed since then.
        WriteText(m_factorTexts[s][static_cast<std::size_t>(j)], kFactorValueItem, j);
      } else {
        const double x = static_cast<std::size_t>(j) < solution.point.size() ? solution.point[j] : kMissingValue;
        WriteNumber(ToDisplayCoding(factor, x), kFactorValueItem, j);
      }
      if (!used) SetStyle(kItalic, false);
    }
    const std::vector<double>& values = m_responseValues[s];
    // The Cpk values are already in place within this list, so no look at the goals is needed
    // here.
    for (std::size_t j = 0; j < values.size(); ++j) WriteNumber(values[j], kResponseValueItem, static_cast<int>(j));
    WriteNumber(solution.overall, kDesirabilityItem, kMinIndexPlusOne);
    if (m_intervalGoals) WriteNumber(solution.overallWithoutIntervals, kNoIntervalsItem, kMinIndexPlusOne);
    if (current) {
      WriteText("Selected", -1, kNoIndex);
      SetStyle(kUnderline, false);
    }
    EndRow();
  }
}

// Writes one element per solution, with the number, desirability and selection as attributes and
// the factor and response values as items. Unlike the table, it takes response values directly
// from the copied solution and leaves out those that are missing.
void OoOptiSolutionReport::WriteSolutionElements() {
  OoOptimization& o = *GetOptimization();
  OoExportStream& stream = *GetStream();
  // The name is read while the solution row is still the row element; the next statement replaces
  // it with 0.
  const std::string element = stream.GetRowElementName();
  stream.SetRowElement(0);
  const int factorCount = static_cast<int>(m_used.size());
  for (std::size_t s = 0; s < m_solutions.size(); ++s) {
    const OoOptiSolution& solution = m_solutions[s];
    stream.ClearAttributes();
    stream.AddAttribute(kNumberItem, FormatString("%1d", static_cast<int>(s) + 1), true);
    // A missing desirability becomes an empty attribute value.
    stream.AddAttribute(kDesirabilityItem, NumberText(solution.overall), true);
    if (m_intervalGoals) stream.AddAttribute(kNoIntervalsItem, NumberText(solution.overallWithoutIntervals), true);
    if (static_cast<int>(s) == m_currentSolution) stream.AddAttribute(kSelectedItem, "Selected", true);
    stream.BeginElement(element);
    for (int j = 0; j < factorCount; ++j) {
      stream.ClearAttributes();
      stream.AddAttribute(kIdAttribute, Letter(j));
      const OoFactor& factor = *o.GetFactor(j);
      const double x = static_cast<std::size_t>(j) < solution.point.size() ? solution.point[j] : kMissingValue;
      if (factor.IsCategoric())
        stream.WriteItemElement(kFactorValueItem, m_factorTexts[s][static_cast<std::size_t>(j)]);
      else
        stream.WriteItemNumber(kFactorValueItem, ToDisplayCoding(factor, x));
    }
    int k = 0;
    for (const OoOptiCriterion& c : o.GetCriteria()) {
      if (!o.PassesFilter(c, kFilterReported)) continue;
      // After the increment k is the one-based id while slot keeps the zero-based index: slot 1 is
      // written with id 2.
      const std::size_t slot = static_cast<std::size_t>(k++);
      if (c.GetKind() == kCriterionFactor) continue;
      const double value = slot < solution.values.size() ? solution.values[slot] : kMissingValue;
      // Leaving here also omits the Cpk item of a response that has no value.
      if (IsMissing(value)) continue;
      stream.ClearAttributes();
      stream.AddAttribute(kIdAttribute, FormatString("%1d", k));
      stream.WriteItemNumber(kResponseValueItem, value);
      if (IsCpkGoal(c) && c.GetResponse()) {
        // The Cpk is evaluated at write time from the response's present model, whereas the table
        // shows the value stored at construction.
        const double cpk = CpkAt(c, solution.point);
        stream.ClearAttributes();
        // The item has no id and belongs to the response item just before it. A missing Cpk gives
        // an empty item, and otherwise the response's own number format is used.
        stream.WriteItemElement(kCpkItem,
                                IsMissing(cpk) ? std::string() : c.GetResponse()->GetNumberFormat(1).Format(cpk));
      }
    }
    stream.ClearAttributes();
    stream.EndElement();
  }
}

void OoOptiSolutionReport::WriteStartPoints(bool xml) {
  OoOptimization& o = *GetOptimization();
  OoExportStream& stream = *GetStream();
  // Factor, point and combination counts are read now, not taken from the constructor's copies, so
  // this section shows the starting points present at the time of the write.
  const int factorCount = o.GetFactorCount(true);
  const int count = o.GetStartPointCount();
  // Reaching the limit exactly already counts as too many; the table then consists of the title
  // alone.
  const bool tooMany = count >= OoOptimization::kMaxStartPoints;
  const int combinations = o.GetCombinationCount();

  stream.SetSectionElement(kStartPointElement);
  BeginSection();
  // At least one column is needed to hold the title when there are no factors.
  SetColumnCount(std::max(1, factorCount));
  stream.SetRowElement(kStartPointHeadRow);
  std::string title;
  if (count == 0)
    title = "No Starting Points!";
  else if (tooMany)
    title = FormatString(" Too many [>= %ld ] Starting Points found.  Starting Points report not shown.",
                         static_cast<long>(count));
  else if (combinations < 2)
    title = FormatString("Number of Starting Points:  %d", count);
  else
    title = FormatString("Number of Starting Points:  %d for %d combinations of categoric factor levels", count,
                         combinations);
  SetStyle(kBold, true);
  WriteSpanningText(title, std::max(1, factorCount), -1, kNoIndex);
  SetAlignment(kAlignRight);

  if (xml) {
    const std::string element = stream.GetRowElementName();
    stream.ClearAttributes();
    stream.BeginElement(element);
    // With no starting points the header element is still opened and closed, but stays empty.
    for (int j = 0; j < factorCount && count > 0; ++j) {
      stream.ClearAttributes();
      stream.AddAttribute(kIdAttribute, Letter(j));
      stream.WriteItemElement(kStartPointItem, FactorNameOrLetter(o, j));
    }
    stream.ClearAttributes();
    stream.EndElement();
  } else if (!tooMany && count > 0 && IsRowVisible()) {
    BeginRow();
    for (int j = 0; j < factorCount; ++j) WriteText(FactorNameOrLetter(o, j), kStartPointItem, j);
    EndRow();
  }

  stream.SetRowElement(kStartPointRow);
  SetStyle(kBold, false);
  if (xml) {
    // As with the solutions, the element name is read before the row element is set to 0.
    const std::string element = stream.GetRowElementName();
    stream.SetRowElement(0);
    for (int p = 0; p < count; ++p) {
      const OoFloatArray& point = o.GetStartPoint(p);
      stream.ClearAttributes();
      stream.BeginElement(element);
      for (int j = 0; j < factorCount; ++j) {
        const OoFactor& factor = *o.GetFactor(j);
        // Coordinates beyond the end of a short point are treated as missing.
        const double x = static_cast<std::size_t>(j) < point.size() ? point[j] : kMissingValue;
        stream.ClearAttributes();
        stream.AddAttribute(kIdAttribute, Letter(j));
        if (factor.IsCategoric())
          stream.WriteItemElement(kStartPointItem, FilterText(factor, x));
        else
          stream.WriteItemNumber(kStartPointItem, ToDisplayCoding(factor, x));
      }
      stream.ClearAttributes();
      stream.EndElement();
    }
  } else if (!tooMany) {
    for (int p = 0; p < count; ++p) {
      if (!IsRowVisible()) continue;
      const OoFloatArray& point = o.GetStartPoint(p);
      BeginRow();
      for (int j = 0; j < factorCount; ++j) {
        const OoFactor& factor = *o.GetFactor(j);
        const double x = static_cast<std::size_t>(j) < point.size() ? point[j] : kMissingValue;
        if (factor.IsCategoric()) {
          WriteText(FilterText(factor, x), kStartPointItem, j);
        } else {
          const int display = factor.IsMixture() ? GetMixtureDisplayCoding() : GetProcessDisplayCoding();
          // Set anew for each cell because the format belongs to the factor. The argument is true
          // when the display coding is not the actual one, so the format suits the converted value
          // written next.
          SetNumberFormat(factor.GetNumberFormat(display != kCodingActual));
          WriteNumber(ToDisplayCoding(factor, x), kStartPointItem, j);
        }
      }
      EndRow();
    }
  }
  EndSection();
  EndTable();
  // Resets the row element, so that nothing written to the stream later is taken for a starting
  // point row.
  stream.SetRowElement(kNoRowElement);
}

std::unique_ptr<OoOptiSolutionReport> CreateOptiSolutionReport(std::shared_ptr<OoOptimization> optimization) {
  return std::make_unique<OoOptiSolutionReport>(std::move(optimization));
}

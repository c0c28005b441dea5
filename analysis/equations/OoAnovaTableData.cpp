/*
 * Keeps coefficient rows beside the term list and factor space that give them meaning, and renders
 * them as text or as a spreadsheet workbook. Rows and model have to stay in step, because the
 * readers pair column and term by position. Categoric factors are collected into two parallel
 * lists whose order decides which level combination an equation stands for. For the workbook,
 * ToSpreadsheetXml works out the total row count first; WorkbookWriter then writes top down and
 * tracks the current sheet row for the formulas. A change to the rows a writer method emits needs
 * the same change in that count.
 */
#include "analysis/equations/OoAnovaTableData.h"

#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/text/StringUtils.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <sstream>

namespace {

// The factor letter and name of factor i, as the workbook labels its rows.
std::string FactorLabel(const OoModelSpace& space, int i) {
  // Escaping covers the whole label, since an ampersand in a factor name would otherwise break the
  // XML; callers must not escape it again.
  return EscapeMarkupText(FactorLetterToString(FactorLetterFromIndex(i)) + " - " + space.GetFactor(i).name);
}

std::string StringCell(const std::string& text) { return "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>"; }

std::string NumberCell(const std::string& text) { return "<Cell><Data ss:Type=\"Number\">" + text + "</Data></Cell>"; }

// The name of the level at index level of a categoric factor.
std::string LevelName(const OoFactorInfo& factor, int level) {
  return level >= 0 && level < factor.levels.Count() ? factor.GetLevelName(factor.GetLevelId(level)) : std::string();
}

// Writes the workbook line by line and counts its sheet rows.
class WorkbookWriter {
 public:
  WorkbookWriter(const OoAnovaTableData& table, const std::vector<bool>& used, bool several)
      : m_table(table), m_space(table.GetModelSpace()), m_model(table.GetModel()), m_several(several) {
    for (bool u : used) m_used.push_back(u);
  }

  // Line adds text only; a method that closes a sheet row has to raise m_row itself, or later
  // formulas are given the wrong row.
  void Line(const std::string& text) { m_out << text << '\n'; }
  void EmptyRow() {
    Line("<Row />");
    ++m_row;
  }
  void Head(int rowCount);
  void Title(const std::string& title);
  void FactorEntrySheet();
  void Equation(int j);
  void Note(const std::string& note);
  std::string Text() const { return m_out.str(); }

 private:
  // The categoric-level block that heads equation j of several.
  void CategoricLevels(int j);
  void ValueRow();
  void TermRows(int j);

  const OoAnovaTableData& m_table;
  const OoModelSpace& m_space;
  const OoUserModel& m_model;
  const bool m_several;
  OoSortableArray<bool> m_used;
  std::ostringstream m_out;
  // Sheet rows written so far; the next row is m_row + 1.
  int m_row = 0;
};

void WorkbookWriter::Head(int rowCount) {
  Line("<?xml version=\"1.0\"?>");
  Line("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"");
  Line(" xmlns:o=\"urn:schemas-microsoft-com:office:office\"");
  Line(" xmlns:x=\"urn:schemas-microsoft-com:office:excel\"");
  Line(" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"");
  Line(" xmlns:html=\"http://www.w3.org/TR/REC-html40\">");
  Line(" <Worksheet ss:Name=\"test\">");
  // Both counts are written before any row exists, so the row count must come in ready made. Five
  // columns match the entry sheet: label, value, blank, low and high.
  Line("<Table ss:ExpandedColumnCount=\"5\" ss:ExpandedRowCount=\"" + std::to_string(rowCount) + "\" >");
}

void WorkbookWriter::Title(const std::string& title) {
  Line("<Row>" + StringCell(EscapeMarkupText(title)) + "</Row>");
  ++m_row;
  EmptyRow();
}

void WorkbookWriter::FactorEntrySheet() {
  const int factorCount = m_space.GetFactorCount(true);
  const bool mixture = factorCount > 0 && IsMixtureType(m_space.GetFactorKind(0, false));
  Line("<Row>");
  Line(StringCell("Factor entry sheet:"));
  Line("<Cell /><Cell/>");
  Line(StringCell(mixture ? "Minimum" : "-1 Level"));
  Line(StringCell(mixture ? "Maximum" : "+1 Level"));
  Line("</Row>");
  ++m_row;

  const OoFloatArray& entries = m_table.GetReferencePoint();
  for (int i = 0; i < factorCount; ++i) {
    if (!m_used[static_cast<std::size_t>(i)]) continue;
    // With several equations each one has its own levels, listed by CategoricLevels, so a
    // categoric factor gets no entry row. ToSpreadsheetXml takes these factors off its row count
    // in the same way.
    if (m_several && m_space.GetFactorKind(i, false) == kFactorCategoric) continue;
    const OoFactorInfo& factor = m_space.GetFactor(i);
    const std::size_t slot = static_cast<std::size_t>(i);
    Line("<Row>");
    Line(StringCell(FactorLabel(m_space, i)));
    Line(NumberCell(slot < entries.size() ? FormatXmlNumber(entries[slot]) : std::string("0")));
    Line("<Cell />");
    Line(NumberCell(FormatXmlNumber(factor.low)));
    Line(NumberCell(FormatXmlNumber(factor.high)));
    Line("</Row>");
    ++m_row;
  }
  EmptyRow();
}

void WorkbookWriter::CategoricLevels(int j) {
  Line("<Row>" + StringCell("Categoric equation " + std::to_string(j + 1) + ":") + "</Row>");
  ++m_row;
  const OoSortableArray<short>& categoric = m_table.GetCategoricFactors();
  for (std::size_t k = 0; k < categoric.size(); ++k) {
    const int i = categoric[k];
    // The level is looked up by k, the position in the categoric list, while the names come from
    // i, the factor's index in the space; the two differ as soon as a numeric factor comes first.
    const int level = m_table.GetCategoricLevel(j, static_cast<int>(k));
    Line("<Row>" + StringCell(FactorLabel(m_space, i)));
    Line(StringCell(EscapeMarkupText(LevelName(m_space.GetFactor(i), level))));
    Line("</Row>");
    ++m_row;
  }
  EmptyRow();
}

void WorkbookWriter::ValueRow() {
  Line("<Row>");
  Line("<Cell />" + StringCell("F(...)="));
  // The offsets skip the blank row and the heading row under this cell. With 3 terms and the value
  // cell in row 10, the sum runs over rows 13 to 15 of the same column.
  Line("<Cell ss:Formula=\"=SUM(R[+3]C[0]:R[+" + std::to_string(m_model.GetTermCount() + 2) +
       "]C[0])\"><Data ss:Type=\"Number\">0</Data></Cell>");
  Line("</Row>");
  ++m_row;
}

void WorkbookWriter::TermRows(int j) {
  Line("<Row>");
  Line(StringCell("Term"));
  Line(StringCell("Coefficient"));
  Line(StringCell("Product"));
  Line("</Row>");
  ++m_row;
  const std::vector<double> row = m_table.GetRow(j);
  std::string text;
  for (int k = 0; k < m_model.GetTermCount(); ++k) {
    const std::size_t column = static_cast<std::size_t>(k);
    const double c = column < row.size() ? row[column] : kMissingValue;
    // Raised before the term is written, because GetSpreadsheetRow is given the sheet row the term
    // itself lands in.
    ++m_row;
    // The entry sheet's first factor row is sheet row 4; the value cells sit
    // one column left of the product formulas.
    m_out << m_model.GetTerm(k).GetSpreadsheetRow(text, 4, m_row, m_used, c, -1);
  }
}

void WorkbookWriter::Equation(int j) {
  if (m_several) CategoricLevels(j);
  ValueRow();
  EmptyRow();
  TermRows(j);
  EmptyRow();
}

void WorkbookWriter::Note(const std::string& note) {
  if (note.empty()) return;
  Line("<Row>" + StringCell(EscapeMarkupText(note)) + "</Row>");
  ++m_row;
  EmptyRow();
}

// A coefficient of magnitude at most the standard floor.
bool IsZeroCoefficient(double c) { return IsNearlyEqual(0.0, c, kNearlyEqualTolerance, true, kNearlyEqualFloor); }

}  // namespace

// ---------------------------------------------------------------- construction and copy

OoAnovaTableData::OoAnovaTableData()
    : m_model(std::make_shared<OoUserModel>()), m_space(std::make_shared<OoModelSpace>()) {}

OoAnovaTableData::OoAnovaTableData(const IRealArray& coefficients, const OoUserModel& model, const OoModelSpace& space)
    : m_model(std::make_shared<OoUserModel>(model)), m_space(std::make_shared<OoModelSpace>(space)) {
  SetRow(coefficients, 0);
  CollectCategoricFactors();
}

OoAnovaTableData::OoAnovaTableData(const OoAnovaTableData& other)
    : m_rows(other.m_rows),
      m_model(std::make_shared<OoUserModel>(*other.m_model)),
      m_space(std::make_shared<OoModelSpace>()),
      m_entryValues(other.m_entryValues),
      m_categoricFactors(other.m_categoricFactors),
      m_levelCounts(other.m_levelCounts),
      m_columnNames(other.m_columnNames) {
  m_space->Assign(*other.m_space);
}

// The default copies the two shared pointers, so RemoveColumn, RemoveCategoricTerms and
// TransformFactors on one table also edit the terms the other sees, while the rows stay separate.
// SetModel and SetUserModel put a new model in place and so end the sharing of the terms.
OoAnovaTableData& OoAnovaTableData::operator=(const OoAnovaTableData& other) = default;

OoAnovaTableData::~OoAnovaTableData() = default;

// ---------------------------------------------------------------- filling

void OoAnovaTableData::CollectCategoricFactors() {
  const int n = m_space->GetFactorCount(true);
  for (int i = 0; i < n; ++i) {
    // Only factors that are categoric and used by the model enter. Index and level count are
    // appended together, so position k means the same factor in both lists.
    if (!m_model->UsesFactor(i) || m_space->GetFactorKind(i, false) != kFactorCategoric) continue;
    m_levelCounts.push_back(m_space->GetFactor(i).GetLevelCount());
    m_categoricFactors.push_back(static_cast<short>(i));
  }
}

void OoAnovaTableData::SetModel(const OoCompModel& model) {
  const OoFloatArray& coefficients = model.GetCoefficients();
  m_rows.assign(1, std::vector<double>(coefficients.begin(), coefficients.end()));
  m_model = std::make_shared<OoUserModel>(model.GetModel());
  m_space = std::make_shared<OoModelSpace>(model.GetModelSpace());
  CollectCategoricFactors();
}

void OoAnovaTableData::SetUserModel(const OoUserModel& model) { m_model = std::make_shared<OoUserModel>(model); }

void OoAnovaTableData::SetRow(const IRealArray& values, int index) {
  if (index < 0) return;
  const std::size_t slot = static_cast<std::size_t>(index);
  if (slot >= m_rows.size()) m_rows.resize(slot + 1);
  const std::size_t n = values.Size();
  // For an empty array assign gets two equal null pointers, which empties the row without calling
  // Data().
  m_rows[slot].assign(n == 0 ? nullptr : values.Data(), n == 0 ? nullptr : values.Data() + n);
}

void OoAnovaTableData::SetCoefficient(int column, int row, double value) {
  if (column < 0 || row < 0 || column >= GetCoefficientCount() || row >= GetRowCount()) return;
  std::vector<double>& values = m_rows[static_cast<std::size_t>(row)];
  // Rows can be shorter than the first one, such as the empty ones SetRow adds when it grows the
  // list, so the row's own length is checked as well.
  if (static_cast<std::size_t>(column) < values.size()) values[static_cast<std::size_t>(column)] = value;
}

void OoAnovaTableData::RemoveColumn(int index) {
  if (index < 0) return;
  for (std::vector<double>& row : m_rows)
    if (static_cast<std::size_t>(index) < row.size()) row.erase(row.begin() + index);
  // One index serves for column and term alike, which fits a table where each term has one column.
  if (index < m_model->GetTermCount()) m_model->EraseTerm(index);
}

void OoAnovaTableData::RemoveCategoricTerms() {
  const int factorCount = m_space->GetFactorCount(true);
  auto usesCategoric = [&](const OoModelTerm& term) {
    for (int j = 0; j < factorCount; ++j)
      if (m_space->GetFactorKind(j, true) == kFactorCategoric && m_model->UsesFactor(j) && term.UsesFactor(j))
        return true;
    return false;
  };
  int i = 0;
  // The index moves on only past a kept term; after an erase the next term has slid into place i.
  while (i < m_model->GetTermCount()) {
    const OoModelTerm& term = m_model->GetTerm(i);
    if (!usesCategoric(term)) {
      ++i;
      continue;
    }
    // Here i also serves as the term's first column, since the terms kept before it use no
    // categoric factor and take one column each. With an intercept, A and a categoric B of two
    // columns, B is met at i = 2 and columns 2 and 3 go. The width is taken before EraseTerm,
    // while the term still exists.
    const std::size_t n = static_cast<std::size_t>(m_space->GetTermColumnCount(term));
    for (std::vector<double>& row : m_rows) {
      const std::size_t first = std::min(static_cast<std::size_t>(i), row.size());
      row.erase(row.begin() + static_cast<std::ptrdiff_t>(first),
                row.begin() + static_cast<std::ptrdiff_t>(std::min(first + n, row.size())));
    }
    m_model->EraseTerm(i);
  }
}

void OoAnovaTableData::TransformFactors(const IRealArray& scale, const IRealArray& offset, bool dropZeroNewTerms) {
  // Row 0 is loaded into the terms first, because the substitution works on the terms' own
  // coefficients; without rows the model's present ones are used.
  if (!m_rows.empty()) m_model->SetCoefficients(OoFloatArray(m_rows[0].data(), m_rows[0].size()));
  // A copy from before the substitution, needed below to tell the terms that were there from those
  // it brought in.
  const OoUserModel start = *m_model;

  const int n = static_cast<int>(scale.Size());
  const int factorCount = std::max(n, m_space->GetFactorCount(true));
  for (int i = 0; i < n && i < static_cast<int>(offset.Size()); ++i) {
    if (!m_model->UsesFactor(i)) continue;
    OoTerm constant;
    constant.SetExponent(n - 1, 0);
    constant.SetCoefficient(offset.ValueAt(static_cast<std::size_t>(i)));
    OoTerm linear;
    linear.SetExponent(n - 1, 0);
    linear.SetExponent(i, 1);
    linear.SetCoefficient(scale.ValueAt(static_cast<std::size_t>(i)));
    // For y = 1 + 3 x with offset 2 and scale 0.5 the replacement is 2 + 0.5 x, which turns the
    // equation into 7 + 1.5 x. It holds no factor but x itself, so the factors can be replaced one
    // after another without disturbing each other.
    OoModelTerm replacement(constant);
    replacement.AddMonomial(linear);
    m_model->SubstituteFactor(replacement, i, *m_model, factorCount);
  }

  // An intercept that only the substitution brought in goes when it is 0.
  if (start.GetTermCount() < m_model->GetTermCount() && m_model->GetTerm(0).IsIntercept() &&
      !start.Contains(m_model->GetTerm(0)) && IsZeroCoefficient(m_model->GetTerm(0).GetCoefficient()))
    m_model->EraseTerm(0);
  if (dropZeroNewTerms) {
    // Runs backwards so that an erase does not shift the terms still to be visited. Terms of the
    // starting model stay even at coefficient 0.
    for (int k = m_model->GetTermCount() - 1; k >= 0; --k) {
      const OoModelTerm& term = m_model->GetTerm(k);
      if (!start.Contains(term) && IsZeroCoefficient(term.GetCoefficient())) m_model->EraseTerm(k);
    }
  }

  OoFloatArray coefficients;
  m_model->GetCoefficients(coefficients);
  // The substitution can change the term list, so the rows are rebuilt from the model; further
  // rows belonged to the old list and are discarded.
  m_rows.assign(1, std::vector<double>(coefficients.begin(), coefficients.end()));
}

// ---------------------------------------------------------------- reading

std::vector<double> OoAnovaTableData::GetRow(int i) const {
  if (i < 0 || i >= GetRowCount()) return {};
  return m_rows[static_cast<std::size_t>(i)];
}

int OoAnovaTableData::GetCoefficientCount() const { return m_rows.empty() ? 0 : static_cast<int>(m_rows[0].size()); }

int OoAnovaTableData::GetCategoricLevel(int combination, int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= m_levelCounts.size()) return 0;
  // The level counts act as the bases of the digits. With counts 2 and 3, combination 5 gives
  // level 1 for k = 0 and level 2 for k = 1, since 5 = 1 * 3 + 2.
  OoCombinationIterator levels(OoZRArray<int>(m_levelCounts.begin(), m_levelCounts.end()));
  levels.SetFromIndex(combination, true);
  return levels[k];
}

std::string OoAnovaTableData::GetEquationText(int column, bool withNames, bool mainEffectsWithNames) const {
  // A cache of the right length is used as it is, so the two flags count only when the names are
  // built here; RebuildColumnNames is the way to change the naming.
  if (m_columnNames.empty() || static_cast<int>(m_columnNames.size()) != GetCoefficientCount())
    RebuildColumnNames(withNames, mainEffectsWithNames);
  if (column < 0 || static_cast<std::size_t>(column) >= m_columnNames.size()) return std::string();
  return m_columnNames[static_cast<std::size_t>(column)];
}

void OoAnovaTableData::RebuildColumnNames(bool withNames, bool mainEffectsWithNames) const {
  m_columnNames.clear();
  if (!m_space->HasFactors()) return;
  for (std::string& name : m_space->GetColumnNames(*m_model, withNames, mainEffectsWithNames))
    m_columnNames.push_back(std::move(name));
}

double FloatArrayArrayAt(const OoAnovaTableData& table, int column, int row) {
  OO_ASSERT(row >= 0 && row < table.GetRowCount(), "OoAnovaTableData row out of range");
  const std::vector<double>& values = table.m_rows[static_cast<std::size_t>(row)];
  OO_ASSERT(column >= 0 && static_cast<std::size_t>(column) < values.size(), "OoAnovaTableData column out of range");
  return values[static_cast<std::size_t>(column)];
}

// ---------------------------------------------------------------- exports

std::string OoAnovaTableData::ToText() const {
  if (!m_space->HasFactors()) return std::string();
  const int columns = GetCoefficientCount();
  const int termCount = m_model->GetTermCount();
  const bool multiColumn = columns != termCount;
  std::ostringstream out;
  for (const std::vector<double>& row : m_rows) {
    int c = 0;
    for (int k = 0; k < termCount; ++k) {
      const OoModelTerm& term = m_model->GetTerm(k);
      const int n = multiColumn ? m_space->GetTermColumnCount(term) : 1;
      for (int col = 0; col < n && c < columns; ++col, ++c) {
        const std::size_t slot = static_cast<std::size_t>(c);
        // A coefficient that is missing or past the row's end is replaced by the one stored in the
        // term.
        const double value = slot < row.size() && !IsMissing(row[slot]) ? row[slot] : term.GetCoefficient();
        out << value;
        if (!term.IsIntercept()) out << " * " << GetEquationText(c, false, false);
        if (k != termCount - 1 || col != n - 1) out << " + ";
      }
    }
    out << '\n';
  }
  return out.str();
}

std::string OoAnovaTableData::ToSpreadsheetXml(const std::string& title, const std::string& note) const {
  const int termCount = m_model->GetTermCount();
  if (GetCoefficientCount() != termCount) return std::string();
  const int equations = GetRowCount();
  const bool several = equations > 1;

  const int factorCount = m_space->GetFactorCount(true);
  std::vector<bool> used(static_cast<std::size_t>(factorCount));
  int usedCount = 0;
  int categoricCount = 0;
  int usedCategoricCount = 0;
  for (int i = 0; i < factorCount; ++i) {
    used[static_cast<std::size_t>(i)] = m_model->UsesFactor(i);
    const bool categoric = m_space->GetFactorKind(i, false) == kFactorCategoric;
    if (used[static_cast<std::size_t>(i)]) ++usedCount;
    if (categoric) ++categoricCount;
    if (categoric && used[static_cast<std::size_t>(i)]) ++usedCategoricCount;
  }
  // Heading, blank row and one row for each categoric factor of the space, used by the model or
  // not.
  const int levelRows = several ? 2 + categoricCount : 0;
  if (several) usedCount -= usedCategoricCount;
  // Each equation takes its terms plus 4 rows: value, blank, heading and closing blank. The other
  // 4 are title, blank, entry heading and closing blank. One equation of 3 terms in 2 numeric
  // factors without a note gives (3 + 4 + 0) * 1 + 4 + 2 = 13.
  const int rowCount = (termCount + 4 + levelRows) * equations + 4 + usedCount + (note.empty() ? 0 : 2);

  WorkbookWriter writer(*this, used, several);
  writer.Head(rowCount);
  writer.Title(title);
  writer.FactorEntrySheet();
  for (int j = 0; j < equations; ++j) writer.Equation(j);
  writer.Note(note);
  writer.Line("</Table>");
  writer.Line("</Worksheet>");
  writer.Line("</Workbook>");
  return writer.Text();
}

/*
 * Gathers the fitted coefficients and p-values of a design's responses into one table and writes
 * it as XML elements or as plain rows. BuildData collects the term columns in use as keys, sorts
 * them, and only then lets FillResponse place values, because a key's position is its table
 * column. Cells, colours and extent stay as the last BuildData left them, so it has to run before
 * Write and again after a refit. Which values are shown decides whether a response takes one row
 * or two, and the headers and writers work back from the row number to the response by that same
 * rule.
 */
#include "reports/analysis/OoCoefficientsTable.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/FitStatistics.h"
#include "numerics/OoFTest.h"
#include "preferences/groups/OoColorPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBlack = 1;

// Coefficients print as the analysis reports print them (the ANOVA and its
// equations), so that one coefficient reads alike in every table.
constexpr OoFormat kCoefficientFormat(OoFormat::kAutomatic);

// Document, row and section elements, and attributes.
constexpr int kCoefTableLayout = 417;
constexpr int kCoefTableHeader = 418;
constexpr int kCoefTableSection = 421;
constexpr int kCoefTableType = 422;
constexpr int kRowTerms = 423;
constexpr int kCoefTableResponse = 424;
constexpr int kResponseName = 425;
constexpr int kModelTermRow = 426;

// Data items.
constexpr int kTermItem = 848;
constexpr int kNumResponses = 850;
constexpr int kNumTerms = 851;
constexpr int kLegendItem = 852;
constexpr int kCoefficientItem = 854;
constexpr int kCoefficientName = 855;
constexpr int kPValueItem = 857;

// The legend's colour preferences, lowest p first.
constexpr int kLegendColors[4] = {OoColorPrefs::kPValueExcellentColor, OoColorPrefs::kPValueGoodColor,
                                  OoColorPrefs::kPValueFairColor, OoColorPrefs::kPValuePoorColor};

// The term that stands for the block columns.
OoModelTerm BlockTerm() {
  const OoModelTerm block = OoModelTerm::OfKind(kTermBlock);
  return block;
}

// Compares the kind alone, so a block term taken from a fitted model matches as well as the one
// BlockTerm makes.
bool IsBlockTerm(const OoModelTerm& term) { return term.GetKind() == kTermBlock; }

// The colour of a p-value; a missing p counts as large.
OoColor ColorOf(double p) {
  int entry = OoColorPrefs::kPValuePoorColor;
  if (!IsMissing(p)) {
    // The limits are strict, as in the legend texts: p = 0.01 already takes the second colour,
    // 0.05 the third and 0.1 the last.
    if (p < 0.01)
      entry = OoColorPrefs::kPValueExcellentColor;
    else if (p < 0.05)
      entry = OoColorPrefs::kPValueGoodColor;
    else if (p < 0.1)
      entry = OoColorPrefs::kPValueFairColor;
  }
  return GetColorPrefs().GetColor(entry);
}

// The p-value of (ss / columns) over the residual mean square.
double TermPValue(const OoRegressionTerm& term, const OoSumSquares& residual) {
  const int columns = term.GetColumnCount(false);
  // Without columns or residual degrees of freedom one of the mean squares below would divide by
  // zero, so the p-value is missing instead.
  if (columns <= 0 || IsMissing(term.ss.ss) || residual.df <= 0) return kMissingValue;
  // With a sum of squares of 12 on 2 columns and a residual of 20 on 10 df, the mean squares are 6
  // and 2, and F = 3 is tested on 2 and 10 df.
  return MakeFTest(term.ss.ss / columns, residual.ss / residual.df, columns, residual.df).p;
}

}  // namespace

// The response names are copied here and their number fixes the response rows, so a table must be
// constructed anew once responses are added, removed or renamed. The design is held by plain
// pointer and has to outlive the table; it may be null, which leaves the table without responses.
OoCoefficientsTable::OoCoefficientsTable(OoDesign* design, AnalysisLookup lookup)
    : m_design(design), m_lookup(std::move(lookup)) {
  if (m_design != nullptr)
    for (int i = 0; i < m_design->GetResponseCount(); ++i) m_responseNames.push_back(m_design->GetResponse(i)->name);
  SetRowHeaderColumn(true);
  // Same order as kLegendColors: BuildData pairs text and colour by position.
  m_legendTexts = {"p <.01", ".01<= p <.05", ".05<= p <.10", "p >=.10"};
}

OoCoefficientsTable::~OoCoefficientsTable() = default;

// ---------------------------------------------------------------- building

int OoCoefficientsTable::FindKey(const OoModelTerm& term, int column) const {
  // The position found doubles as the table column, so it holds only until the keys are sorted or
  // rebuilt.
  for (std::size_t k = 0; k < m_keys.size(); ++k)
    if (m_keys[k].term == term && m_keys[k].column == column) return static_cast<int>(k);
  return -1;
}

// Adds the design model's columns before any fit is looked at, so its terms get a table column
// even when no response has them in its model. Without a design, analysis traits or a design model
// it adds nothing.
void OoCoefficientsTable::SeedWithDesignModel() {
  if (m_design == nullptr || m_design->GetAnalysisTraits() == nullptr) return;
  const OoUserModel* model = m_design->GetAnalysisTraits()->GetDesignModel();
  if (model == nullptr) return;
  int first = 0;
  // The intercept is taken out of the loop below only when it is the first term; first then starts
  // that loop at the second term.
  if (model->GetTermCount() > 0 && model->GetTerm(0).IsIntercept()) {
    m_keys.push_back({model->GetTerm(0), 0});
    first = 1;
  }
  const OoFactor* block = m_design->GetBlockFactor();
  // A block factor of 3 levels gives the block columns 0 and 1; without a block factor there are
  // none.
  const int blockDf = block != nullptr ? block->GetLevelCount() - 1 : 0;
  for (int j = 0; j < blockDf; ++j) m_keys.push_back({BlockTerm(), j});
  const OoModelSpace space(m_design);
  for (int t = first; t < model->GetTermCount(); ++t) {
    const OoModelTerm& term = model->GetTerm(t);
    for (int j = 0; j < space.GetTermColumnCount(term); ++j) m_keys.push_back({term, j});
  }
}

void OoCoefficientsTable::BuildData(bool showPValues, bool showCoefficients, int designSeeding, int colour,
                                    int legend) {
  m_showPValues = showPValues;
  // Coefficients come back on when p-values are off, so a response row always has something to
  // show.
  m_showCoefficients = showCoefficients || !showPValues;
  m_designSeeding = designSeeding == 1;
  m_colour = colour == 1;
  m_legend = legend == 1;

  m_keys.clear();
  if (m_designSeeding) SeedWithDesignModel();
  // Keeps the analyses found, so that filling uses the very objects the keys came from, without a
  // second lookup, and they stay alive until then.
  std::vector<std::shared_ptr<OoAnalysisData>> analyses(m_responseNames.size());
  for (int i = 0; i < ResponseCount(); ++i) {
    if (!m_lookup || m_design == nullptr) break;
    std::shared_ptr<OoAnalysisData> analysis = m_lookup(m_design->GetResponseId(i));
    const std::shared_ptr<AnovaResults> results = analysis ? analysis->GetAnovaResults() : nullptr;
    // A response without results keeps its row, whose cells stay missing, but contributes no keys.
    if (results == nullptr) continue;
    analyses[static_cast<std::size_t>(i)] = analysis;
    // FillResponse picks its term list by the same test; the two must stay alike, or fitted terms
    // would find no key and be dropped.
    const OoRegressionTermList terms = analysis->IsMixedModel() ? results->GetTermList() : results->anovaRows;
    for (const auto& term : terms) {
      if (!term->IsModelTerm(true) && !IsBlockTerm(term->GetTerm())) continue;
      // Aliased columns have no estimate of their own, so one gets a table column only if another
      // response or the design model supplies the key.
      for (int j = 0; j < term->GetColumnCount(true); ++j)
        if (!term->IsAliased(j) && FindKey(term->GetTerm(), j) < 0) m_keys.push_back({term->GetTerm(), j});
    }
  }
  // Brings seeded and fitted keys into one order, by term and then by column within the term. This
  // must come before filling, since sorting moves the table columns.
  std::stable_sort(m_keys.begin(), m_keys.end(), [](const TermKey& a, const TermKey& b) {
    if (a.term < b.term) return true;
    if (b.term < a.term) return false;
    return a.column < b.column;
  });

  const int n = ResponseCount();
  std::int32_t rows = BothShown() ? 2 * n : n;
  // One blank row and the legend itself. Three responses with both values shown take rows 0 to 5,
  // row 6 is blank and row 7 holds the legend.
  if (m_legend) rows += 2;
  std::int32_t columns = static_cast<std::int32_t>(m_keys.size());
  // The four legend texts start in the second column, so a table with fewer than five keys is
  // widened to hold them.
  if (m_legend) columns = std::max<std::int32_t>(columns, static_cast<std::int32_t>(m_legendTexts.size()) + 1);
  // A design without responses or keys still gives a table of one missing cell.
  rows = std::max<std::int32_t>(rows, 1);
  columns = std::max<std::int32_t>(columns, 1);
  Resize(columns, rows);
  // Clears every cell, because filling writes only the columns a response has estimates for.
  for (std::int32_t c = 0; c < columns; ++c)
    for (std::int32_t r = 0; r < rows; ++r) CellAt(c, r) = kMissingValue;
  m_colors.assign(static_cast<std::size_t>(columns),
                  std::vector<OoColor>(static_cast<std::size_t>(rows), StandardColor(kBlack)));

  for (int i = 0; i < n; ++i)
    if (analyses[static_cast<std::size_t>(i)] != nullptr) FillResponse(i, *analyses[static_cast<std::size_t>(i)]);

  if (m_legend)
    for (std::size_t k = 0; k < m_legendTexts.size(); ++k) {
      const auto column = static_cast<std::int32_t>(k + 1);
      CellAt(column, rows - 1) = m_legendTexts[k];
      m_colors[static_cast<std::size_t>(column)][static_cast<std::size_t>(rows - 1)] =
          GetColorPrefs().GetColor(kLegendColors[k]);
    }
  m_extent = {columns, rows};
}

// Writes one response's values and colours into the rows reserved for it. The keys must be final
// and the table sized, since cells are addressed through FindKey.
void OoCoefficientsTable::FillResponse(int response, OoAnalysisData& analysis) {
  const std::shared_ptr<AnovaResults> results = analysis.GetAnovaResults();
  const bool reml = analysis.IsMixedModel();
  const std::int32_t coefficientRow = BothShown() ? 2 * response : response;
  // With p-values alone both row numbers are the same, so the colour set through coefficientRow
  // reaches the p-value cell too.
  const std::int32_t pValueRow = m_showCoefficients && m_showPValues ? coefficientRow + 1 : coefficientRow;
  const OoSumSquares residual = results->residual;
  const OoRegressionTermList terms = reml ? results->GetTermList() : results->anovaRows;

  // Components of a mixture are tested together, by the linear mixture row.
  bool mixtureTest = false;
  double mixtureP = kMissingValue;
  if (m_design != nullptr && m_design->HasMixtureComponents())
    for (const auto& term : terms)
      if (term->GetTerm().GetKind() == kTermLinearMixture) {
        mixtureP = TermPValue(*term, residual);
        mixtureTest = true;
      }

  for (const auto& term : terms) {
    const OoModelTerm& q = term->GetTerm();
    const bool modelTerm = term->IsModelTerm(true);
    if (!modelTerm && !IsBlockTerm(q)) continue;
    for (int j = 0; j < term->GetColumnCount(true); ++j) {
      if (term->IsAliased(j)) continue;
      const int key = FindKey(q, j);
      if (key < 0) continue;
      if (m_showCoefficients) CellAt(key, coefficientRow) = term->GetCoefficient(j, true);
      double p = kMissingValue;
      if (reml && modelTerm) {
        // A mixed model brings its own p-value for the term; if that is missing, it is worked out
        // from the term's F and its denominator df, not from the residual.
        p = term->pValue;
        if (IsMissing(p) && !IsMissing(term->fValue) && !IsMissing(term->denominatorDf))
          p = OoFTest(term->fValue, term->GetColumnCount(false), term->denominatorDf).p;
      } else if (residual.df < 1) {
        // Has to precede the mixture and term tests: without residual degrees of freedom there is
        // nothing to test against.
        p = kMissingValue;
      } else if (mixtureTest && q.GetDegree() == 1) {
        // The terms of degree 1 share the p-value of the linear mixture row, as they have no
        // separate test here.
        p = mixtureP;
      } else if (modelTerm && !q.IsIntercept()) {
        // The test is of the whole term, so a categoric term with several columns shows one
        // p-value in each of them. What no branch covers keeps a missing p and takes the last
        // legend colour.
        p = TermPValue(*term, residual);
      }
      if (m_colour) {
        const OoColor color = ColorOf(p);
        m_colors[static_cast<std::size_t>(key)][static_cast<std::size_t>(coefficientRow)] = color;
        if (m_showPValues) m_colors[static_cast<std::size_t>(key)][static_cast<std::size_t>(pValueRow)] = color;
      }
      if (m_showPValues) CellAt(key, pValueRow) = p;
    }
  }
}

// ---------------------------------------------------------------- headers and cells

bool OoCoefficientsTable::IsPValueRow(std::int32_t row) const {
  // The response check comes first because the legend may lie on an odd row, as row 7 does with
  // three responses and both values shown.
  if (!m_showPValues || ResponseOfRow(row) >= ResponseCount()) return false;
  return !m_showCoefficients || row % 2 == 1;
}

bool OoCoefficientsTable::GetRowHeader(std::int32_t row, OoStringArray& lines) const {
  lines.clear();
  const std::int32_t h = ResponseOfRow(row);
  if (m_legend && h >= ResponseCount()) {
    // Of the two legend rows only the last is named; the one above it is the blank separator.
    lines.push_back(row == m_extent.rows - 1 ? "Legend" : std::string());
  } else if (m_showPValues && h < ResponseCount() && (!m_showCoefficients || row % 2 == 1)) {
    lines.push_back("p=");
  } else {
    lines.push_back(h >= 0 && h < ResponseCount() ? m_responseNames[static_cast<std::size_t>(h)] : std::string());
  }
  return true;
}

bool OoCoefficientsTable::GetColumnHeader(std::int32_t column, OoStringArray& lines) const {
  lines.clear();
  // False also for columns past the keys, which exist when the legend is wider than the terms.
  if (column < 0 || column >= static_cast<std::int32_t>(m_keys.size())) return false;
  const TermKey& key = m_keys[static_cast<std::size_t>(column)];
  // Column indexes count from 0 and the heading from 1, so block column 0 reads "Block [1]".
  if (IsBlockTerm(key.term))
    lines.push_back("Block [" + std::to_string(key.column + 1) + "]");
  else
    lines.push_back(TermKindName(key.term, false, OoStringArray(), key.column));
  return true;
}

bool OoCoefficientsTable::GetCornerHeader(OoStringArray& lines) const {
  lines = {"Response", std::string()};
  return true;
}

OoCellDataItem OoCoefficientsTable::GetCellDataItem(std::int32_t /*column*/, std::int32_t row) const {
  if (IsLegendRow(row)) return {kLegendItem, -1};
  return {row == 0 ? kTermItem : kCoefficientItem, -1};
}

OoColor OoCoefficientsTable::GetCellColor(std::int32_t column, std::int32_t row) const {
  // Checked against the colour array itself, which is empty until the first BuildData.
  if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= m_colors.size() ||
      static_cast<std::size_t>(row) >= m_colors[static_cast<std::size_t>(column)].size())
    return StandardColor(kBlack);
  return m_colors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

// ---------------------------------------------------------------- writing

void OoCoefficientsTable::Write(OoExportStream& stream, const OoRect& range) {
  stream.SetDocumentElement(kCoefTableLayout);
  stream.BeginDocument(range);
  stream.SetColumnCount(1);
  if (stream.IsXmlStream()) {
    stream.SetRowElement(kCoefTableHeader);
    stream.BeginRow();
    stream.WriteIntegerCell(ResponseCount(), kNumResponses, -1);
    stream.WriteIntegerCell(static_cast<long>(m_keys.size()), kNumTerms, -1);
    stream.EndRow();
  } else {
    WriteHeaderRows(stream, range.left, std::min(range.right, m_extent.columns));
  }
  stream.SetSectionElement(kCoefTableSection);
  // The attribute has to be set before the section opens and is cleared afterwards, so that it
  // does not pass to the elements inside.
  stream.AddAttribute(kCoefTableType, BothShown() ? "Combined" : m_showPValues ? "p-values" : "Coefficients");
  stream.BeginSection();
  stream.ClearAttributes();
  if (stream.IsXmlStream())
    WriteXmlRows(stream, range);
  else
    WriteRows(stream, range);
  stream.EndSection();
  stream.ClearAttributes();
  stream.EndTable();
  stream.EndDocument();
}

// Merges a response's rows into one element with one child per term column, so the p-value row is
// read along with its coefficient row and not visited itself.
void OoCoefficientsTable::WriteXmlRows(OoExportStream& stream, const OoRect& range) {
  const std::int32_t bottom = std::min(range.bottom, m_extent.rows);
  const std::int32_t right = std::min(range.right, m_extent.columns);
  for (std::int32_t r = range.top; r < bottom; ++r) {
    if (IsLegendRow(r) || (BothShown() && r % 2 == 1)) continue;
    const std::int32_t h = ResponseOfRow(r);
    if (h >= ResponseCount()) continue;
    int present = 0;
    // Counts the filled cells of row r: coefficients when they are shown, otherwise p-values.
    for (std::int32_t c = range.left; c < right; ++c)
      if (!CellAt(c, r).IsMissing()) ++present;
    char count[16];
    std::snprintf(count, sizeof count, "%d", present);
    stream.AddAttribute(kResponseName, m_responseNames[static_cast<std::size_t>(h)]);
    stream.AddAttribute(kRowTerms, count);
    stream.BeginElementById(kCoefTableResponse);
    stream.ClearAttributes();
    stream.SetRowElement(kModelTermRow);
    OoStringArray header;
    for (std::int32_t c = range.left; c < right; ++c) {
      double coefficient = kMissingValue;
      double p = kMissingValue;
      if (m_showCoefficients) coefficient = CellAt(c, r).ToDouble();
      // The p-value comes from the row below in the table, not in the range, so a range ending at
      // the coefficient row still gets it.
      if (BothShown() && r + 1 < m_extent.rows)
        p = CellAt(c, r + 1).ToDouble();
      else if (m_showPValues && !m_showCoefficients)
        p = CellAt(c, r).ToDouble();
      // A term the response does not have yields no element at all, rather than an empty one.
      if (IsMissing(coefficient) && IsMissing(p)) continue;
      GetColumnHeader(c, header);
      stream.BeginRow();
      stream.WriteTextCell(header.empty() ? std::string() : header[0], kCoefficientName, -1);
      if (!IsMissing(coefficient)) stream.WriteNumberCell(coefficient, kCoefficientItem, -1, std::string(), false);
      if (!IsMissing(p)) stream.WriteNumberCell(p, kPValueItem, -1, std::string(), false);
      stream.EndRow();
    }
    stream.EndElement();
    stream.ClearAttributes();
  }
}

void OoCoefficientsTable::WriteRows(OoExportStream& stream, const OoRect& range) {
  const std::int32_t bottom = std::min(range.bottom, m_extent.rows);
  const std::int32_t right = std::min(range.right, m_extent.columns);
  OoStringArray header;
  for (std::int32_t r = range.top; r < bottom; ++r) {
    stream.BeginRow();
    if (HasRowHeaderColumn()) {
      // The colour of the previous row's last cell would otherwise carry over to the row header.
      stream.SetTextColor(StandardColor(kBlack));
      GetRowHeader(r, header);
      stream.WriteRaw(header.empty() ? std::string() : header[0]);
    }
    stream.SetOptionFlag(BothShown() && r % 2 == 1);
    const bool pValues = IsPValueRow(r);
    for (std::int32_t c = range.left; c < right; ++c) {
      OoTableCell cell;
      cell.value = CellAt(c, r);
      // Only p-value rows get prepared text; legend cells hold text already and must not be
      // converted to a number.
      if (pValues) cell.text = FormatPValue(cell.value.ToDouble());
      cell.format = stream.GetFormat();
      cell.format.SetNumberFormat(kCoefficientFormat);
      const OoColor color = GetCellColor(c, r);
      cell.format.SetTextColor(color);
      stream.SetTextColor(color);
      const OoCellDataItem item = GetCellDataItem(c, r);
      stream.WriteCell(cell, item.id, item.index);
    }
    stream.EndRow();
  }
  // The loop leaves the flag as its last row set it, so it is cleared for whatever is written
  // next.
  stream.SetOptionFlag(false);
}

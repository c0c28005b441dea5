/*
 * Lays out the design table's runs in bands, each with a label column followed by two columns per
 * run. Write opens the report, has WriteBand write each group of runs, then closes the table and
 * the report. The row writers of a band must fill the same columns in the same order, or values
 * would slip out from under their run headings.
 */
#include "ui/views/design/runsheet/OoWorksheetReport.h"

#include "design/tables/OoDesignTable.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoColorPrefs.h"
#include "xml/XmlNames.h"

#include <algorithm>

namespace {

constexpr int kStyleBold = 1;
constexpr int kAlignLeft = 1;
constexpr int kAlignRight = 3;
// The second nibble of the cell alignment: the cell is drawn as a box to fill in.
constexpr int kAlignmentEntryBox = 1;
// One label column and two columns for each of three runs: 1 + 2 * 3 = 7. It is not computed from
// kRunsPerBand, so the two must change together.
constexpr int kColumns = 7;
// No data item: the worksheet's cells name nothing.
constexpr int kNoItem = -1;
constexpr int kNoIndex = -1;

OoColor HeldBackground() { return GetColorPrefs().GetColor(OoColorPrefs::kIgnoredCell); }
// The background the shading goes back to: the button highlight.
OoColor PlainBackground() { return SystemColor(kSysColorButtonHighlight); }

}  // namespace

OoWorksheetReport::OoWorksheetReport(std::shared_ptr<OoDesignTable> table) : m_table(std::move(table)) {}

OoWorksheetReport::~OoWorksheetReport() = default;

void OoWorksheetReport::Write(OoExportStream& stream, const OoRect& range) {
  stream.SetDocumentElementName(MakeXmlName("Design Entry"), false);
  BeginReport(stream, range);
  SetColumnCount(kColumns);
  // Without a table the count is 0, so WriteBand is never reached and can use m_table unchecked.
  const int runs = m_table ? m_table->GetExtent().rows : 0;
  // The last band may be short: 8 runs give bands starting at 0, 3 and 6 with 3, 3 and 2 runs.
  for (int first = 0; first < runs; first += m_runsPerBand)
    WriteBand(stream, first, std::min<int>(m_runsPerBand, runs - first));
  EndTable();
  EndReport();
}

void OoWorksheetReport::WriteBand(OoExportStream& stream, int first, int count) {
  const OoDesign& design = m_table->GetDesign();
  WriteRunHeadings(first, count);
  WriteBlockRow(stream, first, count);
  for (int factor = 0; factor < design.GetFactorCount(true); ++factor) WriteFactorRow(stream, factor, first, count);
  NextRow();
  for (int response = 0; response < design.GetResponseCount(); ++response) WriteResponseRow(response, first, count);
  NextRow();
  NextRow();
}

void OoWorksheetReport::WriteRunHeadings(int first, int count) {
  SetStyle(kStyleBold, true);
  SetAlignment(kAlignRight);
  if (IsRowVisible()) {
    BeginRow();
    for (int row = first; row < first + count; ++row) {
      // Skips the label column for the first run and the previous run's units column after that,
      // so headings land in columns 1, 3 and 5, counted from 0.
      WriteEmptyCell();
      // A run without a run order keeps the missing number, shown as nothing.
      const OoValue order(m_table->GetRunOrderValue(row));
      WriteText(FormatString("Run #%s", order.ToString().c_str()), kNoItem, kNoIndex);
    }
    EndRow();
  }
  // Outside the visibility test, so bold ends even when the heading row is skipped.
  SetStyle(kStyleBold, false);
}

void OoWorksheetReport::WriteBlockRow(OoExportStream& stream, int first, int count) {
  if (!IsRowVisible()) return;
  const OoFactor& block = *m_table->GetDesign().GetBlockFactor();
  const bool held = block.IsHeldConstant();
  BeginRow();
  WriteText("Block", kNoItem, kNoIndex);
  // Set after the label and kept through the loop, so both cells of each run are shaded but the
  // label is not.
  if (held) stream.SetBackColor(HeldBackground());
  for (int row = first; row < first + count; ++row) {
    OoValue value;
    // The block factor is read by design row, so the display row is translated first.
    block.GetDisplayValue(m_table->GetDesignRow(row), value);
    WriteText(value.ToString(), kNoItem, kNoIndex);
    WriteEmptyCell();
  }
  if (held) stream.SetBackColor(PlainBackground());
  EndRow();
}

void OoWorksheetReport::WriteFactorRow(OoExportStream& stream, int factorIndex, int first, int count) {
  if (!IsRowVisible()) return;
  const OoFactor& factor = *m_table->GetDesign().GetFactor(factorIndex);
  const bool held = factor.IsHeldConstant();
  // Factors follow the lead columns: with 2 of those, factor index 3 is column 5.
  const int column = m_table->GetLeadColumnCount() + factorIndex;
  BeginRow();
  SetAlignment(kAlignRight);
  // A factor whose name is blank goes by its letter.
  const bool blank = Trim(factor.name).empty();
  WriteText(blank ? FactorLetterToString(FactorLetterFromIndex(factorIndex)) : factor.name, kNoItem, kNoIndex);
  for (int row = first; row < first + count; ++row) {
    // Switched on and off within each run, so the units cell stays unshaded.
    if (held) stream.SetBackColor(HeldBackground());
    SetAlignment(kAlignRight);
    OoValue value;
    m_table->GetCell(column, row, value);
    WriteText(value.ToString(), kNoItem, kNoIndex);
    if (held) stream.SetBackColor(PlainBackground());
    SetAlignment(kAlignLeft);
    WriteText(factor.units, kNoItem, kNoIndex);
  }
  EndRow();
}

void OoWorksheetReport::WriteResponseRow(int responseIndex, int first, int count) {
  if (!IsRowVisible()) return;
  const OoResponse& response = *m_table->GetDesign().GetResponse(responseIndex);
  BeginRow();
  SetAlignment(kAlignRight);
  WriteText(response.name, kNoItem, kNoIndex);
  for (int row = first; row < first + count; ++row) {
    SetAlignmentFlags(kAlignmentEntryBox);
    WriteEmptyCell();
    // Cleared before the units are written, or they would get the entry box too.
    SetAlignmentFlags(0);
    SetAlignment(kAlignLeft);
    WriteText(response.units, kNoItem, kNoIndex);
  }
  EndRow();
}

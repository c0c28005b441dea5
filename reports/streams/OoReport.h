#pragma once
// OoReport: the base of every analysis and design report. A report writes
// itself row by row through the operations below, which keep the report's
// own column and row counters and pass to the stream only the cells inside
// the visible rectangle, so that every cell keeps its coordinates whatever
// part of the report is written. Its extent is measured once by writing the
// whole report to a measuring stream; a hit test writes one cell to an
// identifier stream.
//
// Protocol of a report's Write (stream, range): empty the row marks, set the
// document element, BeginReport, SetColumnCount with the widest row; then
// titles and notes with WriteLine, empty rows with NextRow, table rows as
// "if IsRowVisible: BeginRow, cells, EndRow"; EndTable after each table;
// finally EndReport.
#include "foundation/export/OoExportStream.h"
#include "foundation/export/OoExportable.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoStringArray.h"

#include <cstdint>

class OoEvaluationResults;
class OoFootnoteList;
class OoFormat;
class OoMixtureGroup;
class OoTable;
struct OoTransform;
#include <string>
#include <vector>

class OoReport : public OoExportable {
 public:
  // The vocabulary id that names no element: the row element after the last row.
  static constexpr int kNoRowElement = 10244;

  OoReport() = default;
  OoReport(const OoReport& other);
  OoReport& operator=(const OoReport& other);
  ~OoReport() override;

  // Measured on the first call and after RemeasureExtent.
  OoTableExtent GetExtent() const override;
  OoTableExtent RemeasureExtent();
  // The data-item id written at the cell; -1 where nothing was written.
  int HitTest(std::int32_t column, std::int32_t row) override;
  // The narrowest extent the report claims.
  virtual int GetMinimumColumns() const { return 1; }

  // Set by a report view that shows the report as a pop-out copy.
  void SetPopOut(bool on) { m_popOut = on; }
  bool IsPopOut() const { return m_popOut; }

  // The id of the part of the report that holds the row (see AddRowMark); -1
  // when there are no marks.
  int GetRowMarkAt(std::int32_t row) const;
  // The first row and the id of each part marked by the last write, in the
  // order written (the sections a report's bookmarks jump to).
  const std::vector<std::int32_t>& GetSectionRows() const { return m_markRows; }
  const std::vector<int>& GetSectionIds() const { return m_markIds; }

  // The lines of column headings of a table (rows of two or more bold texts
  // and no value, with a row of one bold text and no value just above one
  // of them, as the last whole write found them) lie over the rows up
  // to the table's end (EndTable): true when the range's rows lie in one
  // table that has such lines and the range starts at or below the first;
  // rows lists those above the range's first row.
  bool GetTableHeadingRows(const OoRect& range, std::vector<std::int32_t>& rows) override;
  void SetLeadingRows(std::vector<std::int32_t> rows) override;

 protected:
  void BeginReport(OoExportStream& stream, const OoRect& range);
  void EndReport();
  void BeginSection();
  void EndSection();
  void EndTable();
  void SetColumnCount(int columns);
  bool IsRowVisible();
  bool IsColumnVisible();
  void BeginRow();
  void EndRow();
  void NextRow();
  void WriteText(const std::string& text, int id, int index);
  void WriteNumber(double value, int id, int index, const std::string& text = std::string(), bool markup = false);
  void WriteFormattedNumber(double value, const OoFormat* format, int id, int index);
  void WriteInteger(long value, int id, int index);
  void WriteRichText(const std::string& text, int id, int index);
  void WriteEmptyCell(bool covered = false);
  void WriteSpannedCell(const std::string& text, int span, int id, int index);
  // The table's cell through the table's own cell writer (value, format and data item).
  void WriteTableCell(OoTable& table, std::int32_t column, std::int32_t row);
  // A row holding only a text (a title, a note); the alignment stays left.
  void WriteLine(const std::string& text, int id, int index);
  // A row of its own holding one text over up to span columns.
  void WriteSpanningText(const std::string& text, int span, int id, int index);
  void SetAlignment(int alignment);
  void SetStyle(int code, bool on);
  void SetTextColor(const OoColor& color);
  void SetNumberFormat(const OoFormat& format);
  void SetAlignmentFlags(int flags);
  // The XML rows of one alias entry: one row (row element 388) per aliased
  // column, its coefficient text ("-" for a negative one, "1" for a magnitude
  // of 1) and its name. Missing coefficients are skipped, and so are those
  // below 3e-12 relative to scale when scale is not missing.
  void WriteAliasRows(int entry, const OoFloatArray& coefficients, const OoStringArray& names, double scale);
  // The transformation cells of a header row: "Transform:", the name, and the
  // labelled parameters of the kind.
  void WriteTransform(const OoTransform& transform);
  // The lines of the notes used since the list's output mode was set, after a
  // table: an empty row, then each line in its colour (on the XML stream, whose
  // notes are disabled, one empty line per used note). True when note lines
  // were printed. The text colour is black afterwards.
  bool WriteFootnotes(OoFootnoteList& notes);
  // The rows of the evaluation's standard-error table for the whole-plot terms
  // (wholePlot 1) or the other terms (0), the intercept left out: one row per
  // column with its name, "ALIASED" or the standard error, for split-plot
  // designs the term's df, the VIF with Ri-squared (or the restricted VIF)
  // when showVif, and with showPower the term's power values in the columns
  // of powerItems (on its first column only), or the results' power note once.
  // Note 3 of notes marks "NA" where a split-plot term has no power.
  void WriteTermRows(const OoEvaluationResults& results, int wholePlot, const std::vector<int>& powerItems,
                     bool showVif, bool showPower, OoFootnoteList& notes);
  // The closing lines of a warning that leverages cannot be calculated, for a
  // mixture model: a slack model suggested when suggestSlack, else a change of
  // model or slack component; then the constraints to check. Each is indented
  // under the warning's heading and written with the data item id and index.
  void WriteMixtureLeverageHints(bool suggestSlack, int id, int index);
  // The letters of the factors, each after a blank.
  static std::string SpacedFactorLetters(const std::vector<int>& factors);
  // A row naming factors by their letters: the label right-aligned, the kind
  // left-aligned, then the letters.
  void WriteFactorLettersRow(const std::string& label, const std::string& kind, const std::vector<int>& factors);
  // The right-hand side of a mixture equality group's equation: each
  // component but the major one whose coefficient is not nearly 0, after
  // "+" or "-" for a coefficient of nearly 1 or -1, else after the signed
  // coefficient in format, each followed by a blank.
  static std::string EqualityComponentsText(const OoMixtureGroup& group, const OoFormat& format);
  // Marks the current row as the start of a part of the report.
  void AddRowMark(int id);
  void ClearRowMarks();

  OoExportStream* GetStream() const { return m_stream; }
  std::int32_t GetColumn() const { return m_column; }
  std::int32_t GetRow() const { return m_row; }
  const OoRect& GetVisibleRect() const { return m_visible; }

 private:
  void SetStreamPosition();
  // Whether the row is written: in the visible rectangle, or a leading row.
  bool IsRowShown(std::int32_t row) const;
  // The row as the stream sees it: a leading row just above the visible
  // rectangle, the others as they are.
  std::int32_t ShownRow(std::int32_t row) const;
  // What the current row's cells were, for the heading lines of a whole write.
  void NoteText(const std::string& text);
  void NoteValue();
  // The columns of a span that the visible rectangle lets through (at least 1).
  int ClippedSpan(int span) const;

  OoExportStream* m_stream = nullptr;
  std::int32_t m_column = 0;
  std::int32_t m_row = 0;
  OoRect m_visible{0, 0, 2147483647, 2147483647};
  std::vector<int> m_markIds;
  std::vector<std::int32_t> m_markRows;
  // The heading lines and the rows that end tables, of the last whole write.
  std::vector<std::int32_t> m_headingRows;
  std::vector<std::int32_t> m_tableEnds;
  std::vector<std::int32_t> m_leadingRows;
  bool m_noting = false;
  bool m_bold = false;
  int m_rowBoldTexts = 0;
  bool m_rowHasValue = false;
  // The last row of one bold text and no value (-1 for none): a heading
  // line when a line of headings comes just under it.
  std::int32_t m_singleBoldRow = -1;
  mutable OoTableExtent m_extent;
  mutable bool m_measured = false;
  bool m_popOut = false;
};

#pragma once
// OoExportStream: the one writer through which every table and report writes
// itself. A writer describes a grid of cells row by row (document, rows,
// cells, end of table, end of document); each concrete stream turns the calls
// into one output format. The base keeps the column and row counters, the
// line text, the current cell format, the precision of printed numbers and
// the XML element ids, and gives every operation a default: operations a
// stream does not override do nothing, so any writer may call any operation.
//
// Every cell carries an XML data-item id (-1 when none) and an index (-1 or
// 2147483647 when none); only the XML-aware streams read them.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoValue.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoTableCell.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class OoExportStream {
 public:
  OoExportStream() = default;
  OoExportStream(const OoExportStream&) = delete;
  OoExportStream& operator=(const OoExportStream&) = delete;
  virtual ~OoExportStream();

  // ---- what the stream is
  virtual bool IsXmlStream() const { return false; }
  virtual bool SupportsRichText() const = 0;
  virtual bool IsGraphicStream() const { return false; }
  virtual void SetAttributeMode(bool) {}
  virtual void SetIndexedNames(bool) {}
  // The writer's position of the next cell (used by the hit-test stream).
  virtual void SetPosition(int /*column*/, int /*row*/) {}

  // ---- the current format
  // Low nibble of the alignment byte (0 to 15); the border nibble is kept.
  virtual void SetAlignment(int alignment);
  // Code 0 clears every style bit; another code sets its bit, or clears it
  // when on is false.
  virtual void SetStyle(int code, bool on);
  virtual void SetNumberFormat(const OoFormat& format);
  // High nibble of the alignment byte.
  virtual void SetAlignmentFlags(int flags);
  virtual void SetBackColor(const OoColor& color);
  virtual void SetTextColor(const OoColor& color);

  // ---- rows, sections and the document
  // A text that is the whole content of the current row, written when the row ends.
  virtual void SetLineText(bool shown, const std::string& text, int id, int index);
  virtual void WriteSpanText(const std::string& text, int id, int index);
  virtual void WriteSpanningText(const std::string& text, int span, int id, int index);
  virtual void BeginDocument(const OoRect& /*range*/) {}
  virtual void BeginSection() {}
  virtual void SetColumnCount(int /*columns*/) {}
  virtual void BeginElement(const std::string& /*name*/) {}
  // BeginElement with the vocabulary's name of the element id (streams that
  // write no elements ignore it).
  virtual void BeginElementById(int /*id*/) {}
  virtual void OnBeginRow() {}
  virtual void EndDocument() {}
  virtual void EndTable() {}
  virtual void EndSection() {}
  virtual void EndElement() {}
  virtual void OnEndRow() {}
  // An empty row: counters move on past it.
  virtual void NextRow();

  // ---- cells (none of these advance the column counter; the helpers below do)
  virtual void WriteEmptyCell(bool /*covered*/) {}
  virtual void WriteText(const std::string& /*text*/, int /*id*/, int /*index*/) {}
  // A text that stands for a numbered word (a status word of the model and
  // effects tables, say); the base writes the text as WriteText does, so that
  // only a stream that shows words by their code needs to look at it.
  virtual void WriteCodedText(int /*code*/, const std::string& text, int id, int index) { WriteText(text, id, index); }
  virtual void WriteSpannedCell(const std::string& text, int span, int id, int index);
  // Text that may hold rich-text codes; the base writes it as plain text.
  virtual void WriteMarkupText(const std::string& text, int id, int index);
  // A double printed with the given format, or the current number format
  // when none is given (null).
  virtual void WriteFormattedNumber(double value, const OoFormat* format, int id, int index);
  // A double; a non-empty text replaces the printed number and goes out as
  // marked-up text when markup is true.
  virtual void WriteNumber(double value, int id, int index, const std::string& text, bool markup);
  // The missing markers 2147483647 and -32768 write an empty text.
  virtual void WriteInteger(long value, int id, int index);
  // By the value's kind: integers through WriteInteger, doubles through
  // WriteNumber, texts through WriteMarkupText (markup) or WriteText.
  virtual void WriteValue(const OoValue& value, int id, int index, const std::string& text, bool markup);
  // Takes over the cell's format when it differs from the current one, writes
  // the value and advances the column counter.
  virtual void WriteCell(const OoTableCell& cell, int id, int index);
  virtual void WriteIcon(int icon, const std::string& text, int id, int index);
  virtual void WriteRaw(const std::string& /*text*/) {}
  // The name of the current row element on a stream that names elements; empty elsewhere.
  virtual std::string GetRowElementName() const { return std::string(); }
  // A child element named after the data item, holding the text, with the
  // current attributes; nothing on a stream that does not write elements.
  virtual void WriteItemElement(int /*id*/, const std::string& /*text*/) {}
  // The same for an element named by its text, the text directly after the
  // start tag; nothing on a stream that does not write elements.
  virtual void WriteTextElement(const std::string& /*name*/, const std::string& /*text*/) {}
  // The same holding the number as the stream prints numbers ("%.*g"; empty for a missing value).
  void WriteItemNumber(int id, double value) { WriteItemElement(id, PrintSignificant(value)); }

  // ---- helpers every writer uses
  void BeginRow();
  void EndRow();
  void WriteTextCell(const std::string& text, int id, int index);
  void WriteCodedTextCell(int code, const std::string& text, int id, int index);
  void WriteNumberCell(double value, int id, int index, const std::string& text, bool markup);
  void WriteFormattedNumberCell(double value, const OoFormat* format, int id, int index);
  void WriteIntegerCell(long value, int id, int index);
  void WriteValueCell(const OoValue& value, int id, int index, const std::string& text, bool markup);
  void WriteIconCell(int icon, const std::string& text, int id, int index);
  // An empty cell (covered by a span when covered is true), then the next column.
  void SkipCell(bool covered = false);
  // A text over span columns, then span - 1 covered empty cells; the column
  // counter moves past them all.
  void WriteSpannedCells(const std::string& text, int span, int id, int index);
  // Writes the text with the markup style bit on and restores the format word.
  void WriteMarkupCell(const std::string& text, int id, int index);
  void SetCellFlags(std::uint32_t flags) { m_format.SetCellFlags(flags); }
  void SetOptionFlag(bool gridLines) { m_gridLines = gridLines; }

  // XML element ids of the document, section and row (0 = none); the XML
  // stream names the elements after them.
  void SetDocumentElement(int id) {
    m_documentElement = id;
    m_documentElementText = {};
  }
  void SetSectionElement(int id) {
    m_sectionElement = id;
    m_sectionElementText = {};
  }
  void SetRowElement(int id) {
    m_rowElement = id;
    m_rowElementText = {};
  }
  int GetDocumentElement() const { return m_documentElement; }
  int GetSectionElement() const { return m_sectionElement; }
  int GetRowElement() const { return m_rowElement; }
  // A document, section or row element named by a text of the writer's (a column or
  // response name, say) in place of a vocabulary id, until an id is set again.
  // With makeValid the XML stream first turns the text into a valid XML name.
  struct ElementText {
    std::string text;
    bool makeValid = false;
  };
  void SetDocumentElementName(const std::string& text, bool makeValid) {
    m_documentElement = 0;
    m_documentElementText = {text, makeValid};
  }
  void SetSectionElementName(const std::string& text, bool makeValid) {
    m_sectionElement = 0;
    m_sectionElementText = {text, makeValid};
  }
  void SetRowElementName(const std::string& text, bool makeValid) {
    m_rowElement = 0;
    m_rowElementText = {text, makeValid};
  }
  const ElementText& GetDocumentElementText() const { return m_documentElementText; }
  const ElementText& GetSectionElementText() const { return m_sectionElementText; }
  const ElementText& GetRowElementText() const { return m_rowElementText; }

  // Attributes of the next document, section or element start tag that the
  // XML stream writes, keyed by (id, isDataItem): a vocabulary id when
  // isDataItem is false, else a data-item id. A key already present keeps its
  // text. They persist until cleared.
  using AttributeMap = std::map<std::pair<int, bool>, std::string>;
  void AddAttribute(int id, const std::string& text, bool isDataItem = false) {
    m_attributes.emplace(std::make_pair(id, isDataItem), text);
  }
  void ClearAttributes() { m_attributes.clear(); }
  const AttributeMap& GetAttributes() const { return m_attributes; }

  // ---- state
  int GetColumn() const { return m_column; }
  int GetRow() const { return m_row; }
  const OoCellFormat& GetFormat() const { return m_format; }
  int GetSignificantDigits() const { return m_significantDigits; }
  void SetSignificantDigits(int digits) { m_significantDigits = digits; }
  bool IsLineTextShown() const { return m_lineShown; }
  const std::string& GetLineText() const { return m_lineText; }
  bool GetOptionFlag() const { return m_gridLines; }

 protected:
  // "%.*g" of the value with the significant digits (the form of the
  // delimited, SYLK and XML streams); empty for the missing value and NaN.
  std::string PrintSignificant(double value) const;

  int m_column = 0;
  int m_row = 0;
  OoCellFormat m_format;
  int m_significantDigits = 14;

  bool m_lineShown = false;
  std::string m_lineText;
  int m_lineId = -1;
  int m_lineIndex = -1;

 private:
  int m_documentElement = 0;
  int m_sectionElement = 0;
  int m_rowElement = 0;
  ElementText m_documentElementText;
  ElementText m_sectionElementText;
  ElementText m_rowElementText;
  bool m_gridLines = false;
  AttributeMap m_attributes;
};

#pragma once
// The two streams a report writes to for itself: the measuring stream that
// finds its extent, and the identifier stream that finds the data item under
// one cell.
#include "foundation/export/OoExportStream.h"

#include <string>

// Counts the widest row and the rows of everything written to it.
class OoMeasurementStream : public OoExportStream {
 public:
  bool SupportsRichText() const override { return false; }
  int GetColumns() const { return m_columns; }
  int GetRows() const { return m_rows; }

  void SetLineText(bool shown, const std::string& text, int id, int index) override;
  void OnEndRow() override;
  void WriteEmptyCell(bool covered) override;
  void WriteText(const std::string& text, int id, int index) override;
  void WriteMarkupText(const std::string& text, int id, int index) override;
  void WriteFormattedNumber(double value, const OoFormat* format, int id, int index) override;
  void WriteNumber(double value, int id, int index, const std::string& text, bool markup) override;
  void WriteInteger(long value, int id, int index) override;

 private:
  void Widen();
  int m_columns = 0;
  int m_rows = 0;
};

// Records the id of the cell written at its target, and the attribute map as
// it stood then.
class OoIdentifierStream : public OoExportStream {
 public:
  OoIdentifierStream(int column, int row) : m_targetColumn(column), m_targetRow(row) {}
  bool SupportsRichText() const override { return false; }
  // -1 when nothing was written at the target.
  int GetId() const { return m_id; }
  // The text of the copied attribute map at the key; empty when none.
  std::string GetAttribute(int id, bool isDataItem) const;

  void SetPosition(int column, int row) override;
  void SetLineText(bool shown, const std::string& text, int id, int index) override;
  void WriteSpanText(const std::string& text, int id, int index) override;
  void WriteEmptyCell(bool covered) override;
  void WriteText(const std::string& text, int id, int index) override;
  void WriteMarkupText(const std::string& text, int id, int index) override;
  void WriteFormattedNumber(double value, const OoFormat* format, int id, int index) override;
  void WriteNumber(double value, int id, int index, const std::string& text, bool markup) override;
  void WriteInteger(long value, int id, int index) override;

 private:
  void Record(int id);
  int m_targetColumn;
  int m_targetRow;
  int m_id = -1;
  AttributeMap m_attributes;
};

#pragma once
// OoDelimitedStream: the export protocol as plain text, one line per row with
// the cells separated by one character (a tab, a comma or a semicolon). It
// serves the "tsv", "txt" and "csv" exports, the plain-text clipboard copy and
// the graph-data export.
//
// The stream writes to a device stream it does not own, opened for text
// writing (line feeds become CR LF). The separator is the device's separator
// text as the caller set it before construction; the device's own separator
// is then switched off so that it adds nothing between writes. Texts are
// written as they are (UTF-8).
#include "foundation/export/OoExportStream.h"

#include <string>

class OoStream;

class OoDelimitedStream : public OoExportStream {
 public:
  // Significant digits of printed numbers from the math preference OutputPrecision.
  explicit OoDelimitedStream(OoStream* device);
  ~OoDelimitedStream() override;

  bool SupportsRichText() const override { return false; }
  char GetSeparatorChar() const { return m_separator; }

  void OnBeginRow() override;
  // Writes the shown line text as the row's last field, then the line end.
  void OnEndRow() override;
  // A text that holds the separator, a line feed or a double quote is
  // enclosed in double quotes, each inner double quote doubled.
  void WriteText(const std::string& text, int id, int index) override;
  // "%.*g" with the significant digits; a missing value is an empty field.
  void WriteNumber(double value, int id, int index, const std::string& text, bool markup) override;
  // The given format (or the current one) with the significant digits as its digit count.
  void WriteFormattedNumber(double value, const OoFormat* format, int id, int index) override;
  // An empty field, so that later cells of the row keep their columns.
  void WriteEmptyCell(bool covered) override;
  // The text as it stands, never quoted.
  void WriteRaw(const std::string& text) override;

 private:
  void Put(const std::string& text);
  void PutSeparator();

  OoStream* m_device;
  char m_separator = '\t';
  std::string m_quoteSet;
  bool m_rowStarted = false;
};

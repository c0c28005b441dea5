#pragma once
// OoSylkStream: the export protocol as a SYLK spreadsheet (the symbolic link
// format that spreadsheet programs read): a bounds record, then a format
// record and a cell record for every written cell at its 1-based column (X)
// and row (Y), taken from the stream's counters. It serves the SYLK format of
// the grid's clipboard copy.
//
// The stream writes to a device stream it does not own, opened for text
// writing (line feeds become CR LF). Texts go out as Windows-1252 bytes, a
// character the code page lacks as '?'.
#include "foundation/export/OoExportStream.h"

#include <string>

class OoStream;

class OoSylkStream : public OoExportStream {
 public:
  explicit OoSylkStream(OoStream* device);
  ~OoSylkStream() override;

  bool SupportsRichText() const override { return false; }

  // "ID;SYLK" and the bounds record "B;Y<rows>;X<columns>" of the range.
  void BeginDocument(const OoRect& range) override;
  void EndDocument() override;
  // Also chooses the alignment letter: 2 centre, 3 right, anything else left.
  void SetAlignment(int alignment) override;
  // A shown line text is written at the current column (without advancing it).
  void OnEndRow() override;
  // A text cell; every ";" is doubled, as a single one would end the record.
  void WriteText(const std::string& text, int id, int index) override;
  // 14 significant digits; a missing value is an empty text.
  void WriteNumber(double value, int id, int index, const std::string& text, bool markup) override;
  void WriteFormattedNumber(double value, const OoFormat* format, int id, int index) override;
  // The missing markers 2147483647 and -32768 give an empty text.
  void WriteInteger(long value, int id, int index) override;
  // The plain text of the markup as a text cell; advances the column counter.
  void WriteRaw(const std::string& text) override;

 private:
  void Put(const std::string& text);
  void PutFormatRecord();

  OoStream* m_device;
  char m_alignmentLetter = 'L';
};

#pragma once
// OoRichTextStream: the export protocol as a Rich Text Format document for the
// "Rich Text Format" clipboard data. Every report or table row is one line of
// tab-separated cells; the columns are laid out by tab stops computed from
// the column widths given at construction (the 10800-twip text width shared
// in proportion to the widths, after a left offset of 180), and the alignment
// of each column's cells gives the kind of its stop. Style bits become RTF
// character controls; marked-up texts become runs with their own controls.
//
// A row's cells are buffered and written when the row ends, since the tab
// stops of a paragraph come before its text: a row whose alignments differ
// from the previous row's closes the paragraph and opens one with new stops.
//
// Cell texts are escaped: "\", "{" and "}" get a backslash, and a character
// beyond ASCII is written as "\uN?" with N its UTF-16 unit as a signed 16-bit
// number (two of them for a character beyond the basic plane).
//
// The stream writes to a device stream it does not own, opened for text
// writing (line feeds become CR LF). Only the clipboard copy makes it.
#include "foundation/export/OoExportStream.h"

#include <cstdint>
#include <string>
#include <vector>

class OoStream;

class OoRichTextStream : public OoExportStream {
 public:
  // One positive width per column.
  OoRichTextStream(OoStream* device, const std::vector<std::int16_t>& columnWidths);
  ~OoRichTextStream() override;

  bool SupportsRichText() const override { return true; }

  void BeginDocument(const OoRect& range) override;
  void BeginSection() override;
  void OnBeginRow() override;
  void WriteText(const std::string& text, int id, int index) override;
  void WriteEmptyCell(bool covered) override;
  void WriteMarkupText(const std::string& text, int id, int index) override;
  void OnEndRow() override;
  void EndSection() override;
  void EndDocument() override;
  void SetColumnCount(int /*columns*/) override {}
  void EndTable() override {}
  void WriteRaw(const std::string& /*text*/) override {}

  // The n + 1 tab positions in twips.
  const std::vector<long>& GetTabPositions() const { return m_tabPositions; }

  // The text with the RTF escapes of backslashes, braces and characters
  // beyond ASCII.
  static std::string EscapeText(const std::string& text);

 private:
  void Put(const std::string& text);
  void PutTabStops();
  // "{", the controls of the style, the escaped text, "}".
  void PutPlain(const std::string& text, std::uint8_t style);
  // Each run of the marked-up text in the style its codes give, starting
  // from the format word.
  void PutMarkup(const std::string& text, std::uint32_t formatWord);
  void PutCell(const std::string& text, std::uint32_t formatWord);

  OoStream* m_device;
  int m_columnCount;
  std::vector<long> m_tabPositions;
  std::vector<std::string> m_rowTexts;
  std::vector<std::uint32_t> m_rowFormats;
  std::vector<std::uint32_t> m_previousFormats;
  int m_cellsInRow = 0;
  bool m_paragraphOpen = false;
};

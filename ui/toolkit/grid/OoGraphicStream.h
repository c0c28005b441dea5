#pragma once
// OoGraphicStream: the export stream that draws. A table writes itself into
// one exactly as into a text stream, and each cell it writes is painted into
// the cell of the grid layout it falls on, with the cell format's colours,
// alignment, style and borders, the grid lines and the selection shading.
// Lines that span the whole row (titles, notes) are drawn across the shown
// columns. One stream serves one painting or one printed page.
//
// Cells whose rectangle has no width (scrolled out of a frozen run, or not
// laid out) are skipped by every writer. Printers get no cell backgrounds,
// black grid lines and text clipped to its cell.
#include "foundation/values/OoRect.h"
#include "foundation/export/OoExportStream.h"

#include <string>

class OoDC;
class OoFontSpec;
class OoMetafilePicture;
struct OoGridLayout;

class OoGraphicStream : public OoExportStream {
 public:
  // The range and the selection are cell blocks (exclusive right and
  // bottom); the font is selected, with the window-text colour.
  OoGraphicStream(OoDC& dc, const OoGridLayout& layout, const OoRect& range, const OoRect& selection,
                  const OoFontSpec& font);

  bool SupportsRichText() const override { return true; }
  bool IsGraphicStream() const override { return true; }
  void SetAlignment(int alignment) override;
  void SetStyle(int code, bool on) override;
  void SetLineText(bool shown, const std::string& text, int id, int index) override;
  void WriteSpanText(const std::string& text, int id, int index) override;
  void OnEndRow() override;
  void WriteEmptyCell(bool covered) override;
  void WriteText(const std::string& text, int id, int index) override;
  void WriteMarkupText(const std::string& text, int id, int index) override;
  // The bitmap resource, its magenta turned into the window colour; the
  // text is not drawn.
  void WriteIcon(int icon, const std::string& text, int id, int index) override;
  void WritePicture(const OoMetafilePicture& picture);

  // 1 from construction; owners set their print option.
  void SetGridLines(bool on) { m_gridLines = on; }
  // Whether text cells get the selection shading (on from construction).
  void SetCellHighlight(bool on) { m_cellHighlight = on; }

  // The rectangle of the cell the stream writes next.
  OoRect CurrentCellRect() const;

 private:
  int CurrentColumn() const { return m_range.left + m_column; }
  int CurrentRow() const { return m_range.top + m_row; }
  bool InSelection() const;
  void DrawFrame(const OoRect& cell);
  void Shade(const OoRect& rect);
  void PrepareText();

  OoDC& m_dc;
  const OoGridLayout& m_layout;
  OoRect m_range;
  OoRect m_selection;
  bool m_gridLines = true;
  bool m_cellHighlight = true;
};

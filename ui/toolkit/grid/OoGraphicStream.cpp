/*
 * Draws table cells onto a device context as the table writes them, one call per cell. Each write
 * method finds its rectangle from the current column and row, returns if the column has no width,
 * and then draws content, frame and selection shade in that order, so that the translucent shade
 * lies over the rest. The format kept by the base class decides colours, style, alignment and
 * frame. A line text is the exception: WriteText only stores it, and OnEndRow draws it across the
 * row.
 */
#include "ui/toolkit/grid/OoGraphicStream.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/export/OoDibBitmap.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoColor.h"
#include "ui/toolkit/grid/OoGridLayout.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kTextAtBottom = kAlignBottom;

bool HasNoWidth(const OoRect& rect) { return rect.Width() <= 0; }

// The magenta pixels of an icon take the colour.
void Recolor(cairo_surface_t* image, const OoColor& color) {
  if (image == nullptr || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return;
  // Cairo needs the flush before its pixels are touched directly and the dirty mark afterwards, or
  // it may work with stale contents. Rows are stepped by the stride, in bytes, because they can be
  // padded.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  if (data == nullptr) return;
  const std::uint32_t replacement =
      0xFF000000u | (static_cast<std::uint32_t>(color.Red()) << 16) | (color.Green() << 8) | color.Blue();
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x)
      if (row[x] == 0xFFFF00FFu) row[x] = replacement;
  }
  cairo_surface_mark_dirty(image);
}

}  // namespace

OoGraphicStream::OoGraphicStream(OoDC& dc, const OoGridLayout& layout, const OoRect& range, const OoRect& selection,
                                 const OoFontSpec& font)
    : m_dc(dc), m_layout(layout), m_range(range), m_selection(selection) {
  m_dc.SetFont(font);
  m_dc.BackEnd().SetTextColor(UiElementColor(8));
}

void OoGraphicStream::SetAlignment(int alignment) {
  // The base class goes first, because the format read on the next line is the one it updates.
  OoExportStream::SetAlignment(alignment);
  m_dc.SetTextAlign(m_format.GetAlignment(), kTextAtBottom);
}

void OoGraphicStream::SetStyle(int code, bool on) {
  OoExportStream::SetStyle(code, on);
  m_dc.SetFontStyleBits(m_format.GetStyle());
}

void OoGraphicStream::SetLineText(bool shown, const std::string& text, int id, int index) {
  OoExportStream::SetLineText(shown, text, id, index);
}

OoRect OoGraphicStream::CurrentCellRect() const { return m_layout.GetCellRect(CurrentColumn(), CurrentRow()); }

bool OoGraphicStream::InSelection() const {
  const int column = CurrentColumn();
  const int row = CurrentRow();
  // Right and bottom are exclusive: a selection from 2 to 4 holds columns 2 and 3. An empty
  // rectangle holds no cell, which is how printing gets no shade.
  return column >= m_selection.left && column < m_selection.right && row >= m_selection.top && row < m_selection.bottom;
}

void OoGraphicStream::DrawFrame(const OoRect& r) {
  DCImp& imp = m_dc.BackEnd();
  const OoColor gridColor = m_dc.IsPrinting() ? StandardColor(1) : StandardColor(3);
  // A cell draws only its right and bottom lines; the neighbours to the left and above supply the
  // others. The frame from the format comes afterwards and so lies over the grid lines.
  if (m_gridLines) {
    imp.SetPenColor(gridColor);
    imp.MoveTo(r.right - 1, r.top);
    imp.LineTo(r.right - 1, r.bottom - 1);
    imp.LineTo(r.left - 1, r.bottom - 1);
  } else if (GetOptionFlag()) {
    imp.SetPenColor(gridColor);
    imp.MoveTo(r.right - 1, r.bottom - 1);
    imp.LineTo(r.left - 1, r.bottom - 1);
  }
  const int code = m_format.GetSecondNibble();
  if (code == 0) return;
  imp.SetBrushColor(OoColor::None());
  imp.SetPenColor(code == 1 ? UiElementColor(7) : StandardColor(1));
  const OoRect f{r.left, r.top, r.right, r.bottom - 1};
  const auto& sides = m_format.GetSides();
  const bool left = sides[0] != 0, top = sides[1] != 0, right = sides[2] != 0, bottom = sides[3] != 0;
  if (left && top && right && bottom) {
    imp.MoveTo(f.left, f.top);
    imp.LineTo(f.right, f.top);
    imp.LineTo(f.right, f.bottom);
    imp.LineTo(f.left, f.bottom);
    imp.LineTo(f.left, f.top);
    return;
  }
  const auto line = [&imp](int x1, int y1, int x2, int y2) {
    imp.MoveTo(x1, y1);
    imp.LineTo(x2, y2);
  };
  if (left) line(f.left, f.top, f.left, f.bottom - 1);
  if (top) line(f.left, f.top, f.right, f.top);
  if (right) line(f.right, f.top, f.right, f.bottom - 1);
  if (bottom) line(f.left, f.bottom - 1, f.right, f.bottom - 1);
}

void OoGraphicStream::Shade(const OoRect& rect) {
  if (InSelection()) m_dc.BackEnd().TranslucentRect(rect);
}

void OoGraphicStream::PrepareText() {
  // Set again for each text, since drawing a comparison sign changes the style and the alignment
  // of the device context.
  m_dc.SetFontStyleBits(m_format.GetStyle());
  m_dc.BackEnd().SetTextColor(m_format.GetTextColor());
  m_dc.SetTextAlign(m_format.GetAlignment(), kTextAtBottom);
}

void OoGraphicStream::WriteText(const std::string& text, int id, int) {
  // Nothing is drawn while a line text is shown; a later text in the same row replaces the stored
  // one.
  if (m_lineShown) {
    m_lineText = text;
    return;
  }
  const OoRect cell = CurrentCellRect();
  if (HasNoWidth(cell)) return;
  DCImp& imp = m_dc.BackEnd();
  const bool printing = m_dc.IsPrinting();
  if (!printing) imp.FillRect(cell, m_format.GetBackColor());
  PrepareText();
  OoRect textRect = cell;
  // Limits and totals of constraints carry their comparison sign.
  if (id == 1088 || id == 1090 || id == 1091 || id == 1092) {
    const bool equal = id == 1091 || id == 1092;
    const std::string sign = equal ? "=" : "<";
    // The underline turns "<" into a less-or-equal sign.
    if (!equal) m_dc.SetFontStyleBits(m_format.GetStyle() | OoCellFormat::kStyleUnderline);
    const int w = imp.GetTextExtent(sign).width;
    // The sign gets a box of its own, so the number never runs under it. In a cell from 0 to 80
    // with a sign 7 wide the box is 16: on the left it takes 0 to 16 and the text starts at 17, on
    // the right it starts at 64 and the text ends at 63.
    const int box = 2 * w + 2;
    OoRect signRect = cell;
    if (id == 1090 || id == 1091) {
      signRect.right = cell.left + box;
      textRect.left = signRect.right + 1;
    } else {
      signRect.left = cell.right - box;
      textRect.right = signRect.left - 1;
    }
    m_dc.SetTextAlign(kAlignCenter, kTextAtBottom);
    imp.DrawRichText(sign, signRect);
    if (!equal) {
      // The text back ends draw no underline themselves: the line under the
      // sign, one pixel above the box's bottom, as wide as the sign.
      const int x = signRect.left + (box - w) / 2;
      imp.SetPenColor(m_format.GetTextColor());
      imp.MoveTo(x, signRect.bottom - 2);
      imp.LineTo(x + w, signRect.bottom - 2);
    }
    // Without this the number itself would be underlined.
    m_dc.SetFontStyleBits(m_format.GetStyle());
  }
  m_dc.SetTextAlign(m_format.GetAlignment(), kTextAtBottom);
  imp.DrawText(text, textRect, printing);
  DrawFrame(cell);
  if (m_cellHighlight) Shade(textRect);
}

void OoGraphicStream::WriteMarkupText(const std::string& text, int, int) {
  const OoRect cell = CurrentCellRect();
  if (HasNoWidth(cell)) return;
  DCImp& imp = m_dc.BackEnd();
  if (!m_dc.IsPrinting()) imp.FillRect(cell, m_format.GetBackColor());
  PrepareText();
  imp.DrawRichText(text, cell);
  DrawFrame(cell);
  Shade(cell);
}

void OoGraphicStream::WriteEmptyCell(bool) {
  const OoRect cell = CurrentCellRect();
  if (HasNoWidth(cell)) return;
  // The background is not painted, so a text that reads on from a cell further left stays visible.
  DrawFrame(cell);
  Shade(cell);
}

void OoGraphicStream::WriteIcon(int icon, const std::string&, int, int) {
  const OoRect cell = CurrentCellRect();
  if (HasNoWidth(cell)) return;
  OoDibBitmap bitmap = LoadDibResource(icon);
  if (!bitmap.IsEmpty()) {
    Recolor(bitmap.GetBitmap(), UiElementColor(5));
    m_dc.BlitBitmap(bitmap, OoPoint{cell.left, cell.top});
    bitmap.Free();
  }
  // The cell is framed and shaded even when the icon could not be loaded.
  DrawFrame(cell);
  Shade(cell);
}

void OoGraphicStream::WritePicture(const OoMetafilePicture& picture) {
  const OoRect cell = CurrentCellRect();
  if (HasNoWidth(cell)) return;
  m_dc.BackEnd().PlayMetafile(picture, cell);
  DrawFrame(cell);
  Shade(cell);
}

void OoGraphicStream::WriteSpanText(const std::string& text, int, int) {
  const OoGridAxis& columns = m_layout.columns;
  const int row = CurrentRow();
  const OoRect rowRect = m_layout.GetCellRect(columns.FirstScrolling(), row);
  // Where column 0 starts: left of the window when the grid is scrolled.
  long long left = columns.Position(columns.first);
  // The widths of the columns scrolled away are taken off: with first at 3, its position at 40 and
  // three columns of 50 before it, the text starts at -110. It thus scrolls along with the cells.
  // With frozen columns, column 0 has a position of its own.
  if (!columns.frozen)
    for (int i = 0; i < columns.first; ++i) left -= columns.SizeOf(i);
  else
    left = columns.Position(0);
  // The sum is kept in 64 bits and limited here, so that the cast to int below cannot overflow.
  left = std::max<long long>(left, INT_MIN / 2);
  const int right = columns.PositionOf(columns.lastVisible) + 1;
  if (m_dc.IsPrinting() && left < 0) return;
  const OoRect rect{static_cast<int>(left), rowRect.top, right, rowRect.bottom};
  if (rect.Height() <= 0) return;
  DCImp& imp = m_dc.BackEnd();
  imp.FillRect(rect, m_format.GetBackColor());
  PrepareText();
  imp.DrawRichText(text, rect);
}

void OoGraphicStream::OnEndRow() {
  const int wide = m_range.Width();
  if (m_column >= wide && !m_lineShown) return;
  // The line text is drawn before the cells are skipped, because its background fills the whole
  // width and would cover what they draw. Setting the column back to 0 then makes the skipping
  // cover the full row.
  if (m_lineShown) {
    WriteSpanText(m_lineText, m_lineId, m_lineIndex);
    m_column = 0;
  }
  // m_column counts from the left of the range, so the end is relative too: a range from column 2
  // and a last visible column 9 give 8.
  const int end = m_layout.columns.lastVisible - m_range.left + 1;
  while (m_column < end) SkipCell(false);
}

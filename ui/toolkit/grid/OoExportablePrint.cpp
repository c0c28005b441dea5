/*
 * Prints a grid's pages and then its row notes on pages of their own. Paginate has to run first:
 * it wraps the notes into pageTexts, deals their lines out to m_notesPages and sets
 * extraPageCount, and PrintPage later reads that state for page numbers above pageCount. The note
 * line height is not stored but worked out again from the page rectangle at each step, so Paginate
 * and PrintPage need the same rectangle for the placed lines to fit.
 */
#include "ui/toolkit/grid/OoExportablePrint.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StringUtils.h"
#include "ui/toolkit/grid/OoGraphicStream.h"
#include "ui/toolkit/grid/OoGridView.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

constexpr const char* kCommentsHeading = "Comments";

bool IsEmpty(const OoRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; }

std::string JoinLines(const OoStringArray& lines, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) text += separator;
    text += lines[i];
  }
  return text;
}

// The words of a note, split at each blank.
std::vector<std::string> SplitWords(const std::string& note) {
  // The list starts with one empty word, so Wrap can read words[0] even for an empty note. Two
  // blanks in a row give an empty word between them, and Wrap puts both blanks back.
  std::vector<std::string> words(1);
  for (const char c : note) {
    if (c == ' ') {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  return words;
}

// Word wrap of one note on the printing device context: its lines, the
// continuation lines indented by the blanks that reach the label's width.
class NoteWrapper {
 public:
  NoteWrapper(OoDC& dc, int lineWidth) : m_imp(dc.BackEnd()), m_lineWidth(lineWidth) {}

  OoStringArray Wrap(const std::string& note) {
    const std::vector<std::string> words = SplitWords(note);
    // The first two words count as the label, "Run 3:" in "Run 3: slow start"; a note of one word
    // is its own label.
    const int label = Width(words.size() >= 2 ? words[0] + " " + words[1] : words[0]);
    const std::string indent = Indent(label);
    const int twoBlanks = Width("  ");
    OoStringArray lines;
    std::string line;
    int left = m_lineWidth;
    bool holdsWord = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const int width = Width(words[i]);
      // A word that does not fit starts a new line; on a line of its own it
      // stays, however wide.
      if (holdsWord && left < width + twoBlanks) {
        // The test keeps room for two blanks, the one put before the word and one to spare: with
        // 50 left, a blank of 4 and a word of 45, 45 + 8 passes 50 and the line ends here. Without
        // holdsWord, a word too wide for a line would leave an empty line before it.
        lines.push_back(std::move(line));
        line = indent;
        left = m_lineWidth - label;
        holdsWord = false;
      }
      const std::string piece = i == 0 ? words[i] : " " + words[i];
      line += piece;
      left -= Width(piece);
      holdsWord = true;
    }
    lines.push_back(std::move(line));
    return lines;
  }

 private:
  int Width(const std::string& text) { return text.empty() ? 0 : m_imp.GetTextExtent(text).width; }

  // The shortest run of blanks that, with one blank more, is as wide as the
  // label.
  std::string Indent(int label) {
    // One blank is held back because Wrap puts a blank before each continuation word. With a label
    // of 30 and blanks of 4, seven blanks are returned and the word's own blank brings the text to
    // 32. The loop also ends when one more blank adds no width, as the label would then never be
    // reached.
    std::string blanks;
    int previous = 0;
    while (true) {
      const int width = Width(blanks + " ");
      if (width >= label || width <= previous) break;
      previous = width;
      blanks += ' ';
    }
    return blanks;
  }

  DCImp& m_imp;
  int m_lineWidth;
};

// Places notes of the line counts on pages of perPage lines, each whole on
// one page; a note longer than a page goes on over the next pages.
std::vector<OoExportablePrint::NotesPage> PlaceNotes(const std::vector<OoStringArray>& notes, int perPage) {
  // perPage must be above 0, or the inner loop would add pages without end; Paginate returns
  // before the call when the line height is 0. With 10 lines a page and notes of 6, 7 and 25
  // lines, the first goes on page 1, the second does not fit in the 4 lines left and goes on page
  // 2, and the third fills pages 3 and 4 and ends with 5 lines on page 5.
  std::vector<OoExportablePrint::NotesPage> pages(1);
  int left = perPage;
  for (int note = 0; note < static_cast<int>(notes.size()); ++note) {
    const int count = static_cast<int>(notes[static_cast<std::size_t>(note)].size());
    if (left < count && !pages.back().empty()) {
      pages.emplace_back();
      left = perPage;
    }
    int first = 0;
    while (first < count) {
      if (left == 0) {
        pages.emplace_back();
        left = perPage;
      }
      const int taken = std::min(left, count - first);
      pages.back().push_back(OoExportablePrint::NotePart{note, first, taken});
      first += taken;
      left -= taken;
    }
  }
  return pages;
}

}  // namespace

OoExportablePrint::OoExportablePrint(OoGridView* grid, std::shared_ptr<OoTable> table, const OoFontSpec& font,
                                     bool gridLines)
    : OoGridPrintout(grid, "Table"), m_table(std::move(table)), m_font(font) {
  SetGridLines(gridLines);
  m_layout.columns.SetFirst(0);
  m_layout.rows.SetFirst(0);
}

OoExportablePrint::OoExportablePrint(OoPrintableWindow* window, const OoGridLayout& layout, int rowHeaderWidth,
                                     int columnHeaderHeight, std::shared_ptr<OoTable> table, const OoFontSpec& font,
                                     bool gridLines)
    : OoGridPrintout(window, layout, rowHeaderWidth, columnHeaderHeight, "Table"),
      m_table(std::move(table)),
      m_font(font) {
  SetGridLines(gridLines);
  m_layout.columns.SetFirst(0);
  m_layout.rows.SetFirst(0);
}

// Each division drops its remainder: a page 1000 high gives 22, then 44, then 14. Heights below 90
// give 0, which the callers take as no room for notes.
int OoExportablePrint::NoteLineHeight(int pageHeight) { return std::max(0, pageHeight / 45 * 2 / 3); }

// The 3 lines taken off are the ones PrintNotesPage uses above the first note line, one before the
// title and two from the title on. At a height of 1000, 71 - 3 leaves 68 lines of 14, which end at
// 994.
int OoExportablePrint::NoteLinesPerPage(int pageHeight) {
  const int height = NoteLineHeight(pageHeight);
  return height > 0 ? std::max(1, pageHeight / height - 3) : 0;
}

bool OoExportablePrint::HasSelection() { return m_table && m_table->HasRange(); }

OoPrintSelection* OoExportablePrint::GetSelection() {
  // Read from the table at each call, so a changed range is picked up; the pointer returned leads
  // to a member that the next call overwrites.
  if (m_table) selectionRect.cells = m_table->GetClampedRange();
  return &selectionRect;
}

void OoExportablePrint::SetSelectionOnly(int on) { selectionOnly = on != 0 ? 1 : 0; }

bool OoExportablePrint::HasCommentsColumn() {
  // The table is used without a check here, so the caller tests it first, as BuildPageTexts does.
  const OoRect shown = m_layout.GetFullyVisibleCells();
  int first = shown.left;
  int end = shown.right;
  if (selectionOnly) {
    const OoRect& selection = GetSelection()->cells;
    first = std::max(first, selection.left);
    end = std::min(end, selection.right);
  }
  for (int column = first; column < end; ++column) {
    OoStringArray lines;
    m_table->GetColumnHeader(column, lines);
    if (lines.size() >= 2 && lines[1] == kCommentsHeading) return true;
  }
  return false;
}

std::vector<OoStringArray> OoExportablePrint::BuildPageTexts(OoDC& dc, const OoRect& rect) {
  std::vector<OoStringArray> notes;
  const int lineHeight = NoteLineHeight(rect.Height());
  if (!m_table || lineHeight <= 0 || !HasCommentsColumn()) return notes;
  const OoStringArray texts = m_table->GetRowNotes();
  int first = 0;
  int end = static_cast<int>(texts.size());
  if (selectionOnly) {
    const OoRect& selection = GetSelection()->cells;
    first = std::max(first, selection.top);
    end = std::min(end, selection.bottom);
  }
  if (first >= end) return notes;
  // Measured in the font the notes are printed in.
  dc.SetFont(OoFontSpec("Arial", lineHeight, false));
  // The width of the row headings stays free on both sides, the same margins that PrintNotesPage
  // clips to.
  NoteWrapper wrapper(dc, rect.Width() - 2 * m_rowHeaderWidth);
  for (int row = first; row < end; ++row) {
    const std::string& text = texts[static_cast<std::size_t>(row)];
    // Rows without a note are dropped, so NotePart::note is an index into this result and not a
    // table row.
    if (!text.empty()) notes.push_back(wrapper.Wrap(text));
  }
  return notes;
}

void OoExportablePrint::Paginate(OoDC& dc, const OoRect& rect) {
  pageTexts = BuildPageTexts(dc, rect);
  m_notesPages.clear();
  extraPageCount = 0;
  std::int64_t lines = 0;
  for (const OoStringArray& note : pageTexts) lines += static_cast<std::int64_t>(note.size());
  const int lineHeight = NoteLineHeight(rect.Height());
  // The sum and the product are formed in 64 bits and capped, as lines times height could pass the
  // range of int. A height of 0 makes PrintNotesPage return at once.
  userInts[0] = static_cast<int>(std::min<std::int64_t>(lines, INT_MAX));
  userInts[1] = static_cast<int>(std::min<std::int64_t>(lines * lineHeight, INT_MAX));
  if (lines == 0 || lineHeight <= 0) return;
  m_notesPages = PlaceNotes(pageTexts, NoteLinesPerPage(rect.Height()));
  extraPageCount = static_cast<int>(m_notesPages.size());
}

void OoExportablePrint::PrintPage(OoDC& dc, int page, const OoRect& rect, bool preview) {
  if (page <= pageCount) {
    OoGridPrintout::PrintPage(dc, page, rect, preview);
    return;
  }
  // With 3 grid pages, page 4 is notes page 1. The base class does not see these pages, so the
  // title is drawn here.
  PrintNotesPage(dc, page - pageCount, rect);
  DrawTitle(dc, rect);
}

void OoExportablePrint::PrintNotesPage(OoDC& dc, int notesPage, const OoRect& rect) {
  if (GetNotesHeight() <= 0 || notesPage < 1 || notesPage > static_cast<int>(m_notesPages.size())) return;
  const int lineHeight = NoteLineHeight(rect.Height());
  if (lineHeight <= 0 || rect.Height() < 4 * lineHeight) return;
  dc.SetTextAlign(kAlignLeft, kAlignTop);
  dc.SetFont(OoFontSpec("Arial", lineHeight, false));
  DCImp& imp = dc.BackEnd();
  imp.SetTextColor(StandardColor(1));
  const int left = rect.left + m_rowHeaderWidth;
  // A word wider than a line is cut at the right margin.
  OoDeviceContext* device = imp.GetHandle();
  // Saved before the clip is narrowed and restored after the last line, since the clip would
  // otherwise also cut the title that PrintPage draws next.
  if (device != nullptr) device->Save();
  imp.IntersectClipRect(OoRect{left, rect.top, rect.right - m_rowHeaderWidth, rect.bottom});
  int top = rect.top + lineHeight;
  const std::string title =
      m_notesPages.size() == 1 ? std::string("Design Notes:") : FormatString("Design Notes Page %d:", notesPage);
  dc.TextOut(title, OoPoint{left, top});
  top += 2 * lineHeight;
  for (const NotePart& part : m_notesPages[static_cast<std::size_t>(notesPage - 1)]) {
    const OoStringArray& lines = pageTexts[static_cast<std::size_t>(part.note)];
    for (int line = part.firstLine; line < part.firstLine + part.lineCount; ++line) {
      dc.TextOut(lines[static_cast<std::size_t>(line)], OoPoint{left, top});
      top += lineHeight;
    }
  }
  if (device != nullptr) device->Restore();
}

void OoExportablePrint::PrintColumnHeadings(OoDC& dc, const OoRect& cells) {
  if (!m_table) return;
  const OoGridLayout& layout = GetPageLayout();
  const int y0 = layout.bounds.top;
  const int yb = layout.rows.spanStart;
  DCImp& imp = dc.BackEnd();
  imp.SetTextColor(UiElementColor(4));
  imp.SetPenColor(StandardColor(1));
  if (m_gridLines) dc.DrawRectOutline(OoRect{layout.bounds.left, y0, layout.columns.spanStart, yb});
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  for (int column = cells.left; column < cells.right; ++column) {
    const int x = layout.ColumnPosition(column);
    const int w = layout.ColumnWidth(column);
    OoStringArray lines;
    m_table->GetColumnHeader(column, lines);
    if (m_gridLines) {
      // Only the right and bottom edges are drawn, as the left edge is the right edge of the
      // column before: a column at 50 of width 30 gets its line at 79, and its bottom line runs
      // back to 49.
      imp.MoveTo(x + w - 1, y0);
      imp.LineTo(x + w - 1, yb - 1);
      imp.LineTo(x - 1, yb - 1);
    }
    imp.DrawText(JoinLines(lines, "\n"), OoRect{x, y0, x + w, yb}, true);
  }
}

void OoExportablePrint::PrintRowHeadings(OoDC& dc, const OoRect& cells) {
  if (!m_table) return;
  const OoGridLayout& layout = GetPageLayout();
  const int x0 = layout.bounds.left;
  const int xb = layout.columns.spanStart;
  DCImp& imp = dc.BackEnd();
  imp.SetTextColor(UiElementColor(4));
  imp.SetPenColor(StandardColor(1));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  for (int row = cells.top; row < cells.bottom; ++row) {
    const int y = layout.rows.Position(row);
    const int h = layout.rows.SizeOf(row);
    if (m_gridLines) {
      imp.MoveTo(xb - 1, y);
      imp.LineTo(xb - 1, y + h - 1);
      imp.LineTo(x0 - 1, y + h - 1);
    }
    OoStringArray lines;
    m_table->GetRowHeader(row, lines);
    if (!lines.empty()) imp.DrawText(lines[0], OoRect{x0, y, xb, y + h}, true);
  }
}

void OoExportablePrint::PrintCells(OoDC& dc, const OoRect& cells) {
  if (!m_table || IsEmpty(cells)) return;
  // No selection shading on paper.
  OoGraphicStream stream(dc, GetPageLayout(), cells, OoRect{}, m_font);
  stream.SetGridLines(m_gridLines);
  m_table->Write(stream, cells);
}

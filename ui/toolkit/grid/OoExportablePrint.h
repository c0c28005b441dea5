#pragma once
// OoExportablePrint: the printout of an exportable grid. The grid pages come
// from OoGridPrintout, their cells drawn by the table through a graphic
// stream and their headings from the table's heading lines. When a column
// of the printed range is headed "Comments" (second heading line), the
// table's row notes follow on pages of their own under "Design Notes:" (or
// "Design Notes Page n:" when there are several), each note word-wrapped to
// the page width with its continuation lines under the text after its label
// ("Run n:"), and kept whole on one page. A word wider than a line stands
// alone on its line (clipped when drawn); a note longer than a page goes on
// over the following pages.
#include "foundation/values/OoFontSpec.h"
#include "foundation/tables/OoTable.h"
#include "ui/toolkit/grid/OoGridPrintout.h"

#include <memory>
#include <string>
#include <vector>

class OoGridView;

class OoExportablePrint : public OoGridPrintout {
 public:
  // A run of lines of one note on a notes page.
  struct NotePart {
    int note = 0;
    int firstLine = 0;
    int lineCount = 0;
    bool operator==(const NotePart&) const = default;
  };
  using NotesPage = std::vector<NotePart>;

  // Over a grid window: its layout from the first column and row, its header
  // sizes; the table and cell font of the grid and its print option as the
  // grid-lines flag.
  OoExportablePrint(OoGridView* grid, std::shared_ptr<OoTable> table, const OoFontSpec& font, bool gridLines);
  // Over a layout and header sizes given directly.
  OoExportablePrint(OoPrintableWindow* window, const OoGridLayout& layout, int rowHeaderWidth, int columnHeaderHeight,
                    std::shared_ptr<OoTable> table, const OoFontSpec& font, bool gridLines);

  // The notes, one array of wrapped lines per note; none without a comments
  // column or without note texts.
  std::vector<OoStringArray> BuildPageTexts(OoDC& dc, const OoRect& rect) override;
  // Builds the notes into pageTexts and places them on notes pages, whose
  // count becomes extraPageCount.
  void Paginate(OoDC& dc, const OoRect& rect) override;
  // Pages up to pageCount are grid pages, the ones after them notes pages.
  void PrintPage(OoDC& dc, int page, const OoRect& rect, bool preview) override;
  bool HasSelection() override;
  // The table's selection, clamped to its extent.
  OoPrintSelection* GetSelection() override;
  void SetSelectionOnly(int on) override;

  void PrintColumnHeadings(OoDC& dc, const OoRect& cells) override;
  void PrintRowHeadings(OoDC& dc, const OoRect& cells) override;
  void PrintCells(OoDC& dc, const OoRect& cells) override;

  // The notes' line height on a page of that height; 0 on a page too low.
  static int NoteLineHeight(int pageHeight);
  // The note lines a notes page holds below its title.
  static int NoteLinesPerPage(int pageHeight);
  const std::vector<NotesPage>& GetNotesPages() const { return m_notesPages; }
  int GetNoteLineCount() const { return userInts[0]; }
  int GetNotesHeight() const { return userInts[1]; }

 private:
  bool HasCommentsColumn();
  void PrintNotesPage(OoDC& dc, int notesPage, const OoRect& rect);

  std::shared_ptr<OoTable> m_table;
  OoFontSpec m_font;
  std::vector<NotesPage> m_notesPages;
};

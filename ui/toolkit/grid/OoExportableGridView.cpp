/*
 * Shows an OoTable in a grid window and draws, measures, prints and copies it. Most of this runs
 * through one call, the table's Write, which sends a range of cells to a stream: a graphic stream
 * for the screen, collecting streams for the column widths, and SYLK, rich-text, HTML and
 * tab-separated streams for the clipboard. The table holds the extent, the headings, the selection
 * and the scroll anchor, while the controller holds the layout and the cursor, so SyncToTable has
 * to run after the table's size changes. Temporary table states, such as the export mode, are put
 * back by scope objects. Without a table the drawing falls back to OoGridView.
 */
#include "ui/toolkit/grid/OoExportableGridView.h"

#include "document/binary/MemoryIO.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/store/OoTestPrefs.h"
#include "reports/streams/OoDelimitedStream.h"
#include "foundation/export/OoHTMLStream.h"
#include "foundation/export/OoRichTextStream.h"
#include "foundation/export/OoStringExportStream.h"
#include "foundation/export/OoSylkStream.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/grid/OoExportablePrint.h"
#include "ui/toolkit/grid/OoGraphicStream.h"
#include "ui/toolkit/grid/OoGridPrintout.h"
#include "ui/toolkit/grid/OoTableController.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlNames.h"

#include <wx/event.h>
#include <wx/window.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

namespace {

// The least width of the row-heading column when it is fitted.
constexpr int kLeastHeadingWidth = 20;
// The margin a fitted width adds to the widest text.
constexpr int kFitMargin = 4;
// Every column of the rich-text copy is equally wide.
constexpr std::int16_t kRichTextColumnWidth = 100;
// Counted in UTF-8 characters, not bytes; DrawColumnHeader cuts upright headings to this length.
constexpr std::size_t kVerticalHeadingCharacters = 14;
// The font size for a corner text that does not fit its rectangle.
constexpr int kCornerFallbackHeight = 11;

// A rectangle turned inside out counts as empty too.
bool IsEmpty(const OoRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; }

// The right and bottom edges are exclusive: the block (1, 2, 3, 5) holds columns 1 and 2 and rows
// 2 to 4.
bool Contains(const OoRect& block, const OoGridCell& cell) {
  return cell.column >= block.left && cell.column < block.right && cell.row >= block.top && cell.row < block.bottom;
}

// The separator stands between lines only, so one line comes back unchanged and an empty array
// gives an empty text.
std::string Join(const OoStringArray& lines, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += separator;
    text += lines[i];
  }
  return text;
}

// The length of the UTF-8 sequence that starts with the byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A byte that starts no sequence counts as one character, so the loops that step by this length
  // always advance.
  return 1;
}

std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  // A sequence cut off at the end carries the position past the size, which ends the loop and
  // still counts as one character.
  for (std::size_t at = 0; at < text.size(); at += SequenceLength(static_cast<unsigned char>(text[at]))) ++count;
  return count;
}

// The text without its last character.
void DropLastCharacter(std::string& text) {
  if (text.empty()) return;
  // Steps back over continuation bytes, which have the form 10xxxxxx, to the byte that starts the
  // character. For the bytes 61 C3 A9 it goes from A9 to C3, and the erase leaves 61.
  std::size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  text.erase(at);
}

// What a writer put into a clipboard memory stream, up to the zero bytes
// that follow the data.
std::string BlockText(OoMemoryStream& memory) {
  // Takes the block out of the stream, so this works once per stream; if there is no block the
  // text is empty.
  const std::optional<std::vector<unsigned char>> block = memory.Detach();
  std::string text;
  if (!block) return text;
  const auto end = std::find(block->begin(), block->end(), 0);
  text.assign(block->begin(), end);
  return text;
}

// A memory stream opened for text writing as the clipboard copies use it.
struct ClipboardBlock {
  ClipboardBlock() { memory.Open(kStreamWrite, 1024); }
  OoMemoryStream memory;
};

// The four formats of a copy, in the order they go to the clipboard.
struct CopyFormats {
  std::string text;
  std::string sylk;
  std::string richText;
  std::string html;
};

std::string WriteSylk(OoTable& table, const OoRect& range) {
  ClipboardBlock block;
  {
    // Lives in a block of its own, so that it is destroyed before BlockText takes the memory and
    // whatever it writes on closing is included. The other writers do the same.
    OoSylkStream stream(&block.memory);
    table.Write(stream, range);
  }
  return BlockText(block.memory);
}

std::string WriteRichText(OoTable& table, const OoRect& range, bool withHeadings) {
  // A row heading takes a column of its own in the copy: a range 3 columns wide with headings on
  // gets 4 widths.
  const int columns = range.Width() + (withHeadings && table.HasRowHeaderColumn() ? 1 : 0);
  const std::vector<std::int16_t> widths(static_cast<std::size_t>(std::max(columns, 0)), kRichTextColumnWidth);
  ClipboardBlock block;
  {
    OoRichTextStream stream(&block.memory, widths);
    table.Write(stream, range);
  }
  return BlockText(block.memory);
}

// Two passes: the first learns the length that the clipboard description
// of the second states; both write the same number of bytes.
std::string WriteHtml(OoTable& table, const OoRect& range, bool forOffice) {
  std::int64_t total = 0;
  {
    ClipboardBlock scratch;
    OoHTMLStream stream(&scratch.memory, forOffice, false);
    table.Write(stream, range);
    // Read while the stream is still open, since the count belongs to it.
    total = stream.GetBytesWritten();
  }
  ClipboardBlock block;
  {
    OoHTMLStream stream(&block.memory, forOffice, false);
    // Has to be set before the write, because in the clipboard's HTML format the description with
    // the offsets stands ahead of the markup.
    stream.SetEndHtml(total);
    table.Write(stream, range);
  }
  return BlockText(block.memory);
}

std::string WriteTabText(OoTable& table, const OoRect& range) {
  ClipboardBlock block;
  // The tab is set on the memory stream before the delimited stream starts to write into it.
  block.memory.SetSeparator(OoStream::kSeparatorTab);
  {
    OoDelimitedStream stream(&block.memory);
    table.Write(stream, range);
  }
  return BlockText(block.memory);
}

// A text through a clipboard memory stream: line feeds become CR LF.
std::string ClipboardText(const std::string& text) {
  ClipboardBlock block;
  block.memory.WriteString(text);
  return BlockText(block.memory);
}

// Puts the export mode back however the writing ends.
class ExportModeScope {
 public:
  // SetExportMode answers with the mode in force before, which the destructor sets again, also
  // when a writer throws.
  ExportModeScope(OoTable& table, bool on) : m_table(table), m_previous(table.SetExportMode(on)) {}
  ~ExportModeScope() { m_table.SetExportMode(m_previous); }
  ExportModeScope(const ExportModeScope&) = delete;
  ExportModeScope& operator=(const ExportModeScope&) = delete;

 private:
  OoTable& m_table;
  bool m_previous;
};

// The section [start, end) of the report rows that holds the row.
OoRect SectionHolding(const std::vector<int>& starts, int row, const OoTableExtent& extent) {
  // The starts have to ascend, since the loop stops at the first one beyond the row. With starts
  // 0, 10 and 25 in 40 rows, row 12 gives rows 10 to 24 and row 30 gives 25 to 39. A row before
  // the first start gets the rows above it.
  int start = 0;
  int end = extent.rows;
  for (const int s : starts) {
    if (s <= row) {
      start = std::max(start, s);
    } else {
      end = std::min(end, s);
      break;
    }
  }
  return {0, start, extent.columns, end};
}

}  // namespace

// ---------------------------------------------------------------- helpers

std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n)
    at += SequenceLength(static_cast<unsigned char>(text[at]));
  // A sequence cut off at the end can take the position past the size, hence the min.
  return text.substr(0, std::min(at, text.size()));
}

// Drops characters from the end until the text with its ellipsis fits the width less 4 pixels. One
// character stays even if that is still too wide.
std::string FitRowHeading(const std::string& text, int width, const std::function<int(const std::string&)>& measure) {
  const int limit = width - 4;
  if (measure(text) <= limit) return text;
  // Texts of up to three characters are cut without an ellipsis, which would take more room than
  // what it stands for.
  const std::string ellipsis = CharacterCount(text) > 3 ? "..." : "";
  std::string head = text;
  while (CharacterCount(head) > 1 && measure(head + ellipsis) > limit) DropLastCharacter(head);
  return head + ellipsis;
}

// The tab between label and value is replaced with spaces by BuildContextMenu before the lines go
// into the menu.
std::vector<std::pair<int, std::string>> MissingHelpIdLines(int item) {
  const OoXmlVocabulary& vocabulary = GetXmlVocabulary();
  return {
      {kCommandHelpItemName, "Name:\t" + vocabulary.GetDataItemKey(item)},
      {kCommandHelpItemId, FormatString("ID:\t0x%x (%d)", static_cast<unsigned>(item), item)},
      {kCommandHelpItemDescription, "Description:\t" + vocabulary.GetDataItemDescription(item)},
      {kCommandHelpItemTag, "Tag:\t" + GetXmlItemName(item)},
  };
}

OoExportableGridView* CreateExportableGridView(wxWindow* parent, int controlId, std::shared_ptr<OoTable> table,
                                               const std::string& name, int helpId) {
  // The sheet font is passed by reference and the view keeps its address, so it has to outlive the
  // view.
  auto* grid = new OoExportableGridView(parent, controlId, std::move(table), name, GetSheetFont());
  grid->CreateWnd(nullptr);
  grid->SetHelpId(helpId);
  return grid;
}

// ---------------------------------------------------------------- construction

OoExportableGridView::OoExportableGridView(wxWindow* parent, int controlId, std::shared_ptr<OoTable> table,
                                           const std::string& name, const OoFontSpec& font)
    : OoGridView(parent, controlId, table ? table->GetExtent().columns : 1, table ? table->GetExtent().rows : 1, name),
      m_table(std::move(table)),
      m_font(&font) {
  // Without a table the base class has been built with one column and one row, and no table
  // controller is made.
  if (!m_table) return;
  m_tableController = new OoTableController(this, m_table, true, 0, 0, false);
  SetController(m_tableController, true);
}

OoExportableGridView::~OoExportableGridView() = default;

void OoExportableGridView::ReplaceTableController(OoTableController* controller) {
  // A null controller is ignored, so that a controller already set stays in use.
  if (controller == nullptr) return;
  m_tableController = controller;
  SetController(controller, true);
}

// Hands back the option in force before, so that a caller can restore it. Any value but 0 draws
// grid lines, on the screen and in print.
std::uint8_t OoExportableGridView::SetPrintOption(std::uint8_t option) { return std::exchange(m_printOption, option); }

// The rows have to ascend, because SectionHolding stops at the first start beyond the row it looks
// for. Printouts and Office copies use them.
void OoExportableGridView::SetSectionStarts(std::vector<int> rows) { m_sectionStarts = std::move(rows); }

// ---------------------------------------------------------------- synchronising

void OoExportableGridView::SyncToTable(bool showScrollBars, bool notifyParent) {
  if (!m_table) return;
  OoController& controller = Controller();
  // The frame comes down before the counts change. The inserts and deletes below then find it
  // hidden and do not draw it halfway through; it returns in the last step.
  const bool cursorShown = controller.IsCursorShown();
  if (cursorShown) controller.HideCursor();
  const OoTableExtent extent = m_table->GetExtent();
  // The table's extent less the layout's, so negative means that the layout has too many. Going
  // from 10 rows to 7 gives dr = -3 and DeleteRows(6, 3); going from 7 to 10 gives InsertRows(6,
  // 3).
  const int dc = extent.columns - layout->columns.count;
  const int dr = extent.rows - layout->rows.count;
  if (showScrollBars || dc != 0) {
    // A table left without columns or rows deletes from the first.
    if (dc < 0) controller.DeleteColumns(std::max(extent.columns - 1, 0), -dc);
    if (dc > 0) controller.InsertColumns(std::max(layout->columns.count - 1, 0), dc);
  }
  if (showScrollBars || dc != 0 || dr != 0) {
    if (dr < 0) controller.DeleteRows(std::max(extent.rows - 1, 0), -dr);
    if (dr > 0) controller.InsertRows(std::max(layout->rows.count - 1, 0), dr);
  }
  const OoGridCell current = controller.GetCurrentCell();
  // The inserts and deletes leave the current cell alone, so a cell that no longer exists is
  // replaced here with the first one, while the frame is down.
  if (current.column < 0 || current.column >= layout->columns.count || current.row < 0 ||
      current.row >= layout->rows.count)
    controller.SetCurrentCell({0, 0});
  ShowScrollBars(false);
  if (wxWindow* peer = GetPeer()) {
    peer->Refresh(true);
    // Paints at once instead of waiting for the next paint event.
    peer->Update();
  }
  if (!IsEmpty(GetRequestedBounds())) SetBounds(GetRequestedBounds(), true);
  if (showScrollBars) ShowScrollBars(true);
  controller.UpdateScrollBars();
  if (showScrollBars) {
    // Measured after the scroll bars are back, so that the cells are laid out in the room the bars
    // leave. This OnSize also hands header values set since the last one to the layout.
    const OoSize size = AdjustSize(GetClientSize());
    controller.OnSize(OoRect{0, 0, size.width, size.height});
    if (notifyParent && GetPeer() != nullptr && GetPeer()->GetParent() != nullptr) {
      wxWindow* parentPeer = GetPeer()->GetParent();
      // The parent gets its own client area as if it had been resized, so that it can arrange its
      // children around the grid. A parent that is no OoWindow is passed over.
      if (auto* parent = dynamic_cast<OoWindow*>(OoWnd::FromPeer(parentPeer))) {
        const wxSize client = parentPeer->GetClientSize();
        parent->OnSize(OoRect{0, 0, client.x, client.y});
      }
    }
  }
  if (cursorShown) controller.ShowCursor();
}

// ---------------------------------------------------------------- column widths

std::vector<int> OoExportableGridView::ColumnsFor(int column) const {
  std::int32_t first = -1;
  std::int32_t count = -1;
  // A column inside a selection of whole columns stands for the whole span: with columns 2 to 4
  // selected, column 3 gives 2, 3 and 4, while column 7 gives just itself. The row-heading column,
  // -1, also comes back alone.
  if (column >= 0 && m_table && m_table->GetWholeColumns(first, count) && column >= first && column < first + count) {
    std::vector<int> columns;
    for (int c = first; c < first + count; ++c) columns.push_back(c);
    return columns;
  }
  return {column};
}

namespace {

// The text of one cell with the style bits it is drawn in (those in force
// when its first text came).
class StyledCellText : public OoStringExportStream {
 public:
  void WriteText(const std::string& text, int id, int index) override {
    if (!m_styled && !text.empty()) {
      m_style = GetFormat().GetStyle();
      m_styled = true;
    }
    OoStringExportStream::WriteText(text, id, index);
  }
  std::uint8_t Style() const { return m_style; }

 private:
  std::uint8_t m_style = 0;
  bool m_styled = false;
};

}  // namespace

// Column -1 stands for the row headings with the corner text. The result has no margin, and 0
// means that there was nothing to measure.
int OoExportableGridView::MeasureColumn(int column) {
  if (!m_table) return 0;
  const bool vertical = column >= 0 && HasVerticalHeadings();
  const OoFontSpec font = *m_font;
  std::vector<std::string> texts;
  int cellWidth = 0;
  const OoTableExtent extent = m_table->GetExtent();
  for (int row = 0; row < extent.rows; ++row) {
    std::string text;
    if (column >= 0) {
      StyledCellText stream;
      // One cell per write, so that the text and its style belong to this cell alone.
      m_table->Write(stream, OoRect{column, row, column + 1, row + 1});
      text = stream.GetText();
      if (!text.empty()) {
        OoFontSpec drawn = font;
        // Measured in the style it is drawn in, since bold text, for one, is wider than plain.
        drawn.SetStyleBits(stream.Style());
        cellWidth = std::max(cellWidth, MeasureTextLines(drawn, {text}).width);
      }
    } else {
      OoStringArray lines;
      m_table->GetRowHeader(row, lines);
      text = Join(lines, "\n");
    }
    if (!text.empty()) texts.push_back(text);
  }
  OoStringArray headings;
  if (column < 0)
    m_table->GetCornerHeader(headings);
  else
    m_table->GetColumnHeader(column, headings);
  if (!vertical) {
    // The cell texts were measured above with their styles, so just the headings are left to
    // measure in the plain font. For the row-heading column the texts stay and are measured
    // together with the corner's lines.
    if (column >= 0) texts.clear();
    texts.insert(texts.end(), headings.begin(), headings.end());
    return std::max(cellWidth, texts.empty() ? 0 : MeasureTextLines(font, texts).width);
  }
  // Vertical headings stand on end: a column of cell texts is as wide as
  // its widest text, one without as high as its heading lines.
  if (!texts.empty()) return cellWidth;
  // Neither cell texts nor headings: 0 tells AutoFitColumn to leave the column as it is.
  if (headings.empty()) return 0;
  return MeasureTextLines(font, std::vector<std::string>(headings.begin(), headings.end())).height;
}

namespace {

// One text a table wrote into a cell of its own: where, how it is drawn.
struct TableCellText {
  int column = 0;
  int row = 0;
  std::string text;
  std::uint16_t style = 0;
  int alignment = OoCellFormat::kAlignLeft;
  bool rich = false;
  // The comparison sign a constraint's limit or total is drawn with.
  const char* sign = nullptr;
};

// Collects the texts of a table's cells from a write of the whole table,
// leaving out what is drawn across a row: line texts (titles and notes),
// spanning texts and a cell written over several columns. Icons are drawn
// in place of their texts and count for nothing.
class TableCellCollector : public OoExportStream {
 public:
  // Marked-up texts then arrive through WriteMarkupText and are kept apart, to be measured as rich
  // text and not as plain characters.
  bool SupportsRichText() const override { return true; }
  void WriteSpanText(const std::string&, int, int) override {}
  void WriteSpannedCell(const std::string& text, int span, int id, int index) override {
    // A cell written over a single column is an ordinary one and counts; a wider one says nothing
    // about the width of its first column.
    if (span <= 1) WriteText(text, id, index);
  }
  void WriteIcon(int, const std::string&, int, int) override {}
  void WriteMarkupText(const std::string& text, int id, int) override { Add(text, id, true); }
  void WriteText(const std::string& text, int id, int) override { Add(text, id, false); }

  std::vector<TableCellText>& Cells() { return m_cells; }

 private:
  void Add(const std::string& text, int id, bool rich) {
    // A text written while a line text is shown replaces the line.
    if (IsLineTextShown() || text.empty()) return;
    const char* sign = nullptr;
    if (id == 1088 || id == 1090) sign = "<";
    if (id == 1091 || id == 1092) sign = "=";
    // The stream's position and format are copied now, because they change with the next cell.
    m_cells.push_back({GetColumn(), GetRow(), text, m_format.GetStyle(), m_format.GetAlignment(), rich, sign});
  }

  std::vector<TableCellText> m_cells;
};

}  // namespace

// Gives one width per column without a margin, 0 where nothing counted. In contrast to
// MeasureColumn the table is written once as a whole, which shows what lies across a row and which
// text is the last in it.
std::vector<int> OoExportableGridView::MeasureTableCells() {
  std::vector<int> widths;
  if (!m_table) return widths;
  const OoTableExtent extent = m_table->GetExtent();
  if (extent.columns <= 0) return widths;
  widths.assign(static_cast<std::size_t>(extent.columns), 0);
  TableCellCollector collector;
  m_table->Write(collector, OoRect{0, 0, extent.columns, extent.rows});
  std::vector<TableCellText>& cells = collector.Cells();
  // The last column of each row that holds a text.
  std::vector<int> lastText(static_cast<std::size_t>(std::max(extent.rows, 0)), -1);
  for (const TableCellText& cell : cells)
    if (cell.row >= 0 && cell.row < extent.rows)
      lastText[static_cast<std::size_t>(cell.row)] =
          std::max(lastText[static_cast<std::size_t>(cell.row)], cell.column);
  // Measured as the cells are drawn: the cell font with the cell's styles.
  OoClientDC desktop(OoSize{1, 1});
  // Set once for the whole pass; the loop changes just the style bits on top of it.
  desktop.SetFont(*m_font);
  DCImp& imp = desktop.BackEnd();
  for (const TableCellText& cell : cells) {
    // Texts placed outside the extent are left out, which also keeps the indexes into both vectors
    // in range.
    if (cell.column < 0 || cell.column >= extent.columns || cell.row < 0 || cell.row >= extent.rows) continue;
    // A left-aligned text with only empty cells after it in its row reads
    // on into them, as a note does; the last column has none to read into.
    const bool readsOn = cell.alignment == OoCellFormat::kAlignLeft &&
                         cell.column == lastText[static_cast<std::size_t>(cell.row)] &&
                         cell.column < extent.columns - 1;
    // In a row of 5 columns with texts in columns 0 and 2, a left-aligned text in column 2 is
    // skipped and the one in column 0 is measured. In column 4 it would count.
    if (readsOn) continue;
    // Drawing selects the font with its styles first; so does the measure.
    desktop.SetFontStyleBits(cell.style);
    imp.SelectFont(true);
    int width = cell.rich ? imp.GetRichTextExtent(cell.text).width : imp.GetTextExtent(cell.text).width;
    if (cell.sign != nullptr) {
      desktop.SetFontStyleBits(cell.style | (cell.sign[0] == '<' ? OoCellFormat::kStyleUnderline : 0));
      imp.SelectFont(true);
      // Room for two signs and 3 pixels: a text 40 wide with a sign 6 wide needs 40 + 12 + 3 = 55.
      // The sign is measured with its own style, underlined for "<".
      width += 2 * imp.GetTextExtent(cell.sign).width + 3;
    }
    int& widest = widths[static_cast<std::size_t>(cell.column)];
    widest = std::max(widest, width);
  }
  // Column headings are drawn in the cell font.
  if (!HasVerticalHeadings())
    for (int column = 0; column < extent.columns; ++column) {
      OoStringArray headings;
      m_table->GetColumnHeader(column, headings);
      // A column without heading lines keeps the width its cells gave it.
      if (headings.empty()) continue;
      int& widest = widths[static_cast<std::size_t>(column)];
      widest =
          std::max(widest, MeasureTextLines(*m_font, std::vector<std::string>(headings.begin(), headings.end())).width);
    }
  return widths;
}

void OoExportableGridView::FitColumnsToTableCells() {
  if (!m_table) return;
  std::vector<int> stored;
  // Stored widths win over fitted ones, so with an entry in the preferences nothing is measured.
  if (LoadColumnWidths(stored)) return;
  const std::vector<int> widths = MeasureTableCells();
  for (std::size_t column = 0; column < widths.size(); ++column) {
    // Nothing was measured in this column, so its width stays as it is.
    if (widths[column] <= 0) continue;
    const int c = static_cast<int>(column);
    const int fitted = std::min(layout->columns.maxSize, widths[column] + kFitMargin);
    // Columns are widened but not narrowed. The call goes to the controller and not to this
    // class's SetColumnWidth, so fitted widths are not stored in the preferences.
    if (fitted > layout->ColumnWidth(c)) Controller().SetColumnWidth(c, fitted, false);
  }
  // One refresh for all columns, since the widths were set without redrawing.
  if (wxWindow* peer = GetPeer()) peer->Refresh();
}

// Fits one column to its widest text, or the row-heading column when the number is negative. With
// growOnly a column that is already wider keeps its width: a measure of 50 becomes 54 and leaves a
// column of 60 alone.
void OoExportableGridView::AutoFitColumn(int column, bool growOnly, bool redraw) {
  if (!m_table) return;
  int width = MeasureColumn(column);
  if (width <= 0) return;
  OoController& controller = Controller();
  const int current = column < 0 ? controller.GetRowHeaderWidth() : layout->ColumnWidth(column);
  width += kFitMargin;
  if (growOnly && width < current) return;
  const int lower = column < 0 ? kLeastHeadingWidth : layout->columns.minSize;
  // The upper limit is applied last, so it holds even where the lower one is greater.
  width = std::min(layout->columns.maxSize, std::max(lower, width));
  if (column < 0) {
    // The heading width is just stored by the controller and shows after the next OnSize, which
    // SyncToTable(true, ...) runs.
    controller.SetHeaderValues(width, controller.GetColumnHeaderHeight(), controller.IsHeaderOnTop(),
                               controller.GetTitleHeight());
    return;
  }
  SetColumnWidth(column, width, redraw);
}

// Answers false without a table and for a table that has no entry in the preferences; the list is
// empty then, whatever it held before.
bool OoExportableGridView::LoadColumnWidths(std::vector<int>& widths) {
  widths.clear();
  if (!m_table) return false;
  const int index = m_table->GetColumnWidthPrefIndex();
  if (index == OoExportable::kNoColumnWidthPref) return false;
  // The preferences read the entry in the classic locale whatever the
  // process's locale is.
  return GetGeneralPrefs().GetColumnWidths(index, widths);
}

void OoExportableGridView::SaveColumnWidths(const std::vector<int>& widths) {
  if (!m_table) return;
  const int index = m_table->GetColumnWidthPrefIndex();
  if (index == OoExportable::kNoColumnWidthPref) return;
  GetGeneralPrefs().SetColumnWidths(index, widths);
}

// A change to one column stores the widths of all columns, because the preferences keep one list
// per table.
void OoExportableGridView::SetColumnWidth(int column, int width, bool redraw) {
  Controller().SetColumnWidth(column, width, redraw);
  std::vector<int> widths;
  Controller().GetColumnWidths(widths, false);
  SaveColumnWidths(widths);
}

// ---------------------------------------------------------------- commands

bool OoExportableGridView::IsEditCommandEnabled(int commandId) {
  switch (commandId) {
    case kCommandCopyWithHeadings: {
      if (!m_table) return false;
      if (m_table->HasColumnHeaders()) return true;
      // A report: where the selection lies in one of its tables with
      // heading lines.
      const std::optional<OoRect> range = CopyRange();
      std::vector<std::int32_t> rows;
      // The rows themselves are not needed here: the question is just whether the selection has
      // heading lines, and CopyWithTableHeadings asks again.
      return range && m_table->GetTableHeadingRows(*range, rows);
    }
    case kCommandCopyFormula:
    case kCommandTablesToWord:
    case kCommandTablesToPowerPoint:
    case kEditCopy:
    case kEditSelectAll:
      return true;
    default:
      return false;
  }
}

// The selection is changed through the controller's OnRangeChanged, the same way as for a press on
// the corner.
void OoExportableGridView::SelectAll() { Controller().OnRangeChanged({OoCellRange::RangeAll, 0, 0, 1, 1}, false); }

void OoExportableGridView::OnViewCommand(int commandId) {
  switch (commandId) {
    case kEditCopy:
      CopyToClipboard(false, false);
      return;
    case kCommandCopyWithHeadings:
      // A table without column headings is a report, whose heading lines are rows of its own and
      // have to be fetched.
      if (m_table && !m_table->HasColumnHeaders()) {
        CopyWithTableHeadings();
        return;
      }
      CopyToClipboard(true, false);
      // After the copy the selection grows to the whole table; the clipboard keeps the range that
      // was selected before.
      SelectAll();
      return;
    case kEditSelectAll:
      SelectAll();
      return;
    case kCommandTablesToWord:
    case kCommandTablesToPowerPoint:
      // The clipboard is filled before the export starts, and the command number tells the export
      // which program was meant.
      CopyForOffice();
      StartOfficeExport(commandId);
      return;
    default:
      return;
  }
}

void OoExportableGridView::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  // The Edit menu's commands are enabled exactly when the grid would carry them out.
  if (IsEditCommand(update.GetId()) || update.GetId() == kCommandCopyWithHeadings) {
    update.Enable(IsEditCommandEnabled(update.GetId()));
    return;
  }
  if (update.GetId() != kCommandExportToFile) return;
  update.Enable(true);
  update.SetText("&Export Report to file...");
}

void OoExportableGridView::ExportCommand(int commandId, OoExportStream* stream) {
  if (commandId != kCommandExportToFile) return;
  // A missing stream is reported before the table is looked at, and thus even without a table.
  if (stream == nullptr) throw std::runtime_error("Invalid command.");
  if (!m_table) return;
  // Headings are written along for this one export; the scope restores the mode even if the write
  // throws.
  const ExportModeScope headings(*m_table, true);
  const OoTableExtent extent = m_table->GetExtent();
  m_table->Write(*stream, OoRect{0, 0, extent.columns, extent.rows});
}

// The view, the table and the font are handed to the printout, and the section starts as they are
// now; later changes to the starts do not reach it.
OoPrintout* OoExportableGridView::CreatePrintout(OoPrintInfo*) {
  if (!m_table) {
    auto* printout = new OoGridPrintout(this, "Table");
    printout->SetGridLines(m_printOption != 0);
    return printout;
  }
  auto* printout = new OoExportablePrint(this, m_table, *m_font, m_printOption != 0);
  printout->SetSectionStarts(m_sectionStarts);
  return printout;
}

void OoExportableGridView::Activate() {
  SetFocus();
  Controller().ShowCursor();
}

bool OoExportableGridView::CanDeactivate(bool flag) {
  // The base class is asked first, so that the frame stays up when it refuses. A grid that will
  // not erase its frame refuses as well.
  if (!OoGridView::CanDeactivate(flag)) return false;
  return Controller().HideCursor();
}

// ---------------------------------------------------------------- clipboard

std::optional<OoRect> OoExportableGridView::CopyRange() {
  OoRect range = m_table->GetClampedRange();
  // An empty selection means the current cell: (3,5) gives the range (3, 5, 4, 6). Without a valid
  // current cell, as in an empty grid, there is nothing to copy. The method needs a table, which
  // the callers check.
  if (range.right == range.left && range.bottom == range.top) {
    const OoGridCell cell = Controller().GetCurrentCell();
    if (cell.column < 0 || cell.column >= layout->columns.count || cell.row < 0 || cell.row >= layout->rows.count)
      return std::nullopt;
    range = OoRect{cell.column, cell.row, cell.column + 1, cell.row + 1};
  }
  return range;
}

void OoExportableGridView::CopyToClipboard(bool withHeadings, bool forOffice) {
  if (!m_table) return;
  const std::optional<OoRect> range = CopyRange();
  if (!range) return;
  // The formats are all written before the clipboard is opened, so it is held briefly and keeps
  // its old contents if a writer throws.
  CopyFormats formats;
  {
    // Ends before the clipboard work, so the table is back in its own mode by then. A rich-text
    // copy with headings has one column more if the table has row headings.
    const ExportModeScope headings(*m_table, withHeadings);
    formats.sylk = WriteSylk(*m_table, *range);
    formats.richText = WriteRichText(*m_table, *range, withHeadings);
    formats.html = WriteHtml(*m_table, *range, forOffice);
    formats.text = WriteTabText(*m_table, *range);
  }
  if (!OpenClipboardStore()) return;
  EmptyClipboardStore();
  // All four stand for the same range; the program that pastes picks the format it understands
  // best.
  SetClipboardText(formats.text);
  SetClipboardFormat("SYLK", formats.sylk);
  SetClipboardFormat("Rich Text Format", formats.richText);
  SetClipboardFormat("HTML Format", formats.html);
  CloseClipboardStore();
}

void OoExportableGridView::CopyWithTableHeadings() {
  const std::optional<OoRect> range = CopyRange();
  std::vector<std::int32_t> rows;
  if (!range || !m_table->GetTableHeadingRows(*range, rows)) return;
  // The heading lines go first, as if they stood over the selection.
  struct LeadingRowsScope {
    OoTable& table;
    ~LeadingRowsScope() { table.SetLeadingRows({}); }
  } scope{*m_table};
  // The scope object above clears these rows when the method ends, so that drawing and later
  // copies do not see them.
  m_table->SetLeadingRows(std::move(rows));
  // Headings are off, because the heading lines already come as the leading rows.
  CopyToClipboard(false, false);
}

void OoExportableGridView::CopyReportToClipboard(const OoGridCell& cell) {
  if (!m_table) return;
  // Two notes of one cell: the plain text and the workbook. An empty one is left out, and both are
  // fetched before the clipboard is opened.
  const std::string text = m_table->GetNote(cell.column, cell.row, 0);
  const std::string workbook = m_table->GetNote(cell.column, cell.row, 2);
  if (!OpenClipboardStore()) return;
  EmptyClipboardStore();
  if (!text.empty()) SetClipboardText(ClipboardText(text));
  if (!workbook.empty()) SetClipboardFormat("XML Spreadsheet", ClipboardText(workbook));
  CloseClipboardStore();
}

void OoExportableGridView::CopyForOffice() {
  if (!m_table) return;
  const OoRect selection = m_table->GetClampedRange();
  // Multiplied as long long: a selection of 70,000 by 70,000 cells is 4.9 billion, beyond a 32-bit
  // int. Negative sizes count as 0.
  const long long cells = static_cast<long long>(std::max(selection.Width(), 0)) * std::max(selection.Height(), 0);
  if (cells > 1) {
    CopyToClipboard(true, true);
    return;
  }
  // One cell, or none selected and the current cell taken for it.
  std::optional<OoRect> one = cells == 1 ? std::optional<OoRect>(selection) : CopyRange();
  if (!one) return;
  const OoTableExtent extent = m_table->GetExtent();
  // A single cell stands for the table around it: the whole table, or with section starts the
  // section that holds its row. CopyToClipboard reads the range from the table's selection, so
  // that is what has to be changed.
  if (m_sectionStarts.empty()) {
    // The whole table stays selected after this copy, while the branch for sections puts the old
    // selection back.
    m_table->SetRange(OoRect{0, 0, extent.columns, extent.rows});
    CopyToClipboard(true, true);
    return;
  }
  // Saved as it was set and not as clamped, so that what is restored is exactly the former
  // selection.
  const OoRect saved = m_table->GetRange();
  m_table->SetRange(SectionHolding(m_sectionStarts, one->top, extent));
  CopyToClipboard(true, true);
  m_table->SetRange(saved);
}

// ---------------------------------------------------------------- context menu

OoPopupMenu OoExportableGridView::BuildContextMenu(const OoGridCell& cell) {
  OoPopupMenu menu = OoPopupMenu::FromResourceName(m_table ? m_table->GetContextMenuName(cell.column, cell.row)
                                                           : std::string("POPUP_EDIT_MENU"));
  // Menu positions count from 1. Entries with the command 0 are passed over.
  for (int i = 1; i <= menu.GetCount(); ++i) {
    const int id = menu.GetCommandAt(i);
    if (id != 0) menu.EnableItem(id, IsEditCommandEnabled(id));
  }
  // Help gives the cell's definition, or over a cell without one (a run
  // sheet's, an information sheet's) the grid's own tip.
  const int item = m_table ? m_table->HitTest(cell.column, cell.row) : -1;
  // Comes after the loop, which enables what IsEditCommandEnabled knows and would leave Help
  // disabled.
  menu.EnableItem(kCommandHelp, true);
  if (GetTestPrefs().GetFlag(OoTestPrefs::kShowMissingHelpIDs)) {
    menu.AppendSeparator();
    for (const auto& [id, text] : MissingHelpIdLines(item)) {
      // A tab in a menu text starts the key of an accelerator here: the
      // information lines show two spaces in its place.
      std::string shown = text;
      const std::size_t tab = shown.find('\t');
      if (tab != std::string::npos) shown.replace(tab, 1, "  ");
      menu.AppendItem(id, shown);
      menu.RegisterCommand(id);
      // These lines are there to be read, not chosen.
      menu.EnableItem(id, false);
    }
  }
  return menu;
}

bool OoExportableGridView::OnContextKey(const OoGridCell& cell, bool atCell) {
  // The menu opens at the cell when no pointer position is at hand. Positions in the layout count
  // from the window's client area, so its origin on the screen is added.
  if (atCell && GetPeer() != nullptr) {
    const wxPoint origin = GetPeer()->ClientToScreen(wxPoint(0, 0));
    SetContextMenuPoint(
        OoPoint{origin.x + layout->columns.PositionOf(cell.column), origin.y + layout->rows.PositionOf(cell.row)});
  }
  OoPopupMenu menu = BuildContextMenu(cell);
  const int choice = menu.Track(ContextMenuPoint(), GetPeer());
  // Nothing was chosen; the request still counts as handled.
  if (choice == 0) return true;
  if (choice == kCommandCopyFormula) {
    CopyReportToClipboard(cell);
  } else if (choice == kCommandHelp) {
    const int item = m_table ? m_table->HitTest(cell.column, cell.row) : -1;
    // -1 means that the cell has no topic, and the topic of the window takes its place.
    ShowPopupHelp(item != -1 ? item : GetWindowPopupTopic(GetHelpId()));
  } else {
    OnViewCommand(choice);
  }
  return true;
}

// ---------------------------------------------------------------- mouse

void OoExportableGridView::InvalidateResizeLine() {
  if (!m_resizeLineX) return;
  // The strip is 3 pixels wide, for a line at 100 from 99 up to but not including 102, so that the
  // line is covered with a pixel on both sides.
  InvalidateRect(OoRect{*m_resizeLineX - 1, 0, *m_resizeLineX + 2, layout->GetCellAreaRect().bottom});
}

void OoExportableGridView::StartResize(const OoPoint& point) {
  m_resizing = true;
  // The point of the press is kept, because EndResize finds the column by it and not by the point
  // of release.
  m_resizePress = point;
  m_resizeLineX = point.x;
  InvalidateResizeLine();
  if (wxWindow* peer = GetPeer()) peer->Update();
}

void OoExportableGridView::MoveResizeLine(const OoPoint& point) {
  // Called on both sides of the change: first to wipe the line where it was, then to draw it where
  // it is.
  InvalidateResizeLine();
  m_resizeLineX = point.x;
  InvalidateResizeLine();
  if (wxWindow* peer = GetPeer()) peer->Update();
}

void OoExportableGridView::EndResize(const OoPoint& point) {
  // Has to come before the reset, since without a position there is no strip to repaint.
  InvalidateResizeLine();
  m_resizeLineX.reset();
  m_resizing = false;
  // The widths have not changed during the drag, so the point of the press still hits the same
  // divider.
  const OoCellRange hit = layout->HitTest(m_resizePress, !Controller().IsPlainCorner());
  const int column = hit.column;
  const int start = column < 0 ? layout->bounds.left : layout->ColumnPosition(column);
  // The new width reaches from the column's left edge to the pointer, within the limits: a start
  // at 120 and a release at 200 give 80. A pointer left of the start gives the least width.
  const int width = std::min(layout->columns.maxSize, std::max(layout->columns.minSize, point.x - start));
  if (column < 0) {
    OoController& controller = Controller();
    controller.SetHeaderValues(width, controller.GetColumnHeaderHeight(), controller.IsHeaderOnTop(),
                               controller.GetTitleHeight());
  } else {
    // Dragging one divider of a selection of whole columns gives them all this width, and each
    // call stores the widths.
    for (const int c : ColumnsFor(column)) SetColumnWidth(c, width, true);
  }
  // Lays everything out anew, which a changed row-heading width needs to take effect.
  SyncToTable(true, true);
}

bool OoExportableGridView::OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) {
  if (!m_table) return OoGridView::OnOtherMouse(event, hit, extra);
  if (event.kind == kMouseLeftPress && hit.kind == OoCellRange::RangeCell) {
    // Just the help topic is noted; the press itself is answered as not handled here.
    SetPendingHelpTopic(m_table->HitTest(hit.column, hit.row));
    return false;
  }
  if (event.kind == kMouseLeftDoubleClick && hit.kind == OoCellRange::RangeColumnDivider) {
    for (const int column : ColumnsFor(hit.column)) AutoFitColumn(column, false, true);
    SyncToTable(true, true);
    return true;
  }
  if (event.kind == kMouseRightPress && hit.kind == OoCellRange::RangeCell) {
    const OoGridCell cell = hit.Cell();
    // A right press inside the selection keeps it, so that the menu acts on all of it; outside,
    // the pressed cell becomes the selection first.
    if (!(m_table->HasRange() && Contains(m_table->GetClampedRange(), cell)))
      Controller().OnRangeChanged({OoCellRange::RangeCell, cell.column, cell.row, 1, 1}, false);
    return OnContextKey(cell, false);
  }
  // Asks for the kind the controller noted at the start of the drag, which OnMouse sets before it
  // passes the event on.
  if (event.kind == kMouseDragStart && Controller().GetDragKind() == OoCellRange::RangeColumnDivider) {
    StartResize(event.point);
    return true;
  }
  // Once a resize has begun the moves belong to it, wherever the pointer is.
  if (m_resizing && event.kind == kMouseDragMove) {
    MoveResizeLine(event.point);
    return true;
  }
  if (m_resizing && event.kind == kMouseDragEnd) {
    EndResize(event.point);
    return true;
  }
  return false;
}

bool OoExportableGridView::OnSetCursor(const OoPoint& clientPoint) {
  if (layout->HitTest(clientPoint, !Controller().IsPlainCorner()).kind != OoCellRange::RangeColumnDivider) return false;
  SetGraphCursor(kCursorSizeWestEast);
  return true;
}

// ---------------------------------------------------------------- window

void OoExportableGridView::ScrollToAnchor() {
  if (!m_table) return;
  OoAnchorCell anchor = m_table->GetAnchorCell();
  // An axis with a scroll range of 1 or less has nowhere to scroll, so its stored position is
  // dropped for 0.
  if (layout->rows.GetScrollRange() <= 1) anchor.row = 0;
  if (layout->columns.GetScrollRange() <= 1) anchor.column = 0;
  if (!Controller().ScrollTo(anchor.column, anchor.row)) return;
  const OoPoint origin = Controller().GetScrollOrigin();
  // The layout may settle on another position than the one asked for, so what it really shows is
  // stored.
  m_table->SetAnchorCell(OoAnchorCell{origin.x, origin.y});
}

void OoExportableGridView::OnAttached() {
  OoGridView::OnAttached();
  if (wxWindow* peer = GetPeer()) {
    // The handler captures this view, so the peer must not deliver the event after the view is
    // gone.
    peer->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
      const wxPoint point = event.GetPosition();
      // A request from the keyboard names no point: the menu opens at the cell.
      const bool fromKeyboard = point == wxDefaultPosition;
      if (!fromKeyboard) SetContextMenuPoint(OoPoint{point.x, point.y});
      OnContextKey(Controller().GetCurrentCell(), fromKeyboard);
    });
  }
  // Widths come before the anchor, because the scroll range that ScrollToAnchor tests depends on
  // them. Fitting to the text is the fallback when no widths are stored and the view asks for it.
  std::vector<int> widths;
  if (LoadColumnWidths(widths))
    Controller().SetColumnWidths(widths, true);
  else if (m_fitsColumnsToText)
    FitColumnsToTableCells();
  ScrollToAnchor();
}

void OoExportableGridView::OnDestroy() { OoWindow::OnDestroy(); }

bool OoExportableGridView::OnSize(const OoRect& clientRect) {
  const bool handled = OoGridView::OnSize(clientRect);
  // ScrollToAnchor also writes the position back, so a window squeezed to a pixel or less must not
  // run it and overwrite the anchor.
  if (clientRect.Width() > 1) ScrollToAnchor();
  return handled;
}

bool OoExportableGridView::OnScroll(const OoScrollEvent& event) {
  const bool scrolled = OoGridView::OnScroll(event);
  if (scrolled && m_table) {
    const OoPoint origin = Controller().GetScrollOrigin();
    // The anchor follows each scroll, so that the next size change returns to the place the user
    // chose.
    m_table->SetAnchorCell(OoAnchorCell{origin.x, origin.y});
  }
  return scrolled;
}

void OoExportableGridView::Draw(OoDC& dc) {
  OoGridView::Draw(dc);
  // Drawn after the cells, so that the line of a running resize lies on top of them.
  if (!m_resizeLineX) return;
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(StandardColor(1));
  imp.MoveTo(*m_resizeLineX, 0);
  imp.LineTo(*m_resizeLineX, layout->GetCellAreaRect().bottom);
}

// ---------------------------------------------------------------- cells

void OoExportableGridView::CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) {
  InvalidateCell(newCell);
  OoGridView::CurrentCellChanged(newCell, oldCell);
}

void OoExportableGridView::InvalidateCell(const OoGridCell& cell) {
  if (!m_table) {
    OoGridV::InvalidateCell(cell);
    return;
  }
  OoCellBlock block;
  // The table names the block of cells that changes along with this one; if it names none, nothing
  // is repainted.
  if (m_table->GetDependentCells(cell.column, cell.row, block))
    InvalidateRange(OoCellRange{block.kind, block.column, block.row, block.columnCount, block.rowCount});
}

void OoExportableGridView::SetCellHelpTopic(const OoGridCell& cell) {
  SetPendingHelpTopic(m_table ? m_table->HitTest(cell.column, cell.row) : -1);
}

void OoExportableGridView::DrawCursorCell(OoDC& dc, const OoGridCell& cell) {
  // Without this test a repaint would bring back a frame that the controller has taken down.
  if (Controller().IsCursorShown()) OoGridView::DrawCursorCell(dc, cell);
}

void OoExportableGridView::DrawCell(OoDC& dc, const OoGridCell& cell) {
  if (!m_table) {
    OoGridView::DrawCell(dc, cell);
    return;
  }
  const OoGridAxis& columns = layout->columns;
  const OoGridAxis& rows = layout->rows;
  // Cells outside the shown part have no place on the screen and are left out.
  if (cell.column < columns.first || cell.column > columns.lastVisible) return;
  if (cell.row < rows.first || cell.row > rows.lastVisible) return;
  const OoRect rect = layout->GetCellRect(cell.column, cell.row);
  if (IsEmpty(rect)) return;
  // The background is cleared first, since the stream draws the text over what is there.
  dc.BackEnd().FillRect(rect, UiElementColor(5));
  const OoRect one{cell.column, cell.row, cell.column + 1, cell.row + 1};
  OoGraphicStream stream(dc, *layout, one, m_table->GetClampedRange(), *m_font);
  stream.SetGridLines(m_printOption != 0);
  m_table->Write(stream, one);
  // The row's heading is drawn along with the cell, so that its highlight matches the state of the
  // selection.
  if (Controller().GetRowHeaderWidth() > 0)
    DrawRowHeader(dc, cell.row, layout->RangeRect(OoCellRange{OoCellRange::RangeRowHeader, 0, cell.row}));
}

void OoExportableGridView::DrawCells(OoDC& dc, const OoRect& block) {
  if (!m_table) {
    OoGridView::DrawCells(dc, block);
    return;
  }
  const OoRect pixels = layout->ClipRange(block);
  if (!IsEmpty(pixels)) dc.BackEnd().FillRect(pixels, UiElementColor(5));
  {
    OoGraphicStream stream(dc, *layout, block, m_table->GetClampedRange(), *m_font);
    stream.SetGridLines(m_printOption != 0);
    m_table->Write(stream, block);
  }
  const OoPoint first{layout->columns.first, layout->rows.first};
  // A changed scroll position asks for one more paint of the whole window, and otherwise a changed
  // area for one more paint of that area. Both are remembered first, so the paint that follows
  // finds them equal and asks for nothing, which ends the sequence.
  if (first != m_lastScroll) {
    m_lastScroll = first;
    if (wxWindow* peer = GetPeer()) peer->Refresh(false);
  } else if (pixels != m_lastPainted) {
    m_lastPainted = pixels;
    InvalidateRect(pixels);
  }
  DrawSelectionFrame(dc);
  const OoRect selection = m_table->GetClampedRange();
  const std::optional<OoGridCell> cursor = CursorCellToDraw();
  if (!cursor || !Contains(block, *cursor)) return;
  const bool noSelection = selection.Width() <= 0 || selection.Height() <= 0;
  const bool onlyCursor = selection == OoRect{cursor->column, cursor->row, cursor->column + 1, cursor->row + 1};
  // The cursor frame is left out of a larger selection, which has a frame of its own. It is drawn
  // when nothing is selected or the selection is this very cell.
  if (noSelection || onlyCursor) OoGridView::DrawCursorCell(dc, *cursor);
}

void OoExportableGridView::DrawSelectionFrame(OoDC& dc) {
  const OoRect selection = m_table->GetClampedRange();
  if (selection.Width() <= 0 || selection.Height() <= 0) return;
  const OoRect visible = layout->GetVisibleCells();
  // The selection's right and bottom are exclusive, so the last corner is tested one cell further
  // in. With no corner on show the frame is not drawn.
  const bool cornerShown = Contains(visible, {selection.left, selection.top}) ||
                           Contains(visible, {selection.right, selection.top}) ||
                           Contains(visible, {selection.left, selection.bottom}) ||
                           layout->IsCellInsideGrid({selection.right - 1, selection.bottom - 1});
  if (!cornerShown) return;
  const OoRect frame = layout->ClipRange(selection);
  if (IsEmpty(frame)) return;
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(StandardColor(1));
  // Two nested lines make the frame 2 pixels thick. For a frame from (10, 20) to (50, 40) the
  // outer one runs to (49, 39) and the inner one from (11, 21) to (48, 38).
  for (int inset = 0; inset < 2; ++inset) {
    const int left = frame.left + inset;
    const int top = frame.top + inset;
    const int right = frame.right - 1 - inset;
    const int bottom = frame.bottom - 1 - inset;
    imp.MoveTo(left, top);
    imp.LineTo(right, top);
    imp.LineTo(right, bottom);
    imp.LineTo(left, bottom);
    imp.LineTo(left, top);
  }
}

// ---------------------------------------------------------------- headings

void OoExportableGridView::DrawHeaderBackground(OoDC& dc, const OoRect& rect, bool whole, bool highlighted) {
  // A heading whose whole row or column is selected looks selected even if it is also the current
  // one.
  if (whole)
    DrawSelectedHeader(dc, rect);
  else if (highlighted)
    DrawCurrentHeader(dc, rect);
  else
    DrawPlainHeader(dc, rect);
}

void OoExportableGridView::DrawColumnHeaders(OoDC& dc) { OoGridView::DrawColumnHeaders(dc); }

void OoExportableGridView::DrawRowHeaders(OoDC& dc) { OoGridView::DrawRowHeaders(dc); }

void OoExportableGridView::DrawColumnHeader(OoDC& dc, int column, const OoRect& rect) {
  if (!m_table) {
    OoGridView::DrawColumnHeader(dc, column, rect);
    return;
  }
  if (IsEmpty(rect)) return;
  const OoRect selection = m_table->GetClampedRange();
  // A heading is highlighted when its column crosses the selection; a selection without rows
  // crosses none.
  const bool inSpan = selection.Height() > 0 && column >= selection.left && column < selection.right;
  DrawHeaderBackground(dc, rect, m_table->IsWholeColumnSelected(column),
                       inSpan || column == Controller().GetCurrentCell().column);
  DCImp& imp = dc.BackEnd();
  // The sorted column gets a small triangle in its lower right corner. With the right edge at 100,
  // the bottom at 20 and the flag set, it runs from (95, 11) to (87, 11) with the tip at (91, 15).
  if (column == m_table->GetSortedColumnPosition()) {
    const int r = rect.right;
    const int b = rect.bottom;
    // Pointing down with the flag, up without it.
    const bool down = m_table->IsSortedColumnAscending();
    const OoPoint a{r - 5, down ? b - 9 : b - 5};
    const OoPoint c{r - 13, down ? b - 9 : b - 5};
    const OoPoint tip{r - 9, down ? b - 5 : b - 9};
    imp.SetPenColor(StandardColor(2));
    imp.MoveTo(a.x, a.y);
    imp.LineTo(c.x, c.y);
    imp.LineTo(tip.x, tip.y);
    imp.LineTo(a.x, a.y);
  }
  OoStringArray lines;
  m_table->GetColumnHeader(column, lines);
  dc.SetFont(*m_font);
  imp.SetTextColor(UiElementColor(4));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  if (HasVerticalHeadings()) {
    dc.SetTextRotation(900);
    // A heading standing on end is drawn as one line, so its parts are joined with a bar instead
    // of a line feed and then cut.
    imp.DrawText(FirstCharacters(Join(lines, "|"), kVerticalHeadingCharacters), rect, true);
    // The rotation belongs to the dc and would otherwise turn the texts drawn next.
    dc.SetTextRotation(0);
  } else {
    imp.DrawText(Join(lines, "\n"), rect, true);
  }
}

void OoExportableGridView::DrawRowHeader(OoDC& dc, int row, const OoRect& rect) {
  if (!m_table) {
    OoGridView::DrawRowHeader(dc, row, rect);
    return;
  }
  if (IsEmpty(rect)) return;
  const OoRect selection = m_table->GetClampedRange();
  const bool inSpan = selection.Width() > 0 && row >= selection.top && row < selection.bottom;
  DrawHeaderBackground(dc, rect, m_table->IsWholeRowSelected(row), inSpan || row == Controller().GetCurrentCell().row);
  OoStringArray lines;
  m_table->GetRowHeader(row, lines);
  const std::string text = Join(lines, "\n");
  if (text.empty()) return;
  DCImp& imp = dc.BackEnd();
  // The width is measured in the sheet font, selected here for the measure; the text itself is
  // drawn in m_font below.
  dc.SetFont(GetSheetFont());
  imp.SelectFont(true);
  const std::string shown = FitRowHeading(text, Controller().GetRowHeaderWidth(),
                                          [&imp](const std::string& t) { return imp.GetTextExtent(t).width; });
  dc.SetFont(*m_font);
  imp.SetTextColor(UiElementColor(4));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.DrawText(shown, rect, true);
}

void OoExportableGridView::DrawCorner(OoDC& dc, const OoRect& rect) {
  if (!m_table) {
    OoGridView::DrawCorner(dc, rect);
    return;
  }
  if (IsEmpty(rect)) return;
  const OoRect selection = m_table->GetClampedRange();
  const OoTableExtent extent = m_table->GetExtent();
  // Selected means the full extent in both directions. The test for columns keeps an empty table,
  // whose empty selection would match, from looking selected.
  const bool all = selection.left == 0 && selection.right == extent.columns && selection.top <= 0 &&
                   selection.bottom == extent.rows && extent.columns > 0;
  if (all)
    DrawSelectedHeader(dc, rect);
  else
    DrawPlainHeader(dc, rect);
  OoStringArray lines;
  m_table->GetCornerHeader(lines);
  if (lines.empty()) return;
  DCImp& imp = dc.BackEnd();
  dc.SetFont(*m_font);
  imp.SetTextColor(UiElementColor(4));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  // A single line is drawn on end and several lines lie flat.
  const bool rotated = lines.size() == 1;
  const std::string text = rotated ? lines[0] : Join(lines, "\n");
  imp.SelectFont(true);
  const OoSize size = imp.GetTextExtent(text);
  // A rotated text swaps its sides: 60 by 12 fits a corner 50 wide and 70 high, because 60 is
  // compared with the height and 12 with the width.
  const bool tooBig = rotated ? (size.width > rect.Height() || size.height > rect.Width())
                              : (size.width > rect.Width() || size.height > rect.Height());
  // Kept so that the smaller size holds for this text alone; the size and the rotation are both
  // put back after drawing.
  const int previousHeight = dc.GetFont().GetCharHeight();
  if (tooBig) dc.SetFontSize(kCornerFallbackHeight);
  if (rotated) dc.SetTextRotation(900);
  imp.DrawText(text, rect, true);
  if (rotated) dc.SetTextRotation(0);
  if (tooBig) dc.SetFontSize(previousHeight);
}

/*
 * Lets the user pick which two design columns a scatter plot shows and which one colours it,
 * either through a correlation grid or through two axis lists. The constructor only records the
 * controls; AttachControls creates their windows once the page exists, then fills, sizes and
 * selects. The shared graph data holds the chosen columns: user actions reach Notify, which stores
 * the choice there before passing the notice to the base class. The rewrite and select keys go the
 * other way and bring the controls into line with the data.
 */
#include "ui/views/graphs/OoGraphColumnsDialog.h"

#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoValue.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "numerics/OoMatrix.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/analysis/matrices/MatrixGrid.h"
#include "ui/views/analysis/matrices/MatrixGridMenu.h"
#include "ui/views/analysis/matrices/MatrixTable.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kLeftMargin = 12;
constexpr int kTopMargin = 5;
// The right and bottom margins are used twice, in SetMargins and again when FitPage works out the
// page size.
constexpr int kRightMargin = 12;
constexpr int kBottomMargin = 5;

// The labels of every column but "None", each with its column index as id,
// and the kind of each column.
OoChoiceList ColumnLabels(const XYScatterGraphData& data, std::vector<int>* kinds) {
  OoStringArray labels;
  OoZRArray<int> ids;
  // The last name is "None" and is left out: the names A, B and None give labels A and B with ids
  // 0 and 1. An empty list gives -1, and the loop does not run.
  const int n = static_cast<int>(data.columns.names.size()) - 1;
  for (int i = 0; i < n; ++i) {
    labels.push_back(data.columns.names[static_cast<std::size_t>(i)]);
    ids.push_back(i);
    if (kinds != nullptr) kinds->push_back(data.columns.GetKind(i));
  }
  return OoChoiceList(labels, ids);
}

}  // namespace

OoGraphColumnsDialog::OoGraphColumnsDialog(OoToolbox* toolbox, wxWindow* parent,
                                           std::shared_ptr<XYScatterGraphData> data,
                                           std::shared_ptr<OoMatrix> correlations, bool popOut)
    : OoToolDialog(parent, kToolPageTemplate),
      m_data(std::move(data)),
      m_toolbox(toolbox),
      m_hasGrid(correlations != nullptr) {
  SetMargins(kLeftMargin, kTopMargin, kRightMargin, kBottomMargin);
  Add(kGraphColumnsClearPoints, Control::kButton, "&Clear Points", OoRect{12, 5, 92, 25});
  if (!popOut) Add(kCmdPopOutView, Control::kButton, "Pop-Out View", OoRect{95, 5, 175, 25});
  Add(-1, Control::kLabel, "Color By:", OoRect{12, 33, 67, 53});
  Add(kGraphColumnsColorList, Control::kList, "", OoRect{72, 29, 177, 49});
  // Without graph data there are no labels for a grid, so the axis lists are used even when a
  // matrix was passed. m_table then stays null, which is why later code tests it beside m_hasGrid.
  if (m_hasGrid && m_data) {
    std::vector<int> kinds;
    // The matrix is square over the same columns, so one label list serves its rows and its
    // columns.
    OoChoiceList labels = ColumnLabels(*m_data, &kinds);
    m_table =
        std::make_shared<MatrixTable<OoMatrix>>(std::move(correlations), labels, labels, std::move(kinds), true, true);
  } else {
    Add(kGraphColumnsXLabel, Control::kLabel, "&X axis:", OoRect{12, 57, 67, 77});
    Add(kGraphColumnsXList, Control::kList, "", OoRect{72, 53, 177, 73});
    Add(kGraphColumnsYLabel, Control::kLabel, "&Y axis:", OoRect{12, 81, 67, 101});
    Add(kGraphColumnsYList, Control::kList, "", OoRect{72, 77, 177, 97});
  }
}

OoGraphColumnsDialog::~OoGraphColumnsDialog() = default;

void OoGraphColumnsDialog::Add(int id, Control::Kind kind, std::string text, const OoRect& rect) {
  m_layout.push_back(Control{id, kind, std::move(text), rect});
  // The farthest edges are gathered as controls are added, giving FitPage the area the page has to
  // cover.
  m_right = std::max(m_right, rect.right);
  m_bottom = std::max(m_bottom, rect.bottom);
}

std::shared_ptr<OoMenu> OoGraphColumnsDialog::GetPageMenu() {
  if (!m_hasGrid || !m_table) return nullptr;
  // Built on first request and kept, so later calls return the same menu.
  if (!m_menu) m_menu = BuildMatrixGridMenu(kGraphColumnsGrid, m_table->AreColorsAvailable(), this);
  return m_menu;
}

void OoGraphColumnsDialog::WriteList(int id, bool withNone, int selected) {
  OoWnd* control = FindControl(id);
  // In grid mode the axis lists do not exist, so the calls that write them end here.
  if (control == nullptr || !m_data) return;
  // "None" is the last name, so dropping one entry removes it: A, B and None become "A|B". With no
  // names at all the unsigned subtraction wraps to a huge count, and the second loop test is what
  // stops the loop.
  const std::size_t count = m_data->columns.names.size() - (withNone ? 0 : 1);
  std::string names;
  for (std::size_t i = 0; i < count && i < m_data->columns.names.size(); ++i) {
    if (i > 0) names += "|";
    names += m_data->columns.names[i];
  }
  control->SetValue(OoPropertyKey("list"), OoValue(names));
  // The selection is an index into the names, so it is set after the list that it points into.
  control->SetValue(OoPropertyKey(0, 0), OoValue(static_cast<std::int32_t>(selected)));
}

void OoGraphColumnsDialog::AttachControls() {
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr || !m_data) return;
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  for (const Control& c : m_layout) {
    OoWnd* control = nullptr;
    switch (c.kind) {
      case Control::kButton:
        control = factory.CreateButton(page, c.id, c.text);
        break;
      case Control::kLabel:
        control = factory.CreateStaticText(page, c.id, c.text);
        break;
      case Control::kList:
        control = factory.CreateDropListBox(page, c.id);
        break;
    }
    if (control == nullptr) continue;
    OoWindowSpec spec = control->GetSpec();
    spec.id = c.id;
    spec.rect = c.rect;
    // A list has no caption, so its spec text is left as the control supplied it.
    if (c.kind != Control::kList) spec.text = c.text;
    if (control->CreateWnd(&spec) == 0) {
      // A control whose window fails is deleted here, as it has not yet entered controls; the rest
      // of the page is still built.
      delete control;
      continue;
    }
    SetWindowFont(*control, font);
    controls.push_back(control);
  }
  WriteList(kGraphColumnsXList, false, m_data->xColumn);
  WriteList(kGraphColumnsYList, false, m_data->yColumn);
  WriteList(kGraphColumnsColorList, true, m_data->colorByColumn);
  if (m_hasGrid && m_table) {
    m_grid = new MatrixGrid<OoMatrix>(page, m_table, kGraphColumnsGrid, true, false);
    m_grid->SetListener(this);
    if (m_grid->CreateWnd(nullptr) == 0) {
      delete m_grid;
      // Resetting the pointer makes FitPage, SelectGridCell and Notify treat the page as one
      // without a grid.
      m_grid = nullptr;
    } else {
      controls.push_back(m_grid);
      SetCommandTarget(m_grid);
    }
  }
  // The grid gets its bounds before a cell is selected and drawn in it.
  FitPage();
  SelectGridCell();
}

void OoGraphColumnsDialog::FitPage() {
  int right = m_right;
  int bottom = m_bottom;
  if (m_grid != nullptr) {
    const OoSize work = GetDesktopWorkAreaSize();
    // The grid is offered half the work area each way, so a 1920 by 1040 area offers 960 by 520.
    const OoSize size = m_grid->GetPreferredSize(OoSize{work.width / 2, work.height / 2});
    const OoRect bounds{m_gridCorner.x, m_gridCorner.y, m_gridCorner.x + size.width, m_gridCorner.y + size.height};
    m_grid->SetBounds(bounds, true);
    right = std::max(right, bounds.right);
    bottom = std::max(bottom, bounds.bottom);
  }
  if (OoWnd* page = OoWnd::FromPeer(GetWindow())) {
    // Without a grid the farthest control edges are 177 and 101, and the margins make the page 189
    // by 106.
    SizeWindowTo(*page, OoSize{right + kRightMargin, bottom + kBottomMargin});
    RedrawNow(*page);
  }
}

// Turns the grid's current cell into a pair of design columns. A false result leaves x and y
// untouched, and covers a missing grid as well as a cell outside the table.
bool OoGraphColumnsDialog::CellToColumns(int& x, int& y) const {
  if (m_grid == nullptr || !m_table) return false;
  const OoGridCell cell = m_grid->Controller().GetCurrentCell();
  const OoTableExtent extent = m_table->GetExtent();
  if (cell.column < 0 || cell.row < 0 || cell.column >= extent.columns || cell.row >= extent.rows) return false;
  // Grid positions and matrix indices can differ, so both are translated through the table.
  x = static_cast<int>(m_table->MatrixColumnOf(cell.column));
  y = static_cast<int>(m_table->MatrixRowOf(cell.row));
  return true;
}

void OoGraphColumnsDialog::SelectGridCell() {
  if (m_grid == nullptr || !m_table || !m_data) return;
  const OoTableExtent extent = m_table->GetExtent();
  // The inverse of CellToColumns, done by searching the shown columns and rows for the plotted
  // pair; -1 means that the table does not show it.
  int column = -1;
  int row = -1;
  for (int c = 0; c < extent.columns; ++c)
    if (m_table->MatrixColumnOf(c) == m_data->xColumn) column = c;
  for (int r = 0; r < extent.rows; ++r)
    if (m_table->MatrixRowOf(r) == m_data->yColumn) row = r;
  OoController& controller = m_grid->Controller();
  if (column < 0 || row < 0) {
    // With either half of the pair absent no cell stands for the plot, so the cursor is hidden and
    // the plotted columns stay as they are.
    controller.HideCursor();
    return;
  }
  const OoGridCell target{column, row};
  const OoGridCell current = controller.GetCurrentCell();
  // The cursor is moved while the old cell is still known, and the controller's current cell is
  // updated after that.
  m_grid->MoveCellCursor(current, target);
  controller.SetCurrentCell(target);
  if (OoWnd* grid = m_grid) RedrawNow(*grid);
}

void OoGraphColumnsDialog::Notify(const OoPropertyKey& key) {
  if (!m_data) return;
  if (key.id == kGraphColumnsGrid) {
    // The grid's current cell moved: plot its pair unless it is the one shown.
    int x = 0;
    int y = 0;
    // Stopping on an unchanged pair keeps a selection made by SelectGridCell from being reported
    // as a new choice.
    if (!CellToColumns(x, y) || (x == m_data->xColumn && y == m_data->yColumn)) return;
    m_data->xColumn = x;
    m_data->yColumn = y;
    OoToolDialog::Notify(OoPropertyKey(kGraphColumnsGrid, 0));
    return;
  }
  // The list and command handling below is for keys with tag 0; others go straight to the base
  // class.
  if (key.tag != 0) {
    OoToolDialog::Notify(key);
    return;
  }
  OoValue value;
  switch (key.id) {
    case kGraphColumnsXList:
    case kGraphColumnsYList:
    case kGraphColumnsColorList:
      if (OoToolDialog::GetValue(OoPropertyKey(key.id, 0), value)) {
        // A list position equals its column index because the names are written in column order.
        // In the colour list, choosing "None" after A and B stores 2.
        const int chosen = value.ToInt();
        if (key.id == kGraphColumnsXList) m_data->xColumn = chosen;
        if (key.id == kGraphColumnsYList) m_data->yColumn = chosen;
        if (key.id == kGraphColumnsColorList) m_data->colorByColumn = chosen;
      }
      // The notice goes on after the data has changed, so whoever receives it finds the new
      // columns there.
      OoToolDialog::Notify(key);
      return;
    case kGraphColumnsRewriteColor:
      // The rewrite keys copy data into controls and end here, without passing a notice on.
      WriteList(kGraphColumnsColorList, true, m_data->colorByColumn);
      return;
    case kGraphColumnsSelectCell:
      SelectGridCell();
      return;
    case kGraphColumnsRewriteAxes:
      WriteList(kGraphColumnsXList, false, m_data->xColumn);
      WriteList(kGraphColumnsYList, false, m_data->yColumn);
      return;
    case kCommandSelectMatrixElements:
    case kCommandToggleMatrixColors:
    case kCommandMatrixThreshold:
      if (m_grid == nullptr) return;
      m_grid->Notify(key);
      // The command may change the grid's layout, so the grid is told to lay itself out again once
      // it has handled it.
      m_grid->Notify(OoPropertyKey(kGraphColumnsGridRelayout, 0));
      return;
    case kGraphColumnsGridRelayout:
      // The grid laid itself out again: the page and the palette follow and
      // the pair's cell is chosen again.
      FitPage();
      // The palette is fitted after the page, since it has to take in the page's new size; there
      // may be no palette, or one not yet created.
      if (m_toolbox != nullptr && m_toolbox->IsCreated()) m_toolbox->FitToPages();
      SelectGridCell();
      OoToolDialog::Notify(key);
      return;
    default:
      OoToolDialog::Notify(key);
      return;
  }
}

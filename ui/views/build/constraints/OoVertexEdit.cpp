/*
 * Edits vertex table cells, with choice lists for the vertex and direction columns and plain text
 * for the other editable ones. The lists are built once in the constructor, and CanEditCell
 * supplies the lock codes that steer both the edit commands and the kind of editor opened.
 */
#include "ui/views/build/constraints/OoVertexEdit.h"

#include "foundation/export/OoTableCell.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/views/build/constraints/OoVertexTable.h"

namespace {

// WS_VSCROLL | WS_HSCROLL.
constexpr std::uint32_t kScrollStyles = 0x300000u;
constexpr int kUnlocked = 0;
constexpr int kReadOnly = 1;
constexpr int kDirectionLock = 2;

}  // namespace

// The base gets a copy of the table pointer, not a moved one, because the body still reads the
// table.
OoVertexEdit::OoVertexEdit(wxWindow* parent, std::shared_ptr<OoVertexTable> table)
    : OoGridEdit(parent, kVertexGridId, table, kVertexEditName),
      m_vertexColumn(kVertexColumn),
      m_directionColumn(kVertexDirectionColumn) {
  AddStyleBits(kScrollStyles);
  SetEditable(true);
  // Lists are added in the order of GetRows, so their index is the grid row and not the factor
  // number; the two differ once a factor has no row.
  for (int k : table->GetRows()) {
    OoChoiceList vertices;
    vertices.Add(OoVertexTable::VertexLabel(table->GetLow(k)), 0);
    vertices.Add(OoVertexTable::VertexLabel(table->GetHigh(k)), 1);
    m_vertexChoices.push_back(vertices);
    OoChoiceList directions;
    directions.Add(table->DirectionLabel(k, kVertexSkip), kVertexSkip);
    directions.Add(table->DirectionLabel(k, kVertexBelow), kVertexBelow);
    directions.Add(table->DirectionLabel(k, kVertexAbove), kVertexAbove);
    m_directionChoices.push_back(directions);
  }
}

OoVertexEdit::~OoVertexEdit() = default;

int OoVertexEdit::CanEditCell(const OoGridCell& cell) {
  // The non-zero code keeps Cut and Clear off a direction, yet BeginCellEdit tests the column
  // before the lock, so its list still opens.
  if (cell.column == m_directionColumn) return kDirectionLock;
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table) return kUnlocked;
  OoTableCell value;
  table->GetCellValue(cell.column, cell.row, value);
  return value.format.GetFlag() == kReadOnly ? kReadOnly : kUnlocked;
}

bool OoVertexEdit::IsEditCommandEnabled(int commandId) {
  const std::shared_ptr<OoTable> table = GetTable();
  if (table && (commandId == kEditCut || commandId == kEditClear)) {
    if (Controller().IsCursorShown()) return CanEditCell(Controller().GetCurrentCell()) == kUnlocked;
    if (table->HasRange()) {
      // Asking the top row is enough because the table's read-only flag depends on the column
      // alone. A range from Vertex to Constraint Point includes the direction column and is
      // therefore refused.
      const OoRect range = table->GetClampedRange();
      for (int c = range.left; c < range.right; ++c)
        if (CanEditCell({c, range.top}) != kUnlocked) return false;
      return true;
    }
  }
  return OoGridEdit::IsEditCommandEnabled(commandId);
}

void OoVertexEdit::BeginCellEdit(const OoGridCell& cell) {
  // Negative rows have no choice list; without this test the cast would turn them into huge
  // indices.
  if (!cellCursor || cell.row < 0) return;
  const auto row = static_cast<std::size_t>(cell.row);
  if (cell.column == m_vertexColumn && row < m_vertexChoices.size()) {
    cellCursor->EditChoice(m_vertexChoices[row], true, false);
  } else if (cell.column == m_directionColumn && row < m_directionChoices.size()) {
    cellCursor->EditChoice(m_directionChoices[row], true, false);
  } else if (CanEditCell(cell) == kReadOnly) {
    cellCursor->SwitchToStaticText();
  } else {
    cellCursor->SwitchToEditText();
  }
}

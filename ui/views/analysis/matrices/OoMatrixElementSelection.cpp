/*
 * Carries a choice of matrix rows and columns through a modal dialog as index text and gives it
 * back as bit masks. The constructor writes the masks as text, the links bind the texts to the two
 * lists, and the getters parse them with the sizes kept from construction. The installed chooser
 * runs this round trip once per request.
 */
#include "ui/views/analysis/matrices/OoMatrixElementSelection.h"

#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/views/analysis/matrices/MatrixGrid.h"

#include <charconv>
#include <optional>
#include <utility>

namespace {

constexpr int kFrameOkCancel = 3;

}  // namespace

std::string ElementIndexText(const OoElementMask& mask) {
  std::string text;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (!mask[i]) continue;
    if (!text.empty()) text += "|";
    text += std::to_string(i);
  }
  return text;
}

OoElementMask ElementMaskOf(const std::string& text, int count) {
  OoElementMask mask(static_cast<std::size_t>(count < 0 ? 0 : count), false);
  std::size_t start = 0;
  // With "0|2" the pieces start at 0 and 2; start then becomes 4, past the size of 3, and the loop
  // ends. An empty text still gives one empty piece, which sets no bit.
  while (start <= text.size()) {
    std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) bar = text.size();
    const std::string piece = text.substr(start, bar - start);
    int index = -1;
    // The check that end reaches the end of the piece turns away "3x", which from_chars alone
    // would read as 3.
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
    // An empty or foreign piece names no element.
    if (error == std::errc() && end == piece.data() + piece.size() && index >= 0 && index < count)
      mask[static_cast<std::size_t>(index)] = true;
    start = bar + 1;
  }
  return mask;
}

OoMatrixElementSelection::OoMatrixElementSelection(std::string title, int dialogId, OoElementMask selectedRows,
                                                   OoElementMask selectedColumns, std::string rowLabels,
                                                   std::string columnLabels, OoElementMask defaultColumns,
                                                   OoElementMask defaultRows)
    : OoSmartObject(std::move(title), dialogId),
      m_rowSelection(ElementIndexText(selectedRows)),
      m_columnSelection(ElementIndexText(selectedColumns)),
      m_rowLabels(std::move(rowLabels)),
      m_columnLabels(std::move(columnLabels)),
      m_rowCount(static_cast<int>(selectedRows.size())),
      m_columnCount(static_cast<int>(selectedColumns.size())) {
  // Cut or padded to the size of the selections, so that no default names an element beyond the
  // lists.
  defaultRows.resize(selectedRows.size(), false);
  defaultColumns.resize(selectedColumns.size(), false);
  m_defaultRowSelection = ElementIndexText(defaultRows);
  m_defaultColumnSelection = ElementIndexText(defaultColumns);
}

bool OoMatrixElementSelection::Validate(OoControlLinks&, int what) {
  if (what == kElementDefaultButton) {
    m_rowSelection = m_defaultRowSelection;
    m_columnSelection = m_defaultColumnSelection;
    m_makeDefault = 0;
    m_makeDefaultEnabled = 1;
    return true;
  }
  // Ticking the box changes neither list, so there is nothing to compare again.
  if (what == kElementMakeDefault) return true;
  // The index texts are compared as they stand: "0|2" in both lists enables the box, while two
  // empty lists do not.
  m_makeDefaultEnabled = !m_rowSelection.empty() && m_rowSelection == m_columnSelection ? 1 : 0;
  if (m_makeDefaultEnabled == 0) m_makeDefault = 0;
  return true;
}

void OoMatrixElementSelection::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kElementRowList, "list"), OoLink(&m_rowLabels)});
  links.Add({OoPropertyKey(kElementRowList, "mlsi"), OoLink(&m_rowSelection)});
  links.Add({OoPropertyKey(kElementColumnList, "list"), OoLink(&m_columnLabels)});
  links.Add({OoPropertyKey(kElementColumnList, "mlsi"), OoLink(&m_columnSelection)});
  links.Add({OoPropertyKey(kElementMakeDefault), OoLink(&m_makeDefault)});
  links.Add({OoPropertyKey(kElementMakeDefault, "enab"), OoLink(&m_makeDefaultEnabled)});
}

OoElementMask OoMatrixElementSelection::GetSelectedRows() const { return ElementMaskOf(m_rowSelection, m_rowCount); }

OoElementMask OoMatrixElementSelection::GetSelectedColumns() const {
  return ElementMaskOf(m_columnSelection, m_columnCount);
}

void InstallMatrixElementSelection() {
  SetMatrixElementChooser([](const OoMatrixElementRequest& request) -> std::optional<OoMatrixElementChoice> {
    // The defaults go in columns first, the shown masks rows first. All four have the same type,
    // so a swap would still compile.
    OoMatrixElementSelection selection(kElementSelectionTitle, kElementSelectionTemplate, request.shownRows,
                                       request.shownColumns, request.rowLabels, request.columnLabels,
                                       request.availableColumns, request.availableRows);
    // An empty optional lets the caller tell a dismissed dialog from a confirmed choice with
    // nothing in it.
    if (selection.DoModal(kFrameOkCancel) != 1) return std::nullopt;
    OoMatrixElementChoice choice;
    choice.rowsChosen = !selection.GetRowSelection().empty();
    choice.columnsChosen = !selection.GetColumnSelection().empty();
    choice.rows = selection.GetSelectedRows();
    choice.columns = selection.GetSelectedColumns();
    choice.makeDefault = selection.GetMakeDefault();
    return choice;
  });
}

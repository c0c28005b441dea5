#pragma once
// OoMatrixElementSelection: the "Select Rows & Columns" dialog of a matrix
// grid (template 5434): the shown rows (list 7007) and columns (list 7008)
// as "|"-joined indices, "&Make this the default" (7009), usable only while
// both lists choose the same elements, and "&Default" (1157), which brings
// back the default choice. InstallMatrixElementSelection enters it as the
// matrix grids' element chooser.
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/views/analysis/matrices/MatrixTable.h"

#include <cstdint>
#include <string>

inline constexpr int kElementSelectionTemplate = 5434;
inline constexpr int kElementRowList = 7007;
inline constexpr int kElementColumnList = 7008;
inline constexpr int kElementMakeDefault = 7009;
inline constexpr int kElementDefaultButton = 1157;
inline constexpr const char* kElementSelectionTitle = "Select Rows & Columns";

class OoMatrixElementSelection : public OoSmartObject {
 public:
  // The counts are the sizes of the two selections; every text joins the
  // set indices below its count, ascending.
  OoMatrixElementSelection(std::string title, int dialogId, OoElementMask selectedRows, OoElementMask selectedColumns,
                           std::string rowLabels, std::string columnLabels, OoElementMask defaultColumns,
                           OoElementMask defaultRows);

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // A bit per row (column) with the indices of the selection text set;
  // pieces that are no index below the count are passed over.
  OoElementMask GetSelectedRows() const;
  OoElementMask GetSelectedColumns() const;

  const std::string& GetRowSelection() const { return m_rowSelection; }
  const std::string& GetColumnSelection() const { return m_columnSelection; }
  void SetRowSelection(std::string text) { m_rowSelection = std::move(text); }
  void SetColumnSelection(std::string text) { m_columnSelection = std::move(text); }
  bool GetMakeDefault() const { return m_makeDefault != 0; }
  void SetMakeDefault(bool on) { m_makeDefault = on ? 1 : 0; }
  bool IsMakeDefaultEnabled() const { return m_makeDefaultEnabled != 0; }

 private:
  std::string m_rowSelection;
  std::string m_columnSelection;
  std::int32_t m_makeDefault = 0;
  std::string m_rowLabels;
  std::string m_columnLabels;
  std::string m_defaultRowSelection;
  std::string m_defaultColumnSelection;
  std::int32_t m_makeDefaultEnabled = 0;
  int m_rowCount = 0;
  int m_columnCount = 0;
};

// "0|2|5" for the set bits of the mask.
std::string ElementIndexText(const OoElementMask& mask);
// The mask of count bits with the text's indices set.
OoElementMask ElementMaskOf(const std::string& text, int count);

// The dialog as the matrix grids' element chooser (SetMatrixElementChooser):
// shown with OK and Cancel; the shown elements are chosen, the available
// ones are the defaults.
void InstallMatrixElementSelection();

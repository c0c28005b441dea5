#pragma once
// MatrixDialog<M>: one tab page of a matrix palette, holding the matrix
// table and its grid (made when the page's window is). The page's menu is
// the matrix grid menu (BuildMatrixGridMenu); its commands go to the grid,
// which then lays itself out again, and the page and the palette take the
// grid's preferred size within the desktop's work area less 30 each way.
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/analysis/matrices/MatrixGrid.h"
#include "ui/views/analysis/matrices/MatrixTable.h"

#include <memory>

template <class M>
class MatrixDialog : public OoToolDialog {
 public:
  MatrixDialog(OoToolbox* toolbox, std::shared_ptr<M> matrix, OoChoiceList rowLabels, OoChoiceList columnLabels,
               int pageDialogId, int gridId, bool colorsAvailable, bool showValues);

  // The matrix into the table; the grid takes its new extent and lays
  // itself out again.
  void SetMatrix(std::shared_ptr<M> matrix);
  const std::shared_ptr<MatrixTable<M>>& GetMatrixTable() const { return m_table; }
  MatrixGrid<M>* GetGrid() const { return m_grid; }
  int GetGridId() const { return m_gridId; }

  std::shared_ptr<OoMenu> GetPageMenu() override;
  void AttachControls() override;
  void Notify(const OoPropertyKey& key) override;

 private:
  // The page, and the palette around it, take the grid's preferred size.
  void FitToGrid();

  std::shared_ptr<MatrixTable<M>> m_table;
  MatrixGrid<M>* m_grid = nullptr;
  OoToolbox* m_toolbox;
  int m_gridId;
  bool m_showValues;
  bool m_forwardNotifications = false;
  std::shared_ptr<OoMenu> m_menu;
};

extern template class MatrixDialog<arma::Mat<float>>;
extern template class MatrixDialog<arma::Mat<double>>;
extern template class MatrixDialog<OoMatrix>;

/*
 * Defers building the palette's matrix until it is shown and shares that one matrix with its
 * pages. A page may be added before the matrix exists, so Show hands the finished matrix to the
 * page it remembers.
 */
#include "ui/views/analysis/matrices/MatrixToolbox.h"

#include "numerics/OoMatrix.h"

#include <armadillo>

template <class M>
MatrixToolbox<M>::MatrixToolbox(wxWindow* parent, int toolboxId, std::string title, bool resizable, Maker maker)
    : OoToolbox(parent, toolboxId, std::move(title), resizable), m_maker(std::move(maker)) {}

template <class M>
MatrixDialog<M>* MatrixToolbox<M>::AddMatrixPage(OoChoiceList rowLabels, OoChoiceList columnLabels, int pageDialogId,
                                                 int gridId, bool colorsAvailable, bool showValues,
                                                 std::string pageTitle) {
  auto* page = new MatrixDialog<M>(this, m_matrix, std::move(rowLabels), std::move(columnLabels), pageDialogId, gridId,
                                   colorsAvailable, showValues);
  // Holds the latest page only; this is the one Show gives the matrix to.
  m_page = page;
  AddPage(page, std::move(pageTitle));
  SetCurrentPage(GetPageCount() - 1);
  return page;
}

template <class M>
void MatrixToolbox<M>::Show() {
  if (!m_matrix && m_maker) {
    if (std::unique_ptr<M> made = m_maker()) {
      m_matrix = std::move(made);
      if (m_page != nullptr) m_page->SetMatrix(m_matrix);
    }
  }
  OoToolbox::Show();
}

// These match the extern declarations in the header; another matrix type needs both.
template class MatrixToolbox<arma::Mat<float>>;
template class MatrixToolbox<arma::Mat<double>>;
template class MatrixToolbox<OoMatrix>;

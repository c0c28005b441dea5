#pragma once
// MatrixToolbox<M>: the floating palette of one matrix (the correlation
// matrices of the coefficients and of the factors, the model matrix X, the
// matrices Z and V and the random variance-covariance matrix). The matrix is
// computed when the palette is first shown, by the maker it was given, and
// kept for the palette's life; a maker that gives nothing leaves the palette
// empty and is asked again at the next showing.
//
// The view that creates the palette adds its page (AddMatrixPage), then
// adds the palette to itself (OoView::AddToolbox).
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/analysis/matrices/MatrixDialog.h"

#include <functional>
#include <memory>
#include <string>

template <class M>
class MatrixToolbox : public OoToolbox {
 public:
  using Maker = std::function<std::unique_ptr<M>()>;

  MatrixToolbox(wxWindow* parent, int toolboxId, std::string title, bool resizable, Maker maker);

  // A page over the palette's matrix; it becomes the current page.
  MatrixDialog<M>* AddMatrixPage(OoChoiceList rowLabels, OoChoiceList columnLabels, int pageDialogId, int gridId,
                                 bool colorsAvailable, bool showValues, std::string pageTitle);
  // Computes the matrix the first time, then shows the palette.
  void Show() override;

  const std::shared_ptr<M>& GetMatrix() const { return m_matrix; }
  MatrixDialog<M>* GetMatrixPage() const { return m_page; }

 private:
  std::shared_ptr<M> m_matrix;
  Maker m_maker;
  MatrixDialog<M>* m_page = nullptr;
};

extern template class MatrixToolbox<arma::Mat<float>>;
extern template class MatrixToolbox<arma::Mat<double>>;
extern template class MatrixToolbox<OoMatrix>;

/*
 * Measures a term by one edit of the decomposition, which the constructor first reduces to the
 * estimated model. DropTerm asks GetTermEdit which edit applies and passes the term's columns to
 * the decomposition, so the choice is made in one place.
 */
#include "analysis/effects/OoEffectsPartialSS.h"

#include "model/terms/OoModelTerm.h"

OoEffectsPartialSS::OoEffectsPartialSS(const std::shared_ptr<OoXRegressData>& data)
    : OoPartialSSRegression(data, true) {
  for (const std::shared_ptr<OoRegressionTerm>& term : m_terms)
    if (term->IsModelTerm(false) && !term->included && !term->forced) RemoveTerm(term);
}

bool OoEffectsPartialSS::DropTerm(const std::shared_ptr<OoRegressionTerm>& term, bool force) {
  switch (GetTermEdit(term, force)) {
    case ETermEdit::kNone:
      return false;
    case ETermEdit::kRemoval:
      return m_decomposition->DropTermColumns(term, false);
    case ETermEdit::kOther:
      break;
  }
  return m_decomposition->AddTermColumns(term);
}

OoEffectsPartialSS::ETermEdit OoEffectsPartialSS::GetTermEdit(const std::shared_ptr<OoRegressionTerm>& term,
                                                              bool force) const {
  // Tested before force, so a curvature term of two columns yields kNone even when removal is
  // forced.
  if (term->term.GetKind() == kTermCurvature && term->GetColumnCount(true) > 1) return ETermEdit::kNone;
  if (term->included || term->forced || force) return ETermEdit::kRemoval;
  return ETermEdit::kOther;
}

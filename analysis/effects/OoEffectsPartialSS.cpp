#include "analysis/effects/OoEffectsPartialSS.h"

#include "model/terms/OoModelTerm.h"

OoEffectsPartialSS::OoEffectsPartialSS(const std::shared_ptr<OoXRegressData>& data)
    : OoPartialSSRegression(data, true) {
  for (const std::shared_ptr<OoRegressionTerm>& term : m_terms)
    if (term->IsModelTerm(false) && !term->included && !term->forced) RemoveTerm(term);
}

bool OoEffectsPartialSS::DropTerm(const std::shared_ptr<OoRegressionTerm>& term, bool force) {
  if (term->term.GetKind() == kTermCurvature && term->GetColumnCount(true) > 1) return false;
  if (term->included || term->forced || force) return m_decomposition->DropTermColumns(term, false);
  return m_decomposition->AddTermColumns(term);
}

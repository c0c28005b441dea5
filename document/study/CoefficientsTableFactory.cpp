/*
 * Builds the coefficients table with a callback that captures the document's address and fetches
 * each analysis only when a response is asked for.
 */
#include "document/study/CoefficientsTableFactory.h"

#include "document/study/OoDocument.h"
#include "reports/analysis/OoCoefficientsTable.h"

#include <new>

std::unique_ptr<OoCoefficientsTable> CreateCoefficientsTable(OoDocument& document) {
  OoDocument* owner = &document;
  return std::unique_ptr<OoCoefficientsTable>(new (std::nothrow) OoCoefficientsTable(
      &document.GetDesign(), [owner](int responseId) { return owner->GetOrCreateAnalysis(responseId); }));
}

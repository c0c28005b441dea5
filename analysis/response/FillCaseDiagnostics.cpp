/*
 * Builds the diagnostics of both fits in one go: the current set alone decides, so once it exists
 * no alternative set is added.
 */
#include "analysis/response/FillCaseDiagnostics.h"

#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoCaseDiagnostics.h"

#include <memory>

void FillCaseDiagnostics(OoAnalysisData& analysis) {
  if (analysis.HasDiagnostics()) return;
  analysis.SetCaseDiagnostics(false, std::make_unique<OoCaseDiagnostics>(analysis, false));
  if (analysis.GetAlternativeAnovaResults() != nullptr)
    analysis.SetCaseDiagnostics(true, std::make_unique<OoCaseDiagnostics>(analysis, true));
}

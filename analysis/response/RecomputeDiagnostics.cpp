/*
 * Builds a new record for each filled slot; the old one stays in the analysis until the new one is
 * complete.
 */
#include "analysis/response/RecomputeDiagnostics.h"

#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoCaseDiagnostics.h"

#include <memory>

void RecomputeDiagnostics(OoAnalysisData& analysis) {
  for (bool alternative : {false, true}) {
    if (analysis.GetCaseDiagnostics(alternative) == nullptr) continue;
    analysis.SetCaseDiagnostics(alternative, std::make_unique<OoCaseDiagnostics>(analysis, alternative));
  }
}

/*
 * Rebuilds from the analysis whichever of its two case diagnostics already exist, and leaves an
 * absent one absent.
 */
#include "analysis/RecomputeDiagnostics.h"

#include "analysis/OoAnalysisData.h"
#include "analysis/OoCaseDiagnostics.h"

#include <memory>

void RecomputeDiagnostics(OoAnalysisData& analysis) {
  for (bool alternative : {false, true}) {
    if (analysis.GetCaseDiagnostics(alternative) == nullptr) continue;
    analysis.SetCaseDiagnostics(alternative, std::make_unique<OoCaseDiagnostics>(analysis, alternative));
  }
}

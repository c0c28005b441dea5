#include "ui/views/analysis/AnalysisViews.h"

#include "document/study/OoNodeTree.h"
#include "ui/views/analysis/OoDiagnosticsView.h"

void RegisterAnalysisViews(const OoViewRegistrar& enter) {
  if (!enter) return;
  enter(kNodeDiagnostics, [](OoDocument& document, OoNodeId id) { return NewDiagnosticsView(document, id); });
}

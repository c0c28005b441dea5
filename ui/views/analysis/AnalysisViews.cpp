#include "ui/views/analysis/AnalysisViews.h"

#include "ui/views/analysis/OoResponseModelView.h"

void RegisterAnalysisViews(const OoViewRegistrar& enter) {
  if (!enter) return;
  enter(kResponseModelViewKind,
        [](OoDocument& document, OoNodeId id) { return NewResponseModelView(document, id.GetIndex()); });
}

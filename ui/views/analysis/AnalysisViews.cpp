/*
 * Enters one creator per node kind with the registrar it is given, so that a view is built when
 * the registrar's owner calls the creator with a document and a node id. The creators hold no
 * state but the kind captured for the road map pages, and several kinds can share one view
 * constructor.
 */
#include "ui/views/analysis/AnalysisViews.h"

#include "document/study/OoNodeTree.h"
#include "ui/views/analysis/steps/OoAnalysisView.h"
#include "ui/views/analysis/reports/OoAnovaView.h"
#include "ui/views/analysis/reports/OoConstraintView.h"
#include "ui/views/analysis/diagnostics/OoDiagnosticsView.h"
#include "ui/views/analysis/evaluation/OoEvaluationResultsView.h"
#include "ui/views/analysis/effects/OoEffectsView.h"
#include "ui/views/analysis/reports/OoFitSummaryView.h"
#include "ui/views/analysis/model/OoResponseModelView.h"
#include "ui/views/analysis/steps/OoRoadMapView.h"
#include "ui/views/analysis/steps/OoTransformView.h"
#include "ui/views/analysis/evaluation/OoEvalGraphsView.h"
#include "ui/views/analysis/evaluation/OoEvalModelView.h"

void RegisterAnalysisViews(const OoViewRegistrar& enter) {
  // An empty registrar would throw std::bad_function_call at the first entry.
  if (!enter) return;
  enter(kAnalysisViewKind, [](OoDocument& document, OoNodeId) { return NewAnalysisView(document); });
  enter(kFitSummaryViewKind, [](OoDocument& document, OoNodeId id) { return NewFitSummaryView(document, id); });
  enter(kNodeDiagnostics, [](OoDocument& document, OoNodeId id) { return NewDiagnosticsView(document, id); });
  enter(kConstraintViewKind, [](OoDocument& document, OoNodeId id) { return NewConstraintView(document, id); });
  // The kind is captured by value because the creator can run after the loop has ended. Its
  // distance from kRoadMapFactorsKind is the page passed on, so the factors page is 0 and the
  // other pages depend on how their constants are spaced.
  for (const int kind : {kRoadMapFactorsKind, kRoadMapModelKind, kRoadMapDesignKind})
    enter(kind,
          [kind](OoDocument& document, OoNodeId) { return NewRoadMapView(document, kind - kRoadMapFactorsKind); });
  enter(kTransformViewKind, [](OoDocument& document, OoNodeId id) { return NewTransformView(document, id); });
  for (const int kind : {kAnovaViewKind, kAnovaRemlViewKind, kAnovaMlViewKind, kAnovaEmsViewKind})
    enter(kind, [](OoDocument& document, OoNodeId id) { return NewAnovaView(document, id); });
  enter(kEvaluationResultsViewKind,
        [](OoDocument& document, OoNodeId id) { return NewEvaluationResultsView(document, id); });
  for (const int kind : {kNodeEffects, kNodeWholePlotEffects, kNodeSubplotEffects})
    enter(kind, [](OoDocument& document, OoNodeId id) { return NewEffectsView(document, id); });
  // This view takes the index taken from the node id, not the id itself.
  enter(kResponseModelViewKind,
        [](OoDocument& document, OoNodeId id) { return NewResponseModelView(document, id.GetIndex()); });
  enter(kEvaluationModelViewKind, [](OoDocument& document, OoNodeId) { return NewEvalModelView(document); });
  enter(kEvaluationGraphsViewKind, [](OoDocument& document, OoNodeId) { return NewEvalGraphsView(document); });
}

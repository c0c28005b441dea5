/*
 * Enters a creator for each optimization node kind into a view factory, through the registrar the
 * caller passes in, then hands the same registrar on to the post-analysis views. No view is made
 * during registration; a creator makes one when it is called with a document.
 */
#include "ui/views/optimization/OptimizationViews.h"

#include "ui/views/optimization/PostAnalysisViews.h"

#include "ui/views/optimization/OoConfirmationView.h"
#include "ui/views/optimization/OoOptiResultsView.h"
#include "ui/views/optimization/OoOptiSelectView.h"
#include "ui/views/optimization/OoOptimizationView.h"
#include "ui/views/optimization/OoPointPredictionView.h"
#include "ui/views/optimization/graphs/OoOptiGraphsView.h"
#include "ui/views/optimization/graphs/OoOverlayGraphView.h"
#include "ui/views/optimization/graphs/OoOverlaySelectView.h"

void RegisterOptimizationViews(const OoViewRegistrar& enter) {
  // An empty registrar enters nothing, the post-analysis kinds included.
  if (!enter) return;
  enter(kOptiSelectViewKind, [](OoDocument& document, OoNodeId) { return NewOptiSelectView(document); });
  enter(kOptiResultsViewKind, [](OoDocument& document, OoNodeId) { return NewOptiResultsView(document); });
  // Only this creator passes the node on; the others make their view from the document alone,
  // whichever node asks.
  enter(kOptiGraphsViewKind, [](OoDocument& document, OoNodeId node) { return NewOptiGraphsView(document, node); });
  enter(kOverlaySelectViewKind, [](OoDocument& document, OoNodeId) { return NewOverlaySelectView(document); });
  enter(kOverlayGraphViewKind, [](OoDocument& document, OoNodeId) { return NewOverlayGraphView(document); });
  enter(kOptimizationViewKind, [](OoDocument& document, OoNodeId) { return NewOptimizationView(document); });
  enter(kPointPredictionViewKind, [](OoDocument& document, OoNodeId) { return NewPointPredictionView(document); });
  enter(kConfirmationViewKind, [](OoDocument& document, OoNodeId) { return NewConfirmationView(document); });
  RegisterPostAnalysisViews(enter);
}

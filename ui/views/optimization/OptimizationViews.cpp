#include "ui/views/optimization/OptimizationViews.h"

#include "ui/views/optimization/OoOptimizationView.h"

void RegisterOptimizationViews(const OoViewRegistrar& enter) {
  if (!enter) return;
  enter(kOptimizationViewKind, [](OoDocument& document, OoNodeId) { return NewOptimizationView(document); });
}

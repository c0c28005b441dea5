/*
 * Connects two node kinds to the functions that build their graph views; an empty registrar is
 * accepted and leaves nothing registered.
 */
#include "ui/views/graphs/GraphViews.h"

#include "document/study/OoNodeTree.h"
#include "ui/views/graphs/OoGraphColumnsView.h"
#include "ui/views/graphs/OoModelGraphView.h"

void RegisterGraphViews(const OoViewRegistrar& enter) {
  if (!enter) return;
  enter(kNodeModelGraphs, [](OoDocument& document, OoNodeId id) { return NewModelGraphView(document, id); });
  enter(kNodeGraphColumns, [](OoDocument& document, OoNodeId id) { return NewGraphColumnsView(document, id); });
}

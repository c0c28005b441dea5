#include "ui/views/graphs/GraphViews.h"

#include "document/study/OoNodeTree.h"
#include "ui/views/graphs/OoGraphColumnsView.h"

void RegisterGraphViews(const OoViewRegistrar& enter) {
  if (!enter) return;
  enter(kNodeGraphColumns, [](OoDocument& document, OoNodeId id) { return NewGraphColumnsView(document, id); });
}

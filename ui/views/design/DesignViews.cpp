#include "ui/views/design/DesignViews.h"

#include "ui/views/design/OoDesignStatusView.h"

void RegisterDesignViews(const OoViewRegistrar& enter) {
  if (!enter) return;
  enter(kDesignStatusViewKind, [](OoDocument& document, OoNodeId) { return NewDesignStatusView(document); });
}

/*
 * Enters factories for the design view and the design status view through the given registrar; an
 * empty registrar enters nothing.
 */
#include "ui/views/design/DesignViews.h"

#include "ui/views/design/OoDesignStatusView.h"
#include "ui/views/design/OoDesignView.h"

void RegisterDesignViews(const OoViewRegistrar& enter) {
  if (!enter) return;
  enter(kDesignViewKind, [](OoDocument& document, OoNodeId) { return NewDesignView(document); });
  enter(kDesignStatusViewKind, [](OoDocument& document, OoNodeId) { return NewDesignStatusView(document); });
}

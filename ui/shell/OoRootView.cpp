/*
 * Creates the root view and picks its window from the run count at that moment.
 */
#include "ui/shell/OoRootView.h"

#include "design/object/OoDesign.h"
#include "document/OoDocument.h"
#include "ui/shell/OoRootWindow.h"
#include "ui/shell/OoStartWindow.h"

OoPrintableWindow* OoRootView::CreateWindow() {
  if (m_document.GetDesign().GetRunCount() == 0) return new OoStartWindow(GetHostPane(), m_source);
  return new OoRootWindow(GetHostPane(), m_document);
}

// The id is unused; the parameter matches the signature RegisterViewCreator takes.
OoView* CreateRootView(OoDocument& document, OoNodeId /*id*/) { return new OoRootView(document); }

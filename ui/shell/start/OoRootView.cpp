/*
 * Chooses the root node's window by the design's run count; views from CreateRootView pass no
 * source, so the start page uses the application's recent files.
 */
#include "ui/shell/start/OoRootView.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "ui/shell/start/OoRootWindow.h"
#include "ui/shell/start/OoStartWindow.h"

OoPrintableWindow* OoRootView::CreateWindow() {
  if (m_document.GetDesign().GetRunCount() == 0) return new OoStartWindow(GetHostPane(), m_source);
  return new OoRootWindow(GetHostPane(), m_document);
}

OoView* CreateRootView(OoDocument& document, OoNodeId /*id*/) { return new OoRootView(document); }

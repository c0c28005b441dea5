#pragma once
// OoRootView: the view of the navigation tree's root node (kind 0). Its
// window is the start page (OoStartWindow) while the design has no runs and
// the comments page (OoRootWindow) once it has; each rebuild of the window
// decides anew. The window paints the whole pane.
#include "factors/vocabulary/OoNodeId.h"
#include "ui/shell/start/OoStartWindow.h"
#include "ui/toolkit/windows/OoView.h"

#include <utility>

class OoDocument;

class OoRootView : public OoView {
 public:
  // The start page lists the recent files of source (the application's
  // list when empty).
  explicit OoRootView(OoDocument& document, OoStartWindow::RecentFileSource source = {})
      : m_document(document), m_source(std::move(source)) {}

  OoPrintableWindow* CreateWindow() override;
  bool WantsBackgroundErased() override { return false; }

 private:
  OoDocument& m_document;
  OoStartWindow::RecentFileSource m_source;
};

// The view factory's creator of kind 0.
OoView* CreateRootView(OoDocument& document, OoNodeId id);

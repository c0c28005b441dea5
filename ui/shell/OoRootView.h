#pragma once
// OoRootView: the view of the navigation tree's root node (kind 0). Its
// window is the start page (OoStartWindow) while the design has no runs and
// the comments page (OoRootWindow) once it has; each rebuild of the window
// decides anew. The window paints the whole pane.
#include "factors/OoNodeId.h"
#include "ui/toolkit/OoView.h"

class OoDocument;

class OoRootView : public OoView {
 public:
  explicit OoRootView(OoDocument& document) : m_document(document) {}

  OoPrintableWindow* CreateWindow() override;
  bool WantsBackgroundErased() override { return false; }

 private:
  OoDocument& m_document;
};

// The view factory's creator of kind 0.
OoView* CreateRootView(OoDocument& document, OoNodeId id);

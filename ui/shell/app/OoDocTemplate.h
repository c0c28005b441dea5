#pragma once
// OoDocTemplate: the program's one document template (resource 128): the
// document string and the factories of the document adapter, the main frame
// and the right pane. The classes behind them come with their own parts of
// the shell; until a factory is filled the template cannot open a window.
// Tests fill them with doubles.
#include <functional>
#include <memory>
#include <string>

#include "factors/vocabulary/OoNodeId.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"

class OoShellNavigation;
class OoShellPane;
class OoTransfer;
class OoView;

// The framework document over the one study (the document adapter's role).
class OoShellDocument {
 public:
  virtual ~OoShellDocument() = default;
  // Asks to save a modified design; false when the user cancelled.
  virtual bool SaveModified() = 0;
  // Empties the document for a new design.
  virtual bool OnNewDocument() = 0;
  // Reads the design file; false when it could not be read.
  virtual bool OnOpenDocument(const std::string& path) = 0;
  virtual std::string GetPathName() const = 0;
  virtual void SetModified(bool modified) = 0;

  // What the main frame asks of the document adapter; the defaults serve a
  // document without views.
  virtual bool IsModified() const { return false; }
  // Lets the current view finish its pending edit; answers whether it may go.
  virtual bool CanChangeView() { return true; }
  // The view cache keeps view alone (null: none, and the main view's tab
  // strip goes too).
  virtual void SetCurrentView(OoView* /*view*/) {}
  virtual OoView* GetCurrentView() const { return nullptr; }
  // Makes (or finds) the view of the node at the row and shows it; false
  // when it could not be shown.
  virtual bool SelectNodeByRow(int /*row*/) { return false; }
  // Selects the row in the navigation tree.
  virtual void SetTreeRow(int /*row*/) {}
  virtual void DiscardCachedViews(int /*viewKind*/) {}
  // The cached views of an analysis's nodes except the current one.
  virtual void DiscardResponseViews(int /*analysisIndex*/) {}
  virtual void UpdateNavigationView() {}
  virtual void UpdateAllViews() {}
  // The path without a change of the recent files.
  virtual void SetPathName(const std::string& /*path*/) {}
  virtual void SetDefaultPath(const std::string& /*path*/) {}
  virtual std::string GetDefaultPath() const { return std::string(); }
  virtual void ResetPathAfterFailedOpen() {}
  // Saves the study under the path (an empty one asks for a name); replace
  // makes it the document's path, otherwise it is a copy. False when the
  // user cancelled or the file could not be written.
  virtual bool DoSave(const std::string& /*path*/, bool /*replace*/) { return false; }
  // The cached view of a node (code kind * 10000 + index); null when none.
  virtual OoView* FindCachedView(int /*nodeCode*/) const { return nullptr; }
  // The node's view, cached or made (the id changed to the node it shows);
  // null when none could be made.
  virtual OoView* GetNodeView(OoNodeId& /*id*/) { return nullptr; }
  // Makes the main view the frame's active view.
  virtual void ActivateView() {}
  // A command the active view left (Save, Save As ...): true when handled;
  // its state: true when the document decides (enabled set).
  virtual bool OnCommand(int /*commandId*/) { return false; }
  virtual bool OnUpdateCommand(int /*commandId*/, bool& /*enabled*/) { return false; }
  // The right pane, handed over by the frame (null when it goes).
  virtual void SetMainView(OoShellPane* /*pane*/) {}
  // The left pane and its tree's value link (the selected row), handed over
  // by the frame (null when they go).
  virtual void SetNavigationView(OoShellNavigation* /*navigation*/) {}
  virtual void SetTreeValue(OoTransfer* /*tree*/) {}
};

// The main frame's role: it is made once, shown once and takes the
// application's commands that are its own.
class OoShellFrame {
 public:
  virtual ~OoShellFrame() = default;
  // Shows the frame (minimized when asked) once the document is ready.
  virtual void Show(bool minimized) = 0;
  // Handles a command posted to the frame (10104, 57665 ...); false when it
  // is not the frame's.
  virtual bool OnCommand(int commandId) = 0;
  // The right pane, once the template made it (null before it goes); it is
  // offered every command first.
  virtual void SetMainPane(OoShellPane* /*pane*/) {}
};

// The right pane's role (the main view): it sits in the frame's right
// splitter pane and is offered commands and their states before the
// document, the frame and the application.
class OoShellPane {
 public:
  virtual ~OoShellPane() = default;
  virtual bool OnCommand(int /*commandId*/) { return false; }
  virtual bool OnUpdateCommand(int /*commandId*/, bool& /*enabled*/) { return false; }
  // The same with the menu text and check mark; by default OnUpdateCommand.
  virtual bool OnUpdateCommandState(OoCommandUpdate& state) { return OnUpdateCommand(state.id, state.enabled); }

  // What the document adapter asks of the main view; the defaults serve a
  // pane that shows no views.
  // The view it shows; null when none.
  virtual OoView* GetCurrentView() const { return nullptr; }
  virtual void SetCurrentView(OoView* /*view*/) {}
  // Lets the current view go, its pending edit kept (commit) or given up;
  // false when the view stays.
  virtual bool CanLeaveView(bool /*commit*/) { return true; }
  // Shows the node's view (the tab strip rebuilt when asked); the id becomes
  // the node really shown. False when nothing could be shown.
  virtual bool ShowNodeView(OoNodeId& /*id*/, bool /*rebuildTabs*/) { return false; }
  virtual bool HasTabStrip() const { return false; }
  virtual void DestroyTabStrip() {}
  // Moves the tab strip's focus to the tab, which selects it as a click does.
  virtual void FocusTab(int /*index*/) {}
  // The tab strip's value (the selected tab) without selecting.
  virtual void SetTabValue(int /*index*/) {}
  virtual void Invalidate() {}
  // Becomes the frame's active view.
  virtual void Activate() {}
};

// The navigation tree's pane (the left pane).
class OoShellNavigation {
 public:
  virtual ~OoShellNavigation() = default;
  // Redraws the tree from the document's node tree.
  virtual void UpdateView() = 0;
};

class OoDocTemplate {
 public:
  // The template shares its number with the program's icon.
  static constexpr int kResourceId = kProgramIconId;
  // The parts of resource 128's document string, by position.
  enum EDocString { kWindowTitle, kDocName, kFileNewName, kFilterName, kFilterExt, kRegFileTypeId, kRegFileTypeName };

  using DocumentFactory = std::function<std::unique_ptr<OoShellDocument>()>;
  using FrameFactory = std::function<std::unique_ptr<OoShellFrame>(OoShellDocument&)>;
  using PaneFactory = std::function<std::unique_ptr<OoShellPane>(OoShellFrame&)>;

  // "Tessaryn 10.0.7\nMyDesign\n\nTessaryn Design File (*.vqpx)\n.vqpx\nKorvaneDesignFile\nTessaryn Design File":
  // the product's name in every part a user reads; the file type's id is a key of the desktop's.
  static const std::string& GetDocumentString();
  // One part of it ("" past the end).
  static std::string GetDocString(EDocString part);

  DocumentFactory documentFactory;
  FrameFactory frameFactory;
  PaneFactory paneFactory;

  // Every factory is filled.
  bool IsComplete() const { return documentFactory && frameFactory && paneFactory; }
};

// The factories the program's window path starts with; the parts of the
// shell that make the document adapter, main frame and main view fill them.
OoDocTemplate& GetProgramDocTemplate();

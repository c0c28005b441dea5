#pragma once
// OoDocTemplate: the program's one document template (resource 128): the
// document string and the factories of the document adapter, the main frame
// and the right pane. The classes behind them come with their own parts of
// the shell; until a factory is filled the template cannot open a window.
// Tests fill them with doubles.
#include <functional>
#include <memory>
#include <string>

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
};

// The right pane's role (the main view).
class OoShellPane {
 public:
  virtual ~OoShellPane() = default;
};

class OoDocTemplate {
 public:
  static constexpr int kResourceId = 128;
  // The parts of resource 128's document string, by position.
  enum EDocString { kWindowTitle, kDocName, kFileNewName, kFilterName, kFilterExt, kRegFileTypeId, kRegFileTypeName };

  using DocumentFactory = std::function<std::unique_ptr<OoShellDocument>()>;
  using FrameFactory = std::function<std::unique_ptr<OoShellFrame>(OoShellDocument&)>;
  using PaneFactory = std::function<std::unique_ptr<OoShellPane>(OoShellFrame&)>;

  // "Tessaryn 10.0.7\nMyDesign\n\nDesign File (*.vqpx)\n.vqpx\nKorvaneDesignFile\nKorvane Design File"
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

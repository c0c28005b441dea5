#pragma once
// OoPrintableWindow: the base of every window a view shows in the right
// pane (grids, graph windows, the build window, the optimization and start
// windows, the message and empty windows). It adds what the main view asks
// of the current view's window: a printout, export into a stream, view
// commands and their updates, size adjustment, activation, and the
// pending-edit protocol used before a view is left.
//
// focusChild, when set, takes the focus whenever the window gets it. A
// hosted page (a dialog's window made inside this one) is also the focus
// child and fills the client area at every change of size.
#include "foundation/values/OoRect.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <string>
#include <vector>

class OoExportStream;
class OoPrintout;
class OoStream;
struct OoPrintInfo;
class wxUpdateUIEvent;

class OoPrintableWindow : public OoWindow {
 public:
  OoPrintableWindow(wxWindow* parent, const std::string& name);

  // Null: the window cannot be printed ("Cannot print from this view!").
  virtual OoPrintout* CreatePrintout(OoPrintInfo* info);
  virtual bool CanPrint() { return false; }
  // Print preview and page numbers need true.
  virtual bool PrintsPages() { return false; }
  // The export offers the picture formats beside the table formats.
  virtual bool ExportsAsPicture() { return false; }
  // Beside its picture, the window writes its graph's data (.csv, .xml).
  virtual bool ExportsPictureData() { return false; }
  // False: the view switches redrawing off around a rebuild.
  virtual bool RedrawsDuringRebuild() { return true; }
  // A committed pending edit marks the document modified.
  virtual bool EditsDocument() { return true; }
  // The study was saved while the window was up: what it would count as a
  // change is in the file now.
  virtual void OnStudySaved() {}
  // Writes into the stream the caller chose by the file's extension (null
  // when no kind fits).
  virtual void ExportCommand(int commandId, OoExportStream* stream);
  // Writes the file itself, in the format of the path's extension (graph
  // windows: their picture or data); the base writes nothing.
  virtual void ExportToFile(int /*commandId*/, const std::string& /*path*/) {}
  // A file command over a file stream the caller opened or will let the
  // window open (the import reads it); the base does nothing.
  virtual void FileCommand(int /*commandId*/, OoStream* /*stream*/) {}
  virtual int UnusedQuery() { return 0; }
  // The edit commands 57632 to 57644, Office export 7002 and 7003 and
  // others that views and tool pages pass on.
  virtual void OnViewCommand(int commandId);
  // The base disables the command.
  virtual void OnUpdateViewCommand(wxUpdateUIEvent& update);
  virtual OoSize AdjustSize(const OoSize& size) { return size; }
  // Gives the window the keyboard focus.
  virtual void Activate();
  // False, with a beep, while any window's mouse drag runs.
  virtual bool CanDeactivate(bool flag);
  virtual bool HasPendingEdit() { return false; }
  virtual bool CommitPendingEdit(bool ask);
  // What the view's tool palettes must leave clear, in screen coordinates
  // (a graph window: each graph's plot area with its axes and their
  // labels); none in the base.
  virtual std::vector<OoRect> GetPaletteKeepOutRects() { return {}; }

  void OnSetFocus(wxWindow* previous) override;
  // A hosted page fills the client area; without one the base answer.
  bool OnSize(const OoRect& clientRect) override;
  void SetFocusTarget(OoWnd* child) { m_focusChild = child; }
  OoWnd* GetFocusTarget() const { return m_focusChild; }
  // Makes page the focus child and the window's filling, and sizes it now.
  void HostPage(OoWnd* page);

 private:
  // Whether child is still a live child window: the pointer is compared,
  // never followed, until a live peer shows it.
  bool HoldsChild(const OoWnd* child) const;

  OoWnd* m_focusChild = nullptr;
  OoWnd* m_hostedPage = nullptr;
};

// The platform's edit commands, from Clear to Redo.
inline constexpr int kEditClear = 57632;
inline constexpr int kEditClearAll = 57633;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditFind = 57636;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditPasteLink = 57638;
inline constexpr int kEditPasteSpecial = 57639;
inline constexpr int kEditRepeat = 57640;
inline constexpr int kEditReplace = 57641;
inline constexpr int kEditSelectAll = 57642;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline bool IsEditCommand(int id) { return id >= kEditClear && id <= kEditRedo; }

#pragma once
// The main frame's splitter between the navigation tree and the main view.
// A wheel turn goes to the active pane first, then to the others row by row
// and column by column, until one takes it. A pane takes it when the shell
// passes it on (the tree pane, the main view's current window) or, for a
// window of ours, when its OnMouseWheel does.
#include "foundation/values/OoPoint.h"

class wxSplitterWindow;
class wxWindow;

class OoSplitter {
 public:
  // Makes the splitter window inside parent; it owns this object.
  explicit OoSplitter(wxWindow* parent);
  OoSplitter(const OoSplitter&) = delete;
  OoSplitter& operator=(const OoSplitter&) = delete;

  wxSplitterWindow* GetWindow() const { return m_window; }
  // The panes side by side (columns 0 and 1 of row 0).
  void SplitVertically(wxWindow* left, wxWindow* right, int sash);
  // The pane (0 or 1) that has the focus; -1 none.
  void SetActivePane(int column) { m_activePane = column; }
  int GetActivePane() const { return m_activePane; }
  wxWindow* GetPane(int column) const;

  bool OnMouseWheel(int flags, int delta, const OoPoint& point);
  bool ForwardWheelToPane(wxWindow* pane, int flags, int delta, const OoPoint& point);

 private:
  friend class WxSplitterPeer;
  ~OoSplitter() = default;

  wxSplitterWindow* m_window = nullptr;
  int m_activePane = 0;
};

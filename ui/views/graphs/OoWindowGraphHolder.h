#pragma once
// OoWindowGraphHolder: the graph holder of a graph window. It fills the
// window services the holder leaves open from the window it is bound to:
// the dialog parent of the graphs' editors (the window's parent), the
// window itself, invalidation, the client rectangle, client drawing
// contexts, redrawing, the Copy command and the scroll-bar positions the
// window records. Without a bound window that exists every service answers
// false, an empty rectangle or null.
#include "drawing/holder/OoGraphHolder.h"

class OoGraphWindow;

class OoWindowGraphHolder : public OoGraphHolder {
 public:
  OoWindowGraphHolder() = default;

  void* GetDialogParent() const override;
  void* GetWindow() const override;
  bool Invalidate() override;
  bool InvalidateRect(const OoRect& rect, bool erase) override;
  bool GetClientRect(OoRect& rect) const override;
  std::unique_ptr<OoClientDC> CreateClientDC() override;
  void Redraw() override;
  // Copy (57634) puts the graphs on the clipboard; other commands are ignored.
  void OnCommand(int command) override;
  int GetScrollPosition(int bar) const override;
  void SetScrollBar(int bar, int minimum, int maximum, int page) override;

  void Bind(OoGraphWindow* window) { m_window = window; }
  OoGraphWindow* GetBoundWindow() const { return m_window; }

 private:
  bool HasLiveWindow() const;

  OoGraphWindow* m_window = nullptr;
};

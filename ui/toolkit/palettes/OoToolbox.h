#pragma once
// Tool palettes: OoToolbox is a small floating frame (a mini frame on the
// view's host pane) holding one or more tool pages (OoToolDialog, modeless
// dialogs); with two or more titled pages a tab strip above the page
// switches between them. A palette is named by its command id (32001 to
// 32100); the view's menu toggles it through the "show" property under
// that id, and "enab" allows or forbids showing it.
//
// The palette object belongs to its view (OoView::AddToolbox); its frame is
// made by Place and destroyed with the object. Pages belong to the palette
// until its window exists, then to their windows.
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <memory>
#include <string>
#include <vector>

class OoTabControl;
class OoToolboxClient;
class OoToolboxHostWatch;
class OoUndoManager;
class OoTable;
class OoExportableGridView;
class wxMiniFrame;
class wxUpdateUIEvent;
class wxWindow;

// The empty template of the general tool pages.
inline constexpr int kToolPageTemplate = 5267;
// The tab strip of a palette with several pages.
inline constexpr int kPaletteTabStripId = 3227;
// The start size of a palette frame.
inline constexpr int kPaletteStartWidth = 100;
inline constexpr int kPaletteStartHeight = 300;

// A tool page: a modeless dialog inside a palette. Enter notifies the
// listener with the focused control's key instead of closing the page.
class OoToolDialog : public OoDialog {
 public:
  OoToolDialog(wxWindow* parent, int templateId);
  // Enter: the focused control's key goes to the listener.
  void OnOKCommand() override;
  // The page's four margins (left, top, right, bottom).
  const int* GetMargins() const { return margins; }
  void SetMargins(int left, int top, int right, int bottom);
  // Creates the page's window inside parent (hidden); false when it fails.
  bool CreatePage(wxWindow* parent);
};

class OoToolbox : public OoInterface, public LBroadcaster {
 public:
  OoToolbox(wxWindow* parent, int commandId, std::string title, bool resizable = false);
  // Destroys the frame (the pages go with it), or deletes the pages that
  // never got a window.
  ~OoToolbox() override;
  OoToolbox(const OoToolbox&) = delete;
  OoToolbox& operator=(const OoToolbox&) = delete;

  void AddPage(OoToolDialog* page, std::string title);
  void SelectPage(int index);
  void FitToPages();
  bool Place();
  virtual void Show();
  void Hide();

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  OoToolDialog* GetPage(int index) const;
  int GetCurrentPage() const { return m_currentPage; }
  void SetCurrentPage(int index);
  void SetNotifyTarget(OoNotify* target) { m_notifyTarget = target; }
  OoNotify* GetNotifyTarget() const { return m_notifyTarget; }

  int GetCommandId() const { return m_commandId; }
  const std::string& GetTitle() const { return m_title; }
  bool IsResizable() const { return m_resizable; }
  bool IsEnabled() const { return m_enabled; }
  bool IsVisible() const { return m_visible; }
  bool IsShowPending() const { return m_showPending; }
  bool IsCreated() const { return m_created; }
  wxWindow* GetParent() const { return m_parent; }
  wxMiniFrame* GetFrame() const { return m_frame; }
  OoToolboxClient* GetClient() const { return m_client; }
  const std::vector<std::string>& GetPageTitles() const { return m_pageTitles; }
  // The frame's top-left on the screen; (0, 0) without a frame.
  OoPoint GetScreenPosition() const;
  // Moves the frame to a place of the caller's (a remembered one), kept on
  // the screen as Place keeps its own; the palette then no longer follows
  // its host.
  void MoveTo(const OoPoint& screenPoint);
  // The top-left where Place puts the frame for a host whose screen
  // rectangle is given, clamped to the virtual screen.
  static OoPoint PlacementFor(int commandId, const OoRect& hostScreenRect);
  // A top-left brought back onto the virtual screen.
  static OoPoint ClampToScreen(OoPoint at);
  // Until it is moved, a placed palette keeps the place the host's present
  // rectangle gives, clear of the other palettes shown.
  void FollowHost();
  // Placed by the host and not moved since (by the user or MoveTo).
  bool FollowsHost() const;
  // Once the events waiting now are handled, every palette that follows its
  // host takes its place again: a window that has laid out what palettes
  // must leave clear (a graph's axes) asks for it.
  static void FollowHostsSoon();

  bool HasKey(const OoPropertyKey& key) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;

  // The frame's events.
  void OnClose();
  void OnSize(const OoSize& clientSize);
  bool OnKeyDown(const OoKeyEvent& key);
  void OnMenuCommand(int commandId);
  // The current page's menu updates its items; without one they are off.
  void OnUpdateMenuCommand(wxUpdateUIEvent& update);
  // The size the client needs for the current page.
  OoSize PageAreaSize() const;
  // Shows the current page in the client and fits the frame to it.
  void ShowCurrentPage();

 private:
  friend class OoToolboxClient;
  void ClientGone() { m_client = nullptr; }
  // The place by the host's rectangle, moved down (then right) off the other
  // shown palettes it would cover.
  OoPoint ReckonPlace() const;

  // Null once the palette is gone: the frame's handlers hold it.
  std::shared_ptr<OoToolbox*> m_self;
  wxWindow* m_parent;
  OoToolboxClient* m_client = nullptr;
  std::string m_title;
  bool m_resizable;
  int m_commandId;
  bool m_enabled = true;
  bool m_visible = false;
  bool m_showPending = false;
  bool m_created = false;
  // Placed by the host and not moved since; where it was put last.
  bool m_followsHost = false;
  OoPoint m_placedAt{0, 0};
  std::unique_ptr<OoToolboxHostWatch> m_hostWatch;
  OoNotify* m_notifyTarget = nullptr;
  wxMiniFrame* m_frame = nullptr;
  std::vector<std::string> m_pageTitles;
  std::vector<OoToolDialog*> m_pages;
  int m_currentPage = -1;
};

// The client window of a palette: the tab strip and the pages.
class OoToolboxClient : public LBroadcaster, public OoWindow {
 public:
  OoToolboxClient(OoToolbox& toolbox, wxWindow* frame);
  ~OoToolboxClient() override;
  void OnAttached() override;
  // The strip's change of tab reaches Notify.
  bool HandlesNotify(int code, int controlId) override;
  void Notify(const OoPropertyKey& key) override;
  OoTabControl* GetTabControl() const { return m_tabControl; }
  OoSize GetTabSize() const { return m_tabSize; }
  // Shows the strip and makes its height at least what its tabs need; the
  // width they need (0 before) bounds the palette's width from below.
  void FitTabStrip();
  int GetTabMinimumWidth() const { return m_tabMinimumWidth; }

 private:
  OoToolbox& m_toolbox;
  OoTabControl* m_tabControl = nullptr;
  OoSize m_tabSize{0, 0};
  int m_tabMinimumWidth = 0;
};

OoToolbox* CreateToolbox(wxWindow* parent, int commandId, const std::string& title);
OoToolbox* CreateToolboxAt(wxWindow* parent, int commandId, const std::string& title, bool resizable);
OoToolbox* CreateToolboxWithPage(wxWindow* parent, int commandId, int templateId, const std::string& title);

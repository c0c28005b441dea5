#pragma once
// OoView: the base of every view that fills the right pane of the main
// window. A view owns the window that shows it, its "&View" menu, an
// optional extra top-level menu and its floating tool palettes; an interface
// set ties the menus, palettes and tool pages to the view, and a UI manager
// copies values between program variables and controls.
//
// Command path: a control, menu item or tool page notifies its interface,
// the set passes the key on to the view (OnCommand), which pulls the key's
// value into its linked variables, runs HandleCommand, pushes every linked
// value back and rebuilds its window unless NeedsRefreshAfter says no.
//
// A view is deleted only through DeleteView (the view cache does it).
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OoExportableGridView;
class OoExportStream;
class OoStream;
class OoMessageWindow;
class OoErrorMessageView;
class OoToolbox;
struct OoKeyEvent;
class wxUpdateUIEvent;
class wxWindow;

// What a file command hands the view: an export stream to write into, a
// file stream to read or write, or a path the window writes itself.
struct OoCommandArgument {
  OoExportStream* exportStream = nullptr;
  OoStream* fileStream = nullptr;
  std::string path;
};

// The command ids the views share.
inline constexpr int kCmdPreferences = 7000;
inline constexpr int kCmdManagePreferences = 7001;
inline constexpr int kCmdPaletteTabStrip = 3227;
inline constexpr int kCmdFirstPalette = 32001;
inline constexpr int kCmdLastPalette = 32100;
inline constexpr int kCmdPopOutView = 32684;
inline constexpr int kCmdToolbar = 59392;
inline constexpr int kCmdStatusBar = 59393;
// Messages of OnViewMessage: recompute, push the linked values; the study
// was fitted again while the view was up (a view holding a copy of the
// study takes it again).
inline constexpr int kViewMsgRecompute = 256;
inline constexpr int kViewMsgPushValues = 257;
inline constexpr int kViewMsgStudyRefitted = 260;
// The study was saved: the view counts its changes from what the file keeps.
inline constexpr int kViewMsgStudySaved = 261;

class OoView : public OoNotify, public LListener, public LBroadcaster {
 public:
  OoView();
  ~OoView() override;
  OoView(const OoView&) = delete;
  OoView& operator=(const OoView&) = delete;

  // Notifications of the interface set arrive here.
  void Notify(const OoPropertyKey& key) override { OnCommand(key); }
  // Relays a broadcast to this view's own listeners (not back to itself).
  void OnMessage(std::uint16_t id, void* parameter) override;

  // Pulls the control's value, handles the command and pushes the values;
  // a command that needs a refresh has it posted (PostRefreshLayout).
  virtual void OnCommand(const OoPropertyKey& key);
  virtual void RemoveToolbox(OoToolbox*& toolbox);
  virtual void HideToolboxes();
  virtual OoPrintableWindow* CreateWindow();
  virtual bool CanCreateWindow(std::string& reason);
  virtual OoView* Clone();
  virtual void OnPreferencesCommand(int commandId);
  virtual void OnUpdateCommand(wxUpdateUIEvent& update);
  virtual void ForwardUpdateToWindow(wxUpdateUIEvent& update);
  virtual void ForwardCommandToWindow(int commandId, OoExportStream* stream);
  // A file command with its argument: a path goes to the window's
  // ExportToFile, a file stream to its FileCommand, an export stream (or
  // none) through ForwardCommandToWindow.
  virtual void OnCommandWithArgument(int commandId, const OoCommandArgument& argument);
  virtual bool OnViewMessage(int message, void* parameter);
  virtual bool ForwardKeyToWindow(const OoKeyEvent& key);
  virtual bool Refresh();
  virtual void HandleCommand(const OoPropertyKey& key);
  virtual bool NeedsRefreshAfter(const OoPropertyKey& key);
  virtual bool WantsBackgroundErased() { return true; }
  virtual bool HasPendingEdit();
  virtual bool CommitPendingEdit(bool ask);
  virtual bool CanClose();
  virtual bool GetCloseAnswer() { return m_closeAnswer; }
  virtual bool EditsDocument();
  // The study was saved while the view was up: the next leave counts only
  // what changed since (the window's too).
  virtual void OnStudySaved();
  // A change the view made to the study that no leave has counted yet (a
  // term picked on a plot): asked before the study is given up while the
  // view is still shown.
  virtual bool HasUncountedChange() { return false; }
  virtual bool Deactivate(bool leaving);
  virtual bool ConfirmDependentOpen() { return true; }
  // Whether the user may go on to the step after this view (an effects view
  // may ask about its term selection first).
  virtual bool AcceptsNextStep() { return true; }
  virtual bool Recompute() { return true; }
  virtual void ShowToolboxes(bool flag);
  virtual void BuildMenu();
  virtual void AddViewMenuItems(OoMenu& menu);
  virtual void CreateExtraMenu() {}
  virtual void CreateToolboxes() {}
  virtual void LinkValues() {}
  virtual std::string GetHelpMessage(int index);
  virtual int GetMode() { return m_mode; }
  virtual void AfterChange() {}

  void AddToolbox(OoToolbox* toolbox);
  void LinkValue(const OoPropertyKey& key, const OoLink& link);
  bool ShowsBarItems() const { return m_showsBarItems; }
  // Where the view shows the bar items: a separator, "Pop-Out &View", a
  // separator, "&Toolbar" and "&Status Bar"; nothing otherwise (a pop-out).
  void AddPopOutAndBarItems(OoMenu& menu) const;
  void SetHostPane(wxWindow* host) { m_host = host; }
  wxWindow* GetHostPane() const { return m_host; }
  void RebuildWindow(bool show);
  void DestroyWindow();
  bool RefreshLayout();
  // RefreshLayout once the current event is over, skipped when the view is
  // gone by then; at once where nothing can be posted to the window thread.
  void PostRefreshLayout();
  bool LayoutWindow();
  void SetWindowBounds(const OoRect& rect, bool repaint);
  // 0 hides, anything else shows.
  void ShowWindow(int showCommand);
  OoMessageWindow* CreateMessageWindow(const std::string& message, const std::string& heading, int alignment);
  void SetReportSectionRows(std::vector<int> rows);

  // Hides the palettes, destroys the window and deletes the view; a pop-out
  // view's frame (the host's parent) goes after it. Nothing for null.
  static void DeleteView(OoView* view);
  static OoErrorMessageView* CreateErrorMessageView(std::string text);

  OoPrintableWindow* GetWindow() const { return m_window; }
  OoMenu& GetViewMenu() { return m_viewMenu; }
  OoMenu* GetExtraMenu() const { return m_extraMenu.get(); }
  const std::vector<OoToolbox*>& GetToolboxes() const { return m_toolboxes; }
  const std::vector<std::int64_t>& GetSavedPages() const { return m_savedPages; }
  OoInterfaceSet& GetInterfaces() { return m_interfaces; }
  OoUIManager& GetUIManager() { return m_uiManager; }
  bool IsPopOut() const { return m_isPopOut; }
  void SetPopOut(bool popOut);
  bool GetPopOutReport() const { return m_popOutReport; }
  void SetPopOutReport(bool on) { m_popOutReport = on; }
  void SetReportGrid(OoExportableGridView* grid) { m_reportGrid = grid; }
  // The integer set to 0 after each new window.
  int GetWindowTag() const { return m_windowTag; }
  // Marks the view while a pop-out copy of it is made.
  void SetBeingCloned(bool on) { m_beingCloned = on; }
  bool IsBeingCloned() const { return m_beingCloned; }

 protected:
  void SetExtraMenu(std::unique_ptr<OoMenu> menu) { m_extraMenu = std::move(menu); }
  void SetShowsBarItems(bool on) { m_showsBarItems = on; }
  void SetMode(int mode) { m_mode = mode; }
  // The answer GetCloseAnswer gives, for a view whose CanClose decides itself.
  void SetCloseAnswer(bool answer) { m_closeAnswer = answer; }

 private:
  void RemoveExtraMenu();

  OoPrintableWindow* m_window = nullptr;
  wxWindow* m_host = nullptr;
  OoExportableGridView* m_reportGrid = nullptr;
  std::int32_t m_mode = 0;
  OoMenu m_viewMenu{1000};
  std::unique_ptr<OoMenu> m_extraMenu;
  bool m_showsBarItems = true;
  bool m_isPopOut = false;
  bool m_closeAnswer = false;
  std::vector<OoToolbox*> m_toolboxes;
  std::vector<std::int64_t> m_savedPages;
  OoInterfaceSet m_interfaces;
  OoUIManager m_uiManager;
  bool m_popOutReport = false;
  int m_windowTag = 0;
  bool m_beingCloned = false;
};

// The view of nodes without one of their own: a blank window.
class OoEmptyView : public OoView {
 public:
  OoEmptyView();
  OoPrintableWindow* CreateWindow() override;
};

// A view that shows only an error text.
class OoErrorMessageView : public OoView {
 public:
  explicit OoErrorMessageView(std::string text) : m_text(std::move(text)) {}
  OoPrintableWindow* CreateWindow() override;
  const std::string& GetText() const { return m_text; }

 private:
  std::string m_text;
};

// A window that shows one centred text on the button face.
class OoEmptyWindow : public OoPrintableWindow {
 public:
  OoEmptyWindow(wxWindow* parent, std::string text);
  void Draw(OoDC& dc) override;
  const std::string& GetText() const { return m_text; }

 private:
  std::string m_text;
};

// The text of an empty view.
inline constexpr const char* kEmptyViewText = "[this space intentionally left blank]";

// A window with a heading (in rich-text markup) above a body text.
class OoMessageWindow : public OoPrintableWindow {
 public:
  // Alignment of the body: 1 left, 2 centred, 3 right.
  OoMessageWindow(wxWindow* parent, std::string message, std::string heading, int alignment);
  void Draw(OoDC& dc) override;
  const std::string& GetMessage() const { return m_message; }
  const std::string& GetHeading() const { return m_heading; }
  int GetAlignment() const { return m_alignment; }

 private:
  std::string m_message;
  std::string m_heading;
  int m_alignment;
};

// The welcome texts of the base view's window.
std::string WelcomeMessageText();
std::string WelcomeHeadingMarkup();

// The process-wide cloning flag: the number of the pop-out whose copy is
// being made, 0 when none is. Palettes made meanwhile carry the number after
// their title ("%s %d").
int GetCloningPopOutNumber();
void SetCloningPopOutNumber(int number);

// The screen positions of palettes by command id, remembered while the
// program runs.
std::map<int, OoPoint>& RememberedPalettePositions();

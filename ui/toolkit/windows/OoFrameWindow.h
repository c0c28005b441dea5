#pragma once
// The program's main frame window on the toolkit: a top-level frame with a
// menu bar, a tool bar, a status bar of four fields (message, CAP, NUM,
// SCRL) and a splitter of two panes. Its client (the shell's main frame)
// decides everything: commands and their states are offered to it first,
// the highlighted item's status text is asked of it, and closing asks it.
// Post is the one call that may come from any thread.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OoMenu;
class OoSplitter;
class OoWnd;
struct OoKeyEvent;
class wxMenu;
class wxWindow;

class OoFrameWindowClient {
 public:
  virtual ~OoFrameWindowClient() = default;
  // A menu, tool bar or accelerator command; true when handled.
  virtual bool OnFrameCommand(int commandId) = 0;
  // The state of a command: true when the client decides it (enabled set).
  virtual bool OnUpdateCommand(int commandId, bool& enabled) = 0;
  // The same with the menu text and check mark; by default OnUpdateCommand.
  virtual bool OnUpdateCommandState(OoCommandUpdate& state) { return OnUpdateCommand(state.id, state.enabled); }
  // The status-bar text of a highlighted command.
  virtual std::string GetCommandStatusText(int commandId) = 0;
  // The close box or a close request: false keeps the frame.
  virtual bool OnFrameClose() = 0;
  // The window is about to go (placement still readable).
  virtual void OnFrameDestroy() = 0;
};

struct OoFramePlacementState {
  int showCommand = 1;  // 1 normal, 2 minimized, 3 maximized
  OoRect normal;        // left, top, right, bottom
};

// A key of the accelerator table: the key code (a character or one of the
// named keys below) with its modifiers.
struct OoAcceleratorEntry {
  enum : int { kCtrl = 1, kShift = 2, kAlt = 4 };
  int modifiers = 0;
  int key = 0;
  int commandId = 0;
};
inline constexpr int kAccelKeyF1 = 0x1001;  // F1 + n - 1 up to F12
inline constexpr int kAccelKeyBack = 0x1101;
inline constexpr int kAccelKeyDelete = 0x1102;
inline constexpr int kAccelKeyInsert = 0x1103;
inline constexpr int kAccelKeyTab = 0x1104;
inline constexpr int kAccelKeyMinus = 0x1105;  // main and number pad
inline constexpr int kAccelKeyPlus = 0x1106;   // main and number pad

// The command of the first entry a key pressed matches; 0 when none does.
// The key records carry no Alt, so entries with Alt never match.
int FindAcceleratorCommand(const std::vector<OoAcceleratorEntry>& entries, const OoKeyEvent& key);
// The underlined letter of a menu title, upper case ("&File" F, "Save &As"
// A; "&&" is a plain ampersand); 0 when it has none or it is no letter or digit.
int MenuMnemonicOf(const std::string& title);

// The lock keys the status bar shows in its fields 1 to 3.
enum class EKeyIndicator : int { kCapsLock = 0, kNumLock = 1, kScrollLock = 2 };
using KeyStateReader = std::function<bool(EKeyIndicator)>;
// Replaces how the lock keys are read (the desktop's by default; an empty
// function puts it back); answers the reader installed before.
KeyStateReader SetKeyStateReader(KeyStateReader reader);

// The frame's main pane while it shows in place of the splitter; a plain
// child of the frame otherwise carries 1.
inline constexpr int kFrameMainPaneId = 0xE900;

// One item of the tool bar: a command id, or 0 for a separator.
struct OoToolBarItem {
  int commandId = 0;
  std::string tip;
};

class OoFrameWindow {
 public:
  OoFrameWindow(OoFrameWindowClient& client, const std::string& title);
  ~OoFrameWindow();
  OoFrameWindow(const OoFrameWindow&) = delete;
  OoFrameWindow& operator=(const OoFrameWindow&) = delete;

  wxWindow* GetWindow() const;
  bool IsAlive() const;
  // The title bar's text.
  void SetTitle(const std::string& title);
  std::string GetTitle() const;
  // The title bar's and the desktop's icon: icon resource id with its other
  // sizes (LoadIconBundleResource).
  void SetIconResource(int iconId);
  // The frame as one of the program's window objects (its peer is the
  // frame's window); null once the window is gone.
  OoWnd* GetFrameWnd() const;

  // Runs task on the window thread after the events queued before it; any
  // thread may call it while the frame exists.
  void Post(std::function<void()> task);

  // The menu bar from (title, menu) pairs in order.
  void SetMenuBar(const std::vector<std::pair<std::string, const OoMenu*>>& menus);
  // Replaces the popup at position (or appends it at the end); the old popup
  // is deleted.
  void ReplaceMenu(int position, const OoMenu& menu, const std::string& title);
  // Inserts the popup at position, keeping the one there (after it).
  void InsertMenu(int position, const OoMenu& menu, const std::string& title);
  // Takes the popup at position out and deletes it.
  void RemoveMenu(int position);
  // Takes out the popup last made from that menu, wherever it sits now;
  // false when the bar shows none of it.
  bool RemoveMenuOf(const OoMenu& menu);
  std::vector<std::string> GetMenuTitles() const;
  // The text and state of an item of the menu bar (through the update pass).
  std::string GetMenuItemText(int commandId) const;
  bool IsCommandEnabled(int commandId);
  // A command's state as the update pass leaves it (enabled when nothing
  // decides).
  OoCommandUpdate QueryCommandState(int commandId);

  void SetAccelerators(const std::vector<OoAcceleratorEntry>& entries);
  const std::vector<OoAcceleratorEntry>& GetAccelerators() const { return m_accelerators; }
  // Routes a command as a menu pick would; true when something handled it.
  bool SendCommand(int commandId);
  // An Alt+key another window saw (a palette's): the frame is activated and
  // the key runs the command of its Alt entry; without one, Alt and the
  // underlined letter of an enabled menu title (Alt+F, "&File") open that
  // menu of the bar. False when neither matches.
  bool ForwardAltKey(const OoKeyEvent& key);
  // False when the bar could not be made.
  bool CreateToolBar(const std::vector<OoToolBarItem>& items);
  bool CreateStatusBar();
  int GetStatusFieldCount() const;
  void SetStatusText(const std::string& text);
  std::string GetStatusText() const;
  // The text of a status field (0 the message, 1 CAP, 2 NUM, 3 SCRL).
  std::string GetStatusFieldText(int field) const;
  // Shows the lock keys' names in fields 1 to 3 as the reader finds them
  // (the frame does so whenever it is idle).
  void UpdateKeyIndicators();
  void ShowToolBar(bool show);
  void ShowStatusBar(bool show);
  bool IsToolBarShown() const;
  bool IsStatusBarShown() const;

  // The splitter, one row and two columns, over the client area; column 0
  // ideal width idealLeft and at least minLeft. The panes are two plain
  // windows that their owners fill.
  OoSplitter& CreateSplitter(int idealLeft, int minLeft);
  OoSplitter* GetSplitter() const { return m_splitter; }
  wxWindow* GetPane(int column) const;
  // The screen rectangles a floating palette keeps off, those shown: the
  // menu bar and the splitter's first pane (the navigation tree).
  std::vector<OoRect> GetPaletteKeepOutRects() const;
  void ShowSplitter(bool show);
  // A plain child in place of the splitter (the design-build host); made
  // once. Shown, it is the frame's main pane (kFrameMainPaneId); hidden, it
  // carries 1.
  wxWindow* GetAlternateClient();
  void ShowAlternateClient(bool show);
  // Lays the panes out again, the alternate client's content included.
  void Relayout();
  // The shown one of the splitter and the alternate client fills the
  // frame's client area.
  void LayoutClients();
  // Gives a window made in the alternate client its id, bounds and
  // background colour.
  static void PrepareHostedWindow(wxWindow* window, int id, const OoRect& bounds, OoColor background);
  // Hides the shown top-level windows the frame owns (palettes, pop-outs),
  // or shows again those it hid.
  void ShowOwnedWindows(bool show);

  // The window that had the focus when the frame was last deactivated; it
  // gets the focus back when the frame is activated again. Null when none
  // (or it is gone).
  wxWindow* GetLastFocus() const;

  OoFramePlacementState GetPlacement() const;
  void ApplyPlacement(const OoFramePlacementState& placement);
  // The smallest size the user can give the frame.
  void SetMinimumSize(const OoSize& size);
  // The rectangles of the screens, as left, top, right, bottom.
  static std::vector<OoRect> GetScreenRects();

  // Closes the frame as the close box would (the client is asked).
  void Close();

 private:
  friend class WxMainFrameWindow;
  void OnWindowGone();
  void ForgetPopup(const wxMenu* popup);
  OoFrameWindowClient& m_client;
  class WxMainFrameWindow* m_frame = nullptr;
  std::unique_ptr<OoWnd> m_frameWnd;
  OoSplitter* m_splitter = nullptr;
  wxWindow* m_alternate = nullptr;
  std::vector<OoAcceleratorEntry> m_accelerators;
  // The popup made last from each menu.
  std::map<const OoMenu*, wxMenu*> m_popups;
  // Owned windows hidden while the alternate client shows.
  struct HiddenWindows;
  std::unique_ptr<HiddenWindows> m_hidden;
};

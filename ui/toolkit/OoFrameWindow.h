#pragma once
// The program's main frame window on the toolkit: a top-level frame with a
// menu bar, a tool bar, a status bar of four fields (message, CAP, NUM,
// SCRL) and a splitter of two panes. Its client (the shell's main frame)
// decides everything: commands and their states are offered to it first,
// the highlighted item's status text is asked of it, and closing asks it.
// Post is the one call that may come from any thread.
#include "foundation/OoRect.h"

#include <functional>
#include <string>
#include <vector>

class OoMenu;
class OoSplitter;
class wxMenu;
class wxWindow;

class OoFrameWindowClient {
 public:
  virtual ~OoFrameWindowClient() = default;
  // A menu, tool bar or accelerator command; true when handled.
  virtual bool OnFrameCommand(int commandId) = 0;
  // The state of a command: true when the client decides it (enabled set).
  virtual bool OnUpdateCommand(int commandId, bool& enabled) = 0;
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
  std::vector<std::string> GetMenuTitles() const;
  // The text and state of an item of the menu bar (through the update pass).
  std::string GetMenuItemText(int commandId) const;
  bool IsCommandEnabled(int commandId);

  void SetAccelerators(const std::vector<OoAcceleratorEntry>& entries);
  // False when the bar could not be made.
  bool CreateToolBar(const std::vector<OoToolBarItem>& items);
  bool CreateStatusBar();
  int GetStatusFieldCount() const;
  void SetStatusText(const std::string& text);
  std::string GetStatusText() const;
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
  void ShowSplitter(bool show);
  // A plain child in place of the splitter (the design-build host); made
  // once.
  wxWindow* GetAlternateClient();
  void ShowAlternateClient(bool show);

  OoFramePlacementState GetPlacement() const;
  void ApplyPlacement(const OoFramePlacementState& placement);
  // The rectangles of the screens, as left, top, right, bottom.
  static std::vector<OoRect> GetScreenRects();

  // Closes the frame as the close box would (the client is asked).
  void Close();

 private:
  friend class WxMainFrameWindow;
  void OnWindowGone();
  OoFrameWindowClient& m_client;
  class WxMainFrameWindow* m_frame = nullptr;
  OoSplitter* m_splitter = nullptr;
  wxWindow* m_alternate = nullptr;
};

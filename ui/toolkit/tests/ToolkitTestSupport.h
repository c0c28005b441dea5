#pragma once
// What the toolkit's tests share: pumping the toolkit's events until a
// condition holds (or a generous limit passes), synthetic input, and Cancel
// pressed in the progress window of a long computation, a grid's cell
// clicked by the pointer.
#include "drawing/export/OoResourceData.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/palettes/OoProgressMFC.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include <csignal>
#include <cstdio>
#include <system_error>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Dispatches pending events until done answers true; false when it never
// did within the limit.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    wxTheApp->ProcessPendingEvents();
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Counts the events of one type the program dispatches while it lives (a
// key's release only for that key when one is given): a click or a key sent
// to the desktop has been handled, with all it set off, once its release
// has come through.
class DispatchedEvents : public wxEventFilter {
 public:
  explicit DispatchedEvents(wxEventType type, int keyCode = 0) : m_type(type), m_keyCode(keyCode) {
    wxEvtHandler::AddFilter(this);
  }
  ~DispatchedEvents() override { wxEvtHandler::RemoveFilter(this); }
  DispatchedEvents(const DispatchedEvents&) = delete;
  DispatchedEvents& operator=(const DispatchedEvents&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == m_type && (m_keyCode == 0 || static_cast<wxKeyEvent&>(event).GetKeyCode() == m_keyCode))
      ++count;
    return Event_Skip;
  }
  int count = 0;

 private:
  wxEventType m_type;
  int m_keyCode;
};

// The most rounds FinishQueuedWork takes: a handler that keeps asking for
// idle time must not hold the test.
inline constexpr int kMostSettleRounds = 100;

// After the rounds, the quiet the program must keep: this many checks in a
// row, a short pause apart, finding no event waiting (input the display
// server queued from a simulated click, a focus change or a window's next
// frame comes a moment after the server's answer to the request that set it
// off), within a limit.
inline constexpr int kQuietChecksAtRest = 3;
inline constexpr int kQuietCheckPauseMs = 5;
inline constexpr int kQuietLimitMs = 3000;

// One round of FinishQueuedWork: the work handlers queued run, every shown
// window's pending drawing done, the desktop's queue (the server's answer to
// what was sent included) emptied, and the idle work (a window destroyed
// late, idle handlers) done. True when any of it had something to do.
inline bool RunOneSettleRound() {
  wxTheApp->ProcessPendingEvents();
  for (wxWindow* window : wxTopLevelWindows)
    if (window->IsShownOnScreen()) window->Update();
  bool busy = wxTheApp->HasPendingEvents();
#if defined(VQ10_HAVE_GTK)
  gdk_display_sync(gdk_display_get_default());
  // Bounded: a source that stays ready must not hold the round.
  for (int event = 0; event < kMostSettleRounds && gtk_events_pending(); ++event) {
    busy = true;
    gtk_main_iteration_do(FALSE);
  }
#endif
  wxYield();
  return busy || wxTheApp->HasPendingEvents();
}

// Whether an event waits: the program's own or the desktop's.
inline bool AnyEventWaiting() {
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  return wxTheApp->HasPendingEvents() || (loop != nullptr && loop->Pending());
}

// The program at rest after an event: rounds until one finds nothing to do,
// then no event waiting in several checks in a row a short pause apart
// (each after dispatching what came).
inline void FinishQueuedWork() {
  for (int round = 0; round < kMostSettleRounds && RunOneSettleRound(); ++round) {
  }
  int quiet = 0;
  PumpUntil(
      [&quiet] {
        quiet = AnyEventWaiting() ? 0 : quiet + 1;
        return quiet >= kQuietChecksAtRest;
      },
      kQuietLimitMs);
}

// The pointer moved to a screen point, once the display has put it there.
inline void MovePointer(wxUIActionSimulator& input, wxPoint screen) {
  input.MouseMove(screen);
  PumpUntil([screen] { return wxGetMousePosition() == screen; });
}

// The key code a typed character's release carries.
inline int KeyCodeOf(char typed) { return std::toupper(static_cast<unsigned char>(typed)); }

// The text typed at the focused control; back once the release of its last
// key has been dispatched as often as the text holds that key.
inline void TypeText(const std::string& text) {
  if (text.empty()) return;
  const int last = KeyCodeOf(text.back());
  const auto times = std::count_if(text.begin(), text.end(), [last](char c) { return KeyCodeOf(c) == last; });
  DispatchedEvents released(wxEVT_KEY_UP, last);
  wxUIActionSimulator().Text(text.c_str());
  PumpUntil([&released, times] { return released.count >= times; });
  FinishQueuedWork();
}

// One key pressed and released at the focused control (with Ctrl, Shift or
// Alt held when the modifiers say so); back once its release has been
// dispatched.
inline void PressKey(int keyCode, int modifiers = wxMOD_NONE) {
  DispatchedEvents released(wxEVT_KEY_UP, keyCode);
  wxUIActionSimulator().Char(keyCode, modifiers);
  PumpUntil([&released] { return released.count > 0; });
  FinishQueuedWork();
}

// A click by the pointer on the middle of a cell of an editing grid, as a
// person goes to a cell; back once the cell is the current one (or a limit
// passed) and the click has been dispatched.
inline void ClickGridCell(OoGridEdit& grid, int column, int row) {
  const OoRect rect = grid.layout->GetCellRect(column, row);
  wxUIActionSimulator input;
  input.MouseMove(grid.GetPeer()->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
  PumpUntil([] { return false; }, 30);
  input.MouseClick();
  PumpUntil([&] { return grid.Controller().GetCurrentCell() == OoGridCell{column, row}; }, 2000);
  PumpUntil([] { return false; }, 50);
}

// A mouse event at a client point, sent through the window's own handlers.
inline void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool shift = false) {
  wxMouseEvent event(type);
  event.SetEventObject(window);
  event.m_x = x;
  event.m_y = y;
  event.m_shiftDown = shift;
  event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
  window->GetEventHandler()->ProcessEvent(event);
}

// Cancel pressed in the progress window of a long computation, as a person
// presses it: for the length of a test the program's progress window is the
// display, and once the computation has run for the delay and its window
// offers Cancel, its button is sent a click (the timer fires while the
// window's own pump lets events through, as a person's click would come).
// Given the start of a message, the delay counts from the moment the window
// first shows a message that starts so: Cancel pressed in one stage of a
// computation of several. Pressed tells whether that happened, the time and
// the caption the button bore then, and the message shown.
class ProgressCancelPress {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ProgressCancelPress(std::chrono::milliseconds delay, std::string messageStart = std::string())
      : m_before(SetProgressReporterFactory({})),
        m_started(Clock::now()),
        m_delay(delay),
        m_messageStart(std::move(messageStart)) {
    InstallProgressWindow();
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TryPress(); });
    m_timer.StartOnce(static_cast<int>(delay.count()));
  }
  ~ProgressCancelPress() {
    m_timer.Stop();
    SetProgressReporterFactory(m_before);
  }
  ProgressCancelPress(const ProgressCancelPress&) = delete;
  ProgressCancelPress& operator=(const ProgressCancelPress&) = delete;

  bool Pressed() const { return m_pressed != Clock::time_point{}; }
  Clock::time_point PressedAt() const { return m_pressed; }
  const std::string& Caption() const { return m_caption; }
  const std::string& Message() const { return m_message; }
  // Milliseconds from the press to now.
  long long MillisecondsSincePress() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_pressed).count();
  }

 private:
  static wxButton* FindButton(wxWindow* window) {
    if (window == nullptr) return nullptr;
    for (wxWindow* child : window->GetChildren()) {
      if (auto* button = dynamic_cast<wxButton*>(child)) return button;
      if (wxButton* inner = FindButton(child)) return inner;
    }
    return nullptr;
  }

  // Whether the stage asked for has run for the delay (from the start
  // when no stage was named).
  bool StageRunForDelay(const OoProgressMFC& display) {
    if (m_messageStart.empty()) return Clock::now() - m_started >= m_delay;
    if (display.GetMessage().rfind(m_messageStart, 0) != 0) return false;
    if (m_stageSeen == Clock::time_point{}) m_stageSeen = Clock::now();
    return Clock::now() - m_stageSeen >= m_delay;
  }

  void TryPress() {
    auto* display = dynamic_cast<OoProgressMFC*>(OoTaskProgressUI::GetDisplay());
    wxButton* button = display != nullptr ? FindButton(display->GetWindow()) : nullptr;
    if (button == nullptr || !display->IsButtonShown() || !StageRunForDelay(*display)) {
      m_timer.StartOnce(20);
      return;
    }
    m_caption = display->GetButtonText();
    m_message = display->GetMessage();
    m_pressed = Clock::now();
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  ProgressReporterFactory m_before;
  Clock::time_point m_started;
  std::chrono::milliseconds m_delay;
  std::string m_messageStart;
  Clock::time_point m_stageSeen{};
  Clock::time_point m_pressed{};
  std::string m_caption;
  std::string m_message;
  wxTimer m_timer;
};

// Resources come from the tests' own folder (or another) for the length of a
// test, then from the folder beside the program again.
class ScopedResourceFolder {
 public:
  explicit ScopedResourceFolder(const std::string& folder = VQ10_TEST_DATA) { SetResourceFolder(folder); }
  ~ScopedResourceFolder() { SetResourceFolder(""); }
  ScopedResourceFolder(const ScopedResourceFolder&) = delete;
  ScopedResourceFolder& operator=(const ScopedResourceFolder&) = delete;
};

// A fresh empty folder under the system's temporary folder, removed with
// its content at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : m_path(std::filesystem::temp_directory_path() / ("vq10-toolkit-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// The option that starts a window test program as a clipboard owner.
inline constexpr const char* kOwnClipboardOption = "--own-clipboard";

// How long a clipboard owner serves before it ends by itself.
inline constexpr int kClipboardOwnerServesSeconds = 60;

// Another program holding a text on the desktop's clipboard, as a spreadsheet
// or a text editor that copied it: this test program started again with
// kOwnClipboardOption; it is ended when the object goes. With a target (a
// MIME type such as "text/html") the data is offered under that name alone.
class ClipboardOwnerProcess {
 public:
  explicit ClipboardOwnerProcess(const std::string& text, const std::string& target = std::string()) {
    m_path = std::filesystem::temp_directory_path() / ("vq10-clipboard-" + std::to_string(::getpid()) + ".txt");
    if (std::FILE* file = std::fopen(m_path.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), file);
      std::fclose(file);
    }
    m_pid = ::fork();
    if (m_pid == 0) {
      if (target.empty())
        ::execl("/proc/self/exe", "clipboard-owner", kOwnClipboardOption, m_path.c_str(), static_cast<char*>(nullptr));
      else
        ::execl("/proc/self/exe", "clipboard-owner", kOwnClipboardOption, m_path.c_str(), target.c_str(),
                static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~ClipboardOwnerProcess() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  ClipboardOwnerProcess(const ClipboardOwnerProcess&) = delete;
  ClipboardOwnerProcess& operator=(const ClipboardOwnerProcess&) = delete;

  bool Started() const { return m_pid > 0; }

  // Dispatches pending events until done answers true (the other program has
  // taken the desktop's clipboard, say) for as long as that program runs: its
  // start on a loaded machine may take many seconds. False when it ended
  // first, or when it never did within the time it serves. An answer the
  // display server gives comes after the notices it sent before (this
  // program's loss of the clipboard), which may still wait in the queue: they
  // are dispatched before returning, so the program has seen them too (a
  // clipboard request made while the loss waits would be answered twice).
  bool WaitWhileRunning(const std::function<bool()>& done) const {
    bool held = false;
    PumpUntil(
        [&] {
          held = done();
          return held || !Running();
        },
        kClipboardOwnerServesSeconds * 1000);
    wxYield();
    return held;
  }

 private:
  // Whether the other program still runs; one that ended is reaped here.
  bool Running() const {
    if (m_pid <= 0) return false;
    if (::waitpid(m_pid, nullptr, WNOHANG) == 0) return true;
    m_pid = -1;
    return false;
  }

  std::filesystem::path m_path;
  mutable pid_t m_pid = -1;
};

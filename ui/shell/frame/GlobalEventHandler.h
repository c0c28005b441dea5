#pragma once
// GlobalEventHandler: the process-wide key handler. Every program window
// offers it keys pressed with Ctrl, and Escape, before it handles them
// itself (through the shell services' HandleKey); modal property sheets and
// frame dialogs switch it off while they run (EnableKeyHandler). The
// document adapter (CVQXDoc) is the program's one.
struct OoKeyEvent;

class GlobalEventHandler {
 public:
  virtual ~GlobalEventHandler() = default;
  // True when the key was consumed.
  virtual bool HandleKey(const OoKeyEvent& key) = 0;
  // Switches the handler on or off; answers its state before.
  virtual bool Enable(bool on) = 0;
  virtual bool IsEnabled() const = 0;
};

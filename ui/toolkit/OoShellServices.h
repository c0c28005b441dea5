#pragma once
// What the program's shell offers the toolkit: the document's key handler,
// the main frame and the help file. None is installed by default; the shell
// installs its own, tests a fake.
#include <string>

struct OoKeyEvent;
class OoWnd;

class OoShellServices {
 public:
  virtual ~OoShellServices() = default;
  // Sees a key before the window does; true consumes it.
  virtual bool HandleKey(const OoKeyEvent& key) = 0;
  // The main frame, or null.
  virtual OoWnd* GetMainFrame() = 0;
  virtual std::string GetHelpPath() = 0;
  // Switches the document's key handler on or off; answers its state before.
  virtual bool EnableKeyHandler(bool on) { return on; }
  // Offers a key to the main frame's accelerators; true consumes it.
  virtual bool TranslateAccelerator(const OoKeyEvent& /*key*/) { return false; }
  // Refreshes the active document's current node (a press the navigation
  // tree left alone).
  virtual void UpdateActiveDocument() {}
};

// Installs the services (null removes them; not owned) and answers the
// previous ones.
OoShellServices* SetShellServices(OoShellServices* services);
OoShellServices* GetShellServices();

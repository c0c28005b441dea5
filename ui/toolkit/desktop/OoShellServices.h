#pragma once
// What the program's shell offers the toolkit: the document's key handler,
// the main frame and the help file. None is installed by default; the shell
// installs its own, tests a fake.
#include "foundation/values/OoRect.h"

#include <string>
#include <vector>

class OoDC;
class OoMenu;
struct OoKeyEvent;
struct OoPoint;
class OoWnd;
class wxWindow;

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
  // False while the key handler is switched off (a modal sheet or dialog runs).
  virtual bool IsKeyHandlerEnabled() { return true; }
  // Offers a key to the main frame's accelerators; true consumes it.
  virtual bool TranslateAccelerator(const OoKeyEvent& /*key*/) { return false; }
  // Refreshes the active document's current node (a press the navigation
  // tree left alone).
  virtual void UpdateActiveDocument() {}

  // For the views. The program's preference sheet and the preference
  // manager on a parent; true when the user applied them.
  virtual bool ShowPreferencesSheet(wxWindow* /*parent*/) { return false; }
  virtual bool ShowManagePreferencesSheet(wxWindow* /*parent*/) { return false; }
  // The "Optimization Options" sheet; true when the user accepted it.
  virtual bool ShowOptimizationOptions() { return false; }
  // The "Evaluation Options" sheet (fdsSpace: the page may offer the
  // spherical design space); true when the user accepted it.
  virtual bool ShowEvaluationOptions(bool /*fdsSpace*/) { return false; }
  // Refits every response's analysis after a change of the fit preferences.
  virtual void RefitAllResponses() {}
  // Puts a view's own menu into the main frame's menu bar under the title,
  // in place of the previous one.
  virtual void InsertViewMenu(OoMenu* /*menu*/, const std::string& /*title*/) {}
  // Takes a view's menu out of the main frame's menu bar.
  virtual void RemoveViewMenu(OoMenu* /*menu*/) {}
  // Stretches the start-up picture over the rectangle; false without one.
  virtual bool DrawStartupBitmap(OoDC& /*dc*/, const OoRect& /*rect*/) { return false; }
  // Activates the main frame and hands it an Alt+key a palette saw.
  virtual void ForwardAltKey(const OoKeyEvent& /*key*/) {}
  // Offers a wheel turn to a pane of the main splitter that is none of the
  // toolkit's windows (the navigation tree, the main view); true when taken.
  virtual bool OfferWheelToPane(wxWindow* /*pane*/, int /*flags*/, int /*delta*/, const OoPoint& /*point*/) {
    return false;
  }
  // The screen rectangles no floating palette may cover (the navigation
  // tree, the main frame's menu bar); none without a main frame.
  virtual std::vector<OoRect> GetPaletteKeepOutRects() { return {}; }
  // The screen rectangles a palette keeps clear of where the screen leaves
  // room, else covers the least of (the current view's graphs with their
  // axes); none without a main frame.
  virtual std::vector<OoRect> GetPaletteAvoidRects() { return {}; }
};

// Installs the services (null removes them; not owned) and answers the
// previous ones.
OoShellServices* SetShellServices(OoShellServices* services);
OoShellServices* GetShellServices();

#pragma once
// OoProgressMFC: the progress display of the program with windows, a small
// top-level window "Tessaryn is busy" with the message, a bar (0 to 1000),
// a percentage line, an elapsed-seconds line and one button (" Cancel ",
// " Skip " or "Ok"). The texts are drawn through OoDC in the control font.
// While it is shown every other window is disabled; they are enabled again
// when it goes. Its place is read from and written to the profile section
// "Settings" (X, Y); a place off the screen centres it.
//
// InstallProgressWindow makes CreateProgressReporter hand out this display
// and OoWaitCursor show the toolkit's busy cursor.
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoRect.h"
#include "foundation/runtime/OoTaskProgress.h"

#include <memory>
#include <string>

class OoDC;
class wxButton;
class wxDialog;
class wxGauge;
class wxGUIEventLoop;
class wxWindow;
class wxWindowDisabler;
class ProgressPanel;

class OoProgressMFC : public OoProgressInterface {
 public:
  // Makes and shows the window over the owner (null: the active window or
  // the main frame).
  explicit OoProgressMFC(wxWindow* owner = nullptr);
  ~OoProgressMFC() override;

  bool SetFraction(double fraction) override;
  // Ignored once cancel was requested, and without a window.
  void SetMessage(const std::string& text) override;
  void SetElapsedSeconds(int seconds) override;
  // The button becomes "Ok" (id 14); runs until it is pressed.
  void WaitForClose() override;
  void EnableSkip(bool enable) override;
  void EnableCancel(bool enable) override;
  void HideBar(bool hide) override;
  void ClearCancel() override;
  // Escape, the button and the close box: "Cancelling...", then the cancel
  // request (the close box only while cancelling is offered); while
  // skipping is offered the skip request too and the button turns to
  // " Cancel " (a second press cancels), otherwise the button is disabled.
  void PressButton() override;

  // What the window shows.
  wxWindow* GetWindow() const;
  int GetBarPosition() const;
  bool IsBarShown() const;
  std::string GetButtonText() const;
  bool IsButtonEnabled() const;
  bool IsButtonShown() const;
  int GetButtonId() const { return m_buttonId; }
  const std::string& GetPercentText() const { return m_percentText; }
  const std::string& GetElapsedText() const { return m_elapsedText; }
  const OoRect& GetMessageRect() const { return m_messageRect; }
  const OoRect& GetPercentRect() const { return m_percentRect; }
  const OoRect& GetElapsedRect() const { return m_elapsedRect; }
  bool IsOwnerDisabled() const { return m_ownerDisabled; }

  // For the window: draws the texts on the button face.
  void DrawTexts(OoDC& dc, const OoRect& client) const;

 private:
  void CreateWindow(wxWindow* owner);
  void Layout();
  void PlaceWindow();
  void ShowWindow();
  void PumpMessages();
  void SetButtonText(const std::string& text);

  bool m_smoothBar = true;
  bool m_rememberPosition = true;
  bool m_ownerDisabled = false;
  bool m_waitingForClose = false;
  std::string m_title = "Tessaryn is busy";
  std::string m_cancelText = " Cancel ";
  std::string m_skipText = " Skip ";
  int m_rangeMin = 0;
  int m_rangeMax = 1000;
  std::string m_elapsedText;
  std::string m_percentText;
  OoRect m_messageRect;
  OoRect m_elapsedRect;
  OoRect m_percentRect;
  OoFontSpec m_font;
  int m_margin = 10;
  int m_textWidth = 390;
  int m_messageLines = 6;
  int m_edgeX = 2;
  int m_edgeY = 2;
  int m_buttonId = 10;

  wxDialog* m_box = nullptr;
  ProgressPanel* m_panel = nullptr;
  wxGauge* m_bar = nullptr;
  wxButton* m_button = nullptr;
  std::unique_ptr<wxWindowDisabler> m_disabler;
  wxGUIEventLoop* m_closeLoop = nullptr;
};

// Control ids of the window's children.
inline constexpr int kProgressBarId = 12;
inline constexpr int kProgressButtonId = 10;
inline constexpr int kProgressCloseButtonId = 14;

// Installs the window display as the progress reporter and the busy cursor as
// the wait cursor.
void InstallProgressWindow();

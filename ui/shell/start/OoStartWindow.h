#pragma once
// OoStartWindow: the start page of the root node while the design has no
// runs (window name "OoStartWindow"): the background picture (image 1078)
// stretched over the pane, the logo (image 1079, white left out), three
// picture buttons (Design Wizard, New Design, Open Design) and the recent
// files as links. The pointer over a link turns it red and shows the file's
// full name in the status bar; releasing the left button on it posts the
// recent-file command 57616 + its index; the buttons post 32851, 57600 and
// 57601. It makes no printout and has no edit.
#include "ui/shell/start/StartPageLayout.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class OoBitmapButton;
class OoImageHolder;

inline constexpr int kStartBackgroundImage = 1078;
inline constexpr int kStartLogoImage = 1079;
// The buttons' control ids, in drawing order.
inline constexpr int kStartDesignWizardId = 2100;
inline constexpr int kStartNewDesignId = 2098;
inline constexpr int kStartOpenDesignId = 2099;
// The commands they post.
inline constexpr int kCmdStartDesignWizard = 32851;
inline constexpr int kCmdStartNewDesign = 57600;
inline constexpr int kCmdStartOpenDesign = 57601;
inline constexpr int kCmdStartFirstRecentFile = 57616;
inline constexpr const char* kOpenFileStatusText = "Open File: ";

class OoStartWindow : public OoPrintableWindow {
 public:
  using RecentFileSource = std::function<std::vector<std::string>()>;

  // The recent files come from source (the application's list when empty).
  explicit OoStartWindow(wxWindow* parent, RecentFileSource source = {});
  ~OoStartWindow() override;

  void OnAttached() override;
  void Draw(OoDC& dc) override;
  bool OnSetCursor(const OoPoint& clientPoint) override;
  int OnMouse(const OoMouseEvent& event) override;
  void OnControlChanged(int id, int code, wxWindow* control) override;

  // The pointer moved to the point: the link and button under it tracked,
  // the status text and cursor set. True when a link is under it.
  bool TrackPointer(const OoPoint& point);
  // The page laid out for the client size with the link font's measures
  // (the drawing context measures; the recent files read anew).
  const OoStartPageLayout& GetLayout() const { return m_layout; }
  const std::vector<std::string>& GetRecentFiles() const { return m_recentFiles; }
  const std::vector<std::string>& GetLinkTexts() const { return m_linkTexts; }
  int GetHotLink() const { return m_hotLink; }
  int GetHotButton() const { return m_hotButton; }
  OoBitmapButton* GetButton(int index) const { return m_buttons[index]; }

 private:
  // Measures the texts and lays the page out on the DC.
  void Layout(OoDC& dc);
  void PaintPage(OoDC& dc);
  int LinkAt(const OoPoint& point) const;

  RecentFileSource m_source;
  std::unique_ptr<OoImageHolder> m_background;
  std::unique_ptr<OoImageHolder> m_logo;
  // Owned by their windows.
  OoBitmapButton* m_buttons[3] = {nullptr, nullptr, nullptr};
  std::vector<std::string> m_recentFiles;
  std::vector<std::string> m_linkTexts;
  OoStartPageLayout m_layout;
  int m_hotLink = -1;
  int m_hotButton = -1;
};

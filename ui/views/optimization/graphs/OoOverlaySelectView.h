#pragma once
// The Criteria view of graphical optimization (view kind 20): in Normal mode
// the overlay set-up's dialog (template 5251) with its ramp in overlay mode,
// in Text mode the overlay range report in a grid. The "Opti Graph Tool"
// palette and the View menu switch the modes. Leaving the window stores the
// goal, clears the search-done flag when the solutions are out of date and
// runs the final check, whose refusal beeps and keeps the user in the view.
#include "ui/toolkit/dialogs/OoSmartView.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/optimization/graphs/OoSetupOverlay.h"

#include <memory>
#include <string>

class OoDocument;
class OoOptimization;
class OoOverlayRangeReport;
class OoRampControl;
class OoReportTable;
class OoViewMenuChoices;

inline constexpr int kOverlaySelectViewKind = 20;
inline constexpr int kOverlaySelectWindowHelpId = 12001;
inline constexpr int kOverlaySelectTextHelpId = 11802;
// The palette "Opti Graph Tool" and the View menu's keys.
inline constexpr int kOptiGraphToolCommand = 32023;
inline constexpr int kOverlayModeKey = 6001;
inline constexpr int kOverlayToolCheckKey = 6002;
inline constexpr int kOverlayNormalCommand = 3424;
inline constexpr int kOverlayTextCommand = 3425;

// Whether a graphical optimization view can open over the design: for the
// criteria view (kind 20) the checks in order (an equality mixture group 97,
// no factors 309, all factors categoric 152 with the post-analysis node
// asked for, too few numeric factors and components 154, no overlay
// criterion 153); for the graphs view (kind 21) only the last, or the
// categoric one when no factor is numeric or a component. A refusal shows
// its message and sets the reason.
bool CanOpenGraphicalOptimization(OoDocument& document, bool graphsView, std::string& reason);

// The set-up's dialog: the links, the title in the large title font and the
// ramp in overlay mode on frame 113, refreshed after every change.
class OoOverlaySelectDialog : public OoSmartView {
 public:
  OoOverlaySelectDialog(OoSetupOverlay& setup, wxWindow* host);

  void AttachControls() override;
  // The change through the links; the controls then show the goal as it
  // stands after the check's repairs, and the ramp follows.
  void Notify(const OoPropertyKey& key) override;

  OoRampControl* GetRamp() const { return m_ramp; }

 private:
  OoSetupOverlay& m_setup;
  OoFontSpec m_titleFont;
  OoRampControl* m_ramp = nullptr;
};

// The window of Normal mode: it makes the dialog as its only child.
class OoOverlaySelectWindow : public OoPrintableWindow {
 public:
  OoOverlaySelectWindow(wxWindow* host, OoSetupOverlay& setup);

  void OnAttached() override;
  bool CanDeactivate(bool flag) override;

  OoOverlaySelectDialog* GetDialog() const { return m_dialog; }

 private:
  OoSetupOverlay& m_setup;
  OoOverlaySelectDialog* m_dialog = nullptr;
};

class OoOverlaySelectView : public OoView {
 public:
  explicit OoOverlaySelectView(OoDocument& document);
  ~OoOverlaySelectView() override;

  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool HasPendingEdit() override;
  bool CanClose() override;
  // The limits and intervals as the study's file keeps them differ from
  // those shown at the start.
  bool EditsDocument() override;
  void OnStudySaved() override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void HideToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int id) override;

  OoSetupOverlay& GetSetup() { return m_setup; }
  int GetToolChoice() const { return m_toolChoice; }

 private:
  void SyncToolChoice();

  OoDocument& m_document;
  std::shared_ptr<OoOptimization> m_optimization;
  OoSetupOverlay m_setup;
  std::shared_ptr<OoOverlayRangeReport> m_report;
  std::shared_ptr<OoReportTable> m_table;
  std::string m_shownCriteria;
  OoViewMenuChoices* m_toolPage = nullptr;
  int m_modeValue = 0;
  int m_toolShown = 0;
  int m_toolEnabled = 1;
  int m_toolChoice = kOverlayNormalCommand;
};

// The view factory's entry for view kind 20.
OoView* NewOverlaySelectView(OoDocument& document);

#pragma once
// The Criteria view of numerical optimization (view kind 14): in Normal mode
// the goal set-up's dialog (template 5249) with its ramp, in Text mode the
// set-up report in a grid. The set-up lives with the view, so the selection
// and the goal survive switching modes; leaving the view runs the final
// check, whose refusal keeps the user in the view.
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/dialogs/OoSmartView.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/optimization/OoSetupOptimize.h"

#include <memory>
#include <string>

class OoDesign;
class OoDocument;
class OoOptimization;
class OoOptiSetupReport;
class OoRampControl;
class OoReportTable;
class OoViewMenuChoices;

// The optimization section of the study's file as it would be written now:
// a criteria view that leaves it as it was shown edited nothing.
std::string KeptCriteriaText(OoDesign& design);

inline constexpr int kOptiSelectViewKind = 14;
inline constexpr int kOptiSelectWindowHelpId = 11401;
inline constexpr int kOptiSelectTextHelpId = 11402;
// Commands and keys of the view: its modes, the palette and its check.
inline constexpr int kOptiNormalCommand = 3424;
inline constexpr int kOptiTextCommand = 3425;
inline constexpr int kOptiModeKey = 6001;
inline constexpr int kOptiToolCheckKey = 6002;
inline constexpr int kOptiToolCommand = 32021;
inline constexpr int kOptiNormalIcon = 3438;
inline constexpr int kOptiTextIcon = 3442;

// The set-up's dialog: the links over the set-up, the title in the bold
// control font and the ramp on frame 113. A drag on the ramp arrives as a
// change of control 345.
class OoOptiSelectDialog : public OoSmartView {
 public:
  OoOptiSelectDialog(OoSetupOptimize& setup, wxWindow* host);

  void AttachControls() override;
  // Every change goes through the links; the ramp shows the goal as it is now.
  void Notify(const OoPropertyKey& key) override;

  OoRampControl* GetRamp() const { return m_ramp; }
  OoSetupOptimize& GetSetup() const { return m_setup; }

 private:
  OoSetupOptimize& m_setup;
  OoFontSpec m_titleFont;
  OoRampControl* m_ramp = nullptr;
};

// The window of Normal mode: it makes and hosts the dialog.
class OoOptiSelectWindow : public OoPrintableWindow {
 public:
  OoOptiSelectWindow(wxWindow* host, OoSetupOptimize& setup);

  void OnAttached() override;
  // Every control read, the goal committed, then the final check; a
  // refusal beeps and shows its message.
  bool CanDeactivate(bool flag) override;
  bool HasPendingEdit() override;
  bool CommitPendingEdit(bool ask) override;

  OoOptiSelectDialog* GetDialog() const { return m_dialog; }

 private:
  OoSetupOptimize& m_setup;
  OoOptiSelectDialog* m_dialog = nullptr;
};

class OoOptiSelectView : public OoView {
 public:
  explicit OoOptiSelectView(OoDocument& document);
  ~OoOptiSelectView() override;

  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool HasPendingEdit() override;
  bool CanClose() override;
  // Whether the criteria the study's file keeps (goals, limits, weights,
  // importances, intervals) differ from those the window was shown with:
  // looking at them, or a choice put back as it was, changes nothing.
  bool EditsDocument() override;
  void OnStudySaved() override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void HideToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int id) override;

  OoSetupOptimize& GetSetup() { return m_setup; }

 private:
  void SetModeChoice(int mode);

  OoDocument& m_document;
  std::shared_ptr<OoOptimization> m_optimization;
  OoSetupOptimize m_setup;
  std::shared_ptr<OoOptiSetupReport> m_report;
  std::shared_ptr<OoReportTable> m_table;
  OoViewMenuChoices* m_toolPage = nullptr;
  int m_modeValue = 0;
  int m_toolShown = 0;
  int m_toolEnabled = 1;
  int m_modeCommand = kOptiNormalCommand;
  std::string m_shownCriteria;
};

// The view factory's entry for view kind 14.
OoView* NewOptiSelectView(OoDocument& document);

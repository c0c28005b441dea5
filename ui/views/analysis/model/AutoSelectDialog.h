#pragma once
// The automatic model selection of a response ("Automatic Model Selection").
//
// ShowAutoSelectDialog is a replaceable entry: InstallAutoSelectDialog (at
// the start of the windows) puts the window form RunAutoSelectFrame there;
// without it the entry does nothing. The frame offers "Start", Cancel and
// Help around an AutoSelectDialog: the criterion, the method, the alphas
// the method uses, "Options..." (AutoSelectOptions) and the selection log.
//
// Start runs the selection (RunAutomaticSelection unless replaced) on a
// task of its own while the window thread waits in 100 ms slices, moves the
// lines the run logged into the log box, keeps the window messages flowing
// and passes a Cancel on to the task. The job-running flag is held
// meanwhile, so that a progress job started in that time runs inline. The
// run only reads the analysis; the frame's buttons other than Cancel and
// every setting stay disabled until it ends. The chosen terms then replace
// the edit data's model, the run's log the analysis' selection log, and the
// first button reads "Accept": Accept stores the settings in the edit data
// and the analysis; Cancel puts the model back as it was when the frame
// opened and resets the analysis' selection log. A run that fails with an
// error shows it, keeps the model and goes back to the start.
//
// Window thread only, apart from AppendSelectionLogLine, which the run calls
// on its own thread.
#include "analysis/selection/OoStepwiseResults.h"
#include "analysis/selection/StepwiseTermSelector.h"
#include "factors/response/OoStepwiseChoices.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoSize.h"
#include "model/functions/OoUserModel.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class OoAnalysisData;
class OoFrameDialog;
class OoModelEditData;
class OoTaskProgress;
class wxWindow;

// Controls of the selection dialog.
inline constexpr int kAutoSelectMethodList = 104;
inline constexpr int kAutoSelectCriterionList = 106;
inline constexpr int kAutoSelectCriterionLabel = 107;
inline constexpr int kAutoSelectAlphaInEdit = 108;
inline constexpr int kAutoSelectAlphaInLabel = 109;
inline constexpr int kAutoSelectAlphaOutEdit = 110;
inline constexpr int kAutoSelectAlphaOutLabel = 111;
inline constexpr int kAutoSelectOptionsButton = 5333;
inline constexpr int kAutoSelectLogBox = 5331;
// Controls of the options template 5445.
inline constexpr int kAutoSelectTypeIICheck = 124;
inline constexpr int kAutoSelectByDegreeCheck = 125;
inline constexpr int kAutoSelectFullLogCheck = 5332;
inline constexpr int kAutoSelectDefaultsButton = 1157;
inline constexpr int kAutoSelectOptionsTemplate = 5445;
inline constexpr int kAutoSelectHelpTopic = 5444;

// The selection a dialog runs: (start model, forced terms), the run's own
// settings, the analysis, the log callback and the progress (cancel) object.
using AutoSelectionRun = std::function<std::pair<OoUserModel, OoStepwiseResults>(
    const std::pair<OoUserModel, OoUserModel>& models, OoStepwiseChoices settings,
    const std::shared_ptr<OoAnalysisData>& analysis, const SelectionLogCallback& log,
    std::shared_ptr<OoTaskProgress> progress)>;

// The options of a run, edited on template 5445.
class AutoSelectOptions : public OoSmartObject {
 public:
  AutoSelectOptions(const OoStepwiseChoices& choices, bool reml);

  void DefineLinks(OoControlLinks& links) override;
  // A check box copies itself into the choices; "Defaults" sets the
  // preference defaults (Type II only where it may be used).
  bool Validate(OoControlLinks& links, int what) override;

  OoStepwiseChoices choices;
  int typeIIEnabled = 1;
  int typeIIShown = 0;
  int byDegreeShown = 1;
  int fullLogShown = 0;
};

class AutoSelectDialog : public OoDialog {
 public:
  // The frame is not owned; it must outlive the dialog's run.
  AutoSelectDialog(OoFrameDialog& frame, std::shared_ptr<OoModelEditData> data,
                   std::shared_ptr<OoAnalysisData> analysis);
  ~AutoSelectDialog() override;

  // Cancel (2): refused while a run lasts (the run is asked to stop);
  // otherwise the analysis' selection log is reset.
  bool Validate(int reason) override;
  // "Start" runs the selection and keeps the frame open; "Accept" stores the
  // settings and lets it close.
  bool CanAcceptOK() override { return RunAutoSelect(); }
  bool RunAutoSelect();
  void AttachControls() override;
  void Notify(const OoPropertyKey& key) override;

  // The log callback of the run (any thread): the line with "\r\n" goes to
  // the selection log buffer unless suppressed, a detail line only with the
  // full selection log.
  void AppendSelectionLogLine(const std::string& text, bool detail, bool suppressed);

  // The selection a run makes (RunAutomaticSelection by default).
  void SetSelectionRun(AutoSelectionRun run) { m_run = std::move(run); }
  // The options dialog: answers true when confirmed (tests answer in its
  // place); the default shows it modally.
  using OptionsRunner = std::function<bool(AutoSelectOptions& options)>;
  void SetOptionsRunner(OptionsRunner runner) { m_runOptions = std::move(runner); }

  const OoStepwiseChoices& GetChoices() const { return m_choices; }
  const OoChoiceList& GetMethodList() const { return m_methods; }
  const OoChoiceList& GetCriterionList() const { return m_criteria; }
  bool IsStartMode() const { return m_startMode; }
  bool IsRunning() const { return m_running; }

 private:
  struct Placed {
    int id;
    int kind;
    const char* text;
    OoRect rect;
  };
  void AddControl(const Placed& placed);
  void BuildCriterionList();
  void BuildMethodList();
  void UpdateAlphaVisibility();
  void ShowAlphas();
  void StoreChoicesAsPreferences();
  void ShowOptions();
  void AppendToLog(const std::string& text);
  void SetControlsEnabled(bool enable);
  void Show(int id, bool show);
  void SetText(int id, const std::string& text);
  // Start: runs the selection and applies the result; false keeps the frame.
  bool Start();

  std::shared_ptr<OoModelEditData> m_data;
  std::shared_ptr<OoAnalysisData> m_analysis;
  OoChoiceList m_methods;
  OoChoiceList m_criteria;
  OoStepwiseChoices m_choices;
  bool m_startMode = true;
  bool m_running = false;
  bool m_cancelRequested = false;
  bool m_noteShown = false;
  bool m_alphaOutMoved = false;
  OoSize m_extent{0, 0};
  OoFrameDialog& m_frame;
  std::atomic<bool> m_fullLog{false};
  AutoSelectionRun m_run;
  OptionsRunner m_runOptions;
};

// The window form of the entry: the frame around the dialog, run modally;
// prepare (may be empty) sees both before the frame runs. Answers the
// frame's result (1 accepted). Nothing without an analysis (0).
int RunAutoSelectFrame(wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis,
                       const std::function<void(AutoSelectDialog&, OoFrameDialog&)>& prepare = {});

// The replaceable entry.
using AutoSelectEntry =
    std::function<void(wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis)>;

// Installs the entry (an empty one removes it) and returns the previous one.
AutoSelectEntry SetAutoSelectDialog(AutoSelectEntry entry);
// Installs RunAutoSelectFrame as the entry.
void InstallAutoSelectDialog();

// Runs the installed entry; nothing without one.
void ShowAutoSelectDialog(wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis);

/*
 * Lets the user set up an automatic model selection, runs it on a worker thread and shows its log
 * while it grows. Notify and the list builders keep m_choices in step with the controls.
 * RunAutoSelect calls Start until a run has completed; its next call stores the settings and lets
 * the frame close. The worker appends to a process-wide buffer under a mutex, and the dialog's
 * thread drains it while pumping messages. RunAutoSelectFrame hosts the dialog and puts the old
 * model back unless the result is 1.
 */
#include "ui/views/analysis/model/AutoSelectDialog.h"

#include "analysis/response/OoAnalysisData.h"
#include "analysis/selection/AutomaticSelection.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoModelEditData.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <mutex>
#include <utility>

namespace {

// The kind picks the factory call and the extra styles in AddControl; a log is an edit control
// made multi-line and scrolling.
enum ControlKind { kStaticKind, kDropListKind, kEditKind, kButtonKind, kLogKind };

// Layout of the dialog, in pixels.
constexpr int kRightMargin = 13;
constexpr int kBottomMargin = 5;
constexpr int kRowGap = 5;
// The distance between the two rows of controls: 20 pixels of height and a gap of 5 make 25, as
// between the tops at 5 and 30.
constexpr int kRowStep = kRowGap + 20;
// ES_MULTILINE | ES_WANTRETURN.
constexpr std::uint32_t kMultiLineEdit = 0x1004u;

constexpr const char* kSlackCaution =
    "Caution! If you choose to reduce your model when using a Mixture Slack Component, the final model form may "
    "differ with the selected slack component.\r\n";
constexpr const char* kMultipleMethodsAdvice =
    "When selecting your model algorithmically, we suggest using multiple model selection methods and criteria.\r\n";
constexpr const char* kForcedTermsNote =
    "Note: Forced terms (lock icon) are not supported by the All Hierarchical Model algorithm. The terms you have "
    "selected to force will be re-added to the model after the algorithm is complete.\r\n";

// The process-wide selection log buffer: the run appends, the dialog drains.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

// Touch this string only with LogMutex held, as the worker thread and the dialog's thread both use
// it.
std::string& LogBuffer() {
  static std::string buffer;
  return buffer;
}

// Takes the text and empties the buffer under one lock, so a line appended meanwhile lands in this
// batch or the next, never in both or neither.
std::string TakeLogBuffer() {
  const std::lock_guard<std::mutex> lock(LogMutex());
  return std::exchange(LogBuffer(), {});
}

// The labels keep the order of the list, so a position in the control is also an index into the
// list; Notify relies on this.
std::string JoinLabels(const OoChoiceList& list) {
  std::string text;
  for (int i = 0; i < list.Count(); ++i) text += (i > 0 ? "|" : "") + list.LabelAt(i);
  return text;
}

// A missing alpha becomes an empty text, which ParseAlpha reads back as missing. %g keeps six
// significant digits, so 0.1 shows as "0.1".
std::string FormatAlpha(double alpha) {
  if (IsMissing(alpha)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%g", alpha);
  return text;
}

// Any text: a number or the missing value.
double ParseAlpha(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // strtod leaves end at the start when it finds no number, so an empty field is missing and not
  // 0.
  if (end == begin) return kMissingValue;
  while (*end == ' ' || *end == '\t') ++end;
  // "0.05 " gives 0.05, but "0.05x" gives the missing value.
  return *end == '\0' ? value : kMissingValue;
}

// The log's "\r\n" line ends as the platform's edit shows them.
std::string PlatformLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

std::int32_t Flag(bool on) { return on ? 1 : 0; }

}  // namespace

// ====================================================================== options

AutoSelectOptions::AutoSelectOptions(const OoStepwiseChoices& settings, bool reml)
    : OoSmartObject("Auto Select Options", kAutoSelectOptionsTemplate),
      choices(settings),
      typeIIEnabled(Flag(!reml)),
      typeIIShown(Flag(!reml && settings.useTypeIISS)),
      byDegreeShown(Flag(settings.byDegree)),
      fullLogShown(Flag(settings.fullSelectionLog)) {}

void AutoSelectOptions::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kAutoSelectTypeIICheck), OoLink(&typeIIShown)});
  links.Add({OoPropertyKey(kAutoSelectTypeIICheck, "enab"), OoLink(&typeIIEnabled)});
  links.Add({OoPropertyKey(kAutoSelectByDegreeCheck), OoLink(&byDegreeShown)});
  links.Add({OoPropertyKey(kAutoSelectFullLogCheck), OoLink(&fullLogShown)});
}

// Copies only the setting whose control changed. With reml set the type II box starts clear, yet
// choices.useTypeIISS keeps the value it came with.
bool AutoSelectOptions::Validate(OoControlLinks& links, int what) {
  if (what == kAutoSelectTypeIICheck) choices.useTypeIISS = typeIIShown != 0;
  if (what == kAutoSelectByDegreeCheck) choices.byDegree = byDegreeShown != 0;
  if (what == kAutoSelectFullLogCheck) choices.fullSelectionLog = fullLogShown != 0;
  if (what == kAutoSelectDefaultsButton) {
    const OoMathPrefs& prefs = GetMathPrefs();
    choices.byDegree = prefs.GetDefault(OoMathPrefs::kSelectByDegree).ToInt() != 0;
    choices.fullSelectionLog = prefs.GetDefault(OoMathPrefs::kFullSelectionLog).ToInt() != 0;
    byDegreeShown = Flag(choices.byDegree);
    fullLogShown = Flag(choices.fullSelectionLog);
    // The type II default is taken only where the box can be used; otherwise the setting stays as
    // it is.
    if (typeIIEnabled != 0) {
      choices.useTypeIISS = prefs.GetDefault(OoMathPrefs::kUseTypeIISS).ToInt() != 0;
      typeIIShown = Flag(choices.useTypeIISS);
    }
    // The fields were changed here and not through the controls, so the controls must be written
    // again.
    links.WriteControls(-1);
  }
  return true;
}

// ====================================================================== construction

AutoSelectDialog::AutoSelectDialog(OoFrameDialog& frame, std::shared_ptr<OoModelEditData> data,
                                   std::shared_ptr<OoAnalysisData> analysis)
    : OoDialog(nullptr, OoDialogTemplate{"Arial", 8, 10, 10, "", kStyleChild | kStyleVisible, {}}),
      m_data(std::move(data)),
      m_analysis(std::move(analysis)),
      m_choices(m_data->GetSelectionSettings()),
      m_frame(frame),
      m_run(RunAutomaticSelection) {
  const OoMathPrefs& prefs = GetMathPrefs();
  // A manual selection has nothing to run here, so the dialog starts from the method and criterion
  // last remembered.
  if (m_choices.method == OoStepwiseChoices::kManual) {
    m_choices.method = prefs.GetInt(OoMathPrefs::kLastSelection);
    m_choices.criterion = prefs.GetInt(OoMathPrefs::kLastCriterion);
  }
  // These three come from the preferences even when the model's own settings differ.
  m_choices.useTypeIISS = prefs.GetFlag(OoMathPrefs::kUseTypeIISS);
  m_choices.byDegree = prefs.GetFlag(OoMathPrefs::kSelectByDegree);
  m_choices.fullSelectionLog = prefs.GetFlag(OoMathPrefs::kFullSelectionLog);
  // The alphas depend on the method, so they are resolved after it is settled; BuildMethodList
  // does this again when it may have replaced the method.
  std::tie(m_choices.alphaIn, m_choices.alphaOut) =
      ResolveSelectionAlphas(m_choices.method, m_choices.alphaIn, m_choices.alphaOut);
}

AutoSelectDialog::~AutoSelectDialog() = default;

// Makes one control from its layout entry and widens the page to hold it. The page's extent is the
// farthest right and bottom edge plus the margins: the Options button ends at 407 and the log box
// at 335, which gives 420 by 340.
void AutoSelectDialog::AddControl(const Placed& placed) {
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  OoWnd* control = nullptr;
  switch (placed.kind) {
    case kStaticKind:
      control = factory.CreateStaticText(page, placed.id, placed.text, false);
      break;
    case kDropListKind:
      control = factory.CreateDropListBox(page, placed.id);
      break;
    case kButtonKind:
      control = factory.CreateButton(page, placed.id, placed.text);
      break;
    case kEditKind:
    case kLogKind:
      control = factory.CreateEditText(page, placed.id);
      break;
  }
  if (control == nullptr) return;
  // Starts from the control's own spec and adds style bits to it, so the styles the control brings
  // along are kept.
  OoWindowSpec spec = control->GetSpec();
  spec.id = placed.id;
  spec.rect = placed.rect;
  spec.text = placed.text;
  spec.style |= kStyleTabStop;
  if (placed.kind == kEditKind || placed.kind == kLogKind) spec.style |= kStyleBorder;
  if (placed.kind == kLogKind) spec.style |= kMultiLineEdit | kStyleVScroll;
  // The control is not in the controls list yet, so nothing else would free it after a failure.
  if (control->CreateWnd(&spec) == 0) {
    delete control;
    return;
  }
  SetWindowFont(*control, font);
  controls.push_back(control);
  m_extent.width = std::max(m_extent.width, placed.rect.right + kRightMargin);
  m_extent.height = std::max(m_extent.height, placed.rect.bottom + kBottomMargin);
}

void AutoSelectDialog::AttachControls() {
  OoDialog::AttachControls();
  const Placed layout[] = {
      {kAutoSelectCriterionLabel, kStaticKind, "Criterion: ", OoRect{7, 8, 87, 28}},
      {kAutoSelectCriterionList, kDropListKind, "", OoRect{67, 5, 167, 25}},
      {kAutoSelectAlphaInLabel, kStaticKind, "Alpha in: ", OoRect{177, 8, 257, 28}},
      {kAutoSelectAlphaInEdit, kEditKind, "", OoRect{237, 5, 317, 25}},
      {kAutoSelectOptionsButton, kButtonKind, "Options...", OoRect{327, 5, 407, 25}},
      {-1, kStaticKind, "Selection: ", OoRect{7, 33, 87, 53}},
      {kAutoSelectMethodList, kDropListKind, "", OoRect{67, 30, 167, 50}},
      {kAutoSelectAlphaOutLabel, kStaticKind, "Alpha out: ", OoRect{177, 33, 257, 53}},
      {kAutoSelectAlphaOutEdit, kEditKind, "", OoRect{237, 30, 317, 50}},
      {kAutoSelectLogBox, kLogKind, "", OoRect{7, 55, 402, 335}},
  };
  m_extent = OoSize{0, 0};
  for (const Placed& placed : layout) AddControl(placed);
  // Goes before BuildCriterionList because it may replace the criterion, which that list then
  // shows as selected. It may replace the method too, so the alpha fields are arranged last.
  BuildMethodList();
  if (OoWnd* window = OoWnd::FromPeer(GetWindow())) SizeWindowTo(*window, m_extent);
  BuildCriterionList();
  UpdateAlphaVisibility();
  AppendToLog(m_data->HasSlackComponent() ? kSlackCaution : kMultipleMethodsAdvice);
}

// ====================================================================== control helpers

void AutoSelectDialog::Show(int id, bool show) {
  // AddControl can fail and leave a control out, so the helpers check for it before setting a
  // value.
  if (FindControl(id) != nullptr) SetValue(OoPropertyKey(id, "show"), OoValue(Flag(show)));
}

void AutoSelectDialog::SetText(int id, const std::string& text) {
  if (FindControl(id) != nullptr) SetValue(OoPropertyKey(id, 0), OoValue(text));
}

// Passing over empty text lets Start call this at every poll, whether or not the log has grown.
void AutoSelectDialog::AppendToLog(const std::string& text) {
  if (text.empty() || FindControl(kAutoSelectLogBox) == nullptr) return;
  SetValue(OoPropertyKey(kAutoSelectLogBox, "appd"), OoValue(PlatformLines(text)));
}

// Start switches these inputs off for the run, because it pumps messages and the user could
// otherwise go on changing them.
void AutoSelectDialog::SetControlsEnabled(bool enable) {
  for (int id : {kAutoSelectMethodList, kAutoSelectCriterionList, kAutoSelectAlphaInEdit, kAutoSelectAlphaOutEdit,
                 kAutoSelectOptionsButton})
    if (FindControl(id) != nullptr) SetValue(OoPropertyKey(id, "enab"), OoValue(Flag(enable)));
}

void AutoSelectDialog::ShowAlphas() {
  SetText(kAutoSelectAlphaInEdit, FormatAlpha(m_choices.alphaIn));
  SetText(kAutoSelectAlphaOutEdit, FormatAlpha(m_choices.alphaOut));
}

// ====================================================================== lists

void AutoSelectDialog::BuildCriterionList() {
  m_criteria = OoChoiceList();
  GetSelectionCriterionNames(m_criteria, true);
  // Removed before the labels are joined, so that positions in the control still match m_criteria.
  if (m_data->IsREMLAnalysis()) m_criteria.RemoveId(OoStepwiseChoices::kAdjRSquared);
  if (FindControl(kAutoSelectCriterionList) == nullptr) return;
  // A list with a single criterion leaves nothing to choose and is disabled.
  SetValue(OoPropertyKey(kAutoSelectCriterionList, "enab"), OoValue(Flag(m_criteria.Count() > 1)));
  SetValue(OoPropertyKey(kAutoSelectCriterionList, "list"), OoValue(JoinLabels(m_criteria)));
  // The control takes a position, not an id; Notify turns the position back with IdAt.
  SetValue(OoPropertyKey(kAutoSelectCriterionList, 0),
           OoValue(static_cast<std::int32_t>(m_criteria.IndexOfId(m_choices.criterion))));
}

// Rebuilds the method list from the model data, drops the methods that do not go with the
// criterion, and then settles the method and its alphas. Whoever calls it must call
// UpdateAlphaVisibility afterwards, since that reads the method chosen here.
void AutoSelectDialog::BuildMethodList() {
  // BuildCriterionList does not offer adjusted R-squared for a REML analysis, so a stored choice
  // of it is replaced together with its method.
  if (m_data->IsREMLAnalysis() && m_choices.criterion == OoStepwiseChoices::kAdjRSquared) {
    m_choices.criterion = OoStepwiseChoices::kAICc;
    m_choices.method = OoStepwiseChoices::kForward;
  }
  m_methods = m_data->GetSelectionMethodChoices();
  m_methods.RemoveId(OoStepwiseChoices::kManual);
  if (m_data->HasOrderCodeMinusTwo()) m_methods.RemoveId(OoStepwiseChoices::kBackward);
  // A p-value criterion excludes the all hierarchical method, adjusted R-squared excludes the
  // three step methods, and the other criteria exclude stepwise and all hierarchical.
  switch (m_choices.criterion) {
    case OoStepwiseChoices::kPValue:
      m_methods.RemoveId(OoStepwiseChoices::kAllHierarchical);
      break;
    case OoStepwiseChoices::kAdjRSquared:
      for (int id : {OoStepwiseChoices::kForward, OoStepwiseChoices::kBackward, OoStepwiseChoices::kStepwise})
        m_methods.RemoveId(id);
      break;
    default:
      m_methods.RemoveId(OoStepwiseChoices::kStepwise);
      m_methods.RemoveId(OoStepwiseChoices::kAllHierarchical);
      break;
  }
  // Going from p-value with stepwise to AICc removes stepwise, so the first method left takes its
  // place. With an empty list the method stays unchanged.
  if (!m_methods.HasId(m_choices.method) && m_methods.Count() > 0) m_choices.method = m_methods.IdAt(0);
  if (FindControl(kAutoSelectMethodList) != nullptr) {
    SetValue(OoPropertyKey(kAutoSelectMethodList, "list"), OoValue(JoinLabels(m_methods)));
    SetValue(OoPropertyKey(kAutoSelectMethodList, 0),
             OoValue(static_cast<std::int32_t>(m_methods.IndexOfId(m_choices.method))));
  }
  // The method may have just changed, so its alphas are resolved again before the fields are
  // rewritten.
  std::tie(m_choices.alphaIn, m_choices.alphaOut) =
      ResolveSelectionAlphas(m_choices.method, m_choices.alphaIn, m_choices.alphaOut);
  ShowAlphas();
}

// Hides both alpha pairs first and then shows those the method uses, so nothing is left over from
// the previous method. Forward with AICc, for example, shows neither.
void AutoSelectDialog::UpdateAlphaVisibility() {
  for (int id : {kAutoSelectAlphaInEdit, kAutoSelectAlphaInLabel, kAutoSelectAlphaOutEdit, kAutoSelectAlphaOutLabel})
    Show(id, false);
  const int method = m_choices.method;
  if (m_choices.criterion == OoStepwiseChoices::kPValue || method == OoStepwiseChoices::kAllHierarchical) {
    if (method == OoStepwiseChoices::kForward || method == OoStepwiseChoices::kStepwise) {
      Show(kAutoSelectAlphaInEdit, true);
      Show(kAutoSelectAlphaInLabel, true);
      SetText(kAutoSelectAlphaInLabel, method == OoStepwiseChoices::kForward ? "Alpha:" : "Alpha in:");
    }
    if (method == OoStepwiseChoices::kBackward || method == OoStepwiseChoices::kStepwise ||
        method == OoStepwiseChoices::kAllHierarchical) {
      Show(kAutoSelectAlphaOutEdit, true);
      Show(kAutoSelectAlphaOutLabel, true);
      // Alpha out sits in the second row. When it is the only alpha it moves up 25 pixels, from
      // top 30 to top 5, where alpha in would be. The flag stops a second call from moving it
      // again.
      if (method != OoStepwiseChoices::kStepwise && !m_alphaOutMoved) {
        MoveControl(kAutoSelectAlphaOutEdit, OoPoint{0, -kRowStep});
        MoveControl(kAutoSelectAlphaOutLabel, OoPoint{0, -kRowStep});
        m_alphaOutMoved = true;
      }
      // Stepwise shows both alphas, so alpha out goes back down to its own row.
      if (method == OoStepwiseChoices::kStepwise && m_alphaOutMoved) {
        MoveControl(kAutoSelectAlphaOutEdit, OoPoint{0, kRowStep});
        MoveControl(kAutoSelectAlphaOutLabel, OoPoint{0, kRowStep});
        m_alphaOutMoved = false;
      }
      SetText(kAutoSelectAlphaOutLabel, method == OoStepwiseChoices::kBackward ? "Alpha:" : "Alpha out:");
    }
    // The note appears once per dialog, however often the method is chosen.
    if (method == OoStepwiseChoices::kAllHierarchical && !m_data->forced.IsEmpty() && !m_noteShown) {
      AppendToLog(kForcedTermsNote);
      m_noteShown = true;
    }
  }
  if (OoWnd* window = OoWnd::FromPeer(GetWindow())) RedrawNow(*window);
}

// The constructor reads this pair back when a model's own setting is manual.
void AutoSelectDialog::StoreChoicesAsPreferences() {
  OoMathPrefs& prefs = GetMathPrefs();
  prefs.SetValue(OoMathPrefs::kLastCriterion, OoValue(static_cast<std::int32_t>(m_choices.criterion)));
  prefs.SetValue(OoMathPrefs::kLastSelection, OoValue(static_cast<std::int32_t>(m_choices.method)));
  SaveRememberedOptions(prefs);
}

// ====================================================================== changes

void AutoSelectDialog::Notify(const OoPropertyKey& key) {
  OoValue value;
  switch (key.id) {
    case kAutoSelectMethodList: {
      if (!GetValue(OoPropertyKey(kAutoSelectMethodList, 0), value)) return;
      const int index = value.ToInt();
      // A position outside the list, such as -1, leaves the method as it was.
      if (index < 0 || index >= m_methods.Count()) return;
      m_choices.method = m_methods.IdAt(index);
      UpdateAlphaVisibility();
      StoreChoicesAsPreferences();
      return;
    }
    case kAutoSelectCriterionList: {
      if (!GetValue(OoPropertyKey(kAutoSelectCriterionList, 0), value)) return;
      const int index = value.ToInt();
      if (index < 0 || index >= m_criteria.Count()) return;
      m_choices.criterion = m_criteria.IdAt(index);
      // The criterion decides which methods remain, so the list is rebuilt first. The alpha fields
      // then follow the method that results, and the pair stored last is the final one.
      BuildMethodList();
      UpdateAlphaVisibility();
      StoreChoicesAsPreferences();
      return;
    }
    case kAutoSelectAlphaInEdit:
    case kAutoSelectAlphaOutEdit: {
      if (!GetValue(OoPropertyKey(key.id, 0), value)) return;
      (key.id == kAutoSelectAlphaInEdit ? m_choices.alphaIn : m_choices.alphaOut) = ParseAlpha(value.ToString());
      return;
    }
    case 2:
      // Only sets a flag; the polling loop in Start passes it on to the running task.
      m_cancelRequested = true;
      return;
    case kAutoSelectOptionsButton:
      ShowOptions();
      return;
    default:
      return;
  }
}

// The options dialog edits a copy of the choices, so dismissing it changes neither m_choices nor
// the preferences.
void AutoSelectDialog::ShowOptions() {
  AutoSelectOptions options(m_choices, m_data->IsREMLAnalysis());
  // When m_runOptions is set it replaces the modal dialog, and its result decides whether the
  // options count as confirmed.
  const bool confirmed = m_runOptions ? m_runOptions(options) : options.DoModalWithParent(GetWindow(), 3) == 1;
  if (!confirmed) return;
  m_choices = options.choices;
  OoMathPrefs& prefs = GetMathPrefs();
  prefs.SetValue(OoMathPrefs::kUseTypeIISS, OoValue(Flag(m_choices.useTypeIISS)));
  prefs.SetValue(OoMathPrefs::kSelectByDegree, OoValue(Flag(m_choices.byDegree)));
  prefs.SetValue(OoMathPrefs::kFullSelectionLog, OoValue(Flag(m_choices.fullSelectionLog)));
  SaveRememberedOptions(prefs);
}

// ====================================================================== the run

void AutoSelectDialog::AppendSelectionLogLine(const std::string& text, bool detail, bool suppressed) {
  // This runs on the worker thread through the callback made in Start, so it must not touch the
  // controls; it only adds to the shared buffer.
  if (suppressed) return;
  const std::string line = text + "\r\n";
  // Detail lines are kept only when the full log was chosen at the start of the run.
  if (detail && !m_fullLog.load()) return;
  const std::lock_guard<std::mutex> lock(LogMutex());
  LogBuffer() += line;
}

bool AutoSelectDialog::Validate(int reason) {
  if (reason != 2) return true;
  // Closing is refused during a run: Start is still on the stack and the worker's log callback
  // holds this dialog. The request only asks the run to stop.
  if (m_running) {
    m_cancelRequested = true;
    return false;
  }
  if (m_analysis != nullptr) m_analysis->ResetSelectionLog();
  return true;
}

// Start returns false on every path, so the press that starts a run does not end the dialog. A
// completed run clears m_startMode, and the next call stores the settings and returns true.
bool AutoSelectDialog::RunAutoSelect() {
  if (m_startMode) return Start();
  m_data->SetSelectionSettings(m_choices);
  if (m_analysis != nullptr) m_analysis->SetSelectionSettings(m_choices);
  return true;
}

bool AutoSelectDialog::Start() {
  // Start pumps messages while it waits, so it can be entered again during a run.
  if (m_running) return false;
  // Only stepwise by p-value uses both alphas. Alpha in 0.1 with alpha out 0.05 is refused, while
  // equal values pass.
  if (m_choices.method == OoStepwiseChoices::kStepwise && m_choices.criterion == OoStepwiseChoices::kPValue &&
      m_choices.alphaIn > m_choices.alphaOut) {
    QueueMessage(kMsgAlphaInAboveAlphaOut);
    ShowQueuedError();
    return false;
  }
  SetControlsEnabled(false);
  m_frame.SetButtonsEnabled(false, true);
  PumpMessages();

  m_running = true;
  const JobRunningScope job;
  auto task = std::make_shared<CancellableTask>(true);
  // The buffer outlives each dialog, so text left from an earlier run is thrown away before the
  // worker starts.
  TakeLogBuffer();
  // Must be set before the launch, since the worker reads it for each detail line.
  m_fullLog.store(m_choices.fullSelectionLog);

  // The worker gets its own copies of the models and choices, so it does not read m_data or
  // m_choices while messages are pumped here.
  const std::pair<OoUserModel, OoUserModel> models{m_data->selected, m_data->forced};
  const OoStepwiseChoices choices = m_choices;
  const SelectionLogCallback log = [this](const std::string& text, bool detail, bool suppressed) {
    AppendSelectionLogLine(text, detail, suppressed);
  };
  // The async policy is needed: a deferred task would never report ready to wait_for, and the loop
  // below would not end.
  std::future<std::pair<OoUserModel, OoStepwiseResults>> result =
      std::async(std::launch::async, [run = m_run, models, choices, analysis = m_analysis, log, task] {
        return run(models, choices, analysis, log, task);
      });
  for (;;) {
    // Readiness is read before the log is drained, so lines written before the task finished are
    // still shown in the last pass.
    const bool ready = result.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
    AppendToLog(TakeLogBuffer());
    PumpMessages();
    // A cancel does not leave the loop; it waits until the task returns, so that the result can
    // still be collected.
    if (m_cancelRequested) task->RequestCancel();
    if (ready) break;
  }
  AppendToLog(TakeLogBuffer());

  std::pair<OoUserModel, OoStepwiseResults> outcome;
  try {
    // An exception thrown in the worker is rethrown here, on the dialog's thread.
    outcome = result.get();
  } catch (const std::exception& error) {
    // The model stays as it was; the user may change the settings and start
    // again.
    const std::string text = error.what();
    AppendToLog("Selection failed: " + text + "\r\n");
    // m_startMode is still true, so with the controls enabled again the next press starts a new
    // run.
    m_running = false;
    m_frame.SetButtonsEnabled(true, false);
    SetControlsEnabled(true);
    OoMessageBoxRequest box;
    box.text = text;
    box.caption = "Error";
    box.isError = true;
    DisplayMessageBox(box);
    return false;
  }
  auto& [model, results] = outcome;
  // A cancelled run still delivers a model, which is handled below like a finished one. One step
  // reads "(1 term)", three read "(3 terms)".
  if (m_cancelRequested) {
    const std::size_t steps = results.steps.size();
    char count[32];
    std::snprintf(count, sizeof count, "%zu", steps);
    AppendToLog(std::string("Selection cancelled. Click \"Accept\" to save the model selected so far (") + count +
                " term" + (steps == 1 ? "" : "s") + ").\r\n");
  }
  // The starting terms are taken from the model as it was before the run, so this must come before
  // m_data->selected is overwritten.
  results.startingTerms.clear();
  for (int i = 0; i < m_data->selected.GetTermCount(); ++i) results.startingTerms.insert(m_data->selected.GetTerm(i));
  results.forcedTerms.clear();
  for (int i = 0; i < m_data->forced.GetTermCount(); ++i) results.forcedTerms.insert(m_data->forced.GetTerm(i));
  m_data->selected = model;
  if (m_analysis != nullptr) m_analysis->GetSelectionLog() = results;

  // From here the first button accepts the result, as clearing m_startMode sends the next press to
  // the storing branch of RunAutoSelect.
  m_frame.SetButtonTitle(0, "Accept");
  m_frame.SetButtonsEnabled(true, false);
  m_startMode = false;
  m_running = false;
  return false;
}

// ====================================================================== the entry

int RunAutoSelectFrame(wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis,
                       const std::function<void(AutoSelectDialog&, OoFrameDialog&)>& prepare) {
  // Returns 0 without showing anything, with the model untouched.
  if (analysis == nullptr) return 0;
  // Start writes its result straight into data.selected, so a copy is needed to undo it.
  const OoUserModel kept = data.selected;
  // The caller keeps the edit data; the dialog shares it without owning it.
  std::shared_ptr<OoModelEditData> shared(&data, [](OoModelEditData*) {});
  OoFrameDialog frame(parent, "Automatic Model Selection", 3, {"Start"});
  frame.SetHelpId(kAutoSelectHelpTopic);
  // The dialog holds a reference to the frame, so the frame is declared first and destroyed last.
  AutoSelectDialog dialog(frame, shared, analysis);
  frame.SetContent(&dialog);
  // Gives the caller access to the dialog and its frame before the modal loop begins.
  if (prepare) prepare(dialog, frame);
  const int result = frame.Run();
  // A completed run has already changed the model and the log, so leaving without accepting takes
  // back both.
  if (result != 1) {
    data.selected = kept;
    analysis->ResetSelectionLog();
  }
  return result;
}

namespace {

AutoSelectEntry& InstalledEntry() {
  static AutoSelectEntry entry;
  return entry;
}

}  // namespace

// Hands back the entry it replaces, so the caller can restore it later.
AutoSelectEntry SetAutoSelectDialog(AutoSelectEntry entry) { return std::exchange(InstalledEntry(), std::move(entry)); }

void InstallAutoSelectDialog() {
  SetAutoSelectDialog([](wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis) {
    RunAutoSelectFrame(parent, data, analysis);
  });
}

void ShowAutoSelectDialog(wxWindow* parent, OoModelEditData& data, const std::shared_ptr<OoAnalysisData>& analysis) {
  // Does nothing until an entry has been installed.
  if (const AutoSelectEntry& entry = InstalledEntry()) entry(parent, data, analysis);
}

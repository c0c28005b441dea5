/*
 * Keeps the run list, the held factor values and the graph in step. A chosen label is reduced to
 * its number, the number is mapped to a run, and that run's point is written into the settings
 * before the listener is told. In the other direction, a refresh rebuilds the list and compares
 * the held values with the selected run's point to decide which label still applies. The settings
 * are shared with the caller by reference, so a value changed elsewhere shows up here only at the
 * next refresh. A flag blocks refreshes while a chosen run is being reported.
 */
#include "ui/views/design/factors_tool/OoSpaceToolDialog.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoValue.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int kMsgGraphViewChanged = 1001;
constexpr int kMsgFlagMoved = 1004;

// The run display statuses of the design (OoDesign::GetRunDisplayStatus).
constexpr int kStatusMissing = 0;
constexpr int kStatusIgnored = 2;
constexpr int kStatusVerification = 4;

// The decimal digits of the text, in order, as a number; 0 without digits.
int DigitsOf(const std::string& text) {
  long n = 0;
  bool any = false;
  for (const char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) {
      any = true;
      n = n * 10 + (c - '0');
      // Checked after each digit, so the next step yields at most 1000000009, which still fits a
      // 32-bit long.
      if (n > 100000000) return 0;  // no run number is that long
    }
  return any ? static_cast<int>(n) : 0;
}

}  // namespace

// graphData may be null; the reference levels are then the defaults and only the settings are
// reset.
void ResetFactorSettings(OoFactorSettings& settings, OoModelGraphData* graphData) {
  const std::size_t n = settings.GetFactorCount();
  const bool trace = graphData && graphData->GetGraphMethod() == kGraphTrace;
  const OoFloatArray defaults =
      trace && !graphData->GetTraceReference().empty() ? graphData->GetTraceReference() : settings.referenceLevels;
  settings.SetLevels(defaults);
  // Read once before the loop; mixtureDefaulted needs both one of three axes kinds and at least
  // one mixture component.
  const int axesKind = settings.GetAxesKind();
  const bool desirability = graphData && graphData->GetResponseKind() == kShowDesirability;
  bool mixtureDefaulted = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t kind = settings.kinds[i];
    if (IsMixtureType(static_cast<int>(kind))) {
      settings.SetDisplayLow(i, 0.0);
      settings.SetDisplayHigh(i, 1.0);
      if (axesKind == 4 || axesKind == 6 || axesKind == 13) mixtureDefaulted = true;
    } else if (kind == kFactorNumeric) {
      settings.SetDisplayLow(i, -1.0);
      settings.SetDisplayHigh(i, 1.0);
    }
    const bool onAxis = settings.onAxis[i] != 0;
    // A factor on an axis is skipped here unless the graph shows desirability, and then only its
    // level is written. Categoric factors restart at level 0 whatever the defaults say, and a
    // defaults array that is too short counts as 0.0.
    if (!onAxis || desirability) {
      const double value = kind == kFactorCategoric ? 0.0 : (i < defaults.size() ? defaults[i] : 0.0);
      if (onAxis)
        settings.SetFactorLevel(i, value);
      else
        settings.HoldFactorAt(static_cast<int>(i), value);
    }
  }
  // Written after the loop so that the order ends as 0, 1, 2 and so on, whatever the calls above
  // did to it.
  settings.recency.resize(n);
  std::iota(settings.recency.begin(), settings.recency.end(), 0);
  settings.mixtureDefaulted = mixtureDefaulted;
  if (graphData) graphData->ResetForDefault();
}

OoSpaceToolDialog::OoSpaceToolDialog(wxWindow* parent, OoFactorSettings& settings, OoDesign& design,
                                     std::shared_ptr<OoModelGraphData> graphData)
    : OoToolDialog(parent, kToolPageTemplate),
      m_settings(settings),
      m_graphData(std::move(graphData)),
      m_design(design) {
  // -1 until the first refresh, which stores a run number, or 0 when no run matches.
  if (m_graphData) m_graphData->SetRunToSelect(-1);
}

void OoSpaceToolDialog::AttachControls() {
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  OoWnd* button = factory.CreateButton(page, kSpaceToolDefaultButton, "Default");
  OoWindowSpec spec = button->GetSpec();
  spec.id = kSpaceToolDefaultButton;
  spec.text = "Default";
  spec.rect = OoRect{3, 2, 51, 25};
  // A control that could not be created is deleted at once and its member stays null, which is why
  // later uses of the run list test the pointer.
  if (button->CreateWnd(&spec) == 0) {
    delete button;
  } else {
    m_defaultButton = button;
    controls.push_back(button);
  }
  OoWnd* list = factory.CreateDropListBox(page, kSpaceToolRunList);
  spec = list->GetSpec();
  spec.id = kSpaceToolRunList;
  spec.rect = OoRect{kRunListLeft, 2, kRunListRight, 26};
  if (list->CreateWnd(&spec) == 0) {
    delete list;
  } else {
    m_runList = list;
    controls.push_back(list);
  }
  // The items go in before the fitting, which measures them, and before the text is chosen from
  // among them.
  m_runListItems = BuildRunList();
  if (m_runList) m_runList->SetValue(OoPropertyKey("list"), OoValue(m_runListItems));
  FitRunList();
  SetRunText(CurrentRunText(m_settings.GetSelectedRun()));
}

void OoSpaceToolDialog::FitRunList() {
  if (m_runList == nullptr) return;
  // At least its place in the top bar, wider when its items need more.
  const int width = std::max(kRunListRight - kRunListLeft, ContentSizeOf(*m_runList).width);
  m_runList->SetBounds(OoRect{kRunListLeft, 2, kRunListLeft + width, 26}, true);
}

int OoSpaceToolDialog::GetTopBarWidth() const {
  int right = kRunListRight;
  // Content is measured only once the control has a peer; before that the width is 107 + 3 = 110.
  if (m_runList != nullptr && m_runList->GetPeer() != nullptr)
    right = std::max(right, kRunListLeft + ContentSizeOf(*m_runList).width);
  return right + 3;
}

void OoSpaceToolDialog::Notify(const OoPropertyKey& key) {
  if (key.id == kMsgGraphViewChanged || key.id == kMsgFlagMoved || key.id == kSpaceToolRefreshKey) {
    RefreshRunList();
  } else if (key.id == kSpaceToolDefaultButton) {
    ApplyDefault();
  } else if (key.id == kSpaceToolRunList) {
    ApplyRun();
  }
}

void OoSpaceToolDialog::Report(int key) {
  if (OoNotify* view = GetListener()) view->Notify(OoPropertyKey(key, 0));
}

std::string OoSpaceToolDialog::BuildRunList() const {
  const int runs = m_design.GetRunCount();
  std::vector<int> order(static_cast<std::size_t>(std::max(runs, 0)));
  std::iota(order.begin(), order.end(), 0);
  // Runs that share a run order keep their standard order, as the sort is stable.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return m_design.GetRunOrder(a) < m_design.GetRunOrder(b); });
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const bool points = prefs.GetFlag(OoGraphPrefs::kShowDesignPoints);
  const int response = m_graphData ? m_graphData->GetResponseId() : -1;
  std::string text = kNoRunText;
  for (const int run : order) {
    if (!m_design.IsRunPointValid(run, true)) continue;
    if (m_graphData) {
      const int status = m_design.GetRunDisplayStatus(run, response);
      // A run with one of these three statuses needs both the general point preference and its
      // own. Other valid runs are listed even when design points are switched off.
      if (status == kStatusMissing && !(points && prefs.GetFlag(OoGraphPrefs::kShowMissingDesignPoints))) continue;
      if (status == kStatusIgnored && !(points && prefs.GetFlag(OoGraphPrefs::kShowIgnoredDesignPoints))) continue;
      if (status == kStatusVerification && !(points && prefs.GetFlag(OoGraphPrefs::kShowVerificationDesignPoints)))
        continue;
    }
    text += '|';
    text += m_design.GetRunLabel(run, response);
  }
  return text;
}

std::string OoSpaceToolDialog::CurrentRunText(int runNumber) const {
  if (runNumber < 1 || runNumber > m_design.GetRunCount()) return kNoRunText;
  // Run numbers start at 1 and run orders at 0; a negative result means that no run has this
  // order.
  const int run = m_design.GetStdOrderOfRun(runNumber - 1);
  if (run < 0) return kNoRunText;
  const OoFloatArray point = m_design.GetRunPointArray(run);
  const std::size_t n = m_settings.GetFactorCount();
  if (point.size() < n) return kNoRunText;
  for (std::size_t i = 0; i < n; ++i) {
    const double held = m_settings.GetFactorLevel(i);
    // Exact comparison works because ApplyRun copies the point's values unchanged; the slightest
    // later move drops the label.
    if (std::isnan(held) || std::isnan(point[i]) || held != point[i]) return kNoRunText;
  }
  return m_design.GetRunLabel(run, m_graphData ? m_graphData->GetResponseId() : -1);
}

std::string OoSpaceToolDialog::GetRunText() const {
  if (m_runList) {
    OoValue value;
    // The control comes first because a user's choice lands there, while m_runText holds only what
    // SetRunText last stored.
    if (m_runList->GetValue(OoPropertyKey("stng"), value)) return value.ToString();
  }
  return m_runText;
}

void OoSpaceToolDialog::SetRunText(const std::string& text) {
  m_runText = text;
  if (m_runList) m_runList->SetValue(OoPropertyKey("stng"), OoValue(text));
}

void OoSpaceToolDialog::RefreshRunList() {
  // The listener may answer ApplyRun's report with a refresh; rebuilding the list then would
  // disturb the choice still being applied.
  if (m_applyingRun) return;
  m_runListItems = BuildRunList();
  if (m_runList) m_runList->SetValue(OoPropertyKey("list"), OoValue(m_runListItems));
  FitRunList();
  const std::string text = CurrentRunText(m_settings.GetSelectedRun());
  SetRunText(text);
  if (m_graphData) m_graphData->SetRunToSelect(DigitsOf(text));
}

void OoSpaceToolDialog::ApplyRun() {
  const int n = DigitsOf(GetRunText());
  if (n == 0) return;
  const int run = m_design.GetStdOrderOfRun(n - 1);
  if (run < 0) return;
  const OoFloatArray point = m_design.GetRunPointArray(run);
  for (std::size_t i = 0; i < m_settings.GetFactorCount() && i < point.size(); ++i)
    m_settings.SetFactorLevel(i, point[i]);
  m_settings.SetSelectedRun(n);
  // Set only around the report, so refreshes sent from within it are ignored and later ones work
  // again.
  m_applyingRun = true;
  Report(kSpaceToolChangedKey);
  m_applyingRun = false;
}

void OoSpaceToolDialog::ApplyDefault() {
  ResetFactorSettings(m_settings, m_graphData.get());
  if (m_graphData) {
    const bool allFactors = m_graphData->GetGraphMethod() == kGraphAllFactors;
    for (std::size_t i = 0; i < m_settings.GetFactorCount(); ++i) {
      const OoFloatRange full(m_settings.limitLow[i], m_settings.limitHigh[i]);
      // One missing limit is enough to keep the range that ResetFactorSettings has just set.
      if (IsMissing(full.low) || IsMissing(full.high)) continue;  // no known range: keep the default one
      m_settings.SetFactorRange(i, full);
      // The graph gets ranges for the factors on axes, or for every factor on an all-factors
      // graph.
      if (allFactors || m_settings.onAxis[i] != 0) m_graphData->SetAxisRange(full.low, full.high, static_cast<int>(i));
    }
  }
  // Done before the reports, so a listener that reads the run text already finds "Run #".
  SetRunText(kNoRunText);
  Report(kSpaceToolResetKey);
  Report(kSpaceToolChangedKey);
}

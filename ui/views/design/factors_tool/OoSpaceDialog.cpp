/*
 * Fills the gauge page of the factors tool and carries values between its controls and the shared
 * OoFactorSettings. The constructor computes the layout, and AttachControls later creates the
 * controls from it and loads them. From then on Notify routes control changes: gauge and typed
 * values go through ApplyGauges into the settings, while axis and term choices change the settings
 * first and then reload the gauges with RefreshGauges. m_axisFactors mirrors the factor in each
 * axis slot and m_selected names the factor that the value field edits, so both must be current
 * before the field is updated. Graph data is optional; without it there is no term selector and no
 * axis menu.
 */
#include "ui/views/design/factors_tool/OoSpaceDialog.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/GeneralFormatScope.h"
#include "factors/filters/OoFilter.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "foundation/text/TextBoxSize.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoCompModel.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/custom/OoGauge.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/windows/WindowEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kShown = 5;
constexpr int kHidden = 0;
// A gauge's mode is 0 when its factor is held at a value, 1 to 4 when it sits on axis slot 0 to 3,
// and 5 when it is excluded. ApplyGauges and the axis menu rely on the same numbering.
constexpr int kModeHeld = 0;
constexpr int kModeExcluded = 5;

// The array of five chars is four characters and the terminator, so a literal of another length
// does not compile.
OoPropertyKey Tag(const char (&tag)[5]) { return OoPropertyKey(PropertyTag(tag), 0); }

std::string JoinChoices(const OoStringArray& texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += '|';
    out += texts[i];
  }
  return out;
}

// Without a filter the number is printed with six significant digits: 1234567 becomes
// "1.23457E+06".
std::string FilterText(const OoRef<OoFilter>& filter, double value) {
  std::string out;
  if (filter) return FormatByFilter(filter, out, value);
  char text[64];
  std::snprintf(text, sizeof text, "%G", value);
  return text;
}

// Text that cannot be read as a number gives kMissingValue when there is no filter;
// ApplyTypedValue tests for that value and refuses the entry.
double ParseByFilter(const OoRef<OoFilter>& filter, const std::string& text) {
  if (filter) return filter->ParseText(text);
  double x = 0.0;
  return TryReadDouble(Trim(text), x) ? x : kMissingValue;
}

// The model of a response without its intercept.
OoUserModel WithoutIntercept(const OoUserModel& model) {
  // The term is removed from a copy, so the response or function keeps its own intercept.
  OoUserModel out = model;
  out.RemoveTerm(OoModelTerm::OfKind(kTermIntercept));
  return out;
}

}  // namespace

// ---------------------------------------------------------------- free functions

int FindTermForAxes(const OoStringArray& termTexts, const OoFactorSettings& settings) {
  // The factors in use on the axes, each listed once even if it fills two slots. The sign test
  // must come before onAxis is indexed, since an empty slot gives a negative factor.
  std::vector<int> axes;
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    const int f = settings.GetAxisFactor(slot);
    if (f < 0 || settings.onAxis[static_cast<std::size_t>(f)] == 0) continue;
    if (std::find(axes.begin(), axes.end(), f) == axes.end()) axes.push_back(f);
  }
  if (axes.empty()) return -1;
  // The first term that uses every axis factor and no other wins. With factors 0 and 1 on the
  // axes, a term of factor 0 alone fails the second test and a term of factors 0, 1 and 2 fails
  // the first. No match gives -1, which MatchTermToAxes passes on as an empty selection.
  for (std::size_t k = 0; k < termTexts.size(); ++k) {
    OoTerm term;
    if (!term.Parse(termTexts[k])) continue;
    if (!term.UsesOnlyFactors(axes)) continue;
    if (std::all_of(axes.begin(), axes.end(), [&](int f) { return term.UsesFactor(f); })) return static_cast<int>(k);
  }
  return -1;
}

std::string CodedValueText(double value) {
  // Large enough for the longest finite double in this format: a sign, 309 integer digits, the
  // point and six decimals.
  char text[400];
  std::snprintf(text, sizeof text, "%lf", value);
  const std::string printed = text;
  std::size_t keep = value < 0.0 ? 5 : 4;
  // From 10000 on the integer digits alone are longer than the cut.
  const std::size_t point = printed.find('.');
  // 12345.678 has its point at index 5, so five characters are kept and the result is "12345"
  // instead of a wrong "1234".
  if (point != std::string::npos && point > keep) keep = point;
  return printed.substr(0, std::min(keep, printed.size()));
}

// ---------------------------------------------------------------- construction and layout

OoSpaceDialog::OoSpaceDialog(wxWindow* parent, OoFactorSettings& settings, OoDesign& design,
                             std::shared_ptr<OoModelGraphData> graphData)
    : OoSpaceToolDialog(parent, settings, design, std::move(graphData)), m_toolFont(MakeToolFont()) {
  // m_toolFont is already set by the initialiser list, which the measuring depends on.
  LayOut(MeasureFonts(m_toolFont));
}

// Takes the measures from the caller, so the layout does not depend on measuring text here.
OoSpaceDialog::OoSpaceDialog(wxWindow* parent, OoFactorSettings& settings, OoDesign& design,
                             std::shared_ptr<OoModelGraphData> graphData, const OoGaugeMeasures& measures)
    : OoSpaceToolDialog(parent, settings, design, std::move(graphData)), m_toolFont(MakeToolFont()) {
  LayOut(measures);
}

OoFontSpec OoSpaceDialog::MakeToolFont() {
  OoFontSpec font = GetControlFont();
  font.SetCharHeight(font.GetCharHeight() + 2);
  return font;
}

// "Term" is measured in the tool font because its label is drawn in that font, while the box
// captions use the control font.
OoGaugeMeasures OoSpaceDialog::MeasureFonts(const OoFontSpec& toolFont) {
  OoGaugeMeasures m;
  const OoTextBoxSize box = GetTextBoxSize(1);
  m.textBoxWidth = box.width;
  m.textBoxHeight = box.height;
  m.captionHeight = MeasureText(GetControlFont(), "Mixture").height;
  m.termLabelWidth = MeasureText(toolFont, "Term").width;
  return m;
}

// Groups stay empty unless the study is a mixture-process one. Two mixture groups of 3 and 2
// components with 2 process factors give "Mixture 1" with 3, "Mixture 2" with 2 and "Process" with
// 2; a single mixture group is captioned just "Mixture".
OoGaugeLayoutInput OoSpaceDialog::LayoutInputFor(const OoFactorSettings& settings, bool hasGraphData) {
  OoGaugeLayoutInput input;
  input.factorCount = static_cast<int>(settings.GetFactorCount());
  input.hasGraphData = hasGraphData;
  // A study with components counts as having at least one group, even if the settings store 0.
  input.mixtureGroupCount = settings.HasMixtureComponents() ? std::max(1, settings.mixtureGroupCount) : 0;
  if (!settings.IsMixtureProcess()) return input;
  for (int g = 0; g < input.mixtureGroupCount; ++g) {
    // The kind of a component encodes its group: group g has the kind kFactorMixture + g.
    const int size = settings.CountFactorsOfKind(static_cast<std::uint32_t>(kFactorMixture + g), true);
    const std::string caption = input.mixtureGroupCount == 1 ? "Mixture" : "Mixture " + std::to_string(g + 1);
    input.groups.push_back({caption, size});
  }
  const int process =
      settings.CountFactorsOfKind(kFactorNumeric, true) + settings.CountFactorsOfKind(kFactorCategoric, true);
  if (process > 0) input.groups.push_back({"Process", process});
  return input;
}

void OoSpaceDialog::LayOut(const OoGaugeMeasures& measures) {
  OoFactorSettings& s = GetFactorSettings();
  // Gauge ids must stay within kGaugeFirstId to kGaugeLastId, so factors beyond that range get no
  // gauge. The loops over gauges run to m_factorCount, not to the settings' own count.
  m_factorCount = std::min(static_cast<int>(s.GetFactorCount()), kGaugeLastId - kGaugeFirstId + 1);
  m_layoutInput = LayoutInputFor(s, GetGraphData() != nullptr);
  // LayoutInputFor stored the full factor count; the layout needs the capped one, because
  // CreateGauges takes one rectangle per gauge.
  m_layoutInput.factorCount = m_factorCount;
  // An ungrouped page counts as one group, and AttachControls draws boxes from two groups on.
  m_groupCount = m_layoutInput.groups.empty() ? 1 : static_cast<int>(m_layoutInput.groups.size());
  m_layout = LayOutGauges(m_layoutInput, measures);
}

// ---------------------------------------------------------------- controls

void OoSpaceDialog::AttachControls() {
  OoSpaceToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  if (OoWnd* window = OoWnd::FromPeer(page))
    SizeWindowTo(*window, OoSize{std::max(m_layout.page.width, GetTopBarWidth()), m_layout.page.height});
  CreateGauges(page);
  if (m_groupCount >= 2) CreateGroupBoxes(page);
  CreateValueControls(page);
  if (GetGraphData()) {
    // The terms must be collected before the controls are made, because CreateTermControls ends by
    // showing m_termTexts in the list.
    FillTermList();
    CreateTermControls(page);
  }
  // Runs last, since it writes values, modes and the field's text into the controls created above.
  RefreshGauges();
}

void OoSpaceDialog::CreateGauges(wxWindow* page) {
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  // The slots start as null so that an index remains the factor number even where a gauge could
  // not be created. Users of GetGauge therefore have to test for null.
  m_gauges.assign(static_cast<std::size_t>(m_factorCount), nullptr);
  for (int i = 0; i < m_factorCount; ++i) {
    OoWnd* control = factory.CreateGauge(page, kGaugeFirstId + i, GetGraphData());
    OoWindowSpec spec = control->GetSpec();
    spec.id = kGaugeFirstId + i;
    spec.rect = m_layout.gauges[static_cast<std::size_t>(i)];
    spec.style |= kStyleTabStop;
    // A control whose window was not created is deleted here, before any list holds a pointer to
    // it. The other creation methods follow the same rule.
    if (control->CreateWnd(&spec) == 0) {
      delete control;
      continue;
    }
    // If the factory returns some other kind of control, the slot stays null while the control
    // itself is still listed in controls.
    m_gauges[static_cast<std::size_t>(i)] = dynamic_cast<OoGauge*>(control);
    controls.push_back(control);
  }
}

void OoSpaceDialog::CreateGroupBoxes(wxWindow* page) {
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  for (std::size_t g = 0; g < m_layout.boxes.size(); ++g) {
    const OoGaugeBox& box = m_layout.boxes[g];
    const int id = kGaugeBoxFirstId + static_cast<int>(g);
    OoWnd* control = factory.CreateGroupBox(page, id, box.caption);
    OoWindowSpec spec = control->GetSpec();
    spec.id = id;
    spec.text = box.caption;
    spec.rect = box.rect;
    if (control->CreateWnd(&spec) == 0) {
      delete control;
      continue;
    }
    SetWindowFont(*control, GetControlFont());
    // Below the gauges, so that the gauges take the clicks.
    m_boxes.push_back(control);
    controls.push_back(control);
  }
}

// The level list and the edit box share one rectangle. Both are created, and UpdateValueField
// shows the list for a categoric factor and the edit box for any other.
void OoSpaceDialog::CreateValueControls(wxWindow* page) {
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  OoWnd* list = factory.CreateDropListBox(page, kLevelListId);
  OoWindowSpec spec = list->GetSpec();
  spec.id = kLevelListId;
  spec.rect = m_layout.valueRect;
  spec.style |= kStyleTabStop;
  if (list->CreateWnd(&spec) == 0) {
    delete list;
  } else {
    m_levelList = list;
    controls.push_back(list);
  }
  OoWnd* edit = factory.CreateEditText(page, kValueEditId);
  spec = edit->GetSpec();
  spec.id = kValueEditId;
  spec.rect = m_layout.valueRect;
  spec.style |= kStyleTabStop;
  if (edit->CreateWnd(&spec) == 0) {
    delete edit;
  } else {
    m_valueEdit = edit;
    controls.push_back(edit);
  }
}

void OoSpaceDialog::CreateTermControls(wxWindow* page) {
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  OoWnd* label = factory.CreateStaticText(page, kTermLabelId, "Term");
  OoWindowSpec spec = label->GetSpec();
  spec.id = kTermLabelId;
  spec.text = "Term";
  // Vertically centred in the slot.
  const int height = MeasureText(m_toolFont, "Term").height;
  const OoRect slot = m_layout.termLabelRect;
  // For a slot from 100 to 130 and a text 14 high, the label runs from 108 to 122. A text taller
  // than the slot starts at the slot's top instead of above it.
  const int top = slot.top + std::max(0, (slot.Height() - height) / 2);
  spec.rect = OoRect{slot.left, top, slot.right, top + height};
  if (label->CreateWnd(&spec) == 0) {
    delete label;
  } else {
    m_termLabel = label;
    controls.push_back(label);
    SetWindowFont(*label, m_toolFont);
  }
  OoWnd* list = factory.CreateDropListBox(page, kTermListId);
  spec = list->GetSpec();
  spec.id = kTermListId;
  spec.rect = m_layout.termListRect;
  spec.style |= kStyleTabStop;
  if (list->CreateWnd(&spec) == 0) {
    delete list;
    return;
  }
  m_termList = list;
  controls.push_back(list);
  SetWindowFont(*list, m_toolFont);
  ShowTermChoices();
}

// Null means either a factor out of range or a gauge that could not be created.
OoGauge* OoSpaceDialog::GetGauge(int factor) const {
  if (factor < 0 || factor >= static_cast<int>(m_gauges.size())) return nullptr;
  return m_gauges[static_cast<std::size_t>(factor)];
}

// -1 stands for a page without graph data.
int OoSpaceDialog::GraphMethod() const { return GetGraphData() ? GetGraphData()->GetGraphMethod() : -1; }

// A gauge that is absent or reports no mode counts as held.
int OoSpaceDialog::GaugeMode(int factor) const {
  OoGauge* gauge = GetGauge(factor);
  OoValue mode;
  if (gauge == nullptr || !gauge->GetValue(Tag("mode"), mode)) return kModeHeld;
  return mode.ToInt();
}

// ---------------------------------------------------------------- notifications

void OoSpaceDialog::Notify(const OoPropertyKey& key) {
  OoSpaceToolDialog::Notify(key);
  if (key.id == kSpaceToolRefreshKey) {
    // The axes may have changed along with the values, so the term selection is matched again
    // after the reload.
    RefreshGauges();
    MatchTermToAxes();
  } else if (key.id == 1017) {
    // ShowTermChoices reads the texts that FillTermList collects, so the two calls must keep this
    // order.
    FillTermList();
    ShowTermChoices();
    UpdateGaugeModes();
  } else if (key.id >= kGaugeFirstId && key.id < kGaugeFirstId + m_factorCount) {
    const int factor = key.id - kGaugeFirstId;
    if (key.tag == kGaugeContextTag) {
      ShowAxisMenu(factor);
    } else if (key.tag == PropertyTag("focu")) {
      // Gaining focus selects a gauge but writes nothing to the settings.
      if (factor != m_selected) SelectGauge(factor);
    } else if (key.tag == 0) {
      // A key without a tag reports a new gauge value. The gauge becomes the selected one first,
      // so that the value field shows the factor being moved.
      if (factor != m_selected) SelectGauge(factor);
      GetFactorSettings().MarkFactorRecent(static_cast<std::size_t>(factor));
      UpdateValueField();
      ApplyGauges();
    }
  } else if (key.id == kTermListId) {
    // The term choice is applied just for graph methods numbered above kGraphPerturbation; for the
    // others it is ignored.
    if (GraphMethod() > kGraphPerturbation) ApplyTerm();
  } else if (key.id == kLevelListId || key.id == kValueEditId) {
    ApplyTypedValue();
  }
}

// Text still in the field is applied before the dialog closes. An unreadable entry is dropped by
// ApplyTypedValue and does not hold up OK.
bool OoSpaceDialog::CanAcceptOK() {
  ApplyTypedValue();
  return true;
}

void OoSpaceDialog::OnOKCommand() { ApplyTypedValue(); }

// Gauges come first in factor order, then the value control that fits the selected factor, then
// the term list. The last two are left out while disabled, as the value control is for a factor on
// an axis.
std::vector<OoWnd*> OoSpaceDialog::TabOrder() const {
  std::vector<OoWnd*> order;
  for (OoGauge* gauge : m_gauges)
    if (gauge != nullptr && gauge->GetPeer() != nullptr) order.push_back(gauge);
  // A negative m_selected converts to a huge index, which the size test below rejects.
  const auto i = static_cast<std::size_t>(m_selected);
  const bool categoric = i < GetFactorSettings().kinds.size() && GetFactorSettings().kinds[i] == kFactorCategoric;
  for (OoWnd* control : {categoric ? m_levelList : m_valueEdit, m_termList}) {
    OoValue enabled;
    if (control != nullptr && control->GetValue(Tag("enab"), enabled) && enabled.ToInt() != 0) order.push_back(control);
  }
  return order;
}

bool OoSpaceDialog::OnKeyDown(const OoKeyEvent& key) {
  if (key.key == kKeyTab && !key.control) {
    const std::vector<OoWnd*> order = TabOrder();
    const auto focused = std::find_if(order.begin(), order.end(), [](OoWnd* control) { return HasFocus(*control); });
    if (focused != order.end()) {
      const auto n = static_cast<std::ptrdiff_t>(order.size());
      const std::ptrdiff_t at = focused - order.begin();
      // The order wraps at both ends. With four controls, Tab from index 3 gives (3 + 1) % 4 = 0
      // and Shift+Tab from index 0 gives (0 + 3) % 4 = 3. Adding n - 1 rather than subtracting 1
      // keeps the index from going negative.
      order[static_cast<std::size_t>((at + (key.shift ? n - 1 : 1)) % n)]->SetFocus();
      return true;
    }
  }
  // Reached also for Tab when none of the listed controls has the focus.
  return OoSpaceToolDialog::OnKeyDown(key);
}

// The mark of the old gauge has to be cleared before m_selected changes, because afterwards its
// number is lost.
void OoSpaceDialog::SelectGauge(int factor) {
  if (OoGauge* previous = GetGauge(m_selected)) previous->SetValue(Tag("bsel"), OoValue(0));
  m_selected = factor;
  if (OoGauge* gauge = GetGauge(m_selected)) gauge->SetValue(Tag("bsel"), OoValue(1));
  UpdateValueField();
}

// ---------------------------------------------------------------- gauges

void OoSpaceDialog::ReadAxisFactors() {
  const OoFactorSettings& s = GetFactorSettings();
  const int onAxes = s.CountAxisFactors();
  // Slots that are not read below must hold -1, since later code takes any other number as a
  // factor on that axis. With two factors on axes, slots 2 and 3 stay -1.
  m_axisFactors = {-1, -1, -1, -1};
  m_axisFactors[0] = s.GetAxisFactor(0);
  for (int slot = 1; slot < kAxisSlotCount; ++slot)
    if (m_factorCount > slot && onAxes > slot) m_axisFactors[static_cast<std::size_t>(slot)] = s.GetAxisFactor(slot);
}

// With several mixture groups the axes of a mixture graph keep to X1's group.
void OoSpaceDialog::RepairMixtureAxes() {
  OoFactorSettings& s = GetFactorSettings();
  // Nothing is repaired with fewer than two axes in use, or when the study has at most one mixture
  // group.
  if (!s.HasSeveralMixtureGroups() || s.CountAxisFactors() < 2) return;
  std::array<int, 4>& ax = m_axisFactors;
  const int group = s.GetMixtureGroupOf(ax[0]);
  auto inGroup = [&](int f) { return f >= 0 && s.GetMixtureGroupOf(f) == group; };
  const int method = GraphMethod();
  const bool ternary = (method == kGraphContour || method == kGraph3D) && s.GetAxesKind() == 7;
  // The second axis is outside the group of the first, so a factor of that group is moved up from
  // a later slot. With factors 0, 1 and 2 in the group, a ternary graph on {0, 4, 1, 2} becomes
  // {0, 1, 2, -1}. Each move is made in the settings and in m_axisFactors, which must agree.
  if (!inGroup(ax[1])) {
    bool movedX3 = false;
    if (inGroup(ax[2])) {
      // The old slot is emptied before the factor is placed in its new one, so the settings do not
      // list it twice in between.
      s.SetAxisFactor(-1, 2);
      s.SetAxisFactor(ax[2], 1);
      ax[1] = ax[2];
      ax[2] = -1;
      movedX3 = true;
    }
    if (!ternary) return;
    if (inGroup(ax[3])) {
      s.SetAxisFactor(-1, 3);
      // The fourth slot's factor goes to slot 1 if that is still to be filled, otherwise to slot
      // 2, which the move above has just emptied.
      if (!movedX3) {
        s.SetAxisFactor(ax[3], 1);
        ax[1] = ax[3];
      } else {
        s.SetAxisFactor(ax[3], 2);
        ax[2] = ax[3];
      }
      ax[3] = -1;
    }
  } else if (ternary && ax[2] >= 0 && !inGroup(ax[2])) {
    s.SetAxisFactor(-1, 2);
    s.SetAxisFactor(ax[2], 1);
    ax[1] = ax[2];
    ax[2] = -1;
  }
}

void OoSpaceDialog::SetGaugeProperties(int factor) {
  OoGauge* gauge = GetGauge(factor);
  if (gauge == nullptr) return;
  const OoFactorSettings& s = GetFactorSettings();
  const auto i = static_cast<std::size_t>(factor);
  const bool categoric = s.kinds[i] == kFactorCategoric;
  // Depends on m_axisFactors, so ReadAxisFactors has to run before this method.
  const int world = m_axisFactors[3] >= 0 ? 2 : s.GetAxesClass() == 1 ? 0 : 1;
  gauge->SetValue(Tag("wrld"), OoValue(world));
  // A step of zero or less would make the division below meaningless, so 0.1 replaces it.
  const double step = s.levelStep[i] > 0.0 ? s.levelStep[i] : 0.1;
  double low = 0.0;
  double high = 1.0;
  if (categoric) {
    // The range of a categoric gauge follows from its step: 0.25 gives 0 to 4. Rounding removes
    // the division error of steps such as one third.
    high = std::round(1.0 / step);
  } else {
    // The limits may be stored in either order; the gauge gets the smaller one as its minimum.
    low = std::min(s.limitLow[i], s.limitHigh[i]);
    high = std::max(s.limitLow[i], s.limitHigh[i]);
  }
  gauge->SetValue(Tag("mini"), OoValue(low));
  gauge->SetValue(Tag("maxi"), OoValue(high));
  gauge->SetValue(Tag("gran"), OoValue(step));
  gauge->SetValue(Tag("snap"), OoValue(categoric ? 1 : 0));
  gauge->SetValue(OoPropertyKey(0, 0), OoValue(s.levels[i]));
  // Axis modes are not set here. A caller must run UpdateGaugeModes afterwards, as RefreshGauges
  // does, or a gauge on an axis would read as held.
  gauge->SetValue(Tag("mode"), OoValue(s.IsExcluded(factor) ? kModeExcluded : kModeHeld));
  gauge->SetValue(Tag("font"), OoValue(m_toolFont.ToString()));
  gauge->SetValue(Tag("ital"), OoValue(s.IsMixtureFactor(factor) ? 1 : 0));
  gauge->SetValue(Tag("titl"), OoValue(s.GetFactorLabel(i)));
  if (gauge->GetPeer() != nullptr) RedrawNow(*gauge);
}

// The order matters: the gauge properties use the axis factors, the modes overwrite what
// SetGaugeProperties wrote, and the value field depends on the final mode of the selected gauge.
void OoSpaceDialog::RefreshGauges() {
  ReadAxisFactors();
  RepairMixtureAxes();
  for (int i = 0; i < m_factorCount; ++i) SetGaugeProperties(i);
  UpdateGaugeModes();
  UpdateValueField();
}

bool OoSpaceDialog::AppliesSimulatedResponse() const {
  // With graph data the graphed response alone decides; without it one simulated response in the
  // design is enough. UpdateGaugeModes then leaves excluded factors adjustable.
  if (const std::shared_ptr<OoModelGraphData>& data = GetGraphData()) {
    const OoResponse* response = data->GetResponseInfo();
    return response != nullptr && response->IsSimulated();
  }
  const OoDesign& design = GetDesign();
  for (int r = 0; r < design.GetResponseCount(); ++r)
    if (design.GetResponse(r) != nullptr && design.GetResponse(r)->IsSimulated()) return true;
  return false;
}

void OoSpaceDialog::UpdateGaugeModes() {
  ReadAxisFactors();
  const OoFactorSettings& s = GetFactorSettings();
  const bool simulated = AppliesSimulatedResponse();
  for (int i = 0; i < m_factorCount; ++i) {
    OoGauge* gauge = GetGauge(i);
    if (gauge == nullptr) continue;
    // A simulated response lifts the exclusion that SetGaugeProperties may have set.
    const bool disabled = s.IsExcluded(i) && !simulated;
    gauge->SetValue(Tag("mode"), OoValue(disabled ? kModeExcluded : kModeHeld));
  }
  if (OoGauge* gauge = GetGauge(m_selected)) gauge->SetValue(Tag("bsel"), OoValue(1));
  // The second pass overrides the first, so an axis mode wins over held or excluded. Axis factors
  // {2, 0, -1, -1} give factor 2 the mode 1 and factor 0 the mode 2.
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    const int f = m_axisFactors[static_cast<std::size_t>(slot)];
    if (f < 0 || (slot > 0 && m_factorCount <= slot)) continue;
    if (OoGauge* gauge = GetGauge(f)) gauge->SetValue(Tag("mode"), OoValue(slot + 1));
  }
}

std::string OoSpaceDialog::ValueFieldText(int factor, double value) const {
  if (GetProcessDisplayCoding() == kCodingCoded) return CodedValueText(value);
  return FilterText(GetFactorSettings().filters[static_cast<std::size_t>(factor)], value);
}

void OoSpaceDialog::UpdateValueField() {
  OoGauge* gauge = GetGauge(m_selected);
  if (gauge == nullptr) return;
  const OoFactorSettings& s = GetFactorSettings();
  const auto i = static_cast<std::size_t>(m_selected);
  const int mode = GaugeMode(m_selected);
  // A value can be typed just for a held factor. On an axis or excluded, the field is emptied and
  // disabled, so GaugeMode must be up to date here.
  const bool held = mode == kModeHeld;
  if (s.kinds[i] != kFactorCategoric) {
    if (m_levelList) m_levelList->SetValue(Tag("show"), OoValue(kHidden));
    if (!m_valueEdit) return;
    m_valueEdit->SetValue(Tag("show"), OoValue(kShown));
    SetWindowFont(*m_valueEdit, m_toolFont);
    m_valueEdit->SetValue(Tag("titl"), OoValue(held ? ValueFieldText(m_selected, gauge->GetGaugeValue()) : ""));
    m_valueEdit->SetValue(Tag("enab"), OoValue(held ? 1 : 0));
    return;
  }
  if (m_valueEdit) m_valueEdit->SetValue(Tag("show"), OoValue(kHidden));
  if (!m_levelList) return;
  m_levelList->SetValue(Tag("show"), OoValue(kShown));
  SetWindowFont(*m_levelList, m_toolFont);
  if (!held) {
    m_levelList->SetValue(OoPropertyKey(0, 0), OoValue(-1));
    m_levelList->SetValue(Tag("enab"), OoValue(0));
    return;
  }
  // Rebuilt on each update, because the one list serves whichever categoric factor is selected. A
  // factor without a filter gets an empty list.
  OoChoiceList choices;
  if (s.filters[i]) s.filters[i]->GetChoices(choices);
  m_levelList->SetValue(Tag("list"), OoValue(JoinChoices(choices.Labels())));
  // The choice whose id is the gauge's value; none shows for an id no choice has.
  m_levelList->SetValue(OoPropertyKey(0, 0),
                        OoValue(choices.IndexOfId(static_cast<int>(std::lround(gauge->GetGaugeValue())))));
  m_levelList->SetValue(Tag("enab"), OoValue(1));
}

// Empty text is also the answer when the control does not exist; ApplyTypedValue treats it as
// nothing typed.
std::string OoSpaceDialog::GetValueText() const {
  OoValue value;
  const auto i = static_cast<std::size_t>(m_selected);
  const bool categoric = i < GetFactorSettings().kinds.size() && GetFactorSettings().kinds[i] == kFactorCategoric;
  if (categoric) {
    if (m_levelList && m_levelList->GetValue(Tag("stng"), value)) return value.ToString();
    return {};
  }
  if (m_valueEdit && m_valueEdit->GetValue(Tag("titl"), value)) return value.ToString();
  return {};
}

void OoSpaceDialog::SetValueText(const std::string& text) {
  const auto i = static_cast<std::size_t>(m_selected);
  const bool categoric = i < GetFactorSettings().kinds.size() && GetFactorSettings().kinds[i] == kFactorCategoric;
  if (categoric) {
    if (m_levelList) m_levelList->SetValue(Tag("stng"), OoValue(text));
  } else if (m_valueEdit) {
    m_valueEdit->SetValue(Tag("titl"), OoValue(text));
  }
}

void OoSpaceDialog::ApplyTypedValue() {
  if (GetWindow() == nullptr) return;
  OoGauge* gauge = GetGauge(m_selected);
  if (gauge == nullptr) return;
  const OoFactorSettings& s = GetFactorSettings();
  const auto i = static_cast<std::size_t>(m_selected);
  const OoRef<OoFilter>& filter = s.filters[i];
  const bool numeric = s.kinds[i] != kFactorCategoric;
  const std::string text = Trim(GetValueText());
  // The emptied field of a factor on an axis ends here, so its gauge is left alone.
  if (text.empty()) return;
  const double current = gauge->GetGaugeValue();
  // Printed text can hold fewer digits than the gauge. Without a filter 0.123456789 prints as
  // "0.123457"; if the field still reads so, returning here keeps the gauge from being rounded to
  // it.
  if (text == FilterText(filter, current)) return;
  double x = kMissingValue;
  {
    const GeneralFormatScope general(filter);
    x = ParseByFilter(filter, text);
  }
  const std::shared_ptr<OoModelGraphData>& data = GetGraphData();
  // On this graph kind the words "Average over" are an accepted entry, so they must be caught
  // before the number test below refuses them. The gauge keeps its value.
  if (data && data->GetResponseKind() == kShowPoe && text == "Average over") {
    ApplyGauges();
    return;
  }
  // Puts the gauge's present value back into the edit box. A categoric factor is skipped, as its
  // field is a list.
  auto restore = [&] {
    if (!numeric) return;
    const GeneralFormatScope general(filter);
    SetValueText(FilterText(filter, gauge->GetGaugeValue()));
  };
  // A text that reads as no number is refused as it stands.
  if (IsMissing(x) || !std::isfinite(x)) {
    restore();
    return;
  }
  if (x == current) return;
  // The gauge can refuse the value; the settings are then left untouched and the old text returns.
  if (gauge->SetValue(OoPropertyKey(0, 0), OoValue(x)))
    ApplyGauges();
  else
    restore();
}

// Copies the gauges into the settings: a held gauge gives its value, one in mode 1 to 4 takes axis
// slot 0 to 3, and an excluded one writes nothing.
void OoSpaceDialog::ApplyGauges() {
  OoFactorSettings& s = GetFactorSettings();
  for (int i = 0; i < m_factorCount; ++i) {
    OoGauge* gauge = GetGauge(i);
    if (gauge == nullptr) continue;
    const int mode = GaugeMode(i);
    if (mode == kModeHeld)
      s.HoldFactorAt(i, gauge->GetGaugeValue());
    else if (mode >= 1 && mode <= 4)
      s.SetAxisFactor(i, mode - 1);
  }
  // Balancing the mixture can change levels other than the one just moved, so the gauges are
  // reloaded from the settings.
  if (s.BalanceMixtureLevels()) RefreshGauges();
  const std::shared_ptr<OoModelGraphData>& data = GetGraphData();
  // Done after the balancing, so that the trace reference takes the balanced levels.
  if (data && data->GetGraphMethod() == kGraphTrace) data->SetTraceReference(s.levels);
  // The loop above goes by factor; here the slots are written again from m_axisFactors, which
  // gives that array the last word.
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    const int f = m_axisFactors[static_cast<std::size_t>(slot)];
    if (f >= 0) s.SetAxisFactor(f, slot);
  }
  // Reported last, when the settings and the trace reference are complete.
  Report(kSpaceToolChangedKey);
}

// ---------------------------------------------------------------- axis menu

void OoSpaceDialog::BuildAxisMenu(int factor, std::vector<std::string>& texts, std::vector<int>& ids) const {
  // Both lists are filled in step, one id per text. Left empty, they tell ShowAxisMenu to open no
  // menu.
  texts.clear();
  ids.clear();
  const std::shared_ptr<OoModelGraphData>& data = GetGraphData();
  if (!data || factor < 0 || factor >= m_factorCount) return;
  const OoFactorSettings& s = GetFactorSettings();
  const auto i = static_cast<std::size_t>(factor);
  if (s.kinds[i] == kFactorCategoric && data->GetResponseKind() == kShowOverlay) return;
  if (s.IsExcluded(factor)) {
    // An excluded factor gets a single line that states why; ChooseAxisMenuItem ignores its id.
    texts.push_back(s.fixed[i] ? "Invariant" : "Ignored");
    ids.push_back(kAxisMenuExcluded);
    return;
  }
  for (const int slot : s.GetAllowedAxes(factor, data->GetGraphMethod())) {
    texts.push_back(OoFactorSettings::GetAxisSlotName(slot) + " axis");
    // The id equals the gauge mode of that slot, which lets SetSelectedAxis compare it with
    // GaugeMode. Id 0 is never used for an axis, since ChooseAxisMenuItem takes it as no choice.
    ids.push_back(slot + 1);
  }
  // Averaging is offered for a factor that is off the axes and is not a mixture component.
  if (!s.IsMixtureFactor(factor) && s.onAxis[i] == 0) {
    texts.push_back("Average over");
    ids.push_back(kAxisMenuAverage);
  }
}

void OoSpaceDialog::ShowAxisMenu(int factor) {
  std::vector<std::string> texts;
  std::vector<int> ids;
  BuildAxisMenu(factor, texts, ids);
  if (texts.empty()) return;
  OoPopupMenu menu(texts, ids);
  ChooseAxisMenuItem(factor, menu.Track(ContextMenuPoint(), GetWindow()));
}

void OoSpaceDialog::ChooseAxisMenuItem(int factor, int id) {
  if (id == 0 || id == kAxisMenuExcluded || factor < 0 || factor >= m_factorCount) return;
  // The selection must move first: UpdateValueField and SetSelectedAxis work on m_selected, not on
  // a factor passed to them.
  if (factor != m_selected) SelectGauge(factor);
  OoFactorSettings& s = GetFactorSettings();
  if (id == kAxisMenuAverage) {
    const auto i = static_cast<std::size_t>(factor);
    // A categoric factor takes the constant OoGauge::kAvg, while others take their own stored
    // average level.
    const double average = s.kinds[i] == kFactorCategoric ? OoGauge::kAvg : s.averageLevel[i];
    if (OoGauge* gauge = GetGauge(factor)) gauge->SetValue(OoPropertyKey(0, 0), OoValue(average));
    UpdateValueField();
    ApplyGauges();
    return;
  }
  if (s.mixtureDefaulted) {
    // The reset may mark the components as defaulted again: the flag is
    // cleared after it, so that the next axis choice keeps the values.
    ResetGaugeValues();
    s.mixtureDefaulted = false;
  }
  SetSelectedAxis(id);
}

void OoSpaceDialog::SetSelectedAxis(int id) {
  // The factor is already on the chosen axis, so the graph is neither changed nor reported.
  if (GaugeMode(m_selected) == id) return;
  const std::shared_ptr<OoModelGraphData>& data = GetGraphData();
  if (!data) return;
  // Undoes the numbering of the menu: id 1 is slot 0 and id 3 is slot 2.
  const int slot = id <= 1 ? 0 : id - 1;
  // Placing the factor can call for another graph method, so the returned one is stored before the
  // gauges are reloaded. ApplyGauges is not needed, as the settings already hold the change.
  data->SetGraphMethod(GetFactorSettings().PlaceFactorOnAxis(m_selected, slot, data->GetGraphMethod()));
  RefreshGauges();
  MatchTermToAxes();
  Report(kSpaceToolChangedKey);
}

void OoSpaceDialog::ResetGaugeValues() {
  OoFactorSettings& s = GetFactorSettings();
  // The settings are reset first and then copied to the gauges. Without that copy, ApplyGauges
  // below would write the old gauge values back over the reset ones.
  ResetFactorSettings(s, GetGraphData().get());
  for (int i = 0; i < m_factorCount; ++i) {
    // Gauges on an axis are left out, because ApplyGauges takes their slot and not their value.
    if (s.onAxis[static_cast<std::size_t>(i)] != 0) continue;
    if (OoGauge* gauge = GetGauge(i))
      gauge->SetValue(OoPropertyKey(0, 0), OoValue(s.levels[static_cast<std::size_t>(i)]));
    if (i == m_selected) UpdateValueField();
  }
  ApplyGauges();
}

// ---------------------------------------------------------------- terms

void OoSpaceDialog::FillTermList() {
  // The terms come from what the graph shows: the merged models of all responses, those of the
  // responses with a goal for desirability, or the model of the single response or function. With
  // no model the list stays empty and ShowTermChoices disables the control.
  m_termTexts.clear();
  const std::shared_ptr<OoModelGraphData>& data = GetGraphData();
  if (!data) return;
  const OoDesign& design = GetDesign();
  OoUserModel model;
  if (data->ShowsAllResponses()) {
    for (int r = 0; r < design.GetResponseCount(); ++r)
      if (const OoResponse* response = design.GetResponse(r)) model.Merge(WithoutIntercept(response->GetModel()));
  } else if (data->GetResponseKind() == kShowDesirability) {
    const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization();
    for (int r = 0; r < design.GetResponseCount(); ++r) {
      const OoResponse* response = design.GetResponse(r);
      if (response != nullptr && optimization && optimization->HasResponseGoal(design.GetResponseId(r)))
        model.Merge(WithoutIntercept(response->GetModel()));
    }
  } else if (const OoResponse* response = data->GetResponseInfo()) {
    model = WithoutIntercept(response->GetModel());
  } else if (const std::shared_ptr<OoCompModel>& function = data->GetResponseFunction()) {
    model = WithoutIntercept(function->GetModel());
  }
  if (!model.IsEmpty()) m_termTexts = model.GetTermTexts();
}

void OoSpaceDialog::ShowTermChoices() {
  if (!m_termList) return;
  if (m_termTexts.empty()) {
    m_termList->SetValue(Tag("list"), OoValue(std::string()));
    m_termList->SetValue(OoPropertyKey(0, 0), OoValue(-1));
    m_termList->SetValue(Tag("enab"), OoValue(0));
    return;
  }
  m_termList->SetValue(Tag("enab"), OoValue(1));
  // The texts go in before the selection, which is an index into them.
  m_termList->SetValue(Tag("list"), OoValue(JoinChoices(m_termTexts)));
  MatchTermToAxes();
}

void OoSpaceDialog::MatchTermToAxes() {
  if (m_termTexts.empty()) return;
  // When no term fits the axes the index is -1, which clears an earlier choice.
  SetTermSelection(FindTermForAxes(m_termTexts, GetFactorSettings()));
}

void OoSpaceDialog::SetTermSelection(int index) {
  if (m_termList) m_termList->SetValue(OoPropertyKey(0, 0), OoValue(index));
}

int OoSpaceDialog::GetTermSelection() const {
  OoValue value;
  if (m_termList && m_termList->GetValue(OoPropertyKey(0, 0), value)) return value.ToInt();
  return -1;
}

std::string OoSpaceDialog::GetTermText() const {
  const int index = GetTermSelection();
  // The selection may be -1 for no term, so it is checked before it is used as an index.
  if (index < 0 || index >= static_cast<int>(m_termTexts.size())) return {};
  return m_termTexts[static_cast<std::size_t>(index)];
}

// The reverse of MatchTermToAxes: the chosen term decides which factors the graph shows.
void OoSpaceDialog::ApplyTerm() {
  OoTerm term;
  if (!term.Parse(GetTermText())) return;
  std::vector<int> factors;
  for (int i = 0; i < m_factorCount; ++i)
    if (term.UsesFactor(i)) factors.push_back(i);
  // A term without any factor that has a gauge leaves the graph as it is.
  if (factors.empty()) return;
  const std::shared_ptr<OoModelGraphData>& data = GetGraphData();
  if (!data) return;
  // The old mark is cleared by hand, and RefreshGauges below marks the new gauge and updates the
  // value field, so SelectGauge is not needed.
  if (OoGauge* previous = GetGauge(m_selected)) previous->SetValue(Tag("bsel"), OoValue(0));
  m_selected = factors.front();
  // The graph method is chosen to suit the term's factors, starting from the present one, and must
  // be stored before RefreshGauges, which consults it when repairing mixture axes.
  data->SetGraphMethod(GetFactorSettings().ChooseGraphMethodForFactors(factors, data->GetGraphMethod()));
  RefreshGauges();
  Report(kSpaceToolChangedKey);
}

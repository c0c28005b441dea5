/*
 * Drives the model page of an analysis, where combos, a term list and buttons all edit one shared
 * OoModelEditData. A user's change enters through Notify, or through CommitAllChoices, and ends in
 * an Apply method, which sets the edit data first and goes on only when the setter returns true.
 * It then refills the term table or shows dependent controls again. RefreshChoice works the other
 * way, from data to control. AttachControls has to run first, since it fills the choice lists,
 * creates the term list and records the margins that resizing uses. Changes made inside the term
 * list come back through OnMessage.
 */
#include "ui/views/analysis/model/OoModelEditDialog.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoValue.h"
#include "model/terms/ModelCodes.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "numerics/OoSumSquares.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoEffectsTable.h"
#include "reports/analysis/OoModelTable.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/controls/TooltipTexts.h"
#include "ui/toolkit/grid/OoCellRange.h"
#include "ui/views/analysis/model/AutoSelectDialog.h"
#include "ui/views/analysis/model/OoModelListWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kEffectsSelectionUsage = kEditEffectsSelection;
// The limit itself is still allowed: a typed term of degree 6 is added, one of degree 7 is refused
// with a message.
constexpr int kMaxTypedTermDegree = 6;
// Applied once, when the list is created; fitted widths below the limit stay as they are.
constexpr int kMaxTermListColumnWidth = 300;
// Groups the templates can show (1082 to 1084, 293 to 295); the fill walks
// further, the controls beyond are absent.
constexpr int kGroupSlots = 12;
constexpr const char* kEffectsTooltip = "Click here to calculate effects graphs for graphical model selection.";

// The "list" property of a combo takes its labels as one text with "|" between them. The order is
// kept, so a combo position is also an index into the list, which ChosenId relies on. An empty
// list gives an empty text.
std::string JoinLabels(const OoChoiceList& list) {
  std::string text;
  for (int i = 0; i < list.Count(); ++i) {
    if (i > 0) text += "|";
    text += list.LabelAt(i);
  }
  return text;
}

// The combos whose choices are order codes, so that kOrderModified can turn up among them. The
// range at the end covers three group combos.
bool IsOrderCombo(int id) {
  return id == kProcessOrderCombo || id == kIgnoreCombo || id == kMixtureOrderCombo || id == kCombinedLimitCombo ||
         (id >= kGroupOrderComboFirst && id < kGroupOrderComboFirst + 3);
}

// The typed text split at ",", ";", "|", blanks and tabs.
std::vector<std::string> SplitTypedTerms(const std::string& text) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : text) {
    if (c == ',' || c == ';' || c == '|' || c == ' ' || c == '\t') {
      // Runs of separators give no empty tokens: in "A, B" the comma stores "A", the blank finds
      // the token already emptied by the exchange, and "B" is stored after the loop.
      if (!token.empty()) tokens.push_back(std::exchange(token, {}));
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

// "%g" keeps six significant digits, so 0.5 shows as "0.5" and 1234567 as "1.23457e+06"; the text
// can hold less than the value.
std::string FormatNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// ====================================================================== construction

OoModelEditDialog::OoModelEditDialog(wxWindow* parent, int templateId, std::shared_ptr<OoModelEditData> data,
                                     std::shared_ptr<OoAnalysisData> analysis)
    : OoDialog(parent, templateId),
      m_data(std::move(data)),
      m_analysis(std::move(analysis)),
      m_termTable(std::make_shared<OoModelTable>()) {
  m_termTable->Resize(2, m_data->master.GetTermCount());
  // -1 names no single row, so the table is filled as a whole; OnMessage passes a row index
  // instead when just one row has changed.
  OoEffectsTable::SetFromTerm(*m_termTable, *m_data, -1);
}

// The list's handler captures this dialog, so it is taken off before the members go. The dialog's
// own handler is moved out before the call, which leaves m_gone empty while it runs.
OoModelEditDialog::~OoModelEditDialog() {
  if (m_termList != nullptr) m_termList->SetGoneHandler({});
  if (std::function<void()> gone = std::exchange(m_gone, {})) gone();
}

// The sequence in which choices are refreshed and committed. It matters for commits, because
// applying one choice can refresh a combo that comes later. Ids the template lacks are skipped by
// the callers.
const std::vector<int>& OoModelEditDialog::ChoiceOrder() {
  static const std::vector<int> order = {101,  115,  1072, 103, 1186, 105, 198, 1082,
                                         1083, 1084, 293,  294, 295,  107, 2011};
  return order;
}

// The list with a window goes first, the windowless one stands in for it. Both are null until
// CreateTermList has run, and the window list becomes null again when its window goes, so callers
// test the result.
OoModelListWindow* OoModelEditDialog::GetTermList() const {
  return m_termList != nullptr ? m_termList : m_windowlessList.get();
}

// ====================================================================== control helpers

bool OoModelEditDialog::HasControl(int id) const { return FindControl(id) != nullptr; }

// Like the other control helpers, this does nothing for a control the template lacks. That lets
// the same code serve templates with different sets of controls.
void OoModelEditDialog::ShowControl(int id, bool show) {
  if (HasControl(id)) SetValue(OoPropertyKey(id, "show"), OoValue(static_cast<std::int32_t>(show ? 1 : 0)));
}

void OoModelEditDialog::EnableControl(int id, bool enable) {
  if (HasControl(id)) SetValue(OoPropertyKey(id, "enab"), OoValue(static_cast<std::int32_t>(enable ? 1 : 0)));
}

void OoModelEditDialog::SetControlText(int id, const std::string& text) {
  if (HasControl(id)) SetValue(OoPropertyKey(id, 0), OoValue(text));
}

std::string OoModelEditDialog::GetControlText(int id) {
  OoValue value;
  if (!HasControl(id) || !GetValue(OoPropertyKey(id, 0), value)) return {};
  return value.ToString();
}

int OoModelEditDialog::GetSelection(int id) {
  OoValue value;
  if (!HasControl(id) || !GetValue(OoPropertyKey(id, 0), value)) return -1;
  return value.ToInt();
}

void OoModelEditDialog::SetSelection(int id, int index) {
  if (HasControl(id)) SetValue(OoPropertyKey(id, 0), OoValue(static_cast<std::int32_t>(index)));
}

// Turns the combo's position into the id the edit data works with. No list, no selection (-1) or a
// position past the end gives nullopt: with three entries, positions 0 to 2 have an id and 3 has
// none.
std::optional<int> OoModelEditDialog::ChosenId(int id) {
  const OoChoiceList* list = ListFor(id);
  const int index = GetSelection(id);
  if (list == nullptr || index < 0 || index >= list->Count()) return std::nullopt;
  return list->IdAt(index);
}

// The pointer leads into a member, and for a group combo into a vector that RefreshChoiceLists
// replaces. Fetch it again after a refresh instead of keeping it.
OoChoiceList* OoModelEditDialog::ListFor(int id) {
  switch (id) {
    case kModelKindCombo:
      return &m_modelKinds;
    case kResponseCombo:
      return &m_responses;
    case kCodingCombo:
      return &m_codings;
    case kMixtureOrderCombo:
      return &m_mixtureOrders;
    case kCombinedLimitCombo:
      return &m_combinedLimits;
    case kProcessOrderCombo:
      return &m_processOrders;
    case kIgnoreCombo:
      return &m_ignores;
    case kSlackCombo:
      return &m_slacks;
    default:
      break;
  }
  // Group combos have consecutive ids, so the distance from the first is the group index. An id
  // below the first, or a group without a list, ends at the nullptr.
  const int group = id - kGroupOrderComboFirst;
  if (group >= 0 && group < static_cast<int>(m_groupOrderLists.size()))
    return &m_groupOrderLists[static_cast<std::size_t>(group)];
  return nullptr;
}

OoChoiceList OoModelEditDialog::GetChoiceList(int controlId) const {
  // The cast only gives access to the lookup, which changes nothing; the caller receives a copy of
  // the list, or an empty one for an id without a list.
  const OoChoiceList* list = const_cast<OoModelEditDialog*>(this)->ListFor(controlId);
  return list != nullptr ? *list : OoChoiceList();
}

// ====================================================================== edit data queries

bool OoModelEditDialog::IsMixture() const { return m_data->isMixture; }

int OoModelEditDialog::GroupCount() const {
  const OoAnalysisTraits* traits = m_data->GetTraits();
  return traits != nullptr ? static_cast<int>(traits->GetComponentGroups().size()) : 0;
}

bool OoModelEditDialog::GroupHasEquality(int group) const {
  const OoAnalysisTraits* traits = m_data->GetTraits();
  if (traits == nullptr || group < 0 || group >= GroupCount()) return false;
  return traits->GetComponentGroups()[static_cast<std::size_t>(group)].totalIsFactor;
}

// Also true when there are no groups at all. A mixture without groups therefore uses the single
// mixture order and the slack combo, just like one whose groups all have an equality.
bool OoModelEditDialog::AllGroupsEquality() const {
  for (int g = 0; g < GroupCount(); ++g)
    if (!GroupHasEquality(g)) return false;
  return true;
}

// ====================================================================== lists and choices

void OoModelEditDialog::RefreshChoiceLists() {
  // The ids and labels on offer come from the current edit data, so this runs again after changes
  // that can alter them. Outside a mixture the mixture lists keep their contents.
  const OoModelEditData& data = *m_data;
  m_responses = data.GetGroupNameList();
  if (IsMixture()) {
    m_codings = data.GetCodingChoices();
    m_mixtureOrders = data.GetMixtureOrderChoices();
    m_combinedLimits = data.GetHigherOrderChoices();
    m_groupOrderLists = data.GetGroupOrderChoices();
    // The equality lists: the component letters of each group.
    m_equalityLists.clear();
    // Each group gets a list, even one without an equality, so that the position in
    // m_equalityLists stays equal to the group index. The component index serves as the id of its
    // letter.
    if (const OoAnalysisTraits* traits = data.GetTraits()) {
      for (const OoMixtureGroup& group : traits->GetComponentGroups()) {
        OoChoiceList letters;
        for (int component : group.components)
          letters.Add(FactorLetterToString(FactorLetterFromIndex(component)), component);
        m_equalityLists.push_back(std::move(letters));
      }
    }
  }
  m_modelKinds = data.GetModelKindChoices();
  m_ignores = data.GetAliasOrderChoices();
  m_processOrders = data.GetProcessOrderChoices();
  m_slacks = data.GetSlackChoices();
}

// Sets visibility and labels, then lets RefreshChoice select the entry. A case that returns early
// leaves the combo without new labels or selection; a case that breaks goes on to fill it.
void OoModelEditDialog::FillCombo(int id) {
  const OoModelEditData& data = *m_data;
  const bool evaluation = data.purpose == kEditDesignEvaluation;
  switch (id) {
    case kModelKindCombo:
      break;
    case kResponseCombo:
    case kCodingCombo:
      if (!evaluation || ListFor(id)->IsEmpty()) return;
      break;
    case kMixtureOrderCombo: {
      // The single mixture order and the group orders exclude each other: as soon as one group is
      // without an equality this combo is hidden, and FillGroupOrder shows that group's own combo.
      const bool shown = IsMixture() && AllGroupsEquality();
      ShowControl(kMixtureOrderCombo, shown);
      ShowControl(kMixtureOrderLabel, shown);
      break;
    }
    case kProcessOrderCombo:
      ShowControl(kProcessOrderCombo, data.hasProcessFactors);
      ShowControl(kProcessOrderLabel, data.hasProcessFactors);
      break;
    case kIgnoreCombo: {
      const bool filled = data.isFactorial && evaluation;
      ShowControl(kIgnoreCombo, filled);
      ShowControl(kIgnoreLabel, filled);
      if (!filled) return;
      // Set before the fill, so that the RefreshChoice at the end shows an order that matches the
      // empty second list.
      if (data.secondList.IsEmpty()) m_data->SetSecondOrder(kOrderEmpty);
      break;
    }
    case kCombinedLimitCombo: {
      const bool filled = !m_combinedLimits.IsEmpty();
      ShowControl(kCombinedLimitCombo, filled);
      ShowControl(kCombinedLimitLabel, filled);
      if (!filled) return;
      break;
    }
    case kSlackCombo: {
      const bool shown = IsMixture() && AllGroupsEquality();
      ShowControl(kSlackCombo, shown);
      ShowControl(kSlackLabel, shown);
      break;
    }
    default:
      return;
  }
  if (const OoChoiceList* list = ListFor(id); list != nullptr && HasControl(id))
    SetValue(OoPropertyKey(id, "list"), OoValue(JoinLabels(*list)));
  RefreshChoice(id);
}

// The label belongs to both FillEquality and FillGroupOrder. For a group without an equality it is
// blanked here and gets its order text afterwards, so this method has to run before
// FillGroupOrder.
void OoModelEditDialog::FillEquality(int group) {
  const int staticId = kEqualityComponentFirst + group;
  const int labelId = kGroupLabelFirst + group;
  if (GroupCount() == 0 || group >= static_cast<int>(m_equalityLists.size())) {
    ShowControl(staticId, false);
    ShowControl(labelId, false);
    return;
  }
  const bool equality = GroupHasEquality(group);
  char label[64];
  std::snprintf(label, sizeof label, "Equality Component %d:", group + 1);
  SetControlText(labelId, equality ? std::string(label) : std::string());
  if (equality) SetControlText(kEqualityComponentsLabel, "Equality Components:");
  ShowControl(labelId, IsMixture());
  ShowControl(kEqualityComponentsLabel, IsMixture());
  ShowControl(staticId, IsMixture() && equality);
  RefreshChoice(staticId);
}

void OoModelEditDialog::FillGroupOrder(int group) {
  const int comboId = kGroupOrderComboFirst + group;
  if (GroupCount() == 0 || group >= static_cast<int>(m_groupOrderLists.size()) || GroupHasEquality(group)) {
    // Only the combo is hidden. The label stays untouched, because for a group with an equality
    // FillEquality has just written its text there.
    ShowControl(comboId, false);
    return;
  }
  char label[64];
  std::snprintf(label, sizeof label, "Mixture %d order:", group + 1);
  SetControlText(kGroupLabelFirst + group, label);
  ShowControl(comboId, IsMixture());
  ShowControl(kGroupLabelFirst + group, IsMixture());
  if (HasControl(comboId))
    SetValue(OoPropertyKey(comboId, "list"), OoValue(JoinLabels(m_groupOrderLists[static_cast<std::size_t>(group)])));
  RefreshChoice(comboId);
}

void OoModelEditDialog::ShowChoice(int id, int choice, bool order) {
  const OoChoiceList* list = ListFor(id);
  if (list == nullptr || !HasControl(id)) return;
  // The labels may have changed with the lists: the combo takes them again.
  SetValue(OoPropertyKey(id, "list"), OoValue(JoinLabels(*list)));
  int index = list->IndexOfId(choice);
  // An order that the list does not offer is shown as "Modified". If that entry is missing too, or
  // the choice is no order, the index stays -1 and is passed on as the selection.
  if (index < 0 && order) index = list->IndexOfId(kOrderModified);
  SetSelection(id, index);
}

// Shows the state of the edit data in one control. The slack case can also write: it stores a
// default component when a slack model has none. Several cases bring the term list up to date as
// well, so a refresh is more than a change of selection.
void OoModelEditDialog::RefreshChoice(int id) {
  OoModelEditData& data = *m_data;
  OoAnalysisTraits* traits = data.GetTraits();
  OoModelListWindow* list = GetTermList();
  const bool evaluation = data.purpose == kEditDesignEvaluation;
  switch (id) {
    case kModelKindCombo: {
      ShowChoice(id, data.modelKind, false);
      // The stored design model has to be in use, present and not empty before it locks the kind
      // and slack controls; an empty one leaves the user's choice open.
      const bool custom = traits != nullptr && traits->GetUseStoredDesignModel() &&
                          traits->GetStoredDesignModel() != nullptr && !traits->GetStoredDesignModel()->IsEmpty();
      if (custom)
        for (int control : {kModelKindCombo, kModelKindLabel, kSlackCombo, kSlackLabel}) EnableControl(control, false);
      return;
    }
    case kProcessOrderCombo:
      if (!data.hasProcessFactors) return;
      // Rebuilt before the choice is shown, since ShowChoice looks the order up in the list and
      // would otherwise search entries from before the change.
      RefreshChoiceLists();
      ShowChoice(id, data.processOrder, true);
      if (list != nullptr) list->Invalidate();
      return;
    case kSlackCombo: {
      if (!IsMixture() || !AllGroupsEquality()) return;
      int slack = traits != nullptr ? traits->GetSlackComponent() : -1;
      if (data.purpose == kEditResponseModel && data.hasCompModelList) slack = data.GetCount(false);
      // A slack model needs a component, and -1 means that none is set. The default goes into the
      // edit data first, then the table is filled again and the list drops its design model terms
      // before its rows are matched to the table.
      if (data.modelKind == kModelKindSlack && slack == -1 && traits != nullptr) {
        slack = traits->GetDefaultSlackComponent();
        data.SetSlackComponent(slack);
        RefillTable();
        if (list != nullptr) {
          list->DropDesignModelTerms();
          list->SyncRows();
          list->Invalidate();
        }
      }
      ShowChoice(id, slack, false);
      const bool slackKind = data.modelKind == kModelKindSlack;
      // FillCombo shows these controls for every mixture that qualifies; this narrows that to the
      // slack kind, so it has to come after FillCombo's own ShowControl calls.
      ShowControl(kSlackCombo, slackKind);
      ShowControl(kSlackLabel, slackKind);
      return;
    }
    case kCodingCombo:
      if (evaluation && !m_codings.IsEmpty()) ShowChoice(id, data.GetMixtureCoding(), false);
      return;
    case kResponseCombo:
      if (evaluation && !m_responses.IsEmpty()) ShowChoice(id, data.ownerChoice, false);
      return;
    case kIgnoreCombo:
      if (m_ignores.IsEmpty()) return;
      ShowChoice(id, data.secondOrder, true);
      if (list != nullptr) list->Invalidate();
      return;
    case kMixtureOrderCombo:
      if (!IsMixture() || !AllGroupsEquality()) return;
      RefreshChoiceLists();
      ShowChoice(id, data.mixtureOrder, true);
      // The note depends on the mixture order, so it follows each refresh of this choice.
      UpdateNote();
      if (list != nullptr) {
        if (data.mixtureOrder == kOrderMean) list->DropDesignModelTerms();
        list->SyncRows();
        list->Redraw();
      }
      return;
    case kCombinedLimitCombo:
      if (!IsMixture() || !(data.hasProcessFactors || GroupCount() > 0)) return;
      RefreshChoiceLists();
      ShowChoice(id, data.maxOrder, true);
      if (list != nullptr) list->Invalidate();
      return;
    case kVarianceRatioEdit:
      // The ratio matters for power calculations only. Elsewhere the field and its label are
      // hidden, and ApplyChoice ignores the field under the same condition.
      if (data.powerFlag || data.purpose == kEditPowerModel) {
        SetControlText(id, FormatNumber(data.varianceRatio));
      } else {
        ShowControl(kVarianceRatioEdit, false);
        ShowControl(kVarianceRatioLabel, false);
      }
      return;
    default:
      break;
  }
  if (const int group = id - kEqualityComponentFirst; group >= 0 && group < 3) {
    if (group >= GroupCount() || !GroupHasEquality(group) || group >= static_cast<int>(m_equalityLists.size())) return;
    // The traits cannot be null here: without them GroupCount answers 0 and the test above has
    // already returned.
    const int component = traits->GetComponentGroups()[static_cast<std::size_t>(group)].majorComponent;
    if (m_equalityLists[static_cast<std::size_t>(group)].HasId(component))
      SetControlText(id, FactorLetterToString(FactorLetterFromIndex(component)));
    return;
  }
  if (const int group = id - kGroupOrderComboFirst; group >= 0 && group < 3) {
    if (group >= GroupCount() || GroupHasEquality(group) || group >= static_cast<int>(data.groupOrders.size())) return;
    const int order = data.groupOrders[static_cast<std::size_t>(group)];
    ShowChoice(id, order, true);
    const OoChoiceList* orders = ListFor(id);
    if (list != nullptr) {
      // A group that stands at the first order of its list drops the design model terms, as
      // kOrderMean does for the single mixture order.
      if (orders != nullptr && !orders->IsEmpty() && orders->IdAt(0) == order) list->DropDesignModelTerms();
      list->SyncRows();
      list->Redraw();
    }
  }
}

void OoModelEditDialog::RefreshAllChoices() {
  for (int id : ChoiceOrder())
    if (HasControl(id)) RefreshChoice(id);
}

// Used for a refused choice. The control already shows what the user picked, so it is set back to
// what the edit data still holds.
void OoModelEditDialog::RestoreChoice(int id) {
  Beep();
  RefreshChoice(id);
}

void OoModelEditDialog::CommitChoice(int controlId) { ApplyChoice(controlId, ChosenId(controlId)); }

// For choices the user makes directly: picking "Modified", or nothing, beeps and puts the old
// entry back. ApplyChoice passes over the same cases silently, which suits CommitAllChoices, where
// "Modified" may simply be the current state.
void OoModelEditDialog::TakeOrderChoice(int id, std::optional<int> order) {
  if (!order || *order == kOrderModified)
    RestoreChoice(id);
  else
    ApplyChoice(id, order);
}

// An empty choice changes nothing in the combo cases. The coding and the response are taken in a
// design evaluation only, which is also where FillCombo fills them.
void OoModelEditDialog::ApplyChoice(int controlId, std::optional<int> chosen) {
  OoModelEditData& data = *m_data;
  const bool evaluation = data.purpose == kEditDesignEvaluation;
  // "Modified" stands for a selection no order describes: never applied.
  if (IsOrderCombo(controlId) && chosen == kOrderModified) return;
  switch (controlId) {
    case kModelKindCombo:
      if (chosen) ApplyModelKind(*chosen);
      return;
    case kProcessOrderCombo:
      if (chosen) ApplyProcessOrder(*chosen);
      // ApplyProcessOrder, ApplyIgnore and ApplyCombinedLimit do not touch the term table, so it
      // is refilled here. ApplyMixtureOrder, ApplyGroupOrder and ApplySlack refill it themselves.
      RefillTable();
      return;
    case kSlackCombo:
      // The slack and group methods read their combo again instead of taking the id passed in, so
      // the combo has to show the wanted entry before they are called.
      ApplySlack();
      return;
    case kCodingCombo:
      if (evaluation && !m_codings.IsEmpty() && chosen) data.SetMixtureCoding(*chosen);
      return;
    case kResponseCombo:
      if (evaluation && !m_responses.IsEmpty() && chosen) data.SetOwnerChoice(*chosen);
      return;
    case kIgnoreCombo:
      if (chosen) ApplyIgnore(*chosen);
      RefillTable();
      return;
    case kMixtureOrderCombo:
      if (chosen) ApplyMixtureOrder(*chosen);
      return;
    case kCombinedLimitCombo:
      if (chosen) ApplyCombinedLimit(*chosen);
      RefillTable();
      return;
    case kVarianceRatioEdit:
      // A hidden field is no entry of the user's.
      if (data.powerFlag || data.purpose == kEditPowerModel) ApplyVarianceRatio();
      return;
    default:
      break;
  }
  if (const int group = controlId - kGroupOrderComboFirst; group >= 0 && group < 3) ApplyGroupOrder(group);
}

// Each control is read just before it is applied. If an earlier commit has refreshed a later
// combo, the refreshed selection is the one that gets committed.
void OoModelEditDialog::CommitAllChoices() {
  for (int id : ChoiceOrder())
    if (HasControl(id)) CommitChoice(id);
}

// ====================================================================== set-up

void OoModelEditDialog::AttachControls() {
  OoDialog::AttachControls();
  // The order codes come before the lists and the fills, because the fills select entries by these
  // codes.
  m_data->UpdateOrderCodes();
  RefreshChoiceLists();
  UpdateAddTermVisibility();
  for (int id : {kModelKindCombo, kResponseCombo, kMixtureOrderCombo, kProcessOrderCombo, kIgnoreCombo, kCodingCombo,
                 kCombinedLimitCombo, kSlackCombo})
    FillCombo(id);
  // The equality goes first for each group, as both calls write the same label. Slots beyond the
  // groups or beyond the template end in hidden or absent controls.
  for (int group = 0; group < kGroupSlots; ++group) {
    FillEquality(group);
    FillGroupOrder(group);
  }
  CreateTermList();
  // The placeholder has done its work once CreateTermList has read its rectangle; hiding it any
  // earlier is not needed, and left visible it would share the list's area.
  ShowControl(kTermListPlace, false);
  UpdateNote();
  if (HasControl(kEffectsGraphsButton)) {
    // Asked with false here, for showing the button; the click asks again with true, and that call
    // can be cancelled while effects are made.
    const bool canShow = m_analysis != nullptr && m_analysis->CanShowEffects(false);
    ShowControl(kEffectsGraphsButton, canShow);
    if (canShow && GetMathPrefs().GetFlag(OoMathPrefs::kUseNumericSelection))
      SetTooltipText(kEffectsGraphsButton, kEffectsTooltip);
  }
  // The fills above ran before the term list existed, so their refreshes could not reach it. This
  // second pass lets the list drop terms and match its rows to the choices.
  RefreshAllChoices();
}

void OoModelEditDialog::UpdateAddTermVisibility() {
  const OoAnalysisTraits* traits = m_data->GetTraits();
  // Without traits the design counts as not factorial, so the typed terms are offered unless a
  // component model list is present.
  const bool shown = !(traits != nullptr && traits->IsFactorial()) && !m_data->hasCompModelList;
  ShowControl(kAddTermButton, shown);
  ShowControl(kAddTermEdit, shown);
  if (OoModelListWindow* list = GetTermList()) list->Invalidate();
}

// One note at a time: the caution about the partial quadratic model wins over the one on aliased
// terms. If neither applies, the empty text clears an earlier note.
void OoModelEditDialog::UpdateNote() {
  std::string note;
  if (m_data->mixtureOrder == kOrderTwoFactorOrPartialQuadratic && IsMixture() && m_data->pqmAliased)
    note = "Caution! PQM Model is not recommended when Complete Scheffe Quadratic Model is aliased.";
  else if (!m_data->fitSummaryAliased.IsEmpty())
    note = "Terms with red tilde icons (~) were either aliased or not estimated in the Fit Summary calculations.";
  SetControlText(kModelNote, note);
}

void OoModelEditDialog::CreateTermList() {
  // The master is trimmed and the table refilled before the list is made, so that the list starts
  // from rows that match the trimmed terms.
  m_data->TrimMaster();
  OoEffectsTable::SetFromTerm(*m_termTable, *m_data, -1);
  wxWindow* window = GetWindow();
  if (window == nullptr || !HasControl(kTermListPlace)) {
    // Without a window or a place for it, the list still exists as an object, so the term
    // operations keep working. The layout size stays unset, and OnResize then moves nothing.
    m_windowlessList = std::make_unique<OoModelListWindow>(window, m_data, m_termTable, this);
    return;
  }
  const OoRect rect = GetControlRect(kTermListPlace);
  const OoRect client = GetClientRectOf(window);
  m_layoutSize = OoSize{client.Width(), client.Height()};
  m_belowList.clear();
  m_rightBelowList.clear();
  for (OoWnd* control : Controls()) {
    const int id = control->GetControlId();
    const OoRect place = GetControlRect(id);
    // Only controls that start at or under the list's lower edge have to move when the list grows;
    // those beside or above it keep their place.
    if (id == kTermListPlace || place.top < rect.bottom) continue;
    m_belowList.push_back(id);
    // A control counts as right when it starts beyond the list's middle. With a list from 10 to
    // 210 the middle is 110: a control at 150 follows the right edge, one at 60 keeps its
    // horizontal position.
    if (place.left > (rect.left + rect.right) / 2) m_rightBelowList.push_back(id);
  }
  // The distances between the list and the four client edges, which FitTermList keeps constant.
  // With a client right edge of 400 and a list right edge of 390 the margin is 10, so a client
  // widened to 500 puts the list's edge at 490.
  m_listMargins[0] = rect.left;
  m_listMargins[1] = rect.top;
  m_listMargins[2] = client.right - rect.right;
  m_listMargins[3] = client.bottom - rect.bottom;
  auto* list = new OoModelListWindow(window, m_data, m_termTable, this);
  // A failed creation leaves the object to this method, which deletes it. After a success the
  // dialog keeps a plain pointer and ends the list through its window, as ReplaceTermTable does
  // with Destroy.
  if (list->CreateWnd(nullptr) == 0) {
    delete list;
    return;
  }
  m_termList = list;
  // Clears the pointer when the window goes by itself, so that GetTermList and the tests for null
  // see that the list is no longer there.
  list->SetGoneHandler([this] { m_termList = nullptr; });
  list->SetBounds(rect, true);
  const int columns = m_termTable->GetExtent().columns;
  // The first two columns are left out of the fitting.
  for (int column = 2; column < columns; ++column) list->AutoFitColumn(column, false, false);
  std::vector<int> widths;
  list->Controller().GetColumnWidths(widths, false);
  // A column fitted to 450 is cut to 300, one fitted to 120 keeps its width.
  for (int& width : widths) width = std::min(width, kMaxTermListColumnWidth);
  list->Controller().SetColumnWidths(widths, true);
  list->Redraw();
}

void OoModelEditDialog::ReplaceTermTable(std::shared_ptr<OoModelTable> table) {
  m_termTable = std::move(table);
  if (m_termList == nullptr) {
    // When neither list exists yet, exchanging the table is enough: CreateTermList takes
    // m_termTable as it then stands.
    if (m_windowlessList != nullptr)
      m_windowlessList = std::make_unique<OoModelListWindow>(GetWindow(), m_data, m_termTable, this);
    return;
  }
  // A new list over the new table, where the old one stood.
  const OoRect bounds = WindowRectInParent(*m_termList);
  OoModelListWindow* old = std::exchange(m_termList, nullptr);
  // The handler has to go before Destroy. Run late, it would set m_termList to null after the new
  // list had been stored there.
  old->SetGoneHandler({});
  old->Destroy();
  auto* list = new OoModelListWindow(GetWindow(), m_data, m_termTable, this);
  if (list->CreateWnd(nullptr) == 0) {
    delete list;
    return;
  }
  m_termList = list;
  list->SetGoneHandler([this] { m_termList = nullptr; });
  list->SetBounds(bounds, true);
}

// The table comes first because the list matches its rows to it; the other way round the list
// would follow the old rows.
void OoModelEditDialog::RefillTable() {
  OoEffectsTable::SetFromTerm(*m_termTable, *m_data, -1);
  if (OoModelListWindow* list = GetTermList()) {
    list->SyncRows();
    list->Invalidate();
  }
}

// The log describes the model a selection run produced, so it is dropped when the user changes the
// kind, an order or the slack by hand.
void OoModelEditDialog::ResetSelectionLog() {
  if (m_analysis != nullptr) m_analysis->ResetSelectionLog();
}

void OoModelEditDialog::NotifyOwner(int id) {
  if (OoNotify* owner = GetListener()) owner->Notify(OoPropertyKey(id, 0));
}

// ====================================================================== dialog operations

bool OoModelEditDialog::FitTermList(const OoRect& rect) {
  if (m_termList == nullptr) return false;
  OoRect bounds{rect.left + m_listMargins[0], rect.top + m_listMargins[1], rect.right - m_listMargins[2],
                rect.bottom - m_listMargins[3]};
  // A client area smaller than the margins leaves the list empty, never inside out.
  bounds.right = std::max(bounds.right, bounds.left);
  bounds.bottom = std::max(bounds.bottom, bounds.top);
  m_termList->SetBounds(bounds, true);
  return true;
}

bool OoModelEditDialog::OnResize(const OoRect& client) {
  // Controls move by the change since the last layout, not to absolute places. From 400 x 300 to
  // 500 x 350, those below the list go down 50 and the right ones also go 100 to the right. The
  // new size is then stored, otherwise the next resize would add the same distance again.
  if (m_layoutSize.width > 0 || m_layoutSize.height > 0) {
    const int dx = client.Width() - m_layoutSize.width;
    const int dy = client.Height() - m_layoutSize.height;
    for (int id : m_belowList) {
      const bool right = std::find(m_rightBelowList.begin(), m_rightBelowList.end(), id) != m_rightBelowList.end();
      if (dy != 0 || (right && dx != 0)) MoveControl(id, OoPoint{right ? dx : 0, dy});
    }
    m_layoutSize = OoSize{client.Width(), client.Height()};
  }
  return FitTermList(client);
}

void OoModelEditDialog::OnOKCommand() {
  // The focus moves on, so that an open edit ends first.
  if (m_termList != nullptr) m_termList->SetFocus();
  OoDialog::OnOKCommand();
}

void OoModelEditDialog::OnCancelCommand() {
  // A page that is a child of another window is not closed by its own cancel; the command is
  // ignored there.
  if (!IsChildStyle()) OoDialog::OnCancelCommand();
}

// Both commands count as handled even when there is no list to act on, so they are not passed on.
bool OoModelEditDialog::OnEditCommand(int commandId) {
  OoModelListWindow* list = m_termList;
  if (commandId == kEditCopy) {
    if (list != nullptr) list->CopyToClipboard(false, false);
    return true;
  }
  if (commandId == kEditSelectAll) {
    if (list != nullptr) list->Controller().OnRangeChanged(OoCellRange{OoCellRange::RangeAll, 0, 0, 1, 1}, false);
    return true;
  }
  return false;
}

std::optional<bool> OoModelEditDialog::EditCommandEnabled(int commandId) {
  // The answer always holds a value: other commands are reported as disabled, not as unknown.
  return commandId == kEditCopy || commandId == kEditSelectAll;
}

bool OoModelEditDialog::OnMouseWheel() {
  if (m_termList == nullptr) return false;
  m_termList->SetFocus();
  return true;
}

// ====================================================================== change handlers

void OoModelEditDialog::Notify(const OoPropertyKey& key) {
  // A key without a tag stands for the value of a control. The "show", "enab" and "list"
  // properties set by the helpers carry a tag and are no choice of the user's.
  if (key.tag != 0) return;
  const int id = key.id;
  OoModelEditData& data = *m_data;
  const bool evaluation = data.purpose == kEditDesignEvaluation;
  switch (id) {
    case kModelKindCombo:
      ResetSelectionLog();
      if (const std::optional<int> kind = ChosenId(id)) ApplyModelKind(*kind);
      return;
    case kProcessOrderCombo:
      if (!m_processOrders.IsEmpty()) TakeOrderChoice(id, ChosenId(id));
      ResetSelectionLog();
      return;
    case kSlackCombo:
      ApplySlack();
      ResetSelectionLog();
      return;
    case kCodingCombo:
    case kResponseCombo:
      CommitChoice(id);
      return;
    case kIgnoreCombo:
      if (evaluation && !m_ignores.IsEmpty()) TakeOrderChoice(id, ChosenId(id));
      return;
    case kOptionsButton:
    case kPowerOptionsButton:
      NotifyOwner(id);
      return;
    case kAddTermButton:
      AddTypedTerms();
      return;
    case kEffectsGraphsButton: {
      bool canShow = false;
      try {
        canShow = m_analysis != nullptr && m_analysis->CanShowEffects(true);
      } catch (const CancelException&) {
        // Cancelled while the effects were made: nothing opens.
        return;
      }
      if (canShow) {
        NotifyOwner(id);
      } else {
        QueueMessage(kMsgEffectsGraphsNotOrthogonal);
        ShowQueuedError();
      }
      return;
    }
    case kMixtureOrderCombo:
      if (m_groupOrderLists.empty() && data.purpose != kEffectsSelectionUsage) {
        // The order is read before the lists can be rebuilt. Afterwards the same combo position
        // might lead to a different id.
        const std::optional<int> order = ChosenId(id);
        const int position = GetSelection(id);
        if (!m_mixtureOrders.HasId(position) || data.mixtureOrder == kOrderTwoFactorOrPartialQuadratic)
          RefreshChoiceLists();
        TakeOrderChoice(id, order);
      }
      ResetSelectionLog();
      return;
    case kCombinedLimitCombo:
      if (!m_combinedLimits.IsEmpty()) TakeOrderChoice(id, ChosenId(id));
      ResetSelectionLog();
      return;
    case kAutoSelectButton:
      AutoSelect();
      return;
    case kVarianceRatioEdit:
      ApplyVarianceRatio();
      return;
    default:
      break;
  }
  if (const int group = id - kGroupOrderComboFirst; group >= 0 && group < 3) {
    // An empty choice does not equal kOrderModified, so it goes to CommitChoice and ends in
    // ApplyGroupOrder without a change or a beep.
    if (ChosenId(id) == kOrderModified)
      RestoreChoice(id);
    else
      CommitChoice(id);
    ResetSelectionLog();
    return;
  }
  if (id >= kEqualityComponentFirst && id < kEqualityComponentFirst + 3) {
    CommitChoice(id);
    ResetSelectionLog();
  }
}

// ====================================================================== applying choices

void OoModelEditDialog::ApplyModelKind(int kind) {
  OoModelEditData& data = *m_data;
  // The old kind and slack are read before SetModelKind, because the steps below compare against
  // the state before the change.
  const int oldKind = data.modelKind;
  const int oldSlack = data.GetTraits() != nullptr ? data.GetTraits()->GetSlackComponent() : -1;
  if (!data.SetModelKind(kind)) return;
  OoModelListWindow* list = GetTermList();
  if (kind == kModelKindPolynomial || kind == kModelKindFactorial) data.SetProcessOrder(kOrderLinear);
  if (kind == kModelKindSlack) {
    if (const OoAnalysisTraits* traits = data.GetTraits()) {
      // ApplySlack takes the component from the combo, so the combo has to be filled and set
      // first. Without an earlier slack (-1) the default component is selected.
      const int slack = oldSlack == -1 ? traits->GetDefaultSlackComponent() : traits->GetSlackComponent();
      FillCombo(kSlackCombo);
      SetSelection(kSlackCombo, m_slacks.IndexOfId(slack));
    }
    ApplySlack();
    RefreshChoiceLists();
    for (int id : {kMixtureOrderCombo, kProcessOrderCombo, kCombinedLimitCombo, kSlackCombo}) FillCombo(id);
    NotifyOwner(kModelKindCombo);
    return;
  }
  if (kind == kModelKindScheffe || kind == kModelKindCox) {
    RefreshChoiceLists();
    if (list != nullptr) {
      list->DropDesignModelTerms();
      list->SyncRows();
    }
    // "Modified" describes no order that terms could be built from, so the new form starts as
    // linear in that case; any other order is carried over.
    const int order = data.mixtureOrder == kOrderModified ? kOrderLinear : data.mixtureOrder;
    data.SetMixtureOrder(order, true);
    for (int id : {kMixtureOrderCombo, kProcessOrderCombo, kCombinedLimitCombo, kSlackCombo}) FillCombo(id);
  }
  RefillTable();
  if (list != nullptr) {
    list->SyncRows();
    list->Redraw();
  }
  if (oldKind == kModelKindCox || kind == kModelKindCox) {
    UpdateAddTermVisibility();
    RefreshAllChoices();
  }
  const bool betweenMixtureForms = (oldKind == kModelKindScheffe && kind == kModelKindCox) ||
                                   (oldKind == kModelKindCox && kind == kModelKindScheffe);
  // Between the two mixture forms the slack combo has already been filled in the branch above.
  if (!betweenMixtureForms) FillCombo(kSlackCombo);
  // The owner is told last, when data, table and controls agree again.
  NotifyOwner(kModelKindCombo);
}

void OoModelEditDialog::ApplyProcessOrder(int order) {
  OoModelEditData& data = *m_data;
  const int previous = data.processOrder;
  if (!data.SetProcessOrder(order)) return;
  // Entering or leaving the design model order concerns the whole model, not just the process
  // part, so the mixture side is shown again as well. That is why the previous order is read
  // before it is set.
  if (IsMixture() && (order == kOrderDesignModel || previous == kOrderDesignModel)) {
    RefreshChoice(kCombinedLimitCombo);
    RefreshChoice(kMixtureOrderCombo);
    for (int group = 0; group < GroupCount(); ++group) RefreshChoice(kGroupOrderComboFirst + group);
  }
  if (data.isFactorial && data.purpose == kEditDesignEvaluation) RefreshChoice(kIgnoreCombo);
  if (OoModelListWindow* list = GetTermList(); list != nullptr && !IsScriptRunning()) list->Invalidate();
}

void OoModelEditDialog::ApplyMixtureOrder(int order) {
  OoModelEditData& data = *m_data;
  // Where groups have orders of their own, ApplyGroupOrder is responsible and the single mixture
  // order is left alone.
  if (!IsMixture() || !m_groupOrderLists.empty() || data.purpose == kEffectsSelectionUsage) return;
  if (!m_mixtureOrders.HasId(order)) RefreshChoiceLists();
  if (!data.SetMixtureOrder(order, false)) return;
  if (OoModelListWindow* list = GetTermList()) {
    list->SyncRows();
    list->Invalidate();
  }
  RefillTable();
  // With the mean as the mixture order, the kind and the slack have nothing to act on in a
  // response model, so they are disabled; any other order enables them again.
  if (data.purpose == kEditResponseModel)
    for (int control : {kModelKindCombo, kModelKindLabel, kSlackCombo, kSlackLabel})
      EnableControl(control, data.mixtureOrder != kOrderMean);
  RefreshChoice(kMixtureOrderCombo);
  if (data.hasProcessFactors) RefreshChoice(kProcessOrderCombo);
  RefreshChoice(kCombinedLimitCombo);
}

void OoModelEditDialog::ApplyGroupOrder(int group) {
  OoModelEditData& data = *m_data;
  if (group < 0 || group >= GroupCount() || GroupHasEquality(group) || data.purpose == kEffectsSelectionUsage) return;
  const int comboId = kGroupOrderComboFirst + group;
  const std::optional<int> order = ChosenId(comboId);
  if (!order || *order == kOrderModified) return;
  if (!ListFor(comboId)->HasId(*order)) RefreshChoiceLists();
  if (!data.SetGroupOrder(group, *order)) return;
  RefillTable();
  // The design model order can affect the other parts too, so the process order and the other
  // groups are shown again; for any other order this group and the combined limit are enough.
  if (*order == kOrderDesignModel) {
    RefreshChoice(kProcessOrderCombo);
    for (int other = 0; other < GroupCount(); ++other)
      if (other != group) RefreshChoice(kGroupOrderComboFirst + other);
  }
  RefreshChoice(comboId);
  RefreshChoice(kCombinedLimitCombo);
  if (OoModelListWindow* list = GetTermList()) list->Invalidate();
}

void OoModelEditDialog::ApplyCombinedLimit(int order) {
  OoModelEditData& data = *m_data;
  if (!data.SetMaxOrder(order)) return;
  // The limit applies across the parts of the model, so a new one can change which order describes
  // the process, mixture and group terms; their combos are read again from the data.
  if (data.hasProcessFactors) RefreshChoice(kProcessOrderCombo);
  if (IsMixture()) {
    RefreshChoice(kMixtureOrderCombo);
    for (int group = 0; group < GroupCount(); ++group) RefreshChoice(kGroupOrderComboFirst + group);
  }
  if (OoModelListWindow* list = GetTermList()) list->Invalidate();
}

void OoModelEditDialog::ApplyIgnore(int order) {
  OoModelEditData& data = *m_data;
  if (!data.SetSecondOrder(order)) return;
  if (data.isFactorial) RefreshChoice(kProcessOrderCombo);
  if (OoModelListWindow* list = GetTermList(); list != nullptr && !IsScriptRunning()) list->Invalidate();
}

void OoModelEditDialog::ApplySlack() {
  OoModelEditData& data = *m_data;
  if (m_slacks.IsEmpty() || data.purpose == kEffectsSelectionUsage || !IsMixture()) return;
  const std::optional<int> slack = ChosenId(kSlackCombo);
  // Without a selection, or when the setter answers false, nothing below runs and the table and
  // lists stay as they are.
  if (!slack || !data.SetSlackComponent(*slack)) return;
  RefillTable();
  // The lists are rebuilt before the combos are filled, because FillCombo sends whatever labels
  // the lists hold at that moment.
  RefreshChoiceLists();
  for (int id : {kMixtureOrderCombo, kProcessOrderCombo, kCombinedLimitCombo, kSlackCombo}) FillCombo(id);
  if (OoModelListWindow* list = GetTermList()) {
    list->DropDesignModelTerms();
    list->SyncRows();
  }
  RefreshChoice(kMixtureOrderCombo);
}

void OoModelEditDialog::ApplyVarianceRatio() {
  OoModelEditData& data = *m_data;
  const std::string text = GetControlText(kVarianceRatioEdit);
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // strtod leaves the end at the start when it finds no number. Text after a number does not
  // matter: "2.5x" counts as 2.5.
  const bool readable = !text.empty() && end != text.c_str();
  if (!readable || value < 0.0 || value > kMaxVarianceRatio) {
    // An empty or unreadable field counts as above the range.
    if (readable)
      QueueMessage(kMsgRealValueOutOfRange, value, 0.0, kMaxVarianceRatio);
    else
      QueueMessage(kMsgValueNotWithinLimits);
    ShowQueuedError();
    // A field with "-2" becomes 0; a number above the range, an empty field or "abc" becomes
    // kMaxVarianceRatio. The field is rewritten, so it shows the value that is stored below.
    value = readable && value < 0.0 ? 0.0 : kMaxVarianceRatio;
    SetControlText(kVarianceRatioEdit, FormatNumber(value));
  }
  data.varianceRatio = value;
  data.modified = true;
  NotifyOwner(kVarianceRatioEdit);
}

// ====================================================================== typed terms and selection

void OoModelEditDialog::AddTypedTerms() {
  OoModelEditData& data = *m_data;
  const std::vector<std::string> tokens = SplitTypedTerms(GetControlText(kAddTermEdit));
  if (tokens.empty()) {
    Beep();
    return;
  }
  const OoModelSpace& space = data.GetSpace();
  const int activeFactors = data.GetCount(true);
  bool added = false;
  for (const std::string& token : tokens) {
    OoTerm monomial;
    const bool read = monomial.Parse(token);
    // An unreadable token gets -1 and so fails the range test below. With three active factors the
    // valid indices are 0 to 2, and a token whose last factor has index 3 is refused.
    const int last = read ? monomial.GetLastFactor() : -1;
    const bool inSpace = read && last >= 0 && last < activeFactors;
    bool held = false;
    // A factor held constant cannot vary in the model, so a term with any exponent on one is
    // refused. The loop is skipped for a token that is already out of range.
    for (int factor = 0; inSpace && factor <= last; ++factor)
      if (monomial.GetExponent(factor) != 0 && space.IsFactorHeld(factor)) held = true;
    if (!inSpace || held) {
      QueueMessage(kMsgInvalidTypedTerm, token);
      ShowQueuedError();
      continue;
    }
    monomial.SetCoefficient(1.0);
    const OoModelTerm term(monomial);
    const int degree = std::max<int>(monomial.GetDegree(), term.GetDegree());
    if (degree > kMaxTypedTermDegree) {
      QueueMessage(kMsgTermOrderTooHigh, term.GetPolynomialName(), degree, kMaxTypedTermDegree);
      ShowQueuedError();
      continue;
    }
    // A refused token does not stop the rest, and the table and list are brought up to date once
    // after the loop, provided at least one term was added.
    if (data.AddTermChecked(term)) added = true;
  }
  if (added) AfterTermsChanged();
}

void OoModelEditDialog::AfterTermsChanged() {
  RefillTable();
  OoModelListWindow* list = GetTermList();
  if (list == nullptr) return;
  list->NotifyOrderChange(-1);
  // The marked range is cleared, since after the refill the same rows can stand for other terms.
  list->Controller().OnRangeChanged(OoCellRange{OoCellRange::RangeNone, 0, 0, 1, 1}, false);
  list->SyncRows();
  list->Redraw();
}

void OoModelEditDialog::AutoSelect() {
  OoModelEditData& data = *m_data;
  // Method 0 means that none has been chosen for this model yet; the method and criterion last
  // used are then taken from the preferences. This happens before the checks, so it is kept even
  // if the run is refused.
  if (data.GetSelectionMethod() == 0) {
    data.SetSelectionMethod(GetMathPrefs().GetInt(OoMathPrefs::kLastSelection));
    data.SetSelectionCriterion(GetMathPrefs().GetInt(OoMathPrefs::kLastCriterion));
  }
  if (data.modelKind == kModelKindCox) {
    QueueMessage(kMsgAutoSelectNotForCox);
    ShowQueuedError();
    return;
  }
  // A selection needs something to choose from: with fewer than two selected terms a message
  // appears instead of the dialog.
  if (data.selected.GetTermCount() >= 2) {
    RunAutoSelection();
    return;
  }
  QueueMessage(kMsgAutoSelectNeedsTerms);
  ShowQueuedError();
}

void OoModelEditDialog::RunAutoSelection() {
  ShowAutoSelectDialog(GetWindow(), *m_data, m_analysis);
  // Runs after an accepted and a cancelled dialog alike. The dialog works directly on the edit
  // data, so the table and list have to be read again in either case.
  AfterTermsChanged();
}

// Answer 1 runs the selection and returns false, which keeps this dialog open so that the user
// sees the new model before confirming. Any other answer returns true and lets OK go through.
bool OoModelEditDialog::AskSelection(int messageId) {
  QueueMessage(messageId);
  const int answer = AskQueuedMessage(2);
  if (answer == 1) RunAutoSelection();
  SetMessageMode(messageId, 0);
  return answer != 1;
}

bool OoModelEditDialog::CanAcceptOK() {
  const OoModelEditData& data = *m_data;
  // A design evaluation is accepted without a question. Otherwise the first case that fits asks,
  // so one OK raises at most one question.
  if (data.purpose == kEditDesignEvaluation) return true;
  if (IsMixture() && data.mixtureOrder == kOrderTwoFactorOrPartialQuadratic)
    return AskSelection(kMsgPartialQuadraticSuggestsSelection);
  if (data.screeningCut && data.processOrder == kOrderQuadratic)
    return AskSelection(kMsgScreeningQuadraticSuggestsSelection);
  return true;
}

// ====================================================================== term list messages

void OoModelEditDialog::OnMessage(std::uint16_t id, void* parameter) {
  OoModelEditData& data = *m_data;
  if (id == kMsgTermListOrdersChanged) {
    bool someFree = false;
    // Without groups this stays false while AllGroupsEquality is true, so just one of the two
    // branches below applies to a mixture: the single order or the group orders.
    for (int group = 0; group < GroupCount(); ++group) someFree = someFree || !GroupHasEquality(group);
    if (IsMixture() && AllGroupsEquality()) RefreshChoice(kMixtureOrderCombo);
    if (IsMixture() && someFree)
      for (int group = 0; group < GroupCount(); ++group)
        if (!GroupHasEquality(group)) RefreshChoice(kGroupOrderComboFirst + group);
    if (data.hasProcessFactors) RefreshChoice(kProcessOrderCombo);
    if (data.purpose == kEditDesignEvaluation) RefreshChoice(kIgnoreCombo);
    if (data.purpose == kEditOptimalBaseModel && IsMixture() && (data.hasProcessFactors || someFree))
      RefreshChoice(kCombinedLimitCombo);
    OoEffectsTable::SetFromTerm(*m_termTable, data, -1);
    return;
  }
  // The parameter points to the index of the changed row and is read during the call only; a null
  // pointer is ignored.
  if (id == kMsgTermListRowChanged && parameter != nullptr)
    OoEffectsTable::SetFromTerm(*m_termTable, data, *static_cast<int*>(parameter));
}

// ====================================================================== effects tables

void OoModelEditDialog::BuildEMSTable(const OoRegressionTermList& rows, double residualSS, int residualDf,
                                      double pureErrorSS, int pureErrorDf) {
  OoModelEditData& data = *m_data;
  if (data.purpose != kEffectsSelectionUsage) return;
  auto table = std::make_shared<OoEMSEffectsTable>();
  table->FillRows(rows, OoSumSquares(residualSS, residualDf), nullptr, false);
  // The counts describe the table that is about to be replaced, so they start again at zero and
  // follow the rows added below.
  data.summaryRowCount = 0;
  data.errorRowCount = 0;
  if (pureErrorDf != 0 || residualDf != 0) {
    // Lack of fit is what remains of the residual after pure error. A residual of 30 with 10
    // degrees of freedom and a pure error of 12 with 4 give 18 with 6. With no degrees of freedom
    // left the sum is set to 0.0 instead of a rounding remainder.
    const int lackOfFitDf = residualDf - pureErrorDf;
    table->AddErrorRow("Lack of Fit", lackOfFitDf, lackOfFitDf > 0 ? residualSS - pureErrorSS : 0.0, false);
    table->AddErrorRow("Pure Error", pureErrorDf, pureErrorDf > 0 ? pureErrorSS : 0.0, false);
    data.errorRowCount += 2;
  }
  // Without residual degrees of freedom there is no mean square, so the cell gets the missing
  // value and no division by zero takes place. In the example above it is 30 / 10 = 3.
  const OoValue meanSquare = residualDf > 0 ? OoValue(residualSS / residualDf) : OoValue(kMissingValue);
  table->AddFooterRow("Residuals", {OoValue(static_cast<std::int32_t>(residualDf)), OoValue(residualSS), meanSquare});
  data.summaryRowCount += 1;
  // Comes last, so that the new list is built when the rows and the counts are complete.
  ReplaceTermTable(std::move(table));
}

void OoModelEditDialog::AdoptEffectsTable(std::unique_ptr<OoEffectsTable> table) {
  if (table == nullptr || m_data->purpose != kEffectsSelectionUsage) return;
  // The counts are read before the table is moved away, as the pointer is empty afterwards. The
  // dialog owns the table from the call on; one that does not fit the purpose is simply released.
  m_data->errorRowCount = table->GetErrorRowCount();
  m_data->summaryRowCount = table->GetSummaryRowCount();
  ReplaceTermTable(std::shared_ptr<OoModelTable>(std::move(table)));
}

// ====================================================================== the window form

bool RunModelEditFrame(OoModelEditData& data, int pageId, const std::string& title, int helpId) {
  // The caller keeps the edit data; the dialog shares it without owning it.
  std::shared_ptr<OoModelEditData> shared(&data, [](OoModelEditData*) {});
  // Passing no analysis means that the effects button stays hidden and that resetting the
  // selection log does nothing. The page is declared before the frame that shows it, so it is also
  // destroyed after it.
  OoModelEditDialog page(nullptr, pageId, shared, nullptr);
  // OK, Cancel and, when there is help to show, Help.
  OoFrameDialog frame(GetActiveOrMainWindow(), title, helpId != 0 ? 3 : -1);
  frame.SetHelpId(helpId);
  frame.SetContent(&page);
  return frame.RunModal() == 1;
}

// Code that knows just the hook can then open this window form without including anything from the
// user interface.
void InstallModelEditDialog() { SetModelEditDialog(RunModelEditFrame); }

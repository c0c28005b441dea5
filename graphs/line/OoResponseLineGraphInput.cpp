// The response line graph's answers to the user: the mouse, the context
// menu and its commands, the axes sheets of command 3003, and the values
// under the pointer (the factor-space point and response value, the flag's
// "X1" and "X2" rows).
#include "graphs/line/OoResponseLineGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoIBeam.h"
#include "drawing/holder/OoMenuItem.h"
#include "drawing/elements/OoMouseEvent.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoIntervalData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"

#include <string>
#include <vector>

namespace {

// Both rows that GetPointInfoRows writes share this row number. The number after it, 0 for "X1"
// and 1 for "X2", tells them apart, in the record and in the row keys alike.
constexpr int kAxisFactorRow = 12;

// Design points (by their status ids) show the model's value, not their own.
bool IsDesignPointKind(int kind) { return kind == -2 || (kind >= -13 && kind <= -11); }

}  // namespace

// ---------------------------------------------------------------- mouse and menu

bool OoResponseLineGraph::OnMouseEvent(const OoMouseEvent& event) {
  // The base graph sees the event first unless the pointer is on a reference line; without that
  // test it could claim a press meant for the line. An event on a line, or one the base graph does
  // not handle, goes on to the branches below.
  if (!HitsRefline(event.point) && OoGraph::OnMouseEvent(event)) return true;
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (event.kind == kMouseLeftPress) {
    if (ReflineGraph::OnMouseEvent(event)) return true;
    // The press hit neither a graphic nor a reference line that wanted it. If a point is selected,
    // the press is broadcast as a click on index -1, the same value that stands for no selection
    // in GetSelectedPoint. The press counts as handled with or without a selection.
    if (d && d->GetSelectedPoint() != -1) {
      OoPointClick click;
      click.index = -1;
      Broadcast(kGraphMsgPointClicked, &click);
    }
    return true;
  }
  if (event.kind == kMouseRightPress) {
    // A result of 0 means that no command was chosen, so nothing is run, but the press is still
    // consumed.
    const int chosen = ChooseFromContextMenu(event);
    if (chosen != 0) OnCommand(chosen);
    return true;
  }
  return ReflineGraph::OnMouseEvent(event);
}

void OoResponseLineGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids,
                                           const OoPoint& point) {
  // The position has to be kept here because OnCommand receives a command number and no point. The
  // highlight and clear commands then act on the place where the menu was opened.
  m_menuPoint = point;
  OoGraph::BuildContextMenu(texts, ids, point);
  AddPointMenuItems(texts, ids, point);
  ReflineGraph::BuildContextMenu(texts, ids, point);
}

bool OoResponseLineGraph::OnCommand(int command) {
  if (command == kCommandClearPoints || command == kCommandHighlightPoints) {
    SetPointsHighlighted(command, m_menuPoint);
    return true;
  }
  // Both base classes get the command, even if the first has already handled it. Joining the two
  // calls in a single || expression would skip the second one whenever the first returned true.
  const bool base = OoGraph::OnCommand(command);
  return ReflineGraph::OnCommand(command) || base;
}

void OoResponseLineGraph::EditGraphPreferences() {
  OoGraph::EditGraphPreferences();
  // The order of these tests matters. An interaction graph has a line factor too, so testing
  // m_lineFactor first would open the two-component sheet for it. A graph with no line factor gets
  // the numeric sheet if its x is numeric and it is not a simple sample; otherwise it gets the
  // sheet with the y axis and, where there is an x factor, its levels.
  if (m_interaction)
    EditInteractionLines();
  else if (m_lineFactor >= 0)
    EditTwoComponentAxes();
  else if (m_xNumeric && GetModelData()->GetGraphMethod() != kGraphSimpleSample)
    EditNumericAxes();
  else
    EditAxes();
}

// ---------------------------------------------------------------- axes sheets

void OoResponseLineGraph::StoreResponseFormat(const OoAxisSettings& record) {
  GetModelData()->SetResponseFormat(record.GetFilterFormat());
}

// The y axis travels in axes[0] and the x axis in axes[1], and the same places are read back
// afterwards. Nothing is written to the model data until the sheet returns true, so a cancelled
// edit leaves labels, ranges and format as they were.
void OoResponseLineGraph::EditNumericAxes() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (m_xFactor < 0) return;
  std::vector<OoAxisSettings> axes(2);
  d->GetResponseAxisSettings(axes[0], m_yRange, d->GetResponseAxisIndex());
  axes[0].label = d->GetText(kTextYAxis);
  axes[0].defaultLabel = d->GetDefaultText(kTextYAxis);
  d->GetAxisSettings(axes[1], m_xFactor);
  axes[1].label = d->GetText(kTextXAxis);
  axes[1].defaultLabel = d->GetDefaultText(kTextXAxis);
  void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
  if (!EditLineGraphPreferences(window, axes, nullptr)) return;
  d->SetText(kTextYAxis, axes[0].label);
  d->SetText(kTextXAxis, axes[1].label);
  d->SetResponseAxisSettings(axes[0], d->GetResponseAxisIndex());
  d->SetAxisSettings(axes[1], m_xFactor);
  StoreResponseFormat(axes[0]);
  // The message goes out last, so that a listener that redraws finds the labels, both axes and the
  // format already stored.
  Broadcast(kGraphMsgViewChanged, nullptr);
}

void OoResponseLineGraph::EditAxes() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  std::vector<OoAxisSettings> axes(1);
  d->GetResponseAxisSettings(axes[0], m_yRange, d->GetResponseAxisIndex());
  axes[0].label = d->GetText(kTextYAxis);
  axes[0].defaultLabel = d->GetDefaultText(kTextYAxis);
  void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
  // The list of levels needs a factor on the x axis, which a simple sample does not use. When this
  // is false the sheet gets a null pointer for the choices, and the level masks are left alone
  // below.
  const bool levels = d->GetGraphMethod() != kGraphSimpleSample && m_xFactor >= 0;
  OoInterLineChoices choices;
  if (levels) {
    const OoDesign* design = d->GetDesign();
    OoZRArray<bool> shown;
    // One flag per x level, in level order. The position in this array is what ties a flag to its
    // entry in the factor's mask when the choices are stored.
    for (int i = 0; i < m_xLevelCount; ++i) shown.push_back(IsLevelShown(m_xFactor, i));
    const std::string names =
        design && m_xFactor < design->GetFactorCount(true) ? JoinLevelNames(design->GetFactor(m_xFactor)) : "";
    choices = OoInterLineChoices(shown, {}, names, "", "X Axis Lines", d->GetAllLevelsShown() ? 1 : 0);
  }
  if (!EditLineGraphPreferences(window, axes, levels ? &choices : nullptr)) return;
  d->SetText(kTextYAxis, axes[0].label);
  d->SetResponseAxisSettings(axes[0], d->GetResponseAxisIndex());
  StoreResponseFormat(axes[0]);
  if (levels) {
    auto& masks = d->GetLevelShownMasks();
    const auto f = static_cast<std::size_t>(m_xFactor);
    // The copy stops at the shorter of the two arrays. With five mask entries and three returned
    // flags, entries 0 to 2 are overwritten and entries 3 and 4 keep their state.
    if (f < masks.size())
      for (std::size_t i = 0; i < masks[f].size() && i < choices.xLevels.size(); ++i) masks[f][i] = choices.xLevels[i];
    d->SetAllLevelsShown(choices.showUnselectedXLabels != 0);
  }
  Broadcast(kGraphMsgViewChanged, nullptr);
}

// ---------------------------------------------------------------- values under the pointer

int OoResponseLineGraph::LineOfColor(OoColor color) const {
  // A curve carries no line number, so its color identifies it. The second argument must match the
  // one used for drawing, or no color would agree. The first match wins, and -1 means that the
  // color belongs to none of the lines.
  for (int j = 0; j < m_lineCount; ++j)
    if (GetGraphColor(j, !m_lineNumeric) == color) return j;
  return -1;
}

OoLineSeries OoResponseLineGraph::DeviceToData(const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  SetSelectedGraphic(-1);
  const std::shared_ptr<OoGraphic> graphic = GraphicAtPoint(HoverEventAt(point), false);
  const auto group = std::dynamic_pointer_cast<OoPointGroup>(graphic);
  const auto curve = std::dynamic_pointer_cast<TPolyLine>(graphic);
  const auto beam = std::dynamic_pointer_cast<OoIBeam>(graphic);
  const int index = group ? group->FirstPointAt(point) : -1;
  // A value needs something under the pointer and both scales. Otherwise the result holds a single
  // missing response value and no factor values, which a caller can tell from a real point by the
  // empty factor array.
  if (!d || (index < 0 && !curve && !beam) || !GetXScale() || !GetYScale())
    return OoLineSeries(OoFloatArray(1, kMissingValue), OoFloatArray(), kMissingValue, OoTransform());

  // The point starts as a copy of the current factor levels, so factors that are not on an axis
  // keep their settings. The helper below ignores a negative or too large factor number, so an
  // absent x or line factor needs no test of its own.
  OoFloatArray factors = m_settings->levels;
  const bool simple = d->GetGraphMethod() == kGraphSimpleSample;
  const auto put = [&factors](int factor, double value) {
    if (factor >= 0 && static_cast<std::size_t>(factor) < factors.size())
      factors[static_cast<std::size_t>(factor)] = value;
  };
  double value = kMissingValue;
  // With no point hit, index is -1 and this becomes a huge number, so it may be used only in the
  // branch that has checked index.
  const auto i = static_cast<std::size_t>(index);
  if (index >= 0) {
    if (!simple && i < group->GetXValues().size()) put(m_xFactor, group->GetXValues()[i]);
    if (m_lineFactor >= 0 && i < group->GetLabelValues().size()) put(m_lineFactor, group->GetLabelValues()[i]);
    // The model is evaluated at the factors as changed by the two lines above, so those must run
    // first. Without a model the value stays missing.
    if (IsDesignPointKind(group->GetPointKind(index)))
      value = m_responseModel ? m_responseModel->Evaluate(factors) : kMissingValue;
    else if (i < group->GetYValues().size())
      value = group->GetYValues()[i];
  } else if (curve) {
    if (!simple) put(m_xFactor, GetXScale()->PositionToValue(point.x));
    // The curve is interpolated in device coordinates, and the y scale then turns that height into
    // a response value.
    value = GetYScale()->PositionToValue(curve->InterpolateY(point.x));
  } else {
    if (!simple) put(m_xFactor, GetXScale()->PositionToValue(beam->GetX()));
    // A bar keeps its line's value: the level, or the coded low or high end.
    if (m_interaction) put(m_lineFactor, beam->GetSecondAxisValue());
    value = beam->ValueNearestEnd(point.y);
  }
  const OoResponse* response = d->GetResponseInfo();
  return OoLineSeries(OoFloatArray(1, value), factors, kMissingValue,
                      response ? response->GetTransform() : OoTransform());
}

void OoResponseLineGraph::GetPointInfoRows(const OoFloatArray& factors, const std::shared_ptr<OoFlagInfo>& record,
                                           const OoMouseEvent& event, std::vector<OoFlagRowKey>& rows) {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (!d || !record) return;
  const int method = d->GetGraphMethod();
  const std::shared_ptr<OoGraphic> graphic = GraphicAtPoint(HoverEventAt(event.point), false);
  const auto group = std::dynamic_pointer_cast<OoPointGroup>(graphic);
  const auto curve = std::dynamic_pointer_cast<TPolyLine>(graphic);
  const auto beam = std::dynamic_pointer_cast<OoIBeam>(graphic);
  const int index = group ? group->NextPointAt(event.point) : -1;
  const auto i = static_cast<std::size_t>(index);
  const auto passed = [&factors](int factor) {
    return factor >= 0 && static_cast<std::size_t>(factor) < factors.size() ? factors[static_cast<std::size_t>(factor)]
                                                                            : kMissingValue;
  };
  const auto filterOf = [this](int factor) {
    const auto f = static_cast<std::size_t>(factor);
    return factor >= 0 && f < m_settings->filters.size() ? m_settings->filters[f] : OoRef<OoFilter>();
  };

  // The x value comes from the point's own data if a point is hit, from the passed factors for a
  // bar, and otherwise from the pointer's position on the scale. If none applies it stays missing,
  // and the row is still written.
  double x = kMissingValue;
  if (index >= 0 && i < group->GetXValues().size())
    x = group->GetXValues()[i];
  else if (beam)
    x = passed(m_xFactor);
  else if (GetXScale())
    x = GetXScale()->PositionToValue(event.point.x);
  if (m_xFactor >= 0) {
    record->SetRow(kAxisFactorRow, 0, "X1", x, filterOf(m_xFactor));
    rows.push_back(OoFlagRowKey{kAxisFactorRow, 0});
  }
  if (m_lineFactor < 0) return;

  // The second component of a two-component mixture is what the first and
  // the held components leave.
  const auto complement = [this](double first) {
    // With held components that add up to 0.2 and a first component of 0.3, the second is 1.0 -
    // 0.2 - 0.3 = 0.5. The lookup has no range check, so this may run only with an x factor set,
    // which the mix flag below makes sure of.
    const std::uint32_t kind = m_settings->kinds[static_cast<std::size_t>(m_xFactor)];
    return 1.0 - m_settings->SumOfConstants(kind, kDefaultUnits) - first;
  };
  const bool mix = method == kGraphTwoFactorMix && m_xFactor >= 0;
  double line = kMissingValue;
  if (index >= 0) {
    if (mix)
      line = complement(x);
    else if (i < group->GetLabelValues().size())
      line = group->GetLabelValues()[i];
  } else if (mix && !IsMissing(x)) {
    line = complement(x);
  } else if (curve && LineOfColor(curve->GetColor()) >= 0) {
    const int j = LineOfColor(curve->GetColor());
    line = m_lineNumeric ? (j != 0 ? 1.0 : -1.0) : j;
  } else {
    line = passed(m_lineFactor);
  }
  record->SetRow(kAxisFactorRow, 1, "X2", line, filterOf(m_lineFactor));
  rows.push_back(OoFlagRowKey{kAxisFactorRow, 1});
}

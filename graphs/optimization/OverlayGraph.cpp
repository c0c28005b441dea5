/*
 * Overlays the contours of several functions, each traced at its criterion's limits, and writes
 * moved or deleted contours back to those limits. A request is first checked and its data
 * adjusted; the constructor then gathers functions, criterion positions, kinds and formats under
 * one shared function index, and only after that builds the content. Levels, labels, legend and
 * flags find their criterion through that index, and a function without limits is left out. Goals
 * are edited in a local display record and handed back with SetGoal. The levels of the latest
 * build stay in the model data's contour record.
 */
#include "graphs/optimization/OverlayGraph.h"

#include "drawing/elements/GraphColors.h"
#include "drawing/holder/OoGraphHolder.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoResponseInfo.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/TContour.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kNotContinuous = "Axes must be continuous factors.";
constexpr const char* kEmptyResponse = "Can't graph an empty response";
constexpr const char* kNearVertex = "Sum of constants exceeds 99%. Too close to a vertex.";
constexpr const char* kEmptyPolygon = "Constraint polygon is empty.";

// The held components may take at most this share of the mixture total.
constexpr double kMaxConstantsSum = 0.99;
// A contour's old level matches an overlay limit within this relative tolerance.
constexpr double kLimitTolerance = 1e-6;

// The axes kinds the overlay draws: two numeric factors, a mixture pair
// against a process factor, the three-component triangle, two mixture pairs.
bool IsContinuousKind(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 13; }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Takes every categoric factor off the graph axes.
void RemoveCategoricAxes(OoFactorSettings& s) {
  for (std::size_t i = 0; i < s.GetFactorCount() && i < s.kinds.size(); ++i)
    if (s.kinds[i] == kFactorCategoric && s.GetAxisSlotOf(static_cast<int>(i)) >= 0)
      s.RemoveFromAxes(static_cast<int>(i));
}

// The two-component mixture request becomes a contour of many components,
// or the combined mixture graph of two groups with few components.
void AdjustTwoComponentMethod(OoModelGraphData& data) {
  if (data.GetGraphMethod() != kGraphTwoFactorMix) return;
  const OoFactorSettings& s = data.GetFactorSettings();
  const int first = s.GetAxisFactor(0);
  if (first < 0 || static_cast<std::size_t>(first) >= s.kinds.size()) return;
  const int sameKind = s.CountFactorsOfKind(s.kinds[static_cast<std::size_t>(first)], false);
  // Three or more components of the first axis's kind are drawn as a contour. With two or fewer
  // the method changes only if there are several mixture groups; a lone pair keeps its method, and
  // ValidateRequest goes on to judge it by its axes kind.
  if (sameKind > 2)
    data.SetGraphMethod(kGraphContour);
  else if (sameKind < 3 && s.HasSeveralMixtureGroups())
    data.SetGraphMethod(kGraphCombinedMix);
}

// The method that draws the axes kind.
int ContourMethodOfKind(int kind) {
  if (kind == 13) return kGraphCombinedMix;
  if (kind == 6) return kGraphContourMixProc;
  return kGraphContour;
}

// The triangle's held components must leave room, and the constraints a
// region with an area.
void CheckTriangleRoom(const OoFactorSettings& s) {
  const int first = s.GetAxisFactor(0);
  const std::uint32_t kind = first >= 0 ? s.kinds[static_cast<std::size_t>(first)] : 0;
  // A sum of exactly 0.99 passes; components held at 0.6 and 0.395 sum to 0.995 and are refused.
  if (s.SumOfConstants(kind, kDefaultUnits) > kMaxConstantsSum) throw vqx::GraphError(kNearVertex);
  if (!s.HasConstraints()) return;
  std::vector<OoPlanePoint> vertices;
  s.GetConstraintVertices(vertices, s.GetPlotRange(kDefaultUnits), kDefaultUnits);
  if (vertices.size() < 3) throw vqx::GraphError(kEmptyPolygon);
}

bool HasLimit(const OoFloatRange& limits) { return !IsMissing(limits.low) || !IsMissing(limits.high); }

}  // namespace

// ---------------------------------------------------------------- request

OverlayGraph* OverlayGraph::ValidateRequest(OoGraphHolder* holder, const std::shared_ptr<OoOptimization>& optimization,
                                            const std::shared_ptr<OoModelGraphData>& data) {
  if (!data) throw vqx::GraphError(kNotContinuous);
  OoFactorSettings& s = data->GetFactorSettings();
  // Done before the axes kind is read, because taking a factor off the axes can change it. The
  // edits go straight into the caller's data and remain there even if the request is refused
  // below.
  RemoveCategoricAxes(s);
  int kind = s.GetAxesKind();
  if (!IsContinuousKind(kind)) {
    const int method = data->GetGraphMethod();
    // An unsuitable kind gets one attempt at adjustment: the axes are fitted after a change of
    // method and again once the response kind is overlay. The kind is then read anew, since the
    // choice of method and the triangle check below depend on it.
    AdjustTwoComponentMethod(*data);
    if (data->GetGraphMethod() != method) data->FitAxesToMethod();
    data->SetResponseKind(kShowOverlay);
    data->FitAxesToMethod();
    kind = s.GetAxesKind();
    if (!IsContinuousKind(kind)) throw vqx::GraphError(kNotContinuous);
  }
  std::vector<std::string> names;
  // Without an optimization the list stays empty, so that case ends in the empty response error
  // before the constructor's own check.
  if (optimization) optimization->GetCriterionNames(names, kFilterGraphical);
  if (names.empty()) throw vqx::GraphError(kEmptyResponse);
  data->SetResponseKind(kShowOverlay);
  data->SetGraphMethod(ContourMethodOfKind(kind));
  if (kind == 7) CheckTriangleRoom(s);
  return new OverlayGraph(holder, optimization, data);
}

// ---------------------------------------------------------------- construction

OverlayGraph::OverlayGraph(OoGraphHolder* holder, std::shared_ptr<OoOptimization> optimization,
                           std::shared_ptr<OoModelGraphData> data)
    : ContourGraph(holder, std::move(data)), m_optimization(std::move(optimization)) {
  if (!m_optimization) throw std::invalid_argument("An overlay graph needs an optimization.");
  OoColorPrefs& colors = GetColorPrefs();
  m_outsideLimitsColor = colors.GetColor(OoColorPrefs::kOutsideLimitsColor);
  m_outsideIntervalColor = colors.GetColor(OoColorPrefs::kOutsideIntervalColor);

  std::vector<OoFn*> functions;
  std::vector<int> positions;
  std::vector<int> kinds;
  // The three arrays are parallel: entry i holds a function, the position of its criterion among
  // the graphical ones, and its kind.
  m_optimization->CreateOverlayGraphCriteria(functions, positions, kinds, kFilterGraphical);
  const std::shared_ptr<OoModelGraphData>& graphData = GetModelData();
  bool adjusted = false;
  for (std::size_t i = 0; i < functions.size(); ++i) {
    SetResponse(static_cast<int>(i), functions[i]);
    // Stored before the call to GetCriterion below, which finds function i through this array.
    m_positions.push_back(positions[i]);
    m_kinds.push_back(kinds[i]);
    const OoOptiCriterion* criterion = GetCriterion(static_cast<int>(i));
    OoRef<OoFilter> format = graphData->GetAxisFormat(criterion ? criterion->GetIndex() : -1, false);
    // A POE criterion keeps its own copy of the response's number format.
    if (kinds[i] == kKindPoe && format) format = MakeFormatFilter(format->GetFormat());
    m_formats.push_back(format);
    // Functions of other types give a null cast and do not count. One interval end that uses POE
    // is enough, but the preference checked after the loop can still turn the adjustment off.
    if (const auto* end = dynamic_cast<const OoIntervalEndPointModel*>(functions[i]); end && end->IsUsingPoe())
      adjusted = true;
  }
  if (!GetMathPrefs().GetFlag(OoMathPrefs::kUsePOEAdjustment)) adjusted = false;
  SetAdjustedIntervals(adjusted);
  // Building comes last because limits, labels and formats are looked up through the arrays filled
  // above; before the loop such a lookup would find nothing.
  BuildContent();
}

OverlayGraph::~OverlayGraph() = default;

// ---------------------------------------------------------------- functions and criteria

int OverlayGraph::GetFunctionKind(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < m_kinds.size() ? m_kinds[static_cast<std::size_t>(i)] : -1;
}

// Several functions can share one criterion: with positions 0, 0, 0, 1, function 2 belongs to
// criterion 0 and function 3 to criterion 1.
int OverlayGraph::GetCriterionPosition(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < m_positions.size() ? m_positions[static_cast<std::size_t>(i)] : -1;
}

OoOptiCriterion* OverlayGraph::GetCriterion(int i) const {
  const int position = GetCriterionPosition(i);
  // The count is read on each call, so a position past the end of a list that has become shorter
  // gives null. Callers must handle null.
  if (position < 0 || !m_optimization || position >= m_optimization->CountCriteria(kFilterGraphical)) return nullptr;
  return &m_optimization->GetCriterion(position, kFilterGraphical);
}

OoFloatRange OverlayGraph::GetOverlayLimits(int i) const {
  const OoOptiCriterion* criterion = GetCriterion(i);
  if (!criterion) return {kMissingValue, kMissingValue};
  OoOptiDisplayRecord record;
  criterion->FillDisplayRecord(record);
  return record.goal.GetOverlayLimits();
}

std::string OverlayGraph::GetCriterionLabel(int i) const {
  const OoOptiCriterion* criterion = GetCriterion(i);
  if (!criterion) return {};
  const std::string name = criterion->GetName(false);
  const OoFn* function = GetResponse(i);
  if (GetFunctionKind(i) != kKindIntervalEnd || !function) return name;
  // Both ends of an interval share one label. For a criterion named Yield and a function named 95%
  // CI Low, the ending is found at 6 and erased with its space, giving Yield 95% CI. A name with
  // neither ending is appended whole.
  std::string end = function->GetName();
  std::size_t at = end.find(" Low");
  std::size_t length = 4;
  if (at == std::string::npos) {
    at = end.find(" High");
    length = 5;
  }
  if (at != std::string::npos) end.erase(at, length);
  return name + " " + end;
}

OoFormat OverlayGraph::GetCriterionFormat(int i) const {
  const int kind = GetFunctionKind(i);
  if (kind == kKindPoe) return OoFormat::General();
  if (kind == kKindStdError) return OoMathPrefs::GetStdErrFormat();
  const OoOptiCriterion* criterion = GetCriterion(i);
  if (!criterion || !criterion->GetResponse()) return OoFormat::General();
  return criterion->GetResponse()->GetNumberFormat(GetResponseScaleMode());
}

bool OverlayGraph::IsResponseHidden(int i) const { return !HasLimit(GetOverlayLimits(i)); }

void OverlayGraph::GetLabelPrefix(std::string& out, int i) const { out = GetCriterionLabel(i) + ": "; }

void OverlayGraph::GetResponseFormat(OoRef<OoFilter>& out, int i) const {
  out = i >= 0 && static_cast<std::size_t>(i) < m_formats.size() ? m_formats[static_cast<std::size_t>(i)]
                                                                 : OoRef<OoFilter>();
}

// ---------------------------------------------------------------- levels

void OverlayGraph::BuildContent() {
  // Every build notes its levels afresh: the record saved with the design
  // keeps one build's slots, however often the graph is drawn.
  OoContourLevels& record = GetModelData()->GetContourLevels();
  // The record is emptied before the base build because GetContourLevels appends to it and counts
  // slots from 0.
  record.clear();
  record.intervalTypes.clear();
  record.contoursMade = 0;
  ContourGraph::BuildContent();
}

// Fills levels for function i and notes them in the record. If functions 0 and 2 are traced and 1
// is hidden, function 2 first receives slot 1, and the loop then adds slot 2.
void OverlayGraph::GetContourLevels(int i, OoFloatArray& levels) {
  levels.clear();
  OoContourLevels& record = GetModelData()->GetContourLevels();
  // The contour set reads a function's flag at the function's index: a
  // function traced after hidden ones (which have no grid and no slot)
  // still gets the slot of its own index.
  std::size_t slot = record.AddLevel();
  while (i >= 0 && slot < static_cast<std::size_t>(i)) slot = record.AddLevel();
  const OoContourGrid* grid = GetGrid(i);
  const OoOptiCriterion* criterion = GetCriterion(i);
  const OoFloatRange limits = GetOverlayLimits(i);
  if (!grid || !criterion || !HasLimit(limits)) return;
  const OoFn* function = GetResponse(i);
  const std::string name = function ? function->GetName() : std::string();
  const int kind = GetFunctionKind(i);
  const int flag = kind == kKindIntervalEnd ? criterion->GetGoal().GetIntervalType() : 0;
  const OoFloatRange& inside = grid->GetInsideRange();
  const auto note = [&record, flag](std::size_t at, double level) {
    record[at] = level;
    record.intervalTypes[at] = flag;
  };
  bool wroteLow = false;
  // The name decides which end applies: with limits 80 and 90, a function named 95% CI Low takes
  // 80, 95% CI High takes 90, and one with neither word takes both. Either limit also needs a
  // result of 1 from Locate on the grid's inside range.
  if (!IsMissing(limits.low) && inside.Locate(limits.low) == 1 && !Contains(name, "High")) {
    levels.push_back(limits.low);
    note(slot, limits.low);
    wroteLow = true;
  }
  if (!IsMissing(limits.high) && inside.Locate(limits.high) == 1 && !Contains(name, "Low")) {
    levels.push_back(limits.high);
    // When both limits are traced, an interval end notes each in a slot of its own; for other
    // kinds the high level replaces the low one in the same slot.
    if (wroteLow && kind == kKindIntervalEnd) slot = record.AddLevel();
    note(slot, limits.high);
  }
}

// ---------------------------------------------------------------- moving and deleting limits

bool OverlayGraph::SetContourLevel(TContour& contour, double level) {
  const OoRef<OoFilter>& format = contour.GetFormat();
  const bool display = format && GetResponseScaleMode() == 1;
  // Read before the base call, which changes the contour's level; afterwards the old value could
  // no longer be matched to a limit. In scale mode 1 a contour with a format is compared by its
  // display value.
  const double old = display ? format->ToDisplay(contour.GetLevel()) : contour.GetLevel();
  OoOptiCriterion* criterion = GetCriterion(contour.GetFunctionIndex());
  if (!ContourGraph::SetContourLevel(contour, level)) return false;
  if (!criterion) return true;
  // Taken from the contour and not from the argument, so the limit gets the level the contour
  // ended up with.
  const double moved = display ? format->ToDisplay(contour.GetLevel()) : contour.GetLevel();
  OoOptiDisplayRecord record;
  criterion->FillDisplayRecord(record);
  OoFloatRange limits = record.goal.GetOverlayLimits();
  if (IsNearlyEqual(limits.low, old, kLimitTolerance))
    limits.low = moved;
  else if (IsNearlyEqual(limits.high, old, kLimitTolerance))
    limits.high = moved;
  // Dragging a low limit of 80 past a high one of 90 to 95 gives the pair 95, 90, hence Normalized
  // before it is stored.
  record.goal.SetOverlayLimitPair(limits.Normalized());
  criterion->SetGoal(record.goal);
  return true;
}

void OverlayGraph::AfterContourLevelChange() {
  ContourGraph::AfterContourLevelChange();
  Broadcast(kGraphMsgViewChanged, nullptr);
}

void OverlayGraph::AfterContourDeleted(const TContour& contour) {
  // Deleting one contour clears both limits of its criterion, so the other functions that share
  // the criterion become hidden too.
  ClearCriterionLimits(contour.GetFunctionIndex(), kMissingValue);
}

void OverlayGraph::ClearCriterionLimits(int i, double value) {
  OoOptiCriterion* criterion = GetCriterion(i);
  if (!criterion) return;
  OoOptiDisplayRecord record;
  criterion->FillDisplayRecord(record);
  record.goal.SetOverlayLimits(value, value);
  criterion->SetGoal(record.goal);
  Broadcast(kGraphMsgViewChanged, nullptr);
}

// ---------------------------------------------------------------- mouse and commands

bool OverlayGraph::OnMouseEvent(const OoMouseEvent& event) {
  // Asked before the base call, since a release may end the drag there and the broadcast below
  // would then be skipped.
  const bool wasDragging = GetDraggedContour() != nullptr;
  const bool handled = ContourGraph::OnMouseEvent(event);
  if (wasDragging && event.kind == kMouseLeftRelease) Broadcast(kGraphMsgViewChanged, nullptr);
  return handled;
}

void OverlayGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  // Kept because the one-argument OnCommand receives no position; a flag is placed where the menu
  // was opened.
  m_menuPoint = point;
  OoGraph::BuildContextMenu(texts, ids, point);
  texts.emplace_back("Add flag");
  ids.push_back(kCommandAddFlag);
  texts.emplace_back("Default view window");
  ids.push_back(kCommandDefaultView);
}

bool OverlayGraph::OnCommand(int command) { return OnCommand(command, m_menuPoint); }

bool OverlayGraph::OnCommand(int command, const OoPoint& point) {
  if (OoGraph::OnCommand(command)) return true;
  switch (command) {
    case kCommandAddFlag:
      // The flag is tied to function 0; with no function the command still counts as handled.
      if (const OoFn* first = GetResponse(0)) AddFlagAt(point, *first);
      return true;
    case kCommandDefaultView:
      GetModelData()->UpdateMixtureRanges();
      Broadcast(kGraphMsgViewChanged, nullptr);
      return true;
    case kCommandClearPoints:
    case kCommandHighlightPoints:
      SetPointsHighlighted(command, point);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- legend

void OverlayGraph::AddScaleLine() {
  if (!m_optimization) return;
  const int count = m_optimization->CountCriteria(kFilterGraphical);
  bool transformed = false;
  // Stops at the first transformed criterion. If none is transformed the two scales do not differ
  // and the legend gets no scale line.
  for (int k = 0; k < count && !transformed; ++k)
    transformed = m_optimization->GetCriterion(k, kFilterGraphical).GetTransformKind().kind != kTransformNone;
  if (!transformed) return;
  AddLegendLine(GetResponseScaleMode() == 1 ? "Original Scale" : "Transformed Scale", StandardColor(1), kLegendText,
                -1);
}

void OverlayGraph::AddOverlayLegend(const std::shared_ptr<OoModelGraphData>& data) {
  const OoColor black = StandardColor(1);
  const OoColor highlighted = GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor);
  const int picked = data ? data->GetHighlight().response : -1;
  for (int i = 0; i < GetFunctionCount(); ++i) {
    if (!HasLimit(GetOverlayLimits(i))) continue;
    const OoFn* function = GetResponse(i);
    const std::string text =
        GetFunctionKind(i) == kKindIntervalEnd && function ? "  " + function->GetName() : GetCriterionLabel(i);
    // The line carries the function index, not its row: if function 1 is skipped, the second line
    // still carries 2 and can be matched to the picked response.
    AddLegendLine(text, i == picked ? highlighted : black, kCriterionLegendKind, i);
  }
}

// ---------------------------------------------------------------- flags

int OverlayGraph::FlagRowCode(int kind, const std::string& name) {
  switch (kind) {
    case kKindPoe:
      return 9;
    case kKindStdError:
      return 8;
    case kKindIntervalEnd: {
      // CI, PI and TI start at 2, 4 and 6, and a High end adds 1: 95% PI High gives 4 + 1 = 5. An
      // interval end with none of these marks gets 0.
      int code = 0;
      if (Contains(name, "CI"))
        code = 2;
      else if (Contains(name, "PI"))
        code = 4;
      else if (Contains(name, "TI"))
        code = 6;
      else
        return 0;
      return Contains(name, "High") ? code + 1 : code;
    }
    default:
      return 0;
  }
}

void OverlayGraph::FillFlagRows(OoFlagInfo& record, const OoPoint& point, std::vector<OoFlagRowKey>& codes) const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const int units = data->GetGraphMethod() == kGraphRealContour ? kRealUnits : kDefaultUnits;
  for (int i = 0; i < GetFunctionCount(); ++i) {
    if (IsResponseHidden(i)) continue;
    const OoFn* function = GetResponse(i);
    const OoOptiCriterion* criterion = GetCriterion(i);
    if (!function || !criterion) continue;
    const int kind = GetFunctionKind(i);
    std::string label;
    if (kind == kKindIntervalEnd)
      label = "  " + function->GetName() + ": ";
    else
      GetLabelPrefix(label, i);
    const int code = FlagRowCode(kind, function->GetName());
    // The value is computed from the function at the given point, in real units for the real
    // contour method, and is not read from the contour grid.
    const double value = FunctionValueAtPosition(function, &data->GetFactorSettings(), GetPlotArea(), point, units);
    OoRef<OoFilter> format;
    GetResponseFormat(format, i);
    record.SetRow(code, criterion->GetIndex(), label, value, format);
    // The key repeats the pair just passed to SetRow, so the caller can find the row again. A
    // function skipped above adds neither row nor key.
    codes.push_back({code, criterion->GetIndex()});
  }
}

void OverlayGraph::AddOverlayInfo(const std::shared_ptr<OoFlagInfo>& record, const OoPoint& point,
                                  std::vector<OoFlagRowKey>& keys) {
  if (record) FillFlagRows(*record, point, keys);
}

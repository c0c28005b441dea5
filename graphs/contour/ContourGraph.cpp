/*
 * Builds and runs the contour graph of a response and decides, for a graph request, whether a
 * contour, a category or a 3D graph is made. CreateContourGraph checks and fits the factor
 * settings first; the constructor then sets the state, pushes the axis ranges and builds the
 * content. Scales, levels, legend and the preference sheets all read and write the one shared
 * OoModelGraphData, so a change made in a sheet reaches the graph through that object and a
 * broadcast. A real contour also changes the global mixture display coding, which has to be put
 * back when the graph goes or its construction fails.
 */
#include "graphs/contour/ContourGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/scales/TInvisibleScale.h"
#include "drawing/scales/TTransformedScale.h"
#include "drawing/scales/TTwoFacMixScale.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/line/CatCat2DGraph.h"
#include "graphs/model/ModelGraphCreation.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/PolyLineGraph.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/OoPointListCollector.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/surface3d/Graph3D.h"
#include "optimization/OoResponseModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kMixtureSelection = "Please check the levels or that only mixture components are selected.";
constexpr const char* kNarrowOptimum = "Selected optimum is in too narrow a range.";
// The 99% in this text repeats kMaxConstantsSum, so the two have to change together.
constexpr const char* kConstantsTooLarge =
    "Sum of constants exceeds 99%. Change the constant values or select other factors for the axes.";
constexpr const char* kOtherFactors = "Change the constant values or select other factors for the axes.";
constexpr const char* kNoSurface = "Can't make surface graph with these axes.";
constexpr const char* kVertexSpace = "Space is at a vertex.";

// The held components may take at most this share of the mixture total.
constexpr double kMaxConstantsSum = 0.99;
// A held sum this close to the total leaves a single point.
constexpr double kVertexTolerance = 1e-9;

bool Is3DMethod(int method) { return method >= 7 && method <= 9; }

// Restores the display coding unless the construction completed.
class DisplayCodingGuard {
 public:
  explicit DisplayCodingGuard(ContourGraph& graph) : m_graph(graph) {}
  DisplayCodingGuard(const DisplayCodingGuard&) = delete;
  DisplayCodingGuard& operator=(const DisplayCodingGuard&) = delete;
  // C++ does not run the destructor of an object whose constructor throws, so ~ContourGraph could
  // not put the global coding back. This guard is a local of the constructor body and does it
  // during unwinding, while the graph's members still exist.
  ~DisplayCodingGuard() {
    if (!m_done) m_graph.RestoreDisplayCoding();
  }
  void Done() { m_done = true; }

 private:
  ContourGraph& m_graph;
  bool m_done = false;
};

// Kind 6 has one mixture pair in slots 0 and 1; kind 13 has a second one in slots 2 and 3. The
// pairs of kind 13 must come from two different mixture groups. The ranges of each pair are then
// fitted to each other in the settings, so the data is changed even before a graph exists.
void CheckMixturePairs(OoModelGraphData& data, int kind) {
  OoFactorSettings& s = data.GetFactorSettings();
  const int a = s.GetAxisFactor(0);
  const int b = s.GetAxisFactor(1);
  if (kind == 13) {
    const int g0 = a >= 0 ? s.GetMixtureGroupOf(a) : -1;
    const int a2 = s.GetAxisFactor(2);
    const int g2 = a2 >= 0 ? s.GetMixtureGroupOf(a2) : -1;
    if (g0 < 0 || g2 < 0 || g0 == g2 || b < 0 || s.GetAxisFactor(3) < 0) throw vqx::GraphError(kMixtureSelection);
  }
  // Kind 6 may come with an unset slot and is then not fitted. For kind 13 the test above has
  // already made sure that all four slots are set.
  if (a >= 0 && b >= 0) s.FitMixturePairRanges(a, b);
  if (kind == 13) s.FitMixturePairRanges(s.GetAxisFactor(2), s.GetAxisFactor(3));
  const int resets = kind == 13 ? 4 : 2;
  // The axis ranges of the fitted factors are reset after the fit, for slots 0 to 3 with kind 13
  // and for slots 0 and 1 otherwise.
  for (int slot = 0; slot < resets; ++slot)
    if (s.GetAxisFactor(slot) >= 0) data.ResetAxisRange(s.GetAxisFactor(slot));
}

// Refuses a triangle with no room left to draw. Desirability changes only the wording of the
// refusal, not the tests.
void CheckTriangle(OoModelGraphData& data, int method) {
  OoFactorSettings& s = data.GetFactorSettings();
  const int f = s.GetAxisFactor(0);
  const bool desirability = data.GetResponseKind() == kShowDesirability;
  const std::uint32_t kind = f >= 0 ? s.kinds[static_cast<std::size_t>(f)] : 0;
  const double sum = s.SumOfConstants(kind, -2);
  if (sum > kMaxConstantsSum) {
    // A held sum of 1.0 leaves a single point and gets its own exception type, which
    // CreateContourGraph passes on unchanged. A sum of 0.995 leaves 0.005, far above the
    // tolerance, and is an ordinary refusal.
    if (1.0 - sum <= kVertexTolerance) throw vqx::VertexSpaceError(kVertexSpace);
    throw vqx::GraphError(desirability ? kNarrowOptimum : kConstantsTooLarge);
  }
  const bool real = method == kGraphRealContour;
  // The region is examined only when there are constraints of the sort the method uses: the real
  // constraints for a real contour, the general ones otherwise.
  const bool constrained = real ? !s.GetRealConstraints().empty() : s.HasConstraints();
  if (constrained && !s.HasFeasibleRegion(real, true))
    throw vqx::GraphError(desirability ? kNarrowOptimum : kOtherFactors);
}

}  // namespace

// ---------------------------------------------------------------- construction

ContourGraph::ContourGraph(OoGraphHolder* holder, const OoFn* response, std::shared_ptr<OoModelGraphData> data)
    : XYGraph(holder, std::move(data)) {
  // Made before InitState, which may change the global coding, so that an exception from any later
  // step restores it.
  DisplayCodingGuard guard(*this);
  // The data argument has been moved into the base class and is empty by now; from here on the
  // data is reached through GetModelData.
  if (!GetModelData()) throw std::invalid_argument("A contour graph needs graph data.");
  InitState(holder);
  if (!response) throw std::invalid_argument("A contour graph needs a response.");
  m_responseTransform = response->outputTransform;
  m_shadingAllowed = GetModelData()->GetGraphMethod() != kGraphRealContour;
  m_pressPoint = {-1, -1};
  m_responses.assign(1, response);
  // Computed once here; BuildLegend reads the stored flag, so a later change of the preferences
  // does not alter the legend of this graph by itself.
  m_poeAdjusted = ComputePoeAdjusted();
  BuildContent();
  guard.Done();
}

// Sets up the same state but takes no response, does no shading and does not call BuildContent;
// filling the graph is left to whoever uses this constructor.
ContourGraph::ContourGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data)
    : XYGraph(holder, std::move(data)) {
  DisplayCodingGuard guard(*this);
  if (!GetModelData()) throw std::invalid_argument("A contour graph needs graph data.");
  InitState(holder);
  m_shadingAllowed = false;
  m_currentContour.reset();
  m_poeAdjusted = ComputePoeAdjusted();
  guard.Done();
}

ContourGraph::~ContourGraph() {
  // Does nothing when the coding was already restored or never changed.
  RestoreDisplayCoding();
  ClearGrids();
}

void ContourGraph::InitState(OoGraphHolder* holder) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (data->GetGraphMethod() == kGraphRealContour) {
    // The old coding has to be read before the new one is set, or 3 would be saved as the value to
    // return to. In the other branch -1 marks that there is nothing to restore.
    m_savedDisplayCoding = GetMixtureDisplayCoding();
    SetMixtureDisplayCoding(3);
  } else {
    m_savedDisplayCoding = -1;
  }
  m_draggedContour.reset();
  m_draggedLabel = -1;
  m_draggedLabelContour = -1;
  for (auto& line : m_zoomBox) line.reset();
  m_dragging = false;
  m_contourSet.reset();
  if (holder) AddListener(holder);
  StartBroadcasting();
  m_cellOutside = false;
  m_poeUntransformedWarning = false;
  // With axes kind 6 the horizontal axis takes slots 0 and 1, so BuildScales and the legend look
  // for the vertical factor in slot 2.
  m_mixProcessAxes = data->GetFactorSettings().GetAxesKind() == 6;
  m_contourSetMode = 5;
  // Brings the display ranges and the triangle view in line with the axes without telling the
  // listeners, as the graph is still under construction.
  PushAxisRanges(false);
}

// ---------------------------------------------------------------- axis ranges

namespace {

// In these kinds slots 0 and 1 share the horizontal axis, which moves the vertical factor from
// slot 1 to slot 2.
bool IsMixturePairKind(int kind) { return kind == 6 || kind == 13; }

// The factor's display filter takes the format (a plain number filter when
// it has none).
void SetFactorFormat(OoFactorSettings& s, std::size_t factor, const OoFormat& format) {
  if (factor >= s.filters.size()) return;
  if (s.filters[factor])
    s.filters[factor]->SetFormat(format);
  else
    s.SetFactorFilter(factor, MakeFormatFilter(format));
}

bool IsComplete(const OoPlotRect& r) {
  return !IsMissing(r.x0) && !IsMissing(r.y0) && !IsMissing(r.x1) && !IsMissing(r.y1);
}

// An unset slot (-1) or an index past the factor count gives a missing pair, which
// WriteDisplayRange in turn ignores. Callers can therefore pass slots on without testing them.
OoFloatRange DisplayRange(const OoFactorSettings& s, int factor) {
  if (factor < 0 || static_cast<std::size_t>(factor) >= s.GetFactorCount()) return {kMissingValue, kMissingValue};
  const auto i = static_cast<std::size_t>(factor);
  return {s.displayLow[i], s.displayHigh[i]};
}

void WriteDisplayRange(OoFactorSettings& s, int factor, double low, double high) {
  if (factor < 0 || static_cast<std::size_t>(factor) >= s.GetFactorCount()) return;
  // Both limits or none: with one of them missing, the old pair stays as it is rather than being
  // mixed with a new limit.
  if (IsMissing(low) || IsMissing(high)) return;
  s.SetDisplayLow(static_cast<std::size_t>(factor), low);
  s.SetDisplayHigh(static_cast<std::size_t>(factor), high);
}

}  // namespace

// Collects the ranges of the axes from where each kind keeps them and hands them to
// SetFactorRanges. Kind 13 takes the display ranges of all four factors; kind 6 takes the graph
// range of the first component and the axis record of the vertical factor; the others use the axis
// records of slots 0 and 1.
void ContourGraph::PushAxisRanges(bool broadcast) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoFactorSettings& s = data->GetFactorSettings();
  const int kind = s.GetAxesKind();
  const int a = s.GetAxisFactor(0);
  const int b = s.GetAxisFactor(IsMixturePairKind(kind) ? 2 : 1);
  const auto axisRange = [&data](int factor) {
    OoAxisSettings record;
    if (factor >= 0) data->GetAxisSettings(record, factor);
    return factor >= 0 ? record.range : OoFloatRange(kMissingValue, kMissingValue);
  };
  OoFloatRange x;
  OoFloatRange y;
  // The x pair belongs to slot 1 and the y pair to slot 3. Kind 6 fills only the x pair, leaving 0
  // to 1 for y, which has no effect while slot 3 is unset.
  OoPlotRect second{0.0, 0.0, 1.0, 1.0};
  if (kind == 13) {
    x = DisplayRange(s, a);
    y = DisplayRange(s, b);
    const OoFloatRange p = DisplayRange(s, s.GetAxisFactor(1));
    const OoFloatRange q = DisplayRange(s, s.GetAxisFactor(3));
    second = {p.low, q.low, p.high, q.high};
  } else if (kind == 6) {
    x = a >= 0 ? s.GetFactorRange(static_cast<std::size_t>(a)) : OoFloatRange(kMissingValue, kMissingValue);
    y = axisRange(b);
    const OoFloatRange p = DisplayRange(s, s.GetAxisFactor(1));
    second.x0 = p.low;
    second.x1 = p.high;
  } else {
    x = axisRange(a);
    y = axisRange(b);
  }
  SetFactorRanges({x.low, y.low, x.high, y.high}, second, broadcast);
}

void ContourGraph::SetFactorRanges(const OoPlotRect& ranges, const OoPlotRect& second, bool broadcast) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  OoFactorSettings& s = data->GetFactorSettings();
  const int kind = s.GetAxesKind();
  // A triangle keeps its ranges only as the view rectangle below; writing them as display limits
  // would treat plot coordinates as factor values.
  if (kind != 7) {
    const bool pairs = IsMixturePairKind(kind);
    WriteDisplayRange(s, s.GetAxisFactor(0), ranges.x0, ranges.x1);
    WriteDisplayRange(s, s.GetAxisFactor(pairs ? 2 : 1), ranges.y0, ranges.y1);
    if (pairs) {
      WriteDisplayRange(s, s.GetAxisFactor(1), second.x0, second.x1);
      WriteDisplayRange(s, s.GetAxisFactor(3), second.y0, second.y1);
    }
  }
  // An incomplete record would lose the view a zoomed triangle keeps there.
  if (IsComplete(ranges)) s.SetTriangleView(ranges.x0, ranges.y0, ranges.x1, ranges.y1);
  if (broadcast) Broadcast(kGraphMsgViewChanged, nullptr);
}

// True only when both preferences are on and the prediction model is a valid OoResponseModel with
// a mean shift. Any other kind of model, or none, makes the cast null and the answer false.
bool ContourGraph::ComputePoeAdjusted() const {
  const OoMathPrefs& prefs = GetMathPrefs();
  if (!prefs.GetFlag(OoMathPrefs::kUsePOEAdjustment) || !prefs.GetFlag(OoMathPrefs::kUse2ndOrderPOE)) return false;
  const auto* model = dynamic_cast<const OoResponseModel*>(GetModelData()->GetPredictionModel().get());
  return model && model->IsValid() && model->HasPoeMeanShift();
}

void ContourGraph::RestoreDisplayCoding() {
  if (m_savedDisplayCoding != -1) SetMixtureDisplayCoding(m_savedDisplayCoding);
  // Cleared so that a second call, for instance from the destructor, cannot overwrite a coding set
  // in the meantime.
  m_savedDisplayCoding = -1;
}

void ContourGraph::ClearGrids() {
  for (auto& grid : m_grids) grid.reset();
}

// The grid stays owned by m_grids, so the pointer is good only until SetGrid or ClearGrids
// replaces it. Null covers an index out of range as well as a slot without a grid.
OoContourGrid* ContourGraph::GetGrid(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= m_grids.size()) return nullptr;
  return m_grids[static_cast<std::size_t>(i)].get();
}

void ContourGraph::SetGrid(int i, std::unique_ptr<OoContourGrid> grid) {
  if (i < 0) return;
  // The list grows as needed and leaves the slots in between empty: setting grid 2 in an empty
  // list makes slots 0 and 1 null.
  if (static_cast<std::size_t>(i) >= m_grids.size()) m_grids.resize(static_cast<std::size_t>(i) + 1);
  m_grids[static_cast<std::size_t>(i)] = std::move(grid);
}

const OoFn* ContourGraph::GetResponse(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= m_responses.size()) return nullptr;
  return m_responses[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------- scales

void ContourGraph::BuildScales() {
  // The axes kind picks the scales: 7 gets two invisible ones, 13 a mixture scale on both axes, 6
  // a mixture scale across and a transformed one upwards, and the rest two transformed scales.
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoFactorSettings& s = data->GetFactorSettings();
  const int kind = s.GetAxesKind();
  int a[4];
  for (int slot = 0; slot < 4; ++slot) a[slot] = s.GetAxisFactor(slot);
  const auto settingsOf = [&data](int factor) {
    OoAxisSettings record;
    if (factor >= 0) data->GetAxisSettings(record, factor);
    return record;
  };
  if (kind == 7) {
    auto x = std::make_shared<TInvisibleScale>(GetXAxisArea());
    auto y = std::make_shared<TInvisibleScale>(GetYAxisArea());
    AddGraphic(x, false);
    AddGraphic(y, false);
    SetXScale(x);
    SetYScale(y);
    // The triangle frame writes the factors' values in their axes' formats.
    for (int slot = 0; slot < 3; ++slot) {
      if (a[slot] < 0) continue;
      const OoAxisSettings record = settingsOf(a[slot]);
      x->ApplyAxisSettings(record);
      SetFactorFormat(s, static_cast<std::size_t>(a[slot]), record.GetFilterFormat());
    }
    return;
  }
  // The factor whose settings the vertical scale takes at the end; for the mixture pair kinds slot
  // 1 is the partner on the horizontal axis.
  const int ay = m_mixProcessAxes || kind == 13 ? a[2] : a[1];
  // The coding the mixture scales name: the current global one among the
  // codings of the design's default.
  const auto codingText = [&data]() {
    const OoDesign* design = data->GetDesign();
    if (!design) return std::string();
    return GetCodingNames(design->GetMixtureDefaultCoding()).LabelForId(GetMixtureDisplayCoding());
  };
  // Makes a scale for two components that share one axis. Names and coding text are set in any
  // case, the component ranges only when both slots are filled, since they index the factor list.
  const auto mixScale = [&](const OoRect& area, int first, int second, int firstText, int secondText) {
    auto scale = std::make_shared<TTwoFacMixScale>(area);
    AddGraphic(scale, false);
    scale->ApplyAxisSettings(settingsOf(first), settingsOf(second));
    if (first >= 0 && second >= 0)
      scale->SetComponentRanges(s.GetFactorRange(static_cast<std::size_t>(first)),
                                s.GetFactorRange(static_cast<std::size_t>(second)));
    scale->SetComponentNames(GetGraphTextPair(*data, firstText).first, GetGraphTextPair(*data, secondText).first);
    scale->SetExtraText(codingText());
    return scale;
  };
  if (kind == 6 || kind == 13) {
    auto x = mixScale(GetXAxisArea(), a[0], a[1], kTextXAxis, kTextX2Axis);
    if (kind == 6) x->SetInset(0);
    SetXScale(x);
    if (kind == 13) SetYScale(mixScale(GetYAxisArea(), a[2], a[3], kTextYAxis, kTextY2Axis));
  } else {
    auto x = std::make_shared<TTransformedScale>(GetXAxisArea());
    AddGraphic(x, false);
    SetXScale(x);
  }
  if (kind != 13) {
    auto y = std::make_shared<TTransformedScale>(GetYAxisArea());
    AddGraphic(y, false);
    SetYScale(y);
  }
  // Comes last because both scales are dereferenced here and exist in every branch above by this
  // point. A mixture scale thus gets the settings of its first factor on top of those of the pair.
  GetXScale()->ApplyAxisSettings(settingsOf(a[0]));
  GetYScale()->ApplyAxisSettings(settingsOf(ay));
}

// Each coordinate is answered on its own, so a graph with only one scale still gives that value
// and a missing one for the other.
std::pair<double, double> ContourGraph::AxisValuesAt(const OoPoint& point) const {
  const double x = GetXScale() ? GetXScale()->PositionToValue(point.x) : kMissingValue;
  const double y = GetYScale() ? GetYScale()->PositionToValue(point.y) : kMissingValue;
  return {x, y};
}

// ---------------------------------------------------------------- axes and levels sheet

namespace {

// A range change smaller than this share of the magnitudes is none.
constexpr double kRangeChangeTolerance = 0.0003;

// Movement of either end is enough to count as a change.
bool RangeChanged(const OoFloatRange& before, const OoFloatRange& after) {
  return !IsNearlyEqual(before.low, after.low, kRangeChangeTolerance) ||
         !IsNearlyEqual(before.high, after.high, kRangeChangeTolerance);
}

void TakeTexts(OoAxisSettings& record, OoModelGraphData& data, int element) {
  const auto [text, second] = GetGraphTextPair(data, element);
  record.label = text;
  record.defaultLabel = second;
}

// The switches are cleared before the sheet opens and have to be set again with SetSwitches before
// the record goes to SetAxisSettings; otherwise the record would be handed over with them off.
void ClearSwitches(OoAxisSettings& record, bool third) {
  record.switchA = false;
  record.switchB = false;
  if (third) record.switchC = false;
}

void SetSwitches(OoAxisSettings& record) {
  record.switchA = true;
  record.switchB = true;
  record.switchC = true;
}

// The new range of a record for its factor: the partner fitted first on the
// mixture pairs, then the factor's graph range.
void StoreRange(OoModelGraphData& data, int factor, int partner, const OoFloatRange& range) {
  OoFactorSettings& s = data.GetFactorSettings();
  OoFloatRange x = range;
  // The fit works on copies of both ranges and the results are stored afterwards, the partner's
  // first. Without a partner (-1) the range is stored as given.
  if (partner >= 0) {
    OoFloatRange y = s.GetFactorRange(static_cast<std::size_t>(partner));
    s.FitPartnerRange(x, y, factor, partner);
    s.SetFactorRange(static_cast<std::size_t>(partner), y);
    data.ResetAxisRange(factor);
    data.ResetAxisRange(partner);
  }
  s.SetFactorRange(static_cast<std::size_t>(factor), x);
}

}  // namespace

void ContourGraph::DropMissingLevels(OoLevelSettings& record) {
  OoFloatArray kept;
  for (const double v : record.levels)
    if (!IsMissing(v)) kept.push_back(v);
  record.levels = kept;
  // The count has to follow the shortened list; StoreLevels decides by it whether any level is
  // left.
  record.count = static_cast<std::int32_t>(kept.size());
}

void ContourGraph::BuildLevelsRecord(OoLevelSettings& out) const {
  const OoContourLevels& levels = GetModelData()->GetContourLevels();
  if (levels.mode == 0) {
    out = OoLevelSettings();
    return;
  }
  OoFloatArray list;
  for (const double v : levels) list.push_back(v);
  // The value limits shown with the levels come from grid 0; without that grid they are missing
  // while the levels are still passed on.
  const OoContourGrid* grid = GetGrid(0);
  const double low = grid ? grid->GetValueRange().low : kMissingValue;
  const double high = grid ? grid->GetValueRange().high : kMissingValue;
  out = OoLevelSettings(list, low, high, levels.mode, levels.start, levels.step, levels.count, levels.format);
}

namespace {

void StoreLevels(OoModelGraphData& data, OoLevelSettings& record) {
  // Missing entries go first, because the fallback below depends on the count of real levels. An
  // incremental record without a start or a step cannot be stepped: with three levels left it
  // becomes manual, with none automatic.
  ContourGraph::DropMissingLevels(record);
  if (record.mode == kContourLevelsIncremental && (IsMissing(record.start) || IsMissing(record.step)))
    record.mode = record.count > 0 ? kContourLevelsManual : kContourLevelsAuto;
  data.SetContourLevels(record);
}

}  // namespace

void ContourGraph::EditGraphPreferences() {
  OoGraph::EditGraphPreferences();
  // The base class edits its own preferences first. Kinds not listed here have no axes sheet and
  // stop at that.
  switch (GetModelData()->GetFactorSettings().GetAxesKind()) {
    case 4:
    case 5:
    case 6:
    case 13:
      EditRectAxes();
      break;
    case 7:
      EditTriangleAxes();
      break;
    default:
      break;
  }
}

void ContourGraph::EditRectAxes() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  OoLevelSettings record;
  const bool withLevels = HasContourLevels();
  if (withLevels) BuildLevelsRecord(record);
  void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
  // A null levels pointer makes the sheet leave out the contour levels; the missing response range
  // says there is no response axis to edit.
  const auto [axesChanged, accepted] =
      EditAxesAndLevels(data, withLevels ? &record : nullptr, window, OoFloatRange(kMissingValue, kMissingValue));
  // Levels are stored before the broadcasts, so that a listener reading the data already finds the
  // new ones. Axis ranges that changed add a factor settings message to the view message, which
  // every accepted sheet sends.
  if (accepted && withLevels) StoreLevels(*data, record);
  if (axesChanged) Broadcast(kGraphMsgFactorSettings, nullptr);
  if (accepted) Broadcast(kGraphMsgViewChanged, nullptr);
}

void ContourGraph::EditTriangleAxes() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoFactorSettings& s = data->GetFactorSettings();
  OoLevelSettings record;
  const bool withLevels = HasContourLevels();
  if (withLevels) BuildLevelsRecord(record);
  const int factors[3] = {s.GetAxisFactor(0), s.GetAxisFactor(1), s.GetAxisFactor(2)};
  const char* names[3] = {"X1 Axis", "X2 Axis", "X3 Axis"};
  const int elements[3] = {kTextXAxis, kTextYAxis, kTextZAxis};
  std::vector<OoAxisSettings> axes(3);
  for (int k = 0; k < 3; ++k) {
    OoAxisSettings& axis = axes[static_cast<std::size_t>(k)];
    if (factors[k] >= 0) data->GetAxisSettings(axis, factors[k]);
    axis.title = names[k];
    TakeTexts(axis, *data, elements[k]);
    // The first axis keeps its third switch; the other two lose all three.
    ClearSwitches(axis, k > 0);
  }
  void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
  // Cancelling leaves the data untouched, since up to here only copies were filled.
  if (!EditGraphPreferenceRecords(window, 1, withLevels ? &record : nullptr, axes)) return;
  for (OoAxisSettings& axis : axes) SetSwitches(axis);
  if (withLevels) StoreLevels(*data, record);
  if (factors[0] >= 0) data->SetAxisSettings(axes[0], factors[0]);
  for (std::size_t k = 1; k < 3; ++k) {
    // The three sides of the triangle share the tick count of the first axis, whatever the other
    // two records hold.
    axes[k].tickCount = axes[0].tickCount;
    // The number format from the record's own format code.
    if (axes[k].filter) axes[k].filter->SetFormat(axes[k].format);
    if (factors[k] >= 0) data->SetAxisSettings(axes[k], factors[k]);
  }
  for (std::size_t k = 0; k < 3; ++k) data->SetText(elements[k], axes[k].label);
  Broadcast(kGraphMsgViewChanged, nullptr);
}

// Answers whether a range of the axes changed and whether the sheet was accepted. The sheet works
// on copies; labels and axis records are written back whenever it is accepted, factor ranges only
// when they really moved.
std::pair<bool, bool> EditAxesAndLevels(const std::shared_ptr<OoModelGraphData>& data, OoLevelSettings* levels,
                                        void* window, const OoFloatRange& responseRange) {
  if (!data) return {false, false};
  OoFactorSettings& s = data->GetFactorSettings();
  const int kind = s.GetAxesKind();
  std::vector<int> factors;
  // Stops at the first unset slot, so slots holding 2, 0, -1, 5 give the two factors 2 and 0.
  // Position k in factors and axes is therefore also slot k.
  for (int slot = 0; slot < 4 && s.GetAxisFactor(slot) >= 0; ++slot) factors.push_back(s.GetAxisFactor(slot));
  std::vector<OoAxisSettings> axes(factors.size());
  for (std::size_t k = 0; k < factors.size(); ++k) data->GetAxisSettings(axes[k], factors[k]);
  const std::size_t vertical = kind == 6 || kind == 13 ? 2 : 1;
  const auto name = [&axes](std::size_t k, const char* text) {
    if (k < axes.size()) axes[k].title = text;
  };
  const auto texts = [&](std::size_t k, int element) {
    if (k < axes.size()) TakeTexts(axes[k], *data, element);
  };
  name(0, "X1 Axis");
  name(1, "X2 Axis");
  if (kind == 13) {
    name(2, "X3 Axis");
    name(3, "X4 Axis");
    // Relies on the text element ids being consecutive: 3 to 6 are the X, X2, Y and Y2 axis, in
    // the order of the slots.
    for (std::size_t k = 0; k < 4; ++k) texts(k, kTextXAxis + static_cast<int>(k));
    if (axes.size() > 3) {
      ClearSwitches(axes[1], true);
      ClearSwitches(axes[3], true);
    }
  } else if (kind == 6) {
    name(2, "X3 Axis");
    for (std::size_t k = 0; k < 3; ++k) texts(k, kTextXAxis + static_cast<int>(k));
    if (axes.size() > 1) ClearSwitches(axes[1], true);
  } else {
    texts(0, kTextXAxis);
    texts(1, kTextYAxis);
  }
  // With no vertical factor there is nothing to edit; the sheet is not opened and the answer is
  // the same as for a cancelled one.
  if (axes.size() <= vertical) return {false, false};
  // Kept from before the sheet, which writes into the records, for the comparison at the end.
  const OoFloatRange firstBefore = axes[0].range;
  const OoFloatRange verticalBefore = axes[vertical].range;
  const bool withResponse = !IsMissing(responseRange.low) && !IsMissing(responseRange.high);
  // Taken before the response record is appended, so that the loops over factors do not run into
  // that record, which has no factor.
  const std::size_t axisCount = axes.size();
  if (withResponse) {
    OoAxisSettings response;
    data->GetResponseAxisSettings(response, responseRange, 0);
    TakeTexts(response, *data, kTextZAxis);
    axes.push_back(response);
  }
  if (!EditGraphPreferenceRecords(window, 1, levels, axes)) return {false, false};

  if (withResponse) {
    data->SetResponseAxisSettings(axes.back(), 0);
    data->SetText(kTextZAxis, axes.back().label);
  }
  if (kind == 13) {
    SetSwitches(axes[1]);
    SetSwitches(axes[3]);
    for (std::size_t k = 0; k < 4; ++k) data->SetText(kTextXAxis + static_cast<int>(k), axes[k].label);
  } else if (kind == 6) {
    SetSwitches(axes[1]);
    for (std::size_t k = 0; k < 3 && k < axisCount; ++k) data->SetText(kTextXAxis + static_cast<int>(k), axes[k].label);
  } else {
    data->SetText(kTextXAxis, axes[0].label);
    data->SetText(kTextYAxis, axes[1].label);
  }
  // All axis records go back before the ranges, as StoreRange may reset axis ranges that these
  // records have just set.
  for (std::size_t k = 0; k < axisCount; ++k) data->SetAxisSettings(axes[k], factors[k]);

  bool changed = false;
  if (RangeChanged(firstBefore, axes[0].range)) {
    // On a mixture pair the other component has to follow the new range; an ordinary axis has no
    // partner.
    StoreRange(*data, factors[0], kind == 6 || kind == 13 ? factors[1] : -1, axes[0].range);
    changed = true;
  }
  if (RangeChanged(verticalBefore, axes[vertical].range)) {
    // In kind 13 the vertical axis is a pair too, with its partner in slot 3. In kind 6 it is a
    // single factor and needs no fit.
    const int partner = kind == 13 && vertical + 1 < axisCount ? factors[vertical + 1] : -1;
    StoreRange(*data, factors[vertical], partner, axes[vertical].range);
    changed = true;
  }
  return {changed, true};
}

// ---------------------------------------------------------------- interaction

bool ContourGraph::IsOutsideOutline(const OoPoint& point) const {
  // The constraint polygon of grid 0 takes precedence over the region outline; with neither, no
  // point counts as outside.
  const OoContourGrid* grid = GetGrid(0);
  if (grid && !grid->GetConstraintPolygon().empty()) return !PointInConvexPolygon(grid->GetConstraintPolygon(), point);
  if (!m_regionOutline.empty()) return !PointInConvexPolygon(m_regionOutline, point);
  return false;
}

bool ContourGraph::OnMouseMove(const OoPoint& point) {
  // The graphics are asked first, since one of them may set a cursor of its own. Outside the plot
  // the arrow is set only if none did; inside the plot but beyond the outline the cursor is left
  // alone and just the status is cleared.
  const bool tookCursor = HoverGraphics(point);
  const bool inPlot = IsInPlotArea(point);
  if (inPlot && !IsOutsideOutline(point)) {
    SetGraphCursor(IsKeyDown(kKeyControl) ? kCursorProgram3 : kCursorCross);
    GetPointInfo(point);
    return true;
  }
  if (!inPlot && !tookCursor) SetGraphCursor(kCursorArrow);
  ClearStatus();
  return true;
}

bool ContourGraph::PlaceFlag(const std::shared_ptr<OoFlagInfo>& flag) {
  if (!flag) return false;
  // The flag's position is tested like a mouse point, so a flag beyond the constraint outline is
  // refused before anything is added.
  const OoPoint point = GetAxisValues(*flag);
  if (IsOutsideOutline(point)) return false;
  const OoFn* response = GetResponse(0);
  return response && AddFlag(flag, *response);
}

bool ContourGraph::CanPlaceLabel(const OoRect& rect) const {
  const OoRect plot = GetPlotArea();
  // The whole rectangle has to lie in the plot, though it may touch the border. Without a contour
  // set there are no other labels to collide with.
  if (rect.left < plot.left || rect.top < plot.top || rect.right > plot.right || rect.bottom > plot.bottom)
    return false;
  return !m_contourSet || m_contourSet->IsLabelPlaceFree(rect, plot);
}

double ContourGraph::ValueAt(const OoPoint& point, int response) const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return kMissingValue;
  // A real contour is evaluated in real units, to match the way its axes are drawn.
  const int units = data->GetGraphMethod() == kGraphRealContour ? kRealUnits : kDefaultUnits;
  return FunctionValueAtPosition(GetResponse(response), &data->GetFactorSettings(), GetPlotArea(), point, units);
}

// Points into the data's own list, so a change made through it takes effect in the stored levels
// at once.
OoFloatArray* ContourGraph::GetContourLevelList() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  return data ? &data->GetContourLevels() : nullptr;
}

void ContourGraph::EraseContourLevel(std::size_t index) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  OoContourLevels& levels = data->GetContourLevels();
  if (index >= levels.size()) return;
  levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(index));
  // Interval types run parallel to the levels and have to lose the same entry, or the later ones
  // would shift by one. The list may be shorter than the levels, hence its own bounds test.
  if (index < levels.intervalTypes.size())
    levels.intervalTypes.erase(levels.intervalTypes.begin() + static_cast<std::ptrdiff_t>(index));
}

bool ContourGraph::SetContourLevel(TContour& contour, double level) {
  // The value as the contour set's editor shows it: through the filter on
  // the original scale.
  const OoRef<OoFilter>& format = contour.GetFormat();
  // Reverses the display filter only in scale mode 1; in the other modes the entered number is
  // already the stored one.
  const double stored = format && GetResponseScaleMode() == 1 ? format->FromDisplay(level) : level;
  const OoContourGrid* grid = GetGrid(contour.GetFunctionIndex());
  if (!grid || IsMissing(stored)) return false;
  OoFloatArray levels;
  levels.push_back(stored);
  OoPointListCollector collector(1);
  // Traced into a collector before the contour is touched, so a level the grid cannot trace leaves
  // the old line and level in place.
  if (!grid->TraceLevels(levels, collector)) return false;
  collector.FinishChains();
  contour.ClearPolylines();
  collector.EmitPolylines(0, contour);
  contour.SetLevel(stored);
  // A contour without a parent falls back to the graph's own set. The level list is updated at the
  // set's selected position, so the contour being edited is expected to be the selected one.
  TContourSet* set = contour.GetParent() ? contour.GetParent() : m_contourSet.get();
  if (set) {
    set->SetLabelsDirty();
    OoFloatArray* list = GetContourLevelList();
    const int selected = set->GetSelectedIndex();
    if (list && selected >= 0 && static_cast<std::size_t>(selected) < list->size())
      (*list)[static_cast<std::size_t>(selected)] = stored;
  }
  InvalidateArea(GetPlotArea());
  return true;
}

void ContourGraph::AfterContourLevelChange() { InvalidateArea(GetPlotArea()); }

void ContourGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  // Remembers where the menu was opened. Each text added below needs its id at the same position
  // in ids, as the two lists are matched by index.
  m_menuPoint = point;
  OoGraph::BuildContextMenu(texts, ids, point);
  texts.emplace_back("Add flag");
  ids.push_back(kCommandAddFlag);
  texts.emplace_back("Add contour");
  ids.push_back(kCommandAddContour);
  texts.emplace_back("Default view window");
  ids.push_back(kCommandDefaultView);
  AddPointMenuItems(texts, ids, point);
}

// ---------------------------------------------------------------- levels

void ContourGraph::GetContourLevels(int i, OoFloatArray& levels) {
  // Fills levels with the values to draw and keeps the data's level record in step. Automatic and
  // incremental modes make a fresh list each time, manual mode uses the stored one; values outside
  // the grid's range are then left out.
  levels.clear();
  const OoContourGrid* grid = GetGrid(i);
  if (!grid) return;
  OoContourLevels& record = GetModelData()->GetContourLevels();
  OoFloatArray list;
  for (const double v : record) list.push_back(v);
  if (record.mode == kContourLevelsAuto)
    grid->MakeNiceLevels(list);
  else if (record.mode == kContourLevelsIncremental)
    grid->MakeSteppedLevels(list, record.count, record.start, record.step);
  const OoFloatRange& range = grid->GetValueRange();
  for (const double v : list)
    if (range.Locate(v) == 1) levels.push_back(v);
  // A manual list is never rewritten, even when none of its levels falls in range and nothing is
  // drawn. For the other modes the record takes the full list, including the values that were left
  // out of the drawing.
  if (!levels.empty() || record.mode == kContourLevelsManual) {
    if (record.mode != kContourLevelsManual) record.assign(list.begin(), list.end());
    return;
  }
  // Reached when no generated level fell in range. Automatic mode turns to evenly spaced levels.
  // Incremental mode, say 50, 55 and 60 on a grid running from 0 to 10, is switched to automatic
  // in the stored record, so the next call no longer steps.
  if (record.mode == kContourLevelsAuto) {
    grid->MakeEvenLevels(list, record.count);
  } else {
    grid->MakeNiceLevels(list);
    record.mode = kContourLevelsAuto;
    record.count = static_cast<std::int32_t>(list.size());
  }
  record.assign(list.begin(), list.end());
  levels = list;
}

// ---------------------------------------------------------------- legend

namespace {

// Contour background styles of the graph preferences.
constexpr int kBackgroundGraduated = 1;
constexpr int kBackgroundBanded = 2;
constexpr int kBackgroundPlain = 3;

// Whether the legend lists the shading scale: desirability and POE only
// for the graduated and banded backgrounds, the overlay never, other kinds
// for every background but the plain one.
bool ListsShading(int responseKind) {
  const int style = GetGraphPrefs().GetContourBackgroundIndex();
  switch (responseKind) {
    case kShowDesirability:
    case kShowPoe:
      return style == kBackgroundGraduated || style == kBackgroundBanded;
    case kShowOverlay:
      return false;
    default:
      return style != kBackgroundPlain;
  }
}

// A factor without a filter is written in the default number format.
std::string FormatThrough(const OoRef<OoFilter>& filter, double x) {
  return filter ? filter->FormatValue(x) : MakeFormatFilter()->FormatValue(x);
}

}  // namespace

void ContourGraph::BuildLegend() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoColor black = StandardColor(1);
  const int kind = data->GetResponseKind();
  // The same flag picks the marked header and the note starting with ** at the end, so the mark
  // never appears without its explanation. It applies to predictions only.
  const bool poeMarked = kind == kShowPrediction && m_poeAdjusted;
  const std::string title = data->BuildTitle(0, data->GetOptions().titleTransformed);
  if (poeMarked)
    BuildLegendHeaderMarked(title);
  else
    BuildLegendHeader(title);
  if (kind == kShowOverlay) {
    AddLegendLine("", black, kLegendText, 0);
    AddOverlayLegend(data);
  }
  const bool listShading = ListsShading(kind);
  // The design points need both the preference and the graph's own switch; otherwise the legend
  // goes straight to the axis factors.
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDesignPoints) && AreDesignPointsShown()) {
    AddDesignPointBlock(listShading);
  } else {
    if (listShading) AddResponseRangeLegend();
    AddLegendLine("", black, kLegendText, 0);
    AddAxisFactorLegend(data->GetFactorSettings(), nullptr, *data);
  }
  AddLegendLine("", black, kLegendText, 0);
  AddFactorLegendLines(data->GetFactorSettings(), *data, -1, {});
  if (GetAdjustedIntervals()) {
    AddLegendLine("", black, kLegendText, 0);
    AddLegendLine("* Intervals adjusted for", black, kLegendText, 0);
    AddLegendLine("  variation in the factors", black, kLegendText, 0);
  }
  if (poeMarked) {
    AddLegendLine("", black, kLegendText, 0);
    AddLegendLine("** Predictions adjusted for", black, kLegendText, 0);
    AddLegendLine("   variation in the factors", black, kLegendText, 0);
  }
}

void ContourGraph::AddDesignPointBlock(bool listShading) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoColor black = StandardColor(1);
  const OoFactorSettings& s = data->GetFactorSettings();
  AddLegendLine("Design Points", GetGraphColor(kDesignPointColorId), kDesignPointColorId, 0);
  if (listShading) AddResponseRangeLegend();
  AddLegendLine("", black, kLegendText, 0);
  const int selected = data->GetSelectedPoint();
  // With no point selected the axis factors are listed without values.
  if (selected < 0) {
    AddLegendLine("", black, kLegendText, 0);
    AddAxisFactorLegend(s, nullptr, *data);
    return;
  }
  const auto index = static_cast<std::size_t>(selected);
  // The selected point's values of the axis factors, each in its factor's format.
  const int axesKind = s.GetAxesKind();
  int slots = 2;
  // Two slots suffice for ordinary axes. Kinds 6 and 7 use three; kind 13 is raised to three here
  // and to four by the next test, which therefore has to follow.
  if (m_mixProcessAxes || axesKind == 7 || axesKind == 13) slots = 3;
  if (axesKind == 13) slots = 4;
  const OoFloatArrayArray& points = data->GetCurvePoints();
  std::vector<std::string> texts;
  for (int slot = 0; slot < slots; ++slot) {
    const int f = s.GetAxisFactor(slot);
    // Stays missing when the slot is unset or the point has no such column. A text is added all
    // the same, so that texts[slot] keeps matching its slot.
    double value = kMissingValue;
    if (f >= 0 && index < points.size() && static_cast<std::size_t>(f) < points[index].size())
      value = points[index][static_cast<std::size_t>(f)];
    const OoRef<OoFilter> filter = f >= 0 && static_cast<std::size_t>(f) < s.filters.size()
                                       ? s.filters[static_cast<std::size_t>(f)]
                                       : OoRef<OoFilter>();
    texts.push_back(FormatThrough(filter, value));
  }
  AddLegendLine("", black, kLegendText, 0);
  const int kind = data->GetResponseKind();
  if (index < m_pointX.size() && kind != kShowOverlay) {
    double value = kMissingValue;
    const OoFloatArray& shown = data->GetValueArray();
    // The stored value is preferred. For a POE graph, or without response info, the value is
    // computed instead: the point's axis values are turned into a plot position and the response
    // is evaluated there.
    if (data->GetResponseInfo() && index < shown.size() && kind != kShowPoe) {
      value = shown[index];
    } else if (GetXScale() && GetYScale() && index < m_pointY.size()) {
      const OoPoint at{GetXScale()->ValueToPosition(m_pointX[index], false),
                       GetYScale()->ValueToPosition(m_pointY[index], false)};
      value = ValueAt(at, 0);
    }
    AddLegendLine(data->BuildTitle(0, false) + " = " + FormatThrough(data->GetAxisFormat(-1, true), value), black,
                  kLegendText, 0);
  }
  AddDesignPointLegend(*data, selected);
  AddLegendLine("", black, kLegendText, 0);
  AddAxisFactorLegend(s, &texts, *data);
}

// ---------------------------------------------------------------- creation

OoGraph* CreateContourGraph(OoGraphHolder* holder, const OoFn* response, const std::shared_ptr<OoModelGraphData>& data,
                            int method) {
  if (!data) throw vqx::GraphError(kNoSurface);
  const int kind = data->GetFactorSettings().GetAxesKind();
  switch (kind) {
    case 5:
      break;
    case 6:
    case 13:
      try {
        CheckMixturePairs(*data, kind);
      } catch (const vqx::VertexSpaceError&) {
        // The order of the handlers matters: GraphError is itself a runtime_error, so the general
        // handler must come last. A bare throw keeps the type, which lets a caller tell a vertex
        // from other refusals.
        throw;
      } catch (const vqx::GraphError&) {
        throw;
      } catch (const std::runtime_error& e) {
        // The pairing finds no range: a refusal like the others.
        throw vqx::GraphError(e.what());
      }
      break;
    case 7:
      CheckTriangle(*data, method);
      break;
    case 10:
      // Kind 10 has a flat graph class of its own; its 3D methods leave the switch and join the
      // others below.
      if (!Is3DMethod(method)) return CreateCatCat2DGraph(holder, response, data);
      break;
    default:
      throw vqx::GraphError(kNoSurface);
  }
  if (Is3DMethod(method)) return CreateGraph3D(holder, response, data);
  // Allocated with new and returned as a raw pointer, so the receiver has to take ownership.
  return new ContourGraph(holder, response, data);
}

void InstallContourGraph() {
  // One creator serves all these methods: the axes kind in the data selects the checks, and the
  // number serves to tell 3D methods and the real contour apart. It is captured by value because
  // the loop variable is gone when the builder runs.
  for (const int method : {4, 5, 6, 7, 8, 9, 13})
    SetModelGraphBuilder(method, [method](const OoModelGraphRequest& r) -> OoGraph* {
      return CreateContourGraph(r.holder, r.model, r.data, method);
    });
}

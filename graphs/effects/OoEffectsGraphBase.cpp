/*
 * Builds the drawing shared by the effects plots and turns mouse input into changes of the
 * selected terms. Rebuild computes the data first, then adds scales, titles, limit lines, error
 * points, effect points and bars, each step relying on the earlier ones. Drags and menu choices
 * toggle terms and broadcast kGraphMsgEffectsSelection; the graph listens to itself, so OnMessage
 * then either moves the guide line and points or posts a recompute to the view. Axis preferences
 * and alias choices are stored in the shared data and also end in a posted recompute.
 */
#include "graphs/effects/OoEffectsGraphBase.h"

#include "drawing/export/Clipboard.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TDiscreteScale.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TRotatingLine.h"
#include "drawing/scales/TScale.h"
#include "factors/factor/FactorLetters.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StatusText.h"
#include "graphs/optimization/OoBars.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/effects/OoPureErrorPointGroup.h"
#include "graphs/effects/TLabeledPointGroup.h"
#include "model/terms/ModelSelector.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "reports/analysis/OoModelTable.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Graph messages the effects graphs answer besides 1003.
constexpr std::uint16_t kMsgEffectsSelectionReset = 1012;
// Graph text elements of the axis titles.
constexpr int kXAxisElement = 3;
constexpr int kYAxisElement = 5;
constexpr int kDashedLine = 1;
// Legend symbols: text only, the square and the triangle marker.
constexpr int kTextOnly = -1;
constexpr int kSquareSymbol = 0;
constexpr int kTriangleSymbol = 1;
// The normal 99 % point, a little widened: above it normal effects get a
// probability axis with one decimal.
constexpr double kNormalEffectsDecimalLimit = 2.326785332558966;

const OoColor kBlack(0, 0, 0);
const OoColor kErrorGreen(0, 192, 0);

// Left and top inclusive, right and bottom exclusive.
bool InRect(const OoRect& rect, const OoPoint& point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The open boxes share some area.
bool OverlapsStrictly(const OoRect& a, const OoRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Indexes outside the array answer the missing value, so pValues or valueRanks may be shorter than
// values without a check by the caller.
double At(const OoFloatArray& values, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : kMissingValue;
}

std::string ValueText(double value) { return OoValue(value).ToString(); }

OoFormat FormatOf(const char* text) {
  OoFormat format;
  format.Parse(text);
  return format;
}

std::string EffectAxisText(int effectKind) {
  switch (effectKind) {
    case 0:
      return "Standardized Effect";
    case 1:
      return "|Standardized Effect|";
    case 2:
      return "|Normal Effect|";
    case 3:
      return "t-Value of |Effect|";
    default:
      return std::string();
  }
}

// Pairs texts and ids by position and stops at the shorter list, so the two must be kept parallel
// by whoever fills them.
std::vector<OoMenuItem> MenuOf(const std::vector<std::string>& texts, const std::vector<int>& ids) {
  std::vector<OoMenuItem> items;
  for (std::size_t i = 0; i < texts.size() && i < ids.size(); ++i) items.push_back({texts[i], ids[i], {}});
  return items;
}

}  // namespace

OoEffectsGraphBase::OoEffectsGraphBase(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                                       std::shared_ptr<ModelSelector> selector)
    : XYGraph(holder), m_selector(std::move(selector)), m_data(std::move(data)) {
  // Without this the graph would not hear its own selection broadcasts, and OnMessage would not
  // refresh the plot after a drag or a menu choice.
  AddListener(this);
  const int selected = m_selector ? m_selector->selected.GetTermCount() : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%d terms selected", selected);
  SetStatusText(std::string(text));
}

OoEffectsGraphBase::~OoEffectsGraphBase() = default;

int OoEffectsGraphBase::GetPlotKind() const { return m_data ? m_data->graphKind : kNormalPlot; }

void* OoEffectsGraphBase::DialogWindow() const {
  OoGraphHolder* holder = GetHolder();
  return holder ? holder->GetWindow() : nullptr;
}

// ---------------------------------------------------------------- building

void OoEffectsGraphBase::Rebuild() {
  // Starting from an empty drawing lets Rebuild run repeatedly; without data only the border is
  // left.
  ClearGraphics();
  AddTopRightBorder();
  if (!m_data) return;
  OoEffectsGraphData& data = *m_data;
  // The ranges, signs, ranks and error points read below are results of this call, so it has to
  // come before them.
  data.Compute();

  if (data.IsInaccurate()) {
    OoStringArray terms;
    for (const std::string& term : data.GetInaccurateTerms()) terms.push_back(term);
    const std::string joined = terms.Join(", ");
    AddWarning("Warning! Normal effect values inaccurate!", OoPoint{0, 0});
    QueueMessage(kMsgNormalEffectsInaccurate, joined);
    AskQueuedMessage(0);
  }

  m_probabilityRange = data.GetRankRange();
  // The line is only created here. Its ends are set by PositionGuideLine at the end of the build,
  // once the scales and points exist.
  if (data.graphFlag) m_guideLine = MakeGuideLine();
  BuildScales();
  ApplyAxisRanges();
  AddAxisTitles();
  AddLimitLines();

  if (m_probabilityScale) {
    // Without tests the range is in percent and one decimal is shown when an end passes 1 or 99:
    // 0.4 to 98 gets it, 2 to 97 does not. With tests only the upper end counts, so 2.4 gets a
    // decimal and 2.3 does not.
    const bool decimals = data.tests ? m_probabilityRange.high > kNormalEffectsDecimalLimit
                                     : m_probabilityRange.low < 1.0 || m_probabilityRange.high > 99.0;
    if (decimals) m_probabilityScale->SetFilter(MakeFormatFilter(FormatOf("0.0")));
  }

  const int kind = GetPlotKind();
  // The half-normal plot gets the error group in every case, the normal plot only when pure error
  // is kept separate, and the Pareto chart not at all.
  if (kind == kHalfNormalPlot || (kind == kNormalPlot && data.separatePureError)) AddErrorEstimatePoints();

  if (kind != kParetoChart) {
    if (m_probabilityScale) {
      // Widens the default range from ApplyAxisRanges and never narrows it: a default of 1 to 95
      // with ranks from 0.6 to 97.5 becomes 0.6 to 97.5.
      OoFloatRange range = m_probabilityScale->GetRange();
      range.Extend(m_probabilityRange);
      m_probabilityScale->SetRange(range);
    }
    m_points = std::make_shared<TLabeledPointGroup>(GetPlotArea(), m_selector);
    // The selector's candidates are the data's entries: the largest effect
    // is told to the points, which warn when it is not selected.
    m_points->SetLargestEffect(data.GetLargestEffect());
    m_points->SetKeepsSelection(true);
    AddGraphic(m_points, false);
    m_points->AddListener(this);
    if (kind == kNormalPlot || kind == kHalfNormalPlot) {
      m_points->SetSignFlags(data.GetSigns());
      m_points->SetFillColor(GetColorPrefs().GetColor(OoColorPrefs::kNegativeEffectColor));
    }
    // This choice of axes must agree with the one in SetPointValues, otherwise effects would be
    // plotted on the probability scale.
    m_points->SetXScale(data.effectOnX ? m_effectScale : m_probabilityScale);
    m_points->SetYScale(data.effectOnX ? m_probabilityScale : m_effectScale);
    SetPointValues();
    // The preference is a percentage and the data holds a fraction, so 50 becomes 0.5.
    data.lineFraction = GetGraphPrefs().GetDouble(OoGraphPrefs::kPercentFitToLine) / 100.0;
    PositionGuideLine(true);
  }
  AddBars();
}

// Used at building and again after a selection change, to hand the data's current values to the
// existing point group. The Pareto chart has no point group, so nothing happens there.
void OoEffectsGraphBase::SetPointValues() {
  if (!m_points || !m_data) return;
  const OoFloatArray& effects = m_data->values;
  const OoFloatArray& probabilities = m_data->valueRanks;
  if (m_data->effectOnX)
    m_points->SetPoints(effects, &probabilities, 0);
  else
    m_points->SetPoints(probabilities, &effects, 0);
}

// Moves the existing guide line to fit the data's current points. With home true, as in Rebuild,
// the ends are also stored as those a reset returns to; a selection change passes false and leaves
// the reset position alone.
void OoEffectsGraphBase::PositionGuideLine(bool home) {
  if (!m_data) return;
  OoFloatArray effects;
  OoFloatArray probabilities;
  m_data->GetGuideLinePoints(effects, probabilities);
  OoPoint p1{0, 0};
  OoPoint p2{0, 0};
  OoPoint pivot{0, 0};
  // Runs even when no guide line is shown; the flag is tested only afterwards, before the line
  // itself is touched.
  PlaceGuideLine(p1, p2, pivot, effects, probabilities);
  if (!m_data->graphFlag || !m_guideLine) return;
  // A guide line of another type keeps the ends it was made with.
  auto line = std::dynamic_pointer_cast<TRotatingLine>(m_guideLine);
  if (!line) return;
  line->SetEnds(p1, p2);
  line->SetTurningPoint(pivot);
  if (home) line->SetResetEnds(p1, p2);
  line->Invalidate();
}

void OoEffectsGraphBase::AddAxisTitles() {
  AddTitle(GetName(), GetDefaultTitlePosition());
  if (!m_data) return;
  const int kind = GetPlotKind();
  const std::string effect = EffectAxisText(m_data->effectKey);
  std::string other;
  switch (kind) {
    case kNormalPlot:
      other = "Normal % Probability";
      break;
    case kHalfNormalPlot:
      other = "Half-Normal % Probability";
      break;
    case kParetoChart:
      other = "Rank";
      break;
    default:
      return;
  }
  // The shown titles are the data's texts, so an edited title survives the
  // next graph; the ones given here are their defaults.
  const auto title = [&](int element, const std::string& text) {
    m_data->SetDefaultText(element, text);
    return m_data->GetText(element);
  };
  // The Pareto chart has its effects on y whatever effectOnX says, so its rank title always goes
  // to x.
  if (m_data->effectOnX && kind != kParetoChart) {
    AddXAxisTitle(title(kXAxisElement, effect));
    AddYAxisTitle(title(kYAxisElement, other));
  } else {
    AddXAxisTitle(title(kXAxisElement, other));
    AddYAxisTitle(title(kYAxisElement, effect));
  }
}

void OoEffectsGraphBase::AddErrorEstimatePoints() {
  if (!m_data) return;
  auto group = std::make_shared<OoPureErrorPointGroup>(OoRect{2000, 1000, 9000, 8000});
  // The same axis rule as for the effect points, so both groups share the scales and their
  // positions can be compared directly.
  const bool effectOnX = m_data->effectOnX && GetPlotKind() != kParetoChart;
  group->SetXScale(effectOnX ? m_effectScale : m_probabilityScale);
  group->SetYScale(effectOnX ? m_probabilityScale : m_effectScale);
  AddGraphic(group, false);
  if (effectOnX)
    group->SetPoints(m_data->errorPoints, &m_data->errorRanks, 0);
  else
    group->SetPoints(m_data->errorRanks, &m_data->errorPoints, 0);
  m_errorEstimates = group;
}

void OoEffectsGraphBase::ApplyAxisRanges() {
  if (!m_data) return;
  ApplyEffectAxisSettings(m_data->GetValueRange());
  // The effect scale's ticks follow from its range and tick count when drawn.
  if (!m_probabilityScale) return;
  // Default percent range of the normal plot; ranks beyond it widen the scale later in Rebuild.
  OoFloatRange range(1.0, 95.0);
  if (GetPlotKind() == kHalfNormalPlot) {
    const double high = m_probabilityRange.high;
    // The half-normal axis starts at 0 and its upper end goes up in steps: a highest rank of 90
    // gives 95, 97 gives 99, and 99.5 gives 99.9.
    range = OoFloatRange(0.0, high > 99.0 ? 99.9 : high > 95.0 ? 99.0 : 95.0);
  }
  m_probabilityScale->SetRange(range);
}

// ---------------------------------------------------------------- legend and point information

void OoEffectsGraphBase::BuildLegend() {
  AddProgramNameLine();
  if (!m_data) return;
  const OoEffectsGraphData& data = *m_data;
  const int kind = GetPlotKind();
  AddLegendLine(data.responseLabel, kBlack, kTextOnly, -1);
  AddLegendLine("", kBlack, kTextOnly, -1);
  if (!data.errorPoints.empty()) {
    if (kind == kHalfNormalPlot)
      AddLegendLine("Error estimates", kErrorGreen, kTriangleSymbol, -1);
    else if (kind == kNormalPlot)
      AddLegendLine("Warning! Pure error terms not shown", kErrorGreen, kTextOnly, -1);
  }
  if (kind != kParetoChart) {
    // Both statistics must be present; if either is missing the whole section is left out, heading
    // included.
    const auto [w, p] = data.GetShapiroWilk();
    if (!IsMissing(w) && !IsMissing(p)) {
      char text[64];
      AddLegendLine("", kBlack, kTextOnly, -1);
      AddLegendLine("Shapiro-Wilk test", kBlack, kTextOnly, -1);
      std::snprintf(text, sizeof text, "W-value = %.3f", w);
      AddLegendLine(text, kBlack, kTextOnly, -1);
      std::snprintf(text, sizeof text, "p-value = %.3f", p);
      AddLegendLine(text, kBlack, kTextOnly, -1);
    }
  }
  for (std::size_t i = 0; i < data.factorNames.size(); ++i) {
    // The position in factorNames decides the letter, so the names must stay in factor order.
    const std::string letter = FactorLetterToString(FactorLetterFromIndex(static_cast<int>(i)));
    AddLegendLine(letter + ": " + data.factorNames[i], kBlack, kTextOnly, -1);
  }
  // With this preference on, the half-normal plot drops the positive and negative colour key; the
  // other kinds keep it.
  const bool hideSigns = GetGraphPrefs().GetFlag(OoGraphPrefs::kTwoLevelNormalEffects) && kind == kHalfNormalPlot;
  if (data.AreEstimatesAvailable() && !hideSigns && kind >= kNormalPlot && kind <= kParetoChart) {
    const OoColorPrefs& colors = GetColorPrefs();
    AddLegendLine("Positive Effects ", colors.GetColor(OoColorPrefs::kPositiveEffectColor), kSquareSymbol, -1);
    AddLegendLine("Negative Effects ", colors.GetColor(OoColorPrefs::kNegativeEffectColor), kSquareSymbol, -1);
  }
}

void OoEffectsGraphBase::GetPointInfo(const OoPoint& point) {
  // A position without an effect point gives -1 and, like a missing selector or missing data, ends
  // in the error estimate text.
  const int i = m_points ? m_points->NextPointAt(point) : -1;
  if (i < 0 || !m_selector || !m_data) {
    SetStatusText(std::string("Error estimate"));
    return;
  }
  const std::string name = OoModelTable::GetTermName(*m_selector, i, true);
  const std::vector<std::string> aliases = m_data->GetAliasNames(i);
  if (aliases.empty()) {
    SetStatusText(name);
    return;
  }
  OoStringArray names;
  for (const std::string& alias : aliases) names.push_back(alias);
  SetStatusText("{" + name + "] = " + names.Join(" + "));
}

// Fills parallel lists of tab-separated rows and menu ids, for one term or, with a negative index,
// for all terms under a header. No shift gives the effect, shift the probability, and shift with
// control the p-value.
void OoEffectsGraphBase::GetInfoRows(std::vector<std::string>& rows, std::vector<int>& ids, bool shift, bool control,
                                     int index) {
  if (!m_data || !m_selector) return;
  const OoEffectsGraphData& data = *m_data;
  // Control counts only together with shift and only when the data has tests; without tests, shift
  // and control still show the probability.
  const bool pValues = shift && control && data.tests;
  if (index < 0) {
    std::string header = "Term\t";
    if (shift)
      header += pValues ? "p-value" : "% Prob";
    else
      header += GetPlotKind() == kHalfNormalPlot || data.tests ? "|Effect|" : "Effect";
    rows.push_back(header);
    ids.push_back(0);
  }
  const int first = index < 0 ? 0 : index;
  const int last = index < 0 ? static_cast<int>(data.values.size()) : index + 1;
  for (int i = first; i < last; ++i) {
    const double effect = At(data.values, i);
    // Skipped terms leave gaps in the ids rather than shifting them, so an id still leads back to
    // its own term.
    if (IsMissing(effect)) continue;
    std::string value;
    if (!shift) {
      value = ValueText(effect);
    } else if (pValues) {
      // For example, a stored -12 is written as 1E-12, while 0.03 is written as it is.
      const double p = At(data.pValues, i);
      // A negative p-value is the exponent of a probability too small to keep.
      value = p < 0.0 ? "1E" + ValueText(p) : ValueText(p);
    } else {
      value = ValueText(At(data.valueRanks, i));
    }
    rows.push_back(OoModelTable::GetTermName(*m_selector, i, true) + ":\t" + value);
    // One-based because 0 is the header's id and also means that nothing was chosen; OfferInfoRows
    // subtracts the 1 again.
    ids.push_back(i + 1);
  }
}

// ---------------------------------------------------------------- messages and commands

void OoEffectsGraphBase::OnMessage(std::uint16_t id, void*) {
  const bool pareto = GetPlotKind() == kParetoChart;
  if (id == kGraphMsgEffectsSelection) {
    InvalidateHolder();
    // When the effects are recomputed after each selection change, the view is asked to do it and
    // the points and line are not moved here. Otherwise they are adjusted in place, without a new
    // computation.
    if (GetGraphPrefs().GetFlag(OoGraphPrefs::kRecalcSelection)) {
      PostToCurrentView(kViewMsgRecomputeEffects);
    } else if (!pareto) {
      PositionGuideLine(false);
      SetPointValues();
    }
    // The Shapiro-Wilk lines belong to the plots alone, so the Pareto legend is left as it is.
    // Clearing first keeps the lines from being added twice.
    if (!pareto) {
      ClearLegend();
      BuildLegend();
    }
    return;
  }
  if (id == kMsgEffectsSelectionReset) {
    // Nothing is redrawn unless RefreshSelection answers true.
    if (!m_selector || !m_selector->RefreshSelection()) return;
    if (pareto) {
      if (m_bars) m_bars->Invalidate();
    } else if (m_points) {
      m_points->Invalidate();
    }
  }
}

void OoEffectsGraphBase::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids,
                                          const OoPoint& point) {
  XYGraph::BuildContextMenu(texts, ids, point);
  // The base offers the preferences only over model graph data.
  if (m_data && std::find(ids.begin(), ids.end(), kCommandGraphPreferences) == ids.end()) {
    // Texts and ids are matched by position, so the entry goes to the front of both.
    texts.insert(texts.begin(), "Graph preferences...");
    ids.insert(ids.begin(), kCommandGraphPreferences);
  }
}

bool OoEffectsGraphBase::OnCommand(int command) {
  // The base sees every command first; the preferences command is then carried out here whatever
  // the base answered.
  const bool handled = XYGraph::OnCommand(command);
  if (command != kCommandGraphPreferences) return handled;
  EditPreferences();
  return true;
}

void OoEffectsGraphBase::EditPreferences() {
  if (!m_data) return;
  const int kind = GetPlotKind();
  if (kind == kHalfNormalPlot || kind == kParetoChart) m_axisSettings.switchA = false;
  const int element = kind == kParetoChart ? kYAxisElement : kXAxisElement;
  m_axisSettings.label = m_data->GetText(element);
  m_axisSettings.defaultLabel = m_data->GetDefaultText(element);
  // Leaving here keeps the data's axis settings and title text as they were.
  if (!ShowEffectsGraphPreferences(DialogWindow(), &m_axisSettings)) return;
  m_axisSettings.switchA = true;
  m_data->SetAxisSettings(m_axisSettings);
  m_data->SetText(element, m_axisSettings.label);
  // Nothing is redrawn directly: the stored settings take effect when the view handles this
  // message.
  PostToCurrentView(kViewMsgRecomputeEffects);
}

// ---------------------------------------------------------------- mouse

bool OoEffectsGraphBase::OnMouseEvent(const OoMouseEvent& event) {
  const bool taken = XYGraph::OnMouseEvent(event);
  // A press taken by the base is recorded as (-1, -1), meaning no press of ours. InRect fails for
  // that point in a plot area starting at 0 or above, so the moves that follow draw no band.
  if (event.kind == kMouseLeftPress) m_pressPoint = taken ? OoPoint{-1, -1} : event.point;
  if (taken) {
    // A drag move taken by the base leaves a running band drag as it is; any other taken event
    // ends it.
    if (event.kind != kMouseDragMove) m_dragging = false;
    return true;
  }
  const OoRect plot = GetPlotArea();
  switch (event.kind) {
    case kMouseLeftPress: {
      m_dragging = false;
      if (!InRect(plot, event.point)) return false;
      OoPointClick none;
      Broadcast(kGraphMsgPointClicked, &none);
      return true;
    }
    case kMouseDragMove: {
      // Only the start of the drag must lie inside the plot. The pointer may leave it afterwards,
      // and the drawn corner is then held at the edge.
      if (!InRect(plot, m_pressPoint)) return false;
      OoPoint current = event.point;
      ClampPointToRect(plot, current);
      DrawBand(current);
      m_dragging = true;
      return true;
    }
    case kMouseLeftRelease:
      return OnLeftRelease(event.point);
    case kMouseRightPress:
      return OnRightPress(event);
    default:
      return false;
  }
}

// Takes the sides off the drawing but keeps the pointers; DrawBand overwrites them and
// OnLeftRelease resets them.
void OoEffectsGraphBase::RemoveBand() {
  for (const std::shared_ptr<TLine>& side : m_band)
    if (side) RemoveGraphic(side);
}

void OoEffectsGraphBase::DrawBand(const OoPoint& current) {
  RemoveBand();
  const OoPoint& press = m_pressPoint;
  // A closed path with its first corner repeated, so side i runs from corner i to i + 1 without
  // wrapping. Press (10, 10) and current (50, 30) give (50, 30), (50, 10), (10, 10), (10, 30),
  // (50, 30).
  const OoPoint corners[5] = {current, {current.x, press.y}, press, {press.x, current.y}, current};
  for (std::size_t i = 0; i < m_band.size(); ++i) {
    m_band[i] = std::make_shared<TLine>(corners[i], corners[i + 1], kBlack);
    m_band[i]->SetLineStyle(kDashedLine);
    AddGraphic(m_band[i], false);
  }
}

// Flips each point or bar whose box overlaps the band, so a term already selected is deselected;
// boxes that merely touch its edge do not count. The answer lets the caller send one broadcast for
// the whole band.
bool OoEffectsGraphBase::ToggleInside(const OoRect& band) {
  bool toggled = false;
  if (m_points) {
    for (int i = 0; i < m_points->GetPointCount(); ++i) {
      if (m_points->IsPointMissing(i) || !OverlapsStrictly(m_points->GetPointBox(i), band)) continue;
      m_points->ToggleTerm(i);
      toggled = true;
    }
  }
  if (m_bars) {
    for (int i = 0; i < m_bars->GetCount(); ++i) {
      if (!OverlapsStrictly(m_bars->GetBarRect(i), band)) continue;
      m_bars->ToggleBar(i);
      toggled = true;
    }
  }
  return toggled;
}

bool OoEffectsGraphBase::OnLeftRelease(const OoPoint& point) {
  RemoveBand();
  // A press and release without a move between them is no rectangle, so a plain click toggles
  // nothing here.
  const bool rectangle = m_dragging && InRect(GetPlotArea(), m_pressPoint);
  for (std::shared_ptr<TLine>& side : m_band) side.reset();
  if (!rectangle) return false;
  // Sorting the coordinates makes drags in all four directions give a proper rectangle: from (50,
  // 30) to (10, 10) it is 10, 10, 50, 30.
  const OoRect band{std::min(m_pressPoint.x, point.x), std::min(m_pressPoint.y, point.y),
                    std::max(m_pressPoint.x, point.x), std::max(m_pressPoint.y, point.y)};
  const bool toggled = ToggleInside(band);
  // The drag state is cleared before the broadcast, so listeners find the drag already finished.
  m_dragging = false;
  m_pressPoint = OoPoint{-1, -1};
  if (toggled) Broadcast(kGraphMsgEffectsSelection, nullptr);
  return true;
}

bool OoEffectsGraphBase::OnRightPress(const OoMouseEvent& event) {
  if (m_dragging) return false;
  int index = -1;
  int term = -1;
  // For points the index is the term itself; bars have their own order, and TermIndex leads from a
  // bar to its term.
  if (m_points) index = term = m_points->NextPointAt(event.point);
  if (index < 0 && m_bars) {
    index = m_bars->BarAt(event.point);
    if (index >= 0 && static_cast<std::size_t>(index) < m_bars->TermIndex().size())
      term = m_bars->TermIndex()[static_cast<std::size_t>(index)];
  }
  // Tested before the term menu, so a modifier key gives the value table even over a point; off
  // all points and bars it lists every term.
  if (event.control || event.shift) {
    OfferInfoRows(event, index);
    return true;
  }
  if (term >= 0) {
    OfferTermMenu(event, term);
    return true;
  }
  std::vector<std::string> texts;
  std::vector<int> ids;
  BuildContextMenu(texts, ids, event.point);
  // An answer of 0 means no item was chosen.
  const int chosen = ShowGraphPopupMenu(DialogWindow(), MenuOf(texts, ids), event.screenPoint);
  if (chosen != 0) OnCommand(chosen);
  return true;
}

void OoEffectsGraphBase::OfferInfoRows(const OoMouseEvent& event, int index) {
  std::vector<std::string> rows;
  std::vector<int> ids;
  GetInfoRows(rows, ids, event.shift != 0, event.control != 0, index);
  OoStringArray lines;
  for (const std::string& row : rows) lines.push_back(row);
  ClipboardState clipboard;
  OpenClipboardForMainWindow(clipboard);
  // The rows are copied before the menu opens, so the text is on the clipboard even if the menu is
  // dismissed.
  PutTextOnClipboard(clipboard, lines.Join("\r\n"));
  CloseClipboardChecked(clipboard);
  const int chosen = ShowGraphPopupMenu(DialogWindow(), MenuOf(rows, ids), event.screenPoint);
  // The header's id 0 ends here too. Any other row toggles its term, so id 3 toggles term 2.
  if (chosen <= 0 || !m_selector) return;
  m_selector->ToggleMasterTerm(chosen - 1);
  Broadcast(kGraphMsgEffectsSelection, nullptr);
}

void OoEffectsGraphBase::OfferTermMenu(const OoMouseEvent& event, int term) {
  if (!m_selector || !m_data) return;
  std::vector<std::string> texts{OoModelTable::GetTermName(*m_selector, term, true)};
  // Aliases are offered only for data without tests; otherwise the menu holds just the term's
  // name.
  const std::vector<std::string> aliases = m_data->tests ? std::vector<std::string>() : m_data->GetAliasNames(term);
  if (!aliases.empty()) {
    // The separator is an item without text.
    texts.emplace_back();
    texts.insert(texts.end(), aliases.begin(), aliases.end());
  }
  std::vector<int> ids;
  // The name gets id 1, the separator 2 and the aliases 3 onwards, which is why an alias choice
  // must be above 2.
  for (std::size_t i = 0; i < texts.size(); ++i) ids.push_back(static_cast<int>(i) + 1);
  const int chosen = ShowGraphPopupMenu(DialogWindow(), MenuOf(texts, ids), event.screenPoint);
  if (chosen == 1) {
    m_selector->ToggleMasterTerm(term);
    Broadcast(kGraphMsgEffectsSelection, nullptr);
  } else if (chosen > 2 && static_cast<std::size_t>(chosen) <= texts.size()) {
    // Ids are one above the position in texts: with a name, a separator and two aliases, choice 4
    // takes texts[3], the second alias. An alias changes the data rather than the selection, so a
    // recompute is posted instead of a selection broadcast.
    m_data->ChooseAlias(term, texts[static_cast<std::size_t>(chosen) - 1]);
    PostToCurrentView(kViewMsgRecomputeEffects);
  }
}

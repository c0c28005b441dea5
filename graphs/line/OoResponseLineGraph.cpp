// The response line graph: construction, the axes, the warnings, the names
// of prediction points, the axis ranges and the kinds' dialogs. The content
// (lines, intervals, points) is built in OoResponseLineGraphContent.cpp.
#include "graphs/line/OoResponseLineGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TDiscreteScale.h"
#include "drawing/scales/TIntegralScale.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "drawing/scales/TTwoFacMixScale.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoIntIncrementFilter.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/model/OoIntervalData.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// SameValue uses this as a relative tolerance: two values near 1000 count as equal when they
// differ by up to 3e-9.
constexpr double kNearlyEqual = 3e-12;

OoFormat ScaleFormat(const char* text) {
  OoFormat format;
  format.Parse(text);
  return format;
}

bool ShowWarnings() { return GetGraphPrefs().GetFlag(OoGraphPrefs::kShowGraphWarnings); }

// The tolerance scales with the first argument but never drops below that for 1.0, so values near
// zero are compared absolutely: 0 and 1e-12 are the same, 0 and 1e-11 are not. A NaN on either
// side compares as different.
bool SameValue(double a, double b) { return std::fabs(a - b) <= kNearlyEqual * std::max(1.0, std::fabs(a)); }

// The position of a factor among the design's factors, found by name; the
// index itself when no factor has the name.
int DesignIndexByName(const OoDesign* design, const OoFactorSettings& settings, int factor) {
  // An index that cannot be looked up, such as -1 for no factor, comes back unchanged, so callers
  // need no test of their own.
  if (!design || factor < 0 || static_cast<std::size_t>(factor) >= settings.GetFactorCount()) return factor;
  const std::string name = settings.GetFactorName(static_cast<std::size_t>(factor));
  // The factor's own index is tried first, so if two design factors share a name, the one at the
  // same position wins. The search below runs only when the settings and the design disagree at
  // this index.
  if (factor < design->GetFactorCount(true) && design->GetFactor(factor)->name == name) return factor;
  for (int i = 0; i < design->GetFactorCount(true); ++i)
    if (design->GetFactor(i)->name == name) return i;
  return factor;
}

}  // namespace

std::string OoResponseLineGraph::JoinLevelNames(const OoFactor* factor) {
  std::string names;
  if (!factor) return names;
  for (int i = 0; i < factor->GetLevelCount(); ++i) names += (i ? "|" : "") + factor->GetLevelName(i);
  return names;
}

void SetGraphDefaultText(OoModelGraphData& data, int element, const std::string& text) {
  data.SetDefaultText(element, text, 0, 0);
}

// ---------------------------------------------------------------- construction

OoResponseLineGraph::OoResponseLineGraph(OoGraphHolder* holder, const OoFn* model,
                                         std::shared_ptr<OoModelGraphData> data, OoRefLineInfo& lines)
    : ReflineGraph(holder, std::move(data), lines), m_responseModel(model) {
  // The data parameter was moved into the base class, so it is empty here; the graph data has to
  // be read back through GetModelData().
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (!d) throw std::invalid_argument("A response line graph needs graph data.");
  // This is a plain pointer into the graph data, valid only while that data lives. Changes made
  // through it are changes to the shared data, not to a copy.
  m_settings = &d->GetFactorSettings();
  m_xFactor = m_settings->GetAxisFactor(0);
  m_lineFactor = m_settings->GetAxisFactor(1);
  const int method = d->GetGraphMethod();
  const OoDesign* design = d->GetDesign();

  // The simple sample has no x factor: run indexes take the place of levels and all of them count
  // as shown. Ten runs give ten places over the range 0 to 9.
  if (method == kGraphSimpleSample) {
    const int runs = design ? design->GetRunCount() : 0;
    m_xLevelCount = runs;
    m_shownX = runs;
    m_xRange = OoFloatRange(0.0, runs - 1.0);
    m_xNumeric = false;
  } else {
    const OoFactor* x =
        design && m_xFactor >= 0 && m_xFactor < design->GetFactorCount(true) ? design->GetFactor(m_xFactor) : nullptr;
    if (!x) throw vqx::GraphError("No factor selected.");
    // A factor with two degrees of freedom has three levels. For a numeric factor the later code
    // treats level 0 as the low end and a higher one as the high end.
    m_xLevelCount = x->GetDegreesOfFreedom() + 1;
    m_xNumeric = x->GetType() != kFactorCategoric;
    m_xRange = OoFloatRange(x->GetCodedLow(), x->GetCodedHigh());
    // A categoric factor is coded by its zero-based level index, so a coded high of 2 gives three
    // points on a line, one per level. A numeric factor keeps kCurvePoints.
    if (!m_xNumeric) m_pointsPerLine = static_cast<int>(x->GetCodedHigh()) + 1;
    m_shownX = CountShownLevels(m_xFactor, m_xLevelCount);
  }

  // The line factor's range is taken for any graph that has such a factor, but several lines come
  // only with the interaction graph. A two-component mixture graph therefore has m_lineFactor set
  // while m_lineCount stays 1.
  if (m_lineFactor >= 0 && design && m_lineFactor < design->GetFactorCount(true)) {
    const OoFactor* line = design->GetFactor(m_lineFactor);
    m_lineRange = OoFloatRange(line->GetCodedLow(), line->GetCodedHigh());
    if (method == kGraphInteraction) {
      m_interaction = true;
      m_lineCount = line->GetDegreesOfFreedom() + 1;
      m_lineNumeric = line->GetType() != kFactorCategoric;
      m_shownLines = CountShownLevels(m_lineFactor, m_lineCount);
    }
  } else {
    // An index outside the design is cleared here, so that later code can take m_lineFactor >= 0
    // to mean a factor that exists in the design.
    m_lineFactor = -1;
  }
  m_warningAnchor = GetDefaultTitlePosition();

  // The interval data is sized by the counts worked out above, and ReferencePoint() reads them
  // too, so it cannot be made earlier. It cannot be made later either, because BuildXScale, called
  // from InitGraph, asks it whether the LSD bars are shown.
  m_intervals = std::make_shared<OoIntervalData>(m_pointsPerLine, m_lineCount, m_shownX, m_shownLines, d,
                                                 m_responseModel, ReferencePoint());
  const OoMathPrefs& math = GetMathPrefs();
  const OoResponse* response = d->GetResponseInfo();
  m_predictionsAdjusted = UsePoeAdjustment() && math.GetFlag(OoMathPrefs::kUse2ndOrderPOE) && d->GetPredictionModel() &&
                          d->GetPredictionModel()->IsValid() && response && response->GetPoeFlag();
  if (holder) AddListener(holder);

  // The order matters: InitGraph makes the scales that the content is placed on, and the
  // truncation warning comes last because it asks about missing predictions, which are known only
  // once the lines are computed. During construction the virtual BuildContent call reaches this
  // class's version, not an override in a derived kind.
  InitGraph();
  BuildContent();
  ReflineGraph::BuildContent();
  AddTruncationWarning();
}

OoResponseLineGraph::~OoResponseLineGraph() = default;

// The LSD reference point: the selected prediction point, or empty for the
// average LSD.
OoFloatArray OoResponseLineGraph::ReferencePoint() const {
  // The selection test relies on m_shownX and m_shownLines, so the constructor must have counted
  // the shown levels before it calls this.
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kUseAverageLSD) || !IsSelectedInPredictionBlock()) return {};
  // The point starts from the current setting of all factors; only the coordinates of the x factor
  // and the line factor are replaced below.
  OoFloatArray point = m_settings->levels;
  const auto [i, j] = GetLevelPair(GetModelData()->GetSelectedPoint());
  const auto x = static_cast<std::size_t>(m_xFactor);
  if (m_xFactor >= 0 && x < point.size()) {
    if (m_xNumeric) {
      const OoFloatRange range = m_settings->GetFactorRange(x);
      // For a numeric x factor GetLevelPair gives either 0 or the last point of the line, 199 with
      // 200 points, so anything from 1 up means the high end.
      point[x] = i < 1 ? range.low : range.high;
    } else {
      point[x] = i;
    }
  }
  const auto l = static_cast<std::size_t>(m_lineFactor);
  if (m_lineFactor >= 0 && l < point.size()) {
    if (m_settings->IsMixtureFactor(m_lineFactor)) {
      // The second component moves against the first.
      const OoFloatRange range = m_settings->GetFactorRange(l);
      // With ranges 0.2 to 0.6 and 0.1 to 0.5, the left end becomes (0.2, 0.5) and the right end
      // (0.6, 0.1); both add up to 0.7, so the mixture total is kept.
      point[l] = i < 1 ? range.high : range.low;
    } else {
      // On the selected line, as the content build computes it.
      point[l] = LineValue(j);
    }
  }
  return point;
}

void OoResponseLineGraph::InitGraph() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  const OoRect plot = GetPlotArea();
  m_pointGroupRect = plot;
  // The anchor starts centred, 100 units below the top of the plot, and moves down by kWarningStep
  // with each text placed there: the first stands at top + 100, the second at top + 395, the third
  // at top + 690.
  m_warningAnchor = OoPoint{plot.left + (plot.right - plot.left) / 2, plot.top + 100};
  const int method = d->GetGraphMethod();
  d->SetIntervalDisplay(method != kGraphSimpleSample && !m_xNumeric);

  const OoDesign* design = d->GetDesign();
  if (method == kGraphTwoFactorMix) {
    // Both component titles must be in place before BuildXScale runs, because the mixture scale
    // takes its component names from these text elements.
    SetGraphDefaultText(*d, kTextXAxis, d->GetFactorTitle(m_xFactor));
    SetGraphDefaultText(*d, kTextX2Axis, d->GetFactorTitle(m_lineFactor));
  } else if (method == kGraphSimpleSample) {
    AddXAxisTitle("Run Number");
  } else if (design && design->GetFactorCount(false) > 0) {
    AddXAxisTitle(d->GetFactorTitle(m_xFactor));
  }
  // The subtitle uses the warning anchor and moves it on, so it has to come before the warnings
  // for them to stack below it.
  AddInteractionSubtitle();
  BuildXScale();
  SetDesignPointsShown(false);

  AddYAxisTitle(d->BuildTitle(0, false));
  AddTopRightBorder();
  auto y = std::make_shared<TScale>(GetYAxisArea(), false, ScaleFormat("0.000"));
  SetYScale(y);
  // In full area 1 the scale is not added to the drawing. It is still registered as the y scale,
  // so GetYRange keeps working on it.
  if (GetFullArea() == 1)
    y->SetInset(1000);
  else
    AddGraphic(y, false);

  // Only warnings follow this return; a step that the graph needs in any case has to go above it.
  if (!ShowWarnings()) return;
  AddInteractionWarning();
  if (method != kGraphSimpleSample && AxisFactorsNotInModel(*d)) AddStackedWarning("Warning! Factor not in model.");
  const OoFloatRange design_ = GetXDesignRange();
  // A categoric x factor has a design range with missing ends, which must not be compared.
  // Otherwise the warning appears when the lines reach past either end: a design range of -1 to 1
  // with lines drawn to 1.5 warns. m_xRange is final only after BuildXScale, so this test has to
  // follow it.
  if (design && design->GetFactorCount(true) > 0 && !IsMissing(design_.low) && !IsMissing(design_.high) &&
      (design_.low > m_xRange.low || m_xRange.high > design_.high))
    AddStackedWarning("Warning! Factor value outside of design space.");
}

// Picks one of four scales: run numbers, two mixture components, a numeric axis or one place per
// level. In the mixture and numeric cases it also settles the range that the lines are drawn over,
// so it must run before the content is built.
void OoResponseLineGraph::BuildXScale() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  const OoRect area = GetXAxisArea();
  std::shared_ptr<TScale> scale;
  const auto x = static_cast<std::size_t>(m_xFactor);
  if (d->GetGraphMethod() == kGraphSimpleSample) {
    OoRef<OoFilter> filter(new OoIntIncrementFilter(ScaleFormat("0")));
    auto runs = std::make_shared<TIntegralScale>(area, filter, false);
    // Run positions count from zero, so ten runs span 0 to 9 with ten ticks.
    OoFloatRange range(0.0, m_xLevelCount - 1.0);
    runs->SetRange(range);
    runs->SetTickCount(m_xLevelCount);
    scale = runs;
  } else if (m_settings->IsMixtureFactor(m_xFactor) && m_lineFactor >= 0) {
    auto mix = std::make_shared<TTwoFacMixScale>(area);
    OoAxisSettings first;
    OoAxisSettings second;
    d->GetAxisSettings(first, m_xFactor);
    d->GetAxisSettings(second, m_lineFactor);
    mix->ApplyAxisSettings(first, second);
    // The ranges in the factor settings replace the coded ends that the constructor took from the
    // design, so a range changed in the axes sheet is the one drawn.
    m_xRange = m_settings->GetFactorRange(x);
    m_lineRange = m_settings->GetFactorRange(static_cast<std::size_t>(m_lineFactor));
    mix->SetComponentRanges(m_xRange, m_lineRange);
    mix->SetComponentNames(d->GetText(kTextXAxis), d->GetText(kTextX2Axis));
    if (const OoDesign* design = d->GetDesign())
      mix->SetExtraText(GetCodingNames(design->GetMixtureDefaultCoding()).LabelForId(GetMixtureDisplayCoding()));
    scale = mix;
  } else if (m_xNumeric) {
    scale = std::make_shared<TScale>(area, false, ScaleFormat("0.000"));
    OoAxisSettings record;
    d->GetAxisSettings(record, m_xFactor);
    scale->ApplyAxisSettings(record);
    // Without LSD bars the lines span whatever the axis shows. With them m_xRange keeps the coded
    // low and high from the constructor, so the ends of the line stay at the factor's two levels
    // even if the axis is wider.
    if (!m_intervals->IsIntervalShown(0)) m_xRange = scale->GetRange();
    // Both ranges are written into the factor settings of the shared graph data, so they outlast
    // this graph and are seen by whatever else reads those settings.
    if (m_lineFactor >= 0) m_settings->SetFactorRange(static_cast<std::size_t>(m_lineFactor), m_lineRange);
    m_settings->SetFactorRange(x, m_xRange);
  } else {
    OoRef<OoFilter> filter = x < m_settings->filters.size() ? m_settings->filters[x] : OoRef<OoFilter>();
    auto levels = std::make_shared<TDiscreteScale>(area, false, filter);
    // The mask starts with all levels on. Hidden levels are masked out only when the data does not
    // ask for all of them, while the tick count still covers each level: with the second of three
    // hidden, the mask is true, false, true and the tick count 3.
    OoZRArray<bool> mask(static_cast<std::size_t>(std::max(m_xLevelCount, 0)), true);
    if (!d->GetAllLevelsShown())
      for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = IsLevelShown(m_xFactor, static_cast<int>(i));
    OoAxisSettings record;
    d->GetAxisSettings(record, m_xFactor);
    levels->ApplyAxisSettings(record);
    levels->SetTickCount(m_xLevelCount);
    levels->SetLevelMask(mask);
    scale = levels;
  }
  SetXScale(scale);
  if (GetFullArea() == 1)
    scale->SetInset(1000);
  else
    AddGraphic(scale, false);
}

// ---------------------------------------------------------------- shown levels and values

bool OoResponseLineGraph::IsLevelShown(int factor, int level) const {
  const auto& masks = GetModelData()->GetLevelShownMasks();
  const auto f = static_cast<std::size_t>(factor);
  const auto l = static_cast<std::size_t>(level);
  // A negative index means no factor or no level and is never shown, so loops over a line factor
  // of -1 must not rely on this test.
  if (factor < 0 || level < 0) return false;
  // A factor without a mask (a numeric one) shows both its ends.
  if (f >= masks.size() || masks[f].empty()) return true;
  // A level past the end of its factor's mask counts as hidden.
  return l < masks[f].size() && masks[f][l];
}

// A factor without a mask gives the full count back. The results become m_shownX and m_shownLines,
// whose product is the number of prediction point indexes.
int OoResponseLineGraph::CountShownLevels(int factor, int count) const {
  int shown = 0;
  for (int i = 0; i < count; ++i)
    if (IsLevelShown(factor, i)) ++shown;
  return shown;
}

// Without a design, or for an index outside it, the ends fall back to -1 here and 1 in CodedHigh.
double OoResponseLineGraph::CodedLow(int factor) const {
  const OoDesign* design = GetModelData()->GetDesign();
  return design && factor >= 0 && factor < design->GetFactorCount(true) ? design->GetFactor(factor)->GetCodedLow()
                                                                        : -1.0;
}

double OoResponseLineGraph::CodedHigh(int factor) const {
  const OoDesign* design = GetModelData()->GetDesign();
  return design && factor >= 0 && factor < design->GetFactorCount(true) ? design->GetFactor(factor)->GetCodedHigh()
                                                                        : 1.0;
}

double OoResponseLineGraph::LineValue(int line) const {
  // A missing value, not 0, marks the absence of a line factor, since 0 is a valid level of a
  // categoric one.
  if (m_lineFactor < 0) return kMissingValue;
  if (!m_lineNumeric) return line;
  return line > 0 ? CodedHigh(m_lineFactor) : CodedLow(m_lineFactor);
}

double OoResponseLineGraph::Predict(const OoFloatArray& point) const {
  return m_responseModel ? m_responseModel->Evaluate(point) : kMissingValue;
}

double OoResponseLineGraph::ReferencePrediction() const {
  const OoFloatArray& reference = m_intervals->GetReferencePoint();
  return reference.empty() ? kMissingValue : Predict(reference);
}

bool OoResponseLineGraph::IsSelectedInPredictionBlock() const {
  const int selected = GetModelData()->GetSelectedPoint();
  // Prediction points are numbered from 0 across the shown levels of each shown line: three levels
  // on two lines take indexes 0 to 5. A negative index means nothing is selected. The product is
  // formed in long long so that it cannot overflow int.
  return selected >= 0 && static_cast<long long>(selected) < static_cast<long long>(m_shownX) * m_shownLines;
}

bool OoResponseLineGraph::IsPairwise() const {
  // m_intervals is null until the constructor has made it, and a call before that point answers
  // false.
  return m_intervals && m_intervals->IsIntervalShown(0) && !GetGraphPrefs().GetFlag(OoGraphPrefs::kUseAverageLSD) &&
         IsSelectedInPredictionBlock();
}

// Counts through the shown points in the order of their indexes until it reaches the one asked
// for. With a numeric x factor, 200 points per line and two lines, indexes 0 to 3 give (0, 0),
// (199, 0), (0, 1) and (199, 1). With a categoric x factor whose second of three levels is hidden,
// index 1 gives (2, 0).
std::pair<int, int> OoResponseLineGraph::GetLevelPair(int index) const {
  const bool simple = GetModelData()->GetGraphMethod() == kGraphSimpleSample;
  int count = 0;
  for (int j = 0; j < m_lineCount; ++j) {
    // The line mask is asked only in the interaction graph. Elsewhere the line factor may be -1,
    // for which IsLevelShown is false, and the single line would be skipped.
    if (m_interaction && !IsLevelShown(m_lineFactor, j)) continue;
    for (int k = 0; k < m_xLevelCount; ++k) {
      // In the simple sample k is a run index, not a factor level, so no mask applies to it.
      if (!simple && !IsLevelShown(m_xFactor, k)) continue;
      if (count == index) return {m_xNumeric && k != 0 ? m_pointsPerLine - 1 : k, j};
      ++count;
    }
  }
  // This is also the answer for index 0, so a caller that must tell the two apart checks
  // IsSelectedInPredictionBlock first, as ReferencePoint does.
  return {0, 0};
}

std::string OoResponseLineGraph::FactorLetter(int factor) const {
  // The letter follows the factor's position in the design, found by name, so it stays right when
  // the settings list the factors in another order.
  const int index = DesignIndexByName(GetModelData()->GetDesign(), *m_settings, factor);
  return FactorLetterToString(FactorLetterFromIndex(index));
}

std::string OoResponseLineGraph::GetPointName(int xLevel, int line) const {
  std::string name = FactorLetter(m_xFactor);
  // For a numeric factor any level but 0 gives "+", so the last point index that GetLevelPair
  // returns, such as 199, works as well as level 1. Categoric levels are counted from 1 in the
  // name.
  name += m_xNumeric ? (xLevel == 0 ? "-" : "+") : std::to_string(xLevel + 1);
  // The test is on the number of lines, not on the line factor, so a two-component mixture graph
  // names its points by the first component alone.
  if (m_lineCount > 1) {
    name += "," + FactorLetter(m_lineFactor);
    name += m_lineNumeric ? (line == 0 ? "-" : "+") : std::to_string(line + 1);
  }
  return name;
}

// ---------------------------------------------------------------- warnings

void OoResponseLineGraph::AddStackedWarning(const std::string& text) {
  AddWarning(text, m_warningAnchor);
  // The anchor is recorded before it moves, so GetWarnings reports where the label really stands.
  m_warnings.emplace_back(text, m_warningAnchor);
  m_warningAnchor.y += kWarningStep;
}

// Looks for model terms that make the plotted effect depend on factors the graph does not show.
// One such term is named in the warning; from the second on the text becomes "multiple
// interactions" and the search stops.
void OoResponseLineGraph::AddInteractionWarning() {
  const OoResponse* response = GetModelData()->GetResponseInfo();
  if (!response) return;
  const OoUserModel& model = response->GetModel();
  std::string found;
  for (int i = 0; i < model.GetTermCount(); ++i) {
    const OoModelTerm& term = model.GetTerm(i);
    const int order = term.GetDegree();
    bool counts = order > 1 && term.UsesFactor(m_xFactor);
    // With a line factor a term must contain both factors and have a degree above 2. On a graph of
    // A and B the term AB is what the lines already show and does not count, while ABC does. On a
    // graph of A alone, AB counts.
    if (m_lineFactor >= 0) counts = counts && order > 2 && term.UsesFactor(m_lineFactor);
    if (!counts) continue;
    if (!found.empty()) {
      found = "multiple interactions";
      break;
    }
    found = model.GetTermText(i) + " interaction";
  }
  if (found.empty()) return;
  AddStackedWarning(std::string("Warning! ") + (m_interaction ? "Term" : "Factor") + " involved in " + found + ".");
}

void OoResponseLineGraph::AddTruncationWarning() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (!ShowWarnings() || !d->GetResponseInfo()) return;
  // Missing predictions are reported only in response scale mode 1; in another mode they leave no
  // warning.
  if ((m_predictionMissing || m_intervals->IsAPredictionMissing()) && GetResponseScaleMode() == 1)
    AddStackedWarning("Warning! Some predictions truncated in original scale.");
}

// ---------------------------------------------------------------- the kinds' parts

void OoResponseLineGraph::AddInteractionSubtitle() {
  if (!m_interaction) return;
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  std::string text =
      FactorLetter(m_lineFactor) + ": " + m_settings->GetFactorName(static_cast<std::size_t>(m_lineFactor));
  const OoDesign* design = d->GetDesign();
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShowUnits) && design && m_lineFactor < design->GetFactorCount(true)) {
    const std::string& units = design->GetFactor(m_lineFactor)->units;
    if (!units.empty()) text += " (" + units + ")";
  }
  SetGraphDefaultText(*d, kTextX2Axis, text);
  // The label takes the text back from the data instead of using the default built above, so a
  // title the user has changed is the one shown.
  auto label = std::make_shared<OoLabel>(m_warningAnchor, d->GetText(kTextX2Axis), 0, 1.0, 2, kTextX2Axis, 4, 1);
  if (GetFullArea() == 0) AddGraphic(label, false);
  if (OoGraphHolder* holder = GetHolder()) label->AddListener(holder);
  // The anchor moves even when the label is not added to the drawing, so the warnings start at the
  // same height in each layout.
  m_warningAnchor.y += kWarningStep;
}

void OoResponseLineGraph::AddLineLabels() {
  if (!m_interaction) return;
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  int first = -1;
  for (int k = 0; k < m_xLevelCount && first < 0; ++k)
    if (IsLevelShown(m_xFactor, k)) first = k;
  // With all x levels hidden there is no point to put the labels beside.
  if (first < 0) return;
  // The point of the first shown level on each line: the line's start for
  // a numeric x factor.
  const int point = m_xNumeric ? 0 : first;
  const double x = m_xNumeric ? m_xRange.low : first;
  const std::string letter = FactorLetter(m_lineFactor);
  for (int j = 0; j < m_lineCount; ++j) {
    if (!IsLevelShown(m_lineFactor, j)) continue;
    // The number comes from the level itself, not from a count of shown lines: with the second of
    // three levels hidden the labels read B1 and B3.
    const std::string text = letter + (m_lineNumeric ? (j == 0 ? "-" : "+") : std::to_string(j + 1));
    // The text is keyed by factor and level, so each line's label can be renamed on its own and
    // keeps its name when other lines are hidden.
    d->SetDefaultText(kTextFactorLevel, text, m_lineFactor, j);
    const double y = m_intervals->GetPrediction(point, j);
    // A missing prediction has no height on the y axis, so that line goes without a label.
    if (IsMissing(y)) continue;
    // The label is shifted 250 units left and 150 up from the point, clear of the line's start.
    const OoPoint at{XPosition(x) - 250, YPosition(y) - 150};
    auto label = std::make_shared<OoLabel>(at, d->GetText(kTextFactorLevel, m_lineFactor, j), 0, kTextFactorLevel,
                                           m_lineFactor, j, 1, 0);
    label->GetLabelText().SetSizeFactor(0.7);
    AddGraphic(label, false);
    if (OoGraphHolder* holder = GetHolder()) label->AddListener(holder);
  }
}

void OoResponseLineGraph::AddInteractionLegend() {
  if (!m_interaction) return;
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  const OoDesign* design = d->GetDesign();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const bool endPoints =
      prefs.GetFlag(d->IsFactorialModel(false) ? OoGraphPrefs::kShowEndPointsFact : OoGraphPrefs::kShowEndPointsPoly);
  const std::string letter = FactorLetter(m_lineFactor);
  const OoFactor* factor =
      design && m_lineFactor < design->GetFactorCount(true) ? design->GetFactor(m_lineFactor) : nullptr;
  const auto l = static_cast<std::size_t>(m_lineFactor);
  const OoRef<OoFilter> filter = l < m_settings->filters.size() ? m_settings->filters[l] : OoRef<OoFilter>();
  for (int j = 0; j < m_lineCount; ++j) {
    const int style = endPoints ? j % 7 : -1;
    // Only a numeric factor with exactly two lines is listed by sign and value, as in "B- 10";
    // otherwise the line is listed by level number and name, as in "B1 Steel".
    if (!m_lineNumeric || m_lineCount != 2) {
      const std::string name = factor ? factor->GetLevelName(j) : std::string();
      AddLegendLine(letter + std::to_string(j + 1) + " " + name, GetGraphColor(j, !m_lineNumeric), style, -1);
    } else {
      std::string value;
      FormatByFilter(filter, value, j == 0 ? CodedLow(m_lineFactor) : CodedHigh(m_lineFactor));
      AddLegendLine(letter + (j == 0 ? "- " : "+ ") + value, GetGraphColor(j), style, -1);
    }
  }
}

void OoResponseLineGraph::EditInteractionLines() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  const OoDesign* design = d->GetDesign();
  // The list holds the x axis only when it is numeric, then the response axis. The results are
  // read back below in the same order by a running index, so an entry added here needs its
  // counterpart there.
  std::vector<OoAxisSettings> axes;
  const bool withX = m_xNumeric;
  if (withX) {
    OoAxisSettings x;
    d->GetAxisSettings(x, m_xFactor);
    x.label = d->GetText(kTextXAxis);
    x.defaultLabel = d->GetDefaultText(kTextXAxis);
    axes.push_back(x);
  }
  OoAxisSettings y;
  d->GetResponseAxisSettings(y, m_yRange, d->GetResponseAxisIndex());
  y.label = d->GetText(kTextYAxis);
  y.defaultLabel = d->GetDefaultText(kTextYAxis);
  axes.push_back(y);

  // With two numeric factors there are no levels to choose from, so the sheet gets a null pointer
  // in place of the choices.
  const bool withLines = !(m_xNumeric && m_lineNumeric);
  OoInterLineChoices choices;
  if (withLines) {
    // A numeric factor has no mask, so its entries all come out true; the store step below leaves
    // such a factor alone.
    const auto maskOf = [&](int factor, int count) {
      OoZRArray<bool> mask;
      for (int i = 0; i < count; ++i) mask.push_back(IsLevelShown(factor, i));
      return mask;
    };
    const auto namesOf = [&](int factor, bool numeric) {
      return !numeric && design && factor < design->GetFactorCount(true) ? JoinLevelNames(design->GetFactor(factor))
                                                                         : std::string();
    };
    choices = OoInterLineChoices(maskOf(m_xFactor, m_xLevelCount), maskOf(m_lineFactor, m_lineCount),
                                 namesOf(m_xFactor, m_xNumeric), namesOf(m_lineFactor, m_lineNumeric),
                                 "Interaction Lines", d->GetAllLevelsShown() ? 1 : 0);
  }
  void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
  // Up to here only local copies have been filled, so leaving on Cancel changes nothing in the
  // data.
  if (!EditLineGraphPreferences(window, axes, withLines ? &choices : nullptr)) return;

  std::size_t next = 0;
  if (withX) {
    d->SetText(kTextXAxis, axes[next].label);
    d->SetAxisSettings(axes[next], m_xFactor);
    ++next;
  }
  d->SetText(kTextYAxis, axes[next].label);
  d->SetResponseAxisSettings(axes[next], d->GetResponseAxisIndex());
  if (withLines) {
    auto& masks = d->GetLevelShownMasks();
    const auto store = [&masks](int factor, const OoZRArray<bool>& shown) {
      const auto f = static_cast<std::size_t>(factor);
      // Factors without a mask are skipped, because giving a numeric factor one would change how
      // IsLevelShown treats it. The copy stops at the shorter of the two lists.
      if (factor < 0 || f >= masks.size() || masks[f].empty()) return;
      for (std::size_t i = 0; i < masks[f].size() && i < shown.size(); ++i) masks[f][i] = shown[i];
    };
    store(m_xFactor, choices.xLevels);
    store(m_lineFactor, choices.yLevels);
    d->SetAllLevelsShown(choices.showUnselectedXLabels != 0);
  }
  // The broadcast comes last because the owner answers it by making a new graph from the data; all
  // the edits must be stored by then, and nothing of this graph is used afterwards.
  Broadcast(kGraphMsgViewChanged, nullptr);
}

void OoResponseLineGraph::EditTwoComponentAxes() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (m_xFactor < 0 || m_lineFactor < 0) return;
  // The positions are fixed: 0 is the first component, 1 the second and 2 the response.
  std::vector<OoAxisSettings> axes(3);
  d->GetAxisSettings(axes[0], m_xFactor);
  d->GetAxisSettings(axes[1], m_lineFactor);
  d->GetResponseAxisSettings(axes[2], m_yRange, d->GetResponseAxisIndex());
  axes[0].title = "X1 Axis";
  axes[0].label = d->GetText(kTextXAxis);
  axes[0].defaultLabel = d->GetDefaultText(kTextXAxis);
  axes[1].title = "X2 Axis";
  axes[1].label = d->GetText(kTextX2Axis);
  axes[1].defaultLabel = d->GetDefaultText(kTextX2Axis);
  // The second range follows the first.
  axes[1].switchA = axes[1].switchB = axes[1].switchC = axes[1].switchD = axes[1].switchE = false;
  axes[2].label = d->GetText(kTextYAxis);
  axes[2].defaultLabel = d->GetDefaultText(kTextYAxis);
  // Kept so that the code after the sheet can tell whether the user moved the first range.
  const OoFloatRange before = axes[0].range;
  void* window = GetHolder() ? GetHolder()->GetDialogParent() : nullptr;
  if (!EditLineGraphPreferences(window, axes, nullptr)) return;

  // The switches were off only for the sheet. They are turned on again before the record is
  // stored, so that the restriction does not end up in the data.
  axes[1].switchA = axes[1].switchB = axes[1].switchC = axes[1].switchD = axes[1].switchE = true;
  d->SetResponseFormat(axes[2].GetFilterFormat());
  d->SetText(kTextXAxis, axes[0].label);
  d->SetText(kTextX2Axis, axes[1].label);
  d->SetText(kTextYAxis, axes[2].label);
  d->SetAxisSettings(axes[0], m_xFactor);
  d->SetAxisSettings(axes[1], m_lineFactor);
  d->SetResponseAxisSettings(axes[2], d->GetResponseAxisIndex());

  OoFloatRange first = axes[0].range;
  // The tolerance keeps a tiny rounding difference from counting as an edit: an end that goes from
  // 0.2 to 0.2000000000001 is unchanged, and the partner is not fitted again.
  if (!SameValue(first.low, before.low) || !SameValue(first.high, before.high)) {
    const auto a = static_cast<std::size_t>(m_xFactor);
    const auto b = static_cast<std::size_t>(m_lineFactor);
    OoFloatRange second = m_settings->GetFactorRange(b);
    m_settings->FitPartnerRange(first, second, m_xFactor, m_lineFactor);
    m_settings->SetFactorRange(a, first);
    m_settings->SetFactorRange(b, second);
    // The first record was already stored above with the range as typed. It is stored again so
    // that it agrees with the range after the fit.
    axes[0].range = first;
    d->SetAxisSettings(axes[0], m_xFactor);
    d->ResetAxisRange(m_xFactor);
    d->ResetAxisRange(m_lineFactor);
    // The scale now on display gets the new ranges at once; the cast gives null, and nothing
    // happens, when the x scale is of another type.
    if (auto mix = std::dynamic_pointer_cast<TTwoFacMixScale>(GetXScale())) mix->SetComponentRanges(first, second);
    // The factor settings message goes out before the view change, since the latter leads to this
    // graph being replaced.
    Broadcast(kGraphMsgFactorSettings, nullptr);
  }
  Broadcast(kGraphMsgViewChanged, nullptr);
}

// ---------------------------------------------------------------- axis ranges

OoFloatRange OoResponseLineGraph::GetXDesignRange() const {
  if (!m_xNumeric || m_xFactor < 0) return OoFloatRange();
  OoAxisSettings record;
  GetModelData()->GetAxisSettings(record, m_xFactor);
  return record.defaultRange;
}

// Before the scale exists the result is a default range, so a caller during construction has to
// allow for that.
OoFloatRange OoResponseLineGraph::GetXRange() const { return GetXScale() ? GetXScale()->GetRange() : OoFloatRange(); }
OoFloatRange OoResponseLineGraph::GetYRange() const { return GetYScale() ? GetYScale()->GetRange() : OoFloatRange(); }

OoFloatRange OoResponseLineGraph::GetDefaultYRange() const {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  OoAxisSettings record;
  d->GetResponseAxisSettings(record, m_yRange, d->GetResponseAxisIndex());
  return record.defaultRange;
}

void OoResponseLineGraph::SetXRange(double low, double high) {
  if (!m_xNumeric || m_xFactor < 0) return;
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  OoAxisSettings record;
  // The whole record is read first and only its range replaced, so the label, format and other
  // settings survive. The scale on display does not move and no message is sent: the new range
  // shows in the next graph built from the data.
  d->GetAxisSettings(record, m_xFactor);
  record.range = OoFloatRange(low, high);
  d->SetAxisSettings(record, m_xFactor);
}

void OoResponseLineGraph::SetYRange(double low, double high) {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  OoAxisSettings record;
  // The record is looked up with the y range of the drawn data and the current response axis
  // index, and it must be stored under that same index. As in SetXRange, the caller has to bring
  // about the redraw.
  d->GetResponseAxisSettings(record, m_yRange, d->GetResponseAxisIndex());
  record.range = OoFloatRange(low, high);
  d->SetResponseAxisSettings(record, d->GetResponseAxisIndex());
}

// Changes the stored records only. A categoric x axis has no range to reset, but the response axis
// is reset in either case.
void OoResponseLineGraph::ResetAxisRanges() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (m_xNumeric && m_xFactor >= 0) {
    OoAxisSettings record;
    d->GetAxisSettings(record, m_xFactor);
    record.range = record.defaultRange;
    d->SetAxisSettings(record, m_xFactor);
  }
  OoAxisSettings y;
  d->GetResponseAxisSettings(y, m_yRange, d->GetResponseAxisIndex());
  y.range = y.defaultRange;
  d->SetResponseAxisSettings(y, d->GetResponseAxisIndex());
}

// ---------------------------------------------------------------- bands

void OoGraph::AddBandPair(const OoZRArray<OoPoint>& upper, const OoZRArray<OoPoint>& lower, int kind, int line,
                          bool categoric, const BandValues& values) {
  OoColor color = StandardColor(1);
  // A band that belongs to a line takes that line's colour, which ties it to its curve. A negative
  // line means a single curve, and the colour then tells the kind of band; a kind outside 1 to 3
  // keeps the standard colour.
  if (line >= 0) {
    color = GetGraphColor(line, categoric);
  } else {
    const OoColorPrefs& colors = GetColorPrefs();
    if (kind == 1) color = colors.GetColor(OoColorPrefs::kConfidenceBands);
    if (kind == 2) color = colors.GetColor(OoColorPrefs::kPredictionBands);
    if (kind == 3) color = colors.GetColor(OoColorPrefs::kToleranceBands);
  }
  // With the line style preference off, all kinds are drawn with pattern 0, so bands of different
  // kinds around the same coloured line look alike.
  const int style = GetGraphPrefs().GetFlag(OoGraphPrefs::kDifferentLineStyles) ? kind : 0;
  for (const OoZRArray<OoPoint>* points : {&upper, &lower}) {
    auto band = std::make_shared<TResponseCurve>(*points, GetPlotArea(), std::string());
    // The address of the point list tells which edge is being built, so the upper edge gets the
    // upper values and the lower edge the lower ones.
    const OoFloatArray& ends = points == &upper ? values.upper : values.lower;
    // The computed values are attached only when there is exactly one x and one y per vertex. On a
    // mismatch the edge is still drawn, but it carries no computed values for the export.
    if (!values.xs.empty() && values.xs.size() == ends.size() && ends.size() == points->size())
      band->SetVertexValues(values.xs, ends);
    band->SetColor(color);
    band->SetDashPattern(style);
    band->SetPickable(true);
    band->SetResponseCurve(false);
    AddGraphic(band, true);
  }
}

// The legend blocks graphs combine in their BuildLegend, and the interval
// rows of the point information.
#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/OoGraphHolder.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/runtime/ProgramInfo.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoPoeModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoUserModel.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <boost/format.hpp>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// These kinds travel as the third argument of AddLegendLine, next to the text and its colour.
// AddDesignPointLegend passes a point's colour id in that same place, so a new kind must not equal
// a colour id that can reach that call.
constexpr int kLinePlain = -1;
constexpr int kLineRange = -4;
constexpr int kLineFactor = -5;
constexpr int kLineComment = -9;
constexpr int kLineProgram = -14;

OoColor Black() { return StandardColor(1); }
OoColor Gray() { return StandardColor(2); }
OoColor Blue() { return StandardColor(9); }

std::string Letter(int i) { return FactorLetterToString(FactorLetterFromIndex(i)); }

// A text cut after 20 characters, with "...", when it is longer than 23.
std::string CutComment(const std::string& text) {
  // Characters are counted, not bytes: a UTF-8 continuation byte has the top bits 10 and is
  // skipped, so the cut falls on the first byte of the 21st character and never splits one. A text
  // of 24 letters becomes its first 20 plus the dots, while one of 23 letters stays whole, as the
  // dots would save nothing.
  std::size_t count = 0;
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == 20) cut = i;
    ++count;
  }
  return count > 23 ? text.substr(0, cut) + "..." : text;
}

// A factor or axis may have no filter; the number then goes through a newly made default format
// filter, so callers need no null check of their own.
std::string FormatThrough(const OoRef<OoFilter>& filter, double x) {
  return filter ? filter->FormatValue(x) : MakeFormatFilter()->FormatValue(x);
}

}  // namespace

void OoGraph::AddProgramNameLine() {
  std::string text = ProductName() + "\xC2\xAE Software";
  if (OoGraphData* data = GetTextData()) {
    // The default goes in before the text is read back, so that GetText can answer from the
    // current default or from what EditProgramName stored through SetText. Without text data the
    // built-in line is used as it is.
    data->SetDefaultText(kTextProgramName, text);
    text = data->GetText(kTextProgramName);
  }
  AddLegendLine(text, Black(), kLineProgram, -1);
}

// Writes one coding line for each group of factor types, in the order in which the groups first
// occur. Mixture types fold into one group and process types into another, so factors of the types
// process, mixture, process give two lines.
void OoGraph::AddCodingLegend(const OoFactorSettings& settings) {
  // The flag of the graph's own model data wins over the one in the settings passed in, which
  // counts only for a graph without model data.
  const bool allLPseudo = m_modelData ? m_modelData->GetFactorSettings().allLPseudo : settings.allLPseudo;
  std::vector<int> seen;
  for (std::size_t i = 0; i < settings.GetFactorCount(); ++i) {
    int group = static_cast<int>(settings.kinds[i]);
    if (IsMixtureType(group))
      group = kFactorMixture;
    else if (IsProcessType(group))
      group = kFactorNumeric;
    if (std::find(seen.begin(), seen.end(), group) != seen.end()) continue;
    seen.push_back(group);
    const std::string line =
        (boost::format("%s Coding: %s") % FactorOrComponentWord(group) % GetDisplayCodingName(group)).str();
    // Needs the group value after the folding above, not the factor's own kind. The blue colour
    // ties the coding line to the explanation that follows it.
    const bool inverted = group == 2 && !allLPseudo;
    AddLegendLine(line, inverted ? Blue() : Black(), kLinePlain, -1);
    if (inverted) AddLegendLine("Highs/Lows inverted by U_Pseudo coding", Blue(), kLinePlain, -1);
  }
}

// Says which scale the response values are shown in. Without a transform both scales are the same,
// and a standard error or a desirability is not a response value, so in these cases no line is
// added.
void OoGraph::AddScaleLine() {
  if (!m_modelData || !m_modelData->GetResponseFunction()) return;
  if (m_modelData->GetResponseFunction()->outputTransform.kind == kTransformNone) return;
  const int kind = m_modelData->GetResponseKind();
  if (kind == kShowStdError || kind == kShowDesirability) return;
  AddLegendLine(GetResponseScaleMode() == 1 ? "Original Scale" : "Transformed Scale", Black(), kLinePlain, -1);
}

// Adds the lines at the top of a legend. A graph without model data still gets the program name
// and the title, but none of the lines that depend on factors, a response or a model.
void OoGraph::BuildLegendHeader(const std::string& title) {
  AddProgramNameLine();
  if (m_modelData) AddCodingLegend(m_modelData->GetFactorSettings());
  AddScaleLine();
  const int layout = m_holder ? m_holder->GetLayoutMode() : 0;
  // In layouts 2 and 3 the caller's title is dropped for a common one; a graph without a holder
  // counts as layout 0 and keeps its title.
  AddLegendLine(layout == 2 || layout == 3 ? "All Responses" : title, Black(), kLinePlain, -1);
  if (!m_modelData) return;
  const OoResponse* response = m_modelData->GetResponseInfo();
  // Both must hold: the preference asks for the adjusted model and the response has its model
  // ready. The preference alone would label a graph that has no such model.
  if (GetMathPrefs().GetFlag(OoMathPrefs::kUseAdjustedModel) && response && response->IsResponseModelReady())
    AddLegendLine("(adjusted for curvature)", Black(), kLinePlain, -1);
  // kMissingValue means that there is no ratio to show; without this test the marker itself would
  // be printed as a number.
  const double ratio = m_modelData->GetVarianceRatio();
  if (ratio != kMissingValue)
    AddLegendLine((boost::format("Variance Ratio = %g") % ratio).str(), Black(), kLinePlain, -1);
}

// The mark is part of the title, so it disappears with it in the layouts where the header puts the
// common title instead.
void OoGraph::BuildLegendHeaderMarked(const std::string& title) { BuildLegendHeader(title + "**"); }

// A standard error graph gets the line whatever its method. A prediction graph gets it only when
// the preference for its own family of methods selects that shading: the surface type for methods
// 7 to 9, the contour background for 4, 5, 6 and 13.
void OoGraph::AddStdErrorShadingLine() {
  if (!m_modelData) return;
  const int kind = m_modelData->GetResponseKind();
  const int method = m_modelData->GetGraphMethod();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const bool surface = (method == 7 || method == 8 || method == 9) && prefs.GetSurfaceTypeIndex() == 2;
  const bool contour =
      (method == 4 || method == 5 || method == 6 || method == 13) && prefs.GetContourBackgroundIndex() == 0;
  if (kind == kShowStdError || (kind == kShowPrediction && (surface || contour)))
    AddLegendLine("Std Error Shading", Black(), kLinePlain, -1);
}

// Writes the two ends of the colour range with a blank line between them, the high end first. The
// flag set here is a member and outlives the call; within it the flag decides which range is read
// and how the end values are coloured.
void OoGraph::AddResponseRangeLegend() {
  if (!m_modelData) return;
  const OoModelGraphData& data = *m_modelData;
  const int kind = data.GetResponseKind();
  const int method = data.GetGraphMethod();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int surface = prefs.GetSurfaceTypeIndex();
  m_shadingLegend =
      kind == kShowStdError ||
      ((method == 4 || method == 5 || method == 6 || method == 13) && prefs.GetContourBackgroundIndex() == 0) ||
      ((method == 7 || method == 8 || method == 9) && surface != 3 && surface != 4);
  OoFloatRange range = data.GetResponseRange();
  if (m_shadingLegend) {
    // With shading, the range of the shown kind is replaced by its colour range, and both ends are
    // turned into standard errors by ScaleError, so that the numbers match what the shading stands
    // for. Without a standard error function the ends stay unscaled.
    range = data.GetKindColourRange(true);
    if (const auto& model = data.GetStdErrorFunction()) {
      range.low = model->ScaleError(range.low);
      range.high = model->ScaleError(range.high);
    }
  }
  AddStdErrorShadingLine();
  const OoRef<OoFilter> format = data.GetAxisFormat(data.GetResponseAxisIndex(), true);
  // The ends of a response ramp are written in the ramp's own end colours, 1.0 for high and 0.0
  // for low. With standard error shading the numbers are black.
  AddLegendLine(FormatThrough(format, range.high), m_shadingLegend ? Black() : RampColor(1.0), kLineRange, -1);
  AddLegendLine("", Black(), kLinePlain, -1);
  AddLegendLine(FormatThrough(format, range.low), m_shadingLegend ? Black() : RampColor(0.0), kLineRange, -1);
}

// Lists the letters of the factors of kind 0. The blank line and the heading wait for the first
// such factor, so a design without one adds nothing, not even an empty heading.
void OoGraph::AddCategoricFactorsLegend(const OoModelGraphData& data) {
  const OoFactorSettings& settings = data.GetFactorSettings();
  bool first = true;
  for (std::size_t i = 0; i < settings.GetFactorCount(); ++i) {
    if (settings.kinds[i] != 0) continue;
    if (first) {
      AddLegendLine("", Black(), kLinePlain, -1);
      AddLegendLine("Categoric Factors", Black(), kLinePlain, -1);
      first = false;
    }
    AddLegendLine(Letter(static_cast<int>(i)), Black(), kLinePlain, -1);
  }
}

// Writes a line such as "X1 = A: Time = 30" for each axis factor. The value comes from the
// caller's list when that reaches the slot, otherwise from the selected design point, and is left
// out when neither has one.
void OoGraph::AddAxisFactorLegend(const OoFactorSettings& settings, const std::vector<std::string>* values,
                                  const OoModelGraphData& data) {
  const int count = settings.CountAxisFactors();
  const auto& points = const_cast<OoModelGraphData&>(data).GetAllDesignPoints();
  const int selected = data.GetSelectedPoint();
  for (int slot = 0; slot < count && slot < 4; ++slot) {
    const int f = settings.GetAxisFactor(slot);
    // An unset slot is skipped without renumbering the others: with slots 0 and 2 set, the lines
    // read X1 and X3, which keeps the numbers in step with the axes.
    if (f < 0) continue;
    std::string text =
        "X" + std::to_string(slot + 1) + " = " + Letter(f) + ": " + settings.GetFactorName(static_cast<std::size_t>(f));
    if (values != nullptr && static_cast<std::size_t>(slot) < values->size()) {
      text += " = " + (*values)[static_cast<std::size_t>(slot)];
    } else if (selected >= 0 && static_cast<std::size_t>(selected) < points.size() &&
               static_cast<std::size_t>(f) < points[static_cast<std::size_t>(selected)].size()) {
      text += " = " + FormatThrough(settings.filters[static_cast<std::size_t>(f)],
                                    points[static_cast<std::size_t>(selected)][static_cast<std::size_t>(f)]);
    }
    AddLegendLine(text, Black(), kLineFactor, -1);
  }
}

// Adds a heading and one line per off-axis factor of kind k, or nothing at all when no factor
// qualifies. The members are counted first because the heading needs the plural and must not stand
// alone.
void OoGraph::AddFactorLegendSection(int k, const OoFactorSettings& settings, const OoModelGraphData& data,
                                     int highlighted, std::vector<int> grayList) {
  const std::size_t n = settings.GetFactorCount();
  // A mixture kind matches only itself, while all the other kinds count as one: a section asked
  // for with any non-mixture k lists every non-mixture factor. An excluded factor is left out
  // unless it is also marked fixed. The size checks let onAxis and fixed be shorter than the list
  // of factors.
  const auto member = [&](std::size_t i) {
    if (i < settings.onAxis.size() && settings.onAxis[i] != 0) return false;
    const std::uint32_t kind = settings.kinds[i];
    const bool sameKind =
        kind == static_cast<std::uint32_t>(k) || (!IsMixtureType(static_cast<int>(kind)) && !IsMixtureType(k));
    const bool fixed = i < settings.fixed.size() && settings.fixed[i];
    return sameKind && (!settings.IsExcluded(static_cast<int>(i)) || fixed);
  };
  std::size_t members = 0;
  for (std::size_t i = 0; i < n; ++i) members += member(i) ? 1 : 0;
  if (members == 0) return;
  AddLegendLine(GetDisplayCodingName(k) + " " + FactorOrComponentWord(k) + (members > 1 ? "s" : ""), Black(),
                kLinePlain, -1);

  // The mixture groups that take part in the mixture rules, with their slack components.
  const bool several = settings.HasSeveralMixtureGroups();
  // Groups whose total is itself a factor are left out here. The order of the rest matters, since
  // the slack ids below are paired with these groups by position.
  std::vector<const OoMixtureGroup*> groups;
  for (const OoMixtureGroup& group : settings.mixtureGroups) {
    if (!group.totalIsFactor) groups.push_back(&group);
  }
  const std::vector<std::int32_t> ids = settings.GetMixtureGroupIds();
  const auto contains = [](const OoMixtureGroup& group, int f) {
    return std::find(group.components.begin(), group.components.end(), f) != group.components.end();
  };
  bool split = false;
  if (several) {
    const int a0 = settings.GetAxisFactor(0);
    const int a1 = settings.GetAxisFactor(1);
    // True when some group holds the first axis factor but not the second, that is, when the axes
    // run over different groups. With the groups A, B, C and D, E, F, the axes A and D split them
    // while A and B do not.
    for (const OoMixtureGroup* group : groups) split = split || (contains(*group, a0) && !contains(*group, a1));
  }
  const int method = data.GetGraphMethod();
  const std::vector<bool>& traced = data.GetTracedFactors();
  const int coding = GetProcessDisplayCoding();

  for (std::size_t i = 0; i < n; ++i) {
    if (!member(i)) continue;
    const int f = static_cast<int>(i);
    OoColor color = Black();
    // The highlighted factor keeps its highlight even when it is also in the gray list. That list
    // holds positions counted from 1, so an entry 3 grays the factor with index 2, letter C.
    if (f == highlighted)
      color = GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor);
    else if (std::find(grayList.begin(), grayList.end(), f + 1) != grayList.end())
      color = Gray();
    double x = settings.GetFactorLevel(i);
    std::string suffix;
    // Only with several groups, split axes and the section of kind 2 is a component written as an
    // expression; otherwise its plain level is shown.
    if (several && split && k == 2) {
      const auto slack = std::find(ids.begin(), ids.end(), f);
      if (slack != ids.end()) {
        const std::size_t l = static_cast<std::size_t>(slack - ids.begin());
        if (l < groups.size()) {
          // A slack component takes what the others leave of the group's total, so its line shows
          // the total followed by the letters to subtract. For a group A, B, C with total 100 and
          // slack C, the value reads "100 - A - B".
          x = groups[l]->total;
          for (const int c : groups[l]->components) {
            if (c != f) suffix += " - " + Letter(c);
          }
        }
      } else if (!ids.empty()) {
        for (std::size_t c = 0; c < groups.size(); ++c) {
          if (!contains(*groups[c], f)) continue;
          const int slackId = c < ids.size() ? ids[c] : -1;
          for (const int other : groups[c]->components) {
            if (other == f) continue;
            const bool onAxis = other >= 0 && static_cast<std::size_t>(other) < settings.onAxis.size() &&
                                settings.onAxis[static_cast<std::size_t>(other)] != 0;
            if (!onAxis && other != slackId)
              x -= settings.GetFactorLevel(static_cast<std::size_t>(other));
            else
              suffix += " - " + Letter(other);
          }
          break;
        }
      }
    }
    std::string text = (boost::format("%s%s = ") % (Letter(f) + ": ") % settings.GetFactorName(i)).str();
    // In methods 0 and 1 a star in front marks a factor that is not traced. A factor beyond the
    // end of the traced list gets no star.
    if ((method == 0 || method == 1) && i < traced.size() && !traced[i]) text = "*" + text;
    const OoRef<OoFilter>& filter = settings.filters[i];
    // Under display coding 1 the number is written with the filter's number format alone, not with
    // FormatValue. Factors of kind 0 always go through the filter.
    if (coding == 1 && settings.kinds[i] != 0)
      text += filter ? filter->GetFormat().Format(x) : OoFormat().Format(x);
    else
      text += FormatThrough(filter, x);
    if (several) text += suffix;
    AddLegendLine(text, color, kLineFactor, -1);
  }
}

// The kind of the first off-axis factor decides which section comes first, so the legend follows
// the order of the factors. Sections without members add nothing, which is why the calls below
// need not check whether a kind occurs.
void OoGraph::AddFactorLegendLines(const OoFactorSettings& settings, const OoModelGraphData& data, int highlighted,
                                   const std::vector<int>& grayList) {
  // Stands when every factor is on an axis; the sections then find no members and the legend stays
  // empty.
  int first = 1;
  for (std::size_t i = 0; i < settings.GetFactorCount(); ++i) {
    if (i < settings.onAxis.size() && settings.onAxis[i] != 0) continue;
    first = static_cast<int>(settings.kinds[i]);
    break;
  }
  const bool several = settings.HasSeveralMixtureGroups();
  if (IsMixtureType(first)) {
    AddFactorLegendSection(first, settings, data, highlighted, grayList);
    // The second mixture kind is asked for only with several groups: after kind 2 comes 3, after 3
    // comes 2. The non-mixture factors follow in a single call, because one such section takes
    // them all.
    if (several) AddFactorLegendSection(first == 2 ? 3 : 2, settings, data, highlighted, grayList);
    AddFactorLegendSection(1, settings, data, highlighted, grayList);
  } else {
    AddFactorLegendSection(first, settings, data, highlighted, grayList);
    AddFactorLegendSection(2, settings, data, highlighted, grayList);
    if (several) AddFactorLegendSection(3, settings, data, highlighted, grayList);
  }
}

// Puts the axis factors first, a blank line, then the remaining factors with none grayed. The null
// value list makes the axis lines fall back on the selected design point.
void OoGraph::AddFactorsLegend(const OoFactorSettings& settings, const OoModelGraphData& data, int highlighted) {
  AddAxisFactorLegend(settings, nullptr, data);
  AddLegendLine("", Black(), kLinePlain, -1);
  AddFactorLegendLines(settings, data, highlighted, {});
}

// INT_MAX as the index stands for the selected point. The index is a position among the shown
// runs, not a run number, and has to go through that list before the design is asked anything.
void OoGraph::AddDesignPointLegend(const OoModelGraphData& data, int index) {
  if (index == INT_MAX) index = data.GetSelectedPoint();
  OoDesign* design = data.GetDesign();
  if (design == nullptr) return;
  const OoIndex& runs = const_cast<OoModelGraphData&>(data).GetShownRuns();
  // Covers having no selection as well, when the index is negative, and a position left over from
  // a longer list of runs.
  if (index < 0 || static_cast<std::size_t>(index) >= runs.size()) return;
  const int run = runs[static_cast<std::size_t>(index)];
  const int status = design->GetRunDisplayStatus(run, data.GetResponseId());
  const int colorId = GetPointStatusColorId(status);
  // The colour id -2 means that the status has no line of its own; the run's lines below are added
  // all the same. For other statuses the colour id also serves as the kind of the line.
  if (colorId != -2) AddLegendLine("Design Point: " + PointStatusName(status), GetGraphColor(colorId), colorId, -1);
  AddRunLegend(run, *design);
}

// Run and run order count from 0 and are shown from 1: run 4 with order 0 reads "Std # 5 Run # 1".
void OoGraph::AddRunLegend(int run, const OoDesign& design) {
  AddLegendLine("Std # " + std::to_string(run + 1) + " Run # " + std::to_string(design.GetRunOrder(run) + 1), Black(),
                kLinePlain, -1);
  const std::string& comment = design.GetRunComment(run);
  // Only the legend shows the shortened comment; the design keeps the whole text, which is what
  // EditRunComment opens. The run goes along as the last argument to tie the line to its run.
  if (!comment.empty()) AddLegendLine("\"" + CutComment(comment) + "\"", Black(), kLineComment, run);
}

// The star matches the suffix on the standard error rows, so that all rows worked out from an
// adjusted variance carry the same mark.
std::string OoGraph::IntervalEndLabel(int kind, int side, bool adjusted) {
  const double alpha = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold).ToDouble();
  return ConfidencePercentText(alpha) + " " + IntervalTypeName(kind) + " " + BoundSideName(side) +
         (adjusted ? "*" : "");
}

// Adds the interval ends and the standard errors at one point to the record, and the key of each
// row to the list in the same order. Without a valid standard error function, or with no residual
// to estimate from, it adds no row.
void OoGraph::AddIntervalInfo(const OoFloatArray& point, OoFlagInfo& record, std::vector<OoFlagRowKey>& rows,
                              bool skipMean) {
  if (!m_modelData) return;
  const OoModelGraphData& data = *m_modelData;
  const int kind = data.GetResponseKind();
  if (kind == kShowPoe) return;
  const OoMathPrefs& math = GetMathPrefs();
  const double alpha = math.GetValue(OoMathPrefs::kSignificanceThreshold).ToDouble();
  const double proportion = math.GetValue(OoMathPrefs::kToleranceLevel).ToDouble();
  // The casts give null when there is no model or when it is of another type. The interval rows
  // need both ends, while the standard error rows further down do without them.
  auto* low = dynamic_cast<OoIntervalEndPointModel*>(data.GetIntervalLowModel().get());
  auto* high = dynamic_cast<OoIntervalEndPointModel*>(data.GetIntervalHighModel().get());
  for (OoIntervalEndPointModel* model : {low, high}) {
    // The preferences are put into the models on every call, ahead of any Evaluate, so a changed
    // threshold or tolerance level takes effect at the next point.
    if (model == nullptr) continue;
    model->SetAlpha(alpha);
    model->SetToleranceProportion(proportion);
  }

  // The starting values of 1 let a graph without analysis results pass the check on the residual
  // below.
  double meanSquare = 1.0;
  double df = 1.0;
  OoResponse* response = data.GetResponseInfo();
  if (response != nullptr && data.GetAnalysis() != nullptr) {
    if (const std::shared_ptr<AnovaResults> results = data.GetAnalysis()->GetAnovaResults()) {
      meanSquare = results->residual.MeanSquare();
      df = results->residual.df;
    }
  }
  const std::shared_ptr<OoCompModelStdError>& model = data.GetStdErrorFunction();
  // A fit without residual degrees of freedom or with a mean square of practically zero has no
  // usable error estimate. The comparisons are negated so that a NaN also ends the method here.
  if (!model || !model->IsValid() || !(df > 0) || !(std::fabs(meanSquare) > 3e-12)) return;

  double sm = model->Evaluate(point);
  if (kind != kShowStdError) sm = model->RescaleByEvaluator(sm);
  double v = model->GetSigma();
  std::string suffix;
  if (m_adjustedIntervals && response != nullptr) {
    if (const auto& poe = data.GetPoeFunction()) {
      const double s = poe->Evaluate(point);
      const double sigma = model->GetSigma();
      // The model's sigma is used as a variance, and the squared value s from the POE function
      // takes its place. The standard error of the mean is rescaled to fit: with sm = 2, sigma = 4
      // and s = 3 the new variance is 9 and sm becomes sqrt(4 / 4 * 9) = 3.
      v = s * s;
      sm = std::sqrt(sm * sm / sigma * s * s);
    }
    suffix = "*";
  }
  // Has to follow the adjustment, since it combines the final sm and v into the standard error of
  // a prediction.
  double sp = RootMeanSquare(sm, v, 1);

  const int responseIndex = m_responseIndex;
  // The record and the key list must stay in step: the row kind and response index stored in the
  // record are the same pair that the key carries.
  const auto addRow = [&](int rowKind, const std::string& label, double value, const OoRef<OoFilter>& filter) {
    record.SetRow(rowKind, responseIndex, label, value, filter);
    rows.push_back(OoFlagRowKey{rowKind, responseIndex});
  };

  const std::shared_ptr<OoFn>& prediction = data.GetPredictionModel();
  if (prediction && prediction->IsValid() && kind != kShowStdError && low != nullptr && high != nullptr) {
    const int side = ReadIntervalBoundPref(math);
    // Side 1 shows only the low ends, side 2 only the high ends, and any other value shows both.
    // With side 3 the models get flag 2, and all three intervals together make six rows.
    for (OoIntervalEndPointModel* end : {low, high}) end->SetSideFlag(side == 3 ? 2 : 1);
    const OoRef<OoFilter> format = record.GetResponseFilter();
    const bool adjusted = !suffix.empty();
    struct IntervalRows {
      int intervalKind;
      int lowRow;
      int highRow;
    };
    for (const IntervalRows& rowsOf : {IntervalRows{kIntervalPrediction, 4, 5}, IntervalRows{kIntervalConfidence, 2, 3},
                                       IntervalRows{kIntervalTolerance, 6, 7}}) {
      const std::string extra =
          rowsOf.intervalKind == kIntervalTolerance ? " (p=" + PercentText(proportion) + ")" : std::string();
      if (side != 2) {
        // The same two models serve all three intervals, so the kind must be set right before
        // Evaluate; otherwise the row would show the interval of the previous pass. After the loop
        // a model that was used is left on the tolerance kind.
        low->SetIntervalKind(rowsOf.intervalKind);
        addRow(rowsOf.lowRow, IntervalEndLabel(rowsOf.intervalKind, 1, adjusted) + extra, low->Evaluate(point), format);
      }
      if (side != 1) {
        high->SetIntervalKind(rowsOf.intervalKind);
        addRow(rowsOf.highRow, IntervalEndLabel(rowsOf.intervalKind, 2, adjusted) + extra, high->Evaluate(point),
               format);
      }
    }
  }

  if (GetResponseScaleMode() == 1 && response != nullptr && response->GetTransform().kind != kTransformNone) {
    // The standard errors belong to the transformed response and do not carry over to the original
    // scale as one number. Their rows are still added, with the missing value in them.
    sm = kMissingValue;
    sp = kMissingValue;
  }
  const std::string prefix = kind == kShowStdError ? model->GetErrorKindText() + " " : "SE ";
  // Despite its name the flag leaves out both standard error rows, the one for the prediction too;
  // the interval rows are already in by now.
  if (skipMean) return;
  const OoRef<OoFilter> seFormat = MakeFormatFilter(OoMathPrefs::GetStdErrFormat(math));
  addRow(10, prefix + "Mean" + suffix, sm, seFormat);
  addRow(11, prefix + "Pred" + suffix, sp, seFormat);
}

// Compares the factors with the model behind what is shown: the standard error function's own
// model on a standard error graph, otherwise the response's model. It adds nothing without a model
// or when every factor is accounted for.
void OoGraph::AddFactorsNotInModelLegend(const OoModelGraphData& data) {
  const int kind = data.GetResponseKind();
  if (kind == kShowDesirability) return;
  const OoResponse* response = data.GetResponseInfo();
  const OoUserModel* model = nullptr;
  int slack = -1;
  if (kind == kShowStdError && data.GetStdErrorFunction()) {
    model = &data.GetStdErrorFunction()->GetModel();
  } else if (response != nullptr && response->model) {
    model = &response->GetModel();
    if (const OoAnalysisTraits* traits = response->GetAnalysisTraits()) slack = traits->GetSlackComponent();
  }
  if (model == nullptr) return;
  const OoFactorSettings& settings = data.GetFactorSettings();
  std::vector<int> missing;
  for (std::size_t i = 0; i < settings.GetFactorCount(); ++i) {
    const int f = static_cast<int>(i);
    // Excluded factors are no candidates for the model, and a slack component is left out of its
    // model by design, so neither is reported. The slack is looked up only for a response's model
    // and otherwise stays -1, which matches no factor.
    if (!model->UsesFactor(f) && !settings.IsExcluded(f) && f != slack) missing.push_back(f);
  }
  if (missing.empty()) return;
  AddLegendLine("", Black(), kLinePlain, -1);
  AddLegendLine("Factors not in Model", Black(), kLinePlain, -1);
  for (const int f : missing) AddLegendLine(Letter(f), Black(), kLineFactor, -1);
}

// Tells whether the axes show something that the model does not depend on. The order of the checks
// matters: a simulated response or one with a slack component or component groups answers false
// even when its model is empty.
bool OoGraph::AxisFactorsNotInModel(const OoModelGraphData& data) {
  const OoResponse* response = data.GetResponseInfo();
  if (response == nullptr || response->IsSimulated()) return false;
  const OoAnalysisTraits* traits = response->GetAnalysisTraits();
  if (traits != nullptr && (traits->GetSlackComponent() != -1 || traits->HasComponentGroups())) return false;
  const OoFactorSettings& settings = data.GetFactorSettings();
  const int n = settings.CountAxisFactors();
  // No axis factors or no terms count as true. The pointer is tested before GetModel is called, so
  // a response without a model never gets that far.
  if (n == 0 || !response->model || response->GetModel().IsEmpty()) return true;
  const OoUserModel& model = response->GetModel();
  for (int slot = 0; slot < n && slot < 4; ++slot) {
    const int f = settings.GetAxisFactor(slot);
    // One unused axis factor is enough; an unset slot does not count as one.
    if (f >= 0 && !model.UsesFactor(f)) return true;
  }
  return false;
}

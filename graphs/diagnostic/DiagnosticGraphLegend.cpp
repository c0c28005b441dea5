// The legend of the diagnostic graphs but the Box-Cox plot: the response
// with its transform, notes on the residuals, how the points are coloured
// and the selected point.
#include "graphs/diagnostic/OoDiagnosticGraph.h"

#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/OoGraphHolder.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/values/MissingValues.h"
#include "graphs/xy/OoPointGroup.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Marker codes passed with a legend line: plain text, a coloured marker, or a swatch of the colour
// ramp.
constexpr int kLegendTextOnly = -1;
constexpr int kLegendMarker = 0;
constexpr int kLegendRamp = -4;
// Serves twice: compared with the colour id of a point's status, and passed on as both colour and
// marker code of the legend line.
constexpr int kLegendVerification = -13;
constexpr int kRowStatusIgnored = 1;

OoColor Black() { return StandardColor(1); }
OoColor Red() { return StandardColor(5); }

// A missing value gives empty text, so a ramp line then shows its swatch without a number.
std::string Formatted(const OoFormat& format, double value) {
  if (IsMissing(value)) return std::string();
  return format.Format(value);
}

}  // namespace

// Clears the legend, so it has to run before any other section adds its lines; BuildLegend calls
// it first.
void OoDiagnosticGraph::AddLegendHeader() {
  ClearLegend();
  AddProgramNameLine();
  AddLegendLine(m_data ? m_data->legendTitle : std::string(), Black(), kLegendTextOnly, 0);
  if (m_data && m_curvatureNote && m_data->IsCurvatureAdjusted())
    AddLegendLine("(adjusted for curvature)", Black(), kLegendTextOnly, 0);
  // The cancellation lines depend on the graph warnings preference, as do the notes
  // AddResidualNotes adds below.
  if (m_data && m_data->IsPrimaryCancelled() && GetGraphPrefs().GetFlag(OoGraphPrefs::kShowGraphWarnings)) {
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine("Diagnostic calculations were cancelled.", Red(), kLegendTextOnly, 0);
    AddLegendLine("Not all diagnostics are displayed.", Red(), kLegendTextOnly, 0);
  }
  AddResidualNotes();
}

// Adds at most one of two notes. A studentizing failure is looked at first and shuts out the
// recommendation, even when no value turns out to be missing.
void OoDiagnosticGraph::AddResidualNotes() {
  if (!m_data || !GetGraphPrefs().GetFlag(OoGraphPrefs::kShowGraphWarnings)) return;
  const OoCaseDiagnostics* set = m_data->GetActiveSet();
  // No active set, or one without internally studentized values, counts as nothing missing, so the
  // failure note stays away.
  const bool missingStudentized =
      set != nullptr && std::any_of(set->internallyStudentized.begin(), set->internallyStudentized.end(),
                                    [](double v) { return IsMissing(v); });
  if (m_studentizedFailure) {
    if (!missingStudentized) return;
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine("Unable to calculate all studentized residuals.", Red(), kLegendTextOnly, 0);
    AddLegendLine("Switch to non-studentized residuals.", Red(), kLegendTextOnly, 0);
  } else if (m_data->GetEffectiveResidualKind() == 0 && IsResidualGraph()) {
    // The effective kind is tested, not the chosen one: a studentized choice that fell back to raw
    // residuals for want of values also gets this note.
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine("Studentized residuals recommended", Red(), kLegendTextOnly, 0);
  }
}

// Sets the order of the sections. Without data the shown type is taken as residuals against
// predicted, and the sections that need a design return at once.
void OoDiagnosticGraph::BuildLegend() {
  AddLegendHeader();
  AddColorBySection();
  const int shown = m_data ? m_data->GetShownGraphType() : kDiagResVsPred;
  if (shown != kDiagBoxCox && shown != kDiagCaseStatistics) AddColorByValueSection();
  if (m_data && m_data->multiDfTerms && shown == kDiagRunsVsDFBETAS) {
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine("No DFBETAS for", Black(), kLegendTextOnly, 0);
    AddLegendLine("  terms > 1 DF", Black(), kLegendTextOnly, 0);
  }
  AddSelectedPointSection();
  // Comes last, so that the holder is told once, after the lines are complete.
  if (OoGraphHolder* holder = GetHolder()) holder->InvalidateLegend();
}

// The design columns: standard order, run, block, group, design id, space
// and build point types, row status.
void OoDiagnosticGraph::AddColorBySection() {
  // The range test on the kind relies on the design columns standing next to each other in the
  // enumeration, from standard order to row status. Response and factor columns are left to
  // AddColorByValueSection.
  OoDesign* design = m_data ? m_data->GetDesign() : nullptr;
  if (!design) return;
  const int column = m_data->colorByColumn;
  const int kind = m_data->columns.GetKind(column);
  if (kind < kGraphColumnStdOrder || kind > kGraphColumnRowStatus) return;
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  AddLegendLine("Color points by", Black(), kLegendTextOnly, 0);
  AddLegendLine(m_data->columns.GetColumnName(column), Black(), kLegendTextOnly, 0);
  // Writes the high end above the low end with an empty line between them, using the two extreme
  // colours of the ramp.
  const auto ramp = [&](const std::string& high, const std::string& low) {
    AddLegendLine(high, RampColor(1.0), kLegendRamp, 0);
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine(low, RampColor(0.0), kLegendRamp, 0);
  };
  switch (kind) {
    case kGraphColumnBlock:
      // Blocks are numbered from 1 and colours from 0, so block 3 takes colour 2.
      for (int i = 1; i <= design->GetBlockCount(); ++i)
        AddLegendLine(std::to_string(i), GetGraphColor(i - 1, true), kLegendMarker, 0);
      break;
    case kGraphColumnGroup:
      ramp(Formatted(OoFormat::General(), m_colorRange.high), Formatted(OoFormat::General(), m_colorRange.low));
      break;
    case kGraphColumnSpacePointType:
    case kGraphColumnBuildPointType:
    case kGraphColumnRowStatus: {
      // The set drops repeated codes and sorts them, and a code's place in that order picks its
      // colour.
      std::set<int> codes;
      std::map<int, std::string> sets;
      for (int row : m_runRows) {
        // Rows outside the design are passed over, since the design is asked about each remaining
        // row by index.
        if (row < 0 || row >= design->GetRunCount()) continue;
        if (kind == kGraphColumnSpacePointType) {
          std::map<int, int> types;
          design->GetSpacePointTypes(types, row);
          // The key is just the running count, so each row adds an entry, repeats included; the
          // distinct set further down removes the repeats and sorts the texts.
          sets.emplace(static_cast<int>(sets.size()), FormatPointTypeSet(types));
        } else {
          codes.insert(kind == kGraphColumnBuildPointType ? design->GetBuildPointType(row) : design->GetRowStatus(row));
        }
      }
      std::vector<std::string> names;
      if (kind == kGraphColumnSpacePointType) {
        std::set<std::string> distinct;
        for (const auto& [index, text] : sets) distinct.insert(text);
        names.assign(distinct.begin(), distinct.end());
      }
      int position = 0;
      if (kind == kGraphColumnSpacePointType) {
        for (const std::string& name : names) AddLegendLine(name, GetGraphColor(position++, true), kLegendMarker, 0);
      } else {
        for (int code : codes) {
          // The position is taken before ignored rows are skipped, so leaving them out does not
          // shift later colours. With codes 0, 1 and 2, code 1 gets no line and code 2 still has
          // colour 2.
          const int at = position++;
          if (kind == kGraphColumnRowStatus && code == kRowStatusIgnored) continue;
          AddLegendLine(kind == kGraphColumnBuildPointType ? PointTypeName(code) : RowStatusName(code),
                        GetGraphColor(at, true), kLegendMarker, 0);
        }
      }
      break;
    }
    default: {
      // Remaining columns are shown as a ramp from 1 up to a count: the distinct ids for the
      // design id column, otherwise the number of points. With 20 points the ends read 20 and 1.
      const int count =
          kind == kGraphColumnDesignId ? design->CountDistinctDesignIds() : static_cast<int>(GetPointX().size());
      ramp(std::to_string(count), "1");
      break;
    }
  }
}

// A response or factor column.
void OoDiagnosticGraph::AddColorByValueSection() {
  OoDesign* design = m_data ? m_data->GetDesign() : nullptr;
  if (!design) return;
  const int column = m_data->colorByColumn;
  if (m_data->columns.IsResponseColumn(column)) {
    const OoResponse* response = design->GetResponse(m_data->columns.ToResponseIndex(column));
    if (!response) return;
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine("Color points by value of", Black(), kLegendTextOnly, 0);
    const OoTransform& transform = response->GetTransform();
    // One flag decides both the name and the range, so the two always agree. The transform is left
    // out when the range fails its domain check, or on the untransformed predicted against actual
    // graph in response scale mode 1.
    const bool untransformed =
        transform.CheckDomainPair(m_colorRange) != 0 ||
        (m_data->GetShownGraphType() == kDiagActualVsPredUntrans && m_data->responseScaleMode == 1);
    AddLegendLine((untransformed ? response->name : transform.FormatName(response->name, 0)) + ":", Black(),
                  kLegendTextOnly, 0);
    const OoFloatRange range = untransformed ? m_colorRange : transform.TransformPair(m_colorRange);
    const OoFormat format = response->GetNumberFormat(m_data->responseScaleMode);
    AddLegendLine(Formatted(format, range.high), RampColor(1.0), kLegendRamp, 0);
    // Equal ends need only one line; a second would repeat the same number in another colour.
    if (range.low != range.high) {
      AddLegendLine("", Black(), kLegendTextOnly, 0);
      AddLegendLine(Formatted(format, range.low), RampColor(0.0), kLegendRamp, 0);
    }
    return;
  }
  if (!m_data->columns.IsFactorColumn(column, false)) return;
  const OoFactor* factor = design->GetFactor(m_data->columns.ToFactorIndex(column));
  if (!factor) return;
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  if (factor->IsCategoric()) {
    AddLegendLine("Color points by level of", Black(), kLegendTextOnly, 0);
    AddLegendLine(factor->name + ":", Black(), kLegendTextOnly, 0);
    // The level index is the colour index, so levels without any point are listed as well.
    for (int level = 0; level < factor->GetLevelCount(); ++level)
      AddLegendLine(factor->GetLevelName(level), GetGraphColor(level, true), kLegendMarker, 0);
    return;
  }
  AddLegendLine("Color points by value of", Black(), kLegendTextOnly, 0);
  AddLegendLine(factor->name + ":", Black(), kLegendTextOnly, 0);
  const OoFormat format = factor->GetNumberFormat(false);
  // The ends are the factor's own low and high settings, not the range of the plotted values as
  // for a response.
  AddLegendLine(Formatted(format, factor->high), RampColor(1.0), kLegendRamp, 0);
  if (factor->low != factor->high) {
    AddLegendLine("", Black(), kLegendTextOnly, 0);
    AddLegendLine(Formatted(format, factor->low), RampColor(0.0), kLegendRamp, 0);
  }
}

// A negative index means that no point is selected, and the section is left out.
void OoDiagnosticGraph::AddSelectedPointSection() {
  if (m_selectedPoint < 0) return;
  if (static_cast<std::size_t>(m_selectedPoint) >= m_runRows.size()) {
    // A selection beyond the current points is dropped before the broadcast, so receivers already
    // find it cleared. With 10 rows, index 10 is the first to be dropped.
    m_selectedPoint = -1;
    OoPointClick click;
    Broadcast(kGraphMsgPointClicked, &click);
    return;
  }
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  const std::size_t i = static_cast<std::size_t>(m_selectedPoint);
  const OoFloatArray& x = GetPointX();
  const OoFloatArray& y = GetPointY();
  // The point needs both coordinates; if one is absent or missing, neither the run description nor
  // the X and Y lines are added.
  if (i >= x.size() || i >= y.size() || IsMissing(x[i]) || IsMissing(y[i])) return;
  OoDesign* design = m_data ? m_data->GetDesign() : nullptr;
  const int row = m_runRows[i];
  // A row outside the design loses only the run lines; its coordinates are still written below.
  if (design && row >= 0 && row < design->GetRunCount()) {
    const int status = design->GetRunDisplayStatus(row, m_data->responseId);
    // Only this status is spelled out, in its own colour, ahead of the general description of the
    // run.
    if (GetPointStatusColorId(status) == kLegendVerification)
      AddLegendLine("Design Point: " + PointStatusName(status), GetGraphColor(kLegendVerification, false),
                    kLegendVerification, 0);
    AddRunLegend(row, *design);
  }
  OoFormat xFormat;
  OoFormat yFormat;
  GetXFormat(xFormat);
  GetYFormat(yFormat);
  AddLegendLine("X: " + xFormat.Format(x[i]), Black(), kLegendTextOnly, 0);
  AddLegendLine("Y: " + yFormat.Format(y[i]), Black(), kLegendTextOnly, 0);
}

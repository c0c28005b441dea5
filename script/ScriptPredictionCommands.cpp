/*
 * Turns a script command's arguments into a list of factor points and writes reports at those
 * points through the shared export frame. The point collectors append to one vector in a fixed
 * order, and the writing lambda then moves a single OoFactorSettings from point to point, so
 * whatever a report reads from it must be set again for each point. Anything that can refuse the
 * command outright is settled before WriteScriptReport is called. The AMT export derives its
 * points from the design alone and builds its prediction and confirmation reports in two passes
 * over the same list.
 */
#include "script/ScriptPredictionCommands.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFilter.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"
#include "foundation/text/StringUtils.h"
#include "optimization/OoOptimization.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "reports/optimization/OoPointPredictionReport.h"
#include "reports/optimization/PredictionSetup.h"
#include "foundation/export/OoExportStream.h"
#include "script/OoScriptArgs.h"
#include "script/OoScriptCommands.h"
#include "script/ScriptAnalysisCommands.h"
#include "script/ScriptCommandSupport.h"
#include "script/ScriptExportCommands.h"
#include "xml/OoXmlStream.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A point in each factor's default coding with the 1-based run order of the
// run it comes from, 0 for any other point.
struct PredictionPoint {
  // One value per factor, in the design's factor order; the size is checked again by IsUsablePoint
  // just before writing.
  OoFloatArray values;
  int runNumber = 0;
};

// Holds the process display coding at actual units while actual points are
// read, and puts the previous coding back on every way out.
class ActualDisplayCoding {
 public:
  // SetProcessDisplayCoding answers the coding it replaces, so the switch and the saving are one
  // step.
  ActualDisplayCoding() : m_saved(SetProcessDisplayCoding(kCodingActual)) {}
  ~ActualDisplayCoding() { SetProcessDisplayCoding(m_saved); }
  ActualDisplayCoding(const ActualDisplayCoding&) = delete;
  ActualDisplayCoding& operator=(const ActualDisplayCoding&) = delete;

 private:
  int m_saved;
};

const char* ModeWord(bool confirm) { return confirm ? "confirm" : "predict"; }

// The reason goes directly before the closing full stop, so a caller brings its own colon: ":
// coded value invalid" gives "Cannot predict bad point: coded value invalid." and an empty reason
// gives "Cannot predict bad point."
void LogBadPoint(bool confirm, const std::string& reason) {
  GetScriptCommands().WriteLog(std::string("\nCannot ") + ModeWord(confirm) + " bad point" + reason + ".", true);
}

// The marker counts wherever it stands in the list, even beside ordinary indices.
bool HoldsAll(const std::vector<int>& indices) {
  return std::find(indices.begin(), indices.end(), OoScriptArgs::kAllIndices) != indices.end();
}

// The row is a standard order index; a run order index must go through GetStdOrderOfRun first.
OoFloatArray RunPointOfRow(const OoDesign& design, int row) {
  OoFloatArray point;
  design.GetRunPoint(point, row);
  return point;
}

// A point of another size is dropped here without a log line. Missing values pass and are caught
// later by IsUsablePoint.
void AddCodedPoints(const OoScriptArgs& args, const OoDesign& design, std::vector<PredictionPoint>& points) {
  const std::size_t factors = static_cast<std::size_t>(design.GetFactorCount());
  for (const OoFloatArray& values : args.GetCodedPoints())
    if (values.size() == factors) points.push_back({values, 0});
}

// The actual points in default coding; false, with the reason logged, at
// the first level the factor does not know or value past the coded limit.
bool AddActualPoints(const OoScriptArgs& args, const OoDesign& design, const OoFactorSettings& settings, bool confirm,
                     std::vector<PredictionPoint>& points) {
  const int factors = design.GetFactorCount();
  // Must live for the whole loop, because DisplayToDefault below reads the texts in the process
  // display coding.
  const ActualDisplayCoding actual;
  for (const OoStringArray& texts : args.GetActualPoints()) {
    // A wrong number of texts skips just this point, while a bad level or value further down ends
    // the whole command.
    if (static_cast<int>(texts.size()) != factors) continue;
    OoFloatArray values;
    for (int i = 0; i < factors; ++i) {
      const OoFactor& factor = *design.GetFactor(i);
      const std::string& text = texts[static_cast<std::size_t>(i)];
      if (factor.GetType() == kFactorCategoric) {
        const OoRef<OoFilter>& filter = settings.filters[static_cast<std::size_t>(i)];
        // A factor without a filter gets -1, which takes the same way out as a text the filter
        // does not know.
        const double level = filter ? filter->ParseText(text) : -1.0;
        // Written as a negated comparison so that a NaN, for which each comparison is false, is
        // refused as well.
        if (!(level >= 0.0) || IsMissing(level)) {
          LogBadPoint(confirm, ": categoric factor level not found");
          return false;
        }
        values.push_back(level);
        continue;
      }
      const double value = factor.DisplayToDefault(std::atof(text.c_str()));
      if (!CheckCodedLimit(value, true)) {
        // The limit check queued message 81 with the value and its bounds.
        ShowQueuedError();
        LogBadPoint(confirm, ": coded value invalid");
        return false;
      }
      values.push_back(value);
    }
    points.push_back({values, 0});
  }
  return true;
}

// Each point carries its run order plus one whichever list named it, since 0 is kept for points
// that are no run.
void AddRuns(const OoScriptArgs& args, const OoDesign& design, std::vector<PredictionPoint>& points) {
  const int runs = design.GetRunCount();
  const std::vector<int> byRunOrder = args.GetRunIndices();
  const std::vector<int> byStdOrder = args.GetStdIndices();
  // Either list saying "all" replaces both, so a run is not added a second time by the other list.
  // Without "all", a run named in both lists gives two points.
  if (HoldsAll(byRunOrder) || HoldsAll(byStdOrder)) {
    for (int order = 0; order < runs; ++order)
      points.push_back({RunPointOfRow(design, design.GetStdOrderOfRun(order)), order + 1});
    return;
  }
  // Indices outside 0 to runs - 1 are passed over silently. Index 0 reads the row that ran first
  // and gets run number 1.
  for (const int order : byRunOrder)
    if (order >= 0 && order < runs)
      points.push_back({RunPointOfRow(design, design.GetStdOrderOfRun(order)), order + 1});
  // Here the index is already the row, and the run number has to be looked up: row 4 with run
  // order index 2 becomes run number 3.
  for (const int row : byStdOrder)
    if (row >= 0 && row < runs) points.push_back({RunPointOfRow(design, row), design.GetRunOrder(row) + 1});
}

void AddSolutions(const OoScriptArgs& args, const OoDesign& design, std::vector<PredictionPoint>& points) {
  const std::vector<int> indices = args.GetSolutionIndices();
  // Leaving here keeps a command that names no solution from starting the search below.
  if (indices.empty()) return;
  const std::shared_ptr<OoOptimization> optimization = design.GetOptimization();
  if (optimization == nullptr) return;
  // The search has to come before the count is read, since the indices are checked against that
  // count.
  if (!optimization->IsSearchDone()) optimization->SearchOptimum();
  const int count = optimization->GetSolutionCount();
  if (HoldsAll(indices)) {
    for (int u = 0; u < count; ++u) points.push_back({optimization->GetSolution(u).point, 0});
    return;
  }
  for (const int u : indices)
    if (u >= 0 && u < count) points.push_back({optimization->GetSolution(u).point, 0});
}

// The prediction choices every report shares; in confirm mode the command's
// alpha, number of runs and interval side where it gives them.
PredictionSetup MakePredictionSetup(const OoScriptArgs& args, bool confirm) {
  PredictionSetup setup;
  // In predict mode the defaults stay, even when the arguments give an alpha, a number of runs or
  // an interval side.
  if (!confirm) return setup;
  if (!IsMissing(args.GetAlpha())) setup.confirmationAlpha = args.GetAlpha();
  if (args.GetConfirmationRuns() >= 1) setup.n = args.GetConfirmationRuns();
  if (args.GetIntervalBound() != OoScriptArgs::kBoundNone) {
    setup.side = args.GetIntervalBound();
    setup.sideChosen = true;
  }
  return setup;
}

// The confirmation table's response columns, and the stored data of the
// settings' point made current.
void SelectConfirmationPoint(OoDesign& design, const OoFactorSettings& settings) {
  // The response columns are brought up to date before the point's stored data is selected; a
  // design without a confirmation table skips the selection.
  design.SyncConfirmationResponses();
  if (design.GetConfirmationTable() != nullptr) design.GetConfirmationTable()->SelectPoint(settings);
}

bool IsUsablePoint(const OoFloatArray& values, const OoDesign& design) {
  return values.CountInvalid() == 0 && static_cast<int>(values.size()) == design.GetFactorCount();
}

// The design's reference point; a design that has stored none (or one of
// another size) computes and stores it first.
OoFloatArray StoredReferencePoint(OoDesign& design) {
  OoFloatArray point;
  design.GetReferencePoint(point, true);
  if (static_cast<int>(point.size()) != design.GetFactorCount()) design.ComputeReferencePoint(point);
  return point;
}

// ------------------------------------------------------------------ the AMT table

// The smallest and largest value factor i takes in the runs; missing values
// are passed over.
std::pair<double, double> RunValueEnds(const OoDesign& design, int i) {
  // Both ends start as missing and stay so when no run has a value, which MakeEndPoint then
  // refuses. The values 170, missing, 180, 165 give 165 and 180.
  double low = kMissingValue;
  double high = kMissingValue;
  const OoFactor& factor = *design.GetFactor(i);
  const std::size_t runs = std::min(factor.size(), static_cast<std::size_t>(design.GetRunCount()));
  for (std::size_t r = 0; r < runs; ++r) {
    const double x = factor[r];
    if (IsMissing(x)) continue;
    if (IsMissing(low) || x < low) low = x;
    if (IsMissing(high) || x > high) high = x;
  }
  return {low, high};
}

// The stored reference point with factor i at v, its mixtures completed
// (a second try from where the first left it); else the first run that
// takes v for factor i; none when neither.
bool MakeEndPoint(const OoDesign& design, const OoFloatArray& stored, const OoFloatArray& centre, int i, double v,
                  OoFloatArray& point) {
  // On false the point may still hold a half-completed mixture, so a caller must not use it.
  point = stored;
  if (static_cast<std::size_t>(i) >= point.size() || IsMissing(v)) return false;
  point[static_cast<std::size_t>(i)] = v;
  const bool mixture = design.HasMixtureComponents();
  // Marks factor i as held when it is a mixture component, so that completing the mixture has to
  // change the others and not the value v asked for.
  OoZRArray<bool> fixed(static_cast<std::size_t>(design.GetFactorCount()), false);
  if (design.GetFactor(i)->IsMixture()) fixed[static_cast<std::size_t>(i)] = true;
  const auto complete = [&] {
    bool adjusted = false;
    bool ok = design.CompleteMixturePoint(point, centre, adjusted, fixed);
    if (ok && mixture) ok = design.CheckMixtureSums(point, 1e-12, 0);
    return ok;
  };
  bool ok = complete();
  if (!ok && mixture) ok = complete();
  if (ok) return true;
  for (int row = 0; row < design.GetRunCount(); ++row) {
    const OoFloatArray run = RunPointOfRow(design, row);
    // The run's whole point is taken, so the other factors then stand at that run's values and no
    // longer at the reference point.
    if (IsNearlyEqual(run[static_cast<std::size_t>(i)], v, 1e-4, true)) {
      point = run;
      return true;
    }
  }
  return false;
}

// The centre comes first, then low and high of each factor: two factors give at most 1 + 2 * 2 = 5
// points. Duplicates stay, so a factor with one value in all runs adds its point twice.
std::vector<OoFloatArray> MakeAmtPoints(OoDesign& design) {
  const OoFloatArray stored = StoredReferencePoint(design);
  OoFloatArray centre;
  design.ComputeReferencePoint(centre);
  std::vector<OoFloatArray> points{centre};
  for (int i = 0; i < design.GetFactorCount(); ++i) {
    const auto [low, high] = RunValueEnds(design, i);
    for (const double v : {low, high}) {
      OoFloatArray point;
      if (MakeEndPoint(design, stored, centre, i, v, point)) points.push_back(point);
    }
  }
  return points;
}

// A study without responses to analyse (no design yet) has nothing to
// predict: message 231 with "Invalid analysis.".
bool HasAnalyses(const OoDocument& document) {
  if (!document.GetAnalyses().empty()) return true;
  ShowCannotAnalyzeResponse("Invalid analysis.");
  return false;
}

}  // namespace

bool WritePredictionReports(const OoScriptArgs& args, bool confirm) {
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  if (!HasAnalyses(document)) return false;
  OoFactorSettings settings;
  // Must precede AddActualPoints, which reads the categoric filters from these settings by factor
  // index.
  design.InitFactorSettings(settings);

  std::vector<PredictionPoint> points;
  AddCodedPoints(args, design, points);
  if (!AddActualPoints(args, design, settings, confirm, points)) return false;
  AddRuns(args, design, points);
  AddSolutions(args, design, points);
  // Tests what was collected, not what is usable: a single coded point with a missing value keeps
  // the reference point out and is logged later.
  if (points.empty()) points.push_back({StoredReferencePoint(design), 0});

  PredictionSetup setup = MakePredictionSetup(args, confirm);
  // Set inside the lambda once a point passes the check. If all points are skipped the target may
  // be written, yet the command still fails.
  bool used = false;
  const bool written = WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    for (const PredictionPoint& point : points) {
      if (!IsUsablePoint(point.values, design)) {
        LogBadPoint(confirm, "");
        continue;
      }
      settings.SetLevels(point.values);
      // Set for points that are no run too; otherwise the shared settings would keep the number of
      // the run before.
      settings.SetSelectedRun(point.runNumber);
      std::unique_ptr<OoPointPredictionReport> report;
      if (confirm) {
        // Needs the levels set above, because the table looks up its stored data by the settings'
        // point.
        SelectConfirmationPoint(design, settings);
        report = CreateConfirmationReport(design, document.GetAnalyses(), settings, setup);
      } else {
        report = CreatePointPredictionReport(design, document.GetAnalyses(), settings, setup, false);
      }
      if (report != nullptr) report->Write(stream, kWholeReportRange);
      used = true;
    }
    return true;
  });
  return written && used;
}

bool ExportPointPrediction(int /*integerArgument*/, std::string argumentText) {
  return WritePredictionReports(OoScriptArgs(std::move(argumentText)), false);
}

bool ExportConfirmation(int /*integerArgument*/, std::string argumentText) {
  return WritePredictionReports(OoScriptArgs(std::move(argumentText)), true);
}

bool ExportAMTPoints(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  if (!HasAnalyses(document)) return false;
  OoFactorSettings settings;
  design.InitFactorSettings(settings);
  for (int i = 0; i < design.GetFactorCount(); ++i)
    if (design.GetFactor(i)->IsMixture()) settings.RemoveFromAxes(i);
  // Collected before the target is opened, and used unchanged by both passes below.
  const std::vector<OoFloatArray> points = MakeAmtPoints(design);

  // XML whatever the extension, empty cells written.
  const ScriptStreamFactory makeXml = [](OoStream& target) -> std::unique_ptr<OoExportStream> {
    return std::make_unique<OoXmlStream>(&target);
  };
  return WriteScriptReport(args.GetFileName(), makeXml, [&](OoExportStream& stream) {
    // The root's name has to be in place before BeginDocument.
    stream.SetDocumentElementName("amtReport", false);
    stream.BeginDocument(OoRect{0, 0, 0, 0});
    for (const OoFloatArray& point : points) {
      settings.SetLevels(point);
      // A fresh setup for each report, so nothing a report might change in it reaches the next
      // one.
      PredictionSetup setup;
      const std::unique_ptr<OoPointPredictionReport> report =
          CreatePointPredictionReport(design, document.GetAnalyses(), settings, setup, false);
      if (report != nullptr) report->Write(stream, kWholeReportRange);
    }
    // A second pass rather than one shared loop, so that the confirmation reports follow after the
    // last prediction report.
    for (const OoFloatArray& point : points) {
      settings.SetLevels(point);
      PredictionSetup setup;
      const std::unique_ptr<OoConfirmationReport> report =
          CreateConfirmationReport(design, document.GetAnalyses(), settings, setup);
      if (report != nullptr) report->Write(stream, kWholeReportRange);
    }
    // The reports named their own roots meanwhile.
    stream.SetDocumentElementName("amtReport", false);
    stream.EndDocument();
    return true;
  });
}

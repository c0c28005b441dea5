/*
 * Turns script command lines into report files: a handler parses its argument text, gets the data
 * it needs from the open document, then hands WriteScriptReport a lambda that writes the report,
 * and the outcome becomes the command's answer. Response reports first look up an analysis, and
 * the ANOVA and the selection log go through GetFittedAnalysis, which may refit it. Handlers can
 * change shared document state on the way, such as a response's fit, the evaluated model or the
 * optimization's search, so the order of commands in a script matters. ExportDesign and ExportDTD
 * do not use WriteScriptReport.
 */
#include "script/ScriptExportCommands.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/FillCaseDiagnostics.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/tables/OoDesignTable.h"
#include "document/study/CoefficientsTableFactory.h"
#include "document/files/DesignFiles.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/io/FileReplacement.h"
#include "document/files/ExportStreamFactory.h"
#include "document/binary/OoDiskStream.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoRect.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoSumSquares.h"
#include "foundation/runtime/MainFramePosting.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoBasicAnovaReport.h"
#include "reports/analysis/OoCoefficientsTable.h"
#include "reports/analysis/OoDiagnosticsReport.h"
#include "reports/analysis/OoEffectsTable.h"
#include "reports/analysis/OoFitSummaryReport.h"
#include "reports/analysis/OoREMLReport.h"
#include "foundation/export/OoExportStream.h"
#include "reports/optimization/OoOptiSetupReport.h"
#include "reports/optimization/OoOptiSolutionReport.h"
#include "reports/optimization/OoOverlayRangeReport.h"
#include "reports/analysis/SelectionReport.h"
#include "reports/design/OoConstraintReport.h"
#include "reports/design/OoDesignInfoTable.h"
#include "reports/design/OoDesignStatusReport.h"
#include "reports/evaluation/OoEvaluationReport.h"
#include "script/OoScriptArgs.h"
#include "script/OoScriptCommands.h"
#include "script/ScriptAnalysisCommands.h"
#include "script/ScriptCommandSupport.h"
#include "xml/DtdExport.h"
#include "xml/OoXmlStream.h"

#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

// The root element of the analysis export.
constexpr int kAnalysisReportElement = 368;
// Why a factorial analysis exports no fit summary.
constexpr const char* kNoFactorialFitSummary =
    "A factorial analysis has no fit summary; ExportEffects writes its effects list.";

// The analysis of the command's response; empty, with "Invalid analysis."
// after the lookup's own message, when there is none.
std::shared_ptr<OoAnalysisData> LookUpAnalysis(const OoScriptArgs& args) {
  std::shared_ptr<OoAnalysisData> analysis = GetScriptAnalysis(ScriptResponsePosition(args.GetResponseIndex()));
  if (analysis == nullptr) ShowCannotAnalyzeResponse("Invalid analysis.");
  return analysis;
}

// An analysis without traits counts as not factorial: ExportAnalysis then writes its fit summary,
// and ExportEffects refuses it.
bool IsFactorialAnalysis(const OoAnalysisData& analysis) {
  return analysis.GetAnalysisTraits() != nullptr && analysis.GetAnalysisTraits()->IsFactorial();
}

// The ANOVA report of the analysis: the REML report of a mixed-model fit,
// else that of the factors' model, or of the mean of a study without factors;
// none without results.
void WriteAnovaReportChoice(OoExportStream& stream, const OoAnalysisData& analysis, OoDesign& design) {
  // Leaving here is not a failure: the callers still answer true, and ExportAnalysis goes on to
  // close its document.
  if (analysis.GetAnovaResults() == nullptr) return;
  std::unique_ptr<OoBasicAnovaReport> report;
  // The mixed-model test comes first, so such a fit gets the REML report whatever its number of
  // factors. Otherwise one factor is enough for the ANOVA report, and a count of 0 leads to the
  // simple sample report.
  if (analysis.IsMixedModel())
    report = CreateREMLReport(analysis.GetAnovaResults(), &design, false);
  else if (design.GetFactorCount() >= 1)
    report = CreateAnovaReport(analysis.GetAnovaResults(), &design, analysis.GetAlternativeAnovaResults());
  else
    report = CreateSimpleSampleReport(analysis.GetAnovaResults(), &design);
  if (report != nullptr) report->Write(stream, kWholeReportRange);
}

// The effects list of the analysis' effects over the whole report; nothing
// without effects.
void WriteEffectsList(OoExportStream& stream, const OoAnalysisData& analysis, bool exportMode) {
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  // ExportEffects computes missing effects before it calls this function, so the return mainly
  // serves ExportAnalysis, which only runs the analysis beforehand.
  if (effects == nullptr) return;
  const std::unique_ptr<OoEffectsTable> table = BuildEffectsTable(*effects, 0, false);
  // ExportEffects asks for export mode; ExportAnalysis leaves the table as built, because its list
  // is one part of a larger document.
  if (exportMode) table->SetExportMode(true);
  table->Write(stream, kWholeReportRange);
}

// The fit summary report of the analysis over the whole report; nothing
// without a fit summary.
void WriteFitSummary(OoExportStream& stream, const OoAnalysisData& analysis) {
  const std::shared_ptr<OoFitSummaryResults> results = analysis.GetFitSummary();
  if (results == nullptr) return;
  // The report gets a raw pointer, so the shared pointer in results has to stay in scope until
  // Write has returned.
  const std::unique_ptr<OoFitSummaryReport> report = CreateFitSummaryReport(results.get());
  if (report != nullptr) report->Write(stream, kWholeReportRange);
}

// Writes an exportable over (0, 0) to its own extent, in export mode.
void WriteOverExtent(OoExportable& report, OoExportStream& stream) {
  // The mode is set before the extent is read, so an extent that depends on the mode matches what
  // is written. A report of 5 columns and 12 rows is written over {0, 0, 5, 12}.
  report.SetExportMode(true);
  const OoTableExtent extent = report.GetExtent();
  report.Write(stream, OoRect{0, 0, extent.columns, extent.rows});
}

// False with message 157, ending with what was not exported, when the study
// has no runs.
bool HasRunsToExport(const std::string& notExported) {
  if (GetDocument().GetDesign().GetRunCount() > 0) return true;
  // The callers' texts start with a space because they continue the message's own sentence.
  QueueMessage(kMsgNoDesignRows, notExported);
  ShowQueuedError();
  return false;
}

}  // namespace

// Works in three stages inside the callback of WriteFileReplacing: fill the temporary file when
// appending, open it, then let makeStream and write produce the report. The callback's answer
// decides whether the target may be replaced. XFileError is the one exception caught here; others
// pass through to the handler, and several handlers turn a std::runtime_error into their own
// message.
bool WriteScriptReport(const std::string& fileName, const ScriptStreamFactory& makeStream,
                       const ScriptReportWriter& write) {
  const OoFileName target(fileName);
  // The report goes to a file beside the target, which takes the target's
  // name only once it is whole: a failed export leaves no file behind, or the
  // one it would have replaced as it was.
  // An appending export starts from a copy of the target's bytes.
  bool reported = false;
  const bool replaced = WriteFileReplacing(target.GetPath(), [&](const std::string& temporaryPath) {
    // The disk is looked at only for an append target. Appending to a file that does not exist yet
    // becomes a plain write.
    const bool appending = target.IsAppend() && std::filesystem::is_regular_file(target.GetPath());
    std::error_code copyError;
    if (appending)
      std::filesystem::copy_file(target.GetPath(), temporaryPath, std::filesystem::copy_options::overwrite_existing,
                                 copyError);
    // The export must stop when the copy fails: going on would replace the target with the new
    // report alone and lose its earlier content.
    if (copyError) {
      QueueMessage(kMsgCannotWrite, target.GetPath(), copyError.message());
      ShowQueuedError();
      reported = true;
      return false;
    }
    // The ">>" prefix makes the stream extend the copied bytes. For a target given as ">>runs.csv"
    // that exists, the temporary file already holds the old content and is opened as ">>" followed
    // by its own path.
    OoDiskStream disk{OoFileName(appending ? ">>" + temporaryPath : temporaryPath)};
    try {
      // A refusal counts as reported, which keeps the check at the end of the function from
      // showing a second message.
      if (!OpenScriptTarget(disk, target.GetPath())) {
        reported = true;
        return false;
      }
      std::unique_ptr<OoExportStream> stream = makeStream(disk);
      const bool written = write(*stream);
      // Closing happens inside the try block and before the answer is given, so a file error
      // raised by the close fails the export instead of letting an incomplete file take the
      // target's name.
      disk.Close();
      // A writer that answers false either fails silently on purpose or has shown its own message,
      // so nothing is added for it later.
      reported = !written;
      return written;
    } catch (const XFileError& error) {
      QueueMessage(kMsgCannotWrite, target.GetPath(), ExceptionToString(error));
      ShowQueuedError();
      reported = true;
      return false;
    }
  });
  // Covers failures that nobody has announced yet, such as a finished report whose file could not
  // take the target's name. In that case the writer answers true, reported stays false, replaced
  // comes back false and the message appears. When the writer answers false, reported is true and
  // the function stays silent.
  if (!replaced && !reported) {
    QueueMessage(kMsgCannotWrite, target.GetPath(), GetFileErrorText(XFileError::kNotOpen));
    ShowQueuedError();
  }
  return replaced;
}

bool WriteScriptReport(const std::string& fileName, bool writeEmptyCells, const ScriptReportWriter& write) {
  // The target's extension, not the temporary file's, chooses the stream.
  const std::string extension = OoFileName(fileName).GetExtension(true);
  // The lambda holds extension by reference, which works because the stream is made and used
  // before the inner call returns.
  return WriteScriptReport(
      fileName,
      [writeEmptyCells, &extension](OoStream& target) {
        return CreateExportStream(target, extension, writeEmptyCells);
      },
      write);
}

// Looks up the analysis, refits it when it is missing results or out of date, and then checks the
// same object again. The outcome of AnalyzeResponse itself is not consulted: the ANOVA results
// decide, so a caller that receives a pointer can count on them. The argument text must name the
// same response as position, since the refit works from the text.
std::shared_ptr<OoAnalysisData> GetFittedAnalysis(int position, int integerArgument, const std::string& argumentText) {
  const std::shared_ptr<OoAnalysisData> analysis = GetScriptAnalysis(position);
  if (analysis == nullptr) {
    ShowCannotAnalyzeResponse("Invalid analysis.");
    return nullptr;
  }
  const OoUserModel& responseModel = GetDocument().GetDesign().GetResponse(position)->GetModel();
  // The response holds the model chosen now and the analysis the one it was last fitted with, so
  // comparing the two reveals a model changed since the fit.
  const std::shared_ptr<OoCompModel> fitted = analysis->GetModelFunction();
  if (analysis->GetAnovaResults() == nullptr || fitted == nullptr || responseModel != fitted->GetModel())
    AnalyzeResponse(integerArgument, argumentText);
  // The results are read again, since the refit may have filled them in on the analysis already
  // held.
  if (analysis->GetAnovaResults() != nullptr) return analysis;
  ShowCannotAnalyzeResponse("Empty model.");
  return nullptr;
}

// The analysis runs before the target is touched. The two reports then share one document, framed
// here by BeginDocument and EndDocument; a part that has nothing to write is left out without
// failing the command.
bool ExportAnalysis(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::shared_ptr<OoAnalysisData> analysis = LookUpAnalysis(args);
  if (analysis == nullptr) return false;
  RunScriptAnalysis(analysis);
  OoDesign& design = GetDocument().GetDesign();
  const bool factorial = IsFactorialAnalysis(*analysis);
  // XML whatever the extension, empty cells written.
  const ScriptStreamFactory makeXml = [](OoStream& target) -> std::unique_ptr<OoExportStream> {
    return std::make_unique<OoXmlStream>(&target);
  };
  try {
    return WriteScriptReport(args.GetFileName(), makeXml, [&](OoExportStream& stream) {
      // The root is named before BeginDocument opens it and again before EndDocument closes it, so
      // that both ends of the document agree.
      stream.SetDocumentElement(kAnalysisReportElement);
      stream.BeginDocument(OoRect{0, 0, 0, 0});
      if (factorial)
        WriteEffectsList(stream, *analysis, false);
      else
        WriteFitSummary(stream, *analysis);
      ReplaceCurrentView(nullptr);
      WriteAnovaReportChoice(stream, *analysis, design);
      // The reports named their own roots meanwhile.
      stream.SetDocumentElement(kAnalysisReportElement);
      stream.EndDocument();
      return true;
    });
  } catch (const std::runtime_error& error) {
    // File errors raised while writing were already shown by WriteScriptReport, so this handler is
    // for failures of the reports themselves.
    ShowCannotAnalyzeResponse(ExceptionToString(error));
    return false;
  }
}

// Works on the document's own evaluation object, not on a copy, so a model set here remains the
// evaluated model for later commands and graphs.
std::shared_ptr<OoEvaluationData> EvaluateScriptModel(OoScriptArgs args) {
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  const std::shared_ptr<OoEvaluationData>& evaluation = document.GetEvaluation();
  OoUserModel model(args.GetModel());
  if (!model.IsEmpty()) {
    // The local model is completed before anything is copied. Just squaresAdded and terms are
    // carried over; the rest of the evaluation's model object stays as it was.
    CompleteModelForDesign(model, design);
    evaluation->model->squaresAdded = model.squaresAdded;
    evaluation->model->terms = model.terms;
  }
  evaluation->EvaluateDesign();
  // A design without a dictionary cannot keep the ratio, and the evaluation is returned all the
  // same.
  if (design.dictionary != nullptr)
    design.dictionary->SetValue(DictKey::kVarianceRatio, OoValue(args.GetVarianceRatio()), -1);
  return evaluation;
}

bool ExportEvaluation(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  // Runs are checked before any file is opened. The evaluation itself happens inside the writer,
  // so when it fails the temporary file is given up and the target stays.
  if (!HasRunsToExport(" The design cannot be evaluated, so nothing was exported.")) return false;
  try {
    return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
      const std::shared_ptr<OoEvaluationData> evaluation = EvaluateScriptModel(args);
      if (evaluation == nullptr || evaluation->GetResults() == nullptr) return false;
      const std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(evaluation->GetResults().get()));
      report->Write(stream, kWholeReportRange);
      return true;
    });
  } catch (const std::runtime_error& error) {
    ShowCannotAnalyzeResponse(ExceptionToString(error));
    return false;
  }
}

bool ExportEffects(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::shared_ptr<OoAnalysisData> analysis = LookUpAnalysis(args);
  if (analysis == nullptr) return false;
  if (!IsFactorialAnalysis(*analysis)) {
    ShowCannotAnalyzeResponse("Invalid analysis.");
    return false;
  }
  // The settings are loaded before the writer may compute effects, so that computation finds them
  // in place.
  analysis->LoadSelectionSettings();
  return WriteScriptReport(args.GetFileName(), false, [&](OoExportStream& stream) {
    // Effects that are already there are written as they stand; only an analysis without effects
    // has them computed, from its user model.
    if (!analysis->HasEffects()) analysis->ComputeEffects(analysis->GetUserModel());
    WriteEffectsList(stream, *analysis, true);
    return true;
  });
}

bool ExportFitSummary(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::shared_ptr<OoAnalysisData> analysis = LookUpAnalysis(args);
  if (analysis == nullptr) return false;
  analysis->LoadSelectionSettings();
  // A factorial analysis has an effects list instead of a fit summary: the
  // command fails, says so and leaves the target alone.
  if (IsFactorialAnalysis(*analysis)) {
    ShowCannotAnalyzeResponse(kNoFactorialFitSummary);
    return false;
  }
  try {
    // Computed before WriteScriptReport is called, so a fit summary that cannot be made never
    // touches the target. None is computed for a mixed-model fit: if it has none, WriteFitSummary
    // writes nothing and the command still succeeds.
    if (analysis->GetFitSummary() == nullptr && !analysis->IsMixedModel()) analysis->ComputeFitSummary();
    return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
      WriteFitSummary(stream, *analysis);
      return true;
    });
  } catch (const std::runtime_error& error) {
    ShowCannotAnalyzeResponse(ExceptionToString(error));
    return false;
  }
}

bool ExportSummary(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  return WriteScriptReport(args.GetFileName(), true, [](OoExportStream& stream) {
    OoDesignStatusReport report(GetDocument().GetDesign());
    report.Write(stream, kWholeReportRange);
    return true;
  });
}

bool ExportConstraints(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  return WriteScriptReport(args.GetFileName(), true, [](OoExportStream& stream) {
    const std::unique_ptr<OoConstraintReport> report = CreateConstraintReport(GetDocument().GetDesign());
    // A design that yields no constraint report still counts as success, and the target is written
    // without one.
    if (report != nullptr) report->Write(stream, kWholeReportRange);
    return true;
  });
}

bool ExportColumnInfo(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  // The run sheet serves only to supply the design for the information table. It lives in the
  // handler, so it outlasts the writer that refers to it.
  const auto sheet = std::make_shared<OoDesignTable>();
  GetDocument().SetUpDesignTable(*sheet);
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    OoDesignInfoTable table(sheet->GetDesign());
    const OoTableExtent extent = table.GetExtent();
    // Written directly and not through WriteOverExtent, so export mode is not switched on for this
    // table.
    table.Write(stream, OoRect{0, 0, extent.columns, extent.rows});
    return true;
  });
}

bool ExportCoefTable(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    const std::unique_ptr<OoCoefficientsTable> table = CreateCoefficientsTable(GetDocument());
    // Having no table is a success with nothing written, not a failed command.
    if (table == nullptr) return true;
    // The data is built first, because WriteOverExtent reads the table's extent before it writes.
    table->BuildData(true, true, 1, 1, 1);
    WriteOverExtent(*table, stream);
    return true;
  });
}

bool ExportAnova(int integerArgument, std::string argumentText) {
  // The text is copied here, not moved as in most handlers, because GetFittedAnalysis needs it
  // again to pass to AnalyzeResponse.
  const OoScriptArgs args(argumentText);
  const std::shared_ptr<OoAnalysisData> analysis =
      GetFittedAnalysis(ScriptResponsePosition(args.GetResponseIndex()), integerArgument, argumentText);
  if (analysis == nullptr) return false;
  OoDesign& design = GetDocument().GetDesign();
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    WriteAnovaReportChoice(stream, *analysis, design);
    return true;
  });
}

bool ExportDiagnostics(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::shared_ptr<OoAnalysisData> analysis = GetScriptAnalysis(ScriptResponsePosition(args.GetResponseIndex()));
  // A response without ANOVA results is refused, whereas ExportAnova would start a fit for it. An
  // analysis simulated from an equation is refused as well, with the same message.
  if (analysis == nullptr || analysis->IsSimulatedFromEquation() || analysis->GetAnovaResults() == nullptr) {
    ShowCannotAnalyzeResponse("Invalid analysis.");
    return false;
  }
  // A model that is not ready is analyzed again before any file is opened. The fit summary is
  // computed first only where one applies, so factorial and mixed-model analyses go straight to
  // Analyze.
  if (!analysis->IsModelReady()) {
    try {
      if (!IsFactorialAnalysis(*analysis) && !analysis->IsMixedModel() && analysis->GetFitSummary() == nullptr)
        analysis->ComputeFitSummary();
      analysis->Analyze(false);
    } catch (const std::runtime_error& error) {
      ShowCannotAnalyzeResponse(ExceptionToString(error));
      return false;
    }
  }
  // The case values are filled once the model is ready and before the report reads them.
  FillCaseDiagnostics(*analysis);
  OoDesign& design = GetDocument().GetDesign();
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    // Here the report's own answer decides whether the target is replaced.
    return ExportDiagnosticsReport(stream, analysis, &design, OoFloatRange(), args.GetAdjustForCurvature());
  });
}

bool ExportSelectionLog(int integerArgument, std::string argumentText) {
  const OoScriptArgs args(argumentText);
  const std::shared_ptr<OoAnalysisData> analysis =
      GetFittedAnalysis(ScriptResponsePosition(args.GetResponseIndex()), integerArgument, argumentText);
  if (analysis == nullptr) return false;
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    // These starting values stand for a mixed-model fit: its total is marked missing, so it cannot
    // be taken for a sum of zero, while blocks stays at zero. Other fits take both from the ANOVA
    // results.
    OoSumSquares total(kMissingValue, 0);
    OoSumSquares blocks(0.0, 0);
    const std::shared_ptr<AnovaResults> results = analysis->GetAnovaResults();
    if (!analysis->IsMixedModel() && results != nullptr) {
      total = results->correctedTotal;
      blocks = results->blocks;
    }
    const std::shared_ptr<SelectionReport> report = CreateSelectionReport(
        analysis->CopySelectionLog(), analysis->GetSelectionSettings(), total, blocks, analysis->IsMixedModel());
    report->Write(stream, kWholeReportRange);
    return true;
  });
}

bool ExportOptiNumCriteria(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::shared_ptr<OoOptimization> optimization = GetDocument().GetDesign().GetOptimization();
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    CreateOptiSetupReport(optimization)->Write(stream, kWholeReportRange);
    return true;
  });
}

bool ExportOptiNumSolutions(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  // A study without factors has nothing to search and an empty report.
  if (GetDocument().GetDesign().GetFactorCount() > 0 &&
      !HasRunsToExport(" There is nothing to search over, so no solutions were exported."))
    return false;
  const std::shared_ptr<OoOptimization> optimization = GetDocument().GetDesign().GetOptimization();
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    // A finished search is reused, so exporting again does not search again. A new search runs
    // inside the writer and leaves its result in the document's optimization.
    if (!optimization->IsSearchDone()) optimization->SearchOptimum();
    CreateOptiSolutionReport(optimization)->Write(stream, kWholeReportRange);
    return true;
  });
}

bool ExportOptiGraphCriteria(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::shared_ptr<OoOptimization> optimization = GetDocument().GetDesign().GetOptimization();
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    const std::unique_ptr<OoOverlayRangeReport> report = CreateOverlayRangeReport(optimization);
    // Without an overlay report nothing is written, and the command still succeeds.
    if (report != nullptr) report->Write(stream, kWholeReportRange);
    return true;
  });
}

bool ExportDesignTable(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const auto table = std::make_shared<OoDesignTable>();
  GetDocument().SetUpDesignTable(*table);
  // The nine leading run columns, standard order to notes.
  std::set<OoDesignColumnKind> leading;
  // Relies on the kinds from kColumnStdOrder to kColumnComments being consecutive, both ends
  // included; a kind inserted between them would join the export.
  for (int kind = kColumnStdOrder; kind <= kColumnComments; ++kind)
    leading.insert(static_cast<OoDesignColumnKind>(kind));
  table->SetColumnSelection(leading, true);
  return WriteScriptReport(args.GetFileName(), true, [&](OoExportStream& stream) {
    // The filters are added before WriteOverExtent reads the extent, so that the area written is
    // that of the filtered table.
    for (const OoScriptRowFilter& filter : args.GetRowFilters()) table->AddRowFilter(filter);
    WriteOverExtent(*table, stream);
    return true;
  });
}

bool ExportDesign(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  // Without a window the study is saved straight from the document.
  return SaveDesignAs(args.GetFileName());
}

bool ExportDTD(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  // The file name goes straight to ExportDtd, so the temporary file and the append handling of
  // WriteScriptReport play no part here.
  return ExportDtd(GetDtdTargetTable(), args.GetFileName());
}

#pragma once
// The script commands that write a report of the open study to a file, save
// the study under a new name (ExportDesign) or write DTD files (ExportDTD),
// with the frame the report commands share.
//
// The frame: the fileName argument names the target (">>" anywhere in it
// appends to an existing file), a disk stream is opened on it, the target's
// extension chooses the export stream (tsv and txt tab-separated, csv
// separated by the list separator, html HTML, anything else XML), the report
// is written over all of itself and the target closed. A target that cannot
// be opened, and every file error while it is written or closed, show message
// 168 ("Can't write to %s. %s") and fail the command. Commands that name a
// response take responseIndex (1-based) and look its analysis up with
// GetScriptAnalysis (script/ScriptAnalysisCommands.h): no analysis shows the
// lookup's own message, then message 231 with "Invalid analysis.".
//
// Window thread only.
#include <functional>
#include <memory>
#include <string>

class OoAnalysisData;
class OoEvaluationData;
class OoExportStream;
class OoScriptArgs;
class OoStream;

// Makes the export stream over the opened target.
using ScriptStreamFactory = std::function<std::unique_ptr<OoExportStream>(OoStream& target)>;
// Writes the report; false when the command fails without a message (no
// report to write).
using ScriptReportWriter = std::function<bool(OoExportStream& stream)>;

// Opens a file beside the target named by fileName, makes the stream,
// writes, closes, and renames the file over the target when the writer
// answers true. The writer's answer, or false with message 168 shown when the
// target cannot be written or a file error interrupts the writing or the
// closing; on false the target is untouched and no file is left.
bool WriteScriptReport(const std::string& fileName, const ScriptStreamFactory& makeStream,
                       const ScriptReportWriter& write);
// The same over the stream the target's extension chooses; an XML stream
// writes empty cells as empty attributes only with writeEmptyCells.
bool WriteScriptReport(const std::string& fileName, bool writeEmptyCells, const ScriptReportWriter& write);

// The analysis at the response position with ANOVA results: when it has none,
// or the response's model is not the one its model function was fitted with,
// the handler of AnalyzeResponse runs first with the command's integer
// argument and argument text. Empty, with message 231 shown ("Invalid
// analysis." without an analysis, "Empty model." when still unfitted).
std::shared_ptr<OoAnalysisData> GetFittedAnalysis(int position, int integerArgument, const std::string& argumentText);

// The document's evaluation after evaluating the design for the model
// argument: a model with terms (completed for the design) becomes the
// evaluated model, one without leaves it; the varianceRatio argument (1 when
// absent) is stored under build parameter 53 afterwards, for the next
// evaluation. std::runtime_error "Evaluation not set!" from a document
// without an evaluation.
std::shared_ptr<OoEvaluationData> EvaluateScriptModel(OoScriptArgs args);

// The command handlers (integer argument, argument document) -> success.
// ExportAnalysis writes XML whatever the extension: an analysisReport holding
// the effects list of a factorial analysis, or the fit summary of any other,
// then the ANOVA.
bool ExportAnalysis(int integerArgument, std::string argumentText);
bool ExportEffects(int integerArgument, std::string argumentText);
// The evaluation report of the model argument (EvaluateScriptModel): a study
// without runs shows message 157; without evaluation results false, no
// message; a document without an evaluation shows message 231 with
// "Evaluation not set!". A failed export leaves no file (or the target as it
// was), as every report below.
bool ExportEvaluation(int integerArgument, std::string argumentText);
// The fit summary report of the response (computed first when it has none);
// a factorial analysis succeeds without writing anything. A fit summary that
// cannot be made or written shows message 231 with the reason.
bool ExportFitSummary(int integerArgument, std::string argumentText);
// The design summary of the open study.
bool ExportSummary(int integerArgument, std::string argumentText);
// The design's constraints in the display units.
bool ExportConstraints(int integerArgument, std::string argumentText);
// The column information sheet (factors and responses) of a run sheet set up
// from the document, written over its extent.
bool ExportColumnInfo(int integerArgument, std::string argumentText);
// The coefficients table of every response, p-values, design terms, colours
// and legend all on, written over its extent.
bool ExportCoefTable(int integerArgument, std::string argumentText);
bool ExportAnova(int integerArgument, std::string argumentText);
bool ExportDiagnostics(int integerArgument, std::string argumentText);
bool ExportSelectionLog(int integerArgument, std::string argumentText);
bool ExportOptiNumCriteria(int integerArgument, std::string argumentText);
// The search's solutions (searched first when not done); a study with factors
// but no runs shows message 157 and exports nothing.
bool ExportOptiNumSolutions(int integerArgument, std::string argumentText);
bool ExportOptiGraphCriteria(int integerArgument, std::string argumentText);
bool ExportDesignTable(int integerArgument, std::string argumentText);
// Saves the study under the fileName argument (a name without an extension
// gets the design extension); no message of its own.
bool ExportDesign(int integerArgument, std::string argumentText);
bool ExportDTD(int integerArgument, std::string argumentText);

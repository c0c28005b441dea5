/*
 * Exports a named graph either as data or as a picture, chosen by the target's extension. Data
 * goes through a temporary file and an export stream, with WriteGraphData picking the graph
 * operation for the view kind; pictures are left to ExportGraphImageByName. File errors and graph
 * errors thrown on either path end in ExportGraph, which shows a different message for each.
 */
#include "script/ScriptGraphCommands.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/files/ExportStreamFactory.h"
#include "document/binary/OoDiskStream.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/io/FileReplacement.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "graphs/base/GraphExportByName.h"
#include "graphs/base/OoGraphData.h"
#include "foundation/export/OoExportStream.h"
#include "script/OoScriptArgs.h"
#include "script/ScriptAnalysisCommands.h"
#include "script/ScriptCommandSupport.h"
#include "script/ScriptExportCommands.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

void ShowCannotWrite(const std::string& path, const std::string& reason) {
  QueueMessage(kMsgCannotWrite, path, reason);
  ShowQueuedError();
}

// The graph's data written to the stream by the kind's graph operation.
bool WriteGraphData(OoExportStream& stream, const std::string& name, int kind, const OoScriptArgs& args, int position) {
  // Evaluation graphs need no response, so they are handled before the analysis is looked up.
  // EvaluateScriptModel also changes the document's evaluated model.
  if (kind == kGraphViewEvaluation) {
    const std::shared_ptr<OoEvaluationData> evaluation = EvaluateScriptModel(args);
    return ExportModelGraphByName(name, evaluation, &GetDocument().GetDesign(), stream);
  }
  const std::shared_ptr<OoAnalysisData> analysis = GetScriptAnalysis(position);
  if (kind == kGraphViewNumericalOptimization || kind == kGraphViewGraphicalOptimization)
    return ExportOverlayGraphByName(name, kind, analysis, stream, GetDocument().GetDesign().GetOptimization());
  return ExportGraphByName(name, kind, analysis, stream);
}

// An appended target's bytes go first into the temporary file, which the
// disk stream then extends.
OoFileName TemporaryTarget(const OoFileName& target, const std::string& temporary) {
  OoFileName name(temporary);
  if (!target.IsAppend()) return name;
  std::error_code error;
  // A target that does not exist yet is not an error: nothing is copied, and the append starts on
  // the temporary file.
  if (std::filesystem::exists(target.GetPath(), error))
    std::filesystem::copy_file(target.GetPath(), temporary, std::filesystem::copy_options::overwrite_existing, error);
  // Going on after a failed copy would lose the target's earlier content, so the export is
  // abandoned; ExportGraph shows the message.
  if (error) throw XFileError(XFileError::kWriteError);
  name.Assign(">>" + temporary);
  return name;
}

// The graph's data in the stream of the target's extension; the target is
// replaced only when the graph was written whole.
bool ExportGraphTable(const OoFileName& target, const std::string& name, int kind, const OoScriptArgs& args,
                      int position) {
  const std::string extension = target.GetExtension(true);
  bool made = false;
  bool graphFailed = false;
  const bool written = WriteFileReplacing(target.GetPath(), [&](const std::string& temporary) {
    OoDiskStream disk(TemporaryTarget(target, temporary));
    if (!OpenScriptTarget(disk, target.GetPath())) {
      graphFailed = true;
      return false;
    }
    {
      // The inner block destroys the stream before the disk is closed, so nothing can be written
      // through it afterwards.
      const std::unique_ptr<OoExportStream> stream = CreateExportStream(disk, extension, true);
      made = WriteGraphData(*stream, name, kind, args, position);
    }
    if (!made) {
      graphFailed = true;
      return false;
    }
    return disk.Close();
  });
  // A refused open or a graph that was not made sets graphFailed and gets no message here. A
  // failed close or replacement leaves it false and is reported.
  if (!written && !graphFailed) ShowCannotWrite(target.GetPath(), GetFileErrorText(XFileError::kWriteError));
  return written && made;
}

}  // namespace

std::string ScriptGraphName(const OoScriptArgs& args, const OoDesign& design) {
  // The graph argument wins over the string data, and the design decides only when both are empty:
  // "twocompmix" with mixture components, "interaction" without.
  if (!args.GetGraph().empty()) return args.GetGraph();
  if (!args.GetStringData().empty()) return args.GetStringData();
  return design.HasMixtureComponents() ? "twocompmix" : "interaction";
}

bool ExportGraph(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::string name = ScriptGraphName(args, GetDocument().GetDesign());
  const int kind = GetGraphViewKind(name, args.GetGraphArea());
  const int position = ScriptResponsePosition(args.GetResponseIndex());
  const OoFileName target(args.GetFileName());
  try {
    if (IsTableExportExtension(target.GetPath())) return ExportGraphTable(target, name, kind, args, position);
    // The picture export opens its file only once the graph is drawn.
    const std::shared_ptr<OoAnalysisData> analysis = GetScriptAnalysis(position);
    return ExportGraphImageByName(target.GetPath(), name, kind, analysis);
  } catch (const XFileError& error) {
    // File errors name the target and the reason; other exceptions are shown as a graph that could
    // not be created. Both then reach the false at the end.
    ShowCannotWrite(target.GetPath(), ExceptionToString(error));
  } catch (const std::exception& error) {
    QueueMessage(kMsgUnableToCreateGraph, ExceptionToString(error));
    ShowQueuedError();
  }
  return false;
}

#include "script/ScriptDesignCommands.h"

#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/driver/OoDesignBuilder.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/steps/FractionResolution.h"
#include "design/steps/OoRestrictedNode.h"
#include "document/files/DesignFiles.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/OoDiskStream.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponseInfo.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/ShownErrors.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "reports/evaluation/OoResponsePowerReport.h"
#include "script/OoScriptArgs.h"
#include "script/OoScriptCommands.h"
#include "script/ScriptAnalysisCommands.h"
#include "script/ScriptCommandSupport.h"
#include "script/ScriptControlCommands.h"
#include "script/XmlScriptFiles.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/simulation/ResponseSimulation.h"
#include "xml/simulation/SimulationFiles.h"
#include "xml/OoXmlStream.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/ScriptXmlIds.h"
#include "xml/XmlElementAccess.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The root of a simulation settings document.
constexpr int kXmlSimulation = 545;
// The design node of the navigation tree.
constexpr int kDesignNodeKind = 1;
// The file name a design built under a folder gets.
constexpr const char* kDefaultDesignFileName = "Untitled.vqpx";

// The next design built for the open study is named after the path; a path
// that names a folder gets the default design file name. Nothing is written.
void SetPendingDocumentPath(const std::string& path) {
  std::error_code error;
  const bool folder = std::filesystem::is_directory(path, error);
  GetDocument().SetFileName(
      OoFileName(folder ? (std::filesystem::path(path) / kDefaultDesignFileName).string() : path));
}

// The build's design model is checked at the design's runs: fewer independent
// columns than the model asks for show message 40.
void CheckDesignModelRank(OoDesign& design) {
  const OoUserModel& model = design.GetUserModel();
  std::int64_t blockColumns = 0;
  std::int64_t columns = 0;
  const std::int64_t rank = DesignModelRank(design, model, blockColumns, &columns);
  if (rank - blockColumns >= columns - blockColumns) return;
  const OoAnalysisTraits* traits = design.GetAnalysisTraits();
  const std::string description = traits != nullptr ? model.GetDescription(*traits) : std::string();
  QueueMessage(kMsgDesignModelAliased, description, static_cast<int>(rank - blockColumns),
               static_cast<int>(columns - blockColumns));
  ShowQueuedError();
}

// The checks after a script build: the mixture constraints at the runs and,
// for a study that is not factorial or an optimal design, the rank of the
// design model.
void CheckBuiltDesign(OoDesign& design, const OoBuildContext& context) {
  if (!ChecksBuiltDesign(design, context.designType)) return;
  design.CheckMixtureConstraints();
  ShowQueuedError();
  if (ChecksModelRank(context.studyType, context.designType)) CheckDesignModelRank(design);
}

// The simulation's factors: every factor's type, discrete factors as numeric,
// with its level count, in the model space's factor order.
void SetSimulationFactors(OoSimulation& simulation, OoDesign& design) {
  const OoModelSpace space(&design);
  std::vector<int> types;
  OoSortableArray<int> levels;
  for (int i = 0; i < space.GetFactorCount(); ++i) {
    types.push_back(space.GetFactorKind(i, true));
    levels.push_back(design.GetFactor(i)->GetLevelCount());
  }
  simulation.SetFactorTypes(types, levels);
}

// The simulation settings of the arguments: the VQXSimulation element they
// hold, else every element under their root but scriptData copied under a
// new VQXSimulation root.
bool ReadSimulationSettings(OoSimulation& simulation, const OoScriptArgs& args, const OoDesign& design) {
  OoXmlMarkup settings;
  if (!args.GetSimulationDocument().empty()) {
    settings.SetDoc(args.GetSimulationDocument());
  } else {
    OoXmlMarkup source;
    source.SetDoc(args.GetArgumentText());
    source.ResetPos();
    XmlAddElem(settings, kXmlSimulation, std::string());
    if (source.FindElem()) {
      const std::string scriptData = GetXmlName(script_xml::kScriptData);
      while (source.FindChildElem())
        if (source.GetChildTagName() != scriptData) CopyXmlChildElement(source, settings);
    }
  }
  settings.ResetPos();
  return simulation.ReadXml(settings, &design, false);
}

// The model of the intercept and the main effect of the first factor.
OoUserModel InterceptAndA() {
  OoUserModel model;
  model.AddTerm(OoModelTerm::OfKind(kTermIntercept));
  model.AddTerm(OoModelTerm(OoTerm({0}, {0})));
  return model;
}

// The design-level runs of the design with their factor settings, one
// column per factor.
OoPreanalysis DesignLevelRuns(OoDesign& design, OoMatrix& points) {
  design.PrepareAnalysis(-1);
  const OoPreanalysis* record = design.GetPreanalysisDesignLevel();
  OoPreanalysis runs = record != nullptr ? *record : OoPreanalysis();
  design.GetFactorMatrix(points, runs, false);
  points.TransposeInPlace();
  return runs;
}

// A script leaves no page: the builder that the window would switch to on
// leaving the first page (with its own defaults) builds instead.
void SwitchBuilderAsOnLeavingFirstPage(OoBuildContext& context) {
  const std::int32_t switchType = context.FindBuilder().GetSwitchDesignType(0);
  if (switchType == 0) return;
  DesignBuilderInterface* other = BuilderRegistry::Find(context, context.studyType, switchType, context.splitPlotKind);
  if (other == nullptr || other->GetDesignType() != switchType) return;
  context.designType = switchType;
  context.SetCurrentBuilder(other);
}

}  // namespace

void PrepareDesignForBuild(OoDesign& design, OoDesignTypeDescriptor& descriptor) {
  design.slackComponent = -1;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
  ClearModelCaches(true, false);
  descriptor.hasChoice = 1;
  ComputeFactorCounts(descriptor, design);
}

bool RunScriptBuild(OoDesign& design, OoDesignTypeDescriptor& descriptor, bool updateDocument) {
  PrepareDesignForBuild(design, descriptor);
  OoBuildContext context(&design, descriptor, false);
  SwitchBuilderAsOnLeavingFirstPage(context);
  DesignBuilderInterface& builder = context.FindBuilder();
  builder.UpdateDerived();

  const OoAnalysisTraits* traits = design.GetAnalysisTraits();
  auto* mixin = dynamic_cast<OoDesignBuilder*>(&builder);
  const bool setUpAlone = builder.KeepsBuiltDesign() && mixin != nullptr && traits != nullptr &&
                          traits->IsFactorial() && !context.IsBuilderSetUp();
  const bool built = setUpAlone ? mixin->BeginBuild(context) : BuildDesign(context);
  if (!built) return false;

  // A failed step of the analyses' rebuild has shown why: the design stays
  // built, the build does not count as done.
  bool rebuilt = true;
  if (updateDocument) {
    OoDocument& document = GetDocument();
    rebuilt = document.RebuildAnalyses(true, false);
    if (document.GetNodeTree().SelectNode(kDesignNodeKind, -1) && design.designType != 0) PostSetModified(true);
  }
  CheckBuiltDesign(design, context);
  ReplaceCurrentView(nullptr);
  return rebuilt;
}

bool BuildDesignFromFiles(const std::string& fileName, const std::string& outputFileName) {
  if (!fileName.empty() && !OpenDocument(fileName)) return false;
  if (!outputFileName.empty()) SetPendingDocumentPath(outputFileName);
  try {
    OoDocument& document = GetDocument();
    return RunScriptBuild(document.GetDesign(), document.GetDesignTypeDescriptor(), true);
  } catch (const std::exception& error) {
    QueueMessage(kMsgPlainText, "Build failed: " + std::string(error.what()));
    ShowQueuedError();
    return false;
  }
}

bool BuildDesign(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  return BuildDesignFromFiles(args.GetInputFileName(), args.GetOutputFileName());
}

bool StartBuild(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  if (!args.GetInputFileName().empty() && !OpenDocument(args.GetInputFileName())) return false;
  if (!args.GetOutputFileName().empty()) SetPendingDocumentPath(args.GetOutputFileName());
  OoDocument& document = GetDocument();
  PrepareDesignForBuild(document.GetDesign(), document.GetDesignTypeDescriptor());
  PostNewDesignKeepingInfo();
  return true;
}

bool OpenScriptDesignFile(const std::string& fileName, const std::function<void()>& afterRead) {
  const std::size_t shownBefore = CountShownErrors(kMsgCannotRead);
  // The analyses are rebuilt once, from the design's own models: the model
  // caches are emptied between the read and the rebuild. The generated models
  // the read just made for this design's factors are kept: the rebuild asks
  // for the same ones.
  const OoOpenOutcome outcome = OpenDocumentFile(fileName, [&afterRead] {
    ClearModelCaches(true, true, false);
    if (afterRead) afterRead();
  });
  if (outcome.read && outcome.rebuilt) return true;
  // A file read whose rebuild failed has shown the failed step and its reason
  // ("<what>: <why>"); it is not called unreadable. A file refused with its
  // name and the reason is not named again; a missing one, or a reader's
  // message that does not name the file, is.
  if (!outcome.read && CountShownErrors(kMsgCannotRead) == shownBefore) {
    QueueMessage(kMsgCannotRead, fileName, std::string());
    ShowQueuedError();
  }
  KillScript(0, std::string());
  return false;
}

bool OpenDesignFile(int /*integerArgument*/, std::string argumentText) {
  return OpenScriptDesignFile(OoScriptArgs(std::move(argumentText)).GetFileName(), nullptr);
}

bool ImportDesign(int /*integerArgument*/, std::string argumentText) {
  return OpenDocument(OoScriptArgs(std::move(argumentText)).GetFileName());
}

bool SimulateResponse(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  const int position = ScriptResponsePosition(args.GetResponseIndex());
  if (position >= design.GetResponseCount()) {
    QueueMessage(kMsgCannotAnalyzeResponse, "Invalid response index " + std::to_string(position + 1) + ".");
    ShowQueuedError();
    return false;
  }

  OoSimulation simulation;
  simulation.SetEquationMode(design.GetResponse(position)->type != kResponseEquation);
  SetSimulationFactors(simulation, design);
  if (!args.GetFileName().empty()) {
    OoLocaleHolder* previous = PushGlobalLocale("C");
    const bool loaded = LoadSimulationFile(simulation, args.GetFileName(), &design);
    PopGlobalLocale(previous);
    if (!loaded) {
      QueueMessage(kMsgCannotRead, args.GetFileName(), std::string());
      ShowQueuedError();
      return false;
    }
  } else if (!ReadSimulationSettings(simulation, args, design)) {
    return false;
  }
  // Without an equation or fixed values every value would become missing:
  // the response keeps its values.
  if (!simulation.HasEquation() && simulation.mPseudoData.empty()) {
    QueueMessage(kMsgPlainText,
                 "Cannot simulate " + design.GetResponse(position)->name + ": the simulation has no equation.");
    ShowQueuedError();
    return false;
  }

  if (!SimulateResponseData(simulation, design, position, true)) return false;
  document.UpdateAfterRunChanges(true);
  UpdateTreeTitles(document);
  ReplaceCurrentView(nullptr);
  return true;
}

bool IsPowerModelAForAll(OoBuildContext& context) {
  if (context.IsPowerModelChosen() || context.IsModelFromScript()) return false;
  const int designType = context.designType;
  const bool twoLevel = designType == kDesignTwoLevelFactorial || designType == kDesignPlackettBurman;
  return twoLevel && GetFractionResolution(context.CtxGetDesign()->GetFactorCount(true),
                                           context.FindBuilder().GetFractionFactorCount(), 0) <= 3;
}

OoUserModel ChooseScriptPowerModel(OoBuildContext& context) {
  if (context.IsPowerModelChosen()) return context.GetPowerModel();
  if (context.IsModelFromScript()) return context.CtxGetModel();
  if (IsPowerModelAForAll(context)) return InterceptAndA();
  OoUserModel model = context.CtxGetDesign()->GetUserModel();
  model.TruncateToOrder(1, false);
  return model;
}

std::optional<ScriptPowerInputs> BuildScriptPowerInputs(OoBuildContext& context) {
  OoDesign& design = *context.CtxGetDesign();
  if (!context.IsBuilderSetUp()) {
    auto* mixin = dynamic_cast<OoDesignBuilder*>(&context.FindBuilder());
    if (mixin == nullptr || !mixin->BeginBuild(context)) return std::nullopt;
  }
  ScriptPowerInputs inputs;
  const bool fromScript = context.IsModelFromScript();
  try {
    inputs.data = ComputeScriptPowerData(design, ChooseScriptPowerModel(context), true, !fromScript);
    inputs.aStandsForAllMainEffects = IsPowerModelAForAll(context);
  } catch (const std::invalid_argument&) {
    inputs.data = ComputeScriptPowerData(design, InterceptAndA(), true, false);
  }
  OoValue ratio;
  if (design.dictionary->GetValue(DictKey::kVarianceRatio, ratio, -1) && !IsMissing(ratio.ToDouble()))
    inputs.varianceRatio = ratio.ToDouble();
  inputs.alpha = GetMathPrefs().GetDouble(OoMathPrefs::kPowerSignificanceThreshold);
  return inputs;
}

std::unique_ptr<OoResponsePowerReport> OoResponsePowerSetup::BuildReport(OoBuildContext& context) {
  if (context.CtxGetDesign() == nullptr || !context.GetResponseTable()) return nullptr;
  const std::optional<ScriptPowerInputs> inputs = BuildScriptPowerInputs(context);
  if (!inputs) return nullptr;
  std::unique_ptr<OoResponsePowerReport> report(
      CreateResponsePowerReport(context.GetResponseTable(), *context.CtxGetDesign(), inputs->alpha, inputs->data.first,
                                inputs->data.second, inputs->varianceRatio));
  if (report) report->SetAStandsForAllMainEffects(inputs->aStandsForAllMainEffects);
  return report;
}

std::pair<std::shared_ptr<OoXRegressData>, std::shared_ptr<OoREMLData>> ComputeScriptPowerData(OoDesign& design,
                                                                                               const OoUserModel& model,
                                                                                               bool leastSquares,
                                                                                               bool residualCheck) {
  std::pair<std::shared_ptr<OoXRegressData>, std::shared_ptr<OoREMLData>> data;
  RunWithProgress("Setting up power calculations", false, false, [&] {
    const TermColumnCountScope keepColumnCounts{TermColumnCounts()};
    OoMatrix points;
    const OoPreanalysis runs = DesignLevelRuns(design, points);
    OoModelSpace space(&design);
    const OoFactor* blocks = design.GetBlockFactor();
    const int blockDf = blocks != nullptr ? blocks->GetDegreesOfFreedom(false) : 0;
    std::vector<OoFactorInfo> factors;
    for (int i = 0; i < design.GetFactorCount(true); ++i) factors.push_back(*design.GetFactor(i));
    const bool hardToChange = design.HasHardToChangeFactors();

    if (!hardToChange || leastSquares) {
      const int flags = kModelColumnsTerms | (blockDf >= 1 ? kModelColumnsBlocks : 0);
      OoModelMatrixShape shape;
      OoMatrix x;
      space.BuildModelMatrix(shape, points, model, flags, x, &runs, blocks, 0);
      auto regression = std::make_shared<OoXRegressData>();
      regression->BuildTerms(model, x, space, flags, 0, blockDf);
      const std::unique_ptr<OoHouseDecomposition> decomposition = CreateHouseDecomposition(regression, false);
      ApplyHouseDecomposition(*decomposition, regression);
      if (residualCheck &&
          static_cast<std::int64_t>(x.GetRowCount()) - static_cast<std::int64_t>(x.GetColumnCount()) <= 0)
        throw std::invalid_argument("Zero residual DF");
      BuildCategoricPowerMatrices(regression->terms, factors, space, points, 0, false);
      data.first = std::move(regression);
    }
    if (hardToChange) {
      // The blocks enter as random levels, not as columns of X.
      OoModelMatrixShape shape;
      OoMatrix x;
      space.BuildModelMatrix(shape, points, model, kModelColumnsTerms, x, &runs, blocks, 0);
      auto restricted = std::make_shared<OoREMLData>();
      restricted->BuildTerms(model, x, space, kModelColumnsTerms, 0, 0);
      const std::unique_ptr<OoRestrictedNode> tree = design.BuildRestrictedTree(-1, true, false);
      if (tree) BuildRandomStructure(*restricted, RestrictionLevelFlags(design, blockDf >= 1), *tree);
      // Whole-plot terms are tested against the groups, not the subplot residual.
      if (restricted->randomStructure) AssignStrata(*restricted, 0);
      BuildCategoricPowerMatrices(restricted->terms, factors, space, points, 0, false);
      data.second = std::move(restricted);
    }
  });
  return data;
}

bool ExportBuildPower(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  if (!args.GetInputFileName().empty() && !OpenDocument(args.GetInputFileName())) return false;
  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  if (design.studyType != kStudyFactorial) return false;
  PrepareDesignForBuild(design, document.GetDesignTypeDescriptor());

  const OoFileName fileName(args.GetOutputFileName());
  // A target made here and left without a report is removed again.
  std::error_code error;
  const bool targetExisted = std::filesystem::exists(fileName.GetPath(), error);
  const auto removeEmptyTarget = [&] {
    if (!targetExisted) std::filesystem::remove(fileName.GetPath(), error);
  };
  try {
    OoDiskStream file(fileName);
    if (!OpenScriptTarget(file, fileName.GetPath())) return false;
    const bool made = [&] {
      OoXmlStream stream(&file);
      OoBuildContext context(&design, document.GetDesignTypeDescriptor(), false);
      DesignBuilderInterface& builder = context.FindBuilder();
      builder.UpdateDerived();
      // A builder the driver has built with is set up: setting it up again
      // would empty the design of a family that keeps its built design.
      if (BuildDesign(context)) context.SetBuilderSetUp(true);
      builder.Build();

      OoUserModel model(args.GetModel());
      if (model.GetTermCount() >= 1) {
        context.SetModelFromScript(true);
        CompleteModelForDesign(model, design);
        context.CtxGetModel() = model;
      }
      design.dictionary->SetValue(DictKey::kVarianceRatio, OoValue(args.GetVarianceRatio()), -1);
      const std::unique_ptr<OoResponsePowerReport> report = OoResponsePowerSetup::BuildReport(context);
      if (!report) return false;
      report->Write(stream, OoRect{0, 0, 2147483647, 2147483647});
      return true;
    }();
    file.Close();
    // Without its power data there is no report: the command has failed.
    if (!made) {
      removeEmptyTarget();
      return false;
    }
  } catch (const XFileError& error) {
    QueueMessage(kMsgCannotWrite, fileName.GetPath(), std::string(error.what()));
    ShowQueuedError();
    return false;
  }
  return true;
}

// The build driver and the context operations around a build.
#include "builders/driver/BuildDriver.h"

#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/driver/OoDesignBuilder.h"
#include "design/object/DesignDictionarySync.h"
#include "design/steps/DesignRandomization.h"
#include "design/tables/OoBlockNamesTable.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"

#include <chrono>
#include <exception>
#include <vector>

namespace {

// Button sets of the questions the driver asks.
constexpr int kOkButton = -1;
constexpr int kYesNoButtons = 2;
// Limits of a design model set from the pages, and of the crossed model.
constexpr int kPageModelColumnLimit = 100000;
constexpr int kPageModelTermLimit = 1024;
constexpr std::int64_t kModelByteLimit = 1024000000;
// Products of the crossed design model up to this degree.
constexpr int kCombinedModelDegree = 6;
// A group of runs needs at least this many runs per group.
constexpr double kMinRunsPerGroup = 2.0;

// The builder mixin of the current builder, or a mixin of the driver's own;
// either way it holds the context's design.
class MixinOf {
 public:
  explicit MixinOf(OoBuildContext& context) {
    mMixin = dynamic_cast<OoDesignBuilder*>(&context.FindBuilder());
    if (mMixin == nullptr) mMixin = &mOwn;
    mMixin->SetDesign(context.CtxGetDesign());
  }
  OoDesignBuilder* operator->() const { return mMixin; }
  OoDesignBuilder& operator*() const { return *mMixin; }

 private:
  OoDesignBuilder mOwn;
  OoDesignBuilder* mMixin = nullptr;
};

OoDesign& DesignOf(const OoBuildContext& context) {
  OoDesign* design = context.CtxGetDesign();
  if (design == nullptr) throw std::runtime_error("The build has no design.");
  return *design;
}

// The candidate step; false fails the build.
bool PrepareCandidates(OoBuildContext& context, DesignBuilderInterface& builder, AlgCandidateData& data) {
  try {
    if (data.Compute()) {
      // The model's columns are counted over the factors the candidates live
      // in (the design is not refreshed from the tables yet).
      const OoModelSpace space(data.GetFactors());
      ComputeCandidatePoints(data, true, false);
      if (data.HasModel() && data.pointExchangeInUse) {
        const int columns = space.CountModelColumns(*data.GetModel(), kAllChangeClasses);
        if (static_cast<std::int64_t>(data.GetPointCount()) < columns) {
          if (data.IsGeneratedSet()) {
            QueueMessage(kMsgCandidatesInadequate);
            ShowQueuedError();
            return false;
          }
          QueueMessage(kMsgSelectedPointsInadequate);
          if (AskQueuedMessage(kYesNoButtons) == 0) return false;
        }
      }
    }
  } catch (const CancelException&) {
    // The user stopped the generation: no build, nothing to report.
    return false;
  } catch (const std::exception& error) {
    QueueMessage(kMsgCandidatePointsFailed, DesignTypeName(builder.GetDesignType()), std::string(error.what()));
    ShowQueuedError();
    return false;
  }
  const OoCandidateCounts* counts = data.GetCounts();
  context.SetCoordinateExchange(data.pointExchangeInUse && counts != nullptr && counts->coordinateExchangeRuns != 0);
  if (static_cast<std::int64_t>(data.GetPointCount()) > kLargeCandidateSet) data.SwitchToCoordinateExchange(false, -1);
  return true;
}

// A discrete factor's level values follow its level texts again.
void RefreshDiscreteLevels(OoFactor& factor) {
  for (int i = 0; i < factor.levels.Count(); ++i) factor.SetLevel(i, factor.levels.LabelAt(i), factor.GetLevelId(i));
}

// The numeric part of the design at the traits' order crossed with the
// categoric part (order 0, 1 or 2 by the number of categoric factors).
OoUserModel CrossedDesignModel(const OoBuildContext& context, const OoDesign& design) {
  std::vector<int> numeric;
  std::vector<int> categoric;
  for (int i = 0; i < design.GetFactorCount(); ++i)
    (design.GetFactor(i)->kind == kFactorCategoric ? categoric : numeric).push_back(i);
  int order = design.GetAnalysisTraits() ? design.GetAnalysisTraits()->GetDesignModelOrder() : kOrderEmpty;
  if (order == kOrderEmpty || order >= kOrderModified) order = context.CtxGetProcessOrder();
  const int categoricOrder = categoric.empty() ? 0 : categoric.size() == 1 ? 1 : 2;
  const OoUserModel numericPart = GenerateModelTerms(1, order, numeric);
  const OoUserModel categoricPart = GenerateModelTerms(0, categoricOrder, categoric);
  return BuildCombinedModel(numericPart, categoricPart, kCombinedModelDegree);
}

// The categoric factors crossed in and the design model stored.
bool CrossAndModel(OoBuildContext& context, DesignBuilderInterface& builder, OoDesignBuilder& mixin) {
  OoDesign& design = DesignOf(context);
  if (builder.CrossesCategoricFactors()) {
    std::vector<OoStringArray> levels;
    OoStringArray names;
    OoStringArray units;
    std::vector<int> categoricEntries;
    if (const OoFactorTable* table = context.GetFactorTable()) {
      for (int factor = 0; factor < table->GetFactorCount(); ++factor) {
        const int entry = table->EntryOfFactor(factor);
        if (entry < 0 || entry >= table->GetEntryCount()) continue;
        const OoFactorTableEntry& e = table->GetEntry(entry);
        if (!e.IsCategoric()) continue;
        levels.push_back(table->GetLevelTexts(entry));
        levels.back().resize(static_cast<std::size_t>(e.levelCount));
        names.push_back(table->GetRowText(entry));
        units.push_back(e.units);
        categoricEntries.push_back(entry);
      }
    }
    if (!mixin.CrossWithCategoricFactors(static_cast<int>(levels.size()), levels, names, units)) return false;
    if (builder.IsSplitPlot() && !categoricEntries.empty()) {
      const int first = design.GetFactorCount() - static_cast<int>(categoricEntries.size());
      for (std::size_t j = 0; j < categoricEntries.size(); ++j)
        design.GetFactor(first + static_cast<int>(j))->changeClass =
            context.GetFactorTable()->GetEntry(categoricEntries[j]).changeClass;
    }
    design.RecordFactorChangeClasses();

    OoUserModel model = CrossedDesignModel(context, design);
    const OoModelSpace space(&design);
    if (space.TrimModelToFit(model, 0, 0, kModelByteLimit, design.GetRunCount())) {
      const OoAnalysisTraits* traits = design.GetAnalysisTraits();
      QueueMessage(kMsgTermsBeyondLimits, "Design Model", traits ? model.GetDescription(*traits) : std::string());
      AskQueuedMessage(kOkButton);
    }
    mixin.SetModel(model);
  }
  return true;
}

// The design again from the tables, keeping each factor's stored value.
void RemakeDesignFromTables(OoBuildContext& context, OoDesign& design) {
  std::vector<double> kept;
  for (int i = 0; i < design.GetFactorCount(); ++i) kept.push_back(design.GetFactor(i)->storedStdDev);
  design.Clear();
  RefreshDesign(context);
  if (design.GetFactorCount() == static_cast<int>(kept.size()))
    for (int i = 0; i < design.GetFactorCount(); ++i)
      design.GetFactor(i)->storedStdDev = kept[static_cast<std::size_t>(i)];
}

void RefreshDiscreteFactorLevels(OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(); ++i) {
    OoFactor& factor = *design.GetFactor(i);
    if (IsProcessType(factor.kind) && factor.IsDiscrete()) RefreshDiscreteLevels(factor);
  }
}

// Whole-plot groups too small to hold more than one run on average.
void WarnOfSingleRunGroups(const OoDesign& design) {
  if (!design.HasHardToChangeFactors()) return;
  const int groups = std::max(design.CountAllGroups(), 1);
  if (static_cast<double>(design.GetRunCount()) / groups < kMinRunsPerGroup) {
    QueueMessage(kMsgSingleRunGroups);
    AskQueuedMessage(kOkButton);
  }
}

}  // namespace

// ============================================================== the build

bool BuildDesign(OoBuildContext& context) {
  const OoWaitCursor waitCursor;
  const auto started = std::chrono::steady_clock::now();
  DesignBuilderInterface& builder = context.FindBuilder();

  // A family that built the design while its pages were shown.
  if (context.CtxIsDesignBuilt()) {
    MixinOf mixin(context);
    builder.Build();
    // A family that leaves no runs has not built the design.
    if (DesignOf(context).GetRunCount() <= 0) return false;
    mixin->RandomizeRuns(-1);
    SyncDesignBlocks(context);
    SyncDesignResponses(context);
    return true;
  }

  // The mixin takes the context's design.
  MixinOf mixin(context);
  OoDesign& design = DesignOf(context);

  // Candidate data.
  AlgCandidateData* candidates = context.CtxGetCandidateData();
  if (candidates != nullptr && builder.GetDesignType() != kDesignHistoricalData)
    if (!PrepareCandidates(context, builder, *candidates)) return false;

  RemakeDesignFromTables(context, design);

  // The family builds.
  if (!builder.SetCandidateData(candidates)) return false;
  if (candidates == nullptr && context.CtxHasMixtureGroups()) builder.SetMixtureGroups(context.CtxGetMixtureGroups());
  mixin->SetDesign(&design);
  builder.Build();

  // What the family made.
  if (design.GetRunCount() <= 0) return false;
  RefreshDiscreteFactorLevels(design);
  PostDocumentAction(kDocumentActionDesignBuilt, 0);

  OoDesignDictionary& dictionary = mixin->GetDictionary();
  dictionary.SetDesignKind(design.studyType, design.designType, design.randomizationKind);
  dictionary.Retain(builder.IsSplitPlot() ? std::vector<int>{DictKey::kVarianceRatio} : std::vector<int>{});
  builder.SaveSettings(dictionary);

  if (!CrossAndModel(context, builder, *mixin)) return false;
  mixin->PrepareAllAnalyses();

  if (builder.IsSplitPlot() && builder.GetDesignType() != kDesignOptimal &&
      builder.GetDesignType() != kDesignCentralComposite) {
    AssignGroupNumbers(design, false);
    if (builder.GetGroupCount() > 0)
      for (int row = 0; row < design.GetRunCount(); ++row)
        design.SetRunGroup(row, builder.MapRun(row, design.GetRunGroup(row)));
  }
  if (builder.RandomizesRuns()) {
    mixin->SortRunsByBlock();
    mixin->RandomizeRuns(-1);
  }
  mixin->AssignDesignIds();
  if (design.GetRunCount() > 0) mixin->CheckMixtureConstraints();
  if (candidates == nullptr || design.studyType == kStudyFactorial) {
    OoFloatArray reference;
    design.GetReferencePoint(reference, true);
    mixin->SetReferencePoint(reference);
  }
  SetProcessDisplayCoding(0);
  SetMixtureDisplayCoding(0);
  if (builder.KeepsBuiltDesign()) context.SetDesignBuilt(true);

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  dictionary.SetValue(DictKey::kBuildTime, OoValue(seconds), -1);
  // The build settings the family left unset are measured from the built
  // design, as opening its file measures them: a built study's file reads
  // back to the settings it was saved with.
  SyncDesignDictionary(design);

  WarnOfSingleRunGroups(design);
  return true;
}

// ============================================================== around the build

void RefreshDesign(OoBuildContext& context) {
  SyncDesignFactors(context);
  SyncDesignBlocks(context);
  SyncDesignResponses(context);
  MixinOf mixin(context);
  mixin->SetDesignType(context.designType);
  mixin->SetStudyType(context.studyType, context.splitPlotKind);
}

void SyncDesignFactors(OoBuildContext& context) {
  MixinOf mixin(context);
  OoDesign& design = DesignOf(context);
  const DesignBuilderInterface& builder = context.FindBuilder();
  const int factors = builder.CrossesCategoricFactors() ? context.GetFactorCount() : context.GetTotalFactorCount();
  mixin->SetSize(factors, context.CtxGetResponseCount());
  if (const OoFactorTable* table = context.GetFactorTable())
    table->StoreIntoDesign(design, context.GetFamilyFactorKinds());
  const int blocks = context.GetBlockFactor().GetLevelCount();
  if (blocks > 0) design.SetBlockCount(blocks);
}

void SyncDesignResponses(OoBuildContext& context) {
  MixinOf mixin(context);
  OoDesign& design = DesignOf(context);
  const OoResponseTable* table = context.GetResponseTable().get();
  if (table != nullptr) {
    const int wanted = table->GetResponseCount();
    const int have = design.GetResponseCount();
    if (wanted < have) mixin->RemoveResponses(wanted, have - wanted);
    if (wanted > have) mixin->InsertResponses(have, wanted - have);
  }
  if (OoAnalysisTraits* traits = design.GetAnalysisTraits()) traits->SetComponentGroups(design.GetMixtureGroups());
  if (table != nullptr) table->StoreIntoDesign(design);
}

void SyncDesignBlocks(OoBuildContext& context) {
  OoDesign& design = DesignOf(context);
  if (context.FindBuilder().GetBlockCount() < 2) {
    design.SetBlockCount(1);
    return;
  }
  if (const OoBlockNamesTable* names = context.GetBlockNamesTable().get()) names->StoreIntoDesign(design);
}

void SetDesignModel(OoBuildContext& context, const OoUserModel& model, bool /*takenOver*/) {
  OoDesign& design = DesignOf(context);
  OoUserModel trimmed = model;
  const OoModelSpace space(&design);
  const OoAnalysisTraits* current = design.GetAnalysisTraits();
  // A Cox model is trimmed against its own column count, every other against the runs.
  const std::int64_t rows = current != nullptr && current->GetModelKind() == kModelKindCox
                                ? space.CountModelColumns(model, kAllChangeClasses)
                                : design.GetRunCount();
  if (space.TrimModelToFit(trimmed, kPageModelColumnLimit, kPageModelTermLimit, kModelByteLimit, rows)) {
    std::unique_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1);
    traits->SetComponentGroups(context.CtxGetMixtureGroups());
    QueueMessage(kMsgTermsBeyondLimits, "Design Model", trimmed.GetDescription(*traits));
    AskQueuedMessage(kOkButton);
  }
  context.CtxGetModel() = trimmed;
}

void ClearBuildEvaluation(OoBuildContext& context) {
  context.GetEvaluationModel().Clear();
  context.SetEvaluationValid(false);
  context.SetBuildEvaluation(nullptr);
}

void ClearEvaluationOnFirstPage(int page, OoBuildContext& context) {
  if (page != 0) return;
  ClearModelCaches(true, true);
  ClearBuildEvaluation(context);
}

bool ValidateEntries(OoBuildContext& context, OoInterface& page, int controlId) {
  return context.FindBuilder().ValidateEntries(page, controlId);
}

void UpdateEntriesIfValid(OoBuildContext& context, OoInterface& page, int controlId) {
  context.FindBuilder().UpdateIfValid(page, controlId);
}

void BindBuilderControls(OoBuildContext& context, OoInterface& page) { context.FindBuilder().BindControls(page); }

bool ChecksBuiltDesign(const OoDesign& design, int designType) {
  return design.GetRunCount() > 0 && design.GetUserModel().GetTermCount() >= 1 && designType != kDesignHistoricalData;
}

bool ChecksModelRank(int studyType, int designType) {
  return studyType != kStudyFactorial || designType == kDesignOptimal;
}

void EnterPage(OoBuildContext& context, int page) {
  DesignBuilderInterface& builder = context.FindBuilder();
  if (page == 0 && builder.KeepsBuiltDesign()) context.SetDesignBuilt(false);
  builder.OnPageChange(page, context);
}

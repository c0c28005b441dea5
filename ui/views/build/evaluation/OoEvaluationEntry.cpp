/*
 * Builds the chosen design if needed, evaluates its aliases and turns the result into a report.
 * The constructor starts this work as a progress task, and OnAttached later hands the finished
 * report to the grid. The evaluation is shared through the build context, so a later page can take
 * it over instead of computing it again.
 */
#include "ui/views/build/evaluation/OoEvaluationEntry.h"

#include "analysis/evaluation/OoBuildAliasLists.h"
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoAnalysisTraits.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/evaluation/OoBuildEvalReport.h"

namespace {

// A builder without a given list returns null, which becomes an empty array.
OoZRArray<int> ListOf(const DesignBuilderInterface::FractionList* list) {
  return list != nullptr ? OoZRArray<int>(std::vector<int>(list->begin(), list->end())) : OoZRArray<int>();
}

}  // namespace

OoEvaluationEntry::OoEvaluationEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style,
                                     int templateId)
    : OoReportEntry(parent, context, style, templateId) {
  Spec().text = "OoEvaluationEntry";
  RunWithProgress("Evaluating design", true, false, [this] { Evaluate(); });
}

OoEvaluationEntry::~OoEvaluationEntry() = default;

void OoEvaluationEntry::Evaluate() {
  OoBuildContext& context = GetContext();
  if (!context.CtxIsDesignBuilt()) {
    SetDesign(context.CtxGetDesign());
    // Returning here, or at the null test below, leaves m_report empty.
    if (!BeginBuild(context)) return;
  }
  OoDesign* design = context.CtxGetDesign();
  DesignBuilderInterface* builder = context.GetCurrentBuilder();
  if (design == nullptr || builder == nullptr) return;
  context.runCount = design->GetRunCount();
  std::shared_ptr<OoBuildAliasLists> evaluation = context.GetBuildEvaluation();
  const int degree = GetMathPrefs().GetInt(OoMathPrefs::kBuildMaxAliasDegree);
  // An evaluation stored for degree 3 is reused while the preference is 3; once it is 4, a new one
  // is made and replaces it in the context.
  if (evaluation == nullptr || evaluation->maxAliasDegree != degree) {
    evaluation = std::make_shared<OoBuildAliasLists>(
        design, ListOf(builder->GetFractionList6()), ListOf(builder->GetFractionList3()),
        ListOf(builder->GetFractionList1()), OoStringArray(), 0, builder->GetFractionFactorCount(),
        builder->GetBlockCount(), builder->GetExtraName());
    context.SetBuildEvaluation(evaluation);
  }
  std::vector<OoFactorInfo> factors;
  design->GetFactorInfos(factors, false);
  const OoAnalysisTraits* traits = design->GetAnalysisTraits();
  // The description needs the design's traits; without them the model text is empty.
  const std::string model = traits != nullptr ? design->GetUserModel().GetDescription(*traits) : std::string();
  OoBuildEvalReport::Entry entry = MakeBuildEvalEntry(*evaluation);
  // The entry's group generators are replaced only when the builder has some.
  if (const OoStringArray* groups = builder->GetFractionList5()) entry.groupGenerators = *groups;
  m_report.reset(CreateBuildEvalReport(entry, factors, model, context.designType == kDesignPlackettBurman));
}

void OoEvaluationEntry::OnAttached() { AttachReport(m_report, "OoEvaluationEntry"); }

/*
 * Turns the argument texts of script commands into changes to a response's analysis type, model,
 * selection settings and transformation, or to the status of design rows, and runs the fit. A
 * handler parses its text into OoScriptArgs, resolves the response to a 0-based position and works
 * on the current document, the state that the handlers share. The model and selection commands
 * store their choices on the response, and AnalyzeResponse later fits with them through
 * RunScriptAnalysis. The analysis type has to be set before the model, because changing the type
 * calls ResetModels on the response.
 */
#include "script/ScriptAnalysisCommands.h"

#include "analysis/selection/AutomaticSelection.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoStepwiseChoices.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "script/OoScriptArgs.h"
#include "script/ScriptCommandSupport.h"

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// The response at the position of a command's responseIndex; null, with
// "Invalid response index %d." shown, past the last response.
OoResponse* FindScriptResponse(const OoScriptArgs& args, int& position) {
  // The position is written before the range check, so the caller has it on failure too. It cannot
  // be negative, which is why the upper bound is enough: with 3 responses, index 7 becomes
  // position 6, fails the check and is reported as 7 again. A design without responses fails even
  // for position 0.
  position = ScriptResponsePosition(args.GetResponseIndex());
  const OoDesign& design = GetDocument().GetDesign();
  if (position >= design.GetResponseCount()) {
    ShowCannotAnalyzeResponse(FormatString("Invalid response index %d.", position + 1));
    return nullptr;
  }
  return design.FindResponseById(design.GetResponseId(position));
}

// The model term of one factor alone. The factors are given as a bit mask, so factor 2 becomes 1U
// << 2 = 4. The mask is an unsigned int, so the factor index must stay below its bit width.
OoModelTerm LinearTerm(int factor, int factorCount) {
  OoTerm monomial;
  monomial.SetExponentsFromBits(1U << factor, factorCount);
  return OoModelTerm(monomial);
}

// An empty mask gives no factor an exponent, which makes the term the constant of the model.
OoModelTerm InterceptTerm(int factorCount) {
  OoTerm monomial;
  monomial.SetExponentsFromBits(0U, factorCount);
  return OoModelTerm(monomial);
}

// The selected model of a response that holds one, with its log and the
// hierarchy check; the messages of the selection are not shown.
void SelectModelAutomatically(const std::shared_ptr<OoAnalysisData>& analysis, const OoUserModel& start,
                              OoStepwiseChoices settings) {
  // settings is a copy, so the sum of squares choice made here for the starting model does not
  // reach the settings stored on the response.
  const OoModelSpace space(analysis->GetDesign());
  settings.useTypeIISS = space.UseCategoricSSType2(start);
  const SelectionLogCallback ignore = [](const std::string&, bool, bool) {};
  auto [selected, log] = RunAutomaticSelection({start, OoUserModel()}, settings, analysis, ignore, nullptr);
  analysis->GetSelectionLog() = std::move(log);
  // The hierarchy check has to see the selected model before SetUserModel stores it;
  // RunScriptAnalysis then fits what is stored.
  analysis->CheckModelHierarchy(selected);
  analysis->SetUserModel(selected);
}

// The items of a transformation text: name, first and second parameter.
OoStringArray SplitTransformText(const std::string& text) { return OoStringArray(text, ";|,|\t|\n", '|'); }

// The number at position i, or 0.0 when the text has fewer items, so a transformation given by
// name alone gets 0 for both parameters. Text that does not start with a number also reads as 0.0,
// as atof defines.
double ItemValue(const OoStringArray& items, std::size_t i) {
  return i < items.size() ? std::atof(items[i].c_str()) : 0.0;
}

// Both the smallest and the largest run value of the response are below 0.
bool AllValuesNegative(const OoResponse& response) {
  // A missing bound compares as not negative here, so a response without a usable range of values
  // yields false.
  const OoFloatRange range(response.RunValues());
  return !IsMissing(range.low) && !IsMissing(range.high) && range.low < 0.0 && range.high < 0.0;
}

}  // namespace

void ShowCannotAnalyzeResponse(const std::string& reason) {
  QueueMessage(kMsgCannotAnalyzeResponse, reason);
  ShowQueuedError();
}

// No codes are passed, so a label's code is its place in the array. The order must stay in step
// with the OoStepwiseChoices method constants, since the codes are compared with kManual and
// kStepwise and stored on the response.
OoChoiceList GetSelectionMethodList() {
  static const char* const kLabels[] = {"Manual", "Forward", "Backward", "Stepwise", "All Hierarchical"};
  OoChoiceList list;
  list.AssignTexts(kLabels, 5);
  return list;
}

OoChoiceList GetSelectionCriterionList() {
  static const char* const kLabels[] = {"p-values", "AICc", "BIC", "Adj R-Squared"};
  OoChoiceList list;
  list.AssignTexts(kLabels, 4);
  return list;
}

OoChoiceList GetModelTypeList() {
  static const char* const kLabels[] = {"Polynomial", "Scheffe", "Factorial", "Cox", "Slack"};
  // Codes and labels are paired by position, so both arrays must change together, along with the
  // count of 5. SetSelectionTypeOfResponse switches on these codes.
  static const int kCodes[] = {kModelKindPolynomial, kModelKindScheffe, kModelKindFactorial, kModelKindCox,
                               kModelKindSlack};
  OoChoiceList list;
  list.AssignArrays(kLabels, kCodes, 5);
  return list;
}

OoChoiceList GetCalculationTypeList() {
  static const char* const kLabels[] = {"Pseudo", "Real", "Actual"};
  OoChoiceList list;
  list.AssignTexts(kLabels, 3);
  return list;
}

// Returns the id of the first matching label, not its place in the list. The two differ for model
// types: "Slack" is at place 4 but has the code 5.
int FindScriptChoice(const OoChoiceList& list, const std::string& text) {
  for (int i = 0; i < list.Count(); ++i)
    if (EqualsNoCase(list.LabelAt(i), text)) return list.IdAt(i);
  return kNoChoiceId;
}

std::string ResolveBaseModelAlias(const std::string& text) {
  if (EqualsNoCase(text, "specialcubic")) return "Special Cubic";
  if (EqualsNoCase(text, "specialquartic")) return "Special Quartic";
  if (EqualsNoCase(text, "maineffects")) return "Main Effects";
  return text;
}

std::shared_ptr<OoAnalysisData> GetScriptAnalysis(int position) {
  const OoDocument& document = GetDocument();
  std::string reason;
  // The cast to unsigned covers both ends with one comparison: a position of -1 becomes a huge
  // number and fails like one past the last analysis.
  if (static_cast<unsigned>(position) >= static_cast<unsigned>(document.GetAnalysisCount())) {
    reason = FormatString("Invalid response index %d.", position + 1);
  } else {
    const std::shared_ptr<OoAnalysisData>& analysis = document.GetAnalysis(position);
    // The null test has to come first, as the tests after it call into the analysis.
    if (analysis == nullptr) {
      reason = FormatString("Invalid response index %d.", position + 1);
    } else if (analysis->HasNoData()) {
      reason = FormatString("Response %d is %s.", position + 1, "empty");
    } else if (analysis->IsSimulatedFromEquation()) {
      reason = FormatString("Response %d is %s.", position + 1, "Equation Only");
    } else {
      return analysis;
    }
  }
  ShowCannotAnalyzeResponse(reason);
  return nullptr;
}

bool RunScriptAnalysis(const std::shared_ptr<OoAnalysisData>& analysis) {
  if (analysis == nullptr) return false;
  // Model, selection settings and transformation are copied out before the analysis is reset, so
  // that the steps below can put back what the script had set, whatever the reset does to the
  // stored state.
  const OoResponse* response = analysis->GetDesign()->FindResponseById(analysis->GetResponseId());
  const bool hasModel = response->hasModel;
  const OoUserModel kept = analysis->GetUserModel();
  const OoStepwiseChoices settings = response->GetSelectionSettings();

  // The transformation again: the results go and the stored statistics reset.
  const OoTransform transform = analysis->GetTransform();
  analysis->SetTransform(transform);
  analysis->LoadSelectionSettings();
  // Factorial rules work from effects, which are computed when there are none yet. Without traits,
  // or with other rules, the fit summary is computed instead, except for a mixed model, which gets
  // neither.
  if (analysis->GetAnalysisTraits() != nullptr && analysis->GetAnalysisTraits()->IsFactorial()) {
    if (!analysis->HasEffects()) analysis->ComputeEffects(response->GetModel());
  } else if (!analysis->IsMixedModel()) {
    analysis->ComputeFitSummary();
  }

  // The kept model is put back first and is also the starting point of the automatic selection.
  // With the Manual method it is the model that gets fitted; with any other method the selection's
  // result replaces it. A response without a model goes straight to Analyze.
  if (hasModel) {
    analysis->SetUserModel(kept);
    if (settings.method != OoStepwiseChoices::kManual) SelectModelAutomatically(analysis, kept, settings);
  }

  // Only a std::runtime_error becomes a message and a false result; other exceptions pass through
  // to the caller.
  try {
    analysis->Analyze(false);
  } catch (const std::runtime_error& error) {
    ShowCannotAnalyzeResponse(ExceptionToString(error));
    return false;
  }
  return true;
}

// Mixture components add up to a fixed total, so their linear terms together already contain the
// constant, and an intercept beside them would be redundant. For components A, B and C, a model of
// AB alone gains A, B and C; in a design without components, the same text gains the intercept.
// Terms already present are not added twice, so a second call changes nothing.
void CompleteModelForDesign(OoUserModel& model, const OoDesign& design) {
  const int factorCount = design.GetFactorCount();
  bool usesComponent = false;
  for (int i = 0; i < factorCount; ++i)
    if (IsMixtureType(design.GetFactor(i)->kind) && model.UsesFactor(i)) usesComponent = true;
  if (factorCount > 0 && usesComponent) {
    for (int i = 0; i < factorCount; ++i) {
      if (!IsMixtureType(design.GetFactor(i)->kind)) continue;
      const OoModelTerm linear = LinearTerm(i, factorCount);
      if (!model.Contains(linear)) model.InsertSorted(linear);
    }
    return;
  }
  const OoModelTerm intercept = InterceptTerm(factorCount);
  if (!model.Contains(intercept)) model.InsertSorted(intercept);
}

void SetAnalysisTypeOfResponse(int position, bool factorial) {
  const OoDesign& design = GetDocument().GetDesign();
  OoResponse* response = design.FindResponseById(design.GetResponseId(position));
  const OoAnalysisTraits* current = response->GetAnalysisTraits();
  // -1 stands for no slack component. A mixture design that has one, say component 0, stays a
  // slack model when it leaves factorial analysis; without one it becomes a Scheffe model. A
  // design without mixture components becomes polynomial.
  const int slack = current != nullptr ? current->GetSlackComponent() : -1;
  int kind = kModelKindPolynomial;
  if (factorial)
    kind = kModelKindFactorial;
  else if (design.HasMixtureComponents())
    kind = slack == -1 ? kModelKindScheffe : kModelKindSlack;

  const std::unique_ptr<OoAnalysisTraits> made = design.MakeAnalysisTraits(kind, slack);
  // The new traits start without the component groups of the old ones, so these are carried over.
  // The flag for free groups is worked out from them: one group whose total is not a factor is
  // enough to set it. This has to happen before SetAnalysisTraits, because current and groups
  // refer to the traits the response still holds.
  if (current != nullptr) {
    const std::vector<OoMixtureGroup>& groups = current->GetComponentGroups();
    made->SetComponentGroups(groups);
    bool ownMixture = false;
    for (const OoMixtureGroup& group : groups)
      if (!group.totalIsFactor) ownMixture = true;
    made->SetHasFreeGroups(ownMixture);
  }
  response->SetAnalysisTraits(*made);
  response->ResetModels();
  response->SetChangeFlag(2, true);
  response->SetChangeFlag(1, true);
  ReplaceCurrentView(nullptr);
}

void SetSelectionTypeOfResponse(int position, const OoScriptArgs& args) {
  const OoDesign& design = GetDocument().GetDesign();
  OoResponse* response = design.FindResponseById(design.GetResponseId(position));

  // Short form: the string data names just the method and the named arguments are ignored. An
  // unknown name selects Manual. Both alphas come from the stepwise preference, doubled for the
  // Stepwise method, so a preference of 0.05 gives 0.1 for entering and leaving.
  if (!args.GetStringData().empty()) {
    int method = FindScriptChoice(GetSelectionMethodList(), args.GetStringData());
    if (method == kNoChoiceId) method = OoStepwiseChoices::kManual;
    double alpha = OoMathPrefs::GetAlphaStepwise();
    if (method == OoStepwiseChoices::kStepwise) alpha *= 2.0;
    response->SetSelectionMethod(method);
    response->SetAlphaIn(alpha);
    response->SetAlphaOut(alpha);
    ReplaceCurrentView(nullptr);
    return;
  }

  OoAnalysisTraits* traits = response->traits.get();
  // Long form: each argument is optional, and an empty one leaves its setting alone. Unknown names
  // of a method, criterion or calculation type are ignored too, unlike in the short form. Base
  // model and model type need the response's traits and are skipped without them.
  if (!args.GetBaseModel().empty() && traits != nullptr) {
    OoUserModel base;
    traits->ParseOrderName(base, ResolveBaseModelAlias(args.GetBaseModel()));
    response->SetModel(base);
  }
  if (!args.GetSelectionMethod().empty()) {
    const int method = FindScriptChoice(GetSelectionMethodList(), args.GetSelectionMethod());
    if (method != kNoChoiceId) response->SetSelectionMethod(method);
  }
  if (!args.GetSelectionCriteria().empty()) {
    const int criterion = FindScriptChoice(GetSelectionCriterionList(), args.GetSelectionCriteria());
    if (criterion != kNoChoiceId) response->SetSelectionCriterion(criterion);
  }
  if (!args.GetModelType().empty() && traits != nullptr) {
    // Slack makes the first component, index 0, the slack component, and Scheffe removes the slack
    // component. Polynomial, Factorial and unknown names change nothing here; switching to
    // factorial rules is the work of SetAnalysisTypeOfResponse.
    switch (FindScriptChoice(GetModelTypeList(), args.GetModelType())) {
      case kModelKindSlack:
        traits->SetSlackComponent(0);
        break;
      case kModelKindCox:
        traits->SetCoxKind();
        break;
      case kModelKindScheffe:
        traits->ClearSlackComponent();
        break;
      default:
        break;
    }
  }
  if (!args.GetCalcType().empty()) {
    const int coding = FindScriptChoice(GetCalculationTypeList(), args.GetCalcType());
    if (coding != kNoChoiceId) response->calcType = coding;
  }
  // The method is read back from the response, so this must follow the method argument above. The
  // alphas are set on every long-form call, even when the script gives none.
  const auto [alphaIn, alphaOut] =
      ResolveSelectionAlphas(response->GetSelectionSettings().method, args.GetAlphaIn(), args.GetAlphaOut());
  response->SetAlphaIn(alphaIn);
  response->SetAlphaOut(alphaOut);
  ReplaceCurrentView(nullptr);
}

bool AnalyzeResponse(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const int position = ScriptResponsePosition(args.GetResponseIndex());
  const std::shared_ptr<OoAnalysisData> analysis = GetScriptAnalysis(position);
  if (analysis == nullptr) {
    ShowCannotAnalyzeResponse("Invalid analysis.");
    return false;
  }
  // RunScriptAnalysis takes no estimation method, so the choice has to be on the response before
  // the fit starts.
  GetDocument().GetDesign().GetResponse(position)->SetEstimationMethod(args.GetEstimationMethod());
  RunScriptAnalysis(analysis);
  ReplaceCurrentView(nullptr);
  return true;
}

bool SetAnalysisType(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const int position = ScriptResponsePosition(args.GetResponseIndex());
  bool factorial = false;
  // An unknown type name ends the command before anything is changed, and without a message.
  if (EqualsNoCase(args.GetAnalysisType(), "Factorial"))
    factorial = true;
  else if (!EqualsNoCase(args.GetAnalysisType(), "Polynomial"))
    return false;
  const int responseCount = GetDocument().GetDesign().GetResponseCount();
  if (position >= responseCount) return false;
  // Position 0 stands for all responses. Index 1 and a missing index both give it, so either one
  // changes the whole design, while index 2 changes the second response alone.
  if (position == 0) {
    for (int r = 0; r < responseCount; ++r) SetAnalysisTypeOfResponse(r, factorial);
  } else {
    SetAnalysisTypeOfResponse(position, factorial);
  }
  return true;
}

bool ResponseAnalysisSelectionType(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  int position = 0;
  // The lookup serves as the range check and fills position, which is what the next call needs.
  if (FindScriptResponse(args, position) == nullptr) return false;
  SetSelectionTypeOfResponse(position, args);
  return true;
}

bool SetResponseModel(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  int position = 0;
  OoResponse* response = FindScriptResponse(args, position);
  if (response == nullptr) return false;
  const std::string text = args.GetModel().empty() ? args.GetStringData() : args.GetModel();
  OoUserModel model(text);
  const OoDesign& design = GetDocument().GetDesign();
  // Completion comes before the check, so that AcceptsModel judges the model in the form that
  // would be stored. A refused model leaves the response as it was.
  CompleteModelForDesign(model, design);
  if (!design.AcceptsModel(model)) {
    ShowCannotAnalyzeResponse(FormatString("Invalid response model for Response %d.", position + 1));
    return false;
  }
  response->SetModel(model);
  ReplaceCurrentView(nullptr);
  return true;
}

bool SetResponseTransform(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  int position = 0;
  const OoResponse* response = FindScriptResponse(args, position);
  if (response == nullptr) return false;

  const OoStringArray items = SplitTransformText(args.GetStringData());
  // A name's position in the list is used directly as the transformation code, so the list must
  // keep the order of the codes. An empty text or unknown name keeps kTransformNone, which clears
  // the transformation.
  int kind = kTransformNone;
  if (!items.empty()) {
    const std::int64_t found = GetTransformNames().IndexOf(items[0], false);
    if (found >= 0) kind = static_cast<int>(found);
  }
  OoTransform transform;
  MakeTransform(transform, kind, AllValuesNegative(*response), ItemValue(items, 1), ItemValue(items, 2));
  GetDocument().SetResponseTransform(response->index, transform);
  ReplaceCurrentView(nullptr);
  return true;
}

bool SetRowStatus(int /*integerArgument*/, std::string argumentText) {
  const OoScriptArgs args(std::move(argumentText));
  const std::string text = args.GetRowStatus().empty() ? args.GetStringData() : args.GetRowStatus();
  const int status = ParseRowStatus(text);

  OoDocument& document = GetDocument();
  OoDesign& design = document.GetDesign();
  const int runCount = design.GetRunCount();
  const std::vector<int> runIndices = args.GetRunIndices();
  const std::vector<int> stdIndices = args.GetStdIndices();
  // Rows are collected by standard order, and the set merges duplicates: if run 3 is standard row
  // 7, naming both gives one row. An "all" entry in either list outweighs the other entries.
  std::set<int> rows;
  const auto isAll = [](const std::vector<int>& list) {
    for (const int entry : list)
      if (entry == OoScriptArgs::kAllIndices) return true;
    return false;
  };
  if (isAll(runIndices) || isAll(stdIndices)) {
    for (int row = 0; row < runCount; ++row) rows.insert(row);
  } else {
    for (const int run : runIndices) {
      // Indices are 0-based, and those outside the design are skipped without a message: with 16
      // runs, 15 is the last one accepted. The bound is tested before the lookup because
      // GetStdOrderOfRun should get only existing runs.
      if (run < 0 || run >= runCount) continue;
      const int row = design.GetStdOrderOfRun(run);
      if (row >= 0) rows.insert(row);
    }
    for (const int row : stdIndices)
      if (row >= 0 && row < runCount) rows.insert(row);
  }

  // The status has to be in the design before the document updates, since the update, the tree
  // titles and the new view follow from it.
  design.SetRowStatus(rows, status);
  document.UpdateAfterRunChanges(false);
  UpdateTreeTitles(document);
  ReplaceCurrentView(nullptr);
  return true;
}

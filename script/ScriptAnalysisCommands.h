#pragma once
// The script commands that change how a response is analysed or which runs
// count (AnalyzeResponse, SetAnalysisType, ResponseAnalysisSelectionType,
// SetResponseModel, SetResponseTransform, SetRowStatus), and what the export
// commands share with them: the analysis a script names, the fit a script
// expects and the completion of a model a script gives as text.
//
// Commands address a response by the 1-based responseIndex
// (ScriptResponsePosition, script/ScriptCommandSupport.h). They report their
// failures as message 231 ("Cannot analyze response. %s"), shown at once,
// and end with the current view replaced. Window thread only.
#include "foundation/values/OoChoiceList.h"

#include <memory>
#include <string>

class OoAnalysisData;
class OoDesign;
class OoScriptArgs;
class OoUserModel;

// Queues message 231 ("Cannot analyze response. %s") with the reason and
// shows it.
void ShowCannotAnalyzeResponse(const std::string& reason);

// The name lists that turn argument texts into codes (labels matched ignoring
// letter case): selection method ("Manual" 0, "Forward" 1, "Backward" 2,
// "Stepwise" 3, "All Hierarchical" 4), selection criterion ("p-values" 0,
// "AICc" 1, "BIC" 2, "Adj R-Squared" 3), model type ("Polynomial" 1,
// "Scheffe" 2, "Factorial" 3, "Cox" 4, "Slack" 5) and calculation type
// ("Pseudo" 0, "Real" 1, "Actual" 2).
OoChoiceList GetSelectionMethodList();
OoChoiceList GetSelectionCriterionList();
OoChoiceList GetModelTypeList();
OoChoiceList GetCalculationTypeList();
// The code of the text's label in the list; kNoChoiceId when it is none.
int FindScriptChoice(const OoChoiceList& list, const std::string& text);

// "specialcubic", "specialquartic" and "maineffects" (any case) read as
// "Special Cubic", "Special Quartic" and "Main Effects"; any other text is
// returned as it is.
std::string ResolveBaseModelAlias(const std::string& text);

// The document's analysis at the response position. Empty, with message 231
// shown ("Invalid response index %d.", "Response %d is empty." or "Response
// %d is Equation Only."), for a position outside the analyses, a response
// without usable observations or one simulated from an equation.
std::shared_ptr<OoAnalysisData> GetScriptAnalysis(int position);

// Fits the analysis as a script expects: its transformation applied again
// (dropping its results), the response's selection settings loaded, effects
// (factorial rules) or else the fit summary computed, and for a response that
// holds a model, that model kept and, unless its selection method is Manual,
// replaced by the automatic selection's choice after the hierarchy check.
// False for an empty analysis, or with message 231 (the error's text) when
// the fit throws a std::runtime_error.
bool RunScriptAnalysis(const std::shared_ptr<OoAnalysisData>& analysis);

// Adds the terms that a model of the design must have: when the design has
// factors and the model uses a mixture component, the linear term of every
// component it lacks; otherwise the intercept when it lacks it.
void CompleteModelForDesign(OoUserModel& model, const OoDesign& design);

// The per-response bodies of SetAnalysisType and ResponseAnalysisSelectionType.
void SetAnalysisTypeOfResponse(int position, bool factorial);
void SetSelectionTypeOfResponse(int position, const OoScriptArgs& args);

// The command handlers (integer argument, argument document) -> success.
bool AnalyzeResponse(int integerArgument, std::string argumentText);
bool SetAnalysisType(int integerArgument, std::string argumentText);
bool ResponseAnalysisSelectionType(int integerArgument, std::string argumentText);
bool SetResponseModel(int integerArgument, std::string argumentText);
bool SetResponseTransform(int integerArgument, std::string argumentText);
bool SetRowStatus(int integerArgument, std::string argumentText);

/*
 * Builds the table of calculation preferences, with a default and often limits per entry, and
 * answers typed questions about it. The static getters read whichever table they are given, while
 * the free functions read the one shared table behind GetMathPrefs. Load runs the base loading
 * first and then repairs combinations that limits on single entries cannot express. Registration
 * before main connects the shared table to the preference lookup and to number formatting. Thread
 * counts are worked out on request from the stored value and the machine.
 */
#include "preferences/groups/OoMathPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"

#include <algorithm>
#include <string>
#include <thread>

// The vocabularies of the factor layer that this table's texts use; they are
// defined with the factor and response vocabularies.
std::string ResponseKindName(int kind);
// These are declared by hand, so a changed parameter list at the definition shows up only when
// linking.
bool IsProportionText(std::string text);
std::string GraphColumnKindName(int kind);
int ParsePointSortKind(std::string text);
int ParseBoundSide(std::string text);

namespace {

// 3.37e38 as a float widened to double (3.370000037275507e38).
const double kFloatLimit = static_cast<double>(3.37e38f);
// The floor of the tolerant comparison: 2.225074e-308 / 3e-12.
constexpr double kTreatAsZeroDefault = 7.416913333333334e-297;

// The parameter types of these three helpers fix which kind of number or text is handed to
// OoValue, whatever the literal looks like.
OoValue Int(std::int32_t x) { return OoValue(x); }
OoValue Real(double x) { return OoValue(x); }
OoValue Text(const std::string& x) { return OoValue(x); }

// Reads the shared table on each call, so a changed precision or exponential setting takes effect
// at the next request for settings.
OoFormatSettings MathFormatSettings() {
  const OoMathPrefs& table = GetMathPrefs();
  OoFormatSettings settings;
  settings.forceExponential = table.GetFlag(OoMathPrefs::kForceExponential);
  settings.generalPrecision = table.GetInt(OoMathPrefs::kGeneralPrecision);
  settings.forcedPrecision = table.GetInt(OoMathPrefs::kForcedPrecision);
  return settings;
}

// A function returning OoMathPrefs& does not convert to a pointer to one returning OoPreferences&,
// so GetMathPrefs cannot be registered directly and this adapter is needed.
OoPreferences& MathPreferencesTable() { return GetMathPrefs(); }

OoFormat ParsedFormat(const OoPreferences& table, std::size_t index) {
  OoFormat format(0, OoFormat::kFixed);
  // Parse works on an existing object, so the fixed format above is only its starting point and
  // the entry's text decides the result.
  format.Parse(table.GetText(index));
  return format;
}

// Programs that link the math table have it bound and providing from the start.
const bool g_registered = (RegisterMathPrefs(), true);

}  // namespace

// Hands over function addresses instead of a table, which matters because g_registered calls this
// during static initialization, before main.
void RegisterMathPrefs() {
  SetPreferenceTableAccessor(EPrefTable::Math, &MathPreferencesTable);
  SetFormatSettingsProvider(&MathFormatSettings);
}

OoMathPrefs& GetMathPrefs() { return GetPreferenceSingleton<OoMathPrefs>(); }

OoMathPrefs::OoMathPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  (void)g_registered;
  // The table must have its full size first, because the two helpers below assign by index. The
  // order of the calls is therefore free, but every index of the enum needs one, or its slot stays
  // a default-constructed entry without a key.
  m_entries.resize(kEntryCount);
  auto limited = [this](std::size_t index, const char* key, int kind, int group, const OoValue& def, const OoValue& min,
                        const OoValue& max) { m_entries[index] = OoPrefEntry(key, kind, group, def, min, max); };
  // For entries without limits: switches, texts, and some numbers that are registered without a
  // range.
  auto plain = [this](std::size_t index, const char* key, int kind, int group, const OoValue& def) {
    m_entries[index] = OoPrefEntry(key, kind, group, def);
  };

  constexpr int kInt = kPrefInteger;
  constexpr int kChoice = kPrefChoice;
  constexpr int kReal = kPrefReal;
  constexpr int kText = kPrefText;
  constexpr int kBool = kPrefBoolean;

  constexpr int display = kPrefGroupMathDisplay;
  // This is the digit count MathFormatSettings hands out as forcedPrecision; GeneralPrecision
  // below has the same range of 2 to 15 but starts at 6.
  limited(kForcedPrecision, "ForcedPrecision", kInt, display, Int(3), Int(2), Int(15));
  plain(kForceExponential, "ForceExponential", kBool, display, Int(0));
  plain(kPValuePrecise, "PValuePrecise", kBool, display, Int(0));
  limited(kGeneralPrecision, "GeneralPrecision", kInt, display, Int(6), Int(2), Int(15));
  limited(kOutputPrecision, "OutputPrecision", kInt, display, Int(14), Int(2), Int(15));
  limited(kLeverageLimit, "LeverageLimit", kReal, display, Real(2.0), Real(0.1), Real(5.0));
  // Formats are kept as text and turned into an OoFormat on each request by ParsedFormat.
  plain(kCodedFormat, "CodedFormat", kText, display, Text("0.000"));
  plain(kFDSFormat, "FDSFormat", kText, display, Text("0.00"));
  plain(kStdErrFormat, "StdErrFormat", kText, display, Text("0.000"));
  limited(kMaxCategoricalEqns, "MaxCategoricalEqns", kInt, display, Int(12), Int(0), Int(4096));
  plain(kSkipFactorialAliasWarning, "SkipFactorialAliasWarning", kBool, display, Int(0));

  constexpr int analysis = kPrefGroupMathAnalysis;
  limited(kAlphaStepwise, "AlphaStepwise", kReal, analysis, Real(0.1), Real(0.0001), Real(0.9999));
  // The two sum-of-squares entries share the range 1 to 3 but not the default: 2 for categoric, 3
  // for numeric.
  limited(kCategoricSSType, "CategoricSSType", kChoice, analysis, Int(2), Int(1), Int(3));
  limited(kNumericSSType, "NumericSSType", kChoice, analysis, Int(3), Int(1), Int(3));
  // The upper limit, here and in other open-ended entries, lies just under the largest float
  // (about 3.403e38), so an accepted value still fits a float.
  limited(kCodedMaximum, "CodedMaximum", kReal, analysis, Real(5.0), Real(2.0), Real(kFloatLimit));
  plain(kDoHierarchyCheck, "DoHierarchyCheck", kBool, analysis, Int(1));
  plain(kShowPseudoSimEdit, "ShowPseudoSimEdit", kBool, analysis, Int(1));
  limited(kPowerSignificanceThreshold, "PowerSignificanceThreshold", kReal, analysis, Real(0.05), Real(0.0001),
          Real(0.9999));
  limited(kSignificanceThreshold, "SignificanceThreshold", kReal, analysis, Real(0.05), Real(0.0001), Real(0.9999));
  limited(kToleranceLevel, "ToleranceLevel", kReal, analysis, Real(0.99), Real(0.0001), Real(0.9999));
  // Stored as a word that ReadIntervalBoundPref passes to ParseBoundSide, so a new default must be
  // a word that function knows.
  plain(kIntervalBound, "IntervalBound", kText, analysis, Text("TwoSided"));
  plain(kShowOrtho, "ShowOrtho", kBool, analysis, Int(0));
  plain(kAllowPQMTerms, "AllowPQMTerms", kBool, analysis, Int(0));
  plain(kUsePOEAdjustment, "UsePOEAdjustment", kBool, analysis, Int(1));
  plain(kUse2ndOrderPOE, "Use2ndOrderPOE", kBool, analysis, Int(1));
  plain(kCorrectTransBias, "CorrectTransBias", kBool, analysis, Int(1));
  plain(kUseAdjustedModel, "UseAdjustedModel", kBool, analysis, Int(0));
  // The upper limit is 1 - 3e-12, which keeps the value below 1; the default is tiny but not zero,
  // although zero is allowed.
  limited(kTreatAsZero, "TreatAsZero", kReal, analysis, Real(kTreatAsZeroDefault), Real(0.0), Real(0.999999999997));
  plain(kUseNumericSelection, "UseNumericSelection", kBool, analysis, Int(0));

  constexpr int reml = kPrefGroupReml;
  plain(kObservedInfoKR, "ObservedInfoKR", kBool, reml, Int(1));
  limited(kMLStopThreshold, "MLStopThreshold", kInt, reml, Int(22), Int(11), Int(26));
  limited(kMLMaxIterations, "MLMaxIterations", kInt, reml, Int(5000), Int(1), Int(999999));

  constexpr int evaluation = kPrefGroupEvaluation;
  plain(kHiliteBadCorrValue, "HiliteBadCorrValue", kReal, evaluation, Real(0.7));
  plain(kHiliteBadCorrelations, "HiliteBadCorrelations", kBool, evaluation, Int(1));
  // The default is taken from the vocabulary function instead of a literal, so it follows a
  // renamed kind 0. GetEvaluationOptions reads the text back through IsProportionText.
  plain(kPowerResponseType, "PowerResponseType", kText, evaluation, Text(ResponseKindName(0)));
  limited(kPowerDelta, "PowerDelta", kReal, evaluation, Real(2.0), Real(0.001), Real(kFloatLimit));
  limited(kPowerDeltaProportion, "PowerDeltaProportion", kReal, evaluation, Real(0.1), Real(0.0), Real(1.0));
  limited(kPowerSigma, "PowerSigma", kReal, evaluation, Real(1.0), Real(0.0), Real(kFloatLimit));
  limited(kPowerSampleSize, "PowerSampleSize", kInt, evaluation, Int(50), Int(1), Int(2147483647));
  limited(kPowerProportion, "PowerProportion", kReal, evaluation, Real(0.5), Real(0.0), Real(1.0));
  limited(kPowerRunVarPerc, "PowerRunVarPerc", kInt, evaluation, Int(2), Int(0), Int(100));
  plain(kShowEvalAliasList, "ShowEvalAliasList", kBool, evaluation, Int(1));
  limited(kDefaultVarianceRatio, "DefaultVarianceRatio", kReal, evaluation, Real(1.0), Real(0.0), Real(1000.0));
  plain(kShowEvalLeverage, "ShowEvalLeverage", kBool, evaluation, Int(1));
  // Works the same way with the column names: the text for kind 0 is stored, and
  // ParsePointSortKind turns it into a sort code when the options are read.
  plain(kSortEvalLeverageBy, "SortEvalLeverageBy", kText, evaluation, Text(GraphColumnKindName(0)));
  plain(kShowEvalMatrixMeasure, "ShowEvalMatrixMeasure", kBool, evaluation, Int(1));
  plain(kShowEvalPower, "ShowEvalPower", kBool, evaluation, Int(1));
  plain(kUseVarianceForEvaluation, "UseVarianceForEvaluation", kBool, evaluation, Int(0));
  plain(kShowFDSTableInReport, "ShowFDSTableInReport", kBool, evaluation, Int(0));
  plain(kCalculateFDS, "CalculateFDS", kBool, evaluation, Int(1));
  plain(kSphericalFDSSpace, "SphericalFDSSpace", kInt, evaluation, Int(0));
  // The limits admit 0 to 1000, but Load narrows the value further to 0, 1 or 2.
  limited(kRadiusTypeForFDS, "RadiusTypeForFDS", kInt, evaluation, Int(0), Int(0), Int(1000));
  plain(kRadiusForFDSSphere, "RadiusForFDSSphere", kReal, evaluation, Real(1.0));
  limited(kFDSBins, "FDSBins", kInt, evaluation, Int(1000), Int(10), Int(1000));
  // The default of 100000 points goes with 1000 bins in FDSBins, which is also the upper limit
  // there.
  limited(kTotalFDSPoints, "TotalFDSPoints", kInt, evaluation, Int(100000), Int(500), Int(100000000));
  plain(kEvalAnnotation, "EvalAnnotation", kBool, evaluation, Int(1));
  limited(kBuildMaxAliasDegree, "BuildMaxAliasDegree", kInt, evaluation, Int(0), Int(0), Int(4));

  constexpr int optimal = kPrefGroupOptimal;
  limited(kOptimalExchanges, "OptimalExchanges", kInt, optimal, Int(5), Int(1), Int(10));
  limited(kOptimalRandBoot, "OptimalRandBoot", kChoice, optimal, Int(20), Int(1), Int(999999));
  // The default is a marker, not a count; GetThreadCount replaces it with a number that suits the
  // machine at the time of the call.
  limited(kOptimalThreads, "OptimalThreads", kInt, optimal, Int(kAutomaticThreads), Int(1), Int(2147483647));
  limited(kCoordExchSteps, "CoordExchSteps", kInt, optimal, Int(12), Int(3), Int(100));
  limited(kOptimalLoops, "OptimalLoops", kInt, optimal, Int(30), Int(0), Int(100));
  plain(kOptimalLoopsInfinite, "OptimalLoopsInfinite", kBool, optimal, Int(0));
  plain(kUseNumericVertexDir, "UseNumericVertexDir", kBool, optimal, Int(0));
  limited(kOptimalAdjustStart, "OptimalAdjustStart", kReal, optimal, Real(0.8), Real(0.1), Real(1.0));
  // The range alone would let the stop value exceed the start value, whose limit is 1.0; Load
  // compares the two and lowers the stop.
  limited(kOptimalAdjustStop, "OptimalAdjustStop", kReal, optimal, Real(0.02), Real(0.002), Real(kFloatLimit));
  plain(kOptimalCatUsesDistLOF, "OptimalCatUsesDistLOF", kBool, optimal, Int(0));
  plain(kOptimalRepsUseIV, "OptimalRepsUseIV", kBool, optimal, Int(1));
  // The lower limit lies above the default: a stored value below 10000 loads
  // as the default 1000.
  limited(kExpectationsSamples, "ExpectationsSamples", kInt, optimal, Int(1000), Int(10000), Int(2147483647));

  constexpr int optimization = kPrefGroupOptimization;
  // In this group only OptiSimpFrac has limits, so code that uses the other numbers cannot rely on
  // a range from this table.
  plain(kMaxOptSolns, "MaxOptSolns", kChoice, optimization, Int(100));
  plain(kOptiCycleCount, "OptiCycleCount", kChoice, optimization, Int(100));
  plain(kOptiDupSense, "OptiDupSense", kReal, optimization, Real(0.5));
  limited(kOptiSimpFrac, "OptiSimpFrac", kReal, optimization, Real(0.1), Real(0.01), Real(0.2));
  plain(kOptiNumDesignPoints, "OptiNumDesignPoints", kInt, optimization, Int(50));
  plain(kIncludeStdErrorModels, "IncludeStdErrorModels", kChoice, optimization, Int(0));

  constexpr int selection = kPrefGroupAutoSelection;
  // The entries of this group all go without limits; the last two are choices that both start at
  // 1.
  plain(kUseTypeIISS, "UseTypeIISS", kBool, selection, Int(0));
  plain(kSelectByDegree, "SelectByDegree", kBool, selection, Int(1));
  plain(kFullSelectionLog, "FullSelectionLog", kBool, selection, Int(0));
  plain(kLastCriterion, "LastCriterion", kChoice, selection, Int(1));
  plain(kLastSelection, "LastSelection", kChoice, selection, Int(1));
}

OoMathPrefs::~OoMathPrefs() = default;

// The base Load must come first, since the checks need the stored values. They change entries in
// memory but not the result, so a corrected table still answers what the base answered.
bool OoMathPrefs::Load() {
  const bool result = OoPreferences::Load();
  // A start of 0.5 with a stop of 0.9 gives a stop of 0.5; equal values pass unchanged. The start
  // value is never altered.
  if (GetDouble(kOptimalAdjustStop) > GetDouble(kOptimalAdjustStart)) {
    SetValue(kOptimalAdjustStop, GetValue(kOptimalAdjustStart));
  }
  const int radiusType = GetInt(kRadiusTypeForFDS);
  // Values such as 3 or 1000 pass the entry's own limits and are turned into 0 here, so after Load
  // the type is 0, 1 or 2.
  if (radiusType != 1 && radiusType != 2) SetValue(kRadiusTypeForFDS, Int(0));
  return result;
}

// The standard library may answer 0 when it cannot tell the count; that 0 is passed on, and the
// functions below treat it as unknown. The clamp keeps a huge unsigned count from turning negative
// as an int.
int HardwareThreadCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count > 2147483647u ? 2147483647 : static_cast<int>(count);
}

int DefaultThreadCount() { return DefaultThreadCount(HardwareThreadCount()); }

// Leaves one hardware thread free where there is more than one: 8 gives 7, 2 gives 1, and 1 stays
// 1. An unknown count gives 7, as if the machine had 8, which matches the assumption in
// GetThreadCount.
int DefaultThreadCount(int hardwareThreads) {
  if (hardwareThreads <= 0) return 7;
  if (hardwareThreads == 1) return 1;
  return hardwareThreads - 1;
}

int OoMathPrefs::GetThreadCount() const { return GetThreadCount(HardwareThreadCount()); }

// The stored count is capped at the hardware count: with 4 hardware threads, a stored 16 gives 4,
// a stored 2 gives 2 and the automatic marker gives 3. With an unknown count the cap is 8, so
// automatic gives 7.
int OoMathPrefs::GetThreadCount(int hardwareThreads) const {
  const int h = hardwareThreads <= 0 ? 8 : hardwareThreads;
  int v = GetInt(kOptimalThreads);
  // The marker has to be replaced before the minimum is taken, or it would be compared as if it
  // were a real count.
  if (v == kAutomaticThreads) v = DefaultThreadCount(hardwareThreads);
  const int n = std::min(h, v);
  // Guarantees at least one thread, even if the entry holds zero or a negative number.
  return n > 0 ? n : 1;
}

// Copies the evaluation entries into the caller's structure and converts two texts on the way, the
// sort order and the response type. It assigns only the fields named here; others keep what the
// caller put there. The numeric power inputs, such as PowerDelta and PowerSigma, are not among
// them and must be read from the table.
void OoMathPrefs::GetEvaluationOptions(OoEvaluationSettings& s) const {
  s.showAliasList = GetInt(kShowEvalAliasList);
  s.showPower = GetInt(kShowEvalPower);
  s.showLeverage = GetInt(kShowEvalLeverage);
  s.leverageSortOrder = ParsePointSortKind(GetText(kSortEvalLeverageBy));
  s.showMatrixMeasure = GetInt(kShowEvalMatrixMeasure);
  s.calculateFDS = GetInt(kCalculateFDS);
  s.fdsPoints = GetInt(kTotalFDSPoints);
  s.showFDSTable = GetInt(kShowFDSTableInReport);
  s.fdsBins = GetInt(kFDSBins);
  s.sphericalFDSSpace = GetInt(kSphericalFDSSpace);
  s.fdsRadiusType = GetInt(kRadiusTypeForFDS);
  s.fdsSphereRadius = GetDouble(kRadiusForFDSSphere);
  s.highlightCorrelations = GetInt(kHiliteBadCorrelations);
  s.correlationThreshold = GetDouble(kHiliteBadCorrValue);
  // Only the distinction between proportion and other responses is kept; the kind's name itself
  // does not reach the settings.
  s.proportionResponse = IsProportionText(GetText(kPowerResponseType));
}

// The static getters take a base-class table so that they also work on one other than the shared
// table. The indices are those of this class, so the table passed in must have the same layout;
// any other would yield unrelated entries.
int OoMathPrefs::GetForcedPrecision(const OoPreferences& t) { return t.GetInt(kForcedPrecision); }
int OoMathPrefs::GetGeneralPrecision(const OoPreferences& t) { return t.GetInt(kGeneralPrecision); }
double OoMathPrefs::GetLeverageLimit(const OoPreferences& t) { return t.GetDouble(kLeverageLimit); }
// Parses the text anew on each call, so a caller that formats many numbers does better to keep the
// returned format.
OoFormat OoMathPrefs::GetCodedFormat(const OoPreferences& t) { return ParsedFormat(t, kCodedFormat); }
OoFormat OoMathPrefs::GetFDSFormat(const OoPreferences& t) { return ParsedFormat(t, kFDSFormat); }
OoFormat OoMathPrefs::GetStdErrFormat(const OoPreferences& t) { return ParsedFormat(t, kStdErrFormat); }
int OoMathPrefs::GetMaxCategoricalEqns(const OoPreferences& t) { return t.GetInt(kMaxCategoricalEqns); }
double OoMathPrefs::GetAlphaStepwise(const OoPreferences& t) { return t.GetDouble(kAlphaStepwise); }
int OoMathPrefs::GetCategoricSSType(const OoPreferences& t) { return t.GetInt(kCategoricSSType); }
int OoMathPrefs::GetNumericSSType(const OoPreferences& t) { return t.GetInt(kNumericSSType); }
double OoMathPrefs::GetPowerSignificanceThreshold(const OoPreferences& t) {
  return t.GetDouble(kPowerSignificanceThreshold);
}
double OoMathPrefs::GetSignificanceThreshold(const OoPreferences& t) { return t.GetDouble(kSignificanceThreshold); }
double OoMathPrefs::GetToleranceLevel(const OoPreferences& t) { return t.GetDouble(kToleranceLevel); }
int OoMathPrefs::GetAllowPQMTerms(const OoPreferences& t) { return t.GetInt(kAllowPQMTerms); }
int OoMathPrefs::GetUsePoeAdjustment(const OoPreferences& t) { return t.GetInt(kUsePOEAdjustment); }
int OoMathPrefs::GetUseAdjustedModel(const OoPreferences& t) { return t.GetInt(kUseAdjustedModel); }
bool OoMathPrefs::GetUseNumericSelection(const OoPreferences& t) { return t.GetFlag(kUseNumericSelection); }
bool OoMathPrefs::GetCalculateFDS(const OoPreferences& t) { return t.GetFlag(kCalculateFDS); }
bool OoMathPrefs::GetSphericalFDSSpace(const OoPreferences& t) { return t.GetFlag(kSphericalFDSSpace); }
// On a loaded table this is at least the stop value, since Load lowers a larger stop.
double OoMathPrefs::GetOptimalAdjustStart(const OoPreferences& t) { return t.GetDouble(kOptimalAdjustStart); }
double OoMathPrefs::GetOptimalAdjustStop(const OoPreferences& t) { return t.GetDouble(kOptimalAdjustStop); }
bool OoMathPrefs::GetOptimalCatUsesDistLOF(const OoPreferences& t) { return t.GetFlag(kOptimalCatUsesDistLOF); }
bool OoMathPrefs::GetOptimalRepsUseIV(const OoPreferences& t) { return t.GetFlag(kOptimalRepsUseIV); }
int OoMathPrefs::GetMaxOptSolns(const OoPreferences& t) { return t.GetInt(kMaxOptSolns); }
int OoMathPrefs::GetOptiCycleCount(const OoPreferences& t) { return t.GetInt(kOptiCycleCount); }
double OoMathPrefs::GetOptiDupSense(const OoPreferences& t) { return t.GetDouble(kOptiDupSense); }
double OoMathPrefs::GetOptiSimpFrac(const OoPreferences& t) { return t.GetDouble(kOptiSimpFrac); }
int OoMathPrefs::GetOptiNumDesignPoints(const OoPreferences& t) { return t.GetInt(kOptiNumDesignPoints); }
bool OoMathPrefs::GetIncludeStdErrorModels(const OoPreferences& t) { return t.GetFlag(kIncludeStdErrorModels); }

// Unlike the static getters, this and the next two functions always read the shared table, so they
// do not see the values of a separate table.
double GetCodedMaximum() { return GetMathPrefs().GetDouble(OoMathPrefs::kCodedMaximum); }

bool UsePoeAdjustment() { return GetMathPrefs().GetFlag(OoMathPrefs::kUsePOEAdjustment); }

bool UseTransformBiasCorrection() { return GetMathPrefs().GetFlag(OoMathPrefs::kCorrectTransBias); }

// Takes the table as a parameter, so the answer follows the caller's table; with the default entry
// the word parsed is "TwoSided".
int ReadIntervalBoundPref(const OoPreferences& table) {
  return ParseBoundSide(table.GetText(OoMathPrefs::kIntervalBound));
}

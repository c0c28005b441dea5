#pragma once
// OoMathPrefs: the math preference table, every setting that steers a
// computation or the display of its numbers: precision and number formats,
// significance and tolerance levels, sums-of-squares types, REML controls,
// power and design-evaluation defaults, the FDS, the optimal-design search,
// the numerical optimization and automatic model selection.
//
// Computations read an entry by its fixed index, through GetValue or one of
// the typed getters below; the index of every key is part of the interface.
// Worker threads read the table without a lock while nothing writes it.
//
// The table is the settings provider of the number display format (OoFormat):
// GeneralPrecision, ForceExponential and ForcedPrecision are read from it.
#include "foundation/values/OoFormat.h"
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A snapshot of the design-evaluation settings, taken in one step by
// OoMathPrefs::GetEvaluationOptions; compared with a later one to tell which
// evaluation results must be computed again.
struct OoEvaluationSettings {
  std::int32_t showAliasList = 0;
  std::int32_t showPower = 0;
  std::int32_t showLeverage = 0;
  std::int32_t leverageSortOrder = 0;  // EPointSortKind, 0 to 4
  std::int32_t showMatrixMeasure = 0;
  std::int32_t calculateFDS = 0;
  std::int32_t fdsPoints = 0;
  std::int32_t showFDSTable = 0;
  std::int32_t fdsBins = 0;
  std::int32_t sphericalFDSSpace = 0;
  std::int32_t fdsRadiusType = 0;
  double fdsSphereRadius = 0.0;
  std::int32_t highlightCorrelations = 0;
  double correlationThreshold = 0.0;
  bool proportionResponse = false;

  bool operator==(const OoEvaluationSettings&) const = default;
};

class OoMathPrefs;

// The one math table, built at its defaults on the first call.
OoMathPrefs& GetMathPrefs();

class OoMathPrefs : public OoPreferences {
 public:
  // Entry indices; they never change.
  enum Index : std::size_t {
    // group "mathDisplay"
    kForcedPrecision = 0,
    kForceExponential = 1,
    kPValuePrecise = 2,
    kGeneralPrecision = 3,
    kOutputPrecision = 4,
    kLeverageLimit = 5,
    kCodedFormat = 6,
    kFDSFormat = 7,
    kStdErrFormat = 8,
    kMaxCategoricalEqns = 9,
    kSkipFactorialAliasWarning = 10,
    // group "mathAnalysis"
    kAlphaStepwise = 11,
    kCategoricSSType = 12,
    kNumericSSType = 13,
    kCodedMaximum = 14,
    kDoHierarchyCheck = 15,
    kShowPseudoSimEdit = 16,
    kPowerSignificanceThreshold = 17,
    kSignificanceThreshold = 18,
    kToleranceLevel = 19,
    kIntervalBound = 20,
    kShowOrtho = 21,
    kAllowPQMTerms = 22,
    kUsePOEAdjustment = 23,
    kUse2ndOrderPOE = 24,
    kCorrectTransBias = 25,
    kUseAdjustedModel = 26,
    kTreatAsZero = 27,
    // group "reml"
    kObservedInfoKR = 28,
    kMLStopThreshold = 29,
    kMLMaxIterations = 30,
    // group "mathAnalysis"
    kUseNumericSelection = 31,
    // group "evaluation"
    kHiliteBadCorrValue = 32,
    kHiliteBadCorrelations = 33,
    kPowerResponseType = 34,
    kPowerDelta = 35,
    kPowerDeltaProportion = 36,
    kPowerSigma = 37,
    kPowerSampleSize = 38,
    kPowerProportion = 39,
    kPowerRunVarPerc = 40,
    kShowEvalAliasList = 41,
    kDefaultVarianceRatio = 42,
    kShowEvalLeverage = 43,
    kSortEvalLeverageBy = 44,
    kShowEvalMatrixMeasure = 45,
    kShowEvalPower = 46,
    kUseVarianceForEvaluation = 47,
    kShowFDSTableInReport = 48,
    kCalculateFDS = 49,
    kSphericalFDSSpace = 50,
    kRadiusTypeForFDS = 51,
    kRadiusForFDSSphere = 52,
    kFDSBins = 53,
    kTotalFDSPoints = 54,
    kEvalAnnotation = 55,
    kBuildMaxAliasDegree = 56,
    // group "optimal"
    kOptimalExchanges = 57,
    kOptimalRandBoot = 58,
    kOptimalThreads = 59,
    kCoordExchSteps = 60,
    kOptimalLoops = 61,
    kOptimalLoopsInfinite = 62,
    kUseNumericVertexDir = 63,
    kOptimalAdjustStart = 64,
    kOptimalAdjustStop = 65,
    kOptimalCatUsesDistLOF = 66,
    kOptimalRepsUseIV = 67,
    kExpectationsSamples = 68,
    // group "optimization"
    kMaxOptSolns = 69,
    kOptiCycleCount = 70,
    kOptiDupSense = 71,
    kOptiSimpFrac = 72,
    kOptiNumDesignPoints = 73,
    kIncludeStdErrorModels = 74,
    // group "autoSelection"
    kUseTypeIISS = 75,
    kSelectByDegree = 76,
    kFullSelectionLog = 77,
    kLastCriterion = 78,
    kLastSelection = 79,
  };
  static constexpr std::size_t kEntryCount = 80;

  // The OptimalThreads value meaning "automatic".
  static constexpr std::int32_t kAutomaticThreads = 2147483647;

  // Every entry at its default; without a store the table takes the default store.
  explicit OoMathPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);
  ~OoMathPrefs() override;

  // The base load, then the corrections: OptimalAdjustStop is kept at or below
  // OptimalAdjustStart, and a RadiusTypeForFDS other than 1 or 2 becomes 0.
  // Returns the result of the base load.
  bool Load() override;

  // Worker threads of the optimal search and of the FDS: the smaller of the
  // hardware thread count (8 when none is reported) and OptimalThreads
  // (automatic: DefaultThreadCount), at least 1. The second form takes the
  // hardware thread count as given (0 = unknown).
  int GetThreadCount() const;
  int GetThreadCount(int hardwareThreads) const;

  // Fills the snapshot of the design-evaluation settings.
  void GetEvaluationOptions(OoEvaluationSettings& settings) const;

  // Typed getters. Each knows only its index, so it reads that index of any
  // table passed to it; by default the math table.
  static int GetForcedPrecision(const OoPreferences& table = GetMathPrefs());
  static int GetGeneralPrecision(const OoPreferences& table = GetMathPrefs());
  static double GetLeverageLimit(const OoPreferences& table = GetMathPrefs());
  static OoFormat GetCodedFormat(const OoPreferences& table = GetMathPrefs());
  static OoFormat GetFDSFormat(const OoPreferences& table = GetMathPrefs());
  static OoFormat GetStdErrFormat(const OoPreferences& table = GetMathPrefs());
  static int GetMaxCategoricalEqns(const OoPreferences& table = GetMathPrefs());
  static double GetAlphaStepwise(const OoPreferences& table = GetMathPrefs());
  static int GetCategoricSSType(const OoPreferences& table = GetMathPrefs());
  static int GetNumericSSType(const OoPreferences& table = GetMathPrefs());
  static double GetPowerSignificanceThreshold(const OoPreferences& table = GetMathPrefs());
  static double GetSignificanceThreshold(const OoPreferences& table = GetMathPrefs());
  static double GetToleranceLevel(const OoPreferences& table = GetMathPrefs());
  static int GetAllowPQMTerms(const OoPreferences& table = GetMathPrefs());
  static int GetUsePoeAdjustment(const OoPreferences& table = GetMathPrefs());
  static int GetUseAdjustedModel(const OoPreferences& table = GetMathPrefs());
  static bool GetUseNumericSelection(const OoPreferences& table = GetMathPrefs());
  static bool GetCalculateFDS(const OoPreferences& table = GetMathPrefs());
  static bool GetSphericalFDSSpace(const OoPreferences& table = GetMathPrefs());
  static double GetOptimalAdjustStart(const OoPreferences& table = GetMathPrefs());
  static double GetOptimalAdjustStop(const OoPreferences& table = GetMathPrefs());
  static bool GetOptimalCatUsesDistLOF(const OoPreferences& table = GetMathPrefs());
  static bool GetOptimalRepsUseIV(const OoPreferences& table = GetMathPrefs());
  static int GetMaxOptSolns(const OoPreferences& table = GetMathPrefs());
  static int GetOptiCycleCount(const OoPreferences& table = GetMathPrefs());
  static double GetOptiDupSense(const OoPreferences& table = GetMathPrefs());
  static double GetOptiSimpFrac(const OoPreferences& table = GetMathPrefs());
  static int GetOptiNumDesignPoints(const OoPreferences& table = GetMathPrefs());
  static bool GetIncludeStdErrorModels(const OoPreferences& table = GetMathPrefs());
};

// Binds the math table to its slot of the preference groups and installs it
// as the settings provider of OoFormat. Every program that links the math
// table does this when it starts; calling it again changes nothing.
void RegisterMathPrefs();

// CodedMaximum (14) of the math table.
double GetCodedMaximum();
// UsePOEAdjustment (23) of the math table.
bool UsePoeAdjustment();
// CorrectTransBias (25) of the math table.
bool UseTransformBiasCorrection();
// IntervalBound (20) read by the bound-side keyword parse: 0 none, 1 lower,
// 2 upper, 3 two-sided.
int ReadIntervalBoundPref(const OoPreferences& table = GetMathPrefs());

// The automatic thread count: the hardware thread count less one, 1 on a
// single thread, 7 when no count is reported. The second form takes the
// hardware thread count as given (0 or less = unknown).
int DefaultThreadCount();
int DefaultThreadCount(int hardwareThreads);
// std::thread::hardware_concurrency as an int (0 = unknown).
int HardwareThreadCount();

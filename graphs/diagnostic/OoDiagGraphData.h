#pragma once
// OoDiagGraphData: what the diagnostic graphs of one response's analysis
// show: which graph, which residuals, the graph choices of the diagnostics
// view, and the facts about the fitted model that decide which graphs exist
// (which residuals the case diagnostics offer, whether groups vary, whether
// the fit is a random-effects fit).
//
// The analysis owns one, creates it on first request and refreshes it from
// its case diagnostics on every request; the view works on a copy.
//
// Graph types (EDiagGraphType): 0 normal plot of residuals, 1 residuals vs.
// predicted, 2 residuals vs. run, 3 and 4 predicted vs. actual, 5 Box-Cox,
// 6 residuals vs. factor, 7 Cook's distance, 8 leverage, 9 DFFITS,
// 10 DFBETAS, 11 random Cook's distance, 12 covariance ratio, 13 covariance
// trace, 14 case statistics. Residual kinds: 0 raw, 1 internally and
// 2 externally studentized.
#include "factors/response/OoTransform.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoStringArray.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/xy/OoGraphColumnList.h"
#include "graphs/base/OoGraphData.h"
#include "model/terms/OoModelTerm.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct OoCaseDiagnostics;

enum EDiagGraphType : int {
  kDiagNormalProb = 0,
  kDiagResVsPred = 1,
  kDiagResVsRun = 2,
  kDiagActualVsPred = 3,
  kDiagActualVsPredUntrans = 4,
  kDiagBoxCox = 5,
  kDiagResVsFactor = 6,
  kDiagCooksDistance = 7,
  kDiagLeverage = 8,
  kDiagRunsVsDFFITS = 9,
  kDiagRunsVsDFBETAS = 10,
  kDiagCooksDistanceRandom = 11,
  kDiagCovarianceRatio = 12,
  kDiagCovarianceTrace = 13,
  kDiagCaseStatistics = 14,
};

class OoDiagGraphData : public OoGraphData {
 public:
  // View kind 5 ("Diagnostics"); the normal guide line from the graph preferences.
  OoDiagGraphData();
  OoDiagGraphData(const OoDiagGraphData& other) = default;

  OoDesign* GetDesign() const override { return design; }
  // The design's index of the response; -1 without a design.
  int GetResponse() const override;
  OoGraphTextKey GetTextKey(int element, int index, int level) const override;
  // The changed axis records as "axis" elements ("studentizedResiduals",
  // "rawResiduals", the x and y names of each type, "factor" by entry), then
  // "colorBy". Loading puts a record whose name several types share on the
  // lowest of them; "factor" records need an index naming a factor entry.
  void SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const override;
  void LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) override;
  // The "colorBy" element of SaveSettings.
  void SaveColorBy(OoXmlMarkup& xml) const;

  // Takes the state of the analysis' case diagnostics (second may be null).
  // The analysis stores its design and response id first (SetSource).
  void Refresh(const OoCaseDiagnostics* first, const OoCaseDiagnostics* second);
  // The user's colour-by column, kept by its kind across refreshes.
  void ChooseColorBy(int column);
  void SetSource(OoDesign* designGiven, int id) {
    design = designGiven;
    responseId = id;
  }

  // The type to draw.
  int GetShownGraphType() const;
  // forcedGraphType when forceGraphType is set, else graphType.
  int GetCurrentGraphType() const { return forceGraphType ? forcedGraphType : graphType; }
  void SetGraphType(int type);
  // residualKind lowered to what the set chosen by flagSet offers.
  int GetEffectiveResidualKind() const;
  // The set chosen by flagSet offers some residuals.
  bool HasResiduals() const;
  static std::string GetResidualKindName(int kind);
  // The texts of the current type.
  std::string GetTitle() const;
  std::string GetXAxisTitle() const;
  std::string GetYAxisTitle() const;
  // The Diagnostics Tool's eleven button positions (the residual graphs at 0
  // to 5, the influence graphs and the report at 6 to 10): the type a
  // position shows now (the Cook's distance source and the covariance
  // statistic pick among the types that share a button), and the position of
  // a type (types sharing a button share it; 0 for any other value).
  int GraphTypeAtPosition(int position) const;
  static int PositionOfGraphType(int type);
  // The limits of the chosen set are drawn: set, residualKind not 1, and a
  // residual or actual-versus-predicted type (0 to 4, 6).
  bool ShowsLimits() const;
  // Type (0 to 13) -> the name its x (y) record is saved under; "" for none.
  static std::map<int, std::string> GetAxisKeyNames(bool xAxis);

  // The record serving the current type's axis: the shared residual record
  // for the residual axes (x of type 0 with kinds 0 and 1; y of types 1, 2
  // and 6), else the type's own. A type outside 0 to 13 without a residual
  // record gives a default record and stores nothing.
  OoAxisSettings GetXAxisSettings() const;
  OoAxisSettings GetYAxisSettings() const;
  void SetXAxisSettings(const OoAxisSettings& settings);
  void SetYAxisSettings(const OoAxisSettings& settings);
  // The record set up (title, axis kind, a number filter with the format)
  // and brought up to date for the data range first; with reset an
  // unchanged record takes the automatic range and ticks.
  OoAxisSettings GetXAxisSettingsFor(const OoFloatRange& dataRange, const OoFormat& format, int axisKind, bool reset);
  OoAxisSettings GetYAxisSettingsFor(const OoFloatRange& dataRange, const OoFormat& format, int axisKind, bool reset);
  // ResetToDefaults on every per-type record.
  void ResetAxes();

  // The display text of dfbetasTerm.
  std::string GetDfbetasTermName() const { return TermKindName(dfbetasTerm); }

  // ---------------------------------------------------------------- state
  bool hasSecondSet = false;
  std::int32_t chosenSet = 0;
  // Whose availability flags the queries read: 0 the first set's, else the second's.
  std::int32_t flagSet = 0;
  // Values the diagnostics view links its controls to.
  std::uint8_t viewByte = 0;
  std::int32_t viewNumber = 1;
  // The shown graph's place among the residual graphs (types 0 to 6) and
  // among the others, in the view's lists.
  std::int32_t residualListPos = 0;
  std::int32_t influenceListPos = 0;
  bool viewFlag = false;
  std::int32_t showGuideLine = 0;
  std::int32_t viewControl = 1;
  std::int32_t factorChoice = 0;
  std::int32_t groupsChoice = -1;
  // Column of columns that colours the points; after a refresh the column of
  // colorByChoice when one was read or chosen, else the response's own.
  std::int32_t colorByColumn = 0;
  OoGraphColumnList columns;
  // The colour-by read from the saved state or chosen in the view, by kind:
  // the columns it was read against may not be those of the design yet.
  OoColorByChoice colorByChoice;
  // The model term whose DFBETAS type 10 shows.
  OoModelTerm dfbetasTerm;
  // 1 while the shown graph is one of types 0 to 6 (written by the view).
  std::int32_t residualListActive = 1;
  std::int32_t cooksChoice = -1;
  OoStringArray cooksNames;
  // Counts kept beside the two name lists; a copy starts them at 0.
  struct CopyReset {
    CopyReset() = default;
    CopyReset(const CopyReset&) {}
    CopyReset& operator=(const CopyReset&) {
      value = 0;
      return *this;
    }
    std::int32_t value = 0;
  };
  CopyReset cooksNamesCount;
  OoStringArray viewNames;
  CopyReset viewNamesCount;
  std::int32_t covarianceChoice = 0;
  std::string viewText;
  std::int32_t viewTextNumber = 1;
  bool hasFactors = true;
  bool hasBlocks = false;
  bool groupsVary = false;
  bool hasExtraStatistic = false;
  // Values of the view; the last is a run index, -1 when no run is highlighted.
  std::array<std::int32_t, 11> viewValues{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
  // x records of type 6, by factor entry.
  std::vector<OoAxisSettings> factorXAxes;
  std::int32_t graphType = 0;
  std::int32_t forcedGraphType = 4;
  bool forceGraphType = false;
  OoTransform transform;
  std::int32_t residualKind = 2;
  // Availability flags of the first set (raw, internally and externally
  // studentized residuals, limits; further: the set's mixed-model case
  // deletion was cancelled).
  struct SetFlags {
    bool raw = false;
    bool internal = false;
    bool external = false;
    bool limits = false;
    bool further = false;
  };
  SetFlags firstFlags;
  bool randomModel = false;
  std::int32_t firstCount = 0;
  std::int32_t valueCount = 0;
  std::int32_t termCount = 0;
  SetFlags secondFlags;
  std::int32_t secondCount = 0;
  // Per-type axis records (index = type 0 to 13).
  std::vector<OoAxisSettings> xAxes = std::vector<OoAxisSettings>(14);
  std::vector<OoAxisSettings> yAxes = std::vector<OoAxisSettings>(14);
  // The shared residual axis: kinds 1 and 2, and kind 0.
  OoAxisSettings studentizedAxis;
  OoAxisSettings rawAxis;
  std::int32_t responseId = -1;
  OoDesign* design = nullptr;
  const OoCaseDiagnostics* firstSet = nullptr;
  const OoCaseDiagnostics* secondSet = nullptr;
  // The normal plot's guide line: the ends the user left it at (both (0, 0)
  // when none is stored, and the graph fits it anew) and the ends it was last
  // fitted to (the line's "Reset Line" goes back to them).
  OoPoint guideEnd1;
  OoPoint guideEnd2;
  OoPoint fittedGuideEnd1;
  OoPoint fittedGuideEnd2;
  // The value of each horizontal reference line is written beside it.
  bool showValueLabels = true;
  // Each set's fit is the curvature-adjusted one (from the sets on a refresh).
  bool firstCurvatureAdjusted = false;
  bool secondCurvatureAdjusted = false;
  // Some model term has more than one degree of freedom, so it has no DFBETAS
  // graph (from the first set on a refresh).
  bool multiDfTerms = false;
  // The response scale mode the predicted-versus-actual graph was built in.
  std::int32_t responseScaleMode = 0;
  // The points of a graph: the analysed runs, then the verification runs,
  // then the ignored runs (set from the first set on a refresh).
  std::int32_t analysedCount = 0;
  std::int32_t verificationCount = 0;
  // The residual degrees of freedom of each set's fit; missing without one.
  double firstResidualDf = kMissingValue;
  double secondResidualDf = kMissingValue;
  // The left press the graph's rubber band starts from ((-1, -1) when none)
  // and whether a rubber band is being dragged.
  OoPoint pressPoint{-1, -1};
  bool dragging = false;
  // The response's name with its transform, set by the graph factory for the legends.
  std::string legendTitle;
  // The diagnostics the graphs show: the chosen set; null when it is absent.
  const OoCaseDiagnostics* GetActiveSet() const { return chosenSet == 0 ? firstSet : secondSet; }
  // The residual degrees of freedom of the chosen set.
  double GetResidualDf() const { return chosenSet == 0 ? firstResidualDf : secondResidualDf; }
  // The chosen set's fit is the curvature-adjusted one.
  bool IsCurvatureAdjusted() const { return chosenSet == 0 ? firstCurvatureAdjusted : secondCurvatureAdjusted; }
  // A split-plot fit whose first set's case deletion was cancelled.
  bool IsPrimaryCancelled() const { return randomModel && firstFlags.further; }

 private:
  std::string CooksDistanceTitle() const;
  // The x-axis title of type 6: the factor, "Groups" or "Block" chosen.
  std::string FactorAxisTitle() const;
  // The record serving an axis of the current type; null for none.
  const OoAxisSettings* AxisRecord(bool xAxis) const;
  OoAxisSettings* AxisRecord(bool xAxis);
  bool IsResidualAxis(bool xAxis) const;
  // Entries of the factor choice of type 6: groups, block, the factors.
  int CountFactorEntries() const;
  OoAxisSettings AxisSettingsFor(bool xAxis, const OoFloatRange& dataRange, const OoFormat& format, int axisKind,
                                 bool reset);
  const SetFlags& ChosenFlags() const { return flagSet == 0 ? firstFlags : secondFlags; }
};

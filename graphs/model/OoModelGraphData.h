#pragma once
// OoModelGraphData: what every model graph shows and remembers: the design it
// belongs to, the response and the quantity of it shown (the response kind),
// the graph method, the factor settings (which factors lie on the axes and at
// which levels the others are held), the axis records, the colour ranges of
// shaded graphs, the flags placed on the graph, the 3D view rotation and the
// state of the graph view's tool windows.
//
// Instances live behind shared pointers and outlive the graphs built from
// them, so what the user set survives a rebuilt graph: each analysis owns
// one, each design evaluation one, and the optimization two (desirability
// graphs and overlay graphs). The design, response and desirability function
// are not owned; their owners outlive the data.
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRef.h"
#include "foundation/values/OoZRArray.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoAnalysisData;
class OoAnalysisTraits;
class OoCompModel;
class OoCompModelStdError;
class OoDesign;
class OoDesirabilityFn;
class OoEvaluationResults;
class FDSGraphData;
class OoFn;
class OoPoeModel;
class OoPredictionEvaluator;
class OoUserModel;
class OoResponse;
class OoXmlMarkup;

// The quantity a model graph shows.
enum OoResponseKind : std::int32_t {
  kShowPrediction = 0,
  kShowStdError = 1,
  kShowDesirability = 2,
  kShowPoe = 3,
  kShowOverlay = 4,
  kShowFds = 5,
};

// The graph view's tool windows, in the order of their state records.
enum EGraphToolWindow : std::int32_t {
  kToolRotation = 0,
  kToolFactors = 1,
  kToolTraceGraph = 2,
  kToolWindow4 = 3,
  kToolCrosshairs = 4,
  kToolGraphs = 5,
  kToolWindow7 = 6,
  kToolWindow8 = 7,
  kToolWindow9 = 8,
};
inline constexpr std::size_t kGraphToolWindowCount = 9;

struct OoToolWindowState {
  std::int32_t shown = 0;
  std::int32_t enabled = 0;
  std::int32_t kept = 0;
};

// The interval display flags that SetIntervalDisplay sets, in this order.
enum EIntervalDisplay : std::int32_t {
  kIntervalBands = 0,
  kIntervalCIBand = 1,
  kIntervalPIBand = 2,
  kIntervalTIBand = 3,
  kIntervalLSDBars = 4,
  kIntervalEndPoints = 5,
};
inline constexpr std::size_t kIntervalDisplayCount = 6;

// The value the user picked on a graph; ResetPick brings back this default.
struct OoPickedValue {
  double value = kMissingValue;
  std::int32_t first = INT_MAX;
  std::int32_t second = INT_MAX;
  std::int32_t third = INT_MAX;
  bool set = false;
};

// Options the graphs and graph views read and write; the data only stores,
// defaults and copies them.
struct OoModelGraphOptions {
  bool graphSwitchA = false;
  // The graph view enables two of its graph-method choices with it.
  std::int32_t methodChoicesEnabled = 1;
  std::int32_t viewWordC = 1;
  std::int32_t graphWordF = 0;
  // The "&Propagation of Error" and "Standard &Error" choices of the "Graphs Tool".
  std::int32_t poeChoiceEnabled = 1;
  std::int32_t stdErrorChoiceEnabled = 1;
  // The graphs pass it as the force-transformed flag of BuildTitle.
  bool titleTransformed = true;
  bool graphSwitchJ = true;
  std::int32_t graphWordK = 1;
  bool graphSwitchL = true;
  bool graphSwitchM = false;
  bool graphSwitchN = false;
  std::int32_t graphWordO = 1;
  bool graphSwitchP = true;
  std::array<double, 2> referenceValues = {kMissingValue, kMissingValue};
  bool graphSwitchQ = true;
  // The trace direction: 105 Cox, 106 Piepel, 107 Orthogonal.
  std::int32_t viewOptionR = 106;
  std::int32_t viewOptionS = 1;
  bool graphSwitchU = true;
  std::int32_t graphWordX = 1;
  // The "Trace Graph" tool's end-point choice is enabled, and whether the
  // tool leaves its end-point options out altogether.
  std::int32_t traceEndPointsEnabled = 1;
  bool hideEndPointOptions = false;
};

// What clicks in the legend mark: the highlighted factor line, the overlay
// response picked, whether that response was picked again, and the value
// shown with it.
struct OoGraphHighlight {
  std::int32_t factor = -1;
  std::int32_t response = -1;
  std::int32_t repeat = 0;
  double value = kMissingValue;
};

// What a graph data may keep for its graphs beside the run caches; deleted
// with them.
// The contour the user picked last on a contour graph: its level and
// response index, and whether the next build moves on to that response's
// next contour. Reset: level missing, index 2147483647, no advance.
struct OoSelectedLevel {
  double level = kMissingValue;
  std::int32_t response = 2147483647;
  bool advance = false;
};

class OoModelGraphCache {
 public:
  virtual ~OoModelGraphCache() = default;
};

class OoModelGraphData : public OoGraphData {
 public:
  // Every field at its default, view kind "Model", the graph method chosen
  // from the design's factors, the factor settings filled from the design
  // and fitted to the method, one level-shown mask per factor, the rotation
  // at 45 and 70 degrees and one entry in each colour-range array.
  explicit OoModelGraphData(OoDesign* design);
  // Copies what a view needs to show the same graph independently; the
  // model copies, flags, caches, contour levels, the picked value and the
  // interval display start afresh.
  OoModelGraphData(const OoModelGraphData& other);
  OoModelGraphData& operator=(const OoModelGraphData&) = delete;
  ~OoModelGraphData() override;

  // ---------------------------------------------------------------- slots
  OoDesign* GetDesign() const override { return m_design; }
  // The design's index of the shown response; -1 without one.
  int GetResponse() const override;
  // The text key of a graph text element: the response element of the
  // graph method gives the shown quantity's key, axis elements the factor
  // on that axis, titles and the program line a key per graph method.
  OoGraphTextKey GetTextKey(int element, int index, int level) const override;

  // Writes, at the document's current level, what the user adjusted: the
  // changed response axes (both scales), factor axes and deviation axis as
  // "axis" elements, the contour levels, the colour ranges that differ from
  // their defaults, the factor settings and, in place of any "flag"
  // elements there, every flag that is not new.
  void SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const override;
  // Reads the "axis" elements from the current position on (an axis the
  // design cannot have is skipped), then the colour ranges of the shown
  // response, the contour levels, the factor settings, and replaces the
  // flags by those of the "flag" elements.
  void LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) override;
  // The "gradient" elements: SaveGradients replaces them by the colour
  // ranges of the data's view kind that differ from their defaults;
  // LoadGradients sets those of the shown response.
  void SaveGradients(OoXmlMarkup& xml) const;
  void LoadGradients(OoXmlMarkup& xml);

  // ---------------------------------------------------------------- what is shown
  std::int32_t GetResponseId() const { return m_responseId; }
  // The shown response's definition; null without one.
  OoResponse* GetResponseInfo() const { return m_response; }
  // Shows the response of that id: its model functions (copies of the
  // prediction and both interval ends) and the document's analysis of it.
  // -1, or an id the design does not know, clears the response and its
  // functions.
  void SetResponse(std::int32_t responseId);
  // The run of the factor settings' selection when the graph was made; -1
  // when none.
  std::int32_t GetSelectedRunShown() const { return m_selectedRunShown; }
  void SetSelectedRunShown(std::int32_t run) { m_selectedRunShown = run; }
  // The run whose design point the graph selects when it next builds its
  // points (the same record as the selected run shown); -1 for none.
  std::int32_t GetRunToSelect() const { return m_selectedRunShown; }
  void SetRunToSelect(std::int32_t run) { m_selectedRunShown = run; }
  // The held levels a trace graph draws its curves through; the factors tool
  // keeps it in step with the held levels while the graph method is trace.
  const OoFloatArray& GetTraceReference() const { return m_traceReference; }
  void SetTraceReference(const IRealArray& levels);
  // Every response is shown at once (overlay and optimization graphs).
  bool ShowsAllResponses() const { return m_allResponses; }
  void SetShowsAllResponses(bool on) { m_allResponses = on; }
  // Display names by kind and number: kind 0 factors (1-based), 1
  // responses, 3 their standard errors, 4 their propagation of error
  // (responses by index + 1, 0 for none). Empty when not given.
  void SetDisplayName(int kind, int number, const std::string& name) { m_displayNames[{kind, number}] = name; }
  std::string GetDisplayName(int kind, int number) const;
  // The two axis flags; a set second flag makes the next reset return every
  // axis record to its automatic state.
  bool GetAxisFlag(int which) const { return which == 0 ? m_refreshV : m_refreshW; }
  void SetAxisFlag(int which, bool on) { (which == 0 ? m_refreshV : m_refreshW) = on; }
  // The graph part of the factors tool's "Default": the shown response's
  // colour range for its kind is forgotten, both axis flags are cleared
  // (every axis reset when the second was set) and the 3D rotation returns
  // to its default.
  void ResetForDefault();
  std::int32_t GetResponseKind() const { return m_responseKind; }
  // Stores the kind; everything that depends on it reads it on demand.
  void SetResponseKind(std::int32_t kind) { m_responseKind = kind; }
  std::int32_t GetGraphMethod() const { return m_graphMethod; }
  void SetGraphMethod(std::int32_t method) { m_graphMethod = method; }
  // The kind and the method as a view's menu and palettes edit them in place.
  std::int32_t& ResponseKindField() { return m_responseKind; }
  std::int32_t& GraphMethodField() { return m_graphMethod; }
  OoDesirabilityFn* GetDesirabilityFn() const { return m_desirability; }
  void SetDesirabilityFn(OoDesirabilityFn* fn) { m_desirability = fn; }
  // Colour ranges and response axes kept per response (desirability graphs).
  bool HasRangesPerResponse() const { return m_rangesPerResponse; }
  void SetRangesPerResponse(bool on) { m_rangesPerResponse = on; }
  // The design's index of the response id; -1 without one.
  int GetResponseIndex() const { return GetResponse(); }
  // False only when the original scale is shown (scale mode 1) for a
  // transformed response.
  bool ShowsModelScale() const;
  // A transformed response shown on the transformed scale (scale mode 0).
  bool IsOnTransformedScale() const;
  // The global response scale mode for prediction and overlay graphs; 0 for
  // the other kinds.
  int GetScaleMode() const;
  // The response's analysis traits are factorial; without traits, the
  // design is a factorial study.
  bool IsFactorialModel(bool force) const;

  OoFactorSettings& GetFactorSettings() { return m_factorSettings; }
  const OoFactorSettings& GetFactorSettings() const { return m_factorSettings; }

  // ---------------------------------------------------------------- the analysis or evaluation shown
  // Takes the analysis, its response and the response's model functions: the
  // computational model, copies of the prediction and of both interval ends,
  // the standard-error and POE functions, and a graph standard-error model of
  // its own (the response's definition and evaluator, in real units for the
  // RealContour method). The evaluator's variance flag follows the math
  // preference UseVarianceForEvaluation.
  void RefreshFromAnalysis(OoAnalysisData& analysis);
  // View option T becomes 0. With evaluation results: view kind
  // "Evaluation", the FDS kind on the FDS graph and the standard error
  // otherwise; the results' evaluator returns variances as the math
  // preference says, is scaled by value on the FDS graph, and the variance
  // ratio of a split-plot evaluation is kept. The results' standard-error
  // function is taken, with a graph standard-error model over it; both keep
  // the results alive while the data holds them.
  void RefreshFromEvaluation(const std::shared_ptr<OoEvaluationResults>& results, double value);
  OoAnalysisData* GetAnalysis() const { return m_analysis; }
  std::int32_t GetAnalysisResponseId() const { return m_analysisResponseId; }
  // The response the evaluation that owns the data looks at.
  void SetAnalysisResponseId(std::int32_t id) { m_analysisResponseId = id; }
  const std::shared_ptr<OoCompModel>& GetResponseFunction() const { return m_responseFunction; }
  const std::shared_ptr<OoFn>& GetPredictionModel() const { return m_predictionModel; }
  void SetPredictionModel(std::shared_ptr<OoFn> model) { m_predictionModel = std::move(model); }
  const std::shared_ptr<OoFn>& GetIntervalLowModel() const { return m_intervalLowModel; }
  const std::shared_ptr<OoFn>& GetIntervalHighModel() const { return m_intervalHighModel; }
  const std::shared_ptr<OoCompModelStdError>& GetStdErrorFunction() const { return m_stdErrorFunction; }
  const std::shared_ptr<OoCompModelStdError>& GetGraphStdErrorModel() const { return m_graphStdErrorModel; }
  const std::shared_ptr<OoPoeModel>& GetPoeFunction() const { return m_poeFunction; }
  // Missing unless an evaluation of a split-plot design gave one.
  double GetVarianceRatio() const { return m_varianceRatio; }
  // The data of the FDS graph, set by that graph.
  const std::shared_ptr<FDSGraphData>& GetFdsData() const { return m_fdsData; }
  void SetFdsData(std::shared_ptr<FDSGraphData> data) { m_fdsData = std::move(data); }
  // The FDS graph's threshold (the plotted value the precision asks for)
  // and the fraction of the design space at or below it, kept here so that
  // a graph built later from this data finds them. Missing when unset; the
  // fraction is -kMissingValue when the threshold lies below the y range.
  double GetFdsThreshold() const { return m_fdsThreshold; }
  void SetFdsThreshold(double value) { m_fdsThreshold = value; }
  double GetFdsFraction() const { return m_fdsFraction; }
  void SetFdsFraction(double value) { m_fdsFraction = value; }
  // The FDS graph's x-axis record, apart from the deviation axis of the
  // other poly-line graphs.
  OoAxisSettings& GetFdsXAxisSettings() { return m_fdsXAxis; }
  const OoAxisSettings& GetFdsXAxisSettings() const { return m_fdsXAxis; }

  // ---------------------------------------------------------------- titles and formats
  // The response part of a graph title for the shown kind; decoration is
  // the markup argument of the transformation's name.
  std::string BuildTitle(int decoration, bool forceTransformed) const;
  // "A: Name", with " (units)" when the graph preference ShowUnits is on.
  std::string GetFactorTitle(int factor) const;
  // The number format of a response kind; kKindCurrent means the shown kind.
  static constexpr int kKindCurrent = 6;
  OoFormat GetKindFormat(int kind) const;
  // The number filter of a response axis; -1 means the shown kind's axis.
  OoRef<OoFilter> GetAxisFormat(int axis, bool useStored) const;
  // The response's display format (prediction) or POE format (POE).
  void SetResponseFormat(const OoFormat& format);

  // ---------------------------------------------------------------- design points
  // Runs on the factor settings' slice (within 0.02), ignored runs included.
  const OoIndex& GetShownRuns();
  // Every run that is not ignored.
  const OoIndex& GetAllRuns();
  // Coordinates of the runs on the slice; without includeIgnored the
  // ignored ones are left out (the shown-runs list then holds that selection).
  const OoFloatArrayArray& GetDesignPoints(bool includeIgnored);
  const OoFloatArrayArray& GetAllDesignPoints();
  // The response's value in the run whose run order is at position i of the
  // value-run list; missing past its end, without a response or for a run
  // order no run has.
  double GetPointResponseValue(std::size_t i) const;
  // The runs whose response values GetPointResponseValue returns, and a
  // second list the graphs keep.
  OoZRArray<int>& GetValueRuns() { return m_valueRuns; }
  OoZRArray<int>& GetGraphRuns() { return m_graphRuns; }
  void SetSpareCache(std::unique_ptr<OoModelGraphCache> cache) { m_spareCache = std::move(cache); }
  OoModelGraphCache* GetSpareCache() const { return m_spareCache.get(); }

  // ---------------------------------------------------------------- factor axes
  // A copy of factor i's axis record, set up on first use ("X Axis", the
  // factor's filter) and brought up to date with the factor's coded range
  // and display coding; a negative index gives a default record.
  void GetAxisSettings(OoAxisSettings& out, int factor);
  // Stores a copy, growing the records as needed; a negative index does nothing.
  void SetAxisSettings(const OoAxisSettings& record, int factor);
  // SetRanges((low, high), automatic range) on an existing record.
  void SetAxisRange(double low, double high, int factor);
  // The factor's graph range from the factor settings as the shown range of an existing record.
  void ResetAxisRange(int factor);
  std::size_t GetFactorAxisCount() const { return m_factorAxes.size(); }
  // Widens the factor axes to show the point (missing coordinates skipped);
  // with alsoRuns then to every run. Nothing on the cube graph. True when an
  // axis was widened.
  bool ExtendAxesToPoint(const OoFloatArray& point, bool alsoRuns);
  // ExtendAxesToPoint of every run's factor values, in run order.
  void ExtendAxesToRuns();
  // Every axis record reset, keeping its format.
  void ResetAllAxes();
  // The records of the mixture axes back to defaults with their formats.
  void ResetMixtureAxes();
  // Mixture components over 0 to what the held components leave, other
  // factors over -1 to 1, the mixture axes reset; answers the axes kind.
  int UpdateMixtureRanges();
  // Arranges the factor settings' axes for the graph method (the factors
  // of the response's model first); true when the settings changed.
  bool FitAxesToMethod();
  // The graph a response's model graph opens on: the model's default axes
  // and method (ChooseDefaultGraphMethod); the sample graph, without the
  // crosshairs and factors tools, when no factor can move; under factorial
  // rules a contour, or an interaction of a categoric and a numeric factor,
  // becomes the one-factor graph for a model of order 1 or less and the
  // interaction graph otherwise. Made once for a new analysis' data, and by
  // the model graph view when it opens on a model it was not made for.
  void ChooseModelDefaultGraph(const OoUserModel& model, const OoAnalysisTraits* traits);
  // True when the default graph was last chosen for this model: the graph
  // held now (chosen since, or read from the study's file) is the user's.
  bool HoldsGraphFor(const OoUserModel& model) const;
  void SetMixtureRangesPending(bool on) { m_mixtureRangesPending = on; }
  bool IsMixtureRangesPending() const { return m_mixtureRangesPending; }
  bool IsMixtureCheckPending() const { return m_mixtureCheckPending; }
  void SetMixtureCheckPending(bool on) { m_mixtureCheckPending = on; }

  // ---------------------------------------------------------------- response and deviation axes
  // Position of the shown kind's record among the response axes.
  int GetResponseAxisIndex() const;
  // A copy of the response axis record at position (-1: the shown kind's),
  // its range brought up to date with the data range.
  void GetResponseAxisSettings(OoAxisSettings& out, const OoFloatRange& dataRange, int position);
  // Stores a copy on the current scale; both scales' records grow together.
  void SetResponseAxisSettings(const OoAxisSettings& record, int position);
  std::size_t GetResponseAxisCount() const { return m_responseAxes.size(); }
  void GetDeviationAxisSettings(OoAxisSettings& out, const OoFloatRange& range);
  void SetDeviationAxisSettings(const OoAxisSettings& record) { m_deviationAxis = record; }
  // The default data range of the shown kind for response axes.
  OoFloatRange GetDefaultResponseRange() const;
  // The X axis the line graphs store and apply; not saved.
  OoAxisSettings& GetLineGraphAxis() { return m_lineGraphAxis; }

  // ---------------------------------------------------------------- colour ranges
  // Resizes the five colour-range arrays to n entries (new entries missing).
  void SetColourRangeCount(std::size_t n);
  std::size_t GetColourRangeCount() const { return m_predictionRanges.size(); }
  // The shown quantity is coloured by standard error: the standard-error
  // kind, or a prediction shaded by it on a 3D or contour graph.
  bool UsesStdErrorColours() const;
  // The stored range, or its default when an end is missing.
  OoFloatRange GetColourRange(int kind, bool transformed, int responseId) const;
  OoFloatRange GetKindColourRange(bool transformed) const;
  OoFloatRange GetResponseRange() const;
  OoFloatRange GetDefaultColourRange(int kind, bool transformed, int responseId) const;
  OoFloatRange GetShownDefaultColourRange() const;
  void SetColourRange(const OoFloatRange& range, int kind, bool transformed, int responseId);
  void SetShownColourRange(const OoFloatRange& range);
  // The default colour ranges of POE graphs, widened by the graphs.
  OoFloatRange& GetPoeRange(bool transformed) { return transformed ? m_poeRangeTransformed : m_poeRange; }

  // ---------------------------------------------------------------- contour levels
  // The record of the shown kind, response and scale mode, made with the
  // defaults when absent.
  OoContourLevels& GetContourLevels();
  // The shown key's record becomes automatic; nothing else changes.
  void SetContourLevelsAuto();
  // The shown key's record takes the settings' mode, start, step, count and
  // format, and their levels when there are at least count of them, each
  // snapped to 0 when it is below sqrt(3e-12) of the largest of the first
  // count. Mode 0 changes nothing; the interval types are kept.
  void SetContourLevels(const OoLevelSettings& settings);
  // The levels as the shown key's manual list (count: their number), snapped.
  void SetManualLevels(const OoFloatArray& levels);
  const std::map<ContourLevelKey, OoContourLevels>& GetContourLevelMap() const { return m_contourLevels; }
  // One "contours" element per record (FDS records are not saved), each in
  // place of the elements of its key.
  void SaveContours(OoXmlMarkup& xml) const;
  // Replaces the records by those of the "contours" elements.
  void LoadContours(OoXmlMarkup& xml);

  // ---------------------------------------------------------------- flags
  // n flag records: extra ones are released from the end, missing ones made
  // anew; every record is then shown small.
  void SetFlagCount(std::size_t n);
  const std::vector<std::shared_ptr<OoFlagInfo>>& GetFlags() const { return m_flags; }
  // The flag list for the graphs that add and remove flags.
  std::vector<std::shared_ptr<OoFlagInfo>>& GetWritableFlags() { return m_flags; }
  // The held levels were set to a point from outside the graphs (a solution
  // shown by the optimization graphs); a copy starts without it.
  bool IsPointSet() const { return m_pointSet; }
  void SetPointSet(bool on) { m_pointSet = on; }
  // Per factor: the trace or perturbation graph drew a curve for it.
  std::vector<bool>& GetTracedFactors() { return m_tracedFactors; }
  const std::vector<bool>& GetTracedFactors() const { return m_tracedFactors; }

  // ---------------------------------------------------------------- view state
  // Rotation back to 45 degrees horizontally and 70 vertically.
  void SetDefaultRotation();
  // The rotation in radians; the whole degrees follow, brought into 0 to 360.
  void SetRotation(double horizontal, double vertical);
  double GetRotationH() const { return m_rotationH; }
  double GetRotationV() const { return m_rotationV; }
  std::int32_t GetRotationHDegrees() const { return m_rotationHDegrees; }
  std::int32_t GetRotationVDegrees() const { return m_rotationVDegrees; }
  // The angles as a rotation page edits them in place: radians and whole
  // degrees, horizontal or vertical.
  double& RotationRadians(bool vertical) { return vertical ? m_rotationV : m_rotationH; }
  std::int32_t& RotationDegrees(bool vertical) { return vertical ? m_rotationVDegrees : m_rotationHDegrees; }
  const OoToolWindowState& GetToolWindowState(int window) const;
  OoToolWindowState& GetToolWindowState(int window);
  std::int32_t GetViewOptionT() const { return m_viewOptionT; }
  void SetViewOptionT(std::int32_t value) { m_viewOptionT = value; }
  std::int32_t GetSelectedPoint() const { return m_selectedPoint; }
  void SetSelectedPoint(std::int32_t point) { m_selectedPoint = point; }
  bool GetUseVariance() const { return m_useVariance; }
  bool GetShowTraceEndPoints() const { return m_showTraceEndPoints != 0; }
  void SetShowTraceEndPoints(bool on) { m_showTraceEndPoints = on ? 1 : 0; }
  // One mask per factor of the design; a factor with levels has one entry per level.
  const OoZRArray<OoSortableArray<bool>>& GetLevelShownMasks() const { return m_levelShown; }
  OoZRArray<OoSortableArray<bool>>& GetLevelShownMasks() { return m_levelShown; }
  // Every level of a categoric x factor is shown on the line graphs' axis,
  // whatever its mask says (the "Interaction Lines" page sets it).
  bool GetAllLevelsShown() const { return m_allLevelsShown; }
  void SetAllLevelsShown(bool on) { m_allLevelsShown = on; }
  // Sets the six interval display flags from the graph preferences: none
  // for a simulated response.
  void SetIntervalDisplay(bool forceFactorial);
  bool GetIntervalDisplay(int flag) const { return m_intervalDisplay.at(static_cast<std::size_t>(flag)); }
  void SetIntervalDisplayFlag(int flag, bool on) { m_intervalDisplay.at(static_cast<std::size_t>(flag)) = on; }
  // The LSD can be computed: cleared for good once the standard error fails
  // at a point of a line graph.
  bool IsLsdAvailable() const { return m_lsdAvailable; }
  void SetLsdAvailable(bool on) { m_lsdAvailable = on; }
  void ResetPick() { m_picked = OoPickedValue(); }
  OoPickedValue& GetPickedValue() { return m_picked; }
  OoModelGraphOptions& GetOptions() { return m_options; }
  const OoModelGraphOptions& GetOptions() const { return m_options; }

  // The contour graphs' picked contour, the panning flags (a build while
  // one is set uses the coarse grid), the zoom state and the animate flag
  // of the build.
  OoSelectedLevel& GetSelectedLevel() { return m_selectedLevel; }
  void ResetSelectedLevel() { m_selectedLevel = OoSelectedLevel(); }
  bool IsMousePanning() const { return m_mousePanning; }
  void SetMousePanning(bool on) { m_mousePanning = on; }
  bool IsKeyPanning() const { return m_keyPanning; }
  void SetKeyPanning(bool on) { m_keyPanning = on; }
  // Where the last mouse-panning step ended (logical units).
  const OoPoint& GetPanAnchor() const { return m_panAnchor; }
  void SetPanAnchor(const OoPoint& point) { m_panAnchor = point; }
  // The size of the zoom box being drawn: its vertical extent times sqrt 2.
  int GetZoomBoxSize() const { return m_zoomBoxSize; }
  void SetZoomBoxSize(int size) { m_zoomBoxSize = size; }
  // The view shows less than the default ranges; on the three-component
  // triangle, a sub-triangle.
  bool IsZoomed() const { return m_zoomed; }
  void SetZoomed(bool on) { m_zoomed = on; }
  bool IsTriangleZoomed() const { return m_triangleZoomed; }
  void SetTriangleZoomed(bool on) { m_triangleZoomed = on; }
  bool GetAnimate() const { return m_animate; }
  void SetAnimate(bool on) { m_animate = on; }
  // The 3D graph's response axis cuts its surface; set by every 3D build.
  bool IsSurfaceTruncated() const { return m_surfaceTruncated; }
  void SetSurfaceTruncated(bool on) { m_surfaceTruncated = on; }

  // What the graphs keep in the data between builds.
  OoSortableArray<bool>& GetMaskArray() { return m_maskArray; }
  OoFloatArrayArray& GetCurveArrays() { return m_curveArrays; }
  OoFloatArray& GetValueArray() { return m_valueArray; }
  OoFloatArray& GetPointArray() { return m_pointArray; }
  OoZRArray<OoPoint>& GetPointList(int which) { return which == 0 ? m_pointListA : m_pointListB; }
  OoFloatArrayArray& GetCurvePoints() { return m_curvePoints; }
  std::map<std::int32_t, double>& GetResponseLevelMap() { return m_responseLevels; }
  // Set by the holder's legend clicks; a copy starts afresh.
  OoGraphHighlight& GetHighlight() { return m_highlight; }
  const OoGraphHighlight& GetHighlight() const { return m_highlight; }

 private:
  // The factor on axis slot a as the key (factor, index + 1).
  OoGraphTextKey FactorKeyOnAxis(int slot) const;
  // The key of the shown quantity.
  OoGraphTextKey ResponseKey() const;
  // The text element that names the shown quantity for the graph method.
  int ResponseElement() const;
  // The graph standard-error model over the standard-error function.
  void MakeGraphStdErrorModel(std::shared_ptr<const OoPredictionEvaluator> evaluator);
  // The colour-range entry of a response id.
  std::size_t ColourIndex(int responseId, std::size_t size) const;
  OoZRArray<OoFloatRange>* ColourArray(int kind, bool transformed);
  const OoZRArray<OoFloatRange>* ColourArray(int kind, bool transformed) const;
  // The response-axis records of the scale in use.
  std::vector<OoAxisSettings>& CurrentResponseAxes();
  const std::vector<OoAxisSettings>& CurrentResponseAxes() const;
  int ResponseAxisPosition(int kind) const;
  // The names of the response-axis positions in the saved state.
  std::map<int, std::string> ResponseAxisNames() const;
  ContourLevelKey CurrentContourKey() const;

  OoDesign* m_design = nullptr;
  OoDesirabilityFn* m_desirability = nullptr;
  std::int32_t m_graphMethod = kGraphContour;
  double m_rotationH = 0.0;
  double m_rotationV = 0.0;
  std::int32_t m_rotationHDegrees = 45;
  std::int32_t m_rotationVDegrees = 70;
  std::int32_t m_selectedPoint = -1;
  bool m_useVariance = false;
  bool m_rangesPerResponse = false;
  bool m_mixtureCheckPending = false;
  // The terms of the model ChooseModelDefaultGraph last chose for.
  std::string m_defaultGraphModel;
  bool m_mixtureRangesPending = false;
  bool m_surfaceTruncated = false;
  OoModelGraphOptions m_options;
  OoPickedValue m_picked;
  std::array<bool, kIntervalDisplayCount> m_intervalDisplay{};
  bool m_lsdAvailable = true;
  double m_varianceRatio = kMissingValue;
  OoFloatRange m_poeRange{kMissingValue, -kMissingValue};
  OoFloatRange m_poeRangeTransformed{kMissingValue, -kMissingValue};
  std::array<OoToolWindowState, kGraphToolWindowCount> m_toolWindows{};
  std::int32_t m_showTraceEndPoints = 1;
  std::int32_t m_viewOptionT = -1;
  OoSortableArray<bool> m_maskArray;
  OoFloatArrayArray m_curveArrays;
  OoFloatArray m_valueArray;
  OoZRArray<OoSortableArray<bool>> m_levelShown;
  bool m_allLevelsShown = false;
  std::shared_ptr<FDSGraphData> m_fdsData;
  double m_fdsThreshold = kMissingValue;
  double m_fdsFraction = kMissingValue;
  OoAxisSettings m_fdsXAxis;
  OoZRArray<int> m_graphRuns;
  OoZRArray<int> m_valueRuns;
  std::map<std::int32_t, double> m_responseLevels;
  OoResponse* m_response = nullptr;
  OoFactorSettings m_factorSettings;
  OoFloatArray m_pointArray;
  std::vector<std::shared_ptr<OoFlagInfo>> m_flags;
  bool m_pointSet = false;
  std::vector<bool> m_tracedFactors;
  std::map<ContourLevelKey, OoContourLevels> m_contourLevels;
  OoZRArray<OoPoint> m_pointListA;
  OoZRArray<OoPoint> m_pointListB;
  OoFloatArrayArray m_curvePoints;
  OoAxisSettings m_lineGraphAxis;
  std::int64_t m_spareWord = 0;
  std::int32_t m_responseId = -1;
  std::int32_t m_selectedRunShown = -1;
  OoFloatArray m_traceReference;
  bool m_allResponses = false;
  std::map<std::pair<int, int>, std::string> m_displayNames;
  std::int32_t m_responseKind = kShowPrediction;
  // Run caches, made on first use.
  std::unique_ptr<OoIndex> m_shownRuns;
  std::unique_ptr<OoIndex> m_allRuns;
  std::unique_ptr<OoFloatArrayArray> m_shownRunPoints;
  std::unique_ptr<OoFloatArrayArray> m_allRunPoints;
  std::unique_ptr<OoModelGraphCache> m_spareCache;
  OoAxisSettings m_deviationAxis;
  std::vector<OoAxisSettings> m_responseAxes;
  std::vector<OoAxisSettings> m_responseAxesTransformed;
  std::vector<OoAxisSettings> m_factorAxes;
  OoZRArray<OoFloatRange> m_predictionRanges;
  OoZRArray<OoFloatRange> m_predictionRangesTransformed;
  OoZRArray<OoFloatRange> m_stdErrorRanges;
  OoZRArray<OoFloatRange> m_poeRanges;
  OoZRArray<OoFloatRange> m_poeRangesTransformed;
  OoFloatRange m_desirabilityRange;
  // The analysis that refreshed the data and what it took from its response;
  // the functions are shared with the response, the copies are the data's own.
  OoAnalysisData* m_analysis = nullptr;
  std::int32_t m_analysisResponseId = -1;
  std::shared_ptr<OoCompModel> m_responseFunction;
  std::shared_ptr<OoFn> m_predictionModel;
  std::shared_ptr<OoFn> m_intervalLowModel;
  std::shared_ptr<OoFn> m_intervalHighModel;
  // The copies SetResponse made of each response's models, with the models
  // they were made from: the graphs of several responses shown at once keep
  // pointers to them, so choosing a response again takes the same copies
  // while its models are the same.
  struct ResponseModelCopies {
    const void* prediction = nullptr;
    const void* low = nullptr;
    const void* high = nullptr;
    std::shared_ptr<OoFn> predictionCopy;
    std::shared_ptr<OoFn> lowCopy;
    std::shared_ptr<OoFn> highCopy;
  };
  std::map<std::int32_t, ResponseModelCopies> m_responseModelCopies;
  std::shared_ptr<OoCompModelStdError> m_stdErrorFunction;
  std::shared_ptr<OoCompModelStdError> m_graphStdErrorModel;
  std::shared_ptr<OoPoeModel> m_poeFunction;
  bool m_refreshV = false;
  bool m_refreshW = false;
  OoGraphHighlight m_highlight;
  OoSelectedLevel m_selectedLevel;
  bool m_mousePanning = false;
  bool m_keyPanning = false;
  OoPoint m_panAnchor{0, 0};
  int m_zoomBoxSize = 0;
  bool m_zoomed = false;
  bool m_triangleZoomed = false;
  bool m_animate = false;
};

// Whether the array holds a value that is not missing.
bool HasNonMissingValue(const OoFloatArray& values);

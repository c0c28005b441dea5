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
#include "foundation/OoFloatArray.h"
#include "foundation/OoFloatRange.h"
#include "foundation/OoZRArray.h"
#include "graphs/OoAxisSettings.h"
#include "factors/OoFactorSettings.h"
#include "graphs/OoFlagInfo.h"
#include "graphs/OoGraphData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoAnalysisData;
class OoCompModel;
class OoCompModelStdError;
class OoDesign;
class OoDesirabilityFn;
class OoFn;
class OoPoeModel;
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

class OoModelGraphData : public OoGraphData {
 public:
  // Every field at its default, view kind "Model", the graph method chosen
  // from the design's factors, the factor settings sized for the design's
  // factors, one level-shown mask per factor, the rotation at 45 and 70
  // degrees and one entry in each colour-range array.
  explicit OoModelGraphData(OoDesign* design);
  // Copies what a view needs to show the same graph independently; the
  // flags, caches and the picked value start afresh.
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

  // Writes, at the document's current level, the factor axes the user
  // changed ("axis" of type "factor" with the factor index) and, in place of
  // any "flag" elements there, every flag that is not new.
  void SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const override;
  // Reads the factor axes of the "axis" elements from the current position
  // on, then replaces the flags by those of the "flag" elements.
  void LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) override;

  // ---------------------------------------------------------------- what is shown
  std::int32_t GetResponseId() const { return m_responseId; }
  // Shows the response of that id: its model functions (copies of the
  // prediction and both interval ends). -1, or an id the design does not
  // know, clears the response and its functions. The analysis is kept when
  // it is the one of that response, else forgotten (RefreshFromAnalysis
  // gives it).
  void SetResponse(std::int32_t responseId);
  // The run of the factor settings' selection when the graph was made; -1
  // when none.
  std::int32_t GetSelectedRunShown() const { return m_selectedRunShown; }
  void SetSelectedRunShown(std::int32_t run) { m_selectedRunShown = run; }
  std::int32_t GetResponseKind() const { return m_responseKind; }
  // Stores the kind; everything that depends on it reads it on demand.
  void SetResponseKind(std::int32_t kind) { m_responseKind = kind; }
  std::int32_t GetGraphMethod() const { return m_graphMethod; }
  void SetGraphMethod(std::int32_t method) { m_graphMethod = method; }
  OoDesirabilityFn* GetDesirabilityFn() const { return m_desirability; }
  void SetDesirabilityFn(OoDesirabilityFn* fn) { m_desirability = fn; }
  // Colour ranges and response axes kept per response (desirability graphs).
  bool HasRangesPerResponse() const { return m_rangesPerResponse; }
  void SetRangesPerResponse(bool on) { m_rangesPerResponse = on; }

  OoFactorSettings& GetFactorSettings() { return m_factorSettings; }
  const OoFactorSettings& GetFactorSettings() const { return m_factorSettings; }

  // ---------------------------------------------------------------- the analysis shown
  // Takes the analysis, its response and the response's model functions: the
  // computational model, copies of the prediction and of both interval ends,
  // the standard-error and POE functions, and a graph standard-error model of
  // its own (the response's definition and evaluator, in real units for the
  // RealContour method). The evaluator's variance flag follows the math
  // preference UseVarianceForEvaluation.
  void RefreshFromAnalysis(OoAnalysisData& analysis);
  OoAnalysisData* GetAnalysis() const { return m_analysis; }
  std::int32_t GetAnalysisResponseId() const { return m_analysisResponseId; }
  // The response the evaluation that owns the data looks at.
  void SetAnalysisResponseId(std::int32_t id) { m_analysisResponseId = id; }
  const std::shared_ptr<OoCompModel>& GetResponseFunction() const { return m_responseFunction; }
  const std::shared_ptr<OoFn>& GetPredictionModel() const { return m_predictionModel; }
  const std::shared_ptr<OoFn>& GetIntervalLowModel() const { return m_intervalLowModel; }
  const std::shared_ptr<OoFn>& GetIntervalHighModel() const { return m_intervalHighModel; }
  const std::shared_ptr<OoCompModelStdError>& GetStdErrorFunction() const { return m_stdErrorFunction; }
  const std::shared_ptr<OoCompModelStdError>& GetGraphStdErrorModel() const { return m_graphStdErrorModel; }
  const std::shared_ptr<OoPoeModel>& GetPoeFunction() const { return m_poeFunction; }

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

  // ---------------------------------------------------------------- colour ranges
  // Resizes the five colour-range arrays to n entries (new entries missing).
  void SetColourRangeCount(std::size_t n);
  std::size_t GetColourRangeCount() const { return m_predictionRanges.size(); }

  // ---------------------------------------------------------------- flags
  // n flag records: extra ones are released from the end, missing ones made
  // anew; every record is then shown small.
  void SetFlagCount(std::size_t n);
  const std::vector<std::shared_ptr<OoFlagInfo>>& GetFlags() const { return m_flags; }

  // ---------------------------------------------------------------- view state
  // Rotation back to 45 degrees horizontally and 70 vertically.
  void SetDefaultRotation();
  double GetRotationH() const { return m_rotationH; }
  double GetRotationV() const { return m_rotationV; }
  std::int32_t GetRotationHDegrees() const { return m_rotationHDegrees; }
  std::int32_t GetRotationVDegrees() const { return m_rotationVDegrees; }
  const OoToolWindowState& GetToolWindowState(int window) const;
  OoToolWindowState& GetToolWindowState(int window);
  std::int32_t GetViewOptionT() const { return m_viewOptionT; }
  void SetViewOptionT(std::int32_t value) { m_viewOptionT = value; }
  std::int32_t GetSelectedPoint() const { return m_selectedPoint; }
  void SetSelectedPoint(std::int32_t point) { m_selectedPoint = point; }
  bool GetUseVariance() const { return m_useVariance; }
  bool GetShowTraceEndPoints() const { return m_showTraceEndPoints != 0; }
  // One mask per factor of the design; a factor with levels has one entry per level.
  const OoZRArray<OoSortableArray<bool>>& GetLevelShownMasks() const { return m_levelShown; }

 private:
  // The factor on axis slot a as the key (factor, index + 1).
  OoGraphTextKey FactorKeyOnAxis(int slot) const;
  // The key of the shown quantity.
  OoGraphTextKey ResponseKey() const;
  // The text element that names the shown quantity for the graph method.
  int ResponseElement() const;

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
  std::array<OoToolWindowState, kGraphToolWindowCount> m_toolWindows{};
  std::int32_t m_showTraceEndPoints = 1;
  std::int32_t m_viewOptionT = -1;
  OoZRArray<OoSortableArray<bool>> m_levelShown;
  OoFactorSettings m_factorSettings;
  std::vector<std::shared_ptr<OoFlagInfo>> m_flags;
  std::int32_t m_responseId = -1;
  std::int32_t m_selectedRunShown = -1;
  std::int32_t m_responseKind = kShowPrediction;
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
  std::shared_ptr<OoCompModelStdError> m_stdErrorFunction;
  std::shared_ptr<OoCompModelStdError> m_graphStdErrorModel;
  std::shared_ptr<OoPoeModel> m_poeFunction;
  bool m_refreshV = false;
  bool m_refreshW = false;
};

// Whether the array holds a value that is not missing.
bool HasNonMissingValue(const OoFloatArray& values);

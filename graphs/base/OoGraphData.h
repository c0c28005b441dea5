#pragma once
// OoGraphData: the base of everything a graph shows: the model graphs of a
// response, the graph columns, the diagnostic and the effects graphs. It says
// which view the data belongs to and keeps the user-editable texts of the
// graph (titles, axis titles, the program line ...), each with the text the
// program would show, so that only texts the user changed are saved.
//
// A text is found by a key (series, index): the series says which text
// (table GraphSeriesNames), the index which one of its kind. Each kind of
// data maps a graph's text element (table GraphTextElementNames) and its
// index to a key (GetTextKey).
//
// vqx::GraphError is the exception of a graph request that cannot be met.
// The graph methods (EGraphMethod) live with the factor settings that arrange
// the axes for them (factors/vocabulary/GraphMethods.h).
#include "factors/vocabulary/GraphMethods.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

class OoDesign;
class OoXmlMarkup;

namespace vqx {
class GraphError : public std::runtime_error {
 public:
  explicit GraphError(const std::string& message) : std::runtime_error(message) {}
};
}  // namespace vqx

// View kinds: the view a graph-data object belongs to.
enum EGraphViewKind : int {
  kGraphViewColumns = 0,
  kGraphViewEffectsHTC = 1,
  kGraphViewEffectsETC = 2,
  kGraphViewEffectsNoRestriction = 3,
  kGraphViewEvaluation = 4,
  kGraphViewDiagnostics = 5,
  kGraphViewModel = 6,
  kGraphViewNumericalOptimization = 7,
  kGraphViewGraphicalOptimization = 8,
};

// Graph text elements, the ids graphs and labels ask GetTextKey for (names:
// GraphTextElementNames); 17 stands for no element.
enum EGraphTextElement : int {
  kTextTitle = 0,
  kTextSubTitle = 1,
  kTextFactorLevel = 2,
  kTextXAxis = 3,
  kTextX2Axis = 4,
  kTextYAxis = 5,
  kTextY2Axis = 6,
  kTextZAxis = 7,
  kTextCubeCorner = 8,
  kTextContour = 9,
  kTextContourPoint = 10,
  kTextMixLow = 11,
  kTextMixHigh = 12,
  kTextWarning = 13,
  kTextProgramName = 15,
  kTextNoElement = 17,
};

// Text series, the first half of a text key (names: GraphSeriesNames).
enum EGraphTextSeries : int {
  kSeriesFactor = 0,
  kSeriesResponse = 1,
  kSeriesTransformedResponse = 2,
  kSeriesStdError = 3,
  kSeriesPoe = 4,
  kSeriesTitle = 5,
  kSeriesSubTitle = 6,
  kSeriesDeviation = 9,
  kSeriesPredicted = 14,
  kSeriesActual = 15,
  kSeriesDesignColumn = 22,
  kSeriesFds = 23,
  kSeriesFactorLevel = 24,
  kSeriesProgramName = 26,
  kSeriesUndefined = 30,
  kSeriesUnknown = 31,
};

// (series, index); ordered by series first.
using OoGraphTextKey = std::pair<int, int>;

struct OoGraphTextElement {
  std::string text;
  std::string defaultText;
  // The user changed the text; only changed texts are saved.
  bool changed = false;
};

class OoGraphData {
 public:
  OoGraphData() = default;
  // Copies the texts and the view kind.
  OoGraphData(const OoGraphData& other) = default;
  OoGraphData& operator=(const OoGraphData&) = delete;
  virtual ~OoGraphData();

  // The design the data belongs to, or null.
  virtual OoDesign* GetDesign() const = 0;
  // The design's index of the response the data shows, -1 when none.
  virtual int GetResponse() const = 0;
  // The key of a graph text element (and its index).
  virtual OoGraphTextKey GetTextKey(int element, int index, int level) const = 0;
  // Writes and reads the data's own settings at the document's current element.
  virtual void SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const = 0;
  virtual void LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) = 0;

  // The graph state of a design file. WriteXmlState gives this data's
  // "graphArea" element (its view-kind name, its response as "index" when it
  // has one, a "label" per changed text, then what SaveSettings writes) as
  // text without an XML declaration. ReadXmlState applies what belongs to
  // this data of a "graphSettings" text: the labels that follow its graph
  // area (or the last graph area, or all labels when there is none), then
  // its graph area's own labels and settings. A text that does not parse, or
  // holds no "graphSettings", applies nothing. ReadXmlState answers whether
  // the text holds this data's own graph area (of its response, or without
  // an index for a data of no response).
  std::string WriteXmlState() const;
  bool ReadXmlState(const std::string& text);

  // The steps of both, on a shared document. WriteGraphAreaStart adds a
  // "graphArea" and goes into it. FindGraphArea makes the first "graphArea"
  // of "graphSettings" whose name (any case) is the view kind's name and
  // whose index (0 when absent) is the response the current element; a
  // response of -1 matches any index. False when none matches; the last
  // graph area (if any) is then the current element.
  static void WriteGraphAreaStart(OoXmlMarkup& xml, int viewKind, int response);
  static bool FindGraphArea(OoXmlMarkup& xml, int viewKind, int response);
  // A "label" (type: the series name, index: the key's index, content: the
  // text) per changed text, in key order.
  void WriteGraphLabels(OoXmlMarkup& xml) const;
  // Every "label" after the current element at this level: the text of its
  // key (series 31 for an unknown type), created when absent, becomes
  // changed when it differs from its default.
  void ReadGraphLabels(OoXmlMarkup& xml);

  // The shown text of the element; an element not yet known is added with
  // empty texts.
  std::string GetText(int element, int index = 0, int level = 0);
  std::string GetDefaultText(int element, int index = 0, int level = 0);
  // The default, and the shown text too unless the user changed it.
  void SetDefaultText(int element, const std::string& text, int index = 0, int level = 0);
  // The shown text; an unchanged element becomes changed when the text
  // differs from its default (exactly), and stays changed afterwards.
  void SetText(int element, const std::string& text, int index = 0, int level = 0);

  int GetViewKind() const { return viewKind; }
  void SetViewKind(int kind) { viewKind = kind; }
  const std::map<OoGraphTextKey, OoGraphTextElement>& GetTextElements() const { return texts; }

 private:
  OoGraphTextElement& Element(int element, int index, int level);

  std::map<OoGraphTextKey, OoGraphTextElement> texts;
  int viewKind = kGraphViewColumns;
};

// Fresh name tables: graph methods, diagnostic graphs, text series and text
// elements. Series 28 and 29 and element 14 have no name.
std::map<int, std::string> GraphMethodNames();
std::map<int, std::string> DiagnosticGraphNames();
std::map<int, std::string> GraphSeriesNames();
std::map<int, std::string> GraphTextElementNames();
// The name a graph area carries for a view kind: "" for the graph columns,
// else the view area's name ("Model", "Evaluation" ...).
std::string GraphViewKindName(int viewKind);

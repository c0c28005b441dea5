#pragma once
// OoModelGraphView: the view of a response's Model Graphs node (view kind
// 8). It shows one OoModelGraphWindow over the response's model graph data
// and offers, in the View menu and as buttons of the "Graphs Tool", the
// response kinds (model, standard error, propagation of error) and every
// graph type the design's movable factors allow. Its tool windows are the
// "Trace Graph" (mixtures of three or more components), "Rotation" (3D
// graphs), the "Factors Tool" and the "Crosshairs Window" (pages "Small"
// and "Full", which hear the point information the graphs send through the
// view). Menu items and tool windows are bound to fields of the graph data,
// so a choice changes the data and the window is rebuilt from it; the menu
// is rebuilt whenever the graphs or the view broadcast 1004.
//
// A pop-out copy works on its own copy of the graph data, its trace choices
// included.
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/values/OoStringArray.h"
#include "ui/views/graphs/OoGraphsView.h"

#include <memory>
#include <string>

class OoAnalysisData;
class OoDocument;
class OoFactorsToolbox;
class OoTraceChoices;

// The tool windows of the view, by command id.
inline constexpr int kTraceGraphToolId = 32016;
inline constexpr int kRotationToolId = 32018;
inline constexpr int kFactorsToolId = 32010;
inline constexpr int kCrosshairsToolId = 32019;

// The View menu's keys: the response-kind groups, the graph-type groups and
// the check items of the tool windows and the legend.
inline constexpr int kModelKindGroup = 6001;
inline constexpr int kPoeKindGroup = 6002;
inline constexpr int kStdErrorKindGroup = 6011;
inline constexpr int kGraphTypeGroup = 6003;
inline constexpr int kProcessGraphGroup = 6004;
inline constexpr int kCubeGraphGroup = 6009;
inline constexpr int kSampleGraphGroup = 6013;
inline constexpr int kAllFactorsGraphGroup = 6014;
inline constexpr int kShowTraceChoices = 6005;
inline constexpr int kShowRotation = 6006;
inline constexpr int kShowFactorsTool = 6007;
inline constexpr int kShowLegend = 6008;
inline constexpr int kShowCrosshairs = 6010;
inline constexpr int kShowGraphsTool = 6012;

// The smallest standard-error sigma for which a standard-error graph is offered.
inline constexpr double kSmallestGraphSigma = 3e-12;

class OoModelGraphView : public OoGraphsView {
 public:
  // The view of the node's response (its index in the node id).
  OoModelGraphView(OoDocument& document, OoNodeId node);
  // The pop-out copy: the same document, response and analysis, its own copy
  // of the graph data, trace choices on that copy, no Factors Tool yet.
  OoModelGraphView(const OoModelGraphView& other, bool copy);
  ~OoModelGraphView() override;

  void HideToolboxes() override;
  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  bool WantsBackgroundErased() override { return false; }
  // The View menu; a model without terms throws std::runtime_error "Model
  // is empty.", graph data without a response "(Data->mResponseInfo ==
  // NULL)".
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  // Passes every message of its window, the window's holder and its own
  // broadcasts on to its listeners (the crosshairs pages among them); 1004
  // rebuilds the View menu first.
  void OnMessage(std::uint16_t id, void* parameter) override;

  const std::shared_ptr<OoAnalysisData>& GetAnalysis() const { return m_analysis; }
  int GetResponseIndex() const { return m_responseIndex; }
  OoFactorsToolbox* GetFactorsToolbox() const { return m_factorsToolbox; }
  OoTraceChoices& GetTraceChoices() const { return *m_traceChoices; }

 private:
  // The counts of the View menu over the design's factors that can move.
  struct FactorCounts {
    int mixture = 0;
    int process = 0;
    int categoric = 0;
    int numeric = 0;
    int largestGroup = 0;
  };
  FactorCounts CountFactors() const;
  bool HasUsableModel() const;
  void UpdatePoeAllowed();
  // Whether the standard-error item is offered; the LSD bars go off when not.
  bool OffersStandardError();
  void ComputePoeRanges();

  OoDocument& m_document;
  int m_responseIndex = -1;
  std::shared_ptr<OoAnalysisData> m_analysis;
  OoFactorsToolbox* m_factorsToolbox = nullptr;
  std::unique_ptr<OoTraceChoices> m_traceChoices;
};

// The view of node kind 8.
OoView* NewModelGraphView(OoDocument& document, OoNodeId node);

#pragma once
// OoEvalGraphWindow: the graph window of a design evaluation's
// fraction-of-design-space graph. It fills the FDS data from the evaluation
// results and shares it with the evaluation's model graph data, builds the
// FDS graph once it exists (under the wait cursor) and again, as a pending
// replacement, whenever its graph reports a view change (1001); an FDS
// change (1011) and the point information (1014, 1015) go on to its
// listeners, the evaluation graphs view.
#include "ui/views/graphs/OoGraphWindow.h"

#include <memory>

class FDSGraphData;
class OoDesign;
class OoEvaluationResults;
class OoGraph;
class OoModelGraphData;
class OoRefLineInfo;

class OoEvalGraphWindow : public OoGraphWindow {
 public:
  OoEvalGraphWindow(wxWindow* parent, std::shared_ptr<OoModelGraphData> graphData, std::shared_ptr<FDSGraphData> fds,
                    const std::shared_ptr<OoEvaluationResults>& results, OoDesign* design);
  ~OoEvalGraphWindow() override;

  void OnAttached() override;
  void OnMessage(std::uint16_t id, void* parameter) override;

  // A new FDS graph in the window's holder over the design's reference
  // lines of the FDS graph.
  OoGraph* BuildFDSGraph();

  const std::shared_ptr<FDSGraphData>& GetFdsData() const { return m_fds; }

 private:
  OoRefLineInfo& FindLines();

  std::shared_ptr<OoModelGraphData> m_graphData;
  std::shared_ptr<FDSGraphData> m_fds;
  OoDesign* m_design = nullptr;
  // The reference lines when the design keeps none.
  std::unique_ptr<OoRefLineInfo> m_noLines;
};

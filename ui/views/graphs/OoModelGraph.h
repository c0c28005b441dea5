#pragma once
// OoModelGraph: the window of one model graph state, over the graph data it
// shares with its view and the response's diagnostics data. It is named
// after the graph method, shows its legend panel as the run-time legend
// switch says, fits the factor settings to the method once the window
// exists (a change broadcasts 1004) and then builds its graphs; the
// derived windows say how (BuildGraphs).
#include "ui/views/graphs/OoGraphWindow.h"

#include "foundation/values/OoFloatArray.h"

#include <memory>

class OoDiagGraphData;
class OoModelGraphData;

class OoModelGraph : public OoGraphWindow {
 public:
  OoModelGraph(wxWindow* parent, std::shared_ptr<OoModelGraphData> graphData,
               std::shared_ptr<OoDiagGraphData> diagData);

  void OnAttached() override;
  // Makes the graphs from the graph data and hands them to the holder.
  virtual void BuildGraphs() = 0;

  // Shows a point (a solution): the held levels, the trace reference point
  // and flag number flagIndex take the values, the graph data is marked as
  // standing at a set point, and the graphs are built again when the window
  // exists. Nothing for an empty array or a negative index.
  void SetFactorPoint(const OoFloatArray& values, int flagIndex);

  const std::shared_ptr<OoModelGraphData>& GetGraphData() const { return m_graphData; }
  const std::shared_ptr<OoDiagGraphData>& GetDiagData() const { return m_diagData; }

 protected:
  std::shared_ptr<OoModelGraphData> m_graphData;
  std::shared_ptr<OoDiagGraphData> m_diagData;
};

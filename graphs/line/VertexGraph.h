#pragma once
// VertexGraph: what the model-graph window shows when the factor space has
// shrunk to a single point (the graph request threw vqx::VertexSpaceError).
// No visible axes: the one reachable point sits in the middle of the plot
// with the response's value there written under it; the design runs at
// that point are drawn on top of it, each in its status colour.
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/OoFloatArray.h"
#include "graphs/xy/XYGraph.h"

#include <memory>
#include <string>
#include <vector>

class OoFn;
class OoGraphHolder;
class OoModelGraphData;

class VertexGraph : public XYGraph {
 public:
  // Builds the whole graph. The function is not owned.
  VertexGraph(OoGraphHolder* holder, const OoFn* response, std::shared_ptr<OoModelGraphData> data);
  ~VertexGraph() override;

  // The header; "Design Points" and the current run's lines when a run is
  // shown; the factor lines of the graph's own settings.
  void BuildLegend() override;
  std::string GetName() const override { return "Vertex"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  // Whatever the point: the vertex's predicted value at its factor point.
  OoLineSeries DeviceToData(const OoPoint& point) override;
  // Always the vertex's position, (0.5, 0.5) through the scales.
  OoPoint GetAxisValues(const OoFlagInfo& record, double* x = nullptr, double* y = nullptr) const override;
  // No rows.
  void GetPointInfoRows(const OoFloatArray& factors, const std::shared_ptr<OoFlagInfo>& record,
                        const OoMouseEvent& event, std::vector<OoFlagRowKey>& rows) override;

  // The graph's own factor settings: the data's, with no factor on an axis.
  const OoFactorSettings& GetFactorSettings() const { return m_settings; }
  const OoFloatArray& GetPredictedValues() const { return m_predicted; }
  // The logical position of the vertex.
  OoPoint GetVertexPosition() const;

 private:
  void AddDesignPoints();
  void AddValueLabel();

  const OoFn* m_response = nullptr;
  OoFactorSettings m_settings;
  double m_x = 0.5;
  double m_y = 0.5;
  OoFloatArray m_predicted;
};
